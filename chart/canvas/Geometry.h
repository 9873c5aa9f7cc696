// Points, rectangles and the geometry routines the whole chart library uses.
//
// Rectangles are (Left, Top, Right, Bottom) with Right and Bottom just outside the
// area, as the drawing device counts them. Rounding to an integer is half-to-even.
#pragma once

#include "platform/gdi/GdiTypes.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace duz {

inline constexpr double kPi = 3.14159265358979323846;

// The device's own point and rectangle, so arrays pass to the device unchanged.
using TPoint = gdi::Point;
using TRect = gdi::Rect;
using TSize = gdi::Size;

// Floating-point point (TPointFloat) and rectangle.
struct TPointFloat {
    double X = 0;
    double Y = 0;
    friend bool operator==(const TPointFloat&, const TPointFloat&) = default;
};

struct TRectFloat {
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;
    friend bool operator==(const TRectFloat&, const TRectFloat&) = default;
};

struct TPoint3D {
    int x = 0;
    int y = 0;
    int z = 0;
    friend bool operator==(const TPoint3D&, const TPoint3D&) = default;
};

struct TPoint3DFloat {
    float x = 0;
    float y = 0;
    float z = 0;
    friend bool operator==(const TPoint3DFloat&, const TPoint3DFloat&) = default;
};

using TPointArray = std::vector<TPoint>;
using TPointFloatArray = std::vector<TPointFloat>;
using TFourPoints = std::array<TPoint, 4>;
using TTrianglePoints = std::array<TPoint, 3>;
using TTrianglePoints3D = std::array<TPoint3D, 3>;

// Round half to even (the floating-point unit's default rounding). Values beyond the
// integer range are clamped to its ends and NaN gives 0, so that coordinates read from
// a file can never make the conversion undefined.
inline int DuzRound(double v)
{
    const double r = std::nearbyint(v);
    if (r >= -2147483648.0 && r <= 2147483647.0) [[likely]]
        return int(r);
    return r > 0 ? 2147483647 : (r < 0 ? -2147483647 - 1 : 0);
}
// An angle above a full turn less its whole turns, in (0, 360] as taking off one turn at a
// time leaves it, without a loop that an angle of 1e300 (read from a file) never ends.
// An infinite angle is no angle: 0.
inline double DuzWithinTurn(double Degrees)
{
    if (!(Degrees > 360))
        return Degrees;
    const double r = std::fmod(Degrees, 360.0);
    if (std::isnan(r))
        return 0;
    return r == 0 ? 360 : r;
}
inline std::int64_t DuzRound64(double v)
{
    const double r = std::nearbyint(v);
    // 2^63 itself is not representable as an int64: the upper test is strict.
    if (r >= -9223372036854775808.0 && r < 9223372036854775808.0) [[likely]]
        return std::int64_t(r);
    return r > 0 ? INT64_MAX : (r < 0 ? INT64_MIN : 0);
}
// Sums of coordinates that may lie near the int range's ends (read from a file, or
// already clamped by DuzRound) stay at those ends instead of wrapping.
constexpr int SaturatedInt(std::int64_t v)
{
    return v > 2147483647 ? 2147483647 : (v < -2147483647 - 1 ? -2147483647 - 1 : int(v));
}
constexpr int SaturatedAdd(int a, int b)
{
    return SaturatedInt(std::int64_t(a) + b);
}
constexpr int SaturatedSub(int a, int b)
{
    return SaturatedInt(std::int64_t(a) - b);
}
// Far beyond any canvas, yet far enough inside the int range that a few sums of such
// coordinates stay in it: what lies farther off is held here, or not drawn.
constexpr int DuzFarReach = 1 << 28;
constexpr int WithinFarReach(int v)
{
    return v > DuzFarReach ? DuzFarReach : (v < -DuzFarReach ? -DuzFarReach : v);
}
// Integer division truncating towards zero (the formulas' "div").
inline int Div(int a, int b)
{
    return a / b;
}

constexpr double DuzPiStep = 3.14159265358979323846 / 180.0;
constexpr TRect DuzZeroRect{0, 0, 0, 0};
constexpr TRectFloat DuzZeroRectF{0, 0, 0, 0};
constexpr TPoint DuzZeroPoint{0, 0};

inline TPoint DuzPoint(int X, int Y)
{
    return {X, Y};
}
inline TRect DuzRect(int Left, int Top, int Right, int Bottom)
{
    return {Left, Top, Right, Bottom};
}
inline TRect DuzRect(int Width, int Height)
{
    return {0, 0, Width, Height};
}

// True when the face P0, P1, P2 is turned away from the viewer.
bool DuzCull(const TPoint& P0, const TPoint& P1, const TPoint& P2);
bool DuzCull(const TPointFloat& P0, const TPointFloat& P1, const TPointFloat& P2);
bool DuzCull(const TFourPoints& P);

// Edges included.
bool PointInRect(const TRect& R, int X, int Y);
bool PointInRect(const TRect& R, const TPoint& P);
bool PointInRect(const TRectFloat& R, double X, double Y);

TRect OrientRectangle(const TRect& R);
TRect OrientRectangle(int L, int T, int R, int B);
void RectSize(const TRect& R, int& W, int& H);
void RectCenter(const TRect& R, int& X, int& Y);
TPoint RectCenter(const TRect& R);
void InflateRectF(TRectFloat& R, double DX, double DY);
void InflateRect(TRect& R, int DX, int DY);
void OffsetRect(TRect& R, int DX, int DY);
bool IntersectRect(TRect& Dest, const TRect& A, const TRect& B);

// Bounding rectangle whose Right and Bottom are one more than the largest coordinates.
TRect RectFromPolygon(const TPoint* Points, int Count);
TRect RectFromTriangle(const TTrianglePoints& P);
TRect PolygonBounds(const std::vector<TPoint>& Points);       // DuzZeroRect when empty
TRectFloat PolygonBounds(const std::vector<TPointFloat>& Points);  // no +1

bool PolygonInPolygon(const std::vector<TPoint>& A, const std::vector<TPoint>& B);
TPointFloat PolygonCentroid(const std::vector<TPoint>& Points);
TPoint PointAtDistance(const TPoint& From, const TPoint& To, int D);
TPointFloat PointAtDistance(const TPointFloat& From, const TPointFloat& To, double D);

inline double DuzDistance(double DX, double DY)
{
    return std::sqrt(DX * DX + DY * DY);
}
float DuzHypot(int A, int B);
float DuzHypot(float A, float B);

// Convexity and convex hull (Graham scan in place; the pivot ends up last).
bool IsConvexPolygon(const std::vector<TPoint>& P);
bool IsConvexPolygon(const std::vector<TPointFloat>& P);
bool ConvexHull(std::vector<TPoint>& P);

// Colour helpers of the canvas: the alpha byte and a colour with a new alpha byte.
inline unsigned ColorAlpha(std::int32_t AColor)
{
    return std::uint32_t(AColor) >> 24;
}
inline std::int32_t ColorFrom(std::int32_t AColor, unsigned Alpha)
{
    return std::int32_t((std::uint32_t(Alpha) << 24) | (std::uint32_t(AColor) & 0x00FFFFFFu));
}

}  // namespace duz
