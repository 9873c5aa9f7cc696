/*
 * Draws a line through many points with as few canvas calls as the options allow. DoBeforeParallel
 * must run before each pass: it finds the visible range and the starting pixel and, in polyline
 * mode, prepares the pixel points. DrawAllValues then sends them as one polyline, or goes point by
 * point through DrawValue, ShouldDrawPoint, DoDrawPoint and DrawTo. OldX and OldY carry the last
 * drawn position between these steps, and the flags IDrawingAllValues and IPassDone tell DrawValue
 * whether it is inside a pass. A newly added value can also be drawn alone, without repainting the
 * chart.
 */
#include "chart/series/FastLineSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ParallelFor.h"
#include "chart/engine/SeriesDraw.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/ChartElements.h"

#include <algorithm>
#include <climits>

namespace duz {

namespace {
const TEnumType TDrawAllPointsStyleType{"TDrawAllPointsStyle", {"daFirst", "daMinMax"}};
const TEnumType TFastLineDrawStyleType{"TFastLineDrawStyle", {"flSegments", "flAll"}};
}  // namespace

void TFastLineSeries::Publish(TPublisher& p)
{
    auto b = p.For<TFastLineSeries>();
    b.Boolean("AutoRepaint", &TFastLineSeries::AutoRepaint, &TFastLineSeries::SetAutoRepaint).Default(1);
    b.Integer("ClickTolerance", &TFastLineSeries::ClickTolerance, &TFastLineSeries::SetClickTolerance).Default(0);
    b.Boolean("DrawAllPoints", &TFastLineSeries::DrawAllPoints, &TFastLineSeries::SetDrawAllPoints).Default(1);
    b.Enum("DrawAllPointsStyle", TDrawAllPointsStyleType, &TFastLineSeries::DrawAllPointsStyle,
           &TFastLineSeries::SetDrawAllPointsStyle)
        .Default(daFirst);
    b.Enum("DrawStyle", TFastLineDrawStyleType, &TFastLineSeries::DrawStyle, &TFastLineSeries::SetDrawStyle)
        .Default(flSegments);
    b.Boolean("FastPen", &TFastLineSeries::FastPen, &TFastLineSeries::SetFastPen).Default(0);
    b.Boolean("IgnoreNulls", &TFastLineSeries::IgnoreNulls, &TFastLineSeries::SetIgnoreNulls).Default(1);
    b.Boolean("InvertedStairs", &TFastLineSeries::InvertedStairs, &TFastLineSeries::SetInvertedStairs).Default(0);
    b.Boolean("Stairs", &TFastLineSeries::Stairs, &TFastLineSeries::SetStairs).Default(0);
    b.Object<TDuzPen>("LinePen", &TCustomLineSeries::LinePen, &TCustomLineSeries::SetLinePen);
    // Nulls are ignored unless told otherwise: only another choice is stored.
    b.Enum("TreatNulls", TTreatNullsStyleType, &TChartSeries::TreatNulls, &TChartSeries::SetTreatNulls)
        .Default(tnIgnore);
}
DUZ_IMPLEMENT_CLASS(TFastLineSeries, TCustomLineSeries)

TFastLineSeries::TFastLineSeries(TComponent* AOwner) : TCustomLineSeries(AOwner)
{
    // clDuzColor marks an automatic pen: PrepareCanvas then draws in the series colour.
    Pen()->SetColor(clDuzColor);
    AllowSinglePoint = false;
    DrawBetweenPoints = true;
    IMandatoryPen = true;
    SetTreatNulls(tnIgnore);
    // Thousands of points: no hover highlight unless asked for.
    Selected()->Hover()->Hide();
    Selected()->Hover()->DefaultVisible = false;
}

// PrepareCanvas prefers an explicit pen colour to the series colour, so the pen has to follow or
// the line would keep its old colour.
void TFastLineSeries::SetSeriesColor(TColor AColor)
{
    TCustomLineSeries::SetSeriesColor(AColor);
    Pen()->SetColor(AColor);
}

void TFastLineSeries::SetPen(const TDuzPen* Value)
{
    TCustomLineSeries::SetPen(Value);
    // An automatic pen makes the series colour automatic: the chart gives it a free one.
    if (Pen()->Color() == clDuzColor)
        SetDefaultColor();
    else
        TCustomLineSeries::SetSeriesColor(Pen()->Color());
}

void TFastLineSeries::PrepareLegendCanvas(int, TColor&, int&)
{
    // PrepareCanvas uses the chart and its canvas without checking them, so the check is made
    // here.
    if (ParentChart() && ParentChart()->Canvas())
        PrepareCanvas();
}

// The canvas comes prepared by the legend (PrepareLegendCanvas, then its own pen limits).
void TFastLineSeries::DrawLegendShape(int, const TRect& Rect)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas())
        return;
    chart->Canvas()->DoHorizLine(Rect.Left, Rect.Right, (Rect.Top + Rect.Bottom) / 2);
}

