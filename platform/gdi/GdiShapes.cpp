/*
 * Draws lines, polygons, box shapes, arcs, fills and single pixels from the pen, brush, mix mode
 * and position kept in the DC's state. The pen shapes look at the open path first: while one is
 * open they add their outline to it and paint nothing, otherwise they paint through GDI_PAINT. The
 * plain fills do not look at the path. Box shapes take their size from shapeBox and arcs their
 * angles from arcAngles, so painted and path forms agree. Lines and ArcTo start at the current
 * position and move it; Polyline, Polygon and Arc leave it alone.
 */
#include "platform/gdi/GdiDCImpl.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace gdi {

using namespace detail;

Point DC::MoveTo(int x, int y)
{
    const Point old = d->s.pos;
    d->s.pos = {x, y};
    // The position is set whether or not a path is open: LineTo and ArcTo begin from it while the
    // path has no figure yet.
    if (d->pathOpen)
        d->path.moveTo(x, y);
    return old;
}

Point DC::CurrentPosition() const
{
    return d->s.pos;
}

namespace {
// The end of a cosmetic line moved back by one pixel along its main direction, so that
// the line, like the device's, leaves its last pixel out.
QPointF lineEnd(const Point& a, const Point& b, bool cosmetic)
{
    if (!cosmetic)
        return QPointF(b.X, b.Y);
    // In 64 bits: the ends may lie at opposite ends of the int range.
    const qint64 dx = qint64(b.X) - a.X;
    const qint64 dy = qint64(b.Y) - a.Y;
    // Equal ends have no direction to step back along, and both slopes below would divide by zero.
    if (dx == 0 && dy == 0)
        return QPointF(b.X, b.Y);
    // The longer side decides the direction, x on a tie, and the other coordinate follows the
    // slope. From (0,0) to (10,4) x becomes 9 and y 9 * 4 / 10 = 3.6, rounded to 4, so the line
    // ends at (9,4). A line one pixel long ends on its own start.
    if (std::abs(dx) >= std::abs(dy)) {
        const qint64 x = b.X - (dx > 0 ? 1 : -1);
        const double y = a.Y + double(x - a.X) * double(dy) / double(dx);
        return QPointF(double(x), std::nearbyint(y));
    }
    const qint64 y = b.Y - (dy > 0 ? 1 : -1);
    const double x = a.X + double(y - a.Y) * double(dx) / double(dy);
    return QPointF(std::nearbyint(x), double(y));
}
// The part of the segment inside R (Liang-Barsky); false when none of it is.
bool clipSegment(double& x0, double& y0, double& x1, double& y1, const QRectF& r)
{
    const double dx = x1 - x0, dy = y1 - y0;
    // The sides come in the order left, right, top, bottom; a point at share t of the way is
    // within a side when t * p <= q.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - r.left(), r.right() - x0, y0 - r.top(), r.bottom() - y0};
    double t0 = 0, t1 = 1;
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this side, so it is either wholly beyond it or not limited
        // by it.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        // A negative p means the segment enters across this side, which raises t0; a positive one
        // means it leaves, which lowers t1. Once t0 passes t1 nothing is left inside.
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    // The far end is worked out first because both ends are measured from the old x0 and y0. From
    // x = -10 to 10 against 0..5, t0 is 0.5 and t1 0.75, which gives 0 and 5.
    x1 = x0 + t1 * dx;
    y1 = y0 + t1 * dy;
    x0 += t0 * dx;
    y0 += t0 * dy;
    return true;
}
}  // namespace

