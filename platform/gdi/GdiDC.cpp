#include "platform/gdi/GdiDCImpl.h"

#include <QPicture>

#include <QImage>

#include <algorithm>
#include <cmath>

namespace gdi {
namespace detail {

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

namespace {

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



namespace {
// The transform, brush origin and background of a painter whose (0, 0) stands for the
// device point Origin.
void setupPainterPlace(QPainter& p, const DC::Impl& d, QPoint origin)
{
    p.setTransform(QTransform::fromTranslate(d.dx() - origin.x(), d.dy() - origin.y()));
    p.setBrushOrigin(-d.dx(), -d.dy());
    p.setBackgroundMode(d.s.bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    p.setBackground(QBrush(qcolor(d.s.bkColor)));
}

void setupHints(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.resetTransform();
}

// Origin: the device point that the painter's (0, 0) stands for (a layer over part of
// the device).
void setupPainter(QPainter& p, const DC::Impl& d, const QRegion* clip, QPoint origin = {})
{
    setupHints(p);
    if (clip)
        p.setClipRegion(clip->translated(-origin));
    else
        p.setClipping(false);
    setupPainterPlace(p, d, origin);
}

// The kept painter takes the clip only when it differs from the one it holds: the raster
// engine builds the scan lines of a clip that is not a rectangle anew each time it is
// given one, which cost more than the polygon drawn under it. A region shared with the
// held one compares equal at once.
void setupKeptPainter(QPainter& p, DC::Impl& d, const QRegion* clip)
{
    setupHints(p);
    const bool held = d.painterClipSet && d.painterHasClip == (clip != nullptr) && (!clip || d.painterClip == *clip);
    if (!held) {
        // Clipping is switched on again before the new region: a region given to a painter
        // whose clipping is off is held but not applied to rectangle fills.
        if (clip) {
            p.setClipping(true);
            p.setClipRegion(*clip);
        } else {
            p.setClipping(false);
        }
        d.painterClipSet = true;
        d.painterHasClip = clip != nullptr;
        d.painterClip = clip ? *clip : QRegion();
    }
    setupPainterPlace(p, d, {});
}
}  // namespace

void paintOn(DC& dc, DC::Impl& d, QPaintDevice* device, QImage* image,
                    const std::function<void(QPainter&)>& body)
{
    if (!device)
        return;
    const QRegion* clip = d.s.hasClip ? &d.s.clip : nullptr;
    // Not-XOR on a 32-bit image (the inverting pen of moving chart cursors and drawn
    // lines): the raster engine mixes each painted pixel itself.
    const bool notXor = d.s.rop2 == R2_NOTXORPEN && image
        && (image->format() == QImage::Format_RGB32 || image->format() == QImage::Format_ARGB32);
    if (d.s.rop2 == R2_COPYPEN || !image || notXor) {
        if (!d.painter) {
            d.endOtherPainters();
            d.painter = std::make_unique<QPainter>();
            d.painterClipSet = false;
            if (!d.painter->begin(device)) {
                d.painter.reset();
                return;
            }
        }
        setupKeptPainter(*d.painter, d, clip);
        if (notXor)
            d.painter->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        body(*d.painter);
        if (notXor)
            d.painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
        return;
    }
    dc.Flush();
    // Other mix modes: paint on a transparent layer, then mix pixel by pixel. The layer
    // covers only the shape's bounds (recorded first), so moving a thin XOR cursor over
    // a large picture stays cheap.
    QRect area = image->rect();
    {
        QPicture recorded;
        QPainter p(&recorded);
        setupPainter(p, d, nullptr);
        body(p);
        p.end();
        if (recorded.isNull())
            return;
        // A straight line has an empty width or height; pen widths and caps may reach a
        // little beyond the recorded bounds.
        const QRect bounds = recorded.boundingRect();
        area &= QRect(bounds.topLeft(), bounds.bottomRight()).normalized().adjusted(-4, -4, 4, 4);
    }
    if (clip)
        area &= clip->boundingRect();
    if (area.isEmpty())
        return;
    QImage layer(area.size(), QImage::Format_ARGB32);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        setupPainter(p, d, clip, area.topLeft());
        body(p);
    }
    for (int y = 0; y < layer.height(); ++y) {
        const auto* src = reinterpret_cast<const unsigned*>(layer.constScanLine(y));
        auto* dst = reinterpret_cast<unsigned*>(image->scanLine(y + area.top())) + area.left();
        for (int x = 0; x < layer.width(); ++x)
            if (src[x] >> 24)
                dst[x] = mixRop2(d.s.rop2, src[x], dst[x]);
    }
}


}  // namespace detail

using namespace detail;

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

void DC::EndPainting()
{
    if (d->painter) {
        d->painter->end();
        d->painter.reset();
    }
}

void DC::Flush()
{
    EndPainting();
    d->endOtherPainters();
}

void DC::SetOtherPainter(std::function<void()> end, const void* owner)
{
    auto& list = d->otherPainters;
    list.erase(std::remove_if(list.begin(), list.end(), [owner](const auto& e) { return e.first == owner; }),
               list.end());
    if (end)
        list.emplace_back(owner, std::move(end));
}

void DC::EndOtherPainters(const void* except)
{
    d->endOtherPainters(except);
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

}  // namespace gdi
