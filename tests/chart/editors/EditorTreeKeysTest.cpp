// The chart editor's tree on screen, walked with the arrow keys as a user does: every node
// is reached in turn and shows its page, and the keys stay with the tree on the way.
#include "chart/editors/shell/ChartEditForm.h"
#include "chart/editors/shell/CustomChartEditForm.h"
#include "chart/editors/shell/DuzExportForm.h"
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/editors/shell/EditChart.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/editors/ToolsLibrary.h"
#include "chart/engine/Axis.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/Titles.h"
#include "chart/engine/Walls.h"
#include "chart/tools/DuzTools.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/qt/QtPeers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMap>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <functional>

namespace editortreekeystest {
using namespace duz;

class EditorTreeKeys : public editortest::PeersFixture {
protected:
    void SetUp() override
    {
        PeersFixture::SetUp();
        editortest::EnsureToolsLibrary();
        editortest::FillHistogramChart(chart);
        DuzSaveBoolOption(QStringLiteral("TreeMode"), true);
    }
    void WithEditor(const std::function<void(TChartEditForm*)>& Look)
    {
        bool looked = false;
        QTimer::singleShot(0, [&] {
            QApplication::processEvents();
            for (int i = 0; i < Screen->FormCount(); ++i)
                if (auto* e = dynamic_cast<TChartEditForm*>(Screen->Forms(i)); e && e->Visible()) {
                    Look(e);
                    looked = true;
                    e->SetModalResult(mrCancel);
                    return;
                }
        });
        EditChart(nullptr, &chart);
        EXPECT_TRUE(looked) << "the editor did not open";
    }
    TChart chart;
};

// The sheet a node shows: its own, or the page of the object it stands for.
::TTabSheet* SheetOf(TChartEditForm* Editor, ::TTreeNode* Node)
{
    void* data = Node->Data();
    if (data == Editor->SubPage)
        return Editor->TabChart;
    for (::TPageControl* pages : {Editor->MainPage, Editor->SubPage})
        for (int i = 0; i < pages->PageCount(); ++i)
            if (pages->Pages(i) == data)
                return pages->Pages(i);
    auto* object = static_cast<duz::TObject*>(data);
    if (dynamic_cast<TChartSeries*>(object))
        return Editor->TabSeries;
    if (dynamic_cast<TChartAxis*>(object))
        return Editor->TabAxis;
    if (dynamic_cast<TChartTitle*>(object))
        return Editor->TabTitle;
    if (dynamic_cast<TCustomChartWall*>(object))
        return Editor->TabWalls;
    if (dynamic_cast<TDuzCustomTool*>(object))
        return Editor->TabTools;
    return nullptr;
}

TEST_F(EditorTreeKeys, TheDownKeyWalksEveryNodeAndEachShowsItsPage)
{
    chart.Tools().Add(TCursorTool::StaticClassInfo());  // a tool node under "Tools"
    WithEditor([](TChartEditForm* editor) {
        auto* tree = qobject_cast<QTreeWidget*>(WidgetOf(editor->Tree));
        ASSERT_NE(tree, nullptr);
        // The rows as the tree shows them, top to bottom.
        QStringList rows;
        for (QTreeWidgetItem* item = tree->topLevelItem(0); item; item = tree->itemBelow(item))
            rows << item->text(0);
        for (const char* page : {"Series", "Chart", "Data", "Tools", "Animations", "Export", "Print"})
            EXPECT_TRUE(rows.contains(QString::fromLatin1(page))) << page << " is not in the tree";

        tree->setFocus();
        tree->setCurrentItem(tree->topLevelItem(0));
        QStringList walked{tree->currentItem()->text(0)};
        for (int step = 1; step < rows.size(); ++step) {
            QWidget* keys = QApplication::focusWidget();
            ASSERT_EQ(keys, tree) << "the keys went to " << (keys ? keys->metaObject()->className() : "nothing")
                                  << " after " << walked.last().toStdString();
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            QCoreApplication::sendEvent(keys, &down);
            QApplication::processEvents();
            ::TTreeNode* node = editor->Tree->Selected();
            ASSERT_NE(node, nullptr);
            walked << node->Text();
            ::TTabSheet* sheet = SheetOf(editor, node);
            ASSERT_NE(sheet, nullptr) << node->Text().toStdString();
            QWidget* shown = WidgetOf(sheet);
            EXPECT_TRUE(shown && shown->isVisible() && sheet->ControlCount() > 0)
                << node->Text().toStdString() << " does not show its page";
        }
        EXPECT_EQ(walked, rows);
    });
}

// Back on the "Series" node, the series list takes the keys for its list.
TEST_F(EditorTreeKeys, TheSeriesNodeGivesTheKeysToTheSeriesList)
{
    WithEditor([](TChartEditForm* editor) {
        auto* tree = qobject_cast<QTreeWidget*>(WidgetOf(editor->Tree));
        ASSERT_NE(tree, nullptr);
        tree->setFocus();
        tree->setCurrentItem(tree->topLevelItem(0));
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(QApplication::focusWidget(), &press);
            QApplication::processEvents();
        }
        ASSERT_NE(editor->Tree->Selected(), nullptr);
        EXPECT_EQ(editor->Tree->Selected()->Data(), static_cast<void*>(editor->TabSeriesList));
        EXPECT_TRUE(editor->LBSeries->Focused());
    });
}

