/*
 * Puts real bar series on a chart and checks where their bars end up. The usual path is to add
 * series, set a mode or axis, call Draw and then compare pixels, click results and bar edges with
 * positions taken from the axes; bar sizes and positions are read after Draw because the layout is
 * worked out there. Other tests ask a series directly for its margins, extremes, stacking origins
 * or default settings. The stacking mode is shared between the bar series of a chart, so setting
 * it on one series changes its neighbours too.
 */
#include "chart/series/BarSeries.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPen.h"
#include "chart/engine/Axis.h"
#include "chart/engine/Chart.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/support/RenderFixture.h"
#include "SeriesChartFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace duz {
namespace {

class BarSeriesTest : public charttest::SeriesChartTest {};

TEST_F(BarSeriesTest, TwoSeriesStandSideBySide)
{
    // Point 1 has the values 5 and 4, so the height of 1.5 used below lies inside both bars.
    auto* a = Add<TBarSeries>(clRed, {3, 5, 2, 4, 1});
    auto* b = Add<TBarSeries>(clBlue, {2, 4, 3, 5, 2});
    auto bmp = Draw();
    ASSERT_GT(a->BarSize(), 0);
    EXPECT_EQ(a->BarSize() % 2, 0);
    EXPECT_EQ(a->BarSize(), b->BarSize());
    // p is the middle of the point's slot, before a bar is shifted aside. The first bar ends at p
    // and the second begins there.
    const int p = SeriesCalcXPos(a, 1);
    EXPECT_EQ(a->CalcXPos(1), p - a->BarSize());
    EXPECT_EQ(b->CalcXPos(1), p);
    const int y = a->GetVertAxis()->CalcYPosValue(1.5);
    EXPECT_EQ(Pixel(*bmp, p - a->BarSize() / 2, y), clRed);
    EXPECT_EQ(Pixel(*bmp, p + b->BarSize() / 2, y), clBlue);
    // The same spot is asked of both series: only the one whose bar covers it may answer, the
    // other returns -1.
    EXPECT_EQ(a->Clicked(p - a->BarSize() / 2, y), 1);
    EXPECT_EQ(b->Clicked(p - a->BarSize() / 2, y), -1);
}

// Bars on the left and on the right axis share each point's slot; a custom value axis
// keeps its series' bars to themselves.
TEST_F(BarSeriesTest, OnlyACustomValueAxisKeepsBarsApart)
{
    // One custom axis serves all rows. It outlives the series, which are freed and added anew for
    // each row.
    TChartAxis* custom = chart->CustomAxes()->Add();
    enum Place { Left, Right, Custom };
    const struct {
        Place First, Second;
        bool Shared;
    } Cases[] = {
        {Left, Left, true},
        {Left, Right, true},
        {Left, Custom, false},
        {Custom, Custom, true},
    };
    for (const auto& c : Cases) {
        chart->FreeAllSeries();
        auto* a = Add<TBarSeries>(clRed, {3, 5, 2, 4, 1});
        auto* b = Add<TBarSeries>(clBlue, {2, 4, 3, 5, 2});
        // Left needs no call, since a new series is already on that axis.
        auto place = [&](TBarSeries* s, Place where) {
            if (where == Right)
                s->SetVertAxis(aRightAxis);
            else if (where == Custom)
                s->SetCustomVertAxis(custom);
        };
        place(a, c.First);
        place(b, c.Second);
        // The bars get their size and place while drawing, so this must follow the axis changes
        // and precede the reads below.
        Draw();
        const int p = SeriesCalcXPos(a, 1);
        ASSERT_GT(a->BarSize(), 0);
        if (c.Shared) {
            EXPECT_EQ(a->CalcXPos(1), p - a->BarSize()) << c.First << c.Second;
            EXPECT_EQ(b->CalcXPos(1), p) << c.First << c.Second;
        } else {
            // A series alone in its slot is centred, so its bar starts half a width before p
            // instead of a full one.
            EXPECT_EQ(a->CalcXPos(1), p - a->BarSize() / 2) << c.First << c.Second;
            EXPECT_EQ(b->CalcXPos(1), p - b->BarSize() / 2) << c.First << c.Second;
        }
    }
}

// A stack of a few series and one of many more stand alike: each bar on the same-sign
// values below it, the whole stack's total the sum of their sizes.
TEST_F(BarSeriesTest, StacksOfFewAndManySeriesSumTheBarsBelow)
{
    for (const int count : {3, 16, 17, 40}) {
        SCOPED_TRACE(count);
        // A new chart for each count keeps the bars of the last round out of the sums.
        chart = charttest::MakeFlatChart(500, 400);
        std::vector<TBarSeries*> bars;
        for (int k = 0; k < count; ++k)
            bars.push_back(Add<TBarSeries>(clRed, {k % 4 == 3 ? -1.0 : 2.0}));
        // Setting the mode on the first series is enough to stack them all.
        bars.front()->SetMultiBar(TMultiBar::mbStacked);
        double below = 0, total = 0;
        for (int k = 0; k < count; ++k) {
            const double v = k % 4 == 3 ? -1.0 : 2.0;
            // Every fourth value is -1, so k / 4 negative bars came before this one. For k = 7
            // that is 1 and the origin is -1; for k = 3 it is 0. Positive bars stand on the sum of
            // the earlier 2s.
            EXPECT_DOUBLE_EQ(bars[std::size_t(k)]->PointOrigin(0, false), v < 0 ? -(k / 4) : below) << k;
            if (v > 0)
                below += v;
            total += std::abs(v);
        }
        // The total counts sizes, not signed values: with 16 series it is 12 * 2 + 4 * 1 = 28.
        EXPECT_DOUBLE_EQ(bars.back()->PointOrigin(0, true), total);
    }
}

TEST_F(BarSeriesTest, StackedBarsStandOnEachOther)
{
    auto* a = Add<TBarSeries>(clRed, {3});
    auto* b = Add<TBarSeries>(clGreen, {-2});
    auto* c = Add<TBarSeries>(clBlue, {4});
    c->SetMultiBar(TMultiBar::mbStacked);
    EXPECT_EQ(a->MultiBar(), TMultiBar::mbStacked) << "the mode is shared by all bar series";
    auto bmp = Draw();
    // The values 3, -2 and 4 give a stack from -2 to 7. The blue bar covers 3 to 7 on top of the
    // red one, while the green one hangs below 0.
    EXPECT_DOUBLE_EQ(a->PointOrigin(0, false), 0);
    EXPECT_DOUBLE_EQ(b->PointOrigin(0, false), 0);
    EXPECT_DOUBLE_EQ(c->PointOrigin(0, false), 3);
    EXPECT_GE(c->MaxYValue(), 7);
    EXPECT_LE(b->MinYValue(), -2);
    const TChartAxis* v = a->GetVertAxis();
    EXPECT_EQ(c->CalcYPos(0), v->CalcYPosValue(7));
    EXPECT_EQ(c->GetOriginPos(0), v->CalcYPosValue(3));
    // Stacked bars share one column, so the point's own position lies inside all three. The
    // heights 5, 1.5 and -1 each fall within one bar.
    const int x = SeriesCalcXPos(a, 0);
    EXPECT_EQ(Pixel(*bmp, x, v->CalcYPosValue(5)), clBlue);
    EXPECT_EQ(Pixel(*bmp, x, v->CalcYPosValue(1.5)), clRed);
    EXPECT_EQ(Pixel(*bmp, x, v->CalcYPosValue(-1)), clGreen);

    // A new bar series takes the chart's mode.
    auto* d = Add<TBarSeries>(clBlack, {1});
    EXPECT_EQ(d->MultiBar(), TMultiBar::mbStacked);
}

TEST_F(BarSeriesTest, HundredPercentStack)
{
    auto* a = Add<TBarSeries>(clRed, {1});
    auto* b = Add<TBarSeries>(clBlue, {3});
    b->SetMultiBar(TMultiBar::mbStacked100);
    Draw();
    const TChartAxis* v = a->GetVertAxis();
    // 1 and 3 add up to 4, so the second bar runs from 25 to 100 percent and the axis works in
    // percent too.
    EXPECT_EQ(b->GetOriginPos(0), v->CalcYPosValue(25));
    EXPECT_EQ(b->CalcYPos(0), v->CalcYPosValue(100));
    EXPECT_DOUBLE_EQ(b->MaxYValue(), 100);
}

TEST_F(BarSeriesTest, EveryStyleDrawsInTwoAndThreeDimensions)
{
    for (bool is3D : {false, true}) {
        chart->SetView3D(is3D);
        for (int style = bsRectangle; style <= bsRoundRectangle; ++style) {
            chart->SeriesList().Clear();
            auto* s = Add<TBarSeries>(clRed, {4, 6, 5});
            s->SetBarStyle(TBarStyle(style));
            s->Brush()->Gradient()->SetStartColor(clRed);  // the gradient of bsRectGradient
            auto bmp = Draw();
            // The middle bar has the value 6. Looking at value 2, a third of the way up, stays
            // clear of the ends, where the shapes differ most.
            const int x = SeriesCalcXPos(s, 1);
            const int y = s->GetVertAxis()->CalcYPosValue(2);
            // The middle of every shape is filled with the series colour (3D shades the sides);
            // custom bars are left to whoever draws them.
            const TColor c = Pixel(*bmp, x, y);
            if (style == bsCustom) {
                // The low byte is red and the next one green. Equal values mean that nothing red
                // was painted there.
                EXPECT_EQ(c & 0xFF, (c >> 8) & 0xFF) << "3D " << is3D;
                continue;
            }
            // The limits are loose because 3D shading and gradients may darken the red, but the
            // green share has to stay low.
            EXPECT_TRUE((c & 0xFF) > 0x60 && ((c >> 8) & 0xFF) < 0x40) << "style " << style << " 3D " << is3D
                                                                        << " colour " << std::hex << c;
        }
    }
}

TEST_F(BarSeriesTest, HorizontalBarsGrowFromTheLeft)
{
    auto* s = Add<THorizBarSeries>(clRed, {3, 5, 2});
    auto bmp = Draw();
    // For horizontal bars the roles are swapped: the slot is found along y and the value along x.
    // The value 1 lies inside the bar of 5.
    const int y = SeriesCalcYPos(s, 1);
    const int x = s->GetHorizAxis()->CalcXPosValue(1);
    EXPECT_EQ(Pixel(*bmp, x, y), clRed);
    EXPECT_EQ(s->Clicked(x, y), 1);
}

} // namespace

