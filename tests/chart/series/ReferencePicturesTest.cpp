// Whole charts drawn through the antialiasing canvas and compared with pictures kept in
// tests/data/pictures, so that work on the drawing layer's speed cannot change what it
// draws. ORMETA_WRITE_PICTURES=1 writes the pictures instead (after a deliberate change
// of the look, then check them by eye).
//
// Tolerance: every picture must match pixel for pixel, except that an antialiased edge
// pixel may differ by one step in one colour channel (a blend rounded the other way);
// a difference anywhere else, or larger, fails.
#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/engine/Axis.h"
#include "chart/engine/Titles.h"
#include "chart/support/ChartPictures.h"
#include "chart/series/BarSeries.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/series/SeriesChartFixture.h"
#include "support/PictureCompare.h"

#include <QImage>

#include <cmath>
#include <functional>

namespace duz::charttest {
namespace {

TPieSeries* AddPie(TChart& C, int Slices)
{
    auto* s = new TPieSeries(&C);
    s->SetParentChart(&C);
    for (int i = 0; i < Slices; ++i)
        s->Add(10 + (i * 37) % 23);
    return s;
}

const PictureCase kPictures[] = {
    {"pie3d_bevel_gradient",
     [](TChart& C) {
         C.SetView3D(true);
         TPieSeries* s = AddPie(C, 24);
         s->Bevel()->SetPercent(30);
         s->Gradient()->SetVisible(true);
         s->SetGradientBright(40);
     }},
    {"pie3d_donut_edges_transparent",
     [](TChart& C) {
         C.SetView3D(true);
         C.Legend()->SetVisible(true);
         TPieSeries* s = AddPie(C, 9);
         s->SetDonutPercent(40);
         s->SetEdgeStyle(edCurved);
         s->Gradient()->SetVisible(true);
         s->SetTransparency(30);
         s->SetExplodedSlice(2, 20);
     }},
    {"pie3d_flat_edge_dark",
     [](TChart& C) {
         C.SetView3D(true);
         C.Set3DPercent(60);
         TPieSeries* s = AddPie(C, 7);
         s->SetEdgeStyle(edFlat);
         s->Bevel()->SetPercent(50);
         s->SetDarkPen(40);
         s->SetUsePatterns(true);
     }},
    {"pie2d_shadow_gradient",
     [](TChart& C) {
         TPieSeries* s = AddPie(C, 12);
         s->Gradient()->SetVisible(true);
         s->SetDonutPercent(25);
     }},
    {"bars3d_stacked",
     [](TChart& C) {
         C.SetView3D(true);
         for (int k = 0; k < 4; ++k) {
             auto* s = new TBarSeries(&C);
             s->SetParentChart(&C);
             s->SetMultiBar(TMultiBar::mbStacked);
             s->Marks()->SetVisible(false);
             for (int i = 0; i < 40; ++i)
                 s->Add(1 + (i * (k + 3)) % 11);
         }
     }},
    {"bars2d_styles_legend_title",
     [](TChart& C) {
         C.Legend()->SetVisible(true);
         C.Title()->SetCaption(QStringLiteral("Reference"));
         const TBarStyle styles[] = {bsRectGradient, bsCilinder, bsPyramid};
         for (int k = 0; k < 3; ++k) {
             auto* s = new TBarSeries(&C);
             s->SetParentChart(&C);
             s->SetBarStyle(styles[k]);
             for (int i = 0; i < 6; ++i)
                 s->Add(2 + (i * (k + 2)) % 7);
         }
     }},
    {"lines_and_transparent_area",
     [](TChart& C) {
         auto* area = new TAreaSeries(&C);
         area->SetParentChart(&C);
         area->SetTransparency(50);
         auto* line = new TFastLineSeries(&C);
         line->SetParentChart(&C);
         for (int i = 0; i < 300; ++i) {
             area->AddXY(i, 50 + 40 * std::sin(i * 0.05));
             line->AddXY(i, 50 + 45 * std::cos(i * 0.07));
         }
         // Clipped to the axes: the line runs beyond them.
         C.LeftAxis()->SetMinMax(20, 80);
     }},
};

using ReferencePictures = PictureCaseTest<SeriesChartTest>;

TEST_P(ReferencePictures, DrawAsBefore)
{
    const PictureCase& c = GetParam();
    c.Build(*chart);
    const CaseDrawing drawing = DrawAndCompare([](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 1;
    });
    if (drawing.Written)
        GTEST_SKIP() << "written " << c.Name;
    ASSERT_TRUE(drawing.Compared.has_value()) << c.Name;
    const testsupport::PictureDifference& d = *drawing.Compared;
    RecordProperty("differing", d.differing);
    EXPECT_EQ(d.beyondTolerance, 0) << c.Name << ": first at " << d.first.x() << "," << d.first.y();
    // One-step differences only at a few edge pixels, not over whole faces.
    EXPECT_LE(d.differing, drawing.Drawn.width() * drawing.Drawn.height() / 1000) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(Charts, ReferencePictures, ::testing::ValuesIn(kPictures), PictureCaseName);

}  // namespace
}  // namespace duz::charttest
