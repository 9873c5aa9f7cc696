// The data table beside an axis, and the free arrow.
#include "ToolsFixture.h"

#include "chart/canvas/DuzPen.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/Legend.h"
#include "chart/engine/Walls.h"
#include "chart/series/BarSeries.h"
#include "chart/support/PropertyStream.h"
#include "chart/support/RecordingCanvas.h"
#include "chart/tools/ArrowTool.h"
#include "chart/tools/DataTableTool.h"
#include "platform/text/Format.h"

#include <map>
#include <vector>

namespace duz::toolstest {

namespace {

// Three line series of five points (values 10 × series + index), a data table.
class DataTableTest : public ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        chart->SetBounds(0, 0, 500, 400);
        for (int s = 1; s <= 3; ++s) {
            TLineSeries* line = AddLine({});
            line->SetTitle(QStringLiteral("S%1").arg(s));
            for (int i = 0; i < 5; ++i)
                line->Add(10 * s + i);
        }
        table = AddTool<TDataTableTool>();
    }
    // The value texts the table writes (two digits, outside the chart rectangle: not the
    // axis labels), with where it writes them.
    std::map<QString, TPoint> Cells(bool BesideLeftAxis = false)
    {
        auto* canvas = new charttest::TRecordingCanvas;
        chart->SetInternalCanvas(canvas);
        Paint();
        const TRect R = chart->ChartRect;
        std::map<QString, TPoint> cells;
        for (const charttest::TCanvasCall& c : canvas->CallsOf(QStringLiteral("TextOut"))) {
            const TPoint at{int(c.Args[0]), int(c.Args[1])};
            const bool outside = BesideLeftAxis ? at.X < R.Left && at.Y < R.Bottom : at.Y > R.Bottom + 12;
            if (outside && c.Text.size() == 2 && c.Text[0].isDigit())
                cells[c.Text] = at;
        }
        return cells;
    }
    // The three series replaced by one line of the values 0 .. 999.
    void OneLineOfAThousandPoints()
    {
        while (chart->SeriesCount() > 0)
            delete chart->Series(0);
        TLineSeries* line = AddLine({});
        for (int i = 0; i < 1000; ++i)
            line->Add(i);
    }
    // The whole numbers the table writes below the bottom axis, in the order written.
    std::vector<int> ColumnValues()
    {
        auto* canvas = new charttest::TRecordingCanvas;
        chart->SetInternalCanvas(canvas);
        Paint();
        const TRect R = chart->ChartRect;
        std::vector<int> values;
        for (const charttest::TCanvasCall& c : canvas->CallsOf(QStringLiteral("TextOut"))) {
            bool number = false;
            const int v = c.Text.toInt(&number);
            if (number && c.Args[1] > R.Bottom + 12)
                values.push_back(v);
        }
        return values;
    }
    TRect RectWithout()
    {
        table->SetActive(false);
        Paint();
        const TRect r = chart->ChartRect;
        table->SetActive(true);
        return r;
    }
    TDataTableTool* table = nullptr;
};

}  // namespace

TEST_F(DataTableTest, RowsOfValuesBelowTheBottomAxis)
{
    const TRect without = RectWithout();
    const std::map<QString, TPoint> cells = Cells();
    ASSERT_EQ(cells.size(), 15u);
    EXPECT_EQ(table->GuessAxis(), chart->GetBottomAxis());
    // A row per series, each value at its point's position, below the axis.
    const TChartAxis* bottom = chart->GetBottomAxis();
    const int rowHeight = cells.at(QStringLiteral("20")).Y - cells.at(QStringLiteral("10")).Y;
    EXPECT_GT(rowHeight, 0);
    EXPECT_EQ(cells.at(QStringLiteral("32")).Y - cells.at(QStringLiteral("22")).Y, rowHeight);
    EXPECT_EQ(cells.at(QStringLiteral("13")).X, bottom->CalcPosValue(3));
    EXPECT_EQ(cells.at(QStringLiteral("33")).X, bottom->CalcPosValue(3));
    EXPECT_GT(cells.at(QStringLiteral("10")).Y, bottom->FPosAxis);
    // Room for three rows and the margin.
    EXPECT_EQ(without.Bottom - chart->ChartRect.Bottom, table->TableSize(chart->GetBottomAxis()));
    EXPECT_EQ(table->Top(), bottom->FPosAxis);
}

