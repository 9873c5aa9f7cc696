// The options page of surface series: drawing mode, smooth palette, fast brush, hidden
// cells, transparency, and the border, pattern and sides tabs. It adds the "Grid 3D"
// page beside itself.
#pragma once

#include "chart/editors/shell/SeriesEditorPages.h"
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

class TSurfaceSeries;

class TSurfaceSeriesEditor : public ::TForm {
public:
    explicit TSurfaceSeriesEditor(::TComponent* AOwner = nullptr);

    void FormShow();
    void RadioGroup1Click();
    void PageControl1Change();

    TSurfaceSeries* Surface = nullptr;
    TSeriesEditorPage Grid3DForm;

    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabBorder = nullptr;
    ::TTabSheet* TabPattern = nullptr;
    ::TTabSheet* TabSides = nullptr;
    ::TPageControl* PageSides = nullptr;
    ::TTabSheet* TabSideBorder = nullptr;
    ::TTabSheet* TabSidePattern = nullptr;
    ::TRadioGroup* RadioGroup1 = nullptr;
    ::TCheckBox* CBSmooth = nullptr;
    ::TCheckBox* CBFastBrush = nullptr;
    ::TCheckBox* CBHideCells = nullptr;
    ::TLabel* Label1 = nullptr;
    ::TTrackBar* TBTransp = nullptr;
    ::TLabel* LTransp = nullptr;

private:
    bool Filling = false;
};

}  // namespace duz
