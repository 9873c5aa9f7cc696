// Brushes and pens of the GDI+-like layer: solid, hatched (53 patterns), texture,
// linear gradient and path gradient brushes, and float-width pens with dash styles,
// caps, joins and an optional brush fill. Every colour carries its own alpha.
#pragma once

#include "platform/gdiplus/GdiPlusPath.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

class QBrush;
class QPainter;
class QPen;
class QColor;

namespace gdiplus {

// Fills the outline through a painter in bands of rows. Qt's raster engine hands the
// rows of a large fill to its worker threads; for the many tall, thin shapes of a chart
// the hand-over costs far more than the filling. The pixels are the same.
void FillPathInBands(QPainter& painter, const QPainterPath& outline, const QBrush& brush);

class SolidBrush;

class Brush {
public:
    virtual ~Brush() = default;
    virtual std::unique_ptr<Brush> Clone() const = 0;
    // Fills the outline (world coordinates of the painter).
    virtual void Fill(QPainter& painter, const QPainterPath& outline) const;
    // The brush as Qt brush in world coordinates of the painter.
    virtual QBrush ToQBrush(const QPainter& painter) const = 0;
    // The brush itself when it is a solid one, else null: asked for every shape filled,
    // where comparing types costs a comparison of their names.
    virtual const SolidBrush* AsSolid() const { return nullptr; }
};

class SolidBrush : public Brush {
public:
    explicit SolidBrush(ARGB color) : color_(color) {}
    std::unique_ptr<Brush> Clone() const override { return std::make_unique<SolidBrush>(*this); }
    QBrush ToQBrush(const QPainter& painter) const override;
    const SolidBrush* AsSolid() const override { return this; }
    ARGB GetColor() const { return color_; }
    void SetColor(ARGB c) { color_ = c; }

private:
    ARGB color_;
};

// The 8 × 8 pattern of a hatch style: one byte per row, the leftmost pixel in the top bit.
const std::array<std::uint8_t, 8>& HatchPattern(HatchStyle style);

// Hatches are aligned with the device pixels, whatever the world transform.
class HatchBrush : public Brush {
public:
    HatchBrush(HatchStyle style, ARGB foreColor, ARGB backColor);
    std::unique_ptr<Brush> Clone() const override { return std::make_unique<HatchBrush>(*this); }
    QBrush ToQBrush(const QPainter& painter) const override;
    HatchStyle GetHatchStyle() const { return style_; }
    ARGB GetForegroundColor() const { return fore_; }
    ARGB GetBackgroundColor() const { return back_; }
    QImage PatternImage() const;

private:
    HatchStyle style_;
    ARGB fore_;
    ARGB back_;
};

class ImageAttributes {
public:
    // The colour matrix the callers use: identity with the alpha scaled.
    void SetAlphaScale(float scale) { alphaScale_ = scale; }
    float AlphaScale() const { return alphaScale_; }

private:
    float alphaScale_ = 1.0f;
};

class TextureBrush : public Brush {
public:
    explicit TextureBrush(const QImage& image, WrapMode mode = WrapModeTile, const ImageAttributes* attributes = nullptr);
    std::unique_ptr<Brush> Clone() const override { return std::make_unique<TextureBrush>(*this); }
    QBrush ToQBrush(const QPainter& painter) const override;
    void SetWrapMode(WrapMode mode) { mode_ = mode; }
    WrapMode GetWrapMode() const { return mode_; }
    const QImage& Image() const { return image_; }

private:
    QImage image_;
    WrapMode mode_;
};

// Colours along a gradient: interpolated between blend stops at positions 0..1.
struct ColorBlend {
    std::vector<ARGB> Colors;
    std::vector<float> Positions;
    // At least two stops, else InvalidParameter.
    Status Set(const ARGB* colors, const float* positions, int count);
    // Inline: gradients ask it once for every pixel they fill.
    ARGB At(float position) const
    {
        if (Colors.empty())
            return 0;
        if (position <= Positions.front())
            return Colors.front();
        for (std::size_t i = 1; i < Colors.size(); ++i) {
            if (position <= Positions[i]) {
                const float span = Positions[i] - Positions[i - 1];
                const float f = span > 0 ? (position - Positions[i - 1]) / span : 1.0f;
                const ARGB a = Colors[i - 1], b = Colors[i];
                // Rounds half away from zero; the sum is exact in double.
                auto mix = [f](unsigned u, unsigned v) {
                    const float m = u + (float(v) - float(u)) * f;
                    return m <= 0 ? 0u : unsigned(double(m) + 0.5);
                };
                return MakeARGB(mix(AlphaOf(a), AlphaOf(b)), mix(RedOf(a), RedOf(b)), mix(GreenOf(a), GreenOf(b)),
                                mix(BlueOf(a), BlueOf(b)));
            }
        }
        return Colors.back();
    }
};

class LinearGradientBrush : public Brush {
public:
    LinearGradientBrush(const RectF& rect, ARGB color1, ARGB color2, LinearGradientMode mode);
    // Angle in degrees clockwise from the x axis.
    LinearGradientBrush(const RectF& rect, ARGB color1, ARGB color2, float angle, bool isAngleScalable);
    std::unique_ptr<Brush> Clone() const override { return std::make_unique<LinearGradientBrush>(*this); }
    QBrush ToQBrush(const QPainter& painter) const override;

