/*
 * Builds a two-page form in code and binds its controls to one TDuzShadow, held as a plain
 * pointer, so the shadow must outlive the binding. RefreshControls copies the shadow into the
 * controls; after that each handler writes the value of its own control straight back.
 * CreatingForm silences the handlers that ask CanChange while values are loaded, and it stays set
 * until FormShow clears it. IChanging does the same for TBSize alone. H, L and S keep the last
 * colour read, so that TBColor can change the lightness and leave hue and saturation as they were.
 */
#include "chart/editors/properties/ShadowEditor.h"

#include "chart/canvas/DuzShadow.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/Filters.h"
#include "chart/editors/forms/EditorForms.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"

#include <cstdlib>

namespace duz {

TDuzShadowEditor::TDuzShadowEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    CreatingForm = true;
    SetName(QStringLiteral("DuzShadowEditor"));
    SetCaption(QStringLiteral("Shadow editor"));
    SetBorderStyle(::bsDialog);
    SetClientWidth(320);
    SetClientHeight(246);

    PanelButtons = MakeFlatPanel(this, this, "PanelButtons", alBottom, 0, 212, 320, 34);
    PanelButtons->Hide();
    ButtonOK = MakeCtl<::TButton>(this, PanelButtons, "ButtonOK", 238, 5, 75, 25, QStringLiteral("OK"));
    ButtonOK->SetDefault(true);
    ButtonOK->SetModalResult(mrOk);

    PageControl1 = MakeCtl<::TPageControl>(this, this, "PageControl1", 0, 0, 320, 212);
    PageControl1->SetAlign(alClient);
    TabFormat = MakeCtl<::TTabSheet>(this, PageControl1, "TabFormat", 0, 0, 312, 184, QStringLiteral("Format"));
    TabOptions = MakeCtl<::TTabSheet>(this, PageControl1, "TabOptions", 0, 0, 312, 184, QStringLiteral("Options"));
    PageControl1->SetActivePage(TabFormat);

    CBVisible = MakeCtl<::TCheckBox>(this, TabFormat, "CBVisible", 8, 8, 120, 17, QStringLiteral("&Visible"));
    CBVisible->OnClick = [this](::TObject*) { CBVisibleClick(); };
    BShadowColor = MakeCtl<TButtonColor>(this, TabFormat, "BShadowColor", 8, 30, 110, 25, QStringLiteral("&Color..."));
    BShadowColor->OnClick = [this](::TObject*) { BShadowColorClick(); };
    TBColor = MakeCtl<::TTrackBar>(this, TabFormat, "TBColor", 124, 28, 180, 30);
    TBColor->SetMax(240);
    TBColor->SetLineSize(5);
    TBColor->SetPageSize(20);
    TBColor->SetFrequency(20);
    TBColor->OnChange = [this](::TObject*) { TBColorChange(); };
    LTransp = MakeCtl<::TLabel>(this, TabFormat, "LTransp", 8, 68, 100, 13, QStringLiteral("&Transparency:"));
    TBTransp = MakeCtl<::TTrackBar>(this, TabFormat, "TBTransp", 124, 62, 180, 30);
    TBTransp->SetMax(100);
    TBTransp->SetFrequency(5);
    TBTransp->SetPageSize(5);
    TBTransp->OnChange = [this](::TObject*) { TBTranspChange(); };
    GroupSize = MakeCtl<::TGroupBox>(this, TabFormat, "GroupSize", 8, 96, 296, 82, QStringLiteral("Size:"));
    LHoriz = MakeCtl<::TLabel>(this, GroupSize, "LHoriz", 8, 22, 50, 13, QStringLiteral("&Horiz:"));
    Edit1 = MakeCtl<::TEdit>(this, GroupSize, "Edit1", 58, 18, 44, 21);
    UDShadowSize = MakeCtl<::TUpDown>(this, GroupSize, "UDShadowSize", 102, 18, 17, 21);
    LVert = MakeCtl<::TLabel>(this, GroupSize, "LVert", 8, 52, 50, 13, QStringLiteral("V&ert:"));
    EVertSize = MakeCtl<::TEdit>(this, GroupSize, "EVertSize", 58, 48, 44, 21);
    UDShaVert = MakeCtl<::TUpDown>(this, GroupSize, "UDShaVert", 102, 48, 17, 21);
    // Sizes are signed, and the up-downs reach much further than the -30 to 30 that TBSize starts
    // with; SetTrackBarSize widens the bar when a larger size turns up.
    for (::TUpDown* ud : {UDShadowSize, UDShaVert}) {
        ud->SetMin(-1000);
        ud->SetMax(1000);
    }
    UDShadowSize->SetAssociate(Edit1);
    UDShaVert->SetAssociate(EVertSize);
    Edit1->OnChange = [this](::TObject*) { Edit1Change(); };
    EVertSize->OnChange = [this](::TObject*) { EVertSizeChange(); };
    TBSize = MakeCtl<::TTrackBar>(this, GroupSize, "TBSize", 128, 30, 160, 30);
    TBSize->SetMin(-30);
    TBSize->SetMax(30);
    TBSize->SetFrequency(5);
    TBSize->OnChange = [this](::TObject*) { TBSizeChange(); };

