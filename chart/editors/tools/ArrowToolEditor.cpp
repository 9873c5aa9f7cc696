/*
 * Implements the editors of four chart tools: arrow, axis scroll bar, combo box and repaint
 * monitor. Constructors only build controls and lambdas, while the tool pointer is still null;
 * FormShow finds the tool through TagObject and loads its values with CreatingForm raised. After
 * that the lambdas write user changes directly to the tool, with no apply step. The first three
 * leave CreatingForm raised when no tool is found, whereas the monitor editor builds on the
 * annotation editor's FormShow and restores the flag it met. Editors for pens, brushes, shapes and
 * the scroll bar are placed on their pages at first show.
 */
#include "chart/editors/tools/ArrowToolEditor.h"

#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/editors/tools/AxisBreaksEditor.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/properties/ShapeEditor.h"
#include "chart/engine/Titles.h"
#include "chart/tools/ArrowTool.h"
#include "chart/tools/ScrollBarTools.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <QScopeGuard>

#include <cmath>

namespace duz {

// --- arrow ----------------------------------------------------------------------------------

TArrowToolEditor::TArrowToolEditor(::TComponent* AOwner) : TToolEditorForm(AOwner)
{
    SetName(QStringLiteral("ArrowToolEditor"));
    SetAlign(alClient);
    SetClientWidth(400);
    SetClientHeight(240);
    PageControl1 = AddPages(this, "PageControl1");
    TabPosition = AddTab(PageControl1, "TabPosition", "Position");
    TabSize = AddTab(PageControl1, "TabSize", "Size");
    TabOptions = AddTab(PageControl1, "TabOptions", "Options");
    TabBorder = AddTab(PageControl1, "TabBorder", "Border");
    TabPattern = AddTab(PageControl1, "TabPattern", "Pattern");
    // Each end of the arrow is a point object of the tool, so the boxes change one coordinate at a
    // time and leave the other alone.
    FromX = AddNumberBox(TabPosition, "EFromX", "UDFromX", 8, 8, QStringLiteral("From &X:"), -32700, 32700,
                         [this](int v) { Tool->FromPoint()->SetX(v); });
    FromY = AddNumberBox(TabPosition, "EFromY", "UDFromY", 8, 34, QStringLiteral("From &Y:"), -32700, 32700,
                         [this](int v) { Tool->FromPoint()->SetY(v); });
    ToX = AddNumberBox(TabPosition, "EToX", "UDToX", 8, 60, QStringLiteral("T&o X:"), -32700, 32700,
                       [this](int v) { Tool->ToPoint()->SetX(v); });
    ToY = AddNumberBox(TabPosition, "EToY", "UDToY", 8, 86, QStringLiteral("&To Y:"), -32700, 32700,
                       [this](int v) { Tool->ToPoint()->SetY(v); });
    TBWidth = AddBar(TabSize, "TBWidth", 8, QStringLiteral("&Width:"), 0, 1000, [this](int v) { Tool->SetWidth(v); });
    TBHeight = AddBar(TabSize, "TBHeight", 40, QStringLiteral("&Height:"), 0, 1000, [this](int v) { Tool->SetHeight(v); });
    TBPercent = AddBar(TabSize, "TBPercent", 72, QStringLiteral("&Percent body:"), 0, 100,
                       [this](int v) { Tool->SetPercent(v); });
    TBAngle = AddBar(TabOptions, "TBAngle", 8, QStringLiteral("&Angle:"), 0, 360, [this](int v) { Tool->SetAngle(v); });
    CBDraw2D = AddCheck(TabOptions, "CBDraw2D", 8, 40, QStringLiteral("Draw &2D"), [this](bool on) { Tool->SetDraw2D(on); });
    TBZ = AddBar(TabOptions, "TBZ", 62, QStringLiteral("&Z:"), -1000, 1000, [this](int v) { Tool->SetZ(v); });
    TBTransp = AddBar(TabOptions, "TBTransp", 94, QStringLiteral("&Transparency:"), 0, 100,
                      [this](int v) { Tool->SetTransparency(v); });
    CBFilled = AddCheck(TabOptions, "CBFilled", 8, 128, QStringLiteral("&Filled"), [this](bool on) { Tool->SetFilled(on); });
    CBRotateGradient = AddCheck(TabOptions, "CBRotateGradient", 8, 150, QStringLiteral("&Rotate Gradient"),
                                [this](bool on) { Tool->SetRotateGradient(on); });
    // The pen and brush belong to the tool, which is unknown during construction, so both editors
    // wait for their page to be shown.
    OnFirstShow(TabBorder, [this](::TTabSheet* tab) { TPenDialog::InsertForm(Tool->Pen(), tab); });
    OnFirstShow(TabPattern, [this](::TTabSheet* tab) { TBrushDialog::AddDialog(Tool->Brush(), tab); });
    PageControl1->SetActivePage(TabPosition);
    OnShow = [this](::TObject*) { FormShow(); };
}

::TTrackBar* TArrowToolEditor::AddBar(::TTabSheet* Tab, const char* Name, int Top, const QString& Caption, int Min,
                                      int Max, std::function<void(int)> OnValue)
{
    // Adds a captioned slider that hands its position to OnValue, but only while Editing() holds,
    // so loading values in FormShow does not write them back. The label sits 6 pixels lower than
    // the bar to line up with its middle.
    MakeCtl<::TLabel>(this, Tab, "", 8, Top + 6, 96, 13, Caption);
    auto* bar = MakeCtl<::TTrackBar>(this, Tab, Name, 108, Top, 200, 26);
    bar->SetMin(Min);
    bar->SetMax(Max);
    // About twenty ticks whatever the range: 0 to 1000 gives one every 50, 0 to 360 every 18,
    // -1000 to 1000 every 100. A range under 20 would divide to 0, so the step is held at 1 or
    // more.
    bar->SetFrequency(std::max(1, (Max - Min) / 20));
    bar->OnChange = [this, bar, OnValue = std::move(OnValue)](::TObject*) {
        if (Editing())
            OnValue(bar->Position());
    };
    return bar;
}

// Binds the arrow tool and loads its values. The tool is looked up anew at each show, so the form
// follows a changed tag.
void TArrowToolEditor::FormShow()
{
    CreatingForm = true;
    if ((Tool = TagObject<TArrowTool>(this))) {
        FromX.SetPosition(Tool->FromPoint()->X());
        FromY.SetPosition(Tool->FromPoint()->Y());
        ToX.SetPosition(Tool->ToPoint()->X());
        ToY.SetPosition(Tool->ToPoint()->Y());
        TBWidth->SetPosition(Tool->Width());
        TBHeight->SetPosition(Tool->Height());
        // Percent and angle may carry fractions while the sliders hold whole numbers: 33.6 is
        // shown as 34. The tool keeps its exact value until the user moves the slider.
        TBPercent->SetPosition(int(std::lround(Tool->Percent())));
        TBAngle->SetPosition(int(std::lround(Tool->Angle())));
        CBDraw2D->SetChecked(Tool->Draw2D());
        TBZ->SetPosition(Tool->Z());
        TBTransp->SetPosition(Tool->Transparency());
        CBFilled->SetChecked(Tool->Filled());
        CBRotateGradient->SetChecked(Tool->RotateGradient());
    }
    // With no tool the flag stays raised, which keeps handlers that test Editing() from using a
    // null Tool.
    CreatingForm = Tool == nullptr;
}

// --- axis scroll bar ---------------------------------------------------------------------

TAxisScrollBarEditor::TAxisScrollBarEditor(::TComponent* AOwner) : TAxisToolEditor(AOwner)
{
    SetName(QStringLiteral("AxisScrollBarEditor"));
    SetCaption(QStringLiteral("Axis ScrollBar"));
    PageControl1 = AddPages(this, "PageControl1");
    TabOptions = AddTab(PageControl1, "TabOptions", "Options");
    TabFormat = AddTab(PageControl1, "TabFormat", "Format");
    CBAllowResize = AddCheck(TabOptions, "CBAllowResize", 8, 10, QStringLiteral("Allow &Resize"),
                             [this](bool on) { ScrollBar->AllowResize = on; });
    Margin = AddNumberBox(TabOptions, "EMargin", "UDMargin", 8, 36, QStringLiteral("&Margin:"), 0, 300, [this](int v) {
        if (ScrollBar)
            ScrollBar->SetMargin(v);
    });
    // This starting value is set while ScrollBar is still null, a case the margin handler tests
    // for. FormShow replaces it with the tool's margin.
    Margin.UpDown->SetPosition(1);
    // The scroll bar editor is created at once, owned by this form, but gets its place and its
    // tool only when the Format page is first shown.
    IScrollBar = new TScrollbarEditor(this);
    IScrollBar->SetAlign(alClient);
    OnFirstShow(TabFormat, [this](::TTabSheet* tab) {
        // The thumb size controls are hidden and the texts translated before the editor is put on
        // the page.
        IScrollBar->HideThumbSize();
        DuzTranslateControl(IScrollBar);
        AddFormTo(IScrollBar, tab, ScrollBar);
    });
    PageControl1->SetActivePage(TabOptions);
}

void TAxisScrollBarEditor::FormShow()
{
    CreatingForm = true;
    // GetAxis and SetAxis work through ScrollBar, so it is bound before the base class's FormShow,
    // which may ask for the axis.
    ScrollBar = TagObject<TAxisScrollBarTool>(this);
    TAxisToolEditor::FormShow();
    if (ScrollBar) {
        CBAllowResize->SetChecked(ScrollBar->AllowResize);
        Margin.SetPosition(ScrollBar->Margin());
    }
    CreatingForm = ScrollBar == nullptr;
}

// Gives the base editor the axis of the scroll bar tool, or null as long as none is bound.
TChartAxis* TAxisScrollBarEditor::GetAxis()
{
    return ScrollBar ? ScrollBar->Axis() : nullptr;
}

// Without a bound tool the chosen axis is dropped.
void TAxisScrollBarEditor::SetAxis(TChartAxis* Axis)
{
    if (ScrollBar)
        ScrollBar->SetAxis(Axis);
}

// --- combo box -----------------------------------------------------------------------------

TComboToolEditor::TComboToolEditor(::TComponent* AOwner) : TToolEditorForm(AOwner)
{
    SetName(QStringLiteral("ComboToolEditor"));
    SetAlign(alClient);
    SetClientWidth(400);
    SetClientHeight(240);
    PageControl1 = AddPages(this, "PageControl1");
    TabItems = AddTab(PageControl1, "TabItems", "Items");
    TabFormat = AddTab(PageControl1, "TabFormat", "Format");
    // The bottom strip keeps a fixed height of 34 and the memo fills the rest of the page.
    auto* bottom = MakeFlatPanel(this, TabItems, "PanelSelected", alBottom, 0, 160, 400, 34);
    Items = MakeCtl<::TMemo>(this, TabItems, "Items", 0, 0, 400, 160);
    Items->SetAlign(alClient);
    auto* label = MakeCtl<::TLabel>(this, bottom, "LabelSelected", 8, 10, 60, 13, QStringLiteral("&Selected:"));
    ComboSelected = MakeCtl<TComboFlat>(this, bottom, "ComboSelected", 72, 6, 140, 21);
    ComboSelected->SetStyle(csDropDownList);
    label->SetFocusControl(ComboSelected);
    CBAutoHide = AddCheck(bottom, "CBAutoHide", 224, 8, QStringLiteral("&Auto Hide"), [this](bool on) { Tool->SetAutoHide(on); });
    Items->OnChange = [this](::TObject*) { ItemsChange(); };
    ComboSelected->OnChange = [this](::TObject*) {
        if (Editing())
            Tool->SetItemIndex(ComboSelected->ItemIndex());
    };
    OnFirstShow(TabFormat, [this](::TTabSheet* tab) {
        // The shape form gets its shape before it is put on the page, so it has something to load
        // when it shows. This form owns it.
        IShape = new TFormDuzShape(this);
        IShape->SetAlign(alClient);
        IShape->TheShape = Tool->Shape();
        AddFormTo(IShape, tab, Tool->Shape());
    });
    PageControl1->SetActivePage(TabItems);
    OnShow = [this](::TObject*) { FormShow(); };
}

// Loads the combo tool into the memo, the selection list and the check box. The guard's test runs
// on leaving the function, after Tool has been assigned: edits are on if a tool was found, even if
// the fill threw, and off otherwise.
void TComboToolEditor::FormShow()
{
    CreatingForm = true;
    // A failed fill must not leave the form deaf to later edits.
    const auto done = qScopeGuard([this] { CreatingForm = Tool == nullptr; });
    if ((Tool = TagObject<TDuzCombo>(this))) {
        // Filling the memo can call ItemsChange, which returns at once because CreatingForm is
        // raised; otherwise the tool's items would be written back to it during the load.
        Items->Lines()->SetStringList(Tool->Items());
        RefreshSelected();
        CBAutoHide->SetChecked(Tool->AutoHide());
    }
}

void TComboToolEditor::RefreshSelected()
{
    // The old entries go first, since AddStrings appends, and the index is set last because it
    // refers to the new entries. It comes from the tool, so the list shows the selection the tool
    // has kept after its items changed.
    ComboSelected->Clear();
    ComboSelected->Items()->AddStrings(Tool->Items());
    ComboSelected->SetItemIndex(Tool->ItemIndex());
}

// Each change of the memo replaces the tool's whole item list, one item per line, and then
// rebuilds the selection list from the tool. With lines A, B and C, deleting B leaves A and C to
// choose from.
void TComboToolEditor::ItemsChange()
{
    if (!Editing())
        return;
    Tool->SetItems(Items->Lines()->ToStringList());
    RefreshSelected();
}

// --- repaint monitor -----------------------------------------------------------------------

TRepaintMonitorEditor::TRepaintMonitorEditor(::TComponent* AOwner) : TAnnotationToolEdit(AOwner)
{
    SetName(QStringLiteral("RepaintMonitorEditor"));
    SetCaption(QStringLiteral("Monitor Editor"));
    // This is still in time although the base constructor has already run: the shape editor that
    // reads the flag is made in PageChanged only once Tool is set.
    HideTextTab = true;
    TabMonitor = AddTab(PageControl1, "TabMonitor", "Monitor");
    MakeCtl<::TLabel>(this, TabMonitor, "LabelInterval", 8, 14, 64, 13, QStringLiteral("&Interval:"));
    TBInterval = MakeCtl<::TTrackBar>(this, TabMonitor, "TBInterval", 76, 8, 200, 26);
    TBInterval->SetMin(1);
    TBInterval->SetMax(10000);
    TBInterval->SetFrequency(250);
    TBInterval->SetLineSize(10);
    TBInterval->SetPageSize(250);
    // The position is set before OnChange is connected, so the label next to it starts with the
    // matching text of its own.
    TBInterval->SetPosition(1000);
    LInterval = MakeCtl<::TLabel>(this, TabMonitor, "LInterval", 284, 14, 80, 13, QStringLiteral("1000 msec"));
    RGMode = MakeCtl<::TRadioGroup>(this, TabMonitor, "RGMode", 8, 44, 200, 112, QStringLiteral("&Mode:"));
    // The captions must follow the order of TRepaintMonitorMode, because the item index is cast to
    // it: "Used Memory" is value 2.
    for (const char* mode : {"Frames per Second", "Msec per Frame", "Used Memory", "Total Memory"})
        RGMode->Items()->Add(QString::fromLatin1(mode));
    CBShowChart = AddCheck(TabMonitor, "CBShowChart", 8, 166, QStringLiteral("Show &Chart"),
                           [this](bool on) { Monitor->SetShowChart(on); });
    TBInterval->OnChange = [this](::TObject*) {
        // The caption follows the slider even during a fill or without a monitor; only the write
        // to the tool depends on both.
        LInterval->SetCaption(QStringLiteral("%1 msec").arg(TBInterval->Position()));
        if (Editing() && Monitor)
            Monitor->SetInterval(TBInterval->Position());
    };
    RGMode->OnClick = [this](::TObject*) {
        // A group with nothing chosen has index -1, which is not a mode and is not passed on.
        if (Monitor && RGMode->ItemIndex() >= 0)
            Monitor->SetMode(TRepaintMonitorMode(RGMode->ItemIndex()));
    };
}

// The base version runs first, as it loads the annotation part and names the text page as main
// page; the Monitor page then takes that place. The reverse order would lose this choice.
void TRepaintMonitorEditor::FormShow()
{
    TAnnotationToolEdit::FormShow();
    IMainTab = TabMonitor;
    ActivateLater(IMainTab);
    if ((Monitor = TagObject<TRepaintMonitor>(this))) {
        // The base fill has finished by now and, if it found its tool, cleared CreatingForm, so
        // the flag is raised again for the monitor's own controls.
        const bool old = std::exchange(CreatingForm, true);
        TBInterval->SetPosition(Monitor->Interval());
        // Set directly as well, because a slider already at the tool's interval, such as 1000, may
        // report no change.
        LInterval->SetCaption(QStringLiteral("%1 msec").arg(Monitor->Interval()));
        RGMode->SetItemIndex(int(Monitor->Mode()));
        CBShowChart->SetChecked(Monitor->ShowChart());
        CreatingForm = old;
    }
}

}  // namespace duz
