#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/engine/Axis.h"
#include "chart/engine/DuzShape.h"
#include "chart/gauges/DuzCircularGauge.h"
#include "chart/gauges/DuzKnobGauge.h"
#include "chart/gauges/DuzLinearGauge.h"
#include "chart/gauges/DuzNumericGauge.h"
#include "chart/gauges/GaugeFixture.h"
#include "chart/support/PropertyStream.h"
#include "chart/support/RecordingCanvas.h"
#include "platform/text/Format.h"
#include "platform/ui/Control.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Form.h"

#include <gtest/gtest.h>

#include <climits>

#include <cmath>

namespace circular_gauge_test {
using namespace duz;
using namespace duz::charttest;

// Records the values the dial labels.
class LabelSpy : public TCircularGauge {
public:
    using TCircularGauge::TCircularGauge;
    QString GetLabel(double Value) const override
    {
        Labels.push_back(Value);
        return TCircularGauge::GetLabel(Value);
    }
    mutable std::vector<double> Labels;
};

// Records the minor ticks drawn.
template <class Gauge>
class MinorTickSpy : public Gauge {
public:
    using Gauge::Gauge;
    void DrawAxisMinorTick(const duz::TPoint& P0, const duz::TPoint& P1) override
    {
        Ticks.push_back({P0, P1});
        Gauge::DrawAxisMinorTick(P0, P1);
    }
    std::vector<std::pair<duz::TPoint, duz::TPoint>> Ticks;
};

using CircularGauge = GaugeChartTest;

// Whether two edges of the closed outline that are not neighbours cross.
bool SelfCrossing(const std::vector<duz::TPoint>& P)
{
    auto side = [](duz::TPoint o, duz::TPoint u, duz::TPoint v) {
        const long long z = 1LL * (u.X - o.X) * (v.Y - o.Y) - 1LL * (u.Y - o.Y) * (v.X - o.X);
        return (z > 0) - (z < 0);
    };
    auto cross = [&](duz::TPoint a, duz::TPoint b, duz::TPoint p, duz::TPoint q) {
        return side(a, b, p) * side(a, b, q) < 0 && side(p, q, a) * side(p, q, b) < 0;
    };
    const std::size_t n = P.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 2; j < n; ++j)
            if (!(i == 0 && j == n - 1) && cross(P[i], P[i + 1], P[j], P[(j + 1) % n]))
                return true;
    return false;
}

TEST_F(CircularGauge, FullCircleDrawsNoTickAtMaximum)
{
    auto* g = Make<LabelSpy>();
    g->Axis()->SetIncrement(10);
    const struct {
        double Total;
        std::size_t Labels;
        double Last;
    } cases[] = {{300, 11, 100}, {360, 10, 90}};
    for (const auto& c : cases) {
        g->SetTotalAngle(c.Total);
        g->Labels.clear();
        Draw();
        ASSERT_EQ(g->Labels.size(), c.Labels) << c.Total;
        EXPECT_EQ(g->Labels.front(), 0);
        EXPECT_EQ(g->Labels.back(), c.Last);
    }
}

// Thousands of minor ticks between the major ones fall on each other's pixels: each
// position is drawn once (it cost seconds to draw 10,000 pointers on one dial), and a few
// ticks are all drawn. A count read from a file can ask for billions: no more are placed
// than can show apart (placing each of them took minutes).
TEST_F(CircularGauge, MinorTicksOnTheSamePixelsAreDrawnOnce)
{
    auto* dial = Make<MinorTickSpy<TCircularGauge>>();
    auto* bar = Make<MinorTickSpy<TLinearGauge>>();
    for (const int minor : {4, 5000, INT_MAX}) {
        for (TCustomGaugeMinMax* g : {static_cast<TCustomGaugeMinMax*>(dial), static_cast<TCustomGaugeMinMax*>(bar)}) {
            g->Axis()->SetIncrement(10);
            g->Axis()->MinorTickCount = minor;
        }
        dial->Ticks.clear();
        bar->Ticks.clear();
        Draw();
        for (const auto* ticks : {&dial->Ticks, &bar->Ticks}) {
            const char* name = ticks == &dial->Ticks ? "dial" : "bar";
            ASSERT_FALSE(ticks->empty()) << name << ", " << minor;
            if (minor == 4)
                EXPECT_EQ(ticks->size() % 4, 0u) << name << ": every tick of each step";
            else
                EXPECT_LT(ticks->size(), 5000u) << name << ": fewer than one step's ticks";
            std::size_t repeated = 0;
            for (std::size_t i = 1; i < ticks->size(); ++i)
                repeated += (*ticks)[i] == (*ticks)[i - 1];
            EXPECT_EQ(repeated, 0u) << name << ", " << minor << ": ticks drawn on the one before";
        }
    }
}

