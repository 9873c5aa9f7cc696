// The antialiasing canvas, the chart's default: everything the device canvas does
// with its buffer and 3D projection, but lines, fills, text and pictures go through
// our GDI+-like layer (platform/gdiplus) with antialiased edges and an alpha in every
// colour. Pen modes XOR and NOT XOR fall back to an inner device canvas, since the
// layer has no raster operations.
//
// On this canvas Transparency is an opacity, 0 (invisible) to 255 (opaque): the alpha
// every colour receives.
#pragma once

#include "chart/canvas/DuzBlend.h"
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/canvas/DuzPath.h"
#include "chart/canvas/SpriteCache.h"
#include "platform/gdiplus/GdiPlusTypes.h"

#include <QImage>

#include <array>

#include <memory>
#include <vector>

namespace gdiplus {
class Brush;
class Font;
class Graphics;
class GraphicsPath;
struct LaidLevels;
struct SpriteRuns;
class Matrix;
class Pen;
class PrivateFontCollection;
}  // namespace gdiplus

namespace duz {

class TDuzGradient;

enum TGDIPlusFontQuality { gpfBest, gpfDefault, gpfClearType, gpfNormal };
extern const TEnumType TGDIPlusFontQualityType;

struct TDuzFontCache {
    QString Name;
    float Size = 0;
    TFontStyles Style = 0;
};

// Colour with alpha: the TColor's top byte lowers the alpha; clNone is fully transparent.
gdiplus::ARGB GDIPColor(TColor AColor, int Alpha);
gdiplus::LinearGradientMode GetLinearGradientDirection(TGradientDirection Direction);
int GradientAngle(TGradientDirection Direction);
bool InvertedGradient(TGradientDirection Direction);
TRect RectFToRect(const TRectFloat& R);

class TGDIPlusCanvas : public TDuzCanvas3D {
    DUZ_CLASS(TGDIPlusCanvas)
public:
    TGDIPlusCanvas();
    ~TGDIPlusCanvas() override;

    using TDuzCanvas3D::Arc;
    using TDuzCanvas3D::Ellipse;
    using TDuzCanvas3D::LineTo;
    using TDuzCanvas3D::MoveTo;
    using TDuzCanvas3D::Pie;
    using TDuzCanvas3D::Polygon;
    using TDuzCanvas3D::PolygonFloat;
    using TDuzCanvas3D::Polyline;
    using TDuzCanvas3D::PolylineFloat;
    using TDuzCanvas3D::Rectangle;
    using TDuzCanvas3D::RoundRect;
    using TDuzCanvas3D::StretchDraw;
    using TDuzCanvas3D::TextOut;
    using TDuzCanvas::ClipRectangle;
    using TCanvas3D::LineTo3D;
    using TCanvas3D::MoveTo3D;

    // --- properties
    gdiplus::Graphics* Graphics() { return GetGraphics(); }
    gdiplus::Graphics* GetGraphics();
    bool AntiAlias() const { return FAnti; }
    void SetAnti(bool Value);
    TGDIPlusFontQuality GetAntiText() const;
    void SetAntiText(TGDIPlusFontQuality Value);
    float Scale() const { return FScale; }
    void SetScale(float Value);
    int InterCharSize() const { return FInterCharSize; }

    // --- colours and transparency
    gdiplus::ARGB GDIPColor(TColor AColor) const { return duz::GDIPColor(AColor, Transparency); }
    // The alpha of a percentage transparency under the current opacity.
    std::uint8_t ApplyTransparency(TDuzTransparency T) const;

