/*
 * Checks two chart series that share a base, one drawing nodes as boxes joined by lines and the
 * other as nested tiles. The drawing tests build a small tree by index, draw it, and only then
 * read the nodes' boxes, because drawing is what lays them out. Connectors are read back from a
 * recording canvas which the fixture clears before each drawing. The stream tests need no chart:
 * they write a series' properties to bytes, read them into a fresh series of the same kind, and
 * compare. The rest cover deletion, cycles, clicks, tiling shares and palette ranges.
 */
#include "chart/hierarchy/DuzOrgSeries.h"
#include "chart/hierarchy/DuzTreeMapSeries.h"

#include "chart/canvas/DuzPen.h"
#include "chart/engine/ChartException.h"
#include "chart/extra/ExtraSeriesFixture.h"
#include "chart/support/RecordingCanvas.h"
#include "chart/support/PropertyStream.h"
#include "chart/series/SeriesColorPalette.h"
#include "support/Pictures.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace org_tree_map_test {
using namespace duz;
using namespace duz::charttest;

// Shared by the tests of both series. Those that call Abc() get the recording canvas and can ask
// for Lines() and Has(); the others leave canvas null and draw on the chart's usual one, so they
// must not ask for lines.
class OrgTest : public ExtraSeriesTest {
protected:
    // A at the top, B and C below it, drawn on a canvas that keeps the connectors (drawn in
    // the series' pen, given a colour nothing else takes).
    TOrgSeries* Abc()
    {
        canvas = new TRecordingCanvas;
        chart->SetInternalCanvas(canvas);
        auto* org = NewSeries<TOrgSeries>();
        org->Pen()->SetColor(kLineColor);
        org->Add(QStringLiteral("A"), -1);
        org->Add(QStringLiteral("B"), 0);
        org->Add(QStringLiteral("C"), 0);
        return org;
    }
    std::unique_ptr<TBitmap> Draw()
    {
        // The log is emptied first so that Lines() holds the segments of the latest drawing only;
        // otherwise a test that draws twice would count the first drawing's connectors again.
        if (canvas)
            canvas->ClearLog();
        return ExtraSeriesTest::Draw();
    }
    std::vector<TRecordingCanvas::TSegment> Lines() const { return canvas->Segments(kLineColor); }
    // Matches exact pixels and direction: a segment drawn from B to A is not found when asked for
    // as A to B, so the expected points must follow the order in which the series draws.
    bool Has(duz::TPoint From, duz::TPoint To) const
    {
        for (const auto& l : Lines())
            if (l.From == From && l.To == To)
                return true;
        return false;
    }

    static constexpr TColor kLineColor = 0x0000FE;
    TRecordingCanvas* canvas = nullptr;
};

