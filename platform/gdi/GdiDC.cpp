#include "platform/gdi/GdiDC.h"

#include <QBitmap>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <functional>

namespace gdi {

namespace {

constexpr double kPi = 3.14159265358979323846;

Qt::FillRule fillRule(int mode)
{
    return mode == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
}

QColor qcolor(TColor c)
{
    return QColor::fromRgb(ToPixel(c));
}

// One pixel of the destination mixed with the pen or brush colour.
unsigned mixRop2(int rop, unsigned P, unsigned D)
{
    unsigned r = 0;
    switch (rop) {
    case R2_BLACK: r = 0; break;
    case R2_NOTMERGEPEN: r = ~(P | D); break;
    case R2_MASKNOTPEN: r = ~P & D; break;
    case R2_NOTCOPYPEN: r = ~P; break;
    case R2_MASKPENNOT: r = P & ~D; break;
    case R2_NOT: r = ~D; break;
    case R2_XORPEN: r = P ^ D; break;
    case R2_NOTMASKPEN: r = ~(P & D); break;
    case R2_MASKPEN: r = P & D; break;
    case R2_NOTXORPEN: r = ~(P ^ D); break;
    case R2_NOP: r = D; break;
    case R2_MERGENOTPEN: r = ~P | D; break;
    case R2_MERGEPENNOT: r = P | ~D; break;
    case R2_MERGEPEN: r = P | D; break;
    case R2_WHITE: r = 0xFFFFFF; break;
    default: r = P; break;
    }
    return 0xFF000000u | (r & 0xFFFFFFu);
}

// Device dash lengths of cosmetic pens, in pixels.
QList<qreal> cosmeticDashes(unsigned style)
{
    switch (style) {
    case PS_DASH: return {18, 6};
    case PS_DOT: return {3, 3};
    case PS_DASHDOT: return {9, 6, 3, 6};
    case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
    case PS_ALTERNATE: return {1, 1};
    default: return {};
    }
}

// Dash lengths of geometric pens, in multiples of the width.
QList<qreal> geometricDashes(unsigned style)
{
    switch (style) {
    case PS_DASH: return {3, 1};
    case PS_DOT: return {1, 1};
    case PS_DASHDOT: return {3, 1, 1, 1};
    case PS_DASHDOTDOT: return {3, 1, 1, 1, 1, 1};
    case PS_ALTERNATE: return {1, 1};
    default: return {};
    }
}

QList<qreal> userDashes(const std::vector<unsigned>& dashes, int width)
{
    QList<qreal> out;
    const double unit = std::max(1, width);
    for (std::size_t i = 0; i + 1 < dashes.size(); i += 2) {
        // A dash of length 0 is a dot of one pixel; the period stays the same.
        const double on = std::max(1u, dashes[i]);
        const double off = std::max(1.0, double(dashes[i] + dashes[i + 1]) - on);
        out << on / unit << off / unit;
    }
    if (out.isEmpty())
        out << 1 << 1;
    return out;
}

}  // namespace

struct DC::State {
    LogPen pen;
    LogBrush brush;
    LogFont font;
    TColor dcBrushColor = 0xFFFFFF;
    TColor dcPenColor = 0;
    int bkMode = OPAQUE;
    TColor bkColor = 0xFFFFFF;
    TColor textColor = 0;
    unsigned textAlign = 0;
    int rop2 = R2_COPYPEN;
    int polyFill = ALTERNATE;
    int charExtra = 0;
    int arcDir = AD_COUNTERCLOCKWISE;
    int graphicsMode = GM_COMPATIBLE;
    Point viewportOrg;
    Point windowOrg;
    bool hasClip = false;
    QRegion clip;
    Point pos;
};

struct DC::Impl {
    State s;
    std::vector<State> saved;
    std::unique_ptr<QPainter> painter;
    bool pathOpen = false;   // between BeginPath and EndPath
    bool pathReady = false;  // after EndPath, until the path is used
    QPainterPath path;

