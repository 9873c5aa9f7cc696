// Czech texts of the program's windows, and the completion shared by both languages.
#pragma once

// Fills window n (1 to 34) with its Czech texts; a window without a table is left alone.
void NaplnCestinu(int n);
// The two halves: windows 1 to 10 and windows 11 to 34.
void NaplnCestinu1(int n);
void NaplnCestinu2(int n);

// The language-independent completion of window n: texts several windows share are
// copied from the window that owns them, labels are centred, and window 1 checks the
// screen and sets the journal prefix. Both fills run it near their end.
void DoplnShodne(int n);
