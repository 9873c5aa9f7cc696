/*
 * Builds two forms that edit an object in place: one for a set of four margins and their units,
 * one for a whole chart panel. Each keeps a plain pointer to its target, copies the target's
 * values into the controls in a refresh method, and writes changes straight back from the control
 * handlers, so there is nothing to confirm or cancel. Filling is raised during a refresh so that
 * the handlers do not take the form's own updates for the user's. The panel form creates its
 * embedded gradient, shadow, emboss, image and border editors when their tab is first opened, and
 * passes later refreshes on to those that exist.
 */
#include "chart/editors/properties/PanelEditor.h"

#include "chart/canvas/DuzCanvas3D.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/editors/properties/BackImageEditor.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/FiltersEditor.h"
#include "chart/editors/properties/GradientEditor.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/properties/ShadowEditor.h"
#include "chart/engine/DuzPanelExtended.h"
#include "chart/engine/TextShape.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"

namespace duz {

// --- TMarginsEditor -----------------------------------------------------------------------

TMarginsEditor::TMarginsEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("MarginsEditor"));
    SetClientWidth(330);
    SetClientHeight(170);
    RGUnits = MakeCtl<::TRadioGroup>(this, this, "RGUnits", 8, 6, 120, 92, QStringLiteral("&Units:"));
    for (const char* unit : {"Percent &Font", "P&ercent Size", "P&ixels"})
        RGUnits->Items()->Add(QString::fromLatin1(unit));
    RGUnits->OnClick = [this](::TObject*) { RGUnitsClick(); };
    // One row for each side, with the addresses of the fields that receive its bar and value
    // label. The loop below thus builds the four rows alike, 38 pixels apart: their tops are 6,
    // 44, 82 and 120.
    const struct {
        const char* bar;
        const char* label;
        const char* caption;
        ::TTrackBar** barField;
        ::TLabel** labelField;
    } sides[] = {{"TBLeft", "LLeft", "&Left:", &TBLeft, &LLeft},
                 {"TBTop", "LTop", "&Top:", &TBTop, &LTop},
                 {"TBRight", "LRight", "&Right:", &TBRight, &LRight},
                 {"TBBottom", "LBottom", "&Bottom:", &TBBottom, &LBottom}};
    int top = 6;
    for (const auto& side : sides) {
        auto* caption = new ::TLabel(this);
        caption->SetParent(this);
        caption->SetBounds(138, top + 8, 56, 13);
        caption->SetCaption(QString::fromLatin1(side.caption));
        ::TTrackBar* bar = MakeCtl<::TTrackBar>(this, this, side.bar, 194, top, 100, 30);
        bar->SetMax(100);
        bar->SetFrequency(10);
        *side.barField = bar;
        *side.labelField = MakeCtl<::TLabel>(this, this, side.label, 298, top + 8, 30, 13, QStringLiteral("0"));
        caption->SetFocusControl(bar);
        // The bar is captured by value, since the local pointer is gone when the handler runs;
        // BarChange tells the sides apart by it.
        bar->OnChange = [this, bar](::TObject*) { BarChange(bar); };
        top += 38;
    }
    OnShow = [this](::TObject*) { FormShow(); };
}

void TMarginsEditor::FormShow()
{
    // The margins may arrive through the form's Tag. With a Tag of 0 the form keeps whatever an
    // earlier RefreshControls gave it.
    if (Tag() != 0)
        RefreshControls(TagObject<TMargins>(this));
    DuzTranslateControl(this);
}

void TMarginsEditor::RefreshControls(TMargins* AMargins)
{
    // Stored before the null check, so that a null also detaches the form: the handlers then find
    // no margins and return.
    Margins = AMargins;
    if (!AMargins)
        return;
    Filling = true;
    const TMarginUnits units = AMargins->Units();
    // The item order is that of the units array in RGUnitsClick, and the two must change together.
    // A unit that is neither of the first two shows as pixels.
    RGUnits->SetItemIndex(units == maPercentFont ? 0 : units == maPercentSize ? 1 : 2);
    const std::pair<::TTrackBar*, int> values[] = {
        {TBLeft, AMargins->Left()}, {TBTop, AMargins->Top()}, {TBRight, AMargins->Right()}, {TBBottom, AMargins->Bottom()}};
    for (const auto& [bar, value] : values)
        bar->SetPosition(value);
    // The labels are read back from the bars after these have been set, so each shows its own
    // bar's position. BarChange cannot do this here, as it returns while Filling is set.
    for (const auto& [bar, label] : {std::pair{TBLeft, LLeft}, {TBTop, LTop}, {TBRight, LRight}, {TBBottom, LBottom}})
        label->SetCaption(QString::number(bar->Position()));
    Filling = false;
}

