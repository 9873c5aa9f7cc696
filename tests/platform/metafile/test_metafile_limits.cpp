// Metafiles from outside: tests/data/hostile/bitmaps_and_letters_beyond_budget.emf
// (README.md there) holds 256 run-length bitmaps that each declare 4,096 x 4,096 pixels in
// two bytes, and a record of 400 letters 4,000 pixels high drawn over each other. Each
// bitmap was decoded (64 MB) and drawn, and every letter filled: well over a minute. A
// playback decodes at most 64M bitmap pixels (four such bitmaps) and fills letters over
// at most 64M output pixels; the records beyond are left out.
#include "platform/metafile/MetafileReader.h"
#include "support/TestSupport.h"

#include <QImage>
#include <QPainter>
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

}  // namespace
