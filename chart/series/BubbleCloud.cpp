/*
 * Turns a list of values into a cloud of touching circles, then paints, labels and hit-tests them.
 * DoBeforeDrawValues sorts the values in descending order, derives the cloud area from the axes,
 * then runs CalcCenters and, on its result, CalcBounds. The centres stay in layout coordinates,
 * while the vertical shift that centres the cloud is kept in IOffset and added by BubbleRect and
 * DrawMark. Radius gives the painted size and CalcRadius the size used for spacing, so the
 * separation shows as a gap between circles. Drawing and clicking rely on the centres left by the
 * latest layout.
 */
#include "chart/series/BubbleCloud.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzBlend.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/Geometry.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesMarks.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace duz {

// The defaults given here equal the initial field values of the class (0, 0, muPercent and 1.2)
// and have to change together with them.
void TBubbleCloudSeries::Publish(TPublisher& p)
{
    using S = TBubbleCloudSeries;
    auto b = p.For<S>();
    b.Integer("Rotation", &S::Rotation, &S::SetRotation).Default(0);
    b.Integer("Separation", &S::Separation, &S::SetSeparation).Default(0);
    b.Enum("SeparationUnits", TDuzUnitsType, &S::SeparationUnits, &S::SetSeparationUnits).Default(muPercent);
    b.Float("SizeRatio", &S::SizeRatio, &S::SetSizeRatio)
        .StoredBy<S>([](const S& s) { return s.SizeRatio() != 1.2; });
    PublishPaletteProperties(b);
}
DUZ_IMPLEMENT_CLASS(TBubbleCloudSeries, TCustom3DPaletteSeries)

TBubbleCloudSeries::TBubbleCloudSeries(TComponent* AOwner) : TCustom3DPaletteSeries(AOwner)
{
    // DrawMark computes the label position itself, so automatic positioning is off, and AutoSize
    // makes it fit the font to each bubble.
    SetTimesZOrder(1);
    HasZValues = false;
    DefaultLegend = true;
    FSizeRatio = 1.2;
    TSeriesMarks* marks = Marks();
    marks->SetAutoPosition(false);
    marks->SetAutoSize(true);
    marks->SetVisible(true);
    marks->SetTransparent(true);
    marks->Font()->SetColor(clWhite);
}

// A source of another class skips the block and goes to the base class alone. The fields are
// written directly, so no setter runs for them.
void TBubbleCloudSeries::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TBubbleCloudSeries*>(Source)) {
        FRotation = s->FRotation;
        FSeparation = s->FSeparation;
        FSeparationUnits = s->FSeparationUnits;
        FSizeRatio = s->FSizeRatio;
    }
    TCustom3DPaletteSeries::Assign(Source);
}

void TBubbleCloudSeries::SetSeparationUnits(TDuzUnits Value)
{
    if (FSeparationUnits != Value) {
        FSeparationUnits = Value;
        Repaint();
    }
}

// --- geometry -----------------------------------------------------------------------------------

double TBubbleCloudSeries::Radius(int ValueIndex) const
{
    // The value is scaled so that the largest gets 1 and the smallest keeps a visible share set by
    // FSizeRatio. With values from 10 to 30 and a ratio of 1.2, range is 20 and b is 4, so 30
    // gives 24/24 = 1 and 10 gives 4/24, about 0.17. A single point gets 1, and a zero divisor
    // gives 0 instead of a division.
    TChartValueList* y = MandatoryValueList();
    double a = 1;
    if (Count() >= 2) {
        const double minimum = y->MinValue();
        const double range = y->MaxValue() - minimum;
        const double b = range * (FSizeRatio - 1);
        a = range + b == 0 ? 0 : std::max(b + y->Value[std::size_t(ValueIndex)] - minimum, 0.0) / (range + b);
    }
    // The largest radius is a quarter of the shorter side of the area: 100 for a side of 400.
    const int side = std::min(IRect.Right - IRect.Left, IRect.Bottom - IRect.Top);
    return side * double(IScale) * 0.5 * 0.5 * a;
}

