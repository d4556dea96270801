#pragma once

// Bridged output pairs under test: the main window linked to the simulated processor, menus
// answered through the widgets' seam, and the check that the right output of each bridged pair
// is a copy of its left one (link group aside) in the edited data and at the processor. Also the
// pieces of random input the pair tests share: a click on whatever lies at a point of a widget,
// a key on the focus widget, and the bridges switched on again after an event switched them off.

#include "app/test_linkctl_fixture.h"

#include "model/LinkRules.h"
#include "pages/output/CH_OutRoute.h"
#include "pages/output/EQForm.h"
#include "support/Checked.h"
#include "widgets/CustomButton.h"
#include "widgets/FreeLinkButton.h"
#include "widgets/CH_Map_Button.h"
#include "widgets/ModalHook.h"
#include "widgets/MuteButton.h"
#include "widgets/NumSpin.h"
#include "widgets/PixmapSlider.h"
#include "widgets/eq/CCFStatic.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QWidgetAction>

#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <random>

namespace bridgedpairs {

using linkctl::Bytes;

constexpr int PageHome = 0;
constexpr int PageInputEq = 1;
constexpr int PageOutputEq = 2;
constexpr int PageDelay = 3;
constexpr int PageMixer = 4;
constexpr int LinkByte = int(offsetof(OutChannelData, ctrl) + offsetof(ChannelCtrl, linkGroup));
constexpr int BridgeByte = int(offsetof(SystemData, SysBlock10) + offsetof(SysBlock10Data, bridgeBits));

// Menu answers: a type button gets the entry of g_type, a link button its entry g_linkEntry
// (0..7 groups 1..8, 8 "取消联调"); with a generator set, every menu a random entry or none,
// never one of g_neverPicked.
inline int g_type = -1;
inline int g_linkEntry = -1;
inline std::mt19937 *g_random = nullptr;
inline QList<QAction *> g_neverPicked;

inline void AllActions(QMenu *menu, QList<QAction *> &out)
{
    for (QAction *a : menu->actions()) {
        if (a->menu())
            AllActions(a->menu(), out);
        else if (!a->isSeparator() && !g_neverPicked.contains(a))
            out << a;
    }
}

inline QAction *AnswerMenu(QMenu *menu, const QPoint &)
{
    if (g_random) {
        QList<QAction *> actions;
        AllActions(menu, actions);
        const int pick = int((*g_random)() % unsigned(actions.size() + 1));
        return pick < actions.size() ? actions.at(pick) : nullptr;
    }
    if (auto *type = qobject_cast<CH_Map_Button *>(menu->parent()))
        return type->Entry(g_type);
    if (auto *link = qobject_cast<FreeLinkButton *>(menu->parent()))
        return link->Entry(g_linkEntry);
    return nullptr;
}

inline int IgnoreDataError(const QString &, const QString &)
{
    return 0;
}

inline QByteArray WithoutLinkGroup(QByteArray record)
{
    if (record.size() > LinkByte)
        record[LinkByte] = 0;
    return record;
}

// Empty when the right output of the pair mirrors the left, else where it does not.
inline QString Mismatch(const QByteArray &left, const QByteArray &right, int pair)
{
    const QByteArray a = WithoutLinkGroup(left), b = WithoutLinkGroup(right);
    if (a.size() != int(sizeof(OutChannelData)) || b.size() != a.size())
        return QStringLiteral("record sizes %1 and %2").arg(a.size()).arg(b.size());
    for (int i = 0; i < a.size(); ++i) {
        if (a.at(i) != b.at(i))
            return QStringLiteral("output %1 byte %2: %3, output %4: %5")
                .arg(pair + 1)
                .arg(i)
                .arg(int(uint8_t(b.at(i))))
                .arg(pair)
                .arg(int(uint8_t(a.at(i))));
    }
    return QString();
}

inline QString EditMismatch()
{
    for (int left : {8, 10}) {
        if (!IsBtlMode(left))
            continue;
        const QString m = Mismatch(Bytes(EditBlock.outputs[left]), Bytes(EditBlock.outputs[left + 1]), left);
        if (!m.isEmpty())
            return m;
    }
    return QString();
}

// The end of every pair test: menus and dialogs back to the program's own, the window gone.
inline void TearDown(std::unique_ptr<linkctl::Fixture> &f)
{
    g_random = nullptr;
    g_neverPicked.clear();
    if (f)
        qApp->removeEventFilter(&f->w());
    ModalHook::SetForTests({});
    f.reset();
}

inline void ShowWindow(Zelvan &w)
{
    qApp->installEventFilter(&w);
    w.resize(1280, 730);
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

inline void ShowPage(Zelvan &w, int page)
{
    QTest::mouseClick(w.PageButtons().at(page), Qt::LeftButton);
    QTest::qWait(10);
}

inline void Bridge(Zelvan &w, int left)
{
    ShowPage(w, PageOutputEq);
    QTest::mouseClick(left == 8 ? w.OutputEq()->QBtn_BTL_one : w.OutputEq()->QBtn_BTL_two, Qt::LeftButton);
    QVERIFY(IsBtlMode(left));
}

// Where the processor's record of an output of a bridged pair differs from the edited one; empty
// once it holds them as edited.
inline QString Unsent(const simulator::SimulatedProcessor &proc)
{
    for (int left : {8, 10}) {
        if (!IsBtlMode(left))
            continue;
        for (int ch : {left, left + 1}) {
            const QByteArray device = proc.outputRecord(0, ch), edited = Bytes(EditBlock.outputs[ch]);
            if (device.size() != edited.size())
                return QStringLiteral("output %1: a record of %2 bytes at the processor").arg(ch).arg(device.size());
            for (int i = 0; i < edited.size(); ++i) {
                if (device.at(i) != edited.at(i))
                    return QStringLiteral("output %1 byte %2: %3 at the processor, %4 edited")
                        .arg(ch)
                        .arg(i)
                        .arg(int(uint8_t(device.at(i))))
                        .arg(int(uint8_t(edited.at(i))));
            }
        }
    }
    return QString();
}

// Both bridged pairs mirror their left output in the edited data and, once sent (unless only
// the edited data is asked for), in the processor; `after` tells a failure what came before.
inline void VerifyMirrored(linkctl::Fixture &f, bool sent = true, const QString &after = QString())
{
    const QString edited = EditMismatch();
    QVERIFY2(edited.isEmpty(), qPrintable(edited));
    if (!sent)
        return;
    // Sent: the processor holds the records as edited.
    QTRY_VERIFY2_WITH_TIMEOUT(Unsent(*f.proc).isEmpty(), qPrintable(after + QStringLiteral(": ") + Unsent(*f.proc)),
                              10000);
    for (int left : {8, 10}) {
        if (!IsBtlMode(left))
            continue;
        const QString device = Mismatch(f.proc->outputRecord(0, left), f.proc->outputRecord(0, left + 1), left);
        QVERIFY2(device.isEmpty(), qPrintable(device));
    }
}

// ---- random input ----

using Pick = std::function<int(int)>;
using Excluded = std::function<bool(QWidget *)>;

// The shown widgets of a surface, and among them the controls (mostly clicked).
inline void Clickables(QWidget *surface, QList<QWidget *> &shown, QList<QWidget *> &controls,
                       const Excluded &excluded = {})
{
    for (QWidget *c : surface->findChildren<QWidget *>()) {
        if (!c->isVisible() || c->width() <= 0 || c->height() <= 0 || (excluded && excluded(c)))
            continue;
        shown << c;
        if (qobject_cast<QAbstractButton *>(c) || qobject_cast<QAbstractSpinBox *>(c)
            || qobject_cast<PixmapSlider *>(c) || qobject_cast<CCFStatic *>(c))
            controls << c;
    }
}

// A point of `chosen`, clicked as the user would: on whatever lies on top there in its window,
// covers included. `event` tells what was clicked; empty when nothing lies there (or only what
// the test keeps out of reach), and then nothing was.
inline void ClickOn(QWidget *chosen, const Pick &pick, QString &event, const Excluded &excluded = {})
{
    event.clear();
    QWidget *window = chosen->window();
    const QPoint local(pick(chosen->width()), pick(chosen->height()));
    const QPoint inWindow = chosen->mapTo(window, local);
    QWidget *top = window->childAt(inWindow);
    if (!top || (excluded && excluded(top)))
        return;
    const Qt::MouseButton button = pick(6) == 0 ? Qt::RightButton : Qt::LeftButton;
    event = QStringLiteral("%1 click on %2 %3 at %4,%5")
                .arg(button == Qt::RightButton ? QStringLiteral("right") : QStringLiteral("left"),
                     QString::fromLatin1(top->metaObject()->className()), top->objectName())
                .arg(inWindow.x())
                .arg(inWindow.y());
    QTest::mouseClick(top, button, Qt::NoModifier, top->mapFrom(window, inWindow));
    // Buttons that act a moment after the press.
    if (auto *link = qobject_cast<FreeLinkButton *>(top))
        QTRY_VERIFY(!link->MenuPending());
    else if (qobject_cast<MuteButton *>(top))
        QTest::qWait(MuteButton::ClickDelayMs + 30);
    else if (qobject_cast<CustomButton *>(top))
        QTest::qWait(CustomButton::FirstStepMs + 20);
}

inline const Qt::Key RandomKeys[] = {Qt::Key_Tab,   Qt::Key_Backtab, Qt::Key_Space,  Qt::Key_Up,    Qt::Key_Down,
                                     Qt::Key_Left,  Qt::Key_Right,   Qt::Key_Return, Qt::Key_0,     Qt::Key_1,
                                     Qt::Key_3,     Qt::Key_5,       Qt::Key_9,      Qt::Key_Minus, Qt::Key_Period};

// One of the keys above, or Ctrl+C or Ctrl+V, on the focus widget; returns what was pressed.
inline QString PressKey(QWidget *focus, const Pick &pick)
{
    constexpr int Keys = int(std::size(RandomKeys));
    const int k = pick(Keys + 2);
    if (k >= Keys) {
        const Qt::Key key = k == Keys ? Qt::Key_C : Qt::Key_V;
        const QString event = QStringLiteral("Ctrl+%1 on %2").arg(QChar(key)).arg(focus->objectName());
        QTest::keyClick(focus, key, Qt::ControlModifier);
        return event;
    }
    const Qt::Key key = RandomKeys[k];
    const QString event = QStringLiteral("key %1 on %2 %3")
                              .arg(int(key), 0, 16)
                              .arg(QString::fromLatin1(focus->metaObject()->className()), focus->objectName());
    QTest::keyClick(focus, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    return event;
}

// An entry selects its text a moment after it takes the focus: keys typed before that would
// land elsewhere in the text.
inline void LetNewEntrySelect(QWidget *focusBefore)
{
    QWidget *now = QApplication::focusWidget();
    if (now != focusBefore && now && (qobject_cast<NumSpin *>(now) || qobject_cast<NumSpin *>(now->parentWidget())))
        QTest::qWait(30);
}

// Pairs that an event unbridged are bridged again through the output page's buttons, when both
// outputs of the pair have a type; empty, or what did not mirror after that.
inline QString BridgeAgain(Zelvan &w, int event)
{
    for (int left : {8, 10}) {
        if (!IsBtlMode(left) && !IsPairUnassigned(left)) {
            QPushButton *b = left == 8 ? w.OutputEq()->QBtn_BTL_one : w.OutputEq()->QBtn_BTL_two;
            b->setChecked(false);
            b->click();
            const QString again = EditMismatch();
            if (!again.isEmpty())
                return QStringLiteral("bridging %1 after event %2: %3").arg(left).arg(event).arg(again);
        }
    }
    return QString();
}

} // namespace bridgedpairs
