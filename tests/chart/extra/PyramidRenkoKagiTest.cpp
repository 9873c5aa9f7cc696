/*
 * Puts small hand-worked value lists through pyramid, renko, kagi and high-low line series and
 * compares their layout, drawing and hit testing with the expected numbers. The drawing tests
 * install a recording canvas on the fixture's chart, add a series with NewSeries, call Draw and
 * then read the logged shapes, often turning pixels back into prices and columns through the
 * series' axes. The canvas has to be in place before Draw, and its logs grow from one drawing to
 * the next. Tests that loop over cases on the one chart therefore free the old series and, where
 * they read a log, clear it first.
 */
#include "chart/statistical/DuzHighLowLine.h"
#include "chart/diagrams/DuzPyramid.h"
#include "chart/financial/DuzRenkoSeries.h"

#include "chart/canvas/DuzPen.h"
#include "chart/engine/Axis.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/series/SeriesChartFixture.h"
#include "chart/support/RecordingCanvas.h"
#include "support/Pictures.h"

#include <functional>
#include <map>

#include <gtest/gtest.h>

namespace pyramid_renko_kagi_test {
using namespace duz;
using namespace duz::charttest;

// A recording canvas that also logs the vertical 3D lines (the kagi strokes) with their pen.
class StrokeCanvas : public TRecordingCanvas {
public:
    // Top and Bottom keep the order of the call, which follows the price: a stroke rising from 10
    // to 13 has Top at the pixel of 10, below Bottom on the screen.
    struct TLine {
        int X, Top, Bottom;
        TColor Color;
    };
    std::vector<TLine> Verticals;
    // The lines in either of the kagi series' pens (the axes and walls draw in others).
    std::vector<TLine> Strokes(const TKagiSeries* S) const
    {
        // Colour is the sole test here, so another vertical line drawn in one of the two swing
        // colours would be counted as a stroke. Drawing order is kept.
        std::vector<TLine> out;
        for (const TLine& l : Verticals)
            if (l.Color == S->UpSwing()->Color() || l.Color == S->DownSwing()->Color())
                out.push_back(l);
        return out;
    }
    void VertLine3D(int X, int Top, int Bottom, int Z) override
    {
        // The pen colour is copied at the time of the call, because the pen may change before the
        // next line.
        Verticals.push_back({X, Top, Bottom, Pen()->Color()});
        TRecordingCanvas::VertLine3D(X, Top, Bottom, Z);
    }
};

// A recording canvas that also keeps the pyramid slices drawn, by their rectangle.
class TruncCanvas : public TRecordingCanvas {
public:
    std::vector<TRectFloat> Slices;
    void PyramidTrunc(const TRectFloat& R, double StartZ, double EndZ, double TruncX, double TruncZ, bool TopCover,
                      bool BottomCover) override
    {
        Slices.push_back(R);
        TRecordingCanvas::PyramidTrunc(R, StartZ, EndZ, TruncX, TruncZ, TopCover, BottomCover);
    }
};

class PyramidRenkoKagiTest : public SeriesChartTest {
protected:
    // The series is attached to the chart before its values are added. A loop that calls
    // FreeAllSeries must take a new pointer from here for its next case.
    template <class T>
    T* NewSeries(std::initializer_list<double> Values = {})
    {
        auto* s = new T(chart.get());
        s->SetParentChart(chart.get());
        for (double v : Values)
            s->Add(v);
        return s;
    }
};

TEST_F(PyramidRenkoKagiTest, PyramidSlicesNarrowWithTheAccumulatedTotal)
{
    auto* canvas = new TruncCanvas;
    chart->SetInternalCanvas(canvas);
    auto* s = NewSeries<TPyramidSeries>({1, 1, 2});
    EXPECT_EQ(s->MaxYValue(), 4);
    Draw();
    const TChartAxis* v = s->GetVertAxis();
    // 50 * 0.005 is 0.25, so the half width at 100 percent is a quarter of one axis unit and the
    // whole base spans half a unit.
    const double unit = s->GetHorizAxis()->CalcSizeValue(1) * 50 * 0.005;
    struct Case {
        double Bottom, Top, BasePercent, TopPercent;
    };
    // The total is 4, and a slice is as wide as the share of the total not yet stacked below that
    // height. The second slice runs from 1 to 2, so it narrows from 3/4 (75) to 2/4 (50); the last
    // one ends at 4, in a point.
    const Case cases[] = {{0, 1, 100, 75}, {1, 2, 75, 50}, {2, 4, 50, 0}};
    for (int i = 0; i < 3; ++i) {
        const auto sector = s->CalcSector(i);
        ASSERT_TRUE(sector.Valid);
        EXPECT_EQ(sector.Rect.Bottom, v->CalcYPosValue(cases[i].Bottom)) << i;
        EXPECT_EQ(sector.Rect.Top, v->CalcYPosValue(cases[i].Top)) << i;
        EXPECT_NEAR(sector.BaseHalfWidth, unit * cases[i].BasePercent / 100, 0.01) << i;
        EXPECT_NEAR(sector.TopHalfWidth, unit * cases[i].TopPercent / 100, 0.01) << i;
    }
    // Each slice drawn once, bottom up, where its sector lies.
    ASSERT_EQ(canvas->Slices.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const TRectFloat r = s->CalcSector(i).Rect;
        EXPECT_EQ(canvas->Slices[std::size_t(i)].Top, r.Top) << i;
        EXPECT_EQ(canvas->Slices[std::size_t(i)].Bottom, r.Bottom) << i;
        EXPECT_EQ(canvas->Slices[std::size_t(i)].Left, r.Left) << i;
    }
    // A click in the centre of the second slice must give its index, 1.
    const auto middle = s->CalcSector(1);
    EXPECT_EQ(s->Clicked(int((middle.Rect.Left + middle.Rect.Right) / 2), int((middle.Rect.Top + middle.Rect.Bottom) / 2)), 1);
}

// In a 3D chart pyramids take no depth row of their own: side by side they share one.
TEST_F(PyramidRenkoKagiTest, PyramidsShareOneDepthRow)
{
    chart->SetView3D(true);
    auto* a = NewSeries<TPyramidSeries>({1, 2});
    auto* b = NewSeries<TPyramidSeries>({3, 1});
    Draw();
    EXPECT_EQ(a->StartZ, b->StartZ);
    EXPECT_EQ(a->EndZ, b->EndZ);
    // Equal depths alone would also hold if both were moved back together; the shared row has to
    // begin at the front, at 0.
    EXPECT_EQ(a->StartZ, 0);
}

TEST_F(PyramidRenkoKagiTest, PyramidWithATotalOfZeroDrawsNothing)
{
    auto* canvas = new TruncCanvas;
    chart->SetInternalCanvas(canvas);
    // The total is zero in two ways: with no values to stack, and with 2 and -2 cancelling, where
    // a check of the single values would not notice it. A share of such a total cannot be
    // computed.
    for (auto values : {std::initializer_list<double>{0, 0}, {2, -2}}) {
        chart->FreeAllSeries();
        auto* s = NewSeries<TPyramidSeries>(values);
        // The canvas stays for both cases, so slices kept from an earlier drawing must go before
        // this one is judged.
        canvas->Slices.clear();
        EXPECT_NO_THROW(Draw());
        EXPECT_TRUE(canvas->Slices.empty());
        EXPECT_FALSE(s->CalcSector(0).Valid);
        EXPECT_EQ(s->Clicked(250, 200), -1);
    }
}

TEST_F(PyramidRenkoKagiTest, RenkoBricksOfTheExample)
{
    // With bricks of height 1, 10.4 is too small a rise, 12.2 completes 10-11 and 11-12, and 11.5
    // is too small a fall. 9 then adds two falling bricks, 11-10 and 10-9, that start from the
    // bottom of the last rising one.
    auto* s = NewSeries<TRenkoSeries>({10, 10.4, 12.2, 11.5, 9});
    EXPECT_EQ(s->CalcBricks(false), 4);
    // Four bricks stand in columns 0 to 3, with half a column of room on either side.
    EXPECT_EQ(s->MinXValue(), -0.5);
    EXPECT_EQ(s->MaxXValue(), 3.5);
    // The range follows the brick edges and not the closes, so the top is 12 although a close
    // reached 12.2.
    EXPECT_EQ(s->MinYValue(), 9);
    EXPECT_EQ(s->MaxYValue(), 12);
    // The bricks as drawn: rectangles in the rising or the falling colour, read back into
    // columns and prices.
    auto* canvas = new TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    s->SetUpSwingColor(0x0000FF);
    s->SetDownSwingColor(0x00FF00);
    Draw();
    struct Brick {
        double Column, Low, High;
        bool Up;
    };
    std::vector<Brick> bricks;
    // The arguments are left, top, right and bottom: the middle of left and right gives the
    // column, the bottom edge the low price and the top edge the high one. The colour filter drops
    // other rectangles on the chart.
    for (const TCanvasCall& c : canvas->CallsOf(QStringLiteral("RectangleWithZ")))
        if (c.BrushColor == TColor(0x0000FF) || c.BrushColor == TColor(0x00FF00))
            bricks.push_back({s->GetHorizAxis()->CalcPosPoint(int((c.Args[0] + c.Args[2]) / 2)),
                              s->GetVertAxis()->CalcPosPoint(int(c.Args[3])),
                              s->GetVertAxis()->CalcPosPoint(int(c.Args[1])), c.BrushColor == TColor(0x0000FF)});
    ASSERT_EQ(bricks.size(), 4u);
    const Brick expected[] = {{0, 10, 11, true}, {1, 11, 12, true}, {2, 10, 11, false}, {3, 9, 10, false}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Positions were rounded to whole pixels, so the values read back are only near the exact
        // ones.
        EXPECT_NEAR(bricks[i].Column, expected[i].Column, 0.05);
        EXPECT_NEAR(bricks[i].Low, expected[i].Low, 0.05);
        EXPECT_NEAR(bricks[i].High, expected[i].High, 0.05);
        EXPECT_EQ(bricks[i].Up, expected[i].Up);
    }
}

// A hatched brush draws its hatch in the figure's colour over the brush's own colour.
TEST_F(PyramidRenkoKagiTest, AHatchedFigureShowsTheBrushColourBehindItsOwnColour)
{
    struct Case {
        const char* Name;
        // A function, so that each series is made only after the previous case's series has been
        // freed.
        std::function<TChartSeries*()> Make;
        double X0, X1, Y0, Y1;  // axis values well inside the first figure
    };
    const Case cases[] = {
        {"renko brick",
         [this] {
             // The first brick covers prices 10 to 11 in column 0, which reaches from -0.5 to 0.5,
             // so the sampled area stays clear of its edges.
             auto* s = NewSeries<TRenkoSeries>({10, 14});
             s->SetUpSwingColor(0x0000FF);
             return s;
         },
         -0.4, 0.4, 10.1, 10.9},
        {"pyramid slice",
         [this] {
             // The first slice goes from 0 to 1 of a total of 2, narrowing from 100 to 50 percent.
             // At 0.8 it still has 60 percent of the 0.25 half width, 0.15, so sampling to 0.1 on
             // either side stays inside.
             auto* s = NewSeries<TPyramidSeries>({1, 1});
             s->SetValueColor(0, 0x0000FF);
             return s;
         },
         -0.1, 0.1, 0.2, 0.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        chart->FreeAllSeries();
        chart->SetView3D(false);
        TChartSeries* s = c.Make();
        s->Brush()->SetStyle(bsCross);
        s->Brush()->SetColor(0x00FF00);
        auto picture = Draw();
        const int left = s->CalcXPosValue(c.X0), right = s->CalcXPosValue(c.X1);
        // Pixels grow downwards, so the higher value Y1 gives the top row.
        const int top = s->CalcYPosValue(c.Y1), bottom = s->CalcYPosValue(c.Y0);
        int own = 0, behind = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) {
                const TColor p = Pixel(*picture, x, y);
                // Only exact colours are counted; a pixel blended from both adds to neither count.
                own += p == TColor(0x0000FF);
                behind += p == TColor(0x00FF00);
            }
        EXPECT_GT(own, 0) << "the hatch in the figure's colour";
        EXPECT_GT(behind, 0) << "the brush colour behind it";
    }
}

TEST_F(PyramidRenkoKagiTest, RenkoWithoutBricksFallsBackToTheCloses)
{
    struct Case {
        double BoxSize;
        std::initializer_list<double> Closes;
    };
    auto* canvas = new TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    // In the first case no close is a whole box of 1 away from 10. The other two have closes that
    // move far enough, but a box size of zero or below must give no bricks, nor an endless count
    // of them.
    for (const Case& c : {Case{1, {10, 10.3, 9.6, 10.5}}, Case{0, {10, 12, 8}}, Case{-1, {10, 12, 8}}}) {
        chart->FreeAllSeries();
        auto* s = NewSeries<TRenkoSeries>(c.Closes);
        s->SetBoxSize(c.BoxSize);
        s->SetUpSwingColor(0x0000FF);
        s->SetDownSwingColor(0x00FF00);
        EXPECT_EQ(s->CalcBricks(false), 0) << c.BoxSize;
        // With no brick edges to go by, the range is that of the closes, 9.6 to 10.5 in the first
        // case.
        EXPECT_EQ(s->MinYValue(), s->YValues()->MinValue());
        EXPECT_EQ(s->MaxYValue(), s->YValues()->MaxValue());
        canvas->ClearLog();
        EXPECT_NO_THROW(Draw());
        for (const TCanvasCall& call : canvas->CallsOf(QStringLiteral("RectangleWithZ")))
            EXPECT_TRUE(call.BrushColor != TColor(0x0000FF) && call.BrushColor != TColor(0x00FF00)) << c.BoxSize;
    }
}

TEST_F(PyramidRenkoKagiTest, KagiStrokesOfTheExample)
{
    auto* canvas = new StrokeCanvas;
    chart->SetInternalCanvas(canvas);
    // The line rises from 10 to 13, falls to 9 and rises to 14: three columns, numbered 0 to 2.
    auto* s = NewSeries<TKagiSeries>({10, 12, 13, 11, 9, 14});
    EXPECT_EQ(s->CalcSegments(false), 3);
    EXPECT_EQ(s->MaxXValue(), 2);
    Draw();
    // Per column the strokes join into one run from its first to its last price, read back
    // from the drawn lines.
    std::map<int, std::pair<int, int>> columns;
    for (const auto& line : canvas->Strokes(s)) {
        // The falling column is expected in the UpSwing pen as well, so the pen does not simply
        // follow the direction of the stroke.
        EXPECT_EQ(line.Color, s->UpSwing()->Color());
        const int column = int(std::lround(s->GetHorizAxis()->CalcPosPoint(line.X)));
        // The first stroke of a column opens its run. A later one must start where the run ended
        // and then moves the end on, so a gap or a wrong order fails.
        auto [it, added] = columns.try_emplace(column, line.Top, line.Bottom);
        if (!added) {
            EXPECT_EQ(it->second.second, line.Top);
            it->second.second = line.Bottom;
        }
    }
    const auto y = [s](double V) { return s->CalcYPosValue(V); };
    const std::map<int, std::pair<int, int>> expected{{0, {y(10), y(13)}}, {1, {y(13), y(9)}}, {2, {y(9), y(14)}}};
    EXPECT_EQ(columns, expected);
    // No symbol: neither a triangle in the buy colour nor one in the sell colour.
    for (const TCanvasCall& c : canvas->Calls)
        EXPECT_FALSE(c.Op.startsWith(QLatin1String("Polygon")) &&
                     (c.BrushColor == s->BuySymbol()->Color() || c.BrushColor == s->SellSymbol()->Color()))
            << c.ToString().toStdString();
}

// Rising through the last reversal level while the line is thin: the buy symbol at that
// level, then the thick pen.
TEST_F(PyramidRenkoKagiTest, KagiBuySymbolWhereTheLineTurnsUp)
{
    auto* canvas = new StrokeCanvas;
    chart->SetInternalCanvas(canvas);
    // The line falls from 10 to 8 in the thin pen, turns in column 1 and passes 10 again on its
    // way to 11.
    auto* s = NewSeries<TKagiSeries>({10, 8, 11});
    Draw();
    std::vector<duz::TPoint> buys;
    for (const TCanvasCall& c : canvas->Calls)
        if (c.Op.startsWith(QLatin1String("Polygon")) && c.BrushColor == s->BuySymbol()->Color()) {
            // The arguments alternate x and y, so the mean of the corners gives the middle of the
            // symbol.
            double sx = 0, sy = 0;
            const std::size_t n = c.Args.size() / 2;
            for (std::size_t k = 0; k < n; ++k) {
                sx += c.Args[2 * k];
                sy += c.Args[2 * k + 1];
            }
            buys.push_back({int(std::lround(sx / n)), int(std::lround(sy / n))});
        }
    ASSERT_EQ(buys.size(), 1u);
    EXPECT_NEAR(buys[0].X, s->CalcXPosValue(1), 1);
    // The middle of the triangle need not lie on the level itself, so it may be off by the
    // symbol's size.
    EXPECT_NEAR(buys[0].Y, s->CalcYPosValue(10), s->BuySymbol()->VertSize());
    const auto strokes = canvas->Strokes(s);
    ASSERT_FALSE(strokes.empty());
    EXPECT_EQ(strokes.front().Color, s->DownSwing()->Color());
    EXPECT_EQ(strokes.back().Color, s->UpSwing()->Color());
    // The rise from 8 to 11 is split at 10, and the last stroke covers only the part above it.
    EXPECT_EQ(strokes.back().Top, s->CalcYPosValue(10));
    EXPECT_EQ(strokes.back().Bottom, s->CalcYPosValue(11));
}

TEST_F(PyramidRenkoKagiTest, KagiReversalAmounts)
{
    // Reversal is asked directly with three prices, so this series needs no chart. After a rise
    // from 10 to 20, 15 gives back exactly 5 and does not reverse, while 14.9 gives back 5.1 and
    // does.
    TKagiSeries s;
    s.SetAbsoluteReversal(true);
    s.SetReversalAmount(5);
    EXPECT_FALSE(s.Reversal(10, 20, 15)) << "exactly the amount";
    EXPECT_TRUE(s.Reversal(10, 20, 14.9));
    EXPECT_FALSE(s.Reversal(10, 20, 30)) << "a continuation";
    auto* canvas = new StrokeCanvas;
    chart->SetInternalCanvas(canvas);
    // Equal prices never set a direction, so there is no segment and nothing to stroke.
    auto* flat = NewSeries<TKagiSeries>({5, 5, 5});
    EXPECT_EQ(flat->CalcSegments(false), 0);
    Draw();
    EXPECT_TRUE(canvas->Strokes(flat).empty());
}

TEST_F(PyramidRenkoKagiTest, HighLowLineSkipsNullsAndHitsItsSymbols)
{
    auto* s = NewSeries<THighLowLineSeries>();
    s->AddHighLow(0, 10, 2);
    s->AddHighLow(1, 12, 4);
    s->AddHighLow(2, 8, 1);
    s->SetNull(1);
    s->LowPointer()->SetSize(5);
    Draw();
    const int x = s->CalcXPos(2), yL = s->CalcYPosValue(1);
    // Three pixels off the low point both ways still lies within a symbol of size 5.
    EXPECT_EQ(s->Clicked(x + 3, yL + 3), 2) << "the low symbol";
    // 8 is halfway between the null point's high of 12 and low of 4, inside the span its line
    // would cover.
    EXPECT_EQ(s->Clicked(s->CalcXPos(1), s->CalcYPosValue(8)), -1) << "a null point";
    // With the line hidden, the margin can come only from the symbols, and the low one has size 5.
    s->Pen()->SetVisible(false);
    int left = 0, right = 0;
    s->CalcHorizMargins(left, right);
    EXPECT_GE(left, 5) << "visible symbols keep their room";
}

// Asserts nothing itself: it hands one picture of each kind of series to savePicture, emptying the
// chart in between so that each stands alone.
TEST_F(PyramidRenkoKagiTest, Picture)
{
    chart->SetView3D(true);
    NewSeries<TPyramidSeries>({3, 2, 4, 1});
    auto picture = Draw();
    testsupport::savePicture(picture->Image(), QStringLiteral("pyramid"));
    chart->FreeAllSeries();
    chart->SetView3D(false);
    NewSeries<TRenkoSeries>({10, 10.4, 12.2, 11.5, 9, 11, 13.4});
    testsupport::savePicture(Draw()->Image(), QStringLiteral("renko"));
    chart->FreeAllSeries();
    NewSeries<TKagiSeries>({10, 12, 13, 11, 9, 14, 12, 8, 7, 9});
    testsupport::savePicture(Draw()->Image(), QStringLiteral("kagi"));
}

}  // namespace pyramid_renko_kagi_test
