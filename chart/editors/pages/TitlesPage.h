// The Titles page of the chart editor: which of the four titles is edited and its
// position; its text, font and frame come from the text-shape editor's pages.
#pragma once

#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

class TChartTitle;
class TCustomChart;
class TTextShapeEditor;

class TFormDuzTitle : public ::TForm {
public:
    TFormDuzTitle(::TComponent* AOwner, TChartTitle* ATitle, TCustomChart* AChart);
    ~TFormDuzTitle() override;
    // The embedded editor's text memo.
    ::TMemo* MemoText() const;

    void FormShow();
    void SetTitleControls();
    void EnableCustomPosition();
    void CBTitlesChange();
    void CBCustPosClick();
    void ECustLeftChange();
    void ECustTopChange();
    void EMarginChange();
    void CBAdjustClick();

    TCustomChart* TheChart = nullptr;
    TChartTitle* TheTitle = nullptr;
    bool CreatingForm = true;
    TTextShapeEditor* IDuzObject = nullptr;

    ::TPanel* PanelTop = nullptr;
    ::TComboBox* CBTitles = nullptr;
    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabPosition = nullptr;
    ::TCheckBox* CBCustPos = nullptr;
    ::TLabel* LabelLeft = nullptr;
    ::TEdit* ECustLeft = nullptr;
    ::TUpDown* UDLeft = nullptr;
    ::TLabel* LabelTop = nullptr;
    ::TEdit* ECustTop = nullptr;
    ::TUpDown* UDTop = nullptr;
    ::TLabel* LabelMargin = nullptr;
    ::TEdit* EMargin = nullptr;
    ::TUpDown* UDMargin = nullptr;
    ::TCheckBox* CBAdjust = nullptr;
};

}  // namespace duz
