// Options editors of particular functions, each found by the class name its function
// returns: moving average, smoothing, and the period editor with "null values" or
// "complete R.M.S." added.
#pragma once

#include "chart/editors/forms/EditorRegistry.h"
#include "chart/editors/shell/FunctionEditors.h"
#include "platform/ui/ControlsFwd.h"

namespace duz {

// The control's change enables the host's Apply (not while the form fills its controls).
void EnableApplyOnChange(TBaseFunctionEditor* Editor, ::TEdit* Edit);
void EnableApplyOnChange(TBaseFunctionEditor* Editor, ::TComboBox* Combo);
void EnableApplyOnChange(TBaseFunctionEditor* Editor, ::TCheckBox* Box);

class TMovAveFuncEditor : public TBaseFunctionEditor {
public:
    explicit TMovAveFuncEditor(::TComponent* AOwner = nullptr);
    void SetFunction() override;
    void ApplyFormChanges() override;
    ::TEdit* Edit1 = nullptr;
    ::TUpDown* UpDown1 = nullptr;
    ::TComboBox* CBStyle = nullptr;
    ::TComboBox* CBAlign = nullptr;
};

class TSmoothFuncEditor : public TBaseFunctionEditor {
public:
    explicit TSmoothFuncEditor(::TComponent* AOwner = nullptr);
    void SetFunction() override;
    void ApplyFormChanges() override;
    ::TCheckBox* CBInterp = nullptr;
    ::TEdit* Edit1 = nullptr;
    ::TUpDown* UDFactor = nullptr;
};

// The period editor with "&Include Null values".
class TAverageFuncEditor : public TDuzFunctionEditor {
public:
    explicit TAverageFuncEditor(::TComponent* AOwner = nullptr);
    void SetFunction() override;
    void ApplyFormChanges() override;
    ::TCheckBox* CBNulls = nullptr;
};

// The period editor with "C&omplete R.M.S." (stored for R.M.S. and standard deviation).
class TRMSFuncEditor : public TDuzFunctionEditor {
public:
    explicit TRMSFuncEditor(::TComponent* AOwner = nullptr);
    void SetFunction() override;
    void ApplyFormChanges() override;
    ::TCheckBox* CBComplete = nullptr;
};

// Registers an options editor under the class name its functions return.
template <class F>
void RegisterFunctionOptionEditor(const char* Name)
{
    RegisterEditorForm(QString::fromLatin1(Name), [](::TComponent* Owner, TObject*) -> ::TForm* { return new F(Owner); });
}

// Registers these editors by name (RegisterDuzEditors runs it).
void RegisterFunctionOptionEditors();
void UnRegisterFunctionOptionEditors();

}  // namespace duz
