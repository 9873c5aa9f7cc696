// The main window's commands that reopen a file chosen in one of the recent lists
// (core/RecentFiles.h): the save question first, the project cleared, then the project or
// the results file read as the open commands read them.
#pragma once

void StrGrReOpenClick();      // reopen the clicked project
void StrGrReOpenVyslClick();  // reopen the clicked results file
