/*
 * Plays timed animations by stepping them from one shared timer. Play adds the player to the
 * multi-timer, whose Dispatch calls FrameStep; that turns elapsed time into a fraction for each
 * running animation, which DoNextFrame bends by the timing curve and hands to NextFrame. Once time
 * has passed the latest end, the player starts over if it loops, otherwise InternalStop finishes
 * the run. Players and animations point at each other, so SetAnimate, the destructors and
 * TAnimations::Clear must keep both sides in step.
 */
#include "chart/engine/DuzAnimate.h"

#include "chart/canvas/Geometry.h"
#include "chart/canvas/Watched.h"
#include "chart/engine/DuzPanel.h"
#include "chart/canvas/DuzStream.h"
#include "platform/sys/Tick.h"
#include "platform/ui/Form.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace duz {

// --- the clock -------------------------------------------------------------------------------

std::function<std::int64_t()> AnimateTickProc;

// Gives the time to both the timer and the players. A function set in AnimateTickProc replaces the
// system clock for them, so it must count in milliseconds too.
std::int64_t AnimateTick()
{
    return AnimateTickProc ? AnimateTickProc() : std::int64_t(GetTickCount64());
}

// --- the multi-timer -------------------------------------------------------------------------

struct TMultiTimer::TTimerEvent {
    TEvent Event;
    TEnabledCallback EnabledCallback;
    const void* Key = nullptr;
    bool IsEnabled = true;
    bool Repeat = true;
    // Number of the interval slot in which the event last ran, that is the time divided by
    // Interval, not a time in itself.
    std::int64_t OldTick = 0;
    unsigned Interval = 1;
};

TMultiTimer::TMultiTimer() = default;
TMultiTimer::~TMultiTimer() = default;

TMultiTimer& DuzMultiTimer()
{
    static TMultiTimer timer;
    return timer;
}

int TMultiTimer::IndexOfEvent(const void* Key) const
{
    for (std::size_t i = 0; i < FEvents.size(); ++i)
        if (FEvents[i] && FEvents[i]->Key == Key)
            return int(i);
    return -1;
}

unsigned TMultiTimer::Interval(const void* Key) const
{
    const int i = IndexOfEvent(Key);
    return i < 0 ? 0 : FEvents[std::size_t(i)]->Interval;
}

void TMultiTimer::AddEvent(unsigned AInterval, bool Repeat, const void* Key, TEnabledCallback Enabled, TEvent Event)
{
    if (IndexOfEvent(Key) >= 0)
        return;
    auto e = std::make_shared<TTimerEvent>();
    e->Event = std::move(Event);
    e->EnabledCallback = std::move(Enabled);
    e->Key = Key;
    e->Repeat = Repeat;
    // Dispatch and Schedule divide by the interval, so 0 must not be stored.
    e->Interval = std::max(1u, AInterval);
    e->IsEnabled = !e->EnabledCallback || e->EnabledCallback();
    FEvents.push_back(std::move(e));
    if (FEvents.back()->IsEnabled)
        TryToEnable();
}

void TMultiTimer::RemoveEvent(const void* Key)
{
    const int i = IndexOfEvent(Key);
    if (i < 0)
        return;
    // Only emptied while a pass runs over the list; the pass compacts it.
    FEvents[std::size_t(i)].reset();
    FAnyNil = true;
    if (FDispatching == 0) {
        Compact();
        TryToEnable();
    }
}

void TMultiTimer::EnableEvent(const void* Key, bool Flag)
{
    const int i = IndexOfEvent(Key);
    if (i < 0)
        return;
    FEvents[std::size_t(i)]->IsEnabled = Flag;
    TryToEnable();
}

void TMultiTimer::ChangeInterval(unsigned AInterval, const void* Key)
{
    const int i = IndexOfEvent(Key);
    if (i < 0)
        return;
    FEvents[std::size_t(i)]->Interval = std::max(1u, AInterval);
    // Slot numbers of different intervals can't be compared. At time 1005 an interval of 16 is in
    // slot 62 but one of 33 in slot 30; with 62 kept, the event would stay silent until time 2079.
    FEvents[std::size_t(i)]->OldTick = 0;
    Schedule();
}

void TMultiTimer::Compact()
{
    FEvents.erase(std::remove(FEvents.begin(), FEvents.end(), nullptr), FEvents.end());
    FAnyNil = false;
}

