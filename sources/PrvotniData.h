// The raw-data window (Form28): reading a file of measured values, their statistics, the
// raw-data histogram, the fitting of every parametric type with its ranking, the choice
// of a fitted type, the chart, and the storing of the chosen histogram into the project.
#pragma once
#include <QString>

class IHistogramSeries;
struct RawDataFacts;

void WireForm28();
void UnwireForm28();

// Resets the window before a file is read.
void NastavPrvData();
// The window's commands, callable as its controls call them.
void OpenDataClick();          // read a raw-data file
void Button2Click();           // the raw-data histogram ("NoParam")
void BuParamClick();           // fit every type ("Param")
void CBTypParaChange();        // a fitted type was chosen
void VlozitClick28();          // store into the variable row
void BTabCharClick();          // the fit table window
void BCharClick28();           // statistics dialog
void BNovyClick();             // new data set in the entry memo
void BSaveClick();             // save the entry memo as a raw-data file
void UlozGrafClick28();        // save the chart picture
void EdMinExit28();
void EdMaxExit28();
void EdPocetIntervaluExit28();
void EdEpsExit28();
// Puts the window into its "entries changed" state.
void NastavPoZmene();
// Bins the values into PoleA2 with the window's class count, Min and Max.
void NaplnPoleA2();
// Ranks the fits; true when none was accepted.
bool Sort1();
// Statistics of the histogram in PoleA2 (kind 2 raw-data histogram, 3 fitted, 6 fill a fit
// table row, 7 fill the raw-data row).
void VypCharakteristik(int kind);

// The window's series and the small-chart series.
IHistogramSeries* Form28Series();
IHistogramSeries* Form28SmallSeries();

// Statistics of the raw data themselves (sources/RawData.h).
const RawDataFacts& RawFacts();
