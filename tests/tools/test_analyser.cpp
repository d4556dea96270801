// The analyser window opened from the main window: how device levels map onto the 31 bars and
// fall back, the channel choice and what reaches the processor, bridged pairs, bytes out of
// range, the language switch's guard, reopening, the frame's double click and edges, and replies
// faster than the screen: every one taken, painted at the screen's rate.
#include "app/test_linkctl_fixture.h"

#include "model/LinkRules.h"
#include "support/WidgetHelpers.h"
#include "tools/RTADlg.h"
#include "widgets/ComBoxBtn.h"
#include "widgets/PixmapSlider.h"
#include "widgets/RTA_ProgressBar.h"

#include <QAbstractItemView>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTimer>
#include <QWindow>

#include <functional>

using namespace linkctl;

namespace {

RTADlg *OpenAnalyser(Fixture &f)
{
    f.w().on_QBtn_RTA_gui_clicked();
    return f.w().Analyser();
}

using widgethelpers::PaintCounter;

// Meter replies through the main window, one every `intervalMs`, band i of reply n at bar value
// shown(n, i). Runs a loop of its own: the test library's waits sleep between their passes, which
// would feed no faster than the screen. Returns the seconds from the first reply to the last.
double FeedReplies(Fixture &f, int replies, int intervalMs, const std::function<int(int, int)> &shown)
{
    int fed = 0;
    double seconds = 0;
    QElapsedTimer clock;
    QEventLoop loop;
    QTimer feeder;
    feeder.setTimerType(Qt::PreciseTimer);
    QObject::connect(&feeder, &QTimer::timeout, [&] {
        if (fed == 0)
            clock.start();
        for (int i = 0; i < RTADlg::BandCount; ++i)
            LampLevels[i] = shown(fed, i) + RTADlg::LevelBase - RtaLevelOffset;
        f.w().SLOT_ReLampDataOver();
        if (++fed == replies) {
            seconds = clock.nsecsElapsed() / 1e9;
            loop.quit();
        }
    });
    feeder.start(intervalMs);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    return fed == replies ? seconds : 0;
}

// Every bar shows the levels it holds.
bool AllShown(RTADlg *rta)
{
    for (int i = 0; i < RTADlg::BandCount; ++i) {
        const RTA_ProgressBar *bar = rta->Bar(i);
        if (bar->ShownBarLevel() != bar->BarLevel() || bar->ShownPeakLevel() != bar->PeakLevel())
            return false;
    }
    return true;
}

bool ItemEnabled(RTADlg *rta, int row)
{
    auto *model = qobject_cast<QStandardItemModel *>(rta->QComboBox_CH->model());
    return model && model->item(row) && model->item(row)->isEnabled();
}

} // namespace

class TestAnalyser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpProgram(); }
    void init()
    {
        RtaLevelOffset = 30;
        RtaSensitivity = 0;
        RtaFollowsOutput = 0;
    }

    void levelMapping_data();
    void levelMapping();
    void barsFallBackByTheHoldTime();
    void repliesFasterThanTheScreenArePaintedAtItsRate();
    void paintedRowsMatchAWholeRepaint();
    void channelChoiceDrivesTheEqPageAndTheProcessor();
    void channelByteOutOfRangeIsIgnored();
    void bridgedPartnerCannotBeChosen();
    void languageSwitchKeepsTheChoices();
    void userChoiceCountsRightAfterALanguageSwitch();
    void reopeningKeepsGainSensitivityAndFollow();
    void frameDoubleClickAndEdges();
};

void TestAnalyser::levelMapping_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("shown");   // 0: the bar is not fed
    QTest::newRow("57 at the default gain") << 57 << 30 << 0;
    QTest::newRow("58 at the default gain") << 58 << 30 << 1;
    QTest::newRow("117 fills the bar") << 117 << 30 << 60;
    QTest::newRow("200 is clamped") << 200 << 30 << 60;
    QTest::newRow("gain slider at 0") << 88 << 0 << 1;
    QTest::newRow("gain slider at 60") << 28 << 60 << 1;
    QTest::newRow("negative level") << -50 << 60 << 0;
}

void TestAnalyser::levelMapping()
{
    QFETCH(int, level);
    QFETCH(int, offset);
    QFETCH(int, shown);
    Fixture f;
    RTADlg *rta = OpenAnalyser(f);
    QVERIFY(rta);
    rta->QSlider_RTADB->SetValue(offset, true);
    QCOMPARE(RtaLevelOffset, offset);
    for (int i = 0; i < RTADlg::BandCount; ++i)
        LampLevels[i] = i == 12 ? level : 0;
    // The meter reply reaches the window through the main window.
    f.w().SLOT_ReLampDataOver();
    QCOMPARE(rta->Bar(12)->Value(), shown);
    QCOMPARE(rta->Bar(12)->BarLevel(), shown);
    QCOMPARE(rta->Bar(11)->BarLevel(), 0);
}

