// Copying formatting between series of the standard classes: each class's own settings
// travel on every path the chart copies formatting along, and only the base settings come
// from a series of another class.
#include "chart/canvas/DuzPen.h"
#include "chart/series/BarSeries.h"
#include "chart/series/CandleSeries.h"
#include "chart/series/ColorGrid.h"
#include "chart/series/Contour.h"
#include "chart/series/DarvasSeries.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/HistogramSeries.h"
#include "chart/series/IsoSurface.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/series/SeriesColorPalette.h"
#include "chart/series/Surface.h"
#include "chart/series/Tower.h"
#include "chart/series/Vector3D.h"
#include "chart/series/VolumeSeries.h"
#include "chart/support/FormattingCases.h"

#include <gtest/gtest.h>

namespace duz {
namespace {

using charttest::FormattingRow;

// Builds the table that both class-wide tests below run on. Each row pairs a function that changes
// a series with a check that reads the same settings back, so the two lambdas of a row must be
// edited together. The table is built anew on each call, so the tests share no state through it.
std::vector<charttest::FormattingCase> StandardCases()
{
    // The values in a row must differ from what a newly made series already has, or its check
    // would pass with nothing copied. Where a row sets two values, the check joins them with &&:
    // for the bar, a copy that brings width 37 but loses bevel 3 fails.
    return {
        FormattingRow<TBarSeries>(
            "bar", [](TBarSeries& s) { s.SetBarWidthPercent(37); s.SetBevelSize(3); },
            [](const TBarSeries& s) { return s.BarWidthPercent() == 37 && s.BevelSize() == 3; }),
        FormattingRow<THorizBarSeries>(
            "horizontal bar", [](THorizBarSeries& s) { s.SetBarWidthPercent(41); },
            [](const THorizBarSeries& s) { return s.BarWidthPercent() == 41; }),
        FormattingRow<THistogramSeries>(
            "histogram", [](THistogramSeries& s) { s.LinesPen()->SetWidth(5); },
            [](const THistogramSeries& s) { return s.LinesPen()->Width() == 5; }),
        FormattingRow<TLineSeries>(
            "line", [](TLineSeries& s) { s.SetStairs(true); s.SetLineHeight(7); },
            [](const TLineSeries& s) { return s.Stairs() && s.LineHeight() == 7; }),
        FormattingRow<TVolumeSeries>(
            "volume", [](TVolumeSeries& s) { s.SetLineHeight(6); },
            [](const TVolumeSeries& s) { return s.LineHeight() == 6; }),
        FormattingRow<TCandleSeries>(
            "candle", [](TCandleSeries& s) { s.SetCandleWidth(9); },
            [](const TCandleSeries& s) { return s.CandleWidth() == 9; }),
        FormattingRow<TDarvasSeries>(
            "darvas", [](TDarvasSeries& s) { s.SetBoxTransparency(40); s.SetCandleWidth(11); },
            [](const TDarvasSeries& s) { return s.BoxTransparency() == 40 && s.CandleWidth() == 11; }),
        // The circle's settings come with the pie's own.
        FormattingRow<TPieSeries>(
            "pie", [](TPieSeries& s) { s.SetExplodeBiggest(25); s.SetRotationAngle(40); },
            [](const TPieSeries& s) { return s.ExplodeBiggest() == 25 && s.RotationAngle() == 40; }),
        FormattingRow<TPaletteSeries>(
            "palette", [](TPaletteSeries& s) { s.SetPaletteSteps(7); s.SetStartColor(clRed); },
            [](const TPaletteSeries& s) { return s.PaletteSteps() == 7 && s.StartColor() == clRed; }),
        // The palette's settings come with each grid class's own.
        FormattingRow<TSurfaceSeries>(
            "surface", [](TSurfaceSeries& s) { s.SetSmoothPalette(true); s.SetPaletteSteps(9); },
            [](const TSurfaceSeries& s) { return s.SmoothPalette() && s.PaletteSteps() == 9; }),
        FormattingRow<TIsoSurfaceSeries>(
            "iso-surface", [](TIsoSurfaceSeries& s) { s.BandPen()->SetWidth(4); s.SetSmoothPalette(true); },
            [](const TIsoSurfaceSeries& s) { return s.BandPen()->Width() == 4 && s.SmoothPalette(); }),
        FormattingRow<TContourSeries>(
            "contour", [](TContourSeries& s) { s.SetLinesColor(clGreen); s.SetPaletteSteps(5); },
            [](const TContourSeries& s) { return s.LinesColor() == clGreen && s.PaletteSteps() == 5; }),
        FormattingRow<TColorGridSeries>(
            "colour grid", [](TColorGridSeries& s) { s.SetCenteredPoints(true); s.SetSmoothBitmap(true); },
            [](const TColorGridSeries& s) { return s.CenteredPoints() && s.SmoothBitmap(); }),
        FormattingRow<TVector3DSeries>(
            "vector", [](TVector3DSeries& s) { s.SetArrowWidth(11); },
            [](const TVector3DSeries& s) { return s.ArrowWidth() == 11; }),
        FormattingRow<TTowerSeries>(
            "tower", [](TTowerSeries& s) { s.SetTowerStyle(tsCone); s.SetPercentWidth(33); },
            [](const TTowerSeries& s) { return s.TowerStyle() == tsCone && s.PercentWidth() == 33; }),
    };
}

// A class added to StandardCases() is covered here and in the next test without further code.
TEST(FormattingCopyTest, EachClassTakesItsOwnSettingsOnEveryPath)
{
    charttest::ExpectEachClassTakesItsFormatting(StandardCases());
}

TEST(FormattingCopyTest, ASeriesOfAnotherClassGivesOnlyTheBaseSettings)
{
    charttest::ExpectAnotherClassGivesOnlyBaseSettings(StandardCases());
}

// Lines drawn with the series pen keep it visible whatever pen the source had; the fast
// line also draws it in the series colour.
TEST(FormattingCopyTest, LineClassesKeepTheirPenVisible)
{
    charttest::EnsureChartEnvironment();
    const struct {
        const char* Name;
        // A factory rather than a ready series, because each case needs two series of the same
        // class, source and target, both built on that case's own chart.
        std::function<TChartSeries*(TComponent*)> Make;
        // The pen colour expected on the target after the copy. The source pen is blue in both
        // cases, so clBlue means the colour was taken over, while clDuzColor means the fast line
        // kept to the series colour instead.
        TColor PenColor;
    } cases[] = {
        {"fast line", [](TComponent* o) -> TChartSeries* { return new TFastLineSeries(o); }, clDuzColor},
        {"volume", [](TComponent* o) -> TChartSeries* { return new TVolumeSeries(o); }, clBlue},
    };
    for (const auto& c : cases) {
        // Both cases run through the same expectations, so the trace puts the case name into a
        // failure message.
        SCOPED_TRACE(c.Name);
        TChart chart;
        TChartSeries* source = c.Make(&chart);
        source->Pen()->SetColor(clBlue);
        // Hiding the source pen gives the test its force: a plain copy of the pen would hide the
        // target's lines too, and the visibility check below would fail.
        source->Pen()->SetVisible(false);
        TChartSeries* target = c.Make(&chart);
        target->AssignFormatting(source);
        EXPECT_TRUE(target->Pen()->Visible());
        EXPECT_EQ(target->Pen()->Color(), c.PenColor);
    }
}

// The outline comes along as the source has it: shown, or hidden when the source never
// had one.
TEST(FormattingCopyTest, TheOutlineComesAsTheSourceHasIt)
{
    charttest::EnsureChartEnvironment();
    TChart chart;
    // One target serves both rows and so carries the result of the first into the second, which is
    // why its outline is set again at the top of each pass.
    auto* target = new TLineSeries(&chart);
    struct Row {
        const char* Name;
        bool SourceOutline;
        bool Shown;
    };
    for (const Row& r : {Row{"source without outline", false, false}, Row{"source with one shown", true, true}}) {
        SCOPED_TRACE(r.Name);
        // Green and shown is the opposite of what either row expects. In the first row the outline
        // must go from shown to hidden, in the second from green to red, so an assignment that
        // leaves the outline alone fails both.
        target->OutLine()->SetColor(clGreen);
        target->OutLine()->Show();
        // The source lives for one pass only and is destroyed before the chart, while the target
        // goes on to the next pass.
        TLineSeries source(&chart);
        // In the first row the source's outline is not touched at all, which gives the case of a
        // source that never had one.
        if (r.SourceOutline) {
            source.OutLine()->SetColor(clRed);
            source.OutLine()->Show();
        }
        target->AssignFormatting(&source);
        EXPECT_EQ(target->OutLine()->Visible(), r.Shown);
        // The colour matters only for an outline that is shown; for a hidden one the test leaves
        // it open.
        if (r.Shown) {
            EXPECT_EQ(target->OutLine()->Color(), clRed);
        }
    }
}

}  // namespace
}  // namespace duz
