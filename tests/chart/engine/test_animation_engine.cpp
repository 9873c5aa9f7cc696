// The animation engine on a hand-driven clock: the multi-timer's interval boundaries, an
// animation's start, fractions and final frame, two-way and inverted playing, pauses
// counted in the elapsed time, frames by hand, the timing curves, descriptions and the
// registry, and the two guards (intervals below 1 ms, durations of 0).
#include "chart/engine/DuzAnimate.h"
#include "platform/ui/Form.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cmath>

namespace animation_engine_test {

using namespace duz;

// Records the fractions it is given.
class TRecordingAnimation : public TDuzAnimation {
    DUZ_CLASS(TRecordingAnimation)
public:
    using TDuzAnimation::TDuzAnimation;
    void NextFrame(float Fraction) override { Fractions.push_back(Fraction); }
    std::vector<float> Fractions;
    int Stored = 0;
    void StoreValue() override { ++Stored; }
};
DUZ_IMPLEMENT_CLASS(TRecordingAnimation, TDuzAnimation)

class TAnimation : public TDuzAnimation {
    DUZ_CLASS(TAnimation)
public:
    using TDuzAnimation::TDuzAnimation;
};
DUZ_IMPLEMENT_CLASS(TAnimation, TDuzAnimation)

class TNumberAnimation : public TDuzAnimation {
    DUZ_CLASS(TNumberAnimation)
public:
    using TDuzAnimation::TDuzAnimation;
};
DUZ_IMPLEMENT_CLASS(TNumberAnimation, TDuzAnimation)

class AnimationEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        AnimateTickProc = [this] { return now_; };
    }
    void TearDown() override
    {
        player_.reset();
        AnimateTickProc = nullptr;
    }
    // The clock moves to T and the timer runs one pass.
    void At(std::int64_t T)
    {
        now_ = T;
        DuzMultiTimer().Dispatch();
    }
    TRecordingAnimation* Add(int StartTime, int Duration)
    {
        auto* a = new TRecordingAnimation(player_.get());
        a->StartTime = StartTime;
        a->SetDuration(Duration);
        a->SetAnimate(player_.get());
        return a;
    }

    std::int64_t now_ = 1600;
    std::unique_ptr<TDuzAnimate> player_ = std::make_unique<TDuzAnimate>();
};

TEST_F(AnimationEngine, AnAnimationStartsReceivesFractionsAndEnds)
{
    TRecordingAnimation* a = Add(500, 1000);
    int begun = 0, stopped = 0, frames = 0;
    a->OnBegin = [&](duz::TObject*) { ++begun; };
    a->OnStop = [&](duz::TObject*) { ++stopped; };
    player_->OnFrame = [&](duz::TObject*) { ++frames; };
    EXPECT_EQ(player_->FrameInterval(), 16u) << "60 frames per second";
    player_->Play();
    EXPECT_EQ(a->Stored, 1);
    EXPECT_EQ(player_->State(), asPlaying);

    At(1600);  // frame 0, elapsed 0
    At(1610);  // the same 16 ms interval: no step
    EXPECT_EQ(frames, 1);
    At(2000);  // elapsed 400: not yet
    EXPECT_EQ(begun, 0);
    At(2100);  // elapsed 500: started, no fraction yet
    EXPECT_EQ(begun, 1);
    EXPECT_TRUE(a->Fractions.empty());
    At(2350);  // elapsed 750
    At(3099);  // elapsed 1499, the end time
    ASSERT_EQ(a->Fractions.size(), 2u);
    EXPECT_FLOAT_EQ(a->Fractions[0], 0.25f);
    EXPECT_FLOAT_EQ(a->Fractions[1], 0.999f);
    EXPECT_EQ(player_->State(), asPlaying);

    At(3120);  // elapsed 1520: the animation's final frame; the run is over
    EXPECT_EQ(player_->State(), asStopped);
    EXPECT_EQ(std::vector<float>(a->Fractions.begin() + 2, a->Fractions.end()), (std::vector<float>{1, 1}))
        << "its own last frame, then the player's";
    EXPECT_EQ(stopped, 2);
    EXPECT_EQ(DuzMultiTimer().IndexOfEvent(player_.get()), -1) << "the player's event is gone";
    EXPECT_FALSE(DuzMultiTimer().Running());
}

