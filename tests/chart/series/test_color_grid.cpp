// The colour grid series: cells from a picture, grid lines, the extents that scale the
// vertical axis by Z, the click tests, and cells drawn into a picture.
#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzPen.h"
#include "chart/engine/Axis.h"
#include "chart/engine/Chart.h"
#include "chart/engine/Legend.h"
#include "chart/series/ColorGrid.h"
#include "chart/series/SeriesChartFixture.h"
#include "chart/support/RecordingCanvas.h"
#include "chart/support/RenderFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace duz {
namespace {

class ColorGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        chart = charttest::MakeFlatChart(400, 300);
        grid = charttest::AttachSeries<TColorGridSeries>(*chart);
    }
    void Regular(int nx, int nz)
    {
        grid->SetNumXValues(nx);
        grid->SetNumZValues(nz);
        for (int x = 1; x <= nx; ++x)
            for (int z = 1; z <= nz; ++z)
                grid->AddXYZ(x, x * 10 + z, z);
        grid->FillGridIndex();
    }
    std::unique_ptr<TBitmap> Draw()
    {
        return std::unique_ptr<TBitmap>(chart->DuzCreateBitmap(clWhite, chart->GetRectangle()));
    }
    std::unique_ptr<TChart> chart;
    TColorGridSeries* grid = nullptr;
};

// Counts the lines drawn in the grid's own pen colour (the axes and walls draw lines too),
// keeps where they stand, and draws them: column lines by X (or by depth on the X plane),
// row lines by Y.
class GridLineCanvas : public charttest::TRecordingCanvas {
public:
    static constexpr TColor GridColor = 0x123456;
    void DoVertLine(int X, int Y0, int Y1) override
    {
        Count(X);
        TRecordingCanvas::DoVertLine(X, Y0, Y1);
    }
    void VertLine3D(int X, int Top, int Bottom, int Z) override
    {
        Count(X);
        TRecordingCanvas::VertLine3D(X, Top, Bottom, Z);
    }
    void ZLine3D(int X, int Y, int Z0, int Z1) override
    {
        Count(X);
        TRecordingCanvas::ZLine3D(X, Y, Z0, Z1);
    }
    void DoHorizLine(int X0, int X1, int Y) override
    {
        if (Pen()->Color() == GridColor)
            rows.push_back(Y);
        TRecordingCanvas::DoHorizLine(X0, X1, Y);
    }
    void Count(int X)
    {
        if (Pen()->Color() == GridColor) {
            ++lines;
            columns.push_back(X);
        }
    }
    int lines = 0;
    std::vector<int> columns, rows;
};

TEST_F(ColorGridTest, EmptySeriesDrawsNothing)
{
    auto* canvas = new GridLineCanvas;
    chart->SetInternalCanvas(canvas);
    grid->Pen()->SetColor(GridLineCanvas::GridColor);
    EXPECT_NO_THROW(Draw());
    EXPECT_EQ(grid->Clicked(100, 100), -1);
    EXPECT_EQ(canvas->lines, 0);
    EXPECT_TRUE(canvas->rows.empty());
}

TEST_F(ColorGridTest, PictureBecomesCentredPoints)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixelColor(0, 2, QColor(255, 0, 0));  // bottom-left
    TBitmap picture;
    picture.SetImage(image);
    grid->SetBitmap(&picture);
    ASSERT_EQ(grid->Count(), 12);
    EXPECT_TRUE(grid->CenteredPoints());
    EXPECT_EQ(grid->NumXValues(), 4);
    EXPECT_EQ(grid->NumZValues(), 3);
    EXPECT_DOUBLE_EQ(grid->GetxValue(0), 1);
    EXPECT_DOUBLE_EQ(grid->GetZValue(0), 1);
    EXPECT_DOUBLE_EQ(grid->GetyValue(0), 255);
    EXPECT_EQ(grid->GetValueColor(0), TColor(255));
}

