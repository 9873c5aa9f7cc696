// The device context's drawing rules: pixel extents of lines and shapes, mix modes,
// clipping, text alignment and paths.
#include "platform/gdi/GdiDC.h"

#include <QImage>
#include <QRegion>
#include <gtest/gtest.h>

#include <limits>

// A named namespace keeps the using-directive out of the files built beside this one.
namespace gdi_dc_test {
using namespace gdi;

namespace {

// The context draws into the image held beside it, so the image must be declared first: members
// are built in declaration order, and dc takes its address. The constructor then fills the 40 by
// 30 pixels with opaque white, which the tests read as "not drawn".
struct Canvas {
    QImage image{40, 30, QImage::Format_RGB32};
    DC dc{&image};
    Canvas() { image.fill(0xFFFFFFFF); }
    // Flushes before reading, as drawings may still be held by the context's painter. The pixel is
    // turned into a TColor so that it compares with the RGBColor constants below.
    TColor at(int x, int y)
    {
        dc.Flush();
        return FromPixel(image.pixel(x, y));
    }
    // Counts exact matches only, so a pixel blended between two colours belongs to neither count.
    // Tests use it to find stray pixels that single probes would miss.
    int count(TColor c)
    {
        dc.Flush();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += FromPixel(image.pixel(x, y)) == c;
        return n;
    }
};

constexpr TColor kRed = RGBColor(255, 0, 0);
constexpr TColor kBlue = RGBColor(0, 0, 255);
constexpr TColor kWhite = RGBColor(255, 255, 255);

}  // namespace

TEST(GdiLines, LineLeavesItsLastPixelOut)
{
    // The end point is left out, so the count is the number of steps along the line: from x = 2 to
    // x = 12 the pixels 2 to 11 are drawn, 10 in all. Drawn backwards, the pixel left out is x = 2
    // instead.
    struct Case {
        Point from, to;
        int pixels;
    } cases[] = {
        {{2, 5}, {12, 5}, 10},   // horizontal
        {{5, 2}, {5, 12}, 10},   // vertical
        {{12, 5}, {2, 5}, 10},   // drawn backwards
        {{2, 2}, {12, 12}, 10},  // diagonal
        {{3, 3}, {3, 3}, 0},     // zero length draws nothing
    };
    for (const auto& c : cases) {
        // A new canvas for each case keeps the pixels of earlier lines out of the count.
        Canvas cv;
        cv.dc.SelectPen({PS_SOLID, 1, kRed});
        cv.dc.MoveTo(c.from.X, c.from.Y);
        cv.dc.LineTo(c.to.X, c.to.Y);
        EXPECT_EQ(cv.count(kRed), c.pixels) << c.from.X << "," << c.from.Y << " -> " << c.to.X << "," << c.to.Y;
        // With zero length both ends are the same pixel, which stays white; the check for a red
        // start would fail there.
        if (c.pixels > 0) {
            EXPECT_EQ(cv.at(c.from.X, c.from.Y), kRed);
            EXPECT_EQ(cv.at(c.to.X, c.to.Y), kWhite);
        }
    }
}

// Ends far off the picture, up to the int range's ends: the part of the line over the
// picture is drawn, copied or mixed, and nothing else is walked.
TEST(GdiLines, LinesFromFarOffThePictureCrossIt)
{
    // The difference between these two ends is 2^32 - 1, more than an int holds, so a line's
    // length cannot be worked out in int. The expected counts are the image's own extents: 40 for
    // a row, 30 for a column, and 30 for the diagonal, which leaves the picture below (29, 29).
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    struct Case {
        const char* name;
        Point from, to;
        int pixels;
    } cases[] = {
        {"row from the far reach to the range's end", {-(1 << 28), 10}, {kMax, 10}, 40},
        {"row from end to end of the range", {kMin, 10}, {kMax, 10}, 40},
        {"row drawn backwards", {kMax, 10}, {kMin, 10}, 40},
        {"column from end to end of the range", {20, kMin}, {20, kMax}, 30},
        {"diagonal through the corner", {-1000000000, -1000000000}, {1000000000, 1000000000}, 30},
        {"short line at the range's end", {kMax - 5, 10}, {kMax, 10}, 0},
    };
    // One mode copies the pen's colour, the other inverts what is there and takes no notice of the
    // pen.
    for (const int rop : {R2_COPYPEN, R2_NOT}) {
        for (const auto& c : cases) {
            Canvas cv;
            cv.dc.SetROP2(rop);
            cv.dc.SelectPen({PS_SOLID, 1, kRed});
            cv.dc.MoveTo(c.from.X, c.from.Y);
            cv.dc.LineTo(c.to.X, c.to.Y);
            // Counts whatever is no longer white, out of 1200 pixels, because inverting white
            // gives black and not the pen's red. A pixel inverted twice would be white again and
            // make the count fall short.
            EXPECT_EQ(cv.image.width() * cv.image.height() - cv.count(kWhite), c.pixels) << c.name << ", mode " << rop;
        }
    }
}

TEST(GdiShapes, RectangleCoversLeftToRightMinusOne)
{
    Canvas cv;
    cv.dc.SelectPen({PS_SOLID, 1, kRed});
    cv.dc.SelectBrush({BS_SOLID, kBlue});
    // The right and bottom coordinates lie outside the shape: columns 5 to 14 and rows 5 to 9 are
    // covered. Border and inside together must therefore make 10 x 5 = 50 pixels.
    cv.dc.Rectangle(5, 5, 15, 10);
    EXPECT_EQ(cv.at(5, 5), kRed);
    EXPECT_EQ(cv.at(14, 9), kRed);
    EXPECT_EQ(cv.at(15, 9), kWhite);
    EXPECT_EQ(cv.at(14, 10), kWhite);
    EXPECT_EQ(cv.at(10, 7), kBlue);
    EXPECT_EQ(cv.count(kRed) + cv.count(kBlue), 10 * 5);
}

TEST(GdiShapes, RectangleWithoutPenFillsOnePixelLess)
{
    Canvas cv;
    cv.dc.SelectPen({PS_NULL, 1, kRed});
    cv.dc.SelectBrush({BS_SOLID, kBlue});
    // Without a pen the shape loses the column and row where the right and bottom border would be:
    // columns 5 to 13 and rows 5 to 8 remain, 36 pixels.
    cv.dc.Rectangle(5, 5, 15, 10);
    EXPECT_EQ(cv.count(kBlue), 9 * 4);
    EXPECT_EQ(cv.at(13, 8), kBlue);
    EXPECT_EQ(cv.at(14, 8), kWhite);
}

TEST(GdiShapes, FillRectAndPatBltCoverTheWholeRectangle)
{
    Canvas cv;
    // The rectangle is given by its edges, so {2, 2, 6, 5} covers 4 x 3 = 12 pixels. PatBlt below
    // takes a width and a height instead, 3 x 2 = 6, and paints with the selected brush.
    cv.dc.FillRect({2, 2, 6, 5}, {BS_SOLID, kBlue});
    EXPECT_EQ(cv.count(kBlue), 12);
    cv.dc.SelectBrush({BS_SOLID, kRed});
    cv.dc.PatBlt(10, 10, 3, 2, PATCOPY);
    EXPECT_EQ(cv.count(kRed), 6);
}

TEST(GdiMixModes, XorTwiceRestoresAndOtherModesMixThePen)
{
    Canvas cv;
    cv.image.fill(0xFF336699);
    const TColor before = cv.at(5, 5);
    // The null pen leaves the brush as the only thing mixed, so one probe inside the rectangle
    // shows the mode's result.
    cv.dc.SelectPen({PS_NULL, 1, 0});
    cv.dc.SelectBrush({BS_SOLID, RGBColor(0xFF, 0xFF, 0xFF)});
    cv.dc.SetROP2(R2_XORPEN);
    cv.dc.Rectangle(0, 0, 20, 20);
    // A white brush flips every bit of the colour: the channels 33, 66, 99 become CC, 99, 66 in
    // hex. Flipping them a second time gives the first colour back.
    EXPECT_EQ(cv.at(5, 5), before ^ 0xFFFFFF);
    cv.dc.Rectangle(0, 0, 20, 20);
    EXPECT_EQ(cv.at(5, 5), before);
    EXPECT_EQ(cv.at(30, 25), FromPixel(0xFF336699));  // outside: untouched

    // The brush is red in each case. Black, white, no-operation and inversion do not depend on it;
    // R2_MASKPEN keeps the bits that picture and brush share, so red stays 0x33 while green and
    // blue become 0.
    struct Case {
        int rop;
        TColor expected;
    } cases[] = {{R2_BLACK, 0}, {R2_WHITE, 0xFFFFFF}, {R2_NOP, FromPixel(0xFF336699)},
                 {R2_NOT, FromPixel(0xFF336699) ^ 0xFFFFFF}, {R2_MASKPEN, FromPixel(0xFF336699) & kRed}};
    for (const auto& c : cases) {
        Canvas k;
        k.image.fill(0xFF336699);
        k.dc.SelectPen({PS_NULL, 1, 0});
        k.dc.SelectBrush({BS_SOLID, kRed});
        k.dc.SetROP2(c.rop);
        k.dc.Rectangle(0, 0, 20, 20);
        EXPECT_EQ(k.at(5, 5), c.expected) << c.rop;
    }
}

TEST(GdiClipping, DrawingStaysInsideTheClipRegion)
{
    Canvas cv;
    const QRegion clip = CreateRectRgn(10, 10, 20, 20);
    cv.dc.SelectClipRgn(&clip);
    cv.dc.FillRect({0, 0, 40, 30}, {BS_SOLID, kBlue});
    // The fill asks for the whole canvas, yet only columns and rows 10 to 19 may change: 10 x 10
    // pixels.
    EXPECT_EQ(cv.count(kBlue), 100);
    QRegion now;
    EXPECT_EQ(cv.dc.GetClipRgn(now), 1);
    EXPECT_TRUE(cv.dc.PtVisible(15, 15));
    EXPECT_FALSE(cv.dc.PtVisible(5, 5));

    const QRegion cut = CreateRectRgn(10, 10, 15, 20);
    // Taking columns 10 to 14 away leaves 15 to 19, and the box reported for the clip shrinks to
    // match. Passing a null region afterwards removes the clip, which GetClipRgn reports as 0.
    cv.dc.ExtSelectClipRgn(&cut, RGN_DIFF);
    EXPECT_EQ(cv.dc.GetClipBox(), (Rect{15, 10, 20, 20}));
    cv.dc.SelectClipRgn(nullptr);
    EXPECT_EQ(cv.dc.GetClipRgn(now), 0);
    EXPECT_TRUE(cv.dc.PtVisible(5, 5));
}

// Drawings one after another without a flush share one painter: every change of the clip
// between them, to another region, a saved one or none, reaches it.
TEST(GdiClipping, DrawingsInARowFollowEveryChangeOfTheClip)
{
    Canvas cv;
    const QRegion triangle(QPolygon({QPoint(0, 0), QPoint(20, 0), QPoint(0, 20)}));
    const QRegion corner = CreateRectRgn(30, 0, 40, 10);
    // The rectangles of a QRegion do not overlap, so the sum of their areas is the number of
    // pixels in the region.
    auto area = [](const QRegion& r) {
        int n = 0;
        for (const QRect& rect : r)
            n += rect.width() * rect.height();
        return n;
    };
    const Rect all{0, 0, 40, 30};
    constexpr TColor kGreen = RGBColor(0, 255, 0);
    constexpr TColor kBlack = RGBColor(0, 0, 0);

    cv.dc.SelectClipRgn(&triangle);
    cv.dc.FillRect(all, {BS_SOLID, kBlue});
    cv.dc.SelectClipRgn(&corner);
    cv.dc.FillRect(all, {BS_SOLID, kRed});
    cv.dc.SelectClipRgn(&triangle);
    // The saved state holds the whole triangle as clip. The narrow strip set next must be gone
    // after the restore; otherwise the green fill would cover only that strip and leave blue in
    // the rest of the triangle.
    const int saved = cv.dc.SaveDC();
    cv.dc.IntersectClipRect(0, 0, 5, 30);
    cv.dc.FillRect(all, {BS_SOLID, kBlack});
    cv.dc.RestoreDC(saved);
    cv.dc.FillRect(all, {BS_SOLID, kGreen});  // the whole triangle again, over the black
    cv.dc.SelectClipRgn(nullptr);
    // With the clip removed, the fill reaches the full width: 40 x 5 = 200 pixels. No other blue
    // is left by then, as green has covered the first fill. The triangle, the corner and this band
    // do not overlap, so each count stands alone.
    cv.dc.FillRect({0, 25, 40, 30}, {BS_SOLID, kBlue});

    EXPECT_EQ(cv.count(kGreen), area(triangle));
    EXPECT_EQ(cv.count(kBlack), 0);
    EXPECT_EQ(cv.count(kRed), 100);
    EXPECT_EQ(cv.count(kBlue), 200);
    EXPECT_EQ(cv.at(25, 15), kWhite);
}

TEST(GdiClipping, TheOriginMovesDrawingAndClipsStayInDeviceUnits)
{
    Canvas cv;
    cv.dc.SetViewportOrg(10, 5);
    cv.dc.FillRect({0, 0, 2, 2}, {BS_SOLID, kRed});
    EXPECT_EQ(cv.at(10, 5), kRed);
    EXPECT_EQ(cv.at(0, 0), kWhite);
    Point p{1, 1};
    // The conversion adds the same origin the drawing used: (1, 1) becomes (1 + 10, 1 + 5).
    cv.dc.LPtoDP(&p, 1);
    EXPECT_EQ(p, (Point{11, 6}));
}

TEST(GdiText, AlignmentPlacesTheTextCell)
{
    struct Case {
        unsigned align;
        bool leftOfX;   // ink left of the reference x
        bool aboveY;    // ink above the reference y
    } cases[] = {
        {TA_LEFT | TA_TOP, false, false},
        {TA_RIGHT | TA_TOP, true, false},
        {TA_LEFT | TA_BOTTOM, false, true},
        {TA_LEFT | TA_BASELINE, false, true},
    };
    for (const auto& c : cases) {
        QImage image(80, 60, QImage::Format_RGB32);
        image.fill(0xFFFFFFFF);
        DC dc(&image);
        LogFont lf;
        lf.FaceName = QStringLiteral("DejaVu Sans");
        lf.Height = -14;
        dc.SelectFont(lf);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextAlign(c.align);
        dc.TextOut(40, 30, QStringLiteral("W"));
        dc.Flush();
        // The box around the ink starts inside out, so the first pixel that is not white sets all
        // four sides. If nothing was drawn, maxX stays at -1.
        int minX = 80, minY = 60, maxX = -1, maxY = -1;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 80; ++x)
                if (image.pixel(x, y) != 0xFFFFFFFF) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
        // Without this stop, a blank picture would pass for text left of and above the reference
        // point, as -1 is below both 40 and 30.
        ASSERT_GE(maxX, 0) << c.align;
        EXPECT_EQ(maxX < 40, c.leftOfX) << c.align;
        // "W" has no part below the baseline, so its ink lies wholly above the reference row for
        // baseline alignment as well as for bottom alignment.
        EXPECT_EQ(maxY < 30, c.aboveY) << c.align;
    }
}