// What a new bar series starts with, and which settings it offers.
TEST(BarSeriesDefaults, MarksOnTopWithTwentyPixelCalloutsAndPublishedSettings)
{
    for (TCustomBarSeries* s : std::initializer_list<TCustomBarSeries*>{new TBarSeries, new THorizBarSeries}) {
        // Takes ownership at once, so the series is freed even when an assertion ends the test
        // early.
        std::unique_ptr<TCustomBarSeries> owned(s);
        EXPECT_TRUE(s->Marks()->Visible());
        EXPECT_TRUE(s->Marks()->DefaultVisible);
        EXPECT_TRUE(s->Marks()->OnTop());
        EXPECT_EQ(s->Marks()->Callout()->Length(), 20);
        EXPECT_EQ(s->Marks()->Callout()->DefaultLength, 20);
        EXPECT_FALSE(s->Brush()->Gradient()->Visible());
        for (const char* name : {"BarBrush", "BarPen", "AutoMarkPosition", "Gradient", "TickLines", "SelfStack",
                                 "Emboss", "Shadow", "Sides", "RoundSize"})
            EXPECT_NE(s->ClassInfo().FindProperty(QString::fromLatin1(name)), nullptr) << name;
        // An untouched series must not report AutoMarkPosition as something to be saved.
        const TPropInfo* auto_ = s->ClassInfo().FindProperty(u"AutoMarkPosition");
        ASSERT_NE(auto_, nullptr);
        EXPECT_FALSE(PropShouldBeWritten(*s, *auto_));
    }
    // The fixed bar size is offered under a different name by each class: a width for upright
    // bars, a height for horizontal ones.
    TBarSeries bar;
    EXPECT_NE(bar.ClassInfo().FindProperty(u"CustomBarWidth"), nullptr);
    THorizBarSeries horiz;
    EXPECT_NE(horiz.ClassInfo().FindProperty(u"CustomBarHeight"), nullptr);
}


