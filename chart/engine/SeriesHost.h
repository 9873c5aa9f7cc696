// What a series and its parts ask of the chart that holds them beyond the panel's own
// chart queries (TCustomDuzPanel): the chart's series, their extremes on an axis, axis
// label texts, legend texts and the checks of data sources. The axis panel implements
// it, so the series reach their chart without including it.
#pragma once

#include <QString>

namespace duz {

class TChartAxis;
class TChartSeries;
class TComponent;
class TCustomAxisPanel;

class TSeriesHost {
public:
    // --- the chart's series, in list order
    virtual int HostSeriesCount() const = 0;
    virtual TChartSeries* HostSeries(int Index) const = 0;
    // The depth of one series row (0 in 2D).
    virtual int HostSeriesWidth3D() const = 0;

    // --- axes
    // The extreme of the active series on Axis (automatic ranges).
    virtual double HostMinMax(TChartAxis* Axis, bool IsMin, bool IsX) const = 0;
    // Value as the labels of Axis show it.
    virtual QString HostAxisLabel(TChartAxis* Axis, double Value) = 0;

    // --- texts
    virtual QString FormattedValueLegend(TChartSeries* ASeries, int ValueIndex) = 0;

    // --- data sources of the series
    // The series' own check for another series, the source's Available answer for a
    // series source; the chart's event may refuse what these accept.
    virtual bool IsValidDataSource(TChartSeries* ASeries, TComponent* AComponent) = 0;
    // Raises ChartException when Source depends on ASeries.
    virtual void CheckOtherSeries(TChartSeries* ASeries, TComponent* Source) = 0;
    // Reloads the series' points from its source, its function or sample values.
    virtual void CheckDatasource(TChartSeries* ASeries) = 0;
    virtual void RemovedDataSource(TChartSeries* ASeries, TComponent* AComponent) = 0;

protected:
    virtual ~TSeriesHost() = default;
};

// The host side of a chart (nullptr for none); defined with the axis panel.
TSeriesHost* SeriesHostOf(TCustomAxisPanel* Chart);

}  // namespace duz
