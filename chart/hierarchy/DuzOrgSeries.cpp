/*
 * Lays out and draws an organisation chart from a flat list of points. A point's X value is the
 * index of its superior, -1 for a root, and its label is the node's text; a parallel collection
 * holds one item per point with its box and, if wanted, its own format. Other nodes share the
 * series' format, which borrows each one's text and bounds while measuring or drawing. A paint
 * measures the nodes, builds the visible tree once and draws it row by row from the roots. Adding,
 * deleting, swapping and loading must keep points and items in step, since they are matched by
 * index.
 */
#include "chart/hierarchy/DuzOrgSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/DuzRandom.h"
#include "chart/series/SeriesHover.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace duz {

const TEnumType TOrgLineStyleType{"TOrgLineStyle", {"lsSquared", "lsDiagonal"}};

// --- node format --------------------------------------------------------------------------------

void TOrgShape::Publish(TPublisher& p)
{
    using P = TOrgShape;
    auto b = p.For<P>();
    b.Boolean("CustomPosition", &P::CustomPosition, &P::SetCustomPosition).Default(1);
    // Left out at the values this format starts with, which a tree map's differ from.
    b.Enum("TextAlignment", TAlignmentType, &P::TextAlignment, &P::SetTextAlign)
        .NoDefault()
        .StoredBy<P>([](const P& o) { return o.TextAlignment() != o.DefaultTextAlignment(); });
    // Compared with the instance's own default and not a constant, so a format set up through
    // SetDefaults is stored only where it was changed afterwards.
    b.Integer("RoundSize", &P::RoundSize, &P::SetRoundSize).NoDefault().StoredBy<P>([](const P& o) {
        return o.RoundSize() != o.DefaultRoundSize;
    });
    b.Enum("ShapeStyle", TChartObjectShapeStyleType, &P::ShapeStyle, &P::SetShapeStyle)
        .NoDefault()
        .StoredBy<P>([](const P& o) { return o.ShapeStyle() != o.DefaultShapeStyle; });
    // Position and text are not saved with a format: the layout sets the one, and the other is the
    // label of the node's point.
    b.Integer("Left", &P::Left, &P::SetLeft).NeverStored();
    b.Integer("Top", &P::Top, &P::SetTop).NeverStored();
    b.String("Text", &P::Text, &P::SetText).NeverStored();
}
DUZ_IMPLEMENT_CLASS(TOrgShape, TTextShape)

TOrgShape::TOrgShape(TCustomDuzPanel* AOwner) : TTextShape(AOwner)
{
    SetCustomPosition(true);
    DefaultCustom = true;
    InitTextAlignment(taCenter);
}

void TOrgShape::Assign(const TPersistent* Source)
{
    // The default alignment is taken over before the base copies the rest, so that the source's
    // actual alignment, copied afterwards, is the one that stays.
    if (const auto* s = dynamic_cast<const TOrgShape*>(Source))
        InitTextAlignment(s->DefaultTextAlignment());
    TTextShape::Assign(Source);
    if (const auto* s = dynamic_cast<const TOrgShape*>(Source)) {
        DefaultShapeStyle = s->DefaultShapeStyle;
        DefaultRoundSize = s->DefaultRoundSize;
    }
}

// Sets the defaults together with the current values; with the defaults alone, an untouched format
// would count as changed and be written out.
void TOrgShape::SetDefaults(TChartObjectShapeStyle AStyle, int ARoundSize)
{
    DefaultShapeStyle = AStyle;
    DefaultRoundSize = ARoundSize;
    SetShapeStyle(AStyle);
    SetRoundSize(ARoundSize);
}

void TOrgShape::Repaint()
{
    // A format that belongs to a series repaints through it; IOwner is null for a format that
    // stands alone.
    if (IOwner)
        IOwner->Repaint();
    else
        TTextShape::Repaint();
}

// --- items --------------------------------------------------------------------------------------

void TOrgItem::Publish(TPublisher& p)
{
    using P = TOrgItem;
    auto b = p.For<P>();
    // Reading the property through Format() would create a format, so whether to store it is
    // decided by HasFormat.
    b.Object<TOrgShape>("Format", [](P& o) { return o.Format(); }, &P::SetFormat)
        .StoredBy<P>([](const P& o) { return o.HasFormat(); });
    // These four are views on the layout and on the series' points, so saving them here would
    // store the same data twice.
    b.Integer("Height", &P::Height, &P::SetHeight).NeverStored();
    b.Integer("Superior", &P::Superior, &P::SetSuperior).NeverStored();
    b.String("Text", &P::Text, &P::SetText).NeverStored();
    b.Integer("Width", &P::Width, &P::SetWidth).NeverStored();
}
DUZ_IMPLEMENT_CLASS(TOrgItem, TCollectionItem)

