/*
 * Converts between a raw integer and the text shown for it, and decides when typed text becomes a
 * value. Kind, factor and offset steer TextForValue and its inverse RawFromText; the framework's
 * textFromValue and valueFromText use the same pair, so a change in one direction needs its
 * counterpart in the other. Return or a loss of focus commits typing and emits spinValue_Changed,
 * while SetCheckedValue takes stored values without emitting it. Call SetRange before storing
 * values, since the range starts as 0 to 0. The box and the editor are painted through two
 * separate memos.
 */
#include "widgets/NumSpin.h"

#include "model/Conversions.h"
#include "model/DataStore.h"
#include "model/Defaults.h"
#include "model/TextFields.h"
#include "widgets/StyleSheet.h"
#include "widgets/WidgetHooks.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegExpValidator>
#include <QTimer>
#include <QWheelEvent>

#include <climits>
#include <cmath>

namespace {

// Shared by all entries: while one entry's notice is open, its event loop may deliver stored
// values to others, and those must not open another.
bool g_dataErrorBoxOpen = false;
// Above 0 while the program puts stored values into entries, data-error notice included.
int g_showingStored = 0;

// A counter rather than a flag, because the notice's event loop can start a second SetCheckedValue
// inside the first. The destructor lowers it on every return path.
struct ShowingStored {
    ShowingStored() { ++g_showingStored; }
    ~ShowingStored() { --g_showingStored; }
    ShowingStored(const ShowingStored &) = delete;
    ShowingStored &operator=(const ShowingStored &) = delete;
};

// Every conversion ends here: a typed number far outside int must not overflow the cast.
int ToInt(double x)
{
    // NaN fails both comparisons below, so without this test it would reach the cast, whose result
    // is undefined.
    if (std::isnan(x))
        return 0;
    if (x >= double(INT_MAX))
        return INT_MAX;
    if (x <= double(INT_MIN))
        return INT_MIN;
    return int(x);
}

// Six significant digits without trailing zeros: 3.50 becomes "3.5" and -6.0 becomes "-6".
QString Number(double x)
{
    return QString::number(x, 'g', 6);
}

// Metres per second, 0.6 more for each degree. AirTemperature is stored 50 too high: a stored 70
// with base 331 gives 20 * 0.6 + 331 = 343.
double SoundSpeed(double base)
{
    return (AirTemperature - 50) * 0.6 + base;
}

} // namespace

NumSpin::NumSpin(QWidget *parent)
    : QSpinBox(parent)
{
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setFocusPolicy(Qt::ClickFocus);
    // The value changes on a commit only, never half-way through typing.
    setKeyboardTracking(false);
    m_validator = new QRegExpValidator(QRegExp(QStringLiteral("-?[0-9]{0,9}.?[0-9]{0,9}"), Qt::CaseSensitive,
                                               QRegExp::RegExp),
                                       this);
    QSpinBox::setRange(0, 0);
    // Lets eventFilter see the editor's paint events before the editor does.
    lineEdit()->installEventFilter(this);
}

// A reversed range collapses to the single value min. m_max is more than a bound: the delay kinds
// treat it as exactly 20 ms, so changing the range also changes what they show.
void NumSpin::SetRange(int min, int max)
{
    if (max < min)
        max = min;
    m_min = min;
    m_max = max;
    QSpinBox::setRange(min, max);
}

// With refresh, setting the same value again rewrites the text in the new kind without a
// valueChanged signal. Without it the old text stays until the next update.
void NumSpin::SetValueType(int kind, bool refresh)
{
    m_kind = kind;
    if (refresh)
        setValue(value());
}

void NumSpin::SetStep(double factor)
{
    m_factor = factor;
    // The framework's step is a whole number, but the stepping here reads m_factor, so a factor of
    // 0.5 is not lost by this rounding to 0.
    setSingleStep(ToInt(factor));
}

void NumSpin::SetOffset(double offset)
{
    m_offset = ToInt(offset);
}

void NumSpin::SetTextColor(const QString &colour)
{
    SetStyleSheetIfChanged(this, QStringLiteral("color:") + colour);
}

