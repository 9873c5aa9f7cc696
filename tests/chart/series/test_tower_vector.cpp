// The tower and vector 3D series: extents, stacking shared by the towers of a chart, the
// order stacked towers are drawn in, and vectors drawn into a picture.
#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/canvas/DuzPath.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/engine/Axis.h"
#include "chart/engine/Chart.h"
#include "chart/engine/Legend.h"
#include "chart/engine/SeriesCompanions.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/series/BubbleCloud.h"
#include "chart/series/LineSeries.h"
#include "chart/series/Tower.h"
#include "chart/series/Vector3D.h"
#include "chart/support/RecordingCanvas.h"
#include "chart/series/SeriesChartFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>

namespace duz {
namespace {

// The tests work on plain TTowerSeries pointers and never delete them. Each series is given the
// chart both as constructor argument and as parent, so no test uses one after the fixture's chart
// is gone.
class TowerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The environment has to stand before the first TChart is constructed.
        charttest::EnsureChartEnvironment();
        chart = std::make_unique<TChart>();
        chart->SetBounds(0, 0, 400, 300);
        chart->SetView3D(true);
        chart->Legend()->SetVisible(false);
    }
    // Adds a series of four equal towers on a 2 by 2 grid. X is the outer loop, so the points
    // (1,1), (1,2), (2,1), (2,2) get the indexes 0 to 3 in that order. Equal heights mean that a
    // cube can only be told from its neighbours by its place, which is what CellOf relies on.
    TTowerSeries* AddTowers(double value)
    {
        auto* t = new TTowerSeries(chart.get());
        t->SetParentChart(chart.get());
        t->SetNumXValues(2);
        t->SetNumZValues(2);
        for (int x = 1; x <= 2; ++x)
            for (int z = 1; z <= 2; ++z)
                t->AddXYZ(x, value, z);
        // Filling the index here lets a test call GridIndex().At(x, z) before anything has been
        // drawn.
        t->FillGridIndex();
        return t;
    }
    // The point of tower series T whose cell a recorded cube stands in, from its place.
    static int CellOf(TTowerSeries* T, const charttest::TCanvasCall& Cube)
    {
        // Args 0 and 1 are compared as the cube's X range, 4 and 5 as its depth range; min and max
        // allow either end to come first. The tower at X 1 spans 0.5 to 1.5, so its centre lies
        // strictly inside and the centre at 2 lies outside. A cube of another series on the same
        // grid also matches, giving the index of T's point in that cell. The axis positions must
        // still be those of the drawing that recorded the cube.
        for (int i = 0; i < T->Count(); ++i) {
            const int x = T->GetHorizAxis()->CalcXPosValue(T->GetxValue(i));
            const int z = T->ParentChart()->DepthAxis()->CalcPosValue(T->GetZValue(i));
            if (std::min(Cube.Args[0], Cube.Args[1]) < x && x < std::max(Cube.Args[0], Cube.Args[1]) &&
                std::min(Cube.Args[4], Cube.Args[5]) < z && z < std::max(Cube.Args[4], Cube.Args[5]))
                return i;
        }
        return -1;
    }
    // The caller owns the picture. Many tests drop it at once, because they need only what drawing
    // leaves behind: laid out axes and the calls logged by the canvas.
    std::unique_ptr<TBitmap> Draw()
    {
        return std::unique_ptr<TBitmap>(chart->DuzCreateBitmap(clWhite, chart->GetRectangle()));
    }
    std::unique_ptr<TChart> chart;
};

