// Completion of a RUN of the models: normalisation of the auxiliary models, totals, the
// two-class reduction, the hand-over to a reliability-function variable, the presentation
// and the proposed results file name.
#pragma once
#include <QString>

// Runs after a class combination that returned true (or a successful join). False when an
// auxiliary model's histogram is empty (text 62; nothing is presented).
bool DokonceniRunu();

// The results file proposed for a project file: its name up to the first "." of its last
// path component, followed by ".Vys".
QString NavrhVysledku(const QString& projectFile);
