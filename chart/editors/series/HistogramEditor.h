// The options page of the histogram series: colour, colour each bar, transparency, the
// origin, and the outline, dividing-line and pattern tabs.
#pragma once

#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

class THistogramSeries;
class TButtonColor;

class THistogramSeriesEditor : public ::TForm {
public:
    explicit THistogramSeriesEditor(::TComponent* AOwner = nullptr);

    void FormShow();
    void EnableOrigin();
    void CBColorEachClick();
    void Edit1Change();
    void CBUseOriginClick();
    void EOriginChange();
    void PageControl1Change();

    THistogramSeries* TheSeries = nullptr;
    bool CreatingForm = true;

    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabSheet1 = nullptr;
    ::TTabSheet* TabBorder = nullptr;
    ::TTabSheet* TabLines = nullptr;
    ::TTabSheet* TabPattern = nullptr;
    ::TGroupBox* GroupBox1 = nullptr;
    TButtonColor* BAreaColor = nullptr;
    ::TCheckBox* CBColorEach = nullptr;
    ::TLabel* Label1 = nullptr;
    ::TEdit* Edit1 = nullptr;
    ::TUpDown* UDTransp = nullptr;
    ::TGroupBox* GroupBox3 = nullptr;
    ::TCheckBox* CBUseOrigin = nullptr;
    ::TLabel* Label2 = nullptr;
    ::TEdit* EOrigin = nullptr;
    ::TUpDown* UDOrigin = nullptr;
};

}  // namespace duz
