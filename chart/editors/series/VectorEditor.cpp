/*
 * Builds the page for a 3D vector series: two pen buttons for the arrows, a default colour box
 * beside each, and the arrow width and height. On showing, the series comes from the form's tag,
 * the buttons are linked to its pens and the values are loaded under Filling, which keeps the
 * handlers from writing them back. Later edits act on the series at once.
 */
#include "chart/editors/series/VectorEditor.h"

#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzPen.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/series/Grid3DEditor.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/series/Vector3D.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <utility>

namespace duz {

namespace {
// Marks an arrow pen that has no colour of its own. It has a bit above the 24 of a plain RGB
// colour, so no plain colour compares equal to it.
constexpr TColor kVectorDefaultColor = 0x20000000;
constexpr TColor kVectorBlack = 0x000000;
}  // namespace

TVectorSeriesEditor::TVectorSeriesEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("VectorSeriesEditor"));
    SetAlign(alClient);
    SetBorderStyle(::bsSizeable);
    SetClientWidth(360);
    SetClientHeight(120);
    BStart = MakeCtl<TButtonPen>(this, this, "BStart", 8, 8, 90, 25, QStringLiteral("&Start..."));
    CBStart = MakeCtl<::TCheckBox>(this, this, "CBStart", 108, 12, 110, 17, QStringLiteral("Default color"));
    BEnd = MakeCtl<TButtonPen>(this, this, "BEnd", 8, 40, 90, 25, QStringLiteral("&End..."));
    CBEnd = MakeCtl<::TCheckBox>(this, this, "CBEnd", 108, 44, 110, 17, QStringLiteral("Default color"));
    Label1 = MakeLabelFor(this, this, "Label1", 8, 80, "Arrow &Width:");
    UDWidth = MakeUpDownEdit(this, this, "Edit1", "UDWidth", 96, 76, 1, 1000, Edit1);
    UDWidth->SetPosition(4);
    Label1->SetFocusControl(Edit1);
    Label2 = MakeLabelFor(this, this, "Label2", 180, 80, "Arrow &Height:");
    UDHeight = MakeUpDownEdit(this, this, "Edit2", "UDHeight", 272, 76, 1, 1000, Edit2);
    UDHeight->SetPosition(4);
    Label2->SetFocusControl(Edit2);

    // The limits of 1 to 1000 come from the up-down control; the handler reads its position, not
    // the text of the edit.
    Edit1->OnChange = [this](::TObject*) {
        if (!Filling && Vector && FormShowing(this))
            Vector->SetArrowWidth(UDWidth->Position());
    };
    Edit2->OnChange = [this](::TObject*) {
        if (!Filling && Vector && FormShowing(this))
            Vector->SetArrowHeight(UDHeight->Position());
    };
    CBStart->OnClick = [this](::TObject*) { DefaultColorClick(true); };
    CBEnd->OnClick = [this](::TObject*) { DefaultColorClick(false); };
    OnShow = [this](::TObject*) { FormShow(); };
}

void TVectorSeriesEditor::FormShow()
{
    Vector = TagObject<TVector3DSeries>(this);
    if (!Vector)
        return;
    const bool filling = std::exchange(Filling, true);
    BStart->LinkPen(Vector->StartArrow());
    BEnd->LinkPen(Vector->EndArrow());
    UDWidth->SetPosition(Vector->ArrowWidth());
    UDHeight->SetPosition(Vector->ArrowHeight());
    // The box has no stored state of its own: it is ticked exactly when the pen holds the marker
    // colour.
    CBStart->SetChecked(Vector->StartArrow()->Color() == kVectorDefaultColor);
    CBEnd->SetChecked(Vector->EndArrow()->Color() == kVectorDefaultColor);
    Filling = filling;
    if (!Grid3DForm && Parent())
        Grid3DForm.Set(DuzInsertGrid3DForm(Parent(), Vector));
}

// Ticking the box replaces the pen's colour with the marker, and clearing it sets black: the
// colour from before the tick is not kept.
void TVectorSeriesEditor::DefaultColorClick(bool Start)
{
    if (Filling || !Vector)
        return;
    ::TCheckBox* box = Start ? CBStart : CBEnd;
    TDuzPen* pen = Start ? Vector->StartArrow() : Vector->EndArrow();
    pen->SetColor(box->Checked() ? kVectorDefaultColor : kVectorBlack);
    (Start ? BStart : BEnd)->RefreshSymbol();
}

}  // namespace duz
