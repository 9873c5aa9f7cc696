// The metafile reader: format detection, natural sizes, where records land on the
// picture, and files that are broken or hostile.
#include "platform/metafile/MetafileReader.h"
#include "platform/metafile/MetafileReaderDib.h"

#include "platform/metafile/MetafileFixtures.h"
#include "support/TestSupport.h"

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <random>

// A named namespace keeps the using-directive out of the files built beside this one.
namespace metafile_reader_test {
using namespace metafixtures;

namespace {

// Checks format detection, natural size, rendering and playback of metafiles that the fixture
// builders assemble in memory, so no sample files are needed. Most tests are tables of cases: a
// builder starts with a red brush and no outline, a case adds its records, the finished bytes are
// rendered, and a few pixels are compared with the colours the mapping should give. The text tests
// count ink in halves of the picture instead. The later tests damage finished files, or put
// extreme records before a normal one, and expect either a reason or a picture in which the normal
// record still shows. The last test calls the bitmap decoder directly.
const QColor kRed(255, 0, 0), kBlue(0, 0, 255), kWhite(255, 255, 255), kBlack(0, 0, 0);

// 63.5 mm x 31.75 mm: 240 x 120 pixels at 96 pixels per inch.
const QRect kEmfFrame(0, 0, 6350, 3175);
// 2 x 1 inches in twips: 192 x 96 pixels.
const QRect kWmfBox(0, 0, 2880, 1440);

// A pixel that must have a given colour. Cases place probes well inside or outside a shape, so
// that smoothing at its edges cannot change the outcome.
struct Probe {
    QPoint at;
    QColor expected;
};

// Lists the actual colour at each probe, so that one failed probe also shows what the others saw,
// which helps to tell a shifted shape from a missing one.
std::string describe(const QImage& image, const std::vector<Probe>& probes)
{
    std::string out;
    for (const Probe& p : probes) {
        const QColor c = image.pixelColor(p.at);
        out += "(" + std::to_string(p.at.x()) + "," + std::to_string(p.at.y()) + ")=" +
               c.name().toStdString() + " ";
    }
    return out;
}

// Compares through rgb(), which leaves out alpha, so an image with an alpha channel and one
// without it compare alike.
void expectProbes(const QImage& image, const std::vector<Probe>& probes, const char* name)
{
    for (const Probe& p : probes)
        EXPECT_EQ(image.pixelColor(p.at).rgb(), p.expected.rgb())
            << name << " at " << p.at.x() << "," << p.at.y() << "; " << describe(image, probes);
}

// Uses EXPECT rather than ASSERT because a function that returns a value cannot use the fatal
// form. After a failure the caller therefore gets a null image, which is why the playback tables
// assert the size before they probe.
QImage renderOk(const QByteArray& data, QSize* natural = nullptr)
{
    QString error;
    QImage image = Metafile::Render(data, natural, &error);
    EXPECT_FALSE(image.isNull()) << error.toStdString();
    return image;
}

// An EMF of the test frame with a red brush and no pen selected.
EmfBuilder redEmf()
{
    // EMF records name their object handles. This takes handle 1, so cases that add objects use
    // other numbers. Without a pen, rectangles and ellipses show only their fill.
    EmfBuilder emf(kEmfFrame);
    emf.createBrush(1, kRed);
    emf.select(1);
    emf.selectStock(8);  // NULL_PEN
    return emf;
}

// A placeable WMF whose window is its box, with a red brush (slot 0) and a null pen
// (slot 1) selected.
WmfBuilder redWmf()
{
    // WMF records that create objects carry no handle: each object takes a slot by order of
    // creation. The brush must be made before the pen for the slot numbers used here and in the
    // cases to hold.
    WmfBuilder wmf(kWmfBox);
    wmf.setWindowOrg(0, 0);
    wmf.setWindowExt(2880, 1440);
    wmf.createBrush(kRed);
    wmf.select(0);
    wmf.createPen(5, 0, kBlack);  // PS_NULL
    wmf.select(1);
    return wmf;
}

}  // namespace

TEST(MetafileFormat, DetectsEachKindFromItsFirstBytes)
{
    const QByteArray emf = EmfBuilder(kEmfFrame).finish();
    const QByteArray placeable = WmfBuilder(kWmfBox).finish();
    const QByteArray plain = WmfBuilder().finish();
    // The signature of an EMF header is at offset 40, so the first 40 bytes hold a right record
    // type but end just before the signature. The bitmap's length is given because its bytes
    // contain zeros, which would otherwise end the string early.
    const struct {
        const char* name;
        QByteArray bytes;
        Metafile::Format expected;
    } cases[] = {
        {"emf", emf, Metafile::Format::Emf},
        {"placeable wmf", placeable, Metafile::Format::PlaceableWmf},
        {"plain wmf", plain, Metafile::Format::Wmf},
        {"bitmap", QByteArray("BM\x36\0\0\0\0\0\0\0\x36\0\0\0", 14), Metafile::Format::Unknown},
        {"empty", QByteArray(), Metafile::Format::Unknown},
        {"emf type without signature", emf.left(40), Metafile::Format::Unknown},
        {"text", QByteArray("hello, this is not a picture at all......................"),
         Metafile::Format::Unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Metafile::DetectFormat(c.bytes), c.expected) << c.name;

    // The same check through files: a .wmf name with other content is refused, and a missing file
    // gives false.
    QTemporaryDir dir;
    ASSERT_TRUE(testsupport::writeFile(dir.filePath("a.emf"), emf));
    ASSERT_TRUE(testsupport::writeFile(dir.filePath("b.wmf"), QByteArray("not a metafile")));
    EXPECT_TRUE(Metafile::IsMetafile(dir.filePath("a.emf")));
    EXPECT_FALSE(Metafile::IsMetafile(dir.filePath("b.wmf")));
    EXPECT_FALSE(Metafile::IsMetafile(dir.filePath("missing.emf")));
}

TEST(MetafileSize, NaturalSizeFollowsFrameBoxOrWindow)
{
    auto plainWithWindow = [](int cx, int cy) {
        WmfBuilder wmf;
        wmf.setWindowOrg(0, 0);
        wmf.setWindowExt(cx, cy);
        return wmf.finish();
    };
    // Sets no window, so the size has to come from what is drawn: the rectangle spans 110 - 10 by
    // 70 - 20, which gives the expected 100 x 50.
    auto plainWithoutWindow = [] {
        WmfBuilder wmf;
        wmf.createBrush(kRed);
        wmf.select(0);
        wmf.createPen(5, 0, kBlack);
        wmf.select(1);
        wmf.rectangle(10, 20, 110, 70);
        return wmf.finish();
    };
    // Placeable sizes are box / units per inch * 96: 576 / 576 * 96 = 96, and zero units per inch
    // count as 1440, so 2880 gives 192. The 3000 pixels over 254 mm are 300 per inch, yet the
    // frame is in millimetres and still gives 240 x 120. Bounds include their last pixel, so 0 to
    // 99 is 100 wide. A window of 20000 x 10000 is brought down to 1024 x 512 with its aspect
    // kept.
    const struct {
        const char* name;
        QByteArray bytes;
        QSize expected;
    } cases[] = {
        {"emf frame at 96 dpi", EmfBuilder(kEmfFrame).finish(), QSize(240, 120)},
        {"emf frame on a 300 dpi reference",
         EmfBuilder(kEmfFrame, QRect(), QSize(3000, 3000), QSize(254, 254)).finish(), QSize(240, 120)},
        {"emf without frame uses bounds", EmfBuilder(QRect(0, 0, 0, 0), QRect(0, 0, 99, 49)).finish(),
         QSize(100, 50)},
        {"placeable wmf in twips", WmfBuilder(kWmfBox, 1440).finish(), QSize(192, 96)},
        {"placeable wmf at 576 per inch", WmfBuilder(QRect(0, 0, 576, 288), 576).finish(), QSize(96, 48)},
        {"placeable wmf without units per inch", WmfBuilder(kWmfBox, 0).finish(), QSize(192, 96)},
        {"plain wmf window in pixels", plainWithWindow(300, 200), QSize(300, 200)},
        {"plain wmf with a fine window", plainWithWindow(20000, 10000), QSize(1024, 512)},
        {"plain wmf without window", plainWithoutWindow(), QSize(100, 50)},
    };
    for (const auto& c : cases) {
        QSize size;
        QString error;
        EXPECT_TRUE(Metafile::NaturalSize(c.bytes, &size, &error)) << c.name << ": " << error.toStdString();
        EXPECT_EQ(size, c.expected) << c.name;
        // At these sizes the image must be as large as the natural size. The two can differ for
        // large pictures: the limits tests expect a natural 5700 x 5700 to be rendered at 4096 x
        // 4096.
        const QImage image = Metafile::Render(c.bytes);
        EXPECT_EQ(image.size(), c.expected) << c.name;
    }
}

TEST(EmfPlayback, RecordsLandWhereTheMappingPutsThem)
{
    // The function adds its records to a fresh builder from redEmf(), so no case sees the state
    // another one left behind.
    struct Case {
        const char* name;
        std::function<void(EmfBuilder&)> records;
        std::vector<Probe> probes;
    };
    const std::vector<Case> cases = {
        {"device units", [](EmfBuilder& e) { e.rectangle(0, 0, 120, 60); },
         {{{30, 30}, kRed}, {{180, 90}, kWhite}}},
        {"anisotropic window onto viewport",
         [](EmfBuilder& e) {
             // 1000 x 500 units cover 240 x 120 pixels, so x = 500 falls on 120 and y = 250 on 60:
             // only the upper right quarter is filled.
             e.setMapMode(8);
             e.setWindowExt(1000, 500);
             e.setViewportExt(240, 120);
             e.rectangle(500, 0, 1000, 250);
         },
         {{{180, 30}, kRed}, {{60, 30}, kWhite}, {{180, 90}, kWhite}}},
        {"isotropic keeps the aspect",
         [](EmfBuilder& e) {
             // The axes alone would scale by 2.4 and 1.2. An isotropic mapping uses the smaller
             // for both, so the square becomes 120 x 120 pixels and x = 180 stays white; with both
             // factors it would be red.
             e.setMapMode(7);
             e.setWindowExt(100, 100);
             e.setViewportExt(240, 120);
             e.rectangle(0, 0, 100, 100);
         },
         {{{100, 60}, kRed}, {{180, 60}, kWhite}}},
        {"window origin shifts the picture",
         [](EmfBuilder& e) {
             // The origin (100, 50) moves to the top left corner, so the rectangle covers pixels 0
             // to 60 both ways.
             e.setWindowOrg(100, 50);
             e.rectangle(100, 50, 160, 110);
         },
         {{{30, 30}, kRed}, {{90, 90}, kWhite}}},
        {"himetric counts upwards",
         [](EmfBuilder& e) {
             // Units are hundredths of a millimetre with y growing upwards, so a negative y lies
             // inside the picture. 3175 units are 31.75 mm, or 120 pixels at 96 per inch: the left
             // half.
             e.setMapMode(3);
             e.rectangle(0, 0, 3175, -3175);
         },
         {{{60, 60}, kRed}, {{180, 60}, kWhite}}},
        {"world transform scales",
         [](EmfBuilder& e) {
             // Doubling turns 60 x 30 into 120 x 60. The red probe at (100, 50) lies outside the
             // rectangle as written, so it fails if the transform is ignored.
             e.setWorldTransform(2, 0, 0, 2, 0, 0);
             e.rectangle(0, 0, 60, 30);
         },
         {{{100, 50}, kRed}, {{140, 70}, kWhite}}},
        {"clip rectangle",
         [](EmfBuilder& e) {
             e.intersectClip(0, 0, 120, 120);
             e.rectangle(0, 0, 240, 120);
         },
         {{{60, 60}, kRed}, {{180, 60}, kWhite}}},
        {"restore brings back the brush",
         [](EmfBuilder& e) {
             // -1 names the most recently saved state. The blue brush is selected after the save,
             // so the restore must bring the red one back.
             e.saveDc();
             e.createBrush(2, kBlue);
             e.select(2);
             e.restoreDc(-1);
             e.rectangle(0, 0, 240, 120);
         },
         {{{120, 60}, kRed}}},
        {"restore also lifts the clip",
         [](EmfBuilder& e) {
             e.saveDc();
             e.intersectClip(0, 0, 10, 10);
             e.restoreDc(-1);
             e.rectangle(0, 0, 240, 120);
         },
         {{{180, 60}, kRed}}},
        {"stock black brush",
         [](EmfBuilder& e) {
             e.selectStock(4);
             e.rectangle(0, 0, 240, 120);
         },
         {{{120, 60}, kBlack}}},
        {"deleted brush cannot be selected",
         [](EmfBuilder& e) {
             // Selecting a handle that has been deleted changes nothing: the red brush stays
             // selected.
             e.createBrush(2, kBlue);
             e.deleteObject(2);
             e.select(2);
             e.rectangle(0, 0, 240, 120);
         },
         {{{120, 60}, kRed}}},
        // The object table held every slot up to the highest used: one brush in the last
        // slot of a 560-byte file cost 14 MB and most of a second, per playback.
        {"brush in the last object slot, and one beyond it ignored",
         [](EmfBuilder& e) {
             // 65535 is the last handle accepted. Creating and selecting 65536 has no effect, so
             // the left half is still drawn with the red brush, and black must not appear.
             e.createBrush(65535, kBlue);
             e.createBrush(65536, kBlack);
             e.select(65536);
             e.rectangle(0, 0, 120, 120);
             e.select(65535);
             e.rectangle(120, 0, 240, 120);
         },
         {{{60, 60}, kRed}, {{180, 60}, kBlue}}},
        {"polygon of 16-bit points",
         [](EmfBuilder& e) { e.polygon16({{0, 0}, {240, 0}, {0, 120}}); },
         {{{20, 20}, kRed}, {{220, 100}, kWhite}}},
        {"ellipse", [](EmfBuilder& e) { e.ellipse(0, 0, 240, 120); },
         {{{120, 60}, kRed}, {{3, 3}, kWhite}}},
        {"filled path",
         [](EmfBuilder& e) {
             // Between the begin and end records the lines only build the path. It is the fill
             // record that paints the 120 x 120 square with the selected brush.
             e.record(59, {});  // BEGINPATH
             e.moveTo(0, 0);
             e.lineTo(120, 0);
             e.lineTo(120, 120);
             e.lineTo(0, 120);
             e.record(61, {});            // CLOSEFIGURE
             e.record(60, {});            // ENDPATH
             e.record(62, {0, 0, 0, 0});  // FILLPATH
         },
         {{{60, 60}, kRed}, {{180, 60}, kWhite}}},
        {"wide pen",
         [](EmfBuilder& e) {
             // A pen 10 wide is centred on its line, so at y = 60 it covers about 55 to 65: the
             // probes at 58 and 62 are inside on either side, and 40 is clear of it.
             e.createPen(3, 0, 10, kBlue);
             e.select(3);
             e.moveTo(0, 60);
             e.lineTo(240, 60);
         },
         {{{120, 58}, kBlue}, {{120, 62}, kBlue}, {{120, 40}, kWhite}}},
        {"stretched bitmap",
         [](EmfBuilder& e) {
             // Each of the two source pixels fills 120 columns. The probes are at the middle of
             // each half, away from the seam where scaling may blend the colours.
             e.stretchDibits(QRect(0, 0, 240, 120), dib24(2, {{kRed, kBlue}}), 2, 1);
         },
         {{{60, 60}, kRed}, {{180, 60}, kBlue}}},
        {"bitmap rows are stored bottom up",
         [](EmfBuilder& e) {
             // The first row given to dib24 must show in the upper half. A reader that took the
             // row order the wrong way round would swap the two colours.
             e.stretchDibits(QRect(0, 0, 240, 120), dib24(1, {{kBlue}, {kRed}}), 1, 2);
         },
         {{{120, 30}, kBlue}, {{120, 90}, kRed}}},
    };
    for (const Case& c : cases) {
        EmfBuilder emf = redEmf();
        c.records(emf);
        const QImage image = renderOk(emf.finish());
        ASSERT_EQ(image.size(), QSize(240, 120)) << c.name;
        expectProbes(image, c.probes, c.name);
    }
}

TEST(EmfPlayback, PlaysOntoAnyTargetRectangle)
{
    // The target is twice the natural 240 x 120, so the 120 x 60 rectangle must grow to 240 x 120.
    // The red probe at (200, 100) would miss it at natural size.
    EmfBuilder emf = redEmf();
    emf.rectangle(0, 0, 120, 60);
    const QByteArray data = emf.finish();
    QImage image(480, 240, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&image);
        QString error;
        EXPECT_TRUE(Metafile::Play(data, painter, QRectF(0, 0, 480, 240), &error))
            << error.toStdString();
    }
    expectProbes(image, {{{200, 100}, kRed}, {{260, 130}, kWhite}}, "doubled target");
}

// Makes a "Sans" font (EXTCREATEFONTINDIRECTW) as object 1 and selects it.
static void selectSansFont(EmfBuilder& emf, int height, int escapement, int weight)
{
    Bytes font;
    // The font takes handle 1, so this is for builders that hold no object there, unlike those
    // from redEmf().
    font.u32(1);  // handle
    // A negative height asks for the height of the letters themselves rather than of the whole
    // line cell.
    font.i32(-height);
    font.i32(0);  // width
    // Turns are in tenths of a degree: 1800 is half a turn.
    font.i32(escapement);
    font.i32(escapement);  // orientation
    font.i32(weight);
    for (int i = 0; i < 8; ++i)
        font.u8(0);
    // The face name is a fixed field of 32 UTF-16 units, filled up with zeros. The test on i also
    // keeps the literal from being read past its end.
    for (int i = 0; i < 32; ++i)
        font.u16(i < 4 ? QStringLiteral("Sans")[i].unicode() : 0);
    emf.recordBytes(82, font.data());
    emf.select(1);
}

// Writes text at (x, y) (EXTTEXTOUTW) with no spacing array.
static void textOut(EmfBuilder& emf, int x, int y, const QString& chars)
{
    Bytes text;
    for (int i = 0; i < 4; ++i)
        text.i32(0);  // bounds
    text.u32(1);      // GM_COMPATIBLE
    text.f32(1);
    text.f32(1);
    text.i32(x);
    text.i32(y);
    text.u32(chars.size());
    // Offsets count from the start of the record: 8 bytes of type and size, 16 of bounds, 4 of
    // mode, 8 of scales, 8 of position, 12 of count, offset and options, 16 of rectangle and 4 of
    // spacing offset make 76, where the letters begin.
    text.u32(76);  // offString
    text.u32(0);   // options
    for (int i = 0; i < 4; ++i)
        text.i32(0);
    text.u32(0);  // offDx
    for (QChar ch : chars)
        text.u16(ch.unicode());
    if (chars.size() % 2)
        text.u16(0);  // records keep four-byte alignment
    emf.recordBytes(84, text.data());
}

TEST(EmfPlayback, TextAlignmentPlacesTheInk)
{
    const struct {
        const char* name;
        quint32 align;
        int x;
        bool inkLeft;
    } cases[] = {
        {"left aligned from the left edge", 0, 0, true},
        {"right aligned to the right edge", 2, 240, false},
    };
    for (const auto& c : cases) {
        EmfBuilder emf(kEmfFrame);
        selectSansFont(emf, 30, 0, 700);
        emf.record(24, {colorRef(kBlue)});  // SETTEXTCOLOR
        emf.record(18, {1});                // SETBKMODE transparent
        emf.record(22, {c.align});          // SETTEXTALIGN
        textOut(emf, c.x, 0, QStringLiteral("MM"));
        const QImage image = renderOk(emf.finish());
        // Ink is anything not white, smoothed edges included. The side the text is aligned to
        // needs more than 20 such pixels and the other must have none, so text that runs over the
        // middle fails too.
        int left = 0, right = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) != kWhite)
                    ++(x < 120 ? left : right);
        EXPECT_GT(c.inkLeft ? left : right, 20) << c.name;
        EXPECT_EQ(c.inkLeft ? right : left, 0) << c.name;
    }
}

