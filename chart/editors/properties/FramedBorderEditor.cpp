/*
 * Edits a frame in place: the handlers write straight to the TFramedBorder given to InsertDialog,
 * and no copy is kept to go back to. FormShow builds the brush, shadow and emboss pages once, then
 * copies the frame's values into the controls each time it runs; the Pattern page waits until it
 * is first opened. Filling is raised during that copying so that the handlers do not take it for
 * the user's input.
 */
#include "chart/editors/properties/FramedBorderEditor.h"

#include "chart/canvas/DuzProcs.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/ShadowEditor.h"
#include "chart/series/Frames.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"

namespace duz {

TFramedBorderEditor::TFramedBorderEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("FramedBorderEditor"));
    SetClientWidth(480);
    SetClientHeight(320);
    PageControl2 = MakeCtl<::TPageControl>(this, this, "PageControl2", 0, 0, 360, 260);
    PageControl2->SetAlign(alClient);
    auto sheet = [this](const char* name, const char* caption) {
        return MakeCtl<::TTabSheet>(this, PageControl2, name, 0, 0, 352, 232, QString::fromLatin1(caption));
    };
    TabSheet8 = sheet("TabSheet8", "General");
    TabSheet4 = sheet("TabSheet4", "Outer");
    TabSheet5 = sheet("TabSheet5", "Middle");
    TabSheet6 = sheet("TabSheet6", "Inner");
    TabShadow = sheet("TabShadow", "Shadow");
    TabEmboss = sheet("TabEmboss", "Emboss");
    TabPattern = sheet("TabPattern", "Pattern");
    PageControl2->SetActivePage(TabSheet8);
    PageControl2->OnChange = [this](::TObject*) { PageControl2Change(); };
    CBFrameVisible = MakeCtl<::TCheckBox>(this, TabSheet8, "CBFrameVisible", 8, 10, 120, 17, QStringLiteral("&Visible"));
    CBFrameVisible->OnClick = [this](::TObject*) { CBFrameVisibleClick(); };
    LWidth = MakeCtl<::TLabel>(this, TabSheet8, "LWidth", 8, 42, 50, 13, QStringLiteral("&Width:"));
    EWidth = MakeCtl<::TEdit>(this, TabSheet8, "EWidth", 60, 38, 44, 21);
    UDWidth = MakeCtl<::TUpDown>(this, TabSheet8, "UDWidth", 104, 38, 17, 21);
    // EWidthChange listens to the edit but reads the up-down's position, so the two must stay
    // associated.
    UDWidth->SetAssociate(EWidth);
    LWidth->SetFocusControl(EWidth);
    EWidth->OnChange = [this](::TObject*) { EWidthChange(); };
    RGStyle = MakeCtl<::TRadioGroup>(this, TabSheet8, "RGStyle", 8, 70, 140, 74, QStringLiteral("&Style:"));
    RGStyle->Items()->Add(QStringLiteral("Circle"));
    RGStyle->Items()->Add(QStringLiteral("Rectangle"));
    RGStyle->SetItemIndex(0);
    RGStyle->OnClick = [this](::TObject*) { RGStyleClick(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

// Frame is set before the form is embedded, because FormShow does nothing without one. The form is
// created under the parent's owner, so the caller gets a pointer to use, not to delete.
TFramedBorderEditor* TFramedBorderEditor::InsertDialog(::TWinControl* AParent, TFramedBorder* AFrame)
{
    auto* editor = new TFramedBorderEditor(AParent->Owner());
    editor->Frame = AFrame;
    editor->SetAlign(alClient);
    DuzTranslateControl(editor);
    AddFormTo(editor, AParent);
    return editor;
}

void TFramedBorderEditor::FormShow()
{
    if (!Frame)
        return;
    // FormShow can run more than once, and each further pass here would add another set of nested
    // editors to the same pages.
    if (!Filled) {
        Filled = true;
        TBrushDialog::AddDialog(Frame->OuterBrush(), TabSheet4);
        TBrushDialog::AddDialog(Frame->MiddleBrush(), TabSheet5);
        TBrushDialog::AddDialog(Frame->InnerBrush(), TabSheet6);
        TDuzShadowEditor::InsertForm(Frame->Shadow(), TabShadow);
        TDuzShadowEditor::InsertForm(Frame->Emboss(), TabEmboss);
    }
    Filling = true;
    CBFrameVisible->SetChecked(Frame->Visible());
    UDWidth->SetPosition(Frame->Width());
    // Item 0 is Circle and item 1 Rectangle; RGStyleClick maps them back the same way.
    RGStyle->SetItemIndex(Frame->Circled() ? 0 : 1);
    Filling = false;
    TabPattern->SetTabVisible(!Frame->INoBrush);
}

void TFramedBorderEditor::CBFrameVisibleClick()
{
    if (Frame && !Filling)
        Frame->SetVisible(CBFrameVisible->Checked());
}

// The Showing() test also keeps out changes that reach the edit before the form is on screen, when
// the up-down need not hold the frame's width yet.
void TFramedBorderEditor::EWidthChange()
{
    if (Frame && !Filling && Showing())
        Frame->SetWidth(UDWidth->Position());
}

void TFramedBorderEditor::RGStyleClick()
{
    if (Frame && !Filling)
        Frame->SetCircled(RGStyle->ItemIndex() == 0);
}

// IPattern doubles as the mark that the page is filled, so coming back to the tab does not add a
// second brush editor.
void TFramedBorderEditor::PageControl2Change()
{
    if (PageControl2->ActivePage() == TabPattern && !IPattern && Frame)
        IPattern = TBrushDialog::AddDialog(Frame->Brush(), TabPattern);
}

}  // namespace duz
