// How a series is linked to its sources, functions and followers, how changes of its
// points reach them, how series are copied, and the sample values of galleries and
// charts being designed.
#include "chart/engine/ChartSeries.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/DuzPen.h"
#include "chart/engine/ChartException.h"
#include "chart/engine/DuzRandom.h"
#include "platform/sys/ScopeExit.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>
#include <vector>

namespace duz {

// --- linking ------------------------------------------------------------------------------

void TChartSeries::AddLinkedSeries(TChartSeries* Series)
{
    // A follower is listed once. Listed twice, it would take each added point of this series twice
    // from NotifyValue.
    auto& l = LinkedSeries();
    if (std::find(l.begin(), l.end(), Series) == l.end()) {
        l.push_back(Series);
        // Notification takes a removed component off this list, so a freed follower must not stay
        // here as a dangling pointer.
        FreeNotification(Series);
    }
}

// Undoes one side of a link: the follower leaves this list, but its own list of sources still
// names this series. InternalRemoveDataSource and RemoveDataSource take care of both sides.
void TChartSeries::RemoveLinkedSeries(TChartSeries* Series)
{
    if (!FLinkedSeries)
        return;
    auto& l = *FLinkedSeries;
    l.erase(std::remove(l.begin(), l.end(), Series), l.end());
}

// Works towards the sources: each series this one takes points from forgets it as a follower. This
// series' own followers stay linked. The sources are found through FDataSources, so callers run
// this before they empty or free that list.
void TChartSeries::RemoveAllLinkedSeries()
{
    if (!FDataSources)
        return;
    for (auto* c : SeriesSourcesItems(FDataSources.get()))
        if (auto* s = dynamic_cast<TChartSeries*>(c))
            s->RemoveLinkedSeries(this);
}

// Takes the entry off the list and does nothing else: no follower link is cut, no chart is told
// and no points are read again. A value that is not listed is ignored.
void TChartSeries::RemoveSource(TComponent* Value)
{
    if (!FDataSources)
        return;
    auto& sources = SeriesSourcesItems(FDataSources.get());
    if (auto it = std::find(sources.begin(), sources.end(), Value); it != sources.end())
        sources.erase(it);
}

// Cuts both sides of one link without telling the chart or reloading points. The destructor of a
// source calls it on each follower, and the call edits the source's FLinkedSeries, which is why
// the destructor walks a copy.
void TChartSeries::RemoveDataSource(TComponent* Value)
{
    if (!FDataSources)
        return;
    if (auto* s = dynamic_cast<TChartSeries*>(Value))
        s->RemoveLinkedSeries(this);
    RemoveSource(Value);
}

namespace {
// A refill of a series' points: updates suspended and the manual-data flag kept. When a
// function fails half way its error goes on to the caller, and the series is left
// updatable again (only repainted: the linked series hear of it at the next refill).
class TSeriesRefill {
public:
    // The flag is taken before any point is added, because AddXY sets ManualData for every point
    // it adds, copied or calculated ones included.
    explicit TSeriesRefill(TChartSeries* ASeries) : FSeries(ASeries), FManual(ASeries->ManualData)
    {
        FSeries->BeginUpdate();
    }
    // The flag goes back before EndUpdate, since the outermost EndUpdate notifies the linked
    // series and the panel, which must not find a refilled series marked as manual.
    void Done()
    {
        FDone = true;
        FSeries->ManualData = FManual;
        FSeries->EndUpdate();
    }
    // Reached without Done when an exception leaves the refill. The update count must still come
    // down, or IsUpdating would hold for good and NotifyValue would drop every later change.
    ~TSeriesRefill()
    {
        if (FDone)
            return;
        FSeries->ManualData = FManual;
        FSeries->EndUpdateSilently();
        FSeries->Repaint();
    }
    // A copy would lower the update count a second time for one BeginUpdate.
    TSeriesRefill(const TSeriesRefill&) = delete;
    TSeriesRefill& operator=(const TSeriesRefill&) = delete;

private:
    TChartSeries* FSeries;
    bool FManual;
    bool FDone = false;
};

// "%s" of the message table.
QString FormatName(QString text, const QString& name)
{
    // Replaces the first placeholder and leaves the rest, so a "%s" inside the name itself is not
    // filled again. A text without a placeholder comes back unchanged.
    const int at = text.indexOf(QLatin1String("%s"));
    if (at >= 0)
        text.replace(at, 2, name);
    return text;
}

}  // namespace

// Throws when taking points from Source would close a circle, by walking upwards from Source
// through the sources of sources until this series turns up. Example: A takes from B and B from C.
// If C now asks for A, C has the follower B, the walk goes A, B, C, and meeting C throws.
void TChartSeries::CheckSourceCircle(TComponent* Source)
{
    // Every source of every series on the way counts, not only the first: a circle closed
    // by a later source feeds points round it for ever. The walk is iterative and visits
    // each series once, so a long chain or a circle already read from a file ends it.
    auto* source = dynamic_cast<TChartSeries*>(Source);
    // Tested before the early return below, because a series without followers could still be
    // given itself as source.
    if (source == this)
        throw ChartException(DuzMsg_CircularSeries);
    // Only a series that feeds another can close a circle: the one taking its points from
    // the last of a chain does not walk the chain again (a chain of N read from a file
    // walked N^2 series).
    if (!source || !FLinkedSeries || FLinkedSeries->empty())
        return;
    std::vector<TChartSeries*> pending{source};
    std::unordered_set<const TChartSeries*> seen;
    // A series can be pending several times when two paths lead to it, but its sources are
    // expanded at its first visit only. Sources that are not series have nothing to walk and end
    // their path.
    while (!pending.empty()) {
        TChartSeries* s = pending.back();
        pending.pop_back();
        if (s == this)
            throw ChartException(DuzMsg_CircularSeries);
        if (!seen.insert(s).second || !s->FDataSources)
            continue;
        for (TComponent* c : SeriesSourcesItems(s->FDataSources.get()))
            if (auto* next = dynamic_cast<TChartSeries*>(c))
                pending.push_back(next);
    }
}

// Chooses where the points come from, in this order: the first source, a function that needs no
// source, and last the sample values. Points that were entered by hand are kept when neither a
// source nor such a function exists.
void TChartSeries::ReloadPoints()
{
    if (ComponentState() & csLoading)
        return;
    if (TComponent* source = DataSource()) {
        if (auto* s = dynamic_cast<TChartSeries*>(source))
            AddValues(s);
        else if (IsSeriesSource(source))
            SeriesSourceRefresh(source);
    } else if (TDuzFunction* f = FunctionType(); f && SeriesFunctionNoSource(f)) {
        // AddValues brings its own refill, so only this branch needs one here. If the function
        // throws, the refill's destructor restores the flag and the update count.
        TSeriesRefill refill(this);
        Clear();
        SeriesFunctionAddPoints(f, nullptr);
        refill.Done();
    } else if (!ManualData && CanAddRandomPoints()) {
        // FillSampleValues leaves ManualData false, so the next reload may replace the samples
        // again.
        FillSampleValues(NumSampleValues());
    }
}

// Setting a source replaces the present ones. Setting null removes the first source, and
// InternalRemoveDataSource then clears the whole list.
void TChartSeries::SetDataSource(TComponent* Value)
{
    if (Value)
        InternalSetDataSource(Value, true);
    else if (TComponent* current = DataSource())
        InternalRemoveDataSource(current);
}

void TChartSeries::CheckNewDataSource(TComponent* Value)
{
    // With a chart, the chart decides what is a valid source. Without one, another series must
    // pass IsValidSeriesSource, and a source component must already be bound to this series.
    if (TSeriesHost* chart = Host()) {
        if (!chart->IsValidDataSource(this, Value))
            throw ChartException(
                FormatName(DuzMsg_SeriesInvDataSource, Value->Name().isEmpty() ? Value->ClassName() : Value->Name()));
    } else {
        // A source component binding itself to this series needs no chart to agree.
        auto* s = dynamic_cast<TChartSeries*>(Value);
        const bool valid = s ? s != this && IsValidSeriesSource(s)
                             : IsSeriesSource(Value) && SeriesSourceSeries(Value) == this;
        if (!valid)
            throw ChartException(DuzMsg_SeriesSetDataSource);
    }
    // Validity says nothing about circles, so a series is checked for them separately, by the
    // chart or by the walk in CheckSourceCircle.
    if (dynamic_cast<TChartSeries*>(Value)) {
        if (TSeriesHost* chart = Host())
            chart->CheckOtherSeries(this, Value);
        else
            CheckSourceCircle(Value);
    }
}

// Returns the position of the new source, or -1 when Value is null or listed already. A refused
// source throws.
int TChartSeries::InternalSetDataSource(TComponent* Value, bool ClearOthers)
{
    if (!Value)
        return -1;
    // Checked before the list is touched, so a refused source leaves the present sources as they
    // were.
    CheckNewDataSource(Value);
    if (IndexOfSource(Value) >= 0)
        return -1;
    // While loading, sources add up instead of replacing each other.
    if (ClearOthers && !(ComponentState() & csLoading))
        SeriesSourcesClear(DataSources());
    const int index = InternalAddDataSource(Value);
    CheckDataSource();
    return index;
}

// Links without any check for duplicates or circles; the callers make those checks first. It does
// not reload points either, so several sources can be added before one CheckDataSource.
int TChartSeries::InternalAddDataSource(TComponent* Value)
{
    if (!Value)
        return -1;
    auto& sources = SeriesSourcesItems(DataSources());
    sources.push_back(Value);
    const int index = int(sources.size()) - 1;
    // The points now come from the source, so ReloadPoints and Assign must not take them for
    // manual ones.
    ManualData = false;
    if (auto* s = dynamic_cast<TChartSeries*>(Value)) {
        s->AddLinkedSeries(this);
        return index;
    }
    FreeNotification(Value);
    // A component that bound itself to this series first is not bound a second time.
    if (IsSeriesSource(Value) && SeriesSourceSeries(Value) != this)
        SeriesSourceBind(Value, this);
    return index;
}

void TChartSeries::InternalRemoveDataSource(TComponent* Value)
{
    if (!FDataSources || !Value)
        return;
    // A series being destroyed just drops the entry. Telling the chart or asking for new points
    // would work on an object that is half gone.
    if (FDestroying) {
        RemoveSource(Value);
        return;
    }
    // The position decides below how much is removed, so it is read before the links are cut and
    // the chart is told.
    const int at = IndexOfSource(Value);
    if (auto* s = dynamic_cast<TChartSeries*>(Value))
        s->RemoveLinkedSeries(this);
    else
        RemoveFreeNotification(Value);
    if (TSeriesHost* chart = Host())
        chart->RemovedDataSource(this, Value);
    // The first source takes the others with it, a later one goes alone. With the sources A, B and
    // C, removing A clears the list, while removing B leaves A and C.
    if (at == 0)
        SeriesSourcesClear(FDataSources.get());
    else if (at > 0)
        RemoveSource(Value);  // a later source leaves the list too
    // Nothing changed when the value was not listed, so points are looked at again only for a
    // function that works without source.
    if (at >= 0 || (FFunction && SeriesFunctionNoSource(FFunction)))
        CheckDataSource();
}

void TChartSeries::CheckDataSource()
{
    // During an update the check is dropped, not postponed. Without a chart nothing happens here.
    if (IsUpdating())
        return;
    if (TSeriesHost* chart = Host())
        chart->CheckDatasource(this);
}

// Takes the function over and deletes the one it replaces, so a pointer to the old function is
// invalid after this call. Null just removes the function.
void TChartSeries::SetFunction(TDuzFunction* AFunction)
{
    // Needed beyond saving work: without it, setting the same function again would delete it and
    // then attach the deleted object.
    if (FFunction == AFunction)
        return;
    if (TDuzFunction* old = FFunction) {
        // Cleared before the old function is detached and deleted, so that whatever these calls
        // trigger no longer finds it as the series' function.
        FFunction = nullptr;
        SeriesFunctionAttach(old, nullptr);
        delete SeriesFunctionComponent(old);
    }
    FFunction = AFunction;
    if (AFunction) {
        SeriesFunctionAttach(AFunction, this);
        ManualData = false;
        FreeNotification(SeriesFunctionComponent(AFunction));
    }
    CheckDataSource();
}

void TChartSeries::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root)
{
    TCustomChartSeries::GetChildren(Proc, Root);
    // The function is handed on as a child of the series, after the children of the base class.
    if (FFunction)
        Proc(SeriesFunctionComponent(FFunction));
}

