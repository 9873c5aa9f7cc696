// Chart animations and animation tools: the transform numbers and fades, growing series
// values with their restore, random start points, the 3D turn, progressive lines, the bar
// transition (also when a bar series gained points), the expand animation under the mouse,
// and the tools' auto-play, speed and steps.
#include "ToolsFixture.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/series/BarSeries.h"
#include "chart/series/CustomLineSeries.h"
#include "chart/engine/PropertyAnimations.h"
#include "chart/tools/ChartAnimations.h"
#include "chart/canvas/DuzStream.h"

#include <QBuffer>

#include <cmath>

namespace duz::toolstest {

namespace {
// Reads the mandatory value list afresh at each call and returns a copy, so a result taken before
// a frame stays as it was when the next frame rewrites the series.
std::vector<double> ValuesOf(TChartSeries* S)
{
    std::vector<double> v;
    for (int i = 0; i < S->Count(); ++i)
        v.push_back(S->MandatoryValueList()->GetValue(i));
    return v;
}
}  // namespace

// ChangeTransform is handed the transform, the rectangle and the fraction directly, so the numbers
// are checked with no chart, series or painting.
TEST(TransformAnimationTest, TransformNumbers)
{
    const TRect R{100, 50, 300, 150};  // 200 x 100, centre (200, 100)
    // Each row holds the settings, the fraction t and the expected result. A translation starts
    // one full width or height away and shrinks by 1 - t: from the top left at 0.25 it is -0.75 *
    // 200 = -150 and -0.75 * 100 = -75. Zooming out runs from 3 down to 1, zooming in from 0 up to
    // 1. In the row that joins tsHorizontal with tzOut the zoom's 3 stands in both directions, so
    // the zoom replaces the scale and is not multiplied with it.
    struct Case {
        TTransformTranslate translate;
        TTransformScale scale;
        TTransformZoom zoom;
        int rotMin, rotMax;
        float t;
        float tx, ty, sx, sy, rotate;
    } cases[] = {
        {ttFromLeft, tsNone, tzNone, 0, 0, 0, -200, 0, 1, 1, 0},
        {ttFromLeft, tsNone, tzNone, 0, 0, 1, 0, 0, 1, 1, 0},
        {ttFromBottomRight, tsNone, tzNone, 0, 0, 0.5f, 100, 50, 1, 1, 0},
        {ttFromTopLeft, tsNone, tzNone, 0, 0, 0.25f, -150, -75, 1, 1, 0},
        {ttNone, tsBoth, tzNone, 0, 0, 0.5f, 0, 0, 0.5f, 0.5f, 0},
        {ttNone, tsVertical, tzNone, 0, 0, 0.5f, 0, 0, 1, 0.5f, 0},
        {ttNone, tsHorizontal, tzOut, 0, 0, 0, 0, 0, 3, 3, 0},
        {ttNone, tsNone, tzOut, 0, 0, 1, 0, 0, 1, 1, 0},
        {ttNone, tsNone, tzIn, 0, 0, 0.25f, 0, 0, 0.25f, 0.25f, 0},
        {ttNone, tsNone, tzNone, 90, 0, 0.5f, 0, 0, 1, 1, 45},
        {ttNone, tsNone, tzNone, 0, 90, 0.5f, 0, 0, 1, 1, 45},
    };
    for (const Case& c : cases) {
        TTransformAnimation a;
        a.TranslateStyle = c.translate;
        a.Scale = c.scale;
        a.ZoomStyle = c.zoom;
        a.RotateMin = c.rotMin;
        a.RotateMax = c.rotMax;
        // A new transform for each row, so no field left by the row before can pass for a result
        // of this one.
        TDuzTransform T;
        a.ChangeTransform(&T, R, c.t);
        const std::string what = "translate " + std::to_string(c.translate) + " t " + std::to_string(c.t);
        EXPECT_TRUE(T.Enabled);
        EXPECT_FLOAT_EQ(T.Translate.x, c.tx) << what;
        EXPECT_FLOAT_EQ(T.Translate.y, c.ty) << what;
        EXPECT_FLOAT_EQ(T.Scale.x, c.sx) << what;
        EXPECT_FLOAT_EQ(T.Scale.y, c.sy) << what;
        EXPECT_FLOAT_EQ(T.Rotate, c.rotate) << what;
        // The origin is the centre of R whatever the styles are, (100 + 300) / 2 and (50 + 150) /
        // 2, so scaling and turning happen about the middle of the part.
        EXPECT_FLOAT_EQ(T.Origin.x, 200);
        EXPECT_FLOAT_EQ(T.Origin.y, 100);
        EXPECT_EQ(T.Bounds, R);
    }
}

TEST(ChartAnimationKinds, AreOfferedInTheirRegistrationOrder)
{
    // From an empty list, as at start-up: the property animations, then the chart's.
    DuzUnRegisterAnimations();
    // The two calls must keep this order: the list keeps the order of registration, and the
    // expected names begin with the kinds of the first call.
    RegisterPropertyAnimations();
    RegisterChartAnimations();
    const QStringList expected = {
        "TNumberAnimation",       "TColorsAnimation",   "TToggleAnimation",      "TSinusAnimation",
        "TPlaySoundAnimation",    "TCustomExpandAnimation", "TTransformAnimation", "TSeriesAnimation",
        "TRotate3DAnimation",     "TRandomPointsAnimation", "TLineAnimation",      "TSeriesTransitionAnimation"};
    EXPECT_EQ(DuzAnimationClasses(), expected);
    RegisterChartAnimations();
    EXPECT_EQ(DuzAnimationClasses(), expected) << "registering again adds nothing";
}

class ChartAnimationsTest : public ToolsTest {
protected:
    // One frame of A as the player gives it, at fraction t.
    static void Frame(TDuzAnimation& A, float t) { A.NextFrame(t); }
};

TEST_F(ChartAnimationsTest, SeriesFadesInAndOutFromItsOwnTransparency)
{
    // The faded transparency is 100 * (1 - t) going in and 100 * t going out, but it does not drop
    // below the series' own 20. Fading in gives 62.5 at 0.375 and would reach 0 at 1, where 20 is
    // expected; a straight line from 100 to 20 would give 70 at 0.375 instead.
    for (TTransformFade fade : {tfIn, tfOut}) {
        TLineSeries* s = AddLine({1, 3, 2});
        s->SetTransparency(20);
        Paint();
        // Declared inside the loop, so the second fade has no transparency remembered from the
        // first.
        TTransformAnimation a;
        a.SetSeries(s);
        a.Fade = fade;
        std::vector<int> seen;
        // Eighths are exact in binary, so 0.375 and 0.625 give true ties at 37.5 and 62.5 and the
        // rounding rule can be checked.
        for (float t : {0.0f, 0.375f, 0.5f, 0.625f, 1.0f}) {
            a.NextFrame(t);
            seen.push_back(s->Transparency());
        }
        // Ending does not put the transparency back: after fading out the series stays at 100 and
        // is no longer visible until someone sets it again.
        a.EndAnimation();
        // 62.5 and 37.5 go to the even neighbour.
        if (fade == tfIn)
            EXPECT_EQ(seen, (std::vector<int>{100, 62, 50, 38, 20}));
        else
            EXPECT_EQ(seen, (std::vector<int>{20, 38, 50, 62, 100}));
        EXPECT_EQ(s->Transparency(), fade == tfIn ? 20 : 100) << "the last transparency stays";
        ASSERT_TRUE(s->SeriesTransform());
        EXPECT_FALSE(s->SeriesTransform()->Enabled) << "the last transform is switched off at the end";
        delete s;
    }
}

// A fade aimed at the series' marks remembers the marks' transparency and gives the
// visible marks the series' own at each frame; the series keeps its transparency.
TEST_F(ChartAnimationsTest, MarksFadeTakesTheSeriesTransparency)
{
    TLineSeries* s = AddLine({1, 3, 2});
    s->SetTransparency(30);
    s->Marks()->SetVisible(true);
    // Differs from the series' 30, so the values read below tell which of the two transparencies a
    // frame has used.
    s->Marks()->SetTransparency(10);
    Paint();
    TTransformAnimation a;
    a.SetSeries(s);
    a.Target = cpSeriesMarks;
    a.Fade = tfOut;
    std::vector<int> seen;
    // With the series itself as target, fading out from 30 would pass through 50 to 100. Here the
    // fraction has no influence and each frame gives 30.
    for (float t : {0.0f, 0.5f, 1.0f}) {
        a.NextFrame(t);
        seen.push_back(s->Marks()->Transparency());
    }
    EXPECT_EQ(seen, (std::vector<int>{30, 30, 30}));
    EXPECT_EQ(s->Transparency(), 30);
}

TEST_F(ChartAnimationsTest, TitleTransformFollowsItsBoundsAndMarksClipComesBack)
{
    chart->Title()->SetCaption(QStringLiteral("Loads"));
    chart->Title()->SetVisible(true);
    TLineSeries* s = AddLine({1, 2});
    // Clipping is off beforehand, so both the switch to on during the frames and the return to off
    // at the end can be seen.
    s->Marks()->SetClip(false);
    Paint();
    TTransformAnimation title;
    // The title belongs to the chart and not to a series, so the chart is what this animation
    // needs to find its target.
    title.SetChart(chart.get());
    title.Target = cpTitle;
    title.NextFrame(0);
    ASSERT_TRUE(chart->Title()->Transform());
    EXPECT_EQ(chart->Title()->Transform()->Bounds, chart->Title()->ShapeBounds);

    TTransformAnimation marks;
    // No series is set: the chart alone is enough for the animation to reach the marks of the line
    // on it.
    marks.SetChart(chart.get());
    marks.Target = cpSeriesMarks;
    s->Marks()->SetVisible(true);
    marks.NextFrame(0.5f);
    EXPECT_TRUE(s->Marks()->Clip()) << "marks of a series on axes clip while they move";
    marks.EndAnimation();
    EXPECT_FALSE(s->Marks()->Clip());
}

TEST_F(ChartAnimationsTest, SeriesValuesGrowInGroupsAndComeBack)
{
    // The points grow in groups of drawEvery, and 0 makes one group of all. The group count g is
    // the whole part of 6 / drawEvery, and t * g splits into c finished groups and the fraction f
    // of the next. For 2 and 0.5, t * g is 1.5: the first pair is complete, the second is at 6 *
    // 0.5 = 3 and 8 * 0.5 = 4, and the third waits at StartValue. A group grows from zero, not
    // from StartValue, which would give 2.5 for the 6.
    struct Case {
        int drawEvery;
        float t;
        std::vector<double> expected;
    } cases[] = {
        {0, 0.5f, {1, 2, 3, 4, 5, 6}},
        {2, 0.5f, {2, 4, 3, 4, -1, -1}},  // g = 3, c = 1, f = 0.5: the last two keep what they had
        {2, 1.0f, {2, 4, 6, 8, 10, 12}},
        {4, 0.25f, {0.5, 1, 1.5, 2, -1, -1}},  // one group of four, f = 0.25
    };
    for (const Case& c : cases) {
        TLineSeries* s = AddLine({2, 4, 6, 8, 10, 12});
        Paint();
        TSeriesAnimation a;
        a.SetSeries(s);
        a.DrawEvery = c.drawEvery;
        // Must be off for StartValue to count; otherwise the points start at the lowest value of
        // the series, as the next test shows.
        a.StartAtMin = false;
        a.StartValue = -1;
        // Has to come before the first frame: it keeps the real values for the restore, overwrites
        // the points with the start value and fixes the axis. With an automatic axis the scale
        // would follow the growing values.
        a.StoreValue();
        EXPECT_EQ(ValuesOf(s), std::vector<double>(6, -1)) << "StartValue before the first frame";
        EXPECT_FALSE(s->GetVertAxis()->Automatic()) << "the axis keeps the full range";
        a.NextFrame(c.t);
        const std::vector<double> got = ValuesOf(s);
        for (std::size_t i = 0; i < got.size(); ++i)  // the group fraction is single precision
            EXPECT_NEAR(got[i], c.expected[i], 1e-5) << "DrawEvery " << c.drawEvery << " t " << c.t << " point " << i;
        // The values come back from the stored copy and not from the last frame, so they are exact
        // even when the animation ends at a fraction below 1.
        a.EndAnimation();
        EXPECT_EQ(ValuesOf(s), (std::vector<double>{2, 4, 6, 8, 10, 12}));
        EXPECT_TRUE(s->GetVertAxis()->Automatic());
        delete s;
    }
}

TEST_F(ChartAnimationsTest, SeriesValuesStartAtTheMinimumAndSkipInactiveSeries)
{
    TLineSeries* a = AddLine({5, 3, 9});
    TLineSeries* b = AddLine({1, 1});
    b->SetActive(false);
    Paint();
    TSeriesAnimation anim;
    // Without a series of its own the animation works on the active series of the chart.
    anim.SetChart(chart.get());
    int started = 0, stopped = 0;
    anim.StartHook = [&](TObject*) { ++started; };
    anim.StopHook = [&](TObject*) { ++stopped; };
    // The lowest of 5, 3 and 9 is 3, so the three points of the first line start there. The hooks
    // are counted over the whole run from here to the end, and each must have fired just once.
    anim.StoreValue();
    EXPECT_EQ(ValuesOf(a), (std::vector<double>{3, 3, 3}));
    EXPECT_EQ(ValuesOf(b), (std::vector<double>{1, 1}));
    anim.NextFrame(0.5f);
    EXPECT_EQ(ValuesOf(b), (std::vector<double>{1, 1}));
    anim.EndAnimation();
    EXPECT_EQ(ValuesOf(a), (std::vector<double>{5, 3, 9}));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(stopped, 1);
}

TEST_F(ChartAnimationsTest, RandomPointsStartWithinTwoRangesOfTheMinimum)
{
    auto* s = new TPointSeries(chart.get());
    s->SetParentChart(chart.get());
    for (int i = 0; i < 50; ++i)
        s->AddXY(i * 2, 10 + i % 5);  // x 0..98, y 10..14
    Paint();
    TRandomPointsAnimation a;
    a.SetSeries(s);
    a.StoreValue();
    // Fraction 0 shows the random start points themselves. With y from 10 to 14 they lie from 2 up
    // to but not including 18, and with x from 0 to 98 from -196 up to but not including 196.
    a.NextFrame(0);
    for (int i = 0; i < s->Count(); ++i) {
        const double y = s->YValues()->GetValue(i), x = s->XValues()->GetValue(i);
        EXPECT_GE(y, 10 - 2 * 4);
        EXPECT_LT(y, 10 + 2 * 4);
        EXPECT_GE(x, 0 - 2 * 98);
        EXPECT_LT(x, 0 + 2 * 98);
    }
    // At fraction 1 nothing of the random start may remain. Point 7 was added with x = 7 * 2 = 14
    // and y = 10 + 7 % 5 = 12.
    a.NextFrame(1);
    EXPECT_DOUBLE_EQ(s->YValues()->GetValue(7), 12);
    EXPECT_DOUBLE_EQ(s->XValues()->GetValue(7), 14);
}

TEST_F(ChartAnimationsTest, RotationTurnsOnceAndIsRestoredOnlyWithAChart)
{
    AddLine({1, 2});
    // Both settings are the opposite of what the turn needs, so StoreValue has to change them and
    // EndAnimation has to change them back.
    chart->SetView3D(false);
    chart->View3DOptions()->SetOrthogonal(true);
    chart->View3DOptions()->SetRotation(20);
    {
        TRotate3DAnimation a;
        a.SetChart(chart.get());
        a.StoreValue();
        EXPECT_TRUE(chart->View3D());
        EXPECT_FALSE(chart->View3DOptions()->Orthogonal());
        // A quarter of the full turn is 90 degrees, added to the stored rotation of 20 to give
        // 110; the remainder by 360 keeps the sum within one turn.
        a.NextFrame(0.25f);
        EXPECT_DOUBLE_EQ(chart->View3DOptions()->RotationFloat(), std::fmod(90.0 + 20, 360));
        a.EndAnimation();
        EXPECT_FALSE(chart->View3D());
        EXPECT_TRUE(chart->View3DOptions()->Orthogonal());
        EXPECT_EQ(chart->View3DOptions()->Rotation(), 20);
    }
    // The series leads the animation to the chart's view, but the backup is neither filled from
    // the chart nor written back to it. The turn therefore starts from the backup's initial angle,
    // not from the chart's 20, and the view stays in 3D afterwards.
    TRotate3DAnimation seriesOnly;
    seriesOnly.SetSeries(chart->SeriesList().Items()[0]);
    seriesOnly.StoreValue();
    seriesOnly.NextFrame(0);
    EXPECT_EQ(chart->View3DOptions()->Rotation(), 345) << "a fresh backup starts at 345 degrees";
    seriesOnly.EndAnimation();
    EXPECT_TRUE(chart->View3D()) << "nothing is restored without a chart";
}

TEST_F(ChartAnimationsTest, LinesAreDrawnProgressivelyAndMadeWholeByStop)
{
    TLineSeries* line = AddLine({1, 4, 2, 5});
    // A series of another kind on the same chart, so the frame has to get through a mixed list of
    // series.
    auto* bar = new TBarSeries(chart.get());
    bar->SetParentChart(chart.get());
    bar->Add(3);
    TLineAnimation a;
    a.SetChart(chart.get());
    // The fraction becomes the drawn part of the line as it is. Stop must bring it to 1, or the
    // line would stay cut off at the last frame.
    a.NextFrame(0.3f);
    EXPECT_FLOAT_EQ(line->DisplayLast, 0.3f);
    EXPECT_EQ(line->DrawStyle(), dsAll);
    a.Stop();
    EXPECT_FLOAT_EQ(line->DisplayLast, 1.0f);
}

TEST_F(ChartAnimationsTest, BarTransitionMovesRectanglesAndPlacesNewBars)
{
    auto* bar = new TBarSeries(chart.get());
    bar->SetParentChart(chart.get());
    for (double v : {2.0, 4.0, 6.0})
        bar->Add(v);
    Paint();
    // The calls have a fixed order: Before takes the rectangles the bars start from, then the data
    // may change, StoreValue takes the destination, and the frames move between the two. Calling
    // Before after the change would leave nothing to move.
    TSeriesTransitionAnimation a;
    a.SetChart(chart.get());
    a.Before();
    std::vector<TRect> before;
    for (int i = 0; i < 3; ++i)
        before.push_back(bar->CalcBarBounds(i));
    bar->Add(8);  // a point the source does not know
    // Raising the first bar from 2 to 6 changes its height, while the added point changes the room
    // each bar gets, so horizontal and vertical edges are both put to work.
    bar->MandatoryValueList()->SetValue(0, 6);
    a.StoreValue();
    // At fraction 1 the bars stand at their destination, so reading them here gives the end points
    // for the frames checked below.
    a.NextFrame(1);
    std::vector<TRect> after;
    for (int i = 0; i < 4; ++i)
        after.push_back(bar->CalcBarBounds(i));
    // Every edge moves by its distance times the fraction, halves to the even neighbour.
    bool sawHalf = false;
    // The frames come after fraction 1 and go back, so each one must be worked out from source and
    // destination and not from the frame before it. Quarters are exact in binary, which keeps the
    // halves exact too.
    for (float t : {0.25f, 0.5f, 0.75f}) {
        a.NextFrame(t);
        for (int i = 0; i < 3; ++i) {
            const TRect& from = before[std::size_t(i)];
            const TRect& to = after[std::size_t(i)];
            const TRect now = bar->CalcBarBounds(i);
            const int edges[4][3] = {{from.Left, to.Left, now.Left},
                                     {from.Top, to.Top, now.Top},
                                     {from.Right, to.Right, now.Right},
                                     {from.Bottom, to.Bottom, now.Bottom}};
            for (const auto& e : edges) {
                // An edge going from 100 to 105 has a step of 2.5 at 0.5 and lands on 102; going
                // to 107 the step is 3.5 and it lands on 104. Taking floor away finds the half for
                // negative steps as well: -2.5 - (-3) is 0.5.
                const double step = (e[1] - e[0]) * double(t);
                sawHalf = sawHalf || step - std::floor(step) == 0.5;
                EXPECT_EQ(e[2], e[0] + int(std::nearbyint(step))) << "bar " << i << " at " << t;
            }
        }
    }
    EXPECT_TRUE(sawHalf) << "the fixture must move some edge by an odd number of pixels";
    // The last frame was at 0.75, yet the fourth bar already stands at its end: with no source
    // rectangle there is nothing to move it from.
    EXPECT_EQ(bar->CalcBarBounds(3), after[3]) << "a new bar takes its destination rectangle";
    a.NextFrame(0);
    EXPECT_EQ(bar->CalcBarBounds(1), before[1]);
    a.Stop();
    EXPECT_FALSE(bar->OnBarBounds) << "Stop unhooks the bars";
}

TEST_F(ChartAnimationsTest, TransitionWithoutBarsPlaysWithoutChange)
{
    AddLine({1, 2, 3});
    const QImage before = Paint();
    TSeriesTransitionAnimation a;
    a.SetChart(chart.get());
    a.SetDuration(30);
    a.Before();
    // Playing by frames lets the loop below drive the player by its own calls.
    a.Animate()->PlayByFrames = true;
    a.Animate()->Play();
    // The limit of 20 rounds turns a player that never finishes into a failed check instead of a
    // hanging test.
    for (int i = 0; i < 20 && a.Animate()->Playing(); ++i) {
        a.Animate()->NextFrame();
        a.Animate()->Continue();
    }
    EXPECT_FALSE(a.Animate()->Playing());
    EXPECT_EQ(Paint(), before);
}

// --- tools -----------------------------------------------------------------------------------

// A copy takes the chart and the series only where its kind's copy names them (the
// transform); the other kinds copy what every animation copies.
TEST_F(ChartAnimationsTest, OnlyTheTransformCopiesItsChartAndSeries)
{
    TLineSeries* line = AddLine({1, 2, 3});
    for (const auto& [name, copied] : {std::pair{"TTransformAnimation", true}, std::pair{"TSeriesAnimation", false},
                                       std::pair{"TRandomPointsAnimation", false},
                                       std::pair{"TRotate3DAnimation", false}, std::pair{"TLineAnimation", false},
                                       std::pair{"TSeriesTransitionAnimation", false}}) {
        const TClassInfo* info = FindClass(QString::fromLatin1(name));
        ASSERT_NE(info, nullptr) << name;
        // The factory gives objects without an owner, so the pointers delete them at the end of
        // each round, while the chart and the line they refer to still exist.
        std::unique_ptr<TObject> a(info->Factory(nullptr)), b(info->Factory(nullptr));
        auto* source = dynamic_cast<TCustomAnimationChart*>(a.get());
        auto* copy = dynamic_cast<TCustomAnimationChart*>(b.get());
        ASSERT_TRUE(source && copy) << name;
        source->SetChart(chart.get());
        source->SetSeries(line);
        // The duration is common to these kinds. It proves that Assign did copy something, so a
        // missing chart or series means it was left out and not that the copy failed.
        source->SetDuration(640);
        copy->Assign(source);
        EXPECT_EQ(copy->Chart(), copied ? chart.get() : nullptr) << name;
        EXPECT_EQ(copy->Series(), copied ? line : nullptr) << name;
        EXPECT_EQ(copy->Duration(), 640) << name;
    }
}

TEST_F(ChartAnimationsTest, AutoPlayStartsOnceAtTheFirstPaint)
{
    AddLine({1, 2});
    auto* tool = new TDuzAnimationTool(chart.get());
    tool->SetParentChart(chart.get());
    // Setting the parent chart is what enters the tool in the chart's list of animations.
    ASSERT_EQ(chart->Animations().IndexOf(tool), 0);
    tool->AutoPlay = true;
    int plays = 0;
    tool->SetOnPlay([&](TObject*) { ++plays; });
    auto* a = new TTransformAnimation(chart.get());
    a->SetChart(chart.get());
    // Ties the animation to the tool's player, so that the automatic start has something to play.
    a->SetAnimate(tool->Animate());
    Paint();
    EXPECT_EQ(plays, 1);
    EXPECT_TRUE(tool->Running());
    // Stopped before the second paint, because a tool that is still running would not show whether
    // painting starts it again.
    tool->Stop();
    Paint();
    EXPECT_EQ(plays, 1) << "not again on later paints";
}

TEST_F(ChartAnimationsTest, LegacyToolsMapTheirPropertiesOntoTheWrappedAnimation)
{
    auto* expand = new TExpandAnimation(chart.get());
    ASSERT_TRUE(expand->Expand());
    EXPECT_EQ(expand->Expand()->Duration(), 200);
    EXPECT_TRUE(expand->Expand()->TwoWay);
    // A speed of 10 stands for a duration of 200, that is 20 for each unit. Back from 250 this is
    // 12.5, and the whole number reported is 12.
    expand->SetExpandSpeed(10);
    EXPECT_EQ(expand->Expand()->Duration(), 200);
    expand->Expand()->SetDuration(250);
    EXPECT_EQ(expand->ExpandSpeed(), 12);
    EXPECT_EQ(expand->Animations().Count(), 1);

    auto* series = new TSeriesAnimationTool(chart.get());
    series->SetParentChart(chart.get());
    // Steps and duration are one setting seen two ways: 60 steps make 1000. A duration of 1 would
    // be 0.06 steps, which is raised to 1.
    series->SetSteps(60);
    EXPECT_EQ(series->Duration(), 1000);
    EXPECT_EQ(series->Steps(), 60);
    series->SetDuration(1);
    EXPECT_EQ(series->Steps(), 1) << "at least one step";
    EXPECT_EQ(series->SeriesAnimation()->Chart(), chart.get());
    series->SetAnimation(new TSeriesAnimation(series));
    EXPECT_EQ(series->Animations().Count(), 1) << "a new wrapped animation replaces the old one";

    // An animation of the wrapped kind handed to the tool becomes the wrapped one; another
    // kind stays beside it.
    auto* given = new TCustomExpandAnimation(chart.get());
    expand->InsertComponent(given);
    EXPECT_EQ(expand->Animation(), given);
    EXPECT_EQ(expand->Animations().Count(), 1);
    EXPECT_EQ(expand->Animations().Get(0), given);
    EXPECT_EQ(expand->ComponentCount(), 2) << "the player and the new animation: the old one is gone";
    // Of a different kind than the tool wraps, so the expanding animation handed over before must
    // stay the wrapped one.
    auto* other = new TSeriesAnimation(chart.get());
    expand->InsertComponent(other);
    EXPECT_EQ(expand->Animation(), given);
    delete expand;
    delete series;
}

TEST_F(ChartAnimationsTest, ExpandGrowsThePointerUnderTheMouseOnce)
{
    TLineSeries* s = AddLine({1, 5, 2, 4});
    // The expansion acts on the points' pointers, so they have to be shown for the mouse to find
    // one.
    s->Pointer()->SetVisible(true);
    s->Pointer()->SetStyle(psCircle);
    auto* tool = new TExpandAnimation(chart.get());
    tool->SetParentChart(chart.get());
    // With playing by frames the sizes checked below come from the frames given by hand, not from
    // elapsed time.
    tool->Animate()->PlayByFrames = true;
    // The positions of the points are read right after this paint, when the axes have been laid
    // out.
    Paint();
    const int x = s->CalcXPos(1), y = s->CalcYPos(1);
    Move(x, y);
    ASSERT_TRUE(tool->Running());
    TSeriesPointer* p = s->Pointer()->Get(1);
    // Taken before the first frame by hand, as the size from which the growth is counted and to
    // which Stop must return.
    const int size = p->HorizSize();
    // The full growth is 10 pixels, so a quarter is 2.5, which rounds to 2.
    tool->Expand()->NextFrame(0.25f);
    EXPECT_EQ(p->HorizSize(), size + 2) << "2.5 pixels, halves to even";
    tool->Expand()->NextFrame(1);
    EXPECT_EQ(p->HorizSize(), size + 10);
    EXPECT_EQ(p->VertSize(), size + 10);
    tool->Stop();
    EXPECT_EQ(p->HorizSize(), size) << "the pointer size comes back";
    // The tool remembers the last point it started on, and stopping does not clear that memory.
    // Without it each small movement over one point would start the growth anew.
    Move(x, y);
    EXPECT_FALSE(tool->Running()) << "the same point again does not restart";
    Move(s->CalcXPos(2), s->CalcYPos(2));
    EXPECT_TRUE(tool->Running()) << "another point does";
    tool->Stop();
    // A place near the corner, away from the points. Leaving the target clears the remembered
    // point, so coming back counts as a new visit.
    Move(2, 2);
    Move(s->CalcXPos(2), s->CalcYPos(2));
    EXPECT_TRUE(tool->Running()) << "after leaving the target the same point starts again";
    tool->Stop();

    tool->SetTrigger(atMouseClick);
    // The last point visited was 2, so a tool reacting to movement would start here; that it stays
    // still is due to the trigger alone.
    Move(s->CalcXPos(1), s->CalcYPos(1));
    EXPECT_FALSE(tool->Running()) << "a click tool ignores moves";
    // Two presses on the same point: the rule that a point starts once until the mouse has left it
    // does not hold for clicks.
    for (int i = 0; i < 2; ++i) {
        Down(s->CalcXPos(1), s->CalcYPos(1));
        Up(s->CalcXPos(1), s->CalcYPos(1));
        EXPECT_TRUE(tool->Running()) << "press " << i;
        tool->Stop();
    }
}

}  // namespace duz::toolstest

