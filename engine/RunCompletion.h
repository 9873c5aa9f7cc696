// Completion of a RUN of the models: normalisation of the auxiliary models, totals, the
// two-class reduction, the hand-over to a reliability-function variable, the presentation
// and the proposed results file name.
#pragma once
#include "engine/RunResult.h"

#include <QString>

// Runs after a class combination that completed (or a successful join) on its result:
// finishes it, copies it into the project's tables and presents it. False when an
// auxiliary model's histogram is empty (text 62; the results are copied, nothing is
// presented).
bool DokonceniRunu(ModelResults& results);

// The results file proposed for a project file: its name up to the first "." of its last
// path component, followed by ".Vys".
QString NavrhVysledku(const QString& projectFile);
