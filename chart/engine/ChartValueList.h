// The per-point lists a series holds by value: one dimension of its points (X, Y, Z,
// Open, ...), a growable array of doubles that keeps itself in order on insertion when
// asked to and caches its statistics, and the optional text of each point. Both tell
// their series of a change.
#pragma once

#include "chart/canvas/Persistent.h"

#include <QString>

#include <memory>
#include <vector>

namespace duz {


class TChartSeries;

enum TChartListOrder { loNone, loAscending, loDescending };
extern const TEnumType TChartListOrderType;

// What happened to a series' values (reported to the series and its linked series).
enum TValueEvent { veClear, veAdd, veDelete, veRefresh, veModify };

using TChartValue = double;
using TChartValues = std::vector<TChartValue>;

// The step by which value storage grows (never doubled, never shrunk by deletions).
extern int DuzDefaultCapacity;

class TChartValueList : public TPersistent {
    DUZ_CLASS(TChartValueList)
    DUZ_PUBLISH
public:
    // Appends itself to AOwner's value lists when AOwner is given.
    TChartValueList(TChartSeries* AOwner, const QString& AName);
    ~TChartValueList() override;

    void Assign(const TPersistent* Source) override;  // Order, DateTime, ValueSource only
    void DefineProperties(TFiler& Filer) override;    // reads and drops "Multiplier"

    // --- storage
    int Count() const { return FCount; }
    void SetCount(int Value) { FCount = Value; }  // no flag, no notification
    int Capacity() const { return int(Value.size()); }
    TChartValue GetValue(int Index) const { return Value[std::size_t(Index)]; }
    void SetValue(int Index, TChartValue AValue);
    TChartValue operator[](int Index) const { return GetValue(Index); }

    virtual int AddChartValue(TChartValue AValue);  // TempValue := AValue, ordered insert
    int AddChartValue();                            // inserts TempValue at its ordered place
    virtual void InsertChartValue(int ValueIndex, TChartValue AValue);
    virtual void Delete(int ValueIndex) { Delete(ValueIndex, 1); }
    void Delete(int Start, int Quantity);
    virtual void ClearValues();
    virtual void Scroll();

    // --- statistics (recomputed on read while stale)
    TChartValue MaxValue() const;
    TChartValue MinValue() const;
    TChartValue Total() const;
    TChartValue TotalABS() const;
    void SetTotalABS(TChartValue Value) { FTotalABS = Value; }
    TChartValue Range() const { return MaxValue() - MinValue(); }
    void RecalcStats();
    void RecalcStats(int StartIndex);
    void RecalcStats(TChartValue AMin, TChartValue AMax, TChartValue ATotal, TChartValue ATotalABS);
    bool Modified() const { return FModified; }
    void SetModified(bool Value);

    TChartValue First() const { return Value[0]; }
    TChartValue Last() const { return Value[std::size_t(FCount - 1)]; }
    int Locate(TChartValue AValue) const { return Locate(AValue, 0, FCount - 1); }
    int Locate(TChartValue AValue, int FirstIndex, int LastIndex) const;
    void Exchange(int Index1, int Index2);
    void FillSequence();
    void Sort();
    int CompareValueIndex(int a, int b) const;
    QString ValueToString(int Index) const;

    // --- settings
    QString Name() const { return FName; }
    void SetName(const QString& AName) { FName = AName; }
    TChartListOrder Order() const { return FOrder; }
    void SetOrder(TChartListOrder AOrder) { FOrder = AOrder; }
    bool DateTime() const { return FDateTime; }
    void SetDateTime(bool Value);
    void InitDateTime(bool Value);
    bool DefaultDateTime() const { return IDefDateTime; }
    QString ValueSource() const { return FValueSource; }
    void SetValueSource(const QString& Value);
    TChartSeries* Owner() const { return FOwner; }

    TChartValue TempValue = 0;
    TObject* IData = nullptr;  // a data source's own object (not owned here)
    bool Internal = false;
    TChartValues Value;  // the storage; its length is the capacity

private:
    void Grow(int AtLeast);

    int FCount = 0;
    bool FDateTime = false;
    bool IDefDateTime = false;
    TChartValue FMaxValue = 0;
    TChartValue FMinValue = 0;
    TChartValue FTotal = 0;
    TChartValue FTotalABS = 0;
    bool FModified = true;
    QString FName;
    TChartListOrder FOrder = loNone;
    TChartSeries* FOwner = nullptr;
    QString FValueSource;
};

// A series' value lists in creation order (X at 0, Y at 1, further dimensions after);
// owns them.
class TChartValueLists {
public:
    TChartValueLists() = default;
    ~TChartValueLists();
    TChartValueLists(const TChartValueLists&) = delete;
    TChartValueLists& operator=(const TChartValueLists&) = delete;

    int Count() const { return int(FItems.size()); }
    TChartValueList* Get(int Index) const { return FItems[std::size_t(Index)]; }
    TChartValueList* ValueList(int Index) const { return Get(Index); }
    TChartValueList* operator[](int Index) const { return Get(Index); }
    int IndexOf(const TChartValueList* List) const;
    void Add(TChartValueList* List);  // takes ownership
    // Gives up ownership of List (not destroyed).
    void Extract(TChartValueList* List);
    void Insert(int Index, TChartValueList* List);

private:
    std::vector<TChartValueList*> FItems;
};

// One optional text per point; the array may be shorter than the series.
class TLabelsList {
public:
    explicit TLabelsList(TChartSeries* ASeries) : Series(ASeries) {}
    int Count() const { return int(List.size()); }
    QString GetLabel(int ValueIndex) const;
    void SetLabel(int ValueIndex, const QString& ALabel);
    QString operator[](int Index) const { return GetLabel(Index); }
    void InsertLabel(int ValueIndex, const QString& ALabel);
    void DeleteLabel(int ValueIndex);
    void Exchange(int A, int B);
    int IndexOfLabel(const QString& ALabel, bool ACaseSensitive) const;
    int IndexOfLabel(const QString& ALabel) const { return IndexOfLabel(ALabel, CaseSensitive()); }
    void Clear() { List.clear(); }
    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool Value);
    void Assign(const TLabelsList& Source);

    std::vector<QString> List;
    TChartSeries* Series;

private:
    bool FCaseSensitive = false;
};

}  // namespace duz
