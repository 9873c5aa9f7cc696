// The base of the series whose points carry a depth (X, height Y and Z): the palette
// series, and through them the grids, surfaces and contours.
#pragma once

#include "chart/engine/ChartSeries.h"

#include <functional>
#include <vector>

class QImage;

namespace duz {

// The colour of the pixel at column X, row Z (row 0 is the top scanline).
using TPixelAt = std::function<TColor(int X, int Z)>;

// Base of the series whose points carry a depth: X, Y (the height) and Z. Z maps onto the
// chart's depth axis, which scales to the series' Z range.
class TCustom3DSeries : public TChartSeries {
    DUZ_CLASS(TCustom3DSeries)
public:
    explicit TCustom3DSeries(TComponent* AOwner = nullptr);
    ~TCustom3DSeries() override;

    void Assign(const TPersistent* Source) override;

    TChartValueList* ZValues() const { return FZValues; }
    void SetZValues(const TChartValueList* Value);
    double GetZValue(int Index) const { return FZValues->GetValue(Index); }
    // Overwrites without notification.
    void SetZValue(int Index, double Value) { FZValues->Value[std::size_t(Index)] = Value; }
    int TimesZOrder() const { return FTimesZOrder; }
    void SetTimesZOrder(int Value) { SetIntegerProperty(FTimesZOrder, Value); }

    int AddXYZ(double AX, double AY, double AZ);
    virtual int AddXYZ(double AX, double AY, double AZ, const QString& ALabel, TColor AColor);
    // Rows are X, entries of a row Z; rows may differ in length.
    void AddArray(const std::vector<std::vector<double>>& Values);
    // The pixels of a picture as points: Y is the colour number, negated when Inverted.
    void Load(const QImage& Image, bool Inverted = false);
    virtual void Load(int Width, int Height, const TPixelAt& Pixel, bool Inverted);

    double MinZValue() override;
    double MaxZValue() override;
    // Depth pixel of a point on the chart's depth axis.
    int CalcZPos(int ValueIndex) const;
    // Seen from behind: the depth axis is inverted xor the rotation lies in (90, 270).
    bool BackFaced() const;
    // The chart rectangle or the depth range differ from the last drawing.
    bool AxisRectChanged() const;
    void SaveChartRect();

    void CalcZOrder() override;
    // The chart's drawing loop visits every point; a 3D series draws its whole pass at the
    // first visit (DrawAllValues) and lets the other visits pass.
    void DoBeforeParallel() override;
    void DrawValue(int ValueIndex) override;
    void DrawAllValues() override;
    void PrepareLegendCanvas(int ValueIndex, TColor& BackColor, int& BrushStyle) override;
    // A point's mark stands at the point's depth.
    void DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition) override;
    TChartValueList* ValueListOfAxis(const TChartAxis* Axis) const override;
    bool AssociatedToAxis(const TChartAxis* Axis) const override;
    bool IsValidSourceOf(const TChartSeries* Value) const override;

protected:
    // A point drawn on its own, outside the chart's pass.
    virtual void DrawSingleValue(int ValueIndex) {}

private:
    bool IPassPending = false;
    int IPassVisitsLeft = 0;
    int FTimesZOrder = 3;
    TChartValueList* FZValues = nullptr;  // owned by the series' value lists
    TRect IOldChartRect{0, 0, 0, 0};
    int IOldStartZ = 0, IOldEndZ = 0;
};

}  // namespace duz
