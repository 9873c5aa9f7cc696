// Drawing attributes: defaults, stored rules, change events and the device pens they
// turn into; gradient, shadow, 3D view and stored-point objects.
#include "chart/canvas/DuzPath.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzStream.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/support/RecordingCanvas.h"

#include <QBuffer>
#include <gtest/gtest.h>

// A named namespace keeps the using-directive out of the files built beside this one.
namespace attributes_test {
using namespace duz;

// Counts the change events an attribute object sends to its owner.
struct EventCounter {
    int count = 0;
    // The handler captures this, so the counter has to outlive the attribute object; the tests
    // declare it first, which makes it the last of the two to be destroyed.
    TNotifyEvent event() { return [this](TObject*) { ++count; }; }
};

// Writes the stored properties of the source to memory and reads them into the target. A property
// left out of the stream keeps whatever the target already has, so the target should start with
// the same defaults. The end mark is needed because the reader takes properties until it meets
// one, and the inner scope finishes writing before the bytes are opened again.
template <class T>
void roundTrip(const T& source, T& target)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        TWriter w(buffer);
        w.WriteProperties(&source);
        w.WriteListEnd();
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TReader r(buffer);
    r.ReadProperties(&target);
}

class Attributes : public ::testing::Test {
protected:
    // Runs before each test of this fixture; the plain TEST cases in this document part do without
    // it.
    void SetUp() override { charttest::EnsureChartEnvironment(); }
};

TEST_F(Attributes, NewBrushIsAutomaticWithoutBackColourAndStoresNothing)
{
    TDuzBrush brush;
    EXPECT_EQ(brush.Color(), clDuzColor);
    EXPECT_EQ(brush.BackColor(), clNone);
    EXPECT_EQ(brush.Style(), bsSolid);
    EXPECT_TRUE(StoredPropertyNames(&brush).isEmpty());
}

TEST_F(Attributes, BrushColoursAndStylesSurviveTheStream)
{
    // White is the toolkit brush's declared default; a brush whose own default is the
    // automatic colour must still keep it.
    TDuzBrush white;
    white.SetColor(clWhite);
    TDuzBrush read;
    roundTrip(white, read);
    EXPECT_EQ(read.Color(), clWhite);

    // A hatch style of the first six sets the style when read; a solid style chosen
    // afterwards must win.
    TDuzBrush hatched;
    hatched.SetHatchStyle(hsCross);
    hatched.SetStyle(bsSolid);
    TDuzBrush read2;
    roundTrip(hatched, read2);
    EXPECT_EQ(read2.HatchStyle(), hsCross);
    EXPECT_EQ(read2.Style(), bsSolid);

    TDuzBrush crossed;
    crossed.SetHatchStyle(hsDiagonalCross);
    TDuzBrush read3;
    roundTrip(crossed, read3);
    EXPECT_EQ(read3.Style(), bsDiagCross);
    // The hatch style alone is enough, because reading it sets the matching brush style again.
    EXPECT_EQ(StoredPropertyNames(&crossed), QStringList({"HatchStyle"}));
}

TEST_F(Attributes, HatchStylesSetTheToolkitStyleOnlyForTheFirstSix)
{
    // The first four rows take one of the simple hatches, which have a toolkit style of their own.
    // The last two have none, so the brush keeps its solid style and the pattern must come from
    // HatchStyle.
    struct Case {
        THatchStyle hatch;
        TBrushStyle style;
    } cases[] = {
        {hsHorizontal, bsHorizontal}, {hsVertical, bsVertical}, {hsCross, bsCross},
        {hsDiagonalCross, bsDiagCross}, {hs50Percent, bsSolid}, {hsSolidDiamond, bsSolid},
    };
    for (const auto& c : cases) {
        TDuzBrush b;
        b.SetHatchStyle(c.hatch);
        EXPECT_EQ(b.Style(), c.style) << THatchStyleType.NameOf(c.hatch).toStdString();
    }
    // The loop below runs over the same number, so a hatch style added to the type fails here
    // first.
    EXPECT_EQ(THatchStyleType.Count(), 53);
    // Every pattern of the 53 is an 8 × 8 bit pattern with something in it.
    for (int i = 0; i < 53; ++i) {
        const std::uint8_t* p = HatchPattern(THatchStyle(i));
        EXPECT_TRUE(std::any_of(p, p + 8, [](std::uint8_t row) { return row != 0; })) << i;
    }
}

