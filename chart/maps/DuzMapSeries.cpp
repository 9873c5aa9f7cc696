/*
 * Keeps a map series in which value i and shape i describe the same region: the shape holds the
 * outline, the value holds the label, colour and Z. Adding, deleting, swapping or clearing values
 * is carried over to the shapes, while IAdding and a cleared ParentSeries stop the change from
 * echoing back. The value bounds and the list of legend items are cached, and the next reader
 * rebuilds them after a change drops them. The settings objects point back to the map so that they
 * can drop the legend list or ask for a repaint. Colours can come from Z through a colour range or
 * a palette, but a colour stored with the value goes first.
 */
#include "chart/maps/DuzMapSeries.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPath.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/engine/TextShape.h"

#include <algorithm>

namespace duz {

const TEnumType TMapRenderModeType{"TMapRenderMode", {"rmDefault", "rm2D", "rm3D"}};
const TEnumType TMapMarksTextType{"TMapMarksText", {"mtLabel", "mtCode", "mtBoth"}};
const TEnumType TMapLegendStyleType{"TMapLegendStyle", {"lsPalette", "lsTexts", "lsGroups"}};
const TEnumType TMapLegendSortByType{"TMapLegendSortBy", {"mlsText", "mlsValue", "mlsNone"}};

namespace {

// Letter case is ignored for the ASCII letters only; other characters compare as they are.
int MapCompareTextAscii(const QString& A, const QString& B)
{
    // Only a to z are shifted, by 32: 'b' (98) becomes 'B' (66), while an accented small letter
    // keeps its code and so differs from its capital. The order is by character code, not by
    // language.
    const auto upper = [](QChar c) { return c >= u'a' && c <= u'z' ? char16_t(c.unicode() - 32) : c.unicode(); };
    const qsizetype n = std::min(A.size(), B.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t a = upper(A[i]), b = upper(B[i]);
        if (a != b)
            return a < b ? -1 : 1;
    }
    // With equal beginnings the shorter text comes first: "Ohio" against "Ohio River" gives -1.
    return A.size() == B.size() ? 0 : (A.size() < B.size() ? -1 : 1);
}

}  // namespace

// --- settings objects ---------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TMapPersistent, TPersistent)

void TMapPersistent::Changed()
{
    // Settings without a map may be changed freely; there is nothing to refresh then.
    if (!IMap)
        return;
    // The legend list goes before the repaint, since painting may ask for the items and would
    // otherwise get those chosen under the old settings.
    IMap->DropLegendItems();
    IMap->Repaint();
}

// For settings that change only the look: the legend list stays as it is, unlike in Changed.
void TMapPersistent::Repaint()
{
    if (IMap)
        IMap->Repaint();
}

void TMapLegendSort::Publish(TPublisher& p)
{
    using P = TMapLegendSort;
    auto b = p.For<P>();
    b.Enum("By", TMapLegendSortByType, &P::By, &P::SetBy).Default(mlsText);
    b.Boolean("Inverted", &P::Inverted, &P::SetInverted).Default(0);
}
DUZ_IMPLEMENT_CLASS(TMapLegendSort, TMapPersistent)

void TMapLegendSort::Assign(const TPersistent* Source)
{
    const auto* s = dynamic_cast<const TMapLegendSort*>(Source);
    // A source of another class is left to the inherited Assign, and no field here is touched.
    if (!s) {
        TMapPersistent::Assign(Source);
        return;
    }
    FBy = s->FBy;
    FInverted = s->FInverted;
    // Only the list is dropped here. When the whole legend is assigned, TMapLegend::Assign asks
    // for the repaint once all its fields are copied.
    if (IMap)
        IMap->DropLegendItems();
}

void TMapLegendSort::SetBy(TMapLegendSortBy Value)
{
    // Changed runs only when the value really differs, so setting the same order again costs no
    // rebuild of the legend.
    if (DuzSetValue(FBy, Value))
        Changed();
}

void TMapLegendSort::SetInverted(bool Value)
{
    if (DuzSetValue(FInverted, Value))
        Changed();
}

void TMapLegend::Publish(TPublisher& p)
{
    using P = TMapLegend;
    auto b = p.For<P>();
    b.Boolean("IncludeUnNamed", &P::IncludeUnNamed, &P::SetIncludeUnNamed).Default(0);
    b.Boolean("IncludeZero", &P::IncludeZero, &P::SetIncludeZero).Default(0);
    b.Object<TMapLegendSort>("Sort", [](P& o) { return o.Sort(); }, &P::SetSort);
    b.Enum("Style", TMapLegendStyleType, &P::Style, &P::SetStyle).Default(lsPalette);
}
DUZ_IMPLEMENT_CLASS(TMapLegend, TMapPersistent)

TMapLegend::TMapLegend(TMapSeries* AMap) : TMapPersistent(AMap), FSort(std::make_unique<TMapLegendSort>(AMap)) {}
TMapLegend::~TMapLegend() = default;

void TMapLegend::Assign(const TPersistent* Source)
{
    const auto* s = dynamic_cast<const TMapLegend*>(Source);
    if (!s) {
        TMapPersistent::Assign(Source);
        return;
    }
    // The fields are written directly instead of through their setters, so the map is refreshed by
    // the one Changed at the end and not once per field.
    FIncludeUnNamed = s->FIncludeUnNamed;
    FIncludeZero = s->FIncludeZero;
    FSort->Assign(s->FSort.get());
    FStyle = s->FStyle;
    FVisibleOnly = s->FVisibleOnly;
    Changed();
}

void TMapLegend::SetIncludeUnNamed(bool Value)
{
    if (DuzSetValue(FIncludeUnNamed, Value))
        Changed();
}

void TMapLegend::SetIncludeZero(bool Value)
{
    if (DuzSetValue(FIncludeZero, Value))
        Changed();
}

void TMapLegend::SetSort(const TMapLegendSort* Value)
{
    // The contents are copied into the sort object the legend already owns; the caller keeps
    // Value, and null leaves the settings as they are.
    if (Value)
        FSort->Assign(Value);
}

void TMapLegend::SetStyle(TMapLegendStyle Value)
{
    if (DuzSetValue(FStyle, Value))
        Changed();
}

void TMapLegend::SetVisibleOnly(bool Value)
{
    if (DuzSetValue(FVisibleOnly, Value))
        Changed();
}

void TMapMarks::Publish(TPublisher& p)
{
    using P = TMapMarks;
    auto b = p.For<P>();
    b.Boolean("AutoSize", &P::AutoSize, &P::SetAutoSize).Default(1);
    b.Boolean("AutoTextColor", &P::AutoTextColor, &P::SetAutoTextColor).Default(1);
    b.Boolean("Centroid", &P::Centroid, &P::SetCentroid).Default(1);
    b.Enum("TextStyle", TMapMarksTextType, &P::TextStyle, &P::SetTextStyle).Default(mtLabel);
    b.Boolean("Uppercase", &P::Uppercase, &P::SetUppercase).Default(0);
}
DUZ_IMPLEMENT_CLASS(TMapMarks, TMapPersistent)

void TMapMarks::Assign(const TPersistent* Source)
{
    const auto* s = dynamic_cast<const TMapMarks*>(Source);
    if (!s) {
        TMapPersistent::Assign(Source);
        return;
    }
    FAutoSize = s->FAutoSize;
    FAutoTextColor = s->FAutoTextColor;
    FCentroid = s->FCentroid;
    FTextStyle = s->FTextStyle;
    FUppercase = s->FUppercase;
    Repaint();
}

// Shared by the boolean setters: Field is a reference to the member itself, so the comparison and
// the write both happen in place. Marks do not decide which legend items exist, hence a repaint
// without dropping the list.
void TMapMarks::Set(bool& Field, bool Value)
{
    if (DuzSetValue(Field, Value))
        Repaint();
}

void TMapMarks::SetAutoSize(bool Value) { Set(FAutoSize, Value); }
void TMapMarks::SetAutoTextColor(bool Value) { Set(FAutoTextColor, Value); }
void TMapMarks::SetCentroid(bool Value) { Set(FCentroid, Value); }
void TMapMarks::SetUppercase(bool Value) { Set(FUppercase, Value); }

void TMapMarks::SetTextStyle(TMapMarksText Value)
{
    if (DuzSetValue(FTextStyle, Value))
        Repaint();
}

// --- the series ---------------------------------------------------------------------------------

void TMapSeries::Publish(TPublisher& p)
{
    using S = TMapSeries;
    auto b = p.For<S>();
    b.Object<TDuzShadow>("Emboss", [](S& s) -> TDuzShadow* { return s.Emboss(); }, &S::SetEmboss);
    b.Object<TMapLegend>("MapLegend", [](S& s) { return s.MapLegend(); }, &S::SetMapLegend);
    b.Object<TMapMarks>("MapMarks", [](S& s) { return s.MapMarks(); }, &S::SetMapMarks);
    b.Object<TFloatXY>("Offset", [](S& s) { return s.Offset(); }, &S::SetOffset);
    // Written read: the pointer comes into being, and its size follows it.
    b.Object<TSeriesPointer>("Pointer", [](S& s) { return s.Pointer(); }, &S::SetPointer);
    b.Float("PointSize", &S::PointSize, &S::SetPointSize, TFloatKind::Single);
    b.Enum("RenderMode", TMapRenderModeType, &S::RenderMode, &S::SetRenderMode).Default(rmDefault);
    b.Object<TMapRenderOptions>("RenderOptions", [](S& s) { return s.RenderOptions(); }, &S::SetRenderOptions);
    b.Object<TDuzShadow>("Shadow", [](S& s) { return s.Shadow(); }, &S::SetShadow);
    b.Object<TDuzPolygonList>("Shapes", [](S& s) { return s.Shapes(); }, &S::SetShapes);
    b.Boolean("Transparent", &S::Transparent, &S::SetTransparent).Default(0);
    b.Integer("TimesZOrder", &TCustom3DSeries::TimesZOrder, &TCustom3DSeries::SetTimesZOrder).Default(3);
    PublishPaletteProperties(b);
}
DUZ_IMPLEMENT_CLASS(TMapSeries, TCustom3DPaletteSeries)

TMapSeries::TMapSeries(TComponent* AOwner) : TCustom3DPaletteSeries(AOwner)
{
    FOffset = std::make_unique<TFloatXY>();
    // An offset moves the shapes on screen and also their place in value space, so both kinds of
    // bounds must be forgotten before the repaint.
    FOffset->OnChange = [this](TObject*) {
        ForgetShapeBounds();
        ForgetValueBounds();
        Repaint();
    };
    FEmboss = std::make_unique<TDuzEmboss>([this](TObject*) { Repaint(); });
    FShadow = std::make_unique<TDuzShadow>([this](TObject*) { Repaint(); });
    FShapes = std::make_unique<TDuzPolygonList>(this);
    FGroups = std::make_unique<TDuzPolygonGroups>(this);
    // The values must stay in the order they were added, because a shape is tied to its value by
    // index alone; a sort of the values by themselves would pair labels and colours with the wrong
    // outlines.
    XValues()->SetOrder(loNone);
    // X and Y are placeholders (the geometry lives in the shapes): hidden, and Z is the value.
    XValues()->Internal = true;
    YValues()->Internal = true;
    ZValues()->SetName(DuzMsg_Value);
    FMapLegend = std::make_unique<TMapLegend>(this);
    FMapMarks = std::make_unique<TMapMarks>(this);
    Marks()->Automatic()->SetMove(false);
    Marks()->SetClip(true);
    // The placeholder X values cannot tell which regions are in view.
    CalcVisiblePoints = false;
    // Z is the list that carries the data, so it takes the role of the mandatory one.
    SetMandatoryValueList(ZValues());
    FRenderOptions = std::make_unique<TMapRenderOptions>(this);
}

TMapSeries::~TMapSeries()
{
    // Set before anything is freed, so that code reached while the polygons are destroyed can tell
    // that the whole map is going.
    IDestroyingMap = true;
    // Groups hold plain pointers to the shapes, so they go first and never outlive what they point
    // to.
    FGroups.reset();
    FShapes.reset();
}

bool TMapSeries::IsLoading() const
{
    return (ComponentState() & csLoading) != 0;
}

void TMapSeries::Assign(const TPersistent* Source)
{
    // While the inherited Assign copies values, AddXY must not create a shape for each of them;
    // SetShapes below brings in copies of the source's shapes instead.
    IAdding = true;
    TCustom3DPaletteSeries::Assign(Source);
    IAdding = false;
    // Repeated from the constructor, because the inherited Assign may have copied other mark
    // settings over it.
    Marks()->Automatic()->SetMove(false);
    if (const auto* s = dynamic_cast<const TMapSeries*>(Source)) {
        SetShapes(s->Shapes());
        FRender = s->FRender;
        FRenderOptions->Assign(s->FRenderOptions.get());
        FMapLegend->Assign(s->FMapLegend.get());
        FMapMarks->Assign(s->FMapMarks.get());
        FOffset->Assign(s->FOffset.get());
    }
    ForgetValueBounds();
    DropLegendItems();
}

void TMapSeries::AssignFormatting(const TChartSeries* Source)
{
    if (auto* s = dynamic_cast<const TMapSeries*>(Source)) {
        FEmboss->Assign(s->FEmboss.get());
        FShadow->Assign(s->FShadow.get());
        // A source without a pointer passes null here, which frees this map's pointer as well.
        SetPointer(s->FPointer.get());
        SetTransparent(s->FTransparent);
    }
    TCustom3DPaletteSeries::AssignFormatting(Source);
}

void TMapSeries::DefineProperties(TFiler& Filer)
{
    DontSaveData = !CanSaveData;
    ForceSaveData = false;
    TCustom3DPaletteSeries::DefineProperties(Filer);
}

void TMapSeries::SetParentChart(TCustomDuzPanel* Value)
{
    TCustom3DPaletteSeries::SetParentChart(Value);
    // The pointer is created on demand and keeps a parent of its own, so an existing one must
    // follow the map to the new chart. One created later takes the parent in Pointer().
    if (FPointer)
        FPointer->SetParent(Value);
}

// --- shapes and values

void TMapSeries::SetShapes(const TDuzPolygonList* Value)
{
    // Assigning the map's own collection must stop here, as the loop below would empty the source
    // before it is copied.
    if (!Value || Value == FShapes.get())
        return;
    // The values stay; the shapes are replaced one for one (new ones get values).
    FShapes->BeginUpdate();
    // Taken from the end, so no remaining polygon changes its index during the loop.
    while (FShapes->Count() > 0) {
        TDuzPolygon* last = FShapes->Polygon(FShapes->Count() - 1);
        // A polygon with no parent series leaves the map's values alone when it is destroyed;
        // without this line each deletion would also remove a value.
        last->ParentSeries = nullptr;
        delete last;
    }
    // The counts may differ afterwards: a map with 5 values that receives 3 shapes keeps values 3
    // and 4 without a shape. Code that goes from a value to its shape therefore has to check the
    // shape count first.
    for (int i = 0; i < Value->Count(); ++i)
        FShapes->Add()->Assign(Value->Polygon(i));
    FShapes->EndUpdate();
    ForgetValueBounds();
    DropLegendItems();
    Repaint();
}

void TMapSeries::EnsureValueCount()
{
    // The earlier state is put back at the end instead of plain false, so a call made in the
    // middle of another add does not lift the outer guard.
    const bool wasAdding = IAdding;
    IAdding = true;
    // Appends placeholders with automatic colour until each shape has a value: 5 shapes and 3
    // values give two new ones. A refused add ends the loop, which could not finish otherwise.
    while (Count() < FShapes->Count())
        if (TCustom3DPaletteSeries::AddXY(0, 0, QString(), clDuzColor) < 0)
            break;
    IAdding = wasAdding;
}

int TMapSeries::AddXY(double AXValue, double AYValue, const QString& ALabel, TColor AColor)
{
    const int result = TCustom3DPaletteSeries::AddXY(AXValue, AYValue, ALabel, AColor);
    // No shape is made when the caller is already pairing the two sides itself, when the value was
    // refused, or during loading unless ILoading is set.
    if (IAdding || result < 0 || (IsLoading() && !ILoading))
        return result;
    // Adding a polygon makes the collection see to its value; with the guard up, a value added in
    // reply does not come back here to create yet another shape.
    IAdding = true;
    FShapes->Add();
    IAdding = false;
    return result;
}

void TMapSeries::DeleteValueOfShape(int ValueIndex)
{
    // The inherited Delete is named explicitly because the override in this class would also
    // delete the shape, and here it is the shape that asks for its value to go.
    TCustom3DPaletteSeries::Delete(ValueIndex);
    ForgetValueBounds();
    DropLegendItems();
}

void TMapSeries::Delete(int ValueIndex)
{
    TCustom3DPaletteSeries::Delete(ValueIndex);
    // A value may have no shape, so the index is checked against the shape count.
    if (ValueIndex < FShapes->Count()) {
        TDuzPolygon* shape = FShapes->Polygon(ValueIndex);
        // The value is already gone and the later ones have moved down. Were the polygon still
        // attached, its destructor would delete the value now at this index, which belongs to the
        // next region.
        shape->ParentSeries = nullptr;
        delete shape;
    }
    ForgetValueBounds();
    DropLegendItems();
}

void TMapSeries::Delete(int Start, int Quantity, bool RemoveGap)
{
    if (Start < 0 || Start >= Count() || Quantity <= 0)
        return;
    // Cut to what exists: with 10 values, Start 8 and Quantity 5 remove 2.
    Quantity = std::min(Quantity, Count() - Start);
    TCustom3DPaletteSeries::Delete(Start, Quantity, RemoveGap);
    // The index stays at Start because each deletion moves the next polygon into that place. The
    // loop also ends when the shapes run out before the values do.
    for (int k = 0; k < Quantity && Start < FShapes->Count(); ++k) {
        TDuzPolygon* shape = FShapes->Polygon(Start);
        shape->ParentSeries = nullptr;
        delete shape;
    }
    ForgetValueBounds();
    DropLegendItems();
}

void TMapSeries::Clear()
{
    TCustom3DPaletteSeries::Clear();
    // While the map is being loaded, the groups and shapes survive a clearing of the values.
    // Otherwise the groups go first, as they point to the shapes without owning them.
    if (!IsLoading()) {
        FGroups->Clear();
        FShapes->Clear();
    }
    ForgetValueBounds();
    DropLegendItems();
}

void TMapSeries::SwapValueIndex(int A, int B)
{
    TCustom3DPaletteSeries::SwapValueIndex(A, B);
    // The values are swapped by now, so only the positions of the polygons change;
    // FShapes->Exchange would swap label, colour and Z a second time. Nothing moves when either
    // index has no shape.
    if (std::max(A, B) < FShapes->Count())
        FShapes->ExchangeItems(A, B);
    DropLegendItems();
    Repaint();
}

// --- settings

void TMapSeries::SetEmboss(const TDuzShadow* Value)
{
    if (Value)
        FEmboss->Assign(Value);
}

void TMapSeries::SetMapLegend(const TMapLegend* Value)
{
    if (Value)
        FMapLegend->Assign(Value);
}

void TMapSeries::SetMapMarks(const TMapMarks* Value)
{
    if (Value)
        FMapMarks->Assign(Value);
}

void TMapSeries::SetOffset(const TFloatXY* Value)
{
    if (Value)
        FOffset->Assign(Value);
}

TSeriesPointer* TMapSeries::Pointer()
{
    // Created on first use, with a size of 0.1 in axis units, so the mark grows and shrinks with
    // the axis scale.
    if (!FPointer) {
        FPointer = std::make_unique<TSeriesPointer>(this);
        FPointer->SetSizeFloat(0.1f);
        FPointer->SetSizeUnits(suAxis);
        FPointer->SetParent(ParentChart());
    }
    return FPointer.get();
}

void TMapSeries::SetPointer(const TSeriesPointer* Value)
{
    if (!Value) {
        FPointer.reset();
        Repaint();
        return;
    }
    Pointer()->Assign(Value);
}

float TMapSeries::PointSize() const
{
    // Reading the size does not create the pointer; 1.0 is reported while there is none, although
    // a new pointer starts at 0.1.
    return FPointer ? FPointer->SizeFloat() : 1.0f;
}

void TMapSeries::SetPointSize(float Value)
{
    // Pointer() creates the object when needed, which is why FPointer can be used directly below.
    if (Pointer()->SizeFloat() == Value)
        return;
    FPointer->SetSizeFloat(Value);
    Repaint();
}

void TMapSeries::SetRenderMode(TMapRenderMode Value)
{
    if (!DuzSetValue(FRender, Value))
        return;
    // The bounds depend on the mode: rm3D uses a fixed square, the other modes measure the shapes.
    ForgetValueBounds();
    Repaint();
}

void TMapSeries::SetRenderOptions(const TMapRenderOptions* Value)
{
    if (Value)
        FRenderOptions->Assign(Value);
}

void TMapSeries::SetShadow(const TDuzShadow* Value)
{
    if (Value)
        FShadow->Assign(Value);
}

void TMapSeries::SetTransparent(bool Value)
{
    FTransparent = Value;
    // The flag is handed on even when it has not changed, so shapes that were set one by one are
    // brought back in line with the map.
    for (int i = 0; i < FShapes->Count(); ++i)
        FShapes->Polygon(i)->SetTransparent(Value);
    Repaint();
}

// --- bounds

TRectFloat TMapSeries::ValueBounds()
{
    if (IBoundsDone)
        return IBounds;
    IBoundsDone = true;
    // In this mode the axes span -1 to 1 both ways, whatever the shapes contain.
    if (FRender == rm3D) {
        IBounds = {-1, -1, 1, 1};
        return IBounds;
    }
    bool first = true;
    IBounds = {0, 0, 0, 0};
    for (int i = 0; i < FShapes->Count(); ++i) {
        const TDuzPolygon* s = FShapes->Polygon(i);
        // Hidden shapes do not stretch the axes, and a shape without vertices has no bounds to
        // add. When no shape is left, the result stays all zero.
        if (!s->Points()->Active() || s->Count() == 0)
            continue;
        const TChartValueList* x = s->Points()->XValues();
        const TChartValueList* y = s->Points()->YValues();
        const double dx = s->Offset()->X(), dy = s->Offset()->Y();
        // The shape's own offset shifts its vertex range: X from 2 to 5 with an offset of 10
        // counts as 12 to 15.
        const TRectFloat r{x->MinValue() + dx, y->MinValue() + dy, x->MaxValue() + dx, y->MaxValue() + dy};
        // The first shape replaces the zero rectangle instead of being merged with it; otherwise a
        // map lying between 12 and 15 would be stretched to include 0.
        if (first) {
            IBounds = r;
            first = false;
            continue;
        }
        IBounds.Left = std::min(IBounds.Left, r.Left);
        IBounds.Top = std::min(IBounds.Top, r.Top);
        IBounds.Right = std::max(IBounds.Right, r.Right);
        IBounds.Bottom = std::max(IBounds.Bottom, r.Bottom);
    }
    return IBounds;
}

double TMapSeries::MinXValue() { return ValueBounds().Left; }
double TMapSeries::MaxXValue() { return ValueBounds().Right; }
double TMapSeries::MinYValue() { return ValueBounds().Top; }
double TMapSeries::MaxYValue() { return ValueBounds().Bottom; }

void TMapSeries::GetPaletteBounds(double& Min, double& Range) const
{
    const int n = Count();
    // When nulls are ignored, the minimum and maximum of the Z list serve as they are, without a
    // walk through the values.
    if (TreatNulls() == tnIgnore || n == 0) {
        const TChartValueList* z = ZValues();
        Min = z->MinValue();
        Range = z->MaxValue() - Min;
        return;
    }
    bool any = false;
    double lo = 0, hi = 0;
    for (int i = 0; i < n; ++i) {
        // A value stored with clNone counts as null and must not widen the range: Z of 3, 90
        // (null) and 7 give Min 3 and Range 4. If all are null, both results are 0.
        if (StoredColorOf(i) == clNone)
            continue;
        const double z = GetZValue(i);
        lo = any ? std::min(lo, z) : z;
        hi = any ? std::max(hi, z) : z;
        any = true;
    }
    Min = any ? lo : 0;
    Range = any ? hi - lo : 0;
}

TColor TMapSeries::StoredColorOf(int ValueIndex) const
{
    // Without a stored colour the answer is clDuzColor, the mark for automatic, which
    // GetValueColor then resolves.
    if (!HasColorList() || ValueIndex < 0 || ValueIndex >= int(ColorList()->size()))
        return clDuzColor;
    return (*ColorList())[std::size_t(ValueIndex)];
}

TColor TMapSeries::GetValueColor(int ValueIndex) const
{
    // Z chooses the colour (the placeholder Y values are all 0).
    TColor result = StoredColorOf(ValueIndex);
    // Only automatic values are coloured here. A colour per point comes before the colour range,
    // and the range before the palette.
    if (result == clDuzColor) {
        if (ColorEachPoint()) {
            result = TChartSeries::GetValueColor(ValueIndex);
        } else if (UseColorRange()) {
            double min = IPaletteMin, range = IPaletteRange;
            // Held bounds spare a scan of the values for each colour asked for; without them,
            // colouring the whole map may walk all values once per value.
            if (!IPaletteBoundsHeld)
                GetPaletteBounds(min, range);
            const double z = ValueIndex < Count() ? GetZValue(ValueIndex) : 0;
            // The share of the range picks the colour: with min 10, range 40 and z 30 it is 0.5.
            // The clamp covers a z outside held bounds, and a zero range would divide by zero, so
            // it takes the end colour.
            result = range == 0 ? EndColor() : RangePercent(std::clamp((z - min) / range, 0.0, 1.0));
        } else if (UsePalette() && !Palette().empty()) {
            result = GetSurfacePaletteColor(GetZValue(ValueIndex));
        } else {
            result = TChartSeries::GetValueColor(ValueIndex);
        }
    }
    // The event has the last word, over a stored colour too.
    if (OnGetColor)
        OnGetColor(const_cast<TMapSeries*>(this), ValueIndex, result);
    return result;
}

void TMapSeries::CalcHorizMargins(int& LeftMargin, int& RightMargin)
{
    TCustom3DPaletteSeries::CalcHorizMargins(LeftMargin, RightMargin);
    // Room for the outline, which would otherwise be cut where a region touches the edge of the
    // chart.
    if (Pen()->Visible()) {
        LeftMargin += Pen()->Width();
        RightMargin += Pen()->Width();
    }
}

void TMapSeries::CalcVerticalMargins(int& TopMargin, int& BottomMargin)
{
    TCustom3DPaletteSeries::CalcVerticalMargins(TopMargin, BottomMargin);
    ++BottomMargin;
    if (Pen()->Visible()) {
        TopMargin += Pen()->Width();
        BottomMargin += Pen()->Width();
    }
}

// --- legend

void TMapSeries::DoBeforeDrawChart()
{
    TCustom3DPaletteSeries::DoBeforeDrawChart();
    DefaultLegend = FMapLegend->Style() != lsPalette;
}

const std::vector<int>& TMapSeries::LegendItems() const
{
    // An empty list stands for "not built", so a map with nothing to show is examined again on
    // every call.
    if (ILegendItems.empty())
        BuildLegendItems();
    return ILegendItems;
}

void TMapSeries::BuildLegendItems() const
{
    ILegendItems.clear();
    const TMapLegendStyle style = FMapLegend->Style();
    if (style == lsPalette)
        return;
    // The entries are group indexes in this style and value indexes in lsTexts, so a reader must
    // look at the style before using one.
    if (style == lsGroups) {
        for (int g = 0; g < FGroups->Count(); ++g)
            ILegendItems.push_back(g);
    } else {
        auto* self = const_cast<TMapSeries*>(this);
        TCustomAxisPanel* chart = ParentChart();
        const bool visibleOnly = FMapLegend->VisibleOnly() && chart;
        // The screen bounds compared below follow from the axis scales, so these are brought up to
        // date first.
        if (visibleOnly) {
            GetHorizAxis()->AdjustMaxMin();
            GetVertAxis()->AdjustMaxMin();
        }
        // Each entry needs both a value and a shape, and the two counts may differ.
        const int n = std::min(Count(), FShapes->Count());
        for (int i = 0; i < n; ++i) {
            TDuzPolygon* s = FShapes->Polygon(i);
            // A shape with a parent is represented by that parent and gets no line of its own.
            if (s->ParentShape)
                continue;
            if (!FMapLegend->IncludeZero() && GetZValue(i) == 0)
                continue;
            if (!FMapLegend->IncludeUnNamed() && GetXLabel(i).isEmpty())
                continue;
            if (visibleOnly && !DuzRectIntersects(s->Bounds(), chart->ChartRect))
                continue;
            if (ILegendItems.size() == ILegendItems.capacity())
                ILegendItems.reserve(ILegendItems.size() + 64);
            ILegendItems.push_back(i);
        }
        (void)self;
    }
    const TMapLegendSort* sort = FMapLegend->Sort();
    if (sort->By() == mlsNone || ILegendItems.size() < 2)
        return;
    // A group is ranked by the Z of its first shape, an empty one as 0.
    auto value = [&](int item) {
        if (style == lsTexts)
            return GetZValue(item);
        const TDuzPolygonGroup* g = FGroups->Get(item);
        return g->Shapes.empty() ? 0.0 : g->Shapes.front()->Z();
    };
    auto text = [&](int item) {
        return style == lsTexts ? GetXLabel(item) : FGroups->Get(item)->Text();
    };
    const bool inverted = sort->Inverted();
    const TMapLegendSortBy by = sort->By();
    std::vector<int>& items = ILegendItems;
    DuzSort(
        0, int(items.size()) - 1,
        [&](int a, int b) {
            int r = 0;
            if (by == mlsValue) {
                const double va = value(items[std::size_t(a)]), vb = value(items[std::size_t(b)]);
                // Larger values come first: Z of 5, 9 and 2 are listed as 9, 5, 2, and Inverted
                // turns that into 2, 5, 9. Texts run upwards from A unless inverted.
                r = va > vb ? -1 : (va < vb ? 1 : 0);
            } else {
                r = MapCompareTextAscii(text(items[std::size_t(a)]), text(items[std::size_t(b)]));
            }
            return inverted ? -r : r;
        },
        [&](int a, int b) { std::swap(items[std::size_t(a)], items[std::size_t(b)]); });
}

int TMapSeries::CountLegendItems() const
{
    if (FMapLegend->Style() == lsPalette)
        return TCustom3DPaletteSeries::CountLegendItems();
    return int(LegendItems().size());
}

int TMapSeries::CalcLegendIndex(int Index) const
{
    if (FMapLegend->Style() == lsPalette)
        return TCustom3DPaletteSeries::CalcLegendIndex(Index);
    const std::vector<int>& items = LegendItems();
    return Index >= 0 && Index < int(items.size()) ? items[std::size_t(Index)] : -1;
}

QString TMapSeries::LegendString(int LegendIndex, TLegendTextStyle Style) const
{
    const TMapLegendStyle style = FMapLegend->Style();
    if (style == lsPalette)
        return TCustom3DPaletteSeries::LegendString(LegendIndex, Style);
    const int item = CalcLegendIndex(LegendIndex);
    if (item < 0)
        return {};
    if (style == lsGroups)
        return FGroups->Get(item)->Text();
    // The entry is already a value index, so the plain series text is used and the palette version
    // is passed over.
    return TChartSeries::LegendString(item, Style);
}

TColor TMapSeries::LegendItemColor(int LegendIndex) const
{
    const TMapLegendStyle style = FMapLegend->Style();
    if (style == lsPalette)
        return TCustom3DPaletteSeries::LegendItemColor(LegendIndex);
    if (style == lsGroups && LegendIndex >= 0 && LegendIndex < FGroups->Count()) {
        const TDuzPolygonGroup* g = FGroups->Get(LegendIndex);
        if (!g->Shapes.empty()) {
            const int v = g->Shapes.front()->Index();
            return v >= 0 && v < Count() ? GetValueColor(v) : g->Color();
        }
    }
    return TChartSeries::LegendItemColor(LegendIndex);
}

int TMapSeries::LegendToValueIndex(int LegendIndex) const
{
    const TMapLegendStyle style = FMapLegend->Style();
    // With a colour range or palette the lines stand for colours, not for single values.
    if (style == lsPalette)
        return UseColorRange() || UsePalette() ? -1 : TCustom3DPaletteSeries::LegendToValueIndex(LegendIndex);
    const int item = CalcLegendIndex(LegendIndex);
    // In lsTexts the entry is the value index itself; a group still has to be led back to one of
    // its shapes.
    if (item < 0 || style == lsTexts)
        return item;
    const TDuzPolygonGroup* g = FGroups->Get(item);
    if (g->Shapes.empty())
        return -1;
    const TDuzPolygon* top = g->Shapes.front();
    // The topmost parent; a cycle of parents stops where it closes.
    for (int guard = FShapes->Count(); top->ParentShape && guard > 0; --guard)
        top = top->ParentShape;
    return top->Index();
}

int TMapSeries::ValueIndexToLegend(int ValueIndex) const
{
    const TMapLegendStyle style = FMapLegend->Style();
    if (style == lsPalette)
        return TCustom3DPaletteSeries::ValueIndexToLegend(ValueIndex);
    if (ValueIndex == -1)
        return -1;
    int entry = ValueIndex;
    if (style == lsGroups) {
        if (ValueIndex < 0 || ValueIndex >= FShapes->Count())
            return -1;
        // A shape that belongs to no group gives an index that is not in the list and so ends as
        // -1 below.
        entry = FGroups->IndexWithShape(FShapes->Polygon(ValueIndex));
    }
    const std::vector<int>& items = LegendItems();
    const auto at = std::find(items.begin(), items.end(), entry);
    return at == items.end() ? -1 : int(at - items.begin());
}

QString TMapSeries::GetMarkLabel(int ValueIndex) const
{
    const QString label = GetXLabel(ValueIndex);
    // A value without a shape has an empty code.
    const QString code = ValueIndex < FShapes->Count() ? FShapes->Polygon(ValueIndex)->Code() : QString();
    QString result;
    switch (FMapMarks->TextStyle()) {
    case mtCode:
        result = code;
        break;
    case mtLabel:
        result = label;
        break;
    case mtBoth:
        // The separator appears only after a label, so an unnamed region shows its code without an
        // empty first line.
        result = label.isEmpty() ? code : label + DuzLineSeparator + code;
        break;
    }
    return FMapMarks->Uppercase() ? result.toUpper() : result;
}

// --- gallery

const std::vector<std::vector<TPoint>>& TMapSeries::SampleShapes()
{
    // Neighbours repeat their common border points, as the first two do with (4, 5), (4, 7) and
    // (5, 8). Moving such a point in one outline only would open a gap or an overlap.
    static const std::vector<std::vector<TPoint>> shapes{
        {{1, 7}, {3, 5}, {4, 5}, {4, 7}, {5, 8}, {5, 9}, {6, 10}, {6, 11}, {4, 11}, {3, 12}, {2, 12}, {1, 11}, {2, 10}, {2, 8}},
        {{5, 4}, {7, 4}, {8, 5}, {8, 6}, {7, 7}, {6, 7}, {5, 8}, {4, 7}, {4, 5}},
        {{9, 5}, {10, 6}, {11, 6}, {11, 7}, {12, 8}, {9, 11}, {8, 11}, {7, 12}, {6, 11}, {6, 10}, {5, 9}, {5, 8},
         {6, 7}, {7, 7}, {8, 6}, {8, 5}},
        {{12, 5}, {14, 5}, {15, 6}, {14, 7}, {13, 7}, {12, 8}, {11, 7}, {11, 6}},
        {{4, 11}, {6, 11}, {7, 12}, {7, 13}, {6, 14}, {6, 15}, {5, 16}, {4, 16}, {3, 15}, {3, 14}, {2, 13}},
        {{7, 13}, {8, 14}, {9, 14}, {11, 16}, {10, 17}, {8, 17}, {7, 18}, {6, 18}, {5, 17}, {5, 16}, {6, 15}, {6, 14}},
        {{10, 10}, {12, 12}, {12, 13}, {14, 15}, {13, 16}, {11, 16}, {9, 14}, {8, 14}, {7, 13}, {7, 12}, {8, 11}, {9, 11}},
        {{17, 11}, {19, 13}, {18, 14}, {18, 16}, {17, 17}, {15, 15}, {14, 15}, {13, 14}, {15, 12}, {16, 12}},
        {{15, 6}, {16, 6}, {17, 7}, {16, 8}, {15, 8}, {14, 9}, {14, 10}, {13, 11}, {12, 12}, {11, 11}, {10, 10},
         {11, 9}, {12, 8}, {13, 7}, {14, 7}},
        {{15, 8}, {16, 8}, {16, 9}, {17, 10}, {17, 11}, {16, 12}, {15, 12}, {13, 14}, {12, 13}, {12, 12}, {14, 10}, {14, 9}},
        {{17, 5}, {19, 5}, {20, 6}, {20, 8}, {19, 8}, {17, 10}, {16, 9}, {16, 8}, {17, 7}, {16, 6}},
        {{19, 8}, {20, 8}, {21, 9}, {21, 11}, {19, 13}, {17, 11}, {17, 10}},
    };
    return shapes;
}

void TMapSeries::AddSampleShape(int Index)
{
    int dx = 0, dy = 0;
    // Once more than 12 values exist, a random shift keeps repeated outlines from all lying on the
    // first set.
    if (Count() > 12) {
        dx = RandomValue(12);
        dy = RandomValue(12);
    }
    // The inherited AddXY is called so that the shape is not created by the override; it is added
    // below only if the collection does not have it yet.
    const int v = TCustom3DPaletteSeries::AddXY(0, 0, QString(), clDuzColor);
    if (v < 0)
        return;
    if (FShapes->Count() <= v) {
        IAdding = true;
        FShapes->Add();
        IAdding = false;
    }
    TDuzPolygon* shape = FShapes->Polygon(v);
    TPolygonSeries* points = shape->Points();
    // The vertices go in as one batch between BeginUpdate and EndUpdate.
    points->BeginUpdate();
    for (const TPoint& p : SampleShapes()[std::size_t(Index)])
        shape->AddXY(p.X + dx, p.Y + dy);
    points->EndUpdate();
    // Index must be 0 to 11, the range of the sample table; it yields the names A to L.
    shape->SetText(QString(QChar('A' + Index)));
    shape->SetZ(RandomValue(1000) / 1000.0);
}

void TMapSeries::AddSampleValues(int NumValues, bool OnlyMandatory)
{
    // After the twelfth outline the table starts again: k = 12 uses outline 0.
    for (int k = 0; k < NumValues; ++k)
        AddSampleShape(k % 12);
}

void TMapSeries::GalleryChanged3D(bool Is3D)
{
    // For the flat picture only the chart's 3D view is switched off, and the inherited handling is
    // not run.
    if (!Is3D) {
        if (TCustomAxisPanel* chart = ParentChart())
            chart->SetView3D(false);
        return;
    }
    TCustom3DPaletteSeries::GalleryChanged3D(Is3D);
}

QStringList TMapSeries::SubGalleryNames()
{
    QStringList names = TCustom3DPaletteSeries::SubGalleryNames();
    names << DuzMsg_Colors;
    return names;
}

void TMapSeries::SetSubGallery(TMapSeries* Series, int Index)
{
    // This number must match the place of DuzMsg_Colors in SubGalleryNames, which holds as long as
    // two inherited names come before it.
    if (Index == 2) {
        Series->SetColorEachPoint(true);
        return;
    }
    TCustom3DPaletteSeries::SetSubGallery(Series, Index);
}

// --- registration

void RegisterDuzMapSeriesUnit()
{
    RegisterDuzSeries(TMapSeries::StaticClassInfo(), &DuzMsg_GalleryMap, &DuzMsg_GalleryExtended, 1);
}

void UnRegisterDuzMapSeriesUnit()
{
    UnRegisterDuzSeries({&TMapSeries::StaticClassInfo()});
}

}  // namespace duz
