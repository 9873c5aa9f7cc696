/*
 * Paints a grid surface in colour bands between palette levels, in 3D or as a flat map in 2D, with
 * optional lines along the levels and banded side walls. DrawAllValues sets up a pass: it stores
 * the view flags and creates the level tracer IDifs, which lives only until the pass ends. The
 * base series' drawing then comes back to DrawCell, which hands the cell's corners to the tracer
 * and receives polygons and line segments through callbacks that turn them into pixels.
 * DrawSidePortion cuts the walls by the same palette, working in pixels instead of values.
 */
#include "chart/series/IsoSurface.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzBlend.h"
#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/DuzPen.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartValueList.h"
#include "chart/series/Contour.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace duz {

// --- side walls settings ----------------------------------------------------------------------

void TSurfaceSides::Publish(TPublisher& p)
{
    using S = TSurfaceSides;
    auto b = p.For<S>();
    b.Object<TDuzBrush>("Brush", &S::Brush, &S::SetBrush);
    b.Boolean("Levels", &S::Levels, &S::SetLevels).Default(1);
    b.Object<TDuzPen>("Pen", &S::Pen, &S::SetPen);
}
DUZ_IMPLEMENT_CLASS(TSurfaceSides, TPersistent)

TSurfaceSides::TSurfaceSides(TIsoSurfaceSeries* Series)
    : ISeries(Series), FPen(std::make_unique<TDuzHiddenPen>([this](TObject*) {
          if (ISeries)
              ISeries->Repaint();
      }))
{
}

TSurfaceSides::~TSurfaceSides() = default;

void TSurfaceSides::Assign(const TPersistent* Source)
{
    // Anything that is not a TSurfaceSides, null included, goes to the base. The brush is not
    // copied, since it belongs to the series and Brush() only hands it through.
    auto* s = dynamic_cast<const TSurfaceSides*>(Source);
    if (!s) {
        TPersistent::Assign(Source);
        return;
    }
    FLevels = s->FLevels;
    FPen->Assign(s->FPen.get());
}

TDuzBrush* TSurfaceSides::Brush() const
{
    return ISeries ? ISeries->SideBrush() : nullptr;
}

void TSurfaceSides::SetBrush(const TDuzBrush* Value)
{
    if (ISeries)
        ISeries->SetSideBrush(Value);
}

void TSurfaceSides::SetLevels(bool Value)
{
    if (FLevels == Value)
        return;
    FLevels = Value;
    if (ISeries)
        ISeries->Repaint();
}

TDuzPen* TSurfaceSides::Pen() const
{
    return FPen.get();
}

void TSurfaceSides::SetPen(const TDuzPen* Value)
{
    if (Value && Value != FPen.get())
        FPen->Assign(Value);
}

// --- the series ---------------------------------------------------------------------------------

void TIsoSurfaceSeries::Publish(TPublisher& p)
{
    using S = TIsoSurfaceSeries;
    auto b = p.For<S>();
    b.Object<TDuzPen>("BandPen", &S::BandPen, &S::SetBandPen);
    b.Object<TSurfaceSides>("Sides", &S::Sides, &S::SetSides);
    b.Boolean("UseYPosition", &S::UseYPosition, &S::SetUseYPosition).Default(0);
    b.Float("YPosition", &S::YPosition, &S::SetYPosition);
    b.Boolean("UseColorRange", &TCustom3DPaletteSeries::UseColorRange, &TCustom3DPaletteSeries::SetUseColorRange)
        .Default(0);
    b.Boolean("UsePalette", &TCustom3DPaletteSeries::UsePalette, &TCustom3DPaletteSeries::SetUsePalette).Default(1);
}
DUZ_IMPLEMENT_CLASS(TIsoSurfaceSeries, TSurfaceSeries)

TIsoSurfaceSeries::TIsoSurfaceSeries(TComponent* AOwner)
    : TSurfaceSeries(AOwner), FBandPen(CreateChartPen()), FSides(std::make_unique<TSurfaceSides>(this))
{
    SetUseColorRange(false);
    SetUsePalette(true);
    Pen()->Hide();
}

