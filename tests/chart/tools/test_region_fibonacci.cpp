// Series region and Fibonacci tools.
#include "ToolsFixture.h"

#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/support/RecordingCanvas.h"
#include "chart/tools/FibonacciTool.h"
#include "chart/tools/SeriesRegionTool.h"

#include <cmath>

namespace duz::toolstest {

// --- region -----------------------------------------------------------------------------------------

class RegionTest : public ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        // With even steps a value between two points is easy to work out by hand: X = 2.5 lies
        // halfway between the values 4 and 6, so its value is 5.
        series = AddLine({0, 2, 4, 6, 8, 10, 12, 14, 16, 18});  // Y = 2 X on X = 0 … 9
        region = AddTool<TSeriesRegionTool>();
        region->SetSeries(series);
    }
    // Maps a data point to pixels through the series' axes. The result depends on the current axis
    // scales, so the tests here call it after a paint, when expected and drawn corners share one
    // layout.
    TPoint At(double X, double Y) const { return {series->CalcXPosValue(X), series->CalcYPosValue(Y)}; }
    // Paints and returns the region's fill: the last polygon drawn without a pen (none: empty).
    std::vector<TPoint> PaintedRegion()
    {
        // Installed on the first call, so a test that reads real pixels and does not use this
        // helper keeps the fixture's canvas.
        if (!canvas) {
            canvas = new charttest::TRecordingCanvas;
            chart->SetInternalCanvas(canvas);
        }
        // Some tests call this repeatedly with changed settings. With the old log still there, a
        // paint that draws no region would return the polygon of the paint before.
        canvas->ClearLog();
        Paint();
        std::vector<TPoint> out;
        for (const charttest::TCanvasCall& c : canvas->CallsOf(QStringLiteral("Polygon")))
            if (!c.PenVisible) {
                out.clear();
                // Args holds the corners as x, y, x, y. Testing i + 1 keeps the loop inside the
                // vector for an empty or odd count.
                for (std::size_t i = 0; i + 1 < c.Args.size(); i += 2)
                    out.push_back({int(c.Args[i]), int(c.Args[i + 1])});
            }
        return out;
    }
    charttest::TRecordingCanvas* canvas = nullptr;
    TLineSeries* series = nullptr;
    TSeriesRegionTool* region = nullptr;
};

TEST_F(RegionTest, Defaults)
{
    EXPECT_TRUE(region->AutoBounds());
    EXPECT_TRUE(region->DrawBehindSeries());
    EXPECT_TRUE(region->UseOrigin());
    EXPECT_EQ(region->Color(), TColor(0xFFFFFF));
    EXPECT_FALSE(region->OriginPen()->Visible());
    // Color is the brush's second colour; the brush's own keeps the brush default.
    EXPECT_EQ(region->Brush()->BackColor(), TColor(0xFFFFFF));
    EXPECT_EQ(region->Brush()->Color(), clDuzColor);
    region->SetColor(0x0000FF);
    EXPECT_EQ(region->Brush()->BackColor(), TColor(0x0000FF));
    EXPECT_EQ(region->Brush()->Color(), clDuzColor);
    EXPECT_EQ(region->Description(), DuzMsg_SeriesRegion);
    EXPECT_EQ(region->GetEditorClass(), QStringLiteral("TSeriesRegionEditor"));
}

// The index is that of the first point at or after x. For 2.5 that is point 3, with y interpolated
// between points 2 and 3: 4 + 0.5 * 2 = 5. An x before the first point gives point 0 and its
// value, an x past the last one gives -1, and y is then not checked.
TEST_F(RegionTest, IntersectionPointFindsOrInterpolates)
{
    struct Case {
        double x;
        int index;
        double y;
    } cases[] = {{-5, 0, 0}, {0, 0, 0}, {3, 3, 6}, {2.5, 3, 5}, {9, 9, 18}, {9.5, -1, 0}};
    for (const Case& c : cases) {
        double y = 0;
        EXPECT_EQ(region->IntersectionPoint(c.x, y), c.index) << c.x;
        if (c.index >= 0)
            EXPECT_DOUBLE_EQ(y, c.y) << c.x;
    }
}

TEST_F(RegionTest, BoundsLimitTheFilledInterval)
{
    region->SetAutoBounds(false);
    region->SetLowerBound(2);
    region->SetUpperBound(5);
    const std::vector<TPoint> P = PaintedRegion();
    const int base = series->CalcYPosValue(0);
    // Points 2 to 5 come first, then four closing corners: the value at the upper bound, the base
    // below it, the base below the lower bound and the value there. The upper bound falls exactly
    // on point 5, which is why At(5, 10) appears twice.
    const std::vector<TPoint> expected{At(2, 4), At(3, 6), At(4, 8), At(5, 10), At(5, 10),
                                       {At(5, 0).X, base}, {At(2, 0).X, base}, At(2, 4)};
    EXPECT_EQ(P, expected);
}

