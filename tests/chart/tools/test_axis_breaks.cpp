// Axis breaks: the mapping across removed intervals, labels, marks, points, scrolling,
// the bands, and the hooks the tool puts back.
#include "ToolsFixture.h"

#include "chart/engine/AxisPanel.h"
#include "chart/io/DuzStore.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/Walls.h"
#include "chart/support/RecordingCanvas.h"
#include "chart/tools/AxisBreaksTool.h"
#include "platform/text/Format.h"

#include <QBuffer>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>

namespace duz::toolstest {

namespace {

// Points every 10 from 0 to 100 at height 50, on axes showing 0..100; one break 20..40.
class AxisBreaksTest : public ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        PlainWhiteChart();
        series = AddLine({});
        for (int x = 0; x <= 100; x += 10)
            series->AddXY(x, 55);  // off the grid lines
        Bottom()->SetMinMax(0, 100);
        chart->GetLeftAxis()->SetMinMax(0, 100);
        tool = AddTool<TAxisBreaksTool>();
        tool->SetAxis(Bottom());
        brk = tool->Breaks()->Add(20, 40);
    }
    TChartAxis* Bottom() const { return chart->GetBottomAxis(); }
    // The positions of some values, painted.
    std::vector<int> Positions(std::initializer_list<double> Values)
    {
        Paint();
        std::vector<int> out;
        for (double v : Values)
            out.push_back(Bottom()->CalcPosValue(v));
        return out;
    }
    TLineSeries* series = nullptr;
    TAxisBreaksTool* tool = nullptr;
    TAxisBreak* brk = nullptr;
};

}  // namespace

TEST_F(AxisBreaksTest, OneBreakTakesItsLengthOutOfTheScale)
{
    Paint();
    EXPECT_DOUBLE_EQ(tool->TotalLength(0, 100), 20);
    EXPECT_EQ(Bottom()->IGapSize, 5);
    const TChartAxis* a = Bottom();
    // 80 units over the axis less the gap.
    const double perUnit = (a->IEndPos - a->IStartPos - 5) / 80.0;
    EXPECT_NEAR(a->CalcPosValue(10), a->IStartPos + 10 * perUnit, 1);
    const int nearEdge = a->CalcPosValue(20);
    EXPECT_NEAR(nearEdge, a->IStartPos + 20 * perUnit, 1);
    for (double inside : {25.0, 30.0, 40.0})
        EXPECT_NEAR(a->CalcPosValue(inside), nearEdge + 5, 1) << inside;
    EXPECT_NEAR(a->CalcPosValue(70), nearEdge + 5 + 30 * perUnit, 1.5);
    EXPECT_NEAR(a->CalcPosValue(100), a->IEndPos, 1);
}

TEST_F(AxisBreaksTest, IneffectiveBreaksMapAsWithoutTheTool)
{
    tool->SetActive(false);
    const std::vector<int> plain = Positions({10, 30, 70, 100});
    EXPECT_EQ(Bottom()->IGapSize, 0);
    tool->SetActive(true);
    struct Case {
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"disabled", [&] { brk->SetEnabled(false); }},
        {"zero length", [&] {
             brk->SetEnabled(true);
             brk->SetEndValue(20);
         }},
    };
    for (const Case& c : cases) {
        c.make();
        EXPECT_EQ(Positions({10, 30, 70, 100}), plain) << c.name;
        EXPECT_EQ(Bottom()->IGapSize, 0) << c.name;
    }
}

TEST_F(AxisBreaksTest, InvertedAxisPutsTheGapBeforeTheBreak)
{
    Bottom()->SetInverted(true);
    Paint();
    const TChartAxis* a = Bottom();
    EXPECT_NEAR(a->CalcPosValue(100), a->IStartPos, 1);
    EXPECT_NEAR(a->CalcPosValue(40), a->CalcPosValue(20) - 5, 1);
    EXPECT_GT(a->CalcPosValue(10), a->CalcPosValue(20));
}

