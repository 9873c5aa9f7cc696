/*
 * Turns brushes and pens into their Qt counterparts and fills outlines with them. A fill goes from
 * Brush::Fill through ToQBrush to FillPathInBands, which paints the outline either in one call or
 * in clipped bands of rows, as the estimated span count decides. Hatch styles become 8 × 8 bit
 * patterns, built once and then shared, which a brush colours and lays out in device pixels.
 * Linear gradients reduce their rectangle and angle to a start and an end point, and both the Qt
 * gradient and the colour query work from these. A pen keeps its Qt pen between calls and rebuilds
 * it only after a setter has marked it stale.
 */
#include "platform/gdiplus/GdiPlusBrush.h"

#include <QBrush>
#include <QLinearGradient>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <limits>

namespace gdiplus {

QColor ToQColor(ARGB c)
{
    return QColor(int(RedOf(c)), int(GreenOf(c)), int(BlueOf(c)), int(AlphaOf(c)));
}

namespace {
constexpr double kMaxSpans = 90;

// Whether the whole outline surely stays under the span count of one band. Without curves,
// an edge gives at most |dx| + 2 (|dy| + 2) spans over its rows and each row one more, so
// small shapes (a triangle of a surface) need no counting row by row.
bool fitsOneBand(const QPainterPath& outline, const QTransform& world, int rows)
{
    // bandTops also starts a new band once one has 256 rows, so a shape this tall is left to its
    // count.
    if (rows >= 256)
        return false;
    // One inner run for each row, the same start value bandTops gives its rows.
    double sum = rows;
    QPointF last;
    for (int i = 0; i < outline.elementCount(); ++i) {
        const QPainterPath::Element& e = outline.elementAt(i);
        // Curve elements are control points and not ends of edges, so their distances are no edge
        // lengths; bandTops flattens the curves instead.
        if (e.isCurveTo() || e.type == QPainterPath::CurveToDataElement)
            return false;
        const QPointF p = world.map(QPointF(e.x, e.y));
        // The bound must not fall below what bandTops would count for the edge. From (0, 0) to
        // (10, 5) it adds 10 + 2 · (5 + 2) = 24, while bandTops spreads 10 + 2 · 6 = 22 over six
        // rows. A move starts a new figure and adds no edge.
        if (!e.isMoveTo())
            sum += std::abs(p.x() - last.x()) + 2 * (std::abs(p.y() - last.y()) + 2);
        if (sum > kMaxSpans)
            return false;
        last = p;
    }
    return true;
}

// Bands of rows such that each stays under the span count at which Qt splits a fill
// across its worker threads (which costs more than it saves on fills of this size). A row
// gives one span for its inner run and one for each partly covered pixel; those lie along
// the edges that do not run on pixel edges, and shallow edges put many into one row.
std::vector<int> bandTops(const QPainterPath& outline, const QTransform& world, const QRect& device)
{
    // The extra slot past the last row takes edges clamped to the bottom border; without it they
    // would be written beyond the table. The loop that cuts the bands does not read it.
    const int rows = device.height();
    std::vector<double> spans(std::size_t(rows) + 1, 1.0);
    for (const QPolygonF& poly : outline.toSubpathPolygons(world)) {
        for (int k = 0; k + 1 < poly.size(); ++k) {
            const QPointF a = poly[k], b = poly[k + 1];
            // A vertical or horizontal edge on whole coordinates leaves no pixel partly covered,
            // so it adds no spans.
            const bool onPixelEdge = (a.x() == b.x() && a.x() == std::round(a.x()))
                                     || (a.y() == b.y() && a.y() == std::round(a.y()));
            if (onPixelEdge)
                continue;
            // Clamped while still a double, since a far coordinate may not fit an int. An edge
            // wholly above the area counts in row 0, one wholly below in the spare slot.
            const int r0 = int(std::clamp(std::floor(std::min(a.y(), b.y())) - device.top(), 0.0, double(rows)));
            const int r1 = int(std::clamp(std::floor(std::max(a.y(), b.y())) - device.top(), 0.0, double(rows)));
            // The edge's width is shared evenly among its rows, plus two partly covered pixels in
            // each: 10 wide over six rows gives about 3.7 a row.
            const double perRow = std::abs(b.x() - a.x()) / (r1 - r0 + 1) + 2;
            for (int r = r0; r <= r1; ++r)
                spans[std::size_t(r)] += perRow;
        }
    }
    std::vector<int> tops{device.top()};
    double sum = 0;
    for (int r = 0; r < rows; ++r) {
        // Rows already in the current band, row r not included.
        const int height = device.top() + r - tops.back();
        // Row r opens the new band, so its spans count there and not in the old one. With 10 spans
        // a row, nine rows make 90 and the tenth starts a band. With 20 a row the limit is passed
        // in the fifth row, but the cut waits for eight rows, so dense bands may exceed the limit.
        // The last band may be shorter than eight.
        if (height >= 8 && (sum + spans[std::size_t(r)] > kMaxSpans || height >= 256)) {
            tops.push_back(device.top() + r);
            sum = 0;
        }
        sum += spans[std::size_t(r)];
    }
    return tops;
}
}  // namespace

void FillPathInBands(QPainter& painter, const QPainterPath& outline, const QBrush& brush)
{
    const QTransform world = painter.worldTransform();
    // Only the rows on the painter's surface are banded: an outline reaching far beyond it
    // (a point far off its axis) asked for a table of its whole height, and that height
    // went past the int range.
    const QPaintDevice* surface = painter.device();
    // Without a surface there is no height to limit the bands to.
    if (!surface) {
        painter.fillPath(outline, brush);
        return;
    }
    // Rounded outwards, so rows covered only in part belong to a band too. An outline off the
    // surface leaves no rows and takes the plain fill below.
    const QRect device = world.mapRect(outline.boundingRect())
                             .intersected(QRectF(0, 0, surface->width(), surface->height()))
                             .toAlignedRect();
    // Each band rasterises the whole outline again: only simple outlines are worth it, and
    // only with fewer elements than rows (a small outline of many vertices, a map shape,
    // costs more per band than the split spares).
    constexpr int kMaxBandedElements = 256;
    const int elements = outline.elementCount();
    // With eight rows or fewer bandTops could not cut at all. Rotated, sheared or perspective
    // transforms are filled in one piece.
    if (device.height() <= 8 || world.type() > QTransform::TxScale || elements > kMaxBandedElements
        || elements > device.height()) {
        painter.fillPath(outline, brush);
        return;
    }
    if (fitsOneBand(outline, world, device.height())) {
        painter.fillPath(outline, brush);
        return;
    }
    const std::vector<int> tops = bandTops(outline, world, device);
    if (tops.size() == 1) {
        painter.fillPath(outline, brush);
        return;
    }
    // The clip is set with the transform reset because the bands are device rows; the world
    // transform must be back before the fill, as outline and brush are in world coordinates.
    // Intersecting keeps the caller's own clip, and the restore drops this band's clip, without
    // which the next band would meet an empty one.
    for (std::size_t k = 0; k < tops.size(); ++k) {
        // QRect::bottom() is the last row inside, hence the 1: top 10 and height 20 give 29, and
        // the band ends before row 30.
        const int bottom = k + 1 < tops.size() ? tops[k + 1] : device.bottom() + 1;
        painter.save();
        painter.resetTransform();
        painter.setClipRect(QRect(device.left(), tops[k], device.width(), bottom - tops[k]), Qt::IntersectClip);
        painter.setWorldTransform(world);
        painter.fillPath(outline, brush);
        painter.restore();
    }
}

void Brush::Fill(QPainter& painter, const QPainterPath& outline) const
{
    FillPathInBands(painter, outline, ToQBrush(painter));
}

QBrush SolidBrush::ToQBrush(const QPainter&) const
{
    return QBrush(ToQColor(color_));
}

// ---------------------------------------------------------------------------------------
// Hatch patterns

namespace {
using Pattern = std::array<std::uint8_t, 8>;

// Builds the bytes from a test of each pixel, x from the left and y from the top. The rule x == y
// gives 0x80, 0x40, 0x20 and so on down to 0x01.
Pattern fromRule(bool (*rule)(int x, int y))
{
    Pattern p{};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (rule(x, y))
                p[std::size_t(y)] |= std::uint8_t(0x80 >> x);
    return p;
}

// An even spread of count pixels of 64 (ordered dither).
Pattern percent(int count)
{
    // Each rank from 0 to 63 occurs once, so exactly count pixels are set, and a higher count
    // keeps the pixels of a lower one. A count of 3 takes ranks 0, 1 and 2: byte 0 becomes 0x88
    // and byte 4 becomes 0x08.
    static constexpr int bayer[8][8] = {
        {0, 32, 8, 40, 2, 34, 10, 42},   {48, 16, 56, 24, 50, 18, 58, 26}, {12, 44, 4, 36, 14, 46, 6, 38},
        {60, 28, 52, 20, 62, 30, 54, 22}, {3, 35, 11, 43, 1, 33, 9, 41},   {51, 19, 59, 27, 49, 17, 57, 25},
        {15, 47, 7, 39, 13, 45, 5, 37},   {63, 31, 55, 23, 61, 29, 53, 21}};
    Pattern p{};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (bayer[y][x] < count)
                p[std::size_t(y)] |= std::uint8_t(0x80 >> x);
    return p;
}

// The remainder in 0 … m − 1 for negative a as well, which x − y needs: −3 % 4 is −3 in C++, here
// it is 1.
int mod(int a, int m)
{
    return ((a % m) + m) % m;
}

std::array<Pattern, HatchStyleTotal> makePatterns()
{
    std::array<Pattern, HatchStyleTotal> t{};
    t[HatchStyleHorizontal] = fromRule([](int, int y) { return y == 0; });
    t[HatchStyleVertical] = fromRule([](int x, int) { return x == 0; });
    t[HatchStyleForwardDiagonal] = fromRule([](int x, int y) { return x == y; });
    t[HatchStyleBackwardDiagonal] = fromRule([](int x, int y) { return x == 7 - y; });
    t[HatchStyleCross] = fromRule([](int x, int y) { return x == 0 || y == 0; });
    t[HatchStyleDiagonalCross] = fromRule([](int x, int y) { return x == y || x == 7 - y; });
    // 5 % … 90 %: the share of the 64 pixels in the fore colour.
    const int counts[] = {3, 6, 13, 16, 19, 26, 32, 38, 45, 48, 51, 58};
    // Relies on the twelve percentage styles having consecutive values in the order of the counts.
    for (int i = 0; i < 12; ++i)
        t[std::size_t(HatchStyle05Percent + i)] = percent(counts[i]);
    // Lines of constant x − y run down to the right, those of constant x + y up to the right. The
    // periods used, 4 and 8, divide the tile's 8 pixels, so the lines continue unbroken into the
    // next tile.
    t[HatchStyleLightDownwardDiagonal] = fromRule([](int x, int y) { return mod(x - y, 4) == 0; });
    t[HatchStyleLightUpwardDiagonal] = fromRule([](int x, int y) { return mod(x + y, 4) == 3; });
    t[HatchStyleDarkDownwardDiagonal] = fromRule([](int x, int y) { return mod(x - y, 4) < 2; });
    t[HatchStyleDarkUpwardDiagonal] = fromRule([](int x, int y) { return mod(x + y, 4) >= 2; });
    t[HatchStyleWideDownwardDiagonal] = fromRule([](int x, int y) { return mod(x - y, 8) < 3; });
    t[HatchStyleWideUpwardDiagonal] = fromRule([](int x, int y) { return mod(x + y, 8) >= 5; });
    t[HatchStyleLightVertical] = fromRule([](int x, int) { return x % 4 == 0; });
    t[HatchStyleLightHorizontal] = fromRule([](int, int y) { return y % 4 == 0; });
    t[HatchStyleNarrowVertical] = fromRule([](int x, int) { return x % 2 == 0; });
    t[HatchStyleNarrowHorizontal] = fromRule([](int, int y) { return y % 2 == 0; });
    t[HatchStyleDarkVertical] = fromRule([](int x, int) { return x % 4 < 2; });
    t[HatchStyleDarkHorizontal] = fromRule([](int, int y) { return y % 4 < 2; });
    t[HatchStyleDashedDownwardDiagonal] = fromRule([](int x, int y) { return y < 4 && mod(x - y, 4) == 0; });
    t[HatchStyleDashedUpwardDiagonal] = fromRule([](int x, int y) { return y < 4 && mod(x + y, 4) == 3; });
    // The second dash is shifted by half a tile, so the dashes of rows 0 and 4 alternate.
    t[HatchStyleDashedHorizontal] = fromRule([](int x, int y) { return (y == 0 && x < 4) || (y == 4 && x >= 4); });
    t[HatchStyleDashedVertical] = fromRule([](int x, int y) { return (x == 0 && y < 4) || (x == 4 && y >= 4); });
    t[HatchStyleSmallConfetti] = {0x84, 0x10, 0x02, 0x40, 0x08, 0x81, 0x20, 0x04};
    t[HatchStyleLargeConfetti] = {0xC0, 0xCC, 0x0C, 0x60, 0x66, 0x06, 0x30, 0x33};
    t[HatchStyleZigZag] = {0x81, 0x42, 0x24, 0x18, 0x81, 0x42, 0x24, 0x18};
    t[HatchStyleWave] = {0x00, 0x18, 0xA4, 0x03, 0x00, 0x18, 0xA4, 0x03};
    t[HatchStyleDiagonalBrick] = {0x01, 0x02, 0x04, 0x08, 0x18, 0x24, 0x42, 0x81};
    t[HatchStyleHorizontalBrick] = {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x08, 0x08, 0x08};
    t[HatchStyleWeave] = {0x88, 0x54, 0x22, 0x45, 0x88, 0x14, 0x22, 0x51};
    t[HatchStylePlaid] = {0xAA, 0x55, 0xAA, 0x55, 0xF0, 0xF0, 0xF0, 0xF0};
    t[HatchStyleDivot] = {0x00, 0x10, 0x08, 0x10, 0x00, 0x01, 0x80, 0x01};
    t[HatchStyleDottedGrid] = {0xAA, 0x00, 0x80, 0x00, 0x80, 0x00, 0x80, 0x00};
    t[HatchStyleDottedDiamond] = {0x80, 0x00, 0x22, 0x00, 0x08, 0x00, 0x22, 0x00};
    t[HatchStyleShingle] = {0x03, 0x84, 0x48, 0x30, 0x0C, 0x02, 0x01, 0x01};
    t[HatchStyleTrellis] = {0xFF, 0x66, 0xFF, 0x99, 0xFF, 0x66, 0xFF, 0x99};
    t[HatchStyleSphere] = {0x77, 0x89, 0x8F, 0x8F, 0x77, 0x98, 0xF8, 0xF8};
    t[HatchStyleSmallGrid] = {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88};
    t[HatchStyleSmallCheckerBoard] = {0x99, 0x66, 0x66, 0x99, 0x99, 0x66, 0x66, 0x99};
    t[HatchStyleLargeCheckerBoard] = {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F};
    t[HatchStyleOutlinedDiamond] = {0x41, 0x22, 0x14, 0x08, 0x14, 0x22, 0x41, 0x80};
    t[HatchStyleSolidDiamond] = {0x10, 0x38, 0x7C, 0xFE, 0x7C, 0x38, 0x10, 0x00};
    return t;
}

// Brushes that tile an image from the device origin keep it there under any world transform.
QTransform deviceAligned(const QPainter& painter)
{
    // Qt applies the brush's transform and then the world transform, so the inverse cancels the
    // latter. For a transform without an inverse Qt returns the identity.
    return painter.worldTransform().inverted();
}
}  // namespace

const std::array<std::uint8_t, 8>& HatchPattern(HatchStyle style)
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Styles out of range take the first or last pattern.
    static const auto patterns = makePatterns();
    return patterns[std::size_t(std::clamp(int(style), 0, int(HatchStyleTotal) - 1))];
}

