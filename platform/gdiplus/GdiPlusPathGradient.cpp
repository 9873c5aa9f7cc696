// The path gradient brush of the GDI+-like layer: colours run from the outline to the
// centre point along straight rays, rasterised into an image at the device resolution
// over the pixels the filled outline reaches, and painted through the outline.
#include "platform/gdiplus/GdiPlusBrush.h"

#include <QBrush>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <limits>
#include <iterator>
#include <list>
#include <mutex>
#include <unordered_map>

namespace gdiplus {

PathGradientBrush::PathGradientBrush(const GraphicsPath& path)
{
    const QPainterPath qp = path.ToQt();
    double sx = 0, sy = 0;
    int n = 0;
    for (const QPolygonF& poly : qp.toSubpathPolygons()) {
        if (!outline_.empty())
            outline_.push_back({std::numeric_limits<float>::quiet_NaN(), 0});
        for (const QPointF& q : poly) {
            outline_.push_back({float(q.x()), float(q.y())});
            // The closing point repeats the first one: count it once.
            if (&q != &poly.back() || poly.front() != poly.back()) {
                sx += q.x();
                sy += q.y();
                ++n;
            }
        }
        if (!poly.isEmpty() && poly.front() != poly.back())
            outline_.push_back({float(poly.front().x()), float(poly.front().y())});
    }
    if (n > 0)
        center_ = {float(sx / n), float(sy / n)};
    bounds_ = path.GetBounds();
    blend_.Colors = {MakeARGB(255, 255, 255, 255), MakeARGB(255, 255, 255, 255)};
    blend_.Positions = {0.0f, 1.0f};
}

void PathGradientBrush::SetCenterColor(ARGB c)
{
    blend_.Colors = {blend_.Colors.front(), c};
    blend_.Positions = {0.0f, 1.0f};
}

void PathGradientBrush::SetSurroundColor(ARGB c)
{
    blend_.Colors = {c, blend_.Colors.back()};
    blend_.Positions = {0.0f, 1.0f};
}

Status PathGradientBrush::SetPresetBlend(const ARGB* colors, const float* positions, int count)
{
    return blend_.Set(colors, positions, count);
}

RectF PathGradientBrush::GetRectangle() const
{
    return bounds_;
}

double PathGradientBrush::edgeDistance(std::size_t i, double dx, double dy) const
{
    const PointF a = outline_[i], b = outline_[i + 1];
    const double ex = b.X - a.X, ey = b.Y - a.Y;
    const double den = dx * ey - dy * ex;
    if (std::abs(den) < 1e-12)
        return -1;
    const double ax = a.X - double(center_.X), ay = a.Y - double(center_.Y);
    const double s = (ax * ey - ay * ex) / den;
    const double u = (ax * dy - ay * dx) / den;
    if (u < -1e-9 || u > 1 + 1e-9 || s < 1 - 1e-9)
        return -1;
    return s;
}

float PathGradientBrush::positionOf(double x, double y) const
{
    const double dx = x - center_.X, dy = y - center_.Y;
    if (dx == 0 && dy == 0)
        return 1.0f;
    // The nearest edge that the ray from the centre through the point meets at or
    // beyond the point: s is that edge's distance in units of the point's distance.
    double best = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i + 1 < outline_.size(); ++i) {
        if (std::isnan(outline_[i].X) || std::isnan(outline_[i + 1].X))
            continue;
        const double s = edgeDistance(i, dx, dy);
        if (s >= 0)
            best = std::min(best, s);
    }
    if (best == std::numeric_limits<double>::max())
        return -1.0f;
    return float(1.0 - 1.0 / best);
}

namespace {

// A number in [0, 4) that grows with the direction's angle (counter-clockwise from +x)
// and never faster than the angle itself; opposite directions lie 2 apart.
double pseudoAngle(double dx, double dy)
{
    if (dy >= 0)
        return dx >= 0 ? dy / (dx + dy) : 1 - dx / (dy - dx);
    return dx < 0 ? 2 - dy / (-dx - dy) : 3 + dx / (dx - dy);
}

// The direction whose pseudo-angle is p: a point of the diamond |x| + |y| = 1.
PointF diamondPoint(double p)
{
    if (p < 1)
        return {float(1 - p), float(p)};
    if (p < 2)
        return {float(1 - p), float(2 - p)};
    if (p < 3)
        return {float(p - 3), float(2 - p)};
    return {float(p - 3), float(p - 4)};
}
}  // namespace

