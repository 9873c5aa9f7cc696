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
#include "chart/engine/DuzFunction.h"
#include "chart/engine/SeriesCompanions.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/SeriesSource.h"

#include <algorithm>

namespace duz {


namespace {
// The message table's texts use "%d" placeholders.
QString FormatInts(QString text, std::initializer_list<long long> values)
{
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
    FX = new TChartValueList(this, DuzMsg_ValuesX);
    FX->SetOrder(loAscending);
    FY = new TChartValueList(this, DuzMsg_ValuesY);
    FMandatory = FY;
    FNotMandatory = FX;
    FValueFormat = DuzMsg_DefValueFormat;
    FPercentFormat = DuzMsg_DefPercentFormat;
}

TChartSeries::~TChartSeries()
{
    FDestroying = true;
    if (ParentSeries && ParentSeries->FDetail)
        ParentSeries->FDetail->Remove(this);
    if (TDuzFunction* f = FFunction) {
        // An owned function goes with its owner; one without owner goes with its series.
        FFunction = nullptr;
        f->InternalSetParentSeries(nullptr);
        if (!f->Owner())
            delete f;
    }
    RemoveAllLinkedSeries();
    FDataSources.reset();
    if (FLinkedSeries) {
        const auto linked = *FLinkedSeries;
        for (auto* s : linked)
            s->RemoveDataSource(this);
    }
    if (ParentPanel())
        ParentPanel()->RemoveSeries(this);
    IUpdating = 1;  // no notification while going away
    ClearLists();
    FDetail.reset();
    FLinkedSeries.reset();
    FMarks.reset();
}

void TChartSeries::Publish(TPublisher& p)
{
    auto b = p.For<TChartSeries>();
    b.Boolean("Active", &TChartSeries::Active, &TChartSeries::SetActive).Default(1);
    b.Boolean("ColorEachPoint", &TChartSeries::ColorEachPoint, &TChartSeries::SetColorEachPoint).Default(0);
    b.String("ColorSource", [](const TChartSeries& s) { return s.ColorSource; },
             [](TChartSeries& s, const QString& v) { s.ColorSource = v; });
    b.Component<TComponent>("DataSource", &TChartSeries::DataSource, &TChartSeries::SetDataSource);
    b.Integer("Depth", &TChartSeries::Depth, &TChartSeries::SetDepth).Default(-1);
    b.Enum("HorizAxis", THorizAxisType, &TChartSeries::HorizAxis, &TChartSeries::SetHorizAxis).Default(aBottomAxis);
    b.Object<TSeriesMarks>("Marks", &TChartSeries::Marks, &TChartSeries::SetMarks);
    b.String("PercentFormat", &TChartSeries::PercentFormat, &TChartSeries::SetPercentFormat)
        .StoredBy<TChartSeries>([](const TChartSeries& s) { return s.PercentFormat() != DuzMsg_DefPercentFormat; });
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
            for (auto* c : FDataSources->List)
                Writer.WriteString(c->Name());
            Writer.WriteListEnd();
        },
        FDataSources && FDataSources->Count() > 1);
    auto* panel = ParentPanel();
    Filer.DefineProperty(
        QStringLiteral("CustomHorizAxis"),
        [this](TReader& Reader) {
            const int i = Reader.ReadInteger();
            if (ParentPanel())
                SetCustomHorizAxis(ParentPanel()->AxisAt(i));
        },
        [this, panel](TWriter& Writer) { Writer.WriteInteger(panel->AxisIndexOf(FCustomHorizAxis)); },
        FCustomHorizAxis && panel);
    Filer.DefineProperty(
        QStringLiteral("CustomVertAxis"),
        [this](TReader& Reader) {
            const int i = Reader.ReadInteger();
            if (ParentPanel())
                SetCustomVertAxis(ParentPanel()->AxisAt(i));
        },
        [this, panel](TWriter& Writer) { Writer.WriteInteger(panel->AxisIndexOf(FCustomVertAxis)); },
        FCustomVertAxis && panel);
    const bool storeData = IsDataStored();
    Filer.DefineBinaryProperty(
        QStringLiteral("Data"), [this](QIODevice& Stream) { ReadData(Stream); },
        [this](QIODevice& Stream) { WriteData(Stream); }, storeData);
    Filer.DefineBinaryProperty(
        QStringLiteral("Detail"), [this](QIODevice& Stream) { ReadDetail(Stream); },
        [this](QIODevice& Stream) { WriteDetail(Stream); }, storeData && HasDetail());
}

