// The chart command bars of the program's chart windows: each window's bar is the chart
// library's command bar, bound to the chart of the window's slot.
#pragma once

void InstallChartCommandBars();
void UninstallChartCommandBars();
