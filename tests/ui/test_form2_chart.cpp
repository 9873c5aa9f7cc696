// The histogram window on the real chart: the bars, the zone colours and the data labels
// reach the chart library's series in the window's chart, and the chart shows the bars.
#include "ui/HistogramWindow.h"

#include "ui/HistogramWindowRun.h"

#include "chart/engine/Chart.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/series/HistogramSeries.h"
#include "chart/support/RenderFixture.h"
#include "core/ChartHooks.h"
#include "core/forms/ChartSlot.h"
#include "core/forms/TForm2.h"
#include "engine/RunSeams.h"
#include "engine/RunState.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/ModalResults.h"
#include "platform/ui/StdControls.h"
#include "ui/ChartBridge.h"
#include "ui/HistogramWindowParts.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

class Form2ChartTest : public testing::Test, protected uitest::RunIntoHistogramWindow {
protected:
    void SetUp() override
    {
        duz::charttest::EnsureChartEnvironment();
        InstallChartBridge();
        ResetForRun();
        ResetHistogramWindowState();
        CreateMainSeries(nullptr);
        Form2 = nullptr;
        dialogs.defaultMessageAnswer = mrOk;
        ProjectData& P = Project();
        const double probs[] = {0.2, 0.5, 0.3};
        for (int i = 1; i <= 3; ++i)
            P.PoleGraf[i] = probs[i - 1];
        P.PoleParaGraf[1] = 3;
        P.PoleParaGraf[2] = 1;
        P.PoleParaGraf[3] = 3;
        P.PoleParaGraf[5] = 1;
        P.PoleParaGraf[6] = 100;
    }
    void TearDown() override
    {
        DestroyMainSeries();
        ResetApplication();
        Form2 = nullptr;
        runWindows.reset();
        UninstallChartBridge();
    }

    // The source windows reach the real charts as in the program.
    ProgramSourceCharts charts;
    SeamGuard<ISourceCharts> chartsSeam{&charts};
};

TEST_F(Form2ChartTest, BarsAreDrawnByTheWindowsChart)
{
    GrafHistogramu(0, QStringLiteral("V"), QStringLiteral("X"), clRed, 0);
    ASSERT_NE(Form2, nullptr);
    duz::TChart* chart = ExistingChartIn(Form2->Chart1);
    ASSERT_NE(chart, nullptr);
    duz::THistogramSeries* s1 = DuzSeriesOf(MainSeries().Serie1);
    ASSERT_NE(s1, nullptr);
    EXPECT_EQ(s1->Count(), 3);
    EXPECT_EQ(s1->ParentChart(), chart);
    EXPECT_EQ(s1->GetValueColor(1), TColor(clRed));

    chart->SetView3D(false);
    Form2->Chart1->SetBounds(0, 0, 400, 300);
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::gray);
    {
        QPainter painter(&image);
        Form2->Chart1->Paint(&painter);
    }
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            red += qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
        }
    EXPECT_GT(red, 100);
}

TEST_F(Form2ChartTest, ZoneColoursAndDataLabelsReachTheSeries)
{
    ProjectData& P = Project();
    P.PoleInd[1][1] = 1;
    P.AktRowOpt = 1;
    GrafHistogramu(10, QStringLiteral("Opt"), QStringLiteral("X"), 0, 0);
    EXPECT_EQ(DuzSeriesOf(MainSeries().Serie5)->SeriesColor(), TColor(clRed));
    EXPECT_EQ(DuzSeriesOf(MainSeries().SerieA)->SeriesColor(), TColor(clYellow));
    EXPECT_EQ(DuzSeriesOf(MainSeries().Serie4)->SeriesColor(), TColor(clBlue));

    P.PoleInd[1][1] = 0;
    GrafHistogramu(0, QStringLiteral("V"), QStringLiteral("X"), clRed, 0);
    RunGlobals().GrafMark = 2;
    Form2->CheckBox1->SetChecked(true);
    duz::THistogramSeries* s1 = DuzSeriesOf(MainSeries().Serie1);
    EXPECT_TRUE(s1->Marks()->Visible());
    // The zone series left the chart of an ordinary histogram.
    EXPECT_EQ(DuzSeriesOf(MainSeries().Serie5)->ParentChart(), nullptr);
}

TEST_F(Form2ChartTest, AHiddenSeriesTakesTheDataLabelTickAway)
{
    GrafHistogramu(0, QStringLiteral("V"), QStringLiteral("X"), clRed, 0);
    int redraws = 0;
    RedrawCommand(2) = [&] { ++redraws; };
    RunGlobals().GrafMark = 2;
    Form2->CheckBox1->SetChecked(true);
    ASSERT_EQ(redraws, 1);
    duz::THistogramSeries* s1 = DuzSeriesOf(MainSeries().Serie1);

    // Shown series: charting again keeps the tick and the labels.
    GrafHistogramu(0, QStringLiteral("V"), QStringLiteral("X"), clRed, 0);
    EXPECT_TRUE(Form2->CheckBox1->Checked());
    EXPECT_TRUE(s1->Marks()->Visible());

    // Hidden by the user: the box is unticked and the labels go, with no redraw started
    // from inside the chart call.
    s1->SetActive(false);
    GrafHistogramu(0, QStringLiteral("V"), QStringLiteral("X"), clRed, 0);
    EXPECT_FALSE(Form2->CheckBox1->Checked());
    EXPECT_FALSE(s1->Marks()->Visible());
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(s1->Count(), 3);
    RedrawCommand(2) = nullptr;
}

}  // namespace