TEST_F(Attributes, BrushSubObjectsAreCreatedOnFirstUseAndNotifyTheOwner)
{
    EventCounter owner;
    TDuzBrush brush(owner.event());
    // Asking whether a gradient or an image exists must not create one.
    EXPECT_FALSE(brush.HasGradientObject());
    EXPECT_FALSE(brush.HasImage());
    // Creating the gradient sends no event; the single one counted comes from making it visible.
    // The red colour then adds one more, and setting the same red again adds none, so the total is
    // 2.
    brush.Gradient()->SetVisible(true);
    EXPECT_TRUE(brush.HasGradient());
    EXPECT_EQ(owner.count, 1);
    brush.SetColor(clRed);
    brush.SetColor(clRed);
    EXPECT_EQ(owner.count, 2);
    brush.Clear();
    EXPECT_EQ(brush.Style(), bsClear);
    EXPECT_FALSE(brush.HasGradientObject());
}

TEST_F(Attributes, PenStoredRulesFollowTheRuntimeDefaults)
{
    TDuzPen pen;
    EXPECT_TRUE(StoredPropertyNames(&pen).isEmpty());
    // Moving the default leaves the pen's width at 1, which is now a deviation and has to be
    // stored. Once the width is 2 as well, there is nothing left to write.
    pen.DefaultWidth = 2;
    EXPECT_EQ(StoredPropertyNames(&pen), QStringList({"Width"}));  // width 1 now differs
    pen.SetWidth(2);
    EXPECT_TRUE(StoredPropertyNames(&pen).isEmpty());

    TDarkGrayPen gray;
    EXPECT_EQ(gray.Color(), 0x808080);
    EXPECT_TRUE(StoredPropertyNames(&gray).isEmpty());
    gray.SetColor(clBlack);
    EXPECT_EQ(StoredPropertyNames(&gray), QStringList({"Color"}));

    TDuzHiddenPen hidden;
    EXPECT_FALSE(hidden.Visible());
    EXPECT_TRUE(StoredPropertyNames(&hidden).isEmpty());
}

TEST_F(Attributes, HalfWidthOfPens)
{
    // Half the width is rounded down, so 3 gives 1, and a hidden pen counts as 0 whatever its
    // width: 5 gives 0, not 2.
    struct Case {
        int width;
        bool visible;
        int half;
    } cases[] = {{1, true, 0}, {2, true, 1}, {3, true, 1}, {6, true, 3}, {5, false, 0}};
    for (const auto& c : cases) {
        TDuzPen pen;
        pen.SetWidth(c.width);
        pen.SetVisible(c.visible);
        EXPECT_EQ(pen.HalfWidth(), c.half) << c.width;
    }
}

TEST_F(Attributes, DevicePensFromChartPens)
{
    TPen device;
    TDuzPen pen;
    pen.SetSmallDots(true);
    pen.SetWidth(4);
    DuzSetDuzPen(&device, &pen, clRed);
    EXPECT_EQ(device.LogPen().BaseStyle(), unsigned(gdi::PS_ALTERNATE));  // whatever the width

    pen.SetSmallSpace(3);
    DuzSetDuzPen(&device, &pen, clRed);
    EXPECT_EQ(device.LogPen().BaseStyle(), unsigned(gdi::PS_USERSTYLE));
    // User styles alternate dash and gap lengths, so this is a dash of length 0 followed by a gap
    // of 4.
    EXPECT_EQ(device.LogPen().Dashes, (std::vector<unsigned>{0, 4}));

    TDuzPen wide;
    // End caps and joins apply only to geometric pens, and a width above 1 is what calls for one
    // here.
    wide.SetWidth(3);
    wide.SetEndStyle(esFlat);
    wide.SetJoinStyle(jsBevel);
    wide.SetStyle(psDash);
    DuzSetDuzPen(&device, &wide, clBlue);
    // One style word packs the line pattern, the cap and the join, hence the masks. The colour is
    // the one passed to DuzSetDuzPen; the chart pen was given none.
    const gdi::LogPen lp = device.LogPen();
    EXPECT_TRUE(lp.IsGeometric());
    EXPECT_EQ(lp.Style & gdi::PS_ENDCAP_MASK, unsigned(gdi::PS_ENDCAP_FLAT));
    EXPECT_EQ(lp.Style & gdi::PS_JOIN_MASK, unsigned(gdi::PS_JOIN_BEVEL));
    EXPECT_EQ(lp.BaseStyle(), unsigned(gdi::PS_DASH));
    EXPECT_EQ(lp.Width, 3);
    EXPECT_EQ(lp.Color, clBlue);
}