bool NumSpin::DataErrorBoxOpen()
{
    return g_dataErrorBoxOpen;
}

QString NumSpin::DataErrorLabel(int kind)
{
    switch (kind) {
    case KindQ: return tr("Q值");
    case KindEqFreq: return tr("EQ频率");
    case KindEqGain: return tr("EQ增益");
    case KindGainDb: return tr("通道音量");
    case KindDelayMs:
    case KindDelayCm:
    case KindDelayInch: return tr("延时");
    case KindFreqHz: return tr("高低通频率");
    case KindMasterVolume: return tr("主音量");
    case KindMixLevel: return tr("混音");
    case KindBassPhase: return tr("低音相位");
    default: return QString();
    }
}

// Shows a stored value. m_lastValue keeps the number as received, even out of range, whereas
// value() ends up clamped. The guard lives until the return, so a focus loss caused by the notice
// cannot commit the old text.
void NumSpin::SetCheckedValue(int value)
{
    const ShowingStored showing;
    m_lastValue = value;
    if (value >= m_min && value <= m_max) {
        setValue(value);
        return;
    }
    if (!DataErrorSuppressed && !g_dataErrorBoxOpen)
        ReportDataError(value);
    // The framework clamps: the nearest bound is shown.
    setValue(value);
}

bool NumSpin::HoldsTyping() const
{
    return hasFocus() && lineEdit()->displayText() != textFromValue(value());
}

void NumSpin::SetCheckedValueKeepingTyping(int value)
{
    if (!HoldsTyping()) {
        SetCheckedValue(value);
        return;
    }
    QLineEdit *editor = lineEdit();
    // Taken before SetCheckedValue, which rewrites the editor's text and so loses the cursor and
    // the selection.
    const QString typed = editor->text();
    const int cursor = editor->cursorPosition();
    const int selStart = editor->selectionStart();
    const int selLength = editor->selectedText().size();
    SetCheckedValue(value);
    // A data-error notice took the focus and with it the typing (see focusOutEvent).
    if (!hasFocus() || editor->text() == typed)
        return;
    // Not validated, and the editor's change marks the text pending again, as typing does.
    editor->setText(typed);
    if (selLength > 0) {
        // Keep the selection's direction: the cursor stays at the end it was at.
        if (cursor == selStart)
            editor->setSelection(selStart + selLength, -selLength);
        else
            editor->setSelection(selStart, selLength);
    } else {
        editor->setCursorPosition(cursor);
    }
}

void NumSpin::ReportDataError(int value)
{
    const QString text = tr("检测到数据错误！");
    const QString informative = DataErrorLabel(m_kind) + tr("Pos数据错误：") + QString::number(value);

    // Must be set before the box runs: exec() keeps processing events, and a refresh arriving
    // meanwhile checks this flag.
    g_dataErrorBoxOpen = true;
    int choice = 0;
    // When set, the hook answers in place of the dialog, with the same meaning: 1 restores the
    // factory state, other results ignore the error.
    if (WidgetHooks::dataErrorChoice) {
        choice = WidgetHooks::dataErrorChoice(text, informative);
    } else {
        QMessageBox box;
        box.setIcon(QMessageBox::Warning);
        box.setText(text);
        box.setInformativeText(informative);
        QPushButton *ignore = box.addButton(tr("忽略"), QMessageBox::ActionRole);
        QPushButton *reset = box.addButton(tr("恢复出厂"), QMessageBox::ActionRole);
        Q_UNUSED(ignore);
        box.exec();
        // Closing the box without a button also counts as ignoring.
        choice = box.clickedButton() == reset ? 1 : 0;
    }
    g_dataErrorBoxOpen = false;

    if (choice == 1) {
        // Silences later notices as well, since many entries may hold bad values until the reset
        // is done. The reset itself is requested only while communication is enabled.
        DataErrorSuppressed = true;
        if (CommEnabled)
            FactoryResetRequest = true;
    }
}

double NumSpin::SafeFactor() const
{
    // A factor of 0 would divide by zero: count it as 1.
    return m_factor != 0.0 ? m_factor : 1.0;
}