TEST(GdiText, OpaqueTextFillsItsCellWithTheBackground)
{
    Canvas cv;
    LogFont lf;
    lf.FaceName = QStringLiteral("DejaVu Sans");
    lf.Height = -11;
    cv.dc.SelectFont(lf);
    cv.dc.SetBkColor(kBlue);
    cv.dc.SetBkMode(OPAQUE);
    cv.dc.TextOut(2, 2, QStringLiteral("ii"));
    const Size s = cv.dc.GetTextExtent(QStringLiteral("ii"));
    // The letters' ink covers part of the cell, so the background is only asked to fill more than
    // half of it. The probe that follows lies just right of the cell and shows that the fill ends
    // there.
    EXPECT_GT(cv.count(kBlue), s.Width * s.Height / 2);
    EXPECT_EQ(cv.at(2 + s.Width + 1, 3), kWhite);
}

// Font heights come from stored charts and pictures: any height, the largest negative
// one included (whose magnitude is no int), gives letters of at most 16,384 pixels.
TEST(GdiText, FontHeightsBeyondAnyScreenAreBounded)
{
    // The smallest int has no positive counterpart, so negating it to get a size would overflow.
    // The other two are large values of either sign that an int does hold.
    for (const int height : {std::numeric_limits<int>::min(), -2'000'000'000, 2'000'000'000}) {
        Canvas cv;
        LogFont lf;
        lf.FaceName = QStringLiteral("DejaVu Sans");
        lf.Height = height;
        cv.dc.SelectFont(lf);
        const Size s = cv.dc.GetTextExtent(QStringLiteral("W"));
        EXPECT_GT(s.Height, 1000) << height;
        // The measured height is that of the whole text cell, which may exceed the letter size;
        // hence twice the bound. The lower limit of 1000 shows that a huge height still gives huge
        // letters rather than none.
        EXPECT_LE(s.Height, 2 * 16384) << height;
        EXPECT_GE(cv.dc.GetTextMetrics().InternalLeading, 0) << height;
        cv.dc.TextOut(2, 2, QStringLiteral("W"));
    }
}

