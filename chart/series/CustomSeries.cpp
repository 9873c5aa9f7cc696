/*
 * Gives series drawn as lines, areas or pointers their shared settings, positions, axis ranges,
 * margins, legend symbols and hit tests. When series are stacked, PointOrigin sums the related
 * series that come earlier in the chart; the pixel positions and the axis ranges both build on
 * those sums. Smoothing replaces the series' points before a draw with interpolated ones fed from
 * the hidden FSmoothSeries, which holds the raw points, and the storing methods then turn to it or
 * to OldDataSource. Clicked relies on the visible range, so CalcFirstLastVisibleIndex has to run
 * before it.
 */
#include "chart/series/CustomSeries.h"
#include "chart/series/SeriesHover.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/canvas/Geometry.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/Chart.h"
#include "chart/engine/Legend.h"
#include "chart/engine/SeriesDraw.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/SeriesParts.h"
#include "chart/series/SmoothingFunction.h"

#include <algorithm>
#include <utility>
#include <cmath>

namespace duz {

const TEnumType TCustomSeriesStackType{"TCustomSeriesStack", {"cssNone", "cssOverlap", "cssStack", "cssStack100"}};
const TEnumType TCustomSeriesDrawStyleType{"TCustomSeriesDrawStyle", {"dsSegments", "dsAll", "dsCurve"}};

int TCustomSeries::DuzMaxPixelPosLine = 32767;

void TCustomSeries::Publish(TPublisher& p)
{
    // The descendants publish these; the class itself stays unpublished in the editor.
    (void)p;
}
DUZ_IMPLEMENT_CLASS(TCustomSeries, TCustomLineSeries)

TCustomSeries::TCustomSeries(TComponent* AOwner)
    : TCustomLineSeries(AOwner),
      FAreaBrush(std::make_unique<TDuzBrush>([this](TObject* Sender) { CanvasChanged(Sender); })),
      FAreaLinesPen(std::make_unique<TDuzPen>([this](TObject* Sender) { CanvasChanged(Sender); })),
      FEmboss(std::make_unique<TDuzEmboss>([this](TObject* Sender) { CanvasChanged(Sender); })),
      FPointer(std::make_unique<TSeriesPointerItems>(this)),
      FShadow(std::make_unique<TDuzShadow>([this](TObject* Sender) { CanvasChanged(Sender); }))
{
    FAreaBrush->InitColor(0x808080);
    FAreaBrush->SetBackColor(clDuzColor);
    FShadow->SetVisible(false);
    FEmboss->SetVisible(false);
    Brush()->SetColor(clDuzColor);
    Brush()->SetBackColor(clDuzColor);
}

TCustomSeries::~TCustomSeries()
{
    // The hidden series may still feed this one: it leaves without a refill.
    if (FSmoothSeries)
        RemoveDataSource(FSmoothSeries);
    delete FSmoothSeries;
    FSmoothSeries = nullptr;
    if (OldDataSource)
        RemoveFreeNotification(OldDataSource);
}

void TCustomSeries::Notification(TComponent* AComponent, TOperation Operation)
{
    // The earlier source may be freed while smoothing has set it aside. With the pointer cleared,
    // SmoothSeries restores the points from the hidden series instead.
    if (Operation == opRemove && AComponent == OldDataSource)
        OldDataSource = nullptr;
    TCustomLineSeries::Notification(AComponent, Operation);
}

void TCustomSeries::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TCustomSeries*>(Source)) {
        FClickableLine = s->FClickableLine;
        FClickTolerance = s->FClickTolerance;
        FDrawStyle = s->FDrawStyle;
        // Written straight to the field, so the other series in the chart keep their stacking
        // mode, unlike with SetStacked.
        FStacked = s->FStacked;
    }
    TCustomLineSeries::Assign(Source);
}

void TCustomSeries::AssignFormatting(const TChartSeries* Series)
{
    auto* s = dynamic_cast<const TCustomSeries*>(Series);
    if (!s) {
        TCustomLineSeries::AssignFormatting(Series);
        return;
    }
    FAreaBrush->Assign(s->FAreaBrush.get());
    FAreaColor = s->FAreaColor;
    FAreaLinesPen->Assign(s->FAreaLinesPen.get());
    FColorEachLine = s->FColorEachLine;
    FDark3D = s->FDark3D;
    FDrawArea = s->FDrawArea;
    FDrawLine = s->FDrawLine;
    FInflateMargins = s->FInflateMargins;
    FInvertedStairs = s->FInvertedStairs;
    FLineHeight = s->FLineHeight;
    FPointer->Assign(s->FPointer.get());
    FPointerBehind = s->FPointerBehind;
    FStairs = s->FStairs;
    if (s->FOutLine)
        OutLine()->Assign(s->FOutLine.get());
    else
        FOutLine.reset();  // the source's is the hidden default: a later read makes one
    FEmboss->Assign(s->FEmboss.get());
    FShadow->Assign(s->FShadow.get());
    // Then the base settings: value formats, axes, colour, marks, depth.
    TCustomLineSeries::AssignFormatting(Series);
}

