// Values and small types of our GDI+-like drawing layer. Colours are 32-bit ARGB
// (alpha in the top byte, then red, green, blue); coordinates are floats in world
// units (pixels), angles in degrees measured clockwise on the screen.
#pragma once

#include <cstdint>

namespace gdiplus {

using ARGB = std::uint32_t;

// Each channel is masked to its low byte before the shift, so a value out of range wraps instead
// of spilling into its neighbour: 256 becomes 0, not full intensity, and callers must clamp first.
// MakeARGB(255, 255, 128, 0) gives 0xFFFF8000.
constexpr ARGB MakeARGB(unsigned a, unsigned r, unsigned g, unsigned b)
{
    return (ARGB(a & 0xFF) << 24) | (ARGB(r & 0xFF) << 16) | (ARGB(g & 0xFF) << 8) | ARGB(b & 0xFF);
}
// The readers undo MakeARGB by shifting the channel down and masking off what lies above it:
// AlphaOf(0x80FF0000) is 128 and RedOf of the same colour is 255.
constexpr unsigned AlphaOf(ARGB c) { return (c >> 24) & 0xFF; }
constexpr unsigned RedOf(ARGB c) { return (c >> 16) & 0xFF; }
constexpr unsigned GreenOf(ARGB c) { return (c >> 8) & 0xFF; }
constexpr unsigned BlueOf(ARGB c) { return c & 0xFF; }

// Success is zero and the enum is unscoped, so a bare `if (status)` is true on failure; compare
// with Ok instead. The numbers are GDI+'s own, hence the gaps before 14 and 18.
enum Status {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    OutOfMemory = 3,
    ObjectBusy = 4,
    InsufficientBuffer = 5,
    NotImplemented = 6,
    Win32Error = 7,
    WrongState = 8,
    FontFamilyNotFound = 14,
    GdiplusNotInitialized = 18,
};

// The defaulted comparison is exact, with no tolerance: points reached by different float
// calculations can differ in the last bit and compare unequal, and a NaN coordinate makes a point
// unequal even to itself.
struct PointF {
    float X = 0;
    float Y = 0;
    friend bool operator==(const PointF&, const PointF&) = default;
};

struct Point {
    int X = 0;
    int Y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// Rectangles are origin and size, as the layer's calls take them.
struct RectF {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;
    // The far edges are derived at each call, so moving X or Y shifts them too: X 10 and Width 5
    // give 15. Nothing normalises the size, and a negative Width puts Right() left of X.
    float Right() const { return X + Width; }
    float Bottom() const { return Y + Height; }
    friend bool operator==(const RectF&, const RectF&) = default;
};

struct Rect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// In this and the next three enums zero means the default, not "off": a zero-initialised smoothing
// mode is SmoothingModeDefault, while no smoothing is 3.
enum SmoothingMode { SmoothingModeDefault = 0, SmoothingModeHighSpeed = 1, SmoothingModeHighQuality = 2,
                     SmoothingModeNone = 3, SmoothingModeAntiAlias = 4 };
enum PixelOffsetMode { PixelOffsetModeDefault = 0, PixelOffsetModeHighSpeed = 1, PixelOffsetModeHighQuality = 2,
                       PixelOffsetModeNone = 3, PixelOffsetModeHalf = 4 };
enum InterpolationMode { InterpolationModeDefault = 0, InterpolationModeLowQuality = 1,
                         InterpolationModeHighQuality = 2, InterpolationModeBilinear = 3,
                         InterpolationModeBicubic = 4, InterpolationModeNearestNeighbor = 5,
                         InterpolationModeHighQualityBilinear = 6, InterpolationModeHighQualityBicubic = 7 };
enum TextRenderingHint { TextRenderingHintSystemDefault = 0, TextRenderingHintSingleBitPerPixelGridFit = 1,
                         TextRenderingHintSingleBitPerPixel = 2, TextRenderingHintAntiAliasGridFit = 3,
                         TextRenderingHintAntiAlias = 4, TextRenderingHintClearTypeGridFit = 5 };
// A length means nothing without its unit: a font of size 10 in UnitPoint is 10 * 96 / 72, about
// 13.3 pixels at 96 dots per inch, but 10 pixels in UnitPixel.
enum Unit { UnitWorld = 0, UnitDisplay = 1, UnitPixel = 2, UnitPoint = 3 };
enum DashStyle { DashStyleSolid = 0, DashStyleDash = 1, DashStyleDot = 2, DashStyleDashDot = 3,
                 DashStyleDashDotDot = 4, DashStyleCustom = 5 };
enum LineCap { LineCapFlat = 0, LineCapSquare = 1, LineCapRound = 2, LineCapTriangle = 3 };
// Shares its numbers with LineCap but has no square cap, so 1 is a gap here and a LineCap cannot
// be cast across unchecked.
enum DashCap { DashCapFlat = 0, DashCapRound = 2, DashCapTriangle = 3 };
enum LineJoin { LineJoinMiter = 0, LineJoinBevel = 1, LineJoinRound = 2, LineJoinMiterClipped = 3 };
enum FillMode { FillModeAlternate = 0, FillModeWinding = 1 };
enum CombineMode { CombineModeReplace = 0, CombineModeIntersect = 1, CombineModeUnion = 2, CombineModeXor = 3,
                   CombineModeExclude = 4, CombineModeComplement = 5 };
enum MatrixOrder { MatrixOrderPrepend = 0, MatrixOrderAppend = 1 };
enum WrapMode { WrapModeTile = 0, WrapModeTileFlipX = 1, WrapModeTileFlipY = 2, WrapModeTileFlipXY = 3,
                WrapModeClamp = 4 };
enum LinearGradientMode { LinearGradientModeHorizontal = 0, LinearGradientModeVertical = 1,
                          LinearGradientModeForwardDiagonal = 2, LinearGradientModeBackwardDiagonal = 3 };
// These are bits to be combined: bold and italic together are 3, which has no enumerator. Or-ing
// two of them yields an int, so a style is carried as int and tested with &, not ==.
enum FontStyle { FontStyleRegular = 0, FontStyleBold = 1, FontStyleItalic = 2, FontStyleUnderline = 4,
                 FontStyleStrikeout = 8 };

// The 53 hatch styles, numbered as the classic interface numbers them.
enum HatchStyle {
    // Values are implicit and count up from 0, so the order is the numbering: inserting or moving
    // a name renumbers those after it. HatchStyleSolidDiamond is 52, which makes HatchStyleTotal
    // 53, a count and not a style.
    HatchStyleHorizontal, HatchStyleVertical, HatchStyleForwardDiagonal, HatchStyleBackwardDiagonal,
    HatchStyleCross, HatchStyleDiagonalCross, HatchStyle05Percent, HatchStyle10Percent, HatchStyle20Percent,
    HatchStyle25Percent, HatchStyle30Percent, HatchStyle40Percent, HatchStyle50Percent, HatchStyle60Percent,
    HatchStyle70Percent, HatchStyle75Percent, HatchStyle80Percent, HatchStyle90Percent,
    HatchStyleLightDownwardDiagonal, HatchStyleLightUpwardDiagonal, HatchStyleDarkDownwardDiagonal,
    HatchStyleDarkUpwardDiagonal, HatchStyleWideDownwardDiagonal, HatchStyleWideUpwardDiagonal,
    HatchStyleLightVertical, HatchStyleLightHorizontal, HatchStyleNarrowVertical, HatchStyleNarrowHorizontal,
    HatchStyleDarkVertical, HatchStyleDarkHorizontal, HatchStyleDashedDownwardDiagonal,
    HatchStyleDashedUpwardDiagonal, HatchStyleDashedHorizontal, HatchStyleDashedVertical,
    HatchStyleSmallConfetti, HatchStyleLargeConfetti, HatchStyleZigZag, HatchStyleWave,
    HatchStyleDiagonalBrick, HatchStyleHorizontalBrick, HatchStyleWeave, HatchStylePlaid, HatchStyleDivot,
    HatchStyleDottedGrid, HatchStyleDottedDiamond, HatchStyleShingle, HatchStyleTrellis, HatchStyleSphere,
    HatchStyleSmallGrid, HatchStyleSmallCheckerBoard, HatchStyleLargeCheckerBoard, HatchStyleOutlinedDiamond,
    HatchStyleSolidDiamond,
    HatchStyleTotal
};

// Path point types: the kind in the low bits, flags above.
enum PathPointType : std::uint8_t {
    PathPointTypeStart = 0,
    PathPointTypeLine = 1,
    PathPointTypeBezier = 3,
    // Mask a point's type before comparing its kind: 0x83 is a Bezier point that also closes its
    // subpath, and 0x83 & 0x07 gives 3. Compared unmasked, it would match no kind.
    PathPointTypePathTypeMask = 0x07,
    PathPointTypeCloseSubpath = 0x80,
};

// The layer is started once before any drawing; tests may stop it to see the
// callers fall back.
Status Startup();
void Shutdown();
bool IsStarted();

}  // namespace gdiplus
