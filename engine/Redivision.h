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

// Where class 1 of a row begins: a bound of the row (`value`: the value of class 1, or the
// lower edge itself) and how far the lower edge of class 1 lies below it. Two rows are
// placed against each other by the difference of their values first, so that large values
// keep the fraction of a class that subtracting their rounded edges would lose.
struct ClassStart {
    double value = 0;
    double below = 0;
};

// Class 1 of `width` whose value (element 2) is `first`: its lower edge is half a width lower.
ClassStart ClassValueStart(double first, double width);

// The walk that moves the old classes (width oldWidth, starting at oldStart) onto the new
// classes (out.size() of them, width newWidth, starting at newStart). Each old class goes
// whole into the new class that holds its upper edge: the new class steps on while the old
// edge is past the new one, so an edge on an edge stays below, and never past the last
// class. Both edges are counted from the lower edge of new class 1, each computed from its
// start and its class number (no running sums). Edges that differ by no more than the
// rounding of the rows (a millionth of a new width, and the last bits of the values) are one
// edge. With no usable new width every old class goes into class 1. `out` is set whole; it
// may not overlap `old`.
void RozdelTridy(std::span<const double> old, double oldWidth, ClassStart oldStart, std::span<double> out,
                 double newWidth, ClassStart newStart);

// The same on table rows: classes 1..n of `in` onto classes 1..B of `out`, every later
// class of `out` 0 (out may be the row in).
void RozdelTridy(const tPoleP& in, int n, double oldWidth, ClassStart oldStart, tPoleP& out, int B,
                 double newWidth, ClassStart newStart);

// Lowers row r of a variable histogram to B classes keeping its first and last class
// values; B = 1 copies both input tables whole, B above the old count keeps the histogram
// (element 1 becomes the old count).
void ZmenaUseku(int r, int B, tPole& outHist, const tPole& inHist, tPolePara& outPara, const tPolePara& inPara);

// The optimisation's variant: new classes of width range / (B - 1) from the old lower
// edge of class 1.
void ZmenaUsekuInOpt(int r, int B, tPole& outHist, const tPole& inHist, tPolePara& outPara,
                     const tPolePara& inPara);

// Group result: B classes whose first and last class values are newMin and newMax.
// `journal` false: no journal record (a worker thread of the RUN).
void ZmenaUsekuGrup(int r, int B, double newMin, double newMax, tPole& outHist, const tPole& inHist,
                    tPolePara& outPara, const tPolePara& inPara, bool journal = true);

// Model result: B classes (at most 1024) of width (newMax - newMin) / B, class 1 at
// newMin, so the classes cover newMin up to newMax minus one width; element 3 becomes
// newMax, element 4 newMax - newMin.
void ZmenaUsekuMod(int r, int B, double newMin, double newMax, tPoleMod& outHist, const tPoleMod& inHist,
                   tPoleParaMod& outPara, const tPoleParaMod& inPara, bool journal = true);
