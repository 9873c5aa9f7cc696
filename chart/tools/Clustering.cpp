// Clustering of abstract items through a provider: the lists, the cluster tree and the
// k-means, quality-threshold and hierarchical algorithms.
#include "chart/tools/Clustering.h"

#include "chart/engine/DuzRandom.h"
#include "chart/engine/ParallelFor.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace duz {

const TEnumType TLinkageMethodType{"TLinkageMethod", {"lmNone", "lmSingle", "lmComplete", "lmAverage", "lmWard"}};

// --- lists ------------------------------------------------------------------------------------

int DuzListGrowth(int Capacity)
{
    if (Capacity > 64)
        return Capacity / 4;
    return Capacity > 8 ? 16 : 4;
}

void TFastList::Add(void* Item)
{
    if (FCount == FCapacity) {
        FCapacity += DuzListGrowth(FCapacity);
        List.resize(std::size_t(FCapacity));
    }
    List[std::size_t(FCount++)] = Item;
}

void TFastList::Delete(int Index)
{
    --FCount;
    std::copy(List.begin() + Index + 1, List.begin() + FCount + 1, List.begin() + Index);
}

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
    Clear();
    if (OwnsData)
        delete Data;
}

TCluster* TCluster::AddItem(TClusterData* AData, bool AOwnsData)
{
    auto* result = new TCluster(AOwnsData);
    result->Data = AData;
    Add(result);
    return result;
}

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

void TMatrixList::Clear()
{
    for (int i = 0; i < FCount; ++i)
        delete Get(i);
    TFastList::Clear();
}

// --- base ---------------------------------------------------------------------------------------

void TBaseClustering::Publish(TPublisher& p)
{
    auto b = p.For<TBaseClustering>();
    b.Enum("Linkage", TLinkageMethodType, &TBaseClustering::Linkage, &TBaseClustering::SetLinkage).Default(lmNone);
}
DUZ_IMPLEMENT_CLASS(TBaseClustering, TPersistent)

TBaseClustering::TBaseClustering(TClusterProvider* AProvider)
    : FProvider(AProvider), FClusters(std::make_unique<TCluster>(true))
{
    if (FProvider)
        FClusters->Data = FProvider->EmptyData();
}

TBaseClustering::~TBaseClustering()
{
    if (FWard)
        FWard->Release();
}

void TBaseClustering::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TBaseClustering*>(Source)) {
        FLinkage = s->FLinkage;
        return;
    }
    TPersistent::Assign(Source);
}

TCluster* TBaseClustering::Execute()
{
    if (FProvider)
        FProvider->BeginClustering();
    FClusters->Clear();
    SourceCount = FProvider ? FProvider->SourceCount() : 0;
    return FClusters.get();
}

void TBaseClustering::ForEachRow(int Count, const std::function<void(int)>& Proc) const
{
    if (Count <= 0)
        return;
    if (FThreads >= 2 && TDuzCPU::NumberOfProcessors() >= 2) {
        TDuzCPU::ParallelFor(0, Count - 1, FThreads, Proc, tpNormal);
        return;
    }
    for (int i = 0; i < Count; ++i)
        Proc(i);
}

TSingleArray TBaseClustering::CalcMatrix(int Index)
{
    TSingleArray row(std::size_t(SourceCount), 0.0f);
    for (int j = Index + 1; j < SourceCount; ++j)
        row[std::size_t(j)] = FProvider->CalcDistanceData(Index, j);
    return row;
}

void TBaseClustering::BuildMatrix()
{
    Matrix.assign(std::size_t(SourceCount), {});
    ForEachRow(SourceCount, [this](int i) { Matrix[std::size_t(i)] = CalcMatrix(i); });
}

float TBaseClustering::ErrorSumOfSquares(const TCluster* X)
{
    float result = 0;
    for (int i = 0; i < X->Count(); ++i) {
        const float d = FProvider->CalcDistanceData(X->Get(i), X);
        result += d * d;
    }
    return result;
}

