// A reduced copy of a large series that keeps its shape: Douglas-Peucker simplification,
// or groups of neighbouring points each replaced by one to four representative points.
#pragma once

#include "chart/engine/DuzFunction.h"
#include "platform/ui/Color.h"

#include <functional>
#include <vector>

namespace duz {

enum TDownSampleMethod {
    dsDouglas,
    dsMax,
    dsMin,
    dsMinMax,
    dsAverage,
    dsMinMaxFirstLast,
    dsMinMaxFirstLastNull
};
extern const TEnumType TDownSampleMethodType;

double DistSquared2D(double X1, double Y1, double X2, double Y2);
// Marks the points between Start and End that the simplification keeps (those farther
// than the tolerance from the segment of the points kept around them). Works on a stack
// of its own, so that no count of points can overflow the call stack.
void Simplify2D(double ToleranceSquared, const double* X, const double* Y, int Start, int End,
                std::vector<char>& Keep);
// The Douglas-Peucker simplification of the N points (X, Y) into XOut and YOut (N entries
// each at least); the number of points kept.
int PolySimplify2D(double Tolerance, const double* X, const double* Y, int N, double* XOut, double* YOut);

// The points a reduction reads: positions X and values Y of Count points.
struct TDownSampleSource {
    const double* X = nullptr;
    const double* Y = nullptr;
    int Count = 0;
    std::function<bool(int Index)> IsNull;  // empty: no null points
    double NullValue = 0;                   // the value null points carry
};

// Reduces the points FromIndex .. ToIndex - 1 into X, Y and Colors (room for as many
// points as the range has) and returns the number written. ByPointCount: the groups hold
// Round(Tolerance) points, otherwise they span less than Tolerance along X. Every point
// is in Color, or in clNone when the null-keeping method keeps a null point.
int Reduce(TDownSampleMethod Method, double Tolerance, bool ByPointCount, const TDownSampleSource& Source,
           int FromIndex, int ToIndex, double* X, double* Y, TColor* Colors, TColor Color);

class TDownSamplingFunction : public TDuzFunction {
    DUZ_CLASS(TDownSamplingFunction)
    DUZ_PUBLISH
public:
    explicit TDownSamplingFunction(TComponent* AOwner = nullptr);

    TDownSampleMethod DownSampleMethod() const { return FDownSampleMethod; }
    void SetDownSampleMethod(TDownSampleMethod Value);
    double Tolerance() const { return FTolerance; }
    // Below 0 counts as 0.
    void SetTolerance(double Value);
    // When above 0, the number of points the chart should show (the groups are sized
    // from it). A plain field: changing it does not recalculate.
    int DisplayedPointCount = 0;
    // Points made by the last calculation.
    int ReducedSize = 0;

    // The source's points FromIndex .. ToIndex - 1 reduced by this function's settings.
    int Reduce(TDownSampleMethod Method, double Tolerance, int FromIndex, int ToIndex, TChartSeries* Source,
               double* X, double* Y, TColor* Colors, TColor Color) const;

    // A source without points leaves the series as it is.
    void AddPoints(TChartSeries* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("TDownSamplingEditor"); }
    void PrepareForGallery(TCustomAxisPanel* Chart) override;

private:
    TDownSampleMethod FDownSampleMethod = dsDouglas;
    double FTolerance = 1;
};

// Start-up and shut-down of the down-sampling function on the gallery page "Extended".
void RegisterDuzDownSamplingUnit();
void UnRegisterDuzDownSamplingUnit();

}  // namespace duz
