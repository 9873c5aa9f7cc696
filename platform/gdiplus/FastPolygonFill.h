// Solid-colour and simple gradient polygon fills written straight into a 32-bit image. Qt
// spends most of a small polygon's time on per-call set-up (outline conversion, span
// generation, blend dispatch); charts draw thousands of them (map shapes, surface
// triangles, the shaded sides of 3D bars). The fill gives the pixels Qt's raster engine
// gives with a source-over brush, up to rounding of the coverage: antialiased by the exact
// area each pixel has inside, aliased by pixel centres.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class QImage;
class QRegion;
class QPaintDevice;
class QPainterPath;
class QPointF;
class QRect;
class QTransform;

namespace gdiplus {

class Brush;
class Pen;
struct PointF;

// Fills the polygon (device coordinates) with a non-premultiplied ARGB colour, clipped to
// Clip (device pixels) and, where given, to the region Mask (as Qt cuts a fill to a clip
// of many rectangles). False, drawing nothing, unless the image is RGB32 or premultiplied
// ARGB32 and every coordinate is finite.
bool FillPolygonSolid(QImage& image, const QRect& clip, const QPointF* points, int count, std::uint32_t argb,
                      bool winding, bool antialias, const QRegion* mask = nullptr);

// Fills the rectangle (device pixels) with the colour as Qt fills a rectangle of whole
// pixels, clipped to Clip. False, drawing nothing, unless the image is of a format above.
bool FillRectangleSolid(QImage& image, const QRect& clip, const QRect& rect, std::uint32_t argb);

// A linear gradient with two stops, non-premultiplied ARGB From at position 0 and To at 1,
// whose line runs along x or along y. Start and End are world coordinates, placed on the
// device by the translation (Dx, Dy); beyond them the colours are padded or repeated.
struct TwoStopGradient {
    double startX = 0, startY = 0;
    double endX = 0, endY = 0;
    double dx = 0, dy = 0;
    std::uint32_t from = 0, to = 0;
    bool repeat = false;
};

// Fills the polygon (device coordinates) as above with the gradient, each pixel taking
// the colour Qt's gradient table gives it. False, drawing nothing, also for a gradient
// whose line is neither horizontal nor vertical, or so short that its positions leave the
// range of Qt's fixed-point steps.
bool FillPolygonLinearGradient(QImage& image, const QRect& clip, const QPointF* points, int count,
                               const TwoStopGradient& gradient, bool winding, bool antialias,
                               const QRegion* mask = nullptr);

// Where a graphics object's fill lands: its device, the transform from world to device
// coordinates, its clip (device coordinates; null: none) and its smoothing.
struct FastFillTarget {
    QPaintDevice* device = nullptr;
    const QTransform* toDevice = nullptr;
    const QPainterPath* clip = nullptr;
    bool antialias = false;
    // Names the clip for as long as it stays as it is (a new clip, a new number); 0: unnamed.
    std::uint64_t clipId = 0;
    // The clip as a region when it is of whole pixels.
    const QRegion* clipRegion = nullptr;
};

// The fill of a graphics object when it can be done here: a solid brush or a two-stop
// linear gradient brush as above, an image device of a format above, a translation only,
// and no clip, a clip of whole pixels (a region) or one holding the shape. BeforePaint
// runs first, as before any painting on the device. False, with nothing done, otherwise.
bool TryFastFillPolygon(const FastFillTarget& target, const std::function<void()>& beforePaint, const Brush& brush,
                        const PointF* points, int count, bool winding);

// Where each row of a sprite (a premultiplied image laid many times) is clear, opaque or
// partly covering, found once when the sprite is made: laying it skips the clear pixels
// and copies the opaque ones. Built again whenever the image changes.
struct SpriteRuns {
    // Row y's runs are Runs[Rows[y]] up to Runs[Rows[y + 1]], two words each: the first
    // pixel, shifted left by one with 1 for an opaque run, and the length. Clear pixels
    // are in no run.
    std::vector<std::uint32_t> Rows;
    std::vector<std::uint32_t> Runs;
    int Width = 0, Height = 0;
    // Empty unless the image is premultiplied ARGB32.
    void Build(const QImage& Image);
    void clear()
    {
        Rows.clear();
        Runs.clear();
        Width = Height = 0;
    }
    bool Fits(const QImage& Image) const;
};

// The same for a solid rectangle of whole device pixels.
// An image of premultiplied pixels laid over the device with its top left corner at the
// whole pixel (X, Y) (world coordinates), each pixel as a fill through a shape lays its
// colour: p + p̄·(255 − alpha of p). The same conditions as above; false, with nothing
// done, otherwise.
// Runs, when given, are the image's own (SpriteRuns::Build).
bool TryFastBlendImage(const FastFillTarget& target, const std::function<void()>& beforePaint, const QImage& Image,
                       int X, int Y, const SpriteRuns* Runs = nullptr);

// What a drawing that lays some pixels more than once (a stroke's overlapping pieces) does
// to a background: Image holds the premultiplied pixels it lays on a transparent one, and
// for each pixel that a single blend of its Image pixel would not give exactly, that pixel
// is 0 in Image and Pixels holds its place (y * width + x, ascending) and Tables 4 * 256
// bytes: the blue, green, red and alpha level each background level becomes.
struct LaidLevels {
    std::vector<std::uint32_t> Pixels;
    std::vector<std::uint8_t> Tables;
    SpriteRuns Runs;  // of Image
    void clear()
    {
        Pixels.clear();
        Tables.clear();
        Runs.clear();
    }
};

// Records Draw (which draws on the image it is given) as Image and Levels: Draw runs on a
// transparent image and on one of each grey level, of Image's size. Image comes cleared.
void RecordLaidLevels(QImage& Image, LaidLevels& Levels, const std::function<void(QImage&)>& Draw);

// Image and Levels laid as TryFastBlendImage lays an image, the recorded pixels through
// their tables: the very pixels the recorded drawing gives there. The same conditions, and
// the image wholly inside the device and its clip; false, with nothing done, otherwise.
bool TryFastLayLevels(const FastFillTarget& target, const std::function<void()>& beforePaint, const QImage& Image,
                      const LaidLevels& Levels, int X, int Y);

// The line Qt's raster engine draws through Points (device coordinates) with a smoothed
// solid pen no wider than a pixel, written straight into the image: the same pixels, each
// blended as often and in the order Qt blends it. Opacity 256 is a pen of width 0 or 1,
// 256 × width a thinner one; Caps: a pen whose ends are not flat (they reach half a pixel
// beyond the end points unless the line ends where it starts). Clip and Mask as for the
// fills above. False, drawing nothing,
// unless the image is of a format above and not too large, and every coordinate finite
// and within reach of the device.
bool StrokeThinPolyline(QImage& image, const QRect& clip, const QPointF* points, int count, std::uint32_t argb,
                        int opacity, bool caps, const QRegion* mask = nullptr);

// What the points of a stroke are: a polyline drawn as such (every point kept), or the
// points of a path, open or closed.
enum class ThinStrokeShape { Polyline, OpenPath, ClosedPath };

// The stroke of a graphics object when it can be done here: a solid pen without a brush,
// no wider than a pixel, smoothing on, and the device and clip of TryFastFillPolygon.
// BeforePaint runs first. False, with nothing done, otherwise.
bool TryFastStroke(const FastFillTarget& target, const std::function<void()>& beforePaint, const Pen& pen,
                   const PointF* points, int count, ThinStrokeShape shape);

bool TryFastFillRectangle(const FastFillTarget& target, const std::function<void()>& beforePaint,
                          std::uint32_t argb, const QRect& rect);

}  // namespace gdiplus
