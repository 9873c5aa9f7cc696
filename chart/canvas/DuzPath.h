// Drawing paths (an outline of lines, arcs and curves that a canvas fills and
// strokes), stored floating-point points with per-owner defaults, and the base of the
// 3D objects placed in a chart (visual blocks).
#pragma once

#include "chart/canvas/Geometry.h"
#include "chart/canvas/Persistent.h"
#include "platform/ui/Color.h"

#include <QString>

#include <functional>
#include <memory>

class TForm;

namespace duz {


class TDuzCanvas;
class TDuzPen;
class TDuzBrush;
class TChartSeries;
class TCustomAxisPanel;

class TDuzBasePath : public TObject {
    DUZ_CLASS(TDuzBasePath)
public:
    virtual void ArcTo(float X, float Y, float Width, float Height, float StartAngle, float SweepAngle) = 0;
    virtual void Close() = 0;
    virtual void Curve(const TPoint* Points, int Count, float Tension, bool Closed) = 0;
    // Ends the path and fills and/or strokes it with the canvas's brush and pen.
    virtual void Draw(TDuzCanvas* ACanvas) = 0;
    virtual void GetPoints(std::vector<std::uint8_t>& Types, TPointFloatArray& Points, TRectFloat& Bounds) = 0;
    virtual void LineTo(float X, float Y) = 0;
    virtual void MoveTo(float X, float Y) = 0;
    virtual void TextOut(float X, float Y, const QString& Text) = 0;

    void LineTo(const TPoint& P) { LineTo(float(P.X), float(P.Y)); }
    void MoveTo(const TPoint& P) { MoveTo(float(P.X), float(P.Y)); }
};

// A path recorded by the device of its canvas.
class TDuzPath : public TDuzBasePath {
    DUZ_CLASS(TDuzPath)
public:
    // Begins a device path on the canvas; raises EDuzError ("Cannot create GDI path.
    // Error: ") when the canvas has no device.
    explicit TDuzPath(TDuzCanvas* Canvas);
    ~TDuzPath() override;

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

private:
    TDuzCanvas* ICanvas;
    bool IEnded = false;
};

class TVisualBlock;

class TPointBlock : public TPersistent {
    DUZ_CLASS(TPointBlock)
public:
    TNotifyEvent FOnChanged;
    TVisualBlock* IOwner = nullptr;

protected:
    void DoChanged();
};

class TPointXYFloat : public TPointBlock {
    DUZ_CLASS(TPointXYFloat)
    DUZ_PUBLISH
public:
    TPointXYFloat(TVisualBlock* AOwner = nullptr, double AValue = 0, TNotifyEvent ChangedEvent = nullptr);
    void Assign(const TPersistent* Source) override;
    void DefineProperties(TFiler& Filer) override;

    float X() const { return Point.X; }
    void SetX(float Value);
    float Y() const { return Point.Y; }
    void SetY(float Value);

    struct {
        float X = 0;
        float Y = 0;
    } Point;
    double IDefault = 0;
};

class TPointXYZFloat : public TPointBlock {
    DUZ_CLASS(TPointXYZFloat)
    DUZ_PUBLISH
public:
    TPointXYZFloat(TVisualBlock* AOwner = nullptr, float AValue = 0, TNotifyEvent ChangedEvent = nullptr);
    void Assign(const TPersistent* Source) override;
    void DefineProperties(TFiler& Filer) override;

    float X() const { return Point.x; }
    void SetX(float Value);
    float Y() const { return Point.y; }
    void SetY(float Value);
    float Z() const { return Point.z; }
    void SetZ(float Value);
    float Value() const { return Point.x; }
    void SetValue(float Value);  // all three
    void SetPoint(const TPoint3DFloat& P);
    void SetPoint(float X, float Y, float Z);
    TPoint3D AsRound() const;

    TPoint3DFloat Point;
    float IDefault = 0;
};

// Owners create these and set the defaults and the change event.
class TFloatXY : public TPersistent {
    DUZ_CLASS(TFloatXY)
    DUZ_PUBLISH
public:
    TFloatXY() = default;
    void Assign(const TPersistent* Source) override;
    float X() const { return FX; }
    void SetX(float Value);
    float Y() const { return FY; }
    void SetY(float Value);
    TPointFloat Point() const { return {FX, FY}; }

    TNotifyEvent OnChange;
    float IDefaultX = 0;
    float IDefaultY = 0;

protected:
    float FX = 0;
    float FY = 0;
};

class TFloatXYZ : public TFloatXY {
    DUZ_CLASS(TFloatXYZ)
    DUZ_PUBLISH
public:
    TFloatXYZ() = default;
    void Assign(const TPersistent* Source) override;
    float Z() const { return FZ; }
    void SetZ(float Value);
    TPoint3DFloat Point3D() const { return {FX, FY, FZ}; }
    float IDefaultZ = 0;

private:
    float FZ = 0;
};

// Base of 3D objects placed in a chart. A block's y is the chart's depth, z the vertical.
class TVisualBlock : public TComponent {
    DUZ_CLASS(TVisualBlock)
    DUZ_PUBLISH
public:
    explicit TVisualBlock(TComponent* AOwner);
    ~TVisualBlock() override;
    void Assign(const TPersistent* Source) override;

    TPointXYZFloat* Location() const { return FLocation.get(); }
    void SetLocation(const TPointXYZFloat* Value);
    TPointXYZFloat* Size() const { return FSize.get(); }
    void SetSize(const TPointXYZFloat* Value);
    bool IsCloneable = true;

    virtual void AddPathPoint(float X, float Y, TColor Color) {}
    virtual void ClearPath() {}
    // Draws the block (the walls call it with their pen, brush, colour and transparency).
    virtual void DrawBlock(TDuzCanvas* Canvas, TDuzPen* Pen, TDuzBrush* Brush, int Value, TColor Color,
                           int Transparency) = 0;
    virtual void SizeChanged(TObject* Sender) {}
    virtual void Repaint() = 0;

    void SetBounds(const TRect& R, int Z0, int Z1, int Unused = 0);

private:
    std::unique_ptr<TPointXYZFloat> FLocation;
    std::unique_ptr<TPointXYZFloat> FSize;
};

// The editor form of a visual block (built by the editor subsystem).
class TVisualEditor : public TObject {
    DUZ_CLASS(TVisualEditor)
public:
    TNotifyEvent OnDirty;
    void MarkDirty()
    {
        if (OnDirty)
            OnDirty(this);
    }
    virtual void RefreshBlock(TVisualBlock* AVisual) {}
};

// Hooks for whoever provides visual blocks; nothing in the drawing layer calls them, and
// nothing in this program fills them (the editors' start-up says so in one place).
// Chooses a new block for a series (the editor form, the series, its current block) and
// returns it, or none; while it is empty the editors offer no visual blocks at all.
extern std::function<TVisualBlock*(::TForm* Editor, TChartSeries* Series, TVisualBlock* Current)> DuzOnChangeVisual;
// Edits a block of a chart; true when it changed something.
extern std::function<bool(TCustomAxisPanel* Chart, TVisualBlock* Block)> DuzOnEditVisual;

}  // namespace duz
