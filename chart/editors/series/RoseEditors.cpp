/*
 * Extends the polar series editor for two kinds of rose series by adding controls to its inherited
 * pages. Each constructor puts its own method on OnShow, and that method runs the inherited
 * FormShow first and then loads the added controls. The handlers reach the series through the
 * inherited Polar pointer, cast to the type they need, and share the inherited Filling flag.
 */
#include "chart/editors/series/RoseEditors.h"

#include "chart/canvas/DuzEditors.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/polar/DuzRose.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/StdControls.h"

#include <utility>

namespace duz {

TRoseSeriesEditor::TRoseSeriesEditor(::TComponent* AOwner) : TPolarSeriesEditor(AOwner)
{
    SetName(QStringLiteral("RoseSeriesEditor"));
    LStack = MakeLabelFor(this, TabOptions, "LStack", 210, 152, "&Stacking:");
    CBStack = MakeListCombo(this, TabOptions, "CBStack", 300, 148, 100, {"None", "Stacked"});
    LStack->SetFocusControl(CBStack);
    CBStack->OnChange = [this](::TObject*) {
        // The list index becomes the enum value, so the entries must stay in enum order: Stacked
        // is index 1 and gives TMultiRose(1). The cast also yields null for a null Polar, so one
        // test covers both cases.
        if (auto* rose = dynamic_cast<TRoseSeries*>(Polar); rose && !Filling)
            rose->SetMultiRose(TMultiRose(CBStack->ItemIndex()));
    };
    OnShow = [this](::TObject*) { RoseShow(); };
}

TCustomPolarSeries* TRoseSeriesEditor::CreatePolar()
{
    return TagObject<TRoseSeries>(this);
}

void TRoseSeriesEditor::RoseShow()
{
    // RoseShow holds the OnShow slot, so the base class's loading must be called by hand, before
    // Polar is used below.
    FormShow();
    if (auto* rose = dynamic_cast<TRoseSeries*>(Polar)) {
        const bool filling = std::exchange(Filling, true);
        CBStack->SetItemIndex(int(rose->MultiRose()));
        Filling = filling;
    }
}

TWindRoseEditor::TWindRoseEditor(::TComponent* AOwner) : TPolarSeriesEditor(AOwner)
{
    SetName(QStringLiteral("WindRoseEditor"));
    CBClockWise->SetVisible(false);
    CBMirrorAngles =
        MakeCtl<::TCheckBox>(this, TabOptions, "CBMirrorAngles", 210, 148, 150, 17, QStringLiteral("&Mirror Angles"));
    CBMirror = MakeCtl<::TCheckBox>(this, TabLabelsOptions, "CBMirror", 24, 54, 120, 17, QStringLiteral("Mirr&ored"));
    CBMirrorAngles->OnClick = [this](::TObject*) {
        if (auto* wind = dynamic_cast<TWindRoseSeries*>(Polar); wind && !Filling)
            wind->SetMirrorAngles(CBMirrorAngles->Checked());
    };
    CBMirror->OnClick = [this](::TObject*) {
        if (auto* wind = dynamic_cast<TWindRoseSeries*>(Polar); wind && !Filling)
            wind->SetMirrorLabels(CBMirror->Checked());
    };
    OnShow = [this](::TObject*) { WindRoseShow(); };
}

void TWindRoseEditor::WindRoseShow()
{
    FormShow();
    if (auto* wind = dynamic_cast<TWindRoseSeries*>(Polar)) {
        // These two boxes are loaded outside FormShow, so they need a guard of their own.
        const bool filling = std::exchange(Filling, true);
        CBMirrorAngles->SetChecked(wind->MirrorAngles());
        CBMirror->SetChecked(wind->MirrorLabels());
        Filling = filling;
    }
}

}  // namespace duz
