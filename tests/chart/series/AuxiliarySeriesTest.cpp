/*
 * Tests chart functions that keep hidden series of their own: these must take over the settings of
 * the function's series, follow it from chart to chart, and go away whichever of chart, series and
 * function is freed first. A table pairs a factory for a function with a way to reach its hidden
 * series, and the settings and freeing tests loop over it. The gallery tests build a source and a
 * target series, let the function rearrange them, then check series order, axes and data. Loops
 * that call SetUp themselves do so to start each pass with a new chart, so series pointers must
 * not be carried from one pass to the next.
 */
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesSource.h"
#include "chart/series/BandFunctions.h"
#include "chart/series/CompressFunction.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/GeometryFunctions.h"
#include "chart/series/LineSeries.h"
#include "chart/series/HistogramSeries.h"
#include "chart/series/MedianPriceFunctions.h"
#include "chart/series/MoneyFlowFunctions.h"
#include "chart/series/Oscillators.h"
#include "chart/series/PriceIndicators.h"
#include "chart/series/StandardSeries.h"
#include "chart/series/VolumeSeries.h"
#include "FunctionFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace duz::auxiliarytest {

// A function with hidden series of its own, and how to reach them.
struct AuxCase {
    const char* Name;
    // A null Owner leaves the function unowned until a series takes it; the freeing test passes
    // different owners to decide who deletes it.
    std::function<TDuzFunction*(TComponent* Owner)> Make;
    // The pointers are borrowed: the series belong to the function, so the list must be fetched
    // while the function is alive.
    std::function<std::vector<TChartSeries*>(TDuzFunction*)> Aux;
};

// F cannot be deduced and is named by the caller. The returned factory passes its owner straight
// to the constructor, so one table can hold functions of unrelated classes.
template <class F>
std::function<TDuzFunction*(TComponent*)> New()
{
    return [](TComponent* Owner) { return new F(Owner); };
}

// F is named by the caller and G deduced from the lambda. The downcast is unchecked, so a table
// row must use the same F here as in its New<F>(), or Get would read the object as the wrong
// class.
template <class F, class G>
std::function<std::vector<TChartSeries*>(TDuzFunction*)> Lines(G Get)
{
    return [Get](TDuzFunction* f) { return Get(static_cast<F*>(f)); };
}

// Built on first use and then shared by the tests. The number of rows enters the series count at
// the end of the first test, so a new row that adds series besides its prices changes that sum
// too.
const std::vector<AuxCase>& AuxCases()
{
    static const std::vector<AuxCase> cases{
        {"ADX", New<TADXFunction>(),
         Lines<TADXFunction>([](TADXFunction* f) { return std::vector<TChartSeries*>{f->DMUp(), f->DMDown()}; })},
        {"MACD", New<TMACDFunction>(), Lines<TMACDFunction>([](TMACDFunction* f) {
             return std::vector<TChartSeries*>{f->Signal(), f->Histogram()};
         })},
        {"Bollinger", New<TBollingerFunction>(),
         Lines<TBollingerFunction>([](TBollingerFunction* f) { return std::vector<TChartSeries*>{f->LowBand()}; })},
        {"RVI", New<TRVIFunction>(),
         Lines<TRVIFunction>([](TRVIFunction* f) { return std::vector<TChartSeries*>{f->Signal()}; })},
        {"money flow", New<TMoneyFlowFunction>(), Lines<TMoneyFlowFunction>([](TMoneyFlowFunction* f) {
             return std::vector<TChartSeries*>{f->Area()};
         })},
        {"alligator", New<TAlligatorFunction>(), Lines<TAlligatorFunction>([](TAlligatorFunction* f) {
             return std::vector<TChartSeries*>{f->Teeth(), f->Lips()};
         })},
        {"gator", New<TGatorFunction>(),
         Lines<TGatorFunction>([](TGatorFunction* f) { return std::vector<TChartSeries*>{f->Bottom()}; })},
    };
    return cases;
}

