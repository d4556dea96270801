#include "app/ProgramStart.h"

#include "app/FontMap.h"
#include "app/LanguageSwitcher.h"
#include "app/PageWarmUp.h"
#include "app/SkinLoader.h"
#include "app/Zelvan.h"
#include "model/DataStore.h"
#include "model/Defaults.h"
#include "model/TimeScale.h"
#include "resources/Resources.h"
#include "simulator/SimulatedBackend.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <QSettings>
#include <QSplashScreen>
#include <QTextCodec>
#include <QThread>
#include <QTimer>

#include <memory>

float BaseScaleForDpi(float logicalDpi)
{
    const float d = logicalDpi / 96.0f;
    // A NaN fails every comparison and so lands on 1.0.
    if (d > 1.25f)
        return d - 0.5f;
    if (d == 1.25f)
        return 1.2f;
    return 1.0f;
}

float FitScaleToArea(float base, int availWidth, int availHeight)
{
    const float w = float(availWidth);
    const float h = float(availHeight);
    const float g = base * float(DesignWidth) > w ? w / float(DesignWidth) : 0.0f;
    const float k = base * float(DesignHeight) > h ? h / float(DesignHeight) : 0.0f;
    if (g > 0.0f && k > 0.0f)
        return g < k ? g : k;
    if (g > 0.0f)
        return g;
    if (k > 0.0f)
        return k;
    return base;
}

float ComputeUiScale(float logicalDpi, int availWidth, int availHeight)
{
    return FitScaleToArea(BaseScaleForDpi(logicalDpi), availWidth, availHeight);
}

SplashLabelLook SplashLabelFor(int scaledPictureHeight, float scale, const QString &pcVersion)
{
    const bool mid = scale == 1.25f;
    const bool large = scale == 1.5f;
    const float k = (mid || large) ? 215.0f : 214.0f;
    SplashLabelLook look;
    look.geometry = QRect(0, int(float(scaledPictureHeight) - k * scale), int(630.0f * scale),
                          int(50.0f * scale));
    const char *size = large ? "26px" : (mid ? "22px" : "17px");
    look.styleSheet = QStringLiteral("color:#fff;font-weight:bold;font-family:'Arial';font-size:")
                      + QLatin1String(size) + QLatin1Char(';');
    look.text = QStringLiteral("Sonavelle ") + pcVersion.right(5);
    return look;
}

StartSettings ReadStartupSettings()
{
    QSettings settings(SettingsOrg, SettingsAppSetting);
    StartSettings s;
    bool ok = false;
    const int lang = settings.value(SettingsKeyLang, 0).toInt(&ok);
    // A value we do not know counts as missing: the language then comes from the locale.
    const bool known = ok && lang >= LanguageFromSystem && lang <= LanguageJapanese;
    s.lang = known ? lang : LanguageFromSystem;
    s.guideClosed = settings.value(SettingsKeyCloseGuide, false).toBool();
    return s;
}

ProgramStart::~ProgramStart() = default;

void ProgramStart::Prepare()
{
    SetHighDpiPixmaps();
    InitData();
}

Zelvan *ProgramStart::Start(QApplication &app)
{
    PrepareResources();
    ComputeScale();
    SetCodec();
    SetIdentity();
    LoadSkin();
    ReadSettings();
    ApplyLanguage();
    ShowSplash();
    // The window is made and its pages warmed while the splash is up; the pause then waits only
    // for what is left of its three seconds, so the window follows the splash at once.
    Zelvan *window = CreateMainWindow();
    WarmUpPages(window);
    PauseOnSplash();
    ShowMainWindow(app, window);
    ScheduleLink(window);
    return window;
}

int ProgramStart::Main(int argc, char **argv)
{
    ProgramStart start;
    start.Prepare();
    QApplication app(argc, argv);
    std::unique_ptr<Zelvan> window(start.Start(app));
    const int code = app.exec();
    window.reset();
    return code;
}

