// The real charts behind the program's chart places. A window holds a TChartSlot (a paint
// control with the title lines and axis captions the program sets); the first time a chart
// is asked for, a chart of the chart library is made for the slot, painted by the slot's
// peer and fed with its mouse and resize events, and deleted together with the slot.
#pragma once
class IHistogramSeries;
class QString;
class TChartSlot;
class TControl;
struct SeriesMarks;

namespace duz {
class TChart;
class THistogramSeries;
}  // namespace duz

// The chart shown in the slot, made on first use (nullptr for a null slot). Its title
// lines, axis titles and label separations follow the slot's when the program changes them.
duz::TChart* ChartIn(TChartSlot* slot);
// The same for a control that may be a slot (nullptr when it is none).
duz::TChart* ChartOf(TControl* control);
// The slot's chart if one was made already, else nullptr.
duz::TChart* ExistingChartIn(const TControl* slot);
// Copies the slot's texts (title lines, axis captions, label separations) and colour to
// its chart now, over any edit made in the chart editor: for the program charting again.
void SyncChartTexts(TChartSlot* slot);
// Copies only what the program changed since the last copy, so that the chart editor's
// edits of the rest last; painting and the picture exports do it by themselves.
void SyncChangedChartTexts(TChartSlot* slot);

// The chart library's series behind a series made by the installed factory (nullptr
// for the placeholder series).
duz::THistogramSeries* DuzSeriesOf(IHistogramSeries* series);

// The data labels of a series made by the installed factory (the placeholder has none),
// and the legend title of the chart in a slot.
void SetSeriesMarks(IHistogramSeries* series, const SeriesMarks& marks);
void SetChartLegendTitle(TControl* chart, const QString& title);

// Starts the chart library (its own registrations) and installs the real histogram-series
// factory and the chart command bars of the windows, bound to their slots' charts.
// Call once at start-up, before the windows make their series. Running it again changes
// nothing.
void InstallChartBridge();
// Undoes InstallChartBridge but for the chart library's own registrations: the placeholders
// back, the editors' registrations and hooks taken back. Charts made already stay with their
// slots.
void UninstallChartBridge();
