/*
 * Turns device-independent bitmaps from metafile records into QImage. readHeader checks the header
 * and works out how many bytes of colour table and masks follow it; DecodeDib then picks a
 * decoder: the image reader for embedded JPEG or PNG, decode32 for plain 32-bit pixels, and the
 * BMP reader for the rest. DecodePackedDib finds where the bits begin in a single block and hands
 * over to DecodeDib. The caller's pixel budget is checked before pixels are decoded and lowered by
 * the picture's size, so it limits a whole series of calls. OpaqueImage serves drawing that must
 * ignore alpha.
 */
#include "platform/metafile/MetafileReaderDib.h"

#include "platform/gdi/BitmapFile.h"
#include "platform/metafile/MetafileReaderBytes.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <algorithm>
#include <cstring>

namespace Metafile::detail {

namespace {

// Larger bitmaps are refused rather than allocated: no render is larger (16M pixels).
constexpr qint64 kMaxPixels = qint64(1) << 24;

// The order matters: readHeader accepts values up to the last one, BI_ALPHABITFIELDS.
enum Compression : quint32 { BI_RGB = 0, BI_RLE8, BI_RLE4, BI_BITFIELDS, BI_JPEG, BI_PNG,
                             BI_ALPHABITFIELDS };

struct Header {
    quint32 headerSize = 0;
    // A positive height means rows stored bottom-up, a negative one top-down.
    qint32 width = 0, height = 0;
    quint16 bitCount = 0;
    quint32 compression = BI_RGB;
    size_t tableBytes = 0;  // colour table and colour masks after the header
};

bool readHeader(const ByteReader& in, Header* h)
{
    h->headerSize = in.u32(0);
    size_t entrySize = 4;
    quint32 colorsUsed = 0;
    // The short header has unsigned 16-bit sizes, three-byte colour entries and no compression
    // field.
    if (h->headerSize == 12) {
        h->width = in.u16(4);
        h->height = in.u16(6);
        h->bitCount = in.u16(10);
        entrySize = 3;
    } else if (h->headerSize >= 40 && h->headerSize <= 1024) {
        h->width = in.i32(4);
        h->height = in.i32(8);
        h->bitCount = in.u16(14);
        h->compression = in.u32(16);
        colorsUsed = in.u32(32);
    } else {
        return false;
    }
    // INT32_MIN has no positive counterpart, so the later std::abs(h.height) would overflow.
    if (!in.ok() || h->width <= 0 || h->height == 0 || h->height == INT32_MIN)
        return false;
    // Multiplied in 64 bits, since two large 32-bit sizes would overflow before the comparison.
    if (qint64(h->width) * std::abs(qint64(h->height)) > kMaxPixels)
        return false;
    // Embedded pictures carry their own format, so the bit count is not checked and no table is
    // expected.
    if (h->compression == BI_JPEG || h->compression == BI_PNG)
        return true;
    switch (h->bitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
    }
    // Without a stated count, a table for up to 8 bits is full: 4 bits give 16 entries, 64 bytes
    // at 4 bytes each. A stated count of up to 256 replaces this at any depth, because the table
    // takes up room before the bits even where pixels do not index it.
    size_t entries = h->bitCount <= 8 ? (size_t(1) << h->bitCount) : 0;
    if (colorsUsed != 0 && colorsUsed <= 256)
        entries = colorsUsed;
    h->tableBytes = entries * entrySize;
    // Only the 40-byte header keeps its masks behind it, three or four of 4 bytes; longer headers
    // contain them.
    if (h->headerSize == 40 && h->compression == BI_BITFIELDS)
        h->tableBytes += 12;
    if (h->headerSize == 40 && h->compression == BI_ALPHABITFIELDS)
        h->tableBytes += 16;
    // Top-down rows are accepted only for BI_RGB and BI_BITFIELDS.
    return h->compression <= BI_ALPHABITFIELDS && (h->height > 0 || h->compression == BI_RGB ||
                                                    h->compression == BI_BITFIELDS);
}

// Rows are padded to 4 bytes: 5 pixels of 24 bits take 15 bytes and are stored in 16.
size_t stride(const Header& h) { return ((size_t(h.width) * h.bitCount + 31) / 32) * 4; }

// Keeps the fourth byte as alpha and takes the colours as already premultiplied.
Dib decode32(const Header& h, const uchar* bits, size_t bitsSize)
{
    const int rows = std::abs(h.height);
    const size_t lineBytes = stride(h);
    QImage image(h.width, rows, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    // Rows or pixels that the data does not reach stay transparent.
    image.fill(0);
    for (int row = 0; row < rows; ++row) {
        const size_t offset = size_t(row) * lineBytes;
        if (offset >= bitsSize)
            break;
        const int target = h.height > 0 ? rows - 1 - row : row;
        const size_t bytes = std::min(lineBytes, bitsSize - offset);
        // DIB pixels are B, G, R, A bytes: the in-memory order of QRgb on little endian.
        uchar* line = image.scanLine(target);
        // An incomplete last pixel is dropped: 10 bytes give two pixels.
        for (size_t i = 0; i + 3 < bytes && i / 4 < size_t(h.width); i += 4) {
            const uchar* p = bits + offset + i;
            reinterpret_cast<QRgb*>(line)[i / 4] = qRgba(p[2], p[1], p[0], p[3]);
        }
    }
    return {image, h.height > 0};
}

}  // namespace

Dib DecodeDib(const uchar* info, size_t infoSize, const uchar* bits, size_t bitsSize, qint64& budget)
{
    if (!info || !bits)
        return {};
    const ByteReader in(info, infoSize);
    Header h;
    if (!readHeader(in, &h))
        return {};
    if (h.compression == BI_JPEG || h.compression == BI_PNG) {
        // The picture's own size counts, whatever the header around it says.
        QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bits),
                                                  qsizetype(std::min<size_t>(bitsSize, INT32_MAX)));
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        // Read from the picture's header, so an oversized one is refused before its pixels are
        // decoded.
        const QSize size = reader.size();
        const qint64 pixels = qint64(size.width()) * size.height();
        if (!size.isValid() || pixels > kMaxPixels || pixels > budget)
            return {};
        QImage image;
        if (!reader.read(&image))
            return {};
        budget -= pixels;
        return {image, false};
    }
    const qint64 pixels = qint64(h.width) * std::abs(qint64(h.height));
    if (pixels > budget)
        return {};
    const size_t infoBytes = h.headerSize + h.tableBytes;
    if (infoBytes > infoSize)
        return {};
    const bool compressed = h.compression == BI_RLE8 || h.compression == BI_RLE4;
    // The length of run-length data cannot be derived from the size, so what was given is taken.
    // Otherwise up to one row may be missing: 10 rows of 16 bytes need 160, and 144 pass where 143
    // are refused.
    const size_t needed = compressed ? bitsSize : stride(h) * size_t(std::abs(h.height));
    // Bits short of more than the last row's padding: the header is not to be trusted.
    if (!compressed && bitsSize + stride(h) < needed)
        return {};
    // Charged before decoding, so a bitmap that then fails has still used its share.
    budget -= pixels;
    if (h.bitCount == 32 && h.compression == BI_RGB)
        return decode32(h, bits, bitsSize);

