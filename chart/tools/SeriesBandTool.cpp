// The band between two series (or a series and a constant), painted once per drawing
// just before the first of its series or just after the later one.
#include "chart/tools/SeriesBandTool.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/Watched.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/ChartValueList.h"
#include "chart/series/CustomSeries.h"

#include <algorithm>

namespace duz {

// Builds a closed outline from the first series walked forward and either the second series walked
// backward or a constant level, then fills it. ChartEvent clears three flags before each drawing;
// SeriesEvent then leads to TryToPaint, which uses them to call DrawBandTool at most once.
// DrawBandTool sets up blending, brush, pen and clipping, and collects the outline in FPoints
// through AddPoint and TryAddCrossPoint. FillPolygon paints those points and empties the list, so
// a band limited by a condition can be painted as several separate polygons.
const TEnumType TBandConditionType{"TBandCondition", {"bcAll", "bcLower", "bcHigher"}};

TSeriesBandTool::TSeriesBandTool(TComponent* AOwner) : TDuzCustomToolSeries(AOwner)
{
    Brush()->SetColor(0xFFFFFF);
    Pen()->SetVisible(false);
}

TSeriesBandTool::~TSeriesBandTool()
{
    // Takes the tool off the series' notification list, so a series that outlives it does not
    // notify a destroyed object.
    if (FSeries2)
        FSeries2->RemoveFreeNotification(this);
}

void TSeriesBandTool::Publish(TPublisher& p)
{
    auto b = p.For<TSeriesBandTool>();
    b.Boolean("Active", &TSeriesBandTool::Active, &TSeriesBandTool::SetActive).Default(1);
    b.Float("BoundValue", &TSeriesBandTool::BoundValue, &TSeriesBandTool::SetBoundValue).FloatDefault(0);
    b.Object<TDuzBrush>("Brush", [](TSeriesBandTool& t) { return t.Brush(); },
                        [](TSeriesBandTool& t, TDuzBrush* v) { t.SetBrush(v); });
    // The defaults published here repeat the field initialisers in the header; change both
    // together.
    b.Enum("Condition", TBandConditionType, &TSeriesBandTool::Condition, &TSeriesBandTool::SetCondition)
        .Default(bcAll);
    b.Boolean("DrawBehindSeries", &TSeriesBandTool::DrawBehindSeries, &TSeriesBandTool::SetDrawBehindSeries)
        .Default(1);
    // The gradient belongs to the brush, so it is stored only if the brush holds a gradient
    // object.
    b.Object<TDuzGradient>("Gradient", &TSeriesBandTool::Gradient,
                           [](TSeriesBandTool& t, TDuzGradient* v) { t.SetGradient(v); })
        .StoredBy<TSeriesBandTool>([](const TSeriesBandTool& t) { return t.Brush()->HasGradientObject(); });
    b.Object<TDuzPen>("Pen", [](TSeriesBandTool& t) { return t.Pen(); },
                      [](TSeriesBandTool& t, TDuzPen* v) { t.SetPen(v); });
    b.Component<TChartSeries>("Series", &TSeriesBandTool::Series, &TSeriesBandTool::SetSeries);
    b.Component<TChartSeries>("Series2", &TSeriesBandTool::Series2, &TSeriesBandTool::SetSeries2);
    b.Integer("Transparency", &TSeriesBandTool::Transparency, &TSeriesBandTool::SetTransparency).Default(0);
}
DUZ_IMPLEMENT_CLASS(TSeriesBandTool, TDuzCustomToolSeries)

QString TSeriesBandTool::Description() const
{
    return DuzMsg_SeriesBandTool;
}

QString TSeriesBandTool::LongDescription() const
{
    return DuzMsg_SeriesBandDesc;
}

void TSeriesBandTool::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TSeriesBandTool*>(Source)) {
        FBoundValue = s->FBoundValue;
        FCondition = s->FCondition;
        FDrawBehind = s->FDrawBehind;
        // Goes through the setter rather than copying the pointer, so that this tool watches the
        // new series and stops watching the old one.
        SetSeries2(s->FSeries2);
        FTransparency = s->FTransparency;
    }
    TDuzCustomToolSeries::Assign(Source);
}

void TSeriesBandTool::SetCondition(TBandCondition Value)
{
    if (DuzSetValue(FCondition, Value))
        Repaint();
}

TDuzGradient* TSeriesBandTool::Gradient() const
{
    return Brush()->Gradient();
}

void TSeriesBandTool::SetGradient(const TDuzGradient* Value)
{
    Brush()->SetGradient(Value);
}

void TSeriesBandTool::SetSeries(TChartSeries* Value)
{
    TDuzCustomToolSeries::SetSeries(Value);
    Repaint();
}

void TSeriesBandTool::SetSeries2(TChartSeries* Value)
{
    if (!SetWatched(this, FSeries2, Value))
        return;
    Repaint();
}

void TSeriesBandTool::Notification(TComponent* AComponent, TOperation Operation)
{
    // Drops the pointer before the series goes away. From then on the band is closed at
    // FBoundValue, because a null FSeries2 selects that branch in DrawBandTool.
    if (Operation == opRemove && AComponent == FSeries2)
        SetSeries2(nullptr);
    TDuzCustomToolSeries::Notification(AComponent, Operation);
}

