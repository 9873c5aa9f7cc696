// The editors of the axis breaks and data table tools, and of the scroll bar tools.
#pragma once

#include "chart/editors/tools/AxisToolEdit.h"
#include "platform/ui/ControlsFwd.h"

namespace duz {

class TAxisBreak;
class TAxisBreaksTool;
class TButtonColor;
class TDataTableTool;
class TDuzScrollBar;

class TAxisBreaksEditor : public TAxisToolEditor {
public:
    explicit TAxisBreaksEditor(::TComponent* AOwner = nullptr);

    TAxisBreaksTool* BreaksTool = nullptr;
    ::TButton* BBrush = nullptr;
    ::TCheckListBox* LBreaks = nullptr;
    ::TSpeedButton* SpeedButton1 = nullptr;
    ::TSpeedButton* SBDelete = nullptr;
    ::TTrackBar* TrackBar1 = nullptr;
    ::TLabel* LabelStart = nullptr;
    ::TLabel* LabelEnd = nullptr;
    ::TEdit* EStart = nullptr;
    ::TEdit* EEnd = nullptr;

    void FormShow() override;
    void FillBreaks();
    TAxisBreak* SelectedBreak() const;
    void LBreaksClick();
    void AddClick();
    void DeleteClick();
    void EStartChange();
    void EEndChange();

private:
    bool DateTimeAxis() const;
    QString ValueText(double Value) const;
    // The typed value: a date on a date-time axis (an error message for a bad text, and
    // false), else a number with Old kept for a bad text.
    bool ReadValue(const QString& Text, double Old, double& Value) const;
    void EdgeChange(bool Start);
};

class TDataTableEditor : public TToolEditorForm {
public:
    explicit TDataTableEditor(::TComponent* AOwner = nullptr);

    TDataTableTool* Tool = nullptr;
    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabFormat = nullptr;
    ::TTabSheet* TabLegend = nullptr;
    ::TTabSheet* TabText = nullptr;
    ::TTabSheet* TabRows = nullptr;
    ::TTabSheet* TabColumns = nullptr;
    ::TPageControl* PageLegend = nullptr;
    ::TTabSheet* TabLegendFormat = nullptr;
    ::TTabSheet* TabLegendSymbol = nullptr;
    ::TTabSheet* TabLegendText = nullptr;
    ::TCheckBox* CBInverted = nullptr;
    ::TCheckBox* CBAutoPos = nullptr;
    TNumberBox Left, Top;  // Edit1/UDLeft, Edit2/UDTop
    ::TCheckBox* CBLegVisible = nullptr;
    ::TCheckBox* CBFontColor = nullptr;
    ::TCheckBox* CBOtherSide = nullptr;

    void FormShow();
    void EnablePosition();
};

class TScrollbarEditor : public TToolEditorForm {
public:
    explicit TScrollbarEditor(::TComponent* AOwner = nullptr);

    TDuzScrollBar* Tool = nullptr;
    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabFormat = nullptr;
    ::TTabSheet* TabThumb = nullptr;
    ::TPageControl* PageFormat = nullptr;
    ::TTabSheet* TabBorder = nullptr;
    ::TTabSheet* TabBack = nullptr;
    ::TTabSheet* TabArrows = nullptr;
    ::TTabSheet* TabDisabled = nullptr;
    ::TPageControl* PageThumb = nullptr;
    ::TTabSheet* TabThumbOptions = nullptr;
    ::TTabSheet* TabThumbBorder = nullptr;
    ::TTabSheet* TabThumbPattern = nullptr;
    TNumberBox Size, Delay, ThumbSize, RoundSize;
    ::TCheckBox* CBAuto = nullptr;
    ::TCheckBox* CBArrows = nullptr;
    TButtonColor* ButtonColor1 = nullptr;
    ::TComboBox* CBBevel = nullptr;
    ::TComboBox* CBStyle = nullptr;

    void FormShow();
    // Hides the thumb size controls (the axis scroll bar's editor sizes its thumb itself).
    void HideThumbSize();
};

}  // namespace duz
