#include "model/Helpers.h"

#include "model/DataStore.h"

#include <QFileInfo>

#include <cstring>
#include <limits>

bool IsNan(double x)
{
    return x != x;
}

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

QPixmap ScaledByUi(const QString &path)
{
    QPixmap pix(path);
    if (pix.isNull())
        return pix;
    const QSize size(int(pix.width() * UiScale), int(pix.height() * UiScale));
    return pix.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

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

bool IsEqNotFlat(int ch, int kind)
{
    return EqNotFlat(EditBlock, ch, kind);
}

bool IsRefEqNotFlat(int ch, int kind)
{
    return EqNotFlat(EqReferenceBlock, ch, kind);
}
