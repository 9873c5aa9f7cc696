// The options pages of polar contour series: the polar editor with the contour editor's
// levels on a "Levels" tab, and the palette page of the inner contour beside it.
#pragma once

#include "chart/editors/series/PolarSeriesEditor.h"

#include <memory>

namespace duz {

class TContourSeriesEditor;
class TPolarContourSeries;

class TPolarContourSeriesEditor : public TPolarSeriesEditor {
public:
    explicit TPolarContourSeriesEditor(::TComponent* AOwner = nullptr);
    ~TPolarContourSeriesEditor() override;

    void PolarContourShow();
    TPolarContourSeries* PolarContour() const;

    ::TTabSheet* TabLevels = nullptr;
    // The contour editor whose level controls sit on TabLevels.
    std::unique_ptr<TContourSeriesEditor> ContourEditor;
    TSeriesEditorPage Grid3DForm;
};

}  // namespace duz
