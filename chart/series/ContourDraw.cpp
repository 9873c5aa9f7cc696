// Drawing of the contour series: level lines with marks along them, pointers on their points,
// single marks of extreme levels that form no line, and the frame.
#include "chart/series/Contour.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzBlend.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/Geometry.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/engine/SeriesSource.h"
#include "chart/series/IsoSurface.h"
#include "platform/text/Format.h"

#include <cmath>
#include <numbers>

namespace duz {

// What one drawing or tracing needs from a level, copied out in PrepareLevels. Level and Pen point
// at objects that belong to the series or its levels, so an entry must not outlive them. Color
// serves fills, pointers and single marks, LineColor the line itself.
struct TContourSeries::TTempLevel {
    TContourLevel* Level = nullptr;
    double UpToValue = 0;
    TColor Color = 0;
    TColor LineColor = 0;
    TDuzPen* Pen = nullptr;
};

// Canvas state handed from DrawAllValues down to the helpers. YPos is the pixel height at which
// lines lie in 3D; it stays 0 until DrawLevelLines sets it. Position and MarkText are worked out
// once per marked level and used again for the marks along its lines.
struct TContourSeries::TDrawState {
    TCanvas3D* Canvas = nullptr;
    bool Is3D = false;
    int YPos = 0;
    TSeriesMarkPosition Position;
    QString MarkText;
    bool LevelMarks = false;

