// Device-independent bitmaps inside metafile records.
#pragma once

#include <QImage>

#include <cstddef>

namespace Metafile::detail {

struct Dib {
    QImage image;         // null when the bitmap could not be read
    bool bottomUp = true;  // rows stored from the bottom (positive height)
};

// A header (with its colour table) and the bits held apart, as EMF records hold them.
// 32-bit pixels come back as premultiplied ARGB with the stored alpha bytes.
Dib DecodeDib(const uchar* info, size_t infoSize, const uchar* bits, size_t bitsSize);

// Header, colour table and bits in one block, as WMF records hold them.
Dib DecodePackedDib(const uchar* data, size_t size);

// The image with its alpha bytes ignored (raster operations other than alpha blending).
QImage OpaqueImage(const QImage& image);

}  // namespace Metafile::detail
