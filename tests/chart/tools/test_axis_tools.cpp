// Colour lines and bands, grid bands, axis arrows and dragging axes.
#include "ToolsFixture.h"

#include "chart/canvas/DuzPen.h"
#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/engine/Walls.h"
#include "chart/support/PropertyStream.h"
#include "chart/tools/AxisTools.h"
#include "platform/ui/Control.h"

namespace duz::toolstest {

namespace {
constexpr TColor kRed = 0x0000FF;
constexpr TColor kBlue = 0xFF0000;

// A chart whose bottom axis shows 0..10 and left axis 0..100, white inside, no grid.
class AxisToolsTest : public ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        PlainWhiteChart();
        // Active (the axes show), but below the left axis' range: nothing of it shows.
        series = AddLine({});
        series->AddXY(0, -50);
        series->AddXY(10, -40);
        chart->GetBottomAxis()->SetMinMax(0, 10);
        chart->GetLeftAxis()->SetMinMax(0, 100);
        for (TChartAxis* a : {chart->GetBottomAxis(), chart->GetLeftAxis()})
            a->Grid()->SetVisible(false);
    }
    TChartAxis* Bottom() const { return chart->GetBottomAxis(); }
    TChartAxis* Left() const { return chart->GetLeftAxis(); }
    int MidY() const { return (chart->ChartRect.Top + chart->ChartRect.Bottom) / 2; }
    int MidX() const { return (chart->ChartRect.Left + chart->ChartRect.Right) / 2; }
    TLineSeries* series = nullptr;
};
}  // namespace

// --- colour line ---------------------------------------------------------------------------------------

TEST_F(AxisToolsTest, ColorLineValueByStyle)
{
    auto* line = AddTool<TColorLineTool>();
    line->SetAxis(Bottom());
    EXPECT_EQ(line->ParentPanel(), chart.get());
    struct Case {
        TColorLineStyle style;
        double value;
    } cases[] = {{clCustom, 3}, {clMaximum, 10}, {clCenter, 5}, {clMinimum, 0}};
    line->SetValue(3);
    for (const Case& c : cases) {
        line->SetStyle(c.style);
        EXPECT_DOUBLE_EQ(line->CalcValue(), c.value) << c.style;
    }
    // Setting a value makes the line a custom one.
    line->SetValue(4);
    EXPECT_EQ(line->Style(), clCustom);
}

TEST_F(AxisToolsTest, ColorLineDrawsAtTheCentreAndIsDraggedByXor)
{
    auto* line = AddTool<TColorLineTool>();
    line->SetAxis(Bottom());
    line->Pen()->SetColor(kRed);
    line->SetStyle(clCenter);
    const QImage image = Paint();
    const int x5 = Bottom()->CalcPosValue(5);
    EXPECT_NE(Pixel(image, x5, MidY()), TColor(0xFFFFFF));
    EXPECT_EQ(Pixel(image, x5 + 3, MidY()), TColor(0xFFFFFF));

    int begins = 0, drags = 0, ends = 0;
    line->OnBeginDragLine = [&](TColorLineTool*) { ++begins; };
    line->OnDragLine = [&](TColorLineTool*) { ++drags; };
    line->OnEndDragLine = [&](TColorLineTool*) { ++ends; };
    Move(x5 + 1, MidY());
    EXPECT_EQ(chart->Cursor(), crHSplit);
    Down(x5 + 1, MidY());
    EXPECT_TRUE(line->Dragging());
    const int x7 = Bottom()->CalcPosValue(7);
    Move(x7, MidY());
    // Erased at 5 and drawn at 7 on the window picture, without a repaint.
    EXPECT_EQ(ScreenPixel(x5, MidY()), TColor(0xFFFFFF));
    EXPECT_NE(ScreenPixel(x7, MidY()), TColor(0xFFFFFF));
    EXPECT_EQ(line->Style(), clCustom);
    EXPECT_NEAR(line->Value(), 7, 0.05);
    Up(x7, MidY());
    EXPECT_EQ(std::tuple(begins, drags, ends), std::tuple(1, 1, 1));
    EXPECT_FALSE(line->Dragging());
}

