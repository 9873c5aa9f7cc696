#include "platform/gdi/BitmapFile.h"

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QImageReader>
#include <QtEndian>

#include <cstdlib>

namespace gdi {

namespace {

constexpr int kFileHeader = 14;
constexpr quint32 kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3;

}  // namespace

bool BitmapFileHoldsItsPixels(QIODevice& Device)
{
    const QByteArray head = Device.peek(kFileHeader + 16 + 4);
    if (head.size() < kFileHeader + 12 || !head.startsWith("BM"))
        return true;
    const auto* p = reinterpret_cast<const uchar*>(head.constData());
    const quint32 offset = qFromLittleEndian<quint32>(p + 10);
    const quint32 infoSize = qFromLittleEndian<quint32>(p + kFileHeader);
    qint64 width = 0, height = 0;
    quint32 bits = 0, compression = kRgb;
    if (infoSize == 12) {
        width = qFromLittleEndian<quint16>(p + kFileHeader + 4);
        height = qFromLittleEndian<quint16>(p + kFileHeader + 6);
        bits = qFromLittleEndian<quint16>(p + kFileHeader + 10);
    } else if (infoSize >= 40 && head.size() >= kFileHeader + 20) {
        width = qFromLittleEndian<qint32>(p + kFileHeader + 4);
        height = std::llabs(qFromLittleEndian<qint32>(p + kFileHeader + 8));
        bits = qFromLittleEndian<quint16>(p + kFileHeader + 14);
        compression = qFromLittleEndian<quint32>(p + kFileHeader + 16);
    } else {
        return true;
    }
    if ((compression != kRgb && compression != kBitFields) || width <= 0 || height <= 0 || bits == 0 || bits > 32)
        return true;
    // A stream's length is not known before it is read: only files and buffers are judged.
    if (Device.isSequential())
        return true;
    // Width and height are below 2^31 and a pixel at most 32 bits, so a row's bytes fit;
    // the rows before the last are compared with what is left by division, since their
    // product may pass the 64-bit range (2^31 - 1 rows of 2^33 bytes).
    const qint64 stride = (width * bits + 31) / 32 * 4;
    const qint64 lastRow = (width * bits + 7) / 8;
    const qint64 left = Device.size() - Device.pos() - qint64(offset) - lastRow;
    return left >= 0 && (height - 1) <= left / stride;
}

bool ReadPicture(QIODevice& Device, QImage* Image, const char* Format)
{
    QImage picture;
    const QByteArray head = Device.peek(kFileHeader + 20);
    if (head.size() == kFileHeader + 20 && head.startsWith("BM")) {
        const auto* p = reinterpret_cast<const uchar*>(head.constData());
        const quint32 infoSize = qFromLittleEndian<quint32>(p + kFileHeader);
        const qint64 width = qFromLittleEndian<qint32>(p + kFileHeader + 4);
        const qint64 height = qFromLittleEndian<qint32>(p + kFileHeader + 8);
        const quint32 compression = qFromLittleEndian<quint32>(p + kFileHeader + 16);
        // Only pictures the reader would take: beyond its allocation limit it refuses them.
        const qint64 limit = qint64(QImageReader::allocationLimit()) << 20;
        if (infoSize >= 40 && (compression == kRle8 || compression == kRle4) && width > 0 && height > 0 &&
            (limit <= 0 || width * height <= limit)) {
            picture = QImage(int(width), int(height), QImage::Format_Indexed8);
            if (!picture.isNull()) {
                picture.setColorCount(256);
                picture.fill(0);
            }
            Format = "bmp";
        }
    }
    QImageReader reader(&Device, Format);
    if (Format) {
        reader.setAutoDetectImageFormat(false);
        reader.setDecideFormatFromContent(false);
    }
    if (!reader.read(&picture) || picture.isNull())
        return false;
    *Image = picture;
    return true;
}

}  // namespace gdi
