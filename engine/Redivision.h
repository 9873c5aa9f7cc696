// Re-division of a histogram onto another class count: the routines the RUN uses to widen
// a result histogram (ZmenaUsekuMod for model results, ZmenaUsekuGrup for group results,
// ZmenaUsekuFS for the reliability function), the optimisation uses to lower a variable's
// class count (ZmenaUseku, ZmenaUsekuInOpt), and the join of a divided RUN.
//
// Every routine works on row r of an output and an input table pair (histograms and
// HistogramParams); input and output may be the same tables. All of them move the classes
// by one walk, RozdelTridy.
#pragma once
#include "core/ProjectData.h"

#include <span>

// The walk that moves the old classes (width oldWidth, class 1 from oldLowerEdge) onto the
// new classes (out.size() of them, width newWidth, class 1 from newLowerEdge). The upper
// edge of the current old class and the upper edge of the current new class are both
// running sums counted from the lower edge of new class 1. Each old class goes whole into
// the new class that holds its upper edge: the new class steps on while the old edge is past
// the new one, so an edge on an edge stays below, and never past the last class. Edges that
// differ by no more than the rounding of the sums (a millionth of a new width, or the
// precision of the edges themselves) are one edge. With no usable new width every old class
// goes into class 1. `out` is set whole; it may not overlap `old`.
void RozdelTridy(std::span<const double> old, double oldWidth, double oldLowerEdge, std::span<double> out,
                 double newWidth, double newLowerEdge);

// The same on table rows: classes 1..n of `in` onto classes 1..B of `out`, every later
// class of `out` 0 (out may be the row in).
void RozdelTridy(const tPoleP& in, int n, double oldWidth, double oldLowerEdge, tPoleP& out, int B,
                 double newWidth, double newLowerEdge);

// The lower edge of class 1 whose value (element 2) is `first`, of classes `width` wide.
double LowerEdge(double first, double width);

// Lowers row r of a variable histogram to B classes keeping its first and last class
// values; B = 1 copies both input tables whole, B above the old count keeps the histogram
// (element 1 becomes the old count).
void ZmenaUseku(int r, int B, tPole& outHist, const tPole& inHist, tPolePara& outPara, const tPolePara& inPara);

// The optimisation's variant: new classes of width range / (B - 1) from the old lower
// edge of class 1.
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
