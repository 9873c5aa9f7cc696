// The chart editor dialog headless: which tabs show for the registered page forms, which
// page a start index opens, pages made on first show with their edited object, the
// series buttons, and the registry of editor forms.
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzEditors.h"
#include "chart/editors/shell/ChartEditForm.h"
#include "chart/editors/shell/ChartDataPage.h"
#include "chart/editors/shell/ChartGrid.h"
#include "chart/editors/shell/ChartListBox.h"
#include "chart/editors/shell/DataPages.h"
#include "chart/editors/shell/ChartPreviewForm.h"
#include "chart/editors/shell/DuzPreviewPanel.h"
#include "chart/editors/shell/EditChart.h"
#include "chart/editors/shell/SeriesPage.h"
#include "chart/editors/pages/AxisPage.h"
#include "chart/editors/pages/Page3D.h"
#include "chart/editors/pages/TitlesPage.h"
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/engine/Axis.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartLists.h"
#include "chart/engine/SeriesGroups.h"
#include "chart/engine/Titles.h"
#include "chart/series/AverageFunctions.h"
#include "chart/series/LineSeries.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "platform/ui/HelpContexts.h"
#include "platform/registry/Registry.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StdControls.h"

#include <QFontMetrics>

#include <stdexcept>

namespace charteditformtest {
using namespace duz;
using editortest::EditorsFixture;

// A registered page that notes what it was made for.
class DummyPage : public ::TForm {
public:
    // Neither pointer is owned in the usual sense: the owner handed in frees the page, and the
    // edited object is merely remembered, so a dummy must not be asked about it after the chart is
    // gone.
    DummyPage(::TComponent* Owner, duz::TObject* Edited) : ::TForm(Owner), edited(Edited) {}
    // Compared by address in the tests, which is enough to prove that the dialog passed on the
    // right chart or axis. May be null when the page is created without an object.
    duz::TObject* edited;
};

// Starts each test from a known registry: the library's forms are registered, the listed pages are
// taken out again, and a test puts back the ones it needs. The chart carries three line series, so
// a series index runs from 0 to 2 until a test adds or deletes some.
class ChartEditForm : public EditorsFixture {
protected:
    void SetUp() override
    {
        EditorsFixture::SetUp();
        // Has to come before the loop below. Registering the library's forms after it would bring
        // back the pages the loop removes, and the tests on hidden tabs would then find them
        // visible.
        RegisterDuzEditors();
        // Each test registers the pages it wants; the Panel page stays the library's.
        for (const char* page : {editorpages::General, editorpages::Axis, editorpages::Titles, editorpages::Legend,
                                 editorpages::Paging, editorpages::Walls, editorpages::View3D, editorpages::Series,
                                 editorpages::Tools, editorpages::Animations, editorpages::Print, editorpages::Data,
                                 editorpages::Export})
            UnRegisterEditorForm(QString::fromLatin1(page));
        // Both the chart's name and the series' names reach texts the tests compare, such as
        // "Editing Chart1" in the caption and "Delete Line1 ?" in the question, so changing them
        // here breaks those expectations.
        chart_.SetName(QStringLiteral("Chart1"));
        for (int i = 0; i < 3; ++i) {
            // The constructor argument makes the chart the owner; joining its series list takes
            // SetParentChart as well. Attached in loop order, Line1 is Series(0) and Line3 is
            // Series(2).
            auto* s = new TLineSeries(&chart_);
            s->SetName(QStringLiteral("Line%1").arg(i + 1));
            s->SetParentChart(&chart_);
        }
    }
    // Undoes SetUp from the inside out: the test's own pages, then the library's forms, then the
    // base fixture. The form registry is shared by the tests, so a page left in it would make a
    // tab visible in a later one.
    void TearDown() override
    {
        for (const QString& name : registered_)
            UnRegisterEditorForm(name);
        UnRegisterDuzEditors();
        EditorsFixture::TearDown();
    }
    void Register(const char* name)
    {
        // The name is noted so that TearDown can remove it. A test that calls RegisterEditorForm
        // directly has to add its name to registered_ itself.
        registered_ << QString::fromLatin1(name);
        RegisterEditorForm(QString::fromLatin1(name),
                           [](::TComponent* owner, duz::TObject* edited) { return new DummyPage(owner, edited); });
    }
    // The real series page in place of a dummy.
    void RegisterSeriesPage()
    {
        registered_ << QString::fromLatin1(editorpages::Series);
        // The factory must fill in TheSeries, because this page's constructor takes just the
        // owner. The cast yields null when the edited object is no series, and the page is then
        // made without one.
        RegisterEditorForm(QString::fromLatin1(editorpages::Series), [](::TComponent* owner, duz::TObject* edited) {
            auto* page = new TFormDuzSeries(owner);
            page->TheSeries = dynamic_cast<TChartSeries*>(edited);
            return static_cast<::TForm*>(page);
        });
    }
    // Creates, configures and shows the dialog without blocking, so the test can go on to inspect
    // it. With no owner passed, the returned pointer is what frees the dialog. Options that must
    // be in place before showing cannot be set through this helper, and tests that need them build
    // the dialog themselves.
    std::unique_ptr<TChartEditForm> Open(int page = -1, TChartEditorHiddenTabs hidden = 0)
    {
        std::unique_ptr<TChartEditForm> editor(GetChartEditClass(nullptr, &chart_));
        // A page of -1 asks for no particular start tab. Both this and the hidden set must be
        // assigned before Show, since the dialog picks its opening page while it shows.
        editor->TheActivePageIndex = page;
        editor->TheHiddenTabs = hidden;
        // Keeps a remembered placement out of the tests, so that one dialog's position and size do
        // not carry over to the next.
        editor->RememberPosition = editor->RememberSize = false;
        editor->Show();
        return editor;
    }
    // Looks at the sheet's first control alone. Null means either that the tab has not made its
    // page yet or that the page is of another class, so a test reading null as "not made" must
    // have registered a dummy for that tab.
    static DummyPage* PageOn(::TTabSheet* sheet)
    {
        return sheet->ControlCount() > 0 ? dynamic_cast<DummyPage*>(sheet->Controls(0)) : nullptr;
    }
    // Outlives the dialogs, which are locals of the test bodies: they are destroyed before
    // TearDown runs, and the chart goes with the fixture after that.
    TChart chart_;
    QStringList registered_;
};

TEST_F(ChartEditForm, OnlyTabsWithARegisteredFormShow)
{
    // Walls is the one page added here. The Panel tab shows through the library's form that SetUp
    // left registered, while the Chart tab and the series list show without a registered page.
    Register(editorpages::Walls);
    auto editor = Open();
    EXPECT_EQ(editor->Caption(), QStringLiteral("Editing Chart1"));
    EXPECT_TRUE(editor->TabChart->TabVisible());
    EXPECT_TRUE(editor->TabSeriesList->TabVisible());
    EXPECT_TRUE(editor->TabPanel->TabVisible());
    EXPECT_TRUE(editor->TabWalls->TabVisible());
    for (::TTabSheet* hidden : {editor->TabGeneral, editor->TabAxis, editor->TabTitle, editor->TabLegend,
                                editor->TabPaging, editor->Tab3D, editor->TabSeries, editor->TabData,
                                editor->TabTools, editor->TabAnimations, editor->TabExport, editor->TabPrint})
        EXPECT_FALSE(hidden->TabVisible()) << qPrintable(hidden->Caption());
    // No start index was given, and the dialog falls back to the series list.
    EXPECT_EQ(editor->SubPage->ActivePage(), editor->TabSeriesList);
    EXPECT_EQ(editor->LBSeries->Items()->Count(), 3);
    EXPECT_EQ(editor->LBSeries->ItemIndex(), 0) << "the first series is selected";
}

// The first size is the default size scaled to the screen's density, truncated after
// the multiplication.
TEST_F(ChartEditForm, TheFirstSizeIsTheDefaultSizeScaledToTheScreen)
{
    // Screen is shared by the whole program. The members read its metrics before the loop changes
    // them, and the destructor puts them back however the test ends.
    struct Restore {
        int width = Screen->Width(), height = Screen->Height(), ppi = Screen->PixelsPerInch();
        ~Restore() { Screen->SetMetrics(width, height, ppi); }
    } restore;
    // At 96 dots per inch the default size of 414 by 347 stands as it is. At 120 the factor is
    // 1.25, giving 517.5 and 433.75, cut to 517 and 433; at 144 it is 1.5, giving 621 and 520.5,
    // cut to 621 and 520. Rounding instead would fail the last two rows.
    const struct {
        int ppi, width, height;
    } cases[] = {{96, 414, 347}, {120, 517, 433}, {144, 621, 520}};
    for (const auto& c : cases) {
        Screen->SetMetrics(restore.width, restore.height, c.ppi);
        // A new dialog is built for each density because the size is worked out at construction;
        // it is not shown here.
        TChartEditForm editor(nullptr);
        EXPECT_EQ(editor.Width(), c.width) << c.ppi;
        EXPECT_EQ(editor.Height(), c.height) << c.ppi;
    }
}

// The dialog's help: its own topic, and the help icon only with the Help option and a help
// folder named in the registry.
TEST_F(ChartEditForm, TheHelpIconNeedsTheHelpOptionAndAHelpFolder)
{
    // Builds a dialog for one combination of option and folder. The registry value is written when
    // a folder is wanted but not removed when it is not, so the cases without a folder have to run
    // before the first one with it.
    const auto editor = [this](bool help, bool folder) {
        TRegistry reg;
        if (folder && reg.OpenKey(QStringLiteral("SOFTWARE\\Microsoft\\Windows\\Help"), true))
            reg.WriteString(QStringLiteral("DuzUser.hlp"), QStringLiteral("/opt/help"));
        std::unique_ptr<TChartEditForm> e(new TChartEditForm(nullptr));
        e->SetChart(&chart_);
        // EditorOptions is a bit set in which an option's bit sits at the position of its enum
        // value, so clearing one bit leaves the other options as they were.
        if (!help)
            e->EditorOptions &= ~(1u << ceHelp);
        // Called directly since the dialog is not shown in this test; it settles both the help
        // icon and HelpFile.
        e->CheckHelpFile();
        return e;
    };
    EXPECT_EQ(HelpContexts::Of(editor(true, false).get()), 726);
    EXPECT_FALSE(editor(true, false)->BorderIcons() & biHelp) << "no help folder";
    EXPECT_TRUE(editor(true, false)->HelpFile.isEmpty());
    EXPECT_FALSE(editor(false, true)->BorderIcons() & biHelp) << "without the Help option";
    EXPECT_TRUE(editor(false, true)->HelpFile.isEmpty());
    const auto helped = editor(true, true);
    EXPECT_TRUE(helped->BorderIcons() & biHelp);
    // The path is put together from the folder stored in the registry, a slash and the name of the
    // value it was stored under.
    EXPECT_EQ(helped->HelpFile, QStringLiteral("/opt/help/DuzUser.hlp"));
}

TEST_F(ChartEditForm, AStartPageThatIsHiddenOpensTheNextVisibleOne)
{
    Register(editorpages::Walls);
    Register(editorpages::Paging);
    // The search goes forward from the start page first and turns back when nothing visible
    // follows. With Paging hidden it moves on to Walls; from 3D nothing follows, so it returns to
    // Walls. From Axis it reaches Panel, and with Panel hidden as well it goes on to Paging rather
    // than back to the series list.
    const struct {
        int start;
        TChartEditorHiddenTabs hidden;
        const char* expected;
    } cases[] = {
        {cetPaging, 0, "Paging"},
        {cetPaging, Tabs({cetPaging}), "Walls"},
        {cet3D, 0, "Walls"},  // no 3D form: the nearest visible one before it
        {cetAxis, 0, "Panel"},
        {cetAxis, Tabs({cetPanel}), "Paging"},
    };
    for (const auto& c : cases) {
        auto editor = Open(c.start, c.hidden);
        EXPECT_EQ(editor->MainPage->ActivePage(), editor->TabChart);
        // An assertion that ends the test, as the next line goes through this pointer.
        ASSERT_NE(editor->SubPage->ActivePage(), nullptr);
        // The ampersand that marks the caption's shortcut key is stripped, so the table can hold
        // plain names wherever the marker stands.
        EXPECT_EQ(editor->SubPage->ActivePage()->Caption().remove(QLatin1Char('&')), QString::fromLatin1(c.expected))
            << c.start << " hidden " << c.hidden;
    }
}

TEST_F(ChartEditForm, WithEverySubTabHiddenTheChartTabGoesAndTheFirstMainTabOpens)
{
    Register(editorpages::Data);
    Register(editorpages::Export);
    // Covers the whole row of sub-tabs, the series list included, for which cetMain stands.
    // Leaving one out would keep the Chart tab visible.
    const TChartEditorHiddenTabs all =
        Tabs({cetMain, cetGeneral, cetAxis, cetTitles, cetLegend, cetPanel, cetPaging, cetWalls, cet3D});
    // The start page asked for is itself hidden, and no other sub-tab is left to take its place,
    // so the choice moves up to the main tabs.
    auto editor = Open(cetMain, all);
    EXPECT_FALSE(editor->TabChart->TabVisible());
    EXPECT_EQ(editor->MainPage->ActivePage(), editor->TabData);
    // Pages are made when their tab first opens. Data is open and has its page, made for the chart
    // as a whole; Export is visible too, yet its sheet is still empty.
    ASSERT_NE(PageOn(editor->TabData), nullptr) << "the page is made when its tab opens";
    EXPECT_EQ(PageOn(editor->TabData)->edited, &chart_);
    EXPECT_EQ(PageOn(editor->TabExport), nullptr) << "not before";
}

TEST_F(ChartEditForm, OpeningOnTheSeriesListSelectsTheFirstSeries)
{
    // Asks for the series list by its index, where the test on visible tabs reaches it by default.
    // The first row has to be selected by then, as the Delete button is enabled from the
    // selection.
    auto editor = Open(cetMain);
    EXPECT_EQ(editor->SubPage->ActivePage(), editor->TabSeriesList);
    EXPECT_EQ(editor->LBSeries->ItemIndex(), 0);
    EXPECT_TRUE(editor->BDeleteSeries->Enabled());
}

TEST_F(ChartEditForm, OpeningOnTheSeriesGeneralOrMarksTabShowsThatTabOfTheSeriesPage)
{
    RegisterSeriesPage();
    // A single start index decides two things here: the main tab, which is Series for both values,
    // and the inner tab of the series page. No series was named, so the page gets the chart's
    // first one.
    for (const int start : {int(cetSeriesGeneral), int(cetSeriesMarks)}) {
        auto editor = Open(start);
        EXPECT_EQ(editor->MainPage->ActivePage(), editor->TabSeries) << start;
        auto* page = dynamic_cast<TFormDuzSeries*>(editor->TheFormSeries);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->TheSeries, chart_.Series(0));
        EXPECT_EQ(page->PageSeries->ActivePage(), start == cetSeriesGeneral ? page->TabGeneral : page->TabMarks)
            << start;
    }
}