void TMarginsEditor::RGUnitsClick()
{
    if (Filling || !Margins)
        return;
    static constexpr TMarginUnits units[] = {maPercentFont, maPercentSize, maPixels};
    // An item index of -1 means no choice and must not reach the array.
    if (RGUnits->ItemIndex() >= 0)
        Margins->SetUnits(units[RGUnits->ItemIndex()]);
}

void TMarginsEditor::BarChange(::TTrackBar* Bar)
{
    // Positions that change before the form is visible are not the user's either, so they must not
    // be written to the margins.
    if (Filling || !Margins || !Showing())
        return;
    const int value = Bar->Position();
    if (Bar == TBLeft) {
        Margins->SetLeft(value);
        LLeft->SetCaption(QString::number(value));
    } else if (Bar == TBTop) {
        Margins->SetTop(value);
        LTop->SetCaption(QString::number(value));
    } else if (Bar == TBRight) {
        Margins->SetRight(value);
        LRight->SetCaption(QString::number(value));
    } else {
        Margins->SetBottom(value);
        LBottom->SetCaption(QString::number(value));
    }
}

// --- TFormDuzPanel ------------------------------------------------------------------------

TFormDuzPanel::TFormDuzPanel(::TComponent* AOwner, TCustomDuzPanelExtended* APanel) : ::TForm(AOwner), ThePanel(APanel)
{
    SetName(QStringLiteral("FormDuzPanel"));
    SetCaption(QStringLiteral("Panel Editor"));
    SetClientWidth(500);
    SetClientHeight(330);
    PageControl1 = MakeCtl<::TPageControl>(this, this, "PageControl1", 0, 0, 500, 290);
    PageControl1->SetAlign(alClient);
    // The sizes given here are only starting values for the layout. The parent page control is a
    // parameter because the Borders tab holds a second, nested one.
    auto sheet = [this](::TPageControl* pc, const char* name, const char* caption) {
        return MakeCtl<::TTabSheet>(this, pc, name, 0, 0, 382, 242, QString::fromLatin1(caption));
    };
    TabColor = sheet(PageControl1, "TabColor", "Color");
    TabBorders = sheet(PageControl1, "TabBorders", "Borders");
    TabMargins = sheet(PageControl1, "TabMargins", "Margins");
    TabGradient = sheet(PageControl1, "TabGradient", "Gradient");
    TabShadow = sheet(PageControl1, "TabShadow", "Shadow");
    TabEmboss = sheet(PageControl1, "TabEmboss", "Emboss");
    TabImage = sheet(PageControl1, "TabImage", "Image");
    PageControl1->SetActivePage(TabColor);
    PageControl1->OnChange = [this](::TObject*) { PageControl1Change(); };

    BPanelColor = MakeCtl<TButtonColor>(this, TabColor, "BPanelColor", 10, 10, 110, 25, QStringLiteral("&Color..."));
    BPanelColor->OnClick = [this](::TObject*) { BPanelColorClick(); };
    CBColorDef = MakeCtl<::TCheckBox>(this, TabColor, "CBColorDef", 134, 14, 120, 17, QStringLiteral("&Default"));
    CBColorDef->OnClick = [this](::TObject*) { CBColorDefClick(); };
    Button1 = MakeCtl<::TButton>(this, TabColor, "Button1", 10, 46, 110, 25, QStringLiteral("&Filters..."));
    Button1->OnClick = [this](::TObject*) { Button1Click(); };

    PageBorders = MakeCtl<::TPageControl>(this, TabBorders, "PageBorders", 0, 0, 382, 242);
    PageBorders->SetAlign(alClient);
    TabBorder = sheet(PageBorders, "TabBorder", "Border");
    TabBevels = sheet(PageBorders, "TabBevels", "Bevels");
    PageBorders->SetActivePage(TabBorder);
    auto* roundPanel = MakeFlatPanel(this, TabBorder, "PanelRound", alBottom, 0, 176, 374, 38);
    LRoundCaption = MakeCtl<::TLabel>(this, roundPanel, "LRoundCaption", 8, 12, 50, 13, QStringLiteral("&Round:"));
    TBRound = MakeCtl<::TTrackBar>(this, roundPanel, "TBRound", 60, 4, 200, 30);
    TBRound->SetMax(100);
    TBRound->SetFrequency(5);
    TBRound->SetLineSize(5);
    TBRound->OnChange = [this](::TObject*) { TBRoundChange(); };
    LRound = MakeCtl<::TLabel>(this, roundPanel, "LRound", 266, 12, 40, 13, QStringLiteral("0"));
    LRoundCaption->SetFocusControl(TBRound);

    // Builds a captioned edit with its up-down and hands both back through the reference
    // parameters. The range is set before the edit is associated, so the pair starts out with its
    // final limits.
    auto spin = [this](::TWinControl* parent, const char* caption, const char* edit, const char* ud, int left, int top,
                       int min, int max, ::TEdit*& e, ::TUpDown*& u) {
        auto* label = new ::TLabel(this);
        label->SetParent(parent);
        label->SetBounds(left, top + 4, 90, 13);
        label->SetCaption(QString::fromLatin1(caption));
        e = MakeCtl<::TEdit>(this, parent, edit, left + 92, top, 50, 21);
        u = MakeCtl<::TUpDown>(this, parent, ud, left + 142, top, 17, 21);
        u->SetMin(min);
        u->SetMax(max);
        u->SetAssociate(e);
        label->SetFocusControl(e);
    };
    spin(TabBevels, "&Separation:", "SEPanelBor", "UDPanelBor", 8, 10, 0, 100, SEPanelBor, UDPanelBor);
    spin(TabBevels, "Widt&h:", "SEPanelWi", "UDPanelWi", 8, 38, 1, 100, SEPanelWi, UDPanelWi);
    SEPanelBor->OnChange = [this](::TObject*) { WidthsChange(); };
    SEPanelWi->OnChange = [this](::TObject*) { WidthsChange(); };
    auto bevelCombo = [this](const char* caption, const char* name, int top) {
        auto* label = new ::TLabel(this);
        label->SetParent(TabBevels);
        label->SetBounds(8, top + 4, 90, 13);
        label->SetCaption(QString::fromLatin1(caption));
        auto* combo = MakeCtl<::TComboBox>(this, TabBevels, name, 100, top, 110, 21);
        combo->SetStyle(csDropDownList);
        // The order must follow the numeric values of TBevelCut, because RefreshPanel and
        // BevelChange convert between item index and bevel by a plain cast.
        for (const char* item : {"None", "Lowered", "Raised"})
            combo->Items()->Add(QString::fromLatin1(item));
        combo->OnChange = [this](::TObject*) { BevelChange(); };
        label->SetFocusControl(combo);
        return combo;
    };
    CBInner = bevelCombo("Bevel &inner:", "CBInner", 72);
    CBOuter = bevelCombo("Bevel &outer:", "CBOuter", 100);

    // The four margins around the chart: top and bottom above and below, left and right
    // beside each other.
    auto margin = [this](const char* edit, const char* ud, int left, int top, ::TEdit*& e, ::TUpDown*& u) {
        e = MakeCtl<::TEdit>(this, TabMargins, edit, left, top, 50, 21);
        u = MakeCtl<::TUpDown>(this, TabMargins, ud, left + 50, top, 17, 21);
        u->SetAssociate(e);
        // Only a starting value, set before the OnChange handlers are attached below; RefreshPanel
        // replaces it with the panel's margin.
        u->SetPosition(3);
    };
    margin("SETopMa", "UDTopMa", 140, 12, SETopMa, UDTopMa);
    margin("SELeftMa", "UDLeftMa", 60, 46, SELeftMa, UDLeftMa);
    margin("SERightMa", "UDRightMa", 220, 46, SERightMa, UDRightMa);
    margin("SEBotMa", "UDBotMa", 140, 80, SEBotMa, UDBotMa);
    for (auto [edit, ud] : {std::pair{SETopMa, UDTopMa}, {SELeftMa, UDLeftMa}, {SERightMa, UDRightMa}, {SEBotMa, UDBotMa}}) {
        ::TUpDown* u = ud;
        // The handler is given the up-down rather than the edit, because MarginChange finds the
        // side by it and reads its position. The local copy is needed as a structured binding
        // could not be captured in a lambda before C++20.
        edit->OnChange = [this, u](::TObject*) { MarginChange(u); };
    }
    auto* unitsLabel = MakeCtl<::TLabel>(this, TabMargins, "LUnits", 86, 124, 50, 13, QStringLiteral("&Units:"));
    CBMarUnits = MakeCtl<::TComboBox>(this, TabMargins, "CBMarUnits", 140, 120, 110, 21);
    CBMarUnits->SetStyle(csDropDownList);
    CBMarUnits->Items()->Add(QStringLiteral("Percent"));
    CBMarUnits->Items()->Add(QStringLiteral("Pixels"));
    CBMarUnits->OnChange = [this](::TObject*) { CBMarUnitsChange(); };
    unitsLabel->SetFocusControl(CBMarUnits);

    // Takes the top strip of the tab; the image editor's host, added when the tab is first opened,
    // fills the space below.
    PanelInside = MakeFlatPanel(this, TabImage, "PanelInside", alTop, 0, 0, 382, 28);
    CBImageInside = MakeCtl<::TCheckBox>(this, PanelInside, "CBImageInside", 8, 6, 200, 17, QStringLiteral("Back Image I&nside"));
    CBImageInside->OnClick = [this](::TObject*) { CBImageInsideClick(); };

    OnShow = [this](::TObject*) { FormShow(); };
}

