// Polar series that stay flat: the wind rose with compass labels, the clock with its
// hands, and the rose whose points are petals, optionally stacked.
#pragma once

#include "chart/polar/DuzPolar.h"

#include <array>
#include <functional>
#include <memory>

class TTimer;

namespace duz {

class TClockSeries;

// A polar series that never shows in 3D.
class TCustom2DPolarSeries : public TCustomPolarSeries {
    DUZ_CLASS(TCustom2DPolarSeries)
public:
    using TCustomPolarSeries::TCustomPolarSeries;
    void GalleryChanged3D(bool Is3D) override;
    void PrepareForGallery() override;
};

// A polar line chart whose angle labels are compass points (rotated so 0 is north).
class TWindRoseSeries : public TCustom2DPolarSeries {
    DUZ_CLASS(TWindRoseSeries)
    DUZ_PUBLISH
public:
    explicit TWindRoseSeries(TComponent* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("TWindRoseEditor"); }
    double GetxValue(int ValueIndex) const override;
    QString GetCircleLabel(double Angle, int Index) override;
    void PrepareForGallery() override;
    // The polar variants, then "Mirrored".
    static QStringList SubGalleryNames();
    static void SetSubGallery(TWindRoseSeries* Series, int Index);
    DUZ_SUB_GALLERY
    // The compass text of an angle, empty for angles between the named ones.
    static QString CompassLabel(double Angle);

    bool MirrorAngles() const { return FMirrorAngles; }
    void SetMirrorAngles(bool Value) { SetBooleanProperty(FMirrorAngles, Value); }
    bool MirrorLabels() const { return FMirrorLabels; }
    void SetMirrorLabels(bool Value) { SetBooleanProperty(FMirrorLabels, Value); }

private:
    bool FMirrorAngles = false;
    bool FMirrorLabels = false;
};

// One hand of a clock: an arrow from the centre.
class TClockHand : public TDuzCustomShapeBrushPen {
    DUZ_CLASS(TClockHand)
    DUZ_PUBLISH
public:
    explicit TClockHand(TClockSeries* ASeries = nullptr);
    void Assign(const TPersistent* Source) override;

    // Width of the shaft, percent of Width.
    int Arrow() const { return FArrow; }
    void SetArrow(int Value) { Change(FArrow, Value); }
    // Length of the head in pixels.
    int Height() const { return FHeight; }
    void SetHeight(int Value) { Change(FHeight, Value); }
    // The tip lies at (Size / 100 + 1) * radius / 2 from the centre.
    int Size() const { return FSize; }
    void SetSize(int Value) { Change(FSize, Value); }
    // Width of the head at its base in pixels.
    int Width() const { return FWidth; }
    void SetWidth(int Value) { Change(FWidth, Value); }

private:
    void Change(int& Field, int Value);
    int FArrow = 50;
    int FHeight = 0;
    int FSize = 0;
    int FWidth = 0;
    TClockSeries* ISeries;
};

enum TClockSeriesStyle { cssDecimal, cssRoman };
extern const TEnumType TClockSeriesStyleType;

using TClockSeriesGetTimeEvent = std::function<void(TClockSeries* Sender, double& ATime)>;

// An analogue clock face. It ticks every second while it is active and shows the current
// time; a custom time stops it. While it is active its chart's axes are hidden.
class TClockSeries : public TCustom2DPolarSeries {
    DUZ_CLASS(TClockSeries)
    DUZ_PUBLISH
public:
    explicit TClockSeries(TComponent* AOwner = nullptr);
    ~TClockSeries() override;

    QString GetEditorClass() const override { return QStringLiteral("TClockEditor"); }
    void SetActive(bool Value) override;
    void SetParentChart(TCustomDuzPanel* Value) override;
    void AssignFormatting(const TChartSeries* Source) override;
    void DoBeforeDrawValues() override;
    void DrawAllValues() override;
    int CountLegendItems() const override { return 1; }
    TColor LegendItemColor(int) const override { return clNone; }
    QString LegendString(int LegendIndex, TLegendTextStyle Style) const override;
    QString GetCircleLabel(double Angle, int Index) override;
    void PrepareForGallery() override;
    int NumSampleValues() const override { return 1; }

