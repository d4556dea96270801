#include "widgets/SkinPixmaps.h"

#include "model/Helpers.h"

namespace SkinPixmaps {

QPixmap LoadScaled(const QString &path)
{
    return LoadScaledPixmap(path);
}

QPixmap LoadFitted(const QString &path, const QSize &size)
{
    if (path.isEmpty())
        return QPixmap();
    QPixmap p(path);
    if (p.isNull() || size.isEmpty())
        return QPixmap();
    return p.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace SkinPixmaps
