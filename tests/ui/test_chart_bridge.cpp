// The real chart behind a window's chart place: series made by the installed factory
// draw their bars on the place, the place's texts reach the chart, the chart lives and
// dies with the place, and the hooks of the source windows act on the real chart.
#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/GDIPlusComponent.h"
#include "chart/analysis/DuzFunci.h"
#include "chart/editors/shell/FunctionEditors.h"
#include "chart/engine/Axis.h"
#include "chart/engine/Chart.h"
#include "chart/engine/Legend.h"
#include "chart/engine/SeriesCreate.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/Titles.h"
#include "chart/series/HistogramSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/support/RenderFixture.h"
#include "core/ChartHooks.h"
#include "core/forms/ChartSlot.h"
#include "platform/ui/Form.h"
#include "platform/ui/Strings.h"
#include "platform/ui/qt/QtPeers.h"
#include "sources/SourceCharts.h"
#include "ui/ChartBridge.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

bool isRed(QRgb p)
{
    return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
}

int countRed(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += isRed(image.pixel(x, y));
    return n;
}

class ChartBridgeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        duz::charttest::EnsureChartEnvironment();
        InstallChartBridge();
        slot = new TChartSlot();
        slot->SetName(QStringLiteral("Chart1"));
        slot->SetBounds(0, 0, 400, 300);
    }
    void TearDown() override
    {
        series.reset();
        delete slot;
        UninstallChartBridge();
    }

    // A 2D chart with one series of four red bars of heights 2, 3, 4, 5.
    void addBars()
    {
        ChartIn(slot)->SetView3D(false);
        series = NewHistogramSeries(nullptr, QStringLiteral("Serie1"));
        series->SetParentChart(slot);
        for (int i = 0; i < 4; ++i)
            series->AddY(2 + i, QString::number(i + 1), clRed);
    }

    // What the place's peer shows: the place painting on a picture.
    QImage paint()
    {
        QImage image(slot->Width(), slot->Height(), QImage::Format_RGB32);
        image.fill(Qt::gray);
        QPainter painter(&image);
        slot->Paint(&painter);
        return image;
    }

    // Half way up bar i from the bottom of the plot, in place coordinates (after a paint).
    QPoint barPoint(int i)
    {
        duz::THistogramSeries* s = DuzSeriesOf(series.get());
        s->CalcFirstLastVisibleIndex();
        const duz::TChartAxis* v = s->GetVertAxis();
        return {s->CalcXPos(i), v->CalcYPosValue((v->Minimum() + 2 + i) / 2)};
    }

    TChartSlot* slot = nullptr;
    std::unique_ptr<IHistogramSeries> series;
};

TEST_F(ChartBridgeTest, SeriesFromTheFactoryDrawsBarsOnThePlace)
{
    const QImage empty = paint();
    EXPECT_EQ(countRed(empty), 0);

    addBars();
    ASSERT_NE(DuzSeriesOf(series.get()), nullptr);
    EXPECT_EQ(series->Count(), 4);
    EXPECT_EQ(DuzSeriesOf(series.get())->ParentChart(), ChartIn(slot));

    const QImage image = paint();
    // The automatic left axis starts at the lowest bar, so bar 0 has no height.
    for (int i = 1; i < 4; ++i) {
        const QPoint p = barPoint(i);
        EXPECT_TRUE(isRed(image.pixel(p))) << "bar " << i << " at " << p.x() << "," << p.y();
    }
    // Above the second bar: no bar colour.
    const QPoint second = barPoint(1);
    const int above = DuzSeriesOf(series.get())->GetVertAxis()->CalcYPosValue(4.5);
    EXPECT_FALSE(isRed(image.pixel(second.x(), above)));

    // Cleared and detached series leave the place empty again.
    series->Clear();
    EXPECT_EQ(series->Count(), 0);
    EXPECT_EQ(countRed(paint()), 0);
    addBars();
    series->SetParentChart(nullptr);
    EXPECT_EQ(ChartIn(slot)->SeriesCount(), 0);
    EXPECT_EQ(countRed(paint()), 0);
}

TEST_F(ChartBridgeTest, ThePeerWidgetShowsTheChart)
{
    InstallQtPeers();
    auto* form = new TForm();
    form->SetBounds(0, 0, 500, 400);
    slot->SetParent(form);
    addBars();
    ShowWithPeers(form);
    QWidget* widget = WidgetOf(slot);
    ASSERT_NE(widget, nullptr);
    widget->resize(400, 300);
    const QImage image = widget->grab().toImage();
    const QPoint p = barPoint(2);
    EXPECT_TRUE(isRed(image.pixel(p)));
    slot = nullptr;  // goes with its window
    series.reset();
    delete form;
    UninstallQtPeers();
}

