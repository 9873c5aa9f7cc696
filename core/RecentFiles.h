// The two lists of recently used files: projects (".dAn") and results (".Vys"), each at
// most 30 entries long, newest first. Read from the configuration file at start-up,
// extended at shut-down with the file in use, shown as pop-up grids over the main
// window, and reopening a file with one click.
//
// An entry holds 5 texts: [1] the file name (no folder), [2] the model-library name,
// [3] the number of models, [4] of variables, [5] of groups.
#pragma once
#include <QString>

class TIniFile;

// Reads both lists (lengths and entries) from the configuration file; lengths are kept
// within 0..30, a missing key gives an empty text.
void NactiReOpen(const TIniFile& ini);
// Writes both lists.
void UlozReOpenKonfig(TIniFile& ini);

// Add the current project (results) file of the summary grid to the front of its list,
// unless it is already listed.
void UlozReOpen();
void UlozReOpenVysl();

// Remove entry `AktPrv` from its list.
void VymazZeZasobniku();
void VymazZeZasobnikuVysl();

// The entry `row` of a list clicked for reopening (core/ReopenCommands.h): both lists
// hidden, and the entry's file name, with `FileName2` its path in the projects' (results')
// folder, when the file can be read. Empty when there is nothing to read: no entry there,
// or a file that cannot be read (its entry is then offered for removal).
QString TakeRecentProject(int row);
QString TakeRecentResults(int row);

// Commands of the main window (the reopening ones: core/ReopenCommands.h).
void SpeedButton1Click();       // show the recent projects
void SpeedButton2Click();       // show the recent results
void StrGrReOpenExit();         // the list lost the focus
void StrGrReOpenVyslExit();
void VymazZasobnikClick();      // empty both lists
