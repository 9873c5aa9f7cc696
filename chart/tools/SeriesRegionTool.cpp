// The region between a series and its origin, over an X interval.
#include "chart/tools/SeriesRegionTool.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/ChartValueList.h"
#include "chart/series/CustomSeries.h"

#include <algorithm>

namespace duz {

// Fills the area between one series' line and a horizontal base over an X interval. SeriesEvent
// reacts only to its own series and calls DrawRegion before or after that series is drawn,
// depending on FDrawBehind. DrawRegion limits the interval to the data, gets the height at both
// ends from IntersectionPoint, collects the line's points between them and closes the shape along
// the base. The line and the closing edges are kept as separate point lists because each is drawn
// with its own pen.
TSeriesRegionTool::TSeriesRegionTool(TComponent* AOwner)
    : TDuzCustomToolSeries(AOwner), FOriginPen(std::make_unique<TDuzHiddenPen>(ChangeHandler()))
{
    // The back colour is the one Color() returns, so this agrees with the default published for
    // Color.
    Brush()->SetBackColor(0xFFFFFF);
}

TSeriesRegionTool::~TSeriesRegionTool() = default;

void TSeriesRegionTool::Publish(TPublisher& p)
{
    using T = TSeriesRegionTool;
    auto b = p.For<T>();
    b.Boolean("AutoBounds", &T::AutoBounds, &T::SetAutoBounds).Default(1);
    b.Boolean("DrawBehindSeries", &T::DrawBehindSeries, &T::SetDrawBehindSeries).Default(1);
    b.Object<TDuzGradient>("Gradient", &T::Gradient, [](T& t, TDuzGradient* v) { t.SetGradient(v); })
        .StoredBy<T>([](const T& t) { return t.Brush()->HasGradientObject(); });
    b.Float("LowerBound", &T::LowerBound, &T::SetLowerBound).FloatDefault(0);
    b.Float("Origin", &T::Origin, &T::SetOrigin).FloatDefault(0);
    b.Object<TDuzHiddenPen>("OriginPen", &T::OriginPen, [](T& t, TDuzHiddenPen* v) { t.SetOriginPen(v); });
    b.Float("UpperBound", &T::UpperBound, &T::SetUpperBound).FloatDefault(0);
    b.Boolean("UseOrigin", &T::UseOrigin, &T::SetUseOrigin).Default(1);
    b.Boolean("Active", &T::Active, &T::SetActive).Default(1);
    b.Object<TDuzBrush>("Brush", [](T& t) { return t.Brush(); }, [](T& t, TDuzBrush* v) { t.SetBrush(v); });
    b.Color("Color", &T::Color, &T::SetColor).Default(0xFFFFFF);
    b.Object<TDuzPen>("Pen", [](T& t) { return t.Pen(); }, [](T& t, TDuzPen* v) { t.SetPen(v); });
    b.Component<TChartSeries>("Series", &T::Series, &T::SetSeries);
    b.Integer("Transparency", &T::Transparency, &T::SetTransparency).Default(0);
}
DUZ_IMPLEMENT_CLASS(TSeriesRegionTool, TDuzCustomToolSeries)

QString TSeriesRegionTool::Description() const
{
    return DuzMsg_SeriesRegion;
}

QString TSeriesRegionTool::LongDescription() const
{
    return DuzMsg_SeriesRegionDesc;
}

void TSeriesRegionTool::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TSeriesRegionTool*>(Source)) {
        FAutoBounds = s->FAutoBounds;
        FDrawBehind = s->FDrawBehind;
        Brush()->Assign(s->Brush());
        FLowerBound = s->FLowerBound;
        FOrigin = s->FOrigin;
        // Copies the pen's settings; each tool keeps its own pen object.
        FOriginPen->Assign(s->FOriginPen.get());
        FUseOrigin = s->FUseOrigin;
        FTransparency = s->FTransparency;
        FUpperBound = s->FUpperBound;
    }
    TDuzCustomToolSeries::Assign(Source);
}

TColor TSeriesRegionTool::Color() const
{
    return Brush()->BackColor();
}

