/*
 * Adds, recolours, sorts and clears the points of a chart series and resolves the axes it is drawn
 * against. The Add variants end in AddXY, with the point count standing in for a coordinate the
 * caller leaves out. FMandatory and FYMandatory say whether X or Y carries the values, and adding,
 * sorting and mark shifting follow them. A null point has no flag of its own: it is a point whose
 * colour is clNone. Colour and axes each have a chosen setting and a resolved one, so a new axis
 * choice needs RecalcGetAxis before the axis pointers are read.
 */
#include "chart/engine/ChartSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzPath.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/DuzStream.h"
#include "chart/engine/ChartException.h"

#include <algorithm>

namespace duz {


// The names stand in the order of the enum values in the header, which count from 0; keep the two
// in step.
const TEnumType THorizAxisType{"THorizAxis", {"aTopAxis", "aBottomAxis", "aBothHorizAxis", "aCustomHorizAxis"}};
const TEnumType TVertAxisType{"TVertAxis", {"aLeftAxis", "aRightAxis", "aBothVertAxis", "aCustomVertAxis"}};
const TEnumType TTreatNullsStyleType{"TTreatNullsStyle", {"tnDontPaint", "tnSkip", "tnIgnore"}};

TDuzTransform* TChartSeries::Transform()
{
    // Made on the first call and owned by the series; until then SeriesTransform() returns
    // nullptr.
    if (!FTransform)
        FTransform = std::make_unique<TDuzTransform>();
    return FTransform.get();
}

void TChartSeries::Added()
{
    TCustomChartSeries::Added();
    // Only a series without an explicit colour takes a free one from the panel. FColor still holds
    // clDuzColor afterwards, so the colour stays automatic, and SetSeriesColor returns early
    // without notifying; that is why the notification is sent here.
    if (FColor == clDuzColor && ParentPanel()) {
        ChangeInternalColor(ParentPanel()->GetFreeSeriesColor(true, nullptr));
        NotifyColorChanged();
    }
    // The axis pointers are resolved before the points are reloaded, so code that runs during the
    // reload finds them set.
    RecalcGetAxis();
    CheckDataSource();
}

void TChartSeries::Removed()
{
    // The panel may still show this series' hover cursor. It is put back only if it is the current
    // one, so a cursor set by something else is left alone.
    if (auto* panel = ParentPanel(); panel && panel->Cursor() == SeriesCursor)
        panel->SetCursor(panel->OriginalCursor);
    RemoveAllLinkedSeries();
    TCustomChartSeries::Removed();
}

// --- value lists ------------------------------------------------------------------------

void TChartSeries::SetXValues(const TChartValueList* List)
{
    // The list object itself stays, so pointers obtained from XValues() remain valid; ReplaceList
    // is the call that changes the object.
    FX->Assign(List);
    Repaint();
}

void TChartSeries::SetYValues(const TChartValueList* List)
{
    FY->Assign(List);
    Repaint();
}

void TChartSeries::SetHorizontal()
{
    // Swaps the roles of the two lists, not their contents. From here on Add stores its value as
    // X, MandatoryAxis is the horizontal axis and marks move sideways.
    FMandatory = FX;
    FNotMandatory = FY;
    FYMandatory = false;
}

TChartValueList* TChartSeries::GetYValueList(const QString& AListName) const
{
    // The name is matched without regard to case. Positions 0 and 1 are not searched, and an
    // unknown name yields the mandatory list rather than nullptr, so a caller cannot detect a miss
    // from the result.
    const QString name = AListName.toUpper();
    for (int i = 2; i < FValuesList.Count(); ++i)
        if (FValuesList.Get(i)->Name().toUpper() == name)
            return FValuesList.Get(i);
    return FMandatory;
}

void TChartSeries::ReplaceList(TChartValueList* OldList, TChartValueList* NewList)
{
    // NewList is taken out before the index is looked up: if it stood in front of OldList,
    // removing it later would shift the position by one.
    FValuesList.Extract(NewList);
    const int i = FValuesList.IndexOf(OldList);
    if (i < 0)
        return;
    NewList->SetName(OldList->Name());
    FValuesList.Extract(OldList);
    FValuesList.Insert(i, NewList);
    // FX or FY and the role pointers that referred to the old list must move to the new one before
    // the old list is deleted below.
    if (OldList == FX) {
        FX = NewList;
        if (FNotMandatory == OldList)
            FNotMandatory = NewList;
        if (FMandatory == OldList)
            FMandatory = NewList;
    } else if (OldList == FY) {
        FY = NewList;
        if (FMandatory == OldList)
            FMandatory = NewList;
        if (FNotMandatory == OldList)
            FNotMandatory = NewList;
    }
    delete OldList;
}

// --- adding -------------------------------------------------------------------------------

int TChartSeries::Add(double AValue, const QString& ALabel, TColor AColor)
{
    // The missing coordinate is the point count, not the last position plus one: with the single
    // point (10, 5) stored, Add(7) passes X = 1, not 11.
    if (FYMandatory)
        return AddXY(Count(), AValue, ALabel, AColor);
    return AddXY(AValue, Count(), ALabel, AColor);
}

int TChartSeries::AddX(double AXValue, const QString& ALabel, TColor AColor)
{
    return AddXY(AXValue, Count(), ALabel, AColor);
}

int TChartSeries::AddY(double AYValue, const QString& ALabel, TColor AColor)
{
    return AddXY(Count(), AYValue, ALabel, AColor);
}

int TChartSeries::AddNull(const QString& ALabel)
{
    // The point keeps a real value, DefaultNull; only the colour clNone makes it null.
    // SetNull(index, false) therefore brings that value back into view.
    return Add(DefaultNull, ALabel, clNone);
}

int TChartSeries::AddNull(double Value)
{
    return Add(Value, QString(), clNone);
}

int TChartSeries::AddNullXY(double X, double Y, const QString& ALabel)
{
    return AddXY(X, Y, ALabel, clNone);
}

int TChartSeries::AddArray(const std::vector<double>& Values)
{
    // The update level is held over the whole loop, so the refresh comes once, from the outermost
    // EndUpdate, instead of after each point.
    BeginUpdate();
    for (double v : Values)
        Add(v, QString(), clDuzColor);
    EndUpdate();
    return int(Values.size());
}

int TChartSeries::AddArray(const std::vector<int>& Values)
{
    BeginUpdate();
    for (int v : Values)
        Add(v, QString(), clDuzColor);
    EndUpdate();
    return int(Values.size());
}

int TChartSeries::AddArray(const std::vector<double>& XValues, const std::vector<double>& YValues)
{
    // The Y array must be as long as the X one; a shorter one adds only the pairs it has.
    const std::size_t n = std::min(XValues.size(), YValues.size());
    BeginUpdate();
    for (std::size_t i = 0; i < n; ++i)
        AddXY(XValues[i], YValues[i]);
    EndUpdate();
    return int(n);
}

// --- deleting -----------------------------------------------------------------------------

void TChartSeries::Clear()
{
    // Reset before the lists are emptied, so that handlers and listeners called below do not find
    // a visible range pointing at removed points.
    FirstVisibleIndex = -1;
    LastVisibleIndex = -1;
    ClearLists();
    if (OnClearValues)
        OnClearValues(this);
    NotifyValue(veClear, 0);
    // A function with series of its own (the other band, a signal line) empties them too.
    if (FFunction)
        SeriesFunctionClear(FFunction);
    // A panel that is being destroyed must not be asked to paint again.
    if (Active() && ParentPanel() && !(ParentPanel()->ComponentState() & csDestroying))
        Repaint();
}

// --- values -------------------------------------------------------------------------------

void TChartSeries::SetXValue(int Index, double Value)
{
    // Writes straight into the list's storage, so the list has to be marked as modified
    // separately. Index must name an existing point.
    FX->Value[std::size_t(Index)] = Value;
    FX->SetModified(true);
    Repaint();
}

void TChartSeries::SetYValue(int Index, double Value)
{
    FY->Value[std::size_t(Index)] = Value;
    FY->SetModified(true);
    Repaint();
}

TColor TChartSeries::GetValueColor(int ValueIndex) const
{
    // A point's own colour wins unless it is clDuzColor, which means "none set". The colour list
    // may be missing or shorter than the point list; such points fall through to the series
    // colour, or to the palette when each point is coloured by its index.
    if (FColors && ValueIndex >= 0 && ValueIndex < int(FColors->size())) {
        const TColor c = (*FColors)[std::size_t(ValueIndex)];
        if (c != clDuzColor)
            return c;
    }
    if (!FColorEachPoint)
        return SeriesColor();
    if (ParentPanel())
        return ParentPanel()->GetDefaultColor(ValueIndex);
    return duz::GetDefaultColor(ValueIndex);
}

void TChartSeries::SetValueColor(int ValueIndex, TColor AColor)
{
    // Without a colour list every point already has the default colour, so no list is allocated
    // just to say so.
    if (!FColors && AColor == clDuzColor)
        return;
    while (ValueIndex >= Count())
        AddNull(QString());
    if (!FColors)
        FColors = std::make_unique<std::vector<TColor>>(std::size_t(Count()), clDuzColor);
    if (int(FColors->size()) <= ValueIndex)
        FColors->resize(std::size_t(ValueIndex + 1), clDuzColor);
    (*FColors)[std::size_t(ValueIndex)] = AColor;
    NotifyColorChange(ValueIndex);
}

bool TChartSeries::IsNull(int ValueIndex) const
{
    return GetValueColor(ValueIndex) == clNone;
}

void TChartSeries::SetNull(int ValueIndex, bool Null)
{
    SetValueColor(ValueIndex, Null ? clNone : clDuzColor);
}

double TChartSeries::GetMarkValue(int ValueIndex) const
{
    return FMandatory->GetValue(ValueIndex);
}

double TChartSeries::MaxXValue()
{
    return FX->MaxValue();
}
double TChartSeries::MinXValue()
{
    return FX->MinValue();
}
double TChartSeries::MaxYValue()
{
    return FY->MaxValue();
}
double TChartSeries::MinYValue()
{
    return FY->MinValue();
}

// --- colours ------------------------------------------------------------------------------

void TChartSeries::SetSeriesColor(TColor AColor)
{
    // Reached from ChangeInternalColor, which stores the colour in ISeriesColor first: the
    // automatic colour then matches and FColor stays clDuzColor. Without this test a palette
    // colour would turn into an explicit one.
    if (FColor == clDuzColor && AColor == ISeriesColor)
        return;
    if (FColor != AColor) {
        FColor = AColor;
        Repaint();
    }
    ISeriesColor = FColor;
    NotifyColorChanged();
}

void TChartSeries::NotifyColorChanged()
{
    if (ParentPanel())
        ParentPanel()->BroadcastSeriesEvent(this, seChangeColor);
    RepaintDesigner();
}

void TChartSeries::ChangeInternalColor(TColor AColor)
{
    // The order matters: SetSeriesColor compares against ISeriesColor to recognise an automatic
    // colour. A series that already has an explicit colour gets that colour replaced.
    ISeriesColor = AColor;
    SetSeriesColor(AColor);
}

void TChartSeries::SetDefaultColor()
{
    // An automatic series keeps the palette colour it already has.
    if (FColor == clDuzColor)
        return;
    FColor = clDuzColor;
    ISeriesColor = clDuzColor;
    if (ParentPanel())
        ParentPanel()->ColorPaletteChanged();
    Repaint();
}

void TChartSeries::SetColorEachPoint(bool Value)
{
    FColorEachPoint = Value;
    // The index -1 stands for no single point, as the change concerns the whole series.
    NotifyColorChange(-1);
}

void TChartSeries::ColorRange(TChartValueList* AValueList, double FromValue, double ToValue, TColor AColor)
{
    for (int i = 0; i < Count(); ++i) {
        const double v = AValueList->GetValue(i);
        // Both ends belong to the range: with values 1, 5 and 10, the range 5 to 10 colours the
        // last two. Nulls are skipped because a new colour would overwrite clNone and make them
        // ordinary points.
        if (v >= FromValue && v <= ToValue && !IsNull(i))
            SetValueColor(i, AColor);
    }
    Repaint();
}

// --- axes ---------------------------------------------------------------------------------

void TChartSeries::RecalcGetAxis()
{
    auto* panel = ParentPanel();
    if (!panel) {
        FGetHorizAxis = FGetVertAxis = nullptr;
        return;
    }
    // The bottom axis is the fallback: it also serves aBothHorizAxis, and aCustomHorizAxis while
    // no custom axis is set. The left axis plays the same part below.
    FGetHorizAxis = panel->GetBottomAxis();
    if (FHorizAxis == aTopAxis)
        FGetHorizAxis = panel->GetTopAxis();
    else if (FHorizAxis == aCustomHorizAxis && FCustomHorizAxis)
        FGetHorizAxis = FCustomHorizAxis;
    FGetVertAxis = panel->GetLeftAxis();
    if (FVertAxis == aRightAxis)
        FGetVertAxis = panel->GetRightAxis();
    else if (FVertAxis == aCustomVertAxis && FCustomVertAxis)
        FGetVertAxis = FCustomVertAxis;
}

void TChartSeries::SetHorizAxis(THorizAxis Value)
{
    if (FHorizAxis == Value)
        return;
    FHorizAxis = Value;
    // Leaving the custom setting drops the custom axis, except during loading, where a custom axis
    // that was read earlier must survive.
    if (Value != aCustomHorizAxis && !(ComponentState() & csLoading))
        FCustomHorizAxis = nullptr;
    RecalcGetAxis();
    Repaint();
}

void TChartSeries::SetVertAxis(TVertAxis Value)
{
    if (FVertAxis == Value)
        return;
    FVertAxis = Value;
    if (Value != aCustomVertAxis && !(ComponentState() & csLoading))
        FCustomVertAxis = nullptr;
    RecalcGetAxis();
    Repaint();
}

void TChartSeries::SetCustomHorizAxis(TChartAxis* Value)
{
    FCustomHorizAxis = Value;
    // Passing nullptr selects the bottom axis, even for a series that was on the top axis before.
    FHorizAxis = Value ? aCustomHorizAxis : aBottomAxis;
    RecalcGetAxis();
    Repaint();
}

void TChartSeries::SetCustomVertAxis(TChartAxis* Value)
{
    FCustomVertAxis = Value;
    FVertAxis = Value ? aCustomVertAxis : aLeftAxis;
    RecalcGetAxis();
    Repaint();
}

bool TChartSeries::AssociatedToAxis(const TChartAxis* Axis) const
{
    if (!UseAxis() || !Axis)
        return false;
    auto* panel = ParentPanel();
    if (!panel)
        return false;
    // The depth axis is tested first and belongs to any series that uses axes, whatever its
    // horizontal and vertical choices.
    if (panel->IsDepthAxis(Axis))
        return true;
    if (panel->IsAxisHorizontal(Axis))
        return FHorizAxis == aBothHorizAxis || Axis == FGetHorizAxis;
    return FVertAxis == aBothVertAxis || Axis == FGetVertAxis;
}

TChartValueList* TChartSeries::ValueListOfAxis(const TChartAxis* Axis) const
{
    // An associated axis implies a panel in the base implementation, which is why the panel is
    // used below without a test.
    if (!AssociatedToAxis(Axis))
        return nullptr;
    return ParentPanel()->IsAxisHorizontal(Axis) ? FX : FY;
}

void TChartSeries::SetZOrder(int Value)
{
    if (FZOrder != Value) {
        FZOrder = Value;
        Repaint();
    }
    // -1 means automatic: GetZOrder then returns IZOrder, which starts again at 0 until a row is
    // calculated. SetZOrder(3) makes both fields 3.
    IZOrder = FZOrder == -1 ? 0 : FZOrder;
}

void TChartSeries::SetDepth(int Value)
{
    SetIntegerProperty(FDepth, Value);
}

void TChartSeries::SetValueFormat(const QString& Value)
{
    SetStringProperty(FValueFormat, Value);
}

void TChartSeries::SetPercentFormat(const QString& Value)
{
    SetStringProperty(FPercentFormat, Value);
}

void TChartSeries::SetTransparency(int Value)
{
    SetIntegerProperty(FTransparency, Value);
}

void TChartSeries::SetTreatNulls(TTreatNullsStyle Value)
{
    if (FTreatNulls == Value)
        return;
    FTreatNulls = Value;
    Repaint();
}

// --- lazily created parts -------------------------------------------------------------------

std::vector<TChartSeries*>& TChartSeries::LinkedSeries()
{
    if (!FLinkedSeries)
        FLinkedSeries = std::make_unique<std::vector<TChartSeries*>>();
    return *FLinkedSeries;
}

// --- ordering -----------------------------------------------------------------------------

void TChartSeries::CheckOrder()
{
    bool changed = false;
    if (FMandatory->Order() != loNone) {
        FMandatory->Sort();
        // Without a source of its own the other list holds plain positions, which are filled anew
        // after the sort; sourced values are left as they are.
        if (FNotMandatory->ValueSource().isEmpty())
            FNotMandatory->FillSequence();
        changed = true;
    }
    // Runs second, so when both lists have an order, this one decides the final arrangement.
    if (FNotMandatory->Order() != loNone) {
        FNotMandatory->Sort();
        changed = true;
    }
    if (changed)
        Repaint();
}

void TChartSeries::SortByLabels(TChartListOrder Order)
{
    if (Order == loNone)
        return;
    // CompareLabelIndex reads the direction from this field, so it must be set before the sort and
    // is cleared after it. The sort works on indexes 0 to Count() - 1 and exchanges whole points
    // through SwapValueIndex.
    ILabelOrder = Order;
    DuzSort(
        0, Count() - 1, [this](int a, int b) { return CompareLabelIndex(a, b); },
        [this](int a, int b) { SwapValueIndex(a, b); });
    ILabelOrder = loNone;
    FNotMandatory->FillSequence();
    Repaint();
}

int TChartSeries::CompareLabelIndex(int A, int B) const
{
    QString a = FLabels.GetLabel(A);
    QString b = FLabels.GetLabel(B);
    if (FLabels.CaseSensitive() && a.toLower() != b.toLower()) {
        a = a.toLower();
        b = b.toLower();
    }
    const int c = QString::compare(a, b, Qt::CaseSensitive);
    // The comparison may return any negative or positive number; it is reduced to -1, 0 or 1, and
    // the sign is turned for descending order.
    const int result = c < 0 ? -1 : (c > 0 ? 1 : 0);
    return ILabelOrder == loDescending ? -result : result;
}

TPoint TChartSeries::MarkOverlap(int ValueIndex, const TRect& R1, const TRect& R2) const
{
    // R1 moves to the side of R2 it already leans to. With R1 from 10 to 30 and R2 from 20 to 40,
    // the shift is 20 - 30 = -10, so R1 ends at 20 where R2 begins. With R1 starting at 25 it is
    // 40 - 25 = 15, just past R2. Equal starts take the second case.
    if (FYMandatory)
        return R1.Top < R2.Top ? TPoint{0, R2.Top - R1.Bottom} : TPoint{0, R2.Bottom - R1.Top};
    return R1.Left < R2.Left ? TPoint{R2.Left - R1.Right, 0} : TPoint{R2.Right - R1.Left, 0};
}


}  // namespace duz
