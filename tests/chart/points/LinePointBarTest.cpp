#include "chart/points/Bar3D.h"
#include "chart/points/MyPoint.h"

#include "chart/canvas/DuzPen.h"
#include "chart/engine/Axis.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/DuzRandom.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/extra/ExtraSeriesFixture.h"
#include "chart/support/RecordingCanvas.h"
#include "support/Pictures.h"

#include <gtest/gtest.h>

namespace line_point_bar_test {
using namespace duz;
using namespace duz::charttest;

using LinePointBarTest = ExtraSeriesTest;

// The join lines of one drawing, from a recording canvas: each a move to (previous side,
// Y0) and a line to (current side, Y1) in the join pen's colour.
TEST_F(LinePointBarTest, BarJoinDrawsOneLineLessThanBarsEachTime)
{
    auto* canvas = new TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    auto* s = NewSeries<TBarJoinSeries>();
    s->JoinPen()->SetColor(0x123456);
    auto joins = [&] {
        canvas->ClearLog();
        Draw();
        std::vector<std::pair<duz::TPoint, duz::TPoint>> out;
        duz::TPoint from{};
        for (const TCanvasCall& c : canvas->Calls) {
            if (c.PenColor != TColor(0x123456))
                continue;
            if (c.Op == QLatin1String("MoveTo"))
                from = {int(c.Args[0]), int(c.Args[1])};
            else if (c.Op == QLatin1String("LineTo"))
                out.push_back({from, {int(c.Args[0]), int(c.Args[1])}});
        }
        return out;
    };
    s->Add(10);
    EXPECT_TRUE(joins().empty()) << "the first bar after a redraw joins nothing";
    s->Add(20);
    ASSERT_EQ(joins().size(), 1u);
    const auto again = joins();
    ASSERT_EQ(again.size(), 1u) << "a new drawing starts again";
    const auto [from, to] = again[0];
    EXPECT_EQ(from.Y, s->GetVertAxis()->CalcYPosValue(10));
    EXPECT_EQ(to.Y, s->GetVertAxis()->CalcYPosValue(20));
    EXPECT_LT(from.X, to.X);
}

TEST_F(LinePointBarTest, Bar3DStartsAtItsOffset)
{
    auto* s = NewSeries<TBar3DSeries>();
    s->AddBar(0, 20, 5);
    s->AddBar(1, 4, -10);
    EXPECT_EQ(s->PointOrigin(0, false), 5);
    EXPECT_EQ(s->MaxYValue(), 20);
    EXPECT_EQ(s->MinYValue(), -6) << "Y plus a negative offset";
    s->SetMultiBar(TMultiBar::mbNone);
    EXPECT_EQ(s->MinYValue(), -6);
    Draw();
    s->CalcBarBounds(0);
    EXPECT_EQ(s->GetOriginPos(0), s->GetVertAxis()->CalcYPosValue(5));
    EXPECT_EQ(s->CalcYPos(0), s->GetVertAxis()->CalcYPosValue(20));
}

// Sample bars on an empty chart: Y from the range 1000 first, then the offset from it.
TEST_F(LinePointBarTest, Bar3DSampleValuesDrawYBeforeTheOffset)
{
    auto* s = NewSeries<TBar3DSeries>();
    DuzRandSeed(7);
    s->AddSampleValues(4);
    DuzRandSeed(7);
    DuzRandom(100);  // the bounds' own starting value
    ASSERT_EQ(s->Count(), 4);
    for (int i = 0; i < 4; ++i) {
        const double y = DuzRandom(1000) + 10;
        const double offset = 1000.0 / (DuzRandom(5) + 1);
        EXPECT_EQ(s->GetxValue(i), i) << i;
        EXPECT_EQ(s->GetyValue(i), y) << i;
        EXPECT_EQ(s->OffsetValues()->GetValue(i), offset) << i;
    }
}

// The multi-bar mode spreads from a bar series to the series of its class and of classes
// derived from it, never up to an ancestor's series.
TEST_F(LinePointBarTest, TheBarModeSpreadsDownTheClassesOnly)
{
    auto* bar = NewSeries<TBarSeries>();
    auto* solid = NewSeries<TBar3DSeries>();
    bar->SetMultiBar(TMultiBar::mbStacked);
    EXPECT_EQ(solid->MultiBar(), TMultiBar::mbStacked) << "a derived class follows";
    solid->SetMultiBar(TMultiBar::mbNone);
    EXPECT_EQ(bar->MultiBar(), TMultiBar::mbStacked) << "the base class keeps its mode";
    auto* second = NewSeries<TBar3DSeries>();
    EXPECT_EQ(second->MultiBar(), TMultiBar::mbNone) << "taken from the first series of its own class";
    auto* plain = NewSeries<TBarSeries>();
    EXPECT_EQ(plain->MultiBar(), TMultiBar::mbStacked);
}

// The guide lines are drawn point by point with the points, not all before the symbols:
// the lines of a later point lie over the symbols drawn before them.
TEST_F(LinePointBarTest, LaterGuideLinesLieOverEarlierSymbols)
{
    auto* s = NewSeries<TMyPointSeries>();
    s->Pointer()->SetStyle(psRectangle);
    s->Pointer()->SetHorizSize(8);
    s->Pointer()->SetVertSize(8);
    s->SetSeriesColor(0xFF0000);
    for (double x : {1.0, 2.0, 3.0})
        s->AddXY(x, 50);
    auto picture = Draw();
    testsupport::savePicture(picture->Image(), QStringLiteral("line-point-order"));
    const int y = s->CalcYPos(0);
    // The smoothed red line blends into the blue symbol it crosses.
    EXPECT_GE(Pixel(*picture, s->CalcXPos(0), y) & 0xFF, 0x60u) << "the last point's line over the first symbol";
    EXPECT_EQ(Pixel(*picture, s->CalcXPos(2) - 4, y + 4), TColor(0xFF0000)) << "the last symbol on top";
}

// Each point draws its guide lines, a null point too: from the vertical axis across to the
// point and down to the horizontal axis, in the lines pen.
TEST_F(LinePointBarTest, EveryPointDrawsItsGuideLinesANullOneToo)
{
    auto* s = NewSeries<TMyPointSeries>();
    s->LinesPen()->SetColor(0x0000FE);
    s->AddXY(1, 50);
    s->AddNullXY(2, 30);
    s->AddXY(3, 40);
    auto* canvas = new TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    Draw();
    std::vector<TCanvasCall> lines;
    for (const TCanvasCall& c : canvas->CallsOf(QStringLiteral("Polyline")))
        if (c.PenColor == 0x0000FE)
            lines.push_back(c);
    ASSERT_EQ(lines.size(), 3u);
    const double left = s->GetVertAxis()->FPosAxis, bottom = s->GetHorizAxis()->FPosAxis;
    for (int i = 0; i < 3; ++i) {
        const double x = s->CalcXPos(i), y = s->CalcYPos(i);
        EXPECT_EQ(lines[std::size_t(i)].Args, (std::vector<double>{left, y, x, y, x, bottom})) << i;
    }
}

TEST_F(LinePointBarTest, LinePointDefaultsAndPicture)
{
    auto* s = NewSeries<TMyPointSeries>();
    EXPECT_EQ(s->Pointer()->Style(), psDiamond);
    EXPECT_FALSE(s->Pointer()->Draw3D());
    EXPECT_EQ(s->LinesPen()->Color(), TColor(0x0000FF));
    s->Add(30);
    s->Add(60);
    s->Add(45);
    auto* j = NewSeries<TBarJoinSeries>();
    j->JoinPen()->SetWidth(2);
    j->Add(20);
    j->Add(50);
    j->Add(35);
    auto* b = NewSeries<TBar3DSeries>();
    b->AddBar(0, 25, 10);
    b->AddBar(1, 55, 30);
    b->AddBar(2, 40, -5);
    auto picture = Draw();
    testsupport::savePicture(picture->Image(), QStringLiteral("line-point-bars"));
    // The guide line runs left of the first point at its height.
    const int y = s->CalcYPos(0), x = s->CalcXPos(0);
    const TColor c = Pixel(*picture, (s->GetVertAxis()->FPosAxis + x) / 2, y);
    EXPECT_GT(c & 0xFF, 0xC0u) << std::hex << c;
    EXPECT_LT((c >> 8) & 0xFF, 0x80u) << std::hex << c;
}

}  // namespace line_point_bar_test