TEST_F(ChartEditForm, HighlightedTabsFollowTheActiveMainAndSubTab)
{
    Register(editorpages::Data);
    // Built by hand instead of through Open, because HighLightTabs and TreeMode have to be set
    // before the dialog shows.
    std::unique_ptr<TChartEditForm> editor(GetChartEditClass(nullptr, &chart_));
    editor->RememberPosition = editor->RememberSize = false;
    editor->HighLightTabs = true;
    editor->TreeMode = false;  // tabs, not the tree
    editor->Show();
    // SelectPageByUser imitates a click and returns false when the change is refused, so the
    // assertion also proves that the tab was really left.
    ASSERT_TRUE(editor->MainPage->SelectPageByUser(editor->TabData));
    // Compares the whole style set, so a tab that is bold and something else as well would fail.
    EXPECT_EQ(editor->TabData->Font().Style, ::fsBold);
    ASSERT_TRUE(editor->MainPage->SelectPageByUser(editor->TabChart));
    EXPECT_EQ(editor->TabChart->Font().Style, ::fsBold);
    EXPECT_EQ(editor->TabData->Font().Style, 0u) << "the tab left is drawn plain again";
    // The sub-tabs keep a highlight of their own: moving among them makes the new one bold and the
    // old one plain in the same way as on the main tabs.
    ASSERT_TRUE(editor->SubPage->SelectPageByUser(editor->TabPanel));
    EXPECT_EQ(editor->TabPanel->Font().Style, ::fsBold);
    ASSERT_TRUE(editor->SubPage->SelectPageByUser(editor->TabSeriesList));
    EXPECT_EQ(editor->TabSeriesList->Font().Style, ::fsBold);
    EXPECT_EQ(editor->TabPanel->Font().Style, 0u);
}

