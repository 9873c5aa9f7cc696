/*
 * Turns the organisation tree into nested rectangles and paints them from the outside in.
 * DrawAllValues collects one value and one caption height per node, TreeMapLayout recurses through
 * the tree with TreeMapTile dividing each box, and the resulting rectangles are stored in the
 * items' ShapeBounds, which drawing and Clicked both rely on. Colours come from ColorOf, whose
 * palette fallback needs the range that DoBeforeDrawChart sets up, so that call has to come before
 * drawing. The tiling functions take plain data and know nothing of the series or canvas.
 */
#include "chart/hierarchy/DuzTreeMapSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/DuzRandom.h"
#include "chart/series/SeriesColorPalette.h"

#include <algorithm>
#include <cmath>

namespace duz {

const TEnumType TTreeMapColorStyleType{"TTreeMapColorStyle", {"csByLevel", "csByValue"}};
const TEnumType TTreeMapTilingType{"TTreeMapTiling", {"tmSlice", "tmStrip"}};

bool TreeMapRows(int Level, TTreeMapTiling Style)
{
    const bool even = Level % 2 == 0;
    return Style == tmSlice ? even : !even;
}

std::vector<TRect> TreeMapTile(const TRect& Area, const std::vector<double>& Values, int Hz, int Vt, int Level,
                               TTreeMapTiling Style)
{
    double total = 0;
    for (double v : Values)
        total += v;
    const bool rows = TreeMapRows(Level, Style);
    const int extent = rows ? Area.Bottom - Area.Top : Area.Right - Area.Left;
    std::vector<TRect> boxes(Values.size());
    int d = 0;
    for (std::size_t k = 0; k < Values.size(); ++k) {
        // When the values add up to zero there is no proportion to use, so each share is 0 and the
        // boxes collapse to nothing instead of dividing by zero.
        const double share = total > 0 ? Values[k] / total : 0;
        // The conversion drops the fraction, so the sizes can add up to slightly less than the
        // extent but, for non-negative values, not to more.
        const int size = int(share * extent);
        TRect& r = boxes[k];
        if (rows) {
            r.Left = Area.Left + Hz;
            r.Top = Area.Top + d + Vt;
            r.Right = Area.Right - Hz;
            r.Bottom = size + r.Top - 2 * Vt;
            // The next box starts from this one's inset edge, which leaves a single Vt between
            // neighbours. With a height of 100, values 1 and 3 and Vt 5, the first box runs from 5
            // to 20, d becomes 20, and the second runs from 25 to 90.
            d = r.Bottom - Area.Top;
        } else {
            r.Left = Area.Left + d + Hz;
            r.Top = Area.Top + Vt;
            r.Right = size + r.Left - 2 * Hz;
            r.Bottom = Area.Bottom - Vt;
            d = r.Right - Area.Left;
        }
        // A share smaller than twice the spacing would turn the box inside out: size 4 with Vt 5
        // gives Top 5 and Bottom -1, so Bottom is raised to 5 and the box is empty.
        r.Bottom = std::max(r.Bottom, r.Top);
        r.Right = std::max(r.Right, r.Left);
    }
    return boxes;
}

namespace {

// Holds the arguments that stay the same through the recursion. Apart from Shares these are
// references or plain copies, so the job must not outlive the call that creates it.
struct TTreeMapLayoutJob {
    const TOrgTree& Tree;
    const std::vector<double>& Values;
    int Hz, Vt;
    const std::vector<int>& CaptionHeight;
    TTreeMapTiling Style;
    std::vector<TRect>& Boxes;
    std::vector<double> Shares;

