/*
 * Lets the user give a series a function, choose the series it calculates from and set its
 * options. TDuzFuncEditor is the host: choosing a function creates it on the series and embeds the
 * options form registered for its class, while the source series wait for Apply. Options forms
 * derive from TBaseFunctionEditor, which loads the function from the form's tag when shown and
 * writes it back in its close query; the host's Apply calls that same handler without closing
 * anything. Rows in the lists carry class or series pointers as integers, and these, not the
 * captions, identify what was chosen. CreatingForm and Filling mark the times when code fills the
 * controls, so that Apply is not offered for it.
 */
#include "chart/editors/shell/FunctionEditors.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/Geometry.h"
#include "chart/editors/pages/AxisRangeDialogs.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/editors/shell/Gallery.h"
#include "chart/editors/forms/SelectList.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartLists.h"
#include "chart/engine/DuzFunction.h"
#include "chart/engine/SeriesCreate.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/SeriesSource.h"
#include "platform/sys/ScopeExit.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"

#include <cmath>
#include <functional>

namespace duz {

// Walks the tree of components below the series' owner and lists the series that may serve as its
// source. Items2 receives each candidate, Items leaves out those already in use unless AddCurrent
// is set. With A in use among A, B and C and AddCurrent false, Items2 gets A, B, C and Items gets
// B, C. Rows are appended, so the caller clears the lists first; a series without an owner adds
// nothing.
void FillSeriesSources(::TStrings* Items, ::TStrings* Items2, TChartSeries* ASeries, bool AddCurrent)
{
    if (!ASeries)
        return;
    duz::TComponent* owner = ASeries->Owner();
    if (!owner)
        return;
    TCustomAxisPanel* chart = ASeries->ParentChart();
    // Held in a std::function because the lambda calls itself by name through the captured
    // reference.
    std::function<void(duz::TComponent*)> visit = [&](duz::TComponent* Parent) {
        for (int i = 0; i < Parent->ComponentCount(); ++i) {
            duz::TComponent* c = Parent->Components(i);
            // The series itself and internal ones are left out. The chart has the last word on the
            // rest, but a series that is in no chart skips that test.
            if (auto* candidate = dynamic_cast<TChartSeries*>(c);
                candidate && candidate != ASeries && !candidate->IInternalUse && (!chart || chart->IsValidDataSource(ASeries, candidate))) {
                const QString text = SeriesTitleOrName(candidate, true);
                if (Items2)
                    Items2->SetObjectValue(Items2->Add(text), ObjectToTag(candidate));
                const bool current = ASeries->HasDataSources() && ASeries->DataSources()->IndexOf(candidate) >= 0;
                if (Items && (AddCurrent || !current))
                    Items->SetObjectValue(Items->Add(text), ObjectToTag(candidate));
            }
            // Goes down into each component, accepted or not, so a series nested below another
            // component is found too.
            visit(c);
        }
    };
    visit(owner);
}

}  // namespace duz

// --- the functions list -------------------------------------------------------------------

