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
// Whether the main window's item `TcharCom` is ticked.
bool CommandBarsShown();
// When a chart window shows its command bar: with the item ticked and the window as wide
// as the screen, as high as the screen, or maximised, as the window's moment asks.
enum class CommandBarRule { ScreenWide, ScreenHigh, Maximised };
bool CommandBarShown(const TForm* Window, CommandBarRule Rule);

// Places a command bar (Holder: the bar, or the panel that holds it) at Left, Top of its
// parent, Height high but not past the parent's bottom, as wide as its buttons and label
// need, in front of what it lies on; shown when Show. Where the parent's right edge leaves
// too little room, the bar starts further left (its label shortened only when the whole
// parent is too narrow).
void PlaceCommandBarAt(TControl* Holder, TPanel* Bar, int Left, int Top, int Height, bool Show);
// The x of a control's right edge in the coordinates of a container of the same window.
int RightEdgeIn(TControl* Control, TWinControl* Container);

// Each window's bar by its own rule and at its own place, as the windows lay them out: the
// failure chart's on drawing and resizing, the failure detail's on creation and resizing,
// the distribution function's on showing and resizing.
void PlaceFailureChartCommandBar();
void PlaceFailureDetailCommandBar();
void PlaceDistributionCommandBar();
// The parametric window's bar when it draws (the hook of core/forms/ChartCommander.h) and
// when it is resized; the raw-data window's now, at its creation, and when it is resized.
void InstallSourceWindowCommandBars();