TEST_F(OrgTest, SquaredConnectorsJoinSiblingsUnderTheirSuperior)
{
    TOrgSeries* org = Abc();
    Draw();
    const TRect a = org->Item(0)->ShapeBounds, b = org->Item(1)->ShapeBounds, c = org->Item(2)->ShapeBounds;
    EXPECT_EQ(b.Top, c.Top) << "one row";
    EXPECT_GT(b.Top, a.Bottom);
    EXPECT_LT(b.Right, c.Left);
    const int ax = (a.Left + a.Right) / 2;
    // The bar across the siblings runs halfway up the gap above their row: with a vertical gap of
    // 16 it lies 8 pixels above the tops of B and C.
    const int half = b.Top - org->Spacing()->Vertical() / 2;
    const int bx = (b.Left + b.Right) / 2, cx = (c.Left + c.Right) / 2;
    EXPECT_TRUE(Has({ax, a.Bottom}, {ax, half}));
    EXPECT_TRUE(Has({bx, half}, {bx, b.Top}));
    EXPECT_TRUE(Has({cx, half}, {cx, c.Top}));
    EXPECT_TRUE(Has({bx, half}, {cx, half}));
    // Four segments in all: one down from A to the bar, one from the bar to each of B and C, and
    // the bar itself. The count catches duplicates that Has() would miss.
    EXPECT_EQ(Lines().size(), 4u);
    // The row is centred on the chart.
    EXPECT_NEAR((b.Left + c.Right) / 2, (chart->ChartRect.Left + chart->ChartRect.Right) / 2, 2);

    // A row of several roots gets its line across as well, above the boxes.
    org->Add(QStringLiteral("D"), -1);
    // The new root shifts the row, so the boxes must be laid out again before their bounds are
    // read.
    Draw();
    const TRect a2 = org->Item(0)->ShapeBounds, d = org->Item(3)->ShapeBounds;
    EXPECT_EQ(d.Top, a2.Top);
    // The four segments of A's family plus one bar over the two roots; the roots get no short
    // lines up to that bar.
    EXPECT_EQ(Lines().size(), 5u);
    const int rootLine = a2.Top - org->Spacing()->Vertical() / 2;
    EXPECT_TRUE(Has({(a2.Left + a2.Right) / 2, rootLine}, {(d.Left + d.Right) / 2, rootLine}));
}

TEST_F(OrgTest, TheViewOffsetsMoveTheRowsIn2DAnd3D)
{
    TOrgSeries* org = Abc();
    for (const bool view3D : {false, true}) {
        SCOPED_TRACE(view3D);
        chart->SetView3D(view3D);
        chart->View3DOptions()->SetHorizOffset(30);
        chart->View3DOptions()->SetVertOffset(12);
        Draw();
        const TRect cr = chart->ChartRect, a = org->Item(0)->ShapeBounds, b = org->Item(1)->ShapeBounds;
        // Bounds count both edges, so the width is Right - Left + 1. A box 61 wide in a chart
        // centred at 200 starts at 200 + 30 - 30 = 200.
        EXPECT_EQ(a.Left, (cr.Left + cr.Right) / 2 + 30 - (a.Right - a.Left + 1) / 2);
        EXPECT_EQ(a.Top, cr.Top + 12);
        // The vertical offset enters once, not once per row: the second row is A's height plus one
        // gap below the first, and both rows move down by the same 12.
        EXPECT_EQ(b.Top, cr.Top + (a.Bottom - a.Top + 1) + org->Spacing()->Vertical() + 12);
    }
}

TEST_F(OrgTest, DiagonalConnectorsAndTheSingleChild)
{
    TOrgSeries* org = Abc();
    org->SetLineStyle(lsDiagonal);
    Draw();
    const TRect a = org->Item(0)->ShapeBounds, b = org->Item(1)->ShapeBounds;
    const int ax = (a.Left + a.Right) / 2;
    // Diagonal lines run from the child's top up to the superior's bottom, and Has() depends on
    // that order. Two children give two lines, with no bar between them.
    EXPECT_TRUE(Has({(b.Left + b.Right) / 2, b.Top}, {ax, a.Bottom}));
    EXPECT_EQ(Lines().size(), 2u);
    // One child only: a vertical line.
    org->Delete(2);
    Draw();
    const TRect b1 = org->Item(1)->ShapeBounds;
    // Both ends take A's centre rather than the child's, so the line stays upright even if
    // rounding puts the two box centres a pixel apart. A stays centred when C goes, which is why
    // ax from the earlier drawing still holds.
    EXPECT_TRUE(Has({ax, b1.Top}, {ax, org->Item(0)->ShapeBounds.Bottom}));
}

