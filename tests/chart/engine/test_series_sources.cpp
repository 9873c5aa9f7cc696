// Where a series' points come from: data sources checked by the chart, circular chains,
// freed sources, copying between series, and sample values.
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzStream.h"
#include "chart/engine/ChartException.h"
#include "chart/engine/DuzFunction.h"
#include "chart/engine/DuzRandom.h"
#include "chart/engine/SeriesMarks.h"
#include "SumFunction.h"
#include "TestSeries.h"
#include "chart/engine/SeriesSource.h"
#include "chart/support/SeriesValues.h"
#include "support/GlobalState.h"

#include <QBuffer>

#include <vector>

#include <gtest/gtest.h>

namespace duz::enginetest {
namespace {

// GoogleTest constructs a new fixture object for each test, so each one starts with its own chart
// in fx and no series from another test. The tests use the pointers from Add without deleting
// them.
class SeriesSourcesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        charttest::EnsureChartEnvironment();
        // A fixed seed makes the random draws inside a test the same on each run.
        DuzRandSeed(1234);
    }
    // The X values are the indexes of the Y values: Add({4, 5}) gives the points (0, 4) and (1,
    // 5). An empty list gives a series without points, which most tests here use as the one to be
    // fed.
    TTestSeries* Add(const std::vector<double>& Y)
    {
        std::vector<double> x(Y.size());
        for (std::size_t i = 0; i < Y.size(); ++i)
            x[i] = double(i);
        return fx.AddSeries(x, Y);
    }
    ChartFixture fx;
};

TEST_F(SeriesSourcesTest, ASeriesCannotFeedItself)
{
    TTestSeries* s = Add({1});
    s->SetName(QStringLiteral("Series1"));
    try {
        s->SetDataSource(s);
        // FAIL returns from the test rather than throwing, so the catch below cannot swallow it.
        FAIL() << "no exception";
    } catch (const ChartException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("No valid DataSource: Series1"));
    }
    // Without a name and a chart the message is the bare constant, with nothing appended.
    TChartSeries alone(nullptr);
    try {
        alone.SetDataSource(&alone);
        FAIL() << "no exception";
    } catch (const ChartException& e) {
        EXPECT_EQ(e.Message(), DuzMsg_SeriesSetDataSource);
    }
    // The refused call must leave no link behind.
    EXPECT_EQ(s->DataSource(), nullptr);
}

TEST_F(SeriesSourcesTest, CircularChainsAreRefused)
{
    TTestSeries* a = Add({1, 2});
    TTestSeries* b = Add({});
    TTestSeries* c = Add({});
    // The chain is c from b from a. Since b has no points of its own, c can show 1 and 2 only if
    // they passed through b.
    b->SetDataSource(a);
    c->SetDataSource(b);
    EXPECT_EQ(valuesOf(c->YValues()), (std::vector<double>{1, 2})) << "through the chain";
    try {
        // This would close the ring a, c, b, a. No series in it names itself directly, so the
        // check has to follow the sources of sources.
        a->SetDataSource(c);
        FAIL() << "no exception";
    } catch (const ChartException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Circular Series dependences are not allowed"));
    }
    // The refusal comes before anything changes: a has no source and still holds its own points.
    EXPECT_EQ(a->DataSource(), nullptr);
    EXPECT_EQ(valuesOf(a->YValues()), (std::vector<double>{1, 2}));
}

TEST_F(SeriesSourcesTest, ACircleClosedByALaterSourceIsRefused)
{
    // c takes its points from x and from a: a may not take c as its source, with or
    // without a chart, since its points would go round for ever.
    TTestSeries* x = Add({5});
    TTestSeries* a = Add({1, 2});
    TTestSeries* c = Add({});
    // The order matters: x is first and harmless, a is second. A check that followed just the
    // first source of each series would miss the ring.
    c->DataSources()->Add(x);
    c->DataSources()->Add(a);
    ASSERT_EQ(c->DataSources()->Count(), 2);
    EXPECT_THROW(a->SetDataSource(c), ChartException);
    EXPECT_EQ(a->DataSource(), nullptr);

    // The same ring, one step longer and without a chart: third reads second, and second reads x
    // and then first. Giving first the source third closes it through the second entry of second's
    // list.
    TChartSeries first(nullptr), second(nullptr), third(nullptr);
    third.DataSources()->Add(&second);
    second.DataSources()->Add(x);
    second.DataSources()->Add(&first);
    try {
        first.SetDataSource(&third);
        FAIL() << "no exception";
    } catch (const ChartException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Circular Series dependences are not allowed"));
    }
}

