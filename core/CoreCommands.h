// Attaches the main-window commands of the project core (journal switch, options,
// recent-file lists, table deletion) to the controls that start them.
#pragma once

class TForm1;

void ConnectCoreCommands(TForm1* form);

// Registers the grids and buttons of the group, combination and summation windows (when
// they exist) with the clearing routines.
void ConnectSecondaryWindowGrids();
