// The chart editor in tree mode: the nodes of pages and chart objects, and the pages that
// selecting a node shows.
#include "chart/editors/animations/AnimationsPage.h"
#include "chart/editors/pages/AxisPage.h"
#include "chart/editors/shell/ChartEditForm.h"
#include "chart/editors/shell/ChartListBox.h"
#include "chart/editors/shell/EditChart.h"
#include "chart/editors/EditorTree.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/editors/shell/SeriesPage.h"
#include "chart/editors/pages/TitlesPage.h"
#include "chart/editors/ToolsLibrary.h"
#include "chart/editors/shell/ToolsPage.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/editors/pages/WallsPage.h"
#include "chart/engine/Axis.h"
#include "chart/engine/Chart.h"
#include "chart/engine/Titles.h"
#include "chart/engine/Walls.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/ChartAnimations.h"
#include "chart/tools/DuzTools.h"
#include "platform/ui/ModalResults.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <functional>
#include <map>

namespace editortreetest {
using namespace duz;
using editortest::EditorsFixture;

// Each test fills chart_, opens a real editor form on it, and then drives one side and reads the
// other: it selects a tree node and checks the pages, or works a page or its buttons and checks
// the nodes. Nodes are found by their displayed text or by position, and are matched to chart
// objects through the page's current object or the node's Data(). The chart is normally filled
// before the form is shown, and tests that change it afterwards check how the tree catches up. The
// form is local to the test body, so it is gone before the chart it points to.
class EditorTree : public EditorsFixture {
protected:
    // The editors are registered after the base set-up and before a test can open a form. TearDown
    // undoes the two steps in reverse order.
    void SetUp() override
    {
        EditorsFixture::SetUp();
        RegisterDuzEditors();
        chart_.SetName(QStringLiteral("Chart1"));
    }
    void TearDown() override
    {
        UnRegisterDuzEditors();
        EditorsFixture::TearDown();
    }
    // Appends to what the chart already holds, so calls add up: AddSeries(1) followed by
    // AddSeries(2) gives Line1, Line2 and Line3. The chart is passed as owner, and the tests never
    // delete the series themselves.
    void AddSeries(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto* s = new TLineSeries(&chart_);
            // The name is taken before SetParentChart, while SeriesCount() does not yet include
            // this series. The first one is therefore 0 + 1, "Line1"; with the two calls swapped
            // it would be "Line2".
            s->SetName(QStringLiteral("Line%1").arg(chart_.SeriesCount() + 1));
            s->SetParentChart(&chart_);
        }
    }
    // Returns a form already shown in tree mode and owned by the caller. Tests that need other
    // settings before Show, such as hidden tabs or no tree, build the form themselves instead.
    std::unique_ptr<TChartEditForm> Open()
    {
        std::unique_ptr<TChartEditForm> editor(GetChartEditClass(nullptr, &chart_));
        editor->TreeMode = true;
        // With both switched off, a position or size kept from another run cannot influence the
        // layout a test sees.
        editor->RememberPosition = editor->RememberSize = false;
        editor->Show();
        return editor;
    }
    // Looks at direct children only and returns the first whose text matches exactly, or nullptr
    // if there is none. The node itself must not be null, so callers assert a lookup before
    // chaining on it where its absence is a likely failure.
    static ::TTreeNode* Child(::TTreeNode* node, const QString& text)
    {
        for (int i = 0; i < node->Count(); ++i)
            if (node->Item(i)->Text() == text)
                return node->Item(i);
        return nullptr;
    }
    // The counterpart of Child for the top level of the tree, where "Series", "Chart", "Tools" and
    // "Animations" are found.
    static ::TTreeNode* Root(::TTreeView* tree, const QString& text)
    {
        for (int i = 0; i < tree->RootCount(); ++i)
            if (tree->Root(i)->Text() == text)
                return tree->Root(i);
        return nullptr;
    }
    // A member, so it outlives the test body and TearDown; forms opened by a test hold its address
    // until they are destroyed.
    TChart chart_;
};

TEST_F(EditorTree, TheSeriesNodeIsExpandedUpToTenSeries)
{
    // The first number is how many series to add, not the total. Both rounds use the same chart,
    // so the second has 10 + 1 = 11 series and falls just past the limit, where the node stays
    // collapsed.
    for (const auto& [count, expanded] : {std::pair{10, true}, std::pair{1, false}}) {
        AddSeries(count);  // 10, then 11
        auto editor = Open();
        ASSERT_TRUE(editor->Tree->Visible());
        ::TTreeNode* series = Root(editor->Tree, QStringLiteral("Series"));
        ASSERT_NE(series, nullptr);
        // A collapsed node still has its children; only the expansion changes at the limit.
        EXPECT_EQ(series->Count(), chart_.SeriesCount());
        EXPECT_EQ(series->Expanded(), expanded) << chart_.SeriesCount() << " series";
        EXPECT_EQ(editor->Tree->Selected(), series);
        EXPECT_EQ(series->Item(0)->Text(), QStringLiteral("Line1"));
    }
}