void TMultiTimer::TryToEnable()
{
    const bool needed = std::any_of(FEvents.begin(), FEvents.end(), [](const std::shared_ptr<TTimerEvent>& e) {
        return e && e->IsEnabled && (!e->EnabledCallback || e->EnabledCallback());
    });
    FRunning = needed;
    if (needed)
        Schedule();
    else if (FTimer)
        FTimer->stop();
}

// Sets the single-shot timer to the nearest interval boundary of an enabled event. During a pass
// it does nothing, since Dispatch schedules again at the end.
void TMultiTimer::Schedule()
{
    if (!FRunning || FDispatching > 0 || !QCoreApplication::instance())
        return;
    const std::int64_t now = AnimateTick();
    std::int64_t next = -1;
    for (const auto& e : FEvents)
        if (e && e->IsEnabled) {
            // Boundaries are multiples of the interval on the clock, not counted from when the
            // event was added: at 1005 with interval 16, slot 62 + 1 gives 63 * 16 = 1008, a wait
            // of 3 ms.
            const std::int64_t due = (now / e->Interval + 1) * e->Interval;
            next = next < 0 ? due : std::min(next, due);
        }
    if (next < 0)
        return;
    if (!FTimer) {
        FTimer = std::make_unique<QTimer>();
        FTimer->setSingleShot(true);
        FTimer->setTimerType(Qt::PreciseTimer);
        QObject::connect(FTimer.get(), &QTimer::timeout, [this] { Dispatch(); });
    }
    // The wait is capped so that it fits the int QTimer takes; if the timer fires before an event
    // is due, the pass runs nothing and schedules again.
    FTimer->start(int(std::clamp<std::int64_t>(next - now, 0, 1 << 30)));
}

// Runs each enabled event that has entered a new interval slot since its last run. Slots missed
// while the program was busy are not made up: going from slot 62 to 66 gives one call.
void TMultiTimer::Dispatch()
{
    if (!FRunning)
        return;
    const std::int64_t now = AnimateTick();
    {
        ++FDispatching;
        // Lowers the count even if a handler throws; left too high, it would keep Schedule from
        // starting the timer again.
        struct TLeave {
            int& Count;
            ~TLeave() { --Count; }
        } leave{FDispatching};
        const std::size_t count = FEvents.size();  // events added by a handler wait for the next pass
        for (std::size_t i = 0; i < count && i < FEvents.size(); ++i) {
            // The copy keeps the event and its function alive while it runs, even when the handler
            // removes its own key, as a player does when its run ends inside FrameStep.
            const std::shared_ptr<TTimerEvent> e = FEvents[i];
            if (!e || !e->IsEnabled)
                continue;
            const std::int64_t n = now / e->Interval;
            if (n <= e->OldTick)
                continue;
            e->OldTick = n;
            e->Event();
            if (i < FEvents.size() && FEvents[i] == e && !e->Repeat)
                e->IsEnabled = false;
        }
    }
    if (FDispatching > 0)
        return;  // a handler ran a pass of its own; the outer pass finishes
    if (FAnyNil)
        Compact();
    TryToEnable();
}

// --- the panel link --------------------------------------------------------------------------

void TCustomDuzPanelLink::Publish(TPublisher& p)
{
    auto b = p.For<TCustomDuzPanelLink>();
    b.Component<TCustomDuzPanel>("Panel", &TCustomDuzPanelLink::Panel, &TCustomDuzPanelLink::SetPanel)
        .StoredBy<TCustomDuzPanelLink>([](const TCustomDuzPanelLink& l) {
            return l.Panel() && !l.Panel()->Name().isEmpty();
        });
}
DUZ_IMPLEMENT_CLASS(TCustomDuzPanelLink, TComponent)

TCustomDuzPanelLink::~TCustomDuzPanelLink()
{
    if (FPanel)
        FPanel->RemoveFreeNotification(this);
}

void TCustomDuzPanelLink::SetPanel(TCustomDuzPanel* Value)
{
    SetWatched(this, FPanel, Value);
}

void TCustomDuzPanelLink::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FPanel)
        FPanel = nullptr;
}

// --- the list --------------------------------------------------------------------------------

TAnimations::~TAnimations()
{
    Clear();
}

