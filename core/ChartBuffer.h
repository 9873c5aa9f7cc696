// The chart buffer (PoleGraf, PoleParaGraf): the histogram that the histogram window
// charts and the result assessment works on, and the main chart series it is drawn into.
#pragma once
#include "core/ProjectData.h"

// Chart buffer from row `row` of a histogram table.
void PripravGraf(const tPole& hist, const tPolePara& para, int row);
void PripravGrafMod(const tPoleMod& hist, const tPoleParaMod& para, int row);
// The chart no longer shows the reliability function.
void NastavGraf(bool);
// Empties the main chart series Serie1 (when it exists).
void ClearSerie1();