TEST_F(AxisToolsTest, ColorLineOutsideTheAxisIsLimitedOrNotDrawn)
{
    auto* line = AddTool<TColorLineTool>();
    line->SetAxis(Left());
    line->Pen()->SetColor(kRed);
    line->SetValue(150);
    line->AllowDrag = false;
    const QImage image = Paint();
    EXPECT_DOUBLE_EQ(line->Value(), 150);
    for (int y = 0; y < image.height(); ++y)
        ASSERT_NE(Pixel(image, MidX(), y), kRed) << y;
    // Draggable and limited: the value moves to the axis end when drawn.
    line->AllowDrag = true;
    chart->Invalidate();
    Paint();
    EXPECT_NEAR(line->Value(), 100, 1);
    EXPECT_EQ(Left()->CalcPosValue(line->Value()), Left()->IStartPos);
}

TEST_F(AxisToolsTest, ColorLineAroundItsAnnotation)
{
    auto* line = AddTool<TColorLineTool>();
    line->SetAxis(Left());
    line->SetValue(50);
    line->SetAnnotationValue(true);
    line->Annotation()->Shape()->SetAlignment(taLeftJustify);
    Paint();
    TTextShape* shape = line->Annotation()->Shape();
    EXPECT_EQ(line->Annotation()->Text(), Left()->LabelValue(50));
    const int y = Left()->CalcPosValue(50);
    EXPECT_EQ(shape->ShapeBounds.Left, chart->ChartRect.Left + 4);
    EXPECT_EQ(shape->ShapeBounds.Top, y - shape->Height() / 2);
}

// Only the value switch is set: the first paint makes the label, shows it and splits the line.
TEST_F(AxisToolsTest, ColorLineValueLabelIsMadeWhenFirstDrawn)
{
    auto* line = AddTool<TColorLineTool>();
    line->SetAxis(Left());
    line->Pen()->SetColor(kRed);
    line->SetValue(50);
    line->SetAnnotationValue(true);
    const QImage image = Paint();
    std::vector<TComponent*> children;
    line->GetChildren([&](TComponent* c) { children.push_back(c); }, chart.get());
    ASSERT_EQ(children.size(), 1u);
    auto* label = static_cast<TAnnotationTool*>(children[0]);
    EXPECT_TRUE(label->Shape()->Visible());
    EXPECT_EQ(label->Text(), Left()->LabelValue(50));
    const int y = Left()->CalcPosValue(50);
    const TRect& box = label->Shape()->ShapeBounds;
    ASSERT_LT(box.Left, box.Right);
    EXPECT_EQ(Pixel(image, chart->ChartRect.Left + 2, y), kRed);
    EXPECT_NE(Pixel(image, (box.Left + box.Right) / 2, y), kRed);
}

TEST_F(AxisToolsTest, ColorLineAnnotationSurvivesTheStream)
{
    auto* line = AddTool<TColorLineTool>();
    line->Annotation()->SetText(QStringLiteral("limit"));
    std::vector<TComponent*> children;
    line->GetChildren([&](TComponent* c) { children.push_back(c); }, chart.get());
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0], line->Annotation());
}

// --- colour band -----------------------------------------------------------------------------------------

TEST_F(AxisToolsTest, BandPaintsBetweenItsValuesInEitherOrder)
{
    auto* band = AddTool<TColorBandTool>();
    band->SetAxis(Bottom());
    band->SetColor(kBlue);
    band->Pen()->SetVisible(false);
    band->SetStartValue(8);
    band->SetEndValue(2);
    const QImage image = Paint();
    const TRect R = band->BoundsRect();
    EXPECT_EQ(R.Left, Bottom()->CalcPosValue(2));
    EXPECT_EQ(R.Right, Bottom()->CalcPosValue(8));
    EXPECT_EQ(Pixel(image, Bottom()->CalcPosValue(5), MidY()), kBlue);
    EXPECT_NE(Pixel(image, Bottom()->CalcPosValue(9), MidY()), kBlue);
    EXPECT_TRUE(band->Clicked(Bottom()->CalcPosValue(5), MidY()));
    // Entirely outside the axis: nothing, and no click.
    band->SetStartValue(12);
    band->SetEndValue(15);
    EXPECT_TRUE(band->BoundsRect().IsEmpty());
    EXPECT_FALSE(band->Clicked(MidX(), MidY()));
}