// Without the series list and the Series tab there is no "Series" node, and the tree
// starts with no node chosen.
TEST_F(EditorTree, WithoutTheSeriesTabsNoNodeIsChosenAtFirst)
{
    AddSeries(1);
    std::unique_ptr<TChartEditForm> editor(GetChartEditClass(nullptr, &chart_));
    editor->TreeMode = true;
    editor->RememberPosition = editor->RememberSize = false;
    // One bit per tab, shifted by the tab's constant. The mask is set before Show, since the tree
    // is examined as it stands right after opening.
    editor->TheHiddenTabs = (1u << cetMain) | (1u << cetAllSeries);
    editor->Show();
    // Without this, a tree that was empty altogether would pass the two checks below.
    ASSERT_GT(editor->Tree->RootCount(), 0);
    EXPECT_EQ(Root(editor->Tree, QStringLiteral("Series")), nullptr);
    EXPECT_EQ(editor->Tree->Selected(), nullptr);
}

TEST_F(EditorTree, TheChartNodeListsTheRegisteredPagesAndTheirObjects)
{
    AddSeries(2);
    auto editor = Open();
    ::TTreeNode* chartNode = Root(editor->Tree, QStringLiteral("Chart"));
    ASSERT_NE(chartNode, nullptr);
    EXPECT_TRUE(chartNode->Expanded());
    for (const char* page : {"Titles", "Legend", "Panel", "Walls", "3D"})
        EXPECT_NE(Child(chartNode, QString::fromLatin1(page)), nullptr) << page;
    ::TTreeNode* titles = Child(chartNode, QStringLiteral("Titles"));
    // The order is relied on by position elsewhere: index 1 is the subtitle and index 3 the
    // footer.
    ASSERT_EQ(titles->Count(), 4);
    EXPECT_EQ(titles->Item(3)->Text(), QStringLiteral("Footer"));
    ::TTreeNode* walls = Child(chartNode, QStringLiteral("Walls"));
    ASSERT_EQ(walls->Count(), 4);
    // Data() is an untyped pointer, so the wall is first converted to its TObject base. Converting
    // a derived pointer straight to void* could give another address when the base does not lie at
    // the start of the object.
    EXPECT_EQ(walls->Item(3)->Data(), static_cast<void*>(static_cast<duz::TObject*>(chart_.BackWall())));
}

// The wall nodes go through the library's text translation; the titles keep their names.
TEST_F(EditorTree, TheWallNodesAreTranslated)
{
    // Only texts found in the map change result; for others it is left as the caller passed it,
    // which is why "Right" and "Bottom" are expected unchanged. "Title" is in the map as a
    // counter-check: a title node that went through the hook would read "Titel".
    DuzTranslateStringHook = [](const QString& text, QString& result) {
        static const std::map<QString, QString> german = {{QStringLiteral("Left"), QStringLiteral("Links")},
                                                          {QStringLiteral("Back"), QStringLiteral("Hinten")},
                                                          {QStringLiteral("Title"), QStringLiteral("Titel")}};
        if (const auto found = german.find(text); found != german.end())
            result = found->second;
    };
    // The hook is global and would leak into later tests. A destructor clears it even when a
    // failed ASSERT returns early from the test.
    struct Reset {
        ~Reset() { DuzTranslateStringHook = nullptr; }
    } reset;
    auto editor = Open();
    ::TTreeNode* chartNode = Root(editor->Tree, QStringLiteral("Chart"));
    ASSERT_NE(chartNode, nullptr);
    ::TTreeNode* walls = Child(chartNode, QStringLiteral("Walls"));
    ASSERT_NE(walls, nullptr);
    ASSERT_EQ(walls->Count(), 4);
    // In node order: left, right, bottom, back.
    const QString expected[] = {QStringLiteral("Links"), QStringLiteral("Right"), QStringLiteral("Bottom"),
                                QStringLiteral("Hinten")};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(walls->Item(i)->Text(), expected[i]) << i;
    EXPECT_EQ(Child(chartNode, QStringLiteral("Titles"))->Item(0)->Text(), QStringLiteral("Title"));
}