// A click on a node, as the mouse gives it: press and release on the row.
void ClickRow(QTreeWidget* Tree, QTreeWidgetItem* Item)
{
    Tree->scrollToItem(Item);
    const QPoint at = Tree->visualItemRect(Item).center();
    QWidget* viewport = Tree->viewport();
    const QPoint global = viewport->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &release);
    QApplication::processEvents();
}

// Every node chosen by the mouse leaves the keys with the tree: Down then goes on to the
// next row, as it does from a node reached by the keys.
TEST_F(EditorTreeKeys, AfterAClickOnAnyNodeDownGoesToTheNextRow)
{
    chart.Tools().Add(TCursorTool::StaticClassInfo());
    WithEditor([](TChartEditForm* editor) {
        auto* tree = qobject_cast<QTreeWidget*>(WidgetOf(editor->Tree));
        ASSERT_NE(tree, nullptr);
        tree->expandAll();
        QApplication::processEvents();
        std::vector<QTreeWidgetItem*> rows;
        for (QTreeWidgetItem* item = tree->topLevelItem(0); item; item = tree->itemBelow(item))
            rows.push_back(item);
        QStringList stuck;
        for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
            // Rows may be added or taken away as pages show (none is): the row below as it is now.
            ClickRow(tree, rows[i]);
            ASSERT_EQ(tree->currentItem(), rows[i]) << rows[i]->text(0).toStdString() << " was not chosen by the click";
            QWidget* keys = QApplication::focusWidget();
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            QCoreApplication::sendEvent(keys ? keys : tree, &down);
            QApplication::processEvents();
            if (tree->currentItem() != rows[i + 1])
                stuck << QStringLiteral("%1 (keys with %2)")
                             .arg(rows[i]->text(0), keys ? QString::fromLatin1(keys->metaObject()->className()) +
                                                               QLatin1Char(' ') + keys->objectName()
                                                         : QStringLiteral("nothing"));
        }
        EXPECT_TRUE(stuck.isEmpty()) << "Down did not go on from " << stuck.join(QStringLiteral(", ")).toStdString();
    });
}

// A page that puts the keys on one of its own controls as it shows keeps them: the tree
// does not take them back, and Down goes to the page's control, not to the next node.
TEST_F(EditorTreeKeys, APageThatTakesTheKeysAsItShowsKeepsThem)
{
    const TEditorFormClass* entry = DuzGetFormClass(QString::fromLatin1(editorpages::Export));
    ASSERT_NE(entry, nullptr);
    const TEditorFormFactory original = entry->Create;
    struct Restore {
        TEditorFormFactory factory;
        ~Restore() { RegisterEditorForm(QString::fromLatin1(editorpages::Export), factory); }
    } restore{original};
    RegisterEditorForm(QString::fromLatin1(editorpages::Export), [original](::TComponent* Owner, duz::TObject* Edited) {
        ::TForm* form = original(Owner, Edited);
        if (auto* page = dynamic_cast<TDuzExportForm*>(form)) {
            auto shown = page->OnShow;
            page->OnShow = [page, shown](::TObject* Sender) {
                if (shown)
                    shown(Sender);
                if (page->LBFormat->CanFocus())
                    page->LBFormat->SetFocus();
            };
        }
        return form;
    });
    WithEditor([](TChartEditForm* editor) {
        auto* tree = qobject_cast<QTreeWidget*>(WidgetOf(editor->Tree));
        ASSERT_NE(tree, nullptr);
        QTreeWidgetItem* exportRow = nullptr;
        for (QTreeWidgetItem* item = tree->topLevelItem(0); item; item = tree->itemBelow(item))
            if (item->text(0) == QLatin1String("Export"))
                exportRow = item;
        ASSERT_NE(exportRow, nullptr);
        QTreeWidgetItem* next = tree->itemBelow(exportRow);
        ASSERT_NE(next, nullptr);
        tree->setFocus();
        QApplication::processEvents();
        ClickRow(tree, exportRow);
        ASSERT_EQ(tree->currentItem(), exportRow);
        QWidget* keys = QApplication::focusWidget();
        ASSERT_NE(keys, nullptr);
        EXPECT_EQ(keys->objectName(), QStringLiteral("LBFormat")) << "the keys went to " << keys->objectName().toStdString();
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(keys, &down);
        QApplication::processEvents();
        EXPECT_EQ(tree->currentItem(), exportRow) << "Down moved the tree on to " << tree->currentItem()->text(0).toStdString();
    });
}

