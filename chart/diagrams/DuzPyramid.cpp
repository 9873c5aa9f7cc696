/*
 * Stacks the values along the vertical axis and turns each into a truncated pyramid, so that
 * together they form one body with its apex at the total. CalcSector is the core: it derives a
 * slice's position, widths and depths from the running sums of AcumUpTo, and both DrawValue and
 * Clicked rely on it, so picture and hit test agree. Nothing is cached between calls; each slice
 * sums the values again. The horizontal axis only places the series by its index, and an inverted
 * vertical axis reverses the drawing and legend order.
 */
#include "chart/diagrams/DuzPyramid.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzBlend.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/series/SeriesHover.h"

#include <algorithm>
#include <cmath>

namespace duz {

void TPyramidSeries::Publish(TPublisher& p)
{
    using S = TPyramidSeries;
    auto b = p.For<S>();
    // The default has to agree with the constructor, which switches the colour per point on.
    b.Boolean("ColorEachPoint", &TChartSeries::ColorEachPoint, &TChartSeries::SetColorEachPoint).Default(1);
    b.Integer("SizePercent", &S::SizePercent, &S::SetSizePercent).Default(50);
}
DUZ_IMPLEMENT_CLASS(TPyramidSeries, TChartSeries)

TPyramidSeries::TPyramidSeries(TComponent* AOwner) : TChartSeries(AOwner)
{
    CalcVisiblePoints = false;
    SetColorEachPoint(true);
}

double TPyramidSeries::AcumUpTo(int N) const
{
    double result = 0;
    // Null points are not skipped here, so whatever value a null holds keeps its room in the stack
    // and the slices above it do not move.
    for (int i = 0; i <= N && i < Count(); ++i)
        result += MandatoryValueList()->GetValue(i);
    return result;
}

void TPyramidSeries::CalcHorizMargins(int& LeftMargin, int& RightMargin)
{
    LeftMargin = 20;
    RightMargin = 20;
}

bool TPyramidSeries::DrawSeriesAscending() const
{
    // Without a vertical axis this gives false, while InvertedLegend and DrawValuesForward give
    // true, the same as for an axis that is not inverted.
    return GetVertAxis() && GetVertAxis()->Inverted();
}

bool TPyramidSeries::InvertedLegend() const
{
    return !(GetVertAxis() && GetVertAxis()->Inverted());
}

bool TPyramidSeries::DrawValuesForward() const
{
    return !(GetVertAxis() && GetVertAxis()->Inverted());
}

// Each series takes one unit of the horizontal axis around its index: index 2 spans 1.5 to 2.5.
double TPyramidSeries::MinXValue() { return SeriesIndex() - 0.5; }
double TPyramidSeries::MaxXValue() { return SeriesIndex() + 0.5; }
double TPyramidSeries::MinYValue() { return 0; }

double TPyramidSeries::MaxYValue()
{
    double result = 0;
    // Adds magnitudes, so the result equals the total used by CalcSector as long as no value is
    // negative.
    for (int i = 0; i < Count(); ++i)
        result += std::abs(MandatoryValueList()->GetValue(i));
    return result;
}

int TPyramidSeries::CalcXPos(int ValueIndex)
{
    return GetHorizAxis()->CalcXPosValue(SeriesIndex());
}

TPyramidSeries::TSector TPyramidSeries::CalcSector(int ValueIndex)
{
    TSector s;
    const float total = float(AcumUpTo(Count() - 1));
    // A total of 0 has no proportions to draw.
    if (total == 0)
        return s;
    const float a = float(AcumUpTo(ValueIndex - 1));
    const float value = float(MandatoryValueList()->GetValue(ValueIndex));
    // Percent of the pyramid still left at the slice's base. With values 10, 30, 60, slice 1 has a
    // = 10 and p1 = 90, and further down p2 = 60, which is also p1 of slice 2, so neighbours join
    // without a step.
    const float p1 = 100 - a * 100 / total;
    TChartAxis* h = GetHorizAxis();
    const float unit = float(h->CalcSizeValue(1));
    // The factor 0.005 is percent times one half: a unit of 200 pixels at 50 percent gives a half
    // width of 50, hence 45 at the base of slice 1 above and 30 at its top.
    const float size = unit * FSizePercent * 0.005f;
    s.BaseHalfWidth = p1 * size * 0.01f;
    const double xc = CalcXPos(ValueIndex);
    s.Rect = {xc - s.BaseHalfWidth, double(CalcYPosValue(a + value)), xc + s.BaseHalfWidth, double(CalcYPosValue(a))};
    const float depth = float(EndZ - StartZ);
    // The depth narrows like the width, but is kept as an inset from StartZ and EndZ: at depth 40
    // and p1 = 90 it is 2 on each side.
    s.BaseInset = 100 - p1 > 0 ? (100 - p1) * depth * 0.005f : 0;
    const float p2 = 100 - (a + value) * 100 / total;
    s.TopHalfDepth = p2 < 100 ? p2 * depth * 0.005f : 0;
    s.TopHalfWidth = p2 * size * 0.01f;
    s.Valid = true;
    return s;
}

void TPyramidSeries::DrawAllValues()
{
    TCustomAxisPanel* chart = ParentChart();
    TDuzBlend* blend = nullptr;
    // One blend encloses all slices instead of one per slice; blend stays null when none was
    // begun, and then there is nothing to end.
    if (chart && chart->Canvas() && Transparency() > 0 && chart->Canvas()->SupportsAlpha())
        blend = chart->Canvas()->BeginBlending(DuzZeroRect, Transparency());
    TChartSeries::DrawAllValues();
    if (blend)
        chart->Canvas()->EndBlending(blend);
}

void TPyramidSeries::DrawValue(int ValueIndex)
{
    if (IsNull(ValueIndex))
        return;
    const TSector s = CalcSector(ValueIndex);
    if (!s.Valid)
        return;
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D* canvas = chart->Canvas();
    const TColor color = GetValueColor(ValueIndex);
    canvas->AssignBrush(Brush(), color, Brush()->Color());
    if (!PrepareHoverPen(this, canvas, ValueIndex))
        canvas->AssignVisiblePen(Pen());
    bool bottomCover = true, topCover = true;
    if (chart->View3D()) {
        // In 3D a bottom is drawn only where it can be seen: through transparent slices, under the
        // first one, or above a gap left by a null. The test for index 0 must come before the look
        // at the previous point.
        bottomCover = Transparency() > 0 || ValueIndex == 0 || IsNull(ValueIndex - 1);
        // A top is needed only below a null gap; the last slice ends in the apex and has none.
        topCover = ValueIndex + 1 < Count() && IsNull(ValueIndex + 1);
    }
    canvas->PyramidTrunc(s.Rect, StartZ + s.BaseInset, EndZ - s.BaseInset, s.TopHalfWidth, s.TopHalfDepth, topCover,
                         bottomCover);
}

void TPyramidSeries::DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition)
{
    // Puts the mark at the top edge of its slice, the same height as Rect.Top in CalcSector.
    if (APosition)
        APosition->LeftTop.Y = CalcYPosValue(AcumUpTo(ValueIndex));
    TChartSeries::DrawMark(ValueIndex, St, APosition);
}

