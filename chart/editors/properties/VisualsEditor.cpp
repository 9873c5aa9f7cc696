/*
 * Edits the template block of a TVisualsList, either embedded in a host form or as a dialog
 * through ModalShow. The list arrives in the form's Tag, which has to be set before the form
 * shows, because FormShow reads it. Choose and Clear change the list at once, and EnableClear then
 * brings the nested block editor in line with the current template.
 */
#include "chart/editors/properties/VisualsEditor.h"

#include "chart/canvas/DuzPath.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/SeriesCompanions.h"
#include "platform/ui/ExtControls.h"

namespace duz {

std::function<TVisualBlockEditor*(::TComponent* Owner)> DuzVisualEditorClass;

TVisualsEditor::TVisualsEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("VisualsEditor"));
    SetClientWidth(320);
    SetClientHeight(220);
    Panel1 = MakeFlatPanel(this, this, "Panel1", alTop, 0, 0, 320, 34);
    Button3 = MakeCtl<::TButton>(this, Panel1, "Button3", 6, 5, 90, 25, QStringLiteral("&Choose..."));
    Button3->OnClick = [this](::TObject*) { ChooseClick(); };
    BClearVisual = MakeCtl<::TButton>(this, Panel1, "BClearVisual", 102, 5, 75, 25, QStringLiteral("C&lear"));
    BClearVisual->OnClick = [this](::TObject*) { ClearClick(); };
    PanelButtons = MakeFlatPanel(this, this, "PanelButtons", alBottom, 0, 186, 320, 34);
    PanelButtons->Hide();
    ButtonOK = MakeCtl<::TButton>(this, PanelButtons, "ButtonOK", 238, 5, 75, 25, QStringLiteral("OK"));
    ButtonOK->SetDefault(true);
    ButtonOK->SetModalResult(mrOk);
    OnShow = [this](::TObject*) { FormShow(); };
}

void TVisualsEditor::FormShow()
{
    // A Tag of 0 gives a null list; the other methods test for that and do nothing.
    Visuals = reinterpret_cast<TVisualsList*>(Tag());
    EnableClear();
}

void TVisualsEditor::EnableClear()
{
    TVisualBlock* block = Visuals ? Visuals->Template() : nullptr;
    BClearVisual->SetEnabled(block != nullptr);
    if (!block)
        return;
    // The block editor is built once, at the first template, and later only pointed at another
    // block.
    if (IEditor) {
        IEditor->RefreshBlock(block);
        return;
    }
    if (!DuzVisualEditorClass)
        return;
    IEditor = DuzVisualEditorClass(this);
    if (!IEditor)
        return;
    IEditor->SetAlign(alClient);
    IEditor->OnDirty = [this](::TObject*) {
        // The per-point visuals are made again from the template when needed.
        if (Visuals)
            Visuals->Clear();
    };
    AddFormTo(IEditor, this, std::intptr_t(block));
    IEditor->RefreshBlock(block);
}

void TVisualsEditor::ChooseClick()
{
    if (!DuzOnChangeVisual || !Visuals)
        return;
    TVisualBlock* chosen = DuzOnChangeVisual(this, Visuals->Series, Visuals->Template());
    if (!chosen)
        return;
    // The old template is read before it is replaced and deleted only after the list points to the
    // new one. The chooser may hand back the same block, which must then survive.
    TVisualBlock* old = Visuals->Template();
    Visuals->SetTemplate(chosen);
    if (old != chosen)
        delete old;
    if (OnChangedVisual)
        OnChangedVisual(this);
    EnableClear();
}

void TVisualsEditor::ClearClick()
{
    if (!Visuals)
        return;
    Visuals->SetTemplate(nullptr);
    if (OnChangedVisual)
        OnChangedVisual(this);
    BClearVisual->SetEnabled(false);
    // EnableClear tests IEditor to decide between refreshing and building, so the pointer must be
    // null once the editor is gone.
    delete IEditor;
    IEditor = nullptr;
}

bool TVisualsEditor::ModalShow(::TComponent*, TVisualsList* AVisuals)
{
    TVisualsEditor editor(nullptr);
    // Closing without OK returns false but takes nothing back, since edits go straight to the
    // list.
    editor.SetTag(std::intptr_t(AVisuals));
    editor.SetPosition(poScreenCenter);
    editor.PanelButtons->Show();
    return editor.ShowModal() == mrOk;
}

}  // namespace duz
