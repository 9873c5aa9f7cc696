// Chart and theme files that cost too much or ended the program when read and drawn (the
// fixtures in tests/data/hostile, described in its README): each is read as the program
// reads it and drawn, within the bounds each test states.
#include "chart/engine/Axis.h"
#include "chart/engine/ChartLists.h"
#include "chart/engine/ChartSeries.h"
#include "chart/io/ChartFileFixture.h"
#include "chart/io/DuzStore.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PointFigureSeries.h"
#include "chart/support/RecordingCanvas.h"
#include "chart/tools/ChartThemes.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace hostile_chart_file_test {

using namespace duz;
using namespace duz::iotest;

QString Fixture(const char* Name)
{
    return testsupport::dataPath(QStringLiteral("hostile/") + QString::fromLatin1(Name));
}

TEST(HostileChartFile, PointFigureColumnOverAHugeRangeDrawsAtMostFourBoxesPerPixelOfItsAxis)
{
    // One period whose high lies about 1e15 boxes above its low: every box was drawn, one
    // after another (minutes, for a 2.9 KB file).
    auto chart = NewChart();
    LoadChartFromFile(chart.get(), Fixture("point_figure_tall_column.duz"));
    ASSERT_EQ(chart->SeriesCount(), 1);
    auto* series = dynamic_cast<TPointFigureSeries*>(chart->Series(0));
    ASSERT_NE(series, nullptr);
    auto* canvas = new charttest::TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    chart->Draw();
    const int pixels = series->GetVertAxis()->IAxisSize;
    ASSERT_GT(pixels, 0);
    int boxes = 0;
    for (const charttest::TCanvasCall& call : canvas->Calls)
        boxes += call.Op.startsWith(QLatin1String("Ellipse")) || call.Op == QLatin1String("LineTo");
    // Each period draws at most one column; a circle per down box, two lines per up box.
    EXPECT_LE(boxes, 2 * series->Count() * (4 * pixels + 2));
}

TEST(HostileChartFile, ThemeFileWithAScrollPagerIsApplied)
{
    // A theme chart is copied with its tools; the pager's copy joined the theme chart's
    // tool list while the copy went over it (a use of freed memory).
    auto chart = NewChart();
    auto* line = new TLineSeries(chart.get());
    line->SetParentChart(chart.get());
    line->FillSampleValues(10);
    const std::vector<TDuzCustomTool*> tools = chart->Tools().Items();
    ASSERT_NO_THROW(TThemesList::Apply(chart.get(), Fixture("theme_scroll_pager.duz")));
    EXPECT_EQ(chart->Tools().Items(), tools) << "a theme brings no tools";
    EXPECT_NO_THROW(delete chart->DuzCreateBitmap());
}

}  // namespace hostile_chart_file_test