void TSeriesBandTool::ChartEvent(TChartToolEvent AEvent)
{
    TDuzCustomToolSeries::ChartEvent(AEvent);
    // Without this reset IPaintedBand would stay true after the first drawing and the band would
    // not be painted again.
    if (AEvent == cteBeforeDraw && Active()) {
        ISerie1Drawed = false;
        ISerie2Drawed = false;
        IPaintedBand = false;
    }
}

void TSeriesBandTool::SeriesEvent(TChartToolEvent AEvent, TChartSeries* ASeries)
{
    TDuzCustomToolSeries::SeriesEvent(AEvent, ASeries);
    if (!Active())
        return;
    if (AEvent == cteBeforeDrawSeries)
        BeforeSeriesDraw(ASeries);
    else if (AEvent == cteAfterDrawSeries)
        AfterSeriesDraw(ASeries);
}

void TSeriesBandTool::BeforeSeriesDraw(TChartSeries* Sender)
{
    if (FDrawBehind)
        TryToPaint(Sender);
}

void TSeriesBandTool::AfterSeriesDraw(TChartSeries* Sender)
{
    if (!FDrawBehind)
        TryToPaint(Sender);
}

// Records which series has come by, then paints when enough have. Drawing behind, the first of the
// two to arrive triggers the band and the other finds IPaintedBand set. Drawing in front, the
// first only sets its flag and the second triggers the band, so it covers both.
void TSeriesBandTool::TryToPaint(TChartSeries* Sender)
{
    if (Sender == Series())
        ISerie1Drawed = true;
    // The null test matters when there is no second series: a null Sender would otherwise equal a
    // null FSeries2.
    if (Sender && Sender == FSeries2)
        ISerie2Drawed = true;
    if (IPaintedBand)
        return;
    const bool ready = FDrawBehind ? (ISerie1Drawed || ISerie2Drawed)
                                   : (ISerie1Drawed && (ISerie2Drawed || !FSeries2));
    if (!ready)
        return;
    DrawBandTool();
    // Set even if DrawBandTool returned early, so there is no second attempt within the same
    // drawing.
    IPaintedBand = true;
}

namespace {

// Also refreshes the visible index range of the series, which the loops in DrawBandTool read
// afterwards. A null series, or one that is not a TCustomSeries, counts as having no stairs.
bool bandStairs(TChartSeries* S)
{
    if (!S)
        return false;
    S->CalcFirstLastVisibleIndex();
    auto* custom = dynamic_cast<TCustomSeries*>(S);
    return custom && custom->Stairs();
}

// The last index to draw: the last visible one, or the last point when none is set.
int lastBandIndex(const TChartSeries* S)
{
    // An empty series gives -1, so the loops that start or end here do not run.
    return S->LastVisibleIndex < 0 ? S->Count() - 1 : std::min(S->LastVisibleIndex, S->Count() - 1);
}

}  // namespace

// Stairs need an extra corner at the X of this point and the Y of the one before. For (0,5) and
// (10,8), index 1 adds (10,5), (10,8) going forward and (10,8), (10,5) going backward, so both
// directions trace the same steps.
void TSeriesBandTool::AddPoint(TChartSeries* S, bool Stairs, int I, bool Forward)
{
    // Index 0 has no predecessor and uses itself, which puts the corner on the point.
    const int previous = I == 0 ? I : I - 1;
    const int x = S->CalcXPos(I);
    if (Forward) {
        if (Stairs)
            FPoints.push_back({x, S->CalcYPos(previous)});
        FPoints.push_back({x, S->CalcYPos(I)});
        return;
    }
    FPoints.push_back({x, S->CalcYPos(I)});
    if (Stairs)
        FPoints.push_back({x, S->CalcYPos(previous)});
}

bool TSeriesBandTool::TryAddCrossPoint(int I, bool Stairs1, bool Stairs2)
{
    TChartSeries* s1 = Series();
    const TChartValueList* x1 = s1->NotMandatoryValueList();
    const TChartValueList* y1 = s1->MandatoryValueList();
    const TChartValueList* x2 = FSeries2->NotMandatoryValueList();
    const TChartValueList* y2 = FSeries2->MandatoryValueList();
    // With stairs the segment is the flat part of the step: values 3 then 7 are tested as a line
    // from 3 to 3.
    const double y1Start = Stairs1 ? y1->GetValue(I - 1) : y1->GetValue(I);
    const double y2Start = Stairs2 ? y2->GetValue(I - 1) : y2->GetValue(I);
    double x = 0, y = 0;
    if (CrossingLines(x1->GetValue(I), y1Start, x1->GetValue(I - 1), y1->GetValue(I - 1), x2->GetValue(I), y2Start,
                      x2->GetValue(I - 1), y2->GetValue(I - 1), x, y)) {
        FPoints.push_back({s1->CalcXPosValue(x), s1->CalcYPosValue(y)});
        return true;
    }
    // With no crossing on the flat part, the first outline follows its step up or down at index I.
    if (Stairs1)
        AddPoint(s1, true, I, true);
    return false;
}

