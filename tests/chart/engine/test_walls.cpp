// The walls as drawn: the plane or slab of each wall and where it stands (with and
// without a canvas that turns fully), the blending of see-through walls over what lies
// behind them, the back wall's shadow and emboss, pictures, visual blocks, and the
// placement of titles.
#include "chart/canvas/DuzBlend.h"
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/DuzPath.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/canvas/Filters.h"
#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/engine/Axis.h"
#include "chart/engine/DuzPanelExtended.h"
#include "chart/engine/TestSeries.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace duz::enginetest {
namespace {

// A device canvas that notes the wall operations it is asked for, with the entity
// they are drawn in, and may claim to turn fully.
class WallCanvas : public TDuzCanvas3D {
public:
    // One noted operation: op is the canvas method's name and entity the innermost entity open at
    // the time. The coordinates go into r as left, top, right, bottom, and the remaining numbers
    // into v in the order of the method's parameters. A plane seen edge-on gives a rectangle of no
    // width or no height.
    struct Call {
        std::string op;
        QString entity;
        TRect r;
        std::vector<int> v;
    };
    using TDuzCanvas3D::StretchDraw;

    // Answers GetSupportsFullRotation, and through it decides where the walls are expected to
    // stand. It has to be set before drawing.
    bool Full = false;
    std::vector<Call> calls;
    // Kept apart from calls, because an entity whose wall draws nothing still has to be found
    // together with the block it was opened with.
    std::vector<std::pair<QString, TVisualBlock*>> entities;

    // Returns the first match in drawing order. The pointer leads into calls, so it is no longer
    // valid once another draw clears or extends that list.
    const Call* Find(const std::string& Op, const QString& Entity) const
    {
        for (const Call& c : calls)
            if (c.op == Op && c.entity == Entity)
                return &c;
        return nullptr;
    }
    int Count(const QString& Entity) const
    {
        return int(std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.entity == Entity; }));
    }
    // The result is null both for an entity that was not opened and for one opened without a
    // block.
    TVisualBlock* BlockOf(const QString& Entity) const
    {
        for (const auto& [name, block] : entities)
            if (name == Entity)
                return block;
        return nullptr;
    }

    bool GetSupportsFullRotation() const override { return Full; }
    void BeginEntity(const QString& Name, TVisualBlock* Block, TDuzTransform* Transform) override
    {
        // The name is pushed before the base class runs, so whatever it draws while opening the
        // entity is already credited to it.
        FOpen.push_back(Name);
        entities.emplace_back(Name, Block);
        TDuzCanvas3D::BeginEntity(Name, Block, Transform);
    }
    void EndEntity() override
    {
        // An end without a matching begin is tolerated here, since pop_back on an empty vector is
        // undefined behaviour.
        if (!FOpen.empty())
            FOpen.pop_back();
        TDuzCanvas3D::EndEntity();
    }
    // The blending is noted and then really carried out by the base class, so tests can compare
    // both the requested area and the resulting pixels.
    TDuzBlend* BeginBlending(const TRect& R, TDuzTransparency T) override
    {
        Note("BeginBlending", R, {T});
        return TDuzCanvas3D::BeginBlending(R, T);
    }
    void Rectangle(int X0, int Y0, int X1, int Y1) override
    {
        Note("Rectangle", {X0, Y0, X1, Y1}, {});
        TDuzCanvas3D::Rectangle(X0, Y0, X1, Y1);
    }
    void RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3) override
    {
        Note("RoundRect", {X1, Y1, X2, Y2}, {X3, Y3});
        TDuzCanvas3D::RoundRect(X1, Y1, X2, Y2, X3, Y3);
    }
    void RectangleWithZ(const TRect& Rect, int Z) override
    {
        Note("RectangleWithZ", Rect, {Z});
        TDuzCanvas3D::RectangleWithZ(Rect, Z);
    }
    void RoundRectWithZ(const TRect& R, int X, int Y, int Z) override
    {
        Note("RoundRectWithZ", R, {X, Y, Z});
        TDuzCanvas3D::RoundRectWithZ(R, X, Y, Z);
    }
    // A horizontal plane at height Top: the rectangle repeats Top as its bottom, and the extent in
    // depth is found in v.
    void RectangleY(int Left, int Top, int Right, int Z0, int Z1) override
    {
        Note("RectangleY", {Left, Top, Right, Top}, {Z0, Z1});
        TDuzCanvas3D::RectangleY(Left, Top, Right, Z0, Z1);
    }
    // An upright plane at the x position Left, running into the depth: the rectangle has no width,
    // and v holds the two depths.
    void RectangleZ(int Left, int Top, int Bottom, int Z0, int Z1) override
    {
        Note("RectangleZ", {Left, Top, Left, Bottom}, {Z0, Z1});
        TDuzCanvas3D::RectangleZ(Left, Top, Bottom, Z0, Z1);
    }
    // The parameters come as left, right, top, bottom but are noted in rectangle order. DarkSides
    // becomes 0 or 1 as the third number in v, followed by the corner size.
    void Cube(int Left, int Right, int Top, int Bottom, int Z0, int Z1, bool DarkSides, int RoundSize) override
    {
        Note("Cube", {Left, Top, Right, Bottom}, {Z0, Z1, DarkSides, RoundSize});
        TDuzCanvas3D::Cube(Left, Right, Top, Bottom, Z0, Z1, DarkSides, RoundSize);
    }
    using TDuzCanvas3D::Cube;
    void StretchDraw(const TRect& Rect, TGraphic* Graphic, double Pos, TCanvas3DPlane Plane) override
    {
        // The position is cut to a whole number for comparison, while the base class receives it
        // unchanged.
        Note("StretchDraw", Rect, {int(Pos), int(Plane)});
        TDuzCanvas3D::StretchDraw(Rect, Graphic, Pos, Plane);
    }

