// The options page of point 3D and bubble 3D series: the points' depth, colours and
// transparency, the line and base-line pens; the pointer and the "Grid 3D" palette as
// pages beside it.
#pragma once

#include "chart/editors/shell/SeriesEditorPages.h"
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

class TButtonColor;
class TPoint3DSeries;

class TPoint3DSeriesEditor : public ::TForm {
public:
    explicit TPoint3DSeriesEditor(::TComponent* AOwner = nullptr);

    void FormShow();
    void PageControl1Change();

    TPoint3DSeries* TheSeries = nullptr;
    TSeriesEditorPage PointerForm;
    TSeriesEditorPage Grid3DForm;

    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabLine = nullptr;
    ::TTabSheet* TabBaseLine = nullptr;
    ::TLabel* Label1 = nullptr;
    ::TEdit* SEPointDepth = nullptr;
    ::TUpDown* UDPointDepth = nullptr;
    ::TCheckBox* CBColorEach = nullptr;
    TButtonColor* BColor = nullptr;
    ::TLabel* Label2 = nullptr;
    ::TTrackBar* TBTransp = nullptr;

private:
    bool Filling = false;
};

}  // namespace duz
