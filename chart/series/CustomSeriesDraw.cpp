// How a custom series paints itself: decoration passes, the whole-series path and the
// piece of the series that ends at each visible point.
#include "chart/engine/SeriesCompanions.h"
#include "chart/series/CustomSeries.h"
#include "chart/series/SeriesHover.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/engine/AxisPanel.h"
#include "chart/canvas/DuzPath.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesDraw.h"
#include "chart/engine/SeriesPointer.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace duz {

namespace {

// Puts two corners given in any order into left/top/right/bottom order, because the callers pass a
// previous and a current point and either one can be further left or higher up.
TRect Spanned(int X0, int Y0, int X1, int Y1)
{
    return {std::min(X0, X1), std::min(Y0, Y1), std::max(X0, X1), std::max(Y0, Y1)};
}

// Where a face at depth Z lands on the screen.
TRect ProjectedBounds(TCanvas3D* Canvas, const TFourPoints& Face, int Z)
{
    const std::vector<TPoint> seen = Canvas->Calc3DPoints({Face.begin(), Face.end()}, Z);
    return RectFromPolygon(seen.data(), int(seen.size()));
}

}  // namespace

// Opens a blend layer only for a series with transparency and otherwise returns null, which
// EndBlend accepts, so drawing code can pair the two calls without testing first. A canvas that
// supports alpha is handed an empty rectangle; R matters just for the others.
TDuzBlend* TCustomSeries::BeginBlend(const TRect& R)
{
    if (Transparency() <= 0)
        return nullptr;
    TCanvas3D* canvas = ParentChart()->Canvas();
    return canvas->BeginBlending(canvas->SupportsAlpha() ? TRect{0, 0, 0, 0} : R, Transparency());
}

void TCustomSeries::EndBlend(TDuzBlend* Blend)
{
    if (Blend)
        ParentChart()->Canvas()->EndBlending(Blend);
}

// Arms the next pass: with IPassDone still set, DrawValue would return at once and the series
// would not be painted again.
void TCustomSeries::DoBeforeParallel()
{
    IPassDone = false;
}

// Needs IDrawingAllValues set beforehand. Without it, DrawValue takes the call for the chart's own
// loop and tries to start a whole pass instead of painting its point.
void TCustomSeries::DrawOnePass()
{
    SeriesDrawAllValues(this);
}

// Runs one complete paint of the series: template or decorations first, then DoDrawAll as a single
// path, and the point-by-point pass only if DoDrawAll declines. State switched on for the pass
// (quick axis positions, HasTemplate, IDrawingAllValues) is put back at the end, so a new early
// return must restore it too.
void TCustomSeries::DrawAllValues()
{
    TCustomAxisPanel* chart = ParentChart();
    // With nothing to draw, the pass still counts as done, so the chart's remaining DrawValue
    // calls return without trying again.
    if (!chart || !chart->Canvas() || FirstVisibleIndex < 0) {
        IPassDone = true;
        return;
    }
    TCanvas3D* canvas = chart->Canvas();
    IDrawingAllValues = true;
    FDrawCalls = 0;
    // ILinePenReady says the canvas still holds the line pen DrawLine2D last prepared. Code here
    // that changes the canvas pen or starts another pass has to clear it, or a segment would be
    // drawn with a stale pen.
    ILinePenReady = false;
    IClientRect = chart->ChartBounds();
    // Lines take the axes' quick positions for the pass, unless the chart draws each point.
    const bool fastCalc = FDrawLine && !chart->OnDrawValue;
    const bool oldFastCalc = chart->Axes().FastCalc();
    if (fastCalc)
        chart->Axes().SetFastCalc(true);
    HasTemplate = HasVisuals() && Visuals()->Template() != nullptr;
    // A series that draws neither an area nor a line has no path to describe, so it takes the
    // decoration branch even when it has a template.
    const bool templated = HasTemplate && (FDrawArea || FDrawLine);
    if (templated)
        DrawTemplate();
    else
        DrawDecorations();

    // A flat line with neither pen nor pointers would leave nothing to see, so the pen is shown.
    // The setting stays on the pen after the pass.
    if (!chart->View3D() && FDrawLine && !FDrawArea && !FPointer->Visible() && !Pen()->Visible())
        Pen()->Show();

    if (!DoDrawAll(Pen(), SeriesColor(), true)) {
        canvas->AssignBrush(Brush(), SeriesColor(), Brush()->BackColor());
        ILinePenReady = false;
        DrawOnePass();
    }
    // Closes the entity opened in DrawTemplate; both ends depend on the same templated flag, which
    // is why it is computed once.
    if (templated)
        canvas->EndEntity();
    HasTemplate = false;
    if (fastCalc)
        chart->Axes().SetFastCalc(oldFastCalc);
    IDrawingAllValues = false;
    IPassDone = true;
}

