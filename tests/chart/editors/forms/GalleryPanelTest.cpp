// The gallery panel: grid layout, keyboard moves, selection events, title sizes, the
// smoothing setting, the standard page of series types and the short names on two other pages.
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/editors/forms/GalleryPanel.h"
#include "chart/engine/PanelHost.h"
#include "chart/engine/Titles.h"
#include "chart/statistical/DuzHighLowLine.h"
#include "chart/triangulation/DuzTriSurface.h"
#include "chart/series/BarSeries.h"
#include "chart/series/FastLineSeries.h"
#include "chart/engine/Chart.h"
#include "chart/tools/ChartThemes.h"

#include <QFont>
#include <QFontMetrics>

namespace gallerypaneltest {
using namespace duz;
using editortest::EditorsFixture;

class GalleryPanel : public EditorsFixture {
protected:
    // A panel of the given size on a form with `count` plain cells; `disabled` lists the
    // cells that cannot be chosen.
    TChartGalleryPanel* Make(int width, int height, int count, std::initializer_list<int> disabled = {})
    {
        auto* panel = MakeCtl<TChartGalleryPanel>(&form_, &form_, "Gallery", 0, 0, width, height);
        panel->ICreating = true;
        for (int i = 0; i < count; ++i) {
            const bool off = std::find(disabled.begin(), disabled.end(), i) != disabled.end();
            panel->FinishAdd(std::make_unique<TGalleryChart>(), off);
        }
        panel->ICreating = false;
        panel->ResizeCharts();
        return panel;
    }
    static ::TRect CellBounds(TGalleryChart* chart)
    {
        ::TCustomPaintControl* c = chart->Host()->Control();
        return ::Rect(c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height());
    }
    ::TForm form_;
};

TEST_F(GalleryPanel, NineCellsInFourColumnsMakeThreeRows)
{
    TChartGalleryPanel* panel = Make(401, 320, 9);
    EXPECT_EQ(panel->NumRows(), 3);
    EXPECT_EQ(panel->ColWidth(), 100);
    EXPECT_EQ(panel->RowHeight(), 100);
    EXPECT_EQ(CellBounds(panel->GetChart(5)), ::Rect(100, 100, 200, 200));
    EXPECT_EQ(CellBounds(panel->GetChart(8)), ::Rect(0, 200, 100, 300));
}

TEST_F(GalleryPanel, RowsThatDoNotFitLeaveRoomForTheScrollBar)
{
    TChartGalleryPanel* panel = Make(401, 250, 9);
    EXPECT_EQ(panel->ColWidth(), (400 - 17) / 4);
    EXPECT_EQ(panel->RowHeight(), panel->ColWidth());
}

// The cells fill what the panel's border leaves: a border of 2 on each side takes 4.
TEST_F(GalleryPanel, TheBorderIsLeftOutOfTheColumns)
{
    TChartGalleryPanel* panel = Make(405, 400, 9);
    panel->SetFrameWidth(2);
    panel->ResizeCharts();
    EXPECT_EQ(panel->ColWidth(), 100);
    EXPECT_EQ(CellBounds(panel->GetChart(3)), ::Rect(300, 0, 400, 100));
    panel->SetFrameWidth(0);
    panel->ResizeCharts();
    EXPECT_EQ(panel->ColWidth(), 101);
}

// A theme reaches every cell, and the cells' series are gallery samples again afterwards.
TEST_F(GalleryPanel, AThemeGivesEveryCellItsLookAndKeepsTheSamples)
{
    TChartGalleryPanel* panel = Make(401, 320, 2);
    std::vector<TBarSeries*> bars;
    for (int i = 0; i < 2; ++i) {
        auto* bar = new TBarSeries(panel->GetChart(i));
        bar->SetParentChart(panel->GetChart(i));
        bar->FillSampleValues(9);
        bars.push_back(bar);
    }
    TChart themed;
    ApplyChartTheme(&TBlackIsBackTheme::StaticClassInfo(), &themed);
    ASSERT_NE(panel->GetChart(0)->Color(), themed.Color()) << "the theme must change the cells";
    panel->UseTheme(&TBlackIsBackTheme::StaticClassInfo());
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(panel->GetChart(i)->Color(), themed.Color()) << i;
        EXPECT_EQ(bars[std::size_t(i)]->Count(), 4) << "sample values again";
    }
}