TEST_F(EditorTree, SelectingANodeShowsItsPageAndObject)
{
    AddSeries(2);
    auto editor = Open();
    ::TTreeNode* chartNode = Root(editor->Tree, QStringLiteral("Chart"));
    ::TTreeNode* walls = Child(chartNode, QStringLiteral("Walls"));
    // Selecting in code is enough to make the editor switch pages; no separate refresh call is
    // needed before the checks.
    editor->Tree->SetSelected(walls->Item(3));
    EXPECT_EQ(editor->SubPage->ActivePage(), editor->TabWalls);
    // The page form sits in its tab sheet as the first child control. The cast gives null if
    // another kind of control is there, which the next line catches.
    auto* wallPage = dynamic_cast<TFormDuzWall*>(editor->TabWalls->Controls(0));
    ASSERT_NE(wallPage, nullptr);
    EXPECT_EQ(wallPage->TheWall, chart_.BackWall());
    // The walls' tabs run in the same order as their nodes, so the back wall is index 3 in both.
    EXPECT_EQ(wallPage->TabSubWalls->TabIndex(), 3);

    ::TTreeNode* titles = Child(chartNode, QStringLiteral("Titles"));
    editor->Tree->SetSelected(titles->Item(3));
    auto* titlePage = dynamic_cast<TFormDuzTitle*>(editor->TabTitle->Controls(0));
    ASSERT_NE(titlePage, nullptr);
    EXPECT_EQ(titlePage->TheTitle, chart_.Foot());
    EXPECT_EQ(titlePage->CBTitles->ItemIndex(), 3);

    ::TTreeNode* series = Root(editor->Tree, QStringLiteral("Series"));
    editor->Tree->SetSelected(series->Item(1));
    // One node selection has to reach four places: the series list, the active main tab, the
    // series page's current series and that page's combo. Index 1 is used throughout, because 0
    // could also be a mere default.
    EXPECT_EQ(editor->LBSeries->SelectedSeries(), chart_.Series(1));
    EXPECT_EQ(editor->MainPage->ActivePage(), editor->TabSeries) << "the series page shows the series";
    auto* seriesPage = dynamic_cast<TFormDuzSeries*>(editor->TheFormSeries);
    ASSERT_NE(seriesPage, nullptr);
    EXPECT_EQ(seriesPage->TheSeries, chart_.Series(1));
    EXPECT_EQ(seriesPage->CBSeries->ItemIndex(), 1);
}

TEST_F(EditorTree, ATabChosenOnItsPageSelectsItsNode)
{
    AddSeries(1);
    auto editor = Open();
    editor->MainPage->SetActivePage(editor->TabChart);
    // This goes the opposite way to the node tests: the page changes first and the tree has to
    // follow. The main page is switched to the chart tab beforehand so that the sub-page is the
    // one showing.
    editor->SubPage->SelectPageByUser(editor->Tab3D);
    ASSERT_NE(editor->Tree->Selected(), nullptr);
    EXPECT_EQ(editor->Tree->Selected()->Text(), QStringLiteral("3D"));
}

TEST_F(EditorTree, AddedSeriesGetTheirNodes)
{
    AddSeries(1);
    auto editor = Open();
    AddSeries(2);
    // The series were put straight into the chart, not through the editor's buttons, so the test
    // asks for the refresh itself.
    RefreshSeriesNodes(editor.get());
    // The node is looked up again after the refresh, so the check does not depend on the old node
    // object having been kept.
    EXPECT_EQ(Root(editor->Tree, QStringLiteral("Series"))->Count(), 3);
}

// Series added, cloned or deleted through the series list's buttons: the tree kept the
// nodes it was opened with.
TEST_F(EditorTree, SeriesClonedOrDeletedFromTheListChangeTheirNodes)
{
    AddSeries(2);
    auto editor = Open();
    ASSERT_EQ(Root(editor->Tree, QStringLiteral("Series"))->Count(), 2);
    editor->BCloneSeriesClick();
    ASSERT_EQ(chart_.SeriesCount(), 3);
    EXPECT_EQ(Root(editor->Tree, QStringLiteral("Series"))->Count(), 3);
    // Deleting asks for confirmation inside the click call, so the answer has to be queued before
    // it.
    answers_.messageAnswers = {mrYes};
    editor->BDeleteSeriesClick();
    ASSERT_EQ(chart_.SeriesCount(), 2);
    EXPECT_EQ(Root(editor->Tree, QStringLiteral("Series"))->Count(), 2);
}

TEST_F(EditorTree, AnAxisNodeSelectsItsRowOnTheAxisPage)
{
    AddSeries(1);
    // Added before the form opens, so its node is among those the tree is first built with.
    chart_.LeftAxis()->SubAxes()->Add();
    auto editor = Open();
    ::TTreeNode* chartNode = Root(editor->Tree, QStringLiteral("Chart"));
    ASSERT_NE(chartNode, nullptr);
    ::TTreeNode* axisNode = Child(chartNode, QStringLiteral("Axis"));
    ASSERT_NE(axisNode, nullptr);
    editor->Tree->SetSelected(Child(axisNode, QStringLiteral("Right Axis")));
    auto* page = dynamic_cast<TFormDuzAxis*>(editor->TabAxis->Controls(0));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->TheAxis, chart_.RightAxis());
    // The list's rows are left 0, right 1 and top 2, as this test and the tab control test below
    // use them.
    EXPECT_EQ(page->LBAxes->ItemIndex(), 1);

    ::TTreeNode* left = Child(axisNode, QStringLiteral("Left Axis"));
    ASSERT_EQ(left->Count(), 1);
    editor->Tree->SetSelected(left->Item(0));
    // The same page form serves axis and sub-axis nodes, so the pointer from above stays good. A
    // sub-axis takes two rows to identify: LBAxes stands on the parent, here 0 for the left axis,
    // and LBSubAxis on its place among that parent's sub-axes.
    EXPECT_EQ(page->TheAxis, chart_.LeftAxis()->SubAxes()->Get(0));
    EXPECT_EQ(page->LBAxes->ItemIndex(), 0);
    EXPECT_EQ(page->LBSubAxis->ItemIndex(), 0);
}

