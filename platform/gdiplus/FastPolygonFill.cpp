#include "platform/gdiplus/FastPolygonFill.h"

#include "platform/gdiplus/GdiPlusBrush.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainterPath>
#include <QPointF>
#include <QRect>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <vector>

namespace gdiplus {

namespace {

// x × a / 255 on each 8-bit channel, rounded as Qt's raster engine rounds it.
inline std::uint32_t byteMul(std::uint32_t x, std::uint32_t a)
{
    std::uint32_t t = (x & 0xff00ff) * a;
    t = ((t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return x | t;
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
inline void blendPixel(std::uint32_t& dst, std::uint32_t colour, int coverage)
{
    const std::uint32_t src = coverage == 255 ? colour : byteMul(colour, std::uint32_t(coverage));
    dst = src + byteMul(dst, 255 - (src >> 24));
}

void fillSpan(std::uint32_t* line, int from, int to, std::uint32_t colour)
{
    if (colour >> 24 == 255)
        std::fill(line + from, line + to, colour);
    else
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
        std::sort(cuts + 1, cuts + n);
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
    // calls Paint(x, y, coverage) for each covered pixel and leaves the cells zero.
    template <class Paint>
    void sweep(bool winding, Paint&& paint)
    {
        for (int y = 0; y < height_; ++y) {
            // Outside the cells an edge touched, the sum is 0 (left) or back to 0 (right).
            const auto [from, to] = touched_[y];
            float* row = cells_ + std::size_t(y) * std::size_t(stride_);
            float sum = 0;
            for (int x = from; x <= to; ++x) {
                sum += row[x];
                row[x] = 0;
                if (x >= width_)
                    continue;
                // The small bias keeps a float sum just short of a whole pixel from
                // losing a step (Qt's sums are exact integers).
                int coverage = int(std::abs(sum) * 256.0f + 0.01f);
                if (winding) {
                    coverage = std::min(coverage, 255);
                } else {
                    coverage &= 511;
                    coverage = coverage > 256 ? 512 - coverage : std::min(coverage, 255);
                }
                if (coverage > 0)
                    paint(x, y, coverage);
            }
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
        for (int row = first; row < end; ++row) {
            const double top = std::max(double(row), y0);
            const double bottom = std::min(double(row + 1), y1);
            if (bottom <= top)
                continue;
            const double xa = x0 + (top - y0) * dxdy;
            const double xb = x0 + (bottom - y0) * dxdy;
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

void fillAliased(QImage& image, const QRect& box, const QPointF* points, int count, std::uint32_t colour,
                 bool winding)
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
                fillSpan(line, int(from), int(to), colour);
        }
    }
}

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

}  // namespace

bool FillPolygonSolid(QImage& image, const QRect& clip, const QPointF* points, int count, std::uint32_t argb,
                      bool winding, bool antialias)
{
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    if (!points || count < 3)
        return true;
    double minX = points[0].x(), maxX = minX, minY = points[0].y(), maxY = minY;
    for (int i = 0; i < count; ++i) {
        const double x = points[i].x(), y = points[i].y();
        if (!std::isfinite(x) || !std::isfinite(y))
            return false;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    const std::uint32_t colour = premultiplied(argb);
    if (colour >> 24 == 0)
        return true;
    // Qt's rasterisers keep vertices to 1/64 pixel; so do we, for the same edge pixels.
    thread_local std::vector<QPointF> snapped;
    snapped.resize(std::size_t(count));
    for (int i = 0; i < count; ++i)
        snapped[std::size_t(i)] =
            QPointF(std::floor(points[i].x() * 64 + 0.5) / 64, std::floor(points[i].y() * 64 + 0.5) / 64);
    points = snapped.data();
    const QRect area = clip.intersected(image.rect());
    // The pixels the shape may touch, within the clip; edges left of it still count.
    const double left = std::max(std::floor(minX), double(area.left()));
    const double right = std::min(std::ceil(maxX), double(area.right() + 1));
    const double top = std::max(std::floor(minY), double(area.top()));
    const double bottom = std::min(std::ceil(maxY), double(area.bottom() + 1));
    if (left >= right || top >= bottom)
        return true;
    const QRect box(int(left), int(top), int(right - left), int(bottom - top));
    if (!antialias) {
        fillAliased(image, box, points, count, colour, winding);
        return true;
    }
    AreaCells cells(box.width(), box.height());
    for (int i = 0; i < count; ++i) {
        const QPointF& a = points[i];
        const QPointF& b = points[(i + 1) % count];
        cells.addEdge(a.x() - left, a.y() - top, b.x() - left, b.y() - top);
    }
    const bool opaque = colour >> 24 == 255;
    const int x0 = box.left();
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    cells.sweep(winding, [&](int x, int y, int coverage) {
        auto* line = reinterpret_cast<std::uint32_t*>(bits + (box.top() + y) * stride);
        if (opaque && coverage == 255)
            line[x0 + x] = colour;
        else
            blendPixel(line[x0 + x], colour, coverage);
    });
    return true;
}

bool TryFastFillPolygon(const FastFillTarget& target, const std::function<void()>& beforePaint, const Brush& brush,
                        const PointF* points, int count, bool winding)
{
    if (!target.device || target.device->devType() != QInternal::Image || !target.toDevice
        || target.toDevice->type() > QTransform::TxTranslate || typeid(brush) != typeid(SolidBrush) || !points
        || count < 3)
        return false;
    auto& image = static_cast<QImage&>(*target.device);
    // A shared image would be copied on writing, away from the painter kept open on it.
    if ((image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32_Premultiplied)
        || !image.isDetached())
        return false;
    QRect clip = image.rect();
    if (target.clip) {
        if (!wholePixelRect(*target.clip, clip))
            return false;
    }
    const double dx = target.toDevice->dx(), dy = target.toDevice->dy();
    thread_local std::vector<QPointF> device;
    device.resize(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        device[std::size_t(i)] = QPointF(points[i].X + dx, points[i].Y + dy);
        if (!std::isfinite(device[std::size_t(i)].x()) || !std::isfinite(device[std::size_t(i)].y()))
            return false;
    }
    if (beforePaint)
        beforePaint();
    return FillPolygonSolid(image, clip, device.data(), count, static_cast<const SolidBrush&>(brush).GetColor(),
                            winding, target.antialias);
}

}  // namespace gdiplus
