// The chart editor's Tools page and the tools gallery, driven headless with a scripted
// responder for the questions and a modal driver for the gallery.
#include "chart/canvas/DuzConst.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/editors/ToolEditorFixture.h"
#include "chart/editors/shell/PagingPage.h"
#include "chart/editors/ToolsLibrary.h"
#include "chart/editors/shell/ToolsPage.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartLists.h"
#include "chart/engine/PanelHost.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/AxisTools.h"
#include "chart/tools/DuzTools.h"
#include "chart/tools/LegendPaletteTool.h"
#include "chart/support/CountingChart.h"
#include "platform/ui/Control.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/ModalResults.h"
#include "platform/ui/StdControls.h"

#include <QImage>

#include <algorithm>

namespace toolspagetest {
using namespace duz;

// Fixture for the page tests: Open shows the Tools page over the chart that AddTool fills, and
// ChooseInGallery prepares the answer for the gallery that Add opens. Scripted answers and modal
// drivers are set up before the click that needs them, because the question or the gallery is
// answered while that click is still running.
class ToolsPage : public editortest::ToolPageFixture {
protected:
    std::unique_ptr<TFormDuzTools> Open() { return OpenPage<TFormDuzTools>(); }
    // The gallery answers OK with the line whose text is Description (on the tab given).
    void ChooseInGallery(const QString& Description, int Tab = -1)
    {
        // The arguments are captured by value, as the driver runs later, inside BAddClick, when
        // ChooseInGallery has already returned. A failing ASSERT leaves only this lambda, so the
        // test itself goes on after it.
        DriveModal([Description, Tab](TForm* Form) {
            auto* gallery = dynamic_cast<TDuzToolsGallery*>(Form);
            ASSERT_NE(gallery, nullptr);
            // The default of -1 keeps whatever tab the gallery opened on, and a tab that is
            // already current is not selected a second time.
            if (Tab >= 0 && gallery->TabControl1->TabIndex() != Tab)
                gallery->TabControl1->SelectTabByUser(Tab);
            // Looked up only after the tab is chosen, because the list holds just the lines of the
            // current tab.
            const int row = gallery->LBTool->Items()->IndexOf(Description);
            ASSERT_GE(row, 0) << Description.toStdString();
            gallery->LBTool->ClickItem(row);
            gallery->BOk->Click();
        });
    }};

TEST_F(ToolsPage, ListsTheToolsShownInTheEditorAndShowsTheFirstOnesEditor)
{
    AddTool<TCursorTool>("Cursor1");
    // The hidden tool sits between the two listed ones, so list rows and chart indices part here:
    // row 1 of the list stands for the chart's tool 2.
    AddTool<TMarksTipTool>("Hidden")->ShowInEditor = false;
    auto* annotation = AddTool<TAnnotationTool>("Note1");
    annotation->SetActive(false);
    auto page = Open();
    ASSERT_EQ(page->LBTools->Items()->Count(), 2) << "a tool not shown in the editor is not listed";
    EXPECT_EQ(page->LBTools->ItemIndex(), 0);
    ASSERT_NE(page->ToolEditor(), nullptr) << "the cursor's editor is embedded";
    EXPECT_EQ(page->ToolEditor()->Parent(), page->PanelToolEditor);
    EXPECT_TRUE(page->CBActive->Checked());
    // The first of two rows can only go down; after the click on row 1 below, the last row can no
    // longer do so.
    EXPECT_FALSE(page->BMoveUp->Enabled());
    EXPECT_TRUE(page->BMoveDown->Enabled());
    EXPECT_FALSE(page->PBottom->Visible()) << "the name panel shows only while designing";
    EXPECT_FALSE(page->CBShowInEditor->Visible());

    // The box turning off shows that row 1 reaches the annotation, past the hidden tool, and not
    // the chart's tool of index 1.
    page->LBTools->ClickItem(1);
    EXPECT_FALSE(page->CBActive->Checked()) << "the annotation is switched off";
    // The click turns the box from off to on, and the page must write that through to the tool
    // itself.
    page->CBActive->Click();
    EXPECT_TRUE(annotation->Active());
    EXPECT_FALSE(page->BMoveDown->Enabled());
}

TEST_F(ToolsPage, AnEmptyListDisablesTheToolButtons)
{
    // No tool is added before the page opens, so there is nothing to select and only Add has
    // something to act on.
    auto page = Open();
    EXPECT_EQ(page->LBTools->Items()->Count(), 0);
    EXPECT_TRUE(page->BAdd->Enabled());
    EXPECT_FALSE(page->BDelete->Enabled());
    EXPECT_FALSE(page->BClone->Enabled());
    EXPECT_FALSE(page->CBActive->Enabled());
    EXPECT_EQ(page->ToolEditor(), nullptr);
}

// Add and Delete read as words; Clone is a picture that only its hint names.
TEST_F(ToolsPage, TheListButtonsReadAsTheirCaptionsAndHints)
{
    auto page = Open();
    const struct {
        ::TControl* button;
        const char* caption;
        const char* hint;
    } cases[] = {{page->BAdd, "&Add...", "Add"}, {page->BDelete, "&Delete", "Remove"}, {page->BClone, "", "Clone"}};
    // The hint labels each failure because it is filled in for all three buttons, while the clone
    // button's caption is empty.
    for (const auto& c : cases) {
        EXPECT_EQ(c.button->Caption(), QString::fromLatin1(c.caption)) << c.hint;
        EXPECT_EQ(c.button->Hint(), QString::fromLatin1(c.hint)) << c.hint;
    }
    // Fatal when null, since the next line dereferences the image.
    ASSERT_NE(page->BClone->GlyphImage(), nullptr);
    EXPECT_FALSE(page->BClone->GlyphImage()->isNull()) << "the clone button shows a picture";
}

TEST_F(ToolsPage, AddingThroughTheGalleryNamesTheToolWithTheNextFreeNumber)
{
    // Takes number 1 of the name pattern, so the tool added below has to come out as ChartTool2.
    AddTool<TCursorTool>("ChartTool1");
    auto page = Open();
    std::vector<TDuzCustomTool*> added;
    page->OnAdded = [&](TDuzCustomTool* Tool) { added.push_back(Tool); };
    // The text is read from a temporary tool, so that the test finds the gallery line without
    // spelling out its wording.
    const QString cursor = TCursorTool().Description();
    ChooseInGallery(cursor, 0);
    page->BAddClick();
    // Fatal on a wrong count, because the next line reads the tool at index 1, where an added tool
    // is appended.
    ASSERT_EQ(chart_->Tools().Count(), 2);
    TDuzCustomTool* tool = chart_->Tools().Get(1);
    EXPECT_EQ(tool->Name(), QStringLiteral("ChartTool2"));
    EXPECT_EQ(tool->Owner(), &owner_) << "the chart's owner owns the new tool";
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0], tool);
    EXPECT_EQ(page->LBTools->ItemIndex(), 1) << "the new tool is selected";
    ASSERT_NE(page->ToolEditor(), nullptr);

    // Second round, with a driver that cancels: the count must stay at the 2 reached above, the
    // old tool and the one just added.
    DriveModal([&page](TForm* Form) {
        EXPECT_EQ(Form->Owner(), page->Owner()) << "the gallery belongs to the page's owner";
        Form->SetModalResult(mrCancel);
    });
    page->BAddClick();
    EXPECT_EQ(chart_->Tools().Count(), 2) << "cancel adds nothing";
}

