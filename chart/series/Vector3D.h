// The vector 3D series: one segment per point from (X, Y, Z) to (EndX, EndY, EndZ), coloured
// by the palette, with arrow heads at either end.
#pragma once

#include "chart/series/Palette3D.h"

#include <memory>

namespace duz {

// Declares the series that keeps a second, end position for each point next to the inherited start
// position. The pens for the two heads are owned here, and the getters hand out pointers to the
// live objects, while the setters copy from what they are given. Drawing, extents and sample data
// are overridden so that both ends of a vector count.
class TDuzPen;

class TVector3DSeries : public TCustom3DPaletteSeries {
    DUZ_CLASS(TVector3DSeries)
    DUZ_PUBLISH
public:
    explicit TVector3DSeries(TComponent* AOwner = nullptr);
    // Defined in the source file, because deleting the pens needs the full TDuzPen type.
    ~TVector3DSeries() override;
    void AssignFormatting(const TChartSeries* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("TVectorSeriesEditor"); }

    // Adds one vector from (X0, Y0, Z0) to (X1, Y1, Z1) and returns what AddXYZ returns for it.
    // Points added by AddXYZ directly do not go through the step that sets their end values.
    int AddVector(double X0, double Y0, double Z0, double X1, double Y1, double Z1, const QString& ALabel = {},
                  TColor AColor = 0x20000000);

    int ArrowHeight() const { return FArrowHeight; }
    void SetArrowHeight(int Value) { SetIntegerProperty(FArrowHeight, Value); }
    int ArrowWidth() const { return FArrowWidth; }
    void SetArrowWidth(int Value) { SetIntegerProperty(FArrowWidth, Value); }
    // The pen stays owned by the series, so callers may change it but must not delete it.
    TDuzPen* StartArrow() const { return FStartArrow.get(); }
    void SetStartArrow(const TDuzPen* Value);
    TDuzPen* EndArrow() const { return FEndArrow.get(); }
    void SetEndArrow(const TDuzPen* Value);
    TChartValueList* EndXValues() const { return FEndXValues; }
    TChartValueList* EndYValues() const { return FEndYValues; }
    TChartValueList* EndZValues() const { return FEndZValues; }
    // Copy the list's settings into the series' own list.
    void SetEndXValues(const TChartValueList* Value);
    void SetEndYValues(const TChartValueList* Value);
    void SetEndZValues(const TChartValueList* Value);

    double MinXValue() override;
    double MaxXValue() override;
    double MinYValue() override;
    double MaxYValue() override;
    double MinZValue() override;
    double MaxZValue() override;
    bool IsValidSourceOf(const TChartSeries* Value) const override;
    int NumSampleValues() const override { return 250; }
    void AddSampleValues(int NumValues, bool OnlyMandatory = false) override;
    void DrawAllValues() override;
    void DrawValue(int ValueIndex) override;

private:
    // X and Y are the tip, S and C the sine and cosine of the vector's angle on the canvas.
    // PointColor is used only when APen has the colour clDuzColor.
    void DrawArrow(TDuzPen* APen, double X, double Y, int Z, double S, double C, TColor PointColor);

    // Distance of each stroke's outer end from the vector's line, so 4 makes a head 8 across.
    int FArrowHeight = 4;
    // Length of the head, measured back from the tip along the vector.
    int FArrowWidth = 4;
    std::unique_ptr<TDuzPen> FStartArrow;
    std::unique_ptr<TDuzPen> FEndArrow;
    // Created in the constructor. The setters fill these lists and do not swap the pointers.
    TChartValueList* FEndXValues;
    TChartValueList* FEndYValues;
    TChartValueList* FEndZValues;
};

}  // namespace duz