void TCustomSeries::SetParentChart(TCustomDuzPanel* Value)
{
    TCustomLineSeries::SetParentChart(Value);
    // Overrides need the new parent as well. InternalGet returns the default pointer for an empty
    // slot, and the comparison keeps that one from being handled again.
    FPointer->SetParent(Value);
    for (int i = 0; i < FPointer->Count(); ++i)
        if (TSeriesPointer* p = FPointer->InternalGet(i); p != FPointer.get())
            p->SetParent(Value);
}

// --- settings ------------------------------------------------------------------------

void TCustomSeries::SetAreaChartBrush(const TDuzBrush* Value)
{
    if (Value)
        FAreaBrush->Assign(Value);
}

TBrushStyle TCustomSeries::AreaBrush() const { return FAreaBrush->Style(); }
void TCustomSeries::SetAreaBrush(TBrushStyle Value) { FAreaBrush->SetStyle(Value); }

void TCustomSeries::SetAreaLinesPen(const TDuzPen* Value)
{
    if (Value)
        FAreaLinesPen->Assign(Value);
}

void TCustomSeries::SetDrawStyle(TCustomSeriesDrawStyle Value)
{
    if (FDrawStyle != Value) {
        FDrawStyle = Value;
        Repaint();
    }
}

void TCustomSeries::SetEmboss(const TDuzEmboss* Value)
{
    if (Value)
        FEmboss->Assign(Value);
}

// Made on first use, so a mere read creates the pen. Code that just needs to know if there is one
// tests FOutLine directly.
TDuzPen* TCustomSeries::OutLine()
{
    if (!FOutLine)
        FOutLine = std::make_unique<TDuzHiddenPen>([this](TObject* Sender) { CanvasChanged(Sender); });
    return FOutLine.get();
}

void TCustomSeries::SetOutLine(const TDuzPen* Value)
{
    if (Value)
        OutLine()->Assign(Value);
    else
        FOutLine.reset();
}

void TCustomSeries::SetPointer(const TSeriesPointer* Value)
{
    if (Value)
        FPointer->Assign(Value);
}

void TCustomSeries::SetShadow(const TDuzShadow* Value)
{
    if (Value)
        FShadow->Assign(Value);
}

TBrushStyle TCustomSeries::LineBrush() const { return Brush()->Style(); }
void TCustomSeries::SetLineBrush(TBrushStyle Value) { Brush()->SetStyle(Value); }

TDuzGradient* TCustomSeries::GetGradient() const
{
    return Brush()->Gradient();
}

void TCustomSeries::SetGradient(const TDuzGradient* Value)
{
    if (Value)
        GetGradient()->Assign(Value);
}

// Stacking sums values across series, so related series in the chart take the same mode. They get
// it through the field, because calling SetStacked on each would start the same loop again.
void TCustomSeries::SetStacked(TCustomSeriesStack Value)
{
    if (FStacked == Value)
        return;
    FStacked = Value;
    if (TCustomAxisPanel* chart = ParentChart()) {
        for (int i = 0; i < chart->SeriesCount(); ++i) {
            TChartSeries* s = chart->Series(i);
            // Every series of this class or of an ancestor class of it.
            if (s != this && ClassInfo().InheritsFrom(s->ClassInfo()))
                if (auto* c = dynamic_cast<TCustomSeries*>(s))
                    c->FStacked = Value;
        }
    }
    Repaint();
}

void TCustomSeries::SetSmoothed(bool Value)
{
    // Changes the flag and leaves the points alone; SmoothSeries swaps them before a later draw.
    SetBooleanProperty(FSmoothed, Value);
}

// --- points --------------------------------------------------------------------------

void TCustomSeries::Clear()
{
    TCustomLineSeries::Clear();
    // SmoothSeries reads this when it next builds the hidden series: it then installs its own
    // function even if another is set.
    FDirty = true;
}

void TCustomSeries::Delete(int ValueIndex)
{
    TCustomLineSeries::Delete(ValueIndex);
    // Overrides are found by point index, so the list must lose the same index as the points.
    FPointer->Delete(ValueIndex);
}

