// Chart files from outside (tests/data/hostile, README.md there): each once ended the
// program or cost gigabytes when it was loaded or drawn; each now loads and draws within
// the limits its reader keeps.
#include "chart/engine/Axis.h"
#include "chart/engine/ChartException.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/gauges/DuzCircularGauge.h"
#include "chart/polar/DuzPolar.h"
#include "chart/gauges/GaugeFixture.h"
#include "chart/io/DuzStore.h"
#include "chart/series/Surface.h"
#include "chart/tools/ChartThemes.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace chart_file_limits_test {
using namespace duz;
using namespace duz::charttest;

QString Fixture(const char* Name)
{
    return testsupport::dataPath(QStringLiteral("hostile/") + QLatin1String(Name));
}

using ChartFileLimits = GaugeChartTest;

// A stored clock whose hands list holds one hand: reading it replaced the three hands the
// clock made, and the clock then moved hands 2 and 3 from freed memory. It gets the
// missing hands as a new clock has them, through the chart file loader and through a
// theme file alike.
TEST_F(ChartFileLimits, AClockStoredWithOneHandGetsItsThreeHands)
{
    LoadChartFromFile(chart.get(), Fixture("clock_with_one_hand.duz"));
    ASSERT_EQ(chart->SeriesCount(), 1);
    auto* clock = dynamic_cast<TClockGauge*>(chart->Series(0));
    ASSERT_NE(clock, nullptr);
    ASSERT_EQ(clock->Hands()->Count(), 3);
    ASSERT_NE(clock->Seconds(), nullptr);
    EXPECT_EQ(clock->Seconds()->Style(), psTriangle);
    EXPECT_EQ(clock->Hours()->Value(), clock->Value()) << "the hands show the time";
    Draw();

    auto other = std::make_unique<TChart>();
    TThemesList::Apply(other.get(), Fixture("clock_with_one_hand.duz"));
    Draw();
}

// A clock given fewer hands by code moves only the hands it has.
TEST_F(ChartFileLimits, AClockWithFewerHandsMovesThoseItHas)
{
    auto* clock = Make<TClockGauge>();
    TGaugeHands one(clock);
    one.Add(0);
    clock->SetHands(&one);
    ASSERT_EQ(clock->Hands()->Count(), 1);
    clock->TimerExpired();
    EXPECT_EQ(clock->Minutes(), nullptr);
    EXPECT_EQ(clock->Hours()->Value(), clock->Value());
}

// The back picture is a JPEG declaring 65,500 x 65,500: it ended the loader with a
// segmentation fault. The picture is refused, and with it the file, with the reason.
TEST_F(ChartFileLimits, ABackPictureTooLargeToDecodeIsRefused)
{
    try {
        LoadChartFromFile(chart.get(), Fixture("back_image_huge_jpeg.duz"));
        ADD_FAILURE() << "loaded";
    } catch (const EDuzError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("JPEG error: the picture is too large (65500 x 65500 pixels)")))
            << e.Message().toStdString();
    }
    Draw();
}

// Two points 20,000 apart made a regular grid of 400 million cells (11 GB, 104 s to draw):
// drawn as the irregular grid of the two points.
TEST_F(ChartFileLimits, ASurfaceOfFarApartPointsDrawsAsItsDistinctValues)
{
    LoadChartFromFile(chart.get(), Fixture("surface_points_far_apart.duz"));
    auto* surface = dynamic_cast<TSurfaceSeries*>(chart->Series(0));
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->Count(), 2);
    Draw();
    EXPECT_EQ(surface->NumXValues(), 2);
    EXPECT_EQ(surface->NumZValues(), 2);
}

// A radius of 3.4e240 and an axis at NaN per cent: positions far outside the int range,
// which are clamped (the conversion was undefined).
TEST_F(ChartFileLimits, CoordinatesBeyondTheIntRangeDraw)
{
    LoadChartFromFile(chart.get(), Fixture("polar_beyond_int_range.duz"));
    ASSERT_NE(dynamic_cast<TPolarSeries*>(chart->Series(0)), nullptr);
    EXPECT_TRUE(std::isnan(chart->LeftAxis()->PositionPercent));
    Draw();
}

// A palette of 2,000,000,000 steps is built with at most 10,000.
TEST_F(ChartFileLimits, APaletteOfTooManyStepsIsBounded)
{
    LoadChartFromFile(chart.get(), Fixture("palette_steps_beyond_budget.duz"));
    auto* surface = dynamic_cast<TSurfaceSeries*>(chart->Series(0));
    ASSERT_NE(surface, nullptr);
    Draw();
    EXPECT_LE(surface->Palette().size(), std::size_t(TCustom3DPaletteSeries::kMaxPaletteSteps));
}

// 2,147,483,647 minor ticks between labels: no more than the axis has pixels are placed.
TEST_F(ChartFileLimits, MinorTicksBeyondTheAxisLengthAreNotPlaced)
{
    LoadChartFromFile(chart.get(), Fixture("minor_ticks_beyond_axis.duz"));
    EXPECT_EQ(chart->LeftAxis()->MinorTickCount, 2147483647);
    Draw();
    const TChartAxis* axis = chart->LeftAxis();
    EXPECT_LE(axis->MinorTickPositions().size(), std::size_t(axis->Tick.size() + 1) * std::size_t(chart->Height()));
}

// Big candle series with values far off their axis (found by fuzzing): their marks were
// placed at the int range's end and measured, framed and shadowed there, wrapping around
// it. They are measured within the range and not drawn.
TEST_F(ChartFileLimits, MarksOfValuesFarOffTheAxisStayWithinTheIntRange)
{
    for (const char* name : {"big_candle_marks_beyond_int_range.duz", "big_candle_marks_beyond_int_range_2.duz"}) {
        chart = MakeFlatChart(500, 400);
        LoadChartFromFile(chart.get(), Fixture(name));
        ASSERT_EQ(chart->SeriesCount(), 1) << name;
        TChartSeries* candles = chart->Series(0);
        ASSERT_EQ(candles->ClassName(), QStringLiteral("TBigCandleSeries")) << name;
        Draw();
        TSeriesMarks* marks = candles->Marks();
        int far = 0;
        for (int i = 0; i < marks->Positions().Count(); ++i) {
            const TSeriesMarkPosition* p = marks->Positions().Get(i);
            if (!p)
                continue;
            far += !p->WithinReach();
            const TRect r = marks->TotalBounds(i, *p);
            EXPECT_LE(r.Left, r.Right) << name << ", mark " << i;
            EXPECT_LE(r.Top, r.Bottom) << name << ", mark " << i;
        }
        EXPECT_GT(far, 0) << name << ": a mark lies far off";
    }
}

}  // namespace chart_file_limits_test