TEST_F(AxisBreaksTest, PixelToValueInvertsTheMappingOutsideTheGaps)
{
    struct Case {
        bool vertical, inverted;
        double start, end;  // a break from below the minimum is the last case
    } cases[] = {{false, false, 20, 40}, {false, true, 20, 40}, {true, false, 20, 40},
                 {true, true, 20, 40},   {false, false, -10, 10}, {true, false, -10, 10}};
    for (const Case& c : cases) {
        TChartAxis* axis = c.vertical ? chart->GetLeftAxis() : Bottom();
        tool->SetAxis(axis);
        axis->SetInverted(c.inverted);
        brk->SetStartValue(c.start);
        brk->SetEndValue(c.end);
        tool->Breaks()->Add(60, 75);
        Paint();
        const int lo = std::min(axis->IStartPos, axis->IEndPos), hi = std::max(axis->IStartPos, axis->IEndPos);
        int checked = 0;
        for (int p = lo; p <= hi; ++p) {
            const double v = axis->CalcPosPoint(p);
            const bool inGap = (v >= std::max(c.start, 0.0) && v <= c.end) || (v >= 60 && v <= 75);
            if (inGap)
                continue;
            ASSERT_NEAR(axis->CalcPosValue(v), p, 1) << c.vertical << c.inverted << " start " << c.start << " at " << p;
            ++checked;
        }
        EXPECT_GT(checked, (hi - lo) / 2);
        tool->Breaks()->Delete(1);
        axis->SetInverted(false);
    }
}

TEST_F(AxisBreaksTest, ABreakFromBelowTheMinimumShiftsByItsVisiblePart)
{
    brk->SetStartValue(-10);
    brk->SetEndValue(10);
    Paint();
    const TChartAxis* a = Bottom();
    EXPECT_DOUBLE_EQ(tool->TotalLength(0, 100), 0);  // not out of the range
    const double perUnit = (a->IEndPos - a->IStartPos) / 100.0;
    EXPECT_NEAR(a->CalcPosValue(50), a->IStartPos + 50 * perUnit - (10 * perUnit - 5), 1);
}

TEST_F(AxisBreaksTest, LabelWalkWithTwoBreaksInBothOrders)
{
    Bottom()->SetIncrement(10);
    // The values whose labels the axis keeps, with their texts, from the top down.
    auto labels = [&] {
        Paint();
        std::vector<std::pair<double, bool>> out;  // value, shown; the axis ends left out
        TAxisItems& items = Bottom()->Items();
        for (int i = 0; i < items.Count(); ++i)
            if (items[i]->Value() > 0 && items[i]->Value() < 100)
                out.emplace_back(items[i]->Value(), !items[i]->Text().isEmpty());
        return out;
    };
    tool->Breaks()->Add(60, 80);
    // 70 meets the first break, which ends below it: it stays and is blanked.
    const std::vector<std::pair<double, bool>> first{{90, true},  {80, false}, {70, false}, {60, true},
                                                     {50, true},  {40, false}, {20, true},  {10, true}};
    EXPECT_EQ(labels(), first);
    tool->Breaks()->Clear();
    tool->Breaks()->Add(60, 80);
    tool->Breaks()->Add(20, 40);
    const std::vector<std::pair<double, bool>> second{{90, true}, {80, false}, {60, true}, {50, true},
                                                      {40, false}, {20, true}, {10, true}};
    EXPECT_EQ(labels(), second);
}

TEST_F(AxisBreaksTest, LabelsMarksAndPointsAtTheBreakEnds)
{
    Paint();
    struct Label {
        const char* text;
        bool kept;
    } labels[] = {{"19.5", true}, {"20", true}, {"30", false}, {"40", false}, {"40.5", true}, {"x", true}};
    for (const Label& l : labels) {
        QString text = QString::fromLatin1(l.text);
        tool->ChartGetAxisLabel(Bottom(), nullptr, -1, text);
        EXPECT_EQ(!text.isEmpty(), l.kept) << l.text;
    }
    QString other = QStringLiteral("30");
    tool->ChartGetAxisLabel(chart->GetLeftAxis(), nullptr, -1, other);
    EXPECT_EQ(other, QStringLiteral("30"));

    // Points at X = 10, 20, 30, 40: marks hidden at both ends, points only strictly inside.
    struct Point {
        int index;
        bool markShown, pointHidden;
    } points[] = {{1, true, false}, {2, false, false}, {3, false, true}, {4, false, false}};
    for (const Point& p : points) {
        EXPECT_EQ(!series->GetMarkText(p.index).isEmpty(), p.markShown) << p.index;
        EXPECT_EQ(tool->DrawHidden(series, p.index), p.pointHidden) << p.index;
    }
}