void TCustomSeries::SwapValueIndex(int A, int B)
{
    TCustomLineSeries::SwapValueIndex(A, B);
    FPointer->Exchange(A, B);
}

// --- brushes and colours -------------------------------------------------------------

void TCustomSeries::ChangedBrush(TObject* Sender)
{
    CanvasChanged(Sender);
}

void TCustomSeries::ResetBrush()
{
    Brush()->SetStyle(bsSolid);
    Brush()->SetColor(clDuzColor);
    Brush()->SetBackColor(clDuzColor);
    SetDefaultColor();
    Repaint();
}

TColor TCustomSeries::GetAreaBrushColor(TColor AColor) const
{
    // clDuzColor stands for no area colour of its own, so the caller's colour is used; that colour
    // also wins when each point has its own.
    return ColorEachPoint() || FAreaColor == clDuzColor ? AColor : FAreaColor;
}

// --- pointers and marks --------------------------------------------------------------

TSeriesPointerStyle TCustomSeries::DoGetPointerStyle(int ValueIndex) const
{
    if (OnGetPointerStyle)
        return OnGetPointerStyle(const_cast<TCustomSeries*>(this), ValueIndex);
    return FPointer->InternalGet(ValueIndex)->Style();
}

void TCustomSeries::DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition)
{
    Marks()->ZPosition = StartZ;
    if (YMandatory() && APosition)
        Marks()->Callout()->ApplyArrowLength(APosition);
    TCustomLineSeries::DrawMark(ValueIndex, St, APosition);
}

int TCustomSeries::CalcMarkLength() const
{
    TSeriesMarks* m = const_cast<TCustomSeries*>(this)->Marks();
    return m->Callout()->Length() + m->Callout()->Distance();
}

// --- geometry and ranges -------------------------------------------------------------

TChartAxis* TCustomSeries::ValueAxis() const { return YMandatory() ? GetVertAxis() : GetHorizAxis(); }
TChartAxis* TCustomSeries::PositionAxis() const { return YMandatory() ? GetHorizAxis() : GetVertAxis(); }

// Either class may be the ancestor. Two classes that merely share a base are not related here and
// do not stack on each other.
bool TCustomSeries::SameClassOrigin(const TChartSeries* Series) const
{
    const TClassInfo& a = ClassInfo();
    const TClassInfo& b = Series->ClassInfo();
    return a.InheritsFrom(b) || b.InheritsFrom(a);
}

// Sums the values at one index over the active related series. Without SumAll it stops at this
// series and gives the height it starts from; with SumAll it goes through the whole chart and adds
// absolute values. For stacked values 2, 3 and 5 the third series gets 5 and 10. Series without a
// point at this index are passed over.
double TCustomSeries::PointOrigin(int ValueIndex, bool SumAll) const
{
    const TCustomAxisPanel* chart = ParentChart();
    if (!chart)
        return 0;
    double result = 0;
    for (int t = 0; t < chart->SeriesCount(); ++t) {
        const TChartSeries* s = chart->Series(t);
        if (!SumAll && s == this)
            break;
        if (s->Active() && SameClassOrigin(s) && ValueIndex < s->Count()) {
            const double v = s->GetOriginValue(ValueIndex);
            result += SumAll ? std::fabs(v) : v;
        }
    }
    return result;
}

// Turns a value on top of the origin into a pixel. With values 2, 3 and 5 stacked to 100, the
// second series lies at (2 + 3) * 100 / 10 = 50. A total of zero allows no percentage, so the axis
// end is returned.
int TCustomSeries::CalcStackedPos(int ValueIndex, double Value)
{
    TChartAxis* axis = ValueAxis();
    if (!axis)
        return 0;
    const double o = PointOrigin(ValueIndex, false);
    if (FStacked == cssStack)
        return std::min(axis->CalcPosValue(o + Value), axis->IEndPos);
    const double t = PointOrigin(ValueIndex, true);
    if (t != 0)
        return axis->CalcPosValue((o + Value) * 100.0 / t);
    return axis->IEndPos;
}

int TCustomSeries::GetOriginPos(int ValueIndex)
{
    // A value of 0 lands on top of the earlier series, which is where this one begins.
    if (FStacked == cssStack || FStacked == cssStack100)
        return CalcStackedPos(ValueIndex, 0);
    TChartAxis* axis = ValueAxis();
    if (!axis)
        return 0;
    if (YMandatory())
        return axis->Inverted() ? axis->IStartPos : axis->IEndPos;
    return axis->Inverted() ? axis->IEndPos : axis->IStartPos;
}