    // The roots tile the whole area; deeper levels are inset by the spacing.
    void Tile(const std::vector<int>& Children, const TRect& Area, int Level)
    {
        // Shares is one scratch buffer reused by all levels. That works because TreeMapTile has
        // finished with it before the loop below recurses and overwrites it.
        Shares.clear();
        for (int v : Children)
            Shares.push_back(Values[std::size_t(v)]);
        const bool root = Level == 0;
        const std::vector<TRect> tiles = TreeMapTile(Area, Shares, root ? 0 : Hz, root ? 0 : Vt, Level, Style);
        for (std::size_t k = 0; k < Children.size(); ++k)
            Boxes[std::size_t(Children[k])] = tiles[k];
        for (int v : Children) {
            const std::vector<int>& next = Tree.Children[std::size_t(v)];
            if (next.empty())
                continue;
            // Only the left and top edges move here, since TreeMapTile insets all four sides
            // itself. For a parent box from (0, 0) to (200, 100) with spacing 5 and caption 11,
            // the inner area starts at (5, 16) and the first child at (10, 21).
            TRect inner = Boxes[std::size_t(v)];
            inner.Left += Hz;
            inner.Top += Vt + CaptionHeight[std::size_t(v)];
            Tile(next, inner, Level + 1);
        }
    }
};

}  // namespace

std::vector<TRect> TreeMapLayout(const TOrgTree& Tree, const std::vector<double>& Values, const TRect& Rect, int Hz,
                                 int Vt, const std::vector<int>& CaptionHeight, TTreeMapTiling Style)
{
    // Sized by Values, so Values needs an entry for every node index in the tree; CaptionHeight is
    // indexed the same way for nodes that have children.
    std::vector<TRect> boxes(Values.size(), TRect{0, 0, 0, 0});
    if (!Tree.Roots.empty())
        TTreeMapLayoutJob{Tree, Values, Hz, Vt, CaptionHeight, Style, boxes, {}}.Tile(Tree.Roots, Rect, 0);
    return boxes;
}

// --- item ---------------------------------------------------------------------------------------

void TTreeMapItem::Publish(TPublisher& p)
{
    p.For<TTreeMapItem>().Float("Value", &TTreeMapItem::Value, &TTreeMapItem::SetValue);
}
DUZ_IMPLEMENT_CLASS(TTreeMapItem, TOrgItem)

double TTreeMapItem::Value() const
{
    TCustomOrgSeries* s = Series();
    // An item with no series, or with an index past the series' points, reads as 0; SetValue
    // ignores the write in the same cases.
    return s && Index() < s->Count() ? s->GetyValue(Index()) : 0;
}

void TTreeMapItem::SetValue(double Value)
{
    TCustomOrgSeries* s = Series();
    if (s && Index() < s->Count())
        s->SetYValue(Index(), Value);
}

// --- series -------------------------------------------------------------------------------------

void TTreeMapSeries::Publish(TPublisher& p)
{
    using S = TTreeMapSeries;
    auto b = p.For<S>();
    b.Enum("ColorStyle", TTreeMapColorStyleType, &S::ColorStyle, &S::SetColorStyle).Default(csByLevel);
    b.Object<TOrgShape>("Format", [](S& s) { return s.Format(); }, &S::SetFormat);
    b.Object<TOrgItemCollection>("Items", [](S& s) { return s.Items(); }, &S::SetItems)
        .StoredBy<S>([](const S& s) { return s.IsDataStored(); });
    b.Enum("MapStyle", TTreeMapTilingType, &S::MapStyle, &S::SetMapStyle).Default(tmSlice);
    b.Object<TSeriesColorPalette>("Palette", [](S& s) { return s.Palette(); }, &S::SetPalette);
    // The default repeats the step count set in the constructor; change both together.
    b.Integer("PaletteSteps", &S::PaletteSteps, &S::SetPaletteSteps).Default(10);
    // Hidden from the legend by default, as the organisation chart.
    b.Boolean("ShowInLegend", &TChartSeries::ShowInLegend, &TChartSeries::SetShowInLegend).Default(0);
    b.Object<TSpacing>("Spacing", [](S& s) { return s.Spacing(); }, &S::SetSpacing);
}
DUZ_IMPLEMENT_CLASS(TTreeMapSeries, TCustomOrgSeries)

TTreeMapSeries::TTreeMapSeries(TComponent* AOwner) : TCustomOrgSeries(AOwner)
{
    FPalette = std::make_unique<TSeriesColorPalette>(this);
    FPalette->SetPaletteSteps(10);
    Spacing()->SetDefaults(5, 5);
    Format()->InitTextAlignment(taLeftJustify);
    Format()->SetDefaults(fosRoundRectangle, 6);
}

// Defined here because the header only forward-declares TSeriesColorPalette, and the unique_ptr
// needs the complete type to delete it.
TTreeMapSeries::~TTreeMapSeries() = default;

void TTreeMapSeries::Assign(const TPersistent* Source)
{
    TCustomOrgSeries::Assign(Source);
    // Another kind of source, or null, fails this cast, and the tree map's own settings then stay
    // as they are.
    if (const auto* s = dynamic_cast<const TTreeMapSeries*>(Source)) {
        FColorStyle = s->FColorStyle;
        FMapStyle = s->FMapStyle;
        FPalette->Assign(s->FPalette.get());
    }
}

int TTreeMapSeries::Add(const QString& AText, int ASuperior, TColor AColor, double AValue)
{
    // The superior's index travels as the X value and the node's size as the Y value.
    return AddXY(ASuperior, AValue, AText, AColor);
}

void TTreeMapSeries::SetColorStyle(TTreeMapColorStyle Value)
{
    if (DuzSetValue(FColorStyle, Value))
        Repaint();
}

void TTreeMapSeries::SetMapStyle(TTreeMapTiling Value)
{
    if (DuzSetValue(FMapStyle, Value))
        Repaint();
}

void TTreeMapSeries::SetPalette(const TSeriesColorPalette* Value)
{
    if (Value)
        FPalette->Assign(Value);
}

int TTreeMapSeries::PaletteSteps() const
{
    return FPalette->PaletteSteps();
}

void TTreeMapSeries::SetPaletteSteps(int Value)
{
    FPalette->SetPaletteSteps(Value);
}

// Picks a colour in order of precedence: the point's stored colour, then the base class's colour
// when ColorEachPoint is on, then the palette by value or by level. The caller passes the level so
// that drawing need not look it up for each node.
TColor TTreeMapSeries::ColorOf(int ValueIndex, int Level) const
{
    const TColor stored = HasColorList() && ValueIndex >= 0 && ValueIndex < int(ColorList()->size())
                              ? (*ColorList())[std::size_t(ValueIndex)]
                              : clDuzColor;
    // A stored clNone is returned as it is, which makes DrawLevel skip the box. Under tnIgnore it
    // counts as no colour instead, and the node gets an automatic one.
    if (stored != clDuzColor && !(stored == clNone && TreatNulls() == tnIgnore))
        return stored;
    if (ColorEachPoint())
        return TCustomOrgSeries::GetValueColor(ValueIndex);
    if (FColorStyle == csByValue)
        return FPalette->GetValueColorValue(GetyValue(ValueIndex));
    return FPalette->GetValueColorValue(Level);
}

TColor TTreeMapSeries::GetValueColor(int ValueIndex) const
{
    return ColorOf(ValueIndex, ValueIndex < Items()->Count() ? Item(ValueIndex)->Level() : 0);
}

void TTreeMapSeries::DoBeforeDrawChart()
{
    if (FColorStyle == csByValue)
        FPalette->InitColors(SeriesColor(), YValues()->MinValue(), YValues()->MaxValue());
    else
        FPalette->InitColors(SeriesColor(), 0, MaxLevels() - 1);
    TCustomOrgSeries::DoBeforeDrawChart();
}

void TTreeMapSeries::DrawAllValues()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart)
        return;
    AutoSizeNodes();
    const TOrgTree tree = BuildTree();
    if (tree.Roots.empty())
        return;
    const int n = NodeCount();
    // Both arrays cover all points while the loop fills only the nodes; the remaining entries stay
    // 0.
    std::vector<double> values(std::size_t(Count()), 0.0);
    std::vector<int> captions(std::size_t(Count()), 0);
    for (int i = 0; i < n; ++i) {
        values[std::size_t(i)] = GetyValue(i);
        // Font heights are stored negative.
        captions[std::size_t(i)] = -Item(i)->ActiveFormat()->Font()->Height();
    }
    const std::vector<TRect> rects = TreeMapLayout(tree, values, chart->ChartRect, Spacing()->Horizontal(),
                                                   Spacing()->Vertical(), captions, FMapStyle);
    for (int i = 0; i < n; ++i) {
        TOrgItem* node = Item(i);
        // Assigned after AutoSizeNodes, so the tiled rectangle is the one that drawing uses. An
        // item with a format of its own gets the same bounds there too.
        node->ShapeBounds = rects[std::size_t(i)];
        if (node->HasFormat())
            node->Format()->ShapeBounds = node->ShapeBounds;
    }
    DrawLevel(tree, tree.Roots, 0);
}

