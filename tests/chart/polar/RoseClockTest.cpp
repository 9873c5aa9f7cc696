// Wind rose labels, the clock's hands, timer and axes, the rose's petals and stacking,
// and the donut's hole.
#include "chart/polar/DuzDonut.h"
#include "chart/polar/DuzRose.h"

#include "chart/engine/Axis.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/support/PropertyStream.h"
#include "chart/support/RecordingCanvas.h"
#include "chart/polar/PolarFixture.h"
#include "platform/text/Format.h"
#include "platform/ui/ExtControls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace rose_clock_test {
using namespace duz;
using namespace duz::charttest;

// Wind rose angles run counterclockwise from north, so 90 is west and 270 is east. A name belongs
// to an exact angle: 22.5 gives NNW, while 22.4 and 10 give an empty text rather than the nearest
// point.
TEST(WindRoseLabels, CompassPointsAtTheNamedAnglesOnly)
{
    struct Case {
        double Angle;
        const char* Text;
    } const cases[] = {{0, "N"},     {90, "W"},     {180, "S"},    {270, "E"},  {360, "N"},   {45, "NW"},
                       {15, "NNNW"}, {345, "NNNE"}, {22.5, "NNW"}, {67.5, "WNW"}, {337.5, "NNE"}, {10, ""},
                       {100, ""},    {22.4, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(TWindRoseSeries::CompassLabel(c.Angle), QString::fromLatin1(c.Text)) << c.Angle;
}

class RoseTest : public PolarChartTest {};

// The quarter turn of 90 degrees brings angle 0 from three o'clock to the top, where the N label
// belongs.
TEST_F(RoseTest, AWindRoseIsTurnedNorthUpAndCanMirrorItsLabelsAndAngles)
{
    auto* w = Add<TWindRoseSeries>();
    EXPECT_EQ(w->RotationAngle(), 90);
    EXPECT_TRUE(w->CircleLabels());
    EXPECT_EQ(w->GetCircleLabel(90, 0), QStringLiteral("W"));
    // Mirroring the labels swaps east and west in the texts alone; the point added below at 30
    // still reads 30.
    w->SetMirrorLabels(true);
    EXPECT_EQ(w->GetCircleLabel(90, 0), QStringLiteral("E"));
    EXPECT_EQ(w->GetCircleLabel(270, 0), QStringLiteral("W"));
    w->AddXY(30, 5);
    EXPECT_DOUBLE_EQ(w->GetxValue(0), 30);
    // The last of the eight variants, counted from 0, also mirrors the angles. The point added
    // before it then reads 360 - 30 = 330.
    TWindRoseSeries::SetSubGallery(w, 7);
    EXPECT_TRUE(w->MirrorAngles());
    EXPECT_DOUBLE_EQ(w->GetxValue(0), 330);
    EXPECT_EQ(TWindRoseSeries::SubGalleryNames().size(), 8);
    // The rotation of a wind rose is stored only when it is not north-up.
    EXPECT_FALSE(PropertiesOf(w).contains("RotationAngle"));
    Draw("wind-rose");
}

class ClockTest : public PolarChartTest {
protected:
    // A clock held at 3:00. Setting the time also makes it a custom time and stops the timer, so
    // the results do not depend on when the test runs.
    TClockSeries* Clock()
    {
        auto* c = Add<TClockSeries>();
        c->SetTime(EncodeTime(3, 0, 0, 0));
        return c;
    }
    // The screen direction of a hand angle on the clock, in degrees from three o'clock.
    static double ScreenAngle(TClockSeries* C, double HandAngle)
    {
        int x, y;
        // AngleToPos takes radians and returns a pixel with the series' rotation already applied,
        // which is why the direction is measured back from the pixel.
        C->AngleToPos(HandAngle * M_PI / 180, 100, 100, x, y);
        // Screen y grows downwards, hence centre minus y. atan2 can return negative angles; adding
        // 360 and taking the remainder brings them into 0 to 360. A pixel 100 above the centre
        // gives atan2(100, 0), which is 90.
        return std::fmod(std::atan2(double(C->CircleYCenter() - y), double(x - C->CircleXCenter())) * 180 / M_PI + 360,
                         360);
    }
};

TEST_F(ClockTest, HandsPointAtTheTime)
{
    TClockSeries* c = Clock();
    Draw();
    double h, m, s;
    TClockSeries::HandAngles(c->ClockTime(), h, m, s);
    EXPECT_NEAR(ScreenAngle(c, h), 0, 0.5);   // hour hand right
    EXPECT_NEAR(ScreenAngle(c, m), 90, 0.5);  // minute hand up
    double h13, h1, unused;
    // The dial has twelve hours, so 13:00 and 1:00 must point the same way. One hour is 30 degrees
    // clockwise from the top: 90 - 30 = 60 on the screen.
    TClockSeries::HandAngles(EncodeTime(13, 0, 0, 0), h13, unused, unused);
    TClockSeries::HandAngles(EncodeTime(1, 0, 0, 0), h1, unused, unused);
    EXPECT_NEAR(ScreenAngle(c, h13), ScreenAngle(c, h1), 0.5);
    EXPECT_NEAR(ScreenAngle(c, h1), 60, 0.5);

    // Label angles run counterclockwise from twelve, so three o'clock lies at 360 - 3 * 30 = 270.
    EXPECT_EQ(c->GetCircleLabel(0, 0), QStringLiteral("XII"));
    EXPECT_EQ(c->GetCircleLabel(270, 3), QStringLiteral("III"));
    c->SetStyle(cssDecimal);
    EXPECT_EQ(c->GetCircleLabel(270, 3), QStringLiteral("3"));
    EXPECT_EQ(c->LegendString(0, ltsPlain), TimeToStr(EncodeTime(3, 0, 0, 0)));
    c->SetStyle(cssRoman);
    std::unique_ptr<TBitmap> b = Draw("clock-3h");
    // The hour hand is drawn right of the centre, nothing of it left of it.
    const TColor hand = Pixel(*b, c->CircleXCenter() + c->XRadius() / 3, c->CircleYCenter());
    // At 3:00 the minute hand points up, so only the hour hand can make the pixel a third of the
    // radius to the right differ from its mirror image on the left.
    EXPECT_NE(hand, Pixel(*b, c->CircleXCenter() - c->XRadius() / 3, c->CircleYCenter()));
}

TEST_F(ClockTest, TheTimerRunsWhileActiveAndACustomTimeStopsIt)
{
    // This clock is added without a time, unlike the one from Clock(), because the timer has to be
    // running at the start.
    auto* c = Add<TClockSeries>();
    ::TTimer* timer = c->Timer();
    EXPECT_TRUE(timer->Enabled());
    EXPECT_EQ(timer->Interval(), 1000);
    EXPECT_TRUE(timer->Fire());
    EXPECT_TRUE(timer->Enabled());

    // Setting a time switches CustomTime on by itself, and that stops the timer. A stopped timer
    // refuses to fire, so Fire returns false.
    c->SetTime(EncodeTime(10, 10, 0, 0));
    EXPECT_TRUE(c->CustomTime());
    EXPECT_FALSE(timer->Enabled());
    EXPECT_FALSE(timer->Fire());
    c->SetCustomTime(false);
    EXPECT_TRUE(timer->Enabled());
    c->SetActive(false);
    EXPECT_FALSE(timer->Enabled());
    c->SetActive(true);
    EXPECT_TRUE(timer->Enabled());

    // Switching the series on starts the timer, a custom time or not, and each tick
    // starts it again while the series is active.
    c->SetTime(EncodeTime(10, 10, 0, 0));
    EXPECT_FALSE(timer->Enabled());
    c->SetActive(false);
    c->SetActive(true);
    EXPECT_TRUE(timer->Enabled());
    EXPECT_TRUE(timer->Fire());
    EXPECT_TRUE(timer->Enabled());
    c->SetActive(false);
    EXPECT_FALSE(timer->Enabled());
    c->SetActive(true);

    // OnGetTime may change what is shown, not the time kept.
    c->SetTime(EncodeTime(10, 10, 0, 0));
    // Times are fractions of a day, so 1.0 / 24 adds one hour: the kept 10:10 comes out of
    // ClockTime as 11:10.
    c->OnGetTime = [](TClockSeries*, double& t) { t += 1.0 / 24; };
    int h, m, s, ms;
    DecodeTime(c->ClockTime(), h, m, s, ms);
    EXPECT_EQ(h, 11);
    // Time is stored only with a custom time.
    EXPECT_TRUE(PropertiesOf(c).contains("Time"));
    c->SetCustomTime(false);
    EXPECT_FALSE(PropertiesOf(c).contains("Time"));
}

TEST_F(ClockTest, AClockHidesItsChartsAxesAndGivesThemBack)
{
    TClockSeries* c = Clock();
    // Joining the chart is enough to hide the axes. The bottom axis carries the angle step, and
    // 360 / 12 gives 30 degrees for each hour.
    EXPECT_FALSE(chart->AxisVisible());
    EXPECT_DOUBLE_EQ(chart->BottomAxis()->Increment(), 30);
    c->SetActive(false);
    EXPECT_TRUE(chart->AxisVisible());
    c->SetActive(true);
    EXPECT_FALSE(chart->AxisVisible());

    // Moving the series straight from one chart to another has to do both halves: give the axes
    // back to the chart it leaves and hide those of the chart it joins.
    TChart other;
    c->SetParentChart(&other);
    EXPECT_TRUE(chart->AxisVisible());
    EXPECT_FALSE(other.AxisVisible());
    // A null parent is a valid way to leave a chart and restores its axes just as a move does. The
    // test then deletes the series itself.
    c->SetParentChart(nullptr);
    EXPECT_TRUE(other.AxisVisible());
    delete c;
}

// A clock face has no lines, nulls or point colours of its own: a chart file keeps none
// of them for it, while the wind rose beside it keeps them all.
TEST(ClockProperties, AClockStoresNoLinePenNullsOrPointColours)
{
    auto published = [](const TClassInfo& Class, const char* Name) {
        for (const TPropInfo& p : Class.Properties())
            if (p.Name == QLatin1String(Name))
                return true;
        return false;
    };
    for (const char* name : {"ColorEachPoint", "HorizAxis", "SeriesColor", "VertAxis", "Pen", "TreatNulls"}) {
        // Each name is looked up in both classes. A misspelt or renamed property would pass
        // unnoticed here, but fails the wind rose check on the next line.
        EXPECT_FALSE(published(TClockSeries::StaticClassInfo(), name)) << name;
        EXPECT_TRUE(published(TWindRoseSeries::StaticClassInfo(), name)) << name;
    }
    for (const char* name : {"Brush", "CirclePen", "Hours", "Style", "Time", "Transparency"})
        EXPECT_TRUE(published(TClockSeries::StaticClassInfo(), name)) << name;
}

TEST_F(ClockTest, TheClockIsStreamableButNotInTheGallery)
{
    // Both the class lookup and the gallery list are read after this call, which registers the
    // unit's classes.
    RegisterDuzRoseUnit();
    EXPECT_NE(FindClass(QStringLiteral("TClockSeries")), nullptr);
    const TDuzSeriesTypes& types = CheckDuzSeriesTypes();
    bool rose = false;
    for (int i = 0; i < types.Count(); ++i) {
        // Classes are compared by the address of their class information, not by name.
        EXPECT_NE(types[i]->SeriesClass, &TClockSeries::StaticClassInfo());
        rose = rose || types[i]->SeriesClass == &TRoseSeries::StaticClassInfo();
    }
    // Finding the rose shows that the unit did reach the gallery; with an empty list the loop
    // above would pass without checking anything.
    EXPECT_TRUE(rose);
    // The registration does not belong to the fixture's chart, so it is undone by hand. The checks
    // above are EXPECTs, which do not end the test, so this line is reached even when one fails.
    UnRegisterDuzRoseUnit();
}

class RoseSeriesTest : public PolarChartTest {
protected:
    // Places the values a quarter turn apart from angle 0, so four values lie at 0, 90, 180 and
    // 270 and fill the circle once.
    TRoseSeries* Rose(TColor Colour, std::initializer_list<double> Values)
    {
        auto* r = Add<TRoseSeries>();
        r->SetSeriesColor(Colour);
        double angle = 0;
        for (double v : Values) {
            r->AddPolar(angle, v);
            angle += 90;
        }
        return r;
    }
    static double Distance(const TRoseSeries* R, const duz::TPoint& P)
    {
        return std::hypot(double(P.X - R->CircleXCenter()), double(P.Y - R->CircleYCenter()));
    }
};

TEST_F(RoseSeriesTest, StackedRosesPutEachPetalOnTheOnesBefore)
{
    TRoseSeries* a = Rose(clRed, {4, 4, 4, 4});
    TRoseSeries* b = Rose(clBlue, {2, 2, 2, 2});
    // The mode is set on one rose and taken over by the other. Both then report the stacked
    // maximum, 4 + 2 = 6, so that they share one radius scale.
    a->SetMultiRose(duz::mrStacked);
    EXPECT_EQ(b->MultiRose(), duz::mrStacked);
    EXPECT_DOUBLE_EQ(a->MaxYValue(), 6);
    EXPECT_DOUBLE_EQ(b->MaxYValue(), 6);
    std::unique_ptr<TBitmap> pic = Draw("rose-stacked");
    std::array<duz::TPoint, 4> pa, pb;
    ASSERT_TRUE(a->CalcPolygon(0, pa));
    ASSERT_TRUE(b->CalcPolygon(0, pb));
    // The first starts at the centre, the second at the first's value.
    const duz::TPoint centre{a->CircleXCenter(), a->CircleYCenter()};
    EXPECT_EQ(pa[0], centre);
    // The second rose's petal covers the values 4 to 6, so its inner corner lies as far out as the
    // first rose's outer corner. The 1.5 pixels allow for corners rounded to whole pixels.
    EXPECT_NEAR(Distance(b, pb[0]), Distance(a, pa[1]), 1.5);
    EXPECT_GT(Distance(b, pb[1]), Distance(a, pa[1]) + 5);
    // A point inside the outer band answers the second rose.
    const duz::TPoint mid{(pb[0].X + pb[1].X + pb[2].X + pb[3].X) / 4, (pb[0].Y + pb[1].Y + pb[2].Y + pb[3].Y) / 4};
    EXPECT_EQ(b->Clicked(mid.X, mid.Y), 0);
    EXPECT_EQ(a->Clicked(mid.X, mid.Y), -1);

    a->SetMultiRose(duz::mrNone);
    EXPECT_EQ(b->MultiRose(), duz::mrNone);
    // The corners must be computed again, as pb still holds those of the stacked petal.
    ASSERT_TRUE(b->CalcPolygon(0, pb));
    EXPECT_EQ(pb[0], centre);
}

TEST_F(RoseSeriesTest, ASingleRosePointIsNoPetal)
{
    TRoseSeries* r = Rose(clRed, {5});
    Draw();
    std::array<duz::TPoint, 4> p;
    // One point alone gives no polygon: CalcPolygon returns false, and a click beside the centre
    // finds nothing.
    EXPECT_FALSE(r->CalcPolygon(0, p));
    EXPECT_EQ(r->Clicked(r->CircleXCenter() + 3, r->CircleYCenter()), -1);
}

TEST_F(RoseSeriesTest, TheHoveredPetalTakesTheHoverPen)
{
    TRoseSeries* r = Rose(clRed, {2, 4, 3, 4});
    // With the scale fixed at 0 to 4, petals 1 and 3, both of value 4, reach equally far. Petal 3
    // therefore serves as the comparison for the hovered petal 1.
    chart->LeftAxis()->SetMinMax(0, 4);
    r->Pen()->SetColor(clBlack);
    r->Selected()->Hover()->Pen()->SetColor(clLime);
    r->Selected()->Hover()->Pen()->SetWidth(1);
    r->Selected()->SetHoverIndex(1);
    std::unique_ptr<TBitmap> b = Draw("rose-hover");
    // The middle of a petal's outer edge, which runs between corners 1 and 2. The check inside is
    // an EXPECT because an ASSERT cannot be used in a function that returns a value.
    auto outer = [&](int i) {
        std::array<duz::TPoint, 4> p;
        EXPECT_TRUE(r->CalcPolygon(i, p));
        return duz::TPoint{(p[1].X + p[2].X) / 2, (p[1].Y + p[2].Y) / 2};
    };
    // A smoothed lime line may be up to 90 off in each channel: green must be at least 165, red
    // and blue at most 90. Neither the black pen nor the red fill passes that.
    EXPECT_TRUE(ColourNear(*b, outer(1).X, outer(1).Y, 1, clLime, 90));
    EXPECT_FALSE(ColourNear(*b, outer(3).X, outer(3).Y, 1, clLime, 90));
}

// In a 3D view too, each petal is drawn on the screen where it is computed, which is
// where a click finds it.
TEST_F(RoseSeriesTest, InThreeDimensionsAPetalIsDrawnWhereAClickFindsIt)
{
    chart->SetView3D(true);
    // Two roses are needed so that one of them is placed behind the other; a single one could lie
    // at depth 0, where a shift by depth would not show.
    TRoseSeries* roses[] = {Rose(clBlue, {1, 1, 1, 1}), Rose(clRed, {2, 4, 3, 4})};
    chart->LeftAxis()->SetMinMax(0, 5);
    chart->BottomAxis()->SetMinMax(0, 5);
    // The recording canvas keeps the coordinates passed to each Polygon call, so they can be
    // compared exactly instead of by reading pixels.
    auto* canvas = new charttest::TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    chart->Draw();
    // One of the two lies deeper than the front.
    ASSERT_GT(std::max(roses[0]->StartZ, roses[1]->StartZ), 0);
    std::vector<TCanvasCall> drawn = canvas->CallsOf(QStringLiteral("Polygon"));
    for (TRoseSeries* r : roses)
        for (int i = 0; i < r->Count(); ++i) {
            std::array<duz::TPoint, 4> p;
            ASSERT_TRUE(r->CalcPolygon(i, p));
            const std::vector<double> want{double(p[0].X), double(p[0].Y), double(p[1].X), double(p[1].Y),
                                           double(p[2].X), double(p[2].Y), double(p[3].X), double(p[3].Y)};
            // The petal may appear anywhere among the recorded polygons, but all eight coordinates
            // must match in the order of its corners.
            EXPECT_NE(std::find_if(drawn.begin(), drawn.end(), [&](const TCanvasCall& c) { return c.Args == want; }),
                      drawn.end())
                << "petal " << i << " at depth " << r->StartZ;
            // Corner 0 counts twice, which puts the point half way between it and the middle of
            // the outer edge. With corners 0, 1 and 2 at (0, 0), (100, 0) and (0, 100) this is
            // (25, 25), well inside the petal.
            const duz::TPoint mid{(p[1].X + p[2].X + 2 * p[0].X) / 4, (p[1].Y + p[2].Y + 2 * p[0].Y) / 4};
            EXPECT_EQ(r->Clicked(mid.X, mid.Y), i);
        }
}

class DonutTest : public PolarChartTest {};

TEST_F(DonutTest, ADonutKeepsAHoleWhateverItCopies)
{
    auto* d = Add<TDonutSeries>();
    // Half the radius is the default, and a default is not stored; the 70 copied further down is.
    EXPECT_EQ(d->DonutPercent(), 50);
    EXPECT_FALSE(PropertiesOf(d).contains("DonutPercent"));
    // Formatting taken from a plain pie must not cost the donut its hole, while another donut's
    // percentage is copied.
    auto* pie = Add<TPieSeries>();
    d->AssignFormatting(static_cast<TChartSeries*>(pie));
    EXPECT_EQ(d->DonutPercent(), 50);
    auto* other = Add<TDonutSeries>();
    other->SetDonutPercent(70);
    d->AssignFormatting(static_cast<TChartSeries*>(other));
    EXPECT_EQ(d->DonutPercent(), 70);
    EXPECT_TRUE(PropertiesOf(d).contains("DonutPercent"));
    EXPECT_EQ(d->GetEditorClass(), QStringLiteral("TDonutSeriesEditor"));
    // Without a source nothing is copied, but a donut without a hole gets one back.
    d->SetDonutPercent(0);
    d->AssignFormatting(nullptr);
    EXPECT_EQ(d->DonutPercent(), 50);

    // The other two series are switched off so that nothing but the donut can colour the centre,
    // which is compared with a pixel in the chart's corner.
    other->SetActive(false);
    pie->SetActive(false);
    d->Add(3);
    d->Add(5);
    std::unique_ptr<TBitmap> b = Draw("donut");
    // The hole shows the chart's back.
    EXPECT_EQ(Pixel(*b, d->CircleXCenter(), d->CircleYCenter()), Pixel(*b, 2, 2));
}

}  // namespace rose_clock_test
