// The triangle surface: lazy triangulation, the copy of the first point, the depth order
// of the sorted drawing and its hit test; then every class of the polar family and the
// surface through the registry, drawn flat and in 3D.
#include "chart/triangulation/DuzTriSurface.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/engine/Axis.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesGroups.h"
#include "chart/polar/DuzDonut.h"
#include "chart/polar/DuzPolar.h"
#include "chart/polar/DuzPolarContour.h"
#include "chart/polar/DuzPolarGrid.h"
#include "chart/polar/DuzRose.h"
#include "chart/polar/DuzSmith.h"
#include "chart/triangulation/DuzTernary.h"
#include "chart/extra/ExtraLibrary.h"
#include "chart/series/HistogramSeries.h"
#include "chart/polar/PolarFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace tri_surface_test {
using namespace duz;
using namespace duz::charttest;

class TriSurfaceTest : public PolarChartTest {
protected:
    TTriSurfaceSeries* Surface(std::initializer_list<std::array<double, 3>> Points)
    {
        auto* s = Add<TTriSurfaceSeries>();
        for (const auto& p : Points)
            s->AddXYZ(p[0], p[1], p[2]);
        return s;
    }
    // Depth keys of the triangles in paint order.
    static std::vector<double> Keys(TTriSurfaceSeries* S)
    {
        std::vector<double> keys;
        for (int t : S->PaintOrder()) {
            double k = -1e300;
            for (int v = 1; v <= 3; ++v)
                k = std::max(k, S->GetZValue(S->PointOf(S->Triangulator().TrianglePoint(t, v))));
            keys.push_back(k);
        }
        return keys;
    }
};

TEST_F(TriSurfaceTest, OneOrTwoPointsDrawNothing)
{
    for (int n : {1, 2}) {
        chart->FreeAllSeries();
        auto* s = Add<TTriSurfaceSeries>();
        for (int i = 0; i < n; ++i)
            s->AddXYZ(i, i, i * 2);
        Draw();
        EXPECT_EQ(s->NumTriangles(), 0) << n;
        EXPECT_EQ(s->Clicked(200, 200), -1) << n;
    }
}

TEST_F(TriSurfaceTest, ThreePointsMakeOneTriangleWhoseThirdNumberIsTheFirstPoint)
{
    TTriSurfaceSeries* s = Surface({{0, 1, 0}, {10, 2, 0}, {5, 3, 10}});
    Draw();
    ASSERT_EQ(s->NumTriangles(), 1);
    std::vector<int> numbers{s->Triangulator().TrianglePoint(1, 1), s->Triangulator().TrianglePoint(1, 2),
                             s->Triangulator().TrianglePoint(1, 3)};
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(s->PointOf(3), 0);
    // The copy is no stored point.
    EXPECT_EQ(s->Count(), 3);
}

TEST_F(TriSurfaceTest, ItTriangulatesAgainOnlyAfterAChange)
{
    TTriSurfaceSeries* s = Surface({{0, 1, 0}, {10, 2, 0}, {5, 3, 10}, {5, 1, -10}});
    Draw();
    EXPECT_EQ(s->TriangulationCount(), 1);
    Draw();
    EXPECT_EQ(s->TriangulationCount(), 1);
    s->AddXYZ(20, 1, 5);
    Draw();
    EXPECT_EQ(s->TriangulationCount(), 2);
    EXPECT_EQ(s->NumTriangles(), 4);  // the first point now lies inside the hull
    s->Delete(4);
    Draw();
    EXPECT_EQ(s->TriangulationCount(), 3);
    EXPECT_EQ(s->NumTriangles(), 2);
}

