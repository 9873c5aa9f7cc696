// The polar family: angle geometry, clockwise angles, the radar's spokes and labels, the
// logarithmic radius, nulls, the hit test, dragging, zooming, storage and the pictures.
#include "chart/polar/DuzPolar.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzPen.h"
#include "chart/engine/Axis.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/support/PropertyStream.h"
#include "chart/support/RecordingCanvas.h"
#include "chart/polar/PolarFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace polar_series_test {
using namespace duz;
using namespace duz::charttest;

class PolarTest : public PolarChartTest {
protected:
    // A polar series with the radius scale fixed to 0..10.
    TPolarSeries* Polar()
    {
        auto* s = Add<TPolarSeries>();
        s->SetSeriesColor(clRed);
        for (TChartAxis* a : {chart->LeftAxis(), chart->BottomAxis()}) {
            a->SetAutomatic(false);
            a->SetMinimum(0);
            a->SetMaximum(10);
        }
        return s;
    }
};

// The line pen: the series colour for the series itself and for an automatic pen, else the
// point's colour with ColorEachPoint and ColorEachLine, else the pen's own colour. A series
// added to a chart gets a pen of its colour.
class OpenPolar : public TPolarSeries {
public:
    using TPolarSeries::TPolarSeries;
    using TPolarSeries::LinePrepareCanvas;
};

TEST_F(PolarTest, LineColourOfEachSegment)
{
    auto* s = Add<OpenPolar>();
    s->AddPolar(0, 5, QString(), clBlue);
    s->AddPolar(90, 5, QString(), clLime);
    Draw();
    const TColor series = s->SeriesColor();
    ASSERT_EQ(s->Pen()->Color(), series);
    struct Case {
        TColor Pen;
        bool EachPoint;
        int Index;
        TColor Expected;
    } const cases[] = {
        {clDuzColor, false, 1, series}, {clDuzColor, true, 1, series}, {clDuzColor, true, -1, series},
        {clYellow, false, 1, clYellow}, {clYellow, true, 1, clLime},   {clYellow, true, -1, series},
        {series, true, 1, clLime},
    };
    for (const Case& c : cases) {
        s->Pen()->SetColor(c.Pen);
        s->SetColorEachPoint(c.EachPoint);
        s->LinePrepareCanvas(c.Index);
        EXPECT_EQ(chart->Canvas()->Pen()->Color(), c.Expected) << c.Pen << ", " << c.EachPoint << ", " << c.Index;
    }
}

// A series filled before it joins its chart takes no colour into its line pen: its lines
// keep the pen's own colour, or each point's.
TEST_F(PolarTest, AFilledSeriesKeepsItsLinePensOwnColour)
{
    auto* s = new OpenPolar(chart.get());
    s->Brush()->SetStyle(bsSolid);
    s->SetParentChart(chart.get());
    s->SetSeriesColor(clRed);
    s->AddPolar(0, 5, QString(), clBlue);
    s->AddPolar(90, 5, QString(), clLime);
    Draw();
    const TColor own = s->Pen()->Color();
    ASSERT_NE(own, clRed);
    for (const auto& [eachPoint, expected] : {std::pair{false, own}, {true, clLime}}) {
        s->SetColorEachPoint(eachPoint);
        s->LinePrepareCanvas(1);
        EXPECT_EQ(chart->Canvas()->Pen()->Color(), expected) << eachPoint;
    }
}

// The legend's line is as thick as the series pen, up to the legend symbol's height.
TEST_F(PolarTest, LegendLineIsThickUpToTheSymbolsHeight)
{
    TPolarSeries* s = Polar();
    s->AddPolar(0, 5);
    s->Pointer()->SetVisible(false);
    Draw();
    for (const auto& [width, drawn] : {std::pair{3, 3}, {10, 10}, {20, 12}}) {
        s->Pen()->SetWidth(width);
        s->DrawLegendShape(-1, duz::TRect{0, 0, 30, 12});
        EXPECT_EQ(chart->Canvas()->Pen()->Width(), drawn) << width;
    }
}

