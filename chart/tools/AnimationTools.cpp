// The tools of a chart's animation list and the expand animation.
#include "chart/tools/ChartAnimations.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzStream.h"
#include "chart/canvas/Geometry.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/PropertyAnimations.h"
#include "chart/series/CustomLineSeries.h"
#include "chart/series/CustomSeries.h"

#include <cmath>
#include <utility>

namespace duz {

// --- the expand animation --------------------------------------------------------------------

const TEnumType TAnimationTriggerType{"TAnimationTrigger", {"atMouseClick", "atMouseOver"}};

// Duration and TwoWay are given the same values in the constructor as their defaults here, so a
// change to one needs the other.
void TCustomExpandAnimation::Publish(TPublisher& p)
{
    auto b = p.For<TCustomExpandAnimation>();
    b.Integer("Duration", &TCustomExpandAnimation::Duration, &TCustomExpandAnimation::SetDuration).Default(200);
    b.Integer("SizeBy", [](const TCustomExpandAnimation& a) { return a.SizeBy; },
              [](TCustomExpandAnimation& a, int v) { a.SizeBy = v; })
        .Default(10);
    b.Enum("Target", TChartClickedPartStyleType, [](const TCustomExpandAnimation& a) { return a.Target; },
           [](TCustomExpandAnimation& a, std::int64_t v) { a.Target = TChartClickedPartStyle(v); })
        .Default(cpSeriesPointer);
    b.Enum("Trigger", TAnimationTriggerType, [](const TCustomExpandAnimation& a) { return a.Trigger; },
           [](TCustomExpandAnimation& a, std::int64_t v) { a.Trigger = TAnimationTrigger(v); })
        .Default(atMouseOver);
    b.Boolean("TwoWay", [](const TCustomExpandAnimation& a) { return a.TwoWay; },
              [](TCustomExpandAnimation& a, bool v) { a.TwoWay = v; })
        .Default(1);
}
DUZ_IMPLEMENT_CLASS(TCustomExpandAnimation, TDuzAnimation)

TCustomExpandAnimation::TCustomExpandAnimation(TComponent* AOwner) : TDuzAnimation(AOwner)
{
    TwoWay = true;
    SetDuration(200);
}

void TCustomExpandAnimation::Notification(TComponent* AComponent, TOperation Operation)
{
    TDuzAnimation::Notification(AComponent, Operation);
    // The clicked series may be deleted while it is remembered. Clearing the whole record makes
    // ClickedPointer return null from then on, so later frames do nothing.
    if (Operation == opRemove && AComponent == Clicked.ASeries)
        Clicked = {};
}

// Finds the pointer to resize, or null unless the target and the clicked part are both a series
// pointer, the series is a TCustomSeries and the index is still in range. It is looked up again on
// each use, so points removed during the animation are noticed.
TSeriesPointer* TCustomExpandAnimation::ClickedPointer() const
{
    if (Target != cpSeriesPointer || Clicked.Part != cpSeriesPointer || Clicked.PointIndex < 0)
        return nullptr;
    auto* s = dynamic_cast<TCustomSeries*>(Clicked.ASeries);
    if (!s || Clicked.PointIndex >= s->Count())
        return nullptr;
    return s->Pointer()->Get(Clicked.PointIndex);
}

// Saves the sizes that NextFrame and EndAnimation start from, so it has to run before them and
// while the pointer still has its normal size.
void TCustomExpandAnimation::StoreValue()
{
    if (TSeriesPointer* p = ClickedPointer()) {
        FOldHoriz = p->HorizSize();
        FOldVert = p->VertSize();
    }
}

void TCustomExpandAnimation::NextFrame(float Fraction)
{
    if (TSeriesPointer* p = ClickedPointer()) {
        // Each frame is worked out from the saved size, not from the current one, so rounding
        // errors do not add up. With an old size of 4 and SizeBy 10, a fraction of 0.5 gives 9 and
        // a fraction of 1 gives 14.
        const int d = DuzRound(SizeBy * double(Fraction));
        p->SetHorizSize(FOldHoriz + d);
        p->SetVertSize(FOldVert + d);
    }
}

// Puts the saved sizes back whatever fraction the last frame had, so the pointer does not stay
// enlarged when the animation is stopped halfway.
bool TCustomExpandAnimation::EndAnimation()
{
    const bool result = TDuzAnimation::EndAnimation();
    if (TSeriesPointer* p = ClickedPointer()) {
        p->SetHorizSize(FOldHoriz);
        p->SetVertSize(FOldVert);
    }
    return result;
}

// --- the animation tool ----------------------------------------------------------------------

void TDuzAnimationTool::Publish(TPublisher& p)
{
    auto b = p.For<TDuzAnimationTool>();
    b.Boolean("AutoPlay", [](const TDuzAnimationTool& t) { return t.AutoPlay; },
              [](TDuzAnimationTool& t, bool v) { t.AutoPlay = v; })
        .Default(0);
    // The player's own settings: the player stores them, not the tool.
    b.Boolean("Loop", [](const TDuzAnimationTool& t) { return const_cast<TDuzAnimationTool&>(t).Loop(); },
              [](TDuzAnimationTool& t, bool v) { t.SetLoop(v); })
        .NeverStored();
    b.Integer("Speed", [](const TDuzAnimationTool& t) { return const_cast<TDuzAnimationTool&>(t).Speed(); },
              [](TDuzAnimationTool& t, int v) { t.SetSpeed(v); })
        .NeverStored();
}
DUZ_IMPLEMENT_CLASS(TDuzAnimationTool, TDuzCustomAnimation)

TDuzAnimationTool::TDuzAnimationTool(TComponent* AOwner) : TDuzCustomAnimation(AOwner) {}

TDuzAnimationTool::~TDuzAnimationTool()
{
    // The player is deleted while this class's part of the tool still exists, and the pointer is
    // cleared before the base destructors run.
    delete FAnimate;
    FAnimate = nullptr;
}

QString TDuzAnimationTool::Description() const
{
    return DuzMsg_Animation;
}

QString TDuzAnimationTool::LongDescription() const
{
    return DuzMsg_Animation;
}

void TDuzAnimationTool::SetParentChart(TCustomDuzPanel* Value)
{
    TDuzCustomAnimation::SetParentChart(Value);
    // A player made later needs no update here, because Animate() gives it the panel of that
    // moment.
    if (FAnimate)
        FAnimate->SetPanel(Value);
}

// Creates the player on first use and so never returns null. Code that must not create one, such
// as Stop or Pause, tests FAnimate instead.
TDuzAnimate* TDuzAnimationTool::Animate()
{
    if (!FAnimate) {
        FAnimate = new TDuzAnimate(this);
        FAnimate->SetPanel(ParentPanel());
    }
    return FAnimate;
}

void TDuzAnimationTool::Play()
{
    Animate()->Play(false, true);
}

void TDuzAnimationTool::Stop()
{
    // Does nothing unless the player is running or paused, and never makes a player just to stop
    // it.
    if (FAnimate && (FAnimate->Playing() || FAnimate->Paused()))
        FAnimate->Stop();
}

void TDuzAnimationTool::Pause()
{
    if (FAnimate)
        FAnimate->Pause();
}

void TDuzAnimationTool::Continue()
{
    if (FAnimate)
        FAnimate->Continue();
}

void TDuzAnimationTool::ChartEvent(TChartToolEvent)
{
    // Plays once, at the first chart event that finds AutoPlay on. FPlayed is set before Play, so
    // that events raised by the playing itself do not start it again.
    if (AutoPlay && !FPlayed) {
        FPlayed = true;
        Play();
    }
}

// Reports the player after the inherited children, and only if there is one; asking for the
// children does not create it.
void TDuzAnimationTool::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root)
{
    TDuzCustomAnimation::GetChildren(Proc, Root);
    if (FAnimate)
        Proc(FAnimate);
}

