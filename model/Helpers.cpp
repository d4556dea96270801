/*
 * Offers float tests, a folder test, picture loading and a check for a non-flat EQ. A picture
 * request becomes a key of path and sizing; built-in resources are looked up in one shared table
 * and decoded on the first miss, while other paths are decoded on every call. The EQ checks share
 * one routine that reads the store under its guard and differ only in the block they pass. The
 * picture table has no lock, in keeping with QPixmap being bound to the GUI thread.
 */
#include "model/Helpers.h"

#include "model/DataStore.h"

#include <QFileInfo>
#include <QHash>

#include <cstring>
#include <limits>

bool IsNan(double x)
{
    return x != x;
}

// Compares bit patterns, so a NaN, which matches neither infinity, gives false.
bool IsInf(double x)
{
    const double pos = std::numeric_limits<double>::infinity();
    const double neg = -pos;
    return std::memcmp(&x, &pos, sizeof x) == 0 || std::memcmp(&x, &neg, sizeof x) == 0;
}

bool DirExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

namespace {

// The skin's pictures (built-in resources, which never change) are decoded and scaled once
// for the whole program: hundreds of widgets show the same few dozen pictures. Pictures from
// files are read afresh every time, as they may change on disk.
using PixmapCache = QHash<QString, QPixmap>;

PixmapCache &ScaledPictures()
{
    static PixmapCache cache;
    return cache;
}

bool Cacheable(const QString &path)
{
    return path.startsWith(QLatin1Char(':'));
}

QPixmap Fitted(const QPixmap &pix, const QSize &size)
{
    if (pix.isNull() || size.isEmpty())
        return QPixmap();
    return pix.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QPixmap ScaledByUiUncached(const QString &path)
{
    const QPixmap pix(path);
    // The casts cut fractions off: 33 pixels at scale 1.5 give 49. A picture that failed to load
    // has width 0, so Fitted returns a null pixmap.
    return Fitted(pix, QSize(int(pix.width() * UiScale), int(pix.height() * UiScale)));
}

// One cache for both: the key names the picture and how it was sized.
template <typename Make> QPixmap Cached(const QString &path, const QString &how, Make make)
{
    if (!Cacheable(path))
        return make();
    // At scale 1.5 the key ends in |s1.5, fitted to 64 by 32 it ends in |f64x32, so each size has
    // its own entry. A null result is stored too and not retried.
    const QString key = path + QLatin1Char('|') + how;
    PixmapCache &cache = ScaledPictures();
    const auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    const QPixmap pix = make();
    cache.insert(key, pix);
    return pix;
}

QPixmap ScaledByUi(const QString &path)
{
    return Cached(path, QStringLiteral("s%1").arg(double(UiScale)), [&] { return ScaledByUiUncached(path); });
}

// Only gains count: a band with a moved frequency but zero gain is still flat. A kind other than
// output is read as input, and a channel out of range gives false.
bool EqNotFlat(const GroupData &block, int ch, int kind)
{
    StoreGuard guard;
    if (kind == ChannelKindOutput) {
        if (ch < 0 || ch >= OutputChannelCount)
            return false;
        for (const EqBand &b : block.outputs[ch].bands)
            if (b.gain != GainZeroRaw)
                return true;
        return false;
    }
    if (ch < 0 || ch >= InputChannelCount)
        return false;
    for (const EqBand &b : block.inputs[ch].bands)
        if (b.gain != GainZeroRaw)
            return true;
    return false;
}

} // namespace

QPixmap LoadScaledPixmap(const QString &path)
{
    if (path.isNull())
        return QPixmap();
    return ScaledByUi(path);
}

QPixmap LoadScaledIcon(const QString &path)
{
    if (path.isEmpty())
        return QPixmap();
    return ScaledByUi(path);
}

QPixmap LoadFittedPixmap(const QString &path, const QSize &size)
{
    if (path.isEmpty())
        return QPixmap();
    return Cached(path, QStringLiteral("f%1x%2").arg(size.width()).arg(size.height()),
                  [&] { return Fitted(QPixmap(path), size); });
}

QPixmap LoadPlainPixmap(const QString &path)
{
    return Cached(path, QStringLiteral("p"), [&] { return QPixmap(path); });
}

bool IsEqNotFlat(int ch, int kind)
{
    return EqNotFlat(EditBlock, ch, kind);
}

bool IsRefEqNotFlat(int ch, int kind)
{
    return EqNotFlat(EqReferenceBlock, ch, kind);
}
