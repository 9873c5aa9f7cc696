// The geometric functions: the crossing points of two sources, the convex hull of a
// source and the centre of its bounding box.
#pragma once

#include "chart/engine/DuzFunction.h"

namespace duz {

// The points where the polylines of two sources cross.
class TCrossPointsFunction : public TDuzFunction {
    DUZ_CLASS(TCrossPointsFunction)
    DUZ_PUBLISH
public:
    explicit TCrossPointsFunction(TComponent* AOwner = nullptr);
    QString GetEditorClass() const override { return {}; }
    // Two sample sources and a point series of their crossings.
    void PrepareForGallery(TCustomAxisPanel* Chart) override;
    void AddPoints(TChartSeries* Source) override;
};

// The convex hull of a source's points on screen, as a closed polygon.
class TPerimeterFunction : public TDuzFunction {
    DUZ_CLASS(TPerimeterFunction)
    DUZ_PUBLISH
public:
    explicit TPerimeterFunction(TComponent* AOwner = nullptr);
    void AddPoints(TChartSeries* Source) override;
};

// The centre of a source's bounding box, as one point.
class TCentroidDuzFunction : public TDuzFunction {
    DUZ_CLASS(TCentroidDuzFunction)
    DUZ_PUBLISH
public:
    using TDuzFunction::TDuzFunction;
    const TClassInfo* GallerySource() const override;
    // A cloud of random points and its centre as a large circle.
    void PrepareForGallery(TCustomAxisPanel* Chart) override;
    void AddPoints(TChartSeries* Source) override;
};

}  // namespace duz
