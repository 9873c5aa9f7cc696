// The editors of the sub-chart and scroll pager tools, embedded with their tool and
// driven through their controls.
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/editors/shell/ChartEditForm.h"
#include "chart/editors/tools/ColorLineEditor.h"
#include "chart/editors/shell/EditChart.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/EditorLook.h"
#include "chart/editors/tools/ScrollPagerEditor.h"
#include "chart/editors/tools/SubChartEditor.h"
#include "chart/editors/ToolEditorFixture.h"
#include "chart/editors/demos/ToolsGalleryDemos.h"
#include "chart/engine/Axis.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/Walls.h"
#include "chart/series/PieSeries.h"
#include <QImage>
#include <QPainter>
#include <memory>
#include "chart/tools/AxisTools.h"
#include "chart/tools/ScrollPagerTool.h"
#include "chart/tools/SubChartTool.h"
#include "platform/text/Format.h"
#include "platform/ui/Color.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"
#include "support/Pictures.h"

namespace pagereditorstest {
using namespace duz;
using editortest::ToolEditors;

// Base for the sub-chart editor tests. A test builds a tool with ToolWith, opens the editor on it
// and drives the controls, then compares two views of the result: Lines reads what the list box
// shows and ChartNames reads what the tool holds. The two are kept apart because they may rightly
// differ, as an unnamed chart has an empty name but gets a numbered line when the editor opens.
class SubChartEditing : public ToolEditors {
protected:
    // A tool with inner charts of these names ("" for an unnamed one).
    TSubChartTool* ToolWith(std::initializer_list<const char*> Names)
    {
        auto* tool = AddTool<TSubChartTool>();
        // Charts are appended in the order of the names, so the position of a name is also the
        // item index and the list line that the tests use.
        for (const char* name : Names)
            tool->Charts()->AddChart(QString::fromLatin1(name));
        return tool;
    }
    static QStringList Lines(const TSubChartEditor* Form)
    {
        return Form->LBCharts->Items()->ToStringList();
    }
    static QStringList ChartNames(const TSubChartTool* Tool)
    {
        QStringList names;
        // The names are read from the inner charts and not from the form, so a change that reached
        // only the list box shows up as a difference.
        for (int i = 0; i < Tool->Charts()->Count(); ++i)
            names << Tool->Charts()->Items(i)->Chart()->Name();
        return names;
    }
};

TEST_F(SubChartEditing, AToolWithoutChartsShowsAnEmptyListAndDisabledPages)
{
    auto* form = Open<TSubChartEditor>(ToolWith({}));
    EXPECT_TRUE(Lines(form).isEmpty());
    EXPECT_FALSE(form->PageControl1->Enabled());
    EXPECT_FALSE(form->PosLeft.Edit->Enabled());
    // With no line selected there is nothing these five buttons could act on. The add button is
    // left out of the loop, since adding is what an empty list still allows.
    for (::TSpeedButton* b : {form->BDelete, form->BClone, form->BRename, form->BUp, form->BDown})
        EXPECT_FALSE(b->Enabled()) << b->Name().toStdString();
    EXPECT_EQ(form->EditorPanel, nullptr);
}

TEST_F(SubChartEditing, TheListHasItsButtonRowAboveAndTheUpDownPairBelow)
{
    auto* form = Open<TSubChartEditor>(ToolWith({"A", "B"}));
    const ::TListBox* list = form->LBCharts;
    // The position checks below would mean little for a list with no height, so the test stops
    // here in that case.
    ASSERT_GT(list->Height(), 0);
    for (::TSpeedButton* b : {form->BAdd, form->BDelete, form->BClone, form->BRename}) {
        SCOPED_TRACE(b->Name().toStdString());
        // Each button sits in a row panel, so the container shared with the list is two parents
        // up. Only when this holds are the Top values below measured from the same origin and fit
        // to be compared.
        EXPECT_EQ(b->Parent()->Parent(), list->Parent());
        // The bottom edge of the row, its top plus its height, may touch the top of the list but
        // must not reach into it.
        EXPECT_LE(b->Parent()->Top() + b->Parent()->Height(), list->Top());
    }
    for (::TSpeedButton* b : {form->BUp, form->BDown}) {
        SCOPED_TRACE(b->Name().toStdString());
        EXPECT_EQ(b->Parent()->Parent(), list->Parent());
        EXPECT_GE(b->Parent()->Top(), list->Top() + list->Height());
        EXPECT_LE(b->Parent()->Top() + b->Parent()->Height(), list->Parent()->Height()) << "inside the panel";
    }
}

TEST_F(SubChartEditing, ShowListsNamesSelectsTheFirstAndEmbedsItsChartEditor)
{
    TSubChartTool* tool = ToolWith({"Sales", ""});
    TSubChart* first = tool->Charts()->Items(0);
    first->SetLeft(10);
    first->SetTop(20);
    first->SetWidth(120);
    first->SetHeight(90);
    first->AllowDrag = true;
    auto* form = Open<TSubChartEditor>(tool);
    // The second chart has no name, so its line is made from its position: index 1 gives Chart2.
    // The chart itself stays unnamed.
    EXPECT_EQ(Lines(form), (QStringList{"Sales", "Chart2"}));
    EXPECT_EQ(form->LBCharts->ItemIndex(), 0);
    EXPECT_EQ(form->PosLeft.Position(), 10);
    EXPECT_EQ(form->PosTop.Position(), 20);
    EXPECT_EQ(form->PosWidth.Position(), 120);
    EXPECT_EQ(form->PosHeight.Position(), 90);
    EXPECT_TRUE(form->CBTransp->Checked()) << "inner charts start transparent";
    EXPECT_TRUE(form->CBAllowDrag->Checked());
    EXPECT_FALSE(form->CBAllowResize->Checked());
    EXPECT_TRUE(form->CBVisible->Checked());
    EXPECT_FALSE(form->BUp->Enabled());
    EXPECT_TRUE(form->BDown->Enabled());
    ASSERT_NE(form->EditorPanel, nullptr);
    EXPECT_EQ(form->EditorPanel->Chart(), first->Chart());
    EXPECT_FALSE(form->EditorPanel->Editor()->Tree->Visible()) << "the embedded editor has no tree";
    // Selecting another line rebuilds the panel for that chart.
    form->LBCharts->ClickItem(1);
    // EditorPanel is read from the form again instead of being kept from before the click, because
    // the panel is replaced when the selection changes and an older pointer must not be used.
    EXPECT_EQ(form->EditorPanel->Chart(), tool->Charts()->Items(1)->Chart());
    EXPECT_TRUE(form->BUp->Enabled());
    EXPECT_FALSE(form->BDown->Enabled());
}

TEST_F(SubChartEditing, ControlsWriteTheSelectedItem)
{
    TSubChartTool* tool = ToolWith({"A", "B"});
    auto* form = Open<TSubChartEditor>(tool);
    // The second item is selected, not the one chosen on opening, so that a control writing to a
    // fixed first item would fail the checks below.
    form->LBCharts->ClickItem(1);
    TSubChart* item = tool->Charts()->Items(1);
    form->PosLeft.Edit->SetText(QStringLiteral("33"));
    form->PosHeight.Edit->SetText(QStringLiteral("77"));
    EXPECT_EQ(item->Left(), 33);
    EXPECT_EQ(item->Height(), 77);
    // 50 is the left position a new inner chart starts with. Had the edit written to item 0 as
    // well, this would be 33.
    EXPECT_EQ(tool->Charts()->Items(0)->Left(), 50) << "the other item is untouched";
    form->CBAllowDrag->SetChecked(true);
    form->CBAllowResize->SetChecked(true);
    form->CBVisible->SetChecked(false);
    EXPECT_TRUE(item->AllowDrag);
    EXPECT_TRUE(item->AllowResize);
    // The two permission flags belong to the item in the tool's list, while visibility belongs to
    // the chart inside it.
    EXPECT_FALSE(item->Chart()->Visible());
    // Unchecking transparency gives the button face; checking again also hides the gradient.
    item->Chart()->Gradient()->SetVisible(true);
    // The gradient was switched on just before, so the checks can tell the two directions apart:
    // unchecking leaves it visible, and only checking again turns it off.
    form->CBTransp->SetChecked(false);
    EXPECT_EQ(item->Chart()->Color(), clBtnFace);
    EXPECT_TRUE(item->Chart()->Gradient()->Visible());
    form->CBTransp->SetChecked(true);
    EXPECT_EQ(item->Chart()->Color(), clNone);
    EXPECT_FALSE(item->Chart()->Gradient()->Visible());
}

TEST_F(SubChartEditing, AddAsksForANameAndAppendsAPlainChart)
{
    TSubChartTool* tool = ToolWith({"A"});
    auto* form = Open<TSubChartEditor>(tool);
    // One step of the dialogue: whether the input box is accepted, the text typed, and the names
    // expected afterwards. The same lines are compared with the list box and with the tool.
    struct Case {
        bool accepted;
        const char* typed;
        QStringList lines;
    };
    // The cases run on one tool and build on each other, so their order matters. Costs from the
    // second case is still expected in the third and fourth.
    const Case cases[] = {
        {false, "Ignored", {"A"}},
        {true, "Costs", {"A", "Costs"}},
        {true, "A", {"A", "Costs"}},  // the name is taken: refused with a message
        {true, "", {"A", "Costs", ""}},  // the line shows the text as typed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The record of questions is emptied for each case, so that front() below is the input box
        // of this case and not one from an earlier round.
        answers_.asked.clear();
        answers_.inputAnswers = {{c.accepted, QString::fromLatin1(c.typed)}};
        // A refused name brings up a message after the input box. This default answers it, so only
        // the input answer has to be listed per case.
        answers_.defaultMessageAnswer = mrOk;
        const int before = tool->Charts()->Count();
        form->BAdd->Click();
        ASSERT_FALSE(answers_.asked.empty());
        const auto& input = answers_.asked.front().input;
        EXPECT_EQ(input.caption, QStringLiteral("New Chart"));
        EXPECT_EQ(input.prompt, QStringLiteral("Chart Name:"));
        // The suggested name counts the charts present before the click. With only A it is Chart2,
        // and once Costs has been added it is Chart3 for both remaining cases.
        EXPECT_EQ(input.value, QStringLiteral("Chart") + QString::number(before + 1));
        EXPECT_EQ(Lines(form), c.lines);
        EXPECT_EQ(ChartNames(tool), c.lines);
        // The last line is selected after every case, also when nothing was added: after the
        // cancelled first case the list has one line and the index is 0.
        EXPECT_EQ(form->LBCharts->ItemIndex(), form->LBCharts->Items()->Count() - 1);
    }
    EXPECT_TRUE(form->PageControl1->Enabled());
}

TEST_F(SubChartEditing, CloneCopiesTheChartBesideItUnderACopyName)
{
    TSubChartTool* tool = ToolWith({"Sales"});
    TSubChart* source = tool->Charts()->Items(0);
    source->SetLeft(40);
    source->SetTop(60);
    // The source gets one series so that a clone which copied only the position and size would be
    // caught by the series count below.
    source->Chart()->AddSeries(new TLineSeries(source->Chart()));
    auto* form = Open<TSubChartEditor>(tool);
    form->BClone->Click();
    ASSERT_EQ(tool->Charts()->Count(), 2);
    TSubChart* copy = tool->Charts()->Items(1);
    EXPECT_EQ(copy->Chart()->Name(), QStringLiteral("Sales_Copy"));
    // The copy is shifted by 20 to the right and 20 down, from 40 and 60 to 60 and 80, while the
    // width is taken over unchanged.
    EXPECT_EQ(copy->Left(), 60);
    EXPECT_EQ(copy->Top(), 80);
    EXPECT_EQ(copy->Width(), source->Width());
    EXPECT_EQ(copy->Chart()->SeriesCount(), 1);
    EXPECT_EQ(Lines(form), (QStringList{"Sales", "Sales_Copy"}));
    EXPECT_EQ(form->LBCharts->ItemIndex(), 1);
}

TEST_F(SubChartEditing, RenameChangesTheChartAndItsLine)
{
    TSubChartTool* tool = ToolWith({""});
    auto* form = Open<TSubChartEditor>(tool);
    answers_.inputAnswers = {{true, QStringLiteral("Profit")}};
    form->BRename->Click();
    ASSERT_EQ(answers_.asked.size(), 1u);
    EXPECT_EQ(answers_.asked[0].input.caption, QStringLiteral("Rename Chart"));
    EXPECT_EQ(answers_.asked[0].input.prompt, QStringLiteral("New name:"));
    // The chart has no name, yet the input box is preset with the text of its line, the numbered
    // Chart1, and not with an empty string.
    EXPECT_EQ(answers_.asked[0].input.value, QStringLiteral("Chart1"));
    EXPECT_EQ(ChartNames(tool), QStringList{"Profit"});
    EXPECT_EQ(Lines(form), QStringList{"Profit"});
    // An empty name is accepted here as well. The line then becomes empty and does not fall back
    // to the numbered text it had when the editor was opened.
    answers_.inputAnswers = {{true, QString()}};
    form->BRename->Click();
    EXPECT_EQ(ChartNames(tool), QStringList{""});
    EXPECT_EQ(Lines(form), QStringList{""}) << "the line takes the text as typed";
}

TEST_F(SubChartEditing, DeleteAsksThenSelectsTheSameOrTheNewLastLine)
{
    TSubChartTool* tool = ToolWith({"A", "B", "C"});
    auto* form = Open<TSubChartEditor>(tool);
    form->LBCharts->ClickItem(1);
    answers_.messageAnswers = {mrNo};
    form->BDelete->Click();
    EXPECT_EQ(ChartNames(tool), (QStringList{"A", "B", "C"})) << "No keeps the chart";
    answers_.messageAnswers = {mrYes};
    form->BDelete->Click();
    EXPECT_EQ(ChartNames(tool), (QStringList{"A", "C"}));
    // Deleting B at index 1 moves C up into its place, so keeping the index selects the next
    // chart.
    EXPECT_EQ(form->LBCharts->ItemIndex(), 1) << "the same index";
    answers_.messageAnswers = {mrYes};
    form->BDelete->Click();
    EXPECT_EQ(Lines(form), QStringList{"A"});
    // C was at index 1 of two lines. That index no longer exists after the deletion, so the
    // selection drops to 0.
    EXPECT_EQ(form->LBCharts->ItemIndex(), 0) << "the new last line";
    answers_.messageAnswers = {mrYes};
    form->BDelete->Click();
    EXPECT_EQ(tool->Charts()->Count(), 0);
    // Deleting the only line leaves nothing to select. The form must then return to the state it
    // has for a tool without charts, with the pages disabled and the embedded chart editor gone.
    EXPECT_EQ(form->LBCharts->ItemIndex(), -1);
    EXPECT_FALSE(form->PageControl1->Enabled());
    EXPECT_EQ(form->EditorPanel, nullptr);
}

TEST_F(SubChartEditing, UpAndDownSwapLinesAndItems)
{
    TSubChartTool* tool = ToolWith({"A", "B", "C"});
    auto* form = Open<TSubChartEditor>(tool);
    form->BDown->Click();
    EXPECT_EQ(Lines(form), (QStringList{"B", "A", "C"}));
    EXPECT_EQ(ChartNames(tool), (QStringList{"B", "A", "C"}));
    // The selection follows the moved chart and does not stay on the old line, so repeated clicks
    // would carry the same chart on.
    EXPECT_EQ(form->LBCharts->ItemIndex(), 1);
    // The list now reads B, A, C. Selecting C and moving it up swaps it with A, which gives B, C,
    // A.
    form->LBCharts->ClickItem(2);
    form->BUp->Click();
    EXPECT_EQ(ChartNames(tool), (QStringList{"B", "C", "A"}));
    EXPECT_EQ(Lines(form), ChartNames(tool));
    // C is now on the middle line. The button was of no use while C was last, so it must be
    // enabled afresh after the move and not only on a click in the list.
    EXPECT_TRUE(form->BDown->Enabled());
}

// --- scroll pager ---------------------------------------------------------------------------

class ScrollPagerEditing : public ToolEditors {
protected:
    // Returns a pager that is already attached to the fixture's line series, so the tests start
    // from a tool that has a series to work on.
    TScrollPagerTool* Pager()
    {
        auto* tool = AddTool<TScrollPagerTool>();
        tool->SetSeries(line_);
        return tool;
    }
};

TEST_F(ScrollPagerEditing, ShowFillsAndControlsWriteTheTool)
{
    TScrollPagerTool* tool = Pager();
    tool->SetDivisionRatio(2.5);
    tool->SetAlign(saBefore);
    auto* form = Open<TScrollPagerEditor>(tool);
    EXPECT_EQ(form->Caption(), QStringLiteral("ScrollPager Tool"));
    EXPECT_EQ(form->Edit1->Text(), QStringLiteral("2.5"));
    // The list order is not taken on trust: this line ties index 1 to saBefore, and the two
    // selections below tie 2 to saCustom and 0 to saAfter.
    EXPECT_EQ(form->CBAlign->ItemIndex(), 1);
    EXPECT_EQ(form->CBNoLimitDrag->Checked(), tool->NoLimitDrag());
    EXPECT_EQ(form->PageControl1->ActivePage(), form->TabOptions);
    form->CBAlign->SelectByUser(2);
    EXPECT_EQ(tool->Align(), saCustom);
    form->CBAlign->SelectByUser(0);
    EXPECT_EQ(tool->Align(), saAfter);
    // The current value is read and then inverted, so the test holds whichever way a new tool
    // starts.
    const bool noLimit = tool->NoLimitDrag();
    form->CBNoLimitDrag->SetChecked(!noLimit);
    EXPECT_EQ(tool->NoLimitDrag(), !noLimit);
}

// The arrows step the whole number in the edit and store it as the ratio; a text that is
// no whole number steps from the last position. Steps run in order, each from the last.
TEST_F(ScrollPagerEditing, TheRatioArrowsStepTheEditAndStoreIt)
{
    TScrollPagerTool* tool = Pager();
    auto* form = Open<TScrollPagerEditor>(tool);
    // The step table below counts on this starting value: its first entry leaves the edit as it is
    // and expects 4.
    ASSERT_EQ(form->Edit1->Text(), QStringLiteral("3"));
    // One click on the arrows: the text typed before it, if there is one, the button pressed, and
    // the text and stored ratio expected after it.
    struct Step {
        const char* typed;  // nullptr: the edit as it is
        TUDBtnType button;
        const char* shown;
        double ratio;
    };
    // With 2.5 typed the step starts from the last position 8 and gives 9, and with abc it goes
    // from 9 back to 8. The last two entries show the lower limit: 1 cannot go down, and 0 is
    // first raised to 1, so one step up gives 2 and not 1.
    const Step steps[] = {
        {nullptr, btNext, "4", 4}, {nullptr, btNext, "5", 5}, {nullptr, btPrev, "4", 4},
        {"7", btNext, "8", 8},     {"2.5", btNext, "9", 9},   {"abc", btPrev, "8", 8},
        {"1", btPrev, "1", 1},     {"0", btNext, "2", 2},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.typed ? s.typed : "as shown");
        if (s.typed)
            form->Edit1->SetText(QString::fromLatin1(s.typed));
        // The text has to be in the edit before the click, because the arrow takes its starting
        // point from there.
        form->udDivision->ClickButton(s.button);
        EXPECT_EQ(form->Edit1->Text(), QString::fromLatin1(s.shown));
        EXPECT_DOUBLE_EQ(tool->DivisionRatio(), s.ratio);
    }
}

