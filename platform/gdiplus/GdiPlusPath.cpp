/*
 * Wraps QTransform as a float matrix and QPainterPath as a path of figures, and keeps a started
 * flag beside them. Matrix steps are built as small matrices and joined through Multiply, which
 * alone decides the order. Path calls append to one QPainterPath, while figureOpen_ says whether
 * the next line, arc or curve joins the last point or begins a new figure; whole shapes leave it
 * false. Curves pass through CardinalBeziers first. Points and types can be read back and given to
 * the constructor to rebuild a path.
 */
#include "platform/gdiplus/GdiPlusPath.h"

#include "platform/gdiplus/GdiPlusText.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace gdiplus {

namespace {
// True from the start, so IsStarted holds even before the first Startup.
bool started = true;  // nothing to load: the layer runs on Qt
}

Status Startup()
{
    started = true;
    return Ok;
}

// Calls are not counted: one Shutdown undoes however many Startups came before it.
void Shutdown()
{
    started = false;
}

bool IsStarted()
{
    return started;
}

// ---------------------------------------------------------------------------------------

Matrix::Matrix() : t_(std::make_unique<QTransform>()) {}
Matrix::Matrix(float m11, float m12, float m21, float m22, float dx, float dy)
    : t_(std::make_unique<QTransform>(m11, m12, m21, m22, dx, dy))
{
}
// Copies the transform itself, so two matrices never share one; every constructor allocates t_,
// which lets the other methods use it without a null test.
Matrix::Matrix(const Matrix& other) : t_(std::make_unique<QTransform>(*other.t_)) {}
Matrix& Matrix::operator=(const Matrix& other)
{
    *t_ = *other.t_;
    return *this;
}
// Defined here, where QTransform is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
Matrix::~Matrix() = default;

// Qt maps row vectors (p × M), as GDI+ does: "prepend" puts the new step first.
void Matrix::Multiply(const Matrix& other, MatrixOrder order)
{
    *t_ = order == MatrixOrderPrepend ? *other.t_ * *t_ : *t_ * *other.t_;
}

// The order matters once the matrix scales or turns. With a scale of 2 in place, Translate(5, 0)
// prepended takes x = 1 to (1 + 5) × 2 = 12; appended it gives 1 × 2 + 5 = 7.
void Matrix::Translate(float dx, float dy, MatrixOrder order)
{
    Multiply(Matrix(1, 0, 0, 1, dx, dy), order);
}

void Matrix::Rotate(float degrees, MatrixOrder order)
{
    QTransform r;
    r.rotate(degrees);
    Multiply(FromQt(r), order);
}

void Matrix::RotateAt(float degrees, const PointF& center, MatrixOrder order)
{
    QTransform r;
    // Each QTransform call puts its step before the earlier ones, so a point meets these in
    // reverse: centre to the origin, turn, back again. With centre (10, 10) and 90 degrees, (20,
    // 10) becomes (10, 0), then (0, 10), then (10, 20).
    r.translate(center.X, center.Y);
    r.rotate(degrees);
    r.translate(-center.X, -center.Y);
    Multiply(FromQt(r), order);
}

void Matrix::Scale(float sx, float sy, MatrixOrder order)
{
    Multiply(Matrix(sx, 0, 0, sy, 0, 0), order);
}

void Matrix::Reset()
{
    t_->reset();
}

bool Matrix::IsIdentity() const
{
    return t_->isIdentity();
}

PointF Matrix::Map(const PointF& p) const
{
    const QPointF q = t_->map(QPointF(p.X, p.Y));
    return {float(q.x()), float(q.y())};
}

// Same order as the six-value constructor takes, narrowed to float; out must have room for six
// values.
void Matrix::Elements(float out[6]) const
{
    out[0] = float(t_->m11());
    out[1] = float(t_->m12());
    out[2] = float(t_->m21());
    out[3] = float(t_->m22());
    out[4] = float(t_->dx());
    out[5] = float(t_->dy());
}

Matrix Matrix::FromQt(const QTransform& t)
{
    Matrix m;
    *m.t_ = t;
    return m;
}

// ---------------------------------------------------------------------------------------

