// The optimisation's windows with their real chart: the failure chart drawn into the
// failure chart window's chart place, its picture save, screen copy and word-processor
// commands, and the optimisation window's word-processor command.
#pragma once
#include "engine/OptimisationDisplay.h"

class TControl;

namespace duz {
class TChart;
}

// What the optimisation needs of its windows, with the failure chart drawn by the chart
// library.
class OptimisationWindowsDisplay final : public IOptimisationDisplay {
public:
    void ShowFailureChart(const FailureChartView& view) override;
    void CloseFailureChart() override;
    bool SaveFailureChart(PictureTarget target, const QString& file, int jpegQuality) override;
    double PosudekVysledku(bool fromLeft) override;
    void ShowClock() override;
    void SetClockLabel(const QString& text) override;
    void HideClock() override;
    void ShowContinuation() override;
    void HideChartButton() override;
    void StateChanged() override;
    void CloseWindow() override;
    bool ContinueFromEstimateTable() override;
};

// Wires the optimisation window, its continuation dialog and the failure chart window
// (ui/OptimForms.h) and their picture, screen-copy and word-processor commands. Call
// once at start-up, after InstallChartBridge().
void InstallOptimisationWindows();

// Draws a failure chart into `chart` (one bar per calculation with its label) and sets its
// title lines; nullptr when the place holds no chart.
duz::TChart* DrawFailureChart(TControl* chart, const FailureChartView& view);