TEST_F(OrgTest, DeletingANodeDeletesItsSubtree)
{
    TOrgSeries* org = Abc();
    org->Add(QStringLiteral("D"), -1);
    org->Add(QStringLiteral("E"), 3);
    org->Delete(0);
    // Deleting A (0) takes B (1) and C (2) with it. D moves from 3 to 0 and E from 4 to 1, so E's
    // superior must change from 3 to 0. The node list is counted as well, since it has to stay in
    // step with the values.
    ASSERT_EQ(org->Count(), 2);
    EXPECT_EQ(org->Items()->Count(), 2);
    EXPECT_EQ(org->GetXLabel(0), QStringLiteral("D"));
    EXPECT_EQ(org->Item(1)->Superior(), 0) << "superiors follow the removed indexes";
    EXPECT_THROW(org->Delete(5), ChartException);
}

TEST_F(OrgTest, CyclesOfSuperiorsEnd)
{
    TOrgSeries* org = NewSeries<TOrgSeries>();
    // A names a superior that does not exist until the next line, which is how the two-node loop
    // arises: A under B, B under A. The third node is its own superior.
    org->Add(QStringLiteral("A"), 1);
    org->Add(QStringLiteral("B"), 0);
    org->Add(QStringLiteral("Self"), 2);
    org->Add(QStringLiteral("Free"), -1);
    // The walk upwards stops on meeting a node again: from A it reaches B and ends, giving 1,
    // while a node under itself gives 0.
    EXPECT_EQ(org->Item(0)->Level(), 1);
    EXPECT_EQ(org->Item(2)->Level(), 0);
    // Only Free is a root, and the depth comes out as its single level. Counting A's level of 1
    // would have given 2, so nodes in a loop do not add to it.
    EXPECT_EQ(org->MaxLevels(), 1);
    org->Delete(0);
    ASSERT_EQ(org->Count(), 2) << "A and B go once each";
    EXPECT_EQ(org->GetXLabel(0), QStringLiteral("Self"));
    // What is left is the self-superior node at 0 and Free at 1; the deletion must remove the
    // first once and leave Free alone.
    org->Delete(0);
    EXPECT_EQ(org->Count(), 1);
}

TEST_F(OrgTest, LevelsClicksAndInvisibleFormats)
{
    TOrgSeries* org = Abc();
    org->Add(QStringLiteral("D"), 1);
    EXPECT_EQ(org->Item(0)->Superior(), -1);
    EXPECT_EQ(org->Item(3)->Level(), 2);
    EXPECT_EQ(org->MaxLevels(), 3);
    // The second argument limits the list to visible children: false gives B and C, and once B is
    // hidden, true gives C alone.
    EXPECT_EQ(org->GetChilds(0, false), (std::vector<int>{1, 2}));
    EXPECT_EQ(org->FirstChild(1), 3);

    // An invisible node is neither laid out nor drawn, nor are its children.
    org->Item(1)->Format()->SetVisible(false);
    EXPECT_EQ(org->GetChilds(0, true), (std::vector<int>{2}));
    // Hiding B takes D out of the count too, so the depth falls from three levels to the two of A
    // and C.
    EXPECT_EQ(org->MaxLevels(), 2);
    // The zeroed box is a marker: if the drawing laid out D in spite of its hidden superior, its
    // top would no longer be 0.
    org->Item(3)->ShapeBounds = {0, 0, 0, 0};
    Draw();
    EXPECT_EQ(org->Item(3)->ShapeBounds.Top, 0);

    // Overlapping boxes: the lower index wins.
    org->Item(1)->RemoveFormat();
    // Visibility was held in B's own format, so dropping that format makes B and D visible again,
    // and this drawing gives them boxes.
    Draw();
    // The overlap is set after the drawing because another layout would overwrite it; clicks are
    // tested against the boxes as they stand.
    org->Item(2)->ShapeBounds = org->Item(1)->ShapeBounds;
    const TPoint p = RectCenter(org->Item(1)->ShapeBounds);
    EXPECT_EQ(org->Clicked(p.X, p.Y), 1);
    EXPECT_EQ(org->Clicked(-50, -50), -1);
}

