// The main window's frame: edge hit-testing, dragging and maximising, page switching, the start
// settings it reads, the lock view and closing.
#include "support/PrivateSettings.h"
#include "app/ZelvanForm.h"
#include "app/Zelvan.h"
#include "model/DataStore.h"
#include "model/Defaults.h"
#include "model/LinkRules.h"
#include "model/TimeScale.h"
#include "resources/Resources.h"
#include "app/SkinLoader.h"
#include "widgets/myPushButton.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QHBoxLayout>

#include <cstring>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The event goes straight to the widget through sendEvent, so it has been handled by the time this
// returns and the real cursor does not move. The buttons argument is the state after the event: a
// release passes NoButton, while a move during a drag passes LeftButton.
void SendMouse(QWidget *w, QEvent::Type type, const QPoint &local, Qt::MouseButtons buttons,
               const QPoint &global = QPoint(-1, -1))
{
    // A negative global x stands for "not given", and the point is then mapped from the local one.
    // A test that passes its own screen position must therefore keep its x at zero or more.
    const QPoint g = global.x() < 0 ? w->mapToGlobal(local) : global;
    // Qt names no causing button for a move; what is held down travels in the buttons argument
    // instead.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(local), QPointF(g), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// The usable part of the primary screen, without space the system reserves, such as a task bar.
// The maximising tests expect the window to fill exactly this rectangle.
QRect AvailableArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The window centres itself 50 ms after scaling; the tests wait for that, not for a fixed time.
bool Centred(const Zelvan &w)
{
    // Each half is an integer division of its own, and the area's top-left corner is not added. On
    // an 800 x 600 area a 640 x 365 window belongs at 400 - 320 = 80 and 300 - 182 = 118.
    const QRect area = AvailableArea();
    return w.pos() == QPoint(area.width() / 2 - w.width() / 2, area.height() / 2 - w.height() / 2);
}

} // namespace

// QtTest runs the private slots in turn, with init() before each test function and again before
// each data row. The tests work on program-wide variables such as UiScale, EditBlock and
// DataLocked, so they rely on that reset to stay independent of their order.
class TestMainWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_settingsDir;

