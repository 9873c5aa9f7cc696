// Clustering of a series' points: the provider that measures distances between points
// (six kinds, in 2D or, for series with a third value list, 3D) and the tool that runs one
// of the three algorithms, colours the clusters and outlines them on the chart.
#pragma once

#include "chart/engine/ChartLists.h"
#include "chart/tools/Clustering.h"

#include <memory>

namespace duz {

class TChartSeries;
class TSeriesPointer;

// A series point (Index >= 0) or a centre (Index -1).
struct TXYZData : TClusterData {
    // A default point is a centre at the origin, since Index stays -1 until a real series index is
    // given.
    TXYZData() = default;
    TXYZData(double AX, double AY, double AZ, int AIndex) : X(AX), Y(AY), Z(AZ), Index(AIndex) {}
    double X = 0, Y = 0, Z = 0;
    int Index = -1;
};

enum TDistanceMethod { dmEuclidean, dmSquaredEuclidean, dmManhattan, dmMinkowski, dmSorensen, dmChebyshev };
extern const TEnumType TDistanceMethodType;

using TCalcDistanceFunc = float (*)(const TXYZData& A, const TXYZData& B);

// Feeds the clustering code with points by index and measures how far apart they or their clusters
// are. The destructor frees Source but leaves the series alone, as FSeries is a plain pointer that
// the provider does not own.
class TSeriesProvider : public TClusterProvider {
public:
    TSeriesProvider();
    ~TSeriesProvider() override = default;

    float CalcDistanceData(int A, int B) override;
    float CalcDistanceData(const TCluster* A, const TCluster* B) override;
    float CalcDistanceData(int A, const TCluster* B) override;
    // Works on positions instead of indexes, so it can also measure a centre that has no entry in
    // Source.
    float CalcDistanceData(const TXYZData& A, const TXYZData& B) const;
    TClusterData* CloneData(const TClusterData* AData) override;
    // Hands out a pointer into the vector, with no range check. The caller must not delete it or
    // keep it past FreeSource or a refill, because either leaves it dangling.
    TClusterData* GetData(int Index) override { return &Source[std::size_t(Index)]; }
    void RecalcValues(TCluster* ACluster) override;
    int SourceCount() override;

    TDistanceMethod Distance() const { return FDistance; }
    void SetDistance(TDistanceMethod Value);
    float Lambda() const { return FLambda; }
    // The Minkowski exponent and its reciprocal (the tool refuses 0).
    void SetLambda(float Value);
    TChartSeries* Series() const { return FSeries; }
    void SetSeries(TChartSeries* Value);
    bool SeriesZ() const { return FSeriesZ; }
    void FreeSource() { Source.clear(); }
    // The screen points of every series point in the subtree, depth first.
    void GetClusterPoints(const TCluster* ACluster, std::vector<TPoint>& Points) const;

private:
    void FillData();
    void CheckDistanceFunction();
    TDistanceMethod FDistance = dmEuclidean;
    // Both start at 1, which agrees with ILambda being the reciprocal: 1 / 1 = 1. With exponent 1
    // the Minkowski distance equals the Manhattan one.
    float FLambda = 1, ILambda = 1;
    TChartSeries* FSeries = nullptr;
    std::vector<TXYZData> Source;
    bool FSeriesZ = false;
    // Has no initial value here, so the constructor must set it before the first distance is asked
    // for. It is a plain function that gets two points and no provider, so the exponent cannot
    // reach it as an argument.
    TCalcDistanceFunc InternalDistance;
};

struct TClusterStats {
    double CoVariance = 0;
    double Correlation = 0;
    double SumOfSquares = 0;
};

enum TClusteringMethod { cmKMeans, cmHierarchical, cmQT };
extern const TEnumType TClusteringMethodType;

// Keeps no copy of the distance settings: Distance and MinkowskiLambda go straight to the
// provider, which therefore has to exist before any of them is called.
class TClusteringTool : public TDuzCustomToolSeries {
    DUZ_CLASS(TClusteringTool)
    DUZ_PUBLISH
public:
    explicit TClusteringTool(TComponent* AOwner = nullptr);
    // Stays out of line because TSeriesPointer is only forward declared in this header, and
    // unique_ptr needs the full type to delete it.
    ~TClusteringTool() override;
    void ChartEvent(TChartToolEvent AEvent) override;
    void SetSeries(TChartSeries* Value) override;
    QString Description() const override;
    QString LongDescription() const override;
    QString GetEditorClass() const override { return QStringLiteral("TClusteringToolEditor"); }

    TCluster* Execute();
    TCluster* Clusters() const;
    void Clear();
    TXYZData Data(const TCluster* ACluster) const;
    void GetClusterPoints(const TCluster* ACluster, std::vector<TPoint>& Points) const;
    TPointFloat GetClusterCenter(const TCluster* ACluster) const;
    TPointFloat GetHullCentroid(const TCluster* ACluster) const;
    TClusterStats GetStats(const TCluster* ACluster) const;
    void ResetColors();
    void Colorize(const TCluster* ACluster);

    bool ColorEach() const { return FColorEach; }
    void SetColorEach(bool Value);
    TDistanceMethod Distance() const { return FProvider->Distance(); }
    void SetDistance(TDistanceMethod Value) { FProvider->SetDistance(Value); }
    // Answers from the k-means object whatever the current method is, so a setter that changed
    // only another algorithm would not show here.
    TLinkageMethod Linkage() const { return FKMeans->Linkage(); }
    void SetLinkage(TLinkageMethod Value);
    TClusteringMethod Method() const { return FMethod; }
    void SetMethod(TClusteringMethod Value);
    float MinkowskiLambda() const { return FProvider->Lambda(); }
    void SetLambda(float Value);
    THierarchicalClustering* Hierarchical() const { return FHierarchical.get(); }
    TKMeansClustering* KMeans() const { return FKMeans.get(); }
    TQTClustering* QTClustering() const { return FQTClustering.get(); }
    TSeriesPointer* Centers() const { return FCenters.get(); }
    void SetCenters(const TSeriesPointer* Value);
    TSeriesPointer* Centroids() const { return FCentroids.get(); }
    void SetCentroids(const TSeriesPointer* Value);
    bool ShowBounds() const { return FBoundings; }
    void SetBoundings(bool Value) { SetBooleanProperty(FBoundings, Value); }
    int Transparency() const { return FTransp; }
    void SetTransp(int Value) { SetIntegerProperty(FTransp, Value); }
    TSeriesProvider* Provider() const { return FProvider.get(); }

private:
    TBaseClustering* Selected() const;
    void Draw2D(const TCluster* ACluster);
    void Draw3D(const TCluster* ACluster);
    bool FColorEach = true;
    TClusteringMethod FMethod = cmKMeans;
    bool FBoundings = true;
    int FTransp = 75;
    // Declared before the algorithms, so by default it is destroyed after them and is still there
    // while they go. Keep this order when adding members.
    std::unique_ptr<TSeriesProvider> FProvider;
    std::unique_ptr<TSeriesPointer> FCenters, FCentroids;
    // Each algorithm has a member of its own, so choosing another method need not discard the
    // settings of the others.
    std::unique_ptr<TKMeansClustering> FKMeans;
    std::unique_ptr<THierarchicalClustering> FHierarchical;
    std::unique_ptr<TQTClustering> FQTClustering;
};

}  // namespace duz
