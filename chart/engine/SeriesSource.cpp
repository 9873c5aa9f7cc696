/*
 * Connects data source components to the chart series they fill, and answers questions about
 * series for lists and storage. A source and its series point at each other: SetSeries changes
 * both sides together, and Notification drops the link when the series goes away first. Turning a
 * source active calls Load, and turning it off may clear the series. TDataSourcesList holds the
 * sources of one series, and its Add goes through that series instead of writing the list
 * directly. The free functions at the end let callers handle sources as plain components.
 */
#include "chart/engine/SeriesSource.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPen.h"
#include "chart/engine/ChartSeries.h"

#include <algorithm>

namespace duz {


const TEnumType TSourceLoadModeType{"TSourceLoadMode", {"lmClear", "lmAppend"}};

// --- TDuzSeriesSource -----------------------------------------------------------------------

TDuzSeriesSource::TDuzSeriesSource(TComponent* AOwner) : TComponent(AOwner) {}

TDuzSeriesSource::~TDuzSeriesSource()
{
    // Has to come before Close: SetActive looks for csDestroying, and without it closing could
    // clear the points of a series that lives on.
    Destroying();
    Close();
    if (FSeries) {
        FSeries->RemoveFreeNotification(this);
        FSeries->RemoveDataSource(this);  // at any place in the list: it must not outlive us there
    }
}

void TDuzSeriesSource::Publish(TPublisher& p)
{
    auto b = p.For<TDuzSeriesSource>();
    b.Boolean("Active", &TDuzSeriesSource::Active, &TDuzSeriesSource::SetActive).Default(0);
    b.Enum("LoadMode", TSourceLoadModeType, [](const TDuzSeriesSource& s) { return s.LoadMode; },
           [](TDuzSeriesSource& s, std::int64_t v) { s.LoadMode = TSourceLoadMode(v); })
        .Default(lmClear);
    b.Component<TChartSeries>("Series", &TDuzSeriesSource::Series, &TDuzSeriesSource::SetSeries);
}
DUZ_IMPLEMENT_CLASS(TDuzSeriesSource, TComponent)

void TDuzSeriesSource::SetActive(bool Value)
{
    // Setting Active to true again does not reload; Refresh is the call for that.
    if (FActive == Value)
        return;
    if (FSeries) {
        if (Value) {
            // A load that fails leaves the source inactive.
            if (!(ComponentState() & csLoading))
                Load();
        } else {
            // Points survive closing if either side is being destroyed, if the source appends to
            // data it may not own alone, or if KeepDataOnClose is set.
            const bool destroying = (ComponentState() & csDestroying) || (FSeries->ComponentState() & csDestroying);
            if (!destroying && LoadMode != lmAppend && !KeepDataOnClose)
                FSeries->Clear();
        }
    }
    // Written last, so FActive is still false while Load runs and a Refresh made from inside it
    // does nothing.
    FActive = Value;
}

void TDuzSeriesSource::Close()
{
    // Active may be read before Series. SetSeries calls Close, which would then reset the flag
    // just read and leave Loaded with nothing to refresh.
    if (ComponentState() & csLoading)
        return;
    // Destruction closes too, but without clearing the series (SetActive checks it).
    SetActive(false);
}

void TDuzSeriesSource::Refresh()
{
    if (FActive && !(ComponentState() & csLoading))
        Load();
}

void TDuzSeriesSource::Loaded()
{
    // Refresh does nothing while csLoading is set, so the inherited call, which ends the loading
    // state, must come first.
    TComponent::Loaded();
    Refresh();
}

void TDuzSeriesSource::SetSeries(TChartSeries* Value)
{
    if (FSeries == Value)
        return;
    // Runs while FSeries is still the old series, so that one gets cleared. Outside loading the
    // source ends up inactive, and the caller must open it again.
    Close();
    TChartSeries* old = FSeries;
    if (old) {
        old->RemoveFreeNotification(this);
        old->RemoveDataSource(this);
    }
    FSeries = Value;
    if (FSeries) {
        FSeries->FreeNotification(this);
        FSeries->InternalSetDataSource(this);
    }
}

void TDuzSeriesSource::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FSeries) {
        // The series is going away, so nothing in it is cleared or unlinked; only this side
        // forgets it.
        FSeries = nullptr;
        FActive = false;
    }
}

bool TDuzSeriesSource::HasSeries(TChartSeries* ASeries) const
{
    // Compares class names, not instances: another source of the same class also gives true. A
    // null series or one without a source gives false.
    TComponent* source = ASeries ? ASeries->DataSource() : nullptr;
    return source && source->ClassName() == ClassName();
}

std::vector<const TClassInfo*>& DuzSources()
{
    // Built on the first call, so code that registers a source during static initialization does
    // not depend on the order of files.
    static std::vector<const TClassInfo*> sources;
    return sources;
}

void DuzFreeSources()
{
    DuzSources().clear();
}

// --- TDataSourcesList -----------------------------------------------------------------------

int TDataSourcesList::IndexOf(const TComponent* Value) const
{
    auto it = std::find(List.begin(), List.end(), Value);
    return it == List.end() ? -1 : int(it - List.begin());
}

int TDataSourcesList::Add(TComponent* Value)
{
    // The series decides what happens to the list, so the result is looked up afterwards and is -1
    // if Value did not end up in it.
    Series->InternalSetDataSource(Value, false);
    return IndexOf(Value);
}

int TDataSourcesList::InheritedAdd(TComponent* Value)
{
    // Appends without asking the series or checking for duplicates.
    List.push_back(Value);
    return Count() - 1;
}