TOrgItem::TOrgItem(TCollection* Collection) : TCollectionItem(Collection) {}
TOrgItem::~TOrgItem() = default;

TCustomOrgSeries* TOrgItem::Series() const
{
    // Null when the item sits in no collection or in one of another kind; the methods below all
    // allow for that.
    const auto* c = dynamic_cast<const TOrgItemCollection*>(Collection());
    return c ? c->Series() : nullptr;
}

// The format to draw with: the node's own, or else the one shared by the series. Use this for
// looking, as Format() creates a format. A change made to the shared one affects every node
// without its own.
TOrgShape* TOrgItem::ActiveFormat() const
{
    if (FFormat)
        return FFormat.get();
    TCustomOrgSeries* s = Series();
    return s ? s->Format() : nullptr;
}

// The first call gives the node its own copy of the series' format. From then on, changes to the
// series' format no longer reach this node, until RemoveFormat puts it back on the shared one.
TOrgShape* TOrgItem::Format()
{
    if (!FFormat) {
        TCustomOrgSeries* s = Series();
        FFormat = std::make_unique<TOrgShape>(s ? s->ParentChart() : nullptr);
        if (s) {
            FFormat->Assign(s->Format());
            FFormat->IOwner = s;
            FFormat->SetParent(s->ParentChart());
        }
        // The box already laid out is carried over, so the new format starts with the node's place
        // and size.
        FFormat->ShapeBounds = ShapeBounds;
    }
    return FFormat.get();
}

void TOrgItem::SetFormat(const TOrgShape* Value)
{
    // Null means back to the shared format.
    if (!Value) {
        RemoveFormat();
        return;
    }
    Format()->Assign(Value);
    FFormat->SetText(Text());
}

void TOrgItem::RemoveFormat()
{
    if (!FFormat)
        return;
    FFormat.reset();
    if (TCustomOrgSeries* s = Series())
        s->Repaint();
}

void TOrgItem::Assign(const TPersistent* Source)
{
    const auto* s = dynamic_cast<const TOrgItem*>(Source);
    if (!s) {
        TCollectionItem::Assign(Source);
        return;
    }
    // Only the format is copied. Superior and text live in the series' points and are copied with
    // them; a source without its own format takes this item's away too.
    if (s->FFormat)
        Format()->Assign(s->FFormat.get());
    else
        FFormat.reset();
}

void TOrgItem::SetHeight(int Value)
{
    // The top edge stays and the bottom moves: with Top at 30, a height of 40 puts Bottom at 70.
    ShapeBounds.Bottom = ShapeBounds.Top + Value;
    if (TCustomOrgSeries* s = Series())
        s->Repaint();
}

void TOrgItem::SetWidth(int Value)
{
    ShapeBounds.Right = ShapeBounds.Left + Value;
    if (TCustomOrgSeries* s = Series())
        s->Repaint();
}

int TOrgItem::Superior() const
{
    // -1 stands for a root, but is also the answer for an item without a series or without a
    // point.
    TCustomOrgSeries* s = Series();
    return s ? s->SuperiorOf(Index()) : -1;
}

void TOrgItem::SetSuperior(int Value)
{
    // The superior is stored as the point's X value. An item may have no point yet, for instance
    // while loading, and then nothing is set.
    TCustomOrgSeries* s = Series();
    if (s && Index() < s->Count())
        s->SetXValue(Index(), Value);
}

QString TOrgItem::Text() const
{
    TCustomOrgSeries* s = Series();
    return s && Index() < s->Count() ? s->GetXLabel(Index()) : QString();
}

void TOrgItem::SetText(const QString& Value)
{
    TCustomOrgSeries* s = Series();
    if (!s || Index() >= s->Count())
        return;
    // The text is the point's label; the item keeps no copy that could go stale.
    s->SetXLabel(Index(), Value);
    s->Repaint();
}

TOrgItem* TOrgItem::Parent() const
{
    TCustomOrgSeries* s = Series();
    const int sup = Superior();
    // Null for a root, and also for a superior index that names no node.
    return s && sup >= 0 && sup < s->NodeCount() ? s->Item(sup) : nullptr;
}