std::vector<PointF> CardinalBeziers(const PointF* points, int count, float tension, bool closed)
{
    std::vector<PointF> out;
    if (count < 2)
        return out;
    // A control point lies k times the chord between a point's two neighbours away from it. For
    // the open points (0,0), (30,0), (30,30) with tension 0.5, k is 1/6 and the first segment gets
    // the controls (5, 0) and (25, -5).
    const float k = tension / 3.0f;
    auto at = [&](int i) {
        // A closed curve wraps round, and the added count keeps the index from being negative:
        // with 3 points, -1 becomes 2. An open curve repeats its end points instead.
        if (closed)
            return points[((i % count) + count) % count];
        return points[std::clamp(i, 0, count - 1)];
    };
    // The closed curve has one more segment, back to the first point. The result holds 1 + 3 ×
    // segments points: 7 for three open points, 10 for three closed ones.
    const int segments = closed ? count : count - 1;
    out.push_back(points[0]);
    for (int i = 0; i < segments; ++i) {
        const PointF p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        out.push_back({p1.X + k * (p2.X - p0.X), p1.Y + k * (p2.Y - p0.Y)});
        out.push_back({p2.X - k * (p3.X - p1.X), p2.Y - k * (p3.Y - p1.Y)});
        out.push_back(p2);
    }
    return out;
}

GraphicsPath::GraphicsPath(FillMode mode) : p_(std::make_unique<QPainterPath>()), mode_(mode) {}

// Lists of unequal length are read up to the shorter one. The path ends with no open figure, so a
// line added later starts its own.
GraphicsPath::GraphicsPath(const std::vector<PointF>& points, const std::vector<std::uint8_t>& types, FillMode mode)
    : GraphicsPath(mode)
{
    const std::size_t n = std::min(points.size(), types.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t kind = types[i] & PathPointTypePathTypeMask;
        const QPointF q(points[i].X, points[i].Y);
        // The first point must be a move whatever its type says, or Qt would begin the figure at
        // (0, 0).
        if (kind == PathPointTypeStart || p_->elementCount() == 0) {
            p_->moveTo(q);
        } else if (kind == PathPointTypeBezier && i + 2 < n) {
            p_->cubicTo(q, QPointF(points[i + 1].X, points[i + 1].Y), QPointF(points[i + 2].X, points[i + 2].Y));
            i += 2;
        } else {
            p_->lineTo(q);
        }
        // After a Bézier, i already stands on its end point, so the close flag is read from the
        // last of the three.
        if (types[i] & PathPointTypeCloseSubpath)
            p_->closeSubpath();
    }
    figureOpen_ = false;
}

GraphicsPath::GraphicsPath(const GraphicsPath& other)
    : p_(std::make_unique<QPainterPath>(*other.p_)), mode_(other.mode_), figureOpen_(other.figureOpen_)
{
}

GraphicsPath& GraphicsPath::operator=(const GraphicsPath& other)
{
    *p_ = *other.p_;
    mode_ = other.mode_;
    figureOpen_ = other.figureOpen_;
    return *this;
}

GraphicsPath::~GraphicsPath() = default;

// Brings the path to p before a segment is added: a move when no figure is open, otherwise a line
// joining the figure's last point to p.
void GraphicsPath::ensureFigureStart(const PointF& p)
{
    if (!figureOpen_) {
        p_->moveTo(p.X, p.Y);
        figureOpen_ = true;
    } else {
        p_->lineTo(p.X, p.Y);
    }
}

void GraphicsPath::AddLine(float x1, float y1, float x2, float y2)
{
    ensureFigureStart({x1, y1});
    p_->lineTo(x2, y2);
}

void GraphicsPath::AddLines(const PointF* points, int count)
{
    if (count <= 0)
        return;
    ensureFigureStart(points[0]);
    for (int i = 1; i < count; ++i)
        p_->lineTo(points[i].X, points[i].Y);
}

void GraphicsPath::AddArc(float x, float y, float width, float height, float startAngle, float sweepAngle)
{
    const QRectF r(x, y, width, height);
    // Qt counts angles counter-clockwise; ours run clockwise on the screen. The start point
    // is found on a path kept for it: arcs are added by the thousand (rounded frames).
    thread_local QPainterPath arc;
    arc.clear();
    arc.arcMoveTo(r, -startAngle);
    const QPointF start = arc.currentPosition();
    // Without this, arcTo would draw its own joining line from wherever the path stood, even when
    // a new figure is due. In a 10 × 10 box at the origin, start 0 and sweep 90 run from (10, 5)
    // down to (5, 10).
    ensureFigureStart({float(start.x()), float(start.y())});
    p_->arcTo(r, -startAngle, -sweepAngle);
}

