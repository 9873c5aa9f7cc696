/*
 * Checks the chart functions that are in place once the extra library has been registered: their
 * order on the gallery pages, captions, editors, stored properties and previews. Two hand-kept
 * lists, one per gallery page, hold the expected classes; the page lookup filters the registry by
 * them and the page test compares the result with them in order. The registry is shared by the
 * whole process, so the page test registers, shuts down and registers again, and ends with the
 * library in place. The other tests create functions from their class descriptors and use them
 * alone, in a save and load round trip, or on a chart.
 */
#include "chart/extra/ExtraLibrary.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/SeriesCreate.h"
#include "chart/analysis/CurvFitt.h"
#include "chart/analysis/DuzCount.h"
#include "chart/analysis/DuzCumu.h"
#include "chart/analysis/DuzDownSampling.h"
#include "chart/analysis/DuzFunci.h"
#include "chart/analysis/DuzHistogram.h"
#include "chart/series/LineSeries.h"
#include "chart/series/StandardSeries.h"
#include "chart/support/PropertyStream.h"
#include "chart/series/SeriesChartFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace extra_library_test {
using namespace duz;
using namespace duz::charttest;

// Declared ahead because the page lookup below needs the combined list, while the two lists it is
// made from come later.
const std::vector<const TClassInfo*>& LibraryFunctions();

// The functions of this library on a gallery page, in registry order.
std::vector<const TClassInfo*> FunctionsOn(const QString& Page)
{
    std::vector<const TClassInfo*> found;
    const TDuzSeriesTypes& types = CheckDuzSeriesTypes();
    const std::vector<const TClassInfo*>& ours = LibraryFunctions();
    // An entry is taken when it has a function class, its page has the same text as the one asked
    // for, and the class is in this library's lists. Functions from elsewhere on the same page are
    // therefore ignored. Repeated entries are kept, so a function registered twice shows up twice
    // and breaks the comparison.
    for (int i = 0; i < types.Count(); ++i)
        if (types[i]->FunctionClass && *types[i]->GalleryPage == Page &&
            std::find(ours.begin(), ours.end(), types[i]->FunctionClass) != ours.end())
            found.push_back(types[i]->FunctionClass);
    return found;
}

// Finds the entry by the address of the class descriptor, not by its name. The first match wins,
// and the result is null when the function is not registered, so callers must test it.
const TDuzSeriesType* EntryOf(const TClassInfo& Class)
{
    const TDuzSeriesTypes& types = CheckDuzSeriesTypes();
    for (int i = 0; i < types.Count(); ++i)
        if (types[i]->FunctionClass == &Class)
            return types[i];
    return nullptr;
}

// The order is part of the expectation: the page test compares this list element by element with
// the registry. The count function must stay last, because the shut-down check drops the last
// element to get the functions that remain.
const std::vector<const TClassInfo*> StandardFunctions{
    &TAddDuzFunction::StaticClassInfo(),    &TSubtractDuzFunction::StaticClassInfo(),
    &TMultiplyDuzFunction::StaticClassInfo(), &TDivideDuzFunction::StaticClassInfo(),
    &THighDuzFunction::StaticClassInfo(),   &TLowDuzFunction::StaticClassInfo(),
    &TAverageDuzFunction::StaticClassInfo(), &TCustomDuzFunction::StaticClassInfo(),
    &TMedianDuzFunction::StaticClassInfo(), &TModeDuzFunction::StaticClassInfo(),
    &TSubsetDuzFunction::StaticClassInfo(), &TParetoDuzFunction::StaticClassInfo(),
    &TCountDuzFunction::StaticClassInfo()};
// Also compared in order, so a new function belongs at the place where it is registered, not
// simply at the end.
const std::vector<const TClassInfo*> ExtendedFunctions{
    &TCurveFittingFunction::StaticClassInfo(), &TTrendFunction::StaticClassInfo(),
    &TExpTrendFunction::StaticClassInfo(),     &TCorrelationFunction::StaticClassInfo(),
    &TCumulative::StaticClassInfo(),           &THistogramFunction::StaticClassInfo(),
    &TDownSamplingFunction::StaticClassInfo()};

const std::vector<const TClassInfo*>& LibraryFunctions()
{
    // Built on the first call and kept, so the reference returned stays valid. The 13 standard and
    // 7 extended functions give 20 entries. Being built on a call, it must not be asked for before
    // the two lists above have been initialised.
    static const std::vector<const TClassInfo*> all = [] {
        std::vector<const TClassInfo*> v = StandardFunctions;
        v.insert(v.end(), ExtendedFunctions.begin(), ExtendedFunctions.end());
        return v;
    }();
    return all;
}