// The shadow, emboss and outline passes drawn before the series itself.
void TCustomSeries::DrawDecorations()
{
    // Shadow and emboss: the series once more, in one colour, shifted along both axes.
    auto decoration = [&](TDuzShadow* Deco, int Sign) {
        if (!Deco->Visible() || Deco->Size() == 0)
            return;
        TChartAxis* h = GetHorizAxis();
        TChartAxis* v = GetVertAxis();
        if (!h || !v)
            return;
        // The pass below borrows the series' own settings, so each one is saved here and put back
        // afterwards.
        const TColor oldColor = SeriesColor();
        const TColor explicitColor = ExplicitColor();
        const bool oldEach = FColorEachLine;
        const bool oldPointer = FPointer->Visible();
        const bool oldPen = Pen()->Visible();
        const bool oldEachPoint = ColorEachPoint();
        // Sign gives the direction: with offsets of 3 and 3, the shadow moves by +3, +3 and the
        // emboss by -3, -3.
        const int dx = Sign * Deco->HorizSize(), dy = Sign * Deco->VertSize();
        ChangeInternalColor(Deco->Color());
        // Per-line colours, per-point colours, pointers and the pen are off during the pass, so
        // that everything comes out in the decoration's single colour.
        FColorEachLine = false;
        FPointer->SetVisible(false);
        Pen()->SetVisible(false);
        if (oldEachPoint)
            SetColorEachPoint(false);
        // Both ends of an axis move by the same amount, which shifts the positions without
        // changing the scale. The same amounts must be subtracted after the pass, or the axes
        // would stay displaced for whatever is drawn next.
        h->IStartPos += dx;
        h->IEndPos += dx;
        v->IStartPos += dy;
        v->IEndPos += dy;
        ILinePenReady = false;
        DrawOnePass();
        ILinePenReady = false;
        h->IStartPos -= dx;
        h->IEndPos -= dx;
        v->IStartPos -= dy;
        v->IEndPos -= dy;
        if (oldEachPoint)
            SetColorEachPoint(true);
        Pen()->SetVisible(oldPen);
        FPointer->SetVisible(oldPointer);
        FColorEachLine = oldEach;
        if (explicitColor == clDuzColor)
            ChangeInternalColor(oldColor);
        else
            ChangeInternalColor(explicitColor);
    };
    decoration(FShadow.get(), 1);
    decoration(FEmboss.get(), -1);

    // The whole-path route is tried first, with the outline pen and no pointers. Only when
    // DoDrawAll declines does the block below lend the outline's settings to the series pen and
    // draw point by point.
    if (FOutLine && FOutLine->Visible() && !DoDrawAll(FOutLine.get(), FOutLine->Color(), false)) {
        TDuzPen keptLine;
        keptLine.Assign(Pen());
        if (!keptLine.Visible())
            keptLine.SetWidth(1);
        TDuzPen keptOutline;
        keptOutline.Assign(FOutLine.get());
        const TColor oldColor = SeriesColor();
        ChangeInternalColor(FOutLine->Color());
        Pen()->Assign(FOutLine.get());
        // The outline has to show on both sides of the line painted over it later: an outline of 2
        // around a line of 3 gives 2 * 2 + 3 = 7, leaving 2 on each side.
        Pen()->SetWidth(2 * keptOutline.Width() + keptLine.Width());
        ILinePenReady = false;
        DrawOnePass();
        ILinePenReady = false;
        Pen()->Assign(&keptLine);
        FOutLine->Assign(&keptOutline);
        // The series' own colour comes back in 2D too: the line pen does not follow the
        // series colour here, so taking the pen's would recolour the series.
        ChangeInternalColor(oldColor);
    }
}

// Draws the visible series as one polyline, curve or closed area. False means nothing was painted
// and the caller must go point by point; true means no further pass is needed. Per-line colours,
// separate segments, 3D and a series with neither area nor line are left to the point pass. AColor
// colours the line only; an area outline uses the pen's own colour.
bool TCustomSeries::DoDrawAll(TDuzPen* APen, TColor AColor, bool DrawPointers)
{
    TCustomAxisPanel* chart = ParentChart();
    // A chart point hook (axis breaks) needs every point drawn on its own.
    if ((ColorEachPoint() && FColorEachLine) || !(FDrawArea || FDrawLine) || FDrawStyle == dsSegments ||
        chart->View3D() || chart->OnDrawValue)
        return false;
    TCanvas3D* canvas = chart->Canvas();
    TDuzBlend* blend = BeginBlend({0, 0, 0, 0});
    const int F = FirstVisibleIndex, L = LastVisibleIndex;
    // Starts one point before the first visible one, so the piece that enters from outside the
    // view is part of the path: with F = 5 the path begins at point 4.
    const int start = F > 0 ? F - 1 : F;
    int e = L;
    double f = 0;
    bool partial = false;
    if (DisplayLast < 1) {
        // A DisplayLast below 1 shows just the leading share of the points. With 10 points and
        // 0.25, shown is 2.5, so e becomes 2 and f 0.5: the path runs to point 2 and then part of
        // the way towards point 3.
        const double shown = Count() * double(DisplayLast);
        e = std::min(int(std::trunc(shown)), Count() - 1);
        if (e < start)
            e = start;
        else if (e < Count() - 1) {
            f = shown - std::trunc(shown);
            partial = f > 0;
        }
    }
    if (!partial && e <= start) {
        EndBlend(blend);
        return true;
    }
    std::vector<TPoint> pts;
    // Stairs add a corner per step, hence the factor of two; the extra place leaves room for the
    // partial end point.
    pts.reserve(std::size_t(e - start + 2) * (FStairs ? 2 : 1));
    for (int i = start; i <= e; ++i) {
        const TPoint p{CalcXPos(i), CalcYPos(i)};
        pts.push_back(p);
        // The corner of a step goes before the next point. From (10,50) to (20,30) it is (20,50)
        // for plain stairs and (10,30) for inverted ones. The last point has no next one and adds
        // no corner.
        if (FStairs && i < e) {
            const TPoint n{CalcXPos(i + 1), CalcYPos(i + 1)};
            pts.push_back(FInvertedStairs ? TPoint{p.X, n.Y} : TPoint{n.X, p.Y});
        }
    }
    if (partial) {
        // The end of the partial piece lies f axis units past point e, and its value is
        // interpolated on the line from e to e + 1. The partial flag implies e < Count() - 1, so
        // point e + 1 exists.
        const double v = NotMandatoryValueList()->GetValue(e) + f;
        const int pos = PositionAxis()->CalcPosValue(v);
        const int val = CalcPosLeftRight(v, e + 1, e);
        pts.push_back(YMandatory() ? TPoint{pos, val} : TPoint{val, pos});
    }
    auto pointers = [&]() {
        // Begins at F rather than start, since the lead-in point outside the view gets no pointer.
        // Null points get none either.
        for (int i = F; i <= e; ++i)
            if (!IsNull(i))
                DrawPointer(CalcXPos(i), CalcYPos(i), GetValueColor(i), i);
        if (partial && e + 1 < Count() && !IsNull(e + 1)) {
            const unsigned alpha = unsigned(255 - DuzRound(f * 255));
            TDuzPen* pen = FPointer->Pen();
            const TColor oldPen = pen->Color();
            // The pointer's own pen is recoloured for this single draw, so its old colour has to
            // be put back before later points use it.
            pen->SetColor(TDuzCanvas::ColorFrom(oldPen, alpha));
            DrawPointer(CalcXPos(e + 1), CalcYPos(e + 1), TDuzCanvas::ColorFrom(GetValueColor(e + 1), alpha), e + 1);
            pen->SetColor(oldPen);
        }
    };
    const bool withPointers = DrawPointers && FPointer->Visible();
    if (withPointers && FPointerBehind)
        pointers();
    if (FDrawArea) {
        canvas->AssignVisiblePenColor(APen, APen->Color());
        // The outline pass gives its colour to the pen only: the fill stays the series'.
        canvas->AssignBrush(FAreaBrush.get(), SeriesColor(), FAreaBrush->Color());
        // The base is one straight line at the origin of point e. For points (10,50) and (20,30)
        // with the origin at 100, the shape is closed through (20,100) and (10,100). Using the
        // ends of pts keeps the base under the partial end point as well.
        const int o = GetOriginPos(e);
        const TPoint lastBase = YMandatory() ? TPoint{pts.back().X, o} : TPoint{o, pts.back().Y};
        const TPoint firstBase = YMandatory() ? TPoint{pts.front().X, o} : TPoint{o, pts.front().Y};
        if (FDrawStyle == dsCurve) {
            // The curve through the points, closed along the origin, as one path.
            if (std::unique_ptr<TDuzBasePath> path(canvas->CreatePath()); path) {
                path->MoveTo(pts.front());
                path->Curve(pts.data(), int(pts.size()), 0.5f, false);
                path->LineTo(lastBase);
                path->LineTo(firstBase);
                path->Close();
                path->Draw(canvas);
            }
        } else {
            std::vector<TPoint> poly = pts;
            poly.push_back(lastBase);
            poly.push_back(firstBase);
            canvas->PolygonWithZ(poly.data(), int(poly.size()), StartZ);
        }
        ++FDrawCalls;
        if (FAreaLinesPen->Visible()) {
            canvas->AssignVisiblePen(FAreaLinesPen.get());
            const bool vertical = YMandatory();
            // Each point after the first of the path gets a line to its own origin; the starting
            // edge gets none.
            for (int i = start + 1; i <= e; ++i) {
                const int x = CalcXPos(i), y = CalcYPos(i), oi = GetOriginPos(i);
                if (vertical)
                    canvas->Line(x, y, x, oi);
                else
                    canvas->Line(x, y, oi, y);
            }
        }
    } else {
        canvas->AssignVisiblePenColor(APen, AColor);
        if (FDrawStyle == dsAll)
            canvas->Polyline(pts.data(), int(pts.size()));
        else {
            // A clear brush keeps the open curve from being filled.
            canvas->Brush()->SetStyle(bsClear);
            canvas->Curve(pts.data(), int(pts.size()), 0.5f, false, float(StartZ));
        }
        ++FDrawCalls;
    }
    if (withPointers && !FPointerBehind)
        pointers();
    EndBlend(blend);
    return true;
}

