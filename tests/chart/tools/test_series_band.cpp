// Series band tool: when it paints, the polygons it fills and the bound value.
#include "ToolsFixture.h"

#include "chart/canvas/DuzPen.h"
#include "chart/support/RecordingCanvas.h"
#include "chart/tools/SeriesBandTool.h"

namespace duz::toolstest {

// The band is seen on a canvas that logs what it is asked to draw: the polygons filled
// with the band's brush, in screen pixels, one per filled stretch.
class SeriesBandTest : public ToolsTest {
protected:
    static constexpr TColor kBandColor = 0x0000FF;
    void SetUp() override
    {
        ToolsTest::SetUp();
        canvas = new charttest::TRecordingCanvas;
        chart->SetInternalCanvas(canvas);
        chart->SetColor(0xFFFFFF);
        chart->BackWall()->SetColor(0xFFFFFF);
    }
    // The polygons filled in the band's colour since the log was last cleared.
    std::vector<std::vector<TPoint>> Filled() const
    {
        std::vector<std::vector<TPoint>> out;
        for (const charttest::TCanvasCall& c : canvas->CallsOf(QStringLiteral("Polygon"))) {
            if (c.BrushColor != kBandColor)
                continue;
            std::vector<TPoint> points;
            for (std::size_t i = 0; i + 1 < c.Args.size(); i += 2)
                points.push_back({int(c.Args[i]), int(c.Args[i + 1])});
            out.push_back(std::move(points));
        }
        return out;
    }
    // Paints the chart and returns the band's polygons of that paint.
    std::vector<std::vector<TPoint>> PaintBand()
    {
        canvas->ClearLog();
        Paint();
        return Filled();
    }
    TSeriesBandTool* Band(TChartSeries* S1, TChartSeries* S2, TBandCondition Condition = bcAll)
    {
        auto* band = AddTool<TSeriesBandTool>();
        band->SetSeries(S1);
        band->SetSeries2(S2);
        band->SetCondition(Condition);
        band->Brush()->SetColor(kBandColor);
        return band;
    }
    charttest::TRecordingCanvas* canvas = nullptr;
};

TEST_F(SeriesBandTest, DefaultsAndDescription)
{
    TSeriesBandTool band;
    EXPECT_TRUE(band.DrawBehindSeries());
    EXPECT_EQ(band.Condition(), bcAll);
    EXPECT_EQ(band.Brush()->Color(), TColor(0xFFFFFF));
    EXPECT_FALSE(band.Pen()->Visible());
    EXPECT_EQ(band.Description(), QStringLiteral("Series Band"));
    EXPECT_EQ(band.GetEditorClass(), QStringLiteral("TSeriesBandToolEdit"));
    EXPECT_NE(FindClass(u"TSeriesBandTool"), nullptr);
}

TEST_F(SeriesBandTest, BehindTheLinesOrInFrontOfThem)
{
    TLineSeries* upper = AddLine({5, 5, 5});
    TLineSeries* lower = AddLine({1, 1, 1});
    upper->Pen()->SetWidth(3);
    TSeriesBandTool* band = Band(upper, lower);
    Paint();
    const int x = upper->CalcXPos(1);
    const int y = upper->CalcYPos(1) + 1;  // on the wide line, inside the band
    EXPECT_EQ(Pixel(Paint(), x, y), TColor(0x00FF00));
    band->SetDrawBehindSeries(false);
    canvas->ClearLog();
    EXPECT_EQ(Pixel(Paint(), x, y), TColor(0x0000FF));
    const auto polygons = Filled();
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0].size(), 6u);
}

TEST_F(SeriesBandTest, WithoutSecondSeriesClosesAtTheBoundValue)
{
    TLineSeries* s = AddLine({5, 6, 7});
    TSeriesBandTool* band = Band(s, nullptr);
    band->SetBoundValue(2);
    const auto polygons = PaintBand();
    ASSERT_EQ(polygons.size(), 1u);
    const std::vector<TPoint>& P = polygons[0];
    ASSERT_EQ(P.size(), 5u);
    const int boundY = s->CalcYPosValue(2);
    EXPECT_EQ(P[3], (TPoint{s->CalcXPos(2), boundY}));
    EXPECT_EQ(P[4], (TPoint{s->CalcXPos(0), boundY}));
}