void TChartSeries::SetParentChart(TCustomDuzPanel* Value)
{
    if (Value == ParentPanel())
        return;
    if (ParentPanel())
        ParentPanel()->RemoveSeries(this);
    TCustomChartSeries::SetParentChart(Value);
    if (FMarks)
        FMarks->SetParent(Value);
    if (Value)
        Value->InternalAddSeries(this);
}

void TChartSeries::Loaded()
{
    TCustomChartSeries::Loaded();
    if (!FTempDataSources.isEmpty()) {
        DataSources()->InheritedClear();
        for (const QString& name : FTempDataSources)
            if (TComponent* c = Owner() ? Owner()->FindComponent(name) : nullptr)
                InternalAddDataSource(c);
        FTempDataSources.clear();
    }
    CheckDataSource();
}

void TChartSeries::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomChartSeries::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    if (AComponent == FFunction)
        FFunction = nullptr;
    else if (FDataSources && FDataSources->IndexOf(AComponent) >= 0)
        InternalRemoveDataSource(AComponent);  // any entry: a freed source must not stay listed
    if (FLinkedSeries) {
        auto& l = *FLinkedSeries;
        l.erase(std::remove(l.begin(), l.end(), AComponent), l.end());
    }
}

int TChartSeries::AddXY(double AXValue, double AYValue, const QString& ALabel, TColor AColor)
{
    FX->TempValue = AXValue;
    FY->TempValue = AYValue;
    if (OnBeforeAdd && !OnBeforeAdd(this))
        return -1;
    const int index = FX->AddChartValue();
    for (int i = 1; i < FValuesList.Count(); ++i) {
        auto* list = FValuesList.Get(i);
        list->InsertChartValue(index, list->TempValue);
    }
    if (FColors)
        FColors->insert(FColors->begin() + index, AColor);
    else if (AColor != clDuzColor) {
        FColors = std::make_unique<std::vector<TColor>>(std::size_t(Count()), clDuzColor);
        (*FColors)[std::size_t(index)] = AColor;
    }
    if (!ALabel.isEmpty() || FLabels.Count() > 0)
        FLabels.InsertLabel(index, ALabel);
    if (FPictures)
        FPictures->Insert(index, nullptr);
    ManualData = true;
    if (!IsUpdating())
        NotifyNewValue(this, index);
    return index;
}

int TChartSeries::Add(const std::vector<double>& ADetail, const QString& ALabel, TColor AColor)
{
    auto* detail = Detail();
    while (detail->Count() < Count())
        detail->CreateNew();
    auto* child = detail->CreateNew();
    child->SetTitle(ALabel);
    const auto saved = child->RecalcOptions;
    child->RecalcOptions = 0;
    child->AddArray(ADetail);
    child->RecalcOptions = saved;
    const int index = Add(detail->Calculate(child->MandatoryValueList()), ALabel, AColor);
    if (index >= 0)
        child->SetSeriesColor(GetValueColor(index));
    RefreshSeries();
    return index;
}

void TChartSeries::Delete(int ValueIndex)
{
    if (ValueIndex < 0 || ValueIndex >= Count())
        throw ChartException(FormatInts(DuzMsg_SeriesDelete, {ValueIndex, Count() - 1}));
    for (int i = 0; i < FValuesList.Count(); ++i)
        FValuesList.Get(i)->Delete(ValueIndex);
    if (FColors && int(FColors->size()) > ValueIndex)
        FColors->erase(FColors->begin() + ValueIndex);
    if (FLabels.Count() > ValueIndex)
        FLabels.DeleteLabel(ValueIndex);
    if (FPictures && FPictures->Count() > ValueIndex)
        FPictures->Delete(ValueIndex);
    if (FVisuals && FVisuals->Count() > ValueIndex)
        FVisuals->DeleteVisual(ValueIndex);
    if (FDetail && FDetail->Count() > ValueIndex)
        FDetail->Delete(ValueIndex);
    if (FMarks)
        FMarks->Delete(ValueIndex);
    NotifyValue(veDelete, ValueIndex);
    if (Active())
        Repaint();
}

