// The options page of gantt series: the bars' height, the connecting lines' pen, colours
// and transparency; the callout's pointer on its own tab; the bar pointer as the "Gantt"
// page beside it.
#pragma once

#include "chart/editors/shell/SeriesEditorPages.h"
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

class TButtonColor;
class TButtonPen;
class TGanttSeries;
class TSeriesPointerEditor;

class TGanttSeriesEditor : public ::TForm {
public:
    explicit TGanttSeriesEditor(::TComponent* AOwner = nullptr);

    void FormShow();
    void RefreshShape();
    void PageControl1Change();

    TGanttSeries* TheSeries = nullptr;
    TSeriesEditorPage PointerForm;
    TSeriesPointerEditor* ICallout = nullptr;

    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabCallout = nullptr;
    ::TLabel* Label1 = nullptr;
    ::TEdit* SEPointVertSize = nullptr;
    ::TUpDown* UDPointVertSize = nullptr;
    TButtonPen* BConnLines = nullptr;
    ::TCheckBox* CBColorEach = nullptr;
    TButtonColor* BColor = nullptr;
    ::TLabel* Label2 = nullptr;
    ::TTrackBar* TBTransp = nullptr;

private:
    bool Filling = false;
};

}  // namespace duz
