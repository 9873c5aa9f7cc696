// Told to a chart's listeners when its paging changes: another page shown, or another
// number of points per page (page navigators).
#pragma once

#include "chart/engine/DuzPanel.h"

namespace duz {

class TChartChangePage : public TDuzEvent {
    DUZ_CLASS(TChartChangePage)
};

}  // namespace duz
