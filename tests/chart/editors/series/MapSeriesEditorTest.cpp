// The map series editor, embedded as on the series page: the map's own options, the shape
// list and each shape's values, format, vertices and offset.
#include "chart/canvas/DuzPath.h"
#include "chart/canvas/DuzPen.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/shell/ChartGrid.h"
#include "chart/editors/shell/ChartListBox.h"
#include "chart/editors/series/MapSeriesEditor.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/series/PointerEditor.h"
#include "chart/editors/SeriesEditorHost.h"
#include "chart/editors/properties/ShadowEditor.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/maps/DuzMapSeries.h"
#include "chart/series/LineSeries.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"

namespace mapserieseditortest {
using namespace duz;

// Drives the map series editor through its controls and checks both directions: a user action must
// reach the map, its shapes, marks, legend or pointer, and a value set in code must show in the
// controls once they are filled again. Open builds a map with a chosen number of sample shapes and
// embeds the editor in the fixture's host, so it has to run before map_ is used. The selected list
// row is the state most steps turn on, because the text, Z, format, vertex and offset controls
// work on that shape. Rows reads the list back for comparison with the map.
class MapSeriesEditorTest : public editortest::SeriesEditorsFixture {
protected:
    // A map of Shapes sample shapes with its editor on the Format tab.
    TMapSeriesEditor* Open(int Shapes)
    {
        // Creating the series with the chart and attaching it through SetParentChart are two
        // separate steps. Nothing in these tests deletes the series.
        map_ = new TMapSeries(&chart_);
        map_->SetParentChart(&chart_);
        // Zero skips the fill, which leaves the map without shapes; the empty-map test depends on
        // this.
        if (Shapes > 0)
            map_->FillSampleValues(Shapes);
        // The result can be null. The callers assert it, because a fatal assertion can only be
        // used in a function returning void.
        return host_.Embed<TMapSeriesEditor>(map_);
    }
    // Returns the texts in displayed order, so one comparison covers count, order and wording. In
    // a sorted list a row number need not be the shape's index in the map.
    QStringList Rows(const TMapSeriesEditor* Editor) const
    {
        QStringList rows;
        for (int i = 0; i < Editor->ChartListBox1->Items()->Count(); ++i)
            rows << Editor->ChartListBox1->Items()->Strings(i);
        return rows;
    }
    // Null until Open runs. The deletion cases that build their own maps do not touch it.
    TMapSeries* map_ = nullptr;
};

// Without a shape the controls for a single shape start disabled, and only "+" offers a way
// forward. Adding a shape must enable them, select the new row and fill in its values in one step.
TEST_F(MapSeriesEditorTest, EmptyMapDisablesTheShapeTabsAndPlusAddsTheFirstShape)
{
    auto* editor = Open(0);
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(host_.Page(QStringLiteral("Grid 3D")), nullptr);
    EXPECT_EQ(editor->PageControl2->ActivePage(), editor->TabGlobal);
    EXPECT_FALSE(editor->EText->Enabled());
    EXPECT_FALSE(editor->CBClosed->Enabled());
    EXPECT_FALSE(editor->PageControl4->Enabled());
    EXPECT_FALSE(editor->SBDelete->Enabled());
    EXPECT_TRUE(editor->SBAdd->Enabled());
    EXPECT_EQ(editor->PanelShapesButtons->Align(), alBottom) << "the shape buttons under the list";

    editor->PageControl2->SelectPageByUser(editor->TabShapes);
    editor->SBAdd->Click();
    // The series' point count and its shape collection have to grow together. Both checks are
    // fatal because Polygon(0) is read next.
    ASSERT_EQ(map_->Count(), 1);
    ASSERT_EQ(map_->Shapes()->Count(), 1);
    // The default text counts from one while the index label counts from zero, so the first shape
    // has the text "1" and the index "0".
    EXPECT_EQ(map_->Polygon(0)->Text(), QStringLiteral("1"));
    EXPECT_EQ(Rows(editor), QStringList{QStringLiteral("1")});
    EXPECT_EQ(editor->ChartListBox1->ItemIndex(), 0);
    EXPECT_EQ(editor->EText->Text(), QStringLiteral("1"));
    EXPECT_EQ(editor->ShapeIndex->Caption(), QStringLiteral("0"));
    EXPECT_EQ(editor->LShapeCount->Caption(), QStringLiteral("1"));
    EXPECT_TRUE(editor->EText->Enabled());
    EXPECT_TRUE(editor->SBDelete->Enabled());
}

// The selection stays on the same row number after a deletion, or moves up to the last row when
// that number no longer exists. Deleting the only remaining shape leaves no selection.
TEST_F(MapSeriesEditorTest, DeletingSelectsTheNeighbourAndTheLastDeleteEmptiesTheList)
{
    struct Case {
        int row;
        QStringList left;
        int selected;
    };
    // From A, B, C: deleting row 2 leaves two rows, so the selection falls back to row 1 (B).
    // Deleting row 1 moves C up into row 1, and deleting row 0 moves B up into row 0.
    for (const Case& c : {Case{2, {"A", "B"}, 1}, Case{1, {"A", "C"}, 1}, Case{0, {"B", "C"}, 0}}) {
        // Each case gets a fresh map of three shapes and a host of its own, so a deletion in one
        // case cannot change the rows another one expects.
        auto* map = new TMapSeries(&chart_);
        map->SetParentChart(&chart_);
        map->FillSampleValues(3);
        editortest::SeriesEditorHost host;
        auto* editor = host.Embed<TMapSeriesEditor>(map);
        ASSERT_NE(editor, nullptr);
        editor->ChartListBox1->ClickItem(c.row);
        editor->SBDelete->Click();
        EXPECT_EQ(Rows(editor), c.left) << c.row;
        EXPECT_EQ(map->Count(), 2);
        EXPECT_EQ(editor->ChartListBox1->ItemIndex(), c.selected) << c.row;
        EXPECT_EQ(editor->EText->Text(), c.left[c.selected]) << c.row;
        EXPECT_EQ(editor->LShapeCount->Caption(), QStringLiteral("2"));
    }
    auto* editor = Open(2);
    ASSERT_NE(editor, nullptr);
    editor->ChartListBox1->ClickItem(0);
    editor->SBDelete->Click();
    // No new click on the list is needed: after the first deletion the second shape has moved into
    // row 0 and is selected, so this removes it.
    editor->SBDelete->Click();
    EXPECT_EQ(map_->Count(), 0);
    EXPECT_EQ(editor->ChartListBox1->ItemIndex(), -1);
    EXPECT_FALSE(editor->SBDelete->Enabled());
    EXPECT_FALSE(editor->EText->Enabled());
    EXPECT_EQ(editor->EText->Text(), QString());
    EXPECT_EQ(editor->EditZ->Text(), QStringLiteral("0"));
    EXPECT_EQ(editor->ChartGrid1->Series(), nullptr) << "the freed vertices are not shown";
    // The preview series holds its own copy of the vertices, so it has to be emptied separately
    // from unlinking the grid.
    EXPECT_EQ(editor->Series1->Count(), 0);
}

// Works the controls as a user would and reads the map after each step. The combo indexes checked
// here pair with the ones in the test that reads the map back, so reordering a list's items breaks
// both directions.
TEST_F(MapSeriesEditorTest, GlobalOptionsWriteTheMap)
{
    auto* editor = Open(2);
    ASSERT_NE(editor, nullptr);
    editor->TBTransp->SetPosition(35);
    EXPECT_EQ(map_->Transparency(), 35);
    editor->CBTransp->SetChecked(true);
    EXPECT_TRUE(map_->Transparent());
    // Item 2 is rm3D; the reread test pairs item 1 with rm2D.
    editor->CBRenderMode->SelectByUser(2);
    EXPECT_EQ(map_->RenderMode(), rm3D);
    editor->CBPointUnits->SelectByUser(1);
    EXPECT_EQ(map_->Pointer()->SizeUnits(), suAxis);

    struct Case {
        const char* text;
        float size;
    };
    // The cases run in order on the same map. "abc" and the empty text are not numbers, so the 3.5
    // from the first case stays; the final "2" shows that the edit still accepts a number after
    // refusing two texts.
    for (const Case& c : {Case{"3.5", 3.5f}, Case{"abc", 3.5f}, Case{"", 3.5f}, Case{"2", 2.0f}}) {
        editor->EPointSize->SetText(QString::fromLatin1(c.text));
        EXPECT_FLOAT_EQ(map_->PointSize(), c.size) << c.text;
    }

    editor->CBMarksVisible->SetChecked(true);
    EXPECT_TRUE(map_->Marks()->Visible());
    editor->CBMarksStyle->SelectByUser(2);
    EXPECT_EQ(map_->MapMarks()->TextStyle(), mtBoth);
    editor->CBMarksAutoSize->SetChecked(false);
    EXPECT_FALSE(map_->MapMarks()->AutoSize());
    editor->CBMarksUpper->SetChecked(true);
    EXPECT_TRUE(map_->MapMarks()->Uppercase());
    editor->CBMarksCentroid->SetChecked(false);
    EXPECT_FALSE(map_->MapMarks()->Centroid());
    editor->CBAutoTextColor->SetChecked(false);
    EXPECT_FALSE(map_->MapMarks()->AutoTextColor());

    // The sort choice follows the legend style. It is disabled here and again under lsPalette at
    // the end, and enabled for lsTexts, as it is for lsGroups in the reread test.
    EXPECT_FALSE(editor->RGLegendSort->Enabled());
    editor->CBLegendStyle->SelectByUser(1);
    EXPECT_EQ(map_->MapLegend()->Style(), lsTexts);
    EXPECT_TRUE(editor->RGLegendSort->Enabled());
    // Item 1 is mlsValue; the reread test pairs item 2 with mlsNone.
    editor->RGLegendSort->SetItemIndex(1);
    EXPECT_EQ(map_->MapLegend()->Sort()->By(), mlsValue);
    editor->CBLegendSort->SetChecked(true);
    EXPECT_TRUE(map_->MapLegend()->Sort()->Inverted());
    editor->CBIncludeZero->SetChecked(true);
    EXPECT_TRUE(map_->MapLegend()->IncludeZero());
    editor->CBIncludeUnnamed->SetChecked(true);
    EXPECT_TRUE(map_->MapLegend()->IncludeUnNamed());
    // Going back to the palette style checks that the group is disabled by the change itself, not
    // just when the editor opens.
    editor->CBLegendStyle->SelectByUser(0);
    EXPECT_EQ(map_->MapLegend()->Style(), lsPalette);
    EXPECT_FALSE(editor->RGLegendSort->Enabled());
}

// The opposite direction to the options test: the map is changed in code while the editor is open,
// and the controls must take over the values.
TEST_F(MapSeriesEditorTest, ShowingAgainReadsTheMap)
{
    auto* editor = Open(2);
    ASSERT_NE(editor, nullptr);
    map_->SetTransparency(60);
    map_->SetPointSize(2.25f);
    map_->SetRenderMode(rm2D);
    map_->Pointer()->SetSizeUnits(suAxis);
    map_->MapMarks()->SetTextStyle(mtCode);
    map_->MapMarks()->SetCentroid(false);
    map_->MapLegend()->SetStyle(lsGroups);
    map_->MapLegend()->Sort()->SetBy(mlsNone);
    map_->MapLegend()->Sort()->SetInverted(true);
    // Called directly because the editor is already embedded. It has to come after the setters,
    // since the nine values set above are read here.
    editor->FormShow();
    EXPECT_EQ(editor->TBTransp->Position(), 60);
    EXPECT_EQ(editor->EPointSize->Text(), QStringLiteral("2.25"));
    EXPECT_FLOAT_EQ(map_->PointSize(), 2.25f) << "filling the edit writes nothing";
    EXPECT_EQ(editor->CBRenderMode->ItemIndex(), 1);
    EXPECT_EQ(editor->CBPointUnits->ItemIndex(), 1);
    EXPECT_EQ(editor->CBMarksStyle->ItemIndex(), 1);
    EXPECT_FALSE(editor->CBMarksCentroid->Checked());
    EXPECT_EQ(editor->CBLegendStyle->ItemIndex(), 2);
    EXPECT_TRUE(editor->RGLegendSort->Enabled());
    // The sort order is shown even though it was set in code, and the group is enabled because the
    // style is lsGroups.
    EXPECT_EQ(editor->RGLegendSort->ItemIndex(), 2);
    EXPECT_TRUE(editor->CBLegendSort->Checked());
    EXPECT_EQ(editor->LShapeCount->Caption(), QStringLiteral("2"));
}

// Edits one shape's values through the text boxes, then checks that selecting another shape loads
// that shape's values without carrying anything over.
TEST_F(MapSeriesEditorTest, ShapeValuesAndTheStrictZ)
{
    auto* editor = Open(3);
    ASSERT_NE(editor, nullptr);
    editor->PageControl2->SelectPageByUser(editor->TabShapes);
    editor->ChartListBox1->ClickItem(1);
    TDuzPolygon* shape = map_->Polygon(1);
    EXPECT_EQ(editor->ShapeIndex->Caption(), QStringLiteral("1"));
    EXPECT_EQ(editor->EText->Text(), QStringLiteral("B"));

    // One text lives in three places that must agree: the shape, the series' label for that point
    // and the list row. The list is unsorted here, so the row keeps its place.
    editor->EText->SetText(QStringLiteral("Bohemia"));
    EXPECT_EQ(shape->Text(), QStringLiteral("Bohemia"));
    EXPECT_EQ(map_->GetXLabel(1), QStringLiteral("Bohemia"));
    EXPECT_EQ(editor->ChartListBox1->Items()->Strings(1), QStringLiteral("Bohemia"));
    editor->ECode->SetText(QStringLiteral("BO"));
    EXPECT_EQ(shape->Code(), QStringLiteral("BO"));

    editor->EditZ->SetText(QStringLiteral("7.5"));
    EXPECT_DOUBLE_EQ(shape->Z(), 7.5);
    EXPECT_TRUE(answers_.messages().empty());
    // The error box needs an answer ready before the bad text is entered, as nobody is there to
    // close it.
    answers_.defaultMessageAnswer = mrOk;
    // "7.5x" is refused as a whole. Z would read 7.5 even if the leading number had been taken, so
    // the message is what proves the refusal.
    editor->EditZ->SetText(QStringLiteral("7.5x"));
    EXPECT_DOUBLE_EQ(shape->Z(), 7.5);
    ASSERT_EQ(answers_.messages().size(), 1u);
    EXPECT_EQ(answers_.messages()[0].type, Dialogs::mtError);

    // The shape changed in code shows when it is selected again.
    map_->Polygon(2)->SetCode(QStringLiteral("CC"));
    map_->Polygon(2)->SetZ(0.25);
    editor->ChartListBox1->ClickItem(2);
    EXPECT_EQ(editor->ECode->Text(), QStringLiteral("CC"));
    EXPECT_EQ(editor->EditZ->Text(), QStringLiteral("0.25"));
    // The text box still held "Bohemia" from shape 1 when shape 2 was selected; a write during the
    // filling would have put it here.
    EXPECT_EQ(map_->Polygon(2)->Text(), QStringLiteral("C")) << "filling the edits writes nothing";
}

// Covers the format controls of one shape, above all the box for the automatic colour, whose state
// is refreshed at fewer moments than the colour itself.
TEST_F(MapSeriesEditorTest, ShapeFormatAndTheDefaultColour)
{
    auto* editor = Open(2);
    ASSERT_NE(editor, nullptr);
    TDuzPolygon* shape = map_->Polygon(0);
    // Colour and parent pen are set before the row is clicked, because the format controls are
    // filled from the shape at selection.
    shape->SetColor(clRed);
    shape->SetParentPen(false);
    editor->ChartListBox1->ClickItem(0);
    EXPECT_FALSE(editor->CBDefaultColor->Checked());
    EXPECT_TRUE(editor->CBDefaultColor->Enabled());
    EXPECT_FALSE(editor->CBGlobalPen->Checked());
    // The colour button is linked to the shape itself, so a colour picked with it goes straight to
    // that shape.
    EXPECT_EQ(editor->ButtonColor1->Instance(), shape);

    // The box writes the automatic colour; it is checked and disabled by the next check
    // (a colour chosen with the button, or the shape selected again), not by itself.
    editor->CBDefaultColor->SetChecked(true);
    EXPECT_EQ(shape->Color(), clDuzColor);
    EXPECT_TRUE(editor->CBDefaultColor->Enabled());
    // Leaving the row and coming back runs the selection handler again for the first shape, which
    // is what refreshes the box.
    editor->ChartListBox1->ClickItem(1);
    editor->ChartListBox1->ClickItem(0);
    EXPECT_TRUE(editor->CBDefaultColor->Checked());
    EXPECT_FALSE(editor->CBDefaultColor->Enabled());
    // A colour changed in the list repaints the button; the box waits for the next check.
    shape->SetColor(clBlue);
    // The list reports a shape by its vertex series, so the handler is passed Points() and not the
    // polygon.
    editor->ChartListBox1->OnChangeColor(editor->ChartListBox1, shape->Points());
    EXPECT_TRUE(editor->CBDefaultColor->Checked());

    // The answer is queued before the click that opens the colour dialog. The choice replaces
    // clBlue and also serves as the next check for the box, which now clears.
    answers_.colorAnswers = {{true, 0x00FF00}};
    editor->ButtonColor1->Click();
    EXPECT_EQ(shape->Color(), TColor(0x00FF00));
    EXPECT_FALSE(editor->CBDefaultColor->Checked());
    EXPECT_TRUE(editor->CBDefaultColor->Enabled());

    editor->CBClosed->SetChecked(false);
    EXPECT_FALSE(shape->Closed());
    editor->CBVisible->SetChecked(false);
    // Visibility is not kept on the polygon: the box writes the Active flag of its vertex series.
    EXPECT_FALSE(shape->Points()->Active());
    editor->CBGlobalPen->SetChecked(true);
    EXPECT_TRUE(shape->ParentPen());
    editor->CBGlobalBrush->SetChecked(false);
    EXPECT_FALSE(shape->ParentBrush());
    editor->TBShapeTransp->SetPosition(40);
    EXPECT_EQ(shape->Transparency(), 40);
    // The second shape must stay at 0, which shows that this bar writes only the selected shape,
    // unlike TBTransp, which writes the map.
    EXPECT_EQ(map_->Polygon(1)->Transparency(), 0);

    // The list's own active box keeps the Visible box in step.
    editor->ChartListBox1->OnChangeActive(editor->ChartListBox1, shape->Points());
    // Active was already cleared through the Visible box above, so the handler must leave the box
    // unchecked and not toggle it.
    EXPECT_FALSE(editor->CBVisible->Checked());
}

// The caption shows the parent's index and acts as a link to its row. A shape without a parent has
// an empty caption, and clicking it must leave the selection alone.
TEST_F(MapSeriesEditorTest, ParentShapeLinkSelectsTheParentOnly)
{
    auto* editor = Open(3);
    ASSERT_NE(editor, nullptr);
    map_->Polygon(2)->ParentShape = map_->Polygon(0);
    editor->ChartListBox1->ClickItem(1);
    EXPECT_EQ(editor->LParentShape->Caption(), QString());
    editor->LParentShape->Click();
    EXPECT_EQ(editor->ChartListBox1->ItemIndex(), 1);

    editor->ChartListBox1->ClickItem(2);
    // The caption is the parent's index in the map, not its text: shape 2 points to shape 0, so it
    // reads "0", and the click below moves from row 2 to row 0.
    EXPECT_EQ(editor->LParentShape->Caption(), QStringLiteral("0"));
    EXPECT_EQ(editor->LParentShape->Font().Style, ::fsUnderline) << "shown as a link";
    editor->LParentShape->Click();
    EXPECT_EQ(editor->ChartListBox1->ItemIndex(), 0);
    EXPECT_EQ(editor->ShapeIndex->Caption(), QStringLiteral("0"));
}

// Without a selected item the selection handler clears the shape's index, text, Z,
// preview and colour link, and leaves the rest as it was.
TEST_F(MapSeriesEditorTest, NoSelectionClearsOnlyTheShapeValues)
{
    auto* editor = Open(3);
    ASSERT_NE(editor, nullptr);
    // The parent gives the link a caption, so the check below can tell a caption left as it was
    // from one that was empty all along.
    map_->Polygon(2)->ParentShape = map_->Polygon(0);
    editor->PageControl2->SelectPageByUser(editor->TabShapes);
    editor->ChartListBox1->ClickItem(2);
    ASSERT_EQ(editor->LParentShape->Caption(), QStringLiteral("0"));
    editor->ChartListBox1->SetItemIndex(-1);
    // The handler is called by hand after the index is set, so the test does not rely on
    // SetItemIndex raising a click.
    editor->ChartListBox1Click();
    EXPECT_EQ(editor->ShapeIndex->Caption(), QString());
    EXPECT_EQ(editor->EText->Text(), QString());
    EXPECT_EQ(editor->EditZ->Text(), QStringLiteral("0"));
    EXPECT_EQ(editor->Series1->Count(), 0);
    EXPECT_EQ(editor->ButtonColor1->Instance(), nullptr);
    EXPECT_EQ(editor->LParentShape->Caption(), QStringLiteral("0"));
    // "-" stays enabled without a selection, so the handler itself has to cope with row -1 when it
    // is clicked below.
    EXPECT_TRUE(editor->SBDelete->Enabled());
    // Nothing is selected, so "-" and the parent link do nothing.
    editor->SBDelete->Click();
    editor->LParentShape->Click();
    EXPECT_EQ(map_->Count(), 3);
    EXPECT_EQ(editor->ChartListBox1->ItemIndex(), -1);
}

// Follows the vertices of one shape through the preview, the grid and the offset bars. At each
// stage the aim is that edits reach the selected shape and that filling the controls changes
// nothing.
TEST_F(MapSeriesEditorTest, VerticesPreviewDragAndOffsets)
{
    auto* editor = Open(2);
    ASSERT_NE(editor, nullptr);
    editor->ChartListBox1->ClickItem(1);
    TDuzPolygon* shape = map_->Polygon(1);
    TPolygonSeries* points = shape->Points();
    TPolygonSeries* other = map_->Polygon(0)->Points();
    // Taken before any edit, so that a drag written to the wrong shape shows up as a changed value
    // here.
    const double otherX = other->GetxValue(1);
    // Vertices 1 and 2 are edited below, so at least three are needed.
    ASSERT_GT(points->Count(), 2);
    ASSERT_EQ(editor->Series1->Count(), points->Count());
    for (int i = 0; i < points->Count(); ++i) {
        EXPECT_EQ(editor->Series1->GetxValue(i), points->GetxValue(i)) << i;
        EXPECT_EQ(editor->Series1->GetyValue(i), points->GetyValue(i)) << i;
    }
    // The grid works on the shape's own vertex series, while the preview holds copies. A cell edit
    // therefore reaches the shape directly, but a drag has to be copied over by
    // ChartTool2DragPoint.
    EXPECT_EQ(editor->ChartGrid1->Series(), points);
    EXPECT_FALSE(editor->ChartGrid1->ShowFields());

    // A dragged preview vertex moves the shape's vertex.
    editor->Series1->SetXValue(1, 123.5);
    editor->Series1->SetYValue(1, -4);
    // The preview must be moved first: the handler gets only the vertex index and takes the new
    // position from Series1.
    editor->ChartTool2DragPoint(1);
    EXPECT_DOUBLE_EQ(points->GetxValue(1), 123.5);
    EXPECT_DOUBLE_EQ(points->GetyValue(1), -4);
    EXPECT_DOUBLE_EQ(other->GetxValue(1), otherX);

    // A vertex typed into the grid (number, X and Y columns; no labels).
    ASSERT_TRUE(editor->ChartGrid1->EditCell(2, editor->ChartGrid1->FirstRowNum() + 2, QStringLiteral("-17")));
    // Columns count from zero as number, X, Y, so column 2 is Y. Data rows start at FirstRowNum(),
    // so adding 2 reaches vertex 2.
    EXPECT_DOUBLE_EQ(points->GetyValue(2), -17);

    for (TTrackBar* offset : {editor->TBHorizOffset, editor->TBVertOffset}) {
        EXPECT_EQ(offset->Min(), -300);
        EXPECT_EQ(offset->Max(), 300);
        EXPECT_EQ(offset->Frequency(), 20);
        EXPECT_EQ(offset->LineSize(), 10);
    }
    editor->TBHorizOffset->SetPosition(120);
    // The lowest position is used on purpose, to check that the end of the range arrives
    // unchanged.
    editor->TBVertOffset->SetPosition(-300);
    EXPECT_FLOAT_EQ(shape->Offset()->X(), 120);
    EXPECT_FLOAT_EQ(shape->Offset()->Y(), -300);
    // The first shape has no offset, so the bars go to 0. That movement must not be written back
    // to the shape just left.
    editor->ChartListBox1->ClickItem(0);
    EXPECT_EQ(editor->TBHorizOffset->Position(), 0);
    EXPECT_FLOAT_EQ(shape->Offset()->X(), 120) << "selecting another shape writes nothing";
    editor->ChartListBox1->ClickItem(1);
    EXPECT_EQ(editor->TBVertOffset->Position(), -300);

    // A stored offset between two whole pixels goes to the even one.
    struct Case {
        float offset;
        int position;
    };
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -0.5 gives 0. -2.6 is no half
    // and goes to the nearest, -3.
    for (const Case& c : {Case{2.5f, 2}, Case{-0.5f, 0}, Case{3.5f, 4}, Case{-2.6f, -3}}) {
        shape->Offset()->SetX(c.offset);
        // The vertical offset gets the opposite sign, so each case also checks the mirrored value:
        // 2.5 across is -2.5 down, shown as -2.
        shape->Offset()->SetY(-c.offset);
        editor->ChartListBox1->ClickItem(0);
        editor->ChartListBox1->ClickItem(1);
        EXPECT_EQ(editor->TBHorizOffset->Position(), c.position) << c.offset;
        EXPECT_EQ(editor->TBVertOffset->Position(), -c.position) << c.offset;
    }
}

// Once the list is sorted, row numbers and shape indexes differ. Deleting has to go from the row
// to its shape, never use the row number as the index.
TEST_F(MapSeriesEditorTest, SortedListDeletesTheSelectedShape)
{
    auto* editor = Open(3);
    ASSERT_NE(editor, nullptr);
    map_->Polygon(0)->SetText(QStringLiteral("Zeta"));
    map_->Polygon(1)->SetText(QStringLiteral("Alpha"));
    map_->Polygon(2)->SetText(QStringLiteral("Mid"));
    // The texts were changed directly on the shapes, so the list is marked as out of date by hand
    // before the shapes tab is opened.
    editor->DirtyList = true;
    editor->PageControl2->SelectPageByUser(editor->TabShapes);
    editor->ChartListBox1->ClickItem(0);
    EXPECT_EQ(editor->EText->Text(), QStringLiteral("Zeta"));

    editor->CBSort->SetChecked(true);
    // The rows now stand for shapes 1, 2 and 0. Zeta moves from row 0 to row 2, and the selection
    // has to move with it.
    EXPECT_EQ(Rows(editor), (QStringList{"Alpha", "Mid", "Zeta"}));
    EXPECT_EQ(editor->EText->Text(), QStringLiteral("Zeta")) << "the selected shape stays selected";
    // Row 0 is now Alpha, which is shape 1. Deleting by row number would remove shape 0, Zeta; the
    // checks below expect Zeta and Mid to remain.
    editor->ChartListBox1->ClickItem(0);
    editor->SBDelete->Click();
    ASSERT_EQ(map_->Count(), 2);
    EXPECT_EQ(map_->Polygon(0)->Text(), QStringLiteral("Zeta"));
    EXPECT_EQ(map_->Polygon(1)->Text(), QStringLiteral("Mid"));

    editor->CBSort->SetChecked(false);
    // Without sorting, the rows return to the order of the shapes in the map.
    EXPECT_EQ(Rows(editor), (QStringList{"Zeta", "Mid"}));
}

// The nested editors must be linked to the very pen and brush objects of the map or the selected
// shape, hence the comparison of pointers and not of values.
TEST_F(MapSeriesEditorTest, PropertyPagesEditTheMapAndTheSelectedShape)
{
    auto* editor = Open(2);
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->TabShadow->ControlCount(), 1);
    EXPECT_EQ(dynamic_cast<TDuzShadowEditor*>(editor->TabEmboss->Controls(0)) != nullptr, true);

