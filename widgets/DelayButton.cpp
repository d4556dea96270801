/*
 * Formats output delays and shows one on a button, with its unit in a narrow column at the right.
 * UpdateDelay turns the channel's delay and the shared display unit into a stored text, unit name
 * and column width, and paintEvent reads them through getters that give a fixed zero reading while
 * DataLocked is set. Nothing here watches the delay or the unit, so UpdateDelay must be called
 * after either changes.
 */
#include "widgets/DelayButton.h"

#include "model/Conversions.h"
#include "model/DataStore.h"
#include "widgets/PixelRects.h"

#include <QPainter>

int DelayDisplayUnit = DelayUnitMs;

QString DelayValueText(int outputChannel, int unit)
{
    const double v = outputChannel >= 0 && outputChannel < OutputChannelCount
                         ? DelayToUnit(outputChannel, unit) : 0.0;
    if (unit == DelayUnitMs)
        return QString::number(v, 'f', 3);
    // The g format drops trailing zeros: 12.5 stays 12.5, where the ms form gives 12.500.
    return QString::number(v, 'g', 6);
}

DelayButton::DelayButton(QWidget *parent)
    : QPushButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    connect(this, &QWidget::customContextMenuRequested, this, &DelayButton::CustomRightButtonClicked);
    UpdateDelay();
}

void DelayButton::CustomRightButtonClicked(QPoint mPos)
{
    emit rightButtonClicked(mapToGlobal(mPos));
}

void DelayButton::SetChannel(int outputChannel)
{
    mChannel = outputChannel;
    UpdateDelay();
}

void DelayButton::UpdateDelay()
{
    switch (DelayDisplayUnit) {
    case DelayUnitMs:
        m_valueText = DelayValueText(mChannel, DelayUnitMs);
        m_unitText = QStringLiteral("ms");
        m_unitWidth = 13;
        break;
    case DelayUnitCm:
        m_valueText = DelayValueText(mChannel, DelayUnitCm);
        m_unitText = QStringLiteral("cm");
        m_unitWidth = 13;
        break;
    case DelayUnitInch:
        m_valueText = DelayValueText(mChannel, DelayUnitInch);
        m_unitText = QStringLiteral("inch");
        m_unitWidth = 20;
        break;
    // An unknown unit keeps the previous text, unit and width.
    default:
        break;
    }
    update();
}

QString DelayButton::ValueText() const
{
    // The stored text stays untouched, so the real value returns with the next paint after
    // unlocking. UnitText and UnitColumnWidth switch on the same flag, which keeps the three in
    // step.
    return DataLocked ? QStringLiteral("0.000") : m_valueText;
}

QString DelayButton::UnitText() const
{
    return DataLocked ? QStringLiteral("ms") : m_unitText;
}

int DelayButton::UnitColumnWidth() const
{
    return DataLocked ? 13 : m_unitWidth;
}

void DelayButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    QPainter p(this);
    pixelrects::FramedRect(p, rect().adjusted(0, 0, -1, -1),
                           QColor(m_hovered ? QStringLiteral("#3599ff") : QStringLiteral("#485e6e")),
                           QColor(QStringLiteral("#1e252d")));

    QFont font;
    font.setPixelSize(10);
    p.setFont(font);
    const int unitWidth = UnitColumnWidth();
    p.setPen(QColor(isEnabled() ? QStringLiteral("#cdd6e1") : QStringLiteral("#5c6c7b")));
    // With ms in a button 60 pixels wide, the value is centred in the left 46 pixels and the unit
    // in 13 pixels from x = 44.
    p.drawText(QRect(0, 0, width() - unitWidth - 1, height()), Qt::AlignCenter, ValueText());
    p.setPen(QColor(QStringLiteral("#5f707f")));
    p.drawText(QRect(width() - 3 - unitWidth, 0, unitWidth, height()), Qt::AlignCenter, UnitText());
}

void DelayButton::enterEvent(QEvent *event)
{
    if (isEnabled()) {
        m_hovered = true;
        update();
    }
    QPushButton::enterEvent(event);
}

void DelayButton::leaveEvent(QEvent *event)
{
    // Cleared even when disabled, or a button disabled under the mouse would stay highlighted.
    m_hovered = false;
    update();
    QPushButton::leaveEvent(event);
}
