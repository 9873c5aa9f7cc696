/*
 * Implements the switchable parts of a chart, the state common to series, and the selection and
 * hover marks of an element. A setter stores its value and, when it differs, asks the parent panel
 * to redraw; changes to an element's brush or pen take the same path through CanvasChanged. Series
 * add to this by broadcasting an event to the panel and repainting its designer, so other parts
 * can react. The parent pointer ties it all together: it is not owned, may be null, and is tested
 * before use, so a detached element can still be changed.
 */
#include "chart/engine/ChartElements.h"

#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/DuzPath.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzStream.h"
#include "chart/canvas/DuzCanvas.h"

#include <algorithm>

namespace duz {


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
    // The lambda holds a bare this, which works because the brush and pen that keep it are owned
    // by the element. CanvasChanged is virtual, so a change to either reaches a derived class's
    // override.
    return [this](TObject* Sender) { CanvasChanged(Sender); };
}

TDuzPen* TCustomChartElement::CreateChartPen()
{
    return new TDuzPen(ChangeHandler());
}

// A source of another kind goes to TComponent::Assign. The parent is not copied, so the target
// stays in its own chart.
void TCustomChartElement::Assign(const TPersistent* Source)
{
    auto* s = dynamic_cast<const TCustomChartElement*>(Source);
    if (!s) {
        TComponent::Assign(Source);
        return;
    }
    // Written to the field, not through SetActive, so copying a series sends no seChangeActive
    // from here.
    FActive = s->FActive;
    // Copying into the existing brush and pen keeps pointers obtained from Brush() and Pen()
    // valid.
    FBrush->Assign(s->FBrush.get());
    FPen->Assign(s->FPen.get());
    SetTag(s->Tag());
    // Only the pointer is copied, so both elements then refer to the same object.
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

// Stores the link and nothing more: it neither adds the element to a list of the panel nor
// repaints. ClearChart passes nullptr here before it deletes a series.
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
    // Only a panel that is an axis panel is accepted. Anything else, null included, leaves the
    // current parent as it was.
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
        // A source without a legend passes nullptr, which frees the legend of this series too.
        SetLegend(s->FLegend.get());
        Style = s->Style;
        // Set directly, so no seChangeTitle goes out while copying.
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
    // The mask 63 is the sum of the six style flags, applied on reading and writing alike. A
    // stored 65 is read as 1, and a Style with no bit under the mask is not stored at all.
    Filer.DefineProperty(
        QStringLiteral("Style"), [this](TReader& R) { Style = TChartSeriesStyle(R.ReadInteger()) & 63u; },
        [this](TWriter& W) { W.WriteInteger(Style & 63u); }, (Style & 63u) != 0);
}

void TCustomChartSeries::SetActive(bool Value)
{
    // Leaving early keeps an unchanged value from being broadcast.
    if (Value == FActive)
        return;
    // The new state is stored before the event is sent, so a listener that asks Active() gets the
    // new value.
    TCustomChartElement::SetActive(Value);
    if (ParentPanel())
        ParentPanel()->BroadcastSeriesEvent(this, seChangeActive);
    RepaintDesigner();
}

// Unlike SetActive there is no early return: an equal title skips the repaint inside
// SetStringProperty, yet the event and the designer repaint still follow.
void TCustomChartSeries::SetTitle(const QString& Value)
{
    SetStringProperty(FTitle, Value);
    if (ParentPanel())
        ParentPanel()->BroadcastSeriesEvent(this, seChangeTitle);
    RepaintDesigner();
}

int TCustomChartSeries::SeriesIndex() const
{
    // A series without a panel has index -1.
    return ParentPanel() ? ParentPanel()->SeriesIndexOf(this) : -1;
}

TSeriesLegend* TCustomChartSeries::Legend()
{
    // ParentPanel() may still be null at this point; Added() later hands the panel to a legend
    // made before the series joined one.
    if (!FLegend)
        FLegend = std::make_unique<TSeriesLegend>(ParentPanel());
    return FLegend.get();
}

// Copies the settings, so the caller keeps Value. Passing nullptr drops the legend, and with it
// the custom text and visibility.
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
    // Reading must not create a legend, hence the test in place of a call to Legend().
    return FLegend ? FLegend->Text() : QString();
}

void TCustomChartSeries::SetLegendTitle(const QString& Value)
{
    Legend()->SetText(Value);
}

bool TCustomChartSeries::ShowInLegend() const
{
    // No legend counts as shown, which agrees with the published default of 1 for Visible.
    return FLegend ? FLegend->Visible() : true;
}

void TCustomChartSeries::SetShowInLegend(bool Value)
{
    Legend()->SetVisible(Value);
}

bool TCustomChartSeries::SameClass(const TCustomChartSeries* Series) const
{
    // True when either class descends from the other, so the order of the two series does not
    // matter. Two siblings with a common base give false, as does a null argument.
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
    // Uses the current ParentPanel(), so the parent has to be set before this is called.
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

// --- TDuzHover / TDuzSelected -------------------------------------------------------------

TDuzHover::TDuzHover(TCustomDuzPanel* AOwner) : TCustomTextShape(AOwner)
{
    Font()->SetColor(0x0000FF);
    Pen()->SetColor(TDuzCanvas::ColorFrom(0x0000FF, 128));
    Pen()->SetWidth(3);
    Pen()->DefaultWidth = 3;
}

void TDuzHover::Publish(TPublisher& p)
{
    auto b = p.For<TDuzHover>();
    // Series that keep the highlight off by default (fast lines, surfaces) store a
    // highlight switched on.
    b.Boolean("Visible", &TDuzHover::Visible, &TDuzHover::SetVisible)
        .StoredBy<TDuzHover>([](const TDuzHover& h) { return h.Visible() != h.DefaultVisible; });
}
DUZ_IMPLEMENT_CLASS_F(TDuzHover, TCustomTextShape, [](TComponent*) -> TObject* { return new TDuzHover(nullptr); })

TDuzSelected::TDuzSelected(TCustomDuzPanel* AOwner) : TCustomTextShape(AOwner)
{
    // A selection starts hidden, so SetItemIndex stores indexes without repainting until it is
    // made visible.
    FVisible = false;
    Pen()->SetColor(0x0000FF);
    Pen()->SetWidth(2);
    // The hover is made without a panel; changes of the hover index are repainted through
    // RepaintElement instead.
    FHover = std::make_unique<TDuzHover>(nullptr);
}

// The caller receives ownership of the new object. AElement is only remembered as the target for
// repaints.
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

// The element may be one of three unrelated kinds, so each is tried in turn. A null IElement fails
// every cast and nothing happens.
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
    // Stored even while hidden: going from -1 to 2 then causes no repaint, but ItemIndex() returns
    // 2.
    FItemIndex = Value;
    if (Visible())
        RepaintElement();
}

void TDuzSelected::SetHoverIndex(int Value)
{
    if (FHoverIndex == Value)
        return;
    FHoverIndex = Value;
    // Depends on the hover's own visibility, not the selection's, so hovering can redraw an
    // element whose selection is hidden.
    if (FHover->Visible())
        RepaintElement();
}

}  // namespace duz