int TCustomSeries::CalcXPosValue(double Value) { return SeriesCalcXPosValue(this, Value); }
int TCustomSeries::CalcYPosValue(double Value) { return SeriesCalcYPosValue(this, Value); }

// Stacking moves points along the value axis alone, so a series with vertical values takes its
// plain position here; CalcYPos is the mirror case.
int TCustomSeries::CalcXPos(int ValueIndex)
{
    if (!YMandatory() && (FStacked == cssStack || FStacked == cssStack100))
        return CalcStackedPos(ValueIndex, XValues()->GetValue(ValueIndex));
    return SeriesCalcXPos(this, ValueIndex);
}

int TCustomSeries::CalcYPos(int ValueIndex)
{
    if (YMandatory() && (FStacked == cssStack || FStacked == cssStack100))
        return CalcStackedPos(ValueIndex, YValues()->GetValue(ValueIndex));
    return SeriesCalcYPos(this, ValueIndex);
}

// Without the any flag the starting 0 would beat real values: the maximum of -4 and -2 must be -2,
// not 0. A series with no points that count gives 0.
double TCustomSeries::CalcMinMaxValue(bool IsMin) const
{
    const TChartValueList* list = MandatoryValueList();
    bool any = false;
    double result = 0;
    for (int i = 0; i < Count(); ++i) {
        // A null point drawn as a value (nulls ignored) counts like any other.
        if (IsNull(i) && TreatNulls() != tnIgnore)
            continue;
        const double v = list->GetValue(i);
        if (!any || (IsMin ? v < result : v > result))
            result = v;
        any = true;
    }
    return result;
}

double TCustomSeries::MaxYValue()
{
    if (!YMandatory())
        return TCustomLineSeries::MaxYValue();
    if (FStacked == cssStack100)
        return 100;
    double m = CalcMinMaxValue(false);
    // The axis must reach the top of the stack, not just the largest own value: origin 4 and value
    // 3 need 7.
    if (FStacked == cssStack)
        for (int i = 0; i < Count(); ++i)
            m = std::max(m, PointOrigin(i, false) + YValues()->GetValue(i));
    return m;
}

double TCustomSeries::MinYValue()
{
    if (!YMandatory())
        return TCustomLineSeries::MinYValue();
    double m = CalcMinMaxValue(true);
    if (FStacked == cssStack)
        for (int i = 0; i < Count(); ++i)
            m = std::min(m, PointOrigin(i, false) + YValues()->GetValue(i));
    else if (FStacked == cssStack100) {
        // Shares start from 0, and only negative ones lower the minimum: a sum of -5 with a total
        // of 20 gives -25.
        m = 0;
        for (int i = 0; i < Count(); ++i) {
            const double t = PointOrigin(i, true);
            if (t != 0)
                m = std::min(m, (PointOrigin(i, false) + YValues()->GetValue(i)) * 100.0 / t);
        }
    }
    return m;
}

double TCustomSeries::MaxXValue()
{
    if (YMandatory())
        return TCustomLineSeries::MaxXValue();
    if (FStacked == cssStack100)
        return 100;
    double m = CalcMinMaxValue(false);
    if (FStacked == cssStack)
        for (int i = 0; i < Count(); ++i)
            m = std::max(m, PointOrigin(i, false) + XValues()->GetValue(i));
    return m;
}

double TCustomSeries::MinXValue()
{
    if (YMandatory())
        return TCustomLineSeries::MinXValue();
    if (FStacked == cssStack100)
        return 0;
    return CalcMinMaxValue(true);
}

void TCustomSeries::InternalCalcMargin(bool SameSide, bool Horizontal, int& A, int& B)
{
    if (Horizontal) {
        // With overrides present, the first point's pointer sets the left margin and the last
        // point's the right one; dummy takes the side that is not wanted.
        if (Count() == 0 || FPointer->Count() == 0)
            FPointer->CalcHorizMargins(A, B);
        else {
            int dummy = 0;
            FPointer->InternalGet(0)->CalcHorizMargins(A, dummy);
            dummy = 0;
            FPointer->InternalGet(Count() - 1)->CalcHorizMargins(dummy, B);
        }
    } else
        FPointer->CalcVerticalMargins(A, B);

    // Part of a wide pen lies outside the points it joins: width 4 needs 2 + 1 = 3 pixels, width 1
    // needs none, and stairs get the full width. A margin that is already larger stays.
    auto penRule = [&](const TDuzPen* pen) {
        const int w = pen->Width();
        int m = 0;
        if (FStairs)
            m = w;
        else if (w >= 2)
            m = DuzRound(w * 0.5) + 1;
        A = std::max(A, m);
        B = std::max(B, m);
    };
    if (FInflateMargins) {
        if (FDrawLine) {
            penRule(Pen());
            if (FOutLine && FOutLine->Visible()) {
                A = std::max(A, FOutLine->Width());
                B = std::max(B, FOutLine->Width());
            }
        }
        if (FDrawArea && Pen()->Visible())
            penRule(Pen());
    }
    if (HasMarks() && Marks()->Visible() && SameSide) {
        const int c = CalcMarkLength();
        if (YMandatory())
            A = std::max(B, c);
        else
            B = std::max(A, c);
    }
}