void GraphicsPath::AddBezier(const PointF& p1, const PointF& p2, const PointF& p3, const PointF& p4)
{
    ensureFigureStart(p1);
    p_->cubicTo(p2.X, p2.Y, p3.X, p3.Y, p4.X, p4.Y);
}

void GraphicsPath::AddCurve(const PointF* points, int count, float tension)
{
    const auto b = CardinalBeziers(points, count, tension, false);
    if (b.empty())
        return;
    ensureFigureStart(b[0]);
    // After the start point come groups of three: two controls and an end point.
    for (std::size_t i = 1; i + 2 < b.size(); i += 3)
        p_->cubicTo(b[i].X, b[i].Y, b[i + 1].X, b[i + 1].Y, b[i + 2].X, b[i + 2].Y);
}

void GraphicsPath::AddClosedCurve(const PointF* points, int count, float tension)
{
    const auto b = CardinalBeziers(points, count, tension, true);
    if (b.empty())
        return;
    // Always a move, never a joining line: a closed curve is a figure of its own even when another
    // is open.
    p_->moveTo(b[0].X, b[0].Y);
    for (std::size_t i = 1; i + 2 < b.size(); i += 3)
        p_->cubicTo(b[i].X, b[i].Y, b[i + 1].X, b[i + 1].Y, b[i + 2].X, b[i + 2].Y);
    p_->closeSubpath();
    figureOpen_ = false;
}

void GraphicsPath::AddRectangle(const RectF& rect)
{
    p_->addRect(rect.X, rect.Y, rect.Width, rect.Height);
    figureOpen_ = false;
}

void GraphicsPath::AddEllipse(const RectF& rect)
{
    p_->addEllipse(QRectF(rect.X, rect.Y, rect.Width, rect.Height));
    figureOpen_ = false;
}

void GraphicsPath::AddPie(float x, float y, float width, float height, float startAngle, float sweepAngle)
{
    const QRectF r(x, y, width, height);
    p_->moveTo(r.center());
    // arcTo itself draws the line from the centre to the arc's start; closing the figure adds the
    // other side.
    p_->arcTo(r, -startAngle, -sweepAngle);
    p_->closeSubpath();
    figureOpen_ = false;
}

void GraphicsPath::AddPolygon(const PointF* points, int count)
{
    if (count <= 0)
        return;
    // Shapes of many points (a map's regions) go in as one list: lineTo per point costs
    // more than the outline's drawing. The list holds what lineTo would add (no point
    // equal to the one before, as QPointF compares them), and the last point still goes
    // through lineTo so that the path's own state ends as lineTo leaves it. Coordinates
    // that moveTo and lineTo refuse take their way.
    const bool finite = std::all_of(points, points + count,
                                    [](const PointF& p) { return std::isfinite(p.X) && std::isfinite(p.Y); });
    if (count < 8 || !finite) {
        p_->moveTo(points[0].X, points[0].Y);
        for (int i = 1; i < count; ++i)
            p_->lineTo(points[i].X, points[i].Y);
    } else {
        QPolygonF kept(count);
        QPointF* out = kept.data();
        int size = 1;
        out[0] = QPointF(points[0].X, points[0].Y);
        for (int i = 1; i < count; ++i) {
            const QPointF p(points[i].X, points[i].Y);
            const QPointF& before = out[size - 1];
            // Points this far apart are never equal as QPointF compares them (fuzzily).
            const bool apart = std::abs(p.x() - before.x()) > 1e-9 * (1 + std::abs(p.x()))
                               || std::abs(p.y() - before.y()) > 1e-9 * (1 + std::abs(p.y()));
            if (apart || !(p == before))
                out[size++] = p;
        }
        const QPointF last = out[size - 1];
        // Holds back the last point for lineTo, but keeps one when all points are equal, since the
        // figure needs its start. Eight points with one repeated in a row leave 7: 6 go in here
        // and the seventh by lineTo.
        kept.resize(std::max(size - 1, 1));
        // The two extra places are for the last point and the line that closes the figure.
        p_->reserve(int(p_->elementCount() + kept.size() + 2));
        p_->addPolygon(kept);
        p_->lineTo(last);  // nothing when it is the one point
    }
    p_->closeSubpath();
    figureOpen_ = false;
}

