#include "platform/gdiplus/FastPolygonFill.h"

#include "platform/gdiplus/GdiPlusBrush.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRect>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <array>
#include <limits>
#include <cmath>
#include <typeinfo>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace gdiplus {

namespace {

// x × a / 255 on each 8-bit channel, rounded as Qt's raster engine rounds it.
[[gnu::always_inline]] inline std::uint32_t byteMul(std::uint32_t x, std::uint32_t a)
{
    std::uint32_t t = (x & 0xff00ff) * a;
    t = ((t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return x | t;
}

// The same for a pixel on its own (a line's pixels, one here and one there): each channel
// in a 16-bit lane of one 64-bit word, all four with one multiplication. Along a span the
// one above does better: the compiler takes several pixels at once.
[[gnu::always_inline]] inline std::uint32_t byteMulOne(std::uint32_t x, std::uint32_t a)
{
    std::uint64_t t = ((std::uint64_t(x) & 0xff00ff00u) << 24 | (x & 0xff00ffu)) * a;
    t = ((t + ((t >> 8) & 0x00ff00ff00ff00ffull) + 0x0080008000800080ull) >> 8) & 0x00ff00ff00ff00ffull;
    return std::uint32_t(t | (t >> 24));
}

// Premultiplied through 16-bit channels and back, which Qt's solid brushes do.
std::uint32_t premultiplied(std::uint32_t argb)
{
    const std::uint32_t a = argb >> 24;
    if (a == 255)
        return argb;
    const std::uint64_t a16 = a * 257;
    auto channel = [a16](std::uint32_t c) {
        const std::uint64_t x = std::uint64_t(c * 257) * a16;
        const std::uint64_t p16 = (x + (x >> 16) + 0x8000) >> 16;
        return std::uint32_t((p16 + 128 - ((p16 + 128) >> 8)) >> 8);
    };
    return (a << 24) | (channel((argb >> 16) & 0xff) << 16) | (channel((argb >> 8) & 0xff) << 8) |
           channel(argb & 0xff);
}

// Source-over of a premultiplied colour at a coverage of 0..255.
[[gnu::always_inline]] inline void blendPixel(std::uint32_t& dst, std::uint32_t colour, int coverage)
{
    const std::uint32_t src = coverage == 255 ? colour : byteMul(colour, std::uint32_t(coverage));
    dst = src + byteMul(dst, 255 - (src >> 24));
}

void fillSpan(std::uint32_t* line, int from, int to, std::uint32_t colour)
{
    if (colour >> 24 == 255) {
        // Four pixels a store: at -O2 the compiler leaves a plain fill one pixel a store,
        // and a chart's background is hundreds of thousands of pixels.
        std::uint32_t* p = line + from;
        int n = to - from;
#if defined(__SSE2__)
        const __m128i four = _mm_set1_epi32(int(colour));
        for (; n >= 4; n -= 4, p += 4)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p), four);
#endif
        std::fill(p, p + std::max(n, 0), colour);
    } else
        for (int x = from; x < to; ++x)
            blendPixel(line[x], colour, 255);
}

// Without SSE4.1, std::floor and std::ceil are calls; these serve values well inside int.
inline int floorInt(double v)
{
    const int i = int(v);
    return i - (v < i);
}

inline int ceilInt(double v)
{
    const int i = int(v);
    return i + (v > i);
}

// --- antialiased: exact area coverage --------------------------------------------------------
//
// Each edge adds, per row, the change of its signed coverage from one pixel to the next
// into a cell buffer; a running sum over a row then gives each pixel's covered area
// (positive one way round, negative the other), to which the fill rule applies.

class AreaCells {
public:
    AreaCells(int width, int height) : width_(width), height_(height), stride_(width + 2)
    {
        thread_local std::vector<float> buffer;
        const std::size_t size = std::size_t(stride_) * std::size_t(height);
        if (buffer.size() < size)
            buffer.resize(size, 0.0f);
        cells_ = buffer.data();
        thread_local std::vector<std::pair<int, int>> touched;
        touched.assign(std::size_t(height), {stride_, -1});
        touched_ = touched.data();
    }

    // An edge in local coordinates; its x is brought into 0..width first, where a part
    // left of the box still covers every pixel right of it.
    void addEdge(double x0, double y0, double x1, double y1)
    {
        if (y0 == y1)
            return;
        const double w = width_;
        if (x0 >= 0 && x0 <= w && x1 >= 0 && x1 <= w) {
            addInsideEdge(x0, y0, x1, y1);
            return;
        }
        double cuts[4] = {0, 0, 0, 1};
        int n = 1;
        for (const double edge : {0.0, w}) {
            if ((x0 < edge) != (x1 < edge) && x0 != x1) {
                const double t = (edge - x0) / (x1 - x0);
                if (t > 0 && t < 1)
                    cuts[n++] = t;
            }
        }
        cuts[n] = 1;
        if (n == 3 && cuts[1] > cuts[2])
            std::swap(cuts[1], cuts[2]);
        for (int k = 0; k < n; ++k) {
            const double ta = cuts[k], tb = cuts[k + 1];
            const double ya = k == 0 ? y0 : y0 + (y1 - y0) * ta;
            const double yb = k + 1 == n ? y1 : y0 + (y1 - y0) * tb;
            const double xa = std::clamp(k == 0 ? x0 : x0 + (x1 - x0) * ta, 0.0, w);
            const double xb = std::clamp(k + 1 == n ? x1 : x0 + (x1 - x0) * tb, 0.0, w);
            addInsideEdge(xa, ya, xb, yb);
        }
    }

    // Coverage of 0..255 under the fill rule, as Qt's antialiased rasteriser quantises it;
    // calls Paint(x, length, y, coverage) for each run of pixels of one coverage (Qt's spans)
    // and leaves the cells zero.
    template <class Paint>
    void sweep(bool winding, Paint&& paint)
    {
        for (int y = 0; y < height_; ++y) {
            // Outside the cells an edge touched, the sum is 0 (left) or back to 0 (right).
            const auto [from, to] = touched_[y];
            float* row = cells_ + std::size_t(y) * std::size_t(stride_);
            float sum = 0;
            int runStart = 0, runCoverage = 0;
            const int last = std::min(to, width_ - 1);
            for (int x = from; x <= last; ++x) {
                // A cell no edge touched leaves the coverage as it was.
                const float cell = row[x];
                if (cell == 0.0f)
                    continue;
                row[x] = 0;
                sum += cell;
                // The small bias keeps a float sum just short of a whole pixel from
                // losing a step (Qt's sums are exact integers).
                int coverage = int(std::abs(sum) * 256.0f + 0.01f);
                if (winding) {
                    coverage = std::min(coverage, 255);
                } else {
                    coverage &= 511;
                    coverage = coverage > 256 ? 512 - coverage : std::min(coverage, 255);
                }
                if (coverage != runCoverage) {
                    if (runCoverage > 0)
                        paint(runStart, x - runStart, y, runCoverage);
                    runStart = x;
                    runCoverage = coverage;
                }
            }
            if (runCoverage > 0)
                paint(runStart, last + 1 - runStart, y, runCoverage);
            for (int x = std::max(from, last + 1); x <= to; ++x)
                row[x] = 0;
        }
    }

private:
    void addInsideEdge(double x0, double y0, double x1, double y1)
    {
        if (y0 == y1)
            return;
        double dir = 1;
        if (y0 > y1) {
            std::swap(x0, x1);
            std::swap(y0, y1);
            dir = -1;
        }
        if (y1 <= 0 || y0 >= height_)
            return;
        const double dxdy = (x1 - x0) / (y1 - y0);
        const int first = y0 <= 0 ? 0 : floorInt(y0);
        const int end = y1 >= height_ ? height_ : ceilInt(y1);
        if (x0 == x1) {
            // Upright (the sides of bars and boxes): the same two cells in every row, with
            // the same values in every whole row.
            const int c = floorInt(x0);
            const float wholeInside = float(dir * (c + 1 - x0));
            const float wholeRest = float(dir - dir * (c + 1 - x0));
            auto partRow = [&](int row) {
                const double top = std::max(double(row), y0);
                const double bottom = std::min(double(row + 1), y1);
                if (bottom <= top)
                    return;
                float* cells = cells_ + std::size_t(row) * std::size_t(stride_);
                const double dy = (bottom - top) * dir;
                const double inside = dy * (c + 1 - x0);
                cells[c] += float(inside);
                cells[c + 1] += float(dy - inside);
                auto& [from, to] = touched_[row];
                from = std::min(from, c);
                to = std::max(to, c + 1);
            };
            // The rows the edge crosses whole: from the first at or below y0 to the last
            // ending at or above y1.
            const int wholeFrom = y0 <= 0 ? first : std::max(first, ceilInt(y0));
            const int wholeTo = std::max(wholeFrom, y1 >= height_ ? end : std::min(end, floorInt(y1)));
            for (int row = first; row < wholeFrom; ++row)
                partRow(row);
            for (int row = wholeFrom; row < wholeTo; ++row) {
                float* cells = cells_ + std::size_t(row) * std::size_t(stride_);
                cells[c] += wholeInside;
                cells[c + 1] += wholeRest;
                auto& [from, to] = touched_[row];
                from = std::min(from, c);
                to = std::max(to, c + 1);
            }
            for (int row = wholeTo; row < end; ++row)
                partRow(row);
            return;
        }
        for (int row = first; row < end; ++row) {
            const double top = std::max(double(row), y0);
            const double bottom = std::min(double(row + 1), y1);
            if (bottom <= top)
                continue;
            // Both ends lie in 0..width; rounding with a steep slope must not take a
            // cell beyond the row.
            const double w = width_;
            const double xa = std::clamp(x0 + (top - y0) * dxdy, 0.0, w);
            const double xb = std::clamp(x0 + (bottom - y0) * dxdy, 0.0, w);
            const double left = std::min(xa, xb), right = std::max(xa, xb);
            addRowPart(cells_ + std::size_t(row) * std::size_t(stride_), left, right, (bottom - top) * dir);
            auto& [from, to] = touched_[row];
            from = std::min(from, floorInt(left));
            to = std::max(to, floorInt(right) + 1);
        }
    }