TFormDuzPanel* TFormDuzPanel::InsertAt(::TComponent* AOwner, ::TWinControl* AParent, TCustomDuzPanelExtended* APanel)
{
    auto* page = new TFormDuzPanel(AOwner, APanel);
    page->SetAlign(alClient);
    DuzTranslateControl(page);
    AddFormTo(page, AParent);
    return page;
}

void TFormDuzPanel::FormShow()
{
    if (!ThePanel)
        return;
    // Values are read again on each showing, since the panel may have changed while the form was
    // hidden. Showing also returns to the Color tab, whichever tab was open before.
    RefreshPanel(ThePanel);
    if (FGradientEditor)
        FGradientEditor->Show();
    PageControl1->SetActivePage(TabColor);
}

void TFormDuzPanel::SetMarginRanges()
{
    // Pixel margins may be negative and run from -2000 to 2000, percentages from 0 to 100. Without
    // a panel the percent range applies.
    const bool pixels = ThePanel && ThePanel->MarginUnits() == muPixels;
    for (::TUpDown* ud : {UDTopMa, UDLeftMa, UDBotMa, UDRightMa}) {
        ud->SetMin(pixels ? -2000 : 0);
        ud->SetMax(pixels ? 2000 : 100);
    }
}

void TFormDuzPanel::RefreshPanel(TCustomDuzPanelExtended* APanel)
{
    ThePanel = APanel;
    if (!APanel)
        return;
    // Held until the end, so that setting a position, a check or an item below does not write
    // half-loaded values back to the panel.
    Filling = true;
    CBInner->SetItemIndex(int(APanel->BevelInner()));
    CBOuter->SetItemIndex(int(APanel->BevelOuter()));
    TBRound->SetPosition(APanel->BorderRound());
    LRound->SetCaption(QString::number(APanel->BorderRound()));
    UDPanelWi->SetPosition(APanel->BevelWidth());
    UDPanelBor->SetPosition(APanel->BorderWidth());
    CBImageInside->SetChecked(APanel->BackImageInside());
    CBMarUnits->SetItemIndex(APanel->MarginUnits() == muPercent ? 0 : 1);
    // The range has to fit the panel's units before the positions are set: a pixel margin of -50
    // lies outside the percent range.
    SetMarginRanges();
    UDTopMa->SetPosition(APanel->MarginTop());
    UDLeftMa->SetPosition(APanel->MarginLeft());
    UDBotMa->SetPosition(APanel->MarginBottom());
    UDRightMa->SetPosition(APanel->MarginRight());
    // The default colour is recognised by its value, clBtnFace. The box is then ticked and
    // disabled, so it can only be used to return to the default; picking another colour enables it
    // again.
    const bool isDefault = APanel->Color() == clBtnFace;
    CBColorDef->SetChecked(isDefault);
    CBColorDef->SetEnabled(!isDefault);
    // Linked anew on each refresh, because APanel may be a different panel from the one before.
    BPanelColor->LinkProperty(APanel, QStringLiteral("Color"));
    // An embedded editor is null until its tab has been opened. Those that exist must be moved to
    // the new panel's objects, or they would go on editing the previous panel's.
    if (FGradientEditor)
        FGradientEditor->RefreshGradient(APanel->Gradient());
    if (FImageEditor)
        FImageEditor->RefreshControls(APanel->BackImage());
    if (FShadowEditor)
        FShadowEditor->RefreshControls(APanel->Shadow());
    if (FEmbossEditor)
        FEmbossEditor->RefreshControls(APanel->Emboss());
    if (IBorderEditor)
        IBorderEditor->RefreshPen(APanel->Border());
    Filling = false;
}