    // Line points hold the horizontal pixel in X and the pixel of the grid's Z in Y. In 3D that Y
    // therefore becomes the depth, and the height comes from YPos; in 2D it is the vertical
    // coordinate and YPos plays no part.
    void MoveTo(const TPointFloat& P) const
    {
        if (Is3D)
            Canvas->MoveTo3D(float(P.X), float(YPos), float(P.Y));
        else
            Canvas->MoveTo(P.X, P.Y);
    }
    void LineTo(const TPointFloat& P) const
    {
        if (Is3D)
            Canvas->LineTo3D(float(P.X), float(YPos), float(P.Y));
        else
            Canvas->LineTo(P.X, P.Y);
    }
};

namespace {

float Hypot(const TPointFloat& A, const TPointFloat& B)
{
    const float dx = float(B.X - A.X), dy = float(B.Y - A.Y);
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

// Fills Levels with a snapshot of the levels and returns how many from the start are to be traced
// and drawn as lines. The count ends at the first level whose value equals the one before it:
// values 1, 2, 2, 3 give four entries but a result of 2. FillLevels still receives all the
// entries.
int TContourSeries::PrepareLevels(std::vector<TTempLevel>& Levels)
{
    const int n = NumLevels();
    // NumLevels and the collection can differ in size, so the smaller number decides; this keeps
    // FLevels->Get from throwing on a bad index.
    Levels.assign(std::size_t(std::max(0, std::min(n, FLevels->Count()))), TTempLevel{});
    const bool filled = Filled();
    int run = int(Levels.size());
    for (int i = 0; i < int(Levels.size()); ++i) {
        TTempLevel& t = Levels[std::size_t(i)];
        t.Level = FLevels->Get(i);
        t.UpToValue = t.Level->UpToValue();
        t.Color = t.Level->InternalColor();
        t.Pen = t.Level->InternalPen();
        if (filled)
            t.LineColor = FLinesColor == clDuzColor ? t.Color : FLinesColor;
        else
            t.LineColor = t.Color;
        // A pen colour with a nonzero alpha lends that alpha to the line colour; with zero alpha
        // the line colour stays as chosen above.
        if (t.Pen) {
            const unsigned alpha = ColorAlpha(t.Pen->Color());
            if (alpha != 0)
                t.LineColor = ColorFrom(t.LineColor, alpha);
        }
        // The test on run lets just the first pair of equal neighbours set the result; later pairs
        // leave it alone.
        if (i >= 1 && run == int(Levels.size()) && t.UpToValue == Levels[std::size_t(i - 1)].UpToValue)
            run = i;
    }
    return run;
}

void TContourSeries::UpdateSegments()
{
    // With no points or no levels the dirty flag stays set, so a later call traces once there is
    // something to trace.
    if (!IDirtySegments || Count() == 0 || NumLevels() == 0)
        return;
    std::vector<TTempLevel> levels;
    const int run = PrepareLevels(levels);
    // The grid index has to be rebuilt before CalculateLevels walks the cells.
    if (IDirtyGrid)
        FillGridIndex();
    CalculateLevels(run);
    // Cleared last, so an exception during the tracing leaves the segments marked as out of date.
    IDirtySegments = false;
}

void TContourSeries::DrawAllValues()
{
    const int n = NumLevels();
    TCustomAxisPanel* chart = ParentChart();
    if (Count() == 0 || n == 0 || !chart || !chart->Canvas()) {
        SaveChartRect();
        return;
    }
    UpdateSegments();
    // A fresh snapshot is needed here because UpdateSegments returns early when the segments are
    // up to date and keeps its own list to itself.
    std::vector<TTempLevel> levels;
    const int run = PrepareLevels(levels);
    TDrawState state;
    state.Canvas = chart->Canvas();
    state.Is3D = chart->View3D();
    if (GetVertAxis())
        DrawLevelLines(levels, run, state);
    // The frame uses the height left behind by DrawLevelLines: that of FYPosition or, with
    // FYPositionLevel, that of the last level drawn.
    if (FFrame->Visible())
        DrawFrame(state.YPos);
    SaveChartRect();
}

void TContourSeries::DrawLevelLines(std::vector<TTempLevel>& Levels, int RunCount, TDrawState& S)
{
    TCanvas3D* canvas = S.Canvas;
    // The local EndBlend object closes the blending when the method is left, also through an
    // exception, so fills, lines and marks all fall inside it.
    TDuzBlend* blend = Transparency() > 0 ? canvas->BeginBlending(TRect{}, Transparency()) : nullptr;
    struct EndBlend {
        TCanvas3D* c;
        TDuzBlend*& b;
        ~EndBlend()
        {
            if (b)
                c->EndBlending(b);
        }
    } endBlend{canvas, blend};

    S.YPos = GetVertAxis()->CalcPosValue(FYPosition);
    canvas->SetBackMode(cbmTransparent);
    // The bands are painted first so that lines, marks and pointers come out on top of them.
    if (Filled())
        FillLevels(Levels);
    TSeriesMarks* marks = Marks();
    // Positions from the previous drawing must go, or the overlap test in DrawLevelMark would
    // reject marks because of old ones.
    marks->Positions().Clear();
    const bool marksVisible = marks->Visible() && FContourMarks->AtSegments();
    // At least 1, as it divides the level index below. A value of 3 marks levels 0, 3, 6 and so
    // on.
    const int every = std::max(1, marks->DrawEvery());

    for (int i = 0; i < RunCount; ++i) {
        TTempLevel& t = Levels[std::size_t(i)];
        if (FYPositionLevel)
            S.YPos = GetVertAxis()->CalcPosValue(t.UpToValue);
        S.LevelMarks = marksVisible && i % every == 0;
        if (S.LevelMarks) {
            switch (marks->Style()) {
            case smsSeriesTitle: S.MarkText = SeriesTitleOrName(this); break;
            case smsPointIndex: S.MarkText = QString::number(i); break;
            default: S.MarkText = FormatFloat(ValueFormat(), t.UpToValue); break;
            }
            // Measured at 0, 0 because the size is what matters here; DrawLevelMark moves the
            // position to its place later.
            CalculateMarkPosition(marks, S.MarkText, 0, 0, S.Position);
        }
        TDuzPen* pen = t.Pen;
        TColor lineColor = t.LineColor;
        // The hover index counts levels here, not points of the grid.
        const bool hovered = HoverEnabled() && Selected()->HoverIndex() == i;
        if (hovered) {
            pen = Selected()->Hover()->Pen();
            lineColor = pen->Color();
        }
        if (pen)
            canvas->AssignVisiblePenColor(pen, lineColor);
        canvas->Brush()->SetStyle(bsClear);
        // Called after the pen and brush are set, so a handler can still change them for this
        // level; drawing a mark or pointers may set the pen again afterwards.
        if (OnBeforeDrawLevel)
            OnBeforeDrawLevel(this, i);

        TContourLevel* level = t.Level;
        // A first or last level can touch the surface at isolated points and so form no line. Its
        // matching points are then shown singly, provided that pointers or level marks are wanted.
        if (level->SegmentCount() == 0 && (i == 0 || i == RunCount - 1) && (FPointer->Visible() || S.LevelMarks))
            DrawSingleMark(S, t.Color, t.UpToValue);
        for (int s = 0; s < level->SegmentCount(); ++s) {
            std::vector<TPointFloat> points = level->GetSegmentPointsFloat(s);
            // Smoothing works on the converted pixel points, so the traced segments keep their
            // unsmoothed data units.
            if (FSmoothing->Active())
                points = FSmoothing->CalculateFloat(points);
            if (S.LevelMarks)
                DrawSingleLevelWithMarks(points, S, pen, lineColor);
            else if (S.Is3D)
                DrawPolyline3D(points, S.YPos);
            else
                canvas->PolylineFloat(points);
            if (FPointer->Visible())
                DrawPointers(points, S, t.Color, lineColor);
        }
    }
}

// Paints the bands through a hidden series that is created once and then brought up to date at
// each drawing: axes, grid, palette, position and pens are passed on again every time, so changes
// to the contour reach it.
void TContourSeries::FillLevels(const std::vector<TTempLevel>& Levels)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!IFillSeries) {
        IFillSeries.reset(CreateIso());
        IFillSeries->SetHideCells(false);
        IFillSeries->SetUseColorRange(false);
        IFillSeries->INoRandom = true;
        IFillSeries->ManualData = true;
        IFillSeries->SetFastBrush(true);
    }
    TIsoSurfaceSeries* fill = IFillSeries.get();
    fill->SetHorizAxis(HorizAxis());
    fill->SetCustomHorizAxis(CustomHorizAxis());
    fill->SetVertAxis(VertAxis());
    fill->SetCustomVertAxis(CustomVertAxis());
    if (IDirtyGrid)
        FillGridIndex();
    fill->TakeGridOf(*this);

