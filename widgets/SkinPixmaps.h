#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// How the picture-drawn widgets load their skin pictures: the first picture of a set at the
// interface scale, the others fitted to its size so that the states never jump.
namespace SkinPixmaps {

// The picture at `path` scaled by UiScale (aspect kept); null when it cannot be loaded.
QPixmap LoadScaled(const QString &path);

// The picture at `path` fitted into `size` (aspect kept); null when it cannot be loaded or
// `size` is empty.
QPixmap LoadFitted(const QString &path, const QSize &size);

} // namespace SkinPixmaps
