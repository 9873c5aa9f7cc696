// The histogram window's chart routines: the chart buffer filled from a histogram row,
// the charted histogram with its statistics and titles, and the engine hooks that reach
// them during a RUN.
#pragma once
#include "core/ProjectData.h"

#include <QString>
#include <vector>

// One bar of the charted histogram.
struct HistogramBar {
    double x = 0;  // class centre (the last class takes the buffer's last centre)
    double p = 0;
    QString label;
};

// The bars of the chart buffer, labelled by index from 0 or by StrBottomGraf of x.
std::vector<HistogramBar> HistogramBars(const tPoleP& p, const tPolePP& para, bool labelsByIndex);

// Chart buffer from row `row` of a histogram table.
void PripravGraf(const tPole& hist, const tPolePara& para, int row);
void PripravGrafMod(const tPoleMod& hist, const tPoleParaMod& para, int row);
// The chart no longer shows the reliability function.
void NastavGraf(bool);

// Charts the chart buffer in the histogram window (created on first use): titles,
// statistics cells, look-up cells and bars.
void GrafHistogramu(int Kind, const QString& Title1, const QString& Title2, TColor BarColor,
                    TColor Color2);

// The bars last charted by GrafHistogramu (the chart's main series).
const std::vector<HistogramBar>& ChartedBars();

// Puts the routines above into the engine's hooks; call once at start-up.
void InstallHistogramWindowHooks();
