// The chart editor in tree mode: the nodes of pages and chart objects, and the pages that
// selecting a node shows.
#include "chart/editors/AxisPage.h"
#include "chart/editors/ChartEditForm.h"
#include "chart/editors/ChartListBox.h"
#include "chart/editors/EditChart.h"
#include "chart/editors/EditorTree.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/editors/SeriesPage.h"
#include "chart/editors/TitlesPage.h"
#include "chart/editors/WallsPage.h"
#include "chart/engine/Axis.h"
#include "chart/engine/Chart.h"
#include "chart/engine/Titles.h"
#include "chart/engine/Walls.h"
#include "chart/series/LineSeries.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

namespace editortreetest {
using namespace duz;
using editortest::EditorsFixture;

class EditorTree : public EditorsFixture {
protected:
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
    void AddSeries(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto* s = new TLineSeries(&chart_);
            s->SetName(QStringLiteral("Line%1").arg(chart_.SeriesCount() + 1));
            s->SetParentChart(&chart_);
        }
    }
    std::unique_ptr<TChartEditForm> Open()
    {
        std::unique_ptr<TChartEditForm> editor(GetChartEditClass(nullptr, &chart_));
        editor->TreeMode = true;
        editor->RememberPosition = editor->RememberSize = false;
        editor->Show();
        return editor;
    }
    static ::TTreeNode* Child(::TTreeNode* node, const QString& text)
    {
        for (int i = 0; i < node->Count(); ++i)
            if (node->Item(i)->Text() == text)
                return node->Item(i);
        return nullptr;
    }
    static ::TTreeNode* Root(::TTreeView* tree, const QString& text)
    {
        for (int i = 0; i < tree->RootCount(); ++i)
            if (tree->Root(i)->Text() == text)
                return tree->Root(i);
        return nullptr;
    }
    TChart chart_;
};

TEST_F(EditorTree, TheSeriesNodeIsExpandedUpToTenSeries)
{
    for (const auto& [count, expanded] : {std::pair{10, true}, std::pair{1, false}}) {
        AddSeries(count);  // 10, then 11
        auto editor = Open();
        ASSERT_TRUE(editor->Tree->Visible());
        ::TTreeNode* series = Root(editor->Tree, QStringLiteral("Series"));
        ASSERT_NE(series, nullptr);
        EXPECT_EQ(series->Count(), chart_.SeriesCount());
        EXPECT_EQ(series->Expanded(), expanded) << chart_.SeriesCount() << " series";
        EXPECT_EQ(editor->Tree->Selected(), series);
        EXPECT_EQ(series->Item(0)->Text(), QStringLiteral("Line1"));
    }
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
    ASSERT_EQ(titles->Count(), 4);
    EXPECT_EQ(titles->Item(3)->Text(), QStringLiteral("Footer"));
    ::TTreeNode* walls = Child(chartNode, QStringLiteral("Walls"));
    ASSERT_EQ(walls->Count(), 4);
    EXPECT_EQ(walls->Item(3)->Data(), static_cast<void*>(static_cast<duz::TObject*>(chart_.BackWall())));
}

TEST_F(EditorTree, SelectingANodeShowsItsPageAndObject)
{
    AddSeries(2);
    auto editor = Open();
    ::TTreeNode* chartNode = Root(editor->Tree, QStringLiteral("Chart"));
    ::TTreeNode* walls = Child(chartNode, QStringLiteral("Walls"));
    editor->Tree->SetSelected(walls->Item(3));
    EXPECT_EQ(editor->SubPage->ActivePage(), editor->TabWalls);
    auto* wallPage = dynamic_cast<TFormDuzWall*>(editor->TabWalls->Controls(0));
    ASSERT_NE(wallPage, nullptr);
    EXPECT_EQ(wallPage->TheWall, chart_.BackWall());
    EXPECT_EQ(wallPage->TabSubWalls->TabIndex(), 3);

    ::TTreeNode* titles = Child(chartNode, QStringLiteral("Titles"));
    editor->Tree->SetSelected(titles->Item(3));
    auto* titlePage = dynamic_cast<TFormDuzTitle*>(editor->TabTitle->Controls(0));
    ASSERT_NE(titlePage, nullptr);
    EXPECT_EQ(titlePage->TheTitle, chart_.Foot());
    EXPECT_EQ(titlePage->CBTitles->ItemIndex(), 3);

    ::TTreeNode* series = Root(editor->Tree, QStringLiteral("Series"));
    editor->Tree->SetSelected(series->Item(1));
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
    editor->SubPage->SelectPageByUser(editor->Tab3D);
    ASSERT_NE(editor->Tree->Selected(), nullptr);
    EXPECT_EQ(editor->Tree->Selected()->Text(), QStringLiteral("3D"));
}

TEST_F(EditorTree, AddedSeriesGetTheirNodes)
{
    AddSeries(1);
    auto editor = Open();
    AddSeries(2);
    RefreshSeriesNodes(editor.get());
    EXPECT_EQ(Root(editor->Tree, QStringLiteral("Series"))->Count(), 3);
}

TEST_F(EditorTree, AnAxisNodeSelectsItsRowOnTheAxisPage)
{
    AddSeries(1);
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
    EXPECT_EQ(page->LBAxes->ItemIndex(), 1);

    ::TTreeNode* left = Child(axisNode, QStringLiteral("Left Axis"));
    ASSERT_EQ(left->Count(), 1);
    editor->Tree->SetSelected(left->Item(0));
    EXPECT_EQ(page->TheAxis, chart_.LeftAxis()->SubAxes()->Get(0));
    EXPECT_EQ(page->LBAxes->ItemIndex(), 0);
    EXPECT_EQ(page->LBSubAxis->ItemIndex(), 0);
}

TEST_F(EditorTree, ThePopupAddsAndDeletesSubAxes)
{
    AddSeries(1);
    auto editor = Open();
    ::TTreeNode* axisNode = Child(Root(editor->Tree, QStringLiteral("Chart")), QStringLiteral("Axis"));
    ::TTreeNode* bottom = Child(axisNode, QStringLiteral("Bottom Axis"));
    editor->Tree->SetSelected(bottom);
    TreeAddSubAxis(editor.get());
    ASSERT_EQ(chart_.BottomAxis()->SubAxes()->Count(), 1);
    ASSERT_EQ(bottom->Count(), 1);
    EXPECT_EQ(bottom->Item(0)->Text(), QStringLiteral("SubAxis 0"));
    EXPECT_EQ(editor->Tree->Selected(), bottom->Item(0));
    TreeAddSubAxis(editor.get());
    EXPECT_EQ(chart_.BottomAxis()->SubAxes()->Count(), 1) << "no sub-axis of a sub-axis";

    TreeDeleteSubAxis(editor.get());
    EXPECT_EQ(chart_.BottomAxis()->SubAxes()->Count(), 0);
    EXPECT_EQ(bottom->Count(), 0);
    EXPECT_EQ(editor->Tree->Selected(), bottom) << "the parent axis is selected first";
}

}  // namespace editortreetest
