/*
 * Draws two chart series that show shrinking amounts: a funnel whose segments are filled up to the
 * share of each quote that was reached, and a tapering pipe cut into slices whose areas follow the
 * values. The funnel's Recalc turns the sorted quotes into a greatest value, a least value and a
 * slope, from which filling, outline, dividers and hit test are all computed. The pipe instead
 * lays out its slices while drawing and keeps them, so its marks and clicks depend on the last
 * drawing. Both hide the vertical axis before they draw and give back its former visibility when
 * switched off, moved to another chart or destroyed.
 */
#include "chart/diagrams/DuzFunnel.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesMarks.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <cmath>

namespace duz {

// --- funnel -------------------------------------------------------------------------------------

void TFunnelSeries::Publish(TPublisher& p)
{
    using S = TFunnelSeries;
    auto b = p.For<S>();
    b.Color("AboveColor", &S::AboveColor, &S::SetAboveColor).Default(0x008000);
    b.Boolean("AutoUpdate", &S::AutoUpdate, &S::SetAutoUpdate).Default(1);
    b.Color("BelowColor", &S::BelowColor, &S::SetBelowColor).Default(0x0000FF);
    b.Float("DifferenceLimit", &S::DifferenceLimit, &S::SetDifferenceLimit);
    b.Object<TDuzPen>("LinesPen", [](S& s) { return s.LinesPen(); }, &S::SetLinesPen);
    b.Object<TChartValueList>("OpportunityValues", [](S& s) { return s.OpportunityValues(); },
                              &S::SetOpportunityValues);
    b.Boolean("QuotesSorted", &S::QuotesSorted, &S::SetQuotesSorted).Default(0);
    b.Object<TChartValueList>("QuoteValues", [](S& s) { return s.QuoteValues(); }, &S::SetQuoteValues);
    b.Color("WithinColor", &S::WithinColor, &S::SetWithinColor).Default(0x00FFFF);
}
DUZ_IMPLEMENT_CLASS(TFunnelSeries, TChartSeries)

TFunnelSeries::TFunnelSeries(TComponent* AOwner)
    : TChartSeries(AOwner),
      FOpportunityValues(new TChartValueList(this, DuzMsg_OpportunityValues)),
      FLinesPen(std::make_unique<TDuzPen>([this](TObject* s) { CanvasChanged(s); }))
{
    // The quotes are the series' ordinary Y values, kept from greatest to least; the opportunities
    // have no order of their own, as they belong to the quotes by index.
    YValues()->SetName(DuzMsg_QuoteValues);
    YValues()->SetOrder(loDescending);
    XValues()->SetName(QString());
    XValues()->SetOrder(loNone);
    FOpportunityValues->SetOrder(loNone);
    SetPercentFormat(DuzMsg_FunnelPercent);
    IUseSeriesColor = false;
    // A mark shows the opportunity as a percentage of its quote: 45 of 60 gives 75. A zero quote
    // gives an empty text instead of a division by zero.
    OnGetMarkText = [this](TChartSeries*, int ValueIndex, QString& Text) {
        const double quote = YValues()->GetValue(ValueIndex);
        Text = quote == 0 ? QString()
                          : FormatFloat(PercentFormat(), FOpportunityValues->GetValue(ValueIndex) / quote * 100);
    };
}

TFunnelSeries::~TFunnelSeries()
{
    // The chart may outlive the series, and its axis would otherwise stay hidden.
    GiveAxisBack();
}

void TFunnelSeries::SetOpportunityValues(const TChartValueList* Value)
{
    if (Value)
        FOpportunityValues->Assign(Value);
}

void TFunnelSeries::SetLinesPen(const TDuzPen* Value)
{
    if (Value)
        FLinesPen->Assign(Value);
}

void TFunnelSeries::SetAutoUpdate(bool Value)
{
    FAutoUpdate = Value;
    if (Value)
        Recalc();
}

void TFunnelSeries::SetQuotesSorted(bool Value)
{
    // True is the caller's word that the quotes arrive in descending order: AddSegment and Recalc
    // then do not sort. False makes the next Recalc sort them.
    FQuotesSorted = Value;
    ISorted = Value;
}

void TFunnelSeries::SetDifferenceLimit(double Value)
{
    if (FDifferenceLimit == Value)
        return;
    FDifferenceLimit = Value;
    if (FAutoUpdate)
        Recalc();
    Repaint();
}

void TFunnelSeries::SortQuotes()
{
    YValues()->Sort();
    // The X values are numbered anew after the sort, because the drawing places a segment by its
    // index and X has to agree with it.
    XValues()->FillSequence();
    ISorted = true;
}

int TFunnelSeries::AddSegment(double AQuote, double AOpportunity, const QString& ALabel, TColor AColor)
{
    // Has to be set before Add, which stores the pending value of this list along with the quote.
    FOpportunityValues->TempValue = AOpportunity;
    const int result = Add(AQuote, ALabel, AColor);
    if (!FQuotesSorted)
        SortQuotes();
    return result;
}

// Relies on the descending order: the first quote is the greatest and the last the least. The
// upper edge falls and the lower edge rises by ISlope per segment, hence the half. Quotes 100, 80,
// 60 and 40 give (100 - 40) * 0.5 / 4 = 7.5, so after four segments the height is 100 - 2 * 4 *
// 7.5 = 40, the least quote. The empty case returns before the division by Count().
void TFunnelSeries::Recalc()
{
    if (!ISorted)
        SortQuotes();
    if (Count() == 0) {
        IMax = IMin = 0;
        return;
    }
    IMax = YValues()->GetValue(0);
    IMin = YValues()->GetValue(Count() - 1);
    ISlope = (IMax - IMin) * 0.5 / Count();
}

void TFunnelSeries::GiveAxisBack()
{
    // IAxis is kept, so calling this again does no harm; it writes the same remembered state.
    if (IAxis)
        IAxis->SetVisible(IAxisWasVisible);
}

void TFunnelSeries::SetParentChart(TCustomDuzPanel* Value)
{
    // Setting the same chart again must not read the axis anew: a drawing may have hidden it by
    // now, and that would be remembered as its own state.
    if (Value == ParentChart()) {
        TChartSeries::SetParentChart(Value);
        return;
    }
    // The old axis is given back before the move, and the pointer cleared in case the new chart is
    // null or has no such axis.
    GiveAxisBack();
    IAxis = nullptr;
    TChartSeries::SetParentChart(Value);
    if (ParentChart() && GetVertAxis()) {
        IAxis = GetVertAxis();
        IAxisWasVisible = IAxis->Visible();
    }
}

void TFunnelSeries::SetActive(bool Value)
{
    TChartSeries::SetActive(Value);
    // Switching on needs no counterpart, as the next drawing hides the axis again.
    if (!Value)
        GiveAxisBack();
}

void TFunnelSeries::DoBeforeDrawChart()
{
    TChartSeries::DoBeforeDrawChart();
    if (Active() && GetVertAxis())
        GetVertAxis()->SetVisible(false);
    // Segments added or changed since the last drawing would leave the funnel's outline
    // at the old greatest and least quotes.
    if (FAutoUpdate)
        Recalc();
}

// Gives the filled part of one segment and its colour. The corners a, b, c, d run from top left
// clockwise. The fill level is the reached share of the height at the segment's left edge. For
// quotes 100 to 40 with slope 7.5, segment 1 spans 7.5 to 92.5 on its left, a height of 85; a
// share of 0.5 puts the level at 85 * 0.5 + 7.5 = 50.
TColor TFunnelSeries::DefineFunnelRegion(int ValueIndex, std::vector<TPoint>& Polygon)
{
    const double quote = YValues()->GetValue(ValueIndex);
    // A zero quote counts as nothing reached, which avoids the division.
    const double diff = quote == 0 ? 0 : FOpportunityValues->GetValue(ValueIndex) / quote;
    const double s = ISlope;
    const int i = ValueIndex;
    const TPoint a{CalcXPosValue(i - 0.5), CalcYPosValue(IMax - i * s)};
    const TPoint b{CalcXPosValue(i + 0.5), CalcYPosValue(IMax - (i + 1) * s)};
    const TPoint c{b.X, CalcYPosValue((i + 1) * s)};
    const TPoint d{a.X, CalcYPosValue(i * s)};
    const double span = IMax - 2 * i * s;
    const int m = CalcYPosValue(span * diff + i * s);
    // Pixel Y grows downwards, so a smaller m is a higher level. The four shapes are: the whole
    // segment; a level that cuts the sloping top; one that cuts the sloping bottom, leaving a
    // triangle; and one that crosses from side to side. In the example above a share of 0.95 gives
    // the level 88.25, which meets the top edge at 1 + 85 * 0.05 / 7.5 - 0.5, about 1.07. With
    // equal quotes the edges are level, so s != 0 also guards the divisions.
    if (m <= a.Y)
        Polygon = {a, b, c, d};
    else if (m < b.Y && s != 0)
        Polygon = {{a.X, m}, {CalcXPosValue(i + span * (1 - diff) / s - 0.5), m}, b, c, d};
    else if (m > c.Y && s != 0)
        Polygon = {{a.X, m}, {CalcXPosValue(i + span * diff / s - 0.5), m}, d};
    else
        Polygon = {{a.X, m}, {b.X, m}, c, d};
    if (diff >= 1)
        return FAboveColor;
    // The shortfall in percent is held against the limit: a share of 0.85 misses by 15, which is
    // below for a limit of 10 and within for a limit of 20.
    return (1 - diff) * 100 > FDifferenceLimit ? FBelowColor : FWithinColor;
}

void TFunnelSeries::DrawValue(int ValueIndex)
{
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D* canvas = chart->Canvas();
    std::vector<TPoint> polygon;
    const TColor color = DefineFunnelRegion(ValueIndex, polygon);
    canvas->AssignBrush(Brush(), color, color);
    canvas->AssignVisiblePen(Pen());
    if (chart->View3D())
        canvas->PolygonWithZ(polygon, StartZ);
    else
        canvas->Polygon(polygon);
}

void TFunnelSeries::DrawAllValues()
{
    TChartSeries::DrawAllValues();
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas() || Count() == 0)
        return;
    TCanvas3D* canvas = chart->Canvas();
    canvas->AssignVisiblePen(Pen());
    // The base class has drawn the segments by now; a clear brush lets the outline go over them
    // without covering the fills.
    canvas->Brush()->SetStyle(bsClear);
    // These corners are where the slope ends after Count() segments: for 100 and 40 the right side
    // runs from 30 to 70, the same as 100 - 4 * 7.5 at the top.
    const std::vector<TPoint> outline{{CalcXPosValue(-0.5), CalcYPosValue(IMax)},
                                      {CalcXPosValue(Count() - 0.5), CalcYPosValue((IMax + IMin) / 2)},
                                      {CalcXPosValue(Count() - 0.5), CalcYPosValue((IMax - IMin) / 2)},
                                      {CalcXPosValue(-0.5), CalcYPosValue(0)}};
    if (chart->View3D())
        canvas->PolygonWithZ(outline, StartZ);
    else
        canvas->Polygon(outline);
    if (FLinesPen->Visible()) {
        canvas->AssignVisiblePen(FLinesPen.get());
        const int last = std::min(LastVisibleIndex, Count() - 1);
        // Dividers stand at the right edge of a segment, and the last visible one gets none: four
        // visible segments have three. The max covers a first index of -1.
        for (int i = std::max(0, FirstVisibleIndex); i < last; ++i) {
            const int x = CalcXPosValue(i + 0.5);
            canvas->VertLine3D(x, CalcYPosValue((i + 1) * ISlope), CalcYPosValue(IMax - (i + 1) * ISlope), StartZ);
        }
    }
}

