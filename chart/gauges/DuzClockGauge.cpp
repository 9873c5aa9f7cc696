/*
 * Shows the time of day on a circular gauge whose scale runs from 1 to 13 over a full turn, so one
 * scale unit is one hour. A timer calls TimerExpired, which reads Time, splits it into parts and
 * sets the hands in scale units. Time follows the system clock until SetTime or SetCustomTime
 * fixes it. The constructor builds the hands and then the timer before its first TimerExpired
 * call, which switches that timer and moves those hands.
 */
#include "chart/gauges/DuzClockGauge.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/DuzShape.h"
#include "platform/text/Format.h"
#include "platform/ui/ExtControls.h"

#include <cmath>

namespace duz {

const TEnumType TClockGaugeStyleType{"TClockGaugeStyle", {"cgsDecimal", "cgsRoman"}};

void TClockGauge::Publish(TPublisher& p)
{
    using G = TClockGauge;
    auto b = p.For<G>();
    b.Boolean("CustomTime", &G::CustomTime, &G::SetCustomTime).Default(0);
    b.Boolean("SnapToSeconds", &G::SnapToSeconds, &G::SetSnapToSeconds).Default(1);
    b.Enum("Style", TClockGaugeStyleType, &G::Style, &G::SetStyle).Default(cgsRoman);
    // Only a fixed time is stored. Reading it back goes through SetTime, which turns CustomTime
    // on.
    b.Float("Time", &G::Time, &G::SetTime).StoredBy<G>([](const G& g) { return g.CustomTime(); });
}
DUZ_IMPLEMENT_CLASS(TClockGauge, TCircularGauge)

TClockGauge::TClockGauge(TComponent* AOwner) : TCircularGauge(AOwner)
{
    IGalleryStatic = true;
    Face()->SetVisible(false);
    EndPoint()->SetVisible(false);
    Center()->Gradient()->SetDirection(gdRadial);
    Center()->SetHorizSize(8);
    Center()->SetVertSize(8);
    AddHands();
    SetTotalAngle(360);
    SetRotationAngle(210);
    SetRotateLabels(false);
    SetMinimum(1);
    SetMaximum(13);
    Ranges()->Clear();
    FTimer = std::make_unique<::TTimer>(nullptr);
    FTimer->SetInterval(1000);
    FTimer->SetEnabled(true);
    FTimer->OnTimer = [this](::TObject*) { TimerExpired(); };
    TimerExpired();
}

TClockGauge::~TClockGauge()
{
    // The handler captures this, so the timer has to go before the rest of the gauge does.
    FTimer.reset();
}

double TClockGauge::Time() const
{
    // FTime keeps the last reading, so turning CustomTime on holds the clock at the last time read
    // until SetTime changes it.
    if (!FCustomTime)
        FTime = ::Now();
    return FTime;
}

void TClockGauge::SetTime(double Value)
{
    FCustomTime = true;
    FTime = Value;
    Repaint();
}

void TClockGauge::SetCustomTime(bool Value)
{
    SetBooleanProperty(FCustomTime, Value);
    FTimer->SetEnabled(!Value && Active());
}

void TClockGauge::SetActive(bool Value)
{
    TCircularGauge::SetActive(Value);
    // The pointer is null until the constructor has made the timer.
    if (FTimer)
        FTimer->SetEnabled(Active());
}

void TClockGauge::SetSnapToSeconds(bool Value)
{
    if (FSnap == Value)
        return;
    FSnap = Value;
    // Without snapping, TimerExpired keeps the milliseconds, and a tick every 50 ms lets the
    // seconds hand sweep instead of jump.
    FTimer->SetInterval(Value ? 1000 : 50);
}

void TClockGauge::SetStyle(TClockGaugeStyle Value)
{
    if (DuzSetValue(FStyle, Value))
        Repaint();
}

void TClockGauge::SetParentChart(TCustomDuzPanel* Value)
{
    TCircularGauge::SetParentChart(Value);
    // While loading, the axis keeps the settings that come from the stream.
    if (!Value || (ComponentState() & csLoading))
        return;
    if (TChartAxis* axis = Axis()) {
        axis->MinorTickCount = 4;
        axis->SetIncrement(1);
        axis->LabelsFont()->SetColor(0x000000);
    }
}

QString TClockGauge::GetLabel(double Value) const
{
    static const char* const roman[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
    // A value of 4 picks roman[3], "IV"; the scale's end, 13, has no numeral.
    const int i = DuzRound(Value);
    // Outside the dial's twelve numerals the decimal label serves.
    if (FStyle == cgsRoman && i >= 1 && i <= 12)
        return QString::fromLatin1(roman[i - 1]);
    return TCircularGauge::GetLabel(Value);
}

TGaugeHand* TClockGauge::HandAt(int Index)
{
    TGaugeHands* hands = Hands();
    return Index >= 0 && Index < hands->Count() ? hands->Items(Index)->Format() : nullptr;
}

// The hours hand is the first; minutes and seconds follow with their own look.
void TClockGauge::AddHands()
{
    TGaugeHands* hands = Hands();
    // Only missing hands are added, so a hand that is already there becomes the hours hand.
    while (hands->Count() < 3)
        hands->Add(0);
    for (int i = 0; i < 3; ++i) {
        TGaugeHand* h = hands->Items(i)->Format();
        h->Gradient()->SetStartColor(0x800000);
        h->Gradient()->SetEndColor(0x000000);
        if (i == 0) {
            h->SetDistance(20);
            h->SetOffset(60);
        } else if (i == 2) {
            h->SetStyle(psTriangle);
            h->SetHorizSize(2);
            h->SetVertSize(2);
        }
        h->Pen()->SetVisible(false);
        h->Shadow()->SetColor(0xC0C0C0);
        h->Shadow()->SetSize(2);
        h->SetParent(ParentPanel());
    }
}

void TClockGauge::Loaded()
{
    TCircularGauge::Loaded();
    TimerExpired();
}

void TClockGauge::TimerExpired()
{
    // The timer rests while the hands move and is switched back on at the end only if the gauge is
    // active.
    FTimer->SetEnabled(false);
    int H = 0, M = 0, S = 0, MS = 0;
    ::DecodeTime(Time(), H, M, S, MS);
    if (FSnap)
        MS = 0;
    // Sixty minutes or seconds span the dial's twelve units. At 15:30:45, a is 30.75, the value
    // 15.5125, the minutes hand 6.15 and the seconds hand 9.
    const float a = float(M + S / 60.0);
    SetValue(H + a / 60.0);
    // Only the hands that exist move: code may have given the clock fewer than three.
    if (TGaugeHand* hours = Hours())
        hours->SetValue(Value());
    if (TGaugeHand* minutes = Minutes())
        minutes->SetValue(a * 12 / 60.0);
    if (TGaugeHand* seconds = Seconds())
        seconds->SetValue((MS * 0.001 + S) * 12 / 60.0);
    FTimer->SetEnabled(Active());
}

void RegisterDuzClockGaugeUnit()
{
    RegisterDuzSeries(TClockGauge::StaticClassInfo(), &DuzMsg_GalleryClock, &DuzMsg_GalleryGauges, 1);
}

void UnRegisterDuzClockGaugeUnit()
{
    UnRegisterDuzSeries({&TClockGauge::StaticClassInfo()});
}

}  // namespace duz