int TAnimations::IndexOf(const TDuzAnimation* Animation) const
{
    const auto it = std::find(FItems.begin(), FItems.end(), Animation);
    return it == FItems.end() ? -1 : int(it - FItems.begin());
}

// Copies the settings of Value into the animation already at Index; the list keeps its own object.
void TAnimations::Put(int Index, const TDuzAnimation* Value)
{
    Get(Index)->Assign(Value);
}

void TAnimations::Add(TDuzAnimation* Animation)
{
    if (IndexOf(Animation) < 0)
        FItems.push_back(Animation);
}

void TAnimations::Remove(TDuzAnimation* Animation)
{
    FItems.erase(std::remove(FItems.begin(), FItems.end(), Animation), FItems.end());
}

// Detaches each animation and deletes those not marked DontFree. Each is popped and its FAnimate
// cleared before the delete, so its destructor doesn't reach back into the list being emptied.
void TAnimations::Clear()
{
    while (!FItems.empty()) {
        TDuzAnimation* a = FItems.back();
        FItems.pop_back();
        a->FAnimate = nullptr;
        if (!a->DontFree)
            delete a;
    }
}

// --- the player ------------------------------------------------------------------------------

const TEnumType TAnimationStateType{"TAnimationState", {"asStopped", "asPlaying", "asPaused"}};

void TDuzAnimate::Publish(TPublisher& p)
{
    auto b = p.For<TDuzAnimate>();
    b.Boolean("Loop", [](const TDuzAnimate& a) { return a.Loop; }, [](TDuzAnimate& a, bool v) { a.Loop = v; })
        .Default(0);
    b.Integer("Speed", &TDuzAnimate::Speed, &TDuzAnimate::SetSpeed).Default(60);
    b.Float("SpeedFactor", [](const TDuzAnimate& a) { return a.SpeedFactor; },
            [](TDuzAnimate& a, double v) { a.SpeedFactor = v; })
        .FloatDefault(1.0);
    b.Enum("State", TAnimationStateType, &TDuzAnimate::State, nullptr).NeverStored();
}
DUZ_IMPLEMENT_CLASS(TDuzAnimate, TCustomDuzPanelLink)

TDuzAnimate::TDuzAnimate(TComponent* AOwner)
    : TCustomDuzPanelLink(AOwner), FAnimations(std::make_unique<TAnimations>(this))
{
}

// The order matters: OnDestroy still sees the animations, and InternalStop walks the list before
// it is released. Destroying comes first so that InternalStop finds csDestroying and leaves out
// its stop hook and OnStop.
TDuzAnimate::~TDuzAnimate()
{
    Destroying();
    if (OnDestroy)
        OnDestroy(this);
    InternalStop();
    DuzMultiTimer().RemoveEvent(this);
    FAnimations.reset();
}

void TDuzAnimate::Clear()
{
    FAnimations->Clear();
    if (OnClear)
        OnClear(this);
}

// A speed below 1 counts as 1, one frame a second; 60 gives about 16.67 ms, which FrameInterval
// cuts to 16 for the timer.
float TDuzAnimate::MillisecondsPerFrame() const
{
    return 1000.0f / float(std::max(1, FSpeed));
}

unsigned TDuzAnimate::FrameInterval() const
{
    // Above 1000 frames per second the interval would truncate to 0.
    return std::max(1u, unsigned(MillisecondsPerFrame()));
}

void TDuzAnimate::SetSpeed(int Value)
{
    if (FSpeed == Value)
        return;
    FSpeed = Value;
    DuzMultiTimer().ChangeInterval(FrameInterval(), this);
}

// Disabled animations don't count, so with none enabled the result is 0 and FrameStep ends or
// restarts the run as soon as elapsed time is above 0.
int TDuzAnimate::GetEndTime() const
{
    int end = 0;
    for (int i = 0; i < FAnimations->Count(); ++i)
        if (const TDuzAnimation* a = FAnimations->Get(i); a->IsEnabled())
            end = std::max(end, a->EndTime());
    return end;
}

int TDuzAnimate::GetEndFrame() const
{
    int end = 0;
    for (int i = 0; i < FAnimations->Count(); ++i)
        if (const TDuzAnimation* a = FAnimations->Get(i); a->IsEnabled())
            end = std::max(end, a->EndFrame());
    return end;
}

void TDuzAnimate::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent*)
{
    for (int i = 0; i < FAnimations->Count(); ++i)
        if (!FAnimations->Get(i)->DontFree)
            Proc(FAnimations->Get(i));
}