void TFunnelSeries::DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition)
{
    if (APosition) {
        // Half of IMax is the funnel's middle line for all segments, because both edges close in
        // at the same rate. The arrow starts and ends at one point and so has no length.
        APosition->LeftTop = {CalcXPosValue(ValueIndex) - APosition->Width / 2,
                              CalcYPosValue(IMax * 0.5) - APosition->Height / 2};
        APosition->ArrowTo = APosition->ArrowFrom = {CalcXPosValue(ValueIndex), CalcYPosValue(IMax * 0.5)};
    }
    TChartSeries::DrawMark(ValueIndex, St, APosition);
}

TColor TFunnelSeries::LegendItemColor(int LegendIndex) const
{
    // The legend indexes mean above, within and below, in the same order as in LegendString; the
    // two have to change together.
    return LegendIndex == 0 ? FAboveColor : LegendIndex == 1 ? FWithinColor : FBelowColor;
}

QString TFunnelSeries::LegendString(int LegendIndex, TLegendTextStyle Style) const
{
    if (LegendIndex == 0)
        return DuzMsg_FunnelExceed;
    const QString limit = FormatFloat(PercentFormat(), FDifferenceLimit);
    return limit + (LegendIndex == 1 ? DuzMsg_FunnelWithin : DuzMsg_FunnelBelow);
}