TEST_F(ChartBridgeTest, TextsOfThePlaceReachTheChartAtEachPaint)
{
    duz::TChart* chart = ChartIn(slot);
    slot->Title = QStringList{QStringLiteral("Histogram"), QStringLiteral("of the result")};
    slot->LeftAxis.Title.Caption = QStringLiteral("P(x)");
    slot->BottomAxis.Title.Caption = QStringLiteral("x");
    slot->BottomAxis.LabelsSeparation = 40;
    slot->SetColor(clYellow);
    paint();
    EXPECT_EQ(chart->Title()->Lines(), slot->Title);
    EXPECT_EQ(chart->GetLeftAxis()->Title()->Caption(), QStringLiteral("P(x)"));
    EXPECT_EQ(chart->GetBottomAxis()->Title()->Caption(), QStringLiteral("x"));
    EXPECT_EQ(chart->GetBottomAxis()->LabelsSeparation(), 40);
    EXPECT_EQ(chart->GetLeftAxis()->LabelsSeparation(), 10);
    EXPECT_EQ(chart->Color(), clYellow);

    // Changed and emptied texts follow at the next paint; SyncChartTexts does it now.
    slot->Title = QStringList{QStringLiteral("Other")};
    slot->LeftAxis.Title.Caption.clear();
    SyncChartTexts(slot);
    EXPECT_EQ(chart->Title()->Lines(), QStringList{QStringLiteral("Other")});
    EXPECT_EQ(chart->GetLeftAxis()->Title()->Caption(), QString());
    slot->Title.clear();
    paint();
    EXPECT_TRUE(chart->Title()->Lines().isEmpty());
}

// Tools that draw between paints (the rotation's outline) project with the canvas's 3D
// view: a paint that brings nothing new over leaves it set; one that does redraws it.
TEST_F(ChartBridgeTest, APaintKeepsTheCanvasViewTheToolsProjectWith)
{
    addBars();
    duz::TChart* chart = ChartIn(slot);
    chart->SetView3D(true);
    paint();
    ASSERT_NE(chart->Canvas()->View3DOptions(), nullptr);
    paint();
    EXPECT_NE(chart->Canvas()->View3DOptions(), nullptr) << "a paint with nothing to bring over";
    slot->Title = QStringList{QStringLiteral("New")};
    paint();
    EXPECT_NE(chart->Canvas()->View3DOptions(), nullptr) << "a paint that brought a new title";
    EXPECT_EQ(chart->Title()->Lines(), slot->Title);
}

// What the chart editor changes on the chart lasts through paints and exports until the
// program sets that text again, or charts again (SyncChartTexts).
TEST_F(ChartBridgeTest, EditorEditsLastUntilTheProgramSetsTheTexts)
{
    duz::TChart* chart = ChartIn(slot);
    slot->Title = QStringList{QStringLiteral("Histogram : Z")};
    slot->LeftAxis.Title.Caption = QStringLiteral("P(x)");
    slot->BottomAxis.Title.Caption = QStringLiteral("Value   x");
    slot->SetColor(clYellow);
    paint();

    chart->Title()->SetLines({QStringLiteral("Mine")});
    chart->GetLeftAxis()->Title()->SetCaption(QStringLiteral("p"));
    chart->GetBottomAxis()->Title()->SetCaption(QStringLiteral("Safety margin Z"));
    chart->SetColor(clAqua);
    paint();
    SyncChangedChartTexts(slot);
    EXPECT_EQ(chart->Title()->Lines(), QStringList{QStringLiteral("Mine")});
    EXPECT_EQ(chart->GetLeftAxis()->Title()->Caption(), QStringLiteral("p"));
    EXPECT_EQ(chart->GetBottomAxis()->Title()->Caption(), QStringLiteral("Safety margin Z"));
    EXPECT_EQ(chart->Color(), clAqua);

    // The program changes one text: only that one follows.
    slot->Title = QStringList{QStringLiteral("Histogram : G")};
    paint();
    EXPECT_EQ(chart->Title()->Lines(), QStringList{QStringLiteral("Histogram : G")});
    EXPECT_EQ(chart->GetBottomAxis()->Title()->Caption(), QStringLiteral("Safety margin Z"));

    // Charting again brings every text over.
    SyncChartTexts(slot);
    EXPECT_EQ(chart->GetLeftAxis()->Title()->Caption(), QStringLiteral("P(x)"));
    EXPECT_EQ(chart->GetBottomAxis()->Title()->Caption(), QStringLiteral("Value   x"));
    EXPECT_EQ(chart->Color(), clYellow);
}

