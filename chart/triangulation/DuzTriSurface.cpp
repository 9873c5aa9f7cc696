/*
 * Draws a surface through scattered points and finds the triangle under a screen position. A value
 * change only marks the triangulation as stale; DoBeforeDrawValues rebuilds it, so it has to run
 * before DrawAllValues. The triangulator works with numbers from 1, and INumbers, read through
 * PointOf, leads from those back to series points. DrawAllValues then either hands the triangles
 * to the canvas, with a cached surface, or sorts them by depth and paints them itself. The sorted
 * way leaves its paint order and corners in IOrder and ICorners, which Clicked uses for hit
 * testing.
 */
#include "chart/triangulation/DuzTriSurface.h"

#include "chart/canvas/Canvas.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzBlend.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesMarks.h"
#include "platform/gdi/GdiDC.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace duz {

DUZ_IMPLEMENT_CLASS(TCustomTriSurfaceSeries, TCustom3DPaletteSeries)

namespace {
// Each triangle has been blended as it was drawn: the blend is let go without blending its
// last triangle once more, and the canvas gets its transparency back.
void TriSurfaceEndBlending(TCanvas3D* Canvas, TDuzBlend* Blend)
{
    delete Blend;
    Canvas->EndBlending(nullptr);
}
}  // namespace

TCustomTriSurfaceSeries::TCustomTriSurfaceSeries(TComponent* AOwner)
    : TCustom3DPaletteSeries(AOwner), FBorder(std::make_unique<TDuzHiddenPen>([this](TObject* s) { CanvasChanged(s); }))
{
    // Set in the body, when all members exist, because a change to this pen can run CanvasChanged,
    // which touches ICachedSurface.
    FBorder->SetColor(clWhite);
    // These callbacks capture this object and look points up through INumbers, so Triangulate must
    // fill that list before it starts a run.
    ITriangulator.GetX = [this](int k) { return GetxValue(PointOf(k)); };
    ITriangulator.GetZ = [this](int k) { return GetZValue(PointOf(k)); };
    // Called when a repeated point is dropped: the last number's point moves into the freed
    // number. With five points, if number 2 repeats number 1, the call is (2, 5), and number 2
    // then stands for point 0, which number 5 stood for.
    ITriangulator.SetXYZ = [this](int Target, int Source) { INumbers[std::size_t(Target)] = PointOf(Source); };
    ITriangulator.ImprovedTriangles = true;
}

// Defined here because the header only forward-declares the border pen and the cached object, and
// their unique_ptr members need the complete types to delete them.
TCustomTriSurfaceSeries::~TCustomTriSurfaceSeries() = default;

void TCustomTriSurfaceSeries::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TCustomTriSurfaceSeries*>(Source)) {
        // The setting is read during a triangulation, so triangles that already exist keep their
        // shape until the next run.
        ITriangulator.ImprovedTriangles = s->ITriangulator.ImprovedTriangles;
        FHide = s->FHide;
    }
    TCustom3DPaletteSeries::Assign(Source);
}

void TCustomTriSurfaceSeries::AssignFormatting(const TChartSeries* Source)
{
    if (auto* s = dynamic_cast<const TCustomTriSurfaceSeries*>(Source))
        FBorder->Assign(s->FBorder.get());
    TCustom3DPaletteSeries::AssignFormatting(Source);
}

void TCustomTriSurfaceSeries::SetBorder(const TDuzPen* Value)
{
    // The pen's settings are copied into the series' own pen and the caller keeps its object; null
    // leaves the border as it was.
    if (Value)
        FBorder->Assign(Value);
}

void TCustomTriSurfaceSeries::SetFastBrush(bool Value)
{
    // Our device contexts always have a stock brush whose colour can be set directly.
    FFastBrush = Value;
}

// Drops only the cached drawing. The triangles depend on the points' X and Z values alone, so they
// stay valid when a pen, brush or axis scale changes.
void TCustomTriSurfaceSeries::FreeCachedSurface() { ICachedSurface.reset(); }

void TCustomTriSurfaceSeries::CanvasChanged(TObject* Sender)
{
    TCustom3DPaletteSeries::CanvasChanged(Sender);
    FreeCachedSurface();
}

void TCustomTriSurfaceSeries::ChangedAxisScale(TChartAxis* Axis)
{
    TCustom3DPaletteSeries::ChangedAxisScale(Axis);
    FreeCachedSurface();
}

