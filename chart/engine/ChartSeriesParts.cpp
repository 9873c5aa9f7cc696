// A series' making, publishing, streaming and freeing, with the parts it owns besides its
// value lists and labels (marks, pictures, visual blocks, detail series, selection, data
// sources, its function): made on first use, kept in step as points are added, deleted
// and swapped, and freed with the series.
#include "chart/engine/ChartSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzStream.h"
#include "chart/engine/ChartException.h"

#include <QBuffer>

#include <algorithm>

namespace duz {


namespace {
// The message table's texts use "%d" placeholders.
QString FormatInts(QString text, std::initializer_list<long long> values)
{
    // Fills the placeholders from left to right. Values beyond the last placeholder are dropped,
    // and placeholders without a value stay in the text.
    for (long long v : values) {
        const int at = text.indexOf(QLatin1String("%d"));
        if (at < 0)
            break;
        text.replace(at, 2, QString::number(v));
    }
    return text;
}
}  // namespace

TChartSeries::TChartSeries(TComponent* AOwner) : TCustomChartSeries(AOwner)
{
    // X is made before Y because the order counts: AddXY lets X choose the index and then fills
    // the lists from 1 on, and AddChartValue treats lists 0 and 1 as the point itself.
    FX = new TChartValueList(this, DuzMsg_ValuesX);
    // X sorts ascending, so a new point may land between others: adding X = 2 to points at 1 and 3
    // gives index 1.
    FX->SetOrder(loAscending);
    FY = new TChartValueList(this, DuzMsg_ValuesY);
    // FMandatory and FNotMandatory name the roles of the two lists. Code that copies or calculates
    // points goes through them, so it also works when the roles are exchanged.
    FMandatory = FY;
    FNotMandatory = FX;
    FValueFormat = DuzMsg_DefValueFormat;
    FPercentFormat = DuzMsg_DefPercentFormat;
}

TChartSeries::~TChartSeries()
{
    // Set before anything is taken apart. InternalRemoveDataSource and NotifyValue test it and
    // then leave out the steps that need a whole series.
    FDestroying = true;
    if (ParentSeries && ParentSeries->FDetail)
        SeriesDetailRemove(ParentSeries->FDetail.get(), this);
    if (TDuzFunction* f = FFunction) {
        // An owned function goes with its owner; one without owner goes with its series.
        FFunction = nullptr;
        // Detached first, so that a function which lives on with its owner does not keep pointing
        // at this series.
        SeriesFunctionAttach(f, nullptr);
        if (TComponent* c = SeriesFunctionComponent(f); !c->Owner())
            delete c;
    }
    // Needs FDataSources to find the sources, so it runs before that list is freed.
    RemoveAllLinkedSeries();
    FDataSources.reset();
    if (FLinkedSeries) {
        // Walks a copy because RemoveDataSource calls back into RemoveLinkedSeries, which erases
        // from the original.
        const auto linked = *FLinkedSeries;
        for (auto* s : linked)
            s->RemoveDataSource(this);
    }
    if (ParentPanel())
        ParentPanel()->RemoveSeries(this);
    IUpdating = 1;  // no notification while going away
    // The parts are emptied and freed here, while the series they refer to still exists, rather
    // than by the member destructors afterwards. The marks go last because ClearLists still uses
    // them.
    ClearLists();
    FDetail.reset();
    FLinkedSeries.reset();
    FMarks.reset();
}

// Names the properties for streaming, with their defaults and the conditions under which some are
// stored.
void TChartSeries::Publish(TPublisher& p)
{
    auto b = p.For<TChartSeries>();
    b.Boolean("Active", &TChartSeries::Active, &TChartSeries::SetActive).Default(1);
    b.Boolean("ColorEachPoint", &TChartSeries::ColorEachPoint, &TChartSeries::SetColorEachPoint).Default(0);
    b.String("ColorSource", [](const TChartSeries& s) { return s.ColorSource; },
             [](TChartSeries& s, const QString& v) { s.ColorSource = v; });
    b.Integer("Cursor", [](const TChartSeries& s) { return s.SeriesCursor; },
              [](TChartSeries& s, int v) { s.SeriesCursor = v; })
        .Default(0);
    // Several sources go by their names in "DataSources" instead.
    b.Component<TComponent>("DataSource", [](const TChartSeries& s) { return s.StoredDataSource(); },
                            &TChartSeries::SetDataSource)
        .StoredBy<TChartSeries>([](const TChartSeries& s) {
            // Goes together with the condition in DefineProperties: one source is stored as
            // "DataSource", two or more as "DataSources", and none as neither, so a source is not
            // stored twice.
            return s.StoredDataSource() && s.HasDataSources() &&
                   SeriesSourcesItems(const_cast<TChartSeries&>(s).DataSources()).size() == 1;
        });
    b.Integer("Depth", &TChartSeries::Depth, &TChartSeries::SetDepth).Default(-1);
    b.Enum("HorizAxis", THorizAxisType, &TChartSeries::HorizAxis, &TChartSeries::SetHorizAxis).Default(aBottomAxis);
    PublishSeriesMarks(b);
    // The constructor starts with the message table's text, so a format is stored only once it
    // differs from it. The same holds for "ValueFormat".
    b.String("PercentFormat", &TChartSeries::PercentFormat, &TChartSeries::SetPercentFormat)
        .StoredBy<TChartSeries>([](const TChartSeries& s) { return s.PercentFormat() != DuzMsg_DefPercentFormat; });
    // Publishes the explicit colour, not the internal one a panel may have handed out.
    b.Color("SeriesColor", &TChartSeries::ExplicitColor, &TChartSeries::SetSeriesColor).Default(0x20000000);
    b.Boolean("ShowInLegend", &TChartSeries::ShowInLegend, &TChartSeries::SetShowInLegend).Default(1);
    b.String("Title", &TChartSeries::Title, &TChartSeries::SetTitle);
    b.Integer("Transparency", &TChartSeries::Transparency, &TChartSeries::SetTransparency).Default(0);
    b.Enum("TreatNulls", TTreatNullsStyleType, &TChartSeries::TreatNulls, &TChartSeries::SetTreatNulls)
        .Default(tnDontPaint);
    b.String("ValueFormat", &TChartSeries::ValueFormat, &TChartSeries::SetValueFormat)
        .StoredBy<TChartSeries>([](const TChartSeries& s) { return s.ValueFormat() != DuzMsg_DefValueFormat; });
    b.Enum("VertAxis", TVertAxisType, &TChartSeries::VertAxis, &TChartSeries::SetVertAxis).Default(aLeftAxis);
    b.String("XLabelsSource", [](const TChartSeries& s) { return s.XLabelsSource; },
             [](TChartSeries& s, const QString& v) { s.XLabelsSource = v; });
    b.Object<TChartValueList>("XValues", &TChartSeries::XValues, &TChartSeries::SetXValues);
    b.Object<TChartValueList>("YValues", &TChartSeries::YValues, &TChartSeries::SetYValues);
    b.Object<TSeriesLegend>("Legend", &TChartSeries::Legend, &TChartSeries::SetLegend);
    b.String("LegendTitle", &TChartSeries::LegendTitle, &TChartSeries::SetLegendTitle);
    // There is no setter: the object is changed in place through its own properties.
    b.Object<TDuzSelected>("Selected", &TChartSeries::Selected, nullptr);
    b.Object<TDuzBrush>("Brush", [](TChartSeries& s) { return s.Brush(); },
                        [](TChartSeries& s, TDuzBrush* v) { s.SetBrush(v); });
    b.Object<TDuzPen>("Pen", [](TChartSeries& s) { return s.Pen(); },
                      [](TChartSeries& s, TDuzPen* v) { s.SetPen(v); });
}
DUZ_IMPLEMENT_CLASS(TChartSeries, TCustomChartSeries)
DUZ_IMPLEMENT_CLASS(TThemedSeries, TChartSeries)

void TChartSeries::DefineProperties(TFiler& Filer)
{
    TCustomChartSeries::DefineProperties(Filer);
    // Reading only collects names, because the components they name may come later in the same
    // file. Loaded turns them into links.
    Filer.DefineProperty(
        QStringLiteral("DataSources"),
        [this](TReader& Reader) {
            Reader.ReadListBegin();
            while (!Reader.EndOfList())
                FTempDataSources << Reader.ReadString();
            Reader.ReadListEnd();
        },
        [this](TWriter& Writer) {
            Writer.WriteListBegin();
            // The list is used without a test here; the condition passed below lets the writer run
            // only when there are at least two sources.
            for (auto* c : SeriesSourcesItems(FDataSources.get()))
                Writer.WriteString(c->Name());
            Writer.WriteListEnd();
        },
        FDataSources && SeriesSourcesItems(FDataSources.get()).size() > 1);
    // The index among the chart's custom axes; a built-in axis has none (-1), and an index
    // that names no custom axis reads as none.
    auto* panel = ParentPanel();
    // An index is stored instead of a name or pointer. The condition guarantees that the captured
    // panel is not null when the writer runs.
    Filer.DefineProperty(
        QStringLiteral("CustomHorizAxis"),
        [this](TReader& Reader) {
            // The number is read even without a panel, so the reader stands behind it and can go
            // on with the next property.
            const int i = Reader.ReadInteger();
            if (ParentPanel())
                SetCustomHorizAxis(ParentPanel()->CustomAxisAt(i));
        },
        [this, panel](TWriter& Writer) { Writer.WriteInteger(panel->CustomAxisIndexOf(FCustomHorizAxis)); },
        FCustomHorizAxis && panel);
    Filer.DefineProperty(
        QStringLiteral("CustomVertAxis"),
        [this](TReader& Reader) {
            // As for the horizontal axis, the panel is asked for at the time of reading, not taken
            // from the one captured for writing.
            const int i = Reader.ReadInteger();
            if (ParentPanel())
                SetCustomVertAxis(ParentPanel()->CustomAxisAt(i));
        },
        [this, panel](TWriter& Writer) { Writer.WriteInteger(panel->CustomAxisIndexOf(FCustomVertAxis)); },
        FCustomVertAxis && panel);
    // Asked once for both blocks: detail belongs to stored points and is not written without them.
    const bool storeData = IsDataStored();
    Filer.DefineBinaryProperty(
        QStringLiteral("Data"), [this](QIODevice& Stream) { ReadData(Stream); },
        [this](QIODevice& Stream) { WriteData(Stream); }, storeData);
    Filer.DefineBinaryProperty(
        QStringLiteral("Detail"), [this](QIODevice& Stream) { ReadDetail(Stream); },
        [this](QIODevice& Stream) { WriteDetail(Stream); }, storeData && HasDetail());
}

// Moves the series between charts. Null takes it out of its chart without putting it into another.
void TChartSeries::SetParentChart(TCustomDuzPanel* Value)
{
    if (Value == ParentPanel())
        return;
    // The old chart lets go while the series still counts as its own; the new one adds it below,
    // after the parent and the marks have been changed.
    if (ParentPanel())
        ParentPanel()->RemoveSeries(this);
    TCustomChartSeries::SetParentChart(Value);
    if (FMarks)
        SeriesMarksShape(FMarks.get())->SetParent(Value);
    if (Value)
        Value->InternalAddSeries(this);
}

// Second half of reading "DataSources": the collected names become links now that the components
// exist.
void TChartSeries::Loaded()
{
    TCustomChartSeries::Loaded();
    if (!FTempDataSources.isEmpty()) {
        // Emptied before any source is checked, since a refused one throws and the names must not
        // be left for another pass.
        const QStringList names = std::move(FTempDataSources);
        FTempDataSources.clear();
        // As in Assign, the links are cut before the list that names them is emptied.
        RemoveAllLinkedSeries();
        SeriesSourcesItems(DataSources()).clear();
        for (const QString& name : names) {
            // Names are looked up in the owner only. An unknown name or a repeated one is skipped
            // without an error.
            TComponent* c = Owner() ? Owner()->FindComponent(name) : nullptr;
            if (!c || IndexOfSource(c) >= 0)
                continue;
            // A file must not make a series its own source, directly or round a circle: such
            // a source is refused as the setter refuses it. Other sources are taken as
            // they were stored.
            if (c == this) {
                CheckNewDataSource(c);
            } else if (dynamic_cast<TChartSeries*>(c)) {
                if (TSeriesHost* chart = Host())
                    chart->CheckOtherSeries(this, c);
                else
                    CheckSourceCircle(c);
            }
            // Links without reloading, so that several sources lead to the single CheckDataSource
            // at the end.
            InternalAddDataSource(c);
        }
    }
    CheckDataSource();
}

// Drops pointers to components that are going away, in whichever role they serve: function, source
// or follower.
void TChartSeries::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomChartSeries::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    // The function is being removed by someone else already, so it is forgotten and not deleted
    // here.
    if (FFunction && AComponent == SeriesFunctionComponent(FFunction))
        FFunction = nullptr;
    else if (FDataSources && IndexOfSource(AComponent) >= 0)
        InternalRemoveDataSource(AComponent);  // any entry: a freed source must not stay listed
    // Tested apart from the branches above, because the same component can be a source and also be
    // in this list.
    if (FLinkedSeries) {
        auto& l = *FLinkedSeries;
        l.erase(std::remove(l.begin(), l.end(), AComponent), l.end());
    }
}

