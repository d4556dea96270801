/*
 * Passes both kinds of skin picture loading straight on to the shared helper functions.
 */
#include "widgets/SkinPixmaps.h"

#include "model/Helpers.h"

namespace SkinPixmaps {

QPixmap LoadScaled(const QString &path)
{
    return LoadScaledPixmap(path);
}

QPixmap LoadFitted(const QString &path, const QSize &size)
{
    return LoadFittedPixmap(path, size);
}

} // namespace SkinPixmaps