class AuxiliarySeriesTest : public charttest::FunctionSeriesTestBase {
protected:
    // The prices, and a line fed from them by F (in the chart's axes, with a volume series
    // for the money flow, shown as an area).
    TLineSeries* Calculated(TDuzFunction* F)
    {
        // Forty candles, matching the forty volume values below, so that a money flow has a volume
        // for each price.
        prices = Candles(Saw(40));
        // The cast gives null for other functions, which need no extra input. Volume and style are
        // set before the function is attached, so its first calculation already has them.
        if (auto* flow = dynamic_cast<TMoneyFlowFunction*>(F)) {
            flow->SetVolume(Source({}, std::vector<double>(40, 10)));
            flow->SetCMFStyle(cmfArea);
        }
        return Fed(F, prices);
    }
    // N rows of a sawtooth with period 5: the middle climbs 50, 52, 54, 56, 58 and drops back to
    // 50. Row 7 has 7 % 5 = 2, so mid is 54 and the row is {54, 57, 51, 55}. The second value is
    // the highest of a row and the third the lowest, which keeps a price range of 6 in every row.
    static std::vector<std::array<double, 4>> Saw(int N)
    {
        std::vector<std::array<double, 4>> p;
        for (int i = 0; i < N; ++i) {
            const double mid = 50 + (i % 5) * 2;
            p.push_back({mid, mid + 3, mid - 3, mid + 1});
        }
        return p;
    }
    // Compares addresses and does not look into S, so it answers for a series that has left the
    // chart as well.
    bool InChart(const TChartSeries* S) const
    {
        for (int i = 0; i < chart->SeriesCount(); ++i)
            if (chart->Series(i) == S)
                return true;
        return false;
    }
    // The latest price series. A new one replaces the pointer only; the earlier ones stay in the
    // chart, as the final count of the first test relies on.
    TCandleSeries* prices = nullptr;
};

// Builds the function series by hand instead of through Calculated, because the custom axis and
// the draw handler have to be on it before the function is attached and its hidden series take
// them over.
TEST_F(AuxiliarySeriesTest, AuxiliarySeriesFollowTheFunctionSeries)
{
    TChartAxis* custom = chart->CustomAxes()->Add();
    for (const AuxCase& c : AuxCases()) {
        int drawn = 0;
        TDuzFunction* f = c.Make(nullptr);
        auto* own = new TLineSeries(chart.get());
        own->SetParentChart(chart.get());
        own->SetCustomVertAxis(custom);
        // Captures a local of this pass by reference. The handler is also handed to the hidden
        // series, so all of them must be gone before the pass ends; deleting own below sees to
        // that.
        own->AfterDrawValues = [&drawn](TChartSeries*) { ++drawn; };
        prices = Candles(Saw(40));
        if (auto* flow = dynamic_cast<TMoneyFlowFunction*>(f)) {
            flow->SetVolume(Source({}, std::vector<double>(40, 10)));
            flow->SetCMFStyle(cmfArea);
        }
        // Function and data source are both set inside one update, so the function is not asked to
        // work with only one of them in place.
        f->BeginUpdate();
        own->SetFunction(f);
        own->SetDataSource(prices);
        f->EndUpdate();
        for (TChartSeries* aux : c.Aux(f)) {
            ASSERT_NE(aux, nullptr) << c.Name;
            EXPECT_TRUE(InChart(aux)) << c.Name;
            EXPECT_NE(aux->Owner(), chart.get()) << c.Name << ": the function's, not the chart's";
            EXPECT_FALSE(aux->ShowInLegend()) << c.Name;
            EXPECT_TRUE(aux->DontSerialize) << c.Name;
            EXPECT_FALSE(aux->ShowInEditor) << c.Name;
            EXPECT_EQ(aux->CustomVertAxis(), custom) << c.Name;
            // The line above compares the axis setting, this one the axis the series really
            // resolves to.
            EXPECT_EQ(aux->GetVertAxis(), own->GetVertAxis()) << c.Name;
            EXPECT_EQ(aux->XValues()->DateTime(), own->XValues()->DateTime()) << c.Name;
            ASSERT_TRUE(aux->AfterDrawValues) << c.Name;
            // Called directly, without drawing: if the hidden series carries the handler of own,
            // the call raises drawn.
            aux->AfterDrawValues(aux);
            EXPECT_GT(aux->Count(), 0) << c.Name;
        }
        EXPECT_GT(drawn, 0) << c.Name << ": the handlers are the function series' own";
        delete own;  // and the function with it
    }
    // The function series and their hidden series are deleted in each pass, but the prices stay.
    // Seven rows leave seven price series, and the money flow adds one volume series: 7 + 1 = 8.
    EXPECT_EQ(chart->SeriesCount(), int(AuxCases().size()) + 1) << "the prices and the money flow's volume only";
}