private:
    // Operations outside an entity are dropped, so the list holds just what can be tied to a named
    // part of the chart. Callers note before they forward; if a base method draws through another
    // noted method, the outer call comes first in the list.
    void Note(const char* Op, const TRect& R, std::vector<int> V)
    {
        if (!FOpen.empty())
            calls.push_back({Op, FOpen.back(), R, std::move(V)});
    }
    // Names of the entities now open, innermost last, so that nested entities are credited
    // correctly.
    std::vector<QString> FOpen;
};

// A chart of one series with its points in the corners, drawn on a noting canvas.
struct WallChart : ChartFixture {
    // The canvas is handed to the chart and the fixture keeps a plain pointer that it does not
    // delete. Legend, depth and series are fixed here, so that tests differ just in the walls they
    // set up.
    explicit WallChart(bool View3D, bool Full = false)
    {
        canvas = new WallCanvas();
        canvas->Full = Full;
        chart.SetInternalCanvas(canvas);
        chart.SetView3D(View3D);
        chart.Set3DPercent(60);  // a deep chart: walls wide enough to look inside
        chart.Legend()->SetVisible(false);
        AddSeries({0, 10}, {0, 10});
    }
    // Clears the notes first, so that after a second draw the tests see the latest picture alone.
    // Results of Find from before this call must not be used any more. Rect() is to be read after
    // it, since rendering lays out the chart rectangle.
    void Draw()
    {
        canvas->calls.clear();
        canvas->entities.clear();
        image = Render();
    }
    TRect Rect() const { return chart.ChartRect; }
    WallCanvas* canvas = nullptr;
    QImage image;
};

TEST(WallShapes, EachWallDrawsItsPlaneWhereItStands)
{
    struct Case {
        bool view3D;
        bool full;
    };
    // Runs every combination of 2D or 3D with an ordinary or a fully turning canvas. The latter
    // moves walls outwards by a pixel or two, and each wall has its own offset.
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "3D " << c.view3D << ", full rotation " << c.full);
        WallChart fx(c.view3D, c.full);
        fx.chart.RightWall()->SetVisible(true);
        fx.Draw();
        const TRect r = fx.Rect();
        const int w = fx.chart.Width3D;
        const WallCanvas& k = *fx.canvas;
        if (!c.view3D) {
            // In 2D the back wall reaches one pixel beyond the chart rectangle at the right and
            // the bottom. A fully turning canvas gets the same frame, but through the call with a
            // depth, at depth 1.
            const TRect frame{r.Left, r.Top, r.Right + 1, r.Bottom + 1};
            const WallCanvas::Call* back = k.Find(c.full ? "RectangleWithZ" : "Rectangle", QStringLiteral("Back"));
            ASSERT_NE(back, nullptr);
            EXPECT_EQ(back->r, frame);
            if (c.full)
                EXPECT_EQ(back->v, std::vector<int>{1});
            for (const char* wall : {"Left", "Right", "Bottom"})
                EXPECT_EQ(k.Count(QString::fromLatin1(wall)), 0) << wall << " is drawn only in 3D";
            continue;
        }
        // Without depth the front and back positions would coincide and the checks below would
        // prove little.
        ASSERT_GT(w, 0);
        const WallCanvas::Call* back = k.Find("RectangleWithZ", QStringLiteral("Back"));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->r, r);
        // The back wall stands at the chart's depth, one step further back when the canvas turns
        // fully.
        EXPECT_EQ(back->v, std::vector<int>{c.full ? w + 1 : w});
        const WallCanvas::Call* left = k.Find("RectangleZ", QStringLiteral("Left"));
        ASSERT_NE(left, nullptr);
        EXPECT_EQ(left->r, (TRect{c.full ? r.Left - 1 : r.Left, r.Top, c.full ? r.Left - 1 : r.Left, r.Bottom}));
        EXPECT_EQ(left->v, (std::vector<int>{0, w}));
        const WallCanvas::Call* right = k.Find("RectangleZ", QStringLiteral("Right"));
        ASSERT_NE(right, nullptr);
        // Just the horizontal position depends on the canvas. The right wall's depth ends at w + 1
        // in both cases, one more than that of the left wall and the floor.
        EXPECT_EQ(right->r.Left, c.full ? r.Right + 1 : r.Right);
        EXPECT_EQ(right->v, (std::vector<int>{0, w + 1}));
        const WallCanvas::Call* bottom = k.Find("RectangleY", QStringLiteral("Bottom"));
        ASSERT_NE(bottom, nullptr);
        // The floor drops by two pixels on a fully turning canvas, where the side walls move by
        // one.
        EXPECT_EQ(bottom->r, (TRect{r.Left, c.full ? r.Bottom + 2 : r.Bottom, r.Right, c.full ? r.Bottom + 2 : r.Bottom}));
        EXPECT_EQ(bottom->v, (std::vector<int>{0, w}));
    }
}