// An axis or title node shows the page's tab control alone in the tree panel: the list of
// axes and the titles combo would pick another object than the node's. The page's own node
// and the Chart node show the pages whole again.
TEST_F(EditorTree, AnAxisOrTitleNodeShowsOnlyThePagesTabControl)
{
    AddSeries(1);
    auto editor = Open();
    ::TTreeNode* chartNode = Root(editor->Tree, QStringLiteral("Chart"));
    ::TTreeNode* axisNode = Child(chartNode, QStringLiteral("Axis"));
    ::TTreeNode* titlesNode = Child(chartNode, QStringLiteral("Titles"));
    ASSERT_NE(axisNode, nullptr);
    ASSERT_NE(titlesNode, nullptr);
    // True only if the tab control has been moved into the tree panel, fills its client area and
    // is visible while the main page is hidden. Moving it means its Parent() changes, which is how
    // the later checks tell whether it went back to its own page.
    auto shownAlone = [&](::TControl* pages) {
        return pages->Parent() == editor->TreePanel && pages->Visible() && !editor->MainPage->Visible() &&
               pages->Width() == editor->TreePanel->ClientWidth() && pages->Height() == editor->TreePanel->ClientHeight();
    };

    editor->Tree->SetSelected(Child(axisNode, QStringLiteral("Top Axis")));
    auto* axisPage = dynamic_cast<TFormDuzAxis*>(editor->TabAxis->Controls(0));
    ASSERT_NE(axisPage, nullptr);
    EXPECT_TRUE(shownAlone(axisPage->PageAxis)) << "the axis tabs alone, no list of axes beside them";
    EXPECT_EQ(axisPage->LBAxes->ItemIndex(), 2) << "the page's list still follows the node";
    editor->Tree->SetSelected(axisNode);
    EXPECT_EQ(axisPage->PageAxis->Parent(), axisPage) << "the Axis node shows the page whole";
    EXPECT_TRUE(axisPage->PanelLeft->Visible());
    EXPECT_TRUE(editor->MainPage->Visible());

    editor->Tree->SetSelected(titlesNode->Item(1));
    auto* titlePage = dynamic_cast<TFormDuzTitle*>(editor->TabTitle->Controls(0));
    ASSERT_NE(titlePage, nullptr);
    EXPECT_TRUE(shownAlone(titlePage->PageControl1)) << "no titles combo beside a title node";
    EXPECT_EQ(titlePage->TheTitle, chart_.SubTitle());
    // Goes directly from a title node to an axis node, with no whole page shown in between. The
    // titles' tab control must be handed back by this switch alone, or both would end up in the
    // panel.
    editor->Tree->SetSelected(Child(axisNode, QStringLiteral("Left Axis")));
    EXPECT_TRUE(shownAlone(axisPage->PageAxis));
    EXPECT_EQ(titlePage->PageControl1->Parent(), titlePage) << "one tab control at a time";
    editor->Tree->SetSelected(Root(editor->Tree, QStringLiteral("Chart")));
    EXPECT_EQ(axisPage->PageAxis->Parent(), axisPage) << "the Chart node shows the sub-pages whole";
    EXPECT_TRUE(editor->MainPage->Visible());

    // Closed while an axis node shows: the tab control goes with its page.
    editor->Tree->SetSelected(Child(axisNode, QStringLiteral("Right Axis")));
    ASSERT_TRUE(shownAlone(axisPage->PageAxis));
    // Destroying the form is itself the check. PageAxis still has the tree panel as its parent at
    // this point, not the page it came from, and the form has to come down cleanly from that
    // state.
    editor.reset();
}

// With the Series tab hidden by the caller a series node still opens the Series sheet on
// that series.
TEST_F(EditorTree, ASeriesNodeOpensTheSeriesSheetAlsoWithItsTabHidden)
{
    AddSeries(2);
    std::unique_ptr<TChartEditForm> editor(GetChartEditClass(nullptr, &chart_));
    editor->TreeMode = true;
    editor->RememberPosition = editor->RememberSize = false;
    // Only this bit is set. The "Series" node remains because the series list is still available;
    // it disappears when cetMain is hidden as well.
    editor->TheHiddenTabs = 1u << cetAllSeries;
    editor->Show();
    // Confirms the tab really is hidden, otherwise the rest would only repeat the ordinary case.
    ASSERT_FALSE(editor->TabSeries->TabVisible());
    ::TTreeNode* series = Root(editor->Tree, QStringLiteral("Series"));
    ASSERT_NE(series, nullptr);
    editor->Tree->SetSelected(series->Item(1));
    EXPECT_EQ(editor->MainPage->ActivePage(), editor->TabSeries);
    auto* page = dynamic_cast<TFormDuzSeries*>(editor->TheFormSeries);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->TheSeries, chart_.Series(1));
    EXPECT_EQ(editor->LBSeries->SelectedSeries(), chart_.Series(1));
}

