// The chart's axes: the custom axes collection, the list of every axis by role, and the
// paging of series points.
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartPageEvent.h"

#include "chart/canvas/DuzConst.h"
#include "chart/engine/Axis.h"
#include "chart/engine/ChartException.h"
#include "chart/engine/ChartSeries.h"

#include <algorithm>

namespace duz {

// Keeps a chart's axes and works out which series points belong to the current page.
// TChartCustomAxes is a collection whose Notify joins each newly added axis to the owning chart or
// master axis. TChartAxes lists axes in order in FItems and mirrors them in FMembers for quick
// lookup, so Add and Remove must change both together; its role and visibility calls go straight
// to Chart, which must be set. TChartPage stores a page number starting at 1 and a page size,
// derives the page count from the series on demand, and CalcFirstLastPage turns these into a range
// of point indexes.
DUZ_IMPLEMENT_CLASS(TChartChangePage, TDuzEvent)
DUZ_IMPLEMENT_CLASS(TChartCustomAxes, TOwnedCollection)
DUZ_IMPLEMENT_CLASS(TChartPage, TPersistent)

// --- custom axes -----------------------------------------------------------------------

TChartCustomAxes::TChartCustomAxes(TPersistent* AOwner) : TOwnedCollection(AOwner, TChartAxis::StaticClassInfo())
{
}

TChartCustomAxes::~TChartCustomAxes()
{
    // The last axis first: each leaves the chart's list of axes from its end.
    Clear();
}

// The cast is unchecked and relies on the item class given to the constructor.
TChartAxis* TChartCustomAxes::Get(int Index) const
{
    return static_cast<TChartAxis*>(Items(Index));
}

void TChartCustomAxes::Put(int Index, const TChartAxis* Value)
{
    // Copies settings into the axis already there, so pointers to that axis stay valid.
    Get(Index)->Assign(Value);
}

TChartAxis* TChartCustomAxes::Add()
{
    return static_cast<TChartAxis*>(TOwnedCollection::Add());
}

void TChartCustomAxes::ResetScales(TChartAxis* Axis)
{
    // Axes with another master keep their range. Axis is read for its limits and must not be null.
    for (int i = 0; i < Count(); ++i)
        if (TChartAxis* a = Get(i); a->Master() == Axis)
            a->SetMinMax(Axis->Minimum(), Axis->Maximum());
}

void TChartCustomAxes::Notify(TCollectionItem* Item, TCollectionNotification Action)
{
    // Items made by the collection (Add, reading a chart) are built without a chart:
    // they join the owner's chart here. An axis built with its chart did that itself.
    if (Action != cnAdded)
        return;
    auto* axis = dynamic_cast<TChartAxis*>(Item);
    // The new item is already counted here, so exactly kMaxAxes axes are accepted and the next one
    // throws.
    if (axis && Count() > kMaxAxes) {
        // Made by the collection and of no chart yet: it goes again before anyone sees it.
        Delete(axis->Index());
        throw ChartException(QStringLiteral("A chart or axis holds at most %1 custom axes").arg(kMaxAxes));
    }
    if (!axis || axis->ParentChart())
        return;
    // The owner decides the role: under an axis the item becomes its sub-axis on the same chart,
    // under a panel it becomes a custom axis with no master. With another kind of owner it stays
    // unattached.
    if (auto* master = dynamic_cast<TChartAxis*>(GetOwner()))
        axis->InternalAttach(master->ParentChart(), master);
    else if (auto* chart = dynamic_cast<TCustomAxisPanel*>(GetOwner()))
        axis->InternalAttach(chart, nullptr);
}

// --- the axes list ---------------------------------------------------------------------

int TChartAxes::IndexOf(const TChartAxis* Axis) const
{
    // The set answers for absent axes without a scan, and guarantees that the search below finds
    // its element.
    if (!FMembers.count(Axis))
        return -1;
    const auto it = std::find(FItems.begin(), FItems.end(), Axis);
    return int(it - FItems.begin());
}

// Both in constant time for axes added and removed at the end, as a chart file's custom
// axes are when it is read and freed.
void TChartAxes::Add(TChartAxis* Axis)
{
    // The insert reports false for an axis already present, which keeps a duplicate out of the
    // ordered list.
    if (FMembers.insert(Axis).second)
        FItems.push_back(Axis);
}

void TChartAxes::Remove(const TChartAxis* Axis)
{
    if (!FMembers.erase(Axis))
        return;
    // A reverse iterator's base is one place past its element, hence the step before converting.
    // For the last of three items, base would be index 3, while the stepped one gives index 2, the
    // item to erase.
    const auto it = std::find(FItems.rbegin(), FItems.rend(), Axis);
    FItems.erase(std::next(it).base());
}

TChartAxis* TChartAxes::Left() const
{
    return Chart->LeftAxis();
}

TChartAxis* TChartAxes::Top() const
{
    return Chart->TopAxis();
}

TChartAxis* TChartAxes::Right() const
{
    return Chart->RightAxis();
}

TChartAxis* TChartAxes::Bottom() const
{
    return Chart->BottomAxis();
}

TChartDepthAxis* TChartAxes::Depth() const
{
    return Chart->DepthAxis();
}

TChartDepthAxis* TChartAxes::DepthTop() const
{
    return Chart->DepthTopAxis();
}

bool TChartAxes::Automatic() const
{
    // An empty list counts as automatic, since all_of is true when there is nothing to test.
    return std::all_of(FItems.begin(), FItems.end(), [](const TChartAxis* a) { return a->Automatic(); });
}

void TChartAxes::SetAutomatic(bool Value)
{
    for (TChartAxis* a : FItems)
        a->SetAutomatic(Value);
}

bool TChartAxes::Behind() const
{
    return Chart->AxisBehind();
}

void TChartAxes::SetBehind(bool Value)
{
    Chart->SetAxisBehind(Value);
}

bool TChartAxes::Visible() const
{
    return Chart->AxisVisible();
}

void TChartAxes::SetVisible(bool Value)
{
    Chart->SetAxisVisible(Value);
}

void TChartAxes::SetFastCalc(bool Value)
{
    // Stored before the loop, so the new setting is in place while each axis picks its conversion
    // routine again.
    IFastCalc = Value;
    for (TChartAxis* a : FItems)
        a->SetCalcPosValue();
}

TChartAxis* TChartAxes::Clicked(int X, int Y) const
{
    // Where axes overlap, the one earliest in the list wins; hidden axes are skipped.
    for (TChartAxis* a : FItems)
        if (a->Visible() && a->Clicked(X, Y))
            return a;
    return nullptr;
}

// --- paging ----------------------------------------------------------------------------

void TChartPage::Assign(const TPersistent* Source)
{
    if (const auto* p = dynamic_cast<const TChartPage*>(Source)) {
        // Fields are copied directly: the page is not clamped, and neither the broadcast nor
        // OnPageChange runs. The panel and the handler are not taken from the source.
        FAutoScale = p->FAutoScale;
        FCurrent = p->FCurrent;
        FMaxPointsPerPage = p->FMaxPointsPerPage;
        FScaleLastPage = p->FScaleLastPage;
        return;
    }
    TPersistent::Assign(Source);
}

void TChartPage::SetAutoScale(bool Value)
{
    // With a panel the change goes through it; a page object without one just stores the value.
    if (IPanel)
        IPanel->SetBooleanProperty(FAutoScale, Value);
    else
        FAutoScale = Value;
}

void TChartPage::SetScaleLastPage(bool Value)
{
    if (IPanel)
        IPanel->SetBooleanProperty(FScaleLastPage, Value);
    else
        FScaleLastPage = Value;
}

void TChartPage::SetCurrent(int Value)
{
    // Count() is at least 1, so the result is a valid page: with 3 pages, 9 becomes 3 and 0
    // becomes 1. The comparison below uses the clamped value, so asking for page 9 while on page 3
    // raises no events.
    Value = std::max(1, std::min(Value, Count()));
    if (Value == FCurrent)
        return;
    if (IPanel)
        IPanel->SetIntegerProperty(FCurrent, Value);
    else
        FCurrent = Value;
    // listeners (page navigators) are up to date before the user's handler runs
    if (IPanel)
        IPanel->BroadcastDuzEventClass<TChartChangePage>();
    if (OnPageChange)
        OnPageChange(this);
}

void TChartPage::SetMaxPointsPerPage(int Value)
{
    // Rejected before anything changes. Zero is allowed and turns paging off, leaving one page.
    if (Value < 0)
        throw ChartException(DuzMsg_MaxPointsPerPage);
    if (IPanel)
        IPanel->SetIntegerProperty(FMaxPointsPerPage, Value);
    else
        FMaxPointsPerPage = Value;
    // Larger pages can leave the current one past the end. With 100 points, going from 10 to 25
    // per page cuts 10 pages to 4, so page 10 becomes page 4 and OnPageChange runs.
    if (Count() < FCurrent)
        SetCurrent(Count());
    // the number of pages may have changed even when the current one did not
    if (IPanel)
        IPanel->BroadcastDuzEventClass<TChartChangePage>();
}

int TChartPage::Count() const
{
    if (FMaxPointsPerPage <= 0 || !IPanel || IPanel->SeriesCount() == 0)
        return 1;
    // The first series sets the paging direction for the whole chart: bottom and top axes if its
    // values run along Y, otherwise right and left.
    const bool yMandatory = IPanel->Series(0)->YMandatory();
    TChartAxis* axes[2] = {yMandatory ? IPanel->BottomAxis() : IPanel->RightAxis(),
                           yMandatory ? IPanel->TopAxis() : IPanel->LeftAxis()};
    int result = 1;
    for (TChartAxis* axis : axes) {
        int n = 0;
        // The longest active series on an axis decides its pages; shorter ones do not add to it.
        for (TChartSeries* s : IPanel->SeriesList().Items())
            if (s->Active() && s->AssociatedToAxis(axis))
                n = std::max(n, s->Count());
        // Rounds up without forming a sum that could overflow: 25 points at 10 per page give 2 + 1
        // = 3 pages. The busier of the two axes then sets the result.
        const int pages = n <= 0 ? 1 : n / FMaxPointsPerPage + (n % FMaxPointsPerPage ? 1 : 0);
        result = std::max(result, pages);
    }
    return result;
}

void TChartPage::Next()
{
    // Stops at the last page instead of wrapping round.
    if (FMaxPointsPerPage > 0 && FCurrent < Count())
        SetCurrent(FCurrent + 1);
}

void TChartPage::Previous()
{
    if (FMaxPointsPerPage > 0 && FCurrent > 1)
        SetCurrent(FCurrent - 1);
}

void CalcFirstLastPage(const TChartSeries* Series, const TChartPage& Page, int& First, int& Last)
{
    const int count = Series->Count();
    if (count == 0) {
        // Callers must check for -1 before looping, as a loop from First to Last would visit index
        // -1.
        First = Last = -1;
        return;
    }
    const int p = Page.MaxPointsPerPage();
    if (p <= 0) {
        First = 0;
        Last = count - 1;
        return;
    }
    First = p * (Page.Current() - 1);
    if (First >= count)
        First = p * std::max(0, count / p - 1);
    // For 25 points, 10 per page and page 3, First is 20 and Last starts as 29, past the end, so
    // it becomes 20 + 5 - 1 = 24. The remainder is not zero in that branch, because an evenly
    // divided count ends exactly on a page.
    Last = First + p - 1;
    if (Last >= count)
        Last = First + (count % p) - 1;
}

// Searches in collection order and returns null when there are no custom axes or none in this
// direction has an active series.
TChartAxis* TCustomAxisPanel::FirstUsedCustomAxis(bool Horizontal) const
{
    if (TChartCustomAxes* custom = CustomAxes())
        for (int i = 0; i < custom->Count(); ++i) {
            TChartAxis* axis = custom->Get(i);
            if (axis && axis->Horizontal() == Horizontal && HasActiveSeries(axis, false))
                return axis;
        }
    return nullptr;
}

}  // namespace duz
