// The drawing surface of the GDI+-like layer: a QPainter on a paint device, opened
// for each operation so that another painter (the GDI-like layer on the same
// buffer) may draw in between, or kept open between operations when every other
// user of the device ends it first (KeepPainter). It keeps its own state — smoothing,
// pixel offset, interpolation, text hint, world transform and clip — and applies it
// to each operation.
#pragma once

#include "platform/gdiplus/GdiPlusBrush.h"
#include "platform/gdiplus/GdiPlusText.h"

#include <QTransform>

#include <cstdint>
#include <functional>
#include <memory>

class QPainter;

class QPaintDevice;
class QRegion;

namespace gdiplus {

struct FastFillTarget;
struct LaidLevels;
enum class ThinStrokeShape;
struct SpriteRuns;

class Graphics {
public:
    // BeforePaint runs before every operation (e.g. to end another painter on the device).
    explicit Graphics(QPaintDevice* device, std::function<void()> beforePaint = {});
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    QPaintDevice* Device() const { return device_; }

    // Keeps one painter open across operations. Only for a device whose other users call
    // the routine of PainterEnder before they paint on it or touch its pixels.
    void KeepPainter(bool keep);
    // Ends the open painter (if any); the next operation opens it again.
    void Flush();
    // A routine that ends this object's open painter, safe to call after it is gone.
    std::function<void()> PainterEnder() const;

    // --- settings
    Status SetSmoothingMode(SmoothingMode mode);
    SmoothingMode GetSmoothingMode() const { return smoothing_; }
    Status SetPixelOffsetMode(PixelOffsetMode mode);
    PixelOffsetMode GetPixelOffsetMode() const { return pixelOffset_; }
    Status SetInterpolationMode(InterpolationMode mode);
    InterpolationMode GetInterpolationMode() const { return interpolation_; }
    Status SetTextRenderingHint(TextRenderingHint hint);
    TextRenderingHint GetTextRenderingHint() const { return textHint_; }
    Status SetPageUnit(Unit unit);
    float GetDpiX() const { return DefaultDpi; }
    float GetDpiY() const { return DefaultDpi; }

