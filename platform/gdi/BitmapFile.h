// Bitmap (.bmp) files as they arrive from outside, before the toolkit's reader sees them.
#pragma once

class QImage;
class QIODevice;

namespace gdi {

// False when the data from the device's position on is a bitmap file whose uncompressed
// pixels fall short of what its header declares by more than the last row's padding: the
// toolkit's reader would build the whole declared picture (millions of pixels from a few
// hundred bytes). Other data passes, compressed bitmaps too; their readers check them.
// The device's position is left where it was.
bool BitmapFileHoldsItsPixels(QIODevice& Device);

// Reads a picture from the device's position into `Image` with the toolkit's reader for
// `Format` only (nullptr: the reader the content names). A run-length bitmap is read into a picture of
// colour 0 made beforehand: the toolkit's reader leaves the pixels its codes skip (a jump,
// an early end) as the memory held them. False when nothing could be read.
bool ReadPicture(QIODevice& Device, QImage* Image, const char* Format = nullptr);

}  // namespace gdi
