// The main window under the hand, each row beside a plain reference measured in the same run.
// Every action is followed by the paint it causes (posted events delivered until nothing is
// left), as the event loop would do it.
//
//   StartUp          the program's start (skin, language, splash, main window) to the shown
//                    window, less the splash's three seconds, with the real pause; beside a
//                    window of as many plain widgets made and shown; splash_ms, create_ms,
//                    warm_ms, pause_ms and show_ms are the splash, the making of the main window
//                    and the warm-up of its pages (both while the splash is up), what was left
//                    of the pause and the window's showing with the first paint (and the pages'
//                    warm-up again once the delayed style sheets have come due)
//   CreateMainWindow the main window made and shown once more in the same run; beside the same
//                    plain window
//   PageSwitch/n     a click on page button n (from another page), page shown and painted;
//                    beside page n's repaint with nothing changed; timed once every page has
//                    been shown for a second, in which what it draws while the program is idle
//                    (the mixer's entry pictures) is drawn: idle_cpu_ms is the CPU time of that
//                    second
//   FirstVisit/n     the first click on page button n (n = 1..4) after start, in a program of
//                    its own for each run (the program's start with the warm-up of its pages,
//                    VXR_BENCH_NO_WARMUP=1 without), half a second after the window was shown,
//                    painted; beside the median of the same program's later visits of page n,
//                    each half a second after the click before; ratio is the median of each
//                    run's first over its later visits; hot_ms: later visits right after the
//                    click before
//   SelectOutput     a click on each output strip in turn on the output EQ page, painted
//   SelectInput      the same for the input strips on the input EQ page
//   GraphDrag16      one drag step of a band on the input graph with all 16 curves shown
//   MixerRepaint     the mixer page repainted with nothing changed, a second after it was shown;
//                    beside a plain window of as many widgets repainted
//   RefreshAll       the refresh of every page after the whole sound changed (two sounds in
//                    turn), painted; beside the repaint of a plain window of as many widgets as
//                    the main window
//
// Counters: median_ms and worst_ms of the iterations, base_ms the reference, ratio = median
// over the reference. VXR_BENCH_SCALE=1.5 runs at scale 1.5.

#include "bench/BenchTiming.h"

#include "app/ProgramStart.h"
#include "widgets/QMsgBox.h"
#include "app/SkinLoader.h"
#include "app/Zelvan.h"
#include "app/ZelvanForm.h"
#include "model/DataStore.h"
#include "model/Defaults.h"
#include "model/TimeScale.h"
#include "pages/input/InputEQForm.h"
#include "pages/input/MixerForm.h"
#include "pages/output/EQForm.h"
#include "resources/Resources.h"
#include "widgets/eq/CCFStatic.h"
#include "widgets/eq/EQFilter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

using benchtiming::Clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// Delivers posted events (the paint requests among them) until none is left.
void Settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Times of single runs; the reference is timed the same way.
struct Samples {
    std::vector<double> s;
    void Add(double v) { s.push_back(v); }
    double Median()
    {
        if (s.empty())
            return 0;
        std::vector<double> c = s;
        std::nth_element(c.begin(), c.begin() + c.size() / 2, c.end());
        return c[c.size() / 2];
    }
    double Worst() const { return s.empty() ? 0 : *std::max_element(s.begin(), s.end()); }
};

// Median of `runs` timed calls of fn, at least 3.
double MedianOf(const std::function<void()> &fn, int runs)
{
    Samples m;
    for (int i = 0; i < std::max(3, runs); ++i) {
        const auto t = Clock::now();
        fn();
        m.Add(Seconds(t));
    }
    return m.Median();
}

void Report(benchmark::State &state, Samples &samples, double base)
{
    const double median = samples.Median();
    state.counters["median_ms"] = median * 1e3;
    state.counters["worst_ms"] = samples.Worst() * 1e3;
    state.counters["base_ms"] = base * 1e3;
    if (base > 0)
        state.counters["ratio"] = median / base;
}

// A window of `count` plain widgets: labels and buttons with texts, in rows of panels.
std::unique_ptr<QWidget> PlainWindow(int count)
{
    auto w = std::make_unique<QWidget>();
    w->resize(int(1280 * UiScale), int(730 * UiScale));
    QWidget *panel = nullptr;
    for (int i = 1; i < count; ++i) {
        if (i % 40 == 1) {
            panel = new QWidget(w.get());
            panel->setGeometry((i / 40 % 10) * 128, (i / 400) * 70, 128, 70);
            continue;
        }
        QWidget *c = nullptr;
        if (i % 3 == 0)
            c = new QPushButton(QStringLiteral("按钮 %1").arg(i), panel);
        else if (i % 3 == 1)
            c = new QLabel(QStringLiteral("Label %1").arg(i), panel);
        else
            c = new QWidget(panel);
        c->setGeometry((i % 4) * 32, (i % 40) / 4 * 7, 30, 7);
    }
    return w;
}