TEST_F(AxisBreaksTest, TheBandAndTheGapInTheLine)
{
    tool->Brush()->SetColor(0x0000FF);
    chart->BackWall()->Pen()->SetVisible(false);  // its frame would run along the axis line
    brk->SetAxisBreakStyle(tabLine);
    QImage image = Paint();
    const int gapMiddle = Bottom()->CalcPosValue(20) + 2;
    const int y = chart->GetLeftAxis()->CalcPosValue(75);
    EXPECT_EQ(Pixel(image, gapMiddle, y), TColor(0x0000FF));
    // The axis line leaves the gap out.
    EXPECT_EQ(Pixel(image, gapMiddle, Bottom()->FPosAxis), TColor(0xFFFFFF));
    EXPECT_NE(Pixel(image, gapMiddle - 10, Bottom()->FPosAxis), TColor(0xFFFFFF));

    brk->SetAxisBreakStyle(tabNone);
    image = Paint();
    EXPECT_EQ(Pixel(image, gapMiddle, y), TColor(0xFFFFFF));
    EXPECT_EQ(Bottom()->IGapSize, 5);  // still taken out
    // The line runs to the middle of the gap from the hidden point on: from the point at
    // the break's start it is clear, towards the next visible point it is drawn.
    const int edge = Bottom()->CalcPosValue(20), lineY = chart->GetLeftAxis()->CalcPosValue(55);
    EXPECT_EQ(Pixel(image, edge + 1, lineY), TColor(0xFFFFFF));
    EXPECT_EQ(Pixel(image, edge + 4, lineY), TColor(0x00FF00));

    // Zig-zag bands reach into the chart from both gap edges.
    brk->SetAxisBreakStyle(tabZigZag);
    image = Paint();
    int red = 0;
    for (int x = gapMiddle - 20; x <= gapMiddle + 20; ++x)
        red += Pixel(image, x, y) == TColor(0x0000FF);
    EXPECT_GE(red, 3);
}

// The straight band reaches past the chart's top and bottom by the pen's width, whether
// the pen shows or not.
TEST_F(AxisBreaksTest, StraightBandGrowsByThePenWidth)
{
    brk->SetAxisBreakStyle(tabLine);
    tool->Pen()->SetWidth(4);
    for (const bool visible : {true, false}) {
        SCOPED_TRACE(visible);
        tool->Pen()->SetVisible(visible);
        auto* canvas = new charttest::TRecordingCanvas;
        chart->SetInternalCanvas(canvas);
        Paint();
        const int edge = Bottom()->CalcPosValue(20);
        std::vector<std::vector<double>> bands;
        for (const charttest::TCanvasCall& c : canvas->CallsOf(QStringLiteral("Rectangle")))
            if (int(c.Args[0]) == edge && int(c.Args[2]) == edge + 5)
                bands.push_back(c.Args);
        ASSERT_EQ(bands.size(), 1u);
        EXPECT_EQ(int(bands[0][1]), chart->ChartRect.Top - 4);
        EXPECT_EQ(int(bands[0][3]), chart->ChartRect.Bottom + 5 + 4);
    }
}

// The line of a hidden point ends half the gap (5 div 2) past the break's start edge, on
// the side the gap opens to. Its segment from a point inside the break is clear: the one
// from the start upright, the one from the end on an inverted axis (drawn backwards).
TEST_F(AxisBreaksTest, AHiddenPointsLineEndsHalfTheGapFromItsStart)
{
    brk->SetAxisBreakStyle(tabNone);
    struct Row {
        bool inverted;
        int clearAt, drawnAt;  // offsets from the break's start edge
    };
    for (const Row& r : {Row{false, 1, 2}, Row{true, -3, -2}}) {
        SCOPED_TRACE(r.inverted ? "inverted" : "upright");
        Bottom()->SetInverted(r.inverted);
        QImage image = Paint();
        const int edge = Bottom()->CalcPosValue(20), y = chart->GetLeftAxis()->CalcPosValue(55);
        EXPECT_EQ(Pixel(image, edge + r.clearAt, y), TColor(0xFFFFFF));
        EXPECT_EQ(Pixel(image, edge + r.drawnAt, y), TColor(0x00FF00));
    }
    Bottom()->SetInverted(false);
}

