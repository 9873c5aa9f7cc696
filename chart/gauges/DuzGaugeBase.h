// What the numeric, linear, circular, clock and knob gauges share: a series holding one
// value with a face, an optional frame and a 24-colour palette, laid out with the other
// gauges of its chart; and the min/max gauge with its scale, ticks, hand and coloured
// value bands.
#pragma once

#include "chart/engine/ChartSeries.h"
#include "chart/engine/SeriesPointer.h"

#include <array>
#include <memory>
#include <span>
#include <vector>

namespace duz {

class TDuzShape;
class TFramedBorder;
class TCanvas3D;
class TDuzAnimate;
class TNumberAnimation;

// The gauges' palettes of 24 colours (index 0 first).
using TGaugePalette = std::array<TColor, 24>;
extern const TGaugePalette LCDPalette;
extern const TGaugePalette LEDPalette;
extern const TGaugePalette BlackPalette;
extern const TGaugePalette BluesPalette;

class TCustomGauge : public TChartSeries {
    DUZ_CLASS(TCustomGauge)
    DUZ_PUBLISH
public:
    explicit TCustomGauge(TComponent* AOwner = nullptr);
    ~TCustomGauge() override;

    void Assign(const TPersistent* Source) override;
    void SetParentChart(TCustomDuzPanel* Value) override;
    void DrawAllValues() override;
    // 0 inside the gauge's rectangle of the last drawing, else -1.
    int Clicked(int X, int Y) override;
    bool UseAxis() const override { return false; }
    void GalleryChanged3D(bool Is3D) override;
    // The gallery's gauges swing between 0 and 100 (unless IGalleryStatic).
    void PrepareForGallery() override;
    TNumberAnimation* GalleryAnimation() const { return IAnimation.get(); }

    // The value is the first point's Y; an equal value changes nothing.
    double Value() const;
    void SetValue(double AValue) { DoSetValue(AValue); }
    TNotifyEvent OnChange;

    // When not empty, the gauge's rectangle instead of its slot in the shared layout.
    TRect CustomBounds() const { return FCustomBounds; }
    void SetCustomBounds(const TRect& Value) { FCustomBounds = Value; }
    TDuzShape* Face() const { return FFace.get(); }
    void SetFace(const TDuzShape* Value);
    // Made on first use; a null frame frees it.
    TFramedBorder* Frame();
    bool HasFrame() const { return FFrame != nullptr; }
    void SetFrame(const TFramedBorder* Value);

    void SetGaugePalette(std::span<const TColor> Palette) { DoSetGaugePalette(Palette); }
    const std::vector<TColor>& GaugeColorPalette() const { return FPalette; }
    // The palette entry (the last one for an index beyond it), or the chart's colour.
    TColor GetPaletteColor(int Index) const;