int TOrgItem::Level() const
{
    TCustomOrgSeries* s = Series();
    if (!s)
        return 0;
    // A cycle of superiors would walk forever: stop at a node already seen.
    std::vector<bool> seen(std::size_t(std::max(s->NodeCount(), 1)), false);
    // With nodes 0 and 1 as each other's superior, the level of node 0 is 1: the walk counts node
    // 1 and stops on coming back to 0. A node that is its own superior has level 0.
    int level = 0;
    const int self = Index();
    if (self >= 0 && self < int(seen.size()))
        seen[std::size_t(self)] = true;
    for (const TOrgItem* p = Parent(); p; p = p->Parent()) {
        const int i = p->Index();
        if (seen[std::size_t(i)])
            break;
        seen[std::size_t(i)] = true;
        ++level;
    }
    return level;
}

TOrgItem* TOrgItem::AddChild(const QString& AText)
{
    TCustomOrgSeries* s = Series();
    // The new point is appended with this node's index as its superior, and Add has made its item
    // by the time Item looks it up.
    return s ? s->Item(s->Add(AText, Index())) : nullptr;
}

TOrgItem* TOrgItem::AddBrother(const QString& AText)
{
    TCustomOrgSeries* s = Series();
    // A brother shares the superior, so the brother of a root is another root.
    return s ? s->Item(s->Add(AText, Superior())) : nullptr;
}

DUZ_IMPLEMENT_CLASS(TOrgItemCollection, TOwnedCollection)

TOrgItemCollection::TOrgItemCollection(TCustomOrgSeries* AOwner)
    : TOwnedCollection(AOwner, TOrgItem::StaticClassInfo()), ISeries(AOwner)
{
}

void TSpacing::Publish(TPublisher& p)
{
    auto b = p.For<TSpacing>();
    // Stored only when it differs from the defaults of this instance, which SetDefaults can
    // change.
    b.Integer("Horizontal", &TSpacing::Horizontal, &TSpacing::SetHorizontal)
        .NoDefault()
        .StoredBy<TSpacing>([](const TSpacing& s) { return s.HorizontalStored(); });
    b.Integer("Vertical", &TSpacing::Vertical, &TSpacing::SetVertical)
        .NoDefault()
        .StoredBy<TSpacing>([](const TSpacing& s) { return s.VerticalStored(); });
}
DUZ_IMPLEMENT_CLASS(TSpacing, TPersistent)

void TSpacing::Assign(const TPersistent* Source)
{
    const auto* s = dynamic_cast<const TSpacing*>(Source);
    if (!s) {
        TPersistent::Assign(Source);
        return;
    }
    // The values are copied but not the defaults, so what counts as changed still depends on the
    // target. One repaint covers both.
    FHorizontal = s->FHorizontal;
    FVertical = s->FVertical;
    if (ISeries)
        ISeries->Repaint();
}

void TSpacing::SetDefaults(int AHorizontal, int AVertical)
{
    // The defaults change along with the values, so a fresh spacing does not count as modified.
    IDefaultHorizontal = AHorizontal;
    IDefaultVertical = AVertical;
    SetHorizontal(AHorizontal);
    SetVertical(AVertical);
}

void TSpacing::SetHorizontal(int Value)
{
    if (DuzSetValue(FHorizontal, Value) && ISeries)
        ISeries->Repaint();
}

void TSpacing::SetVertical(int Value)
{
    if (DuzSetValue(FVertical, Value) && ISeries)
        ISeries->Repaint();
}

// --- the base series ----------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TCustomOrgSeries, TChartSeries)

TCustomOrgSeries::TCustomOrgSeries(TComponent* AOwner) : TChartSeries(AOwner)
{
    // The X values are indexes of superiors. Sorting by them would reorder the points and make
    // those very indexes point at the wrong nodes.
    XValues()->SetOrder(loNone);
    CalcVisiblePoints = false;
    FNodes = std::make_unique<TOrgItemCollection>(this);
    FDefault = std::make_unique<TOrgShape>();
    // The shared format has no owner panel here; through IOwner its changes repaint the series,
    // and SetParentChart gives it the panel later.
    FDefault->IOwner = this;
    FSpacing = std::make_unique<TSpacing>(this);
    Pen()->SetEndStyle(esFlat);
    SetShowInLegend(false);
}

TCustomOrgSeries::~TCustomOrgSeries() = default;

void TCustomOrgSeries::Assign(const TPersistent* Source)
{
    // The points go first, because SetItems copies only onto nodes that already exist.
    TChartSeries::Assign(Source);
    if (const auto* s = dynamic_cast<const TCustomOrgSeries*>(Source))
        SetItems(s->Items());
}

