// The bar series' hit test by bar style, the placement of their marks and their gallery
// variants.
#include "chart/series/BarSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/Geometry.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/TextShape.h"

#include <algorithm>

namespace duz {

namespace {

// The convex hull of a few points (monotone chain), counter-clockwise.
std::vector<TPoint> Hull(std::vector<TPoint> P)
{
    // The chain below needs the points sorted by X and then Y. Fewer than three points have no
    // area and go back as they are, merely sorted.
    std::sort(P.begin(), P.end(), [](const TPoint& a, const TPoint& b) { return a.X < b.X || (a.X == b.X && a.Y < b.Y); });
    if (P.size() < 3)
        return P;
    // Positive for a turn one way, negative for the other and 0 for points in line. The products
    // are taken in double so that large pixel differences don't overflow an int.
    auto cross = [](const TPoint& o, const TPoint& a, const TPoint& b) {
        return double(a.X - o.X) * (b.Y - o.Y) - double(a.Y - o.Y) * (b.X - o.X);
    };
    std::vector<TPoint> h(2 * P.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < P.size(); ++i) {
        // Dropping on zero as well removes points in the middle of a straight edge, and repeated
        // points with them.
        while (k >= 2 && cross(h[k - 2], h[k - 1], P[i]) <= 0)
            --k;
        h[k++] = P[i];
    }
    // The way back starts at the next to last point. The limit t keeps it from taking away corners
    // that the first pass has settled.
    for (std::size_t i = P.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(h[k - 2], h[k - 1], P[i - 1]) <= 0)
            --k;
        h[k++] = P[i - 1];
    }
    // The second pass ends on the point the first one began with, so the last entry is a repeat
    // and is cut off.
    h.resize(k - 1);
    return h;
}

// GetOriginPos is reached through the two concrete classes, so the type is asked here; a series of
// neither class gets pixel 0.
int OriginPixel(TCustomBarSeries* S, int ValueIndex)
{
    if (auto* v = dynamic_cast<TBarSeries*>(S))
        return v->GetOriginPos(ValueIndex);
    if (auto* h = dynamic_cast<THorizBarSeries*>(S))
        return h->GetOriginPos(ValueIndex);
    return 0;
}

}  // namespace

// Both directions are reduced to a span across the bar and a span along it, so each style is
// tested once. Shaped styles build a polygon, project it when the chart is 3D and test P against
// that; what is left ends in a box test.
bool TCustomBarSeries::InternalClicked(int ValueIndex, const TPoint& P)
{
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D* canvas = chart ? chart->Canvas() : nullptr;
    const bool is3D = chart && chart->View3D() && canvas;
    const bool vertical = YMandatory();
    // Across: a0..a1; along: lo (smaller pixel) .. hi.
    const int a0 = vertical ? CalcXPos(ValueIndex) : CalcYPos(ValueIndex);
    const int a1 = a0 + IBarSize;
    const int end = vertical ? CalcYPos(ValueIndex) : CalcXPos(ValueIndex);
    const int origin = OriginPixel(this, ValueIndex);
    const int lo = std::min(end, origin), hi = std::max(end, origin);
    const int across = vertical ? P.X : P.Y;
    // This quick way out holds in the flat view alone: projection can move a 3D bar outside its
    // flat strip.
    if (!is3D && (across < a0 || across > a1))
        return false;
    // A point given as (across, along) in screen coordinates.
    auto pt = [&](int Across, int Along) { return vertical ? TPoint{Across, Along} : TPoint{Along, Across}; };
    auto project = [&](TPoint Q, int Z) { return is3D ? canvas->Calculate3DPosition(Q.X, Q.Y, Z) : Q; };
    const int midA = a0 + IBarSize / 2;
    // For vertical bars the base of a pyramid is at the lower end on screen (hi); for
    // horizontal bars at the left (lo).
    const int base = vertical ? hi : lo, apex = vertical ? lo : hi;
    switch (FBarStyle) {
    case bsPyramid:
    case bsCone:
    case bsInvPyramid:
    case bsInvCone: {
        const bool inv = FBarStyle == bsInvPyramid || FBarStyle == bsInvCone;
        const int b = inv ? apex : base, t = inv ? base : apex;
        // The two base corners lie on the front plane and the tip in the middle of the depth, so
        // in 3D the triangle follows the tip as the view turns.
        const TPoint p0 = project(pt(a0, b), StartZ), p1 = project(pt(a1, b), StartZ),
                     p2 = project(pt(midA, t), MiddleZ);
        return PointInPolygon(P, {p0, p1, p2});
    }
    case bsArrow:
    case bsInvArrow: {
        TPoint from = pt(midA, base), to = pt(midA, apex);
        if (FBarStyle == bsInvArrow)
            std::swap(from, to);
        TPointArray poly = TDuzCanvas::GetArrowPoints(50, from, to, IBarSize, IBarSize / 2);
        // The outline is worked out in flat coordinates first and projected point by point
        // afterwards, so the arrow keeps its proportions before the view is applied.
        for (TPoint& q : poly)
            q = project(q, MiddleZ);
        return PointInPolygon(P, poly);
    }
    case bsDiamond: {
        const int midL = (lo + hi) / 2;
        std::vector<TPoint> d{project(pt(midA, lo), StartZ), project(pt(a1, midL), StartZ),
                              project(pt(midA, hi), StartZ), project(pt(a0, midL), StartZ)};
        return PointInPolygon(P, d);
    }
    default:
        break;
    }
    // The outline of a projected box is the hull of its eight corners, whatever the rotation. A 3D
    // ellipse is tested as this box too, because its own test comes later and serves the flat
    // view.
    if (is3D) {
        std::vector<TPoint> corners;
        for (int z : {StartZ, EndZ})
            for (int a : {a0, a1})
                for (int l : {lo, hi})
                    corners.push_back(canvas->Calculate3DPosition(pt(a, l).X, pt(a, l).Y, z));
        return PointInPolygon(P, Hull(corners));
    }
    if (FBarStyle == bsEllipse)
        return PointInEllipse(P, OrientRectangle(pt(a0, lo).X, pt(a0, lo).Y, pt(a1, hi).X, pt(a1, hi).Y));
    const int along = vertical ? P.Y : P.X;
    // Both ends count, so a bar of zero length can still be hit on its single line of pixels.
    return along >= lo && along <= hi;
}