int WidgetCount(const QWidget *w)
{
    return 1 + int(w->findChildren<QWidget *>().size());
}

// Seconds to make a window with `make`, show it and paint it, with its widget count; it is
// taken down afterwards, outside the time.
template <class Make> double MadeAndShown(Make &&make, int *widgets = nullptr)
{
    const auto t = Clock::now();
    auto w = make();
    w->show();
    Settle();
    const double spent = Seconds(t);
    if (widgets)
        *widgets = WidgetCount(w.get());
    w.reset();
    Settle();
    return spent;
}

// Seconds to make and show the plain window of `count` widgets (median of a few), timed as the
// main window is.
double PlainWindowShown(int count)
{
    static double cached = 0;
    static int cachedCount = 0;
    if (cachedCount != count) {
        Samples made;
        for (int i = 0; i < 3; ++i)
            made.Add(MadeAndShown([count] { return PlainWindow(count); }));
        cached = made.Median();
        cachedCount = count;
    }
    return cached;
}

double PlainRepaint(int count)
{
    std::unique_ptr<QWidget> w = PlainWindow(count);
    w->show();
    Settle();
    return MedianOf([&] { w->repaint(); }, 20);
}

// The program's main window, made once and shared by the rows that act on it.
struct Program {
    std::unique_ptr<Zelvan> window;
    int widgets = 0;
    GroupData sounds[2];
    int sound = 0;

    Zelvan &w()
    {
        if (!window) {
            window = std::make_unique<Zelvan>();
            window->resize(int(1280 * UiScale), int(730 * UiScale));
            window->show();
            Settle();
            widgets = WidgetCount(window.get());
        }
        return *window;
    }
    void ShowPage(int page)
    {
        QTest::mouseClick(w().PageButtons().at(page), Qt::LeftButton);
        Settle();
    }
    QWidget *Page(int page) { return w().Form()->mainTabWidget->widget(page); }

    // Each page shown once and left shown for a second, so that what it draws while the
    // program is idle afterwards is drawn, with the CPU time of that second.
    double idleCpu[5] = {};
    bool everyPageSeen = false;
    void SeeEveryPage()
    {
        if (everyPageSeen)
            return;
        everyPageSeen = true;
        for (int page = 0; page < 5; ++page) {
            ShowPage(page);
            const double cpu = benchtiming::ProcessCpuSeconds();
            QTest::qWait(1000);
            idleCpu[page] = benchtiming::ProcessCpuSeconds() - cpu;
        }
    }
};

Program &Prog()
{
    static Program p;
    return p;
}

// A sound unlike the defaults in every kind of value the pages show.
void MakeSecondSound(GroupData &g)
{
    for (int ch = 0; ch < InputChannelCount; ++ch) {
        InChannelData &in = g.inputs[ch];
        for (int j = 0; j < InputBandCount; ++j) {
            in.bands[j].gain = uint16_t(480 + (j * 41 + ch * 13) % 241);
            in.bands[j].bwIndex = uint16_t((j * 29 + ch) % 296);
        }
        in.ctrl.gain = uint16_t(300 + ch * 7);
        in.ctrl.polarity = uint8_t(ch & 1);
        in.xover = XoverData{uint16_t(40 + ch * 10), uint8_t(ch % 3), uint8_t(ch % 8),
                             uint16_t(8000 + ch * 500), uint8_t((ch + 1) % 3), uint8_t((ch + 3) % 8)};
    }
    for (int ch = 0; ch < OutputChannelCount; ++ch) {
        OutChannelData &o = g.outputs[ch];
        for (int j = 0; j < OutputBandCount - 1; ++j) {
            o.bands[j].gain = uint16_t(480 + (j * 37 + ch * 11) % 241);
            o.bands[j].bwIndex = uint16_t((j * 53) % 296);
        }
        o.ctrl.gain = uint16_t(400 + ch * 9);
        o.ctrl.delay = uint16_t(ch * 97);
        o.ctrl.polarity = uint8_t(ch & 1);
        o.xover = XoverData{uint16_t(60 + ch * 20), 1, 7, uint16_t(12000 - ch * 300), 0, 7};
        for (int m = 0; m < MixSourceCount; ++m)
            o.mix[m] = uint8_t((m * 7 + ch * 3) % 101);
    }
}

