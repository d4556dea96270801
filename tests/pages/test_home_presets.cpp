// The device presets of the home page and of the file menu, against the simulated processor:
// the exact frames each recall, store and delete sends, what the processor then holds, and
// what happens when the link or a pending deletion gets in the way.
#include "app/test_linkctl_fixture.h"
#include "pages/input/HomeForm.h"
#include "pages/input/MCUPreset_Load_Save_Dlg.h"
#include "pages/input/SaveDlg.h"
#include "widgets/ModalHook.h"
#include "widgets/SwitchButton.h"

#include <QAction>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>

using namespace linkctl;

namespace {

// A frame as the link sent it, without its payload.
struct Req {
    // For SYSData frames the channel field carries the block id, as in Master and Preset below.
    // The length is the number that the simulated processor logged with the frame, so a frame of
    // the wrong size fails the comparison too.
    int cmd, type, channel, item, group, length;
    bool operator==(const Req &o) const
    {
        return cmd == o.cmd && type == o.type && channel == o.channel && item == o.item
               && group == o.group && length == o.length;
    }
};

// The item is fixed at 0, so a write that addressed a single item of a record would not match an
// expected frame built here.
Req W(int type, int channel, int group, int length) { return {CmdWrite, type, channel, 0, group, length}; }
// Reads are expected with length 8 whatever they ask for, while the writes of the same records
// carry 112 or 296 bytes.
Req R(int type, int channel, int group) { return {CmdRead, type, channel, 0, group, 8}; }
const Req Master = W(SYSData, SysIdBlock5, 0, 8);
const Req Preset = W(SYSData, SysIdBlock52, 0, 8);
Req Name(int group) { return W(SYSData, SysGroupName, group, 16); }

// Inputs come first, then outputs, each by rising channel. The lists are compared element by
// element, so this order is part of what the tests demand.
QList<Req> Records(bool write, int group)
{
    QList<Req> out;
    for (int ch = 0; ch < InputChannelCount; ++ch)
        out << (write ? W(MusicData, ch, group, 112) : R(MusicData, ch, group));
    for (int ch = 0; ch < OutputChannelCount; ++ch)
        out << (write ? W(OutputData, ch, group, 296) : R(OutputData, ch, group));
    return out;
}

// The meter is polled while the link is up, at moments a test does not control. Left in, these
// reads would turn up at random places between the expected frames.
bool IsPoll(const simulator::ReceivedFrame &f)
{
    return f.command == CmdRead && f.dataType == SYSData && f.channel == SysPollMeter;
}

// `from` is a receivedFrameCount() taken before the action under test. It counts the polls as
// well, so it indexes the raw log and not the filtered list returned here.
QList<Req> SentSince(simulator::SimulatedProcessor &proc, int from)
{
    QList<Req> out;
    const QList<simulator::ReceivedFrame> all = proc.receivedFrames();
    for (int i = from; i < all.size(); ++i)
        if (!IsPoll(all[i]))
            out.append({all[i].command, all[i].dataType, all[i].channel, all[i].item, all[i].group, all[i].length});
    return out;
}

// The master-output byte of every block-5 write since `from`: the mute bracket of a recall.
QList<int> MasterBytes(simulator::SimulatedProcessor &proc, int from)
{
    QList<int> out;
    const QList<simulator::ReceivedFrame> all = proc.receivedFrames();
    // Writes come back in the order sent, so a recall starts with 0 (muted) and then 1. The cast
    // keeps a byte above 127 from turning negative.
    for (int i = from; i < all.size(); ++i)
        if (all[i].command == CmdWrite && all[i].dataType == SYSData && all[i].channel == SysIdBlock5)
            out.append(uint8_t(all[i].payload.at(6)));
    return out;
}

// Fills up with zeros, so "Stored1" becomes 7 bytes and 9 zeros. The text must fit into 16 GBK
// bytes: a longer one gets no padding and is not cut either.
QByteArray Gbk16(const QString &text)
{
    QByteArray b = StringToGbk(text);
    b.append(QByteArray(16 - b.size(), '\0'));
    return b;
}

// Names and records of each group of the processor, beside the program's copy.
void CompareGroups(simulator::SimulatedProcessor &proc, bool records)
{
    // Groups count from 1 on the processor, where group 0 is the working one, but StoredGroups
    // counts from 0: group 4 is compared with StoredGroups[3].
    for (int g = 1; g <= StoredGroupCount; ++g) {
        // The link carries 13 name bytes each way.
        QCOMPARE(proc.groupName(g).left(13), Bytes(StoredGroups[g - 1].header.name).left(13));
        if (!records)
            continue;
        for (int ch = 0; ch < InputChannelCount; ++ch)
            QCOMPARE(proc.inputRecord(g, ch), Bytes(StoredGroups[g - 1].inputs[ch]));
        for (int ch = 0; ch < OutputChannelCount; ++ch)
            QCOMPARE(proc.outputRecord(g, ch), Bytes(StoredGroups[g - 1].outputs[ch]));
    }
}

// Gives the processor's groups names and records of their own.
void MarkGroups(simulator::SimulatedProcessor &proc)
{
    for (int g = 1; g <= StoredGroupCount; ++g) {
        if (g != 5)   // preset 5 stays unnamed
            proc.setGroupName(g, Gbk16(QStringLiteral("Stored%1").arg(g)));
        for (int ch = 0; ch < OutputChannelCount; ++ch) {
            QByteArray rec = proc.outputRecord(g, ch);
            // For one channel the value differs by 11 from preset to preset: channel 3 gets 25 in
            // preset 2 and 36 in preset 3. A recall that loaded the wrong preset therefore fails
            // the record comparison.
            rec[int(offsetof(OutChannelData, mix)) + ch % MixSourceCount] = char(g * 11 + ch);
            proc.setOutputRecord(g, ch, rec);
        }
    }
}

using DialogStep = std::function<int(QDialog *)>;

// Answers the modal runs in turn.
struct Dialogs {
    QList<DialogStep> steps;
    // Counted on entry, also for a run that finds no step, so a test can tell that a dialog was
    // opened even when it was cancelled.
    int runs = 0;
    void install()
    {
        // The hook keeps a pointer to this object, so a Dialogs must stay where it is, and alive,
        // while installed.
        ModalHook::SetForTests([this](QDialog *d) {
            ++runs;
            // A dialog nobody planned for is cancelled, so it cannot block the test run.
            if (steps.isEmpty())
                return int(QDialog::Rejected);
            // The step leaves the list before it runs. If it opens another dialog itself, that
            // nested run takes the following step and not the same one again.
            return steps.takeFirst()(d);
        });
    }
    // Runs also when a failed QCOMPARE returns early from the test, so the next test does not call
    // into a destroyed object.
    ~Dialogs() { ModalHook::SetForTests(nullptr); }
};

// Types text as the user does: Latin letters as keys, anything else as the input method
// commits it.
void Type(QLineEdit *edit, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClicks(edit, QString(c));
        } else {
            // sendEvent delivers at once, so committed characters and key clicks reach the entry
            // in the order of the text.
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QApplication::sendEvent(edit, &commit);
        }
    }
}

