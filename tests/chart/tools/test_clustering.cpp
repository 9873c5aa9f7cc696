// Clustering: the lists, distances, the three algorithms with their tie rules and the
// mended faults, and the tool that colours and outlines the clusters on a chart.
#include "ToolShots.h"
#include "ToolsFixture.h"

#include "chart/canvas/DuzProCo.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/DuzRandom.h"
#include "chart/io/DuzStore.h"
#include "chart/support/PropertyStream.h"
#include "chart/tools/ClusteringTool.h"

#include <QBuffer>

#include <cfloat>
#include <cmath>
#include <limits>
#include <set>

namespace duz::toolstest {
namespace clusteringtest {

struct P3 {
    double x, y, z = 0;
};

class ClusteringTest : public ToolsTest {
protected:
    // A point series with the given X/Y points (and a third value list when Z is asked for).
    TPointSeries* Points(const std::vector<P3>& Pts, bool WithZ = false)
    {
        auto* s = new TPointSeries(chart.get());
        s->SetParentChart(chart.get());
        s->XValues()->SetOrder(loNone);  // point numbers in the order given
        TChartValueList* z = WithZ ? new TChartValueList(s, QStringLiteral("Z")) : nullptr;
        for (const P3& p : Pts) {
            // TempValue has to be filled before AddXY, which is the call that stores the pending Z
            // together with the new point.
            if (z)
                z->TempValue = p.z;
            s->AddXY(p.x, p.y);
        }
        return s;
    }
    // Twelve points scattered round each of (2, 2), (8, 3) and (5, 8), the same every time.
    static std::vector<P3> ThreeGroups()
    {
        std::vector<P3> pts;
        // The fixed seed makes the 36 points repeatable. A draw of 0 puts a coordinate 0.8 below
        // its group's centre, a draw of 1 puts it 0.8 above; points 0 to 11 belong to the first
        // group, 12 to 23 to the second.
        DuzRandSeed(5);
        for (P3 c : {P3{2, 2}, P3{8, 3}, P3{5, 8}})
            for (int i = 0; i < 12; ++i)
                pts.push_back({c.x + DuzRandomReal() * 1.6 - 0.8, c.y + DuzRandomReal() * 1.6 - 0.8});
        return pts;
    }
    TClusteringTool* Tool(TChartSeries* S)
    {
        auto* t = AddTool<TClusteringTool>();
        t->SetSeries(S);
        return t;
    }
    // The series point numbers of every leaf under the node, in tree order.
    static std::vector<int> Items(const TCluster* C)
    {
        // Walks the tree depth first, the node itself before its children. Centres made by an
        // algorithm carry Index -1 and are passed over, and a node without Data, such as an empty
        // root, is allowed.
        std::vector<int> result;
        const auto* d = static_cast<const TXYZData*>(C->Data);
        if (d && d->Index >= 0)
            result.push_back(d->Index);
        for (int i = 0; i < C->Count(); ++i) {
            const std::vector<int> more = Items(C->Get(i));
            result.insert(result.end(), more.begin(), more.end());
        }
        return result;
    }
    // For results whose member order is not part of what is tested; Items keeps the order.
    static std::set<int> ItemSet(const TCluster* C)
    {
        const std::vector<int> v = Items(C);
        return {v.begin(), v.end()};
    }
};

// Items on a line, for worked examples by hand: the distance is |a - b|, a centre the
// plain mean of the children. Counts the centre updates (k-means makes k per pass).
class LineProvider : public TClusterProvider {
public:
    struct Item : TClusterData {
        double X = 0;
        int Index = -1;
    };
    explicit LineProvider(std::vector<double> Xs)
    {
        for (std::size_t i = 0; i < Xs.size(); ++i) {
            items.emplace_back();
            items.back().X = Xs[i];
            items.back().Index = int(i);
        }
    }
    // The cast is unchecked, so the Data of any node given to this provider must be an Item and
    // not null.
    static double X(const TClusterData* D) { return static_cast<const Item*>(D)->X; }
    float CalcDistanceData(int A, int B) override { return float(std::fabs(items[A].X - items[B].X)); }
    float CalcDistanceData(const TCluster* A, const TCluster* B) override
    {
        return float(std::fabs(X(A->Data) - X(B->Data)));
    }
    float CalcDistanceData(int A, const TCluster* B) override { return float(std::fabs(items[A].X - X(B->Data))); }
    // Returns a new object that the caller has to free. Index stays -1, so a clone is never taken
    // for a source item, and null input gives an Item at 0.
    TClusterData* CloneData(const TClusterData* AData) override
    {
        auto* result = new Item;
        if (AData)
            result->X = X(AData);
        return result;
    }
    // Hands out the address of the stored item, not a copy. The nodes keep these pointers, so the
    // vector must not grow after the constructor has filled it.
    TClusterData* GetData(int Index) override { return &items[std::size_t(Index)]; }
    // Writes the mean into the cluster's own Data, which must therefore be a clone: on a node that
    // points at a source item this would overwrite the item. A cluster without children gets 0 in
    // place of a division by zero.
    void RecalcValues(TCluster* ACluster) override
    {
        ++recalcs;
        double sum = 0;
        for (int i = 0; i < ACluster->Count(); ++i)
            sum += X(ACluster->Get(i)->Data);
        static_cast<Item*>(ACluster->Data)->X = ACluster->Count() ? sum / ACluster->Count() : 0;
    }
    int SourceCount() override { return int(items.size()); }

