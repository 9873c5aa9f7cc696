/*
 * Keeps the drawing state of a metafile being played and turns its drawing calls into fills and
 * strokes on a QPainter. Coordinates pass through three spaces: logical units, pixels of the
 * recording device, and the painter's output. Positions and pens stay logical, while clips and
 * recorded paths are held in device pixels, so a later mapping change does not move them. Shapes
 * gather in draw(), which either appends them to the path being recorded or paints them inside a
 * Scope that puts the painter's state back. Fills and strokes draw on two shared budgets, path
 * work and ink; once either runs out, later shapes are dropped.
 */
#include "platform/metafile/MetafileReaderDc.h"


#include <QPaintEngine>
#include <QPainter>
#include <QPainterPathStroker>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace Metafile::detail {

using namespace gdi;

namespace {

// A metafile may not grow our memory without bound through these.
constexpr size_t kMaxObjects = 65536;
constexpr size_t kMaxSavedStates = 4096;

// Stands for "no clipping" when a clip region is combined with another.
const QRectF kWholeDevice(-1e6, -1e6, 2e6, 2e6);

// Cosmetic dash patterns in device pixels, as the recording device drew them.
const std::vector<qreal>& cosmeticDashes(unsigned style)
{
    // Entries alternate dash and gap, and Qt counts them in pen widths. strokeWith makes a thin
    // pen one recording pixel wide, so with an output scale of 4 the dash of 18 covers 72 output
    // pixels and still looks like 18 recorded ones. An empty list means a solid line.
    static const std::vector<qreal> dash{18, 6}, dot{3, 3}, dashDot{9, 6, 3, 6},
        dashDotDot{9, 3, 3, 3, 3, 3}, alternate{1, 1}, none;
    switch (style) {
    case PS_DASH: return dash;
    case PS_DOT: return dot;
    case PS_DASHDOT: return dashDot;
    case PS_DASHDOTDOT: return dashDotDot;
    case PS_ALTERNATE: return alternate;
    default: return none;
    }
}

// Qt's built-in patterns are measured in pen widths, so the dashes of a wide pen grow with it. A
// style without a pattern here becomes a solid line.
Qt::PenStyle geometricDashes(unsigned style)
{
    switch (style) {
    case PS_DASH: return Qt::DashLine;
    case PS_DOT: return Qt::DotLine;
    case PS_DASHDOT: return Qt::DashDotLine;
    case PS_DASHDOTDOT: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

Qt::BrushStyle hatchStyle(unsigned hatch)
{
    switch (hatch) {
    case 0: return Qt::HorPattern;
    case 1: return Qt::VerPattern;
    case 2: return Qt::FDiagPattern;  // "\\\\"
    case 3: return Qt::BDiagPattern;  // "////"
    case 4: return Qt::CrossPattern;
    case 5: return Qt::DiagCrossPattern;
    default: return Qt::SolidPattern;
    }
}

}  // namespace

// Raster operations are an optional feature of a paint engine, so this is asked before such a
// composition mode is set. A painter that is not active has no engine and gives false.
bool HasRasterOps(QPainter& painter)
{
    QPaintEngine* engine = painter.paintEngine();
    return engine && engine->hasFeature(QPaintEngine::RasterOpModes);
}

// The determinant is the factor by which areas grow, so its root is a single mean scale for
// lengths: 2 across and 8 down gives 4. The absolute value keeps mirrored mappings from taking the
// root of a negative number.
double LinearScale(const QTransform& t) { return std::sqrt(std::abs(t.determinant())); }

// Normalizing lets a box given with its corners swapped, or turned over by a mapping, still give a
// proper rectangle.
QPainterPath RectPath(const QRectF& r)
{
    QPainterPath path;
    path.addRect(r.normalized());
    return path;
}

// The clip is set under the device transform because it is stored in device pixels, and it is
// intersected so that the caller's own clip still holds. The painter keeps the clip where it was
// set, so changing the transform afterwards does not move it. Code inside a Scope must set its own
// transform, since the one left here depends on whether there is a clip.
GdiPlayback::Scope::Scope(GdiPlayback& g) : painter_(g.painter_)
{
    painter_.save();
    if (g.dc_.clip) {
        painter_.setTransform(g.deviceToOutput_);
        painter_.setClipPath(*g.dc_.clip, Qt::IntersectClip);
    }
}

// Also undoes the composition mode and brush origin set while drawing, which is why the drawing
// methods never reset them.
GdiPlayback::Scope::~Scope() { painter_.restore(); }

// The painter's transform at construction is folded in here, device mapping first. The drawing
// methods can therefore reset the painter's transform and use absolute output coordinates without
// losing the caller's placement.
GdiPlayback::GdiPlayback(QPainter& painter, const QTransform& deviceToOutput, QSizeF pixelsPerMm)
    : painter_(painter), deviceToOutput_(deviceToOutput * painter.transform()),
      pixelsPerMm_(pixelsPerMm)
{
}

// Maps window coordinates to viewport coordinates, before any further transform. The metric and
// English modes have y pointing up, hence the negative sy, and take their size from the recording
// device's pixels per millimetre.
QTransform GdiPlayback::pageTransform() const
{
    double sx = 1, sy = 1;
    // With a fixed mapping the mode in the state is ignored, and the window and viewport extents
    // decide the scale.
    const int mode = fixedMapping_ ? MM_ANISOTROPIC : dc_.mapMode;
    const double mmX = pixelsPerMm_.width(), mmY = pixelsPerMm_.height();
    switch (mode) {
    case MM_LOMETRIC: sx = 0.1 * mmX; sy = -0.1 * mmY; break;
    case MM_HIMETRIC: sx = 0.01 * mmX; sy = -0.01 * mmY; break;
    case MM_LOENGLISH: sx = 0.254 * mmX; sy = -0.254 * mmY; break;
    case MM_HIENGLISH: sx = 0.0254 * mmX; sy = -0.0254 * mmY; break;
    // 1440 twips make an inch of 25.4 mm, so at 4 pixels per mm 1440 units span 101.6 pixels.
    case MM_TWIPS: sx = 25.4 / 1440 * mmX; sy = -25.4 / 1440 * mmY; break;
    case MM_ISOTROPIC:
    case MM_ANISOTROPIC: {
        // A zero window extent counts as 1, which avoids a division by zero.
        const double wx = dc_.windowExt.width() != 0 ? dc_.windowExt.width() : 1;
        const double wy = dc_.windowExt.height() != 0 ? dc_.windowExt.height() : 1;
        sx = dc_.viewportExt.width() / wx;
        sy = dc_.viewportExt.height() / wy;
        if (mode == MM_ISOTROPIC) {
            // Both axes take the smaller scale; their directions stay.
            const double s = std::min(std::abs(sx), std::abs(sy));
            sx = std::copysign(s, sx);
            sy = std::copysign(s, sy);
        }
        break;
    }
    default: break;  // MM_TEXT: one logical unit is one device pixel
    }
    // The translation brings the window origin onto the viewport origin. With a window origin of
    // 100, a viewport origin of 10 and a scale of 2 it is 10 - 200 = -190, so logical 100 lands on
    // 200 - 190 = 10.
    return QTransform(sx, 0, 0, sy, dc_.viewportOrg.x() - dc_.windowOrg.x() * sx,
                      dc_.viewportOrg.y() - dc_.windowOrg.y() * sy);
}

double GdiPlayback::deviceToOutputScale() const { return LinearScale(deviceToOutput_); }

// ---- objects -------------------------------------------------------------------------

void GdiPlayback::setObjectTableSize(size_t)
{
    // The table grows as objects are made; the declared size is only a hint. It holds only
    // the objects made, so that an index far beyond them costs nothing.
    objects_.clear();
}

// Gives null for an index that holds no object, so callers must check. The pointer refers into the
// table and is invalid once that object is deleted or the table cleared.
GdiObject* GdiPlayback::object(size_t index)
{
    const auto found = objects_.find(index);
    return found == objects_.end() ? nullptr : &found->second;
}

// An index at or above the limit is ignored. Storing an Empty object removes the entry, so the
// table never holds empty ones and addObjectAtFirstFree can take a missing index as a free slot.
void GdiPlayback::setObject(size_t index, GdiObject object)
{
    if (index >= kMaxObjects)
        return;
    if (object.kind == GdiObject::Empty)
        objects_.erase(index);
    else
        objects_[index] = std::move(object);
}

// Relies on the table being walked in ascending index order: the first entry whose index differs
// from the running count marks a gap. With 0, 1 and 3 in use the loop stops at 3 with index 2;
// without a gap the index after the last is taken.
size_t GdiPlayback::addObjectAtFirstFree(GdiObject object)
{
    size_t index = 0;
    for (const auto& entry : objects_) {
        if (entry.first != index)
            break;
        ++index;
    }
    setObject(index, std::move(object));
    return index;
}

void GdiPlayback::deleteObject(size_t index)
{
    objects_.erase(index);
}

// The attributes are assigned into the current state, so deleting or replacing the table entry
// later does not change what is selected. An Empty object selects nothing.
void GdiPlayback::selectObject(const GdiObject& object)
{
    switch (object.kind) {
    case GdiObject::Pen: dc_.pen = object.pen; break;
    case GdiObject::Brush: dc_.brush = object.brush; break;
    case GdiObject::Font: dc_.font = object.font; break;
    default: break;
    }
}

void GdiPlayback::saveDc()
{
    if (saved_.size() < kMaxSavedStates)
        saved_.push_back(dc_);
}

// A negative number counts back from the latest save and a positive one counts from the first,
// starting at 1. With three states saved, -1 gives keep = 2 and restores the last, while 1 gives
// keep = 0 and restores the first. Zero and numbers beyond the saved states do nothing.
void GdiPlayback::restoreDc(int which)
{
    const auto count = qsizetype(saved_.size());
    qsizetype keep = -1;
    if (which < 0 && -qsizetype(which) <= count)
        keep = count + which;
    else if (which > 0 && which <= count)
        keep = which - 1;
    if (keep < 0)
        return;
    dc_ = saved_[size_t(keep)];
    // The restored state and the ones saved after it are dropped, so the same save cannot be
    // restored twice.
    saved_.resize(size_t(keep));
}

// ---- clipping ------------------------------------------------------------------------

void GdiPlayback::combineClip(const QPainterPath& device, int mode)
{
    // Without a clip the combination starts from a very large rectangle, so that excluding a
    // region leaves everything around it rather than nothing.
    QPainterPath current;
    if (dc_.clip)
        current = *dc_.clip;
    else
        current.addRect(kWholeDevice);
    switch (mode) {
    case RGN_AND: current = current.intersected(device); break;
    case RGN_OR: current = current.united(device); break;
    case RGN_XOR: current = current.subtracted(device).united(device.subtracted(current)); break;
    case RGN_DIFF: current = current.subtracted(device); break;
    case RGN_COPY: current = device; break;
    // An unknown mode returns before the assignment, leaving the clip as it was, including the
    // case of no clip.
    default: return;
    }
    dc_.clip = current;
}

void GdiPlayback::intersectClipRect(const QRectF& logical)
{
    combineClip(logicalToDevice().map(RectPath(logical)), RGN_AND);
}

void GdiPlayback::excludeClipRect(const QRectF& logical)
{
    combineClip(logicalToDevice().map(RectPath(logical)), RGN_DIFF);
}

void GdiPlayback::offsetClip(const QPointF& logicalOffset)
{
    if (!dc_.clip)
        return;
    const QTransform t = logicalToDevice();
    // An offset is a distance, so the mapping's translation must cancel out. With a scale of 2 and
    // a shift of 50, an offset of 3 maps to 56, the origin maps to 50, and the clip moves by 6.
    const QPointF d = t.map(logicalOffset) - t.map(QPointF(0, 0));
    dc_.clip->translate(d);
}

// A null region with RGN_COPY removes the clip altogether; with another mode it changes nothing.
// The region is already in device pixels and is not mapped.
void GdiPlayback::selectClipRegion(const QPainterPath* device, int mode)
{
    if (!device) {
        if (mode == RGN_COPY)
            dc_.clip.reset();
        return;
    }
    combineClip(*device, mode);
}

// ---- paths ---------------------------------------------------------------------------

void GdiPlayback::beginPath()
{
    // An engaged recording_ is what diverts drawing into the path. Starting anew discards both an
    // unfinished recording and a finished path that was not used.
    recording_ = QPainterPath();
    path_ = QPainterPath();
}

void GdiPlayback::endPath()
{
    if (!recording_)
        return;
    // Only a finished path is available to the fill, stroke and clip calls, and those consume it:
    // each empties path_ as it takes it.
    path_ = *recording_;
    recording_.reset();
}

void GdiPlayback::abortPath()
{
    recording_.reset();
    path_ = QPainterPath();
}

void GdiPlayback::closeFigure()
{
    if (recording_)
        recording_->closeSubpath();
}

void GdiPlayback::fillPath()
{
    QPainterPath path = path_;
    path_ = QPainterPath();
    path.setFillRule(dc_.fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    Scope scope(*this);
    // The path is already in device pixels, so only the output mapping is applied. Using the
    // logical mapping here would transform it twice.
    fillOutput(deviceToOutput_.map(path), dc_.brush);
}

void GdiPlayback::strokePath()
{
    const QPainterPath path = path_;
    path_ = QPainterPath();
    Scope scope(*this);
    // The pen width is still in logical units while the path is in device pixels, so the current
    // logical scale is passed to convert the width.
    strokeWith(path, deviceToOutput_, LinearScale(logicalToDevice()));
}

void GdiPlayback::strokeAndFillPath()
{
    QPainterPath path = path_;
    path_ = QPainterPath();
    path.setFillRule(dc_.fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    Scope scope(*this);
    fillOutput(deviceToOutput_.map(path), dc_.brush);
    strokeWith(path, deviceToOutput_, LinearScale(logicalToDevice()));
}

// Replaces curves by straight pieces, keeping each subpath a figure of its own.
void GdiPlayback::flattenPath()
{
    QPainterPath flat;
    for (const QPolygonF& polygon : path_.toSubpathPolygons())
        flat.addPolygon(polygon);
    path_ = flat;
}

void GdiPlayback::widenPath()
{
    QPainterPathStroker stroker;
    // The path is in device pixels, so the pen width is scaled to match; at least one pixel keeps
    // a zero-width pen from giving an outline without area.
    stroker.setWidth(std::max(1.0, dc_.pen.width * LinearScale(logicalToDevice())));
    path_ = stroker.createStroke(path_);
}

void GdiPlayback::selectClipPath(int mode)
{
    QPainterPath path = path_;
    path_ = QPainterPath();
    path.setFillRule(dc_.fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    combineClip(path, mode);
}

// Must be called only while recording, as recording_ is used unchecked. Continuing joins the new
// piece to the last figure, so successive lineTo calls form one outline that can be filled. When
// nothing but a starting point has been recorded the piece is added whole, as it brings its own
// start.
void GdiPlayback::addToRecording(const QPainterPath& logical, bool continueFigure)
{
    const QPainterPath device = logicalToDevice().map(logical);
    if (continueFigure && !recording_->isEmpty())
        recording_->connectPath(device);
    else
        recording_->addPath(device);
}

// ---- drawing -------------------------------------------------------------------------

bool GdiPlayback::spendInk(const QRectF& output, double lineCost)
{
    const QPaintDevice* device = painter_.device();
    if (!device)
        return true;
    // Only the part on the paint device is charged, so a huge shape mostly outside costs just its
    // visible area.
    const QRectF on = output.normalized() & QRectF(0, 0, device->width(), device->height());
    double ink = on.isEmpty() ? 0 : on.width() * on.height();
    // A thin diagonal over 1000 by 1000 pixels is charged about 1,415 for its line instead of a
    // million for its bounds. A negative lineCost means the whole area counts.
    if (lineCost >= 0)
        ink = std::min(ink, lineCost);
    if (ink > shapeInk_) {
        // Spent: the records after this one are left out too, and cost next to nothing
        // (thousands of outlines, each within what was left, took most of a second).
        shapeInk_ = -1;
        return false;
    }
    shapeInk_ -= ink;
    return true;
}

// Charges a path by its number of elements, whatever its size. A closed triangle has one move and
// three lines, 8 + 3 = 11, and 44 when dashed.
bool GdiPlayback::spendPathWork(const QPainterPath& path, bool dashed)
{
    // A figure of its own costs as much as several elements (its stroke is begun and
    // ended), a dash pattern several times the line.
    constexpr double kFigure = 8, kDashed = 4;
    double work = 0;
    for (int i = 0; i < path.elementCount(); ++i)
        work += path.elementAt(i).isMoveTo() ? kFigure : 1;
    if (dashed)
        work *= kDashed;
    if (work > pathWork_) {
        // Below zero even work of 0 exceeds the budget, so this refuses everything that follows.
        // The ink is ended as well so that draw() can leave early.
        pathWork_ = -1;
        shapeInk_ = -1;
        return false;
    }
    pathWork_ -= work;
    return true;
}

// Takes a path already in output coordinates and must run inside a Scope, since it resets the
// transform and moves the brush origin.
void GdiPlayback::fillOutput(const QPainterPath& output, const LogBrush& brush)
{
    if (brush.style == BS_NULL || output.isEmpty())
        return;
    painter_.resetTransform();
    if (!spendPathWork(output, false) || !spendInk(output.controlPointRect()))
        return;
    switch (dc_.rop2) {
    case R2_BLACK: painter_.fillPath(output, Qt::black); return;
    case R2_WHITE: painter_.fillPath(output, Qt::white); return;
    default: break;
    }
    // Patterns are anchored at the device origin instead of at each shape, so hatches in
    // neighbouring shapes line up.
    painter_.setBrushOrigin(deviceToOutput_.map(QPointF(0, 0)));
    switch (brush.style) {
    case BS_HATCHED:
        // An opaque background fills the space between the hatch lines; otherwise what lies below
        // shows through.
        if (dc_.bkMode == OPAQUE)
            painter_.fillPath(output, dc_.bkColor);
        painter_.fillPath(output, QBrush(brush.color, hatchStyle(brush.hatch)));
        return;
    case BS_PATTERN:
    case BS_DIBPATTERN:
    case BS_DIBPATTERNPT: {
        if (brush.pattern.isNull())
            return;
        // Works on a copy, so the brush keeps its own colour table and the colours are looked up
        // afresh at each fill.
        QImage pattern = brush.pattern;
        if (brush.mono && pattern.colorCount() == 2) {
            // A monochrome pattern takes the text colour for 0 bits, the background for 1.
            pattern.setColor(0, dc_.textColor.rgb());
            pattern.setColor(1, dc_.bkColor.rgb());
        }
        painter_.fillPath(output, QBrush(pattern));
        return;
    }
    default: painter_.fillPath(output, brush.color); return;
    }
}

// The path may be in logical units or in device pixels: toOutput takes it to the output, and
// logicalToPathScale brings the pen width into the path's units. draw() passes 1 for a logical
// path. Must run inside a Scope, as the transform and composition mode are left changed.
void GdiPlayback::strokeWith(const QPainterPath& path, const QTransform& toOutput,
                             double logicalToPathScale)
{
    const LogPen& pen = dc_.pen;
    const unsigned style = pen.style & PS_STYLE_MASK;
    if (style == PS_NULL || path.isEmpty())
        return;
    QColor color = pen.color;
    if (dc_.rop2 == R2_BLACK)
        color = Qt::black;
    else if (dc_.rop2 == R2_WHITE)
        color = Qt::white;

    QPen qpen(color);
    const double pathWidth = pen.width * logicalToPathScale;
    // A pen of width 3 at an output scale of 0.25 would be 0.75 pixels wide, so it is drawn like a
    // cosmetic one instead of fading away.
    const bool thin = pen.cosmetic || pathWidth * LinearScale(toOutput) < 1.0;
    if (thin) {
        // One pixel of the recording device.
        const double width = std::max(1.0, deviceToOutputScale());
        qpen.setCosmetic(true);
        qpen.setWidthF(width);
        qpen.setCapStyle(Qt::FlatCap);
        qpen.setJoinStyle(Qt::MiterJoin);
        const auto& dashes = cosmeticDashes(style);
        if (!dashes.empty())
            qpen.setDashPattern(QList<qreal>(dashes.begin(), dashes.end()));
    } else {
        qpen.setWidthF(pathWidth);
        const unsigned cap = pen.style & PS_ENDCAP_MASK;
        qpen.setCapStyle(cap == PS_ENDCAP_SQUARE ? Qt::SquareCap
                         : cap == PS_ENDCAP_FLAT ? Qt::FlatCap
                                                 : Qt::RoundCap);
        const unsigned join = pen.style & PS_JOIN_MASK;
        qpen.setJoinStyle(join == PS_JOIN_BEVEL  ? Qt::BevelJoin
                          : join == PS_JOIN_MITER ? Qt::MiterJoin
                                                  : Qt::RoundJoin);
        qpen.setMiterLimit(dc_.miterLimit);
        // Qt counts dashes in pen widths, so a 30 unit dash with a 10 unit pen becomes 3; the
        // width must be above zero for this division.
        if (style == PS_USERSTYLE && !pen.userDashes.empty() && pen.width > 0) {
            QList<qreal> pattern;
            for (double d : pen.userDashes)
                pattern << std::max(0.01, d / pen.width);
            // Qt needs an even number of entries, dash and gap in turn, so a single 3 becomes 3 on
            // and 3 off.
            if (pattern.size() % 2)
                pattern << pattern.back();
            qpen.setDashPattern(pattern);
        } else {
            qpen.setStyle(geometricDashes(style));
        }
    }

    // Before the path is measured: that alone takes a while for millions of points.
    if (!spendPathWork(path, qpen.style() != Qt::SolidLine))
        return;
    std::optional<QPainter::CompositionMode> mode;
    switch (dc_.rop2) {
    case R2_NOT: mode = QPainter::RasterOp_NotDestination; break;
    case R2_XORPEN: mode = QPainter::RasterOp_SourceXorDestination; break;
    case R2_NOTCOPYPEN: mode = QPainter::RasterOp_NotSource; break;
    case R2_MASKPEN: mode = QPainter::RasterOp_SourceAndDestination; break;
    case R2_MERGEPEN: mode = QPainter::RasterOp_SourceOrDestination; break;
    case R2_NOTXORPEN: mode = QPainter::RasterOp_NotSourceXorDestination; break;
    default: break;
    }
    // A line costs its length times its width, within the pixels its bounds cover.
    const double outputWidth = thin ? qpen.widthF() : pathWidth * LinearScale(toOutput);
    // Curves are measured along their control points, which is never shorter than the curve
    // itself. Moves between figures add nothing.
    double length = 0;
    for (int i = 1; i < path.elementCount(); ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        if (!e.isMoveTo())
            length += QLineF(toOutput.map(QPointF(path.elementAt(i - 1))), toOutput.map(QPointF(e))).length();
    }
    const double reach = std::max(1.0, outputWidth);
    painter_.resetTransform();
    // The bounds are widened by the line's reach, since a horizontal or vertical line has bounds
    // without area and would otherwise cost nothing.
    if (!spendInk(toOutput.map(path).controlPointRect().adjusted(-reach, -reach, reach, reach),
                  (length + reach) * reach))
        return;
    painter_.setTransform(toOutput);
    // On an engine without raster operations the line is drawn with the ordinary mode in its own
    // colour.
    if (mode && HasRasterOps(painter_))
        painter_.setCompositionMode(*mode);
    if (dc_.bkMode == OPAQUE && qpen.style() != Qt::SolidLine && !mode) {
        // The gaps of a dashed line are filled with the background colour.
        QPen gaps = qpen;
        gaps.setStyle(Qt::SolidLine);
        gaps.setColor(dc_.bkColor);
        painter_.strokePath(path, gaps);
    }
    painter_.strokePath(path, qpen);
}

// While a path is recorded the shape is only added to it and nothing is painted, whatever fill and
// stroke say. Otherwise the fill goes first so that the outline lies on top of it.
void GdiPlayback::draw(const QPainterPath& logical, bool fill, bool stroke)
{
    if (recording_) {
        addToRecording(logical, false);
        return;
    }
    if (dc_.rop2 == R2_NOP || shapesSpent())
        return;
    Scope scope(*this);
    const QTransform t = logicalToOutput();
    if (fill)
        fillOutput(t.map(logical), dc_.brush);
    // The stroke gets the logical path and the full transform, so a mapping with unequal scales
    // also distorts the pen, as a mapped fill alone could not show.
    if (stroke)
        strokeWith(logical, t, 1.0);
}

void GdiPlayback::moveTo(const QPointF& p)
{
    dc_.position = p;
    if (recording_)
        recording_->moveTo(logicalToDevice().map(p));
}

// The path starts at the current position, which is updated before drawing, so the next call
// continues from p even if this line is left out for lack of budget.
void GdiPlayback::lineTo(const QPointF& p)
{
    QPainterPath path(dc_.position);
    path.lineTo(p);
    dc_.position = p;
    if (recording_)
        addToRecording(path, true);
    else
        draw(path, false, true);
}

void GdiPlayback::polyline(const QPolygonF& points)
{
    if (points.size() < 2)
        return;
    QPainterPath path;
    path.addPolygon(points);
    draw(path, false, true);
}

void GdiPlayback::polylineTo(const QPolygonF& points)
{
    if (points.isEmpty())
        return;
    QPainterPath path(dc_.position);
    for (const QPointF& p : points)
        path.lineTo(p);
    dc_.position = points.back();
    if (recording_)
        addToRecording(path, true);
    else
        draw(path, false, true);
}

void GdiPlayback::polyBezier(const QPolygonF& points)
{
    if (points.size() < 4)
        return;
    QPainterPath path(points[0]);
    // The first point is the start and each curve takes three more. Points that do not make up a
    // full curve are ignored: of 6 points, 0 to 3 are used.
    for (qsizetype i = 1; i + 2 < points.size(); i += 3)
        path.cubicTo(points[i], points[i + 1], points[i + 2]);
    draw(path, false, true);
}

void GdiPlayback::polyBezierTo(const QPolygonF& points)
{
    if (points.size() < 3)
        return;
    QPainterPath path(dc_.position);
    qsizetype i = 0;
    for (; i + 2 < points.size(); i += 3)
        path.cubicTo(points[i], points[i + 1], points[i + 2]);
    // The new position is the end of the last complete curve. The size check guarantees at least
    // one, so i is 3 or more here.
    dc_.position = points[i - 1];
    if (recording_)
        addToRecording(path, true);
    else
        draw(path, false, true);
}

void GdiPlayback::polyDraw(const QPolygonF& points, const std::vector<quint8>& types)
{
    enum : quint8 { PT_CLOSEFIGURE = 1, PT_LINETO = 2, PT_BEZIERTO = 4, PT_MOVETO = 6 };
    const qsizetype n = std::min(points.size(), qsizetype(types.size()));
    QPainterPath path(dc_.position);
    for (qsizetype i = 0; i < n; ++i) {
        quint8 type = types[size_t(i)];
        const quint8 kind = type & quint8(~PT_CLOSEFIGURE);
        if (kind == PT_MOVETO) {
            path.moveTo(points[i]);
        } else if (kind == PT_BEZIERTO) {
            // A curve needs three points; when fewer remain, drawing stops and keeps what came
            // before.
            if (i + 2 >= n)
                break;
            path.cubicTo(points[i], points[i + 1], points[i + 2]);
            i += 2;
            // The close flag of a curve sits on its last point, so the type is read again after
            // stepping over the control points.
            type = types[size_t(i)];
        } else {
            path.lineTo(points[i]);
        }
        if (type & PT_CLOSEFIGURE)
            path.closeSubpath();
    }
    dc_.position = path.currentPosition();
    if (recording_)
        addToRecording(path, true);
    else
        draw(path, false, true);
}

void GdiPlayback::polygon(const QPolygonF& points)
{
    if (points.size() < 2)
        return;
    polyPolygon({points});
}

void GdiPlayback::polyPolygon(const std::vector<QPolygonF>& polygons)
{
    QPainterPath path;
    // All polygons share one path so that the fill rule works across them: with odd-even filling,
    // a square inside another leaves a hole.
    path.setFillRule(dc_.fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    for (const QPolygonF& polygon : polygons) {
        if (polygon.size() < 2)
            continue;
        path.addPolygon(polygon);
        path.closeSubpath();
    }
    draw(path, true, true);
}

void GdiPlayback::polyPolyline(const std::vector<QPolygonF>& polylines)
{
    QPainterPath path;
    for (const QPolygonF& polyline : polylines)
        if (polyline.size() >= 2)
            path.addPolygon(polyline);
    draw(path, false, true);
}

namespace {
// An inside-frame pen draws within the box instead of centred on its edge.
QRectF insideFrame(const QRectF& box, const LogPen& pen)
{
    if ((pen.style & PS_STYLE_MASK) != PS_INSIDEFRAME || pen.cosmetic)
        return box;
    const QRectF r = box.normalized();
    // A 10 unit pen on a box from 0 to 100 gives 5 to 95, so the stroke's outer edge meets the
    // box. The limit at half the box keeps a box smaller than the pen from turning inside out.
    const double half = std::min({pen.width / 2, r.width() / 2, r.height() / 2});
    return r.adjusted(half, half, -half, -half);
}
}  // namespace

void GdiPlayback::rectangle(const QRectF& box)
{
    draw(RectPath(insideFrame(box, dc_.pen)), true, true);
}

void GdiPlayback::roundRect(const QRectF& box, const QSizeF& corner)
{
    QPainterPath path;
    // The corner gives the full width and height of the rounding ellipse, while Qt wants its
    // radii.
    path.addRoundedRect(insideFrame(box, dc_.pen).normalized(), std::abs(corner.width()) / 2,
                        std::abs(corner.height()) / 2);
    draw(path, true, true);
}

void GdiPlayback::ellipse(const QRectF& box)
{
    QPainterPath path;
    path.addEllipse(insideFrame(box, dc_.pen).normalized());
    draw(path, true, true);
}

QPainterPath GdiPlayback::arcOutline(const QRectF& box, const QPointF& start, const QPointF& end,
                                     ArcKind kind, QPointF* arcStart, QPointF* arcEnd) const
{
    const QRectF r = box.normalized();
    const QPointF c = r.center();
    const double rx = r.width() / 2, ry = r.height() / 2;
    QPainterPath path;
    // A box without width or height has no usable angles and would divide by zero below, so the
    // outline is empty and both ends are its centre.
    if (rx <= 0 || ry <= 0) {
        *arcStart = *arcEnd = c;
        return path;
    }
    // Angles of the radials through the start and end points, on the ellipse.
    auto angleOf = [&](const QPointF& p) {
        // Dividing by the radii turns the ellipse into a circle, giving the angle Qt's arcs use.
        // The minus sign is there because y grows downwards while Qt counts angles
        // counter-clockwise.
        return qRadiansToDegrees(std::atan2(-(p.y() - c.y()) / ry, (p.x() - c.x()) / rx));
    };
    const double a0 = angleOf(start), a1 = angleOf(end);
    // The direction is counted on the device, so a mapping that flips an axis flips it.
    bool counterClockwise = dc_.arcDirection != AD_CLOCKWISE;
    if (logicalToDevice().determinant() < 0)
        counterClockwise = !counterClockwise;
    // The sweep is brought to the sign of the direction. From 0 to 90 degrees it is 90
    // counter-clockwise and 90 - 360 = -270 clockwise; equal angles give a full turn, not an empty
    // arc.
    double sweep = a1 - a0;
    if (counterClockwise) {
        while (sweep <= 0)
            sweep += 360;
    } else {
        while (sweep >= 0)
            sweep -= 360;
    }
    if (kind == ArcKind::Pie) {
        path.moveTo(c);
        path.arcTo(r, a0, sweep);
        path.closeSubpath();
    } else {
        path.arcMoveTo(r, a0);
        path.arcTo(r, a0, sweep);
        if (kind == ArcKind::Chord)
            path.closeSubpath();
    }
    // The start and end points given may lie off the ellipse, so the true ends are found by moving
    // to their angles on it.
    QPainterPath probe;
    probe.arcMoveTo(r, a0);
    *arcStart = probe.currentPosition();
    probe.arcMoveTo(r, a0 + sweep);
    *arcEnd = probe.currentPosition();
    return path;
}

void GdiPlayback::arc(const QRectF& box, const QPointF& start, const QPointF& end, ArcKind kind)
{
    // Only the closed, filled kinds are drawn inside the frame; open arcs stay centred on the
    // box's edge.
    const QRectF frame = kind == ArcKind::Chord || kind == ArcKind::Pie
                             ? insideFrame(box, dc_.pen)
                             : box;
    QPointF arcStart, arcEnd;
    const QPainterPath outline = arcOutline(frame, start, end, kind, &arcStart, &arcEnd);
    switch (kind) {
    case ArcKind::Arc: draw(outline, false, true); break;
    case ArcKind::ArcTo: {
        QPainterPath path(dc_.position);
        // Joins the current position to the arc's start with a line, and the position then moves
        // to the arc's end.
        path.lineTo(arcStart);
        path.connectPath(outline);
        dc_.position = arcEnd;
        if (recording_)
            addToRecording(path, true);
        else
            draw(path, false, true);
        break;
    }
    case ArcKind::Chord:
    case ArcKind::Pie: draw(outline, true, true); break;
    }
}

void GdiPlayback::angleArc(const QPointF& center, double radius, double startDeg, double sweepDeg)
{
    if (!std::isfinite(startDeg) || !std::isfinite(sweepDeg) || radius < 0)
        return;
    const QRectF r(center.x() - radius, center.y() - radius, 2 * radius, 2 * radius);
    QPainterPath path(dc_.position);
    // arcTo first draws a line from the current position to the arc's start. The sweep is limited
    // to ten turns either way, so an enormous value cannot produce an endless arc.
    path.arcTo(r, startDeg, std::clamp(sweepDeg, -3600.0, 3600.0));
    dc_.position = path.currentPosition();
    if (recording_)
        addToRecording(path, true);
    else
        draw(path, false, true);
}

void GdiPlayback::setPixel(const QPointF& p, const QColor& color)
{
    // A pixel has no outline to add, so it is neither recorded nor painted while a path is open.
    if (recording_)
        return;
    Scope scope(*this);
    const QPointF d = logicalToDevice().map(p);
    painter_.setTransform(deviceToOutput_);
    // Rounding down happens in device pixels, so (10.7, 4.2) fills the pixel from (10, 4) to (11,
    // 5). The output transform then enlarges it like the rest of the picture.
    painter_.fillRect(QRectF(std::floor(d.x()), std::floor(d.y()), 1, 1), color);
}

}  // namespace Metafile::detail
