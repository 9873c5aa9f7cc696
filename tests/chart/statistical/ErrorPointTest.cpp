#include "chart/statistical/DuzErrorPoint.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzPen.h"
#include "chart/engine/Axis.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/extra/ExtraSeriesFixture.h"
#include "chart/support/RecordingCanvas.h"
#include "support/Pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace error_point_test {
using namespace duz;
using namespace duz::charttest;

using ErrorPointTest = ExtraSeriesTest;

// Gives each side's pen a colour of its own, so that a recording canvas tells the sides apart.
constexpr TColor kSideColors[] = {0x0000F1, 0x0000F2, 0x0000F3, 0x0000F4, 0x0000F5, 0x0000F6};
void ColourSides(TErrorsBase* Errors)
{
    for (int k = esLeft; k <= (Errors->Has3D() ? esBack : esBottom); ++k)
        Errors->Format()->Side(TErrorSide(k))->SetColor(kSideColors[k]);
}

// The sides drawn, in drawing order, each as its line from the point (its cap follows it).
std::vector<std::pair<TErrorSide, TRecordingCanvas::TSegment>> DrawnSides(const TRecordingCanvas& Canvas)
{
    std::vector<std::pair<TErrorSide, TRecordingCanvas::TSegment>> out;
    bool cap = false;
    for (const auto& line : Canvas.Segments()) {
        const auto* c = std::find(std::begin(kSideColors), std::end(kSideColors), line.Color);
        if (c == std::end(kSideColors))
            continue;
        if (!cap)
            out.push_back({TErrorSide(c - std::begin(kSideColors)), line});
        cap = !cap;
    }
    return out;
}

TEST_F(ErrorPointTest, ErrorsAreStoredPositiveInTheirOwnLists)
{
    auto* s = NewSeries<TErrorPointSeries>();
    s->Add(1, 10, -1, 2, -3, 4);
    EXPECT_EQ(s->Errors()->List(esLeft)->GetValue(0), 1);
    EXPECT_EQ(s->Errors()->List(esTop)->GetValue(0), 3);
    EXPECT_EQ(s->Errors()->List(esLeft)->Name(), QStringLiteral("LeftErrors"));
    s->AddXY(2, 5);
    EXPECT_EQ(s->Errors()->List(esBottom)->Count(), 2) << "the lists stay in step with the points";

    auto* s3 = NewSeries<TErrorPoint3DSeries>();
    s3->Add(0, 0, 0, 1, 1, 1, 1, -5, 6);
    EXPECT_EQ(s3->Errors()->List(esFront)->GetValue(0), 5);
    EXPECT_EQ(s3->Errors()->List(esBack)->Name(), QStringLiteral("BackErrors"));
    EXPECT_FALSE(s3->LinePen()->Visible());
}

TEST_F(ErrorPointTest, CapSizes)
{
    TErrorPointSeries s;
    struct Case {
        int Size;
        TErrorWidthUnits Units;
        int CapH, CapV;
    };
    for (const Case& c : {Case{100, ewuPercent, 4, 6}, {50, ewuPercent, 2, 3}, {0, ewuPercent, 4, 6}, {7, ewuPixels, 7, 7}}) {
        s.Errors()->SetSize(c.Size);
        s.Errors()->SetSizeUnits(c.Units);
        int h = 0, v = 0;
        s.Errors()->CapSizes(4, 6, h, v);
        EXPECT_EQ(h, c.CapH) << c.Size;
        EXPECT_EQ(v, c.CapV) << c.Size;
    }
}