// Letters of more than 256 pixels are filled as outlines: they still land where the
// reference point and the font's turn put them, clipped to the picture.
TEST(EmfPlayback, LargeLettersAreDrawnWhereTheyFall)
{
    struct Case {
        const char* name;
        int height, escapement, x, y;
        bool inkBelow;  // the letter's ink in the lower half of the picture, else the upper
    } cases[] = {
        // An "M" of 400 pixels from the top left begins about 80 pixels down: all below.
        {"upright, from the top left", 200, 0, 0, 0, true},
        {"upright, outlines", 400, 0, 0, 0, true},
        {"turned half round from the bottom right, outlines", 400, 1800, 240, 120, false},
    };
    for (const auto& c : cases) {
        EmfBuilder emf(kEmfFrame);
        selectSansFont(emf, c.height, c.escapement, 400);
        emf.record(24, {colorRef(kBlue)});
        emf.record(18, {1});
        emf.record(22, {0});  // top left
        textOut(emf, c.x, c.y, QStringLiteral("M"));
        const QImage image = renderOk(emf.finish());
        // Only pure blue counts here, so smoothed edge pixels are left out on both sides.
        int upper = 0, lower = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == kBlue)
                    ++(y < 60 ? upper : lower);
        EXPECT_GT(c.inkBelow ? lower : upper, 200) << c.name;
        // The smaller letter is exempt: at half of 400 pixels its ink begins about 40 pixels down,
        // which is still in the upper half.
        if (c.height > 256)
            EXPECT_EQ(c.inkBelow ? upper : lower, 0) << c.name;
    }
}