// Gives the screen position, on the value axis, of the straight line through two points at the
// axis position Value. Positions 2 and 4 with values 10 and 30 give 20 at 3. Value is not limited
// to the range between the points, so the line may be extended past them. A missing axis or an
// index out of range gives 0.
int TCustomSeries::CalcPosLeftRight(double Value, int Index, int PrevIndex)
{
    TChartAxis* axis = ValueAxis();
    if (!axis || Index < 0 || Index >= Count() || PrevIndex < 0 || PrevIndex >= Count())
        return 0;
    const TChartValueList* pos = NotMandatoryValueList();
    const TChartValueList* val = MandatoryValueList();
    const double a = pos->GetValue(PrevIndex), b = pos->GetValue(Index);
    const double yj = val->GetValue(PrevIndex), yk = val->GetValue(Index);
    // Points at equal positions would make the divisions below divide by zero; the previous
    // point's value is taken instead.
    if (b == a)
        return axis->CalcPosValue(yj);
    double w;
    // On a logarithmic axis the drawn line is straight in the logarithms, so those are
    // interpolated: halfway between 10 and 1000 lies 100, not 505. A value of zero or less has no
    // logarithm and gives 0.
    if (axis->Logarithmic())
        w = yj > 0 && yk > 0 ? std::exp(std::log(yj) + (std::log(yk) - std::log(yj)) * (Value - a) / (b - a)) : 0;
    else
        w = (Value - a) * (yk - yj) / (b - a) + yj;
    return axis->CalcPosValue(w);
}

// Brings a far-off end of a segment back into the drawable range along the segment's own line. A
// is the coordinate along the position axis and B the one along the value axis. If A is within the
// limit, both are left alone, however large B is.
void TCustomSeries::CheckMaxPixelXY(int i, int& A, int& B)
{
    const int limit = DuzMaxPixelPosLine;
    if (A >= -limit && A <= limit)
        return;
    // A moves to the limit on its own side, and B is recomputed there so the slope is kept. If B
    // is still too large, A is cut to a third and tried again, five tries in all, so the last uses
    // about 1/81 of the limit.
    int t = A > 0 ? limit : -limit;
    const TChartAxis* pos = PositionAxis();
    const int j = pos && pos->Inverted() ? i + 1 : i - 1;
    for (int tries = 1;; ++tries) {
        B = CalcPosLeftRight(pos ? pos->CalcPosPoint(t) : 0, i, j);
        if ((B >= -limit && B <= limit) || tries == 5)
            break;
        t /= 3;
    }
    // A nearly upright line can still be out of range after the last try, and then B is clamped at
    // the cost of the exact slope.
    B = std::clamp(B, -limit, limit);
    A = t;
}