TEST_F(TowerTest, ExtentsAndOrigin)
{
    TTowerSeries* t = AddTowers(2);
    // The points lie at 1 and 2 and each tower reaches half a unit to either side, hence 0.5 to
    // 2.5 in X and in Z.
    EXPECT_DOUBLE_EQ(t->MinXValue(), 0.5);
    EXPECT_DOUBLE_EQ(t->MaxXValue(), 2.5);
    EXPECT_DOUBLE_EQ(t->MinZValue(), 0.5);
    EXPECT_DOUBLE_EQ(t->MaxZValue(), 2.5);
    // All values are 2, so a maximum of 5 can only come from the origin.
    t->SetUseOrigin(true);
    t->SetOrigin(5);
    EXPECT_DOUBLE_EQ(t->MaxYValue(), 5) << "the range includes the origin";
    // Positions in pixels mean something only after the axes were laid out with the changed range,
    // so each origin setting is followed by a drawing before it is measured.
    Draw();
    // The tower of value 2 hangs from 5 down to 2.
    EXPECT_EQ(t->GetOriginPos(0), t->GetVertAxis()->CalcYPosValue(5));
    EXPECT_EQ(t->CalcYPos(0), t->GetVertAxis()->CalcYPosValue(2));
    t->SetUseOrigin(false);
    Draw();
    EXPECT_EQ(t->GetOriginPos(0), t->GetVertAxis()->IEndPos) << "from the bottom of the axis";
}

TEST_F(TowerTest, StackingIsSharedAndTheFirstTowerDrawsAll)
{
    auto* canvas = new charttest::TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    auto* line = new TLineSeries(chart.get());
    line->SetParentChart(chart.get());
    TTowerSeries* a = AddTowers(1);
    TTowerSeries* b = AddTowers(3);
    // With the colour range off every tower of a series has one colour, so the brush of a recorded
    // cube names its series.
    for (auto [t, colour] : {std::pair{a, TColor(0x0000FE)}, std::pair{b, TColor(0x00FE00)}}) {
        t->SetUseColorRange(false);
        t->SetSeriesColor(colour);
    }
    // The mode is set on b and read back from a, which shows that it belongs to the towers of the
    // chart together.
    b->SetStacked(tsStacked);
    EXPECT_EQ(a->Stacked(), tsStacked);
    EXPECT_TRUE(a->IsFirstTower()) << "a line series before the towers does not count";
    EXPECT_FALSE(b->IsFirstTower());
    // b starts where a's value 1 ends, and its own 3 on top of that gives the maximum 1 + 3 = 4.
    EXPECT_DOUBLE_EQ(b->PointOrigin(0, false), 1);
    EXPECT_DOUBLE_EQ(b->MaxYValue(), 4);
    canvas->ClearLog();
    Draw();
    // Drawn cell by cell, not series by series: within a cell the lower tower (a) first and
    // b's tower on top of it after.
    const std::vector<charttest::TCanvasCall> cubes = canvas->CallsOf(QStringLiteral("Cube"));
    ASSERT_EQ(cubes.size(), 8u) << "both series' towers, four cells each";
    for (std::size_t k = 0; k < cubes.size(); ++k)
        EXPECT_EQ(cubes[k].BrushColor, k % 2 == 0 ? TColor(0x0000FE) : TColor(0x00FE00)) << k;
    // CellOf searches a's points for both cubes, which works because the two series share one
    // grid. Screen Y grows downwards, so the smaller Args[2] below is the higher top.
    EXPECT_EQ(CellOf(a, cubes[0]), CellOf(a, cubes[1]));
    EXPECT_LT(cubes[1].Args[2], cubes[0].Args[2]) << "b's tower sits above a's";

    // The range is now in percent: 0 to 100 instead of the sum 4.
    a->SetStacked(tsStacked100);
    EXPECT_DOUBLE_EQ(b->MinYValue(), 0);
    EXPECT_DOUBLE_EQ(b->MaxYValue(), 100);
}