    // The part of an edge within one row runs from x = Left to x = Right over a height
    // Dy. Its coverage of pixel c is Dy times the mean, over c..c+1, of the share of
    // the part left of x; the cells take the differences from pixel to pixel.
    static void addRowPart(float* row, double left, double right, double dy)
    {
        const int c0 = floorInt(left);
        const int c1 = floorInt(right);
        if (c0 == c1) {
            // Within one pixel: its share is the part of the pixel right of the mean x.
            const double inside = dy * (c0 + 1 - (left + right) / 2);
            row[c0] += float(inside);
            row[c0 + 1] += float(dy - inside);
            return;
        }
        // Over several pixels the share rises linearly, so each pixel strictly between
        // the end ones adds the same step.
        const double span = right - left;
        const double k = dy / (2 * span);
        const double first = c0 + 1 - left;
        double previous = k * first * first;
        row[c0] += float(previous);
        if (c1 > c0 + 1) {
            const double step = 2 * k;
            const double next = k * (2 * first + 1);
            row[c0 + 1] += float(next - previous);
            for (int c = c0 + 2; c < c1; ++c)
                row[c] += float(step);
            previous = next + step * (c1 - c0 - 2);
        }
        const double lastIn = c1 - left;
        const double last = dy * (lastIn + 1 - span / 2) - k * lastIn * lastIn;
        row[c1] += float(last - previous);
        row[c1 + 1] += float(dy - last);
    }

    int width_;
    int height_;
    int stride_;
    float* cells_ = nullptr;
    std::pair<int, int>* touched_ = nullptr;  // per row, the first and last cell written
};

// --- aliased: pixel centres -------------------------------------------------------------------

struct Edge {
    double top;
    double bottom;
    double x;  // at top
    double dxdy;
    int dir;
};

template <class Shade>
void fillAliased(QImage& image, const QRect& box, const QPointF* points, int count, bool winding, Shade& shade)
{
    std::vector<Edge> edges;
    edges.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        QPointF a = points[i], b = points[(i + 1) % count];
        if (a.y() == b.y())
            continue;
        int dir = 1;
        if (a.y() > b.y()) {
            std::swap(a, b);
            dir = -1;
        }
        const double dxdy = (b.x() - a.x()) / (b.y() - a.y());
        edges.push_back({a.y(), b.y(), a.x(), dxdy, dir});
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.top < b.top; });
    std::vector<const Edge*> active;
    std::vector<std::pair<double, int>> crossings;
    std::size_t next = 0;
    // A pixel is inside when its centre is: below a top edge and on or above a bottom
    // one, right of a left edge and on or left of a right one.
    for (int y = box.top(); y <= box.bottom(); ++y) {
        const double centre = y + 0.5;
        while (next < edges.size() && edges[next].top < centre)
            active.push_back(&edges[next++]);
        std::erase_if(active, [centre](const Edge* e) { return e->bottom < centre; });
        crossings.clear();
        for (const Edge* e : active)
            crossings.emplace_back(e->x + (centre - e->top) * e->dxdy, e->dir);
        if (crossings.size() < 2)
            continue;
        std::sort(crossings.begin(), crossings.end());
        auto* line = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        int wind = 0;
        for (std::size_t k = 0; k + 1 < crossings.size(); ++k) {
            wind += crossings[k].second;
            const bool inside = winding ? wind != 0 : (wind & 1) != 0;
            if (!inside)
                continue;
            const double from = std::max(std::floor(crossings[k].first + 0.5), double(box.left()));
            const double to = std::min(std::floor(crossings[k + 1].first - 0.5) + 1, double(box.right() + 1));
            if (from < to)
                shade(line, int(from), int(to - from), y, 255);
        }
    }
}

// --- shades: what a span of pixels is painted with ---------------------------------------------
//
// A shade paints Length pixels of a row from X (device pixels) at one coverage, as Qt's
// blend of one span does.

struct SolidShade {
    std::uint32_t colour;  // premultiplied
    void operator()(std::uint32_t* line, int x, int length, int, int coverage) const
    {
        if (coverage == 255) {
            fillSpan(line, x, x + length, colour);
            return;
        }
        for (int i = x; i < x + length; ++i)
            blendPixel(line[i], colour, coverage);
    }
};

// Qt's colour table of a gradient with its two stops at 0 and 1: 1024 premultiplied
// colours, entry i the stops' 16-bit premultiplied colours blended i / 1023 of the way
// (stepped in 16.16 fixed point), rounded to 8 bits. Entries are worked out when first
// asked for.
class TwoStopTable {
public:
    static constexpr int kSize = 1024;

    bool holds(std::uint32_t from, std::uint32_t to) const { return used_ && from_ == from && to_ == to; }
    void set(std::uint32_t from, std::uint32_t to)
    {
        from_ = from;
        to_ = to;
        used_ = true;
        premultiply(from, first_);
        premultiply(to, last_);
        for (int c = 0; c < 4; ++c) {
            const double d = (double(last_[c] << 16) - double(first_[c] << 16)) * (1.0 / (kSize - 1));
            step_[c] = d >= 0 ? int(d + 0.5) : int(d - 0.5);
        }
        known_.fill(0);
    }
    std::uint32_t at(int index)
    {
        if (!known_[std::size_t(index)]) {
            known_[std::size_t(index)] = 1;
            std::uint32_t out = 0;
            for (int c = 0; c < 4; ++c) {
                std::uint32_t v = first_[c];
                if (index == kSize - 1)
                    v = last_[c];
                else if (index > 0)
                    v = ((first_[c] << 16) + 0x8000u + std::uint32_t(index) * std::uint32_t(step_[c])) >> 16;
                out |= ((v + 128 - ((v + 128) >> 8)) >> 8) << (8 * c);
            }
            colours_[std::size_t(index)] = out;
        }
        return colours_[std::size_t(index)];
    }

private:
    // Channels blue, green, red, alpha in 16 bits, premultiplied.
    static void premultiply(std::uint32_t argb, std::uint32_t* out)
    {
        const std::uint64_t a = (argb >> 24) * 257;
        for (int c = 0; c < 3; ++c) {
            const std::uint64_t x = ((argb >> (8 * c)) & 0xff) * 257 * a;
            out[c] = std::uint32_t((x + (x >> 16) + 0x8000) >> 16);
        }
        out[3] = std::uint32_t(a);
    }

