// The editors of the transpose, extra legend, surface nearest, statistics, series region,
// legend palette and Fibonacci tools.
#pragma once

#include "chart/editors/tools/ToolSeriesEdit.h"
#include "platform/ui/ControlsFwd.h"

#include <array>

namespace duz {

class TButtonColor;
class TButtonPen;
class TDuzFunction;
class TExtraLegendTool;
class TFibonacciItem;
class TFibonacciTool;
class TFormDuzLegend;
class TGridTransposeTool;
class TLegendPaletteTool;
class TSeriesRegionTool;
class TSeriesStatsTool;
class TSurfaceNearestTool;
class TTransposeSeriesTool;

// Lets the user choose a 3D grid series for the tool and transpose it at once. Tool is null until
// FormShow and stays null if the form carries no such tool.
class TGridTransposeToolEdit : public TToolEditorForm {
public:
    explicit TGridTransposeToolEdit(::TComponent* AOwner = nullptr);

    TGridTransposeTool* Tool = nullptr;
    TComboFlat* CBSeries = nullptr;
    ::TButton* BTranspose = nullptr;

    void FormShow();
};

// Offers a single button that runs the tool. It has no series list, so the series must be chosen
// elsewhere.
class TTransposeSeriesToolEdit : public TToolEditorForm {
public:
    explicit TTransposeSeriesToolEdit(::TComponent* AOwner = nullptr);

    TTransposeSeriesTool* Tool = nullptr;
    ::TButton* BTranspose = nullptr;

    void FormShow();
};

class TExtraLegendEditor : public TSeriesToolEditor {
public:
    explicit TExtraLegendEditor(::TComponent* AOwner = nullptr);

    // Null until the first show with a tool. It then stays set, which marks the legend page as
    // already embedded.
    TFormDuzLegend* ILegend = nullptr;
    void FormShow() override;
};

// Sets the three highlight colours of the tool. Each has a colour button and two boxes for the
// special values clDuzColor and clNone, and the same index 0 to 2 is used in the three arrays.
class TSurfaceNearest : public TSeriesToolEditor {
public:
    explicit TSurfaceNearest(::TComponent* AOwner = nullptr);

    TSurfaceNearestTool* SurfaceTool = nullptr;
    std::array<TButtonColor*, 3> Colors{};        // ButtonColor1..3: cell, row, column
    std::array<::TCheckBox*, 3> DefaultBoxes{};  // CheckBox1..3
    std::array<::TCheckBox*, 3> NoneBoxes{};     // CheckBox4..6

    void FormShow() override;

private:
    // Needs SurfaceTool to be set, since it reads the colours without testing the pointer.
    void RefreshBoxes();
};

// Switches six statistics of a series on and off and shows its figures as text. The arrays run in
// parallel: index n is the same statistic in Boxes, Edits, Functions and RowFunctionClass.
class TSeriesStatsEditor : public TSeriesToolEditor {
public:
    explicit TSeriesStatsEditor(::TComponent* AOwner = nullptr);

    TSeriesStatsTool* StatsTool = nullptr;
    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabStats = nullptr;
    ::TTabSheet* TabInfo = nullptr;
    std::array<::TCheckBox*, 6> Boxes{};  // CheckBox1..6
    std::array<::TButton*, 6> Edits{};    // Button1..6
    // Borrowed pointers, null where the statistic does not exist. They must be read again through
    // RefreshStats after statistic series have been removed.
    std::array<TDuzFunction*, 6> Functions{};
    ::TButton* BRemoveAll = nullptr;
    ::TMemo* Memo1 = nullptr;

    void FormShow() override;
    void CBSeriesChange() override;
    // May be called without a tool or series; the rows are then cleared and disabled.
    void RefreshStats();
    void FillInfo();
    // The function class of each row (found by name, nullptr when not registered).
    static const TClassInfo* RowFunctionClass(int Row);

private:
    // Needs StatsTool to be set. Clearing a box hides the statistic's series and does not delete
    // it.
    void BoxClicked(int Row);
};

// Edits the bounds, origin, colour and drawing order of a region tool. Its pen and brush pages are
// built apart from the other controls, since they need Region.
class TSeriesRegionEditor : public TSeriesToolEditor {
public:
    explicit TSeriesRegionEditor(::TComponent* AOwner = nullptr);