// Returns true when the line is dealt with, also when none of it meets the picture, and false when
// the caller must draw it with the painter. The pen's width is not tested here, so callers pass
// only cosmetic lines.
bool DC::MixLine(Point a, Point b)
{
    // Solid one-pixel lines in a mix mode (the inverting pen of moving cursors and drawn
    // lines) are mixed pixel by pixel here: the raster engine would hand each long line
    // to its thread pool, which costs far more than the line.
    QImage* image = Image();
    const LogPen& lp = d->s.pen;
    // The loop below mixes each pixel as one 32-bit word without alpha blending, hence the two
    // formats.
    if (d->s.rop2 == R2_COPYPEN || !image || lp.BaseStyle() != PS_SOLID ||
        (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32))
        return false;
    // The walk tests pixels against a single rectangle, which cannot stand for a clip made of
    // several.
    if (d->s.hasClip && d->s.clip.rectCount() > 1)
        return false;
    Flush();
    const QPointF last = lineEnd(a, b, true);
    QRect bounds = image->rect();
    if (d->s.hasClip)
        bounds &= d->s.clip.boundingRect();
    const unsigned pen = qcolor(lp.Color).rgb();
    const int rop = d->s.rop2;
    // Added as doubles, so that a coordinate near the end of the int range does not overflow with
    // the offset.
    double fx0 = double(a.X) + d->dx(), fy0 = double(a.Y) + d->dy();
    double fx1 = last.x() + d->dx(), fy1 = last.y() + d->dy();
    // A line reaching far off the picture is walked only where it crosses it: each step
    // is a pixel, and its ends may lie at opposite ends of the int range.
    const double reach = 4.0 * (double(bounds.width()) + bounds.height());
    const QRectF near = QRectF(bounds).adjusted(-reach, -reach, reach, reach);
    // A 100 by 50 area gives a reach of 600 pixels. Lines within it are walked from their true
    // ends, since cutting rounds the new ends and may shift pixels; longer or farther ones are cut
    // to the area grown by one pixel.
    if ((std::max(std::abs(fx1 - fx0), std::abs(fy1 - fy0)) > reach || !near.contains(fx0, fy0) ||
         !near.contains(fx1, fy1)) &&
        !clipSegment(fx0, fy0, fx1, fy1, QRectF(bounds).adjusted(-1, -1, 1, 1)))
        return true;
    int x0 = int(std::lround(fx0)), y0 = int(std::lround(fy0));
    const int x1 = int(std::lround(fx1)), y1 = int(std::lround(fy1));
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    const int ex = std::abs(x1 - x0), ey = -std::abs(y1 - y0);
    // Bresenham's error term, with ey kept negative so that one sum serves both axes. From (0,0)
    // to (3,1) it starts at 2 and the walk visits (0,0), (1,0), (2,1) and (3,1). Both ends are
    // drawn, as lineEnd has already taken the last pixel off.
    int err = ex + ey;
    for (;;) {
        // Steps outside the area still advance the walk but must not write, or they would index
        // beyond the row or the clip.
        if (bounds.contains(x0, y0)) {
            auto* row = reinterpret_cast<unsigned*>(image->scanLine(y0));
            row[x0] = mixRop2(rop, pen, row[x0]);
        }
        if (x0 == x1 && y0 == y1)
            break;
        const int e2 = 2 * err;
        if (e2 >= ey) {
            err += ey;
            x0 += sx;
        }
        if (e2 <= ex) {
            err += ex;
            y0 += sy;
        }
    }
    return true;
}

void DC::LineTo(int x, int y)
{
    const Point from = d->s.pos;
    // Moved before any of the returns below, so a null pen, an open path or an empty line still
    // leaves the position at the new point.
    d->s.pos = {x, y};
    if (d->pathOpen) {
        // Qt also calls a path empty when it holds a lone move; moving to the same position again
        // does no harm.
        if (d->path.isEmpty())  // no figure yet, whatever the fill rule left in it
            d->path.moveTo(from.X, from.Y);
        d->path.lineTo(x, y);
        return;
    }
    const LogPen& lp = d->s.pen;
    if (lp.IsNull())
        return;
    const bool cosmetic = !lp.IsGeometric() && lp.Width <= 1;
    // With its last pixel left out, a cosmetic line of no length has nothing to draw.
    if (cosmetic && from == Point{x, y})
        return;
    if (!cosmetic && from == Point{x, y}) {
        // A dot of the pen's width, as its cap shapes it (a flat cap draws nothing).
        const unsigned cap = lp.Style & PS_ENDCAP_MASK;
        if (cap == PS_ENDCAP_FLAT && lp.IsGeometric())
            return;
        const double w = std::max(1, lp.Width);
        const QColor color = qcolor(lp.Color);
        GDI_PAINT([&](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(color);
            const QRectF dot(x - w / 2.0, y - w / 2.0, w, w);
            if (cap == PS_ENDCAP_SQUARE)
                p.drawRect(dot);
            else
                p.drawEllipse(dot);
        });
        return;
    }
    if (cosmetic && MixLine(from, {x, y}))
        return;
    const QPen pen = makePen(lp, lp.Color);
    GDI_PAINT([&](QPainter& p) {
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        const QPointF end = lineEnd(from, {x, y}, cosmetic);
        // A line from (5,5) to (6,5) is shortened to its own start and drawn as that one pixel.
        if (cosmetic && end == QPointF(from.X, from.Y))
            p.drawPoint(from.X, from.Y);
        else
            p.drawLine(QPointF(from.X, from.Y), end);
    });
}

