// The bubble cloud series: circles sized by value, the largest in the middle and every further
// one laid tangent to the previous one and a reference circle, spiralling outward.
#pragma once

#include "chart/engine/DuzPanel.h"
#include "chart/series/Palette3D.h"

#include <vector>

namespace duz {

class TBubbleCloudSeries : public TCustom3DPaletteSeries {
    DUZ_CLASS(TBubbleCloudSeries)
    DUZ_PUBLISH
public:
    explicit TBubbleCloudSeries(TComponent* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("TBubbleCloudEditor"); }

    int Rotation() const { return FRotation; }
    void SetRotation(int Value) { SetIntegerProperty(FRotation, Value); }
    int Separation() const { return FSeparation; }
    void SetSeparation(int Value) { SetIntegerProperty(FSeparation, Value); }
    TDuzUnits SeparationUnits() const { return FSeparationUnits; }
    void SetSeparationUnits(TDuzUnits Value);
    double SizeRatio() const { return FSizeRatio; }
    void SetSizeRatio(double Value) { SetDoubleProperty(FSizeRatio, Value); }

    // Values are not plotted against the axes, yet DoBeforeDrawValues still takes the cloud area
    // from their start and end positions.
    bool UseAxis() const override { return false; }
    int CalcXPos(int ValueIndex) override;
    int CalcYPos(int ValueIndex) override;
    int Clicked(int X, int Y) override;
    void DoBeforeDrawValues() override;
    void DrawValue(int ValueIndex) override;
    void DrawAllValues() override;
    void DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition) override;

    double Radius(int ValueIndex) const;
    double Distance(int I, int J) const;
    TRect BubbleRect(int ValueIndex) const;
    // Layout coordinates: add Offset to get the painted position.
    const std::vector<TPoint>& Centers() const { return ICenters; }
    const std::vector<int>& Tangents() const { return ITangents; }
    TPoint Offset() const { return IOffset; }
    TRect CloudArea() const { return IRect; }

private:
    float CalcRadius(int ValueIndex) const;
    void CalcCenters();
    void CalcOneCenter(int I, int Ref, float Ra, float Rb, float Ri);
    int CircleIntersect(int I) const;
    void CalcBounds();

    int FRotation = 0;
    // Pixels or percent of the radius, depending on FSeparationUnits.
    int FSeparation = 0;
    TDuzUnits FSeparationUnits = muPercent;
    double FSizeRatio = 1.2;
    std::vector<TPoint> ICenters;
    // For each bubble the index of the reference circle it was laid against. The entries of the
    // first two bubbles stay 0.
    std::vector<int> ITangents;
    TPoint IOffset{0, 0};
    // Extent of the circles in layout coordinates, separation included.
    TRect IBounds{0, 0, 0, 0};
    TRect IRect{0, 0, 0, 0};
    // Factor on the radius of each bubble, set back to 1 by each layout.
    float IScale = 1;
};

}  // namespace duz