namespace duz {

void FillDuzFunctions(::TComboBox* Combo)
{
    Combo->Items()->Clear();
    // The value 0 is what FunctionClass later turns into a null pointer, meaning no function.
    Combo->Items()->SetObjectValue(Combo->Items()->Add(DuzMsg_FunctionNone), 0);
    std::vector<const TClassInfo*> seen;
    TDuzSeriesTypes& types = CheckDuzSeriesTypes();
    for (int i = 0; i < types.Count(); ++i) {
        TDuzSeriesType* type = types.Get(i);
        // Types that pair a function with a series class are passed over, and a function class
        // registered more than once gets one row, captioned by the first such type.
        if (!type->FunctionClass || type->SeriesClass ||
            std::find(seen.begin(), seen.end(), type->FunctionClass) != seen.end())
            continue;
        seen.push_back(type->FunctionClass);
        Combo->Items()->SetObjectValue(Combo->Items()->Add(type->Caption()),
                                       reinterpret_cast<std::intptr_t>(type->FunctionClass));
    }
}

// --- options editors ----------------------------------------------------------------------

TBaseFunctionEditor::TBaseFunctionEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("BaseFunctionEditor"));
    SetAlign(alClient);
    SetClientWidth(360);
    SetClientHeight(180);
    PanelButtons = MakeFlatPanel(this, this, "PanelButtons", alBottom, 0, 146, 360, 34);
    // Hidden because the host has its own Apply button; EditFunction shows the panel when the form
    // runs as a dialog.
    PanelButtons->Hide();
    Button1 = MakeCtl<::TButton>(this, PanelButtons, "Button1", 190, 4, 75, 25, QStringLiteral("OK"));
    Button1->SetModalResult(mrOk);
    Button2 = MakeCtl<::TButton>(this, PanelButtons, "Button2", 272, 4, 75, 25, QStringLiteral("Cancel"));
    Button2->SetModalResult(mrCancel);
    Button2->SetCancel(true);
    Button2->SetDefault(true);
    OnShow = [this](::TObject*) { FormShow(); };
    OnCloseQuery = [this](::TObject*, bool& CanClose) { FormCloseQuery(CanClose); };
}

TBaseFunctionEditor::~TBaseFunctionEditor()
{
    // The handlers capture this, so they are cleared before the base destructor runs and could
    // call into a form already partly gone.
    OnShow = nullptr;
    OnCloseQuery = nullptr;
}

void TBaseFunctionEditor::FormShow()
{
    CreatingForm = true;
    // The function travels in the form's tag, so whoever shows the form must set the tag before.
    // Without one the controls keep their initial state.
    IFunction = TagObject<TDuzFunction>(this);
    if (IFunction) {
        SetFunction();
        // Filling the controls may have enabled the host's Apply although the user changed
        // nothing, so it is turned off after SetFunction.
        if (auto* host = dynamic_cast<TDuzFuncEditor*>(Owner()))
            host->BApply->SetEnabled(false);
    }
    CreatingForm = false;
}

void TBaseFunctionEditor::FormCloseQuery(bool& CanClose)
{
    CanClose = true;
    auto* host = dynamic_cast<TDuzFuncEditor*>(Owner());
    // With no function in the tag but a class chosen in the host, one is created now, so that the
    // options have something to be written to.
    if (!IFunction && host && host->TheSeries && host->FunctionClass())
        IFunction = CreateNewDuzFunction(host->TheSeries, *host->FunctionClass());
    if (!IFunction)
        return;
    IFunction->BeginUpdate();
    // A text that is no number, or a value the function refuses, stops the apply (the
    // hosting editor's Apply, or the dialog's OK) and is reported by whoever runs the event;
    // the bracket still ends, so the function recalculates with what was written before.
    // The dialog left without OK is told the error too but closes all the same: else a
    // bad text would hold Cancel, Escape and the close box until it was put right.
    try {
        ApplyFormChanges();
    } catch (const std::exception& e) {
        IFunction->EndUpdate();
        if (!Modal() || ModalResult() != mrCancel)
            throw;
        EventGuard::ReportEscaped(QString::fromUtf8(e.what()));
        return;
    } catch (...) {
        IFunction->EndUpdate();
        throw;
    }
    IFunction->EndUpdate();
    // A function whose parent series currently has none is linked to it again; a series that
    // already has a function keeps it.
    if (TChartSeries* series = IFunction->ParentSeries(); series && !series->FunctionType())
        series->SetFunction(IFunction);
}

void TBaseFunctionEditor::EnableApply()
{
    if (auto* host = dynamic_cast<TDuzFuncEditor*>(Owner()))
        host->BApply->SetEnabled(true);
}

