// The editor of the scroll pager tool: its ratio, drag limit, alignment and highlight
// colour, with the editors of its sub-chart, colour band and edge pointers on pages.
#pragma once

#include "chart/editors/tools/ToolSeriesEdit.h"
#include "platform/ui/ControlsFwd.h"

namespace duz {

class TButtonColor;
class TColorBandToolEditor;
class TComboFlat;
class TScrollPagerTool;
class TSubChartEditor;

class TScrollPagerEditor : public TSeriesToolEditor {
public:
    explicit TScrollPagerEditor(::TComponent* AOwner = nullptr);

    TScrollPagerTool* Pager = nullptr;
    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabSubChart = nullptr;
    ::TTabSheet* TabColorBand = nullptr;
    ::TTabSheet* TabPointers = nullptr;
    ::TPageControl* PagePointers = nullptr;
    ::TTabSheet* TabStart = nullptr;
    ::TTabSheet* TabEnd = nullptr;
    ::TEdit* Edit1 = nullptr;
    ::TUpDown* udDivision = nullptr;
    ::TCheckBox* CBNoLimitDrag = nullptr;
    TComboFlat* CBAlign = nullptr;
    TButtonColor* BHighlight = nullptr;
    // The companion editors, made the first time their page shows.
    TSubChartEditor* ISubChart = nullptr;
    TColorBandToolEditor* IColorBand = nullptr;

    void FormShow() override;
    // After an up-down click: the edit's text as the ratio, or 3 when it is no number.
    void DivisionClick();
};

}  // namespace duz