QString NumSpin::DelayText(int v) const
{
    // The top raw value stands for exactly 20 ms, whatever m_max * DelayStepMs gives;
    // DelayRawFromText maps 20 ms and above back to m_max.
    const double ms = v == m_max ? 20.0 : v * DelayStepMs;
    switch (m_kind) {
    case KindDelayMs:
        return QString::number(RoundTo(ms, 3), 'f', 3);
    case KindDelayCm:
        // Milliseconds times metres per second, / 1000 for metres, * 100 for centimetres: 1 ms at
        // 331 m/s shows "33.10".
        return QString::number(RoundTo(ms * SoundSpeed(331) / 1000 * 100, 2), 'f', 2);
    default: {
        // The slightly higher speed at the top puts the shown inches above the limit in
        // DelayRawFromText, so committing that text returns m_max. At a stored temperature of 50
        // it shows 260.94 against a limit of about 260.63.
        const double speed = v == m_max ? SoundSpeed(331.4) : SoundSpeed(331);
        return QString::number(RoundTo(ms * speed / 1000 * 3.2808 * 12, 2), 'f', 2);
    }
    }
}

QString NumSpin::TextForValue(int v) const
{
    const double f = SafeFactor();
    const int o = m_offset;
    switch (m_kind) {
    case KindQ:
        // The raw value is an index into the Q table, bounded here so that a value outside the
        // table cannot read past it.
        return QString::number(BandwidthQTable[qBound(0, v, BandwidthIndexCount - 1)], 'f', 3);
    case KindEqFreq:
    case KindMasterVolume:
    case KindMixLevel:
    case KindPlain:
    case KindPlain2:
        return QString::number(v);
    case KindEqGain:
        // The offset is in raw units here but in shown units for KindGainDb. With factor 10, raw
        // 635 shows 3.5 for an offset of 600 here, and "3.5dB" for an offset of 60 there.
        return QString::number((v - o) / f, 'f', 1);
    case KindGainDb:
        return Number(v / f - o) + QStringLiteral("dB");
    case KindDelayMs:
    case KindDelayCm:
    case KindDelayInch:
        return DelayText(v);
    case KindFreqHz:
        return QString::number(v) + QStringLiteral("Hz");
    case KindPercent:
        return Number(v) + QStringLiteral("%");
    case KindWholeDb:
        return QString::number(v - o) + QStringLiteral("dB");
    case KindBassPhase:
        return QString::number((v - o) * 2) + QStringLiteral("°");
    case KindDbu:
        return Number(v * m_factor - o) + QStringLiteral("dBu");
    case KindScaled:
        return Number(v * m_factor - o);
    case KindGainStep:
        return QString::number(ToInt(std::floor(v / f + 0.5)));
    case KindTemperature:
        return QString::number(v) + QStringLiteral("°C");
    case KindSlope:
        if (v == SlopeOff)
            return tr("关闭");
        // Each raw step is 6 dB per octave, starting at 6: raw 3 gives "-24dB/Oct", unless 3 is
        // SlopeOff.
        return QStringLiteral("-") + Number(6.0 * v + 6) + QStringLiteral("dB/Oct");
    case KindPowerOffDelay:
        return QStringLiteral("+") + QString::number(v);
    default:
        return QStringLiteral("null");
    }
}

// Turns the number from the shown unit into milliseconds, then into the nearest raw step. Negative
// input gives 0 and anything from 20 ms up gives m_max. For 33.1 cm at 331 m/s: 0.331 * 1000 / 331
// = 1 ms.
double NumSpin::DelayRawFromText(double t) const
{
    double ms = t;
    const double speed = SoundSpeed(331);
    if (m_kind == KindDelayCm) {
        const double metres = t / 100;
        if (metres > speed / 1000 * 20)
            ms = 20;
        else if (metres < 0)
            ms = 0;
        else
            ms = metres * 1000 / speed;
    } else if (m_kind == KindDelayInch) {
        if (t > speed / 1000 * 20 * 3.2808 * 12)
            ms = 20;
        else if (t < 0)
            ms = 0;
        else
            ms = t / 39.3696 * 1000 / speed;
    }
    if (ms < 0)
        return 0;
    if (ms >= 20)
        return m_max;
    return std::trunc(ms / DelayStepMs + 0.5);
}