    // --- canvas operations
    void SetCanvas(TCanvas* ACanvas) override;
    void DoChangedBrush(TDuzBrush* ABrush) override;
    void DoChangedFont() override;
    void DoChangedPen() override;
    void FastLineTo(int X, int Y) override;
    TColor GetBackColor() const override { return FBackColor; }
    TCanvasBackMode GetBackMode() const override { return FBackMode; }
    bool GetSupportsXORMode() const override { return true; }
    int GetTextAlign() const override { return FTextAlign; }
    void SetAntiAlias(bool Value) override;
    bool KeepsPixelsOnStraightRuns() const override;
    void SetBackColor(TColor Color) override { FBackColor = Color; }
    void SetBackMode(TCanvasBackMode Mode) override { FBackMode = Mode; }
    void SetFastLine(bool Value) override { SetAntiAlias(!Value); }
    void SetInterCharSize(int Value) override { FInterCharSize = Value; }
    void SetPixel(int X, int Y, TColor Value) override;
    void SetTextAlign(int Align) override { FTextAlign = Align; }
    void SetUseBuffer(bool Value) override;
    TDuzBlend* BeginBlending(const TRect& R, TDuzTransparency T) override;
    void EndBlending(TDuzBlend* Blend) override;
    bool CheckFastBrush() override { return false; }
    QString Description() const override { return QStringLiteral("GDI+"); }
    QString EditorClass() const override { return QStringLiteral("TGDIPlusEditor"); }
    bool IsAvailable() const override { return Available(); }
    static bool Available();
    TRect InitWindow(TCanvas* DestCanvas, TView3DOptions* A3DOptions, TColor ABackColor, bool Is3D,
                     const TRect& UserRect) override;
    void ShowImage(TCanvas* DestCanvas, TCanvas* DefaultCanvas, const TRect& UserRect) override;

