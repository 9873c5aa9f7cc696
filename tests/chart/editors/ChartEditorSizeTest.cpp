// The chart editor at the size it opens with when no size is stored: every page, in tree
// mode and with tabs, shows whole on the offscreen platform with the bundled font: no
// control reaches out of the page (a page larger than its room scrolls), a row of tabs
// wider than its bar has scroll arrows, no theme name is cut. A stored size is kept as it
// was.
#include "chart/canvas/DuzProcs.h"
#include "chart/editors/shell/ChartEditForm.h"
#include "chart/editors/shell/ChartPreviewForm.h"
#include "chart/editors/shell/EditChart.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/editors/ToolsLibrary.h"
#include "chart/engine/Chart.h"
#include "chart/series/HistogramSeries.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/qt/QtPeers.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFont>
#include <QTabBar>
#include <QTimer>
#include <QTreeView>
#include <QWidget>

#include <functional>
#include <vector>

namespace charteditorsizetest {
using namespace duz;

class ChartEditorSize : public editortest::PeersFixture {
protected:
    void SetUp() override
    {
        PeersFixture::SetUp();
        editortest::EnsureToolsLibrary();
        editortest::FillHistogramChart(chart);
    }
    // Opens the editor on the chart and runs Look on it while it is modal.
    void WithEditor(const std::function<void(TChartEditForm*)>& Look)
    {
        bool looked = false;
        QTimer::singleShot(0, [&] {
            QApplication::processEvents();
            TChartEditForm* editor = nullptr;
            for (int i = 0; i < Screen->FormCount(); ++i)
                if (auto* e = dynamic_cast<TChartEditForm*>(Screen->Forms(i)); e && e->Visible())
                    editor = e;
            if (editor) {
                Look(editor);
                looked = true;
                editor->SetModalResult(mrCancel);
            }
        });
        EditChart(nullptr, &chart);
        EXPECT_TRUE(looked) << "the editor did not open";
    }

    TChart chart;
};

// The items of a tree whose text is cut by the view's edge.
QStringList CutItems(QTreeView* Tree)
{
    QStringList cut;
    std::function<void(const QModelIndex&)> each = [&](const QModelIndex& parent) {
        for (int row = 0; row < Tree->model()->rowCount(parent); ++row) {
            const QModelIndex index = Tree->model()->index(row, 0, parent);
            const QRect item = Tree->visualRect(index);
            const QString text = index.data().toString();
            const int needed = item.left() + Tree->fontMetrics().horizontalAdvance(text) + 4;
            if (item.isValid() && needed > Tree->viewport()->width())
                cut << QStringLiteral("\"%1\" in %2 (%3 wide in %4)")
                           .arg(text, Tree->objectName())
                           .arg(needed)
                           .arg(Tree->viewport()->width());
            if (Tree->isExpanded(index))
                each(index);
        }
    };
    each(QModelIndex());
    return cut;
}

// What of the page is cut: controls reaching out of the page, rows of tabs wider than their
// bars, tree items wider than their view.
QStringList CutParts(QWidget* Page, const QWidget* Folded = nullptr)
{
    QStringList cut;
    const auto name = [](const QWidget* w) {
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    };
    const auto scrolled = [Page](const QWidget* w) {
        for (const QWidget* p = w->parentWidget(); p && p != Page; p = p->parentWidget())
            if (qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QTabBar*>(p))
                return true;
        return false;
    };
    for (QWidget* w : Page->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(Page) || w->isWindow() || scrolled(w) || (Folded && Folded->isAncestorOf(w)))
            continue;
        const QRect r(w->mapTo(Page, QPoint(0, 0)), w->size());
        if (r.right() >= Page->width() || r.bottom() >= Page->height())
            cut << QStringLiteral("%1 (%2,%3 %4x%5 on a page of %6x%7)")
                       .arg(name(w))
                       .arg(r.x())
                       .arg(r.y())
                       .arg(r.width())
                       .arg(r.height())
                       .arg(Page->width())
                       .arg(Page->height());
        if (auto* bar = qobject_cast<QTabBar*>(w); bar && bar->count() > 0) {
            int last = -1;
            for (int i = 0; i < bar->count(); ++i)
                if (bar->isTabVisible(i))
                    last = i;
            if (last >= 0 && bar->tabRect(last).right() >= bar->width() && !bar->usesScrollButtons())
                cut << QStringLiteral("the tabs of %1 (%2 wide on a bar of %3)")
                           .arg(name(w->parentWidget()))
                           .arg(bar->tabRect(last).right() + 1)
                           .arg(bar->width());
        }
        if (auto* tree = qobject_cast<QTreeView*>(w); tree && tree->model())
            cut << CutItems(tree);
    }
    return cut;
}

