/*
 * Keeps a grid in two places: the inner contour holds the real values, while the grid methods give
 * the polar series one null point per value, so both have the same count. Level settings live in
 * the inner contour; pen, brush and colours are copied into it before it draws. On drawing, the
 * polar base goes first, then the contour traces its lines and asks the polar series for the
 * screen position of each point.
 */
#include "chart/polar/DuzPolarContour.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/series/Series3D.h"

namespace duz {

DUZ_IMPLEMENT_CLASS(TPolarIso, TIsoSurfaceSeries)

TPoint TPolarIso::CalcXYPoint(const TLevelPoint& P) const
{
    return IContour ? IContour->CalcXYPoint(P) : TIsoSurfaceSeries::CalcXYPoint(P);
}

DUZ_IMPLEMENT_CLASS(TInnerContour, TContourSeries)

TInnerContour::~TInnerContour() { FParent = nullptr; }

TPointFloat TInnerContour::CalcXYPointFloat(const TLevelPoint& P) const
{
    if (!IPolar)
        return TContourSeries::CalcXYPointFloat(P);
    // The first and the last column both lie at angle 0, which closes the rings.
    const int columns = NumXValues() - 1;
    // With 5 columns the divisor is 4, so X = 0, 1 and 4 give 0, 90 and 360 degrees. A single
    // column would make the divisor 0; its points stay at angle 0.
    const float angle = columns > 0 ? float(P.X * 360 / columns) : 0.0f;
    int x, y;
    IPolar->CalcXYPosition(IPolar->AxisYRadius, IPolar->GetVertAxis(), P.Y, angle, x, y);
    return {double(x), double(y)};
}

TPoint TInnerContour::CalcXYPoint(const TLevelPoint& P) const
{
    // Polar positions are already whole pixels, so the cast loses nothing there; in the plain
    // mapping it cuts the fraction off.
    const TPointFloat f = CalcXYPointFloat(P);
    return {int(f.X), int(f.Y)};
}

TIsoSurfaceSeries* TInnerContour::CreateIso() { return new TPolarIso(this); }

void TInnerContour::DrawInto()
{
    // The chart does not list this series, so its preparation is run here by hand and must come
    // before the values are drawn.
    RecalcGetAxis();
    DoBeforeDrawChart();
    CalcFirstLastVisibleIndex();
    DrawAllValues();
}

void TPolarContourSeries::Publish(TPublisher& p)
{
    using S = TPolarContourSeries;
    auto b = p.For<S>();
    b.Boolean("AutomaticLevels", &S::AutomaticLevels, &S::SetAutomaticLevels).Default(1);
    b.Object<TContourLevels>("Levels", &S::Levels, &S::SetLevels).StoredBy<S>([](const S& s) {
        return !s.AutomaticLevels();
    });
    b.Integer("NumLevels", &S::NumLevels, &S::SetNumLevels).Default(10);
}
DUZ_IMPLEMENT_CLASS(TPolarContourSeries, TPolarSeries)

TPolarContourSeries::TPolarContourSeries(TComponent* AOwner)
    : TPolarSeries(AOwner), FContour(std::make_unique<TInnerContour>(this))
{
    SetTreatNulls(tnDontPaint);
    Pointer()->SetVisible(false);
}

TPolarContourSeries::~TPolarContourSeries() = default;

void TPolarContourSeries::SetParentChart(TCustomDuzPanel* Value)
{
    TPolarSeries::SetParentChart(Value);
    FContour->SetChart(Value);
}

bool TPolarContourSeries::AutomaticLevels() const { return FContour->AutomaticLevels(); }
void TPolarContourSeries::SetAutomaticLevels(bool Value) { FContour->SetAutomaticLevels(Value); }
TContourLevels* TPolarContourSeries::Levels() const { return FContour->Levels(); }
void TPolarContourSeries::SetLevels(const TContourLevels* Value) { FContour->SetLevels(Value); }
int TPolarContourSeries::NumLevels() const { return FContour->NumLevels(); }
void TPolarContourSeries::SetNumLevels(int Value) { FContour->SetNumLevels(Value); }

int TPolarContourSeries::AddXYZ(int X, int Z, double Y)
{
    // The polar point only keeps the count in step. Mind the argument order: the value comes last
    // here but in the middle for the contour.
    SetNull(AddPolar(0, Y));
    return FContour->AddXYZ(X, Y, Z);
}

int TPolarContourSeries::AddNullXZ(int X, int Z)
{
    AddNull();
    const int i = FContour->AddXYZ(X, 0, Z);
    FContour->SetNull(i);
    return i;
}

void TPolarContourSeries::Clear()
{
    TPolarSeries::Clear();
    FContour->Clear();
}

void TPolarContourSeries::AddValues(TChartSeries* Source)
{
    if (!dynamic_cast<TCustom3DSeries*>(Source)) {
        TPolarSeries::AddValues(Source);
        return;
    }
    FContour->AssignValues(Source);
    // Only the base's Clear will do: this class's own would also empty the contour that has just
    // been filled.
    TPolarSeries::Clear();
    for (int i = 0; i < FContour->Count(); ++i)
        SetNull(AddPolar(0, FContour->GetyValue(i)));
}

// The axes span the grid, not its values: columns for X, and for Y the contour's Z list, which
// holds the rows.
double TPolarContourSeries::MaxXValue() { return FContour->XValues()->MaxValue(); }
double TPolarContourSeries::MinXValue() { return FContour->XValues()->MinValue(); }
double TPolarContourSeries::MaxYValue() { return FContour->ZValues()->MaxValue(); }
double TPolarContourSeries::MinYValue() { return FContour->ZValues()->MinValue(); }

void TPolarContourSeries::DrawAllValues()
{
    TPolarSeries::DrawAllValues();
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas())
        return;
    PrepareContour();
    FContour->SetChart(chart);
    FContour->DrawInto();
}

void TPolarContourSeries::PrepareContour()
{
    // Copied one way on each draw, so settings made directly on the inner contour's pen or brush
    // are overwritten.
    FContour->SetColorEachPoint(ColorEachPoint());
    FContour->Pen()->Assign(Pen());
    FContour->Brush()->Assign(Brush());
    FContour->SetSeriesColor(SeriesColor());
}

void TPolarContourSeries::AddSampleValues(int NumValues, bool)
{
    // The base's own samples are thrown away by Clear; the contour is then filled with a fixed
    // size of 10, whatever NumValues says, and mirrored as null points.
    TPolarSeries::AddSampleValues(NumValues);
    Clear();
    FContour->FillSampleValues(10);
    for (int i = 0; i < FContour->Count(); ++i)
        SetNull(AddPolar(0, FContour->GetyValue(i)));
}

void RegisterDuzPolarContourUnit()
{
    RegisterDuzSeries(TPolarContourSeries::StaticClassInfo(), &DuzMsg_GalleryPolarContour, &DuzMsg_Gallery3D, 1);
}

void UnRegisterDuzPolarContourUnit()
{
    UnRegisterDuzSeries({&TPolarContourSeries::StaticClassInfo()});
}

}  // namespace duz
