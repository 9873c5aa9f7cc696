/*
 * Lets the user edit the options of four analysis functions, one editor form per function. Each
 * editor follows the same path: SetFunction copies the values of IFunction into the controls, an
 * edit enables Apply, and ApplyFormChanges writes the controls back. Both ends cast IFunction to
 * the concrete function class, so a null or different function is left untouched. Registration
 * ties each form to a class name, and unregistration walks a separate table of the same names.
 */
#include "chart/editors/functions/AnalysisFuncEditors.h"

#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/Geometry.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/editors/functions/FunctionOptionEditors.h"
#include "chart/editors/shell/SeriesEditorPages.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/ChartValueList.h"
#include "chart/analysis/CurvFitt.h"
#include "chart/analysis/DuzDownSampling.h"
#include "chart/analysis/DuzFunci.h"
#include "platform/text/Format.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <cmath>

namespace duz {

namespace {
// Has to list the same names as RegisterAnalysisFuncEditors; a name missing here would stay
// registered after UnRegisterAnalysisFuncEditors.
const char* const kAnalysisEditors[] = {"TCustomFunctionEditor", "TSubsetFuncEditor", "TCurveFittingEditor",
                                        "TDownSamplingEditor"};

::TEdit* labelledEdit(::TComponent* Owner, ::TWinControl* Parent, const char* Name, int Top, const char* Caption)
{
    // The label is placed 4 pixels lower than the edit so that its text lines up with the text
    // inside the 21-pixel box.
    auto* edit = MakeCtl<::TEdit>(Owner, Parent, Name, 100, Top, 90, 21);
    MakeLabelFor(Owner, Parent, "", 8, Top + 4, Caption, edit);
    return edit;
}
}  // namespace

// --- custom function ---------------------------------------------------------------------

TCustomFunctionEditor::TCustomFunctionEditor(::TComponent* AOwner) : TBaseFunctionEditor(AOwner)
{
    SetName(QStringLiteral("CustomFunctionEditor"));
    EStart = labelledEdit(this, this, "EStart", 8, "&Start X:");
    EStep = labelledEdit(this, this, "EStep", 36, "S&tep:");
    ENum = labelledEdit(this, this, "ENum", 64, "&Num. points:");
    for (::TEdit* e : {EStart, EStep, ENum})
        EnableApplyOnChange(this, e);
}

void TCustomFunctionEditor::SetFunction()
{
    auto* f = dynamic_cast<TCustomDuzFunction*>(IFunction);
    if (!f)
        return;
    EStart->SetText(FloatToStr(f->StartX));
    // The step shown to the user is the function's Period; ApplyFormChanges writes it back the
    // same way.
    EStep->SetText(FloatToStr(f->Period()));
    ENum->SetText(QString::number(f->NumPoints));
}

void TCustomFunctionEditor::ApplyFormChanges()
{
    auto* f = dynamic_cast<TCustomDuzFunction*>(IFunction);
    if (!f)
        return;
    // Written one by one: a text that is no number throws there, keeping the earlier ones.
    f->StartX = StrToFloat(EStart->Text().trimmed());
    f->SetPeriod(StrToFloat(EStep->Text().trimmed()));
    // The count is read as a real number and rounded to the nearest whole one, halves going away
    // from zero: "99.6" gives 100 and "2.5" gives 3.
    f->NumPoints = int(std::lround(StrToFloat(ENum->Text().trimmed())));
}

// --- subset ------------------------------------------------------------------------------

TSubsetFuncEditor::TSubsetFuncEditor(::TComponent* AOwner) : TBaseFunctionEditor(AOwner)
{
    SetName(QStringLiteral("SubsetFuncEditor"));
    EStart = labelledEdit(this, this, "EStart", 8, "&Start:");
    EEnd = labelledEdit(this, this, "EEnd", 36, "&End:");
    CBValues = MakeListCombo(this, this, "CBValues", 100, 64, 90, {});
    MakeLabelFor(this, this, "", 8, 68, "&Values:", CBValues);
    EnableApplyOnChange(this, EStart);
    EnableApplyOnChange(this, EEnd);
    CBValues->OnChange = [this](::TObject*) { CBValuesChange(); };
}

// The host is found through Owner, so the editor has to be created with the function editor as its
// owner for that route to work. The result can be null, when there is neither a host with a series
// nor a function, and callers test for it.
TChartSeries* TSubsetFuncEditor::FunctionSeries() const
{
    if (auto* host = dynamic_cast<TDuzFuncEditor*>(Owner()); host && host->TheSeries)
        return host->TheSeries;
    return IFunction ? IFunction->ParentSeries() : nullptr;
}

// Fills the range from the function, then rebuilds the combo from the value lists of the series.
// The handler called at the end may replace that range, so the order of the two parts matters.
void TSubsetFuncEditor::SetFunction()
{
    if (auto* f = dynamic_cast<TSubsetDuzFunction*>(IFunction)) {
        EStart->SetText(FloatToStr(f->StartValue()));
        EEnd->SetText(FloatToStr(f->EndValue()));
    }
    CBValues->Items()->Clear();
    if (TChartSeries* series = FunctionSeries())
        for (int i = 0; i < series->ValuesList().Count(); ++i) {
            TChartValueList* list = series->ValuesList().Get(i);
            // Each row carries the address of its value list as an integer, which CBValuesChange
            // casts back to the same type. The addresses hold only as long as the series keeps
            // those lists, which is why the combo is emptied and refilled on each SetFunction.
            CBValues->Items()->SetObjectValue(CBValues->Items()->Add(list->Name()),
                                              reinterpret_cast<std::intptr_t>(list));
        }
    // Without a series there are no rows, and the index -1 makes the handler skip the range.
    CBValues->SetItemIndex(CBValues->Items()->Count() > 0 ? 0 : -1);
    CBValuesChange();
}

// While the mandatory list has no value source, choosing a list sets the range to its whole
// extent: a list running from 2 to 9 gives Start 2 and End 9. Once a source is set, the texts stay
// as they are.
void TSubsetFuncEditor::CBValuesChange()
{
    TChartSeries* series = FunctionSeries();
    const int row = CBValues->ItemIndex();
    if (series && row >= 0 && series->MandatoryValueList()->ValueSource().isEmpty()) {
        auto* list = reinterpret_cast<TChartValueList*>(CBValues->Items()->ObjectValue(row));
        EStart->SetText(FloatToStr(list->MinValue()));
        EEnd->SetText(FloatToStr(list->MaxValue()));
    }
    // SetFunction calls this handler too, so a fill made while CreatingForm is set must not count
    // as an edit by the user.
    if (!CreatingForm)
        EnableApply();
}

// The two numbers are parsed before the value source is written, so a text that is no number stops
// the method with the source unchanged. The source is stored by the list's name, not by its
// address.
void TSubsetFuncEditor::ApplyFormChanges()
{
    auto* f = dynamic_cast<TSubsetDuzFunction*>(IFunction);
    if (!f)
        return;
    f->SetStartValue(StrToFloat(EStart->Text().trimmed()));
    f->SetEndValue(StrToFloat(EEnd->Text().trimmed()));
    if (TChartSeries* series = FunctionSeries())
        series->MandatoryValueList()->SetValueSource(CBValues->Text());
}

// --- curve fitting -----------------------------------------------------------------------

TCurveFittingEditor::TCurveFittingEditor(::TComponent* AOwner) : TBaseFunctionEditor(AOwner)
{
    SetName(QStringLiteral("CurveFittingEditor"));
    // The groups are 150 wide and start at 4, 158 and 312, which leaves 4 pixels between
    // neighbours.
    auto group = [this](const char* Name, int Left, const char* Caption) {
        return MakeCtl<::TGroupBox>(this, this, Name, Left, 4, 150, 110, QString::fromLatin1(Caption));
    };
    // Makes one captioned number field and returns its up-down, while the edit comes back through
    // the Edit reference. MakeNumberEdit has to run first because the label and the handler both
    // use that edit.
    auto pair = [this](::TGroupBox* Group, const char* EditName, const char* UpDownName, int Top, const char* Caption,
                       int Min, int Max, ::TEdit*& Edit) {
        ::TUpDown* upDown = MakeNumberEdit(this, Group, EditName, UpDownName, 70, Top, Min, Max, Edit, 50);
        MakeLabelFor(this, Group, "", 8, Top + 4, Caption, Edit);
        // Typed values count only once the form is on screen (the form fills them itself).
        Edit->OnChange = [this](::TObject*) {
            if (FormShowing(this) && !CreatingForm)
                EnableApply();
        };
        return upDown;
    };
    GroupCalc = group("GroupCalc", 4, "&Calculate:");
    // The lower limit of -1 is a real setting here and not just a bound: it stands for no limit at
    // that end, and the "All" boxes write it.
    UDFirstCalc = pair(GroupCalc, "Edit3", "UDFirstCalc", 20, "F&irst:", -1, 32767, Edit3);
    UDLastCalc = pair(GroupCalc, "Edit4", "UDLastCalc", 48, "&Last:", -1, 32767, Edit4);
    CBAllCalc = MakeCtl<::TCheckBox>(this, GroupCalc, "CBAllCalc", 8, 80, 80, 19, QStringLiteral("&All"));
    GroupDisp = group("GroupDisp", 158, "&Display:");
    UDFirst = pair(GroupDisp, "Edit5", "UDFirst", 20, "Fi&rst:", -1, 32767, Edit5);
    UDLast = pair(GroupDisp, "Edit6", "UDLast", 48, "La&st:", -1, 32767, Edit6);
    CBAllDisp = MakeCtl<::TCheckBox>(this, GroupDisp, "CBAllDisp", 8, 80, 80, 19, QStringLiteral("All"));
    GroupPoly = group("GroupPoly", 312, "&Polynomy:");
    UDDegree = pair(GroupPoly, "Edit1", "UDDegree", 20, "&Degree:", 1, 20, Edit1);
    UDFactor = pair(GroupPoly, "Edit2", "UDFactor", 48, "&Factor:", 1, 32767, Edit2);
    // "All" (checked or not) sets both ends of its group back to every point.
    auto all = [this](::TUpDown* First, ::TUpDown* Last) {
        if (CreatingForm)
            return;
        First->SetPosition(-1);
        Last->SetPosition(-1);
        EnableApply();
    };
    // The handlers outlive the constructor, so they hold their own copy of the local lambda. The
    // up-downs are read from the members at the time of the click.
    CBAllCalc->OnClick = [this, all](::TObject*) { all(UDFirstCalc, UDLastCalc); };
    CBAllDisp->OnClick = [this, all](::TObject*) { all(UDFirst, UDLast); };
}

void TCurveFittingEditor::SetFunction()
{
    auto* f = dynamic_cast<TCustomFittingFunction*>(IFunction);
    if (!f)
        return;
    UDFirstCalc->SetPosition(f->FirstCalcPoint());
    UDLastCalc->SetPosition(f->LastCalcPoint());
    UDFirst->SetPosition(f->FirstPoint());
    UDLast->SetPosition(f->LastPoint());
    UDDegree->SetPosition(f->PolyDegree());
    UDFactor->SetPosition(f->Factor());
    // Both ends have to be -1 for the box to be checked; a range from 0 to -1 is limited at one
    // end only and leaves it clear.
    CBAllCalc->SetChecked(f->FirstCalcPoint() == -1 && f->LastCalcPoint() == -1);
    CBAllDisp->SetChecked(f->FirstPoint() == -1 && f->LastPoint() == -1);
}

// The "All" boxes are not read here, because their clicks have already put -1 into the positions
// that are written.
void TCurveFittingEditor::ApplyFormChanges()
{
    auto* f = dynamic_cast<TCustomFittingFunction*>(IFunction);
    if (!f)
        return;
    f->SetFirstCalcPoint(UDFirstCalc->Position());
    f->SetLastCalcPoint(UDLastCalc->Position());
    f->SetFirstPoint(UDFirst->Position());
    f->SetLastPoint(UDLast->Position());
    f->SetPolyDegree(UDDegree->Position());
    f->SetFactor(UDFactor->Position());
}

// --- down-sampling -----------------------------------------------------------------------

TDownSamplingEditor::TDownSamplingEditor(::TComponent* AOwner) : TBaseFunctionEditor(AOwner)
{
    SetName(QStringLiteral("DownSamplingEditor"));
    RGMethod = MakeCtl<::TRadioGroup>(this, this, "RGMethod", 8, 4, 180, 170, QStringLiteral("&Method:"));
    // The row number is cast to and from TDownSampleMethod, so these captions must stay in the
    // order of that enumeration.
    for (const char* method :
         {"Douglas", "Max", "Min", "Min Max", "Average", "Min Max First Last", "Min Max First Last Null"})
        RGMethod->Items()->Add(QString::fromLatin1(method));
    UDTolerance = MakeNumberEdit(this, this, "ETolerance", "UDTolerance", 280, 8, 0, 10000, ETolerance, 60);
    MakeLabelFor(this, this, "", 200, 12, "&Tolerance:", ETolerance);
    MakeLabelFor(this, this, "LabelReduced", 200, 40, "Reduced Count:");
    LReduced = MakeLabelFor(this, this, "LReduced", 300, 40, "0");
    RGMethod->OnClick = [this](::TObject*) {
        if (!CreatingForm)
            EnableApply();
    };
    EnableApplyOnChange(this, ETolerance);
}

// The label shows a result of the function, not a setting, so it is read again after each fill and
// each apply.
void TDownSamplingEditor::RefreshReduced()
{
    if (auto* f = dynamic_cast<TDownSamplingFunction*>(IFunction))
        LReduced->SetCaption(QString::number(f->ReducedSize));
}

void TDownSamplingEditor::SetFunction()
{
    if (auto* f = dynamic_cast<TDownSamplingFunction*>(IFunction)) {
        RGMethod->SetItemIndex(int(f->DownSampleMethod()));
        // The up-down works in whole positions, so the tolerance is rounded for display, and the
        // next Apply writes back that whole number.
        UDTolerance->SetPosition(DuzRound(f->Tolerance()));
    }
    RefreshReduced();
}

void TDownSamplingEditor::ApplyFormChanges()
{
    auto* f = dynamic_cast<TDownSamplingFunction*>(IFunction);
    if (!f)
        return;
    // The count shows what the new settings made, also when writing them failed.
    struct Refresh {
        TDownSamplingEditor* Editor;
        ~Refresh() { Editor->RefreshReduced(); }
    } refresh{this};
    // Locals are destroyed in reverse order, so EndUpdate runs before the label is refreshed, and
    // the label reads ReducedSize after the update has closed. The guard also keeps BeginUpdate
    // and EndUpdate paired when a setter throws.
    f->BeginUpdate();
    struct EndUpdate {
        TDuzFunction* Function;
        ~EndUpdate() { Function->EndUpdate(); }
    } end{f};
    // With no row chosen the index is -1, which is raised to 0, the first method.
    f->SetDownSampleMethod(TDownSampleMethod(std::max(0, RGMethod->ItemIndex())));
    f->SetTolerance(UDTolerance->Position());
}

// --- registration ------------------------------------------------------------------------

void RegisterAnalysisFuncEditors()
{
    // The text is the key a function uses to ask for its editor, so renaming the class alone does
    // not break the lookup, but changing the text does.
    RegisterFunctionOptionEditor<TCustomFunctionEditor>("TCustomFunctionEditor");
    RegisterFunctionOptionEditor<TSubsetFuncEditor>("TSubsetFuncEditor");
    RegisterFunctionOptionEditor<TCurveFittingEditor>("TCurveFittingEditor");
    RegisterFunctionOptionEditor<TDownSamplingEditor>("TDownSamplingEditor");
}

void UnRegisterAnalysisFuncEditors()
{
    for (const char* name : kAnalysisEditors)
        UnRegisterEditorForm(QString::fromLatin1(name));
}

}  // namespace duz
