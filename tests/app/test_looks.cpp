// Looks that geometry can hold, in Chinese, English and Japanese at scale 1.0 and 1.5: texts
// fit their controls with a margin, the band rows of the output EQ page stay inside their
// panel, and no control covers the symbol of a window's backdrop.
#include "app/FontMap.h"
#include "app/LanguageSwitcher.h"
#include "app/test_linkctl_fixture.h"
#include "pages/input/MixRouteWidget.h"
#include "pages/input/MixerForm.h"
#include "pages/input/SaveDlg.h"
#include "pages/output/EQForm.h"
#include "pages/output/OutEQControls.h"
#include "pages/output/SetOutputModeDlg.h"
#include "resources/SkinPictures.h"
#include "tools/EncryPwd_Dlg.h"
#include "tools/SignalGenDlg.h"
#include "widgets/NumSpin.h"
#include "widgets/SwitchButton.h"
#include "widgets/myPushButton.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <functional>
#include <memory>

using namespace linkctl;

namespace {

int Px(double v)
{
    return int(std::lround(v * UiScale));
}

int Advance(const QWidget *w, const QString &text)
{
    w->ensurePolished();
    return w->fontMetrics().horizontalAdvance(text);
}

void Languages()
{
    QTest::addColumn<int>("lang");
    QTest::addColumn<float>("scale");
    const struct {
        const char *tag;
        int id;
    } langs[] = {{"zh", LanguageChinese}, {"en", LanguageEnglish}, {"ja", LanguageJapanese}};
    for (float scale : {1.0f, 1.5f})
        for (const auto &l : langs)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(l.tag)).arg(double(scale), 0, 'f', 1)))
                << l.id << scale;
}

void Use(int lang, float scale)
{
    InitAllData();
    UiScale = scale;
    LanguageId = lang;
    SetLanguage::Instance()->ChangeLanguage(lang);
    LoadTheme(0);
}

// A push button's text inside the skin's padding of 15 on both sides, with a pixel to spare.
QString Fits(const QPushButton *b)
{
    const int need = Advance(b, b->text()) + 2 * Px(15) + 2;
    return need <= b->width() ? QString()
                              : QStringLiteral("%1 \"%2\" needs %3, has %4").arg(b->objectName(), b->text()).arg(need).arg(b->width());
}

} // namespace

class TestLooks : public QObject
{
    Q_OBJECT

    // The main window on the page given, built at the scale and in the language of the row.
    std::unique_ptr<Fixture> Window(int lang, float scale, int page)
    {
        auto f = std::make_unique<Fixture>();
        f->window.reset();
        Use(lang, scale);
        f->window = std::make_unique<Zelvan>();
        f->w().show();
        if (!QTest::qWaitForWindowExposed(&f->w()))
            return nullptr;
        f->w().PageButtons().at(page)->click();
        QApplication::processEvents();
        return f;
    }

private slots:
    void initTestCase()
    {
        SetUpProgram();
        InstallFontSubstitutes();
    }
    void cleanup()
    {
        Use(LanguageChinese, 1.0f);
        DataLocked = false;
    }

    void dialogButtonsFitTheirTexts_data() { Languages(); }
    void dialogButtonsFitTheirTexts()
    {
        QFETCH(int, lang);
        QFETCH(float, scale);
        Use(lang, scale);
        SaveDlg save;
        save.SetPresetNumber(1);
        for (const char *name : {"QB_next", "QB_skip"})
            QCOMPARE(Fits(save.findChild<QPushButton *>(QLatin1String(name))), QString());
        for (bool locked : {false, true}) {
            DataLocked = locked;
            EncryPwd_Dlg lock;
            QCOMPARE(Fits(lock.QB_skip), QString());
            QCOMPARE(Fits(lock.QB_next), QString());
            QVERIFY(lock.QB_skip->geometry().right() < lock.QB_next->x());
        }
    }

