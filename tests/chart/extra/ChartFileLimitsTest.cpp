// Chart files from outside (tests/data/hostile, README.md there): each once ended the
// program or cost gigabytes when it was loaded or drawn; each now loads and draws within
// the limits its reader keeps.
#include "chart/canvas/Metafile.h"
#include "chart/engine/Axis.h"
#include "chart/engine/DuzPanelExtended.h"
#include "chart/engine/ChartException.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/DuzFunction.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/gauges/DuzCircularGauge.h"
#include "chart/gauges/DuzGauges.h"
#include "chart/polar/DuzPolar.h"
#include "chart/gauges/GaugeFixture.h"
#include "chart/hierarchy/DuzOrgSeries.h"
#include "chart/io/DuzStore.h"
#include "chart/series/Surface.h"
#include "chart/support/RecordingCanvas.h"
#include "chart/tools/ChartThemes.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace chart_file_limits_test {
using namespace duz;
using namespace duz::charttest;

QString Fixture(const char* Name)
{
    return testsupport::dataPath(QStringLiteral("hostile/") + QLatin1String(Name));
}

class ChartFileLimits : public GaugeChartTest {
protected:
    // The fixture loaded into a flat chart, which must hold one series of the class given,
    // and drawn on a recording canvas (the chart owns it); null, with the failure, if not.
    TRecordingCanvas* DrawnFixture(const char* Name, const char* SeriesClass)
    {
        chart = MakeFlatChart(500, 400);
        LoadChartFromFile(chart.get(), Fixture(Name));
        if (chart->SeriesCount() != 1 || chart->Series(0)->ClassName() != QLatin1String(SeriesClass)) {
            ADD_FAILURE() << Name << ": not one " << SeriesClass;
            return nullptr;
        }
        auto* canvas = new TRecordingCanvas;
        chart->SetInternalCanvas(canvas);
        try {
            chart->Draw();
        } catch (const std::exception& e) {
            ADD_FAILURE() << Name << ": " << e.what();
            return nullptr;
        }
        return canvas;
    }
};

// A stored clock whose hands list holds one hand: reading it replaced the three hands the
// clock made, and the clock then moved hands 2 and 3 from freed memory. It keeps the one
// hand the file holds and moves that one, through the chart file loader and through a
// theme file alike.
TEST_F(ChartFileLimits, AClockStoredWithOneHandMovesTheHandItHolds)
{
    LoadChartFromFile(chart.get(), Fixture("clock_with_one_hand.duz"));
    ASSERT_EQ(chart->SeriesCount(), 1);
    auto* clock = dynamic_cast<TClockGauge*>(chart->Series(0));
    ASSERT_NE(clock, nullptr);
    ASSERT_EQ(clock->Hands()->Count(), 1);
    EXPECT_EQ(clock->Minutes(), nullptr);
    EXPECT_EQ(clock->Seconds(), nullptr);
    EXPECT_EQ(clock->Hours()->Value(), clock->Value()) << "the hand shows the time";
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
// segmentation fault. Another is a progressive JPEG whose refinement scan comes 3,000
// times: each scan passed over the whole picture again, seconds for 38 KB. The picture
// is refused, and with it the file, with the reason.
TEST_F(ChartFileLimits, ABackPictureTooLargeToDecodeIsRefused)
{
    const struct {
        const char* File;
        const char* Reason;
    } cases[] = {
        {"back_image_huge_jpeg.duz", "JPEG error: the picture is too large (65500 x 65500 pixels)"},
        {"back_image_jpeg_scan_repeated.duz", "JPEG error: the picture has more scans than it may cost to decode"},
    };
    for (const auto& c : cases) {
        try {
            LoadChartFromFile(chart.get(), Fixture(c.File));
            ADD_FAILURE() << c.File << ": loaded";
        } catch (const EDuzError& e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.Reason))) << e.Message().toStdString();
        }
        Draw();
    }
}

