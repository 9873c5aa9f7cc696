// The editor of the sub-chart tool: its list of inner charts (add, delete, clone, rename,
// reorder), an inner chart's position and flags, and the chart editor of the selected one.
#pragma once

#include "chart/editors/tools/ToolEditorBase.h"
#include "platform/ui/ControlsFwd.h"

namespace duz {

class TChartEditorPanel;
class TSubChart;
class TSubChartTool;

class TSubChartEditor : public TToolEditorForm {
public:
    explicit TSubChartEditor(::TComponent* AOwner = nullptr);
    ~TSubChartEditor() override;

    TSubChartTool* Tool = nullptr;
    ::TListBox* LBCharts = nullptr;
    ::TSpeedButton* BAdd = nullptr;
    ::TSpeedButton* BDelete = nullptr;
    ::TSpeedButton* BClone = nullptr;
    ::TSpeedButton* BRename = nullptr;
    ::TSpeedButton* BUp = nullptr;
    ::TSpeedButton* BDown = nullptr;
    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabPosition = nullptr;
    ::TTabSheet* TabChart = nullptr;
    TNumberBox PosLeft, PosTop, PosWidth, PosHeight;  // Edit1/UDLeft … Edit4/UDHeight
    ::TCheckBox* CBTransp = nullptr;
    ::TCheckBox* CBAllowDrag = nullptr;
    ::TCheckBox* CBAllowResize = nullptr;
    ::TCheckBox* CBVisible = nullptr;
    // The chart editor of the selected inner chart (on the "Chart" page).
    TChartEditorPanel* EditorPanel = nullptr;

    void FormShow();
    void LBChartsClick();
    void EnableButtons();
    void AddClick();
    void DeleteClick();
    void CloneClick();
    void RenameClick();
    void MoveClick(int Delta);
    void PageChanged(::TPageControl* Pages) override;

    TSubChart* Current() const;
    // The inner chart's name, or "Chart" and its 1-based position when it has none.
    QString ListedName(int Index) const;

private:
    void FillList();
    void FreeEditorPanel();
    // Names the item's chart; a name another component has is reported and refused.
    bool NameChart(TSubChart* Item, const QString& Name);
};

}  // namespace duz