// Without line and symbol the legend shows the series' brush as any series does: a plain
// box of its colour, or its hatching.
TEST_F(PolarTest, LegendWithoutLineAndSymbolShowsTheSeriesBrush)
{
    chart->Legend()->SetVisible(true);
    TPolarSeries* s = Polar();
    s->AddPolar(0, 5);
    s->AddPolar(90, 5);
    s->Pen()->SetVisible(false);
    s->Pointer()->SetVisible(false);
    for (const auto& [style, hatched] : {std::pair{bsSolid, false}, {bsDiagCross, true}}) {
        s->Brush()->SetStyle(style);
        std::unique_ptr<TBitmap> b = Draw();
        const duz::TRect r = chart->Legend()->Items().Item(0)->SymbolRect;
        ASSERT_GT(r.Right - r.Left, 6);
        int red = 0, other = 0;
        for (int y = r.Top + 2; y < r.Bottom - 2; ++y)
            for (int x = r.Left + 2; x < r.Right - 2; ++x)
                ++(Pixel(*b, x, y) == clRed ? red : other);
        EXPECT_GT(red, 0) << int(style);
        EXPECT_EQ(other > 0, hatched) << int(style);
    }
}

TEST_F(PolarTest, AnglesRunCounterClockwiseFromThreeOClockAndTurnWithTheRotation)
{
    TPolarSeries* s = Polar();
    s->AddPolar(90, 10);
    s->AddPolar(0, 10);
    Draw();
    const int cx = s->CircleXCenter(), cy = s->CircleYCenter();
    EXPECT_EQ(s->CalcXPos(0), cx);
    EXPECT_EQ(s->CalcYPos(0), cy - s->AxisYRadius);
    EXPECT_EQ(s->CalcXPos(1), cx + s->AxisXRadius);
    EXPECT_EQ(s->CalcYPos(1), cy);

    s->SetRotationAngle(90);
    Draw();
    EXPECT_EQ(s->CalcXPos(0), cx - s->AxisXRadius);
    EXPECT_EQ(s->CalcYPos(0), cy);
}

TEST_F(PolarTest, ClockwiseLabelsMirrorTheAnglesAndTheirTexts)
{
    TPolarSeries* s = Polar();
    s->AddPolar(10, 3);
    s->SetClockWiseLabels(true);
    EXPECT_DOUBLE_EQ(s->AngleValues()->Value[0], 350);
    const int i = s->AddPolar(30, 5);
    EXPECT_DOUBLE_EQ(s->AngleValues()->Value[std::size_t(i)], 330);
    EXPECT_DOUBLE_EQ(s->XValues()->Value[std::size_t(i)], 5);
    EXPECT_DOUBLE_EQ(s->YValues()->Value[std::size_t(i)], 5);
    EXPECT_EQ(s->GetCircleLabel(30, 3), QStringLiteral("330°"));
    EXPECT_EQ(s->GetCircleLabel(0, 0), QStringLiteral("0°"));

    s->SetClockWiseLabels(false);
    EXPECT_DOUBLE_EQ(s->AngleValues()->Value[0], 10);
    EXPECT_DOUBLE_EQ(s->AngleValues()->Value[std::size_t(i)], 30);
    EXPECT_EQ(s->GetCircleLabel(30, 3), QStringLiteral("30°"));
}