// Each edge goes into the bins of the directions it spans, widened by a margin far
// larger than the tolerance of the exact test (which admits directions at most about
// 1e-9 × edge length ÷ distance beyond the edge's ends), so the bins never miss an edge
// that the test would accept: the result equals the test over every edge. Edges whose
// directions cannot be told that well are tried for every point.
PathGradientBrush::EdgeIndex PathGradientBrush::indexEdges() const
{
    EdgeIndex index;
    index.center = center_;
    // About two bins for every edge: a bin then holds one or two edges.
    int bins = 64;
    while (bins < 2 * int(outline_.size()) && bins < 4096)
        bins *= 2;
    index.bins = bins;
    constexpr double margin = 1e-4;
    struct Span {
        int Edge, First, Last;
    };
    std::vector<Span> spans;
    spans.reserve(outline_.size());
    for (std::size_t i = 0; i + 1 < outline_.size(); ++i) {
        const PointF a = outline_[i], b = outline_[i + 1];
        if (std::isnan(a.X) || std::isnan(b.X))
            continue;
        // The terms of the exact test, computed as it computes them.
        EdgeIndex::Edge e;
        e.ex = b.X - a.X;
        e.ey = b.Y - a.Y;
        e.ax = a.X - double(center_.X);
        e.ay = a.Y - double(center_.Y);
        e.ns = e.ax * e.ey - e.ay * e.ex;
        e.inverseNs = e.ns != 0 ? 1.0 / e.ns : 0;
        const int number = int(index.list.size());
        index.list.push_back(e);
        const double bx = b.X - double(center_.X), by = b.Y - double(center_.Y);
        const double la = std::hypot(e.ax, e.ay), lb = std::hypot(bx, by);
        const double le = std::hypot(bx - e.ax, by - e.ay);
        const double cross = e.ax * by - e.ay * bx;
        if (std::min(la, lb) < 1e-3 * std::max(1.0, le) || std::abs(cross) <= 1e-6 * la * lb) {
            index.everywhere.push_back(number);
            continue;
        }
        const double pa = pseudoAngle(e.ax, e.ay), pb = pseudoAngle(bx, by);
        double d = pb - pa;
        if (d > 2)
            d -= 4;
        else if (d <= -2)
            d += 4;
        const double lo = (d >= 0 ? pa : pb) - margin, hi = lo + std::abs(d) + 2 * margin;
        spans.push_back({number, int(std::floor(lo * (bins / 4.0))), int(std::floor(hi * (bins / 4.0)))});
    }
    index.boundary.resize(std::size_t(bins) + 1);
    for (int k = 0; k <= bins; ++k)
        index.boundary[std::size_t(k)] = diamondPoint(4.0 * k / bins);
    // Bins as one array of edge numbers with the start of each bin.
    auto binOf = [bins](int k) { return std::size_t(((k % bins) + bins) % bins); };
    index.start.assign(std::size_t(bins) + 1, 0);
    for (const Span& sp : spans)
        for (int k = sp.First; k <= sp.Last; ++k)
            ++index.start[binOf(k) + 1];
    for (std::size_t k = 1; k < index.start.size(); ++k)
        index.start[k] += index.start[k - 1];
    index.edges.resize(std::size_t(index.start.back()));
    std::vector<int> fill(index.start.begin(), index.start.end() - 1);
    for (const Span& sp : spans)
        for (int k = sp.First; k <= sp.Last; ++k)
            index.edges[std::size_t(fill[binOf(k)]++)] = sp.Edge;
    return index;
}

