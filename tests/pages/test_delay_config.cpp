// The output configuration change against the simulated processor: the layout panel over the
// output EQ page, the channel-count dialog of the custom layout, the clear button, and what
// reaches the processor.
#include "app/test_linkctl_fixture.h"

#include "model/LinkRules.h"
#include "pages/common/ChannelCustomDlg.h"
#include "pages/input/HiAUX_SelectDlg.h"
#include "pages/input/InputEQForm.h"
#include "pages/output/EQForm.h"
#include "pages/output/SetOutputModeDlg.h"
#include "support/WidgetHelpers.h"
#include "widgets/ComBoxBtn.h"
#include "widgets/ModalHook.h"

#include <QPointer>
#include <QPushButton>

using namespace linkctl;

namespace {

// Frames other than meter polls since `from`.
QList<simulator::ReceivedFrame> Sent(simulator::SimulatedProcessor &proc, int from)
{
    // The simulated processor keeps every frame it has received, so callers note
    // receivedFrameCount() before an action and pass it as the start. Meter polls are left out
    // because they depend on timing and would shift the positions that the tests compare.
    QList<simulator::ReceivedFrame> out;
    const QList<simulator::ReceivedFrame> frames = proc.receivedFrames();
    for (int i = from; i < frames.size(); ++i) {
        const simulator::ReceivedFrame &f = frames[i];
        if (!(f.command == CmdRead && f.dataType == SYSData && f.channel == SysPollMeter))
            out.append(f);
    }
    return out;
}

// Drops the ordinary system-block writes that may precede a configuration (edits made just
// before it); the configuration itself starts with the master-off write.
QList<simulator::ReceivedFrame> FromMasterOff(QList<simulator::ReceivedFrame> sent)
{
    // The size is tested before byte 6 is read, so a short payload counts as an ordinary write and
    // is dropped.
    while (!sent.isEmpty() && !(sent[0].dataType == SYSData && sent[0].channel == SysIdBlock5
                                && sent[0].payload.size() > 6 && uint8_t(sent[0].payload.at(6)) == 0)) {
        // A frame that is not a system block ahead of the master-off write is an error in the
        // order. The empty list makes the caller's size check fail; the same happens when no
        // master-off write is found at all.
        if (sent[0].dataType != SYSData)
            return {};
        sent.removeFirst();
    }
    return sent;
}

// What identifies an expected frame. Whole records and system blocks have item 0; single values of
// a record have their own item number.
struct Head {
    int dataType;
    int channel;
    int item;
};

// The frames of an output configuration: master off, system blocks 2, 6 and 10, the 14 output
// records whole, master on again.
QList<Head> ConfigFrames()
{
    // The order matters as much as the set: the tests compare position by position. In all 1 + 3 +
    // 14 + 1 = 19 frames.
    QList<Head> out{{SYSData, SysIdBlock5, 0}, {SYSData, SysIdBlock2, 0}, {SYSData, SysIdBlock6, 0},
                    {SYSData, SysIdBlock10, 0}};
    for (int ch = 0; ch < OutputChannelCount; ++ch)
        out.append({OutputData, ch, 0});
    out.append({SYSData, SysIdBlock5, 0});
    return out;
}

// The frames of an input configuration: master off, system blocks 2, 6 and 10, the 17 input
// records whole, the three mix-level items of every output, master on again.
QList<Head> InputConfigFrames()
{
    // In all 1 + 3 + 17 + 14 * 3 + 1 = 64 frames. The output records do not go whole here, so
    // other edits to them are not carried by this send.
    QList<Head> out{{SYSData, SysIdBlock5, 0}, {SYSData, SysIdBlock2, 0}, {SYSData, SysIdBlock6, 0},
                    {SYSData, SysIdBlock10, 0}};
    for (int ch = 0; ch < InputChannelCount; ++ch)
        out.append({MusicData, ch, 0});
    // Frames address parts of a record by item number, so the byte offset of the mix levels is
    // converted first. The three items follow one another from there.
    const int mixItem = ItemOf(offsetof(OutChannelData, mix));
    // All three items of one output go before the next output starts.
    for (int ch = 0; ch < OutputChannelCount; ++ch)
        for (int item = mixItem; item < mixItem + 3; ++item)
            out.append({OutputData, ch, item});
    out.append({SYSData, SysIdBlock5, 0});
    return out;
}

// The bytes from the input records to the end. What is stored ahead of them is left out of the
// comparison, so a difference there does not count.
QByteArray Records(const GroupData &g)
{
    return Bytes(g).mid(int(offsetof(GroupData, inputs)));
}

// Joined in output order without gaps, so the result has the layout of the edit copy's output
// array and can be compared with EditOutputs() directly.
QByteArray ProcessorOutputs(simulator::SimulatedProcessor &proc)
{
    QByteArray out;
    for (int ch = 0; ch < OutputChannelCount; ++ch)
        out += proc.outputRecord(0, ch);
    return out;
}

// A copy of the bytes, so it can also be kept as a snapshot and compared after later edits.
QByteArray EditOutputs()
{
    return Bytes(EditBlock.outputs);
}

using widgethelpers::Pick;

} // namespace