    std::uint32_t from_ = 0, to_ = 0;
    bool used_ = false;
    std::uint32_t first_[4] = {}, last_[4] = {};
    int step_[4] = {};
    std::array<std::uint8_t, kSize> known_{};
    std::array<std::uint32_t, kSize> colours_{};
};

// The table of a pair of stop colours from a few kept per thread (charts repeat theirs).
TwoStopTable& tableOf(std::uint32_t from, std::uint32_t to)
{
    constexpr std::size_t kKept = 32;
    // On the heap: each thread's static storage would take the 160 KB.
    thread_local std::vector<TwoStopTable> tables(kKept);
    thread_local std::size_t next = 0;
    for (TwoStopTable& t : tables)
        if (t.holds(from, to))
            return t;
    TwoStopTable& t = tables[std::size_t(next)];
    next = (next + 1) % kKept;
    t.set(from, to);
    return t;
}

// Qt's fixed-point gradient position (1/256 of a table entry) to an entry.
inline int tableIndex(int fixed, bool repeat)
{
    int i = (fixed + 128) >> 8;
    if (i < 0 || i >= TwoStopTable::kSize) {
        if (repeat) {
            i %= TwoStopTable::kSize;
            if (i < 0)
                i += TwoStopTable::kSize;
        } else {
            i = i < 0 ? 0 : TwoStopTable::kSize - 1;
        }
    }
    return i;
}

[[gnu::always_inline]] inline void paintColour(std::uint32_t& dst, std::uint32_t colour, int coverage)
{
    if (coverage == 255 && colour >> 24 == 255)
        dst = colour;
    else if (colour != 0)
        blendPixel(dst, colour, coverage);
}

// A gradient along x: each span steps its position from its first pixel's centre in
// Qt's fixed point (the truncated step adds up along the span). The colours of the last
// long span are kept: the rows of an upright face repeat them.
struct HorizontalGradientShade {
    TwoStopTable* table;
    bool repeat;
    double k;       // position per world unit along x
    double shift;   // device to world x
    double offset;  // position at world x = 0
    int step;       // fixed-point step per pixel
    std::uint32_t* kept;  // room for the box's width
    mutable int keptX = 0, keptLength = 0;
    mutable bool keptOpaque = false;

    void colours(int x, int length, std::uint32_t* out) const
    {
        const double t = (k * ((x + 0.5) + shift) + offset) * (TwoStopTable::kSize - 1);
        int fixed = int(t * 256);
        for (int i = 0; i < length; ++i, fixed += step)
            out[i] = table->at(tableIndex(fixed, repeat));
    }
    void operator()(std::uint32_t* line, int x, int length, int, int coverage) const
    {
        if (length < 4) {
            std::uint32_t some[4];
            colours(x, length, some);
            for (int i = 0; i < length; ++i)
                paintColour(line[x + i], some[i], coverage);
            return;
        }
        if (x != keptX || length != keptLength) {
            colours(x, length, kept);
            keptX = x;
            keptLength = length;
            keptOpaque = std::all_of(kept, kept + length, [](std::uint32_t c) { return c >> 24 == 255; });
        }
        if (coverage == 255 && keptOpaque) {
            std::copy(kept, kept + length, line + x);
            return;
        }
        for (int i = 0; i < length; ++i)
            paintColour(line[x + i], kept[i], coverage);
    }
};

// A gradient along y: one colour per row, from Qt's fixed-point row position.
struct VerticalGradientShade {
    TwoStopTable* table;
    bool repeat;
    int step;    // fixed-point step per row
    int offset;  // fixed-point position of row 0
    void operator()(std::uint32_t* line, int x, int length, int y, int coverage) const
    {
        const std::uint32_t colour = table->at(tableIndex(step * y + offset, repeat));
        if (coverage == 255 && colour >> 24 == 255) {
            std::fill(line + x, line + x + length, colour);
            return;
        }
        if (colour == 0)
            return;
        for (int i = x; i < x + length; ++i)
            blendPixel(line[i], colour, coverage);
    }
};

// A clip path that is one rectangle with corners on pixel edges.
bool wholePixelRect(const QPainterPath& path, QRect& rect)
{
    const int n = path.elementCount();
    if (n < 4 || n > 10)
        return false;
    const QRectF bounds = path.boundingRect();
    if (bounds.left() != std::round(bounds.left()) || bounds.top() != std::round(bounds.top())
        || bounds.right() != std::round(bounds.right()) || bounds.bottom() != std::round(bounds.bottom()))
        return false;
    double area = 0;
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        if (e.isCurveTo() || e.type == QPainterPath::CurveToDataElement || (i > 0 && e.isMoveTo()))
            return false;
        if ((e.x != bounds.left() && e.x != bounds.right()) || (e.y != bounds.top() && e.y != bounds.bottom()))
            return false;
        const QPainterPath::Element& f = path.elementAt((i + 1) % n);
        area += e.x * f.y - f.x * e.y;
    }
    if (std::abs(area) / 2 != bounds.width() * bounds.height())
        return false;
    rect = QRect(int(bounds.left()), int(bounds.top()), int(bounds.width()), int(bounds.height()));
    return true;
}

// The pixels a polygon (device coordinates) may touch within the clip, with its vertices
// kept to 1/64 pixel as Qt's rasterisers keep them; false when there are none.
bool placeShape(const QImage& image, const QRect& clip, const QPointF*& points, int count, QRect& box)
{
    double minX = points[0].x(), maxX = minX, minY = points[0].y(), maxY = minY;
    for (int i = 0; i < count; ++i) {
        minX = std::min(minX, points[i].x());
        maxX = std::max(maxX, points[i].x());
        minY = std::min(minY, points[i].y());
        maxY = std::max(maxY, points[i].y());
    }
    thread_local std::vector<QPointF> snapped;
    snapped.resize(std::size_t(count));
    // std::floor is a call here (see floorInt); through a 64-bit integer it is exact for
    // every value that integer holds, and the sum is never -0.
    auto snap = [](double v) {
        const double n = v * 64 + 0.5;
        if (!(std::abs(n) < 9e18))
            return std::floor(n) / 64;
        const double t = double(static_cast<long long>(n));
        return (n < t ? t - 1 : t) / 64;
    };
    for (int i = 0; i < count; ++i)
        snapped[std::size_t(i)] = QPointF(snap(points[i].x()), snap(points[i].y()));
    points = snapped.data();
    const QRect area = clip.intersected(image.rect());
    // Edges left of the clip still count.
    const double left = std::max(std::floor(minX), double(area.left()));
    const double right = std::min(std::ceil(maxX), double(area.right() + 1));
    const double top = std::max(std::floor(minY), double(area.top()));
    const double bottom = std::min(std::ceil(maxY), double(area.bottom() + 1));
    if (left >= right || top >= bottom)
        return false;
    box = QRect(int(left), int(top), int(right - left), int(bottom - top));
    return true;
}

// Image formats the fill writes, and finite vertices.
bool canFill(const QImage& image, const QPointF* points, int count)
{
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(points[i].x()) || !std::isfinite(points[i].y()))
            return false;
    return true;
}

bool regionHolds(const QRegion& Region, const QRect& R);

// A shade cut to the rectangles of a region (sorted by rows, as a region keeps them): each
// span is painted where it meets them, as Qt cuts its spans to a clip of many rectangles.
template <class Shade>
struct MaskedShade {
    const Shade& shade;
    const QRect* first;
    const QRect* last;
    void operator()(std::uint32_t* line, int x, int length, int y, int coverage) const
    {
        const QRect* r = std::partition_point(first, last, [y](const QRect& q) { return q.bottom() < y; });
        const int end = x + length;
        for (; r != last && r->top() <= y; ++r) {
            const int from = std::max(x, r->left()), to = std::min(end, r->right() + 1);
            if (from < to)
                shade(line, from, to - from, y, coverage);
        }
    }
};