// A cell does not use the wheel (no zoom, no panning): the turn goes on to the panel, which
// scrolls a fifth of it, and never sideways.
TEST_F(GalleryPanel, TheWheelOverACellIsLeftToThePanel)
{
    TChartGalleryPanel* panel = Make(401, 250, 9);
    EXPECT_EQ(panel->WheelScroll(), 24);
    EXPECT_FALSE(panel->HorzScrollBarVisible());
    ::TCustomPaintControl* cell = panel->GetChart(4)->Host()->Control();
    EXPECT_FALSE(cell->MouseWheel(0, -120, 10, 10));
    EXPECT_FALSE(cell->MouseWheel(0, 120, 10, 10));
}

TEST_F(GalleryPanel, WithoutColumnsTheRowCountSetsTheCellSize)
{
    TChartGalleryPanel* panel = Make(401, 200, 0);
    panel->SetNumCols(0);
    panel->SetNumRows(2);
    panel->ICreating = true;
    for (int i = 0; i < 6; ++i)
        panel->FinishAdd(std::make_unique<TGalleryChart>(), false);
    panel->ICreating = false;
    panel->ResizeCharts();
    // 401 / (200 / 2) = 4 columns.
    EXPECT_EQ(panel->ColWidth(), 100);
    EXPECT_EQ(CellBounds(panel->GetChart(4)).Top, 100);
    EXPECT_EQ(CellBounds(panel->GetChart(4)).Left, 0);
}

// With both counts set, the columns share the width and a row is as high as a column is
// wide (aspect 1): the row count does not squeeze the rows into the height. Rows beyond
// the height lie below, reached by the scroll bar, whose width the columns leave free
// whenever the cells' rows do not fit.
TEST_F(GalleryPanel, WithBothCountsTheColumnsSetTheCellSizeAndTheRestScrolls)
{
    const struct {
        const char* name;
        int cells, rows, cols, width, height;
        int colWidth, contentHeight;
    } cases[] = {
        // the gradient editor's presets, 18 in "4 x 4": two rows in sight, the rest below
        {"presets", 18, 4, 4, 605, 302, (604 - 17) / 4, 5 * ((604 - 17) / 4)},
        // its directions, 2 rows x 5 columns, all in sight
        {"directions", 10, 2, 5, 605, 302, 604 / 5, 2 * (604 / 5)},
        // four rows fit, the fifth does not: room for the bar all the same
        {"fifth row", 18, 4, 4, 401, 420, (400 - 17) / 4, 5 * ((400 - 17) / 4)},
        // a row count above the cells' rows leaves no room for a bar that never shows
        {"one row", 4, 4, 4, 401, 150, 100, 100},
        {"bar styles", 15, 3, 5, 401, 300, 400 / 5, 3 * (400 / 5)},
    };
    for (const auto& c : cases) {
        TChartGalleryPanel* panel = Make(c.width, c.height, 0);
        panel->SetNumCols(c.cols);
        panel->SetNumRows(c.rows);
        panel->ICreating = true;
        for (int i = 0; i < c.cells; ++i)
            panel->FinishAdd(std::make_unique<TGalleryChart>(), false);
        panel->ICreating = false;
        panel->ResizeCharts();
        EXPECT_EQ(panel->NumRows(), c.rows) << c.name;
        EXPECT_EQ(panel->ColWidth(), c.colWidth) << c.name;
        EXPECT_EQ(panel->RowHeight(), c.colWidth) << c.name;
        const int last = c.cells - 1;
        const ::TRect bounds = CellBounds(panel->GetChart(last));
        EXPECT_EQ(bounds, ::Rect(last % c.cols * c.colWidth, last / c.cols * c.colWidth,
                                 (last % c.cols + 1) * c.colWidth, (last / c.cols + 1) * c.colWidth))
            << c.name;
        EXPECT_EQ(bounds.Bottom, c.contentHeight) << c.name << ": the scrolled height";
        delete panel;
    }
}

