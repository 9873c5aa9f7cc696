// The series groups beside the chart editor's series list: the rows, checking groups on
// and off, filtering the list, dropping series on groups and the group buttons.
#include "chart/editors/shell/ChartEditForm.h"
#include "chart/editors/shell/ChartListBox.h"
#include "chart/editors/shell/EditChart.h"
#include "chart/editors/EditorTree.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/engine/Chart.h"
#include "chart/engine/SeriesGroups.h"
#include "chart/series/LineSeries.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"

#include <tuple>
#include <utility>

namespace editorgroupstest {
using namespace duz;
using editortest::EditorsFixture;

// Drives the groups panel of the chart editor over a chart of three line series, of which just the
// first is in a group, "First". Open makes the editor with its groups option on; the tests then
// click, toggle, drop on or press its controls and read the outcome from both the controls and the
// chart's own group list. Row numbers depend on the "(all)" row: with it, row n stands for group n
// - 1, and without it for group n.
class EditorGroups : public EditorsFixture {
protected:
    void SetUp() override
    {
        EditorsFixture::SetUp();
        // Undone in TearDown before the base class is torn down, so the registration lasts for one
        // test.
        RegisterDuzEditors();
        chart_.SetName(QStringLiteral("Chart1"));
        for (int i = 0; i < 3; ++i) {
            auto* s = new TLineSeries(&chart_);
            s->SetName(QStringLiteral("Line%1").arg(i + 1));
            s->SetParentChart(&chart_);
        }
        TSeriesGroup* group = chart_.SeriesList().Groups()->AddGroup();
        group->Name = QStringLiteral("First");
        // Line2 and Line3 stay ungrouped, so a test can tell what a group does to its own series
        // from what it does to the others.
        group->Add(chart_.Series(0));
    }
    void TearDown() override
    {
        UnRegisterDuzEditors();
        EditorsFixture::TearDown();
    }
    // The caller owns the editor. As a local of the test body it is gone before TearDown
    // unregisters the editors and before chart_ is destroyed.
    std::unique_ptr<TChartEditForm> Open(bool all)
    {
        std::unique_ptr<TChartEditForm> editor(GetChartEditClass(nullptr, &chart_));
        editor->TreeMode = false;
        editor->RememberPosition = editor->RememberSize = false;
        // ceGroups is a bit position, not a mask, hence the shift. The options are settled before
        // Show, as the rows are looked at right after it.
        editor->EditorOptions |= 1u << ceGroups;
        // The bit is cleared here but never set: Open(true) counts on "(all)" being on by default.
        if (!all)
            editor->EditorOptions &= ~(1u << ceGroupAll);
        editor->Show();
        return editor;
    }
    TChart chart_;
};

TEST_F(EditorGroups, RowsWithAndWithoutTheAllRow)
{
    auto editor = Open(true);
    ASSERT_TRUE(editor->PanelGroups->Visible());
    ASSERT_EQ(editor->Groups->Items()->Count(), 2);
    EXPECT_EQ(editor->Groups->Items()->Strings(0), QStringLiteral("(all)"));
    // The three new series are all active, so "(all)" starts checked.
    EXPECT_TRUE(editor->Groups->Checked(0));
    // "(all)" stands for no single group, so there is no current group and nothing to delete.
    editor->Groups->ClickItem(0);
    EXPECT_EQ(CurrentGroup(editor.get()), nullptr);
    EXPECT_FALSE(editor->BDeleteGroup->Enabled());
    editor->Groups->ClickItem(1);
    EXPECT_EQ(CurrentGroup(editor.get()), chart_.SeriesList().Groups()->Get(0));
    EXPECT_EQ(editor->LBSeries->Items()->Count(), 1) << "the list shows the group's series";
    EXPECT_TRUE(editor->BRenameGroup->Enabled());

    // A second editor on the same chart, with the first still open. Without "(all)" the group
    // moves up to row 0.
    auto plain = Open(false);
    ASSERT_EQ(plain->Groups->Items()->Count(), 1);
    EXPECT_EQ(plain->Groups->Items()->Strings(0), QStringLiteral("First"));
}

TEST_F(EditorGroups, CheckingSwitchesGroupsAndAll)
{
    auto editor = Open(true);
    editor->Groups->SetItemIndex(1);
    // Unchecking the group switches off its one series, Line1. Line2 is outside the group and
    // stays active, and with one series of three off "(all)" loses its check.
    editor->Groups->ToggleByUser(1);
    EXPECT_FALSE(chart_.Series(0)->Active());
    EXPECT_EQ(editor->Groups->State(1), cbUnchecked);
    EXPECT_TRUE(chart_.Series(1)->Active());
    EXPECT_FALSE(editor->Groups->Checked(0)) << "not all series are active now";
    editor->Groups->SetItemIndex(0);
    // The row is unchecked by now, so the toggle checks it and brings Line1 back with the rest.
    editor->Groups->ToggleByUser(0);
    EXPECT_TRUE(chart_.SeriesList().AllActive());
}

TEST_F(EditorGroups, DroppingMovesSeriesButNotOntoTheirOwnGroup)
{
    // Added before the editor opens so that it has a row: "(all)" is 0, First 1 and Second 2.
    TSeriesGroup* second = chart_.SeriesList().Groups()->AddGroup();
    second->Name = QStringLiteral("Second");
    auto editor = Open(true);
    // The selected row matters to the drop: its group is the one the series is taken out of.
    editor->Groups->ClickItem(1);
    editor->LBSeries->SetSelectedSeries(chart_.Series(0));
    EXPECT_FALSE(GroupsDragOver(editor.get(), 1)) << "the group holds it already";
    EXPECT_TRUE(GroupsDragOver(editor.get(), 2));
    GroupsDragDrop(editor.get(), 2);
    EXPECT_EQ(second->Series()->IndexOf(chart_.Series(0)), 0);
    // A negative index means the series is not in the list.
    EXPECT_LT(chart_.SeriesList().Groups()->Get(0)->Series()->IndexOf(chart_.Series(0)), 0) << "moved";
    EXPECT_EQ(editor->Groups->ItemIndex(), 2);
}

// The same through the list's own drag events, as the mouse gives them: a series dragged
// from the series list onto a row of the groups.
TEST_F(EditorGroups, TheGroupsListTakesSeriesDraggedFromTheSeriesList)
{
    TSeriesGroup* first = chart_.SeriesList().Groups()->Get(0);
    TSeriesGroup* second = chart_.SeriesList().Groups()->AddGroup();
    second->Name = QStringLiteral("Second");
    auto editor = Open(true);
    EXPECT_TRUE(editor->SplitterGroups->Visible()) << "the groups panel has its splitter";
    ::TCheckListBox* groups = editor->Groups;
    // A point just inside the row, 5 to the right of and 2 below its top left corner.
    const auto rowPoint = [groups](int row) {
        const ::TRect r = groups->ItemRect(row);
        return std::pair<int, int>(r.Left + 5, r.Top + 2);
    };
    groups->ClickItem(1);
    editor->LBSeries->SetSelectedSeries(chart_.Series(0));
    editor->LBSeries->BeginDrag(false);
    // The last case aims at row 2, which takes a drag from the series list, so only the source can
    // be the reason for its refusal.
    const struct {
        const char* what;
        ::TControl* source;
        int row;
        bool accepted;
    } overs[] = {
        {"onto the group that holds it", editor->LBSeries, 1, false},
        {"onto another group", editor->LBSeries, 2, true},
        {"onto (all)", editor->LBSeries, 0, true},
        {"from another control", editor->BAddSeries, 2, false},
    };
    for (const auto& c : overs) {
        const auto [x, y] = rowPoint(c.row);
        EXPECT_EQ(groups->DragOver(c.source, x, y, ::dsDragMove), c.accepted) << c.what;
    }
    EXPECT_FALSE(groups->DragOver(editor->LBSeries, 5, groups->Height() + 50, ::dsDragMove)) << "below the rows";

    // Not const, unlike the pair in the loop, because std::tie writes the next drop point into the
    // same x and y.
    auto [x, y] = rowPoint(2);
    groups->DragDrop(editor->LBSeries, x, y);
    EXPECT_GE(second->Series()->IndexOf(chart_.Series(0)), 0);
    EXPECT_LT(first->Series()->IndexOf(chart_.Series(0)), 0) << "moved out of the selected group";
    EXPECT_EQ(groups->ItemIndex(), 2);

    // Onto "(all)": only out of the selected group.
    editor->LBSeries->SetSelectedSeries(chart_.Series(0));
    editor->LBSeries->BeginDrag(false);
    std::tie(x, y) = rowPoint(0);
    // Row 2 has been selected since the first drop, so the series leaves Second. It left First
    // before and joins nothing new, which leaves it in no group.
    groups->DragDrop(editor->LBSeries, x, y);
    EXPECT_LT(second->Series()->IndexOf(chart_.Series(0)), 0);
    EXPECT_LT(first->Series()->IndexOf(chart_.Series(0)), 0);
}

TEST_F(EditorGroups, AddRenameAndDeleteGroups)
{
    auto editor = Open(true);
    // Each pair is one answer to the input box, whether it was confirmed and the text typed, used
    // up in order.
    answers_.inputAnswers = {{true, QString()}, {false, QString()}};
    editor->BAddGroup->Click();
    EXPECT_EQ(chart_.SeriesList().Groups()->Count(), 1) << "an empty name asks again; cancel adds nothing";
    answers_.inputAnswers = {{true, QString()}, {true, QStringLiteral(" Loads ")}};
    editor->BAddGroup->Click();
    ASSERT_EQ(chart_.SeriesList().Groups()->Count(), 2);
    EXPECT_EQ(chart_.SeriesList().Groups()->Get(1)->Name, QStringLiteral(" Loads ")) << "the name as typed";
    // The new group is number 1, so its row is 2. It is selected at once, and the rename and
    // delete below act on it without another click.
    EXPECT_EQ(editor->Groups->ItemIndex(), 2);
    answers_.inputAnswers = {{false, QStringLiteral("Ignored")}};
    editor->BRenameGroup->Click();
    EXPECT_EQ(chart_.SeriesList().Groups()->Get(1)->Name, QStringLiteral(" Loads ")) << "cancel renames nothing";
    // Renaming differs from adding: a confirmed empty name is taken as it is, with one answer and
    // no second question.
    for (const QString& name : {QStringLiteral("Resistances"), QString()}) {
        answers_.inputAnswers = {{true, name}};
        editor->BRenameGroup->Click();
        EXPECT_EQ(chart_.SeriesList().Groups()->Get(1)->Name, name) << "renamed to what was confirmed";
    }
    // Deleting asks first, and this is the answer. "(all)" and First remain, hence two rows.
    answers_.messageAnswers = {mrYes};
    editor->BDeleteGroup->Click();
    EXPECT_EQ(chart_.SeriesList().Groups()->Count(), 1);
    EXPECT_EQ(editor->Groups->Items()->Count(), 2);
}

// In tree mode the series list, chosen by its node, lists the groups as the chart has
// them then: a group made since it last showed gets its row.
TEST_F(EditorGroups, TheSeriesNodeShowsTheGroupsOfNow)
{
    // Open is of no use here, as it turns tree mode off.
    std::unique_ptr<TChartEditForm> editor(GetChartEditClass(nullptr, &chart_));
    editor->TreeMode = true;
    editor->RememberPosition = editor->RememberSize = false;
    editor->EditorOptions |= 1u << ceGroups;
    editor->Show();
    ASSERT_TRUE(editor->Tree->Visible());
    ASSERT_EQ(editor->Groups->Items()->Count(), 2);
    ::TTreeNode* seriesNode = editor->Tree->Root(0);
    // A node's data is the sheet it shows, so this proves that the first root is the series list.
    ASSERT_EQ(seriesNode->Data(), static_cast<void*>(editor->TabSeriesList));
    // The selection has to leave the node, or choosing it again would be no change. The group is
    // added while another page shows.
    editor->Tree->SetSelected(editor->Tree->Root(1));
    chart_.SeriesList().Groups()->AddGroup()->Name = QStringLiteral("Second");
    editor->Tree->SetSelected(seriesNode);
    ASSERT_EQ(editor->Groups->Items()->Count(), 3);
    EXPECT_EQ(editor->Groups->Items()->Strings(2), QStringLiteral("Second"));
}

}  // namespace editorgroupstest