float TBaseClustering::CalcDistance(const TCluster* A, const TCluster* B)
{
    if (FLinkage == lmNone || (A->Count() == 0 && B->Count() == 0))
        return FProvider->CalcDistanceData(A, B);
    const int na = std::max(1, A->Count());
    const int nb = std::max(1, B->Count());
    auto member = [](const TCluster* X, int i) { return X->Count() ? X->Get(i) : X; };
    if (FLinkage == lmWard) {
        if (!FWard) {
            FWard = std::make_unique<TCluster>(true);
            FWard->Data = FProvider->EmptyData();
        }
        TCluster* u = FWard.get();
        for (int i = 0; i < na; ++i)
            u->Add(const_cast<TCluster*>(member(A, i)));
        for (int j = 0; j < nb; ++j)
            u->Add(const_cast<TCluster*>(member(B, j)));
        FProvider->RecalcValues(u);
        const float result = ErrorSumOfSquares(u) - ErrorSumOfSquares(A) - ErrorSumOfSquares(B);
        u->Release();  // the members stay in A and B
        return result;
    }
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
    if (FLinkage == lmAverage)
        result /= float(na * nb);
    return result;
}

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
        scatter[std::size_t(i)] = std::sqrt(sum / c->Count());
    }
    auto separation = [AProvider](const TCluster* A, const TCluster* B) {
        if (A->Count() == 0 || B->Count() == 0)
            return 0.0;
        double sum = 0;
        for (int a = 0; a < A->Count(); ++a)
            for (int b = 0; b < B->Count(); ++b) {
                const double d = AProvider->CalcDistanceData(A->Get(a), B->Get(b));
                sum += d * d;
            }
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
            r = std::max(r, (scatter[std::size_t(i)] + scatter[std::size_t(j)]) / m);
        }
        total += r;
    }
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

void TKMeansClustering::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TKMeansClustering*>(Source)) {
        FKCount = s->FKCount;
        FMaxIter = s->FMaxIter;
    }
    TBaseClustering::Assign(Source);
}

TCluster* TKMeansClustering::Execute()
{
    TCluster* root = TBaseClustering::Execute();
    TClusterProvider* provider = Provider();
    FPasses = 0;
    const int n = SourceCount;
    // Never more seeds than items: distinct draws would never end.
    const int k = std::min(FKCount, n);
    if (k > 0) {
        std::vector<char> drawn(std::size_t(n), 0);
        for (int i = 0; i < k; ++i) {
            int r;
            do
                r = DuzRandom(n);
            while (drawn[std::size_t(r)]);
            drawn[std::size_t(r)] = 1;
            root->AddItem(provider->CloneData(provider->GetData(r)), true);
        }
        std::vector<int> clusterOf(std::size_t(n), -1), next(std::size_t(n), -1);
        std::vector<std::vector<int>> members(static_cast<std::size_t>(k)), arrivals(static_cast<std::size_t>(k));
        std::vector<TCluster*> leaves;
        int changes;
        do {
            changes = 0;
            for (int p = 0; p < n; ++p) {
                int nearest = -1;
                float best = DuzMaxSingle;
                for (int i = 0; i < k; ++i) {
                    const float d = provider->CalcDistanceData(p, root->Get(i));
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
                next[std::size_t(p)] = nearest < 0 ? old : nearest;
                if (next[std::size_t(p)] != old) {
                    ++changes;
                    arrivals[std::size_t(nearest)].push_back(p);
                }
            }
            // Centres stay fixed during a pass, so the moves are applied together: those who
            // stay keep their order, newcomers follow in item order, as one move at a time would.
            for (int c = 0; c < k; ++c) {
                auto& mine = members[std::size_t(c)];
                auto& incoming = arrivals[std::size_t(c)];
                TCluster* cluster = root->Get(c);
                if (incoming.empty() && std::all_of(mine.begin(), mine.end(),
                                                    [&](int item) { return next[std::size_t(item)] == c; }))
                    continue;
                leaves.clear();
                std::size_t kept = 0;
                for (std::size_t j = 0; j < mine.size(); ++j) {
                    TCluster* leaf = cluster->Get(int(j));
                    if (next[std::size_t(mine[j])] == c) {
                        mine[kept++] = mine[j];
                        leaves.push_back(leaf);
                    } else {
                        delete leaf;
                    }
                }
                mine.resize(kept);
                for (int p : incoming) {
                    auto* leaf = new TCluster(false);
                    leaf->Data = provider->GetData(p);
                    leaves.push_back(leaf);
                    mine.push_back(p);
                }
                incoming.clear();
                cluster->Release();
                for (TCluster* leaf : leaves)
                    cluster->Add(leaf);
            }
            clusterOf.swap(next);
            for (int c = 0; c < k; ++c)
                provider->RecalcValues(root->Get(c));
            ++FPasses;
        } while (changes > 0 && FPasses < FMaxIter);
        for (int i = 0; i < root->Count();) {
            if (root->Get(i)->Count() == 0) {
                delete root->Get(i);
                root->Delete(i);
            } else {
                ++i;
            }
        }
    }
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

void TQTClustering::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TQTClustering*>(Source)) {
        FMinCount = s->FMinCount;
        FMaxDiameter = s->FMaxDiameter;
    }
    TBaseClustering::Assign(Source);
}