void TCustomSeries::CalcHorizMargins(int& LeftMargin, int& RightMargin)
{
    TCustomLineSeries::CalcHorizMargins(LeftMargin, RightMargin);
    InternalCalcMargin(!YMandatory(), true, LeftMargin, RightMargin);
}

void TCustomSeries::CalcVerticalMargins(int& TopMargin, int& BottomMargin)
{
    TCustomLineSeries::CalcVerticalMargins(TopMargin, BottomMargin);
    InternalCalcMargin(YMandatory(), false, TopMargin, BottomMargin);
    const TCustomAxisPanel* chart = ParentChart();
    if (FLineHeight > 0 && !FDrawArea && FInflateMargins && chart && chart->View3D())
        BottomMargin = std::max(BottomMargin, FLineHeight);
}

bool TCustomSeries::IsPointInChartRect(int ValueIndex) const
{
    const TCustomAxisPanel* chart = ParentChart();
    if (!chart)
        return false;
    auto* self = const_cast<TCustomSeries*>(this);
    // An overlap of the pointer's rectangle is enough, so a point just outside the chart still
    // passes while its pointer reaches in.
    const TRect r = RectFromCenter(self->CalcXPos(ValueIndex), self->CalcYPos(ValueIndex), FPointer->HorizSize(),
                                   FPointer->VertSize());
    return DuzRectIntersects(r, chart->ChartRect);
}

void TCustomSeries::CalcFirstLastVisibleIndex()
{
    SeriesCalcFirstLastVisibleIndex(this);
    if (FirstVisibleIndex < 0)
        return;
    const TChartValueList* pos = NotMandatoryValueList();
    const int last = Count() - 1;
    // The range grows outward in two steps on each side: first over points whose pointer still
    // reaches into the chart, then over points at the same position as the edge point. With
    // positions 1, 2, 2, 2, 3, a last index of 1 and no further pointer reaching in, it ends at 3.
    while (LastVisibleIndex < last && IsPointInChartRect(LastVisibleIndex + 1))
        ++LastVisibleIndex;
    while (LastVisibleIndex < last && pos->GetValue(LastVisibleIndex + 1) == pos->GetValue(LastVisibleIndex))
        ++LastVisibleIndex;
    while (FirstVisibleIndex > 0 && IsPointInChartRect(FirstVisibleIndex - 1))
        --FirstVisibleIndex;
    while (FirstVisibleIndex > 0 && pos->GetValue(FirstVisibleIndex - 1) == pos->GetValue(FirstVisibleIndex))
        --FirstVisibleIndex;
}

void TCustomSeries::CalcZOrder()
{
    // Stacked series share the chart's current MaxZOrder, so they lie in one plane.
    if (FStacked != cssNone) {
        if (TCustomAxisPanel* chart = ParentChart())
            IZOrder = chart->MaxZOrder;
    } else
        TCustomLineSeries::CalcZOrder();
}

int TCustomSeries::FirstDisplayedIndex() const
{
    // Drawing may run backwards, and then the first point shown is the one with the highest
    // visible index.
    return DrawValuesForward() ? FirstVisibleIndex : LastVisibleIndex;
}

int TCustomSeries::LastDisplayedIndex() const
{
    return DrawValuesForward() ? LastVisibleIndex : FirstVisibleIndex;
}

// --- smoothing -----------------------------------------------------------------------

void TCustomSeries::DoBeforeDrawChart()
{
    TCustomLineSeries::DoBeforeDrawChart();
    SmoothSeries();
}

