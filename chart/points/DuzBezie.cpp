/*
 * Draws the points of a series as control points of joined Bezier curves, each curve as a run of
 * short straight segments. DrawValue hands the whole job to DrawAllValues at the first displayed
 * point, and the style decides how the points are grouped into curves. Neighbouring curves share
 * an end point, and the canvas position left by one curve is where the next starts, so the curves
 * must be drawn in order. Point symbols follow last, over the lines.
 */
#include "chart/points/DuzBezie.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzBlend.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/SeriesPointer.h"

#include <cmath>

namespace duz {

// The names stand in the order of the enum's values and must stay in step with it.
const TEnumType TBezierStyleType{"TBezierStyle", {"bsWindows", "bsBezier3", "bsBezier4"}};

void TBezierSeries::Publish(TPublisher& p)
{
    using S = TBezierSeries;
    auto b = p.For<S>();
    b.Enum("BezierStyle", TBezierStyleType, &S::BezierStyle, &S::SetBezierStyle).Default(bsWindows);
    b.Object<TDuzPen>("LinePen", &TCustomSeries::LinePen, &TCustomSeries::SetLinePen);
    b.Integer("NumBezierPoints", &S::NumBezierPoints, &S::SetNumBezierPoints).Default(32);
    b.Object<TSeriesPointer>(
        "Pointer", [](const TCustomSeries& s) -> TSeriesPointer* { return s.Pointer(); }, &TCustomSeries::SetPointer);
}
DUZ_IMPLEMENT_CLASS(TBezierSeries, TCustomSeries)

TBezierSeries::TBezierSeries(TComponent* AOwner) : TCustomSeries(AOwner) {}

void TBezierSeries::Assign(const TPersistent* Source)
{
    // The fields are copied directly, without a repaint for each. Another kind of series leaves
    // them alone and goes to the base.
    if (auto* s = dynamic_cast<const TBezierSeries*>(Source)) {
        FBezierStyle = s->FBezierStyle;
        FNumBezierPoints = s->FNumBezierPoints;
    }
    TCustomSeries::Assign(Source);
}

void TBezierSeries::SetBezierStyle(TBezierStyle Value)
{
    if (DuzSetValue(FBezierStyle, Value))
        Repaint();
}

void TBezierSeries::SetNumBezierPoints(int Value)
{
    // A count below 2 throws before the field is touched, so the old count survives.
    if (Value < 2)
        throw EDuzError(DuzMsg_LowBezierPoints);
    SetIntegerProperty(FNumBezierPoints, Value);
}

void TBezierSeries::SetSeriesColor(TColor AColor)
{
    TCustomSeries::SetSeriesColor(AColor);
    // The line has a pen of its own, which would otherwise keep its former colour.
    LinePen()->SetColor(AColor);
}

void TBezierSeries::DrawValue(int ValueIndex)
{
    // The whole chain is one drawing: the first displayed point draws it.
    if (ValueIndex == (DrawValuesForward() ? FirstVisibleIndex : LastVisibleIndex))
        DrawAllValues();
}

void TBezierSeries::DrawAllValues()
{
    TCustomAxisPanel* chart = ParentChart();
    // The check for zero points also protects the reads of p[0] below.
    if (!chart || !chart->Canvas() || Count() == 0)
        return;
    TCanvas3D* canvas = chart->Canvas();
    const bool is3D = chart->View3D();
    const int n = Count();
    std::vector<TPoint> p(static_cast<std::size_t>(n));
    // Positions are computed once, for hidden control points too, since a curve that is partly in
    // view still needs them.
    for (int i = 0; i < n; ++i)
        p[std::size_t(i)] = {CalcXPos(i), CalcYPos(i)};
    // Blending spans curves and symbols alike. It has to be closed at the end, so a return added
    // in between would leave it open.
    TDuzBlend* blend = Transparency() > 0 ? canvas->BeginBlending(DuzZeroRect, Transparency()) : nullptr;
    canvas->AssignVisiblePen(LinePen());
    canvas->Brush()->SetStyle(bsClear);
    canvas->SetBackMode(cbmTransparent);
    if (is3D)
        canvas->MoveTo3D(p[0].X, p[0].Y, StartZ);
    else
        canvas->MoveTo(p[0].X, p[0].Y);
    auto lineTo = [&](double x, double y) {
        const int ix = int(std::nearbyint(x)), iy = int(std::nearbyint(y));
        if (is3D)
            canvas->LineTo3D(ix, iy, StartZ);
        else
            canvas->LineTo(ix, iy);
    };
    // A curve through points k - degree .. k; skipped when k is past the last point.
    auto curve = [&](int k, int degree) {
        // Each call passes a k of at least degree, so with this check k - degree .. k stays inside
        // the vector.
        if (k >= n)
            return;
        // A curve has one colour, that of its last point.
        if (ColorEachPoint() && ColorEachLine())
            canvas->AssignVisiblePenColor(LinePen(), GetValueColor(k));
        const TPoint* c = &p[std::size_t(k - degree)];
        // A file may ask for any count up to the int range: billions of segments a curve
        // stop the program, and past a few thousand no screen shows a difference.
        const int steps = std::min(FNumBezierPoints, MaxBezierSegments);
        // Starts at 1 because the pen already stands on c[0]; at i == steps t is exactly 1, so the
        // curve ends on its last control point.
        for (int i = 1; i <= steps; ++i) {
            const double t = double(i) / steps, m = 1 - t;
            // For quadratic control points with X 0, 10 and 40, t = 0.5 gives 0 + 5 + 10 = 15.
            if (degree == 2)
                lineTo(c[0].X * m * m + 2 * c[1].X * m * t + c[2].X * t * t,
                       c[0].Y * m * m + 2 * c[1].Y * m * t + c[2].Y * t * t);
            else
                lineTo(c[0].X * m * m * m + 3 * c[1].X * t * m * m + 3 * c[2].X * t * t * m + c[3].X * t * t * t,
                       c[0].Y * m * m * m + 3 * c[1].Y * t * m * m + 3 * c[2].Y * t * t * m + c[3].Y * t * t * t);
        }
    };
    switch (FBezierStyle) {
    case bsWindows:
        // One quadratic curve comes first, then cubic ones: 9 points give 0-2, 2-5 and 5-8. With 4
        // points the k = 5 pass draws nothing and point 3 has no curve.
        curve(2, 2);
        for (int k = 5; k == 5 || k <= n - 1; k += 3)
            curve(k, 3);
        break;
    case bsBezier3:
        // Quadratic curves throughout: 5 points give 0-2 and 2-4, while a sixth would be left
        // without a curve.
        curve(2, 2);
        for (int k = 4; k <= n - 1; k += 2)
            curve(k, 2);
        break;
    case bsBezier4:
        // Cubic curves throughout: 7 points give 0-3 and 3-6. Fewer than 4 points draw no line at
        // all.
        curve(3, 3);
        for (int k = 6; k <= n - 1; k += 3)
            curve(k, 3);
        break;
    }
    // Symbols are drawn for points outside a complete curve as well. A null point is skipped if
    // nulls are not to be painted.
    if (Pointer()->Visible())
        for (int i = 0; i < n; ++i)
            if (!IsNull(i) || TreatNulls() != tnDontPaint)
                DrawPointer(p[std::size_t(i)].X, p[std::size_t(i)].Y, GetValueColor(i), i);
    if (blend)
        canvas->EndBlending(blend);
}

void TBezierSeries::PrepareForGallery()
{
    TCustomSeries::PrepareForGallery();
    Clear();
    // Three points are just enough for one quadratic curve, which the style set below draws.
    FillSampleValues(3);
    SetColorEachPoint(true);
    Pointer()->SetDraw3D(false);
    SetBezierStyle(bsBezier3);
}

void RegisterDuzBezieUnit()
{
    RegisterDuzSeries(TBezierSeries::StaticClassInfo(), &DuzMsg_GalleryBezier, &DuzMsg_GalleryExtended, 1);
}

void UnRegisterDuzBezieUnit()
{
    UnRegisterDuzSeries({&TBezierSeries::StaticClassInfo()});
}

}  // namespace duz