TEST_F(AxisBreaksTest, ScrollingKeepsTheEndsOutOfTheBreaks)
{
    // A handler the chart had before the tool came is asked first.
    delete tool;
    int before = 0;
    chart->OnAllowScroll = [&](TChartAxis*, double&, double&, bool&) { ++before; };
    tool = AddTool<TAxisBreaksTool>();
    tool->SetAxis(Bottom());
    tool->Breaks()->Add(20, 40);
    struct Case {
        double min, max, newMin, newMax;
    } cases[] = {{25, 125, 40 + 1e-7, 125}, {-75, 25, -75, 20 - 1e-7}, {50, 150, 50, 150}};
    for (const Case& c : cases) {
        double lo = c.min, hi = c.max;
        bool allow = true;
        chart->OnAllowScroll(Bottom(), lo, hi, allow);
        EXPECT_DOUBLE_EQ(lo, c.newMin) << c.min;
        EXPECT_DOUBLE_EQ(hi, c.newMax) << c.min;
    }
    EXPECT_EQ(before, 3);
}

TEST_F(AxisBreaksTest, TwoToolsShareTheChartHooksAndPutThemBack)
{
    delete tool;
    EXPECT_FALSE(bool(chart->OnDrawValue));
    int userMarks = 0;
    series->OnGetMarkText = [&](TChartSeries*, int, QString&) { ++userMarks; };

    // One tool on X, one on Y; points 0..10 rising.
    series->Clear();
    for (int i = 0; i <= 10; ++i)
        series->AddXY(i * 10, i * 10);
    chart->OnDrawValue = [](TChartSeries* S, int Index) { S->DrawValue(Index); };
    auto* onX = AddTool<TAxisBreaksTool>();
    onX->SetAxis(Bottom());
    onX->Breaks()->Add(20, 40);
    auto* onY = AddTool<TAxisBreaksTool>();
    onY->SetAxis(chart->GetLeftAxis());
    onY->Breaks()->Add(60, 80);
    Paint();
    EXPECT_TRUE(onX->DrawHidden(series, 3));
    EXPECT_TRUE(onY->DrawHidden(series, 7));
    EXPECT_FALSE(onY->DrawHidden(series, 3));
    EXPECT_TRUE(series->GetMarkText(3).isEmpty());
    EXPECT_TRUE(series->GetMarkText(7).isEmpty());
    EXPECT_FALSE(series->GetMarkText(5).isEmpty());
    EXPECT_GT(userMarks, 0);
    // Labels follow the tool that came last: the bottom axis keeps a label in its break.
    QString onBottom = QStringLiteral("30"), onLeft = QStringLiteral("70");
    chart->OnGetAxisLabel(Bottom(), nullptr, -1, onBottom);
    chart->OnGetAxisLabel(chart->GetLeftAxis(), nullptr, -1, onLeft);
    EXPECT_EQ(onBottom, QStringLiteral("30"));
    EXPECT_TRUE(onLeft.isEmpty());

    // Detaching one keeps the point hook for the other.
    delete onX;
    EXPECT_TRUE(bool(chart->OnDrawValue));
    EXPECT_FALSE(series->GetMarkText(3).isEmpty());
    EXPECT_TRUE(series->GetMarkText(7).isEmpty());
    EXPECT_EQ(Bottom()->IGapSize, 0);
    Paint();

    // The last one puts back what the chart and the series had, and clears the point hook
    // (even one the chart had before the tools came).
    delete onY;
    EXPECT_FALSE(bool(chart->OnDrawValue));
    EXPECT_FALSE(bool(chart->OnAllowScroll));
    const int calls = userMarks;
    EXPECT_FALSE(series->GetMarkText(7).isEmpty());
    EXPECT_EQ(userMarks, calls + 1);
}

// A line series that tells on which axis' break its last hidden point fell.
class HiddenPointRecorder : public TLineSeries {
public:
    using TLineSeries::TLineSeries;
    void DrawHiddenValue(int, double, double, int, TChartAxis* Axis) override { hiddenOn = Axis; }
    TChartAxis* hiddenOn = nullptr;
};

