// The animation engine: a millisecond clock, one multi-timer of the user-interface
// thread, the player (TDuzAnimate) with its list of animations, and the animation base
// with start time, duration, looping, two-way and inverted playing and timing curves.
//
// The multi-timer has no thread of its own: one precise timer of the user-interface
// thread wakes at the next interval boundary of its enabled events and runs a dispatch
// pass, which fires each event at most once per boundary (a late pass fires it once).
#pragma once

#include "chart/canvas/Persistent.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QTimer;

namespace duz {

class TCustomDuzPanel;
class TDuzAnimate;
class TDuzAnimation;

// Milliseconds of a monotonic clock. Tests replace the clock through AnimateTickProc.
std::int64_t AnimateTick();
extern std::function<std::int64_t()> AnimateTickProc;

// A component that keeps a player: a player or animation read from a stream as its child
// is handed to it.
class IDuzAnimateHolder {
public:
    virtual ~IDuzAnimateHolder() = default;
    virtual void ReadAnimate(TDuzAnimate* Animate) = 0;
    virtual void ReadAnimation(TDuzAnimation* Animation) = 0;
};

// --- the multi-timer

class TMultiTimer {
public:
    using TEvent = std::function<void()>;
    using TEnabledCallback = std::function<bool()>;

    TMultiTimer();
    ~TMultiTimer();

    // Key identifies the event (one event per key); nothing happens when it is listed.
    void AddEvent(unsigned Interval, bool Repeat, const void* Key, TEnabledCallback Enabled, TEvent Event);
    void RemoveEvent(const void* Key);
    void EnableEvent(const void* Key, bool Flag);
    // Restarts the event's count of intervals. An interval below 1 ms counts as 1 ms.
    void ChangeInterval(unsigned Interval, const void* Key);
    int IndexOfEvent(const void* Key) const;
    int EventCount() const { return int(FEvents.size()); }
    unsigned Interval(const void* Key) const;
    // Runs while some event is enabled (and its callback, when it has one, agrees).
    void TryToEnable();
    bool Running() const { return FRunning; }
    // One pass: every enabled event whose interval boundary was crossed since it last
    // fired fires once. The timer calls it; tests may too.
    void Dispatch();

private:
    struct TTimerEvent;
    void Schedule();
    void Compact();

    std::vector<std::shared_ptr<TTimerEvent>> FEvents;  // a slot is empty while its removal is pending
    bool FAnyNil = false;
    bool FRunning = false;
    int FDispatching = 0;
    std::unique_ptr<QTimer> FTimer;
};

TMultiTimer& DuzMultiTimer();

// --- the player

enum TAnimationState { asStopped, asPlaying, asPaused };
extern const TEnumType TAnimationStateType;

class TCustomDuzPanelLink : public TComponent {
    DUZ_CLASS(TCustomDuzPanelLink)
    DUZ_PUBLISH
public:
    explicit TCustomDuzPanelLink(TComponent* AOwner = nullptr) : TComponent(AOwner) {}
    ~TCustomDuzPanelLink() override;
    TCustomDuzPanel* Panel() const { return FPanel; }
    virtual void SetPanel(TCustomDuzPanel* Value);

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TCustomDuzPanel* FPanel = nullptr;
};

// The player's animations; destroying or clearing the list destroys the animations not
// marked DontFree.
class TAnimations {
public:
    explicit TAnimations(TDuzAnimate* AAnimate) : Animate(AAnimate) {}
    ~TAnimations();
    int Count() const { return int(FItems.size()); }
    TDuzAnimation* Get(int Index) const { return FItems[std::size_t(Index)]; }
    TDuzAnimation* operator[](int Index) const { return Get(Index); }
    // The item at Index takes Value's settings (Assign); the item itself stays.
    void Put(int Index, const TDuzAnimation* Value);
    int IndexOf(const TDuzAnimation* Animation) const;
    void Add(TDuzAnimation* Animation);
    void Remove(TDuzAnimation* Animation);  // not destroyed
    void Clear();

    TDuzAnimate* const Animate;

private:
    std::vector<TDuzAnimation*> FItems;
};

class TDuzAnimate : public TCustomDuzPanelLink {
    DUZ_CLASS(TDuzAnimate)
    DUZ_PUBLISH
public:
    using TNotify = std::function<void(TObject* Sender)>;

    explicit TDuzAnimate(TComponent* AOwner = nullptr);
    ~TDuzAnimate() override;

    TAnimations& Animations() { return *FAnimations; }
    const TAnimations& Animations() const { return *FAnimations; }
    // Clears the list (destroying the animations) and fires OnClear.
    void Clear();
    bool Loop = false;
    int Speed() const { return FSpeed; }
    void SetSpeed(int Value);
    double SpeedFactor = 1.0;
    TAnimationState State() const { return FState; }

