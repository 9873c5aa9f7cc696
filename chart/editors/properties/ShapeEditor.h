// The editors of a chart's framed shapes (legend, titles, marks, annotations): the shape
// editor with fill, frame, corners, callout, bevel, font, pattern, shadow, emboss, picture
// and child shapes; and the text-shape editor with the text, its alignment, clipping,
// cursor, rotation and format, the margins and the shape editor's pages.
#pragma once

#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

class TDuzCustomShape;
class TCustomTextShape;
class TButtonColor;
class TPenDialog;
class TBrushDialog;
class TDuzFontEditor;
class TDuzShadowEditor;
class TBackImageEditor;
class TMarginsEditor;

class TFormDuzShape : public ::TForm {
public:
    explicit TFormDuzShape(::TComponent* AOwner = nullptr);
    ~TFormDuzShape() override;

    static TFormDuzShape* CreateForm(::TComponent* AOwner, TDuzCustomShape* AShape, ::TWinControl* AParent);
    // Moves the pages of the form that owns Source into Dest.
    static void InsertDuzForm(::TPageControl* Source, ::TPageControl* Dest);
    void RefreshControls(TDuzCustomShape* AShape);

    TDuzCustomShape* TheShape = nullptr;
    bool CreatingForm = true;
    TPenDialog* FBorderEditor = nullptr;
    TBrushDialog* FBrushEditor = nullptr;
    TDuzFontEditor* FFontEditor = nullptr;
    TDuzShadowEditor* FShadowEditor = nullptr;
    TDuzShadowEditor* FEmbossEditor = nullptr;
    TBackImageEditor* FImageEditor = nullptr;
    ::TForm* IChildEditor = nullptr;

    ::TPageControl* PC1 = nullptr;
    ::TTabSheet* TabFormat = nullptr;
    ::TTabSheet* TabBorder = nullptr;
    ::TTabSheet* TabText = nullptr;
    ::TTabSheet* TabPattern = nullptr;
    ::TTabSheet* TabShadow = nullptr;
    ::TTabSheet* TabEmboss = nullptr;
    ::TTabSheet* TabImage = nullptr;
    ::TTabSheet* TabChildren = nullptr;
    TButtonColor* BBackColor = nullptr;
    ::TCheckBox* CBTransparent = nullptr;
    ::TCheckBox* CBVisible = nullptr;
    ::TLabel* LTranspCaption = nullptr;
    ::TTrackBar* TBTransp = nullptr;
    ::TLabel* LTransp = nullptr;
    ::TPageControl* PageBorder = nullptr;
    ::TTabSheet* TabBorderPen = nullptr;
    ::TTabSheet* TabSheet4 = nullptr;
    ::TTabSheet* TabSheet3 = nullptr;
    ::TTabSheet* TabSheet2 = nullptr;
    ::TCheckBox* CBRound = nullptr;
    ::TLabel* LRoundSize = nullptr;
    ::TEdit* ERoundSize = nullptr;
    ::TUpDown* UDRoundSize = nullptr;
    ::TGroupBox* GroupCorners = nullptr;
    ::TComboBox* CBLeftTop = nullptr;
    ::TComboBox* CBLeftBottom = nullptr;
    ::TComboBox* CBRightTop = nullptr;
    ::TComboBox* CBRightBottom = nullptr;
    ::TComboBox* CBSide = nullptr;
    ::TTrackBar* TBSize = nullptr;
    ::TTrackBar* TBPosition = nullptr;
    ::TTrackBar* TBWidth = nullptr;
    ::TLabel* LSize = nullptr;
    ::TLabel* LPosition = nullptr;
    ::TLabel* LWidth = nullptr;
    ::TRadioGroup* RGBevel = nullptr;
    ::TLabel* LBevWidth = nullptr;
    ::TEdit* EBevWidth = nullptr;
    ::TUpDown* UDBevW = nullptr;
    ::TCheckBox* CBDefaultFont = nullptr;
    ::TPanel* PanelFont = nullptr;
    ::TSpeedButton* BAdd = nullptr;
    ::TSpeedButton* BDelete = nullptr;
    ::TComboBox* CBLayout = nullptr;
    ::TListBox* LBChildren = nullptr;

    void FormShow();
    // Fills the page that became active in whichever page control shows the pages.
    void PC1Change(::TPageControl* Sender);
    void PageBorderChange();
    void EnableBevel();
    void CBRoundClick();
    void CornerChange(::TComboBox* Combo);
    void CalloutChange(::TTrackBar* Bar);
    void CBSideChange();
    void RGBevelClick();
    void EBevWidthChange();
    void ERoundSizeChange();
    void TBTranspChange();
    void FillChildren();
    void LBChildrenClick();
    void BAddClick();
    void BDeleteClick();
};

// A shape editor whose pages are moved into Dest (the host shows them as its own).
TFormDuzShape* InsertDuzObjectForm(::TPageControl* Dest, TDuzCustomShape* AShape);

class TTextShapeEditor : public ::TForm {
public:
    explicit TTextShapeEditor(::TComponent* AOwner = nullptr);
    static TTextShapeEditor* InsertForm(TCustomTextShape* AShape, ::TWinControl* AParent);
    void RefreshShape(TCustomTextShape* AShape);

    TCustomTextShape* Shape = nullptr;
    bool AssigningText = false;
    bool CreatingForm = true;
    TFormDuzShape* ShapeForm = nullptr;
    TMarginsEditor* MarginsForm = nullptr;

    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabText = nullptr;
    ::TTabSheet* TabMargins = nullptr;
    ::TTabSheet* TabFormat = nullptr;
    ::TCheckBox* CBVisible = nullptr;
    ::TComboBox* CBAlign = nullptr;
    ::TRadioGroup* RGFormat = nullptr;
    ::TMemo* MemoText = nullptr;
    ::TComboBox* CBTextAlign = nullptr;
    ::TComboBox* CBCursor = nullptr;
    ::TSpeedButton* SpeedButton1 = nullptr;
    ::TCheckBox* CBClip = nullptr;
    ::TButton* Button1 = nullptr;
    ::TTrackBar* TBAngle = nullptr;
    ::TPageControl* PageFormat = nullptr;

    void FormShow();
    void MemoTextChange();
    // Builds the page that became active, in whichever page control shows the pages.
    void PageControl1Change(::TPageControl* Sender = nullptr);
};

}  // namespace duz