// Adds one point and returns its index, or -1 when OnBeforeAdd refuses it. Values for lists beyond
// X and Y must be in their TempValue before the call.
int TChartSeries::AddXY(double AXValue, double AYValue, const QString& ALabel, TColor AColor)
{
    FX->TempValue = AXValue;
    FY->TempValue = AYValue;
    // Called before anything is inserted, so a refusal leaves no trace. The lists are filled from
    // TempValue afterwards, so a handler that changes it changes the point.
    if (OnBeforeAdd && !OnBeforeAdd(this))
        return -1;
    const int index = FX->AddChartValue();
    // Every other list inserts at the index X has chosen, which keeps the values of one point
    // together.
    for (int i = 1; i < FValuesList.Count(); ++i) {
        auto* list = FValuesList.Get(i);
        list->InsertChartValue(index, list->TempValue);
    }
    if (FColors)
        FColors->insert(FColors->begin() + index, AColor);
    else if (AColor != clDuzColor) {
        // The colour list is made with the first point that has its own colour. Count() includes
        // the new point already: if a third point comes first with a colour, the list gets three
        // entries, two of them clDuzColor.
        FColors = std::make_unique<std::vector<TColor>>(std::size_t(Count()), clDuzColor);
        (*FColors)[std::size_t(index)] = AColor;
    }
    // Once labels exist, a point without one gets an empty entry, or the labels behind it would
    // belong to the wrong points.
    if (!ALabel.isEmpty() || FLabels.Count() > 0)
        FLabels.InsertLabel(index, ALabel);
    if (FPictures)
        SeriesPointInserted(FPictures.get(), index);
    // Right for points added from outside. Code that copies or calculates points puts the flag
    // back afterwards, as AddChartValue and FillSampleValues do.
    ManualData = true;
    if (!IsUpdating())
        NotifyNewValue(this, index);
    return index;
}

