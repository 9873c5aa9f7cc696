// The Axis page of the chart editor: one axis at a time (a built-in, custom or sub-axis)
// with its scales, title, labels, line, ticks, grid, position and custom label items;
// custom axes and sub-axes are added and deleted here.
#pragma once

#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

#include <functional>

namespace duz {

// Only pointers to these five types appear in this header, so forward declarations suffice. A
// source file that calls into one of them, or deletes one, needs the full definition; deleting
// through an incomplete type can skip its destructor.
class TChartAxis;
class TCustomAxisPanel;
class TFormDuzShape;
class TMarginsEditor;
class TPenDialog;

// "Left Axis" .. "Bottom Axis", with IncludeDepth the two depth axes, then "Custom n" for
// every further axis of the panel.
void DuzAddAxes(TCustomAxisPanel* Panel, ::TStrings* Items, bool IncludeDepth);

// Holds the page's state and its controls as raw pointers, nearly all of them public, while the
// methods that make the controls are private. Every pointer starts as null, so nothing here may be
// dereferenced before it has been assigned.
class TFormDuzAxis : public ::TForm {
public:
    TFormDuzAxis(::TComponent* AOwner, TChartAxis* AAxis);
    // Overrides a virtual destructor of the base, so deleting the page through a plain ::TForm
    // pointer runs this one as well.
    ~TFormDuzAxis() override;

    void FormShow();
    void PageAxisChange();
    // This method and the six after it match the tabs one to one, apart from TabAxisPen, which has
    // no such method. None takes an argument, so the axis to work on has to come from the page's
    // own state.
    void SetAxisScales();
    void SetAxisTitle();
    void SetAxisLabels();
    void SetAxisTicks();
    void SetAxisGrid();
    void SetAxisPosition();
    void SetAxisItems();
    void FillSubAxes();
    void LBAxesClick();
    void BAddClick();
    void BDeleteClick();
    void LBSubAxisClick();
    void BAddSubClick();
    void BDeleteSubClick();
    void CBAutomaticClick();
    // This handler and the next two serve both ends of the scale through IsMax, in line with the
    // paired controls CBAutoMin and CBAutoMax, EAxisMin and EAxisMax, BAxisMin and BAxisMax.
    // Whatever connects a control must pass the flag that belongs to its end.
    void AutoMinMaxClick(bool IsMax);
    void MinMaxChange(bool IsMax);
    void ChangeMinMaxClick(bool IsMax);
    void EIncrementChange();
    void CBLogarithmicClick();
    void ELogBaseChange();
    void CBFormatChange();
    void StartChange();
    void EndChange();
    void ListItemsClick();
    void CBItemsAutoClick();
    void FillItems();
    // Takes the page control as a parameter, so a single handler can serve several of the nested
    // sets, such as PageTitle, PageLabels, PageTicks and PageGrid.
    void SubTabChange(::TPageControl* Pages);
    // Frees the item format editor: called before an axis, and its items with it, is freed.
    void ReleaseItemsFormat();
    // Const covers the page only: the returned axis is not const, and a caller can change it.
    TChartAxis* MainAxis() const;
    bool IsDateTime() const;

    // A plain pointer that does not notice when its axis is freed. Code that deletes an axis has
    // to point this elsewhere before anything reads it again.
    TChartAxis* TheAxis = nullptr;
    // Starts as true, so it already holds when the constructor body begins, unlike the two flags
    // below. It stays so until code clears it.
    bool CreatingForm = true;
    bool IChangingAuto = false;
    bool IChangingItems = false;
    // Empty until someone assigns it, and calling an empty std::function throws
    // std::bad_function_call, so test it before the call.
    std::function<void(TChartAxis*)> NotifyCustom;
    // The nested editors start as null and each has its own pointer, so one can exist while the
    // others do not. Check the pointer before using an editor.
    TFormDuzShape* ILabelsFormat = nullptr;
    TMarginsEditor* ILabelsMargins = nullptr;
    TFormDuzShape* IBack = nullptr;
    TFormDuzShape* ITitleEditor = nullptr;
    // Must not outlive the axis whose item it edits, or it would be left working on freed memory;
    // ReleaseItemsFormat is the way to drop it in time.
    TFormDuzShape* IItemsFormat = nullptr;
    TPenDialog* IAxisEditor = nullptr;
    TPenDialog* IOuterEditor = nullptr;
    TPenDialog* IInnerEditor = nullptr;
    TPenDialog* IMinorEditor = nullptr;
    TPenDialog* IGridEditor = nullptr;
    TPenDialog* IMinorGridEditor = nullptr;

