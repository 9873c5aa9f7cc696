/*
 * Checks the 3D point and bubble series on a real chart: joining and base lines, symbol depth,
 * value ranges, gallery entries, mouse clicks, sample values and the depth of marks. A typical
 * test adds series through the fixture, fills them and calls Draw, because the pixel positions it
 * then asks for depend on the axes laid out by that drawing. Where lines matter, a recording
 * canvas replaces the chart's own and the test reads the logged calls instead of pixels. Sample
 * values are checked by reseeding the shared random generator and repeating the draws in the same
 * order.
 */
#include "chart/points/DuzPoin3.h"

#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/engine/Axis.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/DuzRandom.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/extra/ExtraSeriesFixture.h"
#include "chart/support/RecordingCanvas.h"
#include "support/Pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace point3d_test {
using namespace duz;
using namespace duz::charttest;

using Point3DTest = ExtraSeriesTest;

// With point 1 coloured clNone, the line runs from point 0 straight to point 2 and then to point
// 3: four points, two segments.
TEST_F(Point3DTest, LinesJoinDrawnPointsOnlyAndSkipNoColourPoints)
{
    auto* canvas = new TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    auto* s = NewSeries<TPoint3DSeries>();
    s->LinePen()->SetColor(0x0000FE);  // no other line is drawn in it
    s->AddXYZ(1, 10, 1);
    s->AddXYZ(2, 20, 2, {}, clNone);
    s->AddXYZ(3, 15, 3);
    s->AddXYZ(4, 25, 4);
    Draw();
    // Valid only after Draw, since the axis scales behind CalcXPos and CalcYPos are settled there.
    auto at = [&](int i) { return duz::TPoint{s->CalcXPos(i), s->CalcYPos(i)}; };
    const auto lines = canvas->Segments(0x0000FE);
    ASSERT_EQ(lines.size(), 2u) << "the first point draws no line; the clNone point is no end of one";
    EXPECT_EQ(lines[0].From, at(0));
    EXPECT_EQ(lines[0].To, at(2));
    EXPECT_EQ(lines[1].From, at(2));
    EXPECT_EQ(lines[1].To, at(3));
    s->LinePen()->SetVisible(false);
    // Without clearing the log, the segments of the first drawing would still be found and the
    // check for none would fail.
    canvas->ClearLog();
    Draw();
    EXPECT_TRUE(canvas->Segments(0x0000FE).empty());
}

TEST_F(Point3DTest, SymbolDepthAndRanges)
{
    chart->SetView3D(true);
    auto* s = NewSeries<TPoint3DSeries>();
    s->AddXYZ(0, 0, 0);
    s->AddXYZ(1, 1, 10);
    Draw();
    // Places StartZ, MiddleZ and EndZ for point 1, which the next two checks read from the series.
    s->CalcZPositions(1);
    EXPECT_EQ(s->StartZ, s->MiddleZ - 1) << "a depth size of 0 still gives one pixel on each side";
    EXPECT_EQ(s->EndZ, s->MiddleZ + 1);
    s->SetDepthSize(4);
    // The depth size extends the range beyond the largest Z: 10 + 4 = 14.
    EXPECT_EQ(s->MaxZValue(), 14);

    auto* b = NewSeries<TBubble3DSeries>();
    // Y 5, Z 10 and radius 2: the radius widens both ranges to each side, giving Z from 8 to 12
    // and Y from 3 to 7.
    b->AddBubble(0, 5, 10, 2);
    EXPECT_EQ(b->MaxZValue(), 12);
    EXPECT_EQ(b->MinZValue(), 8);
    EXPECT_EQ(b->MaxYValue(), 7);
    EXPECT_EQ(b->MinYValue(), 3);
    EXPECT_TRUE(b->ColorEachPoint());
    EXPECT_FALSE(b->LinePen()->Visible());
    EXPECT_EQ(b->Pointer()->Style(), psCircle);
}

TEST_F(Point3DTest, SubGalleryEntries)
{
    // Collects the entry names in the order the series reports them; a name's place in the list is
    // the index that SetSubGallery takes below.
    auto names = [](const TChartSeries& s) {
        QStringList list;
        s.CreateSubGallery([&](const QString& c) { list << c; });
        return list;
    };
    TPoint3DSeries point;
    const QStringList all = names(point);
    ASSERT_EQ(all.size(), 19);
    EXPECT_EQ(all[2], DuzMsg_NoPoint);
    EXPECT_EQ(all[18], DuzMsg_GalleryArrow);
    EXPECT_EQ(names(TBubble3DSeries()).size(), 9) << "no pointer styles for bubbles";

    struct Case {
        int Index;
        std::function<bool(TPoint3DSeries&)> Check;
    };
    const Case cases[] = {
        {2, [](TPoint3DSeries& s) { return !s.Pointer()->Visible(); }},
        {4, [](TPoint3DSeries& s) { return !s.LinePen()->Visible(); }},
        {5, [](TPoint3DSeries& s) { return s.ColorEachPoint(); }},
        {7, [](TPoint3DSeries& s) { return s.Pointer()->Brush()->Style() == bsClear; }},
        {9, [](TPoint3DSeries& s) { return !s.Pointer()->Draw3D(); }},
        {18, [](TPoint3DSeries& s) { return s.Pointer()->Style() == psArrow; }},
    };
    for (const Case& c : cases) {
        // A fresh series for each entry, so that a setting left by one index can't satisfy the
        // check of another.
        TPoint3DSeries s;
        s.SetSubGallery(c.Index);
        EXPECT_TRUE(c.Check(s)) << c.Index;
    }
}

