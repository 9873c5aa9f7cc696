/*
 * Drives bar series through a whole chart and checks the outcome: pixels of the drawn bitmap,
 * bounds, hit tests, mark positions, or calls caught by a canvas. Most tests set up a series, call
 * Draw() and read positions afterwards, because drawing lays out the chart that CalcBarBounds,
 * StartZ and EndZ answer for. Pixel tests recognise a bar by its fill colour. Where pixels say too
 * little, a canvas derived from TRecordingCanvas goes in through SetInternalCanvas before the
 * first Draw(), keeps what the test needs and passes the call on to its base.
 */
#include "chart/series/BarSeries.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/engine/Axis.h"
#include "chart/canvas/DuzPath.h"
#include "chart/engine/Chart.h"
#include "chart/engine/SeriesCompanions.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/TextShape.h"
#include "chart/support/RecordingCanvas.h"
#include "chart/support/RenderFixture.h"
#include "chart/canvas/View3DOptions.h"
#include "SeriesChartFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace duz {
namespace {

class BarDrawTest : public charttest::SeriesChartTest {
protected:
    // Red clearly above green and blue (shaded faces of 3D shapes included).
    static bool Reddish(TColor C)
    {
        // Red is the lowest byte: 0x0000C8 is red 200 with no green or blue. The margin of 60 lets
        // a darkened face such as (100, 0, 0) pass, while white (255, 255, 255) and greys fail
        // because their channels do not differ.
        const int r = C & 0xFF, g = (C >> 8) & 0xFF, b = (C >> 16) & 0xFF;
        return r > g + 60 && r > b + 60;
    }

};

TEST_F(BarDrawTest, EveryStyleIn2DAnd3D)
{
    const TBarStyle Styles[] = {bsRectangle, bsPyramid,   bsInvPyramid, bsCilinder, bsEllipse,
                                bsArrow,     bsRectGradient, bsCone,    bsBevel,    bsSlantCube,
                                bsDiamond,   bsInvArrow,  bsInvCone,    bsCustom,   bsRoundRectangle};
    auto* s = Add<TBarSeries>(clRed, {40, 80, 60});
    s->Pen()->Hide();
    for (bool is3D : {false, true}) {
        chart->SetView3D(is3D);
        for (TBarStyle style : Styles) {
            s->SetBarStyle(style);
            // Set again after each style. With a gradient style both ends are then red, 160 at the
            // start and the bar's own colour at the end, so the middle pixel passes whatever the
            // blend.
            s->Brush()->Gradient()->SetStartColor(0x0000A0);  // a reddish gradient start
            auto bmp = Draw();
            // Point 1 is the highest bar, and the middle of its bounds lies inside every shape
            // drawn here, pointed ones included.
            const TRect R = s->CalcBarBounds(1);
            int x = (R.Left + R.Right) / 2, y = (R.Top + R.Bottom) / 2;
            if (is3D) {
                // In 3D the bounds are still flat chart coordinates; the pixel to read is where
                // the middle of the front face is projected.
                const TPoint p = chart->Canvas()->Calculate3DPosition(x, y, s->StartZ);
                x = p.X;
                y = p.Y;
            }
            if (style == bsCustom) {
                EXPECT_FALSE(Reddish(Pixel(*bmp, x, y))) << "custom bars are drawn by nobody, 3D " << is3D;
                EXPECT_EQ(s->DrawCalls(), 0);
            } else {
                EXPECT_TRUE(Reddish(Pixel(*bmp, x, y))) << "style " << int(style) << " 3D " << is3D;
                EXPECT_EQ(s->DrawCalls(), 3) << "style " << int(style) << " 3D " << is3D;
            }
        }
    }
    s->SetBarStyle(bsRectangle);
    EXPECT_FALSE(s->Brush()->Gradient()->Visible()) << "the gradient of bsRectGradient goes with bsRectangle";
}

TEST_F(BarDrawTest, RoundedCornersOnlyAtTheValueEnd)
{
    auto* s = Add<TBarSeries>(clRed, {5, -5});
    s->Pen()->Hide();
    s->SetBarStyle(bsRoundRectangle);
    s->SetRoundSize(30);
    s->SetUseYOrigin(true);
    auto bmp = Draw();
    // The samples step inwards from Top and Bottom, so the bounds must be oriented before use,
    // also for the falling bar.
    const TRect up = OrientRectangle(s->CalcBarBounds(0));
    const TRect down = OrientRectangle(s->CalcBarBounds(1));
    EXPECT_FALSE(Reddish(Pixel(*bmp, up.Left + 1, up.Top + 1))) << "rising bar: round at its top";
    EXPECT_TRUE(Reddish(Pixel(*bmp, up.Left + 1, up.Bottom - 2)));
    EXPECT_TRUE(Reddish(Pixel(*bmp, down.Left + 1, down.Top + 1)));
    EXPECT_FALSE(Reddish(Pixel(*bmp, down.Left + 1, down.Bottom - 2))) << "falling bar: round at its bottom";
    s->SetBarRound(brNone);
    bmp = Draw();
    EXPECT_TRUE(Reddish(Pixel(*bmp, up.Left + 1, up.Top + 1)));
}

TEST_F(BarDrawTest, RelativeGradientEndColour)
{
    auto* s = Add<TBarSeries>(0x0000C8, {10, 5, -4});
    // With a black start the answer's red byte is simply the covered share of 200, so each
    // expectation is a fraction of the way.
    s->Brush()->Gradient()->SetStartColor(0);
    s->SetUseYOrigin(true);
    s->SetYOrigin(0);
    EXPECT_EQ(s->CalcGradientColor(1, 0x0000C8), TColor(0x0000C8)) << "plain: the bar colour";
    s->SetGradientRelative(true);
    EXPECT_EQ(s->CalcGradientColor(0, 0x0000C8), TColor(0x0000C8));
    // Value 5 is half of the highest value 10 above the origin: 200 · 0.5 = 100, which is 0x64.
    EXPECT_EQ(s->CalcGradientColor(1, 0x0000C8), TColor(0x000064)) << "half-way";
    EXPECT_EQ(s->CalcGradientColor(2, 0x0000C8), TColor(0x0000C8)) << "the lowest value below the origin";
    // The whole range now counts, from -4 to 10, which is 14. For value 5 that is 9/14 of the way:
    // 200 · 9/14 = 128.57, rounded to 129.
    s->SetUseYOrigin(false);
    // Without the origin: 1 − (10 − 5) / 14 of the way.
    EXPECT_EQ(s->CalcGradientColor(1, 0x0000C8), TColor(DuzRound(200 * (1 - 5.0 / 14))));
}

TEST_F(BarDrawTest, ShadowsNullsAndEmptyStackSegments)
{
    auto* a = Add<TBarSeries>(clRed, {3, 0, 4});
    auto* b = Add<TBarSeries>(clBlue, {2, 2, 2});
    a->SetMultiBar(TMultiBar::mbStacked);
    Draw();
    EXPECT_EQ(a->DrawCalls(), 2) << "the zero segment of a stack is not drawn";
    a->SetNull(2);
    Draw();
    EXPECT_EQ(a->DrawCalls(), 1);

    a->SetMultiBar(TMultiBar::mbSide);
    b->Shadow()->SetVisible(true);
    b->Shadow()->SetSize(4);
    b->Shadow()->SetColor(0x00FF00);
    // A shadow that is not smooth is drawn as another bar shape, which is why DrawCalls counts 3
    // bars and 3 shadows.
    b->Shadow()->SetSmooth(false);
    auto bmp = Draw();
    EXPECT_EQ(b->DrawCalls(), 6) << "each bar and its shadow";
    const TRect R = OrientRectangle(b->CalcBarBounds(0));
    // The shadow reaches 4 pixels past the bar, so 2 pixels right of its edge is shadow and no
    // longer bar.
    const TColor c = Pixel(*bmp, R.Right + 2, (R.Top + R.Bottom) / 2);
    // Green must lead both other channels by more than 60, which rules out the red and blue bars
    // and a white or grey background.
    EXPECT_TRUE(((c >> 8) & 0xFF) > (c & 0xFF) + 60 && ((c >> 8) & 0xFF) > ((c >> 16) & 0xFF) + 60)
        << "the shadow beside the bar, " << std::hex << c;
}

TEST_F(BarDrawTest, DepthPercentKeepsTheMiddleOfTheDepth)
{
    chart->SetView3D(true);
    auto* s = Add<TBarSeries>(clRed, {3, 4});
    Draw();
    const int z0 = s->StartZ, z1 = s->EndZ;
    s->SetDepthPercent(50);
    Draw();
    // At 50 percent a quarter of the depth goes at the front and a quarter at the back: a depth of
    // 40 loses 10 at each end and keeps 20.
    const int d = DuzRound(50 * (z1 - z0) * 0.005);
    EXPECT_EQ(s->StartZ, z0 + d);
    EXPECT_EQ(s->EndZ, z1 - d);
}


TEST_F(BarDrawTest, HitTestFollowsTheBarShape)
{
    auto* s = Add<TBarSeries>(clRed, {40, 80, 60});
    s->SetBarStyle(bsPyramid);
    Draw();
    const TRect R = OrientRectangle(s->CalcBarBounds(1));
    const int mid = (R.Left + R.Right) / 2;
    EXPECT_EQ(s->Clicked(mid, R.Bottom - 2), 1) << "the pyramid's base";
    // Near its top the pyramid is only a few pixels wide, so the left edge of the bounds is empty
    // there.
    EXPECT_EQ(s->Clicked(R.Left + 1, R.Top + 3), -1) << "inside the box, outside the triangle";
    s->SetBarStyle(bsInvPyramid);
    // No Draw() in between: the hit test goes by the style set at the moment of the call, over
    // unchanged bounds.
    EXPECT_EQ(s->Clicked(R.Left + 1, R.Top + 3), 1);
    s->SetBarStyle(bsRectangle);
    EXPECT_EQ(s->Clicked(R.Left + 1, R.Top + 3), 1);
    EXPECT_EQ(s->Clicked(mid, R.Top - 5), -1);
    chart->SetView3D(true);
    Draw();
    const TRect R3 = OrientRectangle(s->CalcBarBounds(1));
    // Clicks are in screen coordinates, so in 3D the middle of the front face has to be projected
    // first.
    const TPoint c = chart->Canvas()->Calculate3DPosition((R3.Left + R3.Right) / 2, (R3.Top + R3.Bottom) / 2, s->StartZ);
    EXPECT_EQ(s->Clicked(c.X, c.Y), 1);
}

TEST_F(BarDrawTest, MarksBeyondTheValueEndOrOnTheBar)
{
    auto* s = Add<TBarSeries>(clRed, {40, -30});
    s->Marks()->Callout()->SetLength(20);
    s->Marks()->Callout()->SetDistance(0);
    Draw();
    // Hands DrawMark a 30 by 12 mark that rests on the value end, centred on x, with an arrow
    // still of zero length. DrawMark moves the position in place, so what comes back is the result
    // to check.
    auto place = [&](int i) {
        TSeriesMarkPosition p;
        p.Width = 30;
        p.Height = 12;
        const int x = s->CalcXPos(i), y = s->CalcYPos(i);
        p.ArrowFrom = {x, y};
        p.ArrowTo = {x, y};
        p.LeftTop = {x - 15, y - 12};
        s->DrawMark(i, QStringLiteral("m"), &p);
        return p;
    };
    // CalcXPos answers the left edge of the bar; half its size leads to the middle.
    const int h = s->BarSize() / 2;
    TSeriesMarkPosition up = place(0);
    EXPECT_EQ(up.ArrowTo.Y, s->CalcYPos(0) - 20) << "above a rising bar";
    EXPECT_EQ(up.ArrowTo.X, s->CalcXPos(0) + h) << "over the bar's middle";
    TSeriesMarkPosition down = place(1);
    // Below, the mark's own height counts as well: 20 for the callout and 12 for the mark put the
    // arrow's end 32 under the value.
    EXPECT_EQ(down.ArrowTo.Y, s->CalcYPos(1) + 20 + 12) << "below a bar hanging down";

    ASSERT_TRUE(s->Marks()->Arrow()->Visible()) << "marks beyond the bar keep their arrow";
    s->SetMarksOnBar(true);
    s->SetMarksLocation(mlCenter);
    s->Marks()->SetAutoPosition(true);
    TSeriesMarkPosition centre = place(0);
    const TRect R = s->CalcBarBounds(0);
    // Half the mark's height of 12 is taken off the bar's middle: a bar from 100 to 200 has its
    // mark's top at 144.
    EXPECT_EQ(centre.LeftTop.Y, R.Top + (R.Bottom - R.Top) / 2 - 6);
    EXPECT_FALSE(s->Marks()->Arrow()->Visible()) << "a mark on its bar hides the arrow for good";
    EXPECT_TRUE(s->Marks()->AutoPosition()) << "the automatic moving is off only while the mark is drawn";
    s->SetMarksOnBar(false);
    place(0);
    EXPECT_FALSE(s->Marks()->Arrow()->Visible()) << "nothing shows the arrow again";
}

// Marks on the end of horizontal bars keep the text margin of transparent marks off the
// bar's end; opaque marks and their margins do not move.
TEST_F(BarDrawTest, MarksOnTheBarEndKeepTheirMarginWhenTransparent)
{
    auto* s = Add<THorizBarSeries>(clRed, {40, 30});
    s->SetMarksOnBar(true);
    s->SetMarksLocation(mlEnd);
    TMargins* m = s->Marks()->Margins();
    m->SetUnits(maPixels);
    m->SetLeft(7);
    Draw();
    struct Row {
        bool Transparent;
        int Inset;
    };
    for (const Row& r : {Row{false, 0}, Row{true, 7}}) {
        s->Marks()->SetTransparent(r.Transparent);
        // Reset leaves the left margin of 7 in force: the transparent row comes after the second
        // reset and still needs it.
        m->Reset();
        TSeriesMarkPosition p;
        p.Width = 30;
        p.Height = 12;
        s->DrawMark(0, QStringLiteral("m"), &p);
        const TRect R = s->CalcBarBounds(0);
        // With the bar ending at 200 and a mark 30 wide, the left side is 170 when opaque and 163
        // when transparent.
        EXPECT_EQ(p.LeftTop.X, R.Right - r.Inset - 30) << "transparent " << r.Transparent;
    }
}

// Every index from the layouts on makes the companion first; one beyond them changes no
// layout.
TEST_F(BarDrawTest, AVariantBeyondTheLayoutsStillMakesTheCompanion)
{
    auto* s = Add<TBarSeries>(clRed, {});
    // There are ten names, for the indices 0 to 9, so 10 is the first one past the end. The series
    // starts empty, and its two points come from this call.
    TCustomBarSeries::SetSubGallery(s, 10);
    ASSERT_EQ(chart->SeriesCount(), 2);
    EXPECT_EQ(s->Count(), 2);
    EXPECT_EQ(s->MultiBar(), TMultiBar::mbSide);
    EXPECT_EQ(dynamic_cast<TBarSeries*>(chart->Series(1))->MultiBar(), TMultiBar::mbSide);
}

TEST_F(BarDrawTest, LayoutVariantsMakeACompanionSeries)
{
    EXPECT_EQ(TCustomBarSeries::SubGalleryNames().size(), 10);
    auto* s = Add<TBarSeries>(clRed, {});
    TCustomBarSeries::SetSubGallery(s, 6);
    ASSERT_EQ(chart->SeriesCount(), 2);
    auto* other = dynamic_cast<TBarSeries*>(chart->Series(1));
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->Name().startsWith(QStringLiteral("Series")));
    EXPECT_EQ(s->MultiBar(), TMultiBar::mbStacked100);
    EXPECT_EQ(other->MultiBar(), TMultiBar::mbStacked100);
    EXPECT_EQ(s->Count(), 2);
    TCustomBarSeries::SetSubGallery(s, 2);
    EXPECT_EQ(s->BarStyle(), bsPyramid);