void TSeriesBandTool::FillPolygon(int Z)
{
    if (FPoints.empty())
        return;
    TCustomDuzPanel* chart = ParentPanel();
    if (chart->View3D())
        chart->Canvas()->PolygonWithZ(FPoints, Z);
    else
        chart->Canvas()->Polygon(FPoints);
    // The next stretch of the band must start from an empty list, or it would be joined to this
    // one.
    FPoints.clear();
}

void TSeriesBandTool::DrawBandTool()
{
    TCustomAxisPanel* chart = ParentChart();
    TChartSeries* s1 = Series();
    if (!Active() || !chart || !s1 || s1->FirstVisibleIndex == -1 || s1->Count() == 0)
        return;
    TCanvas3D* canvas = chart->Canvas();
    const bool stairs1 = bandStairs(s1);
    const bool stairs2 = bandStairs(FSeries2);
    // One depth serves the whole band: the larger StartZ of the two series.
    const int Z = FSeries2 ? std::max(s1->StartZ, FSeries2->StartZ) : s1->StartZ;

    TRect bandRect = chart->ChartRect;
    // Leaves a one-pixel margin inside the chart rectangle before projecting it to depth Z:
    // 10..110 becomes 11..109.
    bandRect.Left += 1;
    bandRect.Top += 1;
    bandRect.Right -= 1;
    bandRect.Bottom -= 1;
    bandRect = canvas->RectFromRectZ(bandRect, Z);

    TDuzBlend* blend = nullptr;
    if (FTransparency > 0)
        blend = canvas->BeginBlending(canvas->SupportsAlpha() ? TRect{} : bandRect, FTransparency);
    canvas->AssignBrush(Brush());
    canvas->AssignVisiblePen(Pen());
    const bool clip = chart->ClipPoints;
    if (clip)
        canvas->ClipRectangle(bandRect);

    FPoints.clear();
    // Starts one point before the first visible one, so the line entering from the left edge is
    // part of the outline.
    const int A = std::max(0, s1->FirstVisibleIndex - 1);
    const int last1 = lastBandIndex(s1);

    // Without a second series there is nothing to compare with, so the condition is ignored.
    if (FCondition == bcAll || !FSeries2) {
        for (int i = A; i <= last1; ++i)
            AddPoint(s1, stairs1, i, true);
        if (!FSeries2) {
            if (!FPoints.empty()) {
                const int y = s1->CalcYPosValue(FBoundValue);
                const int lastX = FPoints.back().X;
                const int firstX = FPoints.front().X;
                // Last X first, so the outline does not cross itself: a line from X 10 to X 90 is
                // closed by (90, y) and then (10, y).
                FPoints.push_back({lastX, y});
                FPoints.push_back({firstX, y});
            }
        } else if (FSeries2->FirstVisibleIndex != -1 && FSeries2->Count() > 0) {
            // Runs right to left over the second series' own visible range, so its end joins the
            // end of the first series.
            for (int i = lastBandIndex(FSeries2); i >= std::max(0, FSeries2->FirstVisibleIndex - 1); --i)
                AddPoint(FSeries2, stairs2, i, false);
        }
        FillPolygon(Z);
    } else {
        const TChartValueList* y1 = s1->MandatoryValueList();
        const TChartValueList* y2 = FSeries2->MandatoryValueList();
        // Samples beyond the shorter series count as outside: the second series has no
        // value there to compare with.
        const int count2 = FSeries2->Count();
        auto inside = [&](int i) {
            if (i >= count2)
                return false;
            // Both comparisons are strict, so samples with equal values are outside under either
            // condition.
            return FCondition == bcLower ? y1->GetValue(i) < y2->GetValue(i) : y1->GetValue(i) > y2->GetValue(i);
        };
        int I = A;
        int B = A;
        while (I <= last1) {
            if (inside(I)) {
                // Opening a stretch: the crossing goes in before sample I, so the band begins
                // where the lines meet.
                if (B == I && I > 0)
                    TryAddCrossPoint(I, stairs1, stairs2);
                AddPoint(s1, stairs1, I, true);
                ++I;
                continue;
            }
            if (B < I) {
                const bool crossed = I < count2 && TryAddCrossPoint(I, stairs1, stairs2);
                const int lastK = std::min(crossed ? I - 1 : I, count2 - 1);
                for (int K = lastK; K >= B; --K)
                    AddPoint(FSeries2, stairs2, K, false);
                FillPolygon(Z);
            }
            ++I;
            B = I;
        }
        if (B <= I - 1) {
            for (int K = std::min(I - 1, count2 - 1); K >= B; --K)
                AddPoint(FSeries2, stairs2, K, false);
            FillPolygon(Z);
        }
    }
    FPoints.clear();
    // Undone in the reverse order of setup: clipping first, then blending.
    if (clip)
        canvas->UnClipRectangle();
    if (blend)
        canvas->EndBlending(blend);
}

}  // namespace duz
