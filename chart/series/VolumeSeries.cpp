/*
 * Draws each point as a vertical line from its value to an origin, which is either a chosen value
 * or one end of the vertical axis. DrawAllValues opens the blending and marks the start of a pass,
 * and DrawValue then draws one bar at a time. PrepareCanvas remembers the last colour in IColor to
 * avoid setting the same pen again, so whoever cannot rely on the canvas pen must force it. The
 * legend and the hit test use the same pen and origin as the bars.
 */
#include "chart/series/VolumeSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/Geometry.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesDraw.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/series/SeriesHover.h"

#include <algorithm>

namespace duz {

void TVolumeSeries::Publish(TPublisher& p)
{
    auto b = p.For<TVolumeSeries>();
    b.Object<TDuzPen>("LinePen", &TVolumeSeries::LinePen, &TVolumeSeries::SetLinePen);
    b.Boolean("UseYOrigin", &TVolumeSeries::UseYOrigin, &TVolumeSeries::SetUseYOrigin).Default(0);
    b.Object<TChartValueList>("VolumeValues", &TVolumeSeries::VolumeValues, &TVolumeSeries::SetVolumeValues);
    b.Float("YOrigin", &TVolumeSeries::YOrigin, &TVolumeSeries::SetYOrigin);
    // The line's pen and the volumes are the series base's pen and values: written once,
    // under the volume's names; files of earlier builds that hold them twice still read.
    for (TPropInfo& info : p.Props())
        if (info.Name == u"Pen" || info.Name == u"YValues")
            info.Stored = [](const TObject&) { return false; };
    p.Arrange({"Active",        "ColorEachPoint", "ColorSource",  "Cursor",       "HorizAxis",
               "Marks",         "DataSource",     "PercentFormat", "SeriesColor", "ShowInLegend",
               "Title",         "Transparency",   "ValueFormat",  "VertAxis",     "XLabelsSource",
               "LinePen",       "UseYOrigin",     "VolumeValues", "XValues",      "YOrigin"});
}
DUZ_IMPLEMENT_CLASS(TVolumeSeries, TCustomSeries)

TVolumeSeries::TVolumeSeries(TComponent* AOwner) : TCustomSeries(AOwner)
{
    // The bars are the whole picture: no area and no point symbols, and the pen is mandatory as
    // nothing else would show the values. Clicks on a joining line are switched off because
    // Clicked tests the bars itself.
    SetDrawArea(false);
    IMandatoryPen = true;
    SetClickableLine(false);
    Pointer()->Hide();
}

void TVolumeSeries::Assign(const TPersistent* Source)
{
    // Copies the origin only from another volume series; any other source goes to the base alone.
    if (auto* s = dynamic_cast<const TVolumeSeries*>(Source)) {
        FUseYOrigin = s->FUseYOrigin;
        FOrigin = s->FOrigin;
    }
    TCustomSeries::Assign(Source);
}

void TVolumeSeries::AssignFormatting(const TChartSeries* Series)
{
    TCustomSeries::AssignFormatting(Series);
    // Must follow the base call, which may bring in a hidden pen from the source. Without a
    // visible pen the series would draw nothing.
    Pen()->Show();
}

void TVolumeSeries::SetSeriesColor(TColor AColor)
{
    TCustomSeries::SetSeriesColor(AColor);
    // Keeps the line pen in step with the series colour. DrawAllValues also reads the alpha of
    // this pen colour.
    Pen()->SetColor(AColor);
}

// Returns the canvas position where the bars start. Without a custom origin that is one end of the
// vertical axis, and an inverted axis switches to the other end. With no axis it falls back to 0.
int TVolumeSeries::OriginPosition()
{
    if (FUseYOrigin)
        return CalcYPosValue(FOrigin);
    TChartAxis* axis = GetVertAxis();
    if (!axis)
        return 0;
    return axis->Inverted() ? axis->IStartPos : axis->IEndPos;
}

void TVolumeSeries::PrepareCanvas(bool Force, TColor AColor)
{
    // Neighbouring bars often share a colour, and then the pen is already right: for red, red,
    // blue only the first and third set it. Force is needed whenever other code may have changed
    // the canvas pen, since IColor records only what was set here. Callers check the chart and
    // canvas first.
    if (!Force && AColor == IColor)
        return;
    TCanvas3D* canvas = ParentChart()->Canvas();
    canvas->AssignVisiblePenColor(Pen(), AColor);
    canvas->SetBackMode(cbmTransparent);
    IColor = AColor;
}

void TVolumeSeries::CalcHorizMargins(int& LeftMargin, int& RightMargin)
{
    TCustomSeries::CalcHorizMargins(LeftMargin, RightMargin);
    // Half the pen width sticks out beside the first and last bar, plus one pixel to spare: a
    // width of 4 adds 2 + 1 = 3 on each side.
    const int extra = DuzRound(Pen()->Width() * 0.5) + 1;
    LeftMargin += extra;
    RightMargin += extra;
}

void TVolumeSeries::DrawAllValues()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas())
        return;
    // The alpha of the pen colour, 0 to 255, is scaled to a percentage and counts as transparency;
    // the larger of the two settings wins. Alpha 51 gives 20, so a series transparency of 10 is
    // drawn at 20. When both are 0 no blending is opened.
    const int t = std::max(Transparency(), DuzRound(ColorAlpha(Pen()->Color()) / 2.55));
    TDuzBlend* blend = t > 0 ? chart->Canvas()->BeginBlending(chart->ChartRect, t) : nullptr;
    // Has to be set before the pass, so that the first DrawValue forces the pen even if IColor
    // still holds the same colour from an earlier pass or the legend.
    IFirstOfPass = true;
    SeriesDrawAllValues(this);
    if (blend)
        chart->Canvas()->EndBlending(blend);
}

