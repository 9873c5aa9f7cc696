/*
 * Draws values as arrows, where the inherited X and Y lists hold the tail and two extra lists hold
 * the head. AddArrow fills both pairs in one step, and GetArrowPoints turns them into the two
 * screen points that drawing and hit testing share. The pointer's horizontal and vertical sizes
 * serve as the arrowhead's size, so there is no separate storage for it. The axis limits take both
 * ends into account.
 */
#include "chart/points/ArrowCha.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzBlend.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/series/SeriesHover.h"

#include <algorithm>
#include <cmath>

namespace duz {

void TArrowSeries::Publish(TPublisher& p)
{
    using S = TArrowSeries;
    auto b = p.For<S>();
    // Not stored because the number is the pointer's vertical size under another name; ArrowWidth
    // likewise aliases the horizontal size.
    b.Integer("ArrowHeight", &S::ArrowHeight, &S::SetArrowHeight).NeverStored();
    b.Integer("ArrowPercent", &S::ArrowPercent, &S::SetArrowPercent).Default(50);
    b.Integer("ArrowWidth", &S::ArrowWidth, &S::SetArrowWidth).NeverStored();
    b.Object<TChartValueList>("EndXValues", [](S& s) { return s.EndXValues(); }, &S::SetEndXValues);
    b.Object<TChartValueList>("EndYValues", [](S& s) { return s.EndYValues(); }, &S::SetEndYValues);
    b.Boolean("Fill2D", &S::Fill2D, &S::SetFill2D).Default(0);
    // The start lists are the inherited X and Y lists themselves, so a change through either name
    // shows in both.
    b.Object<TChartValueList>("StartXValues", [](S& s) { return s.XValues(); },
                              [](S& s, const TChartValueList* v) { s.SetXValues(v); });
    b.Object<TChartValueList>("StartYValues", [](S& s) { return s.YValues(); },
                              [](S& s, const TChartValueList* v) { s.SetYValues(v); });
}
DUZ_IMPLEMENT_CLASS(TArrowSeries, TPointSeries)

TArrowSeries::TArrowSeries(TComponent* AOwner) : TPointSeries(AOwner)
{
    // An arrow can cross the chart while its tail lies outside the axis range, so the tail alone
    // must not decide whether it is drawn.
    CalcVisiblePoints = false;
    XValues()->SetDateTime(true);
    FEndX = new TChartValueList(this, DuzMsg_ValuesArrowEndX);
    FEndX->SetDateTime(true);
    FEndY = new TChartValueList(this, DuzMsg_ValuesArrowEndY);
    Pointer()->SetInflateMargins(false);
    Marks()->Pen()->SetVisible(false);
    Marks()->SetTransparent(true);
}

// A source of another series type leaves the head percentage and fill as they are, while the base
// formatting is copied in either case.
void TArrowSeries::AssignFormatting(const TChartSeries* Source)
{
    if (auto* s = dynamic_cast<const TArrowSeries*>(Source)) {
        FArrowPercent = s->FArrowPercent;
        FFill2D = s->FFill2D;
    }
    TPointSeries::AssignFormatting(Source);
}

void TArrowSeries::CreateSubGallery(const TSubGalleryAdd& AddSubChart) const
{
    for (const QString& caption : TPointSeries::SubGalleryNames(CanDoExtra()))
        AddSubChart(caption);
}

int TArrowSeries::ArrowHeight() const { return Pointer()->VertSize(); }
void TArrowSeries::SetArrowHeight(int Value) { Pointer()->SetVertSize(Value); }
int TArrowSeries::ArrowWidth() const { return Pointer()->HorizSize(); }
void TArrowSeries::SetArrowWidth(int Value) { Pointer()->SetHorizSize(Value); }

// Copies into the existing list, which the series keeps using; null leaves the head values
// unchanged.
void TArrowSeries::SetEndXValues(const TChartValueList* Value)
{
    if (Value)
        FEndX->Assign(Value);
}

void TArrowSeries::SetEndYValues(const TChartValueList* Value)
{
    if (Value)
        FEndY->Assign(Value);
}

int TArrowSeries::AddArrow(double X0, double Y0, double X1, double Y1, const QString& ALabel, TColor AColor)
{
    // AddXY has no parameters for the head, so both head values must be waiting in TempValue
    // before it is called.
    FEndX->TempValue = X1;
    FEndY->TempValue = Y1;
    return AddXY(X0, Y0, ALabel, AColor);
}

void TArrowSeries::GetArrowPoints(int ValueIndex, TPoint& FromPoint, TPoint& ToPoint)
{
    FromPoint = {CalcXPos(ValueIndex), CalcYPos(ValueIndex)};
    ToPoint = {GetHorizAxis()->CalcXPosValue(FEndX->GetValue(ValueIndex)),
               GetVertAxis()->CalcYPosValue(FEndY->GetValue(ValueIndex))};
}

// Both ends count whichever way the arrow points: a tail at 9 with a head at 2 gives the limits 2
// and 9.
double TArrowSeries::MaxXValue() { return std::max(TPointSeries::MaxXValue(), FEndX->MaxValue()); }
double TArrowSeries::MinXValue() { return std::min(TPointSeries::MinXValue(), FEndX->MinValue()); }
double TArrowSeries::MaxYValue() { return std::max(TPointSeries::MaxYValue(), FEndY->MaxValue()); }
double TArrowSeries::MinYValue() { return std::min(TPointSeries::MinYValue(), FEndY->MinValue()); }

void TArrowSeries::DrawValue(int ValueIndex)
{
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D* canvas = chart->Canvas();
    const TColor color = GetValueColor(ValueIndex);
    const bool filled = FFill2D || chart->View3D();
    if (filled)
        Pointer()->PrepareCanvas(canvas, color);
    else
        canvas->AssignVisiblePenColor(Pointer()->Pen(), color);
    PrepareHoverPen(this, canvas, ValueIndex);
    TPoint from, to;
    GetArrowPoints(ValueIndex, from, to);
    TDuzBlend* blend = nullptr;
    if (Transparency() > 0) {
        // A canvas with alpha support gets the zero rectangle; otherwise the arrow's outline
        // supplies the area to blend. Bounds ending at 120, 80 are widened to 121, 81.
        TRect r = DuzZeroRect;
        if (!canvas->SupportsAlpha()) {
            r = PolygonBounds(canvas->GetArrowPoints(float(FArrowPercent), from, to, Pointer()->HorizSize(),
                                                     Pointer()->VertSize(), MiddleZ));
            ++r.Right;
            ++r.Bottom;
        }
        blend = canvas->BeginBlending(r, Transparency());
    }
    canvas->Arrow(filled, from, to, Pointer()->HorizSize(), Pointer()->VertSize(), StartZ, EndZ, FArrowPercent);
    // Closes the blend begun above; blend stays null for an opaque arrow.
    if (blend)
        canvas->EndBlending(blend);
}

// Returns the lowest index that matches, or -1 for no hit or no canvas.
int TArrowSeries::Clicked(int X, int Y)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas())
        return -1;
    TCanvas3D* canvas = chart->Canvas();
    const TPoint p{X, Y};
    for (int i = 0; i < Count(); ++i) {
        TPoint from, to;
        GetArrowPoints(i, from, to);
        const TPointArray outline = canvas->GetArrowPoints(float(FArrowPercent), from, to, Pointer()->HorizSize(),
                                                           Pointer()->VertSize(), MiddleZ);
        // In 3D the whole outline is the target, and the line tests below are skipped.
        if (chart->View3D()) {
            if (!outline.empty() && PointInPolygon(p, outline))
                return i;
            continue;
        }
        if (PointInLine(p, from, to, 3))
            return i;
        // In 2D the two head edges count as well as the shaft. Index 5 needs at least six outline
        // points, so a shorter outline is tested by its shaft alone.
        if (outline.size() > 5 && (PointInLine(p, to, outline[5], 3) || PointInLine(p, to, outline[3], 3)))
            return i;
    }
    return -1;
}

