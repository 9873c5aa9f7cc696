/*
 * Plots impedances on a Smith chart, with resistance as the X value and reactance as the Y value.
 * ZToPos maps a pair into the circle and PosToZ maps a pixel back; points, grid and labels go
 * through the same mapping. Before the values are drawn, the chart rectangle is reduced, the base
 * does its part, and the first active series of the class paints the circle and, if the axes lie
 * behind, the grid. DrawValue then joins the points one by one, keeping the last position and the
 * state of the line between calls. Grid pens, label fonts and label switches live in the chart's
 * axes, the horizontal one for resistance and the vertical one for reactance.
 */
#include "chart/polar/DuzSmith.h"

#include "chart/polar/DuzPolar.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/SeriesPointer.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/text/Format.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace duz {

void TSmithSeries::Publish(TPublisher& p)
{
    using S = TSmithSeries;
    auto b = p.For<S>();
    b.Color("CircleBackColor", &S::CircleBackColor, &S::SetCircleBackColor).Default(clDuzColor);
    b.Object<TCustomDuzGradient>("CircleGradient", &S::CircleGradient, &S::SetCircleGradient);
    b.Object<TDuzPen>("CirclePen", &S::CirclePen, &S::SetCirclePen);
    b.Boolean("ColorEachLine", &S::ColorEachLine, &S::SetColorEachLine).Default(1);
    b.Enum("DrawStyle", TCustomSeriesDrawStyleType, &S::DrawStyle, &S::SetDrawStyle).Default(dsSegments);
    b.Object<TSeriesPointer>("Pointer", &S::Pointer, &S::SetPointer);
    b.Boolean("PointerBehind", &S::PointerBehind, &S::SetPointerBehind).Default(0);
    b.Object<TDuzPen>("CCirclePen", &S::CCirclePen, &S::SetCCirclePen);
    b.Boolean("CLabels", &S::CLabels, &S::SetCLabels).Always();
    b.Object<TDuzFont>("CLabelsFont", &S::CLabelsFont, &S::SetCLabelsFont);
    b.Object<TDuzPen>("RCirclePen", &S::RCirclePen, &S::SetRCirclePen);
    b.Boolean("RLabels", &S::RLabels, &S::SetRLabels).Always();
    b.Object<TDuzFont>("RLabelsFont", &S::RLabelsFont, &S::SetRLabelsFont);
    // Not written while it is the "i" a new series has; any other text is, the empty one too.
    b.String("ImagSymbol", &S::ImagSymbol, &S::SetImagSymbol).Always().StoredBy<S>([](const S& s) {
        return s.ImagSymbol() != QLatin1String("i");
    });
    b.Object<TChartValueList>("ResistanceValues", &S::ResistanceValues, &S::SetResistanceValues);
    b.Object<TChartValueList>("ReactanceValues", &S::ReactanceValues, &S::SetReactanceValues);
}
DUZ_IMPLEMENT_CLASS(TSmithSeries, TCustomCircledSeries)

TSmithSeries::TSmithSeries(TComponent* AOwner) : TCustomCircledSeries(AOwner), FImagSymbol(QStringLiteral("i"))
{
    XValues()->SetName(DuzMsg_SmithResistance);
    // Points stay in the order they were added, because the line follows that order. Sorting by
    // resistance would tear apart a curve that turns back.
    XValues()->SetOrder(loNone);
    YValues()->SetName(DuzMsg_SmithReactance);
    IAdjustCircleForMarks = false;
    Shadow()->SetVisible(false);
}

int TSmithSeries::AddPoint(double Resist, double React, const QString& ALabel, TColor AColor)
{
    return AddXY(Resist, React, ALabel, AColor);
}

// Computes (z - 1) / (z + 1) for z = Resist + i * React, where d is the squared length of z + 1.
// Resistance 1 with no reactance lands on the centre, 0 with 0 on the left end, and 0 with
// reactance 1 at the top: a = 1, d = 2, so the offsets are 0 and 2 * 1 / 2 = 1 radius. Y is
// subtracted because screen rows grow downwards.
void TSmithSeries::ZToPos(double Resist, double React, double AXRadius, double AYRadius, int& X, int& Y) const
{
    const double a = Resist * Resist + React * React;
    const double d = 2 * Resist + a + 1;
    // d is 0 just for resistance -1 without reactance. The factor 1 avoids the division and puts
    // that point on the centre.
    const double k = d == 0 ? 1 : 1 / d;
    X = CircleXCenter() + DuzRound(AXRadius * (a - 1) * k);
    Y = CircleYCenter() - DuzRound(AYRadius * 2 * React * k);
}