// The test of one edge (as edgeDistance), after a cheap test that rejects, with a margin
// far above rounding, the edges the ray clearly misses or meets too near. Reach keeps
// the largest inverse distance (the point's share of the way to the edge): for an edge
// the ray clearly meets it is the product den × (1 ÷ ns), which differs from the
// quotient of quotients only in the last bits of a double.
inline void PathGradientBrush::considerEdge(const EdgeIndex::Edge& e, double dx, double dy, double& reach)
{
    const double den = dx * e.ey - dy * e.ex;
    if (std::abs(den) < 1e-12)
        return;
    const double nu = e.ax * dy - e.ay * dx;
    const double m = std::abs(den);
    const double su = den > 0 ? nu : -nu, ss = den > 0 ? e.ns : -e.ns;
    if (su < -1e-6 * m || su > (1 + 1e-6) * m || ss < 0.5 * m)
        return;
    if (su > 1e-6 * m && su < (1 - 1e-6) * m && ss > (1 + 1e-6) * m) {
        reach = std::max(reach, den * e.inverseNs);
        return;
    }
    const double s = e.ns / den;
    const double u = nu / den;
    if (u < -1e-9 || u > 1 + 1e-9 || s < 1 - 1e-9)
        return;
    reach = std::max(reach, 1.0 / s);
}

float PathGradientBrush::positionOf(double x, double y, const EdgeIndex& index, int& bin) const
{
    const double dx = x - index.center.X, dy = y - index.center.Y;
    if (dx == 0 && dy == 0)
        return 1.0f;
    // Neighbouring points mostly share their bin: two cross products confirm it.
    auto inBin = [&](int k) {
        const PointF a = index.boundary[std::size_t(k)], b = index.boundary[std::size_t(k + 1)];
        return a.X * dy - a.Y * dx >= 0 && b.X * dy - b.Y * dx < 0;
    };
    if (bin < 0 || !inBin(bin))
        bin = index.binOf(pseudoAngle(dx, dy));
    double reach = -1;
    const int* k = index.edges.data() + index.start[std::size_t(bin)];
    const int* end = index.edges.data() + index.start[std::size_t(bin) + 1];
    for (; k != end; ++k)
        considerEdge(index.list[std::size_t(*k)], dx, dy, reach);
    for (int i : index.everywhere)
        considerEdge(index.list[std::size_t(i)], dx, dy, reach);
    if (reach < 0)
        return -1.0f;
    return float(1.0 - reach);
}

ARGB PathGradientBrush::ColorAt(const PointF& p) const
{
    const float t = positionOf(p.X, p.Y);
    return t < 0 ? 0 : blend_.At(t);
}

namespace {
// Per image row, the columns that painting through the outline can sample: the x-range
// of the outline's edges near the row, widened by a few pixels for antialiasing and
// smooth sampling. Rows the outline does not reach get an empty range.
void outlineColumns(const QPainterPath& outline, const QRectF& area, double scale, int w, int h,
                    std::vector<int>& from, std::vector<int>& to)
{
    from.assign(std::size_t(h), w);
    to.assign(std::size_t(h), -1);
    const double m = 2.0 / scale;
    for (const QPolygonF& poly : outline.toSubpathPolygons()) {
        for (int k = 0; k < poly.size(); ++k) {
            const QPointF p0 = poly[k], p1 = poly[(k + 1) % poly.size()];
            const double ylo = std::min(p0.y(), p1.y()) - m, yhi = std::max(p0.y(), p1.y()) + m;
            const int r0 = std::max(0, int(std::floor((ylo - area.y()) * scale)));
            const int r1 = std::min(h - 1, int(std::floor((yhi - area.y()) * scale)));
            for (int r = r0; r <= r1; ++r) {
                // The part of the edge within the row's band (widened by the margin).
                const double y0 = area.y() + r / scale - m, y1 = area.y() + (r + 1) / scale + m;
                double x0, x1;
                if (p0.y() == p1.y()) {
                    x0 = std::min(p0.x(), p1.x());
                    x1 = std::max(p0.x(), p1.x());
                } else {
                    const double ta = std::clamp((y0 - p0.y()) / (p1.y() - p0.y()), 0.0, 1.0);
                    const double tb = std::clamp((y1 - p0.y()) / (p1.y() - p0.y()), 0.0, 1.0);
                    const double xa = p0.x() + (p1.x() - p0.x()) * ta, xb = p0.x() + (p1.x() - p0.x()) * tb;
                    x0 = std::min(xa, xb);
                    x1 = std::max(xa, xb);
                }
                const int c0 = std::max(0, int(std::floor((x0 - m - area.x()) * scale)));
                const int c1 = std::min(w - 1, int(std::ceil((x1 + m - area.x()) * scale)));
                from[std::size_t(r)] = std::min(from[std::size_t(r)], c0);
                to[std::size_t(r)] = std::max(to[std::size_t(r)], c1);
            }
        }
    }
}
}  // namespace

