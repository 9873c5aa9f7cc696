/*
 * Draws map series in a test chart and checks what comes out: the globe projection, the pixel
 * outlines of flat and globe shapes, hit tests, mark placement and fill colours. The drawing tests
 * build polygons in axis units, call Draw so that the axes have their scales, and then read pixel
 * points, bounds or recorded canvas calls. A test that changes vertices or size limits after
 * drawing has to drop the remembered shape bounds before reading them again. The projection test
 * and the one-point hit test need no chart at all.
 */
#include "chart/maps/DuzMapSeries.h"

#include "chart/canvas/DuzPath.h"
#include "chart/canvas/DuzPen.h"
#include "chart/engine/Axis.h"
#include "chart/engine/Chart.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/series/SeriesChartFixture.h"
#include "chart/support/RecordingCanvas.h"
#include "support/Pictures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace map_projection_test {
using namespace duz;
using namespace duz::charttest;

// A polygon through the given (x, y) vertices.
TDuzPolygon* ShapeOf(TMapSeries* Map, std::initializer_list<std::pair<double, double>> Vertices)
{
    // Add puts the new polygon at the end of the shape list, so the order of calls gives the
    // indices that tests later pass to DrawMark, Clicked or CanDrawMark.
    TDuzPolygon* p = Map->Shapes()->Add();
    for (const auto& [x, y] : Vertices)
        p->AddXY(x, y);
    return p;
}

// A 10-degree graticule cell at (Lon, Lat), corners walked every 2 degrees.
TDuzPolygon* GlobeCell(TMapSeries* Map, double Lon, double Lat)
{
    // Four edges of six points give 24 vertices. Each corner appears twice, and the last point
    // repeats the first: for (85, 0) the walk is (85, 0), (95, 0), (95, 10), (85, 10) and back to
    // (85, 0). The points between the corners let a cell on the limb lose only its hidden part.
    TDuzPolygon* p = Map->Shapes()->Add();
    for (int k = 0; k <= 5; ++k)
        p->AddXY(Lon + 2 * k, Lat);
    for (int k = 0; k <= 5; ++k)
        p->AddXY(Lon + 10, Lat + 2 * k);
    for (int k = 0; k <= 5; ++k)
        p->AddXY(Lon + 10 - 2 * k, Lat + 10);
    for (int k = 0; k <= 5; ++k)
        p->AddXY(Lon, Lat + 10 - 2 * k);
    return p;
}

TEST(MapGlobe, ProjectsFacingAndHiddenSides)
{
    EnsureChartEnvironment();
    TMapSeries map;
    TMapRenderOptions* o = map.RenderOptions();
    // Prepare comes before CalcSpherical, and again after the rotation changes, so that the
    // projection works from the current angles.
    o->Prepare();
    const TSphericalPoint centre = o->CalcSpherical(0, 0);
    EXPECT_NEAR(centre.X, 0, 1e-9);
    EXPECT_NEAR(centre.Y, 0, 1e-9);
    EXPECT_NEAR(centre.Z, 1, 1e-6);
    EXPECT_GT(o->CalcSpherical(80, 0).Z, 0) << "in front";
    EXPECT_LT(o->CalcSpherical(100, 0).Z, 0) << "behind";
    // 90 degrees from the centre lies between the front case at 80 and the hidden one at 100, so X
    // reaches the full globe radius there.
    EXPECT_NEAR(o->CalcSpherical(90, 0).X, kGlobeXRadius, 1e-3) << "the limb";
    // Angles beyond a full turn wrap instead of reading past the table.
    for (double lat : {370.0, -370.0, 725.0}) {
        // The pairs compared are latitude 370 with 10, -370 with -10 and 725 with 5. The negative
        // case matters because fmod keeps the sign.
        const TSphericalPoint far = o->CalcSpherical(20, lat);
        const TSphericalPoint near = o->CalcSpherical(20, std::fmod(lat, 360.0));
        EXPECT_NEAR(far.Y, near.Y, 1e-6) << lat;
        EXPECT_NEAR(far.Z, near.Z, 1e-6) << lat;
    }
    // A rotation of more than a full turn is combined with a longitude of more than two turns the
    // other way. Only the absence of an exception is checked, not the resulting point.
    o->Rotation()->SetY(400);
    o->Prepare();
    EXPECT_NO_THROW(o->CalcSpherical(-725, 0));
    // Table entries: sin 30 and cos 60.
    EXPECT_NEAR(MapSineEntry(300).Sin, 0.5, 1e-6);
    // Entries are counted in tenths of a degree, so 600 is 60 degrees. 3900 is 390 degrees, which
    // wraps to 30 and gives the sine 0.5 again.
    EXPECT_NEAR(MapSineEntry(600).Cos, 0.5, 1e-6);
    EXPECT_NEAR(MapSineEntry(3900).Sin, 0.5, 1e-6);
}