TEST_F(ChartBridgeTest, ThePlacesColourIsTheChartsBackground)
{
    struct Case {
        TColor colour;
        QRgb expected;
    };
    const Case cases[] = {{clYellow, qRgb(255, 255, 0)}, {clWindow, qRgb(255, 255, 255)}, {clAqua, qRgb(0, 255, 255)}};
    ChartIn(slot);
    for (const Case& c : cases) {
        slot->SetColor(c.colour);
        const QImage image = paint();
        EXPECT_EQ(image.pixel(6, 6) & 0xFFFFFFu, c.expected & 0xFFFFFFu) << std::hex << c.colour;
    }
}

TEST_F(ChartBridgeTest, ATitleIsDrawnOnThePlace)
{
    ChartIn(slot)->SetView3D(false);
    const QImage plain = paint();
    slot->Title = QStringList{QStringLiteral("WWWWWWWWWW")};
    const QImage titled = paint();
    // The title band at the top now has text pixels that were not there before.
    int changed = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < plain.width(); ++x)
            changed += plain.pixel(x, y) != titled.pixel(x, y);
    EXPECT_GT(changed, 20);
}

TEST_F(ChartBridgeTest, OneChartPerPlaceForTheLifeOfThePlace)
{
    EXPECT_EQ(ChartIn(nullptr), nullptr);
    EXPECT_EQ(ExistingChartIn(slot), nullptr);
    duz::TChart* chart = ChartIn(slot);
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(ChartIn(slot), chart);
    EXPECT_EQ(ChartOf(slot), chart);
    EXPECT_EQ(ExistingChartIn(slot), chart);
    TControl plain;
    EXPECT_EQ(ChartOf(&plain), nullptr);

    // The chart takes the place's size, now and after a resize.
    EXPECT_EQ(chart->Width(), 400);
    EXPECT_EQ(chart->Height(), 300);
    slot->SetBounds(0, 0, 250, 180);
    EXPECT_EQ(chart->Width(), 250);
    EXPECT_EQ(chart->Height(), 180);

    // A series outlives its place's chart, and a place outlives its series.
    addBars();
    TChartSlot* gone = slot;
    delete slot;
    slot = nullptr;
    EXPECT_EQ(ExistingChartIn(gone), nullptr);
    EXPECT_EQ(DuzSeriesOf(series.get())->ParentChart(), nullptr);
    series->AddY(1, QString(), clBlue);
    EXPECT_EQ(series->Count(), 5);
    series.reset();

    slot = new TChartSlot();
    slot->SetBounds(0, 0, 400, 300);
    addBars();
    series.reset();
    EXPECT_EQ(ChartIn(slot)->SeriesCount(), 0);
    EXPECT_EQ(countRed(paint()), 0);
}

// The chart editor offers no Delete for the program's series; freed another way (a type
// change, a multiple selection), a series is made again, empty, at its next use.
TEST_F(ChartBridgeTest, TheProgramsSeriesOutlivesItsDeletion)
{
    addBars();
    duz::THistogramSeries* first = DuzSeriesOf(series.get());
    EXPECT_TRUE(first->Style & duz::tssDenyDelete);
    duz::TChart* chart = ChartIn(slot);
    ASSERT_EQ(chart->SeriesCount(), 1);

    delete first;
    EXPECT_EQ(chart->SeriesCount(), 0);
    EXPECT_EQ(series->Count(), 0);
    SetSeriesMarks(series.get(), {1, 90, true, QString()});
    series->Clear();
    EXPECT_EQ(series->AddY(7, QStringLiteral("a"), clRed), 0);
    series->SetParentChart(slot);
    duz::THistogramSeries* again = DuzSeriesOf(series.get());
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->Style & duz::tssDenyDelete);
    EXPECT_EQ(again->Name(), QStringLiteral("Serie1"));
    EXPECT_TRUE(again->Marks()->Visible());
    EXPECT_EQ(chart->SeriesCount(), 1);
    EXPECT_EQ(series->Count(), 1);
    paint();
    series.reset();
    EXPECT_EQ(chart->SeriesCount(), 0);
}

// A series the chart editor adds to a window's chart belongs to the window, as the program's
// own series do while they are on the chart: a function series finds them as its sources.
// The window going away frees what the editor added and leaves the program's series whole.
TEST_F(ChartBridgeTest, TheEditorsSeriesFindTheWindowsSeriesAsSources)
{
    addBars();
    duz::TChart* chart = ChartIn(slot);
    ASSERT_NE(chart->GetDesignOwner(), nullptr);
    duz::TChartSeries* added =
        duz::CreateNewSeries(chart->GetDesignOwner(), chart, duz::TLineSeries::StaticClassInfo());
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Owner(), chart->GetDesignOwner());

    TStringList fresh, all;
    duz::FillSeriesSources(&fresh, &all, added, false);
    ASSERT_EQ(all.Count(), 1);
    EXPECT_EQ(all.Strings(0), QStringLiteral("Serie1"));
    EXPECT_EQ(fresh.Count(), 1);

    // Off the chart, the program's series is the window's no more.
    series->SetParentChart(nullptr);
    all.Clear();
    duz::FillSeriesSources(nullptr, &all, added, false);
    EXPECT_EQ(all.Count(), 0);
    series->SetParentChart(slot);

    delete slot;
    slot = nullptr;
    EXPECT_EQ(DuzSeriesOf(series.get())->ParentChart(), nullptr);
    EXPECT_EQ(series->Count(), 4);
}

