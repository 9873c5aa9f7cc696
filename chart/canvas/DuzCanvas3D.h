// The device canvas: draws every operation of the chart canvas through the GDI-like
// layer (platform/gdi) into an off-screen buffer bitmap, which the chart panel copies
// to its window. It owns the projection of 3D points, renders text with shadow,
// emboss, outline, gradient and picture fills, and draws the 3D solids, gradients,
// smooth shadows and pictures. The antialiasing canvas of a later issue derives from it.
#pragma once

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/View3DOptions.h"

#include <memory>

class QRegion;

namespace duz {


class TBitmap;

class TDuzCanvas3D : public TCanvas3D {
    DUZ_CLASS(TDuzCanvas3D)
public:
    TDuzCanvas3D();
    ~TDuzCanvas3D() override;

    using TCanvas3D::Arc;
    using TCanvas3D::Arrow;
    using TCanvas3D::Calculate3DPosition;
    using TCanvas3D::Cube;
    using TCanvas3D::Diamond;
    using TCanvas3D::Ellipse;
    using TCanvas3D::EllipseWithZ;
    using TCanvas3D::LineTo;
    using TCanvas3D::MoveTo;
    using TCanvas3D::Pie;
    using TCanvas3D::PlaneWithZ;
    using TCanvas3D::Polygon;
    using TCanvas3D::Polygon3D;
    using TCanvas3D::PolygonFloat;
    using TCanvas3D::Polyline;
    using TCanvas3D::PolylineFloat;
    using TCanvas3D::Rectangle;
    using TCanvas3D::RoundRect;
    using TCanvas3D::StretchDraw;
    using TCanvas3D::TextOut;
    using TCanvas3D::TextOut3D;

    // --- buffer
    TBitmap* Bitmap() const { return FBitmap.get(); }
    TBitmap* BufferBitmap() const override { return UseBuffer() ? Bitmap() : nullptr; }
    bool Dirty() const { return FDirty; }
    bool IKeepBitmap = false;
    virtual void SetBitmap(TBitmap* Value);  // takes ownership without freeing the old one
    virtual void DeleteBitmap();
    virtual void TransferBitmap(int X, int Y, TCanvas* ACanvas);

    double CharacterAngle = 0;
    bool Pie3DUsingArcs = false;
    TFontQuality FontQuality = fqBest;
    bool Is3D() const { return FIs3D; }

    // --- device state
    TColor GetBackColor() const override;
    TCanvasBackMode GetBackMode() const override;
    gdi::DC* GetHandle() const override;
    bool GetIsNoBMPGrid() const override { return false; }
    bool GetMonochrome() const override { return FMonochrome; }
    TColor GetPixel(int X, int Y) override;
    bool GetSupportsFullRotation() const override { return false; }
    // XOR mixing works per pixel on an image; printers and metafiles have none.
    bool GetSupportsXORMode() const override;
    int GetTextAlign() const override;
    bool GetUseBuffer() const override { return FBufferedDisplay; }
    void SetBackColor(TColor Color) override;
    void SetBackMode(TCanvasBackMode Mode) override;
    void SetFastLine(bool Value) override;
    void SetMonochrome(bool Value) override;
    void SetPixel(int X, int Y, TColor Value) override;
    void SetTextAlign(int Align) override;
    void SetUseBuffer(bool Value) override;
    bool GetSupports3DText() const override { return false; }
    QString Description() const override { return QStringLiteral("GDI"); }
    void DisableRotation() override;
    void EnableRotation() override;
    void Invalidate() override { FDirty = true; }
    bool CheckFastBrush() override;