// Moves the position made for the point to suit the bar and lets the base class draw it. Without a
// position there is nothing to move, and the base gets the call unchanged.
void TCustomBarSeries::DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition)
{
    if (!APosition) {
        TChartSeries::DrawMark(ValueIndex, St, APosition);
        return;
    }
    TSeriesMarks* marks = Marks();
    TMarksCallout* callout = marks->Callout();
    const int h = IBarSize / 2;
    int L = callout->Length() + callout->Distance();
    TSeriesMarkPosition& P = *APosition;
    const bool vertical = YMandatory();
    const bool autoPos = marks->AutoPosition();
    if (!FMarksOnBar) {
        const int origin = OriginPixel(this, ValueIndex);
        if (vertical) {
            if (origin < P.ArrowFrom.Y) {  // a bar hanging down: the mark below it
                // All moves below subtract L, so a negative L pushes the mark down. With a length
                // of 20, a distance of 0 and a height of 14, L becomes -34 and the top lands 34
                // pixels under the bar's end instead of 20 above it.
                L = -L - P.Height;
                P.ArrowFrom.Y += callout->Distance();
            } else
                P.ArrowFrom.Y -= callout->Distance();
            P.LeftTop.X += h;
            P.LeftTop.Y -= L;
            P.ArrowTo.X += h;
            P.ArrowTo.Y -= L;
            P.ArrowFrom.X += h;
        } else {
            // The same turn for a bar growing left: its mark must clear its own width as well as
            // the callout, so that the right edge of the mark faces the bar.
            const bool left = P.ArrowFrom.X < origin;
            if (left)
                L = -L - P.Width;
            P.LeftTop.X += L + P.Width / 2;
            P.LeftTop.Y += h + P.Height / 2;
            P.ArrowTo.X += L;
            P.ArrowTo.Y += h;
            P.ArrowFrom.Y += h;
            P.ArrowFrom.X += left ? -callout->Distance() : callout->Distance();
        }
    } else {
        // A mark on its bar has no arrow: it stays hidden. Only the automatic moving is
        // switched off just for this mark.
        marks->Arrow()->SetVisible(false);
        marks->SetAutoPosition(false);
        // Top and Right are the value end here and Bottom and Left the origin, not the smaller and
        // larger pixel. The placements below depend on that when the axis is inverted.
        const TRect R = CalcBarBounds(ValueIndex);
        const int a = marks->MarksAngle();
        // Transparent marks keep their text margins off the bar's end.
        if (FMarksLocation != mlCenter && marks->Transparent())
            marks->Margins()->Calculate(P.Width, P.Height, 4 * marks->Font()->Size());
        const TRect margins = marks->Margins()->ILast;
        if (vertical) {
            P.LeftTop.X += h;
            const bool inverted = GetVertAxis() && GetVertAxis()->Inverted();
            int t = a == 90 ? margins.Left : a == 270 ? margins.Right : 0;
            // Turned text takes its width along the bar while the box keeps its own height. With
            // width 40, height 14 and margin 3 at 90 degrees, t is 3 + 13 = 16, which puts the
            // box's centre 16 + 7 = 23 pixels from the end: the margin plus half the width.
            t = (a != 0 && a != 360) ? t + (P.Width - P.Height) / 2 : P.Height / 2;
            switch (FMarksLocation) {
            case mlCenter:
                P.LeftTop.Y = (R.Top + (R.Bottom - R.Top) / 2) - ((a == 90 || a == 270) ? P.Width : P.Height) / 2;
                break;
            case mlEnd:
                // On an inverted axis the value end is the lower one on screen, so going into the
                // bar means going up, and the mark's own height has to be taken off too.
                P.LeftTop.Y = inverted ? R.Top - t - P.Height : R.Top + t;
                break;
            case mlStart:
                P.LeftTop.Y = inverted ? R.Bottom + t : R.Bottom - t - P.Height;
                break;
            }
        } else {
            P.LeftTop.Y += h + P.Height / 2;
            const bool inverted = GetHorizAxis() && GetHorizAxis()->Inverted();
            const int t = (a == 0 || a == 360) ? margins.Left : a == 180 ? margins.Right : 0;
            switch (FMarksLocation) {
            case mlCenter:
                P.LeftTop.X = (R.Left + R.Right) / 2 - P.Width / 2;
                break;
            // The same rule sideways: the mark goes inward from the value end, which lies at the
            // left on an inverted axis.
            case mlEnd:
                P.LeftTop.X = inverted ? R.Right + t : R.Right - t - P.Width;
                break;
            case mlStart:
                P.LeftTop.X = inverted ? R.Left - t - P.Width : R.Left + t;
                break;
            }
        }
    }
    TChartSeries::DrawMark(ValueIndex, St, APosition);
    // Automatic moving was switched off for a mark on its bar; it must come back before the next
    // mark is drawn.
    marks->SetAutoPosition(autoPos);
}

