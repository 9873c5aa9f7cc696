// A grid series filled from heights given row by row (Z), X along each row; X and Z count
// from 1.
#pragma once

#include "chart/series/Grid3D.h"

#include <vector>

namespace duz::charttest {

inline void FillGridRows(TCustom3DGridSeries* Series, const std::vector<std::vector<double>>& Rows)
{
    Series->SetNumZValues(int(Rows.size()));
    Series->SetNumXValues(int(Rows.front().size()));
    for (std::size_t z = 0; z < Rows.size(); ++z)
        for (std::size_t x = 0; x < Rows[z].size(); ++x)
            Series->AddXYZ(double(x + 1), Rows[z][x], double(z + 1));
    Series->FillGridIndex();
}

}  // namespace duz::charttest
