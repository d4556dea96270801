#pragma once

#include "model/DataStore.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <cmath>

// Widths of controls that carry a text: the design width, or wider where a translation needs
// it. `room` is what the control keeps beside its text in all (paddings and a margin on both
// sides together), in pixels at the current scale.
inline int WidthForText(const QWidget *w, const QString &text, int designWidth, int room)
{
    w->ensurePolished();
    return qMax(designWidth, w->fontMetrics().horizontalAdvance(text) + room);
}

// A push button of the skin's: 15 px of padding on either side of its text, and 4 more kept
// free within it.
inline int WidthForButtonText(const QPushButton *b, int designWidth)
{
    constexpr int SkinButtonRoom = 2 * (15 + 4);
    return WidthForText(b, b->text(), designWidth, int(std::lround(SkinButtonRoom * UiScale)));
}