void TCustomOrgSeries::AssignFormatting(const TChartSeries* Source)
{
    if (const auto* s = dynamic_cast<const TCustomOrgSeries*>(Source)) {
        FDefault->Assign(s->FDefault.get());
        FSpacing->Assign(s->FSpacing.get());
    }
    TChartSeries::AssignFormatting(Source);
}

void TCustomOrgSeries::SetParentChart(TCustomDuzPanel* Value)
{
    TChartSeries::SetParentChart(Value);
    FDefault->SetParent(Value);
    for (int i = 0; i < FNodes->Count(); ++i)
        if (Item(i)->HasFormat())
            Item(i)->Format()->SetParent(Value);
}

void TCustomOrgSeries::SetFormat(const TOrgShape* Value)
{
    if (Value)
        FDefault->Assign(Value);
}

void TCustomOrgSeries::SetItems(const TOrgItemCollection* Value)
{
    // Assigning the collection to itself does nothing.
    if (!Value || Value == FNodes.get())
        return;
    // Copies item by item up to the shorter count and adds none, as the number of items follows
    // the number of points.
    for (int i = 0; i < std::min(Value->Count(), FNodes->Count()); ++i)
        Item(i)->Assign(Value->Get(i));
}

void TCustomOrgSeries::SetSpacing(const TSpacing* Value)
{
    if (Value)
        FSpacing->Assign(Value);
}

int TCustomOrgSeries::Add(const QString& AText, int ASuperior)
{
    // The superior goes in as X and the running number as Y: a second node under the first becomes
    // the point (0, 1).
    return AddXY(ASuperior, Count(), AText, clDuzColor);
}

int TCustomOrgSeries::AddXY(double AXValue, double AYValue, const QString& ALabel, TColor AColor)
{
    const int result = TChartSeries::AddXY(AXValue, AYValue, ALabel, AColor);
    // Every way of adding a point that ends here gets its item, which keeps item and point at the
    // same index. The loop also makes up for items missing from before.
    while (FNodes->Count() < Count())
        FNodes->Add();
    return result;
}

int TCustomOrgSeries::SuperiorOf(int ValueIndex) const
{
    if (ValueIndex < 0 || ValueIndex >= Count())
        return -1;
    // A value from a file may lie beyond int: it names no node, as any other index
    // that is no point's (and not -1, the mark of a root).
    const double superior = std::nearbyint(GetxValue(ValueIndex));
    // Written as a negated range test so that NaN, which fails every comparison, is caught as
    // well; converting it to int would be undefined.
    if (!(superior >= double(INT_MIN) && superior <= double(INT_MAX)))
        return INT_MIN;
    return int(superior);
}

bool TCustomOrgSeries::NodeVisible(int ValueIndex) const
{
    // A hidden shared format hides every node that has no format of its own.
    const TOrgShape* f = Item(ValueIndex)->ActiveFormat();
    return f && f->Visible();
}

void TCustomOrgSeries::Delete(int ValueIndex)
{
    // An index out of range is passed to the base for its error, before it can be used on the
    // vectors below.
    if (ValueIndex < 0 || ValueIndex >= Count()) {
        TChartSeries::Delete(ValueIndex);  // raises
        return;
    }
    // The whole subtree, each node once even when superiors form a cycle.
    const int n = Count();
    // The children are gathered once, so the search for the subtree does not scan all points again
    // for each node. A node that is its own superior is left out of its own list.
    std::vector<std::vector<int>> children(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const int s = SuperiorOf(i);
        if (s >= 0 && s < n && s != i)
            children[std::size_t(s)].push_back(i);
    }
    std::vector<bool> doomed(std::size_t(n), false);
    // Nodes still to be expanded. Each is marked when it is put in, so it cannot be put in twice.
    std::vector<int> pending{ValueIndex};
    doomed[std::size_t(ValueIndex)] = true;
    while (!pending.empty()) {
        const int v = pending.back();
        pending.pop_back();
        for (int c : children[std::size_t(v)])
            if (!doomed[std::size_t(c)]) {
                doomed[std::size_t(c)] = true;
                pending.push_back(c);
            }
    }
    BeginUpdate();
    // Goes from the highest index down, since removing a point shifts only those above it; the
    // marks for lower indexes stay right.
    for (int v = n - 1; v >= 0; --v) {
        if (!doomed[std::size_t(v)])
            continue;
        TChartSeries::Delete(v);
        // The item goes with its point, or all later items would belong to the wrong nodes.
        if (v < FNodes->Count())
            FNodes->Delete(v);
        // Superiors above the removed index move down with their nodes. With superiors -1, 0, 0,
        // 2, deleting node 1 leaves -1, 0, 2, and the 2 becomes 1, the new index of the old node
        // 2. None of the nodes that stay can refer to v itself, as its children are deleted too.
        for (int i = 0; i < Count(); ++i)
            if (GetxValue(i) > v)
                XValues()->Value[std::size_t(i)] -= 1;
    }
    EndUpdate();
    Repaint();
}

