/*
 * Paints the skin's pictures in code, with no image files as input. PaintSkinPicture() makes a
 * transparent image in the design size of a Skin::Picture and hands it to one painter chosen by
 * the picture's art. The painters read the state bits for colours and pass the glyph name on to
 * DrawGlyph(), though some take certain names as a style or a number instead. They share the
 * palette below and one QPainter, whose pen and brush they leave changed, so each step sets its
 * own before drawing. Shapes are mostly given as parts of the target rectangle, with a few fixed
 * pixel sizes tuned to the design sizes.
 */
#include "resources/skinpaint/SkinArt.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <cstdlib>
#include <cstring>

// The skin's palette: dark slate grounds, a cool blue accent, light grey text.
namespace {

const QColor kGround(0x12, 0x17, 0x1b);
const QColor kPanel(0x17, 0x1d, 0x24);
const QColor kPlate(0x1b, 0x23, 0x2b);
const QColor kPlateHigh(0x22, 0x2d, 0x37);
const QColor kEdge(0x38, 0x4a, 0x57);
const QColor kEdgeLight(0x4b, 0x58, 0x64);
const QColor kAccent(0x2c, 0x9a, 0xfe);
const QColor kAccentHover(0x3a, 0xa3, 0xf5);
const QColor kAccentDeep(0x0e, 0x9e, 0xe7);
const QColor kText(0xcb, 0xd3, 0xdb);
const QColor kTextDim(0x6a, 0x77, 0x84);
const QColor kRed(0xe0, 0x4a, 0x4f);
const QColor kGreen(0x3c, 0xc4, 0x7c);
const QColor kAmber(0xf0, 0xa7, 0x32);

// Exact, case-sensitive comparison. Neither pointer may be null, which is why a picture without a
// symbol carries "" as its glyph.
bool Is(const char *a, const char *b)
{
    return std::strcmp(a, b) == 0;
}

// True when all bits of `bit` are set, so a combined mask needs each of them: Hover (1) tested
// against SelHover (3) gives 1 & 3 = 1, which is not 3. Testing for Normal (0) is true for every
// state and tells nothing.
bool Has(unsigned char state, unsigned char bit)
{
    return (state & bit) == bit;
}

// Symbol colour for a state: selected pictures glow blue, hovered ones brighten, disabled dim.
QColor GlyphColor(unsigned char state)
{
    // The order of the tests is the priority: Disabled beats Sel, and Sel beats Hover. Muted is
    // not looked at here; PaintButton() replaces the colour itself for that bit.
    if (Has(state, Skin::Disabled))
        return kTextDim;
    if (Has(state, Skin::Sel))
        return Has(state, Skin::Hover) ? kAccentHover.lighter(120) : kAccent;
    if (Has(state, Skin::Hover))
        return QColor(0xff, 0xff, 0xff);
    return kText;
}

// Round caps reach half the pen width past both end points, so a line of width 4 is 2 longer at
// each end. Glyph coordinates leave room for that, and the round joins keep the corners of
// polylines from growing spikes.
QPen Stroke(const QColor &c, qreal w)
{
    QPen pen(c, w);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// The cone fills only the left part of r, from 12 to 56 percent of its width, which leaves the
// right side free for the sound waves or the mute cross.
void SpeakerCone(QPainter &p, const QRectF &r, const QColor &c)
{
    const qreal w = r.width(), h = r.height();
    QPainterPath body;
    body.moveTo(r.left() + w * 0.12, r.top() + h * 0.36);
    body.lineTo(r.left() + w * 0.32, r.top() + h * 0.36);
    body.lineTo(r.left() + w * 0.56, r.top() + h * 0.14);
    body.lineTo(r.left() + w * 0.56, r.top() + h * 0.86);
    body.lineTo(r.left() + w * 0.32, r.top() + h * 0.64);
    body.lineTo(r.left() + w * 0.12, r.top() + h * 0.64);
    body.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(body);
}

void SoundWaves(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setBrush(Qt::NoBrush);
    const qreal lw = qMax<qreal>(1.0, r.width() / 14);
    p.setPen(Stroke(c, lw));
    const QPointF centre(r.left() + r.width() * 0.5, r.center().y());
    for (int i = 1; i <= 2; ++i) {
        // The two radii are 0.30 and 0.44 of the width. The arc angles below are in sixteenths of
        // a degree, counted counter-clockwise from three o'clock, so each arc runs from -40 to +40
        // degrees and opens to the right.
        const qreal rad = r.width() * (0.16 + 0.14 * i);
        p.drawArc(QRectF(centre.x() - rad, centre.y() - rad, rad * 2, rad * 2), -40 * 16, 80 * 16);
    }
}

void Cross(QPainter &p, const QRectF &r, const QColor &c, qreal lw)
{
    p.setPen(Stroke(c, lw));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
}

// Draws one centred text. Qt substitutes another family when DejaVu Sans is not installed, so the
// letters depend on the fonts of the machine that paints.
void Text(QPainter &p, const QRectF &r, const QString &text, const QColor &c, qreal pixel, bool bold = true)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    // The size is cut to a whole number and held at 6 or more, since Qt accepts only positive
    // pixel sizes. The letter in the 29-pixel hilevel icon asks for 27 * 0.34 = 9.18 and gets 9.
    f.setPixelSize(qMax(6, int(pixel)));
    f.setBold(bold);
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, text);
}