TEST_F(ToolsPage, AChartWithoutOwnerKeepsItsNewTools)
{
    // This chart is built without an owner, unlike the fixture's, so the new tool falls to the
    // chart itself, which then has to free it. With no tool there yet, the prefix gets number 1.
    TChart chart;
    TDuzCustomTool* tool = TFormDuzTools::AddNewTool(&chart.Tools(), &TMarksTipTool::StaticClassInfo(),
                                                     QStringLiteral("ChartTool"));
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->Owner(), &chart);
    EXPECT_EQ(tool->ParentChart(), &chart);
    EXPECT_EQ(tool->Name(), QStringLiteral("ChartTool1"));
}

// A legend palette draws at once and asks for no repaint itself, nor does its editor: the
// chart behind the editor must not go on showing the picture without it.
TEST_F(ToolsPage, AToolAddedOrClonedOnThePageRepaintsTheChart)
{
    charttest::CountingChart chart;
    auto* line = new TLineSeries(&chart);
    line->SetParentChart(&chart);
    line->FillSampleValues(10);
    // The page is built by hand because it has to work on the counting chart. The tag is its only
    // link to that chart and so is set before Show.
    auto page = std::make_unique<TFormDuzTools>(nullptr);
    page->SetTag(ObjectToTag(&chart));
    page->Show();

    // Zeroed once the page is up, so that repaints caused by the series, the sample values or the
    // opening of the page do not count for Add.
    chart.invalidated = 0;
    ChooseInGallery(TLegendPaletteTool().Description(), 0);
    page->BAddClick();
    ASSERT_EQ(chart.Tools().Count(), 1);
    EXPECT_GT(chart.invalidated, 0) << "Add...";

    // Zeroed again, so that Clone has to cause a repaint of its own. It copies the palette just
    // added, which Add left selected.
    chart.invalidated = 0;
    page->BCloneClick();
    ASSERT_EQ(chart.Tools().Count(), 2);
    EXPECT_GT(chart.invalidated, 0) << "Clone";
}

