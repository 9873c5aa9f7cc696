// The screen side of the map: projection (flat or globe), per-shape caches, drawing, marks
// and hit-testing.
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPath.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/engine/TextShape.h"
#include "chart/maps/DuzMapSeries.h"
#include "chart/series/SeriesHover.h"

#include <algorithm>
#include <cmath>

namespace duz {

namespace {

// Puts map shapes on the screen, either flat in axis units or projected onto a globe.
// TMapRenderOptions turns coordinates into pixels after Prepare has stored the rotation and axes.
// TDuzPolygon::GetPoints uses it to build a cached outline and depth values, on which bounds,
// centroid, drawing and hit-testing rest. TMapSeries drops cached bounds when the axes or the
// chart rectangle change, starts each draw from fresh outlines, paints shadows before shapes and
// the hovered shape last, and places the marks.
constexpr double kMapPiStep = 3.14159265358979323846 / 180.0;

// Round half to even, as the drawing rounds everywhere.
int RoundEven(double X)
{
    // nearbyint follows the current floating-point rounding mode, which by default takes halves to
    // the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return int(std::nearbyint(X));
}

// The comparison is inclusive, so rectangles that only share an edge touch. Top is the smaller
// vertical value here: callers pass the axis minimum as Top and the maximum as Bottom.
bool MapRectsTouch(const TRectFloat& A, double Left, double Top, double Right, double Bottom)
{
    return A.Left <= Right && Left <= A.Right && A.Top <= Bottom && Top <= A.Bottom;
}

}  // namespace

// --- sine table ---------------------------------------------------------------------------------

const std::array<TMapSinCos, 7200>& MapSineTable()
{
    // Built on the first call and kept; the language runs this initialisation once even when
    // several threads arrive together.
    static const std::array<TMapSinCos, 7200> table = [] {
        std::array<TMapSinCos, 7200> t{};
        for (int k = 0; k < 7200; ++k) {
            // Slot 0 holds -360.0 degrees, slot 3600 holds 0 and slot 7199 holds 359.9. Dividing
            // by 10.0 keeps the tenths that an integer division would lose.
            const double a = (k - 3600) / 10.0 * kMapPiStep;
            t[std::size_t(k)] = {float(std::sin(a)), float(std::cos(a))};
        }
        return t;
    }();
    return table;
}

const TMapSinCos& MapSineEntry(int Tenths)
{
    // Wrapped as a longitude is: a latitude beyond 360 degrees would otherwise read past the table.
    Tenths %= 3600;
    // The remainder keeps the sign and lies between -3599 and 3599, so the slot lies between 1 and
    // 7199. For -3700 it is -100, which reads slot 3500, the entry for -10.0 degrees.
    return MapSineTable()[std::size_t(Tenths + 3600)];
}

// --- render options -----------------------------------------------------------------------------

void TMapRenderOptions::Publish(TPublisher& p)
{
    using P = TMapRenderOptions;
    auto b = p.For<P>();
    // The setters copy into the objects this class owns, so a published part can change but is
    // never exchanged for another object.
    b.Object<TDuzBrush>("Brush", [](P& o) { return o.Brush(); }, &P::SetBrush);
    b.Object<TDuzPen>("Meridians", [](P& o) { return o.Meridians(); }, &P::SetMeridians);
    b.Object<TDuzPen>("Parallels", [](P& o) { return o.Parallels(); }, &P::SetParallels);
    b.Object<TPointXYFloat>("Rotation", [](P& o) { return o.Rotation(); }, &P::SetRotation);
}
DUZ_IMPLEMENT_CLASS(TMapRenderOptions, TMapPersistent)

TMapRenderOptions::TMapRenderOptions(TMapSeries* AMap) : TMapPersistent(AMap)
{
    // Each part gets this callback, so changing a pen, the brush or the rotation repaints the map
    // without the setters having to ask for it.
    auto repaint = [this](TObject*) { Repaint(); };
    FBrush = std::make_unique<TDuzBrush>(repaint);
    FBrush->InitColor(0x800000);
    FBrush->SetBackColor(0x800000);
    FBrush->Gradient()->SetEndColor(0x800000);
    FMeridians = std::make_unique<TDuzPen>(repaint);
    FParallels = std::make_unique<TDuzPen>(repaint);
    FRotation = std::make_unique<TPointXYFloat>(nullptr, 0, repaint);
}

TMapRenderOptions::~TMapRenderOptions() = default;

// Copies the four parts by content. The values stored by Prepare are left alone, as they belong to
// the target's own map and are worked out again. A null source, or one of another class, goes to
// the base class.
void TMapRenderOptions::Assign(const TPersistent* Source)
{
    const auto* s = dynamic_cast<const TMapRenderOptions*>(Source);
    if (!s) {
        TMapPersistent::Assign(Source);
        return;
    }
    FBrush->Assign(s->FBrush.get());
    FMeridians->Assign(s->FMeridians.get());
    FParallels->Assign(s->FParallels.get());
    FRotation->Assign(s->FRotation.get());
}

void TMapRenderOptions::SetBrush(const TDuzBrush* Value)
{
    // Null is ignored and leaves the current brush; the setters of the pens and the rotation do
    // the same.
    if (Value)
        FBrush->Assign(Value);
}

void TMapRenderOptions::SetMeridians(const TDuzPen* Value)
{
    if (Value)
        FMeridians->Assign(Value);
}

void TMapRenderOptions::SetParallels(const TDuzPen* Value)
{
    if (Value)
        FParallels->Assign(Value);
}

void TMapRenderOptions::SetRotation(const TPointXYFloat* Value)
{
    if (Value)
        FRotation->Assign(Value);
}

// Stores the rotation and axes in the form the projection needs. It has to run again after either
// changes and before points are calculated, since CalcPoint and CalcPoint2D use the stored values.
void TMapRenderOptions::Prepare()
{
    // The centre longitude is kept in whole tenths of a degree to match the sine table: 12.34
    // becomes 123. The latitude keeps its fraction, as its sine and cosine are worked out
    // directly.
    ICenterLon = RoundEven(FRotation->X() * 10.0);
    const float lat = float(FRotation->Y() * kMapPiStep);
    ICosLat = std::cos(lat);
    ISinLat = std::sin(lat);
    // Without a map both axes are null; the point methods then return plain coordinates and
    // DrawSphere draws nothing.
    IHoriz = IMap ? IMap->GetHorizAxis() : nullptr;
    IVert = IMap ? IMap->GetVertAxis() : nullptr;
}

// Orthographic projection, the view of a globe from far away. Z tells how far a point lies towards
// the viewer: 1 at the centre of the view, 0 on the rim, negative behind. With rotation 0, 0 the
// equator at longitude 90 gets X = kGlobeXRadius, Y = 0 and Z = 0, apart from rounding.
TSphericalPoint TMapRenderOptions::CalcSpherical(double Lon, double Lat) const
{
    // Longitude relative to the centre, in tenths, brought into the table's range by the loops.
    // Longitude 190 seen from a centre of -175 is 3650, which becomes 50, or 5.0 degrees.
    int i = RoundEven(Lon * 10) - ICenterLon;
    while (i > 3599)
        i -= 3600;
    while (i < -3600)
        i += 3600;
    const TMapSinCos& lambda = MapSineEntry(i);
    const TMapSinCos& phi = MapSineEntry(RoundEven(Lat * 10));
    TSphericalPoint r;
    r.X = double(phi.Cos) * lambda.Sin * kGlobeXRadius;
    r.Y = (double(ICosLat) * phi.Sin - double(ISinLat) * phi.Cos * lambda.Cos) * kGlobeYRadius;
    r.Z = double(ISinLat) * phi.Sin + double(ICosLat) * phi.Cos * lambda.Cos;
    return r;
}

// Adds the offset that GetPoints has stored for the shape being built. Z is returned unscaled, so
// its sign tells front from back.
TPoint TMapRenderOptions::CalcPoint(double Lon, double Lat, double& Z) const
{
    const TSphericalPoint s = CalcSpherical(Lon, Lat);
    Z = s.Z;
    const double x = s.X * kGlobeAxisScale + IOffsetX, y = s.Y * kGlobeAxisScale + IOffsetY;
    if (!IHoriz || !IVert)
        return {RoundEven(x), RoundEven(y)};
    return {IHoriz->CalcXPosValue(x), IVert->CalcYPosValue(y)};
}

TPointFloat TMapRenderOptions::CalcPoint(double Lon, double Lat) const
{
    const TSphericalPoint s = CalcSpherical(Lon, Lat);
    const double x = s.X * kGlobeAxisScale, y = s.Y * kGlobeAxisScale;
    if (!IHoriz || !IVert)
        return {x, y};
    return {double(IHoriz->CalcXPosValue(x)), double(IVert->CalcYPosValue(y))};
}

TPoint TMapRenderOptions::CalcPoint2D(double X, double Y) const
{
    // X and Y are already axis values, so a flat map needs only the offset and the axis scale.
    if (!IHoriz || !IVert)
        return {RoundEven(IOffsetX + X), RoundEven(IOffsetY + Y)};
    return {IHoriz->CalcXPosValue(IOffsetX + X), IVert->CalcYPosValue(IOffsetY + Y)};
}

void TMapRenderOptions::DrawSphere(TCanvas3D* Canvas)
{
    if (!IMap || !IHoriz || !IVert)
        return;
    const double ox = IMap->Offset()->X(), oy = IMap->Offset()->Y();
    const double rx = kGlobeXRadius * kGlobeAxisScale, ry = kGlobeYRadius * kGlobeAxisScale;
    // On an axis that is not inverted greater values stand higher, so the top edge comes from oy +
    // ry and the bottom edge from oy - ry.
    const TRect disc{IHoriz->CalcXPosValue(ox - rx), IVert->CalcYPosValue(oy + ry), IHoriz->CalcXPosValue(ox + rx),
                     IVert->CalcYPosValue(oy - ry)};
    if (FBrush->Style() != bsClear) {
        Canvas->AssignBrush(FBrush.get());
        Canvas->Pen()->SetStyle(psClear);
        Canvas->Ellipse(disc);
    }
    const float rotX = FRotation->X(), rotY = FRotation->Y();
    std::vector<TPointFloat> line(36);
    if (FMeridians->Visible()) {
        Canvas->AssignVisiblePen(FMeridians.get());
        Canvas->Brush()->SetStyle(bsClear);
        for (int i = 0; i < 36; ++i) {
            // Angle counted from the left rim, with the centre of the view at 90; meridians on the
            // rim or behind are skipped. With rotX = 30 the loop keeps i = 4 to 20, which are
            // longitudes -50 to 110, or 80 degrees either side of the centre.
            const int e = RoundEven(10.0 * i - rotX) % 360;
            if (e <= 0 || e >= 180)
                continue;
            const int lon = 10 * i - 90;
            // Steps of 5 degrees, from 90 below the centre latitude to 85 above it. Past a pole
            // the latitude exceeds 90 and the formula carries the line down the other side.
            for (int j = 0; j < 36; ++j)
                line[std::size_t(j)] = CalcPoint(lon, rotY - 90 + 5.0 * j);
            Canvas->PolylineFloat(line);
        }
    }
    if (FParallels->Visible()) {
        Canvas->AssignVisiblePen(FParallels.get());
        Canvas->Brush()->SetStyle(bsClear);
        for (int i = -8; i <= 8; ++i) {
            // Only parallels less than 90 degrees from the centre latitude are drawn. With rotY =
            // 30 that leaves -50 to 80, since -60 lies exactly 90 away.
            const double a = 10.0 * i - rotY;
            if (a <= -90 || a >= 90)
                continue;
            for (int j = 0; j < 36; ++j)
                line[std::size_t(j)] = CalcPoint(rotX - 90 + 5.0 * j, 10.0 * i);
            Canvas->PolylineFloat(line);
        }
    }
}

// --- one shape on screen ------------------------------------------------------------------------

const std::vector<TPoint>& TDuzPolygon::GetPoints()
{
    // The caller gets a reference to the cached member itself, so its content changes with the
    // next rebuild.
    if (IPointsDone)
        return IPoints;
    // Set before the early returns, so a shape without a map or points is not worked out again on
    // every call.
    IPointsDone = true;
    IPoints.clear();
    TMapSeries* map = ParentSeries;
    const int n = FPoints->Count();
    if (!map || n == 0)
        return IPoints;
    TMapRenderOptions* options = map->RenderOptions();
    // The options object is shared by the shapes of the map, so each stores the map's offset plus
    // its own right before converting its points.
    options->Prepare();
    options->IOffsetX = map->Offset()->X() + FOffset->X();
    options->IOffsetY = map->Offset()->Y() + FOffset->Y();
    ZFar = 1;
    const auto& xs = FPoints->XValues()->Value;
    const auto& ys = FPoints->YValues()->Value;
    IPoints.reserve(std::size_t(n));
    if (map->RenderMode() != rm3D) {
        for (int i = 0; i < n; ++i) {
            const TPoint p = options->CalcPoint2D(xs[std::size_t(i)], ys[std::size_t(i)]);
            // Points that fall on the pixel of the one before are dropped, which thins out
            // detailed outlines at a small scale.
            if (IPoints.empty() || IPoints.back() != p)
                IPoints.push_back(p);
        }
        return IPoints;
    }
    // Start values outside the range of depths, so the first point replaces ZFar. ZNear takes only
    // depths of 0 or more and keeps its start value when no point faces the viewer.
    ZNear = -2147483647;
    ZFar = 2147483647;
    bool visible = true;
    // Positions where the outline passes between front and back. As visible starts out true, a
    // hidden first point records position 0, and the entries pair up as the start and end of each
    // hidden run.
    std::vector<int> crossings;
    for (int i = 0; i < n; ++i) {
        double z = 0;
        const TPoint p = options->CalcPoint(xs[std::size_t(i)], ys[std::size_t(i)], z);
        if (!IPoints.empty() && IPoints.back() == p)
            continue;
        const int at = int(IPoints.size());
        IPoints.push_back(p);
        if ((z < 0 && visible) || (z >= 0 && !visible)) {
            crossings.push_back(at);
            visible = !visible;
        }
        // Depths are kept as whole ten-thousandths, so z = 0.5 is 5000.
        const int c = RoundEven(z * 10000);
        if (c >= 0 && c > ZNear)
            ZNear = c;
        if (c < ZFar)
            ZFar = c;
    }
    // A shape wholly behind the globe fails the second test and keeps its negative ZFar, by which
    // drawing, hit-testing and marks pass it over.
    if (ZFar < 0 && ZNear >= 0) {
        // Partly behind the globe: the hidden runs go, the last pair first.
        if (crossings.size() % 2 == 1)
            crossings.push_back(int(IPoints.size()));
        // Erasing from the back keeps the earlier positions valid. If of five points the first two
        // and the last are hidden, the crossings are 0, 2, 4 and the added 5: point 4 goes first,
        // then 0 and 1.
        for (int k = int(crossings.size()) - 2; k >= 0; k -= 2) {
            const int from = crossings[std::size_t(k)], to = crossings[std::size_t(k + 1)];
            IPoints.erase(IPoints.begin() + from, IPoints.begin() + to);
        }
        // What is left faces the viewer, so the shape must no longer look hidden to the tests for
        // a negative ZFar.
        ZFar = 0;
    }
    ICentroidDone = false;
    return IPoints;
}

TRect TDuzPolygon::Bounds()
{
    if (!IBoundsDone) {
        IBounds = PolygonBounds(GetPoints());
        IBoundsDone = true;
    }
    return IBounds;
}

TPointFloat TDuzPolygon::Centroid()
{
    if (!ICentroidDone) {
        ICentroid = PolygonCentroid(GetPoints());
        ICentroidDone = true;
    }
    return ICentroid;
}

bool TDuzPolygon::Visible()
{
    if (IVisibleDone)
        return IVisible;
    IVisibleDone = true;
    IVisible = true;
    TMapSeries* map = ParentSeries;
    if (!map)
        return IVisible;
    // A shape too small in either direction is hidden: with a minimum of 5, one of 12 by 3 pixels
    // goes. Single points have no extent and are exempt.
    if (map->MinSize > 0 && Count() > 1) {
        const TRect b = Bounds();
        if (b.Right - b.Left < map->MinSize || b.Bottom - b.Top < map->MinSize) {
            IVisible = false;
            return IVisible;
        }
    }
    TCustomAxisPanel* chart = map->ParentChart();
    // This test compares axis values. On the globe the axes carry projected positions and not the
    // coordinates of the shape, so it does not apply there.
    if (chart && chart->ClipPoints && map->RenderMode() != rm3D) {
        const TChartAxis* h = map->GetHorizAxis();
        const TChartAxis* v = map->GetVertAxis();
        if (h && v)
            IVisible = MapRectsTouch(ValueBounds(), h->Minimum(), v->Minimum(), h->Maximum(), v->Maximum());
    }
    return IVisible;
}

void TDuzPolygon::Format(TCanvas3D* Canvas, int ValueIndex, bool CheckHover)
{
    TMapSeries* map = ParentSeries;
    bool hovered = false;
    if (CheckHover) {
        // The shape's own index is tried first, then that of its parent shape. Once a hover pen is
        // set, the normal pen must not be assigned over it.
        hovered = PrepareHoverPen(map, Canvas, ValueIndex);
        if (!hovered && ParentShape && ParentShape->Index() >= 0)
            hovered = PrepareHoverPen(map, Canvas, ParentShape->Index());
    }
    if (!hovered) {
        const TRect b = Bounds();
        // Below 3 pixels in width the outline would take up most of the shape. Draw tests for this
        // clear pen and then skips open lines altogether.
        if (b.Right - b.Left >= 3)
            Canvas->AssignVisiblePen(FParentPen ? map->Pen() : Pen());
        else
            Canvas->Pen()->SetStyle(psClear);
    }
    // Unless nulls are ignored, a value stored with clNone leaves the shape unfilled.
    const bool painted = map->TreatNulls() == tnIgnore || map->StoredColorOf(ValueIndex) != clNone;
    const TColor color = painted ? map->GetValueColor(ValueIndex) : clNone;
    if (color == clNone) {
        Canvas->Brush()->SetStyle(bsClear);
        return;
    }
    TDuzBrush* own = Brush();
    if (!(own->HasImage() && own->HasGraphic()) && FParentBrush) {
        TDuzBrush* brush = map->Brush();
        // The value gives the colour and the brush its alpha, except when the brush has
        // clDuzColor: then the value's colour is used as it is.
        const TColor back = brush->Color() == clDuzColor ? color : TDuzCanvas::ColorFrom(color, TDuzCanvas::ColorAlpha(brush->Color()));
        Canvas->AssignBrush(brush, back, back);
        return;
    }
    // Without a back colour of its own the brush's colour is the back colour.
    Canvas->AssignBrush(own, color, own->Color());
}

void TDuzPolygon::Draw(TCanvas3D* Canvas, int ValueIndex, bool CheckHover)
{
    TMapSeries* map = ParentSeries;
    if (!map || !FPoints->Active() || FPoints->Count() == 0 || !Visible())
        return;
    Format(Canvas, ValueIndex, CheckHover);
    const std::vector<TPoint>& points = GetPoints();
    if (points.empty())
        return;
    const int z = map->ShapeDepth(ValueIndex);
    TCustomAxisPanel* chart = map->ParentChart();
    const bool view3D = chart && chart->View3D();
    TDuzBlend* blend = nullptr;
    if (FTransparency != 0) {
        TRect r{0, 0, 0, 0};
        // Only a canvas without alpha support needs the real area, which in a 3D view comes from
        // the points after the 3D calculation.
        if (!Canvas->SupportsAlpha())
            r = view3D ? PolygonBounds(Canvas->Calc3DPoints(points, z)) : Bounds();
        blend = Canvas->BeginBlending(r, FTransparency);
    }
    if (FPoints->Count() == 1) {
        // The pointer is made on first use, so point shapes always show their symbol.
        map->Pointer()->Draw(points.front());
    } else if (view3D && map->RenderMode() != rm3D) {
        // A flat map in a 3D chart is laid at depth z. Globe points are already projected, so they
        // take the plain calls below even in a 3D view.
        if (FClosed)
            Canvas->PolygonWithZ(points, z);
        else if (Canvas->Pen()->Style() != psClear)
            Canvas->Polyline(points, z);
    } else if (FClosed) {
        Canvas->Polygon(points);
    } else if (Canvas->Pen()->Style() != psClear) {
        // An open line encloses nothing, so the fill that Format has set is cleared.
        Canvas->Brush()->SetStyle(bsClear);
        Canvas->Polyline(points);
    }
    // Pairs with BeginBlending above, so no return may come between the two.
    if (blend)
        Canvas->EndBlending(blend);
}

bool TDuzPolygon::Clicked(int ValueIndex, int X, int Y)
{
    TMapSeries* map = ParentSeries;
    if (!map || !FPoints->Active() || !Visible())
        return false;
    const std::vector<TPoint>& points = GetPoints();
    if (points.empty() || (map->RenderMode() == rm3D && ZFar < 0))
        return false;
    TCustomAxisPanel* chart = map->ParentChart();
    // X and Y are this call's own copies, so adjusting them to the depth of this shape does not
    // affect the next one tested.
    if (chart && chart->Canvas())
        chart->Canvas()->Calculate2DPosition(X, Y, map->ShapeDepth(ValueIndex));
    if (FPoints->Count() == 1) {
        // Builds a box around the single point. For size 8, s = 9, h = 4 and r = 1, so it runs
        // from 3 before the point to 5 after it in both directions.
        const int s = RoundEven(map->CalcPointSize()) + 1;
        const int h = s / 2, r = s % 2;
        const TPoint& p = points.front();
        const TRect rect{p.X - h + 1, p.Y - h + 1, p.X + h + r, p.Y + h + r};
        if (PointInRect(rect, X, Y))
            return true;
    }
    return PointInPolygon(TPoint{X, Y}, points);
}

// --- the series on screen -----------------------------------------------------------------------

int TMapSeries::ShapeDepth(int ValueIndex) const
{
    // In the rm2D mode all shapes share one depth; otherwise a 3D chart gives each value its own.
    if (FRender == rm2D)
        return MiddleZ;
    const TCustomAxisPanel* chart = ParentChart();
    return chart && chart->View3D() ? CalcZPos(ValueIndex) : 0;
}

void TMapSeries::ForgetShapeBounds()
{
    for (int i = 0; i < FShapes->Count(); ++i)
        FShapes->Polygon(i)->ForgetBounds();
}

bool TMapSeries::IsVisible()
{
    TCustomAxisPanel* chart = ParentChart();
    // Without clipping, and on the globe, the shapes are not looked at. Otherwise one touching
    // shape is enough, and a map with none makes DrawAllValues draw nothing.
    if (!chart || !chart->ClipPoints || FRender == rm3D)
        return true;
    const TChartAxis* h = GetHorizAxis();
    const TChartAxis* v = GetVertAxis();
    if (!h || !v)
        return true;
    for (int i = 0; i < FShapes->Count(); ++i)
        if (MapRectsTouch(FShapes->Polygon(i)->ValueBounds(), h->Minimum(), v->Minimum(), h->Maximum(), v->Maximum()))
            return true;
    return false;
}

void TMapSeries::DoBeforeDrawValues()
{
    TCustom3DPaletteSeries::DoBeforeDrawValues();
    // Pixel bounds depend on where the axes lie, so a moved or resized rectangle makes the cached
    // ones stale.
    if (AxisRectChanged())
        ForgetShapeBounds();
}

void TMapSeries::ChangedAxisScale(TChartAxis* Axis)
{
    TCustom3DPaletteSeries::ChangedAxisScale(Axis);
    ForgetShapeBounds();
    // Which shapes are visible depends on the axis range, so a legend limited to them has to be
    // built again.
    if (FMapLegend->Style() != lsPalette && FMapLegend->VisibleOnly())
        DropLegendItems();
}

void TMapSeries::DrawShadowPass(TDuzShadow* AShadow)
{
    TCustomAxisPanel* chart = ParentChart();
    if (FRender == rm3D || !AShadow->ShouldDraw() || !chart)
        return;
    TCanvas3D* canvas = chart->Canvas();
    // Both ends are clamped, since the visible range of values need not fit the list of shapes.
    const int last = std::min(LastVisibleIndex, FShapes->Count() - 1);
    for (int v = std::max(FirstVisibleIndex, 0); v <= last; ++v) {
        TDuzPolygon* s = FShapes->Polygon(v);
        if (!s->Points()->Active() || s->Count() < 2 || !s->Visible())
            continue;
        const std::vector<TPoint>& points = s->GetPoints();
        if (chart->View3D())
            AShadow->Draw(canvas, canvas->Calc3DPoints(points, ShapeDepth(v)));
        else
            AShadow->Draw(canvas, points);
    }
}

void TMapSeries::DrawAllValues()
{
    if (!IsVisible())
        return;
    TCustomAxisPanel* chart = ParentChart();
    if (!chart)
        return;
    TCanvas3D* canvas = chart->Canvas();
    // Offsets, rotation or axes may have changed since the last draw, so the outlines are built
    // anew.
    for (int i = 0; i < FShapes->Count(); ++i)
        FShapes->Polygon(i)->ForgetPoints();
    if (FRender == rm3D)
        FRenderOptions->Prepare();
    // The palette range is fetched once and marked as held for the whole pass. The mark is cleared
    // at the end, so a return added in between would leave it set.
    GetPaletteBounds(IPaletteMin, IPaletteRange);
    IPaletteBoundsHeld = true;
    TDuzBlend* blend = Transparency() != 0 ? canvas->BeginBlending(TRect{0, 0, 0, 0}, Transparency()) : nullptr;
    DrawShadowPass(FShadow.get());
    DrawShadowPass(FEmboss.get());
    const int n = std::min(Count(), FShapes->Count());
    if (FRender == rm3D) {
        MapSineTable();
        FRenderOptions->DrawSphere(canvas);
        std::vector<int> order(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            order[std::size_t(i)] = i;
            // Builds the outlines ahead, because the sort reads ZFar, which GetPoints sets.
            FShapes->Polygon(i)->GetPoints();
        }
        if (n > 1)
            DuzSort(
                0, n - 1,
                [this, &order](int a, int b) {
                    const int za = FShapes->Polygon(order[std::size_t(a)])->ZFar;
                    const int zb = FShapes->Polygon(order[std::size_t(b)])->ZFar;
                    return za < zb ? -1 : (za > zb ? 1 : 0);
                },
                [&order](int a, int b) { std::swap(order[std::size_t(a)], order[std::size_t(b)]); });
        // Walks from the greatest ZFar down. With depths 4000, -200 and 0 the shape at 4000 is
        // drawn first, then the one at 0, and the one behind the globe is skipped.
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            TDuzPolygon* s = FShapes->Polygon(*it);
            if (s->ZFar >= 0)
                s->Draw(canvas, *it, false);
        }
        SaveChartRect();
    } else {
        TChartSeries::DrawAllValues();
        SaveChartRect();
    }
    if (HoverEnabled()) {
        // Drawn a second time after the others, so that neighbours sharing a border do not cover
        // the hover outline.
        const int hover = Selected()->HoverIndex();
        if (hover >= 0 && hover < n)
            FShapes->Polygon(hover)->Draw(canvas, hover, true);
    }
    if (blend)
        canvas->EndBlending(blend);
    IPaletteBoundsHeld = false;
}