TIsoSurfaceSeries::~TIsoSurfaceSeries()
{
    // Dropped here, while the series is still whole, because the sides and their pen's handler
    // point back to it.
    FSides.reset();
    FBandPen.reset();
}

void TIsoSurfaceSeries::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TIsoSurfaceSeries*>(Source)) {
        FUseY = s->FUseY;
        FYPosition = s->FYPosition;
    }
    TSurfaceSeries::Assign(Source);
}

void TIsoSurfaceSeries::AssignFormatting(const TChartSeries* Source)
{
    if (auto* s = dynamic_cast<const TIsoSurfaceSeries*>(Source)) {
        SetBandPen(s->FBandPen.get());
        FSides->Assign(s->FSides.get());
    }
    TSurfaceSeries::AssignFormatting(Source);
}

void TIsoSurfaceSeries::SetBandPen(const TDuzPen* Value)
{
    if (Value && Value != FBandPen.get())
        FBandPen->Assign(Value);
}

void TIsoSurfaceSeries::SetSides(const TSurfaceSides* Value)
{
    if (Value && Value != FSides.get())
        FSides->Assign(Value);
}

bool TIsoSurfaceSeries::Is3D() const
{
    const TCustomAxisPanel* chart = ParentChart();
    return chart && chart->View3D();
}

double TIsoSurfaceSeries::MinYValue()
{
    // In 2D the vertical axis shows Z, so its limits have to come from the Z values; MaxYValue
    // does the same.
    return Is3D() ? TSurfaceSeries::MinYValue() : MinZValue();
}

double TIsoSurfaceSeries::MaxYValue()
{
    return Is3D() ? TSurfaceSeries::MaxYValue() : MaxZValue();
}

void TIsoSurfaceSeries::PrepareCalcPos()
{
    TSurfaceSeries::PrepareCalcPos();
    // In 2D the vertical axis shows Z.
    if (!Is3D())
        IYValue = &ZValues()->Value;
}

TPoint TIsoSurfaceSeries::CalcXYPoint(const TLevelPoint& P) const
{
    const TChartAxis* h = ICalcX ? ICalcX : GetHorizAxis();
    const TChartAxis* v = ICalcY ? ICalcY : GetVertAxis();
    return {h ? h->CalcXPosValue(P.X) : 0, v ? v->CalcYPosValue(P.Y) : 0};
}

bool TIsoSurfaceSeries::ShouldDrawSides() const
{
    return TSurfaceSeries::ShouldDrawSides() || FSides->Pen()->Visible();
}

int TIsoSurfaceSeries::LevelPos(double Value) const
{
    const TChartAxis* v = ICalcY ? ICalcY : GetVertAxis();
    return v ? v->CalcYPosValue(Value) : 0;
}

void TIsoSurfaceSeries::PrepareForGallery()
{
    TSurfaceSeries::PrepareForGallery();
    if (TCustomAxisPanel* chart = ParentChart())
        chart->Axes().SetFastCalc(true);
    SetFastBrush(true);
    FBandPen->Hide();
}

// --- drawing ----------------------------------------------------------------------------------

