// The drawing frame every series shares: visible point range, depth slots, the loop over
// the visible points, texts of marks and legend items, and the axis label style a series
// asks for. The series classes draw one point each (DrawValue); the rest is here, its
// operations declared with the series (SeriesParts.h).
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

// The hover style's pen while ValueIndex is the hovered point of S, else APen.
TDuzPen* SeriesTryHoverPen(TChartSeries* S, TDuzPen* APen, int ValueIndex);

}  // namespace duz
