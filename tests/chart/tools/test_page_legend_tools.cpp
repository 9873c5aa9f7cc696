// Page number and extra legend tools.
#include "ToolsFixture.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPen.h"
#include "chart/engine/TextShape.h"
#include "chart/tools/ExtraLegendTool.h"
#include "chart/tools/PageNumTool.h"

namespace duz::toolstest {

// Drives the page number tool and the extra legend tool on a real chart and reads back what they
// show. The page number tests share a fixture of six points on three pages; they change the tool
// through its setters or by simulated mouse events, then check its text, bounds, cursor or pixels.
// The legend tests start from the plain base fixture and add their own series and tool, mostly
// comparing what the legend lists or how the chart paints with and without it.
class PageNumTest : public ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        AddLine({1, 2, 3, 4, 5, 6});
        // Six points at two to a page make three pages, which every expected "of 3" below relies
        // on.
        chart->Pages().SetMaxPointsPerPage(2);
        tool = AddTool<TPageNumTool>();
    }
    TPoint Inside(const std::array<TPoint, 3>& T) const
    {
        // The mean of the three corners lies inside any triangle, so one formula serves both the
        // left and the right button.
        return {(T[0].X + T[1].X + T[2].X) / 3, (T[0].Y + T[1].Y + T[2].Y) / 3};
    }
    TPageNumTool* tool = nullptr;
};

TEST_F(PageNumTest, DefaultsAndRegistration)
{
    EXPECT_EQ(tool->ButtonWidth(), 12);
    EXPECT_TRUE(tool->ShowButtons());
    EXPECT_EQ(tool->TextAlignment(), taCenter);
    EXPECT_EQ(tool->Format(), QStringLiteral("Page %d of %d"));
    EXPECT_TRUE(tool->EnabledButton()->Visible());
    EXPECT_EQ(tool->EnabledButton()->StartColor(), TColor(0));
    EXPECT_EQ(tool->DisabledButton()->StartColor(), TColor(0xFFFFFF));
    EXPECT_EQ(tool->DisabledButton()->EndColor(), TColor(0xC0C0C0));
    EXPECT_EQ(DuzPageNumToolClass, &TPageNumTool::StaticClassInfo());
    EXPECT_EQ(tool->GetEditorClass(), QStringLiteral("TPageNumToolEdit"));
}

// The format is the toolkit's, with the current page and the page count as arguments.
TEST_F(PageNumTest, TheFormatTakesTheToolkitsSpecifiers)
{
    // On page 2 of 3 the two arguments differ, so a swapped or repeated argument shows in the
    // text.
    chart->Pages().SetCurrent(2);
    // An index also moves the position for what follows: in "%1:d %0:d %d" the last specifier
    // takes the argument after 0, which is 3. A specifier that is not understood stays as text and
    // uses up no argument, so "%s %d" still prints 2.
    const struct {
        const char* format;
        const char* text;
    } cases[] = {
        {"Page %d of %d", "Page 2 of 3"},
        {"100%% %d", "100% 2"},
        {"[%3d|%-3d]", "[  2|3  ]"},
        {"%.3d/%.2d", "002/03"},
        {"%1:d of %0:d", "3 of 2"},
        {"%1:d %0:d %d", "3 2 3"},
        {"%*d", " 3"},  // the width from the first argument: 2
        {"%x%u", "23"},
        {"%d %d %d", "2 3 %d"},  // no third argument
        {"%s %d", "%s 2"},       // not an integer specifier
        {"end %", "end %"},
    };
    for (const auto& c : cases) {
        tool->SetFormat(QString::fromLatin1(c.format));
        EXPECT_EQ(tool->GetText(), QString::fromLatin1(c.text)) << c.format;
    }
}

TEST_F(PageNumTest, FirstOfThreePagesTextAndButtonFills)
{
    PlainWhiteChart();
    const QImage image = Paint();
    EXPECT_EQ(tool->GetText(), QStringLiteral("Page 1 of 3"));
    const TPoint left = Inside(tool->LeftTriangle());
    const TPoint right = Inside(tool->RightTriangle());
    // White to silver (disabled) is light; black to silver (enabled) is dark.
    EXPECT_GT(qRed(image.pixel(left.X, left.Y)), 190);
    // Silver has a red value of 192, so a white to silver fill stays at about 192 or more, while
    // the middle of a black to silver fill lies well below that. The limits 190 and 170 leave room
    // for rounding.
    EXPECT_LT(qRed(image.pixel(right.X, right.Y)), 170);
}

