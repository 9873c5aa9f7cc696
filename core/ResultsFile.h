// The results file (".Vys"): a whole calculated project in the value stream, so that
// charts and assessments can be shown again without a new RUN.
//
// Writing goes to a temporary file renamed over the old one only when complete. Reading
// fills temporaries and takes them over only when the whole file was read: a file that is
// cut short, corrupt, of a newer version or with a too long library path leaves the
// project as it was, and an unreadable file offers the converter (button BTrasnel).
#pragma once
#include <QString>
#include <functional>

// Routines of other units that the results commands call. Each owner installs its own;
// an empty one does nothing (the defaults of the getters give 0).
struct ResultsFileHooks {
    std::function<double()> pf0;               // probability of failure of the last RUN
    std::function<void(double)> setPf0;
    std::function<void()> PrevodStr;           // normalise names and formulas
    std::function<void()> NaplnPoleMod;        // models into PoleModel
    std::function<void()> VymazCelkovy;        // clear the whole project
    std::function<void()> Nastav2D3D;          // reset the 2D/3D state
    std::function<void()> ZjistiBol2DBol3D;    // Bol2D / Bol3D from the variable types
    std::function<void(bool)> NastavIkony;     // enable the project commands
    std::function<void()> Minim;               // default window sizes
    std::function<void(int)> UlozProVys;       // save-before-action question
    std::function<bool()> Test_Na_Prazdny_Radek;  // true: an unedited empty model row
    std::function<void()> UlozReOpenVysl;      // results file into the recent list
    std::function<void(bool userCzech, bool fileCzech)> OpravJazyk;
    std::function<void()> EditVstupu1Exit;
    std::function<QString(const QString&)> OpravAdresu;  // old folder names to new ones
    std::function<void()> Repaint;
};
ResultsFileHooks& ResultsHooks();

// Version number of a text "a.b.c.d": 100*b + c (1.5.6.5 gives 506, 1.1.37.0 gives 137,
// 1.0.75 gives 75). Throws std::invalid_argument when b or c is no number.
int NumberVerze(const QString& version);

// Writes items 1 to 21 of the current project to `path` (through a temporary file).
// Throws EStreamError when the file cannot be created or written; the old file is then
// left as it was.
void WriteResultsFile(const QString& path);

// Asks for a file name and writes the results. True when a file was written.
bool UlozVysledky();
// Reads the named results file into the project; all outcomes are shown to the user.
// True when the project was taken over from the file.
bool OtevriVysledky(const QString& fileName);

// Main-window commands.
void SaveVysledkyClick();
void OpenVysledkyClick();
// The converter button: starts Trasnel from the program folder and hides itself.
void BTrasnelClick();
