// The function editors: the list of functions, the period editor and the function source
// editor of the series page's "Function" data source.
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/editors/functions/FunctionChartFixture.h"
#include "chart/editors/functions/AnalysisFuncEditors.h"
#include "chart/editors/functions/FinancialFuncEditors.h"
#include "chart/editors/shell/FunctionEditors.h"
#include "chart/editors/functions/FunctionOptionEditors.h"
#include "chart/editors/forms/SelectList.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/DuzFunction.h"
#include "chart/analysis/DuzFunci.h"
#include "chart/series/AverageFunctions.h"
#include "chart/series/DispersionFunctions.h"
#include "chart/series/SmoothingFunction.h"
#include "chart/series/LineSeries.h"
#include "chart/series/MoneyFlowFunctions.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

namespace functioneditorstest {
using namespace duz;

class FunctionEditors : public editortest::FunctionChartFixture {
protected:
    FunctionEditors() : FunctionChartFixture({1.0, 4.0, 2.0, 8.0, 5.0}) {}
    void TearDown() override
    {
        UnRegisterDuzEditors();
        FunctionChartFixture::TearDown();
    }
    static void ChooseClass(::TComboBox* combo, const TClassInfo& cls)
    {
        for (int i = 0; i < combo->Items()->Count(); ++i)
            if (combo->Items()->ObjectValue(i) == reinterpret_cast<std::intptr_t>(&cls)) {
                combo->SelectByUser(i);
                return;
            }
        FAIL() << cls.Name;
    }
    static void Choose(::TComboBox* combo, const QString& text)
    {
        const int row = combo->Items()->IndexOf(text);
        ASSERT_GE(row, 0) << qPrintable(text);
        combo->SelectByUser(row);
    }
};

TEST_F(FunctionEditors, TheListStartsWithCopyAndNamesEachFunctionOnce)
{
    TComboBox combo;
    FillDuzFunctions(&combo);
    ASSERT_GT(combo.Items()->Count(), 1);
    EXPECT_EQ(combo.Items()->Strings(0), DuzMsg_FunctionNone);
    EXPECT_EQ(combo.Items()->ObjectValue(0), 0);
    QStringList seen;
    for (int i = 1; i < combo.Items()->Count(); ++i) {
        EXPECT_NE(combo.Items()->ObjectValue(i), 0);
        EXPECT_FALSE(seen.contains(combo.Items()->Strings(i))) << qPrintable(combo.Items()->Strings(i));
        seen << combo.Items()->Strings(i);
    }
}

// The options editors are made by the name a function gives; the source editor is made by
// the series page itself and is no editor anything names.
TEST_F(FunctionEditors, OnlyTheOptionEditorsAreFoundByName)
{
    RegisterDuzEditors();
    EXPECT_NE(DuzGetFormClass(QStringLiteral("TBaseFunctionEditor")), nullptr);
    EXPECT_NE(DuzGetFormClass(QStringLiteral("TDuzFunctionEditor")), nullptr);
    EXPECT_EQ(DuzGetFormClass(QStringLiteral("TDuzFuncEditor")), nullptr);
}

// The period is stored as typed (the function counts the points of a fractional one) and
// shown as a whole number of points.
TEST_F(FunctionEditors, APeriodOfPointsIsStoredAsTypedAndShownWhole)
{
    // Owned by the form's owner, as the editors make them.
    auto& function = *new TMomentumFunction(&owner_);
    function.SetParentSeries(target_);
    function.SetPeriod(0);
    TDuzFunctionEditor editor(nullptr);
    editor.SetTag(ObjectToTag(&function));
    editor.Show();
    EXPECT_EQ(editor.CBStyle->ItemIndex(), 0);
    EXPECT_FALSE(editor.ENum->Enabled());
    editor.CBStyle->SelectByUser(1);
    EXPECT_TRUE(editor.ENum->Enabled());
    editor.ENum->SetText(QStringLiteral("2.6"));
    editor.CBAlign->SelectByUser(2);
    bool close = false;
    editor.FormCloseQuery(close);
    EXPECT_TRUE(close);
    EXPECT_EQ(function.Period(), 2.6);
    EXPECT_EQ(function.PeriodAlign(), paLast);
    editor.SetFunction();
    EXPECT_EQ(editor.ENum->Text(), QStringLiteral("3"));

    editor.ENum->SetText(QStringLiteral("many"));
    editor.FormCloseQuery(close);
    EXPECT_EQ(function.Period(), 0) << "not a number: all points";
}

// The style and the number shown come from the period rounded halves to even: a period
// that rounds to 0 counts as all points.
TEST_F(FunctionEditors, ThePeriodShownRoundsHalvesToEven)
{
    struct Case {
        double Period;
        int Style;
        const char* Shown;
    };
    for (const Case c : {Case{0.5, 0, ""}, Case{1.5, 1, "2"}, Case{2.5, 1, "2"}, Case{3.5, 1, "4"}}) {
        SCOPED_TRACE(c.Period);
        auto& function = *new TMomentumFunction(&owner_);
        function.SetParentSeries(target_);
        function.SetPeriod(c.Period);
        TDuzFunctionEditor editor(nullptr);
        editor.SetTag(ObjectToTag(&function));
        editor.Show();
        EXPECT_EQ(editor.CBStyle->ItemIndex(), c.Style);
        EXPECT_EQ(editor.ENum->Text(), QString::fromLatin1(c.Shown));
    }
}

TEST_F(FunctionEditors, ChoosingAFunctionMakesItAtOnceAndApplyingCopyRemovesIt)
{
    TDuzFuncEditor editor(nullptr);
    editor.SetTag(ObjectToTag(target_));
    editor.Show();
    EXPECT_EQ(editor.CBSources->Text(), DuzMsg_FunctionNone);
    EXPECT_FALSE(editor.TabOptions->TabVisible());

    ChooseClass(editor.CBSources, TMomentumFunction::StaticClassInfo());
    ASSERT_NE(dynamic_cast<TMomentumFunction*>(target_->FunctionType()), nullptr) << "made before Apply";
    EXPECT_TRUE(editor.TabOptions->TabVisible()) << "the period editor";
    ASSERT_NE(editor.IOptions, nullptr);

    {
        // A function whose editor is not registered gets no Options tab.
        UnRegisterEditorForm(QStringLiteral("TExpAveFuncEditor"));
        struct Restore {
            ~Restore() { RegisterFinancialFuncEditors(); }
        } restore;
        ChooseClass(editor.CBSources, TExpAverageFunction::StaticClassInfo());
        EXPECT_NE(dynamic_cast<TExpAverageFunction*>(target_->FunctionType()), nullptr);
        EXPECT_FALSE(editor.TabOptions->TabVisible());
    }

    // The source chosen in the list mode or the single mode, then applied.
    if (editor.PanSingle->Visible()) {
        Choose(editor.CBSingle, QStringLiteral("Source"));
    } else {
        editor.ISources->FromList->SetItemIndex(editor.ISources->FromList->Items()->IndexOf(QStringLiteral("Source")));
        editor.ISources->FromList->SetSelected(editor.ISources->FromList->ItemIndex(), true);
        editor.ISources->BRightOneClick();
    }
    editor.BApply->Click();
    EXPECT_EQ(target_->DataSource(), source_);
    EXPECT_FALSE(editor.BApply->Enabled());

    Choose(editor.CBSources, DuzMsg_FunctionNone);
    editor.BApply->Click();
    EXPECT_EQ(target_->FunctionType(), nullptr);
    EXPECT_EQ(target_->DataSource(), source_);
    EXPECT_EQ(target_->Count(), source_->Count()) << "a copy of the source";
}

// A function that needs no source opens on its Options tab and hides the Source tab, also
// when its options editor is not registered.
TEST_F(FunctionEditors, AFunctionWithoutSourcesShowsOnlyItsOptionsTab)
{
    // The custom function comes with the extra library, which this program does not start.
    static const QString caption = QStringLiteral("Custom");
    RegisterDuzBasicFunction(TCustomDuzFunction::StaticClassInfo(), &caption);
    struct Forget {
        ~Forget() { UnRegisterDuzFunctions({&TCustomDuzFunction::StaticClassInfo()}); }
    } forget;
    TDuzFuncEditor editor(nullptr);
    editor.SetTag(ObjectToTag(target_));
    editor.Show();
    ChooseClass(editor.CBSources, TCustomDuzFunction::StaticClassInfo());
    EXPECT_NE(dynamic_cast<TCustomFunctionEditor*>(editor.IOptions), nullptr);
    EXPECT_TRUE(editor.TabOptions->TabVisible());
    EXPECT_EQ(editor.PageControl1->ActivePage(), editor.TabOptions);
    EXPECT_FALSE(editor.TabSource->TabVisible());

    UnRegisterEditorForm(QStringLiteral("TCustomFunctionEditor"));
    struct Restore {
        ~Restore() { RegisterAnalysisFuncEditors(); }
    } restore;
    Choose(editor.CBSources, DuzMsg_FunctionNone);
    EXPECT_TRUE(editor.TabSource->TabVisible());
    ChooseClass(editor.CBSources, TCustomDuzFunction::StaticClassInfo());
    EXPECT_EQ(editor.IOptions, nullptr);
    EXPECT_TRUE(editor.TabOptions->TabVisible());
    EXPECT_EQ(editor.PageControl1->ActivePage(), editor.TabOptions);
    EXPECT_FALSE(editor.TabSource->TabVisible());
}

// The two-list chooser sits a little lower on the Source tab than a chooser of its own.
TEST_F(FunctionEditors, TheSourceListsSitFiveLower)
{
    TSelectListForm plain(nullptr);
    TDuzFuncEditor editor(nullptr);
    editor.SetTag(ObjectToTag(target_));
    editor.Show();
    ASSERT_NE(editor.ISources, nullptr);
    EXPECT_EQ(editor.ISources->FromList->Top(), plain.FromList->Top() + 5);
    EXPECT_EQ(editor.ISources->ToList->Top(), plain.ToList->Top() + 5);
}

// Moving a series between the source lists only offers Apply: options typed but not yet
// applied stay in the options form.
TEST_F(FunctionEditors, MovingASourceKeepsTheOptionsNotYetApplied)
{
    TDuzFuncEditor editor(nullptr);
    editor.SetTag(ObjectToTag(target_));
    editor.Show();
    ChooseClass(editor.CBSources, TVarianceFunction::StaticClassInfo());
    ASSERT_FALSE(editor.PanSingle->Visible()) << "a function of several sources";
    auto* options = dynamic_cast<TDuzFunctionEditor*>(editor.IOptions);
    ASSERT_NE(options, nullptr);
    options->CBStyle->SelectByUser(1);
    options->ENum->SetText(QStringLiteral("4"));
    editor.BApply->SetEnabled(false);

    editor.ISources->FromList->SetItemIndex(editor.ISources->FromList->Items()->IndexOf(QStringLiteral("Source")));
    editor.ISources->FromList->SetSelected(editor.ISources->FromList->ItemIndex(), true);
    editor.ISources->BRightOneClick();
    EXPECT_TRUE(editor.BApply->Enabled());
    EXPECT_EQ(editor.IOptions, options);
    EXPECT_EQ(options->ENum->Text(), QStringLiteral("4"));
    editor.BApply->Click();
    EXPECT_EQ(target_->DataSource(), source_);
    EXPECT_EQ(target_->FunctionType()->Period(), 4);
}

TEST_F(FunctionEditors, SeriesSourcesAreTheOtherSeriesOfTheOwner)
{
    TStringList all, fresh;
    FillSeriesSources(&fresh, &all, target_, false);
    EXPECT_EQ(all.Count(), 1);
    EXPECT_EQ(fresh.Count(), 1);
    target_->SetDataSource(source_);
    all.Clear();
    fresh.Clear();
    FillSeriesSources(&fresh, &all, target_, false);
    EXPECT_EQ(all.Count(), 1);
    EXPECT_EQ(fresh.Count(), 0) << "a current source is not offered again";
    source_->IInternalUse = true;
    all.Clear();
    FillSeriesSources(nullptr, &all, target_, true);
    EXPECT_EQ(all.Count(), 0);
}

TEST_F(FunctionEditors, OptionEditorsWriteTheirFunctionsOptions)
{
    auto& moving = *new TMovingAverageFunction(&owner_);
    moving.SetParentSeries(target_);
    TMovAveFuncEditor movingEditor(nullptr);
    movingEditor.SetTag(ObjectToTag(&moving));
    movingEditor.Show();
    movingEditor.UpDown1->SetPosition(7);
    movingEditor.CBStyle->SelectByUser(2);
    bool close = false;
    movingEditor.FormCloseQuery(close);
    EXPECT_EQ(moving.Period(), 7);
    EXPECT_TRUE(moving.WeightedIndex());
    EXPECT_FALSE(moving.Weighted());

    auto& rms = *new TRMSFunction(&owner_);
    rms.SetParentSeries(target_);
    TRMSFuncEditor rmsEditor(nullptr);
    rmsEditor.SetTag(ObjectToTag(&rms));
    rmsEditor.Show();
    rmsEditor.CBComplete->SetChecked(true);
    rmsEditor.FormCloseQuery(close);
    EXPECT_TRUE(rms.Complete());

    auto& smooth = *new TSmoothingFunction(&owner_);
    smooth.SetParentSeries(target_);
    TSmoothFuncEditor smoothEditor(nullptr);
    smoothEditor.SetTag(ObjectToTag(&smooth));
    smoothEditor.Show();
    smoothEditor.CBInterp->SetChecked(!smooth.Interpolate());
    smoothEditor.UDFactor->SetPosition(6);
    const bool interpolate = smoothEditor.CBInterp->Checked();
    smoothEditor.FormCloseQuery(close);
    EXPECT_EQ(smooth.Interpolate(), interpolate);
    EXPECT_EQ(smooth.Factor(), 6);

    // The hosting editor gets its Apply enabled by a change.
    TDuzFuncEditor host(nullptr);
    host.SetTag(ObjectToTag(target_));
    host.Show();
    ChooseClass(host.CBSources, TMovingAverageFunction::StaticClassInfo());
    auto* options = dynamic_cast<TMovAveFuncEditor*>(host.IOptions);
    ASSERT_NE(options, nullptr);
    host.BApply->SetEnabled(false);
    options->CBAlign->SelectByUser(0);
    EXPECT_TRUE(host.BApply->Enabled());

    // A change written at once offers Apply too.
    ChooseClass(host.CBSources, TMoneyFlowFunction::StaticClassInfo());
    auto* flow = dynamic_cast<TMoneyFlowFuncEditor*>(host.IOptions);
    ASSERT_NE(flow, nullptr);
    host.BApply->SetEnabled(false);
    flow->CBSeriesStyle->SelectByUser(cmfArea);
    EXPECT_TRUE(host.BApply->Enabled());
}

// A text that is no number stops the apply: the hosting editor writes no sources and keeps
// Apply offered, and the options dialog stays open instead of answering OK.
TEST_F(FunctionEditors, ABadOptionTextStopsTheApplyAndKeepsTheDialogOpen)
{
    TDuzFuncEditor host(nullptr);
    host.SetTag(ObjectToTag(target_));
    host.Show();
    ChooseClass(host.CBSources, TExpAverageFunction::StaticClassInfo());
    auto* options = dynamic_cast<TExpAveFuncEditor*>(host.IOptions);
    ASSERT_NE(options, nullptr);
    if (host.PanSingle->Visible()) {
        Choose(host.CBSingle, QStringLiteral("Source"));
    } else {
        host.ISources->FromList->SetItemIndex(host.ISources->FromList->Items()->IndexOf(QStringLiteral("Source")));
        host.ISources->FromList->SetSelected(host.ISources->FromList->ItemIndex(), true);
        host.ISources->BRightOneClick();
    }
    options->Edit1->SetText(QStringLiteral("heavy"));
    EXPECT_THROW(host.BApply->Click(), EConvertError);
    EXPECT_EQ(target_->DataSource(), nullptr) << "the sources are not written";
    EXPECT_TRUE(host.BApply->Enabled());
    EXPECT_FALSE(target_->FunctionType()->IUpdating) << "the function is not left suspended";
    options->Edit1->SetText(QStringLiteral("0.5"));
    host.BApply->Click();
    EXPECT_EQ(target_->DataSource(), source_);
    EXPECT_FALSE(host.BApply->Enabled());
    auto* average = dynamic_cast<TExpAverageFunction*>(target_->FunctionType());
    ASSERT_NE(average, nullptr);
    EXPECT_EQ(average->Weight(), 0.5);

    // Run as a dialog: OK with a bad weight shows the error and does not close with OK.
    answers_.defaultMessageAnswer = mrOk;
    QString typed = QStringLiteral("heavy");
    DriveModal([&typed](TForm* Form) {
        auto* dialog = dynamic_cast<TExpAveFuncEditor*>(Form);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->PanelButtons->Visible());
        dialog->Edit1->SetText(typed);
        dialog->Button1->Click();
    });
    EXPECT_FALSE(TDuzFuncEditor::EditFunction(nullptr, average));
    EXPECT_EQ(average->Weight(), 0.5);
    ASSERT_EQ(answers_.messages().size(), 1u) << "the conversion error is shown";
    typed = QStringLiteral("0.25");
    EXPECT_TRUE(TDuzFuncEditor::EditFunction(nullptr, average));
    EXPECT_EQ(average->Weight(), 0.25);
}

}  // namespace functioneditorstest
