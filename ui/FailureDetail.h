// The failure detail window (20): the classes of the charted histogram on the failure side
// of the assessed limit, the table of the points around the limit, the probability of
// failure and the list of the shown classes; or, without result histograms, the same
// values in a message. Also its description table (windows 21 and 3).
//
// The figures are pure functions of the chart buffer and the last assessment; the
// commands apply them to the windows.
#pragma once
#include "core/ProjectData.h"
#include "ui/ResultAssessment.h"

#include <QString>
#include <array>
#include <vector>

// What the window shows, from the chart buffer and the assessment.
struct FailureDetailInput {
    const tPoleP* p = nullptr;
    double c1 = 0, w = 0;
    int N = 0;                  // class count of the buffer
    bool pureDiscrete = false;  // the histogram window's "Pure Discrete" tick
    FailureBracket r;           // the last assessment
    double kvantilOd1 = 0;      // probability of the combinations counted as failing
};

// Classes shown: the failure class of the assessment, one more when the upper bound of that
// class still lies below the limit (interval classes only).
int FailureClassCount(const FailureDetailInput& in);

// The probability of failure the window and the message show: the assessment's value plus
// the combinations counted as failing without evaluation.
double FailureProbability(const FailureDetailInput& in);

// The point table: header row 0 and rows 1 to 4 of four cells (INT, x, P(x), F(x)), with
// the row that holds the class at the limit.
struct FailurePointTable {
    std::array<std::array<QString, 4>, 5> cells;
    int RadPor = 2;
};
FailurePointTable FailurePointRows(const FailureDetailInput& in, bool czech);

// The message shown in place of the window when there are no result histograms.
QString FailureMessageText(const FailureDetailInput& in, bool czech);

// The input built from the project globals and the histogram window.
FailureDetailInput CurrentFailureDetail();

// The bars of the failure chart (heights and labels), as last built by DetailClick.
struct FailureDetailBar {
    double p = 0;
    QString label;
};
const std::vector<FailureDetailBar>& FailureDetailBars();

// The histogram window's Detail command: builds and shows the window, or shows the message.
void DetailClick();
// The description table of the shown classes (window 21 or 3).
void TabVysClick();

// Creation, option and close handlers of window 20; the windows must exist.
void InstallFailureDetail();
