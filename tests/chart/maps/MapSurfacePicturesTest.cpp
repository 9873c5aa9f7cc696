// Maps and triangle surfaces drawn whole and compared with pictures kept in
// tests/data/pictures, so that work on their drawing speed cannot change what they draw.
//
// Tolerance: the shapes' fills are rasterised by our own fill, the pictures were drawn by
// Qt's. An antialiased edge pixel's coverage may differ by a few 256ths (Qt keeps vertices
// to 1/64 pixel), so it may differ by up to 4 steps per channel; an aliased triangle's
// edge pixel whose centre lies within 1/64 pixel of the edge may take the colour of the
// neighbouring triangle. Such pixels lie on shape edges only: at most 1 in 200 may differ
// beyond 4 steps. Small translucent triangles put an edge into many pixels, so up to 1 in
// 8 may differ at all; a change of every pixel of a fill would exceed that.
#include "chart/canvas/DuzPen.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/maps/DuzMapSeries.h"
#include "chart/triangulation/DuzTriSurface.h"
#include "chart/extra/ExtraSeriesFixture.h"
#include "chart/support/ChartPictures.h"
#include "support/PictureCompare.h"

#include <QImage>

#include <cmath>
#include <functional>
#include <random>

namespace map_surface_pictures_test {
using namespace duz;
using namespace duz::charttest;

// Random star shapes on a grid of 20 x 12 cells, each a unit wide and high from (X0, Y0).
TMapSeries* Stars(TChart& C, double X0 = 0, double Y0 = 0, double Step = 1)
{
    auto* map = new TMapSeries(&C);
    map->SetParentChart(&C);
    map->Marks()->SetVisible(false);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> radius(0.3, 0.5);
    for (int k = 0; k < 240; ++k) {
        TDuzPolygon* p = map->Shapes()->Add();
        p->Points()->BeginUpdate();
        const double cx = X0 + (k % 20) * Step, cy = Y0 + (k / 20) * Step;
        for (int v = 0; v < 60; ++v) {
            const double a = v * 2 * 3.141592653589793 / 60;
            const double r = v % 2 ? radius(random) : radius(random) * 0.5;
            p->AddXY(cx + r * Step * std::cos(a), cy + r * Step * std::sin(a));
        }
        p->Points()->EndUpdate();
        p->SetZ(k % 17);
    }
    return map;
}

TTriSurfaceSeries* Surface(TChart& C, bool HideTriangles)
{
    C.SetView3D(true);
    auto* s = new TTriSurfaceSeries(&C);
    s->SetParentChart(&C);
    s->SetHideTriangles(HideTriangles);
    s->Brush()->SetStyle(bsSolid);
    std::mt19937 random(42);
    std::uniform_real_distribution<double> at(-500, 500);
    for (int i = 0; i < 600; ++i) {
        const double x = at(random), z = at(random);
        s->AddXYZ(x, std::sin(x / 100) * std::cos(z / 100), z);
    }
    return s;
}

const PictureCase kPictures[] = {
    {"map_flat", [](TChart& C) { Stars(C); }},
    {"map_flat_transparent_no_outline",
     [](TChart& C) {
         TMapSeries* m = Stars(C);
         m->SetTransparency(40);
         m->Pen()->SetVisible(false);
     }},
    {"map_globe",
     [](TChart& C) {
         TMapSeries* m = Stars(C, -180, -62, 18);
         m->SetRenderMode(rm3D);
         m->RenderOptions()->Meridians()->SetVisible(true);
         m->RenderOptions()->Parallels()->SetVisible(true);
     }},
    {"map_zoomed_clipped",
     [](TChart& C) {
         Stars(C);
         C.BottomAxis()->SetMinMax(3.3, 11.6);
         C.LeftAxis()->SetMinMax(2.2, 8.7);
     }},
    {"trisurface_hidden_triangles", [](TChart& C) { Surface(C, true); }},
    {"trisurface_transparent",
     [](TChart& C) {
         TTriSurfaceSeries* s = Surface(C, true);
         s->SetTransparency(50);
     }},
};

using MapSurfacePictures = PictureCaseTest<ExtraSeriesTest>;

TEST_P(MapSurfacePictures, DrawAsBefore)
{
    const PictureCase& c = GetParam();
    c.Build(*chart);
    const CaseDrawing drawing = DrawAndCompare([](QRgb a, QRgb b) {
        return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                         std::abs(qBlue(a) - qBlue(b))}) > 4;
    });
    if (drawing.Written)
        GTEST_SKIP() << "written " << c.Name;
    ASSERT_TRUE(drawing.Compared.has_value()) << c.Name;
    const testsupport::PictureDifference& d = *drawing.Compared;
    const int pixels = drawing.Drawn.width() * drawing.Drawn.height();
    RecordProperty("differing", d.differing);
    RecordProperty("beyondRounding", d.beyondTolerance);
    EXPECT_LE(d.beyondTolerance, pixels / 200) << c.Name << ": first at " << d.first.x() << "," << d.first.y();
    EXPECT_LE(d.differing, pixels / 8) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(Charts, MapSurfacePictures, ::testing::ValuesIn(kPictures), PictureCaseName);

}  // namespace map_surface_pictures_test
