#include "ui/ProgramSeams.h"

#include "engine/OptimForms.h"
#include "ui/ChartBridge.h"
#include "ui/PictureExport.h"

// ---- ProgramOptimisationOptions -------------------------------------------------------------

void ProgramOptimisationOptions::SetDetailedProtocol(bool on) { ::SetDetailedProtocol(on); }

// ---- ProgramSourceCharts --------------------------------------------------------------------

bool ProgramSourceCharts::CopyToClipboard(TControl* chart) { return CopyChartToClipboard(chart); }

bool ProgramSourceCharts::SaveBitmap(TControl* chart, const QString& file) { return SaveChartBitmap(chart, file); }

bool ProgramSourceCharts::SaveMetafile(TControl* chart, const QString& file)
{
    return SaveChartMetafile(chart, file);
}

bool ProgramSourceCharts::SaveJpeg(TControl* chart, const QString& file, int quality)
{
    return SaveChartJpeg(chart, file, quality);
}

void ProgramSourceCharts::ScreenCopy(TControl* sender) { ::ScreenCopy(sender); }

void ProgramSourceCharts::SetMarks(IHistogramSeries* series, const SeriesMarks& marks)
{
    SetSeriesMarks(series, marks);
}

void ProgramSourceCharts::SetLegendTitle(TControl* chart, const QString& title) { SetChartLegendTitle(chart, title); }
