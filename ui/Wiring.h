// Connects every window's commands to the routines of the layers below, once, after the
// start-up has created the windows. Each layer offers its own wiring function; this is
// the one place that knows them all.
#pragma once

void ConnectAllCommands();
