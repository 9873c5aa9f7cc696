// The organisation chart and tree map editors, embedded as on the series page: the node
// tree, a node's text, format and size, the options and the tree map's own settings.
#include "chart/canvas/DuzPen.h"
#include "chart/editors/series/Grid3DEditor.h"
#include "chart/editors/series/OrgSeriesEditor.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/series/MapSeriesEditor.h"
#include "chart/editors/SeriesEditorHost.h"
#include "chart/editors/shell/SeriesPage.h"
#include "chart/editors/properties/ShapeEditor.h"
#include "chart/maps/DuzMapSeries.h"
#include "chart/hierarchy/DuzOrgSeries.h"
#include "chart/hierarchy/DuzTreeMapSeries.h"
#include "chart/series/SeriesColorPalette.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace orgserieseditortest {
using namespace duz;

// Opens the organisation chart's editor in the fixture's host and moves its tree selection by node
// index. org_ stays null until Open has run, so tests that build their own series instead must not
// touch it.
class OrgSeriesEditorTest : public editortest::SeriesEditorsFixture {
protected:
    // Boss (0) with A (1) and B (2) below, C (3) below A.
    TOrgSeriesEditor* Open(bool WithNodes = true)
    {
        org_ = new TOrgSeries(&chart_);
        org_->SetParentChart(&chart_);
        if (WithNodes) {
            // The second argument is the index of the superior, -1 for a root, and each superior
            // is already present when a node is hung below it. The order of these calls gives the
            // indexes 0 to 3 that the tests use as plain numbers.
            org_->Add(QStringLiteral("Boss"), -1);
            org_->Add(QStringLiteral("A"), 0);
            org_->Add(QStringLiteral("B"), 0);
            org_->Add(QStringLiteral("C"), 1);
        }
        // The nodes are in the series before the editor is embedded, so the tree has to be filled
        // from existing data on opening.
        return host_.Embed<TOrgSeriesEditor>(org_);
    }
    // Looks a node up by its index in the series, which the tree node keeps as an integer in Data.
    // The position in the tree is not used, because it need not be the same: C is index 3 but
    // hangs below A.
    static void Select(TOrgSeriesEditor* Editor, int Node)
    {
        for (int i = 0; i < Editor->TreeNodes->NodeCount(); ++i)
            if (std::intptr_t(Editor->TreeNodes->Node(i)->Data()) == Node)
                Editor->TreeNodes->SetSelected(Editor->TreeNodes->Node(i));
        // Also catches an index no tree node carries, which would leave the selection where it
        // was. ASSERT leaves only this function, not the calling test, but the failure is still
        // recorded.
        ASSERT_EQ(Editor->CurrentNode(), Node);
    }
    TOrgSeries* org_ = nullptr;
};

// Starts from an empty series, where there is no selected node to add under, so the first node has
// to become a root.
TEST_F(OrgSeriesEditorTest, WithoutNodesOnlyPlusWorksAndAddsARoot)
{
    auto* editor = Open(false);
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->PageNodes->Visible());
    EXPECT_FALSE(editor->TreeNodes->Enabled());
    EXPECT_TRUE(editor->TreeNodes->ReadOnly());
    EXPECT_TRUE(editor->TreeNodes->HotTrack());
    EXPECT_FALSE(editor->SBDelete->Enabled());
    EXPECT_TRUE(editor->SBAdd->Enabled());

    editor->SBAdd->Click();
    ASSERT_EQ(org_->Count(), 1);
    // The default text is "#" and the new node's index: "#0" for the first node here, "#4" for the
    // fifth in the next test.
    EXPECT_EQ(org_->Item(0)->Text(), QStringLiteral("#0"));
    EXPECT_EQ(org_->SuperiorOf(0), -1);
    // An edit made through the editor sets this flag. Other tests clear it first to see which
    // action sets it again.
    EXPECT_TRUE(org_->ManualData);
    EXPECT_EQ(editor->CurrentNode(), 0);
    EXPECT_TRUE(editor->TreeNodes->Enabled());
    EXPECT_TRUE(editor->SBDelete->Enabled());
    EXPECT_EQ(editor->Memo1->Text(), QStringLiteral("#0")) << "the new node's properties";
    EXPECT_FALSE(editor->PageNodes->Visible()) << "the node pages wait for a click in the tree";

    // A click on the node, the one already selected, shows them.
    editor->TreeNodes->Click();
    EXPECT_TRUE(editor->PageNodes->Visible());
    EXPECT_EQ(editor->CurrentNode(), 0);
    EXPECT_EQ(editor->Memo1->Text(), QStringLiteral("#0"));
}

