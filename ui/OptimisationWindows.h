// The optimisation's windows with their real chart: the failure chart drawn into the
// failure chart window's chart place, its picture save, screen copy and word-processor
// commands, and the optimisation window's word-processor command.
#pragma once

class TControl;
struct FailureChartView;

namespace duz {
class TChart;
}

// Wires the optimisation window, its continuation dialog and the failure chart window
// (engine/OptimForms.h) and installs the chart hooks below. Call once at start-up, after
// InstallChartBridge().
void InstallOptimisationWindows();

// Draws a failure chart into `chart` (one bar per calculation with its label) and sets its
// title lines; nullptr when the place holds no chart.
duz::TChart* DrawFailureChart(TControl* chart, const FailureChartView& view);