HatchBrush::HatchBrush(HatchStyle style, ARGB foreColor, ARGB backColor)
    : style_(HatchStyle(std::clamp(int(style), 0, int(HatchStyleTotal) - 1))), fore_(foreColor), back_(backColor)
{
}

QImage HatchBrush::PatternImage() const
{
    // Not premultiplied, so the two colours go in as they are, each with its own alpha.
    QImage img(8, 8, QImage::Format_ARGB32);
    const auto& p = HatchPattern(style_);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            img.setPixel(x, y, (p[std::size_t(y)] & (0x80 >> x)) ? fore_ : back_);
    return img;
}

QBrush HatchBrush::ToQBrush(const QPainter& painter) const
{
    QBrush b(PatternImage());
    b.setTransform(deviceAligned(painter));
    return b;
}

// ---------------------------------------------------------------------------------------

TextureBrush::TextureBrush(const QImage& image, WrapMode mode, const ImageAttributes* attributes)
    : image_(image.convertToFormat(QImage::Format_ARGB32)), mode_(mode)
{
    if (attributes && attributes->AlphaScale() != 1.0f) {
        // The limit to 0 … 1 keeps the rounded product within one byte. Alpha 200 at scale 0.5
        // becomes 100; the colour bits stay untouched, which is right only because the format is
        // not premultiplied.
        const float scale = std::clamp(attributes->AlphaScale(), 0.0f, 1.0f);
        for (int y = 0; y < image_.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
            for (int x = 0; x < image_.width(); ++x)
                row[x] = (row[x] & 0x00FFFFFFu) | (QRgb(std::lround(qAlpha(row[x]) * scale)) << 24);
        }
    }
}