// The start-up steps, with the splash pause and its picture timed on their own and no link.
class TimedStart : public ProgramStart
{
public:
    double pause = 0;
    double splash = 0;
    double create = 0;
    double warm = 0;
    double show = 0;

protected:
    Zelvan *CreateMainWindow() override
    {
        const auto t = Clock::now();
        Zelvan *w = ProgramStart::CreateMainWindow();
        create = Seconds(t);
        return w;
    }
    void WarmUpPages(Zelvan *window) override
    {
        // VXR_BENCH_NO_WARMUP=1: the pages are first laid out and painted when first shown.
        if (qEnvironmentVariableIntValue("VXR_BENCH_NO_WARMUP") == 1)
            return;
        const auto t = Clock::now();
        ProgramStart::WarmUpPages(window);
        warm = Seconds(t);
    }
    void ShowMainWindow(QApplication &app, Zelvan *window) override
    {
        const auto t = Clock::now();
        ProgramStart::ShowMainWindow(app, window);
        Settle();
        show = Seconds(t);
    }
    void ShowSplash() override
    {
        const auto t = Clock::now();
        ProgramStart::ShowSplash();
        splash = Seconds(t);
    }
    void PauseOnSplash() override
    {
        const auto t = Clock::now();
        ProgramStart::PauseOnSplash();
        pause = Seconds(t);
    }
    void ScheduleLink(Zelvan *) override {}
};

void StartUp(benchmark::State &state)
{
    Samples samples;
    Samples splash;
    Samples create;
    Samples warm;
    Samples show;
    int widgets = 0;
    Samples pause;
    const double factor = TimeScale::Factor();
    TimeScale::SetFactorForTests(1.0);
    for (auto _ : state) {
        const float scale = UiScale;
        TimedStart start;
        const auto t = Clock::now();
        std::unique_ptr<Zelvan> window(start.Start(*qApp));
        Settle();
        const double spent = Seconds(t) - SplashPauseMs / 1e3;
        state.SetIterationTime(spent);
        samples.Add(spent);
        splash.Add(start.splash);
        create.Add(start.create);
        warm.Add(start.warm);
        pause.Add(start.pause);
        show.Add(start.show);
        widgets = WidgetCount(window.get());
        qApp->removeEventFilter(window.get());
        window.reset();
        Settle();
        // The start computes the scale from the screen; the rows keep the one asked for.
        UiScale = scale;
        LoadTheme(0);
    }
    TimeScale::SetFactorForTests(factor);
    Report(state, samples, PlainWindowShown(widgets));
    state.counters["splash_ms"] = splash.Median() * 1e3;
    state.counters["create_ms"] = create.Median() * 1e3;
    state.counters["warm_ms"] = warm.Median() * 1e3;
    state.counters["pause_ms"] = pause.Median() * 1e3;
    state.counters["show_ms"] = show.Median() * 1e3;
    state.counters["widgets"] = widgets;
}
BENCHMARK(StartUp)->Iterations(3)->Unit(benchmark::kMillisecond)->UseManualTime();

void CreateMainWindow(benchmark::State &state)
{
    Samples samples;
    int widgets = 0;
    for (auto _ : state) {
        const double spent = MadeAndShown([] { return std::make_unique<Zelvan>(); }, &widgets);
        state.SetIterationTime(spent);
        samples.Add(spent);
    }
    Report(state, samples, PlainWindowShown(widgets));
    state.counters["widgets"] = widgets;
}
BENCHMARK(CreateMainWindow)->Unit(benchmark::kMillisecond)->UseManualTime();

void PageSwitch(benchmark::State &state)
{
    const int page = int(state.range(0));
    Program &p = Prog();
    p.SeeEveryPage();
    p.ShowPage(page);
    QWidget *shown = p.Page(page);
    const double base = MedianOf([shown] { shown->repaint(); }, 10);
    Samples samples;
    int n = 0;
    for (auto _ : state) {
        // From each of the other pages in turn.
        p.ShowPage((page + 1 + n++ % 4) % 5);
        const auto t = Clock::now();
        QTest::mouseClick(p.w().PageButtons().at(page), Qt::LeftButton);
        Settle();
        const double spent = Seconds(t);
        state.SetIterationTime(spent);
        samples.Add(spent);
    }
    Report(state, samples, base);
    state.counters["idle_cpu_ms"] = p.idleCpu[page] * 1e3;
}
BENCHMARK(PageSwitch)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseManualTime();

