// The signal generator opened from the main window: what it shows of the stored bytes, the type,
// level and frequency bytes it writes and that reach the processor, type bytes out of range,
// the output rows' mutes with bridged pairs and link groups, reopening, and the tuning lock.
#include "app/test_linkctl_fixture.h"

#include "app/OptionsMenuBtn.h"
#include "model/Conversions.h"
#include "model/LinkRules.h"
#include "support/LockDialog.h"
#include "tools/SignalCH_Form.h"
#include "tools/SignalGenDlg.h"
#include "widgets/ModalHook.h"
#include "widgets/NumSpin.h"
#include "widgets/PixmapSlider.h"

#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>

using namespace linkctl;

namespace {

SignalGenDlg *OpenGenerator(Fixture &f)
{
    f.w().SLOT_Show_SignalGenDlg();
    return f.w().SignalGen();
}

int CheckedType(SignalGenDlg *gen)
{
    int checked = -1;
    for (int t = 0; t < SignalGenDlg::TypeCount; ++t)
        if (gen->TypeButton(t)->isChecked())
            checked = checked < 0 ? t : 99;
    return checked;
}

void TypeInto(NumSpin *spin, const QString &text)
{
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, text);
    QTest::keyClick(spin, Qt::Key_Return);
}

int WritesSince(const simulator::SimulatedProcessor &proc, int from)
{
    int writes = 0;
    const QList<simulator::ReceivedFrame> frames = proc.receivedFrames();
    for (int i = from; i < frames.size(); ++i)
        writes += frames[i].command == CmdWrite ? 1 : 0;
    return writes;
}

// A mute row and a type button clicked, as the user would if the window were still there.
void ClickMuteAndType(SignalGenDlg *gen)
{
    QTest::mouseClick(gen->Row(3)->QBtn_Mute, Qt::LeftButton);
    QTest::mouseClick(gen->TypeButton(2), Qt::LeftButton);
}

} // namespace

class TestSignalGen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpProgram(); }

    void showsTheStoredValues();
    void editsReachTheProcessor();
    void typeByteOutOfRangeChecksNothing();
    void bridgedPairMutesTogether();
    void linkGroupFollowsTheMute();
    void reopeningShowsTheStoredValues();
    void lockClosesTheGenerator_data();
    void lockClosesTheGenerator();
    void lockedGeneratorWritesNothing();
};

void TestSignalGen::showsTheStoredValues()
{
    Fixture f;
    EditSystem.SysBlock10.signalType = 3;
    EditSystem.SysBlock10.signalGain = 36;
    EditSystem.SysBlock10.sineFreq = 1000;
    EditBlock.outputs[5].ctrl.on = 0;
    SignalGenDlg *gen = OpenGenerator(f);
    QVERIFY(gen);
    QCOMPARE(CheckedType(gen), 3);
    QCOMPARE(gen->TypeButton(3)->text(), QStringLiteral("正弦波"));
    QCOMPARE(gen->QSP_SignalGen_Vol->text(), QStringLiteral("-24dB"));
    QCOMPARE(gen->QSP_SignalGen_Freq->text(), QStringLiteral("1000Hz"));
    QCOMPARE(gen->QSlider_Freq_SL->Value(), 31);
    QCOMPARE(gen->QSlider_Signal_SL->Value(), 36);
    // All 14 rows, whatever the number of outputs in use.
    for (int ch = 0; ch < OutputChannelCount; ++ch) {
        QCOMPARE(gen->Row(ch)->Channel(), ch);
        QCOMPARE(gen->Row(ch)->QSignal_CH_Info->text(), QStringLiteral("CH-%1").arg(ch + 1));
        QCOMPARE(gen->Row(ch)->QBtn_Mute->IsSelected(), ch == 5);
    }
}