void TFastLineSeries::DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition)
{
    if (APosition)
        Marks()->Callout()->ApplyArrowLength(APosition);
    TCustomLineSeries::DrawMark(ValueIndex, St, APosition);
}

QStringList TFastLineSeries::SubGalleryNames()
{
    return {DuzMsg_Normal, DuzMsg_Marks, DuzMsg_Dotted, DuzMsg_Stairs};
}

void TFastLineSeries::SetSubGallery(TFastLineSeries* Series, int Index)
{
    // The indexes follow the order of SubGalleryNames, where 0 is the plain line and changes
    // nothing; reorder both together.
    switch (Index) {
    case 1: Series->Marks()->SetVisible(true); break;
    case 2: Series->Pen()->SetSmallDots(true); break;
    case 3: Series->SetStairs(true); break;
    default: break;
    }
}

void TFastLineSeries::Assign(const TPersistent* Source)
{
    // The fields are written directly rather than through the setters, so the copy does not ask
    // for a repaint per option.
    if (auto* s = dynamic_cast<const TFastLineSeries*>(Source)) {
        FAutoRepaint = s->FAutoRepaint;
        FClickTolerance = s->FClickTolerance;
        FDAPStyle = s->FDAPStyle;
        FDrawAll = s->FDrawAll;
        FDrawStyle = s->FDrawStyle;
        FFastPen = s->FFastPen;
        FIgnoreNulls = s->FIgnoreNulls;
        FInvertedStairs = s->FInvertedStairs;
        FStairs = s->FStairs;
    }
    TChartSeries::Assign(Source);
}

// The line is drawn with the series pen in the series colour, whatever pen the source had.
void TFastLineSeries::AssignFormatting(const TChartSeries* Source)
{
    if (!Source)
        return;
    TCustomLineSeries::AssignFormatting(Source);
    // These two must follow the inherited call, or formatting taken over there could replace them.
    Pen()->SetVisible(true);
    Pen()->SetColor(clDuzColor);
}

void TFastLineSeries::SetDrawAllPointsStyle(TDrawAllPointsStyle Value)
{
    if (FDAPStyle != Value) {
        FDAPStyle = Value;
        Repaint();
    }
}

void TFastLineSeries::SetDrawStyle(TFastLineDrawStyle Value)
{
    if (FDrawStyle != Value) {
        FDrawStyle = Value;
        Repaint();
    }
}

// Positions straight through the axes, not through the virtual position calls.
int TFastLineSeries::X(int i) const
{
    const TChartAxis* a = GetHorizAxis();
    // Without an axis the position is 0 rather than a failure.
    return a ? a->CalcXPosValue(XValues()->GetValue(i)) : 0;
}

int TFastLineSeries::Y(int i) const
{
    const TChartAxis* a = GetVertAxis();
    return a ? a->CalcYPosValue(YValues()->GetValue(i)) : 0;
}

