// Clustering of abstract items through a provider: the lists, the cluster tree and the
// k-means, quality-threshold and hierarchical algorithms.
#include "chart/tools/Clustering.h"

#include "chart/engine/DuzRandom.h"
#include "chart/engine/ParallelFor.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace duz {

const TEnumType TLinkageMethodType{"TLinkageMethod", {"lmNone", "lmSingle", "lmComplete", "lmAverage", "lmWard"}};

namespace {

// The largest single, the start of every "smallest so far" search.
constexpr float DuzMaxSingle = FLT_MAX;

// The growth step of both lists for a given capacity.
int DuzListGrowth(int Capacity)
{
    // Small lists grow in fixed steps, large ones by a quarter. Starting from 0, the capacity runs
    // 4, 8, 12, 28, 44, 60, 76, 95.
    if (Capacity > 64)
        return Capacity / 4;
    return Capacity > 8 ? 16 : 4;
}

}  // namespace

// --- lists ------------------------------------------------------------------------------------

void TFastList::Add(void* Item)
{
    // List is kept at the full capacity, while FCount tells how many slots are in use. Loops must
    // therefore stop at FCount, not at List.size().
    if (FCount == FCapacity) {
        FCapacity += DuzListGrowth(FCapacity);
        List.resize(std::size_t(FCapacity));
    }
    List[std::size_t(FCount++)] = Item;
}

// Closes the gap by moving the later items down one slot. The index is not checked and the item is
// not freed, so an owner has to delete it first. Capacity stays.
void TFastList::Delete(int Index)
{
    --FCount;
    // FCount is already reduced here. Deleting index 1 of 4 moves slots 2 and 3 to 1 and 2; slot 3
    // keeps a stale value beyond the count.
    std::copy(List.begin() + Index + 1, List.begin() + FCount + 1, List.begin() + Index);
}

// Drops the pointers and gives the memory back, without deleting the objects. TCluster and
// TMatrixList delete theirs before calling this.
void TFastList::Clear()
{
    List.clear();
    List.shrink_to_fit();
    FCount = 0;
    FCapacity = 0;
}

void TFloatList::Add(float Value)
{
    if (FCount == FCapacity)
        SetCapacity(FCapacity + DuzListGrowth(FCapacity));
    List[std::size_t(FCount++)] = Value;
}

void TFloatList::Delete(int Index)
{
    --FCount;
    std::copy(List.begin() + Index + 1, List.begin() + FCount + 1, List.begin() + Index);
}

// Works in both directions: a smaller capacity cuts the count, and values past it are lost.
// Setting it in advance lets that many values be added without another resize.
void TFloatList::SetCapacity(int ACount)
{
    FCapacity = ACount;
    List.resize(std::size_t(ACount));
    FCount = std::min(FCount, ACount);
}

void TFloatList::Clear()
{
    List.clear();
    List.shrink_to_fit();
    FCount = 0;
    FCapacity = 0;
}

// --- cluster tree -----------------------------------------------------------------------------

TCluster::~TCluster()
{
    // The child clusters go first, then the node's own data if it owns it. Leaves usually share
    // the provider's data and must leave it alone.
    Clear();
    if (OwnsData)
        delete Data;
}

// The new node belongs to this cluster and is deleted with it. AOwnsData concerns only the data:
// true for data made for the node, such as EmptyData or a clone, false for an item's data from the
// provider.
TCluster* TCluster::AddItem(TClusterData* AData, bool AOwnsData)
{
    auto* result = new TCluster(AOwnsData);
    result->Data = AData;
    Add(result);
    return result;
}

// Deletes the whole subtree, since each child's destructor calls this again. To let go of members
// without deleting them, call TFastList::Clear instead, as the Ward linkage does.
void TCluster::Clear()
{
    for (int i = 0; i < FCount; ++i)
        delete Get(i);
    TFastList::Clear();
}

void TMatrix::Clear()
{
    Min = 0;
    TFloatList::Clear();
}

