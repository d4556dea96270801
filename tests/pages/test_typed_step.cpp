// A band row's entry the user is typing into keeps its text through a refresh of the row (a
// paste onto the channel, the phase panel's delayed refresh of band 30), but the value a step
// starts from is the one the refresh brought: Up, Down and a wheel notch step from the newer
// data, never write back what was there before, and Return still commits the typed text.
// Driven in the real main window linked to the simulated processor, with real keys and wheel.
#include "app/test_linkctl_fixture.h"

#include "pages/input/CH_InRouteForm.h"
#include "pages/input/InEQControls.h"
#include "pages/input/InputEQForm.h"
#include "pages/output/CH_OutRoute.h"
#include "pages/output/EQForm.h"
#include "pages/output/OutEQControls.h"
#include "pages/output/PhaseGainForm.h"
#include "support/Checked.h"
#include "support/WidgetHelpers.h"
#include "widgets/NumSpin.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>

#include <cstddef>

using namespace linkctl;

namespace {

constexpr int PageInputEq = 1;
constexpr int PageOutputEq = 2;
constexpr int PastedBand = 5;
// Output 0 with band 30 an ordinary band here, before the phase makes it the phase filter.
constexpr int OwnBand30Freq = 12500;
constexpr int DefaultBand30Freq = 20000;

void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, key, mods);
}

// A click into the entry, its text selected as the entry selects it for retyping, then the
// text typed over it, not confirmed.
void TypeWithoutReturn(NumSpin *spin, const QString &text)
{
    QTest::mouseClick(spin->Editor(), Qt::LeftButton);
    QTRY_VERIFY(spin->hasFocus());
    spin->Editor()->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), text);
    QCOMPARE(spin->Editor()->displayText(), text);
}


} // namespace

class TestTypedStep : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> m_f;

    EqBand &BandOf(GroupData &g, bool input, int ch, int band)
    {
        return input ? g.inputs[ch].bands[band] : g.outputs[ch].bands[band];
    }

    void ShowPage(int page)
    {
        Zelvan &w = m_f->w();
        w.resize(1280, 730);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.PageButtons().at(page)->click();
        QCOMPARE(w.CurrentPage(), page);
    }

    // Copies channel `from` of the page's side and selects `to`, both by their strips.
    void CopyAndSelect(bool input, int from, int to)
    {
        const auto select = [&](int ch) {
            if (input) {
                InputEQForm *page = m_f->w().InputEq();
                QTest::mouseClick(page->strips.at(ch)->findChild<QLabel *>(QStringLiteral("label_inputsource")),
                                  Qt::LeftButton);
                QCOMPARE(CurInputChannel, ch);
            } else {
                QTest::mouseClick(m_f->w().OutputEq()->strips.at(ch)->QLabel_CH_Btn, Qt::LeftButton);
                QCOMPARE(CurOutputChannel, ch);
            }
        };
        CHECKED(select(from));
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &m_f->w();
        QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(input ? m_f->w().InputCopied() : m_f->w().OutputCopied());
        CHECKED(select(to));
    }

