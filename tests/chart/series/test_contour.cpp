// The contour series: level lines traced cell by cell and joined, automatic and manual
// levels, the legend, and the lines drawn into a picture.
#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzPen.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/Legend.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/series/ColorGrid.h"
#include "chart/series/Contour.h"
#include "chart/series/Tower.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/series/SeriesColorPalette.h"
#include "chart/series/Series3DRegistration.h"
#include "chart/series/SmoothPoints.h"
#include "chart/series/Surface.h"
#include "chart/series/WaterFall.h"
#include "chart/support/PropertyStream.h"
#include "chart/series/SeriesChartFixture.h"
#include "GridRows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace duz {
namespace {

class ContourTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        chart = charttest::MakeFlatChart(400, 300);
        contour = charttest::AttachSeries<TContourSeries>(*chart);
    }
    // The outer vector runs along Z and each inner one along X, and grid positions count from 1:
    // in {{0, 2}, {0, 2}} both heights of 2 stand at X = 2.
    void Grid(const std::vector<std::vector<double>>& rows) { charttest::FillGridRows(contour, rows); }
    // Automatic levels go off first, so that the list holds just the given values. They stay in
    // the given order, unsorted, since tests read them back through Level(i) and some pass them
    // descending or repeated. clDuzColor leaves a level without a colour of its own.
    void ManualLevels(const std::vector<double>& values)
    {
        contour->SetAutomaticLevels(false);
        contour->Levels()->Clear();
        for (double v : values)
            contour->Levels()->AddLevel(clDuzColor, v);
    }
    const TContourLevel& Level(int i) const { return *contour->Levels()->Get(i); }
    std::unique_ptr<TBitmap> Draw()
    {
        return std::unique_ptr<TBitmap>(chart->DuzCreateBitmap(clWhite, chart->GetRectangle()));
    }

    std::unique_ptr<TChart> chart;
    TContourSeries* contour = nullptr;
};

// The size is tested first, so front() and back() are not reached for an empty line, and a piece
// of two points does not count as a loop. The ends may differ by rounding, hence 1e-9 and not
// equality.
bool Closed(const TLevelSegment& s)
{
    return s.Points.size() > 2 && std::abs(s.Points.front().X - s.Points.back().X) < 1e-9 &&
           std::abs(s.Points.front().Y - s.Points.back().Y) < 1e-9;
}

// --- tracing -------------------------------------------------------------------------------------