int TFunnelSeries::Clicked(int X, int Y)
{
    // The base class has the first say. After it the same polygons as in the drawing are tested,
    // so a click on the unfilled part of a segment does not hit it.
    const int own = TChartSeries::Clicked(X, Y);
    if (own != -1 || !ParentChart() || FirstVisibleIndex < 0)
        return own;
    const int last = std::min(LastVisibleIndex, Count() - 1);
    for (int i = FirstVisibleIndex; i <= last; ++i) {
        std::vector<TPoint> polygon;
        DefineFunnelRegion(i, polygon);
        if (PointInPolygon({X, Y}, polygon))
            return i;
    }
    return -1;
}

void TFunnelSeries::AddSampleValues(int NumValues, bool OnlyMandatory)
{
    // The quotes are made in rising order, for 5 values from 11.5 to 57.5, and AddSegment sorts
    // them unless QuotesSorted is set.
    for (int k = 0; k < NumValues; ++k)
        AddSegment(2.3 * NumValues * (k + 1), (2.3 - RandomValue(2)) * NumValues * (k + 2),
                   DuzMsg_FunnelSegment + QString::number(k + 1));
    Recalc();
}

// --- volume pipe --------------------------------------------------------------------------------

void TVolumePipeSeries::Publish(TPublisher& p)
{
    using S = TVolumePipeSeries;
    auto b = p.For<S>();
    b.Boolean("ColorEachPoint", &TChartSeries::ColorEachPoint, &TChartSeries::SetColorEachPoint).Default(1);
    // The series colour under its own name, written only when one was chosen.
    b.Color("Color", &TChartSeries::ExplicitColor, &TChartSeries::SetSeriesColor).Default(clDuzColor);
    b.Integer("ConePercent", &S::ConePercent, &S::SetConePercent).Default(30);
    b.Object<TDuzGradient>("Gradient", [](S& s) { return s.Brush()->Gradient(); }, [](S& s, const TDuzGradient* v) {
        if (v)
            s.Brush()->Gradient()->Assign(v);
    });
    b.Object<TDuzPen>("LinesPen", [](S& s) { return s.LinesPen(); }, &S::SetLinesPen);
}
DUZ_IMPLEMENT_CLASS(TVolumePipeSeries, TChartSeries)

