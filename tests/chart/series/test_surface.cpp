// The surface series: which cells it visits and in what order for a view, the colour a
// cell takes, hidden-cell sorting, and a small grid rendered into a picture.
#include "chart/canvas/Bitmap.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/engine/Axis.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/DuzShape.h"
#include "chart/series/Series3DRegistration.h"
#include "chart/series/Surface.h"
#include "chart/support/RecordingCanvas.h"
#include "chart/support/RenderFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <memory>

namespace duz {
namespace {

using Cells = std::vector<std::pair<int, int>>;

class RecordingSurface : public TSurfaceSeries {
public:
    using TSurfaceSeries::TSurfaceSeries;
    void DrawCell(int X, int Z) override
    {
        visits.emplace_back(X, Z);
        TSurfaceSeries::DrawCell(X, Z);
        brushColours.push_back(ParentChart()->Canvas()->Brush()->Color());
    }
    void DrawSidePortion(TFourPoints& P, int Z0, int Z1) override
    {
        // A column side keeps one X along its top; the pass is told by the cells drawn so far.
        if (P[0].X == P[3].X)
            columnSides.emplace_back(P[0].X, !visits.empty());
        TSurfaceSeries::DrawSidePortion(P, Z0, Z1);
    }
    bool ShouldDrawFast() const override { return fast || TSurfaceSeries::ShouldDrawFast(); }
    bool fast = false;  // as on a canvas that draws whole surfaces itself
    Cells visits;
    std::vector<TColor> brushColours;  // the canvas brush after each cell
    std::vector<std::pair<int, bool>> columnSides;  // X, drawn after the cells
};

class SurfaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        charttest::EnsureChartEnvironment();
        chart = std::make_unique<TChart>();
        chart->SetBounds(0, 0, 400, 400);
        chart->SetView3D(true);
        chart->Legend()->SetVisible(false);
        surface = new RecordingSurface(chart.get());
        surface->SetParentChart(chart.get());
    }
    // Points column by column: X 1..nx, Z 1..nz, Y = 10·X + Z.
    void Grid(int nx, int nz)
    {
        for (int x = 1; x <= nx; ++x)
            for (int z = 1; z <= nz; ++z)
                surface->AddXYZ(x, 10 * x + z, z);
        surface->FillGridIndex();
    }
    int IndexOf(int x, int z) const { return surface->GridIndex().At(x, z); }
    std::unique_ptr<TBitmap> Draw()
    {
        surface->visits.clear();
        surface->columnSides.clear();
        surface->brushColours.clear();
        return std::unique_ptr<TBitmap>(chart->DuzCreateBitmap(0xFFFFFF, chart->GetRectangle()));
    }
    void View(int rotation, int perspective)
    {
        chart->View3DOptions()->SetRotation(rotation);
        chart->View3DOptions()->SetPerspective(perspective);
    }

    std::unique_ptr<TChart> chart;
    RecordingSurface* surface = nullptr;
};

TEST_F(SurfaceTest, CellOrderFollowsTheView)
{
    struct Case {
        const char* name;
        int nx, nz, rotation, perspective;
        Cells order;
    };
    const Case cases[] = {
        {"front", 3, 3, 345, 15, {{2, 3}, {2, 2}, {3, 3}, {3, 2}}},
        {"from behind", 3, 3, 180, 0, {{2, 1}, {2, 2}, {3, 1}, {3, 2}}},
        // Perspective at 0 or 180 degrees: columns from both ends towards the middle.
        {"perspective", 5, 2, 0, 50, {{2, 2}, {5, 2}, {3, 2}, {4, 2}}},
        {"one column", 1, 3, 345, 15, {}},
        {"one row", 3, 1, 345, 15, {}},
    };
    for (const Case& c : cases) {
        surface->Clear();
        Grid(c.nx, c.nz);
        View(c.rotation, c.perspective);
        EXPECT_EQ(surface->UnsortedCellOrder(), c.order) << c.name;
    }
}

