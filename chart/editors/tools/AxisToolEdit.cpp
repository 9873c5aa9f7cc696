/*
 * Provides the common top part of the axis tool editors: a list of the chart's axes and a button
 * for the tool's pen. Showing the form fetches the tool, fills the list and selects the tool's
 * axis; picking another item writes that axis back. The list and the chart order their axes
 * differently, so FormShow and CBAxisChange hold opposite mappings that must change together with
 * AddAxes. Derived editors extend FormShow and can replace GetAxis and SetAxis.
 */
#include "chart/canvas/DuzPen.h"
#include "chart/editors/tools/AxisToolEdit.h"

#include "chart/canvas/DuzConst.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/AxisTool.h"
#include "chart/engine/ChartLists.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/HelpContexts.h"
#include "platform/ui/StdControls.h"

namespace duz {

TAxisToolEditor::TAxisToolEditor(::TComponent* AOwner) : TToolEditorForm(AOwner)
{
    SetName(QStringLiteral("AxisToolEditor"));
    SetAlign(alClient);
    SetBorderStyle(::bsSizeable);
    SetClientWidth(400);
    SetClientHeight(260);
    PanelTop = MakeFlatPanel(this, this, "PanelTop", alTop, 0, 0, 400, 32);
    Label1 = MakeCtl<::TLabel>(this, PanelTop, "Label1", 8, 9, 40, 13, QStringLiteral("&Axis:"));
    CBAxis = MakeCtl<TComboFlat>(this, PanelTop, "CBAxis", 52, 5, 140, 21);
    CBAxis->SetStyle(csDropDownList);
    Label1->SetFocusControl(CBAxis);
    BPen = MakeCtl<TButtonPen>(this, PanelTop, "BPen", 204, 3, 96, 25, QStringLiteral("&Border..."));
    HelpContexts::Set(CBAxis, 1130);
    HelpContexts::Set(BPen, 514);
    CBAxis->OnChange = [this](::TObject*) { CBAxisChange(); };
    // The call is virtual, so a derived editor's FormShow runs from this handler and calls the
    // base version itself.
    OnShow = [this](::TObject*) { FormShow(); };
}

// The first four positions are fixed numbers in FormShow and CBAxisChange, so their order must not
// change. Without a chart the custom axes are left out.
void TAxisToolEditor::AddAxes(::TComboBox* Combo, TCustomAxisPanel* Chart, bool IncludeDepth)
{
    Combo->Clear();
    for (const QString* name : {&DuzMsg_LeftAxis, &DuzMsg_RightAxis, &DuzMsg_TopAxis, &DuzMsg_BottomAxis})
        Combo->Items()->Add(*name);
    if (IncludeDepth) {
        Combo->Items()->Add(DuzMsg_DepthAxis);
        Combo->Items()->Add(DuzMsg_DepthTopAxis);
    }
    if (Chart)
        for (int i = 0; i < Chart->CustomAxes()->Count(); ++i)
            Combo->Items()->Add(DuzMsg_CustomAxesEditor + QString::number(i));
}

namespace {
// The chart's axis list: left, top, right, bottom, depth, depth-top, then the custom axes.
constexpr int firstCustomAxis = 6;
}  // namespace

void TAxisToolEditor::FormShow()
{
    AxisTool = TagObject<TDuzCustomTool>(this);
    if (!AxisTool) {
        BPen->SetEnabled(false);
        CBAxis->SetEnabled(false);
        return;
    }
    TCustomAxisPanel* chart = AxisTool->ParentChart();
    AddAxes(CBAxis, chart, IncludeDepthAxes);
    BPen->SetEnabled(true);
    BPen->LinkPen(AxisTool->Pen());
    CBAxis->SetEnabled(chart != nullptr);
    // Right and top trade places between chart and list, hence the explicit cases. Later axes are
    // shifted: without depth axes the first custom axis, 6 in the chart, is item 4, and
    // CBAxisChange turns 4 back into 6.
    int index = -1;
    if (TChartAxis* axis = GetAxis(); axis && chart) {
        if (axis == chart->LeftAxis())
            index = 0;
        else if (axis == chart->RightAxis())
            index = 1;
        else if (axis == chart->TopAxis())
            index = 2;
        else if (axis == chart->BottomAxis())
            index = 3;
        else if (const int at = chart->Axes().IndexOf(axis); at >= 0 && (IncludeDepthAxes || at >= firstCustomAxis))
            index = at - DepthAxesOffset();
    }
    CBAxis->SetItemIndex(index);
    // Only a tool without axis gets the first one: an axis the list leaves out (a depth
    // axis) shows no item and stays.
    if (CBAxis->ItemIndex() < 0 && CBAxis->Items()->Count() > 0 && !GetAxis()) {
        // Setting the index from code does not raise OnChange, so the handler is called directly
        // to give the tool this axis.
        CBAxis->SetItemIndex(0);
        CBAxisChange();
    }
    if (!HasPublishedProperty(AxisTool, QStringLiteral("Pen")))
        BPen->SetVisible(false);
}

void TAxisToolEditor::CBAxisChange()
{
    TCustomAxisPanel* chart = AxisTool ? AxisTool->ParentChart() : nullptr;
    if (!chart)
        return;
    const int index = CBAxis->ItemIndex();
    switch (index) {
    case -1:
        SetAxis(nullptr);
        break;
    case 0:
        SetAxis(chart->LeftAxis());
        break;
    case 1:
        SetAxis(chart->RightAxis());
        break;
    case 2:
        SetAxis(chart->TopAxis());
        break;
    case 3:
        SetAxis(chart->BottomAxis());
        break;
    default:
        // Covers the depth and custom axes; an index past the end of the chart's list changes
        // nothing.
        if (const int at = index + DepthAxesOffset(); at < chart->Axes().Count())
            SetAxis(chart->Axes().Items(at));
    }
}

// The cast gives null for a missing tool and for one that is not an axis tool, so both count as
// having no axis.
TChartAxis* TAxisToolEditor::GetAxis()
{
    auto* tool = dynamic_cast<TDuzCustomToolAxis*>(AxisTool);
    return tool ? tool->Axis() : nullptr;
}

void TAxisToolEditor::SetAxis(TChartAxis* Axis)
{
    if (auto* tool = dynamic_cast<TDuzCustomToolAxis*>(AxisTool))
        tool->SetAxis(Axis);
}

}  // namespace duz
