#include "widgets/CustomButton.h"

#include <QMouseEvent>

CustomButton::CustomButton(QWidget *parent)
    : QPushButton(parent)
{
    connect(&m_firstStepTimer, &QTimer::timeout, this, &CustomButton::slotTimerTimeOut);
    connect(&m_repeatTimer, &QTimer::timeout, this, &CustomButton::SLOT_PressTimeOut);
}

void CustomButton::mousePressEvent(QMouseEvent *event)
{
    // The base never sees the press: no pressed look, no clicked().
    if (event->button() == Qt::LeftButton) {
        m_firstStepTimer.start(FirstStepMs);
        m_repeatTimer.start(RepeatMs);
    }
}

void CustomButton::mouseReleaseEvent(QMouseEvent *event)
{
    QPushButton::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton)
        emit rightButtonClicked(mapToGlobal(event->localPos().toPoint()));
    // A quick click still gets its first step: only the repeat stops here.
    m_repeatTimer.stop();
}

void CustomButton::slotTimerTimeOut()
{
    m_firstStepTimer.stop();
    emit mouseClicked();
}

void CustomButton::SLOT_PressTimeOut()
{
    emit mouseClicked();
}