TEST_F(CircularGauge, AutomaticIncrementIsAtLeastATenthOfAThousandth)
{
    auto* g = Make<LabelSpy>();
    Draw();
    ASSERT_GE(g->Labels.size(), 2u);
    EXPECT_LE(g->Labels.size(), 1001u);
    for (std::size_t i = 1; i < g->Labels.size(); ++i)
        EXPECT_GE(g->Labels[i] - g->Labels[i - 1], 0.1 - 1e-9);
}

TEST_F(CircularGauge, TinyIncrementDrawsNoTicks)
{
    auto* g = Make<LabelSpy>();
    g->Axis()->SetIncrement(1e-7);
    Draw();
    EXPECT_TRUE(g->Labels.empty());
}

TEST_F(CircularGauge, AnglesRunClockwiseFromLowerLeft)
{
    auto* g = Make<TCircularGauge>();
    Draw();
    const duz::TPoint c = g->CenterPoint();
    auto at = [&](double v) {
        return TCircularGauge::CalcPoint(g->ValueToAngle(v - g->Minimum()) * M_PI / 180, c, 100, 100);
    };
    const duz::TPoint min = at(0), mid = at(50), max = at(100);
    EXPECT_LT(min.X, c.X);
    EXPECT_GT(min.Y, c.Y) << "minimum lower left";
    EXPECT_EQ(mid.X, c.X);
    EXPECT_LT(mid.Y, c.Y) << "the middle at the top";
    EXPECT_GT(max.X, c.X);
    EXPECT_GT(max.Y, c.Y) << "maximum lower right";
    EXPECT_DOUBLE_EQ(g->CalcValue(0), 30);
}

TEST_F(CircularGauge, HandOfNoLengthEndsAtTheCentre)
{
    auto* g = Make<TCircularGauge>();
    Draw();
    EXPECT_EQ(g->CalcPointMaxDistance(0, 45), g->CenterPoint());
    const duz::TPoint tip = g->CalcPointMaxDistance(80, 90);
    EXPECT_EQ(tip.X, g->CenterPoint().X);
    EXPECT_LT(tip.Y, g->CenterPoint().Y);
}

// A dial placed by hand: centre (200, 150), radii 100, no chart (so no tick length).
class PlacedDial : public TCircularGauge {
public:
    PlacedDial()
    {
        ICenter = {200, 150};
        FXRadius = FYRadius = 100;
    }
};

// A point on the rim beyond the hand's length moves in by the excess rounded to whole
// pixels: at 19 degrees the rim point (105, 117) lies 100.57 pixels out, so it moves 21
// pixels in for 80 percent (79.57 out) and 6 pixels for 95 percent.
TEST(CircularGaugeHandLength, TheRimPointMovesInByTheRoundedExcess)
{
    EnsureChartEnvironment();
    PlacedDial g;
    struct Case {
        int Percent;
        double Angle;
        duz::TPoint Expected;
    } const cases[] = {
        {80, 19, {125, 124}},
        {95, 19, {111, 119}},
        {100, 0, {100, 150}},  // exactly at the length: stays on the rim
    };
    for (const Case& c : cases)
        EXPECT_EQ(g.CalcPointMaxDistance(c.Percent, c.Angle), c.Expected) << c.Percent << " " << c.Angle;
}

