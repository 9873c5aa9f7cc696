#include "chart/engine/ChartElements.h"

#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/DuzPath.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzStream.h"
#include "chart/canvas/DuzCanvas.h"
#include "chart/engine/ChartLists.h"
#include "chart/engine/ChartSeries.h"

#include <algorithm>

namespace duz {


const TEnumType TDetailAggregateType{"TDetailAggregate", {"daSum", "daCount", "daAverage", "daMin", "daMax"}};

// --- TCustomChartElement ------------------------------------------------------------------

TCustomChartElement::TCustomChartElement(TComponent* AOwner) : TComponent(AOwner)
{
    FBrush = std::make_unique<TDuzBrush>(ChangeHandler());
    FPen.reset(CreateChartPen());
}

TCustomChartElement::~TCustomChartElement()
{
    FPen.reset();
    FBrush.reset();
}

void TCustomChartElement::Publish(TPublisher& p)
{
    auto b = p.For<TCustomChartElement>();
    b.Boolean("ShowInEditor", [](const TCustomChartElement& e) { return e.ShowInEditor; },
              [](TCustomChartElement& e, bool v) { e.ShowInEditor = v; })
        .Default(1);
}
DUZ_IMPLEMENT_CLASS(TCustomChartElement, TComponent)

TNotifyEvent TCustomChartElement::ChangeHandler()
{
    return [this](TObject* Sender) { CanvasChanged(Sender); };
}

TDuzPen* TCustomChartElement::CreateChartPen()
{
    return new TDuzPen(ChangeHandler());
}

void TCustomChartElement::Assign(const TPersistent* Source)
{
    auto* s = dynamic_cast<const TCustomChartElement*>(Source);
    if (!s) {
        TComponent::Assign(Source);
        return;
    }
    FActive = s->FActive;
    FBrush->Assign(s->FBrush.get());
    FPen->Assign(s->FPen.get());
    SetTag(s->Tag());
    TagObject = s->TagObject;
}

void TCustomChartElement::SetActive(bool Value)
{
    SetBooleanProperty(FActive, Value);
}

void TCustomChartElement::SetBrush(const TDuzBrush* Value)
{
    FBrush->Assign(Value);
}

void TCustomChartElement::SetPen(const TDuzPen* Value)
{
    FPen->Assign(Value);
}

void TCustomChartElement::SetParentChart(TCustomDuzPanel* Value)
{
    FParent = Value;
}

void TCustomChartElement::Repaint()
{
    if (FParent)
        FParent->Invalidate();
}

TComponent* TCustomChartElement::GetParentComponent() const
{
    return FParent;
}

void TCustomChartElement::SetParentComponent(TComponent* Value)
{
    auto* panel = dynamic_cast<TCustomDuzPanel*>(Value);
    if (panel && panel->AsAxisPanel())
        SetParentChart(panel);
}

void TCustomChartElement::SetBooleanProperty(bool& Variable, bool Value)
{
    if (DuzSetValue(Variable, Value))
        Repaint();
}
void TCustomChartElement::SetColorProperty(TColor& Variable, TColor Value)
{
    if (DuzSetValue(Variable, Value))
        Repaint();
}
void TCustomChartElement::SetIntegerProperty(int& Variable, int Value)
{
    if (DuzSetValue(Variable, Value))
        Repaint();
}
void TCustomChartElement::SetStringProperty(QString& Variable, const QString& Value)
{
    if (DuzSetValue(Variable, Value))
        Repaint();
}
void TCustomChartElement::SetDoubleProperty(double& Variable, double Value)
{
    if (DuzSetValue(Variable, Value))
        Repaint();
}
void TCustomChartElement::SetSingleProperty(float& Variable, float Value)
{
    if (DuzSetValue(Variable, Value))
        Repaint();
}

// --- TSeriesLegend ------------------------------------------------------------------------

void TSeriesLegend::Publish(TPublisher& p)
{
    auto b = p.For<TSeriesLegend>();
    b.String("Text", &TSeriesLegend::Text, &TSeriesLegend::SetText);
    b.Boolean("Visible", &TSeriesLegend::Visible, &TSeriesLegend::SetVisible).Default(1);
}
DUZ_IMPLEMENT_CLASS_F(TSeriesLegend, TCustomTextShape, [](TComponent*) -> TObject* { return new TSeriesLegend(nullptr); })

// --- TCustomChartSeries -------------------------------------------------------------------

TCustomChartSeries::TCustomChartSeries(TComponent* AOwner) : TCustomChartElement(AOwner) {}

TCustomChartSeries::~TCustomChartSeries() = default;

DUZ_IMPLEMENT_CLASS(TCustomChartSeries, TCustomChartElement)

void TCustomChartSeries::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TCustomChartSeries*>(Source)) {
        Identifier = s->Identifier;
        SetLegend(s->FLegend.get());
        Style = s->Style;
        FTitle = s->FTitle;
    }
    TCustomChartElement::Assign(Source);
}

