/*
 * Shows a gauge's value as a digital read-out built from text markers that the gauge keeps in a
 * list. Setting the value or its format goes to the base gauge first and then rewrites the text of
 * marker 0; the units and the caption are markers 1 and 2, found by index alone. On a paint the
 * base gauge draws first, then each active marker's shape, which lays characters out in cells when
 * its font is a digit face. Markers point back to their gauge, so taking one out of the list also
 * means clearing or changing that pointer.
 */
#include "chart/gauges/DuzNumericGauge.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/canvas/DuzStream.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartException.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/DuzRandom.h"
#include "chart/engine/DuzShape.h"
#include "platform/sys/ScopeExit.h"
#include "platform/text/Format.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

namespace duz {

namespace {
const QString DigitBarFont = QStringLiteral("DS-Digital");
const QString DigitDotFont = QStringLiteral("Elektra");
const QString DefaultValueFormat = QStringLiteral("#,##0.00#");
constexpr int NumericAlignLeft = 0;
constexpr int NumericAlignCenter = 6;
}  // namespace

// --- digit shape ------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TNumericShape, TTextShape)

bool TNumericShape::IsDigitFont() const
{
    // The match is exact and case-sensitive; a shape in any other face takes the plain text paths
    // of the base class.
    const QString name = const_cast<TNumericShape*>(this)->Font()->Name();
    return name == DigitBarFont || name == DigitDotFont;
}

// Measures the cells afresh on each call, since the font or the canvas may differ from the last
// one. The shape's font stays assigned to the canvas afterwards.
TNumericShape::TMeasures TNumericShape::CalcVariables(TCustomDuzPanel* Panel)
{
    TCanvas3D* canvas = Panel->Canvas();
    canvas->AssignFont(Font());
    TMeasures m;
    // The dot face gets narrower cells: a digit measured at 20 pixels gives 16 there and 20 in the
    // bar face, before the font's spacing between characters is added.
    const double scale = Font()->Name() == DigitDotFont ? 0.8 : 1.0;
    const QString digit = canvas->SupportsAlpha() ? QStringLiteral("1") : QStringLiteral("5");
    m.DigitWidth = DuzRound(canvas->TextWidth(digit) * scale) + Font()->InterCharSize();
    m.HalfHeight = DuzRound(canvas->FontHeight() * 0.5);
    // Half the measured width, so that a separator sits close to its digits.
    m.DotWidth = DuzRound(canvas->TextWidth(QStringLiteral(".")) * 0.5);
    m.QuoteWidth = DuzRound(double(canvas->TextWidth(QStringLiteral("'"))));
    return m;
}

// The comma and the quote depend on the face. In the dot face a comma fills a whole digit cell and
// a quote has its own width; in the bar face a comma is as narrow as a dot and a quote takes a
// digit cell.
int TNumericShape::Advance(const TMeasures& M, QChar C) const
{
    const bool dot = const_cast<TNumericShape*>(this)->Font()->Name() == DigitDotFont;
    if (C == u'.')
        return M.DotWidth;
    if (C == u',' && !dot)
        return M.DotWidth;
    if (C == u'\'' && dot)
        return M.QuoteWidth;
    return M.DigitWidth;
}

int TNumericShape::CalcWidth(const TMeasures& M, const QString& Text) const
{
    // A digit cell per character; the first "." or "," counts a dot cell, later ones none.
    int w = 0;
    // With digit cells of 16 and dot cells of 4, "12.5" measures 3 * 16 + 4 = 52.
    bool separator = false;
    for (QChar c : Text) {
        if (c == u'.' || c == u',') {
            if (!separator)
                w += M.DotWidth;
            separator = true;
        } else {
            w += M.DigitWidth;
        }
    }
    return w;
}

TPoint TNumericShape::CalcTextSize(TCustomDuzPanel* Panel, const QString& S, TTextFormat Format, int& NumLines)
{
    // The base call is needed for the digit faces too: the height and NumLines come from it, and
    // only the width is replaced by the sum of the cells.
    TPoint size = TTextShape::CalcTextSize(Panel, S, Format, NumLines);
    if (IsDigitFont())
        size.X = CalcWidth(CalcVariables(Panel), S);
    return size;
}

// Returns the X where the text starts and leaves on the canvas the alignment that DrawString reads
// back, so it has to run before the drawing.
int TNumericShape::CalcTextAlign(TCustomDuzPanel* Panel, const TRect& R, const QString& S)
{
    if (!IsDigitFont())
        return TTextShape::CalcTextAlign(Panel, R, S);
    TCanvas3D* canvas = Panel->Canvas();
    const int width = CalcWidth(CalcVariables(Panel), S);
    const int mL = Margins()->ILast.Left, mR = Margins()->ILast.Right;
    canvas->AssignFont(Font());
    switch (TextAlignment()) {
    case taLeftJustify:
        canvas->SetTextAlign(NumericAlignLeft);
        return R.Left + mL + (Pen()->Visible() ? Pen()->Width() : 0);
    case taCenter:
        canvas->SetTextAlign(NumericAlignCenter);
        // With R from 0 to 200, both margins 4 and a text 100 wide, the start is (200 + 4 - 4 -
        // 100) / 2 + 1 = 51.
        return (R.Left + R.Right + mL - mR - width) / 2 + 1;
    case taRightJustify:
        break;
    }
    // Right alignment is done by arithmetic: in the same rectangle the text starts at 200 - 4 -
    // 100 = 96 and is then drawn rightwards like left-aligned text.
    canvas->SetTextAlign(NumericAlignLeft);
    return R.Right - mR - width;
}

void TNumericShape::DrawString(TCustomDuzPanel* Panel, int X, int Y, int Z, const QString& S, bool Html,
                               double AAngle, const TPoint& Center)
{
    // Z, Html, AAngle and Center matter only to the base drawing; the cell drawing below uses none
    // of them.
    if (!IsDigitFont()) {
        TTextShape::DrawString(Panel, X, Y, Z, S, Html, AAngle, Center);
        return;
    }
    TCanvas3D* canvas = Panel->Canvas();
    const int align = canvas->TextAlign();
    const TMeasures m = CalcVariables(Panel);
    // Each character at its cell's start, in the alignment CalcTextAlign chose.
    canvas->SetTextAlign(align);
    for (QChar c : S) {
        canvas->TextOut(X, Y, QString(c));
        // The step depends on the kind of character and not on its glyph, so a 1 that turns into
        // an 8 does not move the digits after it.
        X += Advance(m, c);
    }
    canvas->SetTextAlign(align);
}

// --- markers ----------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TNumericMarker, TAnnotationTool)

TNumericMarker::TNumericMarker(TComponent* AOwner) : TAnnotationTool(AOwner)
{
    // While the base class is being constructed a virtual call cannot reach this class's
    // CreateShape, so the shape is made again here, now as a TNumericShape.
    RecreateShape();
}

TNumericMarker::~TNumericMarker()
{
    // A marker deleted directly takes itself out of its gauge's list, which would otherwise keep a
    // dangling pointer. FreeAll and DropMarkersAfterValue clear the gauge first, so this step is
    // skipped for them.
    if (FGauge && FGauge->Markers()) {
        TNumericMarkers* list = FGauge->Markers();
        if (list->IndexOf(this) >= 0)
            list->Remove(this);
    }
}

TTextShape* TNumericMarker::CreateShape()
{
    return new TNumericShape(nullptr);
}

void TNumericMarker::SetActive(bool Value)
{
    TAnnotationTool::SetActive(Value);
    if (FGauge)
        FGauge->Repaint();
}

TNumericMarker* TNumericMarkers::Add(const QString& Text)
{
    // Made without an owner: the list is what holds the marker and later frees it.
    auto* marker = new TNumericMarker(nullptr);
    TTextShape* shape = marker->Shape();
    shape->SetTransparent(true);
    shape->Font()->SetName(DigitBarFont);
    shape->Pen()->SetVisible(false);
    shape->Emboss()->SetVisible(false);
    shape->Shadow()->SetVisible(false);
    marker->SetGauge(FGauge);
    // The gauge may have no panel yet; its SetParentChart hands the panel to the markers when it
    // gets one.
    if (FGauge)
        marker->InternalSetParent(FGauge->ParentPanel());
    marker->SetText(Text);
    InternalAdd(marker);
    return marker;
}

// The two colour arguments are indexes into the gauge's palette, so the list must have a gauge.
// The shape starts out transparent, so a caller who wants the ColorIndex face seen turns that off,
// as the gauge's constructor does for its third marker.
TNumericMarker* TNumericMarkers::Add(const QString& Text, int FontSize, TAnnotationPosition Position,
                                     TAlignment Alignment, int FontColorIndex, int ColorIndex)
{
    TNumericMarker* marker = Add(Text);
    marker->SetPosition(Position);
    TTextShape* shape = marker->Shape();
    shape->Font()->SetSize(FontSize);
    shape->Font()->SetColor(FGauge->GetPaletteColor(FontColorIndex));
    shape->SetColor(FGauge->GetPaletteColor(ColorIndex));
    marker->SetTextAlignment(Alignment);
    return marker;
}

void TNumericMarkers::SetItem(int Index, TNumericMarker* Marker)
{
    // Index has to name a filled slot, as its marker is read before anything changes.
    TNumericMarker* old = Items(Index);
    if (!Marker || Marker == old)
        return;  // an empty slot would be drawn
    // The one stored leaves the list it was in (a marker in two lists would be freed twice)
    // and from now on leaves this one when it is freed. The one replaced is the caller's
    // now; it forgets the gauge, which may go first.
    if (TNumericGauge* former = Marker->Gauge(); former && former->Markers())
        former->Markers()->Remove(Marker);
    Remove(Marker);
    Remove(old);
    old->SetGauge(nullptr);
    InternalAdd(Marker);
    // The new marker was appended and is moved down by swaps, which keeps the order of the others.
    // Putting D in slot 0 of A, B, C leaves B, C, D after the append, then B, D, C, then D, B, C.
    for (int i = Count() - 1; i > Index; --i)
        Exchange(i, i - 1);
    Marker->SetGauge(FGauge);
    if (FGauge) {
        Marker->InternalSetParent(FGauge->ParentPanel());
        FGauge->Repaint();
    }
}

void TNumericMarkers::Assign(const TNumericMarkers& Source)
{
    // Source has to be another list, because this one is emptied before anything is copied.
    FreeAll();
    for (int i = 0; i < Source.Count(); ++i)
        Add()->Assign(Source.Items(i));
}

void TNumericMarkers::FreeAll()
{
    while (Count() > 0) {
        // Each marker leaves the list and forgets the gauge before it is deleted, so its
        // destructor has no list to search.
        TNumericMarker* m = Items(Count() - 1);
        Remove(m);
        m->SetGauge(nullptr);
        delete m;
    }
}

// --- numeric gauge ----------------------------------------------------------------------------

const TEnumType TDigitalFontType{"TDigitalFont", {"dfBar", "dfDot", "dfCustom"}};

void TNumericGauge::Publish(TPublisher& p)
{
    using G = TNumericGauge;
    PublishGaugeXLabelsSource(p);
    auto b = p.For<G>();
    // Written as False unless switched on: the constructor turns the legend off.
    b.Boolean("ShowInLegend", &G::ShowInLegend, &G::SetShowInLegend).Default(1);
    b.Enum("DigitalFont", TDigitalFontType, &G::DigitalFont, &G::SetDigitalFont).Default(dfBar);
    // The setter goes through the virtual SetValueFormat, so a format that is read in also
    // rewrites the value marker's text. It is stored only when it differs from the format the
    // constructor sets.
    p.For<TChartSeries>()
        .String(
            "ValueFormat", [](const TChartSeries& s) { return s.ValueFormat(); },
            [](TChartSeries& s, const QString& v) { s.SetValueFormat(v); })
        .StoredBy<TChartSeries>([](const TChartSeries& s) { return s.ValueFormat() != DefaultValueFormat; });
}
DUZ_IMPLEMENT_CLASS(TNumericGauge, TCustomGauge)

TNumericGauge::TNumericGauge(TComponent* AOwner)
    : TCustomGauge(AOwner), FMarkers(std::make_unique<TNumericMarkers>(this))
{
    // The qualified call skips the text refresh, as there are no markers yet. The palette must be
    // set before the markers are added, because Add looks their colours up in it.
    TChartSeries::SetValueFormat(DefaultValueFormat);
    DoSetGaugePalette(LCDPalette);
    // Under an owner that is loading, the markers come from the stream. A gauge saved with none
    // has no marker block, so defaults added here would wrongly stay.
    if (AOwner && (AOwner->ComponentState() & csLoading))
        return;
    // The order is fixed: ValueMarker, UnitsMarker and TextMarker rely on the indexes 0, 1 and 2,
    // and DoSetGaugePalette repeats these colour pairs by index.
    FMarkers->Add(FormatFloat(ValueFormat(), Value()), 36, ppCenter, taRightJustify, 20, 4);
    FMarkers->Add(QStringLiteral("MHz"), 18, ppLeftBottom, taLeftJustify, 20, 4);
    FMarkers->Add(QStringLiteral("FREQ"), 11, ppLeftTop, taLeftJustify, 4, 20)->Shape()->SetTransparent(false);
}

TNumericGauge::~TNumericGauge()
{
    // Done here, while the list and the gauge that the markers point to are both still whole.
    FMarkers->FreeAll();
}

void TNumericGauge::DropMarkersAfterValue()
{
    // Works from the end, so marker 0 keeps its index; a list with one marker or none is left as
    // it is.
    while (FMarkers->Count() > 1) {
        TNumericMarker* m = FMarkers->Items(FMarkers->Count() - 1);
        FMarkers->Remove(m);
        m->SetGauge(nullptr);
        delete m;
    }
}

TNumericMarker* TNumericGauge::MarkerAt(int Index)
{
    // On an empty list, index 2 appends three empty markers. A caller therefore gets a marker in
    // every case, but asking for one can lengthen the list.
    while (FMarkers->Count() <= Index)
        FMarkers->Add();
    return FMarkers->Items(Index);
}

void TNumericGauge::SetDigitalFont(TDigitalFont Value)
{
    if (FFont == Value)
        return;
    FFont = Value;
    // With dfCustom the markers keep the faces they have, so each can be given its own font name.
    if (Value != dfCustom)
        for (int i = 0; i < FMarkers->Count(); ++i)
            FMarkers->Items(i)->Shape()->Font()->SetName(Value == dfBar ? DigitBarFont : DigitDotFont);
    Repaint();
}

void TNumericGauge::DoSetGaugePalette(std::span<const TColor> Palette)
{
    TCustomGauge::DoSetGaugePalette(Palette);
    if (!FMarkers)
        return;
    // Font and face colour indexes of the value, the units and the text. The third pair is
    // swapped, which gives that marker inverse colours.
    const int colours[3][2] = {{20, 4}, {20, 4}, {4, 20}};
    // The list may be shorter than the table, and markers past the third keep the colours they
    // were given.
    for (int i = 0; i < std::min(3, FMarkers->Count()); ++i) {
        TTextShape* shape = FMarkers->Items(i)->Shape();
        shape->Font()->SetColor(GetPaletteColor(colours[i][0]));
        shape->SetColor(GetPaletteColor(colours[i][1]));
    }
}

void TNumericGauge::RefreshValueText()
{
    // A missing value marker is not created here, so an emptied list stays empty when the value
    // changes.
    if (FMarkers && FMarkers->Count() > 0)
        FMarkers->Items(0)->SetText(FormatFloat(ValueFormat(), Value()));
}

void TNumericGauge::DoSetValue(double AValue)
{
    // The base stores the value first; the text is then formatted from Value(), which would still
    // be the old one in the other order.
    TCustomGauge::DoSetValue(AValue);
    RefreshValueText();
}

void TNumericGauge::SetValueFormat(const QString& Value)
{
    TCustomGauge::SetValueFormat(Value);
    RefreshValueText();
}

void TNumericGauge::Assign(const TPersistent* Source)
{
    if (auto* g = dynamic_cast<const TNumericGauge*>(Source)) {
        // The face goes first, while the old markers are still in the list. After the copy it
        // would overwrite the font names that the copied markers brought along.
        SetDigitalFont(g->FFont);
        FMarkers->Assign(*g->FMarkers);
    }
    TCustomGauge::Assign(Source);
}

void TNumericGauge::SetParentChart(TCustomDuzPanel* Value)
{
    TCustomGauge::SetParentChart(Value);
    if (Destroying())
        return;
    for (int i = 0; i < FMarkers->Count(); ++i)
        FMarkers->Items(i)->InternalSetParent(Value);
}

void TNumericGauge::AddSampleValues(int NumValues, bool OnlyMandatory)
{
    TCustomGauge::AddSampleValues(NumValues, OnlyMandatory);
    // Set again to itself: the value marker's text follows the new value.
    SetValue(Value());
}

void TNumericGauge::PrepareForGallery()
{
    TCustomGauge::PrepareForGallery();
    // The text is formatted again when the format changes below, so the order of these two calls
    // does not matter. The marker accessors append whatever markers are missing.
    SetValue(RandomValue(30));
    ValueMarker()->SetPosition(ppCenter);
    SetValueFormat(QStringLiteral("0.0"));
    ValueMarker()->Shape()->Font()->SetSize(18);
    UnitsMarker()->Shape()->Font()->SetSize(16);
    TextMarker()->Shape()->Font()->SetSize(12);
}

QStringList TNumericGauge::SubGalleryNames()
{
    return {DuzMsg_Normal, DuzMsg_LEDGauge};
}

void TNumericGauge::SetSubGallery(TNumericGauge* Series, int Index)
{
    // Index 1 matches the second name of SubGalleryNames and needs both the dot face and the LED
    // palette; other indexes go to the base series.
    if (Index == 1) {
        Series->SetDigitalFont(dfDot);
        Series->SetGaugePalette(LEDPalette);
        return;
    }
    Series->TChartSeries::SetSubGallery(Index);
}

void TNumericGauge::DrawAllValues()
{
    // The base draws first, so the markers end up on top of the gauge.
    TCustomGauge::DrawAllValues();
    TCustomDuzPanel* chart = ParentPanel();
    if (!chart || !chart->Canvas())
        return;
    for (int i = 0; i < FMarkers->Count(); ++i) {
        TNumericMarker* m = FMarkers->Items(i);
        if (!m->Active() || !m->Shape()->Visible())
            continue;
        // The shape needs the marker's text before GetTextBounds, as the bounds are measured from
        // it.
        m->Shape()->SetText(m->Text());
        TRect r;
        int x = 0, y = 0;
        m->GetTextBounds(chart, INewRect, r, x, y);
        m->Shape()->IDraw2D = true;
        m->Shape()->Draw(chart, r, m->Shape()->Angle(), m->Z());
    }
}

// --- stream -----------------------------------------------------------------------------------

void TNumericGauge::DefineProperties(TFiler& Filer)
{
    TCustomGauge::DefineProperties(Filer);
    // The last argument is false for an empty list, so no block is written for a gauge without
    // markers.
    Filer.DefineBinaryProperty(
        QStringLiteral("InternalMarkers"), [this](QIODevice& Stream) { ReadMarkers(Stream); },
        [this](QIODevice& Stream) { WriteMarkers(Stream); }, FMarkers->Count() > 0);
}

void TNumericGauge::WriteMarkers(QIODevice& Stream)
{
    QDataStream out(&Stream);
    // QDataStream writes big-endian unless told otherwise, while ReadMarkers expects
    // little-endian: a count of 3 is stored as the bytes 3, 0, 0, 0.
    out.setByteOrder(QDataStream::LittleEndian);
    out << qint32(FMarkers->Count());
    TWriter writer(Stream);
    for (int i = 0; i < FMarkers->Count(); ++i)
        writer.WriteComponent(FMarkers->Items(i));
}

void TNumericGauge::ReadMarkers(QIODevice& Stream)
{
    // What is read replaces the list, including the markers a constructor may have added.
    FMarkers->FreeAll();
    qint32 count = 0;
    if (Stream.read(reinterpret_cast<char*>(&count), 4) != 4)
        throw EReadError(QStringLiteral("InternalMarkers: the count is missing"));
    // The four bytes were read raw, so they are turned into the host's order here. A negative
    // count reads no markers.
    count = qFromLittleEndian(count);
    TReader reader(Stream);
    // The markers read before a failure stay; the stream's error ends the read.
    auto bindAll = [this] {
        for (int i = 0; i < FMarkers->Count(); ++i)
            FMarkers->Items(i)->InternalSetParent(ParentPanel());
    };
    // Runs on leaving the method by an exception too, so the markers already read also get their
    // panel.
    const ScopeExit bound(bindAll);
    for (qint32 i = 0; i < count; ++i) {
        const qint64 start = Stream.pos();
        // Checked for each marker, so a count larger than the data ends in a clear error: 5
        // announced with 3 present fails at i = 3.
        if (Stream.atEnd())
            reader.Fail(QStringLiteral("InternalMarkers: %1 markers announced, %2 found").arg(count).arg(i), start);
        const QString className = reader.ReadStr();
        const TClassInfo* cls = FindClass(className);
        if (!cls || !cls->InheritsFrom(TNumericMarker::StaticClassInfo()))
            reader.Fail(QStringLiteral("InternalMarkers: %1 is not a numeric marker").arg(className), start);
        // Held by a unique_ptr until it is complete: if reading throws, the half-read marker is
        // freed, and having no gauge yet it does not look for itself in the list.
        auto marker = std::make_unique<TNumericMarker>(nullptr);
        marker->SetName(reader.ReadStr());
        reader.ReadProperties(marker.get());
        // Takes the end mark after the properties, so that the next round starts at a class name.
        reader.ReadListEnd();
        marker->SetGauge(this);
        FMarkers->InternalAdd(marker.release());
    }
}

void RegisterDuzNumericGaugeUnit()
{
    // ReadMarkers finds the marker class by name, so it has to be registered as well as the
    // series.
    RegisterClass(TNumericMarker::StaticClassInfo());
    RegisterDuzSeries(TNumericGauge::StaticClassInfo(), &DuzMsg_NumericGauge, &DuzMsg_GalleryGauges, 1);
}

void UnRegisterDuzNumericGaugeUnit()
{
    UnRegisterDuzSeries({&TNumericGauge::StaticClassInfo()});
}

}  // namespace duz
