// The chart library's abstract drawing surface. Every chart element draws through it.
// It owns the current pen, brush and font, the text zoom and the transparency state,
// implements the operations that are the same for every canvas (text metrics, frames,
// arrows, arcs from angles, clipping by shapes, blending, convex hull), and leaves the
// device-bound ones to the concrete canvases (TDuzCanvas3D draws them through the
// GDI-like layer).
#pragma once

#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzObject.h"
#include "chart/canvas/DuzSurface.h"
#include "chart/canvas/Geometry.h"
#include "platform/ui/Color.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QRegion;
namespace gdi {
class DC;
}

namespace duz {

class TCanvas;
class TGraphic;
class TBitmap;
class TDuzPen;
class TDuzBrush;
class TDuzFont;
class TDuzCorners;
class TDuzBasePath;
class TDuzBlend;

enum TCanvasBackMode { cbmNone, cbmTransparent, cbmOpaque };
enum TCanvasStretchQuality { sqHigh, sqLow };

// Opaque cache a canvas may hand back from surface drawing; the caller keeps and frees it.
class TDuzCachedObject : public TObject {
    DUZ_CLASS(TDuzCachedObject)
};

using TPathPointTypes = std::vector<std::uint8_t>;

class TDuzCanvas : public TObject, public TDuzSurface {
    DUZ_CLASS(TDuzCanvas)
public:
    TDuzCanvas();
    ~TDuzCanvas() override;

    // --- state
    TDuzBrush* Brush() const { return FBrush.get(); }
    TDuzFont* Font() const { return FFont.get(); }
    TDuzPen* Pen() const { return FPen.get(); }
    TDuzGradient* Gradient() const override;
    TPen* SurfacePen() const override;
    TBrush* SurfaceBrush() const override;
    int CurrentTransparency() const override { return Transparency; }
    TCanvas* ReferenceCanvas() const { return FCanvas; }
    TRect Bounds() const { return FBounds; }
    void SetBounds(const TRect& R) { FBounds = R; }
    int FontHeight();
    TColor BackColor() const { return GetBackColor(); }
    TCanvasBackMode BackMode() const { return GetBackMode(); }
    gdi::DC* Handle() const { return GetHandle(); }
    bool IsNoBMPGrid() const { return GetIsNoBMPGrid(); }
    bool Monochrome() const { return GetMonochrome(); }
    bool SupportsFullRotation() const { return GetSupportsFullRotation(); }
    bool SupportsXORMode() const { return GetSupportsXORMode(); }
    bool SupportsAlpha() const override { return FSupportsAlpha; }
    bool SupportsConcave() const { return FSupportsConcave; }
    int TextAlign() const { return GetTextAlign(); }
    bool UseBuffer() const { return GetUseBuffer(); }

    double FontZoom = 100;
    bool Metafiling = false;
    TCanvasStretchQuality StretchDrawQuality = sqHigh;
    int Transparency = 0;  // current effective transparency, 0..100

