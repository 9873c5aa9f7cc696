/*
 * Keeps named groups of a chart's series and shows or hides a group as one. A group holds
 * references to its series, and its state is computed from them on request instead of being
 * stored. Loading takes two steps: the reader collects member indexes as text, and
 * ResolveTempSeries turns them into series once the chart's own list is complete. The collection
 * hands its chart to a group's list when the group is added, and the writer needs that owner to
 * find the indexes.
 */
#include "chart/engine/SeriesGroups.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzStream.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/SeriesSource.h"

#include <vector>

namespace duz {


const TEnumType TSeriesGroupActiveType{"TSeriesGroupActive", {"gaYes", "gaNo", "gaSome"}};

TSeriesGroup::TSeriesGroup(TCollection* Collection) : TCollectionItem(Collection)
{
    auto* groups = dynamic_cast<TSeriesGroups*>(Collection);
    FSeries = std::make_unique<TCustomSeriesList>(groups ? groups->Chart : nullptr);
    // Items made by the collection get their name and chart when they are added.
    if (Collection)
        Name = QStringLiteral("Group") + QString::number(Collection->Count());
}

TSeriesGroup::~TSeriesGroup() = default;

void TSeriesGroup::Publish(TPublisher& p)
{
    auto b = p.For<TSeriesGroup>();
    b.Enum("Active", TSeriesGroupActiveType, &TSeriesGroup::Active, &TSeriesGroup::SetActive).Default(gaYes);
    b.String("Name", [](const TSeriesGroup& g) { return g.Name; }, [](TSeriesGroup& g, const QString& v) { g.Name = v; });
}
DUZ_IMPLEMENT_CLASS(TSeriesGroup, TCollectionItem)

void TSeriesGroup::DefineProperties(TFiler& Filer)
{
    TCollectionItem::DefineProperties(Filer);
    // A member is stored as its index in the chart's series list, written as text. Without an
    // owner the index is -1, which the range check in ResolveTempSeries drops again on loading.
    Filer.DefineProperty(
        QStringLiteral("Series"),
        [this](TReader& R) {
            R.ReadListBegin();
            while (!R.EndOfList())
                TempSeries << R.ReadString();
            R.ReadListEnd();
        },
        [this](TWriter& W) {
            W.WriteListBegin();
            for (auto* s : FSeries->Items()) {
                const int index = FSeries->Owner ? FSeries->Owner->SeriesIndexOf(s) : -1;
                W.WriteString(QString::number(index));
            }
            W.WriteListEnd();
        },
        FSeries->Count() > 0);
}

void TSeriesGroup::ResolveTempSeries(const TCustomSeriesList& ChartSeries)
{
    // Without collected indexes the present members stay, so a second call after loading changes
    // nothing.
    if (TempSeries.isEmpty())
        return;
    FSeries->Clear();
    for (const QString& s : TempSeries) {
        bool ok = false;
        const int index = s.toInt(&ok);
        // A stream naming a series the chart does not have is ignored, not trusted.
        if (ok && index >= 0 && index < ChartSeries.Count())
            FSeries->Add(ChartSeries.Get(index));
    }
    TempSeries.clear();
}

void TSeriesGroup::Assign(const TPersistent* Source)
{
    auto* s = dynamic_cast<const TSeriesGroup*>(Source);
    if (!s) {
        TCollectionItem::Assign(Source);
        return;
    }
    Name = s->Name;
    SetSeries(s->FSeries.get());
}

void TSeriesGroup::SetSeries(const TCustomSeriesList* List)
{
    FSeries->Clear();
    if (List)
        for (auto* s : List->Items())
            FSeries->Add(s);
}

TSeriesGroupActive TSeriesGroup::Active() const
{
    int active = 0;
    for (auto* s : FSeries->Items())
        if (s->Active())
            ++active;
    // An empty group answers gaYes, as 0 of 0 series are active. With one active series out of
    // three the answer is gaSome.
    if (active == FSeries->Count())
        return gaYes;
    return active == 0 ? gaNo : gaSome;
}

void TSeriesGroup::SetActive(TSeriesGroupActive Value)
{
    // gaSome describes a mixture and gives no single state to set, so it leaves the series as they
    // are.
    if (Value == gaSome || Value == Active())
        return;
    for (auto* s : FSeries->Items())
        s->SetActive(Value == gaYes);
}

TSeriesGroups::TSeriesGroups(TPersistent* AOwner, TCustomDuzPanel* AChart)
    : TOwnedCollection(AOwner, TSeriesGroup::StaticClassInfo()), Chart(AChart)
{
}
DUZ_IMPLEMENT_CLASS_F(TSeriesGroups, TOwnedCollection, nullptr)

void TSeriesGroups::Notify(TCollectionItem* Item, TCollectionNotification Action)
{
    TOwnedCollection::Notify(Item, Action);
    auto* group = dynamic_cast<TSeriesGroup*>(Item);
    if (Action != cnAdded || !group)
        return;
    // DefineProperties asks this owner for the members' indexes when the group is written.
    group->Series()->Owner = Chart;
    if (group->Name.isEmpty())
        group->Name = QStringLiteral("Group") + QString::number(Count());
}

int TSeriesGroups::Contains(const TChartSeries* Series) const
{
    // The lowest group index wins when several groups hold the series.
    for (int i = 0; i < Count(); ++i)
        if (Get(i)->Series()->IndexOf(Series) >= 0)
            return i;
    return -1;
}

TSeriesGroup* TSeriesGroups::FindByName(const QString& Name, bool CaseSensitive) const
{
    // Without CaseSensitive both names are compared in upper case, so "group1" finds "Group1". The
    // first match is returned.
    for (int i = 0; i < Count(); ++i) {
        const QString& n = Get(i)->Name;
        if (CaseSensitive ? n == Name : n.toUpper() == Name.toUpper())
            return Get(i);
    }
    return nullptr;
}

QString TDuzSeriesType::Caption() const
{
    QString s = Description ? *Description : QString();
    s.replace(QChar(13), QLatin1Char(' '));
    return s;
}


}  // namespace duz
