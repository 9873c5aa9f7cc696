// The per-point companions of a series: a 3D visual block per point, detail series
// aggregated into the points, and a picture per point. Each belongs to one series and
// repaints it on a change.
#pragma once

#include "chart/engine/ChartValueList.h"

#include <vector>

namespace duz {


class TVisualBlock;
class TDuzPicture;
class TGraphic;
class TChartSeries;

// A 3D visual block per point, cloned from a template.
class TVisualsList {
public:
    explicit TVisualsList(TChartSeries* ASeries) : Series(ASeries) {}
    virtual ~TVisualsList();
    int Count() const { return int(FItems.size()); }
    TVisualBlock* GetVisual(int ValueIndex);
    void SetVisual(int ValueIndex, TVisualBlock* AVisual);
    void InsertVisual(int ValueIndex, TVisualBlock* AVisual);
    void DeleteVisual(int Index);
    void Exchange(int A, int B);
    void Clear();
    TVisualBlock* Template() const { return FTemplate; }
    void SetTemplate(TVisualBlock* Value);
    void Assign(TVisualsList& Source);
    virtual void Edit(int Index);
    TChartSeries* Series;

private:
    void FreeSlot(TVisualBlock* Block);
    std::vector<TVisualBlock*> FItems;
    TVisualBlock* FTemplate = nullptr;
};

enum TDetailAggregate { daSum, daCount, daAverage, daMin, daMax };
extern const TEnumType TDetailAggregateType;

// Child series whose values aggregate into the parent's points.
class TSeriesDetail {
public:
    explicit TSeriesDetail(TChartSeries* AParent) : FParent(AParent) {}
    ~TSeriesDetail();
    int Count() const { return int(FItems.size()); }
    TChartSeries* Get(int Index) const { return FItems[std::size_t(Index)]; }
    int IndexOf(const TChartSeries* Series) const;
    void Remove(TChartSeries* Series);  // forgets it (not freed)
    void Delete(int Index);             // frees it
    TChartSeries* CreateNew();
    void Add(TChartSeries* Series) { Insert(Count(), Series); }  // takes ownership
    void Insert(int Index, TChartSeries* Series);
    double Calculate(TChartValueList* ValueList) const;
    void ReCalculate();
    TDetailAggregate Aggregate() const { return FAggregate; }
    void SetAggregate(TDetailAggregate Value);
    TChartSeries* Parent() const { return FParent; }

private:
    TChartSeries* FParent;
    TDetailAggregate FAggregate = daSum;
    std::vector<TChartSeries*> FItems;
};

// A picture per point.
class TDuzPictureList {
public:
    explicit TDuzPictureList(TChartSeries* ASeries) : Series(ASeries) {}
    ~TDuzPictureList() { Clear(); }
    int Count() const { return int(List.size()); }
    TDuzPicture* Get(int ValueIndex) const;
    void Put(int ValueIndex, TDuzPicture* APicture);
    void Insert(int ValueIndex, TDuzPicture* APicture);
    void Delete(int Index);
    void Clear();
    void Exchange(int A, int B);
    int IndexOf(const TDuzPicture* APicture) const;
    void Assign(const TDuzPictureList& Source);
    static TDuzPicture* Copy(const TDuzPicture* APicture);
    static TDuzPicture* FromGraphic(TGraphic* AGraphic);

    std::vector<TDuzPicture*> List;
    TChartSeries* Series;
    bool OwnsPictures = true;
    bool Stored = true;
};

}  // namespace duz
