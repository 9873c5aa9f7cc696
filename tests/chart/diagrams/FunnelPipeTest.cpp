#include "chart/diagrams/DuzFunnel.h"

#include "chart/canvas/DuzPen.h"
#include "chart/engine/Axis.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/extra/ExtraSeriesFixture.h"
#include "chart/support/PropertyStream.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/support/RecordingCanvas.h"
#include "support/Pictures.h"

#include <gtest/gtest.h>

#include <functional>

namespace funnel_pipe_test {
using namespace duz;
using namespace duz::charttest;

using FunnelPipeTest = ExtraSeriesTest;

TEST_F(FunnelPipeTest, SegmentColoursFollowTheOpportunity)
{
    struct Case {
        double Opportunity;
        TColor Color;
    };
    for (const Case& c : {Case{100, 0x008000}, {120, 0x008000}, {80, 0x00FFFF}, {60, 0x0000FF}, {0, 0x0000FF}}) {
        chart->FreeAllSeries();
        auto* s = NewSeries<TFunnelSeries>();
        s->AddSegment(100, c.Opportunity);
        s->Recalc();
        std::vector<TPoint> polygon;
        Draw();
        EXPECT_EQ(s->DefineFunnelRegion(0, polygon), c.Color) << c.Opportunity;
        EXPECT_GE(polygon.size(), 3u);
    }
}

TEST_F(FunnelPipeTest, QuotesAreSortedDescendingWhateverTheOrder)
{
    auto* s = NewSeries<TFunnelSeries>();
    s->AddSegment(50, 40, QStringLiteral("b"));
    s->AddSegment(200, 150, QStringLiteral("a"));
    s->AddSegment(10, 20, QStringLiteral("c"));
    EXPECT_EQ(s->QuoteValues()->GetValue(0), 200);
    EXPECT_EQ(s->QuoteValues()->GetValue(2), 10);
    EXPECT_EQ(s->OpportunityValues()->GetValue(0), 150) << "the opportunities travel with their quotes";
    EXPECT_EQ(s->XValues()->GetValue(2), 2);
    EXPECT_EQ(s->LegendString(1, ltsValue), QStringLiteral("30.00 % within quota"));
    // The lists' names, as the data grid and the sort list show them.
    EXPECT_EQ(s->QuoteValues()->Name(), QStringLiteral("QuoteValues"));
    EXPECT_EQ(s->OpportunityValues()->Name(), QStringLiteral("OpportunityValues"));
}

// The funnel follows its segments from one drawing to the next: a segment added after the
// first drawing, or new segments after Clear, reshape it; without AutoUpdate it waits for Recalc.
TEST_F(FunnelPipeTest, SegmentsAddedAfterADrawingReshapeTheFunnel)
{
    auto* s = NewSeries<TFunnelSeries>();
    s->AddSegment(100, 100);
    s->AddSegment(50, 50);
    Draw();
    const auto topOfFirst = [&] {
        std::vector<TPoint> polygon;
        s->DefineFunnelRegion(0, polygon);
        return polygon.at(0).Y;
    };
    ASSERT_EQ(topOfFirst(), s->CalcYPosValue(100));

    s->AddSegment(200, 200);
    Draw();
    EXPECT_EQ(topOfFirst(), s->CalcYPosValue(200)) << "the new greatest quote";

    s->Clear();
    s->AddSegment(30, 30);
    s->AddSegment(10, 10);
    Draw();
    EXPECT_EQ(topOfFirst(), s->CalcYPosValue(30)) << "after Clear";

    s->SetAutoUpdate(false);
    s->AddSegment(60, 60);
    Draw();
    EXPECT_EQ(topOfFirst(), s->CalcYPosValue(30)) << "no update asked for";
    s->Recalc();
    EXPECT_EQ(topOfFirst(), s->CalcYPosValue(60));
}

TEST_F(FunnelPipeTest, LeavingTheChartShowsTheVerticalAxisAgain)
{
    for (int way = 0; way < 3; ++way) {
        auto* s = NewSeries<TFunnelSeries>();
        s->AddSegment(100, 80);
        Draw();
        EXPECT_FALSE(chart->LeftAxis()->Visible());
        if (way == 0)
            s->SetParentChart(nullptr);
        else if (way == 1)
            s->SetActive(false);
        EXPECT_EQ(chart->LeftAxis()->Visible(), way != 2) << way;
        delete s;
        EXPECT_TRUE(chart->LeftAxis()->Visible()) << way;
    }
    auto* pipe = NewSeries<TVolumePipeSeries>();
    pipe->Add(3);
    Draw();
    EXPECT_FALSE(chart->LeftAxis()->Visible());
    pipe->SetParentChart(nullptr);
    EXPECT_TRUE(chart->LeftAxis()->Visible());
    delete pipe;
}

// Every drawing hides the vertical axis again, also one shown since the last; leaving the
// chart gives the axis the visibility it had when the series joined.
TEST_F(FunnelPipeTest, EveryDrawingHidesTheVerticalAxisThatJoiningFound)
{
    struct Case {
        const char* Kind;
        std::function<TChartSeries*()> Make;
        bool VisibleAtJoin;
    };
    const auto funnel = [this] {
        auto* s = NewSeries<TFunnelSeries>();
        s->AddSegment(100, 80);
        return static_cast<TChartSeries*>(s);
    };
    const auto pipe = [this] {
        auto* s = NewSeries<TVolumePipeSeries>();
        s->Add(3);
        return static_cast<TChartSeries*>(s);
    };
    const Case cases[] = {{"funnel", funnel, true}, {"funnel", funnel, false},
                          {"pipe", pipe, true},     {"pipe", pipe, false}};
    for (const Case& c : cases) {
        chart->LeftAxis()->SetVisible(c.VisibleAtJoin);
        TChartSeries* s = c.Make();
        Draw();
        EXPECT_FALSE(chart->LeftAxis()->Visible()) << c.Kind;
        chart->LeftAxis()->SetVisible(true);
        Draw();
        EXPECT_FALSE(chart->LeftAxis()->Visible()) << c.Kind << ": shown again, hidden at the next drawing";
        s->SetParentChart(nullptr);
        EXPECT_EQ(chart->LeftAxis()->Visible(), c.VisibleAtJoin) << c.Kind;
        delete s;
    }
}

// The room above the pipe is the marks' lines in the canvas' font of the moment: the marks'
// own font size does not move the pipe.
TEST_F(FunnelPipeTest, PipeRoomForMarksTakesTheCanvasFont)
{
    auto* s = NewSeries<TVolumePipeSeries>();
    s->Add(3);
    s->Add(5);
    s->Marks()->SetVisible(true);
    const auto pipeTop = [&] {
        Draw();
        EXPECT_FALSE(s->Slices.empty());
        return s->Slices.empty() ? 0 : s->Slices.front().second[2].Y;  // the left wall's top
    };
    const int before = pipeTop();
    EXPECT_GT(before, chart->ChartRect.Top + 2) << "room for one line of marks";
    s->Marks()->Font()->SetSize(40);
    EXPECT_EQ(pipeTop(), before);
}

TEST_F(FunnelPipeTest, PipeHalvesHaveEqualAreas)
{
    // A narrowing pipe: its taller start holds half the area before half the length.
    const double L = 100, R = 40, W = 300, area = (L + R) * 0.5 * W;
    const int x = TVolumePipeSeries::CalcSegment(0.5, L, R, W, area);
    EXPECT_LT(x, W / 2);
    const double height = L - (L - R) * x / W;
    EXPECT_NEAR(x * (L + height) / 2, area / 2, area * 0.01);
    EXPECT_EQ(TVolumePipeSeries::CalcSegment(1, L, R, W, area), W);
    EXPECT_EQ(TVolumePipeSeries::CalcSegment(0.25, 60, 60, 200, 12000), 50) << "equal walls slice linearly";

    auto* s = NewSeries<TVolumePipeSeries>();
    s->Add(1);
    s->Add(1);
    Draw();
    ASSERT_EQ(s->Slices.size(), 2u);
    const auto& first = s->Slices[0].second;
    const auto& second = s->Slices[1].second;
    EXPECT_LT(first[0].X - first[2].X, second[0].X - second[2].X);
    EXPECT_EQ(s->Clicked((first[0].X + first[2].X) / 2, (first[0].Y + first[1].Y) / 2), 0);
}

// Values that add up to nothing still give each point its slice, of no width, at the
// pipe's left wall.
TEST_F(FunnelPipeTest, PipeOfZeroValuesKeepsItsSlicesAtTheLeftWall)
{
    auto* s = NewSeries<TVolumePipeSeries>();
    s->Add(0);
    s->Add(0);
    Draw();
    ASSERT_EQ(s->Slices.size(), 2u);
    const int left = chart->ChartRect.Left + 2;
    for (const auto& [index, slice] : s->Slices)
        for (const TPoint& p : slice)
            EXPECT_EQ(p.X, left) << index;
}

TEST_F(FunnelPipeTest, APipesColourAndGradientAreStoredUnderTheirOwnNames)
{
    // A property name is written as its length byte and its text.
    const auto named = [](const char* Name) { return QByteArray(1, char(qstrlen(Name))) + Name; };
    auto* s = NewSeries<TVolumePipeSeries>();
    EXPECT_FALSE(PropertiesOf(s).contains(named("Color"))) << "the automatic colour is not written";
    s->SetSeriesColor(0x123456);
    s->Brush()->Gradient()->SetMidColor(0x00FF00);
    const QByteArray bytes = PropertiesOf(s);
    EXPECT_TRUE(bytes.contains(named("Color")));
    EXPECT_TRUE(bytes.contains(named("Gradient.MidColor")));

    auto* copy = NewSeries<TVolumePipeSeries>();
    ReadInto(copy, bytes);
    EXPECT_EQ(copy->SeriesColor(), TColor(0x123456));
    EXPECT_EQ(copy->Brush()->Gradient()->MidColor(), TColor(0x00FF00));
}

TEST_F(FunnelPipeTest, EachPipeSlicesGradientRunsIntoItsOwnColour)
{
    chart->SetView3D(false);
    auto* s = NewSeries<TVolumePipeSeries>();
    s->Add(1, QString(), clRed);
    s->Add(1, QString(), clBlue);
    auto picture = Draw();
    ASSERT_EQ(s->Slices.size(), 2u);
    // Down the middle of each slice: its own colour shows, the other's never does.
    auto column = [&](int Slice, TColor Colour) {
        const auto& p = s->Slices[std::size_t(Slice)].second;
        const int x = (p[0].X + p[2].X) / 2;
        int count = 0;
        for (int y = (p[1].Y + p[2].Y) / 2 + 2; y < (p[0].Y + p[3].Y) / 2 - 2; ++y) {
            const TColor c = Pixel(*picture, x, y);
            count += std::abs(int(c & 0xFF) - int(Colour & 0xFF)) < 40
                     && std::abs(int((c >> 8) & 0xFF) - int((Colour >> 8) & 0xFF)) < 40
                     && std::abs(int((c >> 16) & 0xFF) - int((Colour >> 16) & 0xFF)) < 40;
        }
        return count;
    };
    EXPECT_GT(column(0, clRed), 0);
    EXPECT_GT(column(1, clBlue), 0);
    EXPECT_EQ(column(0, clBlue), 0);
    EXPECT_EQ(column(1, clRed), 0);
}

TEST_F(FunnelPipeTest, Pictures)
{
    auto* f = NewSeries<TFunnelSeries>();
    f->AddSegment(100, 110, QStringLiteral("Leads"));
    f->AddSegment(80, 60, QStringLiteral("Offers"));
    f->AddSegment(50, 40, QStringLiteral("Orders"));
    f->Recalc();
    testsupport::savePicture(Draw()->Image(), QStringLiteral("funnel"));
    {
        // Drawn again on a canvas that keeps the shapes: each segment filled in the colour
        // of its region, in order.
        auto* canvas = new TRecordingCanvas;
        chart->SetInternalCanvas(canvas);
        Draw();
        std::vector<TColor> filled, expected;
        for (const TCanvasCall& c : canvas->CallsOf(QStringLiteral("Polygon")))
            if (c.BrushStyle != bsClear &&  // the outline round them all is not filled
                (c.BrushColor == f->AboveColor() || c.BrushColor == f->WithinColor() || c.BrushColor == f->BelowColor()))
                filled.push_back(c.BrushColor);
        for (int i = 0; i < f->Count(); ++i) {
            std::vector<duz::TPoint> polygon;
            expected.push_back(f->DefineFunnelRegion(i, polygon));
        }
        EXPECT_EQ(filled, expected);
        EXPECT_EQ(filled.size(), 3u);
    }
    chart->FreeAllSeries();
    auto* p = NewSeries<TVolumePipeSeries>();
    p->FillSampleValues(5);
    p->LinesPen()->SetVisible(true);
    testsupport::savePicture(Draw()->Image(), QStringLiteral("pipe"));
    chart->SetView3D(true);
    testsupport::savePicture(Draw()->Image(), QStringLiteral("pipe-3d"));
    EXPECT_EQ(p->Slices.size(), 5u);
}

}  // namespace funnel_pipe_test