void TSmithSeries::ZToPos(double Resist, double React, int& X, int& Y) const
{
    ZToPos(Resist, React, AxisXRadius, AxisYRadius, X, Y);
}

// The inverse of ZToPos, with u and v as the offsets from the centre in radii. The centre gives c
// = 0 and d = 1, thus resistance 1 and reactance 0; the top gives c = 1 and d = 2, thus 0 and 1.
// Outside the circle c exceeds 1 and the resistance turns negative. Both axis radii must be
// nonzero, so the circle has to be laid out first.
void TSmithSeries::PosToZ(int X, int Y, double& Resist, double& React) const
{
    const double u = double(X - CircleXCenter()) / AxisXRadius;
    const double v = double(CircleYCenter() - Y) / AxisYRadius;
    const double c = u * u + v * v;
    const double d = c - 2 * u + 1;
    // The right end of the real axis is the open circuit: an infinite resistance, no
    // reactance (not the 0/0 of the formula, and not the short circuit at the left end).
    if (d == 0) {
        Resist = std::numeric_limits<double>::infinity();
        React = 0;
        return;
    }
    const double k = 1 / d;
    Resist = (1 - c) * k;
    React = 2 * v * k;
}

int TSmithSeries::CalcXPos(int ValueIndex)
{
    int x, y;
    ZToPos(GetxValue(ValueIndex), GetyValue(ValueIndex), x, y);
    return x;
}

int TSmithSeries::CalcYPos(int ValueIndex)
{
    int x, y;
    ZToPos(GetxValue(ValueIndex), GetyValue(ValueIndex), x, y);
    return y;
}

QString TSmithSeries::GetXCircleLabel(double Value) const { return FloatToStr(Value) + FImagSymbol; }

// --- settings --------------------------------------------------------------------------

TDuzPen* TSmithSeries::CCirclePen() const
{
    const TChartAxis* v = GetVertAxis();
    return v ? static_cast<TDuzPen*>(v->Grid()) : Pen();
}

void TSmithSeries::SetCCirclePen(const TDuzPen* Value)
{
    if (Value)
        CCirclePen()->Assign(Value);
}

bool TSmithSeries::CLabels() const
{
    const TChartAxis* v = GetVertAxis();
    return v ? v->Labels() : true;
}

// The switch is stored in the axis; without one the value is dropped and CLabels keeps answering
// true.
void TSmithSeries::SetCLabels(bool Value)
{
    if (TChartAxis* v = GetVertAxis())
        v->SetLabels(Value);
}

TDuzFont* TSmithSeries::CLabelsFont() const
{
    const TChartAxis* v = GetVertAxis();
    // The font of the marks stands in when there is no axis. The cast is there because this getter
    // is const and Marks() is called on a non-const series.
    return v ? v->LabelsFont() : const_cast<TSmithSeries*>(this)->Marks()->Font();
}

void TSmithSeries::SetCLabelsFont(const TDuzFont* Value)
{
    if (Value)
        CLabelsFont()->Assign(Value);
}

// The resistance counterpart of CCirclePen: the same sharing and fallback, but with the horizontal
// axis.
TDuzPen* TSmithSeries::RCirclePen() const
{
    const TChartAxis* h = GetHorizAxis();
    return h ? static_cast<TDuzPen*>(h->Grid()) : Pen();
}

void TSmithSeries::SetRCirclePen(const TDuzPen* Value)
{
    if (Value)
        RCirclePen()->Assign(Value);
}

bool TSmithSeries::RLabels() const
{
    const TChartAxis* h = GetHorizAxis();
    return h ? h->Labels() : true;
}

void TSmithSeries::SetRLabels(bool Value)
{
    if (TChartAxis* h = GetHorizAxis())
        h->SetLabels(Value);
}

TDuzFont* TSmithSeries::RLabelsFont() const
{
    const TChartAxis* h = GetHorizAxis();
    return h ? h->LabelsFont() : const_cast<TSmithSeries*>(this)->Marks()->Font();
}

void TSmithSeries::SetRLabelsFont(const TDuzFont* Value)
{
    if (Value)
        RLabelsFont()->Assign(Value);
}