    EXPECT_EQ(s->MandatoryValueList()->Name(), QStringLiteral("Bar"));
    // Emptied so that the two series differ: the empty one takes the count of 2 from its
    // neighbour, while the filled one looks past its own points, finds the neighbour empty and
    // falls back to 6.
    other->Clear();
    EXPECT_EQ(other->NumSampleValues(), 2) << "as many as the other bar series has";
    EXPECT_EQ(s->NumSampleValues(), 6) << "the other has none";
    s->PrepareForGallery();
    EXPECT_EQ(s->BarStyle(), bsRectGradient);
    EXPECT_EQ(s->MultiBar(), TMultiBar::mbNone);
    EXPECT_EQ(s->DarkPen(), 130);
}

}  // namespace
// A point's visual block stands in for its bar: it is placed on the bar's bounds and
// given the bar's look; the bar itself is not painted.
class RecordingBlock : public TVisualBlock {
public:
    struct Call {
        float Width, Height;
        TColor Color;
        int Transparency;
    };
    // The log is kept by reference, so the vector has to outlive every DrawBlock call.
    RecordingBlock(TComponent* AOwner, std::vector<Call>& ALog) : TVisualBlock(AOwner), Log(ALog) {}
    void DrawBlock(TDuzCanvas*, TDuzPen*, TDuzBrush*, int, TColor Color, int Transparency) override
    {
        // The vertical extent is the z of the block's size, not its y.
        Log.push_back({Size()->Point.x, Size()->Point.z, Color, Transparency});
    }
    void Repaint() override {}
    std::vector<Call>& Log;
};

