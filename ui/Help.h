// Help pages, the about window and the starts of the side programs from the main window.
// The help is HTML in the program's docs folder, opened with the desktop's browser.
#pragma once
#include <QString>

namespace Help {

// The folder of the help pages: "docs" beside the program, else in the folder one
// (a build tree); the first when none has the contents page.
QString HelpFolder();
// Opens one help page (a file name in the help folder) with the desktop's browser; false
// when it is missing or no browser takes it.
bool OpenHelpPage(const QString& page);
// Help on the program: the contents page.
bool OProgramuClick();
// The about window: the main window is disabled until it closes.
void OVerziClick();
// The side programs and documents.
bool BTrasnelClick();
bool VolejPictureClick();
// A text file with the desktop's default text application; a PDF with its default viewer.
bool OpenTextFile(const QString& path);
bool OpenPdf(const QString& path);

// Hooks the about window's close (main window enabled again). Needs Form4 and Form1.
void InstallHelp();

}  // namespace Help
