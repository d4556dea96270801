// Band 30 of an output: an EQ band that doubles as the bass-phase filter of the gain and phase
// panel. What a click, an edit, the phase entry and the panel's delayed refresh of the band's
// row do to it, on the selected output and on a linked one. Driven in the real main window
// linked to the simulated processor; every test also checks that the bytes nobody edited stay
// as they were, in the edited data and in the processor, and that no frame was sent for them.
#include "app/test_linkctl_fixture.h"

#include "model/LinkRules.h"
#include "pages/output/EQForm.h"
#include "pages/output/OutEQControls.h"
#include "pages/output/PhaseGainForm.h"
#include "support/WidgetHelpers.h"
#include "widgets/NumSpin.h"
#include "widgets/PixmapSlider.h"
#include "widgets/eq/CCFStatic.h"
#include "widgets/eq/EQFilter.h"
#include "widgets/myPushButton.h"

#include <QLineEdit>
#include <QSignalSpy>

#include <functional>

using namespace linkctl;

namespace {

EqBand &Band30(int ch)
{
    return EditBlock.outputs[ch].bands[BassPhaseBand];
}

int DefaultFreq(int ch)
{
    return DefaultsBlock.outputs[ch].bands[BassPhaseBand].freq;
}

void Link(int ch, int group)
{
    OutputLinkGroup[ch] = group;
    EditBlock.outputs[ch].ctrl.linkGroup = uint8_t(group);
}

void SetOptions(std::initializer_list<int> on)
{
    for (bool &o : OutputLinkOptions)
        o = false;
    for (int i : on)
        OutputLinkOptions[i] = true;
}

// 90 degrees, as the phase entry shows it.
constexpr int Phase90 = 65;

void SetPhase(int ch, int value)
{
    Band30(ch).mode = BassPhaseMode;
    Band30(ch).freq = uint16_t(value);
    Band30(ch).bwIndex = BassPhaseBwIndex;
}

// Keys go where the window system sends them: to the focus widget.
void Key(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key);
}

// A click into the entry, its text selected as the entry selects it for retyping.
void ClickInto(NumSpin *spin)
{
    QTest::mouseClick(spin->Editor(), Qt::LeftButton);
    QTRY_VERIFY(spin->hasFocus());
    spin->Editor()->selectAll();
}

void Type(NumSpin *spin, const QString &text)
{
    ClickInto(spin);
    QTest::keyClicks(QApplication::focusWidget(), text);
    Key(Qt::Key_Return);
}

} // namespace

class TestBand30 : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> m_f;
    EQForm *eq = nullptr;
    GroupData m_before{};
    int m_from = 0;

    PhaseGainForm *PhasePanel() { return eq->QCH_GainPhase_Widget; }
    NumSpin *PhaseEntry() { return PhasePanel()->findChild<NumSpin *>(QStringLiteral("spinBox_Phase")); }
    NumSpin *RowEntry(const QString &field)
    {
        OutEQControls *row = eq->rows.at(BassPhaseBand);
        return field == QLatin1String("freq") ? row->QSpin_Freq
             : field == QLatin1String("q")    ? row->QSpin_EQBW
                                              : row->QSpin_EQDB;
    }

    // Linked to the processor; what `setUp` wrote into the edited data is sent; page 2 shows
    // output 0 in an active window. The bytes are kept for Verify.
    void Start(const std::function<void()> &setUp)
    {
        QVERIFY(m_f->link());
        setUp();
        Zelvan &w = m_f->w();
        w.resize(1280, 730);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::mouseClick(m_f->ui().QBtn_eq_gui, Qt::LeftButton);
        eq = w.OutputEq();
        QVERIFY(eq && eq->isVisible());
        eq->SelectOutputChannel(0);
        eq->RefreshFromData(false);
        QVERIFY(m_f->settle());
        // The processor holds what is edited.
        for (int ch = 0; ch < OutputChannelCount; ++ch)
            QVERIFY(m_f->proc->outputRecord(0, ch) == Bytes(EditBlock.outputs[ch]));
        m_before = EditBlock;
        m_from = m_f->proc->receivedFrameCount();
    }

    // Every channel record, edited and in the processor, holds what it held at Start with
    // `changes` applied, and the processor received exactly one write of band 30 of each of
    // `written`, in that order, and no other write of a channel record.
    void Verify(const std::function<void(GroupData &)> &changes, const QList<int> &written)
    {
        GroupData expected = m_before;
        changes(expected);
        QVERIFY(m_f->settle());
        VerifyRecords(expected);
        QStringList frames;
        for (int ch : written)
            frames << Hex(OutputItemFrame(ch, BassPhaseBand, Bytes(expected.outputs[ch].bands[BassPhaseBand])));
        QCOMPARE(OutputWritesSince(*m_f->proc, m_from), frames);
        QCOMPARE(InputWritesSince(), QStringList());
    }

    void VerifyRecords(const GroupData &expected)
    {
        for (int ch = 0; ch < OutputChannelCount; ++ch) {
            const QByteArray want = Bytes(expected.outputs[ch]);
            QVERIFY2(Bytes(EditBlock.outputs[ch]) == want, qPrintable(QStringLiteral("edited output %1").arg(ch)));
            QVERIFY2(m_f->proc->outputRecord(0, ch) == want, qPrintable(QStringLiteral("held output %1").arg(ch)));
        }
        for (int ch = 0; ch < InputChannelCount; ++ch) {
            QVERIFY(Bytes(EditBlock.inputs[ch]) == Bytes(expected.inputs[ch]));
            QVERIFY(m_f->proc->inputRecord(0, ch) == Bytes(expected.inputs[ch]));
        }
    }

    QStringList InputWritesSince()
    {
        QStringList writes;
        const QList<simulator::ReceivedFrame> frames = m_f->proc->receivedFrames();
        for (int i = m_from; i < frames.size(); ++i)
            if (frames[i].command == CmdWrite && frames[i].dataType == MusicData)
                writes << Hex(frames[i].bytes);
        return writes;
    }

