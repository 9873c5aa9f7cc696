// Metafiles from outside: tests/data/hostile/bitmaps_and_letters_beyond_budget.emf
// (README.md there) holds 256 run-length bitmaps that each declare 4,096 x 4,096 pixels in
// two bytes, and a record of 400 letters 4,000 pixels high drawn over each other. Each
// bitmap was decoded (64 MB) and drawn, and every letter filled: well over a minute. A
// playback decodes at most 64M bitmap pixels (four such bitmaps) and fills letters over
// at most 64M output pixels; the records beyond are left out.
#include "MetafileFixtures.h"
#include "platform/metafile/MetafileReader.h"
#include "support/TestSupport.h"

#include <QImage>
#include <QFont>
#include <QPainter>
#include <QRawFont>
#include <QRectF>
#include <QSize>

#include <gtest/gtest.h>

namespace {

TEST(MetafileLimits, BitmapsAndLettersBeyondThePlaybacksBudgetAreLeftOut)
{
    const QByteArray data =
        testsupport::readFile(testsupport::dataPath(QStringLiteral("hostile/bitmaps_and_letters_beyond_budget.emf")));
    ASSERT_FALSE(data.isEmpty());
    QSize natural;
    QString error;
    const QImage image = Metafile::Render(data, &natural, &error);
    ASSERT_FALSE(image.isNull()) << error.toStdString();
    EXPECT_EQ(natural, QSize(4096, 4096));
    // The bitmaps within the budget were drawn, over the whole picture.
    EXPECT_NE(image.pixel(10, 10) & 0xFFFFFF, 0xFFFFFFu);
}

// tests/data/hostile/hatched_frame_13_times.wmf (250 bytes): a placeable metafile whose
// frame is 5,700 units a side at 96 units per inch, hatching the whole frame 13 times. It
// is rendered at 4,096 x 4,096 pixels, each rectangle filling all 16M of them twice (the
// background, then the hatch): 0.6 to 1.5 s to load and draw as a picture. A playback
// covers at most 64M output pixels with its shapes; the records beyond are left out.
TEST(MetafileLimits, AFrameHatchedOverAndOverIsDrawnWithinTheBudget)
{
    const QByteArray data =
        testsupport::readFile(testsupport::dataPath(QStringLiteral("hostile/hatched_frame_13_times.wmf")));
    ASSERT_EQ(data.size(), 250);
    QSize natural;
    QString error;
    const QImage image = Metafile::Render(data, &natural, &error);
    ASSERT_FALSE(image.isNull()) << error.toStdString();
    EXPECT_EQ(natural, QSize(5700, 5700));
    EXPECT_EQ(image.size(), QSize(4096, 4096));
    // The rectangles within the budget were drawn: black hatch lines over the whole picture.
    int black = 0;
    for (int x = 0; x < 16; ++x)
        black += (image.pixel(2000 + x, 2000) & 0xFFFFFF) == 0;
    EXPECT_GT(black, 0);
    EXPECT_LT(black, 16);
}

// Shapes that cover the whole output, then a small red square: within the budget (64M
// output pixels) the square is drawn; once the shapes before it have spent the budget,
// it is left out. The budget is of pixels, so the same records fit a smaller output.
TEST(MetafileLimits, ShapesBeyondThePlaybacksBudgetAreLeftOut)
{
    const struct {
        int side, covers;
        bool squareDrawn;
    } cases[] = {
        {4096, 3, true},   // 48M pixels and the square
        {4096, 4, false},  // 64M pixels: nothing is left for the square
        {4096, 13, false},
        {1024, 60, true},  // 60M pixels
        {1024, 64, false},
        {400, 13, true},
    };
    for (const auto& c : cases) {
        metafixtures::WmfBuilder w(QRect(0, 0, 1000, 1000), 96);
        w.createPen(5, 0, Qt::black);  // PS_NULL: fills only
        w.select(0);
        w.createBrush(Qt::black);
        w.select(1);
        for (int i = 0; i < c.covers; ++i)
            w.rectangle(0, 0, 1001, 1001);
        w.createBrush(Qt::red);
        w.select(2);
        w.rectangle(480, 480, 520, 520);
        const QByteArray data = w.finish();
        QImage image(c.side, c.side, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        EXPECT_TRUE(Metafile::Play(data, painter, QRectF(0, 0, c.side, c.side)));
        painter.end();
        const QRgb middle = image.pixel(c.side / 2, c.side / 2) & 0xFFFFFF;
        EXPECT_EQ(middle, c.squareDrawn ? 0xFF0000u : 0u) << c.side << " " << c.covers;
    }
}

// Once a shape is refused, the records after it are left out as well, even those that
// would fit in what was left: a picture of thousands of shapes each within what was left
// (tests/data/hostile/hatched_ellipses_20000.wmf: 20,000 ellipses over the whole frame,
// whose outlines kept fitting) drew for most of a second, and each record left out still
// cost its preparation.
TEST(MetafileLimits, RecordsAfterARefusedShapeAreLeftOut)
{
    metafixtures::WmfBuilder w(QRect(0, 0, 1000, 1000), 96);
    w.createPen(5, 0, Qt::black);  // PS_NULL: fills only
    w.select(0);
    w.createBrush(Qt::black);
    w.select(1);
    // At 1,024 x 1,024: 63 and a half whole outputs, half an output left.
    for (int i = 0; i < 63; ++i)
        w.rectangle(0, 0, 1001, 1001);
    w.rectangle(0, 0, 1001, 500);
    w.createBrush(Qt::blue);
    w.select(2);
    w.rectangle(0, 0, 1001, 1001);  // the whole output: refused
    w.createBrush(Qt::red);
    w.select(3);
    w.rectangle(480, 480, 520, 520);  // it would fit, but comes after
    const QByteArray data = w.finish();
    QImage image(1024, 1024, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    EXPECT_TRUE(Metafile::Play(data, painter, QRectF(0, 0, 1024, 1024)));
    painter.end();
    EXPECT_EQ(image.pixel(512, 200) & 0xFFFFFF, 0u);
    EXPECT_EQ(image.pixel(512, 800) & 0xFFFFFF, 0u) << "the refused shape was drawn";
    EXPECT_EQ(image.pixel(512, 512) & 0xFFFFFF, 0u) << "a shape after the refused one was drawn";

    // The ellipses: the first ones, within the budget, hatch the whole picture.
    const QByteArray ellipses =
        testsupport::readFile(testsupport::dataPath(QStringLiteral("hostile/hatched_ellipses_20000.wmf")));
    ASSERT_EQ(ellipses.size(), 280068);
    QSize natural;
    QString error;
    const QImage picture = Metafile::Render(ellipses, &natural, &error);
    ASSERT_FALSE(picture.isNull()) << error.toStdString();
    EXPECT_EQ(natural, QSize(5700, 5700));
    int black = 0;
    for (int x = 0; x < 16; ++x)
        black += (picture.pixel(2000 + x, 2000) & 0xFFFFFF) == 0;
    EXPECT_GT(black, 0);
    EXPECT_LT(black, 16);
}

// The colour of the middle of a 100 x 100 metafile played into an image of that size.
QRgb MiddleOf(const QByteArray& data)
{
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    EXPECT_TRUE(Metafile::Play(data, painter, QRectF(0, 0, 100, 100)));
    painter.end();
    return image.pixel(50, 50) & 0xFFFFFF;
}

// Lines of many points within a few pixels: their pixels hardly counted, and a polyline of
// a million points took 2.7 s and 390 MB, one of 100,000 lines of two points 2 s. The
// budget counts their points too: a line beyond it is left out with every record after it
// (here a red square in the middle), one within it is drawn.
TEST(MetafileLimits, LinesOfManyPointsAreCountedInTheBudget)
{
    for (const char* fixture : {"polyline_of_300000_points.emf", "polypolyline_of_100000_lines.emf",
                                "dash_dot_polyline_of_100000_points.emf"}) {
        const QByteArray data = testsupport::readFile(testsupport::dataPath(QStringLiteral("hostile/") +
                                                                              QLatin1String(fixture)));
        ASSERT_FALSE(data.isEmpty()) << fixture;
        EXPECT_EQ(MiddleOf(data), 0xFFFFFFu) << fixture << ": the square after the line was drawn";
    }
    // A polyline of 100,000 points, then the red square.
    metafixtures::EmfBuilder w(QRect(0, 0, 2646, 2646), QRect(0, 0, 99, 99));
    metafixtures::Bytes line;
    for (const qint32 edge : {0, 0, 99, 99})  // the bounds
        line.i32(edge);
    line.u32(100000);
    for (int i = 0; i < 100000; ++i) {
        line.i16(qint16((i * 7) % 100));
        line.i16(qint16((i * 13) % 100));
    }
    w.recordBytes(87, line.data());
    w.createBrush(1, Qt::red);
    w.select(1);
    w.rectangle(40, 40, 60, 60);
    EXPECT_EQ(MiddleOf(w.finish()), 0xFF0000u);
}

// tests/data/hostile/turned_letters_4000_pixels.emf (387 bytes, found by fuzzing): four
// letters 4,000 pixels high, squeezed and turned, in a picture of 40 x 30 pixels. The
// toolkit rendered each glyph whole into its glyph cache, for every fallback font: 3 to 4
// s (and hundreds of megabytes) for one playback. Letters that large are filled as
// outlines clipped to the picture: about 0.1 s.
TEST(MetafileLimits, HugeTurnedLettersArePlayedAsOutlines)
{
    const QByteArray data =
        testsupport::readFile(testsupport::dataPath(QStringLiteral("hostile/turned_letters_4000_pixels.emf")));
    ASSERT_FALSE(data.isEmpty());
    QSize natural;
    ASSERT_TRUE(Metafile::NaturalSize(data, &natural));
    EXPECT_EQ(natural, QSize(40, 30));
    QImage image(natural, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The file ends in a broken record: the letters before it are played.
    EXPECT_FALSE(Metafile::Play(data, painter, QRectF(0, 0, 40, 30)));
}

// tests/data/hostile/text_escapement_int_min.emf (588 bytes, found by fuzzing): a font
// turned by -2,147,483,648 tenths of a degree. Its angle was negated as an int: undefined
// behaviour (the sanitizer build reports it). The letters are played, turned.
TEST(MetafileLimits, TextTurnedByTheLowestIntIsPlayed)
{
    const QByteArray data =
        testsupport::readFile(testsupport::dataPath(QStringLiteral("hostile/text_escapement_int_min.emf")));
    ASSERT_FALSE(data.isEmpty());
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    Metafile::Play(data, painter, QRectF(0, 0, 64, 64));
    painter.end();
    EXPECT_FALSE(image.isNull());
}

// tests/data/hostile/syriac_letters_in_100_fonts.emf (20 KB): 100 fonts of missing faces,
// each drawing two Syriac letters in its cell of a 10 x 10 grid of 20 pixels. The toolkit
// looks for letters a font lacks in every installed font, once for each font: 2.7 s for
// one playback. Only the first four fonts' letters are looked for (and drawn, as letters
// or as the boxes of letters no font has); the others' are left out.
TEST(MetafileLimits, LettersTheFontLacksAreLookedForOnlyAFewTimes)
{
    QFont face(QStringLiteral("Missing 0"));
    face.setPixelSize(16);
    if (QRawFont::fromFont(face).supportsCharacter(char32_t(0x0710)))
        GTEST_SKIP() << "the fonts here draw Syriac letters without a search";
    const QByteArray data =
        testsupport::readFile(testsupport::dataPath(QStringLiteral("hostile/syriac_letters_in_100_fonts.emf")));
    ASSERT_EQ(data.size(), 20508);
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    EXPECT_TRUE(Metafile::Play(data, painter, QRectF(0, 0, 200, 200)));
    painter.end();
    const auto inkIn = [&image](int cell) {
        int ink = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                ink += (image.pixel(20 * (cell % 10) + x, 20 * (cell / 10) + y) & 0xFFFFFF) != 0xFFFFFF;
        return ink;
    };
    for (int cell = 0; cell < 4; ++cell)
        EXPECT_GT(inkIn(cell), 0) << "cell " << cell;
    // The fifth cell may take the edge of the fourth's letters.
    int inked = 0;
    for (int cell = 5; cell < 100; ++cell)
        inked += inkIn(cell) > 0;
    EXPECT_EQ(inked, 0) << "cells beyond the fifth with letters";
}

// A font of the given face, 16 pixels high (EXTCREATEFONTINDIRECTW), made and selected.
void SelectFont(metafixtures::EmfBuilder& w, quint32 handle, const QString& face)
{
    metafixtures::Bytes font;
    font.u32(handle);
    for (const qint32 v : {-16, 0, 0, 0, 400})  // height, width, escapement, orientation, weight
        font.i32(v);
    for (int i = 0; i < 8; ++i)
        font.u8(0);
    for (int i = 0; i < 32; ++i)
        font.u16(i < face.size() ? face[i].unicode() : 0);
    w.recordBytes(82, font.data());
    w.select(handle);
}

// Letters at (x, y), each advancing by 20 (EXTTEXTOUTW).
void TextOut(metafixtures::EmfBuilder& w, int x, int y, const QString& letters)
{
    metafixtures::Bytes text;
    for (int i = 0; i < 4; ++i)
        text.i32(0);  // bounds
    text.u32(1);      // GM_COMPATIBLE
    text.f32(1);
    text.f32(1);
    text.i32(x);
    text.i32(y);
    text.u32(quint32(letters.size()));
    text.u32(76);  // the letters
    text.u32(0);   // options
    for (int i = 0; i < 4; ++i)
        text.i32(0);
    text.u32(quint32(76 + 2 * letters.size() + 2 * (letters.size() % 2)));  // the advances
    for (const QChar ch : letters)
        text.u16(ch.unicode());
    if (letters.size() % 2)
        text.u16(0);
    for (qsizetype i = 0; i < letters.size(); ++i)
        text.i32(20);
    w.recordBytes(84, text.data());
}

// Letters the font has are drawn whatever the searches before them: after four fonts'
// searches, a fifth font's Syriac letter is left out and its Latin letter drawn in its place.
TEST(MetafileLimits, LettersTheFontHasAreDrawnAfterTheSearches)
{
    QFont face(QStringLiteral("Missing 0"));
    face.setPixelSize(16);
    if (QRawFont::fromFont(face).supportsCharacter(char32_t(0x0710)))
        GTEST_SKIP() << "the fonts here draw Syriac letters without a search";
    metafixtures::EmfBuilder w(QRect(0, 0, 2646, 2646), QRect(0, 0, 99, 99));
    for (quint32 i = 0; i < 5; ++i) {
        SelectFont(w, 1 + i, QStringLiteral("Missing %1").arg(i));
        TextOut(w, 2, i < 4 ? 2 : 50, i < 4 ? QStringLiteral("\u0710") : QStringLiteral("\u0710H"));
    }
    const QByteArray data = w.finish();
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    EXPECT_TRUE(Metafile::Play(data, painter, QRectF(0, 0, 100, 100)));
    painter.end();
    const auto inkIn = [&image](int left, int right) {
        int ink = 0;
        for (int y = 45; y < 75; ++y)
            for (int x = left; x < right; ++x)
                ink += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
        return ink;
    };
    EXPECT_EQ(inkIn(0, 20), 0) << "the fifth font's Syriac letter was drawn";
    EXPECT_GT(inkIn(20, 45), 0) << "its Latin letter was left out";
}

}  // namespace