TEST_F(Attributes, FontSizeFractions)
{
    EventCounter owner;
    TDuzFont font(owner.event());
    // The whole-number size becomes 8 while the fraction is kept beside it. SizeFloat is stored
    // only while there is a fraction, so going to 9 takes it out of the stream again.
    font.SetSizeFloat(8.5);
    EXPECT_EQ(font.Size(), 8);
    EXPECT_DOUBLE_EQ(font.SizeFloat(), 8.5);
    EXPECT_TRUE(StoredPropertyNames(&font).contains(QStringLiteral("SizeFloat")));
    // The first change may send more than one event, so the number is noted rather than fixed;
    // what matters is that repeating the same size adds none.
    const int events = owner.count;
    EXPECT_GE(events, 1);
    font.SetSizeFloat(8.5);
    EXPECT_EQ(owner.count, events);
    font.SetSizeFloat(9);
    EXPECT_EQ(font.Size(), 9);
    EXPECT_FALSE(StoredPropertyNames(&font).contains(QStringLiteral("SizeFloat")));
}

TEST_F(Attributes, FontDefaultsAreNotStoredAndInitColourMovesTheDefault)
{
    TDuzFont font;
    EXPECT_EQ(font.Name(), GetDefaultFontName());
    EXPECT_EQ(font.Size(), GetDefaultFontSize());
    EXPECT_TRUE(StoredPropertyNames(&font).isEmpty());
    // InitColor changes the colour together with its default, so navy counts as unchanged. The
    // later SetColor moves only the colour, which then has to be stored.
    font.InitColor(clNavy);
    EXPECT_EQ(font.Color(), clNavy);
    EXPECT_TRUE(StoredPropertyNames(&font).isEmpty());
    font.SetColor(clBlack);
    EXPECT_EQ(StoredPropertyNames(&font), QStringList({"Color"}));
}

TEST_F(Attributes, FontPictureLivesInTheBrushAndIsStreamedThere)
{
    TDuzFont font;
    EXPECT_FALSE(font.Brush()->HasImage());
    // The first use of Picture creates the image inside the font's brush, so it is streamed under
    // the brush's name and a copy finds it there with its width of 2.
    font.Picture()->Bitmap()->SetSize(2, 2);
    EXPECT_TRUE(font.Brush()->HasImage());
    EXPECT_TRUE(StoredPropertyNames(&font).contains(QStringLiteral("Brush.Image.Data")));

    TDuzFont copy;
    roundTrip(font, copy);
    ASSERT_TRUE(copy.Brush()->HasGraphic());
    EXPECT_EQ(copy.Brush()->Image()->Width(), 2);
}

TEST_F(Attributes, FontAssignCopiesTheEffectsAndDropsMissingOnes)
{
    TDuzFont source;
    source.Shadow()->SetHorizSize(3);
    source.SetInterCharSize(2);
    TDuzFont target;
    // The target gets an outline that the source lacks. Assign has to remove it, otherwise text
    // would keep an effect its model does not have.
    target.OutLine()->SetVisible(true);
    target.Assign(&source);
    EXPECT_TRUE(target.HasShadow());
    EXPECT_EQ(target.Shadow()->HorizSize(), 3);
    EXPECT_EQ(target.InterCharSize(), 2);
    EXPECT_FALSE(target.HasOutLine());
}