// Draws a symbol into r. Unknown names draw a small dot so a missing glyph is easy to spot.
void DrawGlyph(QPainter &p, const QRectF &r, const char *g, const QColor &c)
{
    // Symbols are laid out in q, the largest square centred in r, so they keep their shape in
    // oblong pictures. A 60 by 50 source icon arrives here as 58 by 48: s is 48 and q starts at
    // (6, 1). The plain arrows and the "text:" form use r itself and do stretch.
    const qreal s = qMin(r.width(), r.height());
    const QRectF q(r.center().x() - s / 2, r.center().y() - s / 2, s, s);
    // The usual line width is a ninth of the square: 5.3 at 48 pixels. Below 10.8 pixels the
    // minimum of 1.2 takes over, so small symbols do not fade away.
    const qreal lw = qMax<qreal>(1.2, s / 9);
    // The branches change pen, brush and font freely and rely on the restore() at the end. A
    // branch that returned early would leave the painter's state stack unbalanced, also for the
    // calls that nest into this function.
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(Stroke(c, lw));
    // Maps parts of the square to picture coordinates, with (0, 0) at the top left and y growing
    // downwards. Rectangles take their corner from here, but their size must be multiplied by s
    // separately.
    auto at = [&](qreal x, qreal y) { return QPointF(q.left() + x * s, q.top() + y * s); };
    // "i" and "!": an upright bar and a dot, at heights given as parts of the glyph.
    auto barAndDot = [&](qreal barTop, qreal barBottom, qreal dotY) {
        p.setPen(Stroke(c, s * 0.11));
        p.drawLine(at(0.5, barTop), at(0.5, barBottom));
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(at(0.5, dotY), s * 0.07, s * 0.07);
    };

    // The empty name needs its own branch although it draws nothing; otherwise it would reach the
    // last one and leave the dot meant for unknown names.
    if (Is(g, "") ) {
    } else if (Is(g, "close")) {
        Cross(p, q.adjusted(s * 0.25, s * 0.25, -s * 0.25, -s * 0.25), c, qMax<qreal>(1.5, s / 8));
    } else if (Is(g, "info")) {
        // The dot sits above the bar here and below it for "warn"; the same two shapes make both
        // signs.
        barAndDot(0.45, 0.75, 0.28);
    } else if (Is(g, "warn")) {
        barAndDot(0.24, 0.56, 0.72);
    } else if (Is(g, "error") || Is(g, "fail")) {
        Cross(p, q.adjusted(s * 0.32, s * 0.32, -s * 0.32, -s * 0.32), c, s * 0.1);
    } else if (Is(g, "done") || Is(g, "check")) {
        p.setPen(Stroke(c, s * 0.1));
        QPolygonF tick;
        tick << at(0.28, 0.52) << at(0.44, 0.68) << at(0.74, 0.34);
        p.drawPolyline(tick);
    } else if (Is(g, "usb") || Is(g, "usb-off") || Is(g, "link")) {
        // A plug: two prongs, the body, and its cable.
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRect(QRectF(at(0.36, 0.12), QSizeF(s * 0.08, s * 0.16)));
        p.drawRect(QRectF(at(0.56, 0.12), QSizeF(s * 0.08, s * 0.16)));
        p.drawRoundedRect(QRectF(at(0.28, 0.28), QSizeF(s * 0.44, s * 0.3)), s * 0.06, s * 0.06);
        p.setPen(Stroke(c, lw));
        p.setBrush(Qt::NoBrush);
        QPainterPath cable;
        cable.moveTo(at(0.5, 0.58));
        cable.cubicTo(at(0.5, 0.78), at(0.3, 0.72), at(0.32, 0.9));
        p.drawPath(cable);
        // The stroke is added after the plug so that it lies on top, and a little wider so that it
        // stands out from the cable.
        if (Is(g, "usb-off")) {
            p.setPen(Stroke(c, lw * 1.2));
            p.drawLine(at(0.2, 0.84), at(0.84, 0.16));
        }
    } else if (Is(g, "lock") || Is(g, "unlock")) {
        p.setPen(Stroke(c, lw));
        const bool open = Is(g, "unlock");
        // The arc is the upper half of an ellipse 0.4 high, so it ends 0.2 below the rectangle's
        // top: at 0.36 when closed and 0.28 when open. The legs start at exactly these heights, so
        // the three numbers must change together.
        p.drawArc(QRectF(at(0.32, open ? 0.08 : 0.16), QSizeF(s * 0.36, s * 0.4)), 0, 180 * 16);
        p.drawLine(at(0.32, open ? 0.28 : 0.36), at(0.32, 0.46));
        // An open lock keeps only its left leg, so the raised shackle hangs free on the right.
        if (!open)
            p.drawLine(at(0.68, 0.36), at(0.68, 0.46));
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRoundedRect(QRectF(at(0.24, 0.44), QSizeF(s * 0.52, s * 0.38)), s * 0.06, s * 0.06);
        // The keyhole is painted over the body in the ground colour, so it has to come after it.
        p.setBrush(kGround);
        p.drawEllipse(at(0.5, 0.6), s * 0.05, s * 0.05);
    } else if (Is(g, "arrow-right")) {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        // Measured from r, not q, so the arrow fills an oblong picture. The 8 by 10 menu arrow
        // arrives as 6 by 8 starting at (1, 1): its base lies at x = 2.2 and its tip at x = 6.1.
        p.drawPolygon(QPolygonF() << QPointF(r.left() + r.width() * 0.2, r.top() + r.height() * 0.15)
                                  << QPointF(r.right() - r.width() * 0.15, r.center().y())
                                  << QPointF(r.left() + r.width() * 0.2, r.bottom() - r.height() * 0.15));
    } else if (Is(g, "arrow-right-dark")) {
        // Draws the same shape in a fixed colour. The colour passed in is dropped, so the
        // picture's state has no effect on this name.
        DrawGlyph(p, r, "arrow-right", QColor(0x3a, 0x45, 0x4f));
    } else if (Is(g, "close-red")) {
        // The state colour of a hovered symbol would be white; this name puts a fixed red in its
        // place.
        DrawGlyph(p, r, "close", QColor(0xff, 0x6b, 0x6f));
    } else if (Is(g, "link-in") || Is(g, "link-out")) {
        p.setPen(Stroke(c, qMax<qreal>(1.2, s / 10)));
        p.drawRoundedRect(QRectF(at(0.08, 0.34), QSizeF(s * 0.4, s * 0.32)), s * 0.14, s * 0.14);
        p.drawRoundedRect(QRectF(at(0.52, 0.34), QSizeF(s * 0.4, s * 0.32)), s * 0.14, s * 0.14);
        p.drawLine(at(0.32, 0.5), at(0.68, 0.5));
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        // The arrowhead alone tells the two links apart: it points down below the chain for
        // "link-in" and up above it for "link-out".
        if (Is(g, "link-in"))
            p.drawPolygon(QPolygonF() << at(0.36, 0.78) << at(0.64, 0.78) << at(0.5, 0.96));
        else
            p.drawPolygon(QPolygonF() << at(0.36, 0.22) << at(0.64, 0.22) << at(0.5, 0.04));
    } else if (Is(g, "arrow-down")) {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawPolygon(QPolygonF() << QPointF(r.left() + r.width() * 0.2, r.top() + r.height() * 0.3)
                                  << QPointF(r.right() - r.width() * 0.2, r.top() + r.height() * 0.3)
                                  << QPointF(r.center().x(), r.bottom() - r.height() * 0.3));
    } else if (Is(g, "arrow-up")) {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawPolygon(QPolygonF() << QPointF(r.left() + r.width() * 0.2, r.bottom() - r.height() * 0.3)
                                  << QPointF(r.right() - r.width() * 0.2, r.bottom() - r.height() * 0.3)
                                  << QPointF(r.center().x(), r.top() + r.height() * 0.3));
    } else if (Is(g, "arrow-left")) {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawPolygon(QPolygonF() << QPointF(r.right() - r.width() * 0.2, r.top() + r.height() * 0.15)
                                  << QPointF(r.left() + r.width() * 0.15, r.center().y())
                                  << QPointF(r.right() - r.width() * 0.2, r.bottom() - r.height() * 0.15));
    } else if (Is(g, "plus") || Is(g, "minus")) {
        p.setPen(Stroke(c, qMax<qreal>(1.2, s / 7)));
        p.drawLine(at(0.25, 0.5), at(0.75, 0.5));
        if (Is(g, "plus"))
            p.drawLine(at(0.5, 0.25), at(0.5, 0.75));
    } else if (Is(g, "max")) {
        p.setPen(Stroke(c, qMax<qreal>(1.2, s / 12)));
        p.drawRect(QRectF(at(0.22, 0.26), QSizeF(s * 0.56, s * 0.48)));
        p.drawLine(at(0.22, 0.34), at(0.78, 0.34));
    } else if (Is(g, "restore")) {
        p.setPen(Stroke(c, qMax<qreal>(1.2, s / 12)));
        p.drawRect(QRectF(at(0.2, 0.36), QSizeF(s * 0.44, s * 0.4)));
        // Only the visible part of the rear window is traced. The front window is an unfilled
        // outline, so a full second rectangle would show through it.
        p.drawPolyline(QPolygonF() << at(0.36, 0.36) << at(0.36, 0.22) << at(0.8, 0.22) << at(0.8, 0.6)
                                   << at(0.64, 0.6));
    } else if (Is(g, "min")) {
        p.setPen(Stroke(c, qMax<qreal>(1.2, s / 10)));
        p.drawLine(at(0.25, 0.7), at(0.75, 0.7));
    } else if (Is(g, "mute") || Is(g, "speaker")) {
        // Moving just the left edge widens the box to 1.05 s, which puts the mouth of the cone at
        // -0.05 + 1.05 * 0.56 = 0.54. The cross starts at 0.64. The waves are centred at 0.56 and
        // the outer one reaches 0.56 + 0.44 * 0.88 = 0.95, just inside the square.
        SpeakerCone(p, q.adjusted(-s * 0.05, 0, 0, 0), c);
        if (Is(g, "mute"))
            Cross(p, QRectF(at(0.64, 0.36), QSizeF(s * 0.26, s * 0.28)), c, lw);
        else
            SoundWaves(p, q.adjusted(s * 0.12, 0, 0, 0), c);
    } else if (Is(g, "folder") || Is(g, "open")) {
        p.setPen(Qt::NoPen);
        p.setBrush(c.darker(130));
        p.drawRoundedRect(QRectF(at(0.1, 0.22), QSizeF(s * 0.36, s * 0.2)), s * 0.04, s * 0.04);
        p.setBrush(c);
        p.drawRoundedRect(QRectF(at(0.1, 0.32), QSizeF(s * 0.8, s * 0.5)), s * 0.06, s * 0.06);
    } else if (Is(g, "save")) {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRoundedRect(QRectF(at(0.14, 0.14), QSizeF(s * 0.72, s * 0.72)), s * 0.08, s * 0.08);
        p.setBrush(kGround);
        p.drawRect(QRectF(at(0.3, 0.14), QSizeF(s * 0.4, s * 0.24)));
        p.drawRect(QRectF(at(0.26, 0.54), QSizeF(s * 0.48, s * 0.26)));
    } else if (Is(g, "save-all") || Is(g, "open-all")) {
        // Two smaller copies, the darker one first so that the bright one covers it. Their squares
        // reach 0.06 s out of q, but the symbols have margins of their own: the front save symbol
        // ends at 0.14 + 0.86 * 0.92 = 0.93.
        DrawGlyph(p, QRectF(q.left() - s * 0.06, q.top() - s * 0.06, s * 0.92, s * 0.92),
                  Is(g, "save-all") ? "save" : "open", c.darker(140));
        DrawGlyph(p, QRectF(q.left() + s * 0.14, q.top() + s * 0.14, s * 0.92, s * 0.92),
                  Is(g, "save-all") ? "save" : "open", c);
    } else if (Is(g, "copy") || Is(g, "paste")) {
        p.setPen(Stroke(c, qMax<qreal>(1.2, s / 12)));
        p.drawRoundedRect(QRectF(at(0.18, 0.14), QSizeF(s * 0.44, s * 0.54)), s * 0.05, s * 0.05);
        // The second sheet is filled so that it hides the lines of the first one behind it: with
        // the ground colour for "copy", solid in the symbol's colour for "paste".
        p.setBrush(Is(g, "paste") ? c : kGround);
        p.drawRoundedRect(QRectF(at(0.38, 0.32), QSizeF(s * 0.44, s * 0.54)), s * 0.05, s * 0.05);
    } else if (Is(g, "gear")) {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        QPainterPath gear;
        const QPointF o = q.center();
        // Eight small circles, 45 degrees apart, sit on the rim of the wheel and stick out of it
        // by 0.09 s as teeth.
        for (int i = 0; i < 8; ++i) {
            const qreal a = i * M_PI / 4;
            gear.addEllipse(QPointF(o.x() + std::cos(a) * s * 0.32, o.y() + std::sin(a) * s * 0.32), s * 0.09,
                            s * 0.09);
        }
        gear.addEllipse(o, s * 0.32, s * 0.32);
        // The teeth overlap the wheel, and a path fills by the odd-even rule unless told
        // otherwise, which would leave the overlaps empty. simplified() merges the shapes into one
        // outline first.
        p.drawPath(gear.simplified());
        p.setBrush(kGround);
        p.drawEllipse(o, s * 0.12, s * 0.12);
    } else if (Is(g, "lang")) {
        p.setPen(Stroke(c, qMax<qreal>(1.0, s / 14)));
        p.drawEllipse(q.center(), s * 0.36, s * 0.36);
        p.drawEllipse(q.center(), s * 0.15, s * 0.36);
        p.drawLine(at(0.14, 0.5), at(0.86, 0.5));
        p.drawLine(at(0.2, 0.32), at(0.8, 0.32));
        p.drawLine(at(0.2, 0.68), at(0.8, 0.68));
    } else if (Is(g, "upgrade")) {
        p.setPen(Stroke(c, lw));
        // The arc starts at 120 degrees and runs 300 counter-clockwise to 420, which is 60 again.
        // The gap of 60 degrees is therefore centred at the top; the "power" symbol uses the same
        // angles to make room for its bar.
        p.drawArc(QRectF(at(0.14, 0.14), QSizeF(s * 0.72, s * 0.72)), 120 * 16, 300 * 16);
        p.drawLine(at(0.5, 0.7), at(0.5, 0.3));
        p.drawPolyline(QPolygonF() << at(0.36, 0.44) << at(0.5, 0.3) << at(0.64, 0.44));
    } else if (Is(g, "reset") || Is(g, "factory")) {
        p.setPen(Stroke(c, lw));
        // This arc runs from 60 to 340 degrees. Its start lies near (0.66, 0.22) in parts of the
        // square, under the arrowhead drawn below; moving the start angle means moving the
        // triangle too.
        p.drawArc(QRectF(at(0.18, 0.18), QSizeF(s * 0.64, s * 0.64)), 60 * 16, 280 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawPolygon(QPolygonF() << at(0.6, 0.06) << at(0.78, 0.24) << at(0.54, 0.3));
    } else if (Is(g, "power")) {
        p.setPen(Stroke(c, lw));
        p.drawArc(QRectF(at(0.18, 0.2), QSizeF(s * 0.64, s * 0.64)), 120 * 16, 300 * 16);
        p.drawLine(at(0.5, 0.12), at(0.5, 0.48));
    } else if (Is(g, "timer")) {
        p.setPen(Stroke(c, lw));
        // The dial and both hands are shifted down by 0.04 s to leave room for the button on top.
        p.drawEllipse(q.center() + QPointF(0, s * 0.04), s * 0.34, s * 0.34);
        p.drawLine(q.center() + QPointF(0, s * 0.04), at(0.5, 0.3));
        p.drawLine(q.center() + QPointF(0, s * 0.04), at(0.66, 0.56));
        p.drawLine(at(0.42, 0.06), at(0.58, 0.06));
    } else if (Is(g, "amp")) {
        p.setPen(Stroke(c, lw));
        p.drawPolygon(QPolygonF() << at(0.2, 0.2) << at(0.8, 0.5) << at(0.2, 0.8));
        p.drawLine(at(0.06, 0.38), at(0.2, 0.38));
        p.drawLine(at(0.06, 0.62), at(0.2, 0.62));
        p.drawLine(at(0.8, 0.5), at(0.94, 0.5));
    } else if (Is(g, "rta") || Is(g, "eq")) {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        const qreal bars[] = {0.45, 0.7, 0.35, 0.85, 0.55, 0.3};
        for (int i = 0; i < 6; ++i) {
            // The bars stand on a common foot at 0.85 s and grow upwards, so the height is also
            // taken off the top coordinate. The tallest one is 0.7 * 0.85 = 0.595 s high.
            const qreal bh = s * 0.7 * bars[i];
            p.drawRect(QRectF(q.left() + s * (0.12 + i * 0.13), q.top() + s * 0.85 - bh, s * 0.09, bh));
        }
    } else if (Is(g, "signal") || Is(g, "sine")) {
        p.setPen(Stroke(c, lw));
        QPainterPath wave;
        for (int i = 0; i <= 40; ++i) {
            // The phase comes down to 2.5 * pi * x, and x covers 0.8, so the wave shows exactly
            // one period. The sine is subtracted because y grows downwards. The 41 points are
            // close enough for the straight pieces to look curved.
            const qreal x = 0.1 + 0.8 * i / 40.0;
            const QPointF pt = at(x, 0.5 - 0.26 * std::sin(x * 2.5 * M_PI * 2 / 2.0 - 0.5));
            // The first point must be a moveTo(): a path that begins with lineTo() starts at (0,
            // 0) and would add a line from the picture's corner.
            i == 0 ? wave.moveTo(pt) : wave.lineTo(pt);
        }
        p.drawPath(wave);
    } else if (Is(g, "noise")) {
        p.setPen(Stroke(c, qMax<qreal>(1.0, lw * 0.7)));
        QPolygonF zig;
        // Fixed heights rather than random ones, so the same picture comes out on each run. The
        // loop reads 11 values at steps of 0.08, from x = 0.1 to 0.9; table and loop count must
        // agree.
        const qreal ys[] = {0.5, 0.3, 0.62, 0.22, 0.7, 0.4, 0.78, 0.28, 0.58, 0.46, 0.5};
        for (int i = 0; i < 11; ++i)
            zig << at(0.1 + 0.08 * i, ys[i]);
        p.drawPolyline(zig);
    } else if (Is(g, "about")) {
        p.setPen(Stroke(c, qMax<qreal>(1.0, s / 12)));
        p.drawEllipse(q.center(), s * 0.38, s * 0.38);
        DrawGlyph(p, q.adjusted(s * 0.1, s * 0.1, -s * 0.1, -s * 0.1), "info", c);
    } else if (Is(g, "config") || Is(g, "channels")) {
        p.setPen(Stroke(c, qMax<qreal>(1.0, s / 10)));
        for (int i = 0; i < 3; ++i) {
            const qreal y = 0.28 + 0.22 * i;
            p.drawLine(at(0.14, y), at(0.86, y));
            p.setBrush(c);
            // The expression scatters the knobs: for i = 0, 1, 2 the remainder is 0, 2, 1, which
            // puts them at 0.3, 0.7 and 0.5 along their lines.
            p.drawEllipse(at(0.3 + 0.2 * ((i * 2) % 3), y), s * 0.07, s * 0.07);
            p.setBrush(Qt::NoBrush);
        }
    } else if (Is(g, "delete")) {
        Cross(p, q.adjusted(s * 0.3, s * 0.3, -s * 0.3, -s * 0.3), c, lw);
    } else if (Is(g, "optical")) {
        p.setPen(Stroke(c, lw));
        p.drawEllipse(q.center(), s * 0.34, s * 0.34);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRect(QRectF(at(0.36, 0.4), QSizeF(s * 0.28, s * 0.2)));
    } else if (Is(g, "coaxial")) {
        p.setPen(Stroke(c, lw));
        p.drawEllipse(q.center(), s * 0.34, s * 0.34);
        p.drawEllipse(q.center(), s * 0.16, s * 0.16);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(q.center(), s * 0.05, s * 0.05);
    } else if (Is(g, "bluetooth")) {
        p.setPen(Stroke(c, lw));
        // The rune is one unbroken line that crosses itself on the left side of the stem, so its
        // corners join cleanly.
        p.drawPolyline(QPolygonF() << at(0.3, 0.32) << at(0.7, 0.66) << at(0.5, 0.84) << at(0.5, 0.16)
                                   << at(0.7, 0.34) << at(0.3, 0.68));
    } else if (Is(g, "hilevel")) {
        p.setPen(Stroke(c, lw));
        p.drawRoundedRect(QRectF(at(0.16, 0.26), QSizeF(s * 0.68, s * 0.48)), s * 0.06, s * 0.06);
        for (int i = 0; i < 4; ++i)
            p.drawLine(at(0.3 + 0.13 * i, 0.74), at(0.3 + 0.13 * i, 0.88));
        Text(p, QRectF(at(0.16, 0.26), QSizeF(s * 0.68, s * 0.48)), QStringLiteral("H"), c, s * 0.34);
    } else if (Is(g, "aux")) {
        p.setPen(Stroke(c, lw));
        p.drawLine(at(0.2, 0.5), at(0.52, 0.5));
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRoundedRect(QRectF(at(0.5, 0.36), QSizeF(s * 0.34, s * 0.28)), s * 0.05, s * 0.05);
        p.drawEllipse(at(0.2, 0.5), s * 0.08, s * 0.08);
    } else if (Is(g, "off")) {
        p.setPen(Stroke(c, lw));
        p.drawEllipse(q.center(), s * 0.32, s * 0.32);
        p.drawLine(at(0.28, 0.72), at(0.72, 0.28));
    } else if (Is(g, "dot")) {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(q.center(), s * 0.3, s * 0.3);
    } else if (Is(g, "phase")) {
        p.setPen(Stroke(c, lw));
        p.drawEllipse(q.center(), s * 0.3, s * 0.3);
        p.drawLine(at(0.24, 0.76), at(0.76, 0.24));
    } else if (Is(g, "bridge")) {
        p.setPen(Stroke(c, lw));
        p.drawArc(QRectF(at(0.16, 0.3), QSizeF(s * 0.68, s * 0.6)), 0, 180 * 16);
        p.drawLine(at(0.16, 0.6), at(0.16, 0.8));
        p.drawLine(at(0.84, 0.6), at(0.84, 0.8));
    } else if (Is(g, "tweeter") || Is(g, "woofer") || Is(g, "sub")) {
        // The three drivers share one drawing and differ in size only, from tweeter to woofer to
        // sub; the filled cone keeps 45 percent of the outer radius in each.
        const qreal outer = Is(g, "tweeter") ? 0.3 : (Is(g, "woofer") ? 0.38 : 0.44);
        p.setPen(Stroke(c, qMax<qreal>(1.0, s / 14)));
        p.drawEllipse(q.center(), s * outer, s * outer);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(q.center(), s * outer * 0.45, s * outer * 0.45);
    } else if (std::strncmp(g, "text:", 5) == 0) {
        // What follows the five characters of the prefix is drawn literally as UTF-8, so "text:L"
        // paints an L. The size follows the height of r, not the square, so a wide plate can hold
        // several letters.
        Text(p, r, QString::fromUtf8(g + 5), c, r.height() * 0.55);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(q.center(), s * 0.12, s * 0.12);
    }
    p.restore();
}

// The about box's head: the maker's word mark over a sweep of response curves, as on the splash.
void PaintAboutBand(QPainter &p, const QRectF &r)
{
    p.save();
    p.setClipRect(r);
    for (int k = 0; k < 4; ++k) {
        QPainterPath curve;
        for (int i = 0; i <= 90; ++i) {
            const qreal x = r.left() + r.width() * i / 90.0;
            const qreal y = r.top() + r.height() * (0.62 + 0.07 * k)
                            - r.height() * 0.16 * std::sin(i / 90.0 * M_PI * (1.4 + 0.3 * k)) * (1.0 - 0.2 * k);
            i == 0 ? curve.moveTo(x, y) : curve.lineTo(x, y);
        }
        QColor c = kAccent;
        // The alpha goes 150, 120, 90, 60 while the pen narrows from 1.6 to 0.7, so the curves
        // recede. More curves would need smaller steps to keep both values positive.
        c.setAlpha(150 - 30 * k);
        p.setPen(QPen(c, 1.6 - 0.3 * k));
        p.setBrush(Qt::NoBrush);
        p.drawPath(curve);
    }
    // Ends the clipping as well, so the two text rows that follow are not cut by the band. Their
    // offsets are fixed pixels chosen within the 96 rows the caller passes.
    p.restore();
    Text(p, QRectF(r.left(), r.top() + 14, r.width(), 40), QStringLiteral("SONAVELLE"), QColor(0xe8, 0xf0, 0xf8), 26);
    Text(p, QRectF(r.left(), r.top() + 52, r.width(), 20), QStringLiteral("VXR-M70  DSP"), kText, 12, false);
}

void PaintBackdrop(QPainter &p, const QRectF &r, const Skin::Picture &pic)
{
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, QColor(0x1f, 0x27, 0x30));
    fill.setColorAt(1, kGround);
    // A pen of width 1 is centred on its path. The half-pixel inset of the rectangle puts the
    // frame on whole pixels; without it the antialiased line would spread over two.
    p.setPen(QPen(kEdgeLight, 1));
    p.setBrush(fill);
    // Square corners: the frameless windows are opaque, rounded corners would show their ground.
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    // Title band: the frameless dialogs drag by it.
    const qreal band = qMin<qreal>(28, r.height() / 4);
    // Pictures 112 or more pixels high get the full 28-pixel band, lower ones a quarter of their
    // height: 22.5 for the 90-pixel ThumbPic.
    QLinearGradient title(r.topLeft(), QPointF(r.left(), r.top() + band));
    title.setColorAt(0, QColor(0x2a, 0x35, 0x40));
    title.setColorAt(1, QColor(0x20, 0x29, 0x32));
    p.setPen(Qt::NoPen);
    p.setBrush(title);
    QPainterPath band1;
    band1.addRect(QRectF(r.left() + 1, r.top() + 1, r.width() - 2, band));
    p.drawPath(band1);
    p.setPen(QPen(kAccent, 1));
    p.drawLine(QPointF(r.left() + 1, r.top() + band + 0.5), QPointF(r.right() - 1, r.top() + band + 0.5));
    // For this name the glyph selects the word-mark band, and the return keeps the faint corner
    // symbol from being drawn as well.
    if (Is(pic.glyph, "about")) {
        PaintAboutBand(p, QRectF(r.left() + 1, r.top() + band + 1, r.width() - 2, 96));
        return;
    }
    if (pic.glyph[0]) {
        const qreal g = qMin(r.width(), r.height()) * 0.28;
        // The default place is the lower right corner. Upgradeing_BG, 330 by 228 without a mark,
        // gets a square of 63.84 at about (252, 152). An entry in Skin::kMarks, found by picture
        // name, replaces both place and size.
        QRectF at(r.right() - g - 14, r.bottom() - g - 12, g, g);
        if (const Skin::Mark *m = Skin::MarkOf(pic.name))
            at = QRectF(r.left() + m->x, r.top() + m->y, m->size, m->size);
        // Barely lighter than the ground and independent of the state, so the symbol stays behind
        // the controls placed on the window.
        DrawGlyph(p, at, pic.glyph, QColor(0x2a, 0x36, 0x42));
    }
}