void TChartSeries::Delete(int Start, int Quantity, bool RemoveGap)
{
    if (Start < 0 || Start >= Count() || Quantity <= 0)
        return;
    Quantity = std::min(Quantity, Count() - Start);
    for (int i = 0; i < FValuesList.Count(); ++i)
        FValuesList.Get(i)->Delete(Start, Quantity);
    if (FColors && int(FColors->size()) > Start) {
        const int n = std::min(Quantity, int(FColors->size()) - Start);
        FColors->erase(FColors->begin() + Start, FColors->begin() + Start + n);
        if (FColors->empty())
            FColors.reset();
    }
    for (int i = 0; i < Quantity && FLabels.Count() > Start; ++i)
        FLabels.DeleteLabel(Start);
    for (int i = 0; i < Quantity && FVisuals && FVisuals->Count() > Start; ++i)
        FVisuals->DeleteVisual(Start);
    for (int i = 0; i < Quantity && FDetail && FDetail->Count() > Start; ++i)
        FDetail->Delete(Start);
    if (FMarks)
        FMarks->Positions().DeleteMany(Start, Quantity);
    NotifyValue(veDelete, -1);
    if (Active())
        Repaint();
    if (RemoveGap)
        FNotMandatory->FillSequence();
}

void TChartSeries::ClearLists()
{
    for (int i = 0; i < FValuesList.Count(); ++i)
        FValuesList.Get(i)->ClearValues();
    FColors.reset();
    FLabels.Clear();
    if (FPictures)
        FPictures->Clear();
    if (FMarks)
        FMarks->Clear();
    if (FVisuals)
        FVisuals->Clear();
    FDetail.reset();
}

void TChartSeries::SwapValueIndex(int A, int B)
{
    for (int i = 0; i < FValuesList.Count(); ++i) {
        auto& v = FValuesList.Get(i)->Value;
        std::swap(v[std::size_t(A)], v[std::size_t(B)]);
        FValuesList.Get(i)->SetModified(true);
    }
    if (FColors) {
        const int n = std::max(A, B) + 1;
        if (int(FColors->size()) < n)
            FColors->resize(std::size_t(n), clDuzColor);
        std::swap((*FColors)[std::size_t(A)], (*FColors)[std::size_t(B)]);
    }
    if (FLabels.Count() > 0)
        FLabels.Exchange(A, B);
    if (FVisuals && FVisuals->Count() > 0)
        FVisuals->Exchange(A, B);
}

TSeriesMarks* TChartSeries::Marks()
{
    if (!FMarks)
        FMarks = std::make_unique<TSeriesMarks>(this);
    return FMarks.get();
}

void TChartSeries::SetMarks(const TSeriesMarks* Value)
{
    Marks()->Assign(Value);
}

TDuzSelected* TChartSeries::Selected()
{
    if (!FSelected)
        FSelected.reset(TDuzSelected::CreateChart(this, ParentPanel()));
    return FSelected.get();
}

TDuzPictureList* TChartSeries::Pictures()
{
    if (!FPictures)
        FPictures = std::make_unique<TDuzPictureList>(this);
    return FPictures.get();
}

TVisualsList* TChartSeries::Visuals()
{
    if (!FVisuals)
        FVisuals = std::make_unique<TVisualsList>(this);
    return FVisuals.get();
}

TSeriesDetail* TChartSeries::Detail()
{
    if (!FDetail)
        FDetail = std::make_unique<TSeriesDetail>(this);
    return FDetail.get();
}

TDataSourcesList* TChartSeries::DataSources()
{
    if (!FDataSources)
        FDataSources = std::make_unique<TDataSourcesList>(this);
    return FDataSources.get();
}

TComponent* TChartSeries::DataSource() const
{
    return FDataSources && FDataSources->Count() > 0 ? FDataSources->Get(0) : nullptr;
}

}  // namespace duz
