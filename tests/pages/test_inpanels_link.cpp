// The input page's panels and the input configuration against the simulated processor: the
// exact frames on the wire, and afterwards the processor holds what the program edited.
#include "app/test_linkctl_fixture.h"

#include "pages/input/HiAUX_SelectDlg.h"
#include "pages/input/InHPFForm.h"
#include "pages/input/InPhaseGainForm.h"
#include "pages/input/InputEQForm.h"
#include "widgets/NumSpin.h"

#include <QPushButton>

#include <algorithm>

using namespace linkctl;

namespace {

// One frame reduced to its address and length. The payload is left out, so frame comparisons prove
// order and target, while the contents are checked by comparing the processor's memory with the
// edit blocks.
struct Req {
    int cmd, type, channel, item, group, length;
    bool operator==(const Req &o) const
    {
        return cmd == o.cmd && type == o.type && channel == o.channel && item == o.item && group == o.group
               && length == o.length;
    }
};

// QCOMPARE finds this overload through argument-dependent lookup and prints both values with it
// when a comparison fails. Qt Test releases the result with delete[], which is why the text is
// copied with qstrdup. The command is printed in hexadecimal, the other fields in decimal.
char *toString(const Req &r)
{
    return qstrdup(QStringLiteral("{cmd %1 type %2 ch %3 item %4 group %5 len %6}")
                       .arg(r.cmd, 0, 16).arg(r.type).arg(r.channel).arg(r.item).arg(r.group).arg(r.length)
                       .toLatin1().constData());
}

// An expected write always has group 0, so a frame sent with another group fails the comparison.
Req Write(int type, int channel, int item, int length) { return {CmdWrite, type, channel, item, 0, length}; }

// Meter polls are reads that can fall between the writes at moments the tests don't control, so
// they are filtered out before frames are compared.
bool IsMeterPoll(const simulator::ReceivedFrame &f)
{
    return f.command == CmdRead && f.dataType == SYSData && f.channel == SysPollMeter;
}

// The start index is a frame count taken earlier with receivedFrameCount(). With a count of 10,
// frames 0 to 9 are skipped and the first one examined is index 10. The order of arrival is kept.
QList<Req> SentSince(simulator::SimulatedProcessor &proc, int from)
{
    QList<Req> out;
    const QList<simulator::ReceivedFrame> frames = proc.receivedFrames();
    for (int i = from; i < frames.size(); ++i)
        if (!IsMeterPoll(frames[i]))
            out.append({frames[i].command, frames[i].dataType, frames[i].channel, frames[i].item,
                        frames[i].group, frames[i].length});
    return out;
}

// What the processor holds of the current sound, in the store's byte order.
QByteArray ProcessorSound(simulator::SimulatedProcessor &proc)
{
    // Inputs come first and outputs second, each in channel order. EditedSound() joins its two
    // arrays in the same order, and the byte comparison depends on both agreeing.
    QByteArray out;
    for (int ch = 0; ch < InputChannelCount; ++ch)
        out += proc.inputRecord(0, ch);
    for (int ch = 0; ch < OutputChannelCount; ++ch)
        out += proc.outputRecord(0, ch);
    return out;
}

QByteArray EditedSound()
{
    return Bytes(EditBlock.inputs) + Bytes(EditBlock.outputs);
}

void Type(NumSpin *spin, const QString &text)
{
    // Selecting the old text first makes the typed digits replace it instead of being inserted
    // into it. Return then ends the entry, as a user would.
    spin->setFocus(Qt::MouseFocusReason);
    spin->selectAll();
    QTest::keyClicks(spin, text);
    QTest::keyClick(spin, Qt::Key_Return);
}

} // namespace