// The value axis leaves room for the marks beyond the bars; on the origin side only when
// a bar reaches below it.
TEST_F(BarSeriesTest, ValueAxisLeavesRoomForMarks)
{
    auto* s = Add<TBarSeries>(clRed, {3, 5, 2});
    Draw();
    // The callout alone is 20 long, so a room above 20 shows that the mark itself is counted as
    // well.
    const int room = s->CalcMarkLength(0) + 1;
    ASSERT_GT(room, 20);
    struct Row {
        const char* Name;
        std::function<void()> Setup;
        int Top, Bottom;
    };
    // The setups act on the same series one after another, so the order of the rows matters: the
    // bar of -5 is still there in the last two rows, and the marks stay on the bar in the fourth.
    const Row rows[] = {
        {"marks above", [] {}, room, 0},
        {"a bar below the origin", [&] { s->YValues()->SetValue(1, -5); }, room, room},
        {"marks on the bar: the pen's room", [&] { s->SetMarksOnBar(true); }, 3, 3},
        {"no marks, no pen", [&] { s->Marks()->SetVisible(false); s->Pen()->Hide(); }, 0, 0},
    };
    for (const Row& r : rows) {
        r.Setup();
        s->RefreshSeries();
        // Starting from -1 shows that the call really sets both values, even where 0 is expected.
        int top = -1, bottom = -1;
        s->CalcVerticalMargins(top, bottom);
        EXPECT_EQ(top, r.Top) << r.Name;
        EXPECT_EQ(bottom, r.Bottom) << r.Name;
    }
}