TEST(WallShapes, ThicknessExtentAndRoundCorners)
{
    {
        SCOPED_TRACE("a half back wall in 2D is not widened at its foot");
        WallChart fx(false);
        fx.chart.BackWall()->SetEndPosition(50);
        fx.Draw();
        const TRect r = fx.Rect();
        const WallCanvas::Call* back = fx.canvas->Find("Rectangle", QStringLiteral("Back"));
        ASSERT_NE(back, nullptr);
        // With a chart rectangle 200 high the wall ends 100 above the bottom. The extra pixel
        // stays at the right but is left out at the bottom, because the wall no longer reaches the
        // foot of the rectangle.
        EXPECT_EQ(back->r, (TRect{r.Left, r.Top, r.Right + 1, r.Bottom - DuzRound(50 * (r.Bottom - r.Top) * 0.01)}));
    }
    {
        SCOPED_TRACE("floor from a quarter to three quarters of the depth");
        WallChart fx(true);
        fx.chart.BottomWall()->SetStartPosition(25);
        fx.chart.BottomWall()->SetEndPosition(75);
        fx.Draw();
        const int w = fx.chart.Width3D;
        const WallCanvas::Call* bottom = fx.canvas->Find("RectangleY", QStringLiteral("Bottom"));
        ASSERT_NE(bottom, nullptr);
        // The far end is measured back from the full depth by the rounded quarter that is left
        // over. A depth of 100 gives 25 and 75.
        EXPECT_EQ(bottom->v, (std::vector<int>{DuzRound(25 * w * 0.01), w - DuzRound(25 * w * 0.01)}));
    }
    {
        SCOPED_TRACE("a thick right wall reaches behind a thick back wall");
        WallChart fx(true);
        fx.chart.RightWall()->SetVisible(true);
        fx.chart.RightWall()->SetSize(10);
        fx.chart.BackWall()->SetSize(5);
        fx.Draw();
        const int w = fx.chart.Width3D;
        // A size above zero turns the plane into a slab, so the wall is looked up as a Cube. Its
        // width is the wall's own size of 10, while its depth is lengthened by the back wall's 5
        // to close the corner between them.
        const WallCanvas::Call* right = fx.canvas->Find("Cube", QStringLiteral("Right"));
        ASSERT_NE(right, nullptr);
        EXPECT_EQ(right->r.Right - right->r.Left, 10);
        EXPECT_EQ(right->v[0], 0);
        EXPECT_EQ(right->v[1], w + 5);
    }
    {
        SCOPED_TRACE("rounded back wall: a rounded plane, then a rounded slab");
        WallChart fx(true);
        fx.chart.BackWall()->SetRoundSize(12);
        // Setting a round size is enough to change the shape style; the rounded drawing calls
        // looked for below depend on that.
        ASSERT_EQ(fx.chart.BackWall()->ShapeStyle(), fosRoundRectangle);
        fx.Draw();
        const int w = fx.chart.Width3D;
        const WallCanvas::Call* plane = fx.canvas->Find("RoundRectWithZ", QStringLiteral("Back"));
        ASSERT_NE(plane, nullptr);
        EXPECT_EQ(plane->r, fx.Rect());
        EXPECT_EQ(plane->v, (std::vector<int>{12, 12, w}));
        // The same chart is drawn again with a thickness. The slab begins at the depth where the
        // plane stood and extends 4 behind it; in v the 1 stands for dark sides and 12 for the
        // corner size.
        fx.chart.BackWall()->SetSize(4);
        fx.Draw();
        const WallCanvas::Call* slab = fx.canvas->Find("Cube", QStringLiteral("Back"));
        ASSERT_NE(slab, nullptr);
        EXPECT_EQ(slab->v, (std::vector<int>{w, w + 4, 1, 12}));
    }
    {
        SCOPED_TRACE("a rounded back wall in 2D");
        WallChart fx(false);
        fx.chart.BackWall()->SetRoundSize(9);
        fx.Draw();
        const WallCanvas::Call* back = fx.canvas->Find("RoundRect", QStringLiteral("Back"));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->v, (std::vector<int>{9, 9}));
    }
    {
        SCOPED_TRACE("a hidden thick left wall that waits gives its room to the floor");
        WallChart fx(true, true);
        fx.chart.LeftWall()->SetSize(10);
        fx.chart.LeftWall()->SetAutoHide(true);
        fx.Draw();
        const WallCanvas::Call* bottom = fx.canvas->Find("RectangleY", QStringLiteral("Bottom"));
        ASSERT_NE(bottom, nullptr);
        // The floor begins 10 further left, exactly the left wall's size.
        EXPECT_EQ(bottom->r.Left, fx.Rect().Left - 10);
    }
}

