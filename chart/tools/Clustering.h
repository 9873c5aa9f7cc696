// Clustering of abstract items: light lists, the cluster tree, the data source the
// algorithms reach items through, and the k-means, quality-threshold and hierarchical
// algorithms. Distances are single precision throughout.
#pragma once

#include "chart/canvas/Persistent.h"

#include <functional>
#include <memory>
#include <vector>

namespace duz {

class THierarchicalClustering;

// An unchecked growable array of references; it never frees its elements.
class TFastList {
public:
    TFastList() = default;
    virtual ~TFastList() = default;
    TFastList(const TFastList&) = delete;
    TFastList& operator=(const TFastList&) = delete;

    void Add(void* Item);
    // Moves the tail one place down; neither frees the element nor shrinks the capacity.
    void Delete(int Index);
    virtual void Clear();
    int Count() const { return FCount; }
    void* Items(int Index) const { return List[std::size_t(Index)]; }

protected:
    friend class THierarchicalClustering;  // puts a merged node in place of a child
    int FCapacity = 0;
    int FCount = 0;
    std::vector<void*> List;
};

class TFloatList {
public:
    TFloatList() = default;
    virtual ~TFloatList() = default;
    TFloatList(const TFloatList&) = delete;
    TFloatList& operator=(const TFloatList&) = delete;

    void Add(float Value);
    void Delete(int Index);
    float Get(int Index) const { return List[std::size_t(Index)]; }
    void SetCapacity(int ACount);
    virtual void Clear();
    int Count() const { return FCount; }

protected:
    friend class THierarchicalClustering;  // rewrites row elements in place
    int FCapacity = 0;
    int FCount = 0;
    std::vector<float> List;
};

// A provider's item record (a node frees the ones it owns).
struct TClusterData {
    virtual ~TClusterData() = default;
};

// One node of a cluster tree; its elements are its child nodes.
class TCluster : public TFastList {
public:
    explicit TCluster(bool AOwnsData = false) : OwnsData(AOwnsData) {}
    ~TCluster() override;
    TCluster* AddItem(TClusterData* AData, bool AOwnsData);
    TCluster* Get(int Index) const { return static_cast<TCluster*>(Items(Index)); }
    // Destroys every child, then empties the list.
    void Clear() override;

    bool Flag = false;  // the undefined group of quality-threshold clustering
    bool OwnsData = false;
    TClusterData* Data = nullptr;
};

// One row of the hierarchical algorithm's distance triangle, with its cached minimum.
class TMatrix : public TFloatList {
public:
    void Clear() override;
    void RecalcMin();
    float Min = 0;
    int MinIndex = -1;
    bool NeedsRecalcMin = false;
};

class TMatrixList : public TFastList {
public:
    ~TMatrixList() override { Clear(); }
    TMatrix* Get(int Index) const { return static_cast<TMatrix*>(Items(Index)); }
    void Clear() override;
};

using TSingleArray = std::vector<float>;

enum TLinkageMethod { lmNone, lmSingle, lmComplete, lmAverage, lmWard };
extern const TEnumType TLinkageMethodType;

struct TClusterEvaluation {
    double DaviesBouldin = 0;
    double Dunn = 0;
};

// The algorithms' only access to the items. A run-time class of its own (abstract, with no
// published properties) so that the algorithms can publish it; never stored.
class TClusterProvider : public TPersistent {
    DUZ_CLASS(TClusterProvider)
public:
    ~TClusterProvider() override = default;
    virtual void BeginClustering() {}
    // Must be safe to call from several threads at once (matrix rows are built in parallel).
    virtual float CalcDistanceData(int A, int B) = 0;
    virtual float CalcDistanceData(const TCluster* A, const TCluster* B) = 0;
    virtual float CalcDistanceData(int A, const TCluster* B) = 0;
    // A new record copied from AData, or an empty one for nullptr.
    virtual TClusterData* CloneData(const TClusterData* AData) = 0;
    virtual void EndClustering() {}
    virtual TClusterData* GetData(int Index) = 0;
    // The node's centre from its children's records.
    virtual void RecalcValues(TCluster* ACluster) = 0;
    virtual int SourceCount() = 0;
    TClusterData* EmptyData() { return CloneData(nullptr); }
};

class TBaseClustering : public TPersistent {
    DUZ_CLASS(TBaseClustering)
    DUZ_PUBLISH
public:
    explicit TBaseClustering(TClusterProvider* AProvider = nullptr);
    ~TBaseClustering() override;