// Takes in a player that was read for this tool. It either replaces the own player or is emptied
// into it and deleted, so the caller must not use Value afterwards.
void TDuzAnimationTool::ReadAnimate(TDuzAnimate* Value)
{
    if (Value == FAnimate)
        return;
    // The own player gives way unless FKeepPlayer is set or it is itself still loading. With no
    // own player both branches are skipped and Value is simply adopted.
    if (FAnimate && !FKeepPlayer && !(FAnimate->ComponentState() & csLoading))
        delete FAnimate;
    else if (FAnimate) {
        // Keep the own player: take over what was read into the other one.
        while (Value->Animations().Count() > 0)
            Value->Animations().Get(0)->SetAnimate(FAnimate);
        // The loop above ends because SetAnimate moves each animation out of Value's list. Only
        // the loop setting and the speed are still to be taken over before Value is deleted.
        FAnimate->Loop = Value->Loop;
        FAnimate->SetSpeed(Value->Speed());
        delete Value;
        return;
    }
    // A component has one owner, so Value is taken from its former owner before it is inserted
    // here.
    if (Value->Owner() != this) {
        if (Value->Owner())
            Value->Owner()->RemoveComponent(Value);
        InsertComponent(Value);
    }
    FAnimate = Value;
    FAnimate->SetPanel(ParentPanel());
}

