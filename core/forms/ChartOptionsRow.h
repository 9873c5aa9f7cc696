// The chart's display options on a chart window's tool row, left to right: the 3D box,
// the rotation angle under its caption in two lines (as in the histogram window), index or
// value on the axis, and the style of the marks. The windows differ only in where the row
// starts, a few widths, the caption labels' names and the texts of the lists.
#pragma once
#include "platform/ui/ControlsFwd.h"

#include <QStringList>

class TComponent;
class TWinControl;

struct ChartOptionsLayout {
    int Left = 0;  // the 3D box's left edge
    int Top = 0;   // the top of the row's buttons
    int BoxWidth = 104;
    int CaptionWidth = 90;
    int AngleWidth = 50;
    const char* CaptionTopName = "Label1";
    const char* CaptionBottomName = "Label2";
    QStringList IndexOrValue;  // the index/value list's texts
};

// The window's own members the options are made into.
struct ChartOptionsControls {
    TCheckBox*& Box3D;
    TLabel*& CaptionTop;
    TLabel*& CaptionBottom;
    TSpinEdit*& Angle;
    TComboBox*& IndexOrValue;
};

// The options up to the index/value list, made in that order on the row.
void MakeChartOptions(TComponent* Owner, TWinControl* Row, const ChartOptionsLayout& Layout,
                      const ChartOptionsControls& Into);

// The marks' style list right of the index/value list (a window may make it later, so
// that it comes later in the tab order).
TComboBox* MakeMarksStyle(TComponent* Owner, TWinControl* Row, const ChartOptionsLayout& Layout, int Width,
                          const QStringList& Items);

// The marks' styles of the chart windows (class probability, value, interval), the same
// in both languages.
QStringList HistogramMarksStyles();
