// The class combination of a RUN: every combination of one class of each enumerated
// variable is evaluated and its probability added to the class of each result histogram
// into which the value falls; results are widened on the spot when a value falls outside.
//
// Inputs come from the project tables the driver prepared (PoleN, PoleM, PoleD, PoleInd,
// PoleFormuli, PoleS, the result layouts PoleParaVysl / PoleParaB1, flags) and the
// main-window options of RunMainWindow().Options(). The results come back as a value: the
// caller copies them into PoleVysl / PoleVyslB1 and RunGlobals() (CommitResult).
#pragma once
#include "core/ProjectData.h"
#include "engine/RunResult.h"

// Enumerates the CelRowP levels of PoleH (row v = level v): the models 1..CelRowM in model
// mode, group AktRowG otherwise. Not completed when the library cannot be bound, the
// calculation was interrupted or declined, or an evaluation failed (one message, the RUN
// stops); the result then holds what was computed until then.
CombinationResult ResModel(const tPole& PoleH, int CelRowM, int AktRowG, int CelRowP);

// The same for the classes firstClass..lastClass of the first level only: one part of a
// divided RUN (the partial-run worker computes its block this way).
CombinationResult ResModelPart(const tPole& PoleH, int CelRowM, int AktRowG, int CelRowP, int firstClass,
                               int lastClass);
