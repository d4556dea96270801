// The output EQ page as a user drives it: the main window, its page 2, real key, wheel and
// mouse events, then the bytes of EditBlock and, linked to the simulated processor, the frame
// that reached it.
#include "app/test_linkctl_fixture.h"

#include "model/LinkRules.h"
#include "pages/output/CH_OutRoute.h"
#include "pages/output/Channel_LineDlg.h"
#include "pages/output/EQForm.h"
#include "pages/output/OutEQControls.h"
#include "pages/output/PhaseGainForm.h"
#include "support/SpinInput.h"
#include "support/WidgetHelpers.h"
#include "widgets/CH_Map_Button.h"
#include "widgets/ComBoxBtn.h"
#include "widgets/LineButton.h"
#include "widgets/NumSpin.h"
#include "widgets/PixmapSlider.h"
#include "widgets/WidgetHooks.h"
#include "widgets/eq/CCFStatic.h"
#include "widgets/eq/EQFilter.h"

#include <QAction>
#include <QMenu>
#include <QRadioButton>

#include <algorithm>
#include <cstring>

using namespace linkctl;

using widgethelpers::ClickAndType;
using widgethelpers::PlatformWheel;

namespace {

int g_menuCount = 0;
QStringList g_dataErrors;
int RecordDataError(const QString &, const QString &informative)
{
    g_dataErrors << informative;
    return 0; // "忽略"
}
QAction *CountMenu(QMenu *, const QPoint &)
{
    ++g_menuCount;
    return nullptr;
}

void Link(int ch, int group)
{
    OutputLinkGroup[ch] = group;
    EditBlock.outputs[ch].ctrl.linkGroup = uint8_t(group);
}

EqBand &Band(int ch, int band)
{
    return EditBlock.outputs[ch].bands[band];
}

bool SameRecord(int a, int b)
{
    return std::memcmp(&EditBlock.outputs[a], &EditBlock.outputs[b], sizeof(OutChannelData)) == 0;
}

} // namespace

class TestOutputEq : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> m_f;
    EQForm *eq = nullptr;

    // Page 2 shown in an active window, with `ch` selected.
    void ShowPage(int ch)
    {
        Zelvan &w = m_f->w();
        w.resize(1280, 730);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::mouseClick(m_f->ui().QBtn_eq_gui, Qt::LeftButton);
        eq = w.OutputEq();
        QVERIFY(eq && eq->isVisible());
        eq->SelectOutputChannel(ch);
        w.UpdateFocusList();
        QTest::qWait(20);
    }

    NumSpin *Entry(int band, const QString &field)
    {
        OutEQControls *row = eq->rows.at(band);
        return field == QLatin1String("freq") ? row->QSpin_Freq : field == QLatin1String("q") ? row->QSpin_EQBW
                                                                                              : row->QSpin_EQDB;
    }

    // Hovers the graph's marker of `item`, presses on it and drags it by `by` in one move.
    void DragMarker(int item, QPoint by)
    {
        CCFStatic *graph = eq->QOutputEQ_Map;
        const QPoint at = graph->CurrentModel()->MarkerRect(item).center().toPoint();
        widgethelpers::Move(graph, at, Qt::NoButton);
        QCOMPARE(graph->SelectedItem(), item);
        QTest::mousePress(graph, Qt::LeftButton, {}, at);
        widgethelpers::Move(graph, at + by);
        QTest::mouseRelease(graph, Qt::LeftButton, {}, at + by);
    }

    void SelectByStrip(int ch)
    {
        QTest::mouseClick(eq->strips.at(ch)->QLabel_CH_Btn, Qt::LeftButton);
        QCOMPARE(CurOutputChannel, ch);
    }