void TSmithSeries::SetImagSymbol(const QString& Value)
{
    if (FImagSymbol != Value) {
        FImagSymbol = Value;
        Repaint();
    }
}

// --- drawing ---------------------------------------------------------------------------

bool TSmithSeries::IsFirstOfClass() const { return FirstActiveOfItsClass(this); }

void TSmithSeries::DoBeforeDrawValues()
{
    TCustomAxisPanel* chart = ParentChart();
    if (chart) {
        // This is a reference, so the chart's own rectangle shrinks. It must happen before the
        // base call below, so that the base works with the reduced area. Half the pen width on
        // each side makes room for the outer half of the outline.
        TRect& r = chart->ChartRect;
        if (const int w = CirclePen()->HalfWidth(); w != 0)
            r = {r.Left + w, r.Top + w, r.Right - w, r.Bottom - w};
        // Room for the labels outside the circle: a text line plus 2 pixels above and below, and
        // the width of a three-digit text left and right. The first active series alone takes it,
        // as it alone draws the labels.
        if (IsFirstOfClass() && CLabels() && chart->Canvas()) {
            TCanvas3D* canvas = chart->Canvas();
            const int h = canvas->FontHeight() + 2, w = canvas->TextWidth(QStringLiteral("360"));
            r = {r.Left + w, r.Top + h, r.Right - w, r.Bottom - h};
        }
    }
    TCustomCircledSeries::DoBeforeDrawValues();
    // Circle and grid are drawn once for all series of the class; a later one painting them again
    // would cover the lines of those before it.
    if (chart && chart->Canvas() && IsFirstOfClass()) {
        DrawCircle();
        if (chart->AxisVisible() && chart->AxisBehind())
            DrawAxis();
    }
    // Each pass starts without an open line, so the first painted point moves the pen and is not
    // joined to the last point of the previous paint.
    IFirstNonNull = false;
}

void TSmithSeries::DrawCircle()
{
    TCanvas3D* canvas = ParentChart()->Canvas();
    DrawCircleShadow();
    canvas->AssignBrush(CircleBrush(), CalcCircleBackColor(), CalcCircleBackColor());
    canvas->AssignVisiblePen(CirclePen());
    const int hw = CircleWidth() / 2, hh = CircleHeight() / 2;
    canvas->EllipseWithZ(CircleXCenter() - hw, CircleYCenter() - hh, CircleXCenter() + hw, CircleYCenter() + hh,
                         EndZ);
}

void TSmithSeries::DrawAxis()
{
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D* canvas = chart->Canvas();
    if (const TChartAxis* v = GetVertAxis(); v && v->Visible()) {
        // The circles overlap, so they are drawn hollow; a filled one would hide those before it.
        canvas->Brush()->SetStyle(bsClear);
        canvas->AssignVisiblePen(CCirclePen());
        canvas->SetBackMode(cbmTransparent);
        for (double x : {0.0, 0.1, 0.3, 0.5, 0.8, 1.0, 1.5, 2.0, 3.0, 5.0, 7.0, 10.0})
            DrawXCircle(x, CLabels());
    }
    if (const TChartAxis* h = GetHorizAxis(); h && h->Visible()) {
        canvas->Brush()->SetStyle(bsClear);
        canvas->AssignVisiblePen(RCirclePen());
        canvas->SetBackMode(cbmTransparent);
        for (double r : {0.0, 0.2, 0.5, 1.0, 2.0, 5.0, 10.0})
            DrawRCircle(r, RLabels());
    }
}

// Points of equal resistance form a circle of radius 1 / (R + 1) that touches the right end of the
// real axis. R = 0 gives the full outline, and R = 1 gives half the radius with the left edge on
// the centre. The value -1 has no such circle and would divide by zero.
void TSmithSeries::DrawRCircle(double R, bool Labels)
{
    if (R == -1)
        return;
    TCanvas3D* canvas = ParentChart()->Canvas();
    const double s = 1 / (R + 1);
    const int rx = DuzRound(AxisXRadius * s), ry = DuzRound(s * AxisYRadius);
    const int right = CircleRect().Right;
    canvas->Brush()->SetStyle(bsClear);
    canvas->Ellipse(right - 2 * rx, CircleYCenter() - ry, right, CircleYCenter() + ry);
    // The axis is used here without a null check, so a caller that asks for labels must have one,
    // as DrawAxis makes sure.
    if (!Labels || !GetHorizAxis()->Visible())
        return;
    canvas->AssignFont(RLabelsFont());
    canvas->SetTextAlign(gdi::TA_CENTER);
    canvas->SetBackMode(cbmTransparent);
    // The label stands where the circle crosses the real axis on its left side, two of its radii
    // from the right end: on the centre for R = 1.
    canvas->TextOut3D(CircleXCenter() + AxisXRadius - 2 * rx, CircleYCenter(), EndZ, FloatToStr(R));
    // The next circle is drawn with the grid pen again.
    canvas->AssignVisiblePen(RCirclePen());
}