class MapDrawTest : public SeriesChartTest {
protected:
    TMapSeries* NewMap()
    {
        auto* map = new TMapSeries(chart.get());
        map->SetParentChart(chart.get());
        // Marks are off by default here so that their text cannot disturb pixel checks; the tests
        // about marks switch them on again or call DrawMark directly.
        map->Marks()->SetVisible(false);
        return map;
    }
};

TEST_F(MapDrawTest, FlatShapesDropRepeatedPixelsAndFitTheAxes)
{
    TMapSeries* map = NewMap();
    // 1000 values across 500 pixels: neighbours fall on one pixel.
    TDuzPolygon* fine = map->Shapes()->Add();
    // The outline runs right along y = 0 and back along y = 1, 2002 vertices in all.
    for (int i = 0; i <= 1000; ++i)
        fine->AddXY(i * 0.01, 0);
    for (int i = 1000; i >= 0; --i)
        fine->AddXY(i * 0.01, 1);
    Draw();
    const std::vector<TPoint>& points = fine->GetPoints();
    // Each of the two long edges can keep about one point for each of 500 pixels, roughly 1000
    // together, so 1200 leaves some slack and still fails if repeated pixels are kept.
    EXPECT_LT(points.size(), 1200u);
    for (std::size_t k = 1; k < points.size(); ++k)
        EXPECT_NE(points[k], points[k - 1]);
    // Dropping repeats must keep the first vertex of a run, so the outline still starts at the
    // pixel of x = 0.
    EXPECT_EQ(points.front().X, map->GetHorizAxis()->CalcXPosValue(0));
}

TEST_F(MapDrawTest, SmallShapesLoseOutlineOrDisappear)
{
    TMapSeries* map = NewMap();
    // Fixed axes of 0 to 400 make the half-unit width of the thin shape come out at about a pixel,
    // while its height stays large.
    chart->LeftAxis()->SetMinMax(0, 400);
    chart->BottomAxis()->SetMinMax(0, 400);
    map->SetSeriesColor(0x00FF00);
    map->SetUseColorRange(false);
    map->Pen()->SetColor(0x0000FF);
    TDuzPolygon* thin = ShapeOf(map, {{10, 10}, {10.5, 10}, {10.5, 300}, {10, 300}});
    TDuzPolygon* big = ShapeOf(map, {{100, 100}, {300, 100}, {300, 300}, {100, 300}});
    Draw();
    EXPECT_LT(thin->Bounds().Right - thin->Bounds().Left, 3);
    EXPECT_TRUE(thin->Visible());
    // MinSize is a plain field, so setting it tells the map nothing; the remembered bounds are
    // dropped by hand before visibility is asked again. The thin shape is then under the limit of
    // 10 pixels, the big one far over it.
    map->MinSize = 10;
    map->ForgetShapeBounds();
    EXPECT_FALSE(thin->Visible());
    EXPECT_TRUE(big->Visible());
    const TPoint centre = RectCenter(big->Bounds());
    EXPECT_EQ(map->Clicked(centre.X, centre.Y), -1) << "the buffer is out of date";
    // With buffered display off the same point finds the big shape, whose index is 1 because it
    // was added second.
    chart->SetBufferedDisplay(false);
    EXPECT_EQ(map->Clicked(centre.X, centre.Y), 1);
}