TEST_F(AxisToolsTest, BandDraggedAgainstTheAxisEndKeepsItsWidth)
{
    auto* band = AddTool<TColorBandTool>();
    band->SetAxis(Bottom());
    band->NoLimitDrag = false;
    band->SetStartValue(4);
    band->SetEndValue(7);
    Paint();
    int clicks = 0, drags = 0;
    band->OnClick = [&](TObject*, TDuzMouseButton, TDuzShiftState, int, int) { ++clicks; };
    band->OnDragging = [&](TObject*) { ++drags; };
    const int x = Bottom()->CalcPosValue(5);
    Down(x, MidY());
    EXPECT_TRUE(band->Dragging());
    Move(x + 400, MidY());
    Up(x + 400, MidY());
    EXPECT_NEAR(band->EndValue(), 10, 0.05);
    EXPECT_DOUBLE_EQ(band->EndValue() - band->StartValue(), 3);
    EXPECT_EQ(drags, 1);
    EXPECT_EQ(clicks, 0);
    // A press and release without moving is a click.
    const int inside = Bottom()->CalcPosValue(band->StartValue() + 1);
    Down(inside, MidY());
    Up(inside, MidY());
    EXPECT_EQ(clicks, 1);
}

TEST_F(AxisToolsTest, BandEdgeLinesResizeIt)
{
    auto* band = AddTool<TColorBandTool>();
    band->SetAxis(Bottom());
    band->SetStartValue(2);
    band->SetEndValue(6);
    EXPECT_FALSE(band->ResizeStart());
    EXPECT_FALSE(band->StartLine()->Active());
    EXPECT_EQ(band->StartLine()->ParentPanel(), nullptr);  // never in the chart's list
    EXPECT_EQ(band->StartLine()->Axis(), Bottom());
    band->SetResizeStart(true);
    EXPECT_TRUE(band->StartLine()->Active());
    Paint();
    int resizing = 0, resized = 0;
    band->OnResizing = [&](TObject*) { ++resizing; };
    band->OnResized = [&](TObject*) { ++resized; };
    const int x2 = Bottom()->CalcPosValue(2);
    Down(x2, MidY());
    EXPECT_TRUE(band->StartLine()->Dragging());
    EXPECT_FALSE(band->Dragging());
    Move(Bottom()->CalcPosValue(3), MidY());
    // The edge line repaints while it is dragged: the band takes the value at once.
    EXPECT_NEAR(band->StartValue(), 3, 0.05);
    Up(Bottom()->CalcPosValue(3), MidY());
    EXPECT_EQ(std::pair(resizing, resized), std::pair(1, 1));
    EXPECT_DOUBLE_EQ(band->EndValue(), 6);
}

// A themed chart restyles the tools that join it; the band's edge lines never join it,
// and a grid band keeps its own bands when it comes with its axis.
TEST_F(AxisToolsTest, ThemedChartLeavesBandLinesAndGridBandsAlone)
{
    auto theme = std::make_unique<TChart>();
    auto* themeLine = new TColorLineTool(theme.get());
    themeLine->SetParentChart(theme.get());
    themeLine->Pen()->SetColor(kRed);
    auto* themeGrid = new TGridBandTool(theme.get());
    themeGrid->SetParentChart(theme.get());
    themeGrid->Band1()->SetColor(kRed);
    TCustomDuzPanel* themeChart = theme.get();
    chart->Theme = std::move(theme);

    auto* band = new TColorBandTool(chart.get());
    band->StartLinePen()->SetColor(kBlue);
    band->SetAxis(Bottom());
    EXPECT_EQ(band->StartLinePen()->Color(), kBlue);
    EXPECT_EQ(band->StartLine()->Axis(), Bottom());
    EXPECT_EQ(band->StartLine()->ParentPanel(), nullptr);
    EXPECT_EQ(chart->Tools().IndexOf(band->StartLine()), -1);

    auto* grid = new TGridBandTool(chart.get());
    grid->Band1()->SetColor(kBlue);
    grid->SetAxis(Left());
    EXPECT_EQ(grid->ParentPanel(), chart.get());
    EXPECT_EQ(grid->Band1()->Color(), kBlue);
    // The theme is only put aside while the axis is set.
    EXPECT_EQ(chart->Theme.get(), themeChart);
}