// Every cell text is centred on its point's position, the end cells' on the axis ends too.
TEST_F(DataTableTest, EveryCellIsCentredOnItsPoint)
{
    const std::map<QString, TPoint> cells = Cells();
    const TChartAxis* bottom = chart->GetBottomAxis();
    ASSERT_EQ(bottom->CalcPosValue(0), bottom->IStartPos);
    ASSERT_EQ(bottom->CalcPosValue(4), bottom->IEndPos);
    for (const char* row : {"1", "2", "3"})
        for (int index = 0; index <= 4; ++index)
            EXPECT_EQ(cells.at(QString::fromLatin1(row) + QString::number(index)).X, bottom->CalcPosValue(index))
                << row << index;
}

TEST_F(DataTableTest, FilteredSeriesLeaveTheirRowAndTheRestMoveUp)
{
    const std::map<QString, TPoint> all = Cells();
    table->OnFilterSeries = [](TDataTableTool*, TChartSeries* s, bool& valid) {
        valid = s->Title() != QLatin1String("S2");
    };
    EXPECT_EQ(table->VisibleSeriesCount(), 2);
    const std::map<QString, TPoint> filtered = Cells();
    EXPECT_EQ(filtered.count(QStringLiteral("20")), 0u);
    // The table is smaller, the axis lower: the rows keep their distance from the first.
    EXPECT_EQ(filtered.at(QStringLiteral("30")).Y - filtered.at(QStringLiteral("10")).Y,
              all.at(QStringLiteral("20")).Y - all.at(QStringLiteral("10")).Y);
}

TEST_F(DataTableTest, NoValidSeriesNoTableAndNoRoom)
{
    const TRect without = RectWithout();
    for (int i = 0; i < chart->SeriesCount(); ++i)
        chart->Series(i)->SetActive(false);
    EXPECT_EQ(table->GuessAxis(), nullptr);
    EXPECT_EQ(table->CalcPosLabels(chart->GetBottomAxis(), 7), 7);
    EXPECT_TRUE(Cells().empty());
    for (int i = 0; i < chart->SeriesCount(); ++i)
        chart->Series(i)->SetActive(true);
    table->SetAutoPosition(false);
    Paint();
    EXPECT_EQ(chart->ChartRect.Bottom, without.Bottom);  // placed by Top and Left: no room taken
}

TEST_F(DataTableTest, HorizontalBarsGiveColumnsBesideTheLeftAxis)
{
    while (chart->SeriesCount() > 0)
        delete chart->Series(0);
    auto* bars = new THorizBarSeries(chart.get());
    bars->SetParentChart(chart.get());
    for (int i = 0; i < 3; ++i)
        bars->Add(40 + i);
    EXPECT_EQ(table->GuessAxis(), chart->GetLeftAxis());
    const std::map<QString, TPoint> cells = Cells(true);
    ASSERT_EQ(cells.size(), 3u);
    // One column: the same X, each value at its bar's height.
    EXPECT_EQ(cells.at(QStringLiteral("40")).X, cells.at(QStringLiteral("42")).X);
    EXPECT_LT(cells.at(QStringLiteral("40")).X, chart->GetLeftAxis()->FPosAxis);
    EXPECT_GT(cells.at(QStringLiteral("40")).Y, cells.at(QStringLiteral("42")).Y);
}

TEST_F(DataTableTest, DateTimeValuesInTheDefaultFormat)
{
    TChartSeries* s = chart->Series(0);
    s->YValues()->SetDateTime(true);
    EXPECT_EQ(table->ItemText(s, 2), DateTimeToStr(12));
    EXPECT_EQ(table->ItemText(chart->Series(1), 2), QStringLiteral("22"));
}

TEST_F(DataTableTest, LegendWidthOnTheOtherSide)
{
    table->Legend()->SetOtherSide(true);
    Paint();
    int symbol = 0;
    const int w = table->LegendWidth(symbol);
    EXPECT_GT(symbol, 0);
    TChartAxis* right = chart->GetRightAxis();
    right->OtherSide = true;
    // The chart rectangle reaching the bounds: exactly the legend's width.
    chart->ChartRect.Right = chart->ChartBounds().Right;
    EXPECT_EQ(table->CalcPosLabels(right, 0), w);
    chart->ChartRect.Right = chart->ChartBounds().Right - 10;
    EXPECT_EQ(table->CalcPosLabels(right, 0), w - 10);
    EXPECT_EQ(table->CalcPosLabels(chart->GetLeftAxis(), 3), 3);
}