// Radius for spacing, not for painting. With a radius of 50 and a separation of 10, pixels give 60
// and percent gives 55.
float TBubbleCloudSeries::CalcRadius(int ValueIndex) const
{
    const double r = Radius(ValueIndex);
    if (FSeparationUnits == muPixels)
        return float(r + FSeparation);
    return float(r * (FSeparation * 0.01 + 1));
}

// Measured between layout centres. IOffset can be left out because it would move both points
// alike.
double TBubbleCloudSeries::Distance(int I, int J) const
{
    const TPoint& a = ICenters[std::size_t(I)];
    const TPoint& b = ICenters[std::size_t(J)];
    return DuzHypot(float(a.X - b.X), float(a.Y - b.Y));
}

// The rectangle the bubble is painted in, also used by Clicked, so the hit area follows the
// drawing. It uses Radius, without the separation.
TRect TBubbleCloudSeries::BubbleRect(int ValueIndex) const
{
    const TPoint& c = ICenters[std::size_t(ValueIndex)];
    const int h = DuzRound(Radius(ValueIndex));
    return RectFromCenter(TPoint{c.X + IOffset.X, c.Y + IOffset.Y}, h, h);
}

// An index without a centre, as before the first layout, falls back to the inherited position.
int TBubbleCloudSeries::CalcXPos(int ValueIndex)
{
    if (ValueIndex >= 0 && ValueIndex < int(ICenters.size()))
        return ICenters[std::size_t(ValueIndex)].X;
    return TCustom3DPaletteSeries::CalcXPos(ValueIndex);
}

int TBubbleCloudSeries::CalcYPos(int ValueIndex)
{
    if (ValueIndex >= 0 && ValueIndex < int(ICenters.size()))
        return ICenters[std::size_t(ValueIndex)].Y;
    return TCustom3DPaletteSeries::CalcYPos(ValueIndex);
}

int TBubbleCloudSeries::Clicked(int X, int Y)
{
    // When points were added or removed since the last layout, the centres no longer belong to the
    // indices and nothing is hit.
    if (int(ICenters.size()) != Count() || Count() == 0)
        return -1;
    // Runs from the smallest bubble to the largest, as the values are sorted in descending order,
    // so where two overlap the smaller one wins.
    for (int i = Count() - 1; i >= 0; --i)
        if (PointInEllipse(TPoint{X, Y}, BubbleRect(i)))
            return i;
    return -1;
}

// --- layout -------------------------------------------------------------------------------------

void TBubbleCloudSeries::DoBeforeDrawValues()
{
    TCustom3DPaletteSeries::DoBeforeDrawValues();
    TChartValueList* y = MandatoryValueList();
    // The sort has to come before the layout: CalcCenters puts index 0 in the middle and works
    // outward from there.
    y->SetOrder(loDescending);
    y->Sort();
    TChartAxis* h = GetHorizAxis();
    TChartAxis* v = GetVertAxis();
    if (!h || !v)
        return;
    // The area spans the full axis width and the middle half of the height. Axes of 0 to 400 and 0
    // to 300 give an area from 0 to 400 across and from 75 to 225 down.
    const int mx = (h->IStartPos + h->IEndPos) / 2, my = (v->IStartPos + v->IEndPos) / 2;
    const int hw = (h->IEndPos - h->IStartPos) / 2, hh = (v->IEndPos - v->IStartPos) / 2;
    IRect = TRect{DuzRound(mx - hw * 1.0), DuzRound(my - hh * 0.5),
                  DuzRound(mx + hw * 1.0), DuzRound(my + hh * 0.5)};
    IOffset = TPoint{0, 0};
    IScale = 1;
    CalcCenters();
    CalcBounds();
    // The layout grows to one side, so its bounds are rarely centred on the first bubble. This
    // shift brings the middle of the bounds to the middle of the area, and it needs the bounds
    // just computed.
    IOffset.Y = (IRect.Bottom + IRect.Top) / 2 - (IBounds.Bottom + IBounds.Top) / 2;
}