void TCustomSeries::SmoothSeries()
{
    if (!FDrawArea && !FDrawLine)
        return;
    if (FSmoothed && !FSmoothSeries) {
        // No owner is given, so this series must delete it: see FreeSmoothSeries and the
        // destructor.
        FSmoothSeries = new TCustomSeries(nullptr);
        FSmoothSeries->IInternalUse = true;
        FSmoothSeries->ShowInEditor = false;
        FSmoothSeries->SetShowInLegend(false);
        if (!YMandatory())
            FSmoothSeries->SetHorizontal();
        // The orders are set before the points go in, so that the copy keeps them as this series
        // does.
        FSmoothSeries->XValues()->SetOrder(XValues()->Order());
        FSmoothSeries->YValues()->SetOrder(YValues()->Order());
        // The raw points must be copied before SetDataSource below, which refills this series with
        // the interpolated ones.
        for (int i = 0; i < Count(); ++i)
            FSmoothSeries->AddXY(XValues()->GetValue(i), YValues()->GetValue(i));
        // Another function already on the series is kept, and the hidden copy stays unconnected,
        // unless FDirty is set.
        if (!FunctionType() || FDirty) {
            auto* f = new TSmoothingFunction(ParentChart());
            f->SetInterpolate(true);
            f->SetFactor(8);
            OldManualData = ManualData;
            SetFunction(f);
            // The source in use so far is set aside for restoring and storing, and watched so that
            // Notification can clear it when it is freed.
            OldDataSource = DataSource();
            if (OldDataSource)
                FreeNotification(OldDataSource);
            SetDataSource(FSmoothSeries);
        }
        FDirty = false;
    } else if (!FSmoothed && FSmoothSeries && Count() > FSmoothSeries->Count()) {
        // Smoothing is undone in a fixed order: the function goes, the old source or the raw
        // points come back, and only then is the hidden series freed, because it holds those
        // points until here.
        SetFunction(nullptr);
        TComponent* old = std::exchange(OldDataSource, nullptr);
        if (old) {
            RemoveFreeNotification(old);
            SetDataSource(old);  // refills from it
        } else {
            SetDataSource(nullptr);
            // Back to the unsmoothed points, in their own order.
            const TChartListOrder xo = FSmoothSeries->XValues()->Order();
            const TChartListOrder yo = FSmoothSeries->YValues()->Order();
            // The base class's Clear is called directly, so FDirty stays as it is.
            TChartSeries::Clear();
            XValues()->SetOrder(xo);
            YValues()->SetOrder(yo);
            for (int i = 0; i < FSmoothSeries->Count(); ++i)
                AddXY(FSmoothSeries->XValues()->GetValue(i), FSmoothSeries->YValues()->GetValue(i));
            XValues()->SetModified(true);
            YValues()->SetModified(true);
        }
        FreeSmoothSeries();
        RefreshSeries();
    }
}

TComponent* TCustomSeries::StoredDataSource() const
{
    // While smoothing is active, the source in use is the hidden series, which is internal. The
    // one set aside is stored in its place.
    return SmoothingActive() ? OldDataSource : TCustomLineSeries::StoredDataSource();
}

bool TCustomSeries::IsDataStored() const
{
    // With smoothing on, the points are stored if they were manual data before it, since the
    // current ones are computed.
    if (SmoothingActive() && !OldDataSource)
        return ForceSaveData || (OldManualData && !DontSaveData);
    return TCustomLineSeries::IsDataStored();
}

void TCustomSeries::WriteData(QIODevice& Stream)
{
    // Writes the raw points; writing the interpolated ones would have them smoothed again after
    // loading.
    if (SmoothingActive() && !OldDataSource)
        FSmoothSeries->WriteData(Stream);
    else
        TCustomLineSeries::WriteData(Stream);
}

void TCustomSeries::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root)
{
    // SmoothSeries makes the smoothing function itself, so it is held back from the children
    // reported to the caller.
    const TComponent* smoothing = SmoothingActive() && FunctionType() ? SeriesFunctionComponent(FunctionType()) : nullptr;
    TCustomLineSeries::GetChildren([&](TComponent* C) {
        if (C != smoothing)
            Proc(C);
    }, Root);
}

void TCustomSeries::FreeSmoothSeries()
{
    if (FSmoothSeries) {
        FSmoothSeries->Clear();
        delete FSmoothSeries;
        FSmoothSeries = nullptr;
    }
}

// --- legend --------------------------------------------------------------------------

