#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QRect>
#include <QString>

class PageWarmUp;
class QApplication;
class QLocale;
class QSplashScreen;
class Zelvan;

// Design size of the main window; everything is laid out for it and scaled by UiScale.
constexpr int DesignWidth = 1280;
constexpr int DesignHeight = 730;
// How long the splash stays up at the least.
constexpr int SplashPauseMs = 3000;
// From the window's showing to the first, silent link attempt.
constexpr int FirstLinkDelayMs = 1000;

// The scale factor of a logical DPI before fitting (32-bit float throughout, as the layout
// code multiplies with it): above 1.25 the factor is d - 0.5, exactly 1.25 gives 1.2, otherwise 1.
float BaseScaleForDpi(float logicalDpi);
// Lowers a base factor so that the design size fits an available area of w x h pixels.
float FitScaleToArea(float base, int availWidth, int availHeight);
float ComputeUiScale(float logicalDpi, int availWidth, int availHeight);

// Geometry, style and text of the version label on the splash picture.
struct SplashLabelLook {
    QRect geometry;
    QString styleSheet;
    QString text;
};
SplashLabelLook SplashLabelFor(int scaledPictureHeight, float scale, const QString &pcVersion);

// The settings the entry reads (application "Setting"): "Lang" (0 when missing or not one of
// 0..3) and "CloseGuideFlg" (false when missing). Nothing is written back.
struct StartSettings {
    int lang = 0;
    bool guideClosed = false;
};
StartSettings ReadStartupSettings();

// The program's start-up, step by step. main() runs the real steps; tests override single steps
// to watch the order and the state each step finds.
class ProgramStart
{
public:
    virtual ~ProgramStart();

    // Before the application object exists: high-DPI pixmaps, then the whole store.
    void Prepare();
    // With the application object: scale, codec, identity, skin, settings, language, splash,
    // main window, and the silent link attempt one second after the window is shown.
    // The caller owns the returned window.
    Zelvan *Start(QApplication &app);

    // The whole program: Prepare, the application object, Start, the event loop.
    static int Main(int argc, char **argv);

protected:
    virtual void SetHighDpiPixmaps();
    virtual void InitData();
    virtual void PrepareResources();
    virtual void ComputeScale();
    virtual void SetCodec();
    virtual void SetIdentity();
    virtual void LoadSkin();
    virtual void ReadSettings();
    virtual void ApplyLanguage();
    // Shows the splash and lets it paint; its pause counts from here.
    virtual void ShowSplash();
    // Made while the splash is up.
    virtual Zelvan *CreateMainWindow();
    // Still under the splash: each page laid out and painted once offscreen, so that no first
    // visit of a page waits for that. The pages not shown yet are kept so until the first link
    // attempt.
    virtual void WarmUpPages(Zelvan *window);
    // Sleeps what is left of the splash's pause, if anything.
    virtual void PauseOnSplash();
    virtual void ShowMainWindow(QApplication &app, Zelvan *window);
    virtual void ScheduleLink(Zelvan *window);

    QSplashScreen *m_splash = nullptr;
    QPointer<PageWarmUp> m_warmUp;
    QElapsedTimer m_splashShown;
};
