/*
 * Shows one output's delay in the two units that are not the display unit. SetChannel formats the
 * delay in all three units and keeps the texts; paintEvent picks two of them through ShownUnits
 * and looks up the speaker name at that moment. A changed delay therefore appears after SetChannel
 * is called again, while a changed display unit needs just a repaint.
 */
#include "widgets/DelayArrowWidget.h"

#include "model/Conversions.h"
#include "model/DataStore.h"
#include "model/Helpers.h"
#include "widgets/DelayButton.h"

#include <QPainter>
#include <QPixmap>

DelayArrowWidget::DelayArrowWidget(QWidget *parent)
    : QWidget(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(int(85 * UiScale), int(86 * UiScale));
}

void DelayArrowWidget::SetChannel(int outputChannel)
{
    mChannel = outputChannel;
    m_ms = DelayValueText(outputChannel, DelayUnitMs);
    m_cm = DelayValueText(outputChannel, DelayUnitCm);
    m_inch = DelayValueText(outputChannel, DelayUnitInch);
    update();
}

QPair<int, int> DelayArrowWidget::ShownUnits() const
{
    // The remaining units keep the order ms, cm, inch: with inch on display the rows are ms and
    // cm. An unknown display unit is treated as ms.
    switch (DelayDisplayUnit) {
    case DelayUnitCm: return {DelayUnitMs, DelayUnitInch};
    case DelayUnitInch: return {DelayUnitMs, DelayUnitCm};
    default: return {DelayUnitCm, DelayUnitInch};
    }
}

QString DelayArrowWidget::ValueText(int unit) const
{
    switch (unit) {
    case DelayUnitMs: return m_ms;
    case DelayUnitCm: return m_cm;
    default: return m_inch;
    }
}

QString DelayArrowWidget::UnitName(int unit) const
{
    switch (unit) {
    case DelayUnitMs: return tr("毫秒");
    case DelayUnitCm: return tr("厘米");
    default: return tr("英寸");
    }
}

QString DelayArrowWidget::SpeakerName() const
{
    // Guards the array index below; an output out of range gets an empty title.
    if (mChannel < 0 || mChannel >= OutputChannelCount)
        return QString();
    const int type = EditSystem.SysBlock6.outputTypes[mChannel];
    return type < SpeakerTypeCount ? SpeakerTypeNames[type] : QString();
}

void DelayArrowWidget::paintEvent(QPaintEvent *)
{
    const double s = UiScale;
    QPainter p(this);
    p.setPen(Qt::NoPen);
    p.drawPixmap(rect(), LoadPlainPixmap(ThemePath + QStringLiteral("Sound/DelayAllUint")));

    p.setPen(QColor(QStringLiteral("#fff")));
    p.drawText(QRect(0, 0, width(), int(30 * s)), Qt::AlignCenter, SpeakerName());

    const QPair<int, int> units = ShownUnits();
    // drawText with a point takes the text's baseline, so at UiScale 1 the rows stand on y = 50
    // and y = 75.
    const int baselines[2] = {int(50 * s), int(75 * s)};
    const int shown[2] = {units.first, units.second};
    for (int i = 0; i < 2; ++i) {
        p.drawText(QPoint(int(8 * s), baselines[i]), ValueText(shown[i]));
        p.drawText(QPoint(int(48 * s), baselines[i]), UnitName(shown[i]));
    }
}
