// Device-independent bitmaps inside metafile records.
#pragma once

#include <QImage>

#include <cstddef>

namespace Metafile::detail {

struct Dib {
    QImage image;         // null when the bitmap could not be read
    bool bottomUp = true;  // rows stored from the bottom (positive height)
};

// Pixels all the bitmaps of one playback may take together: a few bytes of compressed
// bits can declare a large bitmap, and a file can hold many such records.
constexpr qint64 kDibPixelsPerPlayback = qint64(1) << 26;

// A header (with its colour table) and the bits held apart, as EMF records hold them.
// 32-bit pixels come back as premultiplied ARGB with the stored alpha bytes. A bitmap
// larger than what is left of `budget` (pixels) is refused; a decoded one is taken off it.
Dib DecodeDib(const uchar* info, size_t infoSize, const uchar* bits, size_t bitsSize, qint64& budget);

// Header, colour table and bits in one block, as WMF records hold them.
Dib DecodePackedDib(const uchar* data, size_t size, qint64& budget);

// The image with its alpha bytes ignored (raster operations other than alpha blending).
QImage OpaqueImage(const QImage& image);

}  // namespace Metafile::detail