TEST_F(ColorGridTest, GridLinesEveryNColumns)
{
    auto* canvas = new GridLineCanvas;
    chart->SetInternalCanvas(canvas);
    Regular(10, 4);
    grid->Pen()->SetColor(GridLineCanvas::GridColor);
    grid->SetXGridEvery(3);
    Draw();
    std::vector<int> columns, rows;
    for (int x : {1, 4, 7, 10})
        columns.push_back(grid->GetHorizAxis()->CalcXPosValue(x));
    for (int z : {1, 2, 3, 4})
        rows.push_back(grid->GetVertAxis()->CalcYPosValue(z));
    EXPECT_EQ(canvas->columns, columns);
    EXPECT_EQ(canvas->rows, rows);
}

TEST_F(ColorGridTest, VerticalExtentIsTheDepth)
{
    Regular(3, 5);
    EXPECT_DOUBLE_EQ(grid->MinYValue(), grid->MinZValue());
    EXPECT_DOUBLE_EQ(grid->MaxYValue(), grid->MaxZValue());
    EXPECT_DOUBLE_EQ(grid->MaxZValue(), 6);  // a regular cell spans to the next unit
    grid->SetCenteredPoints(true);
    EXPECT_DOUBLE_EQ(grid->MinXValue(), 0.5);
    EXPECT_DOUBLE_EQ(grid->MaxXValue(), 3.5);
}

TEST_F(ColorGridTest, IrregularStepWithFewPointsIsOne)
{
    grid->SetIrregularGrid(true);
    grid->SetNumXValues(2);
    grid->SetNumZValues(2);
    grid->AddXYZ(1, 1, 1);
    grid->AddXYZ(3, 2, 1);
    grid->AddXYZ(1, 3, 2);
    // Only three points: no point 2 x NumZValues to measure the row step from.
    EXPECT_DOUBLE_EQ(grid->MaxZValue(), 3);
}

TEST_F(ColorGridTest, IrregularColumnStepByColumnCount)
{
    const struct {
        int Columns;
        std::vector<double> Xs;
        double MaxX;
    } rows[] = {
        {3, {2, 5, 9}, 9 + 4},  // measured between the last two columns
        {1, {5}, 5 + 5},        // one column: the first point's X
        {0, {5}, 5 + 1},        // no columns: no step, so 1
        {4, {2, 5}, 5 + 1},     // fewer points than columns: 1
    };
    for (const auto& row : rows) {
        grid->Clear();
        grid->SetIrregularGrid(true);
        grid->SetNumXValues(row.Columns);
        grid->SetNumZValues(1);
        for (double x : row.Xs)
            grid->AddXYZ(x, 1, 1);
        EXPECT_DOUBLE_EQ(grid->MaxXValue(), row.MaxX) << row.Columns << " columns";
    }
}

TEST_F(ColorGridTest, IrregularRowStepByRowCount)
{
    const struct {
        int Rows;
        std::vector<double> Zs;
        double MaxZ;
    } rows[] = {
        {2, {2, 5, 7, 9, 11}, 11 + 4},  // measured at points 2 and 4
        {1, {5}, 5 + 5},                // one row: the first point's Z
        {0, {5}, 5 + 1},                // no rows: no step, so 1
        {2, {2, 5}, 5 + 1},             // no point 4 to measure at: 1
    };
    for (const auto& row : rows) {
        grid->Clear();
        grid->SetIrregularGrid(true);
        grid->SetNumXValues(1);
        grid->SetNumZValues(row.Rows);
        for (double z : row.Zs)
            grid->AddXYZ(1, 1, z);
        EXPECT_DOUBLE_EQ(grid->MaxZValue(), row.MaxZ) << row.Rows << " rows";
    }
}