QBrush TextureBrush::ToQBrush(const QPainter&) const
{
    // No transform is set, so unlike a hatch the tiles start at the world origin and follow the
    // world transform.
    return QBrush(image_);
}

// ---------------------------------------------------------------------------------------

Status ColorBlend::Set(const ARGB* colors, const float* positions, int count)
{
    // A refused call leaves the previous blend in place. The two lists must stay equally long, and
    // ColorBlend::At expects the positions in ascending order.
    if (!colors || !positions || count < 2)
        return InvalidParameter;
    Colors.assign(colors, colors + count);
    Positions.assign(positions, positions + count);
    return Ok;
}

namespace {
QGradientStops stopsOf(const ColorBlend& blend)
{
    QGradientStops stops;
    // Qt accepts gradient stops only at positions from 0 to 1.
    for (std::size_t i = 0; i < blend.Colors.size(); ++i)
        stops.push_back({std::clamp(double(blend.Positions[i]), 0.0, 1.0), ToQColor(blend.Colors[i])});
    return stops;
}
}  // namespace

LinearGradientBrush::LinearGradientBrush(const RectF& rect, ARGB color1, ARGB color2, LinearGradientMode mode)
    : rect_(rect)
{
    blend_.Colors = {color1, color2};
    blend_.Positions = {0.0f, 1.0f};
    switch (mode) {
    case LinearGradientModeHorizontal: placeAlong(0, false); break;
    case LinearGradientModeVertical: placeAlong(90, false); break;
    case LinearGradientModeForwardDiagonal: placeAlong(45, true); break;
    case LinearGradientModeBackwardDiagonal: placeAlong(135, true); break;
    }
}

