// Re-division of a histogram onto another class count: the routines the RUN uses to widen
// a result histogram (ZmenaUsekuMod for model results, ZmenaUsekuGrup for group results)
// and the optimisation uses to lower a variable's class count (ZmenaUseku,
// ZmenaUsekuInOpt).
//
// Every routine works on row r of an output and an input table pair (histograms and
// HistogramParams); input and output may be the same tables. The old classes are laid on
// one common value axis with the new ones and each old class goes wholly into the new
// class that holds its value, so probability stays where it was when the lower end moves
// (widening downwards) or when classes are merged.
#pragma once
#include "core/ProjectData.h"

// Lays the n old classes (class 1 at oldFirst, width oldWidth) of `oldClasses` onto B new
// classes (class 1 at newFirst, width newWidth) in `out`; every class of `out` beyond B
// is 0. A class that falls outside the new range goes into the nearest end class; with a
// width that is not positive every old class goes into class 1.
void RozdelTridy(const tPoleP& oldClasses, int n, double oldFirst, double oldWidth, tPoleP& out, int B,
                 double newFirst, double newWidth);

// Lowers row r of a variable histogram to B classes keeping its first and last class
// values; B = 1 copies both input tables whole, B above the old count keeps the histogram
// (element 1 becomes the old count).
void ZmenaUseku(int r, int B, tPole& outHist, const tPole& inHist, tPolePara& outPara, const tPolePara& inPara);

// The optimisation's variant: the B new classes cover the same interval as the old ones
// (same lower edge of class 1 and upper edge of the last class).
void ZmenaUsekuInOpt(int r, int B, tPole& outHist, const tPole& inHist, tPolePara& outPara,
                     const tPolePara& inPara);

// Group result: B classes whose first and last class values are newMin and newMax.
void ZmenaUsekuGrup(int r, int B, double newMin, double newMax, tPole& outHist, const tPole& inHist,
                    tPolePara& outPara, const tPolePara& inPara);

// Model result: B classes (at most 1024) of width (newMax - newMin) / B, class 1 at
// newMin, so the classes cover newMin up to newMax minus one width; element 3 becomes
// newMax, element 4 newMax - newMin.
void ZmenaUsekuMod(int r, int B, double newMin, double newMax, tPoleMod& outHist, const tPoleMod& inHist,
                   tPoleParaMod& outPara, const tPoleParaMod& inPara);