// The print page's margins section folds its controls away until it is opened.
const QWidget* FoldedMargins(TChartEditForm* Editor)
{
    auto* preview = dynamic_cast<TChartPreview*>(Editor->FPreview);
    return preview && !preview->MarginsExpanded() ? WidgetOf(preview->PanelMargins) : nullptr;
}

TEST_F(ChartEditorSize, EveryPageShowsWholeInTreeMode)
{
    WithEditor([](TChartEditForm* editor) {
        ASSERT_TRUE(editor->Tree->Visible());
        QWidget* page = WidgetOf(editor->TreePanel);
        auto* tree = qobject_cast<QTreeView*>(WidgetOf(editor->Tree));
        ASSERT_NE(tree, nullptr);
        bool themes = false;
        for (int i = 0; i < editor->Tree->NodeCount(); ++i) {
            ::TTreeNode* node = editor->Tree->Node(i);
            themes = themes || node->Text() == QStringLiteral("Themes");
            editor->Tree->SetSelected(node);
            QApplication::processEvents();
            const QStringList cut = CutParts(page, FoldedMargins(editor)) + CutItems(tree);
            EXPECT_TRUE(cut.isEmpty()) << node->Text().toStdString() << ": "
                                       << cut.join(QStringLiteral("; ")).toStdString();
        }
        EXPECT_TRUE(themes) << "the themes page is one of them";
    });
}

TEST_F(ChartEditorSize, EveryPageShowsWholeWithTabs)
{
    DuzSaveBoolOption(QStringLiteral("TreeMode"), false);
    WithEditor([](TChartEditForm* editor) {
        ASSERT_FALSE(editor->Tree->Visible());
        QWidget* page = WidgetOf(editor->MainPage);
        for (int m = 0; m < editor->MainPage->PageCount(); ++m) {
            ::TTabSheet* sheet = editor->MainPage->Pages(m);
            if (!sheet->TabVisible())
                continue;
            editor->MainPage->SelectPageByUser(sheet);
            QApplication::processEvents();
            const int subPages = sheet == editor->TabChart ? editor->SubPage->PageCount() : 1;
            for (int p = 0; p < subPages; ++p) {
                QString name = sheet->Caption();
                if (sheet == editor->TabChart) {
                    ::TTabSheet* sub = editor->SubPage->Pages(p);
                    if (!sub->TabVisible())
                        continue;
                    editor->SubPage->SelectPageByUser(sub);
                    QApplication::processEvents();
                    name += QStringLiteral(" / ") + sub->Caption();
                }
                const QStringList cut = CutParts(page, FoldedMargins(editor));
                EXPECT_TRUE(cut.isEmpty()) << name.toStdString() << ": " << cut.join(QStringLiteral("; ")).toStdString();
            }
        }
    });
}

// The print page keeps the print preview dialog's left column (the page scrolls): open or
// closed, the margins section, the rows below it and the detail group all show, inside the
// column, none covering another. The page has no page navigator: only the command bar's
// preview pages through the chart.
TEST_F(ChartEditorSize, ThePrintPagesOpenMarginsLeaveTheRowsBelowInSight)
{
    for (const bool treeMode : {true, false}) {
        SCOPED_TRACE(treeMode ? "in tree mode" : "with tabs");
        DuzSaveBoolOption(QStringLiteral("TreeMode"), treeMode);
        WithEditor([](TChartEditForm* editor) {
            editor->MainPage->SetActivePage(editor->TabPrint);
            editor->MainPageChange();
            QApplication::processEvents();
            auto* preview = dynamic_cast<TChartPreview*>(editor->FPreview);
            ASSERT_NE(preview, nullptr);
            EXPECT_EQ(preview->Navigator(), nullptr);
            for (const bool open : {true, false}) {
                if (preview->MarginsExpanded() != open)
                    preview->ToggleMargins();
                QApplication::processEvents();
                QWidget* column = WidgetOf(preview->PanelLeft);
                const auto rect = [column](::TControl* Control) {
                    QWidget* w = WidgetOf(Control);
                    return QRect(w->mapTo(column, QPoint(0, 0)), w->size());
                };
                std::vector<std::pair<const char*, QRect>> rows{
                    {"the margins", rect(preview->PanelMargins)},
                    {"Smooth", rect(preview->CBBitmap)},
                    {"Background", rect(preview->CBPrintPanel)},
                    {"Panel...", rect(preview->Button1)}};
                EXPECT_TRUE(WidgetOf(preview->GBDetail)->isVisibleTo(column)) << "the detail group";
                rows.push_back({"Detail", rect(preview->GBDetail)});
                for (size_t i = 0; i < rows.size(); ++i) {
                    EXPECT_TRUE(column->rect().contains(rows[i].second))
                        << rows[i].first << (open ? " (open)" : " (closed)") << " leaves a column of "
                        << column->height();
                    for (size_t j = i + 1; j < rows.size(); ++j)
                        EXPECT_FALSE(rows[i].second.intersects(rows[j].second))
                            << rows[i].first << " and " << rows[j].first << (open ? " (open)" : " (closed)");
                }
            }
        });
    }
}