void TDuzAnimationTool::ReadAnimation(TDuzAnimation* Animation)
{
    // Goes through Animate(), so an animation that arrives before any player still finds one.
    Animation->SetAnimate(Animate());
}

void TDuzAnimationTool::Loaded()
{
    // Runs after reading, when the animations are in the player. Only missing targets are filled
    // in: an instance, chart or series that is already set is kept.
    TDuzCustomAnimation::Loaded();
    if (!FAnimate)
        return;
    // Property animations of a chart file act on the tool's chart.
    for (int i = 0; i < FAnimate->Animations().Count(); ++i) {
        TDuzAnimation* a = FAnimate->Animations().Get(i);
        if (auto* p = dynamic_cast<TPropertyAnimation*>(a); p && !p->Instance())
            p->SetInstance(ParentPanel());
        if (auto* c = dynamic_cast<TCustomAnimationChart*>(a); c && !c->Chart() && !c->Series())
            c->SetChart(dynamic_cast<TCustomAxisPanel*>(ParentPanel()));
    }
}

void TDuzAnimationTool::Notification(TComponent* AComponent, TOperation Operation)
{
    TDuzCustomAnimation::Notification(AComponent, Operation);
    // The player may be deleted by someone else. Clearing the pointer keeps the destructor from
    // deleting it twice and lets Animate() make a new one.
    if (Operation == opRemove && AComponent == FAnimate)
        FAnimate = nullptr;
}

// --- legacy tools ----------------------------------------------------------------------------

void TDuzLegacyAnimation::Publish(TPublisher& p)
{
    auto b = p.For<TDuzLegacyAnimation>();
    b.Boolean("Active", [](const TDuzLegacyAnimation& t) { return t.Active(); },
              [](TDuzLegacyAnimation& t, bool v) { t.SetActive(v); })
        .Default(1);
}
DUZ_IMPLEMENT_CLASS(TDuzLegacyAnimation, TDuzAnimationTool)

TDuzLegacyAnimation::TDuzLegacyAnimation(TComponent* AOwner) : TDuzAnimationTool(AOwner)
{
    // By default a player that is read in is merged into the own one, since the wrapped animation
    // is attached to that. ReadAnimate lifts this for a moment.
    FKeepPlayer = true;
}

TDuzLegacyAnimation::~TDuzLegacyAnimation()
{
    // The wrapped animation goes first, while its player still exists; the base destructor deletes
    // the player afterwards.
    delete FAnimation;
    FAnimation = nullptr;
}

// Called from the constructors of the concrete tools, because DoCreateAnimation is virtual and a
// base constructor would not reach their versions. While the owner is loading nothing is made: the
// animation may come from the stream, and Loaded makes one if it does not.
void TDuzLegacyAnimation::CreateUnlessLoading()
{
    if (!Owner() || !(Owner()->ComponentState() & csLoading))
        DoCreateAnimation();
}

// Takes over Value and deletes the animation wrapped before. Null is allowed and leaves the tool
// without one.
void TDuzLegacyAnimation::SetAnimation(TDuzAnimation* Value)
{
    if (FAnimation == Value)
        return;
    TDuzAnimation* old = FAnimation;
    // The new pointer is stored before the old object is deleted and before Value is attached, so
    // notifications sent meanwhile already compare against the new animation and do not call
    // SetAnimation for it again.
    FAnimation = Value;
    delete old;
    if (FAnimation) {
        // Asks to be told when the animation is deleted elsewhere, so that Notification can clear
        // the pointer.
        FAnimation->FreeNotification(this);
        FAnimation->SetAnimate(Animate());
    }
}