void TBaseFunctionEditor::FillSeries(::TStrings* Items)
{
    TChartSeries* series = IFunction ? IFunction->ParentSeries() : nullptr;
    TCustomAxisPanel* chart = series ? series->ParentChart() : nullptr;
    if (!chart)
        return;
    // The two lists run in parallel: the text at position i belongs to the object at position i.
    QStringList texts;
    std::vector<duz::TObject*> objects;
    FillSeriesItems(texts, objects, chart->SeriesList().Items(), true);
    for (int i = 0; i < texts.size(); ++i)
        Items->SetObjectValue(Items->Add(texts[i]), ObjectToTag(objects[std::size_t(i)]));
}

TDuzFunctionEditor::TDuzFunctionEditor(::TComponent* AOwner) : TBaseFunctionEditor(AOwner)
{
    SetName(QStringLiteral("DuzFunctionEditor"));
    // The row numbers have a meaning throughout this class: 0 is all points, 1 a number of points,
    // 2 a range. Reordering the items would change what gets stored.
    CBStyle = MakeListCombo(this, this, "CBStyle", 130, 8, 170, {"All points", "Every number of points", "Every range"});
    MakeCtl<::TLabel>(this, this, "Label2", 8, 12, 118, 13, QStringLiteral("&Calculate using:"))->SetFocusControl(CBStyle);
    ENum = MakeCtl<::TEdit>(this, this, "ENum", 130, 36, 80, 21);
    ENum->SetText(QStringLiteral("0"));
    ENum->SetEnabled(false);
    MakeCtl<::TLabel>(this, this, "Label3", 8, 40, 118, 13, QStringLiteral("&Number of points:"))->SetFocusControl(ENum);
    BChange = MakeCtl<::TButton>(this, this, "BChange", 216, 34, 84, 25, QStringLiteral("&Change..."));
    BChange->SetEnabled(false);
    CBAlign = MakeListCombo(this, this, "CBAlign", 130, 64, 100, {"First", "Center", "Last"});
    MakeCtl<::TLabel>(this, this, "Label1", 8, 68, 118, 13, QStringLiteral("&Alignment:"))->SetFocusControl(CBAlign);
    CBStyle->OnChange = [this](::TObject*) { CBStyleChange(); };
    ENum->OnChange = [this](::TObject*) {
        if (!CreatingForm)
            EnableApply();
    };
    CBAlign->OnChange = [this](::TObject*) {
        if (!CreatingForm)
            EnableApply();
    };
    BChange->OnClick = [this](::TObject*) { BChangeClick(); };
}

void TDuzFunctionEditor::SetFunction()
{
    // A moving function is never shown as a range; its period is read as a number of points. So
    // range style with period 5 gives row 2 for an ordinary function and row 1 for a moving one,
    // while a period of 0, or one that rounds to 0 such as 0.4, gives row 0 in points style.
    const bool moving = dynamic_cast<TDuzMovingFunction*>(IFunction) != nullptr;
    int style = 0;
    if (IFunction->PeriodStyle() == psRange && !moving)
        style = 2;
    else if (DuzRound64(IFunction->Period()) != 0)
        style = 1;
    CBStyle->SetItemIndex(style);
    CBAlign->SetItemIndex(int(IFunction->PeriodAlign()));
    // Called directly to bring the number box and the Change button into line with the row just
    // set.
    CBStyleChange();
}

void TDuzFunctionEditor::CBStyleChange()
{
    const int style = CBStyle->ItemIndex();
    ENum->SetEnabled(style > 0);
    BChange->SetEnabled(style == 2);
    const double period = IFunction ? IFunction->Period() : 0;
    // Writing the number box would otherwise enable Apply through its OnChange. The earlier value
    // is put back afterwards, so the test at the end still tells a user's choice from the loading
    // of the form.
    const bool creating = std::exchange(CreatingForm, true);
    if (style <= 0)
        ENum->SetText(QString());
    else if (style == 1)
        ENum->SetText(QString::number(std::max<std::int64_t>(0, DuzRound64(period))));
    else
        ENum->SetText(FloatToStr(period));
    CreatingForm = creating;
    // CanFocus is asked first because a control on a form that is not showing yet cannot take the
    // focus.
    if (ENum->Enabled() && ENum->CanFocus())
        ENum->SetFocus();
    if (!CreatingForm)
        EnableApply();
}