// For an empty row, or one with no value below the largest single, MinIndex stays -1 and Min stays
// at the maximum, so FindNearestPairMatrices passes over it. Among equal values the first slot
// wins.
void TMatrix::RecalcMin()
{
    Min = DuzMaxSingle;
    MinIndex = -1;
    for (int i = 0; i < FCount; ++i)
        if (List[std::size_t(i)] < Min) {
            Min = List[std::size_t(i)];
            MinIndex = i;
        }
    NeedsRecalcMin = false;
}

// The list owns its rows. A single row removed with Delete has to be deleted by the caller first.
void TMatrixList::Clear()
{
    for (int i = 0; i < FCount; ++i)
        delete Get(i);
    TFastList::Clear();
}

DUZ_IMPLEMENT_CLASS(TClusterProvider, TPersistent)

// --- base ---------------------------------------------------------------------------------------

void TBaseClustering::Publish(TPublisher& p)
{
    auto b = p.For<TBaseClustering>();
    b.Enum("Linkage", TLinkageMethodType, &TBaseClustering::Linkage, &TBaseClustering::SetLinkage).Default(lmNone);
    // Read-only and not owned: the shared provider is never written to a chart file.
    b.Object<TClusterProvider>("Provider", &TBaseClustering::Provider, nullptr).NeverStored();
}
DUZ_IMPLEMENT_CLASS(TBaseClustering, TPersistent)

TBaseClustering::TBaseClustering(TClusterProvider* AProvider)
    : FProvider(AProvider), FClusters(std::make_unique<TCluster>(true))
{
    // The root gets data of its own, so RecalcValues can work on it like on other clusters.
    // Execute clears only the children, and this data lasts as long as the object.
    if (FProvider)
        FClusters->Data = FProvider->EmptyData();
}

TBaseClustering::~TBaseClustering() = default;

// The opening step that the algorithms call first: it informs the provider, drops the earlier
// result and reads the item count. The derived method has to call EndClustering. The returned root
// stays owned by this object, and the next run deletes the clusters below it.
TCluster* TBaseClustering::Execute()
{
    if (FProvider)
        FProvider->BeginClustering();
    FClusters->Clear();
    SourceCount = FProvider ? FProvider->SourceCount() : 0;
    return FClusters.get();
}

// Runs Proc for 0 to Count - 1, on several threads when both the setting and the machine allow at
// least two. Proc must therefore write only to its own row and not rely on any order.
void TBaseClustering::ForEachRow(int Count, const std::function<void(int)>& Proc) const
{
    if (Count <= 0)
        return;
    if (FThreads >= 2 && TDuzCPU::NumberOfProcessors() >= 2) {
        // The upper bound of ParallelFor is inclusive, hence Count - 1.
        TDuzCPU::ParallelFor(0, Count - 1, FThreads, Proc, tpNormal);
        return;
    }
    for (int i = 0; i < Count; ++i)
        Proc(i);
}

// Distances are taken as symmetric, so only items after Index are calculated. With 4 items and
// Index 1 the row is 0, 0, d(1,2), d(1,3). Readers must put the smaller index first, as
// SortedDists does.
TSingleArray TBaseClustering::CalcMatrix(int Index)
{
    TSingleArray row(std::size_t(SourceCount), 0.0f);
    for (int j = Index + 1; j < SourceCount; ++j)
        row[std::size_t(j)] = FProvider->CalcDistanceData(Index, j);
    return row;
}

// All rows exist before the loop starts, so parallel tasks replace separate elements and the outer
// vector does not move. Rows have full length: 1000 items take a million singles.
void TBaseClustering::BuildMatrix()
{
    Matrix.assign(std::size_t(SourceCount), {});
    ForEachRow(SourceCount, [this](int i) { Matrix[std::size_t(i)] = CalcMatrix(i); });
}

// Sums the squared distances of X's members to X itself, so X's values must be up to date.
// Distances of 1 and 2 give 5; a leaf has no members and gives 0.
float TBaseClustering::ErrorSumOfSquares(const TCluster* X)
{
    float result = 0;
    for (int i = 0; i < X->Count(); ++i) {
        const float d = FProvider->CalcDistanceData(X->Get(i), X);
        result += d * d;
    }
    return result;
}

