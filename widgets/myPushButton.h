#pragma once

#include <QColor>
#include <QPixmap>
#include <QFont>
#include "widgets/PaintMemo.h"

#include <QPushButton>
#include <QVariant>

// The picture button of most clickable images: six state pictures and a text in five colours,
// chosen by hover, the selected mark and the enabled state.
class myPushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit myPushButton(QWidget *parent = nullptr);

    void SetFrameVisible(bool visible);
    void SetTextColors(const QColor &normal, const QColor &focus, const QColor &selected,
                       const QColor &selectedFocus = QColor());
    void SetTexts(const QString &text, const QString &selectedText = QString());
    void SetTextTop(int top);
    void SetTextLeft(int left);
    void SetTextBottom(int bottom);
    void SetFontPixelSize(int size);
    void SetButtonPixmaps(const QString &normal, const QString &focus, const QString &selected,
                          const QString &selectedFocus, const QString &disabled,
                          const QString &disabledSelected);
    void SetSelected(bool selected, bool notify);
    bool IsSelected() const { return m_selected; }

    // Set and read by the owners.
    QWidget *mFocusPartner = nullptr;  // takes the keyboard focus on a left press
    QVariant mUserValue;               // e.g. the number a choice stands for
    qreal mOpacity = 1.0;              // drawing opacity

    // What the current state draws, for owners and tests.
    bool IsHovered() const { return m_hovered; }
    QPixmap CurrentPixmap() const;
    QColor CurrentTextColor() const;
    QString CurrentText() const;
    QRect TextRect() const;
    QFont TextFont() const;  // the font the text is drawn with
    QColor DisabledTextColor() const { return m_disabledColor; }

signals:
    void mouseEntered();
    void mouseLeaved();
    void rightButtonClicked(QPoint);
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    bool m_hovered = false;
    bool m_selected = false;
    bool m_frameVisible = false;
    QString m_text;
    QString m_selectedText;
    QPixmap m_normal, m_focus, m_selectedPix, m_selectedFocus, m_disabled, m_disabledSelected;
    QColor m_normalColor = QColor(QStringLiteral("#000"));
    QColor m_focusColor = QColor(QStringLiteral("#F00"));
    QColor m_selectedColor = QColor(QStringLiteral("#FFF"));
    QColor m_selectedFocusColor;
    QColor m_disabledColor = QColor(QStringLiteral("#434d57"));
    int m_textTop = 0;
    int m_textLeft = 0;
    int m_textBottom = 0;
    int m_fontPixelSize = 12;
    // What the button shows, as far as it changes its pixels: a page repaints a hundred of
    // these at a time, and the next paint with the same look over the same pixels copies it.
    struct Look {
        PlainLook base;
        QString texts[2];
        QRgb colours[5] = {};
        qint64 pictures[6] = {};
        int geometry[4] = {};
        qreal opacity = 1;
        float scale = 1;
        int flags = 0;
        bool operator==(const Look &o) const;
    };
    void Draw(QPaintEvent *event);
    LookMemo<Look> m_memo;
};
