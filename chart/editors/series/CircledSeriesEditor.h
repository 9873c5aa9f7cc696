// The Circled page of the circled series (pie and its kin): circled shape, the chart's
// 3D view, rotation, the custom radii, and the shadow and emboss tabs.
#pragma once

#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

class TCircledSeries;

class TCircledSeriesEditor : public ::TForm {
public:
    explicit TCircledSeriesEditor(::TComponent* AOwner = nullptr);

    // Adds the editor as the Circled page of the series editor that holds AForm.
    static TCircledSeriesEditor* CreateForm(::TForm* AForm, TCircledSeries* ACircled);

    void FormShow();
    void RadiusChange(bool Horizontal);
    void AutoRadiusClick(bool Horizontal);

    TCircledSeries* Circled = nullptr;
    bool CreatingForm = true;

    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabRadius = nullptr;
    ::TTabSheet* TabShadow = nullptr;
    ::TTabSheet* TabEmboss = nullptr;
    ::TCheckBox* CBCircled = nullptr;
    ::TCheckBox* CB3D = nullptr;
    ::TLabel* Label1 = nullptr;
    ::TTrackBar* TBRotation = nullptr;
    ::TLabel* LRotation = nullptr;
    ::TLabel* Label4 = nullptr;
    ::TEdit* Edit2 = nullptr;
    ::TUpDown* UDX = nullptr;
    ::TCheckBox* CBAutoXR = nullptr;
    ::TLabel* Label5 = nullptr;
    ::TEdit* Edit3 = nullptr;
    ::TUpDown* UDY = nullptr;
    ::TCheckBox* CBAutoYR = nullptr;
    ::TCheckBox* CBUniqueRadius = nullptr;
};

}  // namespace duz
