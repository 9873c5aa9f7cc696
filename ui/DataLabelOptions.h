// The data-label options of the result chart windows (failure detail, distribution
// function): the content choice, the angle, the "Marks of data" tick and the value/index
// choice of the class axis.
#pragma once
#include "platform/ui/Color.h"

#include <QString>

#include <functional>

class IHistogramSeries;
class TIniFile;
class TCheckBox;
class TComboBox;
class TSpinEdit;

struct DataLabelControls {
    TCheckBox* shown = nullptr;   // "Marks of data"
    TComboBox* marks = nullptr;   // content of the labels
    TSpinEdit* angle = nullptr;
    TComboBox* valInd = nullptr;  // class axis by index or by value
};

// The content choice and the angle as window `form` ("FORM20") last had them in the
// configuration `ini` (without one: item 2 and 90 degrees), the angle in 15-degree steps
// from 0 to 360, both in the chart's colour.
void ReadDataLabelOptions(const DataLabelControls& c, TIniFile* ini, const QString& form, TColor chartColour);

// Unticks the "Marks of data" box without its handler (closing must not show the window
// again).
void UntickQuietly(TCheckBox* box);

// Puts the options on `series`: content by the marks choice (no selection keeps
// `lastStyle`), angle by the spin edit, shown while ticked, values in "#.### E-".
void ApplyDataLabels(const DataLabelControls& c, IHistogramSeries* series, int& lastStyle);

// Each option change redraws through `redraw`; the marks choice only while the labels are
// shown, and turning the angle unticks them until the next redraw.
void WireDataLabelOptions(const DataLabelControls& c, std::function<void()> redraw);