// The tree's shape comes from the superiors, and a new node goes below the selected one whatever
// its own index is.
TEST_F(OrgSeriesEditorTest, TreeFollowsSuperiorsAndPlusAddsUnderTheSelectedNode)
{
    auto* editor = Open();
    ASSERT_NE(editor, nullptr);
    // Only Boss has the superior -1, hence a single root. The ASSERT guards the Root(0) call that
    // follows.
    ASSERT_EQ(editor->TreeNodes->RootCount(), 1);
    ::TTreeNode* boss = editor->TreeNodes->Root(0);
    EXPECT_EQ(boss->Text(), QStringLiteral("Boss"));
    ASSERT_EQ(boss->Count(), 2);
    // Boss's first child is A, and A's first child is C. C was added last, after B, so its place
    // follows from its superior 1 and not from the order of adding.
    EXPECT_EQ(boss->Item(0)->Item(0)->Text(), QStringLiteral("C"));
    EXPECT_EQ(editor->CurrentNode(), 0);
    EXPECT_TRUE(boss->Expanded());

    Select(editor, 3);
    editor->SBAdd->Click();
    ASSERT_EQ(org_->Count(), 5);
    EXPECT_EQ(org_->Item(4)->Text(), QStringLiteral("#4"));
    // With C, index 3, selected, the new node gets index 4 and superior 3. The selection then
    // moves to it, so another click on plus would go one level deeper.
    EXPECT_EQ(org_->SuperiorOf(4), 3);
    EXPECT_EQ(editor->CurrentNode(), 4);
    EXPECT_EQ(editor->TreeNodes->Selected()->Parent()->Text(), QStringLiteral("C"));
}

// Removes a branch first and then the root, which leads back to the state of an editor opened
// without nodes.
TEST_F(OrgSeriesEditorTest, DeletingTakesTheSubtreeAndSelectsTheNodeBefore)
{
    auto* editor = Open();
    ASSERT_NE(editor, nullptr);
    Select(editor, 1);
    editor->SBDelete->Click();
    // Four nodes less A and C leave Boss and B. The indexes close up, so B moves from 2 to 1, and
    // an index remembered from before a deletion can mean another node afterwards.
    ASSERT_EQ(org_->Count(), 2) << "A goes with C";
    EXPECT_EQ(org_->Item(1)->Text(), QStringLiteral("B"));
    EXPECT_EQ(editor->CurrentNode(), 0);
    EXPECT_EQ(editor->TreeNodes->NodeCount(), 2);

    // Deleting the root takes all that hangs below it, so the count goes from 2 to 0 in one click.
    Select(editor, 0);
    editor->SBDelete->Click();
    EXPECT_EQ(org_->Count(), 0);
    EXPECT_EQ(editor->TreeNodes->NodeCount(), 0);
    EXPECT_FALSE(editor->PageNodes->Visible());
    EXPECT_FALSE(editor->SBDelete->Enabled());
}