void TCustomSeries::LinePrepareCanvas(TCanvas3D* ACanvas, TColor AColor)
{
    const TCustomAxisPanel* chart = ParentChart();
    if (ACanvas->Monochrome())
        AColor = clWhite;
    // In 3D the symbol is a filled shape with brush and pen; in 2D it is a pen stroke and the
    // brush is cleared.
    if (chart && chart->View3D()) {
        if (Brush()->HasImage())
            ACanvas->AssignBrush(Brush(), AColor, Brush()->BackColor());
        else {
            ACanvas->Brush()->SetStyle(LineBrush());
            ACanvas->Brush()->SetColor(AColor);
        }
        ACanvas->AssignVisiblePen(Pen());
    } else {
        ACanvas->Brush()->SetStyle(bsClear);
        // With no area, no visible pointer and no visible pen the symbol would be empty, so a
        // visible copy of the pen is used. The series pen itself is not changed.
        const bool forceVisible = !FDrawArea && !FPointer->Visible() && !Pen()->Visible();
        if (forceVisible) {
            TDuzPen shown;
            shown.Assign(Pen());
            shown.SetVisible(true);
            ACanvas->AssignVisiblePenColor(&shown, AColor);
        } else
            ACanvas->AssignVisiblePenColor(Pen(), AColor);
    }
}

void TCustomSeries::DrawLegendShape(int ValueIndex, const TRect& Rect)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas())
        return;
    TCanvas3D* canvas = chart->Canvas();
    const TColor c = ValueIndex == -1 ? SeriesColor() : LegendItemColor(ValueIndex);
    TSeriesPointer* P = FPointer->InternalGet(ValueIndex);
    // The whole series' item (-1) is never the hovered point.
    auto hover = [&] { return ValueIndex >= 0 && PrepareHoverPen(this, canvas, ValueIndex); };
    auto drawLine = [&](bool AsRectangle) {
        TDuzBlend* blend = Transparency() > 0 ? canvas->BeginBlending(Rect, Transparency()) : nullptr;
        const TLegendSymbol* symbol = nullptr;
        if (auto* full = dynamic_cast<TCustomChart*>(chart))
            symbol = full->Legend() ? full->Legend()->Symbol() : nullptr;
        // hover() both tests and prepares the pen, so it is asked first. LinePrepareCanvas runs
        // only if neither the hover pen nor the legend symbol's own pen applies.
        if (!hover() && (!symbol || symbol->DefaultPen()))
            LinePrepareCanvas(canvas, Pen()->Color() == 0 ? c : Pen()->Color());
        const int half = (Rect.Bottom - Rect.Top) / 2;
        if (canvas->Pen()->Width() > half)
            canvas->Pen()->SetWidth(half);
        if (AsRectangle)
            canvas->DoRectangle(Rect);
        else {
            const int y = (Rect.Top + Rect.Bottom) / 2;
            canvas->DoHorizLine(Rect.Left, Rect.Right, y);
        }
        if (blend)
            canvas->EndBlending(blend);
    };
    auto drawSymbol = [&]() {
        TSeriesPointerStyle style = P->Style();
        TColor color = c;
        if (OnGetPointerStyle && ValueIndex != -1) {
            style = OnGetPointerStyle(this, ValueIndex);
            color = P->Brush()->Color();
        }
        DuzPointerDrawLegend(P, color, Rect, Pen()->Visible(), style);
    };
    // FPointerBehind decides just the order, as what is drawn later covers the rest. Without a
    // visible pointer, a plain line becomes a rectangle in 3D and a stroke in 2D, and other cases
    // go to the base drawing.
    if (P->Visible()) {
        if (FPointerBehind)
            drawSymbol();
        if (FDrawLine)
            drawLine(false);
        if (!FPointerBehind)
            drawSymbol();
    } else if (FDrawLine && !FDrawArea)
        drawLine(chart->View3D());
    else {
        hover();
        TChartSeries::DrawLegendShape(ValueIndex, Rect);
    }
}

// --- mouse ---------------------------------------------------------------------------

bool TCustomSeries::ClickedPointer(int ValueIndex, int tmpX, int tmpY, int X, int Y)
{
    if (DoGetPointerStyle(ValueIndex) == psNothing)
        return false;
    PreparePointer(ValueIndex);
    int h = 0, v = 0;
    FPointer->InternalGet(ValueIndex)->CalcSize(h, v);
    // The comparison is strict: with a size of 4 and no tolerance, 3 pixels off is a hit and 4 is
    // not.
    return std::abs(tmpX - X) < FClickTolerance + h && std::abs(tmpY - Y) < FClickTolerance + v;
}

bool TCustomSeries::RaiseClicked() const
{
    return TCustomLineSeries::RaiseClicked() || (FPointer->Visible() && bool(OnClickPointer));
}

void TCustomSeries::MouseDown(int ValueIndex, bool IsPointer, TDuzMouseButton Button, TDuzShiftState Shift, int X,
                              int Y)
{
    TCustomLineSeries::MouseDown(ValueIndex, IsPointer, Button, Shift, X, Y);
    TCustomAxisPanel* chart = ParentChart();
    // CancelMouse is read after the base handling, so a handler run there can stop this event.
    if (IsPointer && OnClickPointer && !(chart && chart->CancelMouse))
        OnClickPointer(this, ValueIndex, X, Y);
}