// Two glyph names act as styles here: "thumb" hands the whole picture over to PaintBackdrop(), and
// "flat" leaves out the edge and draws no symbol. Other names are drawn in the middle at half the
// shorter side.
void PaintPanel(QPainter &p, const QRectF &r, const Skin::Picture &pic)
{
    if (Is(pic.glyph, "thumb")) {
        PaintBackdrop(p, r, pic);
        return;
    }
    const bool flat = Is(pic.glyph, "flat");
    p.setPen(flat ? Qt::NoPen : QPen(kEdge, 1));
    p.setBrush(Has(pic.state, Skin::Sel) ? kPlateHigh : kPanel);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    if (pic.glyph[0] && !flat) {
        const qreal g = qMin(r.width(), r.height()) * 0.5;
        DrawGlyph(p, QRectF(r.center().x() - g / 2, r.center().y() - g / 2, g, g), pic.glyph, GlyphColor(pic.state));
    }
}

void PaintBadge(QPainter &p, const QRectF &r, const Skin::Picture &pic)
{
    // Names not listed below keep the blue tone, for example "info", "unlock" and "upgrade".
    QColor tone = kAccent;
    if (Is(pic.glyph, "error") || Is(pic.glyph, "fail") || Is(pic.glyph, "usb-off"))
        tone = kRed;
    else if (Is(pic.glyph, "warn") || Is(pic.glyph, "lock"))
        tone = kAmber;
    else if (Is(pic.glyph, "done"))
        tone = kGreen;
    // The disc stays 2 pixels off the border, so its 1.5-pixel outline, half of which lies outside
    // the circle, is not cut. A 60-pixel badge has a disc of 56 and a symbol square of 47.
    const qreal s = qMin(r.width(), r.height()) - 4;
    const QRectF c(r.center().x() - s / 2, r.center().y() - s / 2, s, s);
    QRadialGradient glow(c.center(), s / 2);
    glow.setColorAt(0, tone.lighter(115));
    glow.setColorAt(1, tone.darker(125));
    p.setPen(QPen(tone.lighter(140), 1.5));
    p.setBrush(glow);
    p.drawEllipse(c);
    const QString g = QString::fromLatin1(pic.glyph);
    DrawGlyph(p, c.adjusted(s * 0.08, s * 0.08, -s * 0.08, -s * 0.08), pic.glyph,
              g == QLatin1String("usb-off") ? QColor(Qt::white) : QColor(Qt::white));
}