void TCustomTriSurfaceSeries::NotifyValue(TValueEvent ValueEvent, int ValueIndex)
{
    TCustom3DPaletteSeries::NotifyValue(ValueEvent, ValueIndex);
    // Only a mark is set, so adding a thousand points in a row costs one triangulation at the next
    // drawing. The cached surface is released there too.
    IDirtyTriangles = true;
}

// Every vertex or border number from the triangulator must pass through here before it is used as
// a series index. A number outside the list, as before the first triangulation, comes back
// unchanged.
int TCustomTriSurfaceSeries::PointOf(int Number) const
{
    return Number >= 0 && Number < int(INumbers.size()) ? INumbers[std::size_t(Number)] : Number;
}

// --- triangulation ---------------------------------------------------------------------

void TCustomTriSurfaceSeries::Triangulate()
{
    const int m = Count();
    // Numbers 1..m-1 stand for the points of the same position and number m for a copy
    // of point 0, so that every point takes part; the copy is only a number here.
    INumbers.resize(std::size_t(m) + 1);
    // With four points the list becomes 0, 1, 2, 3, 0: numbers 1 to 3 are themselves and number 4
    // is point 0.
    std::iota(INumbers.begin(), INumbers.end(), 0);
    INumbers[std::size_t(m)] = 0;
    IDirtyTriangles = false;
    ++ITriangulations;
    // CreateTriangles works on one number fewer than it is given, so m + 1 makes it use 1 to m.
    ITriangulator.CreateTriangles(m + 1);
}

void TCustomTriSurfaceSeries::DoBeforeDrawValues()
{
    TCustom3DPaletteSeries::DoBeforeDrawValues();
    // Fewer than three points make no triangle. The counts are zeroed so that drawing and hit
    // testing don't walk triangles left from an earlier run, whose points may be gone.
    if (Count() <= 2) {
        ITriangulator.NumTriangles = 0;
        ITriangulator.NumLines = 0;
        IOrder.clear();
        return;
    }
    // New triangles also make the cached surface useless. With CacheTriangles off this happens at
    // each drawing; otherwise a changed axis rectangle costs only the surface and the triangles
    // are kept.
    if (!CacheTriangles || IDirtyTriangles) {
        FreeCachedSurface();
        Triangulate();
    } else if (AxisRectChanged()) {
        FreeCachedSurface();
    }
}

TTrianglePoints3D TCustomTriSurfaceSeries::TrianglePoints(int TriangleIndex) const
{
    TTrianglePoints3D p{};
    auto* self = const_cast<TCustomTriSurfaceSeries*>(this);
    for (int k = 1; k <= 3; ++k) {
        // Vertices are counted from 1 in the triangulator and from 0 in the array.
        const int v = PointOf(ITriangulator.TrianglePoint(TriangleIndex, k));
        p[std::size_t(k - 1)] = {self->CalcXPos(v), self->CalcYPos(v), CalcZPos(v)};
    }
    return p;
}

// Gives the canvas a triangle's corners with a colour and a series index for each, all three
// arrays in the same vertex order.
void TCustomTriSurfaceSeries::CalcTriPoints(int TriangleIndex, TTrianglePoints3D& Points, TTriangleColors3D& Colors,
                                            TTriangleIndexes& Indexes) const
{
    Points = TrianglePoints(TriangleIndex);
    for (int k = 0; k < 3; ++k) {
        const int v = PointOf(ITriangulator.TrianglePoint(TriangleIndex, k + 1));
        Indexes[std::size_t(k)] = v;
        Colors[std::size_t(k)] = GetValueColor(v);
    }
}

// --- drawing ---------------------------------------------------------------------------