// On the antialiasing canvas, the canvas a chart starts with, a rounded back wall in an
// orthogonal 3D view has round corners at its depth.
TEST(WallShapes, ARoundedBackWallHasRoundCornersIn3D)
{
    // Uses the plain fixture with a real antialiasing canvas, because the proof here lies in the
    // pixels and not in the calls asked for.
    ChartFixture fx;
    fx.chart.SetInternalCanvas(new TGDIPlusCanvas());
    fx.chart.SetView3D(true);
    fx.chart.Set3DPercent(60);
    fx.chart.Legend()->SetVisible(false);
    fx.AddSeries({0, 10}, {0, 10});
    constexpr TColor kWall = 0x206000;
    TChartBackWall* wall = fx.chart.BackWall();
    // The wall has to be opaque and solidly filled, or its pixels would not match the colour
    // exactly.
    wall->SetTransparent(false);
    wall->Brush()->SetStyle(bsSolid);
    wall->SetColor(kWall);
    wall->SetRoundSize(40);
    const QImage image = fx.Render();
    // Projects the chart rectangle to the back wall's depth. One projected rectangle describes the
    // wall because the view is orthogonal.
    const TRect r = fx.chart.Canvas()->CalcRect3D(fx.chart.ChartRect, fx.chart.Width3D);
    // Three pixels inside the corner is outside the curve even for a radius of 20: the point is 17
    // away from the arc's centre on both axes, about 24 in all.
    EXPECT_NE(ChartFixture::Pixel(image, r.Left + 3, r.Top + 3), kWall) << "the corner is cut";
    // Halfway down the same side the wall is straight, so the same inset must show its colour. The
    // five extra pixels keep the point off the exact middle.
    EXPECT_EQ(ChartFixture::Pixel(image, r.Left + 3, (r.Top + r.Bottom) / 2 + 5), kWall) << "the side is not";
}

// Each row after the first changes one condition of the solid case, so a failure names the
// condition that was ignored. The wall needs no chart for this decision.
TEST(WallShapes, DarkSidesOnlyForAPlainFill)
{
    TBitmap picture(4, 4);
    struct Case {
        const char* name;
        TBrushStyle style;
        bool bitmap;
        bool dark3D;
        bool expected;
    };
    for (const Case& c : {Case{"solid", bsSolid, false, true, true}, Case{"clear brush", bsClear, false, true, false},
                          Case{"brush with a bitmap", bsSolid, true, true, false},
                          Case{"switched off", bsSolid, false, false, false}}) {
        TChartLeftWall wall;
        wall.Brush()->SetStyle(c.style);
        if (c.bitmap)
            wall.Brush()->Image()->SetGraphic(&picture);
        wall.SetDark3D(c.dark3D);
        EXPECT_EQ(wall.ApplyDark3D(), c.expected) << c.name;
    }
}

