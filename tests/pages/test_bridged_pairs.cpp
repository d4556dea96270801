// Bridged output pairs as the user meets them: the main window linked to the simulated
// processor, real clicks and keys on the output EQ, delay and mixer pages, menus answered
// through the widgets' seam. While 8+9 (10+11) is bridged the right output is a copy of the
// left; after every path the processor's record of the right output equals the left's in every
// byte but the link group.
#include "support/BridgedPairs.h"

#include "pages/input/MixerForm.h"
#include "pages/output/DelayForm.h"
#include "pages/output/HPFForm.h"
#include "pages/output/OutEQControls.h"
#include "pages/output/PhaseGainForm.h"
#include "pages/output/SingleDelayForm.h"
#include "support/SpinInput.h"
#include "support/WidgetHelpers.h"
#include "widgets/ModalHook.h"
#include "widgets/WidgetHooks.h"
#include "widgets/eq/EQFilter.h"

#include <QElapsedTimer>

#include <cstring>

using namespace linkctl;
using namespace bridgedpairs;

using widgethelpers::ClickAndType;

namespace {

QWidget *KeyTarget(QWidget &w)
{
    if (QWidget *focus = QApplication::focusWidget())
        return focus;
    return w.focusWidget() ? w.focusWidget() : &w;
}

} // namespace

class TestBridgedPairs : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> m_f;
    EQForm *eq() { return m_f->w().OutputEq(); }
    SingleDelayForm *delayStrip(int ch) { return m_f->w().Delay()->Strip(ch); }

    void ShowWindow() { bridgedpairs::ShowWindow(m_f->w()); }
    void ShowPage(int page) { bridgedpairs::ShowPage(m_f->w(), page); }
    void Bridge(int left) { bridgedpairs::Bridge(m_f->w(), left); }

    void SelectByStrip(int ch)
    {
        QTest::mouseClick(eq()->strips.at(ch)->QLabel_CH_Btn, Qt::LeftButton);
        QCOMPARE(CurOutputChannel, ch);
    }

    // The link button of a strip, pressed; its menu comes up a moment later.
    void ChooseLink(int ch, int entry)
    {
        FreeLinkButton *button = eq()->strips.at(ch)->QB_Link;
        g_linkEntry = entry;
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(!button->MenuPending());
    }

    void TypeBandGain(int ch, const QString &text)
    {
        SelectByStrip(ch);
        ClickAndType(eq()->rows.at(4)->QSpin_EQDB, text);
    }

    void VerifyMirrored(bool sent = true) { bridgedpairs::VerifyMirrored(*m_f, sent); }

    void LinkAndShow()
    {
        QVERIFY(m_f->link());
        ShowWindow();
        for (bool &on : OutputLinkOptions)
            on = true;
        EqGainStep = 1;
    }

