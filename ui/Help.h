// Help pages, the about window, the folder summary and the starts of the side programs
// from the main window. The help is HTML in the program's docs folder, opened with the
// desktop's browser; text files and PDF documents open with the desktop's default
// applications. Nothing started is waited for.
#pragma once
#include <QString>
#include <QStringList>

namespace Help {

// The folder of the help pages: "docs" in the start folder or beside the program, else
// up to three folders above it (a build tree); the first candidate when none has the
// contents page.
QString HelpFolder();
// The pages we ship, contents page first.
QStringList HelpPages();
// Opens one help page (a file name in the help folder) with the desktop's browser; false
// when it is missing or no browser takes it.
bool OpenHelpPage(const QString& page);

// The help's contents page "Ormeta.htm": in the start folder, else beside the program;
// empty when neither holds it.
QString HelpContentsFile();
// The anchor of a help topic (help context) in "Ormeta.htm": "context-<N>"; empty for 0,
// the help as a whole.
QString HelpAnchor(int context);
// Help on the program (button OProgramu, menu OProgramu1, F1 in the main window):
// "Ormeta.htm" when HTML help is chosen (warning 387 when it is missing), at the anchor of
// `context` when it is not 0; with the older help format chosen, its file "Ormeta.HLP"
// from the start folder, and while it is missing warning 387, once per run. The main
// window shows the application-start cursor while the desktop is asked.
bool OProgramuClick(int context = 0);
// F1 in a window: the same help at the topic of the focused control (or of the nearest
// control around it that has one), without the main window's journal line.
bool HelpOnContext(int context);
// The help format items: exactly one of HTML1 and WIN1 stays checked.
void HTML1Click();
void WIN1Click();

// The about window: the main window is disabled until it closes.
void OVerziClick();
// The folder summary (catalogue text 104).
void OAdresch1Click();

// The side programs and documents.
void BTrasnelClick();
bool VolejPictureClick();
// The text viewer: the viewer program of the start folder when there is one, else a text
// file chosen from the "Graphs and Prints" folder opened with the desktop's text
// application. False when nothing was started.
bool ProhlSoub();
// A PDF document chosen from the examples folder, opened with the desktop's viewer.
bool BitBtn37Click();
// A text file with the desktop's default text application; a PDF with its default viewer.
bool OpenTextFile(const QString& path);
bool OpenPdf(const QString& path);

// The about window's mail buttons (1 to 3): a new mail to one contact address; message
// 215 when no mail program takes it.
QString ContactAddress(int button);
bool MailButtonClick(int button);

// Hooks the about window (colours, close handler, mail and close buttons), the main
// window's help, folder, viewer and help-format commands, and F1 in every window.
void InstallHelp();

}  // namespace Help