// Adding through the gallery: the new series joins the group shown, and a function
// series opens on its data source.
TEST_F(ChartEditForm, AnAddedSeriesJoinsTheShownGroupAndAFunctionOpensItsSource)
{
    RegisterSeriesPage();
    // The gallery procedure is a global. The guard below puts the old one back, which matters
    // because the replacement refers to locals of this test.
    const auto oldProc = DuzAddGalleryProc;
    struct Restore {
        decltype(DuzAddGalleryProc) proc;
        ~Restore() { DuzAddGalleryProc = proc; }
    } restore{oldProc};
    bool withFunction = false;
    // Stands in for the user's choice in the gallery: it makes the series, attaches it to the
    // chart and returns it, and the dialog does the rest. The flag is captured by reference, so
    // one procedure serves both clicks.
    DuzAddGalleryProc = [this, &withFunction](::TComponent*, TCustomAxisPanel*, TChartSeries*) -> TChartSeries* {
        auto* s = new TLineSeries(&chart_);
        s->SetName(QStringLiteral("Added%1").arg(chart_.SeriesCount()));
        s->SetParentChart(&chart_);
        if (withFunction) {
            // Attaching a function is what turns the plain line into a function series;
            // FunctionType is then no longer null, and the dialog opens another tab for it.
            auto* f = new TMomentumFunction(&chart_);
            f->SetParentSeries(s);
        }
        return s;
    };
    // The group holds one of the chart's three series, so the list shows a single row once it is
    // narrowed to the group. That makes a new row there tell apart joining the group from merely
    // joining the chart.
    TSeriesGroup* group = chart_.SeriesList().Groups()->AddGroup();
    group->Add(chart_.Series(0));
    auto editor = Open(cetMain);
    editor->LBSeries->SetSeriesGroup(group);
    ASSERT_EQ(editor->LBSeries->Items()->Count(), 1);
    editor->BAddSeries->Click();
    TChartSeries* added = chart_.Series(chart_.SeriesCount() - 1);
    // IndexOf gives -1 for a series that is not in the group, hence the test for 0 or more.
    EXPECT_GE(group->Series()->IndexOf(added), 0);
    EXPECT_EQ(editor->LBSeries->Items()->Count(), 2);
    EXPECT_EQ(editor->LBSeries->SelectedSeries(), added);

    // A null group lifts the restriction, and the second series is added with the list showing the
    // whole chart.
    editor->LBSeries->SetSeriesGroup(nullptr);
    withFunction = true;
    editor->BAddSeries->Click();
    added = chart_.Series(chart_.SeriesCount() - 1);
    ASSERT_NE(added->FunctionType(), nullptr);
    // For a function series the dialog goes further than adding a row: it takes the series as its
    // current one, switches to the Series tab and opens the data source inside the page.
    EXPECT_EQ(editor->TheSeries, added);
    EXPECT_EQ(editor->MainPage->ActivePage(), editor->TabSeries);
    auto* page = dynamic_cast<TFormDuzSeries*>(editor->TheFormSeries);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->PageSeries->ActivePage(), page->TabDataSource);
}

// The Data tab with the library's grid page: its pop-up acts on the grid's current cell.
class ChartEditFormData : public ChartEditForm {
protected:
    void SetUp() override
    {
        // The base SetUp comes first, since it removes the Data, Print and Export forms that the
        // next call registers again. The other way round the Data tab would stay hidden.
        ChartEditForm::SetUp();
        RegisterDuzDataPages();
        registered_ << QString::fromLatin1(editorpages::Data) << QString::fromLatin1(editorpages::Print)
                    << QString::fromLatin1(editorpages::Export);
        // Three points in each of three series make nine in total, the number the append and
        // delete checks count from.
        for (int i = 0; i < chart_.SeriesCount(); ++i)
            chart_.Series(i)->AddArray(std::vector<double>{1, 2, 3});
    }
    // Opens the Data tab and returns its page, or null when the sheet is empty or holds another
    // kind of page. The change handler is run explicitly after the page is set in code, as that is
    // the step in which the page gets made.
    TChartDataPage* DataPage(TChartEditForm* editor)
    {
        editor->MainPage->SetActivePage(editor->TabData);
        editor->MainPageChange();
        return editor->TabData->ControlCount() > 0 ? dynamic_cast<TChartDataPage*>(editor->TabData->Controls(0))
                                                   : nullptr;
    }
    // Searches the menu's top level by component name and not by caption, so translated texts do
    // not matter. The result is null for an unknown name, and callers use it without a check, so
    // renaming an item in the dialog has to be followed here.
    static ::TMenuItem* Item(::TPopupMenu* menu, const char* name)
    {
        for (int i = 0; i < menu->Items()->Count(); ++i)
            if (menu->Items()->Items(i)->Name() == QLatin1String(name))
                return menu->Items()->Items(i);
        return nullptr;
    }
};