// Points of equal reactance lie on a circle of radius 1 / X whose centre is straight above the
// right end of the axis. One call draws the arc for X and its mirror image for -X, so X is
// expected to be 0 or positive.
void TSmithSeries::DrawXCircle(double X, bool Labels)
{
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D* canvas = chart->Canvas();
    const int w = CirclePen()->HalfWidth();
    const TRect circle = CircleRect();
    // For zero reactance the circle becomes the straight real axis. It is handled apart because
    // the radius below divides by X, and it gets a single label at the left end.
    if (X == 0) {
        canvas->LineWithZ(circle.Left, CircleYCenter(), circle.Right, CircleYCenter(), MiddleZ);
        if (Labels)
            DrawXCircleLabel(circle.Left - w, CircleYCenter(), 0);
        canvas->AssignVisiblePen(CCirclePen());
        return;
    }
    int px, py, qx, qy, mx, my;
    // The part inside the outline runs from resistance 0, on the outline itself, to resistance
    // 100, which stands in for the right end that infinity would reach. For X = 2 the first point
    // is at 0.6 and 0.8 of the radii, and the arc has half the radius.
    ZToPos(0, X, px, py);
    ZToPos(100, X, qx, qy);
    ZToPos(0, -X, mx, my);
    const int bx = DuzRound(AxisXRadius / X), by = DuzRound(AxisYRadius / X);
    const int right = circle.Right;
    canvas->Brush()->SetStyle(bsClear);
    if (chart->View3D() && chart->View3DOptions()->Orthogonal()) {
        canvas->Arc(right - bx, CircleYCenter() - 2 * by, right + bx, CircleYCenter(), px, py, qx, qy, EndZ);
        // The lower arc swaps its ends, starting near the right end and finishing on the outline.
        // Both arcs thus turn the same way round; with the ends the other way the rest of the
        // circle would be meant.
        canvas->Arc(right - bx, CircleYCenter(), right + bx, CircleYCenter() + 2 * by, qx, qy, mx, my, EndZ);
    } else {
        canvas->Arc(right - bx, CircleYCenter() - 2 * by, right + bx, CircleYCenter(), px, py, qx, qy);
        canvas->Arc(right - bx, CircleYCenter(), right + bx, CircleYCenter() + 2 * by, qx, qy, mx, my);
    }
    if (!Labels)
        return;
    int lx, ly;
    // The radii are enlarged by half the outline's width, so the labels start outside the line and
    // not on it.
    ZToPos(0, X, XRadius() + w, YRadius() + w, lx, ly);
    DrawXCircleLabel(lx, ly, X);
    ZToPos(0, -X, XRadius() + w, YRadius() + w, lx, ly);
    DrawXCircleLabel(lx, ly, -X);
    // DrawXCircleLabel works on the same canvas, so the grid pen is set again for the next circle.
    canvas->AssignVisiblePen(CCirclePen());
}

void TSmithSeries::DrawXCircleLabel(int X, int Y, double Value)
{
    const TChartAxis* v = GetVertAxis();
    if (!v || !v->Visible())
        return;
    TCanvas3D* canvas = ParentChart()->Canvas();
    canvas->AssignFont(CLabelsFont());
    const int fh = canvas->FontHeight();
    const QString text = GetXCircleLabel(Value);
    // The angle is needed in degrees to decide on which side of the circle the label lies. Labels
    // in the upper half are lifted by the font height and end above their point, while those in
    // the lower half hang below it. On the left half the text is right-aligned, so it grows away
    // from the circle.
    double e = PointToAngle(X, Y) * 57.29577;
    if (e >= 360)
        e -= 360;
    if (e == 0 || e == 180)
        Y -= fh / 2;
    else if (e > 0 && e < 180)
        Y -= fh;
    if (e == 90 || e == 270)
        canvas->SetTextAlign(gdi::TA_CENTER);
    else
        canvas->SetTextAlign(e <= 90 || e >= 270 ? gdi::TA_LEFT : gdi::TA_RIGHT);
    const int half = canvas->TextWidth(QStringLiteral("0")) / 2;
    if (e == 0)
        X += half;
    else if (e == 180)
        X -= half;
    canvas->SetBackMode(cbmTransparent);
    canvas->TextOut3D(X, Y, EndZ, text);
}