TEST(WmfPlayback, RecordsLandWhereTheWindowPutsThem)
{
    struct Case {
        const char* name;
        std::function<void(WmfBuilder&)> records;
        std::vector<Probe> probes;
    };
    const std::vector<Case> cases = {
        {"window onto picture", [](WmfBuilder& w) { w.rectangle(0, 0, 1440, 720); },
         {{{48, 24}, kRed}, {{144, 72}, kWhite}}},
        {"window set by the records wins over the box",
         [](WmfBuilder& w) {
             // This replaces the window set in redWmf(). x from 50 to 100 of 100 becomes 96 to 192
             // pixels, while the picture keeps the 192 x 96 of its box.
             w.setWindowExt(100, 50);
             w.rectangle(50, 0, 100, 25);
         },
         {{{144, 24}, kRed}, {{48, 24}, kWhite}}},
        {"window origin",
         [](WmfBuilder& w) {
             w.setWindowOrg(1440, 0);
             w.rectangle(1440, 0, 2880, 1440);
         },
         {{{48, 48}, kRed}, {{144, 48}, kWhite}}},
        {"a new object takes the lowest free slot",
         [](WmfBuilder& w) {
             // The null pen still holds slot 1, so slot 0 is the lowest free one. If the new brush
             // went to slot 2 instead, select(0) would not pick it.
             w.deleteObject(0);
             w.createBrush(kBlue);  // slot 0 again
             w.select(0);
             w.rectangle(0, 0, 2880, 1440);
         },
         {{{96, 48}, kBlue}}},
        {"polygon", [](WmfBuilder& w) { w.polygon({{0, 0}, {2880, 0}, {0, 1440}}); },
         {{{10, 10}, kRed}, {{180, 90}, kWhite}}},
        {"ellipse", [](WmfBuilder& w) { w.ellipse(0, 0, 2880, 1440); },
         {{{96, 48}, kRed}, {{2, 2}, kWhite}}},
        {"clip rectangle",
         [](WmfBuilder& w) {
             w.intersectClip(0, 0, 1440, 1440);
             w.rectangle(0, 0, 2880, 1440);
         },
         {{{48, 48}, kRed}, {{144, 48}, kWhite}}},
        {"stretched bitmap",
         [](WmfBuilder& w) { w.stretchDib(QRect(0, 0, 2880, 1440), dib24(2, {{kRed, kBlue}}), 2, 1); },
         {{{48, 48}, kRed}, {{144, 48}, kBlue}}},
    };
    for (const Case& c : cases) {
        WmfBuilder wmf = redWmf();
        c.records(wmf);
        const QImage image = renderOk(wmf.finish());
        ASSERT_EQ(image.size(), QSize(192, 96)) << c.name;
        expectProbes(image, c.probes, c.name);
    }
}

