// The chart data grid against real series: its columns and texts, editing in place,
// rows added and removed from the keyboard, the XYZ table, and its navigator.
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPen.h"
#include "chart/editors/shell/ChartDataPage.h"
#include "chart/editors/shell/ChartEditForm.h"
#include "chart/editors/shell/ChartGrid.h"
#include "chart/editors/EditorLook.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/editors/properties/VisualsEditor.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPath.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/SeriesCompanions.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Menu.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartValueList.h"
#include "chart/series/AverageFunctions.h"
#include "chart/series/BarSeries.h"
#include "chart/series/Surface.h"
#include "platform/ui/qt/QtPeers.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <QtTest/qtestspontaneevent.h>

#include <functional>
#include <memory>

namespace chartgridtest {
using namespace duz;
using editortest::EditorsFixture;

class ChartGrid : public EditorsFixture {
protected:
    void SetUp() override
    {
        EditorsFixture::SetUp();
        chart_ = std::make_unique<TChart>();
        grid_ = std::make_unique<TChartGrid>();
    }
    void TearDown() override
    {
        grid_.reset();
        chart_.reset();
        EditorsFixture::TearDown();
    }
    TBarSeries* Bars(std::initializer_list<double> Values, const QString& Title = {})
    {
        auto* s = new TBarSeries(chart_.get());
        s->SetParentChart(chart_.get());
        if (!Title.isEmpty())
            s->SetTitle(Title);
        for (double v : Values)
            s->Add(v);
        return s;
    }
    std::unique_ptr<TChart> chart_;
    std::unique_ptr<TChartGrid> grid_;
};

TEST_F(ChartGrid, ShowsEverySeriesSideBySide)
{
    TBarSeries* three = Bars({1, 2, 3}, QStringLiteral("Three"));
    three->SetXLabel(1, QStringLiteral("two\rlines"));
    three->SetXLabel(2, QStringLiteral("kept\nas is"));
    Bars({10, 20, 30, 40, 50}, QStringLiteral("Five"));
    grid_->SetChart(chart_.get());

    // number, labels, then one Y column per series; data from row 2 (field row)
    ASSERT_EQ(grid_->ColCount(), 4);
    EXPECT_EQ(grid_->FirstRowNum(), 2);
    EXPECT_EQ(grid_->RowCount(), 2 + 5);
    EXPECT_EQ(grid_->FixedRows(), 2);
    EXPECT_EQ(grid_->LabelsColumn(), 1);
    EXPECT_EQ(grid_->ColorsColumn(), -1);
    EXPECT_EQ(grid_->ColWidths(0), 30);
    EXPECT_EQ(grid_->RowHeights(0), 20);

    const struct {
        int col, row;
        QString text;
    } cells[] = {
        {0, 0, QStringLiteral("#")},   {2, 0, QStringLiteral("Three")}, {3, 0, QStringLiteral("Five")},
        {1, 1, DuzMsg_Text},           {2, 1, QStringLiteral("Bar")},   {0, 2, QStringLiteral("0")},
        {0, 6, QStringLiteral("4")},   {2, 4, QStringLiteral("3")},     {3, 6, QStringLiteral("50")},
        {2, 5, QString()},             {2, 6, QString()},  // past the shorter series' end
        {1, 3, QStringLiteral("two lines")},  // the label separator shows as a blank
        {1, 4, QStringLiteral("kept\nas is")},
    };
    for (const auto& c : cells)
        EXPECT_EQ(grid_->Cells(c.col, c.row), c.text) << c.col << "," << c.row;
    // nothing was copied into cell storage
    EXPECT_TRUE(grid_->StoredCell(3, 6).isEmpty());

    // A column is as wide as its widest header text and 4 pixels more, the symbol's room
    // not added.
    {
        const QString title = QStringLiteral("A series title far wider than a column");
        TBarSeries* wide = Bars({1}, title);
        grid_->SetChart(chart_.get());
        QFont font(grid_->Font().Name);
        font.setPointSize(std::max(1, grid_->Font().Size));
        EXPECT_EQ(grid_->ColWidths(4), QFontMetrics(font).horizontalAdvance(title) + 4);
        delete wide;
    }

    // the colour column and a single series without the field row
    grid_->SetShowColors(true);
    EXPECT_EQ(grid_->ColorsColumn(), 2);
    EXPECT_EQ(grid_->Cells(2, 1), DuzMsg_Colors);
    grid_->SetSeries(three);
    grid_->SetShowFields(false);
    EXPECT_EQ(grid_->FirstRowNum(), 1);
    EXPECT_EQ(grid_->RowCount(), 1 + 3);
    EXPECT_EQ(grid_->Cells(3, 0), QStringLiteral("Bar"));  // the list's name in place of the title
    EXPECT_EQ(grid_->Cells(1, 0), QString()) << "the labels column has no name in row 0";
    EXPECT_EQ(grid_->Cells(2, 0), QString()) << "the colours column has no name in row 0";
    EXPECT_EQ(grid_->Cells(3, 3), QStringLiteral("3"));
}

TEST_F(ChartGrid, EditingStoresIntoTheSeries)
{
    TBarSeries* s = Bars({1, 2, 3, 4, 5});
    Bars({1, 1, 1, 1, 1, 1, 1});
    grid_->SetChart(chart_.get());
    grid_->SetShowColors(true);
    const int y = 3;  // number, labels, colours, Y
    const int first = grid_->FirstRowNum();

    // a text that is no number, typed into row 7 of the shorter series, still makes the
    // rows up to it (null points) and stores nothing
    ASSERT_TRUE(grid_->EditCell(y, first + 6, QStringLiteral("abc")));
    ASSERT_EQ(s->Count(), 7);
    EXPECT_TRUE(s->IsNull(5));
    EXPECT_TRUE(s->IsNull(6));

    // typing into row 7 of the shorter series adds null points up to it
    ASSERT_TRUE(grid_->EditCell(y, first + 6, QStringLiteral("7.5")));
    ASSERT_EQ(s->Count(), 7);
    EXPECT_TRUE(s->IsNull(5));
    EXPECT_FALSE(s->IsNull(6));
    EXPECT_DOUBLE_EQ(s->YValues()->GetValue(6), 7.5);
    EXPECT_TRUE(s->ManualData);
    EXPECT_EQ(grid_->RowCount(), first + 7);
    EXPECT_EQ(grid_->Cells(y, first + 6), QStringLiteral("7.5"));
    EXPECT_EQ(grid_->Cells(y, first + 5), QStringLiteral("0")) << "a null point shows its value";

    // not a number: nothing changes and nothing is said
    ASSERT_TRUE(grid_->EditCell(y, first + 1, QStringLiteral("abc")));
    EXPECT_DOUBLE_EQ(s->YValues()->GetValue(1), 2);
    EXPECT_EQ(answers_.asked.size(), 0u);

    // clearing a cell makes the point null, and its colour cell shows the grid's colour
    ASSERT_TRUE(grid_->EditCell(y, first + 1, QString()));
    EXPECT_TRUE(s->IsNull(1));
    EXPECT_EQ(grid_->Cells(y, first + 1), QStringLiteral("2"));
    TRecordingCanvas canvas;
    grid_->DrawCell(&canvas, 2, first + 1, ::Rect(0, 0, 40, 16), 0);
    ASSERT_FALSE(canvas.ops.empty());
    EXPECT_EQ(canvas.ops.back().brush, grid_->Color());
    canvas.ops.clear();
    grid_->DrawCell(&canvas, 2, first, ::Rect(0, 0, 40, 16), 0);
    EXPECT_EQ(canvas.ops.back().brush, s->GetValueColor(0));
    // a value typed into a null point makes it a point again
    ASSERT_TRUE(grid_->EditCell(y, first + 1, QStringLiteral(" 9 ")));
    EXPECT_FALSE(s->IsNull(1));
    EXPECT_DOUBLE_EQ(s->YValues()->GetValue(1), 9);

    // labels go to every series; the number and colour columns cannot be edited
    ASSERT_TRUE(grid_->EditCell(1, first, QStringLiteral("first")));
    EXPECT_EQ(s->GetXLabel(0), QStringLiteral("first"));
    EXPECT_FALSE(grid_->CanEditCell(0, first));
    EXPECT_FALSE(grid_->CanEditCell(2, first));
    bool asked = false;
    grid_->OnEditingCell = [&asked](::TObject*, int, int, bool& Allow) {
        asked = true;
        Allow = false;
    };
    EXPECT_FALSE(grid_->CanEditCell(y, first));
    EXPECT_TRUE(asked);
    grid_->OnEditingCell = nullptr;
    grid_->SetReadOnly(true);
    EXPECT_FALSE(grid_->CanEditCell(y, first));
}

// A text stored while the cell is being edited goes back on Escape, and a null point
// becomes null again; Escape ends the cell's edit only.
TEST_F(ChartGrid, EscapePutsTheOldTextBack)
{
    TBarSeries* s = Bars({4, 5});
    s->SetNull(1);
    grid_->SetChart(chart_.get());
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        const int row = grid_->FirstRowNum() + index;
        grid_->MoveTo(2, row);
        grid_->StartEditing();
        ASSERT_TRUE(grid_->EditorMode());
        grid_->EditCell(2, row, QStringLiteral("8"));
        ASSERT_DOUBLE_EQ(s->YValues()->GetValue(index), 8);
        EXPECT_EQ(grid_->KeyDown(VK_ESCAPE, 0), 0) << "Escape went on to the form";
        EXPECT_FALSE(grid_->EditorMode());
    }
    EXPECT_DOUBLE_EQ(s->YValues()->GetValue(0), 4);
    EXPECT_TRUE(s->IsNull(1));
}

