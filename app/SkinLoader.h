#pragma once

#include <QString>

// Multiplies every "<digits>px" of a style sheet by the scale factor (nearest integer, halves away
// from zero). Letter case of "px" does not matter; digits not followed by px are left alone.
QString ScaleStyleSheetPixels(const QString &sheet, float scale);

// Loads skin `skinId` from ThemeList: installs its MainStyle.qss scaled by UiScale as the
// application's style sheet and points ThemePath, PublicIconPath, OutputIconPath and InputIconPath
// at its folders. An unknown skin changes nothing; a missing sheet still sets the paths.
void LoadTheme(int skinId);

// The folder of skin `skinId` in ThemeList, or an empty text.
QString ThemeFolder(int skinId);