// Walks by keys every tab of each row of tabs that shows inside Root: the row takes the
// keys, Left goes to its first tab and Right on to each next; the rows a tab shows on the
// way (the pages of the shared property editors, made as their tab first shows) are walked
// in turn. Each step is written to Walked as the path of captions that led to it.
// AtStep, when given, looks at each step as it shows.
void WalkTabs(QWidget* Root, const QString& Path, QStringList& Walked, QSet<QTabWidget*>& Seen, int Depth = 0,
              const std::function<void(const QString&)>& AtStep = nullptr)
{
    if (Depth > 8)
        return;
    const auto rows = [Root, &Seen] {
        QList<QPointer<QTabWidget>> found;
        for (QTabWidget* tabs : Root->findChildren<QTabWidget*>())
            if (!Seen.contains(tabs) && tabs->isVisibleTo(Root) && tabs->tabBar()->isVisibleTo(Root))
                found << tabs;
        return found;
    };
    for (const QPointer<QTabWidget>& tabs : rows()) {
        if (!tabs || Seen.contains(tabs.data()) || !tabs->isVisibleTo(Root))
            continue;
        Seen.insert(tabs.data());
        QPointer<QTabBar> bar = tabs->tabBar();
        bar->setFocus();
        const auto press = [&bar](Qt::Key Key) {
            QKeyEvent key(QEvent::KeyPress, Key, Qt::NoModifier);
            QCoreApplication::sendEvent(bar, &key);
            QApplication::processEvents();
        };
        for (int i = 0; bar && i < bar->count(); ++i)
            press(Qt::Key_Left);
        int before = -1;
        while (tabs && bar && tabs->currentIndex() != before) {
            before = tabs->currentIndex();
            const QString here = Path + QStringLiteral(" / ") + bar->tabText(before).remove(QLatin1Char('&'));
            Walked << here;
            if (AtStep)
                AtStep(here);
            if (QWidget* page = tabs->currentWidget())
                WalkTabs(page, here, Walked, Seen, Depth + 1, AtStep);
            if (tabs && bar) {
                bar->setFocus();
                press(Qt::Key_Right);
            }
        }
    }
}

// Every node of the tree, reached by Down, and every tab of the page it shows, at every
// depth, reached by the arrow keys on its row of tabs: none fails on the way, and none
// shows a message.
TEST_F(EditorTreeKeys, EveryNodeAndEveryNestedTabShowsWithoutAFault)
{
    chart.Tools().Add(TCursorTool::StaticClassInfo());
    WithEditor([this](TChartEditForm* editor) {
        auto* tree = qobject_cast<QTreeWidget*>(WidgetOf(editor->Tree));
        ASSERT_NE(tree, nullptr);
        tree->expandAll();
        QApplication::processEvents();
        QWidget* panel = WidgetOf(editor->TreePanel);
        tree->setFocus();
        tree->setCurrentItem(tree->topLevelItem(0));
        QApplication::processEvents();
        QStringList walked;
        QStringList messages;
        size_t told = 0;
        for (QTreeWidgetItem* item = tree->currentItem(); item;) {
            const QString node = item->text(0);
            QSet<QTabWidget*> seen;
            QStringList steps;
            WalkTabs(panel, node, steps, seen);
            walked << node << steps;
            for (; told < answers_.messages().size(); ++told)
                messages << node + QStringLiteral(": ") + answers_.messages()[told].text;
            QTreeWidgetItem* next = tree->itemBelow(item);
            if (!next)
                break;
            // A sub-page's tab selects its own node: the walk goes on from the node it began at.
            if (tree->currentItem() != item)
                tree->setCurrentItem(item);
            tree->setFocus();
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            QCoreApplication::sendEvent(tree, &down);
            QApplication::processEvents();
            ASSERT_EQ(tree->currentItem(), next) << "Down did not go on from " << node.toStdString();
            item = next;
        }
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
        // The nested tabs were reached: the marks' sub-pages and a shape editor's own tabs.
        for (const char* step : {"Histogram1 / Marks / Symbol / Border / Frame", "Histogram1 / Marks / Gallery",
                                 "Histogram1 / General / Hover / Pattern"})
            EXPECT_TRUE(walked.contains(QString::fromLatin1(step))) << step << " was not walked";
    });
}

// The controls shown inside Root that a user cannot reach: lying (partly) outside the
// content of the scrolling sheet they are on, or left out of view by the nearest scrolling sheet when it is scrolled
// to them. Each is added once, by name, with the place where it was first found.
// The controls shown under Root: hidden pages are not descended into.
void ShownUnder(QWidget* Root, QList<QWidget*>& Shown)
{
    for (QObject* child : Root->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isHidden() && !w->isWindow()) {
            Shown << w;
            ShownUnder(w, Shown);
        }
}

