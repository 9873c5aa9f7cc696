// The optimisation window (TForm15), its continuation dialog (TForm25) and the commands of
// the failure chart window (TForm17) as views of OptimWindow(): a command reads the
// window's controls into the state, runs its routine and shows the state again.
#pragma once
#include <QString>

class TForm15;
class TForm17;
class TForm25;
struct FailureChartView;

// Connects the main window's optimisation command and the three windows. Call once after
// the windows exist; a missing window is left out.
void WireOptimisationWindows();

// What the optimisation shows, on the windows while they exist: the failure chart
// window's table (its chart is the chart layer's), the continuation dialog, the clock
// window, the window's whole state, and one more protocol line (also while the window is
// hidden: the RUN writes its duration into it).
void ShowFailureChartWindow(const FailureChartView& view);
void CloseFailureChartWindow();
void ShowContinuationWindow();
void ShowClockWindow();
void SetClockWindowLabel(const QString& text);
void HideClockWindow();
void HideOptimChartButton();
void ShowOptimisationState();
void ShowProtocolLine(const QString& text, int colour);

// The state into the window's controls (fields, table, protocol, commands, visibility),
// without firing the change handlers.
void ShowOptimWindow(TForm15& form);
// The fields the user edits (settings, failure value, D, proposals, check boxes) into the
// state.
void ReadOptimWindow(const TForm15& form);
// The failure chart's table: the header row and one row per calculation.
void ShowFailureTable(TForm17& form, const FailureChartView& view);
// The continuation dialog's proposal into its fields.
void ShowContinuation(TForm25& form);

// The main window's "detailed analysis" item ticks or unticks the window's protocol check
// box (ChB_KonTsk).
void SetDetailedProtocol(bool on);

// The window's settings from and to the configuration file (section "--  Setting  --").
void ReadOptimSettings();
void WriteOptimSettings();
