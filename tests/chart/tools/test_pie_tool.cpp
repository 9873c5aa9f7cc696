// The pie slices tool: the slice under the mouse pulled out by its animation and put back
// when the mouse moves on, the outline of the focus style, and which pie is watched.
#include "ToolShots.h"
#include "ToolsFixture.h"

#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/engine/DuzAnimate.h"
#include "chart/engine/PropertyAnimations.h"
#include "chart/series/PieSeries.h"
#include "chart/tools/PieTool.h"
#include "platform/sys/ScopeExit.h"
#include "chart/canvas/DuzStream.h"

#include <QBuffer>

namespace duz::toolstest {
namespace pietooltest {

class PieToolTest : public ToolsTest {
protected:
    TPieSeries* Pie(std::initializer_list<double> Values)
    {
        auto* pie = new TPieSeries(chart.get());
        pie->SetParentChart(chart.get());
        for (double v : Values)
            pie->Add(v);
        return pie;
    }
    // A white chart with a pie of 30, 30 and 40 and a slices tool pulling them out, painted.
    TPieTool* PaintedExplodingPie(TPieSeries*& NewPie)
    {
        PlainWhiteChart();
        NewPie = Pie({30, 30, 40});
        auto* tool = AddTool<TPieTool>();
        tool->SetStyle(ptExplode);
        Paint();
        return tool;
    }
    // Two green halves and a slices tool that outlines in red, on the chart as it is.
    TPieTool* GreenHalvesOutlinedInRed(TPieSeries*& NewPie)
    {
        NewPie = Pie({50, 50});
        NewPie->SetValueColor(0, 0x00FF00);
        NewPie->SetValueColor(1, 0x00FF00);
        auto* tool = AddTool<TPieTool>();
        tool->Pen()->SetColor(0x0000FF);
        return tool;
    }
    static int RedPixels(const QImage& Image)
    {
        int n = 0;
        for (int y = 0; y < Image.height(); ++y)
            for (int x = 0; x < Image.width(); ++x)
                n += (Pixel(Image, x, y) & 0xFFFFFF) == 0x0000FF;
        return n;
    }
    // A point well inside the slice (the middle of the points that hit it).
    TPoint Inside(TPieSeries* S, int Slice)
    {
        long sx = 0, sy = 0, n = 0;
        for (int y = 0; y < chart->Height(); y += 3)
            for (int x = 0; x < chart->Width(); x += 3)
                if (S->CalcClickedPie(x, y, false) == Slice) {
                    sx += x;
                    sy += y;
                    ++n;
                }
        return n ? TPoint{int(sx / n), int(sy / n)} : TPoint{-1, -1};
    }
};

TEST_F(PieToolTest, ExplodeThenMoveOn)
{
    TPieSeries* pie = nullptr;
    auto* tool = PaintedExplodingPie(pie);
    const TPoint a = Inside(pie, 0), b = Inside(pie, 1);
    ASSERT_NE(a.X, -1);
    Move(a.X, a.Y);
    EXPECT_EQ(tool->Slice(), 0);
    TNumberAnimation* anim = tool->ExplodeAnimation();
    EXPECT_EQ(anim->Duration(), 300);
    EXPECT_EQ(anim->Tag(), 0);
    EXPECT_EQ(anim->EndValue, 50);
    anim->DoNextFrame(1.0f);
    EXPECT_EQ(pie->ExplodedSlice(0), 50);
    Paint();

    Move(b.X, b.Y);
    EXPECT_EQ(tool->Slice(), 1);
    EXPECT_EQ(anim->Tag(), 1);
    EXPECT_EQ(anim->StartValue, 0);
    EXPECT_EQ(pie->ExplodedSlice(0), 0) << "its way back stopped at its end";
    anim->DoNextFrame(0.5f);
    EXPECT_EQ(pie->ExplodedSlice(1), 25);
    const QImage shown = Paint();
    SaveShot(shown, "pie_tool_explode");

    Move(2, 2);  // off the pie
    EXPECT_EQ(tool->Slice(), -1);
    // The way out, stopped half way, ends where it was going; the way back starts there.
    EXPECT_EQ(anim->StartValue, 50);
    EXPECT_EQ(anim->EndValue, 0);
    anim->DoNextFrame(1.0f);
    EXPECT_EQ(pie->ExplodedSlice(1), 0);
}

// An interrupted animation is stopped: the slice it moved is put where it was heading, and
// the next animation starts from there, while the clock runs the rest.
TEST_F(PieToolTest, InterruptedSliceIsPutAtItsEnd)
{
    std::int64_t now = 1000;
    AnimateTickProc = [&] { return now; };
    const ScopeExit clock([] { AnimateTickProc = nullptr; });
    auto run = [&](int Ms) {
        for (int t = 0; t < Ms; t += 16) {
            now += 16;
            DuzMultiTimer().Dispatch();
        }
    };
    TPieSeries* pie = nullptr;
    auto* tool = PaintedExplodingPie(pie);
    const TPoint a = Inside(pie, 0), b = Inside(pie, 1);
    ASSERT_NE(a.X, -1);

    Move(a.X, a.Y);
    run(100);
    const int partWay = pie->ExplodedSlice(0);
    EXPECT_GT(partWay, 0);
    EXPECT_LT(partWay, 50);
    Move(b.X, b.Y);  // slice 0 turns back, then slice 1 takes the animation
    EXPECT_EQ(pie->ExplodedSlice(0), 0);
    run(400);
    EXPECT_EQ(pie->ExplodedSlice(0), 0);
    EXPECT_EQ(pie->ExplodedSlice(1), 50);

    Move(a.X, a.Y);  // slice 1 heads back and is put there at once; slice 0 goes out
    EXPECT_EQ(pie->ExplodedSlice(1), 0);
    run(400);
    EXPECT_EQ(pie->ExplodedSlice(0), 50);
    Move(2, 2);  // off the pie: back in on the clock
    run(400);
    EXPECT_EQ(pie->ExplodedSlice(0), 0);
    EXPECT_EQ(pie->ExplodedSlice(1), 0);
}

// The animation moves the pie it was started for, also once the mouse is over another.
TEST_F(PieToolTest, AnimationStaysWithItsPie)
{
    TPieSeries* first = Pie({1, 1});
    TPieSeries* second = Pie({2, 3});
    auto* tool = AddTool<TPieTool>();
    tool->SetStyle(ptExplode);
    Paint();
    const TPoint p = Inside(first, 0), q = Inside(second, 1);
    Move(p.X, p.Y);
    Move(q.X, q.Y);
    ASSERT_EQ(tool->Slice(), 1);
    tool->ExplodeAnimation()->DoNextFrame(1.0f);
    EXPECT_EQ(second->ExplodedSlice(1), 50);
    EXPECT_EQ(first->ExplodedSlice(1), 0) << "the other pie's slice of the same index is untouched";
    delete second;
    EXPECT_EQ(tool->Slice(), -1);  // the slice went with its pie
    EXPECT_NO_THROW(Move(p.X, p.Y));
    EXPECT_EQ(tool->Slice(), 0);
}

TEST_F(PieToolTest, FocusOutlinesInThePenColourOrInBlack)
{
    PlainWhiteChart();
    TPieSeries* pie = Pie({50, 50});
    pie->SetValueColor(0, 0x0000FF);
    pie->SetValueColor(1, 0x00FF00);
    auto* tool = AddTool<TPieTool>();
    tool->Pen()->SetColor(0x0000FF);
    Paint();
    auto count = [&](TColor C) {
        int n = 0;
        for (int y = 0; y < chart->Height(); ++y)
            for (int x = 0; x < chart->Width(); ++x)
                n += (ScreenPixel(x, y) & 0xFFFFFF) == C;
        return n;
    };
    const int blackBefore = count(0), redBefore = count(0x0000FF);
    const TPoint green = Inside(pie, 1);
    Move(green.X, green.Y);
    EXPECT_EQ(tool->Slice(), 1);
    EXPECT_GT(count(0x0000FF), redBefore + 50);  // the green slice outlined in red
    Paint();
    const TPoint red = Inside(pie, 0);
    Move(red.X, red.Y);
    EXPECT_EQ(tool->Slice(), 0);
    EXPECT_GT(count(0), blackBefore + 50);  // a red slice is outlined in black
}

// Moving from one slice straight onto the next takes the first outline away before the
// second is drawn: the window then shows the new slice's outline only, on the plain canvas
// and on the smoothing one the chart has of its own.
TEST_F(PieToolTest, NextSliceTakesThePreviousOutlineAway)
{
    for (const bool smooth : {false, true}) {
        TearDown();
        SetUp();
        if (smooth) {
            chart->SetColor(0xFFFFFF);
            chart->BackWall()->SetColor(0xFFFFFF);
        } else {
            PlainWhiteChart();
        }
        TPieSeries* pie = nullptr;
        TPieTool* tool = GreenHalvesOutlinedInRed(pie);
        const auto red = RedPixels;
        Paint();
        const TPoint first = Inside(pie, 0), second = Inside(pie, 1);
        Move(second.X, second.Y);
        ASSERT_EQ(tool->Slice(), 1) << smooth;
        const int alone = red(Paint());
        ASSERT_GT(alone, 50) << smooth;
        Move(2, 2);
        ASSERT_EQ(red(Paint()), 0) << smooth;

        Move(first.X, first.Y);
        ASSERT_EQ(tool->Slice(), 0) << smooth;
        EXPECT_GT(red(Paint()), 50) << smooth;
        Move(second.X, second.Y);
        ASSERT_EQ(tool->Slice(), 1) << smooth;
        const QImage shown = Paint();
        EXPECT_LE(red(shown), alone + alone / 10) << "smoothing " << smooth << ": the first outline stayed";
        EXPECT_GE(red(shown), alone - alone / 10) << "smoothing " << smooth;
    }
}

// The style is a plain setting: changing it does not repaint the chart, so an outline on the
// window stays until the next repaint; the next move works in the new style.
TEST_F(PieToolTest, StyleChangeDoesNotRepaint)
{
    PlainWhiteChart();
    TPieSeries* pie = nullptr;
    TPieTool* tool = GreenHalvesOutlinedInRed(pie);
    const auto red = RedPixels;
    const int plain = red(Paint());
    const TPoint first = Inside(pie, 0);
    Move(first.X, first.Y);
    ASSERT_EQ(tool->Slice(), 0);
    tool->SetStyle(ptExplode);
    EXPECT_EQ(tool->Style(), ptExplode);
    EXPECT_GT(red(Paint()), plain + 50);  // the outline is still on the window
    const TPoint second = Inside(pie, 1);
    Move(second.X, second.Y);
    EXPECT_EQ(tool->Slice(), 1);
    EXPECT_NE(tool->ExplodeAnimation()->Tag(), 0);  // the new slice is pulled out
}

// The smoothing canvas (the chart's own) draws between paints into its buffer: the outline
// must still reach the window picture, flat or in 3D.
TEST_F(PieToolTest, FocusShowsOnTheSmoothingCanvas)
{
    for (const bool view3D : {false, true}) {
        TearDown();
        SetUp();
        chart->SetView3D(view3D);
        TPieSeries* pie = Pie({30, 30, 40});
        auto* tool = AddTool<TPieTool>();
        tool->SetSeries(pie);
        Paint();
        const QImage before = chart->ScreenBitmap()->Image().copy();
        const TPoint a = Inside(pie, 1);
        Move(a.X, a.Y);
        ASSERT_EQ(tool->Slice(), 1) << view3D;
        const QImage& after = chart->ScreenBitmap()->Image();
        int changed = 0;
        for (int y = 0; y < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x)
                changed += before.pixel(x, y) != after.pixel(x, y);
        EXPECT_GT(changed, 200) << view3D;
        SaveShot(after, view3D ? "pie_tool_focus_3d" : "pie_tool_focus_2d");
    }
}

// The focused slice is outlined with the tool's pen at its full width, over the pie's own
// thinner pen, flat and in 3D.
TEST_F(PieToolTest, FocusOutlineIsAsWideAsTheToolPen)
{
    for (const bool view3D : {false, true})
        for (const int width : {1, 4, 7}) {
            TearDown();
            SetUp();
            PlainWhiteChart();
            chart->SetView3D(view3D);
            chart->Set3DPercent(70);
            TPieSeries* pie = Pie({30, 30, 40});
            pie->Pen()->SetColor(8421504);
            pie->Pen()->SetWidth(3);
            auto* tool = AddTool<TPieTool>();
            tool->Pen()->SetColor(0x0000FF);
            tool->Pen()->SetWidth(width);
            Paint();
            const TPoint a = Inside(pie, 1);
            Move(a.X, a.Y);
            ASSERT_EQ(tool->Slice(), 1) << view3D;
            // The widest run of outline pixels across the middle row: the slice's two edges.
            int widest = 0, run = 0;
            for (int x = 0; x < chart->Width(); ++x) {
                run = (ScreenPixel(x, a.Y) & 0xFFFFFF) == 0x0000FF ? run + 1 : 0;
                widest = std::max(widest, run);
            }
            EXPECT_GE(widest, width) << "3D " << view3D << " width " << width;
            EXPECT_LE(widest, width + 1) << "3D " << view3D << " width " << width;
        }
}

// A copy takes the watched series (the inherited part) and nothing of the style.
TEST_F(PieToolTest, CopyTakesTheSeriesOnly)
{
    TPieSeries* pie = Pie({1, 2});
    auto* source = AddTool<TPieTool>();
    source->SetSeries(pie);
    source->SetStyle(ptExplode);
    auto* copy = AddTool<TPieTool>();
    copy->Assign(source);
    EXPECT_EQ(copy->Series(), pie);
    EXPECT_EQ(copy->Style(), ptFocus);
}

// Which pie the slice under the mouse belongs to shows by the pie whose slice goes out.
TEST_F(PieToolTest, WatchesTheChosenPieOrEveryPie)
{
    TPieSeries* first = Pie({1, 1});
    TPieSeries* second = Pie({2, 3});
    auto* tool = AddTool<TPieTool>();
    EXPECT_EQ(tool->Description(), DuzMsg_PieTool);
    EXPECT_EQ(tool->Pen()->Width(), 4);
    tool->SetStyle(ptExplode);
    Paint();
    const TPoint p = Inside(first, 0), q = Inside(second, 0);
    ASSERT_NE(p, q);
    // Moves there, lets the animation end and tells which pie's slice 0 is out.
    auto outAt = [&](TPoint At) -> TPieSeries* {
        Move(At.X, At.Y);
        tool->ExplodeAnimation()->DoNextFrame(1.0f);
        TPieSeries* out = nullptr;
        for (TPieSeries* pie : {first, second})
            if (pie->ExplodedSlice(0) == 50)
                out = pie;
        return out;
    };
    EXPECT_EQ(outAt(p), first);
    EXPECT_EQ(outAt(q), second);
    tool->SetSeries(second);
    EXPECT_EQ(outAt(p), nullptr);  // the other pie is not watched
    EXPECT_EQ(tool->Slice(), -1);
    EXPECT_EQ(outAt(q), second);
}

// The outline width survives storing: the default 4 is left out, any other width is written.
TEST_F(PieToolTest, PenWidthIsStoredAgainstItsDefaultOfFour)
{
    struct Case {
        int Width;
        bool Written;
    };
    for (const Case c : {Case{4, false}, Case{1, true}, Case{7, true}}) {
        TPieTool tool;
        tool.Pen()->SetWidth(c.Width);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        TWriter writer(buffer);
        writer.WriteComponent(&tool);
        buffer.close();
        EXPECT_EQ(buffer.data().contains("Pen.Width"), c.Written) << c.Width;
        TPieTool copy;
        buffer.open(QIODevice::ReadOnly);
        TReader reader(buffer);
        reader.ReadComponent(&copy);
        EXPECT_EQ(copy.Pen()->Width(), c.Width);
    }
}

}  // namespace pietooltest
}  // namespace duz::toolstest