// Starts a stopped player; a paused one is only continued, without waiting even if Wait is set.
void TDuzAnimate::Play(bool Wait, bool)
{
    if (FState == asPaused) {
        Continue();
        return;
    }
    if (FState == asPlaying)
        return;
    // FrameStep counts up first, so the first frame is number 0 and has elapsed time 0.
    CurrentFrame = -1;
    StartTime = AnimateTick();
    DuzMultiTimer().AddEvent(FrameInterval(), true, this, {}, [this] { FrameStep(); });
    if (FAnimations->Count() == 0)
        return;
    for (int i = 0; i < FAnimations->Count(); ++i)
        if (TDuzAnimation* a = FAnimations->Get(i); a->IsEnabled())
            a->StoreValue();
    FState = asPlaying;
    if (InternalPlayHook)
        InternalPlayHook(this);
    if (OnPlay)
        OnPlay(this);
    DuzMultiTimer().TryToEnable();
    // Events are processed here until the run is over, so handlers and timer passes run inside
    // this call. WaitForMoreEvents sleeps between them, and an application that is ending stops
    // the run.
    if (Wait && QCoreApplication::instance()) {
        while (FState == asPlaying && DuzMultiTimer().Running()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            if (::Application && ::Application->Terminated())
                Stop();
        }
    }
}

void TDuzAnimate::FrameStep()
{
    ++CurrentFrame;
    std::int64_t elapsed = 0;
    if (CurrentFrame > 0) {
        // By frames, time follows the frame count, so slow drawing lengthens the run instead of
        // dropping frames; otherwise the clock decides. At speed 60, frame 30 stands for 500 ms,
        // and a SpeedFactor of 2 makes that 1000.
        const double t = PlayByFrames ? double(MillisecondsPerFrame()) * CurrentFrame : double(AnimateTick() - StartTime);
        elapsed = std::llrint(t * SpeedFactor);  // halves to even
    }
    for (int i = 0; i < FAnimations->Count(); ++i) {
        TDuzAnimation* a = FAnimations->Get(i);
        // Without a duration there is no fraction to give.
        if (!a->IsEnabled() || a->Duration() <= 0)
            continue;
        // A looping animation sees time wrapped by its duration: 2300 ms with a duration of 1000
        // gives 300.
        const std::int64_t c = a->Loop ? elapsed % a->Duration() : elapsed;
        switch (a->PlayState()) {
        case 0:
            // The frame that starts an animation only calls Play; its first value comes with a
            // later frame.
            if (a->StartTime <= c && c < a->EndTime())
                a->Play();
            break;
        case 1:
            if (c > a->EndTime()) {
                if (!a->TwoWay)
                    a->DoNextFrame(a->Inverted ? 0.0f : 1.0f);
                a->Stop();
                if (a->Loop)
                    a->Play();
            } else {
                float f = float(c - a->StartTime) / float(a->Duration());
                // Up in the first half and back in the second: 0.25 gives 0.5, 0.5 gives 1 and
                // 0.75 gives 0.5 again.
                if (a->TwoWay)
                    f = f > 0.5f ? 1.0f - (f - 0.5f) * 2.0f : f * 2.0f;
                a->DoNextFrame(a->Inverted ? 1.0f - f : f);
            }
            break;
        default:
            break;
        }
    }
    if (OnFrame)
        OnFrame(this);
    // Time equal to the end still counts as running: with an end of 1000 the run finishes at the
    // first frame from 1001 on.
    if (GetEndTime() >= elapsed)
        return;
    if (Loop) {
        CurrentFrame = -1;
        StartTime = AnimateTick();
        return;
    }
    // The player may be deleted after this, so nothing that touches it may follow. FreeOnStop
    // applies only to a run that reaches its end here; Stop leaves the player alive.
    InternalStop();
    if (FreeOnStop)
        delete this;
}