TEST(MetafileBroken, DamagedFilesGiveAReasonAndNoPicture)
{
    EmfBuilder good = redEmf();
    good.rectangle(0, 0, 120, 60);
    const QByteArray emf = good.finish();
    WmfBuilder goodWmf = redWmf();
    goodWmf.rectangle(0, 0, 1440, 720);
    const QByteArray wmf = goodWmf.finish();

    QByteArray emfZeroRecord = emf;
    // Type 43 is a rectangle. The record goes in at byte 88, directly after the header, so it is
    // the first one playback meets.
    Bytes zero;
    zero.u32(43);
    zero.u32(0);  // a record of size 0 would never end
    emfZeroRecord.insert(88, zero.data());
    QByteArray emfHeaderTooLong = emf;
    // Bytes 4 to 7 hold the header's size, lowest byte first. The two low bytes set to 0xFF make
    // it 65,535, more than the file holds.
    emfHeaderTooLong[4] = char(0xFF);
    emfHeaderTooLong[5] = char(0xFF);
    QByteArray wmfZeroRecord = wmf;
    // Skips the 22-byte placeable header and the 18-byte standard one. Six zero bytes are a whole
    // minimal record: four of size and two of function.
    wmfZeroRecord.insert(22 + 18, QByteArray(6, '\0'));
    QByteArray wmfBadVersion = wmf;
    // The version is the word at offset 4 of the standard header, after the 22 placeable bytes.
    wmfBadVersion[22 + 4] = 0x42;

    // The rectangle cut works out as 24 bytes for the brush and 12 for each of two selections, 48
    // in all, so 60 bytes past the header ends in the middle of the 24-byte rectangle. Bounds
    // running from 0 to -1 are empty, which leaves no source for a size.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"not a metafile", QByteArray("GIF89a...........................................")},
        {"emf header cut short", emf.left(60)},
        {"emf header longer than the file", emfHeaderTooLong},
        {"emf record of size zero", emfZeroRecord},
        {"emf last record cut", emf.left(emf.size() - 4)},
        {"emf rectangle cut", emf.left(88 + 60)},
        {"emf without size", EmfBuilder(QRect(0, 0, 0, 0), QRect(0, 0, -1, -1)).finish()},
        {"placeable wmf cut in its header", wmf.left(30)},
        {"wmf header of an unknown version", wmfBadVersion},
        {"wmf record of size zero", wmfZeroRecord},
        {"wmf last record cut", wmf.left(wmf.size() - 2)},
    };
    for (const auto& c : cases) {
        QString error;
        QSize size;
        const QImage image = Metafile::Render(c.bytes, &size, &error);
        EXPECT_TRUE(image.isNull()) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
    }
}

