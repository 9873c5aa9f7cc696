// Function tests: source series on a chart and a line series fed from them by a function.
#pragma once

#include "chart/engine/ChartValueList.h"
#include "chart/series/CandleSeries.h"
#include "chart/series/LineSeries.h"
#include "SeriesChartFixture.h"

#include <algorithm>
#include <array>
#include <vector>

namespace duz::charttest {

class FunctionSeriesTestBase : public SeriesChartTest {
protected:
    // A line series on the chart; X 0, 1, 2 … when X is empty.
    TLineSeries* Source(const std::vector<double>& X, const std::vector<double>& Y)
    {
        auto* s = new TLineSeries(chart.get());
        s->SetParentChart(chart.get());
        for (std::size_t i = 0; i < Y.size(); ++i)
            s->AddXY(X.empty() ? double(i) : X[i], Y[i]);
        return s;
    }
    // A series of class T on the chart filled by F from From.
    template <class T = TLineSeries>
    T* Fed(TDuzFunction* F, TChartSeries* From)
    {
        auto* target = new T(chart.get());
        target->SetParentChart(chart.get());
        F->BeginUpdate();
        target->SetFunction(F);
        target->SetDataSource(From);
        F->EndUpdate();
        return target;
    }
    static std::vector<double> YOf(const TChartSeries* S)
    {
        std::vector<double> y;
        for (int i = 0; i < S->Count(); ++i)
            y.push_back(S->YValues()->GetValue(i));
        return y;
    }
    static std::vector<double> XOf(const TChartSeries* S)
    {
        std::vector<double> x;
        for (int i = 0; i < S->Count(); ++i)
            x.push_back(S->XValues()->GetValue(i));
        return x;
    }
    // Candles at X 0, 1, 2 … with the given open and close, high and low at their ends.
    TCandleSeries* Prices(const std::vector<std::array<double, 2>>& OpenClose)
    {
        std::vector<std::array<double, 4>> ohlc;
        for (auto oc : OpenClose)
            ohlc.push_back({oc[0], std::max(oc[0], oc[1]), std::min(oc[0], oc[1]), oc[1]});
        return Candles(ohlc);
    }
    // Candles at X 0, 1, 2 … from {open, high, low, close}.
    TCandleSeries* Candles(const std::vector<std::array<double, 4>>& OHLC)
    {
        auto* s = new TCandleSeries(chart.get());
        s->SetParentChart(chart.get());
        double x = 0;
        for (auto p : OHLC)
            s->AddCandle(x++, p[0], p[1], p[2], p[3]);
        return s;
    }
};

}  // namespace duz::charttest
