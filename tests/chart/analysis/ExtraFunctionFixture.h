// Tests of the extra functions: the series function fixture, plus a series fed by a
// function from several sources.
#pragma once

#include "chart/series/FunctionFixture.h"

#include <initializer_list>

namespace duz::charttest {

class ExtraFunctionTest : public FunctionSeriesTestBase {
protected:
    template <class T = TLineSeries>
    T* FedMany(TDuzFunction* F, std::initializer_list<TChartSeries*> From)
    {
        auto* target = new T(chart.get());
        target->SetParentChart(chart.get());
        F->BeginUpdate();
        target->SetFunction(F);
        for (TChartSeries* s : From)
            target->InternalSetDataSource(s, false);
        F->EndUpdate();
        return target;
    }
    static std::vector<double> Pairs(const TChartSeries* S)
    {
        std::vector<double> xy;
        for (int i = 0; i < S->Count(); ++i) {
            xy.push_back(S->XValues()->GetValue(i));
            xy.push_back(S->YValues()->GetValue(i));
        }
        return xy;
    }
};

}  // namespace duz::charttest
