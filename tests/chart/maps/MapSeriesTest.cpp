/*
 * Checks the map series as a data model, without drawing anything. A polygon in the shape list and
 * a value in the series belong together by index, so adding, deleting, sorting or exchanging on
 * one side has to show on the other, with label, Z and colour moving along with the vertices.
 * Further tests write a map to bytes and read it into a second one, and follow indices between
 * legend rows, groups and shapes. Later checks in a test often build on the state left by earlier
 * ones, so their order matters.
 */
#include "chart/maps/DuzMapSeries.h"

#include "chart/canvas/DuzPath.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/engine/Axis.h"
#include "chart/engine/ChartException.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/engine/TextShape.h"
#include "chart/series/SeriesChartFixture.h"
#include "chart/support/PropertyStream.h"
#include "platform/text/Format.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace map_series_test {
using namespace duz;
using namespace duz::charttest;

// The fixture's map keeps its marks as they come, unlike a map meant for pixel checks, and starts
// with no shapes.
class MapTest : public SeriesChartTest {
protected:
    TMapSeries* NewMap()
    {
        auto* map = new TMapSeries(chart.get());
        map->SetParentChart(chart.get());
        return map;
    }

    // A closed square of side Size at (X, Y), with a label and a Z value.
    static TDuzPolygon* Square(TMapSeries* Map, double X, double Y, double Size, const QString& Label = {}, double Z = 0)
    {
        // The shape is added first because that creates its value; label and Z are then written to
        // an entry that exists. The four corners are not closed by repeating the first, so a
        // square has exactly 4 vertices.
        TDuzPolygon* p = Map->Shapes()->Add();
        for (const auto& [dx, dy] : {std::pair{0.0, 0.0}, {Size, 0.0}, {Size, Size}, {0.0, Size}})
            p->AddXY(X + dx, Y + dy);
        p->SetText(Label);
        p->SetZ(Z);
        return p;
    }

    // Reads Z through the series and not through the polygons, so a comparison checks the order of
    // the values themselves.
    static std::vector<double> ZOf(const TMapSeries* Map)
    {
        std::vector<double> z;
        for (int i = 0; i < Map->Count(); ++i)
            z.push_back(Map->GetZValue(i));
        return z;
    }
};

// --- shapes and values in step ------------------------------------------------------------------

TEST_F(MapTest, SamplesAreTheTwelveLetteredShapes)
{
    TMapSeries* map = NewMap();
    EXPECT_EQ(map->Count(), 0);
    map->FillSampleValues();
    ASSERT_EQ(map->Count(), 12);
    ASSERT_EQ(map->Shapes()->Count(), 12);
    // One vertex count for each shape from A to L, in index order.
    const std::vector<int> vertices{14, 9, 16, 8, 11, 12, 12, 10, 15, 12, 10, 7};
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        TDuzPolygon* p = map->Polygon(i);
        EXPECT_EQ(p->Text(), QString(QChar('A' + i)));
        EXPECT_EQ(p->Count(), vertices[std::size_t(i)]);
        EXPECT_GE(p->Z(), 0);
        // The exact Z values are left open; only the range from 0 to 0.999 is promised.
        EXPECT_LE(p->Z(), 0.999);
    }
    // No random offsets for the first twelve: A starts where the table does.
    EXPECT_EQ(map->Polygon(0)->Points()->GetxValue(0), 1);
    EXPECT_EQ(map->Polygon(0)->Points()->GetyValue(0), 7);
}