void PaintGlyph(QPainter &p, const QRectF &r, const Skin::Picture &pic)
{
    DrawGlyph(p, r.adjusted(1, 1, -1, -1), pic.glyph, GlyphColor(pic.state));
}

void PaintButton(QPainter &p, const QRectF &r, const Skin::Picture &pic)
{
    const unsigned char st = pic.state;
    // The state tests that follow overwrite each other, so their order is the priority. Sel sets
    // fill and edge, Hover then changes the edge only, and Disabled replaces both at the end.
    // Muted does not touch the plate, only the symbol.
    QColor fill = kPlate, edge = kEdge;
    if (Has(st, Skin::Sel)) {
        fill = QColor(0x1a, 0x2d, 0x3f);
        edge = kAccent;
    }
    if (Has(st, Skin::Hover))
        edge = Has(st, Skin::Sel) ? kAccentHover.lighter(115) : kAccentHover;
    if (Has(st, Skin::Disabled)) {
        fill = QColor(0x16, 0x1b, 0x20);
        edge = QColor(0x2a, 0x33, 0x3b);
    }
    // A quarter of the shorter side, at most 6: the 16-pixel bypass box gets 4 and the
    // 28-pixel-high buttons get 6.
    const qreal radius = qMin<qreal>(6, qMin(r.width(), r.height()) / 4);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, fill.lighter(118));
    g.setColorAt(1, fill);
    p.setPen(QPen(edge, r.height() > 40 ? 2 : 1));
    p.setBrush(g);
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), radius, radius);
    if (Is(pic.glyph, "combo")) {
        // A drop-down: the text sits on the left, the arrow at the right end.
        const qreal a = r.height() * 0.5;
        // On the 64 by 22 step box the arrow square is 11 wide: the divider stands at x = 47 and
        // the arrow spans 50 to 61, which leaves the left part free for the text.
        p.setPen(QPen(edge.darker(110), 1));
        p.drawLine(QPointF(r.right() - a - 6, r.top() + 4), QPointF(r.right() - a - 6, r.bottom() - 4));
        DrawGlyph(p, QRectF(r.right() - a - 3, r.center().y() - a / 2, a, a), "arrow-down", GlyphColor(st));
        return;
    }
    if (pic.glyph[0]) {
        const bool wide = r.width() > r.height() * 1.6;
        // Plates up to 40 pixels high give the symbol 64 percent of the shorter side, 15.4 on a
        // 24-pixel button; taller ones give it half.
        const qreal gs = qMin(r.width(), r.height()) * (r.height() > 40 ? 0.5 : 0.64);
        QRectF gr(r.center().x() - gs / 2, r.center().y() - gs / 2, gs, gs);
        if (wide && r.height() > 40)
            gr.moveTop(r.top() + r.height() * 0.14); // room for a caption under the symbol
        QColor gc = GlyphColor(st);
        // Muted wins over the hover and selection colours, so a muted button shows its symbol in
        // red, except when it is disabled.
        if (Has(st, Skin::Muted))
            gc = Has(st, Skin::Disabled) ? kTextDim : kRed;
        DrawGlyph(p, gr, pic.glyph, gc);
    }
}