TEST_F(ChartEditFormData, TheDataMenuOffersTheColourCommandsThePointAllows)
{
    auto editor = Open();
    TChartDataPage* data = DataPage(editor.get());
    ASSERT_NE(data, nullptr);
    TChartGrid* grid = data->ChartGrid1;
    EXPECT_EQ(grid->PopupMenu(), editor->PopupData);
    EXPECT_TRUE(grid->AllowInsertSeries);
    EXPECT_TRUE(grid->Options() & ::goEditing);
    ::TPopupMenu* menu = editor->PopupData;
    // No real pop-up opens in the test, so the grid it would have opened on is named by hand; the
    // commands find their grid through it.
    menu->SetPopupComponent(grid);
    // Asks the grid which series a column belongs to instead of assuming a layout, and takes the
    // first column of Series(1). A result of -1 stops the test at the assertion below.
    const int column = [&] {
        for (int c = 0; c < grid->ColCount(); ++c)
            if (grid->GetSeries(c) == chart_.Series(1))
                return c;
        return -1;
    }();
    ASSERT_GE(column, 0);
    grid->SetCol(column);
    // The first data row shows point 0, so one row further is point 1, the index the colour and
    // null checks use.
    grid->SetRow(grid->FirstRowNum() + 1);

    // A point in the default colour has nothing to reset, so DefaultColor is left out. A red one
    // can be both reset and made null. A point coloured clNone counts as null already, so MakeNull
    // is left out while DefaultColor can bring it back.
    const struct {
        TColor colour;
        bool defaultShown, nullShown;
    } cases[] = {{clDuzColor, false, true}, {clRed, true, true}, {clNone, true, false}};
    for (const auto& c : cases) {
        chart_.Series(1)->SetValueColor(1, c.colour);
        // Visibility is worked out when the menu opens, so the handler must run again after each
        // change of colour.
        menu->OnPopup(menu);
        EXPECT_TRUE(Item(menu, "EditColor")->Visible());
        EXPECT_EQ(Item(menu, "DefaultColor")->Visible(), c.defaultShown) << c.colour;
        EXPECT_EQ(Item(menu, "MakeNull")->Visible(), c.nullShown) << c.colour;
    }
    chart_.Series(1)->SetValueColor(1, clRed);
    Item(menu, "MakeNull")->OnClick(nullptr);
    EXPECT_TRUE(chart_.Series(1)->IsNull(1));
    Item(menu, "DefaultColor")->OnClick(nullptr);
    // The mask compares the three colour bytes alone and disregards the bits above them, where two
    // values of the same colour may differ.
    EXPECT_EQ(chart_.Series(1)->GetValueColor(1) & 0xFFFFFF, chart_.Series(1)->SeriesColor() & 0xFFFFFF)
        << "back to the series' colour";
    EXPECT_FALSE(chart_.Series(1)->IsNull(1));

    Item(menu, "AppendRow")->OnClick(nullptr);
    // Nine points become ten, so the command adds to one series and not to all three.
    EXPECT_EQ(chart_.Series(0)->Count() + chart_.Series(1)->Count() + chart_.Series(2)->Count(), 10)
        << "one point more";
    // The current column still belongs to Series(1), yet Series(0) loses its first point: deleting
    // works on the row across series. Its values 1, 2, 3 become 2, 3, which gives a count of 2 and
    // a first value of 2.
    grid->SetRow(grid->FirstRowNum());
    Item(menu, "DeleteRow")->OnClick(nullptr);
    EXPECT_EQ(chart_.Series(0)->Count(), 2) << "the first row goes";
    EXPECT_EQ(chart_.Series(0)->YValues()->GetValue(0), 2.0);

    grid->SetCol(0);
    menu->OnPopup(menu);
    EXPECT_FALSE(Item(menu, "EditColor")->Visible()) << "the number column belongs to no series";
    EXPECT_FALSE(Item(menu, "DefaultColor")->Visible());
    EXPECT_FALSE(Item(menu, "MakeNull")->Visible());
}

// The series page the dialog makes: its data grid takes the dialog's data pop-up, docked
// under the list it leaves out its own series choice, and it hears of axes the Axis page
// turns.
TEST_F(ChartEditFormData, TheSeriesPageIsWiredToTheDialog)
{
    // The factory for this name is registered directly below, so its removal has to be arranged
    // here.
    registered_ << QString::fromLatin1(editorpages::Axis);
    RegisterSeriesPage();
    RegisterEditorForm(QString::fromLatin1(editorpages::Axis), [](::TComponent* owner, duz::TObject* edited) {
        return static_cast<::TForm*>(new TFormDuzAxis(owner, dynamic_cast<TChartAxis*>(edited)));
    });
    // Added before the dialog opens, so the axis is there when the series page fills its lists.
    TChartAxis* custom = chart_.CustomAxes()->Add();
    auto editor = Open(cetMain);
    editor->LBSeries->SetSelectedSeries(chart_.Series(1));
    editor->MainPage->SetActivePage(editor->TabSeries);
    editor->MainPageChange();
    auto* page = dynamic_cast<TFormDuzSeries*>(editor->TheFormSeries);
    ASSERT_NE(page, nullptr);

    page->PageSeries->SelectPageByUser(page->TabDataSource);
    // Two members share a name: ChartGrid1 of the series page is an embedded data page, and
    // ChartGrid1 of that page is the grid itself. The pop-up belongs on the inner one.
    auto* data = dynamic_cast<TChartDataPage*>(page->ChartGrid1);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->ChartGrid1->PopupMenu(), editor->PopupData);

    EXPECT_TRUE(page->PanelTop->Visible());
    // Each click moves the same page object between the Series tab and the panel under the list,
    // so the pointer taken earlier stays valid. The page's top panel would repeat the choice the
    // list already offers, so it is hidden while docked and returns afterwards.
    editor->EmbeddedEditor->Click();
    EXPECT_EQ(page->Parent(), editor->PanBot);
    EXPECT_FALSE(page->PanelTop->Visible()) << "docked under the list";
    editor->EmbeddedEditor->Click();
    EXPECT_EQ(page->Parent(), editor->TabSeries);
    EXPECT_TRUE(page->PanelTop->Visible());

    page->FillAxes();
    // The new axis's direction is read and not assumed; the two lists are then named by the
    // direction the axis leaves and the one it goes to.
    const bool wasHorizontal = custom->Horizontal();
    ::TComboBox* from = wasHorizontal ? page->CBHorizAxis : page->CBVertAxis;
    ::TComboBox* to = wasHorizontal ? page->CBVertAxis : page->CBHorizAxis;
    ASSERT_EQ(from->Items()->Count(), 4) << "the custom axis offered";
    ASSERT_EQ(to->Items()->Count(), 3);
    // Set before the Axis tab opens, since the tab's page is made for the axis that is current at
    // that moment.
    editor->TheAxis = custom;
    editor->MainPage->SetActivePage(editor->TabChart);
    editor->SubPage->SetActivePage(editor->TabAxis);
    editor->SubPageChange();
    auto* axisPage = dynamic_cast<TFormDuzAxis*>(editor->TabAxis->Controls(0));
    ASSERT_NE(axisPage, nullptr);
    ASSERT_TRUE(axisPage->NotifyCustom) << "the dialog listens to the Axis page";
    // Turning the axis in code bypasses the page's own controls, so the notification is raised by
    // hand, after the change, for the listeners to see the new direction. The lists then go from 4
    // and 3 entries to 3 and 4.
    custom->SetHorizontal(!wasHorizontal);
    axisPage->NotifyCustom(custom);
    EXPECT_EQ(from->Items()->Count(), 3) << "the series page's axis lists follow the turned axis";
    EXPECT_EQ(to->Items()->Count(), 4);
}