TEST(GdiPens, StyledCosmeticPensLeaveGaps)
{
    // The line covers x = 0 to 35, its end at 36 being left out. Dots and alternate pixels light
    // half of it, 18; dashes leave 6 pixels dark.
    struct Case {
        unsigned style;
        int lit;  // pixels of a 36-pixel horizontal line
    } cases[] = {{PS_SOLID, 36}, {PS_DASH, 30}, {PS_DOT, 18}, {PS_ALTERNATE, 18}};
    for (const auto& c : cases) {
        Canvas cv;
        cv.dc.SelectPen({c.style, 1, kRed});
        cv.dc.SetBkMode(TRANSPARENT);
        cv.dc.MoveTo(0, 10);
        cv.dc.LineTo(36, 10);
        EXPECT_EQ(cv.count(kRed), c.lit) << c.style;
    }
    // In opaque mode the gaps take the background colour.
    Canvas cv;
    cv.dc.SelectPen({PS_DOT, 1, kRed});
    cv.dc.SetBkColor(kBlue);
    cv.dc.SetBkMode(OPAQUE);
    cv.dc.MoveTo(0, 10);
    cv.dc.LineTo(36, 10);
    // If the two colours add up to 36, no gap has kept the white of the canvas.
    EXPECT_EQ(cv.count(kRed) + cv.count(kBlue), 36);
}