TEST_F(SeriesSourcesTest, ACopyTakesNoSourceThatWouldFeedItself)
{
    // a copied the sources of b, its own follower: a took itself as its source.
    TTestSeries* a = Add({1, 2});
    TTestSeries* other = Add({5});
    TTestSeries* b = Add({});
    b->DataSources()->Add(a);
    b->DataSources()->Add(other);
    // The list of b is a, other. Copied whole, it would make a feed itself, so the copy drops that
    // entry without throwing and other moves up to index 0.
    ASSERT_NO_THROW(a->Assign(b));
    ASSERT_EQ(a->DataSources()->Count(), 1);
    EXPECT_EQ(a->DataSources()->Get(0), other);
}

TEST_F(SeriesSourcesTest, TheChartsEventMayRefuseASource)
{
    TTestSeries* a = Add({1});
    TTestSeries* b = Add({});
    // The handler gets the candidate as c and answers through valid. Here it turns down a and
    // accepts anything else.
    fx.chart.OnValidDataSource = [&](TChartSeries*, TComponent* c, bool& valid) { valid = c != a; };
    EXPECT_THROW(b->SetDataSource(a), ChartException);
    // With the handler gone the same call succeeds, which shows that the handler alone caused the
    // refusal.
    fx.chart.OnValidDataSource = nullptr;
    b->SetDataSource(a);
    EXPECT_EQ(b->Count(), 1);
}

TEST_F(SeriesSourcesTest, AFreedLaterSourceLeavesTheList)
{
    TTestSeries* target = Add({});
    // Both sources are made without an owner, so the test itself deletes them further down.
    auto* first = new TChartSeries(nullptr);
    first->Add(3);
    auto* second = new TDuzSeriesSource(nullptr);
    target->SetFunction(new TSumTestFunction(nullptr));
    target->DataSources()->Add(first);
    target->DataSources()->Add(second);
    ASSERT_EQ(target->DataSources()->Count(), 2);
    // Adding a source to the list also sets the source's link back to the series it feeds.
    EXPECT_EQ(second->Series(), target);
    delete second;
    ASSERT_EQ(target->DataSources()->Count(), 1);
    EXPECT_EQ(target->DataSources()->Get(0), first);
    // The new point is added between BeginUpdate and EndUpdate, and the sum is checked after the
    // latter: 3 + 4 = 7 in a single point.
    first->BeginUpdate();
    first->Add(4);
    first->EndUpdate();  // the recalculation reads the remaining source only
    ASSERT_EQ(target->Count(), 1);
    EXPECT_EQ(target->YValues()->GetValue(0), 7);
    // Deleting the last source empties the list, so target is left with no pointer to a freed
    // object.
    delete first;
    EXPECT_EQ(target->DataSources()->Count(), 0);
}

TEST_F(SeriesSourcesTest, AssignCopiesPointsOrSourceLinks)
{
    TTestSeries* manual = Add({4, 5});
    TTestSeries* fed = Add({});
    fed->SetDataSource(manual);
    TTestSeries* copyOfManual = Add({});
    // A series with points of its own hands over the points: the copy is manual data too and has
    // no link to the original.
    copyOfManual->Assign(manual);
    EXPECT_EQ(valuesOf(copyOfManual->YValues()), (std::vector<double>{4, 5}));
    EXPECT_TRUE(copyOfManual->ManualData);
    EXPECT_EQ(copyOfManual->DataSource(), nullptr);
    TTestSeries* copyOfFed = Add({});
    // A fed series hands over its link instead. The copy reads from manual itself, not from fed.
    copyOfFed->Assign(fed);
    EXPECT_EQ(copyOfFed->DataSource(), manual);
    EXPECT_FALSE(copyOfFed->ManualData);
    // The third point arrives in the copy without another Assign, so the link is live and not a
    // snapshot.
    manual->Add(6);
    EXPECT_EQ(copyOfFed->Count(), 3) << "follows the source";
}

// The format of a series with an automatic colour brings no colour: the series takes a
// free one of its chart, also from a series of the same chart. A fixed colour is copied.
TEST_F(SeriesSourcesTest, FormattingFromAnAutomaticColourTakesAFreeColour)
{
    TTestSeries* a = Add({1});
    TTestSeries* b = Add({2});
    const TColor first = a->SeriesColor();
    // The checks below mean something only if two automatic series of one chart differ in colour.
    ASSERT_NE(b->SeriesColor(), first);
    b->SetSeriesColor(0x123456);
    TTestSeries* c = Add({3});
    c->AssignFormatting(a);
    // The explicit colour stays at clDuzColor, the automatic value, although SeriesColor gives a
    // real colour.
    EXPECT_EQ(c->ExplicitColor(), clDuzColor);
    EXPECT_NE(c->SeriesColor(), first) << "a's colour is taken";
    EXPECT_EQ(c->SeriesColor(), fx.chart.GetFreeSeriesColor(true, c));
    c->AssignFormatting(b);
    EXPECT_EQ(c->SeriesColor(), TColor(0x123456));
}