void TDataSourcesList::Remove(TComponent* Value)
{
    // Erases the first match only; a value that is absent changes nothing.
    auto it = std::find(List.begin(), List.end(), Value);
    if (it != List.end())
        List.erase(it);
}

void TDataSourcesList::Clear()
{
    // Called while List still holds its entries, which InheritedClear then drops. Points entered
    // by hand, marked by ManualData, are kept.
    Series->RemoveAllLinkedSeries();
    InheritedClear();
    if (!Series->ManualData)
        Series->Clear();
}

// --- unit routines --------------------------------------------------------------------------

QString SeriesTitleOrName(const TCustomChartSeries* Series, bool SingleLine)
{
    QString result = Series->Title();
    // Trimming serves the test only, so a title with outer blanks is returned unchanged. An
    // unnamed series at index 3 gets the number 4, but without a panel the result stays empty.
    if (result.trimmed().isEmpty()) {
        result = Series->Name();
        if (result.isEmpty() && Series->ParentPanel())
            result = DuzMsg_Series + QString::number(Series->SeriesIndex() + 1);
    } else if (SingleLine) {
        // Line breaks are removed, not replaced by a space, so "North" and "South" on two lines
        // become "NorthSouth".
        result.remove(QChar(13));
        result.remove(QChar(10));
    }
    return result;
}

QString SeriesNameOrIndex(const TCustomChartSeries* Series)
{
    QString result = Series->Name();
    if (result.isEmpty() && Series->ParentPanel())
        result = DuzMsg_Series + QString::number(Series->SeriesIndex() + 1);
    return result;
}

void FillSeriesItems(QStringList& Items, std::vector<TObject*>& Objects, const std::vector<TChartSeries*>& List,
                     bool UseTitles)
{
    for (auto* s : List) {
        if (s->IInternalUse)
            continue;
        const bool designing = s->ComponentState() & csDesigning;
        if (!(s->ShowInEditor || (designing && !s->DontSerialize)))
            continue;
        // Items and Objects grow together and are not cleared here, so their indexes match only if
        // they had equal lengths on entry.
        Items << (UseTitles ? SeriesTitleOrName(s, true) : s->Name());
        Objects.push_back(s);
    }
}

bool HasNoMandatoryValues(TChartSeries* Series)
{
    if (!Series->IUseNotMandatory || Series->Count() == 0)
        return false;
    TChartValueList* list = Series->NotMandatoryValueList();
    const int n = Series->Count();
    // A cheap test of both ends before the full scan. With three points, 0, 5, 2 passes it, and
    // the loop then finds 5 where 1 belongs.
    if (list->First() != 0 || list->Last() != n - 1)
        return true;
    // Every point: a series whose later X values alone differ must keep them when stored.
    for (int i = 0; i < n; ++i)
        if (list->GetValue(i) != i)
            return true;
    return false;
}

// Every point, as for the X values: a colour set only far into a long series is kept.
bool HasColors(TChartSeries* Series)
{
    const int n = Series->Count();
    if (n == 0 || !Series->HasColorList())
        return false;
    const auto& colors = *Series->ColorList();
    const TColor seriesColor = Series->SeriesColor();
    // The colour list may be shorter than the series; points beyond its end count as having no
    // colour of their own.
    for (int i = 0; i < n && i < int(colors.size()); ++i) {
        const TColor c = colors[std::size_t(i)];
        if (c != clDuzColor && c != seriesColor)
            return true;
    }
    return false;
}

// Every point: a label set only after the first hundred is kept when stored.
bool HasLabels(TChartSeries* Series)
{
    const int n = Series->Count();
    if (n == 0 || Series->Labels().Count() == 0)
        return false;
    for (int i = 0; i < n; ++i)
        if (!Series->GetXLabel(i).isEmpty())
            return true;
    return false;
}

// --- what the sources do for their series ------------------------------------------------------

void TSeriesPartFree::operator()(TDataSourcesList* Part) const
{
    // Deletes the part here, where its type is complete, so code holding it through this deleter
    // need not see the full class.
    delete Part;
}

TDataSourcesList* MakeSeriesSources(TChartSeries* Series)
{
    return new TDataSourcesList(Series);
}

std::vector<TComponent*>& SeriesSourcesItems(TDataSourcesList* Sources)
{
    // This is the live list, so changes made through the reference bypass Add and Remove.
    return Sources->List;
}

void SeriesSourcesClear(TDataSourcesList* Sources)
{
    Sources->Clear();
}

bool IsSeriesSource(const TComponent* Component)
{
    return dynamic_cast<const TDuzSeriesSource*>(Component) != nullptr;
}

TChartSeries* SeriesSourceSeries(TComponent* Source)
{
    auto* src = dynamic_cast<TDuzSeriesSource*>(Source);
    return src ? src->Series() : nullptr;
}

void SeriesSourceRefresh(TComponent* Source)
{
    if (auto* src = dynamic_cast<TDuzSeriesSource*>(Source))
        src->Refresh();
}

void SeriesSourceBind(TComponent* Source, TChartSeries* Series)
{
    auto* src = dynamic_cast<TDuzSeriesSource*>(Source);
    if (!src)
        return;
    // Read before Close, which resets it.
    const bool wasActive = src->Active();
    src->Close();
    TChartSeries* old = src->Series();
    // A source owned by its old series would be destroyed along with it, so ownership moves to the
    // new series. A source with another owner stays there.
    if (old && src->Owner() == old) {
        old->RemoveComponent(src);
        Series->InsertComponent(src);
    }
    if (old)
        old->RemoveFreeNotification(src);
    src->SetSeries(Series);
    if (wasActive)
        src->Open();
}

}  // namespace duz
