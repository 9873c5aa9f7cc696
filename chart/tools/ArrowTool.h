// One free arrow on the chart between two pixel points, optionally turned about its
// middle, filled, transparent and drawn with depth in 3D charts.
#pragma once

#include "chart/canvas/DuzPen.h"
#include "chart/tools/DuzTools.h"

namespace duz {

class TArrowTool;
class TDuzGradient;

// A pixel position that reports its changes to the arrow tool. It has to notify by itself, because
// callers can edit it in place through FromPoint() or ToPoint() without passing a setter of the
// tool.
class TPointXY : public TPersistent {
    DUZ_CLASS(TPointXY)
    DUZ_PUBLISH
public:
    explicit TPointXY(TArrowTool* AOwner = nullptr) : IOwner(AOwner) {}
    void Assign(const TPersistent* Source) override;
    int X() const { return FX; }
    void SetX(int Value);
    int Y() const { return FY; }
    void SetY(int Value);
    TPoint Point() const { return {FX, FY}; }
    void SetPoint(const TPoint& P);

private:
    // Not owned. Null for a point made on its own, whose setters then store without notifying.
    TArrowTool* IOwner;
    int FX = 0, FY = 0;
};

// Holds two end points and the look of the arrow, and draws it when the chart reports that its own
// drawing is done.
class TArrowTool : public TDuzCustomTool {
    DUZ_CLASS(TArrowTool)
    DUZ_PUBLISH
public:
    explicit TArrowTool(TComponent* AOwner = nullptr);
    ~TArrowTool() override;
    void Assign(const TPersistent* Source) override;
    void ChartEvent(TChartToolEvent AEvent) override;
    QString Description() const override;
    QString LongDescription() const override;
    QString GetEditorClass() const override { return QStringLiteral("TArrowToolEditor"); }

    double Angle() const { return FAngle; }
    void SetAngle(double Value) { SetDoubleProperty(FAngle, Value); }
    bool Draw2D() const { return FDraw2D; }
    void SetDraw2D(bool Value) { SetBooleanProperty(FDraw2D, Value); }
    bool Filled() const { return FFilled; }
    void SetFilled(bool Value) { SetBooleanProperty(FFilled, Value); }
    TPointXY* FromPoint() const { return FFrom.get(); }
    // Copies the coordinates into the tool's own point; the caller keeps its object.
    void SetFromPoint(const TPointXY* Value) { FFrom->Assign(Value); }
    TDuzGradient* Gradient() const;
    void SetGradient(const TDuzGradient* Value);
    int Height() const { return FHeight; }
    void SetHeight(int Value) { SetIntegerProperty(FHeight, Value); }
    double Percent() const { return FPercent; }
    void SetPercent(double Value) { SetDoubleProperty(FPercent, Value); }
    bool RotateGradient() const { return FRotateGradient; }
    void SetRotateGradient(bool Value) { SetBooleanProperty(FRotateGradient, Value); }
    TPointXY* ToPoint() const { return FTo.get(); }
    void SetToPoint(const TPointXY* Value) { FTo->Assign(Value); }
    int Transparency() const { return FTransp; }
    void SetTransparency(int Value) { SetIntegerProperty(FTransp, Value); }
    int Width() const { return FWidth; }
    void SetWidth(int Value) { SetIntegerProperty(FWidth, Value); }
    int Z() const { return FZ; }
    void SetZ(int Value) { SetIntegerProperty(FZ, Value); }
    bool Selected() const { return FSelected; }
    // Selection makes Draw add a handle at both ends. It is neither published nor copied by
    // Assign.
    void SetSelected(bool Value) { SetBooleanProperty(FSelected, Value); }

    // The drawn end points: the stored ones turned by Angle about their middle.
    void CalcPoints(TPoint& From, TPoint& To) const;
    bool Clicked(int X, int Y) const;
    // A point of the arrow changed through its TPointXY.
    void PointChanged() { Repaint(); }

private:
    void Draw();
    // At 0 CalcPoints skips the turn and returns the stored points exactly.
    double FAngle = 0;
    bool FDraw2D = false;
    bool FFilled = true;
    // Created in the constructor and not replaced later, so pointers from FromPoint() and
    // ToPoint() hold as long as the tool lives.
    std::unique_ptr<TPointXY> FFrom, FTo;
    int FHeight = 20;
    double FPercent = 25.0;
    bool FRotateGradient = true;
    // Draw starts blending for values above 0.
    int FTransp = 0;
    int FWidth = 20;
    // The middle of the arrow's depth in 3D; flat drawing does not use it.
    int FZ = 0;
    bool FSelected = false;
};

}  // namespace duz
