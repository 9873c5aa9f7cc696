// The small histogram the result-output tests write: three classes centred at 10, 12 and
// 14 (width 2) with the probabilities 1/4, 1/2 and 1/4, a thousand values.
#pragma once
#include "core/ProjectData.h"

namespace uitest {

struct ThreeClasses {
    tPoleP p{};
    ThreeClasses()
    {
        p[1] = 0.25;
        p[2] = 0.5;
        p[3] = 0.25;
    }
    // The histogram made the chart buffer's.
    void IntoChartBuffer() const
    {
        ProjectData& P = Project();
        P.PoleGraf = p;
        P.PoleParaGraf[1] = 3;
        P.PoleParaGraf[2] = 10;
        P.PoleParaGraf[3] = 14;
        P.PoleParaGraf[5] = 2;
        P.PoleParaGraf[6] = 1000;
    }
};

}  // namespace uitest