int TChartSeries::Add(const std::vector<double>& ADetail, const QString& ALabel, TColor AColor)
{
    return SeriesAddDetailPoint(this, ADetail, ALabel, AColor);
}

// Removes one point from the value lists and from each part kept per point, so that the later
// indices still match. An index out of range throws, unlike in the range version below.
void TChartSeries::Delete(int ValueIndex)
{
    // The message gets the wrong index and the last valid one: index 5 of three points gives 5 and
    // 2.
    if (ValueIndex < 0 || ValueIndex >= Count())
        throw ChartException(FormatInts(DuzMsg_SeriesDelete, {ValueIndex, Count() - 1}));
    for (int i = 0; i < FValuesList.Count(); ++i)
        FValuesList.Get(i)->Delete(ValueIndex);
    // Colours and labels may cover fewer points than the value lists, so their own sizes are
    // tested.
    if (FColors && int(FColors->size()) > ValueIndex)
        FColors->erase(FColors->begin() + ValueIndex);
    if (FLabels.Count() > ValueIndex)
        FLabels.DeleteLabel(ValueIndex);
    if (FPictures)
        SeriesPointDeleted(FPictures.get(), ValueIndex);
    if (FVisuals)
        SeriesPointDeleted(FVisuals.get(), ValueIndex);
    if (FDetail)
        SeriesPointDeleted(FDetail.get(), ValueIndex);
    if (FMarks)
        SeriesMarksDelete(FMarks.get(), ValueIndex);
    // Sent when all lists agree again, since a follower may read this series while it reacts.
    NotifyValue(veDelete, ValueIndex);
    if (Active())
        Repaint();
}