// Waiting for the end of a run (a transition) stops the player once the application is
// terminating, rather than playing the run out.
TEST_F(AnimationEngine, WaitingStopsWhenTheApplicationTerminates)
{
    if (!QCoreApplication::instance() || !::Application)
        GTEST_SKIP() << "no event loop to wait in";
    TRecordingAnimation* a = Add(0, 1000);
    int frames = 0;
    // Every frame moves the clock on by 100 ms: played out, the run takes a dozen frames.
    player_->OnFrame = [&](duz::TObject*) {
        ++frames;
        now_ += 100;
    };
    ::Application->Terminate();
    player_->Play(true);
    ResetApplication();
    EXPECT_EQ(player_->State(), asStopped);
    EXPECT_LT(frames, 10) << "stopped without playing the run out";
    EXPECT_EQ(a->PlayState(), 0);
}

TEST_F(AnimationEngine, TwoWayInvertedAndTheTimingCurve)
{
    const struct {
        bool twoWay, inverted;
        std::vector<float> expected;
    } cases[] = {
        {false, false, {0.25f, 0.75f, 1, 1}},
        {false, true, {0.75f, 0.25f, 0, 1}},
        {true, false, {0.5f, 0.5f, 1}},
        {true, true, {0.5f, 0.5f, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.twoWay * 2 + c.inverted);
        player_ = std::make_unique<TDuzAnimate>();
        TRecordingAnimation* a = Add(0, 1000);
        a->TwoWay = c.twoWay;
        a->Inverted = c.inverted;
        now_ = 16000;
        player_->Play();
        for (const std::int64_t t : {16000, 16250, 16750, 17008})
            At(t);
        EXPECT_EQ(a->Fractions, c.expected);
        EXPECT_EQ(player_->State(), asStopped);
    }

    // The animation's timing curve shapes what it receives.
    player_ = std::make_unique<TDuzAnimate>();
    TRecordingAnimation* a = Add(0, 1000);
    a->Timing = atSquare;
    now_ = 16000;
    player_->Play();
    for (const std::int64_t t : {16000, 16500})
        At(t);
    ASSERT_EQ(a->Fractions.size(), 1u);
    EXPECT_FLOAT_EQ(a->Fractions[0], 0.25f);
}

TEST_F(AnimationEngine, PausesFramesByHandAndPlayingAgain)
{
    TRecordingAnimation* a = Add(0, 1000);
    player_->NextFrame();
    EXPECT_EQ(player_->CurrentFrame, -1) << "a stopped player takes no frame";

    player_->Play();
    At(1600);
    At(1700);
    ASSERT_EQ(a->Fractions.size(), 1u);
    EXPECT_FLOAT_EQ(a->Fractions[0], 0.1f);

    player_->Pause();
    EXPECT_EQ(a->PlayState(), 2);
    At(1800);
    EXPECT_EQ(a->Fractions.size(), 1u) << "paused: no steps";
    player_->Play();  // continues
    EXPECT_EQ(player_->State(), asPlaying);
    player_->Play();  // playing: nothing
    now_ = 1900;
    player_->NextFrame();
    EXPECT_EQ(player_->State(), asPaused) << "a frame by hand leaves the player paused";
    ASSERT_EQ(a->Fractions.size(), 2u);
    EXPECT_FLOAT_EQ(a->Fractions[1], 0.3f);

    // Two seconds later the elapsed time counts the pause: the run is over.
    player_->Continue();
    At(3900);
    EXPECT_EQ(player_->State(), asStopped);
}

// Pausing and continuing tell their events each time they are asked while the player
// runs; a stopped player stays stopped (paused, it could only be continued into a run
// without frames).
TEST_F(AnimationEngine, PauseAndContinueWhileRunningAndNotWhenStopped)
{
    TRecordingAnimation* a = Add(0, 1000);
    int paused = 0, continued = 0;
    player_->OnPause = [&](duz::TObject*) { ++paused; };
    player_->OnContinue = [&](duz::TObject*) { ++continued; };

    player_->Pause();
    player_->Continue();
    EXPECT_EQ(player_->State(), asStopped);
    EXPECT_EQ(paused + continued, 0);

    player_->Play();
    player_->Continue();
    EXPECT_EQ(player_->State(), asPlaying);
    EXPECT_EQ(continued, 1) << "continuing a playing player";
    player_->Pause();
    player_->Pause();
    EXPECT_EQ(player_->State(), asPaused);
    EXPECT_EQ(paused, 2) << "pausing a paused player";
    EXPECT_EQ(a->PlayState(), 0);
    player_->Continue();
    EXPECT_EQ(continued, 2);
    At(1600);
    At(1700);
    EXPECT_EQ(a->Fractions.size(), 1u) << "the frame event runs again";
}

// Waiting for a run ends once the player no longer plays: a pause returns to the caller
// even while other events keep the timer going.
TEST_F(AnimationEngine, WaitingEndsWhenThePlayerPauses)
{
    if (!QCoreApplication::instance())
        GTEST_SKIP() << "no event loop to wait in";
    Add(0, 100000);
    int ticks = 0;
    const int other = 0;
    // Another user of the timer; it stops the player should the wait go on.
    DuzMultiTimer().AddEvent(1, true, &other, {}, [&] {
        ++now_;
        if (++ticks == 5)
            player_->Stop();
    });
    player_->OnFrame = [&](duz::TObject*) { player_->Pause(); };
    player_->Play(true);
    DuzMultiTimer().RemoveEvent(&other);
    EXPECT_EQ(player_->State(), asPaused);
    EXPECT_LT(ticks, 5);
}

TEST_F(AnimationEngine, LoopingPlayerStartsOverAndPlayByFrames)
{
    TRecordingAnimation* a = Add(0, 100);
    player_->Loop = true;
    player_->PlayByFrames = true;
    player_->SetSpeed(10);  // 100 ms per frame
    player_->Play();
    for (int i = 0; i < 6; ++i)
        At(1600 + 100 * i);
    EXPECT_EQ(player_->State(), asPlaying) << "a looping player never ends by itself";
    EXPECT_GE(a->Fractions.size(), 2u);
    player_->Stop();
    EXPECT_EQ(player_->State(), asStopped);
}

TEST_F(AnimationEngine, GuardsAgainstZeroIntervalsAndDurations)
{
    player_->SetSpeed(2000);
    EXPECT_EQ(player_->FrameInterval(), 1u) << "faster than 1000 frames per second runs at 1 ms";
    TRecordingAnimation* none = Add(0, 0);
    none->Loop = true;
    TRecordingAnimation* some = Add(0, 10);
    player_->Play();
    for (std::int64_t t = 1600; t <= 1620; ++t)
        At(t);
    EXPECT_EQ(none->Fractions, std::vector<float>{1}) << "without duration only the player's last frame";
    EXPECT_FALSE(some->Fractions.empty());
    EXPECT_EQ(player_->State(), asStopped);
}

TEST_F(AnimationEngine, MultiTimerFiresOncePerBoundary)
{
    TMultiTimer timer;
    int fired = 0, once = 0;
    const int key1 = 0, key2 = 0;
    now_ = 100;
    timer.AddEvent(10, true, &key1, {}, [&] { ++fired; });
    timer.AddEvent(10, true, &key1, {}, [&] { fired += 100; });  // the same key: ignored
    timer.AddEvent(10, false, &key2, {}, [&] { ++once; });
    EXPECT_EQ(timer.EventCount(), 2);
    EXPECT_TRUE(timer.Running());
    for (const std::int64_t t : {100, 105, 109, 110, 250})
        now_ = t, timer.Dispatch();
    EXPECT_EQ(fired, 3) << "100, 110 and one late pass at 250";
    EXPECT_EQ(once, 1);
    timer.ChangeInterval(0, &key1);
    EXPECT_EQ(timer.Interval(&key1), 1u);
    timer.EnableEvent(&key1, false);
    EXPECT_FALSE(timer.Running());
    timer.RemoveEvent(&key1);
    timer.RemoveEvent(&key2);
    EXPECT_EQ(timer.EventCount(), 0);
}

TEST_F(AnimationEngine, DescriptionsTimesAndTheRegistry)
{
    TNumberAnimation number(nullptr);
    TAnimation plain(nullptr);
    TRecordingAnimation recording(nullptr);
    EXPECT_EQ(number.Description(), QStringLiteral("Number"));
    EXPECT_EQ(plain.Description(), QStringLiteral("Animation"));
    EXPECT_EQ(recording.Description(), QStringLiteral("Recording"));
    EXPECT_EQ(recording.EditorName(), QStringLiteral("Recording"));
    recording.SetName(QStringLiteral("Fade"));
    EXPECT_EQ(recording.EditorName(), QStringLiteral("Fade"));
    recording.Title = QStringLiteral("Fade in");
    EXPECT_EQ(recording.EditorName(), QStringLiteral("Fade in"));

    recording.StartTime = 500;
    EXPECT_EQ(recording.EndTime(), 1499);
    EXPECT_EQ(recording.StartFrame(), 30);
    EXPECT_EQ(recording.DurationFrames(), 60);
    recording.SetStartFrame(15);
    EXPECT_EQ(recording.StartTime, 250);
    TDuzAnimate* own = recording.Animate();
    EXPECT_EQ(recording.Index(), 0) << "an animation without a player gets one";
    EXPECT_EQ(own->Animations().Get(0), &recording);
    TAnimation settings(nullptr);
    settings.SetDuration(300);
    settings.Title = QStringLiteral("Short");
    own->Animations().Put(0, &settings);
    EXPECT_EQ(own->Animations().Get(0), &recording) << "putting keeps the item";
    EXPECT_EQ(recording.Duration(), 300);
    EXPECT_EQ(recording.Title, QStringLiteral("Short"));

    DuzRegisterAnimation(TNumberAnimation::StaticClassInfo());
    DuzRegisterAnimation(TNumberAnimation::StaticClassInfo());
    EXPECT_EQ(DuzAnimationClasses().count(QStringLiteral("TNumberAnimation")), 1);
    DuzUnRegisterAnimations();
}

TEST(AnimationTiming, CurvesByTimingStyleAndX)
{
    const struct {
        TAnimationTiming timing;
        TAnimationTimingStyle style;
        float x, value;
    } cases[] = {
        {atLinear, atOut, 0.3f, 0.3f},      {atLinear, atInOut, 0.8f, 0.8f},  {atExp, atIn, 0, 0.5f},
        {atExp, atIn, 1, 1},                {atSine, atIn, 1, 1},             {atSine, atIn, 0.5f, float(1 - std::cos(0.25 * M_PI))},
        {atSquare, atOut, 0.5f, 0.75f},     {atCubic, atInOut, 0.25f, 0.0625f}, {atCubic, atInOut, 0.75f, 0.9375f},
        {atBack, atIn, 0.5f, -0.25f},       {atElastic, atIn, 1, 1},          {atBounce, atIn, 1, 1},
        {atBounce, atIn, 0, 0},             {atBounce, atOut, 1, 1},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(TimingFunction(c.timing, c.style, c.x), c.value, 1e-5)
            << TAnimationTimingType.NameOf(c.timing).toStdString() << " " << c.style << " " << c.x;
}

}  // namespace animation_engine_test
