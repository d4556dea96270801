/*
 * Drives the small custom widgets one at a time with synthetic mouse events and checks the signals
 * they send, the state they report and the pixels they draw. The skin pictures are plain colours
 * written to a temporary folder once at the start, so the centre pixel of a button's current
 * pixmap tells which state it shows. UiScale is global and some tests raise it, so it goes back to
 * 1 before each test. The timing tests put lower limits on when a step may come and wait out a
 * further interval to show that nothing follows.
 */
#include "model/DataStore.h"
#include "model/Helpers.h"
#include "widgets/ComBoxBtn.h"
#include "widgets/CustomButton.h"
#include "widgets/LineButton.h"
#include "widgets/MuteButton.h"
#include "widgets/NumLabel.h"
#include "widgets/SwitchButton.h"
#include "support/WidgetHelpers.h"
#include "widgets/myPushButton.h"

#include <QStyleOptionButton>

#include <QAbstractItemView>
#include <QElapsedTimer>
#include <QImage>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

using namespace widgethelpers;

namespace {

// An invalid colour for a null pixmap equals none of the test colours, so a missing picture fails
// the comparison without reading from an empty image.
QColor CentreColour(const QPixmap &p)
{
    return p.isNull() ? QColor() : p.toImage().pixelColor(p.width() / 2, p.height() / 2);
}

} // namespace

class TestButtons : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_red, m_green, m_blue, m_yellow, m_grey, m_cyan, m_big, m_square;

