// Looks that geometry can hold, in Chinese, English and Japanese at scale 1.0 and 1.5: texts
// fit their controls with a margin, every page shows the widest value of each kind whole, the
// band rows of the output EQ page stay inside their panel, and no control covers the symbol
// of a window's backdrop.
#include "WidestValues.h"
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
#include "widgets/LineButton.h"
#include "widgets/NumSpin.h"
#include "widgets/SwitchButton.h"
#include "widgets/myPushButton.h"

#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTextDocument>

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

// Where a widget draws a line of text: the rectangle its alignment places the text in, the
// part of the widget that shows, and the font of the drawing.
struct DrawnText {
    QString text;
    QFont font;
    QRect place;
    QRect shown;
    Qt::Alignment align = Qt::AlignLeft;
    int spare = 0; // what the widget keeps free beside the text (a line edit's cursor)
};

// A painter's font resolves what it leaves unset against the widget's own font.
QFont PainterFont(const QWidget *w, const QFont &set)
{
    return set.resolve(w->font());
}

QList<DrawnText> TextsDrawnBy(QWidget *w)
{
    w->ensurePolished();
    QList<DrawnText> out;
    auto add = [&](const QString &text, const QFont &font, const QRect &place, Qt::Alignment align, int spare = 0,
                   QRect shown = QRect()) {
        for (const QString &line : text.split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty())
                out.append({line, font, place, shown.isNull() ? place : shown, align, spare});
    };
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        // As QLineEdit paints: the style's contents, less the text margins and 2 pixels on
        // either side; one more pixel for the cursor, or the text scrolls.
        QStyleOptionFrame opt;
        opt.initFrom(e);
        opt.rect = e->rect();
        opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
        opt.state |= QStyle::State_Sunken;
        const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(e->textMargins());
        add(e->displayText(), e->font(), r.adjusted(2, 0, -2, 0), Qt::AlignHCenter, 1);
    } else if (auto *l = qobject_cast<LineButton *>(w)) {
        QFont f;
        f.setPixelSize(l->FontPixelSize());
        add(l->ShownText(), PainterFont(l, f), QRect(QPoint(l->TextLeft(), 0), QPoint(l->width() - 1, l->height() - 1)),
            Qt::AlignLeft);
    } else if (auto *m = qobject_cast<myPushButton *>(w)) {
        add(m->CurrentText(), PainterFont(m, m->TextFont()), m->TextRect(), Qt::AlignHCenter, 0,
            m->rect() & m->TextRect());
    } else if (auto *b = qobject_cast<QPushButton *>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        add(b->text(), b->font(), b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b),
            Qt::AlignHCenter);
    } else if (qobject_cast<QRadioButton *>(w) || qobject_cast<QCheckBox *>(w)) {
        auto *b = static_cast<QAbstractButton *>(w);
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        const auto element = qobject_cast<QRadioButton *>(w) ? QStyle::SE_RadioButtonContents
                                                             : QStyle::SE_CheckBoxContents;
        add(b->text(), b->font(), b->style()->subElementRect(element, &opt, b), Qt::AlignLeft);
    } else if (auto *l = qobject_cast<QLabel *>(w)) {
        const bool rich = l->textFormat() == Qt::RichText
            || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
        if (!l->wordWrap() && !rich) {
            const int m = l->margin();
            add(l->text(), l->font(), l->contentsRect().adjusted(m, m, -m, -m), l->alignment());
        }
    }
    return out;
}

// The widget's place: the object names from its page (or window) down, the framework's own
// inner widgets left out.
QString PathOf(const QWidget *w)
{
    QStringList names;
    for (; w && !w->isWindow() && !qobject_cast<const QStackedWidget *>(w); w = w->parentWidget()) {
        const QString name = w->objectName();
        if (name.isEmpty())
            names.prepend(QLatin1String(w->metaObject()->className()));
        else if (!name.startsWith(QLatin1String("qt_")))
            names.prepend(name);
    }
    return names.join(QLatin1Char('/'));
}

// The first widget around w (up to its window) that w reaches past on either side, as a
// reason; empty when w lies inside them all.
QString ReachesPast(const QWidget *w)
{
    for (const QWidget *a = w->parentWidget(); a; a = a->isWindow() ? nullptr : a->parentWidget()) {
        const int left = w->mapTo(a, QPoint(0, 0)).x();
        const int right = left + w->width() - 1;
        if (left < 0 || right >= a->width())
            return QStringLiteral("reaches past %1 (%2..%3 of %4)").arg(PathOf(a)).arg(left).arg(right).arg(a->width());
    }
    return QString();
}

// Every line of text on the window that is not shown whole: wider than where its widget
// draws it, or lying, with its widget, past one of the widgets around it.
QStringList CutTexts(QWidget *window)
{
    QStringList cut;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->window() != window)
            continue;
        for (const DrawnText &t : TextsDrawnBy(w)) {
            const int advance = QFontMetrics(t.font).horizontalAdvance(t.text);
            int x = t.place.left();
            if (t.align & Qt::AlignRight)
                x = t.place.left() + t.place.width() - advance;
            else if (t.align & Qt::AlignHCenter)
                x = t.place.left() + (t.place.width() - advance) / 2;
            const int need = advance + t.spare;
            QString why;
            if (need > t.place.width() || x < t.shown.left() || x + need - 1 > t.shown.right())
                why = QStringLiteral("needs %1, has %2").arg(need).arg(t.place.width());
            if (why.isEmpty())
                why = ReachesPast(w);
            if (!why.isEmpty())
                cut << QStringLiteral("%1 \"%2\": %3").arg(PathOf(w), t.text, why);
        }
    }
    return cut;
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
    // frequency entry shows "20000" and every Q entry "28.852" with its margin, each kind of
    // entry in one size on all rows.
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
            const std::pair<NumSpin *, const char *> widest[] = {{row->QSpin_Freq, "20000"}, {row->QSpin_EQBW, "28.852"}};
            for (const auto &entry : widest) {
                QLineEdit *editor = entry.first->Editor();
                const int need = QFontMetrics(editor->font()).horizontalAdvance(QLatin1String(entry.second)) + 2 * 2 + 2;
                QVERIFY2(need <= editor->width(), qPrintable(QStringLiteral("band %1 %2: %3 > %4")
                                                                 .arg(row->band + 1)
                                                                 .arg(QLatin1String(entry.second))
                                                                 .arg(need)
                                                                 .arg(editor->width())));
            }
            QCOMPARE(row->FreqFontPixels(), page->rows.first()->FreqFontPixels());
            QCOMPARE(row->QFontPixels(), page->rows.first()->QFontPixels());
        }
    }

    // Each page with the widest value of every kind, each crossover type in turn: every line
    // of text on the window shows whole.
    void widestValuesFit_data() { Languages(); }
    void widestValuesFit()
    {
        QFETCH(int, lang);
        QFETCH(float, scale);
        auto f = Window(lang, scale, 0);
        QVERIFY(f);
        const int typeRounds[][2] = {{0, 1}, {2, widest::NoType}};
        QStringList cut;
        for (const auto &types : typeRounds) {
            widest::Fill(types[0], types[1]);
            f->w().RefreshAllPages(false);
            for (int page = 0; page < f->w().PageButtons().size(); ++page) {
                f->w().PageButtons().at(page)->click();
                QApplication::processEvents();
                for (const QString &c : CutTexts(&f->w()))
                    if (!cut.contains(c))
                        cut << c;
            }
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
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
