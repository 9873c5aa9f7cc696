// JPEG coding through libjpeg, with error exits that return instead of ending the
// program.
#include "chart/canvas/Bitmap.h"

#include <QImage>
#include <QImageReader>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <limits>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

namespace duz {


namespace {

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

void onError(j_common_ptr info)
{
    auto* err = reinterpret_cast<ErrorManager*>(info->err);
    std::longjmp(err->jump, 1);
}

void onMessage(j_common_ptr) {}

}  // namespace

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
    jpeg_decompress_struct info{};
    ErrorManager err{};
    info.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = onError;
    err.pub.output_message = onMessage;
    // Everything with a destructor lives outside the jump's reach.
    QImage image;
    std::vector<unsigned char> row;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        return fail(QStringLiteral("the data is not a readable JPEG picture"));
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()), static_cast<unsigned long>(data.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return fail(QStringLiteral("the data is not a readable JPEG picture"));
    }
    // The header declares the size: a picture we cannot afford is refused before the
    // decoder allocates anything for it.
    const qint64 pixels = qint64(info.image_width) * qint64(info.image_height);
    const qint64 limit = JpegPixelLimit();
    if (pixels > limit) {
        const QString why = QStringLiteral("the picture is too large (%1 x %2 pixels)")
                                .arg(info.image_width)
                                .arg(info.image_height);
        jpeg_destroy_decompress(&info);
        return fail(why);
    }
    // Progressive pictures keep their coefficients whole: that too stays within the
    // limit (libjpeg fails rather than go beyond it).
    if (limit < std::numeric_limits<qint64>::max())
        info.mem->max_memory_to_use = long(std::min<qint64>(limit * 4, std::numeric_limits<long>::max()));
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const int width = int(info.output_width);
    const int height = int(info.output_height);
    image = QImage(width, height, QImage::Format_RGB32);
    if (image.isNull()) {
        jpeg_destroy_decompress(&info);
        return fail(QStringLiteral("not enough memory for the picture (%1 x %2 pixels)").arg(width).arg(height));
    }
    row.resize(std::size_t(width) * 3);
    while (info.output_scanline < info.output_height) {
        const int y = int(info.output_scanline);
        unsigned char* rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgb(row[std::size_t(x) * 3], row[std::size_t(x) * 3 + 1], row[std::size_t(x) * 3 + 2]);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return image;
}

QByteArray EncodeJpeg(const QImage& source, int quality)
{
    if (source.isNull())
        return {};
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    jpeg_compress_struct info{};
    ErrorManager err{};
    info.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = onError;
    err.pub.output_message = onMessage;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    std::vector<unsigned char> row(std::size_t(image.width()) * 3);
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return {};
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(image.width());
    info.image_height = JDIMENSION(image.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, std::clamp(quality, 1, 100), TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(int(info.next_scanline)));
        for (int x = 0; x < image.width(); ++x) {
            row[std::size_t(x) * 3] = std::uint8_t(qRed(line[x]));
            row[std::size_t(x) * 3 + 1] = std::uint8_t(qGreen(line[x]));
            row[std::size_t(x) * 3 + 2] = std::uint8_t(qBlue(line[x]));
        }
        unsigned char* rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray out(reinterpret_cast<const char*>(buffer), int(size));
    std::free(buffer);
    return out;
}

}  // namespace duz