// Both ends are corrected against the same point i, so they slide along the same segment. The
// arguments swap for a horizontal series because CheckMaxPixelXY expects the position coordinate
// first. The previous end is looked at only when it lies outside the chart.
void TCustomSeries::TryFixOverflowCoordinates(int i)
{
    TCustomAxisPanel* chart = ParentChart();
    if (YMandatory()) {
        if (OldX < 0 || OldX > chart->Width())
            CheckMaxPixelXY(i, OldX, OldY);
        CheckMaxPixelXY(i, X, Y);
    } else {
        if (OldY < 0 || OldY > chart->Height())
            CheckMaxPixelXY(i, OldY, OldX);
        CheckMaxPixelXY(i, Y, X);
    }
}

void TCustomSeries::DrawPointer(int AX, int AY, TColor AColor, int ValueIndex)
{
    // The pointer is asked for by index, so visibility is tested on the object returned, in
    // addition to the callers' test of FPointer.
    TSeriesPointer* P = FPointer->InternalGet(ValueIndex);
    if (!P->Visible())
        return;
    ILinePenReady = false;
    TCanvas3D* canvas = ParentChart()->Canvas();
    // The pointer brush's own colour wins over the colour passed in, unless the brush is clear or
    // has no colour set.
    if (P->Brush()->Color() != clDuzColor && P->Brush()->Style() != bsClear)
        AColor = P->Brush()->Color();
    P->PrepareCanvas(canvas, AColor);
    PrepareHoverPen(this, canvas, ValueIndex);
    const TSeriesPointerStyle style = DoGetPointerStyle(ValueIndex);
    // The event may have changed the pointer: its settings again.
    if (OnGetPointerStyle)
        P->PrepareCanvas(canvas, AColor);
    canvas->BeginEntity(QStringLiteral("SeriesPointer"), nullptr, P->Transform());
    // Without a visual for this index, even the psVisual style goes through the pointer's own
    // Draw.
    TVisualBlock* visual = style == psVisual && HasVisuals() ? Visuals()->GetVisual(ValueIndex) : nullptr;
    // The size properties are half extents: AX = 100 with a HorizSize of 4 spans 96 to 104.
    if (visual)
        DrawVisual({AX - P->HorizSize(), AY - P->VertSize(), AX + P->HorizSize(), AY + P->VertSize()}, P, visual,
                   AColor);
    else
        P->Draw(AX, AY, AColor, style);
    canvas->EndEntity();
}

void TCustomSeries::DrawVisual(const TRect& Rect, TSeriesPointer* Pointer, TVisualBlock* Visual, TColor Color)
{
    TCustomAxisPanel* chart = ParentChart();
    Visual->SetBounds(Rect, Pointer->GetStartZ(), Pointer->GetEndZ(), chart->ChartHeight);
    Visual->DrawBlock(chart->Canvas(), Pen(), Brush(), chart->ChartHeight, Color, Transparency());
}

// Opens the entity that DrawAllValues closes after the series is drawn. In between,
// AddTemplatePoint feeds the block's path, so the path is cleared here or the previous pass's
// points would remain in it.
void TCustomSeries::DrawTemplate()
{
    TCustomAxisPanel* chart = ParentChart();
    TVisualBlock* block = Visuals()->Template();
    block->IsCloneable = false;
    const TChartAxis* v = YMandatory() ? GetVertAxis() : GetHorizAxis();
    const int first = FirstVisibleIndex, last = std::max(FirstVisibleIndex, LastVisibleIndex);
    const double top = MandatoryValueList()->MaxValue(), bottom = MandatoryValueList()->MinValue();
    TRect r{CalcXPos(first), v ? v->CalcPosValue(top) : 0, CalcXPos(last), v ? v->CalcPosValue(bottom) : 0};
    block->SetBounds(r, StartZ, EndZ, chart->ChartHeight);
    block->ClearPath();
    chart->Canvas()->BeginEntity(block->Name(), block, nullptr);
}

void TCustomSeries::TryDrawPointer(int i)
{
    if (FPointer->Visible() && CurColor != clNone)
        DrawPointer(X, Y, CurColor, i);
}

// Draws the pointer of the point before i, not of i. The piece ending at i touches that earlier
// point, so with pointers in front its pointer must wait until the piece is painted. DrawPoint
// calls this before and after the piece, and only the call whose Behind matches FPointerBehind
// does anything.
void TCustomSeries::PointersPhase(int i, bool Behind)
{
    if (!FPointer->Visible() || FPointerBehind != Behind)
        return;
    // From here the piece takes point i's own colour (an area drawn backwards had the next
    // point's), and so does the pointer drawn with it next time.
    CurColor = GetValueColor(i);
    const TColor c = CurColor;
    if (IOldHidden)
        ;  // the previous point sits in a break's gap: no pointer there
    else if (OldColor != clNone)
        DrawPointer(OldX, OldY, OldColor, INeighbour);
    else if (TreatNulls() != tnDontPaint)
        DrawPointer(OldX, OldY, c, INeighbour);
    // No later piece will bring out the last point's pointer, so it is drawn here.
    if (i == LastDisplayedIndex())
        TryDrawPointer(i);
}