void TChartSeries::Delete(int Start, int Quantity, bool RemoveGap)
{
    if (Start < 0 || Start >= Count() || Quantity <= 0)
        return;
    // Cut to the points that exist: with 5 points, Start 3 and Quantity 10 remove 2.
    Quantity = std::min(Quantity, Count() - Start);
    for (int i = 0; i < FValuesList.Count(); ++i)
        FValuesList.Get(i)->Delete(Start, Quantity);
    if (FColors && int(FColors->size()) > Start) {
        // The colour list can end inside the range, so its share is worked out separately. With 4
        // colours, Start 3 and Quantity 2, one colour goes.
        const int n = std::min(Quantity, int(FColors->size()) - Start);
        FColors->erase(FColors->begin() + Start, FColors->begin() + Start + n);
        if (FColors->empty())
            FColors.reset();
    }
    // Deletes at Start each time, because the following labels move down by one. The loop ends
    // early when no label is left there.
    for (int i = 0; i < Quantity && FLabels.Count() > Start; ++i)
        FLabels.DeleteLabel(Start);
    // These parts delete one point per call, again at the same position as the rest moves up to
    // it.
    for (int i = 0; i < Quantity && FVisuals; ++i)
        SeriesPointDeleted(FVisuals.get(), Start);
    for (int i = 0; i < Quantity && FDetail; ++i)
        SeriesPointDeleted(FDetail.get(), Start);
    if (FMarks)
        SeriesMarksDeletePositions(FMarks.get(), Start, Quantity);
    NotifyValue(veDelete, -1);
    if (Active())
        Repaint();
    // On request the non-mandatory values are numbered again, so the removed points leave no hole.
    if (RemoveGap)
        FNotMandatory->FillSequence();
}