TEST(GdiPaths, RecordedShapesFillAndClip)
{
    Canvas cv;
    cv.dc.SelectPen({PS_NULL, 1, 0});
    cv.dc.SelectBrush({BS_SOLID, kRed});
    cv.dc.BeginPath();
    cv.dc.MoveTo(5, 5);
    cv.dc.LineTo(25, 5);
    cv.dc.LineTo(25, 25);
    cv.dc.CloseFigure();
    cv.dc.EndPath();
    // While the path is being recorded, the drawing calls only add to it; the shape appears with
    // FillPath. The null pen keeps an outline from mixing with the fill.
    EXPECT_EQ(cv.count(kRed), 0);  // nothing drawn while recording
    cv.dc.FillPath();
    // The triangle lies above the diagonal from (5, 5) to (25, 25), so (22, 8) is inside and its
    // mirror image (8, 22) is not.
    EXPECT_EQ(cv.at(22, 8), kRed);
    EXPECT_EQ(cv.at(8, 22), kWhite);

    Canvas clip;
    clip.dc.BeginPath();
    clip.dc.Ellipse(0, 0, 30, 30);
    clip.dc.EndPath();
    // The recorded circle has radius 15 around (15, 15). The point (1, 1) lies in its bounding box
    // but about 20 from the centre, so it tells a clip to the curve from a clip to the box.
    clip.dc.SelectClipPath(RGN_AND);
    clip.dc.FillRect({0, 0, 40, 30}, {BS_SOLID, kBlue});
    EXPECT_EQ(clip.at(15, 15), kBlue);
    EXPECT_EQ(clip.at(1, 1), kWhite);
    EXPECT_EQ(clip.at(35, 15), kWhite);
}

