// The options page of tag cloud series: filter, clipping, separation, transparency, font,
// sorting, border and pattern, with the "Grid 3D" page beside it.
#pragma once

#include "chart/editors/shell/SeriesEditorPages.h"
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

class TTagCloudSeries;

class TTagCloudEditor : public ::TForm {
public:
    explicit TTagCloudEditor(::TComponent* AOwner = nullptr);

    void FormShow();
    void PageControl1Change();
    void SortClick();

    TTagCloudSeries* TagCloud = nullptr;
    TSeriesEditorPage IGrid3D;

    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabFont = nullptr;
    ::TTabSheet* TabSort = nullptr;
    ::TTabSheet* TabBorder = nullptr;
    ::TTabSheet* TabPattern = nullptr;
    ::TLabel* Label1 = nullptr;
    ::TEdit* EFilter = nullptr;
    ::TCheckBox* CBClip = nullptr;
    ::TLabel* Label2 = nullptr;
    ::TEdit* ESep = nullptr;
    ::TUpDown* UDSep = nullptr;
    ::TLabel* Label3 = nullptr;
    ::TTrackBar* TBTransp = nullptr;
    ::TComboBox* ComboFlat1 = nullptr;
    ::TComboBox* ComboFlat2 = nullptr;
    ::TButton* Button2 = nullptr;

private:
    bool Filling = false;
};

}  // namespace duz