void TIsoSurfaceSeries::DrawAllValues()
{
    TCustomAxisPanel* chart = ParentChart();
    if (Count() == 0 || !chart || !chart->Canvas())
        return;
    // The range palette is rebuilt before its length is taken below, since the cell methods index
    // entries up to PaletteLength.
    if (UseColorRange())
        GeneratePalette();
    const TCustom3DPalette& palette = Palette();
    PaletteLength = int(palette.size());
    if (PaletteLength == 0) {
        SaveChartRect();
        return;
    }
    TCanvas3D* canvas = chart->Canvas();
    INoFixAlign = canvas->INoFixAlign;
    HasImage = Brush()->HasImage() && Brush()->Image()->Valid();
    ITransp = Transparency() != 0 && !canvas->SupportsFullRotation();
    IIs3D = chart->View3D();
    ICalcYPos = LevelPos(FYPosition);
    // The tracer takes the run's whole range, whatever the order of the entries.
    double lo = palette.front().UpToValue, hi = lo;
    for (const TGridPalette& e : palette) {
        lo = std::min(lo, e.UpToValue);
        hi = std::max(hi, e.UpToValue);
    }
    IDifs = std::make_unique<TLevelDifs>(lo, hi, this);
    // Smoothed polygon edges would leave seams between neighbouring bands; DrawLines switches
    // smoothing on for its lines only.
    canvas->SetAntiAlias(false);
    // Runs however the function ends, exceptions included. Once IDifs is reset, DrawCell returns
    // at once.
    struct Finish {
        TIsoSurfaceSeries* s;
        TCanvas3D* c;
        ~Finish()
        {
            c->SetAntiAlias(true);
            s->IDifs.reset();
            s->IPoints2D.clear();
            s->IPoints3D.clear();
        }
    } finish{this, canvas};
    TSurfaceSeries::DrawAllValues();
}

void TIsoSurfaceSeries::DrawCell(int X, int Z)
{
    TCanvas3D* canvas = ICanvas;
    if (!IDifs || !canvas || !FourGridIndex(X, Z))
        return;
    const int z0 = CalcZPos(ValueIndex0);
    // An own colour in the colour list paints the whole cell in one tone, past the level bands;
    // clDuzColor means there is none.
    const TColor own = HasColorList() && ValueIndex0 < int(ColorList()->size())
                           ? (*ColorList())[std::size_t(ValueIndex0)]
                           : TColor(clDuzColor);
    if (own != clDuzColor) {
        PrepareBrush(own);
        DrawTheCell(z0);
        return;
    }
    if (!IDifs->Prepare(ValueIndex2, ValueIndex3, ValueIndex0, ValueIndex1, false))
        return;

    const TPenStyle oldStyle = canvas->Pen()->Style();
    const bool outline = oldStyle != psClear;
    // The bands are filled without a pen, or each polygon would show its border. The brush style
    // is put back too, because the outline step at the end of the previous cell left it clear.
    if (outline) {
        canvas->Pen()->SetStyle(psClear);
        canvas->Brush()->SetStyle(Brush()->Style());
    }
    // This canvas is told the cell's screen area before painting. In 3D that is the box around the
    // four projected corners, all at ICalcYPos when UseYPosition is on; in 2D two opposite corners
    // are enough.
    if (ITransp && IBlender && !canvas->SupportsAlpha()) {
        TPoint corner[4];
        if (IIs3D) {
            TFourPoints p = Points;
            if (FUseY)
                for (TPoint& q : p)
                    q.Y = ICalcYPos;
            const int z1 = CalcZPos(ValueIndex2);
            corner[0] = canvas->Calculate3DPosition(p[0], z0);
            corner[1] = canvas->Calculate3DPosition(p[1], z0);
            corner[2] = canvas->Calculate3DPosition(p[2], z1);
            corner[3] = canvas->Calculate3DPosition(p[3], z1);
            IBlender->SetRectangle(RectFromPolygon(corner, 4));
        } else {
            const TRect r{Points[0].X, Points[0].Y, Points[2].X, Points[2].Y};
            IBlender->SetRectangle(r);
        }
    }
    FillCellLevels(IIs3D);
    if (FBandPen->Visible())
        DrawLines();
    if (ITransp && IBlender)
        IBlender->DoBlend(Transparency());
    if (outline) {
        canvas->Brush()->SetStyle(bsClear);
        // The pen was cleared above; setting it again also leaves it in place for the next cell,
        // which reads its style to learn whether to outline.
        if (canvas->Pen()->Style() != oldStyle)
            canvas->AssignVisiblePen(Pen());
        // The surface's own cell, outlined only: its brush is clear.
        TSurfaceSeries::DrawCell(X, Z);
    }
}