// The needle runs round its outline: a 2·HorizSize wide base, one long side, the tip, the
// other long side. No two of its edges cross at any angle, nor in the shadow's copy.
TEST_F(CircularGauge, NeedleOutlineDoesNotCrossItself)
{
    auto* g = Make<TCircularGauge>();
    Draw();
    const duz::TPoint c = g->CenterPoint();
    TGaugeHand* hand = g->Hand();
    for (const double angle : {0.0, 45.0, 100.0, 180.0, 250.0, 300.0}) {
        const duz::TPoint tip = TCircularGauge::CalcPoint(angle * M_PI / 180, c, 150, 150);
        for (const duz::TPoint shift : {duz::TPoint{0, 0}, duz::TPoint{5, 5}}) {
            const std::vector<duz::TPoint> p = hand->CalcPoints(angle, c, tip, 20, shift.X, shift.Y);
            ASSERT_EQ(p.size(), 5u);
            EXPECT_EQ(p[3], (duz::TPoint{tip.X + shift.X, tip.Y + shift.Y})) << angle << ": the tip";
            EXPECT_NEAR(std::hypot(p[0].X - p[1].X, p[0].Y - p[1].Y), 2 * hand->HorizSize(), 1.5) << angle;
            EXPECT_FALSE(SelfCrossing(p)) << angle;
        }
    }
}

// An arrow hand runs from its tail to the tip; its shadow's copy moves the tail by the
// shadow's sizes and keeps the same tip.
TEST_F(CircularGauge, ArrowHandShadowMovesOnlyTheTail)
{
    auto* g = Make<TCircularGauge>();
    Draw();
    const duz::TPoint c = g->CenterPoint();
    TGaugeHand* hand = g->Hand();
    hand->SetStyle(psArrow);
    for (const double angle : {0.0, 45.0, 100.0, 180.0, 250.0, 300.0}) {
        const duz::TPoint tip = TCircularGauge::CalcPoint(angle * M_PI / 180, c, 150, 150);
        const std::vector<duz::TPoint> body = hand->CalcPoints(angle, c, tip, 20, 0, 0);
        const std::vector<duz::TPoint> shadow = hand->CalcPoints(angle, c, tip, 20, 5, 5);
        ASSERT_EQ(body.size(), 7u);
        ASSERT_EQ(shadow.size(), 7u);
        EXPECT_EQ(body[4], tip) << angle;
        EXPECT_EQ(shadow[4], tip) << angle << ": the shadow's tip";
        EXPECT_NE(shadow[0], body[0]) << angle << ": the shadow's tail moved";
    }
}

// The tick pointers of the dial and of the bar fill the quadrilateral across the scale, not
// a crossed one.
TEST_F(CircularGauge, TicksAreUncrossedQuadrilaterals)
{
    for (const bool dial : {true, false}) {
        chart->FreeAllSeries();
        TCustomGaugeMinMax* g = dial ? static_cast<TCustomGaugeMinMax*>(Make<TCircularGauge>())
                                     : static_cast<TCustomGaugeMinMax*>(Make<TLinearGauge>());
        g->Axis()->SetIncrement(10);
        auto* canvas = new charttest::TRecordingCanvas;
        chart->SetInternalCanvas(canvas);
        chart->Draw();
        int quads = 0;
        for (const auto& c : canvas->CallsOf(QStringLiteral("Polygon"))) {
            if (c.Args.size() != 8)
                continue;
            std::vector<duz::TPoint> p;
            for (std::size_t k = 0; k < 8; k += 2)
                p.push_back({int(c.Args[k]), int(c.Args[k + 1])});
            ++quads;
            EXPECT_FALSE(SelfCrossing(p)) << (dial ? "dial " : "bar ") << c.ToString().toStdString();
        }
        EXPECT_GE(quads, 10) << (dial ? "dial" : "bar");
    }
}

TEST_F(CircularGauge, ScaleOfNoExtentPutsHandsAtTheStart)
{
    auto* g = Make<TCircularGauge>();
    g->SetMaximum(0);
    Draw();
    EXPECT_DOUBLE_EQ(g->ValueToAngle(5), g->StartAngle() - 90);
    EXPECT_TRUE(std::isfinite(g->CalcValue(5)));
}

