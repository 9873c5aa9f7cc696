/*
 * Draws a grid of points as a surface of four-cornered cells, with optional sides down to the
 * lowest value, and finds the point or cell under the mouse. DrawAllValues prepares the canvas and
 * cached axes, then either hands the whole grid to a canvas with full rotation or paints cell by
 * cell from far to near. CellsOrientation sets the loop ranges and the neighbour offsets that the
 * cell lookups depend on, so it has to run before cells are visited. The current cell lives in
 * shared members, ValueIndex0 to ValueIndex3 and Points, which the next cell overwrites.
 */
#include "chart/series/Surface.h"
#include "chart/series/SeriesPublish.h"

#include "chart/engine/SeriesDraw.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/DuzShape.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzBlend.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/Canvas.h"
#include "platform/gdi/GdiDC.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProCo.h"

#include <algorithm>
#include <climits>

namespace duz {

void TSurfaceSeries::Publish(TPublisher& p)
{
    using S = TSurfaceSeries;
    auto b = p.For<S>();
    b.Boolean("FastBrush", &S::FastBrush, &S::SetFastBrush).Default(0);
    b.Boolean("DotFrame", &S::DotFrame, &S::SetDotFrame).Default(0);
    b.Boolean("HideCells", &S::HideCells, &S::SetHideCells).Default(1);
    b.Object<TDuzBrush>("SideBrush", [](S& s) { return s.SideBrush(); }, &S::SetSideBrush);
    b.Object<TDuzPen>("SideLines", [](S& s) { return s.SideLines(); }, &S::SetSideLines);
    b.Boolean("SmoothPalette", &S::SmoothPalette, &S::SetSmoothPalette).Default(0);
    b.Boolean("WireFrame", &S::WireFrame, &S::SetWireFrame).Default(0);
    PublishPaletteProperties(b);
    PublishGridProperties(b);
    PublishParentChart(b);
    // The list names inherited properties too, so it fixes one order across those published here
    // and by the shared helpers.
    p.Arrange({"Active", "ColorSource", "Cursor", "FastBrush", "HorizAxis", "Marks", "ParentChart", "DataSource",
               "PercentFormat", "SeriesColor", "ShowInLegend", "Title", "ValueFormat", "VertAxis", "XLabelsSource",
               "Brush", "DotFrame", "EndColor", "HideCells", "IrregularGrid", "MidColor", "NumXValues",
               "NumZValues", "LegendEvery", "Pen", "PaletteMin", "PaletteStep", "PaletteSteps", "PaletteStyle",
               "SideBrush", "SideLines", "SmoothPalette", "StartColor", "UseColorRange", "UsePalette",
               "UsePaletteMin", "WireFrame", "TimesZOrder", "Transparency", "XValues", "YValues", "ZValues"});
}
DUZ_IMPLEMENT_CLASS(TSurfaceSeries, TCustom3DGridSeries)

// --- depth sort of the cells ----------------------------------------------------------------

namespace {

// Negative means that A is painted before B. Direction 1 puts the larger Z first and -1 the
// smaller: for depths 5 and 3 the result is -1 with direction 1.
int CompareCells(const TCellParam& A, const TCellParam& B, int Direction)
{
    if (!A.Valid || !B.Valid || A.Z == B.Z)
        return 0;
    // With direction -1 the result is 0 and not 1. SortCells tests for a negative result alone, so
    // both mean "not before".
    if (A.Z > B.Z)
        return Direction == 1 ? -1 : 0;
    return Direction;
}

// The quicksort whose handling of equal depths decides which of two cells at one depth
// is painted last; kept step for step so that overlapping cells look the same every time.
void SortCells(std::vector<TCellParam>& C, int L, int R, int D)
{
    int i = L, j = R, m = (L + R) / 2;
    // The pivot is a copy, because the swaps below can move the element it came from.
    TCellParam pivot = C[std::size_t(m)];
    if (j > i) {
        do {
            while (CompareCells(C[std::size_t(i)], pivot, D) < 0)
                ++i;
            while (CompareCells(pivot, C[std::size_t(j)], D) < 0)
                --j;
            if (j > i) {
                std::swap(C[std::size_t(i)], C[std::size_t(j)]);
                // When a swap moves the pivot element, m follows it to its new slot. Depths 3, 1,
                // 2 with direction 1 start with pivot 1 in slot 1; the swap gives 3, 2, 1 and m
                // becomes 2.
                if (i == m) {
                    m = j;
                    pivot = C[std::size_t(m)];
                } else if (j == m) {
                    m = i;
                    pivot = C[std::size_t(m)];
                }
            }
            // Steps both indices past a handled pair, and also past a shared slot when they meet.
            // Otherwise equal elements would stop the loop from advancing.
            if (j >= i) {
                ++i;
                --j;
            }
        } while (j > i);
    }
    // The parts L..j and i..R no longer overlap here, and a part of one element is not sorted
    // further.
    if (j > L)
        SortCells(C, L, j, D);
    if (i < R)
        SortCells(C, i, R, D);
}

// The cells of the loops of O that hold a point of their own, rows within columns, the
// columns in the loops' order or, FromBothEnds, from both ends towards the middle. Only
// such a cell can draw anything: a grid of a few points far apart has millions of empty
// cells, which are not visited.
std::vector<std::pair<int, int>> CellsWithPoints(const TGridIndex& Grid, const TCellsOrientation& O,
                                                 bool FromBothEnds)
{
    std::vector<std::pair<int, int>> cells;
    if (O.IncX == 0 || O.IncZ == 0)
        return cells;
    // The number of loop steps, positive when the step leads from start to end. With five columns,
    // 2 up to 6 by 1 and 4 down to 0 by -1 both give four, as the end is exclusive.
    const int columns = (O.EndX - O.InitX) * O.IncX, rows = (O.EndZ - O.InitZ) * O.IncZ;
    if (columns <= 0 || rows <= 0)
        return cells;
    // The k-th column of the loop is visited as the 2k-th from the first end or as the
    // (2j+1)-th from the last one, j columns before it.
    const auto columnRank = [&](int k) {
        // Five columns visited from both ends get the ranks 0, 2, 4, 3, 1, so they are painted in
        // the order 0, 4, 1, 3, 2.
        const int j = columns - 1 - k;
        return !FromBothEnds ? k : k <= j ? 2 * k : 2 * j + 1;
    };
    std::vector<std::pair<qint64, std::pair<int, int>>> ranked;
    Grid.ForEachPoint([&](int x, int z, int) {
        const int k = (x - O.InitX) * O.IncX, r = (z - O.InitZ) * O.IncZ;
        // Points outside the loops are dropped: x = 1 gives k = -1 in a loop that starts at 2. As
        // r is below rows, the key orders by column rank first and by row second, and 64 bits keep
        // the product from overflowing.
        if (k >= 0 && k < columns && r >= 0 && r < rows)
            ranked.push_back({qint64(columnRank(k)) * rows + r, {x, z}});
    });
    std::sort(ranked.begin(), ranked.end(), [](const auto& A, const auto& B) { return A.first < B.first; });
    cells.reserve(ranked.size());
    for (const auto& entry : ranked)
        cells.push_back(entry.second);
    return cells;
}

TRect BoundsOf(const TPoint* P, int Count)
{
    // Starts inside out, so the first point sets all four edges. A Count of zero returns this
    // inverted rectangle.
    TRect r{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int k = 0; k < Count; ++k) {
        r.Left = std::min(r.Left, P[k].X);
        r.Top = std::min(r.Top, P[k].Y);
        r.Right = std::max(r.Right, P[k].X);
        r.Bottom = std::max(r.Bottom, P[k].Y);
    }
    return r;
}

}  // namespace

void SortSurfaceCells(std::vector<TCellParam>& Cells, int Direction)
{
    if (Cells.size() > 1)
        SortCells(Cells, 0, int(Cells.size()) - 1, Direction);
}

// --- creation and settings --------------------------------------------------------------------

TSurfaceSeries::TSurfaceSeries(TComponent* AOwner)
    : TCustom3DGridSeries(AOwner),
      FSideBrush(std::make_unique<TDuzBrush>(ChangeHandler())),
      FSideLines(std::make_unique<TDuzHiddenPen>(ChangeHandler())),
      FWaterLines(std::make_unique<TDuzPen>(ChangeHandler()))
{
    INextXCell = -1;
    INextZCell = -1;
    FSideBrush->SetStyle(bsClear);
    // No hover mark unless asked for; when shown, a round one.
    TDuzHover* hover = Selected()->Hover();
    // The mark is hidden both now and as its default, so the default agrees with the state a new
    // series starts in.
    hover->Hide();
    hover->DefaultVisible = false;
    hover->SetShapeStyle(fosEllipse);
}

TSurfaceSeries::~TSurfaceSeries() = default;

void TSurfaceSeries::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TSurfaceSeries*>(Source)) {
        FHideCells = s->FHideCells;
        // Switched off whatever the source holds, so the copy has four-cornered cells unless the
        // flag is set again.
        FWaterFall = false;
    }
    TCustom3DGridSeries::Assign(Source);
}