// ---------------------------------------------------------------------------------------
// Corners

// A path that writes down what it is asked to draw.
class TLogPath : public TDuzBasePath {
public:
    // A reference to the canvas's list, so the entries are still there after the path has been
    // deleted.
    QStringList& log;
    explicit TLogPath(QStringList& l) : log(l) {}
    void ArcTo(float X, float Y, float W, float H, float S, float Sw) override
    {
        log << QStringLiteral("Arc %1,%2,%3,%4,%5,%6").arg(X).arg(Y).arg(W).arg(H).arg(S).arg(Sw);
    }
    void Close() override { log << QStringLiteral("Close"); }
    // Curves, like drawing, point queries and text, leave no entry, so a corner built from them
    // would be missing from the log.
    void Curve(const TPoint*, int, float, bool) override {}
    void Draw(TDuzCanvas*) override {}
    void GetPoints(std::vector<std::uint8_t>&, TPointFloatArray&, TRectFloat&) override {}
    void LineTo(float X, float Y) override { log << QStringLiteral("Line %1,%2").arg(X).arg(Y); }
    void MoveTo(float X, float Y) override { log << QStringLiteral("Move %1,%2").arg(X).arg(Y); }
    void TextOut(float, float, const QString&) override {}
};

// Hands out logging paths in place of real ones, so corner outlines can be compared as text. The
// paths share one list, which has to be cleared between two outlines; the caller owns the path it
// receives.
class TPathLogCanvas : public charttest::TRecordingCanvas {
public:
    QStringList pathLog;
    using TDuzCanvas::CreatePath;
    TDuzBasePath* CreatePath(const TPointFloatArray&, const TPathPointTypes&) override
    {
        return new TLogPath(pathLog);
    }
};

TEST_F(Attributes, CornerPathsOutlineTheRectangle)
{
    TPathLogCanvas canvas;
    TDuzCorners corners;
    for (TDuzCorner* c : {corners.LeftTop(), corners.RightTop(), corners.RightBottom(), corners.LeftBottom()})
        c->SetStyle(cosNone);
    // GetPath returns a path to be deleted by the caller, and the temporary pointer does so at the
    // end of the statement. With no corner shapes the sizes 4, 4 play no part: the outline starts
    // at the right top and runs clockwise through the four corners.
    std::unique_ptr<TDuzBasePath>(corners.GetPath(&canvas, {0, 0, 20, 10}, 4, 4));
    EXPECT_EQ(canvas.pathLog,
              QStringList({"Move 20,0", "Line 20,10", "Line 0,10", "Line 0,0", "Close"}));

    canvas.pathLog.clear();
    TDuzCorners round;
    // A 10 by 10 corner does not fit a height of 6, so the ellipse becomes 10 by 6. Its left edge
    // is 40 - 10 = 30, and the quarter from 270 degrees over 90 rounds the right top.
    std::unique_ptr<TDuzBasePath>(round.GetPath(&canvas, {0, 0, 40, 6}, 10, 10));
    // The corner ellipse is limited to the rectangle's height.
    EXPECT_EQ(canvas.pathLog.first(), QStringLiteral("Arc 30,0,10,6,270,90"));
    EXPECT_EQ(canvas.pathLog.size(), 5);
}

// ---------------------------------------------------------------------------------------
// Gradients