void TBubbleCloudSeries::CalcCenters()
{
    const int n = Count();
    // Both lists are refilled to the point count even when it is 0, so no entries of an earlier
    // layout survive.
    ICenters.assign(std::size_t(n), TPoint{0, 0});
    ITangents.assign(std::size_t(n), 0);
    if (n == 0)
        return;
    const TPoint c{(IRect.Right - IRect.Left) / 2, (IRect.Bottom - IRect.Top) / 2};
    ICenters[0] = c;
    int ref = 0;
    float ra = CalcRadius(0);
    if (n == 1)
        return;
    float rb = CalcRadius(1);
    const float d = ra + rb;
    const double theta = FRotation * std::numbers::pi / 180;
    // Rotation is measured from straight down. With d = 60, a rotation of 0 puts the second bubble
    // 60 pixels below the first, and 90 puts it 60 pixels to the right.
    ICenters[1] =
        TPoint{SaturatedAdd(c.X, DuzRound(std::sin(theta) * d)), SaturatedAdd(c.Y, DuzRound(std::cos(theta) * d))};
    for (int i = 2; i < n; ++i) {
        const float ri = CalcRadius(i);
        CalcOneCenter(i, ref, ra, rb, ri);
        // An overlap with an earlier circle makes that circle the reference, and the
        // circle is placed once more.
        if (const int j = CircleIntersect(i); j >= 0) {
            // The new reference stays in force for the circles that follow, until another overlap
            // replaces it.
            ref = j;
            ra = CalcRadius(j);
            CalcOneCenter(i, ref, ra, rb, ri);
        }
        ITangents[std::size_t(i)] = ref;
        // The circle just placed is the previous one for the next pass, matching the I - 1 that
        // CalcOneCenter reads.
        rb = ri;
    }
}

void TBubbleCloudSeries::CalcOneCenter(int I, int Ref, float Ra, float Rb, float Ri)
{
    const TPoint a = ICenters[std::size_t(Ref)];
    const TPoint b = ICenters[std::size_t(I - 1)];
    const double d = Distance(Ref, I - 1);
    // Coinciding centres give no direction and would divide by zero below, so the circle takes the
    // same place.
    if (d == 0) {
        ICenters[std::size_t(I)] = b;
        return;
    }
    // The new centre lies at distance p from the reference and q from the previous circle. t is
    // the way along the line between them to the foot of the perpendicular, and h is its height.
    // For three radii of 10 with centres (0, 0) and (0, 20), t is 10, h about 17.3 and the result
    // (17, 10).
    const double p = Ra + Ri, q = Rb + Ri;
    const double t = (p * p - q * q + d * d) / (2 * d);
    // When the two circles are too far apart for both to be touched, the difference is negative,
    // and the absolute value keeps the root real.
    const double h = std::sqrt(std::abs(p * p - t * t));
    // Sizes from a file can put a centre far beyond the chart, or make it not a number:
    // it is rounded as every coordinate is, within the int range.
    const double dx = double(b.X) - a.X, dy = double(b.Y) - a.Y;
    const TPoint foot{DuzRound(a.X + dx * t / d), DuzRound(a.Y + dy * t / d)};
    // The perpendicular is taken with the same sign each time, which keeps the spiral turning one
    // way.
    ICenters[std::size_t(I)] = TPoint{DuzRound(foot.X + dy * h / d), DuzRound(foot.Y - dx * h / d)};
}

int TBubbleCloudSeries::CircleIntersect(int I) const
{
    // Two pixels of overlap are tolerated because centres are rounded to whole pixels. Radii of 10
    // and 10 count as overlapping below a distance of 18, so a tangent pair rounded to 19.7
    // passes. The lowest overlapping index is returned, or -1.
    const float ri = CalcRadius(I);
    for (int j = 0; j < I; ++j)
        if (ri + CalcRadius(j) - 2 > Distance(j, I))
            return j;
    return -1;
}

