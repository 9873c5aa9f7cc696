/*
 * Holds the mark options of a pie and computes where a label, its callout line and its tail go.
 * PlacePieMark does the main work from a geometry record and the options, filling the position
 * record in place. The other functions each settle one detail of a label, and the caller combines
 * them. Angles run counter-clockwise while screen Y grows downwards, so sines are subtracted.
 */
#include "chart/series/PieMarks.h"

#include "chart/engine/ChartSeries.h"

#include <cmath>
#include <numbers>

namespace duz {

void TPieMarks::Publish(TPublisher& p)
{
    auto b = p.For<TPieMarks>();
    b.Boolean("EmptySlice", &TPieMarks::EmptySlice, &TPieMarks::SetEmptySlice).Default(0);
    b.Boolean("InsideSlice", &TPieMarks::InsideSlice, &TPieMarks::SetInsideSlice).Default(0);
    b.Integer("LegSize", &TPieMarks::LegSize, &TPieMarks::SetLegSize).Default(0);
    b.Boolean("Rotated", &TPieMarks::Rotated, &TPieMarks::SetRotated).Default(0);
    b.Boolean("VertCenter", &TPieMarks::VertCenter, &TPieMarks::SetVertCenter).Default(0);
}
DUZ_IMPLEMENT_CLASS(TPieMarks, TPersistent)

void TPieMarks::Assign(const TPersistent* Source)
{
    auto* s = dynamic_cast<const TPieMarks*>(Source);
    if (!s) {
        TPersistent::Assign(Source);
        return;
    }
    // Copied past the setters, so five changes cost one repaint; IParent stays with this object.
    FEmptySlice = s->FEmptySlice;
    FInsideSlice = s->FInsideSlice;
    FLegSize = s->FLegSize;
    FRotated = s->FRotated;
    FVertCenter = s->FVertCenter;
    Repaint();
}

void TPieMarks::Repaint()
{
    if (IParent)
        IParent->Repaint();
}

TPoint PieAngleToPos(const TPieMarkGeometry& G, double Angle, double RX, double RY)
{
    const double a = G.Rotation + Angle;
    return {G.CX + DuzRound(RX * std::cos(a)), G.CY - DuzRound(RY * std::sin(a))};
}

void PlacePieMark(const TPieMarkGeometry& G, const TPieMarks& Options, TSeriesMarkPosition& P)
{
    const double a = G.MidAngle;
    if (Options.InsideSlice()) {
        const TPoint c = PieAngleToPos(G, a, G.RX * 0.5, G.RY * 0.5);
        P.LeftTop = {c.X - P.Width / 2, c.Y - P.Height / 2};
        return;
    }
    const int d = G.Distance, l = G.Length;
    P.ArrowFix = true;
    P.ArrowTo = PieAngleToPos(G, a, G.RX + d + l, G.RY + d + l);
    P.ArrowFrom = PieAngleToPos(G, a, G.RX + d, G.RY + d);
    int X = P.ArrowTo.X, Y = P.ArrowTo.Y;
    const bool right = X > G.CX;
    const bool below = Y > G.CY;
    P.LeftTop.X = right ? X : X - P.Width;
    P.LeftTop.Y = below ? Y : Y - P.Height;
    // The label keeps its place; just the callout's end moves to the middle of its height.
    if (Options.VertCenter())
        Y += below ? P.Height / 2 : -(P.Height / 2);
    const int L = Options.LegSize();
    if (L > 0) {
        P.HasMid = true;
        if (right) {
            P.MidPoint.X = X - L;
            if (P.MidPoint.X < P.ArrowFrom.X) {
                P.MidPoint.X = P.ArrowFrom.X;
                X += L;
                P.LeftTop.X = X;
            }
        } else {
            P.MidPoint.X = X + L;
            // The bend must not lie nearer the pie than the callout's start. With ArrowFrom.X 50,
            // X 42 and a leg of 10 it would be at 52, so it stays at 50 and the label ends at 40.
            if (P.ArrowFrom.X < P.MidPoint.X) {
                P.MidPoint.X = P.ArrowFrom.X;
                X = P.ArrowFrom.X - L;
                P.LeftTop.X = X - P.Width;
            }
        }
        P.MidPoint.Y = Y;
    } else {
        P.HasMid = false;
        P.MidPoint = {0, 0};
    }
    // X and Y may have moved for the centring and the leg, so the end is stored again.
    P.ArrowTo = {X, Y};
}

int PieMarkOverlapShift(const TRect& Label, const TRect& Previous, int CircleYCenter)
{
    // Strict comparisons: labels that just touch at an edge do not meet.
    const bool meet = Label.Left < Previous.Right && Previous.Left < Label.Right && Label.Top < Previous.Bottom &&
                      Previous.Top < Label.Bottom;
    if (!meet)
        return 0;
    return Label.Top < CircleYCenter ? Label.Top - Previous.Top : Previous.Top - Label.Top;
}

int PieRotatedMarkAngle(double MidAngle, int RotationAngle)
{
    int r = DuzRound(MidAngle * 180 / std::numbers::pi) + RotationAngle;
    // Text would stand upside down in this range: 90 becomes 270 and 200 becomes 20.
    if (r >= 90 && r <= 270)
        r = r + 180 <= 360 ? r + 180 : r - 180;
    return r;
}

TTailEdge PieMarkQuadrant(double Angle, int RotationAngle, TTailAlign& Align)
{
    double d = Angle * 180 / std::numbers::pi + RotationAngle;
    if (d > 360)
        d -= 360;
    struct Row {
        double Below;
        TTailEdge Edge;
        TTailAlign Align;
    };
    static const Row rows[] = {{45, tteLeft, ttaFar},    {90, tteBottom, ttaNear}, {135, tteBottom, ttaFar},
                               {180, tteRight, ttaFar},  {225, tteRight, ttaNear}, {270, tteTop, ttaFar},
                               {315, tteTop, ttaNear}};
    // The first row whose limit lies above d wins, so the rows must stay ascending: 100 degrees
    // gives the bottom edge, far. From 315 on, and below 0, it is the left edge, near.
    if (d >= 0)
        for (const Row& r : rows)
            if (d < r.Below) {
                Align = r.Align;
                return r.Edge;
            }
    Align = ttaNear;
    return tteLeft;
}

TPoint PieTailEnd(int X, int Y, int Margin, TTailAlign Align, TTailEdge Edge)
{
    // With the pairs PieMarkQuadrant returns, the point moves by Margin in both X and Y away from
    // the pie's centre: bottom and near means up and right, so (100, 100) with margin 2 gives
    // (102, 98).
    const int m = Margin;
    if ((Align == ttaNear && Edge == tteBottom) || (Align == ttaFar && Edge == tteLeft))
        return {X + m, Y - m};
    if ((Align == ttaFar && Edge == tteBottom) || (Align == ttaFar && Edge == tteRight))
        return {X - m, Y - m};
    if ((Align == ttaNear && Edge == tteRight) || (Align == ttaFar && Edge == tteTop))
        return {X - m, Y + m};
    return {X + m, Y + m};
}

}  // namespace duz