namespace duz::toolstest {

// Every animation kind: a fresh one holds its declared defaults, a copy carries every
// published setting but those it leaves as they were (the easing style everywhere, the
// property kinds' special value, colour method, toggle step and sound wait, and the series
// kinds' own settings), and a stream gives back what is stored.
TEST(AnimationSettingsTest, DefaultsCopiesAndStreamOfEveryKind)
{
    // Comes first because the kinds are looked up by name below, and a name that is not registered
    // would end the test at the assertion.
    StartToolsLibrary();
    // The names listed beside a kind are settings its copy leaves alone, so for them the copy is
    // compared with a fresh object and not with the source. A setting added to a kind without
    // being copied has to be entered here.
    const struct {
        const char* name;
        QStringList notCopied;
    } kinds[] = {
        {"TNumberAnimation", {"Special"}},
        {"TColorsAnimation", {"Special", "Method"}},
        {"TSinusAnimation", {"Special"}},
        {"TToggleAnimation", {"Special", "Every"}},
        {"TPlaySoundAnimation", {"Synchronous"}},
        {"TTransformAnimation", {}},
        {"TSeriesAnimation", {"DrawEvery", "Loop", "StartAtMin", "StartValue"}},
        {"TRandomPointsAnimation", {"DrawEvery", "Loop", "StartAtMin", "StartValue"}},
        {"TRotate3DAnimation", {}},
        {"TLineAnimation", {}},
        {"TSeriesTransitionAnimation", {}},
    };
    for (const auto& [name, notCopied] : kinds) {
        const TClassInfo* info = FindClass(QString::fromLatin1(name));
        ASSERT_NE(info, nullptr) << name;
        // Never changed after it is made, so it serves twice: for the declared defaults now, and
        // later as the reference for settings a copy does not take over.
        std::unique_ptr<TObject> fresh(info->Factory(nullptr));
        for (const TPropInfo& p : info->Properties()) {
            const std::string where = std::string(name) + "." + p.Name.toStdString();
            // An ordinal setting without a declared default is passed over, while a float without
            // one is expected to start at 0.
            if (p.IsOrdinal() && p.Default && p.GetOrd)
                EXPECT_EQ(p.GetOrd(*fresh), *p.Default) << where;
            else if (p.Kind == TPropKind::Float && p.GetFloat)
                EXPECT_EQ(p.GetFloat(*fresh), p.FloatDefault.value_or(0.0)) << where;
        }

        std::unique_ptr<TObject> source(info->Factory(nullptr));
        for (const TPropInfo& p : info->Properties()) {
            if (p.IsOrdinal() && p.GetOrd && p.SetOrd && p.Name != QLatin1String("Tag")) {
                const std::int64_t old = p.GetOrd(*source);
                const std::int64_t v = OtherOrdinal(p, old);
                p.SetOrd(*source, v);
            } else if (p.Kind == TPropKind::Float && p.GetFloat && p.SetFloat) {
                // Moving away from the present value makes source and fresh object differ, without
                // which a lost setting would look like a copied one.
                p.SetFloat(*source, p.GetFloat(*source) + 1.5);
            } else if (p.Kind == TPropKind::String && p.SetStr && p.Name != QLatin1String("Name")) {
                p.SetStr(*source, QStringLiteral("x1"));
            }
        }
        std::unique_ptr<TObject> copy(info->Factory(nullptr));
        // Casting to a reference throws when the object is not persistent, so a wrong kind fails
        // here instead of passing a null pointer on.
        dynamic_cast<TPersistent&>(*copy).Assign(dynamic_cast<TPersistent*>(source.get()));
        std::unique_ptr<TObject> read(info->Factory(nullptr));
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            // The inner block ends the writer before the buffer is closed. Opening the buffer
            // again for reading then starts at its first byte.
            TWriter writer(buffer);
            writer.WriteComponent(dynamic_cast<TComponent*>(source.get()));
        }
        buffer.close();
        buffer.open(QIODevice::ReadOnly);
        {
            TReader reader(buffer);
            reader.ReadComponent(dynamic_cast<TComponent*>(read.get()));
        }
        for (const TPropInfo& p : info->Properties()) {
            if (p.Name == QLatin1String("Tag") || p.Name == QLatin1String("Name"))
                continue;
            // A property without a Stored test counts as stored. The question is put to the
            // source, since that is the object that was written; a property it does not store is
            // left out of the stream check but still checked in the copy.
            const bool stored = !p.Stored || p.Stored(*source);
            const std::string where = std::string(name) + "." + p.Name.toStdString();
            if (p.IsOrdinal() && p.GetOrd) {
                // TimingStyle is named here and not in the table because no kind copies it, so the
                // copy must still show the fresh object's value.
                const bool own = p.Name == QLatin1String("TimingStyle") || notCopied.contains(p.Name);
                EXPECT_EQ(p.GetOrd(*copy), p.GetOrd(own ? *fresh : *source)) << where << " (copy)";
                if (stored)
                    EXPECT_EQ(p.GetOrd(*read), p.GetOrd(*source)) << where << " (stream)";
            } else if (p.Kind == TPropKind::Float && p.GetFloat) {
                EXPECT_EQ(p.GetFloat(*copy), p.GetFloat(notCopied.contains(p.Name) ? *fresh : *source))
                    << where << " (copy)";
                if (stored)
                    EXPECT_EQ(p.GetFloat(*read), p.GetFloat(*source)) << where << " (stream)";
            } else if (p.Kind == TPropKind::String && p.GetStr) {
                // Strings have no exceptions: the copy of each kind must hold the source's text,
                // whatever its list of uncopied settings says.
                EXPECT_EQ(p.GetStr(*copy), p.GetStr(*source)) << where << " (copy)";
                if (stored)
                    EXPECT_EQ(p.GetStr(*read), p.GetStr(*source)) << where << " (stream)";
            }
        }
    }
}

}  // namespace duz::toolstest
