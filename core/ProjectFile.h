// The project file (".dAN"): the description of a project, one item per line, in the
// 8-bit code page with CR LF line ends. It holds the models, the variables with the
// source of every histogram, the groups, the reliability function and a few settings;
// only 2D/3D histograms travel as numbers. Reading it (sources/ProjectFileRebuild.h)
// rebuilds every histogram from its source.
//
// This unit holds the layout (writing, and the line reader the rebuild uses) and the
// project commands that need no source window: save, new, the save-before-action
// question and the 2D/3D flag scan.
#pragma once
#include <QString>
#include <QStringList>

// A real as the file writes it: 23 characters, blank or minus, d.dddddddddddddddE+dddd.
QString ProjectReal(double value);
// The leading decimal digits of a line as an integer (a sign allowed), 0 when none.
int ProjectInteger(const QString& line);
// A real from a line's decimal text (its first "," read as "."), 0 when none.
double ProjectRealValue(const QString& line);

// Lines 1 to 28 of the current project.
QStringList ProjectFileLines();
// Writes them to `path` through a temporary file. False when the file cannot be written
// (the old file is then left as it was), with the file layer's reason in `reason`.
bool WriteProjectFile(const QString& path, QString* reason = nullptr);

// Reads a project file's lines (code page, CR LF or LF; a CR inside a line ends its
// value). False when it cannot be opened.
bool ReadProjectFileLines(const QString& path, QStringList& lines);

// Sequential reading of the lines; past the end every line is empty.
class ProjectLines {
public:
    explicit ProjectLines(QStringList lines) : lines_(std::move(lines)) {}
    bool AtEnd() const { return pos_ >= lines_.size(); }
    QString Next() { return AtEnd() ? QString() : lines_[pos_++]; }
    int NextInt() { return ProjectInteger(Next()); }
    double NextReal() { return ProjectRealValue(Next()); }
    // The line Next() would give, without taking it.
    QString Peek() const { return AtEnd() ? QString() : lines_[pos_]; }

private:
    QStringList lines_;
    qsizetype pos_ = 0;
};

// Bol2D / Bol3D from the variable types.
void ZjistiBol2DBol3D();
// Asks for a file name and writes the project. Nothing without a model. A cancelled
// dialog changes no change flag: the edits are still unsaved.
void UlozProjekt();
// What the open commands (here and in core/ReopenCommands.h) need of the histogram
// sources: a project file read, every histogram rebuilt from its source. The sources
// implement it.
class IProjectReader {
public:
    virtual ~IProjectReader() = default;
    // Reads this project file into the cleared project; false when it was refused.
    virtual bool OtevriProjekt(const QString& file) = 0;
};
// The installed sources, or none (nothing is read).
IProjectReader& ProjectReader();

// What the save questions (here and at shut-down) need of the engine: the model library's
// source generated and written again. The engine implements it.
class IModelLibrarySaver {
public:
    virtual ~IModelLibrarySaver() = default;
    // False where nothing can write the source: the library question is then not asked
    // (a "yes" must never be followed by nothing).
    virtual bool CanSaveSource() const = 0;
    virtual void SaveSource() = 0;
};
// The installed engine, or none (which cannot save).
IModelLibrarySaver& ModelLibrarySaver();

// Before an action (catalogue text of its name): offers to save what has changed.
void UlozProVys(int actionText);
// After reading a file written in the other language: switches back to the user's
// language, which re-translates the type and status texts the file brought in.
void OpravJazyk(bool userCzech, bool fileCzech);
// Main-window commands.
void SaveProjektClick();
void NewProjektClick();
void OpenProjektClick();
// The same command for a file named without the dialog (the project given on the command
// line): the project is read, the library commands enabled, the file put into the recent
// list and journalled as the dialog's choice would be. False when it was not read.
bool OpenProjektSoubor(const QString& fileName);
// Installs the save hooks of the shut-down and of the other units.
void InstallProjectFileCommands();