TEST_F(SurfaceTest, CellTakesTheColourOfItsLowColumnHighRowCorner)
{
    Grid(3, 3);
    View(345, 15);
    // Each point's colour is its own index, so the colour names the corner used.
    surface->OnGetColor = [](TChartSeries*, int index, TColor& c) { c = TColor(index); };
    surface->CellsOrientation();
    ASSERT_TRUE(surface->ExistFourGridIndex(2, 3));
    EXPECT_EQ(surface->CellColor(), TColor(IndexOf(1, 3)));
    View(180, 0);  // from behind the row neighbour is the next row
    surface->CellsOrientation();
    ASSERT_TRUE(surface->ExistFourGridIndex(2, 1));
    EXPECT_EQ(surface->CellColor(), TColor(IndexOf(1, 2)));
}

TEST_F(SurfaceTest, HiddenCellsAreSortedOnlyNearTheFrontOrBackView)
{
    Grid(3, 4);
    struct Case {
        int rotation;
        bool sorted;
    };
    for (const Case& c : {Case{100, false}, Case{0, true}, Case{340, true}, Case{180, true}, Case{220, false}}) {
        View(c.rotation, 0);
        Draw();
        const Cells unsorted = surface->UnsortedCellOrder();
        ASSERT_EQ(surface->visits.size(), 6u) << c.rotation;
        if (!c.sorted) {
            EXPECT_EQ(surface->visits, unsorted) << c.rotation;
            continue;
        }
        // Sorted by the depth of the cell's first corner, far cells first.
        const bool back = c.rotation == 180;
        for (std::size_t k = 1; k < surface->visits.size(); ++k) {
            const double z0 = surface->GetZValue(IndexOf(surface->visits[k - 1].first, surface->visits[k - 1].second));
            const double z1 = surface->GetZValue(IndexOf(surface->visits[k].first, surface->visits[k].second));
            if (back)
                EXPECT_LE(z0, z1) << c.rotation << " at " << k;
            else
                EXPECT_GE(z0, z1) << c.rotation << " at " << k;
        }
    }
    surface->SetHideCells(false);
    View(0, 0);
    Draw();
    EXPECT_EQ(surface->visits, surface->UnsortedCellOrder());
}

TEST_F(SurfaceTest, CellsWithoutTheirOwnPointAreNotVisited)
{
    // Points in columns 1..3 and 9 only: the regular grid spans nine columns, most cells empty.
    for (const auto& [x, z] : Cells{{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 2}, {9, 1}, {9, 2}})
        surface->AddXYZ(x, x + z, z);
    surface->FillGridIndex();
    struct Case {
        const char* name;
        int rotation, perspective;
        Cells order;  // unsorted
        std::set<std::pair<int, int>> sorted, drawnSorted;
    };
    const Case cases[] = {
        {"front", 345, 15, {{2, 2}, {3, 2}, {9, 2}}, {{2, 2}, {3, 2}, {9, 2}}, {{2, 2}}},
        {"from behind", 180, 0, {{2, 1}, {9, 1}}, {{2, 1}, {9, 1}}, {{2, 1}}},
        // The sorted drawing takes the columns in the loop's order whatever the perspective.
        {"perspective", 0, 50, {{2, 2}, {9, 2}, {3, 2}}, {{2, 2}, {3, 2}, {9, 2}}, {{2, 2}}},
    };
    for (const Case& c : cases) {
        View(c.rotation, c.perspective);
        surface->SetHideCells(false);
        Draw();
        EXPECT_EQ(surface->visits, c.order) << c.name;
        EXPECT_EQ(surface->UnsortedCellOrder(), c.order) << c.name;

        surface->SetHideCells(true);
        Draw();
        std::set<std::pair<int, int>> listed;
        for (const TCellParam& cell : surface->SortedCellOrder())
            listed.emplace(cell.X, cell.Y);
        EXPECT_EQ(listed, c.sorted) << c.name;
        const std::set<std::pair<int, int>> drawn(surface->visits.begin(), surface->visits.end());
        EXPECT_EQ(drawn, c.drawnSorted) << c.name;
    }
}

