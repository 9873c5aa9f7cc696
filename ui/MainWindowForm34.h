// The window in which the user chooses which component of a 2D or 3D histogram file the
// current variable takes. The histogram reader disables the main window and shows it.
#pragma once

namespace MainWindow {

// The confirm command: takes the combo's component for the variable being read, fills its
// row and, once every variable of the file is placed, the joint histogram's row. A
// component already taken is refused (error 422) and the window stays open.
void ZavriKonecClick();

// Hooks the window's colour, its closing on deactivation and its close handler, which
// writes the position and always enables the main window again (a close without a choice
// must not leave the main window disabled). Needs Form34.
void InstallForm34();

}  // namespace MainWindow
