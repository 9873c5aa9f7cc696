/*
 * Builds the chart editor's navigation tree and shows the page that belongs to the selected node.
 * PrepareTree moves the pages beside the tree and adds nodes whose data is either a tab sheet, the
 * sub-page control or a chart object; TreeChange reads that data to choose the page and what it
 * edits. The positions of axis and title nodes double as item indexes in the pages' own lists. The
 * editor reaches these functions through hooks, which InstallEditorTree must have set first. A
 * shared flag stops pages from selecting a node while TreeChange is running.
 */
#include "chart/editors/EditorTree.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/editors/animations/AnimationsPage.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/pages/AxisPage.h"
#include "chart/editors/shell/ChartEditForm.h"
#include "chart/editors/shell/ChartListBox.h"
#include "chart/editors/pages/TitlesPage.h"
#include "chart/editors/shell/SeriesPage.h"
#include "chart/editors/shell/ToolsPage.h"
#include "chart/editors/pages/WallsPage.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartLists.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/SeriesGroups.h"
#include "chart/engine/SeriesSource.h"
#include "chart/engine/Titles.h"
#include "chart/engine/Walls.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Menu.h"

namespace duz {

namespace {
// Set while the tree itself changes the pages, so that the pages do not select a node back.
bool& selecting()
{
    // One flag serves all open editors, as it is a function-local static. TreeChange sets it and
    // SelectTreeNodeData tests it.
    static bool flag = false;
    return flag;
}

// Chart objects must go through this conversion before they are stored: objectOf casts the raw
// pointer back to duz::TObject, and findData compares addresses. A pointer to a derived class
// stored directly could differ from its base address and break both.
void* dataOf(duz::TObject* Object)
{
    return static_cast<void*>(Object);
}

QString plain(const QString& Caption)
{
    // Drops the accelerator marks of tab captions, so "&Data" becomes "Data" in the tree.
    return QString(Caption).remove(QLatin1Char('&'));
}

::TTreeNode* findData(::TTreeView* Tree, const void* Data)
{
    for (int i = 0; i < Tree->NodeCount(); ++i)
        if (Tree->Node(i)->Data() == Data)
            return Tree->Node(i);
    // Callers take null as "no such node" and leave the tree as it is.
    return nullptr;
}

// Only compares addresses and never reads through Data, so it can be asked about a node's data
// before its type is known.
bool isSheetOf(::TPageControl* Pages, const void* Data)
{
    for (int i = 0; i < Pages->PageCount(); ++i)
        if (Pages->Pages(i) == Data)
            return true;
    return false;
}

// The node's object when it is not a page of the editor.
duz::TObject* objectOf(TChartEditForm* Editor, ::TTreeNode* Node)
{
    void* data = Node->Data();
    // Sheets and the sub-page control must be ruled out before the cast below: they are not stored
    // as duz::TObject, and treating them as one would be undefined. Null data is ruled out too.
    if (!data || data == Editor->SubPage || isSheetOf(Editor->MainPage, data) || isSheetOf(Editor->SubPage, data))
        return nullptr;
    return static_cast<duz::TObject*>(data);
}

// The "Chart" node shows the sub-pages with their tabs, but for the series list; the
// other nodes show one page without tabs.
void showChartTabs(TChartEditForm* Editor, bool Shown)
{
    Editor->SubPage->SetTabsShown(Shown);
    // TreeHidSeriesList records that the tree itself hid the tab. Only then is it shown again, so
    // a series list tab that was already hidden for another reason stays hidden.
    if (Shown && Editor->TabSeriesList->TabVisible()) {
        Editor->TabSeriesList->SetTabVisible(false);
        Editor->TreeHidSeriesList = true;
    } else if (!Shown && Editor->TreeHidSeriesList) {
        Editor->TabSeriesList->SetTabVisible(true);
        Editor->TreeHidSeriesList = false;
    }
}

// An axis or title node shows the page's tab control alone in the tree panel: the list of
// axes and the titles combo beside it would choose another object than the node's.
void showPageControlAlone(TChartEditForm* Editor, ::TPageControl* Pages)
{
    // The borrowed tab control fills the panel in place of MainPage, so MainPage has to be hidden
    // first. takeBackPageControl undoes both steps.
    Editor->MainPage->Hide();
    Pages->SetParent(Editor->TreePanel);
    Pages->SetAlign(alClient);
}

// Puts a tab control shown alone back into its page and the pages back into the panel.
void takeBackPageControl(TChartEditForm* Editor)
{
    // A parent other than the form itself shows that the control was borrowed; otherwise nothing
    // is moved. FormOn gives null while the page has not been made, which is skipped as well.
    if (auto* axis = FormOn<TFormDuzAxis>(Editor->TabAxis); axis && axis->PageAxis->Parent() != axis)
        axis->PageAxis->SetParent(axis);
    if (auto* titles = FormOn<TFormDuzTitle>(Editor->TabTitle); titles && titles->PageControl1->Parent() != titles)
        titles->PageControl1->SetParent(titles);
    Editor->MainPage->Show();
}

// Shows a sub-page of the Chart tab, making its page when needed.
::TForm* showSubPage(TChartEditForm* Editor, ::TTabSheet* Sheet)
{
    showChartTabs(Editor, false);
    Editor->MainPage->SetActivePage(Editor->TabChart);
    Editor->SubPage->SetActivePage(Sheet);
    // This has to run before FormOn is asked, since the sheet may hold no form until then. The
    // result can still be null, and callers test it.
    Editor->SubPageChange();
    return FormOn<::TForm>(Sheet);
}

::TForm* pageOn(::TTabSheet* Sheet)
{
    return FormOn<::TForm>(Sheet);
}

// Shows a main page (Tools, Animations), making its page when needed.
::TForm* showMainPage(TChartEditForm* Editor, ::TTabSheet* Sheet)
{
    showChartTabs(Editor, false);
    Editor->MainPage->SetActivePage(Sheet);
    // The change handler runs only when the sheet has no form yet; a page that exists is just
    // brought to the front.
    if (!pageOn(Sheet))
        Editor->MainPageChange();
    return pageOn(Sheet);
}
}  // namespace

void PrepareTree(TChartEditForm* Editor)
{
    // May be null: the page nodes are still built then, but without series, axes, titles, walls,
    // tools or animations below them.
    TCustomAxisPanel* chart = Editor->TheChart;
    ::TTreeView* tree = Editor->Tree;
    tree->Clear();
    Editor->TreeSplitter->Show();
    // The width is saved before the form grows. A form 600 wide with a tree of 150 and a splitter
    // of 4 becomes 754, while OldWidth keeps 600.
    Editor->OldWidth = Editor->Width();
    Editor->SetWidth(Editor->Width() + tree->Width() + Editor->TreeSplitter->Width());
    // The pages show in the panel beside the tree, without their rows of tabs: the tree
    // chooses them.
    Editor->TreePanel->Show();
    // The whole page control moves, so its sheets and the forms already on them come along.
    Editor->MainPage->SetParent(Editor->TreePanel);
    Editor->MainPage->SetAlign(alClient);
    Editor->MainPage->SetTabsShown(false);
    Editor->SubPage->SetTabsShown(false);
    tree->Show();
    // A change to no node at all arrives with null and is ignored, because TreeChange reads the
    // node without testing it.
    tree->OnChange = [Editor](::TObject*, ::TTreeNode* node) {
        if (node)
            TreeChange(Editor, node);
    };

    ::TTreeNode* seriesRoot = nullptr;
    if (Editor->TabSeriesList->TabVisible() || Editor->TabSeries->TabVisible()) {
        seriesRoot = tree->AddChild(nullptr, plain(Editor->TabSeriesList->Caption()));
        // The data must be set before RefreshSeriesNodes is called, as that function finds this
        // root by searching for TabSeriesList.
        seriesRoot->SetData(Editor->TabSeriesList);
        RefreshSeriesNodes(Editor);
        // Up to ten series are shown open at once; from eleven on the node starts closed.
        seriesRoot->SetExpanded(chart && chart->SeriesCount() < 11);
    }

    bool anySub = false;
    // Sub-page 0 is passed over here and in the loop below, so the chart node is made only when
    // one of the later sub-pages is visible.
    for (int i = 1; i < Editor->SubPage->PageCount(); ++i)
        anySub = anySub || Editor->SubPage->Pages(i)->TabVisible();
    if (anySub) {
        ::TTreeNode* chartRoot = tree->AddChild(nullptr, plain(Editor->TabChart->Caption()));
        chartRoot->SetData(Editor->SubPage);
        // Null for a chart panel that is not a TCustomChart; its titles and walls sheets then get
        // no child nodes.
        auto* fullChart = dynamic_cast<TCustomChart*>(chart);
        for (int i = 1; i < Editor->SubPage->PageCount(); ++i) {
            ::TTabSheet* sheet = Editor->SubPage->Pages(i);
            if (!sheet->TabVisible())
                continue;
            ::TTreeNode* node = tree->AddChild(chartRoot, plain(sheet->Caption()));
            node->SetData(sheet);
            if (sheet == Editor->TabAxis && chart) {
                // The order matters: TreeChange uses a node's position as the item index in the
                // axes page's list. Left is 0, bottom 3 and depth top 5, so the first custom axis,
                // added after these, is 6. A change here must be matched by that list.
                const std::pair<TChartAxis*, const QString*> axes[] = {
                    {chart->LeftAxis(), &DuzMsg_LeftAxis},   {chart->RightAxis(), &DuzMsg_RightAxis},
                    {chart->TopAxis(), &DuzMsg_TopAxis},     {chart->BottomAxis(), &DuzMsg_BottomAxis},
                    {chart->DepthAxis(), &DuzMsg_DepthAxis}, {chart->DepthTopAxis(), &DuzMsg_DepthTopAxis}};
                for (const auto& [axis, name] : axes) {
                    ::TTreeNode* axisNode = tree->AddChild(node, *name);
                    axisNode->SetData(dataOf(axis));
                    if (axis->HasSubAxes())
                        for (int s = 0; s < axis->SubAxes()->Count(); ++s)
                            AddSubAxis(Editor, axisNode, axis->SubAxes()->Get(s));
                }
                for (int c = 0; c < chart->CustomAxes()->Count(); ++c) {
                    ::TTreeNode* custom = tree->AddChild(node, DuzMsg_CustomAxesEditor + QString::number(c));
                    custom->SetData(dataOf(chart->CustomAxes()->Get(c)));
                }
            } else if (sheet == Editor->TabTitle && fullChart) {
                // The order is again an index, this time into the titles combo of the titles page:
                // "Title" is 0 and "Footer" 3.
                const std::pair<TChartTitle*, const char*> titles[] = {{fullChart->Title(), "Title"},
                                                                       {fullChart->SubTitle(), "SubTitle"},
                                                                       {fullChart->SubFoot(), "SubFoot"},
                                                                       {fullChart->Foot(), "Footer"}};
                for (const auto& [title, name] : titles)
                    tree->AddChild(node, QString::fromLatin1(name))->SetData(dataOf(title));
            } else if (sheet == Editor->TabWalls && fullChart) {
                // The order of the walls is free, since TreeChange hands the wall itself to the
                // page and uses no index.
                const std::pair<TCustomChartWall*, const char*> walls[] = {
                    {fullChart->LeftWall(), "Left"},
                    {fullChart->RightWall(), "Right"},
                    {fullChart->Walls()->Bottom(), "Bottom"},
                    {fullChart->BackWall(), "Back"}};
                for (const auto& [wall, name] : walls)
                    tree->AddChild(node, DuzTranslateString(QString::fromLatin1(name)))->SetData(dataOf(wall));
            }
        }
        chartRoot->SetExpanded(true);
    }

    // The main tabs from Data on, those that other units add included.
    const int data = Editor->TabData->PageIndex();
    for (int i = data; i < Editor->MainPage->PageCount(); ++i) {
        ::TTabSheet* sheet = Editor->MainPage->Pages(i);
        if (!sheet->TabVisible())
            continue;
        ::TTreeNode* root = tree->AddChild(nullptr, plain(sheet->Caption()));
        root->SetData(sheet);
        if (sheet == Editor->TabTools && chart) {
            // A tool with ShowInEditor off gets no node, so positions under this root need not
            // match positions in the chart's tool list; TreeChange selects by the tool itself.
            for (TDuzCustomTool* tool : chart->Tools().Items())
                if (tool->ShowInEditor)
                    tree->AddChild(root, tool->Description())->SetData(dataOf(tool));
        } else if (sheet == Editor->TabAnimations && chart) {
            for (int a = 0; a < chart->Animations().Count(); ++a) {
                TDuzCustomAnimation* group = chart->Animations().Get(a);
                tree->AddChild(root, group->Title())->SetData(dataOf(group));
            }
        }
    }
    // The pop-up adds a sub-axis to an axis node and deletes a sub-axis node.
    auto* addSub = dynamic_cast<::TMenuItem*>(Editor->FindComponent(QStringLiteral("AddSubAxis")));
    auto* deleteSub = dynamic_cast<::TMenuItem*>(Editor->FindComponent(QStringLiteral("DeleteSubAxis")));
    // Both menu items are looked up by name; if either is missing, the tree gets no pop-up.
    if (addSub && deleteSub) {
        tree->SetPopupMenu(Editor->PopupTree);
        // Decided anew at each opening from the selected node: a main axis offers adding, a
        // sub-axis (one with a master) offers deleting, and other nodes offer neither.
        Editor->PopupTree->OnPopup = [Editor, addSub, deleteSub](::TObject*) {
            ::TTreeNode* node = Editor->Tree->Selected();
            auto* axis = node ? dynamic_cast<TChartAxis*>(objectOf(Editor, node)) : nullptr;
            addSub->SetVisible(axis && !axis->Master());
            deleteSub->SetVisible(axis && axis->Master());
        };
        addSub->OnClick = [Editor](::TObject*) { TreeAddSubAxis(Editor); };
        deleteSub->OnClick = [Editor](::TObject*) { TreeDeleteSubAxis(Editor); };
    }
    // Selected last, when all nodes exist, so that the first page is opened with a complete tree.
    if (seriesRoot)
        tree->SetSelected(seriesRoot);
    if (tree->CanFocus())
        tree->SetFocus();
}

::TTreeNode* AddSubAxis(TChartEditForm* Editor, ::TTreeNode* Node, TChartAxis* Axis)
{
    ::TTreeNode* child = Editor->Tree->AddChild(Node, QStringLiteral("SubAxis ") + QString::number(Axis->Index()));
    child->SetData(dataOf(Axis));
    return child;
}

void TreeAddSubAxis(TChartEditForm* Editor)
{
    ::TTreeNode* node = Editor->Tree->Selected();
    auto* axis = node ? dynamic_cast<TChartAxis*>(objectOf(Editor, node)) : nullptr;
    // An axis with a master is refused, so sub-axes are only one level deep. Nodes that are no
    // axis, or no selection, end here too.
    if (!axis || axis->Master())
        return;
    TChartAxis* sub = axis->SubAxes()->Add();
    // The node is added and given its axis first; selecting it then lets TreeChange open the new
    // sub-axis on the axes page.
    Editor->Tree->SetSelected(AddSubAxis(Editor, node, sub));
}

void TreeDeleteSubAxis(TChartEditForm* Editor)
{
    ::TTreeNode* node = Editor->Tree->Selected();
    auto* axis = node ? dynamic_cast<TChartAxis*>(objectOf(Editor, node)) : nullptr;
    // Only sub-axes may be deleted here; a main axis has no master and is refused.
    if (!axis || !axis->Master())
        return;
    // The order is important. Selecting the parent first moves the editor and the axes page to the
    // main axis, and the node goes before its axis, so that neither keeps a pointer to a deleted
    // object.
    Editor->Tree->SetSelected(node->Parent());
    node->Delete();
    // The page gets this call while the axis still exists; the axis itself is deleted last.
    if (auto* page = dynamic_cast<TFormDuzAxis*>(pageOn(Editor->TabAxis)))
        page->ReleaseItemsFormat();
    delete axis;
}

void RefreshSeriesNodes(TChartEditForm* Editor)
{
    // Hidden and without any roots means there is nothing to update. A hidden tree that still has
    // nodes is kept up to date.
    if (!Editor->Tree->Visible() && Editor->Tree->RootCount() == 0)
        return;
    ::TTreeNode* root = findData(Editor->Tree, Editor->TabSeriesList);
    // The root is missing when PrepareTree found both series tabs hidden.
    if (!root || !Editor->TheChart)
        return;
    // The nodes are rebuilt from the chart's order instead of being matched one by one, so
    // renamed, moved and removed series are all covered.
    root->DeleteChildren();
    for (int i = 0; i < Editor->TheChart->SeriesCount(); ++i) {
        TChartSeries* series = Editor->TheChart->Series(i);
        if (!series->ShowInEditor)
            continue;
        Editor->Tree->AddChild(root, SeriesTitleOrName(series, true))->SetData(dataOf(series));
    }
}

void SyncSeriesNodes(TChartEditForm* Editor)
{
    if (!Editor->Tree->Visible() && Editor->Tree->RootCount() == 0)
        return;
    ::TTreeNode* root = findData(Editor->Tree, Editor->TabSeriesList);
    // Only the numbers of rows are compared. With five nodes and six rows the nodes are rebuilt,
    // but a rename or a change of order keeps the number and needs RefreshSeriesNodes itself.
    if (root && root->Count() != Editor->LBSeries->Items()->Count())
        RefreshSeriesNodes(Editor);
}

void SelectTreeNodeData(TChartEditForm* Editor, const void* Data)
{
    // While TreeChange is switching pages, those pages may report their own selection; following
    // it would move the user off the node just chosen.
    if (selecting() || !Editor->Tree->Visible())
        return;
    ::TTreeNode* selected = Editor->Tree->Selected();
    // A node already selected is left alone, so its page is not opened a second time.
    if (selected && selected->Data() == Data)
        return;
    // Data without a node, such as a series hidden from the editor, leaves the selection
    // unchanged.
    if (::TTreeNode* node = findData(Editor->Tree, Data))
        Editor->Tree->SetSelected(node);
}

void TreeChange(TChartEditForm* Editor, ::TTreeNode* Node)
{
    // A selection change raised from inside this function is ignored, so one click is handled
    // once.
    if (selecting())
        return;
    selecting() = true;
    // Clears the flag on each way out, the many early returns included. Left set, it would block
    // every later selection.
    struct Reset {
        ~Reset() { selecting() = false; }
    } reset;
    void* data = Node->Data();
    duz::TObject* object = objectOf(Editor, Node);
    // Must come before any page is shown: an earlier axis or title node may have left MainPage
    // hidden and a tab control outside its form.
    takeBackPageControl(Editor);
    if (data == Editor->SubPage) {
        showChartTabs(Editor, true);
        Editor->MainPage->SetActivePage(Editor->TabChart);
        // There may be no active sub-page, or showChartTabs may just have hidden the active one,
        // the series list. The first sub-page with a visible tab is taken then.
        if (!Editor->SubPage->ActivePage() || !Editor->SubPage->ActivePage()->TabVisible())
            for (int i = 0; i < Editor->SubPage->PageCount(); ++i)
                if (Editor->SubPage->Pages(i)->TabVisible()) {
                    Editor->SubPage->SetActivePage(Editor->SubPage->Pages(i));
                    break;
                }
        Editor->SubPageChange();
        return;
    }
    // Sheets are handled before the object casts below; for them object is null, so none of those
    // casts would match.
    if (isSheetOf(Editor->SubPage, data)) {
        showSubPage(Editor, static_cast<::TTabSheet*>(data));
        // Focus moves to the series list only for its own node, and only if the list can take it.
        if (data == Editor->TabSeriesList && Editor->LBSeries->CanFocus()) {
            Editor->LBSeries->SetFocus();
            if (Editor->LBSeries->Focused()) {
                Editor->LBSeries->Invalidate();
                TSeriesGroups* groups = Editor->TheChart ? Editor->TheChart->SeriesList().Groups() : nullptr;
                if (groups && Editor->Groups->Items()->Count() + 1 != groups->Count())
                    ShowHideGroups(Editor);
            }
        }
        return;
    }
    if (isSheetOf(Editor->MainPage, data)) {
        showChartTabs(Editor, false);
        Editor->MainPage->SetActivePage(static_cast<::TTabSheet*>(data));
        Editor->MainPageChange();
        // The whole page (its list included) for the page's own node.
        if (auto* tools = dynamic_cast<TFormDuzTools*>(pageOn(Editor->TabTools)); tools && data == Editor->TabTools)
            tools->PanelLeft->Show();
        // The page is shared with the nodes of the single animations, which hide its list of
        // groups. The list and the splitter therefore have to be shown again for the page's own
        // node, as the tools panel is above.
        if (auto* animations = dynamic_cast<TFormDuzAnimations*>(pageOn(Editor->TabAnimations));
            animations && data == Editor->TabAnimations) {
            animations->PanelGroups->Show();
            animations->Splitter1->Show();
            animations->SelectIfAny();
        }
        return;
    }
    // These casts also give null for a node without an object, so such a node falls through all of
    // them and changes nothing more.
    if (auto* group = dynamic_cast<TDuzCustomAnimation*>(object)) {
        // Only the group's editor, the list of groups hidden.
        if (auto* page = dynamic_cast<TFormDuzAnimations*>(showMainPage(Editor, Editor->TabAnimations))) {
            page->PanelGroups->Hide();
            page->Splitter1->Hide();
            // The animation is selected after its page exists; showMainPage makes the page on
            // first use.
            page->SelectAnimation(group);
        }
        return;
    }
    if (auto* tool = dynamic_cast<TDuzCustomTool*>(object)) {
        // Only the tool's editor, the list of tools hidden.
        if (auto* page = dynamic_cast<TFormDuzTools*>(showMainPage(Editor, Editor->TabTools))) {
            page->PanelLeft->Hide();
            page->SelectTool(tool);
        }
        return;
    }
    if (auto* series = dynamic_cast<TChartSeries*>(object)) {
        // A data-source editor that may not close keeps its series on the page.
        if (auto* page = dynamic_cast<TFormDuzSeries*>(Editor->TheFormSeries)) {
            // The page may set this to false, for instance while a data source is not finished;
            // the switch then stops before the selected series is touched.
            bool allow = true;
            page->PageSeriesChanging(allow);
            if (!allow)
                return;
        }
        // The Series sheet shows the series also when its tab is hidden: the node chose it.
        showChartTabs(Editor, false);
        // The series is selected before SetTabSeries, which brings the Series sheet in line with
        // the list's selection.
        Editor->LBSeries->SetSelectedSeries(series);
        Editor->MainPage->SetActivePage(Editor->TabSeries);
        Editor->SetTabSeries();
    } else if (auto* axis = dynamic_cast<TChartAxis*>(object)) {
        // Set before the page is shown, because showing it may make the form for the first time.
        Editor->TheAxis = axis;
        if (auto* page = dynamic_cast<TFormDuzAxis*>(showSubPage(Editor, Editor->TabAxis))) {
            // A sub-axis node sits under its main axis' node.
            const bool sub = axis->Master() != nullptr;
            ::TTreeNode* mainNode = sub ? Node->Parent() : Node;
            // The page works on the main axis first, so that its lists are filled for the axis
            // that owns the sub-axes; the node's own axis is set further down.
            page->TheAxis = axis->Master() ? axis->Master() : axis;
            // For the second sub-axis of the bottom axis the parent node gives item 3 here, and
            // the node's own position gives item 1 in the sub-axis list below.
            page->LBAxes->SetItemIndex(mainNode ? mainNode->Index() : -1);
            page->FillSubAxes();
            if (sub) {
                // This can only follow FillSubAxes, which fills the list that the index refers to.
                page->LBSubAxis->SetItemIndex(Node->Index());
                page->BDeleteSub->SetEnabled(true);
            }
            // Now the node's own axis replaces its master, before PageAxisChange loads the
            // controls; otherwise a sub-axis node would edit the main axis.
            page->TheAxis = axis;
            page->CreatingForm = true;
            page->PageAxisChange();
            showPageControlAlone(Editor, page->PageAxis);
        }
    } else if (auto* title = dynamic_cast<TChartTitle*>(object)) {
        Editor->TheTitle = title;
        if (auto* page = dynamic_cast<TFormDuzTitle*>(showSubPage(Editor, Editor->TabTitle))) {
            // The node's position is the combo's item; the change handler is called directly so
            // that the page loads that title.
            page->CBTitles->SetItemIndex(Node->Index());
            page->CBTitlesChange();
            showPageControlAlone(Editor, page->PageControl1);
        }
    } else if (auto* wall = dynamic_cast<TCustomChartWall*>(object)) {
        Editor->TheWall = wall;
        // The wall is passed on directly, and the page stays in place with MainPage, unlike the
        // axes and titles pages.
        if (auto* page = dynamic_cast<TFormDuzWall*>(showSubPage(Editor, Editor->TabWalls)))
            page->RefreshControls(wall);
    }
}

void InstallEditorTree()
{
    // The editor form calls the tree only through this table. A hook added here must also be
    // cleared in RemoveEditorTree.
    TChartEditorTreeHooks& hooks = ChartEditorTreeHooks();
    hooks.PrepareTree = [](TChartEditForm* e) { PrepareTree(e); };
    // The duz::TObject pointer has the same address that dataOf stored, so the search finds it.
    hooks.SelectTreeNodeData = [](TChartEditForm* e, duz::TObject* data) { SelectTreeNodeData(e, data); };
    // A sheet is passed on as it is, because PrepareTree stores sheets without dataOf.
    hooks.SelectSheetNode = [](TChartEditForm* e, ::TTabSheet* sheet) { SelectTreeNodeData(e, sheet); };
    hooks.RefreshSeriesNodes = [](TChartEditForm* e) { RefreshSeriesNodes(e); };
    hooks.SyncSeriesNodes = [](TChartEditForm* e) { SyncSeriesNodes(e); };
    hooks.ShowHideGroups = [](TChartEditForm* e) { ShowHideGroups(e); };
    hooks.AddObjectNode = [](TChartEditForm* e, ::TTabSheet* sheet, duz::TObject* object, const QString& caption) {
        AddObjectNode(e, sheet, object, caption);
    };
    hooks.RemoveObjectNode = [](TChartEditForm* e, duz::TObject* object) { RemoveObjectNode(e, object); };
    hooks.RenameObjectNode = [](TChartEditForm* e, duz::TObject* object, const QString& caption) {
        RenameObjectNode(e, object, caption);
    };
}

void AddObjectNode(TChartEditForm* Editor, ::TTabSheet* Sheet, duz::TObject* Object, const QString& Caption)
{
    // Without a node for the sheet, as with a hidden tab or a tree not yet built, nothing is
    // added. The new node goes last and is not selected.
    if (::TTreeNode* root = findData(Editor->Tree, Sheet))
        Editor->Tree->AddChild(root, Caption)->SetData(dataOf(Object));
}

void RemoveObjectNode(TChartEditForm* Editor, duz::TObject* Object)
{
    // The object is only compared by address. The node should go before the object is destroyed,
    // or it keeps a pointer that TreeChange would cast and use.
    if (::TTreeNode* node = findData(Editor->Tree, dataOf(Object)))
        node->Delete();
}

void RenameObjectNode(TChartEditForm* Editor, duz::TObject* Object, const QString& Caption)
{
    // Text that is already right is not set again, so repeated calls with the same caption do not
    // touch the node.
    if (::TTreeNode* node = findData(Editor->Tree, dataOf(Object)); node && node->Text() != Caption)
        node->SetText(Caption);
}

// Empties each hook that InstallEditorTree sets, so the table holds no functions of the tree
// afterwards. Trees already built are not taken down here.
void RemoveEditorTree()
{
    TChartEditorTreeHooks& hooks = ChartEditorTreeHooks();
    hooks.PrepareTree = nullptr;
    hooks.SelectTreeNodeData = nullptr;
    hooks.SelectSheetNode = nullptr;
    hooks.RefreshSeriesNodes = nullptr;
    hooks.SyncSeriesNodes = nullptr;
    hooks.ShowHideGroups = nullptr;
    hooks.AddObjectNode = nullptr;
    hooks.RemoveObjectNode = nullptr;
    hooks.RenameObjectNode = nullptr;
}

}  // namespace duz