void TDuzLegacyAnimation::ReadAnimate(TDuzAnimate* Value)
{
    // The player read from the stream replaces the one made with the tool, and so does
    // the animation it holds.
    if (FAnimation) {
        TDuzAnimation* old = FAnimation;
        // Cleared before the delete, so that nothing called during it can reach the old animation
        // through the tool.
        FAnimation = nullptr;
        delete old;
    }
    // Lets the base replace the player this once; the flag is set again right after.
    FKeepPlayer = false;
    TDuzAnimationTool::ReadAnimate(Value);
    FKeepPlayer = true;
}

void TDuzLegacyAnimation::Loaded()
{
    TDuzAnimationTool::Loaded();
    // HasAnimate is asked first because Animate() would create a player. Only the first animation
    // is looked at: if it is of the right kind it becomes the wrapped one, otherwise a new one is
    // made unless a valid one is already held.
    TDuzAnimation* first = HasAnimate() && Animate()->Animations().Count() > 0 ? Animate()->Animations().Get(0) : nullptr;
    if (first && Valid(first)) {
        if (first != FAnimation) {
            FAnimation = nullptr;  // the one made before reading is not in the file
            SetAnimation(first);
        }
    } else if (!FAnimation || !Valid(FAnimation))
        DoCreateAnimation();
}

void TDuzLegacyAnimation::Notification(TComponent* AComponent, TOperation Operation)
{
    TDuzAnimationTool::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FAnimation)
        FAnimation = nullptr;
    // An animation of the wrapped kind given to the tool replaces the wrapped one. (One made
    // with the tool as its owner is told here before it is of its kind: SetAnimation takes it.)
    if (Operation == opInsert && AComponent != FAnimation && AComponent->Owner() == this && Valid(AComponent))
        if (auto* animation = dynamic_cast<TDuzAnimation*>(AComponent))
            SetAnimation(animation);
}

// --- expand tool -----------------------------------------------------------------------------

void TExpandAnimation::Publish(TPublisher& p)
{
    auto b = p.For<TExpandAnimation>();
    b.Integer("SizeBy", &TExpandAnimation::SizeBy, &TExpandAnimation::SetSizeBy).NeverStored();
    // Published as Speed, the name the base tool uses for its player's speed, but bound to
    // ExpandSpeed.
    b.Integer("Speed", &TExpandAnimation::ExpandSpeed, &TExpandAnimation::SetExpandSpeed).NeverStored();
    b.Enum("Target", TChartClickedPartStyleType, &TExpandAnimation::Target,
           [](TExpandAnimation& t, std::int64_t v) { t.SetTarget(TChartClickedPartStyle(v)); })
        .NeverStored();
    b.Enum("Trigger", TAnimationTriggerType, &TExpandAnimation::Trigger,
           [](TExpandAnimation& t, std::int64_t v) { t.SetTrigger(TAnimationTrigger(v)); })
        .NeverStored();
}
DUZ_IMPLEMENT_CLASS(TExpandAnimation, TDuzLegacyAnimation)

TExpandAnimation::TExpandAnimation(TComponent* AOwner) : TDuzLegacyAnimation(AOwner)
{
    CreateUnlessLoading();
}

QString TExpandAnimation::Description() const
{
    return DuzMsg_ExpandAnimation;
}

QString TExpandAnimation::LongDescription() const
{
    return DuzMsg_ExpandAnimationDesc;
}

void TExpandAnimation::DoCreateAnimation()
{
    SetAnimation(new TCustomExpandAnimation(this));
}

bool TExpandAnimation::Valid(const TComponent* C) const
{
    // The kind this tool wraps. Loaded and Notification use the answer to decide which animations
    // to take over.
    return dynamic_cast<const TCustomExpandAnimation*>(C) != nullptr;
}