// Leaving any main tab asks the series page first: docked under the list, a data source
// being edited holds the dialog on the Chart tab as well.
TEST_F(ChartEditFormData, LeavingAnyMainTabAsksTheSeriesPage)
{
    RegisterSeriesPage();
    auto editor = Open(cetMain);
    // The Series tab is not opened in this test, so the series page has to come into being through
    // docking; the assertions below confirm that it did and where it sits.
    editor->EmbeddedEditor->Click();
    editor->LBSeriesRefreshButtons();
    auto* page = dynamic_cast<TFormDuzSeries*>(editor->TheFormSeries);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->Parent(), editor->PanBot);
    ASSERT_EQ(editor->MainPage->ActivePage(), editor->TabChart);
    bool asked = false;
    // Plays the part of a data source editor with unsaved input: its close query is what the
    // dialog consults, and setting CanClose to false is the refusal.
    auto* source = new ::TForm(nullptr);
    source->OnCloseQuery = [&asked](::TObject*, bool& CanClose) {
        asked = true;
        CanClose = false;
    };
    page->DataSourceStyle = source;
    // The Series tab is not the one being left here. The refusal must therefore come from a
    // question asked on leaving the Chart tab, and the active page has to remain unchanged.
    EXPECT_FALSE(editor->MainPage->SelectPageByUser(editor->TabData));
    EXPECT_TRUE(asked);
    EXPECT_EQ(editor->MainPage->ActivePage(), editor->TabChart);
    // Replaced by a handler that agrees and captures nothing. The first one refers to a local that
    // ends before the dialog does, so it must not stay attached until the dialog is destroyed.
    source->OnCloseQuery = [](::TObject*, bool& CanClose) { CanClose = true; };
    EXPECT_TRUE(editor->MainPage->SelectPageByUser(editor->TabData));
}

// Coming back to the Axis tab shows the axis as it is now.
TEST_F(ChartEditFormData, TheAxisPageShowsTheAxisAgainWhenItsTabComesBack)
{
    registered_ << QString::fromLatin1(editorpages::Axis);
    RegisterEditorForm(QString::fromLatin1(editorpages::Axis), [](::TComponent* owner, duz::TObject* edited) {
        return static_cast<::TForm*>(new TFormDuzAxis(owner, dynamic_cast<TChartAxis*>(edited)));
    });
    auto editor = Open(cetAxis);
    auto* page = dynamic_cast<TFormDuzAxis*>(editor->TabAxis->Controls(0));
    ASSERT_NE(page, nullptr);
    // Fixes the starting point: the scales tab is in front and the box is checked, so the later
    // change can come from nothing but the axis.
    ASSERT_EQ(page->PageAxis->ActivePage(), page->TabScales);
    ASSERT_TRUE(page->CBAutomatic->Checked());
    editor->SubPage->SetActivePage(editor->TabPanel);
    editor->SubPageChange();
    // Changed behind the page's back while its tab is hidden. The page is kept and not made anew,
    // so the box is correct at the end because the dialog reloads the page as its tab returns.
    chart_.LeftAxis()->SetAutomatic(false);
    editor->SubPage->SetActivePage(editor->TabAxis);
    editor->SubPageChange();
    EXPECT_FALSE(page->CBAutomatic->Checked());
}

// A page given less room than it was made for keeps its controls where it has them and
// scrolls (the axis page's sub-axis buttons at the foot of its left column); in more room
// it fills the room.
TEST_F(ChartEditFormData, APageInLessRoomThanItWasMadeForKeepsItsLayoutAndScrolls)
{
    registered_ << QString::fromLatin1(editorpages::Axis);
    RegisterEditorForm(QString::fromLatin1(editorpages::Axis), [](::TComponent* owner, duz::TObject* edited) {
        return static_cast<::TForm*>(new TFormDuzAxis(owner, dynamic_cast<TChartAxis*>(edited)));
    });
    auto editor = Open(cetAxis);
    // The navigation tree and its splitter take their width from the pages. Adding it to the
    // bounds leaves the pages the same room whether or not the tree is showing.
    const int tree = editor->Tree->Visible() ? editor->Tree->Width() + editor->TreeSplitter->Width() : 0;
    editor->SetBounds(0, 0, tree + 400, 300);
    auto* page = dynamic_cast<TFormDuzAxis*>(editor->TabAxis->Controls(0));
    ASSERT_NE(page, nullptr);
    // The page's natural size is 560 by 340. Both sides must come out smaller, or the scroll bars
    // expected next would have no cause.
    EXPECT_LT(page->Width(), 560);
    EXPECT_LT(page->Height(), 340);
    EXPECT_TRUE(page->HorzScrollBarShown());
    EXPECT_TRUE(page->VertScrollBarShown());
    // Rectangles are left, top, right, bottom, so the left column is 130 wide and the tabs take
    // the 430 from there to 560. These are the positions of the full layout, though the visible
    // area is smaller: controls are not squeezed to fit.
    EXPECT_EQ(page->PanelLeft->BoundsRect(), Rect(0, 0, 130, 340));
    EXPECT_EQ(page->PageAxis->BoundsRect(), Rect(130, 0, 560, 340));
    // The two 24 by 24 buttons end at 332, eight above the full height of 340. If the column
    // shrank with the window they would be pulled upwards over its other controls or cut off.
    EXPECT_EQ(page->BAddSub->BoundsRect(), Rect(4, 308, 28, 332));
    EXPECT_EQ(page->BDeleteSub->BoundsRect(), Rect(30, 308, 54, 332));

    editor->SetBounds(0, 0, tree + 900, 700);
    EXPECT_FALSE(page->HorzScrollBarShown());
    EXPECT_FALSE(page->VertScrollBarShown());
    // With room to spare the left column keeps its 130 and the tabs receive the remaining width
    // and the whole height.
    EXPECT_EQ(page->PageAxis->Width(), page->Width() - 130);
    EXPECT_EQ(page->PageAxis->Height(), page->Height());
}

// The series page is translated but for its series combo, the Titles page but for the
// title's text and the pages that hold it.
TEST_F(ChartEditFormData, PagesAreTranslatedButForTheTextsOfTheChart)
{
    registered_ << QString::fromLatin1(editorpages::Titles);
    RegisterSeriesPage();
    // Captured by the factory because the Titles page needs the chart besides the title it edits.
    // The registry holds the factory until TearDown, and the chart lives longer than that.
    TChart* chart = &chart_;
    RegisterEditorForm(QString::fromLatin1(editorpages::Titles), [chart](::TComponent* owner, duz::TObject* edited) {
        return static_cast<::TForm*>(new TFormDuzTitle(owner, dynamic_cast<TChartTitle*>(edited), chart));
    });
    // Keeps each translated control with its exclusions in the order of the calls; one page may
    // appear several times.
    std::vector<std::pair<::TControl*, std::vector<::TControl*>>> translated;
    DuzTranslateFormHook = [&](::TControl* Control, const std::vector<::TControl*>& Exclude) {
        translated.emplace_back(Control, Exclude);
    };
    // The hook is global and refers to the list above. Declared after the list and before the
    // dialog, the guard runs once the dialog is gone and while the list still exists.
    struct Unhook {
        ~Unhook() { DuzTranslateFormHook = nullptr; }
    } unhook;
    auto editor = Open(cetMain);
    // The dialog's translation is the last one of the page.
    auto excludedFor = [&](::TControl* control) -> const std::vector<::TControl*>* {
        // Searches from the end, so a later translation of the same control wins over an earlier
        // one. The returned pointer leads into the list and can be invalidated by the next
        // translation, so it is looked up afresh for each check.
        for (auto it = translated.rbegin(); it != translated.rend(); ++it)
            if (it->first == control)
                return &it->second;
        return nullptr;
    };
    editor->MainPage->SetActivePage(editor->TabSeries);
    editor->MainPageChange();
    auto* series = dynamic_cast<TFormDuzSeries*>(editor->TheFormSeries);
    ASSERT_NE(series, nullptr);
    ASSERT_NE(excludedFor(series), nullptr);
    // Equality of the vectors also checks that nothing else was excluded and, for the Titles page
    // below, the order of the two entries.
    EXPECT_EQ(*excludedFor(series), (std::vector<::TControl*>{series->CBSeries}));

    editor->MainPage->SetActivePage(editor->TabChart);
    editor->SubPage->SetActivePage(editor->TabTitle);
    editor->SubPageChange();
    auto* titles = dynamic_cast<TFormDuzTitle*>(editor->TabTitle->Controls(0));
    ASSERT_NE(titles, nullptr);
    ASSERT_NE(excludedFor(titles), nullptr);
    EXPECT_EQ(*excludedFor(titles), (std::vector<::TControl*>{titles->MemoText(), titles->PageControl1}));
}