void TestSignalGen::editsReachTheProcessor()
{
    Fixture f;
    QVERIFY(f.link());
    SignalGenDlg *gen = OpenGenerator(f);
    QTest::mouseClick(gen->TypeButton(1), Qt::LeftButton);
    QCOMPARE(int(EditSystem.SysBlock10.signalType), 1);
    gen->QSlider_Freq_SL->SetValue(53, true);
    QCOMPARE(int(EditSystem.SysBlock10.sineFreq), 20000);
    QCOMPARE(gen->QSP_SignalGen_Freq->text(), QStringLiteral("20000Hz"));
    // A typed frequency between two steps is kept; the slider shows the next step up.
    TypeInto(gen->QSP_SignalGen_Freq, QStringLiteral("1100"));
    QCOMPARE(int(EditSystem.SysBlock10.sineFreq), 1100);
    QCOMPARE(gen->QSlider_Freq_SL->Value(), 32);
    gen->QSlider_Signal_SL->SetValue(50, true);
    QCOMPARE(int(EditSystem.SysBlock10.signalGain), 50);
    QCOMPARE(gen->QSP_SignalGen_Vol->text(), QStringLiteral("-10dB"));
    TypeInto(gen->QSP_SignalGen_Vol, QStringLiteral("-30"));
    QCOMPARE(int(EditSystem.SysBlock10.signalGain), 30);
    QCOMPARE(gen->QSlider_Signal_SL->Value(), 30);

    QVERIFY(f.settle());
    const QByteArray sys = f.proc->systemBytes();
    QCOMPARE(int(std::uint8_t(sys.at(64))), 1);
    QCOMPARE(int(std::uint8_t(sys.at(65))), 30);
    QCOMPARE(int(std::uint8_t(sys.at(66)) | std::uint8_t(sys.at(67)) << 8), 1100);
}

void TestSignalGen::typeByteOutOfRangeChecksNothing()
{
    Fixture f;
    EditSystem.SysBlock10.signalType = 7;
    SignalGenDlg *gen = OpenGenerator(f);
    QCOMPARE(CheckedType(gen), -1);
    QCOMPARE(int(EditSystem.SysBlock10.signalType), 7);
    QTest::mouseClick(gen->TypeButton(4), Qt::LeftButton);
    QCOMPARE(int(EditSystem.SysBlock10.signalType), 4);
    QCOMPARE(CheckedType(gen), 4);
}

void TestSignalGen::bridgedPairMutesTogether()
{
    Fixture f;
    SetBtlMode(8, true);
    SignalGenDlg *gen = OpenGenerator(f);
    QVERIFY(gen->Row(9)->Cover() && gen->Row(9)->Cover()->isVisible());
    QVERIFY(gen->Row(11)->Cover() && !gen->Row(11)->Cover()->isVisible());
    QVERIFY(!gen->Row(3)->Cover());
    QSignalSpy muted(gen, &SignalGenDlg::chMute_Clicked);
    QTest::mouseClick(gen->Row(8)->QBtn_Mute, Qt::LeftButton);
    QCOMPARE(int(EditBlock.outputs[8].ctrl.on), 0);
    QCOMPARE(int(EditBlock.outputs[9].ctrl.on), 0);
    QVERIFY(gen->Row(9)->QBtn_Mute->IsSelected());
    QCOMPARE(muted.count(), 1);
    QCOMPARE(muted.at(0).at(0).toInt(), 8);
    QCOMPARE(muted.at(0).at(1).toInt(), 2);
    QTest::mouseClick(gen->Row(8)->QBtn_Mute, Qt::LeftButton);
    QCOMPARE(int(EditBlock.outputs[9].ctrl.on), 1);
    SetBtlMode(8, false);
    f.w().RefreshBridgeViews();
    QVERIFY(!gen->Row(9)->Cover()->isVisible());
}

void TestSignalGen::linkGroupFollowsTheMute()
{
    Fixture f;
    OutputLinkOptions[LinkMute] = true;
    for (int ch : {2, 3}) {
        OutputLinkGroup[ch] = 1;
        EditBlock.outputs[ch].ctrl.linkGroup = 1;
    }
    SignalGenDlg *gen = OpenGenerator(f);
    QTest::mouseClick(gen->Row(2)->QBtn_Mute, Qt::LeftButton);
    QCOMPARE(int(EditBlock.outputs[2].ctrl.on), 0);
    QCOMPARE(int(EditBlock.outputs[3].ctrl.on), 0);
    QVERIFY(gen->Row(3)->QBtn_Mute->IsSelected());
    QCOMPARE(int(EditBlock.outputs[4].ctrl.on), 1);
}

void TestSignalGen::reopeningShowsTheStoredValues()
{
    Fixture f;
    SignalGenDlg *gen = OpenGenerator(f);
    gen->QSlider_Signal_SL->SetValue(12, true);
    gen->QSlider_Freq_SL->SetValue(10, true);
    QTest::mouseClick(gen->QB_CloseDlg, Qt::LeftButton);
    QVERIFY(!f.w().SignalGen());
    QTest::qWait(10);
    gen = OpenGenerator(f);
    QCOMPARE(gen->QSlider_Signal_SL->Value(), 12);
    QCOMPARE(gen->QSP_SignalGen_Vol->text(), QStringLiteral("-48dB"));
    QCOMPARE(gen->QSlider_Freq_SL->Value(), 10);
    QCOMPARE(gen->QSP_SignalGen_Freq->text(), QStringLiteral("76Hz"));
}

