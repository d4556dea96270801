// Both output pairs bridged, and random keys and clicks wherever a user gets to: the five pages
// (the input page's speaker types and layout panel with its channel-count dialog included), the
// analyser and the signal generator, the options menu's tools and the lock dialog with lock,
// unlock and clear. Every menu, question and modal dialog is answered at random through the
// seams. After every event the right output of each pair is a copy of its left one in the edited
// data, and now and then, and at the end, at the processor once everything is sent.
//
// Kept out of reach: the presets of the home page and the file menu (they bring in a whole other
// sound), the firmware update and the factory reset (they drop the link), the window's link and
// frame buttons, and the output layout panel: its layouts of fewer outputs leave the pairs
// without types, never to be bridged again in the run (the pair test goes there).
#include "support/BridgedPairs.h"

#include "app/MainGain_Dlg.h"
#include "app/OptionsMenuBtn.h"
#include "pages/common/ChannelCustomDlg.h"
#include "pages/input/HiAUX_SelectDlg.h"
#include "pages/input/HomeForm.h"
#include "pages/input/InputEQForm.h"
#include "pages/input/MCUPreset_Load_Save_Dlg.h"
#include "pages/input/MixerForm.h"
#include "pages/output/DelayForm.h"
#include "tools/EncryPwd_Dlg.h"
#include "tools/RTADlg.h"
#include "tools/SignalGenDlg.h"
#include "widgets/ComBoxBtn.h"
#include "widgets/ModalHook.h"
#include "widgets/WidgetHooks.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QSet>

using namespace linkctl;
using namespace bridgedpairs;