TEST_F(RegionTest, BoundBetweenPointsStartsAtTheInterpolatedValue)
{
    region->SetAutoBounds(false);
    region->SetLowerBound(2.5);
    region->SetUpperBound(4);
    const std::vector<TPoint> P = PaintedRegion();
    ASSERT_EQ(P.size(), 6u);  // points 3 and 4, then the closing edges
    // The polygon starts at the first real point inside the interval, not at the bound. The value
    // at 2.5 is the last corner, and closing the polygon joins it to point 3.
    EXPECT_EQ(P.front(), At(3, 6));
    EXPECT_EQ(P.back(), At(2.5, 5));
}

TEST_F(RegionTest, OriginBelowTheAxisClosesAtTheAxisEnd)
{
    // The axis covers 0 to 20, so an origin of -100 is cut to the axis end while an origin of 10
    // is used as it is. With the origin switched off the base is the axis end again.
    chart->LeftAxis()->SetMinMax(0, 20);
    region->SetOrigin(-100);
    std::vector<TPoint> P = PaintedRegion();
    // The size is unsigned, so with fewer than three corners the index size() - 3 would wrap
    // around. The third corner from the end is the base below the upper bound.
    ASSERT_GE(P.size(), 4u);
    EXPECT_EQ(P[P.size() - 3].Y, chart->LeftAxis()->IEndPos);
    region->SetOrigin(10);
    P = PaintedRegion();
    ASSERT_GE(P.size(), 4u);
    EXPECT_EQ(P[P.size() - 3].Y, series->CalcYPosValue(10));
    region->SetUseOrigin(false);
    P = PaintedRegion();
    ASSERT_GE(P.size(), 4u);
    EXPECT_EQ(P[P.size() - 3].Y, chart->LeftAxis()->IEndPos);
}

TEST_F(RegionTest, IntervalOutsideTheSeriesOrNoPointsDrawsNothing)
{
    region->SetAutoBounds(false);
    region->SetLowerBound(20);
    region->SetUpperBound(30);
    EXPECT_TRUE(PaintedRegion().empty());
    // Automatic bounds take the interval of 20 to 30 out of play, so the second empty result is
    // due to the series having no points.
    region->SetAutoBounds(true);
    series->Clear();
    EXPECT_TRUE(PaintedRegion().empty());
}

TEST_F(RegionTest, StairsTopFollowsTheSteps)
{
    series->SetStairs(true);
    region->SetAutoBounds(false);
    region->SetLowerBound(1);
    region->SetUpperBound(3);
    const std::vector<TPoint> P = PaintedRegion();
    ASSERT_GE(P.size(), 4u);
    // Cutting the four closing corners leaves the top edge. Each step adds a corner at the next X
    // with the old value, so the three points 1, 2 and 3 give 3 + 2 = 5 corners.
    const std::vector<TPoint> top(P.begin(), P.end() - 4);
    const std::vector<TPoint> expected{At(1, 2), At(2, 2), At(2, 4), At(3, 4), At(3, 6)};
    EXPECT_EQ(top, expected);
}

TEST_F(RegionTest, InFrontItCoversTheSeriesLine)
{
    PlainWhiteChart();
    series->Pen()->SetWidth(3);
    region->Brush()->SetColor(0x0000FF);
    region->Pen()->SetVisible(false);
    Paint();
    const TPoint p = At(4.5, 9);
    // One pixel below the line's centre is still covered by the 3 pixel wide pen and also lies on
    // the filled side, so its colour shows which of the two was drawn last.
    EXPECT_EQ(Pixel(Paint(), p.X, p.Y + 1), TColor(0x00FF00));
    region->SetDrawBehindSeries(false);
    EXPECT_EQ(Pixel(Paint(), p.X, p.Y + 1), TColor(0x0000FF));
}

// --- Fibonacci -----------------------------------------------------------------------------------------

