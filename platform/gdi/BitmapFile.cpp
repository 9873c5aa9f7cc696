#include "platform/gdi/BitmapFile.h"

#include <QByteArray>
#include <QIODevice>
#include <QtEndian>

#include <cstdlib>

namespace gdi {

namespace {

constexpr int kFileHeader = 14;
constexpr quint32 kRgb = 0, kBitFields = 3;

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

}  // namespace gdi