void TCustomOrgSeries::ClearLists()
{
    TChartSeries::ClearLists();
    // While loading, the items may already have been read and must outlive a clearing of the
    // values; Loaded evens out the counts afterwards.
    if (!(ComponentState() & csLoading))
        FNodes->Clear();
}

void TCustomOrgSeries::Loaded()
{
    TChartSeries::Loaded();
    // Items and points are read separately, so their numbers can differ. Surplus items are dropped
    // from the end and missing ones are added without a format.
    while (FNodes->Count() > Count())
        FNodes->Delete(FNodes->Count() - 1);
    while (FNodes->Count() < Count())
        FNodes->Add();
}

void TCustomOrgSeries::SwapValueIndex(int A, int B)
{
    TChartSeries::SwapValueIndex(A, B);
    if (std::max(A, B) >= FNodes->Count() || A == B)
        return;
    // Both items are fetched before either moves, because SetIndex shifts those in between.
    // Swapping 1 and 3 in 0, 1, 2, 3 gives 0, 2, 3, 1 after the first move and 0, 3, 2, 1 after
    // the second.
    TOrgItem* a = Item(A);
    TOrgItem* b = Item(B);
    a->SetIndex(B);
    b->SetIndex(A);
}

std::vector<int> TCustomOrgSeries::GetChilds(int Parent, bool VisibleOnly) const
{
    std::vector<int> result;
    // Parent may be -1, which lists the roots. The result is in index order, which is also the
    // order from left to right in a row.
    for (int i = 0; i < NodeCount(); ++i)
        if (SuperiorOf(i) == Parent && (!VisibleOnly || NodeVisible(i)))
            result.push_back(i);
    return result;
}

// Collects roots and children in one pass, so drawing need not search all nodes for each superior.
// Hidden nodes are left out of Roots and Children but are counted in AllChildCount.
TOrgTree TCustomOrgSeries::BuildTree() const
{
    const int n = NodeCount();
    TOrgTree tree;
    tree.Children.resize(std::size_t(n));
    tree.AllChildCount.assign(std::size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        const int s = SuperiorOf(i);
        if (s >= 0 && s < n)
            ++tree.AllChildCount[std::size_t(s)];
        if (!NodeVisible(i))
            continue;
        // A superior that is neither -1 nor a node's index puts the node in no list, so it is not
        // drawn. The children of a hidden node are listed under it, but no walk from the roots
        // gets there.
        if (s == -1)
            tree.Roots.push_back(i);
        else if (s >= 0 && s < n)
            tree.Children[std::size_t(s)].push_back(i);
    }
    return tree;
}

int TCustomOrgSeries::MaxLevels() const
{
    const TOrgTree tree = BuildTree();
    // Without a visible root there is nothing to walk, even if there are nodes.
    if (tree.Roots.empty())
        return 0;
    // Breadth first from the roots; a node is counted once, so a cycle cannot loop.
    std::vector<bool> seen(tree.Children.size(), false);
    std::vector<int> level = tree.Roots;
    int levels = 0;
    while (!level.empty()) {
        // One round per level: a root with three children, two of which have a child each, takes
        // three rounds and gives 3.
        ++levels;
        std::vector<int> next;
        for (int v : level) {
            seen[std::size_t(v)] = true;
            for (int c : tree.Children[std::size_t(v)])
                if (!seen[std::size_t(c)])
                    next.push_back(c);
        }
        level = std::move(next);
    }
    return levels;
}

int TCustomOrgSeries::FirstChild(int ValueIndex) const
{
    // The lowest index wins, and hidden children count too; -1 means there are none.
    for (int i = 0; i < Count(); ++i)
        if (SuperiorOf(i) == ValueIndex)
            return i;
    return -1;
}

int TCustomOrgSeries::CalcXPos(int ValueIndex)
{
    // This and CalcYPos give the middle of the box's lower edge, where the lines to the children
    // start. Both use the last layout, so DrawRow places a superior before its children ask for
    // it.
    const TRect& r = Item(ValueIndex)->ShapeBounds;
    return (r.Left + r.Right) / 2;
}

int TCustomOrgSeries::CalcYPos(int ValueIndex)
{
    return Item(ValueIndex)->ShapeBounds.Bottom;
}

