// What the histogram window's routines read of the other windows: the main window's
// options and radio buttons, the windows whose visibility decides the closing, and the
// looks of the chart series (colour, data labels) that go to the real chart when one is
// installed.
#pragma once
#include "platform/ui/Color.h"

#include <QString>

class IHistogramSeries;
class TChartSlot;
class TForm2;

namespace histwin {

// Main-window menu items and buttons (false without the main window).
bool LabelsByIndex();   // `index1`
bool LabelsByValue();   // `NonIndex`
bool HighlightOff();    // `Ne1`
bool ModelRadio();      // `RadButModel`
bool VariableRadio();   // `RadButPro`
bool GroupRadio();      // `RadButGrup`
bool GroupVariableRadio();  // `RadButProGrupy`
bool FsCheckEnabled();  // `ChB_FS` enabled
bool FailureDuringRun();    // `TypRun`
QString FsGridCell(int col, int row);      // `StrGrFunSpo`
QString FsVariableCell(int col, int row);  // `StrGrFunSpoProm`
QString GroupCell(int col, int row);       // `StrGrGrupy`
QString VariableCell(int col, int row);    // `StrGrProm`
// The project's texts of variable row `row` and of model `model` (empty outside the tables).
QString VariableText(int row, int col);
QString ModelText(int model, int col);

// The histogram window's "pure discrete" box `ChB_TypHist` (false without the window).
bool PureTicked();
void EnableMain(bool enabled);

// Windows of other units (false when they do not exist).
bool OptimisationVisible();  // window 15
bool CombinationShown();     // window 10: a combination is being built
bool SummationShown();       // window 19
bool GroupTableVisible();    // window 8
bool ClassCountVisible();    // window 7
bool NoticeVisible();        // window 24
bool ParametricVisible();    // window 26

// The colour and data labels of a series as last set here; the real chart's series
// follows them when the chart library is installed.
struct SeriesLook {
    TColor color = TColor(0x20000000);
    bool marksVisible = false;
    int marksStyle = 2;
    int marksAngle = 90;
    QString valueFormat;
    int cursor = 0;  // the mouse cursor over the series' bars; 0: the chart's own
};
SeriesLook LookOf(const IHistogramSeries* series);
void ResetSeriesLooks();
void SetSeriesColour(IHistogramSeries* series, TColor colour);
void SetSeriesMarks(IHistogramSeries* series, bool visible, int style, int angle,
                    const QString& valueFormat);
void SetMarksVisible(IHistogramSeries* series, bool visible);
void SetMarksAngle(IHistogramSeries* series, int angle);
// The mouse cursor shown over the series' bars.
void SetSeriesCursor(IHistogramSeries* series, int cursor);
// Chart title font colour and background of the window's chart.
void SetChartColours(TChartSlot* chart, TColor titleFont, TColor background);

}  // namespace histwin