int TFastLineSeries::CalcXPos(int ValueIndex) { return X(ValueIndex); }
int TFastLineSeries::CalcYPos(int ValueIndex) { return Y(ValueIndex); }

// One polyline is possible only when each point is joined to the next by a plain 2D segment.
// Skipping points, breaking at nulls, stair corners and 3D depth all need the point-by-point loop.
bool TFastLineSeries::ShouldDrawAsPolyline() const
{
    const TCustomAxisPanel* chart = ParentChart();
    // A chart point hook (axis breaks) needs every point drawn on its own.
    return FDrawAll && FDrawStyle == flAll && TreatNulls() == tnIgnore && !FStairs &&
           !(chart && (chart->View3D() || chart->OnDrawValue));
}

// When skipping is on and just one point is visible, the range is widened back to the start of the
// preceding pixel column. With x pixels 10, 40, 40, 55 and only point 3 visible, f goes from 2 to
// 1 and the range becomes 1 to 3. If the single point is point 0 there is nothing to join it to,
// and −1 stops the drawing.
void TFastLineSeries::CalcFirstLastVisibleIndex()
{
    SeriesCalcFirstLastVisibleIndex(this);
    if (!FDrawAll && FirstVisibleIndex >= 0 && FirstVisibleIndex == LastVisibleIndex) {
        if (FirstVisibleIndex < 1)
            FirstVisibleIndex = -1;
        else {
            int f = FirstVisibleIndex - 1;
            const int x = X(f);
            while (f > 0 && X(f - 1) == x)
                --f;
            FirstVisibleIndex = f;
        }
    }
}

void TFastLineSeries::CalcHorizMargins(int& LeftMargin, int& RightMargin)
{
    LeftMargin = RightMargin = 0;
    const int w = Pen()->Width();
    // A little over half the pen width, in integer division: width 1 gives 1, width 5 gives 4,
    // width 10 gives 6.
    const int e = w - (w - 2) / 2;
    LeftMargin += e;
    RightMargin += e;
}

void TFastLineSeries::CalcVerticalMargins(int& TopMargin, int& BottomMargin)
{
    TopMargin = BottomMargin = 0;
    const int w = Pen()->Width();
    const int e = w - (w - 2) / 2;
    const TChartAxis* v = GetVertAxis();
    if (e != 0 && v) {
        // Room is added only on a side where the data reaches the axis limit; elsewhere the line
        // stays clear of the edge.
        if (MaxYValue() >= v->Maximum())
            TopMargin += e;
        if (MinYValue() <= v->Minimum())
            BottomMargin += e;
    }
}

// The flags are cleared first, so that an early return cannot leave the previous pass marked as
// done or its merged runs as usable.
void TFastLineSeries::DoBeforeParallel()
{
    IPassDone = false;
    IRunsReady = false;
    if (Count() == 0)
        return;
    CalcFirstLastVisibleIndex();
    const int f = FirstVisibleIndex;
    // The line starts at the point before the first visible one, so that the segment entering the
    // view is drawn too. Without such a point it starts at point 0.
    if (f < 1) {
        OldX = X(0);
        OldY = Y(0);
    } else {
        OldX = X(f - 1);
        OldY = Y(f - 1);
    }
    if (ShouldDrawAsPolyline() && f >= 0) {
        // Counts the point before the view as well: with visible points 5 to 9, s is 4 and n is 6.
        const int s = f > 0 ? f - 1 : f;
        const int n = LastVisibleIndex - s + 1;
        const bool wasEmpty = IPoints.empty();
        if (int(IPoints.size()) != n)
            IPoints.resize(std::size_t(std::max(0, n)));
        if (n <= 0)
            return;
        IPoints[0] = {OldX, OldY};
        // With a Reuse flag set, the coordinates of the previous preparation stay in IPoints, so
        // the flag fits only while that axis scale and the visible range are unchanged. An empty
        // buffer has nothing to reuse and is filled completely.
        const bool doX = wasEmpty || !ReuseXValues;
        const bool doY = wasEmpty || !ReuseYValues;
        const TChartAxis* h = GetHorizAxis();
        const TChartAxis* v = GetVertAxis();
        for (int k = 1; k < n; ++k) {
            if (doX)
                IPoints[std::size_t(k)].X = h ? h->CalcXPosValue(XValues()->GetValue(s + k)) : 0;
            if (doY)
                IPoints[std::size_t(k)].Y = v ? v->CalcYPosValue(YValues()->GetValue(s + k)) : 0;
        }
        if (CanMergeRuns())
            MergeRuns();
    }
}