TEST_F(Attributes, GradientColourStops)
{
    EventCounter owner;
    TDuzGradient g(owner.event());
    EXPECT_EQ(g.StartColor(), 0xFFFFFF);
    EXPECT_EQ(g.EndColor(), 0x00FFFF);
    EXPECT_EQ(g.MidColor(), clNone);
    // Reading the start, end and middle colours does not create the list of stops; the call to
    // Colors further down does.
    EXPECT_FALSE(g.HasColors());

    g.SetMidColor(clNone);  // two stops: nothing happens
    EXPECT_EQ(owner.count, 0);
    EXPECT_EQ(g.Colors()->Count(), 2);

    // A third stop is put in halfway between the two others with a single event, and the same
    // colour again changes nothing.
    g.SetMidColor(clRed);
    EXPECT_EQ(g.Colors()->Count(), 3);
    EXPECT_EQ(g.MidColor(), clRed);
    EXPECT_DOUBLE_EQ(g.Colors()->Item(1)->Offset(), 0.5);
    EXPECT_EQ(owner.count, 1);
    g.SetMidColor(clRed);
    EXPECT_EQ(owner.count, 1);

    // An offset above 1 is limited to 1. The new stop goes behind the old end stop with the same
    // offset, so equal offsets keep the order in which they were added.
    TDuzGradientColor* added = g.Colors()->Add(1.5, clBlue, 0);
    EXPECT_DOUBLE_EQ(added->Offset(), 1.0);
    EXPECT_EQ(added->Index(), g.Colors()->Count() - 1);  // after the stop already at 1
}

TEST_F(Attributes, GradientStoresItsStopsOnlyWhenTheyAreNotTheUsualOnes)
{
    TDuzGradient g;
    // Calling Colors creates the list, but two stops at their usual offsets need no storing: a
    // changed start colour travels as StartColor. Moving the second stop to 0.9 cannot be
    // expressed that way, so then the list itself is written.
    g.Colors();
    EXPECT_FALSE(g.IsColorsStored());
    g.SetStartColor(clRed);
    EXPECT_FALSE(g.IsColorsStored());
    EXPECT_TRUE(StoredPropertyNames(&g).contains(QStringLiteral("StartColor")));
    g.Colors()->Item(1)->SetOffset(0.9);
    EXPECT_TRUE(g.IsColorsStored());

    TDuzGradient copy;
    roundTrip(g, copy);
    EXPECT_EQ(copy.StartColor(), clRed);
    EXPECT_DOUBLE_EQ(copy.Colors()->Item(1)->Offset(), 0.9);
}

TEST_F(Attributes, AssigningAGradientWithoutSubGradientRemovesTheTargetsOne)
{
    TDuzGradient source;
    TDuzGradient target;
    target.SubGradient()->SetVisible(true);
    ASSERT_TRUE(target.HasSubGradient());
    target.Assign(&source);
    EXPECT_FALSE(target.HasSubGradient());

    // With a sub-gradient in the source, the target gets one again with the same settings.
    source.SubGradient()->SetTransparency(20);
    target.Assign(&source);
    ASSERT_TRUE(target.HasSubGradient());
    EXPECT_EQ(target.SubGradient()->Transparency(), 20);
}

