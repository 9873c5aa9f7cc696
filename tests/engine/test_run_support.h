// Small projects for the RUN tests: variables with hand-made histograms, models, and a
// clean engine state with recorded windows and a scripted dialog responder.
#pragma once
#include "core/Language.h"
#include "core/ProjectData.h"
#include "engine/RunChecks.h"
#include "engine/RunCombination.h"
#include "engine/RunModelLevels.h"
#include "engine/RunEvaluator.h"
#include "engine/RunProgress.h"
#include "engine/RunState.h"
#include "platform/ui/Dialogs.h"
#include "support/RunWindowsRecorder.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace runtest {

// Variable row v: class values first, first + width, ...; probabilities as given.
inline void SetVariable(int v, const QString& name, double first, double width, const std::vector<double>& probs,
                        double total = 100)
{
    ProjectData& p = Project();
    const int n = int(probs.size());
    p.PoleProm[v][1] = name;
    p.PoleProm[v][2] = QStringLiteral("Histogram");
    p.PoleProm[v][3] = name + QStringLiteral(".dis");
    p.PoleProm[v][6] = QString::number(n);
    tPolePP& para = p.PolePara[v];
    para[1] = n;
    para[2] = first;
    para[3] = first + (n - 1) * width;
    para[4] = para[3] - para[2];
    para[5] = width;
    para[6] = total;
    para[7] = 0;
    p.PoleHist[v].clear();
    int i = 1;
    for (double prob : probs)
        p.PoleHist[v][i++] = prob;
    p.CelRowP = std::max(p.CelRowP, v);
}

inline void SetModel(int m, const QString& name, const QString& expression)
{
    ProjectData& p = Project();
    p.PoleModel[m][1] = name;
    p.PoleModel[m][2] = expression;
    p.CelRowM = std::max(p.CelRowM, m);
    p.AktRowM = 1;
}

// The tables the RUN driver lays out before it evaluates the models: class counts, the
// names of variables and models, the formulas and their cycle levels. Says whether the
// variables could be prepared (the rest is laid out either way).
inline bool PrepareRunTables()
{
    ProjectData& p = Project();
    StepCounts counts;
    const bool prepared = PripravPromenne(counts);
    p.SkutPocSim = counts.SkutPocSim;
    for (int v = 1; v <= 11; ++v)
        p.PoleS[v] = p.PoleProm[v][1];
    for (int m = 1; m <= p.CelRowM; ++m) {
        p.PoleS[11 + m] = p.PoleModel[m][1];
        p.PoleFormuli[m] = p.PoleModel[m][2];
    }
    ZjistiPctPromMod();
    return prepared;
}

// Two variables, X of classes 1 and 2 and Y of classes 0 and 2, and the model Z = X-Y.
inline void SetXYModel()
{
    SetVariable(1, QStringLiteral("X"), 1, 1, {0.5, 0.5});
    SetVariable(2, QStringLiteral("Y"), 0, 2, {0.25, 0.75});
    SetModel(1, QStringLiteral("Z"), QStringLiteral("X-Y"));
}

// A fresh project and engine; every dialog is recorded and answered from `dialogs`.
class RunTest : public ::testing::Test {
protected:
    Dialogs::ScriptedResponder dialogs;
    // The main, progress and histogram windows of the RUN, recorded.
    testsupport::RunWindowsRecorder runWindows;

    void SetUp() override
    {
        ResetProjectData();
        runWindows.reset();
        ResetRunState();
        RunPacing() = RunPacingSettings{};
        RunHoisting() = true;
        dialogs.asked.clear();
        dialogs.messageAnswers.clear();
        guard_.reset();  // restore before installing again (SetUp may run twice in a table)
        guard_ = std::make_unique<Dialogs::ResponderGuard>(&dialogs);
        runWindows.options.czech = IsCzech();
    }
    void TearDown() override
    {
        guard_.reset();
        RunPacing() = RunPacingSettings{};
    }

    std::vector<Dialogs::MessageRequest> messages() const { return dialogs.messages(); }

private:
    std::unique_ptr<Dialogs::ResponderGuard> guard_;
};

}  // namespace runtest