class TestOutputConfig : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> m_f;
    EQForm *page() { return m_f->w().OutputEq(); }
    QPushButton *typeButton() { return page()->findChild<QPushButton *>("QBtn_InputType"); }
    // Read from the page at each call, because the page clears this pointer when the panel closes.
    // The helpers below that search the panel can therefore be used only while it is open.
    SetOutputModeDlg *panel() { return page()->outputLayoutPanel; }

    // Opens the panel with the page's own button.
    SetOutputModeDlg *OpenPanel()
    {
        // The button works as a switch: with the panel already open this click would close it, and
        // null would be returned.
        QPushButton *b = typeButton();
        if (!b)
            return nullptr;
        QTest::mouseClick(b, Qt::LeftButton);
        return panel();
    }
    myPushButton *Layout(int n) { return panel()->findChild<myPushButton *>(QStringLiteral("OutModeType%1").arg(n)); }
    QPushButton *Next() { return panel()->findChild<QPushButton *>("QB_next_B"); }
    QPushButton *Clear() { return panel()->findChild<QPushButton *>("QB_Mode_To_Custom"); }

    // Connects to the simulated processor and waits until the link is quiet, so that frames
    // counted from here on belong to the test. It is not part of init() because some tests need
    // the program unlinked.
    void Link()
    {
        QVERIFY(m_f->link());
        QVERIFY(m_f->settle());
        // The loading overlay had the focus while the data was read.
        QApplication::setActiveWindow(&m_f->w());
        QVERIFY(QTest::qWaitForWindowActive(&m_f->w()));
    }

