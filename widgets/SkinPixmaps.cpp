#include "widgets/SkinPixmaps.h"

#include "model/DataStore.h"

namespace SkinPixmaps {

QPixmap LoadScaled(const QString &path)
{
    QPixmap p(path);
    if (p.isNull())
        return p;
    return p.scaled(int(p.width() * UiScale), int(p.height() * UiScale), Qt::KeepAspectRatio,
                    Qt::SmoothTransformation);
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
