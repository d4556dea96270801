/*
 * Edits a raw value that is a multiple of a step while showing a small number, and draws the value
 * as a ring. textFromValue and ParseText are inverses and must change together. Typed text is
 * taken over when focus leaves, through CommitText and SetValue. The painting leaves out the base
 * class, so only the line edit child shows the number.
 */
#include "widgets/CHGainSpin.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegExpValidator>
#include <QWheelEvent>
#include <climits>

CHGainSpin::CHGainSpin(QWidget *parent)
    : QSpinBox(parent)
{
    // Allows an optional minus and up to two digits; the value range is enforced later, by
    // setValue.
    m_validator = new QRegExpValidator(QRegExp(QStringLiteral("-?[0-9]?[0-9]")), this);
    lineEdit()->setValidator(m_validator);
    connect(this, &QWidget::customContextMenuRequested, this, &CHGainSpin::RightButtonMenuClicked);
}

void CHGainSpin::RightButtonMenuClicked(QPoint pos)
{
    emit rightButtonClicked(mapToGlobal(pos));
}

QString CHGainSpin::textFromValue(int value) const
{
    // With step 10 and offset 60, raw 450 shows as -15, and ParseText turns -15 back into 450. The
    // division drops a remainder, so 455 also shows as -15.
    const int shown = absolute ? value / m_step : value / m_step - m_offset;
    return QString::number(shown);
}

int CHGainSpin::ParseText(const QString &text) const
{
    bool ok = false;
    int n = text.toInt(&ok, 10);
    // Empty text or a lone minus counts as 0, to which the offset still applies.
    if (!ok)
        n = 0;
    const long long raw = (long long)(absolute ? n : n + m_offset) * m_step;
    return int(qBound<long long>(INT_MIN, raw, INT_MAX));
}

int CHGainSpin::valueFromText(const QString &text) const
{
    return ParseText(text);
}

QValidator::State CHGainSpin::validate(QString &text, int &pos) const
{
    return m_validator->validate(text, pos);
}

void CHGainSpin::SetValue(int value, bool notify)
{
    m_value = value;
    setValue(value);
    if (notify)
        emit spinValue_Changed();
}

void CHGainSpin::CommitText()
{
    SetValue(ParseText(lineEdit()->text()), true);
}

void CHGainSpin::SetRange(int min, int max)
{
    m_minimum = min;
    m_maximum = max;
    setRange(min, max);
}

void CHGainSpin::SetStep(int step)
{
    if (step != 0)
        m_step = step;
    update();
}

void CHGainSpin::SetOffset(int offset)
{
    m_offset = offset;
    update();
}

void CHGainSpin::StepValueUp()
{
    SetValue(qMin(value() + m_step, m_maximum), true);
}

void CHGainSpin::StepValueDown()
{
    SetValue(qMax(value() - m_step, m_minimum), true);
}

int CHGainSpin::SweepAngle() const
{
    // With a maximum of 600, value 150 gives 90 degrees.
    return m_maximum != 0 ? value() * 360 / m_maximum : 0;
}

void CHGainSpin::paintEvent(QPaintEvent *)
{
    const int side = qMin(width(), height());
    const QRect square(0, 0, side, side);

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(QStringLiteral("#26333b")));
    p.drawEllipse(square);

    // Qt angles run counter-clockwise from 3 o'clock; the sector starts at 6 o'clock and grows
    // clockwise.
    p.setBrush(isEnabled() ? QColor(49, 154, 244) : QColor(QStringLiteral("#32414c")));
    // drawPie takes sixteenths of a degree: a sweep of 90 is passed as -1440.
    p.drawPie(square, 270 * 16, -SweepAngle() * 16);

    // The smaller disc covers the middle and leaves a ring 3 pixels wide.
    p.setBrush(QColor(26, 33, 39));
    p.drawEllipse(square.adjusted(3, 3, -3, -3));
}

void CHGainSpin::focusInEvent(QFocusEvent *event)
{
    if (hasFocus())
        emit spinClicked();
    QSpinBox::focusInEvent(event);
}

void CHGainSpin::focusOutEvent(QFocusEvent *event)
{
    // Emits spinValue_Changed on each loss of focus, even if the text is unchanged.
    CommitText();
    QSpinBox::focusOutEvent(event);
}

void CHGainSpin::wheelEvent(QWheelEvent *event)
{
    // Without focus the wheel event goes on to the parent, so scrolling across the entry does not
    // alter it.
    if (hasFocus())
        QSpinBox::wheelEvent(event);
    else
        event->ignore();
}