// Dashes restart and gradients spread by the points, and the joins of a wide pen or of flat
// and square ends shift edge pixels: only a plain solid thin round-ended pen qualifies.
bool TFastLineSeries::CanMergeRuns() const
{
    const TDuzPen* p = Pen();
    return MergeStraightRuns && p->Style() == psSolid && p->Width() <= 1 && p->EndStyle() == esRound && !p->SmallDots() &&
           !p->IsGradientVisible();
}

// Many points fall on one pixel column: the column's rising and falling stretches become one
// segment each, and repeated points go. The first and last segments stay as they are, since
// the line caps take their direction from them.
void TFastLineSeries::MergeRuns()
{
    // With fewer than five points IRunsReady stays false and DrawAllValues uses IPoints.
    const std::size_t n = IPoints.size();
    IRuns.clear();
    if (n < 5)
        return;
    IRuns.reserve(n / 4 + 4);
    IRuns.push_back(IPoints[0]);
    IRuns.push_back(IPoints[1]);
    for (std::size_t i = 2; i + 1 < n; ++i) {
        const TPoint& p = IPoints[i];
        const std::size_t m = IRuns.size();
        // A size above 2 means the last entry lies beyond the untouched first segment, so it may
        // be dropped or moved.
        if (m > 2 && IRuns[m - 1] == p)
            continue;
        // The point before the last one is not merged, which keeps the start of the final segment
        // in place.
        if (m > 2 && i + 2 < n) {
            const TPoint& a = IRuns[m - 2];
            TPoint& b = IRuns[m - 1];
            // The run grows only while it keeps its direction, so turning points survive. After
            // (5,1) and (5,3), the point (5,6) replaces (5,3), but a following (5,4) turns back
            // and is added as a new entry.
            const bool vertical = a.X == b.X && b.X == p.X && (b.Y > a.Y) == (p.Y > b.Y);
            const bool horizontal = a.Y == b.Y && b.Y == p.Y && (b.X > a.X) == (p.X > b.X);
            if (vertical || horizontal) {
                b = p;
                continue;
            }
        }
        IRuns.push_back(p);
    }
    IRuns.push_back(IPoints[n - 1]);
    IRunsReady = true;
}

// Needs a parent chart with a canvas; the callers check both.
void TFastLineSeries::PrepareCanvas()
{
    TCanvas3D* canvas = ParentChart()->Canvas();
    const TColor c = Pen()->Color() == clDuzColor ? SeriesColor() : Pen()->Color();
    canvas->AssignVisiblePenColor(Pen(), c);
    canvas->Brush()->SetStyle(bsClear);
    canvas->SetBackMode(cbmTransparent);
}

// Moves only the canvas pen; OldX and OldY are left to the caller.
void TFastLineSeries::MoveTo(int PX, int PY)
{
    TCustomAxisPanel* chart = ParentChart();
    if (chart->View3D())
        chart->Canvas()->MoveTo3D(PX, PY, MiddleZ);
    else
        chart->Canvas()->MoveTo(PX, PY);
}