// Draws the segment that ends at this point, so points must come in index order. For A, null, C, D
// with tnSkip the null closes the line, C just moves the pen and C to D is drawn; with the other
// modes an unpainted null is passed over and A is joined to C.
void TSmithSeries::DrawValue(int ValueIndex)
{
    TCanvas3D* canvas = ParentChart()->Canvas();
    if (!IsPaintedPoint(ValueIndex)) {
        // The reverse of the polar rule: skipping breaks the line, a gap is joined over.
        if (TreatNulls() == tnSkip)
            IFirstNonNull = false;
        return;
    }
    int x, y;
    ZToPos(GetxValue(ValueIndex), GetyValue(ValueIndex), x, y);
    if (!IFirstNonNull) {
        canvas->MoveTo3D(x, y, StartZ);
        IFirstNonNull = true;
        // A new line has no pen of its own yet, so its first segment sets one even if it ends in a
        // null point.
        IPenReady = false;
    } else if (x != OldX || y != OldY) {
        // A painted null point keeps the pen of the segment before it; a line that starts
        // into one takes the series colour, not whatever the canvas last drew with.
        const bool isNull = IsNull(ValueIndex);
        if (!isNull || !IPenReady) {
            if (!Pen()->Visible()) {
                canvas->Pen()->SetStyle(psClear);
            } else {
                canvas->AssignVisiblePenColor(Pen(), isNull ? SeriesColor() : CalcValueColor(ValueIndex));
                canvas->SetBackMode(cbmTransparent);
            }
            IPenReady = true;
        }
        // Starts from the remembered position and does not trust the canvas to still be there, as
        // other drawing may have moved it.
        canvas->MoveTo3D(OldX, OldY, StartZ);
        canvas->LineTo3D(x, y, StartZ);
    }
    // Updated after every painted point, also when no segment was needed, since the next segment
    // starts here.
    OldX = x;
    OldY = y;
}

int TSmithSeries::Clicked(int X, int Y)
{
    if (TCustomAxisPanel* chart = ParentChart(); chart && chart->Canvas())
        chart->Canvas()->Calculate2DPosition(X, Y, StartZ);
    const int found = TCustomCircledSeries::Clicked(X, Y);
    if (found != -1)
        return found;
    if (FirstVisibleIndex < 0 || LastVisibleIndex < FirstVisibleIndex || !Pointer()->Visible())
        return -1;
    // Misses of the base are tried against the visible pointers. The limits are exclusive: with a
    // size of 4, a click up to 3 pixels away counts. The lowest matching index wins.
    for (int i = FirstVisibleIndex; i <= LastVisibleIndex; ++i)
        if (std::abs(CalcXPos(i) - X) < Pointer()->HorizSize() && std::abs(CalcYPos(i) - Y) < Pointer()->VertSize())
            return i;
    return -1;
}

void TSmithSeries::AddSampleValues(int NumValues, bool)
{
    for (int k = 0; k < NumValues; ++k)
        AddPoint(k * 6.5 / NumValues, (RandomValue(k) + 3.8) / NumValues);
}

void TSmithSeries::PrepareForGallery()
{
    TCustomCircledSeries::PrepareForGallery();
    TCustomAxisPanel* chart = ParentChart();
    if (!chart)
        return;
    PrepareRoundGalleryChart(chart);
}

void RegisterDuzSmithUnit()
{
    RegisterDuzSeries(TSmithSeries::StaticClassInfo(), &DuzMsg_GallerySmith, &DuzMsg_GalleryExtended, 2);
}

void UnRegisterDuzSmithUnit()
{
    UnRegisterDuzSeries({&TSmithSeries::StaticClassInfo()});
}

}  // namespace duz
