#pragma once

#include "resources/SkinPictures.h"

#include <QImage>

// Paints one picture of the skin at its design size. The look follows the skin's dark palette;
// the state (normal, hover, selected, disabled, muted) comes from the list entry.
QImage PaintSkinPicture(const Skin::Picture &picture);
