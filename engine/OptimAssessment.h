// The probability of failure of the histogram in the chart buffer at the failure value,
// as the result assessment finds it: the classes on the failure side, interpolated
// inside the class that holds the failure value, plus the probability that a RUN with
// zones summed without evaluation.
#pragma once
#include "core/ProjectData.h"

// Probability of failure of `classes` (n classes, class 1 at x1, width h) at H.
// pf0 > 0 is the exact probability the RUN counted against 0; it stands for the
// interpolated value when H is 0 and failure lies on the left. `pointClasses`: class
// values instead of interval classes.
double FailureProbability(const tPoleP& classes, int n, double x1, double h, double H, bool fromLeft,
                          bool pointClasses, double pf0, double zoneOne);

// The same for the chart buffer (PoleGraf, PoleParaGraf) at HodnotaPoruchy; leaves the
// value in Kvantil.
double AssessChartBuffer(bool fromLeft);
