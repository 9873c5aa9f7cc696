// Start-up and shut-down of the main program: the main window's creation sequence (the
// folders of the run set first, core/FolderPaths.h), the creation of the other windows,
// the save questions when the program ends and the configuration write.
#pragma once
#include <QString>
#include <optional>

class TForm1;

// Where the start-up takes its folders and its configuration file from. Every unset
// entry means "as the running program finds it"; tests set them.
struct StartupOptions {
    std::optional<QString> startFolder;      // default: the current folder
    std::optional<QString> documentsFolder;  // default: the desktop's documents folder
    std::optional<QString> programFolder;    // default: the executable's folder
    std::optional<QString> configFile;       // default: the program's INI file
    bool showSplash = true;
};

// The main window's creation sequence; `Form1` must exist.
void TForm1FormCreate(const StartupOptions& options = {});
// The part of it that lays out the main window's grids: their shapes and headers, the
// tables emptied and the controls beside them hidden.
void LayOutGrids(TForm1* F);

// Program entry up to the message loop: application title and help file, the main
// window with its creation sequence, then the other windows in their fixed order, each
// filled in the current language and placed where the configuration file says, and the
// start-up and shut-down commands wired to their controls.
void StartOrmeta(const StartupOptions& options = {});

// ---- Shut-down ---------------------------------------------------------------------------
// The save questions: project (then model library), results.
void UkoncProgram();
// Everything when the main window closes: the save questions, the configuration write,
// the journal offer and its closing line, then the end of the program. Runs once.
void TForm1FormClose();
// The exit command (button ExitProgram, menu item Konec1).
void ExitProgramClick();

// Lets the shut-down run again (tests).
void ResetShutdown();