    int dx() const { return s.viewportOrg.X - s.windowOrg.X; }
    int dy() const { return s.viewportOrg.Y - s.windowOrg.Y; }
};

DC::DC(QPaintDevice* device) : d(std::make_unique<Impl>()), device_(device)
{
    d->s.pen = LogPen{};
    d->s.brush = LogBrush{};
}

DC::~DC()
{
    Flush();
}

QImage* DC::Image() const
{
    if (device_ && device_->devType() == QInternal::Image)
        return static_cast<QImage*>(device_);
    return nullptr;
}

void DC::Flush()
{
    if (d->painter) {
        d->painter->end();
        d->painter.reset();
    }
}

int DC::DeviceWidth() const
{
    return device_ ? device_->width() : 0;
}

int DC::DeviceHeight() const
{
    return device_ ? device_->height() : 0;
}

// ---------------------------------------------------------------------------------------
// Objects and modes

LogPen DC::SelectPen(const LogPen& pen)
{
    return std::exchange(d->s.pen, pen);
}
LogBrush DC::SelectBrush(const LogBrush& brush)
{
    return std::exchange(d->s.brush, brush);
}
LogFont DC::SelectFont(const LogFont& font)
{
    return std::exchange(d->s.font, font);
}
const LogPen& DC::Pen() const
{
    return d->s.pen;
}
const LogBrush& DC::Brush() const
{
    return d->s.brush;
}
const LogFont& DC::Font() const
{
    return d->s.font;
}
TColor DC::SetDCBrushColor(TColor c)
{
    return std::exchange(d->s.dcBrushColor, c);
}
TColor DC::SetDCPenColor(TColor c)
{
    return std::exchange(d->s.dcPenColor, c);
}
int DC::SetBkMode(int mode)
{
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return std::exchange(d->s.bkMode, mode);
}
int DC::GetBkMode() const
{
    return d->s.bkMode;
}
TColor DC::SetBkColor(TColor c)
{
    return std::exchange(d->s.bkColor, c);
}
TColor DC::GetBkColor() const
{
    return d->s.bkColor;
}
TColor DC::SetTextColor(TColor c)
{
    return std::exchange(d->s.textColor, c);
}
TColor DC::GetTextColor() const
{
    return d->s.textColor;
}
unsigned DC::SetTextAlign(unsigned align)
{
    return std::exchange(d->s.textAlign, align);
}
unsigned DC::GetTextAlign() const
{
    return d->s.textAlign;
}
int DC::SetROP2(int rop)
{
    if (rop < R2_BLACK || rop > R2_WHITE)
        return 0;
    return std::exchange(d->s.rop2, rop);
}
int DC::GetROP2() const
{
    return d->s.rop2;
}
int DC::SetPolyFillMode(int mode)
{
    return std::exchange(d->s.polyFill, mode);
}
int DC::GetPolyFillMode() const
{
    return d->s.polyFill;
}
int DC::SetTextCharacterExtra(int extra)
{
    return std::exchange(d->s.charExtra, extra);
}
int DC::GetTextCharacterExtra() const
{
    return d->s.charExtra;
}
int DC::SetArcDirection(int dir)
{
    return std::exchange(d->s.arcDir, dir);
}
int DC::GetArcDirection() const
{
    return d->s.arcDir;
}
int DC::SetGraphicsMode(int mode)
{
    return std::exchange(d->s.graphicsMode, mode);
}
int DC::GetGraphicsMode() const
{
    return d->s.graphicsMode;
}

Point DC::SetViewportOrg(int x, int y)
{
    return std::exchange(d->s.viewportOrg, Point{x, y});
}
Point DC::SetWindowOrg(int x, int y)
{
    return std::exchange(d->s.windowOrg, Point{x, y});
}
void DC::LPtoDP(Point* points, int count) const
{
    for (int i = 0; i < count; ++i) {
        points[i].X += d->dx();
        points[i].Y += d->dy();
    }
}
void DC::DPtoLP(Point* points, int count) const
{
    for (int i = 0; i < count; ++i) {
        points[i].X -= d->dx();
        points[i].Y -= d->dy();
    }
}

int DC::SaveDC()
{
    d->saved.push_back(d->s);
    return int(d->saved.size());
}

bool DC::RestoreDC(int saved)
{
    if (d->saved.empty())
        return false;
    int index = saved < 0 ? int(d->saved.size()) + saved : saved - 1;
    if (index < 0 || index >= int(d->saved.size()))
        return false;
    d->s = d->saved[std::size_t(index)];
    d->saved.resize(std::size_t(index));
    return true;
}

// ---------------------------------------------------------------------------------------
// Painting

namespace {

QPen makePen(const LogPen& lp, TColor color)
{
    if (lp.IsNull())
        return QPen(Qt::NoPen);
    const unsigned style = lp.BaseStyle();
    const bool geometric = lp.IsGeometric() || lp.Width > 1;
    QPen pen(qcolor(color));
    if (!geometric) {
        pen.setWidth(0);
        pen.setCosmetic(true);
        // Both ends drawn; lineEnd() leaves the last pixel out as the device does.
        pen.setCapStyle(Qt::SquareCap);
        pen.setJoinStyle(Qt::MiterJoin);
        if (style == PS_USERSTYLE)
            pen.setDashPattern(userDashes(lp.Dashes, 1));
        else if (auto dashes = cosmeticDashes(style); !dashes.isEmpty())
            pen.setDashPattern(dashes);
        return pen;
    }
    const int width = std::max(1, lp.Width);
    pen.setWidth(width);
    switch (lp.Style & PS_ENDCAP_MASK) {
    case PS_ENDCAP_SQUARE: pen.setCapStyle(Qt::SquareCap); break;
    case PS_ENDCAP_FLAT: pen.setCapStyle(Qt::FlatCap); break;
    default: pen.setCapStyle(Qt::RoundCap); break;
    }
    switch (lp.Style & PS_JOIN_MASK) {
    case PS_JOIN_BEVEL: pen.setJoinStyle(Qt::BevelJoin); break;
    case PS_JOIN_MITER: pen.setJoinStyle(Qt::MiterJoin); break;
    default: pen.setJoinStyle(Qt::RoundJoin); break;
    }
    // Wide pens of the plain kind draw solid; extended ones keep their dashes.
    if (lp.IsGeometric()) {
        if (style == PS_USERSTYLE)
            pen.setDashPattern(userDashes(lp.Dashes, width));
        else if (auto dashes = geometricDashes(style); !dashes.isEmpty())
            pen.setDashPattern(dashes);
    }
    return pen;
}

Qt::BrushStyle hatchStyle(int hatch)
{
    switch (hatch) {
    case HS_VERTICAL: return Qt::VerPattern;
    case HS_FDIAGONAL: return Qt::FDiagPattern;
    case HS_BDIAGONAL: return Qt::BDiagPattern;
    case HS_CROSS: return Qt::CrossPattern;
    case HS_DIAGCROSS: return Qt::DiagCrossPattern;
    default: return Qt::HorPattern;
    }
}

QBrush makeBrush(const LogBrush& lb, TColor dcColor)
{
    const TColor color = lb.DCBrush ? dcColor : lb.Color;
    switch (lb.Style) {
    case BS_NULL:
        return QBrush(Qt::NoBrush);
    case BS_HATCHED:
        return QBrush(qcolor(color), hatchStyle(lb.Hatch));
    case BS_PATTERN:
        if (lb.Pattern)
            return QBrush(*lb.Pattern);
        return QBrush(qcolor(color));
    default:
        return QBrush(qcolor(color));
    }
}

}  // namespace

// Runs a drawing body on a painter set up with the DC's clip, origin and background,
// mixing the result into the device when the mix mode is not "copy".
static void paintOn(DC& dc, DC::Impl& d, QPaintDevice* device, QImage* image,
                    const std::function<void(QPainter&)>& body);

namespace {
void setupPainter(QPainter& p, const DC::Impl& d, const QRegion* clip)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.resetTransform();
    if (clip)
        p.setClipRegion(*clip);
    else
        p.setClipping(false);
    p.setTransform(QTransform::fromTranslate(d.dx(), d.dy()));
    p.setBrushOrigin(-d.dx(), -d.dy());
    p.setBackgroundMode(d.s.bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    p.setBackground(QBrush(qcolor(d.s.bkColor)));
}
}  // namespace

static void paintOn(DC& dc, DC::Impl& d, QPaintDevice* device, QImage* image,
                    const std::function<void(QPainter&)>& body)
{
    if (!device)
        return;
    const QRegion* clip = d.s.hasClip ? &d.s.clip : nullptr;
    if (d.s.rop2 == R2_COPYPEN || !image) {
        if (!d.painter) {
            d.painter = std::make_unique<QPainter>();
            if (!d.painter->begin(device)) {
                d.painter.reset();
                return;
            }
        }
        setupPainter(*d.painter, d, clip);
        body(*d.painter);
        return;
    }
    // Other mix modes: paint on a transparent layer, then mix pixel by pixel.
    dc.Flush();
    QImage layer(image->size(), QImage::Format_ARGB32);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        setupPainter(p, d, clip);
        body(p);
    }
    for (int y = 0; y < layer.height(); ++y) {
        const auto* src = reinterpret_cast<const unsigned*>(layer.constScanLine(y));
        auto* dst = reinterpret_cast<unsigned*>(image->scanLine(y));
        for (int x = 0; x < layer.width(); ++x)
            if (src[x] >> 24)
                dst[x] = mixRop2(d.s.rop2, src[x], dst[x]);
    }
}