TEST_F(ToolsPage, DeletingSelectsTheLineBeforeFromTheThirdOnElseTheLast)
{
    // One pass of the test: the row to delete out of A, B, C and what has to be selected among the
    // two tools that remain.
    struct Case {
        int Deleted;
        int Selected;  // the row selected afterwards
        const char* Name;  // the tool on that row
    };
    // Row 1 is selected each time, for different reasons. Deleting row 2 leaves A, B and selects
    // the line before, 2 - 1 = 1, which is B. Deleting row 0 leaves B, C and deleting row 1 leaves
    // A, C; both select the last line, row 1, which is C. The name tells the cases apart where the
    // row number cannot.
    for (const Case& c : {Case{0, 1, "C"}, Case{2, 1, "B"}, Case{1, 1, "C"}}) {
        SCOPED_TRACE(c.Deleted);
        for (const char* name : {"A", "B", "C"})
            AddTool<TMarksTipTool>(name);
        auto page = Open();
        std::vector<TDuzCustomTool*> deleted;
        page->OnDeleted = [&](TDuzCustomTool* Tool) { deleted.push_back(Tool); };
        page->LBTools->ClickItem(c.Deleted);
        // The answer is queued before the click, as BDeleteClick asks its question and acts on the
        // reply before it returns.
        answers_.messageAnswers.push_back(mrYes);
        page->BDeleteClick();
        // Exactly one question per pass; this holds only because the list of questions is cleared
        // at the end of the loop.
        ASSERT_EQ(answers_.asked.size(), 1u);
        EXPECT_TRUE(answers_.asked.back().message.text.startsWith(QStringLiteral("Delete ")));
        EXPECT_EQ(deleted.size(), 1u);
        EXPECT_EQ(chart_->Tools().Count(), 2);
        EXPECT_EQ(page->LBTools->ItemIndex(), c.Selected);
        EXPECT_EQ(chart_->Tools().Get(c.Selected)->Name(), QString::fromLatin1(c.Name));
        // The page is closed before its tools are taken away, so it never shows a list or an
        // editor for tools that are gone.
        page.reset();
        chart_->Tools().Clear();
        // The tools belong to owner_ and not to the chart, so those still there are deleted here;
        // otherwise the next pass would add A, B and C beside old ones of the same names. The loop
        // runs backwards because each deleted component leaves the owner's list and moves the
        // later ones down.
        for (int i = owner_.ComponentCount() - 1; i >= 0; --i)
            if (auto* tool = dynamic_cast<TDuzCustomTool*>(owner_.Components(i)))
                delete tool;
        answers_.asked.clear();
    }
}

TEST_F(ToolsPage, DeleteAnsweredNoKeepsTheTool)
{
    AddTool<TMarksTipTool>("A");
    auto page = Open();
    // The page opens with its first line selected, so Delete has a tool to ask about without a
    // click on the list.
    answers_.messageAnswers.push_back(mrNo);
    page->BDeleteClick();
    EXPECT_EQ(chart_->Tools().Count(), 1);
    EXPECT_EQ(page->LBTools->Items()->Count(), 1);
}

TEST_F(ToolsPage, CloneAddsACopyWithAUniqueNameAndMovingReordersTheChartsTools)
{
    auto* a = AddTool<TMarksTipTool>("A");
    auto* b = AddTool<TAnnotationTool>("B");
    auto page = Open();
    // Clone works on the selected line, here B, and appends the copy: A, B, copy.
    page->LBTools->ClickItem(1);
    page->BCloneClick();
    ASSERT_EQ(chart_->Tools().Count(), 3);
    TDuzCustomTool* clone = chart_->Tools().Get(2);
    EXPECT_NE(clone->Name(), b->Name());
    // The class names are compared to show that the copy is again an annotation and not some
    // common base tool.
    EXPECT_EQ(clone->ClassInfo().Name, b->ClassInfo().Name);
    EXPECT_EQ(page->LBTools->ItemIndex(), 2);

    // Cloning moved the selection to the copy on row 2, so B is selected again before it is moved.
    page->LBTools->ClickItem(1);
    page->BMoveUpClick();
    EXPECT_EQ(chart_->Tools().Get(0), b);
    EXPECT_EQ(chart_->Tools().Get(1), a);
    EXPECT_EQ(page->LBTools->ItemIndex(), 0);
    EXPECT_FALSE(page->BMoveUp->Enabled());
    // No new click is needed: the selection went with B to row 0, so Move Down acts on B again and
    // restores A, B.
    page->BMoveDownClick();
    EXPECT_EQ(chart_->Tools().Get(0), a);
    EXPECT_EQ(chart_->Tools().Get(1), b);
}

