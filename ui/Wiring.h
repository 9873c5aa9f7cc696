// The program's start-up in one place: the Qt peers, the chart bridge, the one
// implementation of every seam that a lower layer declares (see docs/ARCHITECTURE.md),
// the windows made in their order, and every window's commands connected to the routines
// of the layers below. Each layer offers its own wiring function; this is the one place
// that knows them all.
#pragma once
#include "core/Startup.h"

#include <QString>
#include <utility>
#include <vector>

// Whether the start-up installs the Qt peers, or leaves the peers as they are (none: the
// windows run headless; a test may install the Qt peers itself first).
enum class ProgramPeers { Qt, Headless };

// The program's start-up as it really runs: the Qt peers, the real charts, every seam
// between the layers, the windows made in their order and filled in the current language,
// and every command connected. main() calls it; tests call it (also headless, on the
// offscreen platform) to start the program as a user meets it.
void InstallProgram(const StartupOptions& options = {}, ProgramPeers peers = ProgramPeers::Qt);
// Every seam between the layers, by its interface's name, and whether the program's own
// implementation is installed in it.
std::vector<std::pair<QString, bool>> SeamStates();
// The counterpart at the end of the program: journal and configuration closed, windows
// destroyed while the Qt application still exists, peers uninstalled.
void UninstallProgram();