// Towers drawn together keep the drawing series' pen; a hovered tower's series puts its
// own pen on the canvas after the hover pen, and the towers after it keep that one.
TEST_F(TowerTest, StackedTowersKeepTheDrawingSeriesPen)
{
    auto* canvas = new charttest::TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    TTowerSeries* a = AddTowers(1);
    TTowerSeries* b = AddTowers(3);
    // Three distinct colours, these two and the hover pen's below, tell for every cube whose pen
    // was on the canvas.
    a->Pen()->SetColor(0x0000C0);
    b->Pen()->SetColor(0x00C000);
    b->SetStacked(tsStacked);
    canvas->ClearLog();
    Draw();
    std::vector<charttest::TCanvasCall> cubes = canvas->CallsOf(QStringLiteral("Cube"));
    ASSERT_EQ(cubes.size(), 8u);
    for (std::size_t k = 0; k < cubes.size(); ++k)
        EXPECT_EQ(cubes[k].PenColor, TColor(0x0000C0)) << k;

    b->Selected()->Hover()->Pen()->SetColor(0xC00000);
    b->Selected()->SetHoverIndex(b->GridIndex().At(1, 1));
    canvas->ClearLog();
    Draw();
    cubes = canvas->CallsOf(QStringLiteral("Cube"));
    ASSERT_EQ(cubes.size(), 8u);
    const auto hovered = std::find_if(cubes.begin(), cubes.end(),
                                      [](const charttest::TCanvasCall& c) { return c.PenColor == TColor(0xC00000); });
    ASSERT_NE(hovered, cubes.end());
    // Without a cube after the hovered one the last loop would check nothing. The step to hovered
    // + 1 is valid because the line before has ruled out the end.
    ASSERT_NE(hovered + 1, cubes.end()) << "towers are drawn after the hovered one";
    for (auto it = cubes.begin(); it != hovered; ++it)
        EXPECT_EQ(it->PenColor, TColor(0x0000C0));
    for (auto it = hovered + 1; it != cubes.end(); ++it)
        EXPECT_EQ(it->PenColor, TColor(0x00C000)) << "b's pen stays after its hovered tower";
}

TEST_F(TowerTest, StackedToHundredWithAllZeroSitsAtTheAxisEnd)
{
    // Every cell adds up to 0, so there is no total to take a percentage of. Top and origin are
    // both expected at the axis end, which leaves the tower without height.
    TTowerSeries* a = AddTowers(0);
    AddTowers(0);
    a->SetStacked(tsStacked100);
    Draw();
    EXPECT_EQ(a->CalcYPos(0), a->GetVertAxis()->IEndPos);
    EXPECT_EQ(a->GetOriginPos(0), a->GetVertAxis()->IEndPos);
}

TEST_F(TowerTest, GalleryStackAddsASecondSeries)
{
    TTowerSeries* a = AddTowers(1);
    TTowerSeries::SetSubGallery(a, 12);
    // The gallery call itself has to add the series. The count is asserted first because Series(1)
    // exists only if it did.
    ASSERT_EQ(chart->SeriesCount(), 2);
    auto* b = dynamic_cast<TTowerSeries*>(chart->Series(1));
    ASSERT_NE(b, nullptr);
    EXPECT_GT(b->Count(), 0);
    EXPECT_EQ(b->Stacked(), tsStacked);
}

// A null point's tower is left out unless the series ignores nulls ("Ignore Nulls" of its
// editor); the click test leaves it out only by its stored colour.
TEST_F(TowerTest, NullPointsFollowTheNullTreatment)
{
    auto* canvas = new charttest::TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    TTowerSeries* t = AddTowers(5);
    const int nullIndex = t->GridIndex().At(2, 2);
    t->SetNull(nullIndex, true);
    ASSERT_TRUE(t->IsNull(nullIndex));
    // One series runs through all cases and keeps its null point; only the treatment changes.
    // Three of four cubes means the null tower was left out.
    const struct {
        TTreatNullsStyle treat;
        std::size_t drawn;
        bool nullDrawn;
    } cases[] = {{tnDontPaint, 3, false}, {tnSkip, 3, false}, {tnIgnore, 4, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.treat));
        t->SetTreatNulls(c.treat);
        canvas->ClearLog();
        Draw();
        const std::vector<charttest::TCanvasCall> cubes = canvas->CallsOf(QStringLiteral("Cube"));
        EXPECT_EQ(cubes.size(), c.drawn);
        // The count alone would not show which tower is missing, so the cubes are also searched
        // for the null point's cell.
        const bool nullDrawn = std::any_of(cubes.begin(), cubes.end(),
                                           [&](const auto& d) { return CellOf(t, d) == nullIndex; });
        EXPECT_EQ(nullDrawn, c.nullDrawn);
    }
}