// Distance of two clusters by the chosen linkage. Without a linkage, or between two leaves, the
// provider compares them directly. Otherwise a leaf counts as a cluster whose only member is
// itself.
float TBaseClustering::CalcDistance(const TCluster* A, const TCluster* B)
{
    if (FLinkage == lmNone || (A->Count() == 0 && B->Count() == 0))
        return FProvider->CalcDistanceData(A, B);
    const int na = std::max(1, A->Count());
    const int nb = std::max(1, B->Count());
    auto member = [](const TCluster* X, int i) { return X->Count() ? X->Get(i) : X; };
    // Ward's measure is the growth of the squared error caused by merging. If the union has 9, A
    // has 2 and B has 0, the distance is 7.
    if (FLinkage == lmWard) {
        TCluster u(true);
        u.Data = FProvider->EmptyData();
        for (int i = 0; i < na; ++i)
            u.Add(const_cast<TCluster*>(member(A, i)));
        for (int j = 0; j < nb; ++j)
            u.Add(const_cast<TCluster*>(member(B, j)));
        // Must run before the error is summed, since the members are measured against the union's
        // own values.
        FProvider->RecalcValues(&u);
        const float result = ErrorSumOfSquares(&u) - ErrorSumOfSquares(A) - ErrorSumOfSquares(B);
        u.TFastList::Clear();  // the members stay in A and B
        return result;
    }
    // Start values that suit each search: the maximum for the smallest distance, just above zero
    // for the largest, and zero for the sum behind the average.
    float result = FLinkage == lmSingle ? DuzMaxSingle
                                        : FLinkage == lmComplete ? std::numeric_limits<float>::denorm_min() : 0.0f;
    for (int i = 0; i < na; ++i)
        for (int j = 0; j < nb; ++j) {
            const float d = FProvider->CalcDistanceData(member(A, i), member(B, j));
            switch (FLinkage) {
            case lmSingle:
                if (d < result)
                    result = d;
                break;
            case lmComplete:
                if (d > result)
                    result = d;
                break;
            default:
                result += d;
            }
        }
    // Averages over all member pairs: clusters of 2 and 3 members have 6 distances.
    if (FLinkage == lmAverage)
        result /= float(na * nb);
    return result;
}

// Calculates the Davies-Bouldin index, where a lower value means compact clusters that lie well
// apart. Without clusters or provider the default result is returned. Cluster values must be
// current, as scatter is measured against them.
TClusterEvaluation TBaseClustering::Evaluation(TClusterProvider* AProvider, const TCluster* ACluster) const
{
    TClusterEvaluation result;
    const int n = ACluster ? ACluster->Count() : 0;
    if (n == 0 || !AProvider)
        return result;
    std::vector<double> scatter(std::size_t(n), 0.0);
    for (int i = 0; i < n; ++i) {
        const TCluster* c = ACluster->Get(i);
        if (c->Count() == 0)
            continue;  // a lone item has no scatter
        double sum = 0;
        for (int m = 0; m < c->Count(); ++m) {
            const double d = AProvider->CalcDistanceData(c->Get(m), c);
            sum += d * d;
        }
        // Root mean square distance of the members to their cluster: distances of 1 and 7 give the
        // root of 50 / 2, which is 5.
        scatter[std::size_t(i)] = std::sqrt(sum / c->Count());
    }
    // Root mean square distance over all member pairs of two clusters. A lone item gives 0, which
    // the loop below treats as no information.
    auto separation = [AProvider](const TCluster* A, const TCluster* B) {
        if (A->Count() == 0 || B->Count() == 0)
            return 0.0;
        double sum = 0;
        for (int a = 0; a < A->Count(); ++a)
            for (int b = 0; b < B->Count(); ++b) {
                const double d = AProvider->CalcDistanceData(A->Get(a), B->Get(b));
                sum += d * d;
            }
        // The product is formed in double, so large member counts cannot overflow an int.
        return std::sqrt(sum / (double(A->Count()) * B->Count()));
    };
    double total = 0;
    for (int i = 0; i < n; ++i) {
        double r = 0;
        for (int j = 0; j < n; ++j) {
            if (j == i)
                continue;
            const double m = separation(ACluster->Get(i), ACluster->Get(j));
            if (m <= 0)
                continue;  // coincident clusters say nothing about separation
            // Keeps the worst neighbour of cluster i. Scatters of 1 and 2 at a separation of 6
            // give a ratio of 0.5.
            r = std::max(r, (scatter[std::size_t(i)] + scatter[std::size_t(j)]) / m);
        }
        total += r;
    }
    // Divided by the number of all clusters, including those that contributed 0.
    result.DaviesBouldin = total / n;
    return result;
}