// Horizontal bars leave room beside them for the widest mark of the series; a point
// whose own mark is hidden takes none.
TEST_F(BarSeriesTest, HorizontalBarsLeaveRoomForTheirWidestShownMark)
{
    auto* s = Add<THorizBarSeries>(clRed, {});
    EXPECT_EQ(s->AddBar(3, QStringLiteral("ab")), 0);
    EXPECT_EQ(s->AddBar(5, QStringLiteral("a much longer mark text"), clBlue), 1);
    EXPECT_EQ(s->GetValueColor(1), clBlue);
    Draw();
    // An index of -1 asks for the widest mark of the whole series instead of that of one point.
    const int all = s->InternalCalcMarkLength(-1);
    EXPECT_EQ(all, s->Marks()->TextWidth(1));
    s->Marks()->Item(1)->SetVisible(false);
    EXPECT_EQ(s->InternalCalcMarkLength(-1), s->Marks()->TextWidth(0));
    // The two widths have to differ, or the comparison after hiding the mark would prove nothing.
    EXPECT_LT(s->Marks()->TextWidth(0), all);
}

TEST_F(BarSeriesTest, SlotAxisExtremesOfSideAllAndSelfStack)
{
    auto* a = Add<TBarSeries>(clRed, {1, 2, 3});
    auto* b = Add<TBarSeries>(clBlue, {4, 5});
    b->SetMultiBar(TMultiBar::mbSideAll);
    Draw();
    // Side by side over all series, the slots run on: the first series takes 0 to 2 and the second
    // 3 and 4.
    EXPECT_EQ(b->MaxXValue(), 3 + 2 - 1) << "after the three points of the first series";
    EXPECT_EQ(a->MaxXValue(), 2);
    b->SetMultiBar(TMultiBar::mbSelfStack);
    Draw();
    // A self-stacked series needs one slot only. As the second series it takes slot 1, so both
    // extremes are 1, yet both of its points stay visible.
    EXPECT_EQ(b->MinXValue(), 1);
    EXPECT_EQ(b->MaxXValue(), 1);
    EXPECT_EQ(b->FirstVisibleIndex, 0);
    EXPECT_EQ(b->LastVisibleIndex, 1);
    // A position of its own replaces the slot number, without another Draw.
    b->SelfStack()->SetUsePosition(true);
    b->SelfStack()->SetPosition(7.5);
    EXPECT_EQ(b->MinXValue(), 7.5);
    EXPECT_EQ(b->MaxXValue(), 7.5);
    TBarSeries copy;
    copy.Assign(b);
    EXPECT_TRUE(copy.SelfStack()->UsePosition());
    EXPECT_EQ(copy.SelfStack()->Position(), 7.5);
    // Where a bar stands is not formatting: copying the look leaves it where it was.
    TBarSeries look;
    look.AssignFormatting(b);
    EXPECT_FALSE(look.SelfStack()->UsePosition());
    EXPECT_EQ(look.SelfStack()->Position(), 0);
}

TEST_F(BarSeriesTest, HorizontalBarsListTopDownInTheLegend)
{
    auto* h = Add<THorizBarSeries>(clRed, {1, 2});
    // Bars on a normal vertical axis run upwards, so the legend is reversed to list them in the
    // order seen from the top. Inverting the axis makes the two agree again.
    EXPECT_TRUE(h->InvertedLegend());
    h->GetVertAxis()->SetInverted(true);
    EXPECT_FALSE(h->InvertedLegend());
}

TEST_F(BarSeriesTest, SampleValuesStandOnTheIndexesUnlessANeighbourHasItsOwnX)
{
    struct Row {
        std::vector<double> NeighbourX;
        bool OwnX;
    };
    for (const Row& r : {Row{{0, 10, 20}, true}, Row{{0, 1, 2}, false}}) {
        // Each row runs the fixture's setup again, so that the neighbour of the first row does not
        // influence the second.
        SetUp();
        auto* n = Add<TBarSeries>(clRed, {});
        for (std::size_t i = 0; i < r.NeighbourX.size(); ++i)
            n->AddXY(r.NeighbourX[i], 1);
        auto* s = Add<TBarSeries>(clBlue, {});
        s->FillSampleValues(3);
        // Stays true only if each X equals its index. A neighbour at 0, 10, 20 must break that,
        // one at 0, 1, 2 must not.
        bool sequence = true;
        for (int i = 0; i < s->Count(); ++i)
            sequence = sequence && s->XValues()->GetValue(i) == i;
        EXPECT_EQ(!sequence, r.OwnX) << r.NeighbourX[1];
    }
}

} // namespace duz