TEST_F(TowerTest, ClickFindsATower)
{
    TTowerSeries* t = AddTowers(5);
    Draw();
    const int index = t->GridIndex().At(1, 1);
    // A point inside the front face of tower (1, 1): its X, half way up, at its front depth.
    TCanvas3D* canvas = chart->Canvas();
    const int x = t->GetHorizAxis()->CalcXPosValue(1);
    const int y = (t->CalcYPos(index) + t->GetOriginPos(index)) / 2;
    // The tower at Z 1 spans 0.5 to 1.5 in depth, and 1 - 0.5 is its front face. X, the half
    // height and this depth are then projected to the screen pixel that is clicked.
    const int z = chart->DepthAxis()->CalcPosValue(1 - 0.5);
    const TPoint p = canvas->Calculate3DPosition(x, y, z);
    const int hit = t->Clicked(p.X, p.Y);
    // A miss gives -1, which must not go on to GetxValue as an index.
    ASSERT_GE(hit, 0);
    EXPECT_DOUBLE_EQ(t->GetxValue(hit), 1);
    EXPECT_EQ(t->Clicked(1, 1), -1);
}

// A visual block that remembers how it was asked to draw.
class TRecordedBlock : public TVisualBlock {
public:
    using TVisualBlock::TVisualBlock;
    // Size and place are copied at the moment of the call, so later changes to the block do not
    // reach the record. The pen is kept as a pointer, as the test asks whether it is the very pen
    // of the series.
    void DrawBlock(TDuzCanvas*, TDuzPen* Pen, TDuzBrush*, int, TColor Color, int Transparency) override
    {
        drawn.push_back({Color, Transparency, Size()->X(), Location()->X(), Pen});
    }
    // Empty, so that changing the block's properties starts no redraw.
    void Repaint() override {}
    struct Draw {
        TColor color;
        int transparency;
        float width, centre;
        TDuzPen* pen;
    };
    std::vector<Draw> drawn;
};

class EntityCanvas : public charttest::TRecordingCanvas {
public:
    void BeginEntity(const QString& Name, TVisualBlock* Block, TDuzTransform*) override
    {
        // Entities begun without a block are passed over, so the list names only those that belong
        // to a visual block.
        if (Block)
            blockEntities << Name;
    }
    QStringList blockEntities;
};

TEST_F(TowerTest, VisualTowersArePointBlocks)
{
    auto* canvas = new EntityCanvas;
    chart->SetInternalCanvas(canvas);
    TTowerSeries* t = AddTowers(5);
    t->SetTowerStyle(tsVisual);
    t->SetTransparency(30);
    const int index = t->GridIndex().At(1, 1);
    t->SetValueColor(index, 0x123456);
    auto* block = new TRecordedBlock(t);
    // Only one of the four points gets a block; the single recorded drawing below shows that the
    // other three do not borrow it.
    t->Visuals()->SetVisual(index, block);
    Draw();
    // Only the point with a block shows; it gets the tower's place, colour and settings.
    ASSERT_EQ(block->drawn.size(), 1u);
    EXPECT_EQ(block->drawn[0].color, TColor(0x123456));
    EXPECT_EQ(block->drawn[0].transparency, 30);
    EXPECT_EQ(block->drawn[0].pen, t->Pen());
    const TChartAxis* h = t->GetHorizAxis();
    // The tower at X 1 reaches from 0.5 to 1.5. Its width is the distance between those two axis
    // positions in pixels and its centre is their mean.
    EXPECT_FLOAT_EQ(block->drawn[0].width, float(h->CalcXPosValue(1.5) - h->CalcXPosValue(0.5)));
    EXPECT_FLOAT_EQ(block->drawn[0].centre, float((h->CalcXPosValue(1.5) + h->CalcXPosValue(0.5)) * 0.5));
    // The entity is named by the point's index as decimal text.
    EXPECT_EQ(canvas->blockEntities, QStringList{QString::number(index)});
}

