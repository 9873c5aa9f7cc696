// Bitmap files judged before the toolkit's reader builds the picture their header declares.
#include "platform/gdi/BitmapFile.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QtEndian>
#include <gtest/gtest.h>

namespace bitmap_file_test {

namespace {

// A bitmap file with a 40-byte header (or the 12-byte core header), no colour table, and
// Bits of pixel data after it.
QByteArray BitmapFile(qint32 width, qint32 height, quint16 bitCount, quint32 compression, const QByteArray& bits,
                      bool coreHeader = false)
{
    const int infoSize = coreHeader ? 12 : 40;
    QByteArray file(14 + infoSize, '\0');
    auto* p = reinterpret_cast<uchar*>(file.data());
    p[0] = 'B';
    p[1] = 'M';
    qToLittleEndian<quint32>(quint32(14 + infoSize + bits.size()), p + 2);
    qToLittleEndian<quint32>(quint32(14 + infoSize), p + 10);
    qToLittleEndian<quint32>(quint32(infoSize), p + 14);
    if (coreHeader) {
        qToLittleEndian<quint16>(quint16(width), p + 18);
        qToLittleEndian<quint16>(quint16(height), p + 20);
        qToLittleEndian<quint16>(1, p + 22);
        qToLittleEndian<quint16>(bitCount, p + 24);
    } else {
        qToLittleEndian<qint32>(width, p + 18);
        qToLittleEndian<qint32>(height, p + 22);
        qToLittleEndian<quint16>(1, p + 26);
        qToLittleEndian<quint16>(bitCount, p + 28);
        qToLittleEndian<quint32>(compression, p + 30);
    }
    return file + bits;
}

bool Holds(const QByteArray& bytes, qint64 from = 0)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    buffer.seek(from);
    const bool held = gdi::BitmapFileHoldsItsPixels(buffer);
    EXPECT_EQ(buffer.pos(), from) << "the reader after the check starts where it would have";
    return held;
}

}  // namespace

