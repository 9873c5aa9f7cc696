// What the source windows need of the chart library: their charts as pictures, the screen
// copy of a window, the data labels of a series and the legend title of a chart. The
// chart bridge of the program implements it.
#pragma once
#include <QString>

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

class ISourceCharts {
public:
    virtual ~ISourceCharts() = default;
    // The chart as a bitmap to the clipboard.
    virtual bool CopyToClipboard(TControl* chart) = 0;
    // The chart as a bitmap, metafile or JPEG file (of the given quality).
    virtual bool SaveBitmap(TControl* chart, const QString& file) = 0;
    virtual bool SaveMetafile(TControl* chart, const QString& file) = 0;
    virtual bool SaveJpeg(TControl* chart, const QString& file, int quality) = 0;
    // The screen copy of the window holding `sender` (its journal line included).
    virtual void ScreenCopy(TControl* sender) = 0;
    // The data labels of a series and the legend title of a chart.
    virtual void SetMarks(IHistogramSeries* series, const SeriesMarks& marks) = 0;
    virtual void SetLegendTitle(TControl* chart, const QString& title) = 0;
};

// The installed chart library, or none (nothing is drawn or saved; the exports fail).
ISourceCharts& SourceCharts();
