#pragma once

#include <QPoint>

class QAction;
class QMenu;
class QString;

// What the widgets need from the program around them. The shell installs these at start-up;
// tests install their own so that nothing modal blocks them.
namespace WidgetHooks {

// Answers the spin box's data-error notice: returns 1 for "恢复出厂", 0 for "忽略".
// Null: the spin box asks with its own warning box.
using DataErrorFn = int (*)(const QString &text, const QString &informative);
extern DataErrorFn dataErrorChoice;

// Picks an entry of a popup menu shown at a global position, or null for none; RunMenu then
// triggers the entry as a click would (a disabled entry cannot be clicked). Null: QMenu::exec.
using MenuExecFn = QAction *(*)(QMenu *menu, const QPoint &globalPos);
extern MenuExecFn execMenu;

// The one place widgets open their menus through.
QAction *RunMenu(QMenu *menu, const QPoint &globalPos);

} // namespace WidgetHooks
