// Each point an arrow from (X, Y) to (EndX, EndY), its head the pointer's size.
#pragma once

#include "chart/series/LineSeries.h"

namespace duz {

// Declares a point series in which a point has a second position, kept in two value lists beside
// the inherited X and Y. AddArrow takes both ends in one call, and GetArrowPoints gives the pair
// back as pixel-type points for an index. The limits of both axes, drawing and hit testing are
// overridden together, so a change to how the end is stored has to be followed through them.
class TArrowSeries : public TPointSeries {
    DUZ_CLASS(TArrowSeries)
    DUZ_PUBLISH
public:
    explicit TArrowSeries(TComponent* AOwner = nullptr);

    QString GetEditorClass() const override { return QStringLiteral("TArrowSeriesEditor"); }
    void AssignFormatting(const TChartSeries* Source) override;
    void CreateSubGallery(const TSubGalleryAdd& AddSubChart) const override;
    void DrawValue(int ValueIndex) override;
    double MaxXValue() override;
    double MaxYValue() override;
    double MinXValue() override;
    double MinYValue() override;
    int Clicked(int X, int Y) override;
    bool CanDoExtra() const override { return false; }
    void AddSampleValues(int NumValues, bool OnlyMandatory = false) override;
    void PrepareForGallery() override;
    bool IsValidSourceOf(const TChartSeries* Value) const override;

    int AddArrow(double X0, double Y0, double X1, double Y1, const QString& ALabel = {}, TColor AColor = 0x20000000);
    void GetArrowPoints(int ValueIndex, TPoint& FromPoint, TPoint& ToPoint);

    int ArrowHeight() const;
    void SetArrowHeight(int Value);
    int ArrowWidth() const;
    void SetArrowWidth(int Value);
    int ArrowPercent() const { return FArrowPercent; }
    void SetArrowPercent(int Value) { SetIntegerProperty(FArrowPercent, Value); }
    bool Fill2D() const { return FFill2D; }
    void SetFill2D(bool Value) { SetBooleanProperty(FFill2D, Value); }
    // Hands out the list itself, not a copy: a change made through it acts on this series' data,
    // whereas the setter takes a const source.
    TChartValueList* EndXValues() const { return FEndX; }
    void SetEndXValues(const TChartValueList* Value);
    TChartValueList* EndYValues() const { return FEndY; }
    void SetEndYValues(const TChartValueList* Value);

private:
    TChartValueList* FEndX;  // owned by the value lists
    TChartValueList* FEndY;
    int FArrowPercent = 50;
    bool FFill2D = false;
};

// Registered for good: the unit removes nothing at shutdown.
void RegisterArrowChaUnit();

}  // namespace duz