void TPyramidSeries::DrawLegendShape(int ValueIndex, const TRect& Rect)
{
    ParentChart()->Canvas()->Polygon(std::vector<TPoint>{
        {Rect.Left, Rect.Bottom}, {(Rect.Left + Rect.Right) / 2, Rect.Top}, {Rect.Right, Rect.Bottom}});
}

int TPyramidSeries::Clicked(int X, int Y)
{
    if (!ParentChart())
        return -1;
    for (int i = 0; i < Count(); ++i) {
        if (IsNull(i))
            continue;
        const TSector s = CalcSector(i);
        // Validity depends on the total alone, so one invalid slice means that no slice was drawn.
        if (!s.Valid)
            return -1;
        // An inverted axis puts the accumulated top below the base on screen, hence the ordering.
        // The test takes the rectangle as wide as the base, so points beside the slanted sides
        // count as hits too.
        const double top = std::min(s.Rect.Top, s.Rect.Bottom), bottom = std::max(s.Rect.Top, s.Rect.Bottom);
        if (X >= s.Rect.Left && X <= s.Rect.Right && Y >= top && Y <= bottom)
            return i;
    }
    return -1;
}

void RegisterDuzPyramidUnit()
{
    RegisterDuzSeries(TPyramidSeries::StaticClassInfo(), &DuzMsg_GalleryPyramid, &DuzMsg_GalleryExtended, 2);
}

void UnRegisterDuzPyramidUnit()
{
    UnRegisterDuzSeries({&TPyramidSeries::StaticClassInfo()});
}

}  // namespace duz