// --- copying ------------------------------------------------------------------------------

int TChartSeries::AddChartValue(TChartSeries* Source, int ValueIndex)
{
    // AddXY takes the first two lists as arguments and reads the others from TempValue, so these
    // are filled beforehand. A list the source does not have gives 0 rather than a value left from
    // the previous point.
    for (int i = 2; i < FValuesList.Count(); ++i)
        FValuesList.Get(i)->TempValue =
            i < Source->FValuesList.Count() ? Source->FValuesList.Get(i)->GetValue(ValueIndex) : 0;
    // Values are read by role, not by axis, so points can pass between an upright and a sideways
    // series. A source point with non-mandatory 3 and mandatory 7 becomes AddXY(3, 7) when this
    // series has FYMandatory, and AddXY(7, 3) otherwise.
    const double x = Source->FNotMandatory->GetValue(ValueIndex);
    const double y = Source->FMandatory->GetValue(ValueIndex);
    const bool manual = ManualData;
    // A copied point is not offered to the series' own check of added points.
    const ScopeExit restore([this, beforeAdd = std::exchange(OnBeforeAdd, nullptr)] { OnBeforeAdd = beforeAdd; });
    // Keeps AddXY from announcing a bare point. AddedValue announces it once colour, label,
    // picture and detail are in place.
    BeginUpdate();
    const int index = FYMandatory ? AddXY(x, y) : AddXY(y, x);
    EndUpdateSilently();
    ManualData = manual;  // copied points are not the series' own
    return index;
}

