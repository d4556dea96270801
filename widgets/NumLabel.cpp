#include "widgets/NumLabel.h"

#include "widgets/StyleSheet.h"

#include <QMouseEvent>

NumLabel::NumLabel(QWidget *parent)
    : QLabel(parent)
{
}

void NumLabel::SetTextColor(const QString &colour)
{
    m_textColor = colour;
    SetStyleSheetIfChanged(this, QStringLiteral("color:") + colour);
}

void NumLabel::SetFontPointSize(int size)
{
    // Our own font object, not the label's: a font set from outside is replaced on purpose.
    if (size > 0)
        m_font.setPointSize(size);
    setFont(m_font);
}

void NumLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && clickable)
        emit clicked();
}

void NumLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}
