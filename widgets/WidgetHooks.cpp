/*
 * Holds two replaceable hooks, null until installed, and opens popup menus through one of them or
 * through Qt.
 */
#include "widgets/WidgetHooks.h"

#include <QAction>
#include <QMenu>

namespace WidgetHooks {

DataErrorFn dataErrorChoice = nullptr;
MenuExecFn execMenu = nullptr;

QAction *RunMenu(QMenu *menu, const QPoint &globalPos)
{
    if (!menu)
        return nullptr;
    if (execMenu) {
        QAction *chosen = execMenu(menu, globalPos);
        if (!chosen || !chosen->isEnabled())
            return nullptr;
        // QMenu::exec triggers the chosen entry itself; a hook only picks it.
        chosen->trigger();
        return chosen;
    }
    return menu->exec(globalPos);
}

} // namespace WidgetHooks
