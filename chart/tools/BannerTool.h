// An annotation whose text scrolls sideways through its box like a ticker and can blink.
#pragma once

#include "chart/tools/DuzTools.h"

namespace duz {

// sdRightLeft counts the scroll position down from 0, sdLeftRight counts it up.
enum TScrollDirection { sdRightLeft, sdLeftRight };
extern const TEnumType TScrollDirectionType;

class TBannerTool : public TAnnotationTool {
    DUZ_CLASS(TBannerTool)
    DUZ_PUBLISH
public:
    explicit TBannerTool(TComponent* AOwner = nullptr);
    ~TBannerTool() override;
    void Assign(const TPersistent* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("TBannerEditor"); }
    void ChartEvent(TChartToolEvent AEvent) override;
    QString Description() const override;
    QString LongDescription() const override;
    // Horizontal shift of the text, derived from the scroll position; 0 while scrolling is off.
    int GetXOffset() override;

    bool Blink() const;
    void SetBlink(bool Value);
    int BlinkDelayOff() const { return FBlinkDelayOff; }
    // Only the field is set here and in SetBlinkDelayOn; the timer takes a new delay when
    // BlinkTick next sets its interval.
    void SetBlinkDelayOff(int Value) { FBlinkDelayOff = Value; }
    int BlinkDelayOn() const { return FBlinkDelayOn; }
    void SetBlinkDelayOn(int Value) { FBlinkDelayOn = Value; }
    bool Scroll() const;
    void SetScroll(bool Value);
    int ScrollDelay() const;
    void SetScrollDelay(int Value);
    TScrollDirection ScrollDirection() const { return FDirection; }
    void SetScrollDirection(TScrollDirection Value);
    int ScrollStep() const { return FStep; }
    // A step below 1 becomes 1, so each scroll tick moves the text and the direction alone decides
    // the sign.
    void SetScrollStep(int Value) { FStep = std::max(1, Value); }

    ::TTimer* ScrollTimer() const { return FScrollTimer.get(); }
    ::TTimer* BlinkTimer() const { return FBlinkTimer.get(); }
    bool Shown() const { return FShown; }
    int Position() const { return FPosition; }

private:
    void ScrollTick();
    void BlinkTick();
    void RepaintIfActive();
    int FBlinkDelayOff = 1000, FBlinkDelayOn = 1000;
    TScrollDirection FDirection = sdRightLeft;
    int FStep = 5;
    // Distance scrolled in the current pass: 0 up to twice the width for sdLeftRight, 0 down to
    // minus twice the width for sdRightLeft.
    int FPosition = 0;
    // The blink phase; ChartEvent passes events on only while it is true.
    bool FShown = true;
    // These timers also hold the Blink, Scroll and ScrollDelay settings, so they must exist for
    // the tool's whole life.
    std::unique_ptr<::TTimer> FScrollTimer, FBlinkTimer;
};

}  // namespace duz