TEST_F(BarDrawTest, AVisualBlockTakesThePlaceOfItsBar)
{
    auto* s = Add<TBarSeries>(clRed, {40, 60, 30});
    s->Marks()->SetVisible(false);
    s->SetTransparency(10);
    std::vector<RecordingBlock::Call> log;
    s->Visuals()->SetVisual(1, new RecordingBlock(s, log));
    auto bmp = Draw();
    ASSERT_EQ(log.size(), 1u) << "only point 1 has a block";
    const TRect r = s->CalcBarBounds(1);
    EXPECT_EQ(log[0].Width, float(std::abs(r.Right - r.Left)));
    EXPECT_EQ(log[0].Color, clRed);
    EXPECT_EQ(log[0].Transparency, 10);
    const int x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
    // RecordingBlock paints nothing, so the background shows where the bar would be; a red pixel
    // would mean that the bar was painted as well.
    EXPECT_FALSE(Reddish(Pixel(*bmp, x, y))) << "the bar of point 1 is not painted";
    const TRect r0 = s->CalcBarBounds(0);
    EXPECT_TRUE(Reddish(Pixel(*bmp, (r0.Left + r0.Right) / 2, (r0.Top + r0.Bottom) / 2)));
}

// Keeps the tick lines drawn across and along bars, before projection.
class TickCanvas : public charttest::TRecordingCanvas {
public:
    void HorizLine3D(int Left, int Right, int Y, int Z) override
    {
        // The tick pen has a colour of its own, which tells its lines from the chart's other lines
        // through the same call.
        if (Pen()->Color() == TickColor)
            across.push_back({Left, Right, Y, Z});
        TRecordingCanvas::HorizLine3D(Left, Right, Y, Z);
    }
    void ZLine3D(int X, int Y, int Z0, int Z1) override
    {
        if (Pen()->Color() == TickColor)
            along.push_back(X);
        TRecordingCanvas::ZLine3D(X, Y, Z0, Z1);
    }
    static constexpr TColor TickColor = 0x345678;
    std::vector<std::array<int, 4>> across;
    std::vector<int> along;
};