TEST_F(ChartEditFormData, TheTextFontCommandSetsTheGridFontAndItsRowHeight)
{
    auto editor = Open();
    TChartDataPage* data = DataPage(editor.get());
    ASSERT_NE(data, nullptr);
    TChartGrid* grid = data->ChartGrid1;
    editor->PopupData->SetPopupComponent(grid);
    const int before = grid->DefaultRowHeight();

    // A font answer left at its defaults stands for Cancel. Answers are queued before the click,
    // because the command asks for the font while its handler runs.
    Dialogs::FontAnswer cancelled;
    answers_.fontAnswers.push_back(cancelled);
    Item(editor->PopupData, "TextFont")->OnClick(nullptr);
    EXPECT_EQ(grid->DefaultRowHeight(), before) << "Cancel changes nothing";

    Dialogs::FontAnswer big;
    big.accepted = true;
    // The font family is left as it was, so the row height changes through size and weight.
    big.font.name = grid->Font().Name;
    big.font.size = 20;
    big.font.bold = true;
    answers_.fontAnswers.push_back(big);
    Item(editor->PopupData, "TextFont")->OnClick(nullptr);
    EXPECT_EQ(grid->Font().Size, 20);
    EXPECT_TRUE(grid->Font().Style & ::fsBold);
    // The height of a text line depends on the fonts of the machine, so the expected value is
    // measured with an equal font instead of being written as a number.
    QFont font(grid->Font().Name);
    font.setPointSize(20);
    font.setBold(true);
    EXPECT_EQ(grid->DefaultRowHeight(), QFontMetrics(font).height() + 2) << "the height of a line of text, and 2";
}

TEST_F(ChartEditFormData, WithoutEditDataTheGridDoesNotEdit)
{
    std::unique_ptr<TChartEditForm> editor(GetChartEditClass(nullptr, &chart_));
    editor->RememberPosition = editor->RememberSize = false;
    // Cleared before Show, which is why Open is not used: it returns a dialog that is already
    // showing.
    editor->EditorOptions &= ~(1u << ceEditData);
    editor->Show();
    TChartDataPage* data = DataPage(editor.get());
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->ChartGrid1->Options() & ::goEditing);
}

TEST_F(ChartEditFormData, TheVisualsSwitchShowsOrHidesTheVisualsColumns)
{
    auto editor = Open();
    TChartDataPage* data = DataPage(editor.get());
    ASSERT_NE(data, nullptr);
    // The handler is called by hand after the button's state is set, and it decides from that
    // state: down shows the columns, up hides them. Swapping the two calls would make it act on
    // the old state.
    data->SBGridVisuals->SetDown(true);
    data->SBGridVisuals->OnClick(data->SBGridVisuals);
    EXPECT_EQ(data->ChartGrid1->ShowVisuals(), cgsYes);
    data->SBGridVisuals->SetDown(false);
    data->SBGridVisuals->OnClick(data->SBGridVisuals);
    EXPECT_EQ(data->ChartGrid1->ShowVisuals(), cgsNo);
}

TEST_F(ChartEditForm, APageIsMadeOnceForItsObject)
{
    Register(editorpages::Axis);
    auto editor = Open(cetAxis);
    DummyPage* page = PageOn(editor->TabAxis);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->edited, chart_.LeftAxis());
    // The tag records which object a page was made for, beside the page's own pointer to it.
    EXPECT_EQ(page->Tag(), ObjectToTag(chart_.LeftAxis()));
    EXPECT_EQ(page->Align(), alClient);
    // Leaves the tab and returns to it. A second page would raise the control count to 2, and a
    // replaced one would have a different address, so the two checks below rule out both.
    editor->SubPage->SetActivePage(editor->TabPanel);
    editor->SubPageChange();
    editor->SubPage->SetActivePage(editor->TabAxis);
    editor->SubPageChange();
    EXPECT_EQ(editor->TabAxis->ControlCount(), 1);
    EXPECT_EQ(PageOn(editor->TabAxis), page);
}

TEST_F(ChartEditForm, TheSeriesButtonsFollowTheSelectionTheOptionsAndTheSeriesStyle)
{
    auto editor = Open();
    EXPECT_TRUE(editor->BAddSeries->Enabled());
    EXPECT_TRUE(editor->BDeleteSeries->Enabled());
    EXPECT_TRUE(editor->BRenameSeries->Enabled());
    EXPECT_TRUE(editor->BCloneSeries->Enabled());
    EXPECT_TRUE(editor->BChangeTypeSeries->Enabled());
    EXPECT_FALSE(editor->BMoveUP->Enabled()) << "first row";
    EXPECT_TRUE(editor->BMoveDown->Enabled());

    // Changing a style flag does not by itself update the buttons here, so they are refreshed
    // explicitly. Each flag takes away its own command: deleting and cloning go, renaming stays.
    chart_.Series(0)->Style |= tssDenyDelete | tssDenyClone;
    editor->LBSeriesRefreshButtons();
    EXPECT_FALSE(editor->BDeleteSeries->Enabled());
    EXPECT_FALSE(editor->BCloneSeries->Enabled());
    EXPECT_TRUE(editor->BRenameSeries->Enabled());

    // The list allows several selected rows. Clearing it first drops the first series, whose style
    // would otherwise still forbid deleting.
    editor->LBSeries->ClearSelection();
    editor->LBSeries->SetSelectedSeries(chart_.Series(2));
    editor->LBSeriesRefreshButtons();
    EXPECT_TRUE(editor->BDeleteSeries->Enabled());
    EXPECT_TRUE(editor->BMoveUP->Enabled());
    EXPECT_FALSE(editor->BMoveDown->Enabled()) << "last row";

    // Adds the second row to the third one already selected. Renaming and moving need a single
    // series, while deleting accepts several as long as the selected ones permit it.
    editor->LBSeries->SetSelected(1, true);
    editor->LBSeriesRefreshButtons();
    EXPECT_FALSE(editor->BRenameSeries->Enabled()) << "two selected";
    EXPECT_FALSE(editor->BMoveUP->Enabled());
    EXPECT_TRUE(editor->BDeleteSeries->Enabled());

    // Taking out an option acts in different ways: without ceAdd the Add button is disabled,
    // without ceOrderSeries the move button disappears and dragging stops, and without ceAskDelete
    // the list no longer asks before deleting.
    editor->EditorOptions &= ~((1u << ceAdd) | (1u << ceOrderSeries) | (1u << ceAskDelete));
    editor->LBSeriesRefreshButtons();
    EXPECT_FALSE(editor->BAddSeries->Enabled());
    EXPECT_FALSE(editor->BMoveUP->Visible());
    EXPECT_FALSE(editor->LBSeries->EnableDragSeries);
    EXPECT_FALSE(editor->LBSeries->AskDelete);
}