    CBSmooth = MakeCtl<::TCheckBox>(this, TabOptions, "CBSmooth", 8, 8, 120, 17, QStringLiteral("&Smooth"));
    CBSmooth->SetChecked(true);
    CBSmooth->OnClick = [this](::TObject*) { CBSmoothClick(); };
    Label2 = MakeCtl<::TLabel>(this, TabOptions, "Label2", 8, 42, 50, 13, QStringLiteral("&Blur:"));
    TBBlur = MakeCtl<::TTrackBar>(this, TabOptions, "TBBlur", 60, 36, 190, 30);
    TBBlur->SetMin(-75);
    TBBlur->SetMax(75);
    TBBlur->SetFrequency(10);
    TBBlur->SetPageSize(10);
    TBBlur->OnChange = [this](::TObject*) { TBBlurChange(); };
    LBlur = MakeCtl<::TLabel>(this, TabOptions, "LBlur", 256, 42, 40, 13, QStringLiteral("0"));
    CBClip = MakeCtl<::TCheckBox>(this, TabOptions, "CBClip", 8, 76, 120, 17, QStringLiteral("Cl&ip"));
    CBClip->OnClick = [this](::TObject*) { CBClipClick(); };
    Label3 = MakeCtl<::TLabel>(this, TabOptions, "Label3", 8, 110, 70, 13, QStringLiteral("&Direction:"));
    CBDirection = MakeCtl<TComboFlat>(this, TabOptions, "CBDirection", 84, 106, 140, 21);
    // The order of the items is part of the logic: the item index is cast to TShadowDirection and
    // back, so the list must follow the enum.
    for (const char* name : {"Left Top", "Left Bottom", "Right Top", "Right Bottom", "Center"})
        CBDirection->Items()->Add(QString::fromLatin1(name));
    CBDirection->SetItemIndex(3);
    CBDirection->OnChange = [this](::TObject*) { CBDirectionChange(); };

    OnShow = [this](::TObject*) { FormShow(); };
}

// Loads the controls before the form gets its parent. CreatingForm is still true from the
// constructor and RefreshControls puts it back to that, so the handlers behind CanChange write
// nothing until FormShow has run.
TDuzShadowEditor* TDuzShadowEditor::InsertForm(TDuzShadow* AShadow, ::TWinControl* AParent)
{
    auto* editor = new TDuzShadowEditor(AParent->Owner());
    editor->RefreshControls(AShadow);
    editor->SetAlign(alClient);
    AddFormTo(editor, AParent);
    return editor;
}

// A shadow passed in Tag wins over one already bound. The flag is cleared last, after the values
// are loaded, because from then on every change of a control reaches the shadow.
void TDuzShadowEditor::FormShow()
{
    if (Tag() != 0)
        Shadow = TagObject<TDuzShadow>(this);
    if (Shadow)
        RefreshControls(Shadow);
    DuzTranslateControl(this);
    CreatingForm = false;
}

// Binds another shadow and loads its values. With nullptr the controls keep what they show, and
// the handlers do nothing because each tests Shadow.
void TDuzShadowEditor::RefreshControls(TDuzShadow* AShadow)
{
    Shadow = AShadow;
    if (!AShadow)
        return;
    // The old value is kept and restored instead of simply clearing the flag: a refresh before the
    // first show must leave it true, a later one must leave it false.
    const bool creating = std::exchange(CreatingForm, true);
    UDShadowSize->SetPosition(AShadow->HorizSize());
    UDShaVert->SetPosition(AShadow->VertSize());
    SetTrackBarSize();
    TBTransp->SetPosition(AShadow->Transparency());
    CBSmooth->SetChecked(AShadow->Smooth());
    CBVisible->SetChecked(AShadow->Visible());
    Edit1->SetEnabled(CBVisible->Checked());
    EVertSize->SetEnabled(CBVisible->Checked());
    TBBlur->SetPosition(AShadow->SmoothBlur());
    LBlur->SetCaption(QString::number(AShadow->SmoothBlur()));
    TBBlur->SetEnabled(AShadow->Smooth());
    CBClip->SetEnabled(AShadow->Smooth());
    // H and S are not shown anywhere, but TBColorChange needs them to rebuild a colour from the
    // lightness on the bar.
    ColorToHLS(AShadow->Color(), H, L, S);
    TBColor->SetPosition(L);
    CBClip->SetChecked(AShadow->Clip());
    CBDirection->SetItemIndex(int(AShadow->Direction()));
    BShadowColor->LinkProperty(AShadow, QStringLiteral("Color"));
    CreatingForm = creating;
}