void TSurfaceSeries::AssignFormatting(const TChartSeries* Source)
{
    if (auto* s = dynamic_cast<const TSurfaceSeries*>(Source)) {
        // The flags are written directly, so the side effects of SetWireFrame and SetDotFrame,
        // such as showing the pen, do not happen here. Brush and pens are copied by content, and
        // each series keeps its own objects.
        FDotFrame = s->FDotFrame;
        SetSideBrush(s->FSideBrush.get());
        SetSideLines(s->FSideLines.get());
        FSmoothPalette = s->FSmoothPalette;
        SetWaterLines(s->FWaterLines.get());
        FWireFrame = s->FWireFrame;
    }
    TCustom3DGridSeries::AssignFormatting(Source);
}

void TSurfaceSeries::SetWireFrame(bool Value)
{
    // Wire frame and dot frame exclude each other, so turning one on clears the other. Turning it
    // off leaves the pen visible.
    if (Value) {
        Pen()->Show();
        FDotFrame = false;
    }
    SetBooleanProperty(FWireFrame, Value);
}

void TSurfaceSeries::SetDotFrame(bool Value)
{
    if (Value) {
        Pen()->Show();
        FWireFrame = false;
    }
    SetBooleanProperty(FDotFrame, Value);
}

void TSurfaceSeries::SetSideBrush(const TDuzBrush* Value)
{
    // Null and the series' own brush are ignored. The object itself is never replaced, so its
    // change handler stays connected.
    if (Value && Value != FSideBrush.get())
        FSideBrush->Assign(Value);
}

