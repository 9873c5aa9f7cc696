// The points as control points of a chain of quadratic or cubic Bezier curves, with the
// point symbols on top.
#pragma once

#include "chart/series/CustomSeries.h"

namespace duz {

enum TBezierStyle { bsWindows, bsBezier3, bsBezier4 };
extern const TEnumType TBezierStyleType;

class TBezierSeries : public TCustomSeries {
    DUZ_CLASS(TBezierSeries)
    DUZ_PUBLISH
public:
    explicit TBezierSeries(TComponent* AOwner = nullptr);

    void Assign(const TPersistent* Source) override;
    void DrawAllValues() override;
    void DrawValue(int ValueIndex) override;
    void SetSeriesColor(TColor AColor) override;
    void PrepareForGallery() override;

    TBezierStyle BezierStyle() const { return FBezierStyle; }
    void SetBezierStyle(TBezierStyle Value);
    int NumBezierPoints() const { return FNumBezierPoints; }
    // Below 2 raises the library's error.
    void SetNumBezierPoints(int Value);
    // The line segments a curve is drawn with at most, whatever NumBezierPoints holds.
    static constexpr int MaxBezierSegments = 4096;

private:
    TBezierStyle FBezierStyle = bsWindows;
    int FNumBezierPoints = 32;
};

void RegisterDuzBezieUnit();
void UnRegisterDuzBezieUnit();

}  // namespace duz
