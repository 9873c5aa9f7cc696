// Starting the system's two side programs from the main program: the results-file
// converter Trasnel and the picture viewer Lumenar. Both start detached, without
// arguments, and nothing waits for them; every start goes through Shell::StartDetached.
#pragma once

#include <QString>

// The converter, in the start folder (`HisPathNameHelp`): the program found there, else
// the one next to the running program or on the PATH. False when it could not be
// started (Shell::LastError() says why).
bool StartTrasnel();

// The picture viewer (`NameProhlizec`, in the start folder; else beside the running
// program or on the PATH), with the "Graphs and Prints" folder as its current folder so
// that its file dialog opens there; the start folder when that folder is missing.
bool StartLumenar();
