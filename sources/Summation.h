// Summation of histograms (window 19): a weighted mixture of up to 16 inputs, each
// scaled by a multiplier and weighted by its number of observations and a user weight,
// pooled on one grid of classes; the input table is saved and loaded as a ".sum" file.
#pragma once
#include "sources/Combination.h"

// The largest class count a pure-discrete summation may have: beyond it the 1-wide
// classes would not fit a histogram row.
constexpr int MaxTridySuma = MaxTridy;

struct SummationOutcome {
    bool ok = false;
    bool tooManyClasses = false;  // pure-discrete grid wider than MaxTridySuma classes
    bool noObservations = false;  // Σ N·w is not positive
    HistogramResult result;
};

// The pooled histogram of the inputs. `maxIntS` is the class count of the result unless
// `pureDiscrete` asks for classes 1 wide. The result is normalised by the unrounded
// weighted number of observations, so its classes sum to 1.
SummationOutcome SumHistograms(const std::vector<HistogramInput>& inputs, int maxIntS,
                               bool pureDiscrete);

TStringGrid* SumaGrid();
// The compute, delete and save commands enabled when the table holds an input.
void EnableSumaButtons();
void WireForm19();

int ZjistiMaxIntervalu();
void VypocetSumaClick();
void OtevHistSumaClick();
void GrafHistSumaClick();
void DelRowSumaClick();
void SaveSumaClick();
void OtevriSumClick();
void FormCloseSuma();

void WriteSumaFile(const QString& path);
void ReadSumaFile(const QString& path);
