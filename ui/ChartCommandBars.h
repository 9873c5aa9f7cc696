// The layout of the chart command bars in the program's chart windows (the bars
// themselves are made by the chart bridge, ui/ChartBridge.h).
#pragma once

class TControl;
class TForm;
class TPanel;

// Places a window's command bar (Holder: the bar, or the panel that holds it) with its
// right edge at Right, as wide as the bar needs for its buttons and label, but never over
// the controls on its row left of it. When the room left of Right is too small for the
// whole bar and the row goes on further (FarRight beyond Right), the bar's right edge goes
// to FarRight; the label gets the room that is left only when even that is too small.
void FitCommandBar(TControl* Holder, TPanel* Bar, int Right, int Top, int FarRight = 0);
// The width the bar needs for its buttons and its label on one line.
int CommandBarNeededWidth(TPanel* Bar);

// Places the command bar of a window's tool row (Row, designed RowHeight high) and shows it
// when Show: at the row's right end when its buttons and label fit beside the row's
// controls, else on a row of its own that the tool row grows for. Holder: the panel on the
// row that holds the bar, when there is one.
void FitToolRowCommandBar(TPanel* Row, int RowHeight, TPanel* Bar, bool Show, TControl* Holder = nullptr);
// Whether the chart windows show their command bars: whenever the main window's item
// `TcharCom` is ticked, at any size of the window (the bars fit any width).
bool CommandBarsShown();
// Lays a window's tool-row bar out this way whenever the window is shown or resized, after
// what the window does itself.
void LayOutToolRowBarOnShowAndResize(TForm* Window, TPanel* Row, int RowHeight, TPanel* Bar,
                                     TControl* Holder = nullptr);
// The parametric-distribution and raw-data windows lay their bars out this way.
void InstallSourceWindowCommandBars();
