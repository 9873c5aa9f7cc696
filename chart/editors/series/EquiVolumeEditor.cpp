/*
 * Edits the colours, box fill style and point gap of an equi-volume series. FormShow takes the
 * series from the Tag, links the colour buttons to its properties and fills the other controls
 * with Filling set, so that their handlers ignore the fill. Later changes go to the series at
 * once, followed by a repaint.
 */
#include "chart/editors/series/EquiVolumeEditor.h"

#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/financial/DuzEquiVolume.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <utility>

namespace duz {

TEquiVolumeEditor::TEquiVolumeEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("EquiVolumeEditor"));
    SetAlign(alClient);
    SetClientWidth(360);
    SetClientHeight(110);
    BUpColor = MakeCtl<TButtonColor>(this, this, "BUpColor", 8, 8, 120, 25, QStringLiteral("&Up Close..."));
    BDownColor = MakeCtl<TButtonColor>(this, this, "BDownColor", 140, 8, 120, 25, QStringLiteral("&Down Close..."));
    Label1 = MakeLabelFor(this, this, "Label1", 8, 48, "&Box Fill Style:");
    CBColorStyle = MakeListCombo(this, this, "CBColorStyle", 100, 44, 110, {"FillToClose", "Outline"});
    Label1->SetFocusControl(CBColorStyle);
    Label2 = MakeLabelFor(this, this, "Label2", 8, 80, "&PointGap:");
    UDPGap = MakeUpDownEdit(this, this, "EPGap", "UDPGap", 100, 76, 0, 1200, EPGap, 50);
    Label2->SetFocusControl(EPGap);

    CBColorStyle->OnChange = [this](::TObject*) {
        if (Filling || !EquiVolume)
            return;
        // Item 0 is FillToClose and any other index means Outline, which mirrors the mapping in
        // FormShow. Change both together if a style is added.
        EquiVolume->SetBoxFillStyle(CBColorStyle->ItemIndex() == 0 ? bfsFillToClose : bfsOutline);
        EquiVolume->Repaint();
    };
    EPGap->OnChange = [this](::TObject*) { EPGapChange(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

void TEquiVolumeEditor::FormShow()
{
    EquiVolume = TagObject<TEquiVolumeSeries>(this);
    if (!EquiVolume)
        return;
    const bool filling = std::exchange(Filling, true);
    // The buttons are tied to the properties by name, which is why they have no handlers here. The
    // strings must match the names the series publishes.
    BUpColor->LinkProperty(EquiVolume, QStringLiteral("UpCloseColor"));
    BDownColor->LinkProperty(EquiVolume, QStringLiteral("DownCloseColor"));
    CBColorStyle->SetItemIndex(EquiVolume->BoxFillStyle() == bfsFillToClose ? 0 : 1);
    UDPGap->SetPosition(EquiVolume->PointGap());
    Filling = filling;
    // Added once, on the first show with a parent; PointerForm then marks the page as present.
    if (Parent() && !PointerForm)
        PointerForm.Set(InsertPointerPage(Parent(), EquiVolume->VolumePointer(), DuzMsg_EquiVolPoint));
}

void TEquiVolumeEditor::EPGapChange()
{
    // Besides the fill, a change that comes before the form is showing is ignored, so setting up
    // the edit cannot alter the series.
    if (Filling || !EquiVolume || !FormShowing(this))
        return;
    EquiVolume->SetPointGap(UDPGap->Position());
    EquiVolume->RefreshSeries();
    EquiVolume->Repaint();
}

}  // namespace duz
