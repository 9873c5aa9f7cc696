// Told to a chart's listeners when the chart shows another page (page navigators).
#pragma once

#include "chart/engine/DuzPanel.h"

namespace duz {

class TChartChangePage : public TDuzEvent {
    DUZ_CLASS(TChartChangePage)
};

}  // namespace duz