double NumSpin::RawFromText(const QString &text) const
{
    // A slope shows "关闭" for the off value: committing the shown text keeps it off.
    if (m_kind == KindSlope && text == tr("关闭") && SlopeOff >= minimum() && SlopeOff <= maximum())
        return SlopeOff;
    // For these kinds the off word means the bottom of the range. A slope gets here with it only
    // if SlopeOff lies outside the range.
    switch (m_kind) {
    case KindEqGain:
    case KindGainDb:
    case KindPercent:
    case KindDbu:
    case KindScaled:
    case KindGainStep:
    case KindSlope:
        if (text == tr("关闭"))
            return minimum();
        break;
    default:
        break;
    }

    const double f = SafeFactor();
    const int o = m_offset;
    const double t = TextToNumber(text);
    // Each case undoes the one in TextForValue. Results stay double so that huge typed numbers
    // reach ToInt and saturate instead of overflowing.
    switch (m_kind) {
    case KindQ:
        return BandwidthIndexOf(t);
    case KindEqGain:
        // The added 0.5 rounds to the nearest raw value: with factor 10 and offset 600, 3.5 gives
        // 635.5, cut to 635.
        return std::trunc(t * m_factor + o + 0.5);
    case KindGainDb:
        return std::trunc((t + o) * m_factor);
    case KindDelayMs:
    case KindDelayCm:
    case KindDelayInch:
        return DelayRawFromText(t);
    case KindWholeDb: {
        // Takes whole numbers only: "-6dB" is read as -6, while "1.5" fails to parse and counts as
        // 0 dB, which is the raw value o.
        QString digits = text;
        digits.remove(QLatin1Char('d')).remove(QLatin1Char('B'));
        bool ok = false;
        const int n = digits.toInt(&ok, 10);
        return double(ok ? n : 0) + o;
    }
    case KindBassPhase:
        // Two degrees per raw step, so an odd entry loses one: 91 gives 45 + o, shown again as
        // 90°.
        return double(ToInt(t) / 2) + o;
    case KindDbu:
    case KindScaled:
        return std::trunc((t + o) / f);
    case KindGainStep:
        return std::floor(t * m_factor + 0.5);
    case KindSlope:
        // The sign is ignored: 24 and -24 both give 24 / 6 - 1 = 3. The lower bound is there
        // because abs(INT_MIN) does not fit an int.
        return double(std::abs(qMax(ToInt(t), -INT_MAX)) / 6 - 1);
    case KindEqFreq:
    case KindFreqHz:
    case KindMasterVolume:
    case KindPercent:
    case KindMixLevel:
    case KindPlain:
    case KindPlain2:
    case KindTemperature:
    case KindPowerOffDelay:
        return std::trunc(t);
    default:
        return 0;
    }
}

int NumSpin::ValueForText(const QString &text) const
{
    // Saturate first, then clamp, so an oversized entry lands on the nearest bound.
    return qBound(minimum(), ToInt(RawFromText(text)), maximum());
}

// Up to 50 a step is 1; above that it moves to the neighbouring point of the display grid. The
// index is kept from 1 to the last point, and the point found is clamped into the range.
int NumSpin::GridStep(int v, bool up) const
{
    if (v <= 50)
        return up ? v + 1 : v - 1;
    const int i = GridIndexOf(v);
    int point = up ? i + 1 : i - 1;
    point = qBound(1, point, DisplayGridCount - 1);
    return qBound(m_min, ToInt(DisplayGrid[point]), m_max);
}