void TDuzFunctionEditor::BChangeClick()
{
    TAxisIncrement dialog(this);
    TChartSeries* series = IFunction ? IFunction->ParentSeries() : nullptr;
    auto* source = series ? dynamic_cast<TChartSeries*>(series->DataSource()) : nullptr;
    // The step is offered as a date and time only if the source series has date-time X values;
    // with no function, series or source it is a plain number.
    dialog.IsDateTime = source && source->XValues()->DateTime();
    dialog.IsExact = true;
    dialog.Increment = IFunction ? IFunction->Period() : 0;
    dialog.IStep = int(FindDateTimeStep(dialog.Increment));
    dialog.SetCaption(DuzMsg_PeriodRange);
    PositionToCenter(&dialog);
    DuzTranslateControl(&dialog);
    // Only the text changes here; the function receives the new period in ApplyFormChanges.
    if (dialog.ShowModal() == mrOk)
        ENum->SetText(FloatToStr(dialog.Increment));
}

void TDuzFunctionEditor::ApplyFormChanges()
{
    TBaseFunctionEditor::ApplyFormChanges();
    // FormCloseQuery calls this only with a function at hand. Alignment, style and period are set
    // within one update, so the function does not recalculate between them with a mixture of old
    // and new values.
    IFunction->BeginUpdate();
    IFunction->SetPeriodAlign(TFunctionPeriodAlign(std::max(0, CBAlign->ItemIndex())));
    IFunction->SetPeriodStyle(CBStyle->ItemIndex() == 2 ? psRange : psNumPoints);
    // Stored as typed: the function itself counts the points of a fractional period.
    double period = 0;
    // Row 0 empties the number box, so its text does not parse and the period becomes 0, which
    // SetFunction reads back as "All points". Other text that is no number ends up as 0 too.
    if (!TryStrToFloat(ENum->Text(), period))
        period = 0;
    IFunction->SetPeriod(period);
    IFunction->EndUpdate();
}

// --- the function source editor -----------------------------------------------------------