    ::TPanel* PanelLeft = nullptr;
    ::TListBox* LBAxes = nullptr;
    ::TSpeedButton* BAdd = nullptr;
    ::TSpeedButton* BDelete = nullptr;
    ::TCheckBox* CBShow = nullptr;
    ::TCheckBox* CBAxisBeh = nullptr;
    ::TListBox* LBSubAxis = nullptr;
    ::TSpeedButton* BAddSub = nullptr;
    ::TSpeedButton* BDeleteSub = nullptr;
    ::TPageControl* PageAxis = nullptr;
    ::TTabSheet* TabScales = nullptr;
    ::TTabSheet* TabTitle = nullptr;
    ::TTabSheet* TabLabels = nullptr;
    ::TTabSheet* TabAxisPen = nullptr;
    ::TTabSheet* TabTicks = nullptr;
    ::TTabSheet* TabGrid = nullptr;
    ::TTabSheet* TabPosition = nullptr;
    ::TTabSheet* TabItems = nullptr;
    // Scales
    ::TPageControl* PageScales = nullptr;
    ::TCheckBox* CBAutomatic = nullptr;
    ::TCheckBox* CBLogarithmic = nullptr;
    ::TCheckBox* CBVisible = nullptr;
    ::TCheckBox* CBInverted = nullptr;
    ::TEdit* ELogBase = nullptr;
    ::TCheckBox* LogE = nullptr;
    ::TCheckBox* CBAutoMin = nullptr;
    ::TEdit* EAxisMin = nullptr;
    ::TButton* BAxisMin = nullptr;
    ::TEdit* EMinOff = nullptr;
    ::TUpDown* UDMinOff = nullptr;
    ::TCheckBox* CBMinRound = nullptr;
    ::TCheckBox* CBAutoMax = nullptr;
    ::TEdit* EAxisMax = nullptr;
    ::TButton* BAxisMax = nullptr;
    ::TEdit* EMaxOff = nullptr;
    ::TUpDown* UDMaxOff = nullptr;
    ::TCheckBox* CBMaxRound = nullptr;
    ::TEdit* EIncrement = nullptr;
    ::TButton* BIncre = nullptr;
    ::TCheckBox* CBAutoInc = nullptr;
    ::TCheckBox* CBShowAll = nullptr;
    // Title
    ::TPageControl* PageTitle = nullptr;
    ::TTabSheet* TabTitleStyle = nullptr;
    ::TTabSheet* TabTitleFormat = nullptr;
    // Holds the title's shape pages once Title/Format is first shown.
    ::TPageControl* PageTitleFormat = nullptr;
    ::TEdit* ETitle = nullptr;
    ::TEdit* SETitleAngle = nullptr;
    ::TUpDown* UDTitleAngle = nullptr;
    ::TEdit* SETitleSize = nullptr;
    ::TUpDown* UDTitleSize = nullptr;
    ::TCheckBox* CBTitleVisible = nullptr;
    ::TRadioGroup* RGTitlePos = nullptr;
    ::TComboBox* CBTitleFormat = nullptr;
    // Labels
    ::TPageControl* PageLabels = nullptr;
    ::TTabSheet* TabLabelsStyle = nullptr;
    ::TTabSheet* TabLabelsFormat = nullptr;
    ::TTabSheet* TabLabelsMargins = nullptr;
    ::TTabSheet* TabLabelsBack = nullptr;
    ::TCheckBox* CBLabels = nullptr;
    ::TCheckBox* CBMultiline = nullptr;
    ::TCheckBox* CBOnAxis = nullptr;
    ::TCheckBox* CBRoundFirst = nullptr;
    ::TEdit* SELabelsSize = nullptr;
    ::TUpDown* UDLabelsSize = nullptr;
    ::TEdit* SELabelsAngle = nullptr;
    ::TUpDown* UDLabelsAngle = nullptr;
    ::TEdit* SESepar = nullptr;
    ::TUpDown* UDSepar = nullptr;
    ::TComboBox* CBLabelStyle = nullptr;
    ::TCheckBox* CBAlternate = nullptr;
    ::TCheckBox* CBLabelsBehind = nullptr;
    ::TEdit* EMargin = nullptr;
    ::TUpDown* UDMargin = nullptr;
    ::TLabel* LabelFormat = nullptr;
    ::TComboBox* CBFormat = nullptr;
    ::TButton* Button1 = nullptr;
    ::TCheckBox* CBExpo = nullptr;
    ::TCheckBox* CBLabelAlign = nullptr;
    ::TComboBox* CBLabelsPos = nullptr;
    ::TCheckBox* CBImages = nullptr;
    // Ticks
    ::TPageControl* PageTicks = nullptr;
    ::TTabSheet* TabOuter = nullptr;
    ::TTabSheet* TabInner = nullptr;
    ::TTabSheet* TabMinor = nullptr;
    ::TEdit* SEAxisTickLength = nullptr;
    ::TUpDown* UDAxisTickLength = nullptr;
    ::TCheckBox* CBTickOnLabels = nullptr;
    ::TEdit* Edit4 = nullptr;
    ::TUpDown* UDInnerTicksLength = nullptr;
    ::TEdit* SEAxisMinorTickLen = nullptr;
    ::TUpDown* UDAxisMinorTickLen = nullptr;
    ::TEdit* Edit3 = nullptr;
    ::TUpDown* UDMinorC = nullptr;
    // Grid
    ::TPageControl* PageGrid = nullptr;
    ::TTabSheet* TabGridBorder = nullptr;
    ::TTabSheet* TabGridMinor = nullptr;
    ::TEdit* Edit2 = nullptr;
    ::TUpDown* UDGridZ = nullptr;
    ::TCheckBox* CBGridCentered = nullptr;
    ::TEdit* EMarksEvery = nullptr;
    ::TUpDown* UDEvery = nullptr;
    ::TCheckBox* CBGridAlways = nullptr;
    ::TEdit* SEMinorCount = nullptr;
    ::TUpDown* UDMinorCount = nullptr;
    // Position
    ::TEdit* EPos = nullptr;
    ::TUpDown* UDPos = nullptr;
    ::TEdit* EStart = nullptr;
    ::TUpDown* UDStart = nullptr;
    ::TEdit* EEnd = nullptr;
    ::TUpDown* UDEnd = nullptr;
    ::TEdit* Edit1 = nullptr;
    ::TUpDown* UDZ = nullptr;
    ::TComboBox* CBPosUnits = nullptr;
    ::TCheckBox* CBOtherSide = nullptr;
    ::TCheckBox* CBHorizAxis = nullptr;
    // Items
    ::TPanel* PanelItems = nullptr;
    ::TListBox* ListItems = nullptr;
    ::TSpeedButton* SBAddItem = nullptr;
    ::TSpeedButton* SBDeleteItem = nullptr;
    ::TCheckBox* CBItemsAuto = nullptr;
    ::TEdit* EItemValue = nullptr;
    ::TMemo* AxisItemText = nullptr;
    ::TLabel* LInvalidValue = nullptr;

private:
    // The control pointers above are null until they are assigned, so a step that uses a control
    // must run after the one that makes it.
    void MakeLeft();
    void MakeScalesAndTitle();
    void MakeLabels();
    void MakeLinesAndPosition();
    void MakeItems();
};

}  // namespace duz
