// Connects the divided-run window (TForm29) to the split's state and commands.
#pragma once

class TForm29;

// The window's handlers: part count, the two lists, start all, start one, exit.
void WireForm29(TForm29& form);
// Shows the state in the window (run name, file, class count, lists, visibility).
void RefreshForm29(TForm29& form);