    // lines and points
    void MoveTo(int X, int Y) override;
    void LineTo(int X, int Y) override;
    void Line(int X0, int Y0, int X1, int Y1) override;
    void DoHorizLine(int X0, int X1, int Y) override;
    void DoVertLine(int X, int Y0, int Y1) override;
    void HorizLine3D(int Left, int Right, int Y, int Z) override;
    void VertLine3D(int X, int Top, int Bottom, int Z) override;
    void ZLine3D(int X, int Y, int Z0, int Z1) override;
    void LineWithZ(int X0, int Y0, int X1, int Y1, int Z) override;
    void MoveTo3D(int X, int Y, int Z) override;
    void LineTo3D(int X, int Y, int Z) override;
    void SetPixel3D(int X, int Y, int Z, TColor Value) override;
    // shapes
    void Rectangle(int X0, int Y0, int X1, int Y1) override;
    void Ellipse(int X1, int Y1, int X2, int Y2) override;
    void FillRect(const TRect& Rect) override;
    void RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3) override;
    void RoundRectWithZ(const TRect& R, int X, int Y, int Z) override;
    void Arc(int Left, int Top, int Right, int Bottom, int StartX, int StartY, int EndX, int EndY) override;
    void Arc(int Left, int Top, int Right, int Bottom, float StartAngle, float EndAngle) override;
    void ArcTo(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4, bool ClockWise) override;
    void Pie(const TRect& R, double StartAngle, double EndAngle) override;
    void Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) override;
    void Donut(int XCenter, int YCenter, int XRadius, int YRadius, double StartAngle, double EndAngle,
               double HolePercent) override;
    void Polygon(const TPoint* Points, int Count) override;
    void PolygonFloat(const TPointFloat* Points, int Count) override;
    void Polyline(const TPoint* Points, int Count) override;
    void PolylineInStrips(const TPoint* Points, int Count, int Strips, const TStripRunner& Run) override;
    void PolylineFloat(const TPointFloat* Points, int Count) override;
    void Curve(const TPoint* Points, int Count, float Tension, bool Closed, float Z) override;
    TDuzBasePath* CreatePath(const TPointFloatArray& Points, const TPathPointTypes& Types) override;
    void GradientFill(const TRect& Rect, TColor StartColor, TColor EndColor, TGradientDirection Direction,
                      int Balance = 50, int RadialX = 0, int RadialY = 0) override;
    // clipping and entities
    void ClipRectangle(const TRect& Rect) override;
    void ClipRectangle(const TRect& Rect, int RoundX, int RoundY) override;
    void ClipEllipse(const TRect& Rect, bool Inverted = false) override;
    void ClipPolygon(const TPoint* Points, int NumPoints, bool DiffRegion = false) override;
    void UnClipRectangle() override;
    void BeginEntity(const QString& Name, TVisualBlock* Block, TDuzTransform* Transform) override;
    void EndEntity() override;
    // text and pictures
    void TextOut(int X, int Y, const QString& Text) override;
    void TextOut(float X, float Y, const QString& Text);
    void TextOut3D(int x, int y, int z, const QString& Text, bool AllowHTML) override;
    void RotateLabel(int X, int Y, const QString& St, double RotDegree, bool AllowHTML = false) override;
    TPointFloat TextSize(const QString& St) override;
    int TextWidth(const QString& St) override;
    int TextHeight(const QString& St) override;
    int InternalTextWidth(const QString& Text, bool TypoGraphic);
    TRect CalcTextRect(const TPointFloat& Origin, const QString& Text);
    void Draw(int X, int Y, TGraphic* Graphic) override;
    void StretchDraw(const TRect& Rect, TGraphic* Graphic) override;
    void SmoothShadow(TDuzShadow* Shadow, const TRect& R, bool Ellipse, int RoundSize, const std::vector<TPoint>& P,
                      int DonutPercent, double StartAngle, double EndAngle) override;
    // The shine of a 3D pie slice: a radial light on its top face and a light on its
    // edge where the slice crosses the band of 295° to 335°.
    void DrawLighting(TEdgeStyle EdgeStyle, int ZPos, const TRect& Z0BevelRect, const TRect& Z1BevelRect,
                      const TRect& Z0DonutRect, int IStartAngle, int IEndAngle, const TPoint& Middle0,
                      bool IsDonut) override;

    // --- builders (also used by the path object)
    void Path(gdiplus::GraphicsPath& P);
    static std::unique_ptr<gdiplus::GraphicsPath> RoundRectPath(const TRect& R, int X, int Y);
    static void AddRoundRect(gdiplus::GraphicsPath& P, const TRect& R, int X, int Y);
    std::unique_ptr<gdiplus::GraphicsPath> DonutPath(int XCenter, int YCenter, int XRadius, int YRadius,
                                                     double StartAngle, double EndAngle, double HolePercent);
    static void FixAngles(double StartAngle, double EndAngle, double& Start, double& Sweep);
    void ApplyTransform(TDuzTransform* T);
    const gdiplus::Font* GPFont();
    // The GDI+ pen for the canvas pen (nullptr when nothing is to be stroked).
    gdiplus::Pen* HasPen();
    gdiplus::Pen* HasPen(const TRect& R);
    gdiplus::Pen* HasPen(const TRectFloat& R);
    gdiplus::Pen* HasPen(const TPoint* Points, int Count, bool FixCurve);
    gdiplus::Pen* HasPen(const TPointFloat* Points, int Count);
    std::unique_ptr<gdiplus::Brush> CreateNewBrush(TDuzBrush* ABrush, int Alpha);
    std::unique_ptr<gdiplus::Brush> GBrush();
    std::unique_ptr<gdiplus::Brush> GBrush(const TRect& R);
    std::unique_ptr<gdiplus::Brush> GBrush(TDuzBrush* ABrush, const TRectFloat& R);
    std::unique_ptr<gdiplus::Brush> GBrush(TDuzBrush* ABrush, const TPointFloat* Points, int Count);
    std::unique_ptr<gdiplus::Brush> CreateLinearGradient(TCustomDuzGradient* G, const TRectFloat& R);
    gdiplus::ARGB GradientToColor(TDuzGradientColor* Stop) const;
    void GetGradientStartEnd(TCustomDuzGradient* G, gdiplus::ARGB& C1, gdiplus::ARGB& C2) const;
    // Colours and positions of the stops, position 0 first.
    int GetColorBlend(TCustomDuzGradient* G);
    std::array<gdiplus::ARGB, 256> IBlendColors{};
    std::array<float, 256> IBlendPositions{};

    // The outline that sizes the gradient of polygon, pie and curve fills when set.
    std::vector<TPointFloat> IGradientPolygon;
    // Clip bounds saved by the clip operations (their number is the clip depth).
    int ClipDepth() const { return int(IOldClipRect.size()); }
    TPoint PenPosition() const { return {FX, FY}; }
    TDuzCanvas3D* XORCanvas() const { return IXORCanvas.get(); }
    // The component that put this canvas on its panel (the canvas's tag).
    TComponent* Tag = nullptr;

