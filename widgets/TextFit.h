#pragma once

#include <QFontMetrics>
#include <QString>
#include <QWidget>

// Widths of controls that carry a text: the design width, or wider where a translation needs
// it. `room` is what the control keeps beside its text in all (paddings and a margin on both
// sides together), in pixels at the current scale.
inline int WidthForText(const QWidget *w, const QString &text, int designWidth, int room)
{
    w->ensurePolished();
    return qMax(designWidth, w->fontMetrics().horizontalAdvance(text) + room);
}
