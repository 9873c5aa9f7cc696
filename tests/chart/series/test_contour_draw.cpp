// Contour lines on the recording canvas: which levels carry marks, the marks' angles along
// the lines, marks that would overlap, and the heights of levels in 3D.
#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzPen.h"
#include "chart/engine/Axis.h"
#include "chart/engine/Chart.h"
#include "chart/engine/Legend.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/series/Contour.h"
#include "chart/support/RecordingCanvas.h"
#include "GridRows.h"
#include "SeriesChartFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

namespace duz {
namespace {

using charttest::TCanvasCall;

// Also keeps the heights at which 3D lines and frames are drawn, before projection.
class HeightCanvas : public charttest::TRecordingCanvas {
public:
    using TRecordingCanvas::LineTo;
    using TRecordingCanvas::MoveTo3D;
    // Lines drawn at real coordinates, which the canvas rounds itself.
    void LineTo(double X, double Y) override
    {
        realLineTos.push_back({X, Y});
        TRecordingCanvas::LineTo(X, Y);
    }
    void MoveTo3D(float X, float Y, float Z) override
    {
        lineHeights.insert(int(std::lround(Y)));
        TRecordingCanvas::MoveTo3D(X, Y, Z);
    }
    void RectangleY(int Left, int Top, int Right, int Z0, int Z1) override
    {
        if (Pen()->Color() == FrameColor)
            frameHeights.push_back(Top);
        TRecordingCanvas::RectangleY(Left, Top, Right, Z0, Z1);
    }
    static constexpr TColor FrameColor = 0x123456;
    std::set<int> lineHeights;
    std::vector<int> frameHeights;
    std::vector<TPointFloat> realLineTos;
};

class ContourDrawTest : public charttest::SeriesChartTest {
protected:
    void SetUp() override
    {
        SeriesChartTest::SetUp();
        chart->Axes().SetVisible(false);  // no axis labels among the texts
        canvas = new HeightCanvas;
        chart->SetInternalCanvas(canvas);
        contour = new TContourSeries(chart.get());
        contour->SetParentChart(chart.get());
    }
    void Grid(const std::vector<std::vector<double>>& rows) { charttest::FillGridRows(contour, rows); }
    // A square pyramid on a 9 x 9 grid: 12 at the centre, 2 less per ring, 4 at the edge.
    void Pyramid()
    {
        std::vector<std::vector<double>> rows(9, std::vector<double>(9));
        for (int z = 0; z < 9; ++z)
            for (int x = 0; x < 9; ++x)
                rows[std::size_t(z)][std::size_t(x)] = 12 - 2 * std::max(std::abs(x - 4), std::abs(z - 4));
        Grid(rows);
    }
    void Levels(const std::vector<double>& values)
    {
        contour->SetAutomaticLevels(false);
        contour->Levels()->Clear();
        for (double v : values)
            contour->Levels()->AddLevel(clDuzColor, v);
    }
    void Draw()
    {
        canvas->ClearLog();
        canvas->lineHeights.clear();
        canvas->frameHeights.clear();
        canvas->realLineTos.clear();
        SeriesChartTest::Draw();
    }
    // The texts drawn, with the angle each was drawn at (0 for plain text).
    std::vector<std::pair<QString, int>> Texts() const
    {
        std::vector<std::pair<QString, int>> out;
        for (const TCanvasCall& c : canvas->Calls) {
            if (c.Op == QLatin1String("TextOut") || c.Op == QLatin1String("TextOut3D"))
                out.emplace_back(c.Text, 0);
            else if (c.Op == QLatin1String("RotateLabel"))
                out.emplace_back(c.Text, int(std::lround(c.Args[2])) % 360);
        }
        return out;
    }
    int CountText(const QString& Text) const
    {
        int n = 0;
        for (const auto& [text, angle] : Texts())
            n += text == Text;
        return n;
    }