#define GDI_PAINT(body) paintOn(*this, *d, device_, Image(), body)

Point DC::MoveTo(int x, int y)
{
    const Point old = d->s.pos;
    d->s.pos = {x, y};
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
    const int dx = b.X - a.X;
    const int dy = b.Y - a.Y;
    if (dx == 0 && dy == 0)
        return QPointF(b.X, b.Y);
    if (std::abs(dx) >= std::abs(dy)) {
        const int x = b.X - (dx > 0 ? 1 : -1);
        const double y = a.Y + double(x - a.X) * dy / dx;
        return QPointF(x, std::nearbyint(y));
    }
    const int y = b.Y - (dy > 0 ? 1 : -1);
    const double x = a.X + double(y - a.Y) * dx / dy;
    return QPointF(std::nearbyint(x), y);
}
}  // namespace

void DC::LineTo(int x, int y)
{
    const Point from = d->s.pos;
    d->s.pos = {x, y};
    if (d->pathOpen) {
        if (d->path.elementCount() == 0)
            d->path.moveTo(from.X, from.Y);
        d->path.lineTo(x, y);
        return;
    }
    const LogPen& lp = d->s.pen;
    if (lp.IsNull())
        return;
    const bool cosmetic = !lp.IsGeometric() && lp.Width <= 1;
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
    const QPen pen = makePen(lp, lp.Color);
    GDI_PAINT([&](QPainter& p) {
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        const QPointF end = lineEnd(from, {x, y}, cosmetic);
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
        d->path.closeSubpath();
        return;
    }
    const QPen pen = makePen(d->s.pen, d->s.pen.Color);
    const QBrush brush = makeBrush(d->s.brush, d->s.dcBrushColor);
    const Qt::FillRule rule = fillRule(d->s.polyFill);
    GDI_PAINT([&](QPainter& p) {
        p.setPen(pen);
        p.setBrush(brush);
        p.drawPolygon(poly, rule);
    });
}

namespace {
// The shape's box as the device covers it: Left..Right-1 with a pen, one less without.
QRectF shapeBox(int l, int t, int r, int b)
{
    if (l > r)
        std::swap(l, r);
    if (t > b)
        std::swap(t, b);
    return QRectF(l, t, std::max(0, r - l - 1), std::max(0, b - t - 1));
}

struct ArcAngles {
    double start;  // degrees, counter-clockwise, parametric on the ellipse
    double span;
    QPointF startPoint;
    QPointF endPoint;
};

ArcAngles arcAngles(const QRectF& box, int xs, int ys, int xe, int ye, bool clockwise)
{
    const double cx = box.center().x();
    const double cy = box.center().y();
    const double a = std::max(box.width() / 2.0, 1e-9);
    const double b = std::max(box.height() / 2.0, 1e-9);
    auto param = [&](int x, int y) {
        const double theta = std::atan2(-(y - cy), x - cx);
        return std::atan2(a * std::sin(theta), b * std::cos(theta)) * 180.0 / kPi;
    };
    const double ts = param(xs, ys);
    const double te = param(xe, ye);
    double span;
    if (clockwise) {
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
    const QPen pen = makePen(d->s.pen, d->s.pen.Color);
    const QBrush brush = makeBrush(d->s.brush, d->s.dcBrushColor);
    GDI_PAINT([&](QPainter& p) {
        p.setPen(pen);
        p.setBrush(brush);
        p.drawEllipse(box);
    });
}

void DC::RoundRect(int left, int top, int right, int bottom, int width, int height)
{
    const QRectF box = shapeBox(left, top, right, bottom);
    const double rx = std::min(std::abs(width) / 2.0, box.width() / 2.0);
    const double ry = std::min(std::abs(height) / 2.0, box.height() / 2.0);
    if (d->pathOpen) {
        d->path.addRoundedRect(box, rx, ry);
        return;
    }
    const QPen pen = makePen(d->s.pen, d->s.pen.Color);
    const QBrush brush = makeBrush(d->s.brush, d->s.dcBrushColor);
    GDI_PAINT([&](QPainter& p) {
        p.setPen(pen);
        p.setBrush(brush);
        p.drawRoundedRect(box, rx, ry);
    });
}

void DC::Arc(int l, int t, int r, int b, int xs, int ys, int xe, int ye)
{
    const QRectF box = shapeBox(l, t, r, b);
    const ArcAngles arc = arcAngles(box, xs, ys, xe, ye, d->s.arcDir == AD_CLOCKWISE);
    if (d->pathOpen) {
        // Inside a path the arc continues the current figure, so that outlines made
        // of lines and arcs stay one closed shape.
        if (d->path.elementCount() == 0)
            d->path.arcMoveTo(box, arc.start);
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
        if (d->path.elementCount() == 0)
            d->path.moveTo(d->s.pos.X, d->s.pos.Y);
        d->path.lineTo(arc.startPoint);
        d->path.arcTo(box, arc.start, arc.span);
        d->s.pos = end;
        return;
    }
    LineTo(start.X, start.Y);
    Arc(l, t, r, b, xs, ys, xe, ye);
    d->s.pos = end;
}

void DC::Pie(int l, int t, int r, int b, int xs, int ys, int xe, int ye)
{
    const QRectF box = shapeBox(l, t, r, b);
    const ArcAngles arc = arcAngles(box, xs, ys, xe, ye, d->s.arcDir == AD_CLOCKWISE);
    QPainterPath path;
    path.moveTo(box.center());
    path.arcTo(box, arc.start, arc.span);
    path.closeSubpath();
    if (d->pathOpen) {
        d->path.addPath(path);
        return;
    }
    const QPen pen = makePen(d->s.pen, d->s.pen.Color);
    const QBrush brush = makeBrush(d->s.brush, d->s.dcBrushColor);
    GDI_PAINT([&](QPainter& p) {
        p.setPen(pen);
        p.setBrush(brush);
        p.drawPath(path);
    });
}

void DC::Chord(int l, int t, int r, int b, int xs, int ys, int xe, int ye)
{
    const QRectF box = shapeBox(l, t, r, b);
    const ArcAngles arc = arcAngles(box, xs, ys, xe, ye, d->s.arcDir == AD_CLOCKWISE);
    QPainterPath path;
    path.arcMoveTo(box, arc.start);
    path.arcTo(box, arc.start, arc.span);
    path.closeSubpath();
    if (d->pathOpen) {
        d->path.addPath(path);
        return;
    }
    const QPen pen = makePen(d->s.pen, d->s.pen.Color);
    const QBrush brush = makeBrush(d->s.brush, d->s.dcBrushColor);
    GDI_PAINT([&](QPainter& p) {
        p.setPen(pen);
        p.setBrush(brush);
        p.drawPath(path);
    });
}

void DC::FillRect(const Rect& rect, const LogBrush& brush)
{
    if (rect.Right <= rect.Left || rect.Bottom <= rect.Top)
        return;
    const QBrush b = makeBrush(brush, d->s.dcBrushColor);
    const QRect r(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top);
    const int savedRop = std::exchange(d->s.rop2, R2_COPYPEN);  // FillRect ignores the mix mode
    GDI_PAINT([&](QPainter& p) { p.fillRect(r, b); });
    d->s.rop2 = savedRop;
}

void DC::FillRegion(const QRegion& region, const LogBrush& brush)
{
    const QBrush b = makeBrush(brush, d->s.dcBrushColor);
    const int savedRop = std::exchange(d->s.rop2, R2_COPYPEN);
    GDI_PAINT([&](QPainter& p) {
        p.resetTransform();
        for (const QRect& r : region)
            p.fillRect(r, b);
    });
    d->s.rop2 = savedRop;
}

void DC::PatBlt(int x, int y, int w, int h, unsigned rop)
{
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
    GDI_PAINT([&](QPainter& p) { p.fillRect(r, b.style() == Qt::NoBrush ? QBrush(Qt::black) : b); });
    d->s.rop2 = savedRop;
}

TColor DC::SetPixel(int x, int y, TColor c)
{
    if (d->pathOpen)
        return c;
    Point pt{x, y};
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
    if (!image || !image->rect().contains(pt.X, pt.Y))
        return clNone;
    return FromPixel(image->pixel(pt.X, pt.Y));
}

// ---------------------------------------------------------------------------------------
// Text

QFont DC::ToQFont(const LogFont& lf) const
{
    QFont font(lf.FaceName);
    int pixels = lf.Height == 0 ? 12 : std::abs(lf.Height);
    if (lf.Height > 0) {
        // A positive height is the cell height (ascent + descent): scale the em size.
        QFont probe(lf.FaceName);
        probe.setPixelSize(100);
        const QFontMetrics m(probe);
        const int cell = m.ascent() + m.descent();
        if (cell > 0)
            pixels = std::max(1, int(std::lround(lf.Height * 100.0 / cell)));
    }
    font.setPixelSize(pixels);
    font.setWeight(lf.Weight >= 600 ? QFont::Bold : QFont::Normal);
    font.setItalic(lf.Italic);
    font.setUnderline(lf.Underline);
    font.setStrikeOut(lf.StrikeOut);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setKerning(false);
    if (d->s.charExtra != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, d->s.charExtra);
    return font;
}

Size DC::GetTextExtent(const QString& text) const
{
    const QFontMetrics m(ToQFont(d->s.font));
    return {m.horizontalAdvance(text), m.ascent() + m.descent()};
}

TextMetric DC::GetTextMetrics() const
{
    const QFontMetrics m(ToQFont(d->s.font));
    TextMetric tm;
    tm.Ascent = m.ascent();
    tm.Descent = m.descent();
    tm.Height = tm.Ascent + tm.Descent;
    tm.InternalLeading = std::max(0, tm.Height - std::abs(d->s.font.Height));
    tm.ExternalLeading = std::max(0, m.leading());
    tm.AveCharWidth = m.averageCharWidth();
    tm.MaxCharWidth = m.maxWidth();
    return tm;
}

void DC::TextOut(int x, int y, const QString& text)
{
    const QFont font = ToQFont(d->s.font);
    const QFontMetrics m(font);
    const int width = m.horizontalAdvance(text);
    const int ascent = m.ascent();
    const int descent = m.descent();
    const unsigned align = d->s.textAlign;
    QPointF origin(x, y);
    if (align & TA_UPDATECP)
        origin = QPointF(d->s.pos.X, d->s.pos.Y);

    double left = 0;
    switch (align & TA_CENTER) {
    case TA_RIGHT: left = -width; break;
    case TA_CENTER: left = -width / 2; break;
    default: break;
    }
    double baseline = ascent;  // TA_TOP
    if ((align & TA_BASELINE) == TA_BASELINE)
        baseline = 0;
    else if (align & TA_BOTTOM)
        baseline = -descent;

    const double escapement = d->s.font.Escapement / 10.0;
    const double orientation = d->s.font.Orientation / 10.0;
    const bool perCharacter = d->s.graphicsMode == GM_ADVANCED && orientation != escapement;

    if (align & TA_UPDATECP) {
        const double rad = escapement * kPi / 180.0;
        const double advance = (align & TA_CENTER) == TA_RIGHT ? -width : ((align & TA_CENTER) == TA_CENTER ? 0 : width);
        d->s.pos = {int(std::nearbyint(origin.x() + advance * std::cos(rad))),
                    int(std::nearbyint(origin.y() - advance * std::sin(rad)))};
    }

    QTransform frame;
    frame.translate(origin.x(), origin.y());
    frame.rotate(-escapement);

    if (d->pathOpen) {
        QPainterPath glyphs;
        glyphs.addText(QPointF(left, baseline), font, text);
        d->path.addPath(frame.map(glyphs));
        return;
    }

    const TColor textColor = d->s.textColor;
    const bool opaque = d->s.bkMode == OPAQUE;
    const TColor bk = d->s.bkColor;
    GDI_PAINT([&](QPainter& p) {
        p.setTransform(frame, true);
        if (opaque)
            p.fillRect(QRectF(left, baseline - ascent, width, ascent + descent), qcolor(bk));
        p.setFont(font);
        p.setPen(qcolor(textColor));
        p.setBackgroundMode(Qt::TransparentMode);
        if (!perCharacter) {
            p.drawText(QPointF(left, baseline), text);
            return;
        }
        // Each character turned by its own angle along the rotated base line.
        double pos = left;
        for (const QChar ch : text) {
            p.save();
            p.translate(pos, baseline);
            p.rotate(-(orientation - escapement));
            p.drawText(QPointF(0, 0), QString(ch));
            p.restore();
            pos += m.horizontalAdvance(ch);
        }
    });
}

// ---------------------------------------------------------------------------------------
// Paths

void DC::BeginPath()
{
    d->path = QPainterPath();
    d->path.setFillRule(fillRule(d->s.polyFill));
    d->pathOpen = true;
    d->pathReady = false;
}

void DC::EndPath()
{
    if (!d->pathOpen)
        return;
    d->pathOpen = false;
    d->pathReady = true;
}

void DC::AbortPath()
{
    d->pathOpen = false;
    d->pathReady = false;
    d->path = QPainterPath();
}

void DC::CloseFigure()
{
    if (d->pathOpen)
        d->path.closeSubpath();
}

bool DC::InPath() const
{
    return d->pathOpen;
}

QPainterPath DC::GetPath() const
{
    return d->path;
}

void DC::SetPath(const QPainterPath& path)
{
    d->path = path;
    d->pathOpen = false;
    d->pathReady = true;
}

void DC::StrokePath()
{
    if (!d->pathReady)
        return;
    const QPainterPath path = d->path;
    AbortPath();
    const QPen pen = makePen(d->s.pen, d->s.pen.Color);
    GDI_PAINT([&](QPainter& p) {
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    });
}

void DC::FillPath()
{
    if (!d->pathReady)
        return;
    QPainterPath path = d->path;
    AbortPath();
    path.setFillRule(fillRule(d->s.polyFill));
    const QBrush brush = makeBrush(d->s.brush, d->s.dcBrushColor);
    GDI_PAINT([&](QPainter& p) { p.fillPath(path, brush); });
}

void DC::StrokeAndFillPath()
{
    if (!d->pathReady)
        return;
    QPainterPath path = d->path;
    AbortPath();
    path.setFillRule(fillRule(d->s.polyFill));
    const QPen pen = makePen(d->s.pen, d->s.pen.Color);
    const QBrush brush = makeBrush(d->s.brush, d->s.dcBrushColor);
    GDI_PAINT([&](QPainter& p) {
        p.setPen(pen);
        p.setBrush(brush);
        p.drawPath(path);
    });
}

void DC::WidenPath()
{
    if (!d->pathReady)
        return;
    QPainterPathStroker stroker(makePen(d->s.pen, d->s.pen.Color));
    stroker.setWidth(std::max(1, d->s.pen.Width));
    d->path = stroker.createStroke(d->path);
}

namespace {
// A region covering exactly the pixels a path fills.
QRegion pathRegion(const QPainterPath& path, int width, int height, int dx, int dy)
{
    if (width <= 0 || height <= 0)
        return QRegion();
    QImage mask(width, height, QImage::Format_ARGB32);
    mask.fill(Qt::transparent);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.translate(dx, dy);
        p.fillPath(path, Qt::black);
    }
    return QRegion(QBitmap::fromImage(mask.createAlphaMask()));
}
}  // namespace

void DC::SelectClipPath(int mode)
{
    if (!d->pathReady)
        return;
    const QPainterPath path = d->path;
    AbortPath();
    const QRegion region = pathRegion(path, DeviceWidth(), DeviceHeight(), d->dx(), d->dy());
    ExtSelectClipRgn(&region, mode);
}

// ---------------------------------------------------------------------------------------
// Clipping

int DC::GetClipRgn(QRegion& out) const
{
    if (!d->s.hasClip)
        return 0;
    out = d->s.clip;
    return 1;
}

void DC::SelectClipRgn(const QRegion* region)
{
    if (!region) {
        d->s.hasClip = false;
        d->s.clip = QRegion();
        return;
    }
    d->s.hasClip = true;
    d->s.clip = *region;
}

void DC::ExtSelectClipRgn(const QRegion* region, int mode)
{
    if (!region) {
        if (mode == RGN_COPY)
            SelectClipRgn(nullptr);
        return;
    }
    const QRegion current = d->s.hasClip ? d->s.clip : QRegion(0, 0, DeviceWidth(), DeviceHeight());
    d->s.clip = CombineRgn(current, *region, mode);
    d->s.hasClip = true;
}

void DC::IntersectClipRect(int left, int top, int right, int bottom)
{
    Point pts[2] = {{left, top}, {right, bottom}};
    LPtoDP(pts, 2);
    const QRegion r = CreateRectRgn(pts[0].X, pts[0].Y, pts[1].X, pts[1].Y);
    ExtSelectClipRgn(&r, RGN_AND);
}

Rect DC::GetClipBox() const
{
    QRect box = d->s.hasClip ? d->s.clip.boundingRect() : QRect(0, 0, DeviceWidth(), DeviceHeight());
    Rect r{box.left(), box.top(), box.left() + box.width(), box.top() + box.height()};
    Point pts[2] = {r.TopLeft(), r.BottomRight()};
    DPtoLP(pts, 2);
    return {pts[0].X, pts[0].Y, pts[1].X, pts[1].Y};
}

bool DC::PtVisible(int x, int y) const
{
    Point pt{x, y};
    LPtoDP(&pt, 1);
    if (pt.X < 0 || pt.Y < 0 || pt.X >= DeviceWidth() || pt.Y >= DeviceHeight())
        return false;
    return !d->s.hasClip || d->s.clip.contains(QPoint(pt.X, pt.Y));
}

// ---------------------------------------------------------------------------------------
// Block transfers

void DC::BitBlt(int xd, int yd, int w, int h, DC& src, int xs, int ys, unsigned rop)
{
    StretchBlt(xd, yd, w, h, src, xs, ys, w, h, rop);
}

void DC::StretchBlt(int xd, int yd, int wd, int hd, DC& src, int xs, int ys, int ws, int hs, unsigned rop)
{
    if (rop == PATCOPY || rop == PATINVERT || rop == DSTINVERT || rop == BLACKNESS || rop == WHITENESS) {
        PatBlt(xd, yd, wd, hd, rop);
        return;
    }
    QImage* srcImage = src.Image();
    if (!srcImage || wd == 0 || hd == 0 || ws == 0 || hs == 0)
        return;
    src.Flush();
    Point sp{xs, ys};
    src.LPtoDP(&sp, 1);
    const QImage part = srcImage->copy(QRect(sp.X, sp.Y, ws, hs));  // also when src is this DC
    const int savedRop = d->s.rop2;
    switch (rop) {
    case SRCPAINT: d->s.rop2 = R2_MERGEPEN; break;
    case SRCAND: d->s.rop2 = R2_MASKPEN; break;
    case SRCINVERT: d->s.rop2 = R2_XORPEN; break;
    default: d->s.rop2 = R2_COPYPEN; break;
    }
    GDI_PAINT([&](QPainter& p) {
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QRectF(xd, yd, wd, hd), part.convertToFormat(QImage::Format_RGB32));
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    });
    d->s.rop2 = savedRop;
}

void DC::StretchDrawImage(const Rect& dest, const QImage& image)
{
    if (image.isNull() || dest.Right == dest.Left || dest.Bottom == dest.Top)
        return;
    const int savedRop = std::exchange(d->s.rop2, R2_COPYPEN);
    GDI_PAINT([&](QPainter& p) {
        p.drawImage(QRectF(dest.Left, dest.Top, dest.Right - dest.Left, dest.Bottom - dest.Top), image);
    });
    d->s.rop2 = savedRop;
}

void DC::DrawImage(int x, int y, const QImage& image)
{
    if (image.isNull())
        return;
    const int savedRop = std::exchange(d->s.rop2, R2_COPYPEN);
    GDI_PAINT([&](QPainter& p) { p.drawImage(QPointF(x, y), image); });
    d->s.rop2 = savedRop;
}

void DC::AlphaBlend(int xd, int yd, int w, int h, DC& src, int xs, int ys, int alpha)
{
    QImage* srcImage = src.Image();
    if (!srcImage || w <= 0 || h <= 0)
        return;
    src.Flush();
    Point sp{xs, ys};
    src.LPtoDP(&sp, 1);
    const QImage part = srcImage->copy(QRect(sp.X, sp.Y, w, h)).convertToFormat(QImage::Format_RGB32);
    const int savedRop = std::exchange(d->s.rop2, R2_COPYPEN);
    GDI_PAINT([&](QPainter& p) {
        p.setOpacity(std::clamp(alpha, 0, 255) / 255.0);
        p.drawImage(QPointF(xd, yd), part);
        p.setOpacity(1.0);
    });
    d->s.rop2 = savedRop;
}

// ---------------------------------------------------------------------------------------

QRegion CreateRectRgn(int left, int top, int right, int bottom)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    return QRegion(left, top, right - left, bottom - top);
}

QRegion CreateEllipticRgn(int left, int top, int right, int bottom)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    return QRegion(left, top, right - left, bottom - top, QRegion::Ellipse);
}

QRegion CreateRoundRectRgn(int left, int top, int right, int bottom, int w, int h)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    QPainterPath path;
    path.addRoundedRect(QRectF(left, top, right - left, bottom - top), std::abs(w) / 2.0, std::abs(h) / 2.0);
    return QRegion(path.toFillPolygon().toPolygon());
}

QRegion CreatePolygonRgn(const Point* points, int count, int fillMode)
{
    QPolygon poly;
    poly.reserve(count);
    for (int i = 0; i < count; ++i)
        poly << QPoint(points[i].X, points[i].Y);
    return QRegion(poly, fillRule(fillMode));
}

QRegion CombineRgn(const QRegion& a, const QRegion& b, int mode)
{
    switch (mode) {
    case RGN_AND: return a.intersected(b);
    case RGN_OR: return a.united(b);
    case RGN_XOR: return a.xored(b);
    case RGN_DIFF: return a.subtracted(b);
    default: return b;
    }
}

}  // namespace gdi