void DC::Polyline(const Point* points, int count)
{
    if (count < 2)
        return;
    if (d->pathOpen) {
        d->path.moveTo(points[0].X, points[0].Y);
        for (int i = 1; i < count; ++i)
            d->path.lineTo(points[i].X, points[i].Y);
        return;
    }
    const LogPen& lp = d->s.pen;
    if (lp.IsNull())
        return;
    const bool cosmetic = !lp.IsGeometric() && lp.Width <= 1;
    QPolygonF poly;
    poly.reserve(count);
    for (int i = 0; i < count; ++i)
        poly << QPointF(points[i].X, points[i].Y);
    // Only the last segment is shortened: the pixel at an inner corner belongs to the next
    // segment's start.
    poly.back() = lineEnd(points[count - 2], points[count - 1], cosmetic);
    const QPen pen = makePen(lp, lp.Color);
    GDI_PAINT([&](QPainter& p) {
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(poly);
    });
}

void DC::PolylineTo(const Point* points, int count)
{
    // Each segment is drawn on its own and moves the position. A cosmetic one leaves out its last
    // pixel, which the next draws as its first, so corners are not mixed twice in an inverting
    // mode.
    for (int i = 0; i < count; ++i)
        LineTo(points[i].X, points[i].Y);
}

void DC::Polygon(const Point* points, int count)
{
    if (count < 2)
        return;
    QPolygonF poly;
    poly.reserve(count);
    for (int i = 0; i < count; ++i)
        poly << QPointF(points[i].X, points[i].Y);
    if (d->pathOpen) {
        d->path.addPolygon(poly);
        // addPolygon leaves the figure open; closing it adds the side from the last point to the
        // first.
        d->path.closeSubpath();
        return;
    }
    const Qt::FillRule rule = fillRule(d->s.polyFill);
    OutlineAndFill([&](QPainter& p) { p.drawPolygon(poly, rule); });
}

namespace {
// The shape's box as the device covers it: Left..Right-1 with a pen, one less without.
QRectF shapeBox(int l, int t, int r, int b)
{
    if (l > r)
        std::swap(l, r);
    if (t > b)
        std::swap(t, b);
    // With corners 10 and 20 the box is 9 wide, and a one-pixel pen along its edges covers pixels
    // 10 to 19. A box without extent is held at 0 instead of turning negative.
    return QRectF(l, t, std::max(0, r - l - 1), std::max(0, b - t - 1));
}

struct ArcAngles {
    double start;  // degrees, counter-clockwise, parametric on the ellipse
    // Negative when the arc runs clockwise on screen, as Qt's arcTo takes it, and never 0: equal
    // directions mean the full ellipse.
    double span;
    QPointF startPoint;
    QPointF endPoint;
};

ArcAngles arcAngles(const QRectF& box, int xs, int ys, int xe, int ye, bool clockwise)
{
    const double cx = box.center().x();
    const double cy = box.center().y();
    // With both radii at zero the products in param would vanish and the direction would be lost.
    const double a = std::max(box.width() / 2.0, 1e-9);
    const double b = std::max(box.height() / 2.0, 1e-9);
    auto param = [&](int x, int y) {
        // The y difference is negated because device y grows downwards while the angles turn
        // counter-clockwise.
        const double theta = std::atan2(-(y - cy), x - cx);
        // Turns the direction into the ellipse's own parameter. With radii 10 and 5 a direction of
        // 45 degrees becomes about 63.4, whose point (4.47, 4.47) from the centre lies on that
        // ray.
        return std::atan2(a * std::sin(theta), b * std::cos(theta)) * 180.0 / kPi;
    };
    const double ts = param(xs, ys);
    const double te = param(xe, ye);
    double span;
    if (clockwise) {
        // Adding 720 keeps the argument of fmod positive. From 90 to 0 degrees gives 90 clockwise,
        // and 270 the other way.
        span = std::fmod(ts - te + 720.0, 360.0);
        if (span == 0)
            span = 360;
        span = -span;
    } else {
        span = std::fmod(te - ts + 720.0, 360.0);
        if (span == 0)
            span = 360;
    }
    auto pointAt = [&](double deg) {
        const double r = deg * kPi / 180.0;
        return QPointF(cx + a * std::cos(r), cy - b * std::sin(r));
    };
    return {ts, span, pointAt(ts), pointAt(ts + span)};
}
}  // namespace