TEST_F(ErrorPointTest, SmallErrorsDrawNoWhiskerAndTheSymbolComesLastIn2D)
{
    auto* canvas = new TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    auto* s = NewSeries<TErrorPointSeries>();
    ColourSides(s->Errors());
    s->Add(0, 0, 0, 0, 0, 0);
    s->Add(10, 100, 0.01, 3, 20, 0.01);
    s->Add(20, 50, 0, 0, 0, 0);
    Draw();
    const auto sides = DrawnSides(*canvas);
    ASSERT_EQ(sides.size(), 2u) << "sides inside the symbol are skipped";
    EXPECT_EQ(sides[0].first, esTop);
    EXPECT_EQ(sides[0].second.From.X, s->CalcXPos(1));
    EXPECT_LT(sides[0].second.To.Y, s->CalcYPos(1));
    EXPECT_EQ(sides[1].first, esRight);
    EXPECT_EQ(sides[1].second.From.Y, s->CalcYPos(1));
    EXPECT_GT(sides[1].second.To.X, s->CalcXPos(1));
    // The point's symbol (a square round it) comes after its whiskers.
    int lastLine = -1, symbol = -1;
    const int x = s->CalcXPos(1), y = s->CalcYPos(1);
    for (int k = 0; k < int(canvas->Calls.size()); ++k) {
        const TCanvasCall& c = canvas->Calls[std::size_t(k)];
        if (c.Op == QLatin1String("LineTo") && std::find(std::begin(kSideColors), std::end(kSideColors), c.PenColor) !=
                                                   std::end(kSideColors))
            lastLine = k;
        else if (c.Op == QLatin1String("Rectangle") && c.Args[0] <= x && x <= c.Args[2] && c.Args[1] <= y &&
                 y <= c.Args[3])
            symbol = k;
    }
    ASSERT_GE(symbol, 0);
    EXPECT_GT(symbol, lastLine);
    s->Errors()->Format()->Right()->SetVisible(false);
    canvas->ClearLog();
    Draw();
    EXPECT_EQ(DrawnSides(*canvas).size(), 1u);
}

TEST_F(ErrorPointTest, DrawingOrderFollowsTheView)
{
    struct Case {
        bool With3D, Orthogonal;
        int Rotation, Elevation;
        bool Left, Top, Front;
    };
    const Case cases[] = {
        {false, true, 345, 345, true, false, false},  {false, false, 45, 45, false, true, false},
        {false, false, 200, 100, false, true, false}, {false, false, 300, 300, true, false, false},
        {true, false, 45, 45, false, true, false},    {true, false, 100, 200, true, false, false},
        {true, false, 200, 100, false, true, false},  {true, false, 300, 300, true, false, false},
        {true, false, 360, 120, true, true, true},
    };
    for (const Case& c : cases) {
        const TErrorDrawOrder o = ErrorDrawOrder(c.With3D, c.Orthogonal, c.Rotation, c.Elevation);
        EXPECT_EQ(o.LeftFirst, c.Left) << c.Rotation << "/" << c.Elevation;
        EXPECT_EQ(o.TopFirst, c.Top) << c.Rotation << "/" << c.Elevation;
        EXPECT_EQ(o.FrontFirst, c.Front) << c.Rotation << "/" << c.Elevation;
    }
}

TEST_F(ErrorPointTest, MarginsReachTheOuterErrorEnds)
{
    auto* s = NewSeries<TErrorPointSeries>();
    s->Add(0, 0, 1, 1, 1, 1);
    s->Add(5, 5, 8, 9, 2, 2);  // both the smallest left end and the largest right end
    s->Add(3, 2, 1, 1, 1, 1);
    Draw();
    int baseLeft = 0, baseRight = 0, baseTop = 0, baseBottom = 0;
    s->TPointSeries::CalcHorizMargins(baseLeft, baseRight);
    s->TPointSeries::CalcVerticalMargins(baseTop, baseBottom);
    const TChartAxis* h = s->GetHorizAxis();
    const TChartAxis* v = s->GetVertAxis();
    int left = 0, right = 0;
    s->CalcHorizMargins(left, right);
    EXPECT_EQ(left, std::max(baseLeft, h->CalcSizeValue(8) + 2));
    EXPECT_EQ(right, std::max(baseRight, h->CalcSizeValue(9) + 2));
    int top = 0, bottom = 0;
    s->CalcVerticalMargins(top, bottom);
    EXPECT_EQ(top, std::max(baseTop, v->CalcSizeValue(2) + 3));
    EXPECT_EQ(bottom, std::max(baseBottom, v->CalcSizeValue(1) + 4));
}