// Moves only the function series and expects the hidden band to change charts with it.
TEST_F(AuxiliarySeriesTest, AuxiliarySeriesMoveWithTheFunctionSeries)
{
    auto* f = new TBollingerFunction(nullptr);
    TLineSeries* own = Calculated(f);
    ASSERT_EQ(f->LowBand()->ParentChart(), chart.get());
    TChart other;
    own->SetParentChart(&other);
    // The hidden series are looked at only after the data source has been checked, which gives the
    // function its chance to bring them along.
    own->CheckDataSource();
    EXPECT_EQ(f->LowBand()->ParentChart(), &other);
    EXPECT_FALSE(InChart(f->LowBand()));
    // The second chart is a local and dies at the end of the test, so the series goes back to the
    // fixture's chart first.
    own->SetParentChart(chart.get());
    own->CheckDataSource();
}

// A signal line fed through a data source of its own is filled again in the chart the
// function series moves to.
TEST_F(AuxiliarySeriesTest, SignalLinesAreFilledAgainInTheNextChart)
{
    const struct {
        const char* Name;
        std::function<TDuzFunction*()> Make;
        std::function<TChartSeries*(TDuzFunction*)> Signal;
    } cases[] = {
        {"RVI", [] { return new TRVIFunction(nullptr); },
         [](TDuzFunction* f) -> TChartSeries* { return static_cast<TRVIFunction*>(f)->Signal(); }},
        {"MACD", [] { return new TMACDFunction(nullptr); },
         [](TDuzFunction* f) -> TChartSeries* { return static_cast<TMACDFunction*>(f)->Signal(); }},
    };
    for (const auto& c : cases) {
        TDuzFunction* f = c.Make();
        TLineSeries* own = Calculated(f);
        // Makes sure the signal was filled before the move; otherwise an empty line later would
        // say nothing about moving.
        ASSERT_GT(c.Signal(f)->Count(), 0) << c.Name;
        TChart other;
        own->SetParentChart(&other);
        own->CheckDataSource();
        EXPECT_EQ(c.Signal(f)->ParentChart(), &other) << c.Name;
        EXPECT_GT(c.Signal(f)->Count(), 0) << c.Name << ": in the other chart";
        own->SetParentChart(chart.get());
        own->CheckDataSource();
        EXPECT_GT(c.Signal(f)->Count(), 0) << c.Name << ": back in the first chart";
    }
}

// --- lifetime -----------------------------------------------------------------------------

enum class FreeFirst { Function, SeriesWithItsFunction, SeriesOnly, Chart, ChartWithEverything };

