// Reading a project file: the project's tables and grids are filled from its lines and
// every histogram is rebuilt from its source (histogram files read again, constants,
// combinations, summations, parametric distributions and raw data computed again by
// driving their windows as a user would); 2D/3D histograms are taken as numbers.
#pragma once
#include "core/HistogramReader.h"
#include "core/ProjectFile.h"
#include "core/ProjectData.h"
#include "engine/Groups.h"

#include <QString>

// Reads the project file `path` into the (already cleared) project. False when the file
// cannot be opened (text 27) or is of a newer version (text 26).
bool OtevriProjekt(const QString& path);
// Clears the project and reads the file, without the rest of the open command
// (OpenProjektSoubor in core/ProjectFile.h is the command).
bool OpenProjectFile(const QString& path);

// The project commands' reader of a project file (OtevriProjekt).
class ProjectFileReader final : public IProjectReader {
public:
    bool OtevriProjekt(const QString& file) override { return ::OtevriProjekt(file); }
};

// The histogram sources as the groups and the reader need them: the source windows of a
// group variable, the reload of a group's variables, and a group variable made again from
// its stored definition.
class GroupVariableSources final : public IGroupSources, public IGroupVariableRebuild {
public:
    void OpenParametric(int row, bool loadDefinition, bool defaults) override;
    void OpenRawData(int row, bool loadDefinition, bool waitNotice) override;
    void ReloadGroupVariables(int g) override;
    void RebuildParametricVariable(int row) override;
    void RebuildRawDataVariable(int row) override;
};

// Fills the raw-data window from a stored definition: the data file is read again from
// its stored name (no file dialog), then the histogram or the stored fit is made.
void FillRawDataWindow(const tParRoz& definition);
// Rebuilds a histogram from its stored definition into the current target (the window
// computes, stores and closes).
void RebuildParametric(const tParRoz& definition);
void RebuildRawData(const tParRoz& definition);
