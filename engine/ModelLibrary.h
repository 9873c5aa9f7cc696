// Model libraries: the Pascal source written from the project's formulas, saving it as
// "<name>.dpr" in the model-library folder, starting the compiler (Free Pascal,
// `fpc -Mdelphi <name>.dpr`, which builds lib<name>.so beside it), choosing the built
// library, checking the saved source against the project before a RUN, and binding the
// library's "Fx".
#pragma once
#include "core/ProjectFile.h"
#include "platform/dynlib/DynLib.h"

#include <QString>
#include <QStringList>
#include <vector>

class TForm5;

struct SourceLine {
    QString text;
    bool comment = false;  // section comments are drawn in red
};

// The translated model or reliability-function expression: degree factors folded, names
// mapped to P[...] slots.
QString TranslateExpression(const QString& expression);
// The translated formula of group g (1-based): names map to the group's variables.
QString TranslateGroupFormula(int g, const QString& formula);

// The whole source for the current project (nothing when there are no models).
// `projectName` is the project file name (its text before the first "." names the
// library); `groupFormulas[g - 1]` is the formula of group g.
std::vector<SourceLine> GenerateModelLibrarySource(const QString& projectName,
                                                   const QStringList& groupFormulas);

// The source lines shown in the source window (kept also without a window).
const std::vector<SourceLine>& ModelLibrarySource();

// Regenerates the source from the project and the main window's grids when Typ_DLL = 1
// and shows the source window.
void Prevod_Do_DLL();
// Main-window command "save to the model library".
void PrevodClick();
// The save questions' saver: the source regenerated and saved through a save dialog.
class ModelLibrarySourceSaver final : public IModelLibrarySaver {
public:
    bool CanSaveSource() const override { return true; }
    void SaveSource() override;
};
// Saves the source lines through a save dialog. True when a file was written.
bool UlozVypProcDLL();
// The library name edit of the source window changed: line 1 follows it.
void ModelLibraryNameChanged(const QString& name);

// Main-window command: choose the compiled library.
void OpenDLLClick();
// Drops the library choice.
void ZrusDLL();
// Compares the saved source with freshly generated lines; true stops the RUN.
bool KontrolaDLL();

// Starts the compiler on the last saved source in the model-library folder without
// waiting. `first` names the first compiler button (the journal says which).
// False (with an error message) when it cannot be started.
bool StartCompiler(bool first);
// The command line that StartCompiler uses for a source file name.
QStringList CompilerArguments(const QString& sourceFileName);
QString CompilerProgram();

// The chosen library's path as the loader needs it (empty when none was chosen).
QString ModelLibraryPath();
// Loads the chosen library and binds "Fx"; texts 46 / 47 on failure (not loaded then).
DynLib::ModelLibrary BindModelLibrary();
DynLib::ModelLibrary BindModelLibrary(const QString& path);

// Source-language menu: item 1 sets Typ_DLL = 1; the others answer "not yet" (text 103).
void SourceLanguageClick(int item);
// Option "Kontrola DLL" toggled.
void KontrolaDLL1Click();

// Connects the source window's handlers.
void WireForm5(TForm5& form);