void TIsoSurfaceSeries::PrepareBrush(TColor Color)
{
    TDuzBrush* brush = ICanvas->Brush();
    // A clNone level may have left the brush clear, so its style comes back from the series first;
    // otherwise it is touched only when the colour changes.
    if (brush->Style() == bsClear) {
        brush->SetStyle(Brush()->Style());
        brush->SetColor(Color);
    } else if (brush->Color() != Color) {
        brush->SetColor(Color);
    }
}

void TIsoSurfaceSeries::PrepareLevel(int Index)
{
    const TColor color = Palette()[std::size_t(Index)].Color;
    // clNone leaves a gap: the clear brush makes FillCellLevels skip the band unless a pen is
    // active.
    if (color == clNone) {
        ICanvas->Brush()->SetStyle(bsClear);
        return;
    }
    if (HasImage)
        ICanvas->AssignBrush(Brush(), SeriesColor(), SeriesColor());
    else if (UseColorRange() || UsePalette())
        PrepareBrush(color);
}

void TIsoSurfaceSeries::FillCellLevels(bool In3D)
{
    const TCustom3DPalette& palette = Palette();
    const TLevelFillCallback fill = In3D ? TLevelFillCallback([this](const auto& P) { FillSegment3D(P); })
                                         : TLevelFillCallback([this](const auto& P) { FillSegment2D(P); });
    // Band i lies between entries i - 1 and i and takes the colour of i: levels 0, 10, 20 give 0
    // to 10 in the colour of entry 1 and 10 to 20 in that of entry 2. Min and max let the entries
    // run downwards too.
    for (int i = 1; i < PaletteLength; ++i) {
        const double a = palette[std::size_t(i - 1)].UpToValue, b = palette[std::size_t(i)].UpToValue;
        const double low = std::min(a, b), high = std::max(a, b);
        // Bands outside the cell's heights give nothing.
        if (high < IDifs->DiffMin || low > IDifs->DiffMax)
            continue;
        PrepareLevel(i);
        if (ICanvas->Brush()->Style() == bsClear && ICanvas->Pen()->Style() == psClear)
            continue;
        IDifs->LoopFill(low, high, fill);
    }
}

void TIsoSurfaceSeries::FillSegment2D(const std::vector<TLevelPoint3D>& Polygon)
{
    IPoints2D.resize(Polygon.size());
    for (std::size_t k = 0; k < Polygon.size(); ++k)
        IPoints2D[k] = CalcXYPoint(TLevelPoint{Polygon[k].X, Polygon[k].Y});
    ICanvas->Polygon(IPoints2D.data(), int(IPoints2D.size()));
}

void TIsoSurfaceSeries::FillSegment3D(const std::vector<TLevelPoint3D>& Polygon)
{
    // In the tracer's points Y is the depth and Z the height, so they swap places in the canvas
    // point. ICalcX and the depth axis have no fallback here, which ties this to a running pass.
    const TChartAxis* h = ICalcX;
    const TChartAxis* depth = ParentChart()->DepthAxis();
    IPoints3D.resize(Polygon.size());
    for (std::size_t k = 0; k < Polygon.size(); ++k) {
        const TLevelPoint3D& p = Polygon[k];
        IPoints3D[k] = {h->CalcXPosValue(p.X), FUseY ? ICalcYPos : LevelPos(p.Z), depth->CalcYPosValue(p.Y)};
    }
    ICanvas->Polygon3D(IPoints3D.data(), int(IPoints3D.size()));
}

void TIsoSurfaceSeries::DrawLines()
{
    TCanvas3D* canvas = ICanvas;
    // Smoothing is on for the lines only; at the end it goes off again and the pen is cleared, as
    // the next cell's fill counts on it.
    canvas->SetAntiAlias(true);
    canvas->AssignVisiblePen(FBandPen.get());
    const TLevelLineCallback line = [this](const TLevelPoint& A, const TLevelPoint& B) { DrawSegmentLine(A, B); };
    for (int i = 0; i < PaletteLength; ++i) {
        ILevelValue = Palette()[std::size_t(i)].UpToValue;
        if (ILevelValue >= IDifs->DiffMin && ILevelValue <= IDifs->DiffMax)
            IDifs->Loop(ILevelValue, line);
    }
    canvas->Pen()->SetStyle(psClear);
    canvas->SetAntiAlias(false);
}