    std::vector<Item> items;
    int recalcs = 0;
};

// The item numbers of each child of the root, in member order.
std::vector<std::vector<int>> Members(const TCluster* Root)
{
    // Looks exactly two levels down, which fits the flat clusters of k-means and QT. In a merge
    // tree a merged child would show up as -1.
    std::vector<std::vector<int>> result;
    for (int i = 0; i < Root->Count(); ++i) {
        result.emplace_back();
        const TCluster* c = Root->Get(i);
        for (int m = 0; m < c->Count(); ++m)
            result.back().push_back(static_cast<const LineProvider::Item*>(c->Get(m)->Data)->Index);
    }
    return result;
}

// A generator seed whose first distinct draws below N are the given item numbers.
std::uint32_t SeedDrawing(int N, std::vector<int> Wanted)
{
    // Tries seeds one after another, skipping repeated draws, until the distinct numbers come in
    // the wanted order. Wanted must hold different numbers from 0 to N - 1, or the search never
    // ends. The generator has moved on when this returns, so the caller has to seed it again with
    // the result.
    for (std::uint32_t seed = 1;; ++seed) {
        DuzRandSeed(seed);
        std::vector<int> drawn;
        while (drawn.size() < Wanted.size()) {
            const int r = DuzRandom(N);
            if (std::find(drawn.begin(), drawn.end(), r) == drawn.end())
                drawn.push_back(r);
        }
        if (drawn == Wanted)
            return seed;
    }
}

TEST(ClusterListsTest, GrowthFollowsTheStepsAndDeleteNeitherFreesNorShrinks)
{
    // The capacity is not public in TCluster; a local subclass lets the test read it.
    struct Node : TCluster {
        int Capacity() const { return FCapacity; }
    } root;
    std::vector<int> capacities;
    for (int i = 0; i < 70; ++i) {
        root.AddItem(nullptr, false);
        if (capacities.empty() || capacities.back() != root.Capacity())
            capacities.push_back(root.Capacity());
    }
    // The list grows by 4 up to 12 and by 16 from there on: 12, 28, 44, 60, 76. Seventy items are
    // too many for 60, so it ends at 76.
    EXPECT_EQ(capacities, (std::vector<int>{4, 8, 12, 28, 44, 60, 76}));

    // The node is fetched before Delete takes it off the list. From then on the test owns it and
    // has to free it.
    TCluster* second = root.Get(1);
    root.Delete(1);
    EXPECT_EQ(root.Count(), 69);
    EXPECT_EQ(root.Capacity(), 76);
    second->AddItem(nullptr, false);  // still alive: the list did not free it
    delete second;

    TMatrix row;
    for (float v : {3.0f, 1.0f, 1.0f, 2.0f})
        row.Add(v);
    row.NeedsRecalcMin = true;
    row.RecalcMin();
    EXPECT_EQ(row.Min, 1.0f);
    EXPECT_EQ(row.MinIndex, 1);  // ties keep the lowest position
    EXPECT_FALSE(row.NeedsRecalcMin);
    row.Clear();
    row.RecalcMin();
    // An empty row reports the largest single as its minimum, so it cannot win a search for the
    // smallest distance, and -1 as the position because there is none.
    EXPECT_EQ(row.Min, FLT_MAX);
    EXPECT_EQ(row.MinIndex, -1);
}

TEST_F(ClusteringTest, DistanceKindsIn2DAnd3D)
{
    struct Row {
        TDistanceMethod kind;
        P3 a, b;
        bool z;
        float expected;
    };
    // Worked out by hand: 1 + 4 + 9 = 14 for the first row, the root of 4 + 9 + 36 = 7 for the 3D
    // Euclidean one. Sorensen divides the summed differences by the summed coordinates, (2 + 2) /
    // (4 + 6) = 0.4, and gives 0 where that divisor is 0.
    const Row rows[] = {
        {dmSquaredEuclidean, {0, 0, 0}, {1, 2, 3}, true, 14},
        {dmSquaredEuclidean, {0, 0}, {1, 2}, false, 5},
        {dmEuclidean, {0, 0}, {3, 4}, false, 5},
        {dmEuclidean, {0, 0, 0}, {2, 3, 6}, true, 7},
        {dmManhattan, {0, 0}, {3, -4}, false, 7},
        {dmManhattan, {0, 0, 0}, {3, -4, 1}, true, 8},
        {dmChebyshev, {0, 0}, {3, -4}, false, 4},
        {dmChebyshev, {0, 0, 0}, {3, -4, 5}, true, 5},
        {dmSorensen, {1, 2}, {3, 4}, false, 0.4f},
        {dmSorensen, {1, -1}, {-1, 1}, false, 0},  // the coordinate sums cancel
    };
    for (const Row& r : rows) {
        TSeriesProvider provider;
        provider.SetDistance(r.kind);
        // Only rows marked z get a third value list, and the provider must notice this by itself,
        // as the SeriesZ check shows.
        provider.SetSeries(Points({r.a, r.b}, r.z));
        ASSERT_EQ(provider.SourceCount(), 2);
        EXPECT_EQ(provider.SeriesZ(), r.z);
        EXPECT_FLOAT_EQ(provider.CalcDistanceData(0, 1), r.expected) << int(r.kind) << " z " << r.z;
    }

    // Squared and Manhattan sums are rounded to single once, at the end: 0.3 of a single's
    // step at 1 would vanish if every difference were rounded first.
    const double u = std::ldexp(1.0, -23);
    const float above1 = std::nextafter(1.0f, 2.0f);
    const Row exact[] = {
        {dmSquaredEuclidean, {0, 0}, {1 + 0.3 * u, 0}, false, above1},
        {dmSquaredEuclidean, {0, 0, 0}, {0, 0, 1 + 0.3 * u}, true, above1},
        {dmManhattan, {0, 0}, {1 + 0.3 * u, 0.3 * u}, false, above1},
        {dmManhattan, {0, 0, 0}, {1 + 0.3 * u, 0, 0.3 * u}, true, above1},
    };
    for (const Row& r : exact) {
        TSeriesProvider provider;
        provider.SetDistance(r.kind);
        provider.SetSeries(Points({r.a, r.b}, r.z));
        ASSERT_EQ(provider.SourceCount(), 2);
        // EXPECT_EQ is needed here: EXPECT_FLOAT_EQ accepts a difference of four steps and would
        // not see the single step this is about.
        EXPECT_EQ(provider.CalcDistanceData(0, 1), r.expected) << int(r.kind) << " z " << r.z;
    }
}

TEST_F(ClusteringTest, MinkowskiMatchesManhattanAndEuclideanAndRefusesZero)
{
    TClusteringTool* tool = Tool(Points({{1, 2}, {4, 6}}));
    TSeriesProvider* provider = tool->Provider();
    EXPECT_FLOAT_EQ(tool->MinkowskiLambda(), 3);
    provider->SetDistance(dmMinkowski);
    // The lambda is set on the tool and must reach its provider. The points differ by 3 and 4, so
    // lambda 1 gives 3 + 4 = 7 and lambda 2 the root of 9 + 16 = 5.
    tool->SetLambda(1);
    EXPECT_FLOAT_EQ(provider->CalcDistanceData(0, 1), 7);
    tool->SetLambda(2);
    EXPECT_NEAR(provider->CalcDistanceData(0, 1), 5, 1e-5);
    try {
        tool->SetLambda(0);
        FAIL() << "zero accepted";
    } catch (const EDuzError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Minkowski Lambda cannot be zero"));
    }
    // The refused value must leave the setting before it in force.
    EXPECT_FLOAT_EQ(tool->MinkowskiLambda(), 2);
}

TEST_F(ClusteringTest, CloneKeepsCoordinatesButIsNoSeriesPoint)
{
    TSeriesProvider provider;
    provider.SetSeries(Points({{1, 2}}));
    // CloneData and EmptyData hand over objects that the caller frees, hence the unique_ptr. The
    // result of GetData stays with the provider and is not deleted here.
    std::unique_ptr<TClusterData> c(provider.CloneData(provider.GetData(0)));
    const auto& d = static_cast<const TXYZData&>(*c);
    EXPECT_EQ(d.X, 1);
    EXPECT_EQ(d.Y, 2);
    EXPECT_EQ(d.Index, -1);
    std::unique_ptr<TClusterData> e(provider.EmptyData());
    EXPECT_EQ(static_cast<const TXYZData&>(*e).X, 0);
}

// Two tight groups far apart.
const std::vector<P3> kTwoGroups = {{0, 0}, {1, 0}, {0, 1}, {10, 10}, {11, 10}, {10, 11}};

TEST(KMeansTest, MovesOneItemAtATimeUntilAPassChangesNothing)
{
    // Seeds 10 and 60. Pass 0 gives {10, 0, 31.5, 1, 32, 2} (mean 12.75) and {60, 40}
    // (mean 50); in pass 1 items 3 and 5, the third and fifth members, both leave for the
    // other cluster, which they join in item order; pass 2 changes nothing.
    const std::vector<double> xs = {10, 60, 0, 31.5, 1, 32, 2, 40};
    const std::uint32_t seed = SeedDrawing(int(xs.size()), {0, 1});
    struct Case {
        int maxIterations;
        std::vector<std::vector<int>> members;
        int passes;
    };
    // With one pass allowed the first assignment stands. Two passes already reach the final
    // members; with 1000 allowed a third pass runs, finds nothing to move and ends the loop.
    for (const Case& c : {Case{1, {{0, 2, 3, 4, 5, 6}, {1, 7}}, 1}, Case{2, {{0, 2, 4, 6}, {1, 7, 3, 5}}, 2},
                          Case{1000, {{0, 2, 4, 6}, {1, 7, 3, 5}}, 3}}) {
        LineProvider items(xs);
        TKMeansClustering kmeans(&items);
        kmeans.SetNumClusters(2);
        kmeans.SetMaxIterations(c.maxIterations);
        // SeedDrawing has used the generator, and so has the case before, so it is seeded again
        // for items 0 and 1 to become the starting centres.
        DuzRandSeed(seed);
        TCluster* root = kmeans.Execute();
        EXPECT_EQ(Members(root), c.members) << c.maxIterations;
        EXPECT_EQ(items.recalcs, 2 * c.passes) << c.maxIterations;
    }
}

TEST_F(ClusteringTest, KMeansOnePassCentresAreTheMembersMeans)
{
    TClusteringTool* tool = Tool(Points(kTwoGroups));
    tool->KMeans()->SetNumClusters(2);
    // With a single pass the centres are computed once, from the members that are returned.
    // Whatever the seeds were, a centre must then equal the mean of its own members.
    tool->KMeans()->SetMaxIterations(1);
    DuzRandSeed(7);
    TCluster* root = tool->Execute();
    int leaves = 0;
    for (int i = 0; i < root->Count(); ++i) {
        const TCluster* c = root->Get(i);
        ASSERT_GT(c->Count(), 0);  // empty clusters are removed
        double x = 0, y = 0;
        for (int m = 0; m < c->Count(); ++m) {
            x += static_cast<const TXYZData*>(c->Get(m)->Data)->X;
            y += static_cast<const TXYZData*>(c->Get(m)->Data)->Y;
        }
        const TXYZData centre = tool->Data(c);
        EXPECT_DOUBLE_EQ(centre.X, x / c->Count());
        EXPECT_DOUBLE_EQ(centre.Y, y / c->Count());
        EXPECT_EQ(centre.Index, -1);
        leaves += c->Count();
    }
    EXPECT_EQ(leaves, 6);
}

TEST_F(ClusteringTest, KMeansSeparatesGroupsWithEverySeed)
{
    // Points of one group are at most 1.42 apart, while the nearest points of different groups are
    // more than 13 apart.
    TClusteringTool* tool = Tool(Points(kTwoGroups));
    tool->KMeans()->SetNumClusters(2);
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        DuzRandSeed(seed);
        TCluster* root = tool->Execute();
        ASSERT_EQ(root->Count(), 2) << seed;
        // Which group comes first depends on the items drawn as seeds, so the two clusters are
        // compared as a set of sets.
        std::set<std::set<int>> groups{ItemSet(root->Get(0)), ItemSet(root->Get(1))};
        EXPECT_EQ(groups, (std::set<std::set<int>>{{0, 1, 2}, {3, 4, 5}})) << seed;
    }
}

TEST_F(ClusteringTest, KMeansClusterCountOutsideTheItemCount)
{
    TClusteringTool* tool = Tool(Points({{0, 0}, {5, 5}, {9, 0}}));
    tool->KMeans()->SetNumClusters(10);  // more than the items: at most one seed each
    DuzRandSeed(3);
    TCluster* root = tool->Execute();
    EXPECT_EQ(root->Count(), 3);
    for (int i = 0; i < root->Count(); ++i)
        EXPECT_EQ(root->Get(i)->Count(), 1);
    // Zero and negative counts are no error: Execute still returns a root, with nothing under it.
    tool->KMeans()->SetNumClusters(0);
    EXPECT_EQ(tool->Execute()->Count(), 0);
    tool->KMeans()->SetNumClusters(-2);
    EXPECT_EQ(tool->Execute()->Count(), 0);
}

TEST_F(ClusteringTest, QTMinCountEndsAtTheFirstSmallSeed)
{
    // Five within 1 of each other, three further off, and a lone point.
    TClusteringTool* tool = Tool(Points({{0, 0}, {0.5, 0}, {0, 0.5}, {0.4, 0.4}, {0.2, 0.1},
                                         {20, 20}, {20.5, 20}, {20, 20.5}, {50, 0}}));
    tool->SetMethod(cmQT);
    tool->QTClustering()->SetMaxDiameter(2);
    // A group of three falls short of a minimum of 3 here: points 5, 6 and 7 end up with the lone
    // point 8 in one last cluster marked undefined. With a minimum of 1 further down they form a
    // cluster of their own.
    tool->QTClustering()->SetMinCount(3);
    TCluster* root = tool->Execute();
    ASSERT_EQ(root->Count(), 2);
    const TCluster* first = root->Get(0);
    EXPECT_FALSE(TBaseClustering::IsUndefined(first));
    EXPECT_EQ(ItemSet(first), (std::set<int>{0, 1, 2, 3, 4}));
    // The seed is the first item with the most neighbours, then ascending distance from it;
    // 1 and 2 lie at the same distance, in either order.
    const std::vector<int> leaves = Items(first);
    ASSERT_EQ(leaves.size(), 5u);
    EXPECT_EQ(leaves[0], 0);
    // Distances from point 0 are about 0.22 for point 4, 0.5 for points 1 and 2, and 0.57 for
    // point 3, which gives this order.
    EXPECT_EQ(leaves[1], 4);
    EXPECT_EQ((std::set<int>{leaves[2], leaves[3]}), (std::set<int>{1, 2}));
    EXPECT_EQ(leaves[4], 3);
    EXPECT_TRUE(TBaseClustering::IsUndefined(root->Get(1)));
    EXPECT_EQ(Items(root->Get(1)), (std::vector<int>{5, 6, 7, 8}));

    tool->QTClustering()->SetMinCount(1);
    root = tool->Execute();
    ASSERT_EQ(root->Count(), 3);
    EXPECT_EQ(ItemSet(root->Get(1)), (std::set<int>{5, 6, 7}));
    EXPECT_EQ(Items(root->Get(2)), (std::vector<int>{8}));
}

TEST(QTTest, LeavesFollowTheDistanceFromTheSeed)
{
    // Every item is within 1 of every other: the seed is item 0, then the rest by distance.
    struct Case {
        std::vector<double> xs;
        std::vector<int> leaves;
    };
    // The seed has number 0 but need not have the smallest value. In the second case it lies at
    // 0.5, so 0.45 (item 2) follows at 0.05, then 0.4 (item 6) at 0.1, and 0.05 (item 1) comes
    // last at 0.45.
    for (const Case& c : {Case{{0, 0.9, 0.1, 0.5, 0.3}, {0, 2, 4, 3, 1}},
                          Case{{0.5, 0.05, 0.45, 0.15, 0.35, 0.25, 0.4, 0.1, 0.3, 0.2}, {0, 2, 6, 4, 8, 5, 9, 3, 7, 1}}}) {
        LineProvider items(c.xs);
        TQTClustering qt(&items);
        TCluster* root = qt.Execute();
        EXPECT_EQ(Members(root), (std::vector<std::vector<int>>{c.leaves})) << c.xs.size();
        // One cluster is formed, and its centre is computed once, not again for each member that
        // joins.
        EXPECT_EQ(items.recalcs, 1);
    }
}

TEST_F(ClusteringTest, QTWithATinyDiameterLeavesEverythingUndefined)
{
    TClusteringTool* tool = Tool(Points(kTwoGroups));
    tool->SetMethod(cmQT);
    // The closest points are 1 apart, so at 0.5 no point has a neighbour. All six go into a single
    // undefined cluster, in series order.
    tool->QTClustering()->SetMaxDiameter(0.5);
    TCluster* root = tool->Execute();
    ASSERT_EQ(root->Count(), 1);
    EXPECT_TRUE(root->Get(0)->Flag);
    EXPECT_EQ(Items(root->Get(0)), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(ClusteringTest, HierarchicalMergesTheLowestTiedPairFirst)
{
    TClusteringTool* tool = Tool(Points({{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    tool->SetMethod(cmHierarchical);
    // Four items and three wanted clusters leave room for one merge. The pairs 0-1, 1-2 and 2-3
    // are all 1 apart, so the result shows which of the tied pairs is taken.
    tool->Hierarchical()->SetNumClusters(3);
    TCluster* root = tool->Execute();
    ASSERT_EQ(root->Count(), 3);
    EXPECT_EQ(Items(root->Get(0)), (std::vector<int>{0, 1}));
    EXPECT_EQ(Items(root->Get(1)), (std::vector<int>{2}));
    // Without linkage a merged centre is the midpoint of its two children.
    EXPECT_DOUBLE_EQ(tool->Data(root->Get(0)).X, 0.5);

    tool->Hierarchical()->SetNumClusters(4);  // no merge at all
    root = tool->Execute();
    // When no merge is wanted the root lists the items themselves, as nodes without children.
    ASSERT_EQ(root->Count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(root->Get(i)->Count(), 0);
}

TEST_F(ClusteringTest, HierarchicalOnNoneOrOneItemBuildsNothing)
{
    // With fewer than two items there is no pair to merge. The root is there but stays empty, so
    // even the single point is not listed under it.
    for (const std::vector<P3>& pts : {std::vector<P3>{}, std::vector<P3>{{3, 4}}}) {
        TClusteringTool* tool = Tool(Points(pts));
        tool->SetMethod(cmHierarchical);
        tool->Hierarchical()->SetNumClusters(1);
        TCluster* root = tool->Execute();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->Count(), 0) << pts.size();
    }
}

TEST_F(ClusteringTest, HierarchicalDownToOneClusterKeepsTheWholeTree)
{
    TClusteringTool* tool = Tool(Points(kTwoGroups));
    tool->SetMethod(cmHierarchical);
    for (TLinkageMethod linkage : {lmNone, lmSingle, lmComplete, lmAverage, lmWard}) {
        tool->SetLinkage(linkage);
        // Zero clusters cannot be reached by merging, so 0 ends like 1, with one tree over all the
        // points.
        for (int wanted : {1, 0}) {
            tool->Hierarchical()->SetNumClusters(wanted);
            TCluster* root = tool->Execute();
            ASSERT_EQ(root->Count(), 1) << linkage;
            // A std::function, because the lambda has to call itself by name. A merge joins
            // exactly two nodes, so a node has either two children or, as a leaf, none.
            std::function<void(const TCluster*)> binary = [&](const TCluster* c) {
                if (c->Count() == 0)
                    return;
                EXPECT_EQ(c->Count(), 2);
                binary(c->Get(0));
                binary(c->Get(1));
            };
            binary(root->Get(0));
            EXPECT_EQ(ItemSet(root->Get(0)), (std::set<int>{0, 1, 2, 3, 4, 5}));
        }
        tool->Hierarchical()->SetNumClusters(2);
        TCluster* root = tool->Execute();
        ASSERT_EQ(root->Count(), 2) << linkage;
        EXPECT_EQ(ItemSet(root->Get(0)), (std::set<int>{0, 1, 2})) << linkage;
    }
}

TEST_F(ClusteringTest, HierarchicalRowKeepsItsCachedMinimumWhenItsNearestClusterMerged)
{
    // 0 is nearest to 1 (2 apart). Once 1 and 2 merge, complete linkage puts 0 at 3 from
    // them, farther than 3-4 (2.5 apart); row 0 keeps its cached minimum 2, so 0 joins the
    // merged cluster before 3 and 4 meet.
    TClusteringTool* tool = Tool(Points({{0, 0}, {2, 0}, {3, 0}, {12.5, 0}, {15, 0}}));
    tool->SetMethod(cmHierarchical);
    tool->SetLinkage(lmComplete);
    // From five items to three takes two merges. The first joins 1 and 2, which are 1 apart; the
    // second is the one under test. Were row 0's minimum worked out anew as 3, that merge would
    // take 3 and 4.
    tool->Hierarchical()->SetNumClusters(3);
    TCluster* root = tool->Execute();
    ASSERT_EQ(root->Count(), 3);
    EXPECT_EQ(Items(root->Get(0)), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Items(root->Get(1)), (std::vector<int>{3}));
    EXPECT_EQ(Items(root->Get(2)), (std::vector<int>{4}));
}

TEST_F(ClusteringTest, ParallelRowsGiveTheSameResult)
{
    std::vector<P3> pts;
    DuzRandSeed(11);
    for (int i = 0; i < 60; ++i)
        pts.push_back({DuzRandomReal() * 10, DuzRandomReal() * 10});
    TClusteringTool* tool = Tool(Points(pts));
    for (TClusteringMethod m : {cmHierarchical, cmQT}) {
        tool->SetMethod(m);
        tool->QTClustering()->SetMaxDiameter(3);
        std::vector<std::vector<int>> runs[2];
        // runs[0] collects the clusters of the single-threaded run and runs[1] those of the run
        // with four threads. Leaves are compared in tree order, so a tie resolved differently by
        // the threads shows up even if the groups are the same.
        for (int threads : {1, 4}) {
            tool->Hierarchical()->SetThreads(threads);
            tool->QTClustering()->SetThreads(threads);
            TCluster* root = tool->Execute();
            for (int i = 0; i < root->Count(); ++i)
                runs[threads > 1].push_back(Items(root->Get(i)));
        }
        EXPECT_EQ(runs[0], runs[1]) << m;
        // Two empty results would also be equal, so there must be something to compare.
        EXPECT_FALSE(runs[0].empty());
    }
}

// The linkage distance, reached as the algorithms reach it.
struct Linkage : TKMeansClustering {
    using TKMeansClustering::TKMeansClustering;
    using TBaseClustering::CalcDistance;
};

TEST_F(ClusteringTest, LinkageOfCoincidentAndWardClusters)
{
    TClusteringTool* tool = Tool(Points({{1, 1}, {1, 1}, {1, 1}, {4, 5}}));
    TSeriesProvider* provider = tool->Provider();
    ASSERT_EQ(provider->SourceCount(), 4);
    Linkage linkage(provider);
    Linkage* k = &linkage;
    // a and b stand for merged clusters: they are built with true and hold cloned Data as their
    // centre. The leaves further down are built without it and point straight at the provider's
    // items.
    TCluster a(true), b(true);
    a.Data = provider->CloneData(provider->GetData(0));
    b.Data = provider->CloneData(provider->GetData(0));
    a.AddItem(provider->GetData(0), false);
    a.AddItem(provider->GetData(1), false);
    b.AddItem(provider->GetData(2), false);
    k->SetLinkage(lmComplete);
    // Complete linkage of members that all coincide gives the smallest positive single, while
    // single linkage gives a plain 0. EXPECT_EQ keeps the two apart; EXPECT_FLOAT_EQ would take
    // them as equal, one step from each other.
    EXPECT_EQ(k->CalcDistance(&a, &b), std::numeric_limits<float>::denorm_min());
    k->SetLinkage(lmSingle);
    EXPECT_EQ(k->CalcDistance(&a, &b), 0.0f);

    // Two leaves: the direct distance whatever the linkage.
    TCluster leaf1, leaf2;
    leaf1.Data = provider->GetData(0);
    leaf2.Data = provider->GetData(3);
    for (TLinkageMethod l : {lmNone, lmSingle, lmComplete, lmAverage, lmWard}) {
        k->SetLinkage(l);
        // From (1, 1) to (4, 5) the differences are 3 and 4, so the distance is 5. Two nodes
        // without children have no member pairs for a linkage to work on.
        EXPECT_FLOAT_EQ(k->CalcDistance(&leaf1, &leaf2), 5) << l;
    }
    k->SetLinkage(lmAverage);
    EXPECT_FLOAT_EQ(k->CalcDistance(&a, &leaf2), 5);
    // Ward: members stay where they were.
    k->SetLinkage(lmWard);
    EXPECT_GT(k->CalcDistance(&a, &leaf2), 0);
    // Ward looks at the union of both clusters, but neither may keep a member of the other
    // afterwards, or the tree would hold items twice.
    EXPECT_EQ(a.Count(), 2);
    EXPECT_EQ(leaf2.Count(), 0);
    EXPECT_EQ(a.Get(1)->Data, provider->GetData(1));
}

TEST(LinkageTest, WardIsTheGrowthOfTheErrorSumOfSquares)
{
    // A = {0, 2} (centre 1, ESS 2), B = {4} alone (ESS 0); the union {0, 2, 4} has
    // centre 2 and ESS 8, so Ward gives 6; members of a lone node are the node itself.
    LineProvider items({0, 2, 4});
    Linkage ward(&items);
    ward.SetLinkage(lmWard);
    TCluster a(true), b;
    // The cluster is put together by hand, so it needs an Item of its own for the centre before
    // RecalcValues can write (0 + 2) / 2 = 1 into it.
    a.Data = items.EmptyData();
    a.AddItem(items.GetData(0), false);
    a.AddItem(items.GetData(1), false);
    items.RecalcValues(&a);
    b.Data = items.GetData(2);
    EXPECT_FLOAT_EQ(ward.CalcDistance(&a, &b), 6);
    EXPECT_FLOAT_EQ(ward.CalcDistance(&a, &b), 6) << "nothing of the first union is left over";
    ASSERT_EQ(a.Count(), 2);
    EXPECT_EQ(a.Get(0)->Data, items.GetData(0));
    EXPECT_EQ(b.Count(), 0);
    ward.SetLinkage(lmAverage);
    EXPECT_FLOAT_EQ(ward.CalcDistance(&a, &b), 3);  // (4 + 2) / 2
}

TEST_F(ClusteringTest, EvaluationOfSeparatedAndEmptyResults)
{
    TClusteringTool* tool = Tool(Points(kTwoGroups));
    TCluster empty;
    // A result without clusters must be evaluated to zeros, not fail.
    const TClusterEvaluation none = tool->KMeans()->Evaluation(tool->Provider(), &empty);
    EXPECT_EQ(none.DaviesBouldin, 0);
    EXPECT_EQ(none.Dunn, 0);
    tool->SetMethod(cmHierarchical);
    tool->Hierarchical()->SetNumClusters(2);
    TCluster* root = tool->Execute();
    const TClusterEvaluation e = tool->Hierarchical()->Evaluation(tool->Provider(), root);
    EXPECT_GT(e.DaviesBouldin, 0);
    // The points lie less than 1 from their cluster's centre while the two centres are about 14
    // apart, so the ratio of scatter to separation is far below 0.5.
    EXPECT_LT(e.DaviesBouldin, 0.5);  // tight groups far apart
    EXPECT_EQ(e.Dunn, 0);
    // Lone items (no children) have no scatter and no separation: nothing is divided by 0.
    tool->Hierarchical()->SetNumClusters(6);
    const TClusterEvaluation lone = tool->Hierarchical()->Evaluation(tool->Provider(), tool->Execute());
    EXPECT_EQ(lone.DaviesBouldin, 0);
}

TEST_F(ClusteringTest, ColorEachPaintsClustersInPaletteOrderAndResets)
{
    TPointSeries* s = Points(kTwoGroups);
    TClusteringTool* tool = Tool(s);
    tool->SetMethod(cmHierarchical);
    tool->Hierarchical()->SetNumClusters(2);
    TCluster* root = tool->Execute();
    // Cluster number c takes palette entry c, for every point among its leaves.
    for (int c = 0; c < 2; ++c)
        for (int i : Items(root->Get(c)))
            EXPECT_EQ(s->GetValueColor(i), chart->GetDefaultColor(c));
    tool->SetColorEach(false);
    ASSERT_TRUE(s->HasColorList());
    // Switching the colours off keeps the colour list but puts each entry back to clDuzColor, the
    // value for a point without a colour of its own.
    for (TColor c : *s->ColorList())
        EXPECT_EQ(c, clDuzColor);
    // The undefined group is coloured like the others.
    tool->SetColorEach(true);
    tool->SetMethod(cmQT);
    // At 0.1 no two points are neighbours, so all six fall into the undefined cluster at position
    // 0. Point 4 was in the second cluster before and now takes the first palette colour.
    tool->QTClustering()->SetMaxDiameter(0.1);
    tool->Execute();
    EXPECT_EQ(s->GetValueColor(4), chart->GetDefaultColor(0));
}

TEST_F(ClusteringTest, StatsCorrelationAndSums)
{
    TClusteringTool* tool = Tool(Points({{2, 1}, {2, 5}, {2, 3}}));  // one X for all
    tool->SetMethod(cmHierarchical);
    tool->Hierarchical()->SetNumClusters(1);
    TCluster* root = tool->Execute();
    TClusterStats st = tool->GetStats(root);
    // With the same X everywhere the spread of X is 0, and the usual quotient for the correlation
    // would divide by it. The result is set to 1 in that case, and to 0 for a cluster without
    // points.
    EXPECT_EQ(st.Correlation, 1);
    EXPECT_EQ(st.CoVariance, 0);
    TCluster empty;
    st = tool->GetStats(&empty);
    EXPECT_EQ(st.Correlation, 0);
    EXPECT_EQ(st.SumOfSquares, 0);
}

TEST_F(ClusteringTest, SettingsSurviveTheStream)
{
    TClusteringTool* tool = Tool(Points(kTwoGroups));
    tool->SetMethod(cmQT);
    tool->SetLinkage(lmWard);
    tool->SetDistance(dmManhattan);
    tool->SetLambda(2);
    tool->SetTransp(40);
    tool->SetBoundings(false);
    // The values written differ from the defaults, which the second half of this test shows: 5
    // clusters, a minimum count of 1, transparency 75. A setting lost on the way would thus be
    // noticed.
    tool->KMeans()->SetNumClusters(7);
    tool->KMeans()->SetMaxIterations(50);
    tool->QTClustering()->SetMaxDiameter(2.5);
    tool->QTClustering()->SetMinCount(3);
    tool->Hierarchical()->SetNumClusters(4);
    tool->Centers()->SetVisible(true);
    TClusteringTool copy;
    charttest::ReadInto(&copy, charttest::PropertiesOf(tool));
    EXPECT_EQ(copy.Method(), cmQT);
    EXPECT_EQ(copy.Linkage(), lmWard);
    // The linkage is set once on the tool and must reach the algorithm again after reading.
    EXPECT_EQ(copy.Hierarchical()->Linkage(), lmWard);
    EXPECT_EQ(copy.Distance(), dmManhattan);
    EXPECT_FLOAT_EQ(copy.MinkowskiLambda(), 2);
    EXPECT_EQ(copy.Transparency(), 40);
    EXPECT_FALSE(copy.ShowBounds());
    EXPECT_EQ(copy.KMeans()->NumClusters(), 7);
    EXPECT_EQ(copy.KMeans()->MaxIterations(), 50);
    EXPECT_DOUBLE_EQ(copy.QTClustering()->MaxDiameter(), 2.5);
    EXPECT_EQ(copy.QTClustering()->MinCount(), 3);
    EXPECT_EQ(copy.Hierarchical()->NumClusters(), 4);
    EXPECT_TRUE(copy.Centers()->Visible());
    // Only Centers was switched on, so this shows that the two markers are stored apart.
    EXPECT_FALSE(copy.Centroids()->Visible());

    // A copy takes what every chart element copies and the series; the clustering
    // settings are the tool's own.
    tool->Pen()->SetColor(0x123456);
    TClusteringTool assigned;
    assigned.Assign(tool);
    EXPECT_EQ(assigned.Series(), tool->Series());
    EXPECT_EQ(assigned.Pen()->Color(), TColor(0x123456));
    EXPECT_EQ(assigned.Method(), cmKMeans);
    EXPECT_EQ(assigned.QTClustering()->MinCount(), 1);
    EXPECT_EQ(assigned.KMeans()->NumClusters(), 5);
    EXPECT_EQ(assigned.Distance(), dmEuclidean);
    EXPECT_EQ(assigned.Transparency(), 75);
    EXPECT_EQ(assigned.GetEditorClass(), QStringLiteral("TClusteringToolEditor"));
    EXPECT_EQ(assigned.Description(), DuzMsg_ClusteringTool);
}

TEST_F(ClusteringTest, AlgorithmsPublishTheirProviderButNeverWriteIt)
{
    TPointSeries* s = Points(kTwoGroups);
    s->SetName(QStringLiteral("Points1"));
    TClusteringTool* tool = Tool(s);
    tool->KMeans()->SetNumClusters(3);
    // The casts give the three algorithms one common pointer type, which the list in a range-for
    // needs.
    for (TBaseClustering* alg : {static_cast<TBaseClustering*>(tool->KMeans()),
                                 static_cast<TBaseClustering*>(tool->QTClustering()),
                                 static_cast<TBaseClustering*>(tool->Hierarchical())}) {
        const TPropInfo* p = alg->ClassInfo().FindProperty(u"Provider");
        ASSERT_NE(p, nullptr) << alg->ClassName().toStdString();
        EXPECT_EQ(p->Kind, TPropKind::Object);
        EXPECT_TRUE(p->IsReadOnly());
        // The three algorithms share the tool's provider, so the property may be looked at but is
        // neither replaced nor written to a file.
        EXPECT_FALSE(IsStoredProp(*alg, *p));
        EXPECT_EQ(GetObjectProp(*alg, u"Provider"), tool->Provider()) << "shared, not a copy";
    }
    // The inner block closes the buffer before its bytes are read. The chart is saved as text
    // here, so that the property names can be searched for.
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        SaveChartToStream(chart.get(), buffer, false, true);
    }
    const QString text = QString::fromUtf8(bytes);
    // Finding this setting proves that the tool's properties are in the text; only then does the
    // absence of a Provider entry mean anything.
    EXPECT_TRUE(text.contains(QLatin1String("KMeans.NumClusters = 3"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("Provider"), Qt::CaseInsensitive)) << text.toStdString();
    // And the file reads back.
    chart->Tools().Clear();
    // The tools were cleared first, so the one tool found afterwards comes from the file. Its
    // algorithms must share the new tool's own provider.
    LoadChartFromBytes(chart.get(), bytes);
    ASSERT_EQ(chart->Tools().Count(), 1);
    auto* loaded = dynamic_cast<TClusteringTool*>(chart->Tools().Items()[0]);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->KMeans()->NumClusters(), 3);
    EXPECT_EQ(loaded->KMeans()->Provider(), loaded->Provider());
}

TEST_F(ClusteringTest, OutlinesCentresAndCentroidsOnTheChart)
{
    PlainWhiteChart();
    TPointSeries* s = Points(ThreeGroups());
    TClusteringTool* tool = Tool(s);
    tool->KMeans()->SetNumClusters(3);
    tool->Centers()->SetVisible(true);
    tool->Centroids()->SetVisible(true);
    tool->Pen()->SetColor(0x000000);
    tool->Execute();
    ASSERT_EQ(tool->Clusters()->Count(), 3);
    const QImage shown = Paint();
    SaveShot(shown, "clustering_tool");
    for (int i = 0; i < 3; ++i) {
        // The centre is a position in pixels and is asked for after Paint, when the axes have been
        // laid out for this picture.
        const TPointFloat centre = tool->GetClusterCenter(tool->Clusters()->Get(i));
        const TColor c = Pixel(shown, DuzRound(centre.X), DuzRound(centre.Y));
        EXPECT_EQ(c & 0xFF, 0xFFu) << i;  // the red centre marker
    }
}

TEST_F(ClusteringTest, ALoadedToolIsGivenItsSeriesAgainAndThenMarksItsCentres)
{
    PlainWhiteChart();
    TPointSeries* s = Points(ThreeGroups());
    s->SetName(QStringLiteral("Points1"));
    TClusteringTool* tool = Tool(s);
    tool->Centers()->SetVisible(true);
    tool->KMeans()->SetNumClusters(3);
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        SaveChartToStream(chart.get(), buffer, true, false);
    }
    chart->Tools().Clear();
    // Series and tools are both removed, so that the counts of one after loading can only come
    // from the stream.
    chart->FreeAllSeries();
    LoadChartFromBytes(chart.get(), bytes);
    ASSERT_EQ(chart->Tools().Count(), 1);
    ASSERT_EQ(chart->SeriesCount(), 1);
    // The variable now means the loaded tool; the one set up above was taken off the chart.
    tool = dynamic_cast<TClusteringTool*>(chart->Tools().Items()[0]);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->Series(), nullptr) << "the series is not stored with this tool";
    EXPECT_EQ(tool->KMeans()->NumClusters(), 3);
    // The loaded tool has its settings but no points to work on, so the series has to be given to
    // it before Execute.
    tool->SetSeries(chart->Series(0));
    tool->Execute();
    ASSERT_EQ(tool->Clusters()->Count(), 3);
    const QImage shown = Paint();
    for (int i = 0; i < 3; ++i) {
        const TPointFloat centre = tool->GetClusterCenter(tool->Clusters()->Get(i));
        EXPECT_EQ(Pixel(shown, DuzRound(centre.X), DuzRound(centre.Y)) & 0xFF, 0xFFu) << i;
    }
}

TEST_F(ClusteringTest, OutlinesAreDrawnWholeWhenTheAxesShowPartOfThePoints)
{
    PlainWhiteChart();
    TPointSeries* s = Points(ThreeGroups());
    TClusteringTool* tool = Tool(s);
    tool->KMeans()->SetNumClusters(3);
    constexpr TColor outline = 0xFF00FF;
    tool->Pen()->SetColor(outline);
    // The outline is found by its exact colour. Any transparency would blend it with the
    // background, and no pixel would match.
    tool->SetTransp(0);
    tool->Execute();
    ASSERT_EQ(tool->Clusters()->Count(), 3);
    // The group around (2, 2) reaches left of and below the axes' range: its outline goes
    // over the axes, as the tool draws after the chart without a clip of its own.
    chart->BottomAxis()->SetMinMax(1.8, 10);
    // Both axes start at 1.8, while the first group can spread from 1.2 to 2.8 in X and Y, so part
    // of its outline lies beyond the plot.
    chart->LeftAxis()->SetMinMax(1.8, 10);
    const QImage shown = Paint();
    // Read after Paint, so that the rectangle is the one this picture was drawn with.
    const TRect plot = chart->ChartRect;
    int inside = 0, outside = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            if ((Pixel(shown, x, y) & 0xFFFFFF) != outline)
                continue;
            // The edges count as inside, so a pixel on the plot's frame is not taken for one that
            // lies beyond the axes.
            if (x >= plot.Left && x <= plot.Right && y >= plot.Top && y <= plot.Bottom)
                ++inside;
            else
                ++outside;
        }
    EXPECT_GT(inside, 0) << "the group inside the axes' range is outlined";
    EXPECT_GT(outside, 0) << "the outline of the group reaching past the axes is cut at the plot";
}

TEST(ClusteringToolRegistryTest, TheToolIsRegistered)
{
    StartToolsLibrary();
    // The class must be found by its name and also stand in the list of tool types, where IndexOf
    // gives -1 for a class that is not in it.
    EXPECT_NE(FindClass(QStringLiteral("TClusteringTool")), nullptr);
    EXPECT_NE(CheckDuzToolTypes().IndexOf(&TClusteringTool::StaticClassInfo()), -1);
}

}  // namespace clusteringtest
}  // namespace duz::toolstest