void TestAnalyser::barsFallBackByTheHoldTime()
{
    Fixture f;
    RTADlg *rta = OpenAnalyser(f);
    LampLevels[0] = 117;   // 60
    LampLevels[1] = 117;
    rta->UpdateLevelBars();
    RTA_ProgressBar *fast = rta->Bar(0);
    // "High" holds 0 ms: one unit every 20 ms, the peak line one every 100 ms.
    QCOMPARE(fast->BarPeriod(), 20);
    QTRY_COMPARE_WITH_TIMEOUT(fast->BarLevel(), 0, 5000);
    QVERIFY(fast->PeakLevel() > 0);
    QVERIFY(fast->PeakLevel() < 60);
    // "Low" holds 400 ms.
    rta->QCom_LMD->setCurrentIndex(2);
    QCOMPARE(RtaSensitivity, 2);
    QCOMPARE(rta->Bar(1)->BarPeriod(), 420);
    QCOMPARE(rta->Bar(30)->PeakPeriod(), 900);
    rta->UpdateLevelBars();
    QTest::qWait(200);
    QVERIFY(rta->Bar(1)->BarLevel() >= 59);
}

void TestAnalyser::repliesFasterThanTheScreenArePaintedAtItsRate()
{
    // "Low" sensitivity: bars fall 420 ms and peaks 900 ms after their last rise, longer than
    // the burst takes.
    RtaSensitivity = 2;
    Fixture f;
    RTADlg *rta = OpenAnalyser(f);
    QVERIFY(QTest::qWaitForWindowExposed(rta));
    PaintCounter paints(rta);

    // Even bands rise with every reply; odd bands stay at 20 but for one reply each near the end
    // with 58, which a frame most likely never sees on its own.
    constexpr int Replies = 50;
    auto shown = [](int n, int band) {
        if (band % 2 == 0)
            return 5 + n;
        return n == Replies - 20 + band / 2 % 16 ? 58 : 20;
    };
    QElapsedTimer clock;
    clock.start();
    const double feedSeconds = FeedReplies(f, Replies, 1, shown);
    QVERIFY(feedSeconds > 0);
    QVERIFY2(Replies / feedSeconds > 2 * RTADlg::FramesPerSecond,
             qPrintable(QStringLiteral("only %1 replies a second").arg(Replies / feedSeconds)));

    for (int i = 0; i < RTADlg::BandCount; ++i) {
        const RTA_ProgressBar *bar = rta->Bar(i);
        QCOMPARE(bar->Value(), shown(Replies - 1, i));
        QCOMPARE(bar->PeakLevel(), i % 2 == 0 ? shown(Replies - 1, i) : 58);
        if (i % 2 == 0)
            QCOMPARE(bar->BarLevel(), shown(Replies - 1, i));
    }
    // The moves of the last replies reach the picture too.
    QTRY_VERIFY_WITH_TIMEOUT(AllShown(rta), 5000);
    QCOMPARE(rta->Bar(0)->ShownBarLevel(), shown(Replies - 1, 0));
    QCOMPARE(rta->Bar(1)->ShownPeakLevel(), 58);
    const double seconds = clock.nsecsElapsed() / 1e9;
    // At most one paint per screen period, the first at once, and two spare for the freshly
    // opened window placing its axis labels.
    QVERIFY2(paints.count <= int(seconds * RTADlg::FramesPerSecond) + 3,
             qPrintable(QStringLiteral("%1 paints in %2 s").arg(paints.count).arg(seconds)));
}