bool TFastLineSeries::UseFastLine() const
{
    const TCustomAxisPanel* chart = ParentChart();
    const TCanvas3D* canvas = chart ? chart->Canvas() : nullptr;
    // The fast pen is given up only when the canvas supports full rotation and the pass is a
    // single polyline.
    return FFastPen && (!canvas || !canvas->SupportsFullRotation() || !ShouldDrawAsPolyline());
}

void TFastLineSeries::DrawTo(int PX, int PY)
{
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D* canvas = chart->Canvas();
    if (chart->View3D()) {
        canvas->LineTo3D(PX, PY, MiddleZ);
    } else if (UseFastLine()) {
        // Outside a pass (a point added without repainting) the mode is switched per line.
        if (!IFastLinePass)
            canvas->SetFastLine(true);
        canvas->FastLineTo(PX, PY);
        if (!IFastLinePass)
            canvas->SetFastLine(false);
    } else {
        canvas->LineTo(PX, PY);
    }
    // Counts the segments of the pass; DrawAllValues resets it.
    ++FLineCalls;
}

void TFastLineSeries::DoDrawPoint(int, int PX, int PY)
{
    // A stair reaches the point through a corner. From (10,50) to (30,20) it passes (30,50), or
    // (10,20) when inverted.
    if (FStairs) {
        if (FInvertedStairs)
            DrawTo(OldX, PY);
        else
            DrawTo(PX, OldY);
    }
    DrawTo(PX, PY);
    // Updated last, because the corner above still needs the previous position.
    OldX = PX;
    OldY = PY;
}

void TFastLineSeries::DrawAllValues()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas() || FirstVisibleIndex < 0)
        return;
    // From here on DrawValue draws its point instead of starting another pass.
    IDrawingAllValues = true;
    FLineCalls = 0;
    FDrawnPoints = 0;
    TCanvas3D* canvas = chart->Canvas();
    TDuzBlend* blend = nullptr;
    if (Transparency() > 0 && canvas->SupportsAlpha())
        blend = canvas->BeginBlending({0, 0, 0, 0}, Transparency());
    PrepareCanvas();
    const bool polyline = ShouldDrawAsPolyline();
    if (!polyline) {
        MoveTo(OldX, OldY);
        if (!FDrawAll) {
            // The column range starts from the position the line enters at, so points sharing that
            // column extend it.
            IMin = IMax = OldY;
            ISameX = false;
        }
    }
    // The fast mode is switched once for the whole pass; DrawTo sees the flag and does not switch
    // it per line.
    IFastLinePass = UseFastLine();
    if (IFastLinePass)
        canvas->SetFastLine(true);
    if (polyline) {
        // Re-asked here: the canvas state is the drawing's, not the preparation's.
        const std::vector<TPoint>& points =
            IRunsReady && CanMergeRuns() && canvas->KeepsPixelsOnStraightRuns() ? IRuns : IPoints;
        // A gradient pen spans the series' own extent, not only the points in view.
        TCustomDuzGradient* penGradient = canvas->Pen()->IsGradientVisible() ? canvas->Pen()->Fill()->Gradient() : nullptr;
        // The target rectangle is changed on the gradient itself, so the old one is saved and put
        // back after the polyline.
        const TRectFloat oldTarget = penGradient ? penGradient->CustomTargetRectangle : TRectFloat{};
        if (penGradient && Count() > 0) {
            const TChartAxis* h = GetHorizAxis();
            const TChartAxis* v = GetVertAxis();
            const int grow = Pen()->Width() / 2 + 1;
            if (h && v) {
                // An inverted axis swaps the sides, so the corners are put in order before the
                // rectangle is grown by half the pen.
                TRect r = OrientRectangle({h->CalcXPosValue(XValues()->MinValue()), v->CalcYPosValue(YValues()->MaxValue()),
                                           h->CalcXPosValue(XValues()->MaxValue()), v->CalcYPosValue(YValues()->MinValue())});
                penGradient->CustomTargetRectangle = TRectFloat{double(r.Left - grow), double(r.Top - grow),
                                                                double(r.Right + grow), double(r.Bottom + grow)};
            }
        }
        if (!points.empty()) {
            const int threads = chart->ParallelThreads;
            if (threads > 1)
                canvas->PolylineInStrips(points.data(), int(points.size()), threads,
                                         [threads](int Count, const std::function<void(int)>& Proc) {
                                             TDuzCPU::ParallelFor(0, Count - 1, threads, Proc, tpHigher);
                                         });
            else
                canvas->Polyline(points.data(), int(points.size()));
            FDrawnPoints = int(points.size());
            ++FLineCalls;
        }
        if (penGradient)
            penGradient->CustomTargetRectangle = oldTarget;
    } else {
        // Point 0 is never a target: the pen already stands there, and a line needs a point before
        // it.
        const int first = FirstVisibleIndex > 0 ? FirstVisibleIndex : 1;
        if (chart->OnDrawValue) {
            // Works on a copy, so replacing the chart's handler during the loop does not disturb
            // the pass. The handler takes the place of DrawValue for each point.
            const auto hook = chart->OnDrawValue;
            for (int i = first; i <= LastVisibleIndex; ++i)
                hook(this, i);
        } else {
            for (int i = first; i <= LastVisibleIndex; ++i)
                DrawValue(i);
        }
    }
    if (blend)
        canvas->EndBlending(blend);
    if (IFastLinePass)
        canvas->SetFastLine(false);
    IFastLinePass = false;
    IDrawingAllValues = false;
    // The chart's remaining DrawValue calls now return at once, until DoBeforeParallel clears the
    // flag.
    IPassDone = true;
}

