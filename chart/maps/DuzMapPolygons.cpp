/*
 * Implements the shapes of a map series, the list that holds them and named groups of them. A
 * shape keeps its vertices in an inner series of its own, while its text, colour and Z are read
 * from the owning map's values at the shape's position in the list. List position and value index
 * therefore have to stay in step: the list's notification, Exchange and the shape's destructor
 * move or delete the map's value along with the shape. An edited vertex travels from the inner
 * series through NotifyValue to DataChanged, which marks cached geometry stale and repaints the
 * map. Groups hold plain pointers and pass changes on to their shapes.
 */
#include "chart/maps/DuzMapPolygons.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPath.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzStream.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/DuzPanelExtended.h"
#include "chart/maps/DuzMapSeries.h"

#include <algorithm>
#include <limits>

namespace duz {

namespace {

[[noreturn]] void PolygonIndexError(int Index)
{
    throw EDuzError(QStringLiteral("List index out of bounds (%1)").arg(Index));
}

// The colour stored for a value: its own entry, or the automatic colour.
TColor StoredColor(const TChartSeries* Series, int Index)
{
    // The colour list may be missing or shorter than the values, so an index past its end counts
    // as having no colour of its own.
    if (Index < 0 || !Series->HasColorList() || Index >= int(Series->ColorList()->size()))
        return clDuzColor;
    return (*Series->ColorList())[std::size_t(Index)];
}

}  // namespace

// Top is the smallest Y and Bottom the largest, whichever way the axis runs. The points (1, 5) and
// (4, 2) give Left 1, Top 2, Right 4, Bottom 5. No points give the zero rectangle, which looks the
// same as a single point at the origin.
TRectFloat FloatPointsBounds(const std::vector<TPointFloat>& Points)
{
    if (Points.empty())
        return DuzZeroRectF;
    TRectFloat r{Points[0].X, Points[0].Y, Points[0].X, Points[0].Y};
    for (const TPointFloat& p : Points) {
        r.Left = std::min(r.Left, p.X);
        r.Right = std::max(r.Right, p.X);
        r.Top = std::min(r.Top, p.Y);
        r.Bottom = std::max(r.Bottom, p.Y);
    }
    return r;
}

// --- TPolygonSeries -------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TPolygonSeries, TChartSeries)

TPolygonSeries::TPolygonSeries(TComponent* AOwner) : TChartSeries(AOwner)
{
    // Vertices have to keep the order in which they were added; sorted by X they would join up
    // into a different outline.
    XValues()->SetOrder(loNone);
}

// Null when the series has no shape or the shape is in no map, so callers test the result before
// using it.
TMapSeries* TPolygonSeries::Map() const
{
    TDuzPolygon* p = Polygon();
    return p ? p->ParentSeries : nullptr;
}

void TPolygonSeries::CanvasChanged(TObject* Sender)
{
    if (TMapSeries* map = Map())
        map->CanvasChanged(Sender);
    TChartSeries::CanvasChanged(Sender);
}

void TPolygonSeries::SetActive(bool Value)
{
    TChartSeries::SetActive(Value);
    if (TMapSeries* map = Map())
        map->Repaint();
}

void TPolygonSeries::DrawLegendShape(int ValueIndex, const TRect& Rect)
{
    TDuzPolygon* p = Polygon();
    TMapSeries* map = Map();
    // The gradient replaces the normal legend symbol, but drawing it needs the canvas of the map's
    // chart. If a part of that chain is missing, the inherited drawing is used.
    if (p && p->HasGradient() && p->Gradient()->Visible() && map && map->ParentChart()) {
        p->Gradient()->Draw(map->ParentChart()->Canvas(), Rect);
        return;
    }
    TChartSeries::DrawLegendShape(ValueIndex, Rect);
}

void TPolygonSeries::NotifyValue(TValueEvent ValueEvent, int ValueIndex)
{
    TChartSeries::NotifyValue(ValueEvent, ValueIndex);
    TMapSeries* map = Map();
    // IDestroying is set by the shape's destructor before it frees this series, so a late
    // notification cannot reach a half-destroyed shape. While the map is loading, the cache reset
    // and repaint per vertex are skipped as well.
    if (IDestroying || (map && map->ILoading))
        return;
    if (TDuzPolygon* p = Polygon())
        p->DataChanged();
}

void TPolygonSeries::PrepareLegendCanvas(int ValueIndex, TColor& BackColor, int& BrushStyle)
{
    TChartSeries::PrepareLegendCanvas(ValueIndex, BackColor, BrushStyle);
    TMapSeries* map = Map();
    if (!map)
        return;
    map->DoBeforeDrawChart();
    TDuzPolygon* p = Polygon();
    // With a visible gradient the brush is left as the inherited call set it, because
    // DrawLegendShape then paints the gradient instead of a plain fill.
    if (p && !(p->HasGradient() && p->Gradient()->Visible()) && map->ParentChart())
        map->ParentChart()->Canvas()->Brush()->SetColor(p->Color());
}

// The colour is kept in two places: in this series and, once the shape has a value in the map, in
// that value's colour. TDuzPolygon::Color prefers the second, so both have to be written here.
void TPolygonSeries::SetSeriesColor(TColor AColor)
{
    TChartSeries::SetSeriesColor(AColor);
    TDuzPolygon* p = Polygon();
    TMapSeries* map = Map();
    if (!p || !map)
        return;
    const int i = p->Index();
    if (i >= 0 && i < map->Count())
        map->SetValueColor(i, AColor);
}

// --- TDuzPolygon ----------------------------------------------------------------------------

void TDuzPolygon::Publish(TPublisher& p)
{
    using P = TDuzPolygon;
    auto b = p.For<P>();
    b.Object<TDuzBrush>("Brush", [](P& o) { return o.Brush(); }, &P::SetBrush);
    b.Boolean("Closed", &P::Closed, &P::SetClosed).Default(1);
    b.String("Code", &P::Code, &P::SetCode);
    // A new shape has the automatic colour: that is the one left out, so a white shape keeps
    // its white.
    b.Color("Color", &P::Color, &P::SetColor).Default(0x20000000);
    // Gradient() creates the object on demand, so HasGradient decides about storing; a shape that
    // never used a gradient stores none.
    b.Object<TDuzGradient>("Gradient", [](P& o) { return o.Gradient(); }, &P::SetGradient)
        .StoredBy<P>([](const P& o) { return o.HasGradient(); });
    b.Object<TFloatXY>("Offset", [](P& o) { return o.Offset(); }, &P::SetOffset);
    b.Boolean("ParentBrush", &P::ParentBrush, &P::SetParentBrush).Default(1);
    b.Boolean("ParentPen", &P::ParentPen, &P::SetParentPen).Default(1);
    b.Object<TDuzPen>("Pen", [](P& o) { return o.Pen(); }, &P::SetPen);
    // HasLegend is tested first, so Legend() is called here just when a legend already exists.
    b.Object<TBackImage>("Picture", [](P& o) { return o.Picture(); }, &P::SetPicture)
        .StoredBy<P>([](const P& o) { return o.Points()->HasLegend() && o.Points()->Legend()->HasPicture(); });
    b.Float("Size", &P::Size, &P::SetSize, TFloatKind::Single);
    b.String("Text", &P::Text, &P::SetText);
    b.Integer("Transparency", &P::Transparency, &P::SetTransparency).Default(0);
    b.Boolean("Transparent", &P::Transparent, &P::SetTransparent).Default(0);
    b.Float("Z", &P::Z, &P::SetZ);
}
DUZ_IMPLEMENT_CLASS(TDuzPolygon, TCollectionItem)

TDuzPolygon::TDuzPolygon(TCollection* Collection)
    : FOffset(std::make_unique<TFloatXY>()), FPoints(std::make_unique<TPolygonSeries>())
{
    // The tag carries the address of the owning shape. The destructor sets it back to 0 before it
    // frees the series.
    FPoints->SetTag(reinterpret_cast<std::intptr_t>(this));
    FOffset->OnChange = [this](TObject*) {
        ForgetBounds();
        Repaint();
    };
    // Joining the collection last: the map may add a value for the new shape.
    SetCollection(Collection);
}

TDuzPolygon::~TDuzPolygon()
{
    // Index and map are read before anything is freed, as they are needed for the last step. A
    // shape deleted through its collection arrives here with ParentSeries already cleared by
    // TDuzPolygonList::Notify, so its value in the map is not deleted a second time.
    const int index = Index();
    TMapSeries* map = ParentSeries;
    IPoints.clear();
    FPoints->IDestroying = true;
    FPoints->SetTag(0);
    FPoints.reset();
    FGradient.reset();
    FOffset.reset();
    if (map && map->Count() > 0 && !map->IDestroyingMap && index >= 0 && index < map->Count())
        map->DeleteValueOfShape(index);
}

// Copies the shape's own settings and its vertices with their labels and colours. Text, Z and the
// shape's colour in the map belong to the map's values and are not copied here. A source of
// another class is left to the base class.
void TDuzPolygon::Assign(const TPersistent* Source)
{
    const auto* s = dynamic_cast<const TDuzPolygon*>(Source);
    if (!s) {
        TCollectionItem::Assign(Source);
        return;
    }
    FClosed = s->FClosed;
    FCode = s->FCode;
    // A source without a gradient passes null, which removes the one this shape may have.
    SetGradient(s->FGradient.get());
    FParentBrush = s->FParentBrush;
    FParentPen = s->FParentPen;
    FPoints->BeginUpdate();
    FPoints->Clear();
    const TChartSeries* from = s->FPoints.get();
    for (int i = 0; i < from->Count(); ++i)
        FPoints->AddXY(from->GetxValue(i), from->GetyValue(i), from->GetXLabel(i), StoredColor(from, i));
    FPoints->EndUpdate();
    FSize = s->FSize;
    FTransparency = s->FTransparency;
    FOffset->Assign(s->FOffset.get());
    IPointsDone = false;
}

void TDuzPolygon::DefineProperties(TFiler& Filer)
{
    TCollectionItem::DefineProperties(Filer);
    // The vertices are stored as one binary block, written just for a shape in a map whose
    // ManualData is set. DataChanged is called directly after reading because NotifyValue stays
    // silent while the map is loading.
    Filer.DefineBinaryProperty(
        QStringLiteral("Data"),
        [this](QIODevice& Stream) {
            FPoints->ReadData(Stream);
            DataChanged();
        },
        [this](QIODevice& Stream) { FPoints->WriteData(Stream); }, ParentSeries && ParentSeries->ManualData);
}

QString TDuzPolygon::GetDisplayName() const
{
    if (const QString t = Text(); !t.isEmpty())
        return t;
    if (!FCode.isEmpty())
        return FCode;
    return TCollectionItem::GetDisplayName();
}

// Gives the index of this shape's value in the map, or -1 when it is in no map or the map has too
// few values: the shape at position 3 of a map with 3 values gets -1. Color, Text and Z rely on
// this check before they touch the map's lists.
int TDuzPolygon::ValueIndex() const
{
    const int i = Index();
    return ParentSeries && i >= 0 && i < ParentSeries->Count() ? i : -1;
}

void TDuzPolygon::Repaint()
{
    if (ParentSeries)
        ParentSeries->Repaint();
}

// --- vertices

int TDuzPolygon::AddXY(double X, double Y)
{
    return FPoints->AddXY(X, Y, QString(), clDuzColor);
}

int TDuzPolygon::Count() const
{
    return FPoints->Count();
}

// Coordinates are narrowed to single precision and widened again, so 0.1 comes back as about
// 0.1000000015. The offsets of shape and map are not included; ValueBounds adds those.
std::vector<TPointFloat> TDuzPolygon::PointValues() const
{
    const int n = FPoints->Count();
    std::vector<TPointFloat> result(static_cast<std::size_t>(n));
    const TChartValueList* x = FPoints->XValues();
    const TChartValueList* y = FPoints->YValues();
    for (int i = 0; i < n; ++i)
        result[std::size_t(i)] = {double(float(x->GetValue(i))), double(float(y->GetValue(i)))};
    return result;
}

// The offsets of the shape and of its map add up. Vertices from X 2 to 5 with a shape offset of 1
// and a map offset of 10 give Left 13 and Right 16.
TRectFloat TDuzPolygon::ValueBounds() const
{
    double dx = FOffset->X(), dy = FOffset->Y();
    if (ParentSeries) {
        dx += ParentSeries->Offset()->X();
        dy += ParentSeries->Offset()->Y();
    }
    const TChartValueList* x = FPoints->XValues();
    const TChartValueList* y = FPoints->YValues();
    return {x->MinValue() + dx, y->MinValue() + dy, x->MaxValue() + dx, y->MaxValue() + dy};
}

// Changes the stored vertices themselves, unlike Offset, which is kept apart from them. The lists
// are written directly, past the series' own methods, so SetModified and DataChanged have to
// follow.
void TDuzPolygon::OffsetValues(float X, float Y)
{
    const int n = FPoints->Count();
    if (X != 0) {
        TChartValueList* x = FPoints->XValues();
        for (int i = 0; i < n; ++i)
            x->Value[std::size_t(i)] += X;
        x->SetModified(true);
    }
    if (Y != 0) {
        TChartValueList* y = FPoints->YValues();
        for (int i = 0; i < n; ++i)
            y->Value[std::size_t(i)] += Y;
        y->SetModified(true);
    }
    DataChanged();
}

// Works out CX + X * (v - CX), so a vertex on the centre stays where it is. With CX 10 and factor
// 2, a vertex at 13 becomes 26 + 10 - 20 = 16. A factor of 1 leaves that axis unchanged apart from
// rounding.
void TDuzPolygon::ScaleAbout(double CX, double CY, float X, float Y)
{
    TChartValueList* x = FPoints->XValues();
    TChartValueList* y = FPoints->YValues();
    for (int i = 0; i < FPoints->Count(); ++i) {
        auto& vx = x->Value[std::size_t(i)];
        auto& vy = y->Value[std::size_t(i)];
        vx = X * vx + CX - CX * X;
        vy = Y * vy + CY - CY * Y;
    }
    x->SetModified(true);
    y->SetModified(true);
    DataChanged();
}

// The fixed point is the middle of the bounding box, not the centroid: a box from 0 to 10 scaled
// by 0.5 ends up from 2.5 to 7.5.
void TDuzPolygon::Resize(float X, float Y)
{
    const TRectFloat r = FloatPointsBounds(PointValues());
    ScaleAbout((r.Left + r.Right) * 0.5, (r.Top + r.Bottom) * 0.5, X, Y);
}

// Has to run after a direct change of the vertex lists. It marks the shape's points and bounds as
// stale and also the bounds the map derived from its shapes, before asking for a repaint.
void TDuzPolygon::DataChanged()
{
    IPointsDone = false;
    ForgetBounds();
    if (ParentSeries) {
        ParentSeries->ForgetValueBounds();
        ParentSeries->Repaint();
    }
}

void TDuzPolygon::ForgetBounds()
{
    IBoundsDone = false;
    ICentroidDone = false;
    IVisibleDone = false;
}

// For a child the result starts with its parent, followed by the parent's children, this shape
// among them. For a parent it holds the children alone. With parent P and children A and B, asking
// A gives P, A, B and asking P gives A, B.
std::vector<TDuzPolygon*> TDuzPolygon::Siblings() const
{
    std::vector<TDuzPolygon*> result;
    const TDuzPolygon* parent = ParentShape ? ParentShape : this;
    if (ParentShape)
        result.push_back(ParentShape);
    if (!ParentSeries)
        return result;
    const TDuzPolygonList* shapes = ParentSeries->Shapes();
    for (int i = 0; i < shapes->Count(); ++i)
        if (TDuzPolygon* s = shapes->Polygon(i); s->ParentShape == parent)
            result.push_back(s);
    return result;
}

// --- settings

TDuzBrush* TDuzPolygon::Brush() const
{
    return FPoints->Brush();
}

void TDuzPolygon::SetBrush(const TDuzBrush* Value)
{
    FPoints->SetBrush(Value);
}

void TDuzPolygon::SetClosed(bool Value)
{
    if (DuzSetValue(FClosed, Value))
        Repaint();
}

void TDuzPolygon::SetCode(const QString& Value)
{
    if (DuzSetValue(FCode, Value))
        Repaint();
}

// Without a value in the map, the colour set on the inner series is used.
TColor TDuzPolygon::Color() const
{
    const int i = ValueIndex();
    return i < 0 ? FPoints->ExplicitColor() : StoredColor(ParentSeries, i);
}

// Goes through TPolygonSeries::SetSeriesColor, which also updates the colour of the map's value.
void TDuzPolygon::SetColor(TColor Value)
{
    FPoints->SetSeriesColor(Value);
}

// Created at the first call, so even reading it leaves the shape with a gradient. Test HasGradient
// first where that is not wanted.
TDuzGradient* TDuzPolygon::Gradient()
{
    if (!FGradient)
        FGradient = std::make_unique<TDuzGradient>([this](TObject*) { Repaint(); });
    return FGradient.get();
}

void TDuzPolygon::SetGradient(const TDuzGradient* Value)
{
    if (!Value) {
        FGradient.reset();
        return;
    }
    Gradient()->Assign(Value);
}

void TDuzPolygon::SetOffset(const TFloatXY* Value)
{
    if (Value)
        FOffset->Assign(Value);
}

void TDuzPolygon::SetParentBrush(bool Value)
{
    if (DuzSetValue(FParentBrush, Value))
        Repaint();
}

void TDuzPolygon::SetParentPen(bool Value)
{
    if (DuzSetValue(FParentPen, Value))
        Repaint();
}

TDuzPen* TDuzPolygon::Pen() const
{
    return FPoints->Pen();
}

void TDuzPolygon::SetPen(const TDuzPen* Value)
{
    FPoints->SetPen(Value);
}

TBackImage* TDuzPolygon::Picture() const
{
    // Stored only: a change of it repaints nothing.
    TBackImage* picture = FPoints->Legend()->Picture();
    picture->OnChange = nullptr;
    return picture;
}

void TDuzPolygon::SetPicture(const TBackImage* Value)
{
    FPoints->Legend()->SetPicture(Value);
}

QString TDuzPolygon::Text() const
{
    const int i = ValueIndex();
    return i < 0 ? QString() : ParentSeries->GetXLabel(i);
}

// The text is the label of the map's value, so a shape without a value ignores the call.
void TDuzPolygon::SetText(const QString& Value)
{
    const int i = ValueIndex();
    if (i < 0)
        return;
    ParentSeries->SetXLabel(i, Value);
    ParentSeries->DropLegendItems();
    ParentSeries->Repaint();
}

void TDuzPolygon::SetTransparency(int Value)
{
    if (DuzSetValue(FTransparency, Value))
        Repaint();
}

// The map's brush is used when ParentBrush is set and there is a map; otherwise the shape's own.
TDuzBrush* TDuzPolygon::EffectiveBrush() const
{
    return FParentBrush && ParentSeries ? ParentSeries->Brush() : Brush();
}

bool TDuzPolygon::Transparent() const
{
    return EffectiveBrush()->Style() == bsClear;
}

void TDuzPolygon::SetTransparent(bool Value)
{
    // Either value detaches the shape from the map's brush first. The style is then set on the
    // shape's own brush, and other shapes that share the map's brush keep their look.
    SetParentBrush(false);
    Brush()->SetStyle(Value ? bsClear : bsSolid);
    Repaint();
}

double TDuzPolygon::Z() const
{
    const int i = ValueIndex();
    return i < 0 ? 0 : ParentSeries->GetZValue(i);
}

void TDuzPolygon::SetZ(double Value)
{
    const int i = ValueIndex();
    if (i < 0)
        return;
    // Written straight into the list, so the list has to be marked as modified by hand.
    ParentSeries->ZValues()->Value[std::size_t(i)] = Value;
    ParentSeries->ZValues()->SetModified(true);
    ParentSeries->Repaint();
}

// --- TDuzPolygonList ------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TDuzPolygonList, TOwnedCollection)

TDuzPolygonList::TDuzPolygonList(TMapSeries* AOwner)
    : TOwnedCollection(AOwner, TDuzPolygon::StaticClassInfo()), IMap(AOwner)
{
}

TDuzPolygon* TDuzPolygonList::Polygon(int Index) const
{
    if (Index < 0 || Index >= Count())
        PolygonIndexError(Index);
    return static_cast<TDuzPolygon*>(Items(Index));
}

void TDuzPolygonList::Notify(TCollectionItem* Item, TCollectionNotification Action)
{
    auto* polygon = static_cast<TDuzPolygon*>(Item);
    if (Action == cnAdded) {
        polygon->ParentSeries = IMap;
        if (IMap)
            IMap->EnsureValueCount();
        return;
    }
    if (Action != cnDeleting)
        return;
    // Deleted through the collection: the item has left its place by the time it is
    // freed, so its value goes now.
    TMapSeries* map = polygon->ParentSeries;
    // Clearing the link keeps the shape's destructor from deleting another value, which by then
    // would belong to a different shape.
    polygon->ParentSeries = nullptr;
    const int index = Item->Index();
    if (map && map->Count() > 0 && !map->IDestroyingMap && index >= 0 && index < map->Count())
        map->DeleteValueOfShape(index);
}

// Ignores case, and the first match wins when codes repeat. An empty code finds the first shape
// that has none.
TDuzPolygon* TDuzPolygonList::GetByCode(const QString& ACode) const
{
    for (int i = 0; i < Count(); ++i)
        if (Polygon(i)->Code().compare(ACode, Qt::CaseInsensitive) == 0)
            return Polygon(i);
    return nullptr;
}

TDuzPolygon* TDuzPolygonList::GetByName(const QString& AName) const
{
    for (int i = 0; i < Count(); ++i)
        if (Polygon(i)->Text().compare(AName, Qt::CaseInsensitive) == 0)
            return Polygon(i);
    return nullptr;
}

// Both shapes are fetched before the first move, because that move shifts the positions between
// them. Exchanging 1 and 3 in A, B, C, D gives A, C, D, B after the first step and A, D, C, B
// after the second. The map's values are not touched here.
void TDuzPolygonList::ExchangeItems(int Index1, int Index2)
{
    if (Index1 == Index2)
        return;
    TDuzPolygon* a = Polygon(Index1);
    TDuzPolygon* b = Polygon(Index2);
    a->SetIndex(Index2);
    b->SetIndex(Index1);
}

void TDuzPolygonList::Exchange(int Index1, int Index2)
{
    ExchangeItems(Index1, Index2);
    // The map's values do not follow the shapes by themselves: colour, label and Z are swapped
    // below, or each of the two shapes would take on the other's. Nothing is swapped unless both
    // positions have a value.
    if (!IMap || Index1 == Index2 || std::max(Index1, Index2) >= IMap->Count())
        return;
    if (IMap->HasColorList()) {
        // Both colours are read before either is written, or the second write would copy back the
        // first.
        const TColor c1 = StoredColor(IMap, Index1), c2 = StoredColor(IMap, Index2);
        IMap->SetValueColor(Index1, c2);
        IMap->SetValueColor(Index2, c1);
    }
    if (IMap->Labels().Count() > 0)
        IMap->Labels().Exchange(Index1, Index2);
    TChartValueList* z = IMap->ZValues();
    std::swap(z->Value[std::size_t(Index1)], z->Value[std::size_t(Index2)]);
    z->SetModified(true);
    IMap->DropLegendItems();
    IMap->Repaint();
}

void TDuzPolygonList::Delete(int Index, int Count)
{
    // Later items move down after a removal, so the index stays the same: Delete(2, 3) removes the
    // items that were at 2, 3 and 4.
    for (int i = 0; i < Count; ++i)
        TCollection::Delete(Index);
}

// --- groups ---------------------------------------------------------------------------------

void TDuzPolygonGroup::Repaint()
{
    if (FMap)
        FMap->Repaint();
}

void TDuzPolygonGroup::SetCode(const QString& Value)
{
    if (DuzSetValue(FCode, Value))
        Repaint();
}

void TDuzPolygonGroup::SetText(const QString& Value)
{
    if (DuzSetValue(FText, Value))
        Repaint();
}

// One active shape is enough to make the group visible; an empty group is not visible.
bool TDuzPolygonGroup::Visible() const
{
    return std::any_of(Shapes.begin(), Shapes.end(), [](const TDuzPolygon* s) { return s->Points()->Active(); });
}

void TDuzPolygonGroup::SetVisible(bool Value)
{
    for (TDuzPolygon* s : Shapes)
        s->Points()->SetActive(Value);
}

// The first shape speaks for the whole group, even if the others have different colours.
TColor TDuzPolygonGroup::Color() const
{
    return Shapes.empty() ? clNone : Shapes.front()->Color();
}

void TDuzPolygonGroup::SetColor(TColor Value)
{
    for (TDuzPolygon* s : Shapes)
        s->SetColor(Value);
}

// A child is looked up through its parent, so the group matches if it holds the parent or one of
// its children. With parent P and children A and B, a group holding just A also reports true for
// B.
bool TDuzPolygonGroup::HasShape(const TDuzPolygon* AShape) const
{
    if (!AShape)
        return false;
    if (AShape->ParentShape)
        AShape = AShape->ParentShape;
    return std::any_of(Shapes.begin(), Shapes.end(),
                       [AShape](const TDuzPolygon* s) { return s == AShape || s->ParentShape == AShape; });
}

void TDuzPolygonGroup::Add(TMapSeries* AMap)
{
    // For a map without shapes the range is 0 to -1, which the range overload treats as empty.
    if (AMap)
        Add(AMap->Shapes(), 0, AMap->Shapes()->Count() - 1);
}

void TDuzPolygonGroup::Add(const std::vector<int>& Indexes)
{
    for (int i : Indexes)
        Shapes.push_back(FMap->Polygon(i));
}

void TDuzPolygonGroup::Add(int AFrom, int ATo)
{
    Add(FMap->Shapes(), AFrom, ATo);
}

// Both ends are included, so 2 to 4 adds three shapes. Shapes already in the group are added
// again, and Offset and Resize then act on them twice.
void TDuzPolygonGroup::Add(const TDuzPolygonList* AShapes, int AFrom, int ATo)
{
    if (!AShapes || ATo < AFrom)
        return;
    Shapes.reserve(Shapes.size() + std::size_t(ATo - AFrom + 1));
    for (int i = AFrom; i <= ATo; ++i)
        Shapes.push_back(AShapes->Polygon(i));
}

void TDuzPolygonGroup::Offset(float X, float Y)
{
    for (TDuzPolygon* s : Shapes)
        s->OffsetValues(X, Y);
}

// Scales about the common centre of the shapes' vertices, so the gaps between shapes grow or
// shrink too. Shapes from 0 to 2 and from 8 to 10 with factor 2 share the centre 5 and become -5
// to -1 and 11 to 15. The centre is worked out before the first shape changes.
void TDuzPolygonGroup::Resize(float X, float Y)
{
    if (Shapes.empty())
        return;
    std::vector<TPointFloat> all;
    for (const TDuzPolygon* s : Shapes) {
        const std::vector<TPointFloat> p = s->PointValues();
        all.insert(all.end(), p.begin(), p.end());
    }
    const TRectFloat r = FloatPointsBounds(all);
    const double cx = (r.Left + r.Right) * 0.5, cy = (r.Top + r.Bottom) * 0.5;
    for (TDuzPolygon* s : Shapes)
        s->ScaleAbout(cx, cy, X, Y);
}

TDuzPolygonGroup* TDuzPolygonGroups::Get(int Index) const
{
    if (Index < 0 || Index >= Count())
        PolygonIndexError(Index);
    return FItems[std::size_t(Index)].get();
}

// Replaces an existing entry and does not append. The previous group is destroyed, so pointers to
// it obtained from Get or Add become invalid.
void TDuzPolygonGroups::Put(int Index, std::unique_ptr<TDuzPolygonGroup> Group)
{
    if (Index < 0 || Index >= Count())
        PolygonIndexError(Index);
    FItems[std::size_t(Index)] = std::move(Group);
}

// The group stores the shape pointers without owning the shapes. The list owns the new group; the
// returned pointer stays valid while the list grows, because the entries are held by unique_ptr.
TDuzPolygonGroup* TDuzPolygonGroups::Add(const QString& AName, const QString& ACode,
                                         const std::vector<TDuzPolygon*>& AShapes)
{
    auto group = std::make_unique<TDuzPolygonGroup>(IMap);
    group->SetText(AName);
    group->SetCode(ACode);
    group->Shapes = AShapes;
    FItems.push_back(std::move(group));
    return FItems.back().get();
}

// Compares with case, unlike the lookup by code in TDuzPolygonList.
int TDuzPolygonGroups::IndexOfCode(const QString& ACode) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[std::size_t(i)]->Code() == ACode)
            return i;
    return -1;
}

TDuzPolygonGroup* TDuzPolygonGroups::GetByCode(const QString& ACode) const
{
    const int i = IndexOfCode(ACode);
    return i < 0 ? nullptr : FItems[std::size_t(i)].get();
}

TDuzPolygonGroup* TDuzPolygonGroups::GetByName(const QString& AName) const
{
    for (const auto& g : FItems)
        if (g->Text() == AName)
            return g.get();
    return nullptr;
}

// Gives the first matching group by the parent and child rule of HasShape; a null shape gives -1.
int TDuzPolygonGroups::IndexWithShape(const TDuzPolygon* AShape) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[std::size_t(i)]->HasShape(AShape))
            return i;
    return -1;
}

}  // namespace duz