// Has two roles. Outside a pass, the first call paints the whole series and the rest return.
// Inside a pass, it paints the piece ending at this point, starting from the Old fields left by
// the previous call, so points must come in display order.
void TCustomSeries::DrawValue(int ValueIndex)
{
    if (!IDrawingAllValues) {
        // The chart's loop calls each point: the first call draws the whole pass.
        if (!IPassDone)
            DrawAllValues();
        return;
    }
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D* canvas = chart->Canvas();
    const int i = ValueIndex;
    const bool forward = DrawValuesForward();
    const int F = FirstDisplayedIndex(), L = LastDisplayedIndex();
    // A piece keeps its colour in either drawing direction: the one between points 2 and 3 takes
    // 3's colour forwards, where it ends at 3, and also backwards, where an area reaches it at
    // point 2.
    CurColor = (!forward && FDrawArea && i + 1 < Count()) ? GetValueColor(i + 1) : GetValueColor(i);
    X = CalcXPos(i);
    Y = CalcYPos(i);
    // A skipped null takes over the previous position, so DrawPoint finds no distance to cover and
    // the next real point joins the last one. At the start there is no previous position, so the
    // first non-null point after it is used; if there is none, the null's own position stays.
    if (TreatNulls() == tnSkip && IsNull(i)) {
        if (i != F) {
            X = OldX;
            Y = OldY;
        } else {
            for (int j = i + 1; j < Count(); ++j)
                if (!IsNull(j)) {
                    X = CalcXPos(j);
                    Y = CalcYPos(j);
                    break;
                }
        }
    }
    // After an unpainted null, the start of the piece moves onto this point. Its length becomes
    // zero and DrawPoint leaves the gap open.
    if (i != F && OldColor == clNone && TreatNulls() == tnDontPaint) {
        OldX = X;
        OldY = Y;
    }
    BottomPos = GetOriginPos(i);
    const bool last = i == L;
    // The point at the other end of the piece, kept within the visible range. Hover pens and the
    // delayed pointer go by this index.
    INeighbour = forward ? std::max(i - 1, FirstVisibleIndex) : std::min(i + 1, LastVisibleIndex);
    ICurrent = i;
    if (canvas->Brush()->Color() != CurColor)
        canvas->Brush()->SetColor(CurColor);
    const bool fullRotation = canvas->SupportsFullRotation();
    // No piece between displayed points ends at the first one, so this branch only sets up the
    // start and, drawing forwards, the lead-in from a point outside the view.
    if (i == F) {
        if (FDark3D)
            tmpDark3DRatio = chart->SeriesWidth3D == 0
                                 ? 1.0
                                 : std::fabs(double(chart->SeriesHeight3D) / double(chart->SeriesWidth3D));
        if (F == FirstVisibleIndex && i > 0)
            DrawPreviousPoint(i);
        else if (HasTemplate && (FDrawArea || FDrawLine))
            AddTemplatePoint(i, false);
        // If the first point is also the last, no later piece would draw its pointer. A canvas
        // with full rotation draws each pointer with its own point instead of delaying it.
        if (last || fullRotation)
            TryDrawPointer(i);
        // A canvas turning all round sees the area's start side too.
        if (!HasTemplate && FDrawArea && chart->View3D() && fullRotation) {
            if (YMandatory())
                canvas->RectangleZ(X, std::min(Y, BottomPos), std::max(Y, BottomPos), StartZ, EndZ);
            else
                canvas->RectangleY(std::min(X, BottomPos), Y, std::max(X, BottomPos), StartZ, EndZ);
        }
    } else if (last) {
        DrawPoint(i, !fullRotation);
        // Drawing backwards, the lead-in piece comes last, because point i - 1 lies beyond the end
        // of the pass.
        if (F == LastVisibleIndex && i > 0)
            DrawPreviousPoint(i);
        if (fullRotation)
            TryDrawPointer(i);
    } else if (fullRotation) {
        DrawPoint(i, false);
        TryDrawPointer(i);
    } else
        DrawPoint(i, true);
    // Hands this point over as the start of the next piece. It has to follow the drawing above,
    // which still needs the old values, and it also replaces those DrawPreviousPoint put there.
    OldX = X;
    OldY = Y;
    OldBottomPos = BottomPos;
    OldColor = CurColor;
    IOldHidden = false;
}

// Handles a value inside an axis break by running the line from the previous point to the middle
// of the gap. It then leaves that middle as the start for the next point, so the line carries on
// from there.
void TCustomSeries::DrawHiddenValue(int ValueIndex, double Start, double End, int GapSize, TChartAxis* Axis)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!IDrawingAllValues || !chart || !chart->Canvas() || !Axis)
        return;
    TCanvas3D* canvas = chart->Canvas();
    const bool horizontal = Axis->Horizontal();
    // Half the gap from its start edge, towards where the gap opens.
    const int half = GapSize / 2;
    // With the start edge at 200 and a gap of 10, the middle is 205 on a normal horizontal axis
    // and 195 on a normal vertical one, where larger values lie higher up. An inverted axis swaps
    // the two.
    const int gapMiddle = Axis->CalcPosValue(Start) + (horizontal != Axis->Inverted() ? half : -half);
    const int newX = horizontal ? gapMiddle : CalcXPos(ValueIndex);
    const int newY = horizontal ? CalcYPos(ValueIndex) : gapMiddle;
    const int previous = DrawValuesForward() ? ValueIndex - 1 : ValueIndex + 1;
    const bool hasPrevious = ValueIndex != FirstDisplayedIndex() && previous >= 0 && previous < Count();
    if (hasPrevious) {
        const double before = horizontal ? XValues()->GetValue(previous) : YValues()->GetValue(previous);
        // A previous value inside the same range means the stretch lies wholly within the gap, so
        // it is drawn with a clear pen.
        if (Start <= before && before <= End)
            canvas->Pen()->SetStyle(psClear);
        else
            LinePrepareCanvas(canvas, SeriesColor());
        ILinePenReady = false;
        if (chart->View3D()) {
            canvas->MoveTo3D(OldX, OldY, MiddleZ);
            canvas->LineTo3D(newX, newY, MiddleZ);
        } else {
            canvas->Line(OldX, OldY, newX, newY);
        }
        ++FDrawCalls;
    }
    // The previous point's pointer has to be drawn now: IOldHidden makes PointersPhase leave it
    // out when the next visible point comes.
    if (hasPrevious && !IOldHidden && FPointer->Visible()) {
        // After a null point the pointer takes the brush colour, unless nulls are not painted.
        if (OldColor != clNone)
            DrawPointer(OldX, OldY, OldColor, previous);
        else if (TreatNulls() != tnDontPaint)
            DrawPointer(OldX, OldY, Brush()->Color() == clDuzColor ? SeriesColor() : Brush()->Color(), previous);
    }
    OldX = newX;
    OldY = newY;
    IOldHidden = true;
}

