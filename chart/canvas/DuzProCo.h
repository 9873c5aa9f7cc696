// The extended message table: texts of the additional series, functions, tools,
// animations, gauges, maps and of the chart command bar, in the same form as the
// base table (DuzConst.h), which it completes and partly overrides.
#pragma once

#include "chart/canvas/DuzConst.h"

namespace duz {

// One variable per line of the table.
#define DUZ_TEXT(Name, ...) extern QString Name;
#include "chart/canvas/DuzProCoTexts.inc"

// Assigns the English defaults (after the base table's).
void DuzSetProConstants();
void DuzFreeProConstants();

}  // namespace duz