// A brush that took one without a gradient and is asked for a gradient again gets one
// as a new brush would have it, whatever its last gradient was; and stop lists of other
// lengths are taken whole, back and forth (a canvas brush goes between marks and bars).
TEST_F(Attributes, ABrushAskedForItsGradientAgainGetsANewOne)
{
    // Sets the gradient's properties away from their defaults, so that anything carried over to a
    // later gradient shows up in the checks below.
    TDuzBrush shaded;
    TDuzGradient* g = shaded.Gradient();
    g->SetVisible(true);
    g->SetDirection(gdRadial);
    g->SetAngle(30);
    g->SetBalance(80);
    g->SetRadialX(4);
    g->SetRadialY(-2);
    g->SetStartIsEnd(true);
    g->SetMidColor(clRed);
    g->SubGradient()->SetVisible(true);
    g->CustomTargetRectangle = {1, 2, 30, 40};
    g->IDefStart = clBlue;
    g->IDefVisible = true;

    TDuzBrush canvas;
    const TDuzBrush plain;
    // The second round repeats the exchange on a brush that has already lost a gradient and been
    // given a new one, which must behave just like the first time.
    for (int round = 0; round < 2; ++round) {
        canvas.Assign(&shaded);
        ASSERT_TRUE(canvas.HasGradientObject());
        EXPECT_EQ(canvas.Gradient()->Colors()->Count(), 3);
        EXPECT_EQ(canvas.Gradient()->MidColor(), clRed);
        canvas.Assign(&plain);
        EXPECT_FALSE(canvas.HasGradientObject());
        EXPECT_FALSE(canvas.HasGradient());

        // Asking again creates the gradient anew. It is compared with a freshly built one or with
        // fixed defaults: the balance returns from 80 to 50, the stops from three to two and the
        // target rectangle's right edge from 30 to 0.
        TDuzGradient* again = canvas.Gradient();
        const TDuzGradient fresh;
        EXPECT_FALSE(again->Visible());
        EXPECT_EQ(again->Direction(), fresh.Direction());
        EXPECT_EQ(again->Angle(), 0);
        EXPECT_EQ(again->Balance(), 50);
        EXPECT_EQ(again->RadialX(), 0);
        EXPECT_EQ(again->RadialY(), 0);
        EXPECT_FALSE(again->StartIsEnd());
        EXPECT_FALSE(again->HasSubGradient());
        EXPECT_FALSE(again->HasColors());
        EXPECT_EQ(again->CustomTargetRectangle.Right, 0);
        EXPECT_EQ(again->IDefStart, fresh.IDefStart);
        EXPECT_FALSE(again->IDefVisible);
        EXPECT_EQ(again->StartColor(), 0xFFFFFF);
        EXPECT_EQ(again->EndColor(), 0x00FFFF);
        EXPECT_EQ(again->MidColor(), clNone);
        ASSERT_EQ(again->Colors()->Count(), 2);
        EXPECT_DOUBLE_EQ(again->Colors()->Item(0)->Offset(), 0);
        EXPECT_DOUBLE_EQ(again->Colors()->Item(1)->Offset(), 1);
    }

    // The canvas brush tells its owner of changes through the gradient taken again.
    EventCounter owner;
    TDuzBrush watched;
    watched.OnChange = owner.event();
    watched.Assign(&shaded);
    watched.Assign(&plain);
    // The assignments may have sent events of their own; only the one from the renewed gradient is
    // of interest. If that gradient were not tied to its brush, the count would stay at 0.
    owner.count = 0;
    watched.Gradient()->SetVisible(true);
    EXPECT_EQ(owner.count, 1);
}

TEST_F(Attributes, GradientStopListsOfOtherLengthsAreTakenWhole)
{
    TDuzGradient two, three, four, target;
    three.SetMidColor(clRed);
    // Two stops are added to the usual two, giving four. The transparencies 10 and 20 differ, so a
    // stop that lost its own or took another's is noticed.
    four.Colors()->Add(0.25, clBlue, 10);
    four.Colors()->Add(0.75, clGreen, 20);
    // The order makes the target's list both grow and shrink: 3, 4, 3, 2 and then 4 stops. A
    // leftover stop from a longer list or a missing one changes the count.
    const std::vector<TCustomDuzGradient*> sources = {&three, &four, &three, &two, &four};
    for (TCustomDuzGradient* source : sources) {
        target.Assign(source);
        ASSERT_EQ(target.Colors()->Count(), source->Colors()->Count());
        for (int i = 0; i < source->Colors()->Count(); ++i) {
            EXPECT_EQ(target.Colors()->Item(i)->Color(), source->Colors()->Item(i)->Color());
            EXPECT_DOUBLE_EQ(target.Colors()->Item(i)->Offset(), source->Colors()->Item(i)->Offset());
            EXPECT_EQ(target.Colors()->Item(i)->Transparency(), source->Colors()->Item(i)->Transparency());
        }
    }
}

TEST(GradientMath, BalanceCurve)
{
    // The curve is a power of (first + 1) / (last argument + 1). At the last step this ratio is 1,
    // so the result is 1 for any balance. For step 3 of 15 it is 4 / 16 = 0.25: balance 0 uses the
    // exponent 0.5 and gives 0.5, balance 100 uses 1.5 and gives 0.125.
    EXPECT_DOUBLE_EQ(DuzSigmoid(9, 50, 9), 1.0);
    EXPECT_DOUBLE_EQ(DuzSigmoid(9, 0, 9), 1.0);
    EXPECT_NEAR(DuzSigmoid(3, 0, 15), std::sqrt(4.0 / 16.0), 1e-12);
    EXPECT_NEAR(DuzSigmoid(3, 100, 15), std::pow(4.0 / 16.0, 1.5), 1e-12);
}