// A node without a format shows the series' shared one and receives its own only at the first
// change of a format property. The test walks through both directions: an edit creates the format,
// and checking the box drops it.
TEST_F(OrgSeriesEditorTest, AFormatPropertyGivesTheNodeItsOwnFormatAndTheBoxRemovesIt)
{
    auto* editor = Open();
    ASSERT_NE(editor, nullptr);
    // Cleared so that the checks below can tell viewing from editing: it must still be false after
    // the node is shown and true after the alignment is picked.
    org_->ManualData = false;
    Select(editor, 1);
    EXPECT_TRUE(editor->CBDefaultFormat->Checked());
    EXPECT_FALSE(editor->TabMargins->TabVisible());
    EXPECT_FALSE(org_->ManualData) << "showing a node changes nothing";

    EXPECT_EQ(editor->ComboAlign->ItemIndex(), 2) << "centred by default";
    editor->ComboAlign->SelectByUser(1);
    TOrgItem* item = org_->Item(1);
    ASSERT_TRUE(item->HasFormat());
    EXPECT_EQ(item->Format()->TextAlignment(), duz::taRightJustify);
    // The shared format has to stay centred, or one node's edit would show on every node that has
    // no format of its own.
    EXPECT_EQ(org_->Format()->TextAlignment(), duz::taCenter);
    EXPECT_FALSE(editor->CBDefaultFormat->Checked());
    EXPECT_TRUE(editor->TabMargins->TabVisible());
    ASSERT_NE(editor->NodeEditor, nullptr);
    // Compares pointers: the embedded shape editor must work on the node's own format object, not
    // on the shared one.
    EXPECT_EQ(editor->NodeEditor->TheShape, item->Format());
    EXPECT_GT(editor->PageNodes->PageCount(), 3) << "the shape editor's pages";
    EXPECT_TRUE(org_->ManualData);

    // Another node without a format of its own shows the default again.
    Select(editor, 2);
    EXPECT_TRUE(editor->CBDefaultFormat->Checked());
    EXPECT_EQ(editor->ComboAlign->ItemIndex(), 2);
    // Node 1 keeps its format while node 2 shows the default, so moving the selection neither
    // removes nor passes on a format.
    EXPECT_TRUE(item->HasFormat());

    Select(editor, 1);
    EXPECT_FALSE(editor->CBDefaultFormat->Checked());
    EXPECT_EQ(editor->ComboAlign->ItemIndex(), 1);
    editor->CBDefaultFormat->SetChecked(true);
    EXPECT_FALSE(item->HasFormat());
    EXPECT_FALSE(editor->TabMargins->TabVisible());

    // Pairs an edit made in one control with a check on the format it should have created, so the
    // loop can treat different properties alike.
    struct Case {
        const char* name;
        std::function<void()> edit;
        std::function<bool(const TOrgShape*)> check;
    };
    // The clip case toggles the box and compares with the shared format, so it holds whichever
    // value is the default. The cursor case looks its line up by name, so it does not depend on
    // the order of the list.
    const Case cases[] = {
        {"visible", [&] { editor->CBVisible->SetChecked(false); }, [](const TOrgShape* f) { return !f->Visible(); }},
        {"clip", [&] { editor->CBClip->SetChecked(!editor->CBClip->Checked()); },
         [&](const TOrgShape* f) { return f->ClipText() != org_->Format()->ClipText(); }},
        {"cursor", [&] { editor->CBCursor->SelectByUser(editor->CBCursor->Items()->IndexOf(QStringLiteral("HandPoint"))); },
         [](const TOrgShape* f) { return f->TextCursor == crHandPoint; }},
    };
    for (const Case& c : cases) {
        // Passing through node 2 makes the selection really change, so node 3 is shown afresh. The
        // previous turn removed its format on the item itself and not through the editor's box.
        Select(editor, 2);
        Select(editor, 3);
        c.edit();
        ASSERT_TRUE(org_->Item(3)->HasFormat()) << c.name;
        EXPECT_TRUE(c.check(org_->Item(3)->Format())) << c.name;
        EXPECT_FALSE(editor->CBDefaultFormat->Checked()) << c.name;
        // Without this the next case would find the format left by this one, and its HasFormat
        // check would prove nothing.
        org_->Item(3)->RemoveFormat();
    }
}