// A page's first visit happens once in a program's life, so each is timed in a program of its
// own: this benchmark started again with FirstVisitFlag and the page. It starts as the program
// does, with the splash's real pause (the window's delayed style sheets then come due as it is
// shown) and no link, and clicks the page button after a pause of VisitPauseMs. Each page is then
// seen, as PageSwitch finds them, and the page is visited again from each other page in turn:
// after the same pause, and back to back. It prints the seconds of the first visit and the
// medians of the later ones, in that order.
constexpr char FirstVisitFlag[] = "--first-visit=";
// What a click after a pause costs more than one right after another (the caches have gone
// cold meanwhile) is no cost of a first visit: the first is compared with later visits after
// the same pause.
constexpr int VisitPauseMs = 500;

// The program's start as TimedStart, with the scale the benchmark was asked for.
class VisitStart : public TimedStart
{
protected:
    void ComputeScale() override {}
};

int FirstVisitChild(int page)
{
    QSettings(SettingsOrg, SettingsAppSetting).setValue(SettingsKeyLang, LanguageId);
    const double factor = TimeScale::Factor();
    TimeScale::SetFactorForTests(1.0);
    VisitStart start;
    std::unique_ptr<Zelvan> window(start.Start(*qApp));
    TimeScale::SetFactorForTests(factor);
    QTest::qWait(VisitPauseMs);
    const QList<QPushButton *> &buttons = window->PageButtons();
    auto visit = [&](int to) {
        const auto t = Clock::now();
        QTest::mouseClick(buttons.at(to), Qt::LeftButton);
        Settle();
        return Seconds(t);
    };
    const double first = visit(page);
    // As PageSwitch finds them: each page seen, the timed one for a second (the mixer draws
    // its entry pictures meanwhile).
    QTest::qWait(1000);
    for (int other = 0; other < 5; ++other) {
        if (other != page) {
            visit(other);
            QTest::qWait(300);
        }
    }
    Samples paused;
    Samples hot;
    for (int n = 0; n < 8; ++n) {
        visit((page + 1 + n % 4) % 5);
        if (n < 4) {
            QTest::qWait(VisitPauseMs);
            paused.Add(visit(page));
        } else {
            hot.Add(visit(page));
        }
    }
    std::printf("%.9f %.9f %.9f\n", first, paused.Median(), hot.Median());
    std::fflush(stdout);
    qApp->removeEventFilter(window.get());
    return 0;
}

void FirstVisit(benchmark::State &state)
{
    const int page = int(state.range(0));
    Samples first;
    Samples later;
    Samples hot;
    Samples ratio;
    for (auto _ : state) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QLatin1String(FirstVisitFlag) + QString::number(page)});
        if (!child.waitForFinished(120000) || child.exitCode() != 0) {
            state.SkipWithError("the first-visit program failed");
            break;
        }
        const QList<QByteArray> figures = child.readAllStandardOutput().simplified().split(' ');
        if (figures.size() != 3) {
            state.SkipWithError("the first-visit program printed no figures");
            break;
        }
        const double f = figures.at(0).toDouble();
        const double l = figures.at(1).toDouble();
        state.SetIterationTime(f);
        first.Add(f);
        later.Add(l);
        hot.Add(figures.at(2).toDouble());
        if (l > 0)
            ratio.Add(f / l);
    }
    Report(state, first, later.Median());
    // Each run's first visit over its own later ones, the median of those.
    state.counters["ratio"] = ratio.Median();
    state.counters["hot_ms"] = hot.Median() * 1e3;
}
BENCHMARK(FirstVisit)->DenseRange(1, 4)->Iterations(3)->Unit(benchmark::kMillisecond)->UseManualTime();

// Clicks on the strips of a page in turn (each a change of channel), painted.
template <class Page> void SelectStrips(benchmark::State &state, int pageIndex, Page *page)
{
    Program &p = Prog();
    p.ShowPage(pageIndex);
    const double base = MedianOf([page] { page->repaint(); }, 10);
    Samples samples;
    int n = 0;
    const int count = int(page->strips.size());
    for (auto _ : state) {
        QWidget *strip = page->strips.at(n++ % count);
        const auto t = Clock::now();
        QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(2, 2));
        Settle();
        const double spent = Seconds(t);
        state.SetIterationTime(spent);
        samples.Add(spent);
    }
    Report(state, samples, base);
}