TEST_F(GalleryPanel, ArrowKeysMoveInTheGridButNeverOntoADisabledCell)
{
    TChartGalleryPanel* panel = Make(401, 320, 9, {1});
    panel->SelectChart(panel->GetChart(0));
    const struct {
        std::uint16_t key;
        int expected;
    } moves[] = {
        {VK_LEFT, 0},   // not below column 0
        {VK_UP, 0},     // not below row 0
        {VK_RIGHT, 0},  // cell 1 is disabled
        {VK_DOWN, 4},   {VK_RIGHT, 5}, {VK_RIGHT, 6}, {VK_RIGHT, 7},
        {VK_RIGHT, 7},  // the column after the last holds no cell
        {VK_DOWN, 7},   // nothing below in the last row
        {VK_UP, 3},     {VK_LEFT, 2},  {VK_DOWN, 6},  {VK_DOWN, 6},
    };
    for (const auto& m : moves) {
        std::uint16_t key = m.key;
        panel->GalleryKeyDown(key, 0);
        EXPECT_EQ(panel->Charts().IndexOf(panel->SelectedChart()), m.expected) << int(m.key);
        EXPECT_EQ(key, 0) << "arrow keys are taken";
    }
}

TEST_F(GalleryPanel, EnterChoosesAndAltDownOpensTheSubGalleryOnlyWhenShown)
{
    TChartGalleryPanel* panel = Make(401, 320, 4);
    int chosen = 0, subs = 0;
    panel->OnSelectedChart = [&](::TObject*) { ++chosen; };
    panel->OnShowSubGallery = [&](::TObject*) { ++subs; };
    std::uint16_t key = VK_RETURN;
    panel->GalleryKeyDown(key, 0);
    key = VK_DOWN;
    panel->GalleryKeyDown(key, duz::ssAlt);
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(subs, 0);
    panel->DisplaySub = true;
    key = VK_DOWN;
    panel->GalleryKeyDown(key, duz::ssAlt);
    EXPECT_EQ(subs, 1);
}

TEST_F(GalleryPanel, SelectingTheSelectedCellAgainSendsNoSecondChange)
{
    TChartGalleryPanel* panel = Make(401, 320, 3);
    int changes = 0;
    panel->OnChangeChart = [&](::TObject*) { ++changes; };
    panel->SelectChart(panel->GetChart(2));
    panel->SelectChart(panel->GetChart(2));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(panel->GetChart(2)->IsFocused());
    EXPECT_FALSE(panel->GetChart(0)->IsFocused());
    panel->SelectChart(panel->GetChart(0));
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(panel->GetChart(2)->IsFocused());
}

TEST_F(GalleryPanel, WithoutASelectionTheFirstEnabledCellIsShownSelected)
{
    TChartGalleryPanel* panel = Make(401, 320, 3, {0});
    panel->ShowSelectedChart();
    EXPECT_EQ(panel->SelectedChart(), panel->GetChart(1));
}

TEST_F(GalleryPanel, ATitleTooWideForHalfTheCellShrinks)
{
    TGalleryChart chart;
    chart.SetBounds(0, 0, 100, 100);
    const struct {
        QString title;
        bool shrinks;
    } cases[] = {
        {QStringLiteral("Bar"), false},
        {QStringLiteral("A rather long title for a cell"), true},
        {QString(400, QLatin1Char('W')), true},
    };
    for (const auto& c : cases) {
        chart.Title()->SetLines({c.title});
        chart.SetTitleFontSize(0);
        const int size = chart.Title()->Font()->Size();
        if (!c.shrinks) {
            EXPECT_EQ(size, 11) << "round(100 x 0.108)";
            continue;
        }
        EXPECT_LT(size, 11) << qPrintable(c.title);
        EXPECT_GE(size, 0);
        if (size > 0) {
            QFont f(chart.Title()->Font()->Name().isEmpty() ? GetDefaultFontName() : chart.Title()->Font()->Name());
            f.setPixelSize(size * DuzScreenPixelsPerInch / 72);
            EXPECT_LE(QFontMetrics(f).horizontalAdvance(c.title), 50) << qPrintable(c.title);
        }
    }
    chart.Title()->SetLines({QStringLiteral("Bar")});
    chart.SetTitleFontSize(2);
    EXPECT_EQ(chart.Title()->Font()->Size(), 13);
}