TVolumePipeSeries::TVolumePipeSeries(TComponent* AOwner)
    : TChartSeries(AOwner), FLinesPen(std::make_unique<TDuzPen>([this](TObject* s) { CanvasChanged(s); }))
{
    FLinesPen->SetVisible(false);
    SetColorEachPoint(true);
    Brush()->Gradient()->SetVisible(true);
    Brush()->Gradient()->SetMidColor(clWhite);
}

TVolumePipeSeries::~TVolumePipeSeries()
{
    GiveAxisBack();
}

void TVolumePipeSeries::Assign(const TPersistent* Source)
{
    // The pipe's own settings are copied just from another pipe; a series of another kind gives
    // what the base class can take.
    if (auto* s = dynamic_cast<const TVolumePipeSeries*>(Source)) {
        FConePercent = s->FConePercent;
        FLinesPen->Assign(s->FLinesPen.get());
    }
    TChartSeries::Assign(Source);
}

void TVolumePipeSeries::SetLinesPen(const TDuzPen* Value)
{
    if (Value)
        FLinesPen->Assign(Value);
}

void TVolumePipeSeries::GiveAxisBack()
{
    if (IAxis)
        IAxis->SetVisible(IAxisWasVisible);
}

void TVolumePipeSeries::SetParentChart(TCustomDuzPanel* Value)
{
    // Follows the same rule as the funnel: remember the axis state on a real change of chart,
    // never while this series may have hidden the axis itself.
    if (Value == ParentChart()) {
        TChartSeries::SetParentChart(Value);
        return;
    }
    GiveAxisBack();
    IAxis = nullptr;
    TChartSeries::SetParentChart(Value);
    if (ParentChart() && GetVertAxis()) {
        IAxis = GetVertAxis();
        IAxisWasVisible = IAxis->Visible();
    }
}