// Types a name into the name dialog and confirms it with Return, as the user does.
DialogStep TypeName(const QString &name)
{
    // The name is captured by value because the step runs long after TypeName has returned.
    return [name](QDialog *d) {
        // Any other dialog is rejected, so a wrong order of steps shows up as a failed check in
        // the test and not as a null pointer.
        auto *dlg = qobject_cast<SaveDlg *>(d);
        if (!dlg)
            return int(QDialog::Rejected);
        // The step shows the dialog itself, and the typing waits until the window is active so
        // that the keys meet the focus state a user would have.
        dlg->show();
        if (!QTest::qWaitForWindowActive(dlg))
            return int(QDialog::Rejected);
        QLineEdit *edit = dlg->findChild<QLineEdit *>(QStringLiteral("QEdit_Name"));
        // The entry may already hold a name; without clearing it, the typed text would be mixed
        // with the old one.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        Type(edit, name);
        QTest::keyClick(edit, Qt::Key_Return);
        // The dialog's own verdict is handed on, so a name it does not accept on Return is not
        // reported as accepted.
        return dlg->result();
    };
}

} // namespace

Q_DECLARE_METATYPE(QList<Req>)

namespace QTest {
// Lets a failed list comparison print the differing frame in readable form. The specialisation has
// to stand before the first QCOMPARE on these lists. QTest frees the returned string.
template <>
inline char *toString(const Req &r)
{
    return QTest::toString(QStringLiteral("%1 type %2 ch %3 item %4 group %5 len %6")
                               .arg(r.cmd == CmdWrite ? "W" : "R").arg(r.type).arg(r.channel)
                               .arg(r.item).arg(r.group).arg(r.length));
}
} // namespace QTest