    // Bands run from each level to the next higher one, whatever order the levels have.
    TCustom3DPalette palette;
    palette.reserve(Levels.size());
    for (const TTempLevel& t : Levels)
        palette.push_back({t.UpToValue, t.Color, QString()});
    // A stable sort keeps levels of equal value in their original order.
    std::stable_sort(palette.begin(), palette.end(),
                     [](const TGridPalette& A, const TGridPalette& B) { return A.UpToValue < B.UpToValue; });
    fill->SetPaletteSteps(int(palette.size()));
    fill->SetPaletteStyle(PaletteStyle());  // before the palette, which it would empty
    fill->SetPalette(palette);
    // When lines lie at the heights of their own levels, the fill must not be flattened to the
    // single FYPosition.
    fill->SetUseYPosition(!FYPositionLevel);
    fill->SetYPosition(FYPosition);
    // The field is tested directly because CellPen() would create the pen just by being read.
    if (FCellPen)
        fill->Pen()->Assign(FCellPen.get());
    else
        fill->Pen()->Hide();
    fill->BandPen()->Hide();
    fill->SetTransparency(Transparency());
    fill->CalcColorRange();

    // Held while the hidden series draws; Restore clears the flag on leaving, also after an
    // exception.
    chart->DoNotBroadcast = true;
    struct Restore {
        TCustomAxisPanel* chart;
        ~Restore() { chart->DoNotBroadcast = false; }
    } restore{chart};
    fill->DrawHidden(chart);
}

// Draws one polyline and leaves gaps in it for the level's text. Points are gathered from index s
// until the straight distance to point i exceeds the gap; each such span is counted in k, and
// every density-th one carries a mark while the others are drawn plainly. A line that never gets
// that far from its start is drawn whole, without a mark.
void TContourSeries::DrawSingleLevelWithMarks(const std::vector<TPointFloat>& P, TDrawState& S, TDuzPen* Pen,
                                              TColor LineColor)
{
    const int m = int(P.size());
    if (m == 0)
        return;
    const float gap = float(S.Position.Width + 2 * FContourMarks->Margin());
    const int density = std::max(1, FContourMarks->Density());
    S.MoveTo(P[0]);
    int s = 0, k = 0;
    auto lineTo = [&](int from, int to) {
        for (int j = from; j <= to; ++j)
            S.LineTo(P[std::size_t(j)]);
    };
    for (int i = 1; i < m; ++i) {
        float d = Hypot(P[std::size_t(s)], P[std::size_t(i)]);
        if (d <= gap)
            continue;
        const float seg = Hypot(P[std::size_t(i - 1)], P[std::size_t(i)]);
        ++k;
        if (k % density != 0) {
            lineTo(s, i);
            s = i;
            continue;
        }
        // The last piece alone can hold the mark, so the points before it are drawn and the span
        // shrinks to that piece. Otherwise the mark covers the whole run of short pieces from s to
        // i, which stays undrawn.
        if (seg > gap) {
            lineTo(s + 1, i - 1);
            s = i - 1;
            d = seg;
        }
        // With a piece of 100 pixels and a gap of 40, the cuts lie at distances (100 - 40) / 2 =
        // 30 and (40 + 100) / 2 = 70, with the mark centred at 50.
        if (s == i - 1)
            S.LineTo(PointAtDistance(P[std::size_t(i - 1)], P[std::size_t(i)], (seg - gap) / 2));
        const TPointFloat mid = PointAtDistance(P[std::size_t(s)], P[std::size_t(i)], d / 2);
        double angle = (std::atan2(P[std::size_t(i)].X - P[std::size_t(s)].X, P[std::size_t(i)].Y - P[std::size_t(s)].Y) +
                        std::numbers::pi / 2) *
                       180 / std::numbers::pi;
        if (angle < 0)
            angle += 360;
        // Turns text that would stand upside down by half a circle. A line running right gives 90
        // + 90 = 180 and ends at 360; one running right and down gives 45 + 90 = 135 and ends at
        // 315. Results lie within 0 to 90 or 270 to 360.
        if (angle > 90 && angle < 270) {
            angle += 180;
            if (angle > 360)
                angle -= 360;
        }
        DrawLevelMark(S, SeriesColor(), Pen, LineColor, angle, mid.Y + S.Position.Height * 0.5, mid.X);
        if (gap > seg)
            S.MoveTo(P[std::size_t(i)]);
        else
            S.MoveTo(PointAtDistance(P[std::size_t(i - 1)], P[std::size_t(i)], (gap + seg) / 2));
        s = i;
    }
    // Draws what is left after the last span, including the rest of a piece that was cut for a
    // mark, since it starts with point s itself.
    lineTo(s, m - 1);
}

// Places and draws one mark, then puts back the shared marks' angle and font colour so that later
// marks start from the user's settings.
void TContourSeries::DrawLevelMark(TDrawState& S, TColor AColor, TDuzPen* Pen, TColor LineColor, double Angle,
                                   double Y, double X)
{
    TSeriesMarks* marks = Marks();
    if (S.Is3D) {
        // Y is the depth here: the mark stands at that depth, at the height of the lines.
        marks->ZPosition = int(std::nearbyint(Y));
        Y = S.YPos;
    }
    marks->Positions().MoveTo(S.Position, int(std::nearbyint(X)), int(std::nearbyint(Y)));
    TSeriesMarksPositions& stored = marks->Positions();
    if (FContourMarks->AntiOverlap()) {
        // A mark that meets one already stored is dropped before any setting is changed. The gap
        // its caller left in the line stays open.
        const TRect r = S.Position.Bounds();
        for (int k = 0; k < stored.Count(); ++k)
            if (const TSeriesMarkPosition* other = stored.Get(k); other && DuzRectIntersects(r, other->Bounds()))
                return;
    }
    const int oldAngle = marks->MarksAngle();
    const TColor oldFont = marks->Font()->Color();
    // The slope of the line is added to the angle set for the marks and does not replace it.
    marks->SetMarksAngle(oldAngle + int(std::nearbyint(Angle)));
    if (FContourMarks->ColorLevel())
        marks->Font()->SetColor(AColor);
    marks->DrawItem(marks, AColor, S.MarkText, S.Position);
    if (FContourMarks->AntiOverlap())
        stored.Put(stored.Count(), S.Position);
    marks->SetMarksAngle(oldAngle);
    marks->Font()->SetColor(oldFont);
    // Drawing the mark uses the same canvas, so the line's pen is set again before the caller goes
    // on with the line.
    if (Pen)
        S.Canvas->AssignVisiblePenColor(Pen, LineColor);
}

// Searches all points for heights equal to Value and shows each match as a pointer or, without
// pointers, as a single pixel, with an unrotated mark if the level has marks.
void TContourSeries::DrawSingleMark(TDrawState& S, TColor AColor, double Value)
{
    TChartAxis* zAxis = GetZAxis();
    TChartAxis* hAxis = GetHorizAxis();
    if (!zAxis || !hAxis)
        return;
    const auto same = [](double A, double B) {
        // The tolerance scales with the smaller magnitude and never falls below 1e-12: near
        // 5,000,000 it is 0.000005, near zero it is 1e-12.
        const double tolerance = std::max(1e-12, std::min(std::abs(A), std::abs(B)) * 1e-12);
        return std::abs(A - B) <= tolerance;
    };
    for (int i = 0; i < Count(); ++i) {
        if (!same(GetyValue(i), Value))
            continue;
        const int x = hAxis->CalcXPosValue(GetxValue(i));
        const int z = zAxis->CalcPosValue(GetZValue(i));
        if (FPointer->Visible()) {
            DrawPointers({TPointFloat{double(x), double(z)}}, S, AColor, AColor);
        } else if (S.Is3D) {
            S.Canvas->SetPixel3D(x, S.YPos, z, AColor);
        } else {
            S.Canvas->SetPixel(x, z, AColor);
        }
        if (S.LevelMarks)
            DrawLevelMark(S, AColor, Pen(), AColor, 0, z, x);
    }
}

void TContourSeries::DrawPointers(const std::vector<TPointFloat>& P, TDrawState& S, TColor AColor, TColor LineColor)
{
    FPointer->PrepareCanvas(S.Canvas, AColor);
    for (const TPointFloat& p : P) {
        const int x = int(std::nearbyint(p.X));
        if (S.Is3D) {
            // Draw takes no depth, so it is passed through these series fields; equal values give
            // the pointer no extent in depth.
            StartZ = MiddleZ = EndZ = int(std::nearbyint(p.Y));
            FPointer->Draw(x, S.YPos);
        } else {
            FPointer->Draw(x, int(std::nearbyint(p.Y)));
        }
    }
    S.Canvas->AssignVisiblePenColor(Pen(), LineColor);
}

void TContourSeries::DrawPolyline3D(const std::vector<TPointFloat>& P, int YPos)
{
    if (P.empty())
        return;
    TCanvas3D* canvas = ParentChart()->Canvas();
    canvas->MoveTo3D(float(P[0].X), float(YPos), float(P[0].Y));
    for (std::size_t k = 1; k < P.size(); ++k)
        canvas->LineTo3D(float(P[k].X), float(YPos), float(P[k].Y));
}

// Outlines the data's X and Z range: in 3D as a rectangle lying flat at height YPos, in 2D as a
// plain one that ignores YPos.
void TContourSeries::DrawFrame(int YPos)
{
    TCustomAxisPanel* chart = ParentChart();
    TChartAxis* hAxis = GetHorizAxis();
    TChartAxis* zAxis = GetZAxis();
    if (!chart || !hAxis || !zAxis)
        return;
    TCanvas3D* canvas = chart->Canvas();
    canvas->Brush()->SetStyle(bsClear);
    canvas->SetBackMode(cbmTransparent);
    canvas->AssignVisiblePen(FFrame.get());
    const int left = hAxis->CalcXPosValue(XValues()->MinValue());
    const int right = hAxis->CalcXPosValue(XValues()->MaxValue());
    const int top = zAxis->CalcPosValue(ZValues()->MinValue());
    const int bottom = zAxis->CalcPosValue(ZValues()->MaxValue());
    if (chart->View3D())
        canvas->RectangleY(left, YPos, right, top, bottom);
    else
        canvas->Rectangle(left, top, right, bottom);
}

// --- per-point marks --------------------------------------------------------------------------

void TContourSeries::DrawMarks()
{
    // With marks at segments, DrawLevelLines has already drawn them along the lines; the inherited
    // marks per point are the alternative, never an addition.
    if (!FContourMarks->AtSegments())
        TCustom3DGridSeries::DrawMarks();
}

void TContourSeries::DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition)
{
    if (FContourMarks->AtSegments() || !APosition)
        return;
    // The given position is overwritten with the point's X and Z values before the inherited
    // drawing uses it; a coordinate whose axis is absent keeps its value.
    if (TChartAxis* h = GetHorizAxis())
        APosition->LeftTop.X = h->CalcXPosValue(GetxValue(ValueIndex));
    if (TChartAxis* v = GetVertAxis())
        APosition->LeftTop.Y = v->CalcPosValue(GetZValue(ValueIndex));
    TCustom3DGridSeries::DrawMark(ValueIndex, St, APosition);
}

}  // namespace duz