void TDuzAnimate::InternalStop()
{
    DuzMultiTimer().RemoveEvent(this);
    CurrentFrame = -1;
    if (FState == asStopped)
        return;
    for (int i = 0; i < FAnimations->Count();) {
        TDuzAnimation* a = FAnimations->Get(i);
        if (!a->IsEnabled()) {
            ++i;
            continue;
        }
        // Even a run stopped early is sent to fraction 1; a looping player leaves the values where
        // they are.
        if (!Loop)
            a->DoNextFrame(1.0f);
        a->Stop();
        if (a->EndAnimation())
            delete a;  // leaves the list: the same index holds the next one
        else
            ++i;
    }
    FState = asStopped;
    if (ComponentState() & csDestroying)
        return;
    if (InternalStopHook)
        InternalStopHook(this);
    if (OnStop)
        OnStop(this);
}

void TDuzAnimate::Stop()
{
    InternalStop();
}

void TDuzAnimate::Pause()
{
    // A stopped player has no frame event: paused, it could only be continued into a
    // run that never steps.
    if (FState == asStopped)
        return;
    DuzMultiTimer().EnableEvent(this, false);
    for (int i = 0; i < FAnimations->Count(); ++i)
        FAnimations->Get(i)->Pause();
    FState = asPaused;
    if (OnPause)
        OnPause(this);
}

void TDuzAnimate::Continue()
{
    if (FState == asStopped)
        return;
    for (int i = 0; i < FAnimations->Count(); ++i)
        FAnimations->Get(i)->Continue();
    FState = asPlaying;
    if (OnContinue)
        OnContinue(this);
    // Enabled last, after the animations and the state are running again and OnContinue has been
    // called.
    DuzMultiTimer().EnableEvent(this, true);
}

void TDuzAnimate::NextFrame()
{
    if (FState == asStopped)
        return;
    const bool wasPaused = FState == asPaused;
    FrameStep();
    if (!wasPaused && FState == asPlaying)
        Pause();
}

// --- timing ----------------------------------------------------------------------------------

const TEnumType TAnimationTimingType{"TAnimationTiming",
                                     {"atLinear", "atSine", "atSquare", "atExp", "atCubic", "atBack", "atBounce",
                                      "atElastic"}};
const TEnumType TAnimationTimingStyleType{"TAnimationTimingStyle", {"atIn", "atOut", "atInOut"}};

namespace {
// Four parabolas with low points of 0, 0.75, 0.9375 and 0.984375. At h = 0.5 the second gives
// 0.015625 + 0.75 = 0.765625. At each join both sides give 1, so changing one constant alone opens
// a jump.
double Bounce(double h)
{
    constexpr double k = 7.5625;
    if (h < 4.0L / 11.0L)
        return k * h * h;
    if (h < 8.0L / 11.0L)
        return k * (h - 6.0 / 11.0) * (h - 6.0 / 11.0) + 0.75;
    if (h < 10.0L / 11.0L)
        return k * (h - 9.0 / 11.0) * (h - 9.0 / 11.0) + 0.9375;
    return k * (h - 21.0 / 22.0) * (h - 21.0 / 22.0) + 0.984375;
}
}  // namespace

float TimingFunction(TAnimationTiming Timing, TAnimationTimingStyle Style, float X)
{
    if (Timing == atLinear)
        return X;
    const double x = X;
    double y = x;
    if (Style == atInOut)
        y = x > 0.5 ? 2 - 2 * x : 2 * x;
    else if (Style == atOut)
        y = 1 - x;
    double v = y;
    switch (Timing) {
    case atSine: v = 1 - std::cos(y * M_PI / 2); break;
    case atSquare: v = y * y; break;
    case atExp: v = 0.5 * std::pow(2.0, y); break;
    case atCubic: v = y * y * y; break;
    // Dips below 0 before rising: y = 0.5 gives 0.5 - 0.75 = -0.25, so NextFrame must accept
    // fractions outside 0 to 1.
    case atBack: v = 4 * y * y * y - 3 * y * y; break;
    case atElastic: v = 33 * std::pow(y, 5) - 59 * std::pow(y, 4) + 32 * y * y * y - 5 * y * y; break;
    case atBounce: v = 1 - Bounce(1 - y); break;
    default: break;
    }
    if (Style == atOut)
        return float(1 - v);
    if (Style == atInOut)
        return float(x > 0.5 ? 1 - 0.5 * v : 0.5 * v);
    return float(v);
}

// --- the animation base ----------------------------------------------------------------------