private slots:
    void initTestCase() { SetUpProgram(); }

    void init()
    {
        m_f = std::make_unique<Fixture>(0.05);
        // As at program start: the main window sees every key first.
        qApp->installEventFilter(&m_f->w());
        EqGainStep = 1;
        for (uint8_t &shown : OutputCurveFlags)
            shown = 0;
        for (int ch = 0; ch < OutputChannelCount; ++ch)
            Link(ch, 0);
        CurOutputChannel = 0;
        Shown() = Notices();
    }

    void cleanup()
    {
        eq = nullptr;
        m_f.reset();
    }

    // Outputs 0 and 3 EQ-linked, output 3's band 30 a bass phase of 90 degrees: a click into
    // output 0's band 30, in any entry of its row or on its marker in the graph, edits nothing;
    // a gain edit moves output 3's gain and leaves its phase; only a frequency or Q edit makes
    // output 3's band 30 an EQ band again, with output 0's frequency and bandwidth.
    void linkedPhaseEndsOnlyWithAFrequencyOrQEdit_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("click into the gain entry") << "click gain";
        QTest::newRow("click into the frequency entry") << "click freq";
        QTest::newRow("click into the Q entry") << "click q";
        QTest::newRow("press on the graph's marker") << "press";
        QTest::newRow("gain typed") << "type gain";
        QTest::newRow("gain stepped up") << "step gain";
        QTest::newRow("band bypassed") << "bypass";
        QTest::newRow("frequency typed") << "type freq";
        QTest::newRow("Q typed") << "type q";
    }
    void linkedPhaseEndsOnlyWithAFrequencyOrQEdit()
    {
        QFETCH(QString, how);
        Start([] {
            SetOptions({LinkEq});
            Link(0, 1);
            Link(3, 1);
            for (int ch : {0, 3})
                EditBlock.outputs[ch].ctrl.eqMode = 0;
            Band30(0) = DefaultsBlock.outputs[0].bands[BassPhaseBand];
            Band30(0).gain = 650;
            SetPhase(3, Phase90);
            Band30(3).gain = 620;
        });
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(Band30(0).mode, uint8_t(0));
        QVERIFY(Band30(0).bwIndex != BassPhaseBwIndex);

        if (how.startsWith(QLatin1String("click "))) {
            ClickInto(RowEntry(how.mid(6)));
        } else if (how == QLatin1String("press")) {
            CCFStatic *graph = eq->QOutputEQ_Map;
            const QPoint at = graph->CurrentModel()->MarkerRect(BassPhaseBand).center().toPoint();
            widgethelpers::Move(graph, at, Qt::NoButton);
            QCOMPARE(graph->SelectedItem(), BassPhaseBand);
            QTest::mousePress(graph, Qt::LeftButton, {}, at);
            QTest::mouseRelease(graph, Qt::LeftButton, {}, at);
        } else if (how == QLatin1String("type gain")) {
            Type(RowEntry(QStringLiteral("gain")), QStringLiteral("3"));
        } else if (how == QLatin1String("step gain")) {
            ClickInto(RowEntry(QStringLiteral("gain")));
            Key(Qt::Key_Up);
        } else if (how == QLatin1String("bypass")) {
            QTest::mouseClick(eq->rows.at(BassPhaseBand)->QB_ByPass, Qt::LeftButton);
        } else if (how == QLatin1String("type freq")) {
            Type(RowEntry(QStringLiteral("freq")), QStringLiteral("5000"));
        } else {
            Type(RowEntry(QStringLiteral("q")), QStringLiteral("2"));
            QVERIFY(Band30(0).bwIndex != m_before.outputs[0].bands[BassPhaseBand].bwIndex);
        }

        const EqBand edited = Band30(0);
        const bool clickOnly = how.startsWith(QLatin1String("click")) || how == QLatin1String("press");
        Verify(
            [&](GroupData &g) {
                EqBand &own = g.outputs[0].bands[BassPhaseBand];
                EqBand &linked = g.outputs[3].bands[BassPhaseBand];
                if (how == QLatin1String("type gain")) {
                    own.gain = 630;
                    linked.gain = 600;
                } else if (how == QLatin1String("step gain")) {
                    own.gain = 651;
                    linked.gain = 621;
                } else if (how == QLatin1String("bypass")) {
                    own.gain = 600;
                    linked.gain = 600;
                } else if (how == QLatin1String("type freq") || how == QLatin1String("type q")) {
                    own.freq = how == QLatin1String("type freq") ? 5000 : own.freq;
                    own.bwIndex = edited.bwIndex;
                    linked.mode = 0;
                    linked.freq = own.freq;
                    linked.bwIndex = own.bwIndex;
                }
            },
            clickOnly ? QList<int>{} : QList<int>{0, 3});
        auto *phaseSlider = PhasePanel()->findChild<PixmapSlider *>(QStringLiteral("QSlider_Phase"));
        QCOMPARE(phaseSlider->Value(), 20); // output 0 has no phase of its own
    }

    // Confirming the phase the entry shows is no edit: band 30 keeps its frequency, nothing is
    // sent and the graph is not redrawn. Only a phase that was on and is turned off gives band
    // 30 back to the EQ at its default frequency, on each polarity-linked output by itself.
    void confirmingTheShownPhaseChangesNothing_data()
    {
        QTest::addColumn<QString>("typed");   // empty: Return on what the entry shows
        QTest::addColumn<bool>("phaseOn");    // output 0's band 30 a phase of 90 degrees
        QTest::addColumn<bool>("linkedOn");   // output 3's too
        QTest::addColumn<bool>("ends");       // the phase of output 0 ends
        QTest::newRow("Return on 0°") << QString() << false << false << false;
        QTest::newRow("0 typed on 0°") << "0" << false << false << false;
        QTest::newRow("Return on 90°") << QString() << true << false << false;
        QTest::newRow("90 typed on 90°") << "90" << true << true << false;
        QTest::newRow("0 typed on 90°, linked band plain") << "0" << true << false << true;
        QTest::newRow("0 typed on 90°, linked phase on") << "0" << true << true << true;
    }
    void confirmingTheShownPhaseChangesNothing()
    {
        QFETCH(QString, typed);
        QFETCH(bool, phaseOn);
        QFETCH(bool, linkedOn);
        QFETCH(bool, ends);
        Start([&] {
            SetOptions({LinkPolarity});
            Link(0, 1);
            Link(3, 1);
            Band30(0) = {12500, 660, 40, 0, 0};
            Band30(3) = {8000, 580, 50, 0, 0};
            if (phaseOn)
                SetPhase(0, Phase90);
            if (linkedOn)
                SetPhase(3, Phase90);
        });
        QVERIFY(!QTest::currentTestFailed());
        NumSpin *entry = PhaseEntry();
        const QString shown = phaseOn ? QStringLiteral("90°") : QStringLiteral("0°");
        QCOMPARE(entry->text(), shown);
        QSignalSpy redraw(PhasePanel(), &PhaseGainForm::updateEQMap);

        if (typed.isEmpty()) {
            ClickInto(entry);
            Key(Qt::Key_Return);
        } else {
            Type(entry, typed);
        }
        QCOMPARE(entry->text(), ends ? QStringLiteral("0°") : shown);

        QList<int> written;
        if (ends)
            written << 0;
        if (ends && linkedOn)
            written << 3;
        Verify(
            [&](GroupData &g) {
                for (int ch : written) {
                    EqBand &b = g.outputs[ch].bands[BassPhaseBand];
                    b.mode = 0;
                    b.freq = uint16_t(DefaultFreq(0));
                }
            },
            written);
        if (ends) {
            QTRY_COMPARE_WITH_TIMEOUT(redraw.count(), 1, 2000);
        } else {
            QTest::qWait(600); // past the delay of a redraw
            QCOMPARE(redraw.count(), 0);
        }
    }

    // Within half a second of a phase change the panel refreshes band 30's row; an entry of
    // that row the user is typing into keeps its text, and Return commits it. Typing for a
    // record no longer shown (Tab selected the next output) gives way to that record.
    void typingIntoBandRow30OutlastsThePhaseRefresh_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("tabAway");
        QTest::newRow("gain") << "gain" << "3" << false;
        QTest::newRow("frequency") << "freq" << "5000" << false;
        QTest::newRow("Q") << "q" << "2" << false;
        QTest::newRow("gain, then Tab to the next output") << "gain" << "3" << true;
    }
    void typingIntoBandRow30OutlastsThePhaseRefresh()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, tabAway);
        Start([] {
            SetOptions({});
            for (int ch : {0, 1})
                EditBlock.outputs[ch].ctrl.eqMode = 0;
            Band30(0) = DefaultsBlock.outputs[0].bands[BassPhaseBand];
            Band30(0).gain = 600;
        });
        QVERIFY(!QTest::currentTestFailed());
        QSignalSpy refreshed(PhasePanel(), &PhaseGainForm::updateEQMap);

        Type(PhaseEntry(), QStringLiteral("90"));
        QCOMPARE(int(Band30(0).mode), int(BassPhaseMode));
        NumSpin *entry = RowEntry(field);
        ClickInto(entry);
        QTest::keyClicks(QApplication::focusWidget(), text);
        if (tabAway) {
            Key(Qt::Key_Tab);
            QCOMPARE(CurOutputChannel, 1);
        }
        QCOMPARE(refreshed.count(), 0); // typed before the refresh
        QTRY_COMPARE_WITH_TIMEOUT(refreshed.count(), 1, 2000);
        QVERIFY(entry->hasFocus());
        QCOMPARE(entry->Editor()->displayText(),
                 tabAway ? entry->TextForValue(EditBlock.outputs[1].bands[BassPhaseBand].gain) : text);
        Key(Qt::Key_Return);

        const EqBand after = Band30(0);
        if (field == QLatin1String("q"))
            QVERIFY(after.bwIndex != BassPhaseBwIndex);
        GroupData expected = m_before;
        EqBand &own = expected.outputs[0].bands[BassPhaseBand];
        if (tabAway || field == QLatin1String("gain")) {
            own.mode = BassPhaseMode;
            own.freq = Phase90;
            own.bwIndex = BassPhaseBwIndex;
            own.gain = tabAway ? 600 : 630;
        } else {
            // A frequency or Q edit ends the phase.
            own.mode = 0;
            own.freq = field == QLatin1String("freq") ? 5000 : uint16_t(DefaultFreq(0));
            own.bwIndex = field == QLatin1String("freq") ? BassPhaseBwIndex : after.bwIndex;
        }
        QVERIFY(m_f->settle());
        // The phase may have been sent before the row's edit or together with it: every write
        // is of output 0's band 30, the last one with the final bytes.
        QStringList writes;
        const QList<simulator::ReceivedFrame> frames = m_f->proc->receivedFrames();
        for (int i = m_from; i < frames.size(); ++i) {
            const simulator::ReceivedFrame &f = frames[i];
            if (f.command != CmdWrite || f.dataType == SYSData)
                continue;
            QCOMPARE(int(f.dataType), OutputData);
            QCOMPARE(int(f.channel), 0);
            QCOMPARE(int(f.item), BassPhaseBand);
            writes << Hex(f.bytes);
        }
        QVERIFY(!writes.isEmpty());
        QCOMPARE(writes.last(), Hex(OutputItemFrame(0, BassPhaseBand, Bytes(own))));
        VerifyRecords(expected);
    }
};

QTEST_MAIN(TestBand30)
#include "test_band30.moc"
