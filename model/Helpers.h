#pragma once

// Small helpers shared by several pages: float tests, folder test, skin pictures (decoded and
// scaled once for the whole program) and whether a channel's EQ is flat.

#include <QPixmap>
#include <QSize>
#include <QString>

bool IsNan(double x);
bool IsInf(double x);
bool DirExists(const QString &path);
QPixmap LoadScaledPixmap(const QString &path);
QPixmap LoadScaledIcon(const QString &path);
// The picture fitted into `size` (aspect kept); null when it cannot be loaded or `size` is empty.
QPixmap LoadFittedPixmap(const QString &path, const QSize &size);
// The picture as it is, unscaled.
QPixmap LoadPlainPixmap(const QString &path);
bool IsEqNotFlat(int ch, int kind);
bool IsRefEqNotFlat(int ch, int kind);
