// English texts of the program's windows.
#pragma once

// Fills window n (1 to 34) with its English texts; a window without a table is left alone.
void NaplnAnglictinu(int n);
// The two halves: windows 1 to 10 and windows 11 to 34.
void NaplnAnglictinu1(int n);
void NaplnAnglictinu2(int n);