TEST_F(MapDrawTest, OnePointShapeIsHitInsideItsPointRectangle)
{
    // Without a chart the axis units are pixels.
    TMapSeries map;
    TDuzPolygon* p = map.Shapes()->Add();
    p->AddXY(100, 100);
    map.Pointer()->SetSizeUnits(suPixels);
    map.SetPointSize(4);
    // For a point at 100 and size 4, the pixels 99 to 103 hit across, while 98 and 104 miss.
    // Downwards 103 is the last hit and 104 misses.
    struct Case {
        int X, Y;
        bool Hit;
    };
    for (const Case& c : {Case{99, 99, true}, {103, 103, true}, {100, 103, true}, {98, 100, false},
                          {104, 100, false}, {100, 104, false}})
        EXPECT_EQ(p->Clicked(0, c.X, c.Y), c.Hit) << c.X << "," << c.Y;
}

// A map whose pointer nobody touched (made in code, read from a file) still draws its
// point shapes with the default symbol, a tenth of an axis unit, and is hit within it.
TEST_F(MapDrawTest, PointShapesShowWithoutATouchedPointer)
{
    TMapSeries* map = NewMap();
    map->SetColorEachPoint(false);
    map->SetUseColorRange(false);
    map->SetSeriesColor(0x0000FF);
    TDuzPolygon* a = map->Shapes()->Add();
    a->AddXY(0, 0);
    TDuzPolygon* b = map->Shapes()->Add();
    b->AddXY(1, 1);
    // This must hold before drawing, or the test would not cover a map without a pointer.
    ASSERT_FALSE(map->HasPointer());
    auto picture = Draw();
    testsupport::savePicture(picture->Image(), QStringLiteral("map-points"));
    const TPoint p = b->GetPoints().front();
    // The computed size is rounded to whole pixels before halving; the points probed below are all
    // measured from this half width.
    const int half = DuzRound(map->CalcPointSize()) / 2;
    EXPECT_GT(half, 5) << "a tenth of the axis range";
    // Shape b sits at the maximum of both axes, the top right corner, so the probe goes down and
    // left, where the symbol lies inside the plot. Pixel (2, 2) stands for the background.
    EXPECT_NE(Pixel(*picture, p.X - half / 2, p.Y + half / 2), Pixel(*picture, 2, 2)) << "the symbol is drawn";
    EXPECT_TRUE(b->Clicked(1, p.X - half + 2, p.Y + half - 2));
    EXPECT_FALSE(b->Clicked(1, p.X - half - 3, p.Y));
}