// --- k-means ----------------------------------------------------------------------------------

void TKMeansClustering::Publish(TPublisher& p)
{
    auto b = p.For<TKMeansClustering>();
    b.Integer("MaxIterations", &TKMeansClustering::MaxIterations, &TKMeansClustering::SetMaxIterations).Default(1000);
    b.Integer("NumClusters", &TKMeansClustering::NumClusters, &TKMeansClustering::SetNumClusters).Default(5);
}
DUZ_IMPLEMENT_CLASS(TKMeansClustering, TBaseClustering)

int TKMeansClustering::UniqueRandom(const TIntegerArray& Seeds) const
{
    // Draws until an index turns up that is not in Seeds. This ends only while Seeds holds fewer
    // indexes than there are items, which the limit in InitRandomClusters ensures.
    for (;;) {
        const int result = DuzRandom(SourceCount);
        if (std::find(Seeds.begin(), Seeds.end(), result) == Seeds.end())
            return result;
    }
}

void TKMeansClustering::InitRandomClusters(TIntegerArray& Seeds)
{
    // Never more seeds than items: distinct draws would never end.
    const int k = std::min(FKCount, SourceCount);
    Seeds.clear();
    for (int i = 0; i < k; ++i) {
        const int r = UniqueRandom(Seeds);
        Seeds.push_back(r);
        // The seed's data is cloned because the cluster's values are recalculated after each pass;
        // with shared data that would alter the source item.
        Clusters()->AddItem(Provider()->CloneData(Provider()->GetData(r)), true);
    }
}

void TKMeansClustering::RemoveEmptyClusters()
{
    TCluster* root = Clusters();
    // The index moves on only when nothing was removed, because Delete slides the next cluster
    // into the same slot. The object is freed first, as its pointer is lost from the list
    // afterwards.
    for (int i = 0; i < root->Count();) {
        if (root->Get(i)->Count() == 0) {
            delete root->Get(i);
            root->Delete(i);
        } else {
            ++i;
        }
    }
}