void TFormDuzPanel::MarginChange(::TUpDown* Edited)
{
    if (Filling || !ThePanel || !Showing())
        return;
    struct Side {
        ::TUpDown* ud;
        int (TCustomDuzPanel::*get)() const;
        void (TCustomDuzPanel::*set)(int);
        ::TUpDown* opposite;
    };
    // Pairs each up-down with its getter, its setter and the up-down across from it, so one loop
    // serves the four sides.
    const Side sides[] = {{UDTopMa, &TCustomDuzPanel::MarginTop, &TCustomDuzPanel::SetMarginTop, UDBotMa},
                          {UDBotMa, &TCustomDuzPanel::MarginBottom, &TCustomDuzPanel::SetMarginBottom, UDTopMa},
                          {UDLeftMa, &TCustomDuzPanel::MarginLeft, &TCustomDuzPanel::SetMarginLeft, UDRightMa},
                          {UDRightMa, &TCustomDuzPanel::MarginRight, &TCustomDuzPanel::SetMarginRight, UDLeftMa}};
    for (const Side& side : sides) {
        if (side.ud != Edited)
            continue;
        // In percent, a top of 59 against a bottom of 40 makes 99 and is stored, while 60 makes
        // 100 and is refused. Pixel values are stored without this test.
        const int value = side.ud->Position();
        // In percent two opposite margins must leave some of the chart.
        if (ThePanel->MarginUnits() == muPixels || value + side.opposite->Position() < 100) {
            (ThePanel->*side.set)(value);
            return;
        }
        // A refused value is replaced in the control by the margin the panel still has. Filling
        // keeps that correction from entering this method again.
        Filling = true;
        side.ud->SetPosition((ThePanel->*side.get)());
        Filling = false;
        return;
    }
}

