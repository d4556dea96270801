#pragma once

// Small helpers shared by several pages: float tests, folder test, scaled skin pictures and
// whether a channel's EQ is flat.

#include <QPixmap>
#include <QString>

bool IsNan(double x);
bool IsInf(double x);
bool DirExists(const QString &path);
QPixmap LoadScaledPixmap(const QString &path);
QPixmap LoadScaledIcon(const QString &path);
bool IsEqNotFlat(int ch, int kind);
bool IsRefEqNotFlat(int ch, int kind);