// The order is tied to SetSubGallery, which takes the index into this list: 1 to 4 change the look
// and 5 to 9 the layout.
QStringList TCustomBarSeries::SubGalleryNames()
{
    return {DuzMsg_Normal, DuzMsg_Colors,   DuzMsg_Pyramid,              DuzMsg_Ellipse, DuzMsg_InvPyramid,
            DuzMsg_Stack,  DuzMsg_Stack100, QStringLiteral("Self Stacked"), DuzMsg_Sides,   DuzMsg_SideAll};
}

// Index 0 changes nothing. Indexes 1 to 4 return at once; from 5 on the multi-bar mode is set, and
// a lone series first gets a companion, because one series can't show how bars stand together.
void TCustomBarSeries::SetSubGallery(TCustomBarSeries* Series, int Index)
{
    switch (Index) {
    case 1: Series->SetColorEachPoint(true); return;
    case 2: Series->SetBarStyle(bsPyramid); return;
    case 3: Series->SetBarStyle(bsEllipse); return;
    case 4: Series->SetBarStyle(bsInvPyramid); return;
    default: break;
    }
    if (Index < 5)
        return;
    TCustomAxisPanel* chart = Series->ParentChart();
    if (chart && chart->SeriesCount() == 1) {
        // A companion so that the layout variant shows.
        auto prepare = [](TCustomBarSeries* S) {
            S->FillSampleValues(2);
            S->SetColorEachPoint(false);
            if (S->HasMarks())
                S->Marks()->SetVisible(false);
        };
        prepare(Series);
        auto* other = dynamic_cast<TCustomBarSeries*>(CreateObject(Series->ClassInfo(), Series->Owner()));
        if (other) {
            // Unique among the components of the companion's own owner.
            TComponent* owner = Series->Owner() ? Series->Owner() : chart->Owner();
            int n = 1;
            // Takes the first free number: with Series1 and Series2 present the companion becomes
            // Series3. Without an owner there is nothing to clash with, and the number stays 1.
            while (owner && owner->FindComponent(QStringLiteral("Series%1").arg(n)))
                ++n;
            other->SetName(QStringLiteral("Series%1").arg(n));
            other->SetTitle(QString());
            other->SetParentChart(chart);
            prepare(other);
            other->Brush()->Gradient()->SetVisible(true);
            other->SetBarWidthPercent(Series->BarWidthPercent());
            // The companion is in the chart by now, and the recursion relies on this: the count is
            // no longer 1, so no third series is made.
            SetSubGallery(other, Index);
        }
    }
    // In the order of the gallery names from index 5 on, so Index - 5 picks the mode: 7 gives
    // mbSelfStack.
    static const TMultiBar modes[] = {TMultiBar::mbStacked, TMultiBar::mbStacked100, TMultiBar::mbSelfStack,
                                      TMultiBar::mbSide, TMultiBar::mbSideAll};
    // Beyond the layouts the series base has no variant of its own.
    if (Index <= 9)
        Series->SetMultiBar(modes[Index - 5]);
}

int TCustomBarSeries::NumSampleValues() const
{
    const TCustomAxisPanel* chart = ParentChart();
    if (!chart || chart->SeriesCount() <= 1)
        return 6;
    // Takes the point count of the first other bar series that has points, so that sample bars
    // fill the same slots. An empty neighbour is passed over.
    for (int i = 0; i < chart->SeriesCount(); ++i) {
        const TChartSeries* s = chart->Series(i);
        if (s != this && dynamic_cast<const TCustomBarSeries*>(s) && s->Count() > 0)
            return s->Count();
    }
    return 6;
}

void TCustomBarSeries::PrepareForGallery()
{
    TChartSeries::PrepareForGallery();
    SetBarWidthPercent(85);
    SetBarStyle(bsRectGradient);
    Brush()->Gradient()->SetVisible(true);
    // SetMultiBar hands the mode on to the chart's other series of this class as well, not just to
    // this one.
    SetMultiBar(TMultiBar::mbNone);
    SetDarkPen(130);
}

}  // namespace duz
