// The tuning lock as the user drives it from the main window's lock button: locking, unlocking
// with the right and the wrong password, clearing locked data, the refusals; the bytes of the
// output records, what reaches the simulated processor, and that no copy of the password stays.
#include "app/test_linkctl_fixture.h"

#include "model/Defaults.h"
#include "tools/EncryPwd_Dlg.h"
#include "widgets/ModalHook.h"

#include <QLineEdit>
#include <QPushButton>

using namespace linkctl;

namespace {

enum Press { PressOk, PressSkip, PressReturn };

// Runs the lock button with the dialog answered: `typed` goes into the field, then `press`.
int UseLock(Fixture &f, const QString &typed, Press press, QString *shownText = nullptr)
{
    int result = -1;
    ModalHook::SetForTests([&](QDialog *d) {
        auto *dlg = qobject_cast<EncryPwd_Dlg *>(d);
        if (!dlg)
            return int(QDialog::Rejected);
        dlg->show();
        dlg->activateWindow();
        if (!QTest::qWaitForWindowActive(dlg))
            qWarning("the lock dialog did not become active");
        QTest::keyClicks(dlg->QEdit_Encry, typed);
        if (shownText)
            *shownText = dlg->QEdit_Encry->displayText();
        if (press == PressOk)
            QTest::mouseClick(dlg->QB_next, Qt::LeftButton);
        else if (press == PressSkip)
            QTest::mouseClick(dlg->QB_skip, Qt::LeftButton);
        else
            QTest::keyClick(dlg->QEdit_Encry, Qt::Key_Return);
        result = dlg->isVisible() ? int(QDialog::Rejected) : dlg->result();
        return result;
    });
    f.w().on_QBtn_Encry_clicked();
    ModalHook::SetForTests(nullptr);
    return result;
}

QByteArray BlankPassword()
{
    QByteArray out;
    for (int i = 290; i < 296; ++i)
        out.append(char(OutputTemplate[i]));
    return out;
}

QByteArray Password()
{
    return QByteArray(reinterpret_cast<const char *>(EditBlock.outputs[0].tag + 2), 6);
}

bool AllMarks(uint8_t mark)
{
    for (const OutChannelData &o : EditBlock.outputs)
        if (o.tag[0] != mark)
            return false;
    return true;
}

// The main window re-derives LockPassword from the record after the dialog: a blank field.
bool StoredPasswordWiped()
{
    return QByteArray(reinterpret_cast<const char *>(LockPassword), 6) == BlankPassword();
}

} // namespace

class TestLock : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpProgram(); }

    void lockAndUnlock();
    void refusals_data();
    void refusals();
    void cancelOnOpenDataChangesNothing();
    void clearResetsTheOutputsAndUnlocks();
    void lockReachesTheProcessor();
    void clearWhileLinkedDownloadsTheSound();
};

void TestLock::lockAndUnlock()
{
    Fixture f;
    QString shown;
    QCOMPARE(UseLock(f, QStringLiteral("ab12cd"), PressOk, &shown), int(QDialog::Accepted));
    // Never shown as typed.
    QVERIFY(!shown.contains(QLatin1String("ab12cd")));
    QVERIFY(DataLocked);
    QVERIFY(AllMarks(LockMarkOn));
    QCOMPARE(Password(), QByteArray("ab12cd"));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(LockPassword), 6), QByteArray("ab12cd"));
    QVERIFY(Shown().shown.isEmpty());

    // Byte for byte: the same letters in upper case are another password.
    QCOMPARE(UseLock(f, QStringLiteral("AB12CD"), PressOk), int(QDialog::Rejected));
    QCOMPARE(Shown().texts(), QStringList{QStringLiteral("密码错误")});
    QCOMPARE(Shown().shown[0].kind, int(MsgKindError));
    QVERIFY(DataLocked && AllMarks(LockMarkOn));

    // The Return key runs the same check.
    QCOMPARE(UseLock(f, QStringLiteral("ab12cd"), PressReturn), int(QDialog::Accepted));
    QVERIFY(!DataLocked);
    QVERIFY(AllMarks(LockMarkOff));
    // No copy of the old password is left behind.
    QCOMPARE(Password(), BlankPassword());
    QVERIFY(StoredPasswordWiped());
}

void TestLock::refusals_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("notice");
    QTest::newRow("empty") << QString() << "密码不能为空";
    QTest::newRow("five characters") << "ab12c" << "请输入六位密码";
    // Characters other than letters and digits cannot be typed at all.
    QTest::newRow("only letters and digits") << "a-b_1 2!" << "请输入六位密码";
}