namespace {
// The last gradient images rendered, for a chart drawn again as it was (every repaint
// draws the same slices, shadows and lights). An image is reused only when everything
// it was computed from is bitwise the same.
struct RenderKey {
    std::vector<PointF> Outline;
    PointF Center{};
    std::vector<ARGB> Colors;
    std::vector<float> Positions;
    double Area[4]{};
    double Visible[4]{};
    double Scale = 0;
    std::vector<double> Fill;  // the filled outline's elements (x, y, type); empty: none

    bool operator==(const RenderKey& o) const
    {
        auto same = [](const auto& a, const auto& b) {
            return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0);
        };
        return std::memcmp(Area, o.Area, sizeof Area) == 0 && std::memcmp(Visible, o.Visible, sizeof Visible) == 0
               && std::memcmp(&Scale, &o.Scale, sizeof Scale) == 0
               && std::memcmp(&Center, &o.Center, sizeof Center) == 0 && same(Outline, o.Outline)
               && same(Colors, o.Colors) && same(Positions, o.Positions) && same(Fill, o.Fill);
    }

    // Over the same bytes the comparison compares.
    std::size_t Hash() const
    {
        std::uint64_t h = 14695981039346656037ull;
        auto add = [&h](const void* data, std::size_t size) {
            const auto* bytes = static_cast<const unsigned char*>(data);
            std::size_t i = 0;
            for (; i + 8 <= size; i += 8) {
                std::uint64_t word;
                std::memcpy(&word, bytes + i, 8);
                h = (h ^ word) * 0x9E3779B97F4A7C15ull;
                h ^= h >> 29;
            }
            for (; i < size; ++i)
                h = (h ^ bytes[i]) * 1099511628211ull;
        };
        auto addList = [&](const auto& list) {
            const std::size_t n = list.size();
            add(&n, sizeof n);
            if (n != 0)
                add(list.data(), n * sizeof(list[0]));
        };
        add(Area, sizeof Area);
        add(Visible, sizeof Visible);
        add(&Scale, sizeof Scale);
        add(&Center, sizeof Center);
        addList(Outline);
        addList(Colors);
        addList(Positions);
        addList(Fill);
        return std::size_t(h);
    }
};

class RenderCache {
public:
    bool find(const RenderKey& key, std::size_t hash, QImage& image)
    {
        std::lock_guard lock(mutex_);
        // Charts of thousands of shapes look up thousands of images per drawing: by hash,
        // not along the list.
        const auto [from, to] = index_.equal_range(hash);
        for (auto i = from; i != to; ++i) {
            if (i->second->Key == key) {
                items_.splice(items_.begin(), items_, i->second);  // most recent first
                image = items_.front().Image;
                return true;
            }
        }
        return false;
    }
    void store(RenderKey key, std::size_t hash, const QImage& image)
    {
        const qint64 size = qint64(image.width()) * image.height();
        if (size > kMaxPixels / 4)
            return;
        std::lock_guard lock(mutex_);
        items_.push_front({std::move(key), hash, image});
        index_.emplace(hash, items_.begin());
        pixels_ += size;
        while (pixels_ > kMaxPixels && !items_.empty()) {
            const auto last = std::prev(items_.end());
            pixels_ -= qint64(last->Image.width()) * last->Image.height();
            const auto [from, to] = index_.equal_range(last->Hash);
            for (auto i = from; i != to; ++i)
                if (i->second == last) {
                    index_.erase(i);
                    break;
                }
            items_.pop_back();
        }
    }

    void clear()
    {
        std::lock_guard lock(mutex_);
        index_.clear();
        items_.clear();
        pixels_ = 0;
    }

private:
    struct Item {
        RenderKey Key;
        std::size_t Hash;
        QImage Image;
    };
    static constexpr qint64 kMaxPixels = 4 * 1024 * 1024;  // 16 MB
    std::mutex mutex_;
    std::list<Item> items_;
    std::unordered_multimap<std::size_t, std::list<Item>::iterator> index_;
    qint64 pixels_ = 0;
};

RenderCache& renderCache()
{
    static RenderCache cache;
    return cache;
}
}  // namespace

