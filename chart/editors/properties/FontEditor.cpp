/*
 * Builds a tabbed form that edits one chart font in place: the change handlers write straight into
 * TheFont, so nothing is left to apply at the end. RefreshControls binds the form to a font and
 * fills the controls, with Filling raised so that the handlers ignore values set by code. The
 * editors on the Shadow, Emboss, Gradient, Picture and Outline tabs are made when their tab is
 * first opened and are rebound with the rest from then on. In modal use FormShow copies the font
 * into Backup, and the Cancel button copies it back.
 */
#include "chart/editors/properties/FontEditor.h"

#include "chart/canvas/DuzCanvas.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/editors/properties/BackImageEditor.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/GradientEditor.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/properties/ShadowEditor.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <QFontDatabase>

#include <cmath>
#include <tuple>

namespace duz {

// No font is bound yet, so a handler that fires while the controls are being set up finds TheFont
// null and returns.
TDuzFontEditor::TDuzFontEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("DuzFontEditor"));
    SetCaption(QStringLiteral("DuzFont Editor"));
    SetPosition(poScreenCenter);
    SetClientWidth(460);
    SetClientHeight(290);

    PanelButtons = MakeFlatPanel(this, this, "PanelButtons", alBottom, 0, 250, 460, 34);
    std::tie(Button1, Button2) = MakeOkCancelButtons(this, PanelButtons, "Button1", 296, "Button2", 378, 5);
    Button2->OnClick = [this](::TObject*) { Button2Click(); };
    // Shown in modal use only, which grows the form by the panel again.
    PanelButtons->Hide();
    // Takes the hidden panel's height off again: 290 less 34 leaves 256.
    SetClientHeight(ClientHeight() - PanelButtons->Height());

    PageControl1 = MakeCtl<::TPageControl>(this, this, "PageControl1", 0, 0, 460, 250);
    PageControl1->SetAlign(alClient);
    auto sheet = [this](const char* name, const char* caption) {
        return MakeCtl<::TTabSheet>(this, PageControl1, name, 0, 0, 332, 208, QString::fromLatin1(caption));
    };
    TabFont = sheet("TabFont", "Font");
    TabOptions = sheet("TabOptions", "Options");
    TabShadow = sheet("TabShadow", "Shadow");
    TabEmboss = sheet("TabEmboss", "Emboss");
    TabGradient = sheet("TabGradient", "Gradient");
    TabPicture = sheet("TabPicture", "Picture");
    TabOutline = sheet("TabOutline", "Outline");
    PageControl1->SetActivePage(TabFont);
    PageControl1->OnChange = [this](::TObject*) { PageControl1Change(); };

    LName = MakeCtl<::TLabel>(this, TabFont, "LName", 8, 12, 50, 13, QStringLiteral("&Name:"));
    CBName = MakeCtl<TComboFlat>(this, TabFont, "CBName", 60, 8, 190, 21);
    CBName->SetStyle(csDropDownList);
    CBName->SetSorted(true);
    CBName->SetDropDownCount(20);
    CBName->OnChange = [this](::TObject*) { CBNameChange(); };
    LName->SetFocusControl(CBName);
    LSizeCaption = MakeCtl<::TLabel>(this, TabFont, "LSizeCaption", 8, 44, 50, 13, QStringLiteral("&Size:"));
    TBSize = MakeCtl<::TTrackBar>(this, TabFont, "TBSize", 56, 38, 200, 30);
    TBSize->SetMin(1);
    TBSize->SetMax(160);
    TBSize->SetFrequency(10);
    TBSize->OnChange = [this](::TObject*) { TBSizeChange(); };
    LSize = MakeCtl<::TLabel>(this, TabFont, "LSize", 262, 44, 40, 13, QStringLiteral("8"));
    GroupStyle = MakeCtl<::TGroupBox>(this, TabFont, "GroupStyle", 8, 74, 150, 96, QStringLiteral("Style:"));
    CBBold = MakeCtl<::TCheckBox>(this, GroupStyle, "CBBold", 10, 18, 130, 17, QStringLiteral("&Bold"));
    CBItalic = MakeCtl<::TCheckBox>(this, GroupStyle, "CBItalic", 10, 36, 130, 17, QStringLiteral("&Italic"));
    CBUnder = MakeCtl<::TCheckBox>(this, GroupStyle, "CBUnder", 10, 54, 130, 17, QStringLiteral("&Underline"));
    CBStrike = MakeCtl<::TCheckBox>(this, GroupStyle, "CBStrike", 10, 72, 130, 17, QStringLiteral("Strikeout"));
    const std::pair<::TCheckBox*, TFontStyle> styles[] = {
        {CBBold, fsBold}, {CBItalic, fsItalic}, {CBUnder, fsUnderline}, {CBStrike, fsStrikeOut}};
    // A structured binding cannot be captured by a lambda before C++20, hence the plain copy of
    // the box; each handler also carries the bit of its own style.
    for (const auto& [box, style] : styles) {
        ::TCheckBox* b = box;
        const unsigned bit = FontStyle(style);
        b->OnClick = [this, b, bit](::TObject*) { StyleClick(b, bit); };
    }
    BColor = MakeCtl<TButtonColor>(this, TabFont, "BColor", 170, 80, 110, 25, QStringLiteral("&Color..."));
    BColor->OnClick = [this](::TObject*) { BColorClick(); };
    Button3 = MakeCtl<::TButton>(this, TabFont, "Button3", 170, 112, 110, 25, QStringLiteral("&Edit..."));
    Button3->OnClick = [this](::TObject*) { Button3Click(); };
    LTransp = MakeCtl<::TLabel>(this, TabFont, "LTransp", 8, 182, 100, 13, QStringLiteral("&Transparency:"));
    TBTransp = MakeCtl<::TTrackBar>(this, TabFont, "TBTransp", 108, 176, 200, 30);
    TBTransp->SetMax(100);
    TBTransp->SetFrequency(5);
    TBTransp->OnChange = [this](::TObject*) { TBTranspChange(); };

    LInter = MakeCtl<::TLabel>(this, TabOptions, "LInter", 8, 14, 130, 13, QStringLiteral("&Inter-char spacing:"));
    EInter = MakeCtl<::TEdit>(this, TabOptions, "EInter", 140, 10, 50, 21);
    UDInter = MakeCtl<::TUpDown>(this, TabOptions, "UDInter", 190, 10, 17, 21);
    UDInter->SetMin(-100);
    UDInter->SetMax(100);
    UDInter->SetAssociate(EInter);
    EInter->OnChange = [this](::TObject*) { EInterChange(); };
    LQuality = MakeCtl<::TLabel>(this, TabOptions, "LQuality", 8, 48, 130, 13, QStringLiteral("&Quality:"));
    CBQuality = MakeCtl<TComboFlat>(this, TabOptions, "CBQuality", 140, 44, 120, 21);
    CBQuality->SetStyle(csDropDownList);
    // The order has to follow TFontQuality, because the item index is cast to that type and back.
    for (const char* q : {"Best", "Normal", "Default", "Clear Type"})
        CBQuality->Items()->Add(QString::fromLatin1(q));
    CBQuality->OnChange = [this](::TObject*) { CBQualityChange(); };
    LDepth = MakeCtl<::TLabel>(this, TabOptions, "LDepth", 8, 82, 130, 13, QStringLiteral("&Depth:"));
    EDepth = MakeCtl<::TEdit>(this, TabOptions, "EDepth", 140, 78, 50, 21);
    UDDepth = MakeCtl<::TUpDown>(this, TabOptions, "UDDepth", 190, 78, 17, 21);
    UDDepth->SetAssociate(EDepth);
    EDepth->OnChange = [this](::TObject*) { EDepthChange(); };

    OnShow = [this](::TObject*) { FormShow(); };
}

