// JPEG coding through libjpeg, row by row in 8-bit RGB, with error exits that return
// instead of ending the program. The picture classes above (the chart canvas's bitmaps,
// the video frames) bring their own pixels in and take them out.
#pragma once
#include <QByteArray>

#include <functional>

namespace Jpeg {

// Codes `height` rows of `width` pixels at `quality` (1..100); `row(y, rgb)` fills row y,
// top-down, 3 bytes a pixel. Empty when libjpeg fails.
QByteArray Encode(int width, int height, int quality,
                  const std::function<void(int y, unsigned char* rgb)>& row);

// TooManyScans: a progressive picture of more scans than decoding it may cost.
enum class DecodeResult { Decoded, Unreadable, Refused, TooManyScans };

// Decodes a picture: `accept(width, height)` sees the size its header declares and may
// refuse it before anything is decoded; `row(y, rgb)` then takes each row, top-down, 3
// bytes a pixel. `maxMemory` (bytes, 0: libjpeg's own) bounds what the decoder may
// allocate, a progressive picture's coefficients included.
DecodeResult Decode(const QByteArray& data, const std::function<bool(int width, int height)>& accept,
                    const std::function<void(int y, const unsigned char* rgb)>& row, long maxMemory = 0);

}  // namespace Jpeg