// The palette is set before the dial has hands: a new dial's hand keeps the look a new
// hand has, and a palette chosen later colours every hand.
TEST_F(CircularGauge, HandsTakeOnlyAPaletteChosenLater)
{
    TGaugeHands loose;
    TGaugeHand* fresh = loose.Add(0)->Format();
    auto* g = Make<TCircularGauge>();
    TGaugeHand* hand = g->Hand();
    EXPECT_EQ(hand->Gradient()->StartColor(), fresh->Gradient()->StartColor());
    EXPECT_EQ(hand->Gradient()->MidColor(), fresh->Gradient()->MidColor());
    EXPECT_EQ(hand->Gradient()->EndColor(), fresh->Gradient()->EndColor());
    EXPECT_EQ(hand->Pen()->Color(), fresh->Pen()->Color());

    g->SetGaugePalette(LCDPalette);
    EXPECT_EQ(hand->Pen()->Color(), LCDPalette[12]);
    EXPECT_EQ(hand->Gradient()->EndColor(), LCDPalette[13]);
    EXPECT_EQ(hand->Gradient()->MidColor(), LCDPalette[14]);
    EXPECT_EQ(hand->Gradient()->StartColor(), LCDPalette[15]);
}

TEST_F(CircularGauge, NewMinimumRaisesTheValue)
{
    auto* g = Make<TCircularGauge>();
    g->SetValue(10);
    g->SetMinimum(30);
    EXPECT_EQ(g->Value(), 30);
    g->SetMinimum(0);
    EXPECT_EQ(g->Value(), 30);
}

// A dial and a bar joining a chart dress its axis once: the labels come in the default face, bold.
TEST_F(CircularGauge, JoiningAChartMakesTheAxisLabelsBold)
{
    for (bool dial : {true, false}) {
        SCOPED_TRACE(dial ? "circular" : "linear");
        TCustomGaugeMinMax* g = dial ? static_cast<TCustomGaugeMinMax*>(Make<TCircularGauge>())
                                     : static_cast<TCustomGaugeMinMax*>(Make<TLinearGauge>());
        ASSERT_NE(g->Axis(), nullptr);
        const TDuzFont* font = g->Axis()->LabelsFont();
        EXPECT_EQ(font->Style(), FontStyle(duz::fsBold));
        EXPECT_EQ(font->Name(), DuzMsg_DefaultFontName);
    }
}

// A band reaching beyond the scale of 0 to 100 is clamped into it by the drawing and keeps
// the clamped values.
TEST_F(CircularGauge, BandIsStoredClampedIntoTheScaleAfterADrawing)
{
    struct Case {
        double Start, End, StoredStart, StoredEnd;
    };
    const Case cases[] = {
        {-10, 70, 0, 70},
        {-10, 170, 0, 100},
        {20, 70, 20, 70},
        {120, 150, 120, 100},  // nothing left of it to draw
    };
    for (const Case& c : cases) {
        auto* g = Make<TCircularGauge>();
        g->GreenLine()->SetStartValue(c.Start);
        g->GreenLine()->SetEndValue(c.End);
        EXPECT_EQ(g->GreenLine()->StartValue(), c.Start) << "not before the drawing";
        Draw();
        EXPECT_EQ(g->GreenLine()->StartValue(), c.StoredStart) << c.Start << ".." << c.End;
        EXPECT_EQ(g->GreenLine()->EndValue(), c.StoredEnd) << c.Start << ".." << c.End;
        chart->FreeAllSeries();
    }
}