    Status SetPresetBlend(const ARGB* colors, const float* positions, int count);
    const ColorBlend& GetBlend() const { return blend_; }
    RectF GetRectangle() const { return rect_; }
    void SetWrapMode(WrapMode mode) { mode_ = mode; }
    WrapMode GetWrapMode() const { return mode_; }
    // Start and end points of the colour ramp (position 0 and 1).
    PointF StartPoint() const { return start_; }
    PointF EndPoint() const { return end_; }
    ARGB ColorAt(const PointF& p) const;

private:
    void placeAlong(float angle, bool scalable);
    RectF rect_;
    ColorBlend blend_;
    PointF start_, end_;
    WrapMode mode_ = WrapModeTile;
};

// Colours run from the outline (position 0) to the centre point (position 1) along
// straight rays: each edge of the outline forms a triangle with the centre, and a
// point takes the fraction of its way from the centre to that edge. The fill is
// rasterised into an image at the device resolution and painted through the outline.
class PathGradientBrush : public Brush {
public:
    explicit PathGradientBrush(const GraphicsPath& path);
    std::unique_ptr<Brush> Clone() const override { return std::make_unique<PathGradientBrush>(*this); }
    void Fill(QPainter& painter, const QPainterPath& outline) const override;
    QBrush ToQBrush(const QPainter& painter) const override;

    PointF GetCenterPoint() const { return center_; }
    void SetCenterPoint(const PointF& p) { center_ = p; }
    void SetCenterColor(ARGB c);
    void SetSurroundColor(ARGB c);
    Status SetPresetBlend(const ARGB* colors, const float* positions, int count);
    const ColorBlend& GetBlend() const { return blend_; }
    RectF GetRectangle() const;
    // Colour of a point in path coordinates (transparent outside the triangles).
    ARGB ColorAt(const PointF& p) const;

private:
    // Edges grouped by their direction seen from the centre, so that a point tests only
    // the few edges its ray can meet.
    struct EdgeIndex {
        struct Edge {
            double ax, ay;  // the edge's start seen from the centre
            double ex, ey;  // the edge's direction
            double ns;      // cross product of the two: the numerator of the distance
            double inverseNs;
        };
        PointF center{};
        int bins = 0;  // bin k takes the pseudo-angles [4k / bins, 4(k + 1) / bins)
        int binOf(double pseudoAngle) const { return std::clamp(int(pseudoAngle * (bins / 4.0)), 0, bins - 1); }
        std::vector<Edge> list;
        std::vector<int> start;  // bin k holds edges[start[k]] .. edges[start[k + 1] - 1]
        std::vector<int> edges;  // numbers in list
        std::vector<int> everywhere;  // edges whose direction cannot be told reliably
        std::vector<PointF> boundary;  // the first direction of each bin, and the end
    };
    static void considerEdge(const EdgeIndex::Edge& e, double dx, double dy, double& reach);
    // Blend position of a point (0 outline, 1 centre), or -1 outside every triangle.
    float positionOf(double x, double y) const;
    // Bin: the bin of the previous point, a hint; it becomes this point's bin.
    float positionOf(double x, double y, const EdgeIndex& index, int& bin) const;
    // How far beyond the point edge i meets the ray from the centre (in units of the
    // point's distance), or a negative number when it does not count.
    double edgeDistance(std::size_t i, double dx, double dy) const;
    EdgeIndex indexEdges() const;
    // The image of the gradient over the area; with an outline, only the pixels that
    // painting through it can reach are computed.
    // Repeated renderings of the same gradient over the same area come from a cache.
    QImage render(const QRectF& area, double scale, const QPainterPath* outline, const QRectF& visible) const;
    QImage renderPixels(const QRectF& area, double scale, const QPainterPath* outline, const QRectF& visible) const;

    std::vector<PointF> outline_;  // closed polygons, flattened, figures separated by NaN
    PointF center_;
    ColorBlend blend_;
    RectF bounds_;
};

class Pen {
public:
    explicit Pen(ARGB color, float width = 1.0f);
    Pen(const Pen& other);
    Pen& operator=(const Pen& other);
    ~Pen();

    void SetColor(ARGB c)
    {
        color_ = c;
        qpenValid_ = false;
    }
    ARGB GetColor() const { return color_; }
    void SetWidth(float w)
    {
        width_ = w;
        qpenValid_ = false;
    }
    float GetWidth() const { return width_; }
    void SetDashStyle(DashStyle s)
    {
        dash_ = s;
        qpenValid_ = false;
    }
    DashStyle GetDashStyle() const { return dash_; }
    void SetLineCap(LineCap start, LineCap end, DashCap dash);
    LineCap GetStartCap() const { return startCap_; }
    LineCap GetEndCap() const { return endCap_; }
    DashCap GetDashCap() const { return dashCap_; }
    void SetLineJoin(LineJoin j)
    {
        join_ = j;
        qpenValid_ = false;
    }
    LineJoin GetLineJoin() const { return join_; }
    // The stroke is filled by a copy of the brush (nullptr: the pen's colour).
    void SetBrush(const Brush* brush);
    const Brush* GetBrush() const { return brush_.get(); }

    // The same Qt pen object while the pen is unchanged: a painter given it again skips
    // its pen set-up.
    const QPen& ToQPen() const;

private:
    ARGB color_;
    float width_;
    DashStyle dash_ = DashStyleSolid;
    LineCap startCap_ = LineCapFlat;
    LineCap endCap_ = LineCapFlat;
    DashCap dashCap_ = DashCapFlat;
    LineJoin join_ = LineJoinMiter;
    std::unique_ptr<Brush> brush_;
    mutable std::unique_ptr<QPen> qpen_;
    mutable bool qpenValid_ = false;
};

QColor ToQColor(ARGB c);

// Forgets the path gradient renderings kept for reuse (tests start without them).
void ClearPathGradientCache();

}  // namespace gdiplus
