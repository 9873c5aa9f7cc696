// The left-axis labels of the optimisation failure chart and of the parametric and raw-data
// charts: the probabilities these charts show are small, and neighbouring labels must read
// differently (no row of "0", no repeated "0.015").
#include "chart/engine/Axis.h"
#include "chart/engine/Chart.h"
#include "chart/support/RenderFixture.h"
#include "core/forms/ChartSlot.h"
#include "core/forms/TForm17.h"
#include "core/forms/TForm26.h"
#include "core/forms/TForm28.h"
#include "platform/ui/Form.h"
#include "ui/ChartBridge.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace {

class ChartWindowAxisLabels : public ::testing::Test {
protected:
    void SetUp() override
    {
        duz::charttest::EnsureChartEnvironment();
        ResetApplication();
        InstallChartBridge();
    }
    void TearDown() override
    {
        UninstallChartBridge();
        ResetApplication();
    }

    // Each label of Values reads differently from the others, and none but that of 0 is "0".
    static void ExpectDistinct(TChartSlot* slot, const std::vector<double>& values, const char* what)
    {
        duz::TChart* chart = ChartIn(slot);
        ASSERT_NE(chart, nullptr) << what;
        duz::TChartAxis* left = chart->GetLeftAxis();
        std::set<QString> texts;
        for (double v : values) {
            const QString text = left->LabelValue(v);
            EXPECT_TRUE(texts.insert(text).second) << what << ": " << v << " reads " << text.toStdString()
                                                   << " like another label";
            if (v != 0)
                EXPECT_NE(text.trimmed(), QStringLiteral("0")) << what << ": " << v;
        }
    }
};

TEST_F(ChartWindowAxisLabels, SmallProbabilitiesKeepTheirDigits)
{
    // Failure probabilities of an optimisation run, as the failure chart steps them.
    const std::vector<double> failures{0, 5e-5, 1e-4, 1.5e-4, 2e-4, 2.5e-4, 3e-4, 3.5e-4, 2e-6, 4e-6, 6e-6};
    // Class probabilities of a parametric histogram near its mode.
    const std::vector<double> classes{0, 0.0146, 0.0148, 0.015, 0.0152, 0.0154, 0.02, 0.0002};

    auto optimisation = std::make_unique<TForm17>();
    ExpectDistinct(optimisation->Chart2, failures, "failure chart");
    auto parametric = std::make_unique<TForm26>();
    ExpectDistinct(parametric->Chart1L, classes, "parametric chart");
    auto raw = std::make_unique<TForm28>();
    ExpectDistinct(raw->Chart1L, classes, "raw-data chart");
}

}  // namespace
