/*
 * Builds three tool editors in code and ties their controls to the tool being edited. Each
 * constructor creates the controls with handlers that write changes straight into the tool, and
 * each FormShow then fetches the tool with TagObject and copies its state into the controls.
 * CreatingForm is raised during that copy, so that filling a control is not taken for user input,
 * and it stays raised when there is no tool. Several pen and brush pages are built when first
 * opened, because they need the tool, which the constructors do not have yet.
 */
#include "chart/editors/tools/AxisBreaksEditor.h"

#include "chart/canvas/DuzPen.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/FontEditor.h"
#include "chart/editors/pages/LegendPage.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/engine/Axis.h"
#include "chart/engine/Legend.h"
#include "chart/engine/SeriesSource.h"
#include "chart/tools/AxisBreaksTool.h"
#include "chart/tools/DataTableTool.h"
#include "chart/tools/ScrollBarTools.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

namespace duz {

// --- axis breaks ---------------------------------------------------------------------------

TAxisBreaksEditor::TAxisBreaksEditor(::TComponent* AOwner) : TAxisToolEditor(AOwner)
{
    // The base constructor has already named the form and built PanelTop with the axis list; this
    // replaces the name and adds the controls for the breaks.
    SetName(QStringLiteral("AxisBreaksEditor"));
    // Starts at 304, four pixels right of the base class's border button, which covers 204 to 300
    // on the same panel.
    BBrush = MakeCtl<::TButton>(this, PanelTop, "BBrush", 304, 3, 90, 25, QStringLiteral("&Pattern..."));
    // BreaksTool is read when the button is clicked, so the handler can be installed here although
    // FormShow assigns the tool later.
    BBrush->OnClick = [this](::TObject*) {
        if (BreaksTool)
            EditChartBrush(this, BreaksTool->Brush());
    };
    auto* group = MakeCtl<::TGroupBox>(this, this, "GroupBreaks", 8, 40, 384, 200, QStringLiteral("&Breaks:"));
    // A line's position in this list is also the index of its break in the tool's collection. The
    // handlers below depend on that, so the list must not be sorted or filtered.
    LBreaks = MakeCtl<::TCheckListBox>(this, group, "LBreaks", 8, 18, 120, 170);
    // The buttons and the gap share a bar beside the list; the edges of the selected break
    // sit on a panel below it.
    auto* bar = MakeFlatPanel(this, group, "PanelBar", alNone, 132, 14, 248, 34);
    SpeedButton1 = MakeCtl<::TSpeedButton>(this, bar, "SpeedButton1", 4, 4, 25, 25, QStringLiteral("+"));
    SBDelete = MakeCtl<::TSpeedButton>(this, bar, "SBDelete", 32, 4, 25, 25, QStringLiteral("-"));
    auto* gap = MakeCtl<::TLabel>(this, bar, "LabelGap", 68, 10, 40, 13, QStringLiteral("&Gap:"));
    TrackBar1 = MakeCtl<::TTrackBar>(this, bar, "TrackBar1", 108, 4, 136, 26);
    gap->SetFocusControl(TrackBar1);
    // The range of the track bar caps the gap that can be picked here at 100; the frequency only
    // spaces the tick marks.
    TrackBar1->SetMax(100);
    TrackBar1->SetFrequency(10);
    auto* lower = MakeFlatPanel(this, group, "PanelLower", alNone, 132, 52, 248, 62);
    LabelStart = MakeCtl<::TLabel>(this, lower, "LabelStart", 4, 8, 50, 13, QStringLiteral("&Start:"));
    EStart = MakeCtl<::TEdit>(this, lower, "EStart", 58, 4, 120, 21);
    LabelEnd = MakeCtl<::TLabel>(this, lower, "LabelEnd", 4, 36, 50, 13, QStringLiteral("&End:"));
    EEnd = MakeCtl<::TEdit>(this, lower, "EEnd", 58, 32, 120, 21);
    LabelStart->SetFocusControl(EStart);
    LabelEnd->SetFocusControl(EEnd);
    LBreaks->OnClick = [this](::TObject*) { LBreaksClick(); };
    // Ticking a line enables or disables the break with the same index. The range check covers a
    // list without a selection, where ItemIndex is -1.
    LBreaks->OnClickCheck = [this](::TObject*) {
        const int index = LBreaks->ItemIndex();
        if (Editing() && index >= 0 && index < BreaksTool->Breaks()->Count())
            BreaksTool->Breaks()->Get(index)->SetEnabled(LBreaks->Checked(index));
    };
    SpeedButton1->OnClick = [this](::TObject*) { AddClick(); };
    SBDelete->OnClick = [this](::TObject*) { DeleteClick(); };
    TrackBar1->OnChange = [this](::TObject*) {
        if (Editing())
            BreaksTool->SetGapSize(TrackBar1->Position());
    };
    EStart->OnChange = [this](::TObject*) { EStartChange(); };
    EEnd->OnChange = [this](::TObject*) { EEndChange(); };
}

// Loads the tool into the form. The flag goes up before the inherited part, which fills the axis
// list, and comes down only once the breaks are listed and a line is chosen. BreaksTool has to be
// assigned before FillBreaks, which uses it unchecked.
void TAxisBreaksEditor::FormShow()
{
    CreatingForm = true;
    TAxisToolEditor::FormShow();
    BreaksTool = TagObject<TAxisBreaksTool>(this);
    if (BreaksTool) {
        TrackBar1->SetPosition(BreaksTool->GapSize());
        FillBreaks();
        // Selects the first break, or nothing when the tool has none.
        LBreaks->SetItemIndex(BreaksTool->Breaks()->Count() > 0 ? 0 : -1);
    }
    CreatingForm = BreaksTool == nullptr;
    // Needed without a tool as well: SelectedBreak then returns null, and the edge controls and
    // the delete button are blanked or disabled.
    LBreaksClick();
}

void TAxisBreaksEditor::FillBreaks()
{
    LBreaks->Items()->Clear();
    for (int i = 0; i < BreaksTool->Breaks()->Count(); ++i) {
        LBreaks->Items()->Add(QString::number(i));
        LBreaks->SetChecked(i, BreaksTool->Breaks()->Get(i)->Enabled());
    }
}

// Maps the selected line to its break. The result is null without a tool, without a selection, or
// when the index is past the end of the collection, so callers need just one test. The pointer is
// borrowed from the collection and is not valid after that break is deleted.
TAxisBreak* TAxisBreaksEditor::SelectedBreak() const
{
    const int index = LBreaks->ItemIndex();
    if (!BreaksTool || index < 0 || index >= BreaksTool->Breaks()->Count())
        return nullptr;
    return BreaksTool->Breaks()->Get(index);
}

// Decides whether edge values are shown and parsed as dates. Without a tool or an axis the answer
// is false and they are handled as plain numbers.
bool TAxisBreaksEditor::DateTimeAxis() const
{
    return BreaksTool && BreaksTool->Axis() && BreaksTool->Axis()->IsDateTime();
}

QString TAxisBreaksEditor::ValueText(double Value) const
{
    return DateTimeAxis() ? DateToStr(Value) : FloatToStr(Value);
}

// Brings the edge controls in line with the selected break. It does not run by itself when code
// changes ItemIndex, so FormShow, AddClick and DeleteClick call it explicitly.
void TAxisBreaksEditor::LBreaksClick()
{
    TAxisBreak* selected = SelectedBreak();
    // SetText sets off the same OnChange handlers as typing, so the flag is raised around it. The
    // old value is put back rather than false, because without a tool the flag has to stay raised.
    const bool old = std::exchange(CreatingForm, true);
    for (::TControl* c : std::initializer_list<::TControl*>{EStart, EEnd, LabelStart, LabelEnd, SBDelete})
        c->SetEnabled(selected != nullptr);
    EStart->SetText(selected ? ValueText(selected->StartValue()) : QString());
    EEnd->SetText(selected ? ValueText(selected->EndValue()) : QString());
    CreatingForm = old;
}

// Appends a break running from 0 to 0 and selects it, ready for its edges to be typed. With two
// breaks present the new one gets index 2, which is Count() - 1 after the call to Add.
void TAxisBreaksEditor::AddClick()
{
    if (!BreaksTool)
        return;
    BreaksTool->Breaks()->Add(0, 0);
    FillBreaks();
    LBreaks->SetItemIndex(BreaksTool->Breaks()->Count() - 1);
    LBreaksClick();
}

void TAxisBreaksEditor::DeleteClick()
{
    TAxisBreak* selected = SelectedBreak();
    if (!selected)
        return;
    // Read before the deletion, since FillBreaks clears the list and its selection. The pointer
    // above serves only as a check and is not used once the break is gone.
    const int index = LBreaks->ItemIndex();
    BreaksTool->Breaks()->Delete(index);
    FillBreaks();
    // The line above the deleted one; none after deleting the first.
    LBreaks->SetItemIndex(index - 1);
    LBreaksClick();
    BreaksTool->Repaint();
}

// The two kinds of axis fail differently. The numeric branch cannot fail, while the date branch
// leaves Value unassigned when it returns false, so the caller must test the result before storing
// it.
bool TAxisBreaksEditor::ReadValue(const QString& Text, double Old, double& Value) const
{
    if (!DateTimeAxis()) {
        Value = StrToFloatDef(Text, Old);
        return true;
    }
    try {
        Value = StrToDateTime(Text);
        return true;
    } catch (const EConvertError& e) {
        ShowMessageUser(QString::fromUtf8(e.what()));
        return false;
    }
}

// Handles a change in either edge box. The other edge is moved first if needed, then the typed one
// is stored. With a break from 2 to 5, typing 8 as the start puts 8 into the end box; its OnChange
// enters this method again and stores the end as 8, and then the outer call stores the start,
// giving 8 to 8. The nested call moves nothing back, because 8 is not below the old start of 2.
void TAxisBreaksEditor::EdgeChange(bool Start)
{
    TAxisBreak* selected = SelectedBreak();
    // Stops here when code fills the boxes, as LBreaksClick does, and when there is no break to
    // write to.
    if (!Editing() || !selected)
        return;
    ::TEdit* edit = Start ? EStart : EEnd;
    ::TEdit* other = Start ? EEnd : EStart;
    const QString text = edit->Text();
    // A start beyond the end (or an end before the start) moves the other edge with it.
    double typed = 0;
    // The silent parse is used for the comparison, so an unfinished date neither moves the other
    // edge nor raises a message at this point; ReadValue reports it below.
    if (!DateTimeAxis() || TryStrToDateTime(text, typed)) {
        // Unreadable text falls back to the edge's stored value, which moves nothing as long as
        // the break is in order.
        if (!DateTimeAxis())
            typed = StrToFloatDef(text, Start ? selected->StartValue() : selected->EndValue());
        // Strict comparisons: equal edges are allowed and leave the other box alone.
        if (Start ? typed > selected->EndValue() : typed < selected->StartValue())
            other->SetText(text);
    }
    // By now the other edge has been moved out of the way, so storing this one does not put the
    // start past the end.
    double value = 0;
    if (ReadValue(text, Start ? selected->StartValue() : selected->EndValue(), value)) {
        if (Start)
            selected->SetStartValue(value);
        else
            selected->SetEndValue(value);
    }
}

void TAxisBreaksEditor::EStartChange()
{
    EdgeChange(true);
}

void TAxisBreaksEditor::EEndChange()
{
    EdgeChange(false);
}

// --- data table ---------------------------------------------------------------------------

TDataTableEditor::TDataTableEditor(::TComponent* AOwner) : TToolEditorForm(AOwner)
{
    SetName(QStringLiteral("DataTableEditor"));
    SetCaption(QStringLiteral("DataTable editor"));
    SetAlign(alClient);
    SetClientWidth(299);
    SetClientHeight(227);
    PageControl1 = AddPages(this, "PageControl1");
    TabFormat = AddTab(PageControl1, "TabFormat", "Format");
    TabLegend = AddTab(PageControl1, "TabLegend", "Legend");
    TabText = AddTab(PageControl1, "TabText", "Text");
    TabRows = AddTab(PageControl1, "TabRows", "Rows");
    TabColumns = AddTab(PageControl1, "TabColumns", "Columns");
    // The handlers here look up Tool when they run, so they can be installed while it is still
    // null.
    CBInverted = AddCheck(TabFormat, "CBInverted", 8, 8, QStringLiteral("&Inverted"), [this](bool on) { Tool->SetInverted(on); });
    auto* group = MakeCtl<::TGroupBox>(this, TabFormat, "GroupPosition", 8, 32, 200, 110, QStringLiteral("Position:"));
    CBAutoPos = AddCheck(group, "CBAutoPos", 8, 20, QStringLiteral("&Automatic"), [this](bool on) {
        // The tool is changed first, since EnablePosition reads the mode back from it to decide
        // whether the two boxes are usable.
        Tool->SetAutoPosition(on);
        EnablePosition();
    });
    // The boxes write to the tool only in manual mode, so a change in a box cannot override an
    // automatic position.
    Left = AddNumberBox(group, "Edit1", "UDLeft", 8, 44, QStringLiteral("&Left:"), -1000, 1000, [this](int v) {
        if (!Tool->AutoPosition())
            Tool->SetLeft(v);
    }, 60);
    Top = AddNumberBox(group, "Edit2", "UDTop", 8, 72, QStringLiteral("&Top:"), -1000, 1000, [this](int v) {
        if (!Tool->AutoPosition())
            Tool->SetTop(v);
    }, 60);
    PageLegend = AddPages(TabLegend, "PageLegend");
    TabLegendFormat = AddTab(PageLegend, "TabLegendFormat", "Format");
    TabLegendSymbol = AddTab(PageLegend, "TabLegendSymbol", "Symbol");
    TabLegendText = AddTab(PageLegend, "TabLegendText", "Text");
    CBLegVisible = AddCheck(TabLegendFormat, "CBLegVisible", 8, 8, QStringLiteral("&Visible"),
                            [this](bool on) { Tool->Legend()->SetVisible(on); });
    CBFontColor = AddCheck(TabLegendFormat, "CBFontColor", 8, 30, QStringLiteral("Font Series &Color"),
                           [this](bool on) { Tool->Legend()->SetFontSeriesColor(on); });
    CBOtherSide = AddCheck(TabLegendFormat, "CBOtherSide", 8, 52, QStringLiteral("&Other Side"),
                           [this](bool on) { Tool->Legend()->SetOtherSide(on); });
    // The pen forms are created when their page is first opened, at which time Tool has been
    // assigned by FormShow.
    OnFirstShow(TabRows, [this](::TTabSheet* tab) { TPenDialog::InsertForm(Tool->RowPen(), tab); });
    OnFirstShow(TabColumns, [this](::TTabSheet* tab) { TPenDialog::InsertForm(Tool->ColumnPen(), tab); });
    // FormShow is not virtual in this class and its base is not the axis editor, so the form hooks
    // the event itself.
    OnShow = [this](::TObject*) { FormShow(); };
}

// Fills the form from the tool and returns to the first page of both page controls at each
// showing.
void TDataTableEditor::FormShow()
{
    CreatingForm = true;
    PageControl1->SetActivePage(TabFormat);
    PageLegend->SetActivePage(TabLegendFormat);
    if ((Tool = TagObject<TDataTableTool>(this))) {
        CBInverted->SetChecked(Tool->Inverted());
        CBLegVisible->SetChecked(Tool->Legend()->Visible());
        CBFontColor->SetChecked(Tool->Legend()->FontSeriesColor());
        CBOtherSide->SetChecked(Tool->Legend()->OtherSide());
        // Inside the check because EnablePosition uses Tool without testing it.
        EnablePosition();
        // The symbol and font pages are there as soon as the form shows.
        if (TabLegendSymbol->ControlCount() == 0)
            TSymbolEditor::InsertForm(Tool->Legend()->Symbol(), TabLegendSymbol);
        // An empty page means that its editor has not been built yet. On a later showing the page
        // has controls, so no second editor is put on top of the first.
        if (TabLegendText->ControlCount() == 0)
            InsertDuzFontEditor(TabLegendText)->RefreshControls(Tool->Legend()->Font());
        if (TabText->ControlCount() == 0)
            InsertDuzFontEditor(TabText)->RefreshControls(Tool->Font());
    }
    CreatingForm = Tool == nullptr;
}

// Brings the position controls in line with the tool's mode. It runs from FormShow and from the
// automatic box's own handler, so it raises CreatingForm while it sets that box and then restores
// the previous value.
void TDataTableEditor::EnablePosition()
{
    const bool old = std::exchange(CreatingForm, true);
    const bool automatic = Tool->AutoPosition();
    CBAutoPos->SetChecked(automatic);
    Left.SetEnabled(!automatic);
    Top.SetEnabled(!automatic);
    // In automatic mode the boxes keep their old numbers, greyed out; switching to manual loads
    // the tool's position at that moment as the starting point.
    if (!automatic) {
        Left.SetPosition(Tool->Left());
        Top.SetPosition(Tool->Top());
    }
    CreatingForm = old;
}

// --- scroll bars --------------------------------------------------------------------------

TScrollbarEditor::TScrollbarEditor(::TComponent* AOwner) : TToolEditorForm(AOwner)
{
    SetName(QStringLiteral("ScrollbarEditor"));
    SetAlign(alClient);
    SetClientWidth(528);
    SetClientHeight(328);
    PageControl1 = AddPages(this, "PageControl1");
    TabOptions = AddTab(PageControl1, "TabOptions", "Options");
    TabFormat = AddTab(PageControl1, "TabFormat", "Format");
    TabThumb = AddTab(PageControl1, "TabThumb", "Thumb");
    Size = AddNumberBox(TabOptions, "Edit1", "UDSize", 8, 8, QStringLiteral("&Size:"), 1, 300,
                        [this](int v) { Tool->SetSize(v); });
    // InitialDelay, like AutoRepeat below, is a plain member of the tool, so writing it runs no
    // setter code.
    Delay = AddNumberBox(TabOptions, "Edit2", "UDDelay", 8, 36, QStringLiteral("&Initial delay:"), 0, 5000,
                         [this](int v) { Tool->InitialDelay = v; }, 90, 25);
    CBAuto = AddCheck(TabOptions, "CBAuto", 8, 66, QStringLiteral("A&uto-repeat"), [this](bool on) { Tool->AutoRepeat = on; });
    CBArrows = AddCheck(TabOptions, "CBArrows", 8, 88, QStringLiteral("&Arrows"), [this](bool on) { Tool->SetArrows(on); });

    auto* formatTop = MakeFlatPanel(this, TabFormat, "PanelFormat", alTop, 0, 0, 500, 34);
    // Has no handler here; FormShow links it to the tool's color property.
    ButtonColor1 = MakeCtl<TButtonColor>(this, formatTop, "ButtonColor1", 8, 4, 110, 25, QStringLiteral("Back &Color..."));
    PageFormat = AddPages(TabFormat, "PageFormat");
    TabBorder = AddTab(PageFormat, "TabBorder", "Border");
    TabBack = AddTab(PageFormat, "TabBack", "Back");
    TabArrows = AddTab(PageFormat, "TabArrows", "Arrows");
    TabDisabled = AddTab(PageFormat, "TabDisabled", "Disabled");
    OnFirstShow(TabBorder, [this](::TTabSheet* tab) { TPenDialog::InsertForm(Tool->Pen(), tab); });
    OnFirstShow(TabBack, [this](::TTabSheet* tab) { TBrushDialog::AddDialog(Tool->Brush(), tab); });
    OnFirstShow(TabArrows, [this](::TTabSheet* tab) { TBrushDialog::AddDialog(Tool->ArrowBrush(), tab); });
    OnFirstShow(TabDisabled, [this](::TTabSheet* tab) { TBrushDialog::AddDialog(Tool->DisabledArrow(), tab); });

    PageThumb = AddPages(TabThumb, "PageThumb");
    TabThumbOptions = AddTab(PageThumb, "TabThumbOptions", "Options");
    TabThumbBorder = AddTab(PageThumb, "TabThumbBorder", "Border");
    TabThumbPattern = AddTab(PageThumb, "TabThumbPattern", "Pattern");
    ThumbSize = AddNumberBox(TabThumbOptions, "EThumbSize", "UDThumbSize", 8, 8, QStringLiteral("&Size:"), 0, 30000,
                             [this](int v) { Tool->SetThumbSize(v); });
    ThumbSize.Label->SetName(QStringLiteral("LThumbSize"));
    // The item index is cast directly to TBevelCut, so the order of the names must follow the
    // enum; Lowered at index 1 becomes TBevelCut(1). An index of -1, meaning no selection, is
    // ignored.
    CBBevel = AddList(TabThumbOptions, "CBBevel", 8, 36, QStringLiteral("B&evel:"), {"None", "Lowered", "Raised"},
                      [this](int i) {
                          if (i >= 0)
                              Tool->SetBevel(TBevelCut(i));
                      });
    // The same index-to-enum mapping: Thumb 1 is TScrollThumbStyle(1). A new style must be added
    // at the same position in both the enum and this list.
    CBStyle = AddList(TabThumbOptions, "CBStyle", 8, 64, QStringLiteral("&Style:"),
                      {"Custom", "Thumb 1", "Thumb 2", "Thumb 3", "Thumb 4"}, [this](int i) {
                          if (i >= 0)
                              Tool->Thumb()->SetStyle(TScrollThumbStyle(i));
                      });
    RoundSize = AddNumberBox(TabThumbOptions, "ERoundSize", "UDRoundSize", 8, 92, QStringLiteral("&Round Size:"), 0, 300,
                             [this](int v) { Tool->SetRoundSize(v); });
    OnFirstShow(TabThumbBorder, [this](::TTabSheet* tab) { TPenDialog::InsertForm(Tool->Thumb()->Pen(), tab); });
    OnFirstShow(TabThumbPattern, [this](::TTabSheet* tab) { TBrushDialog::AddDialog(Tool->Thumb()->Brush(), tab); });
    // The starting pages are chosen once here and not in FormShow, so showing the form again does
    // not reset them.
    PageControl1->SetActivePage(TabOptions);
    PageFormat->SetActivePage(TabBorder);
    PageThumb->SetActivePage(TabThumbOptions);
    OnShow = [this](::TObject*) { FormShow(); };
}

// Copies the tool's settings into the controls with CreatingForm raised. The pen and brush pages
// are not touched, as they take their objects from the tool when first opened.
void TScrollbarEditor::FormShow()
{
    CreatingForm = true;
    if ((Tool = TagObject<TDuzScrollBar>(this))) {
        Size.SetPosition(Tool->Size());
        Delay.SetPosition(Tool->InitialDelay);
        CBAuto->SetChecked(Tool->AutoRepeat);
        CBArrows->SetChecked(Tool->Arrows());
        // The property is found by its name as text, so renaming it in the tool would not cause a
        // compile error here.
        ButtonColor1->LinkProperty(Tool, QStringLiteral("BackColor"));
        ThumbSize.SetPosition(Tool->ThumbSize());
        // The reverse of the cast in the list's handler, with the same dependence on the order of
        // the items.
        CBBevel->SetItemIndex(int(Tool->Bevel()));
        CBStyle->SetItemIndex(int(Tool->Thumb()->Style()));
        RoundSize.SetPosition(Tool->RoundSize());
    }
    CreatingForm = Tool == nullptr;
}

// A number box is not a control itself, so its label, edit and up-down have to be hidden one by
// one. FormShow still fills the hidden box.
void TScrollbarEditor::HideThumbSize()
{
    ShowControls(false, {ThumbSize.Label, ThumbSize.Edit, ThumbSize.UpDown});
}

}  // namespace duz