TEST_F(ChartBridgeTest, AFunctionOnTheWindowsSeriesFollowsItsRefill)
{
    addBars();
    duz::TChart* chart = ChartIn(slot);
    duz::TChartSeries* source = DuzSeriesOf(series.get());
    duz::TChartSeries* sum = duz::CreateNewSeries(chart->GetDesignOwner(), chart, duz::TLineSeries::StaticClassInfo(),
                                                      &duz::TAddDuzFunction::StaticClassInfo());
    ASSERT_NE(sum, nullptr);
    sum->SetDataSource(source);
    sum->CheckDataSource();
    ASSERT_EQ(sum->Count(), 2);
    EXPECT_DOUBLE_EQ(sum->YValues()->Value[0], 2 + 3 + 4 + 5);

    // The window charts again: its series is emptied and filled bar by bar.
    series->Clear();
    for (double v : {1.0, 1.0, 1.0})
        series->AddY(v, QString(), clRed);
    series->Filled();
    ASSERT_EQ(sum->Count(), 2);
    EXPECT_DOUBLE_EQ(sum->YValues()->Value[0], 3);
    EXPECT_DOUBLE_EQ(sum->XValues()->Value[1], 2);
}

TEST_F(ChartBridgeTest, WithoutTheBridgeSeriesArePlaceholders)
{
    UninstallChartBridge();
    auto placeholder = NewHistogramSeries(nullptr, QStringLiteral("Serie1"));
    EXPECT_EQ(DuzSeriesOf(placeholder.get()), nullptr);
    EXPECT_NE(dynamic_cast<RecordedHistogramSeries*>(placeholder.get()), nullptr);
    InstallChartBridge();
    InstallChartBridge();  // a second start changes nothing
    auto real = NewHistogramSeries(nullptr, QStringLiteral("Serie1"));
    EXPECT_NE(DuzSeriesOf(real.get()), nullptr);
    EXPECT_EQ(DuzSeriesOf(real.get())->Name(), QStringLiteral("Serie1"));
}

TEST_F(ChartBridgeTest, MarksAndLegendTitleSetTheRealChart)
{
    addBars();
    struct Case {
        int style;
        duz::TSeriesMarksStyle expected;
    };
    const Case cases[] = {{0, duz::smsValue},  {1, duz::smsLabel}, {2, duz::smsLabelValue},
                          {3, duz::smsXValue}, {4, duz::smsXY},    {5, duz::smsPointIndex}};
    for (const Case& c : cases) {
        SetSeriesMarks(series.get(), {c.style, 45, true, QStringLiteral("0.00")});
        duz::TSeriesMarks* marks = DuzSeriesOf(series.get())->Marks();
        EXPECT_EQ(marks->Style(), c.expected) << "style " << c.style;
        EXPECT_EQ(marks->MarksAngle(), 45);
        EXPECT_TRUE(marks->Visible());
        EXPECT_EQ(DuzSeriesOf(series.get())->ValueFormat(), QStringLiteral("0.00"));
    }
    SetSeriesMarks(series.get(), {2, 90, false, QString()});
    EXPECT_FALSE(DuzSeriesOf(series.get())->Marks()->Visible());

    // A placeholder series is left alone.
    RecordedHistogramSeries placeholder(QStringLiteral("x"));
    SetSeriesMarks(&placeholder, {1, 0, true, QString()});

    SetChartLegendTitle(slot, QStringLiteral("p    pf(z)"));
    EXPECT_EQ(ChartIn(slot)->Legend()->Title()->Caption(), QStringLiteral("p    pf(z)"));
}

TEST_F(ChartBridgeTest, TheAntialiasingComponentReachesThePlacesChart)
{
    duz::TChart* chart = ChartIn(slot);
    duz::TDuzGDIPlus gdiPlus(nullptr);
    gdiPlus.SetDuzPanel(chart);
    gdiPlus.SetActive(true);
    EXPECT_NE(dynamic_cast<duz::TGDIPlusCanvas*>(chart->Canvas()), nullptr);
    EXPECT_EQ(gdiPlus.GetCanvas(), chart->Canvas());
    addBars();
    const QImage image = paint();
    EXPECT_TRUE(isRed(image.pixel(barPoint(1))));
    gdiPlus.SetActive(false);
    EXPECT_EQ(dynamic_cast<duz::TGDIPlusCanvas*>(chart->Canvas()), nullptr);
}

}  // namespace
