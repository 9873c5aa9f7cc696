// Picture export of the source windows' charts. The chart library fills these hooks when
// it provides the charts; until then each one records what was asked (and the file ones
// create an empty file, so that the commands around them behave as with a real chart).
#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class IHistogramSeries;
class TControl;

// What the data labels of a histogram series show: style 0 value, 1 label, 2 label and
// value, 3 x value, 4 x and y, 5 point index; their angle in degrees; whether they are
// shown; the number format of the values.
struct SeriesMarks {
    int style = 2;
    int angle = 90;
    bool visible = false;
    QString valueFormat;
};

struct SourceChartHooks {
    // The chart as a bitmap to the clipboard.
    std::function<bool(TControl* chart)> CopyToClipboard;
    // The chart as a bitmap or metafile file.
    std::function<bool(TControl* chart, const QString& file)> SaveBitmap;
    std::function<bool(TControl* chart, const QString& file)> SaveMetafile;
    // The chart as a JPEG file of the given quality, encoded in memory. When it is not
    // set, the export goes through a temporary bitmap and BitmapToJpeg.
    std::function<bool(TControl* chart, const QString& file, int quality)> SaveJpeg;
    // A bitmap file converted to a JPEG file of the given quality.
    std::function<bool(const QString& bitmapFile, const QString& jpegFile, int quality)>
        BitmapToJpeg;
    // The screen copy of the window holding `sender` (its journal line included).
    std::function<void(TControl* sender)> ScreenCopy;
    // The data labels of a series and the legend title of a chart.
    std::function<void(IHistogramSeries* series, const SeriesMarks& marks)> SetMarks;
    std::function<void(TControl* chart, const QString& title)> SetLegendTitle;
};

SourceChartHooks& SourceChart();
// Back to the recording defaults, with an empty record.
void ResetSourceChartHooks();
// What the recording defaults were asked, one line each ("clipboard", "bitmap <file>",
// "metafile <file>", "jpeg <bitmap> <jpeg> <quality>", "screen copy", "marks <style> <angle> <0|1>
// <format>", "legend <title>").
const QStringList& SourceChartRecord();
