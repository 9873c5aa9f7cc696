// The Legend page of the chart editor (what the legend lists, where, its symbol, title,
// own items, format and dividing lines) and the editor of a legend symbol.
#pragma once

#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

// These names are used below just as pointer types, so forward declarations are enough and the
// header stays light. A source file that calls into one of them, or converts one of the editor
// pointers to a form pointer, must include the full definition.
class TChartLegend;
class TLegendSymbol;
class TLegendItem;
class TPenDialog;
class TDuzGradientEditor;
class TDuzShadowEditor;
class TTextShapeEditor;
class TFormDuzShape;

class TSymbolEditor : public ::TForm {
public:
    explicit TSymbolEditor(::TComponent* AOwner = nullptr);
    static TSymbolEditor* InsertForm(TLegendSymbol* ASymbol, ::TWinControl* AParent);
    void RefreshSymbol(TLegendSymbol* ASymbol);
    void FormShow();
    void PageControl1Change();

    // The class declares no destructor, so destroying the form leaves the symbol alone. Whoever
    // owns the symbol has to keep it alive while the form can still reach it through this pointer.
    TLegendSymbol* Symbol = nullptr;
    // Starts true, so a newly constructed form counts as still being built until some code clears
    // the flag.
    bool CreatingForm = true;
    TPenDialog* IBorderEditor = nullptr;
    TDuzGradientEditor* IGradientEditor = nullptr;
    // Shadow and emboss use the same editor type. Swapping the two pointers by mistake would
    // compile without a complaint, so check which one a line means.
    TDuzShadowEditor* IShadowEditor = nullptr;
    TDuzShadowEditor* IEmbossEditor = nullptr;

    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabSize = nullptr;
    ::TTabSheet* TabBorder = nullptr;
    ::TTabSheet* TabGradient = nullptr;
    ::TTabSheet* TabShadow = nullptr;
    ::TTabSheet* TabEmboss = nullptr;
    ::TComboBox* CBSymbolPos = nullptr;
    ::TCheckBox* CBContinuous = nullptr;
    ::TCheckBox* CBVisible = nullptr;
    ::TCheckBox* CBSymPen = nullptr;
    ::TCheckBox* CBImages = nullptr;
    ::TEdit* SEColWi = nullptr;
    ::TUpDown* UDColWi = nullptr;
    ::TComboBox* CBColWUnits = nullptr;
    ::TEdit* SEColHe = nullptr;
    ::TUpDown* UDColHe = nullptr;
    ::TComboBox* CBColHUnits = nullptr;
    ::TCheckBox* CBSquared = nullptr;

private:
    void Changed();
};

// The handlers below take no sender argument, while the platform's events pass one, so they have
// to be wired through a small wrapper such as a lambda.
class TFormDuzLegend : public ::TForm {
public:
    // Takes no legend. FLegend is initialised to null, so a form made this way can be given its
    // legend later through SetLegend.
    explicit TFormDuzLegend(::TComponent* AOwner = nullptr);
    TFormDuzLegend(::TComponent* AOwner, TChartLegend* ALegend);
    // Stores the pointer and does nothing else: no control is refreshed and nothing is redrawn. A
    // caller that switches legends on a form already on screen has to reload the controls itself.
    void SetLegend(TChartLegend* ALegend) { FLegend = ALegend; }
    // Can return null, because FLegend starts that way. The method is const but hands out a legend
    // that can be modified.
    TChartLegend* Legend() const { return FLegend; }

    void FormShow();
    void PageControl1Change();
    void EnableCustomPosition();
    void ShowCustomPosition();
    void ShowMargin();
    void ColumnWidths();
    void FillItems();
    void EnableItems();
    void ShowItem();
    TLegendItem* SelectedItem();

    void CBCheckBoxesChange();
    void TBTranspChange();
    void RGPositionClick();
    void CBCustPosClick();
    void CBPosPercentClick();
    // The flag tells the two coordinates apart, so one method can serve both the left and the top
    // edit.
    void CustomLeftTopChange(bool Left);
    void MarginChange();
    void CBCusWidClick();
    void ItemWidthChange(int Part);
    void CBCustomClick();
    void CBCustPositionClick();
    void SBAddItemClick();
    void SBDeleteItemClick();
    void ItemTextChange(int Column);
    void CBItemAlignChange();
    void ItemPlaceChange(bool Left);
    void Button2Click();
    void CBDefItemFontClick();