// Tick lines cross the face of the bar that is seen (the back one when the view is from
// behind) and run along the side face that is seen.
TEST_F(BarDrawTest, TickLinesLieOnTheFacesThatAreSeen)
{
    auto* canvas = new TickCanvas;
    chart->SetInternalCanvas(canvas);
    chart->SetView3D(true);
    auto* s = Add<TBarSeries>(clRed, {100});
    s->Marks()->SetVisible(false);
    s->TickLines()->Show();
    s->TickLines()->SetColor(TickCanvas::TickColor);
    struct Row {
        int Rotation;
        bool Back;
        bool RightSide;
    };
    for (const Row& r : {Row{345, false, true}, Row{15, false, false}, Row{180, true, false}}) {
        // Orthogonal is switched off so that the rotation takes effect.
        chart->View3DOptions()->SetOrthogonal(false);
        chart->View3DOptions()->SetRotation(r.Rotation);
        canvas->across.clear();
        canvas->along.clear();
        Draw();
        ASSERT_FALSE(canvas->across.empty()) << r.Rotation;
        EXPECT_EQ(canvas->across[0][3], r.Back ? s->EndZ : s->StartZ) << r.Rotation;
        const TRect R = s->BarBounds();
        // From behind only the depth of the crossing line is checked; RightSide has no meaning in
        // that row.
        if (r.Back)
            continue;
        ASSERT_FALSE(canvas->along.empty()) << r.Rotation;
        EXPECT_EQ(canvas->along[0], r.RightSide ? R.Right : R.Left) << r.Rotation;
    }
}