// Starts the animation when the mouse event fits the trigger and the mouse is over the target
// part. The clicked part is stored before Play, since the animation looks up its pointer from it.
void TExpandAnimation::ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton, TDuzShiftState, int X, int Y)
{
    auto* chart = dynamic_cast<TCustomChart*>(ParentPanel());
    TCustomExpandAnimation* a = Expand();
    if (!chart || !a || !Active())
        return;
    TChartClickedPart part;
    chart->CalcClickedPart({X, Y}, part);
    if (part.Part != a->Target) {
        // No point has the index -2, so coming back to the same point later counts as a new visit.
        // This comes before the trigger test, so events of other kinds reset it too.
        a->LastIndex = -2;
        return;
    }
    if (!((AEvent == cmeDown && a->Trigger == atMouseClick) || (AEvent == cmeMove && a->Trigger == atMouseOver)))
        return;
    // Events during a running animation are dropped without touching LastIndex, so a point reached
    // meanwhile can still start it on a later move.
    if (a->PlayState() != 0)
        return;
    // Resting or moving on one point plays only once: the first move over point 3 stores 3 and
    // further moves there stop here. Clicks are not held back, so each click can replay.
    if (a->Trigger == atMouseOver && part.PointIndex == a->LastIndex)
        return;
    // The animation stops listening to the series it remembered before it starts listening to the
    // new one; its Notification relies on this link to forget a deleted series.
    if (a->Clicked.ASeries)
        a->Clicked.ASeries->RemoveFreeNotification(a);
    a->Clicked = part;
    if (part.ASeries)
        part.ASeries->FreeNotification(a);
    a->LastIndex = part.PointIndex;
    Animate()->Play();
}

// --- series tool -----------------------------------------------------------------------------

void TSeriesAnimationTool::Publish(TPublisher& p)
{
    auto b = p.For<TSeriesAnimationTool>();
    b.Integer("Delay", &TSeriesAnimationTool::Delay, &TSeriesAnimationTool::SetDelay).NeverStored();
    b.Integer("DrawEvery", &TSeriesAnimationTool::DrawEvery, &TSeriesAnimationTool::SetDrawEvery).NeverStored();
    b.Integer("Duration", &TSeriesAnimationTool::Duration, &TSeriesAnimationTool::SetDuration).NeverStored();
    // Here the published name Loop means the series loop kind, not the player's yes or no setting
    // of the base tool.
    b.Enum("Loop", TSeriesAnimationLoopType, &TSeriesAnimationTool::SeriesLoop,
           [](TSeriesAnimationTool& t, std::int64_t v) { t.SetSeriesLoop(TSeriesAnimationLoop(v)); })
        .NeverStored();
    b.Component<TChartSeries>("Series", &TSeriesAnimationTool::Series, &TSeriesAnimationTool::SetSeries)
        .NeverStored();
    b.Boolean("StartAtMin", &TSeriesAnimationTool::StartAtMin, &TSeriesAnimationTool::SetStartAtMin).NeverStored();
    b.Float("StartValue", &TSeriesAnimationTool::StartValue, &TSeriesAnimationTool::SetStartValue).NeverStored();
}
DUZ_IMPLEMENT_CLASS(TSeriesAnimationTool, TDuzLegacyAnimation)

TSeriesAnimationTool::TSeriesAnimationTool(TComponent* AOwner) : TDuzLegacyAnimation(AOwner)
{
    CreateUnlessLoading();
}

QString TSeriesAnimationTool::Description() const
{
    return DuzMsg_SeriesAnimTool;
}

QString TSeriesAnimationTool::LongDescription() const
{
    return DuzMsg_SeriesAnimationDesc;
}

void TSeriesAnimationTool::DoCreateAnimation()
{
    SetAnimation(new TSeriesAnimation(this));
}

bool TSeriesAnimationTool::Valid(const TComponent* C) const
{
    return dynamic_cast<const TSeriesAnimation*>(C) != nullptr;
}