TEST_F(EditorTree, ThePopupAddsAndDeletesSubAxes)
{
    AddSeries(1);
    auto editor = Open();
    ::TTreeNode* axisNode = Child(Root(editor->Tree, QStringLiteral("Chart")), QStringLiteral("Axis"));
    ::TTreeNode* bottom = Child(axisNode, QStringLiteral("Bottom Axis"));
    editor->Tree->SetSelected(bottom);
    // Works on the selected node and leaves the new sub-axis node selected, so the order of the
    // calls below matters.
    TreeAddSubAxis(editor.get());
    ASSERT_EQ(chart_.BottomAxis()->SubAxes()->Count(), 1);
    ASSERT_EQ(bottom->Count(), 1);
    EXPECT_EQ(bottom->Item(0)->Text(), QStringLiteral("SubAxis 0"));
    EXPECT_EQ(editor->Tree->Selected(), bottom->Item(0));
    // The selection is now "SubAxis 0", so this second call must change nothing and the count
    // stays at 1.
    TreeAddSubAxis(editor.get());
    EXPECT_EQ(chart_.BottomAxis()->SubAxes()->Count(), 1) << "no sub-axis of a sub-axis";

    // Still acts on the sub-axis, since the refused add left the selection where it was. The
    // parent's node survives, so bottom can be used afterwards.
    TreeDeleteSubAxis(editor.get());
    EXPECT_EQ(chart_.BottomAxis()->SubAxes()->Count(), 0);
    EXPECT_EQ(bottom->Count(), 0);
    EXPECT_EQ(editor->Tree->Selected(), bottom) << "the parent axis is selected first";
}

// The sub-axis deleted from the popup while the Axis page's Items tab showed one of its
// custom items: the page keeps no editor on that item.
TEST_F(EditorTree, DeletingASubAxisFromThePopupFreesTheEditorOfItsItem)
{
    AddSeries(1);
    chart_.BottomAxis()->SubAxes()->Add();
    auto editor = Open();
    ::TTreeNode* axisNode = Child(Root(editor->Tree, QStringLiteral("Chart")), QStringLiteral("Axis"));
    ::TTreeNode* bottom = Child(axisNode, QStringLiteral("Bottom Axis"));
    ASSERT_EQ(bottom->Count(), 1);
    editor->Tree->SetSelected(bottom->Item(0));
    auto* page = dynamic_cast<TFormDuzAxis*>(editor->TabAxis->Controls(0));
    ASSERT_NE(page, nullptr);
    page->PageAxis->SelectPageByUser(page->TabItems);
    // Automatic items are switched off before one is added by hand; the click on the add button
    // then brings up the embedded item editor.
    page->CBItemsAuto->SetChecked(false);
    page->SBAddItem->Click();
    // Proves the editor existed, without which the null check after the deletion would say
    // nothing.
    ASSERT_NE(page->IItemsFormat, nullptr);
    // Leaves the Items tab first, so the deletion has to deal with an item editor that is not on
    // the visible tab.
    page->PageAxis->SelectPageByUser(page->TabScales);
    TreeDeleteSubAxis(editor.get());
    ASSERT_EQ(chart_.BottomAxis()->SubAxes()->Count(), 0);
    EXPECT_EQ(page->IItemsFormat, nullptr);
    // Opens the Items tab again after the deletion: a pointer kept to the removed sub-axis or its
    // item would be used here. The page has meanwhile moved to the parent axis.
    page->PageAxis->SelectPageByUser(page->TabItems);
    EXPECT_EQ(page->TheAxis, chart_.BottomAxis());
}

TEST_F(EditorTree, ThePagesShowWithoutTheirRowsOfTabsButForTheChartNode)
{
    AddSeries(1);
    auto editor = Open();
    // Holds right after opening, when the "Series" node is the selected one.
    EXPECT_FALSE(editor->MainPage->TabsShown());
    EXPECT_FALSE(editor->SubPage->TabsShown());
    editor->Tree->SetSelected(Root(editor->Tree, QStringLiteral("Chart")));
    EXPECT_TRUE(editor->SubPage->TabsShown()) << "the Chart node shows the sub-pages whole";
    EXPECT_FALSE(editor->TabSeriesList->TabVisible()) << "but the series list";
    editor->Tree->SetSelected(Root(editor->Tree, QStringLiteral("Series")));
    EXPECT_FALSE(editor->SubPage->TabsShown());
    // The series list's tab comes back on leaving the Chart node, so hiding it there is not
    // permanent.
    EXPECT_TRUE(editor->TabSeriesList->TabVisible());
    EXPECT_EQ(editor->SubPage->ActivePage(), editor->TabSeriesList);
}