    // The time shown: now, or the custom time, as OnGetTime changes it.
    double ClockTime() const;
    // The angle (degrees, counter-clockwise from the top) of each hand at a time.
    static void HandAngles(double Time, double& Hours, double& Minutes, double& Seconds);

    TSeriesPointer* Center() const { return FCenter.get(); }
    void SetCenter(const TSeriesPointer* Value);
    bool CustomTime() const { return FCustomTime; }
    void SetCustomTime(bool Value);
    TClockHand* Hours() const { return FHours.get(); }
    void SetHours(const TClockHand* Value);
    TClockHand* Minutes() const { return FMinutes.get(); }
    void SetMinutes(const TClockHand* Value);
    TClockHand* Seconds() const { return FSeconds.get(); }
    void SetSeconds(const TClockHand* Value);
    TDuzPen* PenHours() const;
    void SetPenHours(const TDuzPen* Value);
    TDuzPen* PenMinutes() const;
    void SetPenMinutes(const TDuzPen* Value);
    TDuzPen* PenSeconds() const;
    void SetPenSeconds(const TDuzPen* Value);
    TClockSeriesStyle Style() const { return FStyle; }
    void SetStyle(TClockSeriesStyle Value);
    double Time() const { return ClockTime(); }
    // Shows this time from now on (the clock stops).
    void SetTime(double Value);
    ::TTimer* Timer() const { return ITimer.get(); }

    TClockSeriesGetTimeEvent OnGetTime;

private:
    friend class TClockHand;
    void TimerExpired();
    void UpdateTimer();
    void CustomizeChart();
    void ResetAxes();
    void TryDrawHand(TClockHand* Hand, double Angle);

    std::unique_ptr<TSeriesPointer> FCenter;
    bool FCustomTime = false;
    std::unique_ptr<TClockHand> FHours, FMinutes, FSeconds;
    TClockSeriesStyle FStyle = cssRoman;
    mutable double FTime = 0;
    bool OldAxesVisible = true;
    bool ICustomized = false;
    std::unique_ptr<::TTimer> ITimer;
};

enum TMultiRose { mrNone, mrStacked };
extern const TEnumType TMultiRoseType;

// A polar series whose points are petals: the wedge from each point's angle to the next
// at the point's value; stacked roses put each petal on top of the roses before it.
class TRoseSeries : public TPolarSeries {
    DUZ_CLASS(TRoseSeries)
    DUZ_PUBLISH
public:
    explicit TRoseSeries(TComponent* AOwner = nullptr);
    QString GetEditorClass() const override { return QStringLiteral("TRoseSeriesEditor"); }
    void DoBeforeDrawChart() override;
    void DrawValue(int ValueIndex) override;
    double MaxXValue() override;
    double MaxYValue() override;
    double MinXValue() override;
    double MinYValue() override;
    int CalcXPos(int ValueIndex) override;
    int CalcYPos(int ValueIndex) override;
    int Clicked(int X, int Y) override;

    // The screen X or Y of the point at the angle of AngleIndex with the (stacked) value
    // of ValueIndex, on the full circle radii.
    int PointOrigin(int AngleIndex, int ValueIndex, bool IncludeSelf, bool IsX);
    // The petal of a point: inner corner, outer corners at this and the next angle, inner
    // corner at the next angle. False when the series has fewer than two points.
    bool CalcPolygon(int ValueIndex, std::array<TPoint, 4>& Points);

    TMultiRose MultiRose() const { return FMultiRose; }
    void SetMultiRose(TMultiRose Value);

private:
    double StackedValue(int ValueIndex, bool IncludeSelf) const;
    TMultiRose FMultiRose = mrNone;
    int IFirst = -1;
};

void RegisterDuzRoseUnit();
void UnRegisterDuzRoseUnit();

}  // namespace duz
