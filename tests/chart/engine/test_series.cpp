// The series point model: ordered insertion across value lists, colours, labels,
// deletion with its bounds message, clearing, notification of linked and parent series.
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/DuzStream.h"
#include "chart/engine/Axis.h"
#include "chart/engine/ChartException.h"
#include "chart/engine/ChartLists.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/SeriesCompanions.h"
#include "chart/engine/SeriesGroups.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/SeriesSource.h"
#include "chart/engine/TestSeries.h"
#include "chart/support/RenderFixture.h"
#include "chart/support/SeriesValues.h"

#include <gtest/gtest.h>

namespace duz {
namespace {

// Every test of the fixture builds its own series, mostly without a chart (a null owner), so the
// point model is exercised apart from axes and painting. Tests that need axes create a
// ChartFixture themselves.
class SeriesTest : public ::testing::Test {
protected:
    void SetUp() override { charttest::EnsureChartEnvironment(); }
};

// A horizontal series (values along X), as bar-like horizontal series are.
class THorizSeries : public TChartSeries {
public:
    // SetHorizontal makes X the mandatory list, so Add puts its value into X and the running
    // number into Y.
    THorizSeries() : TChartSeries(nullptr) { SetHorizontal(); }
};

// A series with a third dimension added by the descendant.
class TZSeries : public TChartSeries {
public:
    // Constructing the list with the series as its owner is enough to enrol it: later insertions
    // keep it in step with X and Y, and GetYValueList finds it by its name.
    TZSeries() : TChartSeries(nullptr) { Z = new TChartValueList(this, QStringLiteral("Z")); }
    // The Z value has to be parked in TempValue before AddXY, because AddXY settles the point's
    // index and each extra list then inserts its parked value at that index. Set afterwards, it
    // would miss its own point.
    int AddXYZ(double x, double y, double z)
    {
        Z->TempValue = z;
        return AddXY(x, y);
    }
    TChartValueList* Z;
};

// Points in view: the visible range against the mandatory axis when X is ordered, else
// every point against both axes.
TEST_F(SeriesTest, VisibleCountCountsThePointsInsideTheAxesRanges)
{
    enginetest::ChartFixture fx;
    // X 0..9, Y 0, 10, 20 ... 90
    std::vector<double> x, y;
    for (int i = 0; i < 10; ++i) {
        x.push_back(i);
        y.push_back(10 * i);
    }
    TChartSeries* s = fx.AddSeries(x, y);
    // X within 2..6 admits indexes 2 to 6; Y within 25..85 admits the values 30 to 80, which are
    // indexes 3 to 8. The expected counts below follow from these two ranges.
    fx.chart.BottomAxis()->SetMinMax(2, 6);
    fx.chart.LeftAxis()->SetMinMax(25, 85);
    struct Case {
        const char* name;
        int first, last;
        bool ordered;
        int expected;
    };
    // The first case gives 10 although only six Y values lie within the range: when the visible
    // range spans the whole series the axes are not consulted. In the third, indexes 1 to 7 have Y
    // 10 to 70, and 30, 40, 50, 60 and 70 pass, so 5. In the fourth the index range is ignored,
    // and indexes 3, 4, 5 and 6 pass both axes, so 4.
    for (const Case& c : {Case{"the whole series", 0, 9, true, 10}, Case{"nothing visible", -1, -1, true, 0},
                          Case{"ordered: Y of the visible range within 25..85", 1, 7, true, 5},
                          Case{"unordered: every point with X within 2..6 and Y within 25..85", 1, 7, false, 4}}) {
        SCOPED_TRACE(c.name);
        s->XValues()->SetOrder(c.ordered ? loAscending : loNone);
        // The visible range is set by hand here, in place of what a paint would work out from the
        // axes.
        s->FirstVisibleIndex = c.first;
        s->LastVisibleIndex = c.last;
        EXPECT_EQ(s->VisibleCount(), c.expected);
    }
    fx.chart.FreeAllSeries();
}

TEST_F(SeriesTest, ValuesAsTheAxesLabelAndMeasureThem)
{
    enginetest::ChartFixture fx;
    TChartSeries* s = fx.AddSeries({0, 10}, {0, 100});
    // Two different formats show which axis each conversion asks: X uses two decimals from the
    // bottom axis, Y one decimal from the left.
    fx.chart.BottomAxis()->AxisValuesFormat = QStringLiteral("0.00");
    fx.chart.LeftAxis()->AxisValuesFormat = QStringLiteral("0.0");
    EXPECT_EQ(s->XValueToText(1.5), QStringLiteral("1.50"));
    EXPECT_EQ(s->YValueToText(2), QStringLiteral("2.0"));
    fx.Render();
    EXPECT_EQ(s->CalcXSizeValue(10), fx.chart.BottomAxis()->CalcSizeValue(10));
    // Guards the equality above, which would also hold if both sides were zero.
    EXPECT_GT(s->CalcXSizeValue(10), 0);
    EXPECT_EQ(s->CalcYSizeValue(100), fx.chart.LeftAxis()->CalcSizeValue(100));
    TChartSeries loose(nullptr);
    EXPECT_EQ(loose.CalcXSizeValue(10), 0) << "no axes";
    EXPECT_EQ(loose.GetCursorValueIndex(), -1) << "no chart";
    fx.chart.FreeAllSeries();
}

TEST_F(SeriesTest, AddXYKeepsXOrderAndEveryListInStep)
{
    TZSeries s;
    EXPECT_EQ(s.AddXYZ(5, 1, 100), 0);
    // X is kept ascending, so 2 goes in front of 5 and the returned index is 0, not the count
    // before the call.
    EXPECT_EQ(s.AddXYZ(2, 2, 200), 0);
    // An equal X goes after the existing one: the second 5 lands at index 2, and points with the
    // same X keep the order in which they were added.
    EXPECT_EQ(s.AddXYZ(5, 3, 300), 2);
    EXPECT_EQ(valuesOf(s.XValues()), (std::vector<double>{2, 5, 5}));
    EXPECT_EQ(valuesOf(s.YValues()), (std::vector<double>{2, 1, 3}));
    EXPECT_EQ(valuesOf(s.Z), (std::vector<double>{200, 100, 300}));
}

TEST_F(SeriesTest, LabelsAndColoursFollowTheirPointIntoPlace)
{
    TChartSeries s(nullptr);
    s.AddXY(5, 1, QStringLiteral("five"), clRed);
    // Inserted at index 0, this point pushes "five" to index 1, and its label and colour must move
    // with it. The new point has no colour of its own and reports the series colour.
    s.AddXY(2, 2, QStringLiteral("two"));
    EXPECT_EQ(s.GetXLabel(0), QStringLiteral("two"));
    EXPECT_EQ(s.GetXLabel(1), QStringLiteral("five"));
    EXPECT_EQ(s.GetValueColor(1), clRed);
    EXPECT_EQ(s.GetValueColor(0), s.SeriesColor());
}

TEST_F(SeriesTest, AddUsesThePointCountForTheOtherDimension)
{
    TChartSeries vertical(nullptr);
    for (double v : {7.0, 8.0, 9.0})
        vertical.Add(v);
    // Three points exist already, numbered 0 to 2, so the fourth gets X = 3.
    vertical.Add(10);
    EXPECT_EQ(vertical.XValues()->Last(), 3);
    EXPECT_EQ(vertical.YValues()->Last(), 10);

    THorizSeries horizontal;
    for (double v : {7.0, 8.0, 9.0})
        horizontal.Add(v);
    horizontal.XValues()->SetOrder(loNone);
    // The roles are swapped: the value goes to X, and Y receives the point count, 3.
    horizontal.Add(10);
    EXPECT_EQ(horizontal.YValues()->Last(), 3);
    EXPECT_EQ(horizontal.XValues()->Last(), 10);
    EXPECT_EQ(horizontal.MandatoryValueList(), horizontal.XValues());
}

TEST_F(SeriesTest, OnBeforeAddCanRefuseAPoint)
{
    TChartSeries s(nullptr);
    // The handler runs before the insertion, so it sees counts of 0, 1 and 2 for the three calls.
    // The third is refused, and Add reports that with -1 instead of an index.
    s.OnBeforeAdd = [](TChartSeries* sender) { return sender->Count() < 2; };
    EXPECT_EQ(s.Add(1), 0);
    EXPECT_EQ(s.Add(2), 1);
    EXPECT_EQ(s.Add(3), -1);
    EXPECT_EQ(s.Count(), 2);
}

TEST_F(SeriesTest, ColourListIsCreatedOnlyByTheFirstOwnColour)
{
    TChartSeries s(nullptr);
    // clDuzColor means "no colour of its own", so it gives no reason to create the list.
    s.Add(1, QString(), clDuzColor);
    EXPECT_FALSE(s.HasColorList());
    // The list created now must also cover the earlier point, which is filled in as clDuzColor;
    // otherwise the colours would be one index out of step with the points.
    s.Add(2, QString(), clBlue);
    ASSERT_TRUE(s.HasColorList());
    EXPECT_EQ(*s.ColorList(), (std::vector<TColor>{clDuzColor, clBlue}));
}

TEST_F(SeriesTest, ColouringAPointBeyondTheEndAppendsNullPoints)
{
    TChartSeries s(nullptr);
    s.AddArray(std::vector<double>{1, 2, 3});
    // Index 10 needs 11 points. The series has 3, so indexes 3 to 9 are added as null points, and
    // the last one takes the colour and is not null.
    s.SetValueColor(10, clRed);
    EXPECT_EQ(s.Count(), 11);
    for (int i = 3; i < 10; ++i)
        EXPECT_TRUE(s.IsNull(i)) << i;
    EXPECT_EQ(s.GetValueColor(10), clRed);
    EXPECT_FALSE(s.IsNull(0));
}

TEST_F(SeriesTest, SetNullFalseWithoutColourListChangesNothing)
{
    TChartSeries s(nullptr);
    s.Add(1);
    // Clearing a null mark that was never set must not bring a colour list into being.
    s.SetNull(0, false);
    EXPECT_FALSE(s.HasColorList());
}

TEST_F(SeriesTest, ColorEachPointUsesPaletteColourUnlessThePointHasItsOwn)
{
    TChartSeries s(nullptr);
    s.Add(1);
    s.Add(2, QString(), clLime);
    s.Add(3);
    // Palette colours go by point index, so point 2 gets GetDefaultColor(2) even though point 1
    // used its own colour and took nothing from the palette.
    s.SetColorEachPoint(true);
    EXPECT_EQ(s.GetValueColor(0), GetDefaultColor(0));
    EXPECT_EQ(s.GetValueColor(1), clLime);
    EXPECT_EQ(s.GetValueColor(2), GetDefaultColor(2));
}

TEST_F(SeriesTest, DeleteOutOfBoundsRaisesTheMessageWithTheValidRange)
{
    TChartSeries s(nullptr);
    s.AddArray(std::vector<double>{1, 2, 3});
    // The values are the first index past the end, a negative one and one far off. With three
    // points the message must state the range 0 to 2.
    for (int bad : {3, -1, 100}) {
        try {
            s.Delete(bad);
            FAIL() << "index " << bad << " was accepted";
        } catch (const ChartException& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Series Delete: ValueIndex %1 out of bounds (0 to 2).").arg(bad));
        }
    }
    // The index is checked before anything is removed, so the refused calls leave all three points
    // in place.
    EXPECT_EQ(s.Count(), 3);
}

TEST_F(SeriesTest, DeleteRemovesThePointFromEveryPerPointList)
{
    TChartSeries s(nullptr);
    s.AddXY(0, 10, QStringLiteral("a"), clRed);
    s.AddXY(1, 11, QStringLiteral("b"), clGreen);
    s.AddXY(2, 12, QStringLiteral("c"), clBlue);
    // Custom mark positions are stored per point too. Points 1 and 2 get different widths so that
    // the check after the deletion can tell which of them is left at index 1.
    s.Marks()->Positions().Ensure(1)->Width = 40;
    s.Marks()->Positions().Ensure(2)->Width = 50;
    s.Delete(1);
    EXPECT_EQ(valuesOf(s.YValues()), (std::vector<double>{10, 12}));
    EXPECT_EQ(s.GetXLabel(1), QStringLiteral("c"));
    EXPECT_EQ(s.GetValueColor(1), clBlue);
    // The position of the former point 2 has moved down with its point: width 50, not the 40 of
    // the deleted one.
    ASSERT_NE(s.Marks()->Positions().Get(1), nullptr);
    EXPECT_EQ(s.Marks()->Positions().Get(1)->Width, 50);
}

TEST_F(SeriesTest, DeleteRangeWithGapRemovalRenumbersX)
{
    TChartSeries s(nullptr);
    s.AddArray(std::vector<double>{1, 2, 3, 4, 5});
    // Only three points remain from index 2 on, so the count of 100 is cut to 3 and the first two
    // points stay.
    s.Delete(2, 100, true);
    EXPECT_EQ(s.Count(), 2);
    EXPECT_EQ(valuesOf(s.XValues()), (std::vector<double>{0, 1}));
    s.Delete(5, 1, false);  // a start beyond the end does nothing
    EXPECT_EQ(s.Count(), 2);
}

TEST_F(SeriesTest, DeleteRangeFreesAColourListLeftEmpty)
{
    TChartSeries s(nullptr);
    s.Add(1, QString(), clRed);
    s.Add(2, QString(), clRed);
    // Once the last colour goes, the list itself goes, and the series is back in the state of one
    // that never had own colours.
    s.Delete(0, 2);
    EXPECT_FALSE(s.HasColorList());
}

TEST_F(SeriesTest, ClearEmptiesEverythingAndTellsTheHandler)
{
    TChartSeries s(nullptr);
    int cleared = 0;
    // Clear calls the handler once for the whole series, not once per point.
    s.OnClearValues = [&](TChartSeries*) { ++cleared; };
    s.AddXY(1, 1, QStringLiteral("a"), clRed);
    s.Clear();
    EXPECT_EQ(s.Count(), 0);
    EXPECT_EQ(s.YValues()->Count(), 0);
    EXPECT_FALSE(s.HasColorList());
    EXPECT_EQ(s.Labels().Count(), 0);
    EXPECT_EQ(cleared, 1);
}

TEST_F(SeriesTest, LinkedSeriesFollowAdditionsDeletionsAndClearing)
{
    TChartSeries source(nullptr);
    TChartSeries linked(nullptr);
    // Links the two series directly. From here on, each change in the source is passed on to the
    // linked series, with no chart involved.
    linked.InternalSetDataSource(&source);
    source.AddXY(1, 10, QStringLiteral("a"));
    source.AddXY(2, 20);
    EXPECT_EQ(valuesOf(linked.YValues()), (std::vector<double>{10, 20}));
    EXPECT_EQ(linked.GetXLabel(0), QStringLiteral("a"));
    // Deletion is passed on by index, so the linked series drops its own point 0 and keeps 20.
    source.Delete(0);
    EXPECT_EQ(valuesOf(linked.YValues()), (std::vector<double>{20}));
    source.Clear();
    EXPECT_EQ(linked.Count(), 0);
}

TEST_F(SeriesTest, LinkedSeriesObeyTheirRecalcOptions)
{
    TChartSeries source(nullptr);
    TChartSeries linked(nullptr);
    linked.InternalSetDataSource(&source);
    // Replaces the whole option set. Insertion is not in it, so a single added point is not
    // copied, while a modification still causes a reload.
    linked.RecalcOptions = rOnModify | rOnClear;
    source.Add(1);
    EXPECT_EQ(linked.Count(), 0);
    // During the update the additions are not passed on one by one. EndUpdate reports a
    // modification, which the options allow, and the reload also fetches the first point, skipped
    // earlier.
    source.BeginUpdate();
    source.Add(2);
    source.Add(3);
    source.EndUpdate();  // one refresh reloads everything
    EXPECT_EQ(valuesOf(linked.YValues()), (std::vector<double>{1, 2, 3}));
}

TEST_F(SeriesTest, PointsCopiedFromASourceAreNotOfferedToOnBeforeAdd)
{
    TChartSeries source(nullptr);
    TChartSeries linked(nullptr);
    int asked = 0;
    // Refuses everything and counts the questions, so a copied point that went through the handler
    // would be missing from the values and also show up in the count.
    linked.OnBeforeAdd = [&](TChartSeries*) {
        ++asked;
        return false;
    };
    linked.InternalSetDataSource(&source);
    // Exercises the path of a single point passed on; the update block below exercises the full
    // reload.
    source.AddXY(1, 10);
    source.BeginUpdate();
    source.AddXY(2, 20);
    source.EndUpdate();
    EXPECT_EQ(valuesOf(linked.YValues()), (std::vector<double>{10, 20})) << "a point added and a reload";
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(linked.Add(3), -1) << "the series' own additions are still asked";
    EXPECT_EQ(asked, 1);
}

TEST_F(SeriesTest, AfterAddRunsOncePerPointOutsideUpdates)
{
    TChartSeries s(nullptr);
    std::vector<int> added;
    s.OnAfterAdd = [&](TChartSeries*, int index) { added.push_back(index); };
    s.Add(1);
    // The point added during the update is not reported, neither at once nor by EndUpdate, so
    // index 0 is the one entry recorded.
    s.BeginUpdate();
    s.Add(2);
    s.EndUpdate();
    EXPECT_EQ(added, std::vector<int>{0});
}

TEST_F(SeriesTest, DestroyingASourceUnlinksItsFollowers)
{
    TChartSeries linked(nullptr);
    {
        // The inner scope destroys the source while its follower is alive. The source must reset
        // the follower's pointer on its way out, or DataSource would point at a destroyed object.
        TChartSeries source(nullptr);
        linked.InternalSetDataSource(&source);
        source.Add(1);
    }
    EXPECT_EQ(linked.DataSource(), nullptr);
}

TEST_F(SeriesTest, DetailChildrenAggregateIntoTheParentPoints)
{
    TChartSeries parent(nullptr);
    // Adding a list of values creates a detail child that holds them and one parent point that
    // holds their aggregate.
    parent.Add(std::vector<double>{2, 4}, QStringLiteral("first"));
    // An empty list still creates a child and a point, which keeps children and points paired by
    // index. Its aggregate is 0 in all five modes, including the average, minimum and maximum,
    // where no value exists.
    parent.Add(std::vector<double>{}, QStringLiteral("second"));
    ASSERT_EQ(parent.Detail()->Count(), 2);
    struct Case {
        TDetailAggregate aggregate;
        double first, second;
    };
    // For the values 2 and 4: sum 6, count 2, average 6 / 2 = 3, minimum 2, maximum 4. Changing
    // the aggregate recalculates the parent points at once.
    for (const Case& c : {Case{daSum, 6, 0}, Case{daCount, 2, 0}, Case{daAverage, 3, 0}, Case{daMin, 2, 0},
                          Case{daMax, 4, 0}}) {
        parent.Detail()->SetAggregate(c.aggregate);
        EXPECT_EQ(parent.YValues()->GetValue(0), c.first) << int(c.aggregate);
        EXPECT_EQ(parent.YValues()->GetValue(1), c.second) << int(c.aggregate);
    }
    parent.Detail()->SetAggregate(daSum);
    // Removes the value 4 from the first child. The parent follows without being asked, and the
    // sum falls from 6 to 2.
    parent.Detail()->Get(0)->Delete(1);
    EXPECT_EQ(parent.YValues()->GetValue(0), 2);
}

TEST_F(SeriesTest, DetailChildrenBeyondTheParentsPointsAddPointsTitledAfterThem)
{
    TChartSeries parent(nullptr);
    // A new child is of the parent's own class, knows its parent, and is marked as holding its
    // data by hand.
    TChartSeries* child = parent.Detail()->CreateNew();
    EXPECT_EQ(child->ParentSeries, &parent);
    EXPECT_TRUE(child->ManualData);
    EXPECT_EQ(child->ClassInfo().ClassName(), parent.ClassInfo().ClassName());
    child->SetTitle(QStringLiteral("north"));
    child->AddArray(std::vector<double>{1, 2, 3});
    parent.Detail()->CreateNew()->SetTitle(QStringLiteral("south"));
    // The parent never had points added directly: it gets one for each child, labelled with the
    // child's title. Counting gives 3 for "north" and 0 for the empty "south".
    parent.Detail()->SetAggregate(daCount);
    ASSERT_EQ(parent.Count(), 2);
    EXPECT_EQ(parent.GetXLabel(0), QStringLiteral("north"));
    EXPECT_EQ(parent.GetXLabel(1), QStringLiteral("south"));
    EXPECT_EQ(parent.YValues()->GetValue(0), 3);
    EXPECT_EQ(parent.YValues()->GetValue(1), 0);
    // Recalculating puts the parent into an update of its own; that update has to be closed again,
    // or later changes would not be passed on.
    EXPECT_FALSE(parent.IsUpdating()) << "the update ends";
}

// A change in a detail series reaches the series that take their points from its parent.
TEST_F(SeriesTest, ADetailChangeReachesTheParentsLinkedSeries)
{
    TChartSeries parent(nullptr);
    parent.Add(std::vector<double>{2, 4}, QStringLiteral("first"));
    TChartSeries linked(nullptr);
    linked.InternalSetDataSource(&parent);
    // Without a chart nothing reloads the linked series now: the source's next change does.
    ASSERT_EQ(linked.Count(), 0);
    // The change takes two steps: the child makes the parent recalculate 2 + 4 + 10 = 16, and the
    // parent then passes its new value on to the linked series.
    parent.Detail()->Get(0)->Add(10);
    ASSERT_EQ(linked.Count(), 1);
    EXPECT_EQ(parent.YValues()->GetValue(0), 16);
    EXPECT_EQ(linked.YValues()->GetValue(0), 16);
    // Takes out the value 2, leaving 4 + 10 = 14.
    parent.Detail()->Get(0)->Delete(0);
    EXPECT_EQ(linked.YValues()->GetValue(0), 14);
    linked.SetDataSource(nullptr);
}

TEST_F(SeriesTest, GetYValueListFallsBackToTheMandatoryList)
{
    TZSeries s;
    // Names are matched without regard to case: "z" finds the list named "Z".
    EXPECT_EQ(s.GetYValueList(QStringLiteral("z")), s.Z);
    EXPECT_EQ(s.GetYValueList(QStringLiteral("Y")), s.MandatoryValueList());
    EXPECT_EQ(s.GetYValueList(QStringLiteral("nothing")), s.MandatoryValueList());
    THorizSeries h;
    // In a horizontal series the Y list holds positions rather than values, so asking for it by
    // name gives the mandatory list, X.
    EXPECT_EQ(h.GetYValueList(h.YValues()->Name()), h.XValues());
}

TEST_F(SeriesTest, SortByLabelsReordersPointsAndRenumbersX)
{
    TChartSeries s(nullptr);
    s.AddXY(0, 3, QStringLiteral("c"));
    s.AddXY(1, 1, QStringLiteral("a"));
    s.AddXY(2, 2, QStringLiteral("b"));
    // Whole points are reordered by label, so the Y values 3, 1, 2 become 1, 2, 3. X is then
    // numbered afresh from 0; had each X moved with its point, the list would read 1, 2, 0.
    s.SortByLabels(loAscending);
    EXPECT_EQ(valuesOf(s.YValues()), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(valuesOf(s.XValues()), (std::vector<double>{0, 1, 2}));
    s.SortByLabels(loDescending);
    EXPECT_EQ(s.GetXLabel(0), QStringLiteral("c"));
}

TEST_F(SeriesTest, SeriesColourChangesOnlyTheAutomaticColourWhileAutomatic)
{
    TChartSeries s(nullptr);
    // No explicit colour is set yet, so the automatic colour shows through as the series colour.
    s.ChangeInternalColor(clRed);
    EXPECT_EQ(s.SeriesColor(), clRed);
    s.SetSeriesColor(clBlue);
    EXPECT_EQ(s.ExplicitColor(), clBlue);
    // Goes back to the automatic state: the explicit colour is the clDuzColor marker again, not
    // the blue set before.
    s.SetDefaultColor();
    EXPECT_EQ(s.ExplicitColor(), clDuzColor);
}

TEST_F(SeriesTest, ZOrderMinusOneUsesTheSlotGivenByTheChart)
{
    TChartSeries s(nullptr);
    // Stands in for the slot a chart would hand out. It counts while no order has been set; the
    // explicit 2 below then takes precedence over the 4.
    s.IZOrder = 4;
    EXPECT_EQ(s.GetZOrder(), 4);
    s.SetZOrder(2);
    EXPECT_EQ(s.GetZOrder(), 2);
    EXPECT_EQ(s.MaxZValue(), 2);
}

// --- labels, sources and names ------------------------------------------------------------

TEST_F(SeriesTest, LabelsArrayGrowsOnlyForNonEmptyLabels)
{
    TChartSeries s(nullptr);
    // A separate list that merely refers to the series, so the series' own labels and point count
    // play no part.
    TLabelsList labels(&s);
    labels.SetLabel(5, QString());
    EXPECT_EQ(labels.Count(), 0);
    // Growing to reach index 5 makes six entries, the first five of them empty.
    labels.SetLabel(5, QStringLiteral("x"));
    EXPECT_EQ(labels.Count(), 6);
    // Once the array exists, even an empty label must be inserted: the labels after it have to
    // shift with their points, and "x" moves from 5 to 6. A list with no array, as below, has
    // nothing to shift and stays empty.
    labels.InsertLabel(0, QString());
    EXPECT_EQ(labels.Count(), 7);
    EXPECT_EQ(labels.GetLabel(6), QStringLiteral("x"));
    TLabelsList empty(&s);
    empty.InsertLabel(0, QString());
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(labels.GetLabel(-1), QString());

    // A copy inserts the labels one by one: leading empty ones start no array.
    for (const QStringList& source : {QStringList{QString()}, QStringList{QString(), QStringLiteral("b")}}) {
        TLabelsList from(&s), to(&s);
        // Fills the array directly, since SetLabel would not store a lone empty label.
        from.List.assign(source.begin(), source.end());
        from.SetCaseSensitive(true);
        to.Assign(from);
        // With just an empty label the copy stays without an array. With an empty one and then
        // "b", the second label creates the array and the skipped first entry is filled in, so the
        // count is 2 and "b" stays at index 1.
        EXPECT_EQ(to.Count(), source.last().isEmpty() ? 0 : 2);
        // For the one-entry source, index 1 is beyond the end on both sides, and both give an
        // empty string.
        EXPECT_EQ(to.GetLabel(1), source.value(1));
        EXPECT_TRUE(to.CaseSensitive());
    }
}

TEST_F(SeriesTest, IndexOfLabelHonoursCaseSensitivity)
{
    TChartSeries s(nullptr);
    TLabelsList labels(&s);
    labels.SetLabel(0, QStringLiteral("Alpha"));
    labels.SetLabel(1, QStringLiteral("beta"));
    // The second argument decides case sensitivity for the call: "BETA" matches "beta" only when
    // it is false.
    EXPECT_EQ(labels.IndexOfLabel(QStringLiteral("BETA"), false), 1);
    EXPECT_EQ(labels.IndexOfLabel(QStringLiteral("BETA"), true), -1);
    EXPECT_EQ(labels.IndexOfLabel(QStringLiteral("Alpha"), true), 0);
}

TEST_F(SeriesTest, MandatoryValuesCarryInformationOnlyWhenNotASequence)
{
    TChartSeries s(nullptr);
    // The result is true when the mandatory values differ from 0, 1, 2 and so on. An empty series
    // has nothing that differs, so it gives false.
    EXPECT_FALSE(HasNoMandatoryValues(&s));
    s.AddArray(std::vector<double>{4, 5, 6});
    EXPECT_FALSE(HasNoMandatoryValues(&s));
    TChartSeries t(nullptr);
    t.AddXY(0, 1);
    t.AddXY(1, 1);
    // The third value would have to be 2 to continue the sequence; 5 breaks it, so the X values
    // carry information.
    t.AddXY(5, 1);
    EXPECT_TRUE(HasNoMandatoryValues(&t));
}

TEST_F(SeriesTest, HasLabelsAndHasColorsLookAtThePoints)
{
    TChartSeries s(nullptr);
    s.Add(1);
    EXPECT_FALSE(HasLabels(&s));
    EXPECT_FALSE(HasColors(&s));
    s.SetXLabel(0, QStringLiteral("a"));
    s.SetValueColor(0, clRed);
    EXPECT_TRUE(HasLabels(&s));
    EXPECT_TRUE(HasColors(&s));
    // Colours are compared with the series colour. Once the series is red as well, the red point
    // no longer stands out and there is nothing to report.
    s.SetSeriesColor(clRed);
    EXPECT_FALSE(HasColors(&s));
}

// What decides the stored point data looks at every point: a label, colour or X value
// only far into a long series must still be written.
TEST_F(SeriesTest, PointDataFlagsSeeTheWholeSeries)
{
    TChartSeries labelled(nullptr);
    // The values match their positions, and the one label goes to index 120, so a check that
    // sampled only the first hundred points would miss it.
    for (int i = 0; i < 150; ++i)
        labelled.Add(i);
    labelled.SetXLabel(120, QStringLiteral("late"));
    EXPECT_TRUE(HasLabels(&labelled));

    TChartSeries coloured(nullptr);
    TChartSeries shifted(nullptr);
    for (int i = 0; i < 10010; ++i) {
        coloured.Add(i);
        // X equals the index here, so the positions form a plain sequence until one value is
        // changed below.
        shifted.AddXY(i, 1);
    }
    EXPECT_FALSE(HasColors(&coloured));
    EXPECT_FALSE(HasNoMandatoryValues(&shifted));
    coloured.SetValueColor(10005, clRed);
    // 10005.5 still lies between its neighbours 10004 and 10006, so the ascending order holds and
    // only the break in the sequence can be what is noticed.
    shifted.SetXValue(10005, 10005.5);
    EXPECT_TRUE(HasColors(&coloured));
    EXPECT_TRUE(HasNoMandatoryValues(&shifted));
}

TEST_F(SeriesTest, TitleOrNameFallsBackToTheName)
{
    TChartSeries s(nullptr);
    s.SetName(QStringLiteral("Series7"));
    EXPECT_EQ(SeriesTitleOrName(&s), QStringLiteral("Series7"));
    // A title of nothing but blanks counts as no title, so the name is still used.
    s.SetTitle(QStringLiteral("  "));
    EXPECT_EQ(SeriesTitleOrName(&s), QStringLiteral("Series7"));
    // On one line the line breaks go, and nothing comes in their place.
    for (const char* title : {"Load\r\nresistance", "Load\rresistance", "Load\nresistance"}) {
        s.SetTitle(QString::fromLatin1(title));
        EXPECT_EQ(SeriesTitleOrName(&s, true), QStringLiteral("Loadresistance")) << title;
    }
}

// A gallery caption puts a blank for each carriage return of the description.
TEST_F(SeriesTest, SeriesTypeCaptionPutsABlankForEachCarriageReturn)
{
    const struct {
        const char* description;
        const char* caption;
    } cases[] = {{"Fast\rLine", "Fast Line"}, {"Point\r3D", "Point 3D"}, {"Bar", "Bar"}, {"a\r\nb", "a \nb"}};
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.description);
        TDuzSeriesType type;
        // The type holds a pointer to the text, so the string must outlive the call to Caption.
        type.Description = &text;
        EXPECT_EQ(type.Caption(), QString::fromLatin1(c.caption)) << c.description;
    }
    // With no description set, the caption is empty rather than a failure.
    EXPECT_EQ(TDuzSeriesType().Caption(), QString());
}

// Untitled, unnamed series and new groups take the word and the number with no blank.
TEST_F(SeriesTest, UnnamedSeriesAndNewGroupsAreNumberedAlike)
{
    enginetest::ChartFixture fx;
    for (int i = 0; i < 3; ++i)
        fx.AddSeries({}, {});
    // The named series keeps its place in the count: the third is still "Series3", its index 2
    // plus one.
    fx.chart.Series(1)->SetName(QStringLiteral("Load"));
    TSeriesGroup* g1 = fx.chart.SeriesList().Groups()->AddGroup();
    TSeriesGroup* g2 = fx.chart.SeriesList().Groups()->AddGroup();
    TChartSeries loose(nullptr);
    const struct {
        const char* Name;
        QString Actual;
        QString Expected;
    } Rows[] = {
        {"first series", SeriesTitleOrName(fx.chart.Series(0)), QStringLiteral("Series1")},
        {"a named series: its name", SeriesTitleOrName(fx.chart.Series(1)), QStringLiteral("Load")},
        {"third series", SeriesTitleOrName(fx.chart.Series(2), true), QStringLiteral("Series3")},
        {"a series in no chart: nothing", SeriesTitleOrName(&loose), QString()},
        {"first group", g1->Name, QStringLiteral("Group1")},
        {"second group", g2->Name, QStringLiteral("Group2")},
    };
    for (const auto& r : Rows)
        EXPECT_EQ(r.Actual, r.Expected) << r.Name;
}

// A source whose load adds one point or fails on demand. The attempt is counted before the failure
// is thrown, so loads includes failed attempts, and a failed load adds no point.
class TTestSource : public TDuzSeriesSource {
public:
    using TDuzSeriesSource::TDuzSeriesSource;
    void Load() override
    {
        ++loads;
        if (fails)
            throw ChartException(QStringLiteral("no data"));
        Series()->Add(42);
    }
    int loads = 0;
    bool fails = false;
};

TEST_F(SeriesTest, ClosingASourceClearsOrKeepsThePointsByItsMode)
{
    struct Case {
        TSourceLoadMode mode;
        bool keep;
        int pointsAfterClose;
    };
    // Each source loads one point. Closing removes it only when the mode is lmClear and the data
    // need not be kept; appended points stay, and KeepDataOnClose overrides the clearing mode.
    for (const Case& c : {Case{lmClear, false, 0}, Case{lmAppend, false, 1}, Case{lmClear, true, 1}}) {
        TChartSeries s(nullptr);
        TTestSource source(nullptr);
        source.LoadMode = c.mode;
        source.KeepDataOnClose = c.keep;
        source.SetSeries(&s);
        source.Open();
        EXPECT_EQ(source.loads, 1);
        EXPECT_EQ(s.Count(), 1);
        source.Close();
        EXPECT_EQ(s.Count(), c.pointsAfterClose) << int(c.mode) << c.keep;
        // Detached while the series and the source both still exist, so neither is left referring
        // to the other during destruction.
        source.SetSeries(nullptr);
    }
}

// The source is active once it has loaded: a load that fails leaves it inactive.
TEST_F(SeriesTest, ASourceWhoseLoadFailsStaysInactive)
{
    TChartSeries s(nullptr);
    TTestSource source(nullptr);
    source.SetSeries(&s);
    source.fails = true;
    // The exception passes out through Open to the caller; the source does not swallow it.
    EXPECT_THROW(source.Open(), ChartException);
    EXPECT_FALSE(source.Active());
    source.fails = false;
    // After a failure the source can simply be opened again. The count of 1 shows that the failed
    // attempt left no point behind.
    source.Open();
    EXPECT_TRUE(source.Active());
    EXPECT_EQ(s.Count(), 1);
    source.SetSeries(nullptr);
}

TEST_F(SeriesTest, ASourceBeingLoadedFromAStreamLoadsOnlyAfterLoading)
{
    TChartSeries s(nullptr);
    TTestSource source(nullptr);
    source.SetSeries(&s);
    source.SetLoading(true);
    // While loading, activation is only noted: the series and other properties may not have been
    // read yet. The end of loading carries it out, exactly once.
    source.SetActive(true);
    EXPECT_EQ(source.loads, 0);
    source.SetLoading(false);
    EXPECT_EQ(source.loads, 1);
    source.SetSeries(nullptr);
}

// Adds nothing but a class name of its own, which is what HasSeries compares.
class TNamedTestSource : public TDuzSeriesSource {
    DUZ_CLASS(TNamedTestSource)
public:
    using TDuzSeriesSource::TDuzSeriesSource;
};
DUZ_IMPLEMENT_CLASS(TNamedTestSource, TDuzSeriesSource)

// A source "has" a series fed by a source of its own class name, not by a descendant.
TEST_F(SeriesTest, ASourceHasASeriesFedByASourceOfItsOwnClassName)
{
    TChartSeries s(nullptr);
    TDuzSeriesSource base(nullptr);
    TNamedTestSource other(nullptr);
    EXPECT_FALSE(other.HasSeries(&s)) << "no source";
    TNamedTestSource feeding(nullptr);
    feeding.SetSeries(&s);
    EXPECT_TRUE(feeding.HasSeries(&s));
    // This source never had the series assigned. It answers true because the source that feeds the
    // series has the same class name.
    EXPECT_TRUE(other.HasSeries(&s));
    EXPECT_FALSE(base.HasSeries(&s)) << "a descendant's class name differs";
    feeding.SetSeries(nullptr);
}

// --- groups -----------------------------------------------------------------------------

TEST_F(SeriesTest, GroupsAreNamedInOrderAndReportTheirMembersState)
{
    TChartSeriesList list;
    TSeriesGroup* g1 = list.Groups()->AddGroup();
    TSeriesGroup* g2 = list.Groups()->AddGroup();
    EXPECT_EQ(g1->Name, QStringLiteral("Group1"));
    EXPECT_EQ(g2->Name, QStringLiteral("Group2"));
    EXPECT_EQ(g1->Active(), gaYes);  // no members

    TChartSeries a(nullptr), b(nullptr), c(nullptr);
    for (auto* s : {&a, &b, &c})
        g1->Add(s);
    b.SetActive(false);
    EXPECT_EQ(g1->Active(), gaSome);
    // "Some" describes a mixed state and does not say which members to switch, so setting it
    // changes none of them.
    g1->SetActive(gaSome);
    EXPECT_FALSE(b.Active());
    g1->Show();
    EXPECT_TRUE(a.Active() && b.Active() && c.Active());
    g1->Hide();
    EXPECT_EQ(g1->Active(), gaNo);
    // Gives the index of the group that holds the series, so 0 here means the first group, not
    // "not found".
    EXPECT_EQ(list.Groups()->Contains(&b), 0);
    EXPECT_EQ(list.Groups()->FindByName(QStringLiteral("GROUP2"), false), g2);
    EXPECT_EQ(list.Groups()->FindByName(QStringLiteral("GROUP2"), true), nullptr);
}

TEST_F(SeriesTest, StreamedGroupMembersIgnoreIndexesTheChartDoesNotHave)
{
    TCustomSeriesList chartSeries;
    TChartSeries a(nullptr), b(nullptr);
    chartSeries.Add(&a);
    chartSeries.Add(&b);
    TSeriesGroups groups;
    TSeriesGroup* g = groups.AddGroup();
    // Members come from a stream as text indexes into the chart's series. "7" is beyond the two
    // series and "x" is no number, so both are dropped, while "1" and "0" become b and a in the
    // order written.
    g->TempSeries = {QStringLiteral("1"), QStringLiteral("7"), QStringLiteral("x"), QStringLiteral("0")};
    g->ResolveTempSeries(chartSeries);
    EXPECT_EQ(g->Series()->Items(), (std::vector<TChartSeries*>{&b, &a}));
    // Resolving uses up the texts, so they cannot be resolved a second time.
    EXPECT_TRUE(g->TempSeries.isEmpty());
}

TEST_F(SeriesTest, SeriesListQueries)
{
    TChartSeriesList list;
    // An empty list has no inactive series, so it counts as all active.
    EXPECT_TRUE(list.AllActive());
    TChartSeries a(nullptr), b(nullptr);
    a.SetName(QStringLiteral("Load"));
    list.Add(&a);
    list.Add(&b);
    EXPECT_EQ(list.Find(QStringLiteral("Load")), &a);
    // Unlike the lookup of value lists, finding a series by name is case-sensitive.
    EXPECT_EQ(list.Find(QStringLiteral("load")), nullptr);
    list.SetAllActive(false);
    EXPECT_FALSE(a.Active() || b.Active());
}

TEST_F(SeriesTest, ClickedAsksTheTopmostActiveSeriesFirst)
{
    class TClickSeries : public TChartSeries {
    public:
        // Gives a fixed answer whatever the position, so the index that comes back tells which
        // series was asked.
        explicit TClickSeries(int answer) : TChartSeries(nullptr), answer_(answer) {}
        int Clicked(int, int) override { return answer_; }

    private:
        int answer_;
    };
    TChartSeriesList list;
    TClickSeries lower(3), upper(5), inactive(9);
    inactive.SetActive(false);
    list.Add(&lower);
    list.Add(&upper);
    list.Add(&inactive);
    // Starts at a value that no series here returns, so a call that left it untouched would be
    // noticed.
    int index = -2;
    // Series added later lie on top, so the search runs from the end of the list. The last one is
    // inactive and passed over although it would answer 9; the next one down answers 5, and the
    // lowest does not decide the result.
    EXPECT_EQ(list.Clicked(0, 0, index), &upper);
    EXPECT_EQ(index, 5);
}

TEST_F(SeriesTest, StyleStreamsAsItsBits)
{
    TChartSeries s(nullptr);
    s.Style = tssDenyDelete | tssHideDataSource;
    // The two flags together make 32 + 4 = 36; the mask keeps the low six bits.
    EXPECT_EQ(s.Style & 63u, 36u);
}

TEST(SeriesStream, PenAndBrushAreStoredWhenChanged)
{
    charttest::EnsureChartEnvironment();
    TChartSeries s(nullptr);
    // Collects the stored entries that begin with a prefix. It holds the series by reference and
    // asks again on each call, so it can be used before and after a change.
    auto ownOf = [&s](const char* prefix) {
        QStringList own;
        for (const QString& entry : StoredPropertyNames(&s))
            if (entry.startsWith(QLatin1String(prefix)))
                own << entry;
        return own;
    };
    EXPECT_TRUE(ownOf("Pen.").isEmpty()) << ownOf("Pen.").join(' ').toStdString();
    EXPECT_TRUE(ownOf("Brush.").isEmpty()) << ownOf("Brush.").join(' ').toStdString();
    s.Pen()->SetWidth(3);
    s.Brush()->SetStyle(bsCross);
    // Only the property that was changed is stored: one entry for the pen, not the pen as a whole.
    EXPECT_EQ(ownOf("Pen.").size(), 1);
    EXPECT_TRUE(ownOf("Pen.").join(' ').startsWith(QStringLiteral("Pen.Width"))) << ownOf("Pen.").join(' ').toStdString();
    EXPECT_TRUE(ownOf("Brush.").join(' ').startsWith(QStringLiteral("Brush.Style")))
        << ownOf("Brush.").join(' ').toStdString();
}

}  // namespace
}  // namespace duz
