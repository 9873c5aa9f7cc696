// Framed borders: three bands of brushes around a rectangle or circle, with shadow and
// emboss (the frames of the circled series such as pies, and of gauges).
#pragma once

#include "chart/canvas/DuzPen.h"
#include "chart/engine/DuzShape.h"

#include <array>
#include <memory>

namespace duz {

class TDuzShadow;
class TDuzEmboss;

// The brush of one frame band with its size (percent of the frame width).
class TFrameBrush : public TDuzBrush {
    DUZ_CLASS(TFrameBrush)
    DUZ_PUBLISH
public:
    explicit TFrameBrush(TNotifyEvent OnChangeEvent = nullptr) : TDuzBrush(std::move(OnChangeEvent)) {}
    void Assign(const TPersistent* Source) override;
    float Size() const { return FSize; }
    void SetSize(float Value);
    void InitSize(float Value) { FSize = IDefault = Value; }
    float DefaultSize() const { return IDefault; }

private:
    float FSize = 0;
    float IDefault = 0;
};

// Three concentric bands around a rectangle or circle, filling inwards, with shadow,
// emboss and an inside fill.
class TFramedBorder : public TDuzCustomShapeBrushPen {
    DUZ_CLASS(TFramedBorder)
    DUZ_PUBLISH
public:
    TFramedBorder();
    ~TFramedBorder() override;
    void Assign(const TPersistent* Source) override;
    // Older stored frames name their series ("ParentSeries"): read and skipped, never written.
    void DefineProperties(TFiler& Filer) override;

    bool Circled() const { return FCircled; }
    void SetCircled(bool Value);
    void SetDefaultCircled(bool Value) { DefaultCircled = Value; FCircled = Value; }
    TDuzEmboss* Emboss() const { return FEmboss.get(); }
    void SetEmboss(const TDuzShadow* Value);
    TDuzShadow* Shadow() const { return FShadow.get(); }
    void SetShadow(const TDuzShadow* Value);
    TFrameBrush* InnerBrush() const { return FInner.get(); }
    void SetInner(const TDuzBrush* Value);
    TFrameBrush* MiddleBrush() const { return FMiddle.get(); }
    void SetMiddle(const TDuzBrush* Value);
    TFrameBrush* OuterBrush() const { return FOuter.get(); }
    void SetOuter(const TDuzBrush* Value);
    int Width() const { return FWidth; }
    void SetWidth(int Value);

    // The frame width in pixels for R: the smaller side times Width percent.
    float CalcWidth(const TRect& R) const;
    // Paints the frame on the parent chart's canvas; the caller shrinks its own area by
    // Round(CalcWidth(R)) afterwards.
    virtual void Draw(const TRect& R);

    bool INoBrush = false;
    bool DefaultCircled = false;

protected:
    void DrawBrush(TDuzBrush* Band, const TRect& R);

    bool FCircled = false;
    std::unique_ptr<TDuzEmboss> FEmboss;
    std::unique_ptr<TFrameBrush> FInner, FMiddle, FOuter;
    std::unique_ptr<TDuzShadow> FShadow;
    int FWidth = 10;
};

// The bands as full circles or an arc, sized by three percentages; inside left empty.
class TCircularFrame : public TFramedBorder {
    DUZ_CLASS(TCircularFrame)
    DUZ_PUBLISH
public:
    TCircularFrame();
    void Assign(const TPersistent* Source) override;
    int RotationAngle() const { return FRotationAngle; }
    void SetRotationAngle(int Value);
    int TotalAngle() const { return FTotalAngle; }
    void SetTotalAngle(int Value);
    void Draw(const TRect& R) override;

    // Inner, middle and outer band widths, percent of the frame width.
    std::array<double, 3> FrameElementWidths{25, 60, 15};
    // Scales the widths to sum 100 (unchanged when they already do); drawing does it first.
    void RationaliseValues();

private:
    void DrawFullBrush(TFrameBrush* Band, const TRect& R);
    int FRotationAngle = 0;
    int FTotalAngle = 360;
};

}  // namespace duz