// Runs every function through every order of freeing. Besides the checks, a pass must get through
// the remaining deletions without anything being freed twice or used after it is gone.
TEST_F(AuxiliarySeriesTest, FreeingInAnyOrderLeavesNoAuxiliarySeriesBehind)
{
    const struct {
        const char* Name;
        FreeFirst First;
    } orders[] = {
        {"the function, then the chart", FreeFirst::Function},
        {"the series (owning its function), then the chart", FreeFirst::SeriesWithItsFunction},
        {"the series, then the function, then the chart", FreeFirst::SeriesOnly},
        {"the chart, then the function", FreeFirst::Chart},
        {"the chart owning everything", FreeFirst::ChartWithEverything},
    };
    for (const AuxCase& c : AuxCases())
        for (const auto& order : orders) {
            // The previous pass ended without a chart, so a new one is needed here.
            SetUp();
            TComponent holder(nullptr);  // an owner apart from the chart
            // The owner decides what deleting the series does. With null the function goes with
            // its series; with holder it outlives both series and chart and is deleted by hand;
            // with the chart it goes when the chart does.
            TComponent* owner = order.First == FreeFirst::ChartWithEverything ? static_cast<TComponent*>(chart.get())
                                : order.First == FreeFirst::SeriesWithItsFunction ? nullptr
                                                                                  : &holder;
            TDuzFunction* f = c.Make(owner);
            TLineSeries* own = Calculated(f);
            // Fetched now because some orders delete f before the list is needed.
            const std::vector<TChartSeries*> aux = c.Aux(f);
            // Counts the prices, the function series, its hidden series and, for the money flow,
            // the volume. More than two means that something beyond prices and function series is
            // in the chart.
            const int before = chart->SeriesCount();
            ASSERT_GT(before, 2) << c.Name;
            switch (order.First) {
            case FreeFirst::Function:
                delete f;
                EXPECT_EQ(own->FunctionType(), nullptr) << c.Name;
                // Only the hidden series may leave: for MACD, with two of them, the count drops by
                // 2 while own and the prices stay.
                EXPECT_EQ(chart->SeriesCount(), before - int(aux.size())) << c.Name << ": " << order.Name;
                break;
            case FreeFirst::SeriesWithItsFunction:
            case FreeFirst::SeriesOnly:
                delete own;
                // Under SeriesOnly the function still lives and so do its hidden series, which
                // must merely have left the chart. In the other order they were deleted with the
                // function, so only the count is checked.
                for (TChartSeries* s : aux)
                    if (order.First == FreeFirst::SeriesOnly)
                        EXPECT_FALSE(InChart(s)) << c.Name << ": " << order.Name;
                // One for own plus its hidden series: for MACD the count drops by 1 + 2 = 3.
                EXPECT_EQ(chart->SeriesCount(), before - 1 - int(aux.size())) << c.Name << ": " << order.Name;
                if (order.First == FreeFirst::SeriesOnly) {
                    f->ReCalculate();  // nothing to fill
                    delete f;
                }
                break;
            case FreeFirst::Chart:
                chart.reset();
                // Reading these is possible because holder, not the chart, owns the function, and
                // the function owns them. Their link to the dead chart must have been cleared.
                for (TChartSeries* s : aux)
                    EXPECT_EQ(s->ParentChart(), nullptr) << c.Name << ": " << order.Name;
                delete f;
                break;
            // Chart, function and hidden series go in one step, so no pointer is left to check;
            // getting through the destruction is the test.
            case FreeFirst::ChartWithEverything:
                chart.reset();
                break;
            }
            // Frees the chart where the order has not done so yet and does nothing otherwise. It
            // comes before holder goes out of scope, so the chart is always gone before that
            // owner.
            chart.reset();
        }
}

// --- gallery ------------------------------------------------------------------------------

class FunctionGalleryTest : public AuxiliarySeriesTest {
protected:
    // The tests also call this between cases, so both registrations run many times in one process
    // and have to bear repetition.
    void SetUp() override
    {
        AuxiliarySeriesTest::SetUp();
        RegisterDuzEngine();
        RegisterDuzSeriesLibrary();
    }
    // The preview as the gallery builds it: the function's gallery source, then the series
    // that takes the function.
    void Preview(TDuzFunction* F)
    {
        // Null means that the function has no preferred source, and a plain line series stands in.
        // A class that is named must create a chart series, since the result of the cast is used
        // unchecked.
        const TClassInfo* sourceClass = F->GallerySource();
        auto* source = sourceClass ? dynamic_cast<TChartSeries*>(sourceClass->Factory(chart.get()))
                                   : new TLineSeries(chart.get());
        source->SetParentChart(chart.get());
        source->FillSampleValues(40);
        // Added second, so the source is Series(0) and this one Series(1) when the function takes
        // over. The function may replace it by another class, so tests ask ParentSeries() rather
        // than keep this pointer.
        auto* target = new TFastLineSeries(chart.get());
        target->SetParentChart(chart.get());
        F->PrepareForGallery(chart.get());
    }
    // Expects the source above and the function below on separate axes: the left axis ends at 70
    // percent of the height, where the right one starts. A failed ASSERT leaves only this helper,
    // and the calling test goes on.
    void ExpectSplit(TDuzFunction* F, const char* Name)
    {
        ASSERT_NE(F->ParentSeries(), nullptr) << Name;
        EXPECT_EQ(F->ParentSeries()->GetVertAxis(), chart->RightAxis()) << Name;
        EXPECT_EQ(chart->LeftAxis()->EndPosition, 70) << Name;
        EXPECT_EQ(chart->RightAxis()->StartPosition, 70) << Name;
        EXPECT_GT(F->ParentSeries()->Count(), 0) << Name;
    }
};