TEST_F(SurfaceTest, FullGridDrawsItsCellsInTheSortOfTheWholeLoop)
{
    // Cells of one depth overlap at their edges: their order among themselves decides the
    // picture. It is the sort's over every cell of the loops, in their order, the cells
    // that are not drawn (a water-fall's last row) included.
    Grid(5, 4);
    for (const bool waterFall : {false, true})
        for (const int rotation : {345, 10, 180}) {
            surface->SetWaterFall(waterFall);
            View(rotation, 0);
            Draw();
            const TCellsOrientation o = surface->CellsOrientation();
            std::vector<TCellParam> cells;
            for (int x = o.InitX; x != o.EndX; x += o.IncX)
                for (int z = o.InitZ; z != o.EndZ; z += o.IncZ) {
                    const bool valid = surface->ExistFourGridIndex(x, z);
                    cells.push_back(TCellParam{valid ? surface->GetZValue(IndexOf(x, z)) : 0, x, z, valid});
                }
            SortSurfaceCells(cells, rotation == 180 ? -1 : 1);
            Cells expected;
            for (const TCellParam& cell : cells)
                if (cell.Valid)
                    expected.emplace_back(cell.X, cell.Y);
            EXPECT_EQ(surface->visits, expected) << rotation << (waterFall ? " water-fall" : "");
        }
}

