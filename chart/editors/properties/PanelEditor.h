// The Panel page of the chart editor ("Panel Editor"): colour, filters, border and
// rounding, bevels, margins, gradient, shadow, emboss and background picture of a chart
// panel; and the small editor of a text shape's margins.
#pragma once

#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

// Only pointers to these types appear below, so forward declarations are enough here; code that
// reaches into one of them needs its own header.
class TCustomDuzPanelExtended;
class TMargins;
class TButtonColor;
class TDuzGradientEditor;
class TDuzShadowEditor;
class TBackImageEditor;
class TPenDialog;

// Edits one TMargins through four track bars, each paired with a label. BarChange takes the bar as
// its argument, so one handler can serve all four sides.
class TMarginsEditor : public ::TForm {
public:
    explicit TMarginsEditor(::TComponent* AOwner = nullptr);
    void RefreshControls(TMargins* AMargins);
    void FormShow();
    void RGUnitsClick();
    void BarChange(::TTrackBar* Bar);

    // A plain pointer: the form's implicit destructor does not delete the margins, which must
    // outlive their use here.
    TMargins* Margins = nullptr;
    ::TRadioGroup* RGUnits = nullptr;
    ::TTrackBar* TBLeft = nullptr;
    ::TTrackBar* TBTop = nullptr;
    ::TTrackBar* TBRight = nullptr;
    ::TTrackBar* TBBottom = nullptr;
    ::TLabel* LLeft = nullptr;
    ::TLabel* LTop = nullptr;
    ::TLabel* LRight = nullptr;
    ::TLabel* LBottom = nullptr;

private:
    bool Filling = false;
};

// Holds the panel being edited and pointers to nested editors for pen, gradient, shadow, emboss
// and picture. These start as null, so test them before use.
class TFormDuzPanel : public ::TForm {
public:
    // Both arguments have to be given; unlike TMarginsEditor there is no default owner.
    TFormDuzPanel(::TComponent* AOwner, TCustomDuzPanelExtended* APanel);
    static TFormDuzPanel* InsertAt(::TComponent* AOwner, ::TWinControl* AParent, TCustomDuzPanelExtended* APanel);
    void RefreshPanel(TCustomDuzPanelExtended* APanel);

    TCustomDuzPanelExtended* ThePanel = nullptr;
    // Public, unlike Filling, so code outside the form can read and set it.
    bool Changing = false;
    TDuzGradientEditor* FGradientEditor = nullptr;
    TDuzShadowEditor* FShadowEditor = nullptr;
    // Has the same type as FShadowEditor, so the compiler will not notice if the two are swapped.
    TDuzShadowEditor* FEmbossEditor = nullptr;
    TBackImageEditor* FImageEditor = nullptr;
    // The pen form from PenEditor.cpp; its InsertForm builds one that fills a parent control and
    // has no button row.
    TPenDialog* IBorderEditor = nullptr;

    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabColor = nullptr;
    ::TTabSheet* TabBorders = nullptr;
    ::TTabSheet* TabMargins = nullptr;
    ::TTabSheet* TabGradient = nullptr;
    ::TTabSheet* TabShadow = nullptr;
    ::TTabSheet* TabEmboss = nullptr;
    ::TTabSheet* TabImage = nullptr;
    TButtonColor* BPanelColor = nullptr;
    ::TCheckBox* CBColorDef = nullptr;
    ::TButton* Button1 = nullptr;  // Filters...
    ::TPageControl* PageBorders = nullptr;
    ::TTabSheet* TabBorder = nullptr;
    ::TTabSheet* TabBevels = nullptr;
    ::TLabel* LRoundCaption = nullptr;
    ::TTrackBar* TBRound = nullptr;
    ::TLabel* LRound = nullptr;
    ::TEdit* SEPanelBor = nullptr;
    ::TUpDown* UDPanelBor = nullptr;
    ::TEdit* SEPanelWi = nullptr;
    ::TUpDown* UDPanelWi = nullptr;
    ::TComboBox* CBInner = nullptr;
    ::TComboBox* CBOuter = nullptr;
    ::TEdit* SETopMa = nullptr;
    ::TUpDown* UDTopMa = nullptr;
    ::TEdit* SELeftMa = nullptr;
    ::TUpDown* UDLeftMa = nullptr;
    ::TEdit* SEBotMa = nullptr;
    ::TUpDown* UDBotMa = nullptr;
    ::TEdit* SERightMa = nullptr;
    ::TUpDown* UDRightMa = nullptr;
    ::TComboBox* CBMarUnits = nullptr;
    ::TPanel* PanelInside = nullptr;
    ::TCheckBox* CBImageInside = nullptr;

    void FormShow();
    void SetMarginRanges();
    // Takes the up-down that was edited, which lets the four margin fields share one handler.
    void MarginChange(::TUpDown* Edited);
    void CBMarUnitsChange();
    void BPanelColorClick();
    void CBColorDefClick();
    void Button1Click();
    void TBRoundChange();
    void BevelChange();
    void WidthsChange();
    void CBImageInsideClick();
    void PageControl1Change();

private:
    bool Filling = false;
};

}  // namespace duz
