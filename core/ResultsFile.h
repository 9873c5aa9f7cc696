// The results file (".Vys"): a whole calculated project in the value stream, so that
// charts and assessments can be shown again without a new RUN.
//
// Writing goes to a temporary file renamed over the old one only when complete. A file of a
// newer version is refused before any of it is taken; one with a too long library path
// resets the project; one that cannot be read to its end is taken to be of the older
// encoding: the converter is offered (button BTrasnel) and what was read stays.
#pragma once
#include <QString>

// What the results file needs of the engine: the probability of failure of the last RUN,
// written and read back with the results. The engine implements it.
class IRunResult {
public:
    virtual ~IRunResult() = default;
    virtual double pf0() const = 0;
    virtual void setPf0(double value) = 0;
};
// The installed engine, or none (a probability of 0; what is read is dropped).
IRunResult& RunResult();

// What the results commands need of the windows after a read: the model table's names
// and formulas normalised, its formula line taken as left, and every window at its
// default size. The program implements it.
class IResultsWindows {
public:
    virtual ~IResultsWindows() = default;
    // Normalises the names and formulas read.
    virtual void PrevodStr() = 0;
    // The formula line as when the user leaves it.
    virtual void EditVstupu1Exit() = 0;
    // Every window but the main window back to its default size: the window the user
    // works in keeps its size and place.
    virtual void Minim() = 0;
};
// The installed program, or none (nothing happens).
IResultsWindows& ResultsWindows();

// Version number of a text "a.b.c.d": 100*b + c (1.5.6.5 gives 506, 1.1.37.0 gives 137,
// 1.0.75 gives 75). Throws std::invalid_argument ("'x' is not a valid integer value")
// when b or c is not a decimal number; a result beyond the int range is the largest int.
int NumberVerze(const QString& version);

// Writes items 1 to 21 of the current project to `path` (through a temporary file).
// Throws EStreamError when the file cannot be created or written; the old file is then
// left as it was.
void WriteResultsFile(const QString& path);

namespace Dialogs {
struct FileRequest;
}

// The file dialog for a results file in `folder`: ".Vys" files, or all files.
Dialogs::FileRequest ResultsFileRequest(const QString& folder);

// Asks for a file name and writes the results. True when a file was written.
bool UlozVysledky();

// Reads the named results file into the project; all outcomes are shown to the user.
// True when the file was read whole. When `refused` is given, it tells whether the file
// was refused for its version or its library path before any of it was taken.
bool OtevriVysledky(const QString& fileName, bool* refused = nullptr);

// Main-window commands.
void SaveVysledkyClick();
void OpenVysledkyClick();
// The converter button: starts Trasnel from the program folder and hides itself.
void BTrasnelClick();