TEST(BitmapFile, PixelsShortOfTheHeaderAreFoundBeforeDecoding)
{
    // 3 pixels of 24 bits: 9 bytes a row, padded to 12.
    const QByteArray rows2(24, '\x40');
    const struct {
        const char* name;
        QByteArray file;
        bool held;
    } cases[] = {
        {"every row whole", BitmapFile(3, 2, 24, 0, rows2), true},
        {"the last row without its padding", BitmapFile(3, 2, 24, 0, rows2.left(21)), true},
        {"a byte of the last row missing", BitmapFile(3, 2, 24, 0, rows2.left(20)), false},
        {"stored from the top", BitmapFile(3, -2, 24, 0, rows2.left(12)), false},
        {"the core header", BitmapFile(3, 2, 24, 0, rows2.left(12), true), false},
        {"the core header, whole", BitmapFile(3, 2, 24, 0, rows2, true), true},
        {"colour masks", BitmapFile(3, 2, 32, 3, QByteArray(24, '\0')), true},
        {"colour masks, half the pixels", BitmapFile(3, 2, 32, 3, QByteArray(12, '\0')), false},
        // A few hundred bytes declaring 25 million pixels, from a chart file the fuzz runs found.
        {"a million pixels wide", BitmapFile(1572864, 16, 24, 0, QByteArray(1152, '\0')), false},
        // Rows of 2^33 bytes, 2^31 - 1 of them: the bytes needed pass the 64-bit range.
        {"2^31 - 1 pixels a side", BitmapFile(2147483647, 2147483647, 32, 0, {}), false},
        {"2^31 - 1 pixels a side, stored from the top", BitmapFile(2147483647, -2147483647 - 1, 32, 3, {}), false},
        {"one row of 2^31 - 1 pixels", BitmapFile(2147483647, 1, 1, 0, QByteArray(16, '\0')), false},
        // Run-length coding says nothing of its length: its reader judges it.
        {"run-length coded", BitmapFile(4000, 4000, 8, 1, QByteArray("\x00\x01", 2)), true},
        {"not a bitmap", QByteArray("\x89PNG\r\n\x1a\n and the rest", 20), true},
        {"only the start of a header", QByteArray("BM\x10\x00", 4), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Holds(c.file), c.held) << c.name;
}

TEST(BitmapFile, AHeaderOfTheLargestSidesIsJudgedWithoutOverflow)
{
    // The 54 bytes of headers a fuzz run made, declaring 2^31 - 1 x 2^31 - 1 pixels of 32
    // bits: the check multiplied a row's bytes by the rows beyond the signed 64-bit range
    // (undefined behaviour, seen under the sanitizers).
    QFile file(testsupport::dataPath(QStringLiteral("hostile/bitmap_side_beyond_int_range.bmp")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_EQ(bytes.size(), 54);
    EXPECT_FALSE(Holds(bytes));
    EXPECT_FALSE(Holds(QByteArray("prefix") + bytes, 6));
}

TEST(BitmapFile, TheToolkitsOwnBitmapsPassFromWhereverTheyStart)
{
    QImage image(5, 3, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray file;
    QBuffer out(&file);
    out.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&out, "BMP"));
    EXPECT_TRUE(Holds(file));
    // Inside a larger stream: judged from the position on, not from the stream's start.
    EXPECT_TRUE(Holds(QByteArray("prefix") + file, 6));
    EXPECT_FALSE(Holds(QByteArray("prefix") + file.left(file.size() - 8), 6));
}

// A run-length bitmap whose codes end early: the toolkit's reader leaves the pixels it skips
// as the memory held them. They read as colour 0 of its table, however the picture is asked
// for (the memory is first filled with other bytes and given back, as a picture before it).
TEST(BitmapFile, PixelsARunLengthBitmapSkipsAreItsFirstColour)
{
    constexpr int kSide = 1024, kColours = 16;
    QByteArray file(14 + 40 + kColours * 4, '\0');
    auto* p = reinterpret_cast<uchar*>(file.data());
    p[0] = 'B';
    p[1] = 'M';
    qToLittleEndian<quint32>(quint32(file.size() + 4), p + 2);
    qToLittleEndian<quint32>(quint32(file.size()), p + 10);
    qToLittleEndian<quint32>(40, p + 14);
    qToLittleEndian<qint32>(kSide, p + 18);
    qToLittleEndian<qint32>(kSide, p + 22);
    qToLittleEndian<quint16>(1, p + 26);
    qToLittleEndian<quint16>(4, p + 28);
    qToLittleEndian<quint32>(2, p + 30);  // 4-bit runs
    qToLittleEndian<quint32>(kColours, p + 46);
    for (int i = 0; i < kColours; ++i)
        qToLittleEndian<quint32>(i == 0 ? 0x0000FFu : 0xFF0000u, p + 54 + 4 * i);  // 0 blue, others red
    file.append("\x02\x00\x00\x01", 4);  // two pixels of colour 0, then the end
    for (const char* format : {static_cast<const char*>(nullptr), "bmp"}) {
        SCOPED_TRACE(format ? format : "from the content");
        testsupport::LeaveDirtyMemory(size_t(kSide) * kSide, 0x5A);
        QBuffer buffer(&file);
        buffer.open(QIODevice::ReadOnly);
        QImage image;
        ASSERT_TRUE(gdi::ReadPicture(buffer, &image, format));
        ASSERT_EQ(image.size(), QSize(kSide, kSide));
        int otherThanBlue = 0;
        for (int y = 0; y < kSide; y += 5)
            for (int x = 0; x < kSide; x += 5)
                otherThanBlue += (image.pixel(x, y) & 0xFFFFFF) != 0x0000FFu;
        EXPECT_EQ(otherThanBlue, 0);
    }
}

// A format named is the only reader tried: a PNG named a bitmap is not read.
TEST(BitmapFile, ANamedFormatIsTheOnlyReaderTried)
{
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    {
        QBuffer out(&png);
        out.open(QIODevice::WriteOnly);
        ASSERT_TRUE(red.save(&out, "PNG"));
    }
    QBuffer in(&png);
    in.open(QIODevice::ReadOnly);
    QImage image;
    EXPECT_FALSE(gdi::ReadPicture(in, &image, "bmp"));
    EXPECT_TRUE(image.isNull());
    in.seek(0);
    EXPECT_TRUE(gdi::ReadPicture(in, &image));
    EXPECT_EQ(image.pixel(1, 1), QColor(Qt::red).rgb());
}

}  // namespace bitmap_file_test