void TSurfaceSeries::SetSideLines(const TDuzPen* Value)
{
    if (Value && Value != FSideLines.get())
        FSideLines->Assign(Value);
}

void TSurfaceSeries::SetWaterLines(const TDuzPen* Value)
{
    if (Value && Value != FWaterLines.get())
        FWaterLines->Assign(Value);
}

// --- the canvas's cached surface ------------------------------------------------------------

void TSurfaceSeries::NotifyValue(TValueEvent ValueEvent, int ValueIndex)
{
    TCustom3DGridSeries::NotifyValue(ValueEvent, ValueIndex);
    // The cached surface was built from the old values, so the next fast draw has to make a new
    // one. During destruction the cache is left to the destructor.
    if (!(ComponentState() & csDestroying))
        FCached.reset();
}

void TSurfaceSeries::ChangedAxisScale(TChartAxis* Axis)
{
    TCustom3DGridSeries::ChangedAxisScale(Axis);
    FCached.reset();
}

void TSurfaceSeries::CanvasChanged(TObject* Sender)
{
    TCustom3DGridSeries::CanvasChanged(Sender);
    FCached.reset();
}

void TSurfaceSeries::DoBeforeDrawValues()
{
    TCustom3DGridSeries::DoBeforeDrawValues();
    // A moved or resized axis rectangle changes the screen positions even when values, scales and
    // pens stay the same.
    if (AxisRectChanged())
        FCached.reset();
}

// --- geometry ---------------------------------------------------------------------------------

void TSurfaceSeries::PrepareCalcPos()
{
    // Keeps the axes and value arrays at hand so that CalcPointPos need not look them up for each
    // point. The pointers are not owned and are fetched again at the start of every full draw and
    // click test.
    ICalcX = GetHorizAxis();
    ICalcY = GetVertAxis();
    IXValue = &XValues()->Value;
    IYValue = &YValues()->Value;
}

TPoint TSurfaceSeries::CalcPointPos(int ValueIndex) const
{
    // ValueIndex must be a valid point index, since the array access has no range check. Members
    // not yet prepared fall back to the series' own lookups, and a missing axis gives coordinate
    // 0.
    const TChartAxis* h = ICalcX ? ICalcX : GetHorizAxis();
    const TChartAxis* v = ICalcY ? ICalcY : GetVertAxis();
    const std::size_t i = std::size_t(ValueIndex);
    const double x = IXValue ? (*IXValue)[i] : GetxValue(ValueIndex);
    const double y = IYValue ? (*IYValue)[i] : GetyValue(ValueIndex);
    return {h ? h->CalcXPosValue(x) : 0, v ? v->CalcYPosValue(y) : 0};
}

bool TSurfaceSeries::FourGridIndex(int X, int Z)
{
    // The positions below rely on this call for ValueIndex0 to ValueIndex3. When it fails, Points
    // still holds an earlier cell.
    if (!ExistFourGridIndex(X, Z))
        return false;
    Points[0] = CalcPointPos(ValueIndex0);
    Points[1] = CalcPointPos(ValueIndex1);
    Points[2] = CalcPointPos(ValueIndex2);
    Points[3] = CalcPointPos(ValueIndex3);
    return true;
}

TFourPoints TSurfaceSeries::PointsTo2D(int Z0, int Z1)
{
    // Corners 0 and 1 lie at depth Z0, corners 2 and 3 at Z1. Without a canvas the flat positions
    // are returned unchanged.
    TFourPoints p = Points;
    if (TCustomAxisPanel* chart = ParentChart(); chart && chart->Canvas()) {
        TCanvas3D* c = chart->Canvas();
        p[0] = c->Calculate3DPosition(Points[0], Z0);
        p[1] = c->Calculate3DPosition(Points[1], Z0);
        p[2] = c->Calculate3DPosition(Points[2], Z1);
        p[3] = c->Calculate3DPosition(Points[3], Z1);
    }
    return p;
}

TCellsOrientation TSurfaceSeries::CellsOrientation()
{
    TCellsOrientation o;
    // A cell normally needs a second row, so one row is left out; a waterfall strip lies within
    // one row and needs them all. With five rows seen from behind, the loop covers 1 to 4, or 1 to
    // 5 for a waterfall.
    const int w = FWaterFall ? 0 : 1;
    if (BackFaced()) {
        INextZCell = 1;
        o.InitZ = 1;
        o.EndZ = NumZValues() - w + 1;
        o.IncZ = 1;
    } else {
        INextZCell = -1;
        o.InitZ = NumZValues();
        o.EndZ = w;
        o.IncZ = -1;
    }
    // Loop and neighbour offset go together. With five columns the forward loop takes 2 to 5 and
    // pairs each with the column before; the backward loop takes 4 to 1 and pairs each with the
    // one after. Mixing them would ask for columns outside the grid.
    if (DrawValuesForward()) {
        INextXCell = -1;
        o.InitX = 2;
        o.EndX = NumXValues() + 1;
        o.IncX = 1;
    } else {
        INextXCell = 1;
        o.InitX = NumXValues() - 1;
        o.EndX = 0;
        o.IncX = -1;
    }
    return o;
}

