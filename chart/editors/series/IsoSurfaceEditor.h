// The options page of iso-surface series: the surface editor without the smooth palette
// box, with the fixed vertical position and a "Bands" tab for the pen of the band lines.
#pragma once

#include "chart/editors/series/SurfaceEditor.h"

class TEdit;
class TGroupBox;

namespace duz {

class TIsoSurfaceSeries;

class TIsoSurfaceEditor : public TSurfaceSeriesEditor {
public:
    explicit TIsoSurfaceEditor(::TComponent* AOwner = nullptr);

    void IsoShow();
    void CBUseYClick();
    void EYPositionChange();
    void BandsChange();

    TIsoSurfaceSeries* IsoSurface = nullptr;

    ::TTabSheet* TabBands = nullptr;
    ::TGroupBox* GroupBox1 = nullptr;
    ::TCheckBox* CBUseY = nullptr;
    ::TEdit* EYPosition = nullptr;

private:
    bool Modifying = false;
};

}  // namespace duz
