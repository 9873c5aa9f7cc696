// The polar contour: one null polar point per grid value, closed rings on the disc, and
// the levels of its hidden contour.
#include "chart/polar/DuzPolarContour.h"

#include "chart/engine/ChartValueList.h"
#include "chart/support/PropertyStream.h"
#include "chart/polar/PolarFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace polar_contour_test {
using namespace duz;
using namespace duz::charttest;

class PolarContourTest : public PolarChartTest {
protected:
    // Values that grow with the radius only, so that every level is a ring.
    TPolarContourSeries* Rings(int N)
    {
        auto* s = Add<TPolarContourSeries>();
        s->SetSeriesColor(clRed);
        for (int x = 0; x < N; ++x)
            for (int z = 0; z < N; ++z)
                s->AddXYZ(x, z, z);
        return s;
    }
};

TEST_F(PolarContourTest, TheGridsValuesArePolarNullPointsAndTheRingsClose)
{
    TPolarContourSeries* s = Rings(10);
    EXPECT_EQ(s->Count(), 100);
    EXPECT_EQ(s->Contour()->Count(), 100);
    for (int i = 0; i < s->Count(); ++i)
        ASSERT_TRUE(s->IsNull(i));
    EXPECT_DOUBLE_EQ(s->MaxXValue(), 9);
    EXPECT_DOUBLE_EQ(s->MaxYValue(), 9);
    std::unique_ptr<TBitmap> b = Draw("polar-contour");
    // Column 0 and column 9 fall on the same spot, so a ring has no gap there.
    const double level = s->Levels()->Get(4)->UpToValue();
    const TPointFloat first = s->Contour()->CalcXYPointFloat({0, level});
    const TPointFloat last = s->Contour()->CalcXYPointFloat({9, level});
    EXPECT_NEAR(first.X, last.X, 1);
    EXPECT_NEAR(first.Y, last.Y, 1);
    // The ring of that level is drawn all round the centre, through every column.
    for (double column : {0.0, 2.0, 5.0, 7.0}) {
        const TPointFloat p = s->Contour()->CalcXYPointFloat({column, level});
        EXPECT_TRUE(ColourNear(*b, int(p.X), int(p.Y), 2, clRed, 140)) << column;
    }
    s->Clear();
    EXPECT_EQ(s->Count(), 0);
    EXPECT_EQ(s->Contour()->Count(), 0);
}

TEST_F(PolarContourTest, LevelsFollowTheInnerContour)
{
    TPolarContourSeries* s = Rings(6);
    EXPECT_TRUE(s->AutomaticLevels());
    EXPECT_FALSE(PropertiesOf(s).contains("Levels"));
    s->SetNumLevels(4);
    EXPECT_EQ(s->Contour()->NumLevels(), 4);
    s->SetAutomaticLevels(false);
    EXPECT_TRUE(PropertiesOf(s).contains("Levels"));

    // Levels given from elsewhere are copied and switch the automatic levels off.
    TPolarContourSeries* other = Rings(6);
    TContourLevels given(nullptr);
    given.AddLevel(clRed, 1.5);
    given.AddLevel(clBlue, 3.5);
    EXPECT_TRUE(other->AutomaticLevels());
    other->SetLevels(&given);
    EXPECT_FALSE(other->AutomaticLevels());
    ASSERT_EQ(other->Levels()->Count(), 2);
    EXPECT_NE(other->Levels(), &given);
    EXPECT_DOUBLE_EQ(other->Levels()->Get(1)->UpToValue(), 3.5);
    EXPECT_TRUE(PropertiesOf(other).contains("Levels"));
}

// A chart that counts the repaints asked of it.
class RepaintCountingChart : public TChart {
public:
    void Invalidate() override { ++repaints; }
    int repaints = 0;
};

// The hidden contour knows the chart of its polar series, so that a change of its levels,
// through the series or the contour's own editor, repaints that chart.
TEST(PolarContourRepaints, ALevelChangeRepaintsTheChart)
{
    EnsureChartEnvironment();
    RepaintCountingChart chart;
    auto* s = new TPolarContourSeries(&chart);
    s->SetParentChart(&chart);
    const struct {
        const char* Name;
        std::function<void()> Change;
    } rows[] = {
        {"NumLevels", [&] { s->SetNumLevels(4); }},
        {"AutomaticLevels", [&] { s->SetAutomaticLevels(false); }},
        {"contour Filled", [&] { s->Contour()->SetFilled(true); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.Name);
        chart.repaints = 0;
        r.Change();
        EXPECT_GT(chart.repaints, 0);
    }
    s->SetParentChart(nullptr);
    chart.repaints = 0;
    s->SetNumLevels(7);
    EXPECT_EQ(chart.repaints, 0) << "a chart it left is not repainted";
}

// The rings follow the polar series' own axes, whichever they are: the hidden contour
// places its lines through the series' mapping alone.
TEST_F(PolarContourTest, RingsOnTheTopAndRightAxesAreDrawnAllRound)
{
    TPolarContourSeries* s = Rings(10);
    s->SetHorizAxis(aTopAxis);
    s->SetVertAxis(aRightAxis);
    std::unique_ptr<TBitmap> b = Draw("polar-contour-top-right");
    const double level = s->Levels()->Get(4)->UpToValue();
    for (double column : {0.0, 2.0, 5.0, 7.0}) {
        const TPointFloat p = s->Contour()->CalcXYPointFloat({column, level});
        EXPECT_TRUE(ColourNear(*b, int(p.X), int(p.Y), 2, clRed, 140)) << column;
    }
}

TEST_F(PolarContourTest, SampleValuesAreATenByTenGrid)
{
    auto* s = Add<TPolarContourSeries>();
    s->FillSampleValues(3);
    EXPECT_EQ(s->Count(), 100);
    EXPECT_EQ(s->Contour()->Count(), 100);
    Draw("polar-contour-sample");
}

}  // namespace polar_contour_test
