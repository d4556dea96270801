// The keyboard against the lock cover and the bridged pairs, as the user meets them: the main
// window linked to the simulated processor, the application's event filter installed, real key
// and wheel events, then EditBlock and the frames the processor received.
#include "app/test_linkctl_fixture.h"

#include "app/MainGain_Dlg.h"
#include "model/LinkRules.h"
#include "pages/input/HomeForm.h"
#include "pages/input/InputEQForm.h"
#include "pages/input/MixerForm.h"
#include "pages/output/DelayForm.h"
#include "pages/output/EQForm.h"
#include "pages/output/OutEQControls.h"
#include "support/LockDialog.h"
#include "support/SpinInput.h"
#include "support/WidgetHelpers.h"
#include "widgets/CH_Map_Button.h"
#include "widgets/ModalHook.h"
#include "widgets/NumSpin.h"
#include "widgets/WidgetHooks.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>

#include <cstring>

using namespace linkctl;

using widgethelpers::ClickAndType;
using widgethelpers::PlatformWheel;

namespace {

// Menus and dialogs are answered at once and counted: a speaker-type menu with its first
// entry ("空"), any other menu with nothing, every dialog with a rejection.
int g_menus = 0;
int g_dialogs = 0;
QAction *AnswerMenu(QMenu *menu, const QPoint &)
{
    ++g_menus;
    const QList<QAction *> actions = menu->actions();
    if (!qobject_cast<CH_Map_Button *>(menu->parent()) || actions.isEmpty())
        return nullptr;
    return actions.first();
}

void RejectDialogs()
{
    ModalHook::SetForTests([](QDialog *) {
        ++g_dialogs;
        return int(QDialog::Rejected);
    });
}

// Where the platform delivers a key: the focus widget, or the window without one.
QWidget *KeyTarget(Zelvan &w)
{
    if (QWidget *focus = QApplication::focusWidget())
        return focus;
    return w.focusWidget() ? w.focusWidget() : &w;
}

// The widgets of a page that take the keyboard focus, by Tab or by a click.
QList<QWidget *> FocusTakers(QWidget *page)
{
    QList<QWidget *> takers;
    const QList<QWidget *> all = page->findChildren<QWidget *>();
    for (QWidget *w : all) {
        if (!w->focusProxy() && w->focusPolicy() != Qt::NoFocus && w->isVisible() && w->isEnabled())
            takers << w;
    }
    return takers;
}

QString Describe(const QWidget *w)
{
    if (!w)
        return QStringLiteral("no widget");
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
}

// Writes of anything but the master volume: the arrows on the master volume's own entry step it
// down and up again, and the link may send both steps before the second is made.
int WritesSince(const simulator::SimulatedProcessor &proc, int from)
{
    int writes = 0;
    const QList<simulator::ReceivedFrame> frames = proc.receivedFrames();
    for (int i = from; i < frames.size(); ++i) {
        const simulator::ReceivedFrame &f = frames[i];
        writes += f.command == CmdWrite && !(f.dataType == SYSData && f.channel == SysIdBlock5) ? 1 : 0;
    }
    return writes;
}

} // namespace

class TestLockKeys : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> m_f;

    QWidget *Page(int index)
    {
        Zelvan &w = m_f->w();
        const QList<QWidget *> pages = {w.Home(), w.InputEq(), w.OutputEq(), w.Delay(), w.Mixer()};
        return pages.at(index);
    }

    void ShowWindow()
    {
        Zelvan &w = m_f->w();
        qApp->installEventFilter(&w);
        w.resize(1280, 730);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }

    // Links; the processor's own lock marks lock the data as they are read, or the user locks
    // it in the lock dialog afterwards.
    void LinkAndLock(const QString &how)
    {
        QVERIFY(m_f->link());
        if (how == QLatin1String("dialog")) {
            widgethelpers::LockInTheDialog(m_f->w());
            RejectDialogs();
        }
        QVERIFY(DataLocked);
        QVERIFY(m_f->settle());
    }