void TCustomChartSeries::DefineProperties(TFiler& Filer)
{
    TCustomChartElement::DefineProperties(Filer);
    Filer.DefineProperty(
        QStringLiteral("Identifier"), [this](TReader& R) { Identifier = R.ReadString(); },
        [this](TWriter& W) { W.WriteString(Identifier); }, !Identifier.isEmpty());
    Filer.DefineProperty(
        QStringLiteral("Style"), [this](TReader& R) { Style = TChartSeriesStyle(R.ReadInteger()) & 63u; },
        [this](TWriter& W) { W.WriteInteger(Style & 63u); }, (Style & 63u) != 0);
}

void TCustomChartSeries::SetActive(bool Value)
{
    if (Value == FActive)
        return;
    TCustomChartElement::SetActive(Value);
    if (ParentPanel())
        ParentPanel()->BroadcastSeriesEvent(this, seChangeActive);
    RepaintDesigner();
}

void TCustomChartSeries::SetTitle(const QString& Value)
{
    SetStringProperty(FTitle, Value);
    if (ParentPanel())
        ParentPanel()->BroadcastSeriesEvent(this, seChangeTitle);
    RepaintDesigner();
}

int TCustomChartSeries::SeriesIndex() const
{
    return ParentPanel() ? ParentPanel()->SeriesIndexOf(this) : -1;
}

TSeriesLegend* TCustomChartSeries::Legend()
{
    if (!FLegend)
        FLegend = std::make_unique<TSeriesLegend>(ParentPanel());
    return FLegend.get();
}

void TCustomChartSeries::SetLegend(const TSeriesLegend* Value)
{
    if (!Value) {
        FLegend.reset();
        return;
    }
    Legend()->Assign(Value);
}

QString TCustomChartSeries::LegendTitle() const
{
    return FLegend ? FLegend->Text() : QString();
}

void TCustomChartSeries::SetLegendTitle(const QString& Value)
{
    Legend()->SetText(Value);
}

bool TCustomChartSeries::ShowInLegend() const
{
    return FLegend ? FLegend->Visible() : true;
}

void TCustomChartSeries::SetShowInLegend(bool Value)
{
    Legend()->SetVisible(Value);
}

bool TCustomChartSeries::SameClass(const TCustomChartSeries* Series) const
{
    return Series && (InheritsFrom(Series->ClassInfo()) || Series->InheritsFrom(ClassInfo()));
}

void TCustomChartSeries::RepaintDesigner()
{
    if (ParentPanel())
        if (auto* d = ParentPanel()->Designer())
            d->Repaint();
}

void TCustomChartSeries::Added()
{
    if (FLegend)
        FLegend->SetParent(ParentPanel());
}

void TCustomChartSeries::Removed()
{
    FParent = nullptr;
}

void TCustomChartSeries::GalleryChanged3D(bool Is3D)
{
    if (ParentPanel())
        ParentPanel()->SetView3D(Is3D);
}

// --- TVisualsList -------------------------------------------------------------------------

TVisualsList::~TVisualsList()
{
    Clear();
}

void TVisualsList::FreeSlot(TVisualBlock* Block)
{
    if (Block && Block->Owner() == Series)
        delete Block;
}

TVisualBlock* TVisualsList::GetVisual(int ValueIndex)
{
    if (ValueIndex >= 0 && ValueIndex < Count() && FItems[std::size_t(ValueIndex)])
        return FItems[std::size_t(ValueIndex)];
    if (!FTemplate || ValueIndex < 0)
        return nullptr;
    auto* clone = dynamic_cast<TVisualBlock*>(CreateObject(FTemplate->ClassInfo(), Series));
    if (!clone)
        return nullptr;
    clone->Assign(FTemplate);
    SetVisual(ValueIndex, clone);
    return clone;
}

void TVisualsList::SetVisual(int ValueIndex, TVisualBlock* AVisual)
{
    if (ValueIndex < Count()) {
        auto*& slot = FItems[std::size_t(ValueIndex)];
        if (slot != AVisual)
            FreeSlot(slot);
        slot = AVisual;
    } else if (AVisual) {
        FItems.resize(std::size_t(ValueIndex + 1), nullptr);
        FItems[std::size_t(ValueIndex)] = AVisual;
    }
    if (Series)
        Series->Repaint();
}

