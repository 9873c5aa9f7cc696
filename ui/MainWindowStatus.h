// The main window's small handlers: the splitter between the model and variable panels,
// the clock in the status bar, the two menu toggles of this window and the profile-table
// command.
#pragma once
#include "platform/ui/Classes.h"

namespace MainWindow {

// The splitter, in the main window's client coordinates. A press starts the drag; a move
// while dragging gives the model panel the width X − 2 as long as 25 < X < window width
// − 45, and ends the drag otherwise; a release ends it.
void FormMouseDown(TMouseButton button, int x, int y);
void FormMouseMove(int x, int y);
void FormMouseUp();

// Status panel 0: the time of day in the program's time format.
void TimerTick();

// Colour highlighting of the histogram descriptions on.
void Ano1Click();
// Time separator ":" and the time format "hh:mm:ss".
void dvojtecka1Click();
// The profile table opened over the disabled main window.
void BitBtn23Click();

// Hooks the handlers above to the main window (and to the gap between its panels).
void InstallStatusCommands();

}  // namespace MainWindow
