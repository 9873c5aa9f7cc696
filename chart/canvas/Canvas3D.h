// The 3D chart canvas: every chart element is drawn at a depth z and the canvas maps
// (x, y, z) to the screen by the chart's view options. This is the interface the chart
// engine draws through; TDuzCanvas3D (the device canvas) implements it, the projection
// included, and later canvases derive from that one. Also the registry through which a
// chart chooses its canvas class by name.
#pragma once

#include "chart/canvas/DuzCanvas.h"

#include <array>
#include <functional>
#include <vector>

namespace duz {


class TView3DOptions;
class TVisualBlock;
class TDuzShadow;
class TBitmap;

using TTriangleColors3D = std::array<TColor, 3>;
using TTriangleIndexes = std::array<int, 3>;

// Passed to Surface3D to choose how the grid is shown.
enum TDuzCanvasSurfaceStyle { tcsSolid, tcsWire, tcsDot };
// Names the axis held constant at Pos when StretchDraw places a picture: cpX lays it in the y-z
// plane, cpY in the x-z plane and cpZ in the x-y plane.
enum TCanvas3DPlane { cpX, cpY, cpZ };

// Filled in by a TDuzCanvasCalcPoints callback through its reference parameter. Colours start at 0
// and Flag at false, so a callback that skips them still leaves defined values.
struct TSurfaceVertex {
    TPoint3D P0, P1;
    TPoint3D N0, N1;
    TColor C0 = 0, C1 = 0;
    bool Flag = false;
};

// The two vertices of the surface cell column x, row z.
using TDuzCanvasCalcPoints = std::function<void(int x, int z, bool CalcColors, TSurfaceVertex& V)>;
// Triangle number Index (counted from 1).
using TDuzCanvasTriPoints =
    std::function<void(int Index, TTrianglePoints3D& Points, TTriangleColors3D& Colors, TTriangleIndexes& Indexes)>;

// Transformation handed to BeginEntity (for canvases that build scene graphs).
class TDuzTransform : public TObject {
    DUZ_CLASS(TDuzTransform)
public:
    // Off by default: a canvas always has a transform object, so this flag rather than a null
    // pointer tells whether to apply it.
    bool Enabled = false;
    // Scale starts at 1 on each axis because it is a factor; zeros would collapse the shape.
    TPoint3DFloat Origin, Translate, Scale{1, 1, 1};
    float Rotate = 0;
    bool Clip = false;
    TRect Bounds;
};

// Edge styles of 3D pie slices (lighting is drawn by canvases that support it).
enum TEdgeStyle { edFlat, edCurved, edNone };

// Adds depth to the 2D canvas. The pure virtual methods are what a concrete canvas must supply,
// above all the projection; many of the others have default bodies built on them, which a canvas
// may override with something better. The non-virtual forms lower down only rearrange arguments
// and forward. Because several names are declared again here, the using lines are needed to keep
// the base overloads visible.
class TCanvas3D : public TDuzCanvas {
    DUZ_CLASS(TCanvas3D)
public:
    TCanvas3D();
    ~TCanvas3D() override;

    using TDuzCanvas::Arc;
    using TDuzCanvas::Arrow;
    using TDuzCanvas::Ellipse;
    using TDuzCanvas::LineTo;
    using TDuzCanvas::MoveTo;
    using TDuzCanvas::Polygon;
    using TDuzCanvas::PolygonConcave;
    using TDuzCanvas::Polyline;
    using TDuzCanvas::Rectangle;
    using TDuzCanvas::RoundRect;
    using TDuzCanvas::StretchDraw;
    using TDuzCanvas::TextOut;

