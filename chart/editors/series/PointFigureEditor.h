// The options page of point-and-figure series: box size and reversal amount, with the
// pointer pages of the up and down symbols beside it.
#pragma once

#include "chart/editors/shell/SeriesEditorPages.h"
#include "platform/ui/Form.h"

class TEdit;
class TLabel;

namespace duz {

class TPointFigureSeries;

class TPointFigureEditor : public ::TForm {
public:
    explicit TPointFigureEditor(::TComponent* AOwner = nullptr);

    void FormShow();
    void EBoxSizeChange();
    void EReversalChange();

    TPointFigureSeries* PointFigure = nullptr;
    TSeriesEditorPage UpForm;
    TSeriesEditorPage DownForm;

    ::TLabel* Label1 = nullptr;
    ::TEdit* EBoxSize = nullptr;
    ::TLabel* Label2 = nullptr;
    ::TEdit* EReversal = nullptr;

private:
    bool Filling = false;
};

}  // namespace duz