TDuzFuncEditor::TDuzFuncEditor(::TComponent* AOwner) : TBaseSourceEditor(AOwner)
{
    SetName(QStringLiteral("DuzFuncEditor"));
    LLabel->SetCaption(QStringLiteral("&Functions:"));
    // Sorting means a row's position says nothing about its function, so the code here finds rows
    // by the class stored in them, or the "none" row by its caption.
    CBSources->SetSorted(true);
    FillDuzFunctions(CBSources);
    SpeedButton1 = MakeCtl<::TButton>(this, Pan, "SpeedButton1", 274, 5, 24, 23, QStringLiteral("..."));
    PageControl1 = MakeCtl<::TPageControl>(this, this, "PageControl1", 0, 34, 420, 200);
    PageControl1->SetAlign(alClient);
    TabSource = MakeSheet(this, PageControl1, "TabSource", "Source Series");
    TabOptions = MakeSheet(this, PageControl1, "TabOptions", "Options");
    PanSingle = MakeFlatPanel(this, TabSource, "PanSingle", alTop, 0, 0, 410, 100);
    CBSingle = MakeCtl<::TComboBox>(this, PanSingle, "CBSingle", 70, 8, 180, 21);
    CBSingle->SetStyle(csDropDownList);
    // It lists series titles.
    TranslateExclude = {CBSingle};
    MakeCtl<::TLabel>(this, PanSingle, "Label1", 8, 12, 60, 13, QStringLiteral("&Series:"))->SetFocusControl(CBSingle);
    CBValues = MakeCtl<::TComboBox>(this, PanSingle, "CBValues", 70, 36, 180, 21);
    CBValues->SetStyle(csDropDownList);
    CBValues->SetEnabled(false);
    LValues = MakeCtl<::TLabel>(this, PanSingle, "LValues", 8, 40, 60, 13, QStringLiteral("&Values:"));
    LValues->SetFocusControl(CBValues);
    BNone = MakeCtl<::TButton>(this, PanSingle, "BNone", 258, 7, 70, 24, QStringLiteral("&None"));
    BNone->SetEnabled(false);
    // Both timers fire once: the handler turns its timer off first. They put off the page change
    // until the event that started them has finished, when the forms have been placed on their
    // pages.
    Timer1 = new ::TTimer(this);
    Timer1->SetInterval(1);
    Timer1->SetEnabled(false);
    Timer2 = new ::TTimer(this);
    Timer2->SetInterval(1);
    Timer2->SetEnabled(false);
    // Cleared first, so that a tab already active is laid out anew.
    Timer1->OnTimer = [this](::TObject*) {
        Timer1->SetEnabled(false);
        PageControl1->SetActivePage(nullptr);
        PageControl1->SetActivePage(TabOptions);
    };
    Timer2->OnTimer = [this](::TObject*) {
        Timer2->SetEnabled(false);
        PageControl1->SetActivePage(nullptr);
        PageControl1->SetActivePage(TabSource);
    };
    CBSources->OnChange = [this](::TObject*) { CBFunctionsChange(); };
    CBSingle->OnChange = [this](::TObject*) { CBSingleChange(); };
    CBValues->OnChange = [this](::TObject*) { BApply->SetEnabled(true); };
    BNone->OnClick = [this](::TObject*) {
        CBSingle->SetItemIndex(-1);
        CBSingleChange();
    };
    BApply->OnClick = [this](::TObject*) { BApplyClick(); };
    SpeedButton1->OnClick = [this](::TObject*) {
        const TClassInfo* cls = GetChartGalleryFunction(this);
        if (!cls)
            return;
        // The gallery returns a class, which is looked up among the rows; a class that is not
        // listed leaves the selection as it was.
        for (int i = 0; i < CBSources->Items()->Count(); ++i)
            if (CBSources->Items()->ObjectValue(i) == reinterpret_cast<std::intptr_t>(cls))
                CBSources->SetItemIndex(i);
        CBFunctionsChange();
    };
    OnShow = [this](::TObject*) { FuncFormShow(); };
}

TDuzFuncEditor::~TDuzFuncEditor()
{
    OnShow = nullptr;
    // The chart holds a pointer to this form as a listener and must not keep it once the form is
    // destroyed.
    if (FListening)
        FListening->RemoveListener(this);
}

const TClassInfo* TDuzFuncEditor::FunctionClass() const
{
    // Null has two sources, no selected row and the "none" row with its value 0; callers treat
    // them alike.
    const int row = CBSources->ItemIndex();
    return row < 0 ? nullptr : reinterpret_cast<const TClassInfo*>(CBSources->Items()->ObjectValue(row));
}

::TForm* TDuzFuncEditor::CreateFunctionEditor(::TComponent* AOwner, const QString& AClassName)
{
    return AClassName.isEmpty() ? nullptr : DuzCreateEditorForm(AClassName, AOwner, nullptr);
}

// Runs a function's options form as a dialog of its own, outside the host. The result is true only
// for OK, and false also when the function names no editor or none can be created.
bool TDuzFuncEditor::EditFunction(::TComponent* AOwner, TDuzFunction* AFunction)
{
    std::unique_ptr<::TForm> form(CreateFunctionEditor(AOwner, AFunction->GetEditorClass()));
    if (!form)
        return false;
    // The unique_ptr deletes the form at the end, so it is taken off its owner's list to have a
    // single owner.
    if (form->Owner())
        form->Owner()->RemoveComponent(form.get());
    // Options forms fill their parent by default, which suits a tab page but not a separate
    // window.
    form->SetAlign(alNone);
    form->SetTag(ObjectToTag(AFunction));
    if (auto* base = dynamic_cast<TBaseFunctionEditor*>(form.get()))
        base->PanelButtons->Show();
    return form->ShowModal() == mrOk;
}