void GraphicsPath::AddString(const QString& text, const FontFamily& family, int style, float emSize,
                             const PointF& origin)
{
    const QFont font = Font(family, emSize, style, UnitPixel).ToQFont();
    const QFontMetricsF metrics(font);
    // The text cell starts at the origin; outlines hang from the baseline.
    p_->addText(QPointF(origin.X + StringPadding(emSize), origin.Y + metrics.ascent()), font, text);
    figureOpen_ = false;
}

void GraphicsPath::CloseFigure()
{
    // Does nothing after a rectangle, polygon or other whole shape, as those leave no figure open.
    if (figureOpen_)
        p_->closeSubpath();
    figureOpen_ = false;
}

void GraphicsPath::StartFigure()
{
    figureOpen_ = false;
}

void GraphicsPath::Reset()
{
    *p_ = QPainterPath();
    figureOpen_ = false;
}

void GraphicsPath::Rewind()
{
    p_->clear();
    figureOpen_ = false;
}

// Bounds of the curves themselves, not of their control points, which may lie outside.
RectF GraphicsPath::GetBounds() const
{
    const QRectF r = p_->boundingRect();
    return {float(r.x()), float(r.y()), float(r.width()), float(r.height())};
}

int GraphicsPath::GetPointCount() const
{
    return p_->elementCount();
}

std::vector<PointF> GraphicsPath::GetPathPoints() const
{
    std::vector<PointF> out;
    out.reserve(std::size_t(p_->elementCount()));
    for (int i = 0; i < p_->elementCount(); ++i) {
        const auto e = p_->elementAt(i);
        out.push_back({float(e.x), float(e.y)});
    }
    return out;
}

std::vector<std::uint8_t> GraphicsPath::GetPathTypes() const
{
    std::vector<std::uint8_t> out;
    const int n = p_->elementCount();
    out.reserve(std::size_t(n));
    // Qt marks a curve's first control point and its other two points differently; all three
    // become Bézier here, the form the constructor reads back.
    for (int i = 0; i < n; ++i) {
        const auto e = p_->elementAt(i);
        std::uint8_t t = PathPointTypeLine;
        if (e.type == QPainterPath::MoveToElement)
            t = PathPointTypeStart;
        else if (e.type == QPainterPath::CurveToElement || e.type == QPainterPath::CurveToDataElement)
            t = PathPointTypeBezier;
        out.push_back(t);
    }
    // A figure that returns to its start is closed.
    int start = 0;
    for (int i = 1; i <= n; ++i) {
        if (i == n || p_->elementAt(i).type == QPainterPath::MoveToElement) {
            const auto a = p_->elementAt(start);
            const auto b = p_->elementAt(i - 1);
            // Qt closes a figure by a line to its start, so a closed one ends exactly where it
            // began. A triangle closed that way has 4 points, the last carrying the flag. An open
            // figure drawn back to its start is flagged too, while a lone point is not.
            if (i - 1 > start && a.x == b.x && a.y == b.y)
                out[std::size_t(i - 1)] |= PathPointTypeCloseSubpath;
            start = i;
        }
    }
    return out;
}

// Counts elements, so a path is not empty after Rewind, only after Reset.
bool GraphicsPath::IsEmpty() const
{
    return p_->elementCount() == 0;
}

// mode_ is kept apart from the Qt path, whose own rule stays at Qt's default, odd-even. An
// alternate path is therefore returned shared, while a winding one is copied when its rule is set.
QPainterPath GraphicsPath::ToQt() const
{
    const Qt::FillRule rule = mode_ == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill;
    // With the rule already right the copy stays shared: no points are copied.
    if (p_->fillRule() == rule)
        return *p_;
    QPainterPath p = *p_;
    p.setFillRule(rule);
    return p;
}

}  // namespace gdiplus