void TSeriesRegionTool::SetColor(TColor Value)
{
    Brush()->SetBackColor(Value);
}

TDuzGradient* TSeriesRegionTool::Gradient() const
{
    return Brush()->Gradient();
}

void TSeriesRegionTool::SetGradient(const TDuzGradient* Value)
{
    Brush()->SetGradient(Value);
}

void TSeriesRegionTool::SetOriginPen(const TDuzHiddenPen* Value)
{
    FOriginPen->Assign(Value);
}

void TSeriesRegionTool::SetSeries(TChartSeries* Value)
{
    TDuzCustomToolSeries::SetSeries(Value);
    Repaint();
}

void TSeriesRegionTool::SeriesEvent(TChartToolEvent AEvent, TChartSeries* ASeries)
{
    TDuzCustomToolSeries::SeriesEvent(AEvent, ASeries);
    // The null test is needed because a null ASeries would match a tool that has no series.
    if (!ASeries || ASeries != Series())
        return;
    if ((AEvent == cteBeforeDrawSeries && FDrawBehind) || (AEvent == cteAfterDrawSeries && !FDrawBehind))
        DrawRegion();
}

// Scans from the first point and relies on X values in ascending order. For points (0,10) and
// (10,30), X = 4 gives Y = 10 + 20 * 4 / 10 = 18 and returns 1. Y is left untouched when -1 is
// returned.
int TSeriesRegionTool::IntersectionPoint(double X, double& Y) const
{
    const TChartSeries* s = Series();
    const TChartValueList* xs = s->NotMandatoryValueList();
    const TChartValueList* ys = s->MandatoryValueList();
    for (int i = 0; i < s->Count(); ++i) {
        const double x = xs->GetValue(i);
        if (x < X)
            continue;
        // An X before the first point takes that point's value, as there is nothing earlier to
        // interpolate from.
        if (x == X || i == 0) {
            Y = ys->GetValue(i);
        } else {
            const double x0 = xs->GetValue(i - 1);
            const double y0 = ys->GetValue(i - 1);
            // The divisor is above zero for ascending data: the previous point was passed over for
            // lying below X, and this one lies above it.
            Y = y0 + (ys->GetValue(i) - y0) * (X - x0) / (x - x0);
        }
        return i;
    }
    return -1;
}

