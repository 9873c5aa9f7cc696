// The chart editor on screen (offscreen platform): EditChart on a histogram chart, the
// dialog grabbed while it is modal, and the series row's colour swatch read back at its
// section of the list.
#include "chart/editors/shell/ChartEditForm.h"
#include "chart/editors/shell/ChartListBox.h"
#include "chart/editors/shell/EditChart.h"
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/editors/ToolsLibrary.h"
#include "chart/engine/Chart.h"
#include "chart/series/HistogramSeries.h"
#include "chart/tools/DuzTools.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/qt/QtPeers.h"
#include "support/Pictures.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

namespace editchartscreenshottest {
using namespace duz;
using editortest::EditorsFixture;

// Runs the modal chart editor on a chart built in the test and checks what it paints. EditChart
// blocks until the dialog closes, so a zero-delay timer is set first and its callback runs inside
// the dialog's event loop. There it finds the open form, picks a tree node where needed, grabs
// images and geometry into the test's locals, and sets the modal result so that EditChart returns.
// The checks on those locals come after that call.
class EditChartScreenshot : public editortest::PeersFixture {};

// Walks the Screen's form list and returns the first visible chart editor, or null when none is
// showing. It finds something only while the dialog is up, so it is called from the timer
// callbacks.
TChartEditForm* OpenEditor()
{
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (auto* editor = dynamic_cast<TChartEditForm*>(Screen->Forms(i)); editor && editor->Visible())
            return editor;
    return nullptr;
}

TEST_F(EditChartScreenshot, TheSeriesRowShowsTheSeriesColourInItsSwatch)
{
    TChart chart;
    chart.SetName(QStringLiteral("ChartHistogram"));
    auto* series = new THistogramSeries(&chart);
    series->SetName(QStringLiteral("Histogram1"));
    series->SetTitle(QStringLiteral("Zatížení"));
    series->SetParentChart(&chart);
    for (double v : {1.0, 3.0, 7.0, 4.0, 2.0})
        series->Add(v);
    const TColor colour = 0x2040E0;  // red-orange, stored as 0x00BBGGRR
    series->SetSeriesColor(colour);

    QImage shot;
    QImage row;
    // Stays -1 if the callback stops early, which the check after EditChart turns into a failure.
    int swatchLeft = -1;
    QTimer::singleShot(0, [&] {
        QApplication::processEvents();
        TChartEditForm* editor = OpenEditor();
        ASSERT_NE(editor, nullptr);
        QWidget* window = WidgetOf(editor);
        ASSERT_NE(window, nullptr);
        QApplication::processEvents();
        shot = window->grab().toImage();
        auto* list = qobject_cast<QAbstractItemView*>(WidgetOf(editor->LBSeries));
        ASSERT_NE(list, nullptr);
        // visualRect answers in viewport coordinates, so the grab below is made from the viewport
        // and not from the list widget. The resulting image starts at the row's own top left
        // corner.
        const QRect first = list->visualRect(list->model()->index(0, 0));
        row = list->viewport()->grab(first).toImage();
        // The net shift is 2 pixels right of the section's start. With a section at 40 this gives
        // 42, so the colour is sampled at x = 51 and the check box at x = 34.
        swatchLeft = editor->LBSeries->SectionLeft(2) - 2 + 4;
        editor->SetModalResult(mrCancel);
    });
    EditChart(nullptr, &chart);

    ASSERT_FALSE(shot.isNull());
    testsupport::savePicture(shot, QStringLiteral("chart-editor"));
    testsupport::savePicture(row, QStringLiteral("chart-editor-row"));
    ASSERT_GE(swatchLeft, 0);
    // The middle of the swatch holds the series colour.
    const QColor inSwatch = row.pixelColor(swatchLeft + 9, row.height() / 2);
    // The bytes of 0x2040E0 are read from the low end: red 0xE0 (224), green 0x40 (64), blue 0x20
    // (32).
    EXPECT_EQ(inSwatch.red(), GetRValue(colour));
    EXPECT_EQ(inSwatch.green(), GetGValue(colour));
    EXPECT_EQ(inSwatch.blue(), GetBValue(colour));
    // Left of it the check box (white with a mark), not the colour.
    EXPECT_NE(row.pixelColor(swatchLeft - 8, row.height() / 2), inSwatch);
}

// In tree mode the tree stands at the left and the selected node's page (Axis) beside it.
TEST_F(EditChartScreenshot, TreeModeShowsTheTreeBesideThePage)
{
    TChart chart;
    editortest::FillHistogramChart(chart);

    QImage shot;
    QRect treeArea, pageArea;
    QTimer::singleShot(0, [&] {
        QApplication::processEvents();
        TChartEditForm* editor = OpenEditor();
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->Tree->Visible());
        for (int i = 0; i < editor->Tree->NodeCount(); ++i)
            if (editor->Tree->Node(i)->Text() == QStringLiteral("Axis"))
                editor->Tree->SetSelected(editor->Tree->Node(i));
        // Lets the events caused by the new selection run before the picture and the positions are
        // taken.
        QApplication::processEvents();
        QWidget* window = WidgetOf(editor);
        shot = window->grab().toImage();
        QWidget* tree = WidgetOf(editor->Tree);
        QWidget* page = WidgetOf(editor->TabAxis);
        ASSERT_NE(tree, nullptr);
        ASSERT_NE(page, nullptr);
        // Both rectangles are mapped to the window's coordinates, which makes them comparable with
        // each other and lets pageArea cut the page out of the window's picture.
        treeArea = QRect(tree->mapTo(window, QPoint(0, 0)), tree->size());
        pageArea = QRect(page->mapTo(window, QPoint(0, 0)), page->size());
        editor->SetModalResult(mrCancel);
    });
    EditChart(nullptr, &chart);

