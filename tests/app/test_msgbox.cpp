/*
 * Checks the message box both as a finished object and as a blocking call. Tests of titles,
 * pictures, button texts and sizes build a QMsgBox directly and inspect it, while tests of the
 * result call ShowMsgBox, which does not return until the box ends. For those, WhenBoxShows must
 * be called first, because its timer fires inside the box's own event loop. Language, scale, time
 * factor and answer hook are shared by the whole program, so init() resets them, and a test sets
 * its own values before it creates a box.
 */
#include "app/LanguageSwitcher.h"
#include "app/SkinLoader.h"
#include "model/DataStore.h"
#include "model/TimeScale.h"
#include "resources/Resources.h"
#include "widgets/QMsgBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

// Drives the box that ShowMsgBox is about to run: waits until it is the active window (its
// shortcuts act only then), then performs one action on it.
static void WhenBoxShows(std::function<void(QMsgBox *)> action)
{
    // On the heap because it must outlive this function, which returns before the box exists. It
    // deletes itself once the action is due; if no box ever appears, it goes on polling.
    auto *poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, action]() {
        // Gives null when no modal widget is open or when it is of another type, and the next tick
        // tries again.
        auto *box = qobject_cast<QMsgBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        // Activation may take effect only later, so this tick just asks for it and a following one
        // checks.
        if (!box->isActiveWindow()) {
            box->activateWindow();
            return;
        }
        // Stopped before the action runs, so that an action which processes events cannot be
        // started a second time. deleteLater() is used because this code is still running inside
        // the timer's own signal.
        poll->stop();
        poll->deleteLater();
        action(box);
    });
    poll->start();
}

// Finds a button by its object name, hidden ones included. The result is null for an unknown name,
// and the callers use it without a check.
static QPushButton *Button(QMsgBox *box, const char *name)
{
    return box->findChild<QPushButton *>(QString::fromLatin1(name));
}

class TestMsgBox : public QObject {
    Q_OBJECT

private slots:
    // The theme has to be loaded before any box is built, since kinds() expects a picture from it
    // for each kind.
    void initTestCase()
    {
        InitResources();
        LoadTheme(0);
    }

    // The language is held in two places, the LanguageId variable and the SetLanguage object, and
    // both must agree. Clearing the hook here matters after a failure: a failed check leaves its
    // test at once and would skip the clearing at its end.
    void init()
    {
        UiScale = 1.0f;
        LanguageId = 2;
        SetLanguage::Instance()->ChangeLanguage(2);
        TimeScale::SetFactorForTests(1.0);
        SetMsgBoxAnswerHook({});
    }

    // The action column holds either the word for a key (return, enter, escape) or the object name
    // of the button to click.
    void results_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("expected");

