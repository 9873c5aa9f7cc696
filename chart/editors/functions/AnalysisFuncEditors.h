// Options editors of the analysis functions: the custom y = f(x) function, the subset,
// curve fitting and down-sampling, each found by the class name its function returns.
#pragma once

#include "chart/editors/shell/FunctionEditors.h"
#include "platform/ui/ControlsFwd.h"

namespace duz {

class TChartSeries;

// Start and step take real numbers, while the number of points is rounded to a whole one when
// applied.
class TCustomFunctionEditor : public TBaseFunctionEditor {
public:
    explicit TCustomFunctionEditor(::TComponent* AOwner = nullptr);
    void SetFunction() override;
    void ApplyFormChanges() override;
    ::TEdit* EStart = nullptr;
    ::TEdit* EStep = nullptr;
    ::TEdit* ENum = nullptr;
};

// The range and the value source belong to different objects: the first is written to the
// function, the second to the mandatory list of the series.
class TSubsetFuncEditor : public TBaseFunctionEditor {
public:
    explicit TSubsetFuncEditor(::TComponent* AOwner = nullptr);
    void SetFunction() override;
    void ApplyFormChanges() override;
    // Runs on a user's choice and also at the end of SetFunction.
    void CBValuesChange();
    // The series the function feeds (the hosting function editor's, else the function's).
    TChartSeries* FunctionSeries() const;
    ::TEdit* EStart = nullptr;
    ::TEdit* EEnd = nullptr;
    ::TComboBox* CBValues = nullptr;
};

// The up-down positions are what is loaded and applied. Edit3 and Edit4 belong to the calculated
// range, Edit5 and Edit6 to the displayed one, Edit1 and Edit2 to degree and factor.
class TCurveFittingEditor : public TBaseFunctionEditor {
public:
    explicit TCurveFittingEditor(::TComponent* AOwner = nullptr);
    void SetFunction() override;
    void ApplyFormChanges() override;
    ::TGroupBox* GroupCalc = nullptr;
    ::TEdit* Edit3 = nullptr;
    ::TUpDown* UDFirstCalc = nullptr;
    ::TEdit* Edit4 = nullptr;
    ::TUpDown* UDLastCalc = nullptr;
    ::TCheckBox* CBAllCalc = nullptr;
    ::TGroupBox* GroupDisp = nullptr;
    ::TEdit* Edit5 = nullptr;
    ::TUpDown* UDFirst = nullptr;
    ::TEdit* Edit6 = nullptr;
    ::TUpDown* UDLast = nullptr;
    ::TCheckBox* CBAllDisp = nullptr;
    ::TGroupBox* GroupPoly = nullptr;
    ::TEdit* Edit1 = nullptr;
    ::TUpDown* UDDegree = nullptr;
    ::TEdit* Edit2 = nullptr;
    ::TUpDown* UDFactor = nullptr;
};

// Applying groups the method and the tolerance into one update of the function.
class TDownSamplingEditor : public TBaseFunctionEditor {
public:
    explicit TDownSamplingEditor(::TComponent* AOwner = nullptr);
    void SetFunction() override;
    void ApplyFormChanges() override;
    void RefreshReduced();
    ::TRadioGroup* RGMethod = nullptr;
    ::TEdit* ETolerance = nullptr;
    ::TUpDown* UDTolerance = nullptr;
    ::TLabel* LReduced = nullptr;
};

// Pairs with the call below, which takes away the same four names.
void RegisterAnalysisFuncEditors();
void UnRegisterAnalysisFuncEditors();

}  // namespace duz