void TVolumePipeSeries::SetActive(bool Value)
{
    TChartSeries::SetActive(Value);
    if (!Value)
        GiveAxisBack();
}

void TVolumePipeSeries::DoBeforeDrawChart()
{
    TChartSeries::DoBeforeDrawChart();
    if (Active() && GetVertAxis())
        GetVertAxis()->SetVisible(false);
}

// Finds the distance from the left wall at which the pipe's area reaches Fraction of the total.
// The height falls linearly from L to R, so the area is a quadratic in that distance, and the
// smaller root is the one inside the pipe. For L = 100, R = 50, W = 200 the total is 15000; half
// of it is reached at (40000 - sqrt(1e9)) / 100, about 84 and not 100, as the left end is taller.
int TVolumePipeSeries::CalcSegment(double Fraction, double L, double R, double W, double TotalArea)
{
    const double a = TotalArea * Fraction;
    const double d = L - R;
    // Walls of equal height: the area grows linearly along the pipe.
    if (d == 0)
        return DuzRound(W * Fraction);
    const double b = d * W + 2 * TotalArea;
    const double root = b * b - 8 * d * W * a;
    // The max keeps a tiny negative rounding error out of the square root.
    return DuzRound((b - std::sqrt(std::max(0.0, root))) / (2 * d));
}

void TVolumePipeSeries::DrawAllValues()
{
    // Cleared before anything can return, so marks and clicks do not find slices of an earlier
    // drawing.
    Slices.clear();
    TChartSeries::DrawAllValues();
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas())
        return;
    TCanvas3D* canvas = chart->Canvas();
    canvas->Brush()->SetStyle(bsClear);
    FConePercent = std::min(FConePercent, 100);
    const TRect& rect = chart->ChartRect;
    int top = rect.Top;
    if (Marks()->Visible()) {
        // The marks stand above the pipe, so the mark with the most lines decides how much height
        // is kept free for all of them.
        int lines = 0;
        for (int i = 0; i < Count(); ++i)
            lines = std::max(lines, int(GetMarkText(i).count(QLatin1Char('\n'))) + 1);
        top += lines * canvas->FontHeight();
    }
    // The cone is split between top and bottom. The halving is an integer division, so 30 and 31
    // both give 15 percent per edge: at a height of 200 each edge closes in by 30.
    const double c = (rect.Bottom - top) * ((FConePercent / 2) * 0.01);
    const TPoint p0{rect.Left + 2, top + 2}, p1{rect.Right - 2, DuzRound(top + c)};
    const TPoint p2{rect.Right - 2, DuzRound(rect.Bottom - c)}, p3{rect.Left + 2, rect.Bottom - 2};
    // L and R are the heights of the left and right walls, W the length of the pipe and D the drop
    // of the upper edge along it.
    const double L = p3.Y - p0.Y, R = p2.Y - p1.Y, W = p1.X - p0.X, D = p1.Y - p0.Y;
    const double totalArea = DuzRound((L + R) * 0.5 * W);
    double total = 0;
    for (int i = 0; i < Count(); ++i)
        total += std::abs(YValues()->GetValue(i));
    // Both the slope and the depth below divide by W, so a chart too narrow for a pipe gets no
    // slices.
    if (W > 0) {
        double reached = 0;
        int previousX = 0, previousDy = 0;
        int z0 = StartZ, z1 = EndZ;
        for (int i = 0; i < Count(); ++i) {
            if (IsNull(i))
                continue;
            // Edges come from the running sum and not from single widths, so rounding does not add
            // up and neighbours share an edge. Values 1 and 3 end at the fractions 0.25 and 1.
            reached += std::abs(YValues()->GetValue(i));
            // Without a total every slice stays at the left wall.
            const int x = total > 0 ? CalcSegment(reached / total, L, R, W, totalArea) : 0;
            const int dy = DuzRound(x / W * D);
            // The order is right bottom, right top, left top, left bottom. DrawMark takes points 0
            // and 2 as the right and left edge, so it must stay.
            std::vector<TPoint> slice{{p0.X + x, p3.Y - dy},
                                      {p0.X + x, p0.Y + dy},
                                      {p0.X + previousX, p0.Y + previousDy},
                                      {p0.X + previousX, p3.Y - previousDy}};
            const TColor color = GetValueColor(i);
            canvas->AssignVisiblePen(Pen());
            canvas->AssignBrush(Brush(), color, Brush()->Color());
            // Each slice's gradient runs into its own colour.
            if (canvas->Brush()->HasGradientObject())
                canvas->Brush()->Gradient()->SetEndColor(color);
            if (chart->View3D()) {
                const int before = (p3.Y - previousDy) - (p0.Y + previousDy);
                const int after = (p3.Y - dy) - (p0.Y + dy);
                // The cone wants its far end as a percentage of its near end: heights of 200 and
                // 150 give 75. A near end without height counts as no taper.
                const int percent = before > 0 ? DuzRound(double(after) / before * 100) : 100;
                canvas->Cone(false, p0.X + previousX, p0.Y + previousDy, p0.X + x, p3.Y - previousDy, z0, z1, true,
                             percent);
                // The depth shrinks by the slice's share of the length, half at the front and half
                // at the back: a quarter of the length at a depth of 40 takes 5 from each. The
                // next slice starts at the reduced depth.
                const int shrink = DuzRound((EndZ - StartZ) * ((x - previousX) / W) / 2);
                z0 += shrink;
                z1 -= shrink;
            } else {
                canvas->Polygon(slice);
            }
            // The value index is kept with the slice because null values are skipped, so a
            // position in Slices need not equal the index. The move comes last, as the polygon was
            // still needed for drawing.
            Slices.emplace_back(i, std::move(slice));
            previousX = x;
            previousDy = dy;
        }
    }
    if (FLinesPen->Visible()) {
        canvas->AssignVisiblePen(FLinesPen.get());
        // The slices have set a filled brush, which would paint over them here.
        canvas->Brush()->SetStyle(bsClear);
        canvas->Polygon(std::vector<TPoint>{p0, p1, p2, p3});
    }
}