private:
    void RecreateGraphics(QPaintDevice* Device);
    void DropGraphics();
    void DoSetAnti(bool Value);
    void DoSetAntiAlias(bool Value);
    void DoSetAntiAliasText();
    void SetTextHint(TGDIPlusFontQuality Quality);
    bool XORMode() const;
    void CheckXorCanvas();
    void XORLine(int X0, int Y0, int X1, int Y1);
    void XORRectangle(const TRect& R);
    void Line3D(const TPoint& P0, const TPoint& P1, const TRect& Bounds);
    void PushClipRect();
    void fillWith(std::unique_ptr<gdiplus::Brush> Brush, const gdiplus::GraphicsPath& P);
    void InternalTextOut(const TPointFloat& Origin, const QString& Text, TColor Color);
    void TryDrawShadow(TDuzShadow* Shadow, int Sign, const TPointFloat& Origin, const QString& Text);
    void DrawImage(const QImage& Image, const TRect& Dest);
    void DoAddFonts();

    std::unique_ptr<gdiplus::Graphics> FGraphics;
    std::unique_ptr<gdiplus::Font> FGPFont;
    std::unique_ptr<gdiplus::Pen> FGPPen;
    // The last pens let go, the latest first: one is taken again when it is the one asked for.
    std::array<std::unique_ptr<gdiplus::Pen>, 4> ISparePens;
    // Blending objects ended, taken again by the next blending (one per mark's shadow).
    std::vector<std::unique_ptr<TDuzBlend>> ISpareBlends;
    int FX = 0, FY = 0, FZ = 0;
    bool FAnti = true;
    float FScale = 1.0f;
    double ITextRotation = 0;
    std::unique_ptr<TDuzCanvas3D> IXORCanvas;
    std::vector<gdiplus::RectF> IOldClipRect;
    std::unique_ptr<gdiplus::PrivateFontCollection> IPrivateFonts;
    TDuzFontCache IOldFont;
    TColor FBackColor = clWhite;
    TCanvasBackMode FBackMode = cbmTransparent;
    int FTextAlign = 0;
    int FInterCharSize = 0;
    bool ICachedAntialias = false;
    std::vector<std::unique_ptr<gdiplus::Matrix>> ITransform;
    // Soft shadows are drawn once per shape and laid again wherever that shape casts one:
    // a sprite holds one, its shape's rectangle a margin in from its corner, and in its
    // key everything its pixels come from.
    struct TShadowKey {
        int Width = 0, Height = 0, RoundSize = 0, DonutPercent = 0;
        bool IsEllipse = false;
        double StartAngle = 0, EndAngle = 0;
        gdiplus::ARGB Colour = 0;
        int Blur = 0;
        gdiplus::SmoothingMode Smoothing = gdiplus::SmoothingModeDefault;
        gdiplus::PixelOffsetMode PixelOffset = gdiplus::PixelOffsetModeDefault;
        bool operator==(const TShadowKey&) const = default;
    };
    // Rounded frames come in a few sizes and colours, drawn many times (the marks): the
    // fill of each, and its outline, are drawn once into sprites and laid wherever that
    // frame is drawn. Pen fields stay zero in a fill's key.
    struct TFrameKey {
        int Width = 0, Height = 0, RoundX = 0, RoundY = 0;
        gdiplus::ARGB Colour = 0;
        gdiplus::SmoothingMode Smoothing = gdiplus::SmoothingModeDefault;
        gdiplus::PixelOffsetMode PixelOffset = gdiplus::PixelOffsetModeDefault;
        bool Outline = false;
        float PenWidth = 0;
        int Dash = 0, StartCap = 0, EndCap = 0, DashCap = 0, Join = 0;
        bool operator==(const TFrameKey&) const = default;
    };
    // A sprite's premultiplied pixels, and for an outline the pixels its stroke lays more
    // than once, each with what it makes of the levels under it.
    struct TSprite {
        QImage Image;
        std::shared_ptr<gdiplus::LaidLevels> Levels;
        std::shared_ptr<gdiplus::SpriteRuns> Runs;  // of Image, without levels
    };
    static constexpr int kMaxSprites = 64;  // distinct shapes kept (marks come in a few sizes)
    TSpriteCache<TShadowKey, TSprite, kMaxSprites> IShadowSprites;
    TSpriteCache<TFrameKey, TSprite, kMaxSprites> IFrameSprites;
    static TFrameKey FrameKeyOf(gdiplus::Graphics& G, const TRect& R, int X, int Y, gdiplus::ARGB Colour);
    template <class Cache, class Key, class DrawFn>
    static const TSprite& SpriteOf(gdiplus::Graphics& G, Cache& Sprites, const Key& K, const TRect& R, int Margin,
                                   bool Levels, DrawFn&& Draw);
    // The rounded frame's outline, built again in the one path for each frame drawn.
    std::unique_ptr<gdiplus::GraphicsPath> IFrameOutline;
    gdiplus::GraphicsPath& FrameOutline(const TRect& R, int X, int Y);
    // The rounded rectangle's fill laid from its sprite; false (nothing drawn) when it
    // cannot come from one (not a solid brush, a recording, a turned or scaled drawing).
    bool LayCachedFrameFill(const TRect& R, int X, int Y);
    // The rounded rectangle's outline in Pen laid from its sprite; false (nothing drawn)
    // as for the fill, or for a pen filled by a brush.
    bool LayCachedFrameOutline(const TRect& R, int X, int Y, const gdiplus::Pen& Pen);
    bool LayCachedShadow(TDuzShadow* Shadow, const TRect& R, bool IsEllipse, int RoundSize, int DonutPercent,
                         double StartAngle, double EndAngle);
    // The shadow's shape filled with its soft gradient of colour Full on G.
    void FillShadowPath(gdiplus::Graphics& G, TDuzShadow* Shadow, gdiplus::ARGB Full, const TRect& R, bool IsEllipse,
                        int RoundSize, const std::vector<TPoint>& P, int DonutPercent, double StartAngle,
                        double EndAngle);
};