// Assigns each item to its nearest cluster, then recalculates the clusters, and repeats until no
// item moves or the pass limit is reached. During the passes clusterOf and position refer to
// clusters by their place in the root, so the root's list must not change until the end.
TCluster* TKMeansClustering::Execute()
{
    TCluster* root = TBaseClustering::Execute();
    TClusterProvider* provider = Provider();
    const int n = SourceCount;
    if (n > 0) {
        TIntegerArray seeds;
        InitRandomClusters(seeds);
        const int k = root->Count();
        // The cluster of each item, and each item's leaf position in each cluster (-1: none).
        TIntegerArray clusterOf(std::size_t(n), -1);
        // Lets an item's leaf be found without searching the cluster, at the cost of one integer
        // per item and cluster.
        std::vector<TIntegerArray> position(std::size_t(k), TIntegerArray(std::size_t(n), -1));
        int passes = 0;
        int changes;
        do {
            changes = 0;
            for (int p = 0; p < n; ++p) {
                int nearest = -1;
                float best = DuzMaxSingle;
                for (int i = 0; i < k; ++i) {
                    const float d = provider->CalcDistanceData(p, root->Get(i));
                    // Nothing can be nearer than zero, so the search stops. Otherwise the strict
                    // comparison below gives ties to the lower cluster index.
                    if (d == 0) {
                        nearest = i;
                        break;
                    }
                    if (d < best) {
                        best = d;
                        nearest = i;
                    }
                }
                const int old = clusterOf[std::size_t(p)];
                // No candidate (distances that are not numbers): the item stays where it is.
                if (nearest < 0 || nearest == old)
                    continue;
                ++changes;
                TCluster* target = root->Get(nearest);
                // The leaf shares the provider's data, so deleting the item's old leaf below does
                // not free the item itself.
                target->AddItem(provider->GetData(p), false);
                if (old >= 0) {
                    TCluster* from = root->Get(old);
                    TIntegerArray& positions = position[std::size_t(old)];
                    const int at = positions[std::size_t(p)];
                    delete from->Get(at);
                    from->Delete(at);
                    positions[std::size_t(p)] = -1;
                    // Follows the shift that Delete made in the old cluster. If items 4, 7 and 9
                    // sat at 0, 1 and 2 and item 7 leaves, item 9 moves to 1. Entries of -1 are
                    // not greater than at and stay.
                    for (int& q : positions)
                        if (q > at)
                            --q;
                }
                clusterOf[std::size_t(p)] = nearest;
                position[std::size_t(nearest)][std::size_t(p)] = target->Count() - 1;
            }
            // Values change only after all items have been assigned, so each item of a pass is
            // measured against the same clusters.
            for (int c = 0; c < k; ++c)
                provider->RecalcValues(root->Get(c));
            // The limit is tested after the pass, so at least one runs even with a limit of 0.
            ++passes;
        } while (changes > 0 && passes < FMaxIter);
        // Only now may clusters disappear, since the loop above relied on their fixed indexes.
        RemoveEmptyClusters();
    }
    // Called even when there were no items, to match the BeginClustering of the base method.
    if (provider)
        provider->EndClustering();
    return root;
}

// --- quality threshold ------------------------------------------------------------------------

void TQTClustering::Publish(TPublisher& p)
{
    auto b = p.For<TQTClustering>();
    b.Float("MaxDiameter", &TQTClustering::MaxDiameter, &TQTClustering::SetMaxDiameter);
    b.Integer("MinCount", &TQTClustering::MinCount, &TQTClustering::SetMinCount).Default(1);
}
DUZ_IMPLEMENT_CLASS(TQTClustering, TBaseClustering)

void TQTClustering::SortedDists(int Index)
{
    // Builds the list of all items by distance from Index, each with its item number, since
    // sorting loses the position. It reads the shared matrix but writes only its own row, as
    // ForEachRow requires.
    TDistances& row = Distances[std::size_t(Index)];
    row.resize(std::size_t(SourceCount));
    for (int j = 0; j < SourceCount; ++j) {
        float v;
        if (j < Index)
            v = Matrix[std::size_t(j)][std::size_t(Index)];
        else if (j > Index)
            v = Matrix[std::size_t(Index)][std::size_t(j)];
        else
            v = DuzMaxSingle;
        row[std::size_t(j)] = {j, v};
    }
    if (SourceCount > 1)
        PrivateSort(row, 0, SourceCount - 1);
}

// Quicksort by value round the middle element; equal values end in no particular order.
void TQTClustering::PrivateSort(TDistances& Row, int L, int R)
{
    int i;
    do {
        i = L;
        int j = R;
        const float pivot = Row[std::size_t((L + R) / 2)].Value;
        do {
            while (Row[std::size_t(i)].Value < pivot)
                ++i;
            while (Row[std::size_t(j)].Value > pivot)
                --j;
            if (i <= j) {
                std::swap(Row[std::size_t(i)], Row[std::size_t(j)]);
                ++i;
                --j;
            }
        } while (i <= j);
        // The left part is sorted by recursion, the right part by repeating the outer loop with a
        // new L.
        if (L < j)
            PrivateSort(Row, L, j);
        L = i;
    } while (i < R);
}