TEST_F(FunctionGalleryTest, CrossPointsPreviewCrossesTwoSampleSources)
{
    // With one series in the preview a second of its class is added; with two the second is used.
    for (const bool alone : {true, false}) {
        SetUp();
        auto* first = new TLineSeries(chart.get());
        first->SetParentChart(chart.get());
        first->FillSampleValues(40);
        if (!alone)
            (new TFastLineSeries(chart.get()))->SetParentChart(chart.get());
        auto* f = new TCrossPointsFunction(nullptr);
        f->PrepareForGallery(chart.get());
        // Three either way: 1 given + 1 added + the crossings, or 2 given + the crossings.
        ASSERT_EQ(chart->SeriesCount(), 3) << alone;
        TChartSeries* second = chart->Series(1);
        EXPECT_EQ(first->Title(), QStringLiteral("Data 1"));
        EXPECT_EQ(second->Title(), QStringLiteral("Data 2"));
        // Compares the class records by address, which tells the exact class, where a cast would
        // also accept a derived one.
        EXPECT_EQ(&second->ClassInfo(),
                  alone ? &TLineSeries::StaticClassInfo() : &TFastLineSeries::StaticClassInfo());
        // The test fills only the first series, so these points come from the preview in both
        // passes.
        EXPECT_EQ(second->Count(), 40);
        auto* crossings = dynamic_cast<TPointSeries*>(chart->Series(2));
        ASSERT_NE(crossings, nullptr);
        EXPECT_EQ(f->ParentSeries(), crossings);
        EXPECT_EQ(crossings->DataSources()->Count(), 2);
        EXPECT_EQ(crossings->Pointer()->Style(), psCircle);
    }
}

TEST_F(FunctionGalleryTest, CentroidPreviewMarksTheMiddleOfARandomCloud)
{
    auto* f = new TCentroidDuzFunction(nullptr);
    Preview(f);
    auto* centre = dynamic_cast<TPointSeries*>(f->ParentSeries());
    ASSERT_NE(centre, nullptr) << "the function's series becomes a point series";
    EXPECT_EQ(centre->Pointer()->Style(), psCircle);
    EXPECT_EQ(centre->Pointer()->HorizSize(), 8);
    auto* cloud = dynamic_cast<TPointSeries*>(chart->Series(0));
    ASSERT_NE(cloud, nullptr);
    // Preview filled 40 values, so a count of 100 shows that the function has put its own cloud in
    // their place.
    ASSERT_EQ(cloud->Count(), 100);
    EXPECT_GE(cloud->XValues()->MinValue(), 0);
    EXPECT_LE(cloud->XValues()->MaxValue(), 999);
    // The axes leave a margin of 100 around the data: points from 12 to 970 give an axis from -88
    // to 1070.
    EXPECT_EQ(cloud->GetHorizAxis()->Minimum(), cloud->XValues()->MinValue() - 100);
    EXPECT_EQ(cloud->GetHorizAxis()->Maximum(), cloud->XValues()->MaxValue() + 100);
    EXPECT_EQ(cloud->GetVertAxis()->Minimum(), cloud->YValues()->MinValue() - 100);
    EXPECT_EQ(cloud->GetVertAxis()->Maximum(), cloud->YValues()->MaxValue() + 100);
    EXPECT_EQ(cloud->Pointer()->Style(), psCircle);
    EXPECT_EQ(cloud->Pointer()->HorizSize(), 3);
    EXPECT_FALSE(cloud->Pointer()->Pen()->Visible());
    ASSERT_EQ(centre->Count(), 1);
    // The expected centre is the middle of the X range, not the mean of the points: 12 and 970
    // give 491 wherever the others lie. Compared as floats to allow for rounding.
    EXPECT_FLOAT_EQ(centre->XValues()->GetValue(0),
                    float((cloud->XValues()->MinValue() + cloud->XValues()->MaxValue()) * 0.5));
}