int TCustomOrgSeries::Clicked(int X, int Y)
{
    // Tests the boxes of the last layout; where boxes overlap, the lower index is returned.
    for (int i = 0; i < NodeCount(); ++i)
        if (PointInRect(Item(i)->ShapeBounds, X, Y))
            return i;
    return -1;
}

bool TCustomOrgSeries::CheckMouse(int X, int Y)
{
    const int node = Clicked(X, Y);
    TCustomAxisPanel* chart = ParentChart();
    if (node >= 0 && chart) {
        const int cursor = Item(node)->ActiveFormat()->TextCursor;
        // A cursor of 0 means that the node has none of its own, and the base series decides.
        if (cursor != 0) {
            chart->SetCursor(cursor);
            return true;
        }
    }
    return TChartSeries::CheckMouse(X, Y);
}

bool TCustomOrgSeries::IsValidSourceOf(const TChartSeries* Value) const
{
    return dynamic_cast<const TCustomOrgSeries*>(Value) != nullptr;
}

void TCustomOrgSeries::AutoSizeNodes()
{
    TCustomAxisPanel* chart = ParentChart();
    for (int i = 0; i < NodeCount(); ++i) {
        TOrgItem* node = Item(i);
        // A node with its own format and no automatic size is the one kind whose box is not
        // recalculated.
        if (!node->ActiveFormat()->AutoSize() && node->HasFormat()) {
            // Its own box stays; its text is measured all the same, for the lines it draws.
            TOrgShape* own = node->ActiveFormat();
            const TRect kept = own->ShapeBounds;
            own->SetText(GetXLabel(i));
            own->CalcBounds(chart);
            // CalcBounds works on the format, so the line count is noted on the node and the old
            // box is put back.
            node->NumTextLines = own->INumLines;
            own->ShapeBounds = kept;
            own->SetText(QString());
            continue;
        }
        // If the shared format does not size itself, the node gets its own copy here, because a
        // fixed box cannot be kept in a format that all share. With that copy, it takes the branch
        // above in later passes.
        TOrgShape* f = node->ActiveFormat()->AutoSize() ? node->ActiveFormat() : node->Format();
        f->SetText(GetXLabel(i));  // the node's text; its item would look its index up
        f->CalcBounds(chart);
        node->NumTextLines = f->INumLines;
        // The result is moved to the node at once, since the next node measured through a shared
        // format overwrites it.
        node->ShapeBounds = f->ShapeBounds;
        // The text is only lent; left in the shared format it would stay there as the label of
        // whichever node came last.
        f->SetText(QString());
    }
}

void TCustomOrgSeries::DrawNode(int ValueIndex, TColor AColor)
{
    TOrgItem* node = Item(ValueIndex);
    TOrgShape* f = node->ActiveFormat();
    TCustomAxisPanel* chart = ParentChart();
    // The format may be shared, so a colour meant for this node alone is put back after drawing.
    // clDuzColor means that the format's own colour is used.
    const TColor saved = f->Color();
    if (AColor != clDuzColor)
        f->SetColor(AColor);
    f->SetText(GetXLabel(ValueIndex));  // the node's text
    // Line count and box were saved by AutoSizeNodes and come back here, as the shared format
    // still holds those of another node.
    f->INumLines = node->NumTextLines;
    f->ShapeBounds = node->ShapeBounds;
    f->Draw(chart, node->ShapeBounds, 0, 0);
    f->SetText(QString());
    if (AColor != clDuzColor)
        f->SetColor(saved);
    TCanvas3D* canvas = chart->Canvas();
    if (PrepareHoverPen(this, canvas, ValueIndex)) {
        // The hover outline is drawn over the finished node; a filled rectangle would cover its
        // text.
        canvas->Brush()->SetStyle(bsClear);
        canvas->Rectangle(node->ShapeBounds);
    }
}

// --- organisation chart -------------------------------------------------------------------------

void TOrgSeries::Publish(TPublisher& p)
{
    using S = TOrgSeries;
    auto b = p.For<S>();
    b.Object<TOrgShape>("Format", [](S& s) { return s.Format(); }, &S::SetFormat);
    b.Object<TOrgItemCollection>("Items", [](S& s) { return s.Items(); }, &S::SetItems)
        .StoredBy<S>([](const S& s) { return s.IsDataStored(); });
    b.Enum("LineStyle", TOrgLineStyleType, &S::LineStyle, &S::SetLineStyle).Default(lsSquared);
    // Hidden from the legend by default: a shown series must be written to come back shown.
    b.Boolean("ShowInLegend", &TChartSeries::ShowInLegend, &TChartSeries::SetShowInLegend).Default(0);
    b.Object<TSpacing>("Spacing", [](S& s) { return s.Spacing(); }, &S::SetSpacing);
}
DUZ_IMPLEMENT_CLASS(TOrgSeries, TCustomOrgSeries)