void TDuzFuncEditor::SetValueListCombo(TChartSeries* Series, ::TComboBox* Combo)
{
    // An empty value source selects the first row; a name that is not in the list gives -1, no
    // selection.
    const QString source = Series->MandatoryValueList()->ValueSource();
    Combo->SetItemIndex(source.isEmpty() ? 0 : Combo->Items()->IndexOf(source));
}

void TDuzFuncEditor::FuncFormShow()
{
    FormShow();
    PageControl1->SetActivePage(TabSource);
    // The comparison keeps a second showing from adding this form to the same chart's listeners
    // again.
    if (TheSeries && TheSeries->ParentChart() && FListening != TheSeries->ParentChart()) {
        FListening = TheSeries->ParentChart();
        FListening->AddListener(this);
    }
    // Created at the first showing and kept. Until then ISources is null, which is why other
    // methods test it before filling the lists.
    if (!ISources) {
        ISources = new TSelectListForm(this);
        for (::TListBox* list : {ISources->FromList, ISources->ToList})
            list->SetTop(list->Top() + 5);
        ISources->SetTop(ISources->Top() + 8);
        ISources->SetAlign(alClient);
        // Only offers Apply: choosing the function again would remake the options form and
        // lose options typed but not yet applied.
        ISources->OnChange = [this](::TObject*) { BApply->SetEnabled(true); };
        AddFormTo(ISources, TabSource);
        DuzTranslateControl(ISources);
    }
    if (!TheSeries)
        return;
    FillSeries();
    int row = 0;
    // Choosing the row of the class the series already has lets TryCreateNewFunction, run by
    // CBFunctionsChange below, leave the present function and its settings untouched.
    if (TDuzFunction* f = TheSeries->FunctionType())
        for (int i = 0; i < CBSources->Items()->Count(); ++i)
            if (CBSources->Items()->ObjectValue(i) == reinterpret_cast<std::intptr_t>(&f->ClassInfo()))
                row = i;
    if (!TheSeries->FunctionType())
        row = std::max(0, CBSources->Items()->IndexOf(DuzMsg_FunctionNone));
    CBSources->SetItemIndex(row);
    CBFunctionsChange();
    // CBFunctionsChange has set Apply its own way, so the opening state is decided after it:
    // enabled only for a series with neither function nor source.
    BApply->SetEnabled(!TheSeries->FunctionType() && !TheSeries->DataSource());
    ISources->EnableButtons();
}

void TDuzFuncEditor::FillSeries()
{
    CBSingle->Items()->Clear();
    ISources->FromList->Items()->Clear();
    // Passing false keeps sources in use out of the available list, while the single chooser gets
    // them all, since it must be able to show the current one.
    FillSeriesSources(ISources->FromList->Items(), CBSingle->Items(), TheSeries, false);
    ISources->ToList->Items()->Clear();
    if (TheSeries->HasDataSources())
        for (duz::TComponent* c : TheSeries->DataSources()->List)
            if (auto* s = dynamic_cast<TChartSeries*>(c)) {
                ISources->ToList->Items()->SetObjectValue(ISources->ToList->Items()->Add(SeriesTitleOrName(s, true)),
                                                         ObjectToTag(s));
                // Runs backwards so that deleting a row does not shift those still to be looked
                // at.
                for (int i = ISources->FromList->Items()->Count() - 1; i >= 0; --i)
                    if (ISources->FromList->Items()->ObjectValue(i) == ObjectToTag(s))
                        ISources->FromList->Items()->Delete(i);
            }
    if (!PanSingle->Visible())
        return;
    auto* first = dynamic_cast<TChartSeries*>(TheSeries->DataSource());
    int row = -1;
    for (int i = 0; first && i < CBSingle->Items()->Count(); ++i)
        if (CBSingle->Items()->ObjectValue(i) == ObjectToTag(first))
            row = i;
    // CBSingleChange is needed to list the new source's values, but Filling keeps it from offering
    // Apply for a change the user did not make.
    if (row != CBSingle->ItemIndex()) {
        CBSingle->SetItemIndex(row);
        Filling = true;
        CBSingleChange();
        Filling = false;
    }
    // CBSingleChange has selected the first value; this replaces it with the one the series really
    // uses.
    if (row >= 0)
        SetValueListCombo(TheSeries, CBValues);
}

