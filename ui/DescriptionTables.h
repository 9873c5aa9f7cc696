// The description table windows (21: interval classes with their bounds, 3: point classes)
// with their colouring, places and closing; and the histogram window's listing of the
// current object's histogram file in the listing window (13).
#pragma once
#include "platform/ui/Color.h"

#include <QString>
#include <QStringList>
#include <vector>

// Brush colour of a cell of window 21, or 0 for the grid's own drawing. `zoneOf` is the
// zone (1..3) of class i of the optimised variable, read only while the optimisation
// window is open.
struct DescriptionColouring {
    bool highlightOff = false;
    bool optimisationShown = false;
    bool failureShown = false;
    bool calculated = false;  // the charted histogram is a calculated result
};
TColor Form21CellColour(const DescriptionColouring& c, int col, int row, int rowCount,
                        int zoneOfClass);
TColor Form3CellColour(bool highlightOff, int col, int row, int rowCount);

// One listed line with its colour.
struct ListingLine {
    QString text;
    TColor colour = 0;
};
// The listing of a histogram file's lines: numbered, green up to "[Bins]", then numbered
// from 0 in red with empty lines left out, and a closing rule.
std::vector<ListingLine> HistogramListing(const QStringList& lines);
// "[" + the number right-aligned by leading blanks + "]".
QString ListingNumber(int n);

// The file of the current object as the listing takes it (empty when no source applies and
// no earlier listing left a name); the extension of the file-name part is ".dis".
QString ListedHistogramFile();

// The listing command of the histogram window; false when nothing was listed.
bool VypisHistClick();

// Creation and close handlers of windows 21 and 3; the windows must exist.
void InstallDescriptionTables();