// The steps depend on each other: the count taken after the first start-up is the base for the
// second one, and the shut-down check needs the library registered before it.
TEST(ExtraLibrary, GalleryPagesOrderAndShutDown)
{
    EnsureChartEnvironment();
    RegisterDuzEngine();
    RegisterDuzSeriesLibrary();
    RegisterDuzExtraLibrary();
    const int count = CheckDuzSeriesTypes().Count();
    // Comparing whole vectors catches a missing function, a doubled one and a changed order alike.
    EXPECT_EQ(FunctionsOn(DuzMsg_GalleryStandard), StandardFunctions);
    EXPECT_EQ(FunctionsOn(DuzMsg_GalleryExtended), ExtendedFunctions);

    // A sample of the functions with the caption and the number of preview series their entries
    // must show. The captions are written out here, so they hold for the default texts and would
    // fail under translated ones.
    const struct {
        const TClassInfo* Class;
        QString Caption;
        int Preview;
    } Entries[] = {
        {&TAddDuzFunction::StaticClassInfo(), QStringLiteral("Add"), 2},
        {&TCustomDuzFunction::StaticClassInfo(), QStringLiteral("y = f(x)"), 2},
        {&TParetoDuzFunction::StaticClassInfo(), QStringLiteral("Pareto"), 2},
        {&TCountDuzFunction::StaticClassInfo(), QStringLiteral("Count"), 2},
        {&TCurveFittingFunction::StaticClassInfo(), QStringLiteral("Curve Fitting"), 1},
        {&TExpTrendFunction::StaticClassInfo(), QStringLiteral("Exponential") + NewLine + QStringLiteral("Trend"), 1},
        {&TCumulative::StaticClassInfo(), QStringLiteral("Cumulative"), 2},
        {&THistogramFunction::StaticClassInfo(), QStringLiteral("Histogram"), 1},
        {&TDownSamplingFunction::StaticClassInfo(), QStringLiteral("Downsampling"), 1},
    };
    for (const auto& e : Entries) {
        const TDuzSeriesType* entry = EntryOf(*e.Class);
        // Stops the test here, since the next checks read through the pointer.
        ASSERT_NE(entry, nullptr) << e.Class->Name;
        EXPECT_EQ(*entry->Description, e.Caption) << e.Class->Name;
        EXPECT_EQ(entry->NumGallerySeries, e.Preview) << e.Class->Name;
        // The name must lead back to the very same descriptor, not merely to a class with an equal
        // name.
        EXPECT_EQ(FindClass(QString::fromLatin1(e.Class->Name)), e.Class) << "found by name for chart files";
    }

    // Registers again without a shut-down in between. If the function entries were added again,
    // the count would grow by far more than one.
    RegisterDuzExtraLibrary();
    EXPECT_EQ(CheckDuzSeriesTypes().Count(), count + 1) << "a second start-up adds only the sub-style again";

    UnRegisterDuzExtraLibrary();
    // The standard list without its last element: 12 of the 13 functions must survive the
    // shut-down, and the count function must be gone.
    std::vector<const TClassInfo*> basic(StandardFunctions.begin(), StandardFunctions.end() - 1);
    EXPECT_EQ(FunctionsOn(DuzMsg_GalleryStandard), basic) << "the basic functions stay";
    EXPECT_TRUE(FunctionsOn(DuzMsg_GalleryExtended).empty());
    // Shows that a start-up after a shut-down restores the extended page in its order, and leaves
    // the library registered for the tests that run later in the same process.
    RegisterDuzExtraLibrary();
    EXPECT_EQ(FunctionsOn(DuzMsg_GalleryExtended), ExtendedFunctions);
}

TEST(ExtraLibrary, EditorsOfEveryFunction)
{
    const struct {
        const TClassInfo* Class;
        const char* Editor;
    } Cases[] = {
        {&TAddDuzFunction::StaticClassInfo(), "TDuzFunctionEditor"},
        {&TDivideDuzFunction::StaticClassInfo(), "TDuzFunctionEditor"},
        {&TMedianDuzFunction::StaticClassInfo(), "TDuzFunctionEditor"},
        {&TAverageDuzFunction::StaticClassInfo(), "TAverageFuncEditor"},
        {&TCustomDuzFunction::StaticClassInfo(), "TCustomFunctionEditor"},
        {&TSubsetDuzFunction::StaticClassInfo(), "TSubsetFuncEditor"},
        {&TParetoDuzFunction::StaticClassInfo(), "TDuzFunctionEditor"},
        {&TTrendFunction::StaticClassInfo(), "TDuzFunctionEditor"},
        {&TCorrelationFunction::StaticClassInfo(), "TDuzFunctionEditor"},
        {&TCurveFittingFunction::StaticClassInfo(), "TCurveFittingEditor"},
        {&TCountDuzFunction::StaticClassInfo(), "TDuzFunctionEditor"},
        {&TCumulative::StaticClassInfo(), "TDuzFunctionEditor"},
        {&THistogramFunction::StaticClassInfo(), "TDuzFunctionEditor"},
        {&TDownSamplingFunction::StaticClassInfo(), "TDownSamplingEditor"},
    };
    for (const auto& c : Cases) {
        // Created without an owner, so the smart pointer is what frees the function.
        std::unique_ptr<TObject> f(CreateObject(*c.Class));
        ASSERT_NE(f, nullptr) << c.Class->Name;
        // The cast is not checked at run time; it holds because the table lists function classes
        // and nothing else.
        EXPECT_EQ(static_cast<TDuzFunction*>(f.get())->GetEditorClass(), QString::fromLatin1(c.Editor))
            << c.Class->Name;
    }
}