private slots:
    void initTestCase()
    {
        SetUpProgram();
        WidgetHooks::execMenu = &AnswerMenu;
    }

    void init()
    {
        m_f = std::make_unique<Fixture>(0.05);
        g_menus = 0;
        g_dialogs = 0;
        RejectDialogs();
    }

    void cleanup()
    {
        if (m_f)
            qApp->removeEventFilter(&m_f->w());
        ModalHook::SetForTests({});
        m_f.reset();
    }

    // With the sound locked, by the processor's own output tags or in the lock dialog, a
    // covered page gets no key, wheel turn or shortcut: Tab passes over it, a focus inside it
    // when the lock comes on moves out, keys sent straight to its widgets do nothing, Return
    // does not reach the shortcut of an open layout panel, and Ctrl+V pastes nothing into the
    // page's channel. Nothing changes and nothing is written.
    void coveredPagesTakeNoKeys_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("lock");
        QTest::newRow("input EQ, processor's lock") << 1 << "processor";
        QTest::newRow("output EQ, processor's lock") << 2 << "processor";
        QTest::newRow("output EQ, lock dialog") << 2 << "dialog";
        QTest::newRow("delay, processor's lock") << 3 << "processor";
        QTest::newRow("mixer, processor's lock") << 4 << "processor";
    }
    void coveredPagesTakeNoKeys()
    {
        QFETCH(int, page);
        QFETCH(QString, lock);
        // The processor's sound differs from the start-up copy that Ctrl+C takes below, so that
        // a paste would show; its own lock marks lock it as soon as it is read.
        for (int ch = 0; ch < OutputChannelCount; ++ch) {
            OutChannelData record;
            std::memcpy(&record, m_f->proc->outputRecord(0, ch).constData(), sizeof record);
            record.ctrl.gain = 123;
            if (lock == QLatin1String("processor"))
                record.tag[0] = LockMarkOn;
            m_f->proc->setOutputRecord(0, ch, Bytes(record));
        }
        InChannelData input0;
        std::memcpy(&input0, m_f->proc->inputRecord(0, 0).constData(), sizeof input0);
        input0.ctrl.gain = 123;
        m_f->proc->setInputRecord(0, 0, Bytes(input0));
        ShowWindow();
        Zelvan &w = m_f->w();
        QWidget *covered = Page(page);
        QTest::mouseClick(w.PageButtons().at(page), Qt::LeftButton);
        QVERIFY(covered->isVisible());
        // The EQ pages' layout panels take Return through a shortcut of their own.
        if (auto *layout = covered->findChild<QPushButton *>(QStringLiteral("QBtn_InputType"))) {
            QTest::mouseClick(layout, Qt::LeftButton);
            QVERIFY(!covered->findChildren<QShortcut *>().isEmpty());
        }
        // Copied while unlocked; a paste would bring the start-up copy back.
        QTest::keyClick(KeyTarget(w), Qt::Key_C, Qt::ControlModifier);
        const QList<QWidget *> takers = FocusTakers(covered);
        QVERIFY(!takers.isEmpty());
        takers.first()->setFocus();
        QVERIFY(takers.first()->hasFocus());

        LinkAndLock(lock);
        QApplication::setActiveWindow(&w);
        QVERIFY(!w.LockOverlay()->isHidden());
        QVERIFY2(!covered->isAncestorOf(w.focusWidget()), qPrintable(Describe(w.focusWidget())));

        const GroupData sound = EditBlock;
        const SystemData system = EditSystem;
        const int output = CurOutputChannel;
        const int input = CurInputChannel;
        const int from = m_f->proc->receivedFrameCount();
        g_dialogs = 0; // the link's loading overlay ran through the hook

        // Tab and Backtab go round the title row and the navigation bar, never into the page.
        QSet<QWidget *> visited;
        for (int i = 0; i < 60; ++i) {
            QTest::keyClick(KeyTarget(w), i < 45 ? Qt::Key_Tab : Qt::Key_Backtab);
            QWidget *focus = w.focusWidget();
            QVERIFY2(focus && !covered->isAncestorOf(focus), qPrintable(Describe(focus)));
            visited.insert(focus);
        }
        QVERIFY(visited.contains(w.Form()->QBtn_Encry));
        QVERIFY(visited.contains(w.PageButtons().at(0)));
        QVERIFY(visited.contains(w.PageButtons().at(page)));

        // Keys as if the focus were inside the page, with the focus on a page button.
        w.PageButtons().at(0)->setFocus();
        for (QWidget *taker : takers) {
            for (int key : {Qt::Key_Space, Qt::Key_Down, Qt::Key_Return, Qt::Key_Up, Qt::Key_Right, Qt::Key_Left,
                            Qt::Key_Tab, Qt::Key_5})
                QTest::keyClick(taker, Qt::Key(key));
            QTest::keyClick(taker, Qt::Key_V, Qt::ControlModifier);
            PlatformWheel(taker, 120);
            PlatformWheel(taker, -120);
        }
        // Ctrl+V, the arrows and Return with the focus where the user may put it.
        w.Form()->QMainGainWidget->Spin()->setFocus();
        for (int key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Return})
            QTest::keyClick(KeyTarget(w), Qt::Key(key));
        QTest::keyClick(KeyTarget(w), Qt::Key_V, Qt::ControlModifier);

        QTest::qWait(300);
        QCOMPARE(Bytes(EditBlock), Bytes(sound));
        QCOMPARE(Bytes(EditSystem.SysBlock6), Bytes(system.SysBlock6));
        QCOMPARE(Bytes(EditSystem.SysBlock52), Bytes(system.SysBlock52));
        QCOMPARE(Bytes(EditSystem.SysBlock5), Bytes(system.SysBlock5));
        QCOMPARE(WritesSince(*m_f->proc, from), 0);
        QVERIFY(DataLocked);
        QCOMPARE(CurOutputChannel, output);
        QCOMPARE(CurInputChannel, input);
        QCOMPARE(g_menus, 0);
        QCOMPARE(g_dialogs, 0);
        QCOMPARE(Shown().texts(), QStringList());

        // The home page is not covered: Tab reaches its widgets.
        QTest::mouseClick(w.PageButtons().at(0), Qt::LeftButton);
        QVERIFY(w.LockOverlay()->isHidden());
        bool reachedHome = false;
        for (int i = 0; i < 60 && !reachedHome; ++i) {
            QTest::keyClick(KeyTarget(w), Qt::Key_Tab);
            reachedHome = w.Home()->isAncestorOf(w.focusWidget());
        }
        QVERIFY(reachedHome);
    }

    // Tab on the output EQ page passes over the covered right output of a bridged pair.
    void tabSkipsTheCoveredOutput_data()
    {
        QTest::addColumn<bool>("bridge8");
        QTest::addColumn<bool>("bridge10");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("8+9 bridged: 8 -> 10") << true << false << 8 << 10;
        QTest::newRow("10+11 bridged: 10 -> 12") << false << true << 10 << 12;
        QTest::newRow("both bridged: 8 -> 10") << true << true << 8 << 10;
        QTest::newRow("both bridged: 7 -> 8") << true << true << 7 << 8;
        QTest::newRow("stereo: 8 -> 9") << false << false << 8 << 9;
        QTest::newRow("13 wraps to 0") << true << true << 13 << 0;
    }
    void tabSkipsTheCoveredOutput()
    {
        QFETCH(bool, bridge8);
        QFETCH(bool, bridge10);
        QFETCH(int, from);
        QFETCH(int, to);
        ShowWindow();
        Zelvan &w = m_f->w();
        QTest::mouseClick(w.PageButtons().at(2), Qt::LeftButton);
        EQForm *eq = w.OutputEq();
        if (bridge8)
            QTest::mouseClick(eq->QBtn_BTL_one, Qt::LeftButton);
        if (bridge10)
            QTest::mouseClick(eq->QBtn_BTL_two, Qt::LeftButton);
        QCOMPARE(IsBtlMode(8), bridge8);
        QCOMPARE(IsBtlMode(10), bridge10);
        eq->SelectOutputChannel(from);
        QTest::keyClick(KeyTarget(w), Qt::Key_Tab);
        QCOMPARE(CurOutputChannel, to);
        QVERIFY(eq->strips.at(to)->IsHighlighted());
    }

    // A gain typed after Tab stepping reaches both outputs of a bridged pair alike, never the
    // right one alone.
    void bandGainAfterTabReachesTheWholePair()
    {
        QVERIFY(m_f->link());
        ShowWindow();
        Zelvan &w = m_f->w();
        QTest::mouseClick(w.PageButtons().at(2), Qt::LeftButton);
        EQForm *eq = w.OutputEq();
        QTest::mouseClick(eq->QBtn_BTL_one, Qt::LeftButton);
        QTest::mouseClick(eq->QBtn_BTL_two, Qt::LeftButton);
        QVERIFY(IsBtlMode(8) && IsBtlMode(10));
        QVERIFY(m_f->settle());
        constexpr int band = 4;
        EqGainStep = 1;
        eq->SelectOutputChannel(7);

        const QList<int> pairs = {8, 10};
        const QList<QString> typed = {QStringLiteral("3"), QStringLiteral("-2")};
        for (int i = 0; i < pairs.size(); ++i) {
            const int left = pairs.at(i);
            QTest::keyClick(KeyTarget(w), Qt::Key_Tab);
            QCOMPARE(CurOutputChannel, left);
            const int from = m_f->proc->receivedFrameCount();
            ClickAndType(eq->rows.at(band)->QSpin_EQDB, typed.at(i));
            const EqBand &edited = EditBlock.outputs[left].bands[band];
            QCOMPARE(int(edited.gain), 600 + typed.at(i).toInt() * 10);
            QVERIFY(m_f->settle());
            QCOMPARE(OutputWritesSince(*m_f->proc, from, band),
                     (QStringList{Hex(OutputItemFrame(left, band, Bytes(edited))),
                                  Hex(OutputItemFrame(left + 1, band, Bytes(edited)))}));
            QCOMPARE(m_f->proc->outputRecord(0, left + 1), m_f->proc->outputRecord(0, left));
        }
    }
};

QTEST_MAIN(TestLockKeys)
#include "test_lock_keys.moc"