void TFormDuzPanel::CBMarUnitsChange()
{
    if (Filling || !ThePanel)
        return;
    // The units go to the panel first, since SetMarginRanges reads them from there and not from
    // the combo box.
    ThePanel->SetMarginUnits(CBMarUnits->ItemIndex() == 1 ? muPixels : muPercent);
    SetMarginRanges();
}

void TFormDuzPanel::BPanelColorClick()
{
    if (!ThePanel)
        return;
    // No colour is set here: the handler repaints the panel and brings the Default box into line
    // with the colour it has now.
    ThePanel->Invalidate();
    const bool isDefault = ThePanel->Color() == clBtnFace;
    // Ticking the box from code may run CBColorDefClick; Changing makes that call return without
    // setting the colour.
    Changing = true;
    CBColorDef->SetChecked(isDefault);
    Changing = false;
    CBColorDef->SetEnabled(!isDefault);
}

void TFormDuzPanel::CBColorDefClick()
{
    // Only ticking has an effect. Clearing the box sets no colour, because there is no earlier one
    // stored to go back to.
    if (Changing || Filling || !ThePanel || !CBColorDef->Checked())
        return;
    ThePanel->SetColor(clBtnFace);
    CBColorDef->SetEnabled(false);
    BPanelColor->RefreshSymbol();
}

