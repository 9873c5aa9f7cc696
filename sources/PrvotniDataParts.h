// The raw-data window's parts shared by its files: the window's working state, the small
// helpers of its entries, the drawing of the window's histogram, and the journal and
// configuration routines that the commands call.
#pragma once
#include "core/ProjectData.h"
#include "sources/RawData.h"

#include <QString>
#include <memory>
#include <span>

class IHistogramSeries;

class TWinControl;

namespace prvotni {

struct RawState {
    std::unique_ptr<IHistogramSeries> series, small;
    bool VyhOpen = true;
    bool BolHistogram = true;
    double MiX = 0, SigmaX = 0, SigmaX2 = 0, MiY = 0, SigmaY = 0, SigmaY2 = 0, SigmaXY = 0;
    double xMedian = 0, xMode = 0, PrumerMY = 0, SigmaXM = 0, xModeM = 0;
    QString variation, skewText, kurtText, medianText, modeText;
    int PocNesmTesn = 0;
    RawDataFacts facts;
};
RawState& R();

std::span<const double> Span(const tPoleP& a);
void Error(const QString& text, int type = 1, int title = 3);
double Num(const QString& text, double def = 0);
// The typed class count, or the last accepted one when the entry is outside the tables.
int ClassEntry();
// The data file's name before its first ".".
QString FileStem();
// A data file is loaded and named.
bool HaveData();
// The raw data's kurtosis of the last file read.
RawDataFacts& Facts();
// The candidate fit's first and last class, median and mode in the window.
void ShowCandidate();
// The window's histogram (raw or fitted) drawn with its titles, tables and statistics.
void VykresliPara28();
// Builds TypStr14; true when the engine reported a fault (the command ends).
bool Build();

// ---- Entries -----------------------------------------------------------------------------
// The focus to the next entry after `from` (class count, Eps, Min, Max, then the two
// histogram commands) that can take it.
void FocusNextEntry(TWinControl* from);
// The key filters of Min and Max (a refused key sets `beep`), of Eps and of the class
// count: the key as typed, changed, or null when it is dropped.
QChar FilterBoundKey(QChar key, bool& beep);
QChar FilterEpsKey(QChar key);
QChar FilterCountKey(QChar key);
// The chart's data labels from the marks style, angle and label box.
void ApplyMarks28();

// ---- Journal (when it is on) -----------------------------------------------------------
// The fitted type the user chose.
void JournalChoice();
// The histogram stored into a row (`fitted`: a fitted type, else the raw-data histogram).
void JournalStored(bool fitted);
// The statistics of the window's histogram (kind 2 raw-data histogram, 3 fitted).
struct CharacteristicsText {
    QString variationY, korel, regX, regY;
};
void JournalCharacteristics(int kind, const CharacteristicsText& texts);
// The fit table with the raw data's statistics.
void JournalFitTable();

// ---- Configuration file ------------------------------------------------------------------
// The window's position, size, Eps, class count and data-label settings.
void WriteRawDataConfigKeys();
void ReadRawDataConfigKeys();

}  // namespace prvotni