// Lowers the update count without the refresh that EndUpdate sends at zero. The count does not go
// below zero.
void TChartSeries::EndUpdateSilently()
{
    if (IUpdating > 0)
        --IUpdating;
}

// Copies one point with everything attached to it. The attachments go to the index returned here,
// which can differ from ValueIndex because this series sorts its own points.
void TChartSeries::AddedValue(TChartSeries* Source, int ValueIndex)
{
    const int index = AddChartValue(Source, ValueIndex);
    if (index < 0)
        return;
    // The colour list may be shorter than the points, and clDuzColor stands for no colour of its
    // own. Neither case is copied, so a source without point colours creates no colour list here.
    if (Source->FColors && ValueIndex < int(Source->FColors->size()) &&
        (*Source->FColors)[std::size_t(ValueIndex)] != clDuzColor)
        SetValueColor(index, (*Source->FColors)[std::size_t(ValueIndex)]);
    const QString label = Source->GetXLabel(ValueIndex);
    if (!label.isEmpty())
        FLabels.SetLabel(index, label);
    if (Source->FPictures)
        SeriesCopyPicture(Source->FPictures.get(), ValueIndex, this, index);
    if (Source->FDetail && ValueIndex < SeriesDetailCount(Source->FDetail.get()))
        SeriesCopyDetail(Source->FDetail.get(), ValueIndex, this, index);
    // Inside AddValues the update is still open, so single points stay silent and the refill's
    // Done sends one refresh.
    if (!IsUpdating())
        NotifyNewValue(this, index);
}

