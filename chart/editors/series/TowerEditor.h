// The options page of tower series: the solid's style, dark sides, the origin, depth and
// width in percent of a cell, stacking, nulls and transparency; the border pen and the
// pattern. It adds the "Grid 3D" page beside itself.
#pragma once

#include "chart/editors/shell/SeriesEditorPages.h"
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

class TTowerSeries;

class TTowerSeriesEditor : public ::TForm {
public:
    explicit TTowerSeriesEditor(::TComponent* AOwner = nullptr);

    void FormShow();
    void EOriginChange();
    void PageControl1Change();

    TTowerSeries* Tower = nullptr;
    TSeriesEditorPage Grid3DForm;

    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabBorder = nullptr;
    ::TTabSheet* TabPattern = nullptr;
    ::TLabel* Label1 = nullptr;
    ::TComboBox* CBStyle = nullptr;
    ::TCheckBox* CBDark3D = nullptr;
    ::TGroupBox* GroupBox1 = nullptr;
    ::TCheckBox* CBOrigin = nullptr;
    ::TEdit* EOrigin = nullptr;
    ::TGroupBox* GroupBox2 = nullptr;
    ::TLabel* Label2 = nullptr;
    ::TEdit* Edit1 = nullptr;
    ::TUpDown* UDDepth = nullptr;
    ::TLabel* Label3 = nullptr;
    ::TEdit* Edit2 = nullptr;
    ::TUpDown* UDWidth = nullptr;
    ::TLabel* Label4 = nullptr;
    ::TComboBox* CBStacked = nullptr;
    ::TCheckBox* CBIgnoreNulls = nullptr;
    ::TLabel* Label5 = nullptr;
    ::TTrackBar* TBTransp = nullptr;
    ::TLabel* LTransp = nullptr;

private:
    bool Filling = false;
};

}  // namespace duz
