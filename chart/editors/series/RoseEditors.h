// The options pages of rose and wind rose series: the polar editor with the rose's
// stacking, or with the wind rose's mirrored angles and labels.
#pragma once

#include "chart/editors/series/PolarSeriesEditor.h"

namespace duz {

class TRoseSeriesEditor : public TPolarSeriesEditor {
public:
    explicit TRoseSeriesEditor(::TComponent* AOwner = nullptr);
    TCustomPolarSeries* CreatePolar() override;
    void RoseShow();

    ::TLabel* LStack = nullptr;
    ::TComboBox* CBStack = nullptr;
};

class TWindRoseEditor : public TPolarSeriesEditor {
public:
    explicit TWindRoseEditor(::TComponent* AOwner = nullptr);
    void WindRoseShow();

    ::TCheckBox* CBMirrorAngles = nullptr;
    ::TCheckBox* CBMirror = nullptr;
};

}  // namespace duz
