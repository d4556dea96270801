/*
 * Fills a bar from the left by value and maximum, then lays a dark line on every second pixel
 * column to make stripes. Set the range before the value: SetRange neither clamps the value
 * already held nor repaints.
 */
#include "widgets/TempLightPack.h"
#include "widgets/PixelRects.h"

#include <QLinearGradient>
#include <QPainter>

TempLightPack::TempLightPack(QWidget *parent)
    : QWidget(parent)
{
}

void TempLightPack::SetRange(int min, int max)
{
    m_minimum = min;
    m_maximum = max;
}

void TempLightPack::SetValue(int value)
{
    // Clamp without qBound: a range given upside down must not assert.
    if (value > m_maximum)
        value = m_maximum;
    // Tested last, so the minimum wins in an upside-down range: 30 in 50..10 becomes 10, then 50.
    if (value < m_minimum)
        value = m_minimum;
    m_value = value;
    update();
}

int TempLightPack::FilledWidth() const
{
    if (m_maximum <= 0)
        return 0;
    // The fill is counted from 0, not from the minimum: 50 of 100 on 200 pixels gives 100.
    return int(double(width()) / m_maximum * m_value);
}

void TempLightPack::paintEvent(QPaintEvent *)
{
    const int w = width();
    const int h = height();

    QPainter p(this);
    p.setPen(Qt::NoPen);
    p.fillRect(rect(), QColor(QStringLiteral("#2c333b")));

    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0.0, QColor(QStringLiteral("#01ff00")));
    g.setColorAt(0.5, QColor(QStringLiteral("#f6ff07")));
    g.setColorAt(1.0, QColor(QStringLiteral("#f80000")));
    p.fillRect(QRect(0, 0, FilledWidth(), h), g);

    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor gap(QStringLiteral("#171d24"));
    for (int i = 0; i <= w / 2; ++i)
        pixelrects::VLine(p, 2 * i, 0, h, gap);
}