TEST_F(PolarTest, ARadarSpreadsItsCategoriesFromTheTopAndNamesThem)
{
    auto* r = Add<TRadarSeries>();
    for (int i = 0; i < 6; ++i)
        r->Add(10 + i, i == 2 ? QStringLiteral("Two") : QString());
    Draw();
    EXPECT_EQ(r->IMaxValuesCount, 6);
    EXPECT_EQ(r->RotationAngle(), 90);
    EXPECT_DOUBLE_EQ(chart->BottomAxis()->Increment(), 60);
    for (int i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(r->GetxValue(i), 60.0 * i);
    EXPECT_EQ(r->GetCircleLabel(0, 0), QStringLiteral("0"));
    EXPECT_EQ(r->GetCircleLabel(120, 2), QStringLiteral("Two"));
    EXPECT_EQ(r->GetCircleLabel(300, 5), QStringLiteral("5"));
    // The first category points straight up.
    // The last category lies at 300 degrees from the top, 30 degrees above three o'clock.
    EXPECT_EQ(r->CalcXPos(5), r->CircleXCenter() + int(std::lround(std::cos(30 * M_PI / 180) * r->AxisXRadius)));
    int x, y;
    r->AngleToPos(0, r->AxisXRadius, r->AxisYRadius, x, y);
    EXPECT_EQ(x, r->CircleXCenter());
    EXPECT_LT(y, r->CircleYCenter());
}

TEST_F(PolarTest, AnEmptyRadarKeepsARoundGridAndItsIncrement)
{
    auto* r = Add<TRadarSeries>();
    chart->BottomAxis()->SetIncrement(45);
    Draw();
    EXPECT_EQ(r->IMaxValuesCount, 0);
    EXPECT_DOUBLE_EQ(chart->BottomAxis()->Increment(), 45);
}

// The logarithmic radius takes the logarithm of the value, so the maximum reaches the
// rim and a value just above the minimum stays near the centre on its own side.
TEST_F(PolarTest, ALogarithmicRadiusReachesTheRimAndNeverCrossesTheCentre)
{
    TPolarSeries* s = Polar();
    s->AddPolar(0, 5);
    Draw();
    TChartAxis* v = chart->LeftAxis();
    v->SetLogarithmic(true);
    v->SetMinimum(1);
    v->SetMaximum(100);
    struct Case {
        double Value, Radius;
    } const cases[] = {{100, 100}, {10, 50}, {1, 0}, {1.0001, 0.002}, {0.5, 0}, {-3, 0}};
    for (const Case& c : cases) {
        const double r = s->CalcRadiusOf(100, v, c.Value);
        EXPECT_NEAR(std::max(0.0, r), c.Radius, 0.01) << c.Value;
    }
    // An inverted scale puts the maximum at the centre.
    v->SetInverted(true);
    EXPECT_NEAR(s->CalcRadiusOf(100, v, 100), 0, 1e-9);
    EXPECT_NEAR(s->CalcRadiusOf(100, v, 1), 100, 1e-9);
    v->SetInverted(false);
    // No span: nothing has a place (and the series draws nothing).
    v->SetMinimum(100);
    EXPECT_LT(s->CalcRadiusOf(100, v, 100), 0);
    EXPECT_FALSE(s->HasRadiusScale());
    v->SetMinimum(1);
    EXPECT_TRUE(s->HasRadiusScale());
}

TEST_F(PolarTest, TheRadiusRingsOfALogarithmicScaleMeetThePoints)
{
    TPolarSeries* s = Polar();
    s->Pointer()->SetVisible(false);
    s->Pen()->SetVisible(false);
    TChartAxis* v = chart->LeftAxis();
    v->Grid()->SetColor(clBlue);
    v->Grid()->SetStyle(psSolid);
    v->Grid()->SetWidth(1);
    for (TChartAxis* a : {chart->LeftAxis(), chart->BottomAxis()}) {
        a->SetLogarithmic(true);
        a->SetMinimum(1);
        a->SetMaximum(100);
        a->SetIncrement(10);
    }
    chart->RightAxis()->SetVisible(false);
    chart->TopAxis()->SetVisible(false);
    chart->BottomAxis()->SetVisible(false);
    chart->LeftAxis()->SetVisible(false);
    s->AddPolar(0, 10);
    std::unique_ptr<TBitmap> b = Draw("polar-log-rings");
    // The ring of 10 lies half way out, where the point of 10 is.
    const int x = s->CalcXPos(0), y = s->CalcYPos(0);
    EXPECT_NEAR(x - s->CircleXCenter(), s->AxisXRadius / 2.0, 1.5);
    EXPECT_EQ(y, s->CircleYCenter());
    EXPECT_TRUE(ColourNear(*b, s->CircleXCenter(), s->CircleYCenter() - (x - s->CircleXCenter()), 1, clBlue, 130));
}

struct NullCase {
    TTreatNullsStyle Rule;
    bool JoinedAcross;  // the segment from point 0 to point 2 is drawn
    bool IntoTheGap;    // a segment leads into the null's place
};

class PolarNullTest : public PolarTest, public ::testing::WithParamInterface<NullCase> {};

TEST_P(PolarNullTest, ANullLeavesAGapOrIsJoinedOver)
{
    TPolarSeries* s = Polar();
    s->Pointer()->SetVisible(false);
    s->SetCloseCircle(false);
    s->Pen()->SetWidth(3);
    s->SetTreatNulls(GetParam().Rule);
    s->AddPolar(0, 8);
    s->AddNullXY(90, 8);
    s->AddPolar(180, 8);
    std::unique_ptr<TBitmap> b = Draw();
    const int cx = s->CircleXCenter(), cy = s->CircleYCenter();
    // Point 0 is right of the centre, point 2 left: their chord crosses the centre.
    EXPECT_EQ(ColourNear(*b, cx, cy, 2, clRed), GetParam().JoinedAcross);
    const int r8 = s->AxisYRadius * 8 / 10;
    EXPECT_EQ(ColourNear(*b, cx + r8 / 2, cy - r8 / 2, 3, clRed), GetParam().IntoTheGap);
}

INSTANTIATE_TEST_SUITE_P(Rules, PolarNullTest,
                         ::testing::Values(NullCase{tnDontPaint, false, false}, NullCase{tnSkip, true, false},
                                           NullCase{tnIgnore, false, true}));

TEST_F(PolarTest, ClickingFindsPointsSegmentsAndTheClosingSegmentOnlyWhenClosed)
{
    TPolarSeries* s = Polar();
    s->AddPolar(0, 10);
    s->AddPolar(90, 10);
    s->AddPolar(180, 10);
    Draw();
    const int cx = s->CircleXCenter(), cy = s->CircleYCenter(), r = s->AxisXRadius;
    EXPECT_EQ(s->Clicked(cx + r, cy), 0);
    EXPECT_EQ(s->Clicked(cx, cy - r), 1);
    // Half way along the segment from point 0 to point 1.
    EXPECT_EQ(s->Clicked((2 * cx + r) / 2, (2 * cy - r) / 2), 0);
    // The closing segment runs through the centre, from point 2 back to point 0.
    EXPECT_EQ(s->Clicked(cx, cy), 2);
    s->SetCloseCircle(false);
    Draw();
    EXPECT_EQ(s->Clicked(cx, cy), -1);
    EXPECT_EQ(s->Clicked(cx + r / 3, cy + r / 2), -1);
}

TEST_F(PolarTest, DraggingAPointMovesItsAngleAndRadius)
{
    TPolarSeries* s = Polar();
    s->AddPolar(0, 2);
    Draw();
    const int cx = s->CircleXCenter(), cy = s->CircleYCenter();
    IDuzScreenToPoint* drag = s;
    drag->ScreenToPoint(cx, cy - s->AxisYRadius / 2, 0, true, true);
    EXPECT_NEAR(s->AngleValues()->Value[0], 90, 0.5);
    EXPECT_NEAR(s->YValues()->Value[0], 5, 0.1);
    EXPECT_DOUBLE_EQ(s->XValues()->Value[0], s->YValues()->Value[0]);
    // Only the angle.
    drag->ScreenToPoint(cx - s->AxisXRadius, cy, 0, true, false);
    EXPECT_NEAR(s->AngleValues()->Value[0], 180, 0.5);
    EXPECT_NEAR(s->YValues()->Value[0], 5, 0.1);
}

TEST_F(PolarTest, ADraggedPointLandsUnderTheMouse)
{
    struct Case {
        bool Inverted, Logarithmic;
        double Value;
    };
    for (const Case& c : {Case{false, false, 7}, {true, false, 3}, {false, true, 4}}) {
        chart->FreeAllSeries();
        TPolarSeries* s = Polar();
        s->Pointer()->SetVisible(true);
        s->Pointer()->SetSize(6);
        s->AddPolar(30, 1);
        s->AddPolar(200, 10);
        s->AddPolar(90, c.Value);
        chart->LeftAxis()->SetInverted(c.Inverted);
        chart->LeftAxis()->SetLogarithmic(c.Logarithmic);
        Draw();
        const int x = s->CalcXPos(2), y = s->CalcYPos(2);
        ASSERT_LT(s->AxisYRadius, s->YRadius()) << "the symbols take room from the circle";
        // One pixel of the radius in values: the tolerance of a whole-pixel position.
        const double pixel = std::abs(s->RadiusValueAt(x, y + 1) - s->RadiusValueAt(x, y));
        static_cast<IDuzScreenToPoint*>(s)->ScreenToPoint(x, y, 2, false, true);
        EXPECT_NEAR(s->YValues()->Value[2], c.Value, pixel + 1e-9) << c.Inverted << c.Logarithmic;
    }
}

TEST_F(PolarTest, TheZoomRectangleBecomesARadiusRange)
{
    TPolarSeries* s = Polar();
    s->AddPolar(0, 10);
    s->AddPolar(180, 0);
    for (TChartAxis* a : {chart->LeftAxis(), chart->BottomAxis()})
        a->SetAutomatic(true);
    Draw();
    const double x0 = s->XScreenToValue(100), x1 = s->XScreenToValue(200);
    const double y0 = s->YScreenToValue(200), y1 = s->YScreenToValue(100);
    chart->ZoomRect({100, 100, 200, 200});
    EXPECT_DOUBLE_EQ(chart->BottomAxis()->Minimum(), std::min(x0, x1));
    EXPECT_DOUBLE_EQ(chart->LeftAxis()->Minimum(), std::min(y0, y1));
    EXPECT_GE(chart->LeftAxis()->Minimum(), 0);
}

TEST_F(PolarTest, ANarrowChartHasNoOutsideAngleLabels)
{
    TPolarSeries* s = Polar();
    s->AddPolar(0, 5);
    s->SetCircleLabels(true);
    Draw();
    EXPECT_TRUE(s->IShouldDrawLabels);
    chart->SetBounds(0, 0, 40, 400);
    Draw();
    EXPECT_FALSE(s->IShouldDrawLabels);
    // Inside labels need no room.
    s->SetCircleLabelsInside(true);
    Draw();
    EXPECT_TRUE(s->IShouldDrawLabels);
}

// An angle step read from a file can be too fine to reach a full turn (adding 1e-300 to 0
// never gets there) or ask for hundreds of thousands of spokes on a circle of a few hundred
// pixels; minor ticks can be asked for by the billion. Spokes, ticks and labels stay within
// one per tenth of a degree.
TEST_F(PolarTest, AFineAngleStepDrawsAtMostOneSpokeATenthOfADegree)
{
    TPolarSeries* s = Polar();
    s->AddPolar(0, 5);
    s->AddPolar(90, 7);
    s->SetCircleLabels(true);
    TChartAxis* angles = s->GetHorizAxis();
    angles->MinorTicks()->SetVisible(true);
    auto* canvas = new TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    const struct {
        double Step;
        int MinorTicks;
    } cases[] = {{1e-3, 0}, {1e-300, 0}, {10, INT_MAX}, {std::numeric_limits<double>::infinity(), INT_MAX}};
    for (const auto& c : cases) {
        angles->SetIncrement(c.Step);
        angles->MinorTickCount = c.MinorTicks;
        canvas->ClearLog();
        chart->Draw();
        // A spoke, a tick and a minor tick per tenth of a degree at most, and the rest of
        // the chart.
        EXPECT_LT(canvas->Count(QStringLiteral("LineTo")), 3 * 3600 + 1000) << c.Step;
        EXPECT_GT(canvas->Count(QStringLiteral("LineTo")), 0) << c.Step;
    }
}

// On a radius scale without span a grid ring has no size: it is drawn at the centre.
TEST_F(PolarTest, ARingOfAScaleWithoutSpanIsDrawnAtTheCentre)
{
    TPolarSeries* s = Polar();
    s->AddPolar(0, 5);
    Draw();
    auto* canvas = new TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    TChartAxis* v = s->GetVertAxis();
    for (bool logarithmic : {false, true}) {
        v->SetLogarithmic(logarithmic);
        v->SetMinMax(5, 5);
        canvas->ClearLog();
        s->DrawRing(5, 0);
        const auto rings = canvas->CallsOf(QStringLiteral("EllipseWithZ"));
        ASSERT_EQ(rings.size(), 1u) << logarithmic;
        const std::vector<double> centre{double(s->CircleXCenter()), double(s->CircleYCenter())};
        EXPECT_EQ(rings[0].Args, (std::vector<double>{centre[0], centre[1], centre[0], centre[1], 0})) << logarithmic;
    }
}

// A radar's spokes follow its categories, more than a tenth of a degree apart or not.
TEST_F(PolarTest, ARadarOfThousandsOfCategoriesKeepsASpokeForEach)
{
    auto* r = Add<TRadarSeries>();
    for (int i = 0; i < 4000; ++i)
        r->Add(10);
    r->SetCircleLabels(false);
    chart->LeftAxis()->SetVisible(false);
    auto* canvas = new TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    chart->Draw();
    EXPECT_EQ(r->IMaxValuesCount, 4000);
    // A spoke starts at the centre.
    int spokes = 0;
    for (const TCanvasCall& call : canvas->CallsOf(QStringLiteral("MoveTo")))
        spokes += call.Args.size() >= 2 && int(call.Args[0]) == r->CircleXCenter() &&
                  int(call.Args[1]) == r->CircleYCenter();
    EXPECT_GE(spokes, 4000);
}

TEST_F(PolarTest, APolarBarDrawsSpokesAndNoneForANull)
{
    auto* s = Add<TPolarBarSeries>();
    s->SetSeriesColor(clRed);
    s->Pointer()->SetVisible(false);
    s->Pen()->SetWidth(3);
    for (TChartAxis* a : {chart->LeftAxis(), chart->BottomAxis()}) {
        a->SetAutomatic(false);
        a->SetMinimum(0);
        a->SetMaximum(10);
    }
    s->AddPolar(0, 10);
    s->AddNullXY(90, 10);
    s->AddPolar(180, 10);
    std::unique_ptr<TBitmap> b = Draw("polar-bar");
    const int cx = s->CircleXCenter(), cy = s->CircleYCenter(), r = s->AxisXRadius;
    EXPECT_TRUE(ColourNear(*b, cx + r / 2, cy, 1, clRed));
    EXPECT_TRUE(ColourNear(*b, cx - r / 2, cy, 1, clRed));
    EXPECT_FALSE(ColourNear(*b, cx, cy - r / 2, 2, clRed));
    // No segment joins neighbouring points.
    EXPECT_FALSE(ColourNear(*b, cx + r / 2, cy - r / 2, 2, clRed));
}

TEST_F(PolarTest, TwoSeriesOfOneClassShareOneBackgroundAndOneGrid)
{
    TPolarSeries* a = Polar();
    auto* b = Add<TPolarSeries>();
    a->SetCircleBackColor(clYellow);
    b->SetCircleBackColor(clBlue);
    b->SetSeriesColor(clGreen);
    a->AddPolar(0, 5);
    b->AddPolar(45, 5);
    b->Brush()->SetStyle(bsSolid);
    b->AddPolar(90, 5);
    std::unique_ptr<TBitmap> pic = Draw("polar-two-series");
    // The first series' background; the second's would have covered it.
    const int x = a->CircleXCenter() - a->AxisXRadius / 2, y = a->CircleYCenter() + a->AxisYRadius / 2;
    EXPECT_TRUE(ColourNear(*pic, x, y, 3, clYellow));
    EXPECT_FALSE(ColourNear(*pic, x, y, 3, clBlue, 80));
    EXPECT_TRUE(a->IsFirstOfClass());
    EXPECT_FALSE(b->IsFirstOfClass());
}

TEST_F(PolarTest, AliasesAreNeverStoredAndTheRadiusListOnlyWhenChanged)
{
    TPolarSeries* s = Polar();
    s->SetCircleLabelsRotated(true);
    s->SetLabelsMargin(9);
    const QByteArray bytes = PropertiesOf(s);
    EXPECT_FALSE(bytes.contains("CircleLabelsRotated"));
    EXPECT_FALSE(bytes.contains("LabelsMargin"));
    EXPECT_FALSE(bytes.contains("RadiusValues"));
    EXPECT_TRUE(bytes.contains("AngleLabels.Rotated"));
    s->RadiusValues()->SetOrder(loAscending);
    EXPECT_TRUE(PropertiesOf(s).contains("RadiusValues"));

    auto* copy = Add<TPolarSeries>();
    ReadInto(copy, bytes);
    EXPECT_TRUE(copy->CircleLabelsRotated());
    EXPECT_EQ(copy->LabelsMargin(), 9);
}

TEST_F(PolarTest, SampleValuesAndGalleryVariants)
{
    TPolarSeries* s = Polar();
    s->FillSampleValues(8);
    ASSERT_EQ(s->Count(), 8);
    EXPECT_DOUBLE_EQ(s->AngleValues()->Value[0], 45);
    EXPECT_DOUBLE_EQ(s->AngleValues()->Value[7], 360);
    for (int i = 0; i < 8; ++i)
        EXPECT_GE(s->YValues()->Value[std::size_t(i)], 1);

    auto* r = Add<TRadarSeries>();
    r->PrepareForGallery();
    ASSERT_EQ(r->Count(), 5);
    EXPECT_EQ(r->Labels().GetLabel(0), DuzMsg_PieSample1);
    EXPECT_DOUBLE_EQ(chart->View3DOptions()->Zoom(), 90);

    const QStringList names = TCustomPolarSeries::SubGalleryNames();
    ASSERT_EQ(names.size(), 7);
    TCustomPolarSeries::SetSubGallery(s, 2);
    EXPECT_FALSE(s->Pen()->Visible());
    TCustomPolarSeries::SetSubGallery(s, 3);
    EXPECT_EQ(s->Brush()->Style(), bsSolid);
    TCustomPolarSeries::SetSubGallery(s, 6);
    EXPECT_FALSE(s->CirclePen()->Visible());
}

TEST_F(PolarTest, APolarChartIsDrawnWithItsGridLabelsAndFill)
{
    TPolarSeries* s = Polar();
    s->Brush()->SetStyle(bsSolid);
    s->SetCircleLabels(true);
    for (int a = 0; a < 360; a += 30)
        s->AddPolar(a, 3 + (a / 30) % 5);
    std::unique_ptr<TBitmap> b = Draw("polar-filled");
    // A fill fills the star around the centre.
    EXPECT_EQ(Pixel(*b, s->CircleXCenter() + 3, s->CircleYCenter() - 3), clRed);
    for (bool rotated : {false, true}) {
        s->SetCircleLabelsRotated(rotated);
        s->AngleLabels()->SetCurved(!rotated);
        Draw(rotated ? "polar-rotated-labels" : "polar-curved-labels");
    }
    auto* r = Add<TRadarSeries>();
    s->SetActive(false);
    chart->LeftAxis()->SetAutomatic(true);
    r->SetCircleLabels(true);
    r->FillSampleValues(6);
    Draw("radar");
}

TEST_F(PolarTest, CurvedLabelsKeepTheFontsOutline)
{
    TPolarSeries* s = Polar();
    s->SetCircleLabels(true);
    s->AngleLabels()->SetCurved(true);
    TDuzFont* font = s->AngleLabels()->Font();
    font->SetSize(16);
    font->SetColor(clBlack);
    const TColor outline = 0x00C000;
    const auto outlined = [&](TBitmap& B) {
        for (int y = 0; y < B.Image().height(); ++y)
            for (int x = 0; x < B.Image().width(); ++x)
                if (Pixel(B, x, y) == outline)
                    return true;
        return false;
    };
    s->AddPolar(0, 5);
    s->AddPolar(120, 7);
    EXPECT_FALSE(outlined(*Draw())) << "no outline until the font has one";
    font->OutLine()->SetVisible(true);
    font->OutLine()->SetColor(outline);
    font->OutLine()->SetWidth(2);
    EXPECT_TRUE(outlined(*Draw("polar-curved-outlined-labels")));
}

}  // namespace polar_series_test
