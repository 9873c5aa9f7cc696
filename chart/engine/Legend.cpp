// The legend's settings, items and layout: what it lists, the texts and widths of its
// rows, its grid of columns and rows, and the space it takes from the chart rectangle.
#include "chart/engine/Legend.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/SeriesDraw.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/SeriesGroups.h"

#include <algorithm>
#include <cstdlib>

namespace duz {

DUZ_IMPLEMENT_CLASS(TLegendSymbol, TPersistent)
DUZ_IMPLEMENT_CLASS(TLegendItem, TPersistent)
DUZ_IMPLEMENT_CLASS(TLegendTitle, TStringsShape)
DUZ_IMPLEMENT_CLASS(TCustomChartLegend, TDuzCustomShapePosition)
DUZ_IMPLEMENT_CLASS(TChartLegend, TCustomChartLegend)

const TEnumType TLegendStyleType{"TLegendStyle", {"lsAuto", "lsSeries", "lsValues", "lsLastValues", "lsSeriesGroups"}};
const TEnumType TLegendAlignmentType{"TLegendAlignment", {"laLeft", "laRight", "laTop", "laBottom"}};
const TEnumType TLegendJustifyType{"TLegendJustify", {"ljAutomatic", "ljYes", "ljNo"}};
const TEnumType TCheckBoxesStyleType{"TCheckBoxesStyle", {"cbsCheck", "cbsRadio"}};

const TEnumType TLegendSymbolSizeType{"TLegendSymbolSize", {"lcsPercent", "lcsPixels"}};
const TEnumType TLegendSymbolPositionType{"TLegendSymbolPosition", {"spLeft", "spRight"}};

// Enum values arrive as 64-bit integers, so their setters are wrapped in lambdas that cast to the
// enum type. The same settings are copied one by one in Assign, and a new one has to be added in
// both places.
void TLegendSymbol::Publish(TPublisher& p)
{
    using S = TLegendSymbol;
    auto b = p.For<S>();
    b.Boolean("Continuous", &S::Continuous, &S::SetContinuous).Default(0);
    b.Boolean("DefaultPen", &S::DefaultPen, &S::SetDefaultPen).Default(1);
    b.Object<TDuzEmboss>("Emboss", &S::Emboss, [](S& s, TDuzEmboss* v) { s.SetEmboss(v); });
    b.Object<TDuzGradient>("Gradient", &S::Gradient, [](S& s, TDuzGradient* v) { s.SetGradient(v); });
    b.Integer("Height", &S::Height, &S::SetHeight).Default(100);
    b.Enum("HeightUnits", TLegendSymbolSizeType, &S::HeightUnits,
           [](S& s, std::int64_t v) { s.SetHeightUnits(TLegendSymbolSize(v)); })
        .Default(lcsPercent);
    b.Object<TDuzPen>("Pen", &S::Pen, [](S& s, TDuzPen* v) { s.SetPen(v); });
    b.Enum("Position", TLegendSymbolPositionType, &S::Position,
           [](S& s, std::int64_t v) { s.SetPosition(TLegendSymbolPosition(v)); })
        .Default(spLeft);
    b.Object<TDuzShadow>("Shadow", &S::Shadow, [](S& s, TDuzShadow* v) { s.SetShadow(v); });
    b.Boolean("Squared", &S::Squared, &S::SetSquared).Default(1);
    b.Boolean("UseImages", &S::UseImages, &S::SetUseImages).Default(1);
    b.Boolean("Visible", &S::Visible, &S::SetVisible).Default(1);
    b.Integer("Width", &S::Width, &S::SetWidth).Default(20);
    b.Enum("WidthUnits", TLegendSymbolSizeType, &S::WidthUnits,
           [](S& s, std::int64_t v) { s.SetWidthUnits(TLegendSymbolSize(v)); })
        .Default(lcsPercent);
}

// What a chart file stores of the legend.
void TChartLegend::Publish(TPublisher& p)
{
    // Withdraws inherited names before the legend adds its own. The pen comes back below under the
    // name Frame.
    for (const char16_t* hidden : {u"Angle", u"ChildLayout", u"Corners", u"Pen"})
        p.Remove(QStringView(hidden));
    using L = TChartLegend;
    auto b = p.For<L>();
    b.Enum("Alignment", TLegendAlignmentType, &L::Alignment, &L::SetAlignment).Default(laRight);
    b.Boolean("CheckBoxes", &L::CheckBoxes, &L::SetCheckBoxes).Default(0);
    b.Enum("CheckBoxesStyle", TCheckBoxesStyleType, &L::CheckBoxesStyle, &L::SetCheckBoxesStyle).Default(cbsCheck);
    b.Boolean("ClipText", &L::ClipText, &L::SetClipText).Default(1);
    b.Integer("ColorWidth", &L::ColorWidth, &L::SetColorWidth).Default(20);
    b.Boolean("CurrentPage", &L::CurrentPage, &L::SetCurrentPage).Default(1);
    b.Integer("Cursor", [](const L& l) { return l.TextCursor; }, [](L& l, int v) { l.TextCursor = v; }).Default(0);
    // Stored when it differs from DefaultCustom, which need not be false, so no fixed default is
    // declared.
    b.Boolean("CustomPosition", &L::CustomPosition, &L::SetCustomPosition)
        .StoredBy<L>([](const L& l) { return l.CustomPosition() != l.DefaultCustom; })
        .NoDefault();
    b.Object<TDuzHiddenPen>("DividingLines", &L::DividingLines, [](L& l, TDuzHiddenPen* v) { l.SetDividingLines(v); });
    b.Boolean("DrawBehind", &L::DrawBehind, &L::SetDrawBehind).Default(0);
    b.Integer("FirstValue", &L::FirstValue, &L::SetFirstValue).Default(0);
    b.Boolean("FontSeriesColor", &L::FontSeriesColor, &L::SetFontSeriesColor).Default(0);
    b.Object<TDuzPen>("Frame", [](L& l) { return l.Pen(); }, [](L& l, TDuzPen* v) { l.SetPen(v); });
    b.Integer("GlobalTransparency", &L::GlobalTransparency, &L::SetGlobalTransparency).Default(0);
    b.Enum("HorizJustify", TLegendJustifyType, &L::HorizJustify,
           [](L& l, std::int64_t v) { l.SetHorizJustify(TLegendJustify(v)); })
        .Default(ljAutomatic);
    b.Integer("HorizMargin", &L::HorizMargin, &L::SetHorizMargin).Default(0);
    b.Boolean("Inverted", &L::Inverted, &L::SetInverted).Default(0);
    // Left and Top are worth storing only for a legend placed by hand; otherwise CalcRect works
    // the position out again.
    b.Integer("Left", &L::Left, &L::SetLeft).StoredBy<L>([](const L& l) { return l.CustomPosition(); }).NoDefault();
    b.Integer("LeftPercent", &L::LeftPercent, &L::SetLeftPercent).Default(0);
    b.Enum("LegendStyle", TLegendStyleType, &L::LegendStyle, &L::SetLegendStyle).Default(lsAuto);
    b.Object<TMargins>("Margins", &L::Margins, [](L& l, TMargins* v) { l.SetMargins(v); });
    b.Integer("MaxNumRows", &L::MaxNumRows, &L::SetMaxNumRows).Default(0);
    b.Enum("PositionUnits", TDuzUnitsType, &L::PositionUnits,
           [](L& l, std::int64_t v) { l.SetPositionUnits(TDuzUnits(v)); })
        .Default(muPixels);
    b.Boolean("ResizeChart", &L::ResizeChart, &L::SetResizeChart).Default(1);
    // The test asks HasSelected because Selected() itself creates the object on first use. Title
    // below follows the same pattern.
    b.Object<TDuzSelected>("Selected", &L::Selected, [](L& l, TDuzSelected* v) { l.SetSelected(v); })
        .StoredBy<L>([](const L& l) { return l.HasSelected(); });
    b.Object<TLegendSymbol>("Symbol", &L::Symbol, [](L& l, TLegendSymbol* v) { l.SetSymbol(v); });
    b.Enum("TextFormat", TTextFormatType, &L::TextFormat, &L::SetTextFormat).Default(ttfNormal);
    b.Enum("TextStyle", TLegendTextStyleType, &L::TextStyle,
           [](L& l, std::int64_t v) { l.SetTextStyle(TLegendTextStyle(v)); })
        .Default(ltsLeftValue);
    b.Integer("TextSymbolGap", &L::TextSymbolGap, &L::SetTextSymbolGap).Default(2);
    b.Object<TLegendTitle>("Title", &L::Title, [](L& l, TLegendTitle* v) { l.SetTitle(v); })
        .StoredBy<L>([](const L& l) { return l.HasTitle(); });
    b.Integer("Top", &L::Top, &L::SetTop).StoredBy<L>([](const L& l) { return l.CustomPosition(); }).NoDefault();
    b.Integer("TopPercent", &L::TopPercent, &L::SetTopPercent).Default(0);
    b.Integer("TopPos", &L::TopPos, &L::SetTopPos).Default(10);
    b.Integer("VertMargin", &L::VertMargin, &L::SetVertMargin).Default(0);
    b.Integer("VertSpacing", &L::VertSpacing, &L::SetVertSpacing).Default(0);
}

namespace {
// Lowest row height, in pixels, of a legend that shows check boxes.
constexpr int kCheckBoxMinHeight = 17;
}  // namespace

// --- symbol ----------------------------------------------------------------------------

TLegendSymbol::TLegendSymbol(TCustomDuzPanel* AParent) : Parent(AParent)
{
    // The pen, shadow, emboss and gradient share this handler, which holds a bare pointer to the
    // symbol. The symbol owns all four, so they go when it goes, but it must stay at one address
    // while they live.
    TNotifyEvent changed = [this](TObject*) { Changed(); };
    FPen = std::make_unique<TDuzPen>(changed);
    FShadow = std::make_unique<TDuzShadow>(changed);
    FShadow->SetSize(1);
    FEmboss = std::make_unique<TDuzEmboss>(changed);
    FEmboss->SetSize(1);
    FGradient = std::make_unique<TDuzGradient>(changed);
}

TLegendSymbol::~TLegendSymbol() = default;

// Invalidates the whole panel, since a change of symbol size moves the texts and can alter the
// space left for the chart. A symbol without a parent has nothing to refresh.
void TLegendSymbol::Changed()
{
    if (Parent)
        Parent->Invalidate();
}

// The field goes to the panel by reference, so the panel stores the value and reacts to it.
// Without a panel the value is just stored.
void TLegendSymbol::SetInteger(int& Field, int Value)
{
    if (Parent)
        Parent->SetIntegerProperty(Field, Value);
    else
        Field = Value;
}

// The notification depends on DuzSetValue reporting a change, so setting the same value again does
// not invalidate the panel.
template <class T>
void TLegendSymbol::SetValue(T& Field, T Value)
{
    if (DuzSetValue(Field, Value))
        Changed();
}

void TLegendSymbol::SetContinuous(bool Value) { SetValue(FContinuous, Value); }
void TLegendSymbol::SetDefaultPen(bool Value) { SetValue(FDefaultPen, Value); }
void TLegendSymbol::SetHeight(int Value) { SetInteger(FHeight, Value); }
void TLegendSymbol::SetHeightUnits(TLegendSymbolSize Value) { SetValue(FHeightUnits, Value); }
void TLegendSymbol::SetPosition(TLegendSymbolPosition Value) { SetValue(FPosition, Value); }
void TLegendSymbol::SetSquared(bool Value) { SetValue(FSquared, Value); }
void TLegendSymbol::SetUseImages(bool Value) { SetValue(FUseImages, Value); }
void TLegendSymbol::SetVisible(bool Value) { SetValue(FVisible, Value); }
void TLegendSymbol::SetWidth(int Value) { SetInteger(FWidth, Value); }
void TLegendSymbol::SetWidthUnits(TLegendSymbolSize Value) { SetValue(FWidthUnits, Value); }

// Goes through the setters, so the parent hears of the changes. Parent and the CalcItemHeight
// callback are left alone: the copy stays attached to its own legend. A source of another kind, or
// null, is handed to the base class.
void TLegendSymbol::Assign(const TPersistent* Source)
{
    const auto* s = dynamic_cast<const TLegendSymbol*>(Source);
    if (!s) {
        TPersistent::Assign(Source);
        return;
    }
    SetContinuous(s->FContinuous);
    SetDefaultPen(s->FDefaultPen);
    SetHeight(s->FHeight);
    SetHeightUnits(s->FHeightUnits);
    SetPosition(s->FPosition);
    SetSquared(s->FSquared);
    SetUseImages(s->FUseImages);
    SetVisible(s->FVisible);
    SetWidth(s->FWidth);
    SetWidthUnits(s->FWidthUnits);
    FPen->Assign(s->FPen.get());
    FShadow->Assign(s->FShadow.get());
    FEmboss->Assign(s->FEmboss.get());
    FGradient->Assign(s->FGradient.get());
}

// Pixels are taken as they are. A percentage up to 100 applies to the row height less 4: a row of
// 20 gives 16 at 100 and 8 at 50. Above 100 the symbol takes the height of a text line, because
// CalcItemHeight has already enlarged the row by that percentage.
int TLegendSymbol::CalcHeight() const
{
    if (FHeightUnits == lcsPixels)
        return FHeight;
    if (FHeight > 100)
        return Parent && Parent->Canvas() ? Parent->Canvas()->TextHeight(QStringLiteral("W")) : 0;
    const int itemHeight = CalcItemHeight ? CalcItemHeight() : 0;
    return DuzRound((itemHeight - 4) * FHeight * 0.01);
}

// The order of the tests matters: a hidden symbol takes no width, and a squared one copies its
// height whatever Width and WidthUnits say. Otherwise the width is in pixels or a share of the
// text, so 20 percent of a text 120 wide gives 24.
int TLegendSymbol::CalcWidth(int TextWidth) const
{
    if (!FVisible)
        return 0;
    if (FSquared)
        return CalcHeight();
    if (FWidthUnits == lcsPixels)
        return FWidth;
    return DuzRound(TextWidth * FWidth * 0.01);
}

// --- items -----------------------------------------------------------------------------

TLegendItem::~TLegendItem() = default;

// Editing one item turns the whole list custom, after which CalcTotalLegendItems counts the stored
// items instead of asking the chart. Changes of Left or Top also mark the positions as custom.
void TLegendItem::MarkCustom(bool Position)
{
    if (!FLegend)
        return;
    FLegend->Items().SetCustom(true);
    if (Position)
        FLegend->Items().SetCustomPosition(true);
    // The two setters above repaint only when their flag changes, so an edit to a list that is
    // already custom needs this call.
    FLegend->Repaint();
}

void TLegendItem::SetAlign(int Value)
{
    if (FAlign == Value)
        return;
    FAlign = Value;
    MarkCustom(false);
}

void TLegendItem::SetLeft(int Value)
{
    if (FLeft == Value)
        return;
    FLeft = Value;
    MarkCustom(true);
}

void TLegendItem::SetTop(int Value)
{
    if (FTop == Value)
        return;
    FTop = Value;
    MarkCustom(true);
}

// Column runs from 0 to 2, the three texts that Record fills.
void TLegendItem::SetText(int Column, const QString& Value)
{
    if (FText[Column] == Value)
        return;
    FText[Column] = Value;
    MarkCustom(false);
}

// Writes the fields directly instead of using the setters. Positions and texts can thus be noted
// without turning the list custom and without asking for a repaint.
void TLegendItem::Record(int ALeft, int ATop, int AAlign, const QString& T1, const QString& T2, const QString& T3)
{
    FLeft = ALeft;
    FTop = ATop;
    FAlign = AAlign;
    FText[0] = T1;
    FText[1] = T2;
    FText[2] = T3;
}

// The item gets a font of its own on the first call, starting from the legend's font of that
// moment. Its handler holds the legend and not the item, and repaints the legend on a change.
TDuzFont* TLegendItem::Font()
{
    if (!FFont) {
        TCustomChartLegend* legend = FLegend;
        FFont = std::make_unique<TDuzFont>([legend](TObject*) {
            if (legend)
                legend->Repaint();
        });
        if (FLegend)
            FFont->Assign(FLegend->Font());
    }
    return FFont.get();
}

// Null drops the item's own font; the next call of Font() starts again from the legend's.
void TLegendItem::SetFont(const TDuzFont* Value)
{
    if (!Value)
        FFont.reset();
    else
        Font()->Assign(Value);
    if (FLegend)
        FLegend->Repaint();
}

// Grows the list up to the index asked for: index 4 on a list of two adds three items. Index must
// not be negative. Items are held through unique_ptr, so pointers to earlier ones stay valid while
// the list grows.
TLegendItem* TLegendItems::Item(int Index)
{
    while (Count() <= Index)
        FItems.push_back(std::make_unique<TLegendItem>(FLegend));
    return FItems[std::size_t(Index)].get();
}

// With the flag off again the count and the texts come from the chart once more, although the
// stored items stay in the list.
void TLegendItems::SetCustom(bool Value)
{
    if (FCustom == Value)
        return;
    FCustom = Value;
    FLegend->Repaint();
}

void TLegendItems::SetCustomPosition(bool Value)
{
    if (FCustomPosition == Value)
        return;
    FCustomPosition = Value;
    FLegend->Repaint();
}

void TLegendItems::Clear()
{
    ClearItems();
    FLegend->Repaint();
}

TLegendTitle::TLegendTitle(TCustomDuzPanel* AOwner) : TStringsShape(AOwner)
{
    IDraw2D = true;
    InitTransparent(true);
    // Bold is added to whatever style the font already has.
    Font()->SetStyle(Font()->Style() | FontStyle(fsBold));
    // the shape's constructor cannot reach the override: apply it here
    if (Shadow())
        InitShadow(Shadow());
}

// Passes the shadow's present visibility back, so that setting the other values neither shows nor
// hides it.
void TLegendTitle::InitShadow(TDuzShadow* AShadow)
{
    AShadow->InitValues(AShadow->Visible(), 0xC0C0C0, 2);
}

// Lines are copied here when the source is another title; the base class then runs for every
// source.
void TLegendTitle::Assign(const TPersistent* Source)
{
    if (const auto* t = dynamic_cast<const TLegendTitle*>(Source))
        SetLines(t->Lines());
    TStringsShape::Assign(Source);
}

// --- the legend: settings ----------------------------------------------------------------

TCustomChartLegend::TCustomChartLegend(TCustomDuzPanel* AOwner) : TDuzCustomShapePosition(AOwner)
{
    IDraw2D = true;
    FSymbol = std::make_unique<TLegendSymbol>(AOwner);
    // The symbol's percentage height needs the row height, and the row height needs the symbol's
    // settings. This does not recurse because the legend's CalcItemHeight reads the symbol's
    // Height and HeightUnits and does not call its CalcHeight.
    FSymbol->CalcItemHeight = [this] { return CalcItemHeight(); };
    FDividingLines = std::make_unique<TDuzHiddenPen>([this](TObject*) { Repaint(); });
    FDividingLines->InitEndStyle(esFlat);
    // ColumnWidths holds three entries for each legend column, one for each text of an item. This
    // is the room for a single column.
    ColumnWidths.assign(3, 0);
    // The box's gradient starts as the marks' one, and those are its stored defaults.
    InitGreyGradient();
}

TCustomChartLegend::~TCustomChartLegend() = default;

// The symbol and the title hold their own parent pointers and have to follow, or their changes
// would go on reaching the previous panel. The title may not exist yet.
void TCustomChartLegend::SetParent(TCustomDuzPanel* Value)
{
    TDuzCustomShapePosition::SetParent(Value);
    if (FSymbol)
        FSymbol->Parent = Value;
    if (FTitle)
        FTitle->SetParent(Value);
}

// Null when there is no parent or when it is a panel without axes, so callers test the result.
TCustomAxisPanel* TCustomChartLegend::Chart() const
{
    return dynamic_cast<TCustomAxisPanel*>(ParentChart());
}

// Writes the fields directly, unlike the symbol's Assign, so none of the setters' side effects
// run: choosing radio boxes this way switches no series off. The explicit series and the item list
// are not copied here, and the effective style is left for CalcRect to work out.
void TCustomChartLegend::Assign(const TPersistent* Source)
{
    if (const auto* l = dynamic_cast<const TCustomChartLegend*>(Source)) {
        FAlignment = l->FAlignment;
        FCheckBoxes = l->FCheckBoxes;
        FCheckBoxesStyle = l->FCheckBoxesStyle;
        FCurrentPage = l->FCurrentPage;
        FDividingLines->Assign(l->FDividingLines.get());
        FDrawBehind = l->FDrawBehind;
        FFirstValue = l->FFirstValue;
        FFontSeriesColor = l->FFontSeriesColor;
        FGlobalTransparency = l->FGlobalTransparency;
        FHorizJustify = l->FHorizJustify;
        FHorizMargin = l->FHorizMargin;
        FInverted = l->FInverted;
        FLeftPercent = l->FLeftPercent;
        FLegendStyle = l->FLegendStyle;
        FMaxNumRows = l->FMaxNumRows;
        FPositionUnits = l->FPositionUnits;
        FResizeChart = l->FResizeChart;
        // A source that never made its selection or title has the defaults: so has the copy.
        if (l->FSelected)
            Selected()->Assign(l->FSelected.get());
        else if (FSelected) {
            // Defaults are assigned into the existing object instead of deleting it, so a pointer
            // obtained earlier from Selected() stays valid. The title below is treated the same
            // way.
            const std::unique_ptr<TDuzSelected> defaults(TDuzSelected::CreateChart(this, ParentChart()));
            FSelected->Assign(defaults.get());
        }
        FSymbol->Assign(l->FSymbol.get());
        FTextStyle = l->FTextStyle;
        FTextSymbolGap = l->FTextSymbolGap;
        if (l->FTitle)
            Title()->Assign(l->FTitle.get());
        else if (FTitle) {
            const TLegendTitle defaults(ParentChart());
            FTitle->Assign(&defaults);
        }
        FTopPos = l->FTopPos;
        FTopPercent = l->FTopPercent;
        FVertMargin = l->FVertMargin;
        FVertSpacing = l->FVertSpacing;
    }
    // Runs for every source, so a plain shape can still pass on the settings it shares with a
    // legend.
    TDuzCustomShapePosition::Assign(Source);
}

// With a chart, the panel receives the field by reference and does the storing. A legend without
// one keeps the value until it gets a parent.
void TCustomChartLegend::SetInteger(int& Field, int Value)
{
    if (TCustomDuzPanel* panel = ParentChart())
        panel->SetIntegerProperty(Field, Value);
    else
        Field = Value;
}

void TCustomChartLegend::SetBoolean(bool& Field, bool Value)
{
    if (TCustomDuzPanel* panel = ParentChart())
        panel->SetBooleanProperty(Field, Value);
    else
        Field = Value;
}

void TCustomChartLegend::SetCurrentPage(bool Value) { SetBoolean(FCurrentPage, Value); }
void TCustomChartLegend::SetDrawBehind(bool Value) { SetBoolean(FDrawBehind, Value); }
void TCustomChartLegend::SetFontSeriesColor(bool Value) { SetBoolean(FFontSeriesColor, Value); }
void TCustomChartLegend::SetInverted(bool Value) { SetBoolean(FInverted, Value); }
void TCustomChartLegend::SetResizeChart(bool Value) { SetBoolean(FResizeChart, Value); }
void TCustomChartLegend::SetHorizMargin(int Value) { SetInteger(FHorizMargin, Value); }
void TCustomChartLegend::SetLeftPercent(int Value) { SetInteger(FLeftPercent, Value); }
void TCustomChartLegend::SetMaxNumRows(int Value) { SetInteger(FMaxNumRows, Value); }
void TCustomChartLegend::SetTextSymbolGap(int Value) { SetInteger(FTextSymbolGap, Value); }
// A percentage with two uses: a vertical legend moves down by that share of the chart rectangle's
// height, while a horizontal one gives up that share of the chart's width.
void TCustomChartLegend::SetTopPos(int Value) { SetInteger(FTopPos, Value); }
void TCustomChartLegend::SetTopPercent(int Value) { SetInteger(FTopPercent, Value); }
void TCustomChartLegend::SetVertMargin(int Value) { SetInteger(FVertMargin, Value); }
void TCustomChartLegend::SetVertSpacing(int Value) { SetInteger(FVertSpacing, Value); }

void TCustomChartLegend::SetGlobalTransparency(int Value)
{
    if (DuzSetValue(FGlobalTransparency, Value))
        Repaint();
}

void TCustomChartLegend::SetHorizJustify(TLegendJustify Value)
{
    if (DuzSetValue(FHorizJustify, Value))
        Repaint();
}

// Changing the units converts nothing: Left and Top are separate from LeftPercent and TopPercent,
// and CalcRect reads the percentages only for a custom position.
void TCustomChartLegend::SetPositionUnits(TDuzUnits Value)
{
    if (DuzSetValue(FPositionUnits, Value))
        Repaint();
}

void TCustomChartLegend::SetTextStyle(TLegendTextStyle Value)
{
    if (DuzSetValue(FTextStyle, Value))
        Repaint();
}

// Only a change repaints: series and tools hand their legend its series while drawing.
void TCustomChartLegend::SetSeries(TChartSeries* Value)
{
    if (DuzSetValue(FSeries, Value))
        Repaint();
}

void TCustomChartLegend::SetDividingLines(const TDuzPen* Value)
{
    FDividingLines->Assign(Value);
}

// Null deletes the object, and the next call of Selected() makes one with defaults. SetTitle works
// alike.
void TCustomChartLegend::SetSelected(const TDuzSelected* Value)
{
    if (!Value)
        FSelected.reset();
    else
        Selected()->Assign(Value);
}

void TCustomChartLegend::SetTitle(const TLegendTitle* Value)
{
    if (!Value)
        FTitle.reset();
    else
        Title()->Assign(Value);
}

void TCustomChartLegend::SetAlignment(TLegendAlignment Value)
{
    if (FAlignment == Value)
        return;
    FAlignment = Value;
    Repaint();
}

// A negative value throws before anything is changed. While the chart is paged, CalcRect
// overwrites the value: with the first point of the page for a value legend on the current page,
// and with 0 for legends of other styles.
void TCustomChartLegend::SetFirstValue(int Value)
{
    if (Value < 0)
        throw LegendException(DuzMsg_LegendFirstValue);
    if (ParentChart())
        ParentChart()->SetIntegerProperty(FFirstValue, Value);
    else
        FFirstValue = Value;
}

// Has no test for an equal value on purpose of the result: lsAuto depends on the series present,
// so setting it again resolves it again.
void TCustomChartLegend::SetLegendStyle(TLegendStyle Value)
{
    FLegendStyle = Value;
    CalcLegendStyle();
    Repaint();
}

// Tells the chart's listeners first, since a change of check boxes can also change which series
// are shown.
void TCustomChartLegend::CheckBoxChanged()
{
    if (TCustomDuzPanel* chart = ParentChart())
        chart->BroadcastDuzEventClass<TDuzLegendEvent>();
    Repaint();
}

void TCustomChartLegend::SetCheckBoxes(bool Value)
{
    if (FCheckBoxes == Value)
        return;
    FCheckBoxes = Value;
    CheckBoxChanged();
}

void TCustomChartLegend::SetCheckBoxesStyle(TCheckBoxesStyle Value)
{
    if (FCheckBoxesStyle == Value)
        return;
    FCheckBoxesStyle = Value;
    // Radio boxes allow one choice, so this keeps the first active entry and switches the later
    // ones off. Switching back to cbsCheck restores nothing.
    if (Value == cbsRadio) {
        // lsAuto here means the style has not been resolved yet, and the choice between groups and
        // series below depends on it.
        if (InternalLegendStyle == lsAuto)
            CalcLegendStyle();
        if (TCustomAxisPanel* chart = Chart()) {
            bool first = true;
            if (InternalLegendStyle == lsSeriesGroups) {
                if (TSeriesGroups* groups = chart->SeriesList().Groups())
                    for (int i = 0; i < groups->Count(); ++i) {
                        TSeriesGroup* g = groups->Get(i);
                        // Once an active group has been found, each later group is hidden whatever
                        // its state.
                        if (!first)
                            g->Hide();
                        else if (g->Active() != gaNo)
                            first = false;
                    }
            } else {
                // With A on, B off and C on, A stays, C is switched off and B is passed over.
                // Series that are not listed in the legend keep their state.
                for (TChartSeries* s : chart->SeriesList().Items()) {
                    if (!s->Active() || !s->ShowInLegend())
                        continue;
                    if (!first)
                        s->SetActive(false);
                    first = false;
                }
            }
        }
    }
    CheckBoxChanged();
}

// Made on first use, so a legend whose selection is not touched carries no such object. The result
// stays owned by the legend.
TDuzSelected* TCustomChartLegend::Selected()
{
    if (!FSelected)
        FSelected.reset(TDuzSelected::CreateChart(this, ParentChart()));
    return FSelected.get();
}

// Calling this creates the title, so code that only wants to know whether there is one tests
// FTitle instead.
TLegendTitle* TCustomChartLegend::Title()
{
    if (!FTitle)
        FTitle = std::make_unique<TLegendTitle>(ParentChart());
    return FTitle.get();
}

// --- the legend: queries -----------------------------------------------------------------

bool TCustomChartLegend::ShouldDraw() const
{
    if (!Visible())
        return false;
    const TCustomAxisPanel* chart = Chart();
    // With check boxes the legend stays even when no series is active; otherwise the boxes needed
    // to switch one on again would disappear with the last series. Relies on the style resolved by
    // the latest CalcLegendStyle.
    return (FCheckBoxes && InternalLegendStyle != lsValues) || (chart && chart->CountActiveSeries() > 0);
}

// Turns lsAuto into a concrete style and keeps it in InternalLegendStyle, which the other methods
// read. Two active listed series give lsSeries; one or none gives lsValues, unless check boxes are
// on, which need a list of series.
TLegendStyle TCustomChartLegend::CalcLegendStyle()
{
    InternalLegendStyle = FLegendStyle;
    if (FLegendStyle != lsAuto)
        return InternalLegendStyle;
    int shown = 0;
    if (const TCustomAxisPanel* chart = Chart())
        for (TChartSeries* s : chart->SeriesList().Items())
            if (s->Active() && s->ShowInLegend())
                ++shown;
    InternalLegendStyle = (FCheckBoxes || shown > 1) ? lsSeries : lsValues;
    return InternalLegendStyle;
}

// Tries the series set explicitly, then the chart's own choice if it is listed, then the first
// active listed one.
TChartSeries* TCustomChartLegend::GetLegendSeries() const
{
    if (FSeries)
        return FSeries;
    const TCustomAxisPanel* chart = Chart();
    if (!chart)
        return nullptr;
    TChartSeries* first = chart->GetASeries();
    if (first && first->ShowInLegend())
        return first;
    for (TChartSeries* s : chart->SeriesList().Items())
        if (s->Active() && s->ShowInLegend())
            return s;
    // May be null or a series that is not listed, which is why CalcTotalLegendItems tests
    // ShowInLegend again.
    return first;
}

// The legend's setting and the series' wish cancel out: both inverted gives the normal order. The
// series has a say only in a legend of values.
bool TCustomChartLegend::CalcInverted() const
{
    bool result = FInverted;
    if (InternalLegendStyle == lsValues)
        if (const TChartSeries* s = GetLegendSeries(); s && s->InvertedLegend())
            result = !result;
    return result;
}

// A visible line takes two pixels more than its own width, so a line of 1 needs 3.
int TCustomChartLegend::DividingWidth() const
{
    return FDividingLines->Visible() ? FDividingLines->Width() + 2 : 0;
}

// Frame and bevel add up: a frame of 1 with a bevel of 2 gives 3.
int TCustomChartLegend::FrameWidth() const
{
    int fw = Frame()->Visible() ? Frame()->Width() : 0;
    if (Bevel() != bvNone)
        fw += BevelWidth();
    return fw;
}

// Index -1 stands for no point and gives an empty text. Line separators become spaces to keep the
// item on one line; column separators are left in the text.
QString TCustomChartLegend::FormattedValue(TChartSeries* ASeries, int ValueIndex) const
{
    if (ValueIndex == -1 || !ASeries)
        return {};
    QString text = ASeries->LegendString(ValueIndex, FTextStyle);
    text.replace(DuzLineSeparator, QLatin1Char(' '));
    return text;
}

QString TCustomChartLegend::FormattedLegend(int Index)
{
    TCustomAxisPanel* chart = Chart();
    if (!chart)
        return {};
    switch (InternalLegendStyle) {
    // Passes whether inactive series are to be skipped, in step with CalcTotalLegendItems, which
    // counts them only when there are check boxes. If the two disagreed, indexes and titles would
    // drift apart.
    case lsSeries: return chart->SeriesTitleLegend(Index, !FCheckBoxes);
    case lsValues: return chart->FormattedValueLegend(GetLegendSeries(), Index);
    case lsLastValues: {
        TChartSeries* s = chart->SeriesLegend(Index, !FCheckBoxes);
        // Shows the last item of the series. A series without items gives index -1, the value
        // FormattedValue treats as no point.
        return s ? chart->FormattedValueLegend(s, s->CountLegendItems() - 1) : QString();
    }
    case lsSeriesGroups: {
        TSeriesGroups* groups = chart->SeriesList().Groups();
        return groups && Index < groups->Count() ? groups->Get(Index)->Name : QString();
    }
    case lsAuto: break;
    }
    return {};
}

// A custom list counts its own items and ignores both the chart and FirstValue. Groups ignore
// FirstValue as well. For values and series it is taken off: 20 values from 5 leave 15.
int TCustomChartLegend::CalcTotalLegendItems() const
{
    const TCustomAxisPanel* chart = Chart();
    int result = 0;
    if (FItems.Custom())
        result = FItems.Count();
    else if (!chart)
        result = 0;
    else if (InternalLegendStyle == lsSeriesGroups) {
        TSeriesGroups* groups = chart->SeriesList().Groups();
        result = groups ? groups->Count() : 0;
    } else if (InternalLegendStyle == lsValues) {
        const TChartSeries* s = GetLegendSeries();
        result = s && s->ShowInLegend() ? s->CountLegendItems() - FFirstValue : 0;
    } else {
        for (TChartSeries* s : chart->SeriesList().Items())
            if (s->ShowInLegend() && (s->Active() || FCheckBoxes))
                ++result;
        result -= FFirstValue;
    }
    // A FirstValue past the end gives an empty legend instead of a negative count.
    return std::max(0, result);
}

// Measures with the font now on the canvas, so the legend's font has to be assigned first, as
// CalcRect does. A text of 14 with a symbol of 150 percent gives 21; check boxes ask for at least
// 17, which changes nothing here; a spacing of 2 gives 23, and a visible dividing line of 1 in a
// vertical legend makes 24.
int TCustomChartLegend::CalcItemHeight()
{
    TCustomDuzPanel* panel = ParentChart();
    int h = panel && panel->Canvas() ? panel->Canvas()->TextHeight(QStringLiteral("W")) : 0;
    if (FSymbol->Visible()) {
        if (FSymbol->HeightUnits() == lcsPixels)
            h = std::max(h, FSymbol->Height());
        else if (FSymbol->Height() > 100)
            h = DuzRound(h * FSymbol->Height() * 0.01);
    }
    if (HasCheckBoxes())
        h = std::max(kCheckBoxMinHeight, h);
    h += FVertSpacing;
    if (Vertical() && FDividingLines->Visible())
        h += FDividingLines->Width();
    return h;
}

// IDrawTitle is set in CalcRect and is true only if a title exists, so FTitle needs no test of its
// own. Call this after the title's bounds are known.
int TCustomChartLegend::FirstItemTop() const
{
    int top = ShapeBounds.Top;
    if (Frame()->Visible())
        top += Frame()->Width() / 2;
    if (IDrawTitle)
        top += FTitle->Height() + 2;
    return top;
}

// Adds to a text width what each item carries besides: the symbol, the gap, 8 pixels of padding
// and, if shown, the check box.
int TCustomChartLegend::CalcItemWidthColor(int W) const
{
    W += IColorWidth + FTextSymbolGap + 8;
    if (HasCheckBoxes())
        W += kLegendCheckBoxWidth;
    return W;
}

// Items fill the grid row by row, so a column's items lie NumCols apart: with five items in three
// columns, column 1 holds positions 1 and 4. The widest of each of the three texts is taken
// separately, so that texts line up down the column.
int TCustomChartLegend::ColumnWidth(int Column) const
{
    int w = 0;
    if (ColumnWidthAuto) {
        for (int k = 0; k < 3; ++k) {
            int widest = 0;
            for (int r = 0, p = Column; r < NumRows && p < TotalLegendItems && p < int(IItemsWidth.size());
                 ++r, p += NumCols)
                widest = std::max(widest, IItemsWidth[std::size_t(p)][std::size_t(k)]);
            w += widest;
        }
    } else {
        // Fixed widths come from ColumnWidths as they are; entries beyond its end count as 0.
        for (int k = 0; k < 3; ++k) {
            const std::size_t at = std::size_t(Column * 3 + k);
            w += at < ColumnWidths.size() ? ColumnWidths[at] : 0;
        }
    }
    w = CalcItemWidthColor(w);
    // The room for a dividing line stands between columns, so the last one has none.
    if (Column < NumCols - 1)
        w += DividingWidth() + 2;
    return w;
}

int TCustomChartLegend::TitleWidth()
{
    if (!FTitle || !ParentChart() || !ParentChart()->Canvas())
        return 0;
    // Leaves the title's font on the canvas. Whatever has to be measured with the legend's font
    // must be done before or must assign that font again.
    ParentChart()->Canvas()->AssignFont(FTitle->Font());
    const int space = ParentChart()->Canvas()->TextWidth(QStringLiteral(" "));
    return FTitle->Width() + space;
}

// Sign 1 adds the panel's origin to the box and -1 takes it off. CalcRect uses 1 for a custom
// position.
void TCustomChartLegend::OffsetParent(int Sign)
{
    TCustomDuzPanel* panel = ParentChart();
    if (!panel)
        return;
    const TRect b = panel->ChartBounds();
    ShapeBounds.Left += Sign * b.Left;
    ShapeBounds.Right += Sign * b.Left;
    ShapeBounds.Top += Sign * b.Top;
    ShapeBounds.Bottom += Sign * b.Top;
}

// --- layout ----------------------------------------------------------------------------

void TCustomChartLegend::CalcTextsAndWidths()
{
    TCustomAxisPanel* chart = Chart();
    // FFirstValue, LastValue and ICalcInverted must be set before this. From 2 to 5 there are four
    // rows; an empty legend has LastValue one below FFirstValue and gives none.
    const int rows = std::max(0, LastValue - FFirstValue + 1);
    IItems.assign(std::size_t(rows), {});
    IItemsWidth.assign(std::size_t(rows), {0, 0, 0});
    IColorWidths.assign(std::size_t(rows), 0);
    IColorWidth = 0;
    if (!chart)
        return;
    chart->Canvas()->AssignFont(Font());
    for (int p = 0; p < rows; ++p) {
        // Row 0 of an inverted legend shows the last item: with items 2 to 5, the rows show 5, 4,
        // 3, 2.
        const int item = ICalcInverted ? LastValue - p : FFirstValue + p;
        TLegendItemText& texts = IItems[std::size_t(p)];
        // Custom items supply their stored texts; an index past the stored ones falls back to the
        // chart's text.
        if (FItems.Custom() && item < FItems.Count()) {
            for (int k = 0; k < 3; ++k)
                texts.Text[k] = FItems.Item(item)->TextOf(k);
        } else {
            const QString text = chart->InternalFormattedLegend(this, item);
            const QStringList parts = text.split(DuzColumnSeparator);
            texts.Text[0] = parts.value(0);
            texts.Text[1] = parts.value(1);
            // Anything beyond the second separator stays together in the third column, separators
            // included, so a text of four parts loses nothing.
            texts.Text[2] = parts.mid(2).join(DuzColumnSeparator);
        }
        int sum = 0;
        // Empty texts keep width 0, and so a column without texts takes no room.
        for (int k = 0; k < 3; ++k) {
            if (texts.Text[k].isEmpty())
                continue;
            int lines = 1;
            const int w = chart->MultiLineTextWidth(texts.Text[k], lines, TextFormat()) + FTextSymbolGap;
            IItemsWidth[std::size_t(p)][std::size_t(k)] = w;
            sum += w + ISpaceWidth - 1;
        }
        // A symbol width given in percent depends on the row's own text, so rows can differ. The
        // widest is kept in IColorWidth to let all texts start at the same place.
        IColorWidths[std::size_t(p)] = FSymbol->CalcWidth(sum);
        IColorWidth = std::max(IColorWidth, IColorWidths[std::size_t(p)]);
    }
}

// With automatic widths this measures the columns at once, so CalcTextsAndWidths has to run first
// to fill IItemsWidth.
void TCustomChartLegend::SetGrid(int Cols, int Rows)
{
    NumCols = Cols;
    NumRows = Rows;
    if (ColumnWidthAuto)
        MeasureColumnWidths();
}

void TCustomChartLegend::MeasureColumnWidths()
{
    // At least three entries are kept even for a grid without columns, because CalcRect reads the
    // first three directly. Text k of column c is entry c * 3 + k.
    ColumnWidths.assign(std::size_t(3 * std::max(NumCols, 1)), 0);
    const int rows = int(IItemsWidth.size());
    for (int c = 0; c < NumCols; ++c)
        for (int p = c; p < rows; p += NumCols)
            for (int k = 0; k < 3; ++k) {
                int& entry = ColumnWidths[std::size_t(c * 3 + k)];
                entry = std::max(entry, IItemsWidth[std::size_t(p)][std::size_t(k)]);
            }
}

int TCustomChartLegend::CalcFittingItems(int Available, bool Justify)
{
    // Tries one row with each item in a column of its own and counts how many fit from the left.
    // With 200 available and widths of 80, 70 and 60 the answer is 2, since only 50 remain for the
    // third.
    SetGrid(TotalLegendItems, 1);
    int count = 0;
    int remaining = Available;
    while (count < TotalLegendItems && remaining > 0) {
        const int w = ColumnWidth(count);
        if (w > remaining)
            break;
        remaining -= w;
        ++count;
    }
    if (!Justify)
        return count;
    // In several rows a column is as wide as its widest item, so the first count may be too high.
    // Columns are dropped until the whole grid fits; 0 means that not even one column does.
    for (;;) {
        const int cols = std::max(count, 1);
        // The row count is rounded up: seven items in three columns need (7 + 2) / 3 = 3 rows.
        SetGrid(cols, (TotalLegendItems + cols - 1) / cols);
        int total = 2;
        for (int c = 0; c < NumCols; ++c)
            total += ColumnWidth(c);
        if (total <= Available || count <= 0)
            break;
        --count;
    }
    return count;
}

int TCustomChartLegend::MaxLegendColumns(int Available)
{
    if (IItemsWidth.empty())
        return 0;
    // Justifying lines the items up in columns of common width. CalcRect reads IJustify later, so
    // it is set here along with the count.
    if (FHorizJustify == ljYes) {
        IJustify = true;
        return CalcFittingItems(Available, true);
    }
    const int count = CalcFittingItems(Available, false);
    // Not even the first item fits, and the second attempt starts with the same test, so it gives
    // 0 too. What changes is IJustify, which lets CalcRect treat the legend as empty.
    if (count == 0 && FHorizJustify == ljAutomatic) {
        IJustify = true;
        return CalcFittingItems(Available, true);
    }
    return std::min(count, TotalLegendItems);
}

// The order of the steps matters: style, number of items, texts, grid, height, width, then the
// positions of symbols and texts, each using the ones before. At the end the legend's space is cut
// from ChartRect, so a second call without a fresh ChartRect would cut it again.
void TCustomChartLegend::CalcRect()
{
    TCustomAxisPanel* chart = Chart();
    if (!chart)
        return;
    TCanvas3D* canvas = chart->Canvas();
    CalcLegendStyle();
    const int fw = FrameWidth();
    ICalcInverted = FInverted;
    IJustify = false;
    if (CustomPosition()) {
        if (FPositionUnits == muPercent) {
            // The size is read before the edges move, so the box keeps its size. A LeftPercent of
            // 25 on a chart 400 wide puts the left edge at 100, before the panel's origin is
            // added.
            const int w = Width(), h = Height();
            ShapeBounds.Left = DuzRound(FLeftPercent * chart->Width() * 0.01);
            ShapeBounds.Top = DuzRound(FTopPercent * chart->Height() * 0.01);
            ShapeBounds.Right = ShapeBounds.Left + w;
            ShapeBounds.Bottom = ShapeBounds.Top + h;
        }
        OffsetParent(1);
    }
    const int perPage = chart->Pages().MaxPointsPerPage();
    const bool paging = perPage > 0;
    // A value legend on the current page lists that page; a legend of series starts at
    // the first one.
    const bool pageOfValues = paging && InternalLegendStyle == lsValues && FCurrentPage;
    // Written straight to the field: the setter would go through the panel's property handling in
    // the middle of a layout.
    if (pageOfValues)
        FFirstValue = chart->Pages().FirstValueIndex();
    else if (paging && InternalLegendStyle != lsValues)
        FFirstValue = 0;
    // Has to follow the choice of FFirstValue, which it subtracts. With 25 values and pages of 10,
    // the page from 10 has 15 left, limited to 10, and the page from 20 has 5.
    TotalLegendItems = CalcTotalLegendItems();
    if (pageOfValues)
        TotalLegendItems = std::min(TotalLegendItems, perPage);
    if (InternalLegendStyle == lsValues)
        ICalcInverted = CalcInverted();

    chart->LegendColor = Color();
    // The width of a space and the row height are measured with the canvas font, so it has to be
    // the legend's from here on.
    canvas->AssignFont(Font());
    ISpaceWidth = canvas->TextWidth(QStringLiteral(" "));
    ItemHeight = CalcItemHeight();
    IDrawTitle = FTitle && FTitle->Visible() && !FTitle->Lines().isEmpty();
    if (IDrawTitle)
        FTitle->CalcBounds(chart);

    const TRect& cr = chart->ChartRect;
    if (Vertical()) {
        if (!CustomPosition()) {
            const int h = Height();
            // For a ChartRect from 10 to 310, a TopPos of 10 and a frame of 2, the top is 10 + 30
            // + 1 = 41.
            ShapeBounds.Top = cr.Top + DuzRound(FTopPos * (cr.Bottom - cr.Top) * 0.01) + fw / 2;
            ShapeBounds.Bottom = ShapeBounds.Top + h;
        }
        NumCols = 1;
        const int first = FirstItemTop();
        // Counts the whole rows that fit above the bottom edge: (310 - 2 - 43) / 20 gives 13. The
        // test of ItemHeight also prevents a division by zero.
        NumRows = (first < cr.Bottom && ItemHeight > 0)
                      ? std::min((cr.Bottom - fw - first) / ItemHeight, TotalLegendItems)
                      : 0;
        // Zero means no limit of its own for a vertical legend; a horizontal one then takes at
        // most 10 rows.
        if (FMaxNumRows != 0)
            NumRows = std::min(NumRows, FMaxNumRows);
        LastValue = FFirstValue + std::min(TotalLegendItems, NumRows) - 1;
        CalcTextsAndWidths();
        SetGrid(1, NumRows);
    } else {
        // All items are measured first, because the number of columns depends on their widths. The
        // last one shown is settled again once the grid is known.
        LastValue = FFirstValue + TotalLegendItems - 1;
        CalcTextsAndWidths();
        if (!CustomPosition() && FAlignment != laBottom) {
            const int h = Height();
            ShapeBounds.Top = cr.Top + fw / 2 + 1;
            ShapeBounds.Bottom = ShapeBounds.Top + h;
        }
        const TRect bounds = chart->ChartBounds();
        const int boundsWidth = bounds.Right - bounds.Left;
        // The width left for columns: bounds of 400 with a frame of 1 on both sides leave 398, and
        // a TopPos of 10 takes another 40. The horizontal margin counts as a percentage here.
        int available = boundsWidth - 2 * fw;
        if (!CustomPosition())
            available -= chart->BorderSize() + boundsWidth * FHorizMargin / 100 + DuzRound(FTopPos * boundsWidth * 0.01);
        // When not even one column fits there are no rows either: justified, the legend
        // takes no room; unjustified (ljNo), its box stays, with no row in it.
        int cols = MaxLegendColumns(available);
        const int rowLimit = FMaxNumRows == 0 ? 10 : FMaxNumRows;
        auto rowsFor = [&](int c) { return c > 0 ? std::min((TotalLegendItems + c - 1) / c, rowLimit) : 0; };
        int rows = rowsFor(cols);
        // More than one row needs columns of common width, so the fit is worked out again as
        // justified, which can lower the number of columns.
        if (rows > 1 && !IJustify) {
            IJustify = true;
            cols = CalcFittingItems(available, true);
            rows = rowsFor(cols);
        }
        SetGrid(cols, rows);
        // A justified grid may be too small for all items: two columns of ten rows show 20 of 25,
        // and the rest are left out.
        LastValue = IJustify ? FFirstValue + std::min(TotalLegendItems, NumCols * NumRows) - 1
                             : FFirstValue + TotalLegendItems - 1;
        if (!CustomPosition() && FAlignment == laBottom) {
            int offset = fw / 2 + 1;
            if (Shadow() && Shadow()->Visible())
                offset += Shadow()->VertSize();
            if (HasEmboss() && Emboss()->Visible())
                offset += Emboss()->VertSize();
            // The handler gets the distance from the bottom edge here, but the box width in the
            // vertical case below.
            if (OnCalcSize)
                OnCalcSize(this, offset);
            ShapeBounds.Bottom = cr.Bottom - offset;
        }
    }
    // Nothing to list: returns before the chart rectangle is touched, so the chart keeps the whole
    // space.
    if (LastValue < FFirstValue)
        return;

    ItemsTopMargin = DuzRound(ItemHeight * 0.1);
    // Three rows of 20 with a frame of 1 need 60 + 2 + 4 + 1 = 67, the 4 being a tenth of the row
    // above and below.
    int height = ItemHeight * NumRows + 2 + 2 * ItemsTopMargin + fw;
    if (IDrawTitle)
        height += FTitle->Height() + 4;
    if (FSymbol->Visible()) {
        // a symbol's shadow or emboss deeper than a sixth of the row needs the excess
        const int sixth = ItemHeight / 6;
        // The excess is added once for the box and not for each row. In a row of 18 a shadow of 5
        // exceeds the sixth, 3, by 2.
        for (const TDuzShadow* effect : std::initializer_list<const TDuzShadow*>{FSymbol->Shadow(), FSymbol->Emboss()})
            if (effect->Visible() && effect->VertSize() > sixth)
                height += effect->VertSize() - sixth;
    }
    // A legend at the bottom has its lower edge fixed and grows upward; the others grow down from
    // their top.
    if (!Vertical() && FAlignment == laBottom && !CustomPosition())
        ShapeBounds.Top = ShapeBounds.Bottom - height;
    else
        ShapeBounds.Bottom = ShapeBounds.Top + height;

    int x;
    if (Vertical()) {
        IMaxWidth = 0;
        // A vertical legend has one column, so the first three entries are its texts; empty ones
        // add neither width nor space.
        for (int k = 0; k < 3; ++k)
            if (ColumnWidths[std::size_t(k)] > 0)
                IMaxWidth += ColumnWidths[std::size_t(k)] + ISpaceWidth - 1;
        int w = IMaxWidth + FTextSymbolGap + 2;
        // Groups are listed without a symbol, so none of its width is reserved.
        if (InternalLegendStyle == lsSeriesGroups)
            IColorWidth = 0;
        else {
            // Replaces the widest row's value with one based on the full text width, which matters
            // for symbols sized in percent.
            IColorWidth = FSymbol->CalcWidth(w);
            if (FSymbol->Visible()) {
                w += IColorWidth + 4;
                // The absolute value reserves room whether the effect falls to the right or to the
                // left.
                for (const TDuzShadow* effect : std::initializer_list<const TDuzShadow*>{FSymbol->Shadow(), FSymbol->Emboss()})
                    if (effect->Visible())
                        w += std::abs(effect->HorizSize());
            }
        }
        w += fw;
        if (OnCalcSize)
            OnCalcSize(this, w);
        if (IDrawTitle)
            w = std::max(w, TitleWidth());
        if (FAlignment == laLeft || CustomPosition()) {
            if (!CustomPosition())
                ShapeBounds.Left = cr.Left + fw + 1;
        } else {
            // Works back from the right edge: with 400, a shadow of 3 and a frame of 2 the box
            // ends at 395. A shadow falling left needs no room on this side.
            int right = cr.Right;
            if (Shadow() && Shadow()->Visible())
                right -= std::max(0, Shadow()->HorizSize());
            right -= fw / 2 + 1;
            ShapeBounds.Left = right - w - (HasCheckBoxes() ? kLegendCheckBoxWidth : 0);
        }
        x = ShapeBounds.Left;
        if (HasCheckBoxes()) {
            XLegendBox = x + 4;
            x += kLegendCheckBoxWidth;
        }
        // Since x has already moved past the check boxes, the box becomes wider by their width.
        ShapeBounds.Right = x + w;
    } else {
        int w = 0;
        for (int c = 0; c < NumCols; ++c)
            w += ColumnWidth(c);
        // ColumnWidth already includes the check boxes, so only margins are added: 2 and another 2
        // for each justified column, or 4 in all.
        w += IJustify ? 2 + 2 * NumCols : 4;
        if (IDrawTitle)
            w = std::max(w, TitleWidth());
        const TRect bounds = chart->ChartBounds();
        const int boundsWidth = bounds.Right - bounds.Left;
        // A wide title or wide columns must not exceed the chart: with bounds of 400 and a TopPos
        // of 10 the limit is 360.
        w = std::min(w, boundsWidth - DuzRound(FTopPos * boundsWidth * 0.01));
        if (!CustomPosition())
            ShapeBounds.Left = chart->ChartXCenter - w / 2;
        // An odd width is rounded down to keep both halves equal around the centre: 101 becomes
        // 100.
        ShapeBounds.Right = ShapeBounds.Left + 2 * (w / 2);
        x = ShapeBounds.Left;
        if (HasCheckBoxes()) {
            XLegendBox = x + 4;
            x += kLegendCheckBoxWidth;
        }
    }

    x += fw / 2 + 6;
    const bool symbolAside =
        !FSymbol->Visible() || FSymbol->Position() == spRight || InternalLegendStyle == lsSeriesGroups;
    // Here the text starts the row. A symbol on the right follows the three text widths of the
    // first column and a gap.
    if (symbolAside) {
        if (!FSymbol->Visible())
            x += 2;
        XLegendText = x;
        if (FSymbol->Visible())
            XLegendColor = FSymbol->Position() == spRight
                               ? ColumnWidths[0] + ColumnWidths[1] + ColumnWidths[2] + XLegendText + FTextSymbolGap
                               : x - FTextSymbolGap;
    } else {
        XLegendColor = x;
        // With x at 20, a symbol of 16 and a gap of 2, the text starts at 42.
        XLegendText = x + IColorWidth + FTextSymbolGap + 4;
        // the text makes way for the symbol's shadow, the symbol too when it falls left
        if (const TDuzShadow* shadow = FSymbol->Shadow(); shadow->Visible() && shadow->HorizSize() != 0) {
            XLegendText += std::abs(shadow->HorizSize());
            if (shadow->HorizSize() < 0)
                XLegendColor += std::abs(shadow->HorizSize());
        }
    }

    // Gives the chart a chance to change the box before space is taken from the chart. The symbol
    // and text positions above come from the box as it was before this call.
    TRect r = ShapeBounds;
    chart->GetLegendRect(r);
    ShapeBounds = r;

    // A legend placed by hand, or one told not to resize the chart, lies over it without taking
    // space.
    if (!FResizeChart || CustomPosition())
        return;
    TRect& rect = chart->ChartRect;
    // Both sizes are read before the rectangle shrinks, so the default gaps below are shares of
    // the original size.
    const int cw = rect.Right - rect.Left;
    const int ch = rect.Bottom - rect.Top;
    switch (FAlignment) {
    case laLeft: rect.Left = ShapeBounds.Right; break;
    case laRight: rect.Right = ShapeBounds.Left; break;
    case laTop:
        rect.Top = ShapeBounds.Bottom;
        // This is the shadow of the chart panel, not the legend's own.
        if (const TDuzShadow* shadow = chart->Shadow(); shadow && shadow->Visible())
            rect.Top += shadow->VertSize();
        if (const TDuzShadow* emboss = chart->Emboss(); emboss && emboss->Visible())
            rect.Top += emboss->VertSize();
        break;
    case laBottom: rect.Bottom = ShapeBounds.Top; break;
    }
    if (Vertical()) {
        // A margin of 0 selects a default gap: 3 percent of the width, which is 12 for 400, or 4
        // percent of the height for legends above and below. Other values are pixels.
        const int gap = FHorizMargin != 0 ? FHorizMargin : 3 * cw / 100;
        if (FAlignment == laLeft)
            rect.Left += gap;
        else
            rect.Right -= gap;
    } else {
        const int gap = FVertMargin != 0 ? FVertMargin : 4 * ch / 100;
        if (FAlignment == laTop)
            rect.Top += gap;
        else
            rect.Bottom -= gap;
    }
    // ChartRect was changed directly, so the chart has to derive its width, height and centre from
    // it again.
    chart->ReCalcWidthHeight();
}

}  // namespace duz
