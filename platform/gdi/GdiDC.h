// A device context in the manner of the classic graphics device interface, drawn
// with QPainter without antialiasing on any paint device (an image buffer, a widget
// during its paint event, a printer page, a picture recorder).
//
// The context keeps the selected pen, brush and font, the background mode and colour,
// the text colour and alignment, the mix mode, the clip region, the current position,
// an open path and the coordinate origin, and draws with the device's rules:
// - lines exclude their last pixel; a rectangle covers Left..Right-1 × Top..Bottom-1
//   (one pixel less in each direction when the pen is null);
// - styled cosmetic pens use the device's dash lengths; gaps are painted in the
//   background colour in opaque mode, as are hatch backgrounds and text cells;
// - mix modes other than copy work on image devices (pixel by pixel);
// - while a path is open, shapes and text are recorded into it instead of drawn.
#pragma once

#include "platform/gdi/GdiTypes.h"

#include <QString>

#include <functional>

#include <memory>
#include <vector>

class QImage;
class QPaintDevice;
class QPainter;
class QPainterPath;
class QRegion;
class QFont;

namespace gdi {

class DC {
public:
    explicit DC(QPaintDevice* device);
    ~DC();
    DC(const DC&) = delete;
    DC& operator=(const DC&) = delete;

    QPaintDevice* Device() const { return device_; }
    QImage* Image() const;  // the device when it is an image, else nullptr
    // Ends QPainter work on the device so that its pixels may be read or written
    // directly; the next drawing call starts again.
    void Flush();
    // Another layer that keeps its own painter open on the same device between its
    // operations: ended before this context paints and by Flush. Several layers (a chart
    // and the inner charts drawn on it) may each keep one: `owner` names the entry to set
    // or, with an empty routine, to remove.
    void SetOtherPainter(std::function<void()> end, const void* owner = nullptr);
    // Ends the painters other layers keep open, except the one of `owner` (before that
    // layer paints).
    void EndOtherPainters(const void* except);
    // Ends this context's own painter only (for that other layer, before it paints).
    void EndPainting();
    // Size of the device in pixels.
    int DeviceWidth() const;
    int DeviceHeight() const;

    // --- selected objects (each returns the one selected before)
    LogPen SelectPen(const LogPen& pen);
    LogBrush SelectBrush(const LogBrush& brush);
    LogFont SelectFont(const LogFont& font);
    const LogPen& Pen() const;
    const LogBrush& Brush() const;
    const LogFont& Font() const;
    TColor SetDCBrushColor(TColor c);
    TColor SetDCPenColor(TColor c);

    // --- modes
    int SetBkMode(int mode);
    int GetBkMode() const;
    TColor SetBkColor(TColor c);
    TColor GetBkColor() const;
    TColor SetTextColor(TColor c);
    TColor GetTextColor() const;
    unsigned SetTextAlign(unsigned align);
    unsigned GetTextAlign() const;
    int SetROP2(int rop);
    int GetROP2() const;
    int SetPolyFillMode(int mode);
    int GetPolyFillMode() const;
    int SetTextCharacterExtra(int extra);
    int GetTextCharacterExtra() const;
    int SetArcDirection(int dir);
    int GetArcDirection() const;
    int SetGraphicsMode(int mode);
    int GetGraphicsMode() const;

    // --- coordinates (a translation between logical and device units)
    Point SetViewportOrg(int x, int y);
    Point SetWindowOrg(int x, int y);
    void LPtoDP(Point* points, int count) const;
    void DPtoLP(Point* points, int count) const;

    int SaveDC();
    bool RestoreDC(int saved);  // -1: the last saved state

    // --- lines and shapes
    Point MoveTo(int x, int y);  // returns the previous position
    Point CurrentPosition() const;
    void LineTo(int x, int y);
    void Polyline(const Point* points, int count);
    void PolylineTo(const Point* points, int count);
    void Polygon(const Point* points, int count);
    void Rectangle(int left, int top, int right, int bottom);
    void Ellipse(int left, int top, int right, int bottom);
    void RoundRect(int left, int top, int right, int bottom, int width, int height);
    // Elliptic arcs from the ray towards (xs, ys) to the ray towards (xe, ye), in the
    // arc direction (counter-clockwise by default).
    void Arc(int l, int t, int r, int b, int xs, int ys, int xe, int ye);
    void ArcTo(int l, int t, int r, int b, int xs, int ys, int xe, int ye);
    void Pie(int l, int t, int r, int b, int xs, int ys, int xe, int ye);
    void Chord(int l, int t, int r, int b, int xs, int ys, int xe, int ye);
    void FillRect(const Rect& rect, const LogBrush& brush);
    void FillRegion(const QRegion& region, const LogBrush& brush);
    void PatBlt(int x, int y, int w, int h, unsigned rop);
    TColor SetPixel(int x, int y, TColor c);
    TColor GetPixel(int x, int y) const;  // clNone outside or on devices without pixels

    // --- text
    void TextOut(int x, int y, const QString& text);
    Size GetTextExtent(const QString& text) const;
    TextMetric GetTextMetrics() const;
    QFont ToQFont(const LogFont& font) const;

    // --- paths
    void BeginPath();
    void EndPath();
    void AbortPath();
    void CloseFigure();
    bool InPath() const;
    void StrokePath();
    void FillPath();
    void StrokeAndFillPath();
    void WidenPath();
    void SelectClipPath(int mode);
    // The finished path as a region in device coordinates; the path is used up.
    QRegion PathToRegion();
    QPainterPath GetPath() const;
    // Puts a finished path in place (as after EndPath).
    void SetPath(const QPainterPath& path);

    // --- clipping (device coordinates)
    int GetClipRgn(QRegion& out) const;  // 1 and the region when there is one, else 0
    void SelectClipRgn(const QRegion* region);  // nullptr: no clipping
    void ExtSelectClipRgn(const QRegion* region, int mode);
    void IntersectClipRect(int left, int top, int right, int bottom);
    Rect GetClipBox() const;
    bool PtVisible(int x, int y) const;

    // --- block transfers
    void BitBlt(int xd, int yd, int w, int h, DC& src, int xs, int ys, unsigned rop);
    void StretchBlt(int xd, int yd, int wd, int hd, DC& src, int xs, int ys, int ws, int hs, unsigned rop);
    // Draws an image scaled into the rectangle (nearest neighbour, device style).
    void StretchDrawImage(const Rect& dest, const QImage& image);
    void DrawImage(int x, int y, const QImage& image);
    // Mixes src over this DC: the source shows with Alpha/255.
    void AlphaBlend(int xd, int yd, int w, int h, DC& src, int xs, int ys, int alpha);

    // Internal state (defined in the source file).
    struct State;
    struct Impl;

private:
    // A cosmetic solid line mixed into an image pixel by pixel; false when it cannot be.
    bool MixLine(Point a, Point b);
    // A closed figure: added to the open path, or outlined with the pen and filled with
    // the brush.
    void DrawFigure(const QPainterPath& figure);
    // Paints a shape with the selected pen and brush set on the painter.
    void OutlineAndFill(const std::function<void(QPainter&)>& shape);
    std::unique_ptr<Impl> d;
    QPaintDevice* device_;
};

// Regions (device coordinates).
QRegion CreateRectRgn(int left, int top, int right, int bottom);
QRegion CreateEllipticRgn(int left, int top, int right, int bottom);
QRegion CreateRoundRectRgn(int left, int top, int right, int bottom, int w, int h);
QRegion CreatePolygonRgn(const Point* points, int count, int fillMode);
QRegion CombineRgn(const QRegion& a, const QRegion& b, int mode);

}  // namespace gdi
