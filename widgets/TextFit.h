#pragma once

#include "model/DataStore.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPushButton>
#include <QString>
#include <QStringList>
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

// The largest pixel size from the font's own down to `smallest` at which every one of the
// texts is at most `room` pixels wide (`smallest` when none is): for controls whose width the
// page fixes and whose widest value or translation would not fit it.
inline int FontPixelsToFit(QFont font, const QStringList &texts, int room, int smallest)
{
    int px = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    for (; px > smallest; --px) {
        font.setPixelSize(px);
        const QFontMetrics fm(font);
        bool fits = true;
        for (const QString &t : texts)
            fits = fits && fm.horizontalAdvance(t) <= room;
        if (fits)
            break;
    }
    return px;
}
