// The series chart of the series tests, with a helper that puts a new series on it.
#pragma once

#include "chart/series/SeriesChartFixture.h"

namespace duz::charttest {

class ExtraSeriesTest : public SeriesChartTest {
protected:
    template <class T>
    T* NewSeries()
    {
        auto* s = new T(chart.get());
        s->SetParentChart(chart.get());
        return s;
    }
};

}  // namespace duz::charttest
