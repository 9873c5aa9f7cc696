// The options pages of error point series and error point 3D series: the whiskers' size
// and its units, colour each point, and the pen of each side chosen from a list; the
// pointer as a "Point" page beside it. The 3D editor lists the front and back sides too.
#pragma once

#include "chart/editors/shell/SeriesEditorPages.h"
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

class TChartSeries;
class TErrorsBase;
class TPenDialog;
class TSeriesPointer;

class TErrorPointSeriesEditor : public ::TForm {
public:
    explicit TErrorPointSeriesEditor(::TComponent* AOwner = nullptr);

    void FormShow();
    void PageControl1Change();
    void LBBordersClick();

    TChartSeries* ErrorPointSeries = nullptr;
    TSeriesEditorPage FPointForm;
    TPenDialog* IPenEditor = nullptr;

    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabBorders = nullptr;
    ::TLabel* Label1 = nullptr;
    ::TEdit* SEBarwidth = nullptr;
    ::TUpDown* UDBarWidth = nullptr;
    ::TRadioGroup* RGWidthUnit = nullptr;
    ::TCheckBox* CBColorEach = nullptr;
    ::TListBox* LBBorders = nullptr;

protected:
    // The series' errors and pointer (nullptr when the Tag holds no series of the kind).
    virtual TErrorsBase* Errors() const;
    virtual TSeriesPointer* Pointer() const;
    bool Filling = false;
};

class TErrorPoint3DSeriesEditor : public TErrorPointSeriesEditor {
public:
    explicit TErrorPoint3DSeriesEditor(::TComponent* AOwner = nullptr);

protected:
    TErrorsBase* Errors() const override;
    TSeriesPointer* Pointer() const override;
};

}  // namespace duz
