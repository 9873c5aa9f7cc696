/*
 * Holds the registries of series, function, tool and animation classes and fills or empties them
 * for the chart libraries. Registering does two things: RegisterClass makes the class known to the
 * class system, and an entry in one of three global lists makes it available to the gallery and
 * the editors. The lists are reached through the CheckDuz accessors, which create them on first
 * use. RegisterDuzEngine sets up the engine's own classes and the hooks to a panel's canvas;
 * UnRegisterDuzEngine drops the hooks and frees the lists, which ends the life of every entry in
 * them.
 */
#include "chart/engine/ChartRegistry.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/GDIPlusComponent.h"
#include "chart/engine/Axis.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/DuzPanel.h"
#include "chart/engine/Palettes.h"
#include "chart/engine/PropertyAnimations.h"
#include "chart/engine/SeriesData.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/SeriesSource.h"

#include <algorithm>
#include <random>

namespace duz {

namespace {

// These stay null until an accessor below creates them, and are null again after
// UnRegisterDuzEngine, so code should go through the accessors and not read them directly.
std::unique_ptr<TDuzSeriesTypes> GSeriesTypes;
std::unique_ptr<TDuzToolTypes> GToolTypes;
std::unique_ptr<TDuzToolTypes> GAnimationTypes;

// Null classes and classes already listed are skipped, so registering twice adds no second entry
// and the first position in the list is kept.
void RegisterClassList(TDuzToolTypes& List, std::initializer_list<const TClassInfo*> Classes)
{
    DuzActivateGroup();
    for (const TClassInfo* cls : Classes) {
        if (!cls || List.IndexOf(cls) >= 0)
            continue;
        RegisterClass(*cls);
        List.Add(cls);
    }
}

// A class that is not listed passes through List.Remove without effect, but UnRegisterClass is
// still called for it.
void UnRegisterClassList(TDuzToolTypes& List, std::initializer_list<const TClassInfo*> Classes)
{
    DuzActivateGroup();
    for (const TClassInfo* cls : Classes) {
        if (!cls)
            continue;
        List.Remove(cls);
        UnRegisterClass(*cls);
    }
}

}  // namespace

// A null argument matches nothing. Without those guards, removing a series with a null
// FunctionClass would also remove every plain series entry, since theirs is null too. A match on
// one class is enough: sub-styles of the series and entries that pair it with a function go as
// well.
void TDuzSeriesTypes::RemoveIf(const TClassInfo* SeriesClass, const TClassInfo* FunctionClass)
{
    std::erase_if(FItems, [&](const std::unique_ptr<TDuzSeriesType>& t) {
        return (SeriesClass && t->SeriesClass == SeriesClass) || (FunctionClass && t->FunctionClass == FunctionClass);
    });
}

const TClassInfo* TDuzSeriesTypes::Find(const QString& ASeriesClassName) const
{
    // An entry with a function is passed over even if its series class has the name, as it stands
    // for the function.
    for (const auto& t : FItems)
        if (!t->FunctionClass && t->SeriesClass && t->SeriesClass->ClassName() == ASeriesClassName)
            return t->SeriesClass;
    return nullptr;
}

// SubIndex 0 takes the first entry in order of registration, whatever its own sub-index: with
// sub-index 2 registered before 3, asking for 0 gives 2 and asking for 3 gives 3. The pointer
// stays good while other entries are appended, because each entry is allocated on its own; it ends
// when the entry is removed.
TDuzSeriesType* TDuzSeriesTypes::Find(const TClassInfo* ASeriesClass, int SubIndex) const
{
    for (const auto& t : FItems)
        if (t->SeriesClass == ASeriesClass && !t->FunctionClass && (SubIndex == 0 || t->SubIndex == SubIndex))
            return t.get();
    return nullptr;
}

int TDuzToolTypes::IndexOf(const TClassInfo* Class) const
{
    const auto it = std::find(FItems.begin(), FItems.end(), Class);
    return it == FItems.end() ? -1 : int(it - FItems.begin());
}

void TDuzToolTypes::Remove(const TClassInfo* Class)
{
    std::erase(FItems, Class);
}

// Creating the list on demand lets a library register its classes before RegisterDuzEngine has
// run. The reference must not be kept beyond UnRegisterDuzEngine, which destroys the list; a later
// call would start a new, empty one.
TDuzSeriesTypes& CheckDuzSeriesTypes()
{
    if (!GSeriesTypes)
        GSeriesTypes = std::make_unique<TDuzSeriesTypes>();
    return *GSeriesTypes;
}

TDuzToolTypes& CheckDuzToolTypes()
{
    if (!GToolTypes)
        GToolTypes = std::make_unique<TDuzToolTypes>();
    return *GToolTypes;
}

TDuzToolTypes& CheckDuzAnimationTypes()
{
    if (!GAnimationTypes)
        GAnimationTypes = std::make_unique<TDuzToolTypes>();
    return *GAnimationTypes;
}

// A null function makes a plain series entry, a null series a function entry; both set pairs them.
// The two texts are stored as pointers, so the strings must outlive the entry, and a text changed
// later is what readers then see. When a plain entry is already present the first one stays, with
// its description and page, though the classes are still passed to RegisterClass.
void RegisterDuzSeriesFunction(const TClassInfo* ASeriesClass, const TClassInfo* AFunctionClass,
                               const QString* ADescription, const QString* AGalleryPage, int ANumGallerySeries,
                               int ASubIndex)
{
    DuzActivateGroup();
    if (ASeriesClass)
        RegisterClass(*ASeriesClass);
    if (AFunctionClass)
        RegisterClass(*AFunctionClass);
    TDuzSeriesTypes& types = CheckDuzSeriesTypes();
    // A plain entry is kept once; a sub-style is always appended.
    if (ASubIndex == 0)
        for (int i = 0; i < types.Count(); ++i)
            if (types[i]->SeriesClass == ASeriesClass && types[i]->FunctionClass == AFunctionClass)
                return;
    auto entry = std::make_unique<TDuzSeriesType>();
    entry->SeriesClass = ASeriesClass;
    entry->FunctionClass = AFunctionClass;
    entry->Description = ADescription;
    entry->GalleryPage = AGalleryPage;
    entry->NumGallerySeries = ANumGallerySeries;
    entry->SubIndex = ASubIndex;
    types.Append(std::move(entry));
}

// The null function class is what marks the entry as a plain series for both Find methods;
// sub-index 0 asks for the duplicate check.
void RegisterDuzSeries(const TClassInfo& ASeriesClass, const QString* ADescription, const QString* AGalleryPage,
                       int ANumGallerySeries)
{
    RegisterDuzSeriesFunction(&ASeriesClass, nullptr, ADescription, AGalleryPage, ANumGallerySeries, 0);
}

void RegisterDuzSeries(const TClassInfo& ASeriesClass, const QString* ADescription)
{
    RegisterDuzSeries(ASeriesClass, ADescription, &DuzMsg_GalleryStandard, 2);
}

// With no series class the entry is out of reach of both Find methods when they are asked for a
// series.
void RegisterDuzFunction(const TClassInfo& AFunctionClass, const QString* ADescription, const QString* AGalleryPage,
                         int ANumGallerySeries)
{
    RegisterDuzSeriesFunction(nullptr, &AFunctionClass, ADescription, AGalleryPage, ANumGallerySeries, 0);
}

void RegisterDuzBasicFunction(const TClassInfo& AFunctionClass, const QString* ADescription)
{
    RegisterDuzFunction(AFunctionClass, ADescription, &DuzMsg_GalleryStandard, 2);
}

// Drops the gallery entries and does not call UnRegisterClass, unlike the tool and animation
// versions.
void UnRegisterDuzSeries(std::initializer_list<const TClassInfo*> SeriesClasses)
{
    for (const TClassInfo* cls : SeriesClasses)
        if (cls)
            CheckDuzSeriesTypes().RemoveIf(cls, nullptr);
}

// Also removes entries that pair one of these functions with a series; the plain entry of that
// series stays.
void UnRegisterDuzFunctions(std::initializer_list<const TClassInfo*> FunctionClasses)
{
    for (const TClassInfo* cls : FunctionClasses)
        if (cls)
            CheckDuzSeriesTypes().RemoveIf(nullptr, cls);
}

// A null series gives an empty string. The class must match exactly, so a descendant that is not
// registered itself shows its own class name and not its parent's text.
QString GetGallerySeriesName(const TChartSeries* ASeries)
{
    if (!ASeries)
        return {};
    const TDuzSeriesType* entry = CheckDuzSeriesTypes().Find(&ASeries->ClassInfo(), 0);
    if (entry && entry->Description)
        return *entry->Description;
    return ASeries->ClassName();
}

void RegisterDuzTools(std::initializer_list<const TClassInfo*> ToolClasses)
{
    RegisterClassList(CheckDuzToolTypes(), ToolClasses);
}

void UnRegisterDuzTools(std::initializer_list<const TClassInfo*> ToolClasses)
{
    UnRegisterClassList(CheckDuzToolTypes(), ToolClasses);
}

void RegisterDuzAnimations(std::initializer_list<const TClassInfo*> AnimationClasses)
{
    RegisterClassList(CheckDuzAnimationTypes(), AnimationClasses);
}

void UnRegisterDuzAnimations(std::initializer_list<const TClassInfo*> AnimationClasses)
{
    UnRegisterClassList(CheckDuzAnimationTypes(), AnimationClasses);
}

namespace {
// The engine objects a chart stream may name by class.
std::vector<const TClassInfo*> basicClasses()
{
    // One list serves both registering and unregistering, so a class added here is covered by
    // both.
    return {&TChartAxisTitle::StaticClassInfo(), &TChartAxis::StaticClassInfo(),
            &TChartDepthAxis::StaticClassInfo(), &TSeriesMarks::StaticClassInfo(),
            &TThemedSeries::StaticClassInfo(), &TDuzPictureComponent::StaticClassInfo()};
}
}  // namespace

void RegisterBasicClasses()
{
    for (const TClassInfo* c : basicClasses())
        RegisterClass(*c);
}

// The sources are freed first, while the classes are still registered.
void UnRegisterBasicClasses()
{
    DuzFreeSources();
    for (const TClassInfo* c : basicClasses())
        UnRegisterClass(*c);
}

void RegisterDuzEngine()
{
    // The three results are ignored on purpose: the calls are there to create the registries.
    CheckDuzSeriesTypes();
    CheckDuzToolTypes();
    CheckDuzAnimationTypes();
    RegisterBasicClasses();
    RegisterPropertyAnimations();
    // The antialiasing component of the drawing layer reaches a panel's canvas through these.
    DuzPanelCanvasAccess.Canvas = [](TComponent* Panel) -> TCanvas3D* {
        // A component that is not a chart panel, or a null one, gives no canvas.
        auto* panel = dynamic_cast<TCustomDuzPanel*>(Panel);
        return panel ? panel->Canvas() : nullptr;
    };
    // The caller hands the canvas over. If the component is not a panel, nobody takes it and it is
    // deleted here, so the caller must not use it afterwards.
    DuzPanelCanvasAccess.SetCanvas = [](TComponent* Panel, TCanvas3D* NewCanvas) {
        if (auto* panel = dynamic_cast<TCustomDuzPanel*>(Panel))
            panel->SetInternalCanvas(NewCanvas);
        else
            delete NewCanvas;
    };
}

// The hooks are cleared first, so the drawing layer no longer reaches panels through them.
// Resetting the lists destroys the series entries, but the class descriptions they point to are
// not owned and stay.
void UnRegisterDuzEngine()
{
    DuzPanelCanvasAccess = {};
    FreeColorPalettes();
    GSeriesTypes.reset();
    GToolTypes.reset();
    GAnimationTypes.reset();
}

}  // namespace duz
