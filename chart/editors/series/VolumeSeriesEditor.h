// The options page of volume series: the pen editor of the series' pen, with colour each,
// the origin switch and the origin value.
#pragma once

#include "chart/editors/properties/PenEditor.h"

class TCheckBox;
class TEdit;

namespace duz {

class TVolumeSeries;

class TVolumeSeriesEditor : public TPenDialog {
public:
    explicit TVolumeSeriesEditor(::TComponent* AOwner = nullptr);

    void VolumeShow();
    void VolumeColorClick();
    void CBUseOriginClick();
    void EOriginChange();

    TVolumeSeries* TheSeries = nullptr;
    bool CreatingForm = true;

    ::TCheckBox* CBColorEach = nullptr;
    ::TCheckBox* CBUseOrigin = nullptr;
    ::TEdit* EOrigin = nullptr;
};

}  // namespace duz
