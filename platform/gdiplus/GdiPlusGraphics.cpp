#include "platform/gdiplus/GdiPlusGraphics.h"

#include "platform/gdiplus/FastPolygonFill.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRegion>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <optional>
#include <typeinfo>
#include <vector>

namespace gdiplus {

namespace {
constexpr double kCentreShift = 0.5 - 1.0 / 32;

// Clip versions are numbered across all graphics objects: a number names one clip.
std::uint64_t NextClipVersion()
{
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}
}

// The painter of one operation, with the graphics' state applied: a painter of its own,
// or the one kept open (which is left with the state it had before, apart from the
// world transform and clip that the next operation sets anyway).
class Graphics::Session {
public:
    explicit Session(Graphics& g)
    {
        if (g.beforePaint_)
            g.beforePaint_();
        if (!g.device_)
            return;
        bool fresh = true;
        if (g.keep_ && g.open_) {
            painter_ = g.open_.get();
            kept_ = true;
            fresh = !painter_->isActive();
            if (fresh && !painter_->begin(g.device_))
                return;
        } else {
            // Made only when used: a painter allocates its state, and most operations run
            // on the one kept open.
            painter_ = &own_.emplace();
            if (!own_->begin(g.device_))
                return;
        }
        ok_ = true;
        QPainter& p = *painter_;
        const bool smooth = g.smoothing_ == SmoothingModeHighQuality || g.smoothing_ == SmoothingModeAntiAlias;
        const bool smoothImages = g.interpolation_ != InterpolationModeNearestNeighbor &&
                                  g.interpolation_ != InterpolationModeLowQuality;
        const bool smoothText = g.textHint_ != TextRenderingHintSingleBitPerPixelGridFit &&
                                g.textHint_ != TextRenderingHintSingleBitPerPixel;
        QPainter::RenderHints hints = p.renderHints();
        hints.setFlag(QPainter::Antialiasing, smooth);
        hints.setFlag(QPainter::SmoothPixmapTransform, smoothImages);
        hints.setFlag(QPainter::TextAntialiasing, smoothText);
        if (hints != p.renderHints()) {
            p.setRenderHint(QPainter::Antialiasing, smooth);
            p.setRenderHint(QPainter::SmoothPixmapTransform, smoothImages);
            p.setRenderHint(QPainter::TextAntialiasing, smoothText);
        }
        // The clip is kept in device coordinates: set without a transform.
        if (fresh || g.openClipVersion_ != g.clipVersion_) {
            if (!fresh)
                p.resetTransform();
            // A clip of whole pixels goes in as the region it is: a painter takes a region
            // far sooner than the path of its thousands of rectangles, with the same pixels.
            if (g.clipRegion_)
                p.setClipRegion(*g.clipRegion_);
            else if (g.clip_)
                p.setClipPath(*g.clip_);
            else if (!fresh)
                p.setClipping(false);
            if (kept_)
                g.openClipVersion_ = g.clipVersion_;
        }
        // Without the half-pixel offset, integer coordinates are pixel centres. The shift
        // stays just short of half a pixel so that a fill starting on a pixel edge keeps
        // that pixel under Qt's rasteriser, as it does when centres are on integers.
        QTransform device;
        if (!(g.pixelOffset_ == PixelOffsetModeHighQuality || g.pixelOffset_ == PixelOffsetModeHalf))
            device.translate(kCentreShift, kCentreShift);
        p.setWorldTransform(g.world_->ToQt() * device);
    }
    ~Session()
    {
        if (!ok_ || !kept_)
            return;
        if (painter_->compositionMode() != QPainter::CompositionMode_SourceOver)
            painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
        if (painter_->opacity() != 1.0)
            painter_->setOpacity(1.0);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    bool ok() const { return ok_; }
    QPainter& painter() { return *painter_; }

private:
    std::optional<QPainter> own_;
    QPainter* painter_ = nullptr;
    bool kept_ = false;
    bool ok_ = false;
};

Graphics::Graphics(QPaintDevice* device, std::function<void()> beforePaint)
    : device_(device), beforePaint_(std::move(beforePaint)), world_(std::make_unique<Matrix>())
{
}

Graphics::~Graphics()
{
    Flush();
}

void Graphics::KeepPainter(bool keep)
{
    if (!keep)
        Flush();
    keep_ = keep;
    if (keep && !open_)
        open_ = std::make_shared<QPainter>();
}

void Graphics::Flush()
{
    if (open_ && open_->isActive())
        open_->end();
}

std::function<void()> Graphics::PainterEnder() const
{
    return [weak = std::weak_ptr<QPainter>(open_)] {
        if (const auto p = weak.lock(); p && p->isActive())
            p->end();
    };
}

Status Graphics::SetSmoothingMode(SmoothingMode mode)
{
    smoothing_ = mode;
    return Ok;
}

Status Graphics::SetPixelOffsetMode(PixelOffsetMode mode)
{
    pixelOffset_ = mode;
    return Ok;
}

Status Graphics::SetInterpolationMode(InterpolationMode mode)
{
    interpolation_ = mode;
    return Ok;
}

Status Graphics::SetTextRenderingHint(TextRenderingHint hint)
{
    textHint_ = hint;
    return Ok;
}

Status Graphics::SetPageUnit(Unit unit)
{
    return unit == UnitPixel || unit == UnitDisplay ? Ok : NotImplemented;
}

QTransform Graphics::GetQtTransform() const
{
    return world_->ToQt();
}

Matrix Graphics::GetTransform() const
{
    return *world_;
}

Status Graphics::SetTransform(const Matrix& m)
{
    *world_ = m;
    return Ok;
}

Status Graphics::ResetTransform()
{
    world_->Reset();
    return Ok;
}

Status Graphics::TranslateTransform(float dx, float dy, MatrixOrder order)
{
    world_->Translate(dx, dy, order);
    return Ok;
}

Status Graphics::RotateTransform(float degrees, MatrixOrder order)
{
    world_->Rotate(degrees, order);
    return Ok;
}

Status Graphics::ScaleTransform(float sx, float sy, MatrixOrder order)
{
    world_->Scale(sx, sy, order);
    return Ok;
}

Status Graphics::MultiplyTransform(const Matrix& m, MatrixOrder order)
{
    world_->Multiply(m, order);
    return Ok;
}

// --- clipping

Status Graphics::combineClip(const QPainterPath& devicePath, CombineMode mode)
{
    QPainterPath current;
    if (clip_) {
        current = *clip_;
    } else {
        current.addRect(QRectF(0, 0, device_ ? device_->width() : 0, device_ ? device_->height() : 0));
    }
    QPainterPath result;
    switch (mode) {
    case CombineModeReplace: result = devicePath; break;
    case CombineModeIntersect: result = current.intersected(devicePath); break;
    case CombineModeUnion: result = current.united(devicePath); break;
    case CombineModeXor: result = current.united(devicePath).subtracted(current.intersected(devicePath)); break;
    case CombineModeExclude: result = current.subtracted(devicePath); break;
    case CombineModeComplement: result = devicePath.subtracted(current); break;
    }
    clip_ = std::make_unique<QPainterPath>(result);
    clipRegion_.reset();
    clipVersion_ = NextClipVersion();
    return Ok;
}

bool Graphics::combineClipRegion(const QRegion& deviceRegion, CombineMode mode)
{
    if (clip_ && !clipRegion_)
        return false;  // the clip is no region: the path operations take it
    const QRegion current = clipRegion_ ? *clipRegion_
                                        : QRegion(0, 0, device_ ? device_->width() : 0, device_ ? device_->height() : 0);
    QRegion result;
    switch (mode) {
    case CombineModeReplace: result = deviceRegion; break;
    case CombineModeIntersect: result = current.intersected(deviceRegion); break;
    case CombineModeUnion: result = current.united(deviceRegion); break;
    case CombineModeXor: result = current.xored(deviceRegion); break;
    case CombineModeExclude: result = current.subtracted(deviceRegion); break;
    case CombineModeComplement: result = deviceRegion.subtracted(current); break;
    }
    auto path = std::make_unique<QPainterPath>();
    path->addRegion(result);
    clip_ = std::move(path);
    clipRegion_ = std::make_unique<QRegion>(result);
    clipVersion_ = NextClipVersion();
    return true;
}

Status Graphics::SetClip(const RectF& rect, CombineMode mode)
{
    // A rectangle that falls on whole device pixels is a region.
    const QRectF device = world_->ToQt().mapRect(QRectF(rect.X, rect.Y, rect.Width, rect.Height));
    if (world_->ToQt().type() <= QTransform::TxTranslate && device.isValid() &&
        device.left() == std::round(device.left()) && device.top() == std::round(device.top()) &&
        device.right() == std::round(device.right()) && device.bottom() == std::round(device.bottom()) &&
        std::abs(device.left()) < (1 << 29) && std::abs(device.top()) < (1 << 29) &&
        std::abs(device.right()) < (1 << 29) && std::abs(device.bottom()) < (1 << 29) &&
        combineClipRegion(QRegion(device.toAlignedRect()), mode))
        return Ok;
    QPainterPath p;
    p.addRect(QRectF(rect.X, rect.Y, rect.Width, rect.Height));
    return combineClip(world_->ToQt().map(p), mode);
}

Status Graphics::SetClip(const Rect& rect, CombineMode mode)
{
    return SetClip(RectF{float(rect.X), float(rect.Y), float(rect.Width), float(rect.Height)}, mode);
}

Status Graphics::SetClip(const GraphicsPath& path, CombineMode mode)
{
    return combineClip(world_->ToQt().map(path.ToQt()), mode);
}

Status Graphics::SetClip(const QRegion& deviceRegion, CombineMode mode)
{
    if (combineClipRegion(deviceRegion, mode))
        return Ok;
    QPainterPath p;
    p.addRegion(deviceRegion);
    return combineClip(p, mode);
}

Status Graphics::ResetClip()
{
    if (clip_)
        clipVersion_ = NextClipVersion();
    clip_.reset();
    clipRegion_.reset();
    return Ok;
}

bool Graphics::IsClipped() const
{
    return clip_ != nullptr;
}

RectF Graphics::GetVisibleClipBounds() const
{
    QRectF r(0, 0, device_ ? device_->width() : 0, device_ ? device_->height() : 0);
    if (clip_)
        r = r.intersected(clip_->boundingRect());
    const QRectF w = world_->ToQt().inverted().mapRect(r);
    return {float(w.x()), float(w.y()), float(w.width()), float(w.height())};
}

// --- drawing

Status Graphics::Clear(ARGB color)
{
    Session s(*this);
    if (!s.ok())
        return Win32Error;
    s.painter().resetTransform();
    s.painter().setCompositionMode(QPainter::CompositionMode_Source);
    s.painter().fillRect(QRect(0, 0, device_->width(), device_->height()), ToQColor(color));
    return Ok;
}

QPainterPath Graphics::strokeOutline(const Pen& pen, const QPainterPath& path) const
{
    QPainterPathStroker stroker(pen.ToQPen());
    stroker.setWidth(std::max(1.0f, pen.GetWidth()));
    return stroker.createStroke(path);
}

void Graphics::strokeWith(QPainter& painter, const Pen& pen, const QPainterPath& path) const
{
    if (const Brush* b = pen.GetBrush())
        b->Fill(painter, strokeOutline(pen, path));
    else
        painter.strokePath(path, pen.ToQPen());
}

Status Graphics::stroke(const Pen& pen, const QPainterPath& path)
{
    Session s(*this);
    if (!s.ok())
        return Win32Error;
    strokeWith(s.painter(), pen, path);
    return Ok;
}

Status Graphics::fill(const Brush& brush, const QPainterPath& path)
{
    Session s(*this);
    if (!s.ok())
        return Win32Error;
    brush.Fill(s.painter(), path);
    return Ok;
}

Status Graphics::DrawLine(const Pen& pen, float x1, float y1, float x2, float y2)
{
    const PointF ends[2] = {{x1, y1}, {x2, y2}};
    if (fastStroke(pen, ends, 2, ThinStrokeShape::OpenPath))
        return Ok;
    // One path kept for all lines: a line is drawn for each of thousands of marks.
    thread_local QPainterPath p;
    p.clear();
    p.setFillRule(Qt::OddEvenFill);
    p.moveTo(x1, y1);
    p.lineTo(x2, y2);
    return stroke(pen, p);
}

Status Graphics::DrawLines(const Pen& pen, const PointF* points, int count)
{
    if (!points || count < 2)
        return InvalidParameter;
    const bool smooth = smoothing_ == SmoothingModeHighQuality || smoothing_ == SmoothingModeAntiAlias;
    if (fastStroke(pen, points, count, ThinStrokeShape::Polyline))
        return Ok;
    if (!pen.GetBrush() && smooth) {
        // Straight to the stroker: a path of many points costs more to build than to draw.
        // (Aliased, Qt draws a polyline otherwise than the same path.)
        Session s(*this);
        if (!s.ok())
            return Win32Error;
        s.painter().setPen(pen.ToQPen());
        QPolygonF polygon(count);
        QPointF* out = polygon.data();  // once: indexing the list checks for sharing per point
        for (int i = 0; i < count; ++i)
            out[i] = QPointF(points[i].X, points[i].Y);
        s.painter().drawPolyline(polygon);
        return Ok;
    }
    QPainterPath p;
    p.moveTo(points[0].X, points[0].Y);
    for (int i = 1; i < count; ++i)
        p.lineTo(points[i].X, points[i].Y);
    return stroke(pen, p);
}

// Qt's smoothed thin lines come out the same when drawn in pieces, each clipped to a column
// strip, provided each strip gets every segment that reaches it, as one run of the line
// (true when the points go one way across) with one more segment at each end.
// Each strip paints only its own columns, so the strips may run at once.
Status Graphics::DrawLinesInStrips(const Pen& pen, const PointF* points, int count, int strips,
                                   const StripRunner& run)
{
    if (!points || count < 2)
        return InvalidParameter;
    // Below this many points the strips cost more to set up than they spare.
    constexpr int kMinPoints = 1024;
    constexpr int kMinStripWidth = 16;
    // How far a segment's pixels reach beyond its end points, and then some.
    constexpr double kReach = 4;
    auto* image = device_ && device_->devType() == QInternal::Image ? static_cast<QImage*>(device_) : nullptr;
    const bool smooth = smoothing_ == SmoothingModeHighQuality || smoothing_ == SmoothingModeAntiAlias;
    QTransform device;
    if (!(pixelOffset_ == PixelOffsetModeHighQuality || pixelOffset_ == PixelOffsetModeHalf))
        device.translate(kCentreShift, kCentreShift);
    const QTransform world = world_->ToQt() * device;
    if (!run || strips < 2 || count < kMinPoints || !image || image->depth() != 32 || !smooth || pen.GetBrush()
        || pen.GetDashStyle() != DashStyleSolid || pen.GetWidth() > 1 || world.type() > QTransform::TxTranslate)
        return DrawLines(pen, points, count);
    const double dx = world.dx();
    std::vector<double> x(static_cast<std::size_t>(count));
    bool rising = true, falling = true;
    for (int i = 0; i < count; ++i) {
        x[std::size_t(i)] = double(points[i].X) + dx;
        if (i > 0) {
            const double a = x[std::size_t(i - 1)], b = x[std::size_t(i)];
            rising = rising && a <= b;  // false for a NaN as well
            falling = falling && a >= b;
        }
    }
    const double lowest = rising ? x.front() : x.back(), highest = rising ? x.back() : x.front();
    if (!(rising || falling) || !std::isfinite(lowest) || !std::isfinite(highest))
        return DrawLines(pen, points, count);
    QRect area = image->rect();
    if (clip_)
        area &= clip_->boundingRect().toAlignedRect();
    const int left = std::max(area.left(), int(std::floor(lowest - kReach)));
    const int right = std::min(area.right() + 1, int(std::ceil(highest + kReach)));
    strips = std::min(strips, (right - left) / kMinStripWidth);
    if (strips < 2)
        return DrawLines(pen, points, count);

    Session s(*this);  // ends other painters on the device, as every operation does
    if (!s.ok())
        return Win32Error;
    QPolygonF polygon(count);
    QPointF* out = polygon.data();
    for (int i = 0; i < count; ++i)
        out[i] = QPointF(points[i].X, points[i].Y);
    const QPen qpen = pen.ToQPen();
    // The painters below write into the buffer the session's painter is on.
    uchar* bits = const_cast<uchar*>(image->constBits());
    run(strips, [&](int k) {
        const int from = left + (right - left) * k / strips;
        const int to = left + (right - left) * (k + 1) / strips;
        const double lo = from - kReach, hi = to + kReach;
        auto meets = [&](int i) {
            const double a = x[std::size_t(i)], b = x[std::size_t(i) + 1];
            return std::max(a, b) >= lo && std::min(a, b) <= hi;
        };
        int first = 0;
        while (first + 1 < count && !meets(first))
            ++first;
        if (first + 1 >= count)
            return;
        int last = first;
        while (last + 1 < count && meets(last))
            ++last;
        // Qt draws the first and last segment of a line otherwise than inner ones: one more
        // on each side keeps those reaching into the strip inner.
        first = std::max(first - 1, 0);
        last = std::min(last + 1, count - 1);
        QImage view(bits, image->width(), image->height(), image->bytesPerLine(), image->format());
        QPainter p(&view);
        p.setRenderHint(QPainter::Antialiasing, true);
        const QRect column(from, 0, to - from, image->height());
        if (clip_) {
            p.setClipPath(*clip_);
            p.setClipRect(column, Qt::IntersectClip);
        } else {
            p.setClipRect(column);
        }
        p.setWorldTransform(world);
        p.setPen(qpen);
        p.drawPolyline(polygon.constData() + first, last - first + 1);
    });
    return Ok;
}

Status Graphics::DrawRectangle(const Pen& pen, const RectF& rect)
{
    QPainterPath p;
    p.addRect(QRectF(rect.X, rect.Y, rect.Width, rect.Height));
    return stroke(pen, p);
}

// A solid rectangle whose corners fall on pixel edges covers whole pixels: filled as a
// rectangle (straight into an image where it can) it needs no rasterising, and gives the
// same pixels.
bool Graphics::fillWholePixels(const Brush& brush, const PointF* points, int count)
{
    const SolidBrush* solid = brush.AsSolid();
    if (!solid || count < 4 || count > 5 || (count == 5 && !(points[4] == points[0])))
        return false;
    const QTransform device = shapeToDevice();
    if (device.type() > QTransform::TxScale)
        return false;
    QPointF corner[4];
    // Pixel rectangles are ints with an int width, and no device is near 2^29 pixels: a
    // corner farther out (coordinates read from a file can reach the int range's end) is
    // brought in to that distance, whole pixels still, and the fill is cut at the device.
    constexpr double kFar = 1 << 29;
    for (int i = 0; i < 4; ++i) {
        corner[i] = device.map(QPointF(points[i].X, points[i].Y));
        if (std::isnan(corner[i].x()) || std::isnan(corner[i].y()))
            return false;
        corner[i] = QPointF(std::clamp(corner[i].x(), -kFar, kFar), std::clamp(corner[i].y(), -kFar, kFar));
        if (std::abs(corner[i].x() - std::round(corner[i].x())) > 1e-6
            || std::abs(corner[i].y() - std::round(corner[i].y())) > 1e-6)
            return false;
    }
    // Consecutive corners share one coordinate, alternately x and y.
    const bool xFirst = corner[0].x() == corner[1].x();
    for (int i = 0; i < 4; ++i) {
        const QPointF a = corner[i], b = corner[(i + 1) % 4];
        if ((i % 2 == 0) == xFirst ? a.x() != b.x() : a.y() != b.y())
            return false;
    }
    const int left = int(std::round(std::min(corner[0].x(), corner[2].x())));
    const int right = int(std::round(std::max(corner[0].x(), corner[2].x())));
    const int top = int(std::round(std::min(corner[0].y(), corner[2].y())));
    const int bottom = int(std::round(std::max(corner[0].y(), corner[2].y())));
    if (TryFastFillRectangle(fastTarget(device), beforePaint_, solid->GetColor(),
                             QRect(left, top, std::max(right - left, 0), std::max(bottom - top, 0))))
        return true;
    Session s(*this);
    if (!s.ok())
        return true;
    s.painter().resetTransform();
    if (right > left && bottom > top)
        s.painter().fillRect(QRect(left, top, right - left, bottom - top), ToQColor(solid->GetColor()));
    return true;
}

// Where the direct fills, strokes and sprites land: the device, clip and smoothing, with
// Device as the transform from world to device pixels.
FastFillTarget Graphics::fastTarget(const QTransform& device) const
{
    const bool smooth = smoothing_ == SmoothingModeHighQuality || smoothing_ == SmoothingModeAntiAlias;
    return {device_, &device, clip_.get(), smooth, clipVersion_, clipRegion_.get()};
}

// World to device for a shape's outline: pixel centres sit half a pixel in unless the pixel
// offset mode puts them on whole coordinates.
QTransform Graphics::shapeToDevice() const
{
    QTransform device = world_->ToQt();
    if (!(pixelOffset_ == PixelOffsetModeHighQuality || pixelOffset_ == PixelOffsetModeHalf))
        device *= QTransform::fromTranslate(kCentreShift, kCentreShift);
    return device;
}

// A thin smoothed line drawn straight into the image's pixels where that gives Qt's pixels.
bool Graphics::fastStroke(const Pen& pen, const PointF* points, int count, ThinStrokeShape shape)
{
    const QTransform device = shapeToDevice();
    return TryFastStroke(fastTarget(device), beforePaint_, pen,
                         points, count, shape);
}

// A solid polygon filled straight into the image's pixels where that gives Qt's pixels.
bool Graphics::fastFill(const Brush& brush, const PointF* points, int count, bool winding)
{
    const QTransform device = shapeToDevice();
    return TryFastFillPolygon(fastTarget(device), beforePaint_, brush, points, count, winding);
}

Status Graphics::FillRectangle(const Brush& brush, const RectF& rect)
{
    const PointF corners[4] = {{rect.X, rect.Y}, {rect.X + rect.Width, rect.Y},
                               {rect.X + rect.Width, rect.Y + rect.Height}, {rect.X, rect.Y + rect.Height}};
    if (fillWholePixels(brush, corners, 4))
        return Ok;
    QPainterPath p;
    p.addRect(QRectF(rect.X, rect.Y, rect.Width, rect.Height));
    return fill(brush, p);
}

Status Graphics::DrawEllipse(const Pen& pen, const RectF& rect)
{
    GraphicsPath p;
    p.AddEllipse(rect);
    return stroke(pen, p.ToQt());
}

Status Graphics::FillEllipse(const Brush& brush, const RectF& rect)
{
    GraphicsPath p;
    p.AddEllipse(rect);
    return fill(brush, p.ToQt());
}

Status Graphics::DrawArc(const Pen& pen, const RectF& rect, float startAngle, float sweepAngle)
{
    GraphicsPath p;
    p.AddArc(rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
    return stroke(pen, p.ToQt());
}

Status Graphics::DrawPie(const Pen& pen, const RectF& rect, float startAngle, float sweepAngle)
{
    GraphicsPath p;
    p.AddPie(rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
    return stroke(pen, p.ToQt());
}

Status Graphics::FillPie(const Brush& brush, const RectF& rect, float startAngle, float sweepAngle)
{
    GraphicsPath p;
    p.AddPie(rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
    return fill(brush, p.ToQt());
}

Status Graphics::DrawPolygon(const Pen& pen, const PointF* points, int count)
{
    if (!points || count < 2)
        return InvalidParameter;
    if (fastStroke(pen, points, count, ThinStrokeShape::ClosedPath))
        return Ok;
    GraphicsPath p;
    p.AddPolygon(points, count);
    return stroke(pen, p.ToQt());
}

Status Graphics::FillPolygon(const Brush& brush, const PointF* points, int count, FillMode mode)
{
    if (!points || count < 3)
        return InvalidParameter;
    if (fillWholePixels(brush, points, count) || fastFill(brush, points, count, mode == FillModeWinding))
        return Ok;
    GraphicsPath p(mode);
    p.AddPolygon(points, count);
    return fill(brush, p.ToQt());
}

Status Graphics::FillAndDrawPolygon(const Brush& brush, const Pen& pen, const PointF* points, int count)
{
    if (!points || count < 3)
        return InvalidParameter;
    if (fillWholePixels(brush, points, count))
        return DrawPolygon(pen, points, count);
    if (fastFill(brush, points, count, false))
        return DrawPolygon(pen, points, count);
    GraphicsPath p;
    p.AddPolygon(points, count);
    const QPainterPath outline = p.ToQt();
    Session s(*this);
    if (!s.ok())
        return Win32Error;
    brush.Fill(s.painter(), outline);
    if (!fastStroke(pen, points, count, ThinStrokeShape::ClosedPath))
        strokeWith(s.painter(), pen, outline);
    return Ok;
}

Status Graphics::DrawCurve(const Pen& pen, const PointF* points, int count, float tension)
{
    if (!points || count < 2)
        return InvalidParameter;
    GraphicsPath p;
    p.AddCurve(points, count, tension);
    return stroke(pen, p.ToQt());
}

Status Graphics::DrawClosedCurve(const Pen& pen, const PointF* points, int count, float tension)
{
    if (!points || count < 2)
        return InvalidParameter;
    GraphicsPath p;
    p.AddClosedCurve(points, count, tension);
    return stroke(pen, p.ToQt());
}

Status Graphics::FillClosedCurve(const Brush& brush, const PointF* points, int count, float tension, FillMode mode)
{
    if (!points || count < 3)
        return InvalidParameter;
    GraphicsPath p(mode);
    p.AddClosedCurve(points, count, tension);
    return fill(brush, p.ToQt());
}

Status Graphics::DrawPath(const Pen& pen, const GraphicsPath& path)
{
    return stroke(pen, path.ToQt());
}

Status Graphics::FillPath(const Brush& brush, const GraphicsPath& path)
{
    return fill(brush, path.ToQt());
}

Status Graphics::DrawImage(const QImage& image, float x, float y)
{
    return DrawImage(image, RectF{x, y, float(image.width()), float(image.height())},
                     RectF{0, 0, float(image.width()), float(image.height())});
}

Status Graphics::BlendImage(const QImage& image, int x, int y, const SpriteRuns* runs)
{
    if (image.isNull())
        return InvalidParameter;
    const QTransform device = world_->ToQt();
    if (TryFastBlendImage(fastTarget(device), beforePaint_, image, x, y, runs))
        return Ok;
    return DrawImage(image, float(x), float(y));
}

bool Graphics::LayLevels(const QImage& image, const LaidLevels& levels, int x, int y)
{
    const QTransform device = world_->ToQt();
    return TryFastLayLevels(fastTarget(device), beforePaint_, image,
                            levels, x, y);
}

Status Graphics::DrawImage(const QImage& image, const RectF& dest, const RectF& source,
                           const ImageAttributes* attributes)
{
    if (image.isNull())
        return InvalidParameter;
    Session s(*this);
    if (!s.ok())
        return Win32Error;
    // Images are placed on pixel edges whatever the pixel offset.
    if (!(pixelOffset_ == PixelOffsetModeHighQuality || pixelOffset_ == PixelOffsetModeHalf))
        s.painter().setWorldTransform(world_->ToQt());
    if (attributes)
        s.painter().setOpacity(std::clamp(double(attributes->AlphaScale()), 0.0, 1.0));
    s.painter().drawImage(QRectF(dest.X, dest.Y, dest.Width, dest.Height), image,
                          QRectF(source.X, source.Y, source.Width, source.Height));
    return Ok;
}

// --- text

RectF Graphics::MeasureString(const QString& text, const Font& font, const PointF& origin,
                              const StringFormat* format) const
{
    // A device without a resolution (an empty image) measures as no device does: with it,
    // every text would measure 0 high.
    const int dpi = device_ ? std::max(device_->logicalDpiY(), 0) : 0;
    const bool typographic = format && format->Typographic();
    float width = float(font.Advance(text, dpi));
    if (!typographic && !text.isEmpty())
        width += 2 * StringPadding(font.EmPixels());
    return {origin.X, origin.Y, width, float(font.Height(dpi))};
}

Status Graphics::DrawString(const QString& text, const Font& font, const PointF& origin, const Brush& brush,
                            const StringFormat* format)
{
    Session s(*this);
    if (!s.ok())
        return Win32Error;
    const int dpi = device_->logicalDpiY();
    const QFont qf = font.ToQFont(dpi);
    // A device without a resolution has metrics of its own (nothing is drawn on it).
    const double ascent = dpi > 0 ? font.Ascent(dpi) : QFontMetricsF(qf, device_).ascent();
    const bool typographic = format && format->Typographic();
    const float x = origin.X + (typographic ? 0.0f : StringPadding(font.EmPixels()));
    const QPointF baseline(x, origin.Y + ascent);
    QPainter& p = s.painter();
    // Text sits on pixel edges like images.
    if (!(pixelOffset_ == PixelOffsetModeHighQuality || pixelOffset_ == PixelOffsetModeHalf))
        p.setWorldTransform(world_->ToQt());
    QFont drawn = qf;
    if (textHint_ == TextRenderingHintSingleBitPerPixelGridFit || textHint_ == TextRenderingHintSingleBitPerPixel)
        drawn.setStyleStrategy(QFont::NoAntialias);
    // A long text is drawn where the device shows it, placed as it is measured.
    QString shown = text;
    QPointF at = baseline;
    if (text.size() > Font::kLongText) {
        bool invertible = false;
        const QTransform toText = p.combinedTransform().inverted(&invertible);
        if (!invertible)
            return Ok;
        const QRectF seen = toText.mapRect(QRectF(0, 0, device_->width(), device_->height()));
        const double margin = 2.0 * font.EmPixels();  // for glyphs reaching beyond their advance
        double start = 0;
        const auto [first, last] =
            font.CharactersBetween(text, seen.left() - x - margin, seen.right() - x + margin, start, dpi);
        if (first >= last)
            return Ok;
        shown = text.mid(first, last - first);
        at.setX(x + start);
    }
    if (const SolidBrush* solid = brush.AsSolid()) {
        // One pen per colour: a text in the colour of the last makes no new one.
        thread_local QPen textPen(Qt::black);
        const QColor colour = ToQColor(solid->GetColor());
        if (textPen.color() != colour)
            textPen = QPen(colour);
        p.setPen(textPen);
        if (!DrawShapedText(p, drawn, at, shown)) {
            p.setFont(drawn);
            p.drawText(at, shown);
        }
        return Ok;
    }
    QPainterPath glyphs;
    glyphs.addText(at, drawn, shown);
    brush.Fill(p, glyphs);
    return Ok;
}

}  // namespace gdiplus
