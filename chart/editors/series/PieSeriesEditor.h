// The options page of pie series: explosion, total angle, multiple pies, edges, 3D
// darkening, patterns, bevel and border, the grouping of small slices into one "other"
// slice, colours, marks, frame and gradient. It adds the Circled page beside itself.
#pragma once

#include "chart/editors/shell/SeriesEditorPages.h"
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

// A declaration is enough here, since the class below holds the series by pointer; code that calls
// into the series has to include its full header.
class TPieSeries;
class TButtonColor;

// The leading :: picks the platform's classes from the global scope, because this namespace has
// classes of its own with the same name, such as TObject. The control pointers start null, so none
// may be used before it has been created.
class TPieSeriesEditor : public ::TForm {
public:
    // With explicit, a component pointer is not silently turned into an editor; the default
    // argument allows a form without an owner.
    explicit TPieSeriesEditor(::TComponent* AOwner = nullptr);

    void FormShow();
    void CheckCircledEditor();
    void CBColorEachClick();
    void CBOtherChange();
    void EOtherValueChange();
    void CBEdgeStyleChange();
    void CBPaletteChange();
    void PageControlChange();
    void EnableOther();

    // Null until a series is assigned, so check it before use. It is a plain pointer and the class
    // declares no destructor, so destroying the editor does not delete the series.
    TPieSeries* Pie = nullptr;
    // Held by value, so it is built and destroyed together with the editor, and its full type must
    // come from the included header.
    TSeriesEditorPage tmpCircled;

    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabBorders = nullptr;
    ::TTabSheet* TabGroup = nullptr;
    ::TTabSheet* TabSheet1 = nullptr;
    ::TTabSheet* TabSheet2 = nullptr;
    ::TTabSheet* TabFrame = nullptr;
    ::TTabSheet* TabGradient = nullptr;
    // Options
    ::TLabel* Label4 = nullptr;
    ::TEdit* SEExpBig = nullptr;
    ::TUpDown* UDExpBig = nullptr;
    ::TLabel* Label2 = nullptr;
    ::TEdit* Edit1 = nullptr;
    ::TUpDown* UDAngleSize = nullptr;
    ::TLabel* Label3 = nullptr;
    ::TComboBox* CBMultiple = nullptr;
    ::TLabel* LEdgeStyle = nullptr;
    ::TComboBox* CBEdgeStyle = nullptr;
    ::TCheckBox* CBDark3d = nullptr;
    ::TCheckBox* CBPatterns = nullptr;
    ::TLabel* LTransparency = nullptr;
    ::TTrackBar* TBTransp = nullptr;
    // Border
    ::TPageControl* PageControl2 = nullptr;
    ::TTabSheet* TabBevel = nullptr;
    ::TTabSheet* TabBorder = nullptr;
    ::TLabel* LBevelPercent = nullptr;
    ::TTrackBar* TBBevel = nullptr;
    ::TLabel* LBevelPerc = nullptr;
    ::TLabel* Label12 = nullptr;
    ::TTrackBar* TBBevelBright = nullptr;
    ::TLabel* LBevelBright = nullptr;
    ::TCheckBox* CBBevelBorder = nullptr;
    ::TLabel* Label1 = nullptr;
    ::TTrackBar* TBDark = nullptr;
    // Group slices
    ::TPageControl* PageControl3 = nullptr;
    ::TTabSheet* TabSheet3 = nullptr;
    ::TTabSheet* TabLegend = nullptr;
    ::TLabel* Label5 = nullptr;
    ::TComboBox* CBOther = nullptr;
    ::TLabel* Label6 = nullptr;
    ::TEdit* EOtherValue = nullptr;
    ::TLabel* Label7 = nullptr;
    ::TEdit* EOtherLabel = nullptr;
    // Colors
    ::TCheckBox* CBColorEach = nullptr;
    // A class of this namespace, hence no leading :: as on the controls around it.
    TButtonColor* BColor = nullptr;
    ::TLabel* Label9 = nullptr;
    ::TComboBox* CBPalette = nullptr;
    // Marks
    ::TCheckBox* CBMarksAutoPosition = nullptr;
    ::TCheckBox* CBVertCenter = nullptr;
    ::TCheckBox* CBMarksInside = nullptr;
    ::TCheckBox* CBRotated = nullptr;
    ::TCheckBox* CBMarksEmpty = nullptr;
    ::TLabel* Label8 = nullptr;
    ::TTrackBar* TBLegSize = nullptr;
    ::TLabel* LLegSize = nullptr;
    // Gradient
    ::TPanel* PanelBright = nullptr;
    ::TLabel* Label10 = nullptr;
    ::TTrackBar* TBBright = nullptr;
    ::TLabel* LBright = nullptr;

private:
    // Private, unlike the controls, so just the editor's own methods and the lambdas written in
    // them can change it.
    bool Filling = false;
};

}  // namespace duz