// What a click stores: the edit's text as a real number, 3 for a text that is no number,
// and the tool keeps it at least 1.
TEST_F(ScrollPagerEditing, TheRatioClickReadsTheEditAsARealNumber)
{
    TScrollPagerTool* tool = Pager();
    auto* form = Open<TScrollPagerEditor>(tool);
    // The 0.2 is a valid number and reaches the tool, which raises it to 1, while abc and the
    // empty text are replaced by 3 before that. The spaces around 6 do no harm.
    const std::pair<const char*, double> cases[] = {{"4.5", 4.5}, {"0.2", 1}, {"abc", 3}, {"", 3}, {" 6 ", 6}};
    for (const auto& [typed, ratio] : cases) {
        SCOPED_TRACE(typed);
        // The ratio is set to 7 first, a value no case expects, so a click that stored nothing
        // cannot pass by chance.
        tool->SetDivisionRatio(7);
        form->Edit1->SetText(QString::fromLatin1(typed));
        // The handler is called directly, which keeps the arrows and their whole-number stepping
        // out of this test.
        form->DivisionClick();
        EXPECT_DOUBLE_EQ(tool->DivisionRatio(), ratio);
    }
}

TEST_F(ScrollPagerEditing, CompanionEditorsAreMadeOnceOnTheirPages)
{
    TScrollPagerTool* tool = Pager();
    auto* form = Open<TScrollPagerEditor>(tool);
    // The companion editors are made by the page change, so a new form holds none of them, and
    // code using these pointers has to expect null until the page has been shown.
    EXPECT_EQ(form->ISubChart, nullptr) << "nothing is made before its page shows";
    form->PageControl1->SelectPageByUser(form->TabSubChart);
    ASSERT_NE(form->ISubChart, nullptr);
    // The embedded editor works on the sub-chart tool owned by the pager's own accessor, not on a
    // separate one, so its changes act on the pager's parts.
    EXPECT_EQ(form->ISubChart->Tool, tool->SubChartTool());
    form->PageControl1->SelectPageByUser(form->TabColorBand);
    ASSERT_NE(form->IColorBand, nullptr);
    EXPECT_EQ(form->IColorBand->ColorBandTool, tool->ColorBandTool());
    form->IColorBand->PageControl1->SelectPageByUser(form->IColorBand->TabStart);
    ASSERT_NE(form->IColorBand->IStart, nullptr);
    EXPECT_EQ(form->IColorBand->IStart->ColorLineTool, tool->ColorBandTool()->StartLine());
    // The pointer is kept so that the return to the page can be checked for the same editor
    // object, and not merely for some editor.
    TSubChartEditor* subChart = form->ISubChart;
    form->PageControl1->SelectPageByUser(form->TabSubChart);
    EXPECT_EQ(form->ISubChart, subChart);
    EXPECT_EQ(form->TabSubChart->ControlCount(), 1) << "returning to the page makes no second editor";
    // The pointers page fills its current sub-page, the other on its first show.
    form->PageControl1->SelectPageByUser(form->TabPointers);
    // Showing the outer page counts as showing its current sub-page, which gets its editor at
    // once. The end page has had no page change of its own and is still empty.
    EXPECT_EQ(form->TabStart->ControlCount(), 1);
    EXPECT_EQ(form->TabEnd->ControlCount(), 0);
    form->PagePointers->SelectPageByUser(form->TabEnd);
    EXPECT_EQ(form->TabEnd->ControlCount(), 1);
}