// A node with a box of its own size shows its text.
TEST_F(OrgTest, ANodeOfFixedSizeShowsItsText)
{
    TOrgSeries* org = Abc();
    // Only B gets a fixed size. C keeps sizing itself to its text and serves as the comparison,
    // and each text must be written exactly once.
    org->Item(1)->Format()->SetAutoSize(false);
    Draw();
    QStringList texts;
    for (const auto& call : canvas->CallsOf(QStringLiteral("TextOut")))
        texts << call.Text;
    EXPECT_EQ(texts.count(QStringLiteral("B")), 1) << texts.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(texts.count(QStringLiteral("C")), 1) << texts.join(QLatin1Char(',')).toStdString();
}

// A node format whose series is not set repaints the chart it belongs to; one owned by a
// series repaints through the series, which repaints the same chart.
TEST(OrgNodeFormat, RepaintsItsChartWithOrWithoutASeries)
{
    // There is no fixture here, so the test sets up the chart environment itself before it creates
    // a chart.
    EnsureChartEnvironment();
    class CountingChart : public TChart {
    public:
        void Invalidate() override
        {
            ++Repaints;
            TChart::Invalidate();
        }
        int Repaints = 0;
    } chart;
    auto* org = new TOrgSeries(&chart);
    org->SetParentChart(&chart);
    org->Add(QStringLiteral("A"), -1);
    // Declared after the chart, so it is destroyed before the chart it points to.
    TOrgShape ownerless(&chart);
    TOrgShape* owned = org->Item(0)->Format();
    for (TOrgShape* shape : {&ownerless, owned}) {
        const int before = chart.Repaints;
        // Adding 30 to the present angle makes it a real change whatever the angle was. The test
        // asks for at least one more repaint, not an exact number.
        shape->SetAngle(shape->Angle() + 30);
        EXPECT_GT(chart.Repaints, before) << (shape == owned ? "owned" : "ownerless");
    }
}