// Each case changes one object, writes its properties, reads them into a second new object and
// checks that one. A property lost on the way leaves the second object with its starting value,
// which is why the changes should differ from the defaults.
TEST(ExtraLibrary, PublishedPropertiesSurviveTheChartFile)
{
    EnsureChartEnvironment();
    const struct {
        const char* Name;
        const TClassInfo* Class;
        std::function<void(TDuzFunction*)> Change;
        std::function<void(TDuzFunction*)> Check;
    } Cases[] = {
        {"custom", &TCustomDuzFunction::StaticClassInfo(),
         [](TDuzFunction* f) {
             // Zero is a value like others here and has to come back as zero, not as the number of
             // points a new function starts with.
             static_cast<TCustomDuzFunction*>(f)->NumPoints = 0;
             static_cast<TCustomDuzFunction*>(f)->StartX = -2.5;
         },
         [](TDuzFunction* f) {
             EXPECT_EQ(static_cast<TCustomDuzFunction*>(f)->NumPoints, 0);
             EXPECT_EQ(static_cast<TCustomDuzFunction*>(f)->StartX, -2.5);
             // The period was not touched by the change, so this shows that loading leaves it at
             // 1.
             EXPECT_EQ(f->Period(), 1);
         }},
        {"subset", &TSubsetDuzFunction::StaticClassInfo(),
         [](TDuzFunction* f) {
             static_cast<TSubsetDuzFunction*>(f)->SetStartValue(3);
             static_cast<TSubsetDuzFunction*>(f)->SetEndValue(8.5);
         },
         [](TDuzFunction* f) {
             EXPECT_EQ(static_cast<TSubsetDuzFunction*>(f)->StartValue(), 3);
             EXPECT_EQ(static_cast<TSubsetDuzFunction*>(f)->EndValue(), 8.5);
         }},
        {"pareto period", &TParetoDuzFunction::StaticClassInfo(), [](TDuzFunction* f) { f->SetPeriod(0); },
         [](TDuzFunction* f) { EXPECT_EQ(f->Period(), 0); }},
        {"fitting", &TCurveFittingFunction::StaticClassInfo(),
         [](TDuzFunction* f) {
             auto* c = static_cast<TCurveFittingFunction*>(f);
             // The six numbers differ from one another, so two properties that were swapped in
             // writing or reading would be noticed: first calculation point 2 cannot pass for
             // first point 1.
             c->SetPolyDegree(7);
             c->SetFirstCalcPoint(2);
             c->SetLastCalcPoint(9);
             c->SetFirstPoint(1);
             c->SetLastPoint(4);
             c->SetFactor(3);
         },
         [](TDuzFunction* f) {
             auto* c = static_cast<TCurveFittingFunction*>(f);
             EXPECT_EQ(c->PolyDegree(), 7);
             EXPECT_EQ(c->FirstCalcPoint(), 2);
             EXPECT_EQ(c->LastCalcPoint(), 9);
             EXPECT_EQ(c->FirstPoint(), 1);
             EXPECT_EQ(c->LastPoint(), 4);
             EXPECT_EQ(c->Factor(), 3);
         }},
        {"histogram", &THistogramFunction::StaticClassInfo(),
         [](TDuzFunction* f) {
             auto* h = static_cast<THistogramFunction*>(f);
             h->SetCumulative(true);
             h->SetNumBins(7);
             h->SetIncludeNulls(false);
             h->SetDataStyle(hdsRound);
         },
         [](TDuzFunction* f) {
             auto* h = static_cast<THistogramFunction*>(f);
             EXPECT_TRUE(h->Cumulative());
             EXPECT_EQ(h->NumBins(), 7);
             EXPECT_FALSE(h->IncludeNulls());
             EXPECT_EQ(h->DataStyle(), hdsRound);
         }},
        {"down-sampling with tolerance 0", &TDownSamplingFunction::StaticClassInfo(),
         [](TDuzFunction* f) {
             auto* d = static_cast<TDownSamplingFunction*>(f);
             // An explicit zero must be told apart from a tolerance that was never set, or loading
             // would bring back the default.
             d->SetTolerance(0);
             d->SetDownSampleMethod(dsMinMaxFirstLastNull);
             d->DisplayedPointCount = 500;
         },
         [](TDuzFunction* f) {
             auto* d = static_cast<TDownSamplingFunction*>(f);
             EXPECT_EQ(d->Tolerance(), 0);
             EXPECT_EQ(d->DownSampleMethod(), dsMinMaxFirstLastNull);
             EXPECT_EQ(d->DisplayedPointCount, 500);
         }},
    };
    for (const auto& c : Cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<TDuzFunction> from(static_cast<TDuzFunction*>(CreateObject(*c.Class)));
        c.Change(from.get());
        std::unique_ptr<TDuzFunction> to(static_cast<TDuzFunction*>(CreateObject(*c.Class)));
        // The target is a separate object, so nothing but the stream can carry the values across.
        ReadInto(to.get(), PropertiesOf(from.get()));
        c.Check(to.get());
    }
    // Properties at their defaults are not written; the number of points of y = f(x) is.
    const struct {
        const TClassInfo* Class;
        std::vector<const char*> Absent, Present;
    } Defaults[] = {
        {&TCurveFittingFunction::StaticClassInfo(),
         {"PolyDegree", "TypeFitting", "FirstCalcPoint", "LastCalcPoint", "FirstPoint", "LastPoint", "Factor"}, {}},
        {&THistogramFunction::StaticClassInfo(), {"Cumulative", "NumBins", "IncludeNulls", "DataStyle"}, {}},
        {&TDownSamplingFunction::StaticClassInfo(), {"DownSampleMethod", "Tolerance", "DisplayedPointCount"}, {}},
        {&TSubsetDuzFunction::StaticClassInfo(), {"StartValue", "EndValue"}, {}},
        {&TCustomDuzFunction::StaticClassInfo(), {"StartX"}, {"NumPoints"}},
    };
    for (const auto& d : Defaults) {
        std::unique_ptr<TObject> fresh(CreateObject(*d.Class));
        const QByteArray bytes = PropertiesOf(static_cast<TPersistent*>(fresh.get()));
        // A plain search for the name in the bytes: a listed name would also be found inside a
        // longer one, so names added here should not be part of another property's name.
        for (const char* name : d.Absent)
            EXPECT_FALSE(bytes.contains(name)) << d.Class->Name << " " << name;
        for (const char* name : d.Present)
            EXPECT_TRUE(bytes.contains(name)) << d.Class->Name << " " << name;
    }
}