TEST_F(SeriesSourcesTest, AFunctionComputesInsteadOfCopying)
{
    TTestSeries* source = Add({1, 2, 3});
    TTestSeries* target = Add({});
    target->SetFunction(new TSumTestFunction(nullptr));
    // The function reduces the three points to one: 1 + 2 + 3 = 6, placed at X 1, the middle of
    // the source's X values 0, 1 and 2.
    target->SetDataSource(source);
    ASSERT_EQ(target->Count(), 1);
    EXPECT_EQ(target->YValues()->GetValue(0), 6);
    EXPECT_EQ(target->XValues()->GetValue(0), 1);
    EXPECT_FALSE(target->ManualData);
}

TEST_F(SeriesSourcesTest, SampleValuesTakeTheirBoundsFromTheChart)
{
    // These two points give the chart the ranges that the sample series must fit: X 0 to 9 and Y
    // 100 to 200.
    TTestSeries* data = fx.AddSeries({0, 9}, {100, 200});
    TTestSeries* sample = Add({});
    const TSeriesRandomBounds r = sample->RandomBounds(25);
    EXPECT_EQ(r.MinY, 100);
    EXPECT_EQ(r.DifY, 100);
    EXPECT_EQ(r.tmpX, 0);
    // 25 points have 24 gaps between them, so the step is 9 / 24 = 0.375 and the last point falls
    // on 9.
    EXPECT_DOUBLE_EQ(r.StepX, 9.0 / 24);
    EXPECT_GE(r.tmpY, 100);
    EXPECT_LT(r.tmpY, 200);
    // A count of 0 asks for the default, here 25.
    sample->FillSampleValues(0);
    ASSERT_EQ(sample->Count(), 25);
    EXPECT_FALSE(sample->ManualData);
    EXPECT_EQ(sample->XValues()->GetValue(0), 0);
    // X is compared with a tolerance because the step is a floating-point number.
    EXPECT_NEAR(sample->XValues()->GetValue(24), 9, 1e-9);
    EXPECT_EQ(data->Count(), 2);

    // Without points in the chart: X 0 .. n - 1, Y around 0 .. 1000.
    TChartSeries alone(nullptr);
    const TSeriesRandomBounds own = alone.RandomBounds(5);
    EXPECT_EQ(own.MinY, 0);
    EXPECT_EQ(own.DifY, 1000);
    EXPECT_EQ(own.StepX, 1);
}

// The common reset before every test seeds the generator, so sample values do not depend
// on the clock or on the tests that ran before.
TEST(ChartRandomReset, EveryTestStartsFromTheFixedSeed)
{
    const auto draw = [] {
        std::vector<int> values(8);
        for (int& v : values)
            v = DuzRandom(1000000);
        return values;
    };
    const std::vector<int> first = draw();  // nothing drew since the reset before this test
    DuzRandSeed(testsupport::kChartRandomSeed);
    EXPECT_EQ(draw(), first);
    // This moves the generator off the fixed sequence, so the next draw can match only if the
    // reset seeds it again.
    DuzRandomize();
    testsupport::ResetGlobalState();
    EXPECT_EQ(draw(), first);
}

TEST_F(SeriesSourcesTest, SampleValuesRepeatForTheSameSeed)
{
    TChartSeries a(nullptr), b(nullptr);
    // Seeding again before the second fill makes both series start from the same point of the
    // random sequence.
    DuzRandSeed(77);
    a.FillSampleValues(10);
    DuzRandSeed(77);
    b.FillSampleValues(10);
    EXPECT_EQ(valuesOf(a.YValues()), valuesOf(b.YValues()));
    // A range of zero or less gives 0. For a positive n the result lies in 0 to n - 1, sampled
    // below with n = 3.
    EXPECT_EQ(TChartSeries::RandomValue(0), 0);
    EXPECT_EQ(TChartSeries::RandomValue(-3), 0);
    for (int i = 0; i < 50; ++i) {
        const int v = TChartSeries::RandomValue(3);
        EXPECT_TRUE(v >= 0 && v < 3) << v;
    }
}

