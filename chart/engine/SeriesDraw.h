// The drawing frame every series shares: visible point range, depth slots, the loop over
// the visible points, texts of marks and legend items, and the axis label style a series
// asks for. The series classes draw one point each (DrawValue); the rest is here.
#pragma once

#include "chart/engine/Axis.h"
#include "chart/engine/SeriesParts.h"

#include <QString>

namespace duz {

class TChartSeries;
class TDuzPen;

enum TLegendTextStyle : int {
    ltsPlain, ltsLeftValue, ltsRightValue, ltsLeftPercent, ltsRightPercent, ltsXValue, ltsValue, ltsPercent,
    ltsXAndValue, ltsXAndPercent, ltsXAndText, ltsXAndValueAndText
};
extern const TEnumType TLegendTextStyleType;

// Positions through the series' own axes (0 without axes).
int SeriesCalcXPos(const TChartSeries* S, int ValueIndex);
int SeriesCalcYPos(const TChartSeries* S, int ValueIndex);
int SeriesCalcXPosValue(const TChartSeries* S, double Value);
int SeriesCalcYPosValue(const TChartSeries* S, double Value);

// The first and last point inside the axis range (both -1 when none is).
void SeriesCalcFirstLastVisibleIndex(TChartSeries* S);
// The base behaviour of DoBeforeDrawValues / DoAfterDrawValues (the chart calls the
// virtual operations, which series classes may extend).
void SeriesDoBeforeDrawValues(TChartSeries* S);
void SeriesDoAfterDrawValues(TChartSeries* S);
// Draws the visible points in the series' drawing direction through DrawValue.
void SeriesDrawAllValues(TChartSeries* S);

TAxisLabelStyle SeriesAxisLabelStyle(const TChartSeries* S, const TChartAxis* Axis);
// The legend symbol of a point (ValueIndex) or of the whole series (-1) drawn into R.
void SeriesDrawLegend(TChartSeries* S, int ValueIndex, const TRect& R);
// The hover style's pen while ValueIndex is the hovered point of S, else APen.
TDuzPen* SeriesTryHoverPen(TChartSeries* S, TDuzPen* APen, int ValueIndex);

}  // namespace duz
