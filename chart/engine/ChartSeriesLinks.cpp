// How a series is linked to its sources and followers, and how changes of its points
// reach them.
#include "chart/engine/ChartSeries.h"

#include "chart/canvas/DuzPen.h"
#include "chart/engine/ChartLists.h"

#include <algorithm>

namespace duz {

// --- linking ------------------------------------------------------------------------------

void TChartSeries::AddLinkedSeries(TChartSeries* Series)
{
    auto& l = LinkedSeries();
    if (std::find(l.begin(), l.end(), Series) == l.end()) {
        l.push_back(Series);
        FreeNotification(Series);
    }
}

void TChartSeries::RemoveLinkedSeries(TChartSeries* Series)
{
    if (!FLinkedSeries)
        return;
    auto& l = *FLinkedSeries;
    l.erase(std::remove(l.begin(), l.end(), Series), l.end());
}

void TChartSeries::RemoveAllLinkedSeries()
{
    if (!FDataSources)
        return;
    for (auto* c : FDataSources->List)
        if (auto* s = dynamic_cast<TChartSeries*>(c))
            s->RemoveLinkedSeries(this);
}

void TChartSeries::RemoveDataSource(TComponent* Value)
{
    if (!FDataSources)
        return;
    if (auto* s = dynamic_cast<TChartSeries*>(Value))
        s->RemoveLinkedSeries(this);
    FDataSources->Remove(Value);
}

void TChartSeries::InternalSetDataSource(TComponent* Value, bool ClearAll)
{
    if (ClearAll && FDataSources) {
        RemoveAllLinkedSeries();
        FDataSources->InheritedClear();
    }
    if (!Value)
        return;
    if (DataSources()->IndexOf(Value) < 0)
        FDataSources->InheritedAdd(Value);
    FreeNotification(Value);
    if (auto* s = dynamic_cast<TChartSeries*>(Value)) {
        s->AddLinkedSeries(this);
        ManualData = false;
    }
    CheckDataSource();
}

void TChartSeries::CheckDataSource()
{
    if (!FDataSources || FDataSources->Count() == 0)
        return;
    if (auto* s = dynamic_cast<TChartSeries*>(FDataSources->Get(0)))
        AddValues(s);
}

int TChartSeries::AddChartValue(TChartSeries* Source, int ValueIndex)
{
    for (int i = 2; i < FValuesList.Count() && i < Source->FValuesList.Count(); ++i)
        FValuesList.Get(i)->TempValue = Source->FValuesList.Get(i)->GetValue(ValueIndex);
    const double x = Source->FNotMandatory->GetValue(ValueIndex);
    const double y = Source->FMandatory->GetValue(ValueIndex);
    BeginUpdate();
    const int index = FYMandatory ? AddXY(x, y) : AddXY(y, x);
    EndUpdateSilently();
    return index;
}

void TChartSeries::EndUpdateSilently()
{
    if (IUpdating > 0)
        --IUpdating;
}

void TChartSeries::AddedValue(TChartSeries* Source, int ValueIndex)
{
    const int index = AddChartValue(Source, ValueIndex);
    if (index < 0)
        return;
    if (Source->FColors && ValueIndex < int(Source->FColors->size()))
        SetValueColor(index, (*Source->FColors)[std::size_t(ValueIndex)]);
    const QString label = Source->GetXLabel(ValueIndex);
    if (!label.isEmpty())
        FLabels.SetLabel(index, label);
    NotifyNewValue(this, index);
}

void TChartSeries::AddValues(TChartSeries* Source)
{
    if (!Source || !IsValidSourceOf(Source))
        return;
    BeginUpdate();
    Clear();
    for (int i = 0; i < Source->Count(); ++i) {
        const int index = AddChartValue(Source, i);
        if (index < 0)
            continue;
        if (Source->FColors && i < int(Source->FColors->size()) && (*Source->FColors)[std::size_t(i)] != clDuzColor)
            SetValueColor(index, (*Source->FColors)[std::size_t(i)]);
        const QString label = Source->GetXLabel(i);
        if (!label.isEmpty())
            FLabels.SetLabel(index, label);
    }
    EndUpdate();
}

// --- notification ---------------------------------------------------------------------------

void TChartSeries::EndUpdate()
{
    if (IUpdating <= 0)
        return;
    if (--IUpdating == 0)
        RefreshSeries();
}

void TChartSeries::RefreshSeries()
{
    NotifyValue(veRefresh, 0);
    if (ParentPanel())
        ParentPanel()->BroadcastSeriesEvent(this, seDataChanged);
}

void TChartSeries::NotifyNewValue(TChartSeries* Sender, int ValueIndex)
{
    if (OnAfterAdd)
        OnAfterAdd(Sender, ValueIndex);
    NotifyValue(veAdd, ValueIndex);
    if (Active())
        Repaint();
}

void TChartSeries::NotifyValue(TValueEvent ValueEvent, int ValueIndex)
{
    if (IsUpdating())
        return;
    if (FLinkedSeries) {
        const auto linked = *FLinkedSeries;  // a reaction may change the list
        for (auto* l : linked) {
            switch (ValueEvent) {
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
    if (RecalcOptions != 0 && ParentSeries && !FDestroying && !ParentSeries->IsUpdating() && ParentSeries->FDetail) {
        const int i = ParentSeries->FDetail->IndexOf(this);
        auto* parentList = ParentSeries->MandatoryValueList();
        if (i >= 0 && i < parentList->Count()) {
            ParentSeries->BeginUpdate();
            parentList->Value[std::size_t(i)] = ParentSeries->FDetail->Calculate(FMandatory);
            parentList->SetModified(true);
            ParentSeries->EndUpdateSilently();
            ParentSeries->Repaint();
        }
    }
}

}  // namespace duz
