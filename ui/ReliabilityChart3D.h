// Window 18: the reliability function of two variables as two surfaces in one 3D chart,
// the failure surface "pf" (Series1) and the reliability-function surface "RF" (Series2).
// Neighbouring class pairs of Pole3D are gathered into blocks of bx classes of variable 1
// by bz classes of variable 2; each surface point is the sum over one block.
#pragma once

#include <QString>

#include <functional>
#include <vector>

class TPole3D;

namespace duz {
class TChart;
class TSurfaceSeries;
}  // namespace duz

namespace ReliabilityChart3D {

// Class layout of the two variables: N and M classes, first-class centres x1 and z1,
// last-class centre zn of variable 2, class widths h1 and h2.
struct Layout {
    int N = 0, M = 0;
    double x1 = 0, h1 = 0, z1 = 0, zn = 0, h2 = 0;
};
// The layout from PoleParaFS[1..2].
Layout ProjectLayout();

enum class Surface { Failure, Reliability };

struct Options {
    int bx = 10, bz = 10;
    bool failureTicked = true;        // "pf" box ticked
    bool reliabilityEnabled = true;   // "RF" box enabled
};

// One point of a fill: Step 1 full block, 2 rest along variable 2, 3 rest along variable 1,
// 4 corner, 5 and 6 the edge rows at z1 and zn. Added: the point goes onto the surface
// (the other points only reach the journal).
struct Point {
    double X = 0, Y = 0, Z = 0;
    int Step = 0;
    bool Added = false;
};

// The points of one surface in the order they are made. Edge-row points are left out
// where a block point already stands, so they never replace a block's sum.
std::vector<Point> BlockPoints(Surface which, const TPole3D& pole, const Layout& layout, const Options& options);

// A block size from its edit text: a positive whole number, else the default 10
// (`reset` tells that the text must be put back to "10").
int BlockSize(const QString& text, bool& reset);

// The chart of the window and its two surfaces, made on first use.
struct Charts {
    duz::TChart* Chart = nullptr;
    duz::TSurfaceSeries* Series1 = nullptr;  // "pf"
    duz::TSurfaceSeries* Series2 = nullptr;  // "RF"
};
Charts& Chart();
// Where the chart comes from (the window's chart place by default); tests give their own.
// The surfaces are made again on the next use.
void SetChartProvider(std::function<duz::TChart*()> provider);

// The histogram window's Graf3D button: checks, prepares and opens the window.
void Graf3DClick();
void Porucha();   // fills Series1
void Graf_FS();   // fills Series2
void Vykresli();  // clears both, fills what the boxes ask for
void EdDXEnter();
void CheBoPoruchaClick();
void CheBoGraf_FSClick();
void FormClose();

// Connects the window's handlers, the Graf3D button of the histogram window and the
// stored block sizes. Needs Form18 (and Form2 for the button).
void InstallReliabilityChart3D();

}  // namespace ReliabilityChart3D
