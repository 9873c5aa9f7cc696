// Value lists: ordered insertion, growth of the storage, cached statistics, lookups.
#include "chart/engine/ChartSeries.h"
#include "chart/engine/ChartValueList.h"
#include "chart/support/RenderFixture.h"

#include <gtest/gtest.h>

namespace duz {
namespace {

// Sets the order before adding, so each value is placed by AddChartValue itself. With loNone the
// values keep the order given, which lets a test build a sequence that an ordered list would
// rearrange.
std::unique_ptr<TChartValueList> listOf(TChartListOrder order, const std::vector<double>& values)
{
    auto list = std::make_unique<TChartValueList>(nullptr, QStringLiteral("V"));
    list->SetOrder(order);
    for (double v : values)
        list->AddChartValue(v);
    return list;
}

// Copies just the first Count() elements, because the storage grows in steps and Capacity() can be
// larger than the number of values held.
std::vector<double> valuesOf(const TChartValueList& list)
{
    return std::vector<double>(list.Value.begin(), list.Value.begin() + list.Count());
}

struct InsertCase {
    const char* name;
    TChartListOrder order;
    std::vector<double> start;
    double added;
    int expectedIndex;
};

class ValueListInsertion : public ::testing::TestWithParam<InsertCase> {};

// The returned index and the stored values are checked separately. With an equal value the
// contents alone can't tell where it went: 3 added to {1, 3, 5} gives {1, 3, 3, 5}, where index 1
// and index 2 both read 3, so the returned 2 carries that rule.
TEST_P(ValueListInsertion, NewValueGoesToItsOrderedPlace)
{
    const InsertCase& c = GetParam();
    auto list = listOf(c.order, c.start);
    EXPECT_EQ(list->AddChartValue(c.added), c.expectedIndex);
    auto values = valuesOf(*list);
    EXPECT_EQ(values[std::size_t(c.expectedIndex)], c.added);
    EXPECT_EQ(list->Count(), int(c.start.size()) + 1);
}

// An equal value goes behind those already present in either direction, which is why 1 added to
// {5, 3, 1} lands at 3, past the old 1. The lambda turns each name into part of a test name, so
// names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Orders, ValueListInsertion,
    ::testing::Values(InsertCase{"AscendingEqualGoesAfter", loAscending, {1, 3, 5}, 3, 2},
                      InsertCase{"AscendingSmallestFirst", loAscending, {1, 3, 5}, 0, 0},
                      InsertCase{"AscendingLargestAppends", loAscending, {1, 3, 5}, 6, 3},
                      InsertCase{"DescendingEqualGoesAfter", loDescending, {5, 3, 1}, 3, 2},
                      InsertCase{"DescendingLargestFirst", loDescending, {5, 3, 1}, 9, 0},
                      InsertCase{"DescendingSmallestAppends", loDescending, {5, 3, 1}, 1, 3},
                      InsertCase{"UnorderedAlwaysAppends", loNone, {5, 1, 3}, 0, 3},
                      InsertCase{"EmptyList", loAscending, {}, 7, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ValueListStorage, GrowsByTheCapacityStepAndNeverShrinks)
{
    auto list = listOf(loNone, {});
    for (int i = 0; i < 1000; ++i)
        list->AddChartValue(i);
    // Exactly 1000 values fill the first step without growing ahead; the 1001st value brings the
    // second step.
    EXPECT_EQ(list->Capacity(), 1000);
    list->AddChartValue(1000);
    EXPECT_EQ(list->Capacity(), 2000);
    // Removes the values 0 to 899, leaving 900 to 1000, which is 101 values in unchanged storage.
    list->Delete(0, 900);
    EXPECT_EQ(list->Count(), 101);
    EXPECT_EQ(list->Capacity(), 2000);
    EXPECT_EQ(list->First(), 900);
    EXPECT_EQ(list->Last(), 1000);
}

// Covers growth through insertion at the front rather than through appending. Finding 999 at index
// 1000 shows that the last old value survived the growth and moved up by one.
TEST(ValueListStorage, InsertAtAnIndexGrowsAFullList)
{
    auto list = listOf(loNone, {});
    for (int i = 0; i < 1000; ++i)
        list->AddChartValue(i);
    list->InsertChartValue(0, -1);
    EXPECT_EQ(list->Capacity(), 2000);
    EXPECT_EQ(list->First(), -1);
    EXPECT_EQ(list->GetValue(1000), 999);
}

// From index 2 of four values just two remain, so a quantity of 100 removes those two instead of
// reading past the end.
TEST(ValueListStorage, DeleteCutsQuantityToTheEnd)
{
    auto list = listOf(loNone, {1, 2, 3, 4});
    list->Delete(2, 100);
    EXPECT_EQ(valuesOf(*list), (std::vector<double>{1, 2}));
}

TEST(ValueListStatistics, EmptyListReportsZeros)
{
    auto list = listOf(loNone, {});
    EXPECT_EQ(list->MinValue(), 0);
    EXPECT_EQ(list->MaxValue(), 0);
    EXPECT_EQ(list->Total(), 0);
    EXPECT_EQ(list->TotalABS(), 0);
}

TEST(ValueListStatistics, MinMaxTotalsAndRange)
{
    auto list = listOf(loNone, {-2, 4});
    EXPECT_EQ(list->MinValue(), -2);
    EXPECT_EQ(list->MaxValue(), 4);
    EXPECT_EQ(list->Total(), 2);
    EXPECT_EQ(list->TotalABS(), 6);
    EXPECT_EQ(list->Range(), 6);
}

// Statistics are cached, so each change follows a read that has filled the cache; without that
// read a missing invalidation would go unnoticed. The list passes through {10, 2, 3}, {2, 3} and
// {-5, 2, 3} before it is emptied.
TEST(ValueListStatistics, StaleAfterEveryChangeThatAltersTheValues)
{
    auto list = listOf(loNone, {1, 2, 3});
    EXPECT_EQ(list->MaxValue(), 3);
    list->SetValue(0, 10);
    EXPECT_EQ(list->MaxValue(), 10);
    list->Delete(0);
    EXPECT_EQ(list->MaxValue(), 3);
    list->InsertChartValue(0, -5);
    EXPECT_EQ(list->MinValue(), -5);
    list->ClearValues();
    EXPECT_EQ(list->Total(), 0);
}

TEST(ValueListLookups, LocateFindsTheLowerOfTwoEqualValues)
{
    auto list = listOf(loNone, {4, 7, 4});
    EXPECT_EQ(list->Locate(4), 0);
    // The optional bounds are inclusive: the match at 2 is the last index searched. A first bound
    // above the last, as in the final check, finds nothing even though both ends hold a 4.
    EXPECT_EQ(list->Locate(4, 1, 2), 2);
    EXPECT_EQ(list->Locate(5), -1);
    EXPECT_EQ(list->Locate(4, 2, 1), -1);
}

TEST(ValueListLookups, ScrollRotatesTowardsTheFront)
{
    auto list = listOf(loNone, {1, 2, 3});
    list->Scroll();
    EXPECT_EQ(valuesOf(*list), (std::vector<double>{2, 3, 1}));
    auto empty = listOf(loNone, {});
    empty->Scroll();
    EXPECT_EQ(empty->Count(), 0);
}

TEST(ValueListLookups, CompareOfEqualValuesDependsOnlyOnIndexOrder)
{
    // The values are added unordered and the order is set afterwards, so that 5, 5, 1 keep their
    // indexes. For the equal pair the lower index compares as before the higher one, while the
    // reverse question gives 0, not 1.
    for (TChartListOrder order : {loAscending, loDescending}) {
        auto list = listOf(loNone, {5, 5, 1});
        list->SetOrder(order);
        EXPECT_EQ(list->CompareValueIndex(0, 1), -1);
        EXPECT_EQ(list->CompareValueIndex(1, 0), 0);
    }
    auto descending = listOf(loNone, {5, 1});
    descending->SetOrder(loDescending);
    EXPECT_EQ(descending->CompareValueIndex(0, 1), -1);
}

// A value as text: the general format with 15 significant digits, exponents as "E".
TEST(ValueListLookups, ValueToStringIsTheGeneralFloatText)
{
    // The last value has 18 digits, so it is rounded to 15 and switches to an exponent; the
    // exponent carries no plus sign.
    auto list = listOf(loNone, {0.5, -3, 1e20, 1.0 / 3, 123456789012345678.0});
    EXPECT_EQ(list->ValueToString(0), QStringLiteral("0.5"));
    EXPECT_EQ(list->ValueToString(1), QStringLiteral("-3"));
    EXPECT_EQ(list->ValueToString(2), QStringLiteral("1E20"));
    EXPECT_EQ(list->ValueToString(3), QStringLiteral("0.333333333333333"));
    EXPECT_EQ(list->ValueToString(4), QStringLiteral("1.23456789012346E17"));
}

TEST(ValueListSettings, AssignCopiesSettingsButNotValuesOrName)
{
    auto source = listOf(loDescending, {1, 2});
    source->SetDateTime(true);
    source->SetValueSource(QStringLiteral("Field"));
    auto target = listOf(loNone, {9});
    target->SetName(QStringLiteral("Y"));
    target->Assign(source.get());
    EXPECT_EQ(target->Order(), loDescending);
    EXPECT_TRUE(target->DateTime());
    EXPECT_EQ(target->ValueSource(), QStringLiteral("Field"));
    EXPECT_EQ(target->Name(), QStringLiteral("Y"));
    EXPECT_EQ(valuesOf(*target), std::vector<double>{9});
}

TEST(ValueListSettings, DateTimeIsStoredOnlyWhenItDiffersFromItsInitialValue)
{
    auto list = listOf(loNone, {});
    const TPropInfo* prop = list->ClassInfo().FindProperty(u"DateTime");
    ASSERT_NE(prop, nullptr);
    // InitDateTime makes true the baseline as well as the current value, so there is nothing to
    // store. Setting false afterwards departs from that baseline and must be written.
    list->InitDateTime(true);
    EXPECT_FALSE(PropShouldBeWritten(*list, *prop));
    list->SetDateTime(false);
    EXPECT_TRUE(PropShouldBeWritten(*list, *prop));
}

TEST(ValueListSettings, SortMovesEveryListOfTheSeriesTogether)
{
    charttest::EnsureChartEnvironment();
    TChartSeries series(nullptr);
    // Without an order the points stay as added, X being 3, 1, 2, so Sort has real work to do. Y
    // values and labels must follow their X: the point 1, 10, "a" moves from index 1 to index 0.
    series.XValues()->SetOrder(loNone);
    series.AddXY(3, 30, QStringLiteral("c"));
    series.AddXY(1, 10, QStringLiteral("a"));
    series.AddXY(2, 20, QStringLiteral("b"));
    series.XValues()->SetOrder(loAscending);
    series.XValues()->Sort();
    EXPECT_EQ(valuesOf(*series.XValues()), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(valuesOf(*series.YValues()), (std::vector<double>{10, 20, 30}));
    EXPECT_EQ(series.GetXLabel(0), QStringLiteral("a"));
    EXPECT_EQ(series.GetXLabel(2), QStringLiteral("c"));
}

}  // namespace
}  // namespace duz