void TMapSeries::DrawValue(int ValueIndex)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || ValueIndex < 0 || ValueIndex >= FShapes->Count())
        return;
    FShapes->Polygon(ValueIndex)->Draw(chart->Canvas(), ValueIndex, false);
}

int TMapSeries::Clicked(int X, int Y)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart)
        return -1;
    if (auto* canvas = dynamic_cast<TDuzCanvas3D*>(chart->Canvas()); canvas && chart->BufferedDisplay() && canvas->Dirty())
        return -1;
    // Goes backwards, so where shapes of a flat map overlap, the one with the higher index wins.
    for (int i = std::min(Count(), FShapes->Count()) - 1; i >= 0; --i)
        if (FShapes->Polygon(i)->Clicked(i, X, Y))
            return i;
    return -1;
}

bool TMapSeries::CanDrawMark(int ValueIndex) const
{
    if (ValueIndex < 0 || ValueIndex >= FShapes->Count())
        return false;
    TDuzPolygon* s = FShapes->Polygon(ValueIndex);
    if (!s->Points()->Active() || !s->Visible())
        return false;
    if (FRender == rm3D) {
        // Brings ZFar up to date if the outline has been dropped; otherwise the test could read
        // the depth of an earlier rotation.
        s->GetPoints();
        return s->ZFar >= 0;
    }
    return true;
}