class FibonacciTest : public ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        series = AddLine({});
        for (int i = 0; i <= 10; ++i)
            series->AddXY(i, 100 + 10 * i);
        // The data runs from 100 to 200. The fixed, wider range keeps the scale the same whatever
        // start and end values a test gives the tool.
        chart->LeftAxis()->SetMinMax(0, 300);
        canvas = new charttest::TRecordingCanvas;
        chart->SetInternalCanvas(canvas);
        tool = AddTool<TFibonacciTool>();
        tool->SetSeries(series);
    }
    // The texts the tool wrote, with where.
    std::vector<std::pair<QString, TPoint>> Texts(const QString& Op)
    {
        // The filter goes by the text: 0, 50, 100 or anything with a decimal point. A label such
        // as 80 would be dropped, so tests that count labels must keep to levels it lets through.
        std::vector<std::pair<QString, TPoint>> out;
        for (const charttest::TCanvasCall& c : canvas->CallsOf(Op))
            if (c.Text == QLatin1String("0") || c.Text == QLatin1String("100") || c.Text.contains(QLatin1Char('.')) ||
                c.Text == QLatin1String("50"))
                out.push_back({c.Text, {int(c.Args[0]), int(c.Args[1])}});
        return out;
    }
    TLineSeries* series = nullptr;
    charttest::TRecordingCanvas* canvas = nullptr;
    TFibonacciTool* tool = nullptr;
};

TEST_F(FibonacciTest, NewToolDefaults)
{
    ASSERT_EQ(tool->Levels()->Count(), 3);
    EXPECT_DOUBLE_EQ(tool->Levels()->Get(0)->Value(), 38.2);
    EXPECT_DOUBLE_EQ(tool->Levels()->Get(1)->Value(), 50);
    EXPECT_DOUBLE_EQ(tool->Levels()->Get(2)->Value(), 61.8);
    EXPECT_EQ(tool->DrawStyle(), fsArc);
    EXPECT_EQ(tool->LabelsAngle(), 90);
    EXPECT_TRUE(tool->ShowLabels());
    EXPECT_EQ(tool->TrendPen()->Color(), TColor(255));
    EXPECT_EQ(tool->Description(), QStringLiteral("Fibonacci"));
    // The copy starts with three default levels of its own. A count of 4 after Assign shows that
    // the source's levels replace them; appending would give 7.
    auto copy = std::make_unique<TFibonacciTool>();
    tool->Levels()->AddLevel(80);
    tool->SetDrawStyle(fsFan);
    copy->Assign(tool);
    EXPECT_EQ(copy->Levels()->Count(), 4);
    EXPECT_EQ(copy->DrawStyle(), fsFan);
}

// The percentages count upwards from the lower value in both directions, so 38.2 lies at 100 +
// 0.382 * 100 = 138.2 for a rising and for a falling trend. The labels 0 and 100 stand at the end
// X, the levels between them at the start X.
TEST_F(FibonacciTest, RetracementLevelsAndLabelsBothWays)
{
    tool->SetDrawStyle(fsRetracement);
    struct Case {
        double startY, endY;
    } cases[] = {{100, 200}, {200, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startY);
        tool->SetStartX(2);
        tool->SetEndX(8);
        tool->SetStartY(c.startY);
        tool->SetEndY(c.endY);
        // The lookup below returns the first match, so labels left from the first case would hide
        // those of the second.
        canvas->ClearLog();
        Paint();
        const auto texts = Texts(QStringLiteral("TextOut"));
        auto find = [&](const char* text) {
            for (const auto& t : texts)
                if (t.first == QLatin1String(text))
                    return t.second;
            // A label that was not written gives this point, which makes the comparison below
            // fail.
            return TPoint{-1, -1};
        };
        EXPECT_EQ(find("100"), tool->AxisPoint(8, 200));
        EXPECT_EQ(find("0"), tool->AxisPoint(8, 100));
        EXPECT_EQ(find("38.2"), tool->AxisPoint(2, 138.2));
        EXPECT_EQ(find("61.8"), tool->AxisPoint(2, 161.8));
    }
}

TEST_F(FibonacciTest, ArcsAroundTheEndPointAndLevelZeroHasRadiusZero)
{
    tool->SetStartX(2);
    tool->SetStartY(120);
    tool->SetEndX(6);
    tool->SetEndY(160);
    tool->Levels()->Get(0)->SetValue(0);
    Paint();
    const auto arcs = canvas->CallsOf(QStringLiteral("Arc"));
    ASSERT_EQ(arcs.size(), 3u);
    // The arcs are centred on the end of the trend, not its start, and are recorded in the order
    // of the levels, here 0, 50 and 61.8.
    const TPoint centre = tool->AxisPoint(6, 160);
    EXPECT_EQ(arcs[0].Args[0], centre.X);  // radius 0: the square is the centre
    EXPECT_EQ(arcs[0].Args[2], centre.X);
    // A level takes its percentage of the tool's radius, so level 50 gets half. Its label sits at
    // the left end of the arc, at the height of the centre.
    const int r = DuzRound(tool->Radius() * 0.5);
    EXPECT_EQ(arcs[1].Args[0], centre.X - r);
    EXPECT_EQ(arcs[1].Args[2], centre.X + r);
    const auto labels = Texts(QStringLiteral("RotateLabel"));
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[1].second, (TPoint{centre.X - r, centre.Y}));
}