void ClearPathGradientCache()
{
    renderCache().clear();
}

QImage PathGradientBrush::render(const QRectF& area, double scale, const QPainterPath* outline,
                                 const QRectF& visible) const
{
    RenderKey key;
    key.Outline = outline_;
    key.Center = center_;
    key.Colors = blend_.Colors;
    key.Positions = blend_.Positions;
    const double a[4] = {area.x(), area.y(), area.width(), area.height()};
    const double v[4] = {visible.x(), visible.y(), visible.width(), visible.height()};
    std::copy(a, a + 4, key.Area);
    std::copy(v, v + 4, key.Visible);
    key.Scale = scale;
    if (outline) {
        key.Fill.reserve(std::size_t(outline->elementCount()) * 3 + 1);
        key.Fill.push_back(1);
        for (int i = 0; i < outline->elementCount(); ++i) {
            const QPainterPath::Element e = outline->elementAt(i);
            key.Fill.insert(key.Fill.end(), {e.x, e.y, double(e.type)});
        }
    }
    const std::size_t hash = key.Hash();
    QImage image;
    if (renderCache().find(key, hash, image))
        return image;
    image = renderPixels(area, scale, outline, visible);
    renderCache().store(std::move(key), hash, image);
    return image;
}

QImage PathGradientBrush::renderPixels(const QRectF& area, double scale, const QPainterPath* outline,
                                       const QRectF& visible) const
{
    const int w = std::max(1, int(std::ceil(area.width() * scale)));
    const int h = std::max(1, int(std::ceil(area.height() * scale)));
    // Opaque colours are the same premultiplied: the painter then need not convert.
    const bool opaque = std::all_of(blend_.Colors.begin(), blend_.Colors.end(),
                                    [](ARGB c) { return AlphaOf(c) == 255; });
    QImage img(w, h, opaque ? QImage::Format_ARGB32_Premultiplied : QImage::Format_ARGB32);
    std::vector<int> from, to;
    if (outline)
        outlineColumns(*outline, area, scale, w, h, from, to);
    // Pixels off the device are never seen (a margin covers smooth sampling).
    int vx0 = 0, vx1 = w - 1, vy0 = 0, vy1 = h - 1;
    if (visible.isValid()) {
        vx0 = std::max(0, int(std::floor((visible.left() - area.x()) * scale)) - 2);
        vx1 = std::min(w - 1, int(std::ceil((visible.right() - area.x()) * scale)) + 2);
        vy0 = std::max(0, int(std::floor((visible.top() - area.y()) * scale)) - 2);
        vy1 = std::min(h - 1, int(std::ceil((visible.bottom() - area.y()) * scale)) + 2);
    }
    const EdgeIndex index = indexEdges();
    const ARGB outlineColour = blend_.At(0.0f);
    // Pixel centres, computed as the test over every edge computes them.
    auto centre = [&](int i, double origin) { return scale == 1 ? origin + (i + 0.5) : origin + (i + 0.5) / scale; };
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        const bool shown = y >= vy0 && y <= vy1;
        const int x0 = !shown ? w : outline ? std::max(vx0, from[std::size_t(y)]) : vx0;
        const int x1 = !shown ? w - 1 : outline ? std::min(vx1, to[std::size_t(y)]) : vx1;
        // The pixels the painter cannot reach are left transparent.
        std::fill(row, row + std::min(x0, w), QRgb(0));
        if (x1 + 1 < w)
            std::fill(row + std::max(0, x1 + 1), row + w, QRgb(0));
        const double py = centre(y, area.y());
        int bin = -1;
        for (int x = x0; x <= x1; ++x) {
            const float t = positionOf(centre(x, area.x()), py, index, bin);
            // Pixels just off the outline (antialiased edge) take the outline colour.
            row[x] = t <= 0 ? outlineColour : blend_.At(t);
        }
    }
    return img;
}

namespace {
// The part of the world that an image painted on shows, or an invalid rectangle when
// it cannot be told (recorders keep what lies outside their current bounds).
QRectF visibleWorld(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    bool invertible = false;
    const QTransform inverse = painter.worldTransform().inverted(&invertible);
    if (!device || device->devType() != QInternal::Image || !invertible)
        return {};
    const QRectF all = inverse.mapRect(QRectF(0, 0, device->width(), device->height()));
    // Clipped away is as unseen as off the device.
    return painter.hasClipping() ? all.intersected(painter.clipBoundingRect()) : all;
}
}  // namespace