TEST_F(CircularGauge, ArcFaceLeavesItsGapEmpty)
{
    auto* g = Make<TCircularGauge>();
    g->Face()->SetVisible(true);
    g->Face()->Gradient()->SetVisible(false);
    g->Face()->SetColor(0x00FF00);
    g->Ranges()->Clear();
    g->Axis()->SetVisible(false);
    g->Hand()->SetVisible(false);
    g->Center()->SetVisible(false);
    g->EndPoint()->SetVisible(false);
    g->SetDisplayTotalAngle(270);
    auto b = DrawSaved(QStringLiteral("circular_arc_face"));
    const duz::TPoint c = g->CenterPoint();
    const int r = g->YRadius();
    EXPECT_EQ(Pixel(*b, c.X, c.Y - r / 2), TColor(0x00FF00)) << "the top is face";
    EXPECT_NE(Pixel(*b, c.X, c.Y + r * 9 / 10), TColor(0x00FF00)) << "the bottom gap is not";
    g->SetDisplayTotalAngle(360);
    b = Draw();
    EXPECT_EQ(Pixel(*b, c.X, c.Y + r * 9 / 10), TColor(0x00FF00)) << "a full face";
}

TEST_F(CircularGauge, GreenAndRedLinesTravelOnlyAsRanges)
{
    auto* g = Make<TCircularGauge>();
    g->GreenLine()->SetEndValue(55);
    const QByteArray bytes = PropertiesOf(g);
    EXPECT_FALSE(bytes.contains("GreenLine"));
    EXPECT_FALSE(bytes.contains("RedLine"));
    EXPECT_FALSE(bytes.contains("Hand."));
    EXPECT_TRUE(bytes.contains("Ranges"));
    EXPECT_TRUE(bytes.contains("Hands"));
    EXPECT_TRUE(bytes.contains("DisplayTotalAngle")) << "always stored";

    auto* copy = Make<TCircularGauge>();
    ReadInto(copy, bytes);
    EXPECT_EQ(copy->GreenLine()->EndValue(), 55);
    EXPECT_EQ(copy->Ranges()->Count(), 2);
}

TEST_F(CircularGauge, EmbeddedLinearGaugeFollowsTheValue)
{
    auto* g = Make<TCircularGauge>();
    TLinearGauge* l = g->LinearGauge();
    EXPECT_TRUE(l->IInternalUse);
    EXPECT_FALSE(l->Active());
    EXPECT_FALSE(l->Horizontal());
    l->SetActive(true);
    g->SetValue(33);
    DrawSaved(QStringLiteral("circular_embedded_linear"));
    EXPECT_EQ(l->Value(), 33);
    EXPECT_EQ(l->CustomBounds(), g->CalcLinearGaugeBounds());
    g->SetLinearGauge(nullptr);
    EXPECT_FALSE(g->HasLinearGauge());
    Draw();
}

TEST_F(CircularGauge, CopyCarriesTheEmbeddedGaugesOnItsOwnAxes)
{
    auto* source = Make<TCircularGauge>();
    source->LinearGauge()->SetHorizontal(true);
    source->LinearGauge()->SetMaximum(250);
    source->NumericGauge()->SetDigitalFont(dfDot);
    auto* copy = Make<TCircularGauge>();
    copy->Assign(source);
    ASSERT_TRUE(copy->HasLinearGauge());
    ASSERT_TRUE(copy->HasNumericGauge());
    EXPECT_TRUE(copy->LinearGauge()->Horizontal());
    EXPECT_EQ(copy->LinearGauge()->Maximum(), 250);
    EXPECT_EQ(copy->NumericGauge()->DigitalFont(), dfDot);
    EXPECT_TRUE(copy->LinearGauge()->IInternalUse);
    EXPECT_NE(copy->LinearGauge()->CustomHorizAxis(), source->LinearGauge()->CustomHorizAxis());
    EXPECT_NE(copy->NumericGauge()->CustomVertAxis(), source->NumericGauge()->CustomVertAxis());
    Draw();

    // A source without them frees the copy's.
    auto* plain = Make<TCircularGauge>();
    copy->Assign(plain);
    EXPECT_FALSE(copy->HasLinearGauge());
    EXPECT_FALSE(copy->HasNumericGauge());
    Draw();
}

