// What the optimisation needs of its windows and the chart layer: the failure chart of a
// variable shown, saved and closed, the result assessment, the clock and continuation
// windows, and the optimisation window refreshed.
//
// The engine draws nothing itself. The program installs the seam at start-up; a test
// installs a recording double (tests/support/OptimisationRecorder.h). Without one an
// optimisation runs headless to the same numbers: the assessment is the engine's own.
#pragma once
#include "platform/ui/Color.h"

#include <QString>
#include <QStringList>
#include <vector>

// One bar of the failure chart: its height, its label and whether it takes the index
// colour (ColorChartOpt) instead of the series' own.
struct FailureBar {
    double height = 0;
    QString label;
    bool indexColour = false;
};

// Everything the failure chart window shows for one variable.
struct FailureChartView {
    QString title1, title2;
    TColor titleColour = 0;
    TColor indexColour = 0;
    std::vector<FailureBar> bars;
    std::vector<QStringList> table;  // row 0 the headers, then one row per calculation
};

// Where the failure chart's save button puts the picture.
enum class PictureTarget { Clipboard, Bitmap, Metafile, Jpeg };

class IOptimisationDisplay {
public:
    virtual ~IOptimisationDisplay() = default;
    // Draws the failure chart and shows its window; closes it when it is visible.
    virtual void ShowFailureChart(const FailureChartView& view) = 0;
    virtual void CloseFailureChart() = 0;
    // Saves the failure chart: a file for bmp, wmf and jpg (with the JPEG quality), or a
    // metafile copy on the clipboard (empty file name). False when it could not be saved.
    virtual bool SaveFailureChart(PictureTarget target, const QString& file, int jpegQuality) = 0;
    // The result assessment of the chart buffer at the failure value: the probability of
    // failure (the program's is the bracket search over the chart buffer, OptimAssessment.h).
    virtual double PosudekVysledku(bool fromLeft) = 0;
    // The optimisation clock window: shown, its running label, hidden.
    virtual void ShowClock() = 0;
    virtual void SetClockLabel(const QString& text) = 0;
    virtual void HideClock() = 0;
    // The continuation dialog after a probability of failure of 0.
    virtual void ShowContinuation() = 0;
    // Hides the table's chart button once its histogram is to be drawn.
    virtual void HideChartButton() {}
    // The window's state changed during a running optimisation (after each calculation).
    virtual void StateChanged() = 0;
    // Closes the optimisation window through its close command (without a window: the
    // command itself).
    virtual void CloseWindow();
    // Goes on with a RUN that stopped at the estimate table through the table's continue
    // command, which takes the table's bounds. False without the table's window: the
    // caller runs the RUN driver itself.
    virtual bool ContinueFromEstimateTable() { return false; }
};

// The installed windows, or none (nothing is shown or saved; the engine's own assessment).
IOptimisationDisplay& OptimisationDisplay();