// A desktop font larger than the one the editor's size was chosen for: the pages may need
// scrolling; the themes page shows its tree of themes, and the tree's page keeps its
// 100 pixels (longer names are cut there rather than widening it).
TEST_F(ChartEditorSize, TheThemesTreeKeepsItsWidthInALargerFont)
{
    const QFont previous = QApplication::font();
    QFont larger = previous;
    larger.setPointSize(previous.pointSize() + 3);
    QApplication::setFont(larger);
    WithEditor([](TChartEditForm* editor) {
        ::TTreeNode* themes = nullptr;
        for (int i = 0; i < editor->Tree->NodeCount(); ++i)
            if (editor->Tree->Node(i)->Text() == QStringLiteral("Themes"))
                themes = editor->Tree->Node(i);
        ASSERT_NE(themes, nullptr);
        editor->Tree->SetSelected(themes);
        QApplication::processEvents();
        QWidget* editorTree = WidgetOf(editor->Tree);
        int trees = 0;
        for (QTreeView* tree : WidgetOf(editor->TreePanel)->findChildren<QTreeView*>()) {
            if (tree == editorTree || !tree->isVisibleTo(WidgetOf(editor->TreePanel)))
                continue;
            ++trees;
            EXPECT_LE(tree->width(), 100);
            EXPECT_GT(tree->model()->rowCount(), 0);
        }
        EXPECT_EQ(trees, 1) << "the themes page shows its tree of themes";
    });
    QApplication::setFont(previous);
}

TEST_F(ChartEditorSize, AStoredSizeIsKept)
{
    DuzSaveBoolOption(QStringLiteral("TreeMode"), false);
    DuzSaveFormPosition({30, 40, 450, 300, false, false}, DuzEditorKey, true, true);
    WithEditor([](TChartEditForm* editor) {
        EXPECT_EQ(editor->Width(), 450);
        EXPECT_EQ(editor->Height(), 300);
        EXPECT_EQ(editor->Left(), 30);
        EXPECT_EQ(editor->Top(), 40);
    });
}

// The editor opens as wide as it was left: the tree beside the pages is added once, not
// again at every opening, with tabs as with the tree; a width the user gave it is kept.
TEST_F(ChartEditorSize, TheEditorOpensAsWideAsItWasLeft)
{
    for (const bool treeMode : {true, false}) {
        SCOPED_TRACE(treeMode ? "in tree mode" : "with tabs");
        DuzSaveBoolOption(QStringLiteral("TreeMode"), treeMode);
        std::vector<int> widths;
        const auto open = [&](int change) {
            WithEditor([&](TChartEditForm* editor) {
                EXPECT_EQ(editor->Tree->Visible(), treeMode);
                widths.push_back(editor->Width());
                if (change)
                    editor->SetWidth(editor->Width() + change);
            });
        };
        for (int i = 0; i < 3; ++i)
            open(0);
        EXPECT_EQ(widths, std::vector<int>(3, widths.front()));
        open(-60);  // narrower: wider would meet the edge of the small offscreen screen
        open(0);
        open(0);
        EXPECT_EQ(widths[4], widths[0] - 60) << "the width the user gave it";
        EXPECT_EQ(widths[5], widths[4]);
    }
}

}  // namespace charteditorsizetest