// Moves TBSize to the horizontal size, widening its range first if the size lies beyond the
// maximum. A size of 45 against a maximum of 30 gives a range of -90 to 90 and a tick every 180 /
// 12 = 15. The range never shrinks again, so a smaller size later keeps the wide scale.
void TDuzShadowEditor::SetTrackBarSize()
{
    if (!Shadow)
        return;
    const int size = std::abs(Shadow->HorizSize());
    if (size > TBSize->Max()) {
        TBSize->SetMin(-2 * size);
        TBSize->SetMax(2 * size);
        TBSize->SetFrequency((TBSize->Max() - TBSize->Min()) / 12);
    }
    // Edit1Change comes here with CreatingForm false, so without IChanging the move of the bar
    // would run TBSizeChange and SetSize would be called for an edit of the horizontal size alone.
    IChanging = true;
    TBSize->SetPosition(Shadow->HorizSize());
    IChanging = false;
}

// Takes the number from the up-down associated with the edit instead of parsing the text, then
// brings the bar into line.
void TDuzShadowEditor::Edit1Change()
{
    if (!CanChange())
        return;
    Shadow->SetHorizSize(UDShadowSize->Position());
    SetTrackBarSize();
}

void TDuzShadowEditor::EVertSizeChange()
{
    if (CanChange())
        Shadow->SetVertSize(UDShaVert->Position());
}

// One bar stands for both sizes: it calls SetSize, then reads the two sizes back from the shadow
// into the up-downs.
void TDuzShadowEditor::TBSizeChange()
{
    if (!CanChange() || IChanging)
        return;
    Shadow->SetSize(TBSize->Position());
    // Moving the up-downs changes their edits; the flag stops Edit1Change and EVertSizeChange from
    // writing the sizes a second time.
    const bool creating = std::exchange(CreatingForm, true);
    UDShadowSize->SetPosition(Shadow->HorizSize());
    UDShaVert->SetPosition(Shadow->VertSize());
    CreatingForm = creating;
}

// Only the lightness comes from the bar; hue and saturation are those last read by RefreshControls
// or BShadowColorClick.
void TDuzShadowEditor::TBColorChange()
{
    if (!CanChange())
        return;
    Shadow->SetColor(HLSToColor(H, std::uint16_t(TBColor->Position()), S));
    BShadowColor->RefreshSymbol();
}

// Reads the parts of the colour again after a click on the button, so that the next move of
// TBColor starts from the shadow's present hue and saturation.
void TDuzShadowEditor::BShadowColorClick()
{
    if (Shadow)
        ColorToHLS(Shadow->Color(), H, L, S);
}

void TDuzShadowEditor::TBTranspChange()
{
    if (CanChange())
        Shadow->SetTransparency(TBTransp->Position());
}

void TDuzShadowEditor::TBBlurChange()
{
    if (!CanChange())
        return;
    Shadow->SetSmoothBlur(TBBlur->Position());
    // Shows the blur as the shadow reports it, not the position of the bar.
    LBlur->SetCaption(QString::number(Shadow->SmoothBlur()));
}

void TDuzShadowEditor::CBDirectionChange()
{
    if (CanChange() && CBDirection->ItemIndex() >= 0)
        Shadow->SetDirection(TShadowDirection(CBDirection->ItemIndex()));
}

// Tests only Shadow, not CreatingForm. A call raised while RefreshControls loads the box merely
// writes back the value just read.
void TDuzShadowEditor::CBVisibleClick()
{
    if (!Shadow)
        return;
    Shadow->SetVisible(CBVisible->Checked());
    Edit1->SetEnabled(CBVisible->Checked());
    EVertSize->SetEnabled(CBVisible->Checked());
}

// Blur and clipping can be edited only while smoothing is on, the same rule RefreshControls
// applies when it loads a shadow.
void TDuzShadowEditor::CBSmoothClick()
{
    if (!Shadow)
        return;
    Shadow->SetSmooth(CBSmooth->Checked());
    TBBlur->SetEnabled(Shadow->Smooth());
    CBClip->SetEnabled(Shadow->Smooth());
}

void TDuzShadowEditor::CBClipClick()
{
    if (Shadow)
        Shadow->SetClip(CBClip->Checked());
}

}  // namespace duz