bool TSurfaceSeries::InRangeRotation(bool& Back) const
{
    const TCustomAxisPanel* chart = ParentChart();
    const int rotation = chart ? chart->View3DOptions()->Rotation() : 0;
    // Back is set even when the result is false, and SortedCellOrder uses it alone. Rotation 10
    // gives true with Back false, 180 gives true with Back true, and 90 gives false; the limits
    // 30, 150, 210 and 330 are outside.
    Back = rotation > 150 && rotation < 210;
    return Back || rotation < 30 || rotation > 330;
}

bool TSurfaceSeries::PerspectiveCorrection() const
{
    const TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas() || chart->Canvas()->SupportsFullRotation())
        return false;
    const TView3DOptions* view = chart->View3DOptions();
    // Brings the angle into 0 to 359. The remainder of a negative number is negative in C++, so
    // -180 needs the added 360 to become 180.
    const int rotation = ((view->Rotation() % 360) + 360) % 360;
    return view->Perspective() > 0 && (rotation == 0 || rotation == 180);
}

std::vector<std::pair<int, int>> TSurfaceSeries::UnsortedCellOrder()
{
    const TCellsOrientation o = CellsOrientation();
    // Seen straight from the front or back in perspective, the columns are taken from both ends
    // inwards, so the middle ones are painted last.
    return CellsWithPoints(GridIndex(), o, PerspectiveCorrection());
}

// --- drawing ----------------------------------------------------------------------------------

void TSurfaceSeries::PrepareCanvas(TCanvas3D* Canvas)
{
    // The wire and dot styles need a pen even when the series pen is hidden.
    if (Pen()->Visible() || FWireFrame || FDotFrame)
        Canvas->AssignVisiblePen(Pen());
    else
        Canvas->Pen()->SetStyle(psClear);
    // An automatic brush colour is the series colour.
    Canvas->AssignBrush(Brush(), Brush()->Color() == clDuzColor ? SeriesColor() : Brush()->Color(), SeriesColor());
    // A picture brush fills every cell alike.
    FSameBrush = !(UseColorRange() || UsePalette()) || (Brush()->HasImage() && Brush()->Image()->Valid());
    // Has to follow AssignBrush, which loads the series brush and would undo the clear style.
    if (FWireFrame || FDotFrame)
        Canvas->Brush()->SetStyle(bsClear);
    Canvas->SetBackMode(cbmTransparent);
}

bool TSurfaceSeries::ShouldDrawSides() const
{
    // Either a fill or visible lines is enough; with neither, the side passes are skipped.
    return FSideBrush->Style() != bsClear || FSideLines->Visible();
}

void TSurfaceSeries::DrawSidePortion(TFourPoints& P, int Z0, int Z1)
{
    if (ICanvas)
        ICanvas->PlaneFour3D(P, Z0, Z1);
}

bool TSurfaceSeries::ShouldDrawFast() const
{
    const TCustomAxisPanel* chart = ParentChart();
    return chart && chart->Canvas() && chart->Canvas()->SupportsFullRotation();
}

void TSurfaceSeries::FastCalcPoints(int X, int Z, bool WithColors, TSurfaceVertex& Vertex) const
{
    // One vertex record holds two neighbours in a row. If either is missing, Flag is false and the
    // other fields are left untouched.
    const int i0 = GridIndex().At(X - 1, Z), i1 = GridIndex().At(X, Z);
    Vertex.Flag = i0 != -1 && i1 != -1;
    if (!Vertex.Flag)
        return;
    const TChartAxis* h = GetHorizAxis();
    const TChartAxis* v = GetVertAxis();
    auto vertical = [&](double y) {
        // A missing axis or an empty range gives 0 and avoids a division by zero.
        if (!v || v->IRange == 0)
            return 0;
        // Scales the value to pixels. With minimum 0, range 100 and size 200, the value 25 gives
        // 50, which puts it at 250 when the axis ends at 300, or at 150 when it is inverted and
        // starts at 100.
        const double t = (y - v->IMinimum) * (v->IAxisSize / double(v->IRange));
        return DuzRound(v->Inverted() ? v->IStartPos + t : v->IEndPos - t);
    };
    auto place = [&](int i) {
        return TPoint3D{h ? h->CalcXPosValue(GetxValue(i)) : 0, vertical(GetyValue(i)), CalcZPos(i)};
    };
    Vertex.P0 = place(i0);
    Vertex.P1 = place(i1);
    if (WithColors) {
        Vertex.C0 = GetValueColor(i0);
        Vertex.C1 = GetValueColor(i1);
    }
}

