/*
 * Keeps blocks, pictures and child series in step with the points of a series, each list indexed
 * like the points. A list may be shorter than the series: blocks and pictures fill gaps with null
 * slots when they grow, and stay empty while nothing is set. The free functions near the end pass
 * point events on to the lists and hold range checks that the plain delete methods leave to their
 * callers. Detail children feed the other way: Calculate reduces the values of one child to the
 * number its parent point shows. Freeing follows ownership: blocks by their owner, pictures by
 * OwnsPictures, children outright.
 */
#include "chart/engine/SeriesCompanions.h"

#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/DuzPath.h"
#include "chart/canvas/DuzPen.h"
#include "chart/engine/ChartSeries.h"
#include "platform/sys/ScopeExit.h"

#include <algorithm>

namespace duz {


// The names follow the order of the enumerators; a new aggregate goes in at the same position in
// both.
const TEnumType TDetailAggregateType{"TDetailAggregate", {"daSum", "daCount", "daAverage", "daMin", "daMax"}};

// --- TVisualsList -------------------------------------------------------------------------

TVisualsList::~TVisualsList()
{
    Clear();
}

// Frees only a block the series owns, such as a clone made by GetVisual. A block with another
// owner is merely forgotten, since its owner will free it.
void TVisualsList::FreeSlot(TVisualBlock* Block)
{
    if (Block && Block->Owner() == Series)
        delete Block;
}

// Creates on demand: an empty slot or an index past the end gets a clone of the template, which is
// stored, so asking for a block can grow the list and repaint the series. Without a template, or
// for a negative index, the answer is nullptr.
TVisualBlock* TVisualsList::GetVisual(int ValueIndex)
{
    if (ValueIndex >= 0 && ValueIndex < Count() && FItems[std::size_t(ValueIndex)])
        return FItems[std::size_t(ValueIndex)];
    if (!FTemplate || ValueIndex < 0)
        return nullptr;
    // With the series as its owner, the clone passes the test in FreeSlot and is freed with its
    // slot.
    auto* clone = dynamic_cast<TVisualBlock*>(CreateObject(FTemplate->ClassInfo(), Series));
    if (!clone)
        return nullptr;
    clone->Assign(FTemplate);
    SetVisual(ValueIndex, clone);
    return clone;
}

void TVisualsList::SetVisual(int ValueIndex, TVisualBlock* AVisual)
{
    if (ValueIndex < Count()) {
        auto*& slot = FItems[std::size_t(ValueIndex)];
        // Setting the block that is already there must not free it.
        if (slot != AVisual)
            FreeSlot(slot);
        slot = AVisual;
    } else if (AVisual) {
        // Slots between the old end and the new block stay null: with 2 items, setting index 5
        // resizes to 6 and leaves 2 to 4 empty. A null past the end is ignored, as a missing slot
        // already means no block.
        FItems.resize(std::size_t(ValueIndex + 1), nullptr);
        FItems[std::size_t(ValueIndex)] = AVisual;
    }
    if (Series)
        Series->Repaint();
}

void TVisualsList::InsertVisual(int ValueIndex, TVisualBlock* AVisual)
{
    // A series without blocks keeps an empty list however many points are inserted.
    if (!AVisual && FItems.empty())
        return;
    // The insert position must not lie past the end: with 1 item and ValueIndex 3 the list is
    // padded to 3, and the insert then makes it 4.
    if (int(FItems.size()) < ValueIndex)
        FItems.resize(std::size_t(ValueIndex), nullptr);
    FItems.insert(FItems.begin() + ValueIndex, AVisual);
}

// Index must be within the list; the SeriesPointDeleted overload for visuals checks that first.
void TVisualsList::DeleteVisual(int Index)
{
    FreeSlot(FItems[std::size_t(Index)]);
    FItems.erase(FItems.begin() + Index);
}

void TVisualsList::Exchange(int A, int B)
{
    // Either point may lie past the end, so the list grows to hold both: swapping 1 and 4 in a
    // list of 2 resizes it to 5, and the block of point 1 moves to 4.
    const int n = std::max(A, B) + 1;
    if (int(FItems.size()) < n)
        FItems.resize(std::size_t(n), nullptr);
    std::swap(FItems[std::size_t(A)], FItems[std::size_t(B)]);
}

void TVisualsList::Clear()
{
    for (auto* b : FItems)
        FreeSlot(b);
    FItems.clear();
}

void TVisualsList::SetTemplate(TVisualBlock* Value)
{
    if (FTemplate == Value)
        return;
    if (FTemplate && Series)
        FTemplate->RemoveFreeNotification(Series);
    // The series is registered with the new template, and unregistered from the old one, so that
    // it is told when the template is destroyed.
    FTemplate = Value;
    if (FTemplate && Series)
        FTemplate->FreeNotification(Series);
    // Blocks cloned from the old template go; GetVisual clones the new one as points ask again.
    Clear();
}

// Shares the block pointers instead of copying them: blocks owned by the source's series stay its
// own, and FreeSlot here passes them over. Source is not const because its GetVisual may create
// missing clones.
void TVisualsList::Assign(TVisualsList& Source)
{
    Clear();
    for (int i = 0; i < Source.Count(); ++i)
        InsertVisual(i, Source.GetVisual(i));
}

// Nothing in this program assigns the edit hook, so here editing does nothing.
void TVisualsList::Edit(int Index)
{
    if (!DuzOnEditVisual)
        return;
    TCustomAxisPanel* chart = Series ? Series->ParentChart() : nullptr;
    // Index -1 edits the template itself. An accepted edit drops the blocks, so that they are
    // cloned again with the new settings.
    if (Index == -1) {
        if (FTemplate && DuzOnEditVisual(chart, FTemplate))
            Clear();
        return;
    }
    TVisualBlock* block = GetVisual(Index);
    if (block && DuzOnEditVisual(chart, block) && Series)
        Series->Repaint();
}

// --- TSeriesDetail ------------------------------------------------------------------------

TSeriesDetail::~TSeriesDetail()
{
    // The list is emptied before any child is deleted, so a call to Remove during a deletion
    // cannot disturb the loop.
    auto items = std::move(FItems);
    for (auto* s : items) {
        s->ParentSeries = nullptr;
        delete s;
    }
}

int TSeriesDetail::IndexOf(const TChartSeries* Series) const
{
    auto it = std::find(FItems.begin(), FItems.end(), Series);
    return it == FItems.end() ? -1 : int(it - FItems.begin());
}

void TSeriesDetail::Remove(TChartSeries* Series)
{
    FItems.erase(std::remove(FItems.begin(), FItems.end(), Series), FItems.end());
}

void TSeriesDetail::Delete(int Index)
{
    auto* s = FItems[std::size_t(Index)];
    // Unlisted and detached from the parent before the delete, so the dying child is no longer
    // reachable through this list.
    FItems.erase(FItems.begin() + Index);
    s->ParentSeries = nullptr;
    delete s;
}

// Makes a child of the parent's own class, falling back to a plain TChartSeries when that class
// cannot be created as a series. The child is appended, so its index is the old Count().
TChartSeries* TSeriesDetail::CreateNew()
{
    auto* s = dynamic_cast<TChartSeries*>(CreateObject(FParent->ClassInfo(), FParent));
    if (!s)
        s = new TChartSeries(FParent);
    s->ManualData = true;
    s->ParentSeries = FParent;
    FItems.push_back(s);
    return s;
}

// Reduces one child's list to one number. The values 2, 4 and 9 give 15 for daSum, 3 for daCount,
// 5 for daAverage, 2 for daMin and 9 for daMax.
double TSeriesDetail::Calculate(TChartValueList* ValueList) const
{
    const int n = ValueList->Count();
    // An empty child counts as 0; this also guards the division and the read of the first value
    // below.
    if (n == 0)
        return 0;
    switch (FAggregate) {
    case daCount:
        return n;
    case daSum:
    case daAverage: {
        double sum = 0;
        for (int i = 0; i < n; ++i)
            sum += ValueList->GetValue(i);
        return FAggregate == daSum ? sum : sum / n;
    }
    case daMin:
    case daMax: {
        double r = ValueList->GetValue(0);
        for (int i = 1; i < n; ++i) {
            const double v = ValueList->GetValue(i);
            if (FAggregate == daMin ? v < r : v > r)
                r = v;
        }
        return r;
    }
    }
    return 0;
}

void TSeriesDetail::ReCalculate()
{
    FParent->BeginUpdate();
    // Runs on every way out, exceptions included, so that BeginUpdate is always matched.
    const ScopeExit done([this] {
        FParent->Repaint();
        FParent->EndUpdate();
    });
    // Children without a point get one labelled with their title; its 0 is a placeholder that the
    // loop below overwrites.
    while (FParent->Count() < Count())
        FParent->Add(0, FItems[std::size_t(FParent->Count())]->Title(), clDuzColor);
    auto* list = FParent->MandatoryValueList();
    for (int i = 0; i < Count(); ++i)
        list->SetValue(i, Calculate(FItems[std::size_t(i)]->MandatoryValueList()));
}

void TSeriesDetail::SetAggregate(TDetailAggregate Value)
{
    if (FAggregate == Value)
        return;
    FAggregate = Value;
    ReCalculate();
}

// --- TDuzPictureList ----------------------------------------------------------------------

TDuzPicture* TDuzPictureList::Get(int ValueIndex) const
{
    if (ValueIndex < 0 || ValueIndex >= Count())
        return nullptr;
    return List[std::size_t(ValueIndex)];
}

void TDuzPictureList::Put(int ValueIndex, TDuzPicture* APicture)
{
    if (ValueIndex < Count()) {
        auto*& slot = List[std::size_t(ValueIndex)];
        // Putting back the same picture must not delete it.
        if (OwnsPictures && slot != APicture)
            delete slot;
        slot = APicture;
    } else if (APicture) {
        List.resize(std::size_t(ValueIndex + 1), nullptr);
        List[std::size_t(ValueIndex)] = APicture;
    }
    if (Series)
        Series->Repaint();
}

void TDuzPictureList::Insert(int ValueIndex, TDuzPicture* APicture)
{
    if (!APicture && List.empty())
        return;
    if (int(List.size()) < ValueIndex)
        List.resize(std::size_t(ValueIndex), nullptr);
    List.insert(List.begin() + ValueIndex, APicture);
}

void TDuzPictureList::Delete(int Index)
{
    if (OwnsPictures)
        delete List[std::size_t(Index)];
    List.erase(List.begin() + Index);
}

void TDuzPictureList::Clear()
{
    if (OwnsPictures)
        for (auto* p : List)
            delete p;
    List.clear();
}

void TDuzPictureList::Exchange(int A, int B)
{
    // Unlike the visuals, this does not grow the list: both indexes must exist.
    std::swap(List[std::size_t(A)], List[std::size_t(B)]);
}

int TDuzPictureList::IndexOf(const TDuzPicture* APicture) const
{
    auto it = std::find(List.begin(), List.end(), APicture);
    return it == List.end() ? -1 : int(it - List.begin());
}

void TDuzPictureList::Assign(const TDuzPictureList& Source)
{
    Clear();
    // Deep copies, so both lists can free their own. An empty slot becomes a blank picture, not a
    // null.
    for (auto* p : Source.List)
        List.push_back(p ? Copy(p) : new TDuzPicture());
}

TDuzPicture* TDuzPictureList::Copy(const TDuzPicture* APicture)
{
    auto* p = new TDuzPicture();
    p->Assign(APicture);
    return p;
}

TDuzPicture* TDuzPictureList::FromGraphic(TGraphic* AGraphic)
{
    auto* p = new TDuzPicture();
    p->SetGraphic(AGraphic);
    return p;
}

// --- what the companions do for their series ---------------------------------------------------

void TSeriesPartFree::operator()(TDuzPictureList* Part) const
{
    // The delete stands where the class is complete, so its destructor runs.
    delete Part;
}

void TSeriesPartFree::operator()(TVisualsList* Part) const
{
    delete Part;
}

void TSeriesPartFree::operator()(TSeriesDetail* Part) const
{
    delete Part;
}

TDuzPictureList* MakeSeriesPictures(TChartSeries* Series)
{
    return new TDuzPictureList(Series);
}

TVisualsList* MakeSeriesVisuals(TChartSeries* Series)
{
    return new TVisualsList(Series);
}

TSeriesDetail* MakeSeriesDetail(TChartSeries* Series)
{
    return new TSeriesDetail(Series);
}

void SeriesPointInserted(TDuzPictureList* Part, int Index)
{
    // Shifts later pictures along with their points; Insert ignores the null when the list is
    // empty.
    Part->Insert(Index, nullptr);
}

void SeriesPointDeleted(TDuzPictureList* Part, int Index)
{
    // The list may end before the deleted point, which then has no slot to remove.
    if (Part->Count() > Index)
        Part->Delete(Index);
}

void SeriesPointDeleted(TVisualsList* Part, int Index)
{
    if (Part->Count() > Index)
        Part->DeleteVisual(Index);
}

void SeriesPointDeleted(TSeriesDetail* Part, int Index)
{
    if (Part->Count() > Index)
        Part->Delete(Index);
}

void SeriesPointsCleared(TDuzPictureList* Part)
{
    Part->Clear();
}

void SeriesPointsCleared(TVisualsList* Part)
{
    Part->Clear();
}

void SeriesPointsSwapped(TVisualsList* Part, int A, int B)
{
    // Exchange would grow an empty list just to swap nulls.
    if (Part->Count() > 0)
        Part->Exchange(A, B);
}

void SeriesCopyPicture(const TDuzPictureList* From, int FromIndex, TChartSeries* Series, int ToIndex)
{
    // The target receives its own copy. A source point without a picture leaves the target point
    // as it is.
    if (TDuzPicture* picture = From->Get(FromIndex))
        Series->Pictures()->Put(ToIndex, TDuzPictureList::Copy(picture));
}

int SeriesDetailCount(const TSeriesDetail* Detail)
{
    return Detail->Count();
}

int SeriesDetailIndexOf(const TSeriesDetail* Detail, const TChartSeries* Child)
{
    return Detail->IndexOf(Child);
}

void SeriesDetailRemove(TSeriesDetail* Detail, const TChartSeries* Child)
{
    // The cast is harmless to the child: Remove only compares the pointer.
    Detail->Remove(const_cast<TChartSeries*>(Child));
}

double SeriesDetailCalculate(const TSeriesDetail* Detail, TChartValueList* ValueList)
{
    return Detail->Calculate(ValueList);
}

int SeriesAddDetailPoint(TChartSeries* Series, const std::vector<double>& Values, const QString& Label,
                         TColor Color)
{
    auto* detail = Series->Detail();
    // Points added without details get empty children first, so that child and point indexes
    // agree: with 3 points and no details, three fillers are made and the new child is number 3.
    while (detail->Count() < Series->Count())
        detail->CreateNew();
    auto* child = detail->CreateNew();
    child->SetTitle(Label);
    const auto saved = child->RecalcOptions;
    // Zero while the values go in, then restored: the parent has no point for this child yet, and
    // the aggregate is computed once, below.
    child->RecalcOptions = 0;
    child->AddArray(Values);
    child->RecalcOptions = saved;
    const int index = Series->Add(detail->Calculate(child->MandatoryValueList()), Label, Color);
    // A negative index means that no point was added, so there is no colour to take over.
    if (index >= 0)
        child->SetSeriesColor(Series->GetValueColor(index));
    Series->RefreshSeries();
    return index;
}

void SeriesCopyDetail(const TSeriesDetail* From, int FromIndex, TChartSeries* Series, int Index)
{
    TChartSeries* from = From->Get(FromIndex);
    auto* copy = dynamic_cast<TChartSeries*>(CreateObject(from->ClassInfo(), nullptr));
    if (copy) {
        copy->Assign(from);
        // The position is clamped to the end: index 5 in a list of 2 inserts at 2.
        Series->Detail()->Insert(std::min(Index, Series->Detail()->Count()), copy);
    }
}

}  // namespace duz