TEST_F(PageNumTest, ButtonsPageAndShowTheHandOnlyWhenUsable)
{
    Paint();
    const TPoint left = Inside(tool->LeftTriangle());
    const TPoint right = Inside(tool->RightTriangle());
    // Starting from a known cursor makes it visible that the disabled left button neither changes
    // it nor turns the page.
    chart->SetCursor(0);
    Move(left.X, left.Y);
    EXPECT_EQ(chart->Cursor(), 0);
    Down(left.X, left.Y);
    Up(left.X, left.Y);
    EXPECT_EQ(chart->Pages().Current(), 1);
    Move(right.X, right.Y);
    EXPECT_EQ(chart->Cursor(), -21);
    Down(right.X, right.Y);
    Up(right.X, right.Y);
    EXPECT_EQ(chart->Pages().Current(), 2);
    // Page 3 is still ahead, so staying on 2 shows that the right mouse button does not page.
    Down(right.X, right.Y, dmbRight);
    EXPECT_EQ(chart->Pages().Current(), 2);
    EXPECT_EQ(tool->GetText(), QStringLiteral("Page 2 of 3"));
}

TEST_F(PageNumTest, ButtonsWidenTheBoxAwayFromItsAnchor)
{
    struct Case {
        TAnnotationPosition position;
        bool growsRight;
    } cases[] = {{ppLeftTop, true}, {ppLeftBottom, true}, {ppRightTop, false}, {ppRightBottom, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.position));
        tool->SetPosition(c.position);
        tool->SetShowButtons(false);
        // Measured anew for each position, because moving the box changes both of its edges.
        const TRect plain = tool->Bounds();
        tool->SetShowButtons(true);
        const TRect widened = tool->Bounds();
        // With the default width of 12 this is 2 * 12 + 8 = 32 pixels. A box placed at the left
        // gains them on its right edge and one at the right on its left edge, while the other edge
        // stays put.
        const int extra = 2 * tool->ButtonWidth() + 8;
        EXPECT_EQ(widened.Right - plain.Right, c.growsRight ? extra : 0);
        EXPECT_EQ(plain.Left - widened.Left, c.growsRight ? 0 : extra);
    }
}

TEST_F(PageNumTest, TextOffsetClearsTheButtonOnItsSide)
{
    struct Case {
        TAlignment alignment;
        bool buttons;
        // The sign pushes the text inwards: left aligned text moves right, right aligned text
        // moves left. The 16 is half of the 32 pixels the buttons add to the box.
        int offset;
    } cases[] = {{taLeftJustify, true, 16}, {taRightJustify, true, -16}, {taCenter, true, 0}, {taLeftJustify, false, 0}};
    for (const Case& c : cases) {
        tool->SetTextAlignment(c.alignment);
        tool->SetShowButtons(c.buttons);
        EXPECT_EQ(tool->GetXOffset(), c.offset) << int(c.alignment) << c.buttons;
    }
}

TEST_F(PageNumTest, FormatEqualToTheMessageIsNotStored)
{
    const TPropInfo& format = GetPropInfo(*tool, u"Format");
    EXPECT_FALSE(PropShouldBeWritten(*tool, format));
    tool->SetFormat(QStringLiteral("%d / %d"));
    EXPECT_TRUE(PropShouldBeWritten(*tool, format));
    EXPECT_EQ(tool->GetText(), QStringLiteral("1 / 3"));
    // The copy never gets a chart, so the format must come across by Assign alone.
    auto copy = std::make_unique<TPageNumTool>();
    copy->Assign(tool);
    EXPECT_EQ(copy->Format(), QStringLiteral("%d / %d"));
}

// --- extra legend --------------------------------------------------------------------------------------

TEST_F(ToolsTest, ExtraLegendDrawsTheValuesOfItsSeries)
{
    PlainWhiteChart();
    TLineSeries* s = AddLine({3, 4, 5});
    // The reference picture: any later paint equal to it means the tool drew nothing.
    const QImage without = Paint();
    auto* tool = AddTool<TExtraLegendTool>();
    TChartLegend* legend = tool->Legend();
    EXPECT_TRUE(legend->CustomPosition());
    EXPECT_EQ(legend->LegendStyle(), lsValues);
    legend->SetLeft(20);
    legend->SetTop(20);
    EXPECT_EQ(Paint(), without);  // no series, nothing drawn
    tool->SetSeries(s);
    EXPECT_NE(Paint(), without);
    EXPECT_EQ(legend->Series(), s);
    EXPECT_EQ(legend->ShapeBounds.Left, 20);
    // The series is still set here, so the legend's own visibility is enough to hide it.
    legend->SetVisible(false);
    EXPECT_EQ(Paint(), without);
}