// A path over the antialiasing canvas, kept as a GDI+-like path.
class TDuzGDIPlusPath : public TDuzBasePath {
    DUZ_CLASS(TDuzGDIPlusPath)
public:
    explicit TDuzGDIPlusPath(TGDIPlusCanvas* ACanvas);
    ~TDuzGDIPlusPath() override;
    using TDuzBasePath::LineTo;
    using TDuzBasePath::MoveTo;
    void ArcTo(float X, float Y, float Width, float Height, float StartAngle, float SweepAngle) override;
    void Close() override;
    void Curve(const TPoint* Points, int Count, float Tension, bool Closed) override;
    void Draw(TDuzCanvas* ACanvas) override;
    void GetPoints(std::vector<std::uint8_t>& Types, TPointFloatArray& Points, TRectFloat& Bounds) override;
    void LineTo(float X, float Y) override;
    void MoveTo(float X, float Y) override;
    void TextOut(float X, float Y, const QString& Text) override;
    gdiplus::GraphicsPath& GPPath() { return *IPath; }

private:
    TGDIPlusCanvas* ICanvas;
    std::unique_ptr<gdiplus::GraphicsPath> IPath;
    float FX = 0, FY = 0;
};

// Adds the antialiasing canvas to the render classes and the filter classes to their
// registry (once; the drawing layer's start-up calls it).
void DuzGDIPlusStartup();
void DuzGDIPlusShutdown();
// Draws Source stretched over the whole of Dest with high-quality interpolation.
void ResizeBitmap(TBitmap* Source, TBitmap* Dest);

}  // namespace duz