TEST_F(TriSurfaceTest, TheSortedDrawingPaintsFarTrianglesFirstAndAClickAnswersTheFrontOne)
{
    chart->SetView3D(true);
    chart->View3DOptions()->SetOrthogonal(false);
    chart->View3DOptions()->SetElevation(300);
    chart->View3DOptions()->SetRotation(330);
    auto* s = Add<TTriSurfaceSeries>();
    s->FillSampleValues(40);
    Draw("trisurface-3d");
    ASSERT_GT(s->NumTriangles(), 10);
    ASSERT_EQ(int(s->PaintOrder().size()), s->NumTriangles());
    std::vector<double> keys = Keys(s);
    EXPECT_TRUE(std::is_sorted(keys.rbegin(), keys.rend()));

    // Where two triangles overlap on the screen, the one painted later answers.
    TCanvas3D* canvas = chart->Canvas();
    const std::vector<int>& order = s->PaintOrder();
    bool checked = false;
    for (std::size_t a = 0; a < order.size() && !checked; ++a) {
        TTrianglePoints pa;
        canvas->TrianglePointsTo2D(s->TrianglePoints(order[a]), pa);
        const duz::TPoint c{(pa[0].X + pa[1].X + pa[2].X) / 3, (pa[0].Y + pa[1].Y + pa[2].Y) / 3};
        for (std::size_t b = a + 1; b < order.size(); ++b) {
            TTrianglePoints pb;
            canvas->TrianglePointsTo2D(s->TrianglePoints(order[b]), pb);
            if (PointInTriangle(c, pb[0], pb[1], pb[2])) {
                const int hit = s->Clicked(c.X, c.Y);
                const auto at = std::find(order.begin(), order.end(), hit);
                ASSERT_NE(at, order.end());
                EXPECT_GE(at - order.begin(), std::ptrdiff_t(b));
                checked = true;
                break;
            }
        }
    }
    EXPECT_TRUE(checked) << "no overlapping triangles in the sample";

    chart->DepthAxis()->SetInverted(true);
    Draw();
    keys = Keys(s);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
}

// The fast brush fills the sorted triangles through the device's own brush colour: the
// picture is the one the canvas brush gives, and what is drawn later gets its brush back.
TEST_F(TriSurfaceTest, TheFastBrushPaintsTheSortedTrianglesInTheirOwnColours)
{
    chart->SetView3D(true);
    chart->View3DOptions()->SetOrthogonal(false);
    chart->View3DOptions()->SetElevation(300);
    chart->View3DOptions()->SetRotation(330);
    chart->Legend()->SetVisible(true);
    auto* s = Add<TTriSurfaceSeries>();
    s->FillSampleValues(25);
    auto* after = Add<THistogramSeries>();
    after->FillSampleValues(6);
    after->SetSeriesColor(clLime);
    std::unique_ptr<TBitmap> plain = Draw();
    ASSERT_FALSE(s->PaintOrder().empty());
    s->SetFastBrush(true);
    EXPECT_TRUE(s->FastBrush());
    std::unique_ptr<TBitmap> fast = Draw("trisurface-fastbrush");
    ASSERT_FALSE(s->PaintOrder().empty());
    EXPECT_TRUE(fast->Image() == plain->Image());
    s->SetFastBrush(false);
    EXPECT_FALSE(s->FastBrush());
}

TEST_F(TriSurfaceTest, WithoutHidingTheCanvasDrawsTheSurface)
{
    auto* s = Add<TTriSurfaceSeries>();
    for (int i = 0; i < 30; ++i)
        s->AddXYZ(std::cos(i * 0.7) * (10 + i), i % 5, std::sin(i * 0.7) * (10 + i));
    s->SetUseColorRange(false);
    s->SetUsePalette(false);
    s->SetColorEachPoint(false);
    s->SetSeriesColor(clRed);
    s->SetHideTriangles(false);
    s->Border()->SetVisible(true);
    std::unique_ptr<TBitmap> b = Draw("trisurface-flat");
    EXPECT_TRUE(s->PaintOrder().empty());
    ASSERT_GT(s->NumTriangles(), 0);
    TTrianglePoints p;
    chart->Canvas()->TrianglePointsTo2D(s->TrianglePoints(1), p);
    const duz::TPoint c{(p[0].X + p[1].X + p[2].X) / 3, (p[0].Y + p[1].Y + p[2].Y) / 3};
    EXPECT_NE(s->Clicked(c.X, c.Y), -1);
    EXPECT_TRUE(ColourNear(*b, c.X, c.Y, 1, clRed, 40));
    EXPECT_EQ(TCustomTriSurfaceSeries::SubGalleryNames().size(), 5);
    s->SetSubGallery(2);
    EXPECT_EQ(s->Brush()->Style(), bsClear);
}

