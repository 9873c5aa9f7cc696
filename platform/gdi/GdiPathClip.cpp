/*
 * Turns recorded paths into strokes, fills, wider outlines or clip regions, keeps the clip itself,
 * and copies image blocks between contexts. A path is first open, then finished; drawing it or
 * making a region of it needs a finished path and empties it, while widening replaces it in place.
 * The clip is held in device coordinates but paths are in logical ones, so the origin offset is
 * applied on the way. Block transfers set the mix mode for one paintOn run and then put the
 * caller's back.
 */
#include "platform/gdi/GdiDCImpl.h"

#include <QBitmap>
#include <QImage>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>

namespace gdi {

using namespace detail;

// ---------------------------------------------------------------------------------------
// Paths

void DC::BeginPath()
{
    // An earlier path, finished or not, is dropped. The fill rule set here is the one PathToRegion
    // uses; FillPath and StrokeAndFillPath take the mode in force when they run.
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
    DrawFigure(path);
}

void DC::WidenPath()
{
    if (!d->pathReady)
        return;
    QPainterPathStroker stroker(makePen(d->s.pen, d->s.pen.Color));
    // makePen gives thin cosmetic pens the width 0, whose outline would have no area to fill, so
    // at least one unit is used. The widened path stays finished for the next call.
    stroker.setWidth(std::max(1, d->s.pen.Width));
    d->path = stroker.createStroke(d->path);
}

namespace {
// A region covering exactly the pixels a path fills.
QRegion pathRegion(const QPainterPath& path, int width, int height, int dx, int dy)
{
    if (width <= 0 || height <= 0)
        return QRegion();
    // The mask is as large as the device, so parts of the path beyond it are lost. With a dx of
    // 10, a path point at x 5 lands in mask column 15.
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
    // Without this check PathToRegion would hand back an empty region, and RGN_AND with it would
    // clip away the whole device.
    if (!d->pathReady)
        return;
    const QRegion region = PathToRegion();
    ExtSelectClipRgn(&region, mode);
}

QRegion DC::PathToRegion()
{
    if (!d->pathReady)
        return QRegion();
    const QPainterPath path = d->path;
    AbortPath();
    return pathRegion(path, DeviceWidth(), DeviceHeight(), d->dx(), d->dy());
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
    // Without a clip the whole device stands in for it, so taking columns 0 to 9 away with
    // RGN_DIFF from a device 100 wide leaves 10 to 99.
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
    // QRect::right() is the last column inside, so the exclusive edge is left plus width: a box
    // from 10 that is 20 wide ends at 30, not 29.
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
    // The code becomes the mix mode that paintOn applies on image devices, with the source as P:
    // under SRCAND a white source pixel keeps the destination colour and a black one turns it
    // black. Codes not listed copy.
    switch (rop) {
    case SRCPAINT: d->s.rop2 = R2_MERGEPEN; break;
    case SRCAND: d->s.rop2 = R2_MASKPEN; break;
    case SRCINVERT: d->s.rop2 = R2_XORPEN; break;
    default: d->s.rop2 = R2_COPYPEN; break;
    }
    GDI_PAINT([&](QPainter& p) {
        p.setCompositionMode(QPainter::CompositionMode_Source);
        // RGB32 makes the source pixels opaque; when paintOn mixes, it skips layer pixels whose
        // alpha is 0.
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
        // An alpha of 51 gives the opacity 0.2, and values outside 0 to 255 are clamped. The
        // opacity is put back afterwards because the painter is kept between calls and its setup
        // does not reset it.
        p.setOpacity(std::clamp(alpha, 0, 255) / 255.0);
        p.drawImage(QPointF(xd, yd), part);
        p.setOpacity(1.0);
    });
    d->s.rop2 = savedRop;
}

// ---------------------------------------------------------------------------------------

QRegion CreateRectRgn(int left, int top, int right, int bottom)
{
    // Edges given the wrong way round are put in order, and the far one is left out: left 10 and
    // right 4 cover columns 4 to 9.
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
    // w and h are the full axes of the corner ellipse while Qt wants radii, so a w of 10 becomes
    // 5.
    path.addRoundedRect(QRectF(left, top, right - left, bottom - top), std::abs(w) / 2.0, std::abs(h) / 2.0);
    return QRegion(path.toFillPolygon().toPolygon());
}

QRegion CreatePolygonRgn(const Point* points, int count, int fillMode)
{
    QPolygon poly;
    poly.reserve(count);
    for (int i = 0; i < count; ++i)
        poly << QPoint(points[i].X, points[i].Y);
    // The mode matters where the outline crosses itself: the centre of a five-pointed star drawn
    // in one stroke is inside with WINDING and a hole with ALTERNATE.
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