// A copied table (a clone in the editor, a chart copied for a theme) keeps its legend's
// shape, series-coloured titles and symbol; the side the cells stand on stays the copy's own.
TEST_F(DataTableTest, CopyKeepsTheLegendSettings)
{
    table->Legend()->SetOtherSide(true);
    table->Legend()->SetFontSeriesColor(true);
    table->Legend()->SetTransparency(40);
    table->Legend()->Symbol()->SetWidth(33);
    TDataTableTool copy;
    copy.Assign(table);
    EXPECT_FALSE(copy.Legend()->OtherSide());
    EXPECT_TRUE(copy.Legend()->FontSeriesColor());
    EXPECT_EQ(copy.Legend()->Transparency(), 40);
    EXPECT_EQ(copy.Legend()->Symbol()->Width(), 33);
}

TEST_F(DataTableTest, LinesBetweenRowsAndLegendCells)
{
    PlainCanvas();
    chart->SetColor(0xFFFFFF);
    table->RowPen()->SetColor(0x0000FF);
    table->ColumnPen()->SetColor(0xFF0000);
    const QImage image = Paint();
    const TChartAxis* bottom = chart->GetBottomAxis();
    // A row line runs along the axis across the values, a column line between two ticks.
    int rowLines = 0, columnLines = 0;
    const int midX = (bottom->Tick[0] + bottom->Tick[1]) / 2;
    for (int y = bottom->FPosAxis; y < image.height(); ++y) {
        rowLines += Pixel(image, bottom->CalcPosValue(2) + 7, y) == TColor(0x0000FF);
        columnLines += Pixel(image, midX, y) == TColor(0xFF0000);
    }
    EXPECT_EQ(rowLines, 4);  // above, between and below three rows
    EXPECT_GT(columnLines, 3 * table->CalcTableSize(const_cast<TChartAxis*>(bottom)) - 2);
    // The legend cells left of the values carry the series' titles.
    auto* canvas = new charttest::TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    Paint();
    QStringList titles;
    for (const charttest::TCanvasCall& c : canvas->CallsOf(QStringLiteral("TextOut")))
        if (c.Text.startsWith(QLatin1Char('S')) && c.Args[0] < bottom->IStartPos)
            titles << c.Text;
    EXPECT_EQ(titles, (QStringList{QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3")}));
}

// The columns step as the axis does with its computed increment set as the desired one:
// on 1000 points that set increment measures wider labels and steps twice as far as the
// automatic one. The axis keeps its own setting, automatic or not.
TEST_F(DataTableTest, ColumnsStepByTheIncrementSetWhileDrawing)
{
    OneLineOfAThousandPoints();
    TChartAxis* bottom = chart->GetBottomAxis();
    for (double desired : {0.0, 40.0}) {
        SCOPED_TRACE(desired);
        bottom->SetIncrement(desired);
        const std::vector<int> values = ColumnValues();
        // The step the table takes: the axis' increment with its computed one set.
        const double automatic = bottom->CalcIncrement();
        bottom->SetIncrement(automatic);
        const int step = int(bottom->CalcIncrement());
        bottom->SetIncrement(desired);
        if (desired == 0)
            ASSERT_NE(step, int(automatic)) << "a case where the set increment changes the step";

        std::vector<int> expected;
        for (int v = 0; v < 1000; v += step)
            expected.push_back(v);
        EXPECT_EQ(values, expected);
        EXPECT_EQ(bottom->Increment(), desired) << "the desired increment is put back";
    }
}

// The first column index is the smallest first-visible index over all series: an empty
// series (-1) moves the stepped columns one index back.
TEST_F(DataTableTest, EmptySeriesMovesTheSteppedColumns)
{
    OneLineOfAThousandPoints();
    TChartAxis* bottom = chart->GetBottomAxis();
    const std::vector<int> alone = ColumnValues();
    const double automatic = bottom->CalcIncrement();
    bottom->SetIncrement(automatic);
    const int step = int(bottom->CalcIncrement());
    bottom->SetIncrement(0);
    ASSERT_GT(step, 1);
    ASSERT_FALSE(alone.empty());
    EXPECT_EQ(alone.front(), 0);

    AddLine({});  // no points: first visible index -1
    std::vector<int> expected;
    for (int e = -1 + step; e < 1000; e += step)
        expected.push_back(e);
    EXPECT_EQ(ColumnValues(), expected);
}

// --- arrow ------------------------------------------------------------------------------------------

TEST(ArrowToolTest, AngleTurnsAboutTheMiddle)
{
    TArrowTool arrow;
    arrow.FromPoint()->SetPoint({100, 50});
    arrow.ToPoint()->SetPoint({200, 50});
    struct Case {
        double angle;
        TPoint from, to;
    } cases[] = {{0, {100, 50}, {200, 50}}, {90, {150, 100}, {150, 0}}, {180, {200, 50}, {100, 50}}};
    for (const Case& c : cases) {
        arrow.SetAngle(c.angle);
        TPoint from, to;
        arrow.CalcPoints(from, to);
        EXPECT_EQ(from, c.from) << c.angle;
        EXPECT_EQ(to, c.to) << c.angle;
    }
}

TEST(ArrowToolTest, UnfilledHitWithinThreePixelsOfTheShaft)
{
    TArrowTool arrow;
    arrow.FromPoint()->SetPoint({100, 50});
    arrow.ToPoint()->SetPoint({200, 50});
    arrow.SetFilled(false);
    struct Case {
        int x, y;
        bool hit;
    } cases[] = {{150, 50, true}, {150, 53, true}, {150, 55, false}, {150, 47, true}, {150, 45, false}, {60, 50, false}};
    for (const Case& c : cases)
        EXPECT_EQ(arrow.Clicked(c.x, c.y), c.hit) << c.x << "," << c.y;
    arrow.SetFilled(true);
    EXPECT_TRUE(arrow.Clicked(195, 52));  // inside the head
    EXPECT_FALSE(arrow.Clicked(150, 60));
}

TEST_F(ToolsTest, ArrowIsDrawnFilledAndSelected)
{
    PlainWhiteChart();
    auto* arrow = AddTool<TArrowTool>();
    arrow->FromPoint()->SetPoint({100, 150});
    arrow->ToPoint()->SetPoint({300, 150});
    arrow->Brush()->SetColor(0x0000FF);
    arrow->Pen()->SetVisible(false);
    QImage image = Paint();
    EXPECT_EQ(Pixel(image, 290, 152), TColor(0x0000FF));  // the head
    EXPECT_EQ(Pixel(image, 290, 170), TColor(0xFFFFFF));
    EXPECT_EQ(Pixel(image, 103, 153), TColor(0xFFFFFF));
    arrow->SetSelected(true);
    image = Paint();
    EXPECT_EQ(Pixel(image, 97, 147), TColor(0));  // a black handle at the start
    // A design-time arrow starts where it can be seen.
    auto* owner = new TComponent(nullptr);
    owner->SetDesigning(true);
    auto* placed = new TArrowTool(owner);
    EXPECT_EQ(placed->FromPoint()->Point(), (TPoint{100, 50}));
    EXPECT_EQ(placed->ToPoint()->Point(), (TPoint{200, 100}));
    delete owner;
}

// The arrow's chart is a published link: set by name, never written with the arrow.
TEST_F(ToolsTest, ArrowParentChartIsPublishedAndNotStored)
{
    auto* arrow = new TArrowTool(chart.get());
    const TPropInfo* p = arrow->ClassInfo().FindProperty(QStringLiteral("ParentChart"));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Kind, TPropKind::Component);
    p->SetObj(*arrow, chart.get());
    EXPECT_EQ(arrow->ParentPanel(), chart.get());
    EXPECT_EQ(chart->Tools().IndexOf(arrow), 0);
    EXPECT_EQ(p->GetObj(*arrow), chart.get());
    EXPECT_FALSE(IsStoredProp(*arrow, *p));
    EXPECT_FALSE(charttest::PropertiesOf(arrow).contains("ParentChart"));
}

}  // namespace duz::toolstest