TDuzFontEditor::~TDuzFontEditor()
{
    // The handler holds this, so it is dropped before the members it uses are destroyed.
    OnShow = nullptr;
}

// Runs on each show, so the controls reread the font every time, while the captions are translated
// on the first show only.
void TDuzFontEditor::FormShow()
{
    if (!Backup && FirstShow)
        DuzTranslateControl(this);
    FirstShow = false;
    if (TheFont)
        RefreshControls(TheFont);
    // A visible button panel marks modal use. The copy is taken before the user can change
    // anything and is renewed on each show, so Cancel goes back to the state at the latest
    // opening.
    if (PanelButtons->Visible() && TheFont) {
        if (!Backup)
            Backup = std::make_unique<TDuzFont>();
        Backup->Assign(TheFont);
    }
}

// Binds the form to AFont and loads its values. It can be called again with another font at any
// time; Filling stays raised while the controls are set, or their change events would write
// half-loaded values back into the font.
void TDuzFontEditor::RefreshControls(TDuzFont* AFont)
{
    // The face names are collected on the first call only, even when that call passes a null font.
    if (CBName->Items()->Count() == 0) {
        QStringList names = QFontDatabase::families();
        if (DuzAddFontNames)
            DuzAddFontNames(names);
        // The faces the hook adds are application fonts, which the screen's list holds already.
        names.removeDuplicates();
        CBName->Items()->BeginUpdate();
        CBName->Items()->AddStrings(names);
        CBName->Items()->EndUpdate();
    }
    TheFont = AFont;
    // Null unbinds the form: the controls keep what they showed, but the change handlers no longer
    // have a font to write to.
    if (!AFont)
        return;
    Filling = true;
    BColor->LinkProperty(AFont, QStringLiteral("Color"));
    RefreshBasicProps();
    UDInter->SetPosition(AFont->InterCharSize());
    CBQuality->SetItemIndex(int(AFont->Quality()));
    // The up-down holds whole numbers, so a depth of 2.4 shows as 2. The font keeps its 2.4 until
    // the user edits the field, as Filling blocks the write back.
    UDDepth->SetPosition(int(std::nearbyint(AFont->Depth())));
    // Alpha runs from 0 to 255 and the track bar from 0 to 100: 128 gives 50.2, shown as 50, and
    // TBTranspChange turns 50 into 127.5, which rounds to 128 again.
    TBTransp->SetPosition(int(std::nearbyint(TDuzCanvas::ColorAlpha(AFont->Color()) * 100 / 255.0)));
    // A nested editor is null until its tab has been opened. Those that exist must move to the new
    // font's parts, or they would go on editing the previous font.
    if (FGradientEditor)
        FGradientEditor->RefreshGradient(AFont->Gradient());
    if (FShadowEditor)
        FShadowEditor->RefreshControls(AFont->Shadow());
    if (FEmbossEditor)
        FEmbossEditor->RefreshControls(AFont->Emboss());
    if (FPicEditor)
        FPicEditor->RefreshControls(AFont->Picture());
    if (FOutlineEditor)
        FOutlineEditor->RefreshPen(AFont->OutLine());
    Filling = false;
}