void TCustomTriSurfaceSeries::DrawSorted()
{
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D* canvas = chart->Canvas();
    const int n = NumTriangles();
    // Indexed by triangle number, so entry 0 is unused.
    std::vector<double> keys(std::size_t(n) + 1);
    for (int t = 1; t <= n; ++t) {
        // A triangle's depth is the largest Z value of its vertices: values 2, 7 and 4 give 7.
        double key = GetZValue(PointOf(ITriangulator.TrianglePoint(t, 1)));
        for (int k = 2; k <= 3; ++k)
            key = std::max(key, GetZValue(PointOf(ITriangulator.TrianglePoint(t, k))));
        keys[std::size_t(t)] = key;
    }
    // Far triangles first; a stable sort keeps equal depths in triangle order.
    bool ascending = chart->DepthAxis() && chart->DepthAxis()->Inverted();
    // An inverted depth axis and a view from behind each reverse the order, so together they
    // cancel out.
    if (chart->View3D() && chart->View3DOptions()->BackFaced())
        ascending = !ascending;
    IOrder.resize(std::size_t(n));
    std::iota(IOrder.begin(), IOrder.end(), 1);
    // With keys 7, 9 and 7 for triangles 1 to 3, the usual descending order is 2, 1, 3.
    std::stable_sort(IOrder.begin(), IOrder.end(), [&](int a, int b) {
        return ascending ? keys[std::size_t(a)] < keys[std::size_t(b)] : keys[std::size_t(a)] > keys[std::size_t(b)];
    });
    // Each point is projected once, not once for every triangle around it.
    const int count = Count();
    std::vector<TPoint> projected(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        projected[std::size_t(i)] = canvas->Calculate3DPosition(CalcXPos(i), CalcYPos(i), CalcZPos(i));
    // Stored by triangle number, not by paint position, and kept after the drawing for Clicked.
    ICorners.assign(std::size_t(n) + 1, TTrianglePoints{});
    TDuzBlend* blend = Transparency() != 0 ? canvas->BeginBlending(TRect{0, 0, 0, 0}, Transparency()) : nullptr;
    canvas->SetAntiAlias(false);
    gdi::DC* dc = FFastBrush ? canvas->GetHandle() : nullptr;
    const bool fast = dc && canvas->CheckFastBrush();
    for (int t : IOrder) {
        TTrianglePoints& p = ICorners[std::size_t(t)];
        for (int k = 0; k < 3; ++k)
            p[std::size_t(k)] = projected[std::size_t(PointOf(ITriangulator.TrianglePoint(t, k + 1)))];
        // The whole triangle takes the colour of its first vertex; there is no shading between the
        // corners here.
        const TColor color = GetValueColor(PointOf(ITriangulator.TrianglePoint(t, 1)));
        if (fast)
            dc->SetDCBrushColor(color);
        else
            canvas->Brush()->SetColor(color);
        // The blend is narrowed to this triangle before painting and applied right after it, so
        // the next triangle is laid over a result that is already blended.
        if (blend)
            blend->SetRectangle(RectFromTriangle(p));
        canvas->Polygon(p.data(), 3);
        if (blend)
            blend->DoBlend(Transparency());
    }
    canvas->SetAntiAlias(true);
    // Give the device the canvas' own brush again.
    if (fast && canvas->ReferenceCanvas())
        canvas->ReferenceCanvas()->Realize();
    if (Transparency() != 0)
        TriSurfaceEndBlending(canvas, blend);
}

void TCustomTriSurfaceSeries::DrawAllValues()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas() || (!Pen()->Visible() && Brush()->Style() == bsClear))
        return;
    TCanvas3D* canvas = chart->Canvas();
    canvas->AssignBrush(Brush(), Brush()->Color(), Brush()->Color());
    canvas->AssignVisiblePen(Pen());
    // An empty order tells Clicked that the triangles were not sorted; DrawSorted fills it again.
    IOrder.clear();
    // Sorting is needed only when hidden triangles must be covered by solid fills and the canvas
    // has no full rotation support.
    if (!FHide || canvas->SupportsFullRotation() || Brush()->Style() != bsSolid) {
        TDuzBlend* blend =
            Transparency() != 0 ? canvas->BeginBlending(TRect{0, 0, 0, 0}, Transparency()) : nullptr;
        if (!Reuse3D)
            FreeCachedSurface();
        // Ownership is given up for the call, and whatever the pointer holds afterwards is owned
        // again. Without Reuse3D the surface was just freed, so the canvas starts from null.
        TDuzCachedObject* cached = ICachedSurface.release();
        canvas->TriSurface(
            NumTriangles(), CacheTriangles, Normals, blend, Transparency(),
            [this](int i, TTrianglePoints3D& p, TTriangleColors3D& c, TTriangleIndexes& x) { CalcTriPoints(i, p, c, x); },
            cached);
        ICachedSurface.reset(cached);
        if (Transparency() != 0)
            TriSurfaceEndBlending(canvas, blend);
    } else {
        DrawSorted();
    }
    if (FBorder->Visible()) {
        canvas->AssignVisiblePen(FBorder.get());
        // The outline comes after the triangles, so they can't paint over it.
        for (int k = 1; k <= ITriangulator.NumLines; ++k) {
            const int a = PointOf(ITriangulator.BorderFirst(k)), b = PointOf(ITriangulator.BorderSecond(k));
            canvas->MoveTo3D(CalcXPos(a), CalcYPos(a), CalcZPos(a));
            canvas->LineTo3D(CalcXPos(b), CalcYPos(b), CalcZPos(b));
        }
    }
    SaveChartRect();
}