// A dial freed from its chart hides and empties the title of the axis its scale is drawn
// on, the horizontal one, even when Horizontal was switched off; a bar hides the title of
// the axis Horizontal names.
TEST_F(CircularGauge, AGaugeFreedClearsTheTitleOfItsScalesAxis)
{
    struct Case {
        bool Dial;
        bool Horizontal;
        bool HorizontalCleared;
    } const cases[] = {{true, true, true}, {true, false, true}, {false, true, true}, {false, false, false}};
    for (const Case& c : cases) {
        chart->FreeAllSeries();
        TCustomGaugeMinMax* g = c.Dial ? static_cast<TCustomGaugeMinMax*>(Make<TCircularGauge>())
                                       : static_cast<TCustomGaugeMinMax*>(Make<TLinearGauge>());
        g->SetHorizontal(c.Horizontal);
        TChartAxis* h = g->GetHorizAxis();
        TChartAxis* v = g->GetVertAxis();
        for (TChartAxis* axis : {h, v}) {
            axis->Title()->SetVisible(true);
            axis->Title()->SetCaption(QStringLiteral("Scale"));
        }
        delete g;
        TChartAxis* cleared = c.HorizontalCleared ? h : v;
        TChartAxis* kept = c.HorizontalCleared ? v : h;
        SCOPED_TRACE(::testing::Message() << (c.Dial ? "dial" : "bar") << " horizontal " << c.Horizontal);
        EXPECT_FALSE(cleared->Title()->Visible());
        EXPECT_TRUE(cleared->Title()->Caption().isEmpty());
        EXPECT_TRUE(kept->Title()->Visible());
        EXPECT_EQ(kept->Title()->Caption(), QStringLiteral("Scale"));
    }
}

TEST(CircularGaugeEmbedded, ChartGoesFirstWithTheGaugesInIt)
{
    // The chart frees the embedded gauges it lists before its own components: the dial must
    // not free them a second time.
    auto chart = std::make_unique<TChart>(nullptr);
    auto* dial = new TCircularGauge(chart.get());
    dial->SetParentChart(chart.get());
    dial->LinearGauge();
    dial->NumericGauge();
    chart.reset();
    SUCCEED();
}

using ClockGauge = GaugeChartTest;

// The clock's three hands differ only where the clock makes them differ.
TEST_F(ClockGauge, HandsShareTheirColours)
{
    auto* c = Make<TClockGauge>();
    for (TGaugeHand* h : {c->Minutes(), c->Seconds()}) {
        EXPECT_EQ(h->Gradient()->StartColor(), c->Hours()->Gradient()->StartColor());
        EXPECT_EQ(h->Gradient()->MidColor(), c->Hours()->Gradient()->MidColor());
        EXPECT_EQ(h->Gradient()->EndColor(), c->Hours()->Gradient()->EndColor());
        EXPECT_EQ(h->Pen()->Color(), c->Hours()->Pen()->Color());
    }
}

TEST_F(ClockGauge, HalfPastThree)
{
    auto* g = Make<TClockGauge>();
    g->SetTime(EncodeTime(15, 30, 0, 0));
    g->TimerExpired();
    DrawSaved(QStringLiteral("clock_1530"));
    const duz::TPoint c = g->CenterPoint();
    const double hourAngle = g->ValueToAngle(g->Hours()->Value() - g->Minimum());
    const duz::TPoint hour = g->CalcPointMaxDistance(60, hourAngle);
    // Half-way between III (right) and IV: 15° below the horizontal.
    EXPECT_NEAR(std::atan2(hour.Y - c.Y, hour.X - c.X) * 180 / M_PI, 15, 1.5);
    const duz::TPoint minute = g->CalcPointMaxDistance(80, g->ValueToAngle(g->Minutes()->Value() - g->Minimum()));
    EXPECT_EQ(minute.X, c.X);
    EXPECT_GT(minute.Y, c.Y) << "the minute hand points down";
}

