// Brushes and pens of the GDI+-like layer: solid, hatched (53 patterns), texture,
// linear gradient and path gradient brushes, and float-width pens with dash styles,
// caps, joins and an optional brush fill. Every colour carries its own alpha.
#pragma once

#include "platform/gdiplus/GdiPlusPath.h"

#include <QImage>

#include <array>
#include <memory>
#include <vector>

class QBrush;
class QPainter;
class QPen;
class QColor;

namespace gdiplus {

class Brush {
public:
    virtual ~Brush() = default;
    virtual std::unique_ptr<Brush> Clone() const = 0;
    // Fills the outline (world coordinates of the painter).
    virtual void Fill(QPainter& painter, const QPainterPath& outline) const;
    // The brush as Qt brush in world coordinates of the painter.
    virtual QBrush ToQBrush(const QPainter& painter) const = 0;
};

class SolidBrush : public Brush {
public:
    explicit SolidBrush(ARGB color) : color_(color) {}
    std::unique_ptr<Brush> Clone() const override { return std::make_unique<SolidBrush>(*this); }
    QBrush ToQBrush(const QPainter& painter) const override;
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
    ARGB At(float position) const;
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
    // Blend position of a point (0 outline, 1 centre), or -1 outside every triangle.
    float positionOf(double x, double y) const;
    QImage render(const QRectF& area, double scale) const;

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

    void SetColor(ARGB c) { color_ = c; }
    ARGB GetColor() const { return color_; }
    void SetWidth(float w) { width_ = w; }
    float GetWidth() const { return width_; }
    void SetDashStyle(DashStyle s) { dash_ = s; }
    DashStyle GetDashStyle() const { return dash_; }
    void SetLineCap(LineCap start, LineCap end, DashCap dash);
    LineCap GetStartCap() const { return startCap_; }
    LineCap GetEndCap() const { return endCap_; }
    DashCap GetDashCap() const { return dashCap_; }
    void SetLineJoin(LineJoin j) { join_ = j; }
    LineJoin GetLineJoin() const { return join_; }
    // The stroke is filled by a copy of the brush (nullptr: the pen's colour).
    void SetBrush(const Brush* brush);
    const Brush* GetBrush() const { return brush_.get(); }

    QPen ToQPen() const;

private:
    ARGB color_;
    float width_;
    DashStyle dash_ = DashStyleSolid;
    LineCap startCap_ = LineCapFlat;
    LineCap endCap_ = LineCapFlat;
    DashCap dashCap_ = DashCapFlat;
    LineJoin join_ = LineJoinMiter;
    std::unique_ptr<Brush> brush_;
};

QColor ToQColor(ARGB c);

}  // namespace gdiplus
