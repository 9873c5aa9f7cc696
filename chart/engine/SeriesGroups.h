// Named groups of a chart's series, the description of a registered series type, and
// the start-up and shut-down of the engine's class registration.
#pragma once

#include "chart/engine/ChartLists.h"

#include <QStringList>

#include <memory>

namespace duz {


enum TSeriesGroupActive { gaYes, gaNo, gaSome };
extern const TEnumType TSeriesGroupActiveType;

class TSeriesGroup : public TCollectionItem {
    DUZ_CLASS(TSeriesGroup)
    DUZ_PUBLISH
public:
    explicit TSeriesGroup(TCollection* Collection = nullptr);
    ~TSeriesGroup() override;
    void Assign(const TPersistent* Source) override;
    void DefineProperties(TFiler& Filer) override;
    QString GetDisplayName() const override { return Name; }

    QString Name;
    TCustomSeriesList* Series() const { return FSeries.get(); }
    void SetSeries(const TCustomSeriesList* List);
    void Add(TChartSeries* ASeries) { FSeries->Add(ASeries); }
    TSeriesGroupActive Active() const;
    void SetActive(TSeriesGroupActive Value);
    void Show() { SetActive(gaYes); }
    void Hide() { SetActive(gaNo); }
    // Member indexes read from a stream, resolved when the chart has finished loading.
    QStringList TempSeries;
    void ResolveTempSeries(const TCustomSeriesList& ChartSeries);

private:
    std::unique_ptr<TCustomSeriesList> FSeries;
};

class TSeriesGroups : public TOwnedCollection {
    DUZ_CLASS(TSeriesGroups)
public:
    explicit TSeriesGroups(TPersistent* AOwner = nullptr, TCustomDuzPanel* AChart = nullptr);
    TSeriesGroup* Get(int Index) const { return static_cast<TSeriesGroup*>(Items(Index)); }
    void Put(int Index, const TSeriesGroup* Value) { Get(Index)->Assign(Value); }
    int Contains(const TChartSeries* Series) const;
    TSeriesGroup* FindByName(const QString& Name, bool CaseSensitive = false) const;
    TSeriesGroup* AddGroup() { return static_cast<TSeriesGroup*>(Add()); }
    TCustomDuzPanel* Chart;

protected:
    void Notify(TCollectionItem* Item, TCollectionNotification Action) override;
};

class TDuzFunction;

// One registered series type or function for the galleries.
class TDuzSeriesType {
public:
    const TClassInfo* SeriesClass = nullptr;
    const TClassInfo* FunctionClass = nullptr;
    const QString* Description = nullptr;  // a text of the message table
    const QString* GalleryPage = nullptr;
    int NumGallerySeries = 1;
    int SubIndex = 0;
    QString Caption() const;  // carriage returns become blanks
};

}  // namespace duz