// Picking in a combo the line it already shows runs its handler all the same: the node gets
// a format of its own ("Use default format" unchecked, which marks the data as the user's).
TEST_F(OrgSeriesEditorTest, PickingTheShownAlignmentOrCursorGivesTheNodeItsOwnFormat)
{
    auto* editor = Open();
    ASSERT_NE(editor, nullptr);
    // Each combo gets a node of its own, because the first pick leaves node 1 with a format and
    // the default box must be checked at the start of each case.
    const struct {
        ::TComboBox* combo;
        int node;
    } cases[] = {{editor->ComboAlign, 1}, {editor->CBCursor, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        org_->ManualData = false;
        Select(editor, c.node);
        ASSERT_TRUE(editor->CBDefaultFormat->Checked());
        // An index of -1 would mean the combo shows no line, and then there would be nothing to
        // pick again, hence the check that it is at least 0.
        const int shown = c.combo->ItemIndex();
        ASSERT_GE(shown, 0);
        c.combo->SelectByUser(shown);
        EXPECT_TRUE(org_->Item(c.node)->HasFormat());
        EXPECT_FALSE(editor->CBDefaultFormat->Checked());
        EXPECT_EQ(c.combo->ItemIndex(), shown);
        EXPECT_TRUE(org_->ManualData);
    }
}

// One typed number has three effects: the node stores its width, the automatic box clears, and the
// node gets a format of its own to hold AutoSize false. The shared format stays automatic, so node
// 2 is not affected.
TEST_F(OrgSeriesEditorTest, TypedWidthTurnsAutomaticOffForThatNodeOnly)
{
    auto* editor = Open();
    ASSERT_NE(editor, nullptr);
    Select(editor, 1);
    EXPECT_TRUE(editor->CBAutoSize->Checked());
    editor->ECustWidth->SetText(QStringLiteral("120"));
    EXPECT_EQ(org_->Item(1)->Width(), 120);
    EXPECT_FALSE(editor->CBAutoSize->Checked());
    ASSERT_TRUE(org_->Item(1)->HasFormat());
    EXPECT_FALSE(org_->Item(1)->Format()->AutoSize());
    EXPECT_FALSE(org_->Item(2)->HasFormat());
    EXPECT_TRUE(org_->Format()->AutoSize());

    editor->ECustHeight->SetText(QStringLiteral("40"));
    EXPECT_EQ(org_->Item(1)->Height(), 40);

    // Leaving the node and coming back shows that 120 is read from the node again and is not just
    // text left standing in the edit.
    Select(editor, 2);
    EXPECT_TRUE(editor->CBAutoSize->Checked());
    Select(editor, 1);
    EXPECT_EQ(editor->ECustWidth->Text(), QStringLiteral("120"));
    EXPECT_FALSE(editor->CBAutoSize->Checked());
}

TEST_F(OrgSeriesEditorTest, MemoTextBecomesTheNodeTextAndTheRefilledTreeShowsItsFirstLine)
{
    auto* editor = Open();
    ASSERT_NE(editor, nullptr);
    Select(editor, 2);
    // The memo's line break is a CR LF pair, but the series stores DuzLineSeparator, so comparing
    // the stored text with the memo's text directly would fail.
    editor->Memo1->SetText(QStringLiteral("Sales\r\nNorth"));
    EXPECT_EQ(org_->Item(2)->Text(), QStringLiteral("Sales") + DuzLineSeparator + QStringLiteral("North"));
    EXPECT_TRUE(org_->ManualData);
    EXPECT_FALSE(org_->Item(2)->HasFormat()) << "the text is no format property";
    EXPECT_EQ(editor->TreeNodes->Selected()->Text(), QStringLiteral("B")) << "the tree is refilled, not renamed";

    // The argument is the node to select after refilling. The tree has one line for a node, so of
    // "Sales" and "North" only the first is shown.
    editor->FillTree(2);
    EXPECT_EQ(editor->TreeNodes->Selected()->Text(), QStringLiteral("Sales"));
}

// Covers both directions, from the controls to the series and from code to the controls, and then
// the end of the link when the editor is deleted.
TEST_F(OrgSeriesEditorTest, OptionsWriteTheSeriesAndDataFromCodeRefreshTheTree)
{
    auto* editor = Open();
    ASSERT_NE(editor, nullptr);
    editor->CBLineStyle->SelectByUser(1);
    EXPECT_EQ(org_->LineStyle(), lsDiagonal);
    editor->ScrollBar1->SetPosition(30);
    editor->ScrollBar2->SetPosition(45);
    EXPECT_EQ(org_->Spacing()->Horizontal(), 30);
    EXPECT_EQ(org_->Spacing()->Vertical(), 45);

    // The new values differ from the ones just set through the controls, 12 against 30 and
    // lsSquared against lsDiagonal, so a control that was not read again would be noticed.
    org_->Spacing()->SetHorizontal(12);
    org_->SetLineStyle(lsSquared);
    editor->FormShow();
    EXPECT_EQ(editor->ScrollBar1->Position(), 12);
    EXPECT_EQ(editor->CBLineStyle->ItemIndex(), 0);

    // FormShow is not called this time: the end of the update alone must refresh the tree. It
    // grows from 4 nodes to 5 while the selection stays on Boss.
    org_->BeginUpdate();
    org_->Add(QStringLiteral("D"), 2);
    org_->EndUpdate();
    EXPECT_EQ(editor->TreeNodes->NodeCount(), 5);
    EXPECT_EQ(editor->CurrentNode(), 0);

    // Gone with the editor: the chart has no listener left that points at it.
    const int listeners = chart_.ListenerCount();
    // The count is compared with the one taken just before, so it does not matter how many other
    // listeners the chart has.
    delete editor;
    EXPECT_EQ(chart_.ListenerCount(), listeners - 1);
    // Repeats the update with the editor gone. There is no value to check: a listener left behind
    // would be called on a deleted object here.
    org_->BeginUpdate();
    org_->Add(QStringLiteral("E"), 2);
    org_->EndUpdate();
}

// The nested editors must work on the series' own format and pen, so both are checked by pointer
// and not by value.
TEST_F(OrgSeriesEditorTest, FormatAndLinesPagesEditTheSeries)
{
    auto* editor = Open();
    ASSERT_NE(editor, nullptr);
    editor->PageControl2->SelectPageByUser(editor->TabFormat);
    ASSERT_NE(editor->IFormatEditor, nullptr);
    EXPECT_EQ(editor->IFormatEditor->TheShape, org_->Format());
    editor->PageControl2->SelectPageByUser(editor->TabLines);
    // With exactly one control on the page, Controls(0) has to be the pen editor, and the cast
    // below confirms its type.
    ASSERT_EQ(editor->TabLines->ControlCount(), 1);
    auto* pen = dynamic_cast<TPenDialog*>(editor->TabLines->Controls(0));
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->ThePen, org_->Pen());
}

