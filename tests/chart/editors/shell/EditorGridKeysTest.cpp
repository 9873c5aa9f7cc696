// The chart editor's data grids on screen, typed into as a user does: after the
// navigator's "+" and a click on the new row's cell the typed keys go into that cell, and
// Enter ends the cell's edit only (the editor stays open), as in the rows that were there.
#include "chart/editors/EditorsFixture.h"
#include "chart/editors/ToolsLibrary.h"
#include "chart/editors/shell/ChartDataPage.h"
#include "chart/editors/shell/ChartEditForm.h"
#include "chart/editors/shell/ChartGrid.h"
#include "chart/editors/shell/EditChart.h"
#include "chart/editors/shell/SeriesPage.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartSeries.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/qt/QtPeers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>
#include <QTimer>

#include <functional>

namespace editorgridkeystest {
using namespace duz;

// The toolkit's complaints while a case runs (an editor the view lost, for one).
class Complaints {
public:
    Complaints() { previous_ = qInstallMessageHandler(&Complaints::Take); }
    ~Complaints() { qInstallMessageHandler(previous_); }
    static QStringList& Seen()
    {
        static QStringList seen;
        return seen;
    }

private:
    static void Take(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type != QtDebugMsg && type != QtInfoMsg)
            Seen() << text;
    }
    QtMessageHandler previous_;
};