LinearGradientBrush::LinearGradientBrush(const RectF& rect, ARGB color1, ARGB color2, float angle,
                                         bool isAngleScalable)
    : rect_(rect)
{
    blend_.Colors = {color1, color2};
    blend_.Positions = {0.0f, 1.0f};
    placeAlong(angle, isAngleScalable);
}

// The ramp runs along the angle; its ends are the lines through the rectangle's
// extreme corners, so the whole rectangle spans positions 0 to 1. A scalable angle
// is measured in the rectangle's own proportions (45° runs corner to corner).
void LinearGradientBrush::placeAlong(float angle, bool scalable)
{
    const double rad = angle * M_PI / 180.0;
    double dx = std::cos(rad), dy = std::sin(rad);
    // An empty rectangle has no proportions and could make the length below zero, so it keeps the
    // plain angle.
    if (scalable && rect_.Width > 0 && rect_.Height > 0) {
        // The direction perpendicular to the rectangle's own 45° lines.
        const double ux = dx * rect_.Height, uy = dy * rect_.Width;
        // For a rectangle 200 × 100 at the origin and 45° the direction becomes (0.447, 0.894).
        // The top right and bottom left corners then both project to 89.4, half of the bottom
        // right's 178.9, so the middle colour runs through them.
        const double len = std::hypot(ux, uy);
        dx = ux / len;
        dy = uy / len;
    }
    const double corners[4][2] = {{rect_.X, rect_.Y},
                                  {rect_.Right(), rect_.Y},
                                  {rect_.X, rect_.Bottom()},
                                  {rect_.Right(), rect_.Bottom()}};
    double lo = std::numeric_limits<double>::max(), hi = -lo;
    for (const auto& c : corners) {
        const double t = c[0] * dx + c[1] * dy;
        lo = std::min(lo, t);
        hi = std::max(hi, t);
    }
    // The ramp is laid through the centre, so its ends may lie outside the rectangle: in the 200 ×
    // 100 example it runs from (60, −30) to (140, 130).
    const double cx = rect_.X + rect_.Width / 2.0, cy = rect_.Y + rect_.Height / 2.0;
    const double mid = cx * dx + cy * dy;
    start_ = {float(cx + (lo - mid) * dx), float(cy + (lo - mid) * dy)};
    end_ = {float(cx + (hi - mid) * dx), float(cy + (hi - mid) * dy)};
}