void TIsoSurfaceSeries::DrawSegmentLine(const TLevelPoint& P1, const TLevelPoint& P2)
{
    TCanvas3D* canvas = ICanvas;
    if (IIs3D) {
        const TChartAxis* depth = ParentChart()->DepthAxis();
        const int y = FUseY ? ICalcYPos : LevelPos(ILevelValue);
        canvas->MoveTo3D(ICalcX->CalcXPosValue(P1.X), y, depth->CalcYPosValue(P1.Y));
        canvas->LineTo3D(ICalcX->CalcXPosValue(P2.X), y, depth->CalcYPosValue(P2.Y));
        return;
    }
    // Moves 2D lines one pixel up and left unless INoFixAlign is set: pixel (50, 40) becomes (49,
    // 39).
    const int shift = INoFixAlign ? 0 : 1;
    const TPoint a = CalcXYPoint(P1), b = CalcXYPoint(P2);
    canvas->MoveTo(a.X - shift, a.Y - shift);
    canvas->LineTo(b.X - shift, b.Y - shift);
}

// --- banded side walls ------------------------------------------------------------------------

namespace {

// A point of a wall: S runs from its first top corner (0) to its second (1), Y is a pixel.
struct TWallPoint {
    double S;
    double Y;
};

// The part of a convex wall polygon on one side of the horizontal line at Y.
std::vector<TWallPoint> ClipWall(const std::vector<TWallPoint>& Poly, double Y, bool KeepBelow)
{
    // Walks round the polygon, keeping corners on the wanted side and adding a point where an edge
    // crosses Y: the edge from (0, 100) to (1, 200) cut at 150 adds S = 0.5. The division cannot
    // hit zero, since the two ends lie on different sides. Pixels grow downwards, so below means a
    // larger Y. A corner exactly on the line counts as inside and can appear twice.
    std::vector<TWallPoint> out;
    const auto inside = [&](const TWallPoint& P) { return KeepBelow ? P.Y >= Y : P.Y <= Y; };
    for (std::size_t k = 0; k < Poly.size(); ++k) {
        const TWallPoint& a = Poly[k];
        const TWallPoint& b = Poly[(k + 1) % Poly.size()];
        if (inside(a))
            out.push_back(a);
        if (inside(a) != inside(b))
            out.push_back({a.S + (b.S - a.S) * (Y - a.Y) / (b.Y - a.Y), Y});
    }
    return out;
}

}  // namespace

