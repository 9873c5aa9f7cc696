// The folders of the program's run: where the start-up puts the paths every file dialog
// and reader uses, the folders a histogram file may come from, and the way back to the
// start folder after a dialog.
//
// Paths are kept with "/" (the program's documents tree is "<documents>/Deriduradad").
// The program never creates these folders; missing ones show up only when used.
#pragma once
#include <QString>
#include <QStringList>

// A folder as the program keeps it: "/" separators, no trailing one.
QString CleanFolder(const QString& folder);

// Sets the folder paths fixed for the program's run: the start-folder ones and the data
// tree under `documentsFolder` (empty: the tree hangs from "/Deriduradad").
void SetFolderPaths(const QString& startFolder, const QString& documentsFolder);

// The six folders a histogram file may be opened from.
QStringList HistogramFolders();
// False when `HisPathName` is one of the histogram folders; otherwise shows the refusal
// and returns true (the caller reads nothing).
bool DovAdrHistogramu();
// The current folder back to the start folder (after a file dialog or a refusal).
void RestoreStartFolder();
