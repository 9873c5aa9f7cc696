// The double horizontal bar series: both sides filled and emptied together, the split,
// the mirror image, the picture and a chart file read back.
#include "chart/diagrams/DuzDoubleHorizBar.h"

#include "chart/engine/Axis.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartValueList.h"
#include "chart/extra/ExtraLibrary.h"
#include "chart/extra/ExtraSeriesFixture.h"
#include "chart/io/DuzStore.h"
#include "chart/series/StandardSeries.h"
#include "chart/tools/DuzTools.h"
#include "chart/tools/SubChartTool.h"

#include <QBuffer>
#include <QDir>

#include <gtest/gtest.h>

namespace double_horiz_bar_test {
using namespace duz;
using namespace duz::charttest;

// Makes the series types and tools known before a test runs, and counts sub-charts. The count
// matters because a double bar keeps its left side in a sub-chart tool, so a side made twice shows
// up as one tool too many.
class DoubleHorizBarTest : public ExtraSeriesTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first. The engine and the standard series are then registered
        // once per process through the static's initialiser, while the tools and extra libraries
        // are registered before each test.
        ExtraSeriesTest::SetUp();
        static const bool started = [] {
            RegisterDuzEngine();
            RegisterDuzSeriesLibrary();
            return true;
        }();
        (void)started;
        RegisterDuzToolsLibrary();
        RegisterDuzExtraLibrary();
    }
    // The sub-chart tools of the chart.
    int SubChartTools(TCustomChart* Chart)
    {
        // The cast yields null for other kinds of tool, so they add 0.
        int n = 0;
        for (TDuzCustomTool* t : Chart->Tools().Items())
            n += dynamic_cast<TSubChartTool*>(t) != nullptr;
        return n;
    }
};

// The series itself is the right side, and the left side is a plain bar series in a sub-chart.
// Horizontal bars keep their lengths in the X values, so Add(3, 5) puts 3 on the left and 5 on the
// right, with the same label and colour on both.
TEST_F(DoubleHorizBarTest, AddGoesToBothSidesWithOneLabel)
{
    auto* s = NewSeries<TDoubleHorizBarSeries>();
    s->Add(3, 5, QStringLiteral("A"), 0x0000FF);
    ASSERT_EQ(s->Count(), 1);
    EXPECT_EQ(s->XValues()->GetValue(0), 5);
    THorizBarSeries* left = s->LeftSeries();
    ASSERT_EQ(left->Count(), 1);
    EXPECT_EQ(left->XValues()->GetValue(0), 3);
    EXPECT_EQ(left->GetXLabel(0), QStringLiteral("A"));
    EXPECT_EQ(s->GetXLabel(0), QStringLiteral("A"));
    EXPECT_EQ(left->GetValueColor(0), TColor(0x0000FF));
    EXPECT_EQ(s->RightSeries(), s);
    EXPECT_EQ(SubChartTools(chart.get()), 1);
    EXPECT_FALSE(s->SubChartTool()->ShowInEditor);

    // The labels show once: the left side's category axis answers a blank.
    TCustomChart* leftChart = s->LeftChart();
    // Checked before the direct call below, since calling an empty handler would throw.
    ASSERT_TRUE(leftChart->OnGetAxisLabel);
    QString text = QStringLiteral("A");
    leftChart->OnGetAxisLabel(left->GetVertAxis(), left, 0, text);
    EXPECT_EQ(text, QStringLiteral(" "));
    EXPECT_EQ(left->VertAxis(), aRightAxis);
    EXPECT_EQ(s->GetVertAxis()->LabelsAlign, alCenter);
}

