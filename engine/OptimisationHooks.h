// What the optimisation needs of the chart layer and the result presentation: the
// failure chart of a variable, the picture save of that chart, the result assessment
// and the clock and continuation windows.
//
// The engine draws nothing itself. The chart layer fills these hooks at start-up; until
// then (and in tests) every hook has a default that records what it was asked, so an
// optimisation runs headless to the same numbers as with windows.
#pragma once
#include "platform/ui/Color.h"

#include <QString>
#include <QStringList>
#include <functional>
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
    TColor background = 0xFFFFFF;
    TColor indexColour = 0;
    std::vector<FailureBar> bars;
    std::vector<QStringList> table;  // row 0 the headers, then one row per calculation
};

// Where the failure chart's save button puts the picture.
enum class PictureTarget { Clipboard, Bitmap, Metafile, Jpeg };

struct OptimisationRecord {
    std::vector<FailureChartView> charts;
    QStringList saved;  // "target|file|quality" per picture saved
    int clockShows = 0;
    int clockHides = 0;
    QString clockLabel3;
    int continuationShows = 0;
    int failureChartCloses = 0;
};

struct OptimisationHooks {
    // Draws the failure chart and shows its window (default: records the view).
    std::function<void(const FailureChartView&)> showFailureChart;
    // Closes the failure chart window when it is visible.
    std::function<void()> closeFailureChart;
    // Saves the failure chart: a file for bmp, wmf and jpg (with the JPEG quality), or a
    // metafile copy on the clipboard (empty file name). False when it could not be saved.
    std::function<bool(PictureTarget, const QString& file, int jpegQuality)> saveFailureChart;
    // The result assessment of the chart buffer at the failure value: the probability of
    // failure (default: the bracket search over the chart buffer, see OptimAssessment.h).
    std::function<double(bool fromLeft)> PosudekVysledku;
    // The optimisation clock window: shown, its running label, hidden.
    std::function<void()> showClock;
    std::function<void(const QString&)> setClockLabel;
    std::function<void()> hideClock;
    // The continuation dialog after a probability of failure of 0.
    std::function<void()> showContinuation;
    // The window's state changed during a running optimisation (after each calculation):
    // the window shows it (default: nothing).
    std::function<void()> stateChanged;

    OptimisationRecord record;

    OptimisationHooks();
    OptimisationHooks(const OptimisationHooks&) = delete;
    OptimisationHooks& operator=(const OptimisationHooks&) = delete;
};

OptimisationHooks& OptimHooks();
void ResetOptimisationHooks();
