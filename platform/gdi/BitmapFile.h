// Bitmap (.bmp) files as they arrive from outside, before the toolkit's reader sees them.
#pragma once

class QIODevice;

namespace gdi {

// False when the data from the device's position on is a bitmap file whose uncompressed
// pixels fall short of what its header declares by more than the last row's padding: the
// toolkit's reader would build the whole declared picture (millions of pixels from a few
// hundred bytes). Other data passes, compressed bitmaps too; their readers check them.
// The device's position is left where it was.
bool BitmapFileHoldsItsPixels(QIODevice& Device);

}  // namespace gdi
