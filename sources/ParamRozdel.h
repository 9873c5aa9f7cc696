// The parametric distribution window (Form26): computing a histogram from the chosen type
// and parameters, its chart and tables, the range entries, the picture export and the
// storing of the histogram with its definition into the variable that opened the window.
#pragma once
#include <QString>

class IHistogramSeries;

// Gives the window its behaviour: events of its controls, its chart series, its
// configuration keys. Needs Form26.
void WireForm26();
// Releases what WireForm26 created (the window's series).
void UnwireForm26();

// The commands, callable as the controls call them.
void VypocetParaRozClick();        // compute
void CBTypRozdeleniChange();       // a type was chosen
void Ulozit_do_tab_paraClick();    // store into the variable row
void BCharClick26();               // characteristics dialog
void UlozGrafClick26();            // save the chart picture
void EdEpsExit26();
void EdMinExit26();
void EdMaxExit26();
void VykresliPara26();             // draw the histogram in PoleA2
// Draws a stored row's histogram, loaded into PoleA2 over MinX2..MaxX2, and hides the
// compute button.
void Vykresli26();

// Enables or disables the store button, the parameter and range entries, and shows or
// hides the chart.
void Nastav_Enabled_Form26(bool value);
// Remembers the current entries so that rejected ones can be put back.
void NastavStareHod();

// The window's chart series (null before WireForm26).
IHistogramSeries* Form26Series();

// Builds the histogram of the type in the window (or, while the raw-data window fits,
// of TypStr14 with estimated parameters) and writes the generation's texts into the
// window's parameter entries, labels and box caption. Returns VarExit.
bool RunParametricGeneration();
// Whether the last generation cleared the raw-data module's data flag (a refused general
// beta, uniform or triangular).
bool& LastGenerationClearedData();
// Whether the last generation reported a floating-point fault.
bool& LastGenerationMathError();