// The rows are this legend's own (values of its series), not the chart legend's rows;
// the chart's text event sees this legend's style.
TEST_F(ToolsTest, ExtraLegendRowsAreTheValuesOfItsOwnSeries)
{
    chart->Legend()->SetVisible(true);
    AddLine({1, 2});
    // Three values against two series and a first series of two values: a count of 3 can only come
    // from this series.
    TLineSeries* s = AddLine({7, 8, 9});
    auto* tool = AddTool<TExtraLegendTool>();
    tool->SetSeries(s);
    std::vector<TLegendStyle> styles;
    chart->OnGetLegendText = [&](TCustomAxisPanel*, TLegendStyle Style, int, QString& Text) {
        styles.push_back(Style);
        // The mark proves that a row's text went through the event, for both legends.
        Text += QLatin1Char('!');
    };
    Paint();
    TChartLegend* legend = tool->Legend();
    EXPECT_EQ(legend->TotalLegendItems, 3);
    EXPECT_EQ(legend->Items().Item(0)->Text(), QStringLiteral("7!"));
    EXPECT_EQ(legend->Items().Item(2)->Text(), QStringLiteral("9!"));
    // the chart's own legend still lists the two series
    EXPECT_EQ(chart->Legend()->Items().Item(1)->Text(), QStringLiteral("Series2!"));
    EXPECT_NE(std::find(styles.begin(), styles.end(), lsValues), styles.end());
}

// A freed series leaves the legend too, so laying the legend out alone (as the legend
// page does) never reaches it.
TEST_F(ToolsTest, ExtraLegendDropsAFreedSeries)
{
    AddLine({1, 2});
    TLineSeries* s = AddLine({7, 8, 9});
    auto* tool = AddTool<TExtraLegendTool>();
    tool->SetSeries(s);
    Paint();
    ASSERT_EQ(tool->Legend()->Series(), s);
    // The tool and its legend each refer to the series, so both references have to be cleared;
    // otherwise CalcRect below would read freed memory.
    delete s;
    EXPECT_EQ(tool->Series(), nullptr);
    EXPECT_EQ(tool->Legend()->Series(), nullptr);
    tool->Legend()->CalcRect();
    EXPECT_EQ(tool->Legend()->TotalLegendItems, 2);  // back to the chart's first series
}

TEST_F(ToolsTest, ExtraLegendCustomPositionIsItsDefault)
{
    auto* tool = AddTool<TExtraLegendTool>();
    TChartLegend* legend = tool->Legend();
    const TPropInfo& custom = GetPropInfo(*legend, u"CustomPosition");
    // True is the default for this legend, so only false has to be written to a stream.
    EXPECT_FALSE(PropShouldBeWritten(*legend, custom));
    legend->SetCustomPosition(false);
    EXPECT_TRUE(PropShouldBeWritten(*legend, custom));
}

TEST_F(ToolsTest, ExtraLegendTakesSettingsGivenBeforeItWasRead)
{
    auto* tool = AddTool<TExtraLegendTool>();
    TChartLegend given(chart.get());
    given.SetCheckBoxes(true);
    given.SetFirstValue(2);
    // Legend() has not been called yet, so the settings reach a tool that has no legend so far.
    ASSERT_FALSE(tool->HasLegend());
    tool->SetLegend(&given);
    ASSERT_TRUE(tool->HasLegend());
    EXPECT_TRUE(tool->Legend()->CheckBoxes());
    EXPECT_EQ(tool->Legend()->FirstValue(), 2);
}

TEST_F(ToolsTest, ExtraLegendFollowsTheToolToAnotherChart)
{
    auto* tool = AddTool<TExtraLegendTool>();
    TChartLegend* legend = tool->Legend();
    EXPECT_EQ(legend->ParentChart(), chart.get());
    TChart other;
    tool->SetParentChart(&other);
    EXPECT_EQ(legend->ParentChart(), &other);
    // The other chart is a local that dies with this test, so the tool is taken off it first.
    tool->SetParentChart(nullptr);
}

}  // namespace duz::toolstest