// Adds nothing to the base fixture but a suite name of its own; the chart and the drawing come
// from there.
class ExtraGallery : public SeriesChartTest {};

TEST_F(ExtraGallery, EveryFunctionPreparesItsPreviewAndDraws)
{
    RegisterDuzEngine();
    RegisterDuzSeriesLibrary();
    RegisterDuzExtraLibrary();
    std::vector<const TClassInfo*> all = StandardFunctions;
    all.insert(all.end(), ExtendedFunctions.begin(), ExtendedFunctions.end());
    for (const TClassInfo* cls : all) {
        SCOPED_TRACE(cls->Name);
        // A new chart for each function, so that nothing left by the previous preview can make
        // this one pass.
        chart = std::make_unique<TChart>();
        chart->SetBounds(0, 0, 300, 200);
        // Two series are enough for the captions table above, where no preview asks for more than
        // two.
        for (int k = 0; k < 2; ++k) {
            auto* s = new TLineSeries(chart.get());
            s->SetParentChart(chart.get());
        }
        // The first series alone gets points, 12 of them; the second is left for the preparation
        // to deal with.
        chart->Series(0)->FillSampleValues(12);
        auto* f = static_cast<TDuzFunction*>(CreateObject(*cls, chart.get()));
        ASSERT_NO_THROW(f->PrepareForGallery(chart.get()));
        // An assertion and not an expectation, because the lines below go through this pointer.
        ASSERT_NE(f->ParentSeries(), nullptr);
        // The link must hold from both ends: the function knows its series and the series names
        // this function as its own.
        EXPECT_EQ(f->ParentSeries()->FunctionType(), f);
        EXPECT_GT(f->ParentSeries()->Count(), 0);
        EXPECT_NO_THROW(Draw());
    }
}

}  // namespace extra_library_test