TEST_F(ErrorPointTest, AnErrorBeyondWhatPixelsHoldGivesTheWidestMargin)
{
    // A chart file's error of 1e300 reaches as many pixels as an int holds; adding the cap
    // to it wrapped round to a negative margin. The margins are taken against the scale of
    // a sound drawing (once drawn with such margins, the axis itself has no room left).
    auto* s = NewSeries<TErrorPointSeries>();
    s->Add(0, 0, 1, 1, 1, 1);
    s->Add(5, 5, 1, 1, 1, 1);
    Draw();
    s->Add(5, 5, 1e300, 1e300, 1e300, 1e300);
    ASSERT_EQ(s->GetHorizAxis()->CalcSizeValue(1e300), std::numeric_limits<int>::max());
    int left = 0, right = 0, top = 0, bottom = 0;
    s->CalcHorizMargins(left, right);
    s->CalcVerticalMargins(top, bottom);
    EXPECT_EQ(left, std::numeric_limits<int>::max());
    EXPECT_EQ(right, std::numeric_limits<int>::max());
    EXPECT_EQ(top, std::numeric_limits<int>::max());
    EXPECT_EQ(bottom, std::numeric_limits<int>::max());
}

// The whisker of such an error ran from the point to the int range's end: its end wrapped
// round to the other side of the range (undefined behaviour), a line across the whole chart
// the wrong way. It now ends far out of sight on its own side.
TEST_F(ErrorPointTest, AWhiskerBeyondWhatPixelsHoldEndsOutOfSightOnItsOwnSide)
{
    auto* canvas = new TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    auto* s = NewSeries<TErrorPointSeries>();
    s->Add(0, 0, 0, 0, 0, 0);
    s->Add(5, 5, 1e300, 1e300, 1e300, 1e300);
    s->Add(10, 10, 0, 0, 0, 0);
    s->GetHorizAxis()->SetMinMax(0, 10);
    s->GetVertAxis()->SetMinMax(0, 10);
    canvas->ClearLog();
    Draw();
    const int x = s->CalcXPos(1), y = s->CalcYPos(1);
    int farLeft = x, farRight = x, farUp = y, farDown = y;
    for (const TCanvasCall& call : canvas->Calls) {
        if (call.Op != QLatin1String("MoveTo") && call.Op != QLatin1String("LineTo"))
            continue;
        const double cx = call.Args[0], cy = call.Args[1];
        EXPECT_LE(std::abs(cx), 2.0 * DuzFarReach) << call.ToString().toStdString();
        EXPECT_LE(std::abs(cy), 2.0 * DuzFarReach) << call.ToString().toStdString();
        if (cy == y) {
            farLeft = std::min(farLeft, int(cx));
            farRight = std::max(farRight, int(cx));
        }
        if (cx == x) {
            farUp = std::min(farUp, int(cy));
            farDown = std::max(farDown, int(cy));
        }
    }
    EXPECT_LT(farLeft, -1000000);
    EXPECT_GT(farRight, 1000000);
    EXPECT_LT(farUp, -1000000);
    EXPECT_GT(farDown, 1000000);
}

TEST_F(ErrorPointTest, ClickOnAWhisker)
{
    auto* s = NewSeries<TErrorPointSeries>();
    s->Add(0, 0, 0, 0, 0, 0);
    s->Add(10, 50, 0, 0, 30, 0);
    s->Add(20, 0, 0, 0, 0, 0);
    Draw();
    const int x = s->CalcXPos(1);
    const int yEnd = s->GetVertAxis()->CalcYPosValue(80);
    EXPECT_EQ(s->Clicked(x, (yEnd + s->CalcYPos(1)) / 2), 1);
    EXPECT_EQ(s->Clicked(x + 3, yEnd), 1) << "the cap";
    EXPECT_EQ(s->Clicked(x + 40, yEnd), -1);
    // The whisker is hit within its pen's width, however thin the pen.
    const int yMid = (yEnd + s->CalcYPos(1)) / 2;
    struct Case {
        int Width, Off;
        bool Hit;
    };
    for (const Case& c : {Case{0, 1, true}, {0, 2, false}, {3, 4, true}, {3, 5, false}}) {
        s->Errors()->Format()->Top()->SetWidth(c.Width);
        EXPECT_EQ(s->Clicked(x + c.Off, yMid) == 1, c.Hit) << "width " << c.Width << ", " << c.Off << " px off";
    }
}