TEST_F(ColorGridTest, ClickFindsTheCell)
{
    Regular(4, 3);
    Draw();
    TChartAxis* h = grid->GetHorizAxis();
    TChartAxis* v = grid->GetVertAxis();
    // The middle of cell (2, 3): X 2.5, Z 3.5.
    const int index = grid->Clicked(h->CalcXPosValue(2.5), v->CalcPosValue(3.5));
    ASSERT_GE(index, 0);
    EXPECT_DOUBLE_EQ(grid->GetxValue(index), 2);
    EXPECT_DOUBLE_EQ(grid->GetZValue(index), 3);
    EXPECT_EQ(grid->Clicked(h->CalcXPosValue(9), v->CalcPosValue(3.5)), -1);
}

TEST_F(ColorGridTest, IrregularClickWalksTheGridLines)
{
    grid->SetIrregularGrid(true);
    const double xs[] = {1, 2, 4};
    const double zs[] = {1, 3};
    grid->SetNumXValues(3);
    grid->SetNumZValues(2);
    for (double z : zs)
        for (double x : xs)
            grid->AddXYZ(x, x + z, z);
    Draw();
    TChartAxis* h = grid->GetHorizAxis();
    TChartAxis* v = grid->GetVertAxis();
    const int index = grid->Clicked(h->CalcXPosValue(1.5), v->CalcPosValue(2));
    ASSERT_GE(index, 0);
    EXPECT_DOUBLE_EQ(grid->GetxValue(index), 1);
}

TEST_F(ColorGridTest, CellsAreFilledByTheirColourAndMissingOnesShowTheBackground)
{
    grid->SetNumXValues(2);
    grid->SetNumZValues(2);
    grid->AddXYZ(1, 0, 1, QString(), 0x0000FF);  // red
    grid->AddXYZ(2, 0, 1, QString(), 0xFF0000);  // blue
    grid->AddXYZ(1, 0, 2, QString(), 0x0000FF);
    grid->Pen()->SetVisible(false);
    std::unique_ptr<TBitmap> picture = Draw();
    const QImage& image = picture->Image();
    TChartAxis* h = grid->GetHorizAxis();
    TChartAxis* v = grid->GetVertAxis();
    const QColor red = image.pixelColor(h->CalcXPosValue(1.5), v->CalcPosValue(1.5));
    const QColor blue = image.pixelColor(h->CalcXPosValue(2.5), v->CalcPosValue(1.5));
    const QColor empty = image.pixelColor(h->CalcXPosValue(2.5), v->CalcPosValue(2.5));
    EXPECT_GT(red.red(), 200);
    EXPECT_LT(red.blue(), 60);
    EXPECT_GT(blue.blue(), 200);
    EXPECT_LT(blue.red(), 60);
    EXPECT_EQ(empty.red() > 200 && empty.green() > 200 && empty.blue() > 200, true)
        << "the empty cell shows the background";
}

// The cells stay at their values on inverted axes: the first row at the top of a vertical
// axis that runs downwards, the first column at the right of a horizontal one that runs
// leftwards. The same series is drawn again after each change of direction.
TEST_F(ColorGridTest, CellsFollowInvertedAxes)
{
    constexpr TColor First = 0x0000FF, Last = 0xFF0000, Other = 0x00FF00;
    grid->SetNumXValues(3);
    grid->SetNumZValues(2);
    for (int z = 1; z <= 2; ++z)
        for (int x = 1; x <= 3; ++x)
            grid->AddXYZ(x, 0, z, QString(), x == 1 && z == 1 ? First : x == 3 && z == 2 ? Last : Other);
    grid->Pen()->SetVisible(false);
    for (const bool smooth : {false, true})
        for (const int flip : {0, 1, 2, 3, 0}) {
            SCOPED_TRACE(testing::Message() << "smooth " << smooth << " inverted " << flip);
            grid->SetSmoothBitmap(smooth);
            chart->BottomAxis()->SetInverted(flip & 1);
            chart->LeftAxis()->SetInverted(flip & 2);
            std::unique_ptr<TBitmap> picture = Draw();
            ASSERT_NE(grid->Bitmap(), nullptr);
            ASSERT_FALSE(grid->Bitmap()->Empty()) << "drawn through the bitmap";
            TChartAxis* h = grid->GetHorizAxis();
            TChartAxis* v = grid->GetVertAxis();
            // The smooth stretch blends a little: the colour whose channel is strong.
            const auto at = [&](double X, double Z) {
                const QColor c = picture->Image().pixelColor(h->CalcXPosValue(X), v->CalcPosValue(Z));
                return TColor((c.red() > 200 ? 0xFF : 0) | (c.green() > 200 ? 0xFF00 : 0) |
                              (c.blue() > 200 ? 0xFF0000 : 0));
            };
            EXPECT_EQ(at(1.5, 1.5), First);
            EXPECT_EQ(at(3.5, 2.5), Last);
            EXPECT_EQ(at(3.5, 1.5), Other);
        }
}

