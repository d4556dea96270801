// The solid-fill outlines and lines must give exactly the pixels the painter's one-pixel pen
// gives: the pages draw them in place of drawRect and drawLine, and their pictures may not change.
#include "widgets/PixelRects.h"

#include <QImage>
#include <QtTest>

#include <functional>

namespace {

const QColor Outline(0x2b, 0x41, 0x5b);
const QColor Fill(0x26, 0x36, 0x47);

// A clip with holes, as a widget's paint clip is once its opaque children are taken out.
QRegion HoledClip()
{
    QRegion r(0, 0, 90, 70);
    r -= QRegion(20, 8, 17, 23);
    r -= QRegion(51, 30, 9, 9);
    return r;
}

QImage Painted(bool clipped, const std::function<void(QPainter &)> &draw)
{
    QImage img(90, 70, QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(10, 20, 30));
    QPainter p(&img);
    if (clipped)
        p.setClipRegion(HoledClip());
    draw(p);
    return img;
}

} // namespace

class TestPixelRects : public QObject
{
    Q_OBJECT

private slots:
    void sameAsThePen_data()
    {
        QTest::addColumn<bool>("clipped");
        QTest::newRow("whole widget") << false;
        QTest::newRow("clip with holes") << true;
    }

    // Every position, size and direction in a sweep, the empty and one-pixel sizes among them,
    // and shapes running out past any edge.
    void sameAsThePen()
    {
        QFETCH(bool, clipped);
        int compared = 0;
        for (int x : {-3, 0, 1, 4, 60})
            for (int y : {-2, 0, 1, 3, 50})
                for (int w = -1; w < 50; w += 3)
                    for (int h = -1; h < 40; h += 4) {
                        const QRect r(x, y, w, h);
                        const auto pen = [](QPainter &p, const QBrush &brush) {
                            p.setPen(QPen(Outline, 1));
                            p.setBrush(brush);
                        };
                        const QByteArray where = QStringLiteral("%1 %2 %3 %4").arg(x).arg(y).arg(w).arg(h).toLatin1();
                        QVERIFY2(Painted(clipped, [&](QPainter &p) { pixelrects::Frame(p, r, Outline); })
                                     == Painted(clipped, [&](QPainter &p) { pen(p, Qt::NoBrush); p.drawRect(r); }),
                                 QByteArray("frame " + where).constData());
                        QVERIFY2(Painted(clipped, [&](QPainter &p) { pixelrects::FramedRect(p, r, Outline, Fill); })
                                     == Painted(clipped, [&](QPainter &p) { pen(p, Fill); p.drawRect(r); }),
                                 QByteArray("framed " + where).constData());
                        const int x2 = x + w;
                        const int y2 = y + h;
                        QVERIFY2(Painted(clipped, [&](QPainter &p) {
                                     pixelrects::VLine(p, x2, y, y2, Outline);
                                     pixelrects::HLine(p, x, x2, y2, Fill);
                                 })
                                     == Painted(clipped, [&](QPainter &p) {
                                     pen(p, Qt::NoBrush);
                                     p.drawLine(x2, y, x2, y2);
                                     p.setPen(QPen(Fill, 1));
                                     p.drawLine(x, y2, x2, y2);
                                 }),
                                 QByteArray("lines " + where).constData());
                        ++compared;
                    }
        QVERIFY(compared > 1000);
    }
};

QTEST_GUILESS_MAIN(TestPixelRects)
#include "test_pixelrects.moc"
