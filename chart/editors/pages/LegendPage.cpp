/*
 * Builds two editor forms in code, one for a chart's legend and one for the legend's symbol, which
 * the legend form embeds in its Symbols page. Values go from the legend into the controls in
 * FormShow, RefreshSymbol and the Show and Fill methods, and come back through the handlers
 * attached in the constructors. Each form has a CreatingForm flag that keeps the two directions
 * apart: while it is set, a value control that changes writes nothing back. Editors for pens,
 * gradient, shadows, title and format are created when their page is first opened. The Items page
 * keeps its list box parallel to the legend's own items and edits the selected one directly.
 */
#include "chart/editors/pages/LegendPage.h"

#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/FontEditor.h"
#include "chart/editors/properties/GradientEditor.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/properties/ShadowEditor.h"
#include "chart/editors/properties/ShapeEditor.h"
#include "chart/engine/DuzPanel.h"
#include "chart/engine/Legend.h"
#include "chart/engine/SeriesDraw.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <algorithm>

namespace duz {

namespace {
// A caption, an edit and its up-down in one row.
::TUpDown* numberRow(::TForm* Form, ::TWinControl* Parent, int Left, int Top, int LabelWidth, const char* LabelName,
                     const QString& Caption, const char* EditName, const char* UpDownName, int Min, int Max,
                     ::TEdit*& Edit, ::TLabel** Label = nullptr)
{
    // The label sits 4 pixels lower than the edit so that its 13 pixel text lines up with the
    // middle of the 21 pixel box.
    auto* label = MakeCtl<::TLabel>(Form, Parent, LabelName, Left, Top + 4, LabelWidth, 13, Caption);
    Edit = MakeCtl<::TEdit>(Form, Parent, EditName, Left + LabelWidth + 4, Top, 44, 21);
    // The up-down touches the right side of the edit: with Left 8 and LabelWidth 92 the edit
    // covers 104 to 148 and the up-down starts at 148.
    auto* ud = MakeCtl<::TUpDown>(Form, Parent, UpDownName, Left + LabelWidth + 48, Top, 17, 21);
    ud->SetMin(Min);
    ud->SetMax(Max);
    // Once associated, the edit and the up-down show the same number, so handlers can hang on the
    // edit's OnChange and still read the value from the up-down's Position.
    ud->SetAssociate(Edit);
    label->SetFocusControl(Edit);
    // Label is an optional output for callers that later enable or disable the caption together
    // with its edit, as the column width rows do.
    if (Label)
        *Label = label;
    return ud;
}

::TLabel* caption(::TForm* Form, ::TWinControl* Parent, const char* Name, int Left, int Top, int Width,
                  const QString& Text, ::TWinControl* Focus)
{
    auto* l = MakeCtl<::TLabel>(Form, Parent, Name, Left, Top + 4, Width, 13, Text);
    // The focus control receives the keyboard focus when the accelerator marked with & in the text
    // is pressed, so it must exist before its caption is made.
    l->SetFocusControl(Focus);
    return l;
}

// Styles with two parts in a legend line, and the one with three.
bool twoParts(int Style)
{
    // The numbers are text style positions in the order of CBLegStyle: 1 to 4 run from "Left
    // Value" to "Right Percent", 8 to 11 from "X and Value" to "X and Value and Text". Style 11
    // has three parts and is included because it needs the second one too; ColumnWidths tests for
    // the third separately.
    return (Style >= 1 && Style <= 4) || (Style >= 8 && Style <= 11);
}
}  // namespace

// --- symbol editor ----------------------------------------------------------------------

TSymbolEditor::TSymbolEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    // The constructor makes the controls but gives them no symbol. Until RefreshSymbol sets
    // Symbol, the handlers attached below find it null and do nothing.
    SetName(QStringLiteral("SymbolEditor"));
    SetCaption(QStringLiteral("Legend Symbol Editor"));
    SetClientWidth(400);
    SetClientHeight(230);
    PageControl1 = MakeCtl<::TPageControl>(this, this, "PageControl1", 0, 0, 400, 230);
    PageControl1->SetAlign(alClient);
    TabOptions = MakeSheet(this, PageControl1, "TabOptions", "Options");
    TabSize = MakeSheet(this, PageControl1, "TabSize", "Size");
    TabBorder = MakeSheet(this, PageControl1, "TabBorder", "Border");
    TabGradient = MakeSheet(this, PageControl1, "TabGradient", "Gradient");
    TabShadow = MakeSheet(this, PageControl1, "TabShadow", "Shadow");
    TabEmboss = MakeSheet(this, PageControl1, "TabEmboss", "Emboss");
    // The first page is chosen before PageControl1 has an OnChange handler, so no embedded editor
    // is requested while the form is being built.
    PageControl1->SetActivePage(TabOptions);

    CBSymbolPos = MakeListCombo(this, TabOptions, "CBSymbolPos", 80, 8, 90, {"Left", "Right"});
    caption(this, TabOptions, "LSymbolPos", 8, 8, 68, QStringLiteral("&Position:"), CBSymbolPos);
    CBContinuous = MakeCtl<::TCheckBox>(this, TabOptions, "CBContinuous", 8, 40, 130, 17, QStringLiteral("&Continuous"));
    CBVisible = MakeCtl<::TCheckBox>(this, TabOptions, "CBVisible", 8, 62, 130, 17, QStringLiteral("&Visible"));
    CBSymPen = MakeCtl<::TCheckBox>(this, TabOptions, "CBSymPen", 8, 84, 130, 17, QStringLiteral("&Default border"));
    CBImages = MakeCtl<::TCheckBox>(this, TabOptions, "CBImages", 8, 106, 130, 17, QStringLiteral("Use &Images"));

    // Both sizes are limited to 0 to 100 whichever unit is selected, because the range is not
    // changed when the units combo switches between percent and pixels.
    UDColWi = numberRow(this, TabSize, 8, 8, 50, "LColWi", QStringLiteral("&Width:"), "SEColWi", "UDColWi", 0, 100, SEColWi);
    UDColHe = numberRow(this, TabSize, 8, 36, 50, "LColHe", QStringLiteral("&Height:"), "SEColHe", "UDColHe", 0, 100, SEColHe);
    UDColWi->SetIncrement(5);
    UDColHe->SetIncrement(5);
    CBColWUnits = MakeListCombo(this, TabSize, "CBColWUnits", 130, 8, 80, {"Percent", "Pixels"});
    CBColHUnits = MakeListCombo(this, TabSize, "CBColHUnits", 130, 36, 80, {"Percent", "Pixels"});
    CBSquared = MakeCtl<::TCheckBox>(this, TabSize, "CBSquared", 8, 68, 100, 17, QStringLiteral("&Squared"));