TEST_F(MapDrawTest, GlobeRemovesHiddenRunsAndSortsByDepth)
{
    TMapSeries* map = NewMap();
    map->SetRenderMode(rm3D);
    // The cells cover the cases by longitude: -5 to 5 around the centre, 85 to 95 across the limb
    // at 90, 150 to 160 wholly behind, and 60 to 70 wholly in front but further back than the
    // first.
    TDuzPolygon* front = GlobeCell(map, -5, -5);
    TDuzPolygon* crossing = GlobeCell(map, 85, 0);
    TDuzPolygon* behind = GlobeCell(map, 150, 0);
    TDuzPolygon* side = GlobeCell(map, 60, 0);
    map->RenderOptions()->Meridians()->SetVisible(true);
    map->RenderOptions()->Parallels()->SetVisible(true);
    auto picture = Draw();
    testsupport::savePicture(picture->Image(), QStringLiteral("map-globe"));
    // The globe fills the fixed axis range: its disc reaches x = +-1 and y = +-0.5.
    const TChartAxis* h = map->GetHorizAxis();
    const TChartAxis* v = map->GetVertAxis();
    EXPECT_EQ(Pixel(*picture, h->CalcXPosValue(-0.9), v->CalcYPosValue(0.02)), TColor(0x800000));
    EXPECT_NE(Pixel(*picture, h->CalcXPosValue(0.05), v->CalcYPosValue(0.75)), TColor(0x800000)) << "outside the disc";

    EXPECT_GE(front->ZFar, 0);
    EXPECT_EQ(crossing->ZFar, 0) << "partly hidden";
    // The hidden vertices are cut from the drawn points only; Count still reports all 24 stored
    // ones.
    EXPECT_LT(int(crossing->GetPoints().size()), crossing->Count());
    EXPECT_LT(behind->ZFar, 0);
    EXPECT_FALSE(map->CanDrawMark(2));
    EXPECT_FALSE(behind->Clicked(2, 250, 200));

    // Drawn again on a canvas that keeps what is drawn, each shape and each grid pen in a
    // colour of its own.
    auto* canvas = new TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    front->SetColor(0x000011);
    crossing->SetColor(0x000022);
    behind->SetColor(0x000033);
    side->SetColor(0x000044);
    TMapRenderOptions* options = map->RenderOptions();
    options->Meridians()->SetColor(0x0000FE);
    options->Parallels()->SetColor(0x00FE00);
    Draw();
    // The shapes go from the largest ZFar down, the one behind the globe not at all.
    std::vector<TColor> drawn;
    for (const TCanvasCall& c : canvas->CallsOf(QStringLiteral("Polygon")))
        drawn.push_back(c.BrushColor);
    // The side cell was added last but is drawn second, which shows that depth and not list order
    // decides. The crossing cell with ZFar 0 comes last, and 0x000033 is missing.
    EXPECT_EQ(drawn, (std::vector<TColor>{0x000011, 0x000044, 0x000022}));

    // Every meridian and parallel in front, in order, each starting where its degree does.
    const std::vector<int> expected{-80, -70, -60, -50, -40, -30, -20, -10, 0, 10, 20, 30, 40, 50, 60, 70, 80};
    // The visible half of the globe spans 90 degrees to each side of the rotation, so a meridian
    // starts at latitude rotY - 90 and a parallel at longitude rotX - 90.
    const double rotX = options->Rotation()->X(), rotY = options->Rotation()->Y();
    for (const TColor pen : {TColor(0x0000FE), TColor(0x00FE00)}) {
        SCOPED_TRACE(pen == TColor(0x0000FE) ? "meridians" : "parallels");
        std::vector<TCanvasCall> lines;
        // Both grids are drawn with the same canvas call; the pen colours set above tell their
        // lines apart.
        for (const TCanvasCall& c : canvas->CallsOf(QStringLiteral("PolylineFloat")))
            if (c.PenColor == pen)
                lines.push_back(c);
        ASSERT_EQ(lines.size(), expected.size());
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const TPointFloat start = pen == TColor(0x0000FE) ? options->CalcPoint(expected[k], rotY - 90)
                                                              : options->CalcPoint(rotX - 90, expected[k]);
            EXPECT_FLOAT_EQ(float(lines[k].Args[0]), start.X) << expected[k];
            EXPECT_FLOAT_EQ(float(lines[k].Args[1]), start.Y) << expected[k];
        }
    }
}

