// The extra lines an indicator function draws besides its own series (a signal line, a
// lower band, a histogram). They belong to the function, never to a chart: they are
// hidden from the legend, the chart file and the editor, follow the function series into
// its chart at every calculation, and leave that chart when the function goes or loses
// its series.
#pragma once

#include "chart/canvas/Persistent.h"
#include "platform/ui/Color.h"

#include <vector>

namespace duz {

class TChartSeries;
class TCustomChartSeries;
class TDuzFunction;

// Out of the legend, the chart file and the editor.
void HideSeries(TCustomChartSeries* ASeries);

// Aux joins From's chart and takes its vertical axes (and with WithHorizAxes its horizontal
// ones), the date-time flag of its X list and its draw handlers.
void PrepareSeries(TChartSeries* Aux, const TChartSeries* From, bool WithHorizAxes = false);

class TAuxiliarySeries final : public TComponent {
public:
    explicit TAuxiliarySeries(TDuzFunction* AFunction);
    ~TAuxiliarySeries() override;

    // A new hidden series of class T in the given colour.
    template <class T>
    T* Add(TColor AColor)
    {
        auto* s = new T(this);
        Adopt(s, AColor);
        return s;
    }
    // Every series joins the function series' chart (PrepareSeries).
    void PrepareAll(bool WithHorizAxes = false);
    // Only Aux joins it.
    void Prepare(TChartSeries* Aux, bool WithHorizAxes = false);
    const std::vector<TChartSeries*>& Items() const { return FItems; }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    void Adopt(TChartSeries* ASeries, TColor AColor);
    void Watch(TChartSeries* ASeries);
    void LeaveChart();

    TDuzFunction* FFunction;
    TChartSeries* FWatched = nullptr;  // the function series last prepared from
    std::vector<TChartSeries*> FItems;
};

}  // namespace duz