private slots:
    void initTestCase()
    {
        SetUpProgram();
        WidgetHooks::execMenu = &CountMenu;
        WidgetHooks::dataErrorChoice = &RecordDataError;
    }

    void init()
    {
        m_f = std::make_unique<Fixture>(0.05);
        EqGainStep = 1;
        for (uint8_t &shown : OutputCurveFlags)
            shown = 0;
        for (bool &on : OutputLinkOptions)
            on = false;
        OutputLinkOptions[LinkEq] = true;
        for (int ch = 0; ch < OutputChannelCount; ++ch)
            Link(ch, 0);
        EditSystem.SysBlock6.outputCount = 14;
        EditSystem.SysBlock5.outputConfig = 0;
        CurOutputChannel = 0;
        Shown() = Notices();
        g_menuCount = 0;
        g_dataErrors.clear();
    }

    void cleanup()
    {
        eq = nullptr;
        m_f.reset();
    }

    // Output 8 bridged with 9 and linked with 2 and with 10 (bridged with 11): every way of
    // editing a band writes output 8, moves or copies the linked bands and leaves both bridged
    // partners equal to their pair.
    void bandEditsReachLinksAndBridgedPartners_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("expected"); // new value of output 8; -1: any change
        QTest::newRow("typed gain") << "type:5" << "gain" << 1 << 650;
        QTest::newRow("typed freq") << "type:1234" << "freq" << 1 << 1234;
        QTest::newRow("typed q") << "type:0.7" << "q" << 1 << -1;
        QTest::newRow("stepped gain") << "key" << "gain" << 5 << 605;
        QTest::newRow("stepped freq") << "key" << "freq" << 1 << -1;
        QTest::newRow("wheel gain") << "wheel" << "gain" << 10 << 590;
        QTest::newRow("graph drag") << "drag" << "gain" << 1 << -1;
    }
    void bandEditsReachLinksAndBridgedPartners()
    {
        QFETCH(QString, how);
        QFETCH(QString, field);
        QFETCH(int, step);
        QFETCH(int, expected);
        constexpr int band = 4;
        Link(8, 1);
        Link(2, 1);
        Link(10, 1);
        Band(2, band).gain = 715;
        Band(10, band).gain = 500;
        Band(2, band).freq = 333;
        Band(8, band).bwIndex = 120;
        ShowPage(8);
        QTest::mouseClick(eq->QBtn_BTL_one, Qt::LeftButton);
        QTest::mouseClick(eq->QBtn_BTL_two, Qt::LeftButton);
        QVERIFY(IsBtlMode(8) && IsBtlMode(10));
        QCOMPARE(OutputLinkGroup[9], 0); // bridging dropped the right output's link
        QCOMPARE(CurOutputChannel, 8);
        EqGainStep = step;
        const EqBand before = Band(8, band);

        NumSpin *spin = Entry(band, field);
        if (how.startsWith(QLatin1String("type:"))) {
            ClickAndType(spin, how.mid(5));
        } else if (how == QLatin1String("key")) {
            ClickAndType(spin, spin->text()); // takes the focus without changing anything
            spin->setFocus();
            QTest::keyClick(spin, Qt::Key_Up);
        } else if (how == QLatin1String("wheel")) {
            ClickAndType(spin, spin->text());
            spin->setFocus();
            PlatformWheel(spin, -120);
        } else {
            DragMarker(band, QPoint(0, -40));
        }

        const EqBand &after = Band(8, band);
        if (field == QLatin1String("gain")) {
            if (expected >= 0)
                QCOMPARE(int(after.gain), expected);
            QVERIFY(after.gain > before.gain || after.gain < before.gain);
            const int d = int(after.gain) - int(before.gain);
            QCOMPARE(int(Band(2, band).gain), std::clamp(715 + d, 480, 720));
            QCOMPARE(int(Band(10, band).gain), std::clamp(500 + d, 480, 720));
        } else if (field == QLatin1String("freq")) {
            if (expected >= 0)
                QCOMPARE(int(after.freq), expected);
            QVERIFY(after.freq != before.freq);
        } else {
            QVERIFY(after.bwIndex != before.bwIndex);
        }
        // Frequency and bandwidth follow on linked outputs, whatever was edited.
        for (int r : {2, 10}) {
            QCOMPARE(Band(r, band).freq, after.freq);
            QCOMPARE(Band(r, band).bwIndex, after.bwIndex);
        }
        QVERIFY(SameRecord(8, 9));
        QVERIFY(SameRecord(10, 11));
        // The edit acted once, though the key or wheel passed the main window's filter.
        if (how == QLatin1String("key"))
            QCOMPARE(int(after.freq) - int(before.freq) + int(after.gain) - int(before.gain),
                     field == QLatin1String("gain") ? 5 : 1);
    }

    // An entry showing its own value again changes nothing and reports nothing; with the EQ
    // option off only the selected output moves.
    void unchangedOrUnlinkedEditsStayLocal()
    {
        Link(0, 3);
        Link(1, 3);
        OutputLinkOptions[LinkEq] = false;
        ShowPage(0);
        const OutChannelData other = EditBlock.outputs[1];
        const OutChannelData self = EditBlock.outputs[0];
        QSignalSpy changed(eq->rows.at(2), &OutEQControls::eqChanged);
        ClickAndType(Entry(2, QStringLiteral("freq")), QString::number(Band(0, 2).freq));
        QCOMPARE(changed.count(), 1); // the click selected the band, the text changed nothing
        QVERIFY(std::memcmp(&EditBlock.outputs[0], &self, sizeof self) == 0);
        ClickAndType(Entry(2, QStringLiteral("gain")), QStringLiteral("-3"));
        QCOMPARE(int(Band(0, 2).gain), 570);
        QVERIFY(std::memcmp(&EditBlock.outputs[1], &other, sizeof other) == 0);
        QVERIFY(eq->strips.at(1)->IsHighlighted()); // still shown as a group
    }

    // Band 30 as the bass-phase filter: linked outputs take the frequency the band shows, never
    // the phase value; a Q edit turns it back into a band, on the linked output too; a gain edit
    // leaves a linked output's own phase alone.
    void bassPhaseBandAndLinkedOutputs_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("partnerPhase");
        QTest::newRow("gain, plain partner") << "gain" << "2" << false;
        QTest::newRow("gain, phase partner") << "gain" << "2" << true;
        QTest::newRow("q, phase partner") << "q" << "1.2" << true;
        QTest::newRow("freq, plain partner") << "freq" << "5000" << false;
    }
    void bassPhaseBandAndLinkedOutputs()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, partnerPhase);
        Link(0, 2);
        Link(1, 2);
        Band(0, BassPhaseBand).mode = BassPhaseMode;
        Band(0, BassPhaseBand).freq = 90; // the phase
        if (partnerPhase) {
            Band(1, BassPhaseBand).mode = BassPhaseMode;
            Band(1, BassPhaseBand).freq = 120;
        }
        const int shownFreq = DefaultsBlock.outputs[0].bands[BassPhaseBand].freq;
        ShowPage(0);
        QCOMPARE(Entry(BassPhaseBand, QStringLiteral("freq"))->value(), shownFreq);
        ClickAndType(Entry(BassPhaseBand, field), text);

        const EqBand &own = Band(0, BassPhaseBand);
        const EqBand &linked = Band(1, BassPhaseBand);
        if (field == QLatin1String("gain")) {
            QCOMPARE(int(own.mode), int(BassPhaseMode));
            QCOMPARE(int(own.freq), 90);
            // A gain edit moves the linked gain and leaves a linked bass phase alone.
            QCOMPARE(int(linked.mode), partnerPhase ? int(BassPhaseMode) : 0);
            QCOMPARE(int(linked.freq), partnerPhase ? 120 : shownFreq);
        } else {
            QCOMPARE(int(own.mode), 0);
            QCOMPARE(int(linked.mode), 0);
            const int freq = field == QLatin1String("freq") ? 5000 : shownFreq;
            QCOMPARE(int(own.freq), freq);
            QCOMPARE(int(linked.freq), freq);
            QCOMPARE(linked.bwIndex, own.bwIndex);
        }
    }

    // A bass-phase band 30, of the selected output or of an EQ-linked one: the reset of all
    // bands and the graphic/parametric switch give it back as a plain band at its defaults, and
    // the processor gets exactly that band; the panel and the next selections show it without a
    // data-error notice.
    void resetAndSwitchEndTheBassPhase_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("phaseOutput");
        for (const char *how : {"reset", "switch"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, selected output").arg(QLatin1String(how))))
                << QString::fromLatin1(how) << 0;
            QTest::newRow(qPrintable(QStringLiteral("%1, EQ-linked output").arg(QLatin1String(how))))
                << QString::fromLatin1(how) << 1;
        }
    }
    void resetAndSwitchEndTheBassPhase()
    {
        QFETCH(QString, how);
        QFETCH(int, phaseOutput);
        QVERIFY(m_f->link());
        for (int ch : {0, 1}) {
            Link(ch, 2);
            EditBlock.outputs[ch].ctrl.eqMode = 0;
        }
        EqBand &phase = Band(phaseOutput, BassPhaseBand);
        phase.mode = BassPhaseMode;
        phase.freq = 90;
        phase.bwIndex = BassPhaseBwIndex;
        ShowPage(0);
        QVERIFY(m_f->settle());
        QCOMPARE(m_f->proc->outputRecord(0, phaseOutput).mid(BassPhaseBand * 8, 8), Bytes(phase));
        const int from = m_f->proc->receivedFrameCount();

        Shown().answer = 1;
        QTest::mouseClick(how == QLatin1String("reset") ? static_cast<QWidget *>(eq->QBtn_EQ_Reset)
                                                         : static_cast<QWidget *>(eq->QRB_GEQ),
                          Qt::LeftButton);
        const EqBand &def = DefaultsBlock.outputs[phaseOutput].bands[BassPhaseBand];
        QCOMPARE(int(phase.mode), 0);
        QCOMPARE(phase.freq, def.freq);
        QCOMPARE(phase.gain, def.gain);
        QCOMPARE(phase.bwIndex, def.bwIndex);
        auto *phaseSlider = eq->QCH_GainPhase_Widget->findChild<PixmapSlider *>(QStringLiteral("QSlider_Phase"));
        QCOMPARE(phaseSlider->Value(), 20); // 0 degrees: no bass phase

        QVERIFY(m_f->settle());
        QCOMPARE(OutputWritesSince(*m_f->proc, from, BassPhaseBand),
                 QStringList{Hex(OutputItemFrame(phaseOutput, BassPhaseBand, Bytes(phase)))});
        QCOMPARE(m_f->proc->outputRecord(0, phaseOutput).mid(BassPhaseBand * 8, 8), Bytes(phase));
        SelectByStrip(1);
        SelectByStrip(0);
        QCOMPARE(g_dataErrors, QStringList());
    }

    // In graphic mode a drag of band 30 in the graph moves its gain only: a bass phase in band
    // 30 stays, on the selected output and on an EQ-linked one.
    void graphicDragKeepsTheBassPhase_data()
    {
        QTest::addColumn<int>("phaseOutput");
        QTest::newRow("selected output") << 0;
        QTest::newRow("EQ-linked output") << 1;
    }
    void graphicDragKeepsTheBassPhase()
    {
        QFETCH(int, phaseOutput);
        for (int ch : {0, 1}) {
            Link(ch, 2);
            EditBlock.outputs[ch].ctrl.eqMode = 1;
        }
        EqBand &phase = Band(phaseOutput, BassPhaseBand);
        phase.mode = BassPhaseMode;
        phase.freq = 90;
        phase.bwIndex = BassPhaseBwIndex;
        const EqBand before = phase;
        ShowPage(0);
        QVERIFY(eq->QRB_GEQ->isChecked());

        DragMarker(BassPhaseBand, QPoint(-60, -40));
        QVERIFY(Band(0, BassPhaseBand).gain > 600);
        QCOMPARE(int(phase.mode), int(BassPhaseMode));
        QCOMPARE(phase.freq, before.freq);
        QCOMPARE(phase.bwIndex, before.bwIndex);
        auto *phaseSlider = eq->QCH_GainPhase_Widget->findChild<PixmapSlider *>(QStringLiteral("QSlider_Phase"));
        QCOMPARE(phaseSlider->Value(), phaseOutput == 0 ? 90 : 20);
        // The other output's plain band 30 keeps its frequency too.
        const int other = 1 - phaseOutput;
        QCOMPARE(Band(other, BassPhaseBand).freq, DefaultsBlock.outputs[other].bands[BassPhaseBand].freq);
    }

    // One band's bypass keeps its gain for the restore; the page's reset and bypass act only
    // after "确定", on the selected output and its linked outputs.
    void resetAndBypass()
    {
        Link(3, 4);
        Link(5, 4);
        Band(3, 7).gain = 650;
        Band(5, 7).gain = 630;
        ShowPage(3);
        OutEQControls *row = eq->rows.at(7);
        QVERIFY(row->QB_ByPass->IsSelected());
        QTest::mouseClick(row->QB_ByPass, Qt::LeftButton);
        QCOMPARE(int(Band(3, 7).gain), 600);
        QCOMPARE(int(Band(5, 7).gain), 600);
        QCOMPARE(int(BypassStoreBlock.outputs[3].bands[7].gain), 650);
        QCOMPARE(int(EqReferenceBlock.outputs[3].bands[7].gain), 600);
        QVERIFY(!row->QB_ByPass->IsSelected());
        QTest::mouseClick(row->QB_ByPass, Qt::LeftButton);
        QCOMPARE(int(Band(3, 7).gain), 650);
        QCOMPARE(int(Band(5, 7).gain), 630);

        // Whole EQ: bypass, restore, then a cancelled and an accepted reset.
        QVERIFY(eq->QBtn_EQ_Bypass->IsSelected());
        Shown().answer = 1;
        QTest::mouseClick(eq->QBtn_EQ_Bypass, Qt::LeftButton);
        QCOMPARE(Shown().shown.last().text, eq->tr("确定直通所有均衡?"));
        QCOMPARE(int(Band(3, 7).gain), 600);
        QCOMPARE(int(Band(5, 7).gain), 600);
        QCOMPARE(int(EqReferenceBlock.outputs[3].bands[7].gain), 650);
        QCOMPARE(row->QSpin_EQDB->value(), 600);
        QTest::mouseClick(eq->QBtn_EQ_Bypass, Qt::LeftButton);
        QCOMPARE(Shown().shown.last().text, eq->tr("确定恢复所有均衡?"));
        QCOMPARE(int(Band(3, 7).gain), 650);
        QCOMPARE(int(Band(5, 7).gain), 630);

        Band(3, 9).freq = 777;
        Shown().answer = 0;
        QTest::mouseClick(eq->QBtn_EQ_Reset, Qt::LeftButton);
        QCOMPARE(int(Band(3, 9).freq), 777);
        Shown().answer = 1;
        QTest::mouseClick(eq->QBtn_EQ_Reset, Qt::LeftButton);
        for (int ch : {3, 5}) {
            QCOMPARE(Band(ch, 9).freq, DefaultsBlock.outputs[ch].bands[9].freq);
            QCOMPARE(Band(ch, 7).gain, DefaultsBlock.outputs[ch].bands[7].gain);
        }
        QCOMPARE(row->QSpin_EQDB->value(), int(DefaultsBlock.outputs[3].bands[7].gain));

        // Everything flat, references too: the bypass button asks nothing and does nothing.
        for (int b = 0; b < OutputBandCount; ++b)
            EqReferenceBlock.outputs[3].bands[b].gain = 600;
        eq->RefreshFromData(true);
        const int asked = Shown().shown.size();
        QTest::mouseClick(eq->QBtn_EQ_Bypass, Qt::LeftButton);
        QCOMPARE(Shown().shown.size(), asked);
    }

    // Graphic/parametric: cancelling changes nothing; accepting loads the default bands, fixes
    // the frequency and Q entries and takes them out of the keyboard list.
    void graphicAndParametric()
    {
        Link(6, 5);
        Link(7, 5);
        Band(6, 3).freq = 1500;
        ShowPage(6);
        QVERIFY(eq->QRB_PEQ->isChecked());
        const int parametricList = eq->FocusSpinList().size();
        const OutChannelData before = EditBlock.outputs[6];
        Shown().answer = 0;
        QTest::mouseClick(eq->QRB_GEQ, Qt::LeftButton);
        QVERIFY(eq->QRB_PEQ->isChecked());
        QVERIFY(std::memcmp(&EditBlock.outputs[6], &before, sizeof before) == 0);

        Shown().answer = 1;
        QTest::mouseClick(eq->QRB_GEQ, Qt::LeftButton);
        QVERIFY(eq->QRB_GEQ->isChecked());
        QCOMPARE(int(EditBlock.outputs[6].ctrl.eqMode), 1);
        QCOMPARE(int(EditBlock.outputs[7].ctrl.eqMode), 1);
        QCOMPARE(Band(6, 3).freq, DefaultsBlock.outputs[6].bands[3].freq);
        QVERIFY(!eq->rows.at(3)->QSpin_Freq->isEnabled());
        QVERIFY(!eq->rows.at(3)->QSpin_EQBW->isEnabled());
        QCOMPARE(eq->FocusSpinList().size(), parametricList - 2 * OutputBandCount);
        QVERIFY(!m_f->w().FocusList().contains(eq->rows.at(3)->QSpin_Freq));

        // Switching back asks the other question.
        QTest::mouseClick(eq->QRB_PEQ, Qt::LeftButton);
        QCOMPARE(Shown().shown.last().text, eq->tr("确定图示均衡转为参量均衡？\n（所有设置将会丢失）"));
        QCOMPARE(int(EditBlock.outputs[6].ctrl.eqMode), 0);
    }

    // Bridging: refused with an unassigned output; 10+11 with 11 selected moves the selection
    // and the analyser channel to 10; muting 8 mutes its bridged partner; a covered strip takes
    // no click, an uncovered one selects and opens the copy/paste menu.
    void bridgesAndStrips()
    {
        ShowPage(11);
        EditSystem.SysBlock6.outputTypes[9] = 0;
        QTest::mouseClick(eq->QBtn_BTL_one, Qt::LeftButton);
        QVERIFY(!IsBtlMode(8));
        QVERIFY(!eq->QBtn_BTL_one->isChecked());
        QCOMPARE(Shown().count(eq->tr("通道类型不能为空")), 1);
        QCOMPARE(Shown().shown.last().ms, 2200);
        EditSystem.SysBlock6.outputTypes[9] = 17;

        EditSystem.SysBlock6.analyserChannel = 11;
        QTest::mouseClick(eq->QBtn_BTL_two, Qt::LeftButton);
        QVERIFY(IsBtlMode(10));
        QCOMPARE(CurOutputChannel, 10);
        QCOMPARE(int(EditSystem.SysBlock6.analyserChannel), 10);
        QCOMPARE(eq->QBtn_BTL_two->text(), eq->tr("桥接"));
        QVERIFY(eq->strips.at(11)->IsBridged());

        QTest::mouseClick(eq->QBtn_BTL_one, Qt::LeftButton);
        CH_OutRoute *strip8 = eq->strips.at(8);
        QTest::mouseClick(strip8->QCH_B_Mute, Qt::LeftButton);
        QCOMPARE(int(EditBlock.outputs[8].ctrl.on), 0);
        QCOMPARE(int(EditBlock.outputs[9].ctrl.on), 0);
        QVERIFY(eq->strips.at(9)->ShowsMuted());

        QTest::mouseClick(eq->strips.at(9)->QLabel_CH_Btn, Qt::RightButton);
        QCOMPARE(CurOutputChannel, 10);
        QCOMPARE(g_menuCount, 0);
        QTest::mouseClick(eq->strips.at(4)->QLabel_CH_Btn, Qt::RightButton);
        QCOMPARE(CurOutputChannel, 4);
        QCOMPARE(g_menuCount, 1);
        QVERIFY(!eq->strips.at(4)->IsHighlighted() == false);
    }

    // A left speaker type fills the next output as its right partner: type, record and the link
    // table entry of the link group that came with the record.
    void pairPartnerFollowsTypeChange()
    {
        Link(4, 6);
        ShowPage(0);
        Band(4, 2).gain = 640;
        CH_Map_Button *type = eq->strips.at(4)->QB_CH_TypeName;
        type->CH_Map_Changed(type->Entry(1)); // left tweeter; output 1 holds the one right tweeter
        QCOMPARE(int(EditSystem.SysBlock6.outputTypes[5]), 7);
        QCOMPARE(int(Band(5, 2).gain), 640);
        QCOMPARE(int(EditBlock.outputs[5].ctrl.linkGroup), 6);
        QCOMPARE(OutputLinkGroup[5], 6);

        // With two right tweeters already in use the partner keeps what it has.
        EditSystem.SysBlock6.outputTypes[2] = 7;
        EditSystem.SysBlock6.outputTypes[6] = 2;
        const OutChannelData seventh = EditBlock.outputs[7];
        CH_Map_Button *type6 = eq->strips.at(6)->QB_CH_TypeName;
        type6->CH_Map_Changed(type6->Entry(1));
        QVERIFY(std::memcmp(&EditBlock.outputs[7], &seventh, sizeof seventh) == 0);
    }

    // The curve bar: a curve button toggles its output's flag; the step survives a language
    // switch that refills the list.
    void curveBarAndGainStep()
    {
        ShowPage(0);
        Channel_LineDlg *bar = eq->curveBar;
        QCOMPARE(bar->comboBox_db_step->currentText(), QStringLiteral("0.1"));
        QCOMPARE(EqGainStep, 1);
        QTest::mouseClick(bar->curveButtons.at(2), Qt::LeftButton);
        QCOMPARE(int(OutputCurveFlags[2]), 1);
        QTest::mouseClick(bar->curveButtons.at(2), Qt::LeftButton);
        QCOMPARE(int(OutputCurveFlags[2]), 0);
        bar->comboBox_db_step->setCurrentIndex(2);
        QCOMPARE(EqGainStep, 10);
        bar->RetranslateTexts();
        QCOMPARE(bar->comboBox_db_step->currentText(), QStringLiteral("1.0"));
        QCOMPARE(EqGainStep, 10);
    }

    // Linked to the simulated processor, a typed gain arrives as exactly one write of that band
    // (besides the rename of the current sound to the custom preset).
    void typedGainReachesTheProcessor()
    {
        QVERIFY(m_f->link());
        ShowPage(5);
        QVERIFY(m_f->settle());
        const int from = m_f->proc->receivedFrameCount();
        ClickAndType(Entry(12, QStringLiteral("gain")), QStringLiteral("-4.5"));
        QCOMPARE(int(Band(5, 12).gain), 555);
        QVERIFY(m_f->settle());

        const EqBand band = Band(5, 12);
        QCOMPARE(OutputWritesSince(*m_f->proc, from),
                 QStringList{Hex(OutputItemFrame(5, 12, Bytes(band)))});
        QCOMPARE(m_f->proc->outputRecord(0, 5).mid(12 * 8, 8), Bytes(band));
    }
};

QTEST_MAIN(TestOutputEq)
#include "test_outeq.moc"