// Replaces all points by those of one source, either through the function or by copying point by
// point. When there is no function and the source is not valid for this series, the series ends up
// empty.
void TChartSeries::AddValues(TChartSeries* Source)
{
    if (!Source)
        return;
    TSeriesRefill refill(this);
    Clear();
    if (FFunction) {
        // Date settings are taken over before the function runs, so its results are read in the
        // same units as the source.
        FX->SetDateTime(Source->FX->DateTime());
        FY->SetDateTime(Source->FY->DateTime());
        SeriesFunctionAddPoints(FFunction, Source);
    } else if (IsValidSourceOf(Source)) {
        for (int i = 0; i < Source->Count(); ++i)
            AddedValue(Source, i);
    }
    refill.Done();
}

void TChartSeries::AssignFormatting(const TChartSeries* Source)
{
    SetShowInLegend(Source->ShowInLegend());
    SetBrush(Source->Brush());
    SetPen(Source->Pen());
    FColor = Source->FColor;
    ISeriesColor = Source->ISeriesColor;
    // A series without an explicit colour gets a free one from its panel here. Called through
    // AssignFormat, that colour is replaced afterwards by the source's internal colour.
    if (FColor == clDuzColor && ParentPanel())
        ChangeInternalColor(ParentPanel()->GetFreeSeriesColor(true, this));
    if (Source->FMarks) {
        // The marks' look is copied but their visibility is kept. It must be read before Marks()
        // creates them, and a series without marks counts as hidden.
        const bool visible = HasMarks() && SeriesMarksShape(FMarks.get())->Visible();
        SeriesMarksShape(Marks())->Assign(SeriesMarksShape(Source->FMarks.get()));
        SeriesMarksShape(FMarks.get())->SetVisible(visible);
    }
    FValueFormat = Source->FValueFormat;
    FPercentFormat = Source->FPercentFormat;
    // A custom axis belongs to one chart, so the pointers are taken over only when both series
    // have the same panel.
    if (Source->ParentPanel() == ParentPanel()) {
        FCustomHorizAxis = Source->FCustomHorizAxis;
        FCustomVertAxis = Source->FCustomVertAxis;
    }
    FHorizAxis = Source->FHorizAxis;
    FVertAxis = Source->FVertAxis;
    SeriesCursor = Source->SeriesCursor;
    FDepth = Source->FDepth;
    if (Source->FSelected)
        Selected()->Assign(Source->FSelected.get());
    FTransparency = Source->FTransparency;
    FTreatNulls = Source->FTreatNulls;
}