TEST_F(TowerTest, HoveredTowerTakesTheHoverPen)
{
    auto* canvas = new charttest::TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    TTowerSeries* t = AddTowers(5);
    t->Selected()->Hover()->Pen()->SetColor(0x00FF00);
    const int hovered = t->GridIndex().At(2, 1);
    t->Selected()->SetHoverIndex(hovered);
    canvas->ClearLog();
    Draw();
    const std::vector<charttest::TCanvasCall> cubes = canvas->CallsOf(QStringLiteral("Cube"));
    ASSERT_EQ(cubes.size(), 4u);
    int hoveredCubes = 0;
    for (const charttest::TCanvasCall& cube : cubes) {
        const bool isHovered = CellOf(t, cube) == hovered;
        hoveredCubes += isHovered;
        EXPECT_EQ(cube.PenColor, isHovered ? TColor(0x00FF00) : t->Pen()->Color());
    }
    // If no cube matched the hovered cell, the loop would only have compared the series pen with
    // itself. Exactly one match proves the hover pen was seen.
    EXPECT_EQ(hoveredCubes, 1);
}

TEST_F(TowerTest, EachTransparentTowerIsBlendedOnThePlainCanvas)
{
    // A real canvas is needed here because the test reads pixels, not recorded calls.
    chart->SetInternalCanvas(new TDuzCanvas3D);
    TTowerSeries* t = AddTowers(5);
    t->SetUseColorRange(false);
    t->SetSeriesColor(0x0000FF);
    // Draws first and then works out the pixel, so the position always fits the picture it is read
    // from. The pixel lies half way up the front face of tower (1,1).
    auto colourAtTower = [&] {
        std::unique_ptr<TBitmap> picture = Draw();
        const int index = t->GridIndex().At(1, 1);
        const int y = (t->CalcYPos(index) + t->GetOriginPos(index)) / 2;
        const int z = chart->DepthAxis()->CalcPosValue(1 - 0.5);
        const TPoint p = chart->Canvas()->Calculate3DPosition(t->GetHorizAxis()->CalcXPosValue(1), y, z);
        return picture->Image().pixelColor(p.X, p.Y);
    };
    // A TColor holds red in its lowest byte, so 0x0000FF is QColor(255, 0, 0).
    EXPECT_EQ(colourAtTower(), QColor(255, 0, 0));
    t->SetTransparency(50);
    const QColor mixed = colourAtTower();
    // Red mixed half and half with white keeps its red at 255 while green rises from 0 to about
    // 127. The bounds are loose because other faces may lie behind this one.
    EXPECT_GT(mixed.red(), 200);
    EXPECT_GT(mixed.green(), 30) << "the background shows through";
}

TEST(Vector3D, ExtentsIncludeTheEndPointsAndVectorsAreDrawn)
{
    charttest::EnsureChartEnvironment();
    TChart chart;
    chart.SetBounds(0, 0, 300, 300);
    // In the flat view the axis positions are the pixels themselves, so no projection is needed to
    // find the segment in the picture.
    chart.SetView3D(false);
    chart.Legend()->SetVisible(false);
    auto* v = new TVector3DSeries(&chart);
    v->SetParentChart(&chart);
    v->AddVector(0, 0, 0, 10, 20, 30, QString(), 0x0000FF);
    // The only vector runs from (0, 0, 0) to (10, 20, 30), so the maxima come from its end point
    // and the minimum from its start.
    EXPECT_DOUBLE_EQ(v->MaxXValue(), 10);
    EXPECT_DOUBLE_EQ(v->MaxYValue(), 20);
    EXPECT_DOUBLE_EQ(v->MaxZValue(), 30);
    EXPECT_DOUBLE_EQ(v->MinZValue(), 0);
    EXPECT_EQ(v->EndXValues()->Name(), QStringLiteral("EndX"));

    // A wider pen covers the computed middle pixel even if rounding puts it one off the line.
    v->Pen()->SetWidth(3);
    std::unique_ptr<TBitmap> picture(chart.DuzCreateBitmap(clWhite, chart.GetRectangle()));
    const QImage& image = picture->Image();
    const int x = v->GetHorizAxis()->CalcXPosValue(5);
    const int y = v->GetVertAxis()->CalcYPosValue(10);
    const QColor c = image.pixelColor(x, y);
    // The white background also has a high red; it is the low blue that tells the line from it.
    EXPECT_GT(c.red(), 150);
    EXPECT_LT(c.blue(), 100) << "the segment's middle in the point's colour";

    // This series has no chart: sample values can be filled in without one. The ten asked for
    // leave the series' own number of 250 as it is.
    TVector3DSeries samples;
    samples.FillSampleValues(10);
    EXPECT_EQ(samples.Count(), 10);
    EXPECT_EQ(samples.NumSampleValues(), 250);
}

