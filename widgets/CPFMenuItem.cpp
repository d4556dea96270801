/*
 * Builds a row whose title fills the layout while a delete button floats over its left end. Enter
 * and leave events flip one hover flag and request a repaint, and paintEvent reads that flag to
 * decide whether to fill the background.
 */
#include "widgets/CPFMenuItem.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

CPFMenuItem::CPFMenuItem(QWidget *parent, const QString &text)
    : QWidget(parent)
    , m_text(text)
{
    m_title = new QLabel(text, this);
    m_title->setObjectName(QStringLiteral("CFP_MenuTitle"));
    m_title->setWordWrap(true);

    m_delete = new QPushButton(this);
    m_delete->setObjectName(QStringLiteral("CFP_MenuDelBtn"));
    m_delete->setFixedSize(20, 20);
    m_delete->setCursor(Qt::PointingHandCursor);
    // Placed by hand, outside the layout: 5 pixels above a 20 pixel button leaves 5 below in a row
    // of the minimum height, 30.
    m_delete->move(0, 5);

    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_title);
    // The title spans the whole row, so the button must stack above it to be seen and clicked.
    m_delete->raise();

    setMinimumHeight(30);
    connect(m_delete, &QPushButton::clicked, this, &CPFMenuItem::On_Del_Item_Func);
}

void CPFMenuItem::On_Del_Item_Func()
{
    emit delItem(m_text);
}

void CPFMenuItem::paintEvent(QPaintEvent *)
{
    if (!m_hovered)
        return;
    QPainter p(this);
    p.setPen(Qt::NoPen);
    p.fillRect(rect(), QColor(QStringLiteral("#4fa5ff")));
}

void CPFMenuItem::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked(m_text);
}

void CPFMenuItem::enterEvent(QEvent *)
{
    m_hovered = true;
    update();
}

void CPFMenuItem::leaveEvent(QEvent *)
{
    m_hovered = false;
    update();
}