void TBubbleCloudSeries::CalcBounds()
{
    if (Count() == 0) {
        IBounds = DuzZeroRect;
        return;
    }
    // The squares use the spacing radius, so the separation around the outer bubbles counts
    // towards the bounds.
    auto square = [this](int i) {
        const int h = DuzRound(CalcRadius(i));
        return RectFromCenter(ICenters[std::size_t(i)], h, h);
    };
    IBounds = square(0);
    for (int i = 1; i < Count(); ++i) {
        const TRect r = square(i);
        IBounds.Left = std::min(IBounds.Left, r.Left);
        IBounds.Top = std::min(IBounds.Top, r.Top);
        IBounds.Right = std::max(IBounds.Right, r.Right);
        IBounds.Bottom = std::max(IBounds.Bottom, r.Bottom);
    }
}

// --- drawing --------------------------------------------------------------------------------------

void TBubbleCloudSeries::DrawAllValues()
{
    // Calls the TChartSeries version by name, passing over any override in the classes between.
    TChartSeries::DrawAllValues();
    SaveChartRect();
}

void TBubbleCloudSeries::DrawValue(int ValueIndex)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas() || ValueIndex >= int(ICenters.size()))
        return;
    TCanvas3D* canvas = chart->Canvas();
    const bool hovered = HoverEnabled() && Selected()->HoverIndex() == ValueIndex;
    canvas->AssignVisiblePen(hovered ? Selected()->Hover()->Pen() : Pen());
    // Combines the point's colour with the alpha of the brush colour, so a translucent brush
    // applies to each bubble.
    const TColor c = ColorFrom(GetValueColor(ValueIndex), ColorAlpha(Brush()->Color()));
    canvas->AssignBrush(Brush(), c, Brush()->BackColor());
    const TRect r = BubbleRect(ValueIndex);
    // Blending is begun only for a non-zero transparency, and the null pointer otherwise tells the
    // end of the method to skip EndBlending.
    TDuzBlend* blend = Transparency() ? canvas->BeginBlending(DuzZeroRect, Transparency()) : nullptr;
    if (chart->View3D())
        canvas->EllipseWithZ(r, StartZ);
    else
        canvas->Ellipse(r.Left, r.Top, r.Right, r.Bottom);
    if (blend)
        canvas->EndBlending(blend);
}

void TBubbleCloudSeries::DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!APosition || !chart || ValueIndex >= int(ICenters.size()))
        return;
    TSeriesMarks* marks = Marks();
    if (marks->AutoSize()) {
        // The longer the text, the smaller the font: a radius of 60 with 5 characters gives size
        // 12. Empty text is kept from dividing by zero, and sizes below 1 are raised to 1.
        const double size = St.isEmpty() ? 1 : Radius(ValueIndex) / St.length();
        marks->Font()->SetSizeFloat(std::max(1.0, size));
    }
    // The font has to be assigned after its size is set and before FontHeight is read for the
    // vertical centring.
    chart->Canvas()->AssignFont3D(marks->Font());
    const TPoint& c = ICenters[std::size_t(ValueIndex)];
    APosition->LeftTop.X = c.X - APosition->Width / 2;
    APosition->LeftTop.Y = c.Y + IOffset.Y - chart->Canvas()->FontHeight() / 2;
    const TColor font = marks->Font()->Color();
    const bool same = font == GetValueColor(ValueIndex);
    // Text in the bubble's own colour could not be read, so black stands in for this call and the
    // shared marks font gets its colour back afterwards.
    if (same)
        marks->Font()->SetColor(clBlack);
    TCustom3DPaletteSeries::DrawMark(ValueIndex, St, APosition);
    if (same)
        marks->Font()->SetColor(font);
}

}  // namespace duz
