// Copying formatting between series of the extra classes: each class's own settings travel
// on every path the chart copies formatting along, together with those of the classes it
// builds on, and only the base settings come from a series of another class.
#include "chart/canvas/DuzPen.h"
#include "chart/diagrams/DuzDoubleHorizBar.h"
#include "chart/diagrams/DuzTagCloud.h"
#include "chart/gauges/DuzGauges.h"
#include "chart/hierarchy/DuzOrgSeries.h"
#include "chart/maps/DuzMapSeries.h"
#include "chart/points/DuzPoin3.h"
#include "chart/points/MyPoint.h"
#include "chart/polar/DuzDonut.h"
#include "chart/polar/DuzPolar.h"
#include "chart/polar/DuzRose.h"
#include "chart/statistical/ErrorBar.h"
#include "chart/support/FormattingCases.h"
#include "chart/triangulation/DuzTernary.h"
#include "chart/triangulation/DuzTriSurface.h"

#include <gtest/gtest.h>

namespace extra_formatting_test {
using namespace duz;
using charttest::FormattingRow;

// Builds the table that both tests run on. A row has a class, a name, a function that changes some
// settings and a function that tells whether a series holds those same values. The two functions
// must agree on the values, and the values must differ from what a new series starts with;
// otherwise the check would pass on a series that received nothing.
std::vector<charttest::FormattingCase> ExtraCases()
{
    // Each check folds its settings into one bool, so a failure points to the row but not to the
    // setting that was lost. In the clock row, for example, a lost style and a lost circle pen
    // width look the same.
    return {
        // The circled classes' settings come with the polar series' own.
        FormattingRow<TPolarSeries>(
            "polar",
            [](TPolarSeries& s) {
                // The labels and the pen are objects reached through the series' getters, so the
                // copy has to carry their contents and not just the plain fields of the series.
                s.AngleLabels()->SetInside(true);
                s.CirclePen()->SetWidth(6);
                // A plain value next to the two nested ones, so this row covers both kinds of
                // setting.
                s.SetRotationAngle(30);
            },
            [](const TPolarSeries& s) {
                // The three comparisons must hold together: labels inside and a pen of width 6
                // still fail the row if the rotation is anything but 30.
                return s.AngleLabels()->Inside() && s.CirclePen()->Width() == 6 && s.RotationAngle() == 30;
            }),
        FormattingRow<TClockSeries>(
            "clock", [](TClockSeries& s) { s.SetStyle(cssRoman); s.CirclePen()->SetWidth(4); },
            [](const TClockSeries& s) { return s.Style() == cssRoman && s.CirclePen()->Width() == 4; }),
        FormattingRow<TGaugeSeries>(
            "gauge", [](TGaugeSeries& s) { s.SetHandWidth(7); s.SetRotationAngle(20); },
            [](const TGaugeSeries& s) { return s.HandWidth() == 7 && s.RotationAngle() == 20; }),
        FormattingRow<TDonutSeries>(
            "donut", [](TDonutSeries& s) { s.SetDonutPercent(35); s.SetExplodeBiggest(20); },
            [](const TDonutSeries& s) { return s.DonutPercent() == 35 && s.ExplodeBiggest() == 20; }),
        FormattingRow<TMapSeries>(
            "map", [](TMapSeries& s) { s.SetTransparent(true); s.SetPaletteSteps(6); },
            [](const TMapSeries& s) { return s.Transparent() && s.PaletteSteps() == 6; }),
        FormattingRow<TTagCloudSeries>(
            "tag cloud", [](TTagCloudSeries& s) { s.SetTagSeparation(12); s.SetPaletteSteps(6); },
            [](const TTagCloudSeries& s) { return s.TagSeparation() == 12 && s.PaletteSteps() == 6; }),
        FormattingRow<TTernarySeries>(
            "ternary", [](TTernarySeries& s) { s.SetRotateLabels(false); s.SetPaletteSteps(6); },
            [](const TTernarySeries& s) { return !s.RotateLabels() && s.PaletteSteps() == 6; }),
        FormattingRow<TTriSurfaceSeries>(
            "triangle surface", [](TTriSurfaceSeries& s) { s.Border()->SetWidth(3); s.SetPaletteSteps(6); },
            [](const TTriSurfaceSeries& s) { return s.Border()->Width() == 3 && s.PaletteSteps() == 6; }),
        FormattingRow<TPoint3DSeries>(
            "3D point", [](TPoint3DSeries& s) { s.SetDepthSize(4); s.SetPaletteSteps(6); },
            [](const TPoint3DSeries& s) { return s.DepthSize() == 4 && s.PaletteSteps() == 6; }),
        // The bar settings come with the bar classes' own.
        FormattingRow<TErrorSeries>(
            "error", [](TErrorSeries& s) { s.SetErrorWidth(55); s.SetBarWidthPercent(37); },
            [](const TErrorSeries& s) { return s.ErrorWidth() == 55 && s.BarWidthPercent() == 37; }),
        FormattingRow<TBarJoinSeries>(
            "bar join", [](TBarJoinSeries& s) { s.JoinPen()->SetWidth(3); s.SetBarWidthPercent(37); },
            [](const TBarJoinSeries& s) { return s.JoinPen()->Width() == 3 && s.BarWidthPercent() == 37; }),
        FormattingRow<TDoubleHorizBarSeries>(
            "double horizontal bar", [](TDoubleHorizBarSeries& s) { s.SetBarWidthPercent(37); },
            [](const TDoubleHorizBarSeries& s) { return s.BarWidthPercent() == 37; }),
        FormattingRow<TMyPointSeries>(
            "line point", [](TMyPointSeries& s) { s.LinesPen()->SetWidth(3); s.SetStairs(true); },
            [](const TMyPointSeries& s) { return s.LinesPen()->Width() == 3 && s.Stairs(); }),
        FormattingRow<TOrgSeries>(
            "organisation", [](TOrgSeries& s) { s.SetLineStyle(lsDiagonal); },
            [](const TOrgSeries& s) { return s.LineStyle() == lsDiagonal; }),
    };
}

// Asks the positive question: after copying within one class, the row's check has to hold.
TEST(ExtraFormattingTest, EachClassTakesItsOwnSettingsOnEveryPath)
{
    charttest::ExpectEachClassTakesItsFormatting(ExtraCases());
}

// The same table serves the opposite question, so a row needs no second check: what proves arrival
// in the test above shows here that the class settings stayed behind. This again relies on values
// that an untouched series does not hold.
TEST(ExtraFormattingTest, ASeriesOfAnotherClassGivesOnlyTheBaseSettings)
{
    charttest::ExpectAnotherClassGivesOnlyBaseSettings(ExtraCases());
}

}  // namespace extra_formatting_test