void DC::Rectangle(int left, int top, int right, int bottom)
{
    const QRectF box = shapeBox(left, top, right, bottom);
    if (d->pathOpen) {
        d->path.addRect(box);
        return;
    }
    const QPen pen = makePen(d->s.pen, d->s.pen.Color);
    const QBrush brush = makeBrush(d->s.brush, d->s.dcBrushColor);
    GDI_PAINT([&](QPainter& p) {
        if (pen.style() == Qt::NoPen) {
            // Without a pen only the box itself is filled: corners 10 and 20 cover pixels 10 to
            // 18.
            p.fillRect(box.toRect(), brush);
            return;
        }
        p.setPen(pen);
        p.setBrush(brush);
        p.drawRect(box);
    });
}

void DC::Ellipse(int left, int top, int right, int bottom)
{
    const QRectF box = shapeBox(left, top, right, bottom);
    if (d->pathOpen) {
        d->path.addEllipse(box);
        return;
    }
    OutlineAndFill([&](QPainter& p) { p.drawEllipse(box); });
}

void DC::RoundRect(int left, int top, int right, int bottom, int width, int height)
{
    const QRectF box = shapeBox(left, top, right, bottom);
    // Width and height are those of the whole corner ellipse, so they are halved, and capped at
    // half the box: 16 on a box 9 wide gives 4.5, not 8.
    const double rx = std::min(std::abs(width) / 2.0, box.width() / 2.0);
    const double ry = std::min(std::abs(height) / 2.0, box.height() / 2.0);
    if (d->pathOpen) {
        d->path.addRoundedRect(box, rx, ry);
        return;
    }
    OutlineAndFill([&](QPainter& p) { p.drawRoundedRect(box, rx, ry); });
}

void DC::Arc(int l, int t, int r, int b, int xs, int ys, int xe, int ye)
{
    const QRectF box = shapeBox(l, t, r, b);
    const ArcAngles arc = arcAngles(box, xs, ys, xe, ye, d->s.arcDir == AD_CLOCKWISE);
    if (d->pathOpen) {
        // Inside a path the arc continues the current figure, so that outlines made
        // of lines and arcs stay one closed shape.
        if (d->path.isEmpty())  // no figure yet, whatever the fill rule left in it
            d->path.arcMoveTo(box, arc.start);
        // Qt's arcTo first draws a straight line from the path's last point to the arc's start,
        // which joins the two.
        d->path.arcTo(box, arc.start, arc.span);
        return;
    }
    const QPen pen = makePen(d->s.pen, d->s.pen.Color);
    if (pen.style() == Qt::NoPen)
        return;
    GDI_PAINT([&](QPainter& p) {
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        QPainterPath path;
        path.arcMoveTo(box, arc.start);
        path.arcTo(box, arc.start, arc.span);
        p.drawPath(path);
    });
}

void DC::ArcTo(int l, int t, int r, int b, int xs, int ys, int xe, int ye)
{
    const QRectF box = shapeBox(l, t, r, b);
    const ArcAngles arc = arcAngles(box, xs, ys, xe, ye, d->s.arcDir == AD_CLOCKWISE);
    const Point start{int(std::nearbyint(arc.startPoint.x())), int(std::nearbyint(arc.startPoint.y()))};
    const Point end{int(std::nearbyint(arc.endPoint.x())), int(std::nearbyint(arc.endPoint.y()))};
    if (d->pathOpen) {
        if (d->path.isEmpty())  // no figure yet, whatever the fill rule left in it
            d->path.moveTo(d->s.pos.X, d->s.pos.Y);
        // The path takes the exact start of the arc, while the position, held in ints, gets its
        // rounded end.
        d->path.lineTo(arc.startPoint);
        d->path.arcTo(box, arc.start, arc.span);
        d->s.pos = end;
        return;
    }
    LineTo(start.X, start.Y);
    Arc(l, t, r, b, xs, ys, xe, ye);
    // LineTo left the position at the arc's start and Arc does not move it, so the end is set
    // here.
    d->s.pos = end;
}

// Paints at once without looking at the open path; callers deal with that before they come here.
void DC::OutlineAndFill(const std::function<void(QPainter&)>& shape)
{
    const QPen pen = makePen(d->s.pen, d->s.pen.Color);
    const QBrush brush = makeBrush(d->s.brush, d->s.dcBrushColor);
    GDI_PAINT([&](QPainter& p) {
        p.setPen(pen);
        p.setBrush(brush);
        shape(p);
    });
}

void DC::DrawFigure(const QPainterPath& figure)
{
    if (d->pathOpen) {
        d->path.addPath(figure);
        return;
    }
    OutlineAndFill([&](QPainter& p) { p.drawPath(figure); });
}