void TVolumePipeSeries::DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition)
{
    if (APosition) {
        // A value without a slice, such as a null one, keeps the position it came with.
        for (const auto& [index, slice] : Slices)
            if (index == ValueIndex) {
                const int x = (slice[0].X + slice[2].X) / 2;
                APosition->LeftTop = {x - APosition->Width / 2, ParentChart()->ChartRect.Top};
                APosition->ArrowFrom = APosition->ArrowTo = {x, ParentChart()->ChartRect.Top};
            }
    }
    TChartSeries::DrawMark(ValueIndex, St, APosition);
}

int TVolumePipeSeries::Clicked(int X, int Y)
{
    const int own = TChartSeries::Clicked(X, Y);
    if (own != -1)
        return own;
    // Tests the flat outlines of the last drawing, in the 3D view too; before the first drawing
    // there are none and the result is -1.
    for (const auto& [index, slice] : Slices)
        if (PointInPolygon({X, Y}, slice))
            return index;
    return -1;
}

void TVolumePipeSeries::AddSampleValues(int NumValues, bool OnlyMandatory)
{
    // Holds the addresses of the texts and not copies, so a message changed later shows up in new
    // samples. The names repeat after the fifth value.
    static QString* const names[] = {&DuzMsg_PieSample1, &DuzMsg_PieSample2, &DuzMsg_PieSample3, &DuzMsg_PieSample4,
                                     &DuzMsg_PieSample5};
    for (int i = 0; i < NumValues; ++i)
        Add(RandomValue(1000) + 1, *names[i % 5]);
}

void RegisterDuzFunnelUnit()
{
    RegisterDuzSeries(TVolumePipeSeries::StaticClassInfo(), &DuzMsg_GalleryVolumePipe, &DuzMsg_GalleryStats, 1);
    RegisterDuzSeries(TFunnelSeries::StaticClassInfo(), &DuzMsg_FunnelSeries, &DuzMsg_GalleryStats, 1);
}

void UnRegisterDuzFunnelUnit()
{
    UnRegisterDuzSeries({&TVolumePipeSeries::StaticClassInfo(), &TFunnelSeries::StaticClassInfo()});
}

}  // namespace duz