TEST(MetafileBroken, HostileRecordsAreSkippedSafely)
{
    // The closing rectangle covers the whole picture. A red middle pixel therefore shows that
    // playback went on and that the red brush, the mapping and the clip were still usable.
    auto emfWith = [](const std::function<void(EmfBuilder&)>& records) {
        EmfBuilder emf = redEmf();
        records(emf);
        emf.rectangle(0, 0, 240, 120);  // still drawn after the hostile record
        return emf.finish();
    };
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"polygon claiming four billion points",
         emfWith([](EmfBuilder& e) { e.record(3, {0, 0, 0, 0, 0xFFFFFFFFu, 1, 2}); })},
        {"poly-polygon counts beyond its points",
         emfWith([](EmfBuilder& e) { e.record(8, {0, 0, 0, 0, 2, 2, 0x7FFFFFFF, 5, 0, 0, 10, 10}); })},
        {"object handle far out of range",
         emfWith([](EmfBuilder& e) {
             // None of these handles may reach the object table: if the blue brush were kept and
             // selected, the closing rectangle would turn blue.
             e.createBrush(0x7FFFFFF0u, kBlue);
             e.select(0x7FFFFFF0u);
             e.deleteObject(0xFFFFFFFFu);
         })},
        {"restore of states never saved", emfWith([](EmfBuilder& e) { e.restoreDc(-100000); })},
        {"world transform of not-a-numbers",
         emfWith([](EmfBuilder& e) {
             // If this matrix were taken over, the closing rectangle would have no valid position,
             // so the transform has to be refused and not merely survived.
             const float nan = std::numeric_limits<float>::quiet_NaN();
             e.setWorldTransform(nan, 0, 0, nan, nan, nan);
         })},
        {"text with a huge character count",
         emfWith([](EmfBuilder& e) {
             // The 17 values and the 8 bytes before them make 76 bytes, so the letters would begin
             // exactly where the record ends.
             e.record(84, {0, 0, 0, 0, 1, 0, 0, 0, 0, 0x7FFFFFFF, 76, 0, 0, 0, 0, 0, 60});
         })},
        {"bitmap header with absurd size",
         emfWith([](EmfBuilder& e) {
             // Bytes 4 to 7 of the bitmap header are its width, lowest byte first: these four make
             // 0x7FFFFFFF.
             QByteArray dib = dib24(1, {{kBlue}});
             dib[4] = char(0xFF);
             dib[5] = char(0xFF);
             dib[6] = char(0xFF);
             dib[7] = char(0x7F);
             e.stretchDibits(QRect(0, 0, 10, 10), dib, 1, 1);
         })},
        {"bitmap offsets outside the record",
         emfWith([](EmfBuilder& e) {
             // Added in 32 bits, the header offset 0xFFFFFFF0 and its length 40 wrap round to 24,
             // which looks like a place inside the record. A range check has to hold without that
             // sum.
             e.record(81, {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0xFFFFFFF0u, 40, 0xFFFFFFF0u, 4, 0,
                           0x00CC0020, 10, 10});
         })},
        {"region claiming millions of rectangles",
         emfWith([](EmfBuilder& e) { e.record(75, {48, 5, 32, 1, 0x00FFFFFF, 0, 0, 0, 10, 10}); })},
        {"gradient with too many vertices",
         emfWith([](EmfBuilder& e) { e.record(118, {0, 0, 0, 0, 0x10000000, 1, 0}); })},
        {"unknown record type", emfWith([](EmfBuilder& e) { e.record(0xDEAD, {1, 2, 3}); })},
    };
    for (const auto& c : cases) {
        QString error;
        const QImage image = Metafile::Render(c.bytes, nullptr, &error);
        ASSERT_FALSE(image.isNull()) << c.name << ": " << error.toStdString();
        EXPECT_EQ(image.pixelColor(120, 60).rgb(), kRed.rgb()) << c.name;
    }
}