// With charts in the list: the position page, the embedded chart editor, and the editor
// inside the scroll pager's page.
class PagerEditorPictures : public SubChartEditing, protected editortest::EditorLook {
protected:
    void SetUp() override
    {
        // The fixture is set up first, as the host is used below. The peers are then installed
        // before the host is shown again, so the host is shown with them in place.
        SubChartEditing::SetUp();
        InstallQtPeers();
        host_.Hide();
        ShowWithPeers(&host_);
    }
    void TearDown() override
    {
        // The order is the reverse of the set-up: the fixture is torn down while the peers are
        // still installed, and they are removed last.
        SubChartEditing::TearDown();
        UninstallQtPeers();
    }
};

TEST_F(PagerEditorPictures, SubChartEditorWithChartsAndInsideThePager)
{
    TSubChartTool* tool = ToolWith({"Sales", ""});
    // One line series gives the first inner chart some content for the chart page that is pictured
    // below.
    tool->Charts()->Items(0)->Chart()->AddSeries(new TLineSeries(tool->Charts()->Items(0)->Chart()));
    auto* form = Open<TSubChartEditor>(tool);
    Look(&host_, QStringLiteral("subchart-position"));
    form->PageControl1->SelectPageByUser(form->TabChart);
    Look(&host_, QStringLiteral("subchart-chart"));
    // The sheet is saved here, after the two pictures of the stand-alone editor and before the
    // pager pictures are taken.
    SaveSheet(QStringLiteral("subchart-lists"));

    auto* pager = AddTool<TScrollPagerTool>();
    pager->SetSeries(line_);
    host_.SetClientHeight(400);
    auto* other = Open<TScrollPagerEditor>(pager);
    // Both forms share one host. The first is hidden so that the following pictures show only the
    // pager's editor.
    form->Hide();
    other->PageControl1->SelectPageByUser(other->TabSubChart);
    Look(&host_, QStringLiteral("pager-subchart"));
    // The embedded editor exists only once its page has been selected, so this is checked before
    // its inner pages are driven.
    ASSERT_NE(other->ISubChart, nullptr);
    other->ISubChart->PageControl1->SelectPageByUser(other->ISubChart->TabChart);
    Look(&host_, QStringLiteral("pager-subchart-chart"));
}

