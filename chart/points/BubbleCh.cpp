/*
 * Draws points as bubbles by resizing the one shared series pointer before each use. AddBubble
 * stores a radius with the point, CalcPointerSize turns it into pixels through the vertical axis,
 * and the virtual PreparePointer puts that size on the pointer for drawing, hit testing and the
 * visibility test. The derived class adds bubbles that may be wider than high, and widens axis
 * limits and margins so that bubbles at the edge fit.
 */
#include "chart/points/BubbleCh.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPen.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/SeriesPointer.h"

#include <algorithm>
#include <cmath>

namespace duz {

// --- custom bubble ------------------------------------------------------------------------------

void TCustomBubbleSeries::Publish(TPublisher& p)
{
    using S = TCustomBubbleSeries;
    auto b = p.For<S>();
    b.Object<TChartValueList>("RadiusValues", [](S& s) { return s.RadiusValues(); }, &S::SetRadiusValues);
}
DUZ_IMPLEMENT_CLASS(TCustomBubbleSeries, TPointSeries)

TCustomBubbleSeries::TCustomBubbleSeries(TComponent* AOwner)
    : TPointSeries(AOwner), FRadiusValues(new TChartValueList(this, DuzMsg_ValuesBubbleRadius))
{
    Pointer()->SetStyle(psCircle);
    Marks()->Pen()->SetVisible(false);
    Marks()->SetTransparent(true);
}

void TCustomBubbleSeries::SetRadiusValues(const TChartValueList* Value)
{
    if (Value)
        FRadiusValues->Assign(Value);
}

int TCustomBubbleSeries::AddBubble(double AX, double AY, double ARadius, const QString& AXLabel, TColor AColor)
{
    // Set before AddXY, which adds the point this radius goes with.
    FRadiusValues->TempValue = ARadius;
    return AddXY(AX, AY, AXLabel, AColor);
}

double TCustomBubbleSeries::CalcPointerSize(int ValueIndex) const
{
    // The radius is a length on the vertical axis, not a position, hence a size conversion rather
    // than a position one.
    return GetVertAxis()->CalcSizeValue(FRadiusValues->GetValue(ValueIndex));
}

void TCustomBubbleSeries::PreparePointer(int ValueIndex)
{
    // The size is kept both as a float and as rounded whole pixels, so all three must be set from
    // the same value.
    const double s = CalcPointerSize(ValueIndex);
    Pointer()->SetSizeFloat(float(s));
    Pointer()->ChangeHorizSize(int(std::nearbyint(s)));
    Pointer()->ChangeVertSize(int(std::nearbyint(s)));
}

void TCustomBubbleSeries::DrawValue(int ValueIndex)
{
    // The pointer still has the size of whichever point used it last, so it is prepared anew here.
    // The call is virtual and reaches the derived version.
    PreparePointer(ValueIndex);
    DrawPointer(CalcXPos(ValueIndex), CalcYPos(ValueIndex), GetValueColor(ValueIndex), ValueIndex);
}

bool TCustomBubbleSeries::ClickedPointer(int ValueIndex, int tmpX, int tmpY, int X, int Y)
{
    TSeriesPointer* p = Pointer();
    // Hit testing borrows the shared pointer: its sizes are saved, replaced by those of the tested
    // point and put back after the test, so that a mouse query leaves no trace in the pointer.
    const int h = p->HorizSize(), v = p->VertSize();
    const float f = p->SizeFloat();
    PreparePointer(ValueIndex);
    const bool hit = p->Clicked(DoGetPointerStyle(ValueIndex), {X, Y}, tmpX, tmpY);
    p->ChangeHorizSize(h);
    p->ChangeVertSize(v);
    p->SetSizeFloat(f);
    return hit;
}

bool TCustomBubbleSeries::IsValidSourceOf(const TChartSeries* Value) const
{
    // A null Value fails the cast and gives false, as does a series without radii.
    return dynamic_cast<const TCustomBubbleSeries*>(Value) != nullptr;
}

// --- bubble -------------------------------------------------------------------------------------

void TBubbleSeries::Publish(TPublisher& p)
{
    using S = TBubbleSeries;
    auto b = p.For<S>();
    b.Boolean("ColorEachPoint", &TChartSeries::ColorEachPoint, &TChartSeries::SetColorEachPoint).Default(1);
    b.Boolean("Squared", &S::Squared, &S::SetSquared).Default(1);
}
DUZ_IMPLEMENT_CLASS(TBubbleSeries, TCustomBubbleSeries)

TBubbleSeries::TBubbleSeries(TComponent* AOwner) : TCustomBubbleSeries(AOwner)
{
    // The size comes from each point's radius, not from a setting of the pointer.
    Pointer()->AllowChangeSize = false;
    SetColorEachPoint(true);
}

void TBubbleSeries::AssignFormatting(const TChartSeries* Source)
{
    // Another kind of series has no such flag, so FSquared then keeps its value and the base
    // copies what it can.
    if (auto* s = dynamic_cast<const TBubbleSeries*>(Source))
        FSquared = s->FSquared;
    TCustomBubbleSeries::AssignFormatting(Source);
}

void TBubbleSeries::PreparePointer(int ValueIndex)
{
    const double s = CalcPointerSize(ValueIndex);
    if (FSquared) {
        Pointer()->SetSizeFloat(float(s));
        Pointer()->ChangeHorizSize(int(std::nearbyint(s)));
    } else {
        // No real size: the pointer would draw every bubble round at the last one's size.
        Pointer()->SetSizeFloat(0);
        // The width is measured on the horizontal axis here: a radius of 5 may be 50 pixels wide
        // and 20 high when the axis scales differ.
        Pointer()->ChangeHorizSize(GetHorizAxis()->CalcSizeValue(RadiusValues()->GetValue(ValueIndex)));
    }
    Pointer()->ChangeVertSize(int(std::nearbyint(s)));
}

bool TBubbleSeries::IsPointInChartRect(int ValueIndex) const
{
    // A bubble partly inside the chart counts: the pointer takes its size first.
    const_cast<TBubbleSeries*>(this)->PreparePointer(ValueIndex);
    return TCustomBubbleSeries::IsPointInChartRect(ValueIndex);
}

double TBubbleSeries::MaxYValue()
{
    // The sum is checked point by point, as the highest point need not reach furthest: 10 with
    // radius 1 ends at 11, 8 with radius 5 at 13.
    double result = TCustomBubbleSeries::MaxYValue();
    for (int i = 0; i < Count(); ++i)
        result = std::max(result, GetyValue(i) + RadiusValues()->GetValue(i));
    return result;
}

double TBubbleSeries::MinYValue()
{
    double result = TCustomBubbleSeries::MinYValue();
    for (int i = 0; i < Count(); ++i)
        result = std::min(result, GetyValue(i) - RadiusValues()->GetValue(i));
    return result;
}

double TBubbleSeries::MaxRadius() const
{
    // Without points the answer is 0, and the list is not asked for a maximum.
    return Count() > 0 ? RadiusValues()->MaxValue() : 0;
}

double TBubbleSeries::MaxZValue()
{
    // A 3D bubble reaches as far in depth as its radius, so the largest radius is the limit here
    // and its negative the one in MinZValue.
    return Pointer()->Draw3D() ? MaxRadius() : TCustomBubbleSeries::MaxZValue();
}

double TBubbleSeries::MinZValue()
{
    return Pointer()->Draw3D() ? -MaxRadius() : TCustomBubbleSeries::MinZValue();
}

TDuzGradient* TBubbleSeries::GetGradient() const
{
    return Pointer()->Gradient();
}

void TBubbleSeries::RecalcAxisMargins(TChartAxis* Axis, TRect& R, bool InOut)
{
    TCustomBubbleSeries::RecalcAxisMargins(Axis, R, InOut);
    if (Count() == 0 || !Axis || !Pointer()->InflateMargins())
        return;
    TCustomAxisPanel* chart = ParentChart();
    // A series on both horizontal axes makes room on the top axis; without a chart the series' own
    // axis is taken.
    const TChartAxis* own = HorizAxis() == aBothHorizAxis && chart ? chart->TopAxis() : GetHorizAxis();
    if (Axis != own)
        return;
    const TChartAxis* v = GetVertAxis();
    // Margins grow for automatic limits alone, by the radius of the last point on the right and of
    // the first on the left. They are not summed: a margin of 12 and a radius of 30 pixels give
    // 30.
    if (Axis->AutomaticMaximum())
        R.Right = std::max(R.Right, v->CalcSizeValue(RadiusValues()->GetValue(Count() - 1)));
    if (Axis->AutomaticMinimum())
        R.Left = std::max(R.Left, v->CalcSizeValue(RadiusValues()->GetValue(0)));
}

void TBubbleSeries::DrawLegendShape(int ValueIndex, const TRect& Rect)
{
    // The shorter side of the legend box is used for both sizes, which keeps the symbol from being
    // stretched. DrawValue prepares the pointer again, so this size does not reach the chart's
    // bubbles.
    const int size = std::min(Rect.Right - Rect.Left, Rect.Bottom - Rect.Top);
    Pointer()->ChangeHorizSize(size);
    Pointer()->ChangeVertSize(size);
    TCustomBubbleSeries::DrawLegendShape(ValueIndex, Rect);
}

void TBubbleSeries::AddSampleValues(int NumValues, bool OnlyMandatory)
{
    TSeriesRandomBounds r = RandomBounds(NumValues);
    const double range = r.DifY;
    for (int i = 0; i < NumValues; ++i) {
        const double y = RandomValue(int(std::nearbyint(range)));
        // With a range of 150 and a random 5 the radius is 150 / 15 + 150 / 15 = 20. The last term
        // keeps a small bubble visible.
        AddBubble(r.tmpX + i * r.StepX, y, std::nearbyint(range / (RandomValue(15) + 10)) + range / 15);
    }
}

void TBubbleSeries::PrepareForGallery()
{
    TCustomBubbleSeries::PrepareForGallery();
    Pointer()->Gradient()->SetVisible(true);
}

void RegisterBubbleChUnit()
{
    RegisterDuzSeries(TBubbleSeries::StaticClassInfo(), &DuzMsg_GalleryBubble, &DuzMsg_GalleryStandard, 1);
}

}  // namespace duz