// Repeatedly takes the free item with the most free neighbours within MaxDiameter and makes a
// cluster of them, until the largest such group is too small. Members are compared with the seed
// only, not with each other.
TCluster* TQTClustering::Execute()
{
    TCluster* root = TBaseClustering::Execute();
    TClusterProvider* provider = Provider();
    const int n = SourceCount;
    if (n > 0) {
        BuildMatrix();
        Distances.assign(std::size_t(n), {});
        ForEachRow(n, [this](int i) { SortedDists(i); });
        // The sorted rows now hold all the distances, so the matrix is released before the long
        // search.
        Matrix.clear();
        Matrix.shrink_to_fit();
        std::vector<char> placed(std::size_t(n), 0);
        const double maxDiameter = FMaxDiameter;
        // Walks the free items strictly closer than MaxDiameter to Index.
        auto walk = [&](int Index, auto&& Visit) {
            for (const TDistance& r : Distances[std::size_t(Index)]) {
                if (placed[std::size_t(r.Index)] || r.Index == Index)
                    continue;
                // The rows are sorted, so the first distance that is too large ends the walk. With
                // a maximum of 5, distances 2, 4 and 5 give two neighbours.
                if (double(r.Value) >= maxDiameter)
                    break;
                Visit(r.Index);
            }
        };
        for (;;) {
            int seed = -1, best = 0;
            for (int i = 0; i < n; ++i) {
                if (placed[std::size_t(i)])
                    continue;
                int count = 0;
                walk(i, [&count](int) { ++count; });
                // The strict comparison lets the lowest index win a tie. As best starts at 0, an
                // item without free neighbours cannot become a seed.
                if (count > best) {
                    best = count;
                    seed = i;
                }
            }
            // The count leaves out the seed itself, so a MinCount of 3 needs a cluster of at least
            // 4 items.
            if (seed < 0 || best < FMinCount)
                break;
            placed[std::size_t(seed)] = 1;
            TCluster* cluster = root->AddItem(provider->EmptyData(), true);
            cluster->AddItem(provider->GetData(seed), false);
            std::vector<int> joined;
            // The neighbours are collected first and marked afterwards, so placed does not change
            // while the walk reads it.
            walk(seed, [&joined](int j) { joined.push_back(j); });
            for (int j : joined) {
                placed[std::size_t(j)] = 1;
                cluster->AddItem(provider->GetData(j), false);
            }
            provider->RecalcValues(cluster);
        }
        Distances.clear();
        Distances.shrink_to_fit();
        if (std::find(placed.begin(), placed.end(), 0) != placed.end()) {
            TCluster* undefined = root->AddItem(provider->EmptyData(), true);
            // The remaining items share one last cluster, and Flag tells it apart from those that
            // were really formed.
            undefined->Flag = true;
            for (int i = 0; i < n; ++i)
                if (!placed[std::size_t(i)])
                    undefined->AddItem(provider->GetData(i), false);
        }
    }
    if (provider)
        provider->EndClustering();
    return root;
}

// --- hierarchical -----------------------------------------------------------------------------

void THierarchicalClustering::Publish(TPublisher& p)
{
    auto b = p.For<THierarchicalClustering>();
    b.Integer("NumClusters", &THierarchicalClustering::NumClusters, &THierarchicalClustering::SetNumClusters)
        .Default(5);
}
DUZ_IMPLEMENT_CLASS(THierarchicalClustering, TBaseClustering)

void THierarchicalClustering::BuildMatrix(int Index)
{
    // The row holds only distances to later items, so item j sits in slot j - Index - 1: in row 2,
    // item 5 is in slot 2. The last row stays empty and keeps the largest single as its minimum.
    TMatrix* row = Matrices->Get(Index);
    row->SetCapacity(SourceCount - Index);
    row->Min = DuzMaxSingle;
    row->MinIndex = -1;
    for (int j = Index + 1; j < SourceCount; ++j) {
        const float d = Provider()->CalcDistanceData(Index, j);
        row->Add(d);
        if (d < row->Min) {
            row->Min = d;
            // A slot in the row, not an item number; Execute adds the row number and 1 to get the
            // item.
            row->MinIndex = row->Count() - 1;
        }
    }
}

void THierarchicalClustering::InitAllClusters()
{
    for (int i = 0; i < SourceCount; ++i)
        Clusters()->AddItem(Provider()->GetData(i), false);
}