// A back picture of one pixel, tiled: a metafile, whose records were played again for
// each of the chart's pixels. It is played once for a size and drawn from that picture.
TEST_F(ChartFileLimits, ATiledMetafileOfOnePixelIsPlayedOnce)
{
    chart = MakeFlatChart(500, 400);
    LoadChartFromFile(chart.get(), Fixture("back_image_one_pixel_metafile_tiled.duz"));
    ASSERT_TRUE(chart->HasBackImage());
    EXPECT_EQ(chart->BackImage()->Mode(), pbmTile);
    auto* metafile = dynamic_cast<TMetafile*>(chart->BackImage()->Graphic());
    ASSERT_NE(metafile, nullptr);
    ASSERT_EQ(QSize(metafile->Width(), metafile->Height()), QSize(1, 1));
    Draw();
    const QImage first = metafile->ToImage();
    EXPECT_EQ(metafile->ToImage().constBits(), first.constBits()) << "played again";
    metafile->SetWidth(3);
    EXPECT_EQ(metafile->ToImage().size(), QSize(3, 1));
}

// A tree map node whose superior is -1.2e235: converting that to an index was undefined.
// It names no node, as an index past the nodes does: the other two nodes are drawn.
TEST_F(ChartFileLimits, ATreeMapSuperiorBeyondTheIntRangeNamesNoNode)
{
    TRecordingCanvas* canvas = DrawnFixture("tree_map_superior_beyond_int_range.duz", "TTreeMapSeries");
    ASSERT_NE(canvas, nullptr);
    auto* tree = dynamic_cast<TCustomOrgSeries*>(chart->Series(0));
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->Count(), 3);
    EXPECT_EQ(tree->SuperiorOf(0), -1);
    EXPECT_EQ(tree->SuperiorOf(1), 0);
    EXPECT_NE(tree->SuperiorOf(2), -1);
    EXPECT_FALSE(tree->SuperiorOf(2) >= 0 && tree->SuperiorOf(2) < tree->Count());
    EXPECT_GT(canvas->Calls.size(), 0u);
}