// A half-transparent triangle shows half of its colour over what lies below, drawn sorted
// or by the canvas, on the plain canvas (which blends saved areas) and the smoothing one:
// the last triangle is not blended a second time.
TEST_F(TriSurfaceTest, ATransparentTriangleIsBlendedOnce)
{
    for (const bool plain : {false, true})  // the chart's own canvas first
    for (const bool hide : {true, false}) {
        chart->FreeAllSeries();
        if (plain)
            chart->SetInternalCanvas(new TDuzCanvas3D());
        auto* s = Surface({{0, 0, 0}, {10, 5, 0}, {5, 10, 10}});
        s->SetUseColorRange(false);
        s->SetUsePalette(false);
        s->SetColorEachPoint(false);
        s->SetSeriesColor(clRed);
        s->Pen()->SetVisible(false);
        s->SetHideTriangles(hide);
        s->SetTransparency(100);
        std::unique_ptr<TBitmap> under = Draw();
        ASSERT_EQ(s->NumTriangles(), 1);
        TTrianglePoints p;
        chart->Canvas()->TrianglePointsTo2D(s->TrianglePoints(1), p);
        const int x = (p[0].X + p[1].X + p[2].X) / 3, y = (p[0].Y + p[1].Y + p[2].Y) / 3;
        const TColor below = Pixel(*under, x, y);
        s->SetTransparency(50);
        std::unique_ptr<TBitmap> half = Draw(plain ? "trisurface-half-plain" : "trisurface-half-smooth");
        const TColor seen = Pixel(*half, x, y);
        for (int shift : {0, 8, 16}) {
            const int expected = (int((below >> shift) & 0xFF) + int((clRed >> shift) & 0xFF)) / 2;
            EXPECT_NEAR(int((seen >> shift) & 0xFF), expected, 6)
                << (plain ? "plain " : "smooth ") << (hide ? "sorted" : "canvas") << " channel " << shift;
        }
    }
}

// Added to a chart that shows a histogram already, as the chart editor adds it: the
// surface keeps its own sample ranges, is triangulated whole and stands in depth.
TEST_F(TriSurfaceTest, BesideAHistogramThirtySamplePointsMakeASurfaceInDepth)
{
    chart->SetView3D(true);
    auto* bars = Add<THistogramSeries>();
    for (int i = 0; i < 16; ++i)
        bars->AddXY(-15 + 12.0 * i, 0.003 * i);
    auto* s = Add<TTriSurfaceSeries>();
    s->FillSampleValues(30);
    ASSERT_EQ(s->Count(), 30);
    Draw("trisurface-beside-histogram");
    // A planar triangulation of n points in general position has 2n - 2 - h triangles,
    // h points on the hull.
    EXPECT_GT(s->NumTriangles(), 30);
    int nearest = INT_MAX, farthest = INT_MIN;
    for (int i = 0; i < s->Count(); ++i) {
        nearest = std::min(nearest, s->CalcZPos(i));
        farthest = std::max(farthest, s->CalcZPos(i));
    }
    EXPECT_GT(farthest - nearest, 20) << "the points lie at their own depths";
}

// Every class of the polar family and the surface, created through the registry.
TEST_F(TriSurfaceTest, EveryRegisteredClassFillsPreparesDrawsAndAnswersAClick)
{
    RegisterDuzExtraLibrary();
    const TClassInfo* classes[] = {&TPolarSeries::StaticClassInfo(),     &TRadarSeries::StaticClassInfo(),
                                   &TPolarBarSeries::StaticClassInfo(),  &TWindRoseSeries::StaticClassInfo(),
                                   &TRoseSeries::StaticClassInfo(),      &TClockSeries::StaticClassInfo(),
                                   &TSmithSeries::StaticClassInfo(),     &TPolarGridSeries::StaticClassInfo(),
                                   &TDonutSeries::StaticClassInfo(),     &TTriSurfaceSeries::StaticClassInfo(),
                                   &TTernarySeries::StaticClassInfo(),   &TPolarContourSeries::StaticClassInfo()};
    for (const TClassInfo* cls : classes) {
        SCOPED_TRACE(cls->Name);
        const TClassInfo* found = FindClass(QString::fromLatin1(cls->Name));
        ASSERT_EQ(found, cls);
        chart->FreeAllSeries();
        chart->SetView3D(false);
        auto* s = dynamic_cast<TChartSeries*>(CreateObject(*found, chart.get()));
        ASSERT_NE(s, nullptr);
        s->SetParentChart(chart.get());
        s->FillSampleValues(s->NumSampleValues());
        s->PrepareForGallery();
        for (bool view3D : {false, true}) {
            chart->SetView3D(view3D);
            std::unique_ptr<TBitmap> b = Draw();
            ASSERT_TRUE(b);
            s->Clicked(200, 200);
        }
    }
    UnRegisterDuzExtraLibrary();
}

}  // namespace tri_surface_test
