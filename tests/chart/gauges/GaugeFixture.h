// A 500×400 2D chart for the gauge, calendar and tag-cloud tests, with the chart
// libraries registered (gallery captions, pages and the numeric marker class).
#pragma once

#include "chart/canvas/DuzProCo.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/extra/ExtraLibrary.h"
#include "chart/series/SeriesChartFixture.h"
#include "chart/series/StandardSeries.h"
#include "support/Pictures.h"

namespace duz::charttest {

class GaugeChartTest : public SeriesChartTest {
protected:
    void SetUp() override
    {
        SeriesChartTest::SetUp();
        RegisterDuzEngine();
        RegisterDuzSeriesLibrary();
        RegisterDuzExtraLibrary();
    }

public:
    template <class T>
    T* Make()
    {
        return AttachSeries<T>(*chart);
    }

    // Draws the chart and keeps the picture for a look.
    std::unique_ptr<TBitmap> DrawSaved(const QString& Name)
    {
        std::unique_ptr<TBitmap> b = Draw();
        testsupport::savePicture(b->Image(), Name);
        return b;
    }

    static bool IsBackground(TColor C) { return C == 0xFFFFFF; }
};

}  // namespace duz::charttest