void TSurfaceSeries::FastDraw()
{
    // A clear brush selects the wire style even with the dot frame on, because it is tested first.
    const TDuzCanvasSurfaceStyle style = FWireFrame || Brush()->Style() == bsClear ? tcsWire
                                         : FDotFrame                              ? tcsDot
                                                                                  : tcsSolid;
    if (Transparency() > 0)
        IBlender = ICanvas->BeginBlending(TRect{0, 0, 0, 0}, Transparency());
    if (!FReuse3D)
        FCached.reset();
    // FCached gives up ownership before the call and takes back whatever the pointer holds after
    // it; nothing owns the object in between.
    TDuzCachedObject* cached = FCached.release();
    ICanvas->Surface3D(style, FSameBrush, FReuse3D, FNormals, NumXValues(), NumZValues(),
                       [this](int x, int z, bool colors, TSurfaceVertex& V) { FastCalcPoints(x, z, colors, V); },
                       cached);
    FCached.reset(cached);
    if (IBlender) {
        ICanvas->EndBlending(IBlender);
        IBlender = nullptr;
    }
}

void TSurfaceSeries::DrawAllValues()
{
    TCustomAxisPanel* chart = ParentChart();
    if (Count() == 0 || !chart || !chart->Canvas())
        return;
    // All cell lookups below read the grid index, so it must match the points before anything is
    // drawn.
    if (IDirtyGrid)
        FillGridIndex();
    // Set for the length of the draw and cleared on both ways out; the helpers below draw through
    // it.
    ICanvas = chart->Canvas();
    PrepareCanvas(ICanvas);
    PrepareCalcPos();
    const bool sides = ShouldDrawSides();
    if (ShouldDrawFast()) {
        FastDraw();
        if (sides)
            DrawSides(false);
        SaveChartRect();
        ICanvas = nullptr;
        return;
    }
    // The sides behind the surface are painted first so that the cells can cover them. They leave
    // their own brush and pen on the canvas, hence the second PrepareCanvas.
    if (sides) {
        DrawSides(true);
        PrepareCanvas(ICanvas);
    }
    if (Transparency() > 0)
        IBlender = ICanvas->BeginBlending(TRect{0, 0, 0, 0}, Transparency());
    // The fast brush sets colours straight on the device, so it is used for solid fills alone, and
    // only when the canvas agrees.
    IsFastBrush = FFastBrush && !FWireFrame && Brush()->Style() == bsSolid && ICanvas->CheckFastBrush();
    CanvasDC = IsFastBrush ? ICanvas->GetHandle() : nullptr;
    const bool penHidden = !Pen()->Visible();
    if (penHidden)
        ICanvas->SetAntiAlias(false);
    bool back = false;
    // The depth sort runs only near the front and back views, within 30 degrees of each. At other
    // angles the loop order of CellsOrientation is used as it stands.
    if (FHideCells && !ICanvas->SupportsFullRotation() && InRangeRotation(back))
        DrawSorted();
    else
        DrawUnsorted();
    if (penHidden)
        ICanvas->SetAntiAlias(true);
    if (IsFastBrush) {
        // The device takes the canvas's own brush again.
        IsFastBrush = false;
        CanvasDC = nullptr;
        if (ICanvas->ReferenceCanvas())
            ICanvas->ReferenceCanvas()->Realize();
    }
    // Drawn after the cells so that none of them covers the mark.
    if (HoverEnabled() && Selected()->HoverIndex() != -1)
        DrawHover();
    if (IBlender) {
        ICanvas->EndBlending(IBlender);
        IBlender = nullptr;
    }
    // The sides in front come last, after the blend is closed, so the surface's transparency does
    // not apply to them.
    if (sides)
        DrawSides(false);
    SaveChartRect();
    ICanvas = nullptr;
}

void TSurfaceSeries::DrawHover()
{
    const int h = Selected()->HoverIndex();
    // A hover index left from before points were removed can lie past the end, and is ignored.
    if (h < 0 || h >= Count())
        return;
    TDuzHover* hover = Selected()->Hover();
    ICanvas->AssignVisiblePen(hover->Pen());
    ICanvas->AssignBrush(hover->Brush(), hover->Brush()->Color(), hover->Brush()->BackColor());
    const TPoint p = CalcPointPos(h);
    // Four pixels to each side of the point, the size for all three shapes.
    const TRect r{p.X - 4, p.Y - 4, p.X + 4, p.Y + 4};
    const int z = CalcZPos(h);
    switch (hover->ShapeStyle()) {
    case fosRectangle: ICanvas->RectangleWithZ(r, z); break;
    case fosRoundRectangle: ICanvas->RoundRectWithZ(r, hover->RoundSize(), hover->RoundSize(), z); break;
    default: ICanvas->EllipseWithZ(r, z); break;
    }
}

void TSurfaceSeries::DrawUnsorted()
{
    for (const auto& [column, row] : UnsortedCellOrder())
        DrawCell(column, row);
}