void TVolumeSeries::DrawValue(int ValueIndex)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas())
        return;
    // While a point is hovered the pen is set afresh for each bar, because PrepareHoverPen gets
    // the canvas after PrepareCanvas and the remembered colour can no longer be relied on.
    const bool hovering = HoverEnabled() && Selected()->HoverIndex() != -1;
    // The canvas pen is another's until the first point of the pass takes it: that point is
    // the last index when the pass runs backwards (an inverted horizontal axis).
    const bool first = IFirstOfPass || ValueIndex == FirstVisibleIndex;
    IFirstOfPass = false;
    PrepareCanvas(hovering || first, GetValueColor(ValueIndex));
    PrepareHoverPen(this, chart->Canvas(), ValueIndex);
    const int x = CalcXPos(ValueIndex), y = CalcYPos(ValueIndex);
    if (chart->View3D())
        chart->Canvas()->VertLine3D(x, y, OriginPosition(), MiddleZ);
    else
        chart->Canvas()->DoVertLine(x, OriginPosition(), y);
}

void TVolumeSeries::PrepareLegendCanvas(int, TColor&, int&)
{
    // Forced, because the canvas pen may belong to other drawing at this point. It also overwrites
    // IColor.
    if (ParentChart() && ParentChart()->Canvas())
        PrepareCanvas(true, SeriesColor());
}

void TVolumeSeries::DrawLegendShape(int, const TRect& R)
{
    // The symbol is a level line at half height, so Top 10 and Bottom 20 put it at 15. It uses
    // whatever pen is on the canvas and sets none itself.
    if (ParentChart() && ParentChart()->Canvas())
        ParentChart()->Canvas()->DoHorizLine(R.Left, R.Right, (R.Top + R.Bottom) / 2);
}

int TVolumeSeries::Clicked(int X, int Y)
{
    // An index of -1 means there are no visible points to test.
    if (FirstVisibleIndex <= -1 || LastVisibleIndex <= -1)
        return -1;
    const TPoint P{X, Y};
    for (int i = FirstVisibleIndex; i <= LastVisibleIndex; ++i) {
        const int x = CalcXPos(i);
        // Tests the bar from origin to value with a tolerance that grows with the pen; a width of
        // 1 gives 0. Where bars overlap, the lowest index is returned.
        if (PointInLine(P, x, OriginPosition(), x, CalcYPos(i), Pen()->Width() - 1))
            return i;
    }
    return -1;
}

void TVolumeSeries::AddSampleValues(int NumValues, bool)
{
    const TSeriesRandomBounds r = RandomBounds(NumValues);
    double x = r.tmpX;
    for (int i = 0; i < NumValues; ++i) {
        // Random volumes limited to about a fifteenth of the sample Y range, which keeps the bars
        // low. X advances evenly by StepX.
        AddXY(x, RandomValue(DuzRound(r.DifY) / 15));
        x += r.StepX;
    }
}

void TVolumeSeries::PrepareForGallery()
{
    TCustomSeries::PrepareForGallery();
    FillSampleValues(26);
    Pointer()->SetInflateMargins(true);
}

QStringList TVolumeSeries::SubGalleryNames()
{
    return {DuzMsg_Normal, DuzMsg_Dotted, DuzMsg_Colors, DuzMsg_Origin};
}

void TVolumeSeries::SetSubGallery(TVolumeSeries* Series, int Index)
{
    if (!Series)
        return;
    // The index follows the order of SubGalleryNames: 1 dotted, 2 colours, 3 origin. Index 0 and
    // unknown values leave the series unchanged, so entries must be added in both places.
    switch (Index) {
    case 1: Series->Pen()->SetSmallDots(true); break;
    case 2: Series->SetColorEachPoint(true); break;
    case 3: Series->SetUseYOrigin(true); break;
    default: break;
    }
}

}  // namespace duz