// Sample vectors: N of them on the spiral k + sin θ, θ = k·8π/N; none when asked for none
// (the series' own count only comes in through FillSampleValues).
TEST(Vector3D, SampleVectorsFollowTheSpiral)
{
    charttest::EnsureChartEnvironment();
    TVector3DSeries v;
    v.AddSampleValues(0);
    EXPECT_EQ(v.Count(), 0);
    v.AddSampleValues(3);
    ASSERT_EQ(v.Count(), 3);
    // k = 1 of 3: θ = 8π/3, r = 1.8.
    const double t = 8 * 3.14159265358979323846 / 3, s = std::sin(t), c = std::cos(t);
    // Here s is about 0.866 and c is -0.5. The vector starts at about (1.866, 1, -0.5) and ends at
    // about (2.732, 0.221, -1).
    EXPECT_NEAR(v.XValues()->Value[1], 1 + s, 1e-12);
    EXPECT_NEAR(v.YValues()->Value[1], 1, 1e-12);
    EXPECT_NEAR(v.ZValues()->Value[1], c, 1e-12);
    EXPECT_NEAR(v.EndXValues()->Value[1], 1 + 2 * s, 1e-12);
    EXPECT_NEAR(v.EndYValues()->Value[1], 1 + 1.8 * s * c, 1e-12);
    EXPECT_NEAR(v.EndZValues()->Value[1], 2 * c, 1e-12);
    EXPECT_FALSE(v.HasColorList()) << "sample vectors take the automatic colour";
}

// A line drawn in one of the test's colours: where it moved or drew to, and with which pen.
struct Stroke {
    QString op;
    int x, y;
    TColor pen;
    // Lets whole lists of strokes be compared, which checks their order as well.
    bool operator==(const Stroke&) const = default;
    // GoogleTest finds this by argument-dependent lookup and prints a failed stroke readably. The
    // stream is set back to decimal so that coordinates printed later do not come out in
    // hexadecimal.
    friend void PrintTo(const Stroke& S, std::ostream* Out)
    {
        *Out << S.op.toStdString() << '(' << S.x << ',' << S.y << ") pen " << std::hex << S.pen << std::dec;
    }
};