TEST_F(MapDrawTest, MarksOverWhiteAreWrittenInBlack)
{
    TMapSeries* map = NewMap();
    map->Marks()->SetVisible(true);
    map->Marks()->SetTransparent(true);
    map->MapMarks()->SetAutoSize(false);
    TDuzPolygon* p = ShapeOf(map, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    p->SetText(QStringLiteral("White"));
    p->SetColor(0xFFFFFF);
    map->Marks()->Font()->SetColor(0x00FF00);
    Draw();
    // Drawing writes the contrasting colour into the marks' own font, so the green set before is
    // gone. After the fill turns dark the same font reads white.
    EXPECT_EQ(map->Marks()->Font()->Color(), TColor(0x000000));
    p->SetColor(0x800000);
    Draw();
    EXPECT_EQ(map->Marks()->Font()->Color(), TColor(0xFFFFFF));
}

TEST_F(MapDrawTest, AutoSizedMarksScaleByTheEstimateAndSitAtTheValuesDepth)
{
    TMapSeries* map = NewMap();
    map->Marks()->SetVisible(true);
    TDuzPolygon* p = ShapeOf(map, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    p->SetText(QStringLiteral("Wide"));
    chart->SetView3D(true);
    Draw();
    const TRect b = p->Bounds();
    const int w = b.Right - b.Left;
    TSeriesMarks* marks = map->Marks();
    const double saved = marks->Font()->SizeFloat();
    // A mark width that makes the estimate fractional: the box scales by the estimate itself.
    for (const int markWidth : {w / 2 + 1, w / 3 + 1}) {
        SCOPED_TRACE(markWidth);
        TSeriesMarkPosition position;
        position.Width = markWidth;
        position.Height = 20;
        // -7 is a marker value: the check below passes only if DrawMark replaces it with the depth
        // of value 0.
        marks->ZPosition = -7;
        map->DrawMark(0, QStringLiteral("Wide"), &position);
        // The estimate is the shape width divided by the mark width, times 4. For w = 400 the mark
        // widths are 201 and 134, giving about 7.96 and 11.94.
        const double f = double(w) / markWidth * 4;
        // With a whole estimate, scaling by a rounded font size would give the same box, and the
        // test would prove nothing.
        ASSERT_NE(f, std::floor(f));
        EXPECT_EQ(position.Width, int(std::nearbyint(markWidth * f / saved)));
        EXPECT_EQ(position.Height, int(std::nearbyint(20 * f / saved)));
        EXPECT_EQ(marks->ZPosition, map->CalcZPos(0)) << "drawn at the value's depth";
        EXPECT_EQ(marks->Font()->SizeFloat(), saved) << "the size comes back";
    }
}

TEST_F(MapDrawTest, MarksSitOverPointsAndInsideShapesOrAreLeftOut)
{
    TMapSeries* map = NewMap();
    chart->LeftAxis()->SetMinMax(0, 400);
    chart->BottomAxis()->SetMinMax(0, 400);
    map->MapMarks()->SetAutoSize(false);
    // A triangle: its centroid and its bounds' centre lie apart.
    TDuzPolygon* tri = ShapeOf(map, {{100, 100}, {300, 100}, {100, 300}});
    TDuzPolygon* point = ShapeOf(map, {{50, 350}});
    TDuzPolygon* away = ShapeOf(map, {{2000, 100}, {2100, 100}, {2100, 200}});
    Draw();
    ASSERT_GT(away->Bounds().Left, chart->Width());
    // DrawMark leaves LeftTop alone when it drops a mark, so this impossible position coming back
    // means that nothing was placed.
    const TPoint unset{-999, -999};
    const auto place = [&](int Index, int Width, int Height) {
        TSeriesMarkPosition position;
        position.Width = Width;
        position.Height = Height;
        position.LeftTop = unset;
        map->DrawMark(Index, QStringLiteral("Mark"), &position);
        return position.LeftTop;
    };

    // A point shape: centred over the point, above it by the mark height and the symbol.
    const TPoint p = point->GetPoints().front();
    // Half of the width 30 goes to the left of the point. Upwards the offset is the mark height
    // 12, the pointer's VertSize and 6 more pixels.
    EXPECT_EQ(place(1, 30, 12), (TPoint{p.X - 15, p.Y - 12 - map->Pointer()->VertSize() - 6}));

    const TPointFloat c = tri->Centroid();
    // In axis units the centroid is near (167, 167) and the centre of the bounds is (200, 200), so
    // the two settings cannot be mistaken for each other.
    EXPECT_EQ(place(0, 30, 12), (TPoint{int(std::nearbyint(c.X)) - 15, int(std::nearbyint(c.Y)) - 6}));
    map->MapMarks()->SetCentroid(false);
    const TPoint middle = RectCenter(tri->Bounds());
    // Odd sizes show the integer halving: 31 moves the mark 15 to the left and 13 moves it 6 up.
    EXPECT_EQ(place(0, 31, 13), (TPoint{middle.X - 15, middle.Y - 6}));

    EXPECT_EQ(place(0, 3, 12), unset) << "three pixels wide or less";
    EXPECT_EQ(place(2, 30, 12), unset) << "a shape off the chart";
    // A shape whose first pixel column is the one just right of the chart's bounds: it
    // touches them and shares no pixel with them.
    const TChartAxis* h = map->GetHorizAxis();
    const int edge = chart->ChartBounds().Right;
    double x = 400;
    // Steps of 0.01 are far smaller than a pixel, so the search stops on the first value that maps
    // to the edge column; the assertion after it makes sure no pixel was skipped.
    while (h->CalcXPosValue(x) < edge)
        x += 0.01;
    ASSERT_EQ(h->CalcXPosValue(x), edge);
    // Only the vertices are replaced. The polygon keeps index 2, which the call to place relies
    // on.
    away->Points()->Clear();
    for (const auto& [dx, y] : {std::pair{0.0, 100.0}, {100.0, 100.0}, {100.0, 200.0}})
        away->AddXY(x + dx, y);
    map->ForgetShapeBounds();
    ASSERT_EQ(away->Bounds().Left, edge);
    EXPECT_EQ(place(2, 30, 12), unset) << "touching is not overlapping";
    map->Marks()->Automatic()->SetHide(true);
    const int w = tri->Bounds().Right - tri->Bounds().Left;
    EXPECT_EQ(place(0, w + 1, 12), unset) << "wider than the shape";
    // A mark exactly as wide as the shape still fits; one pixel more and it is left out.
    EXPECT_NE(place(0, w, 12), unset);
}

TEST_F(MapDrawTest, AHatchedOwnBrushKeepsItsColourBetweenTheLines)
{
    TMapSeries* map = NewMap();
    TDuzPolygon* p = ShapeOf(map, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    p->SetColor(0x0000FF);
    // Without this the shape would not paint with the brush set up in the next lines.
    p->SetParentBrush(false);
    p->Brush()->SetStyle(bsCross);
    p->Brush()->SetColor(0x00FF00);
    auto picture = Draw();
    const TRect b = p->Bounds();
    int lines = 0, between = 0;
    // The three-pixel margin keeps the outline out of both counts.
    for (int y = b.Top + 3; y < b.Bottom - 3; ++y)
        for (int x = b.Left + 3; x < b.Right - 3; ++x) {
            const TColor c = Pixel(*picture, x, y);
            lines += c == 0x0000FF;
            between += c == 0x00FF00;
        }
    EXPECT_GT(lines, 0) << "the hatch in the value colour";
    EXPECT_GT(between, lines) << "over the brush's own colour";
}

TEST_F(MapDrawTest, SamplePicture)
{
    TMapSeries* map = NewMap();
    map->Marks()->SetVisible(true);
    map->Marks()->SetTransparent(true);
    map->FillSampleValues();
    map->Polygon(1)->SetZ(2);  // the highest value: the colour range's start colour
    auto picture = Draw();
    testsupport::savePicture(picture->Image(), QStringLiteral("map-flat"));
    // Shape B's inside has a palette colour, not the background.
    const TPointFloat c = map->Polygon(1)->Centroid();
    EXPECT_EQ(Pixel(*picture, int(c.X) + 3, int(c.Y) + 3), map->StartColor());
    // As in the hit test above, Clicked finds the shape after drawing only once buffered display
    // is off.
    chart->SetBufferedDisplay(false);
    EXPECT_EQ(map->Clicked(int(c.X) + 3, int(c.Y) + 3), 1);
}

}  // namespace map_projection_test