void TMapSeries::CalcSelectionPos(int ValueIndex, int& X, int& Y)
{
    const TPointFloat c = FShapes->Polygon(ValueIndex)->Centroid();
    X = RoundEven(c.X);
    Y = RoundEven(c.Y);
}

double TMapSeries::CalcPointSize()
{
    TSeriesPointer* pointer = Pointer();
    const double size = pointer->SizeFloat();
    // A size in axis units follows the scale of the vertical axis; abs keeps it positive whichever
    // way the axis runs.
    if (pointer->SizeUnits() == suAxis && GetVertAxis())
        return std::abs(GetVertAxis()->CalcSizeValue(size));
    return size;
}

double TMapSeries::MarkFontSize(double ShapeWidth, int MarkWidth) const
{
    if (MarkWidth <= 0)
        return 0;
    // A shape 200 pixels wide with a mark of 80 gives 10 on a flat map and 5 on the globe.
    // DrawMark leaves out a mark whose size comes out below 5.
    return ShapeWidth / MarkWidth * (FRender == rm3D ? 2 : 4);
}

void TMapSeries::DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!APosition || !chart || APosition->Width <= 3 || ValueIndex >= FShapes->Count())
        return;
    TDuzPolygon* shape = FShapes->Polygon(ValueIndex);
    if (!DuzRectIntersects(shape->Bounds(), chart->ChartBounds()))
        return;
    TSeriesMarks* marks = Marks();
    TDuzFont* font = marks->Font();
    const double savedSize = font->SizeFloat();
    QString text = St;
    if (shape->Count() == 1) {
        const std::vector<TPoint>& points = shape->GetPoints();
        if (points.empty())
            return;
        const int vert = FPointer ? FPointer->VertSize() : 0;
        // Puts the mark above the symbol. With the point at Y = 100, a mark height of 12 and vert
        // = 4, cy is 84 and the mark covers 78 to 90.
        const int cy = points.front().Y - APosition->Height - vert;
        APosition->LeftTop = {points.front().X - APosition->Width / 2, cy - APosition->Height / 2};
    } else {
        const TRect b = shape->Bounds();
        const int w = b.Right - b.Left, h = b.Bottom - b.Top;
        if (FMapMarks->AutoSize()) {
            double f = MarkFontSize(w, APosition->Width);
            // Too small on one line, the text gets one more try, broken at its first blank. A
            // shape 60 wide with a mark of 100 gives 2.4; if the broken text measures 40, the size
            // is 6 and the mark is drawn.
            if (f < 5 && marks->Automatic()->Wrap()) {
                const int blank = text.indexOf(QLatin1Char(' '));
                if (blank < 0) {
                    f = 0;
                } else {
                    text[blank] = DuzLineSeparator;
                    TSeriesMarkPosition again;
                    CalculateMarkPosition(marks->MarkItem(ValueIndex), text, 0, 0, again);
                    APosition->Width = again.Width;
                    APosition->Height = again.Height;
                    f = MarkFontSize(w, APosition->Width);
                }
            }
            if (f < 5)
                return;
            // The font belongs to the marks as a whole, so the new size is only borrowed until the
            // end of the method; a return added below would leave it changed.
            font->SetSizeFloat(f);
            chart->Canvas()->AssignFont(font);
            // The mark was measured at the saved size and is scaled along with the font: width 80
            // at size 8 becomes 100 at size 10. The test prevents a division by 0.
            if (savedSize > 0) {
                APosition->Width = RoundEven(APosition->Width * f / savedSize);
                APosition->Height = RoundEven(APosition->Height * f / savedSize);
            }
        } else if (marks->Automatic()->Hide() && (APosition->Width > w || APosition->Height > h)) {
            return;
        }
        TPoint c;
        if (FMapMarks->Centroid()) {
            const TPointFloat cf = shape->Centroid();
            c = {RoundEven(cf.X), RoundEven(cf.Y)};
        } else {
            c = RectCenter(b);
        }
        APosition->LeftTop = {c.X - APosition->Width / 2, c.Y - APosition->Height / 2};
    }
    if (marks->Transparent() && FMapMarks->AutoTextColor()) {
        const TColor color = GetValueColor(ValueIndex);
        // A colour is light only when all three bytes reach 128, and then gets black text. One
        // lower byte is enough for white, as with 0xFFFF00.
        const bool light = (color & 0xFF) >= 128 && ((color >> 8) & 0xFF) >= 128 && ((color >> 16) & 0xFF) >= 128;
        font->SetColor(light ? 0x000000 : 0xFFFFFF);
    }
    TCustom3DPaletteSeries::DrawMark(ValueIndex, text, APosition);
    // Uses the same condition as the branch that changed the size, so single points skip both.
    if (FMapMarks->AutoSize() && shape->Count() > 1)
        font->SetSizeFloat(savedSize);
}

}  // namespace duz