void PaintGroove(QPainter &p, const QRectF &r, const Skin::Picture &pic)
{
    // The direction comes from the shape alone; a square picture counts as vertical.
    const bool vertical = r.height() >= r.width();
    const bool filled = Has(pic.state, Skin::Sel);
    // The track is about a third of the shorter side, held between 3 and 6 pixels: 8 gives 2.72
    // and becomes 3, 14 gives 4.76, 22 gives 7.48 and becomes 6.
    const qreal thick = qMax<qreal>(3, qMin<qreal>(6, (vertical ? r.width() : r.height()) * 0.34));
    QRectF track = vertical ? QRectF(r.center().x() - thick / 2, r.top() + 1, thick, r.height() - 2)
                            : QRectF(r.left() + 1, r.center().y() - thick / 2, r.width() - 2, thick);
    if (filled) {
        // The gradient runs across the track, not along it, so the colour is the same at each
        // slider position.
        QLinearGradient g(track.topLeft(), vertical ? track.topRight() : track.bottomLeft());
        g.setColorAt(0, kAccent.lighter(120));
        g.setColorAt(1, kAccentDeep);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
    } else {
        p.setPen(QPen(QColor(0x0b, 0x0f, 0x12), 1));
        p.setBrush(QColor(0x2a, 0x34, 0x3e));
    }
    p.drawRoundedRect(track, thick / 2, thick / 2);
    if (Is(pic.glyph, "ticks") && !filled) {
        p.setPen(QPen(QColor(0x3a, 0x46, 0x52), 1));
        // Ten steps make eleven marks. On a groove 154 wide they lie 15 pixels apart, from x = 2
        // to 152, and end 2 pixels short of the track. The filled look leaves them out.
        const int n = 10;
        for (int i = 0; i <= n; ++i) {
            if (vertical) {
                const qreal y = r.top() + 2 + (r.height() - 4) * i / n;
                p.drawLine(QPointF(r.left() + 1, y), QPointF(track.left() - 2, y));
            } else {
                const qreal x = r.left() + 2 + (r.width() - 4) * i / n;
                p.drawLine(QPointF(x, r.top() + 1), QPointF(x, track.top() - 2));
            }
        }
    }
    if (std::strncmp(pic.glyph, "text:", 5) == 0) {
        Text(p, r, QString::fromUtf8(pic.glyph + 5), filled ? QColor(Qt::white) : kTextDim,
             qMin(r.height(), r.width()) * 0.5, false);
    }
}

