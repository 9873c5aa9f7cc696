// The registries through which the gallery, the editors and the chart file find series,
// function, tool and animation classes. Every chart library fills them from its own
// start-up routine (RegisterDuzEngine for this one).
#pragma once

#include "chart/engine/SeriesGroups.h"

#include <QString>

#include <initializer_list>
#include <memory>
#include <vector>

namespace duz {

class TChartSeries;

class TDuzSeriesTypes {
public:
    int Count() const { return int(FItems.size()); }
    TDuzSeriesType* Get(int Index) const { return FItems[std::size_t(Index)].get(); }
    TDuzSeriesType* operator[](int Index) const { return Get(Index); }
    void Append(std::unique_ptr<TDuzSeriesType> Item) { FItems.push_back(std::move(Item)); }
    void RemoveIf(const TClassInfo* SeriesClass, const TClassInfo* FunctionClass);
    void Clear() { FItems.clear(); }
    // The series class of the first plain series entry named exactly so; nullptr when none.
    const TClassInfo* Find(const QString& ASeriesClassName) const;
    // The first plain series entry of the class with that sub-index (any when 0).
    TDuzSeriesType* Find(const TClassInfo* ASeriesClass, int SubIndex) const;

private:
    std::vector<std::unique_ptr<TDuzSeriesType>> FItems;
};

class TDuzToolTypes {
public:
    int Count() const { return int(FItems.size()); }
    const TClassInfo* Get(int Index) const { return FItems[std::size_t(Index)]; }
    int IndexOf(const TClassInfo* Class) const;
    void Add(const TClassInfo* Class) { FItems.push_back(Class); }
    void Remove(const TClassInfo* Class);
    void Clear() { FItems.clear(); }

private:
    std::vector<const TClassInfo*> FItems;
};

TDuzSeriesTypes& CheckDuzSeriesTypes();
TDuzToolTypes& CheckDuzToolTypes();
TDuzToolTypes& CheckDuzAnimationTypes();

void RegisterDuzSeriesFunction(const TClassInfo* ASeriesClass, const TClassInfo* AFunctionClass,
                               const QString* ADescription, const QString* AGalleryPage, int ANumGallerySeries,
                               int ASubIndex);
void RegisterDuzSeries(const TClassInfo& ASeriesClass, const QString* ADescription, const QString* AGalleryPage,
                       int ANumGallerySeries);
// Page "Standard", two series in the gallery preview.
void RegisterDuzSeries(const TClassInfo& ASeriesClass, const QString* ADescription);
void RegisterDuzFunction(const TClassInfo& AFunctionClass, const QString* ADescription, const QString* AGalleryPage,
                         int ANumGallerySeries);
void RegisterDuzBasicFunction(const TClassInfo& AFunctionClass, const QString* ADescription);
void UnRegisterDuzSeries(std::initializer_list<const TClassInfo*> SeriesClasses);
void UnRegisterDuzFunctions(std::initializer_list<const TClassInfo*> FunctionClasses);
// The gallery text of the series' class, or its class name when it is not registered.
QString GetGallerySeriesName(const TChartSeries* ASeries);

void RegisterDuzTools(std::initializer_list<const TClassInfo*> ToolClasses);
void UnRegisterDuzTools(std::initializer_list<const TClassInfo*> ToolClasses);
void RegisterDuzAnimations(std::initializer_list<const TClassInfo*> AnimationClasses);
void UnRegisterDuzAnimations(std::initializer_list<const TClassInfo*> AnimationClasses);

// Start-up and shut-down of the chart engine: creates the registries and registers the
// engine's own classes; shut-down frees the registries and the palette registry.
void RegisterDuzEngine();
void UnRegisterDuzEngine();

// Registers the engine classes that chart streams create by name; idempotent.
void RegisterBasicClasses();
void UnRegisterBasicClasses();

}  // namespace duz
