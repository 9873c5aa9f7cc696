// The bitmap filters on tiny bitmaps whose results are worked out by hand, the HLS
// conversions and the filters' registration.
#include "chart/canvas/Filters.h"
#include "chart/support/RenderFixture.h"

#include <gtest/gtest.h>

// A named namespace keeps the using-directive out of the files built beside this one.
namespace test_filters {
using namespace duz;

namespace {
// The caller owns the bitmap. Fill is the whole 32-bit pixel value, alpha included, so a Fill of 0
// is not the same value as grey(0), which qRgb makes opaque.
std::unique_ptr<TBitmap> bitmapOf(int W, int H, QRgb Fill)
{
    auto b = std::make_unique<TBitmap>(W, H);
    b->Image().fill(Fill);
    return b;
}

QRgb at(TBitmap& B, int X, int Y)
{
    // X and Y are not checked here, so tests that expect a changed size assert it before they read
    // pixels.
    return B.ScanLine(Y)[X];
}

void put(TBitmap& B, int X, int Y, QRgb V)
{
    B.ScanLine(Y)[X] = V;
}

// Opaque grey. The tests compare whole pixel values, so a filter that gets the colour right but
// changes the alpha still fails.
QRgb grey(int V)
{
    return qRgb(V, V, V);
}

// Runs a filter on a 1 x 1 bitmap, which suits only filters that work out a pixel from that pixel
// alone. The convolutions leave outer rows and columns as they are and would do nothing here.
template <class F>
QRgb applyToPixel(F& Filter, QRgb Pixel)
{
    auto b = bitmapOf(1, 1, Pixel);
    // The qualified call picks the base class's Apply for a bitmap, even where the filter's own
    // class declares an Apply that would hide it.
    Filter.TDuzFilter::Apply(b.get());
    return at(*b, 0, 0);
}
}  // namespace

// gmSimple is the plain mean, 255 / 3 = 85. The gmEye figures agree with the usual luma weights:
// 0.299 × 255 = 76.2 for red and 0.114 × 255 = 29.1 for blue.
TEST(ColourFilters, GreyLevelsOfPureColoursByMethod)
{
    struct Case {
        TGrayMethod Method;
        QRgb Pixel;
        int Expected;
    } cases[] = {
        {gmSimple, qRgb(255, 0, 0), 85}, {gmEye, qRgb(255, 0, 0), 76},   {gmEye, qRgb(0, 0, 255), 29},
        {gmEye2, qRgb(255, 0, 0), 87},   {gmEye2, qRgb(0, 0, 255), 39}, {gmLight, qRgb(200, 100, 0), 100},
    };
    for (const auto& c : cases) {
        TGrayScaleFilter f;
        f.SetMethod(c.Method);
        EXPECT_EQ(applyToPixel(f, c.Pixel), grey(c.Expected)) << "method " << c.Method;
    }
}

TEST(ColourFilters, BrightnessContrastAndGammaByTheirAmounts)
{
    TBrightnessFilter tenPercent;
    tenPercent.SetAmount(10);
    EXPECT_EQ(applyToPixel(tenPercent, grey(100)), grey(126));  // Round(25.5…) = 26
    EXPECT_EQ(applyToPixel(tenPercent, grey(240)), grey(255));  // clamped

    // Without the percentage the amount is added to each channel as it stands: 100 becomes 80,
    // while 10 and 0 would fall below zero and stop at 0.
    TBrightnessFilter absolute;
    absolute.SetPercent(false);
    absolute.SetAmount(-20);
    EXPECT_EQ(applyToPixel(absolute, qRgb(100, 10, 0)), qRgb(80, 0, 0));

    // The distance from 128 is scaled by amount / 256 and added: 64 gives 64 − 100 × 64 / 256 =
    // 39. 128 is the fixed point, and both ends overshoot and are limited to 0 and 255.
    TContrastFilter contrast;
    contrast.SetPercent(false);
    contrast.SetAmount(100);
    for (auto [in, out] : {std::pair{0, 0}, {128, 128}, {255, 255}, {64, 39}})
        EXPECT_EQ(applyToPixel(contrast, grey(in)), grey(out)) << in;
    TContrastFilter byDefault;  // 5 %: 200 + (10 × 72) div 256
    EXPECT_EQ(applyToPixel(byDefault, grey(200)), grey(202));

    // The exponent is 1 / 0.7: 255 × (128 / 255)^(1 / 0.7) is about 95.3, hence 95. Black and
    // white are 0 and 1 on that scale, which no positive power moves.
    TGammaCorrectionFilter gamma;  // 70 %
    EXPECT_EQ(applyToPixel(gamma, grey(128)), grey(95));
    EXPECT_EQ(applyToPixel(gamma, grey(0)), grey(0));
    EXPECT_EQ(applyToPixel(gamma, grey(255)), grey(255));
}

TEST(ColourFilters, InvertColourOffsetsAndSepia)
{
    TInvertFilter invert;
    EXPECT_EQ(applyToPixel(invert, qRgb(10, 20, 30)), qRgb(245, 235, 225));

    // Offsets are added per channel and limited: 250 + 20 stops at 255 and 10 − 20 at 0. Green has
    // no offset set and keeps its 10.
    TColorFilter offsets;
    offsets.Red = 20;
    offsets.Blue = -20;
    EXPECT_EQ(applyToPixel(offsets, qRgb(250, 10, 10)), qRgb(255, 10, 0));

    TSepiaFilter sepia;
    EXPECT_EQ(applyToPixel(sepia, qRgb(100, 50, 25)), qRgb(82, 73, 57));
}

// All three values run to 240, so red, green and blue lie 80 apart in hue and a pure colour has
// lightness 120. Greys have no hue of their own; with saturation 0 they report 160, the same as
// blue.
TEST(HLS, KnownColoursAndTheirWayBack)
{
    struct Case {
        TColor Color;
        int H, L, S;
    } cases[] = {
        {RGBColor(255, 0, 0), 0, 120, 240},  {RGBColor(0, 255, 0), 80, 120, 240},
        {RGBColor(0, 0, 255), 160, 120, 240}, {RGBColor(255, 255, 255), 160, 240, 0},
        {RGBColor(0, 0, 0), 160, 0, 0},       {RGBColor(128, 128, 128), 160, 121, 0},
    };
    for (const auto& c : cases) {
        std::uint16_t h, l, s;
        ColorToHLS(c.Color, h, l, s);
        EXPECT_EQ(h, c.H) << c.Color;
        EXPECT_EQ(l, c.L) << c.Color;
        EXPECT_EQ(s, c.S) << c.Color;
    }
    // These four colours have lightness and saturation of exactly 0, 120 or 240, so they come back
    // without rounding loss.
    for (TColor c : {RGBColor(255, 0, 0), RGBColor(0, 0, 255), RGBColor(255, 255, 255), RGBColor(0, 0, 0)}) {
        std::uint16_t h, l, s;
        ColorToHLS(c, h, l, s);
        EXPECT_EQ(HLSToColor(h, l, s), c);
    }
}

// Lightness 0 with a saturation keeps the conversion's rounding terms: a hue near the
// ends of a channel's rise leaves that channel at 2, not black.
TEST(HLS, ZeroLightnessFollowsTheRounding)
{
    // Hue 30 gives the same green of 2 at saturation 240 and at 1: the remainder does not grow
    // with the saturation.
    struct Case {
        int H, S;
        TColor Want;
    } cases[] = {
        {0, 240, RGBColor(0, 0, 0)},
        {30, 240, RGBColor(0, 2, 0)},
        {30, 1, RGBColor(0, 2, 0)},
        {130, 240, RGBColor(0, 2, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HLSToColor(std::uint16_t(c.H), 0, std::uint16_t(c.S)), c.Want) << c.H << " " << c.S;
}

TEST(ColourFilters, ReplaceByLuminanceAndDarkenByHLS)
{
    // White has lightness 240, so the upper end of the range counts as inside it. Grey 100 comes
    // to about 94, below 200, and is left alone.
    TColorReplaceFilter replace;
    replace.Method = cmLum;
    replace.FromValue = 200;
    replace.ToValue = 240;
    replace.Color = RGBColor(0, 0, 255);
    EXPECT_EQ(applyToPixel(replace, qRgb(255, 255, 255)), qRgb(0, 0, 255));
    EXPECT_EQ(applyToPixel(replace, qRgb(100, 100, 100)), qRgb(100, 100, 100));

    // The pixel's lightness is about 118, so −255 takes it below zero and it is limited to 0. Its
    // hue is 0, which HLSToColor turns into pure black at that lightness.
    THueLumSatFilter darker;
    darker.Luminance = -255;
    EXPECT_EQ(applyToPixel(darker, qRgb(200, 50, 50)), qRgb(0, 0, 0));
    THueLumSatFilter none;
    EXPECT_EQ(applyToPixel(none, qRgb(200, 50, 50)), qRgb(200, 50, 50));
}

TEST(ColourFilters, EqualizeStretchesTheInteriorOnly)
{
    // The inner 2 x 2 pixels run from 100 to 150, so the stretch factor is 255 / 50 = 5.1. The
    // border's 7 must stay out of the minimum, or 100 would no longer become 0.
    auto b = bitmapOf(4, 4, grey(7));
    put(*b, 1, 1, grey(100));
    put(*b, 2, 1, grey(150));
    put(*b, 1, 2, grey(100));
    put(*b, 2, 2, grey(125));
    TEqualizeFilter().TDuzFilter::Apply(b.get());
    EXPECT_EQ(at(*b, 1, 1), grey(0));
    EXPECT_EQ(at(*b, 2, 1), grey(255));
    EXPECT_EQ(at(*b, 2, 2), grey(128));  // 25 × 5.1 in single precision rounds to 127.5
    EXPECT_EQ(at(*b, 0, 0), grey(7));
    EXPECT_EQ(at(*b, 3, 2), grey(7));
}

TEST(ConvolutionFilters, FlatAreasKeepTheirValueAndSoftenAveragesFour)
{
    // Each pass takes ownership of its own filter. Keep the checks in this loop as EXPECT: an
    // ASSERT leaving it early would strand the filters not yet reached.
    for (auto* f : std::initializer_list<TConvolveFilter*>{new TSharpenFilter, new TEmbossFilter, new TSoftenFilter}) {
        std::unique_ptr<TConvolveFilter> owned(f);
        auto b = bitmapOf(4, 4, grey(90));
        owned->TDuzFilter::Apply(b.get());
        EXPECT_EQ(at(*b, 1, 1), grey(90)) << owned->ClassName().toStdString();
    }
    // A 3 x 3 bitmap has one inner pixel. It becomes the mean of itself and its right, lower and
    // lower right neighbours: (0 + 40 + 80 + 120) / 4 = 60.
    auto b = bitmapOf(3, 3, grey(0));
    put(*b, 2, 1, grey(40));
    put(*b, 1, 2, grey(80));
    put(*b, 2, 2, grey(120));
    TSoftenFilter().TDuzFilter::Apply(b.get());
    EXPECT_EQ(at(*b, 1, 1), grey(60));
    EXPECT_EQ(at(*b, 2, 2), grey(120));  // outer rows and columns stay
}

TEST(EdgeFilter, UniformBitmapIsBlackExceptNextToTheBorderCells)
{
    // Border cells count as 0 in the sums. At (1,1) the row above and the column to the left are
    // missing, which leaves 180 + 90 = 270 in each direction; at (2,2) the whole neighbourhood is
    // 90 and the differences cancel.
    auto b = bitmapOf(5, 5, grey(90));
    TSobelFilter().TDuzFilter::Apply(b.get());
    EXPECT_EQ(at(*b, 2, 2), grey(0));
    EXPECT_EQ(at(*b, 1, 1), grey(255));  // 270 + 270, limited
    EXPECT_EQ(at(*b, 2, 1), grey(255));  // Sy = 90 + 180 + 90 = 360 → 255
    EXPECT_EQ(at(*b, 0, 0), grey(90));   // border of R untouched
}

TEST(GeometricFilters, FlipAndReverseExchangeRowsAndColumns)
{
    // An even and an odd height: with 5 rows the middle one has no partner and must keep its 20.
    for (int rows : {4, 5}) {
        auto b = bitmapOf(2, rows, 0);
        for (int y = 0; y < rows; ++y)
            put(*b, 0, y, grey(y * 10));
        TFlipFilter().TDuzFilter::Apply(b.get());
        for (int y = 0; y < rows; ++y)
            EXPECT_EQ(at(*b, 0, y), grey((rows - 1 - y) * 10)) << rows << " rows, row " << y;
    }
    auto b = bitmapOf(3, 1, 0);
    put(*b, 0, 0, grey(1));
    put(*b, 2, 0, grey(3));
    TReverseFilter().TDuzFilter::Apply(b.get());
    EXPECT_EQ(at(*b, 0, 0), grey(3));
    EXPECT_EQ(at(*b, 2, 0), grey(1));
}

TEST(GeometricFilters, MosaicBlocksEndWithOneNarrowerBlock)
{
    // Each pixel's value is its column, so a block's mean depends on its columns alone. Blocks of
    // 8 divide 20 into 8, 8 and 4, and the last one must average over its own 4 pixels: (16 + 17 +
    // 18 + 19) / 4 = 17.5.
    auto b = bitmapOf(20, 20, 0);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            put(*b, x, y, grey(x));
    TMosaicFilter f;  // Amount 8, not a percentage
    f.TDuzFilter::Apply(b.get());
    // Means 3.5, 11.5 and 17.5, rounded half to even.
    for (auto [x, v] : {std::pair{0, 4}, {7, 4}, {8, 12}, {15, 12}, {16, 18}, {19, 18}})
        for (int y : {0, 15, 16, 19})
            EXPECT_EQ(at(*b, x, y), grey(v)) << x << "," << y;
}

TEST(GeometricFilters, RotateMirrorResizeCropAndZoom)
{
    auto b = bitmapOf(3, 2, 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            put(*b, x, y, grey(10 * y + x));
    TRotateFilter rotate;
    // 450 is one full turn and 90 degrees; Apply writes the reduced angle back into the filter's
    // field.
    rotate.Angle = 450;
    rotate.TDuzFilter::Apply(b.get());
    EXPECT_EQ(rotate.Angle, 90);
    // An angle read from a file of more turns than one at a time could take off.
    auto far = bitmapOf(3, 2, grey(10));
    TRotateFilter turned;
    turned.Angle = 1e300;
    turned.TDuzFilter::Apply(far.get());
    // The accepted range leaves out 0 and takes in 360, so code reading the angle afterwards must
    // allow for a full turn.
    EXPECT_GT(turned.Angle, 0);
    EXPECT_LE(turned.Angle, 360);
    ASSERT_EQ(b->Width(), 2);
    ASSERT_EQ(b->Height(), 3);
    EXPECT_EQ(at(*b, 1, 0), grey(0));   // (0,0) → (H − 1 − 0, 0)
    EXPECT_EQ(at(*b, 0, 2), grey(12));  // (2,1) → (0, 2)

    // The mirrored copy is appended below the original, doubling the height: rows 1, 2 become 1,
    // 2, 2, 1.
    auto m = bitmapOf(1, 2, 0);
    put(*m, 0, 0, grey(1));
    put(*m, 0, 1, grey(2));
    TMirrorFilter().TDuzFilter::Apply(m.get());
    ASSERT_EQ(m->Height(), 4);
    EXPECT_EQ(at(*m, 0, 0), grey(1));
    EXPECT_EQ(at(*m, 0, 1), grey(2));
    EXPECT_EQ(at(*m, 0, 2), grey(2));
    EXPECT_EQ(at(*m, 0, 3), grey(1));

    auto r = bitmapOf(8, 8, grey(50));
    TResizeFilter resize;
    resize.TDuzFilter::Apply(r.get());  // 0 × 0: nothing
    EXPECT_EQ(r->Width(), 8);
    resize.Width = 4;
    resize.Height = 3;
    resize.TDuzFilter::Apply(r.get());
    EXPECT_EQ(r->Width(), 4);
    EXPECT_EQ(r->Height(), 3);

    auto c = bitmapOf(4, 4, grey(0));
    put(*c, 2, 2, grey(22));
    put(*c, 3, 3, grey(33));
    TCropFilter crop;
    // The 2 x 2 cut-out is stretched back to the bitmap's 4 x 4, so each of its pixels covers 2 x
    // 2: (2,2) reaches (1,1) and (3,3) reaches the last corner.
    crop.Left = crop.Top = 2;
    crop.Width = crop.Height = 2;
    crop.TDuzFilter::Apply(c.get());
    EXPECT_EQ(c->Width(), 4);
    EXPECT_EQ(at(*c, 1, 1), grey(22));
    EXPECT_EQ(at(*c, 3, 3), grey(33));  // the whole cut-out shows, no row or column lost

    auto z = bitmapOf(8, 8, grey(0));
    put(*z, 2, 2, grey(99));
    TZoomFilter zoom;
    zoom.Percent = 50;  // margins of 2: the middle 4 × 4 fills the bitmap
    zoom.TDuzFilter::Apply(z.get());
    EXPECT_EQ(at(*z, 0, 0), grey(99));
    EXPECT_EQ(at(*z, 1, 1), grey(99));
    // This pixel comes from (3,3) of the source, since each source pixel now covers 2 x 2.
    EXPECT_EQ(at(*z, 2, 2), grey(0));
}

TEST(GeometricFilters, BevelLightsTopLeftAndShadesBottomRight)
{
    auto b = bitmapOf(10, 10, grey(100));
    TBevelFilter f;
    f.Bright = 20;
    f.Size = 1;
    f.TDuzFilter::Apply(b.get());
    EXPECT_EQ(at(*b, 5, 0), grey(120));
    EXPECT_EQ(at(*b, 5, 9), grey(80));
    EXPECT_EQ(at(*b, 0, 5), grey(120));
    EXPECT_EQ(at(*b, 9, 5), grey(80));
    EXPECT_EQ(at(*b, 9, 0), grey(120));  // the right column starts one row lower
    EXPECT_EQ(at(*b, 5, 5), grey(100));
}

TEST(GeometricFilters, TileCorrectsItsCountsAndRegionsLimitAFilter)
{
    auto b = bitmapOf(6, 6, grey(40));
    TTileFilter tile;
    // Both a zero and a negative count are raised to 1, and the corrected counts stay in the
    // filter.
    tile.NumCols = 0;
    tile.NumRows = -2;
    tile.TDuzFilter::Apply(b.get());
    EXPECT_EQ(tile.NumCols, 1);
    EXPECT_EQ(tile.NumRows, 1);

    auto r = bitmapOf(6, 6, grey(40));
    TInvertFilter invert;
    // (1,1) lies outside the region and keeps its 40; (3,3) lies inside and becomes 255 − 40 =
    // 215.
    invert.Region()->SetRectangle({2, 2, 4, 4});
    invert.TDuzFilter::Apply(r.get());
    EXPECT_EQ(at(*r, 1, 1), grey(40));
    EXPECT_EQ(at(*r, 3, 3), grey(215));
}

TEST(FilterRegistry, TheGalleryOrderAndTheGradientHook)
{
    charttest::EnsureChartEnvironment();
    ASSERT_NE(DuzFilterClasses(), nullptr);
    const QStringList expected = {
        "TInvertFilter",  "TGrayScaleFilter",      "TMosaicFilter",  "TFlipFilter",     "TReverseFilter",
        "TBrightnessFilter", "TContrastFilter",    "TColorFilter",   "TColorReplaceFilter", "THueLumSatFilter",
        "TBlurFilter",    "TSharpenFilter",        "TGammaCorrectionFilter", "TEmbossFilter", "TSoftenFilter",
        "TCropFilter",    "TResizeFilter",         "TRotateFilter",  "TMirrorFilter",   "TTileFilter",
        "TBevelFilter",   "TEqualizeFilter",       "TZoomFilter",    "TSobelFilter",    "TSepiaFilter"};
    // The whole list is compared, order included, so a filter added, removed or moved in the
    // registration needs the same change here.
    EXPECT_EQ(*DuzFilterClasses(), expected);
    EXPECT_TRUE(bool(DuzGradientRotate));
    // Filters saved in a picture come back by class name with their settings.
    TFilterItems items(nullptr);
    // The cast is unchecked and relies on Add creating an object of the class it is handed. The
    // values below are the defaults of a new mosaic filter.
    auto* mosaic = static_cast<TMosaicFilter*>(items.Add(GetClassByName(QStringLiteral("TMosaicFilter"))));
    EXPECT_EQ(mosaic->Amount(), 8);
    EXPECT_FALSE(mosaic->Percent());
    EXPECT_EQ(mosaic->Description(), QStringLiteral("Mosaic"));
}

}  // namespace test_filters