// What blending saves is the area the wall covers on the screen: its plane projected.
TEST(WallBlending, EachSeeThroughWallBlendsItsProjection)
{
    WallChart fx(true);
    fx.chart.RightWall()->SetVisible(true);
    // A clear wall blends nothing, so the back wall must be made opaque in this sense before its
    // transparency can take effect.
    fx.chart.BackWall()->SetTransparent(false);
    for (TCustomChartWall* wall : std::initializer_list<TCustomChartWall*>{
             fx.chart.BackWall(), fx.chart.LeftWall(), fx.chart.RightWall(), fx.chart.BottomWall()})
        wall->SetTransparency(40);
    fx.Draw();
    TCanvas3D* c = fx.canvas;
    const TRect r = fx.Rect();
    const int w = fx.chart.Width3D;
    // The smallest rectangle round the four projected corners. It is worked out after drawing,
    // with the projection the canvas used for the walls themselves.
    auto quad = [&](TPoint3D a, TPoint3D b, TPoint3D d, TPoint3D e) {
        const TPoint p[4] = {c->Calculate3DPosition(a), c->Calculate3DPosition(b), c->Calculate3DPosition(d),
                             c->Calculate3DPosition(e)};
        return RectFromPolygon(p, 4);
    };
    // Side walls and floor run through the depth from 0 to w, so all four corners are projected.
    // The back wall lies at one depth, and projecting its rectangle is enough.
    const struct {
        const char16_t* entity;
        TRect expected;
    } cases[] = {
        {u"Back", c->RectFromRectZ(r, w)},
        {u"Left", quad({r.Left, r.Top, 0}, {r.Left, r.Top, w}, {r.Left, r.Bottom, w}, {r.Left, r.Bottom, 0})},
        {u"Right", quad({r.Right, r.Top, 0}, {r.Right, r.Top, w}, {r.Right, r.Bottom, w}, {r.Right, r.Bottom, 0})},
        {u"Bottom",
         quad({r.Left, r.Bottom, 0}, {r.Left, r.Bottom, w}, {r.Right, r.Bottom, w}, {r.Right, r.Bottom, 0})},
    };
    for (const auto& row : cases) {
        const QString entity = QString::fromUtf16(row.entity);
        const WallCanvas::Call* blend = fx.canvas->Find("BeginBlending", entity);
        ASSERT_NE(blend, nullptr) << entity.toStdString();
        EXPECT_EQ(blend->r, row.expected) << entity.toStdString();
        EXPECT_EQ(blend->v, std::vector<int>{40}) << entity.toStdString();
    }

    // A clear wall, or one with no transparency, blends nothing.
    fx.chart.LeftWall()->SetTransparent(true);
    // The two walls cover the two reasons to skip blending: the left one keeps its 40 percent but
    // is clear, the floor is filled but has no transparency. The notes are renewed by the draw
    // that follows.
    fx.chart.BottomWall()->SetTransparency(0);
    fx.Draw();
    EXPECT_EQ(fx.canvas->Find("BeginBlending", QStringLiteral("Left")), nullptr);
    EXPECT_EQ(fx.canvas->Find("BeginBlending", QStringLiteral("Bottom")), nullptr);
}

int WallChannel(TColor C, int Shift)
{
    return int((C >> Shift) & 0xFF);
}

// The colour that blending at Transparency percent leaves of Drawn over Behind.
bool IsWallBlend(TColor Seen, TColor Drawn, TColor Behind, int Transparency)
{
    // The weight of what lies behind, out of 256. At 50 percent it is 128; at 40 percent it is 256
    // - 154 = 102.
    const int k = 256 - DuzRound((100 - Transparency) * 2.56);
    for (int shift : {0, 8, 16}) {
        const int d = WallChannel(Drawn, shift), b = WallChannel(Behind, shift);
        // Moves from the drawn channel towards the one behind by that weight. With 96 drawn over
        // 255 at 50 percent, 159 * 128 >> 8 is 79, which gives 175.
        const int expected = d + (((b - d) * k) >> 8);
        // Allows two steps in each channel, so that a different rounding while blending does not
        // fail the test.
        if (std::abs(WallChannel(Seen, shift) - expected) > 2)
            return false;
    }
    return true;
}

// Pads to six digits, so that colours with a low top byte line up in the failure messages.
std::string WallHex(TColor C)
{
    return QString::number(C, 16).rightJustified(6, QLatin1Char('0')).toStdString();
}

