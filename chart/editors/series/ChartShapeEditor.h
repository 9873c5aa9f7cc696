// The options page of shape series: the figure's style, colour, transparency and rounded
// corners; its text with alignment; the corners' position and units; the font, border
// and pattern.
#pragma once

#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

class TButtonColor;
class TChartShape;
class TDuzFontEditor;

class TChartShapeEditor : public ::TForm {
public:
    explicit TChartShapeEditor(::TComponent* AOwner = nullptr);

    void FormShow();
    void EnableRound();
    // A corner edit: while showing and not empty, the text strictly as a real.
    void CornerChange(::TEdit* Edit, void (TChartShape::*Set)(double));
    void PageControl1Change();

    TChartShape* TheSeries = nullptr;
    bool CreatingForm = true;
    TDuzFontEditor* IFont = nullptr;

    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabStyle = nullptr;
    ::TTabSheet* TabText = nullptr;
    ::TTabSheet* TabPosition = nullptr;
    ::TTabSheet* TabFont = nullptr;
    ::TTabSheet* TabBorder = nullptr;
    ::TTabSheet* TabPattern = nullptr;
    // Style
    ::TLabel* Label1 = nullptr;
    ::TComboBox* CBStyle = nullptr;
    TButtonColor* BShapeColor = nullptr;
    ::TCheckBox* CBTrans = nullptr;
    ::TCheckBox* CBRound = nullptr;
    ::TLabel* Label2 = nullptr;
    ::TTrackBar* TBTransp = nullptr;
    ::TLabel* LTransp = nullptr;
    // Text
    ::TLabel* Label3 = nullptr;
    ::TMemo* MemoText = nullptr;
    ::TButton* Button1 = nullptr;
    ::TRadioGroup* RGVertAlign = nullptr;
    ::TRadioGroup* RGAlign = nullptr;
    // Position
    ::TLabel* Label4 = nullptr;
    ::TEdit* SEX0 = nullptr;
    ::TLabel* Label5 = nullptr;
    ::TEdit* SEY0 = nullptr;
    ::TLabel* Label6 = nullptr;
    ::TEdit* SEX1 = nullptr;
    ::TLabel* Label7 = nullptr;
    ::TEdit* SEY1 = nullptr;
    ::TLabel* Label8 = nullptr;
    ::TComboBox* CBUnits = nullptr;
};

}  // namespace duz
