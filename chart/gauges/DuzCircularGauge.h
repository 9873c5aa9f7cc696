// The dial gauge: a round or elliptic face in a ring frame, a scale along an arc drawn
// through the series' horizontal axis, value bands, any number of hands, a centre cap and
// an end point; and the analogue clock built on it.
#pragma once

#include "chart/gauges/DuzGaugeBase.h"

#include <QStringList>

#include <memory>

class TTimer;

namespace duz {

class TCircularFrame;
class TLinearGauge;
class TNumericGauge;

// A hand of a dial.
class TGaugeHand : public TGaugeSeriesPointer {
    DUZ_CLASS(TGaugeHand)
    DUZ_PUBLISH
public:
    explicit TGaugeHand(TChartSeries* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;

    // Tail behind the centre, percent of the radius.
    int Distance() const { return FDistance; }
    void SetDistance(int Value);
    // Length of the hand, percent of the radius.
    int Offset() const { return FOffset; }
    void SetOffset(int Value);
    double Value() const { return FValue; }
    void SetValue(double Value);

    // The hand's outline at Angle (degrees, as ValueToAngle gives it) from Center to EndP,
    // starting Off pixels behind the centre, moved by (dx, dy).
    std::vector<TPoint> CalcPoints(double Angle, const TPoint& Center, const TPoint& EndP, int Off, int dx,
                                   int dy) const;
    void Draw(double Angle, const TPoint& Center, const TPoint& EndP, int Off);
    using TGaugeSeriesPointer::Draw;

private:
    int FDistance = 30;
    int FOffset = 80;
    double FValue = 0;
};

class TGaugeHandItem : public TCollectionItem {
    DUZ_CLASS(TGaugeHandItem)
    DUZ_PUBLISH
public:
    TGaugeHandItem();
    ~TGaugeHandItem() override;
    void Assign(const TPersistent* Source) override;
    TGaugeHand* Format() const { return FFormat.get(); }
    void SetFormat(const TGaugeHand* Value);
    double Value() const { return FFormat->Value(); }
    void SetValue(double Value) { FFormat->SetValue(Value); }
    void BindTo(TChartSeries* Gauge);

private:
    std::unique_ptr<TGaugeHand> FFormat;
};

class TGaugeHands : public TOwnedCollection {
    DUZ_CLASS(TGaugeHands)
public:
    explicit TGaugeHands(TChartSeries* AGauge = nullptr);
    TGaugeHandItem* Items(int Index) const { return static_cast<TGaugeHandItem*>(TCollection::Items(Index)); }
    TGaugeHandItem* Add() { return static_cast<TGaugeHandItem*>(TCollection::Add()); }
    // A red hand at AValue.
    TGaugeHandItem* Add(double AValue);

protected:
    void Notify(TCollectionItem* Item, TCollectionNotification Action) override;

private:
    TChartSeries* FGauge;
};

class TCircularGauge : public TCustomGaugeMinMax {
    DUZ_CLASS(TCircularGauge)
    DUZ_PUBLISH
public:
    explicit TCircularGauge(TComponent* AOwner = nullptr);
    ~TCircularGauge() override;

    void Assign(const TPersistent* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("TCircularGaugeEditor"); }
    void SetParentChart(TCustomDuzPanel* Value) override;
    void DoBeforeDrawValues() override;
    void DrawAllValues() override;
    // The value's mark sits centred below the dial centre, two mark heights down.
    void DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition) override;
    TChartAxis* Axis() const override;

    // "Normal" first, then "Light", "Flat", "Facts": a caption's place is its variant index.
    static QStringList SubGalleryNames();
    static void SetSubGallery(TCircularGauge* Series, int Index);
    DUZ_SUB_GALLERY

    // --- settings
    TGaugeSeriesPointer* Center() const { return FCenter.get(); }
    void SetCenter(const TGaugeSeriesPointer* Value);
    TSeriesPointer* EndPoint() const { return FEndPoint.get(); }
    void SetEndPoint(const TSeriesPointer* Value);
    TGaugeHands* Hands();
    void SetHands(const TGaugeHands* Value);
    TGaugeHand* Hand();
    void SetHand(const TGaugeHand* Value);
    bool LabelsInside() const { return FLabelsInside; }
    void SetLabelsInside(bool Value) { SetBooleanProperty(FLabelsInside, Value); }
    bool RotateLabels() const { return FRotateLabels; }
    void SetRotateLabels(bool Value) { SetBooleanProperty(FRotateLabels, Value); }
    double TotalAngle() const { return FTotalAngle; }
    void SetTotalAngle(double Value);
    double RotationAngle() const { return FRotAngle; }
    void SetRotationAngle(double Value) { SetDoubleProperty(FRotAngle, Value); }
    bool Circled() const { return FCircled; }
    void SetCircled(bool Value);
    int DisplayTotalAngle() const;
    void SetDisplayTotalAngle(int Value);
    int DisplayRotationAngle() const;
    void SetDisplayRotationAngle(int Value);
    bool AutoPositionLinearGauge() const { return FAutoPositionLinear; }
    void SetAutoPositionLinearGauge(bool Value) { SetBooleanProperty(FAutoPositionLinear, Value); }
    bool AutoValueLinearGauge() const { return FAutoValueLinear; }
    void SetAutoValueLinearGauge(bool Value) { SetBooleanProperty(FAutoValueLinear, Value); }
    bool AutoPositionNumericGauge() const { return FAutoPositionNumeric; }
    void SetAutoPositionNumericGauge(bool Value) { SetBooleanProperty(FAutoPositionNumeric, Value); }
    bool AutoValueNumericGauge() const { return FAutoValueNumeric; }
    void SetAutoValueNumericGauge(bool Value) { SetBooleanProperty(FAutoValueNumeric, Value); }
    bool FillToSemiCircle() const { return FFillToSemiCircle; }
    void SetFillToSemiCircle(bool Value) { SetBooleanProperty(FFillToSemiCircle, Value); }
    int HandOffset() const { return const_cast<TCircularGauge*>(this)->Hand()->Offset(); }
    void SetHandOffset(int Value) { Hand()->SetOffset(Value); }