// A point inside each wall's projection away from the series, grid lines and the other
// walls: the wall's colour when opaque, what lies behind when hidden, and their mix
// when half see-through.
TEST(WallBlending, AHalfSeeThroughWallShowsWhatLiesBehind)
{
    // The values are used as indexes into the array of walls below, so both must keep the same
    // order.
    enum Which { Back, Left, Right, Bottom };
    constexpr TColor kWall = 0x206000;
    for (const Which which : {Back, Left, Right, Bottom}) {
        SCOPED_TRACE(testing::Message() << "wall " << which);
        // Builds a new chart for every variant, so no setting leaks from one into the next. It
        // returns the colour seen at the probed point and stores that point in at, for the failure
        // messages.
        auto draw = [&](bool visible, int transparency, bool invertBehind, TPoint* at) {
            WallChart fx(true);
            fx.chart.RightWall()->SetVisible(which == Right);
            fx.chart.BackWall()->Brush()->SetStyle(bsSolid);
            // an opaque back wall would stand behind part of the right wall
            fx.chart.BackWall()->SetTransparent(which != Back);
            TCustomChartWall* const walls[] = {fx.chart.BackWall(), fx.chart.LeftWall(), fx.chart.RightWall(),
                                               fx.chart.BottomWall()};
            TCustomChartWall* wall = walls[which];
            wall->SetColor(kWall);
            wall->SetVisible(visible);
            wall->SetTransparency(transparency);
            if (invertBehind)
                wall->Picture()->Filters()->Add(TInvertFilter::StaticClassInfo());
            fx.Draw();
            const TRect r = fx.Rect();
            const int w = fx.chart.Width3D;
            // Shifted three pixels off the middle, to stay clear of a grid line that may run
            // there.
            const int midY = (r.Top + r.Bottom) / 2 + 3, midX = (r.Left + r.Right) / 2 + 3;
            // the back wall's point lies beyond the flat chart rectangle, inside its projection
            const TPoint3D p = which == Back    ? TPoint3D{r.Right - 10, r.Top + 10, w}
                               : which == Left  ? TPoint3D{r.Left, midY, w / 2}
                               : which == Right ? TPoint3D{r.Right, midY, w / 2}
                                                : TPoint3D{midX, r.Bottom, w / 2};
            *at = fx.canvas->Calculate3DPosition(p);
            // Confirms that the projection really carries the point past the flat chart rectangle,
            // where the series and the front of the chart can't cover it.
            if (which == Back)
                EXPECT_GT(at->X, r.Right);
            return ChartFixture::Pixel(fx.image, at->X, at->Y);
        };
        TPoint at;
        const TColor opaque = draw(true, 0, false, &at);
        const TColor behind = draw(false, 0, false, &at);
        const TColor half = draw(true, 50, false, &at);
        // Both checks guard the comparison below: the point must lie on the wall, and the
        // background must differ from the wall's colour, otherwise any mix would look right.
        ASSERT_EQ(opaque, kWall) << "at " << at.X << "," << at.Y;
        ASSERT_NE(behind, kWall);
        EXPECT_TRUE(IsWallBlend(half, kWall, behind, 50))
            << WallHex(half) << " of " << WallHex(kWall) << " over " << WallHex(behind) << " at " << at.X << "," << at.Y;
        if (which == Left) {
            // a picture of filters and no graphic filters what shows through
            const TColor inverted = draw(true, 50, true, &at);
            // The filter turns the background into its complement before the wall is mixed in. A
            // white background would count as black here, halving each channel of the wall's
            // colour. The mask removes the bits above the three channels.
            EXPECT_TRUE(IsWallBlend(inverted, kWall, 0xFFFFFF & ~behind, 50)) << WallHex(inverted);
        }
    }
}

// The back wall's emboss shows around the wall: offset up and left round the flat
// rectangle in 2D and round its projection at the wall's depth in an orthogonal view;
// in perspective round the four projected corners.
TEST(WallShadows, TheBackWallsEmbossShowsAroundIt)
{
    enum View { Flat, Orthogonal, Perspective };
    for (const View view : {Flat, Orthogonal, Perspective}) {
        SCOPED_TRACE(testing::Message() << "view " << view);
        // The two variants differ just in the emboss, so a change at the probed point can come
        // from nothing else. An opaque, unsmoothed black makes the expected pixel exact.
        auto draw = [&](bool emboss, TPoint* at) {
            WallChart fx(view != Flat);
            fx.chart.View3DOptions()->SetOrthogonal(view != Perspective);
            TChartBackWall* wall = fx.chart.BackWall();
            wall->SetTransparent(false);
            wall->Brush()->SetStyle(bsSolid);
            if (emboss) {
                wall->Emboss()->SetVisible(true);
                wall->Emboss()->SetSize(6);
                wall->Emboss()->SetColor(0x000000);
                wall->Emboss()->SetSmooth(false);
                wall->Emboss()->SetTransparency(0);
            }
            fx.Draw();
            const TRect r = fx.Rect();
            const int x = (r.Left + r.Right) / 2 + 5;
            if (view == Perspective) {
                // the projected corners are offset by the sizes whatever the direction
                *at = fx.canvas->Calculate3DPosition(r.Right, (r.Top + r.Bottom) / 2, fx.chart.Width3D);
                // Three pixels is half the emboss size of 6, so the point falls in the middle of
                // the band that sticks out beyond the wall. The other views use the same distance
                // above the top edge.
                at->X += 3;
            } else {
                *at = fx.canvas->Calculate3DPosition(x, r.Top, view != Flat ? fx.chart.Width3D : 0);
                at->Y -= 3;
            }
            return fx.image;
        };
        TPoint at;
        const QImage without = draw(false, &at);
        const QImage with = draw(true, &at);
        // Makes sure the spot is not black to begin with, for instance from a frame or an axis
        // line, which would let the next check pass without an emboss.
        EXPECT_NE(ChartFixture::Pixel(without, at.X, at.Y), 0x000000u);
        EXPECT_EQ(ChartFixture::Pixel(with, at.X, at.Y), 0x000000u) << at.X << "," << at.Y;
    }
}

