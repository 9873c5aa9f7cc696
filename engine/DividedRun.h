// The divided RUN on the main program's side: the split into parts (run name, part
// ranges, the part description and its per-part copies, one detached partial-run worker
// per part) and the join of the parts' result files into the project's result
// histograms.
//
// The window of the split (TForm29) is a view of DividedRunWindow(); without a window the
// commands run on that state alone.
#pragma once
#include "engine/DividedRunFile.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

struct DividedRunState {
    QString runName;
    int classes = 0;  // class count of the first variable
    int parts = 2;    // PocetDeleni
    int selected = 1; // part selected in the two lists
    std::array<bool, dividedrun::MaxParts + 1> startedSingly{};  // PoleDeleni
    bool automaticWorkers = true;  // main window's RunDelSpu
    bool visible = false;
    QStringList startFailures;     // parts not started, with the reason (last command)
};
DividedRunState& DividedRunWindow();

// The two lists of the window for the current part count.
QStringList PartFileList();
QStringList PartRangeList();

// Prepares the split and shows the window; false when it is refused (no library, a first
// variable of fewer than 2 classes).
bool ProcRunRozdeleni();
// The part count changed (clamped to 1..10).
void SetPartCount(int parts);
// Writes the part description (DeleneRUN.Run); false with the file error shown.
bool WriteRunFile();
// Starts every part: the library is tested, the description written and copied for each
// part, and each part whose copy succeeded gets its worker. False when nothing started.
bool StartAllParts();
// Starts the selected part only (its copy is made anew).
bool StartPart(int part);
// Closes the window.
void CloseDividedRunWindow();

// The program started for each part (found beside the running program, else on PATH).
QString WorkerProgram();
// The five arguments of part `part`.
QStringList WorkerArguments(const QString& runName, int part, const dividedrun::PartRange& range, bool automatic);

// Re-divides one part's result classes (partWidth wide, the lower edge of class 1 at
// partLower) onto the joined division of nJoin classes (at most 1024) from joinMin to
// joinMax, by the walk of every re-division (RozdelTridy): each part class goes whole into
// the joined class that holds its upper edge, both edges counted from joinMin, which is the
// lower edge of joined class 1. The bounds of the join's rows are edges: their classes span
// range = upper - lower in count widths. Returns the nJoin joined classes, class 1 first.
std::vector<double> ZmenaUsekuDel(const std::vector<double>& part, int nJoin, double joinMin, double joinMax,
                                  double partLower, double partWidth);

// The join; failure in RunGlobals().ChybaRunSpojeni. A part whose result files are not
// there (a worker not finished, failed or killed) is named, and no file is deleted.
void ProcRunSpojeni();