// A null point keeps its value and shows it; only a cell emptied outside its editor makes
// the point null, one emptied in the editor leaves the point as it was.
TEST_F(ChartGrid, EmptyingACellInsideAndOutsideItsEditor)
{
    struct Case {
        const char* what;
        bool inEditor;
        bool null;
    } cases[] = {
        {"outside the editor the point becomes null", false, true},
        {"in the editor the point stays as it was", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        chart_->FreeAllSeries();
        TBarSeries* s = Bars({4, 5});
        grid_->SetChart(chart_.get());
        const int row = grid_->FirstRowNum();
        grid_->MoveTo(2, row);
        if (c.inEditor) {
            grid_->StartEditing();
            ASSERT_TRUE(grid_->EditorMode());
        }
        ASSERT_TRUE(grid_->EditCell(2, row, QString()));
        grid_->StopEditing(false);
        EXPECT_EQ(s->IsNull(0), c.null);
        EXPECT_DOUBLE_EQ(s->YValues()->GetValue(0), 4);
        EXPECT_EQ(grid_->Cells(2, row), QStringLiteral("4"));
    }
}

TEST_F(ChartGrid, KeysAppendInsertAndRemoveRows)
{
    TBarSeries* s = Bars({1, 2, 3});
    grid_->SetChart(chart_.get());
    const int first = grid_->FirstRowNum();
    grid_->MoveTo(2, grid_->RowCount() - 1);

    // Down on the last row appends a null point and moves there
    EXPECT_EQ(grid_->KeyDown(VK_DOWN, 0), 0);
    EXPECT_EQ(s->Count(), 4);
    EXPECT_TRUE(s->IsNull(3));
    EXPECT_EQ(grid_->Row(), first + 3);
    // Up on that empty row removes it again; not when it has a label
    EXPECT_EQ(grid_->KeyDown(VK_UP, 0), 0);
    EXPECT_EQ(s->Count(), 3);
    EXPECT_EQ(grid_->RowCount(), first + 3);
    grid_->MoveTo(2, grid_->RowCount() - 1);
    grid_->KeyDown(VK_DOWN, 0);
    s->SetXLabel(3, QStringLiteral("kept"));
    EXPECT_EQ(grid_->KeyDown(VK_UP, 0), VK_UP);
    EXPECT_EQ(s->Count(), 4);
    {
        // the only row's null point goes too; the row stays, empty
        TChartSeries* lone = Bars({});
        lone->AddNull();
        grid_->SetSeries(lone);
        ASSERT_EQ(grid_->RowCount(), first + 1);
        grid_->MoveTo(grid_->ColCount() - 1, first);
        grid_->KeyDown(VK_UP, 0);
        EXPECT_EQ(lone->Count(), 0);
        EXPECT_EQ(grid_->RowCount(), first + 1);
        delete lone;
        grid_->SetChart(chart_.get());
        grid_->MoveTo(2, grid_->RowCount() - 1);
    }

    // Insert adds a null point with the next X; Ctrl+Delete deletes the current row and
    // renumbers the hidden X values
    EXPECT_EQ(grid_->KeyDown(VK_INSERT, 0), 0);
    EXPECT_EQ(s->Count(), 5);
    EXPECT_DOUBLE_EQ(s->XValues()->GetValue(4), 4);
    EXPECT_EQ(grid_->Row(), grid_->RowCount() - 1);
    grid_->MoveTo(2, first + 1);
    EXPECT_EQ(grid_->KeyDown(VK_DELETE, ::ssCtrl), 0);
    ASSERT_EQ(s->Count(), 4);
    EXPECT_DOUBLE_EQ(s->YValues()->GetValue(1), 3);
    for (int i = 0; i < s->Count(); ++i)
        EXPECT_DOUBLE_EQ(s->XValues()->GetValue(i), i);
    EXPECT_EQ(grid_->RowCount(), first + 4);

    // a read-only grid appends nothing
    grid_->SetReadOnly(true);
    grid_->MoveTo(2, grid_->RowCount() - 1);
    grid_->KeyDown(VK_DOWN, 0);
    EXPECT_EQ(s->Count(), 4);
}

// Down on the last row appends with AllowAppend, or where series may be inserted: not for
// a single series nor in the XYZ table.
TEST_F(ChartGrid, AppendsWhenAllowedOrWhereSeriesMayBeInserted)
{
    TBarSeries* s = Bars({1, 2});
    const struct {
        bool allowAppend, allowInsertSeries, single;
        bool appends;
    } cases[] = {
        {true, false, false, true},  {true, false, true, true},  {false, false, false, false},
        {false, true, false, true},  {false, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.allowAppend << c.allowInsertSeries << c.single);
        s->Clear();
        s->Add(1);
        s->Add(2);
        grid_->AllowAppend = c.allowAppend;
        grid_->AllowInsertSeries = c.allowInsertSeries;
        if (c.single)
            grid_->SetSeries(s);
        else
            grid_->SetChart(chart_.get());
        grid_->MoveTo(grid_->ColCount() - 1, grid_->RowCount() - 1);
        grid_->AppendRow();
        EXPECT_EQ(s->Count(), c.appends ? 3 : 2);
    }
}

TEST_F(ChartGrid, MayCreateSeriesWhenAllowed)
{
    grid_->SetChart(chart_.get());
    grid_->AllowInsertSeries = true;
    // typing into an empty chart makes a bar series first
    ASSERT_TRUE(grid_->EditCell(2, grid_->FirstRowNum(), QStringLiteral("6")));
    ASSERT_EQ(chart_->SeriesCount(), 1);
    EXPECT_NE(dynamic_cast<TBarSeries*>(chart_->Series(0)), nullptr);
    EXPECT_DOUBLE_EQ(chart_->Series(0)->YValues()->GetValue(0), 6);
    // Right on the last column adds one of the last series' class; Left takes it away
    // again while it is empty
    grid_->MoveTo(grid_->ColCount() - 1, grid_->FirstRowNum());
    EXPECT_EQ(grid_->KeyDown(VK_RIGHT, 0), 0);
    ASSERT_EQ(chart_->SeriesCount(), 2);
    EXPECT_EQ(grid_->Col(), grid_->ColCount() - 1);
    grid_->KeyDown(VK_LEFT, 0);
    EXPECT_EQ(chart_->SeriesCount(), 1);
}

TEST_F(ChartGrid, FollowsTheChartsSeries)
{
    Bars({1});
    grid_->SetChart(chart_.get());
    EXPECT_EQ(grid_->ColCount(), 3);
    TBarSeries* later = Bars({1, 2, 3, 4});
    EXPECT_EQ(grid_->ColCount(), 4);
    grid_->SetSeries(later);
    delete later;
    EXPECT_EQ(grid_->Series(), nullptr);
    EXPECT_EQ(grid_->ColCount(), 3);
    chart_.reset();
    EXPECT_EQ(grid_->Chart(), nullptr);
    EXPECT_EQ(grid_->ColCount(), 3);  // the number column, labels and an empty one
    EXPECT_EQ(grid_->Cells(2, 2), QString());
}

TEST_F(ChartGrid, ShowsAnXYZSeriesAsATable)
{
    auto* surface = new TSurfaceSeries(chart_.get());
    surface->SetParentChart(chart_.get());
    for (int z = 0; z < 2; ++z)
        for (int x = 0; x < 3; ++x)
            surface->AddXYZ(10 + x, x * 10 + z, 5 + z);
    grid_->SetChart(chart_.get());
    grid_->SetGrid3DMode(true);

    EXPECT_EQ(grid_->ColCount(), 1 + 3);
    EXPECT_EQ(grid_->RowCount(), 2 + 2);
    EXPECT_EQ(grid_->FixedRows(), 2);
    EXPECT_EQ(grid_->LabelsColumn(), -1);
    EXPECT_EQ(grid_->ColWidths(1), grid_->ColWidths(2));
    EXPECT_EQ(grid_->Cells(1, 1), QStringLiteral("10"));  // X of the column
    EXPECT_EQ(grid_->Cells(3, 1), QStringLiteral("12"));
    EXPECT_EQ(grid_->Cells(0, 3), QStringLiteral("6"));  // Z of the row
    EXPECT_EQ(grid_->Cells(3, 3), QStringLiteral("21"));
    EXPECT_EQ(grid_->FindXYZIndex(11, 6), 4);
    EXPECT_EQ(grid_->FindXYZIndex(13, 6), -1);

    surface->ManualData = false;  // as one whose points came from elsewhere
    ASSERT_TRUE(grid_->EditCell(2, 2, QStringLiteral("99")));
    EXPECT_DOUBLE_EQ(surface->YValues()->GetValue(1), 99);
    EXPECT_EQ(grid_->Cells(2, 2), QStringLiteral("99"));
    EXPECT_TRUE(surface->ManualData) << "the table's series holds typed data";
    // no rows are appended to a table
    grid_->MoveTo(1, grid_->RowCount() - 1);
    grid_->KeyDown(VK_DOWN, 0);
    EXPECT_EQ(surface->Count(), 6);
    // a cell without a point at its X and Z takes no value and adds no point
    surface->AddXYZ(13, 1, 5);
    grid_->SetGrid3DMode(false);
    grid_->SetGrid3DMode(true);
    ASSERT_EQ(grid_->ColCount(), 1 + 4);
    ASSERT_EQ(grid_->FindXYZIndex(13, 6), -1);
    grid_->EditCell(4, 3, QStringLiteral("7"));
    EXPECT_EQ(surface->Count(), 7);
    EXPECT_EQ(grid_->Cells(4, 3), QString());
}

TEST_F(ChartGrid, OpensALargeSeriesWithoutCopyingIt)
{
    auto* s = new TBarSeries(chart_.get());
    s->SetParentChart(chart_.get());
    std::vector<double> values(100000);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = double(i);
    s->AddArray(values);
    grid_->SetChart(chart_.get());
    EXPECT_EQ(grid_->RowCount(), 2 + 100000);
    EXPECT_EQ(grid_->Cells(2, 2 + 99999), QStringLiteral("99,999"));
}

TEST_F(ChartGrid, AHandOverTheCellsADoubleClickEdits)
{
    Bars({1, 2}, QStringLiteral("Bars"));
    grid_->SetChart(chart_.get());
    grid_->SetShowColors(true);
    const int first = grid_->FirstRowNum();
    // number, labels, colours, Y
    const struct {
        int col, row;
        bool symbolClickable;
        TCursor cursor;
    } cases[] = {
        {2, first, true, crHandPoint},     {2, first + 1, false, crHandPoint},  // colour cells
        {2, 1, true, crDefault},           {2, 0, true, crDefault},             // the colour column's headers
        {3, 0, true, crHandPoint},         {3, 0, false, crDefault},            // the series symbol
        {3, first, true, crDefault},       {1, first, true, crDefault},         // values and labels
        {0, 0, true, crDefault},           {9, 0, true, crDefault},             // number column, outside
    };
    for (const auto& c : cases) {
        grid_->SymbolClickable = c.symbolClickable;
        EXPECT_EQ(grid_->CellCursor(c.col, c.row), c.cursor) << c.col << "," << c.row;
    }
}

TEST_F(ChartGrid, OneSeriesWithoutFieldRowHasNoSymbolToClick)
{
    TBarSeries* s = Bars({1, 2});
    grid_->SetSeries(s);
    grid_->SetShowFields(false);
    EXPECT_EQ(grid_->Cells(2, 0), s->YValues()->Name());
    EXPECT_EQ(grid_->CellCursor(2, 0), crDefault);
    const TColor colour = s->SeriesColor();
    grid_->DblClickCell(2, 0);
    EXPECT_TRUE(answers_.asked.empty()) << "no series colour dialog from a list name";
    EXPECT_EQ(s->SeriesColor(), colour);
}

// Read-only takes away the typing only: the colour cells and the series symbol still
// change colours, read-only or not.
// Only a series fed by a data source refuses the cell editor, unless changes are allowed;
// a read-only grid takes no typing but still inserts and deletes rows from the keyboard.
TEST_F(ChartGrid, TheCellEditorOpensUnlessASourceFeedsTheSeries)
{
    TBarSeries* source = Bars({1, 2, 3});
    TBarSeries* fed = Bars({1, 2, 3});
    TBarSeries* computed = Bars({4, 5, 6});
    (new TMomentumFunction(chart_.get()))->SetParentSeries(computed);
    ASSERT_NE(computed->FunctionType(), nullptr);
    ASSERT_EQ(computed->DataSource(), nullptr);
    fed->SetDataSource(source);
    ASSERT_NE(fed->DataSource(), nullptr);
    const struct {
        const char* name;
        TChartSeries* series;
        bool allowChanges, editable;
    } cases[] = {
        {"plain", source, false, true},
        {"fed by a source", fed, false, false},
        {"fed, changes allowed", fed, true, true},
        {"a function without source", computed, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        grid_->SetSeries(c.series);
        grid_->AllowChanges = c.allowChanges;
        EXPECT_EQ(grid_->CanEditCell(1 + (grid_->ShowLabels() ? 1 : 0), grid_->FirstRowNum()), c.editable);
    }
    grid_->AllowChanges = false;

    grid_->SetSeries(source);
    grid_->SetReadOnly(true);
    const int points = source->Count();
    grid_->MoveTo(grid_->ColCount() - 1, grid_->FirstRowNum());
    grid_->KeyDown(VK_INSERT, 0);
    EXPECT_EQ(source->Count(), points + 1);
    grid_->MoveTo(grid_->ColCount() - 1, grid_->FirstRowNum());
    grid_->KeyDown(VK_DELETE, ::ssCtrl);
    EXPECT_EQ(source->Count(), points);
}

TEST_F(ChartGrid, ReadOnlyStopsTheTypingButNotTheColours)
{
    TBarSeries* s = Bars({1, 2}, QStringLiteral("Bars"));
    grid_->SetChart(chart_.get());
    grid_->SetShowColors(true);
    const int first = grid_->FirstRowNum();
    const int colours = grid_->ColorsColumn();
    ASSERT_EQ(colours, 2);
    const TColor point = s->GetValueColor(1), series = s->SeriesColor();
    int changed = 0;
    grid_->OnChangeColor = [&changed](::TObject*) { ++changed; };
    const struct {
        const char* way;
        std::function<void()> act;
        bool event;
    } ways[] = {
        {"double click on a colour cell", [&] { grid_->DblClickCell(colours, first + 1); }, true},
        {"Enter on a colour cell", [&] { grid_->MoveTo(colours, first + 1); grid_->KeyDown(VK_RETURN, 0); }, true},
        {"a given colour", [&] { grid_->MoveTo(colours, first + 1); grid_->ChangeColor(TColor(0x00FF00)); }, true},
        {"a series and colour", [&] { grid_->MoveTo(colours, first + 1); grid_->ChangeColor(s, TColor(0x00FF00)); }, true},
        {"double click on the series symbol", [&] { grid_->DblClickCell(3, 0); }, false},
    };
    for (const bool readOnly : {true, false}) {
        SCOPED_TRACE(readOnly ? "read-only" : "editable");
        grid_->SetReadOnly(readOnly);
        EXPECT_EQ(grid_->CellCursor(colours, first), crHandPoint);
        EXPECT_EQ(grid_->CellCursor(3, 0), crHandPoint);
        EXPECT_EQ(grid_->CanEditCell(3, first), !readOnly) << "typing into a value";
        for (const auto& w : ways) {
            answers_.colorAnswers.push_back({true, 0x00FF00});
            changed = 0;
            s->SetValueColor(1, point);
            s->SetSeriesColor(series);
            w.act();
            EXPECT_TRUE(s->GetValueColor(1) != point || s->SeriesColor() != series) << w.way;
            EXPECT_EQ(changed, w.event ? 1 : 0) << w.way;
            answers_.colorAnswers.clear();
        }
    }
}

TEST_F(ChartGrid, TheCellGradientGoesBehindDataAndLabelsOnly)
{
    Bars({1, 2});
    grid_->SetChart(chart_.get());
    grid_->SetShowColors(true);
    const int first = grid_->FirstRowNum();
    auto pictures = [this](int col, int row) {
        TRecordingCanvas canvas;
        grid_->DrawCell(&canvas, col, row, ::Rect(0, 0, 40, 16), 0);
        // the pictures under a whole cell (a header's series symbol is a small one)
        std::vector<std::shared_ptr<const QImage>> images;
        for (const auto& op : canvas.ops)
            if (op.kind == TRecordingCanvas::Op::Picture && op.image->size() == QSize(40, 16))
                images.push_back(op.image);
        return images;
    };
    EXPECT_TRUE(pictures(3, first).empty()) << "hidden by default";

    grid_->GradientCell()->SetStartColor(clRed);
    grid_->GradientCell()->SetEndColor(clBlue);
    grid_->GradientCell()->SetDirection(gdTopBottom);
    grid_->GradientCell()->SetVisible(true);
    const auto value = pictures(3, first);
    ASSERT_EQ(value.size(), 1u);
    const QColor top = value[0]->pixelColor(20, 0), bottom = value[0]->pixelColor(20, 15);
    // This direction starts at the bottom, as everywhere in the library.
    EXPECT_GT(bottom.red(), bottom.blue()) << "starts red";
    EXPECT_GT(top.blue(), top.red()) << "ends blue";
    EXPECT_EQ(pictures(1, first).size(), 1u) << "labels";
    for (const auto& c : {std::pair{0, first}, {2, first}, {3, 0}, {3, 1}})
        EXPECT_TRUE(pictures(c.first, c.second).empty()) << c.first << "," << c.second;
}

// Row 0 shows each series' own legend symbol, drawn by the series, 4 pixels in and
// 12 pixels square, with the title beside it.
TEST_F(ChartGrid, TheHeaderShowsTheSeriesOwnLegendSymbol)
{
    TBarSeries* bars = Bars({1, 2}, QStringLiteral("Bars"));
    bars->SetSeriesColor(clRed);
    bars->Pen()->SetColor(clLime);
    grid_->SetChart(chart_.get());
    const int col = grid_->LabelsColumn() + 1;
    ASSERT_EQ(grid_->Cells(col, 0), QStringLiteral("Bars"));
    TRecordingCanvas canvas;
    grid_->DrawCell(&canvas, col, 0, ::Rect(10, 0, 90, 20), 0);
    const TRecordingCanvas::Op* symbol = nullptr;
    const TRecordingCanvas::Op* title = nullptr;
    for (const auto& op : canvas.ops) {
        if (op.kind == TRecordingCanvas::Op::Picture)
            symbol = &op;
        if (op.kind == TRecordingCanvas::Op::TextInRect)
            title = &op;
    }
    ASSERT_NE(symbol, nullptr) << "the symbol is the series' drawing, not a square of its colour";
    EXPECT_EQ(symbol->x, 14);
    EXPECT_EQ(symbol->y, 4);
    ASSERT_EQ(symbol->image->size(), QSize(12, 12));
    EXPECT_EQ(symbol->image->pixelColor(6, 6), QColor(Qt::red)) << "filled in the series colour";
    bool outlined = false;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            outlined = outlined || symbol->image->pixelColor(x, y) == QColor(Qt::green);
    EXPECT_TRUE(outlined) << "outlined with the series' own pen";
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->x, 14 + 12 + 4);
}

// A visual block that counts how many exist.
class CountedBlock : public TVisualBlock {
public:
    CountedBlock(duz::TComponent* Owner, int* Alive) : TVisualBlock(Owner), alive(Alive) { ++*alive; }
    ~CountedBlock() override { --*alive; }
    void DrawBlock(TDuzCanvas*, TDuzPen*, TDuzBrush*, int, TColor, int) override {}
    void Repaint() override {}
    int* alive;
};

class BlockForm : public TVisualBlockEditor {
public:
    BlockForm(::TComponent* Owner, std::vector<TVisualBlock*>* Edited) : TVisualBlockEditor(Owner), edited(Edited) {}
    void RefreshBlock(TVisualBlock* ABlock) override { edited->push_back(ABlock); }
    std::vector<TVisualBlock*>* edited;
};

class ChartGridVisuals : public ChartGrid {
protected:
    void TearDown() override
    {
        DuzOnChangeVisual = nullptr;
        DuzVisualEditorClass = nullptr;
        ChartGrid::TearDown();
    }
};

TEST_F(ChartGridVisuals, TheMenuEditsChangesAndDeletesThePointsBlock)
{
    TBarSeries* s = Bars({1, 2, 3});
    grid_->SetChart(chart_.get());
    grid_->SetShowVisuals(cgsYes);
    const int first = grid_->FirstRowNum();
    const int visuals = 3;  // number, labels, Y, visuals
    ASSERT_TRUE(grid_->IsVisualsColumn(visuals));

    int alive = 0, choices = 0;
    bool refuse = false;
    std::vector<TVisualBlock*> edited;
    DuzOnChangeVisual = [&](::TForm*, TChartSeries* Series, TVisualBlock*) -> TVisualBlock* {
        ++choices;
        return refuse ? nullptr : new CountedBlock(Series, &alive);
    };
    DuzVisualEditorClass = [&](::TComponent* Owner) { return new BlockForm(Owner, &edited); };

    ::TPopupMenu* menu = grid_->VisualsMenu();
    ASSERT_EQ(menu->Items()->Count(), 3);
    EXPECT_EQ(menu->Items()->Items(0)->Caption(), DuzMsg_Edit);
    EXPECT_EQ(menu->Items()->Items(1)->Caption(), QStringLiteral("&Change..."));
    EXPECT_EQ(menu->Items()->Items(2)->Caption(), DuzMsg_Delete);
    auto command = [menu](int Item) { menu->Items()->Items(Item)->Click(); };

    // Off the visuals column nothing happens.
    grid_->MoveTo(2, first + 1);
    command(0);
    command(1);
    EXPECT_EQ(choices, 0);

    // Edit on a point without a block chooses one first, then edits it.
    grid_->MoveTo(visuals, first + 1);
    command(0);
    EXPECT_EQ(choices, 1);
    TVisualBlock* block = s->Visuals()->GetVisual(1);
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(edited, std::vector<TVisualBlock*>{block});
    EXPECT_EQ(s->Visuals()->GetVisual(0), nullptr) << "only that point";
    command(0);
    EXPECT_EQ(choices, 1) << "a block of its own is edited at once";
    EXPECT_EQ(edited.size(), 2u);

    // A refused choice keeps the block; Change puts a new one in place of the old.
    refuse = true;
    command(1);
    EXPECT_EQ(s->Visuals()->GetVisual(1), block);
    refuse = false;
    command(1);
    EXPECT_NE(s->Visuals()->GetVisual(1), nullptr);
    EXPECT_NE(s->Visuals()->GetVisual(1), block);
    EXPECT_EQ(alive, 1) << "the old block is freed";

    // A double click on a visuals cell pops the menu up below the cell, on the screen.
    grid_->SetBounds(150, 80, 400, 300);
    grid_->DblClickCell(visuals, first + 1);
    const ::TRect cell = grid_->CellRect(visuals, first + 1);
    int x = cell.Left, y = cell.Bottom;
    for (const ::TControl* c = grid_.get(); c; c = c->Parent()) {
        x += c->Left();
        y += c->Top();
    }
    EXPECT_EQ(menu->PopupPoint(), (::TPoint{x, y}));
    EXPECT_GE(x, 150);

    // Without a chooser, Edit on a point without a block does nothing.
    grid_->MoveTo(visuals, first + 2);
    DuzOnChangeVisual = nullptr;
    command(0);
    EXPECT_EQ(edited.size(), 2u);

    grid_->MoveTo(visuals, first + 1);
    command(2);
    EXPECT_EQ(s->Visuals()->GetVisual(1), nullptr);
    EXPECT_EQ(alive, 0);

    // Read-only takes away the typing only: the menu still changes and deletes the block.
    DuzOnChangeVisual = [&](::TForm*, TChartSeries* Series, TVisualBlock*) -> TVisualBlock* {
        ++choices;
        return new CountedBlock(Series, &alive);
    };
    grid_->SetReadOnly(true);
    const int chosen = choices;
    command(1);
    EXPECT_EQ(choices, chosen + 1);
    EXPECT_NE(s->Visuals()->GetVisual(1), nullptr);
    command(2);
    EXPECT_EQ(s->Visuals()->GetVisual(1), nullptr);
    EXPECT_EQ(alive, 0);
}

// --- the navigator

class GridNavigator : public ChartGrid {
protected:
    void SetUp() override
    {
        ChartGrid::SetUp();
        navigator_ = std::make_unique<TChartGridNavigator>();
        navigator_->ShowAllButtons();
    }
    void TearDown() override
    {
        navigator_.reset();
        ChartGrid::TearDown();
    }
    bool On(TDuzNavigateBtn B) const { return navigator_->Buttons(B)->Enabled(); }
    std::unique_ptr<TChartGridNavigator> navigator_;
};

// A grid navigator shows the four row buttons as every navigator does; the editing
// buttons are shown where a form asks for them, as the chart editor's data page does.
class GridNavigatorButtons : public EditorsFixture {};

TEST_F(GridNavigatorButtons, TheEditingButtonsStartHiddenAndTheDataPageShowsThem)
{
    TChartGridNavigator plain;
    plain.SetBounds(0, 0, 216, 24);
    for (int i = 0; i < kDuzNavButtons; ++i)
        EXPECT_EQ(plain.Buttons(TDuzNavigateBtn(i))->Visible(), i < nbInsert) << i;
    EXPECT_EQ(plain.ButtonWidth(), 54);
    plain.ShowAllButtons();
    EXPECT_EQ(plain.ButtonWidth(), 24);

    TChartDataPage page;
    for (int i = 0; i < kDuzNavButtons; ++i)
        EXPECT_TRUE(page.Navigator->Buttons(TDuzNavigateBtn(i))->Visible()) << i;
}

TEST_F(GridNavigator, EnablesItsButtonsFromTheCurrentRow)
{
    for (int i = 0; i < kDuzNavButtons; ++i)
        EXPECT_TRUE(navigator_->Buttons(TDuzNavigateBtn(i))->Visible()) << i;
    Bars({1, 2, 3});
    grid_->SetChart(chart_.get());
    navigator_->SetGrid(grid_.get());
    const int first = grid_->FirstRowNum();

    const struct {
        int row;
        bool first, prior, next, last;
    } rows[] = {{first, false, false, true, true}, {first + 1, true, true, true, true}, {first + 2, true, true, false, false}};
    for (const auto& r : rows) {
        grid_->MoveTo(2, r.row);
        EXPECT_EQ(On(nbFirst), r.first) << r.row;
        EXPECT_EQ(On(nbPrior), r.prior) << r.row;
        EXPECT_EQ(On(nbNext), r.next) << r.row;
        EXPECT_EQ(On(nbLast), r.last) << r.row;
        EXPECT_TRUE(On(nbInsert));
        EXPECT_TRUE(On(nbDelete));
        EXPECT_TRUE(On(nbEdit));
        EXPECT_FALSE(On(nbPost));
    }
    grid_->StartEditing();
    EXPECT_TRUE(On(nbPost));
    EXPECT_TRUE(On(nbCancel));
    EXPECT_FALSE(On(nbInsert));
    grid_->StopEditing();

    // without the grid every button is off
    grid_.reset();
    EXPECT_EQ(navigator_->Grid(), nullptr);
    for (int i = 0; i < kDuzNavButtons; ++i)
        EXPECT_FALSE(On(TDuzNavigateBtn(i))) << i;
}

// Switching the navigator off or on works the buttons out again from the grid alone.
TEST_F(GridNavigator, EnablingTheNavigatorWorksTheButtonsOutFromTheGrid)
{
    Bars({1, 2, 3});
    grid_->SetChart(chart_.get());
    navigator_->SetGrid(grid_.get());
    grid_->MoveTo(2, grid_->FirstRowNum() + 1);
    for (const bool enabled : {false, true}) {
        navigator_->SetEnabled(enabled);
        for (TDuzNavigateBtn b : {nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit})
            EXPECT_TRUE(On(b)) << "button " << int(b) << " with the navigator enabled " << enabled;
        EXPECT_FALSE(On(nbPost));
        EXPECT_FALSE(On(nbCancel));
    }
}

// Space on the navigator keeps the focus there for the next step. A button pressed with the
// mouse gives the focus to the navigator when it is a tab stop, and else leaves it where it
// was; only Edit hands it to the grid.
TEST_F(GridNavigator, OnlyEditMovesTheFocusIntoTheGrid)
{
    Bars({1, 2, 3, 4});
    ::TForm form(nullptr);
    grid_->SetParent(&form);
    navigator_->SetParent(&form);
    grid_->SetChart(chart_.get());
    navigator_->SetGrid(grid_.get());
    form.Show();
    const int first = grid_->FirstRowNum();
    grid_->MoveTo(2, first);
    navigator_->SetFocus();
    navigator_->NavKeyDown(VK_RIGHT);
    navigator_->NavKeyDown(VK_RIGHT);  // Next
    navigator_->NavKeyDown(VK_SPACE);
    navigator_->NavKeyDown(VK_SPACE);
    EXPECT_EQ(grid_->Row(), first + 2);
    EXPECT_TRUE(navigator_->Focused());
    const auto press = [this](TDuzNavigateBtn B) {
        navigator_->Buttons(B)->Press();
        navigator_->Buttons(B)->Release(3, 3);
    };
    EXPECT_FALSE(navigator_->TabStop());
    grid_->SetFocus();
    for (TDuzNavigateBtn b : {nbFirst, nbNext, nbLast, nbPrior, nbInsert, nbDelete}) {
        press(b);
        EXPECT_TRUE(grid_->Focused()) << b;
    }
    navigator_->SetTabStop(true);
    press(nbNext);
    EXPECT_TRUE(navigator_->Focused()) << "a tab stop takes the focus";
    press(nbPrior);
    EXPECT_TRUE(navigator_->Focused()) << "a row button moved the focus into the grid";
    navigator_->Buttons(nbEdit)->Press();
    navigator_->Buttons(nbEdit)->Release(3, 3);
    EXPECT_TRUE(grid_->Focused());
    EXPECT_TRUE(grid_->EditorMode());
    grid_->SetParent(nullptr);
    navigator_->SetParent(nullptr);
}

TEST_F(GridNavigator, ButtonsStepAndEdit)
{
    TBarSeries* s = Bars({1, 2, 3, 4});
    grid_->SetChart(chart_.get());
    navigator_->SetGrid(grid_.get());
    const int first = grid_->FirstRowNum();
    grid_->MoveTo(2, first);
    navigator_->BtnClick(nbLast);
    EXPECT_EQ(grid_->Row(), first + 3);
    navigator_->BtnClick(nbPrior);
    EXPECT_EQ(grid_->Row(), first + 2);
    navigator_->BtnClick(nbFirst);
    EXPECT_EQ(grid_->Row(), first);
    navigator_->BtnClick(nbPrior);
    EXPECT_EQ(grid_->Row(), first);
    navigator_->BtnClick(nbNext);
    EXPECT_EQ(grid_->Row(), first + 1);
    navigator_->BtnClick(nbDelete);
    EXPECT_EQ(s->Count(), 3);
    navigator_->BtnClick(nbInsert);
    EXPECT_EQ(s->Count(), 4);
    navigator_->BtnClick(nbEdit);
    EXPECT_TRUE(grid_->EditorMode());
    navigator_->BtnClick(nbPost);
    EXPECT_FALSE(grid_->EditorMode());

    // a held Next steps through the rows
    grid_->MoveTo(2, first);
    TDuzNavButton* next = navigator_->Buttons(nbNext);
    next->MouseDown(mbLeft, 0, 3, 3);
    EXPECT_EQ(grid_->Row(), first + 1);
    next->RepeatTimer()->Fire();
    next->RepeatTimer()->Fire();
    EXPECT_EQ(grid_->Row(), first + 3);
    next->RepeatTimer()->Fire();  // the last row: the button is off and the row stays
    next->MouseUp(mbLeft, 0, 3, 3);
    EXPECT_EQ(grid_->Row(), first + 3);
}

// --- on screen

class ChartGridPeers : public editortest::PeersFixture {};

TEST_F(ChartGridPeers, TheTableAsksTheGridAndAHeldButtonRepeats)
{
    TChart chart;
    auto* s = new TBarSeries(&chart);
    s->SetParentChart(&chart);
    for (double v : {1.0, 2.0, 3.0, 4.0})
        s->Add(v);
    TForm form;
    form.SetBounds(0, 0, 400, 300);
    auto* grid = new TChartGrid(&form);
    grid->SetParent(&form);
    grid->SetBounds(0, 0, 400, 250);
    grid->SetChart(&chart);
    auto* navigator = new TChartGridNavigator(&form);
    navigator->SetParent(&form);
    navigator->SetBounds(0, 260, 200, 25);
    navigator->SetGrid(grid);
    navigator->ShowAllButtons();
    form.Show();

    auto* view = qobject_cast<QTableView*>(WidgetOf(grid));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->model()->rowCount(), 2 + 4);
    EXPECT_EQ(view->model()->data(view->model()->index(5, 2)).toString(), QStringLiteral("4"));

    grid->MoveTo(2, 2);
    auto* next = qobject_cast<QToolButton*>(WidgetOf(navigator->Buttons(nbNext)));
    ASSERT_NE(next, nullptr);
    const QPointF p(4, 4);
    QMouseEvent press(QEvent::MouseButtonPress, p, next->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(next, &press);
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_TRUE(navigator->Buttons(nbNext)->RepeatTimer()->Enabled());
    navigator->Buttons(nbNext)->RepeatTimer()->Fire();
    EXPECT_EQ(grid->Row(), 4);
    QMouseEvent release(QEvent::MouseButtonRelease, p, next->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(next, &release);
    EXPECT_FALSE(navigator->Buttons(nbNext)->RepeatTimer()->Enabled());
    EXPECT_EQ(grid->Row(), 4);  // the release steps no further

    // The mouse over a colour cell shows a hand, elsewhere the grid's own cursor.
    grid->SetShowColors(true);
    QApplication::processEvents();
    auto moveTo = [view](int col, int row) {
        const QPointF p = view->visualRect(view->model()->index(row, col)).center();
        QMouseEvent move(QEvent::MouseMove, p, view->viewport()->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &move);
        return view->viewport()->cursor().shape();
    };
    ASSERT_EQ(grid->ColorsColumn(), 2);
    EXPECT_EQ(moveTo(2, 3), Qt::PointingHandCursor);
    EXPECT_EQ(moveTo(3, 3), Qt::ArrowCursor);
    form.Hide();
}

// The cell editor on screen, driven by keys and the navigator's buttons as a user does:
// Edit opens it after the cell's text, Cancel and Escape end only the cell's edit and leave
// the old value, Delete opens it, and Ctrl+Delete deletes a row only outside it.
class CellEditorOnScreen : public editortest::PeersFixture {
protected:
    enum Step { Edit, Post, Cancel, Type8, Type9, Escape, Delete, CtrlDelete, Home };

    void SetUp() override
    {
        PeersFixture::SetUp();
        series_ = new TBarSeries(&chart_);
        series_->SetParentChart(&chart_);
        for (double v : {4.0, 5.0, 6.0})
            series_->Add(v);
        form_ = std::make_unique<TForm>();
        form_->SetBounds(0, 0, 400, 300);
        ::TWinControl* host = MakeHost();
        grid_ = new TChartGrid(form_.get());
        grid_->SetParent(host);
        grid_->SetBounds(0, 0, 400, 200);
        grid_->SetChart(&chart_);
        navigator_ = new TChartGridNavigator(form_.get());
        navigator_->SetParent(host);
        navigator_->SetBounds(0, 210, 216, 24);
        navigator_->SetGrid(grid_);
        navigator_->ShowAllButtons();
        // Escape that reaches the form presses this.
        auto* close = new TButton(form_.get());
        close->SetParent(form_.get());
        close->SetBounds(300, 250, 80, 25);
        close->SetCancel(true);
        close->OnClick = [this](::TObject*) { ++formCancels_; };
        form_->Show();
        WidgetOf(form_.get())->activateWindow();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        form_.reset();
        PeersFixture::TearDown();
    }
    // Where the grid and its navigator go.
    virtual ::TWinControl* MakeHost() { return form_.get(); }
    QLineEdit* CellEditor() const
    {
        for (QLineEdit* e : WidgetOf(grid_)->findChildren<QLineEdit*>())
            if (e->isVisible())
                return e;
        return nullptr;
    }
    void Key(int K, Qt::KeyboardModifiers Modifiers = Qt::NoModifier, const QString& Text = {})
    {
        QWidget* keys = QApplication::focusWidget();
        ASSERT_NE(keys, nullptr) << "no widget has the keys";
        QKeyEvent press(QEvent::KeyPress, K, Modifiers, Text);
        QCoreApplication::sendEvent(keys, &press);
        QKeyEvent release(QEvent::KeyRelease, K, Modifiers, Text);
        QCoreApplication::sendEvent(keys, &release);
    }
    void Press(TDuzNavigateBtn B)
    {
        QWidget* button = WidgetOf(navigator_->Buttons(B));
        ASSERT_TRUE(button && button->isEnabled()) << "navigator button " << int(B);
        const QPointF at = QRectF(button->rect()).center();
        // As from the window system: only then does the toolkit give the focus by the
        // policies of the button and its parents, as a click does.
        QMouseEvent press(QEvent::MouseButtonPress, at, button->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QSpontaneKeyEvent::setSpontaneous(&press);
        QApplication::instance()->notify(button, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, button->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QSpontaneKeyEvent::setSpontaneous(&release);
        QApplication::instance()->notify(button, &release);
    }
    void Do(Step S)
    {
        switch (S) {
        case Edit: Press(nbEdit); break;
        case Post: Press(nbPost); break;
        case Cancel: Press(nbCancel); break;
        case Type8: Key(Qt::Key_8, Qt::NoModifier, QStringLiteral("8")); break;
        case Type9: Key(Qt::Key_9, Qt::NoModifier, QStringLiteral("9")); break;
        case Escape: Key(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b")); break;
        case Delete: Key(Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f")); break;
        case CtrlDelete: Key(Qt::Key_Delete, Qt::ControlModifier); break;
        case Home: Key(Qt::Key_Home); break;
        }
        QApplication::processEvents();
    }

    void EditCancelEscapeDeleteAndCtrlDelete();

    TChart chart_;
    TBarSeries* series_ = nullptr;
    std::unique_ptr<TForm> form_;
    TChartGrid* grid_ = nullptr;
    TChartGridNavigator* navigator_ = nullptr;
    int formCancels_ = 0;
};

// The same on a tab sheet that scrolls (a control lies past its right edge), as the chart
// editor's Data page is: a press on a navigator button, which takes no focus, must leave the
// focus in the cell editor, or the editor would store what was typed before Cancel runs.
class CellEditorOnAScrollingSheet : public CellEditorOnScreen {
protected:
    ::TWinControl* MakeHost() override
    {
        auto* pages = new ::TPageControl(form_.get());
        pages->SetParent(form_.get());
        pages->SetBounds(0, 0, 400, 300);
        sheet_ = new ::TTabSheet(form_.get());
        sheet_->SetPageControl(pages);
        auto* far = new ::TPanel(form_.get());
        far->SetParent(sheet_);
        far->SetBounds(500, 0, 50, 50);
        return sheet_;
    }
    ::TTabSheet* sheet_ = nullptr;
};

void CellEditorOnScreen::EditCancelEscapeDeleteAndCtrlDelete()
{
    const struct {
        const char* what;
        std::vector<CellEditorOnScreen::Step> steps;
        const char* editorText;  // the open editor's text after the steps; none: closed
        std::vector<double> values;
        int formCancels;
    } cases[] = {
        {"Edit opens the editor after the cell's text", {Edit, Type8}, "58", {4, 5, 6}, 0},
        {"the navigator's Cancel drops what was typed", {Edit, Type8, Cancel}, nullptr, {4, 5, 6}, 0},
        {"the navigator's Post stores it", {Edit, Type8, Post}, nullptr, {4, 58, 6}, 0},
        {"Escape after Edit ends only the cell's edit", {Edit, Type8, Escape}, nullptr, {4, 5, 6}, 0},
        {"a typed key opens the editor with itself; Cancel drops it", {Type8, Cancel}, nullptr, {4, 5, 6}, 0},
        {"Delete opens the editor, whose keys then edit", {Delete, Home, Delete, Type9}, "9", {4, 5, 6}, 0},
        {"Ctrl+Delete in the editor deletes no row", {Type8, CtrlDelete, Escape}, nullptr, {4, 5, 6}, 0},
        {"Ctrl+Delete outside the editor deletes the row", {CtrlDelete}, nullptr, {4, 6}, 0},
        {"Escape outside the editor is the form's", {Escape}, nullptr, {4, 5, 6}, 1},
    };
    const int y = 2;  // number, labels, Y
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        series_->Clear();
        for (double v : {4.0, 5.0, 6.0})
            series_->Add(v);
        formCancels_ = 0;
        const int row = grid_->FirstRowNum() + 1;
        grid_->MoveTo(y, row);
        grid_->SetFocus();
        QApplication::processEvents();
        ASSERT_EQ(CellEditor(), nullptr);
        for (Step s : c.steps)
            Do(s);
        QLineEdit* editor = CellEditor();
        if (c.editorText) {
            ASSERT_NE(editor, nullptr) << "no cell editor open";
            EXPECT_EQ(editor->text(), QString::fromLatin1(c.editorText));
            EXPECT_TRUE(grid_->EditorMode());
            EXPECT_TRUE(navigator_->Buttons(nbCancel)->Enabled());
            Do(Escape);
            EXPECT_EQ(CellEditor(), nullptr);
        } else {
            EXPECT_EQ(editor, nullptr) << "a cell editor stays open with " << editor->text().toStdString();
        }
        EXPECT_FALSE(grid_->EditorMode());
        std::vector<double> values;
        for (int i = 0; i < series_->Count(); ++i)
            values.push_back(series_->YValues()->GetValue(i));
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(grid_->Cells(y, row), QString::number(c.values[1]));
        EXPECT_EQ(formCancels_, c.formCancels);
    }
}

TEST_F(CellEditorOnScreen, EditCancelEscapeDeleteAndCtrlDelete)
{
    EditCancelEscapeDeleteAndCtrlDelete();
}

TEST_F(CellEditorOnAScrollingSheet, EditCancelEscapeDeleteAndCtrlDelete)
{
    auto* area = qobject_cast<QAbstractScrollArea*>(WidgetOf(sheet_));
    ASSERT_NE(area, nullptr);
    ASSERT_GT(area->horizontalScrollBar()->maximum(), 0) << "the sheet does not scroll";
    EditCancelEscapeDeleteAndCtrlDelete();
}

}  // namespace chartgridtest

// --- the chart editor's Data page

namespace chartdatapage {
using namespace duz;

class DataPage : public editortest::PeersFixture, public editortest::EditorLook {};

TEST_F(DataPage, BindsTheGridAndItsSwitchesToTheChart)
{
    TChart chart;
    auto* s = new TBarSeries(&chart);
    s->SetParentChart(&chart);
    for (double v : {3.0, 1.0, 2.0})
        s->Add(v);
    s->SetValueColor(1, clRed);
    std::unique_ptr<::TForm> form(DuzCreateEditorForm(QString::fromLatin1(editorpages::Data), nullptr, &chart));
    auto* page = dynamic_cast<TChartDataPage*>(form.get());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->ChartGrid1->Chart(), &chart);
    EXPECT_TRUE(page->ChartGrid1->ShowColors()) << "the first series has its own colours";
    EXPECT_TRUE(page->SBGridCol->Down());
    EXPECT_TRUE(page->SBGridText->Down());
    EXPECT_FALSE(page->SBGrid3D->Enabled());
    EXPECT_EQ(page->Navigator->Grid(), page->ChartGrid1);

    page->SBGridText->Click();
    EXPECT_FALSE(page->ChartGrid1->ShowLabels());
    page->SBGridX->Click();
    EXPECT_EQ(page->ChartGrid1->ShowXValues(), cgsYes);
    page->SBCopyData->Click();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("3")));

    Shoot(page, QStringLiteral("data-page"));
}

// The X switch shows whether the first series has X values of its own; it does not force
// an X column on the series that have none.
TEST_F(DataPage, TheXSwitchOnlyShowsTheState)
{
    TChart chart;
    auto* own = new TBarSeries(&chart);
    own->SetParentChart(&chart);
    own->AddXY(10, 1);
    own->AddXY(20, 2);
    auto* plain = new TBarSeries(&chart);
    plain->SetParentChart(&chart);
    plain->Add(3);
    plain->Add(4);
    std::unique_ptr<::TForm> form(DuzCreateEditorForm(QString::fromLatin1(editorpages::Data), nullptr, &chart));
    auto* page = dynamic_cast<TChartDataPage*>(form.get());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->SBGridX->Down());
    EXPECT_EQ(page->ChartGrid1->ShowXValues(), cgsAuto);
    int xColumns = 0;
    for (int c = 0; c < page->ChartGrid1->ColCount(); ++c) {
        TChartValueList* list = nullptr;
        if (TChartSeries* s = page->ChartGrid1->GetSeries(c, list); s && list == s->XValues())
            ++xColumns;
    }
    EXPECT_EQ(xColumns, 1) << "only the series with X values of its own shows them";
}

// Copy gives the table with its header and the point numbers, and the labels and colours
// only as the grid shows them.
TEST_F(DataPage, CopyGivesTheHeaderThePointNumbersAndTheShownColumns)
{
    TChart chart;
    auto* s = new TBarSeries(&chart);
    s->SetParentChart(&chart);
    s->Add(3.0, QStringLiteral("a"));
    s->Add(1.0, QStringLiteral("b"));
    s->SetValueColor(1, clRed);
    std::unique_ptr<::TForm> form(DuzCreateEditorForm(QString::fromLatin1(editorpages::Data), nullptr, &chart));
    auto* page = dynamic_cast<TChartDataPage*>(form.get());
    ASSERT_NE(page, nullptr);
    const struct {
        bool labels, colours;
    } cases[] = {{true, true}, {false, true}, {true, false}};
    for (const auto& c : cases) {
        page->ChartGrid1->SetShowLabels(c.labels);
        page->ChartGrid1->SetShowColors(c.colours);
        page->SBCopyData->Click();
        const QStringList lines = QGuiApplication::clipboard()->text().split(QRegularExpression(QStringLiteral("\\r?\\n")),
                                                                             Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 3) << lines.join(QLatin1Char('|')).toStdString();
        const QStringList header = lines[0].split(QLatin1Char('\t'));
        EXPECT_EQ(header.value(0), DuzMsg_Index);
        EXPECT_EQ(header.contains(DuzMsg_Text), c.labels);
        EXPECT_EQ(header.contains(DuzMsg_Colors), c.colours);
        EXPECT_EQ(lines[1].split(QLatin1Char('\t')).value(0), QStringLiteral("0"));
        EXPECT_EQ(lines[2].split(QLatin1Char('\t')).value(0), QStringLiteral("1"));
        EXPECT_EQ(lines[2].contains(QStringLiteral("b")), c.labels);
    }
}

}  // namespace chartdatapage