TEST_F(ToolsPage, MovingAToolMovesItInItsOwnersComponentsToo)
{
    auto* a = AddTool<TMarksTipTool>("A");
    auto* b = AddTool<TAnnotationTool>("B");
    auto* c = AddTool<TCursorTool>("C");
    auto page = Open();
    // C starts last of three and climbs one place at a time: A, B, C becomes A, C, B and then C,
    // A, B. After each step the two comparisons together fix the whole order.
    page->LBTools->ClickItem(2);
    page->BMoveUpClick();
    EXPECT_LT(c->ComponentIndex(), b->ComponentIndex()) << "the stored order follows the list";
    EXPECT_LT(a->ComponentIndex(), c->ComponentIndex());
    page->BMoveUpClick();
    EXPECT_LT(c->ComponentIndex(), a->ComponentIndex());
    EXPECT_LT(a->ComponentIndex(), b->ComponentIndex());
}

// While designing, each tool's own design state decides: a tool of a component that is not
// being designed is listed only when shown in the editor, and has no "Show in this editor".
TEST_F(ToolsPage, WhileDesigningEachToolsOwnStateDecides)
{
    // Only owner_ is being designed; the other owner below is not, which gives the page tools of
    // both kinds in one chart.
    owner_.SetDesigning(true);
    auto* designedTool = AddTool<TCursorTool>("Cursor1");
    designedTool->ShowInEditor = false;
    // Owner of the two run-time tools. It is a local declared before the page and outlives it,
    // since the page is reset before the test ends.
    duz::TComponent other(nullptr);
    auto* runTime = new TAnnotationTool(&other);
    runTime->SetParentChart(chart_);
    auto* hidden = new TMarksTipTool(&other);
    hidden->ShowInEditor = false;
    hidden->SetParentChart(chart_);

    // Two of the three tools are listed: the cursor, although hidden, because it is being
    // designed, and the annotation because it is shown in the editor. The marks tip tool is
    // neither.
    auto page = Open();
    ASSERT_EQ(page->LBTools->Items()->Count(), 2) << "the hidden run-time tool is not listed";
    EXPECT_TRUE(page->PBottom->Visible());
    EXPECT_TRUE(page->CBShowInEditor->Visible());
    EXPECT_TRUE(page->CBShowInEditor->Enabled()) << "shown disabled, then enabled by a list with lines";
    EXPECT_FALSE(page->CBShowInEditor->Checked());
    // The box has to follow the selection in both directions: gone on the run-time tool, back
    // again on the designed one.
    page->LBTools->ClickItem(1);
    EXPECT_FALSE(page->CBShowInEditor->Visible()) << "the run-time tool is not being designed";
    page->LBTools->ClickItem(0);
    EXPECT_TRUE(page->CBShowInEditor->Visible());
    page.reset();
    // The owner is shared with the fixture, so its design state is put back once the page is
    // closed.
    owner_.SetDesigning(false);
}