void THierarchicalClustering::BuildMatrices()
{
    Matrices = std::make_unique<TMatrixList>();
    // The rows are created one after another because Add changes the shared list; only filling
    // them may run in parallel.
    for (int i = 0; i < SourceCount; ++i)
        Matrices->Add(new TMatrix);
    ForEachRow(SourceCount, [this](int i) { BuildMatrix(i); });
}

// Compares the cached row minimums only, so a search costs one step per row. Among equal distances
// the lowest row wins, and -1 means that no row has a usable pair.
int THierarchicalClustering::FindNearestPairMatrices() const
{
    int result = -1;
    float best = DuzMaxSingle;
    for (int r = 0; r < SourceCount; ++r)
        if (Matrices->Get(r)->Min < best) {
            best = Matrices->Get(r)->Min;
            result = r;
        }
    return result;
}

// Starts with one leaf per item and keeps merging the nearest two clusters until the target count
// is reached. SourceCount serves as the number of remaining clusters and shrinks along with the
// root and the rows, which must stay in step. With fewer than two items the root stays empty.
TCluster* THierarchicalClustering::Execute()
{
    TCluster* root = TBaseClustering::Execute();
    TClusterProvider* provider = Provider();
    if (SourceCount >= 2) {
        InitAllClusters();
        BuildMatrices();
        // Never below one cluster, whatever the count asks for.
        const int target = std::max(FCount, 1);
        while (SourceCount > target) {
            const int a = FindNearestPairMatrices();
            if (a < 0)
                break;  // no distance left below the largest single
            // Turns the slot back into a cluster number: row 2 with slot 2 gives 2 + 2 + 1 = 5. So
            // b is greater than a, and removing b leaves a's index valid.
            const int b = a + Matrices->Get(a)->MinIndex + 1;
            auto* merged = new TCluster(true);
            merged->Data = provider->EmptyData();
            // The merged node takes over both clusters as children. The root then gets it in slot
            // a and drops slot b; neither step deletes the old nodes.
            merged->Add(root->Get(a));
            merged->Add(root->Get(b));
            provider->RecalcValues(merged);
            root->List[std::size_t(a)] = merged;
            --SourceCount;
            root->Delete(b);
            // Removes b's column from the rows that contain it, which are those before b. For b =
            // 5, row 3 loses slot 1. A row whose minimum was that slot is marked for a rescan; a
            // minimum further right moves down one slot.
            for (int r = 0; r < b; ++r) {
                TMatrix* row = Matrices->Get(r);
                const int pos = b - r - 1;
                row->NeedsRecalcMin = pos == row->MinIndex;
                row->Delete(pos);
                if (pos < row->MinIndex)
                    --row->MinIndex;
            }
            // The row object is freed before its slot, since Delete only moves pointers.
            delete Matrices->Get(b);
            Matrices->Delete(b);
            TMatrix* rowA = Matrices->Get(a);
            // Row a now stands for the merged cluster, so its distances are calculated afresh.
            // This comes after b is gone, so slots and root indexes match again.
            for (int i = a + 1; i < SourceCount; ++i)
                rowA->List[std::size_t(i - a - 1)] = CalcDistance(merged, root->Get(i));
            rowA->RecalcMin();
            for (int j = 0; j < a; ++j) {
                const float d = CalcDistance(root->Get(j), merged);
                TMatrix* row = Matrices->Get(j);
                const int pos = a - j - 1;
                row->List[std::size_t(pos)] = d;
                // A row whose cached minimum was the old cluster A keeps it when the merged
                // cluster is farther: only a row marked above is rescanned.
                if (!row->NeedsRecalcMin && d < row->Min) {
                    row->Min = d;
                    row->MinIndex = pos;
                }
            }
            // Comes after the new distances have been written, so that the rescan does not pick up
            // a value of the old cluster a.
            for (int r = 0; r < b; ++r)
                if (Matrices->Get(r)->NeedsRecalcMin)
                    Matrices->Get(r)->RecalcMin();
        }
        Matrices.reset();
        // The root's values are calculated once, from the clusters that are left.
        provider->RecalcValues(root);
    }
    if (provider)
        provider->EndClustering();
    return root;
}

}  // namespace duz
