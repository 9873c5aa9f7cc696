// The windows that accompany a RUN, connected to the engine's hooks: the progress window
// (TForm12) mirrors the RUN's progress view and carries the break button; the message
// window (TForm24) shows what a RUN handed to the reliability function.
#pragma once

class TForm12;
class TForm22;
class TForm24;

// Installs the progress hook and the window's break and close handlers.
void WireProgressWindow(TForm12& form);
// Installs the message-window hook.
void WireMessageWindow(TForm24& form);

// The break button: journal line, the question (text 92 and RUNstr); Yes raises
// Preruseni and TiskZpravy and closes the window.
void BPrerusClick(TForm12& form);
// Closing the progress window: journal line, geometry, main window enabled again unless
// the optimisation window is up.
void ProgressWindowClosed(TForm12& form);

// The timing window of an optimisation: its stop button asks nothing, clears the
// optimised counts, leaves the optimisation window's close and interval buttons usable
// and raises PrerusIntOpt; the optimisation hides the window when it sees the flag.
void TimingStopClick(TForm22& form);
void TimingWindowClosed(TForm22& form);
void WireTimingWindow(TForm22& form);
