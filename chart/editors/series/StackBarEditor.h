// The Stack page of bar series: how several bar series share the category slots, with a
// gallery that previews each mode in the series' own orientation; the origin, the stack
// group and the position of a self-stacked bar.
#pragma once

#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

class TCustomBarSeries;
class TChartGalleryPanel;

class TStackBarSeriesEditor : public ::TForm {
public:
    explicit TStackBarSeriesEditor(::TComponent* AOwner = nullptr);

    void FormShow();
    void Timer1Timer();
    void CreateGallery();
    void CBMultiBarChange();
    void MultiBarGalleryChange();
    void CBYOriginClick();
    void EYOriginChange();
    void EGroupChange();
    void CBSelfStackPosClick();
    void ESelfStackPosChange();
    void EnableGroup();
    void EnableSelfStack();

    TCustomBarSeries* Bar = nullptr;
    bool CreatingForm = true;

    ::TPanel* Panel1 = nullptr;
    ::TComboBox* CBMultiBar = nullptr;
    ::TCheckBox* CBYOrigin = nullptr;
    ::TEdit* EYOrigin = nullptr;
    ::TLabel* Label1 = nullptr;
    ::TEdit* EGroup = nullptr;
    ::TUpDown* UDGroup = nullptr;
    ::TCheckBox* CBSelfStackPos = nullptr;
    ::TLabel* Label2 = nullptr;
    ::TEdit* ESelfStackPos = nullptr;
    TChartGalleryPanel* MultiBarGallery = nullptr;
    ::TTimer* Timer1 = nullptr;

private:
    void SelectGalleryMode();
    bool ISelecting = false;
};

}  // namespace duz
