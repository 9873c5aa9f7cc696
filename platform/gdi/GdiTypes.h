// Logical drawing objects and constants of our GDI-like drawing layer. The values are
// those of the classic device interface, so code written against it reads the same.
#pragma once

#include "platform/ui/Color.h"

#include <QString>

#include <memory>
#include <vector>

class QImage;

namespace gdi {

// Device points and rectangles. Rectangles are (Left, Top, Right, Bottom) with Right
// and Bottom just outside the area, as the device counts them.
struct Point {
    int X = 0;
    int Y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    Point TopLeft() const { return {Left, Top}; }
    Point BottomRight() const { return {Right, Bottom}; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Size {
    int Width = 0;
    int Height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// Pen styles (low bits) and the flags of extended pens.
enum : unsigned {
    PS_SOLID = 0,
    PS_DASH = 1,
    PS_DOT = 2,
    PS_DASHDOT = 3,
    PS_DASHDOTDOT = 4,
    PS_NULL = 5,
    PS_INSIDEFRAME = 6,
    PS_USERSTYLE = 7,
    PS_ALTERNATE = 8,
    PS_STYLE_MASK = 0x0F,
    PS_ENDCAP_ROUND = 0x000,
    PS_ENDCAP_SQUARE = 0x100,
    PS_ENDCAP_FLAT = 0x200,
    PS_ENDCAP_MASK = 0xF00,
    PS_JOIN_ROUND = 0x0000,
    PS_JOIN_BEVEL = 0x1000,
    PS_JOIN_MITER = 0x2000,
    PS_JOIN_MASK = 0xF000,
    PS_COSMETIC = 0x00000,
    PS_GEOMETRIC = 0x10000,
    PS_TYPE_MASK = 0xF0000,
};

struct LogPen {
    unsigned Style = PS_SOLID;  // style | end cap | join | type
    int Width = 1;              // 0 and 1 are one pixel
    TColor Color = 0;
    std::vector<unsigned> Dashes;  // PS_USERSTYLE: on, off, on, off … in pixels

    unsigned BaseStyle() const { return Style & PS_STYLE_MASK; }
    bool IsNull() const { return BaseStyle() == PS_NULL; }
    bool IsGeometric() const { return (Style & PS_TYPE_MASK) == PS_GEOMETRIC; }
    friend bool operator==(const LogPen&, const LogPen&) = default;
};

enum BrushKind { BS_SOLID = 0, BS_NULL = 1, BS_HATCHED = 2, BS_PATTERN = 3 };
enum HatchKind { HS_HORIZONTAL = 0, HS_VERTICAL, HS_FDIAGONAL, HS_BDIAGONAL, HS_CROSS, HS_DIAGCROSS };

struct LogBrush {
    int Style = BS_SOLID;
    TColor Color = 0xFFFFFF;
    int Hatch = HS_HORIZONTAL;
    std::shared_ptr<const QImage> Pattern;  // BS_PATTERN: tiled from the device origin
    bool DCBrush = false;  // the stock DC brush: its colour is the DC's brush colour

    friend bool operator==(const LogBrush& a, const LogBrush& b)
    {
        return a.Style == b.Style && a.Color == b.Color && a.Hatch == b.Hatch &&
               a.Pattern == b.Pattern && a.DCBrush == b.DCBrush;
    }
};

// Font quality values.
enum { DEFAULT_QUALITY = 0, DRAFT_QUALITY = 1, PROOF_QUALITY = 2, NONANTIALIASED_QUALITY = 3,
       ANTIALIASED_QUALITY = 4, CLEARTYPE_QUALITY = 5 };
enum { FW_NORMAL = 400, FW_BOLD = 700 };
enum { DEFAULT_CHARSET = 1, OUT_TT_ONLY_PRECIS = 7 };

struct LogFont {
    int Height = -11;       // < 0: character height in pixels; > 0: cell height
    int Width = 0;
    int Escapement = 0;     // tenths of a degree, counter-clockwise
    int Orientation = 0;    // tenths of a degree (per character, advanced mode)
    int Weight = FW_NORMAL;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    int CharSet = DEFAULT_CHARSET;
    int OutPrecision = 0;
    int Quality = DEFAULT_QUALITY;
    int PitchAndFamily = 0;
    QString FaceName = QStringLiteral("Arial");
    friend bool operator==(const LogFont&, const LogFont&) = default;
};

struct TextMetric {
    int Height = 0;  // ascent + descent
    int Ascent = 0;
    int Descent = 0;
    int InternalLeading = 0;
    int ExternalLeading = 0;
    int AveCharWidth = 0;
    int MaxCharWidth = 0;
};

// Mix modes of pens and brushes with the destination.
enum { R2_BLACK = 1, R2_NOTMERGEPEN, R2_MASKNOTPEN, R2_NOTCOPYPEN, R2_MASKPENNOT, R2_NOT,
       R2_XORPEN, R2_NOTMASKPEN, R2_MASKPEN, R2_NOTXORPEN, R2_NOP, R2_MERGENOTPEN,
       R2_COPYPEN, R2_MERGEPENNOT, R2_MERGEPEN, R2_WHITE };

enum { TRANSPARENT = 1, OPAQUE = 2 };

enum : unsigned {
    TA_NOUPDATECP = 0, TA_UPDATECP = 1,
    TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6,
    TA_TOP = 0, TA_BOTTOM = 8, TA_BASELINE = 24,
};

enum { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };
enum { ALTERNATE = 1, WINDING = 2 };
enum { AD_COUNTERCLOCKWISE = 1, AD_CLOCKWISE = 2 };
enum { GM_COMPATIBLE = 1, GM_ADVANCED = 2 };

// Raster operations of the block transfers.
enum : unsigned {
    SRCCOPY = 0x00CC0020,
    SRCPAINT = 0x00EE0086,
    SRCAND = 0x008800C6,
    SRCINVERT = 0x00660046,
    PATCOPY = 0x00F00021,
    PATINVERT = 0x005A0049,
    DSTINVERT = 0x00550009,
    BLACKNESS = 0x00000042,
    WHITENESS = 0x00FF0062,
};

// Converts between the 0x00BBGGRR colours and Qt's 0xAARRGGBB pixels. The device
// works with plain RGB values: callers resolve system colours first; the top byte
// is ignored.
inline unsigned ToPixel(TColor c)
{
    return 0xFF000000u | (unsigned(GetRValue(c)) << 16) | (unsigned(GetGValue(c)) << 8) |
           unsigned(GetBValue(c));
}
inline TColor FromPixel(unsigned p)
{
    return RGBColor(int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF));
}

}  // namespace gdi