// Each double bar has sides of its own: a second one, or a sub-chart tool the user put in
// the chart, is not taken for its left side.
TEST_F(DoubleHorizBarTest, EachSeriesKeepsItsOwnLeftSide)
{
    // The user's tool is added before the double bars, so a search that simply took the first
    // sub-chart tool would find this one.
    auto* own = new TSubChartTool(chart.get());
    own->SetParentChart(chart.get());
    auto* ownSeries = new THorizBarSeries(chart.get());
    ownSeries->SetParentChart(own->Charts()->AddChart());
    ownSeries->Add(9);

    auto* first = NewSeries<TDoubleHorizBarSeries>();
    first->Add(3, 5, QStringLiteral("A"));
    auto* second = NewSeries<TDoubleHorizBarSeries>();
    second->Add(4, 6, QStringLiteral("B"));
    EXPECT_NE(first->SubChartTool(), own);
    EXPECT_NE(second->SubChartTool(), own);
    EXPECT_NE(first->SubChartTool(), second->SubChartTool());
    EXPECT_NE(first->LeftSeries(), second->LeftSeries());
    ASSERT_EQ(first->LeftSeries()->Count(), 1);
    ASSERT_EQ(second->LeftSeries()->Count(), 1);
    EXPECT_EQ(first->LeftSeries()->XValues()->GetValue(0), 3);
    EXPECT_EQ(second->LeftSeries()->XValues()->GetValue(0), 4);
    EXPECT_EQ(ownSeries->Count(), 1) << "the user's sub-chart keeps its own series";
    // One tool is the user's and two belong to the double bars.
    EXPECT_EQ(SubChartTools(chart.get()), 3);
    Draw();

    // Read back, each finds its own sides again.
    QByteArray bytes;
    {
        // The inner scope ends the buffer before the bytes are read back.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        SaveChartToStream(chart.get(), buffer, true, false);
    }
    TChart loaded;
    loaded.SetBounds(0, 0, 500, 400);
    LoadChartFromBytes(&loaded, bytes);
    // Only the two double bars count here: their left sides and the user's series belong to charts
    // inside the tools.
    ASSERT_EQ(loaded.SeriesCount(), 2);
    std::vector<TDoubleHorizBarSeries*> bars;
    for (int i = 0; i < loaded.SeriesCount(); ++i)
        if (auto* bar = dynamic_cast<TDoubleHorizBarSeries*>(loaded.Series(i)))
            bars.push_back(bar);
    ASSERT_EQ(bars.size(), 2u);
    // Drawing comes before the count, so a side made only when the chart is painted would be
    // counted too.
    EXPECT_NO_THROW(std::unique_ptr<TBitmap>(loaded.DuzCreateBitmap()));
    EXPECT_EQ(SubChartTools(&loaded), 3) << "no sides made anew";
    ASSERT_NE(bars[0]->SubChartTool(), nullptr);
    EXPECT_NE(bars[0]->SubChartTool(), bars[1]->SubChartTool());
    EXPECT_FALSE(bars[0]->SubChartTool()->ShowInEditor);
    EXPECT_FALSE(bars[1]->SubChartTool()->ShowInEditor);
    ASSERT_EQ(bars[0]->LeftSeries()->Count(), 1);
    ASSERT_EQ(bars[1]->LeftSeries()->Count(), 1);
    // Either order of the two bars passes: the left values are 3 and 4, so they add up to 7 and
    // must differ.
    EXPECT_EQ(bars[0]->LeftSeries()->XValues()->GetValue(0) + bars[1]->LeftSeries()->XValues()->GetValue(0), 7);
    EXPECT_NE(bars[0]->LeftSeries()->XValues()->GetValue(0), bars[1]->LeftSeries()->XValues()->GetValue(0));

    // Freeing a double bar frees only its own sides.
    delete second;
    // Of the three tools, only the one belonging to the deleted series goes; the first double bar
    // and the user's sub-chart keep theirs.
    EXPECT_EQ(SubChartTools(chart.get()), 2);
    EXPECT_EQ(ownSeries->Count(), 1);
}

// The left side starts as 0, 1, 2, 3 and the right as 10, 11, 12, 13. Deleting index 1 leaves 0,
// 2, 3 and 10, 12, 13, so index 1 now holds 2 and 12, and the label moves along with its point.
TEST_F(DoubleHorizBarTest, DeleteAndClearActOnBothSides)
{
    auto* s = NewSeries<TDoubleHorizBarSeries>();
    for (int i = 0; i < 4; ++i)
        s->Add(i, 10 + i, QStringLiteral("P%1").arg(i));
    s->Delete(1);
    ASSERT_EQ(s->Count(), 3);
    ASSERT_EQ(s->LeftSeries()->Count(), 3);
    EXPECT_EQ(s->XValues()->GetValue(1), 12);
    EXPECT_EQ(s->LeftSeries()->XValues()->GetValue(1), 2);
    EXPECT_EQ(s->LeftSeries()->GetXLabel(1), QStringLiteral("P2"));
    s->LeftSeries()->Delete(2);  // a shorter left side: the last point has no partner
    // The left side has only indexes 0 and 1 by now. Deleting index 2 must shorten the right side
    // alone and leave the left at two points.
    s->Delete(2);
    EXPECT_EQ(s->Count(), 2);
    EXPECT_EQ(s->LeftSeries()->Count(), 2);
    s->Clear();
    EXPECT_EQ(s->Count(), 0);
    EXPECT_EQ(s->LeftSeries()->Count(), 0);
}

// The split is kept as the chart's left margin, which makes room for the left side. Hiding the
// series gives that room back, from 50 to 3, and switches the sub-chart off with it, or the left
// bars would stay behind.
TEST_F(DoubleHorizBarTest, ActivityMovesTheSplit)
{
    auto* s = NewSeries<TDoubleHorizBarSeries>();
    s->Add(1, 2, QStringLiteral("x"));
    EXPECT_EQ(chart->MarginLeft(), 50);
    s->SetActive(false);
    EXPECT_EQ(chart->MarginLeft(), 3);
    EXPECT_FALSE(s->SubChartTool()->Active());
    s->SetActive(true);
    EXPECT_TRUE(s->SubChartTool()->Active());
    s->SetSplitSize(40);
    EXPECT_EQ(chart->MarginLeft(), 40);
}

