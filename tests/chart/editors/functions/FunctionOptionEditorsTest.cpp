// The options editors of the financial and analysis functions, driven headless: each is
// shown on its function (in its Tag) and applied as the hosting function editor applies.
#include "chart/canvas/DuzConst.h"
#include "chart/editors/functions/AnalysisFuncEditors.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/editors/functions/FunctionChartFixture.h"
#include "chart/editors/functions/FinancialFuncEditors.h"
#include "chart/editors/functions/FunctionOptionEditors.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/canvas/DuzPen.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/DuzFunction.h"
#include "chart/analysis/CurvFitt.h"
#include "chart/analysis/DuzDownSampling.h"
#include "chart/analysis/DuzFunci.h"
#include "chart/series/AverageFunctions.h"
#include "chart/series/BandFunctions.h"
#include "chart/series/CompressFunction.h"
#include "chart/series/FinancialFunctions.h"
#include "chart/series/LineSeries.h"
#include "chart/series/MoneyFlowFunctions.h"
#include "chart/series/Oscillators.h"
#include "chart/series/PriceIndicators.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

namespace functionoptioneditorstest {
using namespace duz;

// Checks that each options editor loads its controls from a function and writes them back. Open
// makes the function, ties it to the target series and shows a fresh editor on it, so the controls
// are filled when a test begins. The test then works the controls and calls Apply, or changes the
// function directly and calls SetFunction to load it again. What counts is the state of the
// function afterwards, also when Apply ends in an exception. Some editors write a few of their
// options at once, and for those the tests look before Apply.
class FunctionOptionEditors : public editortest::FunctionChartFixture {
protected:
    FunctionOptionEditors() : FunctionChartFixture({3.0, 5.0, 4.0, 8.0, 6.0}) {}
    // A function of the class on the target series, its editor shown on it.
    template <class F, class E>
    std::pair<F*, std::unique_ptr<E>> Open()
    {
        // The function belongs to owner_ and the editor to the returned unique_ptr, so a test
        // deletes neither, and the function outlives its editor.
        auto* function = new F(&owner_);
        // The series is set before Show because some editors fill their controls from it: the
        // subset editor reads its value ranges, and the volume combo leaves it out.
        function->SetParentSeries(target_);
        auto editor = std::make_unique<E>(nullptr);
        // The Tag has to be in place before Show; tests read loaded controls right after Open
        // without another call.
        editor->SetTag(ObjectToTag(function));
        editor->Show();
        return {function, std::move(editor)};
    }
    static void Apply(TBaseFunctionEditor& Editor)
    {
        // The answer in close is dropped. Tests look at the function instead, and an exception
        // from the editor passes through here to their EXPECT_THROW.
        bool close = false;
        Editor.FormCloseQuery(close);
    }
};

TEST_F(FunctionOptionEditors, EveryFunctionFindsItsEditorByName)
{
    for (const char* name : {"TADXFuncEditor", "TCompressFuncEditor", "TMACDFuncEditor", "TCLVFuncEditor",
                             "TMoneyFlowFuncEditor", "TRVIFuncEditor", "TAlligatorFuncEditor", "TBollingerFuncEditor",
                             "TExpAveFuncEditor", "TOBVFuncEditor", "TCCIFuncEditor", "TPVOFuncEditor",
                             "TSARFuncEditor", "TCustomFunctionEditor", "TSubsetFuncEditor", "TCurveFittingEditor",
                             "TDownSamplingEditor"}) {
        // The form has no owner, so the unique_ptr frees it. Should a name give no form, the cast
        // of the null pointer is null too, and the failure prints that name.
        std::unique_ptr<::TForm> form(DuzCreateEditorForm(QString::fromLatin1(name), nullptr));
        EXPECT_NE(dynamic_cast<TBaseFunctionEditor*>(form.get()), nullptr) << name;
    }
}

TEST_F(FunctionOptionEditors, TheVolumeComboOffersNoneFirstAndNeverTheFunctionsOwnSeries)
{
    // Added before the editor opens, so that its combo lists it. The three rows asked for below
    // are the "(none)" entry and two series other than the target.
    TLineSeries* volume = AddLine("Volume");
    auto [clv, editor] = Open<TCLVFunction, TCLVFuncEditor>();
    const TStrings* items = editor->CBVolume->Items();
    ASSERT_GE(items->Count(), 3);
    EXPECT_EQ(items->Strings(0), DuzMsg_None);
    // Each row carries its series as an integer object value, which is cast back to compare
    // addresses; names alone could coincide.
    for (int i = 0; i < items->Count(); ++i)
        EXPECT_NE(reinterpret_cast<duz::TObject*>(items->ObjectValue(i)), target_) << "row " << i;
    EXPECT_EQ(editor->CBVolume->ItemIndex(), 0) << "no volume series yet";

    editor->CBVolume->SetItemIndex(items->IndexOf(volume->Name()));
    // The box is set to the opposite of the function's value, so an Apply that wrote nothing would
    // be noticed whatever the default is.
    editor->CBAccumulate->SetChecked(!clv->Accumulate());
    const bool accumulate = editor->CBAccumulate->Checked();
    Apply(*editor);
    EXPECT_EQ(clv->Volume(), volume);
    EXPECT_EQ(clv->Accumulate(), accumulate);

    // A second editor on the same function tests the other direction: what the first one wrote
    // must be loaded from the function.
    TCLVFuncEditor again(nullptr);
    again.SetTag(ObjectToTag(clv));
    again.Show();
    EXPECT_EQ(again.CBVolume->Text(), volume->Name()) << "the current volume series is selected";
    again.CBVolume->SetItemIndex(0);
    Apply(again);
    EXPECT_EQ(clv->Volume(), nullptr) << "\"(none)\" removes it";
}

TEST_F(FunctionOptionEditors, MoneyFlowStyleDecidesWhichButtonsAreEnabled)
{
    auto [flow, editor] = Open<TMoneyFlowFunction, TMoneyFlowFuncEditor>();
    EXPECT_FALSE(editor->CBAccumulate->Visible());
    struct Case {
        int Style;
        bool Colors;
        bool Pen;
    };
    // Area and histogram allow the pen button only, line allows the two colour buttons only, and
    // volume allows neither. Apply is not called in this loop, so the style must reach the
    // function from the selection itself.
    for (const Case& c : {Case{cmfArea, false, true}, Case{cmfVolume, false, false}, Case{cmfHistogram, false, true},
                          Case{cmfLine, true, false}}) {
        SCOPED_TRACE(c.Style);
        editor->CBSeriesStyle->SelectByUser(c.Style);
        EXPECT_EQ(flow->CMFStyle(), TCMFStyle(c.Style)) << "written at once";
        EXPECT_EQ(editor->BUpColor->Enabled(), c.Colors);
        EXPECT_EQ(editor->BDownColor->Enabled(), c.Colors);
        EXPECT_EQ(editor->ButtonPen1->Enabled(), c.Pen);
    }
    EXPECT_EQ(editor->BUpColor->PropName(), QStringLiteral("UpColor"));
    EXPECT_EQ(editor->BDownColor->PropName(), QStringLiteral("DownColor"));
}

TEST_F(FunctionOptionEditors, CompressionChoosesItsRadioFromTheFunction)
{
    auto [compress, editor] = Open<TCompressFunction, TCompressFuncEditor>();
    EXPECT_TRUE(editor->RadioDate->Checked());
    // The rows of the date list follow the order of the compression constants, so the constant
    // serves as the row number.
    EXPECT_EQ(editor->CBDatePeriod->ItemIndex(), int(ocWeek));

    editor->RadioPoints->Click();
    editor->UpDown1->SetPosition(5);
    Apply(*editor);
    EXPECT_EQ(compress->Period(), 5);

    // The period goes back to 0 first: a period other than 0 selects the points radio, and the 5
    // written above would hide the hour kind from the new editor.
    compress->SetPeriod(0);
    compress->SetCompress(ocHour);
    TCompressFuncEditor again(nullptr);
    again.SetTag(ObjectToTag(compress));
    again.Show();
    EXPECT_TRUE(again.RadioTime->Checked());
    EXPECT_EQ(again.CBTimePeriod->Text(), QStringLiteral("Hour"));
    again.RadioDate->Click();
    EXPECT_EQ(again.UpDown1->Position(), 0) << "a period kind sets the number of points to 0";
    // Row 4 of the date list is the quarter, as the value applied next shows.
    again.CBDatePeriod->SelectByUser(4);
    Apply(again);
    EXPECT_EQ(compress->Compress(), ocQuarter);

    // Only clicking a period list, its item unchanged, also picks its kind.
    again.CBTimePeriod->Click();
    EXPECT_TRUE(again.RadioTime->Checked());
    Apply(again);
    // The time list kept its row "Hour" from loading while the date list was in use, so the click
    // alone brings back ocHour. The date list does the same below with its quarter.
    EXPECT_EQ(compress->Compress(), ocHour);
    again.CBDatePeriod->Click();
    EXPECT_TRUE(again.RadioDate->Checked());
    Apply(again);
    EXPECT_EQ(compress->Compress(), ocQuarter);
}

// A fractional period shows as the nearest whole number, halves going to the even one.
TEST_F(FunctionOptionEditors, FractionalPeriodsShowRoundedHalvesToEven)
{
    struct Case {
        double Period;
        int Shown;
    };
    // 2.5 shows as 2, where rounding halves up would give 3. 3.5 shows as 4, where cutting off the
    // fraction would give 3. 4.4 shows as 4, so a fraction below a half is not rounded up.
    for (const Case c : {Case{2.5, 2}, Case{3.5, 4}, Case{4.4, 4}}) {
        SCOPED_TRACE(c.Period);
        auto [average, averageEditor] = Open<TMovingAverageFunction, TMovAveFuncEditor>();
        average->SetPeriod(c.Period);
        // The editor loaded the function's earlier period when it was shown; the change made
        // behind its back appears only after SetFunction.
        averageEditor->SetFunction();
        EXPECT_EQ(averageEditor->UpDown1->Position(), c.Shown);

        auto [adx, adxEditor] = Open<TADXFunction, TADXFuncEditor>();
        adx->SetPeriod(c.Period);
        adxEditor->SetFunction();
        EXPECT_EQ(adxEditor->UDPeriod->Position(), c.Shown);

        auto [macd, macdEditor] = Open<TMACDFunction, TMACDFuncEditor>();
        macd->SetPeriod2(c.Period);
        macdEditor->SetFunction();
        EXPECT_EQ(macdEditor->UpDown2->Position(), c.Shown);

        auto [sampling, samplingEditor] = Open<TDownSamplingFunction, TDownSamplingEditor>();
        sampling->SetTolerance(c.Period);
        samplingEditor->SetFunction();
        EXPECT_EQ(samplingEditor->UDTolerance->Position(), c.Shown);
    }

    // A period under a half is still a number of points, though it shows as 0.
    auto [compress, editor] = Open<TCompressFunction, TCompressFuncEditor>();
    // The radio is chosen from the stored period and the position from the rounded one: 0.4 is not
    // 0, so points stay selected, yet the position is 0.
    compress->SetPeriod(0.4);
    editor->SetFunction();
    EXPECT_TRUE(editor->RadioPoints->Checked());
    EXPECT_EQ(editor->UpDown1->Position(), 0);
}

TEST_F(FunctionOptionEditors, PeriodsAndPensOfTheIndicators)
{
    auto [macd, macdEditor] = Open<TMACDFunction, TMACDFuncEditor>();
    // Three different numbers, so that periods written to the wrong property would show.
    macdEditor->UpDown1->SetPosition(10);
    macdEditor->UpDown2->SetPosition(20);
    macdEditor->UpDown3->SetPosition(7);
    Apply(*macdEditor);
    EXPECT_EQ(macd->Period(), 10);
    EXPECT_EQ(macd->Period2(), 20);
    EXPECT_EQ(macd->Period3(), 7);
    // The addresses are compared: the button holds the function's own pen and not a copy, so a
    // change made through it is a change of the function.
    EXPECT_EQ(macdEditor->BMACD->GetPen(), static_cast<TPen*>(macd->MACDPen()));

    auto [pvo, pvoEditor] = Open<TPVOFunction, TPVOFuncEditor>();
    pvoEditor->UDPeriod2->SetPosition(30);
    pvoEditor->CBPercent->SetChecked(false);
    Apply(*pvoEditor);
    EXPECT_EQ(pvo->Period2(), 30);
    EXPECT_FALSE(pvo->Percentage());

    auto [adx, adxEditor] = Open<TADXFunction, TADXFuncEditor>();
    // The position is corrected as it is set, before any Apply.
    adxEditor->UDPeriod->SetPosition(1);
    EXPECT_EQ(adxEditor->UDPeriod->Position(), 2) << "the ADX period starts at 2";
    // The page is changed as a user would, since the pen editor is made in answer to that change.
    // It is then expected as the first control on the page, bound to the up line pen.
    adxEditor->PageControl1->SelectPageByUser(adxEditor->PageControl1->Pages(1));
    auto* pens = dynamic_cast<TPenDialog*>(adxEditor->PageControl1->Pages(1)->Controls(0));
    ASSERT_NE(pens, nullptr) << "the pen tab gets its editor on the first visit";
    EXPECT_EQ(pens->ThePen, static_cast<TPen*>(adx->UpLinePen()));
}

// The error goes to whoever applies (the hosting editor's Apply or the dialog's OK), which
// shows it and stops there.
TEST_F(FunctionOptionEditors, StrictConversionsStopAtTheBadValueAndTheFunctionStillRecalculates)
{
    auto [bollinger, editor] = Open<TBollingerFunction, TBollingerFuncEditor>();
    const double deviation = bollinger->Deviation();
    // The period is valid and is written before the deviation text is converted. The failing text
    // therefore leaves a half-applied function: period 4 with the old deviation.
    editor->UpDown1->SetPosition(4);
    editor->Edit1->SetText(QStringLiteral("wide"));
    EXPECT_THROW(Apply(*editor), EConvertError);
    EXPECT_EQ(bollinger->Period(), 4) << "written before the failing value";
    EXPECT_EQ(bollinger->Deviation(), deviation);
    // The function is suspended while its options are written, and the suspension has to end on
    // the exception path too, or it would stay suspended.
    EXPECT_FALSE(bollinger->IUpdating);

    auto [average, averageEditor] = Open<TExpAverageFunction, TExpAveFuncEditor>();
    const double weight = average->Weight();
    // The text "2" converts well; it is the function that refuses the value. The exception is
    // therefore expected as std::exception and not as a conversion error.
    averageEditor->Edit1->SetText(QStringLiteral("2"));
    EXPECT_THROW(Apply(*averageEditor), std::exception);
    EXPECT_EQ(average->Weight(), weight) << "the function refuses a weight above 1";
    EXPECT_FALSE(average->IUpdating) << "the function is not left suspended";

    auto [custom, customEditor] = Open<TCustomDuzFunction, TCustomFunctionEditor>();
    // Start, step and number of points are written in this order, so the first two are kept when
    // the third fails. The step is stored as the function's period.
    customEditor->EStart->SetText(QStringLiteral("2.5"));
    customEditor->EStep->SetText(QStringLiteral("0.5"));
    customEditor->ENum->SetText(QStringLiteral("lots"));
    EXPECT_THROW(Apply(*customEditor), EConvertError);
    EXPECT_EQ(custom->StartX, 2.5);
    EXPECT_EQ(custom->Period(), 0.5);
    EXPECT_EQ(custom->NumPoints, 100) << "the bad number of points is not written";
}

TEST_F(FunctionOptionEditors, ANonNumberKeepsTheLenientValues)
{
    auto [cci, cciEditor] = Open<TCCIFunction, TCCIFuncEditor>();
    const double constant = cci->Constant();
    // Here a bad text raises no error: the old constant stays, and nothing is asked of the user.
    cciEditor->EConst->SetText(QStringLiteral("x"));
    Apply(*cciEditor);
    EXPECT_EQ(cci->Constant(), constant);
    EXPECT_TRUE(answers_.asked.empty());

    auto [sar, sarEditor] = Open<TSARFunction, TSARFuncEditor>();
    const double step = sar->MaxStep();
    // Each text is judged by itself: the valid acceleration is written although the empty maximum
    // step beside it is passed over.
    sarEditor->EAccel->SetText(QStringLiteral("0.05"));
    sarEditor->EMaxStep->SetText(QString());
    Apply(*sarEditor);
    EXPECT_EQ(sar->AccelerationFactor(), 0.05);
    EXPECT_EQ(sar->MaxStep(), step);
}

TEST_F(FunctionOptionEditors, SubsetShowsTheRangeOfTheFirstValueListWithoutAValueSource)
{
    // The Y values fall while the X values rise. Row 0 of the combo then gives 2 to 8, and row 1
    // gives 10 to 50, which is lowest to highest and not first to last point.
    target_->AddXY(2, 50);
    target_->AddXY(8, 10);
    auto [subset, editor] = Open<TSubsetDuzFunction, TSubsetFuncEditor>();
    ASSERT_GE(editor->CBValues->Items()->Count(), 2);
    EXPECT_EQ(editor->CBValues->ItemIndex(), 0);
    EXPECT_EQ(editor->EStart->Text(), QStringLiteral("2"));
    EXPECT_EQ(editor->EEnd->Text(), QStringLiteral("8"));
    // Choosing another list replaces both limits with the range of that list; the pair is written
    // to the function at Apply.
    editor->CBValues->SelectByUser(1);
    EXPECT_EQ(editor->EStart->Text(), QStringLiteral("10"));
    EXPECT_EQ(editor->EEnd->Text(), QStringLiteral("50"));
    Apply(*editor);
    EXPECT_EQ(subset->StartValue(), 10);
    EXPECT_EQ(subset->EndValue(), 50);
    // Apply also records the chosen list on the series, by its name, as the value source.
    EXPECT_EQ(target_->MandatoryValueList()->ValueSource(), editor->CBValues->Text());
}

TEST_F(FunctionOptionEditors, CurveFittingAllSetsBothEndsOfItsGroup)
{
    auto [fitting, editor] = Open<TCurveFittingFunction, TCurveFittingEditor>();
    EXPECT_TRUE(editor->CBAllCalc->Checked());
    EXPECT_TRUE(editor->CBAllDisp->Checked());
    // The two ends and the degree differ from each other, so a mix-up between the up-downs would
    // show.
    editor->UDFirstCalc->SetPosition(2);
    editor->UDLastCalc->SetPosition(9);
    editor->UDDegree->SetPosition(3);
    Apply(*editor);
    EXPECT_EQ(fitting->FirstCalcPoint(), 2);
    EXPECT_EQ(fitting->LastCalcPoint(), 9);
    EXPECT_EQ(fitting->PolyDegree(), 3);
    // -1 at both ends stands for all points. The click changes the up-downs only; the function
    // gets the -1 with the Apply that follows.
    editor->CBAllCalc->Click();
    EXPECT_EQ(editor->UDFirstCalc->Position(), -1);
    EXPECT_EQ(editor->UDLastCalc->Position(), -1);
    Apply(*editor);
    EXPECT_EQ(fitting->FirstCalcPoint(), -1);
}

TEST_F(FunctionOptionEditors, DownSamplingWritesMethodAndToleranceAndShowsTheReducedCount)
{
    for (int i = 0; i < 50; ++i)
        source_->Add(i % 7);
    auto [sampling, editor] = Open<TDownSamplingFunction, TDownSamplingEditor>();
    // The target needs its source before Apply, so that the function has points to reduce when the
    // count is shown.
    target_->SetDataSource(source_);
    // The radio rows follow the order of the method constants, so the constant is the row.
    editor->RGMethod->SetItemIndex(int(dsMax));
    editor->UDTolerance->SetPosition(4);
    Apply(*editor);
    EXPECT_EQ(sampling->DownSampleMethod(), dsMax);
    EXPECT_EQ(sampling->Tolerance(), 4);
    // The caption is compared with the function's own count, which leaves the result of the
    // reduction itself open.
    EXPECT_EQ(editor->LReduced->Caption(), QString::number(sampling->ReducedSize));
}

}  // namespace functionoptioneditorstest
