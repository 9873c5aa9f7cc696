// The options page of vector 3D series: the pens of the start and end arrows, each
// optionally in the point's own colour, and the arrow heads' width and height. It adds
// the "Grid 3D" page beside itself.
#pragma once

#include "chart/editors/shell/SeriesEditorPages.h"
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

class TButtonPen;
class TVector3DSeries;

class TVectorSeriesEditor : public ::TForm {
public:
    explicit TVectorSeriesEditor(::TComponent* AOwner = nullptr);

    void FormShow();
    void DefaultColorClick(bool Start);

    TVector3DSeries* Vector = nullptr;
    TSeriesEditorPage Grid3DForm;

    TButtonPen* BStart = nullptr;
    TButtonPen* BEnd = nullptr;
    ::TCheckBox* CBStart = nullptr;
    ::TCheckBox* CBEnd = nullptr;
    ::TLabel* Label1 = nullptr;
    ::TEdit* Edit1 = nullptr;
    ::TUpDown* UDWidth = nullptr;
    ::TLabel* Label2 = nullptr;
    ::TEdit* Edit2 = nullptr;
    ::TUpDown* UDHeight = nullptr;

private:
    bool Filling = false;
};

}  // namespace duz