private slots:
    void initTestCase() { SetUpProgram(); }

    void init()
    {
        m_f = std::make_unique<Fixture>(0.05);
        // As at program start: the main window sees every key and wheel turn first.
        qApp->installEventFilter(&m_f->w());
        EqGainStep = 1;
        for (uint8_t &shown : OutputCurveFlags)
            shown = 0;
        for (uint8_t &shown : InputCurveFlags)
            shown = 0;
        CurOutputChannel = 0;
        CurInputChannel = 0;
        Shown() = Notices();
    }

    void cleanup() { m_f.reset(); }

    // "paste": the typed entry is band 5's gain of output 0 (input 3), and output 7 (input 4),
    // whose band 5 gain is 660, is pasted onto it. "phase": the typed entry is band 30's
    // frequency of output 0, an ordinary band at 12500 Hz until the bass phase of 90 degrees
    // makes it the phase filter, which the row shows at the default 20000 Hz (typed before the
    // phase panel's delayed refresh half a second later). "phase window": nothing typed, the step
    // made inside that half second.
    void stepStartsFromWhatTheRefreshBrought_data()
    {
        QTest::addColumn<bool>("input");
        QTest::addColumn<QString>("refresh");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("written"); // the gain or frequency the processor receives

        QTest::newRow("paste, Up") << false << "paste" << "6" << "up" << 661;
        QTest::newRow("paste, Down") << false << "paste" << "6" << "down" << 659;
        QTest::newRow("paste, wheel down") << false << "paste" << "6" << "wheel down" << 659;
        QTest::newRow("paste, wheel up") << false << "paste" << "6" << "wheel up" << 661;
        QTest::newRow("paste, Return") << false << "paste" << "3" << "return" << 630;
        QTest::newRow("phase refresh, Up") << false << "phase" << "5000" << "up" << DefaultBand30Freq + 1;
        QTest::newRow("phase refresh, Down") << false << "phase" << "5000" << "down" << DefaultBand30Freq - 1;
        QTest::newRow("phase refresh, wheel down") << false << "phase" << "5000" << "wheel down"
                                                   << DefaultBand30Freq - 1;
        QTest::newRow("phase refresh, Return") << false << "phase" << "5000" << "return" << 5000;
        QTest::newRow("phase window, Up") << false << "phase window" << "" << "up" << DefaultBand30Freq + 1;
        QTest::newRow("phase window, wheel down") << false << "phase window" << "" << "wheel down"
                                                  << DefaultBand30Freq - 1;
        QTest::newRow("input paste, Up") << true << "paste" << "6" << "up" << 661;
        QTest::newRow("input paste, Return") << true << "paste" << "3" << "return" << 630;
    }
    void stepStartsFromWhatTheRefreshBrought()
    {
        QFETCH(bool, input);
        QFETCH(QString, refresh);
        QFETCH(QString, typed);
        QFETCH(QString, action);
        QFETCH(int, written);
        const bool window = refresh == QLatin1String("phase window");
        const bool phase = window || refresh == QLatin1String("phase");
        const int ch = input ? 3 : 0;
        const int band = phase ? BassPhaseBand : PastedBand;

        QVERIFY(m_f->link());
        if (input) {
            EditBlock.inputs[4].bands[band].gain = 660;
            EditBlock.inputs[ch].bands[band].gain = 600;
        } else if (phase) {
            EditBlock.outputs[ch].ctrl.eqMode = 0; // parametric: the frequency entry takes typing
            EditBlock.outputs[ch].bands[band] = {OwnBand30Freq, 600, 40, 0, 0};
            QCOMPARE(int(DefaultsBlock.outputs[ch].bands[band].freq), DefaultBand30Freq);
        } else {
            EditBlock.outputs[7].bands[band].gain = 660;
            EditBlock.outputs[ch].bands[band].gain = 600;
        }
        m_f->w().RefreshAllPages(false);
        QVERIFY(m_f->settle());
        CHECKED(ShowPage(input ? PageInputEq : PageOutputEq));

        NumSpin *entry = nullptr;
        if (input) {
            CHECKED(CopyAndSelect(true, 4, ch));
            entry = m_f->w().InputEq()->rows.at(band)->findChild<NumSpin *>(QStringLiteral("QSP_dB"));
        } else if (phase) {
            EQForm *eq = m_f->w().OutputEq();
            eq->SelectOutputChannel(ch);
            NumSpin *phaseEntry = eq->QCH_GainPhase_Widget->findChild<NumSpin *>(QStringLiteral("spinBox_Phase"));
            CHECKED(TypeWithoutReturn(phaseEntry, QStringLiteral("90")));
            Key(Qt::Key_Return);
            QCOMPARE(int(EditBlock.outputs[ch].bands[band].mode), int(BassPhaseMode));
            entry = eq->rows.at(band)->QSpin_Freq;
            QCOMPARE(entry->value(), DefaultBand30Freq); // the row follows the phase at once
        } else {
            CHECKED(CopyAndSelect(false, 7, ch));
            entry = m_f->w().OutputEq()->rows.at(band)->QSpin_EQDB;
        }
        QVERIFY(entry);

        QSignalSpy phaseRefresh(m_f->w().OutputEq()->QCH_GainPhase_Widget, &PhaseGainForm::updateEQMap);
        if (window) {
            QTest::mouseClick(entry->Editor(), Qt::LeftButton);
            QTRY_VERIFY(entry->hasFocus());
            // The phase has reached the processor; the curve's refresh is still to come.
            QTRY_COMPARE_WITH_TIMEOUT(m_f->proc->outputRecord(0, ch).at(band * 8 + int(offsetof(EqBand, mode))),
                                      char(BassPhaseMode), 300);
        } else {
            CHECKED(TypeWithoutReturn(entry, typed));
        }
        if (window) {
            QCOMPARE(phaseRefresh.count(), 0);
        } else if (phase) {
            QCOMPARE(phaseRefresh.count(), 0); // typed before the row's refresh
            QTRY_COMPARE_WITH_TIMEOUT(phaseRefresh.count(), 1, 2000);
        } else {
            Key(Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(int(BandOf(EditBlock, input, ch, band).gain), 660);
        }
        // The refresh spared the typing.
        QVERIFY(entry->hasFocus());
        if (!window) {
            QCOMPARE(entry->Editor()->displayText(), typed);
            QVERIFY(m_f->settle());
        }
        GroupData before = EditBlock;
        const int from = m_f->proc->receivedFrameCount();

        if (action == QLatin1String("up"))
            Key(Qt::Key_Up);
        else if (action == QLatin1String("down"))
            Key(Qt::Key_Down);
        else if (action == QLatin1String("return"))
            Key(Qt::Key_Return);
        else
            widgethelpers::PlatformWheel(entry->Editor(), action == QLatin1String("wheel up") ? 120 : -120);
        if (window)
            QCOMPARE(phaseRefresh.count(), 0); // the step came before the delayed refresh

        EqBand &want = BandOf(before, input, ch, band);
        if (phase) {
            // A frequency of its own ends the phase.
            want.freq = uint16_t(written);
            want.mode = 0;
        } else {
            want.gain = uint16_t(written);
        }
        QVERIFY(m_f->settle());
        const QString frame = QStringLiteral("type %1 ch %2 item %3 %4")
                                  .arg(input ? MusicData : OutputData)
                                  .arg(ch)
                                  .arg(band)
                                  .arg(Hex(Bytes(want)));
        QCOMPARE(RecordWritesSince(*m_f->proc, from), QStringList{frame});
        QCOMPARE(Hex(Bytes(BandOf(EditBlock, input, ch, band))), Hex(Bytes(want)));
        const QByteArray held = input ? m_f->proc->inputRecord(0, ch) : m_f->proc->outputRecord(0, ch);
        const QByteArray edited = input ? Bytes(EditBlock.inputs[ch]) : Bytes(EditBlock.outputs[ch]);
        QCOMPARE(Hex(held), Hex(edited));
    }
};

QTEST_MAIN(TestTypedStep)
#include "test_typed_step.moc"