// Both series start hidden from the legend; a chart file keeps the choice either way.
TEST(OrgTreeMapStream, ShowInLegendComesBackAsSaved)
{
    struct Case {
        const char* Name;
        std::function<std::unique_ptr<TChartSeries>()> Make;
        bool Shown;
    };
    const auto org = [] { return std::unique_ptr<TChartSeries>(new TOrgSeries(nullptr)); };
    const auto tree = [] { return std::unique_ptr<TChartSeries>(new TTreeMapSeries(nullptr)); };
    const Case cases[] = {
        {"org chart shown", org, true},
        {"org chart hidden", org, false},
        {"tree map shown", tree, true},
        {"tree map hidden", tree, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto saved = c.Make();
        EXPECT_FALSE(saved->ShowInLegend()) << "the default";
        saved->SetShowInLegend(c.Shown);
        const QByteArray bytes = PropertiesOf(saved.get());
        // Hidden is the default, so the hidden cases write nothing and the fresh series supplies
        // false by itself; the shown cases depend on the written value.
        EXPECT_EQ(bytes.contains("ShowInLegend"), c.Shown) << "only a value off the default is written";
        auto read = c.Make();
        ReadInto(read.get(), bytes);
        EXPECT_EQ(read->ShowInLegend(), c.Shown);
    }
}

// The tree map starts with gaps of 5 where the organisation chart has 8 and 16: each series
// leaves out only its own starting gaps, and gets back whatever else it had.
TEST(OrgTreeMapStream, SpacingComesBackAsSaved)
{
    // Written tells whether the gaps must appear in the bytes. Gaps of 5 and 5 are left out for a
    // tree map but written for an organisation chart, which would otherwise come back with 8 and
    // 16.
    struct Case {
        const char* Name;
        bool TreeMap;
        int Horizontal, Vertical;
        bool Written;
    };
    const Case cases[] = {
        {"org chart at its start", false, 8, 16, false},
        {"org chart at the tree map's gaps", false, 5, 5, true},
        {"tree map at its start", true, 5, 5, false},
        {"tree map at the org chart's gaps", true, 8, 16, true},
    };
    const auto make = [](bool TreeMap) {
        return TreeMap ? std::unique_ptr<TCustomOrgSeries>(new TTreeMapSeries(nullptr))
                       : std::unique_ptr<TCustomOrgSeries>(new TOrgSeries(nullptr));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto saved = make(c.TreeMap);
        saved->Spacing()->SetHorizontal(c.Horizontal);
        saved->Spacing()->SetVertical(c.Vertical);
        const QByteArray bytes = PropertiesOf(saved.get());
        EXPECT_EQ(bytes.contains("Spacing.Horizontal"), c.Written);
        EXPECT_EQ(bytes.contains("Spacing.Vertical"), c.Written);
        auto read = make(c.TreeMap);
        ReadInto(read.get(), bytes);
        EXPECT_EQ(read->Spacing()->Horizontal(), c.Horizontal);
        EXPECT_EQ(read->Spacing()->Vertical(), c.Vertical);
    }
}

// The tree map's nodes start left-aligned in rounded boxes of corner 6; the org chart's
// centred in plain boxes of corner 16. Either series keeps any of these through a file.
TEST(OrgTreeMapStream, NodeFormatComesBackAsSaved)
{
    struct Case {
        const char* Name;
        bool TreeMap;
        TAlignment Alignment;
        TChartObjectShapeStyle Style;
        int RoundSize;
        bool Written;
    };
    const Case cases[] = {
        {"org chart at its start", false, taCenter, fosRectangle, 16, false},
        {"org chart as a tree map starts", false, taLeftJustify, fosRoundRectangle, 6, true},
        {"tree map at its start", true, taLeftJustify, fosRoundRectangle, 6, false},
        {"tree map as an org chart starts", true, taCenter, fosRectangle, 16, true},
    };
    const auto make = [](bool TreeMap) {
        return TreeMap ? std::unique_ptr<TCustomOrgSeries>(new TTreeMapSeries(nullptr))
                       : std::unique_ptr<TCustomOrgSeries>(new TOrgSeries(nullptr));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto saved = make(c.TreeMap);
        saved->Format()->SetTextAlign(c.Alignment);
        // A corner size turns the box round: the style comes after it.
        saved->Format()->SetRoundSize(c.RoundSize);
        saved->Format()->SetShapeStyle(c.Style);
        const QByteArray bytes = PropertiesOf(saved.get());
        // Each case moves all three properties off their defaults or none of them, so one flag
        // serves for the three names.
        for (const char* name : {"Format.TextAlignment", "Format.ShapeStyle", "Format.RoundSize"})
            EXPECT_EQ(bytes.contains(name), c.Written) << name;
        auto read = make(c.TreeMap);
        ReadInto(read.get(), bytes);
        EXPECT_EQ(read->Format()->TextAlignment(), c.Alignment);
        EXPECT_EQ(read->Format()->ShapeStyle(), c.Style);
        EXPECT_EQ(read->Format()->RoundSize(), c.RoundSize);
        // A node's own format starts as the series' one, defaults included.
        read->Add(QStringLiteral("A"), -1);
        EXPECT_EQ(read->Item(0)->Format()->DefaultShapeStyle, read->Format()->DefaultShapeStyle);
        EXPECT_EQ(read->Item(0)->Format()->DefaultTextAlignment(), read->Format()->DefaultTextAlignment());
    }
}

TEST_F(OrgTest, SamplePictures)
{
    auto* org = NewSeries<TOrgSeries>();
    org->FillSampleValues();
    ASSERT_EQ(org->Count(), 6);
    EXPECT_TRUE(org->GetXLabel(0).endsWith(QStringLiteral("President")));
    testsupport::savePicture(Draw()->Image(), QStringLiteral("org-chart"));
    // Both series sit in the same chart; the first is switched off so that the second picture
    // shows the tree map alone.
    org->SetActive(false);
    auto* tree = NewSeries<TTreeMapSeries>();
    tree->FillSampleValues();
    EXPECT_EQ(tree->Count(), 15);
    testsupport::savePicture(Draw()->Image(), QStringLiteral("treemap"));
}

// --- tree map -----------------------------------------------------------------------------------

TEST(TreeMapTiling, SharesFollowTheValues)
{
    struct Case {
        const char* Name;
        int Level;
        TTreeMapTiling Style;
        std::vector<double> Values;
        std::vector<TRect> Boxes;
    };
    const TRect area{0, 0, 800, 400};
    // Values 1 and 3 split the area 1/4 to 3/4: slice cuts the height of 400 at 100, strip cuts
    // the width of 800 at 200. At level 1 slice cuts the width instead. Neighbours share an edge,
    // and a total of zero gives boxes without height at the top.
    const Case cases[] = {
        {"slice stacks the roots", 0, tmSlice, {1, 3}, {{0, 0, 800, 100}, {0, 100, 800, 400}}},
        {"strip puts them side by side", 0, tmStrip, {1, 3}, {{0, 0, 200, 400}, {200, 0, 800, 400}}},
        {"slice alternates", 1, tmSlice, {1, 1}, {{0, 0, 400, 400}, {400, 0, 800, 400}}},
        {"zero values make degenerate boxes", 0, tmSlice, {0, 0}, {{0, 0, 800, 0}, {0, 0, 800, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<TRect> boxes = TreeMapTile(area, c.Values, 0, 0, c.Level, c.Style);
        ASSERT_EQ(boxes.size(), c.Boxes.size());
        for (std::size_t k = 0; k < boxes.size(); ++k)
            EXPECT_EQ(boxes[k], c.Boxes[k]) << k;
    }
    // Insets: every box shrinks by the spacing.
    const std::vector<TRect> inset = TreeMapTile({0, 0, 100, 100}, {1}, 5, 5, 0, tmSlice);
    // The gap is taken from both sides, so a width of 100 becomes 100 - 2 * 5 = 90.
    EXPECT_EQ(inset.front(), (TRect{5, 5, 95, 95}));
}

TEST_F(OrgTest, TreeMapRootsAndChildren)
{
    auto* tree = NewSeries<TTreeMapSeries>();
    EXPECT_EQ(tree->Spacing()->Horizontal(), 5);
    EXPECT_EQ(tree->PaletteSteps(), 10);
    tree->Add(QStringLiteral("one"), -1, clDuzColor, 1);
    tree->Add(QStringLiteral("three"), -1, clDuzColor, 3);
    tree->Add(QStringLiteral("x"), 1, clDuzColor, 1);
    tree->Add(QStringLiteral("y"), 1, clDuzColor, 1);
    Draw();
    const TRect cr = chart->ChartRect;
    const TRect r0 = tree->Item(0)->ShapeBounds, r1 = tree->Item(1)->ShapeBounds;
    const int h = cr.Bottom - cr.Top;
    // The root of value 1 out of 4 gets a quarter of the height, rounded down. The roots touch
    // each other and the chart's sides: the gaps of 5 apply to their children, not to them.
    EXPECT_EQ(r0.Bottom - r0.Top, int(0.25 * h));
    EXPECT_EQ(r1.Top, r0.Bottom);
    EXPECT_EQ(r0.Left, cr.Left);
    EXPECT_EQ(r0.Right, cr.Right);
    // The children sit side by side inside their root, below its caption.
    const TRect x = tree->Item(2)->ShapeBounds, y = tree->Item(3)->ShapeBounds;
    EXPECT_EQ(x.Top, y.Top);
    EXPECT_GT(x.Top, r1.Top + 5);
    EXPECT_LT(x.Right, y.Left);
    EXPECT_GE(x.Left, r1.Left + 5);
    EXPECT_LE(y.Right, r1.Right - 5);
    // A child over its parent wins the click.
    const TPoint p = RectCenter(x);
    // The point lies in both the root (1) and its child (2). The tree map must answer with the
    // child, whereas the organisation chart prefers the lower index.
    EXPECT_EQ(tree->Clicked(p.X, p.Y), 2);

    tree->SetMapStyle(tmStrip);
    Draw();
    EXPECT_EQ(tree->Item(0)->ShapeBounds.Top, cr.Top);
    EXPECT_EQ(tree->Item(0)->ShapeBounds.Bottom, cr.Bottom);
}

TEST_F(OrgTest, TreeMapColours)
{
    auto* tree = NewSeries<TTreeMapSeries>();
    tree->Add(QStringLiteral("root"), -1, clDuzColor, 2);
    tree->Add(QStringLiteral("child"), 0, clNone, 1);
    tree->Add(QStringLiteral("grandchild"), 1, clDuzColor, 1);
    tree->SetSeriesColor(0x0000FF);
    // Sets the palette's range from the nodes, so it has to run before the colours are asked for,
    // and again after the colour style changes.
    tree->DoBeforeDrawChart();
    EXPECT_EQ(tree->MaxLevels(), 3);
    EXPECT_EQ(tree->GetValueColor(0), tree->Palette()->GetValueColorValue(0)) << "roots take level 0";
    EXPECT_EQ(tree->GetValueColor(2), tree->Palette()->GetValueColorValue(2));
    // clNone is handed back as it is, while clDuzColor is replaced by a palette colour.
    EXPECT_EQ(tree->GetValueColor(1), clNone);
    Draw();
    // The null node is not drawn but its child is.
    EXPECT_GT(tree->Item(2)->ShapeBounds.Right, tree->Item(2)->ShapeBounds.Left);
    tree->SetColorStyle(csByValue);
    tree->DoBeforeDrawChart();
    // The root's value is 2 and its level 0, so the palette's colour for 2 shows that the value is
    // now used.
    EXPECT_EQ(tree->GetValueColor(0), tree->Palette()->GetValueColorValue(2));
}

// The palette spans the levels (0 .. levels - 1, an empty span below 0 without visible
// roots) or the values; drawing leaves the series' own node format as it was.
TEST_F(OrgTest, TreeMapPaletteRangeAndFormatColour)
{
    auto* tree = NewSeries<TTreeMapSeries>();
    tree->Add(QStringLiteral("root"), -1, clDuzColor, 7);
    tree->Add(QStringLiteral("child"), 0, clDuzColor, 3);
    tree->Add(QStringLiteral("grandchild"), 1, clDuzColor, 5);
    const TChartValueList* span = tree->Palette()->Series->YValues();
    struct Case {
        const char* Name;
        // The steps run in order on the same tree and build on each other, which is why the last
        // one first returns to colouring by level.
        std::function<void()> Set;
        double Low, High;
    } cases[] = {
        {"three levels", [] {}, 0, 2},
        {"by value", [&] { tree->SetColorStyle(csByValue); }, 3, 7},
        {"no visible root",
         [&] {
             tree->SetColorStyle(csByLevel);
             tree->Item(0)->Format()->SetVisible(false);
         },
         -1, 0},
    };
    for (const Case& c : cases) {
        c.Set();
        tree->DoBeforeDrawChart();
        EXPECT_EQ(span->MinValue(), c.Low) << c.Name;
        EXPECT_EQ(span->MaxValue(), c.High) << c.Name;
    }
    // Makes the root visible again, so that the drawing below has nodes to colour while the
    // series' own format must keep its colour.
    tree->Item(0)->RemoveFormat();
    tree->Format()->SetColor(0x00FFFF);
    Draw();
    EXPECT_EQ(tree->Format()->Color(), TColor(0x00FFFF));
}

}  // namespace org_tree_map_test
