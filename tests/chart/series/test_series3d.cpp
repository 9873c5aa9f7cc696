// The 3D series base: points with a depth, arrays and pictures as points, and the view
// from behind that decides the drawing order of its descendants.
#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/engine/Axis.h"
#include "chart/canvas/Bitmap.h"
#include "chart/engine/Chart.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/series/LineSeries.h"
#include "chart/series/Series3D.h"
#include "chart/support/RenderFixture.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdiplus/GdiPlusGraphics.h"

#include <QImage>
#include <QRegion>
#include <gtest/gtest.h>

#include <memory>

namespace duz {
namespace {

class Series3DTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        charttest::EnsureChartEnvironment();
        chart = std::make_unique<TChart>();
        series = new TCustom3DSeries(chart.get());
        series->SetParentChart(chart.get());
    }
    struct P {
        double x, y, z;
    };
    void ExpectPoints(const std::vector<P>& want)
    {
        ASSERT_EQ(series->Count(), int(want.size()));
        for (int i = 0; i < series->Count(); ++i) {
            EXPECT_DOUBLE_EQ(series->GetxValue(i), want[std::size_t(i)].x) << i;
            EXPECT_DOUBLE_EQ(series->GetyValue(i), want[std::size_t(i)].y) << i;
            EXPECT_DOUBLE_EQ(series->GetZValue(i), want[std::size_t(i)].z) << i;
        }
    }

    std::unique_ptr<TChart> chart;
    TCustom3DSeries* series = nullptr;
};

TEST_F(Series3DTest, PointsKeepTheirDepthAndInsertionOrder)
{
    EXPECT_EQ(series->AddXYZ(1, 2, 3), 0);
    EXPECT_EQ(series->GetValueColor(0), series->SeriesColor()) << "automatic colour";
    EXPECT_DOUBLE_EQ(series->MinZValue(), 3);
    EXPECT_DOUBLE_EQ(series->MaxZValue(), 3);
    // Decreasing X is not sorted: a grid needs its points where they were added.
    series->AddXYZ(0, 5, 7);
    series->AddXYZ(-4, 1, -2);
    ExpectPoints({{1, 2, 3}, {0, 5, 7}, {-4, 1, -2}});
    EXPECT_DOUBLE_EQ(series->MinZValue(), -2);
    EXPECT_DOUBLE_EQ(series->MaxZValue(), 7);
}

TEST_F(Series3DTest, ArrayRowsAreXAndEntriesAreZ)
{
    series->AddArray({{5, 6}, {}, {7}});
    ExpectPoints({{0, 5, 0}, {0, 6, 1}, {2, 7, 0}});
}

TEST_F(Series3DTest, PictureColoursBecomeHeights)
{
    QImage image(2, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(0, 0, 255));
    series->Load(image);
    ExpectPoints({{0, 255, 0}, {1, 16711680, 0}});
    series->Load(image, true);
    ExpectPoints({{0, -255, 0}, {1, -16711680, 0}});
}

TEST_F(Series3DTest, BackFacedFollowsRotationAndDepthInversion)
{
    struct Case {
        int rotation;
        bool inverted;
        bool backFaced;
    };
    const Case cases[] = {
        {180, false, true}, {90, false, false}, {270, false, false}, {91, false, true},
        {269, false, true}, {345, false, false}, {180, true, false}, {0, true, true},
    };
    for (const Case& c : cases) {
        chart->View3DOptions()->SetRotation(c.rotation);
        chart->DepthAxis()->SetInverted(c.inverted);
        EXPECT_EQ(series->BackFaced(), c.backFaced) << c.rotation << (c.inverted ? " inverted" : "");
    }
}

TEST_F(Series3DTest, DepthAxisBelongsToTheSeries)
{
    EXPECT_TRUE(series->AssociatedToAxis(chart->DepthAxis()));
    EXPECT_EQ(series->ValueListOfAxis(chart->DepthAxis()), series->ZValues());
    EXPECT_EQ(series->ValueListOfAxis(chart->LeftAxis()), series->YValues());
    TCustom3DSeries other;
    TChartSeries plain;
    EXPECT_TRUE(series->IsValidSourceOf(&other));
    EXPECT_FALSE(series->IsValidSourceOf(&plain));
}

