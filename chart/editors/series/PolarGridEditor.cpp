/*
 * Extends the polar editor for grid series with two controls on the Options page and a palette
 * tab. The constructor places the new controls over inherited ones, and PolarGridShow hides those,
 * loads the grid's values and embeds an editor for the palette's series. The handlers share the
 * inherited Filling flag, so loading values does not write them back.
 */
#include "chart/editors/series/PolarGridEditor.h"

#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/series/Grid3DEditor.h"
#include "chart/polar/DuzPolarGrid.h"
#include "chart/series/SeriesColorPalette.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/StdControls.h"

#include <utility>

namespace duz {

TPolarGridEditor::TPolarGridEditor(::TComponent* AOwner) : TPolarSeriesEditor(AOwner)
{
    SetName(QStringLiteral("PolarGridEditor"));
    // Takes its position from CBClose, which the base constructor has already made; the grid style
    // controls below do the same with the draw style pair.
    CBCentered = MakeCtl<::TCheckBox>(this, TabOptions, "CBCentered", CBClose->Left(), CBClose->Top(), 130, 17,
                                      QStringLiteral("&Centered"));
    LGridStyle = MakeLabelFor(this, TabOptions, "LGridStyle", LDrawStyle->Left(), LDrawStyle->Top(), "&Grid Style:");
    CBGridStyle = MakeListCombo(this, TabOptions, "CBGridStyle", CBDrawStyle->Left(), CBDrawStyle->Top(), 100,
                                {"Squared", "Circled"});
    LGridStyle->SetFocusControl(CBGridStyle);
    TabPalette = MakeSheet(this, PageControl1, "TabPalette", "Palette");
    CBCentered->OnClick = [this](::TObject*) {
        if (!Filling && PolarGrid())
            PolarGrid()->SetCentered(CBCentered->Checked());
    };
    CBGridStyle->OnChange = [this](::TObject*) {
        // ItemIndex is -1 when nothing is selected, and that must not be cast to a style.
        // Otherwise the index is the enum value, so "Circled" gives TPolarGridStyle(1) and the
        // list order must match the enum.
        if (!Filling && PolarGrid() && CBGridStyle->ItemIndex() >= 0)
            PolarGrid()->SetGridStyle(TPolarGridStyle(CBGridStyle->ItemIndex()));
    };
    OnShow = [this](::TObject*) { PolarGridShow(); };
}

TPolarGridEditor::~TPolarGridEditor()
{
    OnShow = nullptr;
}

TPolarGridSeries* TPolarGridEditor::PolarGrid() const
{
    return dynamic_cast<TPolarGridSeries*>(Polar);
}

void TPolarGridEditor::PolarGridShow()
{
    FormShow();
    TPolarGridSeries* grid = PolarGrid();
    if (!grid)
        return;
    // The grid's own controls take the places of closing and draw style.
    ShowControls(false, {CBClose, LDrawStyle, CBDrawStyle});
    const bool filling = std::exchange(Filling, true);
    CBCentered->SetChecked(grid->Centered());
    CBGridStyle->SetItemIndex(int(grid->GridStyle()));
    Filling = filling;
    // The palette is otherwise spanned over the values only when the chart draws.
    grid->PreparePalette();
    if (!PaletteEditor) {
        // Owned by this form, which frees it, so the member is a plain pointer.
        PaletteEditor = new TGrid3DSeriesEditor(this);
        PaletteEditor->SetAlign(alClient);
        AddFormTo(PaletteEditor, TabPalette, grid->Palette()->Series.get());
        DuzTranslateControl(PaletteEditor);
    }
}

}  // namespace duz
