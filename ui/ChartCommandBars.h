// The chart command bars of the program's chart windows: each window's bar is the chart
// library's command bar, bound to the chart of the window's slot.
#pragma once

void InstallChartCommandBars();
void UninstallChartCommandBars();

class TControl;
class TPanel;

// Places a window's command bar (Holder: the bar, or the panel that holds it) with its
// right edge at Right, as wide as the bar needs for its buttons and label, but never over
// the controls on its row left of it: the label then gets the room that is left.
void FitCommandBar(TControl* Holder, TPanel* Bar, int Right, int Top);