TEST_F(ToolsPage, TheGalleryFiltersItsTabsAndSortsByDescription)
{
    TDuzToolsGallery gallery(nullptr);
    // The constructor installs the demo hook, so it is cleared after construction and before Show;
    // the gallery then runs as a plain list without demo charts.
    gallery.TheGalleryHook = nullptr;
    gallery.Show();
    ASSERT_EQ(gallery.TabControl1->Tabs()->Count(), 3);
    EXPECT_EQ(gallery.TabControl1->Tabs()->Strings(1), QStringLiteral("Axis"));
    struct Tab {
        int Index;
        const TClassInfo* Listed;
        const TClassInfo* NotListed;
    };
    // Each tab is tried with a class it must list and one it must leave out. The first two cases
    // swap the same pair, so a gallery that ignored its tabs would fail one of them.
    for (const Tab& t : {Tab{0, &TCursorTool::StaticClassInfo(), &TAxisArrowTool::StaticClassInfo()},
                         Tab{1, &TAxisArrowTool::StaticClassInfo(), &TCursorTool::StaticClassInfo()},
                         Tab{2, &TAnnotationTool::StaticClassInfo(), &TColorLineTool::StaticClassInfo()}}) {
        SCOPED_TRACE(t.Index);
        gallery.TabControl1->SelectTabByUser(t.Index);
        const TStrings* lines = gallery.LBTool->Items();
        std::vector<const TClassInfo*> classes;
        for (int i = 0; i < lines->Count(); ++i) {
            // Each line carries the address of its class record as a number; cast back, it can be
            // compared with the records the classes return.
            classes.push_back(reinterpret_cast<const TClassInfo*>(lines->ObjectValue(i)));
            // The first line has no line before it. Equal texts are allowed, and case is ignored
            // as in the sort under test.
            if (i > 0)
                EXPECT_LE(lines->Strings(i - 1).compare(lines->Strings(i), Qt::CaseInsensitive), 0);
        }
        EXPECT_NE(std::find(classes.begin(), classes.end(), t.Listed), classes.end());
        EXPECT_EQ(std::find(classes.begin(), classes.end(), t.NotListed), classes.end());
        EXPECT_EQ(gallery.LBTool->ItemIndex(), 0) << "the first line is selected";
        EXPECT_TRUE(gallery.BOk->Enabled());
        EXPECT_FALSE(gallery.MemoDesc->Text().isEmpty()) << "the long description";
    }
}

// The sentence under the list for the tool listed as Line, searched on every tab; empty
// when no tab lists it.
static QString GalleryDescription(TDuzToolsGallery& Gallery, const QString& Line)
{
    // Selecting a tab refills the list, so the search starts afresh on each one. The gallery is
    // left on the tab where the search ended.
    for (int tab = 0; tab < Gallery.TabControl1->Tabs()->Count(); ++tab) {
        Gallery.TabControl1->SelectTabByUser(tab);
        const int row = Gallery.LBTool->Items()->IndexOf(Line);
        if (row >= 0) {
            // The description belongs to the selected line, so the line is clicked before the text
            // is read.
            Gallery.LBTool->ClickItem(row);
            return Gallery.MemoDesc->Text();
        }
    }
    return {};
}

// A double click on the list closes the gallery with OK, whether a line is selected or not.
TEST_F(ToolsPage, ADoubleClickOnTheGalleryListClosesItWithOk)
{
    for (const bool selected : {true, false}) {
        SCOPED_TRACE(selected);
        TDuzToolsGallery gallery(nullptr);
        gallery.TheGalleryHook = nullptr;
        gallery.Show();
        ASSERT_GT(gallery.LBTool->Items()->Count(), 0);
        // An index of -1 takes away the selection that the gallery makes by itself when it opens.
        gallery.LBTool->SetItemIndex(selected ? 0 : -1);
        gallery.LBTool->DblClick();
        // The gallery was opened with Show and not modally, so the result can be read directly
        // after the double click.
        EXPECT_EQ(gallery.ModalResult(), mrOk);
    }
}

TEST_F(ToolsPage, TheGalleryDescribesTheCoreToolsInTheLibrarysWords)
{
    TDuzToolsGallery gallery(nullptr);
    gallery.TheGalleryHook = nullptr;
    gallery.Show();
    // Each check covers two texts at once: a tool listed under another name is not found, gives an
    // empty string and fails against the sentence expected.
    EXPECT_EQ(GalleryDescription(gallery, QStringLiteral("Rotate")),
              QStringLiteral("Allows rotating Chart dragging with mouse button."));
    EXPECT_EQ(GalleryDescription(gallery, QStringLiteral("Full Screen")),
              QStringLiteral("Show Chart maximized to full screen"));
    EXPECT_EQ(GalleryDescription(gallery, QStringLiteral("Clip Series")),
              QStringLiteral("Restricts Series painting outside Series associated axes boundaries."));
    EXPECT_EQ(GalleryDescription(gallery, QStringLiteral("Mark Tips")),
              QStringLiteral("Displays \"tips\" or \"hints\" when the end-user moves or clicks the mouse over a "
                             "series point."));
}