// QtTest runs init() and cleanup() around every test function and every data row, so each starts
// with a new window and a new processor. The usual course is to link, note the frame count, act on
// a widget, settle, and then compare the sent frames, the processor's state and the program's
// copy.
class TestHomePresets : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> m_f;

    MCUPreset_Load_Save_Dlg *Panel() { return m_f->w().Home()->PresetPanel(); }

    // Returns a result instead of using QVERIFY inside, because a QVERIFY here would leave only
    // this helper and let the test run on. Callers wrap the call in QVERIFY.
    bool LinkShown()
    {
        m_f->w().show();
        if (!m_f->link() || !m_f->settle())
            return false;
        // The loading overlay had the activation meanwhile.
        m_f->w().activateWindow();
        return QTest::qWaitForWindowActive(&m_f->w());
    }

private slots:
    void initTestCase() { SetUpProgram(); }
    void init()
    {
        m_f = std::make_unique<Fixture>();
        // Done before any test links, so the names and records the program reads from the
        // processor are already the marked ones.
        MarkGroups(*m_f->proc);
        m_f->proc->setSystemByte(80, 1);   // the processor holds preset 1
    }
    void cleanup() { m_f.reset(); }

    void recallFromTheHomePage_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<bool>("unnamed");
        QTest::newRow("named preset 2") << 2 << false;
        QTest::newRow("unnamed preset 5") << 5 << true;
    }
    void recallFromTheHomePage()
    {
        QFETCH(int, preset);
        QFETCH(bool, unnamed);
        QVERIFY(LinkShown());
        // Remembered before the recall because a named preset has to leave the master volume as it
        // was.
        const int volume = EditSystem.SysBlock5.masterVolume;
        // Taken after the link has settled, so the frames of connecting do not count.
        const int from = m_f->proc->receivedFrameCount();
        QTest::mouseClick(Panel()->PresetButton(preset - 1), Qt::LeftButton);
        QVERIFY(m_f->settle(30000));

        // Muted around the reads of the group, the name, then what the recall changed.
        QList<Req> expected = QList<Req>{Master} + Records(false, preset) + QList<Req>{Name(0), Master};
        // It comes after the unmute and before the preset number, which is the last frame in both
        // cases.
        if (unnamed)
            expected << Master;   // the volume of an unnamed preset
        expected << Preset;
        QCOMPARE(SentSince(*m_f->proc, from), expected);
        const QList<int> mute = MasterBytes(*m_f->proc, from);
        // Only the first two values are the mute bracket. An unnamed preset sends a third block-5
        // write for its volume, which is checked through the volume itself below.
        QCOMPARE(mute.mid(0, 2), (QList<int>{0, 1}));
        QCOMPARE(int(EditSystem.SysBlock5.masterVolume), unnamed ? 12 : volume);
        QCOMPARE(int(uint8_t(m_f->proc->systemBytes().at(8))), unnamed ? 12 : volume);

        // The working outputs must match the records marked for this preset, which proves that the
        // data arrived and not just that the right reads were sent.
        for (int ch = 0; ch < OutputChannelCount; ++ch)
            QCOMPARE(Bytes(EditBlock.outputs[ch]), m_f->proc->outputRecord(preset, ch));
        QCOMPARE(int(uint8_t(m_f->proc->systemBytes().at(80))), preset);
        QCOMPARE(m_f->proc->groupName(0).left(13), m_f->proc->groupName(preset).left(13));
        // A recall only reads the stored presets, so their names must still agree on both sides.
        CompareGroups(*m_f->proc, false);
        for (int i = 0; i < StoredGroupCount; ++i)
            QCOMPARE(Panel()->PresetButton(i)->isChecked(), i == preset - 1);
        QCOMPARE(m_f->label(), unnamed ? QStringLiteral("当前音效：自定义")
                                       : QStringLiteral("当前音效：Stored%1").arg(preset));
    }

    void storeFromTheHomePage()
    {
        QVERIFY(LinkShown());
        Dialogs dialogs;
        dialogs.install();
        // Nine Chinese characters, 18 GBK bytes: only the first six fit.
        dialogs.steps << TypeName(QStringLiteral("前左高频低音炮调音"));
        QTest::mouseClick(Panel()->ModeSwitch()->RightButton(), Qt::LeftButton);
        QVERIFY(!Panel()->IsLoadMode());
        const int from = m_f->proc->receivedFrameCount();
        // Button 3 is preset 4. The click returns only after the name dialog has been answered, so
        // the run count can be checked right away.
        QTest::mouseClick(Panel()->PresetButton(3), Qt::LeftButton);
        QCOMPARE(dialogs.runs, 1);
        QVERIFY(m_f->settle(30000));

        // Both names go out before the records, and the preset number comes last. Unlike a recall,
        // a store is not bracketed by a mute.
        QCOMPARE(SentSince(*m_f->proc, from), (QList<Req>{Name(4), Name(0)} + Records(true, 4) + QList<Req>{Preset}));
        QVERIFY(MasterBytes(*m_f->proc, from).isEmpty());
        // The link carries 13 name bytes. Six characters take 12 of them, and the seventh would
        // need bytes 13 and 14, so it is dropped whole and not split.
        const QByteArray cut = Gbk16(QStringLiteral("前左高频低音"));
        QCOMPARE(m_f->proc->groupName(4), cut);
        QCOMPARE(m_f->proc->groupName(0), cut);
        QCOMPARE(int(uint8_t(m_f->proc->systemBytes().at(80))), 4);
        CompareGroups(*m_f->proc, false);
        for (int ch = 0; ch < OutputChannelCount; ++ch)
            QCOMPARE(m_f->proc->outputRecord(4, ch), Bytes(DeviceBlock.outputs[ch]));
        for (int ch = 0; ch < InputChannelCount; ++ch)
            QCOMPARE(m_f->proc->inputRecord(4, ch), Bytes(StoredGroups[3].inputs[ch]));
        QCOMPARE(Panel()->PresetButton(3)->CurrentText(), QStringLiteral("前左高频低音"));
        QVERIFY(Panel()->PresetButton(3)->isChecked());
        // The processor started on preset 1, so the check mark has to move from button 0 to button
        // 3.
        QVERIFY(!Panel()->PresetButton(0)->isChecked());
        QCOMPARE(m_f->label(), QStringLiteral("当前音效：前左高频低音"));
    }

    void cancelledStoreChangesNothing()
    {
        QVERIFY(LinkShown());
        Dialogs dialogs;
        dialogs.install();   // no step: the dialog is cancelled
        Panel()->ShowMode(false);
        // Joined into one byte string, so a single comparison covers the stored presets, the
        // working header and the system data.
        const QByteArray before = Bytes(StoredGroups) + Bytes(EditBlock.header) + Bytes(EditSystem);
        const int from = m_f->proc->receivedFrameCount();
        QTest::mouseClick(Panel()->PresetButton(2), Qt::LeftButton);
        QCOMPARE(dialogs.runs, 1);
        // Gives a frame queued by mistake the time to be sent before the log is checked.
        QVERIFY(m_f->settle());
        QVERIFY(SentSince(*m_f->proc, from).isEmpty());
        QCOMPARE(Bytes(StoredGroups) + Bytes(EditBlock.header) + Bytes(EditSystem), before);
        QVERIFY(!Panel()->PresetButton(2)->isChecked());
    }

    void linkLostWhileNaming()
    {
        QVERIFY(LinkShown());
        Dialogs dialogs;
        dialogs.install();
        // The cable is pulled while the name dialog is open, after the click has already passed
        // whatever the panel checks first.
        dialogs.steps << [this](QDialog *d) {
            m_f->proc->unplug();
            QElapsedTimer t;
            t.start();
            // qWait keeps the event loop running, so the program can notice the loss. The limit of
            // 10 s ends the wait if it never does.
            while (CommEnabled && t.elapsed() < 10000)
                QTest::qWait(10);
            // Removes the notices shown for the loss itself, so the only one left to check is the
            // answer to confirming a name without a link.
            Shown().shown.clear();
            // Called directly and not queued as a step of its own, because it is still the same
            // dialog: the run count stays 1.
            return TypeName(QStringLiteral("late"))(d);
        };
        Panel()->ShowMode(false);
        const QByteArray before = Bytes(StoredGroups) + Bytes(EditBlock.header) + Bytes(EditSystem);
        QTest::mouseClick(Panel()->PresetButton(1), Qt::LeftButton);
        QCOMPARE(dialogs.runs, 1);
        QCOMPARE(Shown().texts(), QStringList{QStringLiteral("未连接设备")});
        QCOMPARE(Bytes(StoredGroups) + Bytes(EditBlock.header) + Bytes(EditSystem), before);
        // Neither request may remain raised for a link that is gone.
        QVERIFY(!PresetOpRequest && !McuStoreRequest);
        QVERIFY(Panel()->PresetButton(1)->CurrentText() != QStringLiteral("late"));
    }

    void deleteFromTheHomePage_data()
    {
        QTest::addColumn<int>("preset");
        QTest::newRow("another preset") << 3;
        QTest::newRow("the current preset") << 1;
    }
    void deleteFromTheHomePage()
    {
        QFETCH(int, preset);
        QVERIFY(LinkShown());
        const QByteArray currentName = m_f->proc->groupName(0);
        const QString label = m_f->label();
        // Set before the press because the question is asked and answered while the press is
        // handled; 1 stands for yes.
        Shown().answer = 1;
        const int from = m_f->proc->receivedFrameCount();
        // A right press on the button: it takes the focus, the panel asks.
        QTest::mousePress(Panel()->PresetButton(preset - 1), Qt::RightButton);
        QTest::mouseRelease(Panel()->PresetButton(preset - 1), Qt::RightButton);
        QCOMPARE(Shown().texts(), QStringList{QStringLiteral("确定删除预置%1？").arg(preset)});
        QVERIFY(m_f->settle());

        // The same three frames go out in both rows. When another preset is deleted, the working
        // name and the preset number are written with their old values.
        QCOMPARE(SentSince(*m_f->proc, from), (QList<Req>{Name(preset), Name(0), Preset}));
        QCOMPARE(m_f->proc->groupName(preset), QByteArray(16, '\0'));
        CompareGroups(*m_f->proc, false);
        // init() put the processor on preset 1, so only that row deletes the current one. The
        // current preset then becomes 0, and the working name is emptied with it.
        const bool current = preset == 1;
        QCOMPARE(int(uint8_t(m_f->proc->systemBytes().at(80))), current ? 0 : 1);
        QCOMPARE(int(EditSystem.SysBlock52.currentPreset), current ? 0 : 1);
        QCOMPARE(m_f->proc->groupName(0), current ? QByteArray(16, '\0') : currentName);
        QCOMPARE(Panel()->PresetButton(preset - 1)->CurrentText(), QStringLiteral("预置%1").arg(preset));
        QCOMPARE(m_f->label(), current ? QStringLiteral("当前音效：自定义") : label);
    }

    void secondDeleteWhilePendingIsRefused()
    {
        QVERIFY(LinkShown());
        Shown().answer = 1;
        // Held back: the link serves a deletion only once no bulk operation is being prepared.
        PresetOpRequest = true;
        Panel()->DeletePreset(2);
        // The request holds a single preset number, so accepting a second deletion now would
        // overwrite the first before it was served.
        QCOMPARE(DeleteGroupRequest.load(), 2);
        Panel()->DeletePreset(4);
        // Only the last notice counts here; the question about preset 2 stands earlier in the
        // list.
        QCOMPARE(Shown().texts().last(), QStringLiteral("正在删除预置，请稍后再试"));
        QCOMPARE(DeleteGroupRequest.load(), 2);
        // The refused deletion must not have touched the program's copy either: the name and the
        // button text of preset 4 stay.
        QCOMPARE(NameFieldToString(StoredGroups[3].header.name, 16), QStringLiteral("Stored4"));
        QCOMPARE(Panel()->PresetButton(3)->CurrentText(), QStringLiteral("Stored4"));

        // Counted while the first deletion is still held back, so the list below covers both of
        // them.
        const int from = m_f->proc->receivedFrameCount();
        PresetOpRequest = false;
        QVERIFY(m_f->settle());
        // With the first deletion served, the same call that was refused before now goes through.
        Panel()->DeletePreset(4);
        QVERIFY(m_f->settle());
        QCOMPARE(SentSince(*m_f->proc, from), (QList<Req>{Name(2), Name(0), Preset, Name(4), Name(0), Preset}));
        QCOMPARE(m_f->proc->groupName(2), QByteArray(16, '\0'));
        QCOMPARE(m_f->proc->groupName(4), QByteArray(16, '\0'));
        CompareGroups(*m_f->proc, false);
    }

    void fromTheFileMenu()
    {
        QVERIFY(LinkShown());
        PresetFileBtn *menu = m_f->ui().QB_File_Menu;
        const QList<QAction *> entries = menu->DevicePresetActions();
        QCOMPARE(entries.size(), 3);
        for (QAction *a : entries)
            QVERIFY(a->isEnabled());
        Dialogs dialogs;
        dialogs.install();
        Shown().answer = 1;
        QList<bool> modes;
        QStringList texts;

        // Recall preset 3 through the first entry.
        dialogs.steps << [&](QDialog *d) {
            auto *panel = qobject_cast<MCUPreset_Load_Save_Dlg *>(d);
            modes << panel->IsLoadMode();
            panel->show();
            texts << panel->PresetButton(2)->CurrentText();
            QTest::mouseClick(panel->PresetButton(2), Qt::LeftButton);
            // The recall was requested by the click, so closing the panel as rejected must not
            // take it back.
            return int(QDialog::Rejected);   // Escape
        };
        int from = m_f->proc->receivedFrameCount();
        entries[0]->trigger();
        QVERIFY(m_f->settle(30000));
        QCOMPARE(SentSince(*m_f->proc, from),
                 (QList<Req>{Master} + Records(false, 3) + QList<Req>{Name(0), Master, Preset}));
        QCOMPARE(MasterBytes(*m_f->proc, from), (QList<int>{0, 1}));

        // Store into preset 6 through the second: it opens on the store half.
        dialogs.steps << [&](QDialog *d) {
            auto *panel = qobject_cast<MCUPreset_Load_Save_Dlg *>(d);
            modes << panel->IsLoadMode();
            QTest::mouseClick(panel->PresetButton(5), Qt::LeftButton);
            return int(QDialog::Rejected);
        };
        // Both steps have to be queued before the entry is triggered: the click on button 5 opens
        // the name dialog while the panel's step is still running, and that inner run takes this
        // one.
        dialogs.steps << TypeName(QStringLiteral("night"));
        from = m_f->proc->receivedFrameCount();
        entries[1]->trigger();
        QVERIFY(m_f->settle(30000));
        QCOMPARE(SentSince(*m_f->proc, from), (QList<Req>{Name(6), Name(0)} + Records(true, 6) + QList<Req>{Preset}));
        QCOMPARE(m_f->proc->groupName(6), Gbk16(QStringLiteral("night")));
        CompareGroups(*m_f->proc, false);
        // The program's copy of preset 6 must hold the records that the processor received.
        for (int ch = 0; ch < OutputChannelCount; ++ch)
            QCOMPARE(m_f->proc->outputRecord(6, ch), Bytes(StoredGroups[5].outputs[ch]));
        // The home page's own panel shows it too.
        QCOMPARE(Panel()->PresetButton(5)->CurrentText(), QStringLiteral("night"));

        // Delete preset 2 through the third, with a right press in the dialog.
        dialogs.steps << [&](QDialog *d) {
            auto *panel = qobject_cast<MCUPreset_Load_Save_Dlg *>(d);
            modes << panel->IsLoadMode();
            panel->show();
            // If the panel does not become active, no press is sent, and the frame comparison
            // below fails.
            if (QTest::qWaitForWindowActive(panel)) {
                QTest::mousePress(panel->PresetButton(1), Qt::RightButton);
                QTest::mouseRelease(panel->PresetButton(1), Qt::RightButton);
            }
            return int(QDialog::Rejected);
        };
        from = m_f->proc->receivedFrameCount();
        entries[2]->trigger();
        QVERIFY(m_f->settle());
        QCOMPARE(SentSince(*m_f->proc, from), (QList<Req>{Name(2), Name(0), Preset}));
        QCOMPARE(m_f->proc->groupName(2), QByteArray(16, '\0'));
        CompareGroups(*m_f->proc, false);
        // Without a name the button falls back to the numbered text, here on the home page
        // although the deletion came from the dialog.
        QCOMPARE(Panel()->PresetButton(1)->CurrentText(), QStringLiteral("预置2"));

        // The recall and the delete entry open the panel on its load half, the store entry on the
        // other.
        QCOMPARE(modes, (QList<bool>{true, false, true}));
        QCOMPARE(texts, QStringList{QStringLiteral("Stored3")});
    }
};

// Supplies the QApplication the widgets need and runs the slots. The .moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestHomePresets)
#include "test_home_presets.moc"
