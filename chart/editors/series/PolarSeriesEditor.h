// The options page of polar, radar and polar bar series (and the base of the other polar
// editors): increments, closing, colours, transparency, nulls, pointer order and draw
// style; the pen, the angle labels with their format, the pattern, and the circle's
// background and border. It adds the Circled and Point pages beside itself.
#pragma once

#include "chart/editors/shell/SeriesEditorPages.h"
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

class TButtonColor;
class TCustomPolarSeries;

class TPolarSeriesEditor : public ::TForm {
public:
    explicit TPolarSeriesEditor(::TComponent* AOwner = nullptr);

    // The series the form edits (the one in its Tag).
    virtual TCustomPolarSeries* CreatePolar();
    void FormShow();
    void CheckDefColor();
    void EnableLabels();
    void PageControl1Change();

    TCustomPolarSeries* Polar = nullptr;
    TSeriesEditorPage FCircledForm;
    TSeriesEditorPage PointerForm;

    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabPen = nullptr;
    ::TTabSheet* TabSheet2 = nullptr;
    ::TTabSheet* TabPattern = nullptr;
    ::TTabSheet* TabBack = nullptr;
    ::TTabSheet* TabBorder = nullptr;
    // Options
    ::TLabel* Label1 = nullptr;
    ::TEdit* SEAngleInc = nullptr;
    ::TLabel* Label2 = nullptr;
    ::TEdit* SERadiusInc = nullptr;
    ::TCheckBox* CBClose = nullptr;
    TButtonColor* BColor = nullptr;
    ::TCheckBox* CBDefColor = nullptr;
    ::TCheckBox* CBColorEach = nullptr;
    ::TCheckBox* CBEachLine = nullptr;
    ::TLabel* Label3 = nullptr;
    ::TTrackBar* TBTransp = nullptr;
    ::TLabel* LTransp = nullptr;
    ::TLabel* Label4 = nullptr;
    ::TComboBox* CBNulls = nullptr;
    ::TCheckBox* CBPointerBehind = nullptr;
    ::TLabel* LDrawStyle = nullptr;
    ::TComboBox* CBDrawStyle = nullptr;
    // Labels
    ::TPageControl* PageLabels = nullptr;
    ::TTabSheet* TabLabelsOptions = nullptr;
    ::TTabSheet* TabLabelsFormat = nullptr;
    ::TCheckBox* CBAngleLabels = nullptr;
    ::TCheckBox* CBLabelsRot = nullptr;
    ::TCheckBox* CBClockWise = nullptr;
    ::TCheckBox* CBInside = nullptr;
    ::TCheckBox* CBAntiOverlap = nullptr;
    ::TLabel* Label5 = nullptr;
    ::TEdit* EMargin = nullptr;
    ::TUpDown* UDMargin = nullptr;

protected:
    bool Filling = false;
};

}  // namespace duz