    // --- world transform
    Matrix GetTransform() const;
    // The world transform as Qt's (a copy of no allocation).
    QTransform GetQtTransform() const;
    Status SetTransform(const Matrix& m);
    Status ResetTransform();
    Status TranslateTransform(float dx, float dy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(float degrees, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(float sx, float sy, MatrixOrder order = MatrixOrderPrepend);
    Status MultiplyTransform(const Matrix& m, MatrixOrder order = MatrixOrderPrepend);

    // --- clipping (world coordinates; kept in device coordinates)
    Status SetClip(const RectF& rect, CombineMode mode = CombineModeReplace);
    Status SetClip(const Rect& rect, CombineMode mode = CombineModeReplace);
    Status SetClip(const GraphicsPath& path, CombineMode mode = CombineModeReplace);
    Status SetClip(const QRegion& deviceRegion, CombineMode mode = CombineModeReplace);
    Status ResetClip();
    bool IsClipped() const;
    // The visible part of the device under the clip, in world coordinates.
    RectF GetVisibleClipBounds() const;

    // --- drawing
    Status Clear(ARGB color);
    Status DrawLine(const Pen& pen, float x1, float y1, float x2, float y2);
    Status DrawLines(const Pen& pen, const PointF* points, int count);
    // Runs proc(0) .. proc(count - 1), possibly at once on several threads, and returns
    // when all have run.
    using StripRunner = std::function<void(int count, const std::function<void(int)>& proc)>;
    // DrawLines with the picture split into `strips` columns that `run` may draw at once.
    // Only where that gives the same pixels (a smoothed thin solid pen on an image, points
    // going one way across); otherwise it is DrawLines.
    Status DrawLinesInStrips(const Pen& pen, const PointF* points, int count, int strips, const StripRunner& run);
    Status DrawRectangle(const Pen& pen, const RectF& rect);
    Status FillRectangle(const Brush& brush, const RectF& rect);
    Status DrawEllipse(const Pen& pen, const RectF& rect);
    Status FillEllipse(const Brush& brush, const RectF& rect);
    Status DrawArc(const Pen& pen, const RectF& rect, float startAngle, float sweepAngle);
    Status DrawPie(const Pen& pen, const RectF& rect, float startAngle, float sweepAngle);
    Status FillPie(const Brush& brush, const RectF& rect, float startAngle, float sweepAngle);
    Status DrawPolygon(const Pen& pen, const PointF* points, int count);
    Status FillPolygon(const Brush& brush, const PointF* points, int count, FillMode mode = FillModeAlternate);
    // FillPolygon then DrawPolygon, the same pixels with one outline and one painter.
    Status FillAndDrawPolygon(const Brush& brush, const Pen& pen, const PointF* points, int count);
    Status DrawCurve(const Pen& pen, const PointF* points, int count, float tension = 0.5f);
    Status DrawClosedCurve(const Pen& pen, const PointF* points, int count, float tension = 0.5f);
    Status FillClosedCurve(const Brush& brush, const PointF* points, int count, float tension = 0.5f,
                           FillMode mode = FillModeAlternate);
    Status DrawPath(const Pen& pen, const GraphicsPath& path);
    Status FillPath(const Brush& brush, const GraphicsPath& path);
    // Images keep their alpha; the attributes scale it.
    Status DrawImage(const QImage& image, float x, float y);
    // An image of premultiplied pixels laid at a whole-pixel place as a filled shape lays
    // its pixels there (a shape drawn once into the image and laid many times); runs, when
    // given, those of the image.
    Status BlendImage(const QImage& image, int x, int y, const SpriteRuns* runs = nullptr);
    // An image and levels recorded by RecordLaidLevels laid at a whole-pixel place: the
    // recorded drawing's very pixels. False, with nothing done, where they cannot be laid
    // so (a device that is not an image, a clip of another form).
    bool LayLevels(const QImage& image, const LaidLevels& levels, int x, int y);
    Status DrawImage(const QImage& image, const RectF& dest, const RectF& source,
                     const ImageAttributes* attributes = nullptr);

    // --- text: the origin is the top-left corner of the text's cell
    Status DrawString(const QString& text, const Font& font, const PointF& origin, const Brush& brush,
                      const StringFormat* format = nullptr);
    RectF MeasureString(const QString& text, const Font& font, const PointF& origin,
                        const StringFormat* format = nullptr) const;

private:
    class Session;
    QPainterPath strokeOutline(const Pen& pen, const QPainterPath& path) const;
    Status stroke(const Pen& pen, const QPainterPath& path);
    void strokeWith(QPainter& painter, const Pen& pen, const QPainterPath& path) const;
    Status fill(const Brush& brush, const QPainterPath& path);
    bool fillWholePixels(const Brush& brush, const PointF* points, int count);
    bool fastFill(const Brush& brush, const PointF* points, int count, bool winding);
    bool fastStroke(const Pen& pen, const PointF* points, int count, ThinStrokeShape shape);
    FastFillTarget fastTarget(const QTransform& device) const;
    QTransform shapeToDevice() const;
    Status combineClip(const QPainterPath& devicePath, CombineMode mode);
    // The clip combined as regions while it is one; false (nothing done) otherwise.
    bool combineClipRegion(const QRegion& deviceRegion, CombineMode mode);

    QPaintDevice* device_;
    std::function<void()> beforePaint_;
    SmoothingMode smoothing_ = SmoothingModeDefault;
    PixelOffsetMode pixelOffset_ = PixelOffsetModeDefault;
    InterpolationMode interpolation_ = InterpolationModeDefault;
    TextRenderingHint textHint_ = TextRenderingHintSystemDefault;
    std::unique_ptr<Matrix> world_;
    std::unique_ptr<QPainterPath> clip_;  // device coordinates; nullptr: no clip
    std::unique_ptr<QRegion> clipRegion_;  // the clip when it is of whole pixels (clip_ too)
    bool keep_ = false;
    std::shared_ptr<QPainter> open_;  // the painter kept open (KeepPainter)
    std::uint64_t clipVersion_ = 0;      // names clip_: a new number for every change
    std::uint64_t openClipVersion_ = 0;  // the clip the open painter has
};

}  // namespace gdiplus