void DC::Pie(int l, int t, int r, int b, int xs, int ys, int xe, int ye)
{
    const QRectF box = shapeBox(l, t, r, b);
    const ArcAngles arc = arcAngles(box, xs, ys, xe, ye, d->s.arcDir == AD_CLOCKWISE);
    QPainterPath path;
    path.moveTo(box.center());
    // Coming from the centre, arcTo draws the first radius itself, and closing the figure draws
    // the second.
    path.arcTo(box, arc.start, arc.span);
    path.closeSubpath();
    DrawFigure(path);
}

void DC::Chord(int l, int t, int r, int b, int xs, int ys, int xe, int ye)
{
    const QRectF box = shapeBox(l, t, r, b);
    const ArcAngles arc = arcAngles(box, xs, ys, xe, ye, d->s.arcDir == AD_CLOCKWISE);
    QPainterPath path;
    // Starting on the arc itself leaves no line to its start; closing the figure then draws the
    // chord.
    path.arcMoveTo(box, arc.start);
    path.arcTo(box, arc.start, arc.span);
    path.closeSubpath();
    DrawFigure(path);
}

void DC::FillRect(const Rect& rect, const LogBrush& brush)
{
    if (rect.Right <= rect.Left || rect.Bottom <= rect.Top)
        return;
    const QBrush b = makeBrush(brush, d->s.dcBrushColor);
    const QRect r(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top);
    const int savedRop = std::exchange(d->s.rop2, R2_COPYPEN);  // FillRect ignores the mix mode
    GDI_PAINT([&](QPainter& p) { p.fillRect(r, b); });
    // Put back by hand, so a return added in between would leave the DC in copy mode.
    d->s.rop2 = savedRop;
}

void DC::FillRegion(const QRegion& region, const LogBrush& brush)
{
    const QBrush b = makeBrush(brush, d->s.dcBrushColor);
    const int savedRop = std::exchange(d->s.rop2, R2_COPYPEN);
    GDI_PAINT([&](QPainter& p) {
        // The region's rectangles are taken as device pixels, so the painter's transform must not
        // move them.
        p.resetTransform();
        for (const QRect& r : region)
            p.fillRect(r, b);
    });
    d->s.rop2 = savedRop;
}

void DC::PatBlt(int x, int y, int w, int h, unsigned rop)
{
    // A negative size extends to the left or upwards: x = 10 with w = -4 becomes x = 6 with w = 4.
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
    if (w == 0 || h == 0)
        return;
    const QRect r(x, y, w, h);
    const int savedRop = d->s.rop2;
    switch (rop) {
    case PATINVERT: d->s.rop2 = R2_XORPEN; break;
    case DSTINVERT: d->s.rop2 = R2_NOT; break;
    case BLACKNESS: d->s.rop2 = R2_BLACK; break;
    case WHITENESS: d->s.rop2 = R2_WHITE; break;
    default: d->s.rop2 = R2_COPYPEN; break;
    }
    const QBrush b = makeBrush(d->s.brush, d->s.dcBrushColor);
    // Qt paints nothing with an empty brush, so black takes its place; inverting, blackening and
    // whitening do not depend on the brush and must still reach the pixels.
    GDI_PAINT([&](QPainter& p) { p.fillRect(r, b.style() == Qt::NoBrush ? QBrush(Qt::black) : b); });
    d->s.rop2 = savedRop;
}

TColor DC::SetPixel(int x, int y, TColor c)
{
    if (d->pathOpen)
        return c;
    Point pt{x, y};
    // The image is addressed in device pixels, while the painter further down takes the
    // unconverted x and y.
    LPtoDP(&pt, 1);
    if (QImage* image = Image()) {
        if (!image->rect().contains(pt.X, pt.Y) || (d->s.hasClip && !d->s.clip.contains(QPoint(pt.X, pt.Y))))
            return clNone;
        Flush();
        image->setPixel(pt.X, pt.Y, ToPixel(c));
        return c;
    }
    GDI_PAINT([&](QPainter& p) {
        p.setPen(QPen(qcolor(c), 0));
        p.drawPoint(x, y);
    });
    return c;
}

TColor DC::GetPixel(int x, int y) const
{
    Point pt{x, y};
    LPtoDP(&pt, 1);
    const QImage* image = Image();
    // clNone stands for a point off the picture or a device without an image; the clip is not
    // asked.
    if (!image || !image->rect().contains(pt.X, pt.Y))
        return clNone;
    return FromPixel(image->pixel(pt.X, pt.Y));
}

}  // namespace gdi