namespace {
// x * a / 255 for bytes, rounded as the raster engine rounds it.
inline unsigned mulByte(unsigned x, unsigned a)
{
    return (x * a * 257 + 0x8000) >> 16;
}

// The four channels at once, two to a 64-bit word: each lane holds at most 24 bits.
inline QRgb mulPixel(QRgb p, unsigned a)
{
    const std::uint64_t f = std::uint64_t(a) * 257;
    constexpr std::uint64_t kRound = 0x0000800000008000ull;
    const std::uint64_t even = ((std::uint64_t(p & 0xFF) | (std::uint64_t((p >> 16) & 0xFF) << 32)) * f + kRound) >> 16;
    const std::uint64_t odd = ((std::uint64_t((p >> 8) & 0xFF) | (std::uint64_t(p >> 24) << 32)) * f + kRound) >> 16;
    return QRgb((even & 0xFF) | ((even >> 16) & 0xFF0000) | ((odd & 0xFF) << 8) | ((odd >> 8) & 0xFF000000));
}

// Paints the gradient image through the outline on an image device whose world transform
// only moves: the outline's coverage is rasterised once into a mask with a solid colour,
// and the image's pixels, weighted by it, are laid over the device as the painter lays a
// texture brush (same pixel placement and rounding). A texture fill would go to the
// raster engine's worker threads span batch by span batch, which costs far more than
// the pixels.
bool maskable(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    if (painter.worldTransform().type() > QTransform::TxTranslate || !device
        || device->devType() != QInternal::Image)
        return false;
    // Over unpremultiplied pixels the engine rounds otherwise.
    const QImage::Format format = static_cast<const QImage*>(device)->format();
    return (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied)
           && painter.compositionMode() == QPainter::CompositionMode_SourceOver && painter.opacity() == 1.0;
}

void paintThroughMask(QPainter& painter, const QPainterPath& outline, const QImage& gradient, const QRectF& area)
{
    const QTransform& t = painter.worldTransform();
    auto* target = static_cast<QImage*>(painter.device());
    const bool direct = !painter.hasClipping();
    QRect r = t.mapRect(outline.boundingRect()).toAlignedRect().adjusted(-1, -1, 1, 1);
    r &= QRect(0, 0, target->width(), target->height());
    if (r.isEmpty() || gradient.isNull())
        return;
    // One mask image per thread, grown as needed and used from its top left corner: a new
    // image for every shape also takes a new paint engine, which costs more than the fill
    // (a chart of shadowed boxes paints thousands). Only the part cleared here is read.
    // Masks of big pictures (exports at a high resolution) get an image of their own.
    constexpr qint64 kKeptPixels = 1024 * 1024;
    thread_local QImage buffer;
    QImage own;
    const qint64 width = std::max(buffer.width(), r.width()), height = std::max(buffer.height(), r.height());
    if (width * height > kKeptPixels)
        own = QImage(r.size(), QImage::Format_ARGB32_Premultiplied);
    else if (buffer.width() < r.width() || buffer.height() < r.height())
        buffer = QImage(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    QImage& mask = own.isNull() ? buffer : own;
    for (int y = 0; y < r.height(); ++y)
        std::fill_n(reinterpret_cast<QRgb*>(mask.scanLine(y)), r.width(), QRgb(0));
    {
        QPainter m(&mask);
        m.setRenderHint(QPainter::Antialiasing, painter.testRenderHint(QPainter::Antialiasing));
        m.setWorldTransform(t * QTransform::fromTranslate(-r.x(), -r.y()));
        m.fillPath(outline, Qt::white);
    }
    // The device pixel that shows the image's first pixel, rounded as texture placement is.
    const int ox = -qRound(-(area.x() + t.dx())), oy = -qRound(-(area.y() + t.dy()));
    const int gw = gradient.width(), gh = gradient.height();
    const bool premultiplied = gradient.format() == QImage::Format_ARGB32_Premultiplied;
    // The image column of the row's first pixel; the next ones follow with a wrap.
    const int gx0 = ((r.x() - ox) % gw + gw) % gw;
    for (int y = 0; y < r.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(mask.scanLine(y));
        const int gy = ((r.y() + y - oy) % gh + gh) % gh;
        const auto* src = reinterpret_cast<const QRgb*>(gradient.constScanLine(gy));
        QRgb* dst = direct ? reinterpret_cast<QRgb*>(target->scanLine(r.y() + y)) + r.x() : nullptr;
        // Most of a thin shape's box is uncovered: only the covered stretch of the row is blended.
        int first = 0, last = r.width() - 1;
        while (first <= last && row[first] == 0)
            ++first;
        while (last > first && row[last] == 0)
            --last;
        int gx = (gx0 + first) % gw - 1;
        for (int x = first; x <= last; ++x) {
            if (++gx == gw)
                gx = 0;
            const unsigned c = qAlpha(row[x]);
            if (c == 0)
                continue;
            const QRgb p = premultiplied ? src[gx] : qPremultiply(src[gx]);
            const QRgb s = c == 255 ? p : mulPixel(p, c);
            if (!direct) {
                row[x] = s;
                continue;
            }
            const unsigned alpha = qAlpha(s);
            if (alpha == 255)
                dst[x] = s;
            else if (s != 0)
                dst[x] = s + mulPixel(dst[x], 255 - alpha);
        }
    }
    if (!direct) {
        painter.save();
        painter.resetTransform();
        painter.drawImage(r.topLeft(), mask.copy(QRect(QPoint(0, 0), r.size())));
        painter.restore();
    }
}
}  // namespace

namespace {
// The part of `area` that can be seen (with the margin smooth sampling reads), on whole
// pixels of the rendering from its corner, so that its pixels are those of the whole
// rendering: a shape mostly off the device (the shadow of a mark as wide as a very long
// label) costs what its visible part costs, not an image of its whole size. Empty when
// none of it can be seen.
QRectF seenPart(const QRectF& area, double scale, const QRectF& visible)
{
    if (!visible.isValid())
        return area;
    const double w = std::ceil(area.width() * scale), h = std::ceil(area.height() * scale);
    const double x0 = std::max(0.0, std::floor((visible.left() - area.x()) * scale) - 2);
    const double x1 = std::min(w, std::ceil((visible.right() - area.x()) * scale) + 3);
    const double y0 = std::max(0.0, std::floor((visible.top() - area.y()) * scale) - 2);
    const double y1 = std::min(h, std::ceil((visible.bottom() - area.y()) * scale) + 3);
    if (x1 <= x0 || y1 <= y0)
        return {};
    return {area.x() + x0 / scale, area.y() + y0 / scale, (x1 - x0) / scale, (y1 - y0) / scale};
}
}  // namespace

void PathGradientBrush::Fill(QPainter& painter, const QPainterPath& outline) const
{
    QRectF area = outline.boundingRect().adjusted(-1, -1, 1, 1);
    if (area.isEmpty())
        return;
    const QTransform& t = painter.worldTransform();
    const double scale = std::clamp(std::sqrt(std::abs(t.determinant())), 0.05, 8.0);
    const QRectF visible = visibleWorld(painter);
    const bool mask = maskable(painter);
    area = seenPart(area, mask ? 1.0 : scale, visible);
    if (area.isEmpty())
        return;
    if (mask) {
        paintThroughMask(painter, outline, render(area, 1.0, &outline, visible), area);
        return;
    }
    QBrush b(render(area, scale, &outline, visible));
    QTransform place;
    place.translate(area.x(), area.y());
    place.scale(1.0 / scale, 1.0 / scale);
    b.setTransform(place);
    FillPathInBands(painter, outline, b);
}

QBrush PathGradientBrush::ToQBrush(const QPainter& painter) const
{
    const QRectF area(bounds_.X - 1, bounds_.Y - 1, bounds_.Width + 2, bounds_.Height + 2);
    const double scale = std::clamp(std::sqrt(std::abs(painter.worldTransform().determinant())), 0.05, 8.0);
    QBrush b(render(area, scale, nullptr, QRectF()));
    QTransform place;
    place.translate(area.x(), area.y());
    place.scale(1.0 / scale, 1.0 / scale);
    b.setTransform(place);
    return b;
}

}  // namespace gdiplus
