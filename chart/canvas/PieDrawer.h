// The extruded 3D pie slice of the device canvases: a flat slice in screen space pushed
// down by its depth, whose faces are drawn in an order chosen from where the slice lies
// around the centre, so that nearer faces cover farther ones.
#pragma once

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"

#include <vector>

namespace duz {

class TDuzCanvas3D;

class TPieDrawer {
public:
    TPieDrawer(TDuzCanvas3D* ACanvas, bool AUsingArcs, int ABevelBright, bool ABevelBorder, bool AHideSides);

    // One slice; angles in radians, counter-clockwise.
    void Draw(int XCenter, int YCenter, int XRadius, int YRadius, int Z0, int Z1, double StartAngle, double EndAngle,
              bool DarkSides, bool DrawSides, int DonutPercent, TCustomDuzGradient* Gradient, int BevelPercent,
              TEdgeStyle EdgeStyle, int Transparency);

    // Face routines, each over whole degrees a..b.
    void DoDrawSides(int a, int b);
    void DrawFront(int a, int b);
    void DrawBack(int a, int b);
    void DrawLeft();
    void DrawRight();
    void DrawBevel(int a, int b);
    void DrawTop();
    void DrawBottom();

    TRect z0Rect{}, z1Rect{}, z0DonutRect{}, z1DonutRect{}, z0BevelRect{}, z1BevelRect{};
    int zPos = 0;
    TPoint middle0{}, middle1{};
    TPointFloat start0{}, end0{}, start1{}, end1{};
    TPointFloat startD0{}, endD0{}, startD1{}, endD1{};
    TPointFloat startB0{}, endB0{}, startB1{}, endB1{};
    int sweepAngle = 0;
    bool isDonut = false;
    bool hasBevel = false;
    bool drawEntirePie = false;
    bool iDrawSides = false;
    bool Full360 = false;
    int iStartAngle = 0, iEndAngle = 0;

private:
    TPointFloat At(const TRect& R, double Degrees);
    void Loop(int a, int b, const TRect& R);
    void DrawLoops(int a, int b, const TRect& R1, const TRect& R2);
    void DrawPoints();
    void DrawOuterBand(int a, int b);
    void DrawTopBottom(int a, int b, bool UseBevel, const TPoint& Center, const TRect& R, const TRect& DonutR);
    void DrawWall(const TPointFloat& P0, const TPointFloat& P1, const TPointFloat& D0, const TPointFloat& D1,
                  const TPointFloat& B0, const TPointFloat& B1);
    void PrepareDonut(int XCenter, int YCenter, int XRadius, int YRadius, int DonutPercent);
    void PrepareBevel(int XCenter, int YCenter, int XRadius, int YRadius, int BevelPercent);
    void CalcStartEnd(int XCenter, int YCenter);
    // The outer band's upper edge: the bevel's lower ring when there is a bevel.
    const TRect& TopRect() const { return hasBevel ? z1BevelRect : z0Rect; }
    bool BeginUsingArcs();
    void EndUsingArcs();
    void DrawArc(const TRect& R, const TPointFloat& From, bool ClockWise, const TPointFloat& To);

    TDuzCanvas3D* ICanvas;
    bool Pie3DUsingArcs;
    int BevelBright;
    bool BevelBorder;
    bool HideSides;
    std::vector<TPointFloat> list;
};

}  // namespace duz
