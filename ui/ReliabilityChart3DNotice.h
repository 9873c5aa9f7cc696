// Window 24: the notice after part 1 of the reliability-function calculation. `Graf`
// charts part 1's result in the histogram window (also the redraw of GrafMark 10);
// `RunFunSpo` goes on with part 2.
#pragma once

namespace ReliabilityNotice {

void GrafClick();
void RunFunSpoClick();
void FormClose();

// Colours and handlers of the window, and the histogram window's redraw of GrafMark 10.
// Needs Form24 and Form1.
void InstallReliabilityNotice();

}  // namespace ReliabilityNotice