// A theme's band gives a joining band its look; the band and its lines keep their own axis.
TEST_F(AxisToolsTest, ThemedBandKeepsItsLinesOnItsOwnAxis)
{
    auto theme = std::make_unique<TChart>();
    auto* themeBand = new TColorBandTool(theme.get());
    themeBand->SetAxis(theme->GetBottomAxis());
    themeBand->SetColor(kRed);
    chart->Theme = std::move(theme);

    auto* band = AddTool<TColorBandTool>();
    EXPECT_EQ(band->Color(), kRed);
    EXPECT_EQ(band->Axis(), nullptr);
    for (TColorLineTool* line : {band->StartLine(), band->EndLine()})
        EXPECT_EQ(line->Axis(), nullptr);
}

TEST_F(AxisToolsTest, BandLinesAreItsChildrenInOrder)
{
    auto* band = AddTool<TColorBandTool>();
    std::vector<TComponent*> children;
    band->GetChildren([&](TComponent* c) { children.push_back(c); }, chart.get());
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0], band->StartLine());
    EXPECT_EQ(children[1], band->EndLine());

    // Read back: the stored lines replace the constructed ones, first the start line.
    auto* start = new TColorLineTool(chart.get());
    auto* end = new TColorLineTool(chart.get());
    start->SetLoading(true);
    start->SetParentComponent(band);
    start->SetLoading(false);
    end->SetLoading(true);
    end->SetParentComponent(band);
    end->SetLoading(false);
    EXPECT_EQ(band->StartLine(), start);
    EXPECT_EQ(band->EndLine(), end);
    EXPECT_EQ(start->Owner(), nullptr);
}

// --- grid band -------------------------------------------------------------------------------------------

namespace {
// The band colour at the middle of each stripe of the left axis, from the top.
std::vector<TColor> stripeColors(const QImage& image, TChartAxis* axis, int x, const std::vector<double>& values)
{
    std::vector<TColor> out;
    for (double v : values)
        out.push_back(gdi::FromPixel(image.pixel(x, axis->CalcPosValue(v))));
    return out;
}
}  // namespace

TEST_F(AxisToolsTest, GridBandsAlternateBetweenTheTicks)
{
    auto* tool = AddTool<TGridBandTool>();
    tool->SetAxis(Left());
    EXPECT_TRUE(bool(Left()->OnDrawGrids));
    tool->Band1()->SetColor(kBlue);
    tool->Band2()->SetColor(kRed);
    Left()->SetIncrement(20);
    Left()->SetMinMax(0, 90);
    // Ticks 80, 60, 40, 20, 0 from the top: the first stripe reaches from the top to 80.
    const QImage image = Paint();
    const std::vector<TColor> expected{kBlue, kRed, kBlue, kRed, kBlue};
    EXPECT_EQ(stripeColors(image, Left(), MidX(), {85, 70, 50, 30, 10}), expected);

    // Band1 clear: every second stripe, starting with the second.
    tool->Band1()->SetStyle(bsClear);
    const QImage second = Paint();
    const std::vector<TColor> expected2{0xFFFFFF, kRed, 0xFFFFFF, kRed, 0xFFFFFF};
    EXPECT_EQ(stripeColors(second, Left(), MidX(), {85, 70, 50, 30, 10}), expected2);

    // Leaving the axis takes the hook away.
    tool->SetAxis(Bottom());
    EXPECT_FALSE(bool(Left()->OnDrawGrids));
    EXPECT_TRUE(bool(Bottom()->OnDrawGrids));
    delete tool;
    EXPECT_FALSE(bool(Bottom()->OnDrawGrids));
}

// A new tool's first band keeps the brush's own default colour; only the second starts white.
TEST_F(AxisToolsTest, ANewGridBandToolStartsWithAWhiteSecondBand)
{
    auto* tool = AddTool<TGridBandTool>();
    EXPECT_EQ(tool->Band1()->Color(), TDuzBrush().Color());
    EXPECT_EQ(tool->Band2()->Color(), TColor(0xFFFFFF));
    tool->SetAxis(Left());
    Left()->SetIncrement(20);
    Left()->SetMinMax(0, 90);
    const std::vector<TColor> colors = stripeColors(Paint(), Left(), MidX(), {85, 70, 50, 30, 10});
    EXPECT_EQ(colors[1], TColor(0xFFFFFF));
    EXPECT_EQ(colors[3], TColor(0xFFFFFF));
}