    virtual TCluster* Execute();
    TCluster* Clusters() const { return FClusters.get(); }
    TLinkageMethod Linkage() const { return FLinkage; }
    void SetLinkage(TLinkageMethod Value) { FLinkage = Value; }
    int Threads() const { return FThreads; }
    void SetThreads(int Value) { FThreads = Value; }
    TClusterProvider* Provider() const { return FProvider; }
    int SourceCount = 0;

    static bool IsUndefined(const TCluster* ACluster) { return ACluster->Flag; }
    // The Davies-Bouldin index of the direct children of ACluster (Dunn stays 0).
    TClusterEvaluation Evaluation(TClusterProvider* AProvider, const TCluster* ACluster) const;

protected:
    // The linkage distance between two clusters.
    float CalcDistance(const TCluster* A, const TCluster* B);
    void BuildMatrix();
    TSingleArray CalcMatrix(int Index);
    // Runs Proc for 0 .. Count - 1, on several threads when Threads asks for it.
    void ForEachRow(int Count, const std::function<void(int)>& Proc) const;
    std::vector<TSingleArray> Matrix;

private:
    float ErrorSumOfSquares(const TCluster* X);
    TLinkageMethod FLinkage = lmNone;
    int FThreads = 1;
    TClusterProvider* FProvider;
    std::unique_ptr<TCluster> FClusters;
};

class TKMeansClustering : public TBaseClustering {
    DUZ_CLASS(TKMeansClustering)
    DUZ_PUBLISH
public:
    using TBaseClustering::TBaseClustering;
    TCluster* Execute() override;
    int NumClusters() const { return FKCount; }
    void SetNumClusters(int Value) { FKCount = Value; }
    int MaxIterations() const { return FMaxIter; }
    void SetMaxIterations(int Value) { FMaxIter = Value; }

private:
    using TIntegerArray = std::vector<int>;
    void InitRandomClusters(TIntegerArray& Seeds);
    int UniqueRandom(const TIntegerArray& Seeds) const;
    void RemoveEmptyClusters();
    int FKCount = 5;
    int FMaxIter = 1000;
};

class TQTClustering : public TBaseClustering {
    DUZ_CLASS(TQTClustering)
    DUZ_PUBLISH
public:
    using TBaseClustering::TBaseClustering;
    TCluster* Execute() override;
    int MinCount() const { return FMinCount; }
    void SetMinCount(int Value) { FMinCount = Value; }
    double MaxDiameter() const { return FMaxDiameter; }
    void SetMaxDiameter(double Value) { FMaxDiameter = Value; }

    struct TDistance {
        int Index;
        float Value;
    };
    using TDistances = std::vector<TDistance>;

private:
    void SortedDists(int Index);
    static void PrivateSort(TDistances& Row, int L, int R);
    std::vector<TDistances> Distances;
    int FMinCount = 1;
    double FMaxDiameter = 1.0;
};

class THierarchicalClustering : public TBaseClustering {
    DUZ_CLASS(THierarchicalClustering)
    DUZ_PUBLISH
public:
    using TBaseClustering::TBaseClustering;
    TCluster* Execute() override;
    int NumClusters() const { return FCount; }
    void SetNumClusters(int Value) { FCount = Value; }

protected:
    // Fills row Index of Matrices with the distances to the items after it.
    void BuildMatrix(int Index);

private:
    void InitAllClusters();
    void BuildMatrices();
    // The row holding the smallest cached minimum, -1 when none is below the largest single.
    int FindNearestPairMatrices() const;
    int FCount = 5;
    std::unique_ptr<TMatrixList> Matrices;  // one row per current cluster, during a run
};

}  // namespace duz