    TNotify OnClear, OnContinue, OnFrame, OnPause, OnPlay, OnStop;
    TNotify InternalPlayHook, InternalStopHook, OnDestroy;
    bool PlayByFrames = false;
    int CurrentFrame = -1;
    std::int64_t StartTime = 0;
    bool FreeOnStop = false;

    // Paused: continues. Wait runs the message loop while the player plays.
    void Play(bool Wait = false, bool SynchronizeMain = true);
    void Stop();
    void Pause();
    void Continue();
    // One frame by hand; the player is paused afterwards. Nothing when stopped.
    void NextFrame();
    bool Playing() const { return FState == asPlaying; }
    bool Paused() const { return FState == asPaused; }
    float MillisecondsPerFrame() const;
    // The timer interval of the frame step, at least 1 ms.
    unsigned FrameInterval() const;
    int GetEndTime() const;
    int GetEndFrame() const;

    void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;
    void SetParentComponent(TComponent* Value) override;

private:
    void FrameStep();
    void InternalStop();

    std::unique_ptr<TAnimations> FAnimations;
    int FSpeed = 60;
    TAnimationState FState = asStopped;
};

// --- the animation base

enum TAnimationTiming { atLinear, atSine, atSquare, atExp, atCubic, atBack, atBounce, atElastic };
enum TAnimationTimingStyle { atIn, atOut, atInOut };
extern const TEnumType TAnimationTimingType;
extern const TEnumType TAnimationTimingStyleType;

// The timing curve's value at X (0..1).
float TimingFunction(TAnimationTiming Timing, TAnimationTimingStyle Style, float X);

class TDuzAnimation : public TComponent {
    DUZ_CLASS(TDuzAnimation)
    DUZ_PUBLISH
public:
    explicit TDuzAnimation(TComponent* AOwner = nullptr);
    ~TDuzAnimation() override;

    void Assign(const TPersistent* Source) override;

    int Duration() const { return FDuration; }
    virtual void SetDuration(int Value);
    bool Enabled = true;
    bool Inverted = false;
    bool Loop = false;
    TDuzAnimation* Parent() const { return FParent; }
    virtual void SetParent(TDuzAnimation* Value);
    int StartTime = 0;
    TAnimationTiming Timing = atLinear;
    TAnimationTimingStyle TimingStyle = atIn;
    QString Title;
    bool TwoWay = false;

    std::function<void(TObject* Sender)> OnBegin;
    std::function<void(TObject* Sender, bool& Free)> OnEnd;
    std::function<void(TObject* Sender, float Fraction)> OnFrame;
    std::function<void(TObject* Sender)> OnStop;

    bool DontFree = false;
    QString ParentSource;
    TObject* TagObject = nullptr;  // what the editors show the animation against

    // The player; one owned by the animation is made when there is none.
    TDuzAnimate* Animate();
    TDuzAnimate* AnimateOrNull() const { return FAnimate; }
    virtual void SetAnimate(TDuzAnimate* Value);
    int Index() const;
    int DurationFrames() const;
    int EndTime() const { return StartTime + FDuration - 1; }
    int StartFrame() const;
    void SetStartFrame(int Value);
    int EndFrame() const { return StartFrame() + DurationFrames() - 1; }
    // 0 stopped, 1 playing, 2 paused.
    int PlayState() const { return FPlayState; }

    void DoNextFrame(float Fraction);
    float TimingFunction(float X) const { return duz::TimingFunction(Timing, TimingStyle, X); }
    virtual void NextFrame(float Fraction) {}
    // Fires OnEnd; true has the player destroy the animation.
    virtual bool EndAnimation();
    virtual void FixupReferences(const QString& Source) { ParentSource = Source; }
    virtual QString Description() const;
    virtual bool IsValidOwner(TObject* AObject) const { return true; }
    virtual bool IsValidSource(TObject* AObject, bool IsObject) const { return true; }
    virtual void Continue();
    virtual void Pause();
    virtual void Play();
    virtual void Stop();
    virtual void StoreValue() {}
    virtual void Added(TDuzAnimation* Child) {}
    virtual void ChildDurationChanged(TDuzAnimation* Child) {}
    // A sequence places its children one after the other: their own start times do not count.
    virtual bool IsSequence() const { return false; }
    virtual void Removed(TDuzAnimation* Child);
    virtual bool IsEnabled() const;
    virtual QString EditorClass() const { return QStringLiteral("TAnimationEditor"); }
    QString EditorName() const;

    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* Value) override;
    bool HasParent() const override { return true; }
    // "StartFrame" of older streams: frames at 60 per second.
    void DefineProperties(TFiler& Filer) override;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TAnimations;
    TDuzAnimate* FAnimate = nullptr;
    TDuzAnimation* FParent = nullptr;
    int FDuration = 1000;
    int FPlayState = 0;
};

// The animation kinds the editors offer, by class name in registration order.
QStringList& DuzAnimationClasses();
void DuzRegisterAnimation(const TClassInfo& AnimationClass);
void DuzUnRegisterAnimations();

}  // namespace duz
