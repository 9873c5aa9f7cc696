/*
 * Edits a high-low line series through a pen button, a colour button and a check box, and adds a
 * page for each of the series' two pointers beside its own. The series comes from the object
 * tagged on the form and is fetched at each show, so the tag must be set before that; while
 * HighLow is null the check box writes nothing.
 */
#include "chart/editors/series/HighLowLineEditor.h"

#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/statistical/DuzHighLowLine.h"
#include "chart/editors/shell/SeriesEditorPages.h"
#include "platform/ui/StdControls.h"

#include <utility>

namespace duz {

THighLowLineEditor::THighLowLineEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("HighLowLineEditor"));
    SetAlign(alClient);
    SetClientWidth(300);
    SetClientHeight(80);
    BPen = MakeCtl<TButtonPen>(this, this, "BPen", 8, 8, 90, 25, QStringLiteral("&Border..."));
    BColor = MakeCtl<TButtonColor>(this, this, "BColor", 108, 8, 90, 25, QStringLiteral("&Color..."));
    CBColorEach = MakeCtl<::TCheckBox>(this, this, "CBColorEach", 8, 44, 120, 17, QStringLiteral("Color &Each"));
    CBColorEach->OnClick = [this](::TObject*) {
        if (!Filling && HighLow)
            HighLow->SetColorEachPoint(CBColorEach->Checked());
    };
    OnShow = [this](::TObject*) { FormShow(); };
}

void THighLowLineEditor::FormShow()
{
    HighLow = TagObject<THighLowLineSeries>(this);
    if (!HighLow)
        return;
    // While this is set, OnClick ignores a tick made by SetChecked. The earlier value is put back
    // afterwards, so a nested fill does not clear the flag too soon.
    const bool filling = std::exchange(Filling, true);
    BPen->LinkPen(HighLow->Pen());
    LinkSeriesColor(BColor, HighLow);
    CBColorEach->SetChecked(HighLow->ColorEachPoint());
    Filling = filling;
    if (!Parent())
        return;
    // Tested so that showing the form again does not insert the pointer pages twice.
    if (!HighForm)
        HighForm.Set(InsertPointerPage(Parent(), HighLow->HighPointer(), DuzMsg_ValuesHigh));
    if (!LowForm)
        LowForm.Set(InsertPointerPage(Parent(), HighLow->LowPointer(), DuzMsg_ValuesLow));
}

}  // namespace duz