void Click(QWidget* Widget, QPoint at = {})
{
    if (at.isNull())
        at = Widget->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, at, Widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(Widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, Widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(Widget, &release);
    QApplication::processEvents();
}

// A key as the keyboard gives it: to the widget that has the focus.
void Type(Qt::Key Key, const QString& Text = {})
{
    QWidget* keys = QApplication::focusWidget();
    ASSERT_NE(keys, nullptr) << "no widget has the keys";
    QKeyEvent press(QEvent::KeyPress, Key, Qt::NoModifier, Text);
    QCoreApplication::sendEvent(keys, &press);
    QKeyEvent release(QEvent::KeyRelease, Key, Qt::NoModifier, Text);
    QCoreApplication::sendEvent(keys, &release);
    QApplication::processEvents();
}

class EditorGridKeys : public editortest::PeersFixture {
protected:
    void SetUp() override
    {
        PeersFixture::SetUp();
        editortest::EnsureToolsLibrary();
        series = editortest::FillHistogramChart(chart);
        // Class centres as a result histogram has them: the grid shows an X column.
        series->Clear();
        for (double v : {1.0, 3.0, 7.0, 4.0, 2.0})
            series->AddXY(-14.5 + 0.75 * series->Count(), v);
        series->ManualData = true;
    }
    void WithEditor(bool TreeMode, const std::function<void(TChartEditForm*)>& Look)
    {
        DuzSaveBoolOption(QStringLiteral("TreeMode"), TreeMode);
        bool looked = false;
        QTimer::singleShot(0, [&] {
            QApplication::processEvents();
            for (int i = 0; i < Screen->FormCount(); ++i)
                if (auto* e = dynamic_cast<TChartEditForm*>(Screen->Forms(i)); e && e->Visible()) {
                    Look(e);
                    looked = true;
                    if (e->Visible())
                        e->SetModalResult(mrCancel);
                    return;
                }
        });
        EditChart(nullptr, &chart);
        EXPECT_TRUE(looked) << "the editor did not open";
    }
    // "+" on the page's navigator, a click on the new row's cell, a digit and Enter, in
    // each value column of the new row (X and Y): the new point holds the digit there and
    // the editor stays open.
    void TypeIntoANewRow(TChartEditForm* Editor, TChartDataPage* Page)
    {
        ASSERT_NE(Page, nullptr);
        TChartGrid* grid = Page->ChartGrid1;
        QWidget* plus = WidgetOf(Page->Navigator->Buttons(nbInsert));
        ASSERT_TRUE(plus && plus->isVisible());
        int typed = 6;
        for (TChartValueList* list : {series->XValues(), series->MandatoryValueList()}) {
            SCOPED_TRACE(list->Name().toStdString());
            ++typed;
            const int points = series->Count();
            ASSERT_TRUE(plus->isEnabled());
            Complaints complaints;
            Complaints::Seen().clear();
            Click(plus);
            ASSERT_EQ(series->Count(), points + 1) << "the navigator's + added no point";
            const int row = grid->RowCount() - 1;
            EXPECT_EQ(grid->Row(), row) << "the new row is the current one";
            int col = -1;
            for (int c = grid->FixedCols(); c < grid->ColCount() && col < 0; ++c) {
                TChartValueList* shown = nullptr;
                if (grid->GetSeries(c, shown) == series && shown == list)
                    col = c;
            }
            ASSERT_GE(col, 0) << "no column shows the list";
            auto* view = qobject_cast<QTableView*>(WidgetOf(grid));
            ASSERT_NE(view, nullptr);
            const QModelIndex cell = view->model()->index(row, col);
            view->scrollTo(cell);
            Click(view->viewport(), view->visualRect(cell).center());
            ASSERT_EQ(grid->Col(), col);
            ASSERT_EQ(grid->Row(), row);
            const QString digit = QString::number(typed);
            Type(Qt::Key(Qt::Key_0 + typed), digit);
            EXPECT_TRUE(grid->EditorMode()) << "the typed key did not start the cell's edit";
            Type(Qt::Key_Return, QStringLiteral("\r"));
            EXPECT_TRUE(Editor->Visible()) << "Enter closed the editor";
            EXPECT_FALSE(grid->EditorMode()) << "Enter did not end the cell's edit";
            EXPECT_EQ(grid->Cells(col, row), digit);
            EXPECT_DOUBLE_EQ(list->GetValue(points), typed);
            EXPECT_TRUE(Complaints::Seen().isEmpty()) << Complaints::Seen().join(QLatin1Char('\n')).toStdString();
        }
    }

    TChart chart;
    THistogramSeries* series = nullptr;
};

// The Data page: the whole chart's grid.
TEST_F(EditorGridKeys, DataPageTakesTheKeysIntoANewRow)
{
    for (bool tree : {true, false}) {
        SCOPED_TRACE(tree ? "tree mode" : "tabs");
        WithEditor(tree, [&](TChartEditForm* editor) {
            if (tree) {
                for (int i = 0; i < editor->Tree->NodeCount(); ++i)
                    if (editor->Tree->Node(i)->Data() == editor->TabData)
                        editor->Tree->SetSelected(editor->Tree->Node(i));
            } else {
                editor->MainPage->SelectPageByUser(editor->TabData);
            }
            QApplication::processEvents();
            ASSERT_GT(editor->TabData->ControlCount(), 0);
            TypeIntoANewRow(editor, dynamic_cast<TChartDataPage*>(editor->TabData->Controls(0)));
        });
    }
}

// A series' Data Source page, "Manual": the series' own grid.
TEST_F(EditorGridKeys, DataSourcePageTakesTheKeysIntoANewRow)
{
    for (bool tree : {true, false}) {
        SCOPED_TRACE(tree ? "tree mode" : "tabs");
        WithEditor(tree, [&](TChartEditForm* editor) {
            editor->LBSeries->SetSelectedSeries(series);
            editor->MainPage->SelectPageByUser(editor->TabSeries);
            QApplication::processEvents();
            auto* page = dynamic_cast<TFormDuzSeries*>(editor->TheFormSeries);
            ASSERT_NE(page, nullptr);
            ASSERT_TRUE(page->PageSeries->SelectPageByUser(page->TabDataSource));
            QApplication::processEvents();
            ASSERT_EQ(page->CBDataSourcestyle->ItemIndex(), 0) << "Manual";
            TypeIntoANewRow(editor, dynamic_cast<TChartDataPage*>(page->ChartGrid1));
        });
    }
}

}  // namespace editorgridkeystest