void TDuzFontEditor::RefreshBasicProps()
{
    if (!TheFont)
        return;
    // The earlier value is put back at the end instead of false, because RefreshControls calls
    // this halfway through its own filling and still needs the guard afterwards.
    const bool filling = std::exchange(Filling, true);
    TBSize->SetPosition(TheFont->Size());
    // The label takes the font's own size, so one above the track bar's maximum of 160 still reads
    // correctly.
    LSize->SetCaption(QString::number(TheFont->Size()));
    const TFontStyles style = TheFont->Style();
    CBBold->SetChecked(style & FontStyle(fsBold));
    CBItalic->SetChecked(style & FontStyle(fsItalic));
    CBUnder->SetChecked(style & FontStyle(fsUnderline));
    CBStrike->SetChecked(style & FontStyle(fsStrikeOut));
    // A font may name a face that is not installed; it is added so that the list can show it. The
    // list is sorted, so the position has to come from Add and cannot be assumed to be the last.
    int index = CBName->Items()->IndexOf(TheFont->Name());
    if (index < 0)
        index = CBName->Items()->Add(TheFont->Name());
    CBName->SetItemIndex(index);
    Filling = filling;
}

void TDuzFontEditor::CBNameChange()
{
    if (!Filling && TheFont && CBName->ItemIndex() >= 0)
        TheFont->SetName(CBName->Items()->Strings(CBName->ItemIndex()));
}

// Acts only while the form is showing, and rereads the size from the font so that the label tells
// what the font really holds.
void TDuzFontEditor::TBSizeChange()
{
    if (Filling || !TheFont || !Showing())
        return;
    TheFont->SetSize(TBSize->Position());
    LSize->SetCaption(QString::number(TheFont->Size()));
}

// Sets or clears one bit and leaves the others: unticking Italic on a bold italic font leaves it
// bold.
void TDuzFontEditor::StyleClick(::TCheckBox* Box, unsigned Style)
{
    if (Filling || !TheFont)
        return;
    const TFontStyles style = TheFont->Style();
    TheFont->SetStyle(Box->Checked() ? style | Style : style & ~Style);
}

