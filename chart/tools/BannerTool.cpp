// The banner tool.
#include "chart/tools/BannerTool.h"

#include "chart/canvas/DuzProCo.h"
#include "platform/ui/ExtControls.h"

namespace duz {

// The names stand in the order of the TScrollDirection enumerators, so a new direction has to be
// added at the same place in both lists.
const TEnumType TScrollDirectionType{"TScrollDirection", {"sdRightLeft", "sdLeftRight"}};

void TBannerTool::Publish(TPublisher& p)
{
    auto b = p.For<TBannerTool>();
    b.Boolean("Blink", &TBannerTool::Blink, &TBannerTool::SetBlink).Default(0);
    b.Integer("BlinkDelayOff", &TBannerTool::BlinkDelayOff, &TBannerTool::SetBlinkDelayOff).Default(1000);
    b.Integer("BlinkDelayOn", &TBannerTool::BlinkDelayOn, &TBannerTool::SetBlinkDelayOn).Default(1000);
    // Default(1) has no matching assignment in the constructor, which switches off only the blink
    // timer and leaves the scroll timer as it was created.
    b.Boolean("Scroll", &TBannerTool::Scroll, &TBannerTool::SetScroll).Default(1);
    b.Integer("ScrollDelay", &TBannerTool::ScrollDelay, &TBannerTool::SetScrollDelay).Default(50);
    b.Enum("ScrollDirection", TScrollDirectionType, &TBannerTool::ScrollDirection, &TBannerTool::SetScrollDirection)
        .Default(sdRightLeft);
    b.Integer("ScrollStep", &TBannerTool::ScrollStep, &TBannerTool::SetScrollStep).Default(5);
}
DUZ_IMPLEMENT_CLASS(TBannerTool, TAnnotationTool)

TBannerTool::TBannerTool(TComponent* AOwner)
    : TAnnotationTool(AOwner), FScrollTimer(std::make_unique<::TTimer>()), FBlinkTimer(std::make_unique<::TTimer>())
{
    FScrollTimer->SetInterval(50);
    // The callbacks capture this. The tool owns both timers, so they go when it goes.
    FScrollTimer->OnTimer = [this](::TObject*) { ScrollTick(); };
    FBlinkTimer->SetEnabled(false);
    // The banner starts in its shown phase, so the first interval is the on delay.
    FBlinkTimer->SetInterval(FBlinkDelayOn);
    FBlinkTimer->OnTimer = [this](::TObject*) { BlinkTick(); };
}

TBannerTool::~TBannerTool() = default;

QString TBannerTool::Description() const
{
    return DuzMsg_BannerTool;
}

QString TBannerTool::LongDescription() const
{
    return DuzMsg_BannerToolDesc;
}

// Copies settings and timer states but not FPosition or FShown: the target keeps its own place in
// the scroll and blink cycles.
void TBannerTool::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TBannerTool*>(Source)) {
        FBlinkDelayOff = s->FBlinkDelayOff;
        FBlinkDelayOn = s->FBlinkDelayOn;
        FDirection = s->FDirection;
        FStep = s->FStep;
        FBlinkTimer->SetEnabled(s->FBlinkTimer->Enabled());
        FScrollTimer->SetEnabled(s->FScrollTimer->Enabled());
        FScrollTimer->SetInterval(s->FScrollTimer->Interval());
    }
    TAnnotationTool::Assign(Source);
}

// There is no separate flag: blinking is on exactly while its timer is enabled. Scroll() works the
// same way.
bool TBannerTool::Blink() const
{
    return FBlinkTimer->Enabled();
}

void TBannerTool::SetBlink(bool Value)
{
    FBlinkTimer->SetEnabled(Value);
    RepaintIfActive();
}

bool TBannerTool::Scroll() const
{
    return FScrollTimer->Enabled();
}

void TBannerTool::SetScroll(bool Value)
{
    FScrollTimer->SetEnabled(Value);
    RepaintIfActive();
}

int TBannerTool::ScrollDelay() const
{
    return FScrollTimer->Interval();
}

void TBannerTool::SetScrollDelay(int Value)
{
    FScrollTimer->SetInterval(Value);
}

void TBannerTool::SetScrollDirection(TScrollDirection Value)
{
    if (FDirection == Value)
        return;
    FDirection = Value;
    // The two directions count with opposite signs, so a position reached in one has no meaning in
    // the other.
    FPosition = 0;
    RepaintIfActive();
}

void TBannerTool::RepaintIfActive()
{
    if (Active())
        Repaint();
}

// Turns the position into a text shift that runs from one box width on one side to one on the
// other. With a width of 200, sdLeftRight goes from -200 at position 0 to 200 at position 400, and
// sdRightLeft from 200 down to -200.
int TBannerTool::GetXOffset()
{
    if (!Scroll())
        return 0;
    return FDirection == sdLeftRight ? FPosition - Width() : Width() + FPosition;
}

void TBannerTool::ScrollTick()
{
    // An inactive tool keeps its timer running and its position unchanged, so scrolling carries on
    // once it is active again.
    if (!Active())
        return;
    // The timer is off while the step is taken and repainted, and starts a fresh interval
    // afterwards.
    FScrollTimer->SetEnabled(false);
    const int width = Width();
    if (FDirection == sdLeftRight) {
        FPosition += FStep;
        // With a width of 200 and a step of 5, position 400 is still shown, and the next step to
        // 405 wraps to 0.
        if (FPosition > 2 * width)
            FPosition = 0;
    } else {
        FPosition -= FStep;
        if (FPosition < -2 * width)
            FPosition = 0;
    }
    Repaint();
    FScrollTimer->SetEnabled(true);
}

void TBannerTool::BlinkTick()
{
    if (!Active())
        return;
    FBlinkTimer->SetEnabled(false);
    FShown = !FShown;
    // The phase is flipped first, so the interval chosen is the length of the phase that now
    // begins.
    FBlinkTimer->SetInterval(FShown ? FBlinkDelayOn : FBlinkDelayOff);
    Repaint();
    FBlinkTimer->SetEnabled(true);
}

void TBannerTool::ChartEvent(TChartToolEvent AEvent)
{
    // In the hidden phase the annotation gets no chart events at all, so it takes no part in
    // drawing.
    if (FShown)
        TAnnotationTool::ChartEvent(AEvent);
}

}  // namespace duz
