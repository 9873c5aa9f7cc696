/*
 * Shows the hole size of a donut series and writes each edit straight back to it. FormShow takes
 * the series from the form's Tag, adds the pie editor as a page beside this one, and fills the
 * edit with Filling set, so that the edit's own handler does not write the value back.
 */
#include "chart/editors/series/DonutEditor.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzEditors.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/series/PieSeriesEditor.h"
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/polar/DuzDonut.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <utility>

namespace duz {

TDonutSeriesEditor::TDonutSeriesEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("DonutSeriesEditor"));
    SetAlign(alClient);
    SetBorderStyle(::bsSizeable);
    SetClientWidth(300);
    SetClientHeight(60);
    Label1 = MakeLabelFor(this, this, "Label1", 8, 12, "&Hole %: ");
    UDDonut = MakeUpDownEdit(this, this, "EDonut", "UDDonut", 72, 8, 0, 100, EDonut);
    UDDonut->SetIncrement(5);
    UDDonut->SetWrap(true);
    Label1->SetFocusControl(EDonut);
    EDonut->OnChange = [this](::TObject*) {
        if (!Filling && Donut && FormShowing(this))
            Donut->SetDonutPercent(UDDonut->Position());
    };
    OnShow = [this](::TObject*) { FormShow(); };
}

void TDonutSeriesEditor::FormShow()
{
    Donut = TagObject<TDonutSeries>(this);
    if (!Donut)
        return;
    // The page needs a parent to sit in and is made only while FPieForm is empty, so later shows
    // add no second one. The pie editor is looked up by its registered name; if none is found, the
    // hole size still works alone.
    if (Parent() && !FPieForm) {
        if (const TEditorFormClass* pie = DuzGetFormClass(QStringLiteral("TPieSeriesEditor")))
            FPieForm.Set(InsertSeriesEditorPage(Parent(), pie->Create, Donut, DuzMsg_GalleryDonut));
        if (auto* pie = dynamic_cast<TPieSeriesEditor*>(FPieForm.Form()))
            pie->CheckCircledEditor();
    }
    const bool filling = std::exchange(Filling, true);
    UDDonut->SetPosition(Donut->DonutPercent());
    Filling = filling;
}

}  // namespace duz