// The tick lines of a cylinder bar follow the front half of its rim exactly: the points
// are projected as they are, not snapped to whole pixels first.
TEST_F(BarDrawTest, CylinderTickLinesFollowTheRimUnrounded)
{
    auto* canvas = new charttest::TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    chart->SetView3D(false);
    auto* s = Add<TBarSeries>(clRed, {100});
    s->Marks()->SetVisible(false);
    s->SetBarStyle(bsCilinder);
    s->TickLines()->Show();
    s->TickLines()->SetColor(TickCanvas::TickColor);
    Draw();
    const TRect R = s->BarBounds();
    // The odd width gives the test its force: bounds from 10 to 21 have their middle at 15.5, and
    // a point snapped to 15 or 16 would miss it by far more than 1e-3.
    ASSERT_EQ((R.Right - R.Left) % 2, 1) << "a bar whose middle lies between two pixels";
    std::vector<charttest::TCanvasCall> rims;
    for (const auto& c : canvas->CallsOf(QStringLiteral("PolylineFloat")))
        if (c.PenColor == TickCanvas::TickColor)
            rims.push_back(c);
    ASSERT_FALSE(rims.empty());
    const std::vector<double>& P = rims[0].Args;
    const int n = int(P.size()) / 2;
    // An even count makes n / 2 the half-way point: with 16 points it is point 8, whose x is
    // P[16].
    ASSERT_EQ(n % 2, 0);
    EXPECT_NEAR(P[0], R.Right, 1e-3) << "the rim starts at one edge";
    EXPECT_NEAR(P[2 * (n / 2)], (R.Left + R.Right) * 0.5, 1e-3) << "half-way it is at the bar's middle";
    for (int k = 0; k < n; ++k)
        EXPECT_EQ(P[2 * k + 1], P[1]) << "all at the tick's height";
}

