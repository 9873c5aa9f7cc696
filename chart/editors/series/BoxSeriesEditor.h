// The options page of box plot series: the box's position and the whiskers' length, the
// median and whisker pens; the box symbol and the two outlier symbols as pages beside it.
#pragma once

#include "chart/editors/shell/SeriesEditorPages.h"
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

class TCustomBoxSeries;

class TBoxSeriesEditor : public ::TForm {
public:
    explicit TBoxSeriesEditor(::TComponent* AOwner = nullptr);

    void FormShow();
    void ELengthChange();
    void EPosChange();
    void PageControl1Change();

    TCustomBoxSeries* Box = nullptr;
    TSeriesEditorPage BoxPointerForm;
    TSeriesEditorPage ExtrPointerForm;
    TSeriesEditorPage MildPointerForm;

    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabMedian = nullptr;
    ::TTabSheet* TabWhisker = nullptr;
    ::TLabel* Label1 = nullptr;
    ::TEdit* EPos = nullptr;
    ::TLabel* Label2 = nullptr;
    ::TEdit* ELength = nullptr;

private:
    bool Filling = false;
};

}  // namespace duz