// A figure begun by a line or an arc starts at the position moved to before the path,
// not at the origin.
TEST(GdiPaths, AFigureStartsAtTheCurrentPosition)
{
    for (bool arc : {false, true}) {
        Canvas cv;
        cv.dc.SelectPen({PS_SOLID, 1, kRed});
        cv.dc.SelectBrush({BS_SOLID, kBlue});
        // This position is set before recording begins, and the path must take it over as its
        // first point.
        cv.dc.MoveTo(20, 20);
        cv.dc.BeginPath();
        if (arc)
            cv.dc.ArcTo(10, 10, 31, 31, 30, 20, 20, 10);
        else
            cv.dc.LineTo(30, 20);
        cv.dc.LineTo(30, 30);
        cv.dc.EndPath();
        cv.dc.StrokeAndFillPath();
        // A figure begun at the origin would run from (0, 0) to (30, 20) and (30, 30). At x = 15
        // it would cover rows 10 to 15, so (15, 12) would be coloured; the next probe, (3, 2),
        // lies on its first edge.
        EXPECT_EQ(cv.at(15, 12), kWhite) << arc << ": no figure from the origin";
        EXPECT_EQ(cv.at(3, 2), kWhite) << arc;
        EXPECT_GT(cv.count(kRed), 10) << arc;
    }
}