TEST(WallPictures, SideWallsAndTheFloorStretchTheirPictureOntoTheirPlane)
{
    WallChart fx(true);
    // Plain red in a small bitmap: stretched to any size it stays the same colour, so one pixel is
    // enough to recognise it.
    TBitmap red(8, 8);
    red.Canvas()->Brush()->SetColor(clRed);
    red.Canvas()->FillRect({0, 0, 8, 8});
    fx.chart.RightWall()->SetVisible(true);
    for (TCustomChartWall* wall : std::initializer_list<TCustomChartWall*>{
             fx.chart.LeftWall(), fx.chart.RightWall(), fx.chart.BottomWall()})
        wall->Picture()->SetGraphic(&red);
    fx.Draw();
    const TRect r = fx.Rect();
    const int w = fx.chart.Width3D;
    // For the side walls the rectangle's horizontal axis is the depth, from 0 to w, and pos is the
    // x position. For the floor the vertical axis is the depth and runs backwards: the top is w,
    // so the picture's upper edge lies at the back.
    const struct {
        const char16_t* entity;
        TRect rect;
        int pos;
        TCanvas3DPlane plane;
    } cases[] = {{u"Left", {0, r.Top, w, r.Bottom}, r.Left, cpX},
                 {u"Right", {0, r.Top, w, r.Bottom}, r.Right, cpX},
                 {u"Bottom", {r.Left, w, r.Right, 0}, r.Bottom, cpY}};
    for (const auto& c : cases) {
        const QString entity = QString::fromUtf16(c.entity);
        const WallCanvas::Call* call = fx.canvas->Find("StretchDraw", entity);
        ASSERT_NE(call, nullptr) << entity.toStdString();
        EXPECT_EQ(call->r, c.rect) << entity.toStdString();
        EXPECT_EQ(call->v, (std::vector<int>{c.pos, int(c.plane)})) << entity.toStdString();
    }
    // the picture covers the plane: the left wall's middle shows red
    const TPoint mid = fx.canvas->Calculate3DPosition(r.Left, (r.Top + r.Bottom) / 2, w / 2);
    EXPECT_EQ(ChartFixture::Pixel(fx.image, mid.X, mid.Y), TColor(clRed));
}

// Notes what a wall hands over instead of drawing it. Value and transparency start at -1, which
// tells an untouched block from one that was given 0.
class NotingBlock : public TVisualBlock {
public:
    NotingBlock() : TVisualBlock(nullptr) {}
    void DrawBlock(TDuzCanvas*, TDuzPen* Pen, TDuzBrush* Brush, int Value, TColor Color, int Transparency) override
    {
        ++draws;
        pen = Pen;
        brush = Brush;
        value = Value;
        color = Color;
        transparency = Transparency;
    }
    void Repaint() override {}
    int draws = 0;
    TDuzPen* pen = nullptr;
    TDuzBrush* brush = nullptr;
    int value = -1;
    TColor color = 0;
    int transparency = -1;
};

TEST(WallBlocks, AWallWithABlockHandsItsPlaceAndDrawsNothingItself)
{
    WallChart fx(true);
    NotingBlock left, back;
    // Sizes 6 and 4 differ so that the two thicknesses can't be confused in the placement checks
    // below.
    fx.chart.LeftWall()->Visual = &left;
    fx.chart.LeftWall()->SetSize(6);
    fx.chart.LeftWall()->SetTransparency(30);
    fx.chart.BackWall()->Visual = &back;
    fx.chart.BackWall()->SetSize(4);
    fx.Draw();
    const TRect r = fx.Rect();
    const int w = fx.chart.Width3D;
    for (const char16_t* name : {u"Left", u"Back"}) {
        const QString entity = QString::fromUtf16(name);
        // The entity is still opened, and opened with the block, but no wall operation may be
        // noted inside it, blending included: the transparency goes to the block as a number.
        EXPECT_EQ(fx.canvas->Count(entity), 0) << entity.toStdString();
        EXPECT_EQ(fx.canvas->BlockOf(entity), entity == QStringLiteral("Left") ? &left : &back);
    }
    EXPECT_EQ(left.draws, 1);
    EXPECT_EQ(left.pen, fx.chart.LeftWall()->Pen());
    EXPECT_EQ(left.brush, fx.chart.LeftWall()->Brush());
    EXPECT_EQ(left.value, 0);
    EXPECT_EQ(left.color, fx.chart.LeftWall()->Color());
    EXPECT_EQ(left.transparency, 30);
    // the left wall's slab: (L - Size .. L) across the depth 0 .. W
    EXPECT_FLOAT_EQ(left.Size()->X(), 6);
    // A location is the centre of the slab. Six wide and ending at the chart's left edge, its
    // centre is 3 to the left of that edge. The block's Y axis is the depth.
    EXPECT_FLOAT_EQ(left.Location()->X(), r.Left - 3);
    EXPECT_FLOAT_EQ(left.Size()->Y(), float(w));
    EXPECT_EQ(back.draws, 1);
    // the back wall's slab reaches from W to W + Size, widened by the left wall
    EXPECT_FLOAT_EQ(back.Size()->Y(), 4);
    // Four deep from w, so the centre is at w + 2. In width the slab also covers the left wall's
    // 6, which closes the corner behind it.
    EXPECT_FLOAT_EQ(back.Location()->Y(), w + 2);
    EXPECT_FLOAT_EQ(back.Size()->X(), float(r.Right - (r.Left - 6)));
}