void TChartSeries::AssignFormat(const TChartSeries* Source)
{
    // The old source goes first, since the format copied below comes from another series and
    // Assign sets up the sources anew.
    if (TComponent* current = DataSource())
        InternalRemoveDataSource(current);
    // Lists are matched by role: between an upright and a sideways series, X takes the format of Y
    // and the other way round.
    if (FYMandatory == Source->FYMandatory) {
        FX->Assign(Source->FX);
        FY->Assign(Source->FY);
    } else {
        FX->Assign(Source->FY);
        FY->Assign(Source->FX);
    }
    XLabelsSource = Source->XLabelsSource;
    ColorSource = Source->ColorSource;
    FColorEachPoint = Source->FColorEachPoint;
    for (int i = 2; i < FValuesList.Count() && i < Source->FValuesList.Count(); ++i)
        FValuesList.Get(i)->Assign(Source->FValuesList.Get(i));
    AssignFormatting(Source);
    // Undoes the free colour that AssignFormatting may have chosen, so the copy looks like its
    // source.
    ChangeInternalColor(Source->ISeriesColor);
    RecalcOptions = Source->RecalcOptions;
    RecalcGetAxis();
}

void TChartSeries::Assign(const TPersistent* Source)
{
    TCustomChartSeries::Assign(Source);
    auto* s = const_cast<TChartSeries*>(dynamic_cast<const TChartSeries*>(Source));
    // Anything other than a series has been handled by the base class already.
    if (!s)
        return;
    AssignFormat(s);
    // AssignFormatting kept this series' own visibility of the marks; a full copy takes the
    // source's.
    if (s->FMarks)
        SeriesMarksShape(Marks())->SetVisible(SeriesMarksShape(s->FMarks.get())->Visible());
    // Without a function of its own, the series adopts one from the source. An existing function
    // stays and just takes over the settings.
    if (s->FFunction && !FFunction)
        SeriesFunctionAdopt(s->FFunction, this);
    else if (s->FFunction && FFunction)
        SeriesFunctionComponent(FFunction)->Assign(SeriesFunctionComponent(s->FFunction));
    ManualData = s->ManualData;
    if (s->DataSource() && !s->ManualData) {
        // The old sources must forget this series before the list that names them is emptied.
        RemoveAllLinkedSeries();
        SeriesSourcesItems(DataSources()).clear();
        const auto sources = SeriesSourcesItems(s->FDataSources.get());
        for (TComponent* c : sources) {
            // A source that is this series, or depends on it, would feed it for ever.
            if (auto* series = dynamic_cast<TChartSeries*>(c)) {
                if (series == this)
                    continue;
                try {
                    // The check throws, but here one unsuitable source is skipped and the others
                    // are still linked.
                    CheckSourceCircle(series);
                } catch (const ChartException&) {
                    continue;
                }
            }
            if (IndexOfSource(c) < 0)
                InternalAddDataSource(c);
        }
    } else if (s->ManualData || !(s->ComponentState() & csDesigning)) {
        // Points are copied when they were entered by hand, or when the source is not being
        // designed. Otherwise the sample points of a designed series are left behind.
        AssignValues(s);
        // Set again because adding points changes the flag.
        ManualData = s->ManualData;
    }
    CheckDataSource();
}

