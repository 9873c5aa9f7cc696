// The series side of drawing: depth slots, which points get a mark and their texts, and
// the hand-over to the marks' and the shared drawing frame's operations.
#include "chart/engine/ChartElements.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/ChartValueList.h"

namespace duz {

// Slots lie back to back along the depth: with a host width of 20 and IZOrder 2, StartZ is 40, and
// a Depth of -1 fills the slot, giving EndZ 60 and MiddleZ 50. A Depth of its own changes the
// thickness from the same StartZ, so a Depth of 30 reaches 70, into the next slot.
void SeriesCalcDepthPositions(TChartSeries* S)
{
    const TSeriesHost* host = S->Host();
    // Without a host the width is 0, so StartZ is 0 whatever the z-order, and only an own Depth
    // gives the series any thickness.
    const int width = host ? host->HostSeriesWidth3D() : 0;
    S->StartZ = S->IZOrder * width;
    S->EndZ = S->StartZ + (S->Depth() == -1 ? width : S->Depth());
    S->MiddleZ = (S->StartZ + S->EndZ) / 2;
    // HasMarks is asked first because parts are made on first use: a series without marks should
    // not get them just to store a depth.
    if (S->HasMarks())
        SeriesMarksSetZPosition(S->Marks(), S->MiddleZ);
}

void TChartSeries::CalcDepthPositions()
{
    SeriesCalcDepthPositions(this);
}

QString TChartSeries::LegendString(int LegendIndex, TLegendTextStyle Style) const
{
    return SeriesLegendString(this, LegendIndex, Style);
}

bool TChartSeries::CanDrawMark(int ValueIndex) const
{
    if (IsNull(ValueIndex))
        return false;
    // Soft clip is the only case where the place of a point matters here. The point must then pass
    // both the shared test and the series' own IsPointInChartRect; with soft clip off, a point
    // outside the chart may still get its mark. The cast is needed because Marks() is not const.
    if (HasMarks() && SeriesMarksSoftClip(const_cast<TChartSeries*>(this)->Marks()))
        return SeriesIsPointInChartRect(this, ValueIndex) && IsPointInChartRect(ValueIndex);
    return true;
}

QString TChartSeries::GetMarkTextStyle(bool MultiLine, int ValueIndex, TSeriesMarksStyle Style)
{
    return SeriesMarkTextStyle(this, MultiLine, ValueIndex, Style);
}

QString TChartSeries::GetMarkText(int ValueIndex)
{
    QString text = SeriesMarkText(this, ValueIndex);
    // The handler comes last, on the finished text, so what it leaves in text wins over both a
    // custom item text and the marks' style.
    if (OnGetMarkText)
        OnGetMarkText(this, ValueIndex, text);
    return text;
}

void TChartSeries::CalculateMarkPosition(TCustomTextShape* Shape, const QString& Text, int X, int Y,
                                         TSeriesMarkPosition& Position)
{
    SeriesCalculateMarkPosition(this, Shape, Text, X, Y, Position);
}

void TChartSeries::DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition)
{
    SeriesDrawMark(this, ValueIndex, St, APosition);
}

void TChartSeries::DrawMarks()
{
    SeriesDrawMarks(this);
}

// --- the series base forwards to the shared drawing frame

int TChartSeries::CalcXPos(int ValueIndex)
{
    return SeriesCalcXPos(this, ValueIndex);
}

int TChartSeries::CalcYPos(int ValueIndex)
{
    return SeriesCalcYPos(this, ValueIndex);
}

int TChartSeries::CalcXPosValue(double Value)
{
    return SeriesCalcXPosValue(this, Value);
}

int TChartSeries::CalcYPosValue(double Value)
{
    return SeriesCalcYPosValue(this, Value);
}

double TChartSeries::XScreenToValue(int ScreenPos)
{
    return SeriesXScreenToValue(this, ScreenPos);
}

double TChartSeries::YScreenToValue(int ScreenPos)
{
    return SeriesYScreenToValue(this, ScreenPos);
}

void TChartSeries::CalcFirstLastVisibleIndex()
{
    SeriesCalcFirstLastVisibleIndex(this);
}

TAxisLabelStyle TChartSeries::AxisLabelStyle(const TChartAxis* Axis) const
{
    return SeriesAxisLabelStyle(this, Axis);
}

void TChartSeries::DrawLegend(int ValueIndex, const TRect& Rect)
{
    SeriesDrawLegend(this, ValueIndex, Rect);
}

void TChartSeries::DrawLegendShape(int ValueIndex, const TRect& Rect)
{
    SeriesDrawLegendShape(this, ValueIndex, Rect);
}

void TChartSeries::DoBeforeDrawValues()
{
    SeriesDoBeforeDrawValues(this);
}

void TChartSeries::DoAfterDrawValues()
{
    SeriesDoAfterDrawValues(this);
}

void TChartSeries::DrawAllValues()
{
    SeriesDrawAllValues(this);
}

bool TChartSeries::HoverEnabled() const
{
    return SeriesHoverEnabled(this);
}

bool TChartSeries::CheckMouse(int X, int Y)
{
    return SeriesCheckMouse(this, X, Y);
}

void TChartSeries::CalcZOrder()
{
    SeriesCalcZOrder(this);
}

bool TChartSeries::MoreSameZOrder() const
{
    return SeriesMoreSameZOrder(this);
}

bool TChartSeries::DrawSeriesAscending() const
{
    return SeriesDrawSeriesAscending(this);
}

bool TChartSeries::DrawValuesForward() const
{
    return SeriesDrawValuesForward(this);
}

// The argument has no name because it is not used: the shared operation is asked about the series
// as a whole.
bool TChartSeries::DrawSeriesForward(int) const
{
    return SeriesDrawSeriesForward(this);
}

}  // namespace duz
