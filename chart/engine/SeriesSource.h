// Where a series' points come from besides code: data-source components and their
// registry, the per-series list of sources, per-point labels, and the small routines
// used when series are listed, named or streamed.
#pragma once

#include "chart/engine/ChartElements.h"
#include "chart/engine/UserMessage.h"

#include <QStringList>

#include <vector>

namespace duz {


class TChartSeries;

enum TSourceLoadMode { lmClear, lmAppend };
extern const TEnumType TSourceLoadModeType;

class TDuzSeriesSource : public TComponent {
    DUZ_CLASS(TDuzSeriesSource)
    DUZ_PUBLISH
public:
    explicit TDuzSeriesSource(TComponent* AOwner = nullptr);
    ~TDuzSeriesSource() override;

    bool Active() const { return FActive; }
    virtual void SetActive(bool Value);
    TChartSeries* Series() const { return FSeries; }
    virtual void SetSeries(TChartSeries* Value);
    TSourceLoadMode LoadMode = lmClear;
    bool KeepDataOnClose = false;

    // Class-level answers (galleries and editors ask them of the class's default).
    virtual bool Available(TCustomDuzPanel* Chart) const { return true; }
    virtual QString Description() const { return {}; }
    virtual QString Editor() const { return {}; }
    virtual bool HasNew() const { return false; }
    virtual bool HasSeries(TChartSeries* ASeries) const;

    virtual void Close();
    virtual void Load() {}
    virtual void Open() { SetActive(true); }
    void Refresh();

protected:
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    bool FActive = false;
    TChartSeries* FSeries = nullptr;
};

// The registered data-source classes (filled by the units that implement sources).
std::vector<const TClassInfo*>& DuzSources();
void DuzFreeSources();

// A series' data sources: source components or other series.
class TDataSourcesList {
public:
    explicit TDataSourcesList(TChartSeries* ASeries) : Series(ASeries) {}
    int Count() const { return int(List.size()); }
    TComponent* Get(int Index) const { return List[std::size_t(Index)]; }
    TComponent* operator[](int Index) const { return Get(Index); }
    int IndexOf(const TComponent* Value) const;
    int Add(TComponent* Value);
    int InheritedAdd(TComponent* Value);
    void Remove(TComponent* Value);
    void Clear();
    void InheritedClear() { List.clear(); }

    std::vector<TComponent*> List;
    TChartSeries* Series;
};

QString SeriesTitleOrName(const TCustomChartSeries* Series, bool SingleLine = false);
// The series' name; without one, inside a chart, "Series" and its index + 1.
QString SeriesNameOrIndex(const TCustomChartSeries* Series);
// Series of List shown in editors, as (text, series) pairs.
void FillSeriesItems(QStringList& Items, std::vector<TObject*>& Objects, const std::vector<TChartSeries*>& List,
                     bool UseTitles = true);
bool HasNoMandatoryValues(TChartSeries* Series);
bool HasColors(TChartSeries* Series);
bool HasLabels(TChartSeries* Series);

}  // namespace duz