TEST_F(ChartEditForm, AChartWithoutSeriesOffersOnlyAdd)
{
    // A series leaves the chart's list as it is destroyed, so the next one moves to index 0; the
    // loop depends on this to end.
    while (chart_.SeriesCount() > 0)
        delete chart_.Series(0);
    auto editor = Open();
    EXPECT_TRUE(editor->BAddSeries->Enabled());
    for (::TControl* button : std::initializer_list<::TControl*>{editor->BDeleteSeries, editor->BRenameSeries,
                                                                editor->BCloneSeries, editor->BChangeTypeSeries,
                                                                editor->BMoveUP, editor->BMoveDown})
        EXPECT_FALSE(button->Enabled()) << qPrintable(button->Name());
}

TEST_F(ChartEditForm, DeletingThroughTheButtonAsksAndRefreshes)
{
    auto editor = Open();
    // The answer must be waiting before the handler runs, since the question is asked inside it.
    answers_.messageAnswers = {mrYes};
    editor->BDeleteSeriesClick();
    EXPECT_EQ(chart_.SeriesCount(), 2);
    EXPECT_EQ(editor->LBSeries->Items()->Count(), 2);
    EXPECT_FALSE(editor->BMoveUP->Enabled());
    // Stops the test when the number is wrong, as the next line reads the first message.
    ASSERT_EQ(answers_.messages().size(), 1u);
    EXPECT_EQ(answers_.messages()[0].text, QStringLiteral("Delete Line1 ?"));
}

TEST_F(ChartEditForm, ShowingTellsTheShowEditorProceduresWithoutATabAndEveryOtherMainTabWithIt)
{
    Register(editorpages::Data);
    std::vector<::TTabSheet*> tabs;
    // The list of procedures is global, and this one refers to locals of the test. The guard below
    // takes off the last entry, which is this one as long as nothing is added behind it.
    DuzOnShowEditor().push_back([&](TChartEditForm*, TCustomAxisPanel* chart, ::TTabSheet* tab, ::TPageControl*) {
        EXPECT_EQ(chart, &chart_);
        tabs.push_back(tab);
    });
    struct Pop {
        ~Pop() { DuzOnShowEditor().pop_back(); }
    } pop;
    auto editor = Open();
    // Showing gives one call, with a null tab for the dialog as a whole. Going to Data adds none,
    // and going back to Chart adds the second, so the list ends with two entries.
    ASSERT_EQ(tabs.size(), 1u);
    EXPECT_EQ(tabs[0], nullptr);
    ASSERT_TRUE(editor->MainPage->SelectPageByUser(editor->TabData));
    ASSERT_TRUE(editor->MainPage->SelectPageByUser(editor->TabChart));
    EXPECT_EQ(tabs, (std::vector<::TTabSheet*>{nullptr, editor->TabChart})) << "the Data tab is the dialog's own";
}

// The series to open on stays chosen only where the Series tab opens; with that tab
// hidden the list starts on its first series.
TEST_F(ChartEditForm, WithTheSeriesTabHiddenTheListStartsOnItsFirstSeries)
{
    std::unique_ptr<TChartEditForm> editor(GetChartEditClass(nullptr, &chart_));
    editor->RememberPosition = editor->RememberSize = false;
    editor->TreeMode = false;
    editor->TheActivePageIndex = cetMain;
    // Asks for the third series, while no form for the Series tab is registered. The selection
    // must come out as row 0 and not row 2.
    editor->TheEditSeries = chart_.Series(2);
    editor->Show();
    EXPECT_EQ(editor->LBSeries->ItemIndex(), 0);
    EXPECT_EQ(editor->LBSeries->SelectedSeries(), chart_.Series(0));
}

// A chart kind that names a 3D page of its own gets it on the 3D tab.
TEST_F(ChartEditForm, The3DTabShowsThePageTheChartNames)
{
    // A class of its own lets the cast below tell this page from the dummy registered for the
    // general 3D form, which would otherwise fill the tab.
    class Own3D : public ::TForm {
    public:
        using ::TForm::TForm;
    };
    Register(editorpages::View3D);
    registered_ << QStringLiteral("TOwn3DPage");
    RegisterEditorForm(QStringLiteral("TOwn3DPage"),
                       [](::TComponent* owner, duz::TObject*) { return static_cast<::TForm*>(new Own3D(owner)); });
    const QString kind = chart_.ClassName();
    // Tied to the chart's class name, so it applies to every chart of that class and would outlast
    // the test; the guard below overwrites the entry at the end.
    RegisterForm3DClass(kind, QStringLiteral("TOwn3DPage"));
    struct Forget {
        QString kind;
        ~Forget() { RegisterForm3DClass(kind, QString()); }
    } forget{kind};
    auto editor = Open(cet3D);
    ASSERT_EQ(editor->Tab3D->ControlCount(), 1);
    EXPECT_NE(dynamic_cast<Own3D*>(editor->Tab3D->Controls(0)), nullptr);
    EXPECT_EQ(editor->Tab3D->Controls(0)->Tag(), ObjectToTag(&chart_));
}

TEST_F(ChartEditForm, TheEditorComponentPassesItsSettingsAndForgetsAFreedChart)
{
    Register(editorpages::Walls);
    // Created on the heap so that it can be destroyed while the component still refers to it.
    auto* chart = new TChart;
    TChartEditor component;
    component.SetChart(chart);
    component.DefaultTab = cetWalls;
    component.Title = QStringLiteral("My editor");
    int shows = 0;
    component.OnShow = [&](::TObject*) { ++shows; };
    // Sets up what happens inside the modal loop and so must precede Execute, which does not
    // return until the dialog closes. The callback looks at the open dialog and then ends it by
    // setting a modal result.
    DriveModal([&](::TForm* form) {
        auto* editor = dynamic_cast<TChartEditForm*>(form);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->Caption(), QStringLiteral("My editor"));
        EXPECT_EQ(editor->SubPage->ActivePage(), editor->TabWalls);
        form->SetModalResult(mrOk);
    });
    component.Execute();
    EXPECT_EQ(shows, 1);
    delete chart;
    // Freeing the chart must clear the component's link, or its next Execute would edit an object
    // that no longer exists.
    EXPECT_EQ(component.Chart(), nullptr);
}