    // --- 2D drawing
    void FastLineTo(int X, int Y) override;
    void MoveTo(int X, int Y) override;
    void LineTo(int X, int Y) override;
    void Polyline(const TPoint* Points, int Count) override;
    void PolylineFloat(const TPointFloat* Points, int Count) override;
    virtual void PolylineFloat(const TPoint3DFloat* Points, int Count);
    void Polygon(const TPoint* Points, int Count) override;
    void PolygonFloat(const TPointFloat* Points, int Count) override;
    virtual void PolygonFour();
    void Rectangle(int X0, int Y0, int X1, int Y1) override;
    void RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3) override;
    void Ellipse(int X1, int Y1, int X2, int Y2) override;
    void Arc(int Left, int Top, int Right, int Bottom, int StartX, int StartY, int EndX, int EndY) override;
    void Pie(const TRect& R, double StartAngle, double EndAngle) override;
    void Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) override;
    void Donut(int XCenter, int YCenter, int XRadius, int YRadius, double StartAngle, double EndAngle,
               double HolePercent) override;
    void FillRect(const TRect& Rect) override;
    void EraseBackground(const TRect& Rect) override { FillRect(Rect); }
    void Draw(int X, int Y, TGraphic* Graphic) override;
    void StretchDraw(const TRect& Rect, TGraphic* Graphic) override;
    void TextOut(int X, int Y, const QString& Text) override;
    void RotateLabel(int X, int Y, const QString& St, double RotDegree, bool AllowHTML = false) override;
    void GradientFill(const TRect& Rect, TColor StartColor, TColor EndColor, TGradientDirection Direction,
                      int Balance = 50, int RadialX = 0, int RadialY = 0) override;
    void GradientFill(TCustomDuzGradient* Gradient, const TRect& Rect);

    // --- clipping
    void ClipRectangle(const TRect& Rect) override;
    using TDuzCanvas::ClipRectangle;
    void ClipCube(const TRect& Rect, int MinZ, int MaxZ) override;
    void ClipPolygon(const TPoint* Points, int NumPoints, bool DiffRegion = false) override;
    using TDuzCanvas::ClipPolygon;
    void UnClipRectangle() override;

    // --- buffer and picture
    TRect InitWindow(TCanvas* DestCanvas, TView3DOptions* A3DOptions, TColor ABackColor, bool Is3D,
                     const TRect& UserRect) override;
    void ShowImage(TCanvas* DestCanvas, TCanvas* DefaultCanvas, const TRect& UserRect) override;
    bool ReDrawBitmap() override;
    bool RenderToBitmap(TBitmap*& ABitmap, const TRect& R) override;

    // --- projection
    void Calculate2DPosition(int& x, int& y, int z) override;
    TPoint Calculate3DPosition(int x, int y, int z) override;
    void Calculate3DPosition(TPointFloat& P, float zPos) override;
    void Calc3DPos(int& x, int& y, int z);
    void Projection(int MaxDepth, const TRect& ABounds, const TRect& Rect) override;
    void CalcTrigValues();
    void CalcPerspective(const TRect& Rect);

    // --- 3D drawing
    TColor GetPixel3D(int X, int Y, int Z) override;
    void SetPixel3D(int X, int Y, int Z, TColor Value) override;
    void SmoothShadow(TDuzShadow* Shadow, const TRect& R, bool Ellipse, int RoundSize, const std::vector<TPoint>& P,
                      int DonutPercent, double StartAngle, double EndAngle) override;
    void Arrow(bool Filled, const TPoint& FromPoint, const TPoint& ToPoint, int ArrowWidth, int ArrowHeight, int Z0,
               int Z1, double ArrowPercent) override;
    void Cone(bool Vertical, int Left, int Top, int Right, int Bottom, int Z0, int Z1, bool Dark3D,
              int ConePercent) override;
    void Cube(int Left, int Right, int Top, int Bottom, int Z0, int Z1, bool DarkSides, int RoundSize = 0) override;
    void Cube(int Left, int Right, int Top, int Bottom, int Z0, int Z1, int BevelSize, bool DarkSides,
              int RoundSize) override;
    void Cylinder(bool Vertical, int Left, int Top, int Right, int Bottom, int Z0, int Z1, bool Dark3D) override;
    void EllipseWithZ(int X1, int Y1, int X2, int Y2, int Z) override;
    void Pie3D(int XCenter, int YCenter, int XRadius, int YRadius, int Z0, int Z1, double StartAngle, double EndAngle,
               bool DarkSides, bool DrawSides, int DonutPercent = 0, TCustomDuzGradient* Gradient = nullptr,
               int BevelPercent = 0, TEdgeStyle EdgeStyle = edNone, TDuzTransparency Transparency = 0,
               int BevelBright = 0, bool BevelBorder = false, bool HideSides = false) override;
    void Plane3D(const TPoint& A, const TPoint& B, int Z0, int Z1) override;
    void PlaneWithZ(const TPoint& P1, const TPoint& P2, const TPoint& P3, const TPoint& P4, int Z) override;
    void PlaneFour3D(TFourPoints& Points, int Z0, int Z1) override;
    void Polygon3D(const TPoint3D* Points, int Count) override;
    void Pyramid(bool Vertical, int Left, int Top, int Right, int Bottom, int z0, int z1, bool DarkSides) override;
    void RectangleWithZ(const TRect& Rect, int Z) override;
    void RectangleY(int Left, int Top, int Right, int Z0, int Z1) override;
    void RectangleZ(int Left, int Top, int Bottom, int Z0, int Z1) override;
    void RotateLabel3D(int x, int y, int z, const QString& St, double RotDegree, bool AllowHTML = false) override;
    void Sphere(int x, int y, int z, double Radius) override;
    void Surface3D(TDuzCanvasSurfaceStyle Style, bool SameBrush, bool CreateCached, bool AddNormals, int NumXValues,
                   int NumZValues, const TDuzCanvasCalcPoints& CalcPoints, TDuzCachedObject*& Cached) override
    {
    }
    void TextOut3D(int x, int y, int z, const QString& Text, bool AllowHTML) override;
    void Triangle3D(const TTrianglePoints3D& Points, const TTriangleColors3D& Colors) override;
    void TriangleWithZ(const TPoint& P1, const TPoint& P2, const TPoint& P3, int Z) override;

    // The points of an ellipse as a closed polygon (NumCirclePoints of them).
    void GetCirclePoints(std::vector<TPointFloat>& P, int X1, int Y1, int X2, int Y2);
    void GetCirclePoints(std::vector<TPointFloat>& P, int X1, int Y1, int X2, int Y2, int Z);
    // The text rectangle for the current alignment.
    TRect RectText(int X, int Y, const QString& Text);

    // Projection state (read by the tests and by descendants).
    double s1 = 0, c1 = 1, s2 = 0, c2 = 1, s3 = 0, c3 = 1;
    double c2s3 = 0, c2c3 = 1, tempXX = 1, tempYX = 0, tempXZ = 0, tempYZ = 0;
    bool IHasPerspec = false;
    bool IHasTilt = false;
    double IOrthoX = 1, IOrthoY = 1, IZoomPerspec = 0, IZoomFactor = 1;
    int XCenterOffset = 0, YCenterOffset = 0;
    TFourPoints IPoints{};