void TSeriesRegionTool::DrawRegion()
{
    TChartSeries* s = Series();
    TCustomAxisPanel* chart = ParentChart();
    if (!Active() || !chart || !s || s->Count() == 0)
        return;
    const TChartValueList* xs = s->NotMandatoryValueList();
    const TChartValueList* ys = s->MandatoryValueList();
    const double minX = xs->MinValue();
    const double maxX = xs->MaxValue();
    double lo = minX, hi = maxX;
    if (!FAutoBounds) {
        // Narrows the requested bounds to the data: 5..50 over data from 10 to 40 becomes 10..40.
        lo = std::max(FLowerBound, lo);
        hi = std::min(FUpperBound, hi);
    }
    // Stops when the interval misses the data, and also when all points share one X, since minX <
    // hi then fails.
    if (!(minX < hi && maxX > lo))
        return;
    double y1 = 0, y2 = 0;
    int i1 = IntersectionPoint(lo, y1);
    int i2 = IntersectionPoint(hi, y2);
    if (i1 < 0 || i2 < 0)
        return;
    if (i1 > i2)
        std::swap(i1, i2);

    std::vector<TPoint> seriesPart;
    auto* custom = dynamic_cast<TCustomSeries*>(s);
    const bool stairs = custom && custom->Stairs();
    // Takes only real points inside the interval; the cut ends come from the closing list. With X
    // at 0, 10, 20, 30 and an interval of 5..25, this collects 10 and 20, and closing supplies 25
    // and 5.
    for (int i = i1; i < s->Count() && xs->GetValue(i) <= hi; ++i) {
        seriesPart.push_back({s->CalcXPosValue(xs->GetValue(i)), s->CalcYPosValue(ys->GetValue(i))});
        // The corner of a step: the next X at the current height, added only if the next point is
        // still inside the interval.
        if (stairs && i + 1 < s->Count() && xs->GetValue(i + 1) <= hi)
            seriesPart.push_back({s->CalcXPosValue(xs->GetValue(i + 1)), s->CalcYPosValue(ys->GetValue(i))});
    }

    TChartAxis* vert = s->GetVertAxis();
    const int axisEnd = vert->IEndPos;
    // Pixel Y grows downwards, so the smaller value is the higher one. An origin at pixel 350 with
    // the axis ending at 300 is held at 300, keeping the base from dropping below the axis.
    const int base = FUseOrigin ? std::min(s->CalcYPosValue(FOrigin), axisEnd) : axisEnd;
    const int xLo = s->CalcXPosValue(lo);
    const int xHi = s->CalcXPosValue(hi);
    // Continues from the right end of the line, down to the base, left along it and up to the
    // line's left end, where the polygon closes.
    const std::vector<TPoint> closing{{xHi, s->CalcYPosValue(y2)}, {xHi, base}, {xLo, base}, {xLo, s->CalcYPosValue(y1)}};

    std::vector<TPoint> polygon = seriesPart;
    polygon.insert(polygon.end(), closing.begin(), closing.end());

    TCanvas3D* canvas = chart->Canvas();
    const bool is3D = chart->View3D();
    const int Z = s->StartZ;
    const bool clip = chart->ClipPoints && chart->CanClip();
    if (clip) {
        TRect R = chart->ChartRect;
        // With a horizontal axis, clipping follows the span of the series' own axes instead of the
        // whole chart rectangle.
        if (TChartAxis* horiz = s->GetHorizAxis())
            R = {horiz->IStartPos, vert->IStartPos, horiz->IEndPos, vert->IEndPos};
        R = {R.Left + 1, R.Top + 2, R.Right - 1, R.Bottom - 2};
        canvas->ClipRectangle(is3D ? canvas->RectFromRectZ(R, Z) : R);
    }
    TDuzBlend* blend = nullptr;
    if (FTransparency > 0) {
        TRect bounds{};
        if (!canvas->SupportsAlpha()) {
            // Starts from a real point, since a zero rectangle would stretch the box to the corner
            // of the canvas. The closing list ensures the polygon has at least four points.
            bounds = {polygon[0].X, polygon[0].Y, polygon[0].X, polygon[0].Y};
            for (const TPoint& p : polygon) {
                bounds.Left = std::min(bounds.Left, p.X);
                bounds.Top = std::min(bounds.Top, p.Y);
                bounds.Right = std::max(bounds.Right, p.X);
                bounds.Bottom = std::max(bounds.Bottom, p.Y);
            }
            if (is3D)
                bounds = canvas->RectFromRectZ(bounds, Z);
        }
        blend = canvas->BeginBlending(bounds, FTransparency);
    }
    canvas->AssignBrush(Brush());
    // The fill gets no outline of its own; the two polylines below draw the edges with their
    // separate pens.
    canvas->Pen()->SetStyle(psClear);
    if (is3D)
        canvas->PolygonWithZ(polygon, Z);
    else
        canvas->Polygon(polygon);
    auto polyline = [&](const std::vector<TPoint>& P) {
        if (is3D)
            canvas->Polyline(P, Z);
        else
            canvas->Polyline(P.data(), int(P.size()));
    };
    // The list is empty when the interval falls between two neighbouring points, such as 3..6
    // between X 0 and X 10; the fill then consists of the closing points alone.
    if (Pen()->Visible() && !seriesPart.empty()) {
        canvas->AssignVisiblePen(Pen());
        polyline(seriesPart);
    }
    // Draws both sides and the base, leaving the top edge to Pen().
    if (FOriginPen->Visible()) {
        canvas->AssignVisiblePen(FOriginPen.get());
        polyline(closing);
    }
    // Blending began after clipping, so it ends before clipping is removed.
    if (blend)
        canvas->EndBlending(blend);
    if (clip)
        canvas->UnClipRectangle();
}

}  // namespace duz