void TDuzAnimation::Publish(TPublisher& p)
{
    auto b = p.For<TDuzAnimation>();
    b.Integer("Duration", &TDuzAnimation::Duration, &TDuzAnimation::SetDuration).Default(1000);
    b.Boolean("Enabled", [](const TDuzAnimation& a) { return a.Enabled; },
              [](TDuzAnimation& a, bool v) { a.Enabled = v; })
        .Default(1);
    b.Boolean("Inverted", [](const TDuzAnimation& a) { return a.Inverted; },
              [](TDuzAnimation& a, bool v) { a.Inverted = v; })
        .Default(0);
    b.Boolean("Loop", [](const TDuzAnimation& a) { return a.Loop; }, [](TDuzAnimation& a, bool v) { a.Loop = v; })
        .Default(0);
    b.Component<TDuzAnimation>("Parent", &TDuzAnimation::Parent, &TDuzAnimation::SetParent);
    b.Integer("StartTime", [](const TDuzAnimation& a) { return a.StartTime; },
              [](TDuzAnimation& a, int v) { a.StartTime = v; })
        .Default(0);
    b.Enum("Timing", TAnimationTimingType, [](const TDuzAnimation& a) { return a.Timing; },
           [](TDuzAnimation& a, std::int64_t v) { a.Timing = TAnimationTiming(v); })
        .Default(atLinear);
    b.Enum("TimingStyle", TAnimationTimingStyleType, [](const TDuzAnimation& a) { return a.TimingStyle; },
           [](TDuzAnimation& a, std::int64_t v) { a.TimingStyle = TAnimationTimingStyle(v); })
        .Default(atIn);
    b.String("Title", [](const TDuzAnimation& a) { return a.Title; },
             [](TDuzAnimation& a, const QString& v) { a.Title = v; });
    b.Boolean("TwoWay", [](const TDuzAnimation& a) { return a.TwoWay; },
              [](TDuzAnimation& a, bool v) { a.TwoWay = v; })
        .Default(0);
}
DUZ_IMPLEMENT_CLASS(TDuzAnimation, TComponent)

TDuzAnimation::TDuzAnimation(TComponent* AOwner) : TComponent(AOwner) {}

TDuzAnimation::~TDuzAnimation()
{
    Destroying();
    if (FAnimate) {
        // Children of this one lose their parent.
        for (int i = 0; i < FAnimate->Animations().Count(); ++i)
            if (TDuzAnimation* a = FAnimate->Animations().Get(i); a->FParent == this)
                a->FParent = nullptr;
        // Taken off the list here so that a player emptied later, perhaps one this animation owns,
        // can't delete it a second time.
        FAnimate->Animations().Remove(this);
        FAnimate = nullptr;
    }
    if (FParent)
        FParent->Removed(this);
}

void TDuzAnimation::Assign(const TPersistent* Source)
{
    if (const auto* a = dynamic_cast<const TDuzAnimation*>(Source)) {
        SetDuration(a->FDuration);  // a curve is calculated for it, a parent told
        Enabled = a->Enabled;
        Inverted = a->Inverted;
        Loop = a->Loop;
        StartTime = a->StartTime;
        Title = a->Title;
        Timing = a->Timing;
        TwoWay = a->TwoWay;
        return;
    }
    TComponent::Assign(Source);
}

void TDuzAnimation::DefineProperties(TFiler& Filer)
{
    TComponent::DefineProperties(Filer);
    // StartFrame is read and turned into StartTime but has no writer, so saving keeps only
    // StartTime.
    Filer.DefineProperty(
        QStringLiteral("StartFrame"), [this](TReader& Reader) { SetStartFrame(int(Reader.ReadInteger())); },
        [](TWriter&) {}, false);
}

void TDuzAnimation::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FParent)
        FParent = nullptr;
}

void TDuzAnimation::SetDuration(int Value)
{
    FDuration = Value;
    if (FParent)
        FParent->ChildDurationChanged(this);
}

void TDuzAnimation::SetParent(TDuzAnimation* Value)
{
    if (FParent == Value)
        return;
    if (FParent)
        FParent->RemoveFreeNotification(this);
    FParent = Value;
    if (FParent) {
        FParent->FreeNotification(this);
        FParent->Added(this);
    }
}

void TDuzAnimation::Removed(TDuzAnimation* Child)
{
    if (Child && Child->FParent == this)
        Child->FParent = nullptr;
}

// An animation without a player gets one at first use, with itself as owner.
TDuzAnimate* TDuzAnimation::Animate()
{
    if (!FAnimate)
        SetAnimate(new TDuzAnimate(this));
    return FAnimate;
}