template <class Shade>
void paintShapeUnmasked(QImage& image, const QRect& box, const QPointF* points, int count, bool winding,
                        bool antialias, const Shade& shade);

template <class Shade>
void paintShape(QImage& image, const QRect& box, const QPointF* points, int count, bool winding, bool antialias,
                const Shade& shade, const QRegion* mask)
{
    // A region holding every pixel the shape may touch cuts nothing.
    if (mask && mask->rectCount() > 1 && !regionHolds(*mask, box))
        paintShapeUnmasked(image, box, points, count, winding, antialias,
                           MaskedShade<Shade>{shade, mask->begin(), mask->end()});
    else
        paintShapeUnmasked(image, box, points, count, winding, antialias, shade);
}

template <class Shade>
void paintShapeUnmasked(QImage& image, const QRect& box, const QPointF* points, int count, bool winding,
                        bool antialias, const Shade& shade)
{
    if (!antialias) {
        fillAliased(image, box, points, count, winding, shade);
        return;
    }
    AreaCells cells(box.width(), box.height());
    const double left = box.left(), top = box.top();
    for (int i = 0; i < count; ++i) {
        const QPointF& a = points[i];
        const QPointF& b = points[(i + 1) % count];
        cells.addEdge(a.x() - left, a.y() - top, b.x() - left, b.y() - top);
    }
    const int x0 = box.left();
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    cells.sweep(winding, [&](int x, int length, int y, int coverage) {
        auto* line = reinterpret_cast<std::uint32_t*>(bits + (box.top() + y) * stride);
        shade(line, x0 + x, length, box.top() + y, coverage);
    });
}

// Qt keeps a gradient's position in fixed point, in 1/256 of a table entry, as an int
// with room to step; beyond that it works otherwise.
constexpr double kFixedLimit = double(std::numeric_limits<int>::max() >> 10);

}  // namespace

bool FillPolygonSolid(QImage& image, const QRect& clip, const QPointF* points, int count, std::uint32_t argb,
                      bool winding, bool antialias, const QRegion* mask)
{
    if (!canFill(image, points, std::max(count, 0)))
        return false;
    if (!points || count < 3)
        return true;
    const SolidShade shade{premultiplied(argb)};
    QRect box;
    if (shade.colour >> 24 == 0 || !placeShape(image, clip, points, count, box))
        return true;
    paintShape(image, box, points, count, winding, antialias, shade, mask);
    return true;
}

bool FillPolygonLinearGradient(QImage& image, const QRect& clip, const QPointF* points, int count,
                               const TwoStopGradient& gradient, bool winding, bool antialias, const QRegion* mask)
{
    if (!canFill(image, points, std::max(count, 0)))
        return false;
    const double vx = gradient.endX - gradient.startX, vy = gradient.endY - gradient.startY;
    const bool alongX = vy == 0 && vx != 0, alongY = vx == 0 && vy != 0;
    if (!alongX && !alongY)
        return false;
    for (const double v : {gradient.startX, gradient.startY, gradient.endX, gradient.endY, gradient.dx, gradient.dy})
        if (!std::isfinite(v))
            return false;
    if (!points || count < 3)
        return true;
    QRect box;
    if (!placeShape(image, clip, points, count, box))
        return true;
    // Qt's position along the line of a device point (x, y): its world point's share of
    // the way from start to end.
    const double length2 = vx * vx + vy * vy;
    const double kx = vx / length2, ky = vy / length2;
    const double offset = -kx * gradient.startX - ky * gradient.startY;
    TwoStopTable& table = tableOf(gradient.from, gradient.to);
    constexpr double kEntries = TwoStopTable::kSize - 1;
    if (alongX) {
        const double scale = kx * kEntries;
        const double atLeft = (kx * ((box.left() + 0.5) - gradient.dx) + offset) * kEntries;
        // Positions and step within Qt's fixed point, and a step it does not take for none.
        if (std::abs(scale) < 1e-5 || std::abs(atLeft) + std::abs(scale) * (box.width() + 1) >= kFixedLimit)
            return false;
        thread_local std::vector<std::uint32_t> kept;
        kept.resize(std::size_t(box.width()));
        const HorizontalGradientShade shade{
            &table, gradient.repeat, kx, -gradient.dx, offset, int(scale * 256), kept.data(), box.left() - 1};
        paintShape(image, box, points, count, winding, antialias, shade, mask);
        return true;
    }
    const double rowStep = ky * kEntries * 256;
    const double rowOffset = (ky * (0.5 - gradient.dy) + offset) * kEntries * 256;
    const double limit = double(std::numeric_limits<int>::max() - 256);
    if (std::abs(rowStep) >= limit || std::abs(rowOffset) >= limit
        || std::abs(rowStep * image.height() + rowOffset) >= limit)
        return false;
    const VerticalGradientShade shade{&table, gradient.repeat, int(rowStep), int(rowOffset)};
    paintShape(image, box, points, count, winding, antialias, shade, mask);
    return true;
}

namespace {

// The brush as a gradient the fill takes, when it is one.
bool twoStopGradientOf(const Brush& brush, const QTransform& toDevice, TwoStopGradient& out)
{
    if (typeid(brush) != typeid(LinearGradientBrush))
        return false;
    const auto& linear = static_cast<const LinearGradientBrush&>(brush);
    const ColorBlend& blend = linear.GetBlend();
    if (blend.Colors.size() != 2 || blend.Positions.size() != 2 || blend.Positions[0] != 0.0f
        || blend.Positions[1] != 1.0f)
        return false;
    const PointF start = linear.StartPoint(), end = linear.EndPoint();
    out = {start.X, start.Y, end.X, end.Y, toDevice.dx(), toDevice.dy(), blend.Colors[0], blend.Colors[1],
           linear.GetWrapMode() != WrapModeClamp};
    return (start.X == end.X) != (start.Y == end.Y);
}

}  // namespace