void TestAnalyser::paintedRowsMatchAWholeRepaint()
{
    // "High": bars fall every 20 ms and peaks every 100 ms, so that frames see bars, peak lines
    // above them and both moving either way.
    RtaSensitivity = 0;
    Fixture f;
    RTADlg *rta = OpenAnalyser(f);
    QVERIFY(QTest::qWaitForWindowExposed(rta));
    QVERIFY(FeedReplies(f, 80, 4, [](int n, int band) { return (n * 7 + band * 13) % 61; }) > 0);
    for (int i = 0; i < RTADlg::BandCount; ++i) {
        rta->Bar(i)->LineTimer()->stop();
        rta->Bar(i)->PeakTimer()->stop();
    }
    QTRY_VERIFY_WITH_TIMEOUT(AllShown(rta), 5000);
    bool peakLineShown = false;
    for (int i = 0; i < RTADlg::BandCount; ++i)
        peakLineShown |= rta->Bar(i)->ShownPeakLevel() > rta->Bar(i)->ShownBarLevel() + 1;
    QVERIFY(peakLineShown);
    QCoreApplication::processEvents();
    // What the window painted, frame by frame, against painting the bar area anew.
    const QRect area = rta->QWidget_RTABarRect->geometry();
    auto onScreen = [rta, area] {
        return rta->windowHandle()->screen()->grabWindow(rta->winId()).copy(area).toImage();
    };
    const QImage painted = onScreen();
    rta->repaint(area);
    QVERIFY(onScreen() == painted);
}

void TestAnalyser::channelChoiceDrivesTheEqPageAndTheProcessor()
{
    Fixture f;
    QVERIFY(f.link());
    RtaFollowsOutput = 1;
    RTADlg *rta = OpenAnalyser(f);
    QVERIFY(rta->QB_Binding->isChecked());
    QCOMPARE(rta->QB_Binding->text(), QStringLiteral("跟随"));
    QSignalSpy chosen(rta, &RTADlg::outCH_Changed);
    rta->QComboBox_CH->setCurrentIndex(4);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).toInt(), 4);
    QCOMPARE(int(EditSystem.SysBlock6.analyserChannel), 4);
    QCOMPARE(RtaFollowsOutput, uint8_t(0));
    QVERIFY(!rta->QB_Binding->isChecked());
    QCOMPARE(rta->QB_Binding->text(), QStringLiteral("固定"));
    QCOMPARE(CurOutputChannel, 4);
    QTRY_COMPARE_WITH_TIMEOUT(int(f.proc->systemBytes().at(16 + 3)), 4, 15000);

    // The store already holds what the list is set to: nothing more happens.
    rta->SyncChannelCombo();
    QCOMPARE(chosen.count(), 1);
    rta->QB_Binding->click();
    QCOMPARE(RtaFollowsOutput, uint8_t(1));
}

void TestAnalyser::channelByteOutOfRangeIsIgnored()
{
    Fixture f;
    EditSystem.SysBlock6.analyserChannel = 20;
    RTADlg *rta = OpenAnalyser(f);
    QCOMPARE(rta->QComboBox_CH->count(), 14);
    QCOMPARE(rta->QComboBox_CH->currentIndex(), -1);
    QSignalSpy chosen(rta, &RTADlg::outCH_Changed);
    rta->On_ComboBox_CH_Changed(-1);
    rta->On_ComboBox_CH_Changed(14);
    QCOMPARE(chosen.count(), 0);
    QCOMPARE(int(EditSystem.SysBlock6.analyserChannel), 20);
    rta->QComboBox_CH->setCurrentIndex(2);
    QCOMPARE(int(EditSystem.SysBlock6.analyserChannel), 2);
    QCOMPARE(chosen.count(), 1);
}

void TestAnalyser::bridgedPartnerCannotBeChosen()
{
    Fixture f;
    RTADlg *rta = OpenAnalyser(f);
    QVERIFY(ItemEnabled(rta, 9) && ItemEnabled(rta, 11));
    SetBtlMode(8, true);
    f.w().RefreshBridgeViews();
    QVERIFY(!ItemEnabled(rta, 9));
    QVERIFY(ItemEnabled(rta, 11));
    SetBtlMode(8, false);
    SetBtlMode(10, true);
    f.w().RefreshBridgeViews();
    QVERIFY(ItemEnabled(rta, 9));
    QVERIFY(!ItemEnabled(rta, 11));
    SetBtlMode(10, false);
}