void TestLock::refusals()
{
    QFETCH(QString, typed);
    QFETCH(QString, notice);
    Fixture f;
    const GroupData before = EditBlock;
    QCOMPARE(UseLock(f, typed, PressOk), int(QDialog::Rejected));
    QCOMPARE(Shown().texts(), QStringList{notice});
    QCOMPARE(Shown().shown[0].kind, int(MsgKindInfo));
    QCOMPARE(Shown().shown[0].ms, 2200);
    QVERIFY(!DataLocked);
    QCOMPARE(Bytes(EditBlock), Bytes(before));
}

void TestLock::cancelOnOpenDataChangesNothing()
{
    Fixture f;
    const GroupData before = EditBlock;
    QCOMPARE(UseLock(f, QStringLiteral("ab12cd"), PressSkip), int(QDialog::Rejected));
    QCOMPARE(Bytes(EditBlock), Bytes(before));
    QVERIFY(!DataLocked);
}

void TestLock::clearResetsTheOutputsAndUnlocks()
{
    Fixture f;
    QCOMPARE(UseLock(f, QStringLiteral("Zz9Yy8"), PressOk), int(QDialog::Accepted));
    {
        StoreGuard guard;
        EditBlock.outputs[3].ctrl.gain = 123;
        EditBlock.outputs[3].bands[4].gain = 700;
        EditBlock.inputs[5].ctrl.gain = 321;
        EditSystem.SysBlock6.outputTypes[3] = 22;   // a subwoofer: its gain resets to -24 dB
    }
    const InChannelData input = EditBlock.inputs[5];
    QCOMPARE(UseLock(f, QString(), PressSkip), int(QDialog::Accepted));
    QVERIFY(!DataLocked);
    QVERIFY(AllMarks(LockMarkOff));
    QCOMPARE(Password(), BlankPassword());
    QVERIFY(StoredPasswordWiped());
    QCOMPARE(int(EditBlock.outputs[3].ctrl.gain), 360);
    QCOMPARE(int(EditBlock.outputs[3].bands[4].gain), OutputTemplate[4 * 8 + 2] | OutputTemplate[4 * 8 + 3] << 8);
    QCOMPARE(int(EditBlock.outputs[0].ctrl.gain), 600);
    QCOMPARE(Bytes(EditBlock.inputs[5]), Bytes(input));
    QCOMPARE(Bytes(DeviceBlock), Bytes(EditBlock));
    // Not linked: nothing is asked of the link.
    QVERIFY(!PresetOpRequest && !DownloadCurrentRequest);
}

void TestLock::lockReachesTheProcessor()
{
    Fixture f;
    QVERIFY(f.link());
    QVERIFY(f.settle());
    QCOMPARE(UseLock(f, QStringLiteral("q1w2e3"), PressOk), int(QDialog::Accepted));
    QVERIFY(f.settle());
    for (int ch = 0; ch < OutputChannelCount; ++ch) {
        const QByteArray rec = f.proc->outputRecord(0, ch);
        QCOMPARE(std::uint8_t(rec.at(288)), LockMarkOn);
    }
    QCOMPARE(f.proc->outputRecord(0, 0).mid(290, 6), QByteArray("q1w2e3"));

    QCOMPARE(UseLock(f, QStringLiteral("q1w2e3"), PressOk), int(QDialog::Accepted));
    QVERIFY(f.settle());
    for (int ch = 0; ch < OutputChannelCount; ++ch)
        QCOMPARE(std::uint8_t(f.proc->outputRecord(0, ch).at(288)), LockMarkOff);
    QCOMPARE(f.proc->outputRecord(0, 0).mid(290, 6), BlankPassword());
}

void TestLock::clearWhileLinkedDownloadsTheSound()
{
    Fixture f;
    QVERIFY(f.link());
    QVERIFY(f.settle());
    QCOMPARE(UseLock(f, QStringLiteral("q1w2e3"), PressOk), int(QDialog::Accepted));
    QVERIFY(f.settle());
    f.proc->clearLog();
    QCOMPARE(UseLock(f, QString(), PressSkip), int(QDialog::Accepted));
    QVERIFY(f.settle(30000));
    // The whole current sound went down as records, not item by item.
    int wholeOutputs = 0;
    for (const simulator::ReceivedFrame &fr : f.proc->receivedFrames())
        if (fr.command == CmdWrite && fr.length == sizeof(OutChannelData))
            ++wholeOutputs;
    QCOMPARE(wholeOutputs, OutputChannelCount);
    for (int ch = 0; ch < OutputChannelCount; ++ch)
        QCOMPARE(f.proc->outputRecord(0, ch), Bytes(EditBlock.outputs[ch]));
    QVERIFY(!PresetOpRequest && !DownloadCurrentRequest);
}

QTEST_MAIN(TestLock)
#include "test_lock.moc"
