#pragma once

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

// ctest runs test programs side by side: each one keeps its settings in a folder of its own.
inline bool UsePrivateSettings(const QTemporaryDir &dir)
{
    QStandardPaths::setTestModeEnabled(true);
    if (!dir.isValid())
        return false;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    return true;
}