Status LinearGradientBrush::SetPresetBlend(const ARGB* colors, const float* positions, int count)
{
    return blend_.Set(colors, positions, count);
}

ARGB LinearGradientBrush::ColorAt(const PointF& p) const
{
    const double vx = end_.X - start_.X, vy = end_.Y - start_.Y;
    const double len2 = vx * vx + vy * vy;
    // The point's projection on the ramp, 0 at the start and 1 at the end. A ramp of no length
    // gives 0, the first colour, instead of a division by zero.
    double t = len2 > 0 ? ((p.X - start_.X) * vx + (p.Y - start_.Y) * vy) / len2 : 0;
    // Every mode but clamp repeats: 1.25 becomes 0.25 and −0.25 becomes 0.75. Whole positions from
    // 1 upwards become 1 and not 0, so the end point itself keeps the last colour.
    if (mode_ == WrapModeClamp)
        t = std::clamp(t, 0.0, 1.0);
    else
        t = t - std::floor(t) + (t >= 1.0 && t - std::floor(t) == 0 ? 1.0 : 0.0);
    return blend_.At(float(t));
}

QBrush LinearGradientBrush::ToQBrush(const QPainter&) const
{
    QLinearGradient g(start_.X, start_.Y, end_.X, end_.Y);
    g.setStops(stopsOf(blend_));
    // The same choice between padding and repeating as in ColorAt; the two must change together.
    g.setSpread(mode_ == WrapModeClamp ? QGradient::PadSpread : QGradient::RepeatSpread);
    return QBrush(g);
}

