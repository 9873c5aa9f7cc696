// JPEG pictures of the canvas: QImage in and out of the platform's JPEG coder, within
// the toolkit's image allocation limit.
#include "chart/canvas/Bitmap.h"
#include "platform/jpeg/JpegCoder.h"

#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace duz {

qint64 JpegPixelLimit()
{
    // The toolkit's own image readers refuse pictures above its allocation limit (in
    // megabytes, 256 by default); JPEG pictures keep to the same limit.
    const qint64 megabytes = QImageReader::allocationLimit();
    return megabytes > 0 ? megabytes * 1024 * 1024 / 4 : std::numeric_limits<qint64>::max();
}

QImage DecodeJpeg(const QByteArray& data, QString* error)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return QImage();
    };
    if (data.isEmpty())
        return fail(QStringLiteral("the data is empty"));
    const qint64 limit = JpegPixelLimit();
    QImage image;
    QString refusal;
    const auto accept = [&](int width, int height) {
        // The header declares the size: a picture we cannot afford is refused before the
        // decoder allocates anything for it.
        if (qint64(width) * qint64(height) > limit) {
            refusal = QStringLiteral("the picture is too large (%1 x %2 pixels)").arg(width).arg(height);
            return false;
        }
        image = QImage(width, height, QImage::Format_RGB32);
        if (image.isNull()) {
            refusal = QStringLiteral("not enough memory for the picture (%1 x %2 pixels)").arg(width).arg(height);
            return false;
        }
        return true;
    };
    const auto row = [&image](int y, const unsigned char* rgb) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb(rgb[std::size_t(x) * 3], rgb[std::size_t(x) * 3 + 1], rgb[std::size_t(x) * 3 + 2]);
    };
    // Progressive pictures keep their coefficients whole: that too stays within the
    // limit (libjpeg fails rather than go beyond it).
    const long maxMemory = limit < std::numeric_limits<qint64>::max()
                               ? long(std::min<qint64>(limit * 4, std::numeric_limits<long>::max()))
                               : 0;
    switch (Jpeg::Decode(data, accept, row, maxMemory)) {
    case Jpeg::DecodeResult::Decoded:
        return image;
    case Jpeg::DecodeResult::Refused:
        return fail(refusal);
    case Jpeg::DecodeResult::TooManyScans:
        return fail(QStringLiteral("the picture has more scans than it may cost to decode"));
    case Jpeg::DecodeResult::Unreadable:
        break;
    }
    return fail(QStringLiteral("the data is not a readable JPEG picture"));
}

QByteArray EncodeJpeg(const QImage& source, int quality)
{
    if (source.isNull())
        return {};
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    return Jpeg::Encode(image.width(), image.height(), quality, [&image](int y, unsigned char* rgb) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            rgb[std::size_t(x) * 3] = std::uint8_t(qRed(line[x]));
            rgb[std::size_t(x) * 3 + 1] = std::uint8_t(qGreen(line[x]));
            rgb[std::size_t(x) * 3 + 2] = std::uint8_t(qBlue(line[x]));
        }
    });
}

}  // namespace duz
