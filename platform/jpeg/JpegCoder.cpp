/*
 * Turns rows of RGB pixels into a JPEG in memory and back through libjpeg, one row at a time
 * through the caller's callbacks. A fatal libjpeg error must not return to the library, so each
 * direction sets a jump point before its first real call; the error handler jumps there, and that
 * branch releases the library's state and reports failure. Decoding runs in the order header,
 * acceptance, memory limit, rows, and the progress monitor can end it through the same jump.
 */
#include "platform/jpeg/JpegCoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

namespace Jpeg {

namespace {

// `pub` must stay the first member: libjpeg holds only a pointer to it, and onError casts that
// pointer back to the whole struct to find `jump`.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

void onError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// Replaces libjpeg's printing to stderr. Warnings about damaged data do not stop a decode, so such
// a picture can still end as Decoded.
void onMessage(j_common_ptr) {}

// Each scan of a progressive picture passes over all its coefficients again, and a file
// may repeat a refinement scan without end at a few bytes a scan: the scans are bounded,
// and so are the scans times the pixels (a picture the library writes has at most ten).
constexpr int kMaxScans = 100;
constexpr double kMaxScanPixels = 2.0e9;

struct Progress {
    jpeg_progress_mgr pub;
    bool tooManyScans = false;
};

// libjpeg calls this repeatedly while it works. The product is taken in doubles because it would
// overflow 32 bits: 20 million pixels may use all 100 scans, 80 million are stopped at the 26th.
void onProgress(j_common_ptr info)
{
    auto* progress = reinterpret_cast<Progress*>(info->progress);
    const auto* d = reinterpret_cast<j_decompress_ptr>(info);
    const int scans = d->input_scan_number;
    if (scans > kMaxScans || double(scans) * double(d->image_width) * double(d->image_height) > kMaxScanPixels) {
        // Set before the jump, as this flag is all that tells the branch in Decode a scan limit
        // from an unreadable file.
        progress->tooManyScans = true;
        std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
    }
}

}  // namespace

QByteArray Encode(int width, int height, int quality,
                  const std::function<void(int y, unsigned char* rgb)>& row)
{
    // Zeroed so that the jump branch can destroy it even if jpeg_create_compress itself fails.
    jpeg_compress_struct info{};
    ErrorManager err{};
    info.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = onError;
    err.pub.output_message = onMessage;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Everything with a destructor lives outside the jump's reach.
    std::vector<unsigned char> line(std::size_t(std::max(width, 0)) * 3);
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return {};
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, std::clamp(quality, 1, 100), TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        row(int(info.next_scanline), line.data());
        unsigned char* rows[1] = {line.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // Finishing flushes the last bytes and stores the final `buffer` and `size`, so the copy below
    // has to come after it.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray out(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return out;
}

DecodeResult Decode(const QByteArray& data, const std::function<bool(int width, int height)>& accept,
                    const std::function<void(int y, const unsigned char* rgb)>& row, long maxMemory)
{
    jpeg_decompress_struct info{};
    ErrorManager err{};
    info.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = onError;
    err.pub.output_message = onMessage;
    Progress progress{};
    progress.pub.progress_monitor = onProgress;
    std::vector<unsigned char> line;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        return progress.tooManyScans ? DecodeResult::TooManyScans : DecodeResult::Unreadable;
    }
    jpeg_create_decompress(&info);
    info.progress = &progress.pub;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return DecodeResult::Unreadable;
    }
    if (!accept(int(info.image_width), int(info.image_height))) {
        jpeg_destroy_decompress(&info);
        return DecodeResult::Refused;
    }
    // Possible only here: creation makes info.mem, and jpeg_start_decompress already requests the
    // large buffers.
    if (maxMemory > 0)
        info.mem->max_memory_to_use = maxMemory;
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    line.resize(std::size_t(info.output_width) * 3);
    while (info.output_scanline < info.output_height) {
        // Taken before the read, which advances output_scanline; afterwards the row would be
        // reported one too low in the picture.
        const int y = int(info.output_scanline);
        unsigned char* rows[1] = {line.data()};
        jpeg_read_scanlines(&info, rows, 1);
        row(y, line.data());
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return DecodeResult::Decoded;
}

}  // namespace Jpeg