// The back picture is a bitmap of 1,206 bytes whose header declares 1,572,864 x 16 pixels
// of 24 bits: the toolkit's reader built all 25 million of them (100 MB, seconds). A bitmap
// short of its own pixels is refused, and with it the file.
TEST_F(ChartFileLimits, ABackBitmapShortOfItsPixelsIsRefused)
{
    try {
        LoadChartFromFile(chart.get(), Fixture("back_image_bitmap_short_of_its_pixels.duz"));
        ADD_FAILURE() << "loaded";
    } catch (const EDuzError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Bitmap image is not valid"))) << e.Message().toStdString();
    }
    EXPECT_EQ(chart->SeriesCount(), 0) << "the chart is as it was";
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

// A polar series whose axis puts a grid ring's radius at the int range's end: the ring's
// corners were its centre plus that radius in int. The ring lies at the far reach.
TEST_F(ChartFileLimits, APolarRingBeyondTheIntRangeKeepsItsCornersInOrder)
{
    TRecordingCanvas* canvas = DrawnFixture("polar_ring_beyond_int_range.duz", "TPolarSeries");
    ASSERT_NE(canvas, nullptr);
    const auto rings = canvas->CallsOf(QStringLiteral("EllipseWithZ"));
    ASSERT_FALSE(rings.empty());
    for (const auto& ring : rings) {
        EXPECT_LE(ring.Args[0], ring.Args[2]) << ring.ToString().toStdString();
        EXPECT_LE(ring.Args[1], ring.Args[3]) << ring.ToString().toStdString();
    }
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
// it. Such marks are not drawn: nothing of them reaches the drawing.
// Steps and counts of a scale that never end or end after billions: an angle step of
// 1e-300 never reached a full turn, two billion minor ticks were each placed, and a dial
// of 1e30 degrees was brought within a turn one turn at a time. Each file draws, with no
// more drawing than a few calls for each pixel round its circle.
TEST_F(ChartFileLimits, ScalesOfEndlessStepsDrawWithinTheirCircle)
{
    const struct {
        const char* File;
        const char* Series;
        int MostCalls;
    } cases[] = {
        {"polar_angle_step_too_fine.duz", "TPolarSeries", 40000},
        {"gauge_minor_ticks_by_the_billion.duz", "TCircularGauge", 20000},
        {"classic_gauge_many_turns.duz", "TGaugeSeries", 2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        TRecordingCanvas* canvas = DrawnFixture(c.File, c.Series);
        ASSERT_NE(canvas, nullptr);
        TChartSeries* s = chart->Series(0);
        if (auto* polar = dynamic_cast<TCustomPolarSeries*>(s)) {
            EXPECT_EQ(polar->GetHorizAxis()->Increment(), 1e-300);
            EXPECT_EQ(polar->GetHorizAxis()->MinorTickCount, INT_MAX);
        } else if (auto* dial = dynamic_cast<TCircularGauge*>(s)) {
            EXPECT_EQ(dial->Axis()->MinorTickCount, INT_MAX);
        } else if (auto* classic = dynamic_cast<TGaugeSeries*>(s)) {
            EXPECT_EQ(classic->TotalAngle(), 1e30);
            EXPECT_EQ(canvas->Count(QStringLiteral("Pie")), 1);
        }
        EXPECT_GT(canvas->Calls.size(), 0u);
        EXPECT_LT(canvas->Calls.size(), std::size_t(c.MostCalls));
    }
}

TEST_F(ChartFileLimits, MarksOfValuesFarOffTheAxisAreNotDrawn)
{
    for (const char* name : {"big_candle_marks_beyond_int_range.duz", "big_candle_marks_beyond_int_range_2.duz"}) {
        TRecordingCanvas* canvas = DrawnFixture(name, "TBigCandleSeries");
        ASSERT_NE(canvas, nullptr);
        int texts = 0;
        for (const TCanvasCall& call : canvas->Calls) {
            if (!call.Op.startsWith(QLatin1String("TextOut")))
                continue;
            ++texts;
            for (double a : call.Args)
                EXPECT_LE(std::fabs(a), TSeriesMarkPosition::kReach) << name << ": " << qPrintable(call.ToString());
        }
        EXPECT_GT(texts, 0) << name << ": the marks near the chart are drawn";
    }
}

// A rose series with a value far off its axis (found by fuzzing): its pointer lay at the
// int range's end and its sides wrapped round it, to a shape spanning the whole range
// across the chart. The pointer stays out of sight, every shape drawn as wide as it is.
TEST_F(ChartFileLimits, APointerOfAValueFarOffTheAxisStaysOutOfSight)
{
    TRecordingCanvas* canvas = DrawnFixture("rose_pointer_beyond_int_range.duz", "TRoseSeries");
    ASSERT_NE(canvas, nullptr);
    // Each shape's two sides: (left, right) and (top, bottom) as the call gives them.
    struct Sides {
        const char* Op;
        int A0, A1, B0, B1;
    };
    const Sides shapesSides[] = {{"Cube", 0, 1, 2, 3}, {"Rectangle", 0, 2, 1, 3}, {"Ellipse", 0, 2, 1, 3}};
    int shapes = 0;
    for (const TCanvasCall& call : canvas->Calls)
        for (const Sides& sides : shapesSides) {
            if (call.Op != QLatin1String(sides.Op) || call.Args.size() < 4)
                continue;
            ++shapes;
            EXPECT_LT(std::fabs(call.Args[sides.A1] - call.Args[sides.A0]), 1 << 30) << qPrintable(call.ToString());
            EXPECT_LT(std::fabs(call.Args[sides.B1] - call.Args[sides.B0]), 1 << 30) << qPrintable(call.ToString());
        }
    EXPECT_GT(shapes, 0) << "the chart's own shapes are drawn";
}

// A colour grid whose values lie near a billion (found by fuzzing): its bitmap was sized
// from 1 to the largest value, not by its few cells, and asked for 94 GB. Beyond the grid's
// own bounds the cells are drawn one by one.
TEST_F(ChartFileLimits, AColourGridFarFromItsOriginIsDrawnCellByCell)
{
    TRecordingCanvas* canvas = DrawnFixture("color_grid_bitmap_beyond_grid.duz", "TColorGridSeries");
    ASSERT_NE(canvas, nullptr);
    // The series draws within its clip: its cells, where the bitmap drew nothing.
    int cells = 0;
    bool inSeries = false;
    for (const TCanvasCall& call : canvas->Calls) {
        if (call.Op == QLatin1String("ClipCube") || call.Op == QLatin1String("UnClipRectangle"))
            inSeries = call.Op == QLatin1String("ClipCube");
        else if (inSeries && call.Op == QLatin1String("RectangleWithZ"))
            ++cells;
    }
    EXPECT_GT(cells, 0) << "the cells are drawn";
}

// Two points whose values differ by three units of their last place (586.29... on a line
// series with a function): the left axis took an increment below the values' precision,
// and stepping down by it left the label where it was, so the same label was placed until
// the label budget ran out (10,000 of them on every drawing). The axis stops at a step
// that does not move.
TEST_F(ChartFileLimits, AnAxisIncrementBelowTheValuesPrecisionPlacesEachLabelOnce)
{
    chart = MakeFlatChart(200, 150);
    LoadChartFromFile(chart.get(), Fixture("axis_increment_below_value_precision.duz"));
    ASSERT_EQ(chart->SeriesCount(), 1);
    ASSERT_EQ(chart->Series(0)->Count(), 2);
    Draw();
    TAxisItems& items = chart->LeftAxis()->Items();
    ASSERT_GE(items.Count(), 1);
    EXPECT_LE(items.Count(), 4);
    EXPECT_EQ(chart->BottomAxis()->Items().Count(), 4) << "a sound axis keeps its labels";
}

// A function summing ranges of 1e-6 of X over points from 0 to 7: it made seven million
// results, nearly all of them empty ranges between two points, from a file of 277 bytes.
// The empty ranges stop at their budget, as a period that does not move stops.
TEST_F(ChartFileLimits, ARangePeriodFarBelowTheGapsMakesABoundedCountOfResults)
{
    LoadChartFromFile(chart.get(), Fixture("function_range_period_too_fine.duz"));
    ASSERT_EQ(chart->SeriesCount(), 2);
    TChartSeries* sums = chart->Series(1);
    ASSERT_NE(sums->FunctionType(), nullptr);
    EXPECT_EQ(sums->FunctionType()->Period(), 1e-6);
    EXPECT_EQ(sums->FunctionType()->PeriodStyle(), psRange);
    Draw();
    ASSERT_EQ(chart->Series(0)->Count(), 8);
    // The first range holds the point at 0; the others are empty, each a 0 result.
    EXPECT_EQ(sums->Count(), 1 + TDuzFunction::kMaxEmptyRanges);
    EXPECT_DOUBLE_EQ(sums->XValues()->GetValue(0), 0.5 * (1e-6 - 0.001e-6));
    EXPECT_EQ(sums->YValues()->MaxValue(), 0);
}

// A linear gauge whose minor ticks stand as far from the bar as an int holds and whose
// colour range lies far off its scale (found by fuzzing): their places were the bar's edge
// plus those lengths in int, wrapping round to the other end of the range. They are held
// within reach, on their own side.
TEST_F(ChartFileLimits, ALinearGaugesMinorTickDistanceBeyondTheIntRangeStaysOnItsSide)
{
    TRecordingCanvas* canvas = DrawnFixture("linear_gauge_minor_tick_beyond_int_range.duz", "TLinearGauge");
    ASSERT_NE(canvas, nullptr);
    ASSERT_FALSE(canvas->Calls.empty());
    for (const auto& call : canvas->Calls)
        for (double a : call.Args)
            EXPECT_GE(a, -2.0 * DuzFarReach) << call.ToString().toStdString();
}

}  // namespace chart_file_limits_test