    // The gauge's outer rectangle and the rectangle inside its frame, of the last drawing.
    TRect IOrigRect{0, 0, 0, 0};
    TRect INewRect{0, 0, 0, 0};
    // The circular family: gauges that are all circled sit side by side in a wide chart.
    bool ICircled = false;
    // No gallery animation.
    bool IGalleryStatic = false;
    // The automatic layout into IOrigRect: ChartRect less the frame's effects, then this
    // gauge's slot (or CustomBounds).
    void CalcLayoutRect();

protected:
    virtual void CalcOrigRect();
    virtual TFramedBorder* CreateFrame();
    virtual void DrawFace();
    virtual void DoSetGaugePalette(std::span<const TColor> Palette);
    virtual void DoSetValue(double AValue);
    // The frame's inset of this drawing.
    virtual void SetValues();
    bool Destroying() const { return ComponentState() & csDestroying; }

private:
    std::unique_ptr<TDuzShape> FFace;
    std::unique_ptr<TFramedBorder> FFrame;
    // The player outlives its animation, which leaves the player's list when freed.
    std::unique_ptr<TDuzAnimate> IAnimate;
    std::unique_ptr<TNumberAnimation> IAnimation;
    TRect FCustomBounds{0, 0, 0, 0};
    std::vector<TColor> FPalette;
};

enum TGaugePointerStyles { gpHand, gpCenter, gpTick, gpMinorTick, gpColorLine };
extern const TEnumType TGaugePointerStylesType;

// A pointer drawn by a gauge: its hand, centre, ticks or a value band.
class TGaugeSeriesPointer : public TSeriesPointer {
    DUZ_CLASS(TGaugeSeriesPointer)
    DUZ_PUBLISH
public:
    explicit TGaugeSeriesPointer(TChartSeries* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;

    TGaugePointerStyles GaugeStyle() const { return FGaugeStyle; }
    void SetGaugeStyle(TGaugePointerStyles Value);

    // Ticks fill the quadrilateral P3, P2, P5, P1 (P1 and P3 on one side, P2 and P5 on
    // the other); other styles draw the pointer shape at P4 (a minor tick as a circle).
    void Draw(const TPoint& P0, const TPoint& P1, const TPoint& P2, const TPoint& P3, const TPoint& P4,
              const TPoint& P5);
    using TSeriesPointer::Draw;

private:
    TGaugePointerStyles FGaugeStyle = gpHand;
};

// A coloured band from StartValue to EndValue.
class TGaugePointerRange : public TGaugeSeriesPointer {
    DUZ_CLASS(TGaugePointerRange)
    DUZ_PUBLISH
public:
    explicit TGaugePointerRange(TChartSeries* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;

    double StartValue() const { return FStartValue; }
    void SetStartValue(double Value);
    double EndValue() const { return FEndValue; }
    void SetEndValue(double Value);
    // Inset from the gauge's outer radius, percent of the radius.
    int Position() const { return FPosition; }
    void SetPosition(int Value);
    bool Spiralled() const { return FSpiralled; }
    void SetSpiralled(bool Value);

    // The arc band between two screen angles (degrees, clockwise from 3 o'clock) on the
    // circle inscribed in Rect; nothing for a span of a degree or less.
    void Draw(double StartAngle, double EndAngle, const TRect& Rect);
    // The band's outline as Draw fills it (outer edge forwards, inner edge back).
    std::vector<TPointFloat> BandPoints(double StartAngle, double EndAngle, const TRect& Rect) const;
    using TGaugeSeriesPointer::Draw;

private:
    double FEndValue = 0;
    int FPosition = 50;
    bool FSpiralled = true;
    double FStartValue = 0;
};

class TGaugeRange : public TCollectionItem {
    DUZ_CLASS(TGaugeRange)
    DUZ_PUBLISH
public:
    TGaugeRange();
    ~TGaugeRange() override;
    void Assign(const TPersistent* Source) override;

    TGaugePointerRange* Format() const { return FFormat.get(); }
    void SetFormat(const TGaugePointerRange* Value);
    double StartValue() const;
    void SetStartValue(double Value);
    double EndValue() const;
    void SetEndValue(double Value);
    // The format now belongs to this gauge (and draws on its chart).
    void BindTo(TChartSeries* Gauge);

private:
    std::unique_ptr<TGaugePointerRange> FFormat;
};

// Gives a collection item's format to Gauge: a copy made with the gauge as its owner.
template <class F>
void BindGaugeFormat(std::unique_ptr<F>& Format, TChartSeries* Gauge)
{
    if (Format->ParentSeries() == Gauge)
        return;
    auto format = std::make_unique<F>(Gauge);
    format->Assign(Format.get());
    format->SetParent(Gauge ? Gauge->ParentPanel() : nullptr);
    Format = std::move(format);
}

class TGaugeRanges : public TOwnedCollection {
    DUZ_CLASS(TGaugeRanges)
public:
    explicit TGaugeRanges(TChartSeries* AGauge = nullptr);
    TGaugeRange* Items(int Index) const { return static_cast<TGaugeRange*>(TCollection::Items(Index)); }
    TGaugeRange* Add() { return static_cast<TGaugeRange*>(TCollection::Add()); }
    // A new band; a second or later one first takes the formatting of the first.
    TGaugeRange* Add(double StartValue, double EndValue, TColor Color);
    TChartSeries* Gauge() const { return FGauge; }

protected:
    void Notify(TCollectionItem* Item, TCollectionNotification Action) override;

private:
    TChartSeries* FGauge;
};

class TChartAxis;

// A gauge with a scale from Minimum to Maximum drawn through one of its chart's axes.
class TCustomGaugeMinMax : public TCustomGauge {
    DUZ_CLASS(TCustomGaugeMinMax)
    DUZ_PUBLISH
public:
    explicit TCustomGaugeMinMax(TComponent* AOwner = nullptr);
    ~TCustomGaugeMinMax() override;

    void Assign(const TPersistent* Source) override;
    void SetParentChart(TCustomDuzPanel* Value) override;
    void DrawAllValues() override;
    void AddSampleValues(int NumValues, bool OnlyMandatory = false) override;
    void PrepareForGallery() override;

