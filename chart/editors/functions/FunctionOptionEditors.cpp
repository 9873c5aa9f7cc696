/*
 * Builds the option forms for moving average, smoothing, average and R.M.S. style functions and
 * registers a factory for each under its class name. A constructor makes the controls and connects
 * their change events; SetFunction then copies the settings of IFunction into the controls, and
 * ApplyFormChanges copies them back. IFunction therefore has to be set before either method runs,
 * since several bodies dereference it without a null test. Settings that belong to one function
 * class are reached through dynamic_cast, and a function of another class skips them. The change
 * handlers share the CreatingForm flag, which keeps filling the controls from counting as a user's
 * edit.
 */
#include "chart/editors/functions/FunctionOptionEditors.h"

#include "chart/canvas/Geometry.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/engine/DuzFunction.h"
#include "chart/series/AverageFunctions.h"
#include "chart/series/DispersionFunctions.h"
#include "chart/series/SmoothingFunction.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <cmath>

namespace duz {

// Every change enables the host's Apply (not while the controls are filled).
void EnableApplyOnChange(TBaseFunctionEditor* Editor, ::TEdit* Edit)
{
    // The handler keeps a raw pointer to the editor, so the editor must outlive any event of this
    // control. CreatingForm is tested when the event fires, not when it is connected. The
    // assignment replaces an earlier OnChange handler.
    Edit->OnChange = [Editor](::TObject*) {
        if (!Editor->CreatingForm)
            Editor->EnableApply();
    };
}
void EnableApplyOnChange(TBaseFunctionEditor* Editor, ::TComboBox* Combo)
{
    Combo->OnChange = [Editor](::TObject*) {
        if (!Editor->CreatingForm)
            Editor->EnableApply();
    };
}
void EnableApplyOnChange(TBaseFunctionEditor* Editor, ::TCheckBox* Box)
{
    // A VCL check box reports changes through OnClick, even when code changes Checked, so the flag
    // test also matters for the SetChecked calls in SetFunction.
    Box->OnClick = [Editor](::TObject*) {
        if (!Editor->CreatingForm)
            Editor->EnableApply();
    };
}

namespace {
// Must list the same names that RegisterFunctionOptionEditors uses. A name left out here would
// stay registered after UnRegisterFunctionOptionEditors has run.
const char* const kOptionEditors[] = {"TMovAveFuncEditor", "TSmoothFuncEditor", "TAverageFuncEditor", "TRMSFuncEditor"};
}  // namespace

TMovAveFuncEditor::TMovAveFuncEditor(::TComponent* AOwner) : TBaseFunctionEditor(AOwner)
{
    SetName(QStringLiteral("MovAveFuncEditor"));
    // MakeNumberEdit returns the up-down and fills Edit1 through its last argument, so it has to
    // run before the label and the change handler that use Edit1.
    UpDown1 = MakeNumberEdit(this, this, "Edit1", "UpDown1", 110, 8, 1, 32767, Edit1);
    MakeLabelFor(this, this, "", 8, 12, "&Period:", Edit1);
    // The order of the items is a contract: SetFunction and ApplyFormChanges treat index 1 as
    // weighted and index 2 as weighted by index.
    CBStyle = MakeListCombo(this, this, "CBStyle", 110, 36, 140, {"Normal", "Weighted", "Weighted by Index"});
    MakeLabelFor(this, this, "", 8, 40, "&Average:", CBStyle);
    // The item index is cast directly to and from TFunctionPeriodAlign, so the items must stay in
    // the order of that enum's values.
    CBAlign = MakeListCombo(this, this, "CBAlign", 110, 64, 100, {"First", "Center", "Last"});
    MakeLabelFor(this, this, "", 8, 68, "Alig&nment:", CBAlign);
    EnableApplyOnChange(this, Edit1);
    EnableApplyOnChange(this, CBStyle);
    EnableApplyOnChange(this, CBAlign);
}

void TMovAveFuncEditor::SetFunction()
{
    auto* f = dynamic_cast<TMovingAverageFunction*>(IFunction);
    UpDown1->SetPosition(DuzRound(IFunction->Period()));
    // Weighting by index wins when both flags are set, giving 2; the weighted flag alone gives 1.
    // A function that is not a TMovingAverageFunction has a null f and shows index 0.
    CBStyle->SetItemIndex(f && f->WeightedIndex() ? 2 : f && f->Weighted() ? 1 : 0);
    CBAlign->SetItemIndex(int(IFunction->PeriodAlign()));
}

void TMovAveFuncEditor::ApplyFormChanges()
{
    IFunction->SetPeriod(UpDown1->Position());
    // Both flags come from one index, so at most one is passed as true: index 2 sends false to
    // SetWeighted and true to SetWeightedIndex, while index 0 sends false to both.
    if (auto* f = dynamic_cast<TMovingAverageFunction*>(IFunction)) {
        f->SetWeighted(CBStyle->ItemIndex() == 1);
        f->SetWeightedIndex(CBStyle->ItemIndex() == 2);
    }
    // A combo without a selection reports -1; the lower bound turns that into 0, the first
    // alignment, instead of casting a negative number to the enum.
    IFunction->SetPeriodAlign(TFunctionPeriodAlign(std::max(0, CBAlign->ItemIndex())));
}

TSmoothFuncEditor::TSmoothFuncEditor(::TComponent* AOwner) : TBaseFunctionEditor(AOwner)
{
    SetName(QStringLiteral("SmoothFuncEditor"));
    CBInterp = MakeCtl<::TCheckBox>(this, this, "CBInterp", 8, 8, 150, 17, QStringLiteral("&Interpolate"));
    UDFactor = MakeNumberEdit(this, this, "Edit1", "UDFactor", 110, 34, 1, 1000, Edit1);
    MakeLabelFor(this, this, "", 8, 38, "&Factor:", Edit1);
    EnableApplyOnChange(this, CBInterp);
    EnableApplyOnChange(this, Edit1);
}

void TSmoothFuncEditor::SetFunction()
{
    // For any other function class, or a null IFunction, the cast yields null and the controls
    // keep their present state.
    if (auto* f = dynamic_cast<TSmoothingFunction*>(IFunction)) {
        CBInterp->SetChecked(f->Interpolate());
        UDFactor->SetPosition(f->Factor());
    }
}

void TSmoothFuncEditor::ApplyFormChanges()
{
    if (auto* f = dynamic_cast<TSmoothingFunction*>(IFunction)) {
        f->SetInterpolate(CBInterp->Checked());
        f->SetFactor(UDFactor->Position());
    }
}

TAverageFuncEditor::TAverageFuncEditor(::TComponent* AOwner) : TDuzFunctionEditor(AOwner)
{
    SetName(QStringLiteral("AverageFuncEditor"));
    CBNulls = MakeCtl<::TCheckBox>(this, this, "CBNulls", 8, 96, 200, 17, QStringLiteral("&Include Null values"));
    EnableApplyOnChange(this, CBNulls);
}

void TAverageFuncEditor::SetFunction()
{
    // The base version fills the inherited controls, so dropping this call would leave them
    // without the function's values.
    TDuzFunctionEditor::SetFunction();
    CBNulls->SetChecked(IFunction->IncludeNulls());
}

void TAverageFuncEditor::ApplyFormChanges()
{
    TDuzFunctionEditor::ApplyFormChanges();
    // No cast is needed, unlike in the smoothing editor, because the null setting is reached
    // through the IFunction pointer itself.
    IFunction->SetIncludeNulls(CBNulls->Checked());
}

TRMSFuncEditor::TRMSFuncEditor(::TComponent* AOwner) : TDuzFunctionEditor(AOwner)
{
    SetName(QStringLiteral("RMSFuncEditor"));
    CBComplete = MakeCtl<::TCheckBox>(this, this, "CBComplete", 8, 96, 200, 17, QStringLiteral("C&omplete R.M.S."));
    EnableApplyOnChange(this, CBComplete);
}

void TRMSFuncEditor::SetFunction()
{
    TDuzFunctionEditor::SetFunction();
    // The two classes are tested separately, and each supplies its own Complete value. For a
    // function of neither class the box is left as it was.
    if (auto* rms = dynamic_cast<TRMSFunction*>(IFunction))
        CBComplete->SetChecked(rms->Complete());
    else if (auto* deviation = dynamic_cast<TStdDeviationFunction*>(IFunction))
        CBComplete->SetChecked(deviation->Complete());
}

void TRMSFuncEditor::ApplyFormChanges()
{
    TDuzFunctionEditor::ApplyFormChanges();
    // Mirrors the tests in SetFunction, so the flag goes back to the same class it was read from;
    // a class added to one chain has to be added to the other.
    if (auto* rms = dynamic_cast<TRMSFunction*>(IFunction))
        rms->SetComplete(CBComplete->Checked());
    else if (auto* deviation = dynamic_cast<TStdDeviationFunction*>(IFunction))
        deviation->SetComplete(CBComplete->Checked());
}

void RegisterFunctionOptionEditors()
{
    // The factory captures nothing, ignores its second argument and creates a new form for the
    // given owner on each call. The name must match the one the function returns, or the lookup
    // will not find this form.
    RegisterEditorForm(QStringLiteral("TMovAveFuncEditor"),
                       [](::TComponent* Owner, TObject*) -> ::TForm* { return new TMovAveFuncEditor(Owner); });
    RegisterEditorForm(QStringLiteral("TSmoothFuncEditor"),
                       [](::TComponent* Owner, TObject*) -> ::TForm* { return new TSmoothFuncEditor(Owner); });
    RegisterEditorForm(QStringLiteral("TAverageFuncEditor"),
                       [](::TComponent* Owner, TObject*) -> ::TForm* { return new TAverageFuncEditor(Owner); });
    RegisterEditorForm(QStringLiteral("TRMSFuncEditor"),
                       [](::TComponent* Owner, TObject*) -> ::TForm* { return new TRMSFuncEditor(Owner); });
}

void UnRegisterFunctionOptionEditors()
{
    for (const char* name : kOptionEditors)
        UnRegisterEditorForm(QString::fromLatin1(name));
}

}  // namespace duz