int TCustomSeries::Clicked(int X, int Y)
{
    TCustomAxisPanel* chart = ParentChart();
    // The mouse point is brought to the plane at StartZ first, since the tests below compare it
    // with 2D positions.
    if (chart && chart->View3D() && chart->Canvas())
        chart->Canvas()->Calculate2DPosition(X, Y, StartZ);
    const int base = TCustomLineSeries::Clicked(X, Y);
    if (base != -1)
        return base;
    if (FirstVisibleIndex < 0 || LastVisibleIndex < 0)
        return -1;
    const TPoint click{X, Y};
    // With a clickable line the pass starts one point early, because a segment can enter the
    // visible part from a point outside it.
    const int s = FClickableLine ? std::max(0, FirstVisibleIndex - 1) : FirstVisibleIndex;
    // Along the position axis as it is shown, whatever order the pass draws in.
    const TChartAxis* along = PositionAxis();
    const bool forward = !(along && along->Inverted());
    TPoint q{0, 0};
    int prevIndex = -1;
    int oldBottom = 0;
    const bool is3D = chart && chart->View3D();
    auto segmentHit = [&](const TPoint& p) {
        // In 3D the line is a ribbon: the segment and its copy shifted right by w and up by h
        // enclose the area to test.
        if (is3D) {
            const int w = chart->SeriesWidth3D, h = chart->SeriesHeight3D;
            return PointInPolygon(click, {p, {p.X + w, p.Y - h}, {q.X + w, q.Y - h}, q});
        }
        // Stairs are two straight pieces. From q = (10, 50) to p = (20, 30) the corner is (20,
        // 50), or (10, 30) when inverted.
        if (FStairs) {
            if (FInvertedStairs)
                return PointInLine(click, q, {q.X, p.Y}, FClickTolerance) ||
                       PointInLine(click, {q.X, p.Y}, p, FClickTolerance);
            return PointInLine(click, q, {p.X, q.Y}, FClickTolerance) ||
                   PointInLine(click, {p.X, q.Y}, p, FClickTolerance);
        }
        return PointInLine(click, p, q, FClickTolerance);
    };
    auto areaHit = [&](int i, const TPoint& p) {
        const int oi = GetOriginPos(i);
        const int oPrev = oldBottom;
        std::vector<TPoint> poly;
        if (YMandatory()) {
            // The outline runs from q to p and back along the origins. Stairs flatten both edges:
            // at the previous point's height and origin normally, at the current point's when
            // inverted.
            poly = {q, p, {p.X, oi}, {q.X, oPrev}};
            if (FStairs && !FInvertedStairs) {
                poly[1].Y = q.Y;
                poly[2].Y = oPrev;
            } else if (FStairs) {
                poly[0].Y = p.Y;
                poly[3].Y = oi;
            }
        } else {
            poly = {q, p, {oi, p.Y}, {oPrev, q.Y}};
            if (FStairs && !FInvertedStairs)
                poly[1].X = q.X;
            else if (FStairs)
                poly[0].X = p.X;
        }
        return PointInPolygon(click, poly);
    };
    auto visit = [&](int i) -> int {
        if (i >= Count())
            return -1;
        const TPoint p{CalcXPos(i), CalcYPos(i)};
        // Only areas need the origin: long line series are hit-tested without it.
        const int bottom = FDrawArea ? GetOriginPos(i) : 0;
        // The pointer is tested before the segment, so a click on the pointer of point i gives i
        // and not the point before it. A hit on a segment or area gives the point where it starts.
        if (FPointer->Visible() && ClickedPointer(i, p.X, p.Y, X, Y))
            return i;
        if (p.X == X && p.Y == Y)
            return i;
        if (FClickableLine && prevIndex != -1) {
            if (segmentHit(p) || (FDrawArea && areaHit(i, p)))
                return prevIndex;
        }
        // The next segment starts here. These three change together and after the tests, which
        // still need the previous values.
        q = p;
        oldBottom = bottom;
        prevIndex = i;
        return -1;
    };
    // The direction sets which end of a segment counts as its start, so a click on a segment gives
    // its higher index when the axis is inverted.
    if (forward) {
        for (int i = s; i <= LastVisibleIndex; ++i)
            if (const int r = visit(i); r != -1)
                return r;
    } else {
        for (int i = LastVisibleIndex; i >= s; --i)
            if (const int r = visit(i); r != -1)
                return r;
    }
    return -1;
}

}  // namespace duz