TEST_F(MapTest, ShapesAndValuesStayInStep)
{
    TMapSeries* map = NewMap();
    map->Shapes()->Add();
    ASSERT_EQ(map->Count(), 1);
    // A shape added alone brings a value with Z 0 and the automatic colour clDuzColor.
    EXPECT_EQ(map->GetZValue(0), 0);
    EXPECT_EQ(map->Polygon(0)->Color(), clDuzColor);
    map->Shapes()->Add();
    map->Shapes()->Add();
    EXPECT_EQ(map->Count(), 3);

    map->Polygon(2)->SetText(QStringLiteral("North"));
    // A polygon's text and the series label at the same index are one and the same, so setting
    // either is enough.
    EXPECT_EQ(map->GetXLabel(2), QStringLiteral("North"));
    EXPECT_EQ(map->Polygon(2)->GetDisplayName(), QStringLiteral("North"));
    map->Polygon(1)->SetCode(QStringLiteral("S1"));
    // With no text the display name falls back to the code.
    EXPECT_EQ(map->Polygon(1)->GetDisplayName(), QStringLiteral("S1"));

    // Adding a value adds a shape; a refused add adds neither.
    map->AddXYZ(0, 0, 4);
    EXPECT_EQ(map->Shapes()->Count(), 4);
    // The handler refuses everything from here on. AddXY then returns -1, and both counts must
    // stay at 4, or every later index would be off by one.
    map->OnBeforeAdd = [](TChartSeries*) { return false; };
    EXPECT_EQ(map->AddXY(0, 0), -1);
    EXPECT_EQ(map->Count(), 4);
    EXPECT_EQ(map->Shapes()->Count(), 4);
}

TEST_F(MapTest, FreeingAPolygonRemovesItsValue)
{
    TMapSeries* map = NewMap();
    Square(map, 0, 0, 1, QStringLiteral("a"), 1);
    Square(map, 2, 0, 1, QStringLiteral("b"), 2);
    map->Polygon(1)->SetColor(0x0000FF);
    // Deleting the object directly, without going through the list, must also take its value out.
    // Shape b then moves from index 1 to 0 and brings its Z of 2 and its red colour with it.
    delete map->Polygon(0);
    ASSERT_EQ(map->Count(), 1);
    ASSERT_EQ(map->Shapes()->Count(), 1);
    EXPECT_EQ(map->Polygon(0)->Text(), QStringLiteral("b"));
    EXPECT_EQ(map->Polygon(0)->Z(), 2);
    EXPECT_EQ(map->Polygon(0)->Color(), TColor(0x0000FF));
    // Through the collection too.
    map->Shapes()->Delete(0, 1);
    EXPECT_EQ(map->Count(), 0);
}

TEST_F(MapTest, DeletingValuesDeletesTheirShapes)
{
    TMapSeries* map = NewMap();
    for (int i = 0; i < 5; ++i)
        Square(map, i, 0, 1, QString::number(i), 10 + i);
    // The arguments are the first index and a count: from Z values 10 to 14 this removes 11 and
    // 12.
    map->Delete(1, 2);
    ASSERT_EQ(map->Count(), 3);
    ASSERT_EQ(map->Shapes()->Count(), 3);
    EXPECT_EQ(ZOf(map), (std::vector<double>{10, 13, 14}));
    EXPECT_EQ(map->Polygon(1)->Text(), QStringLiteral("3"));
    EXPECT_EQ(map->Polygon(2)->Points()->GetxValue(0), 4) << "the old shape 4 with its own vertices";

    // A range past the end is cut; one starting past the end does nothing.
    map->Delete(2, 10);
    EXPECT_EQ(map->Count(), 2);
    map->Delete(5, 1);
    EXPECT_EQ(map->Count(), 2);

    // A bad single index raises before any shape goes.
    EXPECT_THROW(map->Delete(7), ChartException);
    EXPECT_EQ(map->Shapes()->Count(), 2);
    map->Delete(0);
    EXPECT_EQ(map->Shapes()->Count(), 1);
    EXPECT_EQ(map->Polygon(0)->Text(), QStringLiteral("3"));
    map->Clear();
    EXPECT_EQ(map->Shapes()->Count(), 0);
}