// Without the tree: the Tools and Animations tabs, shown again, list what came meanwhile.
TEST_F(EditorTree, TheToolsAndAnimationsTabsCatchUpWhenShownAgain)
{
    editortest::EnsureToolsLibrary();
    AddSeries(1);
    chart_.Tools().Add(TCursorTool::StaticClassInfo())->SetName(QStringLiteral("ChartTool1"));
    auto* first = new TDuzAnimationTool(&chart_);
    first->SetName(QStringLiteral("Intro"));
    first->SetParentChart(&chart_);
    std::unique_ptr<TChartEditForm> editor(GetChartEditClass(nullptr, &chart_));
    editor->TreeMode = false;
    editor->RememberPosition = editor->RememberSize = false;
    editor->Show();
    // MainPageChange is called by hand after the page is set, so the refresh under test runs
    // without relying on a page change made in code to raise the event.
    auto show = [&](::TTabSheet* tab) {
        editor->MainPage->SetActivePage(tab);
        editor->MainPageChange();
    };

    show(editor->TabTools);
    auto* tools = dynamic_cast<TFormDuzTools*>(editor->TabTools->Controls(0));
    ASSERT_NE(tools, nullptr);
    // The chart also holds the "Intro" animation by now, but it does not count in the tools list;
    // it appears in the animations list below.
    EXPECT_EQ(tools->LBTools->Items()->Count(), 1);
    show(editor->TabAnimations);
    auto* animations = dynamic_cast<TFormDuzAnimations*>(editor->TabAnimations->Controls(0));
    ASSERT_NE(animations, nullptr);
    EXPECT_EQ(animations->LBAnims->Items()->Count(), 1);

    // Moves to a third tab, so that both pages exist but are hidden while the new tool and
    // animation arrive.
    show(editor->TabData);
    TDuzCustomTool* added = chart_.Tools().Add(TMarksTipTool::StaticClassInfo());
    added->SetName(QStringLiteral("ChartTool2"));
    auto* second = new TDuzAnimationTool(&chart_);
    second->SetName(QStringLiteral("Outro"));
    second->SetParentChart(&chart_);

    // A one-time request: showing the tab selects this tool and resets the field to null, so a
    // later visit does not jump back to it. TheAnimation works the same way below.
    editor->TheTool = added;
    show(editor->TabTools);
    EXPECT_EQ(tools->LBTools->Items()->Count(), 2);
    EXPECT_EQ(tools->SelectedTool(), added) << "the tool asked for is shown";
    EXPECT_EQ(editor->TheTool, nullptr);
    editor->TheAnimation = second;
    show(editor->TabAnimations);
    ASSERT_EQ(animations->LBAnims->Items()->Count(), 2);
    EXPECT_EQ(animations->LBAnims->ItemIndex(), 1);
    EXPECT_EQ(editor->TheAnimation, nullptr);
}