TEST(GdiArcs, CounterClockwiseUnlessAskedOtherwise)
{
    // The quarter from the right (3 o'clock) to the top (12 o'clock).
    Canvas ccw;
    ccw.dc.SelectPen({PS_SOLID, 1, kRed});
    // The start lies to the right of the centre and the end above it. Counter-clockwise this is
    // the upper right quarter alone, so no red pixel may fall outside that part of the canvas.
    ccw.dc.Arc(0, 0, 29, 29, 29, 14, 14, 0);
    EXPECT_GT(ccw.count(kRed), 10);
    int topRight = 0, bottomLeft = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            if (ccw.at(x, y) == kRed)
                (x >= 14 && y <= 14 ? topRight : bottomLeft) += 1;
    EXPECT_EQ(bottomLeft, 0);
    EXPECT_GT(topRight, 0);

    Canvas cw;
    cw.dc.SelectPen({PS_SOLID, 1, kRed});
    cw.dc.SetArcDirection(AD_CLOCKWISE);
    cw.dc.Arc(0, 0, 29, 29, 29, 14, 14, 0);
    // The same end points in the other direction go through the bottom and the left, about three
    // times the length. Asking for more than one and a half times leaves room for how the pixels
    // fall.
    EXPECT_GT(cw.count(kRed), 3 * ccw.count(kRed) / 2);  // three quarters
}

TEST(GdiBlits, CopiesAndStretchesBetweenContexts)
{
    Canvas src;
    src.dc.FillRect({0, 0, 2, 2}, {BS_SOLID, kRed});
    Canvas dst;
    dst.dc.BitBlt(10, 10, 4, 4, src.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(dst.at(11, 11), kRed);
    // Only the 2 x 2 red corner of the copied 4 x 4 block is red, so the copy is red at 10 and 11
    // and white from 12 on.
    EXPECT_EQ(dst.at(12, 12), kWhite);
    dst.dc.StretchBlt(20, 0, 8, 8, src.dc, 0, 0, 4, 4, SRCCOPY);
    // Stretching 4 pixels to 8 doubles each one: source pixels 0 and 1 fill columns 20 to 23, and
    // (25, 5) comes from the white source pixel (2, 2).
    EXPECT_EQ(dst.at(23, 3), kRed);
    EXPECT_EQ(dst.at(25, 5), kWhite);

    Canvas half;
    half.image.fill(0xFF000000);
    Canvas white;
    half.dc.AlphaBlend(0, 0, 4, 4, white.dc, 0, 0, 128);
    // White laid over black at 128 of 255 gives 128; one step either way is left for rounding.
    EXPECT_NEAR(GetRValue(half.at(1, 1)), 128, 1);
}

}  // namespace gdi_dc_test
