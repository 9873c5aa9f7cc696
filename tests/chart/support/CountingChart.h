// A chart that counts the repaints asked of it, for tests of what repaints and what does not.
#pragma once
#include "chart/engine/Chart.h"

namespace duz::charttest {

class CountingChart : public TChart {
public:
    void Invalidate() override
    {
        ++invalidated;
        TChart::Invalidate();
    }
    int invalidated = 0;
};

}  // namespace duz::charttest
