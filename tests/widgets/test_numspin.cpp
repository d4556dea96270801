/*
 * Checks a spin box that holds an integer raw value but shows and parses it as text whose form
 * depends on a numeric kind. Tests build a spin, give it a range, factor, offset and kind through
 * Configure, then feed it stored values, typed text, steps or real input events and compare value,
 * text and emitted signals. Stored values outside the range go through a notice hook, which
 * RecordingBox replaces so that no modal box blocks the run. The notice state and the gain step
 * are globals shared by the spins, so init() resets them before each test or data row.
 */
#include "model/DataStore.h"
#include "model/Defaults.h"
#include "widgets/NumSpin.h"
#include "widgets/WidgetHooks.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>

namespace {

// One notice as handed to the hook; the tests count these records to learn how often a box would
// have opened.
struct BoxCall {
    QString text;
    QString informative;
};
QList<BoxCall> g_boxCalls;
// Answer the hook returns: 0 stands for ignoring the error, 1 for the factory reset.
int g_boxAnswer = 0;
// When set, RecordingBox pushes an out-of-range value into this spin while the first notice is
// still being answered. It points at a test's local object, so init() must clear it before the
// next test.
NumSpin *g_nestedSpin = nullptr;

// Stands in for the modal box. The call is recorded before the nested refresh runs, and the nested
// pointer stays set, so a spin that opened a second notice would re-enter here again and again.
int RecordingBox(const QString &text, const QString &informative)
{
    g_boxCalls.append({text, informative});
    // A refresh arriving while the notice is open must not stack a second one.
    if (g_nestedSpin)
        g_nestedSpin->SetCheckedValue(g_nestedSpin->RangeMax() + 100);
    return g_boxAnswer;
}

// Sets the mapping between raw and shown numbers, with the kind last. Offset and factor combine
// differently by kind: EQ gain is raw = shown * factor + offset (1.5 * 10 + 600 = 615), channel
// gain is raw = (shown + offset) * factor ((-12.5 + 60) * 10 = 475).
void Configure(NumSpin &spin, int kind, double factor, int offset, int min, int max)
{
    spin.SetRange(min, max);
    spin.SetStep(factor);
    spin.SetOffset(offset);
    spin.SetValueType(kind, false);
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name. New tests must therefore keep that naming, and helpers must not be
// private slots.
class TestNumSpin : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests, so changes a test makes to the model data last until the end
    // unless init() resets them.
    void initTestCase()
    {
        InitAllData();
    }

    // Runs before each test and each data row. Without it, a test that answers "factory reset"
    // would leave the notices silenced and break the box counts of later tests.
    void init()
    {
        g_boxCalls.clear();
        g_boxAnswer = 0;
        g_nestedSpin = nullptr;
        WidgetHooks::dataErrorChoice = &RecordingBox;
        DataErrorSuppressed = false;
        FactoryResetRequest = false;
        CommEnabled = false;
        // One raw unit per EQ gain step, which is why the EQ gain rows in kinds_data() move from
        // 615 to 616 although their factor is 10.
        EqGainStep = 1;
    }

    // One row per conversion case. raw must show as text, typed must commit as committed, and up
    // and down are the values one step away from raw, not from committed. A negative up skips the
    // step checks.
    void kinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("raw");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("committed");
        QTest::addColumn<int>("up");
        QTest::addColumn<int>("down");

        QTest::newRow("0 Q") << 0 << 1.0 << 0 << 0 << 295 << 133 << "1.007" << "1.007" << 133 << 134 << 132;
        // The shown number falls as raw rises: raw 0 shows 28.852 and raw 133 shows 1.007. Typing
        // 30, above the largest shown number, therefore lands on raw 0.
        QTest::newRow("0 Q typed wide") << 0 << 1.0 << 0 << 0 << 295 << 0 << "28.852" << "30" << 0 << 1 << 0;
        // The fraction is dropped, not rounded: 1234.9 commits 1234.
        QTest::newRow("1 EQ frequency") << 1 << 1.0 << 0 << 20 << 40000 << 1000 << "1000" << "1234.9" << 1234 << 1001 << 999;
        // -3.25 * 10 + 600 = 567.5 commits 568, so a half goes up even for a negative gain.
        // Rounding -32.5 away from zero before adding the offset would give 567.
        QTest::newRow("2 EQ gain") << 2 << 10.0 << 600 << 480 << 720 << 615 << "1.5" << "-3.25" << 568 << 616 << 614;
        QTest::newRow("2 EQ gain at -12") << 2 << 10.0 << 600 << 480 << 720 << 480 << "-12.0" << "1.5" << 615 << 481 << 480;
        // The off word commits the bottom of the range, 480, which otherwise shows as -12.0.
        QTest::newRow("2 EQ gain off word") << 2 << 10.0 << 600 << 480 << 720 << 600 << "0.0" << "关闭" << 480 << 601 << 599;
        QTest::newRow("3 channel gain 0dB") << 3 << 10.0 << 60 << 0 << 660 << 600 << "0dB" << "-12.5dB" << 475 << 610 << 590;
        // (99 + 60) * 10 = 1590 is clamped to 660. Steps of this kind move by the factor, here 10
        // raw units or 1 dB.
        QTest::newRow("3 channel gain -60dB") << 3 << 10.0 << 60 << 0 << 660 << 0 << "-60dB" << "99" << 660 << 10 << 0;
        // 3840 raw units are 20 ms, so 192 make one millisecond: 25 ms would be 4800 and is
        // clamped, and 1.5 ms in a row below gives 288.
        QTest::newRow("4 ms max") << 4 << 1.0 << 0 << 0 << 3840 << 3840 << "20.000" << "25" << 3840 << 3840 << 3839;
        QTest::newRow("4 ms below 0") << 4 << 1.0 << 0 << 0 << 3840 << 192 << "1.000" << "-1" << 0 << 193 << 191;
        QTest::newRow("4 ms fraction") << 4 << 1.0 << 0 << 0 << 3840 << 0 << "0.000" << "1.5" << 288 << 1 << 0;
        // 3840 units show as 692.00, so 100 gives 100 * 3840 / 692 = 554.9, rounded to 555.
        QTest::newRow("5 cm max") << 5 << 1.0 << 0 << 0 << 3840 << 3840 << "692.00" << "100" << 555 << 3840 << 3839;
        QTest::newRow("5 cm beyond") << 5 << 1.0 << 0 << 0 << 3840 << 0 << "0.00" << "700" << 3840 << 1 << 0;
        // The top value has a text of its own: 3839 shows 272.37 and 3840 shows 272.75, a jump of
        // 0.38 where the steps below average about 0.07.
        QTest::newRow("6 inch below max") << 6 << 1.0 << 0 << 0 << 3840 << 3839 << "272.37" << "300" << 3840 << 3840 << 3838;
        QTest::newRow("6 inch max") << 6 << 1.0 << 0 << 0 << 3840 << 3840 << "272.75" << "-5" << 0 << 3840 << 3839;
        // Steps are skipped here because this kind moves along a grid, which
        // frequencyStepsWalkTheDisplayGrid() covers.
        QTest::newRow("7 frequency") << 7 << 1.0 << 0 << 20 << 40000 << 1000 << "1000Hz" << "250Hz" << 250 << -1 << -1;
        // 1.5 falls below the range and commits the minimum, 20.
        QTest::newRow("7 typed fraction") << 7 << 1.0 << 0 << 20 << 40000 << 50 << "50Hz" << "1.5" << 20 << 51 << 49;
        QTest::newRow("8 master volume") << 8 << 1.0 << 0 << 0 << 35 << 27 << "27" << "30" << 30 << 28 << 26;
        // Stepping is reversed for this kind: up goes from 50 to 49 and down to 51.
        QTest::newRow("9 percent reversed") << 9 << 1.0 << 0 << 0 << 100 << 50 << "50%" << "75%" << 75 << 49 << 51;
        QTest::newRow("10 whole dB") << 10 << 1.0 << 60 << 0 << 60 << 48 << "-12dB" << "-12dB" << 48 << 49 << 47;
        // Whole numbers are expected here. Text with a fraction commits 60, the raw value for 0
        // dB, rather than a neighbour of 48.
        QTest::newRow("10 not an integer") << 10 << 1.0 << 60 << 0 << 60 << 48 << "-12dB" << "-12.5" << 60 << 49 << 47;
        QTest::newRow("11 mix level") << 11 << 1.0 << 0 << 0 << 100 << 55 << "55" << "101" << 100 << 56 << 54;
        QTest::newRow("12 plain") << 12 << 1.0 << 0 << 0 << 100 << 7 << "7" << "8" << 8 << 8 << 6;
        // One raw unit is two degrees, counted from the offset: (65 - 20) * 2 = 90.
        QTest::newRow("13 bass phase") << 13 << 1.0 << 20 << 20 << 200 << 65 << "90°" << "90°" << 65 << 66 << 64;
        QTest::newRow("14 dBu") << 14 << 1.0 << 120 << 0 << 80 << 80 << "-40dBu" << "-50dBu" << 70 << 80 << 79;
        QTest::newRow("15 scaled") << 15 << 1.0 << 120 << 0 << 120 << 100 << "-20" << "-30" << 90 << 101 << 99;
        QTest::newRow("16 plain") << 16 << 1.0 << 0 << 2 << 30 << 5 << "5" << "1" << 2 << 6 << 4;
        QTest::newRow("17 gain step") << 17 << 1.0 << 0 << 0 << 15 << 12 << "12" << "3.5" << 4 << 13 << 11;
        // With factor 2 the shown number is rounded, 5 / 2 = 2.5 to 3, and so is the committed
        // one, 2.25 * 2 = 4.5 to 5. A step moves by the factor, from 5 to 7 or 3.
        QTest::newRow("17 halves up") << 17 << 2.0 << 0 << 0 << 30 << 5 << "3" << "2.25" << 5 << 7 << 3;
        QTest::newRow("18 temperature") << 18 << 1.0 << 0 << 0 << 150 << 45 << "45°C" << "46°C" << 46 << 46 << 44;
        // Raw n shows as -6 * (n + 1) dB, so -24 commits 3 and -48 is raw 7.
        QTest::newRow("19 slope") << 19 << 1.0 << 0 << 0 << 7 << 0 << "-6dB/Oct" << "-24dB/Oct" << 3 << 1 << 0;
        QTest::newRow("19 slope max") << 19 << 1.0 << 0 << 0 << 7 << 7 << "-48dB/Oct" << "-18" << 2 << 7 << 6;
        // Raw 8 is the off setting and exists only where the range reaches it. In the next row the
        // range ends at 7, and the off word commits 0 instead.
        QTest::newRow("19 off shown and kept") << 19 << 1.0 << 0 << 0 << 8 << 8 << "关闭" << "关闭" << 8 << 8 << 7;
        QTest::newRow("19 off word, range without off") << 19 << 1.0 << 0 << 0 << 7 << 7 << "-48dB/Oct" << "关闭" << 0 << 7 << 6;
        QTest::newRow("20 power-off delay") << 20 << 1.0 << 0 << 0 << 255 << 5 << "+5" << "+7" << 7 << 6 << 4;
        // A number past the last known kind shows "null" and commits 0 for typed text, yet steps
        // still work.
        QTest::newRow("null kind") << 21 << 1.0 << 0 << 0 << 10 << 5 << "null" << "5" << 0 << 6 << 4;
        // Text without a number keeps the current value, but the commit is still reported once.
        QTest::newRow("no number typed") << 3 << 10.0 << 60 << 0 << 660 << 600 << "0dB" << "abc" << 600 << 610 << 590;
    }

