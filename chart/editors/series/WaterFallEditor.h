// The options page of water-fall series: the surface editor with a "Lines" tab for the
// pen of the water lines.
#pragma once

#include "chart/editors/series/SurfaceEditor.h"

namespace duz {

class TWaterFallEditor : public TSurfaceSeriesEditor {
public:
    explicit TWaterFallEditor(::TComponent* AOwner = nullptr);

    void LinesChange();

    ::TTabSheet* TabLines = nullptr;
};

}  // namespace duz
