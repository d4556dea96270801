#pragma once

#include <QColor>
#include "widgets/PaintMemo.h"

#include <QPushButton>

// A flat text row with a round marker dot; the channel lines above the EQ graphs.
class LineButton : public QPushButton
{
    Q_OBJECT
public:
    explicit LineButton(QWidget *parent = nullptr);

    void SetTextColors(const QColor &normal, const QColor &focus, const QColor &selected);
    void SetButtonText(const QString &text);
    void SetTextLeft(int left);
    void SetSelected(bool selected);
    bool IsSelected() const { return m_selected; }

    bool IsHovered() const { return m_hovered; }
    int TextLeft() const { return m_textLeft; }
    int FontPixelSize() const;
    QColor CurrentColor() const;
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool m_hovered = false;
    bool m_selected = false;
    QString m_text;
    QColor m_normalColor = QColor(QStringLiteral("#9aa3b3"));
    QColor m_focusColor = QColor(QStringLiteral("#3798f2"));
    QColor m_selectedColor = QColor(QStringLiteral("#FFF"));
    QColor m_selectedFocusColor;
    int m_textLeft = 0;
    int m_fontPixelSize = 12;
    // What the row shows, as far as it changes its pixels; the next paint with the same look
    // over the same pixels copies the last one.
    struct Look {
        PlainLook base;
        QString text;
        QRgb colour = 0;
        int textLeft = 0;
        int fontPixelSize = 0;
        bool operator==(const Look &o) const
        {
            return base == o.base && text == o.text && colour == o.colour && textLeft == o.textLeft
                && fontPixelSize == o.fontPixelSize;
        }
    };
    void Draw(QPaintEvent *event);
    LookMemo<Look> m_memo;
};
