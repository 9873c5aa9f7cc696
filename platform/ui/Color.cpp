/*
 * Resolves system colour codes to fixed RGB values, while plain colours, clNone and clDefault pass
 * through unchanged.
 */
#include "platform/ui/Color.h"

#include <array>

TColor ColorToRGB(TColor c)
{
    if (c == clNone || c == clDefault || (c & clSystemColor) == 0)
        return c;
    // A fixed light desktop scheme: charts and printed pictures must not depend on
    // the user's desktop theme.
    static constexpr std::array<TColor, 25> scheme = {
        RGBColor(200, 200, 200), RGBColor(0, 0, 0),       RGBColor(153, 180, 209),
        RGBColor(191, 205, 219), RGBColor(240, 240, 240), RGBColor(255, 255, 255),
        RGBColor(100, 100, 100), RGBColor(0, 0, 0),       RGBColor(0, 0, 0),
        RGBColor(0, 0, 0),       RGBColor(180, 180, 180), RGBColor(244, 247, 252),
        RGBColor(171, 171, 171), RGBColor(0, 120, 215),   RGBColor(255, 255, 255),
        RGBColor(240, 240, 240), RGBColor(160, 160, 160), RGBColor(109, 109, 109),
        RGBColor(0, 0, 0),       RGBColor(0, 0, 0),       RGBColor(255, 255, 255),
        RGBColor(105, 105, 105), RGBColor(227, 227, 227), RGBColor(0, 0, 0),
        RGBColor(255, 255, 225)};
    // The low byte is the position in the scheme, so the order of the entries matters: 13 gives
    // RGB(0, 120, 215). Positions from 25 up give black instead of reading past the table.
    const int index = c & 0xFF;
    return index < int(scheme.size()) ? scheme[index] : RGBColor(0, 0, 0);
}