TEST_F(FunctionGalleryTest, PreviewsSplitTheAxesAndScaleTheOscillators)
{
    const struct {
        const char* Name;
        std::function<TDuzFunction*()> Make;
        // The rows with 1, 0 fail the Min < Max test below and so skip the scale checks.
        double Min, Max;  // of the function's axis when it is a percentage, else Min > Max
    } cases[] = {
        {"stochastic", [] { return new TStochasticFunction(nullptr); }, 0, 100},
        {"RSI", [] { return new TRSIFunction(nullptr); }, 0, 100},
        {"volume oscillator", [] { return new TPVOFunction(nullptr); }, -100, 100},
        {"ADX", [] { return new TADXFunction(nullptr); }, 1, 0},
        {"ATR", [] { return new TATRFunction(nullptr); }, 1, 0},
        {"MACD", [] { return new TMACDFunction(nullptr); }, 1, 0},
        {"CCI", [] { return new TCCIFunction(nullptr); }, 1, 0},
        {"RVI", [] { return new TRVIFunction(nullptr); }, 1, 0},
        {"close location", [] { return new TCLVFunction(nullptr); }, 1, 0},
    };
    for (const auto& c : cases) {
        SetUp();
        TDuzFunction* f = c.Make();
        Preview(f);
        ExpectSplit(f, c.Name);
        TChartAxis* axis = f->ParentSeries()->GetVertAxis();
        // The axis is the right one, as ExpectSplit has just checked, so the fixed scale does not
        // touch the prices on the left.
        if (c.Min < c.Max) {
            EXPECT_EQ(axis->Minimum(), c.Min) << c.Name;
            EXPECT_EQ(axis->Maximum(), c.Max) << c.Name;
            EXPECT_EQ(axis->AxisValuesFormat, "0%") << c.Name;
        }
        // The casts below give null for the other functions. Hidden series must share the
        // function's axis, or they would be drawn over the prices at another scale.
        if (auto* adx = dynamic_cast<TADXFunction*>(f))
            EXPECT_EQ(adx->DMUp()->GetVertAxis(), chart->RightAxis());
        if (auto* macd = dynamic_cast<TMACDFunction*>(f))
            EXPECT_EQ(macd->Histogram()->GetVertAxis(), chart->RightAxis());
        if (auto* rvi = dynamic_cast<TRVIFunction*>(f))
            EXPECT_EQ(rvi->Signal()->GetVertAxis(), chart->RightAxis());
    }
}

TEST_F(FunctionGalleryTest, OscillatorPreviewsDrawVolumeBars)
{
    const struct {
        const char* Name;
        std::function<TDuzFunction*()> Make;
    } cases[] = {
        {"awesome", [] { return new TAOFunction(nullptr); }},
        {"accelerator", [] { return new TACFunction(nullptr); }},
        {"gator", [] { return new TGatorFunction(nullptr); }},
    };
    for (const auto& c : cases) {
        SetUp();
        TDuzFunction* f = c.Make();
        Preview(f);
        // Checked first and fatally, because the lines below index Series(1).
        ASSERT_EQ(chart->SeriesCount() >= 2, true) << c.Name;
        // Preview put a fast line at this place, so the function has exchanged it for volume bars,
        // still fed from Series(0).
        EXPECT_NE(dynamic_cast<TVolumeSeries*>(chart->Series(1)), nullptr) << c.Name;
        EXPECT_EQ(f->ParentSeries(), chart->Series(1)) << c.Name;
        EXPECT_EQ(chart->Series(1)->DataSource(), chart->Series(0)) << c.Name;
        ExpectSplit(f, c.Name);
        if (auto* gator = dynamic_cast<TGatorFunction*>(f))
            EXPECT_EQ(gator->Bottom()->GetVertAxis(), chart->RightAxis());
    }
}