namespace {

// The image and whole-pixel clip of a target the direct fills can write to, else null.
// Whether the region holds the whole rectangle (QRegion::contains tells an overlap).
bool regionHolds(const QRegion& Region, const QRect& R)
{
    if (Region.rectCount() == 1)
        return Region.boundingRect().contains(R);
    // A region's rectangles do not overlap: they hold R when their parts in it cover it
    // (counted without making a region of R, which allocates for every shape filled).
    if (R.isEmpty())
        return true;
    if (!Region.boundingRect().contains(R))
        return false;
    // The rectangles come by rows: only those from R's top row to its bottom one meet it.
    const QRect* last = Region.end();
    const QRect* r = std::partition_point(Region.begin(), last, [&R](const QRect& q) { return q.bottom() < R.top(); });
    qint64 covered = 0;
    for (; r != last && r->top() <= R.bottom(); ++r) {
        const int left = std::max(r->left(), R.left()), right = std::min(r->right(), R.right());
        const int top = std::max(r->top(), R.top()), bottom = std::min(r->bottom(), R.bottom());
        if (left <= right && top <= bottom)
            covered += qint64(right - left + 1) * (bottom - top + 1);
    }
    return covered == qint64(R.width()) * R.height();
}

// Whether a clip path holds the rectangle. A clip is looked at once for all the shapes
// filled under it (Id names it): a set of whole-pixel rectangles (a region, the clip of a
// 3D chart's cube) is asked as a region, one convex polygon by its sides; others are not
// looked into.
bool clipHolds(const QPainterPath& clip, std::uint64_t Id, const QRectF& r)
{
    struct Kept {
        std::uint64_t id = 0;
        enum { None, Rects, Convex } kind = None;
        QRegion region;
        std::vector<QPointF> corners;
        double turn = 0;
    };
    thread_local Kept kept;
    if (Id == 0)
        return false;
    if (kept.id != Id) {
        kept = Kept();
        kept.id = Id;
        const int n = clip.elementCount();
        // Rectangles: a move and four lines (a fifth back to the start) on whole pixels.
        std::vector<QRect> rects;
        bool allRects = n > 0;
        for (int i = 0; allRects && i < n;) {
            int k = i + 1;
            while (k < n && !clip.elementAt(k).isMoveTo())
                ++k;
            const int len = k - i;
            if (len != 5 && len != 4) {
                allRects = false;
                break;
            }
            double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
            for (int j = i; j < k; ++j) {
                const QPainterPath::Element e = clip.elementAt(j);
                if ((j > i && !e.isLineTo()) || e.x != std::round(e.x) || e.y != std::round(e.y))
                    allRects = false;
                x0 = std::min(x0, e.x);
                y0 = std::min(y0, e.y);
                x1 = std::max(x1, e.x);
                y1 = std::max(y1, e.y);
            }
            for (int j = i; allRects && j < k; ++j) {
                const QPainterPath::Element e = clip.elementAt(j);
                const QPainterPath::Element f = clip.elementAt(j + 1 < k ? j + 1 : i);
                if ((e.x != x0 && e.x != x1) || (e.y != y0 && e.y != y1) || (e.x != f.x && e.y != f.y))
                    allRects = false;
            }
            if (allRects && x1 > x0 && y1 > y0)
                rects.push_back(QRect(int(x0), int(y0), int(x1 - x0), int(y1 - y0)));
            i = k;
        }
        if (allRects) {
            kept.kind = Kept::Rects;
            kept.region.setRects(rects.data(), int(rects.size()));
        } else {
            bool simple = n >= 3;
            for (int i = 0; i < n; ++i) {
                const QPainterPath::Element e = clip.elementAt(i);
                if (e.isCurveTo() || e.type == QPainterPath::CurveToDataElement || (i > 0 && e.isMoveTo()))
                    simple = false;
                const QPointF p(e.x, e.y);
                if (kept.corners.empty() || kept.corners.back() != p)
                    kept.corners.push_back(p);
            }
            if (kept.corners.size() > 1 && kept.corners.front() == kept.corners.back())
                kept.corners.pop_back();
            const std::size_t m = kept.corners.size();
            simple = simple && m >= 3;
            for (std::size_t i = 0; i < m && simple; ++i) {
                const QPointF a = kept.corners[i], b = kept.corners[(i + 1) % m], c = kept.corners[(i + 2) % m];
                const double cross = (b.x() - a.x()) * (c.y() - b.y()) - (b.y() - a.y()) * (c.x() - b.x());
                if (cross == 0)
                    continue;
                if (kept.turn == 0)
                    kept.turn = cross > 0 ? 1 : -1;
                else if ((cross > 0 ? 1 : -1) != kept.turn)
                    simple = false;
            }
            if (simple && kept.turn != 0)
                kept.kind = Kept::Convex;
        }
    }
    switch (kept.kind) {
    case Kept::Rects:
        return regionHolds(kept.region, r.toAlignedRect());
    case Kept::Convex: {
        const std::size_t m = kept.corners.size();
        for (const QPointF& q : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
            for (std::size_t i = 0; i < m; ++i) {
                const QPointF a = kept.corners[i], b = kept.corners[(i + 1) % m];
                const double side = (b.x() - a.x()) * (q.y() - a.y()) - (b.y() - a.y()) * (q.x() - a.x());
                if (side * kept.turn < 0)
                    return false;
            }
        return true;
    }
    default:
        return false;
    }
}

// Shape: the device bounds of what is filled. A clip of another form (the projected cube
// of a 3D chart) that holds the shape with a pixel to spare clips nothing of it.
// Mask: where given, a region clip that neither is one rectangle nor holds the shape is
// set there (at most so many rectangles), the drawing to be cut to it; null otherwise.
QImage* fastTarget(const FastFillTarget& target, QRect& clip, const QRectF* Shape = nullptr,
                   const QRegion** mask = nullptr)
{
    constexpr int kMaxMaskRects = 256;
    if (mask)
        *mask = nullptr;
    if (!target.device || target.device->devType() != QInternal::Image || !target.toDevice
        || target.toDevice->type() > QTransform::TxTranslate)
        return nullptr;
    auto& image = static_cast<QImage&>(*target.device);
    // A shared image would be copied on writing, away from the painter kept open on it; on
    // an image of another pixel ratio a painter scales what it draws.
    if ((image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32_Premultiplied)
        || !image.isDetached() || image.devicePixelRatio() != 1.0)
        return nullptr;
    clip = image.rect();
    if (target.clipRegion) {
        // One rectangle clips as a rectangle; more hold the shape or the fill goes elsewhere.
        if (target.clipRegion->rectCount() <= 1) {
            clip = target.clipRegion->boundingRect() & image.rect();
            return &image;
        }
        if (Shape && Shape->isValid() &&
            regionHolds(*target.clipRegion, Shape->adjusted(-1.5, -1.5, 1.5, 1.5).toAlignedRect()))
            return &image;
        if (mask && target.clipRegion->rectCount() <= kMaxMaskRects) {
            *mask = target.clipRegion;
            clip = target.clipRegion->boundingRect() & image.rect();
            return &image;
        }
        return nullptr;
    }
    if (target.clip && !wholePixelRect(*target.clip, clip)) {
        clip = image.rect();
        if (!Shape || !Shape->isValid() || !clipHolds(*target.clip, target.clipId, Shape->adjusted(-1.5, -1.5, 1.5, 1.5)))
            return nullptr;
    }
    return &image;
}

}  // namespace

// --- thin smoothed strokes ------------------------------------------------------------------
//
// Qt's raster engine draws a smoothed solid pen no wider than a pixel with its own line
// stepper: end points in 26.6 fixed point, one step per row (steep lines) or per column,
// the position across in 16.16, and at each step the two pixels either side of it, with
// the fraction as coverage; the first and last step weighted by how much of their pixel
// the line covers. Every segment is drawn on its own, so the pixels where two meet are
// blended twice. This does the very same steps.

namespace {

class ThinStroker {
public:
    ThinStroker(QImage& image, const QRect& clip, const QRegion* mask, std::uint32_t argb, int opacity)
        : bits_(image.bits()), stride_(image.bytesPerLine()), clip_(clip & image.rect()),
          mask_(mask && mask->rectCount() > 1 ? mask : nullptr), width_(image.width()), height_(image.height()),
          colour_(premultiplied(argb)), opacity_(opacity)
    {
    }

    // The segments joining Points in turn; caps (half a pixel more at the line's ends)
    // unless the last point is the first.
    void polyline(const QPointF* points, int count, bool caps)
    {
        if (count < 2 || clip_.isEmpty())
            return;
        const bool closed = points[0].x() == points[count - 1].x() && points[0].y() == points[count - 1].y();
        int ends = !closed && caps ? kCapBegin : 0;
        for (int i = 1; i < count; ++i) {
            if (!closed && caps && i == count - 1)
                ends |= kCapEnd;
            segment(points[i - 1].x(), points[i - 1].y(), points[i].x(), points[i].y(), ends);
            ends = 0;
        }
    }

private:
    static constexpr int kCapBegin = 1, kCapEnd = 2;

    bool masked(int x, int y) const
    {
        const QRect* last = mask_->end();
        const QRect* r = std::partition_point(mask_->begin(), last, [y](const QRect& q) { return q.bottom() < y; });
        for (; r != last && r->top() <= y; ++r)
            if (x >= r->left() && x <= r->right())
                return false;
        return true;
    }

    // Checked: the pixel may lie outside the clip.
    template <bool Checked>
    void pixel(std::uint32_t* line, int x, int y, unsigned coverage)
    {
        if (Checked) {
            if (x < clip_.left() || x > clip_.right() || y < clip_.top() || y > clip_.bottom())
                return;
            if (mask_ && masked(x, y))
                return;
        }
        if (opacity_ != 256)
            coverage = coverage * unsigned(opacity_) >> 8;
        if (coverage == 255 && colour_ >> 24 == 255) {
            line[x] = colour_;
        } else if (coverage != 0) {
            const std::uint32_t source = coverage == 255 ? colour_ : byteMulOne(colour_, coverage);
            line[x] = source + byteMulOne(line[x], 255 - (source >> 24));
        }
    }

