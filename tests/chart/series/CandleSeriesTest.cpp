/*
 * Tests price series on two levels. The first part works on series without a chart: how periods
 * are stored and sorted, which values count for the extent, and which colour a candle gets. The
 * second part puts candles on a chart, asks CalcItem for the pixel positions of one period and
 * compares them with drawn pixels, click results or recorded canvas calls. Where exact pixels
 * matter, a canvas without antialiasing is set before drawing.
 */
#include "chart/engine/SeriesCompanions.h"
#include "chart/series/CandleSeries.h"
#include "chart/engine/SeriesCreate.h"
#include "chart/series/HistogramSeries.h"

#include "chart/canvas/DuzCanvas3D.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPath.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/engine/Axis.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/ChartValueList.h"
#include "SeriesChartFixture.h"
#include "chart/support/RecordingCanvas.h"

#include <QDate>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace duz {
namespace {

// Colours keep red in the lowest byte, so 0x0000FF is red. These two are what a new candle series
// uses for up and down.
constexpr TColor White = 0xFFFFFF;
constexpr TColor Red = 0x0000FF;

// Series without a chart still need the library's message texts.
class PriceSeriesTest : public ::testing::Test {
protected:
    void SetUp() override { charttest::EnsureChartEnvironment(); }
};

// --- the price series -----------------------------------------------------------------------

TEST_F(PriceSeriesTest, ValueListsKeepTheStoredOrderAndTheDateFlag)
{
    TOHLCSeries s;
    // The position of each list is fixed: the close comes second, as the mandatory list, and the
    // open last, which is not the order in which AddOHLC takes the prices.
    ASSERT_EQ(s.ValuesList().Count(), 5);
    const char* names[] = {"Date", "Close", "High", "Low", "Open"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(s.ValuesList()[i]->Name(), QString::fromLatin1(names[i])) << i;
    EXPECT_EQ(s.ValuesList()[0], s.DateValues());
    EXPECT_EQ(s.ValuesList()[1], s.MandatoryValueList());
    EXPECT_TRUE(s.DateValues()->DateTime());
}

TEST_F(PriceSeriesTest, DatedPeriodsGoToTheirSortedPlaceWithAllPrices)
{
    TOHLCSeries s;
    s.AddOHLC(10, 1, 2, 0.5, 1.5);
    s.AddOHLC(30, 3, 4, 2.5, 3.5);
    // The date 20 belongs between 10 and 30, so the new point gets index 1. The checks below make
    // sure that all the price lists and the label moved with it, and that the later period was
    // pushed to index 2 intact.
    EXPECT_EQ(s.AddOHLC(20, 5, 6, 4.5, 5.5, "mid"), 1);
    ASSERT_EQ(s.Count(), 3);
    EXPECT_EQ(s.DateValues()->GetValue(1), 20);
    EXPECT_EQ(s.OpenValues()->GetValue(1), 5);
    EXPECT_EQ(s.HighValues()->GetValue(1), 6);
    EXPECT_EQ(s.LowValues()->GetValue(1), 4.5);
    EXPECT_EQ(s.CloseValues()->GetValue(1), 5.5);
    EXPECT_EQ(s.OpenValues()->GetValue(2), 3);
    EXPECT_EQ(s.GetXLabel(1), "mid");
    EXPECT_TRUE(s.DateValues()->DateTime());

    // the next index (3) as X, sorted in before the dates
    EXPECT_EQ(s.AddOHLC(7, 8, 6, 7.5), 0);
    // Three points were stored, so the period added without a date gets X = 3, which sorts before
    // 10.
    EXPECT_EQ(s.DateValues()->GetValue(0), 3);
    EXPECT_EQ(s.OpenValues()->GetValue(0), 7);
    EXPECT_FALSE(s.DateValues()->DateTime()) << "dates become plain indexes for the whole series";
}

TEST_F(PriceSeriesTest, ExtentCoversAllFourPricesOfPaintedPoints)
{
    TOHLCSeries s;
    // An empty series reports 0 for both ends.
    EXPECT_EQ(s.MinYValue(), 0);
    EXPECT_EQ(s.MaxYValue(), 0);
    // The high is below the low: the extent must not trust the names.
    s.AddOHLC(0, 5, 1, 9, 6);
    s.AddOHLC(1, 7, 8, 6, 6.5);
    // The 1 was given as the high and the 9 as the low of the first period, so both ends come from
    // comparing all the prices.
    EXPECT_EQ(s.MinYValue(), 1);
    EXPECT_EQ(s.MaxYValue(), 9);

    // The prices of 100 and -100 would widen the extent on both sides if the null point were
    // counted.
    const int n = s.AddOHLC(2, -50, 100, -100, 0);
    s.SetNull(n);
    EXPECT_EQ(s.MinYValue(), 1) << "a null point is not painted";
    // With tnIgnore the null mark has no effect, so the same point counts again.
    s.SetTreatNulls(tnIgnore);
    EXPECT_EQ(s.MinYValue(), -100);
    EXPECT_EQ(s.MaxYValue(), 100);

    // A series of nulls only behaves like an empty one.
    TOHLCSeries nulls;
    nulls.SetNull(nulls.AddOHLC(0, 1, 2, 3, 4));
    EXPECT_EQ(nulls.MinYValue(), 0);
    EXPECT_EQ(nulls.MaxYValue(), 0);
}

TEST_F(PriceSeriesTest, SampleValuesWalkFromCloseToNextOpen)
{
    TOHLCSeries s;
    EXPECT_EQ(s.NumSampleValues(), 40);
    s.AddSampleValues(40);
    ASSERT_EQ(s.Count(), 40);
    for (int i = 0; i < s.Count(); ++i) {
        // The body has to lie between low and high for each sample, whatever the direction of the
        // day.
        const double o = s.OpenValues()->GetValue(i), c = s.CloseValues()->GetValue(i);
        EXPECT_GE(s.HighValues()->GetValue(i), std::max(o, c)) << i;
        EXPECT_LE(s.LowValues()->GetValue(i), std::min(o, c)) << i;
        if (i > 0) {
            // An open is the previous close moved by a step between -5 and 4, so there is no such
            // step for the first point.
            const double step = o - s.CloseValues()->GetValue(i - 1);
            EXPECT_GE(step, -5) << i;
            EXPECT_LE(step, 4) << i;
        }
    }
}

TEST_F(PriceSeriesTest, OnlyPriceSeriesFeedAPriceSeries)
{
    TOHLCSeries s;
    TCandleSeries candles;
    // Candles are price series themselves and may take their data from one; a null target and a
    // plain series are refused.
    EXPECT_TRUE(s.IsValidSourceOf(&candles));
    EXPECT_FALSE(s.IsValidSourceOf(nullptr));
    TCustomSeries plain;
    EXPECT_FALSE(s.IsValidSourceOf(&plain));
}

// --- candles: colours ---------------------------------------------------------------------

struct ColourCase {
    // One row of the colour test: the style, the open and close of each period, and the colour
    // expected for each.
    TCandleColorStyle Style;
    std::vector<std::array<double, 2>> OpenClose;
    std::vector<TColor> Expected;
};

TEST_F(PriceSeriesTest, UpAndDownByColourStyle)
{
    // In the relative-to-open style an equal open and close is settled by the previous close: 11
    // after 10 is up, 11 after 12 is down. In the relative-to-close row the closes are 10, 11, 11
    // and 9, so the open of 20 in the second period plays no part, and the unchanged close stays
    // white.
    const ColourCase cases[] = {
        // open 10 close 12 up, 12/10 down; an equal open and close compares with the previous close
        {cssRelativeToOpen, {{10, 12}, {12, 10}, {11, 11}}, {White, Red, White}},
        {cssRelativeToOpen, {{10, 12}, {11, 11}}, {White, Red}},
        // a run of equal closes keeps the colour of the last change
        {cssRelativeToOpen, {{12, 10}, {9, 9}, {9, 9}}, {Red, Red, Red}},
        // against the previous close, except the first against its open
        {cssRelativeToClose, {{12, 10}, {20, 11}, {5, 11}, {0, 9}}, {Red, White, White, Red}},
        {cssRelativeToClose, {{10, 10}}, {White}},
    };
    for (const ColourCase& c : cases) {
        TCandleSeries s;
        s.SetColorStyle(c.Style);
        double x = 0;
        // The high and low are set one beyond the body, so the prices are consistent and only open
        // and close can decide the colour.
        for (auto oc : c.OpenClose)
            s.AddCandle(x++, oc[0], std::max(oc[0], oc[1]) + 1, std::min(oc[0], oc[1]) - 1, oc[1]);
        for (int i = 0; i < s.Count(); ++i)
            EXPECT_EQ(s.CalculateColor(i), c.Expected[std::size_t(i)]) << "style " << c.Style << " point " << i;
    }
}

TEST_F(PriceSeriesTest, PointColourWinsOverUpAndDown)
{
    TCandleSeries s;
    s.AddCandle(0, 10, 13, 9, 12);
    // Same prices as the first period, but with a colour of its own, which has to win in the
    // legend as well.
    s.AddCandle(1, 10, 13, 9, 12, {}, 0x00FF00);
    EXPECT_EQ(s.CalculateColor(0), White);
    EXPECT_EQ(s.CalculateColor(1), TColor(0x00FF00));
    EXPECT_EQ(s.LegendItemColor(1), TColor(0x00FF00));
    // The new up colour reaches the points without an own colour and also the start of the
    // gradient.
    s.SetUpCloseColor(0x123456);
    EXPECT_EQ(s.CalculateColor(0), TColor(0x123456));
    EXPECT_EQ(s.UpCloseGradient()->StartColor(), TColor(0x123456));
}

TEST_F(PriceSeriesTest, DateAddKeepsTheDateAsLabelOnly)
{
    TCandleSeries s;
    s.AddCandle(100, 1, 2, 0, 1);
    // The date does not become the X value: the point gets the next index, 1, although the
    // existing period is at 100. It is read back through the returned index, so its place in the
    // order does not matter. Counted in days from 30 December 1899, 45000 falls in 2023.
    const int i = s.Add(45000.0, 1, 2, 0, 1.5);
    EXPECT_EQ(s.DateValues()->GetValue(i), 1);
    EXPECT_FALSE(s.GetXLabel(i).isEmpty());
    EXPECT_TRUE(s.GetXLabel(i).contains("2023")) << s.GetXLabel(i).toStdString();
}

TEST_F(PriceSeriesTest, LineStyleExtentIgnoresHighsAndLows)
{
    TCandleSeries s;
    s.AddCandle(0, 5, 50, -50, 6);
    s.AddCandle(1, 6, 60, -60, 8);
    EXPECT_EQ(s.MaxYValue(), 60);
    // A line passes through the closes alone, so the extent shrinks from the highs and lows to the
    // closes 6 and 8. The pointer is hidden along with it and comes back with the next style.
    s.SetCandleStyle(csLine);
    EXPECT_EQ(s.MaxYValue(), 8);
    EXPECT_EQ(s.MinYValue(), 6);
    EXPECT_FALSE(s.Pointer()->Visible());
    s.SetCandleStyle(csCandleBar);
    EXPECT_TRUE(s.Pointer()->Visible());
}

TEST_F(PriceSeriesTest, SubGalleryEntries)
{
    EXPECT_EQ(TCandleSeries::SubGalleryNames().size(), 6);
    TCandleSeries s;
    // The entries are applied to the same series in turn, so each one has to undo what the one
    // before left behind: the open tick comes back with 4, and the pen hidden by 4 comes back with
    // 5.
    TCandleSeries::SetSubGallery(&s, 2);
    EXPECT_EQ(s.CandleStyle(), csCandleBar);
    EXPECT_FALSE(s.ShowOpenTick());
    EXPECT_TRUE(s.ShowCloseTick());
    TCandleSeries::SetSubGallery(&s, 4);
    EXPECT_EQ(s.CandleStyle(), csCandleStick);
    EXPECT_TRUE(s.ShowOpenTick());
    EXPECT_FALSE(s.CandlePen()->Visible());
    TCandleSeries::SetSubGallery(&s, 5);
    EXPECT_EQ(s.CandleStyle(), csLine);
    EXPECT_TRUE(s.CandlePen()->Visible());
}

// --- candles on a chart -------------------------------------------------------------------

class CandleChartTest : public charttest::SeriesChartTest {
protected:
    // Adds an empty candle series to the fixture's chart, which is also its owner.
    TCandleSeries* Candles()
    {
        auto* s = new TCandleSeries(chart.get());
        s->SetParentChart(chart.get());
        return s;
    }
    // Pixel-exact drawing: a canvas without antialiasing.
    void PlainCanvas() { chart->SetInternalCanvas(new TDuzCanvas3D); }
    // Five candles, up and down in turn.
    TCandleSeries* FiveCandles()
    {
        TCandleSeries* s = Candles();
        for (int i = 0; i < 5; ++i)
            s->AddCandle(i, i % 2 ? 12 : 10, 14, 8, i % 2 ? 10 : 12);
        s->SetCandleWidth(11);
        return s;
    }
    // Accepts a strong red with little green and blue, so that blended edge pixels count too.
    static bool Reddish(TColor C) { return (C & 0xFF) > 0xC0 && ((C >> 8) & 0xFF) < 0x80 && ((C >> 16) & 0xFF) < 0x80; }
};

TEST_F(CandleChartTest, CandleWidthSplitsAroundTheCentre)
{
    TCandleSeries* s = Candles();
    s->AddCandle(0, 10, 12, 9, 11);
    s->SetCandleWidth(5);
    TCandleItem it;
    chart->SetInternalCanvas(new TDuzCanvas3D);
    ASSERT_FALSE(chart->Canvas()->SupportsAlpha());
    // 5 / 2 gives 2 on the left, and the remaining 3 go to the right. No Draw is needed for this
    // part of the item.
    s->CalcItem(0, it);
    EXPECT_EQ(it.Left, 2);
    EXPECT_EQ(it.Right, 3);

    chart->SetInternalCanvas(new TGDIPlusCanvas);
    ASSERT_TRUE(chart->Canvas()->SupportsAlpha());
    s->CalcItem(0, it);
    EXPECT_EQ(it.Left, 2);
    EXPECT_EQ(it.Right, 2) << "an alpha canvas paints the right edge itself";
}

TEST_F(CandleChartTest, BodiesAreDrawnInTheirColours)
{
    PlainCanvas();
    TCandleSeries* s = FiveCandles();  // up (white), down (red), ...
    auto bmp = Draw();
    TCandleItem up, down;
    s->CalcItem(0, up);
    s->CalcItem(1, down);
    // Three pixels left of the centre and halfway between open and close is inside the body but
    // clear of the wick.
    const int yUp = (up.yOpen + up.yClose) / 2, yDown = (down.yOpen + down.yClose) / 2;
    EXPECT_EQ(Pixel(*bmp, up.tmpX - 3, yUp), White);
    EXPECT_EQ(Pixel(*bmp, down.tmpX - 3, yDown), Red);
    // the wick is drawn in the candle pen's colour (black) above the body
    EXPECT_EQ(Pixel(*bmp, up.tmpX, (up.yHigh + std::min(up.yOpen, up.yClose)) / 2), TColor(0));
}

TEST_F(CandleChartTest, ClickFindsBodiesWicksAndTicks)
{
    TCandleSeries* s = FiveCandles();
    Draw();
    TCandleItem a, b;
    s->CalcItem(0, a);
    s->CalcItem(1, b);
    // The first candle is hit on its body, off centre; the second just below its high, where only
    // the thin wick is. Four pixels aside at that same height there is nothing, although the body
    // is wide enough lower down.
    EXPECT_EQ(s->Clicked(a.tmpX + 3, (a.yOpen + a.yClose) / 2), 0);
    EXPECT_EQ(s->Clicked(b.tmpX, b.yHigh + 1), 1) << "on the wick";
    EXPECT_EQ(s->Clicked(b.tmpX + 4, b.yHigh + 1), -1) << "beside the wick";
    EXPECT_EQ(s->Clicked((a.tmpX + b.tmpX) / 2, a.yOpen), -1);

    // In this style the open is a tick to the left and the close a tick to the right. The
    // positions taken before the change still hold, as the prices and the axes are the same.
    s->SetCandleStyle(csCandleBar);
    EXPECT_EQ(s->Clicked(a.tmpX - a.Left - 1, a.yOpen), 0) << "open tick";
    EXPECT_EQ(s->Clicked(a.tmpX + a.Right + 1, a.yClose), 0) << "close tick";
    // A tick that is not shown must not be found by a click either.
    s->SetShowCloseTick(false);
    EXPECT_EQ(s->Clicked(a.tmpX + a.Right + 1, a.yClose), -1);
}

TEST_F(CandleChartTest, HoveredCandleTakesTheHoverPen)
{
    PlainCanvas();
    TCandleSeries* s = FiveCandles();
    s->Selected()->Hover()->Pen()->SetColor(0x00FF00);
    s->Selected()->Hover()->Pen()->SetWidth(1);
    // The hover state is set directly, without any mouse movement.
    s->Selected()->SetHoverIndex(1);
    auto bmp = Draw();
    TCandleItem hovered, plain;
    s->CalcItem(1, hovered);
    s->CalcItem(0, plain);
    // The middle of the upper wick: y grows downwards, so the smaller of the two body ends is its
    // top.
    const auto wick = [](const TCandleItem& it) { return (it.yHigh + std::min(it.yOpen, it.yClose)) / 2; };
    EXPECT_EQ(Pixel(*bmp, hovered.tmpX, wick(hovered)), TColor(0x00FF00));
    EXPECT_EQ(Pixel(*bmp, plain.tmpX, wick(plain)), TColor(0));
}

TEST_F(CandleChartTest, DojiBodyIsOnePixelHigh)
{
    PlainCanvas();
    TCandleSeries* s = FiveCandles();
    // Open and close are made equal, which leaves a body without height. The pen turns green so
    // that the outline can be told from the fill.
    s->OpenValues()->SetValue(1, 11);
    s->CloseValues()->SetValue(1, 11);
    s->CandlePen()->SetColor(0x00FF00);
    s->SetBorderColor(cbUseColor);
    auto bmp = Draw();
    TCandleItem d;
    s->CalcItem(1, d);
    // the rectangle runs from yOpen to yOpen - 1: its outline covers both rows
    EXPECT_EQ(Pixel(*bmp, d.tmpX - 3, d.yOpen - 1), TColor(0x00FF00));
    // The rows just outside the two of the outline must not be green, or the body would be thicker
    // than intended.
    EXPECT_NE(Pixel(*bmp, d.tmpX - 3, d.yOpen + 1), TColor(0x00FF00));
    EXPECT_NE(Pixel(*bmp, d.tmpX - 3, d.yOpen - 2), TColor(0x00FF00));
}

TEST_F(CandleChartTest, RemoveGapsPlacesCandlesByIndex)
{
    TCandleSeries* s = Candles();
    s->AddCandle(100, 10, 12, 9, 11);
    s->AddCandle(103, 10, 12, 9, 11);
    s->AddCandle(110, 10, 12, 9, 11);
    // With gaps the axis starts at the first date. Without them it runs over the indexes 0 to 2,
    // and the series reports point labels, because an index no longer tells the date.
    EXPECT_EQ(s->MinXValue(), 100);
    EXPECT_FALSE(s->HasPointLabels());
    s->SetRemoveGaps(true);
    EXPECT_EQ(s->MinXValue(), 0);
    EXPECT_EQ(s->MaxXValue(), 2);
    EXPECT_TRUE(s->HasPointLabels());
    EXPECT_FALSE(s->CalcVisiblePoints);
    Draw();
    // The dates are 3 and 7 days apart, yet both steps have to be equally wide in pixels.
    const int x0 = s->CalcXPos(0), x1 = s->CalcXPos(1), x2 = s->CalcXPos(2);
    EXPECT_EQ(x1 - x0, x2 - x1) << "equal spacing whatever the dates";
}

TEST_F(CandleChartTest, AutoSizeMarginFollowsTheSpacing)
{
    TCandleSeries* s = Candles();
    for (int i = 0; i < 5; ++i)
        s->AddCandle(i, 10, 12, 9, 11);
    Draw();
    // The margin is half the spacing the axis had when it was laid out, before the margin
    // itself narrowed it.
    const int spacing = s->CalcXPos(1) - s->CalcXPos(0);
    EXPECT_GE(s->MarginSize(), spacing / 2);
    EXPECT_LE(s->MarginSize(), spacing);
    EXPECT_GT(s->CalcXPos(0) - chart->ChartRect.Left, spacing / 4) << "the axis leaves room for the first candle";

    // With automatic sizing off, the margin no longer follows the spacing.
    s->SetAutoSize(false);
    Draw();
    EXPECT_EQ(s->MarginSize(), 4);

    // One point has no neighbour to measure a spacing from. The other series is switched off so
    // that it does not supply one.
    TCandleSeries* one = Candles();
    s->SetActive(false);
    one->AddCandle(5, 10, 12, 9, 11);
    Draw();
    EXPECT_EQ(one->MarginSize(), one->CandleWidth()) << "a single candle keeps its own width";
}

// Added to a chart that shows a histogram, as the chart editor adds a series and fills it
// with samples: the candles take the histogram's span, and the axis stays on it.
TEST_F(CandleChartTest, SampleCandlesBesideAHistogramShareItsSpan)
{
    auto* histogram = new THistogramSeries(chart.get());
    histogram->SetParentChart(chart.get());
    // The bins lie 5 apart from 182.5 to 182.5 + 75 = 257.5, the span that the candles have to
    // take over.
    for (int i = 0; i < 16; ++i)
        histogram->AddXY(182.5 + 5 * i, 0.01 * (i < 8 ? i : 16 - i));
    // Goes through the factory instead of the constructor, with the chart as both owner and
    // parent.
    auto* s = static_cast<TCandleSeries*>(CreateNewSeries(chart.get(), chart.get(), TCandleSeries::StaticClassInfo()));
    s->SetSubGallery(0);
    s->FillSampleValues(30);
    ASSERT_EQ(s->Count(), 30);
    Draw();
    EXPECT_GE(s->MinXValue(), 182.5);
    EXPECT_LE(s->MaxXValue(), 257.5);
    // The axis may exceed the data by one bin width at each end, no more.
    EXPECT_GE(chart->BottomAxis()->Minimum(), 182.5 - 5) << "the axis starts at the data, not at 0";
    EXPECT_LE(chart->BottomAxis()->Maximum(), 257.5 + 5);
    const int width = chart->ChartRect.Right - chart->ChartRect.Left;
    // The first candle has to lie in the left eighth of the chart and the last one in the right
    // eighth, which fails if the axis reaches far beyond the data.
    EXPECT_LT(s->CalcXPos(0) - chart->ChartRect.Left, width / 8);
    EXPECT_GT(s->CalcXPos(s->Count() - 1) - chart->ChartRect.Left, width * 7 / 8);
}

// A hidden series does not lend its span: with no shown points in the chart the sample
// candles are dated from today, one a day, whatever the hidden series holds.
TEST_F(CandleChartTest, SampleCandlesBesideAHiddenSeriesStartToday)
{
    auto* histogram = new THistogramSeries(chart.get());
    histogram->SetParentChart(chart.get());
    for (int i = 0; i < 16; ++i)
        histogram->AddXY(i, 0.01 * i);
    // Its X values of 0 to 15 must now be ignored.
    histogram->SetActive(false);
    auto* s = static_cast<TCandleSeries*>(CreateNewSeries(chart.get(), chart.get(), TCandleSeries::StaticClassInfo()));
    s->FillSampleValues(30);
    ASSERT_EQ(s->Count(), 30);
    // Dates are counted in days from 30 December 1899, so consecutive days differ by 1.
    const double today = double(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
    EXPECT_EQ(s->XValues()->GetValue(0), today);
    EXPECT_EQ(s->XValues()->GetValue(29), today + 29);

    histogram->SetActive(true);
    // Filling again replaces the points. The 30 samples now share the span 0 to 15 in steps of 15
    // / 29, hence the comparison with a tolerance for the last one.
    s->FillSampleValues(30);
    EXPECT_EQ(s->XValues()->GetValue(0), 0) << "a shown series lends its span again";
    EXPECT_NEAR(s->XValues()->GetValue(29), 15, 1e-9);
}

// Records the bodies a visual block is asked to draw.
class BodyBlock : public TVisualBlock {
public:
    struct Call {
        float Width, Height;
        TColor Color;
        int Transparency;
    };
    explicit BodyBlock(TComponent* AOwner, std::vector<Call>& ALog) : TVisualBlock(AOwner), Log(ALog) {}
    // Only notes what it was asked to draw and paints nothing. The body's width is taken from x
    // and its height from z.
    void DrawBlock(TDuzCanvas*, TDuzPen*, TDuzBrush*, int, TColor Color, int Transparency) override
    {
        Log.push_back({Size()->Point.x, Size()->Point.z, Color, Transparency});
    }
    void Repaint() override {}
    // A reference to the test's own list, so the calls can be read there after drawing.
    std::vector<Call>& Log;
};

TEST_F(CandleChartTest, APointsVisualBlockDrawsIts3DBody)
{
    TCandleSeries* s = FiveCandles();
    s->SetTransparency(20);
    std::vector<BodyBlock::Call> log;
    // Point 1 is a falling candle, which is why the red of the down colour is expected in the log.
    s->Visuals()->SetVisual(1, new BodyBlock(s, log));  // freed with the series
    chart->SetView3D(false);
    Draw();
    EXPECT_TRUE(log.empty()) << "a flat body is a rectangle";
    chart->SetView3D(true);
    Draw();
    ASSERT_EQ(log.size(), 1u) << "only point 1 has a block; the others are cubes";
    // The block's size has to match the pixel positions of the same period: both halves added for
    // the width, and the distance between open and close for the height.
    TCandleItem it;
    s->CalcItem(1, it);
    EXPECT_EQ(log[0].Width, float(it.Left + it.Right));
    EXPECT_EQ(log[0].Height, float(std::abs(it.yOpen - it.yClose)));
    EXPECT_EQ(log[0].Color, Red) << "the down candle's colour";
    EXPECT_EQ(log[0].Transparency, 20);
}

// The close line joins each period to the one drawn before it: with the axis inverted the
// periods are drawn from the last to the first, and the first one drawn starts no line.
TEST_F(CandleChartTest, CloseLineStartsAtTheFirstPeriodDrawn)
{
    // Two nearly equal colours that differ in the last digit. They mark the line's own calls, so
    // axis and grid lines can be filtered out by pen colour.
    constexpr TColor Up = 0x00FF00, Down = 0x00FF01;
    for (const bool inverted : {false, true}) {
        SCOPED_TRACE(testing::Message() << "inverted " << inverted);
        chart->FreeAllSeries();
        TCandleSeries* s = Candles();
        for (int i = 0; i < 5; ++i)
            s->AddCandle(i + 1, 10, 14, 8, i % 2 ? 9 : 12);
        s->SetCandleStyle(csLine);
        s->SetUpCloseColor(Up);
        s->SetDownCloseColor(Down);
        chart->BottomAxis()->SetInverted(inverted);
        // A fresh canvas for each round, so the calls of the first one are not counted again. The
        // pointer is kept to read the calls after drawing.
        auto* canvas = new charttest::TRecordingCanvas;
        chart->SetInternalCanvas(canvas);
        chart->Draw();
        std::vector<std::pair<double, double>> starts;
        // Each segment begins with a MoveTo to the close it comes from, so these calls give the
        // starting points in drawing order.
        for (const charttest::TCanvasCall& call : canvas->CallsOf(QStringLiteral("MoveTo")))
            if (call.PenColor == Up || call.PenColor == Down)
                starts.emplace_back(call.Args[0], call.Args[1]);
        ASSERT_EQ(starts.size(), 4u) << "four segments between five closes";
        for (int i = 1; i < 5; ++i) {
            TCandleItem it;
            // Normally the segments start at the periods 0, 1, 2, 3; inverted they start at 4, 3,
            // 2, 1. The last period drawn only ends a segment.
            s->CalcItem(inverted ? 5 - i : i - 1, it);
            EXPECT_EQ(starts[std::size_t(i - 1)], std::make_pair(double(it.tmpX), double(it.yClose))) << i;
        }
    }
}

TEST_F(CandleChartTest, EveryStyleDrawsIn2DAnd3D)
{
    TCandleSeries* s = Candles();
    // Opens vary from 10 to 12 while odd periods close at 7 and even ones at 13, so each style has
    // falling, red periods to show.
    for (int i = 0; i < 20; ++i)
        s->AddCandle(i, 10 + i % 3, 15 + i % 4, 5, i % 2 ? 7 : 13);
    for (bool view3D : {false, true}) {
        chart->SetView3D(view3D);
        for (TCandleStyle style : {csCandleStick, csCandleBar, csOpenClose, csLine}) {
            s->SetCandleStyle(style);
            auto bmp = Draw();
            // Counts reddish pixels on every second row and column. One is enough: the test asks
            // whether the style paints at all, not how it looks.
            int coloured = 0;
            for (int y = 0; y < 400; y += 2)
                for (int x = 0; x < 500; x += 2) {
                    const TColor c = Pixel(*bmp, x, y);
                    coloured += Reddish(c);
                }
            EXPECT_GT(coloured, 0) << "3D " << view3D << " style " << style;
        }
    }
}

}  // namespace
}  // namespace duz