private slots:
    void initTestCase()
    {
        SetUpProgram();
        WidgetHooks::execMenu = &AnswerMenu;
        WidgetHooks::dataErrorChoice = &IgnoreDataError;
    }

    void init()
    {
        m_f = std::make_unique<Fixture>(0.05);
        g_type = -1;
        g_linkEntry = -1;
        g_random = nullptr;
        Shown().answer = 1;
        ModalHook::SetForTests([](QDialog *) { return int(QDialog::Rejected); });
    }

    void cleanup()
    {
        TearDown(m_f);
    }

    // The left output leaves its link group or joins another through its link button: the
    // right output goes with it, table and record, and a later edit of the old or the new
    // group reaches both halves alike.
    void groupChangeOfTheLeftOutputReachesItsPartner_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("entry");
        QTest::newRow("8 leaves group 1") << 8 << 8;
        QTest::newRow("8 moves to group 3") << 8 << 2;
        QTest::newRow("10 leaves group 1") << 10 << 8;
        QTest::newRow("10 moves to group 3") << 10 << 2;
    }
    void groupChangeOfTheLeftOutputReachesItsPartner()
    {
        QFETCH(int, left);
        QFETCH(int, entry);
        CHECKED(LinkAndShow());
        ShowPage(PageOutputEq);
        CHECKED(ChooseLink(0, 0));
        CHECKED(ChooseLink(2, 2));
        CHECKED(Bridge(left));
        CHECKED(ChooseLink(left, 0));
        QCOMPARE(OutputLinkGroup[left], 1);
        CHECKED(TypeBandGain(left, QStringLiteral("1")));
        CHECKED(VerifyMirrored(false));

        CHECKED(ChooseLink(left, entry));
        const int group = entry == 8 ? 0 : entry + 1;
        QCOMPARE(OutputLinkGroup[left], group);
        QCOMPARE(OutputLinkGroup[left + 1], group);
        QCOMPARE(int(EditBlock.outputs[left + 1].ctrl.linkGroup), group);
        CHECKED(VerifyMirrored(false));

        // Group 1 without the pair, then group 3 with it or without it.
        const int before = EditBlock.outputs[left].bands[4].gain;
        CHECKED(TypeBandGain(0, QStringLiteral("3")));
        QCOMPARE(int(EditBlock.outputs[left].bands[4].gain), before);
        CHECKED(TypeBandGain(2, QStringLiteral("-2")));
        QCOMPARE(int(EditBlock.outputs[left].bands[4].gain), group == 3 ? before - 20 : before);
        CHECKED(VerifyMirrored());
    }

    // The processor's own sound has both pairs bridged with their right outputs in output 0's
    // link group (their left outputs in none): no linked edit of output 0 reaches a right
    // output by itself.
    void linkedEditsPassOverTheCoveredOutputs_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("band gain typed") << "band";
        QTest::newRow("band dragged in the graph") << "drag";
        QTest::newRow("EQ reset") << "reset";
        QTest::newRow("output gain typed") << "gain";
        QTest::newRow("polarity") << "polarity";
        QTest::newRow("high-pass typed") << "xover";
        QTest::newRow("mute") << "mute";
        QTest::newRow("paste") << "paste";
    }
    void linkedEditsPassOverTheCoveredOutputs()
    {
        QFETCH(QString, how);
        OutChannelData first;
        std::memcpy(&first, m_f->proc->outputRecord(0, 0).constData(), sizeof first);
        first.ctrl.linkGroup = 1;
        first.bands[4].gain = 650; // something for the EQ reset to take back
        m_f->proc->setOutputRecord(0, 0, Bytes(first));
        for (int left : {8, 10}) {
            OutChannelData record;
            std::memcpy(&record, m_f->proc->outputRecord(0, left).constData(), sizeof record);
            record.bands[4].gain = 650;
            record.ctrl.linkGroup = 0;
            m_f->proc->setOutputRecord(0, left, Bytes(record));
            record.ctrl.linkGroup = 1;
            m_f->proc->setOutputRecord(0, left + 1, Bytes(record));
        }
        QByteArray system = m_f->proc->systemBytes();
        system[BridgeByte] = 3;
        m_f->proc->setSystemBytes(system);
        CHECKED(LinkAndShow());
        QVERIFY(IsBtlMode(8) && IsBtlMode(10));
        QCOMPARE(OutputLinkGroup[9], 1);
        QCOMPARE(OutputLinkGroup[11], 1);
        ShowPage(PageOutputEq);
        if (how == QLatin1String("paste")) {
            CHECKED(SelectByStrip(3));
            QTest::keyClick(KeyTarget(m_f->w()), Qt::Key_C, Qt::ControlModifier);
        }
        CHECKED(SelectByStrip(0));
        const QByteArray before = Bytes(EditBlock.outputs[0]);

        if (how == QLatin1String("band")) {
            ClickAndType(eq()->rows.at(4)->QSpin_EQDB, QStringLiteral("4"));
        } else if (how == QLatin1String("drag")) {
            CCFStatic *graph = eq()->QOutputEQ_Map;
            const QPoint at = graph->CurrentModel()->MarkerRect(4).center().toPoint();
            widgethelpers::Move(graph, at, Qt::NoButton);
            QCOMPARE(graph->SelectedItem(), 4);
            QTest::mousePress(graph, Qt::LeftButton, {}, at);
            widgethelpers::Move(graph, at + QPoint(0, -40));
            QTest::mouseRelease(graph, Qt::LeftButton, {}, at + QPoint(0, -40));
        } else if (how == QLatin1String("reset")) {
            QTest::mouseClick(eq()->QBtn_EQ_Reset, Qt::LeftButton);
        } else if (how == QLatin1String("gain")) {
            ClickAndType(eq()->QCH_GainPhase_Widget->findChild<NumSpin *>(QStringLiteral("spinBox_CH_Gain")),
                         QStringLiteral("-3"));
        } else if (how == QLatin1String("polarity")) {
            QTest::mouseClick(eq()->QCH_GainPhase_Widget->findChild<QPushButton *>(QStringLiteral("QBtn_Phase")),
                              Qt::LeftButton);
        } else if (how == QLatin1String("xover")) {
            ClickAndType(eq()->QCH_Hi_Widget->findChild<NumSpin *>(QStringLiteral("QSP_HiFreq")),
                         QStringLiteral("150"));
        } else if (how == QLatin1String("mute")) {
            QTest::mouseClick(eq()->strips.at(0)->QCH_B_Mute, Qt::LeftButton);
        } else {
            QTest::keyClick(KeyTarget(m_f->w()), Qt::Key_V, Qt::ControlModifier);
        }
        QVERIFY(Bytes(EditBlock.outputs[0]) != before);
        CHECKED(VerifyMirrored());
    }

    // Every change of a left output's delay, typed or shifted by its delay group, reaches its
    // partner; a covered output is never shifted by itself, not even when it joined a group
    // before the bridge.
    void delayChangesReachBothHalves_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<QList<int>>("group");
        QTest::addColumn<int>("edited");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<int>("leftDelay");
        QTest::newRow("0+8, 1 ms on CH-1") << 8 << QList<int>{0, 8} << 0 << false << 192;
        QTest::newRow("0+9 before the bridge, 1 ms on CH-1") << 8 << QList<int>{0, 9} << 0 << false << 0;
        QTest::newRow("0+8+9, 1 ms on CH-9") << 8 << QList<int>{0, 8, 9} << 8 << false << 192;
        QTest::newRow("3+10, 1 ms on CH-4") << 10 << QList<int>{3, 10} << 3 << false << 192;
        QTest::newRow("3+11 before the bridge, 1 ms on CH-4") << 10 << QList<int>{3, 11} << 3 << false << 0;
        QTest::newRow("0+8, 2 ms pasted on CH-1") << 8 << QList<int>{0, 8} << 0 << true << 384;
        QTest::newRow("0+9 before the bridge, 2 ms pasted on CH-1") << 8 << QList<int>{0, 9} << 0 << true << 0;
    }
    void delayChangesReachBothHalves()
    {
        QFETCH(int, left);
        QFETCH(QList<int>, group);
        QFETCH(int, edited);
        QFETCH(bool, paste);
        QFETCH(int, leftDelay);
        CHECKED(LinkAndShow());
        ShowPage(PageDelay);
        for (int ch : group)
            QTest::mouseClick(delayStrip(ch)->findChild<myPushButton *>(QStringLiteral("QBtn_Groud1")), Qt::LeftButton);
        for (int ch : group)
            QCOMPARE(DelayLinkGroup[ch], 1);
        if (paste) {
            ClickAndType(delayStrip(5)->findChild<NumSpin *>(QStringLiteral("QSpin_DelayMS")), QStringLiteral("2"));
            QCOMPARE(int(EditBlock.outputs[5].ctrl.delay), 384);
        }
        CHECKED(Bridge(left));
        if (paste) {
            CHECKED(SelectByStrip(5));
            QTest::keyClick(KeyTarget(m_f->w()), Qt::Key_C, Qt::ControlModifier);
            CHECKED(SelectByStrip(edited));
            QTest::keyClick(KeyTarget(m_f->w()), Qt::Key_V, Qt::ControlModifier);
        } else {
            ShowPage(PageDelay);
            ClickAndType(delayStrip(edited)->findChild<NumSpin *>(QStringLiteral("QSpin_DelayMS")),
                         QStringLiteral("1"));
        }
        QCOMPARE(int(EditBlock.outputs[edited].ctrl.delay), paste ? 384 : 192);
        QCOMPARE(int(EditBlock.outputs[left].ctrl.delay), leftDelay);
        CHECKED(VerifyMirrored());
        // The covered strip shows its left output's delay.
        ShowPage(PageDelay);
        QCOMPARE(delayStrip(left + 1)->findChild<NumSpin *>(QStringLiteral("QSpin_DelayMS"))->value(), leftDelay);
    }

    // A new speaker type on a bridged left output (or on the output before it, which fills the
    // left one as its partner) leaves the right output a copy of the left, mixer row included.
    // The right output's type byte, outside the record, takes the pair's right type as for any
    // stereo neighbour, so that the pair is a proper stereo pair again when the bridge is off.
    void typeChangeKeepsThePartnerACopy_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("strip");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("partnerType");
        QTest::newRow("left tweeter on 8") << 8 << 8 << 1 << 7;
        QTest::newRow("left mid on 10") << 10 << 10 << 2 << 8;
        QTest::newRow("subwoofer on 8: no right type") << 8 << 8 << 24 << 17;
        QTest::newRow("left tweeter on 7 fills 8") << 8 << 7 << 1 << 17;
    }
    void typeChangeKeepsThePartnerACopy()
    {
        QFETCH(int, left);
        QFETCH(int, strip);
        QFETCH(int, type);
        QFETCH(int, partnerType);
        CHECKED(LinkAndShow());
        CHECKED(Bridge(left));
        g_type = type;
        QTest::mouseClick(eq()->strips.at(strip)->QB_CH_TypeName, Qt::LeftButton);
        QCOMPARE(int(EditSystem.SysBlock6.outputTypes[strip]), type);
        QCOMPARE(int(EditSystem.SysBlock6.outputTypes[left + 1]), partnerType);
        CHECKED(VerifyMirrored());
        QTRY_COMPARE_WITH_TIMEOUT(
            m_f->proc->systemBytes().mid(int(offsetof(SystemData, SysBlock6)), int(sizeof(SysBlock6Data))),
            Bytes(EditSystem.SysBlock6), 10000);
        QVERIFY(!IsPairUnassigned(left));
    }

    // Random keys and clicks on the output EQ, delay and mixer pages, with both pairs bridged
    // and every menu and question answered at random: after each event both pairs mirror their
    // left outputs, whatever was edited. A pair the events unbridged is bridged again.
    void randomInputKeepsThePairsMirrored()
    {
        std::mt19937 random(8u);
        g_random = &random;
        CHECKED(ShowWindow());
        Zelvan &w = m_f->w();
        for (bool &on : OutputLinkOptions)
            on = true;
        CHECKED(Bridge(8));
        CHECKED(Bridge(10));
        auto pick = [&random](int n) { return int(random() % unsigned(n)); };

        const int pages[] = {PageOutputEq, PageDelay, PageMixer};
        int page = PageOutputEq;
        QElapsedTimer clock;
        clock.start();
        int bridgedEvents = 0;
        int edits = 0;
        GroupData previous = EditBlock;
        constexpr int Events = 400;
        for (int n = 0; n < Events; ++n) {
            Shown().answer = pick(2);
            Shown().shown.clear();
            QWidget *current = page == PageOutputEq ? static_cast<QWidget *>(eq())
                               : page == PageDelay  ? static_cast<QWidget *>(w.Delay())
                                                    : static_cast<QWidget *>(w.Mixer());
            QString event;
            const int roll = pick(100);
            QWidget *focus = QApplication::focusWidget();
            const bool focusInPage = focus && current->isAncestorOf(focus);
            if (roll < 4) {
                page = pages[pick(3)];
                event = QStringLiteral("page %1").arg(page);
                ShowPage(page);
            } else if (roll < 50 && focusInPage) {
                event = PressKey(focus, pick);
            } else {
                // A point of one of the page's widgets, mostly of a control, now and then of
                // anything.
                QList<QWidget *> shown, controls;
                Clickables(current, shown, controls);
                const QList<QWidget *> &from = pick(4) == 0 || controls.isEmpty() ? shown : controls;
                CHECKED(ClickOn(from.at(pick(from.size())), pick, event));
                if (event.isEmpty())
                    continue;
            }
            QCoreApplication::processEvents();
            LetNewEntrySelect(focus);
            if (std::memcmp(&EditBlock, &previous, sizeof previous) != 0)
                ++edits;
            previous = EditBlock;
            const QString mismatch = EditMismatch();
            QVERIFY2(mismatch.isEmpty(), qPrintable(QStringLiteral("event %1 (%2): %3").arg(n).arg(event, mismatch)));
            if (IsBtlMode(8) && IsBtlMode(10))
                ++bridgedEvents;
            const QString again = BridgeAgain(w, n);
            QVERIFY2(again.isEmpty(), qPrintable(again));
        }
        g_random = nullptr;
        QVERIFY2(bridgedEvents > Events / 2, qPrintable(QString::number(bridgedEvents)));
        qInfo("%d events, %d edits, in %lld ms", Events, edits, static_cast<long long>(clock.elapsed()));
    }
};

QTEST_MAIN(TestBridgedPairs)
#include "test_bridged_pairs.moc"
