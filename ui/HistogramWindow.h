// The charted histogram: every histogram chart of the program passes through
// GrafHistogramu, which fills the histogram window (window 2) from the chart buffer and
// keeps a redraw memory so that the window can draw the same chart again or re-run the
// command that opened it. Also the chart buffer fill routines, the titles of the current
// object, the class table, and the main window's three chart commands.
#pragma once
#include "core/ChartBuffer.h"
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

// Redraw memory of GrafHistogramu and the window state the histogram window keeps.
struct HistogramWindowState {
    int ZPosud = 0;  // kind of the last call
    QString ZNadpis1, ZNadpis2;
    TColor ZBarva = 0, ZBarva1 = 0;
    QString NadpisGraf3, NadpisINT;
    QString FilNamHist;  // full path of the file the charted histogram was saved to
    int BarRad = 0;      // class-table highlighting: 0 none, 1 value, 2 probability look-up
    bool BylaZonOpt = false;  // the compact assessment-only layout is on
    int Form2Sirka = 0, Form2Vyska = 0, Form2Panel1Height = 0, Form2Panel2Top = 0,
        Form2Chart1Height = 0;
    // Size limits of the window (a maximum of 0: none).
    int MinHeight = 470, MaxHeight = 0;
    TWindowState WinState = wsNormal;
    int HelpContext = 107;
    // How far the chart and the class table moved down to give the chart command bar a row
    // of its own (0: the bar is in the row of the chart's options, or hidden).
    int CommandBarRow = 0;
};
HistogramWindowState& HistWindow();
void ResetHistogramWindowState();

// Charts the chart buffer in the histogram window (created on first use).
// Kind 0: an input histogram; 1: a result that can be assessed (dated subtitle, compact
// assessment mode when zone marks exist); 10: a variable with its optimisation zones.
void GrafHistogramu(int Kind, const QString& Title1, const QString& Title2, TColor BarColor,
                    TColor Color2);

// The bars last added to the ordinary chart.
const std::vector<HistogramBar>& ChartedBars();

// Applies the window's data-label options (tick, combo, angle) to a series.
void MarkStyl(IHistogramSeries* series);
// Clears Serie1, Serie2, Serie3 and SerieD.
void Serie_1_2_3_D_Clear();

// Name of the current object with its definition, and the short one used for file names.
QString NadpisA();
QString NadpisB();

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