        // Layout 5 reports which of its three buttons ended it.
        QTest::newRow("5 return") << 5 << "return" << 2;
        QTest::newRow("5 default") << 5 << "QB_next" << 2;
        QTest::newRow("5 clear") << 5 << "QB_cancel" << 1;
        QTest::newRow("5 cancel") << 5 << "QB_skip" << 0;
        QTest::newRow("5 close") << 5 << "QB_CloseDlg" << 0;
        // Every other layout: accepted 1, anything else 0.
        QTest::newRow("1 ok") << 1 << "QB_next" << 1;
        QTest::newRow("1 cancel") << 1 << "QB_cancel" << 0;
        QTest::newRow("1 close") << 1 << "QB_CloseDlg" << 0;
        QTest::newRow("1 escape") << 1 << "escape" << 0;
        QTest::newRow("1 keypad enter") << 1 << "enter" << 1;
        QTest::newRow("0 ok") << 0 << "QB_next" << 1;
        QTest::newRow("0 return") << 0 << "return" << 1;
        QTest::newRow("3 ignore") << 3 << "QB_skip" << 0;
        QTest::newRow("3 ok") << 3 << "QB_next" << 1;
        QTest::newRow("4 yes") << 4 << "QB_next" << 1;
        QTest::newRow("4 no") << 4 << "QB_cancel" << 0;
        QTest::newRow("6 quit") << 6 << "QB_skip" << 0;
        // Return reaches the OK action even where no OK button can be seen.
        QTest::newRow("6 return") << 6 << "return" << 1;
        QTest::newRow("7 return") << 7 << "return" << 1;
        QTest::newRow("16 ok") << 16 << "QB_next" << 1;
        // 99 is not a known layout, yet its middle and right buttons still work and follow the
        // general rule.
        QTest::newRow("99 middle") << 99 << "QB_cancel" << 0;
        QTest::newRow("99 right") << 99 << "QB_next" << 1;
    }

    void results()
    {
        QFETCH(int, layout);
        QFETCH(QString, action);
        QFETCH(int, expected);

        // Set up before ShowMsgBox, which blocks: afterwards there would be nobody left to answer
        // the box.
        WhenBoxShows([action](QMsgBox *box) {
            if (action == QLatin1String("return"))
                QTest::keyClick(box, Qt::Key_Return);
            else if (action == QLatin1String("enter"))
                QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
            else if (action == QLatin1String("escape"))
                QTest::keyClick(box, Qt::Key_Escape);
            else
                QTest::mouseClick(Button(box, action.toLatin1().constData()), Qt::LeftButton);
        });
        // The last argument is the auto-close time; with 0 the box stays open until the action
        // ends it.
        QCOMPARE(ShowMsgBox(QStringLiteral("内容"), 2, layout, 0), expected);
    }

    // Kinds outside the known range, here 7 and -1, fall back to the warning title. Texts are
    // compared exactly, so the blank at the end of the English USB text counts.
    void kinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("english");

        QTest::newRow("0") << 0 << "警告" << "Warning";
        QTest::newRow("1") << 1 << "警告" << "Warning";
        QTest::newRow("2") << 2 << "提示" << "Tips";
        QTest::newRow("3") << 3 << "错误" << "Error";
        QTest::newRow("4") << 4 << "固件更新失败" << "Firmware update failed";
        QTest::newRow("5") << 5 << "固件更新成功" << "Firmware update completed";
        QTest::newRow("6") << 6 << "USB连接已断开" << "USB disconnected! ";
        QTest::newRow("7") << 7 << "警告" << "Warning";
        QTest::newRow("-1") << -1 << "警告" << "Warning";
    }

    void kinds()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(QString, english);

        for (int lang : {2, 1}) {
            // The title is set while the box is being built, so the language must be switched
            // first. The box is never shown here; the constructor alone has to supply the title
            // and the picture.
            SetLanguage::Instance()->ChangeLanguage(lang);
            LanguageId = lang;
            QMsgBox box(nullptr, QStringLiteral("x"), kind, 0, 0);
            const QString expected = lang == 2 ? title : english;
            QCOMPARE(box.findChild<QLabel *>(QStringLiteral("QWidget_Title_Label"))->text(), expected);
            QCOMPARE(box.windowTitle(), expected);
            const QPixmap icon = box.findChild<QLabel *>(QStringLiteral("QMsg_ICON"))->pixmap(Qt::ReturnByValue);
            QVERIFY2(!icon.isNull(), "kind picture missing from the skin");
        }
    }

    void warningKindsShareThePicture()
    {
        QMsgBox zero(nullptr, QString(), 0, 0, 0);
        QMsgBox one(nullptr, QString(), 1, 0, 0);
        QMsgBox info(nullptr, QString(), 2, 0, 0);
        // QPixmap has no comparison by content, so the pictures are converted to QImage, which
        // compares pixel by pixel.
        const QImage a = zero.findChild<QLabel *>(QStringLiteral("QMsg_ICON"))->pixmap(Qt::ReturnByValue).toImage();
        const QImage b = one.findChild<QLabel *>(QStringLiteral("QMsg_ICON"))->pixmap(Qt::ReturnByValue).toImage();
        const QImage c = info.findChild<QLabel *>(QStringLiteral("QMsg_ICON"))->pixmap(Qt::ReturnByValue).toImage();
        QCOMPARE(a, b);
        // Without this check the test would also pass if each kind had the same picture.
        QVERIFY(a != c);
    }

    // A dash means that the button is hidden, while an empty text means that it is visible but
    // blank. Layout 7 keeps one blank button, and the unknown layout 42 shows all three of them
    // blank.
    void buttons_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("skip");   // "-" hidden
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QString>("next");

        QTest::newRow("zh 0") << 2 << 0 << "-" << "-" << "确定";
        QTest::newRow("zh 1") << 2 << 1 << "-" << "取消" << "确定";
        QTest::newRow("zh 3") << 2 << 3 << "忽略" << "取消" << "确定";
        QTest::newRow("zh 4") << 2 << 4 << "-" << "否" << "是";
        QTest::newRow("zh 5") << 2 << 5 << "取消" << "清空" << "默认";
        QTest::newRow("zh 6") << 2 << 6 << "退出" << "-" << "-";
        QTest::newRow("zh 7") << 2 << 7 << "-" << "-" << "";
        QTest::newRow("zh 16") << 2 << 16 << "-" << "取消" << "确定";
        QTest::newRow("zh 42") << 2 << 42 << "" << "" << "";
        QTest::newRow("en 1") << 1 << 1 << "-" << "Cancel" << "OK";
        QTest::newRow("en 3") << 1 << 3 << "Ignore" << "Cancel" << "OK";
        QTest::newRow("en 4") << 1 << 4 << "-" << "No" << "Yes";
        QTest::newRow("en 5") << 1 << 5 << "Cancel" << "Clear" << "Default";
        QTest::newRow("en 6") << 1 << 6 << "Quit" << "-" << "-";
        QTest::newRow("en 16") << 1 << 16 << "-" << "Cancel" << "OK";
        // Japanese keeps the literal OK of layout 16 and the spaced cancel of layout 5.
        QTest::newRow("ja 16") << 3 << 16 << "-" << "キャンセル" << "OK";
        QTest::newRow("ja 5") << 3 << 5 << "キャンセル" << "クリア" << "デフォルト";
    }

    void buttons()
    {
        QFETCH(int, language);
        QFETCH(int, layout);
        QFETCH(QString, skip);
        QFETCH(QString, cancel);
        QFETCH(QString, next);

        SetLanguage::Instance()->ChangeLanguage(language);
        LanguageId = language;
        QMsgBox box(nullptr, QStringLiteral("x"), 2, layout, 0);
        // A child widget counts as visible only when its window is shown, so without this each
        // button would seem hidden.
        box.show();
        const QStringList expected = {skip, cancel, next};
        const char *names[] = {"QB_skip", "QB_cancel", "QB_next"};
        for (int i = 0; i < 3; ++i) {
            QPushButton *b = Button(&box, names[i]);
            if (expected[i] == QLatin1String("-")) {
                QVERIFY2(!b->isVisible(), names[i]);
            } else {
                QVERIFY2(b->isVisible(), names[i]);
                QCOMPARE(b->text(), expected[i]);
            }
        }
        // Layout 7 leaves its blank button visible but disabled, so it cannot be clicked, although
        // Return still accepts the box.
        if (layout == 7)
            QVERIFY(!Button(&box, "QB_next")->isEnabled());
    }

    void layoutFiveUsesItsOwnCancelMessage()
    {
        // The spaced cancel of layout 5 is looked up as a message of its own.
        SetLanguage::Instance()->ChangeLanguage(1);
        LanguageId = 1;
        // The blank at the end belongs to the lookup key. Dropping it would ask for a different
        // message.
        QCOMPARE(QMsgBox::tr("取消 "), QStringLiteral("Cancel"));
        LanguageId = 2;
        SetLanguage::Instance()->ChangeLanguage(2);
        QMsgBox box(nullptr, QString(), 2, 5, 0);
        // On the button itself the Chinese text appears without that blank.
        QCOMPARE(Button(&box, "QB_skip")->text(), QStringLiteral("取消"));
    }

    // Each measure is multiplied by the scale and its fraction cut off, not rounded. At 1.2 the
    // height 204 gives 244.8 and becomes 244; at 0.8 the content width 232 gives 185.6 and becomes
    // 185.
    void scaling_data()
    {
        QTest::addColumn<float>("scale");
        QTest::addColumn<QSize>("boxSize");
        QTest::addColumn<QSize>("buttonSize");
        QTest::addColumn<QRect>("content");

        QTest::newRow("1.0") << 1.0f << QSize(330, 204) << QSize(80, 28) << QRect(86, 50, 232, 71);
        QTest::newRow("1.5") << 1.5f << QSize(495, 306) << QSize(120, 42) << QRect(129, 75, 348, 106);
        QTest::newRow("1.2") << 1.2f << QSize(396, 244) << QSize(96, 33) << QRect(103, 60, 278, 85);
        QTest::newRow("0.8") << 0.8f << QSize(264, 163) << QSize(64, 22) << QRect(68, 40, 185, 56);
    }

    void scaling()
    {
        QFETCH(float, scale);
        QFETCH(QSize, boxSize);
        QFETCH(QSize, buttonSize);
        QFETCH(QRect, content);

        UiScale = scale;
        // Layout 3 is used because it shows all three buttons. The scale is read during
        // construction, so it is set beforehand.
        QMsgBox box(nullptr, QStringLiteral("x"), 2, 3, 0);
        QCOMPARE(box.size(), boxSize);
        for (const char *name : {"QB_skip", "QB_cancel", "QB_next"})
            QCOMPARE(Button(&box, name)->size(), buttonSize);
        QCOMPARE(box.findChild<QLabel *>(QStringLiteral("QMSG_content"))->geometry(), content);
        // The text never runs into the icon, whatever its length.
        QVERIFY(content.left() > box.findChild<QLabel *>(QStringLiteral("QMsg_ICON"))->geometry().right());
        QVERIFY(box.windowFlags() & Qt::FramelessWindowHint);
    }

    // The zone that drags the box is 30 rows high times the scale, counted from 0: rows 0 to 29 at
    // scale 1, and 0 to 44 at 1.5, where 30 x 1.5 = 45 is the first row outside.
    void dragZone_data()
    {
        QTest::addColumn<float>("scale");
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("drags");

        QTest::newRow("1.0 y29") << 1.0f << 29 << true;
        QTest::newRow("1.0 y30") << 1.0f << 30 << false;
        QTest::newRow("1.5 y44") << 1.5f << 44 << true;
        QTest::newRow("1.5 y45") << 1.5f << 45 << false;
    }

    void dragZone()
    {
        QFETCH(float, scale);
        QFETCH(int, y);
        QFETCH(bool, drags);

        UiScale = scale;
        QMsgBox box(nullptr, QString(), 2, 0, 0);
        box.move(100, 100);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const QPoint start = box.pos();
        QTest::mousePress(&box, Qt::LeftButton, Qt::NoModifier, QPoint(200, y));
        // Built by hand so that it reports the left button as held. Its screen position is fixed
        // now, while the box is still at its start, and lies 40 right and 20 down of the press.
        QMouseEvent move(QEvent::MouseMove, QPointF(240, y + 20), box.mapToGlobal(QPoint(240, y + 20)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&box, &move);
        QCOMPARE(box.pos() != start, drags);
        if (drags)
            QCOMPARE(box.pos(), start + QPoint(40, 20));
        QTest::mouseRelease(&box, Qt::LeftButton, Qt::NoModifier, QPoint(240, y + 20));
        const QPoint afterRelease = box.pos();
        // The same event again, still claiming a held button: after the release the box must stay
        // where it is.
        QApplication::sendEvent(&box, &move);
        QCOMPARE(box.pos(), afterRelease);
    }

    // The factor shortens the wait: 2000 x 0.01 gives 20 ms, 2200 x 0.01 gives 22 ms and 2200 x
    // 0.05 gives 110 ms.
    void autoClose_data()
    {
        QTest::addColumn<int>("ms");
        QTest::addColumn<double>("factor");

        QTest::newRow("2000 x0.01") << 2000 << 0.01;
        QTest::newRow("2200 x0.01") << 2200 << 0.01;
        QTest::newRow("2200 x0.05") << 2200 << 0.05;
    }

    void autoClose()
    {
        QFETCH(int, ms);
        QFETCH(double, factor);

        TimeScale::SetFactorForTests(factor);
        const int scaled = TimeScale::Ms(ms);
        QElapsedTimer clock;
        clock.start();
        // Nobody answers this box, so only the timer can end it, and that counts as not accepted.
        QCOMPARE(ShowMsgBox(QStringLiteral("未连接设备"), 1, 7, ms), 0);
        const qint64 took = clock.elapsed();
        // Allows the timer to be up to two milliseconds early.
        QVERIFY2(took >= scaled - 2, qPrintable(QString::number(took)));
        // Half the unscaled time, 1000 or 1100 ms, leaves a slow machine plenty of room but still
        // fails if the factor was not applied.
        QVERIFY2(took < ms / 2, qPrintable(QString::number(took)));
    }

    void returnBeatsTheAutoClose()
    {
        // The full 2.2 s: far longer than the key takes, even on a slow machine. The key comes
        // as soon as the box shows, so the test does not wait for it.
        TimeScale::SetFactorForTests(1.0);
        WhenBoxShows([](QMsgBox *box) { QTest::keyClick(box, Qt::Key_Return); });
        QElapsedTimer clock;
        clock.start();
        // The result tells the two endings apart: Return accepts with 1, whereas the timer would
        // give 0.
        QCOMPARE(ShowMsgBox(QStringLiteral("x"), 1, 7, 2200), 1);
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    }

    void negativeAutoCloseNeverCloses()
    {
        TimeScale::SetFactorForTests(0.01);
        WhenBoxShows([](QMsgBox *box) {
            // This 60 ms wait is a plain QTimer and not shortened by the factor. It gives a box
            // that wrongly closes by itself the time to do so; the callback is tied to the box and
            // is dropped if the box is destroyed.
            QTimer::singleShot(60, box, [box]() {
                QVERIFY(box->isVisible());
                QTest::mouseClick(Button(box, "QB_next"), Qt::LeftButton);
            });
        });
        // A result of 1 can come only from the click, since closing by itself would give 0.
        QCOMPARE(ShowMsgBox(QStringLiteral("x"), 2, 0, -5), 1);
    }

    void answerHookReplacesTheBox()
    {
        QString text;
        // The starting value -1 differs from each number passed below, so the comparisons hold
        // only if the hook was really called.
        int kind = -1, layout = -1, ms = -1;
        // The hook captures local variables by reference, so it must be removed before this
        // function ends.
        SetMsgBoxAnswerHook([&](const QString &t, int k, int l, int a) {
            text = t;
            kind = k;
            layout = l;
            ms = a;
            return 2;
        });
        // The hook's return value comes back unchanged, and its arguments arrive in the order of
        // the call.
        QCOMPARE(ShowMsgBox(QStringLiteral("数据已加密!"), 2, 5, 2000), 2);
        QCOMPARE(text, QStringLiteral("数据已加密!"));
        QCOMPARE(kind, 2);
        QCOMPARE(layout, 5);
        QCOMPARE(ms, 2000);
        QVERIFY(QApplication::topLevelWidgets().isEmpty() ||
                !qobject_cast<QMsgBox *>(QApplication::activeModalWidget()));
        SetMsgBoxAnswerHook({});
    }
};

QTEST_MAIN(TestMsgBox)
#include "test_msgbox.moc"