TEST_F(EditorTree, ToolAndAnimationNodesShowTheirEditorsAndFollowThePage)
{
    editortest::EnsureToolsLibrary();
    AddSeries(1);
    TDuzCustomTool* cursor = chart_.Tools().Add(TCursorTool::StaticClassInfo());
    cursor->SetName(QStringLiteral("ChartTool1"));
    TDuzCustomTool* hidden = chart_.Tools().Add(TMarksTipTool::StaticClassInfo());
    hidden->SetName(QStringLiteral("ChartTool2"));
    // Set before the form opens, so the tree is built without this tool: the chart has two tools
    // and an animation, yet "Tools" gets one node.
    hidden->ShowInEditor = false;
    auto* group = new TDuzAnimationTool(&chart_);
    group->SetName(QStringLiteral("Intro"));
    group->SetParentChart(&chart_);
    auto editor = Open();

    ::TTreeNode* tools = Root(editor->Tree, QStringLiteral("Tools"));
    ASSERT_NE(tools, nullptr);
    ASSERT_EQ(tools->Count(), 1) << "a tool not shown in the editor has no node";
    // The node shows the tool's description, so it is not compared with the name given above.
    EXPECT_EQ(tools->Item(0)->Text(), cursor->Description());
    ::TTreeNode* animations = Root(editor->Tree, QStringLiteral("Animations"));
    ASSERT_NE(animations, nullptr);
    ASSERT_EQ(animations->Count(), 1);
    EXPECT_EQ(animations->Item(0)->Text(), QStringLiteral("Intro"));

    editor->Tree->SetSelected(tools->Item(0));
    EXPECT_EQ(editor->MainPage->ActivePage(), editor->TabTools);
    auto* toolsPage = dynamic_cast<TFormDuzTools*>(editor->TabTools->Controls(0));
    ASSERT_NE(toolsPage, nullptr);
    EXPECT_EQ(toolsPage->SelectedTool(), cursor);
    EXPECT_FALSE(toolsPage->PanelLeft->Visible()) << "only the tool's editor";
    EXPECT_NE(toolsPage->ToolEditor(), nullptr);
    editor->Tree->SetSelected(tools);
    EXPECT_TRUE(toolsPage->PanelLeft->Visible()) << "the Tools node shows the list";

    // A tool added on the page gets its node; a deleted one loses it.
    DriveModal([](TForm* Form) {
        auto* gallery = dynamic_cast<TDuzToolsGallery*>(Form);
        // A failed ASSERT inside the lambda returns from the lambda only, not from the test.
        ASSERT_NE(gallery, nullptr);
        gallery->TabControl1->SelectTabByUser(2);
        gallery->LBTool->ClickItem(0);
        gallery->BOk->Click();
    });
    // The gallery is modal and this call does not return until it closes, so the driver that picks
    // a tool and confirms has to be installed beforehand.
    toolsPage->BAddClick();
    ASSERT_EQ(tools->Count(), 2);
    // A new tool is appended, so it is the chart's last one. Its node is at index 1 and not 2,
    // because the hidden tool has none.
    TDuzCustomTool* added = chart_.Tools().Get(chart_.Tools().Count() - 1);
    EXPECT_EQ(tools->Item(1)->Data(), static_cast<void*>(static_cast<duz::TObject*>(added)));
    answers_.messageAnswers.push_back(mrYes);
    toolsPage->BDeleteClick();
    EXPECT_EQ(tools->Count(), 1);

    editor->Tree->SetSelected(animations->Item(0));
    EXPECT_EQ(editor->MainPage->ActivePage(), editor->TabAnimations);
    auto* animationsPage = dynamic_cast<TFormDuzAnimations*>(editor->TabAnimations->Controls(0));
    ASSERT_NE(animationsPage, nullptr);
    EXPECT_EQ(animationsPage->SelectedGroup(), group);
    // As with a tool node, the list of groups gives way to the editor of the one chosen.
    EXPECT_FALSE(animationsPage->PanelGroups->Visible());
    EXPECT_TRUE(animationsPage->PanelEditor->Visible());
}

// A series renamed in the list, in place (F2, a new title, Enter) or through its dialog,
// renames its node at once; an animation group added on the Animations page gets its node
// under "Animations", and a deleted one loses it.
TEST_F(EditorTree, RenamedSeriesAndAddedAnimationsFollowInTheTree)
{
    editortest::EnsureToolsLibrary();
    AddSeries(2);
    auto editor = Open();
    ::TTreeNode* seriesRoot = Root(editor->Tree, QStringLiteral("Series"));
    ASSERT_NE(seriesRoot, nullptr);
    TChartListBox* list = editor->LBSeries;

    // Each way of renaming uses a different row, so the second round cannot hide a failure of the
    // first. Row 1 becomes "Loads", then row 0 becomes "Resistance".
    const struct {
        const char* how;
        int row;
        QString title;
    } renames[] = {{"in place", 1, QStringLiteral("Loads")}, {"by the dialog", 0, QStringLiteral("Resistance")}};
    for (const auto& r : renames) {
        SCOPED_TRACE(r.how);
        list->SetItemIndex(r.row);
        // Wrapped to compare the characters; two plain char pointers would compare by address.
        if (QLatin1String(r.how) == QLatin1String("in place")) {
            list->ListKeyUp(VK_F2);
            ASSERT_NE(list->InPlaceEditor(), nullptr);
            ASSERT_TRUE(list->InPlaceEditor()->Visible());
            list->InPlaceEditor()->SetText(r.title);
            ::TKey enter = VK_RETURN;
            // The key handler is called directly, standing in for Enter typed in the edit box with
            // no modifier keys.
            list->InPlaceEditor()->OnKeyDown(list->InPlaceEditor(), enter, {});
        } else {
            // The dialog asks for the title during the click, so the new title is queued first.
            answers_.inputAnswers.push_back({true, r.title});
            editor->BRenameSeriesClick();
        }
        // Both ends are checked: the title must reach the series itself, and the node must show it
        // without an explicit refresh.
        EXPECT_EQ(chart_.Series(r.row)->Title(), r.title);
        ASSERT_EQ(seriesRoot->Count(), 2);
        EXPECT_EQ(seriesRoot->Item(r.row)->Text(), r.title);
    }

    ::TTreeNode* animations = Root(editor->Tree, QStringLiteral("Animations"));
    ASSERT_NE(animations, nullptr);
    // The node exists even when the chart has no animations, so a first one has somewhere to go.
    ASSERT_EQ(animations->Count(), 0);
    editor->Tree->SetSelected(animations);
    auto* page = dynamic_cast<TFormDuzAnimations*>(editor->TabAnimations->Controls(0));
    ASSERT_NE(page, nullptr);
    DriveModal([](TForm* Form) {
        auto* gallery = dynamic_cast<TDuzToolsGallery*>(Form);
        ASSERT_NE(gallery, nullptr);
        gallery->LBTool->ClickItem(0);
        gallery->BOk->Click();
    });
    page->BAddClick();
    ASSERT_EQ(chart_.Animations().Count(), 1);
    ASSERT_EQ(animations->Count(), 1) << "the new group has no node";
    TDuzCustomAnimation* added = chart_.Animations().Get(0);
    EXPECT_EQ(animations->Item(0)->Data(), static_cast<void*>(static_cast<duz::TObject*>(added)));
    // The new group has been given no name by the test, so its node text is compared with whatever
    // title it reports.
    EXPECT_EQ(animations->Item(0)->Text(), added->Title());
    answers_.messageAnswers.push_back(mrYes);
    page->BDeleteClick();
    EXPECT_EQ(chart_.Animations().Count(), 0);
    EXPECT_EQ(animations->Count(), 0);
}

