// The analogue clock: a dial gauge whose three hands show a time of day.
#pragma once

#include "chart/gauges/DuzCircularGauge.h"

#include <memory>

class TTimer;

namespace duz {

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

void RegisterDuzClockGaugeUnit();
void UnRegisterDuzClockGaugeUnit();

}  // namespace duz