void TestAnalyser::languageSwitchKeepsTheChoices()
{
    Fixture f;
    EditSystem.SysBlock6.analyserChannel = 6;
    RtaSensitivity = 1;
    RtaFollowsOutput = 1;
    RTADlg *rta = OpenAnalyser(f);
    QSignalSpy chosen(rta, &RTADlg::outCH_Changed);
    rta->RetranslateTexts();
    QCOMPARE(rta->QComboBox_CH->currentIndex(), 6);
    QCOMPARE(rta->QCom_LMD->currentIndex(), 1);
    QCOMPARE(int(EditSystem.SysBlock6.analyserChannel), 6);
    QCOMPARE(RtaSensitivity, 1);
    QCOMPARE(RtaFollowsOutput, uint8_t(1));
    // For a while after the switch, choices in either list are ignored.
    QVERIFY(rta->IsComboGuarded());
    rta->QComboBox_CH->setCurrentIndex(3);
    rta->QCom_LMD->setCurrentIndex(2);
    QCOMPARE(int(EditSystem.SysBlock6.analyserChannel), 6);
    QCOMPARE(RtaSensitivity, 1);
    QCOMPARE(chosen.count(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!rta->IsComboGuarded(), 3000);
    rta->QComboBox_CH->setCurrentIndex(5);
    QCOMPARE(int(EditSystem.SysBlock6.analyserChannel), 5);
}

void TestAnalyser::userChoiceCountsRightAfterALanguageSwitch()
{
    // The quiet time is for the refilled lists' own reports; a pick from the opened list is the
    // user's and is applied at once.
    Fixture f;
    EditSystem.SysBlock6.analyserChannel = 6;
    RtaSensitivity = 1;
    RTADlg *rta = OpenAnalyser(f);
    rta->show();
    QVERIFY(QTest::qWaitForWindowExposed(rta));
    QSignalSpy chosen(rta, &RTADlg::outCH_Changed);
    rta->RetranslateTexts();
    auto pick = [](ComBoxBtn *combo, int index) {
        QTest::mouseClick(combo->TextField(), Qt::LeftButton);
        QAbstractItemView *list = combo->view();
        QTRY_VERIFY(list->isVisible());
        const QRect item = list->visualRect(combo->model()->index(index, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
        QTRY_VERIFY(!list->isVisible());
    };
    pick(rta->QComboBox_CH, 3);
    pick(rta->QCom_LMD, 2);
    QVERIFY(rta->IsComboGuarded());
    QCOMPARE(int(EditSystem.SysBlock6.analyserChannel), 3);
    QCOMPARE(RtaSensitivity, 2);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).toInt(), 3);
}

void TestAnalyser::reopeningKeepsGainSensitivityAndFollow()
{
    Fixture f;
    RTADlg *rta = OpenAnalyser(f);
    rta->QSlider_RTADB->SetValue(45, true);
    rta->QCom_LMD->setCurrentIndex(2);
    rta->QB_Binding->click();
    QTest::mouseClick(rta->btnMenu_Close, Qt::LeftButton);
    QVERIFY(!f.w().Analyser());
    QTest::qWait(10);
    rta = OpenAnalyser(f);
    QCOMPARE(rta->QSlider_RTADB->Value(), 45);
    QCOMPARE(rta->QCom_LMD->currentIndex(), 2);
    QVERIFY(rta->QB_Binding->isChecked());
    QCOMPARE(rta->Bar(0)->HoldTime(), 400);
}

void TestAnalyser::frameDoubleClickAndEdges()
{
    Fixture f;
    RTADlg *rta = OpenAnalyser(f);
    QTest::mouseDClick(rta, Qt::LeftButton, Qt::NoModifier, QPoint(300, 45));
    QVERIFY(!rta->IsMaximised());
    QTest::mouseDClick(rta, Qt::LeftButton, Qt::NoModifier, QPoint(300, 35));
    QVERIFY(rta->IsMaximised());
    QTest::mouseDClick(rta, Qt::LeftButton, Qt::NoModifier, QPoint(300, 35));
    QVERIFY(!rta->IsMaximised());

    const QPoint tl(100, 100), br(999, 599);
    QCOMPARE(RTADlg::EdgeAt(tl, br, QPoint(995, 596), 1.0f), RTADlg::EdgeBottomRight);
    QCOMPARE(RTADlg::EdgeAt(tl, br, QPoint(101, 300), 1.0f), RTADlg::EdgeLeft);
    QCOMPARE(RTADlg::EdgeAt(tl, br, QPoint(998, 300), 1.0f), RTADlg::EdgeRight);
    QCOMPARE(RTADlg::EdgeAt(tl, br, QPoint(500, 102), 1.0f), RTADlg::EdgeTop);
    QCOMPARE(RTADlg::EdgeAt(tl, br, QPoint(500, 598), 1.0f), RTADlg::EdgeBottom);
    QCOMPARE(RTADlg::EdgeAt(tl, br, QPoint(500, 300), 1.0f), RTADlg::EdgeNone);
    QCOMPARE(RTADlg::EdgeAt(tl, br, QPoint(104, 300), 2.0f), RTADlg::EdgeLeft);
}

QTEST_MAIN(TestAnalyser)
#include "test_analyser.moc"