TEST(MetafileBroken, EveryTruncationAndRandomDamageIsSurvived)
{
    EmfBuilder emf = redEmf();
    emf.setMapMode(8);
    emf.setWindowExt(240, 120);
    emf.setViewportExt(240, 120);
    emf.polygon16({{0, 0}, {100, 0}, {0, 100}});
    emf.stretchDibits(QRect(10, 10, 50, 50), dib24(2, {{kRed, kBlue}, {kBlue, kRed}}), 2, 2);
    emf.ellipse(0, 0, 100, 50);
    emf.intersectClip(0, 0, 100, 100);
    emf.saveDc();
    emf.restoreDc(-1);
    WmfBuilder wmf = redWmf();
    wmf.polygon({{0, 0}, {100, 0}, {0, 100}});
    wmf.stretchDib(QRect(0, 0, 100, 100), dib24(2, {{kRed, kBlue}}), 2, 1);
    wmf.ellipse(0, 0, 100, 50);

    std::mt19937 random(12345);
    // The fixed seed gives the same damage on each run, so a failure can be repeated.
    for (const QByteArray& file : {emf.finish(), wmf.finish()}) {
        // Runs through each length from nothing to one byte short. Either outcome is accepted, a
        // picture or a reason, but not a null image without an explanation.
        for (qsizetype length = 0; length < file.size(); ++length) {
            QString error;
            const QImage image = Metafile::Render(file.left(length), nullptr, &error);
            EXPECT_TRUE(!image.isNull() || !error.isEmpty()) << "cut at " << length;
        }
        for (int round = 0; round < 1500; ++round) {
            QByteArray damaged = file;
            // Overwrites one to eight bytes at random places; a place may be hit twice or get the
            // value it already had.
            const int flips = 1 + int(random() % 8);
            for (int i = 0; i < flips; ++i)
                damaged[qsizetype(random() % quint32(damaged.size()))] = char(random());
            Metafile::Render(damaged);  // must not crash, hang or run out of memory
        }
    }
}