std::vector<TCellParam> TSurfaceSeries::SortedCellOrder()
{
    std::vector<TCellParam> cells;
    const int n = (NumXValues() - 1) * (NumZValues() - 1);
    if (n <= 0)
        return cells;
    const TCellsOrientation o = CellsOrientation();
    if ((o.EndX - o.InitX) * o.IncX <= 0 || (o.EndZ - o.InitZ) * o.IncZ <= 0)
        return cells;
    // An empty cell is left out. A cell with its own point but not all four corners stays,
    // though it is not drawn: the sort compares it equal to every cell, so it takes part in
    // the steps that order the cells of one depth, whose edges overlap on the screen.
    for (const auto& [c, r] : CellsWithPoints(GridIndex(), o, false)) {
        TCellParam cell;
        cell.X = c;
        cell.Y = r;
        cell.Valid = ExistFourGridIndex(c, r);
        // The depth of the cell is the z value of its corner 0, not a pixel position.
        if (cell.Valid)
            cell.Z = GetZValue(ValueIndex0);
        cells.push_back(cell);
    }
    bool back = false;
    InRangeRotation(back);
    const TCustomAxisPanel* chart = ParentChart();
    const bool inverted = chart && chart->DepthAxis()->Inverted();
    // Seen from the front on a normal depth axis, the larger z is farther and is painted first. A
    // back view or an inverted axis alone reverses this, and both together cancel out.
    SortSurfaceCells(cells, inverted != back ? -1 : 1);
    return cells;
}

void TSurfaceSeries::DrawSorted()
{
    for (const TCellParam& cell : SortedCellOrder())
        if (cell.Valid)
            DrawCell(cell.X, cell.Y);
}

TColor TSurfaceSeries::CellColor()
{
    int corner;
    // If corner 1 is one column on from corner 0, corner 3 one row on and corner 2 both, each
    // choice names the corner with the lower column and higher row. A cell then keeps its colour
    // when the loops turn round.
    if (INextXCell == 1)
        corner = INextZCell == 1 ? ValueIndex3 : ValueIndex0;
    else
        corner = INextZCell == 1 ? ValueIndex2 : ValueIndex1;
    return GetValueColor(corner);
}

void TSurfaceSeries::DrawSingleValue(int ValueIndex)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas())
        return;
    ICanvas = chart->Canvas();
    PrepareCalcPos();
    // The point's x and z, rounded, serve as column and row: 2.6 and 4 name cell (3, 4).
    DrawCell(DuzRound(GetxValue(ValueIndex)), DuzRound(GetZValue(ValueIndex)));
    ICanvas = nullptr;
}

void TSurfaceSeries::DrawCell(int X, int Z)
{
    TCanvas3D* canvas = ICanvas;
    // Outside a running draw ICanvas is null, and the chart's canvas is used instead.
    if (!canvas) {
        TCustomAxisPanel* chart = ParentChart();
        if (!chart || !(canvas = chart->Canvas()))
            return;
    }
    if (FWaterFall) {
        if (X == -1 || Z == -1)
            return;
        // A waterfall strip has two points, so each index stands for two corners. CellColor and
        // the average below then work without a special case.
        ValueIndex0 = ValueIndex3 = GridIndex().At(X, Z);
        ValueIndex1 = ValueIndex2 = GridIndex().At(X + INextXCell, Z);
        if (ValueIndex0 < 0 || ValueIndex1 < 0)
            return;
        Points[0] = CalcPointPos(ValueIndex0);
        Points[1] = CalcPointPos(ValueIndex1);
    } else if (!FourGridIndex(X, Z))
        return;

    TColor colour = CellColor();
    // A point coloured clNone leaves a hole in the surface.
    if (colour == clNone)
        return;
    const int z0 = CalcZPos(ValueIndex0);
    if (!FSameBrush) {
        // The smooth palette colours by the mean of the corners: 2, 10, 4 and 8 give 6. Otherwise
        // the colour of the one corner chosen above is used.
        if (FSmoothPalette)
            colour = GetValueColorValue((GetyValue(ValueIndex0) + GetyValue(ValueIndex1) + GetyValue(ValueIndex2) +
                                         GetyValue(ValueIndex3)) *
                                        0.25);
        // A wire frame shows its colour in the pen. A fill gets it through the device or the
        // brush, and the brush is touched only when the colour differs; a clear brush stays clear.
        if (FWireFrame)
            canvas->Pen()->SetColor(colour);
        else if (IsFastBrush && CanvasDC)
            CanvasDC->SetDCBrushColor(colour);
        else if (canvas->Brush()->Style() != bsClear && canvas->Brush()->Color() != colour)
            canvas->Brush()->SetColor(colour);
    }
    ICanvas = canvas;
    // Hovering shows in the hover mark alone (DrawHover); cells keep the series pen.
    DrawTheCell(z0);
}

void TSurfaceSeries::DrawBlended(const TPoint* P, int Count)
{
    // Without alpha support, the blend is limited to the polygon's bounds. These are set before
    // the polygon is drawn, and DoBlend follows it.
    if (IBlender && !ICanvas->SupportsAlpha())
        IBlender->SetRectangle(BoundsOf(P, Count));
    ICanvas->Polygon(P, Count);
    if (IBlender)
        IBlender->DoBlend(Transparency());
}

