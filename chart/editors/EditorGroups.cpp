// The series groups of the chart editor: a check list of the chart's groups beside the
// series list that filters it, switches whole groups on and off and takes dropped series.
#include "chart/canvas/DuzConst.h"
#include "chart/editors/shell/ChartEditForm.h"
#include "chart/editors/shell/ChartListBox.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/EditorTree.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartLists.h"
#include "chart/engine/SeriesGroups.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"

namespace duz {

namespace {
// Gives null for an editor without a chart, so each caller tests the result before it uses the
// groups.
TSeriesGroups* groupsOf(TChartEditForm* Editor)
{
    return Editor->TheChart ? Editor->TheChart->SeriesList().Groups() : nullptr;
}

// The group index of a row of the list, or -1 for the "(all)" row.
int groupIndex(TChartEditForm* Editor, int Row)
{
    // With the "(all)" row shown, row 0 gives -1 and row 3 gives group 2; without it, row and
    // group index are the same.
    return Editor->HasOption(ceGroupAll) ? Row - 1 : Row;
}

// Assigning replaces the handlers set before, so ShowHideGroups can run this on each call without
// a click being handled twice.
void wireGroups(TChartEditForm* Editor)
{
    Editor->Groups->OnClick = [Editor](::TObject*) { GroupsClick(Editor); };
    Editor->Groups->OnClickCheck = [Editor](::TObject*) { GroupsClickCheck(Editor); };
    Editor->BAddGroup->OnClick = [Editor](::TObject*) { BAddGroupClick(Editor); };
    Editor->BRenameGroup->OnClick = [Editor](::TObject*) { BRenameGroupClick(Editor); };
    Editor->BDeleteGroup->OnClick = [Editor](::TObject*) { BDeleteGroupClick(Editor); };
    // Series dragged from the series list onto a row.
    Editor->Groups->OnDragOver = [Editor](::TObject*, ::TObject* Source, int X, int Y, ::TDragState, bool& Accept) {
        // The cast comes first, so a drag from another kind of control is refused before the
        // series list's selection is looked at.
        Accept = dynamic_cast<TChartListBox*>(Source) && GroupsDragOver(Editor, Editor->Groups->ItemAtPos(X, Y));
    };
    Editor->Groups->OnDragDrop = [Editor](::TObject*, ::TObject* Source, int X, int Y) {
        if (dynamic_cast<TChartListBox*>(Source))
            GroupsDragDrop(Editor, Editor->Groups->ItemAtPos(X, Y));
    };
}
}  // namespace

void ShowHideGroups(TChartEditForm* Editor)
{
    wireGroups(Editor);
    // The panel's visibility is set before the fill because FillGroups returns at once while
    // PanelGroups is hidden.
    const bool show = Editor->HasOption(ceGroups);
    for (::TControl* c : std::initializer_list<::TControl*>{Editor->BAddGroup, Editor->BDeleteGroup,
                                                           Editor->BRenameGroup, Editor->PanelGroups,
                                                           Editor->SplitterGroups})
        c->SetVisible(show);
    if (show)
        FillGroups(Editor);
}

void FillGroups(TChartEditForm* Editor)
{
    TSeriesGroups* groups = groupsOf(Editor);
    if (!groups || !Editor->PanelGroups->Visible())
        return;
    ::TCheckListBox* list = Editor->Groups;
    // The row is remembered before the list is cleared and put back at the end, so a refill keeps
    // the user's place.
    const int selected = list->ItemIndex();
    list->Items()->Clear();
    if (Editor->HasOption(ceGroupAll)) {
        list->Items()->Add(DuzMsg_All);
        list->SetChecked(0, Editor->TheChart->SeriesList().AllActive());
    }
    for (int i = 0; i < groups->Count(); ++i) {
        TSeriesGroup* group = groups->Get(i);
        const int row = list->Items()->Add(group->Name);
        const TSeriesGroupActive active = group->Active();
        // A group with only some of its series active shows a grayed box.
        list->SetState(row, active == gaYes ? cbChecked : active == gaNo ? cbUnchecked : cbGrayed);
    }
    // The old row is limited to the last one left: with row 3 of four selected, deleting that
    // group leaves three rows and min(3, 2) selects row 2. An empty list gives -1, no selection.
    list->SetItemIndex(std::min(selected, list->Items()->Count() - 1));
    // Called directly so that the series list's filter and the buttons follow the group now at the
    // selected row, which may be another one than before.
    GroupsClick(Editor);
}

TSeriesGroup* CurrentGroup(TChartEditForm* Editor)
{
    TSeriesGroups* groups = groupsOf(Editor);
    const int index = groupIndex(Editor, Editor->Groups->ItemIndex());
    // Null stands for both "no row selected" and the "(all)" row; callers treat either as "no
    // single group".
    if (!groups || Editor->Groups->ItemIndex() < 0 || index < 0 || index >= groups->Count())
        return nullptr;
    return groups->Get(index);
}

void EnableGroupButtons(TChartEditForm* Editor)
{
    const bool group = CurrentGroup(Editor) != nullptr;
    Editor->BDeleteGroup->SetEnabled(group);
    Editor->BRenameGroup->SetEnabled(group);
}

void GroupsClick(TChartEditForm* Editor)
{
    // On the "(all)" row CurrentGroup is null, so the series list is handed no group to filter by.
    Editor->LBSeries->SetSeriesGroup(CurrentGroup(Editor));
    EnableGroupButtons(Editor);
}

void GroupsClickCheck(TChartEditForm* Editor)
{
    TSeriesGroups* groups = groupsOf(Editor);
    const int row = Editor->Groups->ItemIndex();
    if (!groups || row < 0)
        return;
    const int index = groupIndex(Editor, row);
    if (index < 0) {
        // The "(all)" row acts on every series of the chart through the series list, not group by
        // group.
        Editor->TheChart->SeriesList().SetAllActive(Editor->Groups->Checked(row));
    } else if (index < groups->Count()) {
        const TCheckBoxState state = Editor->Groups->State(row);
        groups->Get(index)->SetActive(state == cbChecked ? gaYes : state == cbUnchecked ? gaNo : gaSome);
    }
    // One series can be in several groups, so switching one group may change the state of other
    // rows and of "(all)"; the refill reads them all again.
    FillGroups(Editor);
}

bool GroupsDragOver(TChartEditForm* Editor, int Row)
{
    TSeriesGroups* groups = groupsOf(Editor);
    TChartSeries* series = Editor->LBSeries->SelectedSeries();
    if (!groups || !series || Row < 0 || Row >= Editor->Groups->Items()->Count())
        return false;
    const int index = groupIndex(Editor, Row);
    // The "(all)" row accepts any series; a group's row refuses a series that it already holds,
    // which keeps duplicates out.
    return index < 0 || groups->Get(index)->Series()->IndexOf(series) < 0;
}

void GroupsDragDrop(TChartEditForm* Editor, int Row)
{
    // The drop repeats the drag-over test, so the selected series and the row are known to be
    // valid below.
    if (!GroupsDragOver(Editor, Row))
        return;
    TSeriesGroups* groups = groupsOf(Editor);
    TChartSeries* series = Editor->LBSeries->SelectedSeries();
    const int index = groupIndex(Editor, Row);
    // A drop on "(all)" adds to no group: the series only leaves the selected group. With "(all)"
    // itself selected there is no group to leave, so a drop on a group's row adds without
    // removing.
    if (index >= 0)
        groups->Get(index)->Add(series);
    // Dragged out of the selected group: a move.
    if (TSeriesGroup* from = CurrentGroup(Editor))
        from->Series()->Remove(series);
    // The row changes only after the removal above, since CurrentGroup reads the selected row to
    // find the group the series came from.
    Editor->Groups->SetItemIndex(Row);
    FillGroups(Editor);
}

void BAddGroupClick(TChartEditForm* Editor)
{
    TSeriesGroups* groups = groupsOf(Editor);
    if (!groups)
        return;
    QString name;
    // An accepted but empty name brings the question up again; only a name or a cancelled dialog
    // ends the loop, and cancelling adds nothing.
    for (;;) {
        const Dialogs::InputAnswer answer = Dialogs::InputBox({DuzMsg_AddNewGroup, DuzMsg_GroupName, name});
        if (!answer.accepted)
            return;
        name = answer.value;
        if (!name.isEmpty())
            break;
    }
    groups->AddGroup()->Name = name;
    FillGroups(Editor);
    // The new group is expected in the last row. FillGroups has restored the old row and its
    // filter, so the click handler runs again for the new one.
    Editor->Groups->SetItemIndex(Editor->Groups->Items()->Count() - 1);
    GroupsClick(Editor);
}

void BRenameGroupClick(TChartEditForm* Editor)
{
    TSeriesGroup* group = CurrentGroup(Editor);
    if (!group)
        return;
    const Dialogs::InputAnswer answer = Dialogs::InputBox({DuzMsg_ChangeGroupName, DuzMsg_GroupName, group->Name});
    if (!answer.accepted)
        return;
    group->Name = answer.value;
    FillGroups(Editor);
}

void BDeleteGroupClick(TChartEditForm* Editor)
{
    TSeriesGroup* group = CurrentGroup(Editor);
    // Does nothing on the "(all)" row or when the user declines the question.
    if (!group || !DuzYesNoDelete(group->Name, Editor))
        return;
    // The refill must follow at once: the series list may still filter by the deleted group until
    // GroupsClick hands it another.
    delete group;
    FillGroups(Editor);
}

}  // namespace duz