// ---------------------------------------------------------------------------------------

Pen::Pen(ARGB color, float width) : color_(color), width_(width) {}
Pen::Pen(const Pen& other) { *this = other; }
// The brush is cloned, so the pens share nothing. The Qt pen is not copied but marked stale, and
// ToQPen makes this pen's own on demand.
Pen& Pen::operator=(const Pen& other)
{
    if (this == &other)
        return *this;
    color_ = other.color_;
    width_ = other.width_;
    dash_ = other.dash_;
    startCap_ = other.startCap_;
    endCap_ = other.endCap_;
    dashCap_ = other.dashCap_;
    join_ = other.join_;
    brush_ = other.brush_ ? other.brush_->Clone() : nullptr;
    qpenValid_ = false;
    return *this;
}
// Defined here because the header only declares QPen, and destroying the unique_ptr needs the
// complete type.
Pen::~Pen() = default;

void Pen::SetLineCap(LineCap start, LineCap end, DashCap dash)
{
    startCap_ = start;
    endCap_ = end;
    dashCap_ = dash;
    qpenValid_ = false;
}

void Pen::SetBrush(const Brush* brush)
{
    // The caller keeps its brush and may destroy it. The Qt pen stays valid, as ToQPen does not
    // read the brush.
    brush_ = brush ? brush->Clone() : nullptr;
}

// Rewrites one QPen in place, so a reference held by a caller shows the new state after the next
// rebuild. Any setter of a value read here must clear qpenValid_, or the old pen is returned.
const QPen& Pen::ToQPen() const
{
    if (qpenValid_)
        return *qpen_;
    if (!qpen_)
        qpen_ = std::make_unique<QPen>();
    QPen& p = *qpen_;
    p = QPen(ToQColor(color_));
    // Negative widths become 0, which Qt draws as a line one pixel wide under any transform.
    p.setWidthF(std::max(0.0f, width_));
    // Dash lengths in units of the pen width.
    switch (dash_) {
    // At width 4 the pattern {3, 1} gives dashes of 12 and gaps of 4. A style without a case here
    // is drawn solid.
    case DashStyleDash: p.setDashPattern({3, 1}); break;
    case DashStyleDot: p.setDashPattern({1, 1}); break;
    case DashStyleDashDot: p.setDashPattern({3, 1, 1, 1}); break;
    case DashStyleDashDotDot: p.setDashPattern({3, 1, 1, 1, 1, 1}); break;
    default: p.setStyle(Qt::SolidLine); break;
    }
    // A QPen has one cap style for both ends; it is taken from the end cap, and caps other than
    // round and square become flat.
    switch (endCap_) {
    case LineCapRound: p.setCapStyle(Qt::RoundCap); break;
    case LineCapSquare: p.setCapStyle(Qt::SquareCap); break;
    default: p.setCapStyle(Qt::FlatCap); break;
    }
    switch (join_) {
    case LineJoinRound: p.setJoinStyle(Qt::RoundJoin); break;
    case LineJoinBevel: p.setJoinStyle(Qt::BevelJoin); break;
    default: p.setJoinStyle(Qt::MiterJoin); break;
    }
    qpenValid_ = true;
    return p;
}

}  // namespace gdiplus
