// Pictures of single screens for looking at, each by name and language, at the scale that
// VXR_SHOT_SCALE gives (1.0 without it): the preset name dialog, the lock dialog (open and
// locked), the signal generator, the mixer page, the output layout panel and the output EQ page;
// and the two EQ pages, the delay page and the mixer holding the widest value of every kind
// (the EQ pages twice, so that each crossover type name is shown).
// Only with VXR_SHOT_DIR set; scripts/shot_screens.sh runs it under Xvfb at the scale's DPI.
#include "WidestValues.h"
#include "app/FontMap.h"
#include "app/LanguageSwitcher.h"
#include "app/test_linkctl_fixture.h"
#include "pages/input/MixerForm.h"
#include "pages/input/SaveDlg.h"
#include "pages/output/EQForm.h"
#include "pages/output/SetOutputModeDlg.h"
#include "support/WidgetHelpers.h"
#include "tools/EncryPwd_Dlg.h"
#include "tools/SignalGenDlg.h"

#include <QLineEdit>
#include <QPushButton>

using namespace linkctl;

namespace {

const char *const Screens[] = {"savename", "lock", "unlock", "signalgen", "mixer", "outlayout", "outeq",
                               "outeqwide", "outeqwide2", "ineqwide", "ineqwide2", "delaywide", "mixerwide"};

// The pages shown with the widest values: screen name, page, high-pass and low-pass type.
struct WideScreen {
    const char *name;
    int page;
    int hpfType;
    int lpfType;
};
const WideScreen WideScreens[] = {
    {"outeqwide", 2, 0, 1}, {"outeqwide2", 2, 2, widest::NoType}, {"ineqwide", 1, 0, 1},
    {"ineqwide2", 1, 2, widest::NoType}, {"delaywide", 3, 0, 1}, {"mixerwide", 4, 0, 1},
};

struct Language {
    const char *tag;
    int id;
};
const Language Languages[] = {{"zh", LanguageChinese}, {"en", LanguageEnglish}, {"ja", LanguageJapanese}};

void SetScaleAndLanguage(int lang)
{
    bool ok = false;
    const float scale = qEnvironmentVariable("VXR_SHOT_SCALE").toFloat(&ok);
    UiScale = ok && scale > 0.0f ? scale : 1.0f;
    LanguageId = lang;
    SetLanguage::Instance()->ChangeLanguage(lang);
    LoadTheme(0);
}

QString FileName(const QString &screen, const QString &lang)
{
    return QStringLiteral("screen_%1_%2_%3.png").arg(screen, lang).arg(double(UiScale), 0, 'f', 1);
}

bool ShootWindow(QWidget *w, const QString &file)
{
    w->show();
    if (!QTest::qWaitForWindowExposed(w))
        return false;
    QTest::qWait(150);
    return widgethelpers::SaveShot(w->grab(), file);
}

} // namespace

class TestScreenShots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        SetUpProgram();
        // The program's fonts for the Windows names of the skin and forms, as at start-up.
        InstallFontSubstitutes();
    }
    void cleanupTestCase()
    {
        SetLanguage::Instance()->ChangeLanguage(LanguageChinese);
        LanguageId = LanguageChinese;
    }

    void screens_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<int>("langId");
        for (const char *screen : Screens)
            for (const Language &l : Languages)
                QTest::newRow(qPrintable(QStringLiteral("%1_%2").arg(QLatin1String(screen), QLatin1String(l.tag))))
                    << QString::fromLatin1(screen) << QString::fromLatin1(l.tag) << l.id;
    }

    void screens()
    {
        if (qEnvironmentVariableIsEmpty("VXR_SHOT_DIR"))
            QSKIP("pictures only on request");
        QFETCH(QString, screen);
        QFETCH(QString, lang);
        QFETCH(int, langId);

        Fixture f;
        f.window.reset();
        SetScaleAndLanguage(langId);
        const QString file = FileName(screen, lang);

        if (screen == QLatin1String("savename")) {
            SetGbkName(StoredGroups[0].header.name, 14, QStringLiteral("Jazz"));
            SaveDlg dlg;
            dlg.SetPresetNumber(1);
            QVERIFY(ShootWindow(&dlg, file));
            return;
        }
        if (screen == QLatin1String("lock") || screen == QLatin1String("unlock")) {
            DataLocked = screen == QLatin1String("unlock");
            EncryPwd_Dlg dlg;
            QTest::keyClicks(dlg.QEdit_Encry, QStringLiteral("ab12"));
            QVERIFY(ShootWindow(&dlg, file));
            DataLocked = false;
            return;
        }
        if (screen == QLatin1String("signalgen")) {
            EditSystem.SysBlock10.signalType = 3;
            EditBlock.outputs[2].ctrl.on = 0;
            SignalGenDlg dlg;
            QVERIFY(ShootWindow(&dlg, file));
            return;
        }

        f.window = std::make_unique<Zelvan>();
        QVERIFY(f.link());
        QVERIFY(f.settle());
        f.w().show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.w()));
        const WideScreen *wide = nullptr;
        for (const WideScreen &w : WideScreens)
            if (screen == QLatin1String(w.name))
                wide = &w;
        if (wide) {
            widest::Fill(wide->hpfType, wide->lpfType);
            f.w().RefreshAllPages(false);
            f.w().PageButtons().at(wide->page)->click();
        } else if (screen == QLatin1String("mixer")) {
            f.w().PageButtons().at(4)->click();
        } else {
            f.w().PageButtons().at(2)->click();
            if (screen == QLatin1String("outlayout")) {
                f.w().OutputEq()->QBtn_InputType->click();
                QTRY_VERIFY(f.w().OutputEq()->outputLayoutPanel && f.w().OutputEq()->outputLayoutPanel->isVisible());
            } else {
                // Parametric, so that the frequency entries show their values as entered.
                EditBlock.outputs[0].ctrl.eqMode = 0;
                f.w().RefreshAllPages(false);
            }
        }
        QTest::qWait(300);
        QVERIFY(widgethelpers::SaveShot(f.w().grab(), file));
    }
};

QTEST_MAIN(TestScreenShots)
#include "test_screen_shots.moc"
