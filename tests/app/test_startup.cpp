// Start-up: the scale factor, the splash label, the start settings and language, the order of
// the steps, and the pages ready for their first showing.
#include "support/PrivateSettings.h"
#include "app/LanguageSwitcher.h"
#include "app/PageWarmUp.h"
#include "app/ProgramStart.h"
#include "app/Zelvan.h"
#include "app/ZelvanForm.h"
#include "model/DataStore.h"
#include "model/Defaults.h"
#include "model/TimeScale.h"
#include "resources/Resources.h"
#include "widgets/PaintMemo.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTabWidget>
#include <QElapsedTimer>
#include <QSplashScreen>
#include <QTextCodec>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

namespace {

void ClearSettings()
{
    QSettings(SettingsOrg, SettingsAppSetting).clear();
}

// Runs the real steps, but records the order and what each step finds in the store.
class RecordingStart : public ProgramStart
{
public:
    QStringList steps;
    float scaleAtSkin = 0.0f;
    int guideAtWindow = -1;
    int languageAtWindow = -1;
    bool splashBeforeWindow = false;
    Zelvan *window = nullptr;
    QElapsedTimer sinceSplash;
    qint64 windowMs = -1; // the making of the main window
    qint64 warmMs = -1;   // the warm-up of its pages
    bool hiddenAtWarmUp = false;
    qint64 splashUpMs = -1; // from the painted splash to the showing of the window

    void ReadSettings() override
    {
        steps << QStringLiteral("settings");
        ProgramStart::ReadSettings();
    }
    void ApplyLanguage() override
    {
        steps << QStringLiteral("language");
        ProgramStart::ApplyLanguage();
    }

protected:
    void SetHighDpiPixmaps() override { steps << QStringLiteral("high-dpi"); }
    void InitData() override
    {
        steps << QStringLiteral("init-data");
        ProgramStart::InitData();
    }
    void PrepareResources() override
    {
        steps << QStringLiteral("resources");
        ProgramStart::PrepareResources();
    }
    void ComputeScale() override
    {
        steps << QStringLiteral("scale");
        UiScale = 1.0f;
    }
    void SetCodec() override
    {
        steps << QStringLiteral("codec");
        ProgramStart::SetCodec();
    }
    void SetIdentity() override
    {
        steps << QStringLiteral("identity");
        ProgramStart::SetIdentity();
    }
    void LoadSkin() override
    {
        steps << QStringLiteral("skin");
        scaleAtSkin = UiScale;
        ProgramStart::LoadSkin();
    }
    void ShowSplash() override
    {
        steps << QStringLiteral("splash");
        ProgramStart::ShowSplash();
        sinceSplash.start();
    }
    void PauseOnSplash() override
    {
        steps << QStringLiteral("pause");
        ProgramStart::PauseOnSplash();
    }
    Zelvan *CreateMainWindow() override
    {
        steps << QStringLiteral("window");
        splashBeforeWindow = m_splash && m_splash->isVisible();
        guideAtWindow = EditSystem.SysBlock6.guideClosed;
        languageAtWindow = LanguageId;
        QElapsedTimer t;
        t.start();
        window = ProgramStart::CreateMainWindow();
        windowMs = t.elapsed();
        return window;
    }
    void WarmUpPages(Zelvan *w) override
    {
        steps << QStringLiteral("warm-up");
        hiddenAtWarmUp = !w->isVisible();
        QElapsedTimer t;
        t.start();
        ProgramStart::WarmUpPages(w);
        warmMs = t.elapsed();
    }
    void ShowMainWindow(QApplication &app, Zelvan *w) override
    {
        steps << QStringLiteral("show");
        splashUpMs = sinceSplash.elapsed();
        ProgramStart::ShowMainWindow(app, w);
    }
    void ScheduleLink(Zelvan *w) override
    {
        steps << QStringLiteral("link-timer");
        ProgramStart::ScheduleLink(w);
    }
};

void Settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The window's own pixels, as painted into its backing store.
QImage Shown(QWidget &window)
{
    return window.screen()->grabWindow(window.winId()).toImage();
}

// Counts what reaches the widgets of one page that a laid-out page never needs.
class LayoutWork : public QObject
{
public:
    explicit LayoutWork(QWidget *page) : m_page(page) { qApp->installEventFilter(this); }
    ~LayoutWork() override { qApp->removeEventFilter(this); }
    QStringList seen;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::LayoutRequest || type == QEvent::Resize) && watched->isWidgetType()
            && (watched == m_page || m_page->isAncestorOf(static_cast<QWidget *>(watched))))
            seen << QString::fromLatin1(watched->metaObject()->className()) + QLatin1Char(' ')
                    + QString::number(int(type));
        return false;
    }

