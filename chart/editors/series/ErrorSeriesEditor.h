// The options page of error and error bar series: the whiskers' width and its units,
// which sides they are drawn on, colour each point, and the whiskers' pen. For an error
// bar series the bar editor is added beside it.
#pragma once

#include "chart/editors/shell/SeriesEditorPages.h"
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

class TButtonColor;
class TCustomErrorSeries;
class TPenDialog;

class TErrorSeriesEditor : public ::TForm {
public:
    explicit TErrorSeriesEditor(::TComponent* AOwner = nullptr);

    void FormShow();
    void RGStyleClick();
    void PageControl1Change();
    void BColorClick();

    TCustomErrorSeries* ErrorSeries = nullptr;
    TSeriesEditorPage FBarForm;
    TPenDialog* IPenEditor = nullptr;

    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabSheet1 = nullptr;
    ::TTabSheet* TabBorder = nullptr;
    ::TLabel* Label1 = nullptr;
    ::TEdit* SEBarwidth = nullptr;
    ::TUpDown* UDBarWidth = nullptr;
    ::TRadioGroup* RGWidthUnit = nullptr;
    ::TRadioGroup* RGStyle = nullptr;
    ::TCheckBox* CBColorEach = nullptr;
    TButtonColor* BColor = nullptr;

private:
    // The error bar series lists only its vertical styles, after the three horizontal ones.
    int StyleOffset() const;
    bool Filling = false;
};

}  // namespace duz