TEST_F(ContourTest, TracingEdgeCases)
{
    struct Case {
        const char* name;
        std::vector<std::vector<double>> rows;
        double level;
        int segments;
        bool closed;
    };
    const Case cases[] = {
        // A flat cell at the level: four sides joined into one closed line.
        {"flat cell at the level", {{1, 1}, {1, 1}}, 1, 1, true},
        // One point above its neighbours: one closed line round it.
        {"single peak", {{0, 0, 0}, {0, 2, 0}, {0, 0, 0}}, 1, 1, true},
        // A level equal to the cell's largest corner is still traced there.
        {"level at the maximum", {{1, 1}, {0, 0}}, 1, 1, false},
        // One corner touching the level forms no line.
        {"corner touches", {{0, 0}, {0, 1}}, 1, 0, false},
        {"nothing crosses", {{0, 0}, {0, 0}}, 5, 0, false},
        {"one row", {{0, 1, 2}}, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        contour->Clear();
        Grid(c.rows);
        ManualLevels({c.level});
        // Starting from -1 proves that the 1 expected below was written by this run of
        // CalculateLevels and is not left over from the case before. That holds even for a single
        // row, where there is no cell to trace.
        contour->INextXCell = contour->INextZCell = -1;
        contour->CalculateLevels();
        EXPECT_EQ(contour->INextXCell, 1) << "the cells are walked to their next neighbours";
        EXPECT_EQ(contour->INextZCell, 1);
        ASSERT_EQ(Level(0).SegmentCount(), c.segments);
        // Without segments there is no element 0 to look at, so the closed flag in the rows
        // expecting 0 segments is not compared.
        if (c.segments)
            EXPECT_EQ(Closed(Level(0).Segments()[0]), c.closed);
    }
}

TEST_F(ContourTest, ANullCornerLeavesItsCellOut)
{
    Grid({{0, 0, 0}, {0, 2, 0}, {0, 0, 0}});
    // Point (1, 1) is a corner of the whole grid and belongs to one of its four cells. Leaving
    // that cell out takes a quarter from the ring round the peak, and the pieces of the other
    // three still join into one line.
    contour->SetNull(contour->GridIndex().At(1, 1));
    ManualLevels({1});
    contour->CalculateLevels();
    ASSERT_EQ(Level(0).SegmentCount(), 1);
    EXPECT_FALSE(Closed(Level(0).Segments()[0])) << "the line stays open at the null cell";
}

TEST_F(ContourTest, PiecesJoinWithinTheTolerance)
{
    ManualLevels({1});
    TContourLevel* level = contour->Levels()->Get(0);
    // AddSegmentLine has no level argument: it adds to TheLevel, which must be set before the
    // first piece.
    contour->TheLevel = level;
    contour->AddSegmentLine({0, 0}, {1, 0});
    // This start lies 0.00005 off the open end (1, 0) in X and in Y and still joins. The next
    // piece starts 0.0002 away from (2, 0) and opens a second line, so the tolerance lies between
    // the two distances.
    contour->AddSegmentLine({1.00005, 0.00005}, {2, 0});
    EXPECT_EQ(level->SegmentCount(), 1);
    // Two pieces have four ends, but the shared one is stored once, which leaves 3 points.
    EXPECT_EQ(level->Segments()[0].Count, 3);
    contour->AddSegmentLine({2.0002, 0}, {3, 0});
    EXPECT_EQ(level->SegmentCount(), 2);
    // A piece that touches both open ends merges them into one line, in path order.
    contour->AddSegmentLine({2, 0}, {2.0002, 0});
    // The bridging piece adds no points, since both its ends are there already: 3 of the first
    // line and 2 of the second give the 5 below. The merged line must run from X = 0 to X = 3
    // without turning back.
    ASSERT_EQ(level->SegmentCount(), 1);
    const TLevelPoints& p = level->Segments()[0].Points;
    ASSERT_EQ(p.size(), 5u);
    EXPECT_DOUBLE_EQ(p.front().X, 0);
    EXPECT_DOUBLE_EQ(p.back().X, 3);
}

TEST_F(ContourTest, CellTrianglesFollowTheMethodsCases)
{
    Grid({{0, 2}, {0, 2}});  // heights rise along X; the centre is at 1
    // The two numbers bound the levels that are of interest; Prepare compares the heights of a
    // cell with them and tells whether the cell is worth tracing. Here both are 1, the one level
    // passed to Loop.
    TLevelDifs difs(1, 1, contour);
    // The corners are passed in order round the cell, (1, 1), (2, 1), (2, 2), (1, 2), so that
    // neighbours in the list share a side. The triangles stand on those sides, and another order
    // would put them across the cell.
    ASSERT_TRUE(difs.Prepare(contour->GridIndex().At(1, 1), contour->GridIndex().At(2, 1),
                             contour->GridIndex().At(2, 2), contour->GridIndex().At(1, 2), true));
    std::vector<std::pair<TLevelPoint, TLevelPoint>> pieces;
    difs.Loop(1, [&](const TLevelPoint& a, const TLevelPoint& b) { pieces.emplace_back(a, b); });
    // The line x = 1.5 through the centre: bottom and top triangles give a vertex-to-side
    // piece each, the side triangles nothing.
    ASSERT_EQ(pieces.size(), 2u);
    for (const auto& [a, b] : pieces) {
        EXPECT_DOUBLE_EQ(a.X, 1.5);
        EXPECT_DOUBLE_EQ(b.X, 1.5);
    }
    // Heights of 0 to 2 lie wholly below the range 5 to 6, so Prepare answers false and the cell
    // needs no Loop.
    TLevelDifs above(5, 6, contour);
    EXPECT_FALSE(above.Prepare(contour->GridIndex().At(1, 1), contour->GridIndex().At(2, 1),
                               contour->GridIndex().At(2, 2), contour->GridIndex().At(1, 2), true));
}

TEST_F(ContourTest, EachTriangleFollowsTheMethodsCaseTable)
{
    // Corner 1 at (1, 1) and corner 2 at (2, 1) take the heights s1 and s2, the far corners
    // 3 (2, 2) and 4 (1, 2) a height that puts the centre (1.5, 1.5) at s0; each is -1, 0 or
    // 1 against the level 0. Triangle m joins corner m, the centre and the next corner. Its
    // piece is where its plane meets the level: a side when two vertices lie on it, a vertex
    // and the opposite side, or two sides; a triangle lying wholly on the level gives its
    // side from the next corner back to corner m. Loop hands the pieces over triangle by
    // triangle.
    const TLevelPoint corner[5] = {{1.5, 1.5}, {1, 1}, {2, 1}, {2, 2}, {1, 2}};
    // The three loops give all 27 combinations of signs, so the triangle on corners 1 and 2 meets
    // each row of the case table once.
    for (int s1 = -1; s1 <= 1; ++s1)
        for (int s0 = -1; s0 <= 1; ++s0)
            for (int s2 = -1; s2 <= 1; ++s2) {
                SCOPED_TRACE(testing::Message() << "signs " << s1 << " " << s0 << " " << s2);
                // The centre is the mean of the four corners, so this solves (s1 + s2 + 2 * far) /
                // 4 = s0 for far. Signs -1, 1, -1 give (4 + 1 + 1) / 2 = 3, and the mean (-1 - 1 +
                // 3 + 3) / 4 is 1 again.
                const double far = (4.0 * s0 - s1 - s2) / 2;
                const double height[5] = {double(s0), double(s1), double(s2), far, far};
                contour->Clear();
                Grid({{double(s1), double(s2)}, {far, far}});
                // The far height stays between -3 and 3, so a range of -10 to 10 makes Prepare
                // accept every combination, the flat cell at 0 included.
                TLevelDifs difs(-10, 10, contour);
                ASSERT_TRUE(difs.Prepare(contour->GridIndex().At(1, 1), contour->GridIndex().At(2, 1),
                                         contour->GridIndex().At(2, 2), contour->GridIndex().At(1, 2), true));
                std::vector<std::pair<TLevelPoint, TLevelPoint>> pieces;
                difs.Loop(0, [&](const TLevelPoint& A, const TLevelPoint& B) { pieces.emplace_back(A, B); });

                std::vector<std::pair<TLevelPoint, TLevelPoint>> expected;
                for (int m = 1; m <= 4; ++m) {
                    // Index 0 is the centre in both tables, and the last triangle wraps round from
                    // corner 4 to corner 1.
                    const int v[3] = {m, 0, m == 4 ? 1 : m + 1};
                    std::vector<TLevelPoint> on;
                    // Each side is walked from its start to the next vertex. A vertex on the level
                    // is noted only as the start of a side, and a crossing needs strictly opposite
                    // signs, so a vertex at 0 is not counted a second time by the sides that meet
                    // there.
                    for (int k = 0; k < 3; ++k) {
                        const int a = v[k], b = v[(k + 1) % 3];
                        if (height[a] == 0)
                            on.push_back(corner[a]);
                        if (height[a] * height[b] < 0) {
                            // Heights 1 and -3 give t = 1 / (1 + 3) = 0.25, a quarter of the way
                            // from a to b. The divisor cannot be 0, because the two signs differ.
                            const double t = height[a] / (height[a] - height[b]);
                            on.push_back({corner[a].X + t * (corner[b].X - corner[a].X),
                                          corner[a].Y + t * (corner[b].Y - corner[a].Y)});
                        }
                    }
                    // All three vertices on the level would give three sides. Only the outer one
                    // is kept, from the next corner to corner m; the other two run to the centre,
                    // inside the cell. A cell that is flat at the level so yields its four outer
                    // sides, which CalculateLevels joins into a closed line.
                    if (on.size() == 3)
                        on = {corner[v[2]], corner[v[0]]};
                    // One point alone means that the triangle touches the level with a single
                    // vertex, which makes no piece.
                    if (on.size() == 2)
                        expected.emplace_back(on[0], on[1]);
                }
                ASSERT_EQ(pieces.size(), expected.size());
                // Points are compared with a tolerance, since both sides interpolate in floating
                // point. Below, a piece may run in either direction, but the order of the pieces
                // must match, as it follows the triangles.
                const auto same = [](const TLevelPoint& P, const TLevelPoint& Q) {
                    return std::abs(P.X - Q.X) < 1e-12 && std::abs(P.Y - Q.Y) < 1e-12;
                };
                for (std::size_t i = 0; i < pieces.size(); ++i) {
                    const auto& [a, b] = pieces[i];
                    const auto& [p, q] = expected[i];
                    EXPECT_TRUE((same(a, p) && same(b, q)) || (same(a, q) && same(b, p))) << "piece " << i;
                }
            }
}

TEST_F(ContourTest, BandFillGivesThePartOfATriangleBetweenTwoLevels)
{
    // Corners 0, 10, 10, 0 give triangles whose heights span 0..10 round a centre of 5.
    Grid({{0, 10}, {0, 10}});
    // The range spans all the heights, so Prepare accepts the cell; the band to be filled is
    // passed to LoopFill separately and may be narrower.
    TLevelDifs difs(0, 10, contour);
    ASSERT_TRUE(difs.Prepare(contour->GridIndex().At(1, 1), contour->GridIndex().At(2, 1),
                             contour->GridIndex().At(2, 2), contour->GridIndex().At(1, 2), false));
    std::vector<std::size_t> sizes;
    // In a triangle with heights 0, 5 and 10 the side 0 to 5 is cut at 2, the side 5 to 10 at 8,
    // and the side 0 to 10 at both. Those four cuts and the vertex at 5 make the polygon of five
    // points counted below.
    difs.LoopFill(2, 8, [&](const std::vector<TLevelPoint3D>& p) {
        sizes.push_back(p.size());
        for (const TLevelPoint3D& v : p) {
            EXPECT_GE(v.Z, 2);
            EXPECT_LE(v.Z, 8);
        }
    });
    // Bottom and top triangles (0, 5, 10): one vertex below, one inside, one above.
    EXPECT_EQ(std::count(sizes.begin(), sizes.end(), 5u), 2);
    sizes.clear();
    // The band lies above all the heights. The callback must not be called at all: a call with an
    // empty polygon would push a 0 and fail the check.
    difs.LoopFill(20, 30, [&](const std::vector<TLevelPoint3D>& p) { sizes.push_back(p.size()); });
    EXPECT_TRUE(sizes.empty());
}

TEST_F(ContourTest, ManualLevelsInDescendingOrderAreTraced)
{
    Grid({{0, 0, 0}, {0, 4, 0}, {0, 0, 0}});
    // Level 3 comes before level 1, so the tracing may not stop at a value lower than the one
    // before. Each level gives its own line round the peak of 4.
    ManualLevels({3, 1});
    contour->CalculateLevels();
    EXPECT_EQ(Level(0).SegmentCount(), 1);
    EXPECT_EQ(Level(1).SegmentCount(), 1);
}

// --- levels --------------------------------------------------------------------------------------

TEST_F(ContourTest, AutomaticLevelsSpanTheHeights)
{
    // Two rows of five points with heights 0 to 9. Ten levels over that range lie 9 / (10 - 1) = 1
    // apart, so level i stands at i, with the first at the minimum and the last at the maximum.
    for (int i = 0; i < 10; ++i)
        contour->AddXYZ(i % 5, i, i / 5);
    Draw();
    ASSERT_EQ(contour->Levels()->Count(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_DOUBLE_EQ(Level(i).UpToValue(), i);
    EXPECT_TRUE(contour->AutomaticLevels());

    // A single level leaves no interval to divide the range by, 1 - 1 being 0, so it has to be a
    // case of its own: the level takes the lowest height.
    contour->SetNumLevels(1);
    contour->CreateAutoLevels();
    ASSERT_EQ(contour->Levels()->Count(), 1);
    EXPECT_DOUBLE_EQ(Level(0).UpToValue(), 0);
}

TEST_F(ContourTest, EditingALevelMakesTheLevelsManual)
{
    for (int i = 0; i < 10; ++i)
        contour->AddXYZ(i % 5, i, i / 5);
    contour->CreateAutoLevels();
    // Changing one value is enough to make the whole list manual. Otherwise the next automatic
    // rebuild would overwrite the 3.5.
    contour->Levels()->Get(3)->SetUpToValue(3.5);
    EXPECT_FALSE(contour->AutomaticLevels());
    EXPECT_TRUE(contour->IsLevelsStored());
    contour->SetAutomaticLevels(true);
    EXPECT_EQ(contour->Levels()->Count(), 0) << "rebuilt before the next drawing";

    ManualLevels({1, 2});
    // Raising the count of manual levels appends levels that repeat the last value, 2, with no
    // colour of their own; they are not spread over the heights.
    contour->SetNumLevels(5);
    ASSERT_EQ(contour->Levels()->Count(), 5);
    for (int i = 2; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(Level(i).UpToValue(), 2);
        EXPECT_EQ(Level(i).Color(), TColor(clDuzColor));
    }
}

TEST_F(ContourTest, CopyingASeriesGivesManualLevels)
{
    for (int i = 0; i < 10; ++i)
        contour->AddXYZ(i % 5, i, i / 5);
    contour->CreateAutoLevels();
    TContourSeries copy;
    // The levels are taken over as they stand in the source. They have to be manual in the copy,
    // because automatic ones would be computed again from its heights.
    copy.Assign(contour);
    EXPECT_FALSE(copy.AutomaticLevels());
    ASSERT_EQ(copy.Levels()->Count(), 10);
    EXPECT_DOUBLE_EQ(copy.Levels()->Get(9)->UpToValue(), 9);
}

TEST_F(ContourTest, LevelCopyAndColour)
{
    ManualLevels({1, 2});
    TContourLevel* a = contour->Levels()->Get(0);
    a->SetText(QStringLiteral("low"));
    a->Pen()->SetWidth(3);
    // Put copies the settings into the level at index 1 and does not store the pointer: the value
    // changes from 2 to 1 and the pen of width 3 comes along, while the text stays behind.
    contour->Levels()->Put(1, a);
    EXPECT_DOUBLE_EQ(Level(1).UpToValue(), 1);
    EXPECT_EQ(Level(1).Text(), QString()) << "the text is not copied";
    EXPECT_FALSE(Level(1).DefaultPen());

    // The level still holds clDuzColor, so InternalColor has to look further; with a colour for
    // each point switched off it ends at the series colour.
    contour->SetColorEachPoint(false);
    contour->SetSeriesColor(0x123456);
    EXPECT_EQ(Level(1).InternalColor(), TColor(0x123456));
}

TEST_F(ContourTest, LegendListsLevelsHighestFirst)
{
    ManualLevels({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    // Every second of ten levels leaves 10 / 2 = 5 items. Item i stands for level 9 - 2 * i, so
    // the legend starts at the top value and ends at level 1, without level 0.
    contour->SetLegendEvery(2);
    ASSERT_EQ(contour->CountLegendItems(), 5);
    const int expected[] = {9, 7, 5, 3, 1};
    for (int item = 0; item < 5; ++item)
        EXPECT_EQ(contour->CalcLegendIndex(item), expected[item]);
    // LegendString takes a legend item and not a level index: item 0 is level 9, whose value is 9.
    EXPECT_EQ(contour->LegendString(0, ltsXValue), QStringLiteral("9"));
}

TEST_F(ContourTest, MarksSettings)
{
    TContourMarks* m = contour->ContourMarks();
    m->SetDensity(0);
    EXPECT_EQ(m->Density(), 1);
    TContourSeries other;
    other.ContourMarks()->SetAntiOverlap(true);
    other.ContourMarks()->SetAtSegments(false);
    other.ContourMarks()->SetColorLevel(true);
    other.ContourMarks()->SetDensity(7);
    other.ContourMarks()->SetMargin(3);
    m->Assign(other.ContourMarks());
    EXPECT_TRUE(m->AntiOverlap());
    EXPECT_FALSE(m->AtSegments());
    EXPECT_TRUE(m->ColorLevel());
    EXPECT_EQ(m->Density(), 7);
    EXPECT_EQ(m->Margin(), 3);
}

TEST_F(ContourTest, PerPointMarksBeyondTheLevelsAnswerThePointsHeight)
{
    Grid({{0, 1, 2}, {3, 4, 5}});
    ManualLevels({1});
    contour->ContourMarks()->SetAtSegments(false);
    // With AtSegments off, GetMarkValue first takes the index as that of a level, so 0 answers the
    // value of the only level. Index 4 has no level, and the height of point 4 answers instead of
    // a read beyond the list.
    EXPECT_DOUBLE_EQ(contour->GetMarkValue(0), 1);
    EXPECT_DOUBLE_EQ(contour->GetMarkValue(4), contour->GetyValue(4));
    contour->Marks()->SetVisible(true);
    EXPECT_NO_THROW(Draw());
}

using charttest::PropertiesOf;
using charttest::ReadInto;

TEST_F(ContourTest, ManualLevelsAndSettingsSurviveTheStream)
{
    TContourSeries automatic;
    const QByteArray plain = PropertiesOf(&automatic);
    EXPECT_FALSE(plain.contains("Levels")) << "automatic levels are not stored";

    ManualLevels({1.5, 4});
    contour->Levels()->Get(1)->SetColor(0x00FF00);
    contour->Levels()->Get(1)->Pen()->SetWidth(3);
    contour->SetYPositionLevel(true);
    contour->ContourMarks()->SetDensity(7);
    contour->SetNumXValues(12);
    contour->SetUsePalette(true);
    TContourSeries copy;
    // The copy is a fresh series, and nothing but the stream connects it with the source, so the
    // settings checked below must have passed through it.
    ReadInto(&copy, PropertiesOf(contour));
    EXPECT_FALSE(copy.AutomaticLevels());
    ASSERT_EQ(copy.Levels()->Count(), 2);
    EXPECT_DOUBLE_EQ(copy.Levels()->Get(0)->UpToValue(), 1.5);
    EXPECT_EQ(copy.Levels()->Get(1)->Color(), TColor(0x00FF00));
    EXPECT_EQ(copy.Levels()->Get(1)->Pen()->Width(), 3);
    // Only level 1 was given a pen. Level 0 must come back still using the series' pen, so reading
    // may not create one for it.
    EXPECT_TRUE(copy.Levels()->Get(0)->DefaultPen());
    EXPECT_TRUE(copy.YPositionLevel());
    EXPECT_EQ(copy.ContourMarks()->Density(), 7);
    EXPECT_EQ(copy.NumXValues(), 12);
    EXPECT_TRUE(copy.UsePalette());
    EXPECT_FALSE(copy.UseColorRange());
}

// --- drawing -------------------------------------------------------------------------------------

TEST_F(ContourTest, EqualLevelsEndTheRun)
{
    Grid({{0, 0, 0, 0}, {0, 4, 4, 0}, {0, 4, 4, 0}, {0, 0, 0, 0}});
    // Level 3 would cut the plateau of 4 just as 1 and 2 do. It stays without segments because the
    // tracing stops at the second 2, and what comes after a repeated value is not reached.
    ManualLevels({1, 2, 2, 3});
    Draw();
    EXPECT_GT(Level(0).SegmentCount(), 0);
    EXPECT_GT(Level(1).SegmentCount(), 0);
    EXPECT_EQ(Level(2).SegmentCount(), 0);
    EXPECT_EQ(Level(3).SegmentCount(), 0);
}

TEST_F(ContourTest, LinesAreDrawnInTheirLevelColours)
{
    Grid({{0, 0, 0, 0, 0}, {0, 4, 4, 4, 0}, {0, 4, 8, 4, 0}, {0, 4, 4, 4, 0}, {0, 0, 0, 0, 0}});
    ManualLevels({2});
    contour->Levels()->Get(0)->SetColor(0x0000FF);  // red
    // The level has no pen of its own and is drawn with the series' pen, which is how this width
    // reaches it; the colour comes from the level.
    contour->Pen()->SetWidth(3);
    std::unique_ptr<TBitmap> picture = Draw();
    const QImage& image = picture->Image();
    // The level-2 line runs half way between the border and the first ring: find red
    // pixels on the row through the centre.
    TChartAxis* h = contour->GetHorizAxis();
    TChartAxis* v = contour->GetVertAxis();
    // Z = 3 is the row through the centre. From X = 1 to X = 3 it crosses the line once, at X =
    // 1.5, where the height is half way between 0 and 4.
    const int y = v->CalcPosValue(3);
    int red = 0;
    for (int x = h->CalcXPosValue(1); x <= h->CalcXPosValue(3); ++x) {
        const QColor c = image.pixelColor(x, y);
        // The limits leave room for a line pixel blended a little with its surroundings, while the
        // white background fails on green and blue.
        red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
    }
    EXPECT_GT(red, 0);
}

TEST_F(ContourTest, MarkAnglesFollowTheLine)
{
    // A horizontal line (constant Z) and a vertical one (constant X) of one level each.
    struct Case {
        const char* name;
        std::vector<std::vector<double>> rows;
    };
    // Heights 0 and 4 put level 2 half way between them: along Z = 1.5 for two rows of eight,
    // along X = 1.5 for eight rows of two. Both lines are long enough to carry marks.
    const Case cases[] = {
        {"horizontal", {{0, 0, 0, 0, 0, 0, 0, 0}, {4, 4, 4, 4, 4, 4, 4, 4}}},
        {"vertical", {{0, 4}, {0, 4}, {0, 4}, {0, 4}, {0, 4}, {0, 4}, {0, 4}, {0, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        contour->Clear();
        Grid(c.rows);
        ManualLevels({2});
        contour->Marks()->SetVisible(true);
        contour->ContourMarks()->SetDensity(1);
        EXPECT_NO_THROW(Draw());
        // MarksAngle is one setting for all marks, so an angle left over from one mark would also
        // turn those that are not meant to follow the line.
        EXPECT_EQ(contour->Marks()->MarksAngle(), 0) << "the angle is restored after each mark";
    }
}

// --- smoothing, water fall, registration ------------------------------------------------------

TEST(SmoothPoints, ThreePointsGiveThirteen)
{
    TSmoothPoints s;
    const std::vector<TPointFloat> p{{0, 0}, {10, 10}, {20, 0}};
    const std::vector<TPointFloat> r = s.CalculateFloat(p);
    ASSERT_EQ(r.size(), 13u);
    EXPECT_EQ(s.Calculate({{0, 0}, {10, 10}, {20, 0}}).size(), 13u);

    TSmoothPoints other;
    other.SetActive(true);
    // The two objects get opposite values, so the true read back after Assign shows that
    // Interpolate was left alone.
    s.SetInterpolate(true);
    other.SetInterpolate(false);
    s.Assign(&other);
    EXPECT_TRUE(s.Active());
    EXPECT_TRUE(s.Interpolate()) << "only Active is copied";
}

TEST(WaterFall, StaysAWaterFall)
{
    charttest::EnsureChartEnvironment();
    TWaterFallSeries w;
    EXPECT_TRUE(w.WaterFall());
    EXPECT_FALSE(w.HideCells());
    TSurfaceSeries plain;
    // The source is a plain surface; Assign must not carry its setting over, or the water fall
    // would turn into an ordinary surface.
    w.Assign(&plain);
    EXPECT_TRUE(w.WaterFall());
    // Index 6 hides the water lines, and the list of names ends with the entry for no lines: the
    // names and the indexes that SetSubGallery takes have to stay in step.
    TWaterFallSeries::SetSubGallery(&w, 6);
    EXPECT_FALSE(w.WaterLines()->Visible());
    EXPECT_EQ(TWaterFallSeries::SubGalleryNames().last(), DuzMsg_NoLines);
}

TEST(Registration3D, TableOrderAndShutDown)
{
    charttest::EnsureChartEnvironment();
    // Starting without the 3D entries makes the order below that of a fresh registration. The
    // second call to register must add nothing, as each class is expected once.
    UnRegisterDuz3DSeries();
    RegisterDuz3DSeries();
    RegisterDuz3DSeries();
    TDuzSeriesTypes& types = CheckDuzSeriesTypes();
    std::vector<QString> classes;
    // Entries may lack a class or a page, so both pointers are tested before they are followed.
    for (int i = 0; i < types.Count(); ++i)
        if (types[i]->SeriesClass && types[i]->GalleryPage && *types[i]->GalleryPage == DuzMsg_Gallery3D)
            classes.push_back(types[i]->SeriesClass->ClassName());
    // This class is registered and removed together with the 3D ones but sits on the samples page,
    // so the list of 3D classes does not contain it.
    for (int i = 0; i < types.Count(); ++i)
        if (types[i]->SeriesClass && types[i]->SeriesClass->ClassName() == QStringLiteral("TBubbleCloudSeries"))
            EXPECT_EQ(*types[i]->GalleryPage, DuzMsg_GallerySamples);
    const std::vector<QString> expected{QStringLiteral("TSurfaceSeries"), QStringLiteral("TContourSeries"),
                                        QStringLiteral("TWaterFallSeries"), QStringLiteral("TColorGridSeries"),
                                        QStringLiteral("TVector3DSeries"), QStringLiteral("TTowerSeries"),
                                        QStringLiteral("TIsoSurfaceSeries")};
    EXPECT_EQ(classes, expected);
    UnRegisterDuz3DSeries();
    for (int i = 0; i < types.Count(); ++i) {
        EXPECT_TRUE(!types[i]->GalleryPage || *types[i]->GalleryPage != DuzMsg_Gallery3D);
        EXPECT_TRUE(!types[i]->SeriesClass || types[i]->SeriesClass->ClassName() != QStringLiteral("TBubbleCloudSeries"));
    }
    // The table outlives this test, so the entries are put back for whatever uses it next.
    RegisterDuz3DSeries();
}

// --- colour palette of other series -------------------------------------------------------------

class CountingChart : public TChart {
public:
    // Counts the request and does not pass it on to TChart. Tests set the counter to 0 right
    // before the step they measure, so earlier set-up does not show in the number.
    void Invalidate() override { ++invalidated; }
    int invalidated = 0;
};

TEST(ContourRepaints, RemovingALevelPenAndFreeingTheFiller)
{
    charttest::EnsureChartEnvironment();
    CountingChart chart;
    auto* contour = new TContourSeries(&chart);
    contour->SetParentChart(&chart);
    contour->SetAutomaticLevels(false);
    TContourLevel* level = contour->Levels()->AddLevel(clDuzColor, 1);
    // Taking the pen away repaints, also from a level that used the series' pen.
    chart.invalidated = 0;
    level->SetPen(nullptr);
    EXPECT_EQ(chart.invalidated, 1);
    // Changing the width gives the level a pen of its own. The counter is cleared only after that,
    // so the 1 below belongs to the removal alone.
    level->Pen()->SetWidth(2);
    chart.invalidated = 0;
    level->SetPen(nullptr);
    EXPECT_TRUE(level->DefaultPen());
    EXPECT_EQ(chart.invalidated, 1);

    // Freeing the band filler leaves the chart broadcasting again.
    charttest::FillGridRows(contour, {{0, 0, 0}, {0, 4, 0}, {0, 0, 0}});
    contour->SetFilled(true);
    chart.SetBounds(0, 0, 200, 150);
    // The picture itself is not examined: the drawing is there so that the band filler exists
    // before its contour is deleted.
    const std::unique_ptr<TBitmap> picture(chart.DuzCreateBitmap(clWhite, chart.GetRectangle()));
    ASSERT_NE(contour->FillSeries(), nullptr);
    // Set by hand, so that the false found afterwards can only come from the deletion. The contour
    // goes before the chart, which is still needed for that check.
    chart.DoNotBroadcast = true;
    delete contour;
    EXPECT_FALSE(chart.DoNotBroadcast);
}

TEST(ContourSampleValues, YPositionIsTheMiddleHeight)
{
    charttest::EnsureChartEnvironment();
    TContourSeries contour;
    // A value other than 0, so that the 0 below proves that AddSampleValues sets the position even
    // when it adds no points.
    contour.SetYPosition(5);
    contour.AddSampleValues(0);
    EXPECT_DOUBLE_EQ(contour.YPosition(), 0) << "no points: the middle of an empty range";
    contour.AddSampleValues(6);
    ASSERT_GT(contour.Count(), 0);
    EXPECT_DOUBLE_EQ(contour.YPosition(), (contour.YValues()->MinValue() + contour.YValues()->MaxValue()) * 0.5);
}

TEST(SeriesColorPalette, RepaintsItsOwnerAndColoursByRange)
{
    charttest::EnsureChartEnvironment();
    CountingChart chart;
    TContourSeries owner(&chart);
    owner.SetParentChart(&chart);
    TSeriesColorPalette palette(&owner);
    palette.InitColors(clRed, 0, 100);
    chart.invalidated = 0;
    palette.SetPaletteSteps(10);
    EXPECT_EQ(chart.invalidated, 1);

    // The limits are given the wrong way round, 100 to 0, and must colour values exactly as 0 to
    // 100 does.
    TSeriesColorPalette swapped(&owner);
    swapped.InitColors(clRed, 100, 0);
    TSeriesColorPalette straight(&owner);
    straight.InitColors(clRed, 0, 100);
    for (double v : {0.0, 25.0, 50.0, 99.0})
        EXPECT_EQ(swapped.GetValueColorValue(v), straight.GetValueColorValue(v)) << v;
    // Two palettes of one single colour would also pass the loop above, so the ends of the range
    // have to differ.
    EXPECT_NE(straight.GetValueColorValue(0), straight.GetValueColorValue(99));

    TSeriesColorPalette copy(&owner);
    palette.SetStartColor(0x00FF00);
    palette.SetUsePalette(true);
    copy.Assign(&palette);
    EXPECT_EQ(copy.StartColor(), TColor(0x00FF00));
    EXPECT_TRUE(copy.UsePalette());
    EXPECT_EQ(copy.Palette().size(), palette.Palette().size());
}

// Entries of a palette made by hand survive a copy to another palette object.
TEST(SeriesColorPalette, AssignKeepsAPaletteMadeByHand)
{
    charttest::EnsureChartEnvironment();
    CountingChart chart;
    TContourSeries owner(&chart);
    TSeriesColorPalette source(&owner);
    source.InitColors(clRed, 0, 100);
    // With psCustom the entries belong to the caller. Assign has to copy the list itself, since
    // building it again from the start colour and the range 0 to 100 would lose the values 5, 50
    // and 80.
    source.SetPaletteStyle(psCustom);
    const TCustom3DPalette entries{{5, 0x0000FF, {}}, {50, 0x00FF00, {}}, {80, 0xFF0000, {}}};
    source.SetPalette(entries);
    TSeriesColorPalette copy(&owner);
    copy.Assign(&source);
    ASSERT_EQ(copy.Palette().size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_DOUBLE_EQ(copy.Palette()[i].UpToValue, entries[i].UpToValue) << i;
        EXPECT_EQ(copy.Palette()[i].Color, entries[i].Color) << i;
    }
    EXPECT_EQ(copy.PaletteStyle(), psCustom);
}

}  // namespace
}  // namespace duz

namespace duz {
namespace {

// Every class of the 3D gallery draws a preview with sample values in 2D and 3D, without
// failing and leaving pixels of its own on the chart's background.
TEST(Gallery3D, EveryClassDrawsItsPreview)
{
    charttest::EnsureChartEnvironment();
    RegisterDuz3DSeries();
    TDuzSeriesTypes& types = CheckDuzSeriesTypes();
    int drawn = 0;
    for (int i = 0; i < types.Count(); ++i) {
        const TDuzSeriesType* t = types[i];
        // Functions are passed over, as they are not drawn by themselves, and so are entries
        // without a class or page; the page pointer is tested before it is read.
        if (!t->SeriesClass || t->FunctionClass || !t->GalleryPage ||
            (*t->GalleryPage != DuzMsg_Gallery3D && *t->GalleryPage != DuzMsg_GallerySamples))
            continue;
        for (bool is3D : {false, true}) {
            SCOPED_TRACE(t->SeriesClass->ClassName().toStdString() + (is3D ? " 3D" : " 2D"));
            TChart chart;
            chart.SetBounds(0, 0, 300, 240);
            chart.SetView3D(is3D);
            chart.Legend()->SetVisible(false);
            auto* s = dynamic_cast<TChartSeries*>(CreateObject(*t->SeriesClass, &chart));
            ASSERT_NE(s, nullptr);
            s->SetParentChart(&chart);
            // The flag is up only while the sample values are made, and comes down before drawing.
            // Series that are not grids do not have it, hence the cast.
            if (auto* grid = dynamic_cast<TCustom3DGridSeries*>(s))
                grid->IInGallery = true;
            s->FillSampleValues(s->NumSampleValues() > 100 ? 20 : 8);
            if (auto* grid = dynamic_cast<TCustom3DGridSeries*>(s))
                grid->IInGallery = false;
            ASSERT_GT(s->Count(), 0);
            std::unique_ptr<TBitmap> empty;
            {
                // The same chart with its series switched off gives the picture to compare with.
                // The series must be active again before the second drawing, or both pictures
                // would be equal.
                s->SetActive(false);
                empty.reset(chart.DuzCreateBitmap(clWhite, chart.GetRectangle()));
                s->SetActive(true);
            }
            std::unique_ptr<TBitmap> picture;
            ASSERT_NO_THROW(picture.reset(chart.DuzCreateBitmap(clWhite, chart.GetRectangle())));
            EXPECT_NE(picture->Image(), empty->Image()) << "the series left pixels of its own";
        }
        ++drawn;
    }
    // Counts classes and not views: the seven listed in Registration3D and TBubbleCloudSeries from
    // the samples page. Adding a class to either page changes this number.
    EXPECT_EQ(drawn, 8);
}

}  // namespace
}  // namespace duz

namespace duz {
namespace {

TEST(Gallery3D, PreviewsUseThePaletteAndTheGalleryView)
{
    charttest::EnsureChartEnvironment();
    // Without a chart of its own colours the preview takes the rainbow.
    TColorGridSeries alone;
    alone.PrepareForGallery();
    EXPECT_EQ(alone.Count(), 32) << "an 8 x 4 sample grid";
    EXPECT_TRUE(alone.UsePalette());
    EXPECT_FALSE(alone.UseColorRange());
    EXPECT_EQ(alone.PaletteStyle(), psRainbow);

    TChart chart;
    // The colours must be on the chart before PrepareForGallery, which chooses the palette style
    // by them: custom here, rainbow for the series without a chart above.
    chart.SetColorPalette({0x0000FF, 0x00FF00, 0xFF0000});
    auto* tower = new TTowerSeries(&chart);
    tower->SetParentChart(&chart);
    tower->PrepareForGallery();
    EXPECT_EQ(tower->Count(), 25);
    EXPECT_EQ(tower->PaletteStyle(), psCustom) << "the chart's own colours";

    tower->GalleryChanged3D(true);
    EXPECT_TRUE(chart.View3D());
    EXPECT_EQ(chart.View3DOptions()->Rotation(), 335);
    EXPECT_EQ(chart.View3DOptions()->Elevation(), 340);
    EXPECT_EQ(chart.View3DOptions()->Zoom(), 60);
    // The call before left 335 and 340 on the same chart, so the flat view has to write its own
    // angles and cannot rely on defaults.
    tower->GalleryChanged3D(false);
    EXPECT_EQ(chart.View3DOptions()->Rotation(), 0);
    EXPECT_EQ(chart.View3DOptions()->Elevation(), 270);
}

}  // namespace
}  // namespace duz
