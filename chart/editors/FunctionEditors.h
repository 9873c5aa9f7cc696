// The editors of series fed by analysis functions: the function source editor of the
// series page's "Function" data source, the options editors' base and the period editor,
// and the lists of functions and of series that may feed a series.
#pragma once

#include <QString>

class TComboBox;
class TStrings;

namespace duz {

class TChartSeries;

// "Copy" (no function), then each registered function type once, with its class as object.
void FillDuzFunctions(::TComboBox* Combo);
// The series that may feed ASeries (those owned by its owner, at any depth, but internal
// ones and those its chart refuses). Every candidate goes to Items2; to Items only with
// AddCurrent or when it is not yet one of ASeries' sources. Either list may be none.
void FillSeriesSources(::TStrings* Items, ::TStrings* Items2, TChartSeries* ASeries, bool AddCurrent);

}  // namespace duz