void PaintHandle(QPainter &p, const QRectF &r, const Skin::Picture &pic)
{
    const bool pressed = Has(pic.state, Skin::Sel);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(0xf4, 0xf7, 0xfa));
    g.setColorAt(1, pressed ? kAccent.lighter(140) : QColor(0xa8, 0xb4, 0xc0));
    p.setPen(QPen(kAccent, 1));
    p.setBrush(g);
    // The divisor is above 2, so the corners do not meet and a short straight edge remains: an
    // 11-pixel-wide handle gets a radius of 4.2.
    const qreal rad = qMin(r.width(), r.height()) / 2.6;
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), rad, rad);
    p.setPen(QPen(QColor(0x55, 0x63, 0x70), 1));
    // The grip line follows the longer side and needs a clear difference between the sides. The 7
    // by 8 mixer handle fails both tests (8 is not above 8.4) and gets no line.
    if (r.height() > r.width() * 1.2) {
        p.drawLine(QPointF(r.center().x(), r.top() + r.height() * 0.3), QPointF(r.center().x(), r.bottom() - r.height() * 0.3));
    } else if (r.width() > r.height() * 1.2) {
        p.drawLine(QPointF(r.left() + r.width() * 0.3, r.center().y()), QPointF(r.right() - r.width() * 0.3, r.center().y()));
    }
}

void PaintRing(QPainter &p, const QRectF &r, const Skin::Picture &pic)
{
    const bool front = Has(pic.state, Skin::Sel);
    const qreal s = qMin(r.width(), r.height());
    // With 200 pixels the square is 192 and the ring 20 wide. The pen is centred on its path, so
    // the path is inset by 10 and the ring covers radius 76 to 96. Both looks use the same circle
    // and therefore lie exactly on top of each other.
    const QRectF c(r.center().x() - s / 2 + 4, r.center().y() - s / 2 + 4, s - 8, s - 8);
    const qreal width = s * 0.1;
    if (front) {
        // The colours turn counter-clockwise from twelve o'clock. The first and last differ, so
        // the seam is at the top.
        QConicalGradient g(c.center(), 90);
        g.setColorAt(0, kAccent);
        g.setColorAt(0.5, kAccentDeep);
        g.setColorAt(1, kAccent.lighter(130));
        p.setPen(QPen(QBrush(g), width, Qt::SolidLine, Qt::FlatCap));
    } else {
        p.setPen(QPen(QColor(0x26, 0x30, 0x3a), width));
    }
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c.adjusted(width / 2, width / 2, -width / 2, -width / 2));
    if (!front) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x12, 0x17, 0x1b, 220));
        // An inset of 28 gives the dark centre a radius of 68, which leaves a transparent gap of 8
        // to the ring. The alpha of 220 lets a little of the window show through.
        p.drawEllipse(c.adjusted(width * 1.4, width * 1.4, -width * 1.4, -width * 1.4));
    }
}

