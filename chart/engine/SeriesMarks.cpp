/*
 * Measures, places and draws the text marks of a series' points and stores their format.
 * SeriesDrawMarks walks the visible points, takes the text, picks the point's own item or the
 * marks themselves as the shape, and has a position calculated and drawn. SeriesDrawMark moves a
 * mark clear of the earlier ones, and InternalDraw reconciles it with the stored position before
 * drawing. Positions and items are lists indexed by point, with null slots where a point has none.
 * KeepBounds has to enclose a drawing, because the overlap grid and the limit on covered area live
 * between its two calls.
 */
#include "chart/engine/SeriesMarks.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzBlend.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/canvas/DuzStream.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/DuzPanelExtended.h"
#include "chart/engine/SeriesCompanions.h"
#include "chart/engine/SeriesSource.h"
#include "platform/text/Format.h"

#include <QBuffer>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

namespace duz {


const TEnumType TSeriesMarksStyleType{
    "TSeriesMarksStyle",
    {"smsValue", "smsPercent", "smsLabel", "smsLabelPercent", "smsLabelValue", "smsLegend", "smsPercentTotal",
     "smsLabelPercentTotal", "smsXValue", "smsXY", "smsSeriesTitle", "smsPointIndex", "smsPercentRelative",
     "smsLabelPercentValue", "smsLabelOrValue"}};
const TEnumType TTailAlignType{"TTailAlign", {"ttaNear", "ttaCenter", "ttaFar"}};
const TEnumType TSeriesMarksImagesType{"TSeriesMarksImages", {"miSymbol", "miOnly", "miNone"}};

// --- positions ------------------------------------------------------------------------------

bool TSeriesMarkPosition::WithinReach() const
{
    // The limit holds in both directions and for the size as well. MidPoint counts only while
    // HasMid is set. InternalDraw leaves out a mark that fails this test.
    const auto near = [](int V) { return V >= -kReach && V <= kReach; };
    const auto nearPoint = [&near](const TPoint& P) { return near(P.X) && near(P.Y); };
    return nearPoint(LeftTop) && nearPoint(ArrowTo) && nearPoint(ArrowFrom) && (!HasMid || nearPoint(MidPoint))
           && near(Width) && near(Height);
}

// ArrowFrom stays where it is, so the arrow still starts at the point while the mark and the
// arrow's end move. The sums stop at the ends of the int range instead of wrapping to the opposite
// side.
void TSeriesMarkPosition::Offset(const TPoint& P)
{
    const auto move = [&P](TPoint& Point) { Point = {SaturatedAdd(Point.X, P.X), SaturatedAdd(Point.Y, P.Y)}; };
    move(LeftTop);
    move(ArrowTo);
    if (HasMid)
        move(MidPoint);
}

// Null means either an index outside the list or a slot that was not filled, so callers test the
// pointer and not the index.
TSeriesMarkPosition* TSeriesMarksPositions::Get(int Index) const
{
    if (Index < 0 || Index >= Count())
        return nullptr;
    return FItems[std::size_t(Index)];
}

// Fills the gap with null slots: Ensure(3) on an empty list makes four slots and one position.
// Index must not be negative. The slot is reported as changed even if it existed, because the
// caller gets a pointer it can write through. That pointer survives growth of the list, as the
// slots themselves hold pointers.
TSeriesMarkPosition* TSeriesMarksPositions::Ensure(int Index)
{
    if (Index >= Count())
        FItems.resize(std::size_t(Index + 1), nullptr);
    auto*& slot = FItems[std::size_t(Index)];
    if (!slot)
        slot = new TSeriesMarkPosition();
    Changed(Index);
    return slot;
}

void TSeriesMarksPositions::Put(int Index, const TSeriesMarkPosition& APosition)
{
    Ensure(Index)->Assign(APosition);
}

void TSeriesMarksPositions::Automatic(int Index)
{
    // The coordinates stay; with the flag cleared, UsePosition overwrites them at the next drawing
    // of this mark.
    if (auto* p = Get(Index))
        p->Custom = false;
}

bool TSeriesMarksPositions::ExistCustom() const
{
    return std::any_of(FItems.begin(), FItems.end(), [](TSeriesMarkPosition* p) { return p && p->Custom; });
}

void TSeriesMarksPositions::MoveTo(TSeriesMarkPosition& Position, int XPos, int YPos) const
{
    Position.ArrowTo = {XPos, YPos};
    Position.ArrowFrom = {XPos, YPos};
    // Centres the mark over the point with its last row on YPos: at (100, 50) a mark 40 wide and
    // 20 high gets LeftTop (80, 31).
    Position.LeftTop = {XPos - Position.Width / 2, YPos - Position.Height + 1};
    if (IMarks && IMarks->HasSymbol()) {
        // The symbol is shared by the marks of the series, so its bounds here describe the mark
        // placed last.
        TSeriesMarksSymbol* symbol = IMarks->Symbol();
        const int w = symbol->Width(), h = symbol->Height();
        symbol->ShapeBounds = {Position.LeftTop.X + 2, Position.LeftTop.Y + 2, Position.LeftTop.X + 2 + w,
                               Position.LeftTop.Y + 2 + h};
    }
}

void TSeriesMarksPositions::Delete(int Index)
{
    if (Index < 0 || Index >= Count())
        return;
    delete FItems[std::size_t(Index)];
    // Later positions move down by one, as the points' indexes do. The slots from Index on
    // therefore hold other marks, which is what Changed reports to the overlap grid.
    FItems.erase(FItems.begin() + Index);
    Changed(Index);
}

void TSeriesMarksPositions::DeleteMany(int Index, int ACount)
{
    if (Index < 0 || Index >= Count())
        return;
    // Cuts the range at the end of the list: with 10 positions, Index 8 and ACount 5, two are
    // deleted.
    const int n = std::min(ACount, Count() - Index);
    for (int i = Index; i < Index + n; ++i)
        delete FItems[std::size_t(i)];
    FItems.erase(FItems.begin() + Index, FItems.begin() + Index + n);
    Changed(Index);
}

void TSeriesMarksPositions::Clear()
{
    for (auto* p : FItems)
        delete p;
    FItems.clear();
    // Reported from 0, as no earlier position is left for the overlap grid to rely on.
    Changed(0);
}

// --- mark shapes and items ------------------------------------------------------------------

TSeriesMarkShape::TSeriesMarkShape(TCustomDuzPanel* AOwner) : TCustomTextShape(AOwner) {}

void TSeriesMarkShape::Publish(TPublisher& p)
{
    auto b = p.For<TSeriesMarkShape>();
    b.Enum("Style", TSeriesMarksStyleType, &TSeriesMarkShape::Style, &TSeriesMarkShape::SetStyle)
        .Default(smsLabelOrValue);
    b.String("Text", &TSeriesMarkShape::Text, &TSeriesMarkShape::SetText);
    b.Boolean("Visible", &TSeriesMarkShape::Visible, &TSeriesMarkShape::SetVisible).Default(1);
}
DUZ_IMPLEMENT_CLASS(TSeriesMarkShape, TCustomTextShape)

void TSeriesMarkShape::SetStyle(TSeriesMarksStyle Value)
{
    if (FStyle == Value)
        return;
    FStyle = Value;
    // A shape without a chart of its own reaches the screen through the marks that hold it and
    // their series.
    if (ParentChart())
        ParentChart()->Invalidate();
    else if (IParent && IParent->ParentSeries())
        IParent->ParentSeries()->Repaint();
}

TMarksItem::TMarksItem(TCustomDuzPanel* AOwner) : TCustomTextShape(AOwner)
{
    // The same value as the default given in Publish; the two have to change together.
    SetColor(0xE1FFFF);
}

void TMarksItem::Publish(TPublisher& p)
{
    auto b = p.For<TMarksItem>();
    b.Color("Color", &TMarksItem::Color, &TMarksItem::SetColor).Default(0xE1FFFF);
    // Always stored: an item at all its defaults still differs from no item (an empty
    // list), and the shape comes back after a stored RoundSize has made it rounded.
    b.Enum("ShapeStyle", TChartObjectShapeStyleType, &TMarksItem::ShapeStyle, &TMarksItem::SetShapeStyle).NoDefault();
    // Stored exactly when it replaces the computed text: an empty own text hides the mark.
    b.Strings("Text", &TMarksItem::ItemText, [](TMarksItem& m, const QStringList& v) { m.SetItemText(&v); })
        .StoredBy<TMarksItem>([](const TMarksItem& m) { return m.ICustomText; })
        .Always();
}
DUZ_IMPLEMENT_CLASS(TMarksItem, TCustomTextShape)

void TMarksItem::Assign(const TPersistent* Source)
{
    TCustomTextShape::Assign(Source);
    if (auto* s = dynamic_cast<const TMarksItem*>(Source)) {
        // The flag travels with the text, so an own text that is empty stays an own text in the
        // copy.
        ICustomText = s->ICustomText;
    } else if (Text() != QString()) {
        // The marks' own text is the last mark drawn: an item takes their format only.
        TCustomTextShape::SetText(QString());
        // ChangedText raises this flag, so it is lowered after the text has been set.
        ICustomText = false;
    }
}

QStringList TMarksItem::ItemText() const
{
    // A line ends at a carriage return, a line feed or the pair.
    QStringList lines;
    const QString t = Text();
    const int n = int(t.size());
    int start = 0;
    for (int i = 0; i < n; ++i) {
        const QChar c = t[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines << t.mid(start, i - start);
        // The pair counts as one line end: "A\r\nB" gives A and B, while "A\n\nB" gives A, an
        // empty line and B.
        if (c == u'\r' && i + 1 < n && t[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // A closing line break adds no empty line. The text that SetItemText builds from "a" and "b",
    // "a\r\nb\r\n", therefore reads back as the same two lines.
    if (start < n)
        lines << t.mid(start);
    return lines;
}

void TMarksItem::SetItemText(const QStringList* Value)
{
    // Null gives the mark back to its computed text, unlike an empty list, which sets an own text
    // without content.
    if (!Value) {
        TCustomTextShape::SetText(QString());
        ICustomText = false;
        return;
    }
    QString text;
    for (const QString& line : *Value)
        text += line + QStringLiteral("\r\n");
    TCustomTextShape::SetText(text);
    // Raised for an empty list too: SeriesMarkText then returns the empty own text instead of the
    // computed one.
    ICustomText = true;
    Repaint();
}

void TMarksItem::ChangedText()
{
    Repaint();
    ICustomText = true;
}

QString TMarksItem::CustomText() const
{
    // Drops the one line break that SetItemText puts after the last line; it would otherwise count
    // as a further line of the mark.
    QString t = Text();
    if (t.endsWith(QStringLiteral("\r\n")))
        t.chop(2);
    return t;
}

// Looks without creating. Drawing, copying and storing go through here, so a point without its own
// format keeps a null slot and goes on following the marks.
TMarksItem* TMarksItems::InternalGet(int Index) const
{
    if (Index < 0 || Index >= Count())
        return nullptr;
    return FItems[std::size_t(Index)];
}

// Creates the item on first request, with the format the marks have at that moment; later changes
// to the marks do not reach it through here. Index must not be negative.
TMarksItem* TMarksItems::Get(int Index)
{
    if (Index >= Count())
        FItems.resize(std::size_t(Index + 1), nullptr);
    auto*& slot = FItems[std::size_t(Index)];
    if (!slot) {
        slot = new TMarksItem(IMarks ? IMarks->ParentChart() : nullptr);
        if (IMarks)
            slot->Assign(IMarks);
    }
    return slot;
}

// Unlike Get, this replaces an existing item, and pointers to the old one become invalid. The new
// item takes the six text settings below from the marks and otherwise starts from its
// constructor's values, which is the state the stored properties are read onto.
TMarksItem* TMarksItems::Renew(int Index)
{
    if (Index >= Count())
        FItems.resize(std::size_t(Index + 1), nullptr);
    auto*& slot = FItems[std::size_t(Index)];
    delete slot;
    slot = new TMarksItem(IMarks ? IMarks->ParentChart() : nullptr);
    if (IMarks) {
        slot->SetClipText(IMarks->ClipText());
        slot->TextCursor = IMarks->TextCursor;
        slot->SetMargins(IMarks->Margins());
        slot->SetTextAlign(IMarks->TextAlignment());
        slot->SetTextFormat(IMarks->TextFormat());
        slot->SetVertTextAlign(IMarks->VertTextAlign());
    }
    return slot;
}

void TMarksItems::Delete(int Index)
{
    if (Index < 0 || Index >= Count())
        return;
    delete FItems[std::size_t(Index)];
    // Items after Index move down by one, to stay with their points.
    FItems.erase(FItems.begin() + Index);
}

void TMarksItems::Clear()
{
    for (auto* i : FItems)
        delete i;
    FItems.clear();
}

// Slots can exist with no item in them, so the count alone does not tell whether there is
// something to store.
bool TMarksItems::Any() const
{
    return std::any_of(FItems.begin(), FItems.end(), [](TMarksItem* i) { return i != nullptr; });
}

// --- tail -----------------------------------------------------------------------------------

void TMarksTail::Publish(TPublisher& p)
{
    auto b = p.For<TMarksTail>();
    b.Boolean("AutoAlign", &TMarksTail::AutoAlign, &TMarksTail::SetAutoAlign).Default(1);
    b.Integer("Height", &TMarksTail::Height, &TMarksTail::SetHeight).Default(8);
    b.Enum("Align", TTailAlignType, &TMarksTail::Align, &TMarksTail::SetAlign).Default(ttaCenter);
    b.Integer("Margin", &TMarksTail::Margin, &TMarksTail::SetMargin).Default(0);
    b.Boolean("Visible", &TMarksTail::Visible, &TMarksTail::SetVisible).Default(0);
    b.Integer("Width", &TMarksTail::Width, &TMarksTail::SetWidth).Default(8);
}
DUZ_IMPLEMENT_CLASS(TMarksTail, TPersistent)

void TMarksTail::Changed()
{
    if (ISeries)
        ISeries->Repaint();
}

// Changed runs only when DuzSetValue returns true, so the repaint depends on its answer for the
// field and the new value.
#define TAIL_SETTER(Name, Type, Field)      \
    void TMarksTail::Set##Name(Type Value)  \
    {                                       \
        if (DuzSetValue(Field, Value))      \
            Changed();                      \
    }
TAIL_SETTER(AutoAlign, bool, FAutoAlign)
TAIL_SETTER(CustomPoint, bool, FCustomPoint)
TAIL_SETTER(Height, int, FHeight)
TAIL_SETTER(Align, TTailAlign, FAlign)
TAIL_SETTER(Margin, int, FMargin)
TAIL_SETTER(Visible, bool, FVisible)
TAIL_SETTER(Width, int, FWidth)
#undef TAIL_SETTER

void TMarksTail::SetCustomPointPos(const TPoint& Value)
{
    FCustomPointPos = Value;
    Changed();
}

void TMarksTail::Assign(const TPersistent* Source)
{
    auto* s = dynamic_cast<const TMarksTail*>(Source);
    if (!s) {
        TPersistent::Assign(Source);
        return;
    }
    // The fields are written directly, so copying a tail asks for no repaint of its own.
    FAutoAlign = s->FAutoAlign;
    FCustomPointPos = s->FCustomPointPos;
    FHeight = s->FHeight;
    FMargin = s->FMargin;
    FAlign = s->FAlign;
    FVisible = s->FVisible;
    FWidth = s->FWidth;
}

std::vector<TPoint> TMarksTail::GetPoints(const TRect& R, const TPoint& AFrom, const TPoint& ATo)
{
    // Picks the edge that faces the point. With vertical values and an arrow from Y 80 to Y 50 the
    // mark lies above its point, so the tail leaves the bottom edge. The choice is stored in Edge,
    // and the tail is centred on it whatever FAlign says.
    if (FAutoAlign && !FCustomPoint) {
        const bool verticalValues = !ISeries || ISeries->YMandatory();
        if (verticalValues)
            Edge = AFrom.Y < ATo.Y ? tteTop : tteBottom;
        else
            Edge = ATo.X < AFrom.X ? tteRight : tteLeft;
        return GetPoints(ttaCenter, R);
    }
    // With a fixed alignment or a custom tip, Edge keeps the value it had before.
    return GetPoints(FAlign, R);
}

std::vector<TPoint> TMarksTail::GetPoints(TTailAlign AAlign, const TRect& R) const
{
    const int hw = FWidth / 2;
    const int L = R.Left, T = R.Top, Rt = R.Right, B = R.Bottom;
    // Finds the middle of the tail's base along the edge. On an edge from 0 to 100 with a tail 8
    // wide, hw is 4: near gives 4, far gives 96 and centre gives 50, so the base stays within the
    // edge for near and far.
    auto along = [&](int from, int to) {
        switch (AAlign) {
        case ttaNear:
            return from + hw;
        case ttaFar:
            return to - hw;
        default:
            return from + (to - from) / 2;
        }
    };
    switch (Edge) {
    case tteBottom: {
        const int cx = along(L, Rt);
        // A custom point replaces the tip alone; the base stays on the edge. Without one, a box
        // (0, 0, 100, 20) with width and height 8 has its base from (46, 20) to (54, 20) and its
        // tip at (50, 28).
        const TPoint tip = FCustomPoint ? FCustomPointPos : TPoint{cx, B + FHeight};
        // The seven points run round the box in one direction, with the tail inserted in its edge.
        // Another order would make the outline cross itself.
        return {{L, T}, {L, B}, {cx - hw, B}, tip, {cx + hw, B}, {Rt, B}, {Rt, T}};
    }
    case tteTop: {
        const int cx = along(L, Rt);
        const TPoint tip = FCustomPoint ? FCustomPointPos : TPoint{cx, T - FHeight};
        return {{L, T}, {L, B}, {Rt, B}, {Rt, T}, {cx + hw, T}, tip, {cx - hw, T}};
    }
    case tteLeft: {
        const int cy = along(T, B);
        const TPoint tip = FCustomPoint ? FCustomPointPos : TPoint{L - FHeight, cy};
        return {{L, T}, {L, cy - hw}, tip, {L, cy + hw}, {L, B}, {Rt, B}, {Rt, T}};
    }
    case tteRight: {
        const int cy = along(T, B);
        const TPoint tip = FCustomPoint ? FCustomPointPos : TPoint{Rt + FHeight, cy};
        return {{L, T}, {L, B}, {Rt, B}, {Rt, cy + hw}, tip, {Rt, cy - hw}, {Rt, T}};
    }
    }
    return {};
}

// --- symbol ---------------------------------------------------------------------------------

TSeriesMarksSymbol::TSeriesMarksSymbol(TCustomDuzPanel* AOwner) : TDuzCustomShape(AOwner)
{
    // Repainting is held back while the defaults are set: the symbol starts hidden, so creating it
    // changes nothing on view. The chart's own setting is put back at the end.
    const bool saved = AOwner ? AOwner->AutoRepaint : false;
    if (AOwner)
        AOwner->AutoRepaint = false;
    FVisible = false;
    DefaultVisible = false;
    // Called here because a virtual call made while the base constructor runs does not reach this
    // class's version.
    InitShadow(Shadow());
    if (AOwner)
        AOwner->AutoRepaint = saved;
}

void TSeriesMarksSymbol::Publish(TPublisher& p)
{
    auto b = p.For<TSeriesMarksSymbol>();
    b.Boolean("Visible", &TSeriesMarksSymbol::Visible, &TSeriesMarksSymbol::SetVisible).Default(0);
}
DUZ_IMPLEMENT_CLASS(TSeriesMarksSymbol, TDuzCustomShape)

void TSeriesMarksSymbol::InitShadow(TDuzShadow* AShadow)
{
    TDuzCustomShape::InitShadow(AShadow);
    // Visibility and colour are kept as the base class left them; only the size becomes 1.
    AShadow->InitValues(AShadow->Visible(), AShadow->Color(), 1);
}

void TSeriesMarksSymbol::InitEmboss(TDuzEmboss* AEmboss)
{
    TDuzCustomShape::InitEmboss(AEmboss);
    AEmboss->InitValues(AEmboss->Visible(), AEmboss->Color(), 1);
}

// --- TSeriesMarks ---------------------------------------------------------------------------

TSeriesMarks::TSeriesMarks(TChartSeries* AOwner)
    : TSeriesMarkShape(AOwner ? AOwner->ParentPanel() : nullptr), FSeries(AOwner)
{
    // The marks are their own parent, so that a child shape finds the series through IParent, as
    // SetStyle does.
    IParent = this;
    // Both values agree, so a new object counts as unchanged when Publish decides whether to store
    // Visible.
    FVisible = false;
    DefaultVisible = false;
    SetColor(0xE1FFFF);
    SetRoundSize(4);
    InitGreyGradient();
    InitShadow(Shadow());
    Margins()->SetDefaultHoriz(20);
    Margins()->SetDefaultVert(5);
    // Centred text whose stored default stays left-justified: always written.
    SetTextAlign(taCenter);
    // A change of the automatic placement repaints through this callback. It captures this, which
    // holds because FAutomatic is owned by the marks and ends with them.
    FAutomatic = std::make_unique<TAutomaticText>([this](TObject*) { Repaint(); });
}

TSeriesMarks::~TSeriesMarks() = default;

void TSeriesMarks::InitShadow(TDuzShadow* AShadow)
{
    AShadow->InitValues(AShadow->Visible(), 0x808080, 3);
}

void TSeriesMarks::InitEmboss(TDuzEmboss* AEmboss)
{
    AEmboss->InitValues(AEmboss->Visible(), 0x808080, 3);
}

void TSeriesMarks::Publish(TPublisher& p)
{
    auto b = p.For<TSeriesMarks>();
    // The frame is stored under its own name; files that name it "Pen" still read.
    b.Object<TDuzPen>("Frame", [](TSeriesMarks& m) { return m.Pen(); },
                      [](TSeriesMarks& m, TDuzPen* v) { m.SetPen(v); });
    b.Object<TDuzPen>("Pen", [](TSeriesMarks& m) { return m.Pen(); }, [](TSeriesMarks& m, TDuzPen* v) { m.SetPen(v); })
        .NeverStored();
    // The text of the last mark drawn: nothing to keep.
    b.String("Text", &TSeriesMarks::Text, &TSeriesMarks::SetText).NeverStored();
    b.Integer("Angle", &TSeriesMarks::MarksAngle, &TSeriesMarks::SetMarksAngle).Default(0);
    // Arrow and ArrowLength lead into the callout, which is stored as an object itself. They are
    // accepted on reading and left out on writing, so the same values do not appear twice.
    b.Object<TWhitePen>("Arrow", &TSeriesMarks::Arrow, &TSeriesMarks::SetArrow).NeverStored();
    // The cast is needed because ArrowLength creates the callout when there is none yet.
    b.Integer("ArrowLength", [](const TSeriesMarks& m) { return const_cast<TSeriesMarks&>(m).ArrowLength(); },
              &TSeriesMarks::SetArrowLength)
        .NeverStored();
    b.Boolean("AutoPosition", &TSeriesMarks::AutoPosition, &TSeriesMarks::SetAutoPosition).Default(1);
    b.Color("BackColor", &TSeriesMarks::BackColor, &TSeriesMarks::SetBackColor).Default(0xE1FFFF);
    b.Color("Color", &TSeriesMarks::Color, &TSeriesMarks::SetColor).Default(0xE1FFFF);
    // Asks HasCallout and not Callout(), which would create the part just to decide whether to
    // store it. Symbol and Tail below follow the same pattern.
    b.Object<TMarksCallout>("Callout", &TSeriesMarks::Callout, &TSeriesMarks::SetCallout)
        .StoredBy<TSeriesMarks>([](const TSeriesMarks& m) { return m.HasCallout(); });
    b.Boolean("Clip", &TSeriesMarks::Clip, &TSeriesMarks::SetClip).Default(0);
    b.Integer("DrawEvery", &TSeriesMarks::DrawEvery, &TSeriesMarks::SetDrawEvery).Default(1);
    b.Boolean("MultiLine", &TSeriesMarks::MultiLine, &TSeriesMarks::SetMultiLine).Default(0);
    b.Integer("RoundSize", &TSeriesMarks::RoundSize, &TSeriesMarks::SetRoundSize).Default(4);
    b.Enum("ShapeStyle", TChartObjectShapeStyleType, &TSeriesMarks::ShapeStyle, &TSeriesMarks::SetShapeStyle)
        .Default(fosRoundRectangle);
    b.Boolean("SoftClip", &TSeriesMarks::SoftClip, &TSeriesMarks::SetSoftClip).Default(0);
    b.Object<TSeriesMarksSymbol>("Symbol", &TSeriesMarks::Symbol, &TSeriesMarks::SetSymbol)
        .StoredBy<TSeriesMarks>([](const TSeriesMarks& m) { return m.HasSymbol(); });
    b.Object<TMarksTail>("Tail", &TSeriesMarks::Tail, &TSeriesMarks::SetTail)
        .StoredBy<TSeriesMarks>([](const TSeriesMarks& m) { return m.HasTail(); });
    b.Enum("TextAlign", TAlignmentType, &TSeriesMarks::TextAlignment, &TSeriesMarks::SetTextAlign)
        .Default(taCenter);
    b.Boolean("ClipText", &TSeriesMarks::ClipText, &TSeriesMarks::SetClipText).Default(1);
    b.Integer("Cursor", [](const TSeriesMarks& m) { return m.TextCursor; },
              [](TSeriesMarks& m, int v) { m.TextCursor = v; })
        .Default(0);
    b.Object<TMargins>("Margins", &TSeriesMarks::Margins, [](TSeriesMarks& m, TMargins* v) { m.SetMargins(v); });
    // A second name for the property published as TextAlign. It is compared with
    // DefaultTextAlignment, which stays left-justified, so the centring set in the constructor is
    // written.
    b.Enum("TextAlignment", TAlignmentType, &TSeriesMarks::TextAlignment, &TSeriesMarks::SetTextAlign)
        .StoredBy<TSeriesMarks>([](const TSeriesMarks& m) { return m.TextAlignment() != m.DefaultTextAlignment(); })
        .NoDefault();
    b.Enum("TextFormat", TTextFormatType, &TSeriesMarks::TextFormat, &TSeriesMarks::SetTextFormat).Default(ttfNormal);
    b.Enum("VertTextAlign", TVertTextAlignType, &TSeriesMarks::VertTextAlign, &TSeriesMarks::SetVertTextAlign)
        .Default(vtaCenter);
    b.Enum("UseImages", TSeriesMarksImagesType, &TSeriesMarks::UseImages, &TSeriesMarks::SetUseImages)
        .Default(miSymbol);
    b.Boolean("UseSeriesTransparency", &TSeriesMarks::UseSeriesTransparency,
              &TSeriesMarks::SetUseSeriesTransparency)
        .Default(1);
    // Hidden unless the series class shows its marks by default (pies do).
    b.Boolean("Visible", &TSeriesMarks::Visible, &TSeriesMarks::SetVisible)
        .StoredBy<TSeriesMarks>([](const TSeriesMarks& m) { return m.Visible() != m.DefaultVisible; });
}
DUZ_IMPLEMENT_CLASS(TSeriesMarks, TSeriesMarkShape)

void TSeriesMarks::DefineProperties(TFiler& Filer)
{
    TSeriesMarkShape::DefineProperties(Filer);
    // The block holds a count of 4 bytes in little-endian order, then one property list per slot.
    // A slot without an item is written as an empty list, so the position in the block remains the
    // point's index.
    Filer.DefineBinaryProperty(
        QStringLiteral("Items"),
        [this](QIODevice& In) {
            qint32 count = 0;
            // A block too short for its count, or one with a negative count, leaves the items as
            // they were.
            if (In.read(reinterpret_cast<char*>(&count), 4) != 4)
                return;
            count = qFromLittleEndian(count);
            if (count < 0)
                return;
            // While this is set, Clear keeps the items, so removing the points does not throw away
            // the formats just read.
            FItems.ILoadingCustom = count > 0;
            TReader reader(In);
            // The loop also ends with the data. Renew extends the list just as far as the item
            // being read, so a large count does not allocate slots by itself.
            for (int i = 0; i < count && !In.atEnd(); ++i) {
                reader.ReadListBegin();
                // An empty list is a point without its own format: it keeps following the
                // marks. An item is read as it was written, against its own defaults.
                if (reader.EndOfList()) {
                    reader.ReadListEnd();
                    continue;
                }
                TMarksItem* item = FItems.Renew(i);
                while (!reader.EndOfList())
                    reader.ReadProperty(item);
                reader.ReadListEnd();
            }
        },
        [this](QIODevice& Out) {
            // Null slots are counted too; leaving them out would shift later items to other points
            // on reading.
            const qint32 count = FItems.Count();
            const qint32 stored = qToLittleEndian(count);
            Out.write(reinterpret_cast<const char*>(&stored), 4);
            TWriter writer(Out);
            for (int i = 0; i < count; ++i) {
                writer.WriteListBegin();
                if (TMarksItem* item = FItems.InternalGet(i))
                    writer.WriteProperties(item);
                writer.WriteListEnd();
            }
        },
        FItems.Any());
}

void TSeriesMarks::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TSeriesMarks*>(Source)) {
        FAngle = s->FAngle;
        FAutomatic->Assign(s->FAutomatic.get());
        // A part that the source lacks arrives as null and removes the one here, so both sides end
        // up with the same set of parts. The symbol and the tail are handled alike.
        SetCallout(s->FCallout.get());
        FClip = s->FClip;
        FDrawEvery = s->FDrawEvery;
        SetStyle(s->Style());
        FMultiLine = s->FMultiLine;
        FOnTop = s->FOnTop;
        FSoftClip = s->FSoftClip;
        SetSymbol(s->FSymbol.get());
        SetTail(s->FTail.get());
        FUseImages = s->FUseImages;
        FUseSeriesTransparency = s->FUseSeriesTransparency;
        // Items are rebuilt at the same indexes, and null slots of the source create nothing here.
        // Get first fills a new item from these marks, and Assign then lays the source item's
        // values over that.
        FItems.Clear();
        auto& source = const_cast<TMarksItems&>(s->FItems);
        for (int i = 0; i < source.Count(); ++i)
            if (TMarksItem* item = source.InternalGet(i))
                FItems.Get(i)->Assign(item);
    }
    // Runs for other kinds of source as well, which then pass on just what the base class can take
    // from them.
    TSeriesMarkShape::Assign(Source);
}

void TSeriesMarks::SetParent(TCustomDuzPanel* Value)
{
    TSeriesMarkShape::SetParent(Value);
    // Callout and symbol keep a chart of their own and have to follow when it changes. A part not
    // created yet gets the chart on creation.
    if (FCallout)
        FCallout->SetParent(Value);
    if (FSymbol)
        FSymbol->SetParent(Value);
}

const TClassInfo& TSeriesMarks::GetChildClass() const
{
    return TSeriesMarkShape::StaticClassInfo();
}

void TSeriesMarks::RepaintChart()
{
    if (FSeries)
        FSeries->Repaint();
    else
        Repaint();
}

#define MARKS_SETTER(Name, Type, Field)       \
    void TSeriesMarks::Set##Name(Type Value)  \
    {                                         \
        if (DuzSetValue(Field, Value))        \
            RepaintChart();                   \
    }
MARKS_SETTER(MarksAngle, int, FAngle)
MARKS_SETTER(Clip, bool, FClip)
MARKS_SETTER(FontSeriesColor, bool, FFontSeriesColor)
MARKS_SETTER(MultiLine, bool, FMultiLine)
MARKS_SETTER(OnTop, bool, FOnTop)
MARKS_SETTER(SoftClip, bool, FSoftClip)
MARKS_SETTER(UseSeriesTransparency, bool, FUseSeriesTransparency)
MARKS_SETTER(UseImages, TSeriesMarksImages, FUseImages)
#undef MARKS_SETTER

void TSeriesMarks::SetDrawEvery(int Value)
{
    // Thinning divides by this value: nothing below 1 makes sense.
    if (DuzSetValue(FDrawEvery, std::max(1, Value)))
        RepaintChart();
}

bool TSeriesMarks::AutoPosition() const
{
    return FAutomatic->Move();
}

void TSeriesMarks::SetAutoPosition(bool Value)
{
    FAutomatic->SetMove(Value);
}

TMarksCallout* TSeriesMarks::Callout()
{
    if (!FCallout) {
        // Reading Arrow() or ArrowLength() is enough to get here, so creating the callout must not
        // set off a repaint. The chart's setting is put back afterwards.
        TCustomDuzPanel* chart = ParentChart();
        const bool saved = chart ? chart->AutoRepaint : false;
        if (chart)
            chart->AutoRepaint = false;
        FCallout = std::make_unique<TMarksCallout>(FSeries);
        FCallout->SetParent(chart);
        if (chart)
            chart->AutoRepaint = saved;
    }
    return FCallout.get();
}

void TSeriesMarks::SetCallout(const TMarksCallout* Value)
{
    // Null deletes the callout, and with it pointers obtained earlier from Callout() or Arrow().
    if (!Value)
        FCallout.reset();
    else
        Callout()->Assign(Value);
}

TWhitePen* TSeriesMarks::Arrow()
{
    return Callout()->Arrow();
}

void TSeriesMarks::SetArrow(const TDuzPen* Value)
{
    Callout()->SetArrow(Value);
}

int TSeriesMarks::ArrowLength()
{
    return Callout()->Length();
}

void TSeriesMarks::SetArrowLength(int Value)
{
    Callout()->SetLength(Value);
}

TSeriesMarksSymbol* TSeriesMarks::Symbol()
{
    // Created on first request. Code that just wants to know whether there is a symbol uses
    // HasSymbol or tests FSymbol, so that looking does not create one.
    if (!FSymbol)
        FSymbol = std::make_unique<TSeriesMarksSymbol>(ParentChart());
    return FSymbol.get();
}

void TSeriesMarks::SetSymbol(const TSeriesMarksSymbol* Value)
{
    if (!Value)
        FSymbol.reset();
    else
        Symbol()->Assign(Value);
}

TMarksTail* TSeriesMarks::Tail()
{
    if (!FTail)
        FTail = std::make_unique<TMarksTail>(FSeries);
    return FTail.get();
}

void TSeriesMarks::SetTail(const TMarksTail* Value)
{
    if (!Value)
        FTail.reset();
    else
        Tail()->Assign(Value);
}

TCustomTextShape* TSeriesMarks::MarkItem(int Index)
{
    // The answer is not null: a point without its own item gets the marks themselves. What a
    // caller changes on that shape then affects the other points sharing it, which is why drawing
    // puts fonts and texts back afterwards.
    if (TMarksItem* item = FItems.InternalGet(Index))
        return item;
    return this;
}

void TSeriesMarks::ResetPositions()
{
    // The custom flags alone are cleared; the next drawing computes the places again and stores
    // them.
    for (int i = 0; i < FPositions.Count(); ++i)
        FPositions.Automatic(i);
    RepaintChart();
}

void TSeriesMarks::Delete(int Index)
{
    // Both lists are indexed by point, so they lose the same index together; otherwise later
    // points would get their neighbour's place or format.
    FPositions.Delete(Index);
    FItems.Delete(Index);
}

void TSeriesMarks::Clear()
{
    FPositions.Clear();
    // Items read from a stream have to outlast the clearing of points while loading, whereas
    // positions are computed anew.
    if (!FItems.ILoadingCustom)
        FItems.Clear();
}

void TSeriesMarks::ApplyArrowLength(TSeriesMarkPosition* APosition)
{
    // Without a callout there is no arrow to make room for, so the position stays as it is.
    if (FCallout)
        FCallout->ApplyArrowLength(APosition);
}

int TSeriesMarks::TextWidth(int Index)
{
    TCustomDuzPanel* chart = ParentChart();
    if (!chart || !FSeries || !chart->Canvas())
        return 0;
    QString text = FSeries->GetMarkText(Index);
    // Line feeds are taken out before the text is split at DuzLineSeparator, so that they do not
    // enter the measured width.
    text.remove(QLatin1Char('\n'));
    // The canvas measures with its current font, so the font of the mark's own shape has to be set
    // first.
    chart->TryAssignFont(MarkItem(Index)->Font());
    int widest = 0;
    for (const QString& line : text.split(DuzLineSeparator))
        widest = std::max(widest, chart->Canvas()->TextWidth(line));
    return widest;
}

int TSeriesMarks::CalcEvery() const
{
    const int every = std::max(1, FDrawEvery);
    TCustomDuzPanel* chart = ParentChart();
    if (!FSeries || !FSeries->CalcVisiblePoints || !chart)
        return every;
    const int n = FSeries->LastVisibleIndex - FSeries->FirstVisibleIndex + 1;
    // The value axis of a series with vertical values is vertical: its marks line up
    // across the chart's width.
    const int room = FSeries->YMandatory() ? chart->ChartWidth / 2 : chart->ChartHeight / 2;
    // While at least two pixels remain for a point, the chosen interval stands; a chart without
    // size is treated the same.
    if (room <= 0 || room >= n)
        return every;
    // Raises the interval when points are crowded: 4800 visible points on a chart 800 wide have a
    // room of 400, so every 12th mark is drawn. A larger DrawEvery still wins.
    return std::max(DuzRound(double(n) / room), every);
}

TPoint TSeriesMarks::ConvertTo2D(const TPoint& Point, const TPoint& P) const
{
    TCustomDuzPanel* chart = ParentChart();
    // In 2D, and on a canvas that places text in depth itself, the point needs no shift.
    if (!chart || !chart->View3D() || !chart->Canvas() || chart->Canvas()->Supports3DText())
        return P;
    // P moves by the distance that projection moves Point, so the mark keeps its offset from its
    // anchor. If (100, 100) is projected to (130, 90), a corner at (80, 70) goes to (110, 60).
    const TPoint projected = chart->Canvas()->Calculate3DPosition(Point, ZPosition);
    // Marks of points far off their axes lie at the int range's ends: the shift saturates.
    return {SaturatedInt(std::int64_t(P.X) + projected.X - Point.X),
            SaturatedInt(std::int64_t(projected.Y) - (std::int64_t(Point.Y) - P.Y))};
}

int TSeriesMarks::Clicked(const TPoint& P)
{
    const int every = CalcEvery();
    // Walks backwards because later marks are drawn over earlier ones, so the topmost mark under
    // the mouse is found first.
    for (int i = FPositions.Count() - 1; i >= 0; --i) {
        // Applies the same thinning as the drawing loop: a position may still be stored for a
        // point whose mark the present interval leaves out.
        if (i % every != 0)
            continue;
        TSeriesMarkPosition* pos = FPositions.Get(i);
        if (!pos)
            continue;
        const TPoint lt = ConvertTo2D(pos->ArrowTo, pos->LeftTop);
        const TRect box{lt.X, lt.Y, lt.X + pos->Width, lt.Y + pos->Height};
        if (ClickedShape(P, box))
            return i;
    }
    return -1;
}

void TSeriesMarks::UsePosition(int Index, TSeriesMarkPosition& APosition)
{
    TSeriesMarkPosition* stored = FPositions.Ensure(Index);
    // A mark that was not placed by hand takes the calculated position, and storing it here is
    // what later overlap checks and Clicked work from.
    if (!stored->Custom) {
        stored->Assign(APosition);
        return;
    }
    const TPoint from = APosition.ArrowFrom;
    const bool keepFrom = APosition.ArrowFix || stored->ArrowFix;
    // For a custom mark the stored place replaces the calculated one. With ArrowFix set on either
    // side the arrow still starts at the newly calculated point, so it follows its point while the
    // mark stays.
    APosition.Assign(*stored);
    if (keepFrom)
        APosition.ArrowFrom = from;
    APosition.Custom = false;
}

TRect TSeriesMarks::TotalBounds(int Index, const TSeriesMarkPosition& Position)
{
    // A mark placed at the int range's end (its point's value far off the axis) keeps its
    // sides there: the frame, shadow and emboss widen it without wrapping.
    TRect r = Position.Bounds();
    TCustomTextShape* shape = MarkItem(Index);
    // A transparent shape adds neither frame nor shadow to its bounds.
    if (!shape->Transparent()) {
        if (shape->Pen()->Visible()) {
            r.Right = SaturatedAdd(r.Right, shape->Pen()->Width());
            r.Bottom = SaturatedAdd(r.Bottom, shape->Pen()->Width());
        }
        TDuzShadow* s = shape->Shadow();
        if (s->Visible()) {
            if (s->HorizSize() > 0)
                r.Right = SaturatedAdd(r.Right, s->HorizSize());
            else
                r.Left = SaturatedSub(r.Left, s->HorizSize());
            if (s->VertSize() > 0)
                r.Bottom = SaturatedAdd(r.Bottom, s->VertSize());
            else
                r.Top = SaturatedSub(r.Top, s->VertSize());
        }
    }
    if (HasEmboss() && Emboss()->Visible()) {
        TDuzEmboss* e = Emboss();
        if (e->HorizSize() > 0)
            r.Left = SaturatedAdd(r.Left, e->HorizSize());
        else
            r.Right = SaturatedSub(r.Right, e->HorizSize());
        if (e->VertSize() > 0)
            r.Top = SaturatedAdd(r.Top, e->VertSize());
        else
            r.Bottom = SaturatedSub(r.Bottom, e->VertSize());
    }
    // Only the corner is projected. Width and height carry over unchanged, so the result is an
    // upright box in 3D too.
    const TPoint lt = ConvertTo2D(Position.ArrowTo, {r.Left, r.Top});
    return {lt.X, lt.Y, SaturatedInt(std::int64_t(lt.X) + r.Right - r.Left),
            SaturatedInt(std::int64_t(lt.Y) + r.Bottom - r.Top)};
}

namespace {
// Edges that merely touch do not count: boxes from 0 to 10 and from 10 to 20 lie side by side
// without overlap.
bool intersects(const TRect& a, const TRect& b)
{
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}
}  // namespace

// The bounds of the marks placed so far in a drawing, in square cells hashed into buckets
// kept from drawing to drawing (nothing is allocated once they have grown). A bound over
// more cells than a long label covers is kept aside and weighed always. Every list holds its
// marks in the order they were placed, so the nearest earlier one is found from its end.
struct TSeriesMarks::TOverlapGrid {
    static constexpr int kCell = 64;
    static constexpr int kBuckets = 1024;
    static constexpr std::int64_t kMaxCells = 64;  // cells a bound may cover in the grid
    struct TPlaced {
        int Index;
        TRect Bounds;
    };
    std::vector<std::vector<TPlaced>> Buckets = std::vector<std::vector<TPlaced>>(kBuckets);
    std::vector<TPlaced> Wide;
    int First = 0, UpTo = 0;  // the marks [First, UpTo) are in
    // The area of the marks drawn so far (each at most the picture's), and how much they
    // may cover.
    std::int64_t Covered = 0;
    std::int64_t MayCover = INT64_MAX;

    // The cells a bound touches: its hull, so that every bound the overlap test can meet
    // shares a cell with it, whichever way round its sides are.
    static void CellsOf(const TRect& R, std::int64_t& X0, std::int64_t& Y0, std::int64_t& X1, std::int64_t& Y1)
    {
        // Rounds down for negative coordinates as well. Plain division rounds towards zero and
        // would put -1 and 1 into cell 0 alike; here -1 and -64 fall into cell -1 and -65 into -2.
        // The 64-bit arithmetic keeps the subtraction from overflowing at the lowest int.
        const auto cell = [](int V) { return V >= 0 ? std::int64_t(V) / kCell : (std::int64_t(V) - kCell + 1) / kCell; };
        X0 = cell(std::min(R.Left, R.Right));
        X1 = cell(std::max(R.Left, R.Right));
        Y0 = cell(std::min(R.Top, R.Bottom));
        Y1 = cell(std::max(R.Top, R.Bottom));
    }
    static bool IsWide(std::int64_t X0, std::int64_t Y0, std::int64_t X1, std::int64_t Y1)
    {
        // A bound of 10 by 6 cells covers 60 and goes into the grid, while one of 9 by 8 covers 72
        // and is kept aside.
        return X1 - X0 >= kMaxCells || Y1 - Y0 >= kMaxCells || (X1 - X0 + 1) * (Y1 - Y0 + 1) > kMaxCells;
    }
    static std::size_t Bucket(std::int64_t X, std::int64_t Y)
    {
        // Different cells may share a bucket. That costs extra comparisons but gives no wrong
        // answer, because the lookup tests the bounds themselves.
        const std::uint64_t h = std::uint64_t(X) * 0x9E3779B97F4A7C15ull ^ std::uint64_t(Y) * 0xC2B2AE3D27D4EB4Full;
        return std::size_t((h >> 32) % kBuckets);
    }
    void Reset(int AFirst)
    {
        // Clearing the inner lists keeps their memory for the next filling. Covered is left alone,
        // because the grid may be reset in the middle of a drawing whose total must go on
        // counting; KeepBounds sets it to zero.
        for (auto& b : Buckets)
            b.clear();
        Wide.clear();
        First = UpTo = AFirst;
    }
    void Add(int Index, const TRect& R)
    {
        std::int64_t x0, y0, x1, y1;
        CellsOf(R, x0, y0, x1, y1);
        if (IsWide(x0, y0, x1, y1)) {
            Wide.push_back({Index, R});
            return;
        }
        // The mark is entered in each cell it touches, so a lookup may meet it several times. That
        // does no harm, as the search keeps just the highest index.
        for (std::int64_t y = y0; y <= y1; ++y)
            for (std::int64_t x = x0; x <= x1; ++x)
                Buckets[Bucket(x, y)].push_back({Index, R});
    }
};

// Called with true before a drawing and with false after it. Both calls discard the kept bounds
// and empty the grid, so nothing measured in one drawing is used in the next.
void TSeriesMarks::KeepBounds(bool Keep)
{
    FKeepBounds = Keep;
    FKeptBounds.clear();
    if (Keep && !FGrid)
        FGrid = std::make_unique<TOverlapGrid>();
    if (FGrid) {
        FGrid->Reset(0);
        FGrid->Covered = 0;
        // The picture: what the panel draws into, else the panel; without one, no bound.
        const TCustomDuzPanel* chart = ParentChart();
        const TRect b = chart ? chart->ChartBounds() : TRect{};
        std::int64_t picture = (std::int64_t(b.Right) - b.Left) * (std::int64_t(b.Bottom) - b.Top);
        if (chart && picture <= 0)
            picture = std::int64_t(chart->Width()) * chart->Height();
        // The budget is the picture's area times kMarksCover. Without a known size it is the
        // largest value of the type, which amounts to no limit.
        FGrid->MayCover = picture > 0 ? picture * kMarksCover : INT64_MAX;
    }
    // The answer is dropped: the grid has just been emptied, so changes made before this moment do
    // not concern it.
    FPositions.TakeChangedFrom();
}

bool TSeriesMarks::CoverSpent() const
{
    // Outside a kept drawing there is no budget, and the answer is false.
    return FKeepBounds && FGrid && FGrid->Covered >= FGrid->MayCover;
}

TRect TSeriesMarks::KeptTotalBounds(int Index, const TSeriesMarkPosition& Position)
{
    // Without a kept drawing the bounds are worked out directly and nothing is stored.
    if (!FKeepBounds || Index < 0)
        return TotalBounds(Index, Position);
    if (std::size_t(Index) >= FKeptBounds.size())
        FKeptBounds.resize(std::size_t(Index) + 1);
    TKeptBounds& k = FKeptBounds[std::size_t(Index)];
    // A stored place changes when its mark is placed again: worked out anew then.
    if (!k.Valid || k.LeftTop != Position.LeftTop || k.ArrowTo != Position.ArrowTo || k.Width != Position.Width
        || k.Height != Position.Height) {
        k.LeftTop = Position.LeftTop;
        k.ArrowTo = Position.ArrowTo;
        k.Width = Position.Width;
        k.Height = Position.Height;
        k.Total = TotalBounds(Index, Position);
        k.Valid = true;
    }
    return k.Total;
}

// Each earlier mark below Below, from the nearest back, that the mark's bounds R meet moves
// the mark out of its way; false when it still meets it.
bool TSeriesMarks::AntiOverlapFrom(int First, int Below, int Index, TSeriesMarkPosition& Position, TRect R)
{
    for (int j = Below - 1; j >= First; --j) {
        TSeriesMarkPosition* other = FPositions.Get(j);
        if (!other)
            continue;
        const TRect r2 = KeptTotalBounds(j, *other);
        if (!intersects(R, r2))
            continue;
        // The series decides how far the mark moves. Without a series the shift is zero, so a mark
        // that meets another one is refused.
        const TPoint p = FSeries ? FSeries->MarkOverlap(Index, R, r2) : TPoint{};
        Position.Offset(p);
        // The bounds move along with the position, so that the next earlier mark is weighed
        // against the new place. Marks already passed are not tested again.
        R = {R.Left + p.X, R.Top + p.Y, R.Right + p.X, R.Bottom + p.Y};
        if (intersects(R, r2))
            return false;
    }
    return true;
}

bool TSeriesMarks::AntiOverlap(int First, int Index, TSeriesMarkPosition& Position)
{
    // The first visible mark has none before it.
    if (Index <= First)
        return true;
    // Outside a kept drawing there is no grid, and the earlier marks are compared one by one.
    if (!FKeepBounds || !FGrid)
        return AntiOverlapFrom(First, Index, Index, Position, TotalBounds(Index, Position));
    // The same as weighing every earlier mark: the nearest earlier one the bounds meet is
    // the highest index among those in the cells the bounds touch.
    TOverlapGrid& grid = *FGrid;
    const int changed = FPositions.TakeChangedFrom();
    // The grid stays valid while the drawing moves forward. Mark 12 leaves UpTo at 12 and is
    // stored after this check, so the change reported at 12 costs nothing. A change at 11 or
    // lower, a step backwards or another first mark makes the entered bounds stale and starts the
    // grid again.
    if (grid.First != First || Index < grid.UpTo || changed < grid.UpTo)
        grid.Reset(First);
    // Enters the marks placed since the last call, up to but not including Index, which is still
    // looking for its place. Marks without a stored position are passed over.
    for (; grid.UpTo < Index; ++grid.UpTo)
        if (TSeriesMarkPosition* other = FPositions.Get(grid.UpTo))
            grid.Add(grid.UpTo, KeptTotalBounds(grid.UpTo, *other));
    TRect r = TotalBounds(Index, Position);
    int below = Index;  // marks below this index are still to weigh
    for (;;) {
        std::int64_t x0, y0, x1, y1;
        TOverlapGrid::CellsOf(r, x0, y0, x1, y1);
        if (TOverlapGrid::IsWide(x0, y0, x1, y1))  // a bound this large weighs the rest one by one
            return AntiOverlapFrom(First, below, Index, Position, r);
        int nearest = -1;
        TRect nearestBounds{};
        // From the end: the first met below `below` is the nearest of the list.
        const auto weigh = [&](const std::vector<TOverlapGrid::TPlaced>& Placed) {
            // The list is in order of placing, so the walk can stop as soon as the index is no
            // higher than the nearest mark found in another list.
            for (auto p = Placed.rbegin(); p != Placed.rend() && p->Index > nearest; ++p)
                if (p->Index < below && intersects(r, p->Bounds)) {
                    nearest = p->Index;
                    nearestBounds = p->Bounds;
                    return;
                }
        };
        weigh(grid.Wide);
        for (std::int64_t y = y0; y <= y1; ++y)
            for (std::int64_t x = x0; x <= x1; ++x)
                weigh(grid.Buckets[TOverlapGrid::Bucket(x, y)]);
        if (nearest < 0)
            return true;
        const TPoint p = FSeries ? FSeries->MarkOverlap(Index, r, nearestBounds) : TPoint{};
        Position.Offset(p);
        r = {r.Left + p.X, r.Top + p.Y, r.Right + p.X, r.Bottom + p.Y};
        if (intersects(r, nearestBounds))
            return false;
        // Goes on strictly below the mark just dealt with. This matches the walk in
        // AntiOverlapFrom and guarantees that the loop ends.
        below = nearest;
    }
}

void TSeriesMarks::DrawCallout(TColor AColor, const TSeriesMarkPosition& Position)
{
    // FCallout has to exist here; DrawItem tests it before the call. A callout with both its body
    // and its arrow hidden opens no blending.
    if (!FCallout->Visible() && !FCallout->Arrow()->Visible())
        return;
    TCustomDuzPanel* chart = ParentChart();
    if (!chart || !chart->Canvas())
        return;
    TCanvas3D* canvas = chart->Canvas();
    TDuzBlend* blend = nullptr;
    if (FCallout->Transparency() != 0) {
        // A canvas without alpha support is given the area to blend, spanned by the two ends of
        // the arrow; the other kind gets an empty rectangle.
        const TRect r = canvas->SupportsAlpha() ? TRect{} : OrientRectangle(Position.ArrowFrom.X, Position.ArrowFrom.Y,
                                                                              Position.ArrowTo.X, Position.ArrowTo.Y);
        blend = canvas->BeginBlending(r, FCallout->Transparency());
    }
    FCallout->Draw(AColor, Position.ArrowFrom, Position.MidPoint, Position.ArrowTo, ZPosition, Position.HasMid);
    if (blend)
        canvas->EndBlending(blend);
}

void TSeriesMarks::DrawItem(TCustomTextShape* Shape, TColor AColor, const QString& Text,
                            TSeriesMarkPosition& Position)
{
    TCustomDuzPanel* chart = ParentChart();
    if (!chart || !chart->Canvas())
        return;
    // The callout comes first, so that the mark's box lies over the end of the arrow.
    if (FCallout)
        DrawCallout(AColor, Position);
    // Writes the projected corner back into the caller's position. Passing the same position
    // through here again would shift it twice.
    Position.LeftTop = ConvertTo2D(Position.ArrowTo, Position.LeftTop);
    TRect r = Position.Bounds();
    if (Position.Custom) {
        const TRect b = chart->ChartBounds();
        r = {r.Left + b.Left, r.Top + b.Top, r.Right + b.Left, r.Bottom + b.Top};
    }
    Shape->Shadow()->SetClip(FClip);
    if (Shape->HasEmboss())
        Shape->Emboss()->SetClip(FClip);
    // Shape may be the marks themselves, so the series colour is lent to its font for this mark
    // and taken back below.
    const TColor savedFont = Shape->Font()->Color();
    if (FFontSeriesColor)
        Shape->Font()->SetColor(AColor);
    Shape->ShapeBounds = r;
    const QString savedText = Shape->Text();
    // An own text is already in the item and is left alone. Otherwise the computed text is lent to
    // the shape for the drawing, and the former text is put back afterwards.
    const bool customText = dynamic_cast<TMarksItem*>(Shape) && static_cast<TMarksItem*>(Shape)->ICustomText;
    if (!customText)
        Shape->TCustomTextShape::SetText(Text);
    // Whole turns drop out while the sign remains: 450 becomes 90 and -90 stays -90.
    const int angle = FAngle % 360;
    // With a visible tail the shape gets the outline that includes it, built from the final bounds
    // and the direction of the arrow.
    if (FTail && FTail->Visible())
        Shape->Draw(chart, r, FTail->GetPoints(r, Position.ArrowFrom, Position.ArrowTo), angle, ZPosition);
    else
        Shape->Draw(chart, r, angle, ZPosition);
    if (!customText)
        Shape->TCustomTextShape::SetText(savedText);
    if (FFontSeriesColor)
        Shape->Font()->SetColor(savedFont);
    if (FSymbol && FSymbol->ShouldDraw()) {
        FSymbol->SetColor(AColor);
        FSymbol->SetTransparent(false);
        const int h = chart->Canvas()->TextHeight(QStringLiteral("W"));
        const int b = Shape->Pen()->Width() / 2 + FSymbol->Pen()->Width() / 2;
        // The symbol sits inside the left end of the mark and is sized by the text height. With
        // pens 1 wide b is 0, so a text height of 16 gives a square from (4, 3) to (15, 14)
        // relative to the mark's corner.
        FSymbol->ShapeBounds = {r.Left + b + 4, r.Top + b + 3, r.Left + 2 * b + h - 1, r.Top + 2 * b + h - 2};
        FSymbol->Draw(chart, FSymbol->ShapeBounds, angle, ZPosition);
    }
}

void TSeriesMarks::InternalDraw(int Index, TColor AColor, const QString& Text, TSeriesMarkPosition& Position)
{
    // Comes before the tests below, so a position is stored for a mark that ends up undrawn, and a
    // custom place can bring a mark back within reach.
    UsePosition(Index, Position);
    if (!Position.WithinReach() || CoverSpent())
        return;
    // Thousands of long marks lying over one another each cost their text, frame and
    // shadow by their size on every repaint: what they cover is counted, each at most the
    // picture once.
    if (FKeepBounds && FGrid) {
        const TRect r = Position.Bounds();
        const std::int64_t area = (std::int64_t(r.Right) - r.Left) * (std::int64_t(r.Bottom) - r.Top);
        // MayCover divided by kMarksCover gives the picture's area again, the most a single mark
        // may add. Bounds with reversed sides would give a negative area and count as 0.
        FGrid->Covered += std::clamp<std::int64_t>(area, 0, FGrid->MayCover / kMarksCover);
    }
    TCustomTextShape* shape = MarkItem(Index);
    TCustomDuzPanel* chart = ParentChart();
    const bool hover = FSeries && FSeries->HoverEnabled() && FSeries->Selected()->HoverIndex() == Index;
    std::unique_ptr<TDuzFont> savedFont;
    // The shape may be shared by many points, so its whole font is copied and put back at the end;
    // otherwise the hover colour and style would spread to the marks drawn next.
    if (hover) {
        savedFont = std::make_unique<TDuzFont>();
        savedFont->Assign(shape->Font());
        shape->Font()->SetColor(FSeries->Selected()->Hover()->Font()->Color());
        shape->Font()->SetStyle(FSeries->Selected()->Hover()->Font()->Style());
    }
    TDuzPicture* picture = nullptr;
    if (FUseImages != miNone && FSeries && FSeries->HasPictures())
        picture = FSeries->Pictures()->Get(Index);
    // The picture fills the mark's bounds and takes the place of text, frame and callout alike, as
    // DrawItem is not called.
    if (picture && picture->Valid() && FUseImages == miOnly) {
        if (chart && chart->Canvas())
            chart->Canvas()->StretchDraw(Position.Bounds(), picture->Filtered());
    } else if (picture && picture->Valid() && FSymbol && FSymbol->Visible()) {
        // The point's picture is shown through the shared symbol. Its pen, brush and own picture
        // are remembered here and put back after the drawing, so that the next point does not
        // inherit them.
        const bool penVisible = FSymbol->Pen()->Visible();
        const TBrushStyle brushStyle = FSymbol->Brush()->Style();
        std::unique_ptr<TBackImage> ownPicture;
        if (FSymbol->HasPicture()) {
            ownPicture = std::make_unique<TBackImage>();
            ownPicture->Assign(FSymbol->Picture());
        }
        FSymbol->Picture()->Assign(picture);
        FSymbol->Pen()->SetVisible(false);
        FSymbol->Brush()->SetStyle(bsClear);
        DrawItem(shape, AColor, Text, Position);
        FSymbol->Pen()->SetVisible(penVisible);
        FSymbol->Brush()->SetStyle(brushStyle);
        // ownPicture is null when the symbol had no picture before, and that null is then what
        // goes back.
        FSymbol->SetPicture(ownPicture.get());
    } else {
        DrawItem(shape, AColor, Text, Position);
    }
    if (savedFont)
        shape->Font()->Assign(savedFont.get());
}

// --- what the marks do for their series ------------------------------------------------------

void TSeriesPartFree::operator()(TSeriesMarks* Part) const
{
    // TSeriesMarks is a complete type here, which delete needs to run the destructor. Holders
    // elsewhere can manage with its name alone.
    delete Part;
}

TSeriesMarks* MakeSeriesMarks(TChartSeries* Series)
{
    // The caller owns the result; TSeriesPartFree is the matching way to delete it.
    return new TSeriesMarks(Series);
}

TCustomTextShape* SeriesMarksShape(TSeriesMarks* Marks)
{
    // The conversion to the base class needs the full class too, which is why so short a function
    // stands here.
    return Marks;
}

const TCustomTextShape* SeriesMarksShape(const TSeriesMarks* Marks)
{
    return Marks;
}

void PublishSeriesMarks(TPublisher::Builder<TChartSeries>& Builder)
{
    Builder.Object<TSeriesMarks>("Marks", &TChartSeries::Marks, &TChartSeries::SetMarks);
}

void SeriesMarksDelete(TSeriesMarks* Marks, int Index)
{
    Marks->Delete(Index);
}

void SeriesMarksDeletePositions(TSeriesMarks* Marks, int Start, int Quantity)
{
    // Positions alone are removed; the items with the points' own formats remain, unlike in
    // SeriesMarksDelete.
    Marks->Positions().DeleteMany(Start, Quantity);
}

void SeriesMarksClear(TSeriesMarks* Marks)
{
    Marks->Clear();
}

void SeriesMarksSetZPosition(TSeriesMarks* Marks, int Z)
{
    Marks->ZPosition = Z;
}

bool SeriesMarksSoftClip(const TSeriesMarks* Marks)
{
    return Marks->SoftClip();
}

void SeriesMarksForGallery(TSeriesMarks* Marks)
{
    Marks->SetVisible(false);
    Marks->Font()->SetSize(7);
    // Callout() creates the callout when there is none, so the marks have one after this call.
    Marks->Callout()->SetLength(4);
    Marks->SetDrawEvery(2);
}

namespace {
// A value as FormatFloat writes it in the program's settings. Marks show a few values
// many times over: the texts of the last ones are kept (per thread), found by the value,
// the format and the two separators, all a number's text depends on.
QString markValueText(const QString& Format, double Value)
{
    struct Kept {
        QString format;
        std::uint64_t bits = 0;
        QChar decimal, thousands;
        QString text;
        bool used = false;
    };
    constexpr int kSlots = 64;  // 32 pairs: the top five bits of a product below
    thread_local std::array<Kept, kSlots> kept;
    const TFormatSettings& fs = FormatSettings();
    std::uint64_t bits = 0;
    // The value is compared by its bits and not with ==. A NaN therefore finds its kept text
    // again, and 0.0 and -0.0 have separate entries.
    std::memcpy(&bits, &Value, sizeof bits);
    // The product's top bits, which all of the value's bits reach (whole numbers have
    // their low bits clear). Two places for each: two values sharing them both stay.
    const std::size_t slot = std::size_t((bits * 0x9E3779B97F4A7C15ull) >> 59) * 2;
    // slot is an even number from 0 to 62, so slot + 1 is still within the 64 places.
    for (std::size_t i = slot; i < slot + 2; ++i) {
        const Kept& k = kept[i];
        if (k.used && k.bits == bits && k.decimal == fs.DecimalSeparator && k.thousands == fs.ThousandSeparator &&
            k.format == Format)
            return k.text;
    }
    thread_local std::size_t turn = 0;
    // One counter serves all the pairs and picks the place to overwrite by turns, so the replaced
    // text is not necessarily the older of its pair.
    Kept& k = kept[slot + (turn++ & 1)];
    k.text = FormatFloat(Format, Value, fs);
    k.format = Format;
    k.bits = bits;
    k.decimal = fs.DecimalSeparator;
    k.thousands = fs.ThousandSeparator;
    k.used = true;
    return k.text;
}
}  // namespace

QString SeriesMarkTextStyle(TChartSeries* S, bool MultiLine, int ValueIndex, TSeriesMarksStyle Style)
{
    const QString sep = MultiLine ? QString(DuzLineSeparator) : QStringLiteral(" ");
    const QString value = markValueText(S->ValueFormat(), S->GetMarkValue(ValueIndex));
    const QString label = S->GetMarkLabel(ValueIndex);
    // Styles built on the label fall back to the value for a point without one, so such a mark is
    // not left blank.
    const QString labelOrValue = label.isEmpty() ? value : label;
    auto xText = [&] {
        const double x = S->NotMandatoryValueList()->GetValue(ValueIndex);
        TChartAxis* h = S->GetHorizAxis();
        TSeriesHost* host = S->Host();
        // With an axis and a host the X value reads as it does on the axis, for instance as a
        // date. Otherwise it is written with the series' value format.
        return h && host ? host->HostAxisLabel(h, x) : FormatFloat(S->ValueFormat(), x);
    };
    switch (Style) {
    case smsValue: return value;
    case smsPercent: return SeriesMarkPercent(S, ValueIndex, false, MultiLine);
    case smsLabel: return label;
    case smsLabelPercent: return labelOrValue + sep + SeriesMarkPercent(S, ValueIndex, false, MultiLine);
    // A label "Apples" with the value 12 gives "Apples 12". Without a label the value stands once
    // and is not repeated.
    case smsLabelValue: return label.isEmpty() ? value : label + sep + value;
    case smsLegend: {
        TSeriesHost* chart = S->Host();
        QString text = chart ? chart->FormattedValueLegend(S, ValueIndex) : QString();
        // On a single line the legend's column separators become blanks.
        if (!MultiLine)
            text.replace(DuzColumnSeparator, QLatin1Char(' '));
        return text;
    }
    case smsPercentTotal: return SeriesMarkPercent(S, ValueIndex, true, MultiLine);
    case smsLabelPercentTotal: return labelOrValue + sep + SeriesMarkPercent(S, ValueIndex, true, MultiLine);
    case smsXValue: return xText();
    case smsXY: return xText() + sep + value;
    case smsSeriesTitle: return SeriesTitleOrName(S);
    case smsPointIndex: return QString::number(ValueIndex);
    case smsPercentRelative: {
        // The first point is the measure and counts as 100, even when its value is 0. With values
        // 50 and 75 the second point shows 150. If the first value is 0 the others show 0, which
        // avoids the division.
        double p = 100;
        if (ValueIndex != 0) {
            const double first = S->GetMarkValue(0);
            p = first == 0 ? 0 : S->GetMarkValue(ValueIndex) * 100 / first;
        }
        return FormatFloat(S->PercentFormat(), p);
    }
    case smsLabelPercentValue:
        return labelOrValue + sep + SeriesMarkPercent(S, ValueIndex, false, MultiLine) + sep + value;
    case smsLabelOrValue: return labelOrValue;
    }
    // Reached for a style value outside the enum, which is then treated like smsLabelOrValue.
    return labelOrValue;
}

QString SeriesMarkText(TChartSeries* S, int ValueIndex)
{
    TSeriesMarks* marks = S->Marks();
    // The flag decides and not the text, so an own text that is empty still takes precedence over
    // the computed one.
    if (TMarksItem* item = marks->Items().InternalGet(ValueIndex); item && item->ICustomText)
        return item->CustomText();
    return S->GetMarkTextStyle(marks->MultiLine(), ValueIndex, marks->Style());
}

void SeriesCalculateMarkPosition(TChartSeries* S, TCustomTextShape* Shape, const QString& Text, int X, int Y,
                                 TSeriesMarkPosition& Position)
{
    TSeriesMarks* marks = S->Marks();
    // The text has to be in the shape before CalcBounds, which derives the size from it.
    Shape->SetText(Text);
    if (S->ParentChart())
        Shape->CalcBounds(S->ParentPanel());
    int w = Shape->Width();
    const int h = Shape->Height();
    int h2 = h;
    if (marks->HasSymbol() && marks->Symbol()->ShouldDraw()) {
        // Makes room for a square symbol beside the text. A text box of 60 by 20 becomes 76 wide;
        // a symbol pen of width 2 adds 2 more each way, giving 78 by 22.
        w += h - 4;
        const int pw = marks->Symbol()->Pen()->Width();
        if (pw >= 2) {
            w += pw;
            h2 = h + pw;
        }
    }
    Position.Width = w;
    Position.Height = h2;
    // Set before MoveTo, which takes the symbol's width and height from the shape and moves it
    // into the mark.
    if (marks->HasSymbol())
        marks->Symbol()->ShapeBounds = {0, 0, h, h};
    marks->Positions().MoveTo(Position, X, Y);
}

void SeriesDrawMark(TChartSeries* S, int ValueIndex, const QString& St, TSeriesMarkPosition* APosition)
{
    if (!APosition)
        return;
    TSeriesMarks* marks = S->Marks();
    // A mark that still meets an earlier one after moving is left out. A position out of reach
    // skips this check but goes on, because InternalDraw may replace it with a custom place.
    if (marks->AutoPosition() && APosition->WithinReach()
        && !marks->AntiOverlap(S->FirstVisibleIndex, ValueIndex, *APosition))
        return;
    marks->InternalDraw(ValueIndex, S->GetValueColor(ValueIndex), St, *APosition);
}

void SeriesDrawMarks(TChartSeries* S)
{
    TCustomDuzPanel* chart = S->ParentChart() ? S->ParentPanel() : nullptr;
    if (!chart || !chart->Canvas())
        return;
    TCanvas3D* canvas = chart->Canvas();
    TSeriesMarks* marks = S->Marks();
    TDuzBlend* blend = nullptr;
    if (marks->UseSeriesTransparency() && S->Transparency() > 0)
        blend = canvas->BeginBlending(TRect{}, S->Transparency());
    // A negative first index means that no point is visible.
    if (S->FirstVisibleIndex >= 0) {
        // Each mark is weighed against all placed before it: their bounds are kept.
        struct KeepBounds {
            // The destructor ends the keeping on each way out of this block, an exception
            // included, so the bounds cannot be taken up by a later drawing.
            TSeriesMarks* Marks;
            explicit KeepBounds(TSeriesMarks* M) : Marks(M) { Marks->KeepBounds(true); }
            ~KeepBounds() { Marks->KeepBounds(false); }
        } keep(marks);
        TSeriesMarkPosition position;
        const int every = marks->CalcEvery();
        const int last = std::min(S->LastVisibleIndex, S->Count() - 1);
        // Checked before each point: once the marks have covered their budget, the remaining ones
        // are not even measured.
        for (int v = S->FirstVisibleIndex; v <= last && !marks->CoverSpent(); ++v) {
            // Thinning goes by the point's own index and not by its place in the view. With an
            // interval of 3 and a first visible point 4, marks appear at 6, 9 and 12, so scrolling
            // does not change which points are marked.
            if (v % every != 0 || !S->CanDrawMark(v))
                continue;
            const QString text = S->GetMarkText(v);
            if (text.isEmpty())
                continue;
            TCustomTextShape* shape = marks->MarkItem(v);
            if (!shape->Visible())
                continue;
            // Child shapes are shared by the marks too, so their texts are renewed for this point
            // before the mark is measured and drawn.
            if (TDuzShapes* children = marks->Children())
                for (int i = 0; i < children->Count(); ++i)
                    if (auto* child = dynamic_cast<TSeriesMarkShape*>(children->Items(i)->Shape()))
                        child->SetText(S->GetMarkTextStyle(marks->MultiLine(), v, child->Style()));
            // The hovered point's mark is measured with the hover font's style.
            std::unique_ptr<TDuzFont> savedFont;
            if (S->HoverEnabled() && S->Selected()->HoverIndex() == v) {
                savedFont = std::make_unique<TDuzFont>();
                savedFont->Assign(shape->Font());
                shape->Font()->SetStyle(S->Selected()->Hover()->Font()->Style());
            }
            // Starts from an empty position, so that a middle point or flag of the previous mark
            // does not carry over.
            position = TSeriesMarkPosition{};
            S->CalculateMarkPosition(shape, text, S->CalcXPos(v), S->CalcYPos(v), position);
            // Put back before drawing, because InternalDraw saves the font and applies the hover
            // style itself.
            if (savedFont)
                shape->Font()->Assign(savedFont.get());
            // On a canvas that supports ids, the output of one mark is grouped under its point
            // index.
            if (canvas->SupportsID)
                canvas->BeginEntity(QString::number(v), nullptr, nullptr);
            S->DrawMark(v, text, &position);
            if (canvas->SupportsID)
                canvas->EndEntity();
        }
    }
    if (blend)
        canvas->EndBlending(blend);
}


}  // namespace duz