// Whiskers take their pen and nothing else: the canvas keeps its background mode.
TEST_F(ErrorPointTest, WhiskersLeaveTheBackgroundModeAlone)
{
    auto* recording = new TRecordingCanvas;
    chart->SetInternalCanvas(recording);
    auto* s = NewSeries<TErrorPointSeries>();
    ColourSides(s->Errors());
    s->Pointer()->SetVisible(false);
    s->Add(0, 0, 0, 0, 0, 0);
    s->Add(10, 50, 2, 2, 30, 30);
    std::vector<std::pair<TCanvasBackMode, TCanvasBackMode>> seen;
    // Drawn again while the chart draws, each time from a mode of its own.
    s->AfterDrawValues = [&](TChartSeries*) {
        TCanvas3D* canvas = chart->Canvas();
        for (const TCanvasBackMode mode : {cbmOpaque, cbmTransparent}) {
            canvas->SetBackMode(mode);
            recording->ClearLog();
            s->DrawValue(1);
            EXPECT_EQ(DrawnSides(*recording).size(), 4u);
            seen.push_back({mode, canvas->GetBackMode()});
        }
    };
    Draw();
    const std::vector<std::pair<TCanvasBackMode, TCanvasBackMode>> expected{{cbmOpaque, cbmOpaque},
                                                                              {cbmTransparent, cbmTransparent}};
    EXPECT_EQ(seen, expected);
}

// The 3D series draws each point's whiskers and symbol only: its line pen and base line,
// even when shown, join and drop nothing.
TEST_F(ErrorPointTest, The3DSeriesDrawsNoLineBetweenItsPoints)
{
    auto* canvas = new TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    chart->SetView3D(true);
    auto* s = NewSeries<TErrorPoint3DSeries>();
    ColourSides(s->Errors());
    for (int i = 0; i < 4; ++i)
        s->Add(i, 10 + i, i, 0.2, 0.2, 1, 1, 0.5, 0.5);
    s->LinePen()->SetVisible(true);
    s->LinePen()->SetColor(0x0000FE);
    s->BaseLine()->SetVisible(true);
    s->BaseLine()->SetColor(0x0000FD);
    Draw();
    EXPECT_FALSE(DrawnSides(*canvas).empty());
    EXPECT_TRUE(canvas->Segments(0x0000FE).empty());
    EXPECT_TRUE(canvas->Segments(0x0000FD).empty());
}

// Whiskers taller than the chart's depth: the depth axis still spans the points' Z values
// and each point stands at the depth of its own Z.
TEST_F(ErrorPointTest, TallWhiskersLeaveTheDepthAxisItsZRange)
{
    chart->SetView3D(true);
    auto* s = NewSeries<TErrorPoint3DSeries>();
    for (int i = 0; i < 5; ++i)
        s->Add(i + 0.5, 30 + (i % 3) * 10, i, 0.3, 0.3, 5, 5, 1, 1);
    Draw();
    int top = 0, bottom = 0;
    s->CalcVerticalMargins(top, bottom);
    const TChartAxis* depth = chart->DepthAxis();
    ASSERT_GE(top + bottom, depth->IAxisSize) << "the margins must leave the data no pixel";
    EXPECT_LE(depth->IMinimum, 0);
    EXPECT_GE(depth->IMaximum, 4);
    for (int i = 1; i < 5; ++i)
        EXPECT_GT(s->CalcZPos(i), s->CalcZPos(i - 1)) << i;
}

TEST_F(ErrorPointTest, Picture)
{
    chart->SetView3D(true);
    auto* s = NewSeries<TErrorPointSeries>();
    for (int i = 0; i < 6; ++i)
        s->Add(i, 10 + i * 7, 0.3, 0.2, 4, 3);
    auto* s3 = NewSeries<TErrorPoint3DSeries>();
    for (int i = 0; i < 5; ++i)
        s3->Add(i + 0.5, 30 + (i % 3) * 10, i, 0.3, 0.3, 5, 5, 1, 1);
    auto picture = Draw();
    testsupport::savePicture(picture->Image(), QStringLiteral("error-points"));
    // Drawn again on a canvas that keeps the lines: the 3D series' whiskers are there.
    auto* canvas = new TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    ColourSides(s3->Errors());
    Draw();
    EXPECT_FALSE(DrawnSides(*canvas).empty());
}

}  // namespace error_point_test