    ASSERT_FALSE(shot.isNull());
    testsupport::savePicture(shot, QStringLiteral("chart-editor-tree"));
    // QRect::right() is left + width - 1, so areas that just touch still pass: a tree 200 wide at
    // 0 ends at 199, before a page at 200.
    EXPECT_LT(treeArea.right(), pageArea.left()) << "side by side";
    EXPECT_GT(pageArea.width(), 200);
    EXPECT_GT(treeArea.height(), 200);
    // Not blank: the page shows more than one colour.
    const QImage page = shot.copy(pageArea);
    // Every fourth pixel in both directions is sampled, and at least four distinct colours must
    // turn up.
    QSet<QRgb> colours;
    for (int y = 0; y < page.height(); y += 4)
        for (int x = 0; x < page.width(); x += 4)
            colours.insert(page.pixel(x, y));
    EXPECT_GT(colours.size(), 3);
}

TEST_F(EditChartScreenshot, TreeModeShowsAToolsEditorWithoutRowsOfTabs)
{
    editortest::EnsureToolsLibrary();
    TChart chart;
    chart.SetName(QStringLiteral("ChartHistogram"));
    auto* series = new THistogramSeries(&chart);
    series->SetParentChart(&chart);
    series->FillSampleValues(8);
    chart.Tools().Add(TCursorTool::StaticClassInfo())->SetName(QStringLiteral("ChartTool1"));

    QImage shot;
    // Starts as true so that a callback that never reaches the tab bar fails the last check.
    bool tabRowShown = true;
    QTimer::singleShot(0, [&] {
        QApplication::processEvents();
        TChartEditForm* editor = OpenEditor();
        ASSERT_NE(editor, nullptr);
        for (int i = 0; i < editor->Tree->NodeCount(); ++i)
            if (editor->Tree->Node(i)->Text() == QStringLiteral("Tools"))
                editor->Tree->SetSelected(editor->Tree->Node(i));
        QApplication::processEvents();
        shot = WidgetOf(editor)->grab().toImage();
        auto* mainPages = qobject_cast<QTabWidget*>(WidgetOf(editor->MainPage));
        // Read while the dialog is open, because isVisible() is false for any widget whose window
        // is hidden. A main page that is not a QTabWidget counts as showing its tabs.
        tabRowShown = !mainPages || mainPages->tabBar()->isVisible();
        editor->SetModalResult(mrCancel);
    });
    EditChart(nullptr, &chart);
    ASSERT_FALSE(shot.isNull());
    testsupport::savePicture(shot, QStringLiteral("chart-editor-tree-tools"));
    EXPECT_FALSE(tabRowShown) << "the tree chooses the page";
}

}  // namespace editchartscreenshottest