void TFormDuzPanel::Button1Click()
{
    if (!ThePanel)
        return;
    // The back bitmap of the device canvas, the antialiasing one (built on it) included.
    TGraphic* preview = nullptr;
    // On any other kind of canvas the cast gives null, and the filters editor is opened with a
    // null preview.
    if (auto* canvas = dynamic_cast<TDuzCanvas3D*>(ThePanel->Canvas()))
        preview = canvas->Bitmap();
    if (ShowFiltersEditor(this, preview, ThePanel->Filters()))
        ThePanel->Invalidate();
}

void TFormDuzPanel::TBRoundChange()
{
    if (!Filling && ThePanel && Showing())
        ThePanel->SetBorderRound(TBRound->Position());
    // Runs even while Filling is set, so the number follows the bar during a refresh too. With a
    // panel it shows the value the panel holds after the assignment, not the one requested.
    LRound->SetCaption(QString::number(ThePanel ? ThePanel->BorderRound() : TBRound->Position()));
}

void TFormDuzPanel::BevelChange()
{
    if (Filling || !ThePanel)
        return;
    // Both combo boxes share this handler, so each is compared with the panel and only a bevel
    // that differs is set. An index of -1, with nothing selected, is never stored.
    if (TBevelCut(CBInner->ItemIndex()) != ThePanel->BevelInner() && CBInner->ItemIndex() >= 0)
        ThePanel->SetBevelInner(TBevelCut(CBInner->ItemIndex()));
    if (TBevelCut(CBOuter->ItemIndex()) != ThePanel->BevelOuter() && CBOuter->ItemIndex() >= 0)
        ThePanel->SetBevelOuter(TBevelCut(CBOuter->ItemIndex()));
}

void TFormDuzPanel::WidthsChange()
{
    if (Filling || !ThePanel || !Showing())
        return;
    // Shared by the separation and width edits. The comparison keeps a change in one from setting
    // the other again, and the values come from the up-downs, not from the edits' text.
    if (UDPanelBor->Position() != ThePanel->BorderWidth())
        ThePanel->SetBorderWidth(UDPanelBor->Position());
    if (UDPanelWi->Position() != ThePanel->BevelWidth())
        ThePanel->SetBevelWidth(UDPanelWi->Position());
}

void TFormDuzPanel::CBImageInsideClick()
{
    if (!Filling && ThePanel)
        ThePanel->SetBackImageInside(CBImageInside->Checked());
}

void TFormDuzPanel::PageControl1Change()
{
    if (!ThePanel)
        return;
    ::TTabSheet* page = PageControl1->ActivePage();
    // Each editor is created once, on the first visit to its tab, and bound to the panel's object
    // of that moment; later visits reuse it and RefreshPanel rebinds it. Without a panel none is
    // created, so a tab opened then gets its editor on a later change to it.
    if (page == TabGradient && !FGradientEditor)
        FGradientEditor = TDuzGradientEditor::InsertForm(ThePanel->Gradient(), TabGradient);
    else if (page == TabShadow && !FShadowEditor)
        FShadowEditor = TDuzShadowEditor::InsertForm(ThePanel->Shadow(), TabShadow);
    else if (page == TabEmboss && !FEmbossEditor)
        FEmbossEditor = TDuzShadowEditor::InsertForm(ThePanel->Emboss(), TabEmboss);
    else if (page == TabImage && !FImageEditor) {
        auto* host = MakeFlatPanel(this, TabImage, "PanelImage", alClient, 0, 28, 382, 214);
        FImageEditor = TBackImageEditor::InsertForm(host, ThePanel->BackImage());
    } else if (page == TabBorders && !IBorderEditor) {
        // The pen editor goes into the inner Border tab, not directly into TabBorders, where the
        // nested page control already fills the space. Its host takes what the rounding strip at
        // the bottom leaves free.
        auto* host = MakeFlatPanel(this, TabBorder, "PanelBorder", alClient, 0, 0, 374, 176);
        IBorderEditor = TPenDialog::InsertForm(ThePanel->Border(), host);
    }
}

}  // namespace duz