// Makes the series' function match the chosen class. The same class keeps the existing function
// with its settings, another class replaces it, and "none" only removes it. Choosing a class calls
// this at once, but choosing "none" does not: there the function stays until Apply.
void TDuzFuncEditor::TryCreateNewFunction()
{
    const TClassInfo* cls = FunctionClass();
    TDuzFunction* current = TheSeries->FunctionType();
    if (current && cls && &current->ClassInfo() == cls)
        return;
    if (current)
        TheSeries->SetFunction(nullptr);
    if (cls) {
        CreateNewDuzFunction(TheSeries, *cls);
        BApply->SetEnabled(false);
    }
}

void TDuzFuncEditor::CBFunctionsChange()
{
    CBSourcesChange();
    const TClassInfo* cls = FunctionClass();
    TabOptions->SetTabVisible(cls != nullptr);
    if (cls && TheSeries) {
        TryCreateNewFunction();
        // A throwaway instance, made without an owner and freed at the end of this block, is asked
        // what sources and which editor the class wants. A class without a factory gives no sample
        // and is treated as one that takes a list of series and has no options.
        std::unique_ptr<duz::TObject> probe(cls->Factory ? cls->Factory(nullptr) : nullptr);
        auto* sample = dynamic_cast<TDuzFunction*>(probe.get());
        const bool noSource = sample && sample->NoSourceRequired;
        PanSingle->SetVisible(sample && !noSource && sample->SingleSource);
        // The panel was shown only if there is a sample, so the test before it also protects the
        // access to HideSourceList.
        const bool values = PanSingle->Visible() && !sample->HideSourceList;
        LValues->SetVisible(values);
        CBValues->SetVisible(values);
        // The old options form belongs to the previous choice; what was typed there and not
        // applied goes with it.
        delete IOptions;
        IOptions = nullptr;
        const QString editor = sample ? sample->GetEditorClass() : QString();
        if (!editor.isEmpty())
            IOptions = CreateFunctionEditor(this, editor);
        if (IOptions) {
            DuzTranslateControl(IOptions);
            IOptions->SetAlign(alClient);
            // The form is given the series' function, so TryCreateNewFunction has to run before
            // this point.
            AddFormTo(IOptions, TabOptions, TheSeries->FunctionType());
        } else {
            TabOptions->SetTabVisible(false);
        }
        if (noSource) {
            // The options page is made visible and active before the source page is hidden, so the
            // active page is not the one that disappears.
            TabOptions->SetTabVisible(true);
            PageControl1->SetActivePage(TabOptions);
            TabSource->SetTabVisible(false);
        } else {
            TabSource->SetTabVisible(true);
        }
        // The options come to the front when there is nothing left to choose on the source page:
        // no source is needed, or one is already linked.
        if ((noSource || TheSeries->DataSource()) && IOptions)
            Timer1->SetEnabled(true);
        // TryCreateNewFunction turns Apply off after creating a function, so it is enabled again
        // here for the sources and options still to be applied.
        BApply->SetEnabled(true);
    } else {
        TabSource->SetTabVisible(true);
        PanSingle->Hide();
    }
    if (ISources) {
        // One chooser at a time: the list of several series shows exactly when the single-series
        // panel does not.
        ISources->SetVisible(!PanSingle->Visible());
        if (ISources->Visible())
            Timer2->SetEnabled(true);
    }
}