    // --- virtual operations
    virtual void SetCanvas(TCanvas* ACanvas);
    virtual void DoChangedBrush(TDuzBrush* ABrush);
    virtual void DoChangedFont();
    virtual void DoChangedPen();
    virtual void FastLineTo(int X, int Y) { LineTo(X, Y); }
    virtual TColor GetBackColor() const = 0;
    virtual TCanvasBackMode GetBackMode() const = 0;
    gdi::DC* GetHandle() const override = 0;
    virtual bool GetIsNoBMPGrid() const = 0;
    bool GetMonochrome() const override = 0;
    virtual TColor GetPixel(int X, int Y) = 0;
    virtual bool GetSupportsFullRotation() const = 0;
    virtual bool GetSupportsXORMode() const = 0;
    virtual int GetTextAlign() const = 0;
    virtual bool GetUseBuffer() const = 0;
    virtual void SetAntiAlias(bool Value) {}
    // Whether a polyline drawn now gives the same pixels with the inner points of its straight
    // horizontal and vertical runs (and repeated points) left out.
    virtual bool KeepsPixelsOnStraightRuns() const { return false; }
    virtual void SetBackColor(TColor Color) = 0;
    virtual void SetBackMode(TCanvasBackMode Mode) = 0;
    virtual void SetFastLine(bool Value) = 0;
    virtual void SetInterCharSize(int Value);
    virtual void SetMonochrome(bool Value) = 0;
    virtual void SetPenMode(TDuzPen* APen);
    virtual void SetPixel(int X, int Y, TColor Value) = 0;
    virtual void SetTextAlign(int Align) = 0;
    virtual void SetUseBuffer(bool Value) = 0;
    virtual TPointArray Tessellate(const std::vector<double>& X, const std::vector<double>& Y) { return {}; }
    virtual void AssignBrush(TDuzBrush* ABrush, TColor AColor, TColor ABackColor);
    virtual void AssignVisiblePenColor(TDuzPen* APen, TColor AColor);
    TDuzBlend* BeginBlending(const TRect& R, TDuzTransparency Transparency) override;
    void EndBlending(TDuzBlend* Blend) override;
    // The bitmap the drawing goes into while the canvas draws through a buffer (blending
    // saves and mixes the background there), or none.
    virtual TBitmap* BufferBitmap() const { return nullptr; }
    virtual void Arc(int Left, int Top, int Right, int Bottom, int StartX, int StartY, int EndX, int EndY) = 0;
    virtual void Arc(int Left, int Top, int Right, int Bottom, float StartAngle, float EndAngle);
    virtual void ArcTo(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4, bool ClockWise);
    virtual void Donut(int XCenter, int YCenter, int XRadius, int YRadius, double StartAngle, double EndAngle,
                       double HolePercent) = 0;
    void Draw(int X, int Y, TGraphic* Graphic) override = 0;
    void Ellipse(int X1, int Y1, int X2, int Y2) override = 0;
    void FillRect(const TRect& Rect) override = 0;
    virtual void Frame3D(TRect& Rect, TColor TopColor, TColor BottomColor, int Width);
    virtual void LineTo(int X, int Y) = 0;
    virtual void LineTo(double X, double Y) { LineTo(DuzRound(X), DuzRound(Y)); }
    virtual void MoveTo(int X, int Y) = 0;
    virtual void MoveTo(double X, double Y) { MoveTo(DuzRound(X), DuzRound(Y)); }
    virtual void Pie(const TRect& R, double StartAngle, double EndAngle) = 0;
    virtual void Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) = 0;
    virtual void Rectangle(int X0, int Y0, int X1, int Y1) = 0;
    void RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3) override = 0;
    virtual void StretchDraw(const TRect& Rect, TGraphic* Graphic) = 0;
    virtual void TextOut(int X, int Y, const QString& Text) = 0;
    virtual int TextHeight(const QString& St);
    virtual TPointFloat TextSize(const QString& St);
    virtual int TextWidth(const QString& St);
    void ClipRectangle(const TRect& Rect) override = 0;
    virtual void ClipRectangle(const TRect& Rect, int RoundX, int RoundY);
    virtual void ClipEllipse(const TRect& Rect, bool Inverted = false);
    virtual void ClipPolygon(const TPoint* Points, int NumPoints, bool DiffRegion = false);
    // A new path over this canvas (the caller frees it); defined with the paths.
    virtual TDuzBasePath* CreatePath(const TPointFloatArray& Points, const TPathPointTypes& Types);
    virtual void Curve(const TPoint* Points, int Count, float Tension, bool Closed, float Z);
    virtual void DoHorizLine(int X0, int X1, int Y);
    virtual void DoVertLine(int X, int Y0, int Y1);
    virtual void DrawCheckBox(int X, int Y, bool Checked, TColor ABackColor, bool CheckBox = true);
    virtual void EraseBackground(const TRect& Rect) = 0;
    virtual void GradientFill(const TRect& Rect, TColor StartColor, TColor EndColor, TGradientDirection Direction,
                              int Balance = 50, int RadialX = 0, int RadialY = 0) = 0;
    virtual void Invalidate() = 0;
    virtual void Line(int X0, int Y0, int X1, int Y1);
    virtual void Polyline(const TPoint* Points, int Count) = 0;
    virtual void PolylineFloat(const TPointFloat* Points, int Count) = 0;
    // Runs Proc(0) .. Proc(Count - 1), possibly at once on several threads.
    using TStripRunner = std::function<void(int Count, const std::function<void(int)>& Proc)>;
    // Polyline, which a canvas may draw in up to Strips parts at once through Run where that
    // keeps every pixel.
    virtual void PolylineInStrips(const TPoint* Points, int Count, int Strips, const TStripRunner& Run)
    {
        (void)Strips;
        (void)Run;
        Polyline(Points, Count);
    }
    void Polygon(const TPoint* Points, int Count) override = 0;
    virtual void PolygonConcave(const TPoint* Points, int Count) { Polygon(Points, Count); }
    virtual void PolygonFloat(const TPointFloat* Points, int Count) = 0;
    virtual void RotateLabel(int X, int Y, const QString& St, double RotDegree, bool AllowHTML = false) = 0;
    void UnClipRectangle() override = 0;

    // --- forms of the operations above
    void ResetState();
    void AssignBrush(TDuzBrush* ABrush);
    void AssignBrush(TDuzBrush* ABrush, TColor ABackColor);
    void AssignBrushColor(TDuzBrush* ABrush, TColor AColor, TColor ABackColor)
    {
        AssignBrush(ABrush, AColor, ABackColor);
    }
    void AssignVisiblePen(TDuzPen* APen);
    void AssignFont(TDuzFont* AFont);
    void AssignFontSize(TDuzFont* AFont, double ASize);
    void Arc(const TRect& R, float StartAngle, float EndAngle) { Arc(R.Left, R.Top, R.Right, R.Bottom, StartAngle, EndAngle); }
    void Arrow(bool Filled, double ArrowPercent, const TPoint& FromPoint, const TPoint& ToPoint, int ArrowWidth,
               int ArrowHeight);
    static TPointArray GetArrowPoints(float ArrowPercent, const TPoint& FromPoint, const TPoint& ToPoint,
                                      int ArrowWidth, int ArrowHeight);
    static void CalcArcAngles(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4, float& StartAngle,
                              float& EndAngle);
    void Ellipse(const TRect& R) { Ellipse(R.Left, R.Top, R.Right, R.Bottom); }
    void Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
    void DoRectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
    // Rounded by the corners' own path when Corners are given; defined with the paths.
    void RoundRect(const TRect& R, int X, int Y, TDuzCorners* Corners = nullptr);
    // Defined with the HTML text layout.
    void TextOut(int X, int Y, const QString& Text, bool AllowHtml);
    void LineTo(const TPoint& P) { LineTo(P.X, P.Y); }
    void MoveTo(const TPoint& P) { MoveTo(P.X, P.Y); }
    void Line(const TPoint& FromPoint, const TPoint& ToPoint) { Line(FromPoint.X, FromPoint.Y, ToPoint.X, ToPoint.Y); }
    TDuzBasePath* CreatePath() { return CreatePath({}, {}); }
    TSize TextExtent(const QString& Text);
    void PushTransp();
    void PopTransp();
    void InternalDark(TColor Color, std::uint8_t Quantity);
    bool IsGradientVisible() const;
    void Polygon(const std::vector<TPoint>& P) { Polygon(P.data(), int(P.size())); }
    template <std::size_t N>
    void Polygon(const std::array<TPoint, N>& P)
    {
        Polygon(P.data(), int(N));
    }
    void Polyline(const std::vector<TPoint>& P) { Polyline(P.data(), int(P.size())); }
    template <std::size_t N>
    void Polyline(const std::array<TPoint, N>& P)
    {
        Polyline(P.data(), int(N));
    }
    void PolygonFloat(const std::vector<TPointFloat>& P) { PolygonFloat(P.data(), int(P.size())); }
    void PolylineFloat(const std::vector<TPointFloat>& P) { PolylineFloat(P.data(), int(P.size())); }
    void ClipPolygon(const std::vector<TPoint>& P, bool DiffRegion = false)
    {
        ClipPolygon(P.data(), int(P.size()), DiffRegion);
    }

    static unsigned ColorAlpha(TColor AColor) { return duz::ColorAlpha(AColor); }
    static TColor ColorFrom(TColor AColor, unsigned Alpha) { return duz::ColorFrom(AColor, Alpha); }
    static bool ConvexHull(std::vector<TPoint>& P) { return duz::ConvexHull(P); }
    static bool IsConvexPolygon(const std::vector<TPoint>& P) { return duz::IsConvexPolygon(P); }
    static bool IsConvexPolygon(const std::vector<TPointFloat>& P) { return duz::IsConvexPolygon(P); }

    // Blending stack (saved transparencies of nested blendings).
    const std::vector<std::uint8_t>& TranspStack() const { return ITranspStack; }

    // Text-zoom and rotated-text state used by the 3D canvases.
    bool IZoomText = false;
    bool IUseTextCenter = false;
    TPoint ITextCenter;

