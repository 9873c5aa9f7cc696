// The options pages of double horizontal bar series: the split, the inversion, the
// horizontal axis and the axis titles of both sides; the bar editors of the left and right
// sides, each with its stack page; and a chart editor for the left side's chart.
#pragma once

#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

class TChartEditorPanel;
class TDoubleHorizBarSeries;

class TDoubleHorizBarEditor : public ::TForm {
public:
    explicit TDoubleHorizBarEditor(::TComponent* AOwner = nullptr);

    void FormShow();
    void CBHorizAxisChange();
    void ELeftChange();
    void ERightChange();
    void PageControl1Change();

    TDoubleHorizBarSeries* Bar = nullptr;

    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabLeft = nullptr;
    ::TTabSheet* TabRight = nullptr;
    ::TTabSheet* TabLeftChart = nullptr;
    ::TLabel* Label1 = nullptr;
    ::TTrackBar* TBSplit = nullptr;
    ::TLabel* LSplit = nullptr;
    ::TGroupBox* GroupInverted = nullptr;
    ::TCheckBox* CBHoriz = nullptr;
    ::TCheckBox* CBVert = nullptr;
    ::TLabel* Label2 = nullptr;
    ::TComboBox* CBHorizAxis = nullptr;
    ::TGroupBox* GroupTitle = nullptr;
    ::TLabel* Label3 = nullptr;
    ::TEdit* ELeft = nullptr;
    ::TLabel* Label4 = nullptr;
    ::TEdit* ERight = nullptr;
    TChartEditorPanel* ChartEditorPanel1 = nullptr;

private:
    bool Filling = false;
};

}  // namespace duz