TOrgSeries::TOrgSeries(TComponent* AOwner) : TCustomOrgSeries(AOwner) {}

void TOrgSeries::AssignFormatting(const TChartSeries* Source)
{
    // The line style is copied only from another organisation chart; other sources still go
    // through the base class.
    if (const auto* s = dynamic_cast<const TOrgSeries*>(Source))
        FLineStyle = s->FLineStyle;
    TCustomOrgSeries::AssignFormatting(Source);
}

void TOrgSeries::SetLineStyle(TOrgLineStyle Value)
{
    if (DuzSetValue(FLineStyle, Value))
        Repaint();
}

void TOrgSeries::Line(int X0, int Y0, int X1, int Y1)
{
    TCanvas3D* canvas = ParentChart()->Canvas();
    canvas->MoveTo(X0, Y0);
    canvas->LineTo(X1, Y1);
}

void TOrgSeries::DrawAllValues()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart)
        return;
    // Must come before DrawRow, which takes the widths and heights from here and changes only the
    // positions.
    AutoSizeNodes();
    TCanvas3D* canvas = chart->Canvas();
    // Blending is begun only for a series that is not opaque, and the null pointer tells the end
    // of the method that there is nothing to close.
    TDuzBlend* blend = Transparency() != 0 ? canvas->BeginBlending(TRect{0, 0, 0, 0}, Transparency()) : nullptr;
    const TOrgTree tree = BuildTree();
    // The roots form the first row, centred in the chart and starting at its top edge.
    DrawRow(tree, tree.Roots, (chart->ChartRect.Left + chart->ChartRect.Right) / 2 + chart->View3DOptions()->HorizOffset(),
            chart->ChartRect.Top);
    if (blend)
        canvas->EndBlending(blend);
}

// Draws one row of nodes with a common superior, then calls itself for the children of each. It
// cannot run in a circle: a node has one superior, so the nodes of a cycle are reached from no
// root.
void TOrgSeries::DrawRow(const TOrgTree& Tree, const std::vector<int>& Row, int CenterX, int TopY)
{
    if (Row.empty())
        return;
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D* canvas = chart->Canvas();
    const int vOffset = chart->View3DOptions()->VertOffset();
    const int hz = Spacing()->Horizontal(), vt = Spacing()->Vertical();
    const int n = int(Row.size());
    // Each box takes its width plus one pixel. Two nodes 50 wide with a gap of 10 need 10 + 51 +
    // 51 = 112; centred on 200, they span 144 to 194 and 205 to 255.
    int rowWidth = (n - 1) * hz;
    for (int v : Row)
        rowWidth += std::max(Item(v)->Width() + 1, 0);
    for (int v : Row) {
        TOrgItem* node = Item(v);
        // The height is read before Top moves, as it is measured from the two edges. All tops are
        // set before the loop below because y1 depends on them.
        const int h = node->Height();
        node->ShapeBounds.Top = TopY + vOffset;
        node->ShapeBounds.Bottom = node->ShapeBounds.Top + h;
    }
    int x = CenterX - rowWidth / 2;
    int firstCenter = 0, lastCenter = 0, rowHeight = 0;
    // The first node can answer for the row, since all its nodes share one superior; for the roots
    // this is -1.
    const int superior = SuperiorOf(Row.front());
    const bool oneChild = superior >= 0 && superior < int(Tree.AllChildCount.size()) &&
                          Tree.AllChildCount[std::size_t(superior)] == 1;
    // The height at which the lines down to the nodes start. An only child is joined straight to
    // the superior's lower edge; otherwise it is the middle of the gap, so a row with its top at
    // 100 and a spacing of 20 has it at 90.
    const int y1 = oneChild ? CalcYPos(superior) : Row.empty() ? 0 : Item(Row.front())->ShapeBounds.Top - vt / 2;
    for (int k = 0; k < n; ++k) {
        const int v = Row[std::size_t(k)];
        TOrgItem* node = Item(v);
        const int w = node->Width();
        node->ShapeBounds.Left = x;
        node->ShapeBounds.Right = x + w;
        // The node's own format follows the new position; the HasFormat test keeps Format() from
        // creating one.
        if (node->HasFormat())
            node->Format()->ShapeBounds = node->ShapeBounds;
        const int center = (node->ShapeBounds.Right - node->ShapeBounds.Left) / 2 + x;
        if (k == 0)
            firstCenter = center;
        lastCenter = center;
        // Roots have no superior to be joined to and get no line of their own.
        if (superior >= 0 && superior < NodeCount()) {
            canvas->AssignVisiblePen(Pen());
            if (FLineStyle == lsDiagonal) {
                // An only child uses its superior's X, so its line is exactly vertical even where
                // halving an odd width shifted its centre by a pixel.
                const int a = oneChild ? CalcXPos(superior) : center;
                Line(a, node->ShapeBounds.Top, CalcXPos(superior), CalcYPos(superior));
            } else {
                Line(center, y1, center, node->ShapeBounds.Top);
            }
        }
        DrawNode(v);
        x += node->ShapeBounds.Right - node->ShapeBounds.Left + 1;
        if (k < n - 1) {
            x += hz;
        } else {
            const TDuzShadow* shadow = node->ActiveFormat()->Shadow();
            if (shadow && shadow->Visible() && shadow->HorizSize() > 0)
                x += shadow->HorizSize();
        }
        // The tallest box sets where the next row starts, so the children of a shorter node do not
        // run into its neighbours.
        rowHeight = std::max(rowHeight, node->ShapeBounds.Bottom - node->ShapeBounds.Top + 1);
    }
    // Every row of several, the roots' too, gets its line across.
    if (FLineStyle == lsSquared && n > 1) {
        canvas->AssignVisiblePen(Pen());
        Line(firstCenter, y1, lastCenter, y1);
    }
    // The children wait until the whole row is placed, because their top depends on the final
    // rowHeight.
    for (int v : Row) {
        const std::vector<int>& children = Tree.Children[std::size_t(v)];
        if (children.empty())
            continue;
        TOrgItem* node = Item(v);
        const int center = (node->ShapeBounds.Left + node->ShapeBounds.Right) / 2;
        if (children.size() > 1 && FLineStyle == lsSquared) {
            canvas->AssignVisiblePen(Pen());
            // The stem goes from the box to the line across the children. With TopY 0, no 3D
            // offset, a row height of 40 and a spacing of 20, it ends at 50, and the children
            // start at 60.
            Line(center, node->ShapeBounds.Bottom, center, TopY + vOffset + rowHeight + vt / 2);
        }
        // Vertical 3D offset is left out here because the next call adds it itself; passing it on
        // would add it once more per level.
        DrawRow(Tree, children, center, TopY + rowHeight + vt);
    }
}