void TIsoSurfaceSeries::DrawSidePortion(TFourPoints& P, int Z0, int Z1)
{
    TCanvas3D* canvas = ICanvas;
    if (!canvas || PaletteLength == 0) {
        TSurfaceSeries::DrawSidePortion(P, Z0, Z1);
        return;
    }
    const TCustom3DPalette& palette = Palette();
    const double floor = P[1].Y;
    const double top0 = P[0].Y, top3 = P[3].Y;
    const std::vector<TWallPoint> wall{{0, top0}, {1, top3}, {1, floor}, {0, floor}};
    // Turns a wall point back into a canvas point: S moves X and depth together, so S = 0.5 is
    // halfway along both.
    auto at = [&](const TWallPoint& W) {
        return TPoint3D{int(std::lround(P[0].X + (P[3].X - P[0].X) * W.S)), int(std::lround(W.Y)),
                        int(std::lround(Z0 + (Z1 - Z0) * W.S))};
    };
    TDuzBrush* sideBrush = SideBrush();
    canvas->AssignBrush(sideBrush, sideBrush->Color(), sideBrush->Color());
    const bool filled = canvas->Brush()->Style() != bsClear;
    TDuzPen* linePen = FSides->Pen();
    // Smaller pixels are higher up: tops at 80 and 120 give highest 80 and knee 120, and above the
    // knee the wall narrows to a point.
    const double highest = std::min(top0, top3), knee = std::max(top0, top3);

    // A border line just above height Y, as wide as the wall is at height Reach.
    auto borderLine = [&](double Y, double Reach) {
        if (!linePen->Visible())
            return;
        // Comparing for equality works because ClipWall writes Reach itself into the crossing
        // points. s0 and s1 start crossed over, so without a match s0 > s1 holds and no line is
        // drawn.
        const std::vector<TWallPoint> edge = ClipWall(wall, Reach, true);
        double s0 = 1, s1 = 0;
        for (const TWallPoint& w : edge)
            if (w.Y == Reach) {
                s0 = std::min(s0, w.S);
                s1 = std::max(s1, w.S);
            }
        if (s0 > s1)
            return;
        canvas->AssignVisiblePen(linePen);
        TPoint3D a = at({s0, Y}), b = at({s1, Y});
        --a.y;
        --b.y;
        canvas->MoveTo3D(a);
        canvas->LineTo3D(b);
        canvas->Pen()->SetStyle(psClear);
    };

    // Each band of the wall takes the upper level's colour; the part below the first
    // level takes the first colour. Under each band but the topmost runs a border line;
    // where a band reaches the slanted top, also one at the knee, and the lines of the
    // slanted part reach as far as the band's top. A band below the slant is drawn with
    // the pen as it stands (the wall's until a border line or a slanted band clears it),
    // a band that reaches the slant without a pen.
    double lower = floor;
    // With the floor at 200, tops at 80 and 120 and levels at 150, 100 and 60, the bands run 200
    // to 150, 150 to 100 and 100 up to the top. With a visible side pen the first draws a line at
    // 200, the second one at 150 and one at 120 as wide as the wall is at 100; the third ends the
    // loop without one.
    for (int i = 0; i < PaletteLength; ++i) {
        const double f = LevelPos(palette[std::size_t(i)].UpToValue);
        // A level at or below what is already drawn adds nothing, which covers repeated entries
        // and levels under the floor.
        if (f >= lower) {
            if (f <= highest)
                break;
            continue;
        }
        const bool slanted = f < knee;
        const TColor color = palette[std::size_t(i)].Color;
        // A clear side brush still outlines the band with the pen the wall came with.
        if (!(filled && FSides->Levels() && color == clNone)) {
            std::vector<TWallPoint> band = ClipWall(ClipWall(wall, f, true), lower, false);
            if (band.size() >= 3) {
                if (filled && FSides->Levels())
                    canvas->Brush()->SetColor(color);
                if (slanted)
                    canvas->Pen()->SetStyle(psClear);
                IPoints3D.resize(band.size());
                for (std::size_t k = 0; k < band.size(); ++k)
                    IPoints3D[k] = at(band[k]);
                canvas->Polygon3D(IPoints3D.data(), int(IPoints3D.size()));
            }
        }
        if (slanted && knee < lower)
            borderLine(lower, lower);
        if (f <= highest)
            break;
        if (slanted)
            borderLine(std::min(lower, knee), f);
        else
            borderLine(lower, lower);
        // The next band starts where this one ended, also when a clNone colour left it unpainted.
        lower = f;
    }
}

// --- drawing for another series ---------------------------------------------------------------

void TIsoSurfaceSeries::DrawHidden(TCustomDuzPanel* Chart)
{
    // DrawAllValues returns at once without a parent chart, so the chart is lent through FParent
    // for this call; the guard takes it back even on an exception.
    FParent = Chart;
    struct Detach {
        TIsoSurfaceSeries* s;
        ~Detach() { s->FParent = nullptr; }
    } detach{this};
    Added();
    DrawAllValues();
}

}  // namespace duz