    // Each backdrop's symbol lies where the window it is stretched over places no control.
    void backdropSymbolsLieClear_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("lang");
        QTest::addColumn<float>("scale");
        for (const char *w : {"save", "lock", "unlock", "signalgen"})
            for (float scale : {1.0f, 1.5f})
                for (int lang : {int(LanguageChinese), int(LanguageEnglish), int(LanguageJapanese)})
                    QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3").arg(QLatin1String(w)).arg(lang).arg(double(scale))))
                        << QString::fromLatin1(w) << lang << scale;
    }
    void backdropSymbolsLieClear()
    {
        QFETCH(QString, window);
        QFETCH(int, lang);
        QFETCH(float, scale);
        Use(lang, scale);
        DataLocked = window == QLatin1String("unlock");
        std::unique_ptr<QDialog> dlg;
        const char *picture = nullptr;
        if (window == QLatin1String("save")) {
            auto *save = new SaveDlg;
            save->SetPresetNumber(2);
            dlg.reset(save);
            picture = "MCUPreset/SaveDlg";
        } else if (window == QLatin1String("signalgen")) {
            dlg.reset(new SignalGenDlg);
            picture = "SignalGen/SignalGen_BG";
        } else {
            dlg.reset(new EncryPwd_Dlg);
            picture = "Public/Encry_BG";
        }
        const Skin::Mark *mark = Skin::MarkOf(picture);
        QVERIFY(mark);
        const Skin::Picture *pic = nullptr;
        for (const Skin::Picture &p : Skin::kPictures)
            if (QByteArray(p.name) == picture)
                pic = &p;
        QVERIFY(pic);
        dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
        const double sx = double(dlg->width()) / pic->width;
        const double sy = double(dlg->height()) / pic->height;
        const QRect symbol(int(mark->x * sx), int(mark->y * sy), int(std::ceil(mark->size * sx)),
                           int(std::ceil(mark->size * sy)));
        QVERIFY(dlg->rect().contains(symbol));
        QStringList covering;
        for (QWidget *w : dlg->findChildren<QWidget *>()) {
            if (w->isWindow() || !w->isVisibleTo(dlg.get()))
                continue;
            const QRect r(w->mapTo(dlg.get(), QPoint(0, 0)), w->size());
            if (r.intersects(symbol))
                covering << w->objectName();
        }
        QCOMPARE(covering, QStringList());
    }

    void mixerTextsFit_data() { Languages(); }
    void mixerTextsFit()
    {
        QFETCH(int, lang);
        QFETCH(float, scale);
        auto f = Window(lang, scale, 4);
        QVERIFY(f);
        MixerForm *page = f->w().Mixer();
        for (int row = 0; row < MixRouteWidget::RowCount; ++row) {
            const QLabel *l = page->RowLabel(row);
            QVERIFY2(Advance(l, l->text()) <= l->width(), qPrintable(l->text()));
        }
        SwitchButton *s = page->ModeSwitch();
        for (QPushButton *half : {s->LeftButton(), s->RightButton()})
            QVERIFY2(Advance(half, half->text()) + 2 * Px(4) <= half->width(), qPrintable(half->text()));
    }

    // All 31 band columns lie inside the band area and the area inside its panel; every
    // frequency entry shows "20000" with its margin.
    void bandRowsFit_data() { Languages(); }
    void bandRowsFit()
    {
        QFETCH(int, lang);
        QFETCH(float, scale);
        auto f = Window(lang, scale, 2);
        QVERIFY(f);
        EQForm *page = f->w().OutputEq();
        QWidget *area = page->QMainEQ_Child;
        const QRect inner = page->QMainEQ_Widget->contentsRect().marginsRemoved(
            page->QMainEQ_Widget->layout()->contentsMargins());
        QVERIFY2(inner.contains(QRect(area->mapTo(page->QMainEQ_Widget, QPoint(0, 0)), area->size())),
                 qPrintable(QStringLiteral("band area %1 wide").arg(area->width())));
        for (OutEQControls *row : qAsConst(page->rows)) {
            QVERIFY(area->rect().contains(row->geometry()));
            QLineEdit *editor = row->QSpin_Freq->Editor();
            const int need = QFontMetrics(editor->font()).horizontalAdvance(QStringLiteral("20000")) + 2 * 2 + 2;
            QVERIFY2(need <= editor->width(),
                     qPrintable(QStringLiteral("band %1: %2 > %3").arg(row->band + 1).arg(need).arg(editor->width())));
            QCOMPARE(row->FreqFontPixels(), page->rows.first()->FreqFontPixels());
        }
    }

    void layoutCaptionsFit_data() { Languages(); }
    void layoutCaptionsFit()
    {
        QFETCH(int, lang);
        QFETCH(float, scale);
        auto f = Window(lang, scale, 2);
        QVERIFY(f);
        EQForm *page = f->w().OutputEq();
        page->QBtn_InputType->click();
        QTRY_VERIFY(page->outputLayoutPanel && page->outputLayoutPanel->isVisible());
        for (myPushButton *b : page->outputLayoutPanel->LayoutButtons()) {
            const QFontMetrics fm(b->TextFont());
            const QStringList lines = b->CurrentText().split(QLatin1Char('\n'));
            for (const QString &line : lines)
                QVERIFY2(fm.horizontalAdvance(line) + 2 * Px(5) <= b->width(),
                         qPrintable(QStringLiteral("%1: \"%2\"").arg(b->objectName(), line)));
            QVERIFY2(lines.size() * fm.lineSpacing() <= b->TextRect().height(), qPrintable(b->objectName()));
        }
    }
};

QTEST_MAIN(TestLooks)
#include "test_looks.moc"