// Draws the piece from point i - 1, outside the view, to i. An area starts at the real previous
// point, with its own origin; a line starts at the chart edge, at the value interpolated there.
// Pointers are left out, as the previous point is not visible.
void TCustomSeries::DrawPreviousPoint(int i)
{
    const int p = i - 1;
    const TCustomAxisPanel* chart = ParentChart();
    if (FDrawArea) {
        OldX = CalcXPos(p);
        OldY = CalcYPos(p);
        OldBottomPos = GetOriginPos(p);
    } else if (YMandatory()) {
        const TChartAxis* h = GetHorizAxis();
        OldX = h->Inverted() ? chart->ChartRect.Right : chart->ChartRect.Left;
        // Stairs hold the previous point's value up to the step, so at the edge that value is used
        // without interpolation.
        OldY = FStairs ? CalcYPos(p) : CalcPosLeftRight(h->CalcPosPoint(OldX), i, p);
    } else {
        const TChartAxis* v = GetVertAxis();
        OldY = v->Inverted() ? chart->ChartRect.Top : chart->ChartRect.Bottom;
        OldX = FStairs ? CalcXPos(p) : CalcPosLeftRight(v->CalcPosPoint(OldY), i, p);
    }
    OldColor = GetValueColor(p);
    if (!IsNull(p))
        DrawPoint(i, false);
}

// Adds a point to the template's path, with heights counted from the bottom of the chart: a
// ChartHeight of 300 and a Y of 120 give 180. WithStep puts the stair corner in first and needs a
// valid previous point, so the first point is added without it.
void TCustomSeries::AddTemplatePoint(int i, bool WithStep)
{
    TVisualBlock* block = Visuals()->Template();
    // A point without an explicit colour passes clDuzColor on, unless the series colours each
    // point.
    TColor c = HasColorList() && i < int(ColorList()->size()) ? (*ColorList())[std::size_t(i)] : clDuzColor;
    if (c == clDuzColor && ColorEachPoint())
        c = GetValueColor(i);
    const float h = float(ParentChart()->ChartHeight);
    if (WithStep)
        block->AddPathPoint(FInvertedStairs ? float(OldX) : float(X), FInvertedStairs ? h - Y : h - OldY, c);
    block->AddPathPoint(float(X), h - Y, c);
}

// Draws the piece from the Old position to X, Y, between the two pointer phases. A zero-length
// piece or a null's piece is not painted, but its pointers still are.
void TCustomSeries::DrawPoint(int i, bool DrawPointers)
{
    TCustomAxisPanel* chart = ParentChart();
    if (DrawPointers)
        PointersPhase(i, true);
    const bool same = X == OldX && Y == OldY;
    if (HasTemplate && (FDrawArea || FDrawLine)) {
        // Described to the template block instead of painted.
        AddTemplatePoint(i, FStairs);
    } else if (!same && !(CurColor == clNone && TreatNulls() != tnIgnore)) {
        // In 3D the ribbon goes first and the area's face is painted over it. In 2D an area does
        // not pass through DrawLine2D, since DrawArea2Or3D draws its own top line.
        if (chart->View3D() && (FDrawArea || FDrawLine))
            DrawLine3D(i);
        if (FDrawArea)
            DrawArea2Or3D(i);
        else if (!chart->View3D() && FDrawLine)
            DrawLine2D(i);
    }
    if (DrawPointers)
        PointersPhase(i, false);
}

void TCustomSeries::DrawLine2D(int i)
{
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D* canvas = chart->Canvas();
    TColor c = CurColor;
    if (FColorEachLine)
        c = GetValueColor(i);
    else if (Pen()->Color() != SeriesColor())
        c = Pen()->Color();
    TRect span = Spanned(OldX, OldY, X, Y);
    // A level or upright segment would have an empty rectangle, so it is made one pixel thick for
    // the overlap test below.
    if (span.Right == span.Left)
        ++span.Right;
    if (span.Bottom == span.Top)
        ++span.Bottom;
    // Segments wholly outside the chart are dropped before the pen is touched, so the cached pen
    // remains valid.
    if (!DuzRectIntersects(span, IClientRect))
        return;
    TryFixOverflowCoordinates(i);
    // The canvas keeps the line pen between segments of one colour.
    const TColor lineColor = (ColorEachPoint() && !FPointer->Visible()) || FColorEachLine ? c : SeriesColor();
    TDuzPen* hover = SeriesTryHoverPen(this, Pen(), INeighbour);
    if (hover != Pen()) {
        // The segment that leaves the hovered point takes the hover pen.
        canvas->AssignVisiblePen(hover);
        ILinePenReady = false;
    } else if (!ILinePenReady || ILinePenColor != lineColor) {
        LinePrepareCanvas(canvas, lineColor);
        ILinePenReady = true;
        ILinePenColor = lineColor;
    }
    const int w = Pen()->Width();
    // The box is computed after the overflow correction and widened by the pen width, because the
    // stroke reaches beyond its end points.
    TRect box = Spanned(OldX, OldY, X, Y);
    box = {box.Left - w, box.Top - w, box.Right + w, box.Bottom + w};
    TDuzBlend* blend = BeginBlend(box);
    canvas->MoveTo(OldX, OldY);
    if (FStairs) {
        if (FInvertedStairs)
            canvas->LineTo(OldX, Y);
        else
            canvas->LineTo(X, OldY);
    }
    canvas->LineTo(X, Y);
    ++FDrawCalls;
    EndBlend(blend);
}