    // The embedded gauges, made on first read (inactive until switched on).
    TLinearGauge* LinearGauge();
    bool HasLinearGauge() const { return FLinearGauge != nullptr; }
    void SetLinearGauge(TLinearGauge* Value);
    TNumericGauge* NumericGauge();
    bool HasNumericGauge() const { return FNumericGauge != nullptr; }
    void SetNumericGauge(TNumericGauge* Value);
    TRect CalcLinearGaugeBounds();
    TRect CalcNumericGaugeBounds();

    // --- geometry of the last drawing
    int XRadius() const { return FXRadius; }
    int YRadius() const { return FYRadius; }
    TPoint CenterPoint() const { return ICenter; }
    int CircleXCenter() const { return (IOrigRect.Left + IOrigRect.Right) / 2; }
    int CircleYCenter() const { return (IOrigRect.Top + IOrigRect.Bottom) / 2; }
    double StartAngle() const { return IStartAngle; }
    // Screen angle (degrees, clockwise from 3 o'clock, less 90) of a value.
    double CalcValue(double V) const;
    // Angle (degrees) of a value relative to Minimum, for CalcPoint.
    double ValueToAngle(double X) const;
    static TPoint CalcPoint(double A, const TPoint& C, double RX, double RY);
    int CalcDistance(int Percent) const;
    TPoint CalcPointMaxDistance(int Percent, double Angle) const;
    virtual QString GetLabel(double Value) const;

protected:
    void CalcOrigRect() override;
    TFramedBorder* CreateFrame() override;
    void DrawFace() override;
    void DoSetGaugePalette(std::span<const TColor> Palette) override;
    void SetValues() override;
    void DrawAxis() override;
    void DrawColorLine(TGaugePointerRange* Range) override;
    void DrawHand() override;
    void SetAxisOnce() override;
    void DoSetMinimum(double Value) override;
    virtual void DrawCenter();
    void CalcRadius();
    TCircularFrame* CircularFrame();
    void Notification(TComponent* AComponent, TOperation Operation) override;

    TPoint ICenter{0, 0};
    double IStartAngle = 0;
    int FXRadius = 0, FYRadius = 0;

private:
    void DrawMajorTicks(TChartAxis* Axis, double Increment, int L, int M);
    void DrawMinorTicks(TChartAxis* Axis, double Increment, int L, int M);
    template <class G>
    G* MakeEmbedded(std::unique_ptr<G>& Slot);

    std::unique_ptr<TGaugeSeriesPointer> FCenter;
    std::unique_ptr<TSeriesPointer> FEndPoint;
    std::unique_ptr<TGaugeHands> FHands;
    bool FLabelsInside = true;
    bool FRotateLabels = true;
    double FTotalAngle = 300;
    bool FCircled = true;
    double FRotAngle = 0;
    std::unique_ptr<TNumericGauge> FNumericGauge;
    std::unique_ptr<TLinearGauge> FLinearGauge;
    std::vector<std::unique_ptr<TChartAxis>> FEmbeddedAxes;
    bool FAutoPositionNumeric = true;
    bool FAutoValueNumeric = true;
    bool FAutoPositionLinear = true;
    bool FAutoValueLinear = true;
    bool FFillToSemiCircle = true;
};

enum TClockGaugeStyle { cgsDecimal, cgsRoman };

// An analogue clock: hours, minutes and seconds on a 12-hour dial, from the system clock
// or a fixed time.
class TClockGauge : public TCircularGauge {
    DUZ_CLASS(TClockGauge)
    DUZ_PUBLISH
public:
    explicit TClockGauge(TComponent* AOwner = nullptr);
    ~TClockGauge() override;

    void Loaded() override;
    void SetActive(bool Value) override;
    void SetParentChart(TCustomDuzPanel* Value) override;
    QString GetLabel(double Value) const override;

    bool CustomTime() const { return FCustomTime; }
    void SetCustomTime(bool Value);
    bool SnapToSeconds() const { return FSnap; }
    void SetSnapToSeconds(bool Value);
    TClockGaugeStyle Style() const { return FStyle; }
    void SetStyle(TClockGaugeStyle Value);
    // The time shown: the current one unless CustomTime.
    double Time() const;
    void SetTime(double Value);
    // The three hands; a clock that holds fewer (read so from a file, or given so by code)
    // answers nullptr for those it lacks.
    TGaugeHand* Hours() { return HandAt(0); }
    TGaugeHand* Minutes() { return HandAt(1); }
    TGaugeHand* Seconds() { return HandAt(2); }
    ::TTimer* Timer() const { return FTimer.get(); }
    // Moves the hands to Time.
    void TimerExpired();

private:
    TGaugeHand* HandAt(int Index);
    void AddHands();

    bool FCustomTime = false;
    bool FSnap = true;
    TClockGaugeStyle FStyle = cgsRoman;
    mutable double FTime = 0;
    std::unique_ptr<::TTimer> FTimer;
};

extern const TEnumType TClockGaugeStyleType;

// Registers the circular gauge and the clock.
void RegisterDuzCircularGaugeUnit();
void UnRegisterDuzCircularGaugeUnit();

}  // namespace duz
