// The legend scroll bar of the 3D reliability-function window and the histogram window:
// made with their charts, shown only when the legend does not fit, and scrolling it.
#include "chart/engine/Chart.h"
#include "chart/engine/Legend.h"
#include "chart/series/LineSeries.h"
#include "chart/support/RenderFixture.h"
#include "chart/tools/ScrollBarTools.h"
#include "core/forms/ChartSlot.h"
#include "core/forms/TForm18.h"
#include "core/forms/TForm2.h"
#include "platform/ui/Form.h"
#include "platform/ui/qt/QtPeers.h"
#include "support/Pictures.h"
#include "ui/ChartBridge.h"

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Drives the legend scroll bar of two chart windows offscreen. The fixture installs the Qt peers
// and then the chart bridge around every test and takes them down in reverse. Check makes a
// window, finds the bar among its chart's tools and grows the legend from 3 to 60 series. Whether
// the bar is needed and which row comes last is read only after a grab, which paints the widget.
class LegendScrollBarWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        duz::charttest::EnsureChartEnvironment();
        ResetApplication();
        InstallQtPeers();
        InstallChartBridge();
    }
    void TearDown() override
    {
        UninstallChartBridge();
        UninstallQtPeers();
        ResetApplication();
    }

    static duz::TLegendScrollBar* BarOf(duz::TChart* chart)
    {
        for (duz::TDuzCustomTool* t : chart->Tools().Items())
            if (auto* bar = dynamic_cast<duz::TLegendScrollBar*>(t))
                return bar;
        return nullptr;
    }

    // The window with a legend of Count series, shown offscreen; a picture of it is saved.
    template <class F>
    void Check(const char* name)
    {
        auto* form = new F(nullptr);
        TChartSlot* slot = form->Chart1;
        duz::TChart* chart = ChartIn(slot);
        ASSERT_NE(chart, nullptr);
        duz::TLegendScrollBar* bar = BarOf(chart);
        ASSERT_NE(bar, nullptr) << name;
        EXPECT_EQ(bar->Name(), QStringLiteral("ChartTool1"));
        EXPECT_EQ(bar->DrawStyle, duz::dsWhenNeeded);
        chart->Legend()->SetVisible(true);
        auto addSeries = [&](int Count) {
            for (int k = 0; k < Count; ++k) {
                auto* s = new duz::TLineSeries(chart);
                // The number is taken before the series joins the chart, hence the + 1; the second
                // batch goes on from 4 and ends at 60.
                s->SetTitle(QStringLiteral("Histogram %1").arg(chart->SeriesCount() + 1));
                s->SetParentChart(chart);
                // The modulus keeps the values within 0 to 10: for k = 0 the point i = 4 gets 12 %
                // 11 = 1.
                for (int i = 0; i < 10; ++i)
                    s->AddXY(i, (i * (k + 3)) % 11);
            }
        };
        ShowWithPeers(form);
        QWidget* w = WidgetOf(slot);
        ASSERT_NE(w, nullptr);
        duz::TRect R;

        addSeries(3);
        w->grab();
        EXPECT_FALSE(bar->ShouldDraw(R)) << name << ": three series fit";

        addSeries(57);
        // Grabbing the whole form paints the chart inside it too, so this one grab serves the
        // saved picture and the checks after it.
        const QImage shot = WidgetOf(form)->grab().toImage();
        testsupport::savePicture(shot, QStringLiteral("legend-scroll-bar-%1").arg(QLatin1String(name)));
        ASSERT_TRUE(bar->ShouldDraw(R)) << name << ": sixty series do not fit";
        EXPECT_EQ(bar->TotalCount(), 60);
        EXPECT_LT(bar->CurrentCount(), 60);
        // Scrolled to the end, the last series' row is shown.
        bar->SetPosition(bar->TotalCount() - bar->CurrentCount());
        // LastValue is read after another paint; 60 rows counted from 0 end at 59.
        w->grab();
        EXPECT_EQ(chart->Legend()->LastValue, 59);
        delete form;
    }
};

TEST_F(LegendScrollBarWindows, ReliabilityFunction3DWindow)
{
    Check<TForm18>("rf3d");
}

TEST_F(LegendScrollBarWindows, HistogramWindow)
{
    Check<TForm2>("histogram");
}

TEST_F(LegendScrollBarWindows, OtherChartsHaveNone)
{
    auto* slot = new TChartSlot();
    slot->SetName(QStringLiteral("Chart1"));
    // The slot is called Chart1 like the member of the two forms but belongs to no form, so the
    // name alone must not bring a bar.
    EXPECT_EQ(BarOf(ChartIn(slot)), nullptr);
    delete slot;
}

}  // namespace