class TestBridgedRandom : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> m_f;
    std::mt19937 m_random;
    QString m_password;      // of the current lock
    QStringList m_dialogs;   // what the dialogs of the current event were answered
    QSet<QString> m_reached; // pages, panels, tools and dialog answers met so far
    bool m_overlayStuck = false;

    int Draw(int n) { return int(m_random() % unsigned(n)); }

    QWidget *PageWidget(int page)
    {
        Zelvan &w = m_f->w();
        switch (page) {
        case PageHome: return w.Home();
        case PageInputEq: return w.InputEq();
        case PageOutputEq: return w.OutputEq();
        case PageDelay: return w.Delay();
        default: return w.Mixer();
        }
    }

    bool OutOfReach(QWidget *c)
    {
        ZelvanForm &ui = m_f->ui();
        const QWidget *kept[] = {m_f->w().Home()->PresetPanel(), m_f->w().OutputEq()->QBtn_InputType,
                                 ui.QB_File_Menu, ui.QTemp_widget, ui.btnMenu_Min, ui.btnMenu_Max,
                                 ui.btnMenu_Close};
        for (QWidget *p = c; p; p = p->parentWidget()) {
            for (const QWidget *k : kept) {
                if (p == k)
                    return true;
            }
        }
        return false;
    }

    // One of the input page's ways into its speaker types and its layout panel, which the
    // page's hundreds of other controls would leave to chance; null when there is none.
    QWidget *Door(int page)
    {
        if (page != PageInputEq)
            return nullptr;
        InputEQForm *in = m_f->w().InputEq();
        auto *layoutButton = in->findChild<QPushButton *>(QStringLiteral("QBtn_InputType"));
        QList<QWidget *> doors;
        if (HiAUX_SelectDlg *panel = in->inputLayoutPanel) {
            // A layout, then next, now and then the clear button or the panel closed; the custom
            // layout, the one with a dialog of its own, as often as all others.
            const int which = Draw(6);
            if (which < 3) {
                const bool custom = Draw(2) == 0;
                for (QPushButton *b : panel->findChildren<QPushButton *>()) {
                    if (custom ? b->objectName() == QLatin1String("HiLevelType0")
                               : b->objectName().startsWith(QLatin1String("HiLevelType")))
                        doors << b;
                }
            } else if (which < 5) {
                doors << panel->findChild<QPushButton *>(QStringLiteral("QB_next_B"));
            } else {
                doors << panel->findChild<QPushButton *>(QStringLiteral("QB_Mode_To_Custom")) << layoutButton;
            }
        } else if (Draw(3) == 0) {
            doors << layoutButton;
        } else {
            for (CH_InRouteForm *strip : in->strips)
                doors << strip->TypeButton();
        }
        QList<QWidget *> shown;
        for (QWidget *d : doors) {
            if (d && d->isVisible() && d->width() > 0 && d->height() > 1)
                shown << d;
        }
        return shown.isEmpty() ? nullptr : shown.at(Draw(shown.size()));
    }

    QList<QWidget *> OpenTools()
    {
        QList<QWidget *> tools;
        for (QWidget *t : {static_cast<QWidget *>(m_f->w().Analyser()), static_cast<QWidget *>(m_f->w().SignalGen())}) {
            if (t && t->isVisible())
                tools << t;
        }
        return tools;
    }

    // A click activates the window it lands in.
    static void Activate(QWidget *window)
    {
        if (QApplication::activeWindow() != window)
            QApplication::setActiveWindow(window);
    }

    // A list that a click left open: an entry picked with the keys, or closed as a click beside
    // it would close it.
    void AnswerPopup()
    {
        for (int tries = 0; tries < 3; ++tries) {
            QWidget *popup = QApplication::activePopupWidget();
            if (!popup)
                return;
            auto *view = popup->findChild<QAbstractItemView *>();
            if (view && view->model() && view->model()->rowCount() > 0 && Draw(4) != 0) {
                for (int n = Draw(view->model()->rowCount()); n > 0; --n)
                    QTest::keyClick(view, Qt::Key_Down);
                QTest::keyClick(view, Qt::Key_Return);
            }
            if (QApplication::activePopupWidget() == popup) {
                if (auto *combo = qobject_cast<QComboBox *>(popup->parentWidget()))
                    combo->hidePopup();
                else
                    popup->close();
            }
        }
    }

    void Click(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

    void AnswerLock(EncryPwd_Dlg *d)
    {
        const int what = Draw(10);
        QString done;
        if (!DataLocked) {
            if (what < 6) {
                m_password = Draw(2) ? QStringLiteral("ab12cd") : QStringLiteral("Q7w8E9");
                QTest::keyClicks(d->QEdit_Encry, m_password);
                Click(d->QB_next);
                done = QStringLiteral("lock");
            } else if (what == 6) {
                QTest::keyClicks(d->QEdit_Encry, QStringLiteral("ab1"));
                Click(d->QB_next);
                done = QStringLiteral("short password");
            } else if (what == 7) {
                Click(d->QB_next);
                done = QStringLiteral("no password");
            } else if (what == 8) {
                Click(d->QB_skip);
                done = QStringLiteral("cancel");
            } else {
                Click(d->QB_CloseDlg);
                done = QStringLiteral("closed");
            }
        } else {
            if (what < 3) {
                QTest::keyClicks(d->QEdit_Encry, m_password);
                Click(d->QB_next);
                done = QStringLiteral("unlock");
            } else if (what == 3) {
                QTest::keyClicks(d->QEdit_Encry, QStringLiteral("zz99zz"));
                Click(d->QB_next);
                done = QStringLiteral("wrong password");
            } else if (what < 8) {
                Click(d->QB_skip);
                done = QStringLiteral("clear");
            } else {
                Click(d->QB_CloseDlg);
                done = QStringLiteral("closed locked");
            }
        }
        m_dialogs << QStringLiteral("lock dialog: ") + done;
        m_reached << QStringLiteral("lock dialog: ") + done;
    }

    void AnswerCount(ChannelCustomDlg *d)
    {
        const int what = Draw(6);
        const QString kind = d->Mode() == ChannelCustomDlg::HighLevelInputs ? QStringLiteral("input count dialog")
                                                                             : QStringLiteral("output count dialog");
        if (what < 4) {
            if (what > 0) {
                for (ComBoxBtn *combo : d->findChildren<ComBoxBtn *>()) {
                    if (combo->isVisibleTo(d)) {
                        QTest::mouseClick(combo, Qt::LeftButton);
                        AnswerPopup();
                    }
                }
            }
            const int count = d->Mode() == ChannelCustomDlg::HighLevelInputs ? d->HighLevelCount() : d->OutputCount();
            Click(d->findChild<QPushButton *>(QStringLiteral("QB_next")));
            m_dialogs << QStringLiteral("%1: next with %2").arg(kind).arg(count);
            m_reached << kind + QStringLiteral(": next");
        } else {
            const QString name = what == 4 ? QStringLiteral("QB_Prev") : QStringLiteral("QB_CloseDlg");
            Click(d->findChild<QPushButton *>(name));
            m_dialogs << kind + QStringLiteral(": ") + name;
        }
    }

    // Everything a modal dialog would have the user do while it runs.
    int AnswerDialog(QDialog *d)
    {
        const QString name = QString::fromLatin1(d->metaObject()->className());
        if (auto *overlay = qobject_cast<LoadDisplayDlg *>(d)) {
            // As its exec() would: nothing reaches the window while a transfer shows it, and
            // the window and its focus are back as they were when it is gone.
            QPointer<QWidget> window = QApplication::activeWindow();
            QPointer<QWidget> focus = QApplication::focusWidget();
            overlay->show();
            QElapsedTimer t;
            t.start();
            while (overlay->isVisible() && t.elapsed() < 10000)
                QTest::qWait(5);
            if (window)
                Activate(window);
            if (focus && QApplication::focusWidget() != focus)
                focus->setFocus(Qt::ActiveWindowFocusReason);
            m_overlayStuck = m_overlayStuck || overlay->isVisible();
            m_dialogs << QStringLiteral("loading overlay");
            return QDialog::Rejected;
        }
        d->show();
        if (auto *lock = qobject_cast<EncryPwd_Dlg *>(d)) {
            AnswerLock(lock);
        } else if (auto *count = qobject_cast<ChannelCustomDlg *>(d)) {
            AnswerCount(count);
        } else {
            // A few clicks in it, then closed unless one of them did.
            m_reached << name;
            for (int n = Draw(4); n > 0 && d->isVisible(); --n) {
                QList<QWidget *> shown, controls;
                Clickables(d, shown, controls);
                if (controls.isEmpty())
                    break;
                QString what;
                ClickOn(controls.at(Draw(controls.size())), [this](int k) { return Draw(k); }, what);
                AnswerPopup();
                if (!what.isEmpty())
                    m_dialogs << name + QStringLiteral(": ") + what;
            }
        }
        if (d->isVisible()) {
            auto *close = d->findChild<QPushButton *>(QStringLiteral("QB_CloseDlg"));
            if (close && close->isVisible())
                Click(close);
        }
        if (d->isVisible())
            d->reject();
        return d->result();
    }

    // One user event; empty when it hit nothing.
    QString Event(int &page)
    {
        Zelvan &w = m_f->w();
        ZelvanForm &ui = m_f->ui();
        const Pick pick = [this](int n) { return Draw(n); };
        const Excluded excluded = [this](QWidget *c) { return OutOfReach(c); };
        QString event;
        // Under the lock four pages are covered: the user soon goes back to the lock button.
        const int roll = DataLocked && Draw(6) == 0 ? 12 : Draw(100);
        QWidget *focus = QApplication::focusWidget();
        const QList<QWidget *> tools = OpenTools();
        if (roll < 6) {
            // The input page, with the most ways into the output records, twice as often.
            static const int pages[] = {PageHome, PageInputEq, PageInputEq, PageOutputEq, PageDelay, PageMixer};
            page = pages[Draw(6)];
            Activate(&w);
            ShowPage(w, page);
            return QStringLiteral("page %1").arg(page);
        }
        if (roll < 19) {
            Activate(&w);
            if (roll < 12) {
                Click(ui.QB_Option_Menu);
                event = QStringLiteral("options menu");
            } else if (roll < 16) {
                Click(ui.QBtn_Encry);
                event = QStringLiteral("lock button");
            } else if (roll < 18) {
                Click(ui.QBtn_RTA_gui);
                event = QStringLiteral("analyser button");
            } else {
                QList<QWidget *> shown, controls;
                Clickables(ui.QMainGainWidget, shown, controls);
                if (!controls.isEmpty())
                    ClickOn(controls.at(Draw(controls.size())), pick, event, excluded);
            }
            return event;
        }
        if (roll < 34 && !tools.isEmpty()) {
            QWidget *tool = tools.at(Draw(tools.size()));
            m_reached << QString::fromLatin1(tool->metaObject()->className());
            Activate(tool);
            QWidget *now = QApplication::focusWidget();
            if (now && tool->isAncestorOf(now) && Draw(2) == 0)
                return PressKey(now, pick);
            QList<QWidget *> shown, controls;
            Clickables(tool, shown, controls);
            const QList<QWidget *> &from = Draw(4) == 0 || controls.isEmpty() ? shown : controls;
            if (!from.isEmpty())
                ClickOn(from.at(Draw(from.size())), pick, event);
            return event;
        }
        Activate(&w);
        QWidget *current = PageWidget(page);
        focus = QApplication::focusWidget();
        if (roll < 58 && focus && current->isAncestorOf(focus) && !OutOfReach(focus))
            return PressKey(focus, pick);
        const bool panelOpen = page == PageInputEq && w.InputEq()->inputLayoutPanel;
        if (Draw(panelOpen ? 2 : 4) == 0) {
            if (QWidget *door = Door(page)) {
                ClickOn(door, pick, event, excluded);
                return event;
            }
        }
        QList<QWidget *> shown, controls;
        Clickables(current, shown, controls, excluded);
        const QList<QWidget *> &from = Draw(4) == 0 || controls.isEmpty() ? shown : controls;
        if (!from.isEmpty())
            ClickOn(from.at(Draw(from.size())), pick, event, excluded);
        return event;
    }

    void Note(int page, const QString &event)
    {
        Zelvan &w = m_f->w();
        m_reached << QStringLiteral("page %1").arg(page);
        if (w.InputEq()->inputLayoutPanel)
            m_reached << QStringLiteral("input layout panel");
        if (page == PageInputEq && event.contains(QLatin1String("CH_Map_Button QB_CH_TypeName")))
            m_reached << QStringLiteral("input speaker type");
        if (event.contains(QLatin1String("QB_next_B")))
            m_reached << QStringLiteral("input layout: next");
        if (event.contains(QLatin1String("QB_Mode_To_Custom")))
            m_reached << QStringLiteral("input layout: clear");
        if (DataLocked)
            m_reached << QStringLiteral("locked");
    }

private slots:
    void initTestCase()
    {
        SetUpProgram();
        WidgetHooks::execMenu = &AnswerMenu;
        WidgetHooks::dataErrorChoice = &IgnoreDataError;
    }

    void init()
    {
        m_f = std::make_unique<Fixture>(0.05);
        m_reached.clear();
        m_dialogs.clear();
        m_password.clear();
        m_overlayStuck = false;
        ModalHook::SetForTests([this](QDialog *d) { return AnswerDialog(d); });
    }

    void cleanup()
    {
        TearDown(m_f);
    }

    // Random keys and clicks wherever the user gets to, with both pairs bridged and every menu,
    // question and dialog answered at random: after each event both pairs mirror their left
    // outputs, whatever was edited and from where. A pair the events unbridged is bridged again.
    void randomInputEverywhereKeepsThePairsMirrored_data()
    {
        QTest::addColumn<unsigned>("seed");
        QTest::addColumn<bool>("everywhere"); // the walk must get to every place
        QTest::newRow("seed 4") << 4u << true;
        QTest::newRow("seed 12") << 12u << true;
        // A layout applied while the link still sends an unlock's lock marks: the marks not yet
        // sent must follow the layout's bulk send.
        QTest::newRow("seed 6") << 6u << false;
    }
    void randomInputEverywhereKeepsThePairsMirrored()
    {
        QFETCH(unsigned, seed);
        QFETCH(bool, everywhere);
        m_random.seed(seed);
        g_random = &m_random;
        QVERIFY(m_f->link());
        CHECKED(ShowWindow(m_f->w()));
        Zelvan &w = m_f->w();
        OptionsMenuBtn *options = m_f->ui().QB_Option_Menu;
        g_neverPicked = {options->UpgradeAction(), options->FactoryResetAction()};
        g_neverPicked += m_f->ui().QB_File_Menu->Menu()->actions();
        for (bool &on : OutputLinkOptions)
            on = true;
        CHECKED(Bridge(w, 8));
        CHECKED(Bridge(w, 10));

        QElapsedTimer clock;
        clock.start();
        int page = PageOutputEq;
        int bridgedEvents = 0;
        constexpr int Events = 400;
        for (int n = 0; n < Events; ++n) {
            Shown().answer = Draw(2);
            Shown().shown.clear();
            m_dialogs.clear();
            QWidget *focus = QApplication::focusWidget();
            QString event;
            CHECKED(event = Event(page));
            AnswerPopup();
            QCoreApplication::processEvents();
            LetNewEntrySelect(focus);
            Note(page, event);
            const QString what = QStringLiteral("event %1 (%2%3)")
                                     .arg(n)
                                     .arg(event, m_dialogs.isEmpty() ? QString() : QStringLiteral("; ") + m_dialogs.join(QStringLiteral("; ")));
            const QString mismatch = EditMismatch();
            QVERIFY2(mismatch.isEmpty(), qPrintable(what + QStringLiteral(": ") + mismatch));
            QVERIFY2(!m_overlayStuck, qPrintable(what + QStringLiteral(": the loading overlay stays up")));
            if (IsBtlMode(8) && IsBtlMode(10))
                ++bridgedEvents;
            // Now and then at the processor too.
            if (n % 50 == 49)
                CHECKED(VerifyMirrored(*m_f, true, what));
            const QString again = BridgeAgain(w, n);
            QVERIFY2(again.isEmpty(), qPrintable(again));
        }
        CHECKED(VerifyMirrored(*m_f, true, QStringLiteral("the last event")));
        g_random = nullptr;
        QStringList reached = m_reached.values();
        reached.sort();
        qInfo("%d events, %d of them with both pairs bridged, in %lld ms; reached: %s", Events, bridgedEvents,
              static_cast<long long>(clock.elapsed()), qPrintable(reached.join(QStringLiteral(", "))));
        QVERIFY2(bridgedEvents > Events / 2, qPrintable(QString::number(bridgedEvents)));
        if (!everywhere)
            return;
        // The walk is worth as much as the places it gets to.
        const char *const places[] = {"page 0", "page 1", "page 2", "page 3", "page 4", "input speaker type",
                                      "input layout panel", "input layout: next", "input count dialog: next", "RTADlg",
                                      "SignalGenDlg", "SetLinkDlg", "lock dialog: lock", "lock dialog: unlock",
                                      "lock dialog: clear"};
        for (const char *place : places)
            QVERIFY2(m_reached.contains(QLatin1String(place)), place);
    }
};

QTEST_MAIN(TestBridgedRandom)
#include "test_bridged_random.moc"