// Replaces the alpha of the current colour and keeps the rest of it. The button's symbol is
// redrawn by hand because the colour was changed behind its back.
void TDuzFontEditor::TBTranspChange()
{
    if (Filling || !TheFont || !Showing())
        return;
    TheFont->SetColor(TDuzCanvas::ColorFrom(TheFont->Color(), unsigned(std::nearbyint(TBTransp->Position() * 255 / 100.0))));
    BColor->RefreshSymbol();
}

void TDuzFontEditor::BColorClick()
{
    // The chosen colour keeps the transparency.
    if (!TheFont)
        return;
    TheFont->SetColor(TDuzCanvas::ColorFrom(TheFont->Color(), unsigned(std::nearbyint(TBTransp->Position() * 255 / 100.0))));
}

// The other dialog works on the same font, so once it is accepted the colour symbol, name, size
// and style are read again.
void TDuzFontEditor::Button3Click()
{
    if (!TheFont || !EditDuzFont(this, TheFont))
        return;
    BColor->RefreshSymbol();
    RefreshBasicProps();
}

// The number comes from the up-down tied to the edit, within -100 to 100, so the text is not
// parsed here.
void TDuzFontEditor::EInterChange()
{
    if (!Filling && TheFont && Showing())
        TheFont->SetInterCharSize(UDInter->Position());
}

void TDuzFontEditor::EDepthChange()
{
    if (!Filling && TheFont && Showing())
        TheFont->SetDepth(UDDepth->Position());
}

void TDuzFontEditor::CBQualityChange()
{
    if (!Filling && TheFont && CBQuality->ItemIndex() >= 0)
        TheFont->SetQuality(TFontQuality(CBQuality->ItemIndex()));
}

// Makes the nested editor of a tab on its first opening, bound to the matching part of the current
// font. Later visits find the pointer set and do nothing, since RefreshControls keeps the editor
// bound. With no font there is no part to bind to, so the tab stays empty.
void TDuzFontEditor::PageControl1Change()
{
    if (!TheFont)
        return;
    ::TTabSheet* page = PageControl1->ActivePage();
    if (page == TabShadow && !FShadowEditor)
        FShadowEditor = TDuzShadowEditor::InsertForm(TheFont->Shadow(), TabShadow);
    else if (page == TabEmboss && !FEmbossEditor)
        FEmbossEditor = TDuzShadowEditor::InsertForm(TheFont->Emboss(), TabEmboss);
    else if (page == TabGradient && !FGradientEditor)
        FGradientEditor = TDuzGradientEditor::InsertForm(TheFont->Gradient(), TabGradient);
    else if (page == TabPicture && !FPicEditor) {
        FPicEditor = TBackImageEditor::InsertForm(TabPicture, TheFont->Picture());
        FPicEditor->RGBitmap->Hide();
        FPicEditor->GBPosition->Hide();
    } else if (page == TabOutline && !FOutlineEditor)
        FOutlineEditor = TPenDialog::InsertForm(TheFont->OutLine(), TabOutline);
}

// The edits are already in the font, so cancelling means copying the backup over it. Without a
// backup, as in embedded use, only the modal result is set.
void TDuzFontEditor::Button2Click()
{
    if (Backup && TheFont)
        TheFont->Assign(Backup.get());
    SetModalResult(mrCancel);
}

// The form has no owner, and TheFont stays null until the caller binds one, so until then the
// controls change nothing.
TDuzFontEditor* InsertDuzFontEditor(::TWinControl* AParent)
{
    auto* editor = new TDuzFontEditor(nullptr);
    editor->SetAlign(alClient);
    AddFormTo(editor, AParent);
    return editor;
}

// AFont is edited live while the dialog is open; the result only tells whether it was closed with
// OK. TheFont and the visible panel must both be in place before ShowModal, because FormShow
// relies on them to fill the controls and take the backup.
bool EditDuzFontEx(::TComponent* AOwner, TDuzFont* AFont)
{
    auto editor = std::make_unique<TDuzFontEditor>(AOwner);
    // Detached from its owner so that the unique_ptr alone is responsible for freeing the form.
    if (editor->Owner())
        editor->Owner()->RemoveComponent(editor.get());
    editor->SetBorderStyle(::bsSizeable);
    editor->TheFont = AFont;
    editor->PanelButtons->Show();
    // Gives back the height that the constructor took off with the panel.
    editor->SetHeight(editor->Height() + editor->PanelButtons->Height());
    return editor->ShowModal() == mrOk;
}

}  // namespace duz