// A laid-out cell, selected or not, has the title size of an unselected one; the selection
// raises it again only when it is shown anew.
TEST_F(GalleryPanel, ALayoutGivesEveryCellTheUnselectedTitleSize)
{
    TChartGalleryPanel* panel = Make(401, 320, 2);
    for (int i = 0; i < 2; ++i)
        panel->GetChart(i)->Title()->SetLines({QStringLiteral("Bar")});
    panel->SelectChart(panel->GetChart(0));
    EXPECT_EQ(panel->GetChart(0)->Title()->Font()->Size(), 13) << "selected: round(100 x 0.108) + 2";
    panel->ResizeCharts();
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(panel->GetChart(i)->Title()->Font()->Size(), 11) << i;
    EXPECT_TRUE(panel->GetChart(0)->IsFocused()) << "still the selection";
}

// Every setter of the panel lays the cells out again, so the selected cell's larger title
// goes back to the plain size.
TEST_F(GalleryPanel, EverySetterLaysTheCellsOutAgain)
{
    const struct {
        const char* what;
        void (*set)(TChartGalleryPanel*);
    } setters[] = {
        {"View3D", [](TChartGalleryPanel* p) { p->SetView3D(false); }},
        {"Smooth", [](TChartGalleryPanel* p) { p->SetSmooth(false); }},
        {"NumCols", [](TChartGalleryPanel* p) { p->SetNumCols(4); }},
        {"NumRows", [](TChartGalleryPanel* p) { p->SetNumRows(0); }},
        {"AspectRatio", [](TChartGalleryPanel* p) { p->SetAspectRatio(1.0); }},
    };
    for (const auto& s : setters) {
        TChartGalleryPanel* panel = Make(401, 320, 2);
        panel->GetChart(0)->Title()->SetLines({QStringLiteral("Bar")});
        panel->SelectChart(panel->GetChart(0));
        ASSERT_EQ(panel->GetChart(0)->Title()->Font()->Size(), 13) << s.what;
        s.set(panel);
        EXPECT_EQ(panel->GetChart(0)->Title()->Font()->Size(), 11) << s.what;
    }
}

// The cells' axes show values, also under a series whose points carry texts.
TEST_F(GalleryPanel, ACellsAxesShowValuesAlsoForPointsWithTexts)
{
    TGalleryChart cell;
    auto* bars = new TBarSeries(&cell);
    bars->SetParentChart(&cell);
    bars->Add(3, QStringLiteral("North"));
    bars->Add(5, QStringLiteral("South"));
    EXPECT_EQ(cell.BottomAxis()->CalcLabelStyle(), talValue);
    EXPECT_EQ(cell.LeftAxis()->CalcLabelStyle(), talValue);
    TChart plain;
    auto* other = new TBarSeries(&plain);
    other->SetParentChart(&plain);
    other->Add(3, QStringLiteral("North"));
    EXPECT_EQ(plain.BottomAxis()->CalcLabelStyle(), talText) << "positive control: a chart of its own shows the texts";
}

TEST_F(GalleryPanel, SmoothingSwitchedOnInTheSettingsIsWrittenOffUnlessTheUserKeepsIt)
{
    const struct {
        bool switchOn;
        bool stored;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        DuzSaveBoolOption(QStringLiteral("SmoothGallery"), true);
        {
            TChartGalleryPanel panel;
            EXPECT_FALSE(panel.Smooth());
            if (c.switchOn)
                panel.SetSmooth(true);
        }
        EXPECT_EQ(DuzReadBoolOption(QStringLiteral("SmoothGallery"), !c.stored), c.stored) << c.switchOn;
    }
}