    std::uint32_t* row(int y) const { return reinterpret_cast<std::uint32_t*>(bits_ + qsizetype(y) * stride_); }

    // The line is first cut to the device and a pixel around it, in floating point: along
    // x, then along y.
    bool cut(double& x1, double& y1, double& x2, double& y2) const
    {
        return cutAlong(x1, y1, x2, y2, -1, width_ + 1) && cutAlong(y1, x1, y2, x2, -1, height_ + 1);
    }

    // Cuts the line to Lo <= a <= Hi, moving b with it; false when it lies wholly outside.
    static bool cutAlong(double& a1, double& b1, double& a2, double& b2, double lo, double hi)
    {
        if (a1 < lo) {
            if (a2 <= lo)
                return false;
            b1 += (b2 - b1) / (a2 - a1) * (lo - a1);
            a1 = lo;
        } else if (a1 > hi) {
            if (a2 >= hi)
                return false;
            b1 += (b2 - b1) / (a2 - a1) * (hi - a1);
            a1 = hi;
        }
        if (a2 < lo) {
            b2 += (b2 - b1) / (a2 - a1) * (lo - a2);
            a2 = lo;
        } else if (a2 > hi) {
            b2 += (b2 - b1) / (a2 - a1) * (hi - a2);
            a2 = hi;
        }
        return true;
    }

    // One step across: the two pixels either side of the 16.16 position At, weighted.
    template <bool Steep, bool Checked>
    void step(int along, int at, unsigned weight)
    {
        const unsigned alpha = std::uint8_t(at >> 8);
        const int across = at >> 16;
        if (Steep) {
            std::uint32_t* line = row(along);
            pixel<Checked>(line, across, along, (255 - alpha) * weight >> 6);
            pixel<Checked>(line, across + 1, along, alpha * weight >> 6);
        } else {
            pixel<Checked>(row(across), along, across, (255 - alpha) * weight >> 6);
            pixel<Checked>(row(across + 1), along, across + 1, alpha * weight >> 6);
        }
    }

    template <bool Steep, bool Checked>
    void steps(int along, int last, int at, int inc, unsigned weightStart, unsigned weightEnd)
    {
        step<Steep, Checked>(along, at, weightStart);
        at += inc;
        ++along;
        if (!Checked && (inc & 0xffff) == 0 && along < last) {
            // Upright, level and 45-degree lines on whole 1/256 steps: every inner step has
            // the same two coverages, so the same two source colours.
            at = innerSteps<Steep>(along, last, at, inc);
            along = last;
        }
        for (; along < last; ++along) {
            step<Steep, Checked>(along, at, 64);
            at += inc;
        }
        if (weightEnd)
            step<Steep, Checked>(along, at, weightEnd);
    }

    // The inner steps from Along to Last (exclusive) of a line whose fraction across stays
    // as it is; returns the position after them.
    template <bool Steep>
    int innerSteps(int along, int last, int at, int inc)
    {
        const unsigned alpha = std::uint8_t(at >> 8);
        unsigned coverage[2] = {255 - alpha, alpha};
        std::uint32_t source[2], keep[2];
        for (int k = 0; k < 2; ++k) {
            if (opacity_ != 256)
                coverage[k] = coverage[k] * unsigned(opacity_) >> 8;
            source[k] = coverage[k] == 255 ? colour_ : byteMul(colour_, coverage[k]);
            keep[k] = 255 - (source[k] >> 24);
        }
        const int acrossStep = inc >> 16;
        const int after = at + inc * (last - along);
        int across = at >> 16;
        for (; along < last; ++along, across += acrossStep) {
            for (int k = 0; k < 2; ++k) {
                if (coverage[k] == 0)
                    continue;
                std::uint32_t& dst = Steep ? row(along)[across + k] : row(across + k)[along];
                dst = source[k] + byteMulOne(dst, keep[k]);
            }
        }
        return after;
    }

    // Whether the pixels from Along to Last, across from Low to High, are all drawn.
    bool inside(int along0, int along1, int low, int high, bool steep) const
    {
        const QRect box = steep ? QRect(QPoint(low, along0), QPoint(high, along1))
                                : QRect(QPoint(along0, low), QPoint(along1, high));
        return clip_.contains(box) && (!mask_ || regionHolds(*mask_, box));
    }

    // From (a1, b1) to (a2, b2) in 26.6, a along the stepping direction, b across.
    template <bool Steep>
    void run(int a1, int b1, int a2, int b2, int ends)
    {
        const int da = a2 - a1, db = b2 - b1;
        const int inc = int((std::int64_t(db) << 16) / da);
        if (a1 > a2) {
            std::swap(a1, a2);
            std::swap(b1, b2);
            ends = ((ends & kCapBegin) << 1) | ((ends & kCapEnd) >> 1);
        }
        int at = (b1 - 32) * (1 << 10);
        at -= (((a1 & 63) - 32) * inc) >> 6;
        if (ends & kCapBegin) {
            a1 -= 32;
            at -= inc >> 1;
        }
        if (ends & kCapEnd)
            a2 += 32;
        const int along = a1 >> 6;
        const int last = a2 >> 6;
        unsigned weightStart, weightEnd;
        if (along == last) {
            weightStart = unsigned(a2 - a1);
            weightEnd = 0;
        } else {
            weightStart = unsigned(64 - (a1 & 63));
            weightEnd = unsigned(a2 & 63);
        }
        const std::int64_t atLast = std::int64_t(at) + std::int64_t(inc) * (last - along);
        const int low = int(std::min<std::int64_t>(at, atLast) >> 16);
        const int high = int(std::max<std::int64_t>(at, atLast) >> 16) + 1;
        if (inside(along, last, low, high, Steep))
            steps<Steep, false>(along, last, at, inc, weightStart, weightEnd);
        else
            steps<Steep, true>(along, last, at, inc, weightStart, weightEnd);
    }

    void segment(double x1f, double y1f, double x2f, double y2f, int ends)
    {
        if (!cut(x1f, y1f, x2f, y2f))
            return;
        const int x1 = int(x1f * 64), y1 = int(y1f * 64), x2 = int(x2f * 64), y2 = int(y2f * 64);
        const int dx = x2 - x1, dy = y2 - y1;
        if (std::abs(dx) < std::abs(dy))
            run<true>(y1, x1, y2, x2, ends);
        else if (dx != 0)
            run<false>(x1, y1, x2, y2, ends);
    }