    CBSymbolPos->OnChange = [this](::TObject*) {
        if (Symbol && !CreatingForm) {
            // Only entry 1 means right; entry 0 and an empty selection (-1) both give spLeft. The
            // two units combos below use the same pattern, with percent as the fallback.
            Symbol->SetPosition(CBSymbolPos->ItemIndex() == 1 ? spRight : spLeft);
            Changed();
        }
    };
    // Shared wiring for the check boxes: each handler keeps its own box and a pointer to the
    // symbol's setter, so a new boolean option needs only a box, one call here and a line in
    // RefreshSymbol.
    auto check = [this](::TCheckBox* box, void (TLegendSymbol::*setter)(bool)) {
        box->OnClick = [this, box, setter](::TObject*) {
            if (Symbol && !CreatingForm) {
                (Symbol->*setter)(box->Checked());
                Changed();
            }
        };
    };
    check(CBContinuous, &TLegendSymbol::SetContinuous);
    check(CBVisible, &TLegendSymbol::SetVisible);
    check(CBSymPen, &TLegendSymbol::SetDefaultPen);
    check(CBImages, &TLegendSymbol::SetUseImages);
    check(CBSquared, &TLegendSymbol::SetSquared);
    SEColWi->OnChange = [this](::TObject*) {
        if (Symbol && !CreatingForm) {
            // The number comes from the up-down and not from the edit's text, so no text has to be
            // converted here.
            Symbol->SetWidth(UDColWi->Position());
            Changed();
        }
    };
    SEColHe->OnChange = [this](::TObject*) {
        if (Symbol && !CreatingForm) {
            Symbol->SetHeight(UDColHe->Position());
            Changed();
        }
    };
    CBColWUnits->OnChange = [this](::TObject*) {
        if (Symbol && !CreatingForm) {
            Symbol->SetWidthUnits(CBColWUnits->ItemIndex() == 1 ? lcsPixels : lcsPercent);
            Changed();
        }
    };
    CBColHUnits->OnChange = [this](::TObject*) {
        if (Symbol && !CreatingForm) {
            Symbol->SetHeightUnits(CBColHUnits->ItemIndex() == 1 ? lcsPixels : lcsPercent);
            Changed();
        }
    };
    PageControl1->OnChange = [this](::TObject*) { PageControl1Change(); };
    // FormShow is the step that finally clears CreatingForm, so it has to run before edits made by
    // the user reach the symbol.
    OnShow = [this](::TObject*) { FormShow(); };
}

// Creates an editor that fills AParent. Its owner is the owner of AParent, normally the
// surrounding form, so it lives as long as that form unless it is freed earlier.
TSymbolEditor* TSymbolEditor::InsertForm(TLegendSymbol* ASymbol, ::TWinControl* AParent)
{
    auto* editor = new TSymbolEditor(AParent->Owner());
    editor->SetAlign(alClient);
    // The symbol is loaded before the form is embedded, so the controls already hold its values
    // when the editor appears.
    editor->RefreshSymbol(ASymbol);
    AddFormTo(editor, AParent, ASymbol);
    return editor;
}

// Called by the handlers after each write. The symbol does not draw itself, so its Parent is
// invalidated, and a symbol without a parent is simply left alone.
void TSymbolEditor::Changed()
{
    if (Symbol && Symbol->Parent)
        Symbol->Parent->Invalidate();
}

// Loads ASymbol into the controls and makes it the one being edited. It can be called again with
// another symbol; a null argument keeps the current symbol and its values.
void TSymbolEditor::RefreshSymbol(TLegendSymbol* ASymbol)
{
    if (!ASymbol)
        return;
    Symbol = ASymbol;
    // The flag is saved and restored instead of being cleared, so a call made while the form is
    // still loading does not switch the handlers on too early.
    const bool creating = CreatingForm;
    CreatingForm = true;
    UDColWi->SetPosition(ASymbol->Width());
    // Enum values are used directly as item indexes here and for the height units and position, so
    // the combo entries must stay in the order of the enums.
    CBColWUnits->SetItemIndex(ASymbol->WidthUnits());
    UDColHe->SetPosition(ASymbol->Height());
    CBColHUnits->SetItemIndex(ASymbol->HeightUnits());
    CBSymbolPos->SetItemIndex(ASymbol->Position());
    CBContinuous->SetChecked(ASymbol->Continuous());
    CBSquared->SetChecked(ASymbol->Squared());
    CBVisible->SetChecked(ASymbol->Visible());
    CBSymPen->SetChecked(ASymbol->DefaultPen());
    CBImages->SetChecked(ASymbol->UseImages());
    CreatingForm = creating;
    // Embedded editors exist only for pages already visited. Those must be pointed at the new
    // symbol's parts, or they would go on editing the previous symbol; the others get the right
    // object when they are created.
    if (IBorderEditor)
        IBorderEditor->RefreshPen(ASymbol->Pen());
    if (IGradientEditor)
        IGradientEditor->RefreshGradient(ASymbol->Gradient());
    if (IShadowEditor)
        IShadowEditor->RefreshControls(ASymbol->Shadow());
    if (IEmbossEditor)
        IEmbossEditor->RefreshControls(ASymbol->Emboss());
}

void TSymbolEditor::FormShow()
{
    // A symbol attached to the form as its tag object takes precedence. Without one, the symbol
    // given to RefreshSymbol earlier stays in use.
    if (auto* symbol = TagObject<TLegendSymbol>(this))
        RefreshSymbol(symbol);
    // From here on a change in a control counts as an edit by the user and is written to the
    // symbol.
    CreatingForm = false;
    DuzTranslateControl(this);
}

// Creates the editor for the active page on the first visit and keeps its pointer, so coming back
// to a page reuses the same editor. The Options and Size pages have their controls from the
// constructor and match no branch.
void TSymbolEditor::PageControl1Change()
{
    if (!Symbol)
        return;
    ::TTabSheet* page = PageControl1->ActivePage();
    if (page == TabBorder && !IBorderEditor)
        IBorderEditor = TPenDialog::InsertForm(Symbol->Pen(), TabBorder);
    else if (page == TabGradient && !IGradientEditor)
        IGradientEditor = TDuzGradientEditor::InsertForm(Symbol->Gradient(), TabGradient);
    else if (page == TabShadow && !IShadowEditor)
        IShadowEditor = TDuzShadowEditor::InsertForm(Symbol->Shadow(), TabShadow);
    else if (page == TabEmboss && !IEmbossEditor)
        IEmbossEditor = TDuzShadowEditor::InsertForm(Symbol->Emboss(), TabEmboss);
}