void TVisualsList::InsertVisual(int ValueIndex, TVisualBlock* AVisual)
{
    if (!AVisual && FItems.empty())
        return;
    if (int(FItems.size()) < ValueIndex)
        FItems.resize(std::size_t(ValueIndex), nullptr);
    FItems.insert(FItems.begin() + ValueIndex, AVisual);
}

void TVisualsList::DeleteVisual(int Index)
{
    FreeSlot(FItems[std::size_t(Index)]);
    FItems.erase(FItems.begin() + Index);
}

void TVisualsList::Exchange(int A, int B)
{
    const int n = std::max(A, B) + 1;
    if (int(FItems.size()) < n)
        FItems.resize(std::size_t(n), nullptr);
    std::swap(FItems[std::size_t(A)], FItems[std::size_t(B)]);
}

void TVisualsList::Clear()
{
    for (auto* b : FItems)
        FreeSlot(b);
    FItems.clear();
}

void TVisualsList::SetTemplate(TVisualBlock* Value)
{
    if (FTemplate == Value)
        return;
    if (FTemplate && Series)
        FTemplate->RemoveFreeNotification(Series);
    FTemplate = Value;
    if (FTemplate && Series)
        FTemplate->FreeNotification(Series);
    Clear();
}

void TVisualsList::Assign(TVisualsList& Source)
{
    Clear();
    for (int i = 0; i < Source.Count(); ++i)
        FItems.push_back(Source.GetVisual(i));
}

// Nothing in the system assigns the visual editor hook, so editing does nothing.
void TVisualsList::Edit(int) {}

// --- TSeriesDetail ------------------------------------------------------------------------

TSeriesDetail::~TSeriesDetail()
{
    auto items = std::move(FItems);
    for (auto* s : items) {
        s->ParentSeries = nullptr;
        delete s;
    }
}

int TSeriesDetail::IndexOf(const TChartSeries* Series) const
{
    auto it = std::find(FItems.begin(), FItems.end(), Series);
    return it == FItems.end() ? -1 : int(it - FItems.begin());
}

void TSeriesDetail::Remove(TChartSeries* Series)
{
    FItems.erase(std::remove(FItems.begin(), FItems.end(), Series), FItems.end());
}

void TSeriesDetail::Delete(int Index)
{
    auto* s = FItems[std::size_t(Index)];
    FItems.erase(FItems.begin() + Index);
    s->ParentSeries = nullptr;
    delete s;
}

TChartSeries* TSeriesDetail::CreateNew()
{
    auto* s = dynamic_cast<TChartSeries*>(CreateObject(FParent->ClassInfo(), FParent));
    if (!s)
        s = new TChartSeries(FParent);
    s->ManualData = true;
    s->ParentSeries = FParent;
    FItems.push_back(s);
    return s;
}

double TSeriesDetail::Calculate(TChartValueList* ValueList) const
{
    const int n = ValueList->Count();
    if (n == 0)
        return 0;
    switch (FAggregate) {
    case daCount:
        return n;
    case daSum:
    case daAverage: {
        double sum = 0;
        for (int i = 0; i < n; ++i)
            sum += ValueList->GetValue(i);
        return FAggregate == daSum ? sum : sum / n;
    }
    case daMin:
    case daMax: {
        double r = ValueList->GetValue(0);
        for (int i = 1; i < n; ++i) {
            const double v = ValueList->GetValue(i);
            if (FAggregate == daMin ? v < r : v > r)
                r = v;
        }
        return r;
    }
    }
    return 0;
}

void TSeriesDetail::ReCalculate()
{
    FParent->BeginUpdate();
    while (FParent->Count() < Count())
        FParent->Add(0, FItems[std::size_t(FParent->Count())]->Title(), clDuzColor);
    auto* list = FParent->MandatoryValueList();
    for (int i = 0; i < Count(); ++i) {
        list->Value[std::size_t(i)] = Calculate(FItems[std::size_t(i)]->MandatoryValueList());
        list->SetModified(true);
    }
    FParent->Repaint();
    FParent->EndUpdate();
}

void TSeriesDetail::SetAggregate(TDetailAggregate Value)
{
    if (FAggregate == Value)
        return;
    FAggregate = Value;
    ReCalculate();
}

// --- TDuzPictureList ----------------------------------------------------------------------

TDuzPicture* TDuzPictureList::Get(int ValueIndex) const
{
    if (ValueIndex < 0 || ValueIndex >= Count())
        return nullptr;
    return List[std::size_t(ValueIndex)];
}