TEST_F(ToolsPage, TheGalleryListsTheAnalysisToolsByTheirShortNames)
{
    TDuzToolsGallery gallery(nullptr);
    gallery.TheGalleryHook = nullptr;
    gallery.Show();
    EXPECT_EQ(GalleryDescription(gallery, QStringLiteral("Region")),
              QStringLiteral("Fills the region between a fixed value and Series points."));
    // The longer name must be on no tab at all; the helper then comes back empty after trying them
    // all.
    EXPECT_TRUE(GalleryDescription(gallery, QStringLiteral("Series Region")).isEmpty());
    EXPECT_EQ(GalleryDescription(gallery, QStringLiteral("Statistics")),
              QStringLiteral("Reports statistical information about Series data."));
    EXPECT_EQ(GalleryDescription(gallery, QStringLiteral("Custom Legend")),
              QStringLiteral("Allows to customize a Grid for custom legend purpose."));
    EXPECT_EQ(GalleryDescription(gallery, QStringLiteral("Text 3D")),
              QStringLiteral("Displays text with 3D font and 3D rotation."));
}

TEST_F(ToolsPage, WithoutADemoHookTheGalleryIsNarrowAndHasNoDemo)
{
    TDuzToolsGallery gallery(nullptr);
    gallery.TheGalleryHook = nullptr;
    gallery.Show();
    EXPECT_FALSE(gallery.PanelDemos->Visible());
    EXPECT_FALSE(gallery.CBView3D->Visible());
    EXPECT_EQ(gallery.Width(), 300);
    EXPECT_EQ(gallery.DemoChart(), nullptr);
    EXPECT_EQ(gallery.TabControl1->Align(), alClient) << "the list takes the whole window";
    EXPECT_EQ(gallery.MemoDesc->Parent(), gallery.PanelRight) << "the description stays where it is";
    EXPECT_TRUE(gallery.MemoDesc->FlatBorder()) << "the description shows with a flat border";
    EXPECT_TRUE(gallery.MemoDesc->Visible());
    // The lower edge of the tabs, Top plus Height, may touch the upper edge of the panel but not
    // pass it.
    EXPECT_LE(gallery.TabControl1->Top() + gallery.TabControl1->Height(), gallery.PanelRight->Top())
        << "the description lies below the tabs, not over them";
}

