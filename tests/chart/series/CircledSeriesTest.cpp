// The circled series base: the 3D view a circled series imposes on its chart while it is
// shown, and the chart's own view coming back.
#include "chart/series/PieSeries.h"

#include "chart/canvas/View3DOptions.h"
#include "chart/engine/Chart.h"
#include "chart/support/RenderFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace duz {
namespace circledtest {

struct View {
    bool Orthogonal;
    int Rotation, Elevation, Perspective, Tilt;
};

View ViewOf(const TChart& Chart)
{
    const TView3DOptions* v = Chart.View3DOptions();
    return {v->Orthogonal(), v->Rotation(), v->Elevation(), v->Perspective(), v->Tilt()};
}

void ExpectView(const TChart& Chart, const View& Expected, const char* When)
{
    const View v = ViewOf(Chart);
    EXPECT_EQ(v.Orthogonal, Expected.Orthogonal) << When;
    EXPECT_EQ(v.Rotation, Expected.Rotation) << When;
    EXPECT_EQ(v.Elevation, Expected.Elevation) << When;
    EXPECT_EQ(v.Perspective, Expected.Perspective) << When;
    EXPECT_EQ(v.Tilt, Expected.Tilt) << When;
}

class CircledViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        charttest::EnsureChartEnvironment();
        chart = std::make_unique<TChart>();
        chart->SetView3D(false);
        TView3DOptions* v = chart->View3DOptions();
        v->SetOrthogonal(true);
        v->SetRotation(340);
        v->SetElevation(350);
        v->SetPerspective(20);
        v->SetTilt(5);
    }
    TPieSeries* AddPie()
    {
        auto* p = new TPieSeries(chart.get());
        p->SetParentChart(chart.get());
        return p;
    }
    std::unique_ptr<TChart> chart;
    const View own{true, 340, 350, 20, 5};
    const View pies{false, 360, 315, 0, 0};
};

TEST_F(CircledViewTest, AShownPieImposesItsViewUntilItIsHidden)
{
    TPieSeries* pie = AddPie();
    ExpectView(*chart, pies, "joined");
    // What the user sets meanwhile is the pie's view, not the chart's.
    chart->View3DOptions()->SetElevation(300);
    pie->SetActive(false);
    ExpectView(*chart, own, "hidden");
    pie->SetActive(true);
    ExpectView(*chart, pies, "shown again");
}

TEST_F(CircledViewTest, TheChartsViewComesBackWhenThePieLeavesOrGoes)
{
    TPieSeries* pie = AddPie();
    pie->SetParentChart(nullptr);
    ExpectView(*chart, own, "left the chart");
    pie->SetParentChart(chart.get());
    ExpectView(*chart, pies, "came back");
    delete pie;
    ExpectView(*chart, own, "destroyed");
}

TEST_F(CircledViewTest, AHiddenPieLeavesTheViewAlone)
{
    auto* pie = new TPieSeries(chart.get());
    pie->SetActive(false);
    pie->SetParentChart(chart.get());
    ExpectView(*chart, own, "a hidden pie joined");
}

TEST_F(CircledViewTest, TheGalleryTurnsThePieToFaceTheViewer)
{
    TPieSeries* pie = AddPie();
    pie->GalleryChanged3D(true);
    EXPECT_TRUE(chart->View3D());
    ExpectView(*chart, {false, 0, 305, 0, 0}, "gallery 3D");
}

}  // namespace circledtest
}  // namespace duz