void TDuzPictureList::Put(int ValueIndex, TDuzPicture* APicture)
{
    if (ValueIndex < Count()) {
        auto*& slot = List[std::size_t(ValueIndex)];
        if (OwnsPictures && slot != APicture)
            delete slot;
        slot = APicture;
    } else if (APicture) {
        List.resize(std::size_t(ValueIndex + 1), nullptr);
        List[std::size_t(ValueIndex)] = APicture;
    }
    if (Series)
        Series->Repaint();
}

void TDuzPictureList::Insert(int ValueIndex, TDuzPicture* APicture)
{
    if (!APicture && List.empty())
        return;
    if (int(List.size()) < ValueIndex)
        List.resize(std::size_t(ValueIndex), nullptr);
    List.insert(List.begin() + ValueIndex, APicture);
}

void TDuzPictureList::Delete(int Index)
{
    if (OwnsPictures)
        delete List[std::size_t(Index)];
    List.erase(List.begin() + Index);
}

void TDuzPictureList::Clear()
{
    if (OwnsPictures)
        for (auto* p : List)
            delete p;
    List.clear();
}

void TDuzPictureList::Exchange(int A, int B)
{
    std::swap(List[std::size_t(A)], List[std::size_t(B)]);
}

int TDuzPictureList::IndexOf(const TDuzPicture* APicture) const
{
    auto it = std::find(List.begin(), List.end(), APicture);
    return it == List.end() ? -1 : int(it - List.begin());
}

void TDuzPictureList::Assign(const TDuzPictureList& Source)
{
    Clear();
    for (auto* p : Source.List)
        List.push_back(p ? Copy(p) : new TDuzPicture());
}

TDuzPicture* TDuzPictureList::Copy(const TDuzPicture* APicture)
{
    auto* p = new TDuzPicture();
    p->Assign(APicture);
    return p;
}

TDuzPicture* TDuzPictureList::FromGraphic(TGraphic* AGraphic)
{
    auto* p = new TDuzPicture();
    p->SetGraphic(AGraphic);
    return p;
}

// --- TDuzHover / TDuzSelected -------------------------------------------------------------

TDuzHover::TDuzHover(TCustomDuzPanel* AOwner) : TCustomTextShape(AOwner)
{
    Font()->InitColor(0x0000FF);
    Pen()->SetColor(TDuzCanvas::ColorFrom(0x0000FF, 128));
    Pen()->SetWidth(3);
    Pen()->DefaultWidth = 3;
}

void TDuzHover::Publish(TPublisher& p)
{
    auto b = p.For<TDuzHover>();
    b.Boolean("Visible", &TDuzHover::Visible, &TDuzHover::SetVisible).Default(1);
}
DUZ_IMPLEMENT_CLASS_F(TDuzHover, TCustomTextShape, [](TComponent*) -> TObject* { return new TDuzHover(nullptr); })

TDuzSelected::TDuzSelected(TCustomDuzPanel* AOwner) : TCustomTextShape(AOwner)
{
    FVisible = false;
    Pen()->SetColor(0x0000FF);
    Pen()->SetWidth(2);
    FHover = std::make_unique<TDuzHover>(nullptr);
}

TDuzSelected* TDuzSelected::CreateChart(TObject* AElement, TCustomDuzPanel* APanel)
{
    auto* s = new TDuzSelected(APanel);
    s->IElement = AElement;
    return s;
}

TDuzSelected::~TDuzSelected() = default;

void TDuzSelected::Publish(TPublisher& p)
{
    auto b = p.For<TDuzSelected>();
    b.Object<TDuzHover>("Hover", &TDuzSelected::Hover, &TDuzSelected::SetHover);
}
DUZ_IMPLEMENT_CLASS_F(TDuzSelected, TCustomTextShape, [](TComponent*) -> TObject* { return new TDuzSelected(nullptr); })

void TDuzSelected::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TDuzSelected*>(Source))
        FHover->Assign(s->FHover.get());
    TCustomTextShape::Assign(Source);
}

void TDuzSelected::SetHover(const TDuzHover* Value)
{
    FHover->Assign(Value);
}

void TDuzSelected::RepaintElement()
{
    if (auto* e = dynamic_cast<TCustomChartElement*>(IElement))
        e->Repaint();
    else if (auto* s = dynamic_cast<TDuzCustomShapeBrushPen*>(IElement))
        s->Repaint();
    else if (auto* p = dynamic_cast<TCustomDuzPanel*>(IElement))
        p->Invalidate();
}

void TDuzSelected::SetItemIndex(int Value)
{
    if (FItemIndex == Value)
        return;
    FItemIndex = Value;
    if (Visible())
        RepaintElement();
}

void TDuzSelected::SetHoverIndex(int Value)
{
    if (FHoverIndex == Value)
        return;
    FHoverIndex = Value;
    if (FHover->Visible())
        RepaintElement();
}

}  // namespace duz