// With daFirst skipping, one point per pixel column is enough, so a different Y in the same column
// does not count as new. Otherwise only an exact repeat of the last pixel is dropped.
bool TFastLineSeries::IsNewPixelPosition(int PX, int PY) const
{
    if (PX != OldX)
        return true;
    if (!FDrawAll && FDAPStyle == daFirst)
        return false;
    return PY != OldY;
}

bool TFastLineSeries::ShouldDrawPoint(int i, int& PX, int& PY)
{
    if (!IsNull(i)) {
        const bool result = IsNewPixelPosition(PX, PY);
        if (result && i > 0 && IsNull(i - 1)) {
            const int firstDisplayed = FirstVisibleIndex;
            // The first point after a null is reached by moving the pen, which leaves the gap
            // open. Under tnSkip this happens only when the null is the first visible point; later
            // nulls are bridged by a line.
            if (TreatNulls() == tnDontPaint || (TreatNulls() == tnSkip && i - 1 == firstDisplayed)) {
                MoveTo(PX, PY);
                OldX = PX;
                OldY = PY;
                return false;
            }
        }
        return result;
    }
    // Here the point itself is null. tnIgnore treats it like any other point, tnSkip hands back
    // the previous position, and tnDontPaint draws no line to it.
    switch (TreatNulls()) {
    case tnIgnore:
        return IsNewPixelPosition(PX, PY);
    case tnSkip:
        PX = OldX;
        PY = OldY;
        return false;
    case tnDontPaint:
        if (!FDrawAll) {
            if (FDAPStyle == daFirst)
                MoveTo(PX, PY);
            else {
                OldX = PX;
                OldY = PY;
            }
        }
        return false;
    }
    return false;
}

// Draws the collected column as one vertical stroke between its extremes, with the order reversed
// on an inverted axis. OldX and OldY do not change, but the canvas pen is left at the second
// extreme, where the next line begins.
void TFastLineSeries::FlushColumn()
{
    const TChartAxis* v = GetVertAxis();
    if (v && v->Inverted()) {
        DrawTo(OldX, IMax);
        DrawTo(OldX, IMin);
    } else {
        DrawTo(OldX, IMin);
        DrawTo(OldX, IMax);
    }
}

