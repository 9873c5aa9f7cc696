#pragma once

#include "chart/engine/ChartSeries.h"
#include "chart/series/PieGeometry.h"
#include "chart/series/PieMarks.h"

#include <memory>

#include <vector>

namespace duz {

class TCircularFrame;

// Points as the slices of a pie; the smallest may be gathered into one "Other" slice.
class TPieSeries : public TChartSeries {
    DUZ_CLASS(TPieSeries)
    DUZ_PUBLISH
public:
    explicit TPieSeries(TComponent* AOwner = nullptr);
    ~TPieSeries() override;

    QString GetEditorClass() const override { return QStringLiteral("TPieSeriesEditor"); }
    bool UseAxis() const override { return false; }
    bool AssociatedToAxis(const TChartAxis*) const override { return true; }

    int AngleSize() const { return FAngleSize; }
    void SetAngleSize(int Value) { SetIntegerProperty(FAngleSize, Value); }
    int RotationAngle() const { return FRotationAngle; }
    void SetRotationAngle(int Value);
    int ExplodeBiggest() const { return FExplodeBiggest; }
    void SetExplodeBiggest(int Value) { SetIntegerProperty(FExplodeBiggest, Value); }
    int ExplodedSlice(int Index) const;
    void SetExplodedSlice(int Index, int Value);
    bool Circled() const { return FCircled; }
    void SetCircled(bool Value) { SetBooleanProperty(FCircled, Value); }

    // The "Other" slice options.
    TPieOtherStyle OtherStyle() const { return FOtherStyle; }
    void SetOtherStyle(TPieOtherStyle Value);
    double OtherValue() const { return FOtherValue; }
    void SetOtherValue(double Value) { SetDoubleProperty(FOtherValue, Value); }
    QString OtherText() const { return FOtherText; }
    void SetOtherText(const QString& Value) { FOtherText = Value; }
    TColor OtherColor() const { return FOtherColor; }
    void SetOtherColor(TColor Value) { FOtherColor = Value; }

    bool IsGrouped(int ValueIndex) const { return XValues()->GetValue(ValueIndex) == -1; }
    int OtherIndex() const;
    const TPieAngle& Angle(int ValueIndex);
    TRect CircleRect() const { return FCircleRect; }
    int XRadius() const { return FXRadius; }
    int YRadius() const { return FYRadius; }
    int CircleXCenter() const { return FXCenter; }
    int CircleYCenter() const { return FYCenter; }

    // Mark options and placement of the marks around (or inside) their slices.
    TPieMarks& PieMarks() { return FPieMarks; }
    void DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition) override;
    void DrawMarks() override;

    // The decorative frame around the circle, made on first use (hidden at first).
    TCircularFrame* Frame();
    bool HasFrame() const { return FFrame != nullptr; }
    void SetFrame(const TCircularFrame* Value);

    void DoBeforeDrawChart() override;
    void DrawValue(int ValueIndex) override;
    int Clicked(int X, int Y) override;
    void Clear() override;

private:
    void CheckAngles();
    void CalcCircle();
    std::vector<TPoint> SlicePolygon(int ValueIndex);

    int FAngleSize = 360;
    int FRotationAngle = 0;
    int FExplodeBiggest = 0;
    bool FCircled = true;
    TPieOtherStyle FOtherStyle = TPieOtherStyle::poNone;
    double FOtherValue = 0;
    QString FOtherText;
    TColor FOtherColor = 0x20000000;
    std::vector<int> FExploded;
    std::vector<TPieAngle> FAngles;
    TRect FCircleRect{0, 0, 0, 0};
    int FXRadius = 0, FYRadius = 0, FXCenter = 0, FYCenter = 0;
    int FBiggest = -1;
    TPieMarks FPieMarks;
    std::unique_ptr<TCircularFrame> FFrame;
    bool FAutoMarkPointer = false;
    void DrawFrame();
};

} // namespace duz
