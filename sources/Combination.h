// Combination of histograms (window 10): Z = m1·X1 + … + mk·Xk of independent inputs,
// computed by repeated discrete convolution, stored into the variable (or
// reliability-function variable) that opened the window; the input table is saved and
// loaded as a ".kom" value-stream file.
#pragma once
#include "core/ProjectData.h"

#include <QString>
#include <vector>

class TStringGrid;

// One input of a combination or summation: its multiplier, its HistogramParams and
// its classes.
struct HistogramInput {
    double multiplier = 1;
    double weight = 1;  // summation only
    tPolePP para{};
    tPoleP hist{};
};

struct HistogramResult {
    tPoleP hist{};
    tPolePP para{};  // elements 1..6; element 7 is the caller's
};

// The combination of two or more inputs. `pocetIntKomb` bounds the class count of each
// step from above, `maxIntK` from below (both as the window finds them); the result
// never has more than MaxTridy classes and every product lands in a class of it.
HistogramResult CombineHistograms(const std::vector<HistogramInput>& inputs, int pocetIntKomb,
                                  int maxIntK);

// The window's input grid (window 10's, or the one registered for the clearing routines).
TStringGrid* KombGrid();
// Gives window 10 its behaviour and registers its grid and buttons. Needs Form10.
void WireForm10();

// The compute, delete and save commands enabled when the table holds an input.
void EnableKombButtons();
// Recount: CelRowKP, the input count in element 7 of the target, the largest class count
// (returned and shown in MaxIntK).
int ZjistiPocKomb();
// The window's commands.
void VypocetKombClick();
void OtevHistKombClick();
void GrafHistKombClick();
void DelRowKombClick();
void SaveKombClick();
void OtevriKombClick();
void FormCloseKomb();

// The ".kom" file of the current input table. Writing goes through a temporary file;
// reading fills the grid and tables and throws EStreamError on a damaged file.
void WriteKombFile(const QString& path);
void ReadKombFile(const QString& path);
