// The distribution-function window (23): one bar per class with the cumulative probability
// up to and including it, the list of F at the class bounds and centres, and the pop-up
// value table (window 27).
#pragma once
#include "core/ProjectData.h"

#include <QString>
#include <array>
#include <vector>

struct DistributionBar {
    double F = 0;
    QString label;
};
// The bars of the chart buffer; the last class takes the buffer's last centre.
std::vector<DistributionBar> DistributionBars(const tPoleP& p, const tPolePP& para, bool byIndex);

// The x of bar i (1..N) as the chart labels it.
double DistributionX(const tPolePP& para, int i);

// The list rows below the header: 2N + 1 rows (interval classes, the bounds between the
// class rows) or N rows (point classes), three cells each.
std::vector<std::array<QString, 3>> DistributionListRows(const tPoleP& p, const tPolePP& para,
                                                         bool intervalClasses);
// The pop-up value table's rows: index, x and F.
std::vector<std::array<QString, 3>> DistributionValueRows(const tPoleP& p, const tPolePP& para);
// The index text of the value table: right-aligned by the historical blank counts.
QString ValueTableIndex(int i);

// The histogram window's command: builds and shows the window.
void KrivkaTrvaniClick();
// The pop-up value table of the shown function.
void PopisClick();

// Creation, option and close handlers of window 23; the windows must exist.
void InstallDistributionFunction();
