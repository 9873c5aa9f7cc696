// The options page of equi-volume series: the up and down colours, the boxes' fill style
// and the gap between points; the volume symbol as a page beside it.
#pragma once

#include "chart/editors/shell/SeriesEditorPages.h"
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

class TButtonColor;
class TEquiVolumeSeries;

class TEquiVolumeEditor : public ::TForm {
public:
    explicit TEquiVolumeEditor(::TComponent* AOwner = nullptr);

    void FormShow();
    void EPGapChange();

    TEquiVolumeSeries* EquiVolume = nullptr;
    TSeriesEditorPage PointerForm;

    TButtonColor* BUpColor = nullptr;
    TButtonColor* BDownColor = nullptr;
    ::TLabel* Label1 = nullptr;
    ::TComboBox* CBColorStyle = nullptr;
    ::TLabel* Label2 = nullptr;
    ::TEdit* EPGap = nullptr;
    ::TUpDown* UDPGap = nullptr;

private:
    bool Filling = false;
};

}  // namespace duz
