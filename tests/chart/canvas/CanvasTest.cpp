// Operations every chart canvas shares: attribute transfer, blending, frames, arcs,
// arrows, text metrics and clipping.
#include "chart/canvas/DuzBlend.h"
#include "chart/canvas/DuzPath.h"
#include "chart/support/RecordingCanvas.h"
#include "platform/gdi/GdiDC.h"

#include <QRegion>
#include <QGuiApplication>
#include <QLocale>

#include <gtest/gtest.h>

// A named namespace keeps the using-directive out of the files built beside this one.
namespace canvas_test {
using namespace duz;

using charttest::RecordingFixture;
using charttest::RenderFixture;

namespace {

// Counts the device notifications of the canvas. Each override adds one and then calls the base
// method, so the canvas still behaves as usual while it is counted. The counters are never reset,
// so a test reads the total since construction.
class TCountingCanvas : public TDuzCanvas3D {
public:
    int brushChanges = 0;
    int penChanges = 0;
    int fontChanges = 0;
    void DoChangedBrush(TDuzBrush* b) override
    {
        ++brushChanges;
        TDuzCanvas3D::DoChangedBrush(b);
    }
    void DoChangedPen() override
    {
        ++penChanges;
        TDuzCanvas3D::DoChangedPen();
    }
    void DoChangedFont() override
    {
        ++fontChanges;
        TDuzCanvas3D::DoChangedFont();
    }
};

}  // namespace

TEST(CanvasAttributes, OneAssignmentIsOneDeviceUpdate)
{
    charttest::EnsureChartEnvironment();
    TCountingCanvas c;
    TDuzBrush brush;
    brush.SetColor(clRed);
    brush.Gradient()->SetVisible(true);
    TDuzPen pen;
    pen.SetWidth(3);
    TDuzFont font;
    font.SetSize(14);
    // The colour argument wins over the brush's own: the source is red, the canvas ends up blue.
    // Colour and gradient both differ from a fresh canvas, so a notification per copied property
    // would push the count above 1.
    c.AssignBrush(&brush, clBlue, clNone);
    c.AssignVisiblePen(&pen);
    c.AssignFont(&font);
    EXPECT_EQ(c.brushChanges, 1);
    EXPECT_EQ(c.penChanges, 1);
    EXPECT_EQ(c.fontChanges, 1);
    EXPECT_EQ(c.Brush()->Color(), clBlue);
    EXPECT_EQ(c.Pen()->Width(), 3);
    EXPECT_EQ(c.Font()->Size(), 14);
}

TEST(CanvasAttributes, ClearBrushesKeepTheirColourAndHiddenPensBecomeClear)
{
    charttest::EnsureChartEnvironment();
    TDuzCanvas3D c;
    TDuzBrush clear;
    clear.SetColor(clGreen);
    clear.SetStyle(bsClear);
    // With a clear source brush the colour argument is ignored: red is passed, yet the source's
    // green arrives. This is the opposite of a solid brush, where the argument replaces the
    // colour.
    c.AssignBrush(&clear, clRed, clNone);
    EXPECT_EQ(c.Brush()->Style(), bsClear);
    EXPECT_EQ(c.Brush()->Color(), clGreen);

    TDuzPen hidden;
    hidden.SetVisible(false);
    // The hidden state is carried over as a pen style, so code that draws has to look at the style
    // to know that no line is wanted.
    c.AssignVisiblePen(&hidden);
    EXPECT_EQ(c.Pen()->Style(), psClear);
}

TEST(CanvasAttributes, ZoomedTextScalesFonts)
{
    charttest::EnsureChartEnvironment();
    TDuzCanvas3D c;
    c.IZoomText = true;
    // The zoom is a percentage: 8 points at 150 give 8 * 150 / 100 = 12.
    c.FontZoom = 150;
    TDuzFont font;
    font.SetSize(8);
    c.AssignFont(&font);
    EXPECT_EQ(c.Font()->Size(), 12);
    c.FontZoom = 100;
    // Assigning the same font again gives 8, not a value derived from 12: the scaling starts from
    // the source font, which the first assignment left at 8.
    c.AssignFont(&font);
    EXPECT_EQ(c.Font()->Size(), 8);
}

TEST(CanvasAttributes, ResetStateGivesTheDefaults)
{
    // The fixture's arrow reaches the canvas, while the dot reaches the helpers for clearing and
    // reading pixels.
    RenderFixture f(20, 20);
    f->Pen()->SetColor(clRed);
    f->Pen()->SetWidth(4);
    f->Brush()->SetStyle(bsClear);
    f->Font()->SetColor(clBlue);
    // A non-zero alignment, so that the 0 expected below can come from the reset alone.
    f->SetTextAlign(6);
    f->ResetState();
    EXPECT_EQ(f->Pen()->Color(), clBlack);
    EXPECT_EQ(f->Pen()->Width(), 1);
    EXPECT_EQ(f->Brush()->Style(), bsSolid);
    EXPECT_EQ(f->Brush()->Color(), clWhite);
    EXPECT_EQ(f->Font()->Color(), clBlack);
    EXPECT_EQ(f->Font()->Name(), GetDefaultFontName());
    EXPECT_EQ(f->TextAlign(), 0);
    EXPECT_EQ(f->BackMode(), cbmTransparent);
}

// Under a Japanese interface the text takes the toolkit's font size after a reset.
TEST(CanvasAttributes, ResetStateTakesTheToolkitsFontSizeUnderJapanese)
{
    RenderFixture f(20, 20);
    // A default-constructed QLocale takes the current default, so this keeps the value to put back
    // later.
    const QLocale oldLocale;
    const QFont oldFont = QGuiApplication::font();
    QFont toolkit = oldFont;
    toolkit.setPixelSize(16);
    QGuiApplication::setFont(toolkit);
    f->ResetState();
    // The toolkit font is already 16 pixels here, but under the locale the test started with the
    // reset still takes the chart's own default size.
    EXPECT_EQ(f->Font()->Size(), GetDefaultFontSize());
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    f->ResetState();
    // Locale and application font are process-wide. Both go back before the last check, because
    // tests that run later in the same process would otherwise measure text under them.
    QLocale::setDefault(oldLocale);
    QGuiApplication::setFont(oldFont);
    EXPECT_EQ(f->Font()->Size(), 12) << "16 pixels at 96 per inch";
}

TEST(Blending, NestedTransparenciesMultiplyTheirOpacities)
{
    RenderFixture f(40, 40);
    TDuzCanvas3D& c = f.Canvas();
    // Opacities multiply: 50 leaves half, and a second 50 leaves half of that, 0.25, which is a
    // transparency of 75. Blends must be ended in reverse order, since EndBlending brings back the
    // transparency that its own BeginBlending found.
    TDuzBlend* outer = c.BeginBlending({0, 0, 10, 10}, 50);
    EXPECT_EQ(c.Transparency, 50);
    TDuzBlend* inner = c.BeginBlending({0, 0, 10, 10}, 50);
    EXPECT_EQ(c.Transparency, 75);
    c.EndBlending(inner);
    EXPECT_EQ(c.Transparency, 50);
    c.EndBlending(outer);
    EXPECT_EQ(c.Transparency, 0);
    EXPECT_TRUE(c.TranspStack().empty());

    // Start 20 with 50 gives 0.8 * 0.5 = 0.4 opacity, hence 60. A zero on either side leaves the
    // other value as it is.
    struct Case {
        int start, t, expected;
    } cases[] = {{0, 0, 0}, {0, 100, 100}, {30, 0, 30}, {20, 50, 60}};
    for (const auto& k : cases) {
        // Setting the start value directly shows that EndBlending returns to it rather than to 0.
        c.Transparency = k.start;
        TDuzBlend* b = c.BeginBlending({0, 0, 1, 1}, k.t);
        EXPECT_EQ(c.Transparency, k.expected) << k.start << " " << k.t;
        c.EndBlending(b);
        EXPECT_EQ(c.Transparency, k.start);
    }
}

TEST(Blending, DrawingShowsThroughWithTheTransparency)
{
    RenderFixture f(40, 40);
    f.Clear(clRed);
    TDuzCanvas3D& c = f.Canvas();
    c.Pen()->SetStyle(psClear);
    c.Brush()->SetColor(clBlue);
    // The area is saved here, so the red background must already be there and the blue fill must
    // come before EndBlending, which mixes the two. Half of 255 is 127.5, so the checks allow 2
    // for rounding.
    TDuzBlend* b = c.BeginBlending({0, 0, 20, 20}, 50);
    c.FillRect({0, 0, 40, 40});
    c.EndBlending(b);
    const TColor mixed = f.Pixel(5, 5);
    EXPECT_NEAR(GetRValue(mixed), 128, 2);
    EXPECT_NEAR(GetBValue(mixed), 127, 2);
    EXPECT_EQ(f.Pixel(30, 30), clBlue);  // outside the blended area

    // Fully transparent: the background comes back; opaque: the drawing stays.
    for (const auto& [t, expected] : {std::pair{100, clRed}, std::pair{0, clBlue}}) {
        // Red is painted again because the round before may have left the canvas blue.
        f.Clear(clRed);
        TDuzBlend* blend = c.BeginBlending({0, 0, 40, 40}, t);
        c.FillRect({0, 0, 40, 40});
        c.EndBlending(blend);
        EXPECT_EQ(f.Pixel(10, 10), expected) << t;
    }
}

TEST(Blending, SavedAreaIsKeptInsideTheCanvas)
{
    RenderFixture f(40, 40);
    // Both x values lie left of the canvas. The left edge is raised to 0 and the right edge to 1,
    // so the area keeps a width of one column instead of becoming empty or inverted.
    TDuzBlend left(&f.Canvas(), {-50, 10, -10, 20});
    EXPECT_EQ(left.Rect(), (TRect{0, 10, 1, 20}));
    TDuzBlend wide(&f.Canvas(), {30, 30, 100, 100});
    EXPECT_EQ(wide.Rect(), (TRect{30, 30, 40, 40}));
}

// The saved area is limited by the canvas bounds alone: a canvas drawn into a rectangle
// away from the origin keeps its bounds' edge, and one without bounds saves nothing.
TEST(Blending, SavedAreaIsLimitedByTheBounds)
{
    charttest::EnsureChartEnvironment();
    TDuzCanvas3D placed;
    placed.InitWindow(nullptr, nullptr, clWhite, false, TRect{10, 10, 50, 50});
    // The left and top edges stop at 0, not at the bounds' 10, and the right and bottom ones at
    // 50, which is the bounds' edge and not their width of 40.
    TDuzBlend big(&placed, {0, 0, 100, 100});
    EXPECT_EQ(big.Rect(), (TRect{0, 0, 50, 50}));
    EXPECT_TRUE(big.ValidSize());

    TDuzCanvas3D unplaced;
    TDuzBlend none(&unplaced, {5, 5, 20, 20});
    EXPECT_FALSE(none.ValidSize());
    none.DoBlend(50);  // nothing to blend back
}

TEST(Frames, Frame3DShrinksTheRectangleByItsWidth)
{
    RenderFixture f(20, 20);
    TRect r{0, 0, 10, 10};
    // The rectangle is passed by reference and comes back as the space inside the frame: a width
    // of 2 turns 0..10 into 2..8 on both axes.
    f->Frame3D(r, clWhite, clBlack, 2);
    EXPECT_EQ(r, (TRect{2, 2, 8, 8}));
    f.Clear(clGray);
    // Right and bottom are exclusive, so the last framed pixel is 11, not 12. The lower left
    // corner, shared by a top-coloured and a bottom-coloured side, goes to the bottom colour.
    TRect r2{2, 2, 12, 12};
    f->Frame3D(r2, clRed, clBlue, 1);
    EXPECT_EQ(f.Pixel(2, 2), clRed);    // top left: the top colour
    EXPECT_EQ(f.Pixel(11, 11), clBlue);  // bottom right: the bottom colour
    EXPECT_EQ(f.Pixel(2, 11), clBlue);
}

TEST(Arcs, AnglesInEitherOrderDrawTheSameQuarter)
{
    RecordingFixture a(100, 100);
    // The qualified call runs the angle version of TDuzCanvas, which ends in the recorded Arc with
    // two end points. The box has its centre at (50, 50) and radius 50, so 0 degrees is (100, 50)
    // and 90 degrees, with y growing downwards, is (50, 0).
    a->TDuzCanvas::Arc(0, 0, 100, 100, 90.0f, 0.0f);
    RecordingFixture b(100, 100);
    b->TDuzCanvas::Arc(0, 0, 100, 100, 0.0f, 90.0f);
    ASSERT_EQ(a->Count(QStringLiteral("Arc")), 1);
    EXPECT_EQ(a->Log(), b->Log());
    EXPECT_EQ(a->Log().first(), QStringLiteral("Arc(0,0,100,100,100,50,50,0)"));
}

TEST(Arrows, FilledArrowsArePolygonsAndEmptyOnesThreeLines)
{
    RecordingFixture f(120, 40);
    f->TDuzCanvas::Arrow(true, 50, {0, 20}, {100, 20}, 20, 10);
    ASSERT_EQ(f->Count(QStringLiteral("Polygon")), 1);
    // The arguments are x and y pairs, so 14 numbers are the seven corners of the arrow's outline.
    EXPECT_EQ(f->CallsOf(QStringLiteral("Polygon"))[0].Args.size(), 14u);
    f->ClearLog();
    f->TDuzCanvas::Arrow(false, 50, {0, 20}, {100, 20}, 20, 10);
    EXPECT_EQ(f->Count(QStringLiteral("LineTo")), 3);
    f->ClearLog();
    // Equal end points give the arrow no length and no direction, so nothing may reach the device.
    // The log was cleared just before, so an empty list proves it.
    f->TDuzCanvas::Arrow(true, 50, {5, 5}, {5, 5}, 20, 10);
    EXPECT_TRUE(f->Calls.empty());
}

TEST(TextMetrics, ShadowsAndEmbossWidenTheText)
{
    RenderFixture f(100, 40);
    const int plain = f->TextWidth(QStringLiteral("Chart"));
    const int plainHeight = f->TextHeight(QStringLiteral("Chart"));
    EXPECT_GT(plain, 0);
    // A negative shadow size counts by its magnitude: -3 widens the text by 3, just as +2 raises
    // its height by 2.
    f->Font()->Shadow()->SetHorizSize(-3);
    f->Font()->Shadow()->SetVertSize(2);
    EXPECT_EQ(f->TextWidth(QStringLiteral("Chart")), plain + 3);
    EXPECT_EQ(f->TextHeight(QStringLiteral("Chart")), plainHeight + 2);
    // The sizes stay set, but a hidden shadow no longer adds to the measurements.
    f->Font()->Shadow()->SetVisible(false);
    EXPECT_EQ(f->TextWidth(QStringLiteral("Chart")), plain);
    EXPECT_EQ(f->FontHeight(), f->TextHeight(QStringLiteral("W")));
}

TEST(TextMetrics, BundledFontGivesKnownSizes)
{
    // DejaVu Sans at 8 points (11 pixels): fixed numbers on every machine.
    RenderFixture f(100, 40);
    f->Font()->SetSize(8);
    EXPECT_EQ(f->TextHeight(QStringLiteral("W")), 13);
    EXPECT_EQ(f->TextWidth(QStringLiteral("Chart")), 31);
}

TEST(Clipping, NestedClipsUndoToNoClip)
{
    RenderFixture f(60, 60);
    gdi::DC* dc = f->Handle();
    QRegion region;
    ASSERT_EQ(dc->GetClipRgn(region), 0);
    f->ClipRectangle({0, 0, 40, 40});
    // The second clip is intersected with the first: 10..40 remains on both axes, which QRect
    // states as position 10 and size 30.
    f->ClipRectangle({10, 10, 50, 50});
    ASSERT_EQ(dc->GetClipRgn(region), 1);
    EXPECT_EQ(region.boundingRect(), QRect(10, 10, 30, 30));
    // Undoing goes back one level to the first rectangle; it does not remove clipping altogether.
    f->UnClipRectangle();
    ASSERT_EQ(dc->GetClipRgn(region), 1);
    EXPECT_EQ(region.boundingRect(), QRect(0, 0, 40, 40));
    f->UnClipRectangle();
    EXPECT_EQ(dc->GetClipRgn(region), 0);
    // An undo that left its level behind would show here even though the device has no clip any
    // more.
    EXPECT_EQ(ClipHistoryCount(), 0);
}

TEST(Clipping, CubeClipInTwoDimensionsLeavesTheRightEdge)
{
    RenderFixture f(60, 60);
    // Without 3D options, left, top and bottom move in by one while the right edge stays at 50.
    // QRect takes sizes, so the width is 50 - 11 = 39 and the height 49 - 11 = 38.
    f->ClipCube({10, 10, 50, 50}, 0, 10);
    QRegion region;
    ASSERT_EQ(f->Handle()->GetClipRgn(region), 1);
    EXPECT_EQ(region.boundingRect(), QRect(11, 11, 39, 38));  // (11, 11, 50, 49)
    f->UnClipRectangle();
}

TEST(Clipping, ShapesCutOutOrKeep)
{
    RenderFixture f(60, 60);
    f->Pen()->SetStyle(psClear);
    f->Brush()->SetColor(clRed);
    f->ClipEllipse({0, 0, 60, 60}, true);  // inverted: only the outside stays drawable
    f->FillRect({0, 0, 60, 60});
    f->UnClipRectangle();
    EXPECT_EQ(f.Pixel(30, 30), clWhite);
    EXPECT_EQ(f.Pixel(1, 1), clRed);

    f.Clear(clWhite);
    // The slanted side runs along x + y = 60: (5, 5) lies inside the triangle and stays white,
    // (55, 55) lies outside and is filled.
    const std::vector<TPoint> tri = {{0, 0}, {60, 0}, {0, 60}};
    f->ClipPolygon(tri, true);  // the triangle is cut out
    f->FillRect({0, 0, 60, 60});
    f->UnClipRectangle();
    EXPECT_EQ(f.Pixel(5, 5), clWhite);
    EXPECT_EQ(f.Pixel(55, 55), clRed);
}

// A polygon clip without points takes its level like any other: undoing it keeps the
// clip that was there before.
TEST(Clipping, EmptyPolygonKeepsTheOuterClip)
{
    for (bool cutOut : {false, true}) {
        RenderFixture f(60, 60);
        f->Pen()->SetStyle(psClear);
        f->Brush()->SetColor(clRed);
        f->ClipRectangle({0, 0, 30, 60});
        f->ClipPolygon(std::vector<TPoint>{}, cutOut);
        f->FillRect({0, 0, 60, 60});
        // No area: an intersection lets nothing through, a cut-out leaves the outer clip.
        EXPECT_EQ(f.Pixel(10, 10) == clRed, cutOut) << cutOut;
        EXPECT_EQ(f.Pixel(50, 10), clWhite) << cutOut;
        // This removes the polygon's level. Had the empty polygon taken none, the outer rectangle
        // would go instead, and the next fill would colour (50, 10) red.
        f->UnClipRectangle();
        f->FillRect({0, 0, 60, 60});
        EXPECT_EQ(f.Pixel(10, 10), clRed) << cutOut;
        EXPECT_EQ(f.Pixel(50, 10), clWhite) << cutOut;  // the outer clip still holds
        f->UnClipRectangle();
    }
}

TEST(Paths, FillStrokeOrBothByPenAndBrush)
{
    // The rows are pen alone, brush alone and both; `inside` and `edge` tell whether the fill and
    // the outline must be seen.
    struct Case {
        bool pen;
        TBrushStyle brush;
        bool inside;
        bool edge;
    } cases[] = {{true, bsClear, false, true}, {false, bsSolid, true, false}, {true, bsSolid, true, true}};
    for (const auto& c : cases) {
        RenderFixture f(40, 40);
        f->Pen()->SetColor(clBlue);
        f->Pen()->SetVisible(c.pen);
        f->Brush()->SetColor(clRed);
        f->Brush()->SetStyle(c.brush);
        // The caller owns the path that CreatePath returns, so the unique_ptr deletes it at the
        // end of the round.
        std::unique_ptr<TDuzBasePath> path(f->CreatePath());
        path->MoveTo(5.0f, 5.0f);
        path->LineTo(35.0f, 5.0f);
        path->LineTo(35.0f, 35.0f);
        path->LineTo(5.0f, 35.0f);
        // Close adds the fourth side, from (5, 35) back to (5, 5). The edge check at (5, 20)
        // samples exactly this side.
        path->Close();
        path->Draw(&f.Canvas());
        EXPECT_EQ(f.Pixel(20, 20) == clRed, c.inside) << c.pen << c.brush;
        EXPECT_EQ(f.Pixel(5, 20) == clBlue, c.edge) << c.pen << c.brush;
        std::vector<std::uint8_t> types;
        TPointFloatArray points;
        TRectFloat bounds;
        // After Draw the path holds no points, so its geometry cannot be read back at this stage.
        path->GetPoints(types, points, bounds);
        EXPECT_TRUE(types.empty() && points.empty());
    }
}

TEST(RoundFrames, CornersGiveTheOutlineOfTheFrame)
{
    RenderFixture f(60, 40);
    f->Pen()->SetColor(clBlack);
    f->Brush()->SetColor(clRed);
    TDuzCorners corners;
    // One corner is made square and the other three keep their default, so a single frame shows
    // both kinds.
    corners.LeftTop()->SetStyle(cosNone);
    f->TDuzCanvas::RoundRect({0, 0, 60, 40}, 20, 20, &corners);
    EXPECT_EQ(f.Pixel(30, 20), clRed);
    EXPECT_EQ(f.Pixel(0, 0), clBlack);   // square corner
    EXPECT_EQ(f.Pixel(59, 0), clWhite);  // rounded corner leaves the very corner out
}

}  // namespace canvas_test
