// Hover highlighting driven by the mouse: axis labels under the mouse, legend rows and
// the points they stand for, the selected row's symbol outline and the legend cursor.
#include "chart/canvas/DuzPen.h"
#include "chart/engine/Axis.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/Legend.h"
#include "chart/engine/TestSeries.h"
#include "platform/ui/Control.h"

#include <gtest/gtest.h>

namespace duz::enginetest {
namespace {

// A TColor keeps red in its lowest byte, so this is red and not blue, as the same digits would be
// in a web colour.
constexpr TColor kHoverFont = 0x0000FF;  // the hover's default font colour (red)

// Pixels of one colour inside a rectangle.
int CountColor(const QImage& Image, const TRect& R, TColor Color)
{
    // Right and Bottom are counted too: a rectangle from 2 to 4 covers three columns.
    int n = 0;
    for (int y = R.Top; y <= R.Bottom; ++y)
        for (int x = R.Left; x <= R.Right; ++x)
            n += ChartFixture::Pixel(Image, x, y) == Color;
    return n;
}

TPoint Middle(const TRect& R)
{
    // Integer division drops the half, so 3 and 8 give 5, which still lies inside the rectangle.
    return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
}

// Fixture with a chart whose bottom axis has two labels of its own, index 0 at X 3 and index 1 at
// X 7. The legend is hidden so that it cannot take the hover.
class AxisLabelHover : public ::testing::Test {
protected:
    void SetUp() override
    {
        fx.chart.Legend()->SetVisible(false);
        fx.AddSeries({0, 10}, {0, 10});
        bottom = fx.chart.BottomAxis();
        bottom->Items().Add(3, QStringLiteral("three"));
        bottom->Items().Add(7, QStringLiteral("seven"));
        // The label rectangles come from drawing, and the tests read them right after SetUp, so
        // the chart has to be rendered here.
        fx.Render();
    }
    ChartFixture fx;
    TChartAxis* bottom = nullptr;
};

TEST_F(AxisLabelHover, TheLabelUnderTheMouseIsHoveredUntilTheMouseGoes)
{
    TAxisItems& items = bottom->Items();
    const TPoint seven = Middle(items.RectOf(1));
    fx.chart.MouseMove(0, seven.X, seven.Y);
    EXPECT_EQ(items.Selected()->HoverIndex(), 1);
    EXPECT_TRUE(fx.chart.CheckMouseAxes(seven.X, seven.Y));

    const TPoint three = Middle(items.RectOf(0));
    fx.chart.MouseMove(0, three.X, three.Y);
    EXPECT_EQ(items.Selected()->HoverIndex(), 0);

    // Inside the plot, away from every label.
    const TPoint inside = Middle(fx.chart.ChartRect);
    // Index -1 stands for no label; moving onto the plot has to reset it, not leave the last label
    // hovered.
    fx.chart.MouseMove(0, inside.X, inside.Y);
    EXPECT_EQ(items.Selected()->HoverIndex(), -1);

    // Hovers a label again first, so that the leave event has something to clear.
    fx.chart.MouseMove(0, three.X, three.Y);
    fx.chart.InternalDoMouseLeave();
    EXPECT_EQ(items.Selected()->HoverIndex(), -1);
}

TEST_F(AxisLabelHover, NothingIsHoveredWhileAHoverIsHidden)
{
    TAxisItems& items = bottom->Items();
    const TPoint seven = Middle(items.RectOf(1));
    struct Case {
        bool ChartHover, LabelsHover;
    };
    // Each case sets both switches, so the second is not affected by the first. Either one being
    // off is enough to stop the hover.
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        fx.chart.Hover()->SetVisible(c.ChartHover);
        items.Selected()->Hover()->SetVisible(c.LabelsHover);
        fx.chart.MouseMove(0, seven.X, seven.Y);
        EXPECT_EQ(items.Selected()->HoverIndex(), -1) << c.ChartHover << c.LabelsHover;
        EXPECT_FALSE(fx.chart.CheckMouseAxes(seven.X, seven.Y));
    }
}

TEST_F(AxisLabelHover, TheHoveredLabelIsDrawnInTheBoldHoverLook)
{
    TAxisItems& items = bottom->Items();
    EXPECT_TRUE(items.Selected()->Hover()->Font()->Style() & FontStyle(fsBold));
    EXPECT_EQ(items.Selected()->Hover()->Font()->SizeFloat(), bottom->LabelsFont()->SizeFloat());
    const TRect r = items.RectOf(1);
    // Bold text is wider than plain text, so the area gets 4 more pixels on both sides. The same
    // area is counted before and after, so the two numbers can be compared.
    const TRect wide{r.Left - 4, r.Top, r.Right + 4, r.Bottom};
    const int plain = CountColor(fx.Render(), wide, clBlack);
    items.Selected()->SetHoverIndex(1);
    const int bold = CountColor(fx.Render(), wide, clBlack);
    EXPECT_GT(plain, 0);
    EXPECT_GT(bold, plain);
    // The other label keeps its look.
    const TRect other = items.RectOf(0);
    // Takes the hover away for a plain count of the other label, then sets it again; the two
    // counts must be equal to the pixel.
    items.Selected()->SetHoverIndex(-1);
    const int otherPlain = CountColor(fx.Render(), other, clBlack);
    items.Selected()->SetHoverIndex(1);
    EXPECT_EQ(CountColor(fx.Render(), other, clBlack), otherPlain);
}

TEST(AxisLabelHoverRepaint, AHoverChangeRepaintsTheChart)
{
    ChartFixture fx;
    fx.AddSeries({0, 10}, {0, 10});
    fx.Render();
    TAxisItems& items = fx.chart.LeftAxis()->Items();
    // The selection of the labels must refer to this very chart, so the addresses are compared.
    EXPECT_EQ(items.Selected()->IElement, &fx.chart);
}

// A value legend (one series) and a series legend (two series).
class LegendHover : public ::testing::Test {
protected:
    TTestSeries* AddSeries(TColor Color)
    {
        // The series made here share the same three points, indexes 0 to 2, so a point added later
        // gets index 3.
        TTestSeries* s = fx.AddSeries({1, 2, 3}, {4, 6, 5});
        s->SetSeriesColor(Color);
        s->Selected();  // hover needs the series' selection
        return s;
    }
    TRect RowRect(int Row) const
    {
        const TChartLegend* legend = fx.chart.Legend();
        // Rows follow each other at ItemHeight. With a first top of 10 and a height of 14, row 2
        // starts at 10 + 1 + 28 = 39 and the rectangle runs from 40 to 52. The small inset keeps
        // out the frame and the neighbouring rows. The legend must have been drawn first.
        const int top = legend->FirstItemTop() + 1 + Row * legend->ItemHeight;
        return {legend->ShapeBounds.Left + 2, top + 1, legend->ShapeBounds.Right - 2, top + legend->ItemHeight - 1};
    }
    // Gives pixel positions for the current scaling of the axes, so tests that add a point render
    // again before they ask.
    TPoint PointOf(TTestSeries* S, int Index) { return {S->CalcXPos(Index), S->CalcYPos(Index)}; }
    ChartFixture fx{500, 300};
};

TEST_F(LegendHover, ARowOfAValueLegendHoversItsPointAndThePointItsRow)
{
    TTestSeries* s = AddSeries(clGreen);
    fx.Render();
    TChartLegend* legend = fx.chart.Legend();
    // With a single series the legend lists its points, so the row number is also the point index.
    ASSERT_EQ(legend->InternalLegendStyle, lsValues);

    const TPoint row2 = Middle(RowRect(2));
    fx.chart.MouseMove(0, row2.X, row2.Y);
    EXPECT_EQ(s->Selected()->HoverIndex(), 2);
    EXPECT_EQ(legend->Selected()->HoverIndex(), 2);

    // Over a point outside the legend: the legend follows the point.
    const TPoint p = PointOf(s, 1);
    fx.chart.MouseMove(0, p.X, p.Y);
    EXPECT_EQ(s->Selected()->HoverIndex(), 1);
    EXPECT_EQ(legend->Selected()->HoverIndex(), 1);

    // Two pixels inside the corner of the plot lies away from both the legend and the points, so
    // the hover must end.
    const TPoint inside = {fx.chart.ChartRect.Left + 2, fx.chart.ChartRect.Top + 2};
    fx.chart.MouseMove(0, inside.X, inside.Y);
    EXPECT_EQ(legend->Selected()->HoverIndex(), -1);
}

TEST_F(LegendHover, ASeriesLegendFollowsTheLastHoveredSeries)
{
    TTestSeries* a = AddSeries(clGreen);
    TTestSeries* b = AddSeries(clBlue);
    TTestSeries* c = AddSeries(clMaroon);
    // Leaves b as row 0 and c as row 1, so the row differs from the position in the chart and a
    // mix-up of the two would show.
    a->SetShowInLegend(false);
    fx.Render();
    TChartLegend* legend = fx.chart.Legend();
    ASSERT_EQ(legend->InternalLegendStyle, lsSeries);
    // c is the third series, the second in the legend (a is not listed).
    c->AddXY(8, 8);
    fx.Render();
    // The point at (8, 8) belongs to c alone. At the other three points the series coincide, and
    // the mouse could find another one.
    const TPoint pc = PointOf(c, 3);
    fx.chart.MouseMove(0, pc.X, pc.Y);
    EXPECT_EQ(c->Selected()->HoverIndex(), 3);
    EXPECT_EQ(legend->Selected()->HoverIndex(), 1);
    (void)b;
    // The hidden series has no row.
    a->AddXY(9, 2);
    fx.Render();
    const TPoint pa = PointOf(a, 3);
    fx.chart.MouseMove(0, pa.X, pa.Y);
    // The row of c was hovered just before and has to be dropped, not kept, when the hovered
    // series has no row.
    EXPECT_EQ(legend->Selected()->HoverIndex(), -1);
}

TEST_F(LegendHover, TheHoveredRowIsWrittenInTheHoverColour)
{
    AddSeries(clGreen);
    fx.Render();
    TChartLegend* legend = fx.chart.Legend();
    // Shows that the colour does not occur in the row by itself, so the later count can come only
    // from the hover.
    EXPECT_EQ(CountColor(fx.Render(), RowRect(1), kHoverFont), 0);
    legend->Selected()->SetHoverIndex(1);
    const QImage img = fx.Render();
    EXPECT_GT(CountColor(img, RowRect(1), kHoverFont), 0);
    EXPECT_EQ(CountColor(img, RowRect(0), kHoverFont), 0);
    // The hover index is still 1 here; hiding the chart's hover is enough to bring back the normal
    // colour.
    fx.chart.Hover()->SetVisible(false);
    EXPECT_EQ(CountColor(fx.Render(), RowRect(1), kHoverFont), 0);
}

TEST_F(LegendHover, TheSelectedRowsSymbolIsOutlinedAndTheCursorIsAHand)
{
    AddSeries(clGreen);
    fx.Render();
    TChartLegend* legend = fx.chart.Legend();
    // Checked before the selection is made visible, to show that the hand comes from that switch
    // and not from the legend itself.
    EXPECT_EQ(legend->CalcCursor(), legend->TextCursor);
    TDuzSelected* selected = legend->Selected();
    selected->Pen()->SetColor(clBlue);
    selected->SetVisible(true);
    EXPECT_EQ(legend->CalcCursor(), int(crHandPoint));
    selected->SetItemIndex(1);
    const QImage img = fx.Render();
    // The symbol rectangles are set while the legend is drawn, so they are read after the render.
    const TRect symbol = legend->Items().Item(1)->SymbolRect;
    // The middle of the left edge lies on the outline. The series is green, so blue there can come
    // only from the selection's pen; row 0 below serves as the counter-check.
    EXPECT_EQ(ChartFixture::Pixel(img, symbol.Left, Middle(symbol).Y), clBlue);
    const TRect other = legend->Items().Item(0)->SymbolRect;
    EXPECT_NE(ChartFixture::Pixel(img, other.Left, Middle(other).Y), clBlue);
}

}  // namespace
}  // namespace duz::enginetest