// Keeps the smooth shadows asked of the canvas.
class ShadowCanvas : public charttest::TRecordingCanvas {
public:
    void SmoothShadow(TDuzShadow* Shadow, const TRect& R, bool Ellipse, int RoundSize, const std::vector<TPoint>& P,
                      int DonutPercent, double StartAngle, double EndAngle) override
    {
        // Copied before the call goes on. A shadow asked for without a polygon still leaves an
        // empty entry, so the number of entries is the number of shadows.
        polygons.push_back(P);
        TRecordingCanvas::SmoothShadow(Shadow, R, Ellipse, RoundSize, P, DonutPercent, StartAngle, EndAngle);
    }
    std::vector<std::vector<TPoint>> polygons;
};

// A smooth shadow of a box bar stays smooth in every view: in perspective it is the bar's
// rectangle at the back depth, as four projected corners, moved by the shadow's size.
TEST_F(BarDrawTest, SmoothShadowOfABoxBarInEveryView)
{
    auto* canvas = new ShadowCanvas;
    chart->SetInternalCanvas(canvas);
    auto* s = Add<TBarSeries>(clRed, {100});
    s->Marks()->SetVisible(false);
    s->Shadow()->SetVisible(true);
    s->Shadow()->SetSize(4);
    s->Shadow()->SetSmooth(true);
    struct Row {
        const char* Name;
        bool View3D, Orthogonal;
        TBarStyle Style;
        int Shadows;  // smooth shadows asked of the canvas
    };
    const Row Rows[] = {
        {"2D", false, true, bsRectangle, 1},
        {"orthogonal", true, true, bsRectangle, 1},
        {"perspective", true, false, bsRectangle, 1},
        {"perspective, bevel", true, false, bsBevel, 1},
        {"perspective, pyramid: the bar shape in the shadow colour", true, false, bsPyramid, 0},
    };
    for (const Row& r : Rows) {
        chart->SetView3D(r.View3D);
        chart->View3DOptions()->SetOrthogonal(r.Orthogonal);
        s->SetBarStyle(r.Style);
        canvas->polygons.clear();
        Draw();
        ASSERT_EQ(int(canvas->polygons.size()), r.Shadows) << r.Name;
        if (r.Shadows == 0 || r.Orthogonal)
            continue;
        // Without the pen's half width the rectangle is the bar's bounds before drawing.
        s->Pen()->Hide();
        canvas->polygons.clear();
        Draw();
        ASSERT_EQ(canvas->polygons.size(), 1u) << r.Name;
        const TRect R = s->CalcBarBounds(0);
        TFourPoints corners;
        // The corners are projected at the back depth first and moved afterwards: one at (120, 50)
        // is expected at (124, 54).
        chart->Canvas()->FourPointsFromRect(R, s->EndZ, corners);
        const std::vector<TPoint>& got = canvas->polygons[0];
        ASSERT_EQ(got.size(), 4u) << r.Name;
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(got[k], (TPoint{corners[k].X + 4, corners[k].Y + 4})) << r.Name << " corner " << k;
        // The series serves all rows, so the pen comes back for the next one.
        s->Pen()->Show();
    }
}

}  // namespace duz

