// The editor of axis tools without a form of their own, and the base of the forms that
// edit an axis tool: an axis list and a border button on top.
#pragma once

#include "chart/editors/tools/ToolEditorBase.h"
#include "platform/ui/ControlsFwd.h"

namespace duz {

class TButtonPen;
class TChartAxis;
class TChartSeries;
class TComboFlat;
class TCustomAxisPanel;
class TDuzCustomTool;

class TAxisToolEditor : public TToolEditorForm {
public:
    explicit TAxisToolEditor(::TComponent* AOwner = nullptr);

    TDuzCustomTool* AxisTool = nullptr;
    bool IncludeDepthAxes = false;
    ::TPanel* PanelTop = nullptr;
    ::TLabel* Label1 = nullptr;
    TComboFlat* CBAxis = nullptr;
    TButtonPen* BPen = nullptr;

    virtual void FormShow();
    void CBAxisChange();
    virtual TChartAxis* GetAxis();
    virtual void SetAxis(TChartAxis* Axis);
    // Without depth axes the combo's fifth item is the chart's seventh axis.
    int DepthAxesOffset() const { return IncludeDepthAxes ? 0 : 2; }
    // The axis names: left, right, top, bottom, the depth ones when asked, then the customs.
    static void AddAxes(::TComboBox* Combo, TCustomAxisPanel* Chart, bool IncludeDepth);
};

}  // namespace duz
