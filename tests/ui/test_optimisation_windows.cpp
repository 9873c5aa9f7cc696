// The failure chart drawn into a real chart: one bar per calculation with its label and
// colour, the same series reused when the chart is drawn again, the title lines on the
// chart place.
#include "chart/engine/Chart.h"
#include "chart/series/BarSeries.h"
#include "chart/support/RenderFixture.h"
#include "core/forms/ChartSlot.h"
#include "engine/OptimisationDisplay.h"
#include "ui/ChartBridge.h"
#include "ui/OptimisationWindows.h"
#include "ui/PictureExport.h"

#include <QImage>
#include <gtest/gtest.h>

#include <memory>

namespace {

class OptimisationChartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        duz::charttest::EnsureChartEnvironment();
        InstallChartBridge();
        slot = std::make_unique<TChartSlot>();
        slot->SetBounds(0, 0, 400, 300);
    }
    void TearDown() override
    {
        slot.reset();
        UninstallChartBridge();
    }

    static FailureChartView View(int bars, bool index)
    {
        FailureChartView view;
        view.title1 = QStringLiteral("Failure of R");
        view.title2 = QStringLiteral(" ( Z = R-S ) ");
        view.indexColour = 0x0000FF;
        const int counts[] = {64, 63, 62, 31, 16, 9, 6};
        for (int k = 0; k < bars; ++k)
            view.bars.push_back({0.01 + 0.001 * k, index ? QString::number(k) : QString::number(counts[k % 7]), index});
        return view;
    }
    static duz::TBarSeries* Bars(duz::TChart* chart)
    {
        duz::TBarSeries* found = nullptr;
        int count = 0;
        for (int i = 0; i < chart->SeriesCount(); ++i)
            if (auto* bars = dynamic_cast<duz::TBarSeries*>(chart->SeriesList()[i])) {
                found = bars;
                ++count;
            }
        EXPECT_EQ(count, 1);
        return found;
    }

    std::unique_ptr<TChartSlot> slot;
};

TEST_F(OptimisationChartTest, OneBarPerCalculationWithItsLabel)
{
    // The configured background, which drawing keeps; the chart takes the cross cursor.
    slot->SetColor(0x00FF00);
    duz::TChart* chart = DrawFailureChart(slot.get(), View(7, true));
    EXPECT_EQ(slot->Color(), TColor(0x00FF00));
    EXPECT_EQ(slot->Cursor(), crCross);
    ASSERT_NE(chart, nullptr);
    duz::TBarSeries* bars = Bars(chart);
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->Count(), 7);
    EXPECT_EQ(bars->GetXLabel(0), QStringLiteral("0"));
    EXPECT_EQ(bars->GetXLabel(6), QStringLiteral("6"));
    EXPECT_DOUBLE_EQ((*bars->YValues())[3], 0.013);
    EXPECT_EQ(bars->GetValueColor(2), TColor(0x0000FF));  // index colour
    EXPECT_EQ(slot->Title, (QStringList{QStringLiteral("Failure of R"), QStringLiteral(" ( Z = R-S ) ")}));

    // Drawn again in value mode: the same series, the new bars only.
    DrawFailureChart(slot.get(), View(3, false));
    bars = Bars(chart);
    ASSERT_EQ(bars->Count(), 3);
    EXPECT_EQ(bars->GetXLabel(2), QStringLiteral("62"));
    EXPECT_NE(bars->GetValueColor(0), TColor(0x0000FF));

    EXPECT_FALSE(ChartPicture(slot.get()).isNull());
}

TEST_F(OptimisationChartTest, NoChartPlaceNoChart)
{
    EXPECT_EQ(DrawFailureChart(nullptr, View(2, true)), nullptr);
}

}  // namespace