// --- legend page ------------------------------------------------------------------------

TFormDuzLegend::TFormDuzLegend(::TComponent* AOwner, TChartLegend* ALegend) : TFormDuzLegend(AOwner)
{
    // The delegated constructor has finished by now, so all controls and handlers exist before the
    // form gets its legend.
    SetLegend(ALegend);
}

// Builds all pages without a legend. The form may stay in that state: the handlers and helper
// methods test FLegend, directly or through SelectedItem, before they use it.
TFormDuzLegend::TFormDuzLegend(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("FormDuzLegend"));
    PageControl1 = MakeEditorPages(this, 430, 330);
    TabStyle = MakeSheet(this, PageControl1, "TabStyle", "Style");
    TabPosition = MakeSheet(this, PageControl1, "TabPosition", "Position");
    TabSymbols = MakeSheet(this, PageControl1, "TabSymbols", "Symbols");
    TabTitle = MakeSheet(this, PageControl1, "TabTitle", "Title");
    TabItems = MakeSheet(this, PageControl1, "TabItems", "Items");
    TabFormat = MakeSheet(this, PageControl1, "TabFormat", "Format");
    TabLines = MakeSheet(this, PageControl1, "TabLines", "Lines");
    PageControl1->SetActivePage(TabStyle);
    // Attached after the active page is set, so selecting the Style page above does not run
    // PageControl1Change.
    PageControl1->OnChange = [this](::TObject*) { PageControl1Change(); };

    // Style
    CBShow = MakeCtl<::TCheckBox>(this, TabStyle, "CBShow", 8, 8, 100, 17, QStringLiteral("&Visible"));
    CBInverted = MakeCtl<::TCheckBox>(this, TabStyle, "CBInverted", 130, 8, 100, 17, QStringLiteral("&Inverted"));
    // The handler casts the item index to TLegendStyle and FormShow uses the enum as an index, so
    // entries may not be reordered or inserted without changing the enum as well.
    CBLegendStyle = MakeListCombo(this, TabStyle, "CBLegendStyle", 104, 34, 140,
                              {"Automatic", "Series Names", "Series Values", "Last Values", "Series Groups"});
    caption(this, TabStyle, "LLegendStyle", 8, 34, 92, QStringLiteral("Legend &Style:"), CBLegendStyle);
    // The index of an entry is its TLegendTextStyle value, and twoParts relies on the same numbers
    // when it decides which column width edits apply.
    CBLegStyle = MakeListCombo(this, TabStyle, "CBLegStyle", 104, 62, 160,
                           {"Plain", "Left Value", "Right Value", "Left Percent", "Right Percent", "X Value", "Value",
                            "Percent", "X and Value", "X and Percent", "X and Text", "X and Value and Text"});
    caption(this, TabStyle, "LLegStyle", 8, 62, 92, QStringLiteral("Text St&yle:"), CBLegStyle);
    UDVertSpacing = numberRow(this, TabStyle, 8, 90, 92, "LVertSpacing", QStringLiteral("V&ert. Spacing:"),
                              "EVertSpacing", "UDVertSpacing", -10, 100, EVertSpacing);
    CBFontColor = MakeCtl<::TCheckBox>(this, TabStyle, "CBFontColor", 8, 120, 160, 17, QStringLiteral("&Font Series Color"));
    CBCheckBoxes = MakeListCombo(this, TabStyle, "CBCheckBoxes", 8, 144, 140, {"No check boxes", "Check boxes", "Radio buttons"});
    TBTransp = MakeCtl<::TTrackBar>(this, TabStyle, "TBTransp", 104, 174, 180, 28);
    TBTransp->SetMax(100);
    TBTransp->SetFrequency(10);
    caption(this, TabStyle, "LTranspCaption", 8, 178, 92, QStringLiteral("&Transparency:"), TBTransp);
    LTransp = MakeCtl<::TLabel>(this, TabStyle, "LTransp", 290, 182, 40, 13, QStringLiteral("0"));
    CBBehind = MakeCtl<::TCheckBox>(this, TabStyle, "CBBehind", 8, 210, 120, 17, QStringLiteral("Draw &Behind"));

    // Position
    RGPosition = MakeCtl<::TRadioGroup>(this, TabPosition, "RGPosition", 8, 8, 100, 100, QStringLiteral("Position"));
    // The order of the buttons is the order of TLegendAlignment; RGPositionClick casts the index
    // to that type.
    for (const char* item : {"&Left", "&Right", "&Top", "&Bottom"})
        RGPosition->Items()->Add(QString::fromLatin1(item));
    CBResizeChart = MakeCtl<::TCheckBox>(this, TabPosition, "CBResizeChart", 120, 8, 120, 17, QStringLiteral("Resi&ze Chart"));
    UDTopPos = numberRow(this, TabPosition, 120, 32, 112, "LTopPos", QStringLiteral("&Position Offset %:"), "SETopPos",
                         "UDTopPos", -100, 100, SETopPos);
    // One edit serves both margins. ShowMargin and MarginChange pick the horizontal or the
    // vertical one from the legend's orientation.
    UDMargin = numberRow(this, TabPosition, 120, 60, 112, "LMargin", QStringLiteral("&Margin:"), "SEMargin", "UDMargin",
                         -1000, 1000, SEMargin);
    CBJustify = MakeListCombo(this, TabPosition, "CBJustify", 236, 88, 100, {"Automatic", "Yes", "No"});
    caption(this, TabPosition, "LJustify", 120, 88, 112, QStringLiteral("Horiz. &Justify:"), CBJustify);
    GroupCustom = MakeCtl<::TGroupBox>(this, TabPosition, "GroupCustom", 8, 120, 196, 120);
    CBCustPos = MakeCtl<::TCheckBox>(this, GroupCustom, "CBCustPos", 8, 16, 90, 17, QStringLiteral("&Custom:"));
    UDLeft = numberRow(this, GroupCustom, 8, 40, 40, "LLeft", QStringLiteral("L&eft:"), "ECustLeft", "UDLeft", -100,
                       9000, ECustLeft);
    UDTop = numberRow(this, GroupCustom, 8, 66, 40, "LTop", QStringLiteral("T&op:"), "ECustTop", "UDTop", -100, 9000,
                      ECustTop);
    UDLeft->SetIncrement(5);
    UDTop->SetIncrement(5);
    CBPosPercent = MakeCtl<::TCheckBox>(this, GroupCustom, "CBPosPercent", 8, 94, 90, 17, QStringLiteral("Percent"));
    GroupColumns = MakeCtl<::TGroupBox>(this, TabPosition, "GroupColumns", 212, 120, 200, 150, QStringLiteral("Column Widths:"));
    CBCusWid = MakeCtl<::TCheckBox>(this, GroupColumns, "CBCusWid", 8, 18, 90, 17, QStringLiteral("&Custom:"));
    // The range starts as 0 to 0 because the number of columns is not known yet; ColumnWidths sets
    // the real upper limit. The label pointers are kept so that captions can be disabled with
    // their edits.
    UDColumn = numberRow(this, GroupColumns, 8, 40, 60, "LColumn", QStringLiteral("C&olumn:"), "EColumn", "UDColumn", 0, 0,
                         EColumn, &LColumn);
    UDItem0 = numberRow(this, GroupColumns, 8, 66, 60, "LItem0", QStringLiteral("Item &0:"), "EItem0", "UDItem0", 0, 1000,
                        EItem0, &LItem0);
    UDItem1 = numberRow(this, GroupColumns, 8, 92, 60, "LItem1", QStringLiteral("Item &1:"), "EItem1", "UDItem1", 0, 1000,
                        EItem1, &LItem1);
    UDItem2 = numberRow(this, GroupColumns, 8, 118, 60, "LItem2", QStringLiteral("Item &2:"), "EItem2", "UDItem2", 0, 1000,
                        EItem2, &LItem2);
    for (::TUpDown* ud : {UDItem0, UDItem1, UDItem2})
        ud->SetIncrement(5);

    // Symbols
    TBTextGap = MakeCtl<::TTrackBar>(this, TabSymbols, "TBTextGap", 104, 4, 180, 28);
    TBTextGap->SetMax(100);
    TBTextGap->SetFrequency(10);
    caption(this, TabSymbols, "LTextGap", 8, 8, 92, QStringLiteral("&Text Spacing:"), TBTextGap);
    // A host for the symbol editor, which FormShow embeds here; it has no controls of its own.
    PanelSymbol = MakeFlatPanel(this, TabSymbols, "PanelSymbol", alBottom, 0, 36, 420, 260);

    // Items
    CBCustom = MakeCtl<::TCheckBox>(this, TabItems, "CBCustom", 8, 8, 80, 17, QStringLiteral("&Custom"));
    CBCustPosition = MakeCtl<::TCheckBox>(this, TabItems, "CBCustPosition", 96, 8, 130, 17, QStringLiteral("Custom &Position"));
    SBAddItem = MakeCtl<::TSpeedButton>(this, TabItems, "SBAddItem", 236, 5, 24, 22, QStringLiteral("+"));
    SBDeleteItem = MakeCtl<::TSpeedButton>(this, TabItems, "SBDeleteItem", 264, 5, 24, 22, QStringLiteral("-"));
    LBItems = MakeCtl<::TListBox>(this, TabItems, "LBItems", 8, 34, 130, 250);
    // Holds the controls that edit one item, so EnableItems can switch them off together by
    // disabling the panel.
    PanelItem = MakeCtl<::TPanel>(this, TabItems, "PanelItem", 146, 34, 270, 250);
    PanelItem->SetBevelOuter(::bvNone);
    // Makes the edit first because the caption needs it as its focus target, and returns it for
    // the form's member.
    auto textRow = [this](int top, const char* labelName, const char* text, const char* editName) {
        auto* edit = MakeCtl<::TEdit>(this, PanelItem, editName, 64, top, 190, 21);
        caption(this, PanelItem, labelName, 4, top, 58, QString::fromLatin1(text), edit);
        return edit;
    };
    EItemText = textRow(4, "LItemText", "&Text:", "EItemText");
    EItemText2 = textRow(30, "LItemText2", "Text &2:", "EItemText2");
    EItemText3 = textRow(56, "LItemText3", "Text &3:", "EItemText3");
    // These three entries are not the stored alignment values; CBItemAlignChange and ShowItem
    // translate between the two.
    CBItemAlign = MakeListCombo(this, PanelItem, "CBItemAlign", 64, 84, 90, {"Left", "Center", "Right"});
    caption(this, PanelItem, "LItemAlign", 4, 84, 58, QStringLiteral("&Align:"), CBItemAlign);
    UDItemLeft = numberRow(this, PanelItem, 4, 112, 56, "LItemLeft", QStringLiteral("&Left:"), "EItemX", "UDItemLeft", 0,
                           4000, EItemX);
    UDItemTop = numberRow(this, PanelItem, 4, 138, 56, "LItemTop", QStringLiteral("T&op:"), "EItemY", "UDItemTop", 0, 4000,
                          EItemY);
    Button2 = MakeCtl<::TButton>(this, PanelItem, "Button2", 4, 172, 75, 25, QStringLiteral("&Font..."));
    CBDefItemFont = MakeCtl<::TCheckBox>(this, PanelItem, "CBDefItemFont", 90, 176, 90, 17, QStringLiteral("&Default"));

    // Handlers
    auto stored = [this](::TCheckBox* box, std::function<void(TChartLegend*, bool)> write) {
        // The box and the write function are captured by value, since the handler runs long after
        // this constructor has returned.
        box->OnClick = [this, box, write](::TObject*) {
            if (FLegend && !CreatingForm) {
                write(FLegend, box->Checked());
                Repaint();
            }
        };
    };
    stored(CBShow, [](TChartLegend* l, bool v) { l->SetVisible(v); });
    stored(CBInverted, [](TChartLegend* l, bool v) { l->SetInverted(v); });
    stored(CBFontColor, [](TChartLegend* l, bool v) { l->SetFontSeriesColor(v); });
    stored(CBResizeChart, [](TChartLegend* l, bool v) { l->SetResizeChart(v); });
    stored(CBBehind, [](TChartLegend* l, bool v) { l->SetDrawBehind(v); });
    CBLegendStyle->OnChange = [this](::TObject*) {
        // The index test keeps an empty selection (-1) from being cast to a TLegendStyle.
        if (FLegend && !CreatingForm && CBLegendStyle->ItemIndex() >= 0)
            FLegend->SetLegendStyle(TLegendStyle(CBLegendStyle->ItemIndex()));
    };
    CBLegStyle->OnChange = [this](::TObject*) {
        if (!FLegend || CreatingForm || CBLegStyle->ItemIndex() < 0)
            return;
        // A new text style can change the number of parts in a line, so ColumnWidths runs last to
        // read the widths again and enable the matching edits.
        FLegend->SetTextStyle(TLegendTextStyle(CBLegStyle->ItemIndex()));
        Repaint();
        ColumnWidths();
    };
    CBJustify->OnChange = [this](::TObject*) {
        if (FLegend && !CreatingForm && CBJustify->ItemIndex() >= 0) {
            FLegend->SetHorizJustify(TLegendJustify(CBJustify->ItemIndex()));
            Repaint();
        }
    };
    EVertSpacing->OnChange = [this](::TObject*) {
        if (FLegend && !CreatingForm) {
            FLegend->SetVertSpacing(UDVertSpacing->Position());
            Repaint();
        }
    };
    SETopPos->OnChange = [this](::TObject*) {
        if (FLegend && !CreatingForm) {
            FLegend->SetTopPos(UDTopPos->Position());
            Repaint();
        }
    };
    TBTextGap->OnChange = [this](::TObject*) {
        if (FLegend && !CreatingForm) {
            FLegend->SetTextSymbolGap(TBTextGap->Position());
            Repaint();
        }
    };
    CBCheckBoxes->OnChange = [this](::TObject*) { CBCheckBoxesChange(); };
    TBTransp->OnChange = [this](::TObject*) { TBTranspChange(); };
    RGPosition->OnClick = [this](::TObject*) { RGPositionClick(); };
    CBCustPos->OnClick = [this](::TObject*) { CBCustPosClick(); };
    CBPosPercent->OnClick = [this](::TObject*) { CBPosPercentClick(); };
    ECustLeft->OnChange = [this](::TObject*) { CustomLeftTopChange(true); };
    ECustTop->OnChange = [this](::TObject*) { CustomLeftTopChange(false); };
    SEMargin->OnChange = [this](::TObject*) { MarginChange(); };
    CBCusWid->OnClick = [this](::TObject*) { CBCusWidClick(); };
    // Choosing another column changes nothing in the legend; it only loads that column's three
    // widths. ColumnWidths moves UDColumn itself with CreatingForm set, and the test here stops
    // that from calling it a second time.
    EColumn->OnChange = [this](::TObject*) {
        if (!CreatingForm)
            ColumnWidths();
    };
    EItem0->OnChange = [this](::TObject*) { ItemWidthChange(0); };
    EItem1->OnChange = [this](::TObject*) { ItemWidthChange(1); };
    EItem2->OnChange = [this](::TObject*) { ItemWidthChange(2); };
    CBCustom->OnClick = [this](::TObject*) { CBCustomClick(); };
    CBCustPosition->OnClick = [this](::TObject*) { CBCustPositionClick(); };
    SBAddItem->OnClick = [this](::TObject*) { SBAddItemClick(); };
    SBDeleteItem->OnClick = [this](::TObject*) { SBDeleteItemClick(); };
    LBItems->OnClick = [this](::TObject*) { ShowItem(); };
    EItemText->OnChange = [this](::TObject*) { ItemTextChange(0); };
    EItemText2->OnChange = [this](::TObject*) { ItemTextChange(1); };
    EItemText3->OnChange = [this](::TObject*) { ItemTextChange(2); };
    CBItemAlign->OnChange = [this](::TObject*) { CBItemAlignChange(); };
    EItemX->OnChange = [this](::TObject*) { ItemPlaceChange(true); };
    EItemY->OnChange = [this](::TObject*) { ItemPlaceChange(false); };
    Button2->OnClick = [this](::TObject*) { Button2Click(); };
    CBDefItemFont->OnClick = [this](::TObject*) { CBDefItemFontClick(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

// Lets handlers ask for a redraw without testing FLegend again.
void TFormDuzLegend::Repaint()
{
    if (FLegend)
        FLegend->Repaint();
}

// Loads the complete state of the legend into the form. It can run more than once, so it also
// refreshes the embedded title and format editors if their pages were opened before.
void TFormDuzLegend::FormShow()
{
    if (FLegend) {
        // Filling the controls fires their change handlers. Without the flag each of them would
        // write to the legend while the rest of the form still shows old values.
        CreatingForm = true;
        UDTopPos->SetPosition(FLegend->TopPos());
        CBCustPos->SetChecked(FLegend->CustomPosition());
        CBPosPercent->SetChecked(FLegend->PositionUnits() == muPercent);
        ShowCustomPosition();
        CBFontColor->SetChecked(FLegend->FontSeriesColor());
        CBResizeChart->SetChecked(FLegend->ResizeChart());
        CBLegendStyle->SetItemIndex(FLegend->LegendStyle());
        CBLegStyle->SetItemIndex(FLegend->TextStyle());
        CBShow->SetChecked(FLegend->Visible());
        CBInverted->SetChecked(FLegend->Inverted());
        CBBehind->SetChecked(FLegend->DrawBehind());
        // Two legend properties share one combo: no check boxes gives 0 whatever the style is,
        // otherwise radio gives 2 and any other style gives 1. CBCheckBoxesChange does the
        // reverse.
        CBCheckBoxes->SetItemIndex(!FLegend->CheckBoxes() ? 0 : FLegend->CheckBoxesStyle() == cbsRadio ? 2 : 1);
        RGPosition->SetItemIndex(FLegend->Alignment());
        UDVertSpacing->SetPosition(FLegend->VertSpacing());
        TBTransp->SetPosition(FLegend->GlobalTransparency());
        LTransp->SetCaption(QString::number(FLegend->GlobalTransparency()));
        TBTextGap->SetPosition(FLegend->TextSymbolGap());
        ShowMargin();
        // Reads the custom position once more and also sets which of the custom and automatic
        // position controls are enabled.
        EnableCustomPosition();
        CBJustify->SetItemIndex(FLegend->HorizJustify());
        // Every showing embeds a fresh symbol editor over the one shown before.
        ISymbolEditor = TSymbolEditor::InsertForm(FLegend->Symbol(), PanelSymbol);
        // The custom items are no part of a chart being designed.
        TCustomDuzPanel* chart = FLegend->ParentChart();
        // A legend without a chart still shows the page; it is hidden only when there is a chart
        // and its state contains csDesigning.
        TabItems->SetTabVisible(!chart || !(chart->ComponentState() & csDesigning));
        // The box means custom widths, the opposite of ColumnWidthAuto. It must be set before
        // ColumnWidths runs below, because that method reads the box and not the legend.
        CBCusWid->SetChecked(!FLegend->ColumnWidthAuto);
        if (IDuzObject)
            IDuzObject->RefreshControls(FLegend);
        if (ITitleObject)
            ITitleObject->RefreshShape(FLegend->Title());
        CreatingForm = false;
        ColumnWidths();
    }
    // Cleared here too for a form without a legend, which skips the whole block above.
    CreatingForm = false;
    DuzTranslateControl(this);
}

// The Title, Format and Lines editors are created once and then kept. The Items page is different:
// its list is filled again on every visit, so it follows items that changed in the meantime.
void TFormDuzLegend::PageControl1Change()
{
    if (!FLegend)
        return;
    ::TTabSheet* page = PageControl1->ActivePage();
    if (page == TabTitle && !ITitleObject)
        ITitleObject = TTextShapeEditor::InsertForm(FLegend->Title(), TabTitle);
    else if (page == TabFormat && !IDuzObject)
        IDuzObject = TFormDuzShape::CreateForm(this, FLegend, TabFormat);
    else if (page == TabLines && !ILinesObject)
        ILinesObject = TPenDialog::InsertForm(FLegend->DividingLines(), TabLines);
    else if (page == TabItems)
        FillItems();
}

void TFormDuzLegend::CBCheckBoxesChange()
{
    if (!FLegend || CreatingForm)
        return;
    // Entry 0 or no selection turns the boxes off and leaves the stored style untouched; entry 1
    // selects check boxes and entry 2 radio buttons.
    const int entry = CBCheckBoxes->ItemIndex();
    FLegend->SetCheckBoxes(entry > 0);
    if (entry > 0)
        FLegend->SetCheckBoxesStyle(entry == 1 ? cbsCheck : cbsRadio);
}

void TFormDuzLegend::TBTranspChange()
{
    // The number beside the track bar is updated before the test, so it follows the bar even while
    // the form is loading or has no legend.
    LTransp->SetCaption(QString::number(TBTransp->Position()));
    if (FLegend && !CreatingForm) {
        FLegend->SetGlobalTransparency(TBTransp->Position());
        Repaint();
    }
}

void TFormDuzLegend::RGPositionClick()
{
    if (!FLegend || CreatingForm || RGPosition->ItemIndex() < 0)
        return;
    // Changing the alignment may turn the legend from vertical to horizontal or back, which
    // changes both the margin shown and the number of columns. That is why the margin and the
    // column widths are loaded again afterwards.
    FLegend->SetAlignment(TLegendAlignment(RGPosition->ItemIndex()));
    // Without the flag, showing the other margin would run MarginChange and write the value
    // straight back to the legend.
    CreatingForm = true;
    ShowMargin();
    CreatingForm = false;
    ColumnWidths();
}

// Shows the horizontal margin for a vertical legend and the vertical margin otherwise. Callers set
// CreatingForm first, so that the new number is not taken for an edit.
void TFormDuzLegend::ShowMargin()
{
    if (FLegend)
        UDMargin->SetPosition(FLegend->Vertical() ? FLegend->HorizMargin() : FLegend->VertMargin());
}

void TFormDuzLegend::MarginChange()
{
    if (!FLegend || CreatingForm)
        return;
    // The choice must match ShowMargin; otherwise the number shown for one margin would be stored
    // in the other.
    if (FLegend->Vertical())
        FLegend->SetHorizMargin(UDMargin->Position());
    else
        FLegend->SetVertMargin(UDMargin->Position());
    Repaint();
}

// Puts the position into the two edits in the legend's current unit. Like ShowMargin it leaves
// CreatingForm to its callers, which have it set at that point.
void TFormDuzLegend::ShowCustomPosition()
{
    if (!FLegend)
        return;
    const bool percent = FLegend->PositionUnits() == muPercent;
    UDLeft->SetPosition(percent ? FLegend->LeftPercent() : FLegend->Left());
    UDTop->SetPosition(percent ? FLegend->TopPercent() : FLegend->Top());
}

void TFormDuzLegend::EnableCustomPosition()
{
    if (!FLegend)
        return;
    // FormShow calls with the flag already set and CBCustPosClick with it clear, so the previous
    // value is put back at the end.
    const bool creating = CreatingForm;
    CreatingForm = true;
    ShowCustomPosition();
    const bool custom = FLegend->CustomPosition();
    // The two groups exclude each other: a custom position uses left, top and their unit, an
    // automatic one uses resizing, margin and offset.
    for (::TControl* c : std::initializer_list<::TControl*>{ECustLeft, UDLeft, ECustTop, UDTop, CBPosPercent})
        c->SetEnabled(custom);
    for (::TControl* c : std::initializer_list<::TControl*>{CBResizeChart, SEMargin, UDMargin, SETopPos, UDTopPos})
        c->SetEnabled(!custom);
    CreatingForm = creating;
}

void TFormDuzLegend::CBCustPosClick()
{
    if (!FLegend || CreatingForm)
        return;
    FLegend->SetCustomPosition(CBCustPos->Checked());
    if (FLegend->CustomPosition()) {
        // A legend placed by hand does not resize the chart, so the option is switched off in the
        // legend and in its box. Returning to automatic placement does not switch it on again.
        FLegend->SetResizeChart(false);
        CreatingForm = true;
        CBResizeChart->SetChecked(false);
        CreatingForm = false;
    }
    EnableCustomPosition();
    Repaint();
}

void TFormDuzLegend::CBPosPercentClick()
{
    if (!FLegend || CreatingForm)
        return;
    // The unit is changed first and the numbers are read afterwards, so the edits show the
    // legend's own values for the new unit and nothing is converted here.
    FLegend->SetPositionUnits(CBPosPercent->Checked() ? muPercent : muPixels);
    CreatingForm = true;
    ShowCustomPosition();
    CreatingForm = false;
    Repaint();
}

void TFormDuzLegend::CustomLeftTopChange(bool Left)
{
    // The edits also show the position of an automatically placed legend, so changes are ignored
    // unless the custom position is on.
    if (!FLegend || CreatingForm || !FLegend->CustomPosition())
        return;
    const bool percent = FLegend->PositionUnits() == muPercent;
    if (Left) {
        if (percent)
            FLegend->SetLeftPercent(UDLeft->Position());
        else
            FLegend->SetLeft(UDLeft->Position());
    } else {
        if (percent)
            FLegend->SetTopPercent(UDTop->Position());
        else
            FLegend->SetTop(UDTop->Position());
    }
    Repaint();
}

// Brings the column selector and the three width edits in line with the legend. Do not confuse it
// with FLegend->ColumnWidths, the flat list of widths that it reads.
void TFormDuzLegend::ColumnWidths()
{
    if (!FLegend)
        return;
    const bool creating = CreatingForm;
    CreatingForm = true;
    // The layout is recalculated only when the chart has a canvas; without one the legend's last
    // known NumCols is used.
    if (FLegend->ParentChart() && FLegend->ParentChart()->Canvas())
        FLegend->CalcRect();
    // At least one column is assumed, so the selector's upper limit cannot fall below 0.
    const int columns = std::max(1, FLegend->NumCols);
    UDColumn->SetMax(columns - 1);
    // Keeps the selected column if it still exists and otherwise takes the last one: column 3 of a
    // legend that now has 2 columns becomes column 1.
    UDColumn->SetPosition(std::min(UDColumn->Position(), columns - 1));
    const bool custom = CBCusWid->Checked();
    const int style = FLegend->TextStyle();
    for (::TControl* c : std::initializer_list<::TControl*>{LColumn, EColumn, UDColumn, LItem0, EItem0, UDItem0})
        c->SetEnabled(custom);
    // Item 0 needs only custom widths, item 1 also a text style with two or more parts, and item 2
    // the single style with three.
    for (::TControl* c : std::initializer_list<::TControl*>{LItem1, EItem1, UDItem1})
        c->SetEnabled(custom && twoParts(style));
    for (::TControl* c : std::initializer_list<::TControl*>{LItem2, EItem2, UDItem2})
        c->SetEnabled(custom && style == ltsXAndValueAndText);
    // The list holds three widths per column, so column 2 uses the entries 6, 7 and 8.
    const std::size_t base = std::size_t(UDColumn->Position()) * 3;
    ::TUpDown* parts[3] = {UDItem0, UDItem1, UDItem2};
    // The list may be shorter than the columns require; a missing entry is shown as 0 and is not
    // added here.
    for (std::size_t k = 0; k < 3; ++k)
        parts[k]->SetPosition(base + k < FLegend->ColumnWidths.size() ? FLegend->ColumnWidths[base + k] : 0);
    CreatingForm = creating;
}

void TFormDuzLegend::CBCusWidClick()
{
    if (!FLegend || CreatingForm)
        return;
    // The flag is stored before ColumnWidths is called, so the recalculation there already works
    // with the new mode.
    FLegend->ColumnWidthAuto = !CBCusWid->Checked();
    ColumnWidths();
}

// Stores one width of the selected column; Part is 0, 1 or 2 and matches the index used in
// ColumnWidths.
void TFormDuzLegend::ItemWidthChange(int Part)
{
    if (!FLegend || CreatingForm)
        return;
    ::TUpDown* parts[3] = {UDItem0, UDItem1, UDItem2};
    const std::size_t at = std::size_t(UDColumn->Position()) * 3 + std::size_t(Part);
    // Grows the list to the end of the column's group of three, filling with 0. For column 1 and
    // part 1, at is 4, 4 / 3 * 3 is 3, and the new size is 6. A list that is long enough keeps its
    // size.
    if (FLegend->ColumnWidths.size() <= at)
        FLegend->ColumnWidths.resize(at / 3 * 3 + 3, 0);
    FLegend->ColumnWidths[at] = parts[Part]->Position();
    Repaint();
}

// --- own items ---------------------------------------------------------------------------

void TFormDuzLegend::FillItems()
{
    if (!FLegend)
        return;
    // Setting the two boxes below would otherwise run their click handlers, and CBCustomClick can
    // call this method again.
    const bool creating = CreatingForm;
    CreatingForm = true;
    TLegendItems& items = FLegend->Items();
    CBCustom->SetChecked(items.Custom());
    CBCustPosition->SetChecked(items.CustomPosition());
    LBItems->Items()->Clear();
    // Each row shows the index and the item's first text. Rows and items must stay in the same
    // order, because SelectedItem uses the row number as the item index.
    for (int i = 0; i < items.Count(); ++i)
        LBItems->Items()->Add(QString::number(i) + QLatin1Char(' ') + items.Item(i)->Text());
    // The first item is selected if there is one; -1 leaves the list without a selection, and
    // SelectedItem then returns nullptr.
    LBItems->SetItemIndex(LBItems->Items()->Count() > 0 ? 0 : -1);
    EnableItems();
    CreatingForm = creating;
    ShowItem();
}

void TFormDuzLegend::EnableItems()
{
    if (!FLegend)
        return;
    TLegendItems& items = FLegend->Items();
    // The first two follow the check box, the others the legend's items. They agree because
    // CBCustomClick stores the box before it calls this method and FillItems copies the stored
    // value into the box.
    CBCustPosition->SetEnabled(CBCustom->Checked());
    SBAddItem->SetEnabled(CBCustom->Checked());
    PanelItem->SetEnabled(items.Custom());
    SBDeleteItem->SetEnabled(items.Custom() && LBItems->ItemIndex() >= 0);
    for (::TControl* c : std::initializer_list<::TControl*>{CBItemAlign, EItemX, UDItemLeft, EItemY, UDItemTop})
        c->SetEnabled(items.CustomPosition());
}

// Returns the item behind the selected row, or nullptr when there is no legend, no selection or no
// such item.
TLegendItem* TFormDuzLegend::SelectedItem()
{
    const int index = LBItems->ItemIndex();
    // The upper bound matters as much as the lower one: asking for the item at index Count is how
    // SBAddItemClick obtains a new item, so a plain lookup must stay below it.
    if (!FLegend || index < 0 || index >= FLegend->Items().Count())
        return nullptr;
    return FLegend->Items().Item(index);
}

// Loads the selected item into the panel. With no item selected the controls keep their last
// contents, and the handlers behind them find no item to change.
void TFormDuzLegend::ShowItem()
{
    const bool creating = CreatingForm;
    CreatingForm = true;
    EnableItems();
    if (TLegendItem* item = SelectedItem()) {
        EItemText->SetText(item->Text());
        EItemText2->SetText(item->Text2());
        EItemText3->SetText(item->Text3());
        // Values above 7 are reduced by 8 before the comparison, so 14 counts as 6. Then 0 shows
        // as Left, 6 as Center and any other value as Right.
        const int align = item->Align() > 7 ? item->Align() - 8 : item->Align();
        CBItemAlign->SetItemIndex(align == 0 ? 0 : align == 6 ? 1 : 2);
        UDItemLeft->SetPosition(item->Left());
        UDItemTop->SetPosition(item->Top());
        CBDefItemFont->SetChecked(!item->HasFont());
        // The box can only be used to drop a font the item has; an item without its own font is
        // already on the default.
        CBDefItemFont->SetEnabled(item->HasFont());
    }
    CreatingForm = creating;
}

void TFormDuzLegend::CBCustomClick()
{
    if (!FLegend || CreatingForm)
        return;
    FLegend->Items().SetCustom(CBCustom->Checked());
    // Switching custom items off reads the list from the legend again; switching them on keeps the
    // rows as they are and only enables the controls.
    if (!CBCustom->Checked())
        FillItems();
    else
        EnableItems();
    Repaint();
}

void TFormDuzLegend::CBCustPositionClick()
{
    if (!FLegend || CreatingForm)
        return;
    FLegend->Items().SetCustomPosition(CBCustPosition->Checked());
    EnableItems();
    Repaint();
}

void TFormDuzLegend::SBAddItemClick()
{
    if (!FLegend)
        return;
    TLegendItems& items = FLegend->Items();
    const int index = items.Count();
    // Count is one past the last item, so this call supplies the new item at the end of the list.
    TLegendItem* item = items.Item(index);
    if (index >= 1) {
        TLegendItem* previous = items.Item(index - 1);
        item->SetAlign(previous->Align());
        item->SetLeft(previous->Left());
        item->SetTop(previous->Top());
        // Continues the vertical step of the last two items: with tops at 10 and 30 the new one
        // goes to 30 + 30 - 10 = 50. After a single item there is no step to measure, so the new
        // item keeps that item's top.
        if (index >= 2)
            item->SetTop(previous->Top() + previous->Top() - items.Item(index - 2)->Top());
    }
    Repaint();
    LBItems->Items()->Add(QString::number(index) + QLatin1Char(' ') + item->Text());
    // The new row's number equals the item index, because the list box held one row for each
    // existing item.
    LBItems->SetItemIndex(index);
    ShowItem();
    SBDeleteItem->SetEnabled(true);
}

// Removes the selected item by copying the others aside, clearing the legend's list and recording
// them again. With items 0, 1 and 2 and row 1 selected, old item 2 becomes item 1.
void TFormDuzLegend::SBDeleteItemClick()
{
    const int index = LBItems->ItemIndex();
    if (!FLegend || index < 0)
        return;
    // The list has no removal of one item: rebuild it without this one.
    TLegendItems& items = FLegend->Items();
    std::vector<std::unique_ptr<TLegendItem>> kept;
    for (int i = 0; i < items.Count(); ++i) {
        if (i == index)
            continue;
        TLegendItem* from = items.Item(i);
        // The copies are owned by the local vector and not by the legend's items, so clearing
        // those does not touch them.
        auto copy = std::make_unique<TLegendItem>(FLegend);
        copy->Record(from->Left(), from->Top(), from->Align(), from->Text(), from->Text2(), from->Text3());
        // HasFont is asked before Font so that an item using the default does not come out of the
        // copy with a font of its own.
        if (from->HasFont())
            copy->SetFont(from->Font());
        kept.push_back(std::move(copy));
    }
    items.ClearItems();
    for (int i = 0; i < int(kept.size()); ++i) {
        // The list is empty after ClearItems, so each index is again one past the end and yields a
        // new item, as in SBAddItemClick.
        TLegendItem* to = items.Item(i);
        TLegendItem* from = kept[std::size_t(i)].get();
        to->Record(from->Left(), from->Top(), from->Align(), from->Text(), from->Text2(), from->Text3());
        if (from->HasFont())
            to->SetFont(from->Font());
    }
    Repaint();
    LBItems->Items()->Delete(index);
    const int count = LBItems->Items()->Count();
    // The selection stays on the same row, which now holds the following item. After the last of
    // three rows is deleted, min(2, 1) selects row 1, and an empty list gets -1.
    LBItems->SetItemIndex(count == 0 ? -1 : std::min(index, count - 1));
    ShowItem();
}

// Column selects both the edit that is read and the text that is written: 0, 1 and 2 stand for the
// first, second and third text.
void TFormDuzLegend::ItemTextChange(int Column)
{
    if (CreatingForm)
        return;
    TLegendItem* item = SelectedItem();
    if (!item)
        return;
    ::TEdit* edits[3] = {EItemText, EItemText2, EItemText3};
    item->SetText(Column, edits[Column]->Text());
}

void TFormDuzLegend::CBItemAlignChange()
{
    if (CreatingForm)
        return;
    if (TLegendItem* item = SelectedItem()) {
        // Translates the entries Left, Center and Right to the stored values 0, 6 and 2, the
        // reverse of the mapping in ShowItem. Both have to be changed together.
        static const int aligns[] = {0, 6, 2};
        if (CBItemAlign->ItemIndex() >= 0)
            item->SetAlign(aligns[CBItemAlign->ItemIndex()]);
    }
}

// Writes only the coordinate whose edit changed; Left tells which of the two it is.
void TFormDuzLegend::ItemPlaceChange(bool Left)
{
    if (CreatingForm)
        return;
    if (TLegendItem* item = SelectedItem()) {
        if (Left)
            item->SetLeft(UDItemLeft->Position());
        else
            item->SetTop(UDItemTop->Position());
    }
}

void TFormDuzLegend::Button2Click()
{
    TLegendItem* item = SelectedItem();
    if (!item)
        return;
    // Remembered before the dialog opens, because passing item->Font() to it can leave the item
    // with a font of its own.
    const bool hadFont = item->HasFont();
    // If the dialog is cancelled, a font that exists only because of the dialog is dropped again.
    // An item that had its own font before keeps it.
    if (!EditDuzFontEx(this, item->Font()) && !hadFont)
        item->SetFont(nullptr);
    // CreatingForm is not set here. Should the click handler run, it returns at once for a cleared
    // box, and for a checked one it drops a font the item does not have.
    CBDefItemFont->SetChecked(!item->HasFont());
    CBDefItemFont->SetEnabled(item->HasFont());
    Repaint();
}

void TFormDuzLegend::CBDefItemFontClick()
{
    // Only checking the box has an effect. Clearing it does nothing, since an item gets its own
    // font through the font button.
    if (CreatingForm || !CBDefItemFont->Checked())
        return;
    if (TLegendItem* item = SelectedItem())
        item->SetFont(nullptr);
    // With the font gone there is nothing left to reset, so the box stays checked and disabled
    // until the item gets a font again.
    CBDefItemFont->SetEnabled(false);
    Repaint();
}

}  // namespace duz
