// The charted histogram: every histogram chart of the program passes through
// GrafHistogramu, which fills the histogram window (window 2) from the chart buffer and
// keeps a redraw memory so that the window can draw the same chart again or re-run the
// command that opened it. Also the chart buffer fill routines, the titles of the current
// object, the class table, and the main window's three chart commands.
#pragma once
#include "core/ChartBuffer.h"
#include "ui/HistogramWindowState.h"
#include "core/ProjectData.h"
#include "platform/ui/Form.h"

#include <QString>
#include <functional>
#include <vector>

class IHistogramSeries;

// One bar of the charted histogram.
struct HistogramBar {
    double x = 0;  // class centre (the last class takes the buffer's last centre)
    double p = 0;
    QString label;
};

// The bars of the chart buffer, labelled by index from 0 or by StrBottomGraf of x.
std::vector<HistogramBar> HistogramBars(const tPoleP& p, const tPolePP& para, bool labelsByIndex);

void ResetHistogramWindowState();

// Charts the chart buffer in the histogram window (created on first use).
// Kind 0: an input histogram; 1: a result that can be assessed (dated subtitle, compact
// assessment mode when zone marks exist); 10: a variable with its optimisation zones.
void GrafHistogramu(int Kind, const QString& Title1, const QString& Title2, TColor BarColor,
                    TColor Color2);

// The bars last added to the ordinary chart.
const std::vector<HistogramBar>& ChartedBars();

// Fills the class table (StringGrid2) of the histogram window from the chart buffer.
void TabVysDisPur();

// The main window's chart commands of a variable, a model result and a group result, and
// the focus-loss handlers that hide their floating buttons.
void GrafHistClick();
void GrafModeluClick();
void GrafGrupyClick();
// The main window's chart commands of the reliability function's result and of its
// selected variable.
void GrafFunSpoClick();
void GrafProFunSpoClick();
void GrafHistExit();
void GrafModeluExit();
void GrafGrupyExit();

// The command each GrafMark value re-runs (1..12). The commands of this unit and those of
// the other windows that exist are set by InstallHistogramWindowHooks; others may be set
// by their owners. An empty entry re-runs nothing.
std::function<void()>& RedrawCommand(int grafMark);

// Connects the main window's chart buttons and the redraw commands, wires the histogram
// window's own handlers and runs its creation; call once at start-up.
void InstallHistogramWindowHooks();
