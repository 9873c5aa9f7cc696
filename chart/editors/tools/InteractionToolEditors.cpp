/*
 * Builds and runs the editors for the page number, point dragging, selector, series band, Gantt
 * and pie tools. Each constructor lays out controls whose handlers write to a tool pointer that is
 * still null, and FormShow later finds the tool and loads its values. CreatingForm is true while
 * values are loaded and stays true when there is no tool, which keeps loading apart from editing.
 * Pages with pen and brush editors are filled on first show, after the tool is known. A new
 * setting therefore needs both a handler in the constructor and a matching load in FormShow.
 */
#include "chart/editors/tools/InteractionToolEditors.h"

#include "chart/engine/Titles.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPen.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartSeries.h"
#include "chart/points/GanttCh.h"
#include "chart/series/PieSeries.h"
#include "chart/tools/DragPointTool.h"
#include "chart/tools/GanttTool.h"
#include "chart/tools/PageNumTool.h"
#include "chart/tools/PieTool.h"
#include "chart/tools/SelectorTool.h"
#include "chart/tools/SeriesBandTool.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"

namespace duz {

// --- page number ----------------------------------------------------------------------------

TPageNumToolEdit::TPageNumToolEdit(::TComponent* AOwner) : TAnnotationToolEdit(AOwner)
{
    SetName(QStringLiteral("PageNumToolEdit"));
    TagPaging = AddTab(PageControl1, "TagPaging", "Buttons");
    // The base form has already added its own pages by now, so the new one has to be moved to the
    // front.
    MoveTabFirst(TagPaging);
    // A strip 36 pixels high along the top holds the general button settings, and the nested pages
    // share the same tab with it.
    auto* top = MakeFlatPanel(this, TagPaging, "PanelButtons", alTop, 0, 0, 400, 36);
    CBButtons = AddCheck(top, "CBButtons", 8, 9, QStringLiteral("&Show buttons"),
                         [this](bool on) { PageTool->SetShowButtons(on); });
    ButtonWidth = AddNumberBox(top, "EWidth", "UDButtonWidth", 150, 6, QStringLiteral("Button &width:"), 0, 100,
                               [this](int v) { PageTool->SetButtonWidth(v); }, 86);
    PageControl4 = AddPages(TagPaging, "PageControl4");
    TabEnabled = AddTab(PageControl4, "TabEnabled", "Enabled Button");
    TabDisabled = AddTab(PageControl4, "TabDisabled", "Disabled Button");
    TabButtonBorder = AddTab(PageControl4, "TabButtonBorder", "Border");
    // These three handlers read PageTool only when they run. Passing the brush or pen directly
    // would need the tool here, before FormShow has set it.
    OnFirstShow(TabEnabled, [this](::TTabSheet* tab) { TBrushDialog::AddDialog(PageTool->EnabledBrush(), tab); });
    OnFirstShow(TabDisabled, [this](::TTabSheet* tab) { TBrushDialog::AddDialog(PageTool->DisabledBrush(), tab); });
    OnFirstShow(TabButtonBorder, [this](::TTabSheet* tab) { TPenDialog::InsertForm(PageTool->ButtonPen(), tab); });
    PageControl4->SetActivePage(TabEnabled);
}

void TPageNumToolEdit::FormShow()
{
    TAnnotationToolEdit::FormShow();
    PageTool = TagObject<TPageNumTool>(this);
    if (PageTool) {
        // The base FormShow has already run, so the flag is raised again for these two controls
        // and then put back to whatever state the base left it in.
        const bool old = std::exchange(CreatingForm, true);
        CBButtons->SetChecked(PageTool->ShowButtons());
        ButtonWidth.SetPosition(PageTool->ButtonWidth());
        CreatingForm = old;
        // The first nested page was made active in the constructor, when PageTool was still null.
        // Calling this after the tool is set lets that page be handled with a valid tool.
        PageChanged(PageControl4);
    } else {
        // Without a tool the form stays in its loading state, because the handlers use PageTool
        // unchecked.
        CreatingForm = true;
    }
    // The buttons' page is the main one here.
    IMainTab = TagPaging;
    // Asks for the page to be opened later rather than switching at once, and must follow the
    // change of IMainTab, whose value it passes on.
    ActivateLater(IMainTab);
}

// --- drag point -----------------------------------------------------------------------------

TDragPointToolEdit::TDragPointToolEdit(::TComponent* AOwner) : TSeriesToolEditor(AOwner)
{
    SetName(QStringLiteral("DragPointToolEdit"));
    RGStyle = AddRadios(this, "RGStyle", 8, 40, 200, 44, QStringLiteral("Drag Style:"), {"&X", "&Y", "&Both"},
                        [this](int i) {
                            // The radio index doubles as the enum value, so "Both" at index 2 is
                            // stored as TDragPointStyle(2). An index of -1 means that no button is
                            // chosen and is skipped.
                            if (i >= 0)
                                DragTool->SetDragStyle(TDragPointStyle(i));
                        });
    RGStyle->SetColumns(3);
    // This edits the cursor of the series, not one of the tool. With no series the getter falls
    // back to crDefault and the setter does nothing.
    CBCursor = AddCursorChoice(this, "CBCursor", "SpeedButton1", 8, 96, QStringLiteral("&Cursor:"),
                               [this]() -> int { return TheSeries() ? TheSeries()->SeriesCursor : ::crDefault; },
                               [this](int v) {
                                   if (TheSeries())
                                       TheSeries()->SeriesCursor = v;
                               }, &SpeedButton1, 60);
}

void TDragPointToolEdit::FormShow()
{
    CreatingForm = true;
    TSeriesToolEditor::FormShow();
    DragTool = TagObject<TDragPointTool>(this);
    if (!DragTool) {
        // Called on this path too, so that the cursor controls are disabled when there is no tool.
        // CreatingForm is left true.
        EnableCursor();
        return;
    }
    RGStyle->SetItemIndex(int(DragTool->DragStyle()));
    // Comes after DragTool and the base part are set, since the cursor choice reads its value
    // through the getter given in the constructor.
    RefreshCursors();
    EnableCursor();
    CreatingForm = false;
}

void TDragPointToolEdit::CBSeriesChange()
{
    // The base handler goes first, because EnableCursor looks at the series the tool holds
    // afterwards.
    TSeriesToolEditor::CBSeriesChange();
    EnableCursor();
}

void TDragPointToolEdit::EnableCursor()
{
    // DragTool is tested before its series is read, as FormShow also comes here with no tool. The
    // cursor belongs to a series, so both must exist.
    const bool withSeries = DragTool && DragTool->Series();
    CBCursor->SetEnabled(withSeries);
    SpeedButton1->SetEnabled(withSeries);
}

// --- selector -------------------------------------------------------------------------------

TSelectorToolEditor::TSelectorToolEditor(::TComponent* AOwner) : TToolEditorForm(AOwner)
{
    SetName(QStringLiteral("SelectorToolEditor"));
    SetAlign(alClient);
    SetClientWidth(320);
    SetClientHeight(180);
    ButtonPen1 = MakeCtl<TButtonPen>(this, this, "ButtonPen1", 8, 8, 100, 25, QStringLiteral("&Handles..."));
    ButtonColor1 = MakeCtl<TButtonColor>(this, this, "ButtonColor1", 116, 8, 100, 25, QStringLiteral("&Color..."));
    Size = AddNumberBox(this, "Edit1", "UDSize", 8, 44, QStringLiteral("&Size:"), 1, 100,
                        [this](int v) { Selector->SetHandleSize(v); }, 70);
    // A starting value for display. FormShow replaces it with the tool's own handle size.
    Size.SetPosition(3);
    CBAllowDrag = AddCheck(this, "CBAllowDrag", 8, 74, QStringLiteral("&Allow Drag"),
                           [this](bool on) { Selector->SetAllowDrag(on); });
    CBResizeChart = AddCheck(this, "CBResizeChart", 8, 96, QStringLiteral("Allow &Resize Chart"),
                             [this](bool on) { Selector->SetAllowResizeChart(on); });
    // Both lambdas test Selector, so the cursor list can be read or changed before a tool is
    // attached.
    CBCursor = AddCursorChoice(this, "CBCursor", "SpeedButton1", 8, 122, QStringLiteral("C&ursor:"),
                               [this]() -> int { return Selector ? Selector->Cursor() : ::crDefault; },
                               [this](int v) {
                                   if (Selector)
                                       Selector->SetCursor(v);
                               }, nullptr, 70);
    // This form hooks up its own FormShow. Without this line the tool would not be looked up when
    // the form appears.
    OnShow = [this](::TObject*) { FormShow(); };
}

void TSelectorToolEditor::FormShow()
{
    CreatingForm = true;
    Selector = TagObject<TSelectorTool>(this);
    // Returning here leaves CreatingForm true on purpose: the number box and check boxes call
    // Selector directly and must not act without it.
    if (!Selector)
        return;
    // The two buttons are bound to the pen and to the brush's colour directly, so neither needs a
    // change handler in this form.
    ButtonPen1->LinkPen(Selector->Pen());
    ButtonColor1->LinkProperty(Selector->Brush(), QStringLiteral("Color"));
    Size.SetPosition(Selector->HandleSize());
    CBAllowDrag->SetChecked(Selector->AllowDrag());
    CBResizeChart->SetChecked(Selector->AllowResizeChart());
    RefreshCursors();
    CreatingForm = false;
}

// --- series band ----------------------------------------------------------------------------

TSeriesBandToolEdit::TSeriesBandToolEdit(::TComponent* AOwner) : TSeriesToolEditor(AOwner)
{
    SetName(QStringLiteral("SeriesBandToolEdit"));
    // The body starts 29 pixels down, which keeps the strip above the pages free for the controls
    // of the base form.
    auto* body = MakeFlatPanel(this, this, "PanelBody", alClient, 0, 29, 400, 231);
    PageControl1 = AddPages(body, "PageControl1");
    TabOptions = AddTab(PageControl1, "TabOptions", "Options");
    TabFormat = AddTab(PageControl1, "TabFormat", "Format");
    TabBorder = AddTab(PageControl1, "TabBorder", "Border");
    TabPattern = AddTab(PageControl1, "TabPattern", "Pattern");
    auto* label = MakeCtl<::TLabel>(this, TabOptions, "LabelSeries2", 8, 12, 70, 13, QStringLiteral("S&eries 2:"));
    CBSeries2 = MakeCtl<TComboFlat>(this, TabOptions, "CBSeries2", 84, 8, 160, 21);
    CBSeries2->SetStyle(csDropDownList);
    label->SetFocusControl(CBSeries2);
    CBSeries2->OnChange = [this](::TObject*) {
        if (!Editing())
            return;
        // An entry with no object gives a null pointer, and the cast keeps it null, so picking
        // such an entry clears the second series.
        SeriesBand->SetSeries2(dynamic_cast<TChartSeries*>(CBSeries2->SelectedObject()));
        // The bound value can be edited only while there is no second series. Picking one disables
        // the box at once, and clearing it enables the box again.
        EBound->SetEnabled(SeriesBand->Series2() == nullptr);
    };
    CBDrawBehindSeries = AddCheck(TabOptions, "CBDrawBehindSeries", 8, 38, QStringLiteral("&Draw Behind Series"),
                                  [this](bool on) { SeriesBand->SetDrawBehindSeries(on); });
    RGCondition = AddRadios(TabOptions, "RGCondition", 8, 62, 240, 40, QStringLiteral("&Condition:"),
                            {"&All", "&Lower", "&Higher"}, [this](int i) {
                                // The caption order is the enum order: "Lower" is index 1 and is
                                // stored as TBandCondition(1). FormShow makes the reverse cast, so
                                // a change to either order breaks both directions.
                                if (i >= 0)
                                    SeriesBand->SetCondition(TBandCondition(i));
                            });
    RGCondition->SetColumns(3);
    // A real-number edit rather than a number box, because the bound is a double and may have
    // decimals.
    EBound = AddRealEdit(TabOptions, "EBound", 8, 112, QStringLiteral("&Bound Value:"),
                         [this](double v) { SeriesBand->SetBoundValue(v); }, 84);
    Transp = AddSlider(TabFormat, "TBTransp", "LTransp", 8, 8, QStringLiteral("&Transparency:"), 0, 100, 5,
                       [this](int v) { SeriesBand->SetTransparency(v); });
    OnFirstShow(TabBorder, [this](::TTabSheet* tab) { TPenDialog::InsertForm(SeriesBand->Pen(), tab); });
    OnFirstShow(TabPattern, [this](::TTabSheet* tab) { TBrushDialog::AddDialog(SeriesBand->Brush(), tab); });
    PageControl1->SetActivePage(TabOptions);
}

void TSeriesBandToolEdit::FormShow()
{
    CreatingForm = true;
    TSeriesToolEditor::FormShow();
    SeriesBand = TagObject<TSeriesBandTool>(this);
    if (!SeriesBand)
        return;
    // The list is filled from the tool's parent chart, with the current second series passed along
    // as the one to select.
    FillSeriesCombo(CBSeries2, SeriesBand->Series2(), SeriesBand->ParentChart());
    CBDrawBehindSeries->SetChecked(SeriesBand->DrawBehindSeries());
    RGCondition->SetItemIndex(int(SeriesBand->Condition()));
    EBound->SetText(FloatToStr(SeriesBand->BoundValue()));
    // Repeats the rule of the CBSeries2 handler, so the box starts in the right state before the
    // user has changed anything.
    EBound->SetEnabled(SeriesBand->Series2() == nullptr);
    Transp.SetPosition(SeriesBand->Transparency());
    CreatingForm = false;
}

// --- gantt ----------------------------------------------------------------------------------

TGanttToolEditor::TGanttToolEditor(::TComponent* AOwner) : TSeriesToolEditor(AOwner)
{
    SetName(QStringLiteral("GanttToolEditor"));
    MinPixels = AddNumberBox(this, "Edit1", "UpDown1", 8, 40, QStringLiteral("&Resize pixels tolerance:"), 0, 100,
                             [this](int v) { GanttTool->SetMinPixels(v); }, 150);
    // Shown until FormShow loads the tool's real tolerance.
    MinPixels.SetPosition(5);
    CBAllowDrag = AddCheck(this, "CBAllowDrag", 8, 70, QStringLiteral("Allow &Drag"),
                           [this](bool on) { GanttTool->SetAllowDrag(on); });
    CBAllowResize = AddCheck(this, "CBAllowResize", 8, 92, QStringLiteral("Allow &Resize"),
                             [this](bool on) { GanttTool->SetAllowResize(on); });
    // The getter can be asked before a tool is set and then answers crDefault, while the setter
    // expects a tool.
    CBCursorDrag = AddCursorChoice(this, "CBCursorDrag", "SpeedButton1", 130, 68, QStringLiteral("&Cursor:"),
                                   [this]() -> int { return GanttTool ? GanttTool->CursorDrag() : ::crDefault; },
                                   [this](int v) { GanttTool->SetCursorDrag(v); }, nullptr, 56);
    CBCursorResize = AddCursorChoice(this, "CBCursorResize", "SpeedButton2", 130, 92, QStringLiteral("C&ursor:"),
                                     [this]() -> int { return GanttTool ? GanttTool->CursorResize() : ::crDefault; },
                                     [this](int v) { GanttTool->SetCursorResize(v); }, nullptr, 56);
}

void TGanttToolEditor::FormShow()
{
    CreatingForm = true;
    TSeriesToolEditor::FormShow();
    GanttTool = TagObject<TGanttTool>(this);
    if (!GanttTool)
        return;
    // Fills the base form's series list for the Gantt class, with the tool's current series as the
    // selection. It must come after the base FormShow, which would otherwise have the last word on
    // that list.
    FillSeries(CBSeries, &TGanttSeries::StaticClassInfo(), true, GanttTool->Series());
    MinPixels.SetPosition(GanttTool->MinPixels());
    CBAllowDrag->SetChecked(GanttTool->AllowDrag());
    CBAllowResize->SetChecked(GanttTool->AllowResize());
    // Both cursor lists are refreshed only now, because their getters return crDefault until
    // GanttTool is set.
    RefreshCursors();
    CreatingForm = false;
}

// --- pie ------------------------------------------------------------------------------------

TPieToolEditor::TPieToolEditor(::TComponent* AOwner) : TToolEditorForm(AOwner)
{
    SetName(QStringLiteral("PieToolEditor"));
    SetAlign(alClient);
    SetClientWidth(320);
    SetClientHeight(200);
    PageControl1 = AddPages(this, "PageControl1");
    TabOptions = AddTab(PageControl1, "TabOptions", "Options");
    TabBorder = AddTab(PageControl1, "TabBorder", "Border");
    Label1 = MakeCtl<::TLabel>(this, TabOptions, "Label1", 8, 12, 70, 13, QStringLiteral("&Pie Series:"));
    CBPieSeries = MakeCtl<TComboFlat>(this, TabOptions, "CBPieSeries", 84, 8, 160, 21);
    CBPieSeries->SetStyle(csDropDownList);
    Label1->SetFocusControl(CBPieSeries);
    CBPieSeries->OnChange = [this](::TObject*) {
        // The tool is touched only while Editing() holds, so selecting an entry during loading
        // does not write back to it. An entry without an object sets a null series.
        if (Editing())
            Tool->SetSeries(dynamic_cast<TChartSeries*>(CBPieSeries->SelectedObject()));
    };
    RGStyle = AddRadios(TabOptions, "RGStyle", 8, 40, 236, 40, QStringLiteral("&Style:"), {"Focus", "Explode"},
                        [this](int i) {
                            // "Focus" is index 0 and "Explode" is index 1, cast straight to
                            // TPieToolStyle, so the captions must keep the enum's order.
                            if (i >= 0)
                                Tool->SetStyle(TPieToolStyle(i));
                        });
    RGStyle->SetColumns(2);
    OnFirstShow(TabBorder, [this](::TTabSheet* tab) { TPenDialog::InsertForm(Tool->Pen(), tab); });
    PageControl1->SetActivePage(TabOptions);
    OnShow = [this](::TObject*) { FormShow(); };
}

void TPieToolEditor::FormShow()
{
    CreatingForm = true;
    Tool = TagObject<TPieTool>(this);
    // Replaces the caption given in the constructor, and does so before the tool test, so the
    // label reads the same with or without a tool.
    Label1->SetCaption(DuzMsg_GalleryPie);
    if (!Tool) {
        // With no tool there is no chart to list series from, so the list is disabled, and
        // CreatingForm stays true to hold back its handler.
        CBPieSeries->SetEnabled(false);
        return;
    }
    // Borrowed as a static helper, since this form does not derive from TSeriesToolEditor. The
    // class argument is the pie series, and the tool's current series is passed as the selection.
    TSeriesToolEditor::FillSeriesOfClass(CBPieSeries, Tool->ParentChart(), &TPieSeries::StaticClassInfo(), true,
                                         Tool->Series());
    RGStyle->SetItemIndex(int(Tool->Style()));
    CreatingForm = false;
}

}  // namespace duz