void TSurfaceSeries::DrawDots(int Z0)
{
    const int z1 = CalcZPos(ValueIndex2);
    const int corner[4] = {ValueIndex0, ValueIndex1, ValueIndex2, ValueIndex3};
    // Each dot takes the colour of its own point, not that of the cell; the first two lie at Z0
    // and the others at the second depth.
    for (int k = 0; k < 4; ++k)
        ICanvas->SetPixel3D(Points[std::size_t(k)].X, Points[std::size_t(k)].Y, k < 2 ? Z0 : z1,
                            GetValueColor(corner[k]));
}

void TSurfaceSeries::DrawTheCell(int Z0)
{
    TCanvas3D* canvas = ICanvas;
    if (FWaterFall) {
        const TChartAxis* v = GetVertAxis();
        const int bottom = v ? v->IEndPos : 0;
        if (!FDotFrame && !FWireFrame) {
            const TPoint band[4] = {Points[0], Points[1], {Points[1].X, bottom}, {Points[0].X, bottom}};
            // The band is filled without an outline; the pen comes back below for the line along
            // the top.
            canvas->Pen()->SetStyle(psClear);
            if (Transparency() > 0) {
                TPoint projected[4];
                // DrawBlended takes flat screen points, so the corners are projected here first.
                for (int k = 0; k < 4; ++k)
                    projected[k] = canvas->Calculate3DPosition(band[k], Z0);
                DrawBlended(projected, 4);
            } else
                canvas->PlaneWithZ(band[0], band[1], band[2], band[3], Z0);
        }
        canvas->AssignVisiblePen(Pen());
        canvas->LineWithZ(Points[0], Points[1], Z0);
        if (FWaterLines->Visible()) {
            canvas->AssignVisiblePen(FWaterLines.get());
            canvas->VertLine3D(Points[0].X, Points[0].Y, bottom, Z0);
            canvas->VertLine3D(Points[1].X, Points[1].Y, bottom, Z0);
            canvas->AssignVisiblePen(Pen());
        }
        if (FDotFrame)
            DrawDots(Z0);
        return;
    }
    if (FDotFrame) {
        DrawDots(Z0);
        return;
    }
    const int z1 = CalcZPos(ValueIndex2);
    // A transparent cell goes through the flat polygon and its blend; an opaque one is left to the
    // canvas to project.
    if (Transparency() > 0) {
        const TFourPoints p = PointsTo2D(Z0, z1);
        DrawBlended(p.data(), 4);
    } else
        canvas->PlaneFour3D(Points, Z0, z1);
}

void TSurfaceSeries::DrawSides(bool Back)
{
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D* canvas = ICanvas;
    const TChartAxis* h = GetHorizAxis();
    const TChartAxis* v = GetVertAxis();
    if (!chart || !canvas || !h || !v)
        return;
    const int nx = NumXValues(), nz = NumZValues();
    canvas->AssignBrush(FSideBrush.get(), FSideBrush->Color(), FSideBrush->Color());
    canvas->AssignVisiblePen(FSideLines.get());
    // The sides reach down to the lowest value, or to the highest on an inverted axis, where that
    // one lies at the bottom.
    const int bottom = v->CalcYPosValue(v->Inverted() ? YValues()->MaxValue() : YValues()->MinValue());
    const bool hInverted = h->Inverted();
    const bool dInverted = chart->DepthAxis()->Inverted();
    // The sides go with the chart's own walls: a wall drawn first marks a side seen
    // from outside.
    bool leftFirst, rightAfter;
    if (auto* walls = dynamic_cast<TCustomChart*>(chart)) {
        leftFirst = walls->DrawLeftWallFirst();
        rightAfter = walls->DrawRightWallAfter();
    } else {
        const int rotation = chart->View3DOptions()->Rotation();
        leftFirst = rotation >= 180;
        rightAfter = rotation < 180;
    }
    auto top = [&](int column, int row, TPoint& P, int& Depth) {
        const int index = GridIndex().At(column, row);
        if (index < 0)
            return false;
        P = CalcPointPos(index);
        Depth = CalcZPos(index);
        return true;
    };
    auto columnSide = [&](int column) {
        // Each piece joins row z to row z - 1, so five rows give four pieces.
        for (int z = nz; z >= 2; --z) {
            TPoint a, b;
            int za = 0, zb = 0;
            if (!top(column, z, a, za) || !top(column, z - 1, b, zb))
                continue;  // a missing edge point leaves a gap in the side
            TFourPoints p{a, TPoint{a.X, bottom}, TPoint{b.X, bottom}, b};
            DrawSidePortion(p, za, zb);
        }
    };
    auto rowSide = [&](int row) {
        for (int x = 2; x <= nx; ++x) {
            TPoint a, b;
            int za = 0, zb = 0;
            if (!top(x, row, a, za) || !top(x - 1, row, b, zb))
                continue;
            TFourPoints p{a, TPoint{a.X, bottom}, TPoint{b.X, bottom}, b};
            DrawSidePortion(p, za, zb);
        }
    };
    auto frontSideFirst = [&](int Zp) {
        const TRect& r = chart->ChartRect;
        const int b = r.Bottom + chart->CalcWallSize(chart->BottomAxis());
        // Tells from the turning direction of three projected corners which way the chart's plane
        // at depth Zp faces. The lower corners include the bottom wall's thickness.
        return !DuzCull(canvas->Calculate3DPosition(r.Right, r.Top, Zp), canvas->Calculate3DPosition(r.Right, b, Zp),
                        canvas->Calculate3DPosition(r.Left, b, Zp));
    };
    // Each of the four sides meets its condition for exactly one value of Back, so the passes
    // before and after the cells draw it once between them. An inverted horizontal axis swaps the
    // first and last columns.
    if (leftFirst != Back)
        columnSide(hInverted ? nx : 1);
    if (rightAfter != Back)
        columnSide(hInverted ? 1 : nx);
    if (frontSideFirst(EndZ) != Back)
        rowSide(dInverted ? 1 : nz);
    // The test is reversed against the side at EndZ: when both planes turn the same way, one side
    // belongs to the first pass and the other to the second.
    if (frontSideFirst(0) == Back) {
        const int row = dInverted ? nz : 1;
        rowSide(row);
        // The closing edge at the last column is drawn solid whatever style the side lines have; a
        // missing corner point gives no edge.
        canvas->Pen()->SetStyle(psSolid);
        TPoint corner;
        int depth = 0;
        if (top(nx, row, corner, depth))
            canvas->VertLine3D(corner.X, corner.Y, bottom, depth);
    }
}