TEST_F(FunctionGalleryTest, MoneyFlowAndCompressionPreviews)
{
    auto* flow = new TMoneyFlowFunction(nullptr);
    Preview(flow);
    // The volume series ends up between the source and the function's series, which moves from
    // index 1 to 2.
    ASSERT_EQ(chart->SeriesCount(), 3);
    auto* volume = dynamic_cast<TVolumeSeries*>(chart->Series(1));
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(flow->Volume(), volume);
    EXPECT_EQ(volume->Title(), "Volume");
    EXPECT_EQ(volume->Count(), chart->Series(0)->Count());
    EXPECT_EQ(flow->ParentSeries(), chart->Series(2));
    ExpectSplit(flow, "money flow");
    EXPECT_EQ(volume->GetVertAxis(), chart->RightAxis());
    // Asks for the setting, not the resolved axis.
    EXPECT_EQ(flow->Histogram()->VertAxis(), aRightAxis) << "for when the histogram shows";

    // Starts over with an empty chart; flow and volume belong to the old one and are not used
    // again.
    SetUp();
    auto* compress = new TCompressFunction(nullptr);
    Preview(compress);
    ASSERT_EQ(chart->SeriesCount(), 2);
    auto* candles = dynamic_cast<TCandleSeries*>(chart->Series(1));
    ASSERT_NE(candles, nullptr);
    EXPECT_EQ(candles->FunctionType(), compress);
    EXPECT_EQ(candles->GetVertAxis(), chart->RightAxis());
    // The halves are equal here, so ExpectSplit with its 70 does not apply.
    EXPECT_EQ(chart->LeftAxis()->EndPosition, 50);
    EXPECT_EQ(chart->RightAxis()->StartPosition, 50);
    EXPECT_GT(candles->Count(), 0);
}

// Needs no chart, hence no fixture: each function is made without an owner and asked for its
// editor's name. Some classes share an editor, so the names in the table need not be unique.
TEST(FunctionEditors, EachClassNamesItsEditor)
{
    const struct {
        std::function<TComponent*()> Make;
        const char* Editor;
    } cases[] = {
        {[] { return new TADXFunction(nullptr); }, "TADXFuncEditor"},
        {[] { return new TCompressFunction(nullptr); }, "TCompressFuncEditor"},
        {[] { return new TStochasticFunction(nullptr); }, "TDuzFunctionEditor"},
        {[] { return new TMACDFunction(nullptr); }, "TMACDFuncEditor"},
        {[] { return new TPVOFunction(nullptr); }, "TPVOFuncEditor"},
        {[] { return new TBollingerFunction(nullptr); }, "TBollingerFuncEditor"},
        {[] { return new TCCIFunction(nullptr); }, "TCCIFuncEditor"},
        {[] { return new TRVIFunction(nullptr); }, "TRVIFuncEditor"},
        {[] { return new TCLVFunction(nullptr); }, "TCLVFuncEditor"},
        {[] { return new TMoneyFlowFunction(nullptr); }, "TMoneyFlowFuncEditor"},
        {[] { return new TAOFunction(nullptr); }, "TRMSFuncEditor"},
        {[] { return new TACFunction(nullptr); }, "TRMSFuncEditor"},
        {[] { return new TAlligatorFunction(nullptr); }, "TAlligatorFuncEditor"},
        {[] { return new TGatorFunction(nullptr); }, "TDuzFunctionEditor"},
    };
    for (const auto& c : cases) {
        // With no owner and no series to take the function, this pointer is the one that deletes
        // it.
        std::unique_ptr<TComponent> f(c.Make());
        // The factories return the common component base, so the cast relies on every row making a
        // function. The rows have no name; a failure reports the class name instead.
        EXPECT_EQ(static_cast<TDuzFunction*>(f.get())->GetEditorClass(), c.Editor) << f->ClassName().toStdString();
    }
}

}  // namespace duz::auxiliarytest