// Two values 3,000 apart made a bitmap of nine million pixels, nearly all of them empty
// cells, and stretched it: a chart file of two points cost a second. Few points in a large
// grid are drawn cell by cell.
TEST_F(ColorGridTest, AFewPointsFarApartAreDrawnCellByCell)
{
    auto* canvas = new charttest::TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    grid->AddXYZ(1, 0, 1, QString(), 0x0000FF);
    grid->AddXYZ(3000, 0, 3000, QString(), 0xFF0000);
    grid->Pen()->SetVisible(false);
    chart->Draw();
    const TBitmap* bitmap = grid->Bitmap();
    const qint64 pixels = bitmap ? qint64(bitmap->Width()) * bitmap->Height() : 0;
    EXPECT_LT(pixels, 1000000) << "a bitmap of the empty cells";
    int red = 0, blue = 0;
    for (const charttest::TCanvasCall& call : canvas->CallsOf(QStringLiteral("RectangleWithZ"))) {
        red += call.BrushColor == TColor(0x0000FF);
        blue += call.BrushColor == TColor(0xFF0000);
    }
    EXPECT_EQ(red, 1);
    EXPECT_EQ(blue, 1);
}


// A grid of 40,000 columns (a chart file of a few kilobytes can ask for it) in a chart 400
// pixels wide: a hundred columns share each pixel. Every column was stroked by Qt, about
// 5 s under the sanitizers; a line is drawn only where it leaves the pixels of the one
// before, so the strokes are bounded by the chart's width. A grid of wide columns keeps
// every line.
TEST_F(ColorGridTest, ColumnsNarrowerThanAPixelShareTheirGridLines)
{
    struct Case {
        bool view3D;
        TCanvas3DPlane plane;
    };
    for (const Case c : {Case{false, cpZ}, Case{true, cpZ}, Case{true, cpY}}) {
        SCOPED_TRACE(testing::Message() << "3D " << c.view3D << " plane " << int(c.plane));
        for (const int columns : {40000, 12}) {
            grid->Clear();
            chart->SetView3D(c.view3D);
            grid->SetDrawPlane3D(c.plane);
            Regular(columns, 2);
            grid->Pen()->SetColor(GridLineCanvas::GridColor);
            auto* canvas = new GridLineCanvas;
            chart->SetInternalCanvas(canvas);
            ASSERT_NO_THROW(chart->Draw());
            // Every place a column's line falls on is drawn once: no column is lost.
            std::vector<int> places;
            for (int x = 1; x <= columns; ++x)
                if (const int at = grid->GetHorizAxis()->CalcXPosValue(x); places.empty() || places.back() != at)
                    places.push_back(at);
            EXPECT_EQ(canvas->columns, places);
            if (columns > chart->Width())
                EXPECT_LE(canvas->lines, chart->Width() + 2);
            else
                EXPECT_EQ(canvas->lines, columns);
        }
    }
}

}  // namespace
}  // namespace duz
