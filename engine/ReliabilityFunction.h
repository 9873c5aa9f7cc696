// The reliability function: one formula in one or two variables, one of which carries the
// last model's result. Its calculation combines every pair of non-empty classes of the two
// histograms with the built-in evaluator, gathers the histogram of the function's value
// (widened in place when a value falls outside, keeping the class count), the probability
// of a negative value (pf0) and, for two variables, the signed probability surface Pole3D.
//
// The function's name and expression are cells (1,1) and (2,1) of the function grid
// (RunMainWindow().FsGridCell(1, 1) and (1, 2)); its variable rows are PolePromFS.
#pragma once
#include "core/ProjectData.h"
#include "engine/RunResult.h"

// The command RUN FS.
void RunFunSpoClick();
// The driver; its outcome is VyslHistFS.
void VypocetFS();
// True when a named variable row has no histogram (rows named after a model or a project
// variable are filled first).
bool KontrolaFS();
// Range of the function's value from nine evaluations at the edges and centres of the two
// histograms (elements 2 and 3 of PoleParaVyslFS). False when the evaluator reported.
bool ZjistiMezeFS();
// What the double loop gives back: the histogram of the function's value (widened in place
// when a value fell outside) with its twins, the surface Pole3D, pf0 and the last value.
struct FsResult : ResultTables<tPoleP, tPolePP> {
    bool completed = false;  // the double loop ran to its end
    TPole3D surface;
    double pf0 = 0;
    bool evaluated = false;  // some pair was evaluated: Hodnota holds its value
    double Hodnota = 0;
};
// The double loop over the result layout `layout` (PoleParaVyslFS as the range search set it).
FsResult ResModelFS(const tPolePP& layout);
// Copies the result into PoleVyslFS, PoleParaVyslFS (their twins after a widening), Pole3D
// and the RUN's pf0 and last value.
void CommitFsResult(const FsResult& result);
// Re-divides a result of n classes (n unchanged) onto values lower..upper: old classes B
// with parameters PB go whole into the new classes A with parameters PA. `journal` false:
// no journal record (a worker thread).
void ZmenaUsekuFS(int n, double lower, double upper, tPoleP& A, const tPoleP& B, tPolePP& PA, const tPolePP& PB,
                  bool journal = true);