// The tools gallery's demo of the sub-chart tool: four small charts in an empty host.
TEST_F(SubChartEditing, TheGalleryDemoHoldsFourInnerCharts)
{
    TToolDemos demos;
    TChart* chart = demos.Prepare(&TSubChartTool::StaticClassInfo());
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->Series(0)->Count(), 0) << "the host's own series is emptied";
    EXPECT_FALSE(chart->LeftAxis()->Grid()->Visible());
    EXPECT_FALSE(chart->Walls()->Visible());
    // The demo must place its sub-chart tool first in the chart's tool list. A tool of another
    // type at index 0 gives null here and ends the test.
    auto* tool = dynamic_cast<TSubChartTool*>(chart->Tools().Get(0));
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(tool->Charts()->Count(), 4);
    struct Row {
        const TClassInfo* series;
        int left, top;
    };
    // The expected series class and position of each inner chart, in the order of the tool's list.
    // The index used in the loop below ties each row to its item.
    const Row rows[] = {{&TLineSeries::StaticClassInfo(), 0, 0},
                        {&TBarSeries::StaticClassInfo(), 200, 50},
                        {&TPieSeries::StaticClassInfo(), 50, 150},
                        {&TAreaSeries::StaticClassInfo(), 200, 150}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        TSubChart* item = tool->Charts()->Items(i);
        ASSERT_EQ(item->Chart()->SeriesCount(), 1);
        TChartSeries* s = item->Chart()->Series(0);
        // The class info objects are compared by address, so the series must be of exactly the
        // listed class and a derived class would not do.
        EXPECT_EQ(&s->ClassInfo(), rows[i].series);
        EXPECT_GT(s->Count(), 0);
        EXPECT_EQ(item->Left(), rows[i].left);
        EXPECT_EQ(item->Top(), rows[i].top);
    }
    // 32768 is 0x8000, a middle green of 128 with nothing in the other two channels. The pixel
    // count at the end looks for this colour.
    EXPECT_EQ(tool->Charts()->Items(1)->Chart()->Series(0)->SeriesColor(), 32768);
    EXPECT_FALSE(tool->Charts()->Items(2)->Chart()->Series(0)->Marks()->Visible());
    EXPECT_EQ(tool->Charts()->Items(3)->Chart()->Series(0)->SeriesColor(), 16711680);
    // The bounds have the same 400 by 300 size as the image below, so chart coordinates can be
    // read directly as pixel positions.
    chart->SetBounds(0, 0, 400, 300);
    // The plain canvas: inner charts drawn over the antialiasing canvas do not show yet.
    chart->SetInternalCanvas(new TDuzCanvas3D);
    QImage shown(400, 300, QImage::Format_RGB32);
    shown.fill(Qt::white);
    QPainter painter(&shown);
    chart->Paint(&painter);
    // Painting is ended before the image is saved and read, so no painter is still active on it.
    painter.end();
    testsupport::savePicture(shown, QStringLiteral("tools-gallery-subchart"));
    // The green bars of the second inner chart, inside its bounds only.
    int green = 0;
    // The second inner chart starts at 200, 50, so the scan begins a little inside its corner. It
    // ends above y 150, where the two lower charts begin. A pixel counts with green over 100 and
    // red under 60: the bars' 128 and 0 pass, while the white ground fails on red.
    for (int y = 60; y < 150; ++y)
        for (int x = 205; x < 350; ++x)
            green += shown.pixelColor(x, y).green() > 100 && shown.pixelColor(x, y).red() < 60;
    // The area scanned has 145 by 90, or 13050, pixels. Asking for more than 100 proves that bars
    // were drawn without fixing their exact shape.
    EXPECT_GT(green, 100);
}

}  // namespace pagereditorstest