    TSeriesRegionTool* Region = nullptr;
    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabFormat = nullptr;
    ::TTabSheet* TabBorder = nullptr;
    ::TTabSheet* TabPattern = nullptr;
    ::TTabSheet* TabOrigin = nullptr;
    ::TEdit* ELower = nullptr;
    ::TEdit* EUpper = nullptr;
    ::TCheckBox* CBAutoBounds = nullptr;
    ::TCheckBox* CBUseOrigin = nullptr;
    ::TEdit* EOrigin = nullptr;
    TSlider Transp;  // TBTransp/LTransp
    TButtonColor* ButtonColor1 = nullptr;
    ::TCheckBox* CBBehind = nullptr;

    void FormShow() override;

private:
    // Reads the automatic setting from Region, so the tool must be updated before the call.
    void EnableBounds();
};

// Edits a palette tool and also the parts of the chart it contains, such as the panel, left axis
// and title.
class TLegendPaletteEditor : public TSeriesToolEditor {
public:
    explicit TLegendPaletteEditor(::TComponent* AOwner = nullptr);

    TLegendPaletteTool* Palette = nullptr;
    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabPosition = nullptr;
    ::TTabSheet* TabSize = nullptr;
    ::TTabSheet* TabPanel = nullptr;
    ::TTabSheet* TabAxes = nullptr;
    ::TTabSheet* TabLines = nullptr;
    ::TTabSheet* TabBorder = nullptr;
    ::TTabSheet* TabPointer = nullptr;
    ::TTabSheet* TabTitles = nullptr;
    ::TRadioGroup* RGAxis = nullptr;
    ::TCheckBox* CBTransp = nullptr;
    ::TCheckBox* CBSmooth = nullptr;
    ::TCheckBox* CBVertical = nullptr;
    ::TCheckBox* CBInverted = nullptr;
    TNumberBox Left, Top, Width, Height;
    ::TComboBox* CBUnits = nullptr;

    void FormShow() override;

private:
    // Changes the steppers' upper limit only; it treats a missing tool like pixel units.
    void LimitPosition();
};

// Edits the style, trend line, labels and levels of a Fibonacci tool. The position of Level is the
// current level index, and no separate copy of the selection is kept.
class TFibonacciEditor : public TSeriesToolEditor {
public:
    explicit TFibonacciEditor(::TComponent* AOwner = nullptr);

    TFibonacciTool* Fibonacci = nullptr;
    ::TComboBox* CBStyle = nullptr;
    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabTrend = nullptr;
    ::TTabSheet* TabLevels = nullptr;
    ::TTabSheet* TabLabels = nullptr;
    TButtonPen* BTrendPen = nullptr;
    ::TEdit* EXStart = nullptr;
    ::TEdit* EYStart = nullptr;
    ::TEdit* EXEnd = nullptr;
    ::TEdit* EYEnd = nullptr;
    ::TButton* Button1 = nullptr;
    ::TButton* BRemoveLevel = nullptr;
    ::TButton* Button3 = nullptr;
    ::TGroupBox* GroupLevel = nullptr;
    TNumberBox Level;  // ELevel/UDLevel
    ::TEdit* ELevelValue = nullptr;
    TButtonPen* BLevelPen = nullptr;
    ::TCheckBox* CBLabels = nullptr;
    ::TButton* Button2 = nullptr;
    TNumberBox Angle;  // EAngle/UDAngle

    void FormShow() override;
    // Returns nullptr without a tool or when the position matches no level, as with an empty list.
    TFibonacciItem* SelectedLevel() const;
    // Call EnableLevels first if the number of levels has changed, so that the stepper's range
    // admits the index.
    void SelectLevel(int Index);

private:
    // Needs Fibonacci to be set. It adjusts the range and enabled state but does not refresh the
    // displayed level.
    void EnableLevels();
};

}  // namespace duz