// The horizontal axes always run opposite ways, so mirroring inverts the right one and turns the
// left one back. The vertical axes must instead agree, or a category would sit at different
// heights on the two sides.
TEST_F(DoubleHorizBarTest, InvertedHorizMirrorsBothSides)
{
    auto* s = NewSeries<TDoubleHorizBarSeries>();
    s->Add(1, 2, QStringLiteral("x"));
    EXPECT_FALSE(s->InvertedHoriz());
    EXPECT_TRUE(s->LeftSeries()->GetHorizAxis()->Inverted()) << "the left side grows leftward";
    s->SetInvertedHoriz(true);
    EXPECT_TRUE(s->GetHorizAxis()->Inverted());
    EXPECT_FALSE(s->LeftSeries()->GetHorizAxis()->Inverted());
    s->SetInvertedVert(true);
    EXPECT_TRUE(s->InvertedVert());
    EXPECT_TRUE(s->LeftSeries()->GetVertAxis()->Inverted());
    // A series without a chart has no axis to ask, so the answer is false.
    TDoubleHorizBarSeries loose;
    EXPECT_FALSE(loose.InvertedHoriz()) << "without a chart";
}

TEST_F(DoubleHorizBarTest, DrawsTheTwoSidesBackToBack)
{
    auto* s = NewSeries<TDoubleHorizBarSeries>();
    // The low byte is red, so the right bars are blue and the left ones red. Two pure colours let
    // the pixel counts tell the sides apart.
    s->SetSeriesColor(0xFF0000);
    s->LeftSeries()->SetSeriesColor(0x0000FF);
    for (int i = 0; i < 5; ++i)
        s->Add(2 + i, 6 - i, QStringLiteral("Age %1").arg(i * 10));
    std::unique_ptr<TBitmap> picture = Draw();
    // The picture is written to disk only when the environment variable names a folder; the checks
    // do not depend on it.
    if (const QString dir = qEnvironmentVariable("ORMETA_SCREENSHOTS"); !dir.isEmpty())
        picture->Image().save(QDir(dir).filePath(QStringLiteral("double_horiz_bar.png")));
    // Counts exact matches of a colour over the picture's 400 rows, from column X0 up to but not
    // including X1.
    auto count = [&](TColor C, int X0, int X1) {
        int n = 0;
        for (int y = 0; y < 400; ++y)
            for (int x = X0; x < X1; ++x)
                n += Pixel(*picture, x, y) == C;
        return n;
    };
    // The right side's plot area starts at the central axis. With a picture 500 wide, a value
    // above 200 puts it near the middle. The checks for the wrong colour leave out 5 pixels beside
    // the split.
    const int split = chart->ChartRect.Left;
    EXPECT_GT(split, 200);
    EXPECT_GT(count(0x0000FF, 0, split), 500) << "the left bars left of the central axis";
    EXPECT_EQ(count(0x0000FF, split + 5, 500), 0);
    EXPECT_GT(count(0xFF0000, split, 500), 500) << "the right bars right of it";
    EXPECT_EQ(count(0xFF0000, 0, split - 5), 0);
}

// The link between the sides has to be found again after reading, not made anew. The tools are
// therefore counted before the left side is first asked for, again after it, and once more after a
// draw, and the answer stays 1.
TEST_F(DoubleHorizBarTest, ReadBackFindsItsSubChartAndLeftSeries)
{
    auto* s = NewSeries<TDoubleHorizBarSeries>();
    s->SetName(QStringLiteral("Pyramid"));
    s->Add(3, 5, QStringLiteral("A"));
    s->Add(4, 6, QStringLiteral("B"));
    s->SetInvertedVert(true);
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        SaveChartToStream(chart.get(), buffer, true, false);
    }
    TChart loaded;
    loaded.SetBounds(0, 0, 500, 400);
    LoadChartFromBytes(&loaded, bytes);
    ASSERT_EQ(loaded.SeriesCount(), 1);
    auto* back = dynamic_cast<TDoubleHorizBarSeries*>(loaded.Series(0));
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(SubChartTools(&loaded), 1);
    // The tools come after the series in the file: the series finds them all the same.
    THorizBarSeries* left = back->LeftSeries();
    EXPECT_EQ(SubChartTools(&loaded), 1) << "no second sub-chart";
    EXPECT_EQ(back->SubChartTool(), loaded.Tools()[0]);
    EXPECT_FALSE(back->SubChartTool()->ShowInEditor);
    ASSERT_EQ(left->Count(), 2);
    EXPECT_EQ(left->XValues()->GetValue(1), 4);
    EXPECT_EQ(left->GetXLabel(0), QStringLiteral("A"));
    EXPECT_TRUE(back->InvertedVert());
    // The left pointer was taken before this call, so its count falls from 2 to 1 only if the
    // deletion reaches that same series.
    back->Delete(0);
    EXPECT_EQ(left->Count(), 1) << "linked again: both sides";
    EXPECT_NO_THROW(std::unique_ptr<TBitmap>(loaded.DuzCreateBitmap()));
    EXPECT_EQ(SubChartTools(&loaded), 1);
}

}  // namespace double_horiz_bar_test