TEST_F(AxisToolsTest, GridBandsLeaveTheAxisWithTheirChart)
{
    // The chart frees its axes before the tools it owns: a tool that still held the hook
    // would clear it in a freed axis (a chart with the Facts theme, or a chart file with
    // grid bands, ended so when closed).
    TComponent owner(nullptr);
    auto* tool = new TGridBandTool(&owner);
    tool->SetParentChart(chart.get());
    tool->SetAxis(Left());
    ASSERT_TRUE(bool(Left()->OnDrawGrids));

    tool->SetParentChart(nullptr);
    EXPECT_FALSE(bool(Left()->OnDrawGrids)) << "a tool out of the chart draws no bands";
    tool->SetParentChart(chart.get());
    EXPECT_TRUE(bool(Left()->OnDrawGrids)) << "back in its axis' chart it hooks the axis again";
    host.reset();
    chart.reset();
    EXPECT_EQ(tool->ParentChart(), nullptr);
    delete tool;  // touches nothing of the chart that is gone

    // A tool owned by the chart goes with it.
    auto other = std::make_unique<TChart>();
    auto* owned = new TGridBandTool(other.get());
    owned->SetAxis(other->GetLeftAxis());
    other.reset();
}

TEST_F(AxisToolsTest, GridBandsWithOneAndTwoTicks)
{
    auto* tool = AddTool<TGridBandTool>();
    tool->SetAxis(Left());
    tool->Band1()->SetColor(kBlue);
    tool->Band2()->SetColor(kRed);
    Left()->SetIncrement(100);
    struct Case {
        double max;
        std::vector<TColor> colors;  // at 0.9 max and 0.5 max
    } cases[] = {
        {150, {kBlue, 0xFFFFFF}},      // ticks 100 and 0: only the stripe above 100
        {50, {0xFFFFFF, 0xFFFFFF}},    // one tick: nothing
    };
    for (const Case& c : cases) {
        Left()->SetMinMax(0, c.max);
        const QImage image = Paint();
        EXPECT_EQ(stripeColors(image, Left(), MidX(), {0.9 * c.max, c.max / 3}), c.colors) << c.max;
    }
}

TEST_F(AxisToolsTest, GridBandsOnAHorizontalAxisWithCentredGrid)
{
    auto* tool = AddTool<TGridBandTool>();
    tool->SetAxis(Bottom());
    tool->Band1()->SetColor(kBlue);
    tool->Band2()->SetColor(kRed);
    Bottom()->Grid()->SetCentered(true);
    Bottom()->SetIncrement(2);
    Bottom()->SetMinMax(0, 10);
    const QImage image = Paint();
    // Stripes centred on the ticks 10, 8, ... 0 from the right, cut at the axis ends.
    std::vector<TColor> colors;
    for (double v : {9.8, 8.0, 6.0, 4.0, 2.0, 0.2})
        colors.push_back(Pixel(image, Bottom()->CalcPosValue(v), MidY()));
    const std::vector<TColor> expected{kBlue, kRed, kBlue, kRed, kBlue, kRed};
    EXPECT_EQ(colors, expected);
    // The stripe edges lie halfway between the ticks.
    EXPECT_EQ(Pixel(image, Bottom()->CalcPosValue(7.1), MidY()), kRed);
    EXPECT_EQ(Pixel(image, Bottom()->CalcPosValue(6.9), MidY()), kBlue);
}

// --- axis arrows --------------------------------------------------------------------------------------------