TEST_F(ClockGauge, SmoothSecondsTickEvery50ms)
{
    auto* g = Make<TClockGauge>();
    EXPECT_EQ(g->Timer()->Interval(), 1000);
    g->SetTime(EncodeTime(10, 0, 15, 500));
    g->TimerExpired();
    EXPECT_DOUBLE_EQ(g->Seconds()->Value(), 15 * 12 / 60.0) << "snapped to the second";
    g->SetSnapToSeconds(false);
    EXPECT_EQ(g->Timer()->Interval(), 50);
    ASSERT_TRUE(g->Timer()->Enabled() || g->CustomTime());
    g->TimerExpired();
    EXPECT_DOUBLE_EQ(g->Seconds()->Value(), 15.5 * 12 / 60.0);
}

TEST_F(ClockGauge, TimerFollowsActiveAndCustomTime)
{
    auto* g = Make<TClockGauge>();
    EXPECT_TRUE(g->Timer()->Enabled());
    EXPECT_TRUE(g->Timer()->Fire()) << "a tick moves the hands and rearms";
    EXPECT_TRUE(g->Timer()->Enabled());
    g->SetActive(false);
    EXPECT_FALSE(g->Timer()->Enabled());
    g->SetActive(true);
    g->SetCustomTime(true);
    EXPECT_FALSE(g->Timer()->Enabled());
}

TEST_F(ClockGauge, TimeIsStoredOnlyWithCustomTime)
{
    auto* g = Make<TClockGauge>();
    EXPECT_FALSE(PropertiesOf(g).contains("Time\x05")) << "the live time is not written";
    EXPECT_FALSE(PropertiesOf(g).contains("\x04Time"));
    g->SetTime(EncodeTime(8, 15, 0, 0));
    EXPECT_TRUE(PropertiesOf(g).contains("\x04Time"));
}

TEST_F(ClockGauge, RomanLabelsAndTheirFallback)
{
    auto* g = Make<TClockGauge>();
    const struct {
        double Value;
        const char* Text;
    } cases[] = {{1, "I"}, {4, "IV"}, {9.4, "IX"}, {12, "XII"}};
    for (const auto& c : cases)
        EXPECT_EQ(g->GetLabel(c.Value), QString::fromLatin1(c.Text));
    EXPECT_EQ(g->GetLabel(13), g->TCircularGauge::GetLabel(13)) << "outside the dial: the decimal label";
    EXPECT_EQ(g->GetLabel(0), g->TCircularGauge::GetLabel(0));
    g->SetStyle(cgsDecimal);
    EXPECT_EQ(g->GetLabel(4), g->TCircularGauge::GetLabel(4));
}

using KnobGauge = GaugeChartTest;

// A left-button mouse event of the given kind at X, Y, sent to the knob.
void SendLeftButton(TKnobGauge* Knob, TDuzMouseEventKind Kind, int X, int Y)
{
    TDuzMouseEvent e;
    e.Event = Kind;
    e.Button = dmbLeft;
    e.X = X;
    e.Y = Y;
    Knob->DuzEvent(&e);
}

TEST_F(KnobGauge, SquareAndCentred)
{
    auto* k = Make<TKnobGauge>();
    DrawSaved(QStringLiteral("knob"));
    const duz::TRect r = k->IOrigRect;
    EXPECT_NEAR(r.Right - r.Left, r.Bottom - r.Top, 1) << "square but for an odd pixel";
    const duz::TRect c = chart->ChartRect;
    // Centred in its slot, which is 3 pixels narrower than the chart.
    EXPECT_NEAR((r.Left + r.Right) / 2, (c.Left + c.Right - 3) / 2, 1);
}

