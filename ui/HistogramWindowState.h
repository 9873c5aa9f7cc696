// What the histogram window keeps between its commands, and the few drawing routines that
// the window's look-ups, its file writer and the result report share with the chart
// routine (ui/HistogramWindow.h): the redraw memory, the data labels and the clearing of
// the main series, the titles of the current object and the redraw of the chart buffer.
#pragma once
#include "platform/ui/Form.h"

#include <QString>

#include <optional>

class IHistogramSeries;

// Redraw memory of GrafHistogramu and the window state the histogram window keeps.
struct HistogramWindowState {
    int ZPosud = 0;  // kind of the last call
    QString ZNadpis1, ZNadpis2;
    TColor ZBarva = 0, ZBarva1 = 0;
    QString NadpisGraf3, NadpisINT;
    QString FilNamHist;  // full path of the file the charted histogram was saved to
    int BarRad = 0;      // class-table highlighting: 0 none, 1 value, 2 probability look-up
    bool BylaZonOpt = false;  // the compact assessment-only layout is on
    int Form2Sirka = 0, Form2Vyska = 0, Form2Panel1Height = 0, Form2Panel2Top = 0,
        Form2Chart1Height = 0;
    // Size limits of the window (a maximum of 0: none).
    int MinHeight = 470, MaxHeight = 0;
    TWindowState WinState = wsNormal;
};
HistogramWindowState& HistWindow();
// True while the program itself changes the data-label box: its handler stays out.
bool& DataLabelsBoxQuiet();
// Unticks the data-label box without running its handler (the caller takes the labels off).
void UntickDataLabelsBox();

// The number format of the window's data labels.
inline const QString kLabelValueFormat = QStringLiteral("#.### E-");

// The colour of the object charted now (the model's results or a source's histogram);
// none when no object is charted.
std::optional<TColor> ChartedObjectColour();

// Applies the window's data-label options (tick, combo, angle) to a series.
void MarkStyl(IHistogramSeries* series);
// Clears Serie1, Serie2, Serie3 and SerieD.
void Serie_1_2_3_D_Clear();

// Name of the current object with its definition, and the short one used for file names.
QString NadpisA();
QString NadpisB();

// Draws the chart buffer into the main series again, without clearing it.
void Vykresli();