    uchar* bits_;
    qsizetype stride_;
    QRect clip_;
    const QRegion* mask_;
    int width_, height_;
    std::uint32_t colour_;
    int opacity_;
};

}  // namespace

bool StrokeThinPolyline(QImage& image, const QRect& clip, const QPointF* points, int count, std::uint32_t argb,
                        int opacity, bool caps, const QRegion* mask)
{
    // The stepper's fixed point holds coordinates of a device this size.
    constexpr int kMaxSide = 1 << 14;
    constexpr double kFar = 1 << 24;
    if ((image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32_Premultiplied)
        || image.width() > kMaxSide || image.height() > kMaxSide || opacity < 0 || opacity > 256)
        return false;
    for (int i = 0; i < count; ++i)
        if (!(std::abs(points[i].x()) < kFar && std::abs(points[i].y()) < kFar))
            return false;
    ThinStroker(image, clip, mask, argb, opacity).polyline(points, count, caps);
    return true;
}

bool TryFastStroke(const FastFillTarget& target, const std::function<void()>& beforePaint, const Pen& pen,
                   const PointF* points, int count, ThinStrokeShape shape)
{
    if (!points || count < 1 || !target.antialias || !target.toDevice || pen.GetBrush())
        return false;
    const QPen& qpen = pen.ToQPen();
    const double width = qpen.widthF();
    if (qpen.style() != Qt::SolidLine || !(width >= 0 && width <= 1))
        return false;
    // A pen thinner than a pixel is drawn fainter; that goes through other blending under a
    // clip, left to Qt.
    const int opacity = width == 0 ? 256 : std::clamp(int(256 * width), 0, 256);
    if (opacity < 256 && (target.clip || target.clipRegion))
        return false;
    const double dx = target.toDevice->dx(), dy = target.toDevice->dy();
    thread_local std::vector<QPointF> device;
    device.clear();
    // A path drops a point equal to the one before (as QPointF compares them) and closes
    // back to its first point; a polyline keeps every point.
    QPointF before;
    for (int i = 0; i < count; ++i) {
        const QPointF world(points[i].X, points[i].Y);
        if (!std::isfinite(world.x()) || !std::isfinite(world.y()))
            return false;
        if (shape != ThinStrokeShape::Polyline && i > 0 && world == before)
            continue;
        before = world;
        device.emplace_back(world.x() + dx, world.y() + dy);
    }
    if (shape == ThinStrokeShape::ClosedPath && device.size() > 1) {
        const QPointF first(points[0].X, points[0].Y);
        if (before == first) {
            // Closing on a point only nearly the first moves that point: left to Qt.
            if (before.x() != first.x() || before.y() != first.y())
                return false;
        } else {
            device.push_back(device.front());
        }
    }
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const QPointF& p : device) {
        x0 = std::min(x0, p.x());
        y0 = std::min(y0, p.y());
        x1 = std::max(x1, p.x());
        y1 = std::max(y1, p.y());
    }
    QRect clip;
    const QRectF bounds(QPointF(x0, y0), QPointF(x1, y1));
    const QRegion* mask = nullptr;
    QImage* image = fastTarget(target, clip, &bounds, &mask);
    if (!image || image->width() > (1 << 14) || image->height() > (1 << 14))
        return false;
    for (const QPointF& p : device)
        if (!(std::abs(p.x()) < (1 << 24) && std::abs(p.y()) < (1 << 24)))
            return false;
    if (beforePaint)
        beforePaint();
    return StrokeThinPolyline(*image, clip, device.data(), int(device.size()), pen.GetColor(), opacity,
                              qpen.capStyle() != Qt::FlatCap, mask);
}

bool FillRectangleSolid(QImage& image, const QRect& clip, const QRect& rect, std::uint32_t argb)
{
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    const SolidShade shade{premultiplied(argb)};
    const QRect area = rect.intersected(clip).intersected(image.rect());
    if (shade.colour >> 24 == 0 || area.isEmpty())
        return true;
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int y = area.top(); y <= area.bottom(); ++y)
        shade(reinterpret_cast<std::uint32_t*>(bits + y * stride), area.left(), area.width(), y, 255);
    return true;
}

namespace {
// x * a / 255 for the four bytes of a pixel at once, rounded as the path gradient's
// fill through its mask rounds it.
inline std::uint32_t mulPixelBytes(std::uint32_t p, unsigned a)
{
    const std::uint64_t f = std::uint64_t(a) * 257;
    constexpr std::uint64_t kRound = 0x0000800000008000ull;
    const std::uint64_t even = ((std::uint64_t(p & 0xFF) | (std::uint64_t((p >> 16) & 0xFF) << 32)) * f + kRound) >> 16;
    const std::uint64_t odd = ((std::uint64_t((p >> 8) & 0xFF) | (std::uint64_t(p >> 24) << 32)) * f + kRound) >> 16;
    return std::uint32_t((even & 0xFF) | ((even >> 16) & 0xFF0000) | ((odd & 0xFF) << 8) | ((odd >> 8) & 0xFF000000));
}
}  // namespace

// The device a sprite is laid on at X, Y (moved by the whole-pixel translation only), with
// its clip and the sprite's corner there; null when it cannot be laid directly.
static QImage* spriteTarget(const FastFillTarget& target, const QImage& Image, int X, int Y, QRect& clip, int& left,
                            int& top)
{
    if (Image.isNull() || Image.format() != QImage::Format_ARGB32_Premultiplied || !target.toDevice)
        return nullptr;
    const double dx = target.toDevice->dx(), dy = target.toDevice->dy();
    if (dx != std::round(dx) || dy != std::round(dy))
        return nullptr;
    left = X + int(dx);
    top = Y + int(dy);
    const QRectF shape(left, top, Image.width(), Image.height());
    return fastTarget(target, clip, &shape);
}

#if defined(__x86_64__) && defined(__GNUC__)
// Eight pixels at a time where the processor can; returns how many it laid.
__attribute__((target("avx2"))) static int blendSpritePixelsWide(std::uint32_t* dst, const std::uint32_t* src,
                                                                 int width)
{
    int x = 0;
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi32(255);
    const __m256i half = _mm256_set1_epi16(0x80);
    for (; x + 8 <= width; x += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + x));
        const __m256i inverse = _mm256_sub_epi32(full, _mm256_srli_epi32(s, 24));
        const __m256i pairs = _mm256_or_si256(inverse, _mm256_slli_epi32(inverse, 16));
        // Unpacking works within each 128-bit half, the same for the pixels and their factors.
        __m256i lo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi32(pairs, pairs));
        __m256i hi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi32(pairs, pairs));
        lo = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(lo, _mm256_srli_epi16(lo, 8)), half), 8);
        hi = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(hi, _mm256_srli_epi16(hi, 8)), half), 8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + x), _mm256_add_epi32(s, _mm256_packus_epi16(lo, hi)));
    }
    return x;
}

static const bool hasWideBlend = __builtin_cpu_supports("avx2");
#endif

// Pixels of a sprite laid over the device: d = s + d·(255 − alpha of s), each channel
// rounded as mulPixelBytes rounds it (an opaque s gives s, a clear one leaves d).
static void blendSpritePixels(std::uint32_t* dst, const std::uint32_t* src, int width)
{
    int x = 0;
#if defined(__x86_64__) && defined(__GNUC__)
    if (width >= 8 && hasWideBlend)
        x = blendSpritePixelsWide(dst, src, width);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi32(255);
    const __m128i half = _mm_set1_epi16(0x80);
    for (; x + 4 <= width; x += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + x));
        const __m128i inverse = _mm_sub_epi32(full, _mm_srli_epi32(s, 24));
        const __m128i pairs = _mm_or_si128(inverse, _mm_slli_epi32(inverse, 16));
        __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(pairs, pairs));
        __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(pairs, pairs));
        // (t + t/256 + 128) / 256: t·257/65536 rounded, as mulPixelBytes takes it.
        lo = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), half), 8);
        hi = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), half), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_add_epi32(s, _mm_packus_epi16(lo, hi)));
    }
#endif
    for (; x < width; ++x) {
        const std::uint32_t s = src[x];
        const unsigned alpha = s >> 24;
        if (alpha == 255)
            dst[x] = s;
        else if (s != 0)
            dst[x] = s + mulPixelBytes(dst[x], 255 - alpha);
    }
}

void SpriteRuns::Build(const QImage& Image)
{
    Rows.clear();
    Runs.clear();
    Width = Height = 0;
    if (Image.isNull() || Image.format() != QImage::Format_ARGB32_Premultiplied)
        return;
    Width = Image.width();
    Height = Image.height();
    Rows.reserve(std::size_t(Height) + 1);
    for (int y = 0; y < Height; ++y) {
        Rows.push_back(std::uint32_t(Runs.size()));
        const auto* line = reinterpret_cast<const std::uint32_t*>(Image.constScanLine(y));
        for (int x = 0; x < Width;) {
            const std::uint32_t s = line[x];
            if (s == 0) {
                ++x;
                continue;
            }
            const bool opaque = s >> 24 == 255;
            const int start = x;
            while (x < Width && line[x] != 0 && (line[x] >> 24 == 255) == opaque)
                ++x;
            Runs.push_back(std::uint32_t(start) << 1 | (opaque ? 1u : 0u));
            Runs.push_back(std::uint32_t(x - start));
        }
    }
    Rows.push_back(std::uint32_t(Runs.size()));
}

bool SpriteRuns::Fits(const QImage& Image) const
{
    return !Rows.empty() && Width == Image.width() && Height == Image.height();
}