int NumSpin::StepUpFrom(int v) const
{
    switch (m_kind) {
    case KindEqGain: {
        const int s = EqGainStep > 0 ? EqGainStep : 1;
        // Integer division lands on multiples of the step: with a step of 5, 603 gives 608 / 5 * 5
        // = 605. A step of 0 or less counts as 1, which avoids dividing by zero.
        return ((v + s) / s) * s;
    }
    case KindGainDb:
    case KindGainStep:
        // One factor in raw units is one whole unit in the shown text, as both kinds divide by the
        // factor there.
        return ToInt(v + m_factor);
    case KindFreqHz:
        return GridStep(v, true);
    case KindPercent:
        // This kind runs backwards: up lowers the raw value, and StepDownFrom mirrors it.
        return v - 1;
    default:
        return v + 1;
    }
}

int NumSpin::StepDownFrom(int v) const
{
    switch (m_kind) {
    case KindEqGain: {
        const int s = EqGainStep > 0 ? EqGainStep : 1;
        return ((v - s) / s) * s;
    }
    case KindGainDb:
    case KindGainStep:
        return ToInt(v - m_factor);
    case KindFreqHz:
        return GridStep(v, false);
    case KindPercent:
        return v + 1;
    default:
        return v - 1;
    }
}

// Starts from the committed value, so unconfirmed typing is overwritten. setValue clamps the
// result, and the signal carries the clamped value; it is sent even if a bound left the value
// unchanged.
void NumSpin::ApplyStep(bool up)
{
    m_stepUp = up;
    const int current = value();
    m_lastValue = current;
    setValue(up ? StepUpFrom(current) : StepDownFrom(current));
    emit spinValue_Changed(value(), m_route);
}

void NumSpin::StepValueUp()
{
    ApplyStep(true);
}

void NumSpin::StepValueDown()
{
    ApplyStep(false);
}

// setValue also rewrites the text in its standard form, so HoldsTyping is false afterwards. The
// signal goes out even when the value stays the same.
void NumSpin::CommitText()
{
    setValue(ValueForText(lineEdit()->displayText()));
    emit spinValue_Changed(value(), m_route);
}

QValidator::State NumSpin::validate(QString &text, int &pos) const
{
    // Our own texts ("-6dB/Oct") pass; the pattern judges only what the user makes of them,
    // so deleting one character of a shown unit is refused.
    if (text == textFromValue(value()))
        return QValidator::Acceptable;
    return m_validator->validate(text, pos);
}

QString NumSpin::textFromValue(int value) const
{
    return TextForValue(value);
}

int NumSpin::valueFromText(const QString &text) const
{
    // The framework parses typed text too (Enter, focus out): it must read it by our kind,
    // or "1.5" would become the range minimum.
    return ValueForText(text);
}

void NumSpin::stepBy(int steps)
{
    // Arrow keys and the wheel step by the kind and tell the page, like the main window's keys.
    for (; steps > 0; --steps)
        StepValueUp();
    for (; steps < 0; ++steps)
        StepValueDown();
}

QAbstractSpinBox::StepEnabled NumSpin::stepEnabled() const
{
    // Steps clamp themselves; kind 9 steps against the direction the framework would expect.
    if (isReadOnly())
        return StepNone;
    return StepUpEnabled | StepDownEnabled;
}

void NumSpin::keyPressEvent(QKeyEvent *event)
{
    // Commit before the base class handles the key: by itself it would take over the value without
    // emitting spinValue_Changed.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        CommitText();
    QSpinBox::keyPressEvent(event);
}

void NumSpin::wheelEvent(QWheelEvent *event)
{
    // Without the focus the wheel scrolls the page beneath.
    if (hasFocus())
        QSpinBox::wheelEvent(event);
    else
        event->ignore();
}

void NumSpin::focusInEvent(QFocusEvent *event)
{
    if (hasFocus()) {
        // After the click has placed the cursor, select everything for retyping.
        QTimer::singleShot(20, this, [this]() {
            // The focus may have moved on within the 20 ms.
            if (hasFocus())
                selectAll();
        });
        emit spinClicked(m_route);
    }
    QSpinBox::focusInEvent(event);
}

