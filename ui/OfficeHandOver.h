// Hand-over of the charted histogram to the desktop's spreadsheet (its characteristics and
// class table cell by cell) and the word-processor command (a new empty document).
#pragma once
#include "core/ProjectData.h"
#include "platform/office/Spreadsheet.h"

#include <QString>
#include <array>
#include <utility>

// Everything the worksheet layout needs, gathered from the windows and the chart buffer.
struct HandOverInput {
    QString title;
    bool pureDiscrete = false;
    bool failureShown = false;  // the failure-detail window is open: its classes, no totals
    const tPoleP* p = nullptr;
    double c1 = 0, w = 0, S = 0;  // first class centre, class width, total frequency
    int n = 0;                    // classes in the table
    std::array<std::pair<QString, QString>, 12> characteristics;  // label, value
    std::array<QString, 5> headers;
    QString totalLabel;     // catalogue text 195
    QString totalProbability;  // column 2 of the last row of the window's class table
};

// The worksheet cells, rows and columns from 1.
office::SheetCells HandOverCells(const HandOverInput& in);

// The spreadsheet command of the histogram window (2), the Discrete description table (21)
// and the Pure discrete description table (3). False when no workbook was handed over.
bool KontTiskClick(int window);
// The word-processor command; the failure-detail window's twin journals first.
bool OtevriWordClick();
bool OtevriWordDetailClick();

// Connects the spreadsheet and word-processor buttons of windows 2, 3, 20, 21 and 23.
void InstallOfficeHandOver();
