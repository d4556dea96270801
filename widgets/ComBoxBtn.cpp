/*
 * Turns an editable combo box into a picture button. The combo's own line edit is replaced by a
 * read-only one whose mouse release opens the list, and a delegate centres the list's items. Hover
 * events choose which of two pictures paintEvent lays over the normal combo drawing.
 */
#include "widgets/ComBoxBtn.h"

#include "model/DataStore.h"
#include "widgets/SkinPixmaps.h"

#include <QMouseEvent>
#include <QPainter>

PopupLineEdit::PopupLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void PopupLineEdit::mouseReleaseEvent(QMouseEvent *)
{
    emit clicked();
}

// Left empty so that a double click does not select text in the field, as the base class would.
void PopupLineEdit::mouseDoubleClickEvent(QMouseEvent *)
{
}

ComboBoxDelegate::ComboBoxDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void ComboBoxDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    // The base fills in the alignment from the model, so the centring has to come after it.
    QStyledItemDelegate::initStyleOption(option, index);
    option->displayAlignment = Qt::AlignCenter;
}

void ComboBoxDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem centred(option);
    centred.displayAlignment = Qt::AlignCenter;
    // The base works on its own copy of the option and runs initStyleOption on it, so the override
    // above has the last word on alignment.
    QStyledItemDelegate::paint(painter, centred, index);
}

ComBoxBtn::ComBoxBtn(QWidget *parent)
    : QComboBox(parent)
{
    setCursor(Qt::PointingHandCursor);
    // A line edit needs an editable combo box; read-only, so nothing can be typed or inserted.
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    m_lineEdit = new PopupLineEdit(this);
    m_lineEdit->setReadOnly(true);
    m_lineEdit->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    setLineEdit(m_lineEdit);
    connect(m_lineEdit, &PopupLineEdit::clicked, this, &ComBoxBtn::popupTop);
    setItemDelegate(new ComboBoxDelegate(this));
    setMaxVisibleItems(20);
}

void ComBoxBtn::SetButtonPixmaps(const QString &normal, const QString &hover)
{
    m_normalPixmap = SkinPixmaps::LoadScaled(normal);
    m_hoverPixmap = SkinPixmaps::LoadScaled(hover);
    setFixedSize(m_normalPixmap.size());
    // Narrower than the picture by 10 scaled pixels: at a UiScale of 1, a 120 pixel picture gets a
    // 110 pixel field.
    m_lineEdit->setFixedSize(int(m_normalPixmap.width() - 10 * UiScale), m_normalPixmap.height());
    setStyleSheet(QStringLiteral("QComboBox{background:transparent;padding:0;text-align:center;color:#fff;}"));
}

void ComBoxBtn::popupTop()
{
    // Nothing to choose with fewer than two entries.
    if (count() >= 2)
        showPopup();
}

void ComBoxBtn::enterEvent(QEvent *event)
{
    if (isEnabled()) {
        m_hovered = true;
        update();
    }
    QComboBox::enterEvent(event);
}

void ComBoxBtn::leaveEvent(QEvent *event)
{
    // Cleared without asking isEnabled, so a button disabled under the pointer still loses its
    // hover picture.
    m_hovered = false;
    update();
    QComboBox::leaveEvent(event);
}

void ComBoxBtn::paintEvent(QPaintEvent *event)
{
    // The picture goes over what the base draws; the text stays visible because the line edit is a
    // child and paints after its parent.
    QComboBox::paintEvent(event);
    if (m_normalPixmap.isNull())
        return;
    QPainter p(this);
    p.drawPixmap(QPoint(0, 0), m_hovered ? m_hoverPixmap : m_normalPixmap);
}