void TArrowSeries::AddSampleValues(int NumValues, bool OnlyMandatory)
{
    TSeriesRandomBounds r = RandomBounds(NumValues);
    const int a = int(std::nearbyint(r.DifY));
    const int b = int(std::nearbyint(NumValues * r.StepX));
    for (int i = 0; i < NumValues; ++i) {
        const double x0 = r.tmpX + RandomValue(b);
        const double y0 = r.MinY + RandomValue(a);
        // The head is offset from its own tail, not from the range start: a tail at 107 with a
        // random step of 5 ends at 112.
        const double x1 = x0 + RandomValue(b);
        AddArrow(x0, y0, x1, y0 + RandomValue(a));
    }
}

void TArrowSeries::PrepareForGallery()
{
    TPointSeries::PrepareForGallery();
    // Existing points are dropped first, so the preview holds just the three sample arrows.
    Clear();
    FillSampleValues(3);
    Pointer()->SetHorizSize(12);
    Pointer()->SetVertSize(12);
}

// Other series types are refused, as they lack the head lists.
bool TArrowSeries::IsValidSourceOf(const TChartSeries* Value) const
{
    return dynamic_cast<const TArrowSeries*>(Value) != nullptr;
}

void RegisterArrowChaUnit()
{
    RegisterDuzSeries(TArrowSeries::StaticClassInfo(), &DuzMsg_GalleryArrow, &DuzMsg_GalleryExtended, 2);
}

}  // namespace duz