// The arrow heads of a rightward and of an upward vector: both heads point from the start to
// the end, their barbs ArrowWidth back along the line and ArrowHeight across it; a head pen
// with its own colour keeps it, one with the automatic colour takes the point's.
TEST(Vector3D, ArrowHeadsPointAlongTheVector)
{
    charttest::EnsureChartEnvironment();
    TChart chart;
    chart.SetBounds(0, 0, 300, 300);
    chart.SetView3D(false);
    chart.Legend()->SetVisible(false);
    auto* canvas = new charttest::TRecordingCanvas;
    chart.SetInternalCanvas(canvas);
    auto* v = new TVector3DSeries(&chart);
    v->SetParentChart(&chart);
    constexpr TColor Red = 0x0000FF, Blue = 0xFF0000, Green = 0x00FF00;
    // The first vector runs level at Y 5 from X 0 to 10, the second straight up at X 5 from Y 0 to
    // 10.
    v->AddVector(0, 5, 0, 10, 5, 0, QString(), Red);
    v->AddVector(5, 0, 0, 5, 10, 0, QString(), Blue);
    v->SetArrowWidth(6);
    v->SetArrowHeight(3);
    EXPECT_FALSE(v->StartArrow()->Visible());
    EXPECT_TRUE(v->EndArrow()->Visible());
    // The end arrow keeps this default throughout, and its heads come out red and blue with their
    // vectors. The start arrow is set to green further down and stays green for both.
    EXPECT_EQ(v->EndArrow()->Color(), TColor(0x20000000));

    // Draws once and keeps the moves and lines made in the three test colours, so axes and frame
    // in other colours do not get into the list. The picture is dropped at once, since only the
    // log matters.
    auto strokes = [&] {
        canvas->ClearLog();
        std::unique_ptr<TBitmap>(chart.DuzCreateBitmap(clWhite, chart.GetRectangle()));
        std::vector<Stroke> out;
        for (const charttest::TCanvasCall& c : canvas->Calls)
            if (c.Op == QLatin1String("MoveTo") || c.Op == QLatin1String("LineTo"))
                if (c.PenColor == Red || c.PenColor == Blue || c.PenColor == Green)
                    out.push_back({c.Op, int(c.Args[0]), int(c.Args[1]), c.PenColor});
        return out;
    };
    strokes();  // lays the axes out
    const int x0 = v->GetHorizAxis()->CalcXPosValue(0), x5 = v->GetHorizAxis()->CalcXPosValue(5),
              x10 = v->GetHorizAxis()->CalcXPosValue(10);
    const int y0 = v->GetVertAxis()->CalcYPosValue(0), y5 = v->GetVertAxis()->CalcYPosValue(5),
              y10 = v->GetVertAxis()->CalcYPosValue(10);
    const QString M = QStringLiteral("MoveTo"), L = QStringLiteral("LineTo");

    v->StartArrow()->Show();
    v->StartArrow()->SetColor(Green);
    // A start head points the same way as the vector, so its barbs lie outside the segment, at x0
    // - 6. For the upward vector, back along the line is + 6, because screen Y grows downwards.
    // Each vector is finished with its heads before the next one begins.
    const std::vector<Stroke> both{
        // rightward: the segment, the start head, the end head
        {M, x0, y5, Red}, {L, x10, y5, Red},
        {M, x0 - 6, y5 - 3, Green}, {L, x0, y5, Green}, {L, x0 - 6, y5 + 3, Green},
        {M, x10 - 6, y5 - 3, Red}, {L, x10, y5, Red}, {L, x10 - 6, y5 + 3, Red},
        // upward: the heads are symmetric to the vertical
        {M, x5, y0, Blue}, {L, x5, y10, Blue},
        {M, x5 - 3, y0 + 6, Green}, {L, x5, y0, Green}, {L, x5 + 3, y0 + 6, Green},
        {M, x5 - 3, y10 + 6, Blue}, {L, x5, y10, Blue}, {L, x5 + 3, y10 + 6, Blue},
    };
    EXPECT_EQ(strokes(), both);

    v->StartArrow()->Hide();
    v->EndArrow()->Hide();
    const std::vector<Stroke> segments{{M, x0, y5, Red}, {L, x10, y5, Red}, {M, x5, y0, Blue}, {L, x5, y10, Blue}};
    EXPECT_EQ(strokes(), segments);
}

}  // namespace
}  // namespace duz

namespace duz {
namespace {

class BubbleCloudTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        chart = charttest::MakeFlatChart(400, 300);
        cloud = charttest::AttachSeries<TBubbleCloudSeries>(*chart);
    }
    // Centres, radii and the sorted order are read only after a drawing, so the tests call this
    // again after every change. The picture itself is thrown away.
    void Draw() { std::unique_ptr<TBitmap>(chart->DuzCreateBitmap(clWhite, chart->GetRectangle())); }
    std::unique_ptr<TChart> chart;
    TBubbleCloudSeries* cloud = nullptr;
};

TEST_F(BubbleCloudTest, OnePointFillsAQuarterOfTheSmallerSide)
{
    cloud->Add(5);
    Draw();
    const TRect area = cloud->CloudArea();
    const int side = std::min(area.Right - area.Left, area.Bottom - area.Top);
    // The quarter is the radius: with a smaller side of 200 it is 50, and the circle is 100
    // across.
    EXPECT_NEAR(cloud->Radius(0), side * 0.25, 1e-9);
    EXPECT_EQ(cloud->Centers()[0].X, (area.Right - area.Left) / 2) << "no horizontal offset";
}

