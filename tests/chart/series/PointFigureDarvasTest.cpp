/*
 * Tests two kinds of series computed from price periods: point-and-figure columns and Darvas
 * boxes. The column tests fill a series through Periods and read one column index per period
 * through Columns, while the drawing tests look at pixels or at logged canvas calls. Darvas boxes
 * are worked out while the chart is drawn, so those tests call Draw before reading boxes. Axis
 * positions are likewise read only after a Draw with the wanted range.
 */
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/engine/Axis.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/series/DarvasSeries.h"
#include "chart/series/PointFigureSeries.h"
#include "chart/support/RecordingCanvas.h"
#include "SeriesChartFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace duz::pointfiguretest {

class PriceColumnsTest : public charttest::SeriesChartTest {
protected:
    // Periods at X 0, 1, 2 … from {high, low}; open and close sit inside.
    template <class T>
    T* Periods(const std::vector<std::array<double, 2>>& HighLow)
    {
        auto* s = new T(chart.get());
        s->SetParentChart(chart.get());
        // Each pair is {high, low} but AddOHLC takes open, high, low, close: {13, 10} goes in as
        // open 10, high 13, low 10, close 13. Count() before the call serves as the next X.
        for (auto hl : HighLow)
            s->AddOHLC(s->Count(), hl[1], hl[0], hl[1], hl[0]);
        return s;
    }
    std::vector<int> Columns(TPointFigureSeries* S)
    {
        // The columns must be calculated first; until then GetInversionColumn answers -1.
        S->CalcMaxColumns(false);
        std::vector<int> c;
        for (int i = 0; i < S->Count(); ++i)
            c.push_back(S->GetInversionColumn(i));
        return c;
    }
};

// --- point and figure ---------------------------------------------------------------------

