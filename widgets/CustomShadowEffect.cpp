/*
 * Paints a blurred copy of the source's outline in one colour, then the source itself on top.
 * boundingRectFor reserves the room, draw fetches the source padded to that room, enlarges it
 * slightly, blurs its alpha through BlurAlpha and tints the result. BlurAlpha keeps no state, so
 * it works without an effect object.
 */
#include "widgets/CustomShadowEffect.h"

#include <QPainter>
#include <QVector>
#include <cmath>

CustomShadowEffect::CustomShadowEffect(QObject *parent)
    : QGraphicsEffect(parent)
{
}

QRectF CustomShadowEffect::boundingRectFor(const QRectF &rect) const
{
    // The enlargement and the blur both add to the margin: with the defaults 4 + 10 = 14, so a 100
    // by 30 source gets 128 by 58.
    const qreal d = m_distance + m_blurRadius;
    return rect.united(rect.adjusted(-d, -d, d, d));
}

namespace {

// One running-sum box pass of half-width r over a line of alpha values.
void BoxLine(const int *in, int *out, int n, int r)
{
    // The window slides by one element per step, so the cost does not grow with r. With r = 1, {0,
    // 255, 0} starts at sum 255 and gives 85, 85, 85. in and out must be different arrays, as old
    // values are still read from in after out has passed them.
    const int window = 2 * r + 1;
    long sum = 0;
    // Outside the line counts as transparent.
    for (int i = -r; i <= r; ++i)
        sum += (i >= 0 && i < n) ? in[i] : 0;
    for (int i = 0; i < n; ++i) {
        out[i] = int((sum + window / 2) / window);
        const int add = i + r + 1;
        const int drop = i - r;
        if (add < n)
            sum += in[add];
        if (drop >= 0)
            sum -= in[drop];
    }
}

} // namespace

QImage CustomShadowEffect::BlurAlpha(const QImage &source, qreal radius)
{
    const QImage src = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = src.width();
    const int h = src.height();
    QImage result(src.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    if (w <= 0 || h <= 0)
        return result;

    QVector<int> alpha(w * h);
    for (int y = 0; y < h; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        for (int x = 0; x < w; ++x)
            alpha[y * w + x] = qAlpha(line[x]);
    }

    // Three boxes of half-width r give a Gaussian of sigma about radius / 2.
    const int r = qMax(0, int(std::lround(radius / 2.0)));
    // A radius below 1 gives r = 0 and leaves the alpha as it was; radius 10 gives r = 5 and a
    // window of 11.
    if (r > 0) {
        const int longest = qMax(w, h);
        QVector<int> in(longest), out(longest);
        for (int pass = 0; pass < 3; ++pass) {
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x)
                    in[x] = alpha[y * w + x];
                BoxLine(in.constData(), out.data(), w, r);
                for (int x = 0; x < w; ++x)
                    alpha[y * w + x] = out[x];
            }
            for (int x = 0; x < w; ++x) {
                for (int y = 0; y < h; ++y)
                    in[y] = alpha[y * w + x];
                BoxLine(in.constData(), out.data(), h, r);
                for (int y = 0; y < h; ++y)
                    alpha[y * w + x] = out[y];
            }
        }
    }

    for (int y = 0; y < h; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = qRgba(0, 0, 0, qBound(0, alpha[y * w + x], 255));
    }
    return result;
}

void CustomShadowEffect::draw(QPainter *painter)
{
    if (m_distance + m_blurRadius <= 0) {
        drawSource(painter);
        return;
    }

    QPoint offset;
    const QPixmap px = sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::PadToEffectiveBoundingRect);
    if (px.isNull())
        return;

    // The pixmap and its offset are in device coordinates, so the world transform must be off
    // while drawing, or it would apply twice.
    const QTransform saved = painter->worldTransform();
    painter->setWorldTransform(QTransform());

    const int d = int(m_distance);
    const QSize size(px.width() + 2 * d, px.height() + 2 * d);
    QImage grown(size, QImage::Format_ARGB32_Premultiplied);
    grown.fill(Qt::transparent);
    {
        QPainter gp(&grown);
        gp.setCompositionMode(QPainter::CompositionMode_Source);
        // The stretched picture is 2 * d larger but starts at -d, which keeps its centre on that
        // of px: for px 128 wide and d = 4, 136 / 2 - 4 = 64.
        gp.drawPixmap(QPoint(-d, -d), px.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }

    QImage shadow = BlurAlpha(grown, m_blurRadius);
    {
        QPainter sp(&shadow);
        // SourceIn multiplies the colour by the blurred alpha, so with the default colour a fully
        // covered pixel ends at alpha 80.
        sp.setCompositionMode(QPainter::CompositionMode_SourceIn);
        sp.fillRect(shadow.rect(), m_color);
    }

    painter->drawImage(offset, shadow);
    painter->drawPixmap(offset, px);
    painter->setWorldTransform(saved);
}