void TSeriesAnimationTool::SetAnimation(TDuzAnimation* Value)
{
    TDuzLegacyAnimation::SetAnimation(Value);
    if (TSeriesAnimation* a = SeriesAnimation()) {
        // The hooks pass the animation's events on as events of the tool. OnStart and the others
        // are looked up at the moment of the call, so handlers can be set or changed after the
        // animation was made.
        a->StartHook = [this](TObject*) {
            if (OnStart)
                OnStart(this);
        };
        a->StepHook = [this](TObject*, int Step) {
            if (OnStep)
                OnStep(this, Step);
        };
        a->StopHook = [this](TObject*) {
            if (OnStop)
                OnStop(this);
        };
        // If the tool has no chart yet, SetParentChart hands it over later.
        if (auto* chart = dynamic_cast<TCustomAxisPanel*>(ParentPanel()))
            a->SetChart(chart);
    }
}

void TSeriesAnimationTool::SetParentChart(TCustomDuzPanel* Value)
{
    TDuzLegacyAnimation::SetParentChart(Value);
    // A panel that is not an axis panel, or null, clears the animation's chart.
    if (SeriesAnimation())
        SeriesAnimation()->SetChart(dynamic_cast<TCustomAxisPanel*>(Value));
}

void TSeriesAnimationTool::Assign(const TPersistent* Source)
{
    TDuzLegacyAnimation::Assign(Source);
    // Copies the settings into this tool's own animation, so that the two tools do not share one
    // object.
    if (const auto* t = dynamic_cast<const TSeriesAnimationTool*>(Source); t && SeriesAnimation() && t->Animation())
        SeriesAnimation()->Assign(t->Animation());
}

int TSeriesAnimationTool::Steps() const
{
    // Turns the duration into a frame count, with at least one frame: 1000 gives 60, and 5 gives
    // 0.3, which rounds to 0 and is raised to 1.
    return std::max(1, DuzRound(Duration() * 0.06));
}

void TSeriesAnimationTool::SetSteps(int Value)
{
    // While the tool is being read there may be no animation to hold the duration, so the count
    // waits for Loaded. Otherwise 60 steps give a duration of 1000, the reverse of Steps().
    if (!SeriesAnimation()) {
        FPendingSteps = Value;
        return;
    }
    SetDuration(DuzRound(Value / 0.06));
}

void TSeriesAnimationTool::Loaded()
{
    TDuzLegacyAnimation::Loaded();
    // A negative value means nothing is waiting, so a count of 0 is still applied. The exchange
    // resets the field, so that a waiting count is used only once.
    if (FPendingSteps >= 0 && SeriesAnimation())
        SetSteps(std::exchange(FPendingSteps, -1));
}

void TSeriesAnimationTool::DefineProperties(TFiler& Filer)
{
    TDuzLegacyAnimation::DefineProperties(Filer);
    // Older files count frames; they are read and never written.
    Filer.DefineProperty(
        QStringLiteral("Steps"), [this](TReader& Reader) { SetSteps(int(Reader.ReadInteger())); }, [](TWriter&) {},
        false);
}

void TSeriesAnimationTool::Execute()
{
    // A call while the animation is playing is ignored and does not restart it.
    if (!Animate()->Playing())
        Play();
}

// --- registration ----------------------------------------------------------------------------

void RegisterChartAnimations()
{
    RegisterDuzAnimations({&TExpandAnimation::StaticClassInfo(), &TDuzAnimationTool::StaticClassInfo(),
                           &TSeriesAnimationTool::StaticClassInfo()});
    // In this order the editors offer the kinds, after the property animations.
    for (const TClassInfo* c :
         {&TCustomExpandAnimation::StaticClassInfo(), &TTransformAnimation::StaticClassInfo(),
          &TSeriesAnimation::StaticClassInfo(), &TRotate3DAnimation::StaticClassInfo(),
          &TRandomPointsAnimation::StaticClassInfo(), &TLineAnimation::StaticClassInfo(),
          &TSeriesTransitionAnimation::StaticClassInfo()})
        DuzRegisterAnimation(*c);
    RegisterClass(TDuzAnimate::StaticClassInfo());
}

void UnRegisterChartAnimations()
{
    // Must name the same three tools that RegisterChartAnimations hands to RegisterDuzAnimations.
    UnRegisterDuzAnimations({&TExpandAnimation::StaticClassInfo(), &TDuzAnimationTool::StaticClassInfo(),
                             &TSeriesAnimationTool::StaticClassInfo()});
}

}  // namespace duz