TEST_F(AxisBreaksTest, APointInTwoToolsBreaksGoesToTheFirstToolInTheChartsList)
{
    delete tool;
    tool = nullptr;
    auto* recorder = new HiddenPointRecorder(chart.get());
    recorder->SetParentChart(chart.get());
    recorder->AddXY(30, 70);
    auto* onX = AddTool<TAxisBreaksTool>();
    onX->SetAxis(Bottom());
    onX->Breaks()->Add(20, 40);
    auto* onY = AddTool<TAxisBreaksTool>();
    onY->SetAxis(chart->GetLeftAxis());
    onY->Breaks()->Add(60, 80);
    Paint();
    chart->OnDrawValue(recorder, 0);
    EXPECT_EQ(recorder->hiddenOn, Bottom());
    chart->Tools().Exchange(chart->Tools().IndexOf(onX), chart->Tools().IndexOf(onY));
    chart->OnDrawValue(recorder, 0);
    EXPECT_EQ(recorder->hiddenOn, chart->GetLeftAxis()) << "the list order, not the order they came in";
}

// Two tools on one axis: each maps through the one before it. Whichever leaves first,
// the axis maps as with the other one alone, and the last one to leave puts the axis'
// own mapping back.
TEST_F(AxisBreaksTest, ToolsOnOneAxisLeaveInEitherOrder)
{
    delete tool;
    tool = nullptr;
    const std::initializer_list<double> values{10, 30, 50, 70, 90};
    const std::vector<int> plain = Positions(values);
    auto alone = [&](double From, double To) {
        auto* t = AddTool<TAxisBreaksTool>();
        t->SetAxis(Bottom());
        t->Breaks()->Add(From, To);
        const std::vector<int> p = Positions(values);
        delete t;
        return p;
    };
    const std::vector<int> low = alone(20, 40), high = alone(60, 80);
    ASSERT_NE(low, plain);
    ASSERT_NE(high, plain);
    ASSERT_EQ(Positions(values), plain);
    for (const bool firstLeavesFirst : {true, false}) {
        auto* first = AddTool<TAxisBreaksTool>();
        first->SetAxis(Bottom());
        first->Breaks()->Add(20, 40);
        auto* second = AddTool<TAxisBreaksTool>();
        second->SetAxis(Bottom());
        second->Breaks()->Add(60, 80);
        ASSERT_NE(Positions(values), plain);
        TAxisBreaksTool* stays = firstLeavesFirst ? second : first;
        delete (firstLeavesFirst ? first : second);
        EXPECT_EQ(Positions(values), firstLeavesFirst ? high : low) << firstLeavesFirst;
        QString text = QStringLiteral("70");
        chart->OnGetAxisLabel(Bottom(), nullptr, -1, text);
        EXPECT_EQ(text.isEmpty(), firstLeavesFirst) << "labels follow the tool that stays";
        delete stays;
        EXPECT_EQ(Positions(values), plain) << firstLeavesFirst;
        EXPECT_FALSE(bool(Bottom()->OnCalcMaxLabel));
        EXPECT_EQ(Bottom()->IGapSize, 0);
    }
}

TEST_F(AxisBreaksTest, ASeriesGoingFirstLeavesNothingBehind)
{
    // A second series kept in storage of the test's own: a hook the tool kept on it after
    // it is gone would write there.
    alignas(TLineSeries) unsigned char storage[sizeof(TLineSeries)];
    auto* placed = new (storage) TLineSeries(chart.get());
    placed->SetParentChart(chart.get());
    placed->AddXY(50, 45);
    // Setting the axis again takes on the series the chart has now.
    tool->SetAxis(chart->GetLeftAxis());
    tool->SetAxis(Bottom());
    Paint();
    ASSERT_TRUE(bool(placed->OnGetMarkText));
    delete series;
    series = nullptr;
    placed->~TLineSeries();
    std::memset(storage, 0xA5, sizeof storage);
    EXPECT_EQ(chart->SeriesCount(), 0);
    // Without series the layout moves; the break still takes its gap out of the scale.
    Paint();
    EXPECT_EQ(Bottom()->IGapSize, 5) << "the breaks stay without series";
    EXPECT_NEAR(Bottom()->CalcPosValue(30), Bottom()->CalcPosValue(20) + 5, 1);
    delete tool;
    tool = nullptr;
    Paint();
    EXPECT_FALSE(bool(Bottom()->OnCalcMaxLabel));
    EXPECT_EQ(Bottom()->IGapSize, 0);
    EXPECT_NEAR(Bottom()->CalcPosValue(30) - Bottom()->CalcPosValue(20),
                Bottom()->CalcPosValue(20) - Bottom()->CalcPosValue(10), 1)
        << "the scale is even again";
    EXPECT_FALSE(bool(chart->OnGetAxisLabel));
    EXPECT_FALSE(bool(chart->OnDrawValue));
    EXPECT_TRUE(std::all_of(std::begin(storage), std::end(storage), [](unsigned char b) { return b == 0xA5; }))
        << "the tool wrote into a series that was gone";
}

