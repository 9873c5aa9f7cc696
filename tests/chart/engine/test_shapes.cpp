// Shapes and text shapes: outline, transparency, rotation, callout geometry, children
// layout, margins and the text lines drawn inside.
#include "EngineFixture.h"

#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/canvas/DuzStream.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/Filters.h"
#include "chart/engine/DuzPanelExtended.h"
#include "chart/engine/DuzShape.h"
#include "chart/engine/TextShape.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace duz {
namespace {

using enginetest::PanelOnRecorder;

TEST(ShapeSettings, RoundSizeSwitchesToRoundedOnlyForPositiveSizes)
{
    TDuzShape shape;
    // Zero is a valid size but asks for no rounding, so the style stays a rectangle. A positive
    // size changes the style by itself.
    shape.SetRoundSize(0);
    EXPECT_EQ(shape.ShapeStyle(), fosRectangle);
    shape.SetRoundSize(5);
    EXPECT_EQ(shape.ShapeStyle(), fosRoundRectangle);
}

TEST(ShapeSettings, ChangesRepaintThePanelOnlyWhenTheValueChanges)
{
    PanelOnRecorder f;
    TDuzShape shape(&f.Panel());
    // The colour is set to red before the mark is cleared, so that setting red again below is a
    // change to the same value.
    shape.SetColor(clRed);
    auto& canvas = static_cast<TDuzCanvas3D&>(f.Canvas());
    canvas.IKeepBitmap = false;
    // The panel's canvas is marked dirty by Invalidate; drawing clears the mark.
    canvas.ShowImage(nullptr, nullptr, {0, 0, 1, 1});
    ASSERT_FALSE(canvas.Dirty());
    shape.SetColor(clRed);
    EXPECT_FALSE(canvas.Dirty());
    shape.SetColor(clBlue);
    EXPECT_TRUE(canvas.Dirty());
}

TEST(ShapeDrawing, TransparentShapeDrawsNoOutlineButStillItsChildrenAndBlend)
{
    PanelOnRecorder f;
    TDuzShape shape(&f.Panel());
    shape.SetTransparent(true);
    // Transparency and a shadow are both switched on so that the drawing passes through the blend
    // and the shadow while the shape itself is transparent. Neither may bring the outline back.
    shape.SetTransparency(30);
    shape.Shadow()->SetVisible(true);
    shape.Shadow()->SetSize(4);
    TDuzShapeItem* child = shape.Children()->Add();
    // New children are transparent, so this has to be switched off or the child would draw no
    // rectangle either.
    child->Shape()->SetTransparent(false);
    child->Shape()->ShapeBounds = {0, 0, 20, 10};
    shape.ShapeBounds = {10, 10, 110, 60};
    f.Canvas().ClearLog();
    shape.Draw();
    const auto rects = f.Canvas().CallsOf(QStringLiteral("Rectangle"));
    ASSERT_EQ(rects.size(), 1u);  // only the child
    // The child's 20 by 10 box is moved to the parent's top left corner: {0, 0, 20, 10} becomes
    // {10, 10, 30, 20}.
    EXPECT_EQ(rects[0].Args, (std::vector<double>{10, 10, 30, 20}));
}

// Children are placed by moving them, which repaints the panel as any move does; while a
// chart draws, its panel does not repaint itself, so drawing asks for no new paint.
TEST(ShapeChildren, ChildrenArePlacedByMovingThem)
{
    PanelOnRecorder f;
    TDuzShape shape(&f.Panel());
    TDuzShapeItem* child = shape.Children()->Add();
    child->Shape()->ShapeBounds = {0, 0, 20, 10};
    shape.ShapeBounds = {10, 10, 110, 60};
    auto& canvas = static_cast<TDuzCanvas3D&>(f.Canvas());
    canvas.IKeepBitmap = false;
    // The first pass stands for a chart that is drawing, with AutoRepaint off, and the second for
    // a shape drawn on its own. In the second pass the child already sits at its final place, yet
    // drawing still marks the canvas, so the placing does not depend on the position having
    // changed.
    for (const bool drawing : {true, false}) {
        canvas.ShowImage(nullptr, nullptr, {0, 0, 1, 1});
        ASSERT_FALSE(canvas.Dirty());
        f.Panel().AutoRepaint = !drawing;
        shape.Draw();
        EXPECT_EQ(canvas.Dirty(), !drawing) << drawing;
        EXPECT_EQ(child->Shape()->ShapeBounds, (TRect{10, 10, 30, 20})) << drawing;
    }
}

// A picture with filters and no graphic filters what shows through a see-through shape.
TEST(ShapeDrawing, PictureFiltersWithoutAGraphicWorkOnTheBackgroundUnderABlend)
{
    // Paints a white background, draws a white shape at 50 % transparency over it and returns the
    // pixel at (30, 25), well inside the box {10, 10, 60, 40}. With white on white, a different
    // result can come only from the filter.
    auto centre = [](bool withFilter, bool transparent) {
        PanelOnRecorder f;
        auto& canvas = f.Canvas();
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(clWhite);
        canvas.Pen()->SetStyle(psClear);
        canvas.FillRect({0, 0, 100, 100});
        TDuzShape shape(&f.Panel());
        shape.SetColor(clWhite);
        // The pen is hidden so that no outline colour mixes into the result.
        shape.Pen()->SetVisible(false);
        shape.SetTransparency(50);
        shape.SetTransparent(transparent);
        if (withFilter)
            shape.Picture()->Filters()->Add(TInvertFilter::StaticClassInfo());
        shape.ShapeBounds = {10, 10, 60, 40};
        shape.Draw();
        return f.Pixel(30, 25);
    };
    EXPECT_EQ(centre(false, false), clWhite);
    const TColor filtered = centre(true, false);
    // Half white over black lies near 0x80. The limits 0x60 and 0xA0 leave room for rounding and
    // still exclude an unfiltered white and a plain black.
    EXPECT_GT(GetRValue(filtered), 0x60);
    EXPECT_LT(GetRValue(filtered), 0xA0) << "white over the inverted (black) background at 50 %";
    EXPECT_EQ(centre(true, true), clWhite) << "a transparent shape leaves the background alone";
}

TEST(ShapeDrawing, OutlineFollowsTheShapeStyle)
{
    // Each style is matched with the name of the canvas call that the recorder is expected to log
    // exactly once.
    struct Case {
        TChartObjectShapeStyle style;
        const char* op;
    };
    for (const Case& c : {Case{fosRectangle, "Rectangle"}, Case{fosEllipse, "Ellipse"},
                          Case{fosRoundRectangle, "RoundRect"}}) {
        PanelOnRecorder f;
        TDuzShape shape(&f.Panel());
        shape.SetShapeStyle(c.style);
        shape.ShapeBounds = {5, 5, 45, 25};
        shape.Draw();
        EXPECT_EQ(f.Canvas().Count(QString::fromLatin1(c.op)), 1) << c.op;
    }
}

TEST(ShapeDrawing, RotatedShapeIsAPolygonWithoutBevel)
{
    PanelOnRecorder f;
    TDuzShape shape(&f.Panel());
    // The bevel is set for both drawings. It shows in the second one as a RoundRect call, while
    // the rotated one must give a polygon alone.
    shape.SetBevel(bvRaised);
    shape.ShapeBounds = {10, 10, 110, 50};
    f.Canvas().ClearLog();
    // The angle is passed to this Draw call and the shape's own angle is not touched, so the next
    // call can draw the same shape unrotated.
    shape.Draw(&f.Panel(), shape.ShapeBounds, 90, 0);
    EXPECT_EQ(f.Canvas().Count(QStringLiteral("Polygon")), 1);
    EXPECT_EQ(f.Canvas().Count(QStringLiteral("Rectangle")), 0);
    f.Canvas().ClearLog();
    shape.Draw(&f.Panel(), shape.ShapeBounds, 0, 0);
    EXPECT_EQ(f.Canvas().Count(QStringLiteral("RoundRect")), 1) << "the bevel of an unrotated shape";
}

TEST(ShapeChildren, NewChildIsOfTheOwnersChildClassAndTransparent)
{
    PanelOnRecorder f;
    TDuzShape plain(&f.Panel());
    TCustomTextShape text(&f.Panel());
    // Going through the base pointer makes Children and GetChildClass answer for the real type of
    // each owner.
    for (TDuzCustomShape* owner : {static_cast<TDuzCustomShape*>(&plain), static_cast<TDuzCustomShape*>(&text)}) {
        TDuzCustomShape* child = owner->Children()->Add()->Shape();
        EXPECT_STREQ(child->ClassInfo().Name, owner->GetChildClass().Name);
        EXPECT_EQ(child->ParentChart(), &f.Panel());
        // The value and its default are both true, so a new child starts out at its default and
        // not as a changed shape.
        EXPECT_TRUE(child->Transparent());
        EXPECT_TRUE(child->DefaultTransparent);
    }
    // The class name was compared above. The cast also proves that the child of a text shape is a
    // text shape in C++ terms and can hold text.
    EXPECT_NE(dynamic_cast<TCustomTextShape*>(text.Children()->Items(0)->Shape()), nullptr);
}

TEST(ShapeSettings, TheGradientIsStoredOnceInsideTheBrush)
{
    TDuzShape shape;
    // The gradient is reached through the shape here, but its stored name must run through the
    // brush.
    shape.Gradient()->SetVisible(true);
    const QStringList names = StoredPropertyNames(&shape);
    EXPECT_TRUE(names.contains(QStringLiteral("Brush.Gradient.Visible"))) << names.join(' ').toStdString();
    // The pattern is anchored at the start, so Brush.Gradient.Visible does not match. It finds
    // just a second copy stored directly under the shape.
    EXPECT_TRUE(names.filter(QRegularExpression(QStringLiteral("^Gradient\\b"))).isEmpty())
        << names.join(' ').toStdString();
}

// A shape whose brush is of another class: the zoom rectangle's brush, clear by default.
class TClearBrushShape : public TDuzShape {
public:
    using TDuzShape::TDuzShape;

protected:
    const TClassInfo& GetBrushClass() const override { return TDuzZoomBrush::StaticClassInfo(); }
};

// A base whose constructor already sets its brush, and a descendant asking for another class.
class TRedBrushShape : public TDuzShape {
public:
    // While this constructor runs, the object is not yet of a descendant's type, so a virtual call
    // from here cannot reach a descendant's GetBrushClass. The brush made by this line is
    // therefore a plain one.
    explicit TRedBrushShape(TCustomDuzPanel* AOwner = nullptr) : TDuzShape(AOwner) { Brush()->SetColor(clRed); }
};
// Its base has already made a plain red brush before this class' override can take effect, so the
// brush has to be exchanged later without losing the red.
class TRedClearBrushShape : public TRedBrushShape {
public:
    using TRedBrushShape::TRedBrushShape;

protected:
    const TClassInfo& GetBrushClass() const override { return TDuzZoomBrush::StaticClassInfo(); }
};

TEST(ShapeBrushClass, TheShapeMakesItsBrushOfTheClassItAsksFor)
{
    PanelOnRecorder f;
    TClearBrushShape shape(&f.Panel());
    // Class descriptions are compared by address: there is one such object per class, so equal
    // addresses mean the very same class.
    ASSERT_EQ(&shape.Brush()->ClassInfo(), &TDuzZoomBrush::StaticClassInfo());
    EXPECT_EQ(shape.Brush()->Style(), bsClear) << "the brush class' own default";
    EXPECT_EQ(&TDuzShape().Brush()->ClassInfo(), &TDuzBrush::StaticClassInfo()) << "a plain shape";

    // the brush repaints the shape's panel
    auto& canvas = static_cast<TDuzCanvas3D&>(f.Canvas());
    // A brush made through GetBrushClass must be wired to the panel like an ordinary one. After
    // the mark is cleared, a colour change on the brush alone has to set it again.
    canvas.IKeepBitmap = false;
    canvas.ShowImage(nullptr, nullptr, {0, 0, 1, 1});
    ASSERT_FALSE(canvas.Dirty());
    shape.Brush()->SetColor(clBlue);
    EXPECT_TRUE(canvas.Dirty());

    // copying settings keeps the class
    TDuzShape plain;
    plain.Brush()->SetColor(clGreen);
    plain.Brush()->SetStyle(bsSolid);
    // Assign copies the values into the brush that is there. Colour and style come across, and
    // bsSolid replaces the clear default, but the brush object's class stays.
    shape.Assign(&plain);
    EXPECT_EQ(&shape.Brush()->ClassInfo(), &TDuzZoomBrush::StaticClassInfo());
    EXPECT_EQ(shape.Brush()->Color(), clGreen);
    EXPECT_EQ(shape.Brush()->Style(), bsSolid);

    // a brush a base's constructor made gives way to the class asked for, keeping its settings
    TRedClearBrushShape derived;
    // By the time Brush is called here the object is complete, so the override counts and the
    // brush is of the wanted class, with the red set by the base constructor.
    EXPECT_EQ(&derived.Brush()->ClassInfo(), &TDuzZoomBrush::StaticClassInfo());
    EXPECT_EQ(derived.Brush()->Color(), clRed);
    EXPECT_EQ(&TRedBrushShape().Brush()->ClassInfo(), &TDuzBrush::StaticClassInfo());
}

TEST(ShapeGeometry, RectToFourPointsRotatesAboutTheCentre)
{
    TFourPoints p;
    // Corner (0, 0) has dx = -50 and dy = -20. With cos 0 and sin 1 it becomes (-20, 50) from the
    // centre, which is (30, 70). The box of 100 by 40 thus ends up 40 wide, from 30 to 70, and 100
    // high, from -30 to 70.
    RectToFourPoints({0, 0, 100, 40}, 90, p);
    // (dx, dy) -> (dx cos + dy sin, -dx sin + dy cos) about (50, 20)
    EXPECT_EQ(p[0], (TPoint{30, 70}));
    EXPECT_EQ(p[1], (TPoint{30, -30}));
    EXPECT_EQ(p[2], (TPoint{70, -30}));
    EXPECT_EQ(p[3], (TPoint{70, 70}));
}

TEST(ShapeGeometry, HitTestUsesTheRotatedOutline)
{
    TDuzShape shape;
    // The centre is (50, 10). Turned by 90 degrees, the box covers X 40 to 60 and Y -40 to 60.
    const TRect r{0, 0, 100, 20};
    EXPECT_TRUE(shape.ClickedShape({100, 20}, r));  // edges included
    EXPECT_FALSE(shape.ClickedShape({101, 20}, r));
    shape.SetAngle(90);
    EXPECT_FALSE(shape.ClickedShape({95, 10}, r));  // outside once rotated upright
    // This point lies below the unrotated box, whose Y ends at 20, so a hit proves that the
    // rotated outline is used and not the rectangle passed in.
    EXPECT_TRUE(shape.ClickedShape({50, 50}, r));
}

TEST(ShapeGeometry, CalcBoundsStacksOrLinesUpVisibleChildren)
{
    struct Case {
        TDuzShapeLayout layout;
        int width, height;
    };
    // Stacked, the visible children give the larger width, 30, and the summed height 10 + 15 = 25.
    // Side by side they give 30 + 20 = 50 and the larger height, 15.
    for (const Case& c : {Case{slTopBottom, 30, 25}, Case{slLeftRight, 50, 15}}) {
        PanelOnRecorder f;
        TDuzShape shape(&f.Panel());
        shape.SetChildLayout(c.layout);
        // The shape starts with no size and away from the origin, so the width and height checked
        // below can come only from the children.
        shape.ShapeBounds = {7, 9, 7, 9};
        TDuzShapeItem* a = shape.Children()->Add();
        TDuzShapeItem* b = shape.Children()->Add();
        TDuzShapeItem* hidden = shape.Children()->Add();
        // Automatic size is off so that measuring keeps the boxes set here instead of working out
        // new ones.
        for (auto* item : {a, b, hidden})
            item->Shape()->SetAutoSize(false);
        a->Shape()->ShapeBounds = {0, 0, 30, 10};
        b->Shape()->ShapeBounds = {0, 0, 20, 15};
        // At 90 by 90 the hidden child would show in either layout if it were counted.
        hidden->Shape()->ShapeBounds = {0, 0, 90, 90};
        hidden->Shape()->SetVisible(false);
        shape.CalcBounds(&f.Panel());
        EXPECT_EQ(shape.Width(), c.width) << int(c.layout);
        EXPECT_EQ(shape.Height(), c.height) << int(c.layout);
    }
}

// --- callout ------------------------------------------------------------------------------

TEST(ShapeCallout, BottomPointerOfTheExample)
{
    TShapeCallout callout;
    callout.SetSide(csBottom);
    const TRect r{100, 200, 200, 240};
    // The corner size is 0, so the outline has straight corners. Only the Line steps are compared;
    // the step that places the pen at the start is left out.
    const auto ops = callout.PathOps(r, 0);
    std::vector<std::pair<double, double>> lines;
    for (const auto& op : ops)
        if (op.K == TShapeCallout::PathOp::Line)
            lines.push_back({op.A[0], op.A[1]});
    // right edge down, then base end, tip, base start, back to the left corner
    const std::vector<std::pair<double, double>> expected{
        {200, 200}, {200, 240}, {160, 240}, {150, 250}, {140, 240}, {100, 240}};
    // The pointer sits in the middle of the side, at X 150. Its base runs from 160 back to 140
    // because the bottom is drawn from right to left, and its tip is 10 below the box, at Y 250.
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(ops.back().K, TShapeCallout::PathOp::Close);
}

// With rounded corners the pointer's side starts where the previous corner's arc ended, so
// the outline runs on clockwise without a gap: left to right along the top, right to left
// along the bottom, bottom to top on the left, top to bottom on the right.
TEST(ShapeCallout, RoundedSideStartsWhereTheCornerEnds)
{
    const TRect r{0, 0, 100, 40};
    // start and end are the two ends of the chosen side once the corners, 10 in size, are cut off.
    // For the bottom of a box 100 wide that is from X 90 to X 10.
    const struct {
        TShapeCalloutSide side;
        std::pair<double, double> start, end;
    } cases[] = {{csTop, {10, 0}, {90, 0}},
                 {csBottom, {90, 40}, {10, 40}},
                 {csRight, {100, 10}, {100, 30}},
                 {csLeft, {0, 30}, {0, 10}}};
    for (const auto& c : cases) {
        TShapeCallout callout;
        callout.SetSide(c.side);
        const auto ops = callout.PathOps(r, 10);
        // The first Move marks where the chosen side starts. The assertion keeps the indexing
        // below inside the list should there be none.
        std::size_t i = 0;
        while (i < ops.size() && ops[i].K != TShapeCallout::PathOp::Move)
            ++i;
        ASSERT_LT(i, ops.size()) << int(c.side);
        EXPECT_EQ(std::make_pair(ops[i].A[0], ops[i].A[1]), c.start) << int(c.side);
        std::size_t j = i + 1;
        // Walks over the unbroken run of lines, which takes in the pointer, and stops at the last
        // one before another kind of step. That point must be where the next corner begins.
        while (j + 1 < ops.size() && ops[j + 1].K == TShapeCallout::PathOp::Line)
            ++j;
        EXPECT_EQ(std::make_pair(ops[j].A[0], ops[j].A[1]), c.end) << int(c.side);
    }
}

// One pointer per case: the side, its position along that side in percent, and the point where the
// tip must lie on a box of 100 by 40.
struct CalloutCase {
    const char* name;
    TShapeCalloutSide side;
    int position;
    std::pair<double, double> tip;
};

class CalloutTips : public ::testing::TestWithParam<CalloutCase> {};

TEST_P(CalloutTips, TipLiesOutsideTheChosenSide)
{
    const CalloutCase& c = GetParam();
    TShapeCallout callout;
    callout.SetSide(c.side);
    callout.SetPosition(c.position);
    const TRect r{0, 0, 100, 40};
    std::vector<std::pair<double, double>> points;
    for (const auto& op : callout.PathOps(r, 0))
        if (op.K == TShapeCallout::PathOp::Line)
            points.push_back({op.A[0], op.A[1]});
    // Only the presence of the tip among the line ends is checked. The order of the points is
    // covered by the bottom pointer example above.
    EXPECT_NE(std::find(points.begin(), points.end(), c.tip), points.end()) << c.name;
}

// The tip stands 10 above or below the box and 25 to its left or right, a quarter of the height 40
// and of the width 100. At positions 0 and 100 it stays at X 10 and 90 instead of reaching the
// corners, as the base needs room on both sides. The names become part of the test names, so they
// must be unique and hold just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Sides, CalloutTips,
    ::testing::Values(CalloutCase{"top", csTop, 50, {50, -10}}, CalloutCase{"right", csRight, 50, {125, 20}},
                      CalloutCase{"left", csLeft, 50, {-25, 20}}, CalloutCase{"bottom", csBottom, 50, {50, 50}},
                      // the base is pushed back inside the side near its ends
                      CalloutCase{"bottomAtStart", csBottom, 0, {10, 50}},
                      CalloutCase{"bottomAtEnd", csBottom, 100, {90, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShapeCallout, DrawnInTwoDimensionsAsAPathInsteadOfTheRectangle)
{
    PanelOnRecorder f;
    TDuzShape shape(&f.Panel());
    // Choosing a side is enough to replace the rectangle with the callout's path.
    shape.ShapeCallout()->SetSide(csBottom);
    shape.SetColor(clRed);
    // The box ends at Y 50 and the pointer's tip is at (60, 60). At Y 55 the pointer is half as
    // wide as its base, so (60, 55) falls inside it and (30, 55) well outside.
    shape.ShapeBounds = {10, 10, 110, 50};
    shape.Draw();
    EXPECT_EQ(f.Canvas().Count(QStringLiteral("Rectangle")), 0);
    // inside the pointer below the box, and outside it beside the pointer
    EXPECT_EQ(f.Pixel(60, 55), clRed);
    EXPECT_EQ(f.Pixel(30, 55), clWhite);
}

// --- margins and text ---------------------------------------------------------------------

struct MarginCase {
    const char* name;
    TMarginUnits units;
    // Inputs that a unit does not use are left at 0 in the font and size cases, so a result that
    // came from the wrong input would show as a zero margin.
    int width, height, fontSize;
    TRect expected;
};

class MarginUnitsTest : public ::testing::TestWithParam<MarginCase> {};

TEST_P(MarginUnitsTest, Calculate)
{
    const MarginCase& c = GetParam();
    TMargins m;
    m.SetUnits(c.units);
    m.Calculate(c.width, c.height, c.fontSize);
    // Size holds the computed margins as left, top, right and bottom, in that order.
    EXPECT_EQ(m.Size(), c.expected);
}

// The margins are left at their defaults, 10 at the sides and 5 at the top and bottom; the unit
// decides what these mean. Of a font size of 20 they give 2 and 1 as percentages, as pixels they
// stay 10 and 5, and of a size of 200 by 100 they give 20 and 5.
INSTANTIATE_TEST_SUITE_P(
    Units, MarginUnitsTest,
    ::testing::Values(MarginCase{"percentOfFont", maPercentFont, 0, 0, 20, {2, 1, 2, 1}},
                      MarginCase{"pixels", maPixels, 0, 0, 20, {10, 5, 10, 5}},
                      MarginCase{"percentOfSize", maPercentSize, 200, 100, 0, {20, 5, 20, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextShape, MarginStoredOnlyWhenDifferentFromItsDefault)
{
    TMargins m;
    // The property is looked up by its stored name, and the assertion guards the dereferences that
    // follow.
    const TPropInfo* left = m.ClassInfo().FindProperty(u"Left");
    ASSERT_NE(left, nullptr);
    EXPECT_FALSE(PropShouldBeWritten(m, *left));
    // The default is 10, so 11 is the smallest change that makes the value worth writing.
    m.SetLeft(11);
    EXPECT_TRUE(PropShouldBeWritten(m, *left));
}

TEST(TextShape, TransparentBoxHasNoMargins)
{
    PanelOnRecorder f;
    TCustomTextShape shape(&f.Panel());
    shape.SetText(QStringLiteral("Text"));
    shape.SetTransparent(true);
    shape.CalcBounds(&f.Panel());
    // An empty TRect means zero on all four sides, although the margins' own defaults are not
    // zero.
    EXPECT_EQ(shape.Margins()->Size(), TRect{});
}

TEST(TextShape, LinesAreDrawnOneLetterHeightApartAndLineFeedsIgnored)
{
    PanelOnRecorder f;
    TCustomTextShape shape(&f.Panel());
    shape.SetTransparent(true);
    // The carriage return splits the lines and the line feed after it is dropped. Were both to
    // split, there would be a third, empty line; were the line feed kept, it would be part of the
    // second text.
    shape.SetText(QStringLiteral("a\r\nb"));
    shape.CalcBounds(&f.Panel());
    // Measuring comes first because Draw uses the lines that it found, and the log is cleared
    // after it so that only calls from the drawing are counted.
    f.Canvas().ClearLog();
    shape.Draw(&f.Panel(), {0, 0, 100, 60}, 0, 0);
    const auto texts = f.Canvas().CallsOf(QStringLiteral("TextOut"));
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].Text, QStringLiteral("a"));
    EXPECT_EQ(texts[1].Text, QStringLiteral("b"));
    // Args[1] is the vertical position of a TextOut call, so the difference is the distance
    // between the two lines.
    EXPECT_EQ(texts[1].Args[1] - texts[0].Args[1], f.Canvas().TextHeight(QStringLiteral("W")));
}

// A text shape draws the lines its last measuring found: an empty text has none, and a
// text drawn before it was measured draws nothing.
TEST(TextShape, DrawsTheLinesItsMeasuringFound)
{
    // The last case has an empty line between two returns. It leads to no TextOut call, so just a
    // and b are recorded.
    const struct {
        const char* text;
        bool measured;
        QStringList drawn;
    } cases[] = {
        {"", true, {}},
        {"x", false, {}},
        {"x", true, {QStringLiteral("x")}},
        {"a\r\rb", true, {QStringLiteral("a"), QStringLiteral("b")}},
    };
    for (const auto& c : cases) {
        PanelOnRecorder f;
        TCustomTextShape shape(&f.Panel());
        shape.SetText(QString::fromLatin1(c.text));
        if (c.measured)
            shape.CalcBounds(&f.Panel());
        f.Canvas().ClearLog();
        shape.Draw(&f.Panel(), {0, 0, 50, 40}, 0, 0);
        QStringList drawn;
        for (const auto& call : f.Canvas().CallsOf(QStringLiteral("TextOut")))
            drawn << call.Text;
        EXPECT_EQ(drawn, c.drawn) << c.text << " measured " << c.measured;
    }
}

TEST(TextShape, RotatedTextIsClippedOnlyWithATextOffset)
{
    PanelOnRecorder f;
    TCustomTextShape shape(&f.Panel());
    // With automatic size off, the text has to stay within the box given to Draw and is clipped to
    // it when it is not rotated.
    shape.SetAutoSize(false);
    shape.SetText(QStringLiteral("x"));
    shape.CalcBounds(&f.Panel());
    shape.Draw(&f.Panel(), {0, 0, 50, 20}, 0, 0);
    EXPECT_EQ(f.Canvas().Count(QStringLiteral("ClipRectangle")), 1);
    f.Canvas().ClearLog();
    shape.Draw(&f.Panel(), {0, 0, 50, 20}, 45, 0);
    EXPECT_EQ(f.Canvas().Count(QStringLiteral("ClipRectangle")), 0);
    // Rotated text goes through RotateLabel, and without an offset the canvas gets no clip around
    // it.
    EXPECT_EQ(f.Canvas().Count(QStringLiteral("RotateLabel")), 1);
    shape.ITextOffset = 3;
    f.Canvas().ClearLog();
    shape.Draw(&f.Panel(), {0, 0, 50, 20}, 45, 0);
    EXPECT_EQ(f.Canvas().Count(QStringLiteral("ClipRectangle")), 1);
    // The clip must be taken off again after the text, or it would cut whatever is drawn next.
    EXPECT_EQ(f.Canvas().Count(QStringLiteral("UnClipRectangle")), 1);
}

TEST(TextShape, ThreeDimensionalTextAtDepthZeroOnAFlatCanvasIsDrawnFlat)
{
    PanelOnRecorder f;
    TCustomTextShape shape(&f.Panel());
    shape.SetText(QStringLiteral("x"));
    shape.CalcBounds(&f.Panel());
    // The last argument is the depth. At 0 the plain TextOut call is used instead of the
    // three-dimensional one.
    shape.Draw(&f.Panel(), {0, 0, 50, 20}, 0, 0);
    EXPECT_EQ(f.Canvas().Count(QStringLiteral("TextOut")), 1);
    EXPECT_EQ(f.Canvas().Count(QStringLiteral("TextOut3D")), 0);
}

TEST(TextShape, AlignmentEqualToItsInitialValueIsNotStored)
{
    TCustomTextShape shape;
    // InitTextAlignment moves the value and the default together, so the two stay equal.
    // SetTextAlign changes the value alone, and the difference is what marks it as changed.
    shape.InitTextAlignment(taCenter);
    EXPECT_EQ(shape.TextAlignment(), shape.DefaultTextAlignment());
    shape.SetTextAlign(taRightJustify);
    EXPECT_NE(shape.TextAlignment(), shape.DefaultTextAlignment());
}

TEST(TextShape, AutomaticTextTellsItsOwnerOfEveryChange)
{
    int changes = 0;
    TAutomaticText a([&](TObject*) { ++changes; });
    a.SetMove(false);
    // Repeating the same value is no change and calls nobody, so the three calls add up to two
    // notifications.
    a.SetMove(false);
    a.SetWrap(false);
    EXPECT_EQ(changes, 2);
    // b has no handler, and Assign must work without one. It takes over the two values switched
    // off in a, while Hide, which a never changed, stays true.
    TAutomaticText b;
    b.Assign(&a);
    EXPECT_FALSE(b.Move());
    EXPECT_FALSE(b.Wrap());
    EXPECT_TRUE(b.Hide());
}

}  // namespace
}  // namespace duz