    // Not owned, and null until options have been given or after Clear3DOptions, so users must
    // test it as AssignFont3D does.
    TView3DOptions* View3DOptions() const { return F3DOptions; }
    // The owner forgets the options it gave (the next InitWindow gives them again).
    void Clear3DOptions() { F3DOptions = nullptr; }
    // The centre fields start at 0 and this class only reads them; the canvas that computes the
    // projection has to set them.
    int XCenter() const { return FXCenter; }
    int YCenter() const { return FYCenter; }
    int ZCenter() const { return FZCenter; }
    bool IsOrthogonal() const { return FIsOrthogonal; }
    // A rotation previewed between paints: the projection is recomputed by the caller.
    void SetIsOrthogonal(bool Value) { FIsOrthogonal = Value; }
    bool Supports3DText() const { return GetSupports3DText(); }
    // Owned by the canvas and created in its constructor; callers may change it but must not
    // delete it.
    TDuzTransform* Transform() const { return FTransform.get(); }

    int GradientZ = 0;
    bool SupportsID = false;
    bool INoFixAlign = false;
    TPoint3DFloat RotationCenter;

    // --- virtual operations added by the 3D canvas
    virtual void BeginEntity(const QString& Name, TVisualBlock* Block, TDuzTransform* Transform) {}
    // Both entity calls do nothing by default, so drawing code can bracket its output with them on
    // any canvas.
    virtual void EndEntity() {}
    // The shine of a 3D pie slice as the pie drawer lays it out: its top and bottom
    // ellipses (points projected at ZPos), the hole's ellipse, the slice's whole-degree
    // angles and its top centre.
    virtual void DrawLighting(TEdgeStyle EdgeStyle, int ZPos, const TRect& Z0BevelRect, const TRect& Z1BevelRect,
                              const TRect& Z0DonutRect, int IStartAngle, int IEndAngle, const TPoint& Middle0,
                              bool IsDonut)
    {
    }
    virtual TColor GetPixel3D(int X, int Y, int Z) = 0;
    // A true answer makes AssignFont3D pass the font on at its own size, without applying the view
    // zoom.
    virtual bool GetSupports3DText() const = 0;
    virtual void SetPixel3D(int X, int Y, int Z, TColor Value) = 0;
    void SmoothShadow(TDuzShadow* Shadow, const TRect& R, bool Ellipse, int RoundSize, const std::vector<TPoint>& P,
                      int DonutPercent, double StartAngle, double EndAngle) override;
    virtual QString Description() const { return {}; }
    virtual QString EditorClass() const { return {}; }
    // Overwrites x and y in place; z is input only.
    virtual void Calculate2DPosition(int& x, int& y, int z) = 0;
    // Declared again as pure, so a concrete canvas has to provide it. The integer helpers below
    // all go through this one method, which makes it the place to change the projection.
    TPoint Calculate3DPosition(int x, int y, int z) override = 0;
    // The fractional counterpart replaces P in place. It must agree with the integer form, because
    // shapes drawn through one often have to meet shapes drawn through the other.
    virtual void Calculate3DPosition(TPointFloat& P, float zPos) = 0;
    virtual TRect InitWindow(TCanvas* DestCanvas, TView3DOptions* A3DOptions, TColor ABackColor, bool Is3D,
                             const TRect& UserRect) = 0;
    // Asked by DuzCreateRenderCanvas right after construction; returning false there discards the
    // canvas in favour of the device canvas.
    virtual bool IsAvailable() const { return true; }
    virtual void Assign(TCanvas3D* Source);
    virtual void Projection(int MaxDepth, const TRect& ABounds, const TRect& Rect) = 0;
    virtual void ShowImage(TCanvas* DestCanvas, TCanvas* DefaultCanvas, const TRect& UserRect) = 0;
    virtual bool ReDrawBitmap() = 0;
    // False means nothing was rendered: ABitmap is left as it was and the caller must get the
    // picture another way.
    virtual bool RenderToBitmap(TBitmap*& ABitmap, const TRect& R) { return false; }
    virtual void Arrow(bool Filled, const TPoint& FromPoint, const TPoint& ToPoint, int ArrowWidth, int ArrowHeight,
                       int Z0, int Z1, double ArrowPercent) = 0;
    // Takes the depth range as well as the rectangle, since the clipping region is a box in chart
    // space.
    virtual void ClipCube(const TRect& Rect, int MinZ, int MaxZ) = 0;
    virtual void Cone(bool Vertical, int Left, int Top, int Right, int Bottom, int Z0, int Z1, bool Dark3D,
                      int ConePercent) = 0;
    // The edges come as Left, Right, Top, Bottom, whereas Cone, Cylinder and Pyramid take Left,
    // Top, Right, Bottom. All are ints, so the compiler won't notice a mix-up.
    virtual void Cube(int Left, int Right, int Top, int Bottom, int Z0, int Z1, bool DarkSides, int RoundSize = 0) = 0;
    virtual void Cube(int Left, int Right, int Top, int Bottom, int Z0, int Z1, int BevelSize, bool DarkSides,
                      int RoundSize) = 0;
    virtual void Cylinder(bool Vertical, int Left, int Top, int Right, int Bottom, int Z0, int Z1, bool Dark3D) = 0;
    virtual void Diamond(int Left, int Top, int Right, int Bottom, int Z0, int Z1);
    // Hooks for canvases that can suspend rotation. FrontPlaneBegin and FrontPlaneEnd call them
    // once per outermost pair, so overrides needn't count nesting.
    virtual void DisableRotation() {}
    virtual void EllipseWithZ(int X1, int Y1, int X2, int Y2, int Z) = 0;
    virtual void EnableRotation() {}
    // The line helpers are built from MoveTo3D and LineTo3D, so a canvas that overrides those two
    // gets its own lines here as well. They leave the current position at the end of the line.
    virtual void HorizLine3D(int Left, int Right, int Y, int Z);
    virtual void RoundRect(const TRect& R, int X, int Y, int Z0, int Z1);
    virtual void VertLine3D(int X, int Top, int Bottom, int Z);
    virtual void ZLine3D(int X, int Y, int Z0, int Z1);
    virtual void FrontPlaneBegin();
    virtual void FrontPlaneEnd();
    virtual void LineWithZ(int X0, int Y0, int X1, int Y1, int Z);
    virtual void MoveTo3D(int X, int Y, int Z);
    // Three double arguments are ambiguous between the int and float forms; cast them to choose
    // one.
    virtual void MoveTo3D(float X, float Y, float Z);
    virtual void LineTo3D(int X, int Y, int Z);
    virtual void LineTo3D(float X, float Y, float Z);
    // The defaults describe a plain pie: no hole, gradient, bevel or transparency. Default
    // arguments are taken from the static type at the call, so an override should repeat the same
    // values.
    virtual void Pie3D(int XCenter, int YCenter, int XRadius, int YRadius, int Z0, int Z1, double StartAngle,
                       double EndAngle, bool DarkSides, bool DrawSides, int DonutPercent = 0,
                       TCustomDuzGradient* Gradient = nullptr, int BevelPercent = 0,
                       TEdgeStyle EdgeStyle = edNone, TDuzTransparency Transparency = 0, int BevelBright = 0,
                       bool BevelBorder = false, bool HideSides = false) = 0;
    virtual void Plane3D(const TPoint& A, const TPoint& B, int Z0, int Z1) = 0;
    virtual void PlaneWithZ(const TPoint& P1, const TPoint& P2, const TPoint& P3, const TPoint& P4, int Z) = 0;
    // Points is a non-const reference, so an implementation may alter it; pass a copy if the
    // corners are needed afterwards.
    virtual void PlaneFour3D(TFourPoints& Points, int Z0, int Z1) = 0;
    virtual void Polygon3D(const TPoint3D* Points, int Count) = 0;
    // Rounds the points and calls the integer form, so overriding that one covers both.
    virtual void Polygon3DConcave(const TPoint3DFloat* Points, int Count, bool Invert);
    virtual void Polygon3DConcave(const TPoint3D* Points, int Count, bool Invert);
    virtual void PolygonWithZ(const TPoint* Points, int Count, int Z);
    // Plain polygon drawing by default; override it where the device needs concave outlines split
    // up first.
    virtual void PolygonConcave(const TPoint* Points, int Count, int Z) { PolygonWithZ(Points, Count, Z); }
    virtual void Polyline(const TPoint* Points, int Count, int Z);
    virtual void Pyramid(bool Vertical, int Left, int Top, int Right, int Bottom, int z0, int z1, bool DarkSides) = 0;
    // TruncX and TruncZ are half extents of the top face measured from the centre, not the amounts
    // cut away. With both at 0 the sides meet in a point.
    virtual void PyramidTrunc(const TRectFloat& R, double StartZ, double EndZ, double TruncX, double TruncZ,
                              bool TopCover, bool BottomCover);
    virtual void RectangleWithZ(const TRect& Rect, int Z) = 0;
    virtual void RectangleY(int Left, int Top, int Right, int Z0, int Z1) = 0;
    virtual void RectangleZ(int Left, int Top, int Bottom, int Z0, int Z1) = 0;
    virtual void RotateLabel3D(int x, int y, int z, const QString& St, double RotDegree, bool AllowHTML = false) = 0;
    // The default ignores the corner sizes X and Y and draws square corners.
    virtual void RoundRectWithZ(const TRect& R, int X, int Y, int Z) { RectangleWithZ(R, Z); }
    virtual void Sphere(int x, int y, int z, double Radius) = 0;
    // The default draws one polygon for each source pixel, so its cost grows with the picture's
    // size rather than with the area it covers.
    virtual void StretchDraw(const TRect& Rect, TGraphic* Graphic, double Pos, TCanvas3DPlane Plane);
    virtual void Surface3D(TDuzCanvasSurfaceStyle Style, bool SameBrush, bool CreateCached, bool AddNormals,
                           int NumXValues, int NumZValues, const TDuzCanvasCalcPoints& CalcPoints,
                           TDuzCachedObject*& Cached) = 0;
    virtual void TextOut3D(int x, int y, int z, const QString& Text, bool AllowHTML) = 0;
    virtual void Triangle3D(const TTrianglePoints3D& Points, const TTriangleColors3D& Colors) = 0;
    // Draws nothing by default and leaves Cached as passed in.
    virtual void Triangles(const std::vector<TPoint3D>& P, bool CreateCached, TDuzCachedObject*& Cached) {}
    virtual void TriangleWithZ(const TPoint& P1, const TPoint& P2, const TPoint& P3, int Z) = 0;
    // The default keeps no cache: CalcPoints is called again for each triangle on every draw, and
    // Cached is left alone. An empty CalcPoints draws nothing.
    virtual void TriSurface(int NumTriangles, bool CreateCached, bool AddNormals, TDuzBlend* Blend,
                            TDuzTransparency Transparency, const TDuzCanvasTriPoints& CalcPoints,
                            TDuzCachedObject*& Cached);

