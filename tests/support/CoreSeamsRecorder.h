// What the core's project and results commands ask of the layers above them over their
// seams, recorded: a test of the core installs these instead of the program's.
#pragma once
#include "core/ProjectFile.h"
#include "core/ResultsFile.h"
#include "core/TableMaintenance.h"

#include <QStringList>

namespace testsupport {

// The models' dependents and the project reader.
class ProjectSeamsRecorder final : public IModelDependents, public IProjectReader {
public:
    int assessmentsCleared = 0;  // VymazPosudku
    int librariesReleased = 0;   // ZrusDLL
    int levelsRecomputed = 0;    // ZjistiPctPromMod
    int modelUpdates = 0;        // UpdateModelClick
    int fsVariablesCleared = 0;  // VymazVeFS
    QStringList projectsOpened;  // OtevriProjekt

    void VymazPosudku() override { ++assessmentsCleared; }
    void ZrusDLL() override { ++librariesReleased; }
    void ZjistiPctPromMod() override { ++levelsRecomputed; }
    void UpdateModelClick() override { ++modelUpdates; }
    void VymazVeFS() override { ++fsVariablesCleared; }
    bool OtevriProjekt(const QString& file) override
    {
        projectsOpened << file;
        return true;
    }
};

// The RUN's probability of failure as a plain value; the windows' part counted.
class ResultsSeamsRecorder final : public IRunResult, public IResultsWindows {
public:
    double probability = 0;  // what pf0() gives
    double probabilityRead = -1;  // what setPf0() was given
    int namesNormalised = 0;  // PrevodStr
    int formulaLineLeft = 0;  // EditVstupu1Exit
    int defaultSizes = 0;     // Minim

    double pf0() const override { return probability; }
    void setPf0(double value) override { probabilityRead = value; }
    void PrevodStr() override { ++namesNormalised; }
    void EditVstupu1Exit() override { ++formulaLineLeft; }
    void Minim() override { ++defaultSizes; }
};

}  // namespace testsupport
