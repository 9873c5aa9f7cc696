// The options page of high-low series: colour each point, the series colour and the
// transparency; the pens and brushes of the high and low sides, and the lines' pen.
#pragma once

#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

class TButtonColor;
class THighLowSeries;

class THighLowEditor : public ::TForm {
public:
    explicit THighLowEditor(::TComponent* AOwner = nullptr);

    void FormShow();
    void PageControl1Change();
    void PageHighChange();
    void PageLowChange();

    THighLowSeries* HighLow = nullptr;

    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabSheet1 = nullptr;
    ::TTabSheet* TabHigh = nullptr;
    ::TTabSheet* TabLow = nullptr;
    ::TTabSheet* TabLines = nullptr;
    ::TPageControl* PageHigh = nullptr;
    ::TTabSheet* TabHighBorder = nullptr;
    ::TTabSheet* TabHighPattern = nullptr;
    ::TPageControl* PageLow = nullptr;
    ::TTabSheet* TabLowBorder = nullptr;
    ::TTabSheet* TabLowPattern = nullptr;
    ::TCheckBox* CBColorEach = nullptr;
    TButtonColor* BColor = nullptr;
    ::TLabel* Label1 = nullptr;
    ::TTrackBar* TBTransp = nullptr;
    ::TLabel* LTransp = nullptr;

private:
    bool Filling = false;
};

}  // namespace duz