class TestInputPanelsLink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpProgram(); }

    // Layout 5 goes out as one bulk operation of 64 frames inside the mute bracket; then the
    // processor's sound and system blocks are the edited ones.
    void configurationReachesProcessor()
    {
        Fixture f;
        // The window filters events for the whole application, so the filter is removed again at
        // the end, before the fixture goes out of scope.
        qApp->installEventFilter(&f.w());
        f.w().show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.w()));
        f.w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.w()));
        QTest::mouseClick(f.w().findChild<QPushButton *>(QStringLiteral("QBtn_inputeq_gui")), Qt::LeftButton);
        QVERIFY(f.link());
        QVERIFY(f.settle());
        // This edit is made directly in the block after the link has settled, and the wait below
        // lets it reach the processor. It must arrive before the frame count is taken, or its own
        // write would appear among the configuration frames.
        EditBlock.inputs[0].bands[1].gain = 640; // the optical input's sound must survive
        QTRY_COMPARE_WITH_TIMEOUT(ProcessorSound(*f.proc), EditedSound(), 15000);
        QVERIFY(f.settle());
        QCOMPARE(int(EditSystem.SysBlock5.masterOn), 1);
        InputEQForm *page = f.w().InputEq();
        const int from = f.proc->receivedFrameCount();

        auto *typeButton = page->findChild<QPushButton *>(QStringLiteral("QBtn_InputType"));
        QTest::mouseClick(typeButton, Qt::LeftButton);
        HiAUX_SelectDlg *panel = page->findChild<HiAUX_SelectDlg *>();
        QVERIFY(panel);
        QTest::mouseClick(panel->findChild<myPushButton *>(QStringLiteral("HiLevelType5")), Qt::LeftButton);
        QTest::mouseClick(panel->findChild<QPushButton *>(QStringLiteral("QB_next_B")), Qt::LeftButton);
        QVERIFY(f.settle(30000));

        // The same master write opens and closes the expected list, forming the mute bracket
        // around everything else.
        const Req master = Write(SYSData, SysIdBlock5, 0, 8);
        QList<Req> bulk{master, Write(SYSData, SysIdBlock2, 0, 8), Write(SYSData, SysIdBlock6, 0, 48),
                        Write(SYSData, SysIdBlock10, 0, 8)};
        // Each input channel is one write of 112 bytes from item 0, whereas each output channel
        // gets three separate 8-byte writes, items 33 to 35.
        for (int ch = 0; ch < InputChannelCount; ++ch)
            bulk.append(Write(MusicData, ch, 0, 112));
        for (int ch = 0; ch < OutputChannelCount; ++ch)
            for (int item = 33; item <= 35; ++item)
                bulk.append(Write(OutputData, ch, item, 8));
        bulk.append(master);
        // Checks the expected list itself: 4 leading system writes, one per input, three per
        // output and the closing master write. A changed channel count fails here, before any
        // traffic is compared.
        QCOMPARE(bulk.size(), 64);
        const QList<Req> sent = SentSince(*f.proc, from);
        // Reports the real number of frames when too few arrived, which is easier to read than a
        // mismatch between lists.
        QVERIFY2(sent.size() >= 64, qPrintable(QString::number(sent.size())));
        QCOMPARE(sent.mid(0, 64), bulk);
        // What follows is the custom preset's name, never another item of the configuration.
        for (const Req &r : sent.mid(64))
            QVERIFY(r.type == SYSData && (r.channel == SysGroupName || r.channel == SysIdBlock52));

        QCOMPARE(ProcessorSound(*f.proc), EditedSound());
        const QByteArray sys = f.proc->systemBytes();
        QCOMPARE(sys.mid(int(offsetof(SystemData, SysBlock2)), 8), Bytes(EditSystem.SysBlock2));
        QCOMPARE(sys.mid(int(offsetof(SystemData, SysBlock6)), 48), Bytes(EditSystem.SysBlock6));
        // The two offsets add up to the position of the flag within the whole system data. It must
        // be back at 1, the value checked before the panel was used, so the bracket has not left
        // the output muted.
        QCOMPARE(int(uint8_t(sys.at(int(offsetof(SystemData, SysBlock5) + offsetof(SysBlock5Data, masterOn))))), 1);
        QCOMPARE(int(EditBlock.inputs[0].bands[1].gain), 640);
        QCOMPARE(int(EditSystem.SysBlock6.highLevelCount), 6);
        QVERIFY(!PresetOpRequest && !InputConfigRequest);
        qApp->removeEventFilter(&f.w());
    }

    // Ordinary panel edits need no flag: each changed item goes out as one write.
    void panelEditsReachProcessor()
    {
        Fixture f;
        qApp->installEventFilter(&f.w());
        f.w().show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.w()));
        f.w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.w()));
        QTest::mouseClick(f.w().findChild<QPushButton *>(QStringLiteral("QBtn_inputeq_gui")), Qt::LeftButton);
        QVERIFY(f.link());
        QVERIFY(f.settle());
        // The loading overlay of the link took the activation; the user clicks back.
        f.w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.w()));
        InputEQForm *page = f.w().InputEq();
        // A known starting state for channel 12. The typed 2500 differs from the 8000 set here, so
        // the panel edit is a real change and must produce a write.
        EditBlock.inputs[12].xover = {100, 0, 3, 8000, 0, 3};
        QTRY_COMPARE_WITH_TIMEOUT(ProcessorSound(*f.proc), EditedSound(), 15000);
        QVERIFY(f.settle());
        // The channel is selected before the panels are used, so that their edits land on channel
        // 12, as the expected writes require.
        page->SelectInputChannel(12);
        const int from = f.proc->receivedFrameCount();

        auto *lo = page->findChild<InHPFForm *>(QStringLiteral("QCH_Lo_Widget"));
        Type(lo->findChild<NumSpin *>(QStringLiteral("QSP_HiFreq")), QStringLiteral("2500"));
        auto *gain = page->findChild<InPhaseGainForm *>(QStringLiteral("QCH_GainPhase_Widget"));
        Type(gain->findChild<NumSpin *>(QStringLiteral("spinBox_CH_Gain")), QStringLiteral("-4"));
        QTRY_COMPARE_WITH_TIMEOUT(ProcessorSound(*f.proc), EditedSound(), 15000);
        QVERIFY(f.settle());

        const QList<Req> sent = SentSince(*f.proc, from);
        // One write each, in whichever order the change detector found them.
        const QList<Req> expected{Write(MusicData, 12, ItemOf(offsetof(InChannelData, ctrl)), 8),
                                  Write(MusicData, 12, ItemOf(offsetof(InChannelData, xover)), 8)};
        // Besides the two items only the custom preset's name may go out.
        QList<Req> items;
        for (const Req &r : sent) {
            if (r.type == MusicData)
                items.append(r);
            else
                QVERIFY(r.type == SYSData && (r.channel == SysGroupName || r.channel == SysIdBlock52));
        }
        // Sorting by item removes the dependence on send order. The expected list has ctrl before
        // xover, so it relies on ctrl having the lower item number.
        std::sort(items.begin(), items.end(), [](const Req &a, const Req &b) { return a.item < b.item; });
        QCOMPARE(items, expected);
        QCOMPARE(int(EditBlock.inputs[12].xover.lpfFreq), 2500);
        // The block stores gain in its own scale: the typed -4 is held as 560.
        QCOMPARE(int(EditBlock.inputs[12].ctrl.gain), 560);
        QCOMPARE(ProcessorSound(*f.proc), EditedSound());
        qApp->removeEventFilter(&f.w());
    }
};

// Supplies main() with an application object. The moc include after it is needed because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestInputPanelsLink)
#include "test_inpanels_link.moc"
