// Pixel routines: bitmap mixing, smooth resampling and the bitmap filters.
#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzBlend.h"
#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/DuzStream.h"
#include "chart/support/RenderFixture.h"

#include <QBuffer>
#include <gtest/gtest.h>

// A named namespace keeps the using-directive out of the files built beside this one.
namespace pixel_routines_test {
using namespace duz;

namespace {
// The caller owns the bitmap. The tests keep the unique_ptr beside the reference they bind to it,
// since the reference dangles as soon as that pointer goes out of scope.
std::unique_ptr<TBitmap> filled(int w, int h, QRgb colour)
{
    auto b = std::make_unique<TBitmap>(w, h);
    b->Image().fill(colour);
    return b;
}

// A filter that only remembers the rectangle it was given.
class TProbeFilter : public TDuzFilter {
public:
    using TDuzFilter::Apply;
    TRect seen;
    // The one-argument Apply works out the rectangle and then calls this virtual overload, which
    // is how the result reaches seen. Declaring the override would hide the one-argument form
    // without the using-declaration above.
    void Apply(TBitmap* Bitmap, const TRect& R) override
    {
        TDuzFilter::Apply(Bitmap, R);
        seen = R;
    }
};
}  // namespace

// The percentage is the share of the destination that is kept, not the share of the source: 100
// leaves the black as it was, 0 gives plain white, and 50 gives 255 / 2 = 127.5, cut to 127.
TEST(BlendBitmaps, PercentDecidesHowMuchOfTheSourceShows)
{
    struct Case {
        double percent;
        int expected;  // red channel of a white source over a black destination
    } cases[] = {{100, 0}, {0, 255}, {50, 127}};
    for (const auto& c : cases) {
        auto source_ = filled(4, 4, qRgb(255, 255, 255));
    TBitmap& source = *source_;
        auto dest_ = filled(4, 4, qRgb(0, 0, 0));
    TBitmap& dest = *dest_;
        DuzBlendBitmaps(c.percent, &source, &dest, {0, 0});
        EXPECT_EQ(qRed(dest.Image().pixel(1, 1)), c.expected) << c.percent;
    }
}

TEST(BlendBitmaps, OffsetsOutsideTheDestinationChangeNothing)
{
    auto source_ = filled(4, 4, qRgb(255, 255, 255));
    TBitmap& source = *source_;
    auto dest_ = filled(4, 4, qRgb(0, 0, 0));
    TBitmap& dest = *dest_;
    // At 0 percent the source would replace whatever it covers, so an unchanged pixel here can
    // only come from the offset: column 10 lies past the last column, 3.
    DuzBlendBitmaps(0, &source, &dest, {10, 0});
    EXPECT_EQ(dest.Image().pixel(3, 3), qRgb(0, 0, 0));
    // Laid at (2, 2), the 4 by 4 source would reach to (5, 5). The part that lands covers columns
    // and rows 2 to 3, so (3, 3) turns white and (1, 1) stays black.
    DuzBlendBitmaps(0, &source, &dest, {2, 2});
    EXPECT_EQ(dest.Image().pixel(3, 3), qRgb(255, 255, 255));
    EXPECT_EQ(dest.Image().pixel(1, 1), qRgb(0, 0, 0));
}

TEST(BlendBitmaps, AMaskGivesTheWeightOfEachChannel)
{
    auto source_ = filled(2, 2, qRgb(255, 255, 255));
    TBitmap& source = *source_;
    auto dest_ = filled(2, 2, qRgb(0, 0, 0));
    TBitmap& dest = *dest_;
    auto mask_ = filled(2, 2, qRgb(0, 128, 256 - 1));
    TBitmap& mask = *mask_;
    // With a mask, each channel takes its own weight from the mask's pixel and the 50 percent does
    // not show in the result. The numbers fit source * mask / 256, cut to an integer: 255 * 128 /
    // 256 gives 127 and 255 * 255 / 256 gives 254, so a full mask value still ends one below the
    // source.
    DuzBlendBitmaps(50, &source, &dest, {0, 0}, &mask);
    const QRgb p = dest.Image().pixel(0, 0);
    EXPECT_EQ(qRed(p), 0);
    EXPECT_EQ(qGreen(p), 127);
    EXPECT_EQ(qBlue(p), 254);
}

TEST(Resampling, FilterShapes)
{
    // The triangle is 1 - |x| and reaches 0 at a distance of 1, so 0.25 gives 0.75 and the sign of
    // the distance does not matter.
    EXPECT_FLOAT_EQ(TriangleFilter(0.25f), 0.75f);
    EXPECT_FLOAT_EQ(TriangleFilter(-0.5f), 0.5f);
    EXPECT_FLOAT_EQ(TriangleFilter(1.0f), 0.0f);
    // The kernel is a product of two sin(x)/x terms, which at 0 would divide 0 by 0; the value
    // there has to be given as 1.
    EXPECT_FLOAT_EQ(Lanczos3Filter(0), 1.0f);
    EXPECT_FLOAT_EQ(Lanczos3Filter(3), 0.0f);
    // The sine of a float pi is not exactly 0, so this zero crossing needs a tolerance, unlike the
    // end of the kernel at 3.
    EXPECT_NEAR(Lanczos3Filter(1), 0.0f, 1e-6f);
    EXPECT_GT(Lanczos3Filter(0.5f), 0.5f);
}

TEST(Resampling, EnlargingKeepsTheWholeKernel)
{
    // Every destination pixel gets the source pixels under the full three-lobe kernel,
    // whatever the scale (the lists were once sized too small when enlarging).
    const float scale = float(40 - 1) / float(5 - 1);
    // The scale is 39 / 4 = 9.75, which maps end to end: destination pixel 39 falls on source
    // position 39 / 9.75 = 4, the last source pixel.
    const auto lists = DuzCalcSampling(5, 40, scale, Lanczos3Filter, 3);
    ASSERT_EQ(lists.size(), 40u);
    for (std::size_t i = 0; i < lists.size(); ++i) {
        int sum = 0;
        for (const auto& c : lists[i]) {
            // The kernel reaches past the row near both ends, for example to -2 around position
            // 0.1. Each entry must still name one of the five source pixels, because it is used as
            // an index.
            EXPECT_GE(c.Pixel, 0);
            EXPECT_LT(c.Pixel, 5);
            sum += c.Weight;
        }
        // Weights are integers in which 1024 stands for 1. The sum has to be exact even after
        // rounding each weight, or a flat colour would come out slightly lighter or darker at some
        // pixels.
        EXPECT_EQ(sum, 1024) << i;
        // Between two source pixels the kernel reaches three pixels to each side.
        const double centre = i / scale;
        // Just the first and last destination pixels fall exactly on a source pixel (positions 0
        // and 4). There the kernel is 0 at the whole-number distances of the neighbours, so a
        // shorter list is right.
        if (centre != std::floor(centre)) {
            EXPECT_GE(lists[i].size(), 5u) << i;
        }
    }
}

// One short side is enough for the stretch to do nothing: 20 by 2 and 1 by 20 both keep their
// blue, although their other side is long enough.
TEST(Resampling, SmallDestinationsAreLeftAlone)
{
    auto source_ = filled(10, 10, qRgb(255, 0, 0));
    TBitmap& source = *source_;
    auto twoHigh_ = filled(20, 2, qRgb(0, 0, 255));
    TBitmap& twoHigh = *twoHigh_;
    SmoothStretch(&source, &twoHigh);
    EXPECT_EQ(twoHigh.Image().pixel(5, 1), qRgb(0, 0, 255));
    auto oneWide_ = filled(1, 20, qRgb(0, 0, 255));
    TBitmap& oneWide = *oneWide_;
    SmoothStretch(&source, &oneWide);
    EXPECT_EQ(oneWide.Image().pixel(0, 5), qRgb(0, 0, 255));
}

TEST(Resampling, StretchingKeepsFlatColoursAndEdges)
{
    for (auto option : {ssBestQuality, ssBestPerformance}) {
        TBitmap source(4, 4);
        source.Image().fill(qRgb(0, 0, 0));
        source.Canvas()->Pen()->SetStyle(psClear);
        source.Canvas()->Brush()->SetColor(clWhite);
        // The fill covers columns 2 and 3, so the source is black on the left half and white on
        // the right, with one sharp step between them.
        source.Canvas()->FillRect({2, 0, 4, 4});
        TBitmap dest(40, 40);
        SmoothStretch(&source, &dest, option);
        // Mapped end to end, columns 2 and 38 fall near source columns 0.15 and 2.92. Both options
        // must give the pure end colours there, with no trace of the step in the middle.
        EXPECT_EQ(qRed(dest.Image().pixel(2, 20)), 0) << int(option);
        EXPECT_EQ(qRed(dest.Image().pixel(38, 20)), 255) << int(option);
    }
}

// ---------------------------------------------------------------------------------------

TEST(Filters, RegionsGiveTheRectangleWithinTheBitmap)
{
    TBitmap bmp(100, 50);
    // The last pixel is (99, 49). A width or height of 0 runs to that edge, and a width of 200
    // from column 10 is cut at 99. A height that fits is simply added to the top, 5 + 20 = 25,
    // without taking one off.
    struct Case {
        bool region;
        int left, top, width, height;
        TRect expected;
    } cases[] = {
        {false, 0, 0, 0, 0, {0, 0, 99, 49}},
        {true, 10, 5, 0, 0, {10, 5, 99, 49}},
        {true, 10, 5, 200, 20, {10, 5, 99, 25}},
    };
    for (const auto& c : cases) {
        TProbeFilter f;
        // Asking for Region() creates one, so the first case must not touch it if it is to cover a
        // filter that has none.
        if (c.region) {
            f.Region()->Left = c.left;
            f.Region()->Top = c.top;
            f.Region()->Width = c.width;
            f.Region()->Height = c.height;
        }
        f.Apply(&bmp);
        EXPECT_EQ(f.seen, c.expected);
    }
}

// A pixel is averaged with its eight neighbours, so pixels without all eight are left out. In a 3
// by 3 bitmap that leaves the centre: 90 / 9 = 10.
TEST(Filters, BlurAveragesTheInnerPixelsOnly)
{
    auto bmp_ = filled(3, 3, qRgb(0, 0, 0));
    TBitmap& bmp = *bmp_;
    bmp.Image().setPixel(0, 0, qRgb(90, 90, 90));
    TBlurFilter blur;
    blur.Apply(&bmp);
    EXPECT_EQ(qRed(bmp.Image().pixel(1, 1)), 10);
    EXPECT_EQ(qRed(bmp.Image().pixel(0, 0)), 90);  // the border stays

    auto tiny_ = filled(2, 2, qRgb(0, 0, 0));
    TBitmap& tiny = *tiny_;
    tiny.Image().setPixel(0, 0, qRgb(200, 0, 0));
    // A deep copy keeps the expected image apart from the pixels the blur works on. With two rows
    // and two columns there is no inner pixel, so nothing may change.
    const QImage before = tiny.Image().copy();
    blur.Apply(&tiny);
    EXPECT_EQ(tiny.Image(), before);

    auto weighted_ = filled(3, 3, qRgb(0, 0, 0));
    TBitmap& weighted = *weighted_;
    weighted.Image().setPixel(1, 1, qRgb(100, 100, 100));
    TBlurFilter centre;
    // The amount is the weight of the centre pixel, while the eight neighbours weigh 1 each, so
    // the divisor becomes 8 + 2 = 10.
    centre.SetAmount(2);
    centre.Apply(&weighted);
    EXPECT_EQ(qRed(weighted.Image().pixel(1, 1)), 20);  // 2·100 / 10
}

// Steps are stored with a picture in chart files: two thousand million of them ran for
// hours at every drawing. A blur stops after 100 steps, and gives what 100 give.
TEST(Filters, ABlurRunsAtMostAHundredSteps)
{
    // Apply changes the bitmap in place, so each run needs a fresh one with the same start.
    auto make = [] {
        auto bmp = filled(40, 40, qRgb(0, 0, 0));
        bmp->Image().setPixel(20, 20, qRgb(255, 255, 255));
        return bmp;
    };
    auto many = make();
    TBlurFilter stored;
    stored.SetSteps(2'000'000'000);
    stored.Apply(many.get());
    auto hundred = make();
    TBlurFilter bounded;
    bounded.SetSteps(TBlurFilter::kMaxBlurSteps);
    bounded.Apply(hundred.get());
    EXPECT_EQ(many->Image(), hundred->Image());
    // The limit acts when the filter runs and not in SetSteps, so a value read from a file can be
    // written back unchanged.
    EXPECT_EQ(stored.Steps(), 2'000'000'000) << "the stored value stays";
}

TEST(Filters, PicturesDrawAFilteredCopy)
{
    TDuzPicture pic;
    auto bmp_ = filled(5, 5, qRgb(0, 0, 0));
    TBitmap& bmp = *bmp_;
    bmp.Image().setPixel(2, 2, qRgb(255, 255, 255));
    pic.SetGraphic(&bmp);
    EXPECT_EQ(pic.Filtered(), pic.Graphic());  // no filters: the picture itself
    // Called just for its side effect: asking for the list creates it.
    pic.Filters();
    EXPECT_EQ(pic.Filtered(), pic.Graphic());  // an empty list too
    TDuzFilter* blur = pic.Filters()->Add(TBlurFilter::StaticClassInfo());
    // A disabled filter still makes the list non-empty, so Filtered() gives a separate copy, whose
    // pixels are not blurred.
    blur->SetEnabled(false);
    TGraphic* copy = pic.Filtered();
    EXPECT_NE(copy, pic.Graphic());
    EXPECT_EQ(copy->ToImage().pixel(1, 1), qRgb(0, 0, 0));
    // Changing a filter must also make the earlier filtered copy out of date; the next Filtered()
    // has to show the blur.
    blur->SetEnabled(true);
    // (1, 1) touches the white pixel at (2, 2), so it takes one ninth of 255, which is 28 in
    // integers.
    EXPECT_EQ(qRed(pic.Filtered()->ToImage().pixel(1, 1)), 255 / 9);
    EXPECT_EQ(pic.Graphic()->ToImage().pixel(1, 1), qRgb(0, 0, 0));
}

TEST(Filters, EnabledChangesNotifyOnlyOnChange)
{
    TBlurFilter f;
    int changes = 0;
    f.CreateEditor(nullptr, [&](TObject*) { ++changes; });
    // Filters start enabled, so this sets the value it already has and must not reach the
    // callback.
    f.SetEnabled(true);
    EXPECT_EQ(changes, 0);
    f.SetEnabled(false);
    EXPECT_EQ(changes, 1);
}

TEST(Filters, RegisteringAClassTwiceAddsItOnce)
{
    DuzRegisterFilters({&TBlurFilter::StaticClassInfo(), &TBlurFilter::StaticClassInfo()});
    ASSERT_NE(DuzFilterClasses(), nullptr);
    EXPECT_EQ(DuzFilterClasses()->count(QStringLiteral("TBlurFilter")), 1);
    EXPECT_EQ(FindClass(u"TBlurFilter"), &TBlurFilter::StaticClassInfo());
}

TEST(FilterStream, AListReplacesTheOneItIsReadInto)
{
    charttest::EnsureChartEnvironment();  // the filter classes are found by name
    TDuzPicture source;
    source.Filters()->Add(TBlurFilter::StaticClassInfo());
    // The cast holds because Add creates an object of the class it is given.
    auto* second = static_cast<TBlurFilter*>(source.Filters()->Add(TBlurFilter::StaticClassInfo()));
    second->SetSteps(3);
    second->Region()->Left = 4;

    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        TWriter w(buffer);
        TDuzPicture::WriteFilters(w, source.Filters());
    }
    // The stream opens with a collection mark and a list mark. Then come the property name, a
    // length byte of 9 before its text, and the class name as a typed string: its kind at byte 12,
    // its length of 11 at byte 13.
    EXPECT_EQ(std::uint8_t(bytes[0]), vaCollection);
    EXPECT_EQ(std::uint8_t(bytes[1]), vaList);
    EXPECT_EQ(bytes.mid(2, 10), QByteArray("\x09" "ItemClass"));
    EXPECT_EQ(std::uint8_t(bytes[12]), vaString);
    EXPECT_EQ(bytes.mid(13, 12), QByteArray("\x0B" "TBlurFilter"));

    // The target starts with three filters of its own, so the count of 2 after reading shows that
    // they were dropped and not added to.
    TDuzPicture target;
    for (int i = 0; i < 3; ++i)
        target.Filters()->Add(TBlurFilter::StaticClassInfo());
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TReader r(buffer);
    TDuzPicture::ReadFilters(r, target.Filters());
    ASSERT_EQ(target.Filters()->Count(), 2);
    auto* read = static_cast<TBlurFilter*>(target.Filters()->Item(1));
    EXPECT_EQ(read->Steps(), 3);
    EXPECT_EQ(read->Region()->Left, 4);
}

// Copying a filter reads the source's region, which makes it: both end with one.
TEST(Filters, ACopiedFilterAndItsSourceBothEndWithARegion)
{
    TBlurFilter source, copy;
    // The two filters start with opposite values, so the copied one can be told from the one that
    // was there.
    copy.SetEnabled(true);
    source.SetEnabled(false);
    ASSERT_FALSE(source.HasRegion());
    copy.Assign(&source);
    EXPECT_FALSE(copy.Enabled());
    EXPECT_TRUE(copy.HasRegion());
    EXPECT_TRUE(source.HasRegion());
    EXPECT_EQ(copy.Region()->Rectangle(), (TRect{0, 0, 0, 0}));
}

TEST(FilterStream, UnknownFilterClassesFail)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        TWriter w(buffer);
        // Built by hand in the layout that WriteFilters gives, but with a class name that is not
        // registered.
        w.WriteValue(vaCollection);
        w.WriteListBegin();
        w.WriteStr(QStringLiteral("ItemClass"));
        w.WriteString(QStringLiteral("TNoSuchFilter"));
        // Two list ends are needed: the first closes the item's properties, the second the
        // collection.
        w.WriteListEnd();
        w.WriteListEnd();
    }
    TDuzPicture target;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TReader r(buffer);
    EXPECT_THROW(TDuzPicture::ReadFilters(r, target.Filters()), EClassNotFound);
    // The exception leaves in the middle of reading the list. The update count must be back at 0
    // all the same, or the list would stay in its updating state.
    EXPECT_EQ(target.Filters()->UpdateCount(), 0);
}

