/*
 * Paints a progress circle by turning the current value into an angle and drawing a pie over a
 * background picture, with a fixed text in the middle. Reaching the maximum starts a short timer
 * that empties the circle. Set the maximum before the value, since SetPersent compares the two
 * when it is called.
 */
#include "widgets/QCustomProgressbar.h"

#include "model/DataStore.h"
#include "model/Helpers.h"

#include <QPainter>
#include <QTimer>
#include <cmath>

QCustomProgressbar::QCustomProgressbar(QWidget *parent)
    : QWidget(parent)
{
}

void QCustomProgressbar::SetPersent(int value)
{
    m_value = value;
    // The full circle shows briefly, then the circle is empty for the next operation.
    if (value == m_maximum)
        QTimer::singleShot(FullHoldMs, this, &QCustomProgressbar::ResetPersent);
    update();
}

void QCustomProgressbar::SetMaximum(int maximum)
{
    m_maximum = maximum;
}

void QCustomProgressbar::ResetPersent()
{
    m_value = 0;
    update();
}

int QCustomProgressbar::FilledAngle() const
{
    if (m_maximum == 0)
        return 0;
    // Widened so that value * 360 cannot overflow an int; the division truncates, so 33 of 100
    // gives 118 degrees.
    return int((long long)m_value * 360 / m_maximum);
}

int QCustomProgressbar::TextPointSize()
{
    const double s = UiScale;
    // Scale 1 gives 11 points, 1.5 gives 15.
    return int(std::floor((s > 1 ? s * 10 : s * 11) + 0.5));
}

void QCustomProgressbar::paintEvent(QPaintEvent *)
{
    const double s = UiScale;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    m_angle = FilledAngle();

    const int side = qMin(width(), height());
    const QRect outer(0, 0, side, side);
    const QRectF textRect(20 * s, 20 * s, side - 40 * s, side - 40 * s);
    p.setPen(Qt::NoPen);

    const QPixmap back = LoadScaledPixmap(ThemePath + QStringLiteral("Processbar/progress_back"));
    if (!back.isNull())
        p.drawPixmap(outer, back, outer);

    const QPixmap front = LoadScaledPixmap(ThemePath + QStringLiteral("Processbar/progress_front"));
    if (!front.isNull())
        p.setBrush(QBrush(front));
    else
        p.setBrush(QColor(QStringLiteral("#3599ff")));  // no skin picture: still show the progress
    // Qt counts sixteenths of a degree counterclockwise from 3 o'clock, so the pie is drawn from
    // its clockwise end: a quarter starts at 0 and sweeps back up to 12 o'clock.
    p.drawPie(outer, (90 - m_angle) * 16, m_angle * 16);

    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPointSize(qMax(1, TextPointSize()));
    p.setFont(font);
    p.setPen(QColor(QStringLiteral("#DDDDDD")));
    p.drawText(textRect, Qt::AlignCenter, tr("数据处理中"));
}