protected:
    // The canvas's own TextWidth etc. measure on the reference canvas's device.
    TSize MeasureText(const QString& St);

    TCanvas* FCanvas = nullptr;
    TRect FBounds;
    bool FSupportsAlpha = false;
    bool FSupportsConcave = true;
    bool IChangingFont = false;
    std::vector<std::uint8_t> ITranspStack;

private:
    std::unique_ptr<TDuzBrush> FBrush;
    std::unique_ptr<TDuzFont> FFont;
    std::unique_ptr<TDuzPen> FPen;
};

// The device clip history (one list for every canvas) and the device helpers the
// canvases share.
void SetCanvasRegion(gdi::DC* DC, const QRegion& Region, int Mode);
void ClipCanvas(TCanvas* Canvas, const TRect& Rect);
void UnClipCanvas(TCanvas* Canvas);
QRegion InternalCreateRegion(gdi::DC* DC, const TPoint* Points, int Count);
void DeleteClipHistory();
int ClipHistoryCount();

// Embedded display fonts: their face names are added to font lists when loaded.
extern std::function<void(QStringList&)> DuzAddFontNames;
void DuzGaugeAddFontNames(QStringList& List);
void AddCustomFonts();
void RemoveCustomFonts();

// The platform is of the NT family (always, here).
extern bool IsWindowsNT;

}  // namespace duz