void TCustomTriSurfaceSeries::DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition)
{
    // The mark takes the depth of its own point, which must be set before the inherited drawing
    // uses it.
    Marks()->ZPosition = CalcZPos(ValueIndex);
    Marks()->ApplyArrowLength(APosition);
    TCustom3DPaletteSeries::DrawMark(ValueIndex, St, APosition);
}

int TCustomTriSurfaceSeries::Clicked(int X, int Y)
{
    const TPoint at{X, Y};
    if (!IOrder.empty()) {
        // The last painted triangle lies in front, so the search runs backwards, over the corners
        // exactly as they were drawn.
        for (auto t = IOrder.rbegin(); t != IOrder.rend(); ++t) {
            const TTrianglePoints& p = ICorners[std::size_t(*t)];
            if (PointInTriangle(at, p[0], p[1], p[2]))
                return *t;
        }
        return -1;
    }
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas())
        return -1;
    // Without a sorted drawing each triangle is projected afresh, and the lowest number containing
    // the position is returned.
    for (int t = 1; t <= NumTriangles(); ++t) {
        TTrianglePoints p;
        chart->Canvas()->TrianglePointsTo2D(TrianglePoints(t), p);
        if (PointInTriangle(at, p[0], p[1], p[2]))
            return t;
    }
    return -1;
}

// --- gallery ---------------------------------------------------------------------------

QStringList TCustomTriSurfaceSeries::SubGalleryNames()
{
    return TCustom3DPaletteSeries::SubGalleryNames() << DuzMsg_WireFrame << DuzMsg_NoLine << DuzMsg_Border;
}

void TCustomTriSurfaceSeries::SetSubGallery(TCustomTriSurfaceSeries* Series, int Index)
{
    // Cases 2 to 4 follow the order of the names appended in SubGalleryNames and assume two
    // inherited names before them.
    switch (Index) {
    case 2: Series->Brush()->SetStyle(bsClear); break;
    case 3: Series->Pen()->SetVisible(false); break;
    case 4: Series->Border()->SetVisible(true); break;
    default: TCustom3DPaletteSeries::SetSubGallery(Series, Index); break;
    }
}

void TCustomTriSurfaceSeries::AddSampleValues(int NumValues, bool)
{
    // Three points are the least that can form a triangle.
    const int n = std::max(NumValues, 3);
    for (int i = 0; i < n; ++i) {
        const int a = RandomValue(1000), b = RandomValue(1000);
        const double X = a - 500, Z = b - 500;
        // The shares are kept in single precision; the height is worked out in double.
        const double x = float(X / 100), z = float(Z / 100);
        // This is the well-known "peaks" test function. A position of X = 250 is scaled to x =
        // 2.5; at x = 0 and z = 0 the height is about 0.98.
        const double y = 3 * (1 - x) * (1 - x) * std::exp(-x * x - (z + 1) * (z + 1))
                         - 10 * (x / 5 - x * x * x - std::pow(z, 5)) * std::exp(-x * x - z * z)
                         - std::exp(-(x + 1) * (x + 1) - z * z) / 3;
        AddXYZ(X, y, Z);
    }
}

void TCustomTriSurfaceSeries::PrepareForGallery()
{
    TCustom3DPaletteSeries::PrepareForGallery();
    FillSampleValues(0);
}

void TTriSurfaceSeries::Publish(TPublisher& p)
{
    using S = TCustomTriSurfaceSeries;
    // The defaults of FastBrush and HideTriangles repeat the members' initial values in the class,
    // so change both places together.
    auto b = p.For<S>();
    b.Object<TDuzHiddenPen>("Border", &S::Border, &S::SetBorder);
    b.Boolean("FastBrush", &S::FastBrush, &S::SetFastBrush).Default(0);
    b.Boolean("HideTriangles", &S::HideTriangles, &S::SetHideTriangles).Default(1);
    b.Integer("Transparency", &TChartSeries::Transparency, &TChartSeries::SetTransparency).Default(0);
    b.Integer("TimesZOrder", &S::TimesZOrder, &S::SetTimesZOrder).Default(3);
    PublishPaletteProperties(b);
}
DUZ_IMPLEMENT_CLASS(TTriSurfaceSeries, TCustomTriSurfaceSeries)

void RegisterDuzTriSurfaceUnit()
{
    RegisterDuzSeries(TTriSurfaceSeries::StaticClassInfo(), &DuzMsg_GalleryTriSurface, &DuzMsg_Gallery3D, 1);
}

void UnRegisterDuzTriSurfaceUnit()
{
    UnRegisterDuzSeries({&TTriSurfaceSeries::StaticClassInfo()});
}

}  // namespace duz