// Empties everything kept per point without telling anyone, which lets the destructor use it.
// Colours and detail are freed, while pictures, marks and visuals keep their objects and lose
// their entries.
void TChartSeries::ClearLists()
{
    for (int i = 0; i < FValuesList.Count(); ++i)
        FValuesList.Get(i)->ClearValues();
    FColors.reset();
    FLabels.Clear();
    if (FPictures)
        SeriesPointsCleared(FPictures.get());
    if (FMarks)
        SeriesMarksClear(FMarks.get());
    if (FVisuals)
        SeriesPointsCleared(FVisuals.get());
    FDetail.reset();
}

// Exchanges two points in the lists without a notification. Both indices must be valid, as they
// are not checked here.
void TChartSeries::SwapValueIndex(int A, int B)
{
    for (int i = 0; i < FValuesList.Count(); ++i) {
        auto& v = FValuesList.Get(i)->Value;
        std::swap(v[std::size_t(A)], v[std::size_t(B)]);
        FValuesList.Get(i)->SetModified(true);
    }
    if (FColors) {
        // A short colour list is extended first. With 3 colours, swapping 1 and 4 grows it to 5
        // entries, the new ones clDuzColor.
        const int n = std::max(A, B) + 1;
        if (int(FColors->size()) < n)
            FColors->resize(std::size_t(n), clDuzColor);
        std::swap((*FColors)[std::size_t(A)], (*FColors)[std::size_t(B)]);
    }
    if (FLabels.Count() > 0)
        FLabels.Exchange(A, B);
    if (FVisuals)
        SeriesPointsSwapped(FVisuals.get(), A, B);
}