// A series node leaves the series page alone while its data-source editor may not close:
// the page keeps its series until the editor lets go.
TEST_F(EditorTree, ASeriesNodeWaitsForADataSourceEditorThatMayNotClose)
{
    AddSeries(2);
    auto editor = Open();
    ::TTreeNode* series = Root(editor->Tree, QStringLiteral("Series"));
    ASSERT_NE(series, nullptr);
    editor->Tree->SetSelected(series->Item(0));
    auto* page = dynamic_cast<TFormDuzSeries*>(editor->TheFormSeries);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->TheSeries, chart_.Series(0));
    // Owned by the page, which frees it once it may close.
    auto* source = new ::TForm(page);
    bool mayClose = false;
    // mayClose is captured by reference, so setting it later changes the answer without installing
    // a new handler.
    source->OnCloseQuery = [&](::TObject*, bool& CanClose) { CanClose = mayClose; };
    // A bare form is put in place of a real data-source editor; its OnCloseQuery is what decides
    // whether the page may move on.
    page->DataSourceStyle = source;
    editor->Tree->SetSelected(series->Item(1));
    EXPECT_EQ(page->TheSeries, chart_.Series(0)) << "the page changed its series";
    mayClose = true;
    // The refused attempt may have left the second node selected while the page stayed on the
    // first series. Going through the first node makes the next selection a real change.
    editor->Tree->SetSelected(series->Item(0));
    editor->Tree->SetSelected(series->Item(1));
    EXPECT_EQ(page->TheSeries, chart_.Series(1));
}

// Every tab and nested tab of every axis node opened in turn, the chart drawn after each:
// no embedded editor is left on an object that a draw or another axis took away.
TEST_F(EditorTree, EveryAxisNodeWalksAllItsNestedTabs)
{
    AddSeries(1);
    // Five points with the values 0, 2, 4, 6 and 8, so the chart has data to draw.
    for (int i = 0; i < 5; ++i)
        chart_.Series(0)->Add(i * 2.0);
    auto editor = Open();
    ::TTreeNode* axisNode = Child(Root(editor->Tree, QStringLiteral("Chart")), QStringLiteral("Axis"));
    ASSERT_NE(axisNode, nullptr);
    // Recursive and depth-first. It is a std::function captured by reference because a lambda held
    // in auto cannot name itself; path only collects captions for the failure trace.
    std::function<void(::TWinControl*, const QString&)> walk = [&](::TWinControl* parent, const QString& path) {
        // The count is read anew on each pass, since opening a tab can create further controls.
        for (int i = 0; i < parent->ControlCount(); ++i) {
            // Controls that are not windowed give null here and are skipped, as they cannot
            // contain others. The second cast accepts that null.
            auto* child = dynamic_cast<::TWinControl*>(parent->Controls(i));
            if (auto* pages = dynamic_cast<::TPageControl*>(child)) {
                for (int p = 0; p < pages->PageCount(); ++p) {
                    ::TTabSheet* sheet = pages->Pages(p);
                    // A hidden tab cannot be picked by the user, so it is not opened here either.
                    if (!sheet->TabVisible())
                        continue;
                    SCOPED_TRACE((path + QStringLiteral(" > ") + sheet->Caption()).toStdString());
                    if (pages->ActivePage() != sheet)
                        pages->SelectPageByUser(sheet);
                    chart_.Draw();  // as the program repaints after each input
                    // Descends only after the sheet has been opened and the chart drawn, so
                    // controls created by opening it are visited too.
                    walk(sheet, path + QStringLiteral(" > ") + sheet->Caption());
                }
            } else if (child) {
                // A plain container adds nothing to the path, but may hold tab controls deeper
                // down.
                walk(child, path);
            }
        }
    };
    for (int n = 0; n < axisNode->Count(); ++n) {
        editor->Tree->SetSelected(axisNode->Item(n));
        walk(editor->TabAxis, axisNode->Item(n)->Text());
    }
}

}  // namespace editortreetest