void SelectOutput(benchmark::State &state)
{
    SelectStrips(state, 2, Prog().w().OutputEq());
}
BENCHMARK(SelectOutput)->Unit(benchmark::kMillisecond)->UseManualTime();

void SelectInput(benchmark::State &state)
{
    SelectStrips(state, 1, Prog().w().InputEq());
}
BENCHMARK(SelectInput)->Unit(benchmark::kMillisecond)->UseManualTime();

void MoveHeld(QWidget *w, QPoint pos)
{
    QMouseEvent e(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void GraphDrag16(benchmark::State &state)
{
    Program &p = Prog();
    for (int ch = 0; ch < InputChannelCount; ++ch)
        InputCurveShown[ch] = 1;
    {
        StoreGuard guard;
        MakeSecondSound(EditBlock);
    }
    p.w().RefreshAllPages(false);
    p.ShowPage(1);
    InputEQForm *page = p.w().InputEq();
    page->SelectInputChannel(0);
    Settle();
    auto *graph = page->findChild<CCFStatic *>(QStringLiteral("QInputEQ_Map"));
    const double base = MedianOf([graph] { graph->repaint(); }, 10);
    const int band = 3;
    const QPoint at = graph->CurrentModel()->MarkerRect(band).center().toPoint();
    MoveHeld(graph, at);
    QTest::mousePress(graph, Qt::LeftButton, {}, at);
    Samples samples;
    int n = 0;
    for (auto _ : state) {
        const QPoint to = at + QPoint(0, (n++ & 1) ? 0 : -20);
        const auto t = Clock::now();
        MoveHeld(graph, to);
        Settle();
        const double spent = Seconds(t);
        state.SetIterationTime(spent);
        samples.Add(spent);
    }
    QTest::mouseRelease(graph, Qt::LeftButton, {}, at);
    Settle();
    for (int ch = 0; ch < InputChannelCount; ++ch)
        InputCurveShown[ch] = 0;
    Report(state, samples, base);
}
BENCHMARK(GraphDrag16)->Unit(benchmark::kMillisecond)->UseManualTime();

void MixerRepaint(benchmark::State &state)
{
    Program &p = Prog();
    p.ShowPage(4);
    QWidget *page = p.Page(4);
    const double base = PlainRepaint(WidgetCount(page));
    p.ShowPage(4);
    // As a user finds it: the pictures of its entries are drawn while the program is idle.
    QTest::qWait(1000);
    Samples samples;
    for (auto _ : state) {
        const auto t = Clock::now();
        page->repaint();
        const double spent = Seconds(t);
        state.SetIterationTime(spent);
        samples.Add(spent);
    }
    Report(state, samples, base);
    state.counters["widgets"] = WidgetCount(page);
}
BENCHMARK(MixerRepaint)->Unit(benchmark::kMillisecond)->UseManualTime();

void RefreshAll(benchmark::State &state)
{
    Program &p = Prog();
    Zelvan &w = p.w();
    {
        StoreGuard guard;
        p.sounds[0] = DefaultsBlock;
        p.sounds[1] = DefaultsBlock;
        MakeSecondSound(p.sounds[1]);
    }
    const double base = PlainRepaint(p.widgets);
    p.ShowPage(2);
    Samples samples;
    for (auto _ : state) {
        {
            StoreGuard guard;
            p.sound ^= 1;
            EditBlock = p.sounds[p.sound];
        }
        const auto t = Clock::now();
        w.RefreshAllPages(false);
        Settle();
        const double spent = Seconds(t);
        state.SetIterationTime(spent);
        samples.Add(spent);
    }
    Report(state, samples, base);
}
BENCHMARK(RefreshAll)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's own preparation: its application attributes and its data.
    ProgramStart().Prepare();
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    TimeScale::SetFactorForTests(0.001);
    InitResources();
    SetMsgBoxAnswerHook([](const QString &, int, int, int) { return 0; });
    bool ok = false;
    const float scale = qEnvironmentVariable("VXR_BENCH_SCALE").toFloat(&ok);
    UiScale = ok && scale > 0.0f ? scale : 1.0f;
    LanguageId = 2;
    LoadTheme(0);
    if (argc == 2 && std::strncmp(argv[1], FirstVisitFlag, std::strlen(FirstVisitFlag)) == 0)
        return FirstVisitChild(std::atoi(argv[1] + std::strlen(FirstVisitFlag)));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    Prog().window.reset();
    benchmark::Shutdown();
    return 0;
}