TEST_F(BubbleCloudTest, EqualValuesGiveNoSize)
{
    // Values without any spread give radius 0 once there are several of them, unlike the single
    // point above, which does get a size.
    cloud->Add(3);
    cloud->Add(3);
    cloud->Add(3);
    Draw();
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(cloud->Radius(i), 0);
}

TEST_F(BubbleCloudTest, LargestFirstAndRotationPlacesTheSecond)
{
    cloud->Add(2);
    cloud->Add(9);
    cloud->Add(5);
    cloud->SetRotation(90);
    Draw();
    // Drawing has reordered the points to 9, 5, 2, so index 0 is now the value added second.
    EXPECT_DOUBLE_EQ(cloud->GetyValue(0), 9) << "sorted descending";
    const TPoint a = cloud->Centers()[0], b = cloud->Centers()[1];
    EXPECT_GT(b.X, a.X);
    EXPECT_NEAR(b.Y, a.Y, 1) << "rotation 90: to the right";
    cloud->SetRotation(0);
    Draw();
    // Below means a larger Y on the screen.
    EXPECT_GT(cloud->Centers()[1].Y, cloud->Centers()[0].Y) << "rotation 0: below";
    // The second circle touches the first.
    EXPECT_NEAR(cloud->Distance(0, 1), cloud->Radius(0) + cloud->Radius(1), 1.5);
}

TEST_F(BubbleCloudTest, SeparationWidensTheLayout)
{
    // Already in descending order, so the indexes mean the same circles before and after the sort.
    for (double v : {9.0, 7.0, 5.0, 3.0})
        cloud->Add(v);
    Draw();
    // Measured before any separation is set, as the base for both comparisons.
    const double tight = cloud->Distance(0, 1);
    cloud->SetSeparation(10);
    Draw();
    // The 10 counts as percent here and as pixels for each of the two circles further down. A
    // distance of 100 would become 110 and then 120.
    EXPECT_NEAR(cloud->Distance(0, 1), tight * 1.1, 2);
    cloud->SetSeparationUnits(muPixels);
    Draw();
    EXPECT_NEAR(cloud->Distance(0, 1), tight + 20, 2);
}

// A circle that overlaps an earlier one is laid against that one instead, once: circle 9
// of this cloud overlaps circle 1, is placed again against circles 1 and 8, and stays there
// though it then reaches a little into circle 7.
TEST_F(BubbleCloudTest, AnOverlappingCircleIsPlacedAgainOnce)
{
    // The values descend, so circle 9 is the last and smallest one, with value 8.
    for (double v : {85, 83, 79, 69, 61, 56, 48, 39, 9, 8})
        cloud->Add(v);
    Draw();
    ASSERT_EQ(cloud->Centers().size(), 10u);
    // Tangents names the circle that each one was laid against, here the one that circle 9 had
    // overlapped.
    EXPECT_EQ(cloud->Tangents()[9], 1);
    EXPECT_NEAR(cloud->Distance(9, 1), cloud->Radius(9) + cloud->Radius(1), 1.5);
    EXPECT_NEAR(cloud->Distance(9, 8), cloud->Radius(9) + cloud->Radius(8), 1.5);
    // The distance falls more than 2 pixels short of the two radii, so this overlap is real and
    // not a matter of rounding.
    EXPECT_LT(cloud->Distance(9, 7), cloud->Radius(9) + cloud->Radius(7) - 2);
}

TEST_F(BubbleCloudTest, CirclesDoNotOverlapAndClicksFindThem)
{
    // Twelve different values from 20 down to 9 keep their indexes through the sort.
    for (int i = 0; i < 12; ++i)
        cloud->Add(20 - i);
    Draw();
    // Each pair is checked once; the 2.5 pixels allow for rounding.
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < i; ++j)
            EXPECT_GE(cloud->Distance(i, j) + 2.5, cloud->Radius(i) + cloud->Radius(j)) << i << " " << j;
    const TRect r = cloud->BubbleRect(3);
    EXPECT_EQ(cloud->Clicked((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2), 3);
    // The corner of the chart lies in no circle.
    EXPECT_EQ(cloud->Clicked(0, 0), -1);
}

}  // namespace
}  // namespace duz
