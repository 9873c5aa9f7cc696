// Making series: create one of a class with a unique name, clone a series, a tool or a
// whole chart (with the data links between its series), and change a series' class in
// place while it keeps its data, links and name.
#pragma once

#include "chart/canvas/Geometry.h"

#include <QString>

namespace duz {

struct TClassInfo;
class TComponent;
class TChartSeries;
class TCustomAxisPanel;
class TCustomChart;
class TDuzCustomTool;
class TDuzFunction;
class TCanvas;

QString GetNewSeriesName(TComponent* AOwner);
// A series of AClass in AChart, owned by AOwner (or by the chart without owner), driven
// by a new function of AFunctionClass when one is given.
TChartSeries* CreateNewSeries(TComponent* AOwner, TCustomAxisPanel* AChart, const TClassInfo& AClass,
                              const TClassInfo* AFunctionClass = nullptr);
// A function of AClass owned by the series' owner, named "DuzFunction<n>", filling ASeries.
TDuzFunction* CreateNewDuzFunction(TChartSeries* ASeries, const TClassInfo& AClass);
TChartSeries* CloneChartSeries(TChartSeries* ASeries);
TChartSeries* CloneChartSeries(TChartSeries* ASeries, TComponent* AOwner, TCustomAxisPanel* AChart);
TDuzCustomTool* CloneChartTool(TDuzCustomTool* ATool, TComponent* AOwner);
void CloneChart(TCustomChart* ADest, TCustomChart* ASource, TComponent* AOwner, bool ForceManualData);
// NewSeries takes OldSeries' place, settings, events, links and name; OldSeries is freed.
void AssignSeries(TChartSeries*& OldSeries, TChartSeries*& NewSeries);
TChartSeries* ChangeSeriesType(TChartSeries*& ASeries, const TClassInfo& NewClass);
void ChangeAllSeriesType(TCustomChart* AChart, const TClassInfo& NewClass);
// Draws the legend symbol of the whole series into R of any toolkit canvas (galleries
// and editors); a series without a chart gets a temporary one. Everything changed for
// the call is put back, also when drawing fails.
void PaintSeriesLegend(TChartSeries* ASeries, TCanvas* ACanvas, const TRect& R);

}  // namespace duz