TEST_F(SeriesBandTest, LowerBandFillsOnePolygonPerStretchFromCrossingToCrossing)
{
    TLineSeries* s1 = AddLine({1, 3, 3, 1, 1});
    TLineSeries* s2 = AddLine({2, 2, 2, 2, 2});
    Band(s1, s2, bcLower);
    const auto polygons = PaintBand();
    ASSERT_EQ(polygons.size(), 2u);
    const auto& first = polygons[0];
    const auto& second = polygons[1];
    ASSERT_EQ(first.size(), 3u);   // point 0, the crossing at x 0.5, back along the second series
    ASSERT_EQ(second.size(), 5u);  // crossing at x 2.5, points 3 and 4, back along the second series
    EXPECT_EQ(first[1].X, s1->CalcXPosValue(0.5));
    EXPECT_EQ(first[1].Y, s1->CalcYPosValue(2));
    EXPECT_EQ(second[0].X, s1->CalcXPosValue(2.5));
    EXPECT_EQ(second[0].Y, s1->CalcYPosValue(2));
}

TEST_F(SeriesBandTest, ConditionEdgeCases)
{
    struct Case {
        const char* name;
        std::initializer_list<double> s1, s2;
        TBandCondition condition;
        std::size_t polygons;
    } cases[] = {
        {"an equal sample counts as outside", {1, 2, 1}, {2, 2, 2}, bcLower, 2},
        {"higher is the mirror of lower", {3, 3, 1}, {2, 2, 2}, bcHigher, 1},
        {"nothing inside fills nothing", {3, 3, 3}, {2, 2, 2}, bcLower, 0},
        // Beyond the shorter second series a sample is outside: nothing past its end is read.
        {"a shorter second series", {1, 1, 1, 1, 1}, {2, 2}, bcLower, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chart->FreeAllSeries();
        TSeriesBandTool* band = Band(AddLine(c.s1), AddLine(c.s2), c.condition);
        EXPECT_EQ(PaintBand().size(), c.polygons);
        delete band;
    }
}

TEST_F(SeriesBandTest, StairsGiveStepEdges)
{
    TLineSeries* s1 = AddLine({5, 7, 6});
    TLineSeries* s2 = AddLine({1, 1, 1});
    s1->SetStairs(true);
    Band(s1, s2);
    const auto polygons = PaintBand();
    ASSERT_EQ(polygons.size(), 1u);
    const auto& P = polygons[0];
    ASSERT_EQ(P.size(), 9u);  // two vertices per stairs point, one per plain point
    EXPECT_EQ(P[2], (TPoint{s1->CalcXPos(1), s1->CalcYPos(0)}));
    EXPECT_EQ(P[3], (TPoint{s1->CalcXPos(1), s1->CalcYPos(1)}));
}

TEST_F(SeriesBandTest, NoFirstVisiblePointDrawsNothing)
{
    TLineSeries* s = AddLine({5, 6});
    TSeriesBandTool* band = Band(s, nullptr);
    EXPECT_EQ(PaintBand().size(), 1u);
    s->FirstVisibleIndex = -1;
    canvas->ClearLog();
    band->DrawBandTool();
    EXPECT_TRUE(Filled().empty());
}

TEST_F(SeriesBandTest, FreedSecondSeriesIsForgotten)
{
    TLineSeries* s2 = AddLine({1, 2});
    TSeriesBandTool* band = Band(AddLine({3, 4}), s2);
    delete s2;
    EXPECT_EQ(band->Series2(), nullptr);
    EXPECT_EQ(PaintBand().size(), 1u);
}

}  // namespace duz::toolstest