    bool AllowDrag() const { return FAllowDrag; }
    void SetAllowDrag(bool Value) { SetBooleanProperty(FAllowDrag, Value); }
    TGaugeRanges* AxisRanges() const { return FAxisRanges.get(); }
    void SetAxisRanges(const TGaugeRanges* Value);
    TGaugeRanges* Ranges() const { return FRanges.get(); }
    void SetRanges(const TGaugeRanges* Value);
    // Ranges 0 and 1, made (with the green line first) when missing.
    TGaugePointerRange* GreenLine();
    void SetGreenLine(const TGaugePointerRange* Value);
    TGaugePointerRange* RedLine();
    void SetRedLine(const TGaugePointerRange* Value);
    TGaugeSeriesPointer* Hand() const { return FHand.get(); }
    void SetHand(const TGaugeSeriesPointer* Value);
    bool Horizontal() const { return FHorizontal; }
    void SetHorizontal(bool Value);
    double Maximum() const { return FMaximum; }
    void SetMaximum(double Value) { DoSetMaximum(Value); }
    double Minimum() const { return FMinimum; }
    void SetMinimum(double Value) { DoSetMinimum(Value); }
    int MinorTickDistance() const { return FMinorDist; }
    void SetMinorTickDistance(int Value) { SetIntegerProperty(FMinorDist, Value); }
    TGaugeSeriesPointer* MinorTicks() const { return FMinorTicks.get(); }
    void SetMinorTicks(const TGaugeSeriesPointer* Value);
    TGaugeSeriesPointer* Ticks() const { return FTicks.get(); }
    void SetTicks(const TGaugeSeriesPointer* Value);

    // The axis that draws the scale.
    virtual TChartAxis* Axis() const = 0;
    // Maximum - Minimum of the last drawing.
    double IRange = 0;

protected:
    void DoSetGaugePalette(std::span<const TColor> Palette) override;
    void SetValues() override;
    virtual void DoSetMaximum(double Value);
    virtual void DoSetMinimum(double Value);
    virtual void DrawAxis() = 0;
    virtual void DrawAxisMinorTick(const TPoint& P0, const TPoint& P1);
    virtual void DrawAxisTick(const TPoint& P0, const TPoint& P1, const TPoint& P2, const TPoint& P3,
                              const TPoint& P4, const TPoint& P5);
    virtual void DrawColorLine(TGaugePointerRange* Range) {}
    virtual void DrawHand() {}
    // Styles the axis once: line, title and bold labels in the palette's colours.
    virtual void SetAxisOnce();
    void DrawColorLines();
    bool IAxisDone = false;
    // The scale is on the horizontal axis whatever Horizontal says (the dials).
    bool IScaleOnHorizAxis = false;

private:
    bool FAllowDrag = true;
    std::unique_ptr<TGaugeRanges> FAxisRanges;
    std::unique_ptr<TGaugeSeriesPointer> FHand;
    bool FHorizontal = true;
    double FMaximum = 0;
    double FMinimum = 0;
    int FMinorDist = 0;
    std::unique_ptr<TGaugeSeriesPointer> FMinorTicks;
    std::unique_ptr<TGaugeRanges> FRanges;
    std::unique_ptr<TGaugeSeriesPointer> FTicks;
};

// The most ticks a gauge scale draws: a finer increment over the range draws none.
constexpr int DuzMaxGaugeTicks = 10000;
// The number of ticks of a scale from 0 to Range by Increment (both ends included unless
// IncludeEnd is false), or 0 when there would be more than DuzMaxGaugeTicks.
int GaugeTickCount(double Range, double Increment, bool IncludeEnd);
// The minor ticks between two majors StepPixels apart that a scale draws: more than about
// two a pixel fall on each other, and a count read from a file can run to billions.
int GaugeMinorTickCount(int Count, double StepPixels);

// The point at angle A (radians) on the ellipse of radii (RX, RY) round C, as the dials
// place it: (C.X - RX cos A, C.Y - RY sin A).
TPoint GaugeCalcPoint(double A, const TPoint& C, double RX, double RY);

// Removes the properties every gauge leaves unpublished from a publisher's list.
void RemoveGaugeHiddenProperties(TPublisher& p);
// Publishes XLabelsSource again (the gauges that show labels keep it).
void PublishGaugeXLabelsSource(TPublisher& p);

}  // namespace duz