private slots:
    void initTestCase()
    {
        UiScale = 1.0f;
        QVERIFY(m_dir.isValid());
        // The colours are handed to SetButtonPixmaps in this order, but the widgets read them
        // differently: for MuteButton blue is highlighted and grey is selected under the mouse,
        // for myPushButton blue is selected and grey is disabled.
        m_red = Picture(m_dir, QStringLiteral("red"), QSize(40, 30), Qt::red);
        m_green = Picture(m_dir, QStringLiteral("green"), QSize(40, 30), Qt::green);
        m_blue = Picture(m_dir, QStringLiteral("blue"), QSize(40, 30), Qt::blue);
        m_yellow = Picture(m_dir, QStringLiteral("yellow"), QSize(40, 30), Qt::yellow);
        m_grey = Picture(m_dir, QStringLiteral("grey"), QSize(40, 30), Qt::gray);
        m_cyan = Picture(m_dir, QStringLiteral("cyan"), QSize(40, 30), Qt::cyan);
        // A different shape from the others, for the test that fits one picture into another's
        // size.
        m_square = Picture(m_dir, QStringLiteral("square"), QSize(50, 50), Qt::magenta);
    }

    void init()
    {
        // Also needed after a failure: a test that stops while the scale is 1.5 never reaches its
        // own reset.
        UiScale = 1.0f;
    }

    // ---- skin pictures ----

    // Built-in pictures are decoded once and shared by every widget at one scale and size; a
    // picture file on disk is read again every time, so a changed file is never shown stale.
    void picturesSharedOrReadAfresh()
    {
        const QString builtIn = QStringLiteral(":/qt-project.org/styles/commonstyle/images/up-16.png");
        myPushButton a, b;
        a.SetButtonPixmaps(builtIn, builtIn, builtIn, QString(), QString(), QString());
        b.SetButtonPixmaps(builtIn, builtIn, builtIn, QString(), QString(), QString());
        QCOMPARE(a.size(), QSize(16, 16));
        // Equal cache keys mean both calls returned the same pixmap data; two separate decodes
        // would have different keys.
        QCOMPARE(LoadScaledPixmap(builtIn).cacheKey(), LoadScaledPixmap(builtIn).cacheKey());
        QCOMPARE(LoadFittedPixmap(builtIn, QSize(8, 8)).size(), QSize(8, 8));
        // The scale has to be part of what a shared picture is found by: 16 * 1.5 = 24 now, and 16
        // again after the way back, not the last size loaded.
        UiScale = 1.5f;
        QCOMPARE(LoadScaledPixmap(builtIn).size(), QSize(24, 24));
        UiScale = 1.0f;
        QCOMPARE(LoadScaledPixmap(builtIn).size(), QSize(16, 16));

        QTemporaryDir dir;
        const QString file = Picture(dir, QStringLiteral("changing"), QSize(20, 10), Qt::red);
        QCOMPARE(LoadScaledPixmap(file).toImage().pixelColor(0, 0), QColor(Qt::red));
        // Same name, so the same path is overwritten; size and colour both change, and either
        // would give away an old copy.
        Picture(dir, QStringLiteral("changing"), QSize(30, 12), Qt::blue);
        const QPixmap again = LoadScaledPixmap(file);
        QCOMPARE(again.size(), QSize(30, 12));
        QCOMPARE(again.toImage().pixelColor(0, 0), QColor(Qt::blue));
        QCOMPARE(LoadFittedPixmap(file, QSize(15, 6)).toImage().pixelColor(0, 0), QColor(Qt::blue));
    }

    // ---- repeat button ----

    void repeatButtonTimeline_data()
    {
        QTest::addColumn<int>("heldFor");  // steps seen before the release; 0: released at once
        QTest::addColumn<int>("steps");
        QTest::newRow("quick click") << 0 << 1;
        QTest::newRow("held for six steps") << 6 << 6;
    }

    void repeatButtonTimeline()
    {
        QFETCH(int, heldFor);
        QFETCH(int, steps);
        CustomButton b(nullptr);
        QSignalSpy clicked(&b, &CustomButton::mouseClicked);
        // QPushButton's own clicked must stay silent; steps are reported through mouseClicked
        // alone.
        QSignalSpy plain(&b, &QPushButton::clicked);
        QElapsedTimer clock;
        QList<qint64> at;
        // Released from inside the step, so that a slow machine cannot hold the button longer.
        connect(&b, &CustomButton::mouseClicked, [&]() {
            // With heldFor 0 the sizes never match, as the list has at least one entry here; that
            // row is released right after the press instead.
            at << clock.elapsed();
            if (at.size() == heldFor)
                QTest::mouseRelease(&b, Qt::LeftButton);
        });

        clock.start();
        QTest::mousePress(&b, Qt::LeftButton);
        if (heldFor == 0)
            QTest::mouseRelease(&b, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(clicked.count(), steps, 10000);
        // Longer than the 200 ms between steps, so a repeat still running would add a step before
        // the count.
        QTest::qWait(300);  // the release stopped the repeat
        QCOMPARE(clicked.count(), steps);
        QCOMPARE(plain.count(), 0);
        // The first step after 100 ms, then one every 200 ms; coarse timers fire 5% early at most.
        QVERIFY2(at.first() >= 90, qPrintable(QString::number(at.first())));
        // Step i is due at 100 + 200 * i ms. The limit is looser: step 1 is due at 300 and must
        // not come before 185, step 5 at 1100 and not before 925.
        for (int i = 1; i < at.size(); ++i)
            QVERIFY2(at.at(i) >= 185 * i, qPrintable(QString::number(at.at(i))));
        QVERIFY(!b.isDown());
    }

    void repeatButtonQuickSecondPressGivesOneStep()
    {
        // Pressed again before the first step came out: the step is not doubled. When the
        // machine was too slow for that (the step already came), the round says nothing.
        for (int attempt = 0; attempt < 5; ++attempt) {
            CustomButton b(nullptr);
            QSignalSpy clicked(&b, &CustomButton::mouseClicked);
            QTest::mousePress(&b, Qt::LeftButton);
            QTest::mouseRelease(&b, Qt::LeftButton);
            // Well under the 100 ms before the first step; inTime records whether the machine kept
            // to that.
            QTest::qWait(40);
            const bool inTime = clicked.isEmpty();
            QTest::mousePress(&b, Qt::LeftButton);
            QTest::mouseRelease(&b, Qt::LeftButton);
            // Long enough for a wrong second step, 200 ms after the first, to come out.
            QTest::qWait(350);
            if (!inTime)
                continue;
            QTRY_COMPARE(clicked.count(), 1);
            return;
        }
        QFAIL("the second press never came before the first step");
    }

    void repeatButtonRightClickReportsOnly()
    {
        CustomButton b(nullptr);
        b.resize(30, 20);
        QSignalSpy clicked(&b, &CustomButton::mouseClicked);
        QSignalSpy right(&b, &CustomButton::rightButtonClicked);
        QTest::mouseClick(&b, Qt::RightButton, Qt::NoModifier, QPoint(7, 5));
        // Longer than the 100 ms to a first step, so a right press that started the repeat would
        // be noticed.
        QTest::qWait(250);
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(right.count(), 1);
        // The signal carries the position in screen coordinates, not the widget's own.
        QCOMPARE(right.at(0).at(0).toPoint(), b.mapToGlobal(QPoint(7, 5)));
    }

    // A button drawn from the shared picture looks as the style draws it and follows a new
    // sheet.
    void repeatButtonSharedLookMatchesTheStyle()
    {
        QWidget holder;
        holder.setStyleSheet(QStringLiteral("QPushButton#QBtn_Add{border:1px solid #343f4b;background-color:#13171c;}"
                                             "QPushButton#QBtn_Add:hover{border:1px solid #3798f2;}"));
        CustomButton plain(&holder), shared(&holder);
        // Both get the same name, and so the same sheet rules, and the same size; the shared look
        // is then the only difference.
        for (CustomButton *b : {&plain, &shared}) {
            b->setObjectName(QStringLiteral("QBtn_Add"));
            b->setFixedSize(11, 11);
        }
        shared.SetSharedLook(true);
        holder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&holder));
        auto same = [&] { return plain.grab().toImage() == shared.grab().toImage(); };
        QVERIFY(same());
        // A picture drawn under the old sheet must not survive the new one. The pixel at (5, 5) is
        // the middle of 11 x 11, inside the 1 px border, so it shows the background #00ff00.
        holder.setStyleSheet(QStringLiteral("QPushButton#QBtn_Add{border:1px solid #ff0000;background-color:#00ff00;}"));
        QVERIFY(same());
        QCOMPARE(shared.grab().toImage().pixelColor(5, 5), QColor(Qt::green));
    }

    // The state worked out for the shared look is the one the style option carries.
    void repeatButtonLookStateIsTheOptionState()
    {
        QWidget holder;
        holder.setStyleSheet(QStringLiteral("QPushButton#QBtn_Add{border:1px solid #343f4b;}"));
        struct Probe : CustomButton {
            using CustomButton::CustomButton;
            // Opens the protected initStyleOption, so the state Qt would draw with can be
            // compared.
            void Option(QStyleOptionButton *o) const { initStyleOption(o); }
        } b(&holder);
        b.setObjectName(QStringLiteral("QBtn_Add"));
        b.setFixedSize(11, 11);
        QWidget other(&holder);
        other.setFocusPolicy(Qt::StrongFocus);
        holder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&holder));
        // Differences are collected and not checked on the spot, so one run goes through every
        // state below.
        QStringList wrong;
        const auto check = [&](const QString &what) {
            QStyleOptionButton option;
            b.Option(&option);
            int state = -1, features = -1;
            // A refusal by LookState counts as wrong too: each state below must be worked out, not
            // just avoided.
            if (!b.LookState(state, features))
                wrong << what + QStringLiteral(": not worked out");
            else if (state != int(option.state) || features != int(option.features))
                wrong << what + QStringLiteral(": %1/%2 instead of %3/%4")
                                    .arg(state).arg(features).arg(int(option.state)).arg(int(option.features));
        };
        check(QStringLiteral("at rest"));
        b.setDown(true);
        check(QStringLiteral("down"));
        b.setDown(false);
        b.setCheckable(true);
        // The changes add up from here: flat is checked on a button that is still checked,
        // disabled on one that is also flat and default.
        b.setChecked(true);
        check(QStringLiteral("checked"));
        b.setFlat(true);
        check(QStringLiteral("flat"));
        b.setDefault(true);
        check(QStringLiteral("default"));
        b.setAutoDefault(true);
        check(QStringLiteral("auto default"));
        b.setEnabled(false);
        check(QStringLiteral("disabled"));
        b.setEnabled(true);
        b.setAttribute(Qt::WA_UnderMouse, true);
        check(QStringLiteral("under the mouse"));
        b.setFocusPolicy(Qt::StrongFocus);
        // A widget has the focus only while its window is the active one, so the window is
        // activated first.
        QApplication::setActiveWindow(&holder);
        b.setFocus();
        check(QStringLiteral("focused"));
        QCOMPARE(wrong, QStringList());
    }

    // ---- mute button ----

    void muteButtonClickIsDelayedAndDoubleClickCancelsIt()
    {
        MuteButton b(nullptr);
        b.SetButtonPixmaps(m_red, m_green, m_blue, m_yellow, m_grey, m_cyan);
        QSignalSpy clicked(&b, &MuteButton::mouseClicked);
        QSignalSpy doubled(&b, &MuteButton::doubleClicked);
        QSignalSpy plain(&b, &QPushButton::clicked);
        QElapsedTimer clock;
        qint64 firedAt = -1;
        connect(&b, &MuteButton::mouseClicked, [&]() { firedAt = clock.elapsed(); });

        clock.start();
        QTest::mouseClick(&b, Qt::LeftButton);
        QTRY_COMPARE(clicked.count(), 1);
        QVERIFY2(firedAt >= 180, qPrintable(QString::number(firedAt)));  // coarse timers may fire 5% early
        // The click must come once; the wait gives a second one time to show.
        QTest::qWait(250);
        QCOMPARE(clicked.count(), 1);

        // A double click begins like a single one, so its first press could leave a delayed click
        // waiting; the count staying at 1 shows it was cancelled.
        QTest::mouseDClick(&b, Qt::LeftButton);
        QTest::qWait(300);
        QCOMPARE(doubled.count(), 1);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(plain.count(), 0);
    }

    void muteButtonPictureSets()
    {
        MuteButton b(nullptr);
        b.SetButtonPixmaps(m_red, m_green, m_blue, m_yellow, m_grey, m_cyan);
        QSignalSpy entered(&b, &MuteButton::mouseEntered);
        QCOMPARE(CentreColour(b.CurrentPixmap()), QColor(Qt::red));
        Enter(&b);
        QCOMPARE(CentreColour(b.CurrentPixmap()), QColor(Qt::green));
        QCOMPARE(entered.count(), 0);  // the mouse alone never reports entering

        // The second argument asks for the mouseEntered signal; without it the choice changes
        // silently.
        b.SetSelected(true, false);
        QCOMPARE(CentreColour(b.CurrentPixmap()), QColor(Qt::gray));
        Leave(&b);
        QCOMPARE(CentreColour(b.CurrentPixmap()), QColor(Qt::yellow));
        // Highlight swaps the picture within each choice: cyan while selected, blue when not.
        b.SetHighlight(true);
        QCOMPARE(CentreColour(b.CurrentPixmap()), QColor(Qt::cyan));
        b.SetSelected(false, false);
        QCOMPARE(CentreColour(b.CurrentPixmap()), QColor(Qt::blue));

        // Two equal calls send two signals: a listener hears each request, not just changes.
        b.SetSelected(true, true);
        b.SetSelected(true, true);
        QCOMPARE(entered.count(), 2);
        QVERIFY(b.IsSelected());
    }

    void muteButtonScalesAndDisabledIgnoresHover()
    {
        UiScale = 1.5f;
        MuteButton b(nullptr);
        b.SetButtonPixmaps(m_red, m_square, QString(), QString(), QString(), QString());
        QCOMPARE(b.size(), QSize(60, 45));
        QCOMPARE(b.minimumSize(), QSize(60, 45));
        QCOMPARE(b.maximumSize(), QSize(60, 45));
        Enter(&b);
        // The 50 x 50 picture would be 75 x 75 at this scale; it is fitted into the button's 60 x
        // 45 with its shape kept, which gives 45 x 45.
        QCOMPARE(b.CurrentPixmap().size(), QSize(45, 45));
        Leave(&b);

        b.setEnabled(false);
        Enter(&b);
        QVERIFY(!b.IsHovered());

        MuteButton bare(nullptr);
        // The normal picture sets the size, so without it the button has no area, even though the
        // other five pictures exist.
        bare.SetButtonPixmaps(QStringLiteral("/no/such"), m_green, m_blue, m_yellow, m_grey, m_cyan);
        QCOMPARE(bare.size(), QSize(0, 0));
        QVERIFY(bare.CurrentPixmap().isNull());
        QVERIFY(bare.grab().isNull());  // nothing to draw, and no crash trying
    }

    // ---- picture button ----

    void pictureButtonStates()
    {
        myPushButton b(nullptr);
        b.SetButtonPixmaps(m_red, m_green, m_blue, QString(), m_grey, QString());
        b.SetTexts(QStringLiteral("A"), QString());
        b.SetTextColors(QColor(Qt::black), QColor(Qt::red), QColor(Qt::white), QColor());
        QCOMPARE(b.size(), QSize(40, 30));
        QCOMPARE(CentreColour(b.CurrentPixmap()), QColor(Qt::red));

        Enter(&b);
        QCOMPARE(CentreColour(b.CurrentPixmap()), QColor(Qt::green));
        b.SetSelected(true, false);
        // An empty selected-focus path shows the selected picture; an invalid colour the focus one.
        QCOMPARE(CentreColour(b.CurrentPixmap()), QColor(Qt::blue));
        QCOMPARE(b.CurrentTextColor(), QColor(Qt::red));
        // The second text was given as empty, so the first one stands in for the selected state
        // too.
        QCOMPARE(b.CurrentText(), QStringLiteral("A"));
        Leave(&b);
        QCOMPARE(b.CurrentTextColor(), QColor(Qt::white));

        b.setEnabled(false);
        Enter(&b);
        QVERIFY(!b.IsHovered());
        // Selected goes before disabled: blue stays until the choice is taken away, and only then
        // grey appears.
        QCOMPARE(CentreColour(b.CurrentPixmap()), QColor(Qt::blue));
        QCOMPARE(b.CurrentTextColor(), QColor(Qt::white));
        b.SetSelected(false, false);
        QCOMPARE(CentreColour(b.CurrentPixmap()), QColor(Qt::gray));
        QCOMPARE(b.CurrentTextColor(), QColor(QStringLiteral("#434d57")));

        const QImage drawn = b.grab().toImage();
        QCOMPARE(drawn.pixelColor(2, 2), QColor(Qt::gray));
    }

    void pictureButtonSignals()
    {
        myPushButton b(nullptr);
        b.SetButtonPixmaps(m_red, m_green, m_blue, QString(), QString(), QString());
        b.setCheckable(true);
        QSignalSpy entered(&b, &myPushButton::mouseEntered);
        QSignalSpy left(&b, &myPushButton::mouseLeaved);
        QSignalSpy clicked(&b, &QPushButton::clicked);
        QSignalSpy right(&b, &myPushButton::rightButtonClicked);
        QSignalSpy doubled(&b, &myPushButton::doubleClicked);

        b.SetSelected(true, true);
        b.SetSelected(true, true);
        QCOMPARE(entered.count(), 2);
        QVERIFY(b.isChecked());

        // A disabled myPushButton still reports the mouse coming and going, though it does not
        // count as hovered; so the count goes from 2 to 3.
        b.setEnabled(false);
        Enter(&b);
        Leave(&b);
        QCOMPARE(entered.count(), 3);
        QCOMPARE(left.count(), 1);
        b.setEnabled(true);

        QTest::mouseClick(&b, Qt::RightButton, Qt::NoModifier, QPoint(4, 6));
        QCOMPARE(right.count(), 1);
        QCOMPARE(right.at(0).at(0).toPoint(), b.mapToGlobal(QPoint(4, 6)));
        QCOMPARE(clicked.count(), 0);
        QTest::mouseClick(&b, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QTest::mouseDClick(&b, Qt::LeftButton);
        QCOMPARE(doubled.count(), 1);
    }

    void pictureButtonWithoutPicturesFillsItsTextRect()
    {
        myPushButton b(nullptr);
        b.setText(QStringLiteral("x"));
        b.resize(30, 20);
        b.SetTextTop(5);
        // The expected edges, 10 for a top of 5 and 20 for the full height, hold until
        // SetTextBottom moves the lower one to 15. The pixel at (15, 12) then lies inside the
        // rectangle and shows the window colour.
        QCOMPARE(b.TextRect().top(), 10);
        QCOMPARE(b.TextRect().bottom(), 20);
        b.SetTextBottom(15);
        QCOMPARE(b.TextRect().bottom(), 15);
        const QImage img = b.grab().toImage();
        QCOMPARE(img.pixelColor(15, 12), b.palette().color(QPalette::Window));
        QCOMPARE(b.CurrentText(), QStringLiteral("x"));
    }

    void pictureButtonFocusPartnerTakesTheFocus()
    {
        QWidget window;
        auto *b = new myPushButton(&window);
        b->SetButtonPixmaps(m_red, m_green, m_blue, QString(), QString(), QString());
        auto *partner = new QPushButton(&window);
        partner->move(0, 50);
        b->mFocusPartner = partner;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // hasFocus is true only in the active window, so the window is activated before the click.
        QApplication::setActiveWindow(&window);
        QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY(partner->hasFocus());
    }

    // ---- line button ----

    void lineButtonColoursAndScale()
    {
        LineButton b(nullptr);
        b.setText(QStringLiteral("base"));
        QCOMPARE(b.ShownText(), QStringLiteral("base"));
        b.SetTextColors(QColor(Qt::gray), QColor(Qt::blue), QColor(Qt::white));
        QCOMPARE(b.CurrentColor(), QColor(Qt::gray));
        Enter(&b);
        QCOMPARE(b.CurrentColor(), QColor(Qt::blue));
        // Selected beats hover: the mouse is still over the button and the colour is white.
        b.SetSelected(true);
        QCOMPARE(b.CurrentColor(), QColor(Qt::white));
        Leave(&b);
        b.setEnabled(false);
        b.SetSelected(false);
        Enter(&b);
        QCOMPARE(b.CurrentColor(), QColor(Qt::gray));

        UiScale = 1.5f;
        b.SetTextLeft(15);
        // 15 * 1.5 is 22.5; the margin is kept in whole pixels, as 22.
        QCOMPARE(b.TextLeft(), 22);
        QCOMPARE(b.FontPixelSize(), 18);
        // This text goes before the one from setText, which was shown only while no own text was
        // set.
        b.SetButtonText(QStringLiteral("own"));
        QCOMPARE(b.ShownText(), QStringLiteral("own"));
    }

    // ---- switch button ----

    void switchButtonHalves()
    {
        SwitchButton s(nullptr);
        s.resize(120, 30);
        QSignalSpy changed(&s, &SwitchButton::changeType);
        QCOMPARE(s.Type(), 0);
        QCOMPARE(s.LeftButton()->text(), QStringLiteral("调用"));
        QCOMPARE(s.RightButton()->text(), QStringLiteral("保存"));

        s.LeftButton()->click();
        // A click on the half already chosen is reported too, and leaves it checked.
        s.LeftButton()->click();
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(1).at(0).toInt(), 0);
        QVERIFY(s.LeftButton()->isChecked());

        s.RightButton()->click();
        QCOMPARE(changed.last().at(0).toInt(), 1);
        QVERIFY(!s.LeftButton()->isChecked());
        QVERIFY(s.RightButton()->isChecked());

        s.SetType(0);
        // Out of range, 5 ends as 1. Setting the type from code sends no signal, so the count
        // stays at the 3 clicks.
        s.SetType(5);
        QCOMPARE(s.Type(), 1);
        QVERIFY(s.RightButton()->isChecked());
        QCOMPARE(changed.count(), 3);

        s.SetPresetMode(false);
        QCOMPARE(s.LeftButton()->text(), QStringLiteral("被动输入"));
        QCOMPARE(s.RightButton()->text(), QStringLiteral("主动输入"));
    }

    void switchButtonPaintsChosenHalf_data()
    {
        QTest::addColumn<bool>("presetMode");
        QTest::addColumn<int>("type");
        QTest::newRow("preset left") << true << 0;
        QTest::newRow("preset right") << true << 1;
        QTest::newRow("input right") << false << 1;
    }

    void switchButtonPaintsChosenHalf()
    {
        QFETCH(bool, presetMode);
        QFETCH(int, type);
        SwitchButton s(nullptr);
        s.SetPresetMode(presetMode);
        // The captions are emptied after SetPresetMode, which writes them, so that no letter
        // covers the sampled pixels.
        s.LeftButton()->setText(QString());
        s.RightButton()->setText(QString());
        s.resize(120, 30);
        s.SetType(type);
        const QImage img = s.grab().toImage();
        const QColor chosen(QStringLiteral("#2c9afe"));
        // The middles of the halves: at 120 px wide, they run from 0 to 59 and from 60 to 119.
        const QPoint inChosen = type == 0 ? QPoint(30, 15) : QPoint(90, 15);
        const QPoint inOther = type == 0 ? QPoint(90, 15) : QPoint(30, 15);
        QCOMPARE(img.pixelColor(inChosen), chosen);
        QVERIFY(img.pixelColor(inOther) != chosen);
        if (!presetMode)  // the unchosen half shows the dark background
            QCOMPARE(img.pixelColor(inOther), QColor(QStringLiteral("#25303c")));
    }

    // ---- label ----

    void labelColourFontAndDoubleClick()
    {
        NumLabel l(nullptr);
        QVERIFY(l.styleSheet().isEmpty());
        QCOMPARE(l.TextColor(), QStringLiteral("#666"));
        l.SetTextColor(QStringLiteral("#F00"));
        QCOMPARE(l.styleSheet(), QStringLiteral("color:#F00"));

        QFont bold = l.font();
        bold.setBold(true);
        l.setFont(bold);
        // Besides setting the size this drops the bold set before, so a weight has to be set after
        // the size.
        l.SetFontPointSize(9);
        QCOMPARE(l.font().pointSize(), 9);
        QVERIFY(!l.font().bold());

        QSignalSpy clicked(&l, &NumLabel::clicked);
        QSignalSpy doubled(&l, &NumLabel::doubleClicked);
        QTest::mouseDClick(&l, Qt::LeftButton);
        QCOMPARE(doubled.count(), 1);
        QCOMPARE(clicked.count(), 0);
        l.clickable = true;
        QTest::mouseClick(&l, Qt::LeftButton);
        QTest::mouseClick(&l, Qt::RightButton);
        QCOMPARE(clicked.count(), 1);
    }

    // ---- combo button ----

    void comboOpensOnlyWithAChoice()
    {
        QWidget window;
        auto *c = new ComBoxBtn(&window);
        c->SetButtonPixmaps(m_red, QString());
        QCOMPARE(c->size(), QSize(40, 30));
        QCOMPARE(c->TextField()->width(), 30);
        c->addItem(QStringLiteral("1.0"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // With one entry there is nothing to choose, so the list stays shut.
        QTest::mouseClick(c->TextField(), Qt::LeftButton);
        QVERIFY(!c->view()->isVisible());

        c->addItem(QStringLiteral("0.5"));
        QTest::mouseDClick(c->TextField(), Qt::LeftButton);
        QVERIFY(c->TextField()->selectedText().isEmpty());
        // The double click may have opened the list; it has to be closed for the next click to
        // show that it opens it.
        c->hidePopup();
        QTest::mouseClick(c->TextField(), Qt::LeftButton);
        QTRY_VERIFY(c->view()->isVisible());
        c->hidePopup();

        // Any text shows without changing the entry.
        QSignalSpy index(c, SIGNAL(currentIndexChanged(int)));
        c->setCurrentText(QStringLiteral("2.5"));
        QCOMPARE(c->currentText(), QStringLiteral("2.5"));
        QCOMPARE(c->currentIndex(), 0);
        QCOMPARE(index.count(), 0);
    }

    void comboHoverAndCentredItems()
    {
        ComBoxBtn c(nullptr);
        c.SetButtonPixmaps(m_red, QString());
        Enter(&c);
        QVERIFY(c.IsHovered());
        // An empty hover path gives no picture here, where myPushButton falls back to another one
        // for its empty selected path.
        QVERIFY(c.CurrentPixmap().isNull());
        Leave(&c);
        QCOMPARE(CentreColour(c.CurrentPixmap()), QColor(Qt::red));

        c.addItem(QStringLiteral("left"));
        // The entry asks for the left, and the delegate must overrule it.
        c.setItemData(0, int(Qt::AlignLeft), Qt::TextAlignmentRole);
        struct Probe : ComboBoxDelegate {
            using ComboBoxDelegate::initStyleOption;
        } probe;
        QStyleOptionViewItem opt;
        probe.initStyleOption(&opt, c.model()->index(0, 0));
        QCOMPARE(opt.displayAlignment, Qt::Alignment(Qt::AlignCenter));
    }
};

QTEST_MAIN(TestButtons)
#include "test_buttons.moc"
