#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPixmap>
#include <QStyledItemDelegate>

// Read-only text field of ComBoxBtn: a release anywhere on it asks for the list.
class PopupLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit PopupLineEdit(QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

// Draws every list item centred, whatever alignment the item asks for.
class ComboBoxDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ComboBoxDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

// A combo box that looks like a picture button, with the current text centred in white.
class ComBoxBtn : public QComboBox
{
    Q_OBJECT
public:
    explicit ComBoxBtn(QWidget *parent = nullptr);

    void SetButtonPixmaps(const QString &normal, const QString &hover);

    PopupLineEdit *TextField() const { return m_lineEdit; }
    bool IsHovered() const { return m_hovered; }
    QPixmap CurrentPixmap() const { return m_hovered ? m_hoverPixmap : m_normalPixmap; }

public slots:
    void popupTop();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_hovered = false;
    QPixmap m_normalPixmap;
    QPixmap m_hoverPixmap;
    PopupLineEdit *m_lineEdit = nullptr;
};
