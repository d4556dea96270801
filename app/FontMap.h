#pragma once

#include <QString>
#include <QStringList>

// The skin and the forms name Windows fonts ("Microsoft YaHei", "SimSun", "宋体", "Arial", ...).
// Maps each of them to families present on this system, CJK-capable first, so Chinese text
// never falls back to a font without the glyphs.
void InstallFontSubstitutes();

// The substitutes chosen for a Windows family name, in order of preference; empty when the
// name is not one we map.
QStringList FontSubstitutesFor(const QString &windowsFamily);