TEST_F(PriceColumnsTest, ColumnsTurnOnlyByTheReversalAmount)
{
    // The first period opens a falling column, so {13, 10} leaves column 0 with its low at 10.
    // From there a low of 9 extends it (10 - 1), and a high of 13 turns it (10 + 3) while 12.99
    // does not. In the sixth case the rise reaches 13, then 14, and the low of 11 is exactly 14 -
    // 3, which opens column 2.
    const struct {
        const char* Name;
        std::vector<std::array<double, 2>> HighLow;  // box 1, reversal 3
        std::vector<int> Expected;
    } cases[] = {
        {"one point", {{13, 10}}, {0}},
        {"a new low of exactly one box extends the falling column", {{13, 10}, {9.5, 9}}, {0, 0}},
        {"a rise of exactly three boxes turns it", {{13, 10}, {13, 11}}, {0, 1}},
        {"a rise just short of three boxes does not", {{13, 10}, {12.99, 11}}, {0, 0}},
        {"a new low wins over a turn in the same period", {{13, 10}, {20, 9}}, {0, 0}},
        {"rising, a fall of exactly three boxes turns back", {{13, 10}, {13, 11}, {14, 11}, {13.5, 11}}, {0, 1, 1, 2}},
        {"rising, a new high of exactly one box extends it", {{13, 10}, {13, 11}, {14, 12}, {14, 12}}, {0, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        auto* s = Periods<TPointFigureSeries>(c.HighLow);
        EXPECT_EQ(Columns(s), c.Expected) << c.Name;
        // Column indexes never go down from one period to the next, so the last one is also the
        // largest X.
        EXPECT_EQ(s->MaxXValue(), c.Expected.back()) << c.Name;
        EXPECT_EQ(s->MinXValue(), 0) << c.Name;
        // Removed before the next case, so that the cases do not pile up on one chart.
        delete s;
    }
}

TEST_F(PriceColumnsTest, PointFigureDefaultsLegendAndEmptySeries)
{
    TPointFigureSeries s;
    EXPECT_EQ(s.GetInversionColumn(0), -1) << "before any calculation";
    EXPECT_EQ(s.MaxXValue(), -1) << "no points, no columns";
    // X counts columns, not dates, so the X values must not be formatted as dates.
    EXPECT_FALSE(s.DateValues()->DateTime());
    EXPECT_EQ(s.BoxSize(), 1);
    EXPECT_EQ(s.ReversalAmount(), 3);
    EXPECT_EQ(s.DownSymbol()->Style(), psCircle);
    EXPECT_EQ(s.UpSymbol()->Style(), psDiagCross);
    EXPECT_EQ(s.GetEditorClass(), "TPointFigureEditor");

    // The size is first set to 2, which is not the default, so a refused value that reset the box
    // to 1 would be noticed.
    for (double refused : {0.0, -2.0}) {
        s.SetBoxSize(2);
        s.SetBoxSize(refused);
        EXPECT_EQ(s.BoxSize(), 2) << refused;
    }

    EXPECT_EQ(s.CountLegendItems(), 2);
    EXPECT_EQ(s.LegendString(0, ltsPlain), DuzMsg_Up);
    EXPECT_EQ(s.LegendString(1, ltsPlain), DuzMsg_Down);
    EXPECT_EQ(s.LegendItemColor(0), TColor(0x008000));
    EXPECT_EQ(s.LegendItemColor(1), TColor(0x0000FF));
}

TEST_F(PriceColumnsTest, OnePeriodDrawsOneFallingRunOfWholeBoxes)
{
    auto* s = Periods<TPointFigureSeries>({{13, 10}});
    // A fixed range keeps the values 9 and 14, just outside the run, in sight, so their pixels can
    // be tested too.
    s->GetVertAxis()->SetMinMax(0, 20);
    auto bmp = Draw();
    const int x = s->CalcXPosValue(0);
    for (double v : {10.0, 11.0, 12.0, 13.0})
        EXPECT_EQ(Pixel(*bmp, x, s->CalcYPosValue(v)), TColor(0x0000FF)) << "symbol at " << v;
    EXPECT_NE(Pixel(*bmp, x, s->CalcYPosValue(14)), TColor(0x0000FF)) << "no symbol above the high";
    EXPECT_NE(Pixel(*bmp, x, s->CalcYPosValue(9)), TColor(0x0000FF)) << "none below the low";
}

// Every box was drawn, one after another: a file's prices decided the time taken.
TEST_F(PriceColumnsTest, AColumnOfAMillionBoxesDrawsOneSymbolPerPixelInSight)
{
    // The canvas logs its calls, so symbols can be counted instead of guessed from pixels.
    auto* canvas = new charttest::TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    auto* s = Periods<TPointFigureSeries>({{1e6, 0}});
    TChartAxis* axis = s->GetVertAxis();
    // Draws the chart with the given range and returns the centre height of each ellipse in
    // drawing order. The single falling column uses the default down symbol, a circle, so one
    // ellipse stands for one symbol. Clearing the log first keeps earlier drawings out of the
    // count.
    const auto circlesAt = [&](double Min, double Max) {
        axis->SetMinMax(Min, Max);
        canvas->ClearLog();
        Draw();
        std::vector<int> ys;
        for (const charttest::TCanvasCall& call : canvas->Calls)
            if (call.Op.startsWith(QLatin1String("Ellipse")))
                ys.push_back(int((call.Args[1] + call.Args[3]) / 2));
        return ys;
    };
    {
        SCOPED_TRACE("the whole column in sight");
        const std::vector<int> ys = circlesAt(0, 1e6);
        const int pixels = axis->IAxisSize;
        // A span of n pixels has n + 1 positions counting both ends, hence the one symbol of
        // slack.
        EXPECT_LE(int(ys.size()), pixels + 1);
        EXPECT_GE(int(ys.size()), pixels) << "the column is still drawn whole";
        // Comparing neighbours is enough, because the column is drawn in one direction and equal
        // heights can only follow each other.
        EXPECT_TRUE(std::adjacent_find(ys.begin(), ys.end()) == ys.end()) << "two symbols on one pixel";
    }
    {
        SCOPED_TRACE("a hundredth of it in sight");
        const std::vector<int> ys = circlesAt(0, 1e4);
        // The smaller of the two ends is the top whichever way the axis runs.
        const int top = std::min(axis->IStartPos, axis->IEndPos), pixels = std::abs(axis->IAxisSize);
        EXPECT_FALSE(ys.empty());
        for (int y : ys)
            EXPECT_LE(std::abs(y - top), 2 * pixels) << "a symbol far out of sight";
    }
    {
        SCOPED_TRACE("on a logarithmic axis the boxes crowd at the top and spread at the foot");
        // The range starts at 1 because a logarithmic scale has no place for 0. Over six decades
        // the step from 19 to 20 is about 0.4% of the axis, roughly one pixel in 300, while near
        // 1e6 thousands of boxes share a pixel; thinning by a fixed number of boxes would
        // therefore lose symbols at the foot.
        axis->SetLogarithmic(true);
        const std::vector<int> ys = circlesAt(1, 1e6);
        for (int v = 1; v <= 20; ++v)
            EXPECT_NE(std::find(ys.begin(), ys.end(), s->CalcYPosValue(v)), ys.end()) << "no symbol of the box at " << v;
        EXPECT_LE(int(ys.size()), axis->IAxisSize + 1);
        // Back to linear, as the next range starts at 0.
        axis->SetLogarithmic(false);
    }
    {
        SCOPED_TRACE("zoomed in to a hundred boxes, each a few pixels high");
        const std::vector<int> ys = circlesAt(0, 100);
        for (int v = 0; v <= 100; ++v)
            EXPECT_NE(std::find(ys.begin(), ys.end(), s->CalcYPosValue(v)), ys.end()) << "no symbol of the box at " << v;
    }
}

TEST_F(PriceColumnsTest, BoxTooSmallForThePriceStillEndsTheRun)
{
    // 1e17 + 1 is 1e17: the run must stop instead of repeating for ever.
    auto* s = Periods<TPointFigureSeries>({{1e17 + 8, 1e17}, {1e17 + 64, 1e17}});
    s->SetBoxSize(1);
    Draw();
    // Doubles near 1e17 are 16 apart, so 1e17 - 1 is also 1e17 and the second period's low already
    // counts as a new low. That wins over the turn its high would cause, and the column stays 0.
    EXPECT_EQ(s->MaxXValue(), 0);
    // Steps of 1 can never cross this gap, so the check is that the call returns at all.
    s->DrawColumn(s->UpSymbol(), 1e17, 2e17, 10);
}

// --- Darvas boxes -------------------------------------------------------------------------

TEST_F(PriceColumnsTest, DarvasBoxesOfThePriceHistory)
{
    // In the first case the top is point 1 (high 12) and the bottom point 3 (low 10). Point 6,
    // with a high of 13, breaks out: it ends the first box and starts the second. In the second
    // case the high of 11 at point 3 passes the earlier 10 and becomes the top, yet the box still
    // starts at point 0.
    const struct {
        const char* Name;
        std::vector<double> Highs, Lows;
        // The corners are point indexes, not pixels; BoxesRect gives the screen rectangles.
        std::vector<TRect> Boxes;  // first point, top's point, last point, bottom's point
    } cases[] = {
        {"two boxes, the second opened by the break",
         {10, 12, 11, 11.5, 11.2, 11.1, 13, 12.5},
         {8, 9, 9.5, 10, 10.2, 10.3, 12, 12},
         {{0, 1, 6, 3}, {6, 6, 7, 6}}},
        {"a higher high while the bottom is being confirmed starts a new top",
         {10, 9, 8, 11, 10, 9},
         {5, 5, 5, 5, 5, 5},
         {{0, 3, 5, 5}}},
        {"a rising series never leaves its first phase", {1, 2, 3, 4}, {0, 1, 2, 3}, {{0, 3, 3, 3}}},
        {"one point", {5}, {4}, {{0, 0, 0, 0}}},
    };
    for (const auto& c : cases) {
        auto* s = new TDarvasSeries(chart.get());
        s->SetParentChart(chart.get());
        for (std::size_t i = 0; i < c.Highs.size(); ++i)
            s->AddOHLC(double(i), c.Lows[i], c.Highs[i], c.Lows[i], c.Highs[i]);
        Draw();
        // Must stop here on a mismatch, because the loop below indexes Boxes() by the expected
        // count.
        ASSERT_EQ(s->NumBoxes(), int(c.Boxes.size())) << c.Name;
        for (std::size_t k = 0; k < c.Boxes.size(); ++k) {
            const TRect& got = s->Boxes()[k];
            const TRect& want = c.Boxes[k];
            using Corners = std::array<int, 4>;
            // The extra parentheses keep the commas inside the braces from splitting the macro's
            // arguments.
            EXPECT_EQ((Corners{got.Left, got.Top, got.Right, got.Bottom}),
                      (Corners{want.Left, want.Top, want.Right, want.Bottom}))
                << c.Name << " box " << k;
        }
        delete s;
    }
}

TEST_F(PriceColumnsTest, DarvasBoxesAreTranslucentAndClickable)
{
    auto* s = new TDarvasSeries(chart.get());
    s->SetParentChart(chart.get());
    const std::vector<double> highs{10, 12, 11, 11.5, 11.2, 11.1, 13, 12.5}, lows{8, 9, 9.5, 10, 10.2, 10.3, 12, 12};
    for (std::size_t i = 0; i < highs.size(); ++i)
        s->AddOHLC(double(i), lows[i], highs[i], lows[i], highs[i]);
    EXPECT_EQ(s->BoxTransparency(), 70);
    EXPECT_EQ(s->ClickedBox(10, 10), -1) << "no boxes before the first drawing";
    s->SetBoxTransparency(0);
    auto opaque = Draw();
    // At price 11.8 the tested point lies under the box top of 12 but above the highs of points 2
    // and 3 (11 and 11.5), so no candle covers it.
    const TRect box = s->BoxesRect()[0];
    // A point of the first box between the candles of points 2 and 3.
    const int x = (s->CalcXPos(2) + s->CalcXPos(3)) / 2, y = s->CalcYPosValue(11.8);
    const TColor boxColor = chart->GetDefaultColor(1);
    EXPECT_EQ(Pixel(*opaque, x, y), boxColor) << "opaque without transparency";
    s->SetBoxTransparency(70);
    auto translucent = Draw();
    EXPECT_NE(Pixel(*translucent, x, y), boxColor);
    EXPECT_NE(Pixel(*translucent, x, y), TColor(0xFFFFFF)) << "the box still tints what lies under it";

    EXPECT_EQ(s->ClickedBox(x, y), 0);
    EXPECT_EQ(s->ClickedBox(box.Left, box.Top), 0) << "edges belong to the box";
    EXPECT_EQ(s->ClickedBox(box.Left - 1, y), -1);
    EXPECT_EQ(s->Clicked(x, y), -1) << "the candle click test ignores the boxes";
}

}  // namespace duz::pointfiguretest
