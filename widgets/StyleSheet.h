#pragma once

#include <QString>
#include <QWidget>

// Gives a widget its own style sheet unless it has that one already: every setStyleSheet
// re-polishes the widget and its children, even with the same text, and the refreshes of the
// pages set the same colours and sizes again and again.
inline void SetStyleSheetIfChanged(QWidget *w, const QString &sheet)
{
    if (w->styleSheet() != sheet)
        w->setStyleSheet(sheet);
}
