// Options editors of the financial and indicator functions (ADX, OHLC compression, MACD,
// CLV, money flow, RVI, alligator, Bollinger bands, exponential average, OBV, CCI, PVO
// and parabolic SAR), each found by the class name its function returns.
#pragma once

#include "chart/editors/shell/FunctionEditors.h"
#include "platform/ui/ControlsFwd.h"

#include <functional>
#include <utility>
#include <vector>

namespace duz {

// Forward declarations are enough because this header handles these three types only through
// pointers; a source file that creates or dereferences one needs its full definition.
class TButtonColor;
class TButtonPen;
class TDuzPen;

// An options editor whose tabs host a pen editor each, made on the tab's first visit.
class TPenTabsFuncEditor : public TBaseFunctionEditor {
public:
    explicit TPenTabsFuncEditor(::TComponent* AOwner = nullptr);
    ::TPageControl* PageControl1 = nullptr;

protected:
    ::TTabSheet* AddPenTab(const char* Name, const char* Caption, std::function<TDuzPen*()> Pen);
    // Makes the pen editor of the active tab, when it has none yet.
    void ShowActivePen();

private:
    // Each entry pairs a tab with a callable instead of a pen pointer, so the pen is looked up
    // when the callable runs, not when the entry is stored. Whatever a callable captures has to
    // stay valid as long as its entry does.
    std::vector<std::pair<::TTabSheet*, std::function<TDuzPen*()>>> FPens;
};

// Joins the inherited pen tabs with a period field. TPenTabsFuncEditor declares neither
// SetFunction nor ApplyFormChanges, so the two overrides here replace what TBaseFunctionEditor
// declares.
class TADXFuncEditor : public TPenTabsFuncEditor {
public:
    explicit TADXFuncEditor(::TComponent* AOwner = nullptr);
    void SetFunction() override;
    void ApplyFormChanges() override;
    ::TEdit* EPeriod = nullptr;
    ::TUpDown* UDPeriod = nullptr;
};

class TCompressFuncEditor : public TBaseFunctionEditor {
public:
    explicit TCompressFuncEditor(::TComponent* AOwner = nullptr);
    void SetFunction() override;
    void ApplyFormChanges() override;
    ::TRadioButton* RadioDate = nullptr;
    ::TComboBox* CBDatePeriod = nullptr;
    ::TRadioButton* RadioTime = nullptr;
    ::TComboBox* CBTimePeriod = nullptr;
    ::TRadioButton* RadioPoints = nullptr;
    ::TEdit* ENum = nullptr;
    ::TUpDown* UpDown1 = nullptr;
};

class TMACDFuncEditor : public TBaseFunctionEditor {
public:
    explicit TMACDFuncEditor(::TComponent* AOwner = nullptr);
    void SetFunction() override;
    void ApplyFormChanges() override;
    ::TEdit* ENum = nullptr;
    ::TUpDown* UpDown1 = nullptr;
    ::TEdit* Edit1 = nullptr;
    ::TUpDown* UpDown2 = nullptr;
    ::TEdit* Edit2 = nullptr;
    ::TUpDown* UpDown3 = nullptr;
    // The pen buttons start as null, so they must be built before any code uses them.
    TButtonPen* BHistogram = nullptr;
    TButtonPen* BMACD = nullptr;
    TButtonPen* BMACDExp = nullptr;
};

// The volume-series combo of the CLV, money-flow and OBV editors: "(none)" first, the
// function's own series left out.
class TVolumeFuncEditor : public TBaseFunctionEditor {
public:
    explicit TVolumeFuncEditor(::TComponent* AOwner = nullptr);
    void SetFunction() override;
    void ApplyFormChanges() override;
    ::TComboBox* CBVolume = nullptr;
};

// Both overrides replace those of TVolumeFuncEditor under virtual dispatch, so the inherited
// volume combo is handled only if they call the TVolumeFuncEditor versions by name or do that work
// themselves.
class TCLVFuncEditor : public TVolumeFuncEditor {
public:
    explicit TCLVFuncEditor(::TComponent* AOwner = nullptr);
    void SetFunction() override;
    void ApplyFormChanges() override;
    ::TCheckBox* CBAccumulate = nullptr;
};

// Declares no ApplyFormChanges, so applying this form runs the TCLVFuncEditor version. A control
// added here whose value should be stored at that point needs an override or a handler of its own.
class TMoneyFlowFuncEditor : public TCLVFuncEditor {
public:
    explicit TMoneyFlowFuncEditor(::TComponent* AOwner = nullptr);
    void SetFunction() override;
    // Takes no sender argument, while the OnChange handlers of this library receive a TObject
    // pointer, so connecting it takes a small wrapper such as a lambda.
    void CBSeriesStyleChange();
    ::TComboBox* CBSeriesStyle = nullptr;
    ::TGroupBox* GroupColors = nullptr;
    TButtonColor* BUpColor = nullptr;
    TButtonColor* BDownColor = nullptr;
    TButtonPen* ButtonPen1 = nullptr;

private:
    void EnableStyleButtons();
};

class TRVIFuncEditor : public TBaseFunctionEditor {
public:
    explicit TRVIFuncEditor(::TComponent* AOwner = nullptr);
    void SetFunction() override;
    void ApplyFormChanges() override;
    ::TEdit* EPeriod = nullptr;
    ::TUpDown* UDPeriod = nullptr;
    TButtonPen* BSignal = nullptr;
};

// Only SetFunction is overridden. Neither this class nor TPenTabsFuncEditor declares
// ApplyFormChanges, so an apply call goes to TBaseFunctionEditor.
class TAlligatorFuncEditor : public TPenTabsFuncEditor {
public:
    explicit TAlligatorFuncEditor(::TComponent* AOwner = nullptr);
    void SetFunction() override;
    ::TTabSheet* TabJaw = nullptr;
    ::TTabSheet* TabTeeth = nullptr;
    ::TTabSheet* TabLips = nullptr;
};

class TBollingerFuncEditor : public TPenTabsFuncEditor {
public:
    explicit TBollingerFuncEditor(::TComponent* AOwner = nullptr);
    void SetFunction() override;
    void ApplyFormChanges() override;
    ::TEdit* ENum = nullptr;
    ::TUpDown* UpDown1 = nullptr;
    ::TCheckBox* CheckBox1 = nullptr;
    ::TEdit* Edit1 = nullptr;
};

// Edit1 has no up-down beside it, so there is no ready integer position to read as in
// TMovAveFuncEditor; its value has to come from the text.
class TExpAveFuncEditor : public TBaseFunctionEditor {
public:
    explicit TExpAveFuncEditor(::TComponent* AOwner = nullptr);
    void SetFunction() override;
    void ApplyFormChanges() override;
    ::TEdit* Edit1 = nullptr;
    ::TComboBox* CBAlign = nullptr;
};

// Adds only a constructor: filling and applying are wholly those of TVolumeFuncEditor, so a change
// to either method there also changes this form.
class TOBVFuncEditor : public TVolumeFuncEditor {
public:
    explicit TOBVFuncEditor(::TComponent* AOwner = nullptr);
};

class TCCIFuncEditor : public TBaseFunctionEditor {
public:
    explicit TCCIFuncEditor(::TComponent* AOwner = nullptr);
    void SetFunction() override;
    void ApplyFormChanges() override;
    ::TEdit* EConst = nullptr;
    ::TEdit* EPeriod = nullptr;
    ::TUpDown* UDPeriod = nullptr;
};

class TPVOFuncEditor : public TBaseFunctionEditor {
public:
    explicit TPVOFuncEditor(::TComponent* AOwner = nullptr);
    void SetFunction() override;
    void ApplyFormChanges() override;
    ::TEdit* EPeriod = nullptr;
    ::TUpDown* UDPeriod = nullptr;
    ::TEdit* Edit1 = nullptr;
    ::TUpDown* UDPeriod2 = nullptr;
    ::TCheckBox* CBPercent = nullptr;
};

// Neither edit has an up-down, so both values have to be read from text, and no up-down range
// limits what is typed.
class TSARFuncEditor : public TBaseFunctionEditor {
public:
    explicit TSARFuncEditor(::TComponent* AOwner = nullptr);
    void SetFunction() override;
    void ApplyFormChanges() override;
    ::TEdit* EAccel = nullptr;
    ::TEdit* EMaxStep = nullptr;
};

void RegisterFinancialFuncEditors();
void UnRegisterFinancialFuncEditors();

}  // namespace duz