// Makes the same six nodes on three levels whatever NumValues says; only the names are random.
void TOrgSeries::AddSampleValues(int NumValues, bool OnlyMandatory)
{
    static const char* const first[] = {"Anna", "Petr", "Jana", "Tomas", "Eva", "Pavel", "Lucie", "Martin", "Klara"};
    static const char* const last[] = {"Novak", "Svoboda", "Dvorak", "Cerny", "Prochazka", "Kucera", "Vesely",
                                       "Horak", "Nemec"};
    auto name = [&] {
        return QString::fromLatin1(first[DuzRandom(9)]) + QLatin1Char(' ') + QString::fromLatin1(last[DuzRandom(9)]) +
               DuzLineSeparator;
    };
    // Add returns the new node's index, which then serves as the superior of the nodes below it.
    const int president = Add(name() + QStringLiteral("President"), -1);
    Add(name() + QStringLiteral("Sales Director"), president);
    const int manager = Add(name() + QStringLiteral("Product Manager") + DuzLineSeparator + QStringLiteral("USA"), president);
    Add(name() + QStringLiteral("Asian Sales"), manager);
    const int human = Add(name() + QStringLiteral("Human Relations"), president);
    Add(name() + QStringLiteral("Assistant"), human);
}

QStringList TOrgSeries::SubGalleryNames()
{
    return {DuzMsg_Normal, DuzMsg_Lines, DuzMsg_Transparency};
}

void TOrgSeries::SetSubGallery(TOrgSeries* Series, int Index)
{
    // The indexes follow SubGalleryNames; 0, the normal look, changes nothing.
    if (Index == 1)
        Series->SetLineStyle(lsDiagonal);
    else if (Index == 2)
        Series->Format()->SetTransparent(true);
}

void RegisterDuzOrgSeriesUnit()
{
    RegisterDuzSeries(TOrgSeries::StaticClassInfo(), &DuzMsg_GalleryOrgSeries, &DuzMsg_GalleryExtended, 1);
}

void UnRegisterDuzOrgSeriesUnit()
{
    UnRegisterDuzSeries({&TOrgSeries::StaticClassInfo()});
}

}  // namespace duz