    bool CreatingForm = true;
    // The nested editors start as null pointers, like the controls below, so code must be sure one
    // has been created before using it.
    TFormDuzShape* IDuzObject = nullptr;
    TTextShapeEditor* ITitleObject = nullptr;
    TPenDialog* ILinesObject = nullptr;
    TSymbolEditor* ISymbolEditor = nullptr;

    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabStyle = nullptr;
    ::TTabSheet* TabPosition = nullptr;
    ::TTabSheet* TabSymbols = nullptr;
    ::TTabSheet* TabTitle = nullptr;
    ::TTabSheet* TabItems = nullptr;
    ::TTabSheet* TabFormat = nullptr;
    ::TTabSheet* TabLines = nullptr;
    // Style
    ::TCheckBox* CBShow = nullptr;
    ::TCheckBox* CBInverted = nullptr;
    ::TComboBox* CBLegendStyle = nullptr;
    ::TComboBox* CBLegStyle = nullptr;
    ::TEdit* EVertSpacing = nullptr;
    ::TUpDown* UDVertSpacing = nullptr;
    ::TCheckBox* CBFontColor = nullptr;
    ::TComboBox* CBCheckBoxes = nullptr;
    ::TTrackBar* TBTransp = nullptr;
    ::TLabel* LTransp = nullptr;
    ::TCheckBox* CBBehind = nullptr;
    // Position
    ::TRadioGroup* RGPosition = nullptr;
    ::TCheckBox* CBResizeChart = nullptr;
    ::TEdit* SETopPos = nullptr;
    ::TUpDown* UDTopPos = nullptr;
    ::TEdit* SEMargin = nullptr;
    ::TUpDown* UDMargin = nullptr;
    ::TComboBox* CBJustify = nullptr;
    ::TGroupBox* GroupCustom = nullptr;
    ::TCheckBox* CBCustPos = nullptr;
    ::TEdit* ECustLeft = nullptr;
    ::TUpDown* UDLeft = nullptr;
    ::TEdit* ECustTop = nullptr;
    ::TUpDown* UDTop = nullptr;
    ::TCheckBox* CBPosPercent = nullptr;
    ::TGroupBox* GroupColumns = nullptr;
    ::TCheckBox* CBCusWid = nullptr;
    ::TLabel* LColumn = nullptr;
    ::TEdit* EColumn = nullptr;
    ::TUpDown* UDColumn = nullptr;
    ::TLabel* LItem0 = nullptr;
    ::TEdit* EItem0 = nullptr;
    ::TUpDown* UDItem0 = nullptr;
    ::TLabel* LItem1 = nullptr;
    ::TEdit* EItem1 = nullptr;
    ::TUpDown* UDItem1 = nullptr;
    ::TLabel* LItem2 = nullptr;
    ::TEdit* EItem2 = nullptr;
    ::TUpDown* UDItem2 = nullptr;
    // Symbols
    ::TTrackBar* TBTextGap = nullptr;
    ::TPanel* PanelSymbol = nullptr;
    // Items
    ::TCheckBox* CBCustom = nullptr;
    ::TCheckBox* CBCustPosition = nullptr;
    ::TSpeedButton* SBAddItem = nullptr;
    ::TSpeedButton* SBDeleteItem = nullptr;
    ::TListBox* LBItems = nullptr;
    ::TPanel* PanelItem = nullptr;
    ::TEdit* EItemText = nullptr;
    ::TEdit* EItemText2 = nullptr;
    ::TEdit* EItemText3 = nullptr;
    ::TComboBox* CBItemAlign = nullptr;
    ::TEdit* EItemX = nullptr;
    ::TUpDown* UDItemLeft = nullptr;
    ::TEdit* EItemY = nullptr;
    ::TUpDown* UDItemTop = nullptr;
    ::TButton* Button2 = nullptr;
    ::TCheckBox* CBDefItemFont = nullptr;

private:
    void Repaint();
    // A plain pointer in a class without a declared destructor, so closing the form does not
    // delete the legend. The legend must outlive the form's use of it.
    TChartLegend* FLegend = nullptr;
};

}  // namespace duz