void NumSpin::focusOutEvent(QFocusEvent *event)
{
    if (!hasFocus()) {
        // Only the user's typing is committed, and never while stored values are being shown.
        // Whatever takes the focus (the data-error notice, the loading overlay), the entry may
        // still show a record that has just been replaced; committing that text would write it
        // into the record now shown. Typing cut short that way is dropped.
        if (g_showingStored == 0 && lineEdit()->displayText() != textFromValue(value()))
            CommitText();
        else
            setValue(value());
        emit spinFocusOut();
    }
    // Also drops the entry as the window's remembered focus widget, so reactivating the window
    // does not return the focus here.
    clearFocus();
    QSpinBox::focusOutEvent(event);
}

// Style options have no comparison of their own, so the fields that affect the drawing are listed.
// A field added to the look must be added here too, or an outdated picture could be copied back.
bool NumSpin::FrameLook::operator==(const FrameLook &o) const
{
    const QStyleOptionSpinBox &a = option;
    const QStyleOptionSpinBox &b = o.option;
    return style == o.style && parent == o.parent && readOnly == o.readOnly && font == o.font && a.state == b.state
        && a.direction == b.direction && a.rect == b.rect && a.palette == b.palette && a.subControls == b.subControls
        && a.activeSubControls == b.activeSubControls && a.buttonSymbols == b.buttonSymbols
        && a.stepEnabled == b.stepEnabled && a.frame == b.frame;
}

void NumSpin::paintEvent(QPaintEvent *event)
{
    FrameLook look;
    initStyleOption(&look.option);
    look.font = font();
    look.style = style();
    look.parent = parentWidget();
    look.readOnly = isReadOnly();
    // The lambda draws just the box; the text belongs to the editor, a child widget with its own
    // paint event and memo.
    m_frame.Paint(this, event, look, [&] {
        QPainter p(this);
        style()->drawComplexControl(QStyle::CC_SpinBox, &look.option, &p, this);
    });
}

NumSpin::EditorLook NumSpin::CurrentEditorLook() const
{
    const QLineEdit *e = lineEdit();
    EditorLook look;
    WidgetLook(e, look.base);
    look.base.text = e->displayText();
    look.base.contents = e->textMargins();
    // Packed without overlap: bit 0 read-only, bit 1 frame, bits 2 and 3 echo mode (0 to 3), bit 8
    // entry enabled, bit 9 mouse over the entry. The editor's own states are already in the flags
    // set by WidgetLook.
    look.base.alignment = int(e->alignment());
    look.base.frame = (e->isReadOnly() ? 1 : 0) | (e->hasFrame() ? 2 : 0) | (int(e->echoMode()) << 2)
        | (isEnabled() ? 1 << 8 : 0) | (underMouse() ? 1 << 9 : 0);
    look.placeholder = e->placeholderText();
    look.cursor = e->cursorPosition();
    look.selectionStart = e->selectionStart();
    look.selectionLength = e->selectedText().size();
    return look;
}

bool NumSpin::eventFilter(QObject *watched, QEvent *event)
{
    QLineEdit *editor = lineEdit();
    if (watched != editor || m_paintingEditor)
        return QSpinBox::eventFilter(watched, event);
    if (event->type() == QEvent::Paint) {
        // With the focus the cursor blinks, which no look can tell: the editor draws itself.
        const auto draw = [&] {
            // sendEvent passes through this filter again; the flag lets that second pass reach the
            // editor instead of recursing without end.
            m_paintingEditor = true;
            QCoreApplication::sendEvent(editor, event);
            m_paintingEditor = false;
        };
        if (!editor->hasFocus() && !hasFocus()) {
            m_editor.Paint(editor, static_cast<QPaintEvent *>(event), CurrentEditorLook(), draw);
        } else {
            // The kept picture is given up, as the editor now draws directly.
            m_editor.Drop();
            draw();
        }
        // The editor has already been painted above, by copy or by draw, so the event must not
        // reach it again.
        return true;
    }
    m_editor.Notice(event);
    return QSpinBox::eventFilter(watched, event);
}

void NumSpin::changeEvent(QEvent *event)
{
    // A new style sheet or palette may draw the box differently with the same option.
    m_frame.Notice(event);
    m_editor.Notice(event);
    QSpinBox::changeEvent(event);
}
