/*
 * Checks the box plot's statistics and how vertical and horizontal box series draw, scale and
 * answer clicks. The statistics are compared with worked tables first; the remaining tests build a
 * series on the fixture's chart, draw it, then compare pixels, recorded canvas calls or click
 * results with positions computed by the chart's own axes. Drawing comes before those position
 * reads, and a recording canvas has to be installed before the drawing it is meant to log.
 */
#include "chart/statistical/DuzBoxPlot.h"

#include "chart/canvas/DuzPen.h"
#include "chart/engine/Axis.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/series/SeriesChartFixture.h"
#include "chart/support/RecordingCanvas.h"
#include "support/Pictures.h"

#include <gtest/gtest.h>

#include <numeric>

namespace box_plot_test {
using namespace duz;
using namespace duz::charttest;

// Both ends are included, so Range(1, 5) holds five values. To must not be below From - 1: the
// negative size would turn into a huge unsigned one.
std::vector<double> Range(int From, int To)
{
    std::vector<double> v(static_cast<std::size_t>(To - From + 1));
    std::iota(v.begin(), v.end(), From);
    return v;
}

TEST(BoxPlotStats, TheTextbookCases)
{
    struct Case {
        const char* Name;
        std::vector<double> Samples;
        TBoxStats Expected;
    };
    std::vector<double> eleven = Range(1, 11);
    std::vector<double> with20 = eleven, with40 = eleven;
    with20.push_back(20);
    with40.push_back(40);
    // Expected values run median, quartiles, inner fences, outer fences, adjacent points. For 1 to
    // 5 the quartiles are 1.5 and 4.5, a spread of 3; the inner fences lie 1.5 * 3 = 4.5 beyond
    // them (-3 and 9), the outer ones twice that, 9 (-7.5 and 13.5). Adjacent points are the
    // outermost samples still within the inner fences, so 20 and 40 leave the upper one at 11.
    const Case cases[] = {
        {"1 to 5", Range(1, 5), {3, 1.5, 4.5, -3, 9, -7.5, 13.5, 1, 5}},
        {"1 to 11 and 20", with20, {6.5, 3.25, 9.75, -6.5, 19.5, -16.25, 29.25, 1, 11}},
        {"1 to 11 and 40", with40, {6.5, 3.25, 9.75, -6.5, 19.5, -16.25, 29.25, 1, 11}},
        {"two samples", {2, 1}, {1.5, 1, 2, -0.5, 3.5, -2, 5, 1, 2}},
        {"one sample", {7}, {7, 7, 7, 7, 7, 7, 7, 7, 7}},
        {"unsorted", {5, 1, 4, 2, 3}, {3, 1.5, 4.5, -3, 9, -7.5, 13.5, 1, 5}},
        // 12 lies exactly on the upper inner fence: no outlier, and the upper adjacent point.
        {"on the upper fence", {1, 2, 3, 4, 5, 6, 12}, {4, 2, 6, -4, 12, -10, 18, 1, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const TBoxStats s = BoxPlotStats(c.Samples, 1.5);
        EXPECT_DOUBLE_EQ(s.Median, c.Expected.Median);
        EXPECT_DOUBLE_EQ(s.Quartile1, c.Expected.Quartile1);
        EXPECT_DOUBLE_EQ(s.Quartile3, c.Expected.Quartile3);
        EXPECT_DOUBLE_EQ(s.InnerFence1, c.Expected.InnerFence1);
        EXPECT_DOUBLE_EQ(s.InnerFence3, c.Expected.InnerFence3);
        EXPECT_DOUBLE_EQ(s.OuterFence1, c.Expected.OuterFence1);
        EXPECT_DOUBLE_EQ(s.OuterFence3, c.Expected.OuterFence3);
        EXPECT_DOUBLE_EQ(s.AdjacentPoint1, c.Expected.AdjacentPoint1);
        EXPECT_DOUBLE_EQ(s.AdjacentPoint3, c.Expected.AdjacentPoint3);
    }
}

// The box in pixels, as the series computes it for drawing and hit tests.
struct BoxAccess : TCustomBoxSeries {
    // Taking the member's address through the derived class satisfies protected access, while the
    // pointer keeps the type of the base that declares it. It can therefore be applied to a box
    // that is not a BoxAccess.
    static duz::TRect RectOf(TCustomBoxSeries* Box) { return (Box->*&BoxAccess::BoxRect)(); }
};

// Which symbol the last drawing put at each sample of a vertical box, read from a recording
// canvas: "mild" (its circle), "extreme" (a diamond, as the tests set it) or "" (none).
std::vector<std::string> Outliers(const TRecordingCanvas& Canvas, TCustomBoxSeries* Box)
{
    const int x = Box->GetHorizAxis()->CalcXPosValue(Box->Position());
    std::vector<std::string> out;
    // The result has one entry per sample, in the series' own order, so it can be compared index
    // by index with the values added.
    for (int i = 0; i < Box->Count(); ++i) {
        const int y = Box->GetVertAxis()->CalcYPosValue(Box->GetSampleValues()->GetValue(i));
        std::string kind;
        for (const TCanvasCall& c : Canvas.Calls) {
            if (c.Op != QLatin1String("Ellipse") && c.Op != QLatin1String("Polygon"))
                continue;
            // Arguments are read as x, y pairs and reduced to a bounding box, whose centre
            // identifies the symbol whatever its shape or size.
            double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
            for (std::size_t k = 0; k + 1 < c.Args.size(); k += 2) {
                minX = std::min(minX, c.Args[k]);
                maxX = std::max(maxX, c.Args[k]);
                minY = std::min(minY, c.Args[k + 1]);
                maxY = std::max(maxY, c.Args[k + 1]);
            }
            // One pixel of slack absorbs integer rounding. Calls are scanned in logged order, so
            // the last matching symbol decides.
            if (std::abs((minX + maxX) / 2 - x) <= 1 && std::abs((minY + maxY) / 2 - y) <= 1)
                kind = c.Op == QLatin1String("Ellipse") ? "mild" : "extreme";
        }
        out.push_back(kind);
    }
    return out;
}

class BoxTest : public SeriesChartTest {
protected:
    template <class T>
    T* NewBox(const std::vector<double>& Samples)
    {
        auto* s = new T(chart.get());
        s->SetParentChart(chart.get());
        for (double v : Samples)
            s->Add(v);
        return s;
    }
};

TEST_F(BoxTest, VerticalBoxSortsACopyAndMarksOutliers)
{
    std::vector<double> samples = Range(1, 11);
    samples.push_back(40);
    samples.push_back(20);
    // The order becomes 20, 40, 11, 10 down to 1, which puts the two large samples at indices 0
    // and 1.
    std::reverse(samples.begin(), samples.end());
    auto* box = NewBox<TBoxSeries>(samples);
    testsupport::savePicture(Draw()->Image(), QStringLiteral("box-plot"));
    auto* canvas = new TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    // A diamond is logged as a polygon, which lets Outliers tell extreme symbols from the mild
    // circles; it must be set before the drawing that is read.
    box->ExtrOut()->SetStyle(psDiamond);
    Draw();
    // Thirteen samples give quartiles 3.5 and 10.5, a spread of 7: the inner fence is 10.5 + 10.5
    // = 21 and the outer one 10.5 + 21 = 31.5, so 20 gets no symbol and 40 is extreme.
    EXPECT_DOUBLE_EQ(box->Stats().Median, 7);
    EXPECT_EQ(box->GetyValue(0), 20) << "the samples keep their order";
    const auto outliers = Outliers(*canvas, box);
    ASSERT_EQ(outliers.size(), samples.size());
    EXPECT_EQ(outliers[0], "") << "20 is inside the fence 21 of these samples";
    EXPECT_EQ(outliers[1], "extreme") << "40";
    for (std::size_t i = 2; i < outliers.size(); ++i)
        EXPECT_EQ(outliers[i], "") << samples[i];
    const TRect r = BoxAccess::RectOf(box);
    EXPECT_EQ(r.Top, box->GetVertAxis()->CalcYPosValue(box->Stats().Quartile3));
    chart->SetBufferedDisplay(false);
    // A hit on the box body answers 0, an outlier answers its sample index and a miss answers -1.
    EXPECT_EQ(box->Clicked((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2), 0);
    EXPECT_EQ(box->Clicked(r.Left - 30, r.Top), -1);
    // The box is hit within the symbol drawn: one pixel inside its edges.
    const int cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
    const struct {
        int X, Y, Expected;
    } edges[] = {{r.Left, cy, -1}, {r.Left + 1, cy, 0},   {r.Right, cy, -1},
                 {r.Right - 1, cy, 0}, {cx, r.Top, -1}, {cx, r.Top + 1, 0}};
    for (const auto& e : edges)
        EXPECT_EQ(box->Clicked(e.X, e.Y), e.Expected) << e.X << "," << e.Y;
    // An outlier is hit within its symbol's own size, and not while its symbol is hidden.
    box->ExtrOut()->SetHorizSize(10);
    box->ExtrOut()->SetVertSize(10);
    const int x40 = box->GetHorizAxis()->CalcXPosValue(box->Position());
    const int y40 = box->GetVertAxis()->CalcYPosValue(40);
    // The size reaches out from the centre in each direction: with 10, an offset of 8 hits and 12
    // misses. The area is a rectangle, since (8, -8) lies outside the diamond itself.
    EXPECT_EQ(box->Clicked(x40 + 8, y40 - 8), 1);
    EXPECT_EQ(box->Clicked(x40 + 12, y40), -1);
    box->ExtrOut()->SetVisible(false);
    EXPECT_EQ(box->Clicked(x40, y40), -1);

    // A sample on the inner fence itself is no outlier.
    box->SetActive(false);
    auto* onFence = NewBox<TBoxSeries>({1, 2, 3, 4, 5, 6, 12});
    // Without clearing, symbols logged for the previous box could be matched to this one's
    // samples.
    canvas->ClearLog();
    Draw();
    ASSERT_DOUBLE_EQ(onFence->Stats().InnerFence3, 12);
    EXPECT_EQ(Outliers(*canvas, onFence), std::vector<std::string>(7, ""));
    // Between the inner and the outer fence: a mild outlier.
    onFence->SetActive(false);
    std::vector<double> with20 = Range(1, 11);
    with20.push_back(20);
    auto* mild = NewBox<TBoxSeries>(with20);
    // With the extreme style set to a diamond, a sample wrongly classed as extreme would read
    // "extreme" and not pass for a mild circle. Here 20 lies between the fences 19.5 and 29.25.
    mild->ExtrOut()->SetStyle(psDiamond);
    canvas->ClearLog();
    Draw();
    std::vector<std::string> expected(12, "");
    expected[11] = "mild";
    EXPECT_EQ(Outliers(*canvas, mild), expected);
}

TEST_F(BoxTest, CustomValuesStayAndWidenTheRange)
{
    auto* box = NewBox<TBoxSeries>(Range(1, 5));
    box->SetPosition(3);
    box->SetUseCustomValues(true);
    TBoxStats st = BoxPlotStats(Range(1, 5), 1.5);
    box->SetStats(st);
    // Recalculating with 100 included would move the median from 3 to 3.5, so the check below
    // notices it.
    box->Add(100);
    Draw();
    EXPECT_DOUBLE_EQ(box->Stats().Median, 3) << "no recalculation";
    // The value range reaches the lower outer fence, not just the smallest sample; across it, the
    // range is the position alone.
    EXPECT_LE(box->MinYValue(), -7.5);
    EXPECT_EQ(box->MinXValue(), 3);
    EXPECT_EQ(box->MaxXValue(), 3);

    auto* horiz = NewBox<THorizBoxSeries>(Range(1, 5));
    box->SetActive(false);
    Draw();
    EXPECT_FALSE(horiz->IsVertical());
    EXPECT_DOUBLE_EQ(horiz->Stats().Quartile3, 4.5);
    const TRect r = BoxAccess::RectOf(horiz);
    EXPECT_EQ(r.Right, horiz->GetHorizAxis()->CalcXPosValue(4.5));
}

// The whiskers leave the box at its bottom (left) and top (right) edges. On an inverted
// axis those edges are the other quartiles': each whisker then runs across the box.
TEST_F(BoxTest, WhiskersLeaveTheBoxAtItsBottomAndTopEdges)
{
    for (const bool vertical : {true, false}) {
        for (const bool inverted : {false, true}) {
            SCOPED_TRACE(std::string(vertical ? "vertical box" : "horizontal box") + (inverted ? ", inverted" : ""));
            // A fresh chart for each combination keeps earlier boxes and axis settings out of the
            // picture. NewBox builds on this member, so it has to be replaced first.
            chart = MakeFlatChart(500, 400);
            TCustomBoxSeries* box = vertical ? static_cast<TCustomBoxSeries*>(NewBox<TBoxSeries>(Range(1, 5)))
                                             : NewBox<THorizBoxSeries>(Range(1, 5));
            // Hiding the median line and colouring the whiskers red leaves red as the whiskers'
            // mark in the pixels probed.
            box->MedianPen()->SetVisible(false);
            box->WhiskerPen()->SetColor(clRed);
            TChartAxis* along = vertical ? box->GetVertAxis() : box->GetHorizAxis();
            along->SetInverted(inverted);
            // The box in the middle of the chart, away from the axis lines.
            (vertical ? box->GetHorizAxis() : box->GetVertAxis())->SetMinMax(-1, 1);
            const auto bitmap = Draw();
            const TRect r = BoxAccess::RectOf(box);
            // Red (smoothed lines blend it with the background) on the three pixels across the
            // centre line at value v.
            const auto redAt = [&](double v) {
                const int across = vertical ? (r.Left + r.Right) / 2 : (r.Top + r.Bottom) / 2;
                const int p = vertical ? box->GetVertAxis()->CalcYPosValue(v) : box->GetHorizAxis()->CalcXPosValue(v);
                for (int d = -1; d <= 1; ++d) {
                    const TColor c = vertical ? Pixel(*bitmap, across + d, p) : Pixel(*bitmap, p, across + d);
                    // The low byte is red, then green, then blue. Red blended half with white,
                    // about (255, 127, 127), still counts; white itself fails on green and blue.
                    if ((c & 0xFF) >= 200 && ((c >> 8) & 0xFF) <= 150 && ((c >> 16) & 0xFF) <= 150)
                        return true;
                }
                return false;
            };
            // Quartiles are 1.5 and 4.5, whiskers end at 1 and 5. Normally 2.5 and 3.5 stay free
            // of red; inverted, the lower whisker runs from the 4.5 edge to 1 and crosses both.
            EXPECT_EQ(redAt(2.5), inverted) << "inside the box, toward the first quartile";
            EXPECT_EQ(redAt(3.5), inverted) << "inside the box, toward the third quartile";
            EXPECT_TRUE(redAt(1.2)) << "the lower whisker";
            EXPECT_TRUE(redAt(4.8)) << "the upper whisker";
        }
    }
}

// Records where each mark was drawn.
template <class Box>
class MarkSpy : public Box {
public:
    using Box::Box;
    void DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition) override
    {
        // The base call goes first, so the copy holds the position as it stands after drawing,
        // including changes made through the pointer.
        Box::DrawMark(ValueIndex, St, APosition);
        Drawn.push_back(*APosition);
    }
    std::vector<TSeriesMarkPosition> Drawn;
};

// The samples' marks stand at the box, not at their own index along the box's axis.
TEST_F(BoxTest, MarksStandAtTheBox)
{
    auto* box = NewBox<MarkSpy<TBoxSeries>>({1, 2, 3, 4, 5});
    box->SetPosition(3);
    box->Marks()->SetVisible(true);
    Draw();
    ASSERT_EQ(box->Drawn.size(), 5u);
    // Position 3 is shared by the five marks; placing them by index would spread them over 0 to 4.
    const int x = box->GetHorizAxis()->CalcXPosValue(3);
    for (const TSeriesMarkPosition& m : box->Drawn) {
        EXPECT_EQ(m.ArrowFrom.X, x);
        // Half an odd width is not a whole pixel, hence the tolerance of 1, while the arrow's
        // start must match exactly.
        EXPECT_NEAR(m.LeftTop.X + m.Width / 2.0, x, 1);
    }

    box->SetActive(false);
    auto* horiz = NewBox<MarkSpy<THorizBoxSeries>>({1, 2, 3, 4, 5});
    horiz->SetPosition(2);
    horiz->Marks()->SetVisible(true);
    Draw();
    ASSERT_EQ(horiz->Drawn.size(), 5u);
    // For a horizontal box the roles swap: the position is read on the vertical axis and the marks
    // line up in Y.
    const int y = horiz->GetVertAxis()->CalcYPosValue(2);
    for (const TSeriesMarkPosition& m : horiz->Drawn) {
        EXPECT_EQ(m.ArrowFrom.Y, y);
        EXPECT_NEAR(m.LeftTop.Y + m.Height / 2.0, y, 1);
    }
}

}  // namespace box_plot_test