    // Everything else goes through the toolkit's BMP reader behind a file header.
    QByteArray file;
    file.reserve(qsizetype(14 + infoBytes + std::max(needed, bitsSize)));
    // The bits follow the 14-byte file header, the bitmap header and the table: 14 + 40 + 1024 =
    // 1078 for a full 256-colour table.
    const quint32 offBits = quint32(14 + infoBytes);
    const quint32 fileSize = quint32(offBits + std::max(needed, bitsSize));
    // Writes the low byte first, as the file format requires, whatever the host's byte order.
    auto put32 = [&file](quint32 v) {
        for (int i = 0; i < 4; ++i)
            file.append(char((v >> (8 * i)) & 0xFF));
    };
    file.append("BM", 2);
    put32(fileSize);
    put32(0);
    put32(offBits);
    // Just the header and table, without further bytes of info, or offBits would miss the bits.
    file.append(reinterpret_cast<const char*>(info), qsizetype(infoBytes));
    file.append(reinterpret_cast<const char*>(bits), qsizetype(bitsSize));
    if (bitsSize < needed)
        file.append(qsizetype(needed - bitsSize), '\0');  // a short last row reads as zeros
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    QImage image;
    if (!::gdi::ReadPicture(buffer, &image, "BMP"))
        return {};
    return {image, h.height > 0};
}

Dib DecodePackedDib(const uchar* data, size_t size, qint64& budget)
{
    const ByteReader in(data, size);
    Header h;
    if (!readHeader(in, &h))
        return {};
    // The bits start right behind the table: at byte 104 for a 40-byte header with 16 colours.
    const size_t infoBytes = h.headerSize + h.tableBytes;
    if (infoBytes > size)
        return {};
    return DecodeDib(data, infoBytes, data + infoBytes, size - infoBytes, budget);
}

QImage OpaqueImage(const QImage& image)
{
    if (image.format() == QImage::Format_ARGB32_Premultiplied ||
        image.format() == QImage::Format_ARGB32) {
        // Reinterpreting keeps the stored colours; converting from premultiplied pixels would turn
        // those with zero alpha black. It is done on a copy, so the caller's image keeps its
        // alpha.
        QImage copy = image.copy();
        copy.reinterpretAsFormat(QImage::Format_RGB32);
        return copy;
    }
    if (image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    return image;
}

}  // namespace Metafile::detail