// Builds its own series and leaves org_ null. It checks the page order first, then the options in
// both directions, and last the value of a single node.
TEST_F(OrgSeriesEditorTest, TreeMapOptionsValuesAndPalette)
{
    auto* map = new TTreeMapSeries(&chart_);
    map->SetParentChart(&chart_);
    // The last argument is the node's value. The 10 of the root and the 4 of its part come back in
    // the checks at the end.
    map->Add(QStringLiteral("All"), -1, clDuzColor, 10);
    map->Add(QStringLiteral("Part"), 0, clDuzColor, 4);
    auto* editor = host_.Embed<TTreeMapSeriesEditor>(map);
    ASSERT_NE(editor, nullptr);
    // The tree map's own page comes first and takes the caption Options, TabOptions follows as
    // Spacing, and the palette page closes the row.
    EXPECT_EQ(editor->PageControl2->Pages(0), editor->TabTreeMap);
    EXPECT_EQ(editor->PageControl2->Pages(0)->Caption(), QStringLiteral("Options"));
    EXPECT_EQ(editor->TabOptions->Caption(), QStringLiteral("Spacing"));
    EXPECT_EQ(editor->PageControl2->Pages(1), editor->TabOptions);
    EXPECT_FALSE(editor->CBLineStyle->Visible());
    EXPECT_EQ(editor->PageControl2->Pages(editor->PageControl2->PageCount() - 1), editor->TabPalette);

    editor->CBTilingStyle->SelectByUser(1);
    EXPECT_EQ(map->MapStyle(), tmStrip);
    editor->CBColorStyle->SelectByUser(1);
    EXPECT_EQ(map->ColorStyle(), csByValue);
    editor->CBoxColorEach->SetChecked(!map->ColorEachPoint());
    EXPECT_EQ(map->ColorEachPoint(), editor->CBoxColorEach->Checked());
    editor->ComboFlat2->SelectByUser(1);
    EXPECT_EQ(map->Format()->TextAlignment(), duz::taRightJustify);

    map->SetMapStyle(tmSlice);
    map->SetColorStyle(csByLevel);
    map->Format()->SetTextAlign(duz::taCenter);
    editor->FormShow();
    EXPECT_EQ(editor->CBTilingStyle->ItemIndex(), 0);
    EXPECT_EQ(editor->CBColorStyle->ItemIndex(), 0);
    EXPECT_EQ(editor->ComboFlat2->ItemIndex(), 2);
    ASSERT_NE(editor->I3DEditor, nullptr);
    EXPECT_EQ(editor->I3DEditor->Parent(), editor->TabPalette);
    // The palette page edits the series held by the map's palette, so this Tag refers to that
    // series and not to the map itself.
    EXPECT_EQ(editor->I3DEditor->Tag(), ObjectToTag(map->Palette()->Series.get()));

    // The same search by Data as in Select. Index 1 is "Part", whose value 4 must then appear in
    // the edit.
    for (int i = 0; i < editor->TreeNodes->NodeCount(); ++i)
        if (std::intptr_t(editor->TreeNodes->Node(i)->Data()) == 1)
            editor->TreeNodes->SetSelected(editor->TreeNodes->Node(i));
    EXPECT_EQ(editor->EValue->Text(), QStringLiteral("4"));
    // A number is written at once, while "six" cannot be read as one and leaves 6.5 in place. The
    // root keeps its 10, so a changed part is not added up into its superior.
    editor->EValue->SetText(QStringLiteral("6.5"));
    EXPECT_DOUBLE_EQ(map->GetyValue(1), 6.5);
    editor->EValue->SetText(QStringLiteral("six"));
    EXPECT_DOUBLE_EQ(map->GetyValue(1), 6.5);
    EXPECT_DOUBLE_EQ(map->GetyValue(0), 10);
}