TEST_F(AxisBreaksTest, BreaksSurviveTheStream)
{
    brk->SetAxisBreakStyle(tabLine);
    tool->Breaks()->Add(60, 70)->SetEnabled(false);
    tool->SetGapSize(8);
    TAxisBreaksTool copy;
    copy.Assign(tool);
    EXPECT_EQ(copy.GapSize(), 8);
    ASSERT_EQ(copy.Breaks()->Count(), 2);
    EXPECT_EQ(copy.Breaks()->Get(0)->AxisBreakStyle(), tabLine);
    EXPECT_FALSE(copy.Breaks()->Get(1)->Enabled());
    EXPECT_DOUBLE_EQ(copy.Breaks()->Get(1)->StartValue(), 60);
}

}  // namespace duz::toolstest

namespace duz::toolstest {

// Date labels are read back as dates: one inside a break is blanked, and drawing a
// date-time axis with breaks goes through.
TEST_F(AxisBreaksTest, DateLabelsInsideABreakAreBlanked)
{
    series->XValues()->SetDateTime(true);
    const double day = 45000;  // 15 March 2023
    Bottom()->SetMinMax(day, day + 100);
    brk->SetStartValue(day + 20);
    brk->SetEndValue(day + 40);
    Paint();
    struct Label {
        QString text;
        bool kept;
    } labels[] = {{DateToStr(day + 10), true},
                  {DateToStr(day + 20), true},
                  {DateToStr(day + 30), false},
                  {DateToStr(day + 40), false},
                  {DateToStr(day + 41), true},
                  {QStringLiteral("Monday"), true}};
    for (const Label& l : labels) {
        QString text = l.text;
        tool->ChartGetAxisLabel(Bottom(), nullptr, -1, text);
        EXPECT_EQ(!text.isEmpty(), l.kept) << l.text.toStdString();
    }
}

// The tool hides the marks of the series its chart has when it takes its axis; a series
// added later keeps its marks in the breaks, also after a paint.
TEST_F(AxisBreaksTest, MarksAreHiddenForTheSeriesPresentWhenTheAxisIsSet)
{
    TLineSeries* later = AddLine({});
    for (int x = 0; x <= 100; x += 10)
        later->AddXY(x, 25);
    Paint();
    EXPECT_TRUE(series->GetMarkText(3).isEmpty()) << "x = 30, there when the axis was set";
    EXPECT_FALSE(later->GetMarkText(3).isEmpty()) << "x = 30, added afterwards";
    tool->SetAxis(chart->GetLeftAxis());
    tool->SetAxis(Bottom());
    EXPECT_TRUE(later->GetMarkText(3).isEmpty()) << "there when the axis was set again";
}

// A chart read back from its file hides the marks in its breaks again.
TEST_F(AxisBreaksTest, AReloadedChartHidesTheMarksInItsBreaks)
{
    series->SetName(QStringLiteral("Loads"));
    tool->SetName(QStringLiteral("Breaks"));
    Paint();
    auto loaded = Reloaded();
    ASSERT_EQ(loaded->SeriesCount(), 1);
    ASSERT_EQ(loaded->Tools().Count(), 1);
    EXPECT_TRUE(loaded->Series(0)->GetMarkText(3).isEmpty()) << "x = 30";
    EXPECT_FALSE(loaded->Series(0)->GetMarkText(1).isEmpty()) << "x = 10";
}

}  // namespace duz::toolstest