void TDuzFuncEditor::CBSingleChange()
{
    if (!Filling)
        BApply->SetEnabled(true);
    // Emptied before the source is looked at, so that without a source the box is left blank and
    // disabled.
    CBValues->Items()->Clear();
    const int row = CBSingle->ItemIndex();
    auto* source = row >= 0 ? dynamic_cast<TChartSeries*>(reinterpret_cast<duz::TObject*>(CBSingle->Items()->ObjectValue(row)))
                            : nullptr;
    CBValues->SetEnabled(source != nullptr);
    BNone->SetEnabled(source != nullptr);
    if (!source)
        return;
    TChartValueLists& lists = source->ValuesList();
    // Starts at 1, so the source's first value list is not offered: a source with three lists
    // gives two rows.
    for (int i = 1; i < lists.Count(); ++i)
        CBValues->Items()->Add(lists.Get(i)->Name());
    CBValues->SetItemIndex(CBValues->Items()->Count() > 0 ? 0 : -1);
}

void TDuzFuncEditor::BApplyClick()
{
    if (!TheSeries)
        return;
    // The options are applied first, through the form's own close query. If it throws, the method
    // ends here with the sources unchanged and Apply still enabled; the flag it returns is not
    // used.
    if (IOptions && IOptions->OnCloseQuery) {
        bool ignored = true;
        IOptions->OnCloseQuery(IOptions, ignored);
    }
    TheSeries->BeginUpdate();
    {
        // Ends the update on any way out of the block, including an exception from the checks
        // below.
        const ScopeExit endUpdate([this] { TheSeries->EndUpdate(); });
        if (PanSingle->Visible()) {
            const int row = CBSingle->ItemIndex();
            // No selected row means that the link is to be removed, so the source and the name of
            // its value list are cleared together.
            if (row < 0) {
                TheSeries->SetDataSource(nullptr);
                TheSeries->MandatoryValueList()->SetValueSource(QString());
            } else {
                auto* source = dynamic_cast<TChartSeries*>(reinterpret_cast<duz::TObject*>(CBSingle->Items()->ObjectValue(row)));
                TheSeries->SetDataSource(source);
                TheSeries->MandatoryValueList()->SetValueSource(CBValues->ItemIndex() >= 0 ? CBValues->Text() : QString());
            }
        } else {
            ::TStrings* chosen = ISources->ToList->Items();
            if (chosen->Count() > 0) {
                TCustomAxisPanel* chart = TheSeries->ParentChart();
                std::vector<TChartSeries*> sources;
                // The whole choice is checked and collected before the old sources are dropped. If
                // CheckOtherSeries throws for the third series, the present links are all still
                // there.
                for (int i = 0; i < chosen->Count(); ++i) {
                    auto* s = dynamic_cast<TChartSeries*>(reinterpret_cast<duz::TObject*>(chosen->ObjectValue(i)));
                    if (chart && s)
                        chart->CheckOtherSeries(TheSeries, s);
                    if (s)
                        sources.push_back(s);
                }
                // Clears the old links first, then adds the chosen ones in the order of the list.
                TheSeries->SetDataSource(nullptr);
                for (TChartSeries* s : sources)
                    TheSeries->InternalAddDataSource(s);
            } else {
                TheSeries->SetDataSource(nullptr);
            }
        }
        // Here a choice of "none" takes effect and removes the function; a chosen class normally
        // has its function already and nothing happens.
        TryCreateNewFunction();
    }
    // Runs after the block has ended the update, with sources and function both in their final
    // state.
    TheSeries->CheckDataSource();
    // Both choosers show the sources now in use (another type may use the other one).
    if (ISources)
        FillSeries();
    BApply->SetEnabled(false);
}

void TDuzFuncEditor::DuzEvent(TDuzEvent* Event)
{
    // Only series being added, removed or swapped in the chart matter here, since these change
    // what the choosers can offer or its order.
    auto* e = dynamic_cast<TDuzSeriesEvent*>(Event);
    if (!e || !(e->Event == seAdd || e->Event == seRemove || e->Event == seSwap))
        return;
    // An event about the edited series itself only turns Apply off. For other series the choosers
    // are rebuilt from the sources the series has at that moment.
    if (e->Series && e->Series == static_cast<TCustomChartSeries*>(TheSeries))
        BApply->SetEnabled(false);
    else if (TheSeries && ISources)
        FillSeries();
}

}  // namespace duz