TEST_F(KnobGauge, DragTurnsInSteps)
{
    auto* k = Make<TKnobGauge>();
    k->SetActiveCenter(true);
    k->SetValue(99.5);
    Draw();
    const int cx = k->CircleXCenter(), cy = k->CircleYCenter();
    const auto send = [k](TDuzMouseEventKind Kind, int X, int Y) { SendLeftButton(k, Kind, X, Y); };
    const ::TCursor before = ::Screen->Cursor();
    send(meDown, cx, cy);
    EXPECT_TRUE(k->Dragging());
    EXPECT_EQ(::Screen->Cursor(), ::crHandPoint) << "the screen's cursor while turning";
    send(meMove, cx + 5, cy - 10);  // right of and above the centre, moving right: clockwise
    EXPECT_DOUBLE_EQ(k->Value(), 100.5) << "a whole step, past the maximum";
    send(meMove, cx + 7, cy - 8);
    EXPECT_DOUBLE_EQ(k->Value(), 100) << "past the maximum: back to it";
    send(meMove, cx + 7, cy - 4);  // only Y changed
    EXPECT_DOUBLE_EQ(k->Value(), 100);
    send(meMove, cx + 5, cy - 6);  // back left and up: anticlockwise
    EXPECT_DOUBLE_EQ(k->Value(), 99);
    send(meUp, cx, cy);
    EXPECT_FALSE(k->Dragging());
    EXPECT_EQ(::Screen->Cursor(), before) << "the cursor from before the press";

    k->SetActiveCenter(false);
    send(meDown, cx, cy);
    EXPECT_FALSE(k->Dragging()) << "mouse ignored without ActiveCenter";
}

TEST_F(KnobGauge, TurningPastAnEndStepsBackToIt)
{
    auto* k = Make<TKnobGauge>();
    k->SetActiveCenter(true);
    k->SetMinimum(0);
    k->SetMaximum(100);
    Draw();
    const int cx = k->CircleXCenter(), cy = k->CircleYCenter();
    const auto send = [k](TDuzMouseEventKind Kind, int X, int Y) { SendLeftButton(k, Kind, X, Y); };
    struct Case {
        double start;
        int dx, dy;  // the move from right of and above the centre
        double expected;
    } cases[] = {
        {99.5, 2, 2, 100.5},  // clockwise: a whole step, past the maximum
        {100.5, 2, 2, 100},   // clockwise beyond the maximum: set to it
        {100, 2, 2, 100},     // clockwise at the maximum
        {0.5, -2, -2, -0.5},  // anticlockwise: a whole step, past the minimum
        {-0.5, -2, -2, 0},    // anticlockwise beyond the minimum: set to it
        {0, -2, -2, 0},       // anticlockwise at the minimum
        {50, 2, 2, 51},       // a whole step inside the scale
    };
    for (const Case& c : cases) {
        k->SetValue(c.start);
        send(meMove, cx + 5, cy - 10);  // not dragging yet: only remembered
        send(meDown, cx, cy);
        send(meMove, cx + 5 + c.dx, cy - 10 + c.dy);
        send(meUp, cx, cy);
        EXPECT_DOUBLE_EQ(k->Value(), c.expected) << c.start;
    }
}

// The crescents are drawn with the pen the cap left on the canvas.
TEST_F(KnobGauge, HighlightTakesTheCapsPen)
{
    auto* k = Make<TKnobGauge>();
    for (const bool capPen : {false, true}) {
        k->Center()->Pen()->SetVisible(capPen);
        k->Center()->Pen()->SetColor(0x123456);
        auto* canvas = new charttest::TRecordingCanvas;
        chart->SetInternalCanvas(canvas);
        chart->Draw();
        // A crescent of 90 degrees: 91 outer and 51 inner points.
        std::vector<charttest::TCanvasCall> crescents;
        for (const auto& c : canvas->CallsOf(QStringLiteral("PolygonFloat")))
            if (c.Args.size() == 2 * 142)
                crescents.push_back(c);
        ASSERT_EQ(crescents.size(), 2u) << capPen;
        for (const auto& c : crescents) {
            EXPECT_EQ(c.PenVisible, capPen);
            if (capPen)
                EXPECT_EQ(c.PenColor, TColor(0x123456));
        }
    }
}

TEST_F(KnobGauge, ListensOnlyToItsChart)
{
    const int before = chart->ListenerCount();
    auto* k = Make<TKnobGauge>();
    EXPECT_EQ(chart->ListenerCount(), before + 1);
    k->SetParentChart(nullptr);
    EXPECT_EQ(chart->ListenerCount(), before);
    delete k;
}

}  // namespace circular_gauge_test
