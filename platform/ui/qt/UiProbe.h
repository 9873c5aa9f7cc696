// What the journeys of real input see of the program's windows.
//
// The journeys (tests/journeys) drive the real programs only by X input events; to find a
// control on the screen and to read its state they ask this probe. When the environment
// variable ORMETA_UI_PROBE names a folder, the program writes "windows.json" there each
// time a file named "request" appears in it, then removes the request: every shown window
// with its title and place, and its controls with their names, places on the screen,
// texts and states. Without the variable nothing runs. The probe answers from the event
// loop, so a program that no longer runs its loop does not answer.
#pragma once

namespace qtpeers {

void InstallUiProbe();

}  // namespace qtpeers
