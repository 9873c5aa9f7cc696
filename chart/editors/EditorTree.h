// The chart editor's tree mode: a tree of every page and of the chart's series, axes,
// titles and walls beside the page of the selected node.
#pragma once

class TTabSheet;
class TTreeNode;
class QString;

namespace duz {

class TChartEditForm;
class TChartAxis;
class TObject;

// Fills the editor's tree hooks (PrepareTree, SelectTreeNodeData, ...); RemoveEditorTree
// empties them again.
void InstallEditorTree();
void RemoveEditorTree();

// The tree operations, for the hooks and for tests.
void PrepareTree(TChartEditForm* Editor);
void TreeChange(TChartEditForm* Editor, ::TTreeNode* Node);
void SelectTreeNodeData(TChartEditForm* Editor, const void* Data);
void RefreshSeriesNodes(TChartEditForm* Editor);
// Rebuilds the series nodes when their number differs from the series list's rows (a
// series added, cloned or deleted from the list).
void SyncSeriesNodes(TChartEditForm* Editor);
::TTreeNode* AddSubAxis(TChartEditForm* Editor, ::TTreeNode* Node, TChartAxis* Axis);
// The tree's pop-up: a sub-axis for the selected axis node; the selected sub-axis deleted
// (its parent node selected first).
void TreeAddSubAxis(TChartEditForm* Editor);
void TreeDeleteSubAxis(TChartEditForm* Editor);
// A node for a tool or animation group added on its page, under the page's node; and the
// node of one deleted.
void AddObjectNode(TChartEditForm* Editor, ::TTabSheet* Sheet, duz::TObject* Object, const QString& Caption);
void RemoveObjectNode(TChartEditForm* Editor, duz::TObject* Object);
// The node of a series, tool or animation takes its new caption.
void RenameObjectNode(TChartEditForm* Editor, duz::TObject* Object, const QString& Caption);

}  // namespace duz

namespace duz {

class TSeriesGroup;

// The series-groups view beside the editor's series list.
void ShowHideGroups(TChartEditForm* Editor);
void FillGroups(TChartEditForm* Editor);
void GroupsClick(TChartEditForm* Editor);
void GroupsClickCheck(TChartEditForm* Editor);
// The group of the selected row; none for no row or the "(all)" row.
TSeriesGroup* CurrentGroup(TChartEditForm* Editor);
void EnableGroupButtons(TChartEditForm* Editor);
// Whether the list's current series may be dropped on the row.
bool GroupsDragOver(TChartEditForm* Editor, int Row);
void GroupsDragDrop(TChartEditForm* Editor, int Row);
void BAddGroupClick(TChartEditForm* Editor);
void BRenameGroupClick(TChartEditForm* Editor);
void BDeleteGroupClick(TChartEditForm* Editor);

}  // namespace duz
