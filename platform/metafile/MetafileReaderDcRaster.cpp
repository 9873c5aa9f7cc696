/*
 * Paints areas of the recorded picture: region fills, bitmap transfers, brush fills and gradients.
 * The drawing methods draw nothing while a path bracket is open (recording_ is set). Otherwise a
 * Scope saves the painter and sets the clip, the covered output is charged to the playback's shape
 * budget, and then the pixels are drawn. A refused charge can simply return, because the Scope
 * restores the painter on the way out. Bitmaps are cropped to the wanted part and placed by one
 * transform, and blit passes operations that need no source on to patBlt.
 */
#include "platform/metafile/MetafileReaderDc.h"

#include "platform/metafile/MetafileReaderDib.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <optional>

namespace Metafile::detail {

using namespace gdi;

namespace {

// The composition that stands for a ternary raster operation, for the operations
// that combine only the source and the destination.
std::optional<QPainter::CompositionMode> sourceRop(quint8 code)
{
    // The code is a truth table: bit number 4*pattern + 2*source + destination holds the result
    // for those three inputs. 0x88 has bits 3 and 7 set, where source and destination are both 1,
    // so it is their AND whatever the pattern.
    switch (code) {
    case 0xCC: return QPainter::CompositionMode_SourceOver;
    case 0x33: return QPainter::RasterOp_NotSource;
    case 0x88: return QPainter::RasterOp_SourceAndDestination;
    case 0xEE: return QPainter::RasterOp_SourceOrDestination;
    case 0x66: return QPainter::RasterOp_SourceXorDestination;
    case 0x99: return QPainter::RasterOp_NotSourceXorDestination;
    case 0x11: return QPainter::RasterOp_NotSourceAndNotDestination;
    case 0x22: return QPainter::RasterOp_NotSourceAndDestination;
    case 0x44: return QPainter::RasterOp_SourceAndNotDestination;
    case 0xBB: return QPainter::RasterOp_NotSourceOrDestination;
    case 0xDD: return QPainter::RasterOp_SourceOrNotDestination;
    case 0x77: return QPainter::RasterOp_NotSourceOrNotDestination;
    default: return std::nullopt;
    }
}

// Compares the table's half for source 1 with its half for source 0; if they are equal, the source
// has no effect. 0xCC gives 0x33 against 0x00 and needs a source; 0xF0 gives 0x30 against 0x30 and
// does not.
bool usesSource(quint8 code) { return ((code >> 2) & 0x33) != (code & 0x33); }
// The same test for the pattern, which selects the high or the low four bits: 0xF0 gives 0xF
// against 0x0, 0xCC gives 0xC twice.
bool usesPattern(quint8 code) { return ((code >> 4) & 0x0F) != (code & 0x0F); }

}  // namespace

// The path stays in logical units; callers map it. Simplifying drops the edge that touching
// rectangles share, so they become one outline.
QPainterPath GdiPlayback::rectsPath(const std::vector<QRect>& rects) const
{
    QPainterPath path;
    for (const QRect& r : rects)
        path.addRect(QRectF(r));
    return path.simplified();
}

void GdiPlayback::fillRects(const std::vector<QRect>& logicalRects, const LogBrush& brush)
{
    if (recording_ || logicalRects.empty())
        return;
    Scope scope(*this);
    // No spendInk here: fillOutput takes painter coordinates and charges the budget itself.
    fillOutput(logicalToOutput().map(rectsPath(logicalRects)), brush);
}

void GdiPlayback::frameRects(const std::vector<QRect>& logicalRects, const LogBrush& brush,
                             QSizeF size)
{
    if (recording_ || logicalRects.empty())
        return;
    const QPainterPath outer = rectsPath(logicalRects);
    // The frame is the region less the region shrunk by the frame's size.
    QPainterPath inner = outer;
    // Shifting the region both ways along each axis and keeping the common part trims every side.
    // A 100 x 50 region with size 2 x 3 keeps x 2 to 98 and y 3 to 47. A region narrower than
    // twice the size keeps nothing, so the frame then fills it whole.
    inner = inner.intersected(outer.translated(size.width(), 0))
                .intersected(outer.translated(-size.width(), 0))
                .intersected(outer.translated(0, size.height()))
                .intersected(outer.translated(0, -size.height()));
    Scope scope(*this);
    fillOutput(logicalToOutput().map(outer.subtracted(inner)), brush);
}

void GdiPlayback::invertRects(const std::vector<QRect>& logicalRects)
{
    if (recording_ || logicalRects.empty())
        return;
    Scope scope(*this);
    painter_.resetTransform();
    // The charge is the bounding box of the mapped region, so gaps between its rectangles count
    // too.
    if (!spendInk(logicalToOutput().mapRect(rectsPath(logicalRects).controlPointRect())))
        return;
    painter_.setTransform(logicalToOutput());
    if (HasRasterOps(painter_))
        painter_.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter_.fillPath(rectsPath(logicalRects), Qt::black);
}

// ---- raster operations ---------------------------------------------------------------

namespace {

// The part of the image a source rectangle selects, clamped to the image.
QImage sourcePart(const QImage& source, const QRectF& sourceRect)
{
    // An empty rectangle stands for the whole image.
    if (sourceRect.isEmpty())
        return source;
    // Fractional edges grow outwards to whole pixels: x from 1.5 to 3.5 selects pixels 1 to 3.
    const QRect wanted = sourceRect.normalized().toAlignedRect();
    const QRect part = wanted.intersected(source.rect());
    // Nothing of the image is selected; callers test for the null image before they place it, as
    // placeImage divides by its size.
    if (part.isEmpty())
        return {};
    return part == source.rect() ? source : source.copy(part);
}

// Maps the unit image space (0,0)-(w,h) onto the destination rectangle in logical units.
QTransform placeImage(const QImage& image, const QRectF& dest)
{
    // A 10 x 20 image placed at (100, 50) with size 40 x 40 is scaled by 4 and 2, so its point (5,
    // 10) lands on (120, 70). A negative width or height mirrors the image, which is why callers
    // reject only a size of exactly zero.
    return QTransform(dest.width() / image.width(), 0, 0, dest.height() / image.height(),
                      dest.x(), dest.y());
}

}  // namespace

void GdiPlayback::blit(const QRectF& destLogical, const QImage& source,
                       const QRectF& sourceRect, quint32 rop)
{
    // The truth table sits in bits 16 to 23: 0x00CC0020 gives 0xCC.
    const quint8 code = quint8(rop >> 16);
    // A missing bitmap also goes to patBlt, which draws nothing for a code such as 0xCC that does
    // not involve the pattern.
    if (!usesSource(code) || source.isNull()) {
        patBlt(destLogical, rop);
        return;
    }
    if (recording_)
        return;
    const QImage part = sourcePart(source, sourceRect);
    if (part.isNull() || destLogical.width() == 0 || destLogical.height() == 0)
        return;
    Scope scope(*this);
    painter_.resetTransform();
    if (!spendInk((placeImage(part, destLogical) * logicalToOutput()).mapRect(QRectF(part.rect()))))
        return;
    painter_.setTransform(placeImage(part, destLogical) * logicalToOutput());
    const auto mode = sourceRop(code);
    // A paint engine without raster operations falls through to the plain copy below.
    if (mode && *mode != QPainter::CompositionMode_SourceOver && HasRasterOps(painter_)) {
        painter_.setCompositionMode(*mode);
        // The fourth byte of a 32-bit bitmap is decoded as alpha and is often zero; drawn with it,
        // such a picture would vanish.
        painter_.drawImage(QPointF(0, 0), OpaqueImage(part));
        return;
    }
    // Operations that also take the brush are shown as a plain copy.
    painter_.drawImage(QPointF(0, 0), OpaqueImage(part));
}

void GdiPlayback::alphaBlend(const QRectF& destLogical, const QImage& source,
                             const QRectF& sourceRect, int constantAlpha, bool sourceAlpha)
{
    if (recording_ || source.isNull())
        return;
    QImage part = sourcePart(source, sourceRect);
    if (part.isNull() || destLogical.width() == 0 || destLogical.height() == 0)
        return;
    // Without per-pixel alpha the stored alpha byte must not count, only the constant one.
    if (!sourceAlpha)
        part = OpaqueImage(part);
    Scope scope(*this);
    painter_.resetTransform();
    if (!spendInk((placeImage(part, destLogical) * logicalToOutput()).mapRect(QRectF(part.rect()))))
        return;
    painter_.setTransform(placeImage(part, destLogical) * logicalToOutput());
    // The constant multiplies the pixels' own alpha: 128 gives about 0.5, so a half-transparent
    // pixel ends at about a quarter.
    painter_.setOpacity(std::clamp(constantAlpha, 0, 255) / 255.0);
    painter_.drawImage(QPointF(0, 0), part);
}

void GdiPlayback::transparentBlit(const QRectF& destLogical, const QImage& source,
                                  const QRectF& sourceRect, QColor transparent)
{
    if (recording_ || source.isNull())
        return;
    // Gives 32-bit pixels with full alpha, so those that do not match the key stay opaque. A null
    // part passes through both conversions as null and is caught below.
    QImage part = OpaqueImage(sourcePart(source, sourceRect)).convertToFormat(QImage::Format_ARGB32);
    if (part.isNull() || destLogical.width() == 0 || destLogical.height() == 0)
        return;
    // The key is compared without alpha, and on the source pixels before any stretching, since a
    // smoothed pixel could be a mixture that no longer equals it.
    const QRgb key = transparent.rgb() & 0xFFFFFF;
    for (int y = 0; y < part.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(part.scanLine(y));
        for (int x = 0; x < part.width(); ++x)
            if ((line[x] & 0xFFFFFF) == key)
                line[x] = 0;
    }
    Scope scope(*this);
    painter_.resetTransform();
    if (!spendInk((placeImage(part, destLogical) * logicalToOutput()).mapRect(QRectF(part.rect()))))
        return;
    painter_.setTransform(placeImage(part, destLogical) * logicalToOutput());
    painter_.drawImage(QPointF(0, 0), part);
}

void GdiPlayback::patBlt(const QRectF& destLogical, quint32 rop)
{
    if (recording_)
        return;
    const quint8 code = quint8(rop >> 16);
    const QPainterPath output = logicalToOutput().map(RectPath(destLogical));
    Scope scope(*this);
    painter_.resetTransform();
    // The pattern's own fill is taken from the budget where it is filled.
    const bool own = code == 0x00 || code == 0xFF || code == 0x55 || code == 0x5A;
    if (own && !spendInk(output.controlPointRect()))
        return;
    const bool rasterOps = HasRasterOps(painter_);
    switch (code) {
    case 0xAA: return;  // destination unchanged
    case 0x00: painter_.fillPath(output, Qt::black); return;
    case 0xFF: painter_.fillPath(output, Qt::white); return;
    case 0x55:
        // Without raster operations the area is left as it is, since ordinary composition would
        // cover it with solid black.
        if (rasterOps) {
            painter_.setCompositionMode(QPainter::RasterOp_NotDestination);
            painter_.fillPath(output, Qt::black);
        }
        return;
    case 0x5A:
        // Pattern XOR destination is done for a solid brush only, whose colour serves as the
        // source operand; otherwise nothing is drawn.
        if (rasterOps && dc_.brush.style == BS_SOLID) {
            painter_.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            painter_.fillPath(output, dc_.brush.color);
        }
        return;
    default:
        // Other codes that involve the pattern, 0xF0 among them, become a plain brush fill without
        // regard to the destination.
        if (usesPattern(code))
            fillOutput(output, dc_.brush);
        return;
    }
}

void GdiPlayback::gradientRect(const GradientVertex& a, const GradientVertex& b, bool vertical)
{
    if (recording_)
        return;
    const QRectF rect = QRectF(a.point, b.point).normalized();
    if (rect.isEmpty())
        return;
    // The axis runs from a towards b along one direction only and keeps their order, although the
    // rectangle is normalized. With a at x 100 in red and b at x 0 in blue, a horizontal gradient
    // is red on the right.
    QLinearGradient gradient(a.point, vertical ? QPointF(a.point.x(), b.point.y())
                                               : QPointF(b.point.x(), a.point.y()));
    gradient.setColorAt(0, a.color);
    gradient.setColorAt(1, b.color);
    Scope scope(*this);
    painter_.resetTransform();
    if (!spendInk(logicalToOutput().mapRect(rect)))
        return;
    // Set before the fill so that the gradient's axis, given in logical units, turns and scales
    // with the rectangle.
    painter_.setTransform(logicalToOutput());
    painter_.fillRect(rect, QBrush(gradient));
}

// The mean is taken for each channel with integer division: corners of pure red, green and blue
// give (85, 85, 85).
void GdiPlayback::gradientTriangle(const GradientVertex& a, const GradientVertex& b,
                                   const GradientVertex& c)
{
    if (recording_)
        return;
    // Shown in the mean colour of its corners.
    const QColor mean((a.color.red() + b.color.red() + c.color.red()) / 3,
                      (a.color.green() + b.color.green() + c.color.green()) / 3,
                      (a.color.blue() + b.color.blue() + c.color.blue()) / 3);
    QPainterPath path;
    path.addPolygon(QPolygonF{a.point, b.point, c.point});
    path.closeSubpath();
    Scope scope(*this);
    painter_.resetTransform();
    // Charged by its bounding box, about twice what the triangle covers.
    if (!spendInk(logicalToOutput().mapRect(path.controlPointRect())))
        return;
    painter_.setTransform(logicalToOutput());
    painter_.fillPath(path, mean);
}

}  // namespace Metafile::detail