    // The tab is selected before its control is looked up. Keep this order: the test does not
    // assume that the pen editor exists earlier.
    editor->PageOptions->SelectPageByUser(editor->TabBorder);
    auto* pen = dynamic_cast<TPenDialog*>(editor->TabBorder->Controls(0));
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->ThePen, map_->Pen());
    editor->PageOptions->SelectPageByUser(editor->TabPointer);
    EXPECT_NE(dynamic_cast<TSeriesPointerEditor*>(editor->TabPointer->Controls(0)), nullptr);

    editor->PageControl2->SelectPageByUser(editor->TabShapes);
    editor->ChartListBox1->ClickItem(0);
    editor->PageControl1->SelectPageByUser(editor->TabShapeBorder);
    ASSERT_NE(editor->IShapeBorder, nullptr);
    EXPECT_EQ(editor->IShapeBorder->ThePen, map_->Polygon(0)->Pen());
    editor->PageControl1->SelectPageByUser(editor->TabShapePattern);
    ASSERT_NE(editor->IShapePattern, nullptr);
    EXPECT_EQ(editor->IShapePattern->TheBrush, map_->Polygon(0)->Brush());
    // Both nested editors must move to the new shape, including the border editor, whose tab is
    // not the one showing.
    editor->ChartListBox1->ClickItem(1);
    EXPECT_EQ(editor->IShapeBorder->ThePen, map_->Polygon(1)->Pen());
    EXPECT_EQ(editor->IShapePattern->TheBrush, map_->Polygon(1)->Brush());
}

TEST_F(MapSeriesEditorTest, ListFollowsShapesAddedInCodeAndSelectsTheInitialShape)
{
    auto* editor = Open(2);
    ASSERT_NE(editor, nullptr);
    // Refilling turns two shapes into four. Unlike in the sorting test, DirtyList is not set by
    // hand, so opening the tab has to bring the list up to date.
    map_->FillSampleValues(4);
    editor->PageControl2->SelectPageByUser(editor->TabShapes);
    EXPECT_EQ(editor->ChartListBox1->Items()->Count(), 4);
    EXPECT_EQ(editor->LShapeCount->Caption(), QStringLiteral("4"));

    // The initial shape is given as its vertex series, not as the polygon, and must be set before
    // FormShow, which selects it.
    editor->InitialShape = map_->Polygon(2)->Points();
    editor->FormShow();
    // The initial shape is selected, and the editor still opens on the global options.
    EXPECT_EQ(editor->PageControl2->ActivePage(), editor->TabGlobal);
    EXPECT_EQ(editor->ChartListBox1->ItemIndex(), 2);
    EXPECT_EQ(editor->ShapeIndex->Caption(), QStringLiteral("2"));
}

}  // namespace mapserieseditortest