void TDuzAnimation::SetAnimate(TDuzAnimate* Value)
{
    if (FAnimate == Value)
        return;
    if (FAnimate)
        FAnimate->Animations().Remove(this);
    FAnimate = Value;
    if (FAnimate)
        FAnimate->Animations().Add(this);
}

int TDuzAnimation::Index() const
{
    return FAnimate ? FAnimate->Animations().IndexOf(this) : -1;
}

int TDuzAnimation::DurationFrames() const
{
    if (FAnimate)
        return DuzRound(FDuration / FAnimate->MillisecondsPerFrame());
    return DuzRound(FDuration * 0.06);
}

int TDuzAnimation::StartFrame() const
{
    return DuzRound(StartTime * 0.06);
}

void TDuzAnimation::SetStartFrame(int Value)
{
    StartTime = DuzRound(Value / 0.06);
}

void TDuzAnimation::DoNextFrame(float Fraction)
{
    const float t = TimingFunction(Fraction);
    NextFrame(t);
    if (OnFrame)
        OnFrame(this, t);
}

// Keeps the animation unless OnEnd sets free. The handler must not delete it itself, because
// InternalStop does that when the result is true.
bool TDuzAnimation::EndAnimation()
{
    bool free = false;
    if (OnEnd)
        OnEnd(this, free);
    return free;
}

QString TDuzAnimation::Description() const
{
    QString name = ClassName();
    if (name.startsWith(QLatin1Char('T')))
        name.remove(0, 1);
    // A name that is just Animation is kept, as nothing would be left of it. TDuzAnimation becomes
    // Duz; 9 is the length of the word cut off.
    if (name.compare(QLatin1String("Animation"), Qt::CaseInsensitive) != 0 &&
        name.endsWith(QLatin1String("Animation"), Qt::CaseInsensitive))
        name.chop(9);
    return name;
}

QString TDuzAnimation::EditorName() const
{
    if (!Title.isEmpty())
        return Title;
    if (!Name().isEmpty())
        return Name();
    return Description();
}

void TDuzAnimation::Play()
{
    // FPlayState is 0 when idle, 1 when running and 2 when paused; FrameStep passes over 2.
    FPlayState = 1;
    if (OnBegin)
        OnBegin(this);
}

void TDuzAnimation::Stop()
{
    FPlayState = 0;
    if (OnStop)
        OnStop(this);
}

// Only a running animation is marked, so Continue doesn't start one whose start time hasn't come.
void TDuzAnimation::Pause()
{
    if (FPlayState == 1)
        FPlayState = 2;
}

void TDuzAnimation::Continue()
{
    if (FPlayState == 2)
        FPlayState = 1;
}

// A disabled parent disables its whole branch. The climb relies on parents not forming a ring.
bool TDuzAnimation::IsEnabled() const
{
    return Enabled && (!FParent || FParent->IsEnabled());
}

// The parent here is the player that lists the animation, not FParent, which is published as a
// property of its own.
TComponent* TDuzAnimation::GetParentComponent() const
{
    return FAnimate;
}

void TDuzAnimation::SetParentComponent(TComponent* Value)
{
    // A player lists the animation directly, while a holder takes it through ReadAnimation; other
    // components are ignored.
    if (auto* animate = dynamic_cast<TDuzAnimate*>(Value))
        SetAnimate(animate);
    else if (auto* holder = dynamic_cast<IDuzAnimateHolder*>(Value))
        holder->ReadAnimation(this);
}

void TDuzAnimate::SetParentComponent(TComponent* Value)
{
    if (auto* holder = dynamic_cast<IDuzAnimateHolder*>(Value))
        holder->ReadAnimate(this);
}

// --- the registry ----------------------------------------------------------------------------

QStringList& DuzAnimationClasses()
{
    static QStringList classes;
    return classes;
}

void DuzRegisterAnimation(const TClassInfo& AnimationClass)
{
    const QString name = AnimationClass.ClassName();
    if (DuzAnimationClasses().contains(name))
        return;
    RegisterClass(AnimationClass);
    DuzAnimationClasses().append(name);
}

// Empties only the list of names; the RegisterClass calls are not undone here.
void DuzUnRegisterAnimations()
{
    DuzAnimationClasses().clear();
}

}  // namespace duz