// The base's own default stays 25 whatever count was asked of the series; the asked count
// is what filling without a count (0) gives.
TEST_F(SeriesSourcesTest, TheBaseDefaultSampleCountIsNotTheAskedOne)
{
    // asked goes into INumSampleValues, fillWith is the argument of FillSampleValues, and filled
    // is the number of points expected.
    struct Case {
        int asked;
        int fillWith;
        int filled;
    };
    // With 7 asked, a fill of 0 gives 7, a fill of -1 goes past it to the base's 25, and a fill of
    // 3 is taken as it is. An asked count of 0 or -4 is ignored, so filling with 0 gives 25.
    const Case cases[] = {{0, 0, 25}, {7, 0, 7}, {7, -1, 25}, {7, 3, 3}, {-4, 0, 25}};
    for (const Case& c : cases) {
        TChartSeries s(nullptr);
        s.INumSampleValues = c.asked;
        EXPECT_EQ(s.NumSampleValues(), 25) << c.asked;
        s.FillSampleValues(c.fillWith);
        EXPECT_EQ(s.Count(), c.filled) << c.asked << " " << c.fillWith;
    }
}

TEST_F(SeriesSourcesTest, EmptySeriesOfTheProgramsWindowsStayEmpty)
{
    TTestSeries* s = Add({});
    s->CheckDataSource();
    EXPECT_EQ(s->Count(), 0);
    EXPECT_FALSE(s->CanAddRandomPoints());

    // The flag is global, so it is switched back right after the one call that needs it. Left on,
    // it would fill the empty series of later checks as well.
    DuzRandomAtRunTime = true;
    s->CheckDataSource();
    DuzRandomAtRunTime = false;
    EXPECT_EQ(s->Count(), 25) << "sample values on request";

    TTestSeries* designed = Add({});
    // A series being designed may get sample values through its own state, with the global flag
    // off.
    designed->SetDesigning(true);
    EXPECT_TRUE(designed->CanAddRandomPoints());
    designed->CheckDataSource();
    EXPECT_EQ(designed->Count(), 25);
}

TEST_F(SeriesSourcesTest, GalleryPreparationUsesTheGalleryColours)
{
    TTestSeries* first = Add({});
    TTestSeries* second = Add({});
    first->PrepareForGallery();
    second->PrepareForGallery();
    // The gallery fills in 4 points rather than the 25 of an ordinary sample fill.
    EXPECT_EQ(first->Count(), 4);
    EXPECT_FALSE(first->Marks()->Visible());
    EXPECT_EQ(first->Marks()->DrawEvery(), 2);
    EXPECT_TRUE(first->ColorEachPoint());
    // The two series get different gallery colours, the first and the second of the set.
    EXPECT_EQ(first->SeriesColor(), fx.chart.GetDefaultColor(clDuzGallery1));
    EXPECT_EQ(second->SeriesColor(), fx.chart.GetDefaultColor(clDuzGallery2));
}

}  // namespace
}  // namespace duz::enginetest

namespace duz::enginetest {
namespace {

TEST_F(SeriesSourcesTest, SeveralSourcesAreFoundByNameAfterLoading)
{
    // All named series share this owner, and so does the series read back, which lets the stored
    // names be matched to objects.
    TComponent owner(nullptr);
    auto* first = new TChartSeries(&owner);
    first->SetName(QStringLiteral("First"));
    // First has one point and Second has none, so the count at the end tells which of them was
    // loaded.
    first->Add(1);
    auto* second = new TChartSeries(&owner);
    second->SetName(QStringLiteral("Second"));
    TChartSeries fed(nullptr);
    fed.DataSources()->Add(first);
    fed.DataSources()->Add(second);
    EXPECT_FALSE(StoredPropertyNames(&fed).contains(QStringLiteral("DataSource"))) << "only the list is stored";
    QByteArray bytes;
    {
        // The block closes the writing buffer before another one opens on the same bytes for
        // reading.
        QBuffer b(&bytes);
        b.open(QIODevice::WriteOnly);
        TWriter(b).WriteComponent(&fed);
    }
    auto* back = new TChartSeries(&owner);
    QBuffer b(&bytes);
    b.open(QIODevice::ReadOnly);
    TReader(b).ReadComponent(back);
    ASSERT_EQ(back->DataSources()->Count(), 2);
    EXPECT_EQ(back->DataSources()->Get(0), first);
    EXPECT_EQ(back->DataSources()->Get(1), second);
    EXPECT_EQ(back->Count(), 0) << "without a chart nothing loads it";
    EXPECT_FALSE(back->ManualData);
    // The links were already in place. Joining a chart is what makes the series fetch its points.
    back->SetParentChart(&fx.chart);
    EXPECT_EQ(back->Count(), 1) << "its chart loads it from its first source";
}

}  // namespace
}  // namespace duz::enginetest