    // --- forms of the operations above
    TRect CalcRect3D(const TRect& R, int Z);
    TPoint Calculate3DPosition(const TPoint3D& P) { return Calculate3DPosition(P.x, P.y, P.z); }
    TPoint Calculate3DPosition(const TPoint& P, int z) { return Calculate3DPosition(P.X, P.Y, z); }
    std::vector<TPoint> Calc3DPoints(const std::vector<TPoint>& Points, int z);
    void FourPointsFromRect(const TRect& R, int Z, TFourPoints& P);
    // Built from all four projected corners, so it suits a rotated rectangle too.
    TRect RectFromRectZ(const TRect& R, int Z);
    std::vector<TPoint> CubeHull(const TRect& Rect, int MinZ, int MaxZ);
    TPointFloat PointFromCircle(const TRect& Rect, double Degrees, float zPos = 0, bool ClockWise = false);
    // Static because it doesn't project: the result is a flat position inside Rect.
    static TPoint PointFromSpiral(const TRect& Rect, double Degrees, double Twist);
    void AssignFont3D(TDuzFont* AFont);
    void Arc(int Left, int Top, int Right, int Bottom, int StartX, int StartY, int EndX, int EndY, int Z);
    void Arrow(bool Filled, const TPoint& FromPoint, const TPoint& ToPoint, int ArrowWidth, int ArrowHeight, int Z)
    {
        // Both ends lie at the same depth and the arrow percentage is 50, which in GetArrowPoints
        // makes the shaft half as wide as the head.
        Arrow(Filled, FromPoint, ToPoint, ArrowWidth, ArrowHeight, Z, Z, 50);
    }
    void Cube(const TRect& R, int Z0, int Z1, bool DarkSides = true, int RoundSize = 0)
    {
        // Reorders the rectangle's edges into the Left, Right, Top, Bottom order of the virtual
        // Cube.
        Cube(R.Left, R.Right, R.Top, R.Bottom, Z0, Z1, DarkSides, RoundSize);
    }
    void Diamond(const TRect& R, int Z0, int Z1) { Diamond(R.Left, R.Top, R.Right, R.Bottom, Z0, Z1); }
    void EllipseWithZ(const TRect& Rect, int Z) { EllipseWithZ(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom, Z); }
    void Rectangle(const TRect& R, int Z) { RectangleWithZ(R, Z); }
    void Rectangle(int X0, int Y0, int X1, int Y1, int Z) { RectangleWithZ({X0, Y0, X1, Y1}, Z); }
    void LineWithZ(const TPoint& FromPoint, const TPoint& ToPoint, int Z)
    {
        LineWithZ(FromPoint.X, FromPoint.Y, ToPoint.X, ToPoint.Y, Z);
    }
    void MoveTo3D(const TPoint3D& P) { MoveTo3D(P.x, P.y, P.z); }
    void LineTo3D(const TPoint3D& P) { LineTo3D(P.x, P.y, P.z); }
    void PlaneWithZ(const TFourPoints& P, int Z) { PlaneWithZ(P[0], P[1], P[2], P[3], Z); }
    void TextOut3D(int x, int y, int z, const QString& Text) { TextOut3D(x, y, z, Text, false); }
    void PolygonWithZ(const std::vector<TPoint>& P, int Z) { PolygonWithZ(P.data(), int(P.size()), Z); }
    // A std::array doesn't convert to a vector, so this form lets fixed-size outlines through
    // without a copy made by the caller.
    template <std::size_t N>
    void PolygonWithZ(const std::array<TPoint, N>& P, int Z)
    {
        PolygonWithZ(P.data(), int(N), Z);
    }
    void Polyline(const std::vector<TPoint>& P, int Z) { Polyline(P.data(), int(P.size()), Z); }
    void Polygon3D(const std::vector<TPoint3D>& P) { Polygon3D(P.data(), int(P.size())); }
    void PolygonFloatWithZ(const std::vector<TPointFloat>& Points, float Z);
    void PolylineWithZ(const std::vector<TPointFloat>& Points, float Z);
    void RotatedEllipse(int Left, int Top, int Right, int Bottom, int Z, double Angle);
    void TrianglePointsTo2D(const TTrianglePoints3D& P, TTrianglePoints& Result);
    // Returns seven projected points, starting at the tail and passing round the tip, or an empty
    // array when both end points coincide.
    TPointArray GetArrowPoints(float ArrowPercent, const TPoint& FromPoint, const TPoint& ToPoint, int ArrowWidth,
                               int ArrowHeight, int Z);
    using TDuzCanvas::GetArrowPoints;

protected:
    // Nesting depth of FrontPlaneBegin; rotation is on while it is 0.
    int IDisabledRotation = 0;
    // Borrowed from the owner of the view, who must call Clear3DOptions before destroying the
    // options if the canvas lives on.
    TView3DOptions* F3DOptions = nullptr;
    bool FIsNoBMPGrid = false;
    bool FIsOrthogonal = false;
    std::unique_ptr<TDuzTransform> FTransform;
    int FXCenter = 0;
    int FYCenter = 0;
    int FZCenter = 0;
};

// Number of points of circles and ellipses drawn as polygons.
extern int NumCirclePoints;

// The canvas classes a chart can choose from, in order; the first is the device canvas.
std::vector<const TClassInfo*>& DuzRenderClasses();
// The first class whose name equals ClassName and that is available; otherwise the
// device canvas. The caller owns the new canvas.
TCanvas3D* DuzCreateRenderCanvas(const QString& ClassName);

}  // namespace duz
