// The analyser window fed 190 meter replies a second, as a linked processor sends them, in real
// time: paints a second ("paints_per_s") and the process's CPU time per second of replies
// ("cpu_pct", per cent of one core), beside its baseline in the same run. The baseline repaints
// every bar after every reply, as the window did before its paints kept to the screen's rate;
// the floor, "replies_only", stores the replies' levels with the window open but not fed.
// Levels move from one reply to the next, so that every reply lifts some bars.
//
// One iteration is 0.2 s of replies (38), after one such stretch untimed; a smoke run
// (--benchmark_min_time=0.01) runs one.
// Part of bench_pages: the offscreen platform unless QT_QPA_PLATFORM says otherwise (xcb under
// Xvfb).

#include "app/SkinLoader.h"
#include "bench/BenchTiming.h"
#include "model/DataStore.h"
#include "model/Defaults.h"
#include "resources/Resources.h"
#include "tests/support/WidgetHelpers.h"
#include "tools/RTADlg.h"
#include "widgets/RTA_ProgressBar.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

namespace analyserbench {

constexpr int RepliesPerSecond = 190;
constexpr int StretchReplies = 38;   // 0.2 s of replies

enum class Feed { RepliesOnly, EveryReplyPainted, ScreenPaced };

// The program's start-up as far as the window needs it, once; a target that already made its
// application keeps it.
void EnsureApp()
{
    if (QApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench_pages_analyser";
    static char *argv[] = {name, nullptr};
    InitAllData();
    // Kept to the end of the process: Qt's own globals go before a static's destructor would run.
    static QApplication *app = new QApplication(argc, argv);
    Q_UNUSED(app)
    InitResources();
    LoadTheme(0);
    UiScale = 1.0f;
    LanguageId = 2;
}

using benchtiming::ProcessCpuSeconds;

using widgethelpers::PaintCounter;

// Replies on a fixed clock: reply n is due n / 190 s after the first, whatever the lateness of
// the timer that brings it.
class ReplyClock
{
public:
    ReplyClock(RTADlg &rta, Feed feed) : m_rta(rta), m_feed(feed)
    {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Tick(); });
        m_clock.start();
    }

    // Runs the replies of one stretch; returns its length in seconds.
    double RunStretch()
    {
        const qint64 from = DueNs(m_next);
        m_end = m_next + StretchReplies;
        Tick();
        m_loop.exec();
        return double(DueNs(m_end) - from) / 1e9;
    }

private:
    qint64 DueNs(int n) const { return qint64(n) * 1000000000 / RepliesPerSecond; }

    void Tick()
    {
        const qint64 now = m_clock.nsecsElapsed();
        while (m_next < m_end && DueNs(m_next) <= now)
            Reply(m_next++);
        const qint64 until = DueNs(m_next) - now;
        if (m_next == m_end && until <= 0) {
            m_loop.quit();
            return;
        }
        m_timer.start(int((until + 999999) / 1000000));
    }

    void Reply(int n)
    {
        for (int i = 0; i < RTADlg::BandCount; ++i)
            LampLevels[i] = 60 + (i * 7 + n * 13) % 80;
        if (m_feed == Feed::RepliesOnly)
            return;
        m_rta.UpdateLevelBars();
        if (m_feed == Feed::EveryReplyPainted)
            for (int i = 0; i < RTADlg::BandCount; ++i)
                m_rta.Bar(i)->update();
    }

    RTADlg &m_rta;
    const Feed m_feed;
    QElapsedTimer m_clock;
    QTimer m_timer;
    QEventLoop m_loop;
    int m_next = 0;
    int m_end = 0;
};

void Analyser190(benchmark::State &state, Feed feed)
{
    EnsureApp();
    RTADlg rta;
    rta.show();
    if (!QTest::qWaitForWindowExposed(&rta)) {
        state.SkipWithError("the window was not shown");
        return;
    }
    rta.ApplySensitivity();
    if (feed == Feed::EveryReplyPainted)
        for (int i = 0; i < RTADlg::BandCount; ++i)
            rta.Bar(i)->SetFramePaced(false);
    ReplyClock replies(rta, feed);
    // One stretch untimed: the freshly opened window places its axis labels meanwhile.
    replies.RunStretch();
    PaintCounter paints(&rta);
    double seconds = 0;
    double cpu = 0;
    for (auto _ : state) {
        const double cpuBefore = ProcessCpuSeconds();
        seconds += replies.RunStretch();
        cpu += ProcessCpuSeconds() - cpuBefore;
    }
    if (seconds > 0) {
        state.counters["paints_per_s"] = paints.count / seconds;
        state.counters["cpu_pct"] = 100.0 * cpu / seconds;
    }
}
BENCHMARK_CAPTURE(Analyser190, replies_only, Feed::RepliesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Analyser190, every_reply_painted, Feed::EveryReplyPainted)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Analyser190, screen_paced, Feed::ScreenPaced)->Unit(benchmark::kMillisecond);

} // namespace analyserbench