    HeightCanvas* canvas = nullptr;
    TContourSeries* contour = nullptr;
};

TEST_F(ContourDrawTest, MarksOnEveryDrawEveryLevel)
{
    Pyramid();
    Levels({5, 6, 7, 8, 9});
    contour->Marks()->SetVisible(true);
    contour->Marks()->SetDrawEvery(2);
    contour->ContourMarks()->SetDensity(1);
    Draw();
    for (const char* level : {"5", "7", "9"})
        EXPECT_GT(CountText(QString::fromLatin1(level)), 0) << level;
    for (const char* level : {"6", "8"})
        EXPECT_EQ(CountText(QString::fromLatin1(level)), 0) << level;
}

TEST_F(ContourDrawTest, MarksTurnWithTheLine)
{
    // Round the ring the line runs right, down, left and up the screen: its marks stand
    // level on the horizontal sides, at 90 where the line runs down and 270 where it
    // runs up.
    Pyramid();
    Levels({5});
    contour->Marks()->SetVisible(true);
    contour->ContourMarks()->SetDensity(1);
    Draw();
    std::set<int> angles;
    for (const auto& [text, angle] : Texts())
        if (text == QLatin1String("5"))
            angles.insert(angle);
    EXPECT_TRUE(angles.count(0));
    EXPECT_TRUE(angles.count(90));
    EXPECT_TRUE(angles.count(270));
    EXPECT_EQ(contour->Marks()->MarksAngle(), 0) << "the marks' own angle is restored";
}

TEST_F(ContourDrawTest, LinesBrokenForMarksReachTheCanvasAtRealCoordinates)
{
    // The pieces between marks end part way along a line's steps: the canvas gets those
    // ends unrounded and rounds them itself (halves to even).
    Pyramid();
    Levels({5});
    contour->Marks()->SetVisible(true);
    contour->ContourMarks()->SetDensity(1);
    contour->ContourMarks()->SetMargin(1);
    Draw();
    ASSERT_FALSE(canvas->realLineTos.empty());
    bool fraction = false;
    for (const TPointFloat& p : canvas->realLineTos)
        fraction = fraction || p.X != std::floor(p.X) || p.Y != std::floor(p.Y);
    EXPECT_TRUE(fraction) << "a piece ending between two line points";
    std::vector<TCanvasCall> rounded;
    for (const TCanvasCall& c : canvas->Calls)
        if (c.Op == QLatin1String("LineTo"))
            rounded.push_back(c);
    ASSERT_EQ(rounded.size(), canvas->realLineTos.size());
    for (std::size_t k = 0; k < rounded.size(); ++k) {
        EXPECT_EQ(int(rounded[k].Args[0]), DuzRound(canvas->realLineTos[k].X)) << k;
        EXPECT_EQ(int(rounded[k].Args[1]), DuzRound(canvas->realLineTos[k].Y)) << k;
    }
}

TEST_F(ContourDrawTest, OverlappingMarksAreLeftOut)
{
    // Two lines of the level 2 only a few pixels apart: rows at Z 1, 1.05 and 1.1, and a
    // far row that widens the vertical axis.
    contour->SetIrregularGrid(true);
    const double zs[] = {1, 1.05, 1.1, 3};
    const double hs[] = {0, 4, 0, 0};
    for (int r = 0; r < 4; ++r)
        for (int x = 1; x <= 8; ++x)
            contour->AddXYZ(x, hs[r], zs[r]);
    Levels({2});
    contour->Marks()->SetVisible(true);
    contour->ContourMarks()->SetDensity(1);
    Draw();
    const int all = CountText(QStringLiteral("2"));
    contour->ContourMarks()->SetAntiOverlap(true);
    Draw();
    const int kept = CountText(QStringLiteral("2"));
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, all);
    // The drawn marks stay with the series' mark positions, one apiece.
    const TSeriesMarksPositions& drawn = contour->Marks()->Positions();
    ASSERT_EQ(drawn.Count(), kept);
    for (int a = 0; a < drawn.Count(); ++a)
        for (int b = a + 1; b < drawn.Count(); ++b)
            EXPECT_FALSE(DuzRectIntersects(drawn.Get(a)->Bounds(), drawn.Get(b)->Bounds()));
}

TEST_F(ContourDrawTest, PointersMarkEveryLinePointAndTheLoneTopPoint)
{
    // The level 12 is reached by the pyramid's top alone: it forms no line, and the
    // pointer marks that point instead.
    Pyramid();
    Levels({5, 12});
    contour->Pointer()->SetStyle(psCircle);
    contour->Pointer()->SetVisible(true);
    Draw();
    ASSERT_EQ(contour->Levels()->Get(1)->SegmentCount(), 0);
    std::size_t linePoints = 0;
    for (const TLevelSegment& s : contour->Levels()->Get(0)->Segments())
        linePoints += s.Points.size();
    ASSERT_GT(linePoints, 0u);
    std::size_t ellipses = 0;
    for (const TCanvasCall& c : canvas->Calls)
        ellipses += c.Op == QLatin1String("Ellipse");
    EXPECT_EQ(ellipses, linePoints + 1);

    contour->Pointer()->SetVisible(false);
    Draw();
    for (const TCanvasCall& c : canvas->Calls)
        EXPECT_NE(c.Op, QLatin1String("Ellipse"));
}

TEST_F(ContourDrawTest, In3DLevelsLieAtTheirHeightOrAtYPosition)
{
    chart->SetView3D(true);
    Pyramid();
    Levels({5, 9});
    contour->Frame()->Show();
    contour->Frame()->SetColor(HeightCanvas::FrameColor);
    contour->SetYPosition(7);
    const TChartAxis* v = contour->GetVertAxis();
    Draw();
    EXPECT_EQ(canvas->lineHeights, std::set<int>{v->CalcPosValue(7)});
    ASSERT_EQ(canvas->frameHeights.size(), 1u);
    EXPECT_EQ(canvas->frameHeights[0], v->CalcPosValue(7));

    contour->SetYPositionLevel(true);
    Draw();
    EXPECT_EQ(canvas->lineHeights, (std::set<int>{v->CalcPosValue(5), v->CalcPosValue(9)}));
    ASSERT_EQ(canvas->frameHeights.size(), 1u);
    EXPECT_EQ(canvas->frameHeights[0], v->CalcPosValue(9)) << "the frame at the last level's height";

    // Marks along the lines stand at the lines' depth, inside the chart's depth.
    contour->Marks()->SetVisible(true);
    contour->ContourMarks()->SetDensity(1);
    Draw();
    EXPECT_GT(CountText(QStringLiteral("9")), 0);
    EXPECT_GE(contour->Marks()->ZPosition, 0);
    EXPECT_LE(contour->Marks()->ZPosition, chart->DepthAxis()->IEndPos);
}

}  // namespace
}  // namespace duz

namespace duz {
namespace {

// The hidden series that fills the bands takes the contour's palette style along with
// its levels' colours.
TEST_F(ContourDrawTest, TheBandFillerTakesThePaletteStyle)
{
    Pyramid();
    Levels({5, 7, 9});
    contour->SetFilled(true);
    contour->SetPaletteStyle(psRainbow);
    Draw();
    ASSERT_NE(contour->FillSeries(), nullptr);
    EXPECT_EQ(contour->FillSeries()->PaletteStyle(), psRainbow);
    EXPECT_EQ(contour->FillSeries()->Palette().size(), 3u) << "the levels' palette stays";
}

}  // namespace
}  // namespace duz