void PaintBar(QPainter &p, const QRectF &r, const Skin::Picture &pic)
{
    const bool front = Has(pic.state, Skin::Sel);
    // Half the height as radius rounds the ends fully.
    const qreal rad = r.height() / 2;
    if (front) {
        QLinearGradient g(r.topLeft(), r.topRight());
        g.setColorAt(0, kAccentDeep);
        g.setColorAt(1, kAccent.lighter(125));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
    } else {
        p.setPen(QPen(kEdge, 1));
        p.setBrush(QColor(0x1c, 0x24, 0x2c));
    }
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), rad, rad);
}

void PaintSpeaker(QPainter &p, const QRectF &r, const Skin::Picture &pic)
{
    const unsigned char st = pic.state;
    const bool muted = Has(st, Skin::Muted);
    // Sel wins over Hover for the ring. The core tells muted from audible by a red or blue tint
    // and brightens with Sel, so hovering changes the ring alone.
    QColor ring = Has(st, Skin::Sel) ? kAccent : (Has(st, Skin::Hover) ? kAccentHover : kEdgeLight);
    QColor core = muted ? QColor(0x5a, 0x2a, 0x2e) : QColor(0x2a, 0x3a, 0x4a);
    if (Has(st, Skin::Sel))
        core = muted ? QColor(0x7a, 0x30, 0x34) : QColor(0x1a, 0x4d, 0x7a);
    p.setPen(QPen(ring, 1.5));
    p.setBrush(core);
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 5, 5);
    const qreal s = qMin(r.width(), r.height()) - 4;
    const QRectF g(r.center().x() - s / 2, r.center().y() - s / 2, s, s);
    DrawGlyph(p, g, pic.glyph, muted ? QColor(0xff, 0x8a, 0x8e) : QColor(0xe6, 0xef, 0xf7));
    // The strike is drawn last so that it crosses the driver; it keeps 4 pixels off the corners to
    // stay inside the rounded plate.
    if (muted) {
        p.setPen(Stroke(kRed, 1.6));
        p.drawLine(QPointF(r.left() + 4, r.bottom() - 4), QPointF(r.right() - 4, r.top() + 4));
    }
}

void PaintCar(QPainter &p, const QRectF &r)
{
    const qreal w = r.width(), h = r.height();
    // Body seen from above, nose at the top.
    QPainterPath body;
    // Later parts start from the edges of this body but are scaled by the whole picture. At 500 by
    // 600 the body spans x 70 to 430 and y 18 to 582, and the windscreen begins at 70 + 0.08 * 500
    // = 110.
    const QRectF b(r.left() + w * 0.14, r.top() + h * 0.03, w * 0.72, h * 0.94);
    body.addRoundedRect(b, w * 0.2, w * 0.2);
    // Darker flanks and a lighter middle make the flat shape look curved.
    QLinearGradient paint(b.topLeft(), b.topRight());
    paint.setColorAt(0, QColor(0x23, 0x2c, 0x35));
    paint.setColorAt(0.5, QColor(0x33, 0x40, 0x4d));
    paint.setColorAt(1, QColor(0x23, 0x2c, 0x35));
    p.setPen(QPen(kEdgeLight, 2));
    p.setBrush(paint);
    p.drawPath(body);
    // Windscreen, roof and rear window.
    p.setPen(QPen(QColor(0x4e, 0x6a, 0x82), 1.5));
    p.setBrush(QColor(0x15, 0x22, 0x2e));
    QPainterPath screen;
    screen.moveTo(b.left() + w * 0.08, b.top() + h * 0.26);
    screen.quadTo(b.center().x(), b.top() + h * 0.18, b.right() - w * 0.08, b.top() + h * 0.26);
    screen.lineTo(b.right() - w * 0.12, b.top() + h * 0.36);
    screen.quadTo(b.center().x(), b.top() + h * 0.32, b.left() + w * 0.12, b.top() + h * 0.36);
    screen.closeSubpath();
    p.drawPath(screen);
    QPainterPath rear;
    rear.moveTo(b.left() + w * 0.12, b.bottom() - h * 0.2);
    rear.quadTo(b.center().x(), b.bottom() - h * 0.23, b.right() - w * 0.12, b.bottom() - h * 0.2);
    rear.lineTo(b.right() - w * 0.08, b.bottom() - h * 0.12);
    rear.quadTo(b.center().x(), b.bottom() - h * 0.09, b.left() + w * 0.08, b.bottom() - h * 0.12);
    rear.closeSubpath();
    p.drawPath(rear);
    // Seats: two rows.
    p.setPen(QPen(QColor(0x3c, 0x4a, 0x57), 1));
    p.setBrush(QColor(0x1b, 0x23, 0x2b));
    const qreal sw = w * 0.2, sh = h * 0.13;
    for (int row = 0; row < 2; ++row) {
        // At 600 pixels the rows start at y = 270 and 390 and are 78 high, so 42 pixels lie
        // between them.
        const qreal y = b.top() + h * (0.42 + 0.2 * row);
        p.drawRoundedRect(QRectF(b.left() + w * 0.1, y, sw, sh), 8, 8);
        p.drawRoundedRect(QRectF(b.right() - w * 0.1 - sw, y, sw, sh), 8, 8);
    }
    // The console starts at the height of the front row and sits between its two seats.
    p.drawRoundedRect(QRectF(b.center().x() - w * 0.05, b.top() + h * 0.42, w * 0.1, h * 0.14), 4, 4);
    // Mirrors.
    p.setBrush(QColor(0x33, 0x40, 0x4d));
    p.setPen(QPen(kEdgeLight, 1.5));
    // Each mirror overlaps the body by one percent of the width, 5 pixels at 500, so no gap opens
    // between them.
    p.drawRoundedRect(QRectF(b.left() - w * 0.06, b.top() + h * 0.3, w * 0.07, h * 0.04), 4, 4);
    p.drawRoundedRect(QRectF(b.right() - w * 0.01, b.top() + h * 0.3, w * 0.07, h * 0.04), 4, 4);
}

