// The values a series' value list holds, for comparisons in tests.
#pragma once
#include "chart/engine/ChartValueList.h"

#include <vector>

namespace duz {

inline std::vector<double> valuesOf(const TChartValueList* list)
{
    return std::vector<double>(list->Value.begin(), list->Value.begin() + list->Count());
}

}  // namespace duz
