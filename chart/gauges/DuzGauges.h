// The classic dial: a circled series showing one value as a line or triangle hand over a
// sector or ellipse, with ticks and labels from the series' vertical axis. A value change
// redraws only the hand, in XOR mode, where the canvas allows it.
#pragma once

#include "chart/series/CircledSeries.h"

namespace duz {

class TSeriesPointer;
class TDuzPen;

enum TGaugeShapeStyle { gsSlice, gsEllipse, gsPolygon };
enum THandStyle { hsLine, hsTriangle };
extern const TEnumType TGaugeShapeStyleType;
extern const TEnumType THandStyleType;

class TGaugeSeries : public TCircledSeries {
    DUZ_CLASS(TGaugeSeries)
    DUZ_PUBLISH
public:
    explicit TGaugeSeries(TComponent* AOwner = nullptr);
    ~TGaugeSeries() override;

    void Assign(const TPersistent* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("TGaugeSeriesEditor"); }
    void SetActive(bool Value) override;
    void SetParentChart(TCustomDuzPanel* Value) override;
    void AssignFormatting(const TChartSeries* Source) override;
    void DoBeforeDrawValues() override;
    void DrawAllValues() override;
    void NotifyNewValue(TChartSeries* Sender, int ValueIndex) override;
    double MaxYValue() override { return FMax; }
    double MinYValue() override { return FMin; }
    int Clicked(int X, int Y) override;
    void AddSampleValues(int NumValues, bool OnlyMandatory = false) override;
    int NumSampleValues() const override { return 1; }
    void PrepareForGallery() override;
    void GalleryChanged3D(bool Is3D) override;

    double Value();
    void SetValue(double AValue);
    TNotifyEvent OnChange;

    TSeriesPointer* Center() const { return FCenter.get(); }
    void SetCenter(const TSeriesPointer* Value);
    TSeriesPointer* EndPoint() const { return FEndPoint.get(); }
    void SetEndPoint(const TSeriesPointer* Value);
    TDuzPen* CirclePen() const { return FCirclePen.get(); }
    void SetCirclePen(const TDuzPen* Value);
    bool FullRepaint() const { return FFullRepaint; }
    void SetFullRepaint(bool Value) { SetBooleanProperty(FFullRepaint, Value); }
    double Maximum() const { return FMax; }
    void SetMaximum(double Value);
    double Minimum() const { return FMin; }
    void SetMinimum(double Value);
    int MinorTickDistance() const { return FMinorDistance; }
    void SetMinorTickDistance(int Value) { SetIntegerProperty(FMinorDistance, Value); }
    int HandDistance() const { return FDistance; }
    void SetHandDistance(int Value) { SetIntegerProperty(FDistance, Value); }
    THandStyle HandStyle() const { return FStyle; }
    void SetHandStyle(THandStyle Value);
    int HandWidth() const { return FHandWidth; }
    void SetHandWidth(int Value) { SetIntegerProperty(FHandWidth, Value); }
    bool LabelsInside() const { return FLabelsInside; }
    void SetLabelsInside(bool Value) { SetBooleanProperty(FLabelsInside, Value); }
    TGaugeShapeStyle ShapeStyle() const { return FShapeStyle; }
    void SetShapeStyle(TGaugeShapeStyle Value);
    double TotalAngle() const { return FAngle; }
    void SetTotalAngle(double Value) { SetDoubleProperty(FAngle, Value); }

    TChartAxis* Axis() const { return GetVertAxis(); }
    // Degrees of a value on the dial.
    double AngleOfValue(double V) const;
    static TPoint CalcPoint(double A, const TPoint& C, double RX, double RY);
    // The hand of the current value, from near the centre to near the rim.
    void CalcLinePoints(TPoint& From, TPoint& To);
    // True when a value change redraws the hand by XOR instead of the whole chart.
    bool ShouldDoXor() const;

private:
    void CustomizeChart();
    void DrawValueLine(bool Xor);
    int PointerSize(TSeriesPointer* P) const;

    double FAngle = 90;
    std::unique_ptr<TSeriesPointer> FCenter;
    std::unique_ptr<TDuzPen> FCirclePen;
    int FDistance = 3;
    std::unique_ptr<TSeriesPointer> FEndPoint;
    bool FFullRepaint = false;
    int FHandWidth = 0;
    bool FLabelsInside = true;
    double FMax = 100, FMin = 0;
    int FMinorDistance = 0;
    TGaugeShapeStyle FShapeStyle = gsSlice;
    THandStyle FStyle = hsLine;
    TPoint ICenter{0, 0};
    TCustomDuzPanel* ILastModifiedChart = nullptr;
};

void RegisterDuzGaugesUnit();
void UnRegisterDuzGaugesUnit();

}  // namespace duz
