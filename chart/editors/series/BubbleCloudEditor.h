// The options page of bubble cloud series: transparency, rotation, separation and its
// units, and the size ratio of the bubbles; the border pen and the pattern. It adds the
// "Grid 3D" page beside itself.
#pragma once

#include "chart/editors/shell/SeriesEditorPages.h"
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

class TBubbleCloudSeries;

class TBubbleCloudEditor : public ::TForm {
public:
    explicit TBubbleCloudEditor(::TComponent* AOwner = nullptr);

    void FormShow();
    void PageControl1Change();

    TBubbleCloudSeries* Series = nullptr;
    TSeriesEditorPage Grid3DForm;

    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabBorder = nullptr;
    ::TTabSheet* TabPattern = nullptr;
    ::TLabel* Label1 = nullptr;
    ::TTrackBar* TBTransp = nullptr;
    ::TLabel* LTransp = nullptr;
    ::TLabel* Label2 = nullptr;
    ::TTrackBar* TBRotation = nullptr;
    ::TLabel* LRotation = nullptr;
    ::TLabel* Label3 = nullptr;
    ::TTrackBar* TBSeparation = nullptr;
    ::TLabel* LSeparation = nullptr;
    ::TComboBox* CBUnits = nullptr;
    ::TLabel* Label4 = nullptr;
    ::TTrackBar* TBRatio = nullptr;
    ::TLabel* LRatio = nullptr;

private:
    void ShowLabels();
    bool Filling = false;
};

}  // namespace duz