TEST_F(AxisToolsTest, AxisArrowsScrollByAPercentOfTheRange)
{
    auto* tool = AddTool<TAxisArrowTool>();
    tool->SetAxis(Left());
    tool->Brush()->SetColor(kRed);
    Left()->SetMinMax(0, 100);
    const QImage image = Paint();
    const TChartAxis* a = Left();
    const int startArrow = a->IStartPos + tool->Length() / 2;
    EXPECT_EQ(Pixel(image, a->FPosAxis, startArrow + 2), kRed);
    struct Case {
        bool inverted;
        bool atStart;
        double min, max;
    } cases[] = {{false, true, 10, 110}, {false, false, -10, 90}, {true, true, -10, 90}, {true, false, 10, 110}};
    std::vector<bool> clicks;
    tool->OnClick = [&](TAxisArrowTool*, bool atStart) { clicks.push_back(atStart); };
    for (const Case& c : cases) {
        Left()->SetMinMax(0, 100);
        tool->ScrollInverted = c.inverted;
        const int along = c.atStart ? a->IStartPos + 5 : a->IEndPos - 5;
        EXPECT_EQ(tool->ClickedArrow(a->FPosAxis + 2, along), c.atStart ? 0 : 1);
        Down(a->FPosAxis + 2, along);
        Up(a->FPosAxis + 2, along);
        EXPECT_DOUBLE_EQ(a->Minimum(), c.min);
        EXPECT_DOUBLE_EQ(a->Maximum(), c.max);
    }
    EXPECT_EQ(clicks, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(tool->ClickedArrow(a->FPosAxis + 10, a->IStartPos + 5), -1);
    EXPECT_EQ(tool->ClickedArrow(a->FPosAxis, (a->IStartPos + a->IEndPos) / 2), -1);
}

// The arrows are filled with the brush as it is: its back colour only colours hatches, also
// while the brush keeps the default colour.
TEST_F(AxisToolsTest, AxisArrowsFillWithTheBrushColourNotItsBackColour)
{
    chart->SetInternalCanvas(new TGDIPlusCanvas);  // the charts' own canvas
    auto* tool = AddTool<TAxisArrowTool>();
    tool->SetAxis(Left());
    tool->Brush()->SetBackColor(kBlue);
    const TChartAxis* a = Left();
    auto fill = [&] {
        const QImage image = Paint();
        return Pixel(image, a->FPosAxis, a->IStartPos + tool->Length() / 2 + 2);
    };
    const TColor byDefault = fill();
    EXPECT_LT(GetBValue(byDefault), 80) << "the default colour's dark, not the back colour";
    EXPECT_EQ(GetRValue(byDefault), GetBValue(byDefault));
    tool->Brush()->SetColor(kRed);
    EXPECT_EQ(fill(), kRed);
}

TEST_F(AxisToolsTest, AxisArrowsWithoutPercentOrRefusedScroll)
{
    auto* tool = AddTool<TAxisArrowTool>();
    tool->SetAxis(Left());
    Paint();
    int clicks = 0, scrolls = 0;
    tool->OnClick = [&](TAxisArrowTool*, bool) { ++clicks; };
    chart->OnScroll = [&](TObject*) { ++scrolls; };
    const TChartAxis* a = Left();
    tool->ScrollPercent = 0;
    Down(a->FPosAxis, a->IStartPos + 5);
    Up(a->FPosAxis, a->IStartPos + 5);
    EXPECT_EQ(std::pair(a->Minimum(), clicks), std::pair(0.0, 0));
    tool->ScrollPercent = 10;
    chart->OnAllowScroll = [](TChartAxis*, double&, double&, bool& allow) { allow = false; };
    Down(a->FPosAxis, a->IStartPos + 5);
    Up(a->FPosAxis, a->IStartPos + 5);
    EXPECT_EQ(a->Minimum(), 0);
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(clicks, 1);
}

// The chart is asked once, for the arrow's axis; the opposite axis of a series that uses
// both follows by the same offset.
TEST_F(AxisToolsTest, AxisArrowsScrollTheOppositeAxisWithoutAskingAgain)
{
    auto* tool = AddTool<TAxisArrowTool>();
    tool->SetAxis(Bottom());
    series->SetActive(true);
    series->SetHorizAxis(aBothHorizAxis);
    TChartAxis* top = chart->GetTopAxis();
    Paint();
    Bottom()->SetMinMax(0, 10);
    top->SetMinMax(0, 10);
    std::vector<TChartAxis*> asked;
    chart->OnAllowScroll = [&](TChartAxis* Axis, double&, double&, bool& allow) {
        asked.push_back(Axis);
        allow = Axis == Bottom();
    };
    const TChartAxis* a = Bottom();
    Down(a->IStartPos + 5, a->FPosAxis + 2);
    Up(a->IStartPos + 5, a->FPosAxis + 2);
    EXPECT_EQ(asked, std::vector<TChartAxis*>{Bottom()});
    EXPECT_DOUBLE_EQ(Bottom()->Minimum(), 1);
    EXPECT_DOUBLE_EQ(top->Minimum(), 1);
    EXPECT_DOUBLE_EQ(top->Maximum(), 11);
}

// --- dragging axes ------------------------------------------------------------------------------------------

TEST_F(AxisToolsTest, AxisScrollDragsTheAxisUnderTheMouse)
{
    // A bottom axis exactly 500 pixels long (the labels' room follows the width).
    Paint();
    for (int i = 0; i < 4 && Bottom()->IAxisSize != 500; ++i) {
        chart->SetBounds(0, 0, chart->Width() + 500 - Bottom()->IAxisSize, 300);
        Paint();
    }
    ASSERT_EQ(Bottom()->IAxisSize, 500);
    Bottom()->SetMinMax(0, 100);
    auto* tool = AddTool<TAxisScrollTool>();
    TChartAxis* clicked = nullptr;
    chart->OnClickAxis = [&](TCustomChart*, TChartAxis* axis, TDuzMouseButton, TDuzShiftState, int, int) {
        clicked = axis;
    };
    const int y = Bottom()->FPosAxis + 2;
    Down(MidX(), y);
    EXPECT_EQ(tool->DraggedAxis(), Bottom());
    EXPECT_EQ(clicked, Bottom());
    Move(MidX() + 50, y);
    Up(MidX() + 50, y);
    EXPECT_DOUBLE_EQ(Bottom()->Minimum(), -10);
    EXPECT_DOUBLE_EQ(Bottom()->Maximum(), 90);

    // The direction: the data follows the mouse unless ScrollInverted; inverted axes too.
    struct Case {
        bool inverted, scrollInverted;
        double min;
    } cases[] = {{false, false, -10}, {false, true, 10}, {true, false, 10}, {true, true, -10}};
    for (const Case& c : cases) {
        Bottom()->SetInverted(c.inverted);
        Bottom()->SetMinMax(0, 100);
        Paint();
        tool->ScrollInverted = c.scrollInverted;
        Down(MidX(), y);
        Move(MidX() + 50, y);
        Up(MidX() + 50, y);
        EXPECT_NEAR(Bottom()->Minimum(), c.min, 1e-9) << c.inverted << c.scrollInverted;
    }
}

TEST_F(AxisToolsTest, AxisScrollRefusedOrOffTheAxis)
{
    Paint();
    auto* tool = AddTool<TAxisScrollTool>();
    int scrolls = 0;
    chart->OnScroll = [&](TObject*) { ++scrolls; };
    chart->OnAllowScroll = [](TChartAxis*, double&, double&, bool& allow) { allow = false; };
    const int y = Bottom()->FPosAxis + 2;
    Down(MidX(), y);
    Move(MidX() + 50, y);
    Up(MidX() + 50, y);
    EXPECT_DOUBLE_EQ(Bottom()->Minimum(), 0);
    EXPECT_EQ(scrolls, 0);
    // Inside the chart no axis is taken and the mouse goes on to the chart.
    Down(MidX(), MidY());
    EXPECT_EQ(tool->DraggedAxis(), nullptr);
    EXPECT_FALSE(chart->CancelMouse);
    Up(MidX(), MidY());
}

TEST_F(AxisToolsTest, AnySeriesBothAxisFindsTheOtherAxis)
{
    TChartAxis* other = nullptr;
    series->SetActive(true);
    EXPECT_FALSE(AnySeriesBothAxis(Bottom(), other));
    series->SetHorizAxis(aBothHorizAxis);
    EXPECT_TRUE(AnySeriesBothAxis(Bottom(), other));
    EXPECT_EQ(other, chart->GetTopAxis());
    EXPECT_TRUE(AnySeriesBothAxis(chart->GetTopAxis(), other));
    EXPECT_EQ(other, Bottom());
    EXPECT_FALSE(AnySeriesBothAxis(Left(), other));
}

}  // namespace duz::toolstest