TEST_F(GalleryPanel, TheStandardPageHasTheStandardTypesWithSampleData)
{
    TChartGalleryPanel* panel = Make(401, 320, 0);
    panel->SelectedSeries = nullptr;
    panel->CreateGalleryPage(QStringLiteral("Standard"));
    ASSERT_GT(panel->ChartCount(), 4);
    QStringList titles;
    for (int i = 0; i < panel->ChartCount(); ++i) {
        TGalleryChart* cell = panel->GetChart(i);
        titles << cell->Title()->Lines().join(QLatin1Char('|'));
        ASSERT_GT(cell->SeriesCount(), 0) << qPrintable(titles.last());
        EXPECT_GT(cell->Series(0)->Count(), 0) << qPrintable(titles.last()) << " has sample values";
    }
    EXPECT_EQ(titles.first(), QStringLiteral("Line"));
    EXPECT_TRUE(titles.contains(QStringLiteral("Horizontal|Bar"))) << qPrintable(titles.join(QLatin1Char(',')));
    EXPECT_EQ(panel->SelectedChart(), panel->GetChart(0)) << "the first cell is selected";
}

// The price series and the financial functions share one page, in the order their units
// register them; a caption with a line break is a title of two lines.
TEST_F(GalleryPanel, TheFinancialPageListsThePriceSeriesAndFunctionsInTheirOrder)
{
    const struct {
        bool Functions;
        QStringList Titles;
    } cases[] = {
        {false, {QStringLiteral("Candle"), QStringLiteral("Volume"), QStringLiteral("Darvas")}},
        {true,
         {QStringLiteral("ADX"), QStringLiteral("ATR"), QStringLiteral("R.S.I."), QStringLiteral("Compression"),
          QStringLiteral("MACD"), QStringLiteral("Money Flow"), QStringLiteral("RVI"),
          QStringLiteral("Awesome|Oscillator"), QStringLiteral("Accelerator|Decelerator"), QStringLiteral("Alligator"),
          QStringLiteral("Gator|Oscillator"), QStringLiteral("Stochastic"), QStringLiteral("Bollinger|bands"),
          QStringLiteral("Close Location|Value"), QStringLiteral("Volume|Oscillator"),
          QStringLiteral("Commodity|Channel Index")}},
    };
    for (const auto& c : cases) {
        TChartGalleryPanel* panel = Make(401, 320, 0);
        panel->SelectedSeries = nullptr;
        panel->FunctionsVisible = c.Functions;
        panel->CreateGalleryPage(DuzMsg_GalleryFinancial);
        QStringList titles;
        for (int i = 0; i < panel->ChartCount(); ++i) {
            TGalleryChart* cell = panel->GetChart(i);
            titles << cell->Title()->Lines().join(QLatin1Char('|'));
            ASSERT_GT(cell->SeriesCount(), 0) << qPrintable(titles.last());
        }
        // Other units put their own types on this page too.
        QStringList ours;
        for (const QString& t : titles)
            if (c.Titles.contains(t))
                ours << t;
        EXPECT_EQ(ours, c.Titles) << c.Functions << ": " << qPrintable(titles.join(QLatin1Char(',')));
    }
}

TEST_F(GalleryPanel, TheTriangleSurfaceAndTheHighLowLineKeepTheirShortGalleryNames)
{
    // Registered for this test only; the other gallery tests see the standard library.
    RegisterDuzTriSurfaceUnit();
    RegisterDuzHighLowLineUnit();
    struct Unregister {
        ~Unregister()
        {
            UnRegisterDuzHighLowLineUnit();
            UnRegisterDuzTriSurfaceUnit();
        }
    } unregister;
    struct Page {
        const QString* Name;
        const char* Cell;
        const char* Class;
    };
    for (const Page& p : {Page{&DuzMsg_Gallery3D, "Triangle Surf.", "TTriSurfaceSeries"},
                          Page{&DuzMsg_GalleryStats, "HighLow Line", "THighLowLineSeries"}}) {
        TChartGalleryPanel* panel = Make(401, 320, 0);
        panel->SelectedSeries = nullptr;
        panel->CreateGalleryPage(*p.Name);
        TGalleryChart* cell = nullptr;
        QStringList titles;
        for (int i = 0; i < panel->ChartCount(); ++i) {
            titles << panel->GetChart(i)->Title()->Lines().join(QLatin1Char('|'));
            if (titles.last() == QLatin1String(p.Cell))
                cell = panel->GetChart(i);
        }
        ASSERT_NE(cell, nullptr) << p.Cell << " among " << qPrintable(titles.join(QLatin1Char(',')));
        ASSERT_GT(cell->SeriesCount(), 0);
        EXPECT_EQ(cell->Series(0)->ClassName(), QLatin1String(p.Class));
    }
}

