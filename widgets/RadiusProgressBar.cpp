/*
 * Draws progress as two skin pictures, the front one covering the back one from the left by the
 * share of the maximum reached, and emits the percent text on each paint.
 */
#include "widgets/RadiusProgressBar.h"

#include "model/DataStore.h"

#include <QPainter>
#include <QPixmap>

RadiusProgressBar::RadiusProgressBar(QWidget *parent)
    : QProgressBar(parent)
{
    setMinimum(0);
}

void RadiusProgressBar::SetMaximum(int maximum)
{
    m_maximum = maximum;
    setMaximum(qMax(0, maximum));
    m_percentPerUnit = maximum != 0 ? 100.0 / maximum : 0.0;
}

void RadiusProgressBar::SetPosition(int position)
{
    m_position = position;
    update();
}

int RadiusProgressBar::FilledWidth() const
{
    if (m_maximum <= 0)
        return 0;
    // Only the picture is bounded: position 150 of 100 fills the width, but PercentText still
    // gives 150.00%.
    const double ratio = qBound(0.0, double(m_position) / m_maximum, 1.0);
    return int(ratio * width());
}

QString RadiusProgressBar::PercentText() const
{
    const double percent = m_maximum != 0 ? m_position * 100.0 / m_maximum : 0.0;
    return QStringLiteral("%1%").arg(percent, 0, 'f', 2);
}

void RadiusProgressBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPixmap back(ThemePath + QStringLiteral("Processbar/radius_back"));
    const QPixmap front(ThemePath + QStringLiteral("Processbar/radius_front"));
    p.drawPixmap(rect(), back);
    const QRect part(0, 0, FilledWidth(), height());
    // Target and source are the same rectangle, so the front picture is cut off, not squeezed.
    if (part.width() > 0)
        p.drawPixmap(part, front, part);
    emit showCurPos(PercentText());
}
