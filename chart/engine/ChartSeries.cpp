#include "chart/engine/ChartSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzPath.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/DuzStream.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartException.h"
#include "chart/engine/ChartLists.h"
#include "chart/engine/DuzFunction.h"
#include "chart/engine/SeriesMarks.h"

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

const TEnumType THorizAxisType{"THorizAxis", {"aTopAxis", "aBottomAxis", "aBothHorizAxis", "aCustomHorizAxis"}};
const TEnumType TVertAxisType{"TVertAxis", {"aLeftAxis", "aRightAxis", "aBothVertAxis", "aCustomVertAxis"}};
const TEnumType TTreatNullsStyleType{"TTreatNullsStyle", {"tnDontPaint", "tnSkip", "tnIgnore"}};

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

TDuzTransform* TChartSeries::Transform()
{
    if (!FTransform)
        FTransform = std::make_unique<TDuzTransform>();
    return FTransform.get();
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

void TChartSeries::Added()
{
    TCustomChartSeries::Added();
    if (FColor == clDuzColor && ParentPanel()) {
        ChangeInternalColor(ParentPanel()->GetFreeSeriesColor(true, nullptr));
        NotifyColorChanged();
    }
    RecalcGetAxis();
    CheckDataSource();
}

void TChartSeries::Removed()
{
    if (auto* panel = ParentPanel(); panel && SeriesCursor != 0 && panel->Cursor() == SeriesCursor)
        panel->SetCursor(panel->ISavedCursor);
    RemoveAllLinkedSeries();
    TCustomChartSeries::Removed();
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

// --- value lists ------------------------------------------------------------------------

void TChartSeries::SetXValues(const TChartValueList* List)
{
    FX->Assign(List);
    Repaint();
}

void TChartSeries::SetYValues(const TChartValueList* List)
{
    FY->Assign(List);
    Repaint();
}

void TChartSeries::SetHorizontal()
{
    FMandatory = FX;
    FNotMandatory = FY;
    FYMandatory = false;
}

TChartValueList* TChartSeries::GetYValueList(const QString& AListName) const
{
    const QString name = AListName.toUpper();
    for (int i = 2; i < FValuesList.Count(); ++i)
        if (FValuesList.Get(i)->Name().toUpper() == name)
            return FValuesList.Get(i);
    return FMandatory;
}

void TChartSeries::ReplaceList(TChartValueList* OldList, TChartValueList* NewList)
{
    FValuesList.Extract(NewList);
    const int i = FValuesList.IndexOf(OldList);
    if (i < 0)
        return;
    NewList->SetName(OldList->Name());
    FValuesList.Extract(OldList);
    FValuesList.Insert(i, NewList);
    if (OldList == FX) {
        FX = NewList;
        if (FNotMandatory == OldList)
            FNotMandatory = NewList;
        if (FMandatory == OldList)
            FMandatory = NewList;
    } else if (OldList == FY) {
        FY = NewList;
        if (FMandatory == OldList)
            FMandatory = NewList;
        if (FNotMandatory == OldList)
            FNotMandatory = NewList;
    }
    delete OldList;
}

// --- adding -------------------------------------------------------------------------------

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

int TChartSeries::Add(double AValue, const QString& ALabel, TColor AColor)
{
    if (FYMandatory)
        return AddXY(Count(), AValue, ALabel, AColor);
    return AddXY(AValue, Count(), ALabel, AColor);
}

int TChartSeries::AddX(double AXValue, const QString& ALabel, TColor AColor)
{
    return AddXY(AXValue, Count(), ALabel, AColor);
}

int TChartSeries::AddY(double AYValue, const QString& ALabel, TColor AColor)
{
    return AddXY(Count(), AYValue, ALabel, AColor);
}

int TChartSeries::AddNull(const QString& ALabel)
{
    return Add(DefaultNull, ALabel, clNone);
}

int TChartSeries::AddNull(double Value)
{
    return Add(Value, QString(), clNone);
}

int TChartSeries::AddNullXY(double X, double Y, const QString& ALabel)
{
    return AddXY(X, Y, ALabel, clNone);
}

int TChartSeries::AddArray(const std::vector<double>& Values)
{
    BeginUpdate();
    for (double v : Values)
        Add(v, QString(), clDuzColor);
    EndUpdate();
    return int(Values.size());
}

int TChartSeries::AddArray(const std::vector<int>& Values)
{
    BeginUpdate();
    for (int v : Values)
        Add(v, QString(), clDuzColor);
    EndUpdate();
    return int(Values.size());
}

int TChartSeries::AddArray(const std::vector<double>& XValues, const std::vector<double>& YValues)
{
    // The Y array must be as long as the X one; a shorter one adds only the pairs it has.
    const std::size_t n = std::min(XValues.size(), YValues.size());
    BeginUpdate();
    for (std::size_t i = 0; i < n; ++i)
        AddXY(XValues[i], YValues[i]);
    EndUpdate();
    return int(n);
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

// --- deleting -----------------------------------------------------------------------------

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

void TChartSeries::Clear()
{
    FirstVisibleIndex = -1;
    LastVisibleIndex = -1;
    ClearLists();
    if (OnClearValues)
        OnClearValues(this);
    NotifyValue(veClear, 0);
    if (Active() && ParentPanel() && !(ParentPanel()->ComponentState() & csDestroying))
        Repaint();
}

// --- values -------------------------------------------------------------------------------

void TChartSeries::SetXValue(int Index, double Value)
{
    FX->Value[std::size_t(Index)] = Value;
    FX->SetModified(true);
    Repaint();
}

void TChartSeries::SetYValue(int Index, double Value)
{
    FY->Value[std::size_t(Index)] = Value;
    FY->SetModified(true);
    Repaint();
}

TColor TChartSeries::GetValueColor(int ValueIndex) const
{
    if (FColors && ValueIndex >= 0 && ValueIndex < int(FColors->size())) {
        const TColor c = (*FColors)[std::size_t(ValueIndex)];
        if (c != clDuzColor)
            return c;
    }
    if (!FColorEachPoint)
        return SeriesColor();
    if (ParentPanel())
        return ParentPanel()->GetDefaultColor(ValueIndex);
    return duz::GetDefaultColor(ValueIndex);
}

void TChartSeries::SetValueColor(int ValueIndex, TColor AColor)
{
    if (!FColors && AColor == clDuzColor)
        return;
    while (ValueIndex >= Count())
        AddNull(QString());
    if (!FColors)
        FColors = std::make_unique<std::vector<TColor>>(std::size_t(Count()), clDuzColor);
    if (int(FColors->size()) <= ValueIndex)
        FColors->resize(std::size_t(ValueIndex + 1), clDuzColor);
    (*FColors)[std::size_t(ValueIndex)] = AColor;
    NotifyColorChange(ValueIndex);
}

bool TChartSeries::IsNull(int ValueIndex) const
{
    return GetValueColor(ValueIndex) == clNone;
}

void TChartSeries::SetNull(int ValueIndex, bool Null)
{
    SetValueColor(ValueIndex, Null ? clNone : clDuzColor);
}

double TChartSeries::GetMarkValue(int ValueIndex) const
{
    return FMandatory->GetValue(ValueIndex);
}

double TChartSeries::MaxXValue()
{
    return FX->MaxValue();
}
double TChartSeries::MinXValue()
{
    return FX->MinValue();
}
double TChartSeries::MaxYValue()
{
    return FY->MaxValue();
}
double TChartSeries::MinYValue()
{
    return FY->MinValue();
}

// --- colours ------------------------------------------------------------------------------

void TChartSeries::SetSeriesColor(TColor AColor)
{
    if (FColor == clDuzColor && AColor == ISeriesColor)
        return;
    if (FColor != AColor) {
        FColor = AColor;
        Repaint();
    }
    ISeriesColor = FColor;
    NotifyColorChanged();
}

void TChartSeries::NotifyColorChanged()
{
    if (ParentPanel())
        ParentPanel()->BroadcastSeriesEvent(this, seChangeColor);
    RepaintDesigner();
}

void TChartSeries::ChangeInternalColor(TColor AColor)
{
    ISeriesColor = AColor;
    SetSeriesColor(AColor);
}

void TChartSeries::SetDefaultColor()
{
    if (FColor == clDuzColor)
        return;
    FColor = clDuzColor;
    ISeriesColor = clDuzColor;
    if (ParentPanel())
        ParentPanel()->ColorPaletteChanged();
    Repaint();
}

void TChartSeries::SetColorEachPoint(bool Value)
{
    FColorEachPoint = Value;
    NotifyColorChange(-1);
}

void TChartSeries::ColorRange(TChartValueList* AValueList, double FromValue, double ToValue, TColor AColor)
{
    for (int i = 0; i < Count(); ++i) {
        const double v = AValueList->GetValue(i);
        if (v >= FromValue && v <= ToValue && !IsNull(i))
            SetValueColor(i, AColor);
    }
    Repaint();
}

// --- axes ---------------------------------------------------------------------------------

void TChartSeries::RecalcGetAxis()
{
    auto* panel = ParentPanel();
    if (!panel) {
        FGetHorizAxis = FGetVertAxis = nullptr;
        return;
    }
    FGetHorizAxis = panel->GetBottomAxis();
    if (FHorizAxis == aTopAxis)
        FGetHorizAxis = panel->GetTopAxis();
    else if (FHorizAxis == aCustomHorizAxis && FCustomHorizAxis)
        FGetHorizAxis = FCustomHorizAxis;
    FGetVertAxis = panel->GetLeftAxis();
    if (FVertAxis == aRightAxis)
        FGetVertAxis = panel->GetRightAxis();
    else if (FVertAxis == aCustomVertAxis && FCustomVertAxis)
        FGetVertAxis = FCustomVertAxis;
}

void TChartSeries::SetHorizAxis(THorizAxis Value)
{
    if (FHorizAxis == Value)
        return;
    FHorizAxis = Value;
    if (Value != aCustomHorizAxis && !(ComponentState() & csLoading))
        FCustomHorizAxis = nullptr;
    RecalcGetAxis();
    Repaint();
}

void TChartSeries::SetVertAxis(TVertAxis Value)
{
    if (FVertAxis == Value)
        return;
    FVertAxis = Value;
    if (Value != aCustomVertAxis && !(ComponentState() & csLoading))
        FCustomVertAxis = nullptr;
    RecalcGetAxis();
    Repaint();
}

void TChartSeries::SetCustomHorizAxis(TChartAxis* Value)
{
    FCustomHorizAxis = Value;
    FHorizAxis = Value ? aCustomHorizAxis : aBottomAxis;
    RecalcGetAxis();
    Repaint();
}

void TChartSeries::SetCustomVertAxis(TChartAxis* Value)
{
    FCustomVertAxis = Value;
    FVertAxis = Value ? aCustomVertAxis : aLeftAxis;
    RecalcGetAxis();
    Repaint();
}

bool TChartSeries::AssociatedToAxis(const TChartAxis* Axis) const
{
    if (!UseAxis() || !Axis)
        return false;
    auto* panel = ParentPanel();
    if (!panel)
        return false;
    if (panel->IsDepthAxis(Axis))
        return true;
    if (panel->IsAxisHorizontal(Axis))
        return FHorizAxis == aBothHorizAxis || Axis == FGetHorizAxis;
    return FVertAxis == aBothVertAxis || Axis == FGetVertAxis;
}

TChartValueList* TChartSeries::ValueListOfAxis(const TChartAxis* Axis) const
{
    if (!AssociatedToAxis(Axis))
        return nullptr;
    return ParentPanel()->IsAxisHorizontal(Axis) ? FX : FY;
}

void TChartSeries::SetZOrder(int Value)
{
    if (FZOrder != Value) {
        FZOrder = Value;
        Repaint();
    }
    IZOrder = FZOrder == -1 ? 0 : FZOrder;
}

void TChartSeries::SetDepth(int Value)
{
    SetIntegerProperty(FDepth, Value);
}

void TChartSeries::SetValueFormat(const QString& Value)
{
    SetStringProperty(FValueFormat, Value);
}

void TChartSeries::SetPercentFormat(const QString& Value)
{
    SetStringProperty(FPercentFormat, Value);
}

void TChartSeries::SetTransparency(int Value)
{
    SetIntegerProperty(FTransparency, Value);
}

void TChartSeries::SetTreatNulls(TTreatNullsStyle Value)
{
    if (FTreatNulls == Value)
        return;
    FTreatNulls = Value;
    Repaint();
}

// --- lazily created parts -------------------------------------------------------------------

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

std::vector<TChartSeries*>& TChartSeries::LinkedSeries()
{
    if (!FLinkedSeries)
        FLinkedSeries = std::make_unique<std::vector<TChartSeries*>>();
    return *FLinkedSeries;
}

// --- ordering -----------------------------------------------------------------------------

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

void TChartSeries::CheckOrder()
{
    bool changed = false;
    if (FMandatory->Order() != loNone) {
        FMandatory->Sort();
        if (FNotMandatory->ValueSource().isEmpty())
            FNotMandatory->FillSequence();
        changed = true;
    }
    if (FNotMandatory->Order() != loNone) {
        FNotMandatory->Sort();
        changed = true;
    }
    if (changed)
        Repaint();
}

void TChartSeries::SortByLabels(TChartListOrder Order)
{
    if (Order == loNone)
        return;
    ILabelOrder = Order;
    DuzSort(
        0, Count() - 1, [this](int a, int b) { return CompareLabelIndex(a, b); },
        [this](int a, int b) { SwapValueIndex(a, b); });
    ILabelOrder = loNone;
    FNotMandatory->FillSequence();
    Repaint();
}

int TChartSeries::CompareLabelIndex(int A, int B) const
{
    QString a = FLabels.GetLabel(A);
    QString b = FLabels.GetLabel(B);
    if (FLabels.CaseSensitive() && a.toLower() != b.toLower()) {
        a = a.toLower();
        b = b.toLower();
    }
    const int c = QString::compare(a, b, Qt::CaseSensitive);
    const int result = c < 0 ? -1 : (c > 0 ? 1 : 0);
    return ILabelOrder == loDescending ? -result : result;
}

TPoint TChartSeries::MarkOverlap(int ValueIndex, const TRect& R1, const TRect& R2) const
{
    if (FYMandatory)
        return R1.Top < R2.Top ? TPoint{0, R2.Top - R1.Bottom} : TPoint{0, R2.Bottom - R1.Top};
    return R1.Left < R2.Left ? TPoint{R2.Left - R1.Right, 0} : TPoint{R2.Right - R1.Left, 0};
}


void TChartSeries::CalcZOrder()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart)
        return;
    if (FZOrder == -1) {
        if (chart->View3D()) {
            ++chart->MaxZOrder;
            IZOrder = chart->MaxZOrder;
        } else {
            IZOrder = 0;
        }
    } else {
        chart->MaxZOrder = std::max(chart->MaxZOrder, FZOrder);
    }
}

}  // namespace duz
