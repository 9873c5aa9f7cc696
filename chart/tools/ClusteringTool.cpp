// The series cluster provider and the clustering tool.
#include "chart/tools/ClusteringTool.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/Geometry.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesPointer.h"

#include <cmath>

namespace duz {

// Feeds a chart series to three clustering algorithms and shows the result. TSeriesProvider copies
// the series points into Source, measures distances between them and averages child records into
// node centres. TClusteringTool points the provider at its series, runs the algorithm picked by
// Method, then colours the points and, after the chart is drawn, paints centres, centroids and
// bounds from the resulting tree. An Index of -1 in a node's record marks a computed node, while
// other values refer to a series point, and the tree walks rely on that distinction.
const TEnumType TDistanceMethodType{"TDistanceMethod", {"dmEuclidean", "dmSquaredEuclidean", "dmManhattan",
                                                        "dmMinkowski", "dmSorensen", "dmChebyshev"}};
const TEnumType TClusteringMethodType{"TClusteringMethod", {"cmKMeans", "cmHierarchical", "cmQT"}};

// --- distances ----------------------------------------------------------------------------------

namespace {

struct Diff {
    float x, y, z;
    // Subtracts before narrowing to float, so the rounding hits the difference rather than each
    // coordinate.
    Diff(const TXYZData& A, const TXYZData& B) : x(float(A.X - B.X)), y(float(A.Y - B.Y)), z(float(A.Z - B.Z)) {}
};

float DistEuclidean(const TXYZData& A, const TXYZData& B)
{
    const Diff d(A, B);
    return DuzHypot(d.x, d.y);
}
float DistEuclideanZ(const TXYZData& A, const TXYZData& B)
{
    const Diff d(A, B);
    // Nesting two-argument hypots gives the three-dimensional length: differences 3, 4 and 12 give
    // 5 for x and y, then 13 with z.
    return DuzHypot(d.z, DuzHypot(d.x, d.y));
}
// Only hypot works on single differences; the sums below are rounded once, at the end.
float DistSqrEuclidean(const TXYZData& A, const TXYZData& B)
{
    const double dx = A.X - B.X, dy = A.Y - B.Y;
    return float(dx * dx + dy * dy);
}
float DistSqrEuclideanZ(const TXYZData& A, const TXYZData& B)
{
    const double dx = A.X - B.X, dy = A.Y - B.Y, dz = A.Z - B.Z;
    return float(dx * dx + dy * dy + dz * dz);
}
float DistManhattan(const TXYZData& A, const TXYZData& B)
{
    return float(std::fabs(A.X - B.X) + std::fabs(A.Y - B.Y));
}
float DistManhattanZ(const TXYZData& A, const TXYZData& B)
{
    return float(std::fabs(A.X - B.X) + std::fabs(A.Y - B.Y) + std::fabs(A.Z - B.Z));
}
float DistSorensen(const TXYZData& A, const TXYZData& B)
{
    const float s = float((A.X + B.X) + (A.Y + B.Y));
    // Two points whose coordinates add up to zero, such as two origins, would divide by zero, so
    // their distance is defined as 0. Otherwise (1, 2) and (3, 4) give (2 + 2) / 10 = 0.4.
    if (s == 0)
        return 0;
    return float((std::fabs(A.X - B.X) + std::fabs(A.Y - B.Y)) / s);
}
float DistSorensenZ(const TXYZData& A, const TXYZData& B)
{
    const float s = float((A.X + B.X) + (A.Y + B.Y) + (A.Z + B.Z));
    if (s == 0)
        return 0;
    return float((std::fabs(A.X - B.X) + std::fabs(A.Y - B.Y) + std::fabs(A.Z - B.Z)) / s);
}
float DistChebyshev(const TXYZData& A, const TXYZData& B)
{
    const Diff d(A, B);
    // The largest single-axis difference wins: differences of 3 and 4 give 4, where Euclidean
    // gives 5 and Manhattan 7.
    return std::max(std::fabs(d.x), std::fabs(d.y));
}
float DistChebyshevZ(const TXYZData& A, const TXYZData& B)
{
    const Diff d(A, B);
    return std::max(std::fabs(d.z), std::max(std::fabs(d.y), std::fabs(d.x)));
}

const TXYZData& xyz(const TClusterData* D)
{
    // An unchecked downcast: D must be non-null and really be a TXYZData. Callers that may meet a
    // node without Data test for it first.
    return *static_cast<const TXYZData*>(D);
}

}  // namespace

// --- provider -----------------------------------------------------------------------------------

TSeriesProvider::TSeriesProvider() : InternalDistance(&DistEuclidean) {}

// Picks the routine once per change of method or dimension, so the distance loops needn't branch
// on either. It depends on both FDistance and FSeriesZ and must run again after either changes, as
// SetDistance and FillData do.
void TSeriesProvider::CheckDistanceFunction()
{
    switch (FDistance) {
    case dmEuclidean:
        InternalDistance = FSeriesZ ? &DistEuclideanZ : &DistEuclidean;
        break;
    case dmSquaredEuclidean:
        InternalDistance = FSeriesZ ? &DistSqrEuclideanZ : &DistSqrEuclidean;
        break;
    case dmManhattan:
        InternalDistance = FSeriesZ ? &DistManhattanZ : &DistManhattan;
        break;
    case dmSorensen:
        InternalDistance = FSeriesZ ? &DistSorensenZ : &DistSorensen;
        break;
    default:  // Minkowski is computed in place; the routine is never called
        InternalDistance = FSeriesZ ? &DistChebyshevZ : &DistChebyshev;
    }
}

void TSeriesProvider::SetDistance(TDistanceMethod Value)
{
    FDistance = Value;
    CheckDistanceFunction();
}

void TSeriesProvider::SetLambda(float Value)
{
    FLambda = Value;
    // The reciprocal is cached for the final root in CalcDistanceData, so Value must not be zero
    // and the two fields must change together.
    ILambda = 1.0f / Value;
}

// The other overloads end up here. It only reads the settings and its arguments, which matters
// because matrix rows may be computed on several threads; the settings and Source must not change
// during such a run.
float TSeriesProvider::CalcDistanceData(const TXYZData& A, const TXYZData& B) const
{
    if (FDistance != dmMinkowski)
        return InternalDistance(A, B);
    // Minkowski needs FLambda, which the plain routine signature can't carry. With lambda 3 and
    // differences 3 and 4 the sum is 27 + 64 = 91 and the result about 4.5; lambda 1 equals
    // Manhattan and 2 equals Euclidean.
    double sum = std::pow(std::fabs(A.X - B.X), double(FLambda)) + std::pow(std::fabs(A.Y - B.Y), double(FLambda));
    if (FSeriesZ)
        sum += std::pow(std::fabs(A.Z - B.Z), double(FLambda));
    return float(std::pow(sum, double(ILambda)));
}

float TSeriesProvider::CalcDistanceData(int A, int B)
{
    return CalcDistanceData(Source[std::size_t(A)], Source[std::size_t(B)]);
}

float TSeriesProvider::CalcDistanceData(const TCluster* A, const TCluster* B)
{
    return CalcDistanceData(xyz(A->Data), xyz(B->Data));
}

float TSeriesProvider::CalcDistanceData(int A, const TCluster* B)
{
    return CalcDistanceData(Source[std::size_t(A)], xyz(B->Data));
}

TClusterData* TSeriesProvider::CloneData(const TClusterData* AData)
{
    auto* result = AData ? new TXYZData(xyz(AData)) : new TXYZData;
    // A clone describes a node, not a series point, even when copied from one. Keeping the
    // source's Index would make the tree walks count that point twice.
    result->Index = -1;
    return result;
}

// Sets the record to the plain mean of the direct children's records, each child weighing the same
// whatever its own size. Children at x 2, 4 and 9 give 5. A node without children goes to the
// origin instead of dividing by zero. Index is left alone.
void TSeriesProvider::RecalcValues(TCluster* ACluster)
{
    auto* d = static_cast<TXYZData*>(ACluster->Data);
    const int n = ACluster->Count();
    double x = 0, y = 0, z = 0;
    for (int i = 0; i < n; ++i) {
        const TXYZData& c = xyz(ACluster->Get(i)->Data);
        x += c.X;
        y += c.Y;
        z += c.Z;
    }
    d->X = n ? x / n : 0;
    d->Y = n ? y / n : 0;
    d->Z = n ? z / n : 0;
}

int TSeriesProvider::SourceCount()
{
    if (!FSeries)
        return 0;
    const int count = FSeries->Count();
    // A series that grew or shrank since the last copy is read again here, so that indexes below
    // the returned count fit Source. Call this before starting parallel distance work, because
    // FillData replaces the array.
    if (count != int(Source.size()))
        FillData();
    return count;
}

void TSeriesProvider::SetSeries(TChartSeries* Value)
{
    if (FSeries == Value)
        return;
    FSeries = Value;
    if (FSeries)
        FillData();
}

// Needs a non-null FSeries; both callers check. Each record keeps its position in the series as
// Index, which later leads from a tree leaf back to the point for drawing and colouring.
void TSeriesProvider::FillData()
{
    const TChartValueList* xs = FSeries->XValues();
    const TChartValueList* ys = FSeries->YValues();
    // A third value list, after X and Y, is taken as Z. Without one Z is stored as 0 and the
    // two-dimensional routines are used.
    FSeriesZ = FSeries->ValuesList().Count() > 2;
    const TChartValueList* zs = FSeriesZ ? FSeries->ValuesList().Get(2) : nullptr;
    // FSeriesZ may just have changed, so the routine chosen for the previous series may have the
    // wrong number of dimensions.
    CheckDistanceFunction();
    const int count = FSeries->Count();
    Source.assign(std::size_t(count), {});
    for (int i = 0; i < count; ++i)
        Source[std::size_t(i)] = TXYZData(xs->GetValue(i), ys->GetValue(i), zs ? zs->GetValue(i) : 0.0, i);
}

void TSeriesProvider::GetClusterPoints(const TCluster* ACluster, std::vector<TPoint>& Points) const
{
    // Cleared before the early return, so a missing cluster or series leaves an empty list rather
    // than the caller's old points.
    Points.clear();
    if (!ACluster || !FSeries)
        return;
    // A std::function rather than a plain lambda, because the body has to refer to itself by name
    // to descend the tree.
    const std::function<void(const TCluster*)> visit = [&](const TCluster* c) {
        if (c->Data) {
            const int index = xyz(c->Data).Index;
            if (index != -1)
                Points.push_back({FSeries->CalcXPos(index), FSeries->CalcYPos(index)});
        }
        for (int i = 0; i < c->Count(); ++i)
            visit(c->Get(i));
    };
    visit(ACluster);
}

// --- tool ---------------------------------------------------------------------------------------

namespace {

// Both markers start hidden, so neither centres nor centroids are drawn until their Visible is
// turned on.
std::unique_ptr<TSeriesPointer> clusterPointer(TColor Color)
{
    auto p = std::make_unique<TSeriesPointer>();
    p->DefaultVisible = false;
    p->SetVisible(false);
    p->SetStyle(psCircle);
    p->SetSize(4);
    p->SetColor(Color);
    p->Brush()->SetColor(Color);
    p->Pen()->SetVisible(false);
    return p;
}

// Every series point under the node.
template <class F>
void forEachPoint(const TCluster* C, F&& f)
{
    if (C->Data && xyz(C->Data).Index >= 0)
        f(xyz(C->Data));
    for (int i = 0; i < C->Count(); ++i)
        forEachPoint(C->Get(i), f);
}

}  // namespace

// The three algorithm objects are published without a setter: the tool owns them, and they hold a
// pointer to its provider. Their own properties remain reachable through them.
void TClusteringTool::Publish(TPublisher& p)
{
    auto b = p.For<TClusteringTool>();
    b.Object<TSeriesPointer>("Centers", &TClusteringTool::Centers, &TClusteringTool::SetCenters);
    b.Object<TSeriesPointer>("Centroids", &TClusteringTool::Centroids, &TClusteringTool::SetCentroids);
    b.Boolean("ColorEach", &TClusteringTool::ColorEach, &TClusteringTool::SetColorEach).Default(1);
    b.Enum("Distance", TDistanceMethodType, &TClusteringTool::Distance, &TClusteringTool::SetDistance)
        .Default(dmEuclidean);
    b.Object<THierarchicalClustering>("Hierarchical", &TClusteringTool::Hierarchical, nullptr);
    b.Object<TKMeansClustering>("KMeans", &TClusteringTool::KMeans, nullptr);
    b.Enum("Linkage", TLinkageMethodType, &TClusteringTool::Linkage, &TClusteringTool::SetLinkage).Default(lmNone);
    b.Enum("Method", TClusteringMethodType, &TClusteringTool::Method, &TClusteringTool::SetMethod).Default(cmKMeans);
    b.Float("MinkowskiLambda", &TClusteringTool::MinkowskiLambda, &TClusteringTool::SetLambda, TFloatKind::Single)
        .FloatDefault(3);
    b.Object<TQTClustering>("QTClustering", &TClusteringTool::QTClustering, nullptr);
    b.Boolean("ShowBounds", &TClusteringTool::ShowBounds, &TClusteringTool::SetBoundings).Default(1);
    b.Integer("Transparency", &TClusteringTool::Transparency, &TClusteringTool::SetTransp).Default(75);
}
DUZ_IMPLEMENT_CLASS(TClusteringTool, TDuzCustomToolSeries)

TClusteringTool::TClusteringTool(TComponent* AOwner)
    : TDuzCustomToolSeries(AOwner),
      FProvider(std::make_unique<TSeriesProvider>()),
      FCenters(clusterPointer(0x0000FF)),
      FCentroids(clusterPointer(0x00FF00)),
      FKMeans(std::make_unique<TKMeansClustering>(FProvider.get())),
      FHierarchical(std::make_unique<THierarchicalClustering>(FProvider.get())),
      FQTClustering(std::make_unique<TQTClustering>(FProvider.get()))
{
    Brush()->SetColor(0xFFFFFF);
    // Sets the exponent together with its cached reciprocal, and matches the default published for
    // MinkowskiLambda.
    FProvider->SetLambda(3);
}

TClusteringTool::~TClusteringTool() = default;

QString TClusteringTool::Description() const
{
    return DuzMsg_ClusteringTool;
}

QString TClusteringTool::LongDescription() const
{
    return DuzMsg_ClusteringDesc;
}

TBaseClustering* TClusteringTool::Selected() const
{
    switch (FMethod) {
    case cmKMeans:
        return FKMeans.get();
    case cmHierarchical:
        return FHierarchical.get();
    default:
        return FQTClustering.get();
    }
}

TCluster* TClusteringTool::Execute()
{
    // The provider must know the current series before the algorithm asks it for points. Setting
    // the same series again does nothing; a changed point count is then caught by SourceCount.
    FProvider->SetSeries(Series());
    TCluster* result = Selected()->Execute();
    if (FColorEach)
        Colorize(result);
    return result;
}

TCluster* TClusteringTool::Clusters() const
{
    return Selected()->Clusters();
}

// Empties the results of all three algorithms, not just the selected one, since switching Method
// shows whatever tree the other algorithm holds.
void TClusteringTool::Clear()
{
    FKMeans->Clusters()->Clear();
    FHierarchical->Clusters()->Clear();
    FQTClustering->Clusters()->Clear();
    FProvider->FreeSource();
}

TXYZData TClusteringTool::Data(const TCluster* ACluster) const
{
    return xyz(ACluster->Data);
}

void TClusteringTool::GetClusterPoints(const TCluster* ACluster, std::vector<TPoint>& Points) const
{
    FProvider->GetClusterPoints(ACluster, Points);
}

// The screen position of the node's own record. For a node averaged by RecalcValues this is the
// mean of its children, so crowded regions pull it, unlike GetHullCentroid.
TPointFloat TClusteringTool::GetClusterCenter(const TCluster* ACluster) const
{
    const TXYZData& d = xyz(ACluster->Data);
    return {float(Series()->CalcXPosValue(d.X)), float(Series()->CalcYPosValue(d.Y))};
}

// Works from the outline of the points in pixels, so inner points have no influence. With corners
// (0, 0), (10, 0), (10, 10), (0, 10) and an extra point at (1, 1) the result stays (5, 5), while
// the mean is (4.2, 4.2).
TPointFloat TClusteringTool::GetHullCentroid(const TCluster* ACluster) const
{
    std::vector<TPoint> points;
    GetClusterPoints(ACluster, points);
    ConvexHull(points);
    return PolygonCentroid(points);
}

TClusterStats TClusteringTool::GetStats(const TCluster* ACluster) const
{
    TClusterStats result;
    if (!ACluster || ACluster->Count() == 0)
        return result;
    const TPointFloat c = GetHullCentroid(ACluster);
    const TXYZData centre(c.X, c.Y, 0, -1);  // measured against each point like a node's record
    double sab = 0, saa = 0, sbb = 0, sa = 0, sb = 0, sd = 0;
    int n = 0;
    forEachPoint(ACluster, [&](const TXYZData& p) {
        sab += p.X * p.Y;
        saa += p.X * p.X;
        sbb += p.Y * p.Y;
        sa += p.X;
        sb += p.Y;
        const double d = FProvider->CalcDistanceData(centre, p);
        sd += d * d;
        ++n;
    });
    // Children may carry only computed records, which leaves no points to divide by.
    if (n == 0)
        return result;
    // The sum of products of deviations, not divided by n. Points (1, 3), (2, 2), (3, 1) give 10 -
    // 6 * 6 / 3 = -2.
    result.CoVariance = sab - sa * sb / n;
    const double q = (saa - sa * sa / n) * (sbb - sb * sb / n);
    // The division by n cancels out in this ratio: the same three points give q = 2 * 2 = 4 and -2
    // / 2 = -1. When all X or all Y are equal q is 0, and the correlation is reported as 1.
    result.Correlation = q > 0 ? result.CoVariance / std::sqrt(q) : 1.0;
    result.SumOfSquares = sd;
    return result;
}

void TClusteringTool::ResetColors()
{
    TChartSeries* s = Series();
    if (!s)
        return;
    for (int i = 0; i < s->Count(); ++i)
        s->SetValueColor(i, clDuzColor);
}

void TClusteringTool::Colorize(const TCluster* ACluster)
{
    // Comes first so that points outside the new tree lose the colour of an earlier run, and so
    // that a null cluster still resets the series.
    ResetColors();
    TChartSeries* s = Series();
    if (!s || !ACluster || !ParentPanel())
        return;
    for (int i = 0; i < ACluster->Count(); ++i) {
        // One palette colour per top-level cluster; every point below it, however deep, shares
        // that colour.
        const TColor color = ParentPanel()->GetDefaultColor(i);
        forEachPoint(ACluster->Get(i), [&](const TXYZData& p) {
            // The tree may be older than the series, so an index past the current end is skipped.
            if (p.Index < s->Count())
                s->SetValueColor(p.Index, color);
        });
    }
}

void TClusteringTool::SetColorEach(bool Value)
{
    if (FColorEach == Value)
        return;
    FColorEach = Value;
    if (FColorEach)
        Colorize(Clusters());
    else
        ResetColors();
}

// One setting for the whole tool: all three algorithms receive it, so a later change of Method
// keeps the linkage.
void TClusteringTool::SetLinkage(TLinkageMethod Value)
{
    FKMeans->SetLinkage(Value);
    FHierarchical->SetLinkage(Value);
    FQTClustering->SetLinkage(Value);
}

// Shows the tree the newly selected algorithm already holds and runs nothing; call Execute for
// fresh clusters. The repaint is needed only when some overlay is visible.
void TClusteringTool::SetMethod(TClusteringMethod Value)
{
    if (FMethod == Value)
        return;
    FMethod = Value;
    if (FColorEach)
        Colorize(Clusters());
    if (FBoundings || FCenters->Visible() || FCentroids->Visible())
        Repaint();
}

void TClusteringTool::SetLambda(float Value)
{
    // The provider stores 1 / Value as the exponent of the root, so zero is refused before it gets
    // there.
    if (Value == 0)
        throw EDuzError(QStringLiteral("Minkowski Lambda cannot be zero"));
    FProvider->SetLambda(Value);
}

void TClusteringTool::SetCenters(const TSeriesPointer* Value)
{
    FCenters->Assign(Value);
    Repaint();
}

void TClusteringTool::SetCentroids(const TSeriesPointer* Value)
{
    FCentroids->Assign(Value);
    Repaint();
}

void TClusteringTool::SetSeries(TChartSeries* Value)
{
    const bool changed = Value != Series();
    TDuzCustomToolSeries::SetSeries(Value);
    // Nodes carry indexes into the old series, so their trees go before anything can draw them
    // against the new one. This also has to precede the provider's SetSeries below, which reads
    // the new points.
    if (changed)
        Clear();
    // Read after the base call, since the panel may differ once the series has been replaced.
    FCenters->SetParent(ParentPanel());
    FCentroids->SetParent(ParentPanel());
    FProvider->SetSeries(Series());
}

void TClusteringTool::ChartEvent(TChartToolEvent AEvent)
{
    // Drawn after the chart so that the overlays lie on top of it. The series, panel and canvas
    // checks let the drawing methods use all three without testing again.
    if (AEvent == cteAfterDraw && Series() && ParentPanel() && ParentPanel()->Canvas()) {
        TCluster* root = Clusters();
        for (int i = 0; i < root->Count(); ++i) {
            const TCluster* c = root->Get(i);
            // The undefined group of quality-threshold clustering collects leftovers, so a centre
            // or boundary for it would mean nothing.
            if (TBaseClustering::IsUndefined(c))
                continue;
            if (FProvider->SeriesZ())
                Draw3D(c);
            else
                Draw2D(c);
        }
    }
    TDuzCustomToolSeries::ChartEvent(AEvent);
}

void TClusteringTool::Draw2D(const TCluster* ACluster)
{
    TCanvas3D* canvas = ParentPanel()->Canvas();
    if (FCenters->Visible()) {
        const TPointFloat p = GetClusterCenter(ACluster);
        FCenters->PrepareCanvas(canvas, FCenters->Color());
        FCenters->Draw(DuzRound(p.X), DuzRound(p.Y));
    }
    // Collecting the points and building the hull costs a walk of the subtree, so it is skipped
    // when only centres are shown.
    if (!FCentroids->Visible() && !FBoundings)
        return;
    std::vector<TPoint> hull;
    GetClusterPoints(ACluster, hull);
    ConvexHull(hull);
    if (FCentroids->Visible()) {
        const TPointFloat p = PolygonCentroid(hull);
        FCentroids->PrepareCanvas(canvas, FCentroids->Color());
        FCentroids->Draw(DuzRound(p.X), DuzRound(p.Y));
    }
    if (!FBoundings || hull.empty())
        return;
    canvas->AssignVisiblePen(Pen());
    canvas->AssignBrush(Brush());
    TRect area{};
    // Only a canvas without alpha support needs the screen area to blend. The hull's rectangle is
    // projected corner by corner and bounded again, because a 3D view can turn it into a slanted
    // quadrilateral.
    if (!canvas->SupportsAlpha()) {
        const TRect r = PolygonBounds(hull);
        area = PolygonBounds(std::vector<TPoint>{
            canvas->Calculate3DPosition(r.Left, r.Top, 0), canvas->Calculate3DPosition(r.Right, r.Top, 0),
            canvas->Calculate3DPosition(r.Right, r.Bottom, 0), canvas->Calculate3DPosition(r.Left, r.Bottom, 0)});
    }
    TDuzBlend* blend = canvas->BeginBlending(area, FTransp);
    canvas->PolygonWithZ(hull, 0);
    canvas->EndBlending(blend);
}

void TClusteringTool::Draw3D(const TCluster* ACluster)
{
    TCustomDuzPanel* panel = ParentPanel();
    TCanvas3D* canvas = panel->Canvas();
    auto* axisPanel = panel->AsAxisPanel();
    // Outside an axis panel there is no depth axis, and zPos then puts everything at depth 0.
    TChartAxis* depth = axisPanel ? static_cast<TChartAxis*>(axisPanel->DepthAxis()) : nullptr;
    auto zPos = [depth](double Z) { return depth ? depth->CalcPosValue(Z) : 0; };
    TChartSeries* s = Series();
    if (FCenters->Visible()) {
        const TXYZData& d = xyz(ACluster->Data);
        FCenters->PrepareCanvas(canvas, FCenters->Color());
        FCenters->Z = zPos(d.Z);
        FCenters->Draw(s->CalcXPosValue(d.X), s->CalcYPosValue(d.Y));
    }
    if (!FBoundings && !FCentroids->Visible())
        return;
    double minX = 0, maxX = 0, minY = 0, maxY = 0, minZ = 0, maxZ = 0;
    bool first = true;
    forEachPoint(ACluster, [&](const TXYZData& p) {
        // The first point seeds the limits. Starting from 0 would stretch the box to the origin: x
        // values 5 and 9 would span 0 to 9 instead of 5 to 9.
        if (first) {
            minX = maxX = p.X;
            minY = maxY = p.Y;
            minZ = maxZ = p.Z;
            first = false;
            return;
        }
        minX = std::min(minX, p.X);
        maxX = std::max(maxX, p.X);
        minY = std::min(minY, p.Y);
        maxY = std::max(maxY, p.Y);
        minZ = std::min(minZ, p.Z);
        maxZ = std::max(maxZ, p.Z);
    });
    // These are positions of the smallest and largest values, not sorted pixels: where the
    // vertical axis runs upwards, y0 is larger than y1.
    const int x0 = s->CalcXPosValue(minX), x1 = s->CalcXPosValue(maxX);
    const int y0 = s->CalcYPosValue(minY), y1 = s->CalcYPosValue(maxY);
    const int z0 = zPos(minZ), z1 = zPos(maxZ);
    if (FBoundings) {
        canvas->AssignVisiblePen(Pen());
        canvas->AssignBrush(Brush());
        TRect area{};
        if (!canvas->SupportsAlpha())
            area = PolygonBounds(std::vector<TPoint>{
                canvas->Calculate3DPosition(x0, y0, z0), canvas->Calculate3DPosition(x0, y0, z1),
                canvas->Calculate3DPosition(x0, y1, z1), canvas->Calculate3DPosition(x0, y1, z0)});
        TDuzBlend* blend = canvas->BeginBlending(area, FTransp);
        canvas->Cube(x0, x1, y0, y1, z0, z1, true);
        canvas->EndBlending(blend);
    }
    if (FCentroids->Visible()) {
        FCentroids->PrepareCanvas(canvas, FCentroids->Color());
        // In 3D the centroid is the middle of the bounding box, not a hull centroid as in Draw2D.
        // Integer halves drop the fraction, so 10 and 21 give 15.
        FCentroids->Z = (z0 + z1) / 2;
        FCentroids->Draw((x0 + x1) / 2, (y0 + y1) / 2);
    }
}

}  // namespace duz
