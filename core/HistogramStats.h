// The statistical characteristics of one histogram: the 14-row table `PoleExcel` that the
// histogram windows show, print and export (also written to the journal), and the same
// figures as one text for a message window.
#pragma once
#include "core/ProjectData.h"

#include <QString>
#include <QStringList>
#include <functional>

// The state of the windows that decides how the table is filled and journalled.
struct StatsWindowsState {
    bool pointClasses = false;       // the histogram window's `ChB_TypHist` is ticked
    bool parametricShown = false;    // the parametric-distribution window is visible
    QString parametricBoxCaption;    // the caption of its parameter box
    QString distributionName;        // the chosen distribution
    QStringList parameterTexts;      // texts of its visible parameter edits, in order
    bool descriptionShown = false;   // one of the description windows is visible
};

// By default the state is read from the windows themselves; a source installed here
// takes its place (empty: back to the windows).
void SetStatsWindowsSource(std::function<StatsWindowsState()> source);

// Fills the values of `PoleExcel` from the histogram X (classes 1..n, class 1 at min,
// class n at max) and journals the table when the journal is on. Leaves the mean, the
// standard deviation and the skewness in the raw-data module's Mi, Sigma and Sikmost.
void NaplnTabExcel(const tPoleP& X, int n, double min, double max);

// The statistics as one multi-line text headed by `title`; catalogue text 346 when the
// histogram has 2 classes or fewer.
QString Charakteristiky(const QString& title, const tPoleP& X, int n, double min, double max);
