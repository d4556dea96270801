#pragma once

#include <QGraphicsEffect>
#include <QImage>

// A soft dark halo around the source, all sides.
class CustomShadowEffect : public QGraphicsEffect
{
    Q_OBJECT
public:
    explicit CustomShadowEffect(QObject *parent = nullptr);

    QRectF boundingRectFor(const QRectF &rect) const override;

    qreal Distance() const { return m_distance; }
    qreal BlurRadius() const { return m_blurRadius; }
    QColor Color() const { return m_color; }

    // Blurs the alpha channel of `source` (premultiplied ARGB32) by about `radius` pixels;
    // the colour channels of the result are black. Three box passes approximate a Gaussian.
    static QImage BlurAlpha(const QImage &source, qreal radius);

protected:
    void draw(QPainter *painter) override;

private:
    qreal m_distance = 4.0;
    qreal m_blurRadius = 10.0;
    QColor m_color = QColor(0, 0, 0, 80);
};
