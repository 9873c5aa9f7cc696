// The fit table window (Form33): the accepted fits with their characteristics beside those
// of the raw data, sorting by a characteristic, choosing a row to show that fit in the
// raw-data window, and removing the implausible rows.
#pragma once

class IHistogramSeries;

void WireForm33();

void CBTypVyberuChange();        // a sort key (or the reference) was chosen
void ZpracujVyber(int column);   // sort by table column `column`
void SGCharSelectCell(int row);  // a grid row was chosen
void ChBVymazRadkuTabClick();    // "remove" was ticked
// The first implausible table row (the removal starts there); 0 for none.
void SetImplausibleRow(int row);

// The small charts: 1 the raw-data histogram, 2 the fit shown.
IHistogramSeries* TabCharSeries(int chart);