// The lock arrives with the generator open, from the lock dialog or with the read of a locked
// processor: the window closes like its menu entry refuses, and nothing it offered can change
// the locked sound or reach the processor.
void TestSignalGen::lockClosesTheGenerator_data()
{
    QTest::addColumn<bool>("byDialog");
    QTest::newRow("lock dialog") << true;
    QTest::newRow("link to a locked processor") << false;
}

void TestSignalGen::lockClosesTheGenerator()
{
    QFETCH(bool, byDialog);
    Fixture f(0.05);
    if (byDialog) {
        QVERIFY(f.link());
    } else {
        for (int ch = 0; ch < OutputChannelCount; ++ch) {
            OutChannelData record;
            std::memcpy(&record, f.proc->outputRecord(0, ch).constData(), sizeof record);
            record.tag[0] = LockMarkOn;
            f.proc->setOutputRecord(0, ch, Bytes(record));
        }
    }
    QPointer<SignalGenDlg> gen = OpenGenerator(f);
    QVERIFY(gen && gen->isVisible());
    if (byDialog)
        widgethelpers::LockInTheDialog(f.w());
    else
        QVERIFY(f.link());
    QVERIFY(DataLocked);
    QVERIFY(f.settle());

    const GroupData sound = EditBlock;
    const SystemData system = EditSystem;
    const int from = f.proc->receivedFrameCount();
    const bool stillOpen = gen && gen->isVisible();
    if (gen)
        ClickMuteAndType(gen);
    QTest::qWait(300);
    QCOMPARE(Bytes(EditBlock), Bytes(sound));
    QCOMPARE(Bytes(EditSystem), Bytes(system));
    QCOMPARE(WritesSince(*f.proc, from), 0);
    QVERIFY(!stillOpen);
    QVERIFY(!f.w().SignalGen());
    QVERIFY(gen.isNull());

    // The options entry refuses to open it again.
    Shown() = Notices();
    f.ui().QB_Option_Menu->On_Open_SignalGen_Dlg();
    QVERIFY(!f.w().SignalGen());
    QCOMPARE(Shown().count(QStringLiteral("数据已加密!")), 1);
}

// Should a generator meet the lock without having been told, its own controls refuse: the rows'
// mutes, the type buttons, the sliders and the entries write nothing, and it shows the stored
// values again.
void TestSignalGen::lockedGeneratorWritesNothing()
{
    Fixture f;
    EditSystem.SysBlock10.signalType = 1;
    SignalGenDlg *gen = OpenGenerator(f);
    DataLocked = true;
    const GroupData sound = EditBlock;
    const SystemData system = EditSystem;

    ClickMuteAndType(gen);
    QTest::keyClick(gen->Row(5)->QBtn_Mute, Qt::Key_Space);
    gen->Row(6)->on_QBtn_Mute_clicked(); // a click that comes past the window's own filter
    gen->QSlider_Signal_SL->SetValue(12, true);
    gen->QSlider_Freq_SL->SetValue(10, true);
    TypeInto(gen->QSP_SignalGen_Freq, QStringLiteral("1100"));
    TypeInto(gen->QSP_SignalGen_Vol, QStringLiteral("-30"));
    QTest::qWait(20);
    QCOMPARE(Bytes(EditBlock), Bytes(sound));
    QCOMPARE(Bytes(EditSystem), Bytes(system));
    QCOMPARE(CheckedType(gen), 1);
    QVERIFY(!gen->Row(3)->QBtn_Mute->IsSelected());
    QCOMPARE(gen->QSlider_Signal_SL->Value(), int(system.SysBlock10.signalGain));
    QCOMPARE(gen->QSlider_Freq_SL->Value(), XoverFreqIndex(system.SysBlock10.sineFreq));
    QCOMPARE(gen->QSP_SignalGen_Freq->text(), QStringLiteral("%1Hz").arg(system.SysBlock10.sineFreq));
    DataLocked = false;
}

QTEST_MAIN(TestSignalGen)
#include "test_signalgen.moc"