// A click on the bottom panel renames the tool to whatever name is confirmed.
TEST_F(ToolsPage, TheBottomPanelRenamesToTheConfirmedName)
{
    auto* tool = AddTool<TCursorTool>("Cursor1");
    auto page = Open();
    // The cases build on each other, as they share one tool. The refused name leaves Cursor1, the
    // next makes it Cursor9, and the confirmed empty text must then clear that name instead of
    // being taken for a refusal.
    const struct {
        bool confirmed;
        const char* typed;
        const char* name;
    } cases[] = {{false, "Other", "Cursor1"}, {true, "Cursor9", "Cursor9"}, {true, "", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Assigned and not appended, so each pass has just its own answer waiting.
        answers_.inputAnswers = {{c.confirmed, QString::fromLatin1(c.typed)}};
        page->PBottomClick();
        EXPECT_EQ(tool->Name(), QString::fromLatin1(c.name));
    }
}

TEST_F(ToolsPage, TheDemoHookBuildsAChartForTheSelectedClassAndView3DFollowsTheBox)
{
    TDuzToolsGallery gallery(nullptr);
    ASSERT_TRUE(bool(gallery.TheGalleryHook)) << "the editors install the tool demos";
    gallery.Show();
    gallery.TabControl1->SelectTabByUser(0);
    const int row = gallery.LBTool->Items()->IndexOf(TCursorTool().Description());
    ASSERT_GE(row, 0);
    gallery.LBTool->ClickItem(row);
    // Classes are compared by the address of their class record, here and for the demo chart's
    // first tool.
    EXPECT_EQ(gallery.SelectedTool, &TCursorTool::StaticClassInfo());
    TChart* demo = gallery.DemoChart();
    ASSERT_NE(demo, nullptr);
    ASSERT_GT(demo->Tools().Count(), 0);
    EXPECT_EQ(&demo->Tools().Get(0)->ClassInfo(), &TCursorTool::StaticClassInfo());
    EXPECT_TRUE(gallery.CBView3D->Visible());
    EXPECT_TRUE(gallery.BEditTool->Visible());
    // The starting state is read from the demo, so the check holds whether the demo opens in 3D or
    // not.
    const bool view3D = demo->View3D();
    gallery.CBView3D->Click();
    EXPECT_EQ(demo->View3D(), !view3D);

    TDuzCustomTool* edited = nullptr;
    auto saved = DuzEditToolProc;
    DuzEditToolProc = [&](::TComponent*, TDuzCustomTool* Tool) { edited = Tool; };
    gallery.BEditToolClick();
    DuzEditToolProc = saved;
    EXPECT_EQ(edited, demo->Tools().Get(0));
}

// Told of the end of each component it watches.
class EndWatcher : public ::TComponent {
public:
    // These addresses are only compared, as each component is already being destroyed when it is
    // noted here.
    std::vector<::TComponent*> Ended;
    // Asks C to report its own destruction, which arrives in Notification as opRemove. It has to
    // be called while C is still alive.
    void Watch(::TComponent* C) { C->FreeNotification(this); }
    // A result of 1 means freed once; 0 would be a control left behind and 2 an end reported
    // twice.
    int Times(::TComponent* C) const { return int(std::count(Ended.begin(), Ended.end(), C)); }
    void Notification(::TComponent* C, ::TOperation Operation) override
    {
        ::TComponent::Notification(C, Operation);
        if (Operation == ::opRemove)
            Ended.push_back(C);
    }
};

// Shows the demo of the class, on whichever tab lists it.
void SelectDemo(TDuzToolsGallery& Gallery, const QString& Description)
{
    // Tries the tabs in order and stops at the first that lists the tool, so the gallery stays
    // there with the line clicked and its demo on show.
    for (int tab = 0; tab < Gallery.TabControl1->Tabs()->Count(); ++tab) {
        if (Gallery.TabControl1->TabIndex() != tab)
            Gallery.TabControl1->SelectTabByUser(tab);
        const int row = Gallery.LBTool->Items()->IndexOf(Description);
        if (row >= 0) {
            Gallery.LBTool->ClickItem(row);
            return;
        }
    }
    // Not fatal: the failure is recorded, and the calling test goes on with whatever demo the
    // gallery then shows.
    ADD_FAILURE() << "no line " << Description.toStdString();
}

TEST_F(ToolsPage, TheGalleryOwnsTheDemoChartsAndControlsAndFreesThemAtEachSwitch)
{
    // Declared before the gallery, so that it is still there to be told when the gallery goes.
    EndWatcher watcher;
    auto gallery = std::make_unique<TDuzToolsGallery>(nullptr);
    gallery->Show();
    SelectDemo(*gallery, TCursorTool().Description());
    ASSERT_NE(gallery->DemoChart(), nullptr);
    ASSERT_EQ(gallery->DemoCharts.size(), 1u);
    EXPECT_EQ(gallery->DemoCharts.front().get(), gallery->DemoChart()) << "the gallery owns the demo chart";
    ASSERT_EQ(gallery->DemoHosts.size(), 1u);
    EXPECT_EQ(gallery->PanelDemos->ControlCount(), 1);
    // The count of components with the cursor demo, which brings no controls of its own, serves as
    // the base. The full screen demo must give plain + 1, the rotate demo plain + 2, and a return
    // to the cursor plain again.
    const int plain = gallery->ComponentCount();

    SelectDemo(*gallery, TFullScreenTool().Description());
    ASSERT_NE(gallery->DemoChart(), nullptr);
    ASSERT_EQ(gallery->DemoCharts.size(), 1u) << "the previous chart went";
    EXPECT_EQ(gallery->DemoCharts.front().get(), gallery->DemoChart());
    ::TWinControl* window = gallery->DemoHosts.front()->Control();
    ASSERT_EQ(window->ControlCount(), 1);
    ::TControl* button = window->Controls(0);
    EXPECT_EQ(button->Owner(), gallery.get()) << "the gallery owns the demo's button";
    EXPECT_EQ(gallery->ComponentCount(), plain + 1);
    // Watched before the next switch, since only the end of a live component can be reported.
    watcher.Watch(button);

    SelectDemo(*gallery, TRotateTool().Description());
    EXPECT_EQ(watcher.Times(button), 1) << "the button went with its demo";
    EXPECT_EQ(watcher.Ended.size(), 1u);
    // A new control may take the address of one freed before.
    watcher.Ended.clear();
    // Fetched anew, because the switch replaced the host and the earlier window pointer went with
    // it.
    window = gallery->DemoHosts.front()->Control();
    ASSERT_EQ(window->ControlCount(), 2);
    ::TControl* box = window->Controls(0);
    ::TControl* label = window->Controls(1);
    EXPECT_EQ(box->Owner(), gallery.get());
    EXPECT_EQ(label->Owner(), gallery.get());
    EXPECT_EQ(gallery->ComponentCount(), plain + 2);
    watcher.Watch(box);
    watcher.Watch(label);

    SelectDemo(*gallery, TCursorTool().Description());
    EXPECT_EQ(watcher.Times(box), 1);
    EXPECT_EQ(watcher.Times(label), 1);
    // Two ends in all, one for the box and one for the label, so neither was reported twice.
    EXPECT_EQ(watcher.Ended.size(), 2u);
    watcher.Ended.clear();
    EXPECT_EQ(gallery->ComponentCount(), plain) << "no control of an earlier demo is left";
    EXPECT_EQ(gallery->PanelDemos->ControlCount(), 1);

    // Closing with a demo's controls on show frees each of them once.
    SelectDemo(*gallery, TRotateTool().Description());
    window = gallery->DemoHosts.front()->Control();
    ASSERT_EQ(window->ControlCount(), 2);
    box = window->Controls(0);
    label = window->Controls(1);
    watcher.Watch(box);
    watcher.Watch(label);
    // Hidden first, then destroyed with the rotate demo still in place, so here the gallery's end
    // has to free the controls and not a switch to another demo.
    gallery->Hide();
    gallery.reset();
    EXPECT_EQ(watcher.Times(box), 1);
    EXPECT_EQ(watcher.Times(label), 1);
    EXPECT_EQ(watcher.Ended.size(), 2u);
}

TEST_F(ToolsPage, EditToolShowsARegisteredEditorModallyAndIgnoresOthers)
{
    auto* cursor = AddTool<TCursorTool>("Cursor1");
    // Opened from a page embedded in the chart editor: the page owns the editor.
    ::TForm editor;
    ::TForm page;
    page.SetParent(&editor);
    ::TForm* shown = nullptr;
    // Runs while EditTool is waiting on the modal form. Only the fact that a form was shown is
    // used afterwards, so the pointer is compared with null and not followed.
    DriveModal([&](TForm* Form) {
        shown = Form;
        EXPECT_EQ(Form->Owner(), &page);
        EXPECT_EQ(Form->Tag(), ObjectToTag(cursor));
        // A window of its own, with a frame to close it by; the caption stays the form's own.
        EXPECT_NE(Form->BorderStyle(), ::bsNone);
        EXPECT_TRUE(Form->Caption().isEmpty()) << Form->Caption().toStdString();
        Form->SetModalResult(mrOk);
    });
    EditTool(&page, cursor);
    EXPECT_NE(shown, nullptr);

    // A tool whose editor class name is not registered: EditTool has to return without showing a
    // form, here even with no owner given.
    class TNoEditorTool : public TDuzCustomTool {
    public:
        using TDuzCustomTool::TDuzCustomTool;
        QString GetEditorClass() const override { return QStringLiteral("TNoSuchEditor"); }
    };
    TNoEditorTool tool(nullptr);
    // Set back to null, so that the form seen in the first half cannot be mistaken for a second
    // one.
    shown = nullptr;
    EditTool(nullptr, &tool);
    EXPECT_EQ(shown, nullptr);
}

}  // namespace toolspagetest