// Paints the piece as a ribbon from StartZ to EndZ: stairs as a tread and a riser, others as one
// sloping plane, with an optional front face of FLineHeight below the line.
void TCustomSeries::DrawLine3D(int i)
{
    ILinePenReady = false;
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D* canvas = chart->Canvas();
    TColor d;
    if (FColorEachLine || FDrawArea)
        d = GetAreaBrushColor(Brush()->Color() == clDuzColor ? CurColor : Brush()->Color());
    else
        d = SeriesColor();
    if (Brush()->HasImage())
        chart->SetBrushCanvas(d, Brush(), clWhite);
    else {
        canvas->Brush()->SetStyle(LineBrush());
        canvas->Brush()->SetColor(d);
    }
    canvas->AssignVisiblePen(SeriesTryHoverPen(this, Pen(), INeighbour));
    if (FStairs) {
        const int z0 = StartZ, z1 = EndZ;
        // Q is the point before P in the data's order: drawing backwards they swap.
        const bool forward = DrawValuesForward();
        const TPoint q = forward ? TPoint{OldX, OldY} : TPoint{X, Y};
        const TPoint p = forward ? TPoint{X, Y} : TPoint{OldX, OldY};
        const bool vertical = YMandatory();
        // A tread keeps the value along the position axis; a riser changes it at one position.
        auto tread = [&](const TPoint& A, const TPoint& B, const TPoint& Level) {
            if (vertical)
                canvas->RectangleY(std::min(A.X, B.X), Level.Y, std::max(A.X, B.X), z0, z1);
            else
                canvas->RectangleZ(Level.X, std::min(A.Y, B.Y), std::max(A.Y, B.Y), z0, z1);
        };
        auto riser = [&](const TPoint& At, const TPoint& A, const TPoint& B) {
            // Only the riser is darkened; the brush goes back to d afterwards so that the next
            // face keeps the normal colour.
            if (FDark3D)
                canvas->Brush()->SetColor(ApplyDark(d, DarkColorQuantity));
            if (vertical)
                canvas->RectangleZ(At.X, std::min(A.Y, B.Y), std::max(A.Y, B.Y), z0, z1);
            else
                canvas->RectangleY(std::min(A.X, B.X), At.Y, std::max(A.X, B.X), z0, z1);
            canvas->Brush()->SetColor(d);
        };
        // Plain stairs keep Q's value up to P and then step; inverted ones step at Q and run on at
        // P's value.
        if (FInvertedStairs) {
            riser(q, q, p);
            tread(q, p, p);
        } else {
            tread(q, p, q);
            riser(p, q, p);
        }
        ++FDrawCalls;
        return;
    }
    const int w = Pen()->Width();
    if (FLineHeight > 0 && !FDrawArea) {
        TFourPoints face{TPoint{X, Y}, TPoint{OldX, OldY}, TPoint{OldX, OldY + FLineHeight},
                         TPoint{X, Y + FLineHeight}};
        TDuzBlend* blend = nullptr;
        if (Transparency() > 0) {
            const TRect r = ProjectedBounds(canvas, face, StartZ);
            blend = BeginBlend({r.Left - w, r.Top - w, r.Right + w, r.Bottom + w});
        }
        canvas->PlaneWithZ(face, StartZ);
        // The thickness of the line is visible at its end, so the last piece gets a closing face.
        if (i == LastDisplayedIndex())
            canvas->RectangleZ(X, Y, Y + FLineHeight, StartZ, EndZ);
        EndBlend(blend);
    }
    TColor brush = d;
    // Slopes steeper than the chart's depth ratio are shaded. With a ratio of 0.5, going from
    // (10,100) to (20,90) gives 1 and is darkened, while ending at (20,98) gives 0.2 and is not.
    // An upright piece is left out, as it would divide by zero.
    if (FDark3D && !canvas->SupportsFullRotation() && X != OldX && tmpDark3DRatio != 0 &&
        tmpDark3DRatio < double(OldY - Y) / double(X - OldX))
        brush = ApplyDark(d, DarkColorQuantity);
    if (canvas->Monochrome())
        brush = clWhite;
    chart->SetBrushCanvas(brush, Brush(), Brush()->BackColor());
    TDuzBlend* blend = nullptr;
    if (Transparency() > 0) {
        // The four corners of the ribbon are projected with the pen width added in depth, so the
        // blend area also takes in the outline.
        const TPoint seen[4] = {canvas->Calculate3DPosition(OldX, OldY, StartZ - w),
                                canvas->Calculate3DPosition(X, Y, StartZ - w),
                                canvas->Calculate3DPosition(OldX, OldY, EndZ + w),
                                canvas->Calculate3DPosition(X, Y, EndZ + w)};
        blend = BeginBlend(RectFromPolygon(seen, 4));
    }
    canvas->Plane3D({OldX, OldY}, {X, Y}, StartZ, EndZ);
    ++FDrawCalls;
    EndBlend(blend);
    canvas->Brush()->SetColor(d);
}