namespace duz {
namespace {

// Keeps the pen colour and the gradient's start and end colours of every rectangle.
class BarPenCanvas : public charttest::TRecordingCanvas {
public:
    void Rectangle(int X0, int Y0, int X1, int Y1) override
    {
        // The colours are read while the rectangle is painted, so that those changed only for the
        // drawing are caught.
        if (Brush()->Color() == clRed)  // the bars, not the chart's own boxes
            bars.push_back({Pen()->Color(), Brush()->Gradient()->StartColor(), Brush()->Gradient()->EndColor()});
        TRecordingCanvas::Rectangle(X0, Y0, X1, Y1);
    }
    struct Bar {
        TColor Pen, Start, End;
    };
    std::vector<Bar> bars;
};

class BarLookTest : public BarDrawTest {};

// The bar under the mouse is outlined with the hover pen, and so is its legend symbol.
TEST_F(BarLookTest, TheHoveredBarTakesTheHoverPen)
{
    auto* canvas = new BarPenCanvas;
    chart->SetInternalCanvas(canvas);
    auto* s = Add<TBarSeries>(clRed, {40, 80, 60});
    s->Marks()->SetVisible(false);
    s->Pen()->SetColor(clBlack);
    s->Selected()->Hover()->Pen()->SetColor(clBlue);
    s->Selected()->SetHoverIndex(1);
    ASSERT_TRUE(s->HoverEnabled());
    Draw();
    ASSERT_EQ(canvas->bars.size(), 3u);
    EXPECT_EQ(canvas->bars[0].Pen, clBlack);
    EXPECT_EQ(canvas->bars[1].Pen, clBlue);
    EXPECT_EQ(canvas->bars[2].Pen, clBlack);
    TColor back = 0;
    int style = 0;
    s->PrepareLegendCanvas(1, back, style);
    EXPECT_EQ(canvas->Pen()->Color(), clBlue);
    // Coming after point 1, this call shows that the hover pen does not stick to the canvas for
    // the next symbol.
    s->PrepareLegendCanvas(0, back, style);
    EXPECT_EQ(canvas->Pen()->Color(), clBlack);
}

// On an inverted value axis the gradient turns with the bars, relative or not.
TEST_F(BarLookTest, TheGradientTurnsWithAnInvertedValueAxis)
{
    auto* canvas = new BarPenCanvas;
    chart->SetInternalCanvas(canvas);
    auto* s = Add<TBarSeries>(clRed, {40});
    s->Marks()->SetVisible(false);
    s->Brush()->Gradient()->SetVisible(true);
    // The end colour is the bar's own, red, so the pair is yellow to red, and red to yellow when
    // the axis is inverted.
    s->Brush()->Gradient()->SetStartColor(clYellow);
    for (bool inverted : {false, true}) {
        chart->LeftAxis()->SetInverted(inverted);
        canvas->bars.clear();
        Draw();
        ASSERT_EQ(canvas->bars.size(), 1u);
        EXPECT_EQ(canvas->bars[0].Start, inverted ? clRed : clYellow) << inverted;
        EXPECT_EQ(canvas->bars[0].End, inverted ? clYellow : clRed) << inverted;
        EXPECT_EQ(s->Brush()->Gradient()->StartColor(), clYellow) << "swapped back after painting";
    }
}

// Bars are painted in the order of their points, turned when the 3D view is rotated
// past the front, as other series are.
TEST_F(BarLookTest, ARotatedViewPaintsTheBarsTheOtherWayRound)
{
    chart->SetView3D(true);
    auto* s = Add<TBarSeries>(clRed, {40, 80, 60});
    chart->View3DOptions()->SetOrthogonal(false);
    // At 345 the points are painted 0, 1, 2; at 20 they go 2, 1, 0, which shows as
    // DrawValuesForward() being false.
    for (int rotation : {345, 20}) {
        chart->View3DOptions()->SetRotation(rotation);
        Draw();
        EXPECT_EQ(s->DrawValuesForward(), rotation > 180) << rotation;
    }
}

}  // namespace
}  // namespace duz
