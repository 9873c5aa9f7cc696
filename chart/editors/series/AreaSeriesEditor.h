// The options page of area series: stairs, smoothing, colour, nulls and draw style, the
// stacking of several areas, and the border, pattern, area-line and area-top tabs. It adds
// the pointer page beside itself.
#pragma once

#include "chart/editors/shell/SeriesEditorPages.h"
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

class TAreaSeries;
class TButtonColor;

class TAreaSeriesEditor : public ::TForm {
public:
    explicit TAreaSeriesEditor(::TComponent* AOwner = nullptr);

    void FormShow();
    void CBColorEachClick();
    void CBDefColorClick();
    void RGMultiAreaClick();
    void EnableGroup();
    void EnableOrigin();
    void PageControl1Change();

    TAreaSeries* Area = nullptr;
    bool CreatingForm = true;
    TSeriesEditorPage PointerForm;

    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabSheet1 = nullptr;
    ::TTabSheet* TabSheet2 = nullptr;
    ::TTabSheet* TabBorder = nullptr;
    ::TTabSheet* TabPattern = nullptr;
    ::TTabSheet* TabAreaLines = nullptr;
    ::TTabSheet* TabTop = nullptr;
    ::TGroupBox* GroupArea = nullptr;
    ::TCheckBox* CBStairs = nullptr;
    ::TCheckBox* CBInvStairs = nullptr;
    ::TCheckBox* CBSmoothed = nullptr;
    ::TCheckBox* CBDark3D = nullptr;
    ::TLabel* Label3 = nullptr;
    ::TTrackBar* TBTransp = nullptr;
    ::TLabel* LTransp = nullptr;
    ::TGroupBox* GroupColor = nullptr;
    ::TCheckBox* CBColorEach = nullptr;
    TButtonColor* BAreaColor = nullptr;
    ::TCheckBox* CBDefColor = nullptr;
    ::TLabel* Label2 = nullptr;
    ::TComboBox* CBNulls = nullptr;
    ::TLabel* LDrawStyle = nullptr;
    ::TComboBox* CBDrawStyle = nullptr;
    ::TRadioGroup* RGMultiArea = nullptr;
    ::TCheckBox* CBUseOrigin = nullptr;
    ::TLabel* Label1 = nullptr;
    ::TEdit* EOrigin = nullptr;
    ::TUpDown* UDOrigin = nullptr;
    ::TGroupBox* GroupStack = nullptr;
    ::TEdit* EGroup = nullptr;
    ::TUpDown* UDGroup = nullptr;
};

}  // namespace duz