void TFastLineSeries::DrawValue(int ValueIndex)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas())
        return;
    // The drawing loop of the chart calls DrawValue per point: the first call draws the
    // whole pass (one polyline or the skipping loop), the rest find it done.
    if (!IDrawingAllValues) {
        if (!IPassDone && ValueIndex == FirstVisibleIndex)
            DrawAllValues();
        return;
    }
    int px = X(ValueIndex);
    int py = Y(ValueIndex);
    // The usual case skips the null and pixel tests, so repeated pixels are drawn as well.
    if (TreatNulls() == tnIgnore && FDrawAll) {
        DoDrawPoint(ValueIndex, px, py);
        return;
    }
    if (!ShouldDrawPoint(ValueIndex, px, py))
        return;
    if (FDrawAll || FDAPStyle == daFirst) {
        DoDrawPoint(ValueIndex, px, py);
        return;
    }
    // In daMinMax style, points in the current column only widen its range. If a column is entered
    // at y 40 and followed by 55, 30 and 48, the range is 30 to 55, and the first point of the
    // next column triggers the stroke.
    if (px == OldX) {
        IMin = std::min(IMin, py);
        IMax = std::max(IMax, py);
        ISameX = true;
        // No later column will trigger the stroke, so the last visible point does it.
        if (ValueIndex == LastVisibleIndex)
            FlushColumn();
    } else {
        if (ISameX)
            FlushColumn();
        DoDrawPoint(ValueIndex, px, py);
        ISameX = false;
        // An empty range: the first point of the new column is already drawn, and the next one in
        // it sets both ends.
        IMin = INT_MAX;
        IMax = INT_MIN;
    }
}

void TFastLineSeries::NotifyNewValue(TChartSeries* Sender, int ValueIndex)
{
    TCustomAxisPanel* chart = ParentChart();
    if (FAutoRepaint || !chart || !chart->Canvas()) {
        TChartSeries::NotifyNewValue(Sender, ValueIndex);
        return;
    }
    // Real-time adding: only the new segment is drawn, the chart is not repainted.
    const int p = ValueIndex > 0 ? ValueIndex - 1 : 0;
    // The segment starts at the preceding point. When points are skipped and that one lies in the
    // column already reached, the last drawn position is kept instead.
    if (!FDrawAll && X(p) != OldX) {
        OldX = X(p);
        OldY = Y(p);
    } else if (FDrawAll) {
        OldX = X(p);
        OldY = Y(p);
    }
    PrepareCanvas();
    MoveTo(OldX, OldY);
    // Makes DrawValue draw this one point; without the flag it would start a whole pass or do
    // nothing.
    IDrawingAllValues = true;
    DrawValue(ValueIndex);
    IDrawingAllValues = false;
}

int TFastLineSeries::Clicked(int XPos, int YPos)
{
    if (FirstVisibleIndex < 0 || LastVisibleIndex < 0)
        return -1;
    if (TCustomAxisPanel* chart = ParentChart())
        if (chart->Canvas())
            chart->Canvas()->Calculate2DPosition(XPos, YPos, MiddleZ);
    const TPoint P{XPos, YPos};
    TPoint q{0, 0};
    for (int i = FirstVisibleIndex; i <= LastVisibleIndex; ++i) {
        const TPoint p{X(i), Y(i)};
        // An exact hit returns the point itself, while a hit on a segment returns the point where
        // the segment begins.
        if (p == P)
            return i;
        if (i > FirstVisibleIndex) {
            bool hit;
            if (FStairs) {
                // The same corner as in DoDrawPoint, so that clicks match the stairs as drawn;
                // both legs are tested.
                const TPoint corner = FInvertedStairs ? TPoint{q.X, p.Y} : TPoint{p.X, q.Y};
                hit = PointInLine(P, q, corner, FClickTolerance) || PointInLine(P, corner, p, FClickTolerance);
            } else
                hit = PointInLine(P, q, p, FClickTolerance);
            if (hit)
                return i - 1;
        }
        q = p;
    }
    return -1;
}

} // namespace duz