// --- sample values ------------------------------------------------------------------------

bool DuzRandomAtRunTime = false;

int TChartSeries::RandomValue(int Limit)
{
    return DuzRandom(Limit);
}

bool TChartSeries::CanAddRandomPoints() const
{
    return DuzRandomAtRunTime || (ComponentState() & csDesigning);
}

// Works out the range and step of sample points. An empty chart gives positions 0 to NumValues - 1
// and values 0 to 1000; otherwise the samples fit into the ranges already shown.
TSeriesRandomBounds TChartSeries::RandomBounds(int NumValues)
{
    double minX = 0, maxX = NumValues - 1, minY = 0, maxY = 1000;
    TSeriesHost* chart = Host();
    int most = 0;
    if (chart)
        for (int i = 0; i < chart->HostSeriesCount(); ++i)
            if (chart->HostSeries(i)->Active())
                most = std::max(most, chart->HostSeries(i)->Count());
    if (most > 0) {
        // The series may not have its axes resolved yet, so the left and bottom axes stand in.
        TChartAxis* vert = FGetVertAxis ? FGetVertAxis : ParentPanel()->GetLeftAxis();
        TChartAxis* horiz = FGetHorizAxis ? FGetHorizAxis : ParentPanel()->GetBottomAxis();
        minY = chart->HostMinMax(vert, true, false);
        maxY = chart->HostMinMax(vert, false, false);
        // A flat range is widened, or all samples would be equal: 5 to 5 becomes 5 to 10, and 0 to
        // 0 becomes 0 to 1000.
        if (minY == maxY)
            maxY = maxY != 0 ? 2 * minY : 1000;
        minX = chart->HostMinMax(horiz, true, true);
        maxX = chart->HostMinMax(horiz, false, true);
        if (minX == maxX)
            maxX = maxX != 0 ? 2 * minX : NumValues - 1;
        // The ranges were read as vertical and horizontal. In a sideways series the mandatory
        // values lie along the horizontal axis, so the two change places.
        if (!FYMandatory) {
            std::swap(minX, minY);
            std::swap(maxX, maxY);
        }
    } else if (FX->DateTime()) {
        // Dates are day numbers counted from 30 December 1899. The samples start today and the
        // step comes out as one day.
        minX = double(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
        maxX = minX + NumValues - 1;
    }
    TSeriesRandomBounds r;
    // A single point has no step between points, and the test avoids a division by zero. Five
    // points from 0 to 4 give a step of 1.
    r.StepX = NumValues > 1 ? (maxX - minX) / (NumValues - 1) : maxX - minX;
    r.MinY = minY;
    r.DifY = std::clamp(maxY - minY, -2147483647.0, 2147483647.0);
    // With values from 0 to 1000, a draw of 30 starts the samples at 300.
    r.tmpY = RandomValue(100) * r.DifY * 0.01 + minY;
    r.tmpX = minX;
    return r;
}

void TChartSeries::AddSampleValues(int NumValues, bool OnlyMandatory)
{
    TSeriesRandomBounds r = RandomBounds(NumValues);
    for (int i = 0; i < NumValues; ++i) {
        // Each value moves from the last by up to about an eighth of the range. With a range of
        // 1000 and a last value of 300, a draw of 80 gives 200 + 300 - 125 = 375, and a draw of 0
        // gives 175. The absolute value turns a negative result positive.
        r.tmpY = std::fabs(r.DifY * 0.25 * RandomValue(100) * 0.01 + r.tmpY - r.DifY * 0.25 * 0.5);
        if (OnlyMandatory) {
            Add(r.tmpY, {}, clDuzColor);
        } else {
            if (FYMandatory)
                AddXY(r.tmpX, r.tmpY);
            else
                AddXY(r.tmpY, r.tmpX);
            r.tmpX += r.StepX;
        }
    }
}

void TChartSeries::FillSampleValues(int NumValues)
{
    // Zero asks for the series' own setting; if that is not positive either, NumSampleValues()
    // decides.
    if (NumValues == 0)
        NumValues = INumSampleValues;
    if (NumValues <= 0)
        NumValues = NumSampleValues();
    // Cleared before RandomBounds runs, so the old points of this series do not count towards the
    // ranges.
    Clear();
    DuzRandSeed(std::uint32_t(DuzRandom(7774444)));
    BeginUpdate();
    AddSampleValues(NumValues, false);
    CheckOrder();
    EndUpdate();
    // AddXY marked the samples as manual. With the flag off, ReloadPoints may replace them and a
    // real source takes over.
    ManualData = false;
}

void TChartSeries::PrepareForGallery()
{
    FillSampleValues(4);
    SeriesMarksForGallery(Marks());
    FColorEachPoint = true;
    // The first series of the chart gets one gallery colour and all others the second. Without a
    // chart the colour stays.
    if (TCustomDuzPanel* chart = ParentChart() ? ParentPanel() : nullptr)
        SetSeriesColor(chart->GetDefaultColor(chart->SeriesIndexOf(this) == 0 ? clDuzGallery1 : clDuzGallery2));
}

void TChartSeries::CreateSubGallery(const TSubGalleryAdd& AddSubChart) const
{
    AddSubChart(DuzMsg_Normal);
}

// --- notification ---------------------------------------------------------------------------

void TChartSeries::EndUpdate()
{
    // An unmatched call does nothing. With nested updates only the outermost end refreshes.
    if (IUpdating <= 0)
        return;
    if (--IUpdating == 0)
        RefreshSeries();
}

// The linked series take the new points first, then the panel broadcasts the change.
void TChartSeries::RefreshSeries()
{
    NotifyValue(veRefresh, 0);
    if (ParentPanel())
        ParentPanel()->BroadcastSeriesEvent(this, seDataChanged);
}

void TChartSeries::NotifyNewValue(TChartSeries* Sender, int ValueIndex)
{
    // The handler runs before the linked series are told, and it fires for points added outside an
    // update only, as the callers test that.
    if (OnAfterAdd)
        OnAfterAdd(Sender, ValueIndex);
    NotifyValue(veAdd, ValueIndex);
    if (Active())
        Repaint();
}

void TChartSeries::NotifyValue(TValueEvent ValueEvent, int ValueIndex)
{
    // Changes during an update are not collected. The veRefresh of the final EndUpdate makes the
    // followers read everything again.
    if (IsUpdating())
        return;
    if (FLinkedSeries) {
        const auto linked = *FLinkedSeries;  // a reaction may change the list
        for (auto* l : linked) {
            switch (ValueEvent) {
            // The options asked are the follower's, so each follower decides which changes it
            // reacts to.
            case veClear:
                if (l->RecalcOptions & rOnClear)
                    l->Clear();
                break;
            case veAdd:
                if ((l->RecalcOptions & rOnInsert) && !l->FFunction)
                    l->AddedValue(this, ValueIndex);
                break;
            case veDelete:
                if ((l->RecalcOptions & rOnDelete) && !l->FFunction && ValueIndex >= 0 && ValueIndex < l->Count())
                    l->DeletedValue(this, ValueIndex);
                break;
            // A refresh ignores the options: single changes may have been skipped during an
            // update, and this is what brings the follower back in step.
            case veRefresh:
                l->AddValues(this);
                break;
            case veModify:
                if (l->RecalcOptions & rOnModify)
                    l->AddValues(this);
                break;
            }
        }
    }
    // A detail series feeds one point of its parent: its position among the parent's details is
    // the index of that point, whose value is calculated again from the mandatory list here. A
    // parent in the middle of an update is left alone.
    if (RecalcOptions != 0 && ParentSeries && !FDestroying && !ParentSeries->IsUpdating() && ParentSeries->FDetail) {
        const int i = SeriesDetailIndexOf(ParentSeries->FDetail.get(), this);
        auto* parentList = ParentSeries->MandatoryValueList();
        if (i >= 0 && i < parentList->Count()) {
            ParentSeries->BeginUpdate();
            parentList->Value[std::size_t(i)] = SeriesDetailCalculate(ParentSeries->FDetail.get(), FMandatory);
            // The value was written straight into the array, so the list has to be marked as
            // changed by hand.
            parentList->SetModified(true);
            // the parent's own linked series follow the new value
            ParentSeries->EndUpdate();
            ParentSeries->Repaint();
        }
    }
}

}  // namespace duz
