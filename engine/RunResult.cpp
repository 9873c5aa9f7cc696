/*
 * Moves result tables between the project and a calculation. A run starts from copies of the
 * project's tables, so the project keeps its own until a commit writes the results back.
 */
#include "engine/RunResult.h"

#include "engine/RunState.h"

std::unique_ptr<ModelResults> ModelResultsOfProject()
{
    const ProjectData& p = Project();
    auto results = std::make_unique<ModelResults>();
    results->classes = p.PoleVysl;
    results->params = p.PoleParaVysl;
    return results;
}

std::unique_ptr<GroupResults> GroupResultsOfProject()
{
    const ProjectData& p = Project();
    auto results = std::make_unique<GroupResults>();
    results->classes = p.PoleVyslB1;
    results->params = p.PoleParaB1;
    return results;
}

void CommitTables(const ModelResults& results)
{
    // The Zal tables are the twins; without a widening they keep their earlier contents.
    ProjectData& p = Project();
    CopyResultTables(results, p.PoleVysl, p.PoleParaVysl, p.PoleVyslZal, p.PoleParaVyslZal);
}

void CommitTables(const GroupResults& results)
{
    ProjectData& p = Project();
    CopyResultTables(results, p.PoleVyslB1, p.PoleParaB1, p.PoleVyslB1Zal, p.PoleParaB1Zal);
}

void CommitGathered(const CombinationResult& result)
{
    RunState& run = RunGlobals();
    // Written even when the enumeration never started; the other values then stay as they were.
    run.pf0 = result.pf0;
    if (!result.enumerated)
        return;
    ProjectData& p = Project();
    run.Kvantil_od_2L = result.Kvantil_od_2L;
    run.Kvantil_od_2P = result.Kvantil_od_2P;
    run.Hodnota = result.Hodnota;
    p.Kvantil_od_1 = result.Kvantil_od_1;
    p.PoleE = result.PoleE;
    // Copies elements 1 to 11 only; element 0 of the project's array is left alone.
    for (int v = 1; v <= 11; ++v)
        p.PPravd[v] = result.PPravd[v];
    p.BylaKalkChyba = result.BylaKalkChyba;
}

// An incomplete result is committed too, and a missing table set is skipped; the return value only
// reports completion.
bool CommitResult(const CombinationResult& result)
{
    if (result.models)
        CommitTables(*result.models);
    if (result.groups)
        CommitTables(*result.groups);
    CommitGathered(result);
    return result.completed;
}
