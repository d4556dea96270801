/*
 * Wraps one label in a layout without margins, at least 28 pixels high; the label itself stores
 * the text, so Text() reads it back there.
 */
#include "widgets/MyMenuItem.h"

#include <QHBoxLayout>
#include <QLabel>

MyMenuItem::MyMenuItem(const QString &text, QWidget *parent)
    : QWidget(parent)
{
    m_label = new QLabel(text, this);
    m_label->setObjectName(QStringLiteral("MyQMenuTitle"));  // the skin's grey title look
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_label);
    setMinimumHeight(28);
}

QString MyMenuItem::Text() const
{
    return m_label->text();
}
