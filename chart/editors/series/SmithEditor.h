// The options pages of Smith series: the resistance and reactance circles with their
// labels, pens and fonts, the imaginary symbol, colour per point, transparency, nulls,
// pointer order and draw style; the pointer, the pen, the circle's background and pen.
// It adds the Circled page beside itself.
#pragma once

#include "chart/editors/shell/SeriesEditorPages.h"
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

class TButtonPen;
class TSmithSeries;

class TSmithSeriesEdit : public ::TForm {
public:
    explicit TSmithSeriesEdit(::TComponent* AOwner = nullptr);

    void FormShow();
    void PageControl1Change();

    TSmithSeries* Smith = nullptr;
    TSeriesEditorPage CircledForm;

    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabSheet1 = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabPointer = nullptr;
    ::TTabSheet* TabBorder = nullptr;
    ::TTabSheet* TabBack = nullptr;
    ::TTabSheet* TabCircle = nullptr;
    // Smith
    ::TCheckBox* CBC = nullptr;
    ::TCheckBox* CBR = nullptr;
    TButtonPen* BCPen = nullptr;
    TButtonPen* BRPen = nullptr;
    ::TButton* BCFont = nullptr;
    ::TButton* BRFont = nullptr;
    ::TLabel* Label1 = nullptr;
    ::TEdit* EImag = nullptr;
    ::TCheckBox* CBColorEach = nullptr;
    ::TCheckBox* CBEachLine = nullptr;
    // Options
    ::TLabel* Label2 = nullptr;
    ::TTrackBar* TBTransp = nullptr;
    ::TLabel* LTransp = nullptr;
    ::TLabel* Label3 = nullptr;
    ::TComboBox* CBNulls = nullptr;
    ::TCheckBox* CBPointerBehind = nullptr;
    ::TLabel* LDrawStyle = nullptr;
    ::TComboBox* CBDrawStyle = nullptr;

private:
    bool Filling = false;
};

}  // namespace duz