TEST_F(FibonacciTest, FanLevelZeroFollowsTheTrendAndAVerticalTrendHasNoFan)
{
    tool->SetDrawStyle(fsFan);
    tool->SetStartX(0);
    tool->SetStartY(100);
    tool->SetEndX(5);
    tool->SetEndY(150);
    tool->Levels()->Clear();
    tool->Levels()->AddLevel(0);
    tool->Levels()->AddLevel(100);
    Paint();
    const auto labels = Texts(QStringLiteral("RotateLabel"));
    ASSERT_EQ(labels.size(), 2u);
    // Level 0 runs along the trend to the series' last X (10), level 100 is horizontal.
    EXPECT_EQ(labels[0].second, tool->AxisPoint(10, 200));
    EXPECT_EQ(labels[1].second, tool->AxisPoint(10, 100));

    tool->SetEndX(0);  // vertical trend: the trend line, no fan
    // The first paint logged two labels, which would otherwise still be found here.
    canvas->ClearLog();
    Paint();
    EXPECT_TRUE(Texts(QStringLiteral("RotateLabel")).empty());
}

// A trend without length has no radius to scale, so even the three default levels give no arc.
// This differs from a level of 0 on a real trend, which is still drawn as an arc of radius 0.
TEST_F(FibonacciTest, StartAndEndOnOnePixelDrawNoLevels)
{
    tool->SetStartX(3);
    tool->SetStartY(130);
    tool->SetEndX(3);
    tool->SetEndY(130);
    Paint();
    EXPECT_EQ(canvas->Count(QStringLiteral("Arc")), 0);
}

// What the arcs look like on the screen, on the plain and on the antialiasing canvas: a
// rising trend gets the upper half circle, a falling one the whole circle.
TEST_F(FibonacciTest, ArcsShowOnEveryCanvasForBothTrendDirections)
{
    const TColor level = 0xFF0000;
    // Whether a pixel near (X, Y) is mostly the level's colour (smoothed lines blend).
    auto near = [&](const QImage& Image, int X, int Y) {
        for (int y = Y - 2; y <= Y + 2; ++y)
            for (int x = X - 2; x <= X + 2; ++x) {
                const TColor c = Pixel(Image, x, y);
                // The low byte is red, the next green and the high one blue. Over white, red and
                // green fall below 100 once the line covers about 61 percent of the pixel, so
                // faint edge pixels do not count.
                if ((c & 0xFF) < 100 && ((c >> 8) & 0xFF) < 100 && ((c >> 16) & 0xFF) > 180)
                    return true;
            }
        return false;
    };
    tool->TrendPen()->SetVisible(false);
    tool->SetShowLabels(false);
    tool->Levels()->Clear();
    tool->Levels()->AddLevel(20);
    tool->Levels()->Get(0)->Pen()->SetColor(level);
    tool->Levels()->Get(0)->Pen()->SetWidth(2);
    tool->SetStartX(2);
    tool->SetEndX(6);
    struct Case {
        double StartY;
        bool Below;  // the half below the centre is drawn too
    } cases[] = {{120, false}, {200, true}};
    for (const bool smooth : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(smooth ? "antialiasing canvas" : "plain canvas") +
                         (c.Below ? ", falling" : ", rising"));
            if (smooth)
                chart->SetInternalCanvas(new TGDIPlusCanvas);
            else
                PlainCanvas();
            tool->SetStartY(c.StartY);
            tool->SetEndY(160);
            Paint();
            const QImage image = Paint();
            const TPoint centre = tool->AxisPoint(6, 160);
            const int r = DuzRound(tool->Radius() * 0.2);
            // With a radius over 10 the search windows, 2 pixels to each side, above and below the
            // centre cannot overlap or reach the centre itself.
            ASSERT_GT(r, 10);
            EXPECT_TRUE(near(image, centre.X, centre.Y - r));
            EXPECT_EQ(near(image, centre.X, centre.Y + r), c.Below);
        }
}

}  // namespace duz::toolstest