// Paints the area under one piece, with side faces in 3D and its own top line. A sloping piece is
// a quadrilateral, a stair piece a rectangle, and stairs also need their edge lines drawn again.
void TCustomSeries::DrawArea2Or3D(int i)
{
    ILinePenReady = false;
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D* canvas = chart->Canvas();
    const TColor areaBack = FAreaBrush->BackColor();
    canvas->Brush()->SetColor(GetAreaBrushColor(areaBack == clDuzColor ? CurColor : areaBack));
    // The piece leaving the hovered point is outlined with the hover pen.
    if (TDuzPen* hover = SeriesTryHoverPen(this, FAreaLinesPen.get(), INeighbour); hover != FAreaLinesPen.get())
        canvas->AssignVisiblePen(hover);
    else if (FAreaLinesPen->Visible() && FAreaLinesPen->Color() != clDuzColor)
        canvas->AssignVisiblePenColor(FAreaLinesPen.get(), FAreaLinesPen->Color());
    else
        canvas->AssignVisiblePenColor(FAreaLinesPen.get(), CurColor);
    TryFixOverflowCoordinates(i);

    TColor b = FAreaBrush->Color() == clDuzColor ? SeriesColor() : FAreaBrush->Color();
    if (FAreaBrush->HasImage() && b == FAreaBrush->Color())
        b = clWhite;
    // The resolved fill is kept because the side face may darken the brush and the front has to
    // return to this colour.
    const TColor fill = canvas->Brush()->Color();
    chart->SetBrushCanvas(fill, FAreaBrush.get(), b);
    const bool is3D = chart->View3D();
    const bool vertical = YMandatory();
    if (is3D) {
        const bool gapNext = i + 1 < Count() && IsNull(i + 1) && TreatNulls() == tnDontPaint;
        const bool gapPrev = i > 0 && IsNull(i - 1) && TreatNulls() == tnDontPaint;
        // A side face shows only where the area stops: at the last displayed point, or next to a
        // null that is not painted.
        if (i == LastDisplayedIndex() || gapNext || gapPrev) {
            if (FDark3D)
                canvas->Brush()->SetColor(ApplyDark(fill, DarkColorQuantity));
            const TPoint near = canvas->Calculate3DPosition(X, Y, StartZ);
            const TPoint far = vertical ? canvas->Calculate3DPosition(X, BottomPos, EndZ)
                                        : canvas->Calculate3DPosition(BottomPos, Y, EndZ);
            TDuzBlend* blend = BeginBlend(Spanned(near.X, near.Y, far.X, far.Y));
            if (vertical)
                canvas->RectangleZ(X, std::min(Y, BottomPos), std::max(Y, BottomPos), StartZ, EndZ);
            else
                canvas->RectangleY(std::min(X, BottomPos), Y, std::max(X, BottomPos), StartZ, EndZ);
            EndBlend(blend);
            chart->SetBrushCanvas(fill, FAreaBrush.get(), b);
        }
    }
    const int rotation = chart->View3DOptions() ? chart->View3DOptions()->Rotation() : 0;
    // Picks the depth that faces the viewer: a rotation of 45 gives StartZ, one of 180 gives EndZ.
    const int front = rotation < 91 || rotation > 269 ? StartZ : EndZ;
    if (!FStairs) {
        TFourPoints quad = vertical ? TFourPoints{TPoint{OldX, OldBottomPos}, TPoint{OldX, OldY}, TPoint{X, Y},
                                                  TPoint{X, BottomPos}}
                                    : TFourPoints{TPoint{OldBottomPos, OldY}, TPoint{OldX, OldY}, TPoint{X, Y},
                                                  TPoint{BottomPos, Y}};
        TDuzBlend* blend = nullptr;
        if (Transparency() > 0)
            blend = BeginBlend(is3D ? ProjectedBounds(canvas, quad, StartZ) : RectFromPolygon(quad.data(), 4));
        if (is3D) {
            canvas->PlaneWithZ(quad, front);
            // A canvas that turns all round can show the back as well, so that face is painted
            // too.
            if (canvas->SupportsFullRotation())
                canvas->PlaneWithZ(quad, EndZ);
        } else
            canvas->Polygon(quad.data(), 4);
        ++FDrawCalls;
        EndBlend(blend);
        // The piece leaving the hovered point shows its top line even with the pen hidden.
        TDuzPen* top = SeriesTryHoverPen(this, Pen(), INeighbour);
        if (Pen()->Visible() || top != Pen()) {
            canvas->AssignVisiblePen(top);
            if (is3D)
                canvas->LineWithZ(OldX, OldY, X, Y, StartZ);
            else
                canvas->Line(OldX, OldY, X, Y);
        }
        return;
    }
    // Q is the point before P in the data's order: drawing backwards they swap.
    const bool forward = DrawValuesForward();
    const int qx = forward ? OldX : X, qy = forward ? OldY : Y;
    const int px = forward ? X : OldX, py = forward ? Y : OldY;
    TRect r;
    // The step's height comes from Q for plain stairs and from P for inverted ones. With Q at
    // (10,50) and P at (20,30), drawn forwards, the rectangle spans 10 to 21 and its level is 50
    // or 30.
    if (vertical) {
        if (FInvertedStairs)
            r = Spanned(OldX, BottomPos, X + 1, py);
        else
            r = Spanned(OldX, OldBottomPos, X + 1, qy);
    } else {
        const int level = FInvertedStairs ? px : qx;
        r = Spanned(BottomPos, OldY + 1, level + 1, Y);
    }
    TDuzBlend* blend = BeginBlend(is3D ? canvas->RectFromRectZ(r, StartZ) : r);
    if (is3D) {
        canvas->RectangleWithZ(r, StartZ);
        if (canvas->SupportsFullRotation())
            canvas->RectangleWithZ(r, EndZ);
    } else
        canvas->DoRectangle(r);
    ++FDrawCalls;
    EndBlend(blend);
    if (!Pen()->Visible())
        return;
    canvas->AssignVisiblePen(Pen());
    // Lines given along the position axis (s) and the value axis (v), turned for a
    // horizontal series.
    auto line = [&](int s0, int v0, int s1, int v1) {
        const TPoint a = vertical ? TPoint{s0, v0} : TPoint{v0, s0};
        const TPoint b = vertical ? TPoint{s1, v1} : TPoint{v1, s1};
        if (is3D)
            canvas->LineWithZ(a.X, a.Y, b.X, b.Y, StartZ);
        else
            canvas->Line(a.X, a.Y, b.X, b.Y);
    };
    const int qs = vertical ? qx : qy, qv = vertical ? qy : qx;
    const int ps = vertical ? px : py, pv = vertical ? py : px;
    // The point before Q in the data's order, and whether P has a step after it.
    const int beforeQ = forward ? i - 2 : i + 2;
    const bool hasNext = forward ? i < LastVisibleIndex : i > FirstVisibleIndex;
    const int first = FirstDisplayedIndex();
    const bool hasBeforeQ = forward ? i > first + 1 : i < first - 1;
    if (!FInvertedStairs) {
        line(qs, qv, ps, qv);
        if (hasNext)
            line(ps, qv, ps, pv);
        // This piece's rectangle covers the previous step's riser at Q.
        if (hasBeforeQ) {
            // Only the value of the earlier point is needed, since the riser drawn again stands at
            // Q's position.
            const int v = vertical ? CalcYPos(beforeQ) : CalcXPos(beforeQ);
            line(qs, qv, qs, v);
        }
    } else {
        // Inverted stairs run at P's value and have their riser at Q, so the current piece holds
        // both lines and no earlier point is looked up.
        line(qs, pv, ps, pv);
        if (hasBeforeQ)
            line(qs, qv, qs, pv);
    }
}

}  // namespace duz