// ---------------------------------------------------------------------------------------
// Shadows

TEST_F(Attributes, ShadowOffsetsAndSizes)
{
    TDuzShadow s;
    // The sizes may be negative; Size gives the larger amount without its sign, here 3.
    s.SetHorizSize(-3);
    s.SetVertSize(2);
    EXPECT_EQ(s.Size(), 3);
    // A negative size turns the shadow to the other side: to the left, 10 - (-3) = 13, and to the
    // right, 10 + (-3) = 7. The centred shadow ignores the sign and grows the rectangle on both
    // sides, by 3 across and 2 down.
    struct Case {
        TShadowDirection dir;
        TRect expected;
    } cases[] = {
        {sdLeftTop, {13, 8, 23, 18}},    {sdLeftBottom, {13, 12, 23, 22}}, {sdRightTop, {7, 8, 17, 18}},
        {sdRightBottom, {7, 12, 17, 22}}, {sdCenter, {7, 8, 23, 22}},
    };
    for (const auto& c : cases) {
        s.SetDirection(c.dir);
        EXPECT_EQ(s.OffsetRectangle({10, 10, 20, 20}), c.expected) << int(c.dir);
    }
}

TEST_F(Attributes, ShadowAssignKeepsTheTargetsClipAndEmbossStartsHidden)
{
    TDuzShadow a;
    // The two shadows differ in Clip and colour. After the assignment the colour is the source's
    // default grey, while Clip stays as the target had it.
    a.SetClip(true);
    a.SetColor(clRed);
    TDuzShadow b;
    b.SetClip(false);
    a.Assign(&b);
    EXPECT_TRUE(a.Clip());
    EXPECT_EQ(a.Color(), 0xC0C0C0);

    TDuzEmboss emboss;
    EXPECT_FALSE(emboss.Visible());
    EXPECT_EQ(emboss.Direction(), sdLeftTop);
    EXPECT_TRUE(StoredPropertyNames(&emboss).isEmpty());
}

// ---------------------------------------------------------------------------------------
// 3D view options

TEST(View3D, SettersRepaintOnlyOnChangeAndPerspectiveIsCapped)
{
    int repaints = 0;
    TView3DOptions o(nullptr, [&] { ++repaints; });
    // 150 is cut to 100 before it is compared with the current value, so a later 100 is no change
    // and causes no second repaint.
    o.SetPerspective(150);
    EXPECT_EQ(o.Perspective(), 100);
    EXPECT_EQ(repaints, 1);
    o.SetPerspective(100);
    EXPECT_EQ(repaints, 1);
    o.SetZoomText(255);
    EXPECT_EQ(o.ZoomText(), ztManual);
    EXPECT_EQ(repaints, 1);
}

TEST(View3D, ZoomEventSeesTheOldZoomAndRoundsHalfToEven)
{
    TView3DOptions o;
    int reported = 0;
    double during = 0;
    // The handler runs before the new zoom is stored: it receives 150 as its argument but still
    // reads 100 from the object. Code in such a handler has to use the argument if it needs the
    // new value.
    o.OnChangedZoom = [&](int z) {
        reported = z;
        during = o.ZoomFloat();
    };
    o.SetZoomFloat(150.5);
    EXPECT_EQ(reported, 150);
    EXPECT_DOUBLE_EQ(during, 100);
    EXPECT_EQ(o.Zoom(), 150);
}

TEST(View3D, ScrollEventsOnlyForRealChanges)
{
    TView3DOptions o;
    std::vector<bool> scrolls;
    // True stands for a horizontal scroll. Vertical and depth changes both report false, and
    // setting the offset 0 it already has reports nothing, so three events remain from four calls.
    o.OnScrolled = [&](bool horiz) { scrolls.push_back(horiz); };
    o.SetHorizOffset(0);
    o.SetHorizOffset(5);
    o.SetVertOffset(3);
    o.SetZOffset(2);
    EXPECT_EQ(scrolls, (std::vector<bool>{true, false, false}));
}

