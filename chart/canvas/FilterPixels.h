// Pixel helpers the filter units share.
#pragma once
#include "chart/canvas/Geometry.h"

#include <algorithm>
#include <cstdint>

namespace duz {
class TBitmap;

namespace filterpixels {

inline std::uint8_t clampByte(int v) { return std::uint8_t(std::clamp(v, 0, 255)); }

// R limited to the bitmap (Right and Bottom inclusive).
template <class Bitmap>
TRect inside(const TRect& R, const Bitmap* B)
{
    return {std::max(0, R.Left), std::max(0, R.Top), std::min(R.Right, B->Width() - 1),
            std::min(R.Bottom, B->Height() - 1)};
}

}  // namespace filterpixels
}  // namespace duz