static void blendSprite(QImage& device, const QRect& clip, const QImage& Image, int left, int top,
                        const SpriteRuns* runs)
{
    const QRect area = QRect(left, top, Image.width(), Image.height()).intersected(clip).intersected(device.rect());
    if (area.isEmpty())
        return;
    // Pointers from the lines' addresses: scanLine on each row would ask whether the image
    // is shared every time.
    const uchar* srcBits = Image.constBits();
    uchar* dstBits = device.bits();
    const qsizetype srcStride = Image.bytesPerLine(), dstStride = device.bytesPerLine();
    const int from = area.left() - left, to = from + area.width();
    const bool byRuns = runs && runs->Fits(Image);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* src = reinterpret_cast<const std::uint32_t*>(srcBits + (y - top) * srcStride);
        auto* dst = reinterpret_cast<std::uint32_t*>(dstBits + y * dstStride);
        if (!byRuns) {
            blendSpritePixels(dst + (left + from), src + from, to - from);
            continue;
        }
        const std::uint32_t* run = runs->Runs.data() + runs->Rows[std::size_t(y - top)];
        const std::uint32_t* end = runs->Runs.data() + runs->Rows[std::size_t(y - top) + 1];
        for (; run != end; run += 2) {
            const int start = std::max(int(run[0] >> 1), from), stop = std::min(int(run[0] >> 1) + int(run[1]), to);
            if (start >= stop)
                continue;
            if (run[0] & 1)
                std::memcpy(dst + (left + start), src + start, std::size_t(stop - start) * sizeof(std::uint32_t));
            else
                blendSpritePixels(dst + (left + start), src + start, stop - start);
        }
    }
}

bool TryFastBlendImage(const FastFillTarget& target, const std::function<void()>& beforePaint, const QImage& Image,
                       int X, int Y, const SpriteRuns* Runs)
{
    QRect clip;
    int left = 0, top = 0;
    QImage* device = spriteTarget(target, Image, X, Y, clip, left, top);
    if (!device)
        return false;
    if (beforePaint)
        beforePaint();
    blendSprite(*device, clip, Image, left, top, Runs);
    return true;
}

void RecordLaidLevels(QImage& Image, LaidLevels& Levels, const std::function<void(QImage&)>& Draw)
{
    Levels.clear();
    Image.fill(0);
    Draw(Image);
    if (Image.format() != QImage::Format_ARGB32_Premultiplied)
        return;
    // Built last, from the pixels laid by blending alone.
    struct RunsAtEnd {
        QImage& image;
        LaidLevels& levels;
        ~RunsAtEnd() { levels.Runs.Build(image); }
    } runsAtEnd{Image, Levels};
    const int w = Image.width(), h = Image.height();
    // Channels blend independently: a background of one grey level shows what every
    // channel of that level becomes. The first round finds the pixels a single blend
    // misses, the second writes their tables.
    QImage grey(w, h, QImage::Format_ARGB32_Premultiplied);
    std::vector<std::uint32_t>& off = Levels.Pixels;
    std::vector<bool> isOff(std::size_t(w) * std::size_t(h), false);
    for (int round = 0; round < 2; ++round) {
        if (round == 1) {
            for (std::size_t i = 0; i < isOff.size(); ++i)
                if (isOff[i])
                    off.push_back(std::uint32_t(i));
            if (off.empty())
                return;
            Levels.Tables.assign(off.size() * 4 * 256, 0);
        }
        for (unsigned v = 0; v < 256; ++v) {
            const std::uint32_t back = v * 0x01010101u;
            grey.fill(back);
            Draw(grey);
            if (round == 1) {
                for (std::size_t k = 0; k < off.size(); ++k) {
                    const std::uint32_t laid =
                        reinterpret_cast<const std::uint32_t*>(grey.constScanLine(int(off[k] / std::uint32_t(w))))[off[k] % std::uint32_t(w)];
                    for (int c = 0; c < 4; ++c)
                        Levels.Tables[(k * 4 + std::size_t(c)) * 256 + v] = std::uint8_t(laid >> (8 * c));
                }
                continue;
            }
            for (int y = 0; y < h; ++y) {
                const auto* laid = reinterpret_cast<const std::uint32_t*>(grey.constScanLine(y));
                const auto* once = reinterpret_cast<const std::uint32_t*>(Image.constScanLine(y));
                for (int x = 0; x < w; ++x) {
                    const std::uint32_t s = once[x], alpha = s >> 24;
                    const std::uint32_t single = alpha == 255 ? s : s + mulPixelBytes(back, 255 - alpha);
                    if (laid[x] != single)
                        isOff[std::size_t(y) * std::size_t(w) + std::size_t(x)] = true;
                }
            }
        }
    }
    for (const std::uint32_t i : off)
        reinterpret_cast<std::uint32_t*>(Image.scanLine(int(i / std::uint32_t(w))))[i % std::uint32_t(w)] = 0;
}

bool TryFastLayLevels(const FastFillTarget& target, const std::function<void()>& beforePaint, const QImage& Image,
                      const LaidLevels& Levels, int X, int Y)
{
    QRect clip;
    int left = 0, top = 0;
    QImage* device = spriteTarget(target, Image, X, Y, clip, left, top);
    // A stroke cut by the clip or the device's edge is stepped from where it is cut (its
    // dashes too): only whole ones are laid.
    const QRect area(left, top, Image.width(), Image.height());
    if (!device || !clip.intersected(device->rect()).contains(area))
        return false;
    if (beforePaint)
        beforePaint();
    blendSprite(*device, clip, Image, left, top, &Levels.Runs);
    const int w = Image.width();
    uchar* bits = device->bits();
    const qsizetype stride = device->bytesPerLine();
    for (std::size_t k = 0; k < Levels.Pixels.size(); ++k) {
        const int x = left + int(Levels.Pixels[k] % std::uint32_t(w)), y = top + int(Levels.Pixels[k] / std::uint32_t(w));
        auto& d = reinterpret_cast<std::uint32_t*>(bits + y * stride)[x];
        const std::uint8_t* t = &Levels.Tables[k * 4 * 256];
        d = std::uint32_t(t[d & 0xFF]) | std::uint32_t(t[256 + ((d >> 8) & 0xFF)]) << 8 |
            std::uint32_t(t[512 + ((d >> 16) & 0xFF)]) << 16 | std::uint32_t(t[768 + (d >> 24)]) << 24;
    }
    return true;
}

bool TryFastFillRectangle(const FastFillTarget& target, const std::function<void()>& beforePaint,
                          std::uint32_t argb, const QRect& rect)
{
    QRect clip;
    const QRectF shape(rect);
    QImage* image = fastTarget(target, clip, &shape);
    if (!image)
        return false;
    if (beforePaint)
        beforePaint();
    return FillRectangleSolid(*image, clip, rect, argb);
}

bool TryFastFillPolygon(const FastFillTarget& target, const std::function<void()>& beforePaint, const Brush& brush,
                        const PointF* points, int count, bool winding)
{
    if (!points || count < 3)
        return false;
    const bool solid = brush.AsSolid() != nullptr;
    TwoStopGradient gradient;
    if (!solid && (!target.toDevice || !twoStopGradientOf(brush, *target.toDevice, gradient)))
        return false;
    if (!target.toDevice)
        return false;
    const double dx = target.toDevice->dx(), dy = target.toDevice->dy();
    thread_local std::vector<QPointF> device;
    device.resize(std::size_t(count));
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (int i = 0; i < count; ++i) {
        const QPointF p(points[i].X + dx, points[i].Y + dy);
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            return false;
        device[std::size_t(i)] = p;
        x0 = std::min(x0, p.x());
        y0 = std::min(y0, p.y());
        x1 = std::max(x1, p.x());
        y1 = std::max(y1, p.y());
    }
    QRect clip;
    const QRectF shape(QPointF(x0, y0), QPointF(x1, y1));
    const QRegion* mask = nullptr;
    QImage* image = fastTarget(target, clip, &shape, &mask);
    if (!image)
        return false;
    if (beforePaint)
        beforePaint();
    if (solid)
        return FillPolygonSolid(*image, clip, device.data(), count, static_cast<const SolidBrush&>(brush).GetColor(),
                                winding, target.antialias, mask);
    return FillPolygonLinearGradient(*image, clip, device.data(), count, gradient, winding, target.antialias, mask);
}

}  // namespace gdiplus