TEST_F(SurfaceTest, CellSortKeepsInvalidCellsInPlace)
{
    auto cell = [](double z, int x, bool valid = true) { return TCellParam{z, x, 0, valid}; };
    struct Case {
        const char* name;
        int direction;
        std::vector<TCellParam> cells;
        std::vector<int> order;  // X of the cells after sorting
    };
    const Case cases[] = {
        {"descending", 1, {cell(1, 1), cell(3, 2), cell(2, 3)}, {2, 3, 1}},
        {"ascending", -1, {cell(3, 1), cell(1, 2), cell(2, 3), cell(0, 4)}, {4, 2, 3, 1}},
        {"single", 1, {cell(5, 7)}, {7}},
        {"empty", 1, {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<TCellParam> cells = c.cells;
        SortSurfaceCells(cells, c.direction);
        std::vector<int> xs;
        for (const TCellParam& p : cells)
            xs.push_back(p.X);
        EXPECT_EQ(xs, c.order) << c.name;
    }
}

TEST_F(SurfaceTest, FrameOptionsExcludeEachOther)
{
    surface->Pen()->Hide();
    surface->SetWireFrame(true);
    EXPECT_TRUE(surface->Pen()->Visible());
    surface->SetDotFrame(true);
    EXPECT_TRUE(surface->DotFrame());
    EXPECT_FALSE(surface->WireFrame());
    surface->SetWireFrame(true);
    EXPECT_FALSE(surface->DotFrame());
}

class SurfacePictureTest : public SurfaceTest {
protected:
    void SetUp() override
    {
        SurfaceTest::SetUp();
        View(345, 15);
        chart->Set3DPercent(100);  // deep enough that the rows lie apart on the screen
        surface->Pen()->Hide();
        // One cell, flat, so that its middle is well inside the quadrilateral.
        surface->AddXYZ(1, 5, 1);
        surface->AddXYZ(2, 5, 1);
        surface->AddXYZ(1, 5, 2);
        surface->AddXYZ(2, 5, 2);
        // Two points without a cell of their own give the vertical axis its range 0..10.
        surface->AddXYZ(4, 0, 1);
        surface->AddXYZ(4, 10, 2);
    }
    // Screen position of the middle of the cell spanning X 1..2, Z 1..2.
    TPoint Middle()
    {
        TCanvas3D* c = chart->Canvas();
        int sx = 0, sy = 0;
        for (int i = 0; i < 4; ++i) {
            const TPoint p = c->Calculate3DPosition(surface->CalcPointPos(i), surface->CalcZPos(i));
            sx += p.X;
            sy += p.Y;
        }
        return {sx / 4, sy / 4};
    }
};

TEST_F(SurfacePictureTest, CellIsFilledWithItsColourOrLeftOut)
{
    surface->OnGetColor = [](TChartSeries*, int, TColor& c) { c = 0x0000C0; };
    auto bmp = Draw();
    const TPoint m = Middle();
    EXPECT_EQ(gdi::FromPixel(bmp->Image().pixel(m.X, m.Y)), 0x0000C0);
    // The near rows are searched first, each cell named by its corner in the search direction.
    EXPECT_EQ(surface->ClickedCell(m.X, m.Y), surface->GridIndex().At(2, 1));
    EXPECT_EQ(surface->ClickedCell(1, 1), -1);

    surface->OnGetColor = [](TChartSeries*, int, TColor& c) { c = clNone; };
    bmp = Draw();
    EXPECT_NE(gdi::FromPixel(bmp->Image().pixel(m.X, m.Y)), 0x0000C0) << "a cell without colour is not drawn";
    EXPECT_FALSE(surface->visits.empty());
}

TEST_F(SurfacePictureTest, ColourRangeAndSmoothPalette)
{
    surface->SetStartColor(0xFF0000);  // highest: blue
    surface->SetEndColor(0x0000FF);    // lowest: red
    Draw();
    const TPoint m = Middle();
    // Height 5 of 0..10: half way.
    auto bmp = Draw();
    EXPECT_EQ(gdi::FromPixel(bmp->Image().pixel(m.X, m.Y)), surface->RangePercent(0.5));
    surface->SetSmoothPalette(true);
    surface->SetYValue(3, 6);  // the mean of the four corners is now 5.25
    bmp = Draw();
    EXPECT_EQ(gdi::FromPixel(bmp->Image().pixel(m.X, m.Y)), surface->GetValueColorValue(5.25));
    EXPECT_NE(surface->GetValueColorValue(5.25), surface->RangePercent(0.5));
}

TEST_F(SurfacePictureTest, ClickFindsAPointWithinThreePixels)
{
    Draw();
    const TPoint p = chart->Canvas()->Calculate3DPosition(surface->CalcPointPos(0), surface->CalcZPos(0));
    EXPECT_EQ(surface->Clicked(p.X + 3, p.Y), 0);
    EXPECT_EQ(surface->Clicked(p.X, p.Y - 3), 0);
    EXPECT_EQ(surface->Clicked(p.X + 4, p.Y), -1);
}

// The hovered point is marked by a small round shape of the hover style; by default a
// surface shows no hover mark.
TEST_F(SurfacePictureTest, HoveredPointIsMarkedWhenHoveringIsOn)
{
    TDuzHover* hover = surface->Selected()->Hover();
    EXPECT_FALSE(hover->Visible());
    EXPECT_EQ(hover->ShapeStyle(), fosEllipse);
    hover->Show();
    chart->Hover()->Show();
    hover->Brush()->SetStyle(bsSolid);
    hover->Brush()->SetColor(0x00C000);
    surface->OnGetColor = [](TChartSeries*, int, TColor& c) { c = 0x0000C0; };
    surface->Selected()->SetHoverIndex(0);
    auto bmp = Draw();
    const TPoint p = chart->Canvas()->Calculate3DPosition(surface->CalcPointPos(0), surface->CalcZPos(0));
    EXPECT_EQ(gdi::FromPixel(bmp->Image().pixel(p.X, p.Y)), 0x00C000);
    surface->Selected()->SetHoverIndex(-1);
    bmp = Draw();
    EXPECT_NE(gdi::FromPixel(bmp->Image().pixel(p.X, p.Y)), 0x00C000);
}

// The hovered point shows in the hover mark only: its cell keeps the series pen.
TEST_F(SurfacePictureTest, TheHoveredCellKeepsItsOwnOutline)
{
    auto* canvas = new charttest::TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    surface->Pen()->Show();
    surface->Pen()->SetColor(clBlack);
    TDuzHover* hover = surface->Selected()->Hover();
    hover->Show();
    chart->Hover()->Show();
    hover->Pen()->SetColor(0x00C000);
    for (int hovered = 0; hovered < 4; ++hovered) {
        surface->Selected()->SetHoverIndex(hovered);
        canvas->ClearLog();
        Draw();
        // Only the hover mark (an ellipse) takes the hover pen.
        for (const auto& call : canvas->Calls)
            if (call.PenColor == 0x00C000 && call.PenVisible && !call.Op.contains(QLatin1String("Clip")))
                EXPECT_TRUE(call.Op.contains(QLatin1String("Ellipse"))) << hovered << " " << call.ToString().toStdString();
    }
}

TEST_F(SurfaceTest, ColumnSidesFollowTheChartsWallOrder)
{
    Grid(3, 3);
    surface->SideBrush()->SetStyle(bsSolid);
    chart->View3DOptions()->SetOrthogonal(false);
    chart->View3DOptions()->SetElevation(345);
    for (const int rotation : {345, 300, 200, 100, 20}) {
        View(rotation, 0);
        Draw();
        const int left = chart->BottomAxis()->CalcXPosValue(1), right = chart->BottomAxis()->CalcXPosValue(3);
        // The left side goes with the cells' front pass when the chart draws its left wall first.
        const bool leftFront = chart->DrawLeftWallFirst(), rightFront = chart->DrawRightWallAfter();
        bool sawLeft = false, sawRight = false;
        for (const auto& [x, front] : surface->columnSides) {
            if (x == left) {
                sawLeft = true;
                EXPECT_EQ(front, leftFront) << "rotation " << rotation;
            } else if (x == right) {
                sawRight = true;
                EXPECT_EQ(front, rightFront) << "rotation " << rotation;
            }
        }
        EXPECT_TRUE(sawLeft || sawRight) << "rotation " << rotation;
    }
}

// Cell colours set straight on the device's brush paint the same picture as colours
// set through the canvas brush, each cell in its own colour.
TEST_F(SurfaceTest, FastBrushPaintsTheSamePicture)
{
    Grid(4, 4);
    surface->Pen()->Hide();
    const QImage slow = Draw()->Image();
    surface->SetFastBrush(true);
    const QImage fast = Draw()->Image();
    ASSERT_EQ(fast.size(), slow.size());
    EXPECT_TRUE(fast == slow);
    std::set<QRgb> colours;
    for (int y = 0; y < fast.height(); y += 4)
        for (int x = 0; x < fast.width(); x += 4)
            colours.insert(fast.pixel(x, y));
    EXPECT_GT(colours.size(), 5u) << "the cells keep their several colours";
}

// Sides stand on the edges of whatever grid there is: a single column of points has its
// column sides, though it has no cell.
TEST_F(SurfaceTest, ASingleColumnStillHasItsSides)
{
    for (int z = 1; z <= 3; ++z)
        surface->AddXYZ(1, z, z);
    surface->SideBrush()->SetStyle(bsSolid);
    Draw();
    EXPECT_TRUE(surface->visits.empty());
    EXPECT_FALSE(surface->columnSides.empty());
}

TEST_F(SurfaceTest, PictureBrushKeepsEveryCellInTheSeriesBrush)
{
    Grid(3, 3);
    surface->SetSeriesColor(clGreen);
    Draw();
    ASSERT_FALSE(surface->brushColours.empty());
    EXPECT_NE(surface->brushColours.front(), surface->brushColours.back()) << "the colour range colours the cells";

    TBitmap picture(2, 2);
    surface->Brush()->Image()->SetGraphic(&picture);
    Draw();
    ASSERT_FALSE(surface->brushColours.empty());
    for (const TColor c : surface->brushColours)
        EXPECT_EQ(c, surface->brushColours.front()) << "the picture fills every cell alike";
}

// Cells of one colour take the brush's own colour; an automatic one is the series colour.
TEST_F(SurfaceTest, OneColourCellsTakeTheBrushColour)
{
    Grid(3, 3);
    surface->SetUseColorRange(false);
    surface->SetUsePalette(false);
    surface->SetSeriesColor(clGreen);
    for (const auto& [brush, expected] : {std::pair{clDuzColor, clGreen}, std::pair{clRed, clRed}}) {
        surface->Brush()->SetColor(brush);
        Draw();
        ASSERT_FALSE(surface->brushColours.empty());
        for (const TColor c : surface->brushColours)
            EXPECT_EQ(c, expected) << brush;
    }
}

TEST_F(SurfaceTest, WholeSurfaceCanvasStillGetsTheFrontSides)
{
    Grid(3, 3);
    surface->SideBrush()->SetStyle(bsSolid);
    surface->fast = true;
    Draw();
    EXPECT_TRUE(surface->visits.empty()) << "the canvas draws the cells";
    EXPECT_FALSE(surface->columnSides.empty());
}

// A canvas that draws whole surfaces itself and hands back a cache of the surface.
class CachingCanvas : public charttest::TRecordingCanvas {
public:
    bool GetSupportsFullRotation() const override { return true; }
    void Surface3D(TDuzCanvasSurfaceStyle, bool, bool CreateCached, bool, int, int, const TDuzCanvasCalcPoints&,
                   TDuzCachedObject*& Cached) override
    {
        reused.push_back(Cached != nullptr);
        if (!Cached && CreateCached)
            Cached = new TDuzCachedObject;
    }
    std::vector<bool> reused;  // per drawing: the series passed its cache back
};

// The cache is kept between drawings only while nothing it was built from has changed.
TEST_F(SurfaceTest, CachedSurfaceIsDroppedWhenItGoesStale)
{
    auto* canvas = new CachingCanvas;
    chart->SetInternalCanvas(canvas);
    Grid(3, 3);
    surface->SetReuse3D(true);
    Draw();
    ASSERT_TRUE(surface->HasCachedSurface());

    const struct {
        const char* change;
        std::function<void()> apply;
        bool reused;
    } cases[] = {
        {"nothing", [] {}, true},
        {"a point's value", [&] { surface->YValues()->SetValue(0, 99); surface->NotifyValue(veModify, 0); }, false},
        {"a new point", [&] { surface->AddXYZ(4, 1, 1); }, false},
        {"the vertical scale", [&] { chart->LeftAxis()->SetMinMax(-50, 150); }, false},
        {"the side lines", [&] { surface->SideLines()->SetColor(clRed); }, false},
        {"the chart's size", [&] { chart->SetBounds(0, 0, 300, 300); }, false},
    };
    for (const auto& c : cases) {
        Draw();  // settles what the previous change left
        c.apply();
        canvas->reused.clear();
        Draw();
        ASSERT_FALSE(canvas->reused.empty()) << c.change;
        EXPECT_EQ(canvas->reused.front(), c.reused) << c.change;
    }

    // Without reuse a fresh surface is asked for at every drawing.
    surface->SetReuse3D(false);
    Draw();
    canvas->reused.clear();
    Draw();
    ASSERT_FALSE(canvas->reused.empty());
    EXPECT_FALSE(canvas->reused.front());
}

TEST_F(SurfaceTest, EmptySurfaceDrawsNothing)
{
    surface->SideBrush()->SetStyle(bsSolid);
    Draw();
    EXPECT_TRUE(surface->visits.empty());
    EXPECT_EQ(surface->Clicked(10, 10), -1);
    EXPECT_EQ(surface->ClickedCell(10, 10), -1);
}

TEST_F(SurfaceTest, RegisteredOnTheGalleryPage)
{
    RegisterDuz3DSeries();
    RegisterDuz3DSeries();
    TDuzSeriesTypes& types = CheckDuzSeriesTypes();
    int found = 0;
    for (int i = 0; i < types.Count(); ++i)
        if (types[i]->SeriesClass == &TSurfaceSeries::StaticClassInfo()) {
            ++found;
            EXPECT_EQ(*types[i]->GalleryPage, QStringLiteral("3D"));
            EXPECT_EQ(*types[i]->Description, QStringLiteral("Surface"));
            EXPECT_EQ(types[i]->NumGallerySeries, 1);
        }
    EXPECT_EQ(found, 1) << "registered once however often the start-up runs";
}

}  // namespace
}  // namespace duz