// Speaker layouts for the channel-configuration choices: a small car with dots where speakers sit.
void PaintLayout(QPainter &p, const QRectF &r, const Skin::Picture &pic)
{
    // The glyph of a layout is a number, which PaintButton() would pass to DrawGlyph() and get the
    // dot for unknown names. The copy keeps size and state but has no glyph, so only the plate is
    // painted.
    Skin::Picture plate = pic;
    plate.glyph = "";
    PaintButton(p, r, plate);
    // The caption takes the top 41 pixels; the little car sits below it.
    const qreal top = 46;
    // The car takes the height left after 46 pixels at the top and 10 at the bottom: 84 of 140,
    // which makes it 52 wide. The minimum of 20 keeps it drawable on low plates.
    const qreal ch = qMax<qreal>(20, r.height() - top - 10);
    const qreal cw = ch * 0.62;
    const QRectF car(r.center().x() - cw / 2, r.top() + top, cw, ch);
    p.setPen(QPen(Has(pic.state, Skin::Sel) ? kAccent : kEdgeLight, 1.2));
    p.setBrush(QColor(0x26, 0x30, 0x3a));
    p.drawRoundedRect(car, cw * 0.28, cw * 0.28);
    // atoi() gives 0 for "0" and for text that is no number, so both end up as the custom choice
    // below.
    const int n = std::atoi(pic.glyph);
    // One dot per channel of the layout, placed where such speakers sit in a car.
    static const int channels[20] = {0, 2, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 12, 12, 13, 14};
    // Positions are parts of the little car, and a layout takes the first ones up to its count, so
    // the order matters: layout 1 has two dots, the front pair, and layout 3 adds the rear pair
    // and the front centre. The largest count, 14, equals the length of this table; a higher one
    // would read past its end.
    static const QPointF spots[14] = {{0.15, 0.22}, {0.85, 0.22}, {0.15, 0.7}, {0.85, 0.7}, {0.5, 0.12},
                                      {0.3, 0.9},   {0.7, 0.9},   {0.15, 0.36}, {0.85, 0.36}, {0.15, 0.5},
                                      {0.85, 0.5},  {0.38, 0.78}, {0.62, 0.78}, {0.5, 0.88}};
    // Numbers outside 1 to 19 must not index the table; they get no dots.
    const int dots = (n > 0 && n < 20) ? channels[n] : 0;
    p.setPen(Qt::NoPen);
    p.setBrush(Has(pic.state, Skin::Sel) || Has(pic.state, Skin::Hover) ? kAccent : kText);
    for (int i = 0; i < dots; ++i) {
        const QPointF c(car.left() + car.width() * spots[i].x(), car.top() + car.height() * spots[i].y());
        p.drawEllipse(c, qMax<qreal>(1.5, cw * 0.06), qMax<qreal>(1.5, cw * 0.06));
    }
    if (n <= 0) {
        // The custom choice: a pencil-like stroke over the car.
        p.setPen(Stroke(Has(pic.state, Skin::Sel) ? kAccent : kText, 2));
        p.drawLine(QPointF(car.left() + cw * 0.2, car.bottom() - ch * 0.2),
                   QPointF(car.right() - cw * 0.2, car.top() + ch * 0.25));
    }
}

void PaintSwitch(QPainter &p, const QRectF &r, const Skin::Picture &pic)
{
    const bool on = Has(pic.state, Skin::Sel);
    // At 41 by 23 the track is 38 by 16 and the knob 12 across. The knob keeps 2 pixels from the
    // track's edge, at x = 3.5 when off and 25.5 when on.
    const QRectF track = r.adjusted(1.5, 3.5, -1.5, -3.5);
    const qreal rad = track.height() / 2;
    p.setPen(QPen(on ? kAccent.lighter(120) : kEdgeLight, 1));
    p.setBrush(on ? kAccentDeep : QColor(0x2a, 0x33, 0x3c));
    p.drawRoundedRect(track, rad, rad);
    const qreal k = track.height() - 4;
    const QRectF knob(on ? track.right() - k - 2 : track.left() + 2, track.top() + 2, k, k);
    p.setPen(Qt::NoPen);
    p.setBrush(on ? QColor(Qt::white) : QColor(0x9a, 0xa6, 0xb2));
    p.drawEllipse(knob);
}

void PaintSplash(QPainter &p, const QRectF &r)
{
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(0x0d, 0x12, 0x17));
    g.setColorAt(0.6, QColor(0x16, 0x22, 0x2e));
    g.setColorAt(1, QColor(0x0a, 0x3a, 0x60));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRect(r);
    // A sweep of response curves across the picture.
    for (int k = 0; k < 5; ++k) {
        QPainterPath curve;
        for (int i = 0; i <= 120; ++i) {
            const qreal x = r.left() + r.width() * i / 120.0;
            // The same construction as in PaintAboutBand(), with five curves, smaller steps and
            // finer sampling for the wider picture.
            const qreal y = r.top() + r.height() * (0.42 + 0.05 * k) -
                            r.height() * 0.12 * std::sin(i / 120.0 * M_PI * (1.5 + 0.3 * k)) * (1.0 - 0.15 * k);
            i == 0 ? curve.moveTo(x, y) : curve.lineTo(x, y);
        }
        QColor c = kAccent;
        // The alpha falls from 200 to 60 and the pen from 2.0 to 0.8 over the five curves.
        c.setAlpha(200 - 35 * k);
        p.setPen(QPen(c, 2.0 - 0.3 * k));
        p.setBrush(Qt::NoBrush);
        p.drawPath(curve);
    }
    p.setPen(QPen(kAccent, 2));
    // The line and the text rows use fixed pixels while the curves scale with the picture. At the
    // design height of 400 the line lies at y = 240; another size would shift them against each
    // other.
    p.drawLine(QPointF(r.left() + 40, r.bottom() - 160), QPointF(r.right() - 40, r.bottom() - 160));
    Text(p, QRectF(r.left(), r.top() + 40, r.width(), 60), QStringLiteral("SONAVELLE"), QColor(0xe8, 0xf0, 0xf8), 40);
    Text(p, QRectF(r.left(), r.top() + 100, r.width(), 30), QStringLiteral("VXR-M70  DSP"), kText, 16, false);
}

} // namespace

QImage PaintSkinPicture(const Skin::Picture &pic)
{
    QImage image(pic.width, pic.height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before painting; whatever the
    // painter leaves untouched stays transparent.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF r(0, 0, pic.width, pic.height);
    // Each kind in Skin::Art has a case. Without a default the compiler can warn when a new kind
    // is added here without a painter; such a picture would come out empty.
    switch (pic.art) {
    case Skin::Art::Backdrop: PaintBackdrop(p, r, pic); break;
    case Skin::Art::Panel: PaintPanel(p, r, pic); break;
    case Skin::Art::Badge: PaintBadge(p, r, pic); break;
    case Skin::Art::Glyph: PaintGlyph(p, r, pic); break;
    case Skin::Art::Button: PaintButton(p, r, pic); break;
    case Skin::Art::Groove: PaintGroove(p, r, pic); break;
    case Skin::Art::Handle: PaintHandle(p, r, pic); break;
    case Skin::Art::Ring: PaintRing(p, r, pic); break;
    case Skin::Art::Bar: PaintBar(p, r, pic); break;
    case Skin::Art::Speaker: PaintSpeaker(p, r, pic); break;
    case Skin::Art::Car: PaintCar(p, r); break;
    case Skin::Art::Layout: PaintLayout(p, r, pic); break;
    case Skin::Art::Splash: PaintSplash(p, r); break;
    case Skin::Art::Switch: PaintSwitch(p, r, pic); break;
    }
    // Finishes the painting before the image is returned, so the painter no longer holds it.
    p.end();
    return image;
}