// A dialog that fails while it shows, or an OnShow that fails, still reports the closing,
// the chart repaints again and still ignores the click that ended it.
TEST_F(ChartEditForm, TheEditorComponentEndsTheSameWayWhenTheDialogFails)
{
    for (const bool failingOnShow : {false, true}) {
        SCOPED_TRACE(failingOnShow ? "OnShow fails" : "the dialog fails");
        TChartEditor component;
        component.SetChart(&chart_);
        // Holds back the chart's repainting while the dialog is open, which is what makes the
        // restored AutoRepaint below a real check.
        component.AutoRepaint = false;
        int closes = 0;
        component.OnClose = [&](::TObject*) { ++closes; };
        if (failingOnShow)
            component.OnShow = [](::TObject*) { throw std::runtime_error("OnShow failed"); };
        // Both rounds share one chart, and a finished round leaves CancelMouse true, so the values
        // are reset for the second round to prove anything.
        chart_.CancelMouse = false;
        chart_.AutoRepaint = true;
        DriveModal([](::TForm*) { throw std::runtime_error("dialog failed"); });
        // The failure still reaches the caller: the closing steps run while the exception passes
        // through and do not swallow it.
        EXPECT_THROW(component.Execute(), std::runtime_error);
        EXPECT_EQ(closes, 1);
        EXPECT_TRUE(chart_.CancelMouse);
        EXPECT_TRUE(chart_.AutoRepaint);
    }
}

// The previewer component hands its options to the preview: what they leave out is off
// on the dialog (after it enabled its controls as it showed), the panel takes its paper
// colour, moving, resizing, dragging, bitmap drawing and after-draw event.
TEST_F(ChartEditForm, ThePreviewerAppliesItsOptionsToThePreview)
{
    RegisterChartPreviewForm();
    registered_ << QString::fromLatin1(editorpages::Print);
    const struct {
        const char* what;
        TChartPreviewOptions options;
    } cases[] = {
        {"the default options", 0xFF},
        {"nothing allowed", 0},
        {"drag and bitmap only", (1u << cpoDragChart) | (1u << cpoAsBitmap)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TChartPreviewer previewer;
        previewer.SetChart(&chart_);
        previewer.Options = c.options;
        previewer.PaperColor = 0x00C0FF;
        int drawn = 0;
        previewer.OnAfterDraw = [&](duz::TObject*) { ++drawn; };
        const auto allows = [&](TChartPreviewOption o) { return (c.options & (1u << o)) != 0; };
        // Proves that the callback ran to the point of finding a preview. Without it a preview
        // that never opened would skip the checks inside, and an assertion that fails in the
        // callback leaves just the callback.
        bool looked = false;
        DriveModal([&](::TForm* form) {
            auto* preview = dynamic_cast<TChartPreview*>(form);
            ASSERT_NE(preview, nullptr);
            looked = true;
            // Checked in one direction: a missing option must disable the control, but an allowed
            // one is no promise that it is enabled. The detail group below is compared both ways.
            if (!allows(cpoChangePrinter))
                EXPECT_FALSE(preview->CBPrinters->Enabled());
            if (!allows(cpoSetupPrinter))
                EXPECT_FALSE(preview->BSetupPrinter->Enabled());
            EXPECT_EQ(preview->GBDetail->Enabled(), allows(cpoChangeDetail));
            if (!allows(cpoChangePaperOrientation))
                EXPECT_FALSE(preview->Orientation->Enabled());
            if (!allows(cpoChangeMargins)) {
                EXPECT_FALSE(preview->GBMargins->Enabled());
                EXPECT_FALSE(preview->BReset->Enabled());
            }
            TDuzPreviewPanel* panel = preview->PreviewPanel();
            ASSERT_NE(panel, nullptr);
            EXPECT_EQ(previewer.GetPreview(), panel) << "the open preview's panel";
            EXPECT_EQ(panel->AllowResize, allows(cpoResizeChart));
            EXPECT_EQ(panel->AllowMove, allows(cpoMoveChart));
            EXPECT_EQ(panel->DragImage, allows(cpoDragChart));
            EXPECT_EQ(panel->AsBitmap(), allows(cpoAsBitmap));
            EXPECT_EQ(panel->PaperColor(), TColor(0x00C0FF));
            ASSERT_TRUE(panel->OnAfterDraw);
            // Raised by hand once. The final count of 1 shows that the component's handler was
            // passed to the panel.
            panel->OnAfterDraw(panel);
            form->SetModalResult(mrCancel);
        });
        EXPECT_EQ(previewer.GetPreview(), nullptr) << "before";
        previewer.Execute();
        EXPECT_TRUE(looked);
        EXPECT_EQ(drawn, 1);
        // The panel belongs to the preview dialog, so it can be fetched from the previewer just
        // while Execute runs, and the link must be gone afterwards.
        EXPECT_EQ(previewer.GetPreview(), nullptr) << "closed";
    }
}

// The editor panel keeps the series it is given: the embedded dialog opens on it; none, or
// the series' destruction, drops it, and the dialog no longer names it.
TEST_F(ChartEditForm, TheEditorPanelLinksItsSeriesAndLetsItGo)
{
    TChartEditorPanel panel;
    panel.SetChart(&chart_);
    TChartSeries* second = chart_.Series(1);
    // The series is passed through to the embedded dialog's TheEditSeries, while the panel's chart
    // stays as it was set.
    panel.SetSeries(second);
    EXPECT_EQ(panel.Series(), second);
    EXPECT_EQ(panel.Chart(), &chart_);
    EXPECT_EQ(panel.Editor()->TheEditSeries, second);
    panel.SetSeries(nullptr);
    EXPECT_EQ(panel.Series(), nullptr);
    EXPECT_EQ(panel.Editor()->TheEditSeries, nullptr);

    auto* doomed = new TLineSeries(&chart_);
    doomed->SetParentChart(&chart_);
    // The panel now refers to a series it does not own, and deleting that series has to clear both
    // the panel's link and the dialog's.
    panel.SetSeries(doomed);
    delete doomed;
    EXPECT_EQ(panel.Series(), nullptr);
    EXPECT_EQ(panel.Editor()->TheEditSeries, nullptr) << "no series left dangling for the next showing";

    // The same rule holds for the linked editor component: the panel does not own it, and
    // destroying it resets the link to null.
    auto editor = std::make_unique<TChartEditor>();
    panel.SetChartEditor(editor.get());
    EXPECT_EQ(panel.ChartEditor(), editor.get());
    editor.reset();
    EXPECT_EQ(panel.ChartEditor(), nullptr);
}

TEST_F(ChartEditForm, TheRegistryIgnoresCaseAndUnknownNamesMeanNoEditor)
{
    Register("TSomeEditor");
    // Registered in mixed case and found in lower case here; the creation below uses upper case,
    // so both ways into the registry are covered.
    EXPECT_NE(DuzGetFormClass(QStringLiteral("tsomeeditor")), nullptr);
    EXPECT_EQ(DuzGetFormClass(QStringLiteral("TNoSuchEditor")), nullptr);
    EXPECT_EQ(DuzCreateEditorForm(QStringLiteral("TNoSuchEditor"), nullptr), nullptr);
    // Made without an owner, so the test has to free it. An unknown name gives null instead of a
    // form, and a caller must check for that.
    std::unique_ptr<::TForm> made(DuzCreateEditorForm(QStringLiteral("TSOMEEDITOR"), nullptr, &chart_));
    ASSERT_NE(dynamic_cast<DummyPage*>(made.get()), nullptr);
    EXPECT_EQ(static_cast<DummyPage*>(made.get())->edited, &chart_);
    // These names come from RegisterDuzEditors and are not among the pages SetUp removes, so they
    // are present without a call to Register.
    for (const char* builtIn : {"TChartEditForm", "TFormDuzPanel", "TFormDuzShape", "TMarginsEditor"})
        EXPECT_NE(DuzGetFormClass(QString::fromLatin1(builtIn)), nullptr) << builtIn;
}

}  // namespace charteditformtest
