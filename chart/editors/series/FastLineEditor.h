// The options page of fast-line series: the pen editor of the series' pen with an
// Options tab for stairs, nulls, the drawing of every point and the fast pen.
#pragma once

#include "chart/editors/properties/PenEditor.h"
#include "platform/ui/ControlsFwd.h"

namespace duz {

class TFastLineSeries;

class TFastLineSeriesEditor : public TPenDialog {
public:
    explicit TFastLineSeriesEditor(::TComponent* AOwner = nullptr);

    void FastLineShow();
    void FastLineColorClick();
    void CBNullsChange();
    void CBDrawAllClick();

    TFastLineSeries* FastLine = nullptr;
    bool CreatingForm = true;

    ::TTabSheet* TabSheet3 = nullptr;
    ::TGroupBox* GBStair = nullptr;
    ::TCheckBox* CBStairs = nullptr;
    ::TCheckBox* CBInvStairs = nullptr;
    ::TLabel* Label3 = nullptr;
    ::TComboBox* CBNulls = nullptr;
    ::TCheckBox* CBDrawAll = nullptr;
    ::TComboBox* CBDrawAllStyle = nullptr;
    ::TCheckBox* CBFastPen = nullptr;
    ::TLabel* Label4 = nullptr;
    ::TComboBox* CBDrawStyle = nullptr;
};

}  // namespace duz