private slots:
    void initTestCase()
    {
        // Has to come before init() starts clearing the settings stores: if this check fails,
        // QtTest runs no test function and nothing gets cleared. The temporary folder is a member,
        // so it lasts as long as the test object.
        QVERIFY(UsePrivateSettings(m_settingsDir));
        InitResources();
        TimeScale::SetFactorForTests(0.01);
    }

    // Puts the shared state back to scale 1, language 2 and empty settings. A window reads the
    // stores while it is being built, so a value left behind by one data row would change what the
    // next one sees.
    void init()
    {
        InitAllData();
        LoadTheme(0);
        UiScale = 1.0f;
        LanguageId = 2;
        QSettings(SettingsOrg, SettingsAppPcFile).clear();
        QSettings(SettingsOrg, SettingsAppSetLink).clear();
    }

    // QRect counts its last pixel as inside, so a 1280 x 730 frame at (100, 100) ends at 100 +
    // 1280 - 1 = 1379 and 100 + 730 - 1 = 829. Several rows sit in pairs, one pixel on each side
    // of a limit.
    void edgeRegions_data()
    {
        QTest::addColumn<float>("scale");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("region");
        // Frame from (100, 100) to (1379, 829).
        QTest::newRow("last column") << 1.0f << QPoint(1379, 500) << int(EdgeRight);
        QTest::newRow("two in from the right") << 1.0f << QPoint(1377, 500) << int(EdgeRight);
        // Together with the row before, this fixes the right border at three columns for scale 1:
        // 1377, 1378 and 1379.
        QTest::newRow("three in from the right") << 1.0f << QPoint(1376, 500) << int(EdgeNone);
        // Counting from (1379, 829), this is the seventh column and the seventh row, the innermost
        // pixel of the corner square. Column 1372 is the eighth, and there only the bottom border
        // is left.
        QTest::newRow("corner square, inner end") << 1.0f << QPoint(1373, 823) << int(EdgeBottomRight);
        QTest::newRow("corner beats right and bottom") << 1.0f << QPoint(1379, 829) << int(EdgeBottomRight);
        QTest::newRow("just outside the corner square") << 1.0f << QPoint(1372, 829) << int(EdgeBottom);
        QTest::newRow("left edge") << 1.0f << QPoint(102, 500) << int(EdgeLeft);
        // Left and top overlap in this corner, and the result is the plain left region, not a
        // combined one.
        QTest::newRow("left beats top") << 1.0f << QPoint(100, 100) << int(EdgeLeft);
        QTest::newRow("top edge") << 1.0f << QPoint(500, 102) << int(EdgeTop);
        QTest::newRow("bottom edge") << 1.0f << QPoint(500, 827) << int(EdgeBottom);
        QTest::newRow("inside") << 1.0f << QPoint(500, 500) << int(EdgeNone);
        QTest::newRow("outside") << 1.0f << QPoint(1380, 500) << int(EdgeNone);
        QTest::newRow("scaled left edge") << 1.5f << QPoint(103, 500) << int(EdgeLeft);
        // The corner square grows with the scale: 7 x 1.5 = 10.5, cut to 10, reaches from 1379
        // back to 1370. Column 1369 is the first one outside it.
        QTest::newRow("scaled corner") << 1.5f << QPoint(1370, 820) << int(EdgeBottomRight);
        QTest::newRow("scaled, beyond the corner") << 1.5f << QPoint(1369, 500) << int(EdgeNone);
    }
    void edgeRegions()
    {
        QFETCH(float, scale);
        QFETCH(QPoint, point);
        QFETCH(int, region);
        // The region is worked out from the rectangle, point and scale alone, so no window is
        // needed here.
        QCOMPARE(Zelvan::EdgeRegionAt(QRect(100, 100, 1280, 730), point, scale), region);
    }

    // The points are local to a 1280 x 730 window, whose last column is 1279 and last row 729. At
    // (1, 30) the title band and the left border compete, and the border wins.
    void pressStartsDragOrResize_data()
    {
        QTest::addColumn<QPoint>("local");
        QTest::addColumn<bool>("dragging");
        QTest::addColumn<bool>("resizing");
        QTest::addColumn<int>("region");
        QTest::newRow("title band") << QPoint(5, 30) << true << false << int(EdgeNone);
        QTest::newRow("left of the band") << QPoint(1, 30) << false << true << int(EdgeLeft);
        QTest::newRow("below the band") << QPoint(5, 41) << false << false << int(EdgeNone);
        QTest::newRow("last column") << QPoint(1279, 300) << false << true << int(EdgeRight);
        // Column 1276 is outside the three-column right border and row 727 is inside the bottom
        // one, yet the point lies in the corner square, which takes precedence.
        QTest::newRow("bottom-right") << QPoint(1276, 727) << false << true << int(EdgeBottomRight);
    }
    void pressStartsDragOrResize()
    {
        QFETCH(QPoint, local);
        QFETCH(bool, dragging);
        QFETCH(bool, resizing);
        QFETCH(int, region);
        Zelvan w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The delayed centring must be over before the mouse is used, or it could move the window
        // in the middle of the test.
        QTRY_VERIFY(Centred(w));
        QCOMPARE(w.size(), QSize(1280, 730));
        SendMouse(&w, QEvent::MouseButtonPress, local, Qt::LeftButton);
        QCOMPARE(w.IsDragging(), dragging);
        QCOMPARE(w.IsResizing(), resizing);
        QCOMPARE(w.EdgeRegionValue(), region);
        // One release has to end either mode, and it must also be harmless in the row where the
        // press started neither.
        SendMouse(&w, QEvent::MouseButtonRelease, local, Qt::NoButton);
        QVERIFY(!w.IsDragging());
        QVERIFY(!w.IsResizing());
    }

    void resizeThroughTheLeftEdgeKeepsTheMinimum()
    {
        UiScale = 0.5f; // 640 x 365 fits the 800 x 600 test screen
        Zelvan w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY(Centred(w));
        const QRect before = w.geometry();
        // Both the position and the size of this window are needed for the numbers below: it spans
        // columns 80 to 719 at its minimum width of 640.
        QCOMPARE(before.topLeft(), QPoint(80, 118));
        SendMouse(&w, QEvent::MouseButtonPress, QPoint(0, 150), Qt::LeftButton);
        QVERIFY(w.IsResizing());
        QCOMPARE(w.EdgeRegionValue(), int(EdgeLeft));
        // Moving the left edge to the right would go below the minimum width: refused.
        SendMouse(&w, QEvent::MouseMove, QPoint(), Qt::LeftButton, QPoint(before.x() + 100, 300));
        // The left edge at 180 would leave 719 - 180 + 1 = 540 columns. The geometry stays as it
        // was and is not moved along, which would have kept the width but shifted the right edge.
        QCOMPARE(w.geometry(), before);
        // To the left it grows.
        SendMouse(&w, QEvent::MouseMove, QPoint(), Qt::LeftButton, QPoint(before.x() - 20, 300));
        // Both moves carry the same local point (0, 0), so the outcome depends on the global one.
        // The left edge lands on 60 while the right edge stays at 719, which makes the window 660
        // wide.
        QCOMPARE(w.geometry().left(), before.left() - 20);
        QCOMPARE(w.geometry().right(), before.right());
        SendMouse(&w, QEvent::MouseButtonRelease, QPoint(0, 150), Qt::NoButton);
    }

    // The test screen is 800 x 600, so the maximising tests run at half scale (640 x 365
    // minimum, title band 1 < y < 20).
    void doubleClickTogglesMaximised()
    {
        UiScale = 0.5f;
        Zelvan w;
        // This position does not last: the delayed centring replaces it, and the wait below ends
        // only when that has happened.
        w.move(50, 40);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY(Centred(w));
        // Taken after the centring, because restoring must bring back exactly this rectangle.
        const QRect normal = w.geometry();
        // At half scale y = 30 is below the title band, so this double click must change nothing;
        // y = 10 is inside it.
        SendMouse(&w, QEvent::MouseButtonDblClick, QPoint(300, 30), Qt::LeftButton);
        QVERIFY(!w.IsMaximised());
        SendMouse(&w, QEvent::MouseButtonDblClick, QPoint(300, 10), Qt::LeftButton);
        QVERIFY(w.IsMaximised());
        QCOMPARE(w.geometry(), AvailableArea());
        // The button mirrors the state: selected with the tooltip for restoring while maximised,
        // and the tooltip for maximising once the window is back to normal.
        QVERIFY(w.Form()->btnMenu_Max->IsSelected());
        QCOMPARE(w.Form()->btnMenu_Max->toolTip(), QStringLiteral("还原"));
        SendMouse(&w, QEvent::MouseButtonDblClick, QPoint(300, 10), Qt::LeftButton);
        QVERIFY(!w.IsMaximised());
        QCOMPARE(w.geometry(), normal);
        QCOMPARE(w.Form()->btnMenu_Max->toolTip(), QStringLiteral("最大化"));
    }

    void dragToTheTopMaximisesOnceAndDragRestores()
    {
        UiScale = 0.5f;
        Zelvan w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY(Centred(w));
        const QPoint start = w.pos();
        // The press point is kept in screen coordinates because the window moves under the cursor.
        // With the window at (80, 118) it is (400, 128), and later moves are given relative to it.
        const QPoint press = w.mapToGlobal(QPoint(320, 10));
        SendMouse(&w, QEvent::MouseButtonPress, QPoint(320, 10), Qt::LeftButton, press);
        SendMouse(&w, QEvent::MouseMove, QPoint(), Qt::LeftButton, press + QPoint(10, 10));
        QCOMPARE(w.pos(), start + QPoint(10, 10));
        // Screen row 3 is close enough to the top to maximise at once, without waiting for the
        // release.
        SendMouse(&w, QEvent::MouseMove, QPoint(), Qt::LeftButton, QPoint(press.x(), 3));
        QVERIFY(w.IsMaximised());
        // Until the release the window no longer follows the cursor.
        SendMouse(&w, QEvent::MouseMove, QPoint(), Qt::LeftButton, QPoint(press.x() + 50, 2));
        QVERIFY(w.IsMaximised());
        QCOMPARE(w.geometry(), AvailableArea());
        // Ends the first drag. Only a new press may start the drag that restores the window.
        SendMouse(&w, QEvent::MouseButtonRelease, QPoint(320, 10), Qt::NoButton);

        // A drag of the maximised window restores it at its minimum size under the cursor.
        const QPoint again(600, 10);
        const QPoint globalAgain = w.mapToGlobal(again);
        SendMouse(&w, QEvent::MouseButtonPress, again, Qt::LeftButton, globalAgain);
        // Must be computed before the next move, while the window still has its maximised width.
        // With an 800 pixel wide area and the cursor at 600, this gives 800 x 600 / 800 = 600.
        const int grab = int(double(w.width()) * globalAgain.x() / AvailableArea().width());
        SendMouse(&w, QEvent::MouseMove, QPoint(), Qt::LeftButton, globalAgain + QPoint(0, 30));
        QVERIFY(!w.IsMaximised());
        QCOMPARE(w.size(), QSize(640, 365));
        // The position follows from the press point, not from the move 30 pixels further down: for
        // a press at (600, 10) the window goes to (600 - 600, 10 - 2) = (0, 8).
        QCOMPARE(w.pos(), QPoint(globalAgain.x() - grab, globalAgain.y() - 2));
        QVERIFY(!w.Form()->btnMenu_Max->IsSelected());
        SendMouse(&w, QEvent::MouseButtonRelease, again, Qt::NoButton);
    }

    void pageButtonsAreExclusive()
    {
        Zelvan w;
        const QList<QPushButton *> buttons = w.PageButtons();
        QCOMPARE(buttons.size(), 5);
        QVERIFY(buttons.at(0)->isChecked());
        QCOMPARE(w.Form()->mainTabWidget->count(), 5);
        QVERIFY(!w.Form()->mainTabWidget->tabBar()->isVisible());
        // The order starts away from page 0 and never repeats the current page, so each click has
        // to cause a real switch. The button, the page number and the tab index must agree after
        // each one.
        for (int page : {3, 1, 4, 2, 0}) {
            buttons.at(page)->click();
            QCOMPARE(w.CurrentPage(), page);
            QCOMPARE(w.Form()->mainTabWidget->currentIndex(), page);
            for (int i = 0; i < buttons.size(); ++i)
                QCOMPARE(buttons.at(i)->isChecked(), i == page);
        }
        // This button does not take part in the page selection and must not keep a checked state.
        QVERIFY(!w.Form()->QBtn_RTA_gui->isCheckable());
    }

    // The option strings hold one character for each of the options 0 to 5, so the text "014"
    // becomes "110010". An invalid QVariant means that the key is not written at all, which
    // differs from storing an empty text.
    void linkOptionSettings_data()
    {
        QTest::addColumn<QVariant>("boolSetLink");
        QTest::addColumn<QVariant>("inputText");
        QTest::addColumn<QVariant>("outputText");
        QTest::addColumn<QString>("inputOptions");
        QTest::addColumn<QString>("outputOptions");
        QTest::addColumn<QString>("storedInput");
        QTest::addColumn<QString>("storedOutput");
        const QVariant none;
        QTest::newRow("nothing stored") << none << none << none << "110010" << "110010" << "014" << "014";
        QTest::newRow("flag missing: 014 applies, text kept") << none << QVariant("25") << none << "110010"
                                                              << "110010" << "25" << "014";
        // Without a true flag the options come from 014 whatever the texts say. The stored "3"
        // survives but has no effect, whereas the empty input text is replaced by "014".
        QTest::newRow("flag false: empty text rewritten") << QVariant(false) << QVariant("") << QVariant("3")
                                                          << "110010" << "110010" << "014" << "3";
        QTest::newRow("flag true: blank counts as 0") << QVariant(true) << QVariant("25") << QVariant("0 4")
                                                      << "001001" << "100010" << "25" << "0 4";
        // The 9 and the 7 set nothing. The x is no digit and counts as 0, like a blank, so option
        // 0 is on. With the flag set, an empty text stays empty and switches all six options off.
        QTest::newRow("flag true: digits above 5 ignored") << QVariant(true) << QVariant("9x7") << QVariant("")
                                                           << "100000" << "000000" << "9x7" << "";
    }
    void linkOptionSettings()
    {
        QFETCH(QVariant, boolSetLink);
        QFETCH(QVariant, inputText);
        QFETCH(QVariant, outputText);
        QFETCH(QString, inputOptions);
        QFETCH(QString, outputOptions);
        QFETCH(QString, storedInput);
        QFETCH(QString, storedOutput);
        {
            // The inner block ends this settings object before the window is built, because the
            // constructor is what reads the values.
            QSettings s(SettingsOrg, SettingsAppSetLink);
            if (boolSetLink.isValid())
                s.setValue(SettingsKeyBoolSetLink, boolSetLink);
            if (inputText.isValid())
                s.setValue(SettingsKeySetInputLink, inputText);
            if (outputText.isValid())
                s.setValue(SettingsKeySetOutputLink, outputText);
        }
        Zelvan w;
        // Taking the array by reference keeps its length in the type, so the loop covers exactly
        // six options and an array of another size would not compile.
        auto bits = [](const bool (&options)[6]) {
            QString text;
            for (bool b : options)
                text += b ? QLatin1Char('1') : QLatin1Char('0');
            return text;
        };
        QCOMPARE(bits(InputLinkOptions), inputOptions);
        QCOMPARE(bits(OutputLinkOptions), outputOptions);
        QSettings s(SettingsOrg, SettingsAppSetLink);
        QCOMPARE(s.value(SettingsKeySetInputLink).toString(), storedInput);
        QCOMPARE(s.value(SettingsKeySetOutputLink).toString(), storedOutput);
    }

    void firmwareFolderDefaultsToTheCurrentDirectory()
    {
        Zelvan w;
        QCOMPARE(LastHexPath, QDir::currentPath());
        QCOMPARE(LastHexName, QString());
        {
            QSettings s(SettingsOrg, SettingsAppPcFile);
            s.setValue(SettingsKeyHexPath, QStringLiteral("/tmp/fw"));
            s.setValue(SettingsKeyHexName, QStringLiteral("/tmp/fw/a.hex"));
        }
        // The constructor has already filled both variables from the empty store; reading again
        // must replace them with the values stored since.
        w.ReadStartSettings();
        QCOMPARE(LastHexPath, QStringLiteral("/tmp/fw"));
        QCOMPARE(LastHexName, QStringLiteral("/tmp/fw/a.hex"));
    }

    void lockViewCoversEveryPageButHome()
    {
        Zelvan w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.Form()->QBtn_Encry->text(), QStringLiteral("加密"));
        SetLockMarks(true);
        const char password[] = "ab12cd";
        // The six password characters go behind the first two bytes of the tag, without the
        // terminating zero. RefreshAllPages then takes the lock state and the password from the
        // edited data, so this has to be in place before it runs.
        std::memcpy(EditBlock.outputs[0].tag + 2, password, 6);
        w.RefreshAllPages(false);
        QVERIFY(DataLocked);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(LockPassword), 6), QByteArray("ab12cd"));
        QCOMPARE(w.Form()->QBtn_Encry->text(), QStringLiteral("解密"));
        // Page 0 is current, so the data is locked but the overlay stays away. isHidden() asks for
        // the widget's own hidden state, apart from whether its parents are on screen.
        QVERIFY(w.LockOverlay()->isHidden());
        w.PageButtons().at(2)->click();
        QVERIFY(!w.LockOverlay()->isHidden());
        // At scale 1 this is 1274 x 660 at (3, 70): three pixels are left free on each side, and
        // the top 70 rows stay uncovered, so the page buttons can still be used.
        QCOMPARE(w.LockOverlay()->geometry(), QRect(3, 70, w.width() - 6, w.height() - 70));
        QCOMPARE(w.LockOverlay()->objectName(), QStringLiteral("LabelEncryDlg"));
        w.PageButtons().at(0)->click();
        QVERIFY(w.LockOverlay()->isHidden());
        // Leaves the overlay showing, so that the refresh after unlocking has to hide it without
        // any page change.
        w.PageButtons().at(4)->click();
        QVERIFY(!w.LockOverlay()->isHidden());
        SetLockMarks(false);
        w.RefreshAllPages(false);
        QVERIFY(!DataLocked);
        QVERIFY(w.LockOverlay()->isHidden());
        QCOMPARE(w.Form()->QBtn_Encry->text(), QStringLiteral("加密"));
    }

    // The data is changed behind the window's back; nothing reaches the link tables until
    // RefreshAllPages copies it over.
    void refreshRebuildsLinkTablesAndDropsUnassignedBridges()
    {
        Zelvan w;
        EditBlock.outputs[3].ctrl.linkGroup = 2;
        EditBlock.inputs[5].ctrl.linkGroup = 4;
        EditBlock.outputs[4].ctrl.linkGroup = 200; // an outside value counts as no group
        // The bridge set at 8 also needs output 9. With type 0 there, the refresh must drop the
        // bridge again.
        SetBtlMode(8, true);
        EditSystem.SysBlock6.outputTypes[9] = 0;
        w.RefreshAllPages(false);
        QCOMPARE(OutputLinkGroup[3], 2);
        QCOMPARE(InputLinkGroup[5], 4);
        QCOMPARE(OutputLinkGroup[4], 0);
        QVERIFY(!IsBtlMode(8));
    }

    void scaledWindowAndLockButton()
    {
        // The scale has to be set before the window is built, since the constructor applies it:
        // 1280 x 1.5 = 1920 and 730 x 1.5 = 1095.
        UiScale = 1.5f;
        LanguageId = 1;
        Zelvan w;
        QCOMPARE(w.minimumSize(), QSize(1920, 1095));
        QCOMPARE(w.Form()->QBtn_Encry->size(), QSize(129, 30));
        QCOMPARE(w.PageButtons().at(0)->size(), QSize(105, 36));
        QCOMPARE(w.Form()->QMain_nav_Widget->height(), 54);
        QCOMPARE(w.Form()->TopLayout->contentsMargins().top(), 4);
        UiScale = 1.0f;
    }

    void closingFadesOutAndEndsTheLoop()
    {
        Zelvan w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QEventLoop loop;
        // A way out if the window never finishes closing: the loop then ends with 7 and the
        // comparison fails instead of hanging. This timer is a plain QTimer, so the test time
        // factor does not shorten it.
        QTimer::singleShot(5000, &loop, [&loop] { loop.exit(7); });
        w.on_btnMenu_Close_clicked();
        // Nothing in the test connects this loop to the window, so a result of 0 means that
        // closing ended it by quitting the application.
        QCOMPARE(loop.exec(), 0);
        QCOMPARE(w.windowOpacity(), 0.0);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its generated moc code has to be included
// below it.
QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
