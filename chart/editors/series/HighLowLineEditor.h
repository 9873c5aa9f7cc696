// The options page of high-low line series: the pen, the series colour and colour each
// point; the high and low pointers as pages beside it.
#pragma once

#include "chart/editors/shell/SeriesEditorPages.h"
#include "platform/ui/Form.h"

class TCheckBox;

namespace duz {

class TButtonColor;
class TButtonPen;
class THighLowLineSeries;

class THighLowLineEditor : public ::TForm {
public:
    explicit THighLowLineEditor(::TComponent* AOwner = nullptr);

    void FormShow();

    THighLowLineSeries* HighLow = nullptr;
    TSeriesEditorPage HighForm;
    TSeriesEditorPage LowForm;

    TButtonPen* BPen = nullptr;
    TButtonColor* BColor = nullptr;
    ::TCheckBox* CBColorEach = nullptr;

private:
    bool Filling = false;
};

}  // namespace duz