TEST_F(Series3DTest, ChartRectChangeIsSeenAfterADrawing)
{
    series->SaveChartRect();
    EXPECT_FALSE(series->AxisRectChanged());
    chart->ChartRect = {1, 2, 300, 200};
    EXPECT_TRUE(series->AxisRectChanged());
    series->SaveChartRect();
    series->EndZ += 5;
    EXPECT_TRUE(series->AxisRectChanged());
}

// The mark of a point stands at the point's own depth, whatever depth the marks had.
TEST_F(Series3DTest, MarksTakeTheDepthOfTheirPoint)
{
    chart->SetBounds(0, 0, 400, 300);
    chart->SetView3D(true);
    series->AddXYZ(1, 2, 0);
    series->AddXYZ(2, 3, 10);
    series->Marks()->SetVisible(true);
    std::unique_ptr<TBitmap>(chart->DuzCreateBitmap(0xFFFFFF, chart->GetRectangle()));
    for (int i = 0; i < series->Count(); ++i) {
        series->Marks()->ZPosition = -1234;
        TSeriesMarkPosition position;
        position.Width = 10;
        position.Height = 10;
        series->DrawMark(i, QStringLiteral("m"), &position);
        EXPECT_EQ(series->Marks()->ZPosition, series->CalcZPos(i)) << i;
    }
    EXPECT_NE(series->CalcZPos(0), series->CalcZPos(1));
}

// Canvases whose polygon clips are made as the toolkit makes a polygon's region, whole,
// each time: the pictures of the device canvas and of the antialiasing one, as they were.
class TWholeClipsGDIPlus : public TGDIPlusCanvas {
public:
    void ClipPolygon(const TPoint* Points, int NumPoints, bool DiffRegion = false) override
    {
        TGDIPlusCanvas::ClipPolygon(nullptr, 0, true);  // takes the clip's level, cuts out nothing
        const QRegion region = NumPoints > 0 ? gdi::CreatePolygonRgn(Points, NumPoints, gdi::ALTERNATE) : QRegion();
        Graphics()->SetClip(region, DiffRegion ? gdiplus::CombineModeExclude : gdiplus::CombineModeIntersect);
    }
};

class TWholeClipsDevice : public TDuzCanvas3D {
public:
    void ClipPolygon(const TPoint* Points, int NumPoints, bool DiffRegion = false) override
    {
        TDuzCanvas::ClipPolygon(Points, NumPoints, DiffRegion);
    }
};

// Every series of a 3D chart clips to the same box, which reaches far off the picture when
// there are many: its region is made once a drawing and within the picture, with the
// pixels it had.
TEST(Series3DClip, ManySeriesInTheDefaultViewKeepTheirPixels)
{
    charttest::EnsureChartEnvironment();
    auto picture = [](TChart& Chart, TCanvas3D* Canvas) {
        Chart.SetInternalCanvas(Canvas);
        std::unique_ptr<TBitmap> bitmap(Chart.DuzCreateBitmap(clWhite, Chart.GetRectangle()));
        return bitmap->Image().copy();
    };
    for (const int n : {1, 12, 80}) {
        TChart chart;
        chart.SetBounds(0, 0, 360, 240);
        for (int i = 0; i < n; ++i) {
            auto* s = new TLineSeries(&chart);
            s->SetParentChart(&chart);
            s->Add(i % 7);
            s->Add(i % 5);
            s->Marks()->SetVisible(i % 4 == 0);
        }
        chart.Set3DPercent(60);
        const QImage plus = picture(chart, new TGDIPlusCanvas);
        const QImage device = picture(chart, new TDuzCanvas3D);
        // A chart of another size between: the region kept is not taken for its own.
        TChart other;
        other.SetBounds(0, 0, 200, 150);
        (new TLineSeries(&other))->SetParentChart(&other);
        delete other.DuzCreateBitmap(clWhite, other.GetRectangle());
        EXPECT_EQ(plus, picture(chart, new TWholeClipsGDIPlus)) << n << " series";
        EXPECT_EQ(device, picture(chart, new TWholeClipsDevice)) << n << " series";
        EXPECT_EQ(plus, picture(chart, new TGDIPlusCanvas)) << n << " series, drawn again";
    }
}

}  // namespace
}  // namespace duz