    void kinds()
    {
        QFETCH(int, kind);
        QFETCH(double, factor);
        QFETCH(int, offset);
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, raw);
        QFETCH(QString, text);
        QFETCH(QString, typed);
        QFETCH(int, committed);
        QFETCH(int, up);
        QFETCH(int, down);

        NumSpin spin(nullptr);
        Configure(spin, kind, factor, offset, min, max);
        // The two-argument form of the signal is watched to check its second argument, which is -1
        // for a typed commit.
        QSignalSpy changed(&spin, SIGNAL(spinValue_Changed(int, int)));

        spin.SetCheckedValue(raw);
        QCOMPARE(spin.value(), raw);
        QCOMPARE(spin.Editor()->text(), text);
        QCOMPARE(changed.count(), 0);  // values from the store are not echoed back

        // Setting the text from code and calling CommitText() tests the conversion without focus
        // or key events, which later tests cover.
        spin.Editor()->setText(typed);
        spin.CommitText();
        QCOMPARE(spin.value(), committed);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), committed);
        QCOMPARE(changed.at(0).at(1).toInt(), -1);

        // Stored values are not reported, so the count grows from 1 to 3 through the two steps
        // alone. A step stopped by the end of the range, such as 3840 up, is reported as well.
        if (up >= 0) {
            spin.SetCheckedValue(raw);
            spin.StepValueUp();
            QCOMPARE(spin.value(), up);
            spin.SetCheckedValue(raw);
            spin.StepValueDown();
            QCOMPARE(spin.value(), down);
            QCOMPARE(changed.count(), 3);
        }
        // Typed numbers beyond the range are clamped quietly; the notice is meant for stored
        // values.
        QVERIFY(g_boxCalls.isEmpty());
    }

    // Starts from 603, which lies off the coarser grids. The value is first taken down to a
    // multiple of the step: with 10, 603 counts as 600 and gives 610 or 590, and with 5 it gives
    // 605 or 595.
    void eqGainStepsFollowTheChosenStep_data()
    {
        QTest::addColumn<int>("gainStep");
        QTest::addColumn<int>("up");
        QTest::addColumn<int>("down");
        QTest::newRow("1.0 dB") << 10 << 610 << 590;
        QTest::newRow("0.5 dB") << 5 << 605 << 595;
        QTest::newRow("0.1 dB") << 1 << 604 << 602;
        // A step of 0 behaves like 1, so the buttons still move the value.
        QTest::newRow("unset step") << 0 << 604 << 602;
    }

    void eqGainStepsFollowTheChosenStep()
    {
        QFETCH(int, gainStep);
        QFETCH(int, up);
        QFETCH(int, down);
        EqGainStep = gainStep;
        NumSpin spin(nullptr);
        Configure(spin, NumSpin::KindEqGain, 10, 600, 480, 720);
        spin.SetCheckedValue(603);
        spin.StepValueUp();
        QCOMPARE(spin.value(), up);
        QVERIFY(spin.LastStepUp());
        // LastValue() still gives the number held before the step.
        QCOMPARE(spin.LastValue(), 603);
        spin.SetCheckedValue(603);
        spin.StepValueDown();
        QCOMPARE(spin.value(), down);
        QVERIFY(!spin.LastStepUp());
    }

    void frequencyStepsWalkTheDisplayGrid()
    {
        NumSpin spin(nullptr);
        Configure(spin, NumSpin::KindFreqHz, 1, 0, 20, 40000);
        spin.SetCheckedValue(45);
        QList<int> seen;
        for (int i = 0; i < 11; ++i) {
            spin.StepValueUp();
            seen << spin.value();
        }
        // The grid is finer than one step per hertz allows up to 52, then skips numbers unevenly
        // (52, 54, 56, 57, 59), so no fixed step size could replace it.
        QCOMPARE(seen, (QList<int>{46, 47, 48, 49, 50, 51, 52, 54, 56, 57, 59}));

        spin.SetCheckedValue(40000);
        spin.StepValueDown();
        QCOMPARE(spin.value(), int(DisplayGrid[DisplayGridCount - 2]));

        // At the top a step stays put and still tells the page.
        QSignalSpy changed(&spin, SIGNAL(spinValue_Changed(int)));
        spin.SetCheckedValue(40000);
        spin.StepValueUp();
        QCOMPARE(spin.value(), 40000);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), 40000);
    }

    // A factor of 0 acts as 1: 615 shows as (615 - 600) / 1 = 15.0.
    void zeroFactorNeverDivides()
    {
        NumSpin spin(nullptr);
        Configure(spin, NumSpin::KindEqGain, 0, 600, 480, 720);
        spin.SetCheckedValue(615);
        QCOMPARE(spin.Editor()->text(), QStringLiteral("15.0"));
        // With true as second argument the text follows the new kind at once, without a new value
        // being set.
        spin.SetValueType(NumSpin::KindGainStep, true);
        QCOMPARE(spin.Editor()->text(), QStringLiteral("615"));
        spin.SetValueType(NumSpin::KindDbu, true);
        spin.Editor()->setText(QStringLiteral("1e300"));
        spin.CommitText();
        QCOMPARE(spin.value(), 720);
    }

    // The typed numbers scale to about ten billion either way, beyond a 32-bit int, so the clamp
    // has to happen before the conversion to int.
    void hugeTypedNumbersClampInsteadOfOverflowing()
    {
        NumSpin spin(nullptr);
        Configure(spin, NumSpin::KindGainDb, 10, 60, 0, 660);
        spin.Editor()->setText(QStringLiteral("999999999.999999999"));
        spin.CommitText();
        QCOMPARE(spin.value(), 660);
        spin.Editor()->setText(QStringLiteral("-999999999.9"));
        spin.CommitText();
        QCOMPARE(spin.value(), 0);
    }

    // The framework reads typed text itself (Enter, focus out, steps): it must use the kind.
    void frameworkParsingUsesTheKind()
    {
        NumSpin spin(nullptr);
        Configure(spin, NumSpin::KindEqGain, 10, 600, 480, 720);
        spin.SetCheckedValue(600);
        spin.Editor()->setText(QStringLiteral("1.5"));
        spin.interpretText();
        QCOMPARE(spin.value(), 615);

        // Factor 10 and offset 600 are left over from the EQ gain setup, yet 1.5 still gives 1.5 *
        // 192 = 288: the delay kind uses neither.
        spin.SetValueType(NumSpin::KindDelayMs, false);
        spin.SetRange(0, 3840);
        spin.Editor()->setText(QStringLiteral("1.5"));
        spin.interpretText();
        QCOMPARE(spin.value(), 288);
    }

    // An out-of-range stored value is clamped and shown as clamped, while the notice and
    // LastValue() keep the number received. The correction is not reported as a change.
    void rangeCheckReportsThroughTheHook()
    {
        NumSpin spin(nullptr);
        Configure(spin, NumSpin::KindEqGain, 10, 600, 480, 720);
        QSignalSpy changed(&spin, SIGNAL(spinValue_Changed(int)));

        spin.SetCheckedValue(725);
        QCOMPARE(g_boxCalls.size(), 1);
        QCOMPARE(g_boxCalls[0].text, QStringLiteral("检测到数据错误！"));
        QCOMPARE(g_boxCalls[0].informative, QStringLiteral("EQ增益Pos数据错误：725"));
        QCOMPARE(spin.value(), 720);
        QCOMPARE(spin.Editor()->text(), QStringLiteral("12.0"));
        QCOMPARE(spin.LastValue(), 725);
        QCOMPARE(changed.count(), 0);

        // "忽略" keeps the check armed.
        spin.SetCheckedValue(0);
        QCOMPARE(g_boxCalls.size(), 2);
        QCOMPARE(spin.value(), 480);
        QVERIFY(!DataErrorSuppressed);
        QVERIFY(!FactoryResetRequest);
    }

    void factoryResetChoiceSilencesEveryBox_data()
    {
        QTest::addColumn<bool>("linked");
        QTest::newRow("linked") << true;
        QTest::newRow("not linked") << false;
    }

    // After the reset answer, the suppression flag is global: other spins stay quiet too, but they
    // still clamp. The reset itself is requested only when CommEnabled is set.
    void factoryResetChoiceSilencesEveryBox()
    {
        QFETCH(bool, linked);
        CommEnabled = linked;
        g_boxAnswer = 1;
        NumSpin gain(nullptr);
        Configure(gain, NumSpin::KindEqGain, 10, 600, 480, 720);
        NumSpin delay(nullptr);
        Configure(delay, NumSpin::KindDelayMs, 1, 0, 0, 3840);

        gain.SetCheckedValue(725);
        QCOMPARE(g_boxCalls.size(), 1);
        QVERIFY(DataErrorSuppressed);
        QCOMPARE(bool(FactoryResetRequest), linked);

        delay.SetCheckedValue(5000);
        gain.SetCheckedValue(0);
        QCOMPARE(g_boxCalls.size(), 1);
        QCOMPARE(delay.value(), 3840);
        QCOMPARE(gain.value(), 480);
    }

    void delayKindsNameTheDelay()
    {
        for (int kind : {NumSpin::KindDelayMs, NumSpin::KindDelayCm, NumSpin::KindDelayInch})
            QCOMPARE(NumSpin::DataErrorLabel(kind), QStringLiteral("延时"));
        // A kind without a label leaves the notice text starting at "Pos".
        NumSpin spin(nullptr);
        Configure(spin, NumSpin::KindPercent, 1, 0, 0, 100);
        spin.SetCheckedValue(101);
        QCOMPARE(g_boxCalls.size(), 1);
        QCOMPARE(g_boxCalls[0].informative, QStringLiteral("Pos数据错误：101"));
    }

    // The nested refresh sends 100 + 100 = 200 to the second spin while the first notice is open.
    // It must be clamped without a second notice, and the open flag must be cleared afterwards.
    void onlyOneBoxAtATime()
    {
        NumSpin first(nullptr);
        Configure(first, NumSpin::KindMasterVolume, 1, 0, 0, 35);
        NumSpin second(nullptr);
        Configure(second, NumSpin::KindMixLevel, 1, 0, 0, 100);
        g_nestedSpin = &second;

        first.SetCheckedValue(40);
        QCOMPARE(g_boxCalls.size(), 1);
        QCOMPARE(second.value(), 100);  // clamped all the same
        QVERIFY(!NumSpin::DataErrorBoxOpen());
    }

    void ownBoxCanBeAnswered()
    {
        // Without a hook the spin opens its real message box.
        WidgetHooks::dataErrorChoice = nullptr;
        NumSpin spin(nullptr);
        Configure(spin, NumSpin::KindBassPhase, 1, 20, 20, 200);

        QString informative;
        QStringList buttons;
        // Starts at the opposite of the expected result, so the check below fails if the timer
        // callback never ran.
        bool hadEscape = true;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // Must be queued before SetCheckedValue(), which blocks in the modal box. The box's own
        // event loop then fires the timer, and the captured locals are still alive because the
        // call has not returned.
        QTimer::singleShot(0, [&]() {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            icon = box->icon();
            informative = box->informativeText();
            // With two buttons of the action role, Qt finds no escape button, so Escape cannot
            // dismiss the box without a choice.
            hadEscape = box->escapeButton() != nullptr;
            QPushButton *reset = nullptr;
            for (QAbstractButton *b : box->buttons()) {
                buttons << b->text();
                QCOMPARE(box->buttonRole(b), QMessageBox::ActionRole);
                if (b->text() == QStringLiteral("恢复出厂"))
                    reset = qobject_cast<QPushButton *>(b);
            }
            QVERIFY(reset);
            reset->click();
        });
        spin.SetCheckedValue(201);
        QCOMPARE(icon, QMessageBox::Warning);
        QCOMPARE(informative, QStringLiteral("低音相位Pos数据错误：201"));
        QCOMPARE(buttons, (QStringList{QStringLiteral("忽略"), QStringLiteral("恢复出厂")}));
        QVERIFY(!hadEscape);
        QVERIFY(DataErrorSuppressed);
        QCOMPARE(spin.value(), 200);
    }

    void focusSelectsAllShortlyAfterAClick()
    {
        QWidget window;
        auto *spin = new NumSpin(&window);
        Configure(*spin, NumSpin::KindGainDb, 10, 60, 0, 660);
        spin->SetCheckedValue(600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Keyboard focus needs an active window; the focus checks here and in the tests below
        // depend on this call.
        QApplication::setActiveWindow(&window);
        QSignalSpy clicked(spin, SIGNAL(spinClicked()));

        QTest::mouseClick(spin->Editor(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        QVERIFY(spin->hasFocus());
        QCOMPARE(clicked.count(), 1);
        // The selection arrives a little after the click, so the check polls instead of comparing
        // once.
        QTRY_COMPARE(spin->Editor()->selectedText(), QStringLiteral("0dB"));
    }

    void validatorAndEnterCommitTheTypedNumber()
    {
        QWidget window;
        auto *spin = new NumSpin(&window);
        Configure(*spin, NumSpin::KindSlope, 1, 0, 0, 7);
        spin->SetCheckedValue(0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        spin->setFocus();
        QVERIFY(spin->hasFocus());
        QSignalSpy changed(spin, SIGNAL(spinValue_Changed(int)));

        // Clears any selection and moves to the end, so Backspace would remove one letter of the
        // unit and not the whole text.
        spin->Editor()->deselect();
        spin->Editor()->end(false);
        QTest::keyClick(spin, Qt::Key_Backspace);
        QCOMPARE(spin->Editor()->text(), QStringLiteral("-6dB/Oct"));  // refused

        // Replacing everything lets the bare number through; each partial entry, "-" and "-1", has
        // to be accepted on the way to "-18".
        spin->selectAll();
        QTest::keyClicks(spin, QStringLiteral("-18"));
        QCOMPARE(spin->Editor()->text(), QStringLiteral("-18"));
        QTest::keyClick(spin, Qt::Key_Return);
        QCOMPARE(spin->value(), 2);
        // Return may report more than once, so only the last report is compared.
        QVERIFY(changed.count() >= 1);
        QCOMPARE(changed.last().at(0).toInt(), 2);
        QCOMPARE(spin->Editor()->text(), QStringLiteral("-18dB/Oct"));
    }

    void focusOutCommitsAndReports()
    {
        QWidget window;
        auto *spin = new NumSpin(&window);
        auto *other = new NumSpin(&window);
        other->move(0, 40);
        Configure(*spin, NumSpin::KindEqGain, 10, 600, 480, 720);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        spin->setFocus();
        QSignalSpy changed(spin, SIGNAL(spinValue_Changed(int)));
        QSignalSpy focusOut(spin, SIGNAL(spinFocusOut()));

        spin->selectAll();
        QTest::keyClicks(spin, QStringLiteral("2.5"));
        // Moving the focus commits the typed text: 2.5 * 10 + 600 = 625, reported once.
        other->setFocus();
        QCOMPARE(focusOut.count(), 1);
        QCOMPARE(spin->value(), 625);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), 625);

        // Untouched, the entry has nothing of the user's to commit.
        spin->setFocus();
        other->setFocus();
        QCOMPARE(focusOut.count(), 2);
        QCOMPARE(changed.count(), 1);
    }

    // A refresh that spares the user's unconfirmed text still takes the newer value: a step
    // starts from it, Return commits what was typed. With nothing typed the refresh shows the
    // value as any refresh does.
    void refreshUnderTypingTakesTheValue_data()
    {
        QTest::addColumn<QString>("typed"); // empty: the entry only has the focus
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("after");
        // Starting from the old value 600 would give 601 here. Stepping from the refreshed 660
        // gives 661.
        QTest::newRow("Up") << "6" << "up" << 661;
        QTest::newRow("Down") << "6" << "down" << 659;
        QTest::newRow("wheel") << "6" << "wheel" << 661;
        // 3 means 630, which differs from the refreshed 660, so this row shows that the typed text
        // wins on Return.
        QTest::newRow("Return") << "3" << "return" << 630;
        QTest::newRow("nothing typed, Up") << "" << "up" << 661;
    }
    void refreshUnderTypingTakesTheValue()
    {
        QFETCH(QString, typed);
        QFETCH(QString, action);
        QFETCH(int, after);
        QWidget window;
        auto *spin = new NumSpin(&window);
        Configure(*spin, NumSpin::KindEqGain, 10, 600, 480, 720);
        spin->SetCheckedValue(600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        spin->setFocus();
        QVERIFY(spin->hasFocus());
        spin->selectAll();
        if (!typed.isEmpty())
            QTest::keyClicks(spin, typed);
        // Focus and a selection alone do not count as typing; only edited text is protected from a
        // refresh.
        QCOMPARE(spin->HoldsTyping(), !typed.isEmpty());
        const int cursor = spin->Editor()->cursorPosition();
        QSignalSpy changed(spin, SIGNAL(spinValue_Changed(int)));

        spin->SetCheckedValueKeepingTyping(660);
        QCOMPARE(spin->value(), 660);
        QCOMPARE(changed.count(), 0);
        // Untouched text is redrawn from the new value, (660 - 600) / 10 = 6.0, while typed text
        // and its cursor stay as they were.
        QCOMPARE(spin->Editor()->text(), typed.isEmpty() ? QStringLiteral("6.0") : typed);
        if (!typed.isEmpty())
            QCOMPARE(spin->Editor()->cursorPosition(), cursor);

        if (action == QLatin1String("up")) {
            QTest::keyClick(spin, Qt::Key_Up);
        } else if (action == QLatin1String("down")) {
            QTest::keyClick(spin, Qt::Key_Down);
        } else if (action == QLatin1String("return")) {
            QTest::keyClick(spin, Qt::Key_Return);
        } else {
            // An angle delta of 120 is one notch of a standard wheel, hence one step.
            QWheelEvent e(QPointF(5, 5), spin->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(spin, &e);
        }
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), after);
        QCOMPARE(spin->value(), after);
    }

    void wheelStepsOnlyWithFocus()
    {
        QWidget window;
        auto *spin = new NumSpin(&window);
        Configure(*spin, NumSpin::KindPercent, 1, 0, 0, 100);
        // Starts at the maximum, where a plain spin box would refuse to step up.
        spin->SetCheckedValue(100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        QSignalSpy changed(spin, SIGNAL(spinValue_Changed(int)));

        auto wheel = [spin]() {
            QWheelEvent e(QPointF(5, 5), spin->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(spin, &e);
            return e.isAccepted();
        };
        // Without focus the event is left unaccepted, so a surrounding widget can use it, and the
        // value stays put.
        QVERIFY(!wheel());
        QCOMPARE(spin->value(), 100);

        spin->setFocus();
        wheel();
        // Kind 9 steps against the framework's sense: up lowers, even from the top.
        QCOMPARE(spin->value(), 99);
        QCOMPARE(changed.count(), 1);
    }
};

// Provides main() with an application object. The moc output is included after it because the
// Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TestNumSpin)
#include "test_numspin.moc"