TEST_F(Point3DTest, ClickOnASymbolRaisesThePointerEvent)
{
    auto* s = NewSeries<TPoint3DSeries>();
    s->AddXYZ(0, 0, 0);
    s->AddXYZ(10, 10, 5);
    int clicked = -1;
    s->OnClickPointer = [&](TPoint3DSeries*, int ValueIndex, int, int) { clicked = ValueIndex; };
    EXPECT_TRUE(s->RaiseClicked());
    Draw();
    const int x = s->CalcXPos(1), y = s->CalcYPos(1);
    // One pixel off the centre still hits the symbol, while 30 pixels off gives -1, the answer for
    // no point.
    EXPECT_EQ(s->Clicked(x + 1, y - 1), 1);
    EXPECT_EQ(s->Clicked(x + 30, y + 30), -1);
    // The same point again, now through the chart, which has to find the series and point itself
    // before the handler is called.
    chart->MouseDown(dmbLeft, 0, x, y);
    EXPECT_EQ(clicked, 1);
}

// The base line is drawn in whatever background mode the canvas has: a dotted base line on
// an opaque canvas shows its gaps filled. Only the joining line asks for a transparent one.
TEST_F(Point3DTest, BaseLineKeepsTheCanvasBackgroundMode)
{
    auto* canvas = new TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    auto* s = NewSeries<TPoint3DSeries>();
    s->BaseLine()->SetVisible(true);
    s->LinePen()->SetVisible(false);
    s->AddXYZ(1, 10, 1);
    s->AddXYZ(2, 20, 2);
    s->Pointer()->SetVisible(false);
    // Set while the chart is drawing, just before the values, so that the opaque mode is in force
    // when the base line is reached.
    s->BeforeDrawValues = [&](TChartSeries*) { chart->Canvas()->SetBackMode(cbmOpaque); };
    canvas->ClearLog();
    Draw();
    const int x = s->CalcXPos(1), axisEnd = s->GetVertAxis()->IEndPos;
    const auto lines = canvas->CallsOf(QStringLiteral("LineTo"));
    // The base line is recognised by its end: the X of point 1 at the vertical axis's end
    // position.
    const auto base = std::find_if(lines.begin(), lines.end(), [&](const TCanvasCall& c) {
        return int(c.Args[0]) == x && int(c.Args[1]) == axisEnd;
    });
    ASSERT_NE(base, lines.end());
    EXPECT_EQ(base->BackMode, cbmOpaque);
}

// A mouse press the chart gives to a point reaches the pointer event with that point and the
// mouse position, wherever on the point it was found; a cancelled press or no point does not.
TEST_F(Point3DTest, MouseDownOnAPointCallsThePointerEvent)
{
    auto* s = NewSeries<TPoint3DSeries>();
    s->AddXYZ(0, 0, 0);
    s->AddXYZ(10, 10, 5);
    Draw();
    struct Case {
        int ValueIndex;
        bool Cancel;
        int Expected;
    };
    for (const Case c : {Case{1, false, 1}, Case{0, false, 0}, Case{-1, false, -2}, Case{1, true, -2}}) {
        // -2 means the handler was not called; -1 would not do, as it is itself one of the indexes
        // passed in.
        int clicked = -2, atX = 0, atY = 0;
        s->OnClickPointer = [&](TPoint3DSeries*, int ValueIndex, int X, int Y) {
            clicked = ValueIndex;
            atX = X;
            atY = Y;
        };
        chart->CancelMouse = c.Cancel;
        // Far from the symbol: the press was already found on the point.
        s->MouseDown(c.ValueIndex, dmbLeft, 0, 3, 4);
        EXPECT_EQ(clicked, c.Expected) << c.ValueIndex << " " << c.Cancel;
        if (c.Expected >= 0) {
            EXPECT_EQ(atX, 3);
            EXPECT_EQ(atY, 4);
        }
    }
    chart->CancelMouse = false;
}