TEST_F(OrgSeriesEditorTest, EachSeriesFindsItsEditorByName)
{
    // The array owns the series and outlives each form made in the loop. None of them is put in a
    // chart, so finding and creating an editor must work without one.
    std::unique_ptr<TChartSeries> series[] = {std::make_unique<TMapSeries>(), std::make_unique<TOrgSeries>(),
                                              std::make_unique<TTreeMapSeries>()};
    // Paired with the series by position: a new entry has to go to the same place in both arrays,
    // and the loop's limit of 3 has to grow with them.
    const char* names[] = {"TMapSeriesEditor", "TOrgSeriesEditor", "TTreeMapSeriesEditor"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(series[i]->GetEditorClass(), QString::fromLatin1(names[i]));
        std::unique_ptr<TForm> form(DuzCreateEditorForm(series[i]->GetEditorClass(), nullptr, series[i].get()));
        ASSERT_NE(form, nullptr) << names[i];
        EXPECT_EQ(form->Tag(), ObjectToTag(series[i].get())) << names[i];
    }
    // An editor must also be creatable with no series at all. The cast adds what the loop leaves
    // out, that the name leads to the right class.
    std::unique_ptr<TForm> treeMap(DuzCreateEditorForm(QStringLiteral("TTreeMapSeriesEditor"), nullptr, nullptr));
    EXPECT_NE(dynamic_cast<TTreeMapSeriesEditor*>(treeMap.get()), nullptr);
}

}  // namespace orgserieseditortest

namespace orgserieseditortest {

// The chart editor's series page finds each editor by name and shows it on its Format tab.
TEST_F(OrgSeriesEditorTest, TheSeriesPageShowsTheEditorsOnItsFormatTab)
{
    // All three series share one chart, so the page has to pick the editor of the chosen series
    // and cannot simply take the only one there is.
    auto* map = new TMapSeries(&chart_);
    map->SetParentChart(&chart_);
    map->FillSampleValues(3);
    auto* org = new TOrgSeries(&chart_);
    org->SetParentChart(&chart_);
    org->FillSampleValues(4);
    auto* treeMap = new TTreeMapSeries(&chart_);
    treeMap->SetParentChart(&chart_);
    treeMap->FillSampleValues(4);
    // The cast needs its type at compile time, so each case wraps its own cast in a function and
    // the loop stays the same for all.
    struct Case {
        TChartSeries* series;
        std::function<bool(::TControl*)> isEditor;
    };
    const Case cases[] = {
        {map, [](::TControl* c) { return dynamic_cast<TMapSeriesEditor*>(c) != nullptr; }},
        {org, [](::TControl* c) { return dynamic_cast<TOrgSeriesEditor*>(c) != nullptr; }},
        {treeMap, [](::TControl* c) { return dynamic_cast<TTreeMapSeriesEditor*>(c) != nullptr; }},
    };
    for (const Case& c : cases) {
        // A new page for each case, so the control found on the tab cannot be left over from the
        // series before.
        TFormDuzSeries page(nullptr);
        // The test fills the series list itself. Each line carries its series as the attached
        // object, so a line can be traced back to a series without relying on the name.
        for (int i = 0; i < chart_.SeriesCount(); ++i)
            page.CBSeries->Items()->SetObjectValue(page.CBSeries->Items()->Add(chart_.Series(i)->Name()),
                                                   ObjectToTag(chart_.Series(i)));
        // The order matters to what is tested: the series is set before the page is shown and its
        // list synchronised, and the tab is active before CBSeriesChange runs, after which the
        // editor is expected on it.
        page.TheSeries = c.series;
        page.Show();
        page.SetCBSeries();
        page.PageSeries->SetActivePage(page.TheTabSheet);
        page.CBSeriesChange();
        ASSERT_TRUE(page.TheTabSheet->TabVisible()) << c.series->GetEditorClass().toStdString();
        ASSERT_EQ(page.TheTabSheet->ControlCount(), 1);
        EXPECT_TRUE(c.isEditor(page.TheTabSheet->Controls(0))) << c.series->GetEditorClass().toStdString();
        EXPECT_EQ(page.TheTabSheet->Controls(0)->Tag(), ObjectToTag(c.series));
    }
}

}  // namespace orgserieseditortest