void AddOutOfReach(QWidget* Root, const QString& Path, QMap<QString, QString>& Found, QSet<const QWidget*>& Checked)
{
    QList<QWidget*> shown;
    ShownUnder(Root, shown);
    for (QWidget* w : shown) {
        // Each control is judged where it first shows (judging it again at every later step
        // only scrolls the same sheets again).
        if (Checked.contains(w))
            continue;
        Checked.insert(w);
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || w->isWindow() || Found.contains(name))
            continue;
        const QWidget* parent = w->parentWidget();
        const QRect at = w->geometry();
        // The content of a scrolling sheet holds all its controls.
        const bool sheetContent = parent->parentWidget() && qobject_cast<QScrollArea*>(parent->parentWidget()->parentWidget());
        if (sheetContent && !parent->rect().contains(at)) {
            Found[name] = QStringLiteral("%1: %2 at %3,%4 %5x%6 in %7x%8")
                              .arg(Path, name)
                              .arg(at.x())
                              .arg(at.y())
                              .arg(at.width())
                              .arg(at.height())
                              .arg(parent->width())
                              .arg(parent->height());
            continue;
        }
        QScrollArea* area = nullptr;
        for (QWidget* up = w->parentWidget(); up && up != Root && !area; up = up->parentWidget())
            area = qobject_cast<QScrollArea*>(up);
        if (!area)
            continue;
        const QRect view = area->viewport()->rect();
        if (view.contains(QRect(w->mapTo(area->viewport(), QPoint()), w->size())))
            continue;
        // Scrolled as far as it takes to bring the control's far edges into view (a line
        // edit's own scrolling shows only its cursor).
        const QRect inContent(w->mapTo(area->widget(), QPoint()), w->size());
        area->horizontalScrollBar()->setValue(std::max(0, inContent.right() + 1 - view.width()));
        area->verticalScrollBar()->setValue(std::max(0, inContent.bottom() + 1 - view.height()));
        const QRect shown(w->mapTo(area->viewport(), QPoint()), w->size());
        // One larger than the view shows its far edges there; its near ones show unscrolled.
        const bool fits = shown.width() <= view.width() && shown.height() <= view.height();
        if (fits ? !view.contains(shown) : (shown.right() > view.right() || shown.bottom() > view.bottom()))
            Found[name] = QStringLiteral("%1: %2 shows at %3,%4 %5x%6 in a view of %7x%8")
                              .arg(Path, name)
                              .arg(shown.x())
                              .arg(shown.y())
                              .arg(shown.width())
                              .arg(shown.height())
                              .arg(view.width())
                              .arg(view.height());
        area->horizontalScrollBar()->setValue(0);
        area->verticalScrollBar()->setValue(0);
    }
}

// Every node and every nested tab of the editor at its own size: each shown control lies
// inside its parent, and a sheet shorter than the editor embedded in it (the gradient
// editor's colour and angle controls, the pen's style gallery) scrolls to bring it into view.
TEST_F(EditorTreeKeys, EveryShownControlOfEveryNodeAndNestedTabCanBeReached)
{
    chart.Tools().Add(TCursorTool::StaticClassInfo());
    WithEditor([this](TChartEditForm* editor) {
        auto* tree = qobject_cast<QTreeWidget*>(WidgetOf(editor->Tree));
        ASSERT_NE(tree, nullptr);
        tree->expandAll();
        QApplication::processEvents();
        QWidget* panel = WidgetOf(editor->TreePanel);
        QMap<QString, QString> found;
        QSet<const QWidget*> checked;
        QStringList walked;
        for (QTreeWidgetItem* item = tree->topLevelItem(0); item; item = tree->itemBelow(item)) {
            tree->setCurrentItem(item);
            QApplication::processEvents();
            const QString node = item->text(0);
            AddOutOfReach(panel, node, found, checked);
            QSet<QTabWidget*> seen;
            WalkTabs(panel, node, walked, seen, 0, [panel, &found, &checked](const QString& Step) {
                AddOutOfReach(panel, Step, found, checked);
            });
            if (tree->currentItem() != item)
                tree->setCurrentItem(item);
        }
        EXPECT_TRUE(found.isEmpty()) << found.size() << " out of reach:\n"
                                     << QStringList(found.values()).join(QLatin1Char('\n')).toStdString();
        // The embedded gradient editor's tabs were among those walked.
        EXPECT_TRUE(std::any_of(walked.begin(), walked.end(),
                                [](const QString& Step) { return Step.endsWith(QLatin1String("Gradient / Options")); }))
            << walked.join(QLatin1Char('\n')).toStdString();
    });
}

}  // namespace editortreekeystest