// --- click tests ------------------------------------------------------------------------------

int TSurfaceSeries::Clicked(int X, int Y)
{
    TCustomAxisPanel* chart = ParentChart();
    // Until the grid index is rebuilt by a draw, no point can be hit.
    if (IDirtyGrid || Count() == 0 || !chart || !chart->Canvas())
        return -1;
    TCanvas3D* canvas = chart->Canvas();
    PrepareCalcPos();
    for (int i = 0; i < Count(); ++i) {
        const TPoint p = canvas->Calculate3DPosition(CalcPointPos(i), CalcZPos(i));
        // Up to three pixels away in both directions is a hit. If several points qualify, the
        // lowest index wins, not the nearest.
        if (std::abs(p.X - X) < 4 && std::abs(p.Y - Y) < 4)
            return i;
    }
    return -1;
}

int TSurfaceSeries::ClickedCell(int X, int Y)
{
    TCustomAxisPanel* chart = ParentChart();
    if (IDirtyGrid || Count() == 0 || !chart || !chart->Canvas())
        return -1;
    INextXCell = INextZCell = -1;
    PrepareCalcPos();
    TCellsOrientation o = CellsOrientation();
    // Drawing goes from far to near, so the row loop is turned round to find the front cell first.
    // From the front, five rows are drawn as 5 to 2, each with the row before it; here they become
    // 1 to 4, each with the next, which are the same cells. The offset has to flip with the step.
    INextZCell = -INextZCell;
    o.IncZ = -o.IncZ;
    if ((o.EndX - o.InitX) * o.IncX <= 0)
        return -1;
    // The near rows first.
    for (int r = o.EndZ; r != o.InitZ; r += o.IncZ) {
        // Ends the loop when the start row already lies past the end, where the != test alone
        // would never stop it.
        if ((o.InitZ - r) * o.IncZ < 0)
            break;
        for (int c = o.InitX; c != o.EndX; c += o.IncX) {
            if (!FourGridIndex(c, r))
                continue;
            const TFourPoints p = PointsTo2D(CalcZPos(ValueIndex0), CalcZPos(ValueIndex2));
            // The first cell whose projected outline contains the position wins, and its corner 0
            // is returned.
            if (PointInPolygon(TPoint{X, Y}, std::vector<TPoint>(p.begin(), p.end())))
                return ValueIndex0;
        }
    }
    return -1;
}

// --- gallery ----------------------------------------------------------------------------------

void TSurfaceSeries::PrepareForGallery()
{
    TCustom3DGridSeries::PrepareForGallery();
    IInGallery = true;
    // The preview uses a fixed grid of ten by ten points.
    CreateValues(10, 10);
}

QStringList TSurfaceSeries::SubGalleryNames()
{
    return TCustom3DPaletteSeries::SubGalleryNames() +
           QStringList{DuzMsg_WireFrame, DuzMsg_DotFrame, DuzMsg_Sides, DuzMsg_NoBorder};
}

void TSurfaceSeries::SetSubGallery(TSurfaceSeries* Series, int Index)
{
    // Cases 2 to 5 follow the order of the four names appended in SubGalleryNames, so both lists
    // must change together. Other indices go to the palette base.
    switch (Index) {
    case 2: Series->SetWireFrame(true); break;
    case 3: Series->SetDotFrame(true); break;
    case 4: Series->SideBrush()->SetStyle(bsSolid); break;
    case 5: Series->Pen()->SetVisible(false); break;
    default: TCustom3DPaletteSeries::SetSubGallery(Series, Index); break;
    }
}

}  // namespace duz
