// Summing functions for the tests of the function framework: enough to see which points
// a function was fed.
#pragma once

#include "chart/engine/DuzFunction.h"

#include <numeric>
#include <vector>

namespace duz::enginetest {

inline double SumOf(const TChartValues& AValues)
{
    return std::accumulate(AValues.begin(), AValues.end(), 0.0);
}

// Sums its values and remembers every array it was given.
class TSumTestFunction : public TDuzFunction {
    DUZ_CLASS(TSumTestFunction)
public:
    using TDuzFunction::TDuzFunction;
    double CalculateValue(const TChartValues& AValues) override
    {
        Seen.push_back(AValues);
        return SumOf(AValues);
    }
    std::vector<TChartValues> Seen;
};

inline const TClassInfo& TSumTestFunction::StaticClassInfo()
{
    static const TClassInfo info{"TSumTestFunction", &TDuzFunction::StaticClassInfo(),
                                 &duz_detail::Create<TSumTestFunction>, &TSumTestFunction::PublishOwn};
    return info;
}

class TMovingSumTestFunction : public TDuzMovingFunction {
public:
    using TDuzMovingFunction::TDuzMovingFunction;
    double CalculateValue(const TChartValues& AValues) override { return SumOf(AValues); }
};

}  // namespace duz::enginetest