namespace toolspagetest {

// The tool lists colour their rows as the series list does: a focus rectangle and the
// current row of a list without the focus stand out; other rows take the list's colours.
TEST_F(ToolsPage, ToolRowsTakeTheSeriesListsColours)
{
    ::TListBox list(nullptr);
    list.Items()->Add(QStringLiteral("Cursor"));
    list.Items()->Add(QStringLiteral("Marks Tips"));
    // Back and text colours are set to values of the test's own, so a row drawn in default colours
    // cannot pass for one that takes the list's.
    list.SetColor(0x00F0E0);
    list.SetFontColor(0x123456);
    list.SetItemIndex(0);
    // The case of the current row depends on this: it passes no state flags, so the row stands out
    // only by being current in a list without the focus.
    ASSERT_FALSE(list.Focused());
    struct Case {
        const char* Name;
        int Row;
        ::TOwnerDrawState State;
        TColor Back;
        TColor Text;
    };
    // Row 0 is current and row 1 is not. Row 1 therefore gets the button face only with odFocused
    // and falls back to the list's colour without it. The text keeps the list's font colour in all
    // three cases.
    for (const Case& c : {Case{"current row", 0, 0, clBtnFace, 0x123456},
                          Case{"focus rectangle", 1, odFocused, clBtnFace, 0x123456},
                          Case{"plain row", 1, 0, 0x00F0E0, 0x123456}}) {
        SCOPED_TRACE(c.Name);
        ::TRecordingCanvas canvas;
        // Draws onto a canvas made anew for each case, so that the brush and font read below were
        // set by this call and not by the case before.
        DuzDrawTool(&list, &canvas, c.Row, ::Rect(0, 0, 160, 18), nullptr, c.State);
        EXPECT_EQ(canvas.Brush.Color, c.Back);
        EXPECT_EQ(canvas.Font.Color, c.Text);
    }
}

}  // namespace toolspagetest
