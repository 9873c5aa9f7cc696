// A short fade over the chart: fading in, the chart emerges from a plain colour; fading
// out, it dissolves into it. A timer blends the chart's picture with the colour in growing
// steps and draws the result over the chart without repainting it.
#pragma once

#include "chart/engine/ChartLists.h"

#include <memory>

class TTimer;

namespace duz {

class TBitmap;

enum TFaderStyle { fsFadeIn, fsFadeOut };
extern const TEnumType TFaderStyleType;

class TFaderTool : public TDuzCustomTool {
    DUZ_CLASS(TFaderTool)
    DUZ_PUBLISH
public:
    explicit TFaderTool(TComponent* AOwner = nullptr);
    ~TFaderTool() override;
    void Assign(const TPersistent* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("TFaderEditor"); }
    QString Description() const override;
    QString LongDescription() const override;

    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    int InitialDelay() const { return FInitialDelay; }
    void SetInitialDelay(int Value) { FInitialDelay = Value; }
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool Value) { FParentColor = Value; }
    double Speed() const { return FSpeed; }
    void SetSpeed(double Value) { FSpeed = Value; }
    TFaderStyle Style() const { return FStyle; }
    void SetStyle(TFaderStyle Value) { FStyle = Value; }
    TNotifyEvent OnStop;

    void Start();
    void Stop();
    ::TTimer* Timer() const { return FTimer.get(); }
    // The colour the fade blends with: the parent control's when asked and there is one.
    TColor FadeColor() const;
    // The last frame drawn over the chart (nullptr before the first).
    TBitmap* FadeBitmap() const { return FBitmap.get(); }
    double Transparency() const { return FTransp; }

private:
    void TimerTick();
    TColor FColor = 0;
    int FInitialDelay = 100;
    bool FParentColor = false;
    double FSpeed = 3.0;
    TFaderStyle FStyle = fsFadeIn;
    std::unique_ptr<::TTimer> FTimer;
    std::unique_ptr<TBitmap> FBitmap;
    double FTransp = 0;
    bool FInitial = false;
};

}  // namespace duz