TEST(View3D, BackFacedOnlyWhenNotOrthogonal)
{
    TView3DOptions o;
    // Half a turn would show the back of the chart, but in the orthogonal view the rotation does
    // not count. Without it 180 is seen from behind, and 345, only 15 degrees short of a full
    // turn, is not.
    o.SetRotation(180);
    EXPECT_FALSE(o.BackFaced());
    o.SetOrthogonal(false);
    EXPECT_TRUE(o.BackFaced());
    o.SetRotation(345);
    EXPECT_FALSE(o.BackFaced());
}

TEST(View3D, AssignKeepsTheDepthOffsetAndTheEvents)
{
    TView3DOptions a, b;
    b.SetElevationFloat(12.5);
    b.SetZoom(80);
    // The depth offset differs from the other object's, so the 7 that is left after Assign shows
    // that it was not copied, unlike elevation and zoom.
    a.SetZOffset(7);
    a.Assign(&b);
    EXPECT_DOUBLE_EQ(a.ElevationFloat(), 12.5);
    EXPECT_EQ(a.Zoom(), 80);
    EXPECT_DOUBLE_EQ(a.ZOffset(), 7);
    EXPECT_TRUE(StoredPropertyNames(&a).contains(QStringLiteral("Elevation")));
}

// ---------------------------------------------------------------------------------------
// Stored floating-point points

TEST(StoredPoints, ZeroCoordinatesWithANonZeroDefaultAreFlagged)
{
    // The second argument is the default of the coordinates. A zero X is marked by XZero; without
    // it the reader could leave q's X at 1. Y was not touched and comes back as 1.
    TPointXYFloat p(nullptr, 1.0);
    p.SetX(0);
    EXPECT_TRUE(StoredPropertyNames(&p).contains(QStringLiteral("XZero")));
    TPointXYFloat q(nullptr, 1.0);
    roundTrip(p, q);
    EXPECT_EQ(q.X(), 0.0f);
    EXPECT_EQ(q.Y(), 1.0f);

    TPointXYFloat zeroDefault(nullptr, 0.0);
    EXPECT_TRUE(StoredPropertyNames(&zeroDefault).isEmpty());
}

TEST(StoredPoints, ValueSetsAllThreeWithOneEvent)
{
    int events = 0;
    TPointXYZFloat p(nullptr, 0.0f, [&](TObject*) { ++events; });
    // The three coordinates are set together, so the owner is told once instead of three times.
    p.SetValue(5);
    EXPECT_EQ(p.Point, (TPoint3DFloat{5, 5, 5}));
    EXPECT_EQ(events, 1);
    // Halves are rounded to the even neighbour: 1.5 and 2.5 both become 2, and -0.5 becomes 0.
    p.SetPoint(1.5f, 2.5f, -0.5f);
    EXPECT_EQ(p.AsRound(), (TPoint3D{2, 2, 0}));
}

// A block copied from another takes its place and size as a point copy does: the size's
// change reaches the block.
TEST(StoredPoints, ABlockCopiedFromAnotherHearsOfItsNewSize)
{
    // The smallest concrete block: drawing and repainting do nothing, and only size changes are
    // counted. Source and target each have their own counter, so setting the source's bounds does
    // not disturb the target's.
    struct TSizedBlock : TVisualBlock {
        using TVisualBlock::TVisualBlock;
        int SizeChanges = 0;
        void DrawBlock(TDuzCanvas*, TDuzPen*, TDuzBrush*, int, TColor, int) override {}
        void SizeChanged(TObject*) override { ++SizeChanges; }
        void Repaint() override {}
    };
    TSizedBlock source(nullptr), target(nullptr);
    source.SetBounds({0, 0, 40, 20}, 0, 10);
    source.IsCloneable = false;
    target.Assign(&source);
    // Exactly one notice is expected for the new size; copying the values silently would give 0
    // and leave a block unaware that it had been resized.
    EXPECT_EQ(target.SizeChanges, 1);
    EXPECT_EQ(target.Size()->Point, source.Size()->Point);
    EXPECT_EQ(target.Location()->Point, source.Location()->Point);
    EXPECT_FALSE(target.IsCloneable);
}

}  // namespace attributes_test
