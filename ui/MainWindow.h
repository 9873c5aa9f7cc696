// The main window's commands built in this folder, hooked to its buttons and menu items.
#pragma once

namespace MainWindow {

// Hooks the colour window, the component choice window, the about window and the main
// window's grids, mode buttons, splitter, clock, colour, reset, help, about and
// side-program commands. Needs Form1 and windows 2-34.
void InstallMainWindowCommands();

}  // namespace MainWindow