protected:
    // Text on the current device with the font's shadow, emboss, outline and fills.
    void DirectTextOut(int X, int Y, const QString& Text);
    void ShadowStep(int& X, int& Y, const QString& Text, TDuzShadow* Shadow, int Sign);
    int QualityOf(TFontQuality Quality) const;
    gdi::LogFont CurrentLogFont(int Size) const;
    // Fills of shapes with the brush's picture and gradient (before the outline).
    bool PictureFill(const TRect& R);
    // Fills Bounds with the brush's gradient inside the clip that Clip sets, then clears
    // the device brush so that the shape drawn next keeps the fill. False: no gradient.
    template <class SetClip>
    bool ClippedGradientFill(const TRect& Bounds, SetClip Clip);
    // A gradient with an Angle: drawn unturned into a bitmap, turned by the bitmap
    // filters' hook, and drawn centred on Rect.
    void RotatedGradientFill(TCustomDuzGradient* Gradient, const TRect& Rect);

    std::unique_ptr<TBitmap> FBitmap;
    std::unique_ptr<TCanvas> FBitmapCanvasProxy;
    bool FBufferedDisplay = true;
    bool FDirty = true;
    bool FMonochrome = false;
    bool FIs3D = false;
    bool FWas3D = false;
    gdi::DC* IFastLine = nullptr;
};

// The region of a polygon clip (device points) on a device of Width x Height pixels, within
// the device: the part outside never shows. The last region made is kept, since every
// series of a 3D chart clips to the same box; a polygon reaching far beyond the device is
// cut down to the device's surroundings first.
QRegion PolygonClipRegion(const TPoint* Points, int Count, int Width, int Height);

// Start-up and shut-down of the drawing layer (called once by the program).
void DuzCanvasStartup();
void DuzCanvasShutdown();

extern std::uint8_t DuzFontAntiAlias;
constexpr std::uint8_t DarkColorQuantity = 64;
constexpr std::uint8_t DarkerColorQuantity = 128;
extern int DuzNumCylinderSides;
extern int DuzDefaultConePercent;

}  // namespace duz