// Asking for the marks creates them. Code that only wants to know whether there are any tests
// FMarks or HasMarks() instead.
TSeriesMarks* TChartSeries::Marks()
{
    if (!FMarks)
        FMarks.reset(MakeSeriesMarks(this));
    return FMarks.get();
}

// Copies the settings into the series' own marks; the object passed in stays with the caller.
void TChartSeries::SetMarks(const TSeriesMarks* Value)
{
    SeriesMarksShape(Marks())->Assign(SeriesMarksShape(Value));
}

TDuzSelected* TChartSeries::Selected()
{
    // Made for the panel the series has at the first call.
    if (!FSelected)
        FSelected.reset(TDuzSelected::CreateChart(this, ParentPanel()));
    return FSelected.get();
}

TDuzPictureList* TChartSeries::Pictures()
{
    if (!FPictures)
        FPictures.reset(MakeSeriesPictures(this));
    return FPictures.get();
}

TVisualsList* TChartSeries::Visuals()
{
    if (!FVisuals)
        FVisuals.reset(MakeSeriesVisuals(this));
    return FVisuals.get();
}

// ClearLists frees this object, so a pointer to it must not be kept over a clearing of the series.
TSeriesDetail* TChartSeries::Detail()
{
    if (!FDetail)
        FDetail.reset(MakeSeriesDetail(this));
    return FDetail.get();
}

// Creates an empty list when there is none. IndexOfSource and DataSource look at FDataSources
// directly, so a mere question creates nothing.
TDataSourcesList* TChartSeries::DataSources()
{
    if (!FDataSources)
        FDataSources.reset(MakeSeriesSources(this));
    return FDataSources.get();
}

// Returns -1 both for a value that is not listed and for a series without a list.
int TChartSeries::IndexOfSource(const TComponent* Value) const
{
    if (!FDataSources)
        return -1;
    const auto& sources = SeriesSourcesItems(FDataSources.get());
    const auto it = std::find(sources.begin(), sources.end(), Value);
    return it == sources.end() ? -1 : int(it - sources.begin());
}

// The first source stands for all: setting null and reloading work on it. Null when the list is
// missing or empty.
TComponent* TChartSeries::DataSource() const
{
    if (!FDataSources)
        return nullptr;
    const auto& sources = SeriesSourcesItems(FDataSources.get());
    return sources.empty() ? nullptr : sources.front();
}

// --- the stored points: the series' side (the bytes are SeriesData.cpp's)

void TChartSeries::WriteData(QIODevice& Stream)
{
    SeriesWriteData(this, Stream);
}

void TChartSeries::ReadData(QIODevice& Stream)
{
    // Takes the rest of the stream as one value and reads the block from its start.
    const QByteArray bytes = Stream.readAll();
    qint64 pos = 0;
    ReadDataBlock(bytes, pos, true);
}

// Compares the points by writing both series and comparing the bytes, so two series are the same
// when they would be stored the same. Ancestor must not be null.
bool TChartSeries::SameData(TChartSeries* Ancestor)
{
    QByteArray mine, theirs;
    // The buffers keep pointers to the arrays, so they are declared after them and destroyed
    // before them.
    QBuffer a(&mine), b(&theirs);
    a.open(QIODevice::WriteOnly);
    b.open(QIODevice::WriteOnly);
    WriteData(a);
    Ancestor->WriteData(b);
    return mine == theirs;
}

void TChartSeries::ReadDataBlock(const QByteArray& Bytes, qint64& Pos, bool WholeValue)
{
    SeriesReadDataBlock(this, Bytes, Pos, WholeValue);
}

void TChartSeries::WriteDetail(QIODevice& Stream)
{
    SeriesWriteDetail(this, Stream);
}

void TChartSeries::ReadDetail(QIODevice& Stream)
{
    SeriesReadDetail(this, Stream);
}

}  // namespace duz