void TQTClustering::SortedDists(int Index)
{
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
    std::sort(row.begin(), row.end(), [](const TDistance& a, const TDistance& b) {
        return a.Value < b.Value || (a.Value == b.Value && a.Index < b.Index);
    });
}

TCluster* TQTClustering::Execute()
{
    TCluster* root = TBaseClustering::Execute();
    TClusterProvider* provider = Provider();
    const int n = SourceCount;
    if (n > 0) {
        BuildMatrix();
        Distances.assign(std::size_t(n), {});
        ForEachRow(n, [this](int i) { SortedDists(i); });
        Matrix.clear();
        Matrix.shrink_to_fit();
        std::vector<char> placed(std::size_t(n), 0);
        const double maxDiameter = FMaxDiameter;
        // Walks the free items strictly closer than MaxDiameter to Index.
        auto walk = [&](int Index, auto&& Visit) {
            for (const TDistance& r : Distances[std::size_t(Index)]) {
                if (placed[std::size_t(r.Index)] || r.Index == Index)
                    continue;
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
                if (count > best) {
                    best = count;
                    seed = i;
                }
            }
            if (seed < 0 || best < FMinCount)
                break;
            placed[std::size_t(seed)] = 1;
            TCluster* cluster = root->AddItem(provider->EmptyData(), true);
            cluster->AddItem(provider->GetData(seed), false);
            std::vector<int> joined;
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

void THierarchicalClustering::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const THierarchicalClustering*>(Source))
        FCount = s->FCount;
    TBaseClustering::Assign(Source);
}

void THierarchicalClustering::BuildMatrix(TMatrix* Row, int Index)
{
    Row->SetCapacity(SourceCount - Index);
    Row->Min = DuzMaxSingle;
    Row->MinIndex = -1;
    for (int j = Index + 1; j < SourceCount; ++j) {
        const float d = Provider()->CalcDistanceData(Index, j);
        Row->Add(d);
        if (d < Row->Min) {
            Row->Min = d;
            Row->MinIndex = Row->Count() - 1;
        }
    }
}

TCluster* THierarchicalClustering::Execute()
{
    TCluster* root = TBaseClustering::Execute();
    TClusterProvider* provider = Provider();
    if (SourceCount >= 2) {
        for (int i = 0; i < SourceCount; ++i)
            root->AddItem(provider->GetData(i), false);
        TMatrixList rows;
        for (int i = 0; i < SourceCount; ++i)
            rows.Add(new TMatrix);
        ForEachRow(SourceCount, [&](int i) { BuildMatrix(rows.Get(i), i); });
        const int target = std::max(FCount, 1);
        while (SourceCount > target) {
            int a = -1;
            float best = DuzMaxSingle;
            for (int r = 0; r < SourceCount; ++r)
                if (rows.Get(r)->Min < best) {
                    best = rows.Get(r)->Min;
                    a = r;
                }
            if (a < 0)
                break;  // no distance left below the largest single
            const int b = a + rows.Get(a)->MinIndex + 1;
            auto* merged = new TCluster(true);
            merged->Data = provider->EmptyData();
            merged->Add(root->Get(a));
            merged->Add(root->Get(b));
            provider->RecalcValues(merged);
            root->SetItem(a, merged);
            --SourceCount;
            root->Delete(b);
            for (int r = 0; r < b; ++r) {
                TMatrix* row = rows.Get(r);
                const int pos = b - r - 1;
                row->NeedsRecalcMin = pos == row->MinIndex;
                row->Delete(pos);
                if (pos < row->MinIndex)
                    --row->MinIndex;
            }
            delete rows.Get(b);
            rows.Delete(b);
            TMatrix* rowA = rows.Get(a);
            for (int i = a + 1; i < SourceCount; ++i)
                rowA->Put(i - a - 1, CalcDistance(merged, root->Get(i)));
            rowA->RecalcMin();
            for (int j = 0; j < a; ++j) {
                const float d = CalcDistance(root->Get(j), merged);
                TMatrix* row = rows.Get(j);
                const int pos = a - j - 1;
                row->Put(pos, d);
                if (row->NeedsRecalcMin)
                    continue;
                if (d < row->Min) {
                    row->Min = d;
                    row->MinIndex = pos;
                } else if (pos == row->MinIndex && d > row->Min) {
                    row->NeedsRecalcMin = true;  // the cached minimum was the old, closer cluster
                }
            }
            for (int r = 0; r < b; ++r)
                if (rows.Get(r)->NeedsRecalcMin)
                    rows.Get(r)->RecalcMin();
        }
        rows.Clear();
        provider->RecalcValues(root);
    }
    if (provider)
        provider->EndClustering();
    return root;
}

}  // namespace duz
