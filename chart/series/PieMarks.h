// The marks of pie series: their options and where each label and its callout go around
// or inside its slice.
#pragma once

#include "chart/canvas/Geometry.h"
#include "chart/engine/SeriesMarks.h"

namespace duz {

class TChartSeries;

// Mark options of a pie: labels of zero slices, labels inside their slice, a horizontal
// callout leg, labels turned along their slice, callouts ending at the label's middle.
class TPieMarks : public TPersistent {
    DUZ_CLASS(TPieMarks)
    DUZ_PUBLISH
public:
    explicit TPieMarks(TChartSeries* AParent = nullptr) : IParent(AParent) {}
    void Assign(const TPersistent* Source) override;
    bool EmptySlice() const { return FEmptySlice; }
    void SetEmptySlice(bool Value) { Change(FEmptySlice, Value); }
    bool InsideSlice() const { return FInsideSlice; }
    void SetInsideSlice(bool Value) { Change(FInsideSlice, Value); }
    int LegSize() const { return FLegSize; }
    void SetLegSize(int Value) { Change(FLegSize, Value); }
    bool Rotated() const { return FRotated; }
    void SetRotated(bool Value) { Change(FRotated, Value); }
    bool VertCenter() const { return FVertCenter; }
    void SetVertCenter(bool Value) { Change(FVertCenter, Value); }

private:
    template <class T>
    void Change(T& Field, T Value)
    {
        if (Field == Value)
            return;
        Field = Value;
        Repaint();
    }
    void Repaint();
    TChartSeries* IParent;
    bool FEmptySlice = false;
    bool FInsideSlice = false;
    int FLegSize = 0;
    bool FRotated = false;
    bool FVertCenter = false;
};

// The circle and slice a mark is placed for.
struct TPieMarkGeometry {
    int CX = 0, CY = 0;     // circle centre
    double Rotation = 0;    // series rotation, radians
    int RX = 0, RY = 0;     // the slice's exploded radii
    double MidAngle = 0;    // radians, before rotation
    int Length = 0;         // callout length
    int Distance = 0;       // callout distance
};

// A point on the ellipse of radii (RX, RY) around the centre at Angle (+ rotation).
TPoint PieAngleToPos(const TPieMarkGeometry& G, double Angle, double RX, double RY);

// Fills LeftTop, the callout ends and the middle point of one mark (Width and Height
// given) around or inside its slice.
void PlacePieMark(const TPieMarkGeometry& G, const TPieMarks& Options, TSeriesMarkPosition& P);

// The vertical shift that moves a label off the previous one (0 when they do not meet).
int PieMarkOverlapShift(const TRect& Label, const TRect& Previous, int CircleYCenter);

// The angle a rotated label is drawn at, degrees: labels on the left half turned over.
int PieRotatedMarkAngle(double MidAngle, int RotationAngle);

// The side of a label its tail leaves from, by the slice angle (radians).
TTailEdge PieMarkQuadrant(double Angle, int RotationAngle, TTailAlign& Align);

// The tail's end beside (X, Y) by Margin pixels, before projection.
TPoint PieTailEnd(int X, int Y, int Margin, TTailAlign Align, TTailEdge Edge);

}  // namespace duz