TEST(ChartTitles, PlacesOfTitlesAndTheSpaceTheyTake)
{
    {
        SCOPED_TRACE("spanning the chart less the side margins");
        ChartFixture fx(500, 300);
        fx.AddSeries({0, 1}, {0, 1});
        // A border would add to the margins, and the numbers below count on there being none: 500
        // less 10 at either side leaves 480.
        ASSERT_EQ(fx.chart.BorderSize(), 0);
        fx.chart.Title()->SetCaption(QStringLiteral("T"));
        fx.chart.Title()->SetAdjustFrame(false);
        fx.Render();
        EXPECT_EQ(fx.chart.Title()->ShapeBounds.Left, 10);
        EXPECT_EQ(fx.chart.Title()->Width(), 480);
    }
    {
        SCOPED_TRACE("a centred title wider than the left half starts at the margin");
        ChartFixture fx(200, 300);
        fx.AddSeries({0, 1}, {0, 1});
        fx.chart.Legend()->SetVisible(false);
        fx.chart.Title()->SetCaption(QStringLiteral("A title far wider than the left half of this chart"));
        fx.Render();
        EXPECT_EQ(fx.chart.Title()->ShapeBounds.Left, 4);
    }
    {
        SCOPED_TRACE("a foot keeps its margin from the chart");
        ChartFixture fx;
        fx.AddSeries({0, 1}, {0, 1});
        fx.chart.Foot()->SetCaption(QStringLiteral("F"));
        fx.chart.Foot()->Pen()->SetWidth(1);
        fx.Render();
        // drawn alone, as the axes take their room from the chart rectangle after it
        fx.chart.ChartRect = {0, 0, 400, 300};
        fx.chart.Foot()->DrawTitle();
        EXPECT_EQ(fx.chart.ChartRect.Bottom, fx.chart.Foot()->ShapeBounds.Top - 5);
    }
}

// Right and bottom edges belong to the title, so the corner (50, 40) counts while (30, 41), one
// below, does not. Once hidden, even a point in the middle is refused.
TEST(ChartTitles, AClickCountsOnTheEdgesOfAShownTitle)
{
    TChartTitle title;
    title.SetCaption(QStringLiteral("T"));
    title.ShapeBounds = {10, 20, 50, 40};
    const struct {
        TPoint at;
        bool inside;
    } cases[] = {{{10, 20}, true}, {{50, 40}, true}, {{30, 30}, true}, {{9, 30}, false}, {{30, 41}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(title.Clicked(c.at), c.inside) << c.at.X << "," << c.at.Y;
    title.SetVisible(false);
    EXPECT_FALSE(title.Clicked(TPoint{30, 30}));
}

TEST(ChartTitles, TextSplitsIntoLinesAtEveryKindOfBreak)
{
    // A carriage return followed by a line feed is one break, not two. A break at the end adds no
    // empty line after it, yet a text of just one break holds one empty line, and an empty text
    // has none.
    const struct {
        QString text;
        QStringList lines;
    } cases[] = {
        {QStringLiteral("a\r\nb"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("a\nb"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("a\rb"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("a\r\n"), {QStringLiteral("a")}},
        {QStringLiteral("\r\n"), {QString()}},
        {QString(), {}},
    };
    for (const auto& c : cases) {
        TChartTitle title;
        title.SetText(c.text);
        EXPECT_EQ(title.Lines(), c.lines) << c.text.toStdString();
        // SetCaption is compared by its first line alone. The empty text is left out, because
        // first() must not be called on an empty list.
        TChartTitle captioned;
        captioned.SetCaption(c.text);
        if (!c.text.isEmpty())
            EXPECT_EQ(captioned.Lines().first(), c.lines.value(0)) << c.text.toStdString();
    }
}

}  // namespace
}  // namespace duz::enginetest
