/*
 * Stores the numbers and texts of a series' points and keeps the figures derived from them. In
 * TChartValueList the vector's length is capacity and FCount says how many entries are live, so
 * work on the values is bounded by FCount. Edits raise FModified; the statistics getters see the
 * flag, rescan the live values and lower it again. Edits to single values tell the owner directly,
 * while adding, inserting and deleting go through SetModified, which speaks only when the flag
 * goes up. TChartValueLists deletes the lists it holds, and TLabelsList treats an entry beyond its
 * end as an empty text.
 */
#include "chart/engine/ChartValueList.h"

#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/DuzStream.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/UserMessage.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <cmath>

namespace duz {


const TEnumType TChartListOrderType{"TChartListOrder", {"loNone", "loAscending", "loDescending"}};

int DuzDefaultCapacity = 1000;

TChartValueList::TChartValueList(TChartSeries* AOwner, const QString& AName) : FName(AName), FOwner(AOwner)
{
    if (FOwner)
        FOwner->ValuesList().Add(this);
    // During construction the virtual call runs this class's own ClearValues, not an override in a
    // derived class.
    ClearValues();
}

TChartValueList::~TChartValueList()
{
    ClearValues();
}

void TChartValueList::Publish(TPublisher& p)
{
    auto b = p.For<TChartValueList>();
    // Written to the stream only when it differs from the default that InitDateTime sets.
    b.Boolean("DateTime", &TChartValueList::DateTime, &TChartValueList::SetDateTime)
        .StoredBy<TChartValueList>([](const TChartValueList& o) { return o.DateTime() != o.DefaultDateTime(); })
        .NoDefault();
    b.String("Name", &TChartValueList::Name, &TChartValueList::SetName).Always();
    b.Enum("Order", TChartListOrderType, &TChartValueList::Order, &TChartValueList::SetOrder).NoDefault();
    b.String("ValueSource", &TChartValueList::ValueSource, &TChartValueList::SetValueSource).Always();
}
DUZ_IMPLEMENT_CLASS_F(TChartValueList, TPersistent, nullptr)

void TChartValueList::Assign(const TPersistent* Source)
{
    // A null source or one of another type fails the cast and leaves this list as it was.
    auto* s = dynamic_cast<const TChartValueList*>(Source);
    if (!s)
        return;
    // The fields are set directly, so no repaint or data source check follows as it would through
    // the setters.
    FOrder = s->FOrder;
    FDateTime = s->FDateTime;
    FValueSource = s->FValueSource;
}

void TChartValueList::DefineProperties(TFiler& Filer)
{
    TPersistent::DefineProperties(Filer);
    // An older stream's multiplier: read and dropped, with a warning when it mattered.
    Filer.DefineProperty(
        QStringLiteral("Multiplier"),
        [](TReader& Reader) {
            const double m = Reader.ReadFloat();
            if (m != 1)
                ShowMessageUser(QStringLiteral("Error: Multiplier property is obsolete.\n"
                                               "Enable the multiplier option of the chart library "
                                               "configuration and rebuild to use it."));
        },
        nullptr, false);
}

void TChartValueList::Grow(int AtLeast)
{
    // The step is at least 1, so a DuzDefaultCapacity of zero or less can't make this loop
    // endless. With a step of 1000, a full list of 1000 asked for 1001 goes to 2000.
    while (int(Value.size()) < AtLeast)
        Value.resize(Value.size() + std::size_t(std::max(1, DuzDefaultCapacity)));
}

void TChartValueList::SetValue(int Index, TChartValue AValue)
{
    Value[std::size_t(Index)] = AValue;
    // Set directly rather than through SetModified, which stays silent when the flag is already
    // up; here the owner hears of each change, with its index. The value stays at its index even
    // in an ordered list.
    FModified = true;
    if (FOwner)
        FOwner->NotifyValue(veModify, Index);
}

int TChartValueList::AddChartValue(TChartValue AValue)
{
    TempValue = AValue;
    return AddChartValue();
}

// Relies on the list already being in order: only the last value is compared first, and a value
// that belongs at the end is appended without a search.
int TChartValueList::AddChartValue()
{
    const int n = FCount;
    const TChartValue t = TempValue;
    int index = n;
    if (FOrder == loAscending && n > 0 && t < Value[std::size_t(n - 1)]) {
        int i = n - 1;
        // Walks back from the end past the larger values and stops at an equal one, so duplicates
        // keep their order of arrival. Adding 3 to 1, 3, 5 steps over 5, stops at index 1 and
        // inserts at index 2.
        while (i >= 0 && Value[std::size_t(i)] > t)
            --i;
        index = i + 1;
    } else if (FOrder == loDescending && n > 0 && t > Value[std::size_t(n - 1)]) {
        int i = n - 1;
        while (i >= 0 && Value[std::size_t(i)] < t)
            --i;
        index = i + 1;
    }
    Grow(n + 1);
    // The source and target ranges overlap, so the tail has to be moved from its back end. Grow
    // has already made room for the entry at n.
    if (index < n)
        std::move_backward(Value.begin() + index, Value.begin() + n, Value.begin() + n + 1);
    Value[std::size_t(index)] = t;
    FCount = n + 1;
    SetModified(true);
    return index;
}

// Puts the value where the caller says, whatever FOrder is. ValueIndex must lie in 0..FCount;
// FCount itself appends.
void TChartValueList::InsertChartValue(int ValueIndex, TChartValue AValue)
{
    Grow(FCount + 1);
    std::move_backward(Value.begin() + ValueIndex, Value.begin() + FCount, Value.begin() + FCount + 1);
    Value[std::size_t(ValueIndex)] = AValue;
    ++FCount;
    SetModified(true);
}

void TChartValueList::Delete(int Start, int Quantity)
{
    // Cuts the request to what is left: 5 values, Start 3 and Quantity 4 remove 2. A Start at or
    // past the end gives zero or less, and nothing is moved.
    Quantity = std::min(Quantity, FCount - Start);
    if (Quantity > 0) {
        std::move(Value.begin() + Start + Quantity, Value.begin() + FCount, Value.begin() + Start);
        FCount -= Quantity;
    }
    SetModified(true);
}

void TChartValueList::ClearValues()
{
    // Dropping the storage too takes Capacity back to 0. The owner isn't told, and the cached
    // statistics keep their old numbers until the next read finds FModified set.
    FCount = 0;
    Value.clear();
    Value.shrink_to_fit();
    FModified = true;
}

void TChartValueList::Scroll()
{
    if (FCount <= 0)
        return;
    // The first value goes to the end of the live part: 1, 2, 3 becomes 2, 3, 1. The same values
    // remain, so the statistics aren't marked stale; the spare capacity beyond FCount must stay
    // out of the rotation.
    std::rotate(Value.begin(), Value.begin() + 1, Value.begin() + FCount);
}

void TChartValueList::SetModified(bool AValue)
{
    // While the flag is up, further edits end here, so a run of additions sends the owner one
    // notification until the statistics are next computed.
    if (FModified == AValue)
        return;
    FModified = AValue;
    if (AValue && FOwner)
        FOwner->NotifyValue(veModify, -1);
}

void TChartValueList::RecalcStats()
{
    RecalcStats(0);
}

// A StartIndex above 0 extends the cached figures, which must then cover exactly the values before
// it. With 2, 5 cached (total 7) and -1 added at index 2, RecalcStats(2) gives minimum -1, total 6
// and absolute total 8.
void TChartValueList::RecalcStats(int StartIndex)
{
    // SetCount can set a count larger than the storage, so it is cut back before the values are
    // read.
    FCount = std::min(FCount, int(Value.size()));
    if (FCount <= 0) {
        FMinValue = FMaxValue = FTotal = FTotalABS = 0;
        FModified = false;
        return;
    }
    int i = StartIndex;
    if (StartIndex == 0) {
        // Seeding from the first value rather than 0 keeps 0 from passing for the minimum of an
        // all-positive list.
        FMinValue = FMaxValue = FTotal = Value[0];
        FTotalABS = std::fabs(Value[0]);
        i = 1;
    }
    for (; i < FCount; ++i) {
        const TChartValue x = Value[std::size_t(i)];
        if (x < FMinValue)
            FMinValue = x;
        else if (x > FMaxValue)
            FMaxValue = x;
        FTotal += x;
        FTotalABS += std::fabs(x);
    }
    FModified = false;
}

// Takes figures the caller has already worked out and marks them current, so the getters won't
// scan the values until the next change.
void TChartValueList::RecalcStats(TChartValue AMin, TChartValue AMax, TChartValue ATotal, TChartValue ATotalABS)
{
    FCount = std::min(FCount, int(Value.size()));
    FMinValue = AMin;
    FMaxValue = AMax;
    FTotal = ATotal;
    FTotalABS = ATotalABS;
    FModified = false;
}

// Reads 0 for an empty list, as the other three statistics do.
TChartValue TChartValueList::MaxValue() const
{
    // The cache is filled on first read after a change.
    if (FModified)
        const_cast<TChartValueList*>(this)->RecalcStats();
    return FMaxValue;
}

TChartValue TChartValueList::MinValue() const
{
    // The cache is filled on first read after a change.
    if (FModified)
        const_cast<TChartValueList*>(this)->RecalcStats();
    return FMinValue;
}

TChartValue TChartValueList::Total() const
{
    // The cache is filled on first read after a change.
    if (FModified)
        const_cast<TChartValueList*>(this)->RecalcStats();
    return FTotal;
}

TChartValue TChartValueList::TotalABS() const
{
    // The cache is filled on first read after a change.
    if (FModified)
        const_cast<TChartValueList*>(this)->RecalcStats();
    return FTotalABS;
}

// Compares exactly, with no tolerance, and includes both bounds. On an empty list the one-argument
// form passes 0 and -1, so the loop doesn't run and -1 comes back.
int TChartValueList::Locate(TChartValue AValue, int FirstIndex, int LastIndex) const
{
    for (int i = FirstIndex; i <= LastIndex; ++i)
        if (Value[std::size_t(i)] == AValue)
            return i;
    return -1;
}

void TChartValueList::Exchange(int Index1, int Index2)
{
    std::swap(Value[std::size_t(Index1)], Value[std::size_t(Index2)]);
    FModified = true;
    if (FOwner)
        FOwner->NotifyValue(veModify, Index1);
}

void TChartValueList::FillSequence()
{
    for (int i = 0; i < FCount; ++i)
        Value[std::size_t(i)] = i;
    FModified = true;
    if (FOwner)
        FOwner->NotifyValue(veModify, 0);
}

// Equal values are ordered by index, and that result returns before the sign is turned for
// loDescending. Equal values at 2 and 5 therefore compare as -1 in either order.
int TChartValueList::CompareValueIndex(int a, int b) const
{
    const TChartValue va = Value[std::size_t(a)];
    const TChartValue vb = Value[std::size_t(b)];
    int result;
    if (va < vb)
        result = -1;
    else if (va > vb)
        result = 1;
    else
        return b > a ? -1 : 0;
    return FOrder == loDescending ? -result : result;
}

void TChartValueList::Sort()
{
    if (FOrder == loNone)
        return;
    // The sort works on indices through two callbacks. With an owner, swaps are left to the
    // series; without one only this list's values change places.
    DuzSort(
        0, FCount - 1, [this](int a, int b) { return CompareValueIndex(a, b); },
        [this](int a, int b) {
            if (FOwner)
                FOwner->SwapValueIndex(a, b);
            else
                std::swap(Value[std::size_t(a)], Value[std::size_t(b)]);
        });
}

QString TChartValueList::ValueToString(int Index) const
{
    return FloatToStr(Value[std::size_t(Index)]);
}

void TChartValueList::SetDateTime(bool AValue)
{
    if (FDateTime == AValue)
        return;
    FDateTime = AValue;
    if (FOwner)
        FOwner->Repaint();
}

// Sets the default together with the value, so the property counts as unchanged when streamed, and
// asks for no repaint.
void TChartValueList::InitDateTime(bool AValue)
{
    FDateTime = AValue;
    IDefDateTime = AValue;
}

void TChartValueList::SetValueSource(const QString& AValue)
{
    if (FValueSource == AValue)
        return;
    FValueSource = AValue;
    if (FOwner)
        FOwner->CheckDataSource();
}

// ---------------------------------------------------------------------------------------

TChartValueLists::~TChartValueLists()
{
    for (auto* l : FItems)
        delete l;
}

int TChartValueLists::IndexOf(const TChartValueList* List) const
{
    auto it = std::find(FItems.begin(), FItems.end(), List);
    return it == FItems.end() ? -1 : int(it - FItems.begin());
}

// A list must be held only once, since the destructor deletes each entry. One built with an owner
// has already been added by its constructor.
void TChartValueLists::Add(TChartValueList* List)
{
    FItems.push_back(List);
}

void TChartValueLists::Extract(TChartValueList* List)
{
    auto it = std::find(FItems.begin(), FItems.end(), List);
    if (it != FItems.end())
        FItems.erase(it);
}

void TChartValueLists::Insert(int Index, TChartValueList* List)
{
    FItems.insert(FItems.begin() + Index, List);
}

// --- TLabelsList ----------------------------------------------------------------------------

QString TLabelsList::GetLabel(int ValueIndex) const
{
    if (ValueIndex < 0 || ValueIndex >= Count())
        return {};
    return List[std::size_t(ValueIndex)];
}

void TLabelsList::SetLabel(int ValueIndex, const QString& ALabel)
{
    if (ValueIndex < 0)
        return;
    // Only a non-empty text lengthens the array: with 2 entries, setting index 4 resizes it to 5
    // and leaves 2 and 3 empty. An empty text past the end has nothing to clear.
    if (!ALabel.isEmpty()) {
        if (ValueIndex >= Count())
            List.resize(std::size_t(ValueIndex + 1));
        List[std::size_t(ValueIndex)] = ALabel;
    } else if (ValueIndex < Count()) {
        List[std::size_t(ValueIndex)].clear();
    }
    if (Series)
        Series->Repaint();
}

void TLabelsList::InsertLabel(int ValueIndex, const QString& ALabel)
{
    // Empty texts take no storage until a real one arrives.
    if (ALabel.isEmpty() && List.empty())
        return;
    // Fills the gap so the insertion point exists: with 1 entry and ValueIndex 3, the array grows
    // to 3 and ends with 4.
    if (Count() < ValueIndex)
        List.resize(std::size_t(ValueIndex));
    List.insert(List.begin() + ValueIndex, ALabel);
}

void TLabelsList::DeleteLabel(int ValueIndex)
{
    List.erase(List.begin() + ValueIndex);
}

void TLabelsList::Exchange(int A, int B)
{
    // Both texts are copied before either is written. Going through GetLabel and SetLabel lets
    // either index lie past the end of the array.
    const QString a = GetLabel(A);
    const QString b = GetLabel(B);
    SetLabel(A, b);
    SetLabel(B, a);
}

int TLabelsList::IndexOfLabel(const QString& ALabel, bool ACaseSensitive) const
{
    // Ignoring case means comparing upper-case forms of both texts; the stored text isn't altered.
    const QString wanted = ACaseSensitive ? ALabel : ALabel.toUpper();
    for (int i = 0; i < Count(); ++i) {
        const QString& l = List[std::size_t(i)];
        if ((ACaseSensitive ? l : l.toUpper()) == wanted)
            return i;
    }
    return -1;
}

void TLabelsList::SetCaseSensitive(bool Value)
{
    if (FCaseSensitive == Value)
        return;
    FCaseSensitive = Value;
    if (Series)
        Series->Repaint();
}

void TLabelsList::Assign(const TLabelsList& Source)
{
    Clear();
    // InsertLabel skips leading empty texts but pads for them later: from "" and "b", the first is
    // skipped, then "b" at index 1 pads to one entry and lands second.
    for (int i = 0; i < Source.Count(); ++i)
        InsertLabel(i, Source.List[std::size_t(i)]);
    FCaseSensitive = Source.FCaseSensitive;
}

}  // namespace duz