TEST_F(GalleryPanel, TheSelectedSeriesFindsItsCellAndNamesItsClass)
{
    TChartGalleryPanel* panel = Make(401, 320, 0);
    TBarSeries bar;
    panel->SelectedSeries = &bar;
    panel->CreateGalleryPage(QStringLiteral("Standard"));
    ASSERT_NE(panel->SelectedChart(), nullptr);
    EXPECT_EQ(panel->SelectedSeriesClass(), &TBarSeries::StaticClassInfo());
    const TClassInfo* series = nullptr;
    const TClassInfo* function = &TBarSeries::StaticClassInfo();
    int sub = -1;
    EXPECT_TRUE(panel->GetSeriesClass(series, function, sub));
    EXPECT_EQ(series, &TBarSeries::StaticClassInfo());
    EXPECT_EQ(function, nullptr);
    EXPECT_EQ(sub, 0);
    panel->FreeAllCharts();
    EXPECT_EQ(panel->SelectedChart(), nullptr);
    EXPECT_FALSE(panel->GetSeriesClass(series, function, sub));
}

}  // namespace gallerypaneltest

namespace gallerypaneltest {

// Each cell made for a series type is named by the unique-name rule from
// "DuzGalleryChart": the lowest number no other cell of the panel has.
TEST_F(GalleryPanel, CellsAreNamedDuzGalleryChartByTheUniqueNameRule)
{
    auto* panel = Make(300, 200, 0);
    TDuzSeriesType* type = CheckDuzSeriesTypes().Get(0);
    ASSERT_NE(type, nullptr);
    for (const char* expected : {"DuzGalleryChart1", "DuzGalleryChart2", "DuzGalleryChart3"})
        EXPECT_EQ(panel->CreateChart(type)->Name(), QString::fromLatin1(expected));
    panel->GetChart(0)->SetName(QStringLiteral("Renamed"));
    EXPECT_EQ(panel->CreateChart(type)->Name(), QStringLiteral("DuzGalleryChart1")) << "the first free number";
}

}  // namespace gallerypaneltest
namespace gallerypaneltest {

// The series of a function's cell are made with that function's class, so the series the
// gallery is opened for (no function) never picks a function cell; the first cell is chosen.
TEST_F(GalleryPanel, FunctionCellsSeriesCarryTheFunctionAndAreNotPickedForASeries)
{
    TChartGalleryPanel* panel = Make(401, 320, 0);
    TFastLineSeries selected(nullptr);
    panel->SelectedSeries = &selected;
    panel->FunctionsVisible = true;
    panel->CreateGalleryPage(DuzMsg_GalleryFinancial);
    ASSERT_GT(panel->ChartCount(), 1);
    bool fastLineFirst = false;
    for (int i = 0; i < panel->ChartCount(); ++i) {
        TGalleryChart* cell = panel->GetChart(i);
        ASSERT_GT(cell->SeriesCount(), 0);
        fastLineFirst = fastLineFirst || dynamic_cast<TFastLineSeries*>(cell->Series(0));
        EXPECT_NE(cell->Series(0)->FunctionType(), nullptr) << i;
    }
    ASSERT_TRUE(fastLineFirst) << "a cell whose first series is of the selected series' class";
    EXPECT_EQ(panel->SelectedChart(), panel->GetChart(0));
}

}  // namespace gallerypaneltest