// A run-length bitmap whose codes end before its last pixel: the pixels they skip are colour
// 0 of its table, not what the memory held before. The memory is first filled with another
// colour's bytes and given back, so that the next picture of that size is likely to get it.
TEST(MetafileBroken, PixelsARunLengthBitmapSkipsAreItsFirstColour)
{
    constexpr int kSide = 1024;
    const struct {
        const char* name;
        quint16 bitCount;
        quint32 compression;
        int colours;
    } cases[] = {{"8-bit runs", 8, 1, 256}, {"4-bit runs", 4, 2, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes b;
        b.u32(40);
        b.i32(kSide);
        b.i32(kSide);
        b.u16(1);
        b.u16(c.bitCount);
        b.u32(c.compression);
        // The size of the pixel data: the four code bytes at the end.
        b.u32(4);
        b.i32(3780);
        b.i32(3780);
        b.u32(quint32(c.colours));
        b.u32(0);
        for (int i = 0; i < c.colours; ++i)
            b.u32(i == 0 ? 0x0000FFu : 0xFF0000u);  // colour 0 blue, every other red
        // A count of 2 with value 0 sets two pixels in either depth, and the pair 0, 1 ends the
        // bitmap. The other 1,048,574 pixels get no code at all.
        b.u8(2);  // two pixels of colour 0, then the end of the picture
        b.u8(0);
        b.u8(0);
        b.u8(1);
        const QByteArray dib = b.data();
        // Reuse of the freed block is likely but not certain, so the decoding is tried three
        // times.
        for (int round = 0; round < 3; ++round) {
            // One byte for each pixel. Read as an 8-bit index, 0x5A is entry 90, which is red in
            // the table, so leftover memory would show.
            testsupport::LeaveDirtyMemory(size_t(kSide) * kSide, 0x5A);
            // Set anew for each round: 2^24 is sixteen times the 1,048,576 pixels of this bitmap,
            // so the budget does not get in the way.
            qint64 budget = qint64(1) << 24;
            const auto decoded = Metafile::detail::DecodePackedDib(
                reinterpret_cast<const uchar*>(dib.constData()), size_t(dib.size()), budget);
            ASSERT_FALSE(decoded.image.isNull());
            ASSERT_EQ(decoded.image.size(), QSize(kSide, kSide));
            int otherThanBlue = 0;
            // Looks at one pixel in seven both ways, which still gives 147 x 147 samples over the
            // whole picture.
            for (int y = 0; y < kSide; y += 7)
                for (int x = 0; x < kSide; x += 7)
                    otherThanBlue += (decoded.image.pixel(x, y) & 0xFFFFFF) != 0x0000FFu;
            EXPECT_EQ(otherThanBlue, 0) << "round " << round;
        }
    }
}

}  // namespace metafile_reader_test