private:
    QWidget *m_page;
};

// The program's start at scale 1, with its warm-up or without; no link ends the warm-up.
class WarmStart : public ProgramStart
{
public:
    explicit WarmStart(bool warmUp) : m_warm(warmUp) {}
    PageWarmUp *WarmUp() const { return m_warmUp; }

protected:
    void ComputeScale() override { UiScale = 1.0f; }
    void WarmUpPages(Zelvan *window) override
    {
        if (m_warm)
            ProgramStart::WarmUpPages(window);
    }
    void ScheduleLink(Zelvan *) override {}

private:
    bool m_warm;
};

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

    QTemporaryDir m_settingsDir;

private slots:
    void initTestCase()
    {
        QVERIFY(UsePrivateSettings(m_settingsDir));
        InitAllData();
        InitResources();
        TimeScale::SetFactorForTests(0.01);
    }
    void init() { ClearSettings(); }

    void scaleFactor_data()
    {
        QTest::addColumn<float>("dpi");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<float>("expected");
        const float nan = std::numeric_limits<float>::quiet_NaN();
        QTest::newRow("96 dpi") << 96.0f << 1920 << 1080 << 1.0f;
        QTest::newRow("120 dpi is 1.2") << 120.0f << 1920 << 1080 << 1.2f;
        QTest::newRow("144 dpi stays 1.0") << 144.0f << 1920 << 1080 << 1.0f;
        QTest::newRow("168 dpi") << 168.0f << 1920 << 1200 << 1.25f;
        QTest::newRow("192 dpi") << 192.0f << 1920 << 1200 << 1.5f;
        QTest::newRow("240 dpi") << 240.0f << 2560 << 1600 << 2.0f;
        QTest::newRow("not a number") << nan << 1920 << 1080 << 1.0f;
        QTest::newRow("only the height overflows") << 96.0f << 1366 << 728 << 728.0f / 730.0f;
        QTest::newRow("both overflow, width smaller") << 96.0f << 1024 << 600 << 0.8f;
        QTest::newRow("192 dpi on 1080 lines") << 192.0f << 1920 << 1080 << 1080.0f / 730.0f;
        QTest::newRow("120 dpi on a small width") << 120.0f << 1440 << 1080 << 1440.0f / 1280.0f;
    }
    void scaleFactor()
    {
        QFETCH(float, dpi);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(float, expected);
        QCOMPARE(ComputeUiScale(dpi, width, height), expected);
    }

    void splashLabel_data()
    {
        QTest::addColumn<float>("scale");
        QTest::addColumn<int>("pictureHeight");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("fontSize");
        QTest::newRow("1.0") << 1.0f << 400 << QRect(0, 186, 630, 50) << QStringLiteral("17px");
        QTest::newRow("1.25") << 1.25f << 500 << QRect(0, 231, 787, 62) << QStringLiteral("22px");
        QTest::newRow("1.5") << 1.5f << 600 << QRect(0, 277, 945, 75) << QStringLiteral("26px");
        QTest::newRow("1.2 uses the 214 offset") << 1.2f << 480 << QRect(0, 223, 756, 60)
                                                 << QStringLiteral("17px");
        QTest::newRow("missing picture") << 1.0f << 0 << QRect(0, -214, 630, 50) << QStringLiteral("17px");
    }
    void splashLabel()
    {
        QFETCH(float, scale);
        QFETCH(int, pictureHeight);
        QFETCH(QRect, geometry);
        QFETCH(QString, fontSize);
        const SplashLabelLook look = SplashLabelFor(pictureHeight, scale, QStringLiteral("PPKQ-KV1.00"));
        QCOMPARE(look.geometry, geometry);
        QCOMPARE(look.text, QStringLiteral("Sonavelle V1.00"));
        QCOMPARE(look.styleSheet,
                 QStringLiteral("color:#fff;font-weight:bold;font-family:'Arial';font-size:") + fontSize
                     + QLatin1Char(';'));
    }

    void storedLanguage_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("lang");
        QTest::newRow("missing") << QVariant() << 0;
        QTest::newRow("english") << QVariant(1) << 1;
        QTest::newRow("japanese") << QVariant(3) << 3;
        QTest::newRow("unknown number") << QVariant(7) << 0;
        QTest::newRow("negative") << QVariant(-1) << 0;
        QTest::newRow("not a number") << QVariant(QStringLiteral("zh")) << 0;
    }
    void storedLanguage()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, lang);
        if (stored.isValid())
            QSettings(SettingsOrg, SettingsAppSetting).setValue(SettingsKeyLang, stored);
        QCOMPARE(ReadStartupSettings().lang, lang);
    }

    void startSettings()
    {
        StartSettings s = ReadStartupSettings();
        QCOMPARE(s.lang, 0);
        QCOMPARE(s.guideClosed, false);

        QSettings settings(SettingsOrg, SettingsAppSetting);
        settings.setValue(SettingsKeyLang, 2);
        settings.setValue(SettingsKeyCloseGuide, true);
        settings.sync();
        RecordingStart start;
        EditSystem.SysBlock6.guideClosed = 0;
        start.ReadSettings();
        QCOMPARE(LanguageId, 2);
        QCOMPARE(int(EditSystem.SysBlock6.guideClosed), 1);
        // Chinese is the source language: no program translation, but the framework's own
        // texts are Chinese from the start.
        start.ApplyLanguage();
        QCOMPARE(LanguageId, 2);
        QCOMPARE(SetLanguage::Instance()->CurrentLanguage(), 2);
        QCOMPARE(QCoreApplication::translate("EQForm", "重置均衡"), QStringLiteral("重置均衡"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
    }

    void languageFromLocaleIsNotStored()
    {
        const QLocale saved;
        QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
        RecordingStart start;
        start.ReadSettings();
        start.ApplyLanguage();
        QLocale::setDefault(saved);
        QCOMPARE(LanguageId, 3);
        QCOMPARE(SetLanguage::Instance()->CurrentLanguage(), 3);
        QVERIFY(!QSettings(SettingsOrg, SettingsAppSetting).contains(SettingsKeyLang));
        SetLanguage::Instance()->ChangeLanguage(LanguageEnglish);
    }

    // The windows are painted by the raster engine alone, so the system's OpenGL driver (tens
    // of megabytes) is never loaded.
    void rasterOnlyWindows()
    {
        struct Attributes : ProgramStart {
            void Set() { SetHighDpiPixmaps(); }
        } start;
        start.Set();
        QVERIFY(QCoreApplication::testAttribute(Qt::AA_UseHighDpiPixmaps));
        QVERIFY(QCoreApplication::testAttribute(Qt::AA_ForceRasterWidgets));
    }

    void stepsRunInOrder()
    {
        QSettings(SettingsOrg, SettingsAppSetting).setValue(SettingsKeyCloseGuide, true);
        QSettings(SettingsOrg, SettingsAppSetting).setValue(SettingsKeyLang, 1);
        EditSystem.SysBlock6.guideClosed = 0;
        RecordingStart start;
        start.Prepare();
        // A pause long enough to tell a wait after the making of the window from one around it.
        const double factor = TimeScale::Factor();
        TimeScale::SetFactorForTests(0.1);
        const qint64 pause = TimeScale::Ms(SplashPauseMs);
        Zelvan *window = start.Start(*qApp);
        TimeScale::SetFactorForTests(factor);
        QScopedPointer<Zelvan> owner(window);
        const QStringList expected = {
            QStringLiteral("high-dpi"), QStringLiteral("init-data"), QStringLiteral("resources"),
            QStringLiteral("scale"), QStringLiteral("codec"), QStringLiteral("identity"),
            QStringLiteral("skin"), QStringLiteral("settings"), QStringLiteral("language"),
            QStringLiteral("splash"), QStringLiteral("window"), QStringLiteral("warm-up"),
            QStringLiteral("pause"), QStringLiteral("show"), QStringLiteral("link-timer")};
        QCOMPARE(start.steps, expected);
        // The splash stays up for the whole pause, and the window is made and its pages warmed
        // within it.
        QVERIFY2(start.splashUpMs >= pause, qPrintable(QString::number(start.splashUpMs)));
        QVERIFY2(start.splashUpMs < start.windowMs + start.warmMs + pause,
                 qPrintable(QStringLiteral("%1 %2 %3")
                                .arg(start.splashUpMs).arg(start.windowMs).arg(start.warmMs)));
        QVERIFY(start.hiddenAtWarmUp);
        QCOMPARE(start.scaleAtSkin, 1.0f);
        QVERIFY(start.splashBeforeWindow);
        QCOMPARE(start.guideAtWindow, 1);
        QCOMPARE(start.languageAtWindow, 1);
        QVERIFY(window->isVisible());
        QCOMPARE(MainWindowInstance, window);
        QCOMPARE(QTextCodec::codecForLocale()->name(), QByteArray("UTF-8"));
        QCOMPARE(QCoreApplication::applicationName(), ProductName);
        QCOMPARE(QCoreApplication::organizationName(), MakerAbbrev);
        qApp->removeEventFilter(window);
    }

    // The pages are warmed under the splash and stay hidden; the first showing of each then
    // lays nothing out, paints from the memos the warm-up filled, and shows what the page shows
    // on its first showing without a warm-up, pixel for pixel.
    void firstVisitsFindPagesWarm()
    {
        QList<QImage> cold;
        FirstVisits(false, cold);
        QList<QImage> warm;
        FirstVisits(true, warm);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(warm.size(), cold.size());
        for (int i = 0; i < warm.size(); ++i)
            QVERIFY2(warm.at(i) == cold.at(i), qPrintable(QStringLiteral("page %1").arg(i + 1)));
    }

private:
    // Starts the program (with its warm-up or without) and shows each page but the first in
    // turn, once, keeping what the window shows.
    void FirstVisits(bool warmUp, QList<QImage> &shown)
    {
        const double factor = TimeScale::Factor();
        // A pause long enough for the window's delayed style sheets to come due before it is
        // shown, as they do under the real splash; the pages are warmed again after them.
        TimeScale::SetFactorForTests(0.25);
        WarmStart start(warmUp);
        std::unique_ptr<Zelvan> window(start.Start(*qApp));
        TimeScale::SetFactorForTests(factor);
        // A user's first click comes a moment after the window appears, not with it.
        QTest::qWait(200);
        if (warmUp)
            QTRY_COMPARE(start.WarmUp()->Waiting(), 0);
        const QTabWidget *tabs = window->Form()->mainTabWidget;
        QVERIFY(tabs->widget(0)->isVisible());
        for (int page = 1; page < tabs->count(); ++page)
            QVERIFY(tabs->widget(page)->isHidden() && !tabs->widget(page)->isVisible());

        for (int page = 1; page < tabs->count(); ++page) {
            const quint64 replays = PaintMemo::Replays();
            const LayoutWork work(tabs->widget(page));
            QTest::mouseClick(window->PageButtons().at(page), Qt::LeftButton);
            Settle();
            QVERIFY(tabs->widget(page)->isVisible());
            shown << Shown(*window);
            if (warmUp) {
                const QString seen = work.seen.join(QLatin1Char(','));
                QVERIFY2(work.seen.isEmpty(), qPrintable(QStringLiteral("page %1: ").arg(page) + seen));
                QVERIFY2(PaintMemo::Replays() > replays, qPrintable(QStringLiteral("page %1").arg(page)));
            }
        }
        qApp->removeEventFilter(window.get());
    }
};

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