// Sample points draw X, then Y, then Z (and a bubble's radius last) from the random numbers.
TEST_F(Point3DTest, SampleValuesDrawTheirRandomNumbersInOrder)
{
    auto* p = NewSeries<TPoint3DSeries>();
    DuzRandSeed(99);
    p->AddSampleValues(3);
    DuzRandSeed(99);
    for (int i = 0; i < 3; ++i) {
        // Each declarator is evaluated fully before the next, so the three draws are sure to
        // happen in the order X, Y, Z.
        const double x = DuzRandom(100), y = DuzRandom(100), z = DuzRandom(100);
        EXPECT_EQ(p->GetxValue(i), x) << i;
        EXPECT_EQ(p->GetyValue(i), y) << i;
        EXPECT_EQ(p->GetZValue(i), z) << i;
    }

    auto* b = NewSeries<TBubble3DSeries>();
    DuzRandSeed(7);
    // RandomBounds uses up random numbers too. The seed is therefore set three times: to learn the
    // bounds, to fill the series, and to replay, where a second RandomBounds call moves the
    // generator on to the first bubble's draws.
    const TSeriesRandomBounds r = b->RandomBounds(4);
    DuzRandSeed(7);
    b->AddSampleValues(4);
    DuzRandSeed(7);
    b->RandomBounds(4);
    ASSERT_EQ(b->Count(), 4);
    for (int i = 0; i < 4; ++i) {
        const double y = DuzRandom(int(std::nearbyint(r.DifY)));
        const double z = DuzRandom(200);
        // With a DifY of 150 and a draw of 5, the radius is 150 / 15 = 10 plus 150 / 15 = 10, so
        // 20. Only the first part is rounded.
        const double radius = std::nearbyint(r.DifY / (DuzRandom(15) + 10)) + r.DifY / 15;
        EXPECT_EQ(b->GetxValue(i), r.tmpX + i * r.StepX) << i;
        EXPECT_EQ(b->GetyValue(i), y) << i;
        EXPECT_EQ(b->GetZValue(i), z) << i;
        EXPECT_DOUBLE_EQ(b->RadiusValues()->GetValue(i), radius) << i;
    }
}

// A mark stands at the symbol's middle depth when the symbol is drawn, else at its front.
// A bubble's middle lies one radius behind its Z position.
TEST_F(Point3DTest, MarksStandAtTheSymbolsDepth)
{
    chart->SetView3D(true);
    struct Case {
        bool Bubble;
        bool PointerVisible;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        // Deleting a series also takes it off the chart, which is what ends this loop.
        while (chart->SeriesCount() > 0)
            delete chart->Series(0);
        TPoint3DSeries* s = c.Bubble ? NewSeries<TBubble3DSeries>() : NewSeries<TPoint3DSeries>();
        if (auto* b = dynamic_cast<TBubble3DSeries*>(s)) {
            b->AddBubble(1, 10, 2, 3);
            b->AddBubble(2, 20, 8, 3);
        } else {
            s->SetDepthSize(4);
            s->AddXYZ(1, 10, 2);
            s->AddXYZ(2, 20, 8);
        }
        s->Pointer()->SetVisible(c.PointerVisible);
        s->Marks()->SetVisible(true);
        Draw();
        // Marks hold a single ZPosition, so after the drawing it is compared with the last point's
        // depth.
        const int last = s->Count() - 1;
        const int d = std::max(1, s->GetDepthSize(last));
        ASSERT_GT(d, 0);
        // The visible branch is exercised by the bubble and the hidden one by the plain point with
        // depth size 4.
        const int expected = c.PointerVisible ? s->CalcZPos(last) + d : s->CalcZPos(last) - d;
        EXPECT_EQ(s->Marks()->ZPosition, expected) << c.Bubble;
    }
}

TEST_F(Point3DTest, Picture)
{
    chart->SetView3D(true);
    auto* s = NewSeries<TPoint3DSeries>();
    s->BaseLine()->SetVisible(true);
    // The remainders scatter the points in a repeatable way: point 5 gets Y 185 % 50 = 35 and Z 65
    // % 20 = 5. Its place is the one tested below for not being white.
    for (int i = 0; i < 12; ++i)
        s->AddXYZ(i, (i * 37) % 50, (i * 13) % 20);
    auto* b = NewSeries<TBubble3DSeries>();
    for (int i = 0; i < 6; ++i)
        b->AddBubble(i * 2, 30 + i * 3, i * 3, 3 + i % 3);
    auto picture = Draw();
    EXPECT_NE(Pixel(*picture, s->CalcXPos(5), s->CalcYPos(5)), 0xFFFFFF);
    testsupport::savePicture(picture->Image(), QStringLiteral("point-3d"));
}

}  // namespace point3d_test