private slots:
    void initTestCase() { SetUpProgram(); }
    void init()
    {
        m_f = std::make_unique<Fixture>();
        qApp->installEventFilter(&m_f->w());
        m_f->w().show();
        QApplication::setActiveWindow(&m_f->w());
        QVERIFY(QTest::qWaitForWindowActive(&m_f->w()));
        // Entry 2 of the page buttons is the output EQ page, the starting point of the tests here;
        // the ones about inputs change to entry 1 themselves.
        m_f->w().PageButtons().at(2)->click();
    }
    void cleanup()
    {
        // The hooks set by the tests capture local variables by reference, so none may stay
        // installed once its test has returned.
        ModalHook::SetForTests({});
        m_f.reset();
    }

    void layoutFromPanelReachesTheProcessor()
    {
        Link();
        // Links and bridges that the new layout must undo.
        SetBtlMode(8, true);
        OutputLinkGroup[2] = OutputLinkGroup[3] = 4;
        EditBlock.outputs[2].ctrl.linkGroup = EditBlock.outputs[3].ctrl.linkGroup = 4;
        DelayLinkGroup[5] = 2;
        EditSystem.SysBlock2.mixerMode = 1;
        // These edits must have gone out before frames are counted, so that the ones seen later
        // come from the layout.
        QVERIFY(m_f->settle());

        SetOutputModeDlg *p = OpenPanel();
        QVERIFY(p);
        QVERIFY(p->isVisible());
        QVERIFY(typeButton()->isChecked());
        // Over the EQ area down to the bottom of the gain and phase panel.
        auto *area = page()->findChild<QWidget *>("QMainEQ_Widget");
        auto *gain = page()->findChild<QWidget *>("QCH_GainPhase_Widget");
        QCOMPARE(p->geometry().topLeft(), area->mapTo(page(), QPoint(0, 0)));
        QCOMPARE(p->geometry().height(), area->height() + gain->height());
        // The configuration byte is still 0, the custom layout, so its button is marked and there
        // is nothing to clear.
        QVERIFY(Layout(0)->IsSelected());
        QVERIFY(!Clear()->isEnabled());
        // The caption depends on the layout: the custom one leads on to the count dialog, while
        // the others are applied at once and get a different text.
        QCOMPARE(Next()->text(), QStringLiteral("下一步"));

        QTest::mouseClick(Layout(13), Qt::LeftButton);
        QVERIFY(Layout(13)->IsSelected());
        QVERIFY(!Layout(0)->IsSelected());
        QCOMPARE(Next()->text(), QStringLiteral("进入调音"));
        // Choosing a layout changes the panel alone; the data stays as it is until the next button
        // is pressed.
        QCOMPARE(int(EditSystem.SysBlock5.outputConfig), 0); // nothing written before next

        const int before = m_f->proc->receivedFrameCount();
        // The page drops its pointer at once, but the panel itself lives on until control is back
        // in the event loop. The guarded pointer shows when it is really gone.
        QPointer<SetOutputModeDlg> guard(p);
        QTest::mouseClick(Next(), Qt::LeftButton);
        QCOMPARE(ChosenOutputLayout, 13);
        QVERIFY(!panel());
        QVERIFY(!typeButton()->isChecked());
        QTRY_VERIFY(guard.isNull()); // deleted once its signal has returned
        QVERIFY(m_f->settle());

        QCOMPARE(int(EditSystem.SysBlock5.outputConfig), 13);
        // Layout 13 brings ten outputs with it.
        QCOMPARE(int(EditSystem.SysBlock6.outputCount), 10);
        QCOMPARE(int(EditSystem.SysBlock2.mixerMode), 0);
        QVERIFY(!IsBtlMode(8));
        // All links are undone, not just the ones set at the start of the test.
        for (int ch = 0; ch < OutputChannelCount; ++ch) {
            QCOMPARE(OutputLinkGroup[ch], 0);
            QCOMPARE(DelayLinkGroup[ch], 0);
        }

        const QList<simulator::ReceivedFrame> sent = FromMasterOff(Sent(*m_f->proc, before));
        const QList<Head> want = ConfigFrames();
        // The frames are read by index below, so there must be enough of them first.
        QVERIFY(sent.size() >= want.size());
        QCOMPARE(int(uint8_t(sent[0].payload.at(6))), 0);            // master off first
        // Index 18, the last of the 19 frames, is the write that switches the master on again.
        QCOMPARE(int(uint8_t(sent[want.size() - 1].payload.at(6))), 1); // and on again
        for (int i = 0; i < want.size(); ++i) {
            QCOMPARE(int(sent[i].command), int(CmdWrite));
            QCOMPARE(int(sent[i].dataType), want[i].dataType);
            QCOMPARE(int(sent[i].channel), want[i].channel);
        }
        // After it only the custom preset's name goes.
        for (int i = want.size(); i < sent.size(); ++i) {
            QCOMPARE(int(sent[i].dataType), SYSData);
            QVERIFY(sent[i].channel == SysGroupName || sent[i].channel == SysIdBlock52);
        }

        // The device copy holds what counts as sent. Equal copies mean the link has no edits left
        // to send.
        QCOMPARE(Records(DeviceBlock), Records(EditBlock));
        QCOMPARE(Bytes(DeviceSystem), Bytes(EditSystem));
        // Polled with a generous limit, since the simulated processor may take in the last frames
        // after the link reports that it is quiet.
        QTRY_COMPARE_WITH_TIMEOUT(ProcessorOutputs(*m_f->proc), EditOutputs(), 10000);
        QCOMPARE(m_f->proc->systemBytes().mid(int(offsetof(SystemData, SysBlock6)), int(sizeof(SysBlock6Data))),
                 Bytes(EditSystem.SysBlock6));
        // Byte 4 of system block 5 holds the output configuration.
        QCOMPARE(int(uint8_t(m_f->proc->systemBytes().at(int(offsetof(SystemData, SysBlock5)) + 4))), 13);
    }

    void returnKeyActsAsNext()
    {
        Link();
        QVERIFY(OpenPanel());
        QTest::mouseClick(Layout(1), Qt::LeftButton);
        // The key goes to the main window, not to the panel, which has to act on it all the same.
        QTest::keyClick(&m_f->w(), Qt::Key_Return);
        QVERIFY(!panel());
        QCOMPARE(int(EditSystem.SysBlock6.outputCount), 2);
        QVERIFY(m_f->settle());
        QTRY_COMPARE_WITH_TIMEOUT(ProcessorOutputs(*m_f->proc), EditOutputs(), 10000);
    }

    void customCountPath()
    {
        Link();
        // A count other than the list's first entry, so that the dialog can be seen to start from
        // the stored value.
        EditSystem.SysBlock6.outputCount = 8;
        QVERIFY(m_f->settle());

        // Back, then close: nothing applied, the panel stays.
        int runs = 0;
        QString shownText;
        // The hook is handed each modal dialog and works it from inside, and its return value
        // serves as the dialog's result. Dialogs of another class get 0.
        ModalHook::SetForTests([&](QDialog *d) {
            auto *dlg = qobject_cast<ChannelCustomDlg *>(d);
            if (!dlg)
                return 0;
            ++runs;
            shownText = dlg->findChild<ComBoxBtn *>("QCombo_Out_CH")->currentText();
            // The first run goes back and the second closes the dialog.
            dlg->findChild<QPushButton *>(runs == 1 ? "QB_Prev" : "QB_CloseDlg")->click();
            return dlg->result();
        });
        QVERIFY(OpenPanel());
        const int before = m_f->proc->receivedFrameCount();
        const QByteArray records = EditOutputs();
        for (int k = 0; k < 2; ++k) {
            QTest::mouseClick(Next(), Qt::LeftButton);
            QVERIFY(panel());
            // Both ways out must also leave the page without a dialog pointer, or the next round
            // could not open a new one cleanly.
            QVERIFY(!page()->channelCountDialog);
        }
        QCOMPARE(runs, 2);
        QCOMPARE(shownText, QStringLiteral("8"));
        QCOMPARE(ChosenOutputLayout, 0);
        QCOMPARE(int(EditSystem.SysBlock6.outputCount), 8);
        QCOMPARE(EditOutputs(), records);
        // Gives the link time to send something by mistake; without the wait the list could be
        // empty simply because it is too early.
        QTest::qWait(100);
        QVERIFY(Sent(*m_f->proc, before).isEmpty());

        // Re-picking the entry that is current right after opening ("1") still counts.
        bool picked = false;
        // The results are kept in variables and checked after the hook has returned, because
        // QVERIFY contains a plain return and cannot be used in a function that returns a value.
        ModalHook::SetForTests([&](QDialog *d) {
            auto *dlg = qobject_cast<ChannelCustomDlg *>(d);
            if (!dlg)
                return 0;
            dlg->show();
            auto *combo = dlg->findChild<ComBoxBtn *>("QCombo_Out_CH");
            shownText = combo->currentText();
            picked = Pick(combo, 0) && combo->currentText() == QStringLiteral("1");
            dlg->findChild<QPushButton *>("QB_next")->click();
            return dlg->result();
        });
        // The panel stayed open with the custom layout still chosen, so the next button leads to
        // the dialog once more.
        QTest::mouseClick(Next(), Qt::LeftButton);
        QVERIFY(picked);
        QCOMPARE(shownText, QStringLiteral("8"));
        QVERIFY(!panel());
        QVERIFY(m_f->settle());
        // Entry 0 is "1". The stored 8 must be replaced although that entry was the list's current
        // one all along.
        QCOMPARE(int(EditSystem.SysBlock6.outputCount), 1);
        QCOMPARE(int(EditSystem.SysBlock5.outputConfig), 0);
        // The custom layout leaves every output without a speaker type.
        for (int ch = 0; ch < OutputChannelCount; ++ch)
            QCOMPARE(int(EditSystem.SysBlock6.outputTypes[ch]), 0);
        // The count goes out within the configuration, not ahead of it.
        const QList<simulator::ReceivedFrame> sent = Sent(*m_f->proc, before);
        const QList<Head> want = ConfigFrames();
        QVERIFY(sent.size() >= want.size());
        for (int i = 0; i < want.size(); ++i) {
            QCOMPARE(int(sent[i].dataType), want[i].dataType);
            QCOMPARE(int(sent[i].channel), want[i].channel);
        }
        QTRY_COMPARE_WITH_TIMEOUT(ProcessorOutputs(*m_f->proc), EditOutputs(), 10000);
        QCOMPARE(Records(DeviceBlock), Records(EditBlock));
    }

    // The custom layout's count goes out within its configuration: from the master-off write on
    // the processor receives the configuration's own frames and nothing ahead of them.
    void customCountGoesOutWithTheConfiguration_data()
    {
        QTest::addColumn<bool>("input");
        QTest::addColumn<int>("pick");  // entry of the count list
        QTest::addColumn<int>("count");
        // The output list starts at "1", so entry 5 means six outputs.
        QTest::newRow("outputs") << false << 5 << 6;            // "1".."14"
        // The high-level list starts at "0" and goes up in twos, so entry 2 means four inputs.
        QTest::newRow("high-level inputs") << true << 2 << 4;   // "0", "2", "4", ...
    }
    void customCountGoesOutWithTheConfiguration()
    {
        QFETCH(bool, input);
        QFETCH(int, pick);
        QFETCH(int, count);
        Link();
        // From a layout, so that the custom one changes the configuration byte too.
        {
            // The guard covers the four edits together and is released at the end of this block,
            // before settle() runs.
            StoreGuard guard;
            EditSystem.SysBlock5.outputConfig = 7;
            // The stored counts, 7 and 6, differ from the ones picked later, 6 and 4, so an
            // unchanged count cannot pass.
            EditSystem.SysBlock6.outputCount = 7;
            EditSystem.SysBlock5.inputConfig = 5;
            EditSystem.SysBlock6.highLevelCount = 6;
        }
        QVERIFY(m_f->settle());

        m_f->w().PageButtons().at(input ? 1 : 2)->click();
        // Both EQ pages have a layout button of the same name, so one path serves the two cases.
        QWidget *eqPage = input ? static_cast<QWidget *>(m_f->w().InputEq()) : page();
        QTest::mouseClick(eqPage->findChild<QPushButton *>("QBtn_InputType"), Qt::LeftButton);
        // The panel is looked up after the click that opens it.
        QWidget *layoutPanel = input ? static_cast<QWidget *>(eqPage->findChild<HiAUX_SelectDlg *>())
                                     : static_cast<QWidget *>(panel());
        QVERIFY(layoutPanel);
        QTest::mouseClick(layoutPanel->findChild<myPushButton *>(input ? "HiLevelType0" : "OutModeType0"),
                          Qt::LeftButton);

        bool picked = false;
        bool quiet = false;
        ModalHook::SetForTests([&](QDialog *d) {
            auto *dlg = qobject_cast<ChannelCustomDlg *>(d);
            if (!dlg)
                return 0;
            dlg->show();
            picked = Pick(dlg->findChild<ComBoxBtn *>(input ? "QCombo_Hilevel_CH" : "QCombo_Out_CH"), pick);
            // This click writes the new count, while the configuration is applied only after the
            // dialog has returned. In between, the link must not send the changed system block by
            // itself.
            QTest::mouseClick(dlg->findChild<QPushButton *>("QB_next"), Qt::LeftButton);
            // The run ends a while after next (its window closing, a busy machine); the link
            // goes on meanwhile.
            quiet = m_f->settle();
            return dlg->result();
        });
        // Counted before the dialog opens, so that a frame sent while it is still running is seen
        // as well.
        const int before = m_f->proc->receivedFrameCount();
        QTest::mouseClick(layoutPanel->findChild<QPushButton *>("QB_next_B"), Qt::LeftButton);
        QVERIFY(picked);
        QVERIFY(quiet);
        QVERIFY(m_f->settle());
        QCOMPARE(int(input ? EditSystem.SysBlock6.highLevelCount : EditSystem.SysBlock6.outputCount), count);
        QCOMPARE(int(input ? EditSystem.SysBlock5.inputConfig : EditSystem.SysBlock5.outputConfig), 0);

        const QList<simulator::ReceivedFrame> sent = Sent(*m_f->proc, before);
        const QList<Head> want = input ? InputConfigFrames() : ConfigFrames();
        // Guards the expected lists themselves: 64 frames for the inputs and 19 for the outputs.
        QCOMPARE(want.size(), input ? 64 : 19);
        QVERIFY2(sent.size() >= want.size(), qPrintable(QString::number(sent.size())));
        QCOMPARE(int(uint8_t(sent[0].payload.at(6))), 0);             // master off first
        QCOMPARE(int(uint8_t(sent[want.size() - 1].payload.at(6))), 1); // and on again
        for (int i = 0; i < want.size(); ++i) {
            QCOMPARE(int(sent[i].command), int(CmdWrite));
            QCOMPARE(int(sent[i].dataType), want[i].dataType);
            QCOMPARE(int(sent[i].channel), want[i].channel);
            // The item matters for the mix levels of the input case, where three frames go to the
            // same output and differ in nothing else compared here.
            QCOMPARE(int(sent[i].item), want[i].item);
        }
        // After it only the custom preset's name goes.
        for (int i = want.size(); i < sent.size(); ++i) {
            QCOMPARE(int(sent[i].dataType), SYSData);
            QVERIFY(sent[i].channel == SysGroupName || sent[i].channel == SysIdBlock52);
        }
        QTRY_COMPARE_WITH_TIMEOUT(m_f->proc->systemBytes().mid(int(offsetof(SystemData, SysBlock6)),
                                                                int(sizeof(SysBlock6Data))),
                                  Bytes(EditSystem.SysBlock6), 10000);
        QCOMPARE(Records(DeviceBlock), Records(EditBlock));
    }

    void clearKeepsRecordsLinksAndBridges()
    {
        Link();
        QVERIFY(OpenPanel());
        QTest::mouseClick(Layout(7), Qt::LeftButton);
        QTest::mouseClick(Next(), Qt::LeftButton);
        QVERIFY(m_f->settle());
        // Layout 7 gives seven outputs, so the 14 after clearing is a visible change.
        QCOMPARE(int(EditSystem.SysBlock6.outputCount), 7);

        // Set after the layout has been applied, because applying one undoes bridges and links.
        SetBtlMode(10, true);
        OutputLinkGroup[0] = OutputLinkGroup[1] = 2;
        EditBlock.outputs[0].ctrl.linkGroup = EditBlock.outputs[1].ctrl.linkGroup = 2;
        EditBlock.outputs[4].ctrl.gain = 432;
        QVERIFY(m_f->settle());
        // The snapshot is taken with the link quiet and includes the gain of 432, so clearing must
        // leave that edit alone too.
        const QByteArray records = EditOutputs();

        QVERIFY(OpenPanel());
        // A newly opened panel marks the layout stored in the configuration byte.
        QVERIFY(Layout(7)->IsSelected());
        QVERIFY(Clear()->isEnabled());
        QCOMPARE(Next()->text(), QStringLiteral("进入调音"));
        // The custom layout is chosen but not confirmed, so the byte still holds 7.
        QTest::mouseClick(Layout(0), Qt::LeftButton);
        QCOMPARE(Next()->text(), QStringLiteral("下一步"));
        QCOMPARE(int(EditSystem.SysBlock5.outputConfig), 7);

        const int before = m_f->proc->receivedFrameCount();
        QTest::mouseClick(Clear(), Qt::LeftButton);
        QVERIFY(!panel());
        QCOMPARE(int(CustomLayoutChosen), 0);
        // Clearing returns to the custom layout with all 14 outputs and without asking for a
        // count.
        QCOMPARE(int(EditSystem.SysBlock6.outputCount), 14);
        QCOMPARE(int(EditSystem.SysBlock5.outputConfig), 0);
        QCOMPARE(EditOutputs(), records);
        QVERIFY(IsBtlMode(10));
        QCOMPARE(OutputLinkGroup[1], 2);
        QVERIFY(m_f->settle());
        // Only the changed system blocks go, as ordinary edits.
        for (const simulator::ReceivedFrame &f : Sent(*m_f->proc, before)) {
            // No output record may be sent, and the mixer block stays out as well; a full
            // configuration would contain both.
            QCOMPARE(int(f.dataType), SYSData);
            QVERIFY(f.channel == SysIdBlock5 || f.channel == SysIdBlock6);
        }
        QTRY_COMPARE_WITH_TIMEOUT(m_f->proc->systemBytes().left(64), Bytes(EditSystem).left(64), 10000);

        // Opened again it starts from the cleared configuration.
        QVERIFY(OpenPanel());
        QVERIFY(Layout(0)->IsSelected());
        QVERIFY(!Clear()->isEnabled());
        QCOMPARE(Next()->text(), QStringLiteral("下一步"));
        // Unchecking the button closes it.
        QPointer<SetOutputModeDlg> open(panel());
        // The same button that opened the panel is pressed again, which releases it.
        QTest::mouseClick(typeButton(), Qt::LeftButton);
        QVERIFY(!panel());
        QTRY_VERIFY(open.isNull());
    }

    void unlinkedChangeSetsNoFlag()
    {
        // Without Link() the program has no connection, which is the condition this test depends
        // on.
        QVERIFY(!CommEnabled);
        QVERIFY(OpenPanel());
        QTest::mouseClick(Layout(19), Qt::LeftButton);
        QTest::mouseClick(Next(), Qt::LeftButton);
        // The request flags are there for the link to act on. Set without a link they would stay
        // pending.
        QVERIFY(!PresetOpRequest);
        QVERIFY(!OutputConfigRequest);
        QCOMPARE(int(EditSystem.SysBlock6.outputCount), 14);
        // The device copies are brought level with the edit copies, so the layout leaves no
        // difference waiting to be sent.
        QCOMPARE(Bytes(DeviceBlock), Bytes(EditBlock));
        QCOMPARE(Bytes(DeviceSystem), Bytes(EditSystem));
    }

    void foreignConfigurationByte()
    {
        Link();
        // A processor or a file may hold any byte: no button, no table, no stuck link.
        for (int byte : {20, 23, 255}) {
            EditSystem.SysBlock5.outputConfig = uint8_t(byte);
            QVERIFY(m_f->settle());
            QVERIFY(OpenPanel());
            for (int n = 0; n < SetOutputModeDlg::LayoutCount; ++n)
                QVERIFY(!Layout(n)->IsSelected());
            // Clearing stays possible, which gives the user a way out of an unknown configuration.
            QVERIFY(Clear()->isEnabled());
            QVERIFY(!Next()->isEnabled());
            // Return must respect the disabled next button: the panel is still there afterwards.
            QTest::keyClick(&m_f->w(), Qt::Key_Return);
            QVERIFY(panel());
            // Closes the panel so that the next round opens it anew and reads the next byte.
            QTest::mouseClick(typeButton(), Qt::LeftButton);
            QVERIFY(!panel());
        }
        const QByteArray records = EditOutputs();
        // Called directly, past the disabled button, while the byte is still 255. It has to leave
        // both the records and the request flags alone.
        page()->ApplyOutputSelection();
        QVERIFY(!PresetOpRequest);
        QVERIFY(!OutputConfigRequest);
        QCOMPARE(EditOutputs(), records);
        // Edits still reach the processor.
        EditBlock.outputs[3].ctrl.gain = 444;
        // A request left pending would hold up the link, so an ordinary gain edit is sent through
        // to the end as proof.
        QVERIFY(m_f->settle());
        QTRY_COMPARE_WITH_TIMEOUT(ProcessorOutputs(*m_f->proc), EditOutputs(), 10000);
    }

    // ---- the count dialog by itself

    void countDialogModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("pick"); // list entry to pick, -1 none
        QTest::addColumn<int>("written");
        // Mode 4 is the output count. Entry 11 of a list starting at "1" is 12.
        QTest::newRow("outputs 8, pick 12") << 4 << 8 << "8" << 11 << 12;
        // 0 is not in the output list, yet it is shown and stored back when nothing is picked.
        QTest::newRow("outputs 0 kept") << 4 << 0 << "0" << -1 << 0;
        QTest::newRow("high-level 12") << 3 << 12 << "12" << -1 << 12;
        // The high-level list has seven entries, "0" to "12" in twos. 14 lies above them and is
        // replaced by 2.
        QTest::newRow("high-level 14 becomes 2") << 3 << 14 << "2" << -1 << 2;
        // 5 is not in the list either, but it is within the range and stays unless the user picks
        // something else.
        QTest::newRow("high-level odd kept") << 3 << 5 << "5" << -1 << 5;
        QTest::newRow("high-level pick 0") << 3 << 5 << "5" << 0 << 0;
    }
    void countDialogModes()
    {
        QFETCH(int, mode);
        QFETCH(int, stored);
        QFETCH(QString, shown);
        QFETCH(int, pick);
        QFETCH(int, written);
        // Both counts get the same value, so the one that does not belong to the mode can be
        // checked for being left alone.
        EditSystem.SysBlock6.outputCount = uint8_t(stored);
        EditSystem.SysBlock6.highLevelCount = uint8_t(stored);
        // Both configuration bytes start at 9, so that the return to 0, the custom layout, can be
        // seen.
        EditSystem.SysBlock5.outputConfig = 9;
        EditSystem.SysBlock5.inputConfig = 9;
        ChosenOutputLayout = 0;
        InputLayoutChoice = 0;
        CustomLayoutChosen = 1;
        ChannelCustomDlg dlg;
        dlg.SetMode(mode);
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        // The dialog runs without the main window here and must be active itself before it is sent
        // the Return key.
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        auto *list = dlg.findChild<ComBoxBtn *>(mode == 3 ? "QCombo_Hilevel_CH" : "QCombo_Out_CH");
        QVERIFY(list->isVisible());
        // The dialog holds both lists, and the mode decides which one is shown.
        QVERIFY(!dlg.findChild<ComBoxBtn *>(mode == 3 ? "QCombo_Out_CH" : "QCombo_Hilevel_CH")->isVisible());
        QCOMPARE(list->count(), mode == 3 ? 7 : 14);
        QCOMPARE(list->currentText(), shown);
        if (pick >= 0)
            QVERIFY(Pick(list, pick));
        // Return does the same as the next button: the dialog ends with result 1 and the count is
        // written.
        QTest::keyClick(&dlg, Qt::Key_Return);
        QCOMPARE(dlg.result(), 1);
        QCOMPARE(int(CustomLayoutChosen), 0);
        if (mode == 3) {
            QCOMPARE(int(EditSystem.SysBlock6.highLevelCount), written);
            QCOMPARE(int(EditSystem.SysBlock5.inputConfig), 0);
            QCOMPARE(int(EditSystem.SysBlock6.outputCount), stored);
        } else {
            QCOMPARE(int(EditSystem.SysBlock6.outputCount), written);
            QCOMPARE(int(EditSystem.SysBlock5.outputConfig), 0);
            QCOMPARE(int(EditSystem.SysBlock6.highLevelCount), stored);
        }
    }

    void countDialogBackAndClose()
    {
        // Each round builds its own dialog and sets the data again, so the second button does not
        // start from what the first one left.
        for (const char *button : {"QB_Prev", "QB_CloseDlg"}) {
            EditSystem.SysBlock6.outputCount = 8;
            EditSystem.SysBlock5.outputConfig = 9;
            CustomLayoutChosen = 1;
            ChannelCustomDlg dlg;
            dlg.SetMode(4);
            dlg.show();
            // Entry 11 would give 12 outputs; the stored 8 below shows that a pick alone writes
            // nothing.
            QVERIFY(Pick(dlg.findChild<ComBoxBtn *>("QCombo_Out_CH"), 11));
            dlg.findChild<QPushButton *>(button)->click();
            QCOMPARE(dlg.result(), 0);
            QCOMPARE(int(EditSystem.SysBlock6.outputCount), 8);
            QCOMPARE(int(EditSystem.SysBlock5.outputConfig), 9);
            // Both buttons end with result 0, so this flag is what tells them apart: back leaves
            // it at 1, close sets it to 0.
            QCOMPARE(int(CustomLayoutChosen), QByteArray(button) == "QB_Prev" ? 1 : 0);
        }
    }

    // Edits the link has not sent yet when a layout is applied (the unlock's fourteen lock
    // marks, say, on a slow link) go out after the layout's bulk send: only what that send
    // carries counts as sent. Input layout: the outputs' gains must follow; output layout: the
    // inputs'.
    void layoutLeavesUnsentEditsToFollow_data()
    {
        QTest::addColumn<bool>("input");
        QTest::newRow("input layout") << true;
        QTest::newRow("output layout") << false;
    }
    void layoutLeavesUnsentEditsToFollow()
    {
        QFETCH(bool, input);
        Link();
        m_f->w().PageButtons().at(input ? 1 : 2)->click();
        QWidget *eqPage = input ? static_cast<QWidget *>(m_f->w().InputEq()) : page();
        // Each answer takes 80 ms, so the 31 gain edits below cannot all have gone out by the time
        // the layout is applied.
        m_f->proc->setReplyDelayMs(80);
        {
            // Both sides, so that the link is still busy with the inputs when the layout comes.
            StoreGuard guard;
            // Every channel gets a gain of its own, so a record that ends up in the wrong place is
            // noticed.
            for (int ch = 0; ch < InputChannelCount; ++ch)
                EditBlock.inputs[ch].ctrl.gain = uint16_t(500 + ch);
            for (int ch = 0; ch < OutputChannelCount; ++ch)
                EditBlock.outputs[ch].ctrl.gain = uint16_t(500 + ch);
        }
        QTest::mouseClick(eqPage->findChild<QPushButton *>("QBtn_InputType"), Qt::LeftButton);
        QWidget *layoutPanel = input ? static_cast<QWidget *>(eqPage->findChild<HiAUX_SelectDlg *>())
                                     : static_cast<QWidget *>(panel());
        QVERIFY(layoutPanel);
        QTest::mouseClick(layoutPanel->findChild<myPushButton *>(input ? "HiLevelType5" : "OutModeType19"),
                          Qt::LeftButton);
        QTest::mouseClick(layoutPanel->findChild<QPushButton *>("QB_next_B"), Qt::LeftButton);
        // Confirms that the layout was applied while the answers were still slow; only then is the
        // delay taken away.
        QCOMPARE(int(input ? EditSystem.SysBlock5.inputConfig : EditSystem.SysBlock5.outputConfig),
                 input ? 5 : 19);
        m_f->proc->setReplyDelayMs(0);
        // The link has to send both the layout and the edits it did not carry before it counts as
        // quiet.
        QVERIFY(m_f->settle());

        // Both sides are compared in full, as hex text, so that a failure shows the bytes that
        // differ.
        for (int ch = 0; ch < InputChannelCount; ++ch)
            QTRY_COMPARE_WITH_TIMEOUT(Hex(m_f->proc->inputRecord(0, ch)), Hex(Bytes(EditBlock.inputs[ch])), 10000);
        for (int ch = 0; ch < OutputChannelCount; ++ch)
            QTRY_COMPARE_WITH_TIMEOUT(Hex(m_f->proc->outputRecord(0, ch)), Hex(Bytes(EditBlock.outputs[ch])), 10000);
        // The records could also match if the layout had overwritten the edits in the program
        // itself. The last channel of the other side rules this out: 500 + 13 = 513 for the
        // outputs, 500 + 16 = 516 for the inputs.
        if (input)
            QCOMPARE(int(EditBlock.outputs[13].ctrl.gain), 513);
        else
            QCOMPARE(int(EditBlock.inputs[16].ctrl.gain), 516);
    }
};

QTEST_MAIN(TestOutputConfig)
#include "test_delay_config.moc"