TEST_F(MapTest, SortingByZKeepsEachShapesLabelAndColour)
{
    TMapSeries* map = NewMap();
    Square(map, 0, 0, 1, QStringLiteral("c"), 3);
    Square(map, 1, 0, 1, QStringLiteral("a"), 1);
    Square(map, 2, 0, 1, QStringLiteral("b"), 2);
    map->Polygon(0)->SetColor(0x00FF00);
    // The order has to be set before Sort, which works by it.
    map->ZValues()->SetOrder(loAscending);
    map->ZValues()->Sort();
    EXPECT_EQ(ZOf(map), (std::vector<double>{1, 2, 3}));
    // Each shape keeps its label and its own vertices (c was drawn at x = 0).
    const std::vector<std::pair<QString, double>> expected{{"a", 1}, {"b", 2}, {"c", 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(map->Polygon(i)->Text(), expected[std::size_t(i)].first);
        EXPECT_EQ(map->Polygon(i)->Points()->GetxValue(0), expected[std::size_t(i)].second);
    }
    // c had the highest Z, so it moved from index 0 to 2, and its green colour went with it.
    EXPECT_EQ(map->Polygon(2)->Color(), TColor(0x00FF00));

    // Exchanging two shapes carries their attributes along.
    map->Shapes()->Exchange(0, 2);
    EXPECT_EQ(map->Polygon(0)->Text(), QStringLiteral("c"));
    EXPECT_EQ(map->Polygon(0)->Z(), 3);
    EXPECT_EQ(map->Polygon(0)->Color(), TColor(0x00FF00));
    // After the exchange a stands at index 2 with the automatic colour it had all along.
    EXPECT_EQ(map->Polygon(2)->Color(), clDuzColor);
}

// --- polygons and groups ------------------------------------------------------------------------

TEST_F(MapTest, ResizeOffsetAndLookUps)
{
    TMapSeries* map = NewMap();
    TDuzPolygon* p = Square(map, 0, 0, 2);
    // Resizing works about the centre: the square spans 0 to 2 around 1, and doubling its half
    // width of 1 gives -1 to 3.
    p->Resize(2, 2);
    EXPECT_EQ(p->ValueBounds().Left, -1);
    EXPECT_EQ(p->ValueBounds().Top, -1);
    EXPECT_EQ(p->ValueBounds().Right, 3);
    EXPECT_EQ(p->ValueBounds().Bottom, 3);
    p->OffsetValues(1, 0);
    EXPECT_EQ(p->ValueBounds().Left, 0);
    EXPECT_EQ(p->ValueBounds().Top, -1);
    map->Offset()->SetY(10);
    p->Offset()->SetY(1);
    // The offsets of the map and of the polygon add up on top of the stored vertices: -1 + 10 + 1
    // = 10.
    EXPECT_EQ(p->ValueBounds().Top, 10);

    p->SetCode(QStringLiteral("ABC"));
    // Shapes are found by code and by name whatever the letter case, unlike the groups below.
    EXPECT_EQ(map->Shapes()->GetByCode(QStringLiteral("abc")), p);
    EXPECT_EQ(map->Shapes()->GetByCode(QStringLiteral("x")), nullptr);
    p->SetText(QStringLiteral("Brno"));
    EXPECT_EQ(map->Shapes()->GetByName(QStringLiteral("BRNO")), p);

    map->Groups()->Add(QStringLiteral("All"), QStringLiteral("ABC"), {p});
    EXPECT_EQ(map->Groups()->GetByCode(QStringLiteral("abc")), nullptr) << "group codes count letter case";
    EXPECT_EQ(map->Groups()->IndexOfCode(QStringLiteral("ABC")), 0);
    // The map holds one polygon, so index 5 raises instead of returning null.
    EXPECT_THROW(map->Polygon(5), EDuzError);
}

TEST_F(MapTest, GroupsColourShowAndFindTheirShapes)
{
    TMapSeries* map = NewMap();
    TDuzPolygon* a = Square(map, 0, 0, 2);
    TDuzPolygon* b = Square(map, 4, 0, 2);
    TDuzPolygon* child = Square(map, 0, 0, 1);
    child->ParentShape = a;
    TDuzPolygonGroup* g = map->Groups()->Add(QStringLiteral("G"), QStringLiteral("g"));
    EXPECT_EQ(g->Color(), clNone);
    g->Resize(2, 2);  // empty: nothing
    // Group members are given by shape index: 0 is a and 1 is b. The child is left out on purpose.
    g->Add(0, 1);
    EXPECT_EQ(g->Count(), 2);
    g->SetColor(0x112233);
    // Setting the group colour passes it on to the member shapes.
    EXPECT_EQ(b->Color(), TColor(0x112233));
    g->Hide();
    EXPECT_FALSE(g->Visible());
    b->Points()->SetActive(true);
    // One active member is enough for the group to count as visible, even after Hide.
    EXPECT_TRUE(g->Visible());
    EXPECT_TRUE(g->HasShape(child)) << "a child counts through its parent";
    EXPECT_EQ(map->Groups()->IndexWithShape(child), 0);
    // The parent comes first in the list, then its children.
    EXPECT_EQ(child->Siblings(), (std::vector<TDuzPolygon*>{a, child}));
    // The joint bounds 0..6 scale about x = 3.
    g->Resize(2, 1);
    // Doubling X about 3 takes 0 to 3 - 2 * 3 = -3 and 6 to 3 + 2 * 3 = 9. Scaling each square
    // about its own centre would give -1 for a instead.
    EXPECT_EQ(a->ValueBounds().Left, -3);
    EXPECT_EQ(b->ValueBounds().Right, 9);
}

// --- stored form --------------------------------------------------------------------------------

TEST_F(MapTest, PolygonDataUsesThePointLayout)
{
    TMapSeries* map = NewMap();
    TDuzPolygon* p = map->Shapes()->Add();
    for (int i = 0; i < 5; ++i)
        p->AddXY(i * 2.5, i);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    p->Points()->WriteData(buffer);
    // 85 bytes: one leading byte, four more, then 16 for each of the five vertices, which is two
    // 8-byte numbers. The X steps of 2.5 keep X from being the plain sequence 0, 1, 2.
    EXPECT_EQ(bytes.size(), 1 + 4 + 5 * 16);
    EXPECT_EQ(bytes[0], char(1)) << "X values stored, nothing else";
}

TEST_F(MapTest, ShapesRoundTripWithTheirVertices)
{
    TMapSeries* map = NewMap();
    Square(map, 1, 2, 3, QStringLiteral("West"), 5);
    TDuzPolygon* big = Square(map, 0, 0, 1, QStringLiteral("Big"), 7);
    // Over 10,001 vertices, the later ones off the 0, 1, 2 ... sequence.
    for (int i = 0; i < 10050; ++i)
        big->AddXY(i < 10020 ? 4.0 + i : i + 0.5, i % 7);
    big->SetCode(QStringLiteral("B1"));
    big->SetClosed(false);
    map->Polygon(0)->SetColor(0x0000FF);
    Square(map, 5, 5, 1, QStringLiteral("White"), 1)->SetColor(0xFFFFFF);
    // Vertices are stored only with manual data, so the checks on them below depend on this.
    ASSERT_TRUE(map->ManualData);
    const QByteArray bytes = PropertiesOf(map);

    TMapSeries copy;
    // The copy is in loading state only while the properties are read; its contents are checked
    // after that ends.
    copy.SetLoading(true);
    ReadInto(&copy, bytes);
    copy.SetLoading(false);
    ASSERT_EQ(copy.Count(), 3);
    ASSERT_EQ(copy.Shapes()->Count(), 3);
    EXPECT_EQ(copy.Polygon(2)->Color(), TColor(0xFFFFFF)) << "a white shape stays white";
    EXPECT_EQ(copy.Polygon(1)->Color(), clDuzColor) << "and an automatic one automatic";
    EXPECT_EQ(copy.Polygon(0)->Text(), QStringLiteral("West"));
    EXPECT_EQ(copy.Polygon(0)->Z(), 5);
    EXPECT_EQ(copy.Polygon(0)->Color(), TColor(0x0000FF));
    EXPECT_EQ(copy.Polygon(1)->Code(), QStringLiteral("B1"));
    EXPECT_FALSE(copy.Polygon(1)->Closed());
    ASSERT_EQ(copy.Polygon(1)->Count(), 4 + 10050);
    // The last vertex has i = 10049, hence 10049.5.
    EXPECT_EQ(copy.Polygon(1)->Points()->GetxValue(4 + 10049), 10049.5);
    // The third corner of the square at (1, 2) with side 3 is (4, 5).
    EXPECT_EQ(copy.Polygon(0)->Points()->GetyValue(2), 5);

    // With manual data an empty outline is written too, and reads back empty.
    const auto dataEntries = [](const QByteArray& Bytes) { return Bytes.count("\x04" "Data"); };
    const qsizetype before = dataEntries(bytes);
    map->Shapes()->Add()->SetText(QStringLiteral("Empty"));
    ASSERT_TRUE(map->ManualData);
    const QByteArray withEmpty = PropertiesOf(map);
    EXPECT_EQ(dataEntries(withEmpty), before + 1) << "the empty outline too";
    TMapSeries again;
    again.SetLoading(true);
    ReadInto(&again, withEmpty);
    again.SetLoading(false);
    ASSERT_EQ(again.Shapes()->Count(), 4);
    EXPECT_EQ(again.Polygon(3)->Count(), 0);
    // Takes the empty shape out again, so the last part works with the original three.
    map->Shapes()->Delete(3);

    // Without manual data the attributes travel, the vertices do not.
    map->ManualData = false;
    TMapSeries bare;
    bare.SetLoading(true);
    ReadInto(&bare, PropertiesOf(map));
    bare.SetLoading(false);
    ASSERT_EQ(bare.Shapes()->Count(), 3);
    EXPECT_EQ(bare.Polygon(1)->Text(), QStringLiteral("Big"));
    EXPECT_EQ(bare.Polygon(0)->Count(), 0);
    EXPECT_EQ(bare.Polygon(1)->Count(), 0);
}

TEST_F(MapTest, PointSizeComesBackAsSaved)
{
    // 1 is only what a map without a pointer reads; a pointer of size 1 keeps it.
    for (const float size : {1.0f, 0.1f, 2.5f}) {
        SCOPED_TRACE(size);
        TMapSeries* map = NewMap();
        map->SetPointSize(size);
        TMapSeries copy;
        copy.SetLoading(true);
        ReadInto(&copy, PropertiesOf(map));
        copy.SetLoading(false);
        // The copy must own a pointer even for size 1, the size a map without one also reports;
        // otherwise the saved value would be lost unnoticed.
        ASSERT_TRUE(copy.HasPointer());
        EXPECT_FLOAT_EQ(copy.PointSize(), size);
    }
    // Saving a map reads its pointer, which comes into being at its first size.
    TMapSeries* plain = NewMap();
    ASSERT_FALSE(plain->HasPointer());
    TMapSeries copy;
    copy.SetLoading(true);
    ReadInto(&copy, PropertiesOf(plain));
    copy.SetLoading(false);
    // Saving is not free of side effects: the original has a pointer afterwards, and its first
    // size of 0.1 is what was written.
    EXPECT_TRUE(plain->HasPointer());
    EXPECT_FLOAT_EQ(copy.PointSize(), 0.1f);
}

// --- legend and marks ---------------------------------------------------------------------------

TEST_F(MapTest, TextLegendFiltersAndSorts)
{
    TMapSeries* map = NewMap();
    Square(map, 0, 0, 1, QStringLiteral("b"), 5);
    Square(map, 1, 0, 1, QString(), 0);
    Square(map, 2, 0, 1, QStringLiteral("a"), 7);
    TMapLegend* legend = map->MapLegend();
    legend->SetStyle(lsTexts);
    // Items holds value indices in the order of the legend rows.
    struct Case {
        bool IncludeZero, IncludeUnNamed;
        TMapLegendSortBy By;
        bool Inverted;
        std::vector<int> Items;
    };
    // The shapes are b with 5, an unnamed one with 0, and a with 7. With both filters on, index 1
    // drops out and a comes before b. With everything listed, the empty label sorts first by text.
    // Sorting by value runs downwards, 7, 5, 0, unless inverted.
    const Case cases[] = {
        {false, false, mlsText, false, {2, 0}},
        {true, true, mlsText, false, {1, 2, 0}},
        {true, true, mlsValue, false, {2, 0, 1}},
        {true, true, mlsValue, true, {1, 0, 2}},
        {true, true, mlsNone, false, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        legend->SetIncludeZero(c.IncludeZero);
        legend->SetIncludeUnNamed(c.IncludeUnNamed);
        legend->Sort()->SetBy(c.By);
        legend->Sort()->SetInverted(c.Inverted);
        EXPECT_EQ(map->CountLegendItems(), int(c.Items.size()));
        EXPECT_EQ(map->LegendItems(), c.Items);
    }
    legend->Sort()->SetBy(mlsValue);
    // The last case left zero and unnamed shapes included and the order not inverted, so sorting
    // by value gives {2, 0, 1}: row 0 is shape 2, and shape 1 is in row 2. An index of -1 passes
    // through as -1.
    EXPECT_EQ(map->LegendToValueIndex(0), 2);
    EXPECT_EQ(map->ValueIndexToLegend(1), 2);
    EXPECT_EQ(map->ValueIndexToLegend(-1), -1);
    // A label change drops the list.
    map->Polygon(1)->SetText(QStringLiteral("z"));
    // Shape 1 has a name now, but its Z is still 0, so this filter alone removes it.
    legend->SetIncludeZero(false);
    legend->Sort()->SetBy(mlsText);
    EXPECT_EQ(map->LegendItems(), (std::vector<int>{2, 0}));
}

TEST_F(MapTest, TextLegendIgnoresTheCaseOfAsciiLettersOnly)
{
    TMapSeries* map = NewMap();
    // UTF-8 bytes written as escapes. The first literal is split because the e after the escape is
    // a hex digit and would be taken into it.
    const char* const labels[] = {"\xC4\x8D" "echy", "Bohemia", "\xC4\x8C" "\xC3\xA1" "slav", "alps"};
    // Z starts at 1, so no label can be missing merely because its value is zero.
    for (int i = 0; i < 4; ++i)
        Square(map, i, 0, 1, QString::fromUtf8(labels[i]), i + 1);
    map->MapLegend()->SetStyle(lsTexts);
    // alps < Bohemia whatever their case; a capital C with caron sorts before the small one.
    EXPECT_EQ(map->LegendItems(), (std::vector<int>{3, 1, 2, 0}));
}

TEST_F(MapTest, GroupLegendListsGroupsByText)
{
    TMapSeries* map = NewMap();
    TDuzPolygon* w = Square(map, 0, 0, 1, QStringLiteral("w"), 1);
    TDuzPolygon* e1 = Square(map, 1, 0, 1, QStringLiteral("e1"), 2);
    TDuzPolygon* e2 = Square(map, 2, 0, 1, QStringLiteral("e2"), 3);
    TDuzPolygon* parent = Square(map, 1, 0, 2, QStringLiteral("East land"), 4);
    // Only e1 gets a parent; e2 stays on its own, so the group East has shapes from two levels.
    e1->ParentShape = parent;
    map->Groups()->Add(QStringLiteral("West"), QStringLiteral("W"), {w});
    map->Groups()->Add(QStringLiteral("East"), QStringLiteral("E"), {e1, e2});
    e1->SetColor(0x0000FF);
    map->MapLegend()->SetStyle(lsGroups);
    ASSERT_EQ(map->CountLegendItems(), 2);
    // Rows are sorted by group text, so East comes first although it was added second.
    EXPECT_EQ(map->LegendString(0, ltsPlain), QStringLiteral("East"));
    // CalcLegendIndex turns the row into the index that LegendItemColor expects. The colour is
    // that of e1, the group's first shape, not that of its parent.
    EXPECT_EQ(map->LegendItemColor(map->CalcLegendIndex(0)), TColor(0x0000FF));
    EXPECT_EQ(map->LegendToValueIndex(0), 3) << "the topmost parent of East's first shape";
    // Shape 0 is w, whose group West stands in row 1.
    EXPECT_EQ(map->ValueIndexToLegend(0), 1);
    // A shape of two groups answers for the first group that has it, wherever it is listed.
    map->Groups()->Add(QStringLiteral("All"), QStringLiteral("A"), {w, e2});
    // The row list is kept between calls, so it is dropped by hand after a group is added.
    map->DropLegendItems();
    ASSERT_EQ(map->LegendItems(), (std::vector<int>{2, 1, 0}));
    // w is in West, group 0, and in All, group 2. West is found first in group order, and it now
    // stands in the last row, 2.
    EXPECT_EQ(map->ValueIndexToLegend(0), 2);
}

TEST_F(MapTest, MarkTextsAndBounds)
{
    TMapSeries* map = NewMap();
    TDuzPolygon* p = Square(map, 0, 0, 1, QStringLiteral("North"));
    p->SetCode(QStringLiteral("N1"));
    map->MapMarks()->SetTextStyle(mtBoth);
    EXPECT_EQ(map->GetMarkLabel(0), QStringLiteral("North") + DuzLineSeparator + QStringLiteral("N1"));
    p->SetText(QString());
    // With an empty text the code stands alone, without a leading line separator.
    EXPECT_EQ(map->GetMarkLabel(0), QStringLiteral("N1"));
    map->MapMarks()->SetTextStyle(mtCode);
    map->MapMarks()->SetUppercase(true);
    p->SetCode(QStringLiteral("n1"));
    // The code was set in small letters; the capital comes from the mark setting, not from the
    // stored code.
    EXPECT_EQ(map->GetMarkLabel(0), QStringLiteral("N1"));

    Square(map, 10, 20, 5);
    EXPECT_EQ(map->MinXValue(), 0);
    // The second square starts at x = 10 with side 5, so the X maximum is 15, and from y = 20 the
    // Y maximum is 25.
    EXPECT_EQ(map->MaxXValue(), 15);
    EXPECT_EQ(map->MaxYValue(), 25);
    map->SetRenderMode(rm3D);
    // In globe mode the range is fixed at -1 to 1 and no longer depends on the vertices.
    EXPECT_EQ(map->MinXValue(), -1);
    EXPECT_EQ(map->MaxXValue(), 1);
    EXPECT_EQ(map->MinYValue(), -1);
    EXPECT_EQ(map->MaxYValue(), 1);
}

// Z is the map's value: marks, percentages and the data grid see it; X and Y are hidden
// placeholders.
TEST_F(MapTest, TheZListIsTheValue)
{
    TMapSeries* map = NewMap();
    Square(map, 0, 0, 1, QStringLiteral("a"), 1);
    Square(map, 1, 0, 1, QStringLiteral("b"), 3);
    EXPECT_EQ(map->MandatoryValueList(), map->ZValues());
    EXPECT_TRUE(map->XValues()->Internal);
    EXPECT_TRUE(map->YValues()->Internal);
    EXPECT_FALSE(map->ZValues()->Internal);
    EXPECT_EQ(map->GetMarkValue(1), 3);
    map->Marks()->SetStyle(smsPercent);
    // The values are 1 and 3, so the second is 3 / 4 = 75 percent of the total.
    EXPECT_EQ(map->GetMarkText(1), FormatFloat(map->PercentFormat(), 75));
    map->Marks()->SetStyle(smsValue);
    EXPECT_EQ(map->GetMarkText(1), QStringLiteral("3"));
}

TEST_F(MapTest, MarkFittingAndTextColour)
{
    TMapSeries* map = NewMap();
    // The size is the shape width over the mark width, times 4: 60 / 40 * 4 = 6, and 40 / 40 * 4 =
    // 4.
    EXPECT_EQ(map->MarkFontSize(60, 40), 6);
    EXPECT_EQ(map->MarkFontSize(40, 40), 4) << "below 5: the mark is dropped";
    map->SetRenderMode(rm3D);
    // On the globe the same widths give half the flat result, 3 instead of 6.
    EXPECT_EQ(map->MarkFontSize(60, 40), 3);
}

}  // namespace map_series_test