// Paints a whole sibling group before descending, so children land on top of their parents. A node
// skipped for clNone still has its children drawn.
void TTreeMapSeries::DrawLevel(const TOrgTree& Tree, const std::vector<int>& Children, int Level)
{
    // The level is known here: no walk up the superiors per node.
    for (int v : Children)
        if (const TColor color = ColorOf(v, Level); color != clNone)
            DrawNode(v, color);
    for (int v : Children)
        if (!Tree.Children[std::size_t(v)].empty())
            DrawLevel(Tree, Tree.Children[std::size_t(v)], Level + 1);
}

int TTreeMapSeries::Clicked(int X, int Y)
{
    // Searches backwards, so a node added after its superior is found before the box that encloses
    // it. The bounds are those of the last DrawAllValues.
    for (int i = NodeCount() - 1; i >= 0; --i)
        if (PointInRect(Item(i)->ShapeBounds, X, Y))
            return i;
    return -1;
}

bool TTreeMapSeries::IsValidSourceOf(const TChartSeries* Value) const
{
    return dynamic_cast<const TTreeMapSeries*>(Value) != nullptr;
}

void TTreeMapSeries::AddSampleValues(int NumValues, bool OnlyMandatory)
{
    for (int k = 0; k < NumValues; ++k) {
        const int n = Count();
        // The first point becomes a root with superior -1; later ones hang under a point that
        // already exists, which keeps the sample tree free of cycles.
        const int superior = n == 0 ? -1 : DuzRandom(n);
        const QString text = n < 26 ? QString(QChar('A' + n)) : QString::number(n);
        int value = DuzRandom(200);
        // Redraws until the value lies between 50 and 150 inclusive, so no sample box is more than
        // three times the size of another by value.
        while (value < 50 || value > 150)
            value = DuzRandom(200);
        Add(text, superior, clDuzColor, value);
    }
}

void RegisterDuzTreeMapSeriesUnit()
{
    RegisterDuzSeries(TTreeMapSeries::StaticClassInfo(), &DuzMsg_GalleryTreeMapSeries, &DuzMsg_GalleryExtended, 1);
}

void UnRegisterDuzTreeMapSeriesUnit()
{
    UnRegisterDuzSeries({&TTreeMapSeries::StaticClassInfo()});
}

}  // namespace duz
