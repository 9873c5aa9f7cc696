// The editor of series tools without a form of their own, and the base of the forms that
// edit a series tool: a series list on top.
#pragma once

#include "chart/editors/tools/ToolEditorBase.h"
#include "platform/ui/ControlsFwd.h"

namespace duz {

class TChartSeries;
class TComboFlat;
class TCustomAxisPanel;
class TDuzCustomToolSeries;
struct TClassInfo;

class TSeriesToolEditor : public TToolEditorForm {
public:
    explicit TSeriesToolEditor(::TComponent* AOwner = nullptr);

    TDuzCustomToolSeries* Tool = nullptr;
    ::TPanel* Panel1 = nullptr;
    ::TLabel* Label1 = nullptr;
    TComboFlat* CBSeries = nullptr;

    virtual void FormShow();
    virtual void CBSeriesChange();
    TChartSeries* TheSeries() const;

    // The chart's series (title, or name) after the none item, Series selected.
    static void FillSeriesCombo(::TComboBox* Combo, TChartSeries* Series, TCustomAxisPanel* Chart);
    // The tool's chart's series of the class (or a descendant); Series selected.
    void FillSeries(::TComboBox* Combo, const TClassInfo* SeriesClass, bool Clear, TChartSeries* Series);
    // The same for any chart: its series of the class (or a descendant; all without a class).
    static void FillSeriesOfClass(::TComboBox* Combo, TCustomAxisPanel* Chart, const TClassInfo* SeriesClass,
                                  bool Clear, TChartSeries* Series);
};

}  // namespace duz