TEST(PictureStream, PicturesAndTheirFiltersAreStoredWithTheBrush)
{
    charttest::EnsureChartEnvironment();
    TDuzBrush brush;
    auto bmp_ = filled(3, 2, qRgb(10, 20, 30));
    TBitmap& bmp = *bmp_;
    brush.Image()->SetGraphic(&bmp);
    brush.Image()->Filters()->Add(TBlurFilter::StaticClassInfo());
    // Just the picture and its filters differ from a new brush, so no other property is stored.
    EXPECT_EQ(StoredPropertyNames(&brush), QStringList({"Image.Data", "Image.FilterItems"}));

    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        TWriter w(buffer);
        w.WriteProperties(&brush);
        // WriteProperties leaves its list open; this end mark is where ReadProperties stops.
        w.WriteListEnd();
    }
    TDuzBrush copy;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TReader r(buffer);
    r.ReadProperties(&copy);
    ASSERT_TRUE(copy.HasGraphic());
    EXPECT_EQ(copy.Image()->Width(), 3);
    EXPECT_EQ(copy.Image()->Graphic()->ToImage().pixel(1, 1), qRgb(10, 20, 30));
    EXPECT_EQ(copy.Image()->Filters()->Count(), 1);
}

}  // namespace pixel_routines_test