void ProgramStart::SetHighDpiPixmaps()
{
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    // Every window is painted by the raster engine. Without this, each window is made able to
    // take OpenGL children, and the first one loads the system's OpenGL driver: tens of
    // megabytes, and a start that waits for it.
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
}

void ProgramStart::InitData()
{
    InitAllData();
}

void ProgramStart::PrepareResources()
{
    InitResources();
    // VXR_SIMULATED_DEVICE=1 puts a simulated processor on the HID layer.
    simulator::InstallFromEnvironment();
}

void ProgramStart::ComputeScale()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    UiScale = ComputeUiScale(float(screen->logicalDotsPerInch()), area.width(), area.height());
}

void ProgramStart::SetCodec()
{
    // Everything the program hands to the system (file names, settings) is UTF-8 on Linux; the
    // name fields of the records carry their own GBK codec.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
}

void ProgramStart::SetIdentity()
{
    QCoreApplication::setOrganizationName(MakerAbbrev);
    QCoreApplication::setOrganizationDomain(OrganizationDomain);
    QCoreApplication::setApplicationName(ProductName);
}

void ProgramStart::LoadSkin()
{
    InstallFontSubstitutes();
    LoadTheme(0);
}

void ProgramStart::ReadSettings()
{
    const StartSettings s = ReadStartupSettings();
    LanguageId = s.lang;
    StoreGuard guard;
    EditSystem.SysBlock6.guideClosed = s.guideClosed ? 1 : 0;
}

void ProgramStart::ApplyLanguage()
{
    SetLanguage *language = SetLanguage::Instance();
    LanguageId = ChooseStartLanguage(LanguageId, QLocale());
    // Chinese is the source language and needs no program translation, but the framework's own
    // texts (file dialogs, standard buttons) need theirs in every language but English.
    language->ChangeLanguage(LanguageId);
}

void ProgramStart::ShowSplash()
{
    QPixmap picture(PublicIconPath + QStringLiteral("Start_Pic"));
    if (!picture.isNull())
        picture = picture.scaled(int(float(picture.width()) * UiScale), int(float(picture.height()) * UiScale),
                                 Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_splash = new QSplashScreen(picture);
    auto *label = new QLabel(m_splash);
    const SplashLabelLook look = SplashLabelFor(picture.height(), UiScale, PcVersion);
    label->setGeometry(look.geometry);
    label->setText(look.text);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setStyleSheet(look.styleSheet);
    label->setContentsMargins(0, 0, int(40.0f * UiScale), 0);
    m_splash->show();
    label->show();
    // Painted before anything else blocks the event loop.
    QCoreApplication::processEvents();
    m_splashShown.start();
}

void ProgramStart::PauseOnSplash()
{
    const qint64 spent = m_splashShown.isValid() ? m_splashShown.elapsed() : 0;
    const qint64 left = qint64(TimeScale::Ms(SplashPauseMs)) - spent;
    if (left > 0)
        QThread::msleep(static_cast<unsigned long>(left));
}

Zelvan *ProgramStart::CreateMainWindow()
{
    return new Zelvan(nullptr);
}

void ProgramStart::WarmUpPages(Zelvan *window)
{
    m_warmUp = new PageWarmUp(window);
    m_warmUp->WarmAll();
}

void ProgramStart::ShowMainWindow(QApplication &app, Zelvan *window)
{
    // The window sees every key and wheel event of the program.
    app.installEventFilter(window);
    window->show();
    if (m_splash) {
        m_splash->finish(window);
        m_splash->deleteLater();
        m_splash = nullptr;
    }
}

void ProgramStart::ScheduleLink(Zelvan *window)
{
    // The pages not shown yet are kept warm until the link: before it they change only as the
    // window's own start makes them (the delayed style sheets of its buttons); the processor's
    // data changes every page alike, shown before or not. Due first, the end comes first.
    if (m_warmUp)
        QTimer::singleShot(TimeScale::Ms(FirstLinkDelayMs), m_warmUp.data(), &QObject::deleteLater);
    QTimer::singleShot(TimeScale::Ms(FirstLinkDelayMs), window, &Zelvan::SLOT_AutoConnectUSB);
}
