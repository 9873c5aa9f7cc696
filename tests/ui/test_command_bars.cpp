// The chart command bars of the program's chart windows: each window's bar is the chart
// library's bar bound to the window's chart; on the histogram window of the example
// project's RUN it is shown with the main window's option, its buttons act on the chart,
// and its Print button opens the print preview.
#include "chart/canvas/View3DOptions.h"
#include "chart/editors/shell/ChartPreviewForm.h"
#include "chart/editors/shell/DuzCommander.h"
#include "chart/editors/shell/DuzPreviewPanel.h"
#include "chart/editors/shell/ChartEditForm.h"
#include "chart/editors/shell/ChartListBox.h"
#include "chart/editors/shell/EditChart.h"
#include "chart/engine/Chart.h"
#include "chart/series/HistogramSeries.h"
#include "chart/series/LineSeries.h"
#include "core/ChartHooks.h"
#include "core/LanguageSwitch.h"
#include "core/ProjectData.h"
#include "engine/RunChecks.h"
#include "core/forms/ChartSlot.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm11.h"
#include "core/forms/TForm17.h"
#include "core/forms/TForm18.h"
#include "core/forms/TForm2.h"
#include "core/forms/TForm20.h"
#include "core/forms/TForm23.h"
#include "core/forms/TForm26.h"
#include "core/forms/TForm28.h"
#include "platform/shell/Shell.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/qt/QtPeers.h"
#include "sources/ProjectFileRebuild.h"
#include "sources/ParamRozdel.h"
#include "ui/ChartBridge.h"
#include "ui/ChartCommandBars.h"
#include "ui/HistogramWindowForm.h"
#include "ui/ProgramStart.h"
#include "ui/Wiring.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

duz::TDuzCommander* BarOf(TPanel* panel)
{
    return dynamic_cast<duz::TDuzCommander*>(panel);
}

void SaveShot(QWidget* w, const QString& name)
{
    const QString shots = qEnvironmentVariable("ORMETA_SCREENSHOTS");
    if (!shots.isEmpty() && w)
        w->grab().toImage().save(shots + u"/"_s + name + u".png"_s);
}

class CommandBars : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        project = uitest::CopyExampleProject(home);
        ASSERT_FALSE(project.isEmpty());
        responder.defaultMessageAnswer = Dialogs::mrYes;
        uitest::StartProgramOnScreen(home);
        ASSERT_NE(Form1, nullptr);
    }
    void TearDown() override
    {
        UninstallProgram();
        UninstallChartBridge();
    }

    QTemporaryDir home;
    QString project;
    Shell::ShellRecorder shell;
    Dialogs::ScriptedResponder responder;
    Dialogs::ResponderGuard guard{&responder};
};

TEST_F(CommandBars, EveryChartWindowCarriesTheChartLibrarysBar)
{
    const struct {
        const char* name;
        TPanel* bar;
        TChartSlot* slot;
    } windows[] = {
        {"2", Form2->DuzCommander1, Form2->Chart1},      {"17", Form17->DuzCommander1, Form17->Chart2},
        {"18", Form18->DuzCommander1, Form18->Chart1},   {"20", Form20->DuzCommander1, Form20->Chart1},
        {"23", Form23->DuzCommander1, Form23->Chart1L},  {"26", Form26->DuzCommander1, Form26->Chart1L},
        {"28", Form28->DuzCommander1, Form28->Chart1L},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        duz::TDuzCommander* bar = BarOf(w.bar);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->CheckPanel(), ChartIn(w.slot));
        EXPECT_TRUE(bar->ButtonSave()->Enabled());
    }
    // window 18: along the top of the window, 33 high, hidden until the option is ticked
    EXPECT_EQ(Form18->DuzCommander1->Align(), alTop);
    EXPECT_EQ(Form18->DuzCommander1->Height(), 33);
}

// The bars' Save dialog has no folder of its own: it opens where the platform's save
// dialog opens, whatever folder the program's own chart saves use.
TEST_F(CommandBars, TheBarsSaveDialogHasNoFolderOfItsOwn)
{
    const QString graphs = QDir::fromNativeSeparators(Project().GrafTiskPathName);
    ASSERT_FALSE(graphs.isEmpty());
    for (TPanel* panel : {Form2->DuzCommander1, Form17->DuzCommander1, Form18->DuzCommander1, Form20->DuzCommander1,
                          Form23->DuzCommander1, Form26->DuzCommander1, Form28->DuzCommander1}) {
        SCOPED_TRACE(panel->Owner() ? panel->Owner()->Name().toStdString() : std::string());
        duz::TDuzCommander* bar = BarOf(panel);
        ASSERT_NE(bar, nullptr);
        responder.asked.clear();
        responder.fileAnswers.push_back(Dialogs::FileAnswer{});  // cancelled
        bar->ButtonSave()->Click();
        ASSERT_EQ(responder.asked.size(), 1u);
        EXPECT_EQ(responder.asked[0].kind, Dialogs::ScriptedResponder::Asked::File);
        EXPECT_TRUE(responder.asked[0].file.save);
        EXPECT_TRUE(responder.asked[0].file.initialDir.isEmpty()) << responder.asked[0].file.initialDir.toStdString();
    }
}

TEST_F(CommandBars, TheHistogramWindowsBarDrivesItsChart)
{
    Project().CisVerze = ProductVersion();
    ASSERT_TRUE(OpenProjectFile(project));
    ShowWithPeers(Form1);
    QApplication::processEvents();
    Form1->TcharCom->SetChecked(true);
    RunModeluClick();
    if (Form11 && Form11->Visible())
        Form11->ExitProgram->Click();
    ASSERT_NE(Form2, nullptr);
    ASSERT_TRUE(Form2->Visible());
    Form2->SetBounds(0, 0, 1280, 900);
    PlaceCommandBar(Form2, true);
    ShowWithPeers(Form2);
    QApplication::processEvents();
    ASSERT_TRUE(Form2->Panel4->Visible());
    duz::TDuzCommander* bar = BarOf(Form2->DuzCommander1);
    ASSERT_NE(bar, nullptr);
    duz::TChart* chart = ChartIn(Form2->Chart1);
    ASSERT_EQ(bar->Panel(), chart);
    QWidget* barWidget = WidgetOf(bar->ButtonRotate());
    ASSERT_NE(barWidget, nullptr);
    EXPECT_TRUE(barWidget->isVisible());
    SaveShot(WidgetOf(Form2), u"commandbar-histogram"_s);

    // Rotate: a drag on the chart turns it into 3D and rotates it
    chart->SetView3D(false);
    const int rotation = chart->View3DOptions()->Rotation();
    bar->ButtonRotate()->Click();
    chart->MouseDown(duz::dmbLeft, 0, 200, 150);
    chart->MouseMove(0, 260, 150);
    chart->MouseUp(duz::dmbLeft, 0, 260, 150);
    EXPECT_TRUE(chart->View3D());
    EXPECT_NE(chart->View3DOptions()->Rotation(), rotation);
    QApplication::processEvents();
    SaveShot(WidgetOf(Form2), u"commandbar-histogram-rotated"_s);

    // 3D off again from the bar
    bar->Button3D()->Click();
    EXPECT_FALSE(chart->View3D());

    // Print opens the preview of this chart (answered from the modal loop)
    bool previewed = false;
    std::function<void()> answer = [&] {
        for (int i = 0; i < Screen->FormCount(); ++i) {
            auto* preview = dynamic_cast<duz::TChartPreview*>(Screen->Forms(i));
            if (!preview || !preview->Visible())
                continue;
            previewed = preview->PreviewPanel()->Panel() == chart;
            QApplication::processEvents();
            SaveShot(WidgetOf(preview), u"preview-dialog"_s);
            preview->SetModalResult(mrCancel);
            return;
        }
        QTimer::singleShot(50, answer);
    };
    QTimer::singleShot(50, answer);
    bar->ButtonPrint()->Click();
    EXPECT_TRUE(previewed);
}

// Each chart window shows its bar only with the main window's item ticked and by its own
// rule for the moment: when it draws or is shown, as wide as the screen; when it is
// resized, as wide as the screen (17, 23, 28), as high as the screen (2, 20) or maximised
// (26). A shown bar sits where the window puts it. (The windows are laid out hidden: the
// screen would not let them show so large.)
TEST_F(CommandBars, EachChartWindowShowsItsBarByItsOwnRuleAndInItsPlace)
{
    const int sw = Screen->Width(), sh = Screen->Height();
    const auto computeParametric = [] {
        Form26->CBTypRozdeleni->SetItemIndex(0);
        Form26->EdPocetIntervalu->SetText(u"32"_s);
        Form26->EdPara1->SetText(u"10"_s);
        Form26->EdPara2->SetText(u"1"_s);
        VypocetParaRozClick();
    };
    const auto resized = [](TForm* w) { return [w] { w->OnResize(w); }; };
    const struct {
        const char* name;
        TForm* window;
        TControl* bar;  // or the panel holding it
        std::function<void()> moment;
        int width, height;
        bool shown;
    } cases[] = {
        {"2 drawn narrower than the screen", Form2, Form2->Panel4, [] { PlaceCommandBar(Form2, true); }, 1044, 620,
         false},
        {"2 drawn as wide as the screen", Form2, Form2->Panel4, [] { PlaceCommandBar(Form2, true); }, sw, 620, true},
        {"2 resized as wide as the screen", Form2, Form2->Panel4, resized(Form2), sw, 620, false},
        {"2 resized as high as the screen", Form2, Form2->Panel4, resized(Form2), 1044, sh, true},
        {"17 narrower", Form17, Form17->DuzCommander1, resized(Form17), 1044, 620, false},
        {"17 as wide", Form17, Form17->DuzCommander1, resized(Form17), sw, 620, true},
        {"20 resized as wide", Form20, Form20->Panel4, resized(Form20), sw, 620, false},
        {"20 resized as high", Form20, Form20->Panel4, resized(Form20), 1044, sh, true},
        {"23 narrower", Form23, Form23->Panel2, resized(Form23), 1044, 620, false},
        {"23 as wide", Form23, Form23->Panel2, resized(Form23), sw, 620, true},
        {"26 drawn narrower", Form26, Form26->DuzCommander1, computeParametric, 1044, 620, false},
        {"26 drawn as wide", Form26, Form26->DuzCommander1, computeParametric, sw, 620, true},
        {"26 resized as wide, not maximised", Form26, Form26->DuzCommander1, resized(Form26), sw, 620, false},
        {"26 maximised", Form26, Form26->DuzCommander1,
         [] {
             Form26->SetWindowState(wsMaximized);
             Form26->OnResize(Form26);
         },
         1044, 620, true},
        {"28 narrower", Form28, Form28->DuzCommander1, resized(Form28), 1044, 620, false},
        {"28 as wide", Form28, Form28->DuzCommander1, resized(Form28), sw, 620, true},
    };
    Form28->StringGrid1->Show();
    for (const bool ticked : {true, false}) {
        Form1->TcharCom->SetChecked(ticked);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (ticked ? ", ticked" : ", not ticked"));
            c.window->SetWindowState(wsNormal);
            c.window->SetBounds(0, 0, c.width, c.height);
            c.moment();
            EXPECT_EQ(c.bar->Visible(), ticked && c.shown);
        }
    }

    // Where the bars sit.
    Form1->TcharCom->SetChecked(true);
    for (TForm* w : std::initializer_list<TForm*>{Form2, Form17, Form20, Form23, Form28}) {
        w->SetWindowState(wsNormal);
        w->SetBounds(0, 0, sw, sh);
    }
    PlaceCommandBar(Form2, true);
    Form17->OnResize(Form17);
    Form28->OnResize(Form28);
    const struct {
        const char* name;
        TControl* bar;
        int left, top;
    } places[] = {
        {"2: top 2, 300 left of the chart's width", Form2->Panel4, Form2->Chart1->Width() - 300, 2},
        {"17: top 10, 450 left of the chart's right edge", Form17->DuzCommander1,
         RightEdgeIn(Form17->Chart2, Form17->SpeedPanel) - 450, 10},
        {"20: top 3, 340 left of the chart's width", Form20->Panel4, Form20->Chart1->Width() - 340, 3},
        {"23: top 4, 300 left of the chart's width", Form23->Panel2, Form23->Chart1L->Width() - 300, 4},
        {"28 resized: top 15, at the index/value choice", Form28->DuzCommander1, Form28->CBValInd->Left(), 15},
    };
    // A bar wider than the room right of its place starts as much further left as it must.
    for (const auto& p : places) {
        SCOPED_TRACE(p.name);
        ASSERT_TRUE(p.bar->Visible());
        const int right = p.bar->Parent()->Width() - 4;
        EXPECT_EQ(p.bar->Left(), std::min(p.left, right - p.bar->Width()));
        EXPECT_EQ(p.bar->Top(), p.top);
        EXPECT_LE(p.bar->Left() + p.bar->Width(), right);
    }
    // The failure detail and distribution-function bars sit on their charts, over the plot.
    EXPECT_EQ(Form20->Panel4->Parent(), Form20->Chart1);
    EXPECT_EQ(Form23->Panel2->Parent(), Form23->Chart1L);
}

// The histogram window's own series cannot be deleted in the chart editor; freed anyway (a
// multiple selection deletes all it holds), the window goes on working and the next chart
// has its bars again.
TEST_F(CommandBars, TheEditorLeavesTheHistogramWindowWorking)
{
    Project().CisVerze = ProductVersion();
    ASSERT_TRUE(OpenProjectFile(project));
    ShowWithPeers(Form1);
    RunModeluClick();
    if (Form11 && Form11->Visible())
        Form11->ExitProgram->Click();
    ASSERT_TRUE(Form2->Visible());
    duz::TChart* chart = ChartIn(Form2->Chart1);
    duz::THistogramSeries* bars = DuzSeriesOf(MainSeries().Serie1);
    ASSERT_EQ(bars->ParentChart(), chart);
    const int n = bars->Count();
    ASSERT_GT(n, 1);

    std::unique_ptr<duz::TChartEditForm> editor(duz::GetChartEditClass(nullptr, chart));
    editor->RememberPosition = editor->RememberSize = false;
    editor->LBSeries->FillSeries(nullptr);
    editor->LBSeries->SetSelectedSeries(bars);
    editor->LBSeriesRefreshButtons();
    EXPECT_FALSE(editor->BDeleteSeries->Enabled());
    EXPECT_FALSE(editor->LBSeries->AllowDeleteSeries);

    auto* added = new duz::TLineSeries(chart);
    added->SetParentChart(chart);
    editor->LBSeries->FillSeries(nullptr);
    editor->LBSeries->ClearSelection();
    editor->LBSeries->SetSelectedSeries(added);
    editor->LBSeries->SetSelected(editor->LBSeries->RowOf(bars), true);
    ASSERT_EQ(editor->LBSeries->SelCount(), 2);
    editor->LBSeriesRefreshButtons();
    ASSERT_TRUE(editor->BDeleteSeries->Enabled());
    editor->BDeleteSeries->Click();
    ASSERT_EQ(chart->SeriesCount(), 0);
    editor.reset();

    Form2->CheckBox1->SetChecked(true);
    Form2->CBMarks->SetItemIndex(1);
    ExitBtnClick();
    EXPECT_FALSE(Form2->Visible());
    responder.messageAnswers.push_back(Dialogs::mrNo);  // no saving of the first results
    RunModeluClick();
    if (Form11 && Form11->Visible())
        Form11->ExitProgram->Click();
    ASSERT_TRUE(Form2->Visible());
    duz::THistogramSeries* again = DuzSeriesOf(MainSeries().Serie1);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->ParentChart(), chart);
    EXPECT_EQ(again->Count(), n);
    EXPECT_EQ(chart->SeriesCount(), 1);
    QApplication::processEvents();
    WidgetOf(Form2)->grab();
}

// Every button and the label of a shown bar lie inside the bar, and the bar inside its
// window, in both languages (the designed 300 pixels are too narrow for them). The windows'
// bars are lower than the 33 pixels the bar's layout is made for: the buttons keep their top
// at 4 and lose their bottom edge.
TEST_F(CommandBars, ShownBarsShowEveryButtonAndTheLabel)
{
    ShowWithPeers(Form1);
    Form1->TcharCom->SetChecked(true);
    auto inside = [](TControl* c, int width, int height) {
        return c->Left() >= 0 && c->Top() >= 0 && c->Left() + c->Width() <= width && c->Top() + c->Height() <= height;
    };
    auto startsInside = [](TControl* c, int width, int height) {
        return c->Left() >= 0 && c->Top() >= 0 && c->Left() + c->Width() <= width && c->Top() + 20 <= height;
    };
    auto barFits = [&startsInside](TPanel* panel, const char* name) {
        SCOPED_TRACE(name);
        duz::TDuzCommander* bar = BarOf(panel);
        ASSERT_NE(bar, nullptr);
        for (TControl* c : bar->OwnControls())
            if (c->Visible() && c != bar->Label())
                EXPECT_TRUE(startsInside(c, bar->Width(), bar->Height()))
                    << qPrintable(c->Name()) << " at " << c->Left() << "," << c->Top() << " " << c->Width() << "x"
                    << c->Height() << " in " << bar->Width() << "x" << bar->Height();
        ASSERT_NE(bar->Label(), nullptr);
        EXPECT_LE(bar->Label()->Left() + 120, bar->Width()) << "room for the label";
        // The longest mode text shows whole on its line.
        bar->ButtonNormal()->Click();
        QApplication::processEvents();
        auto* label = qobject_cast<QLabel*>(WidgetOf(bar->Label()));
        ASSERT_NE(label, nullptr);
        ASSERT_FALSE(label->text().isEmpty());
        EXPECT_FALSE(label->wordWrap());
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width()) << qPrintable(label->text());
        EXPECT_LE(bar->Label()->Left() + bar->Label()->Width(), bar->Width());
        EXPECT_LE(bar->Label()->Top() + label->fontMetrics().ascent(), bar->Height()) << "the text's baseline";
    };
    // The bar of a window's tool row sits beside the row's controls or on a row of its own,
    // over none of them.
    auto toolRowFits = [&barFits](TForm* window, TPanel* row, TPanel* panel, const char* name, bool ownRow) {
        SCOPED_TRACE(name);
        QApplication::processEvents();
        ASSERT_TRUE(panel->Visible());
        ASSERT_EQ(panel->Parent(), row);
        barFits(panel, name);
        EXPECT_LE(panel->Left() + panel->Width(), row->Width());
        EXPECT_LE(panel->Top() + panel->Height(), row->Height());
        EXPECT_EQ(panel->Top() >= 30, ownRow) << "a row of its own";
        for (int i = 0; i < row->ControlCount(); ++i) {
            TControl* c = row->Controls(i);
            if (c == panel || !c->Visible())
                continue;
            const bool apart = c->Left() + c->Width() <= panel->Left() || c->Left() >= panel->Left() + panel->Width() ||
                               c->Top() + c->Height() <= panel->Top() || c->Top() >= panel->Top() + panel->Height();
            EXPECT_TRUE(apart) << qPrintable(c->Name());
        }
        (void)window;
    };
    for (const bool czech : {true, false}) {
        czech ? CestinaClick() : AnglictinaClick();
        const char* lang = czech ? "cs" : "en";
        SCOPED_TRACE(lang);

        // window 2: the bar's holder right-aligned on the chart
        Form2->SetBounds(0, 0, Screen->Width(), Screen->Height());
        ShowWithPeers(Form2);
        Form2->SetBounds(0, 0, Screen->Width(), Screen->Height());  // larger than the test's screen
        PlaceCommandBar(Form2, true);
        QApplication::processEvents();
        ASSERT_TRUE(Form1->TcharCom->Checked());
        ASSERT_TRUE(Form2->Panel4->Visible());
        barFits(Form2->DuzCommander1, "2");
        EXPECT_TRUE(inside(Form2->DuzCommander1, Form2->Panel4->Width(), Form2->Panel4->Height()));
        EXPECT_TRUE(inside(Form2->Panel4, Form2->Panel4->Parent()->Width(), Form2->Panel4->Parent()->Height()));
        SaveShot(WidgetOf(Form2->Panel4), u"commandbar-2-"_s + QString::fromLatin1(lang));
        Form2->Hide();

        // window 20: 27 high
        Form20->SetBounds(0, 0, Screen->Width(), Screen->Height());
        ShowWithPeers(Form20);
        Form20->SetBounds(0, 0, Screen->Width(), Screen->Height());
        ASSERT_TRUE(Form20->OnResize);
        Form20->OnResize(Form20);
        QApplication::processEvents();
        ASSERT_TRUE(Form20->Panel4->Visible());
        barFits(Form20->DuzCommander1, "20");
        EXPECT_TRUE(inside(Form20->DuzCommander1, Form20->Panel4->Width(), Form20->Panel4->Height()));
        EXPECT_GE(Form20->Panel4->Left(), 0);
        SaveShot(WidgetOf(Form20->Panel4), u"commandbar-20-"_s + QString::fromLatin1(lang));
        Form20->Hide();

        // window 23: the bar on its panel over the chart
        Form23->SetBounds(0, 0, Screen->Width(), Screen->Height());
        ShowWithPeers(Form23);
        Form23->SetBounds(0, 0, Screen->Width(), Screen->Height());
        ASSERT_TRUE(Form23->OnResize);
        Form23->OnResize(Form23);
        QApplication::processEvents();
        ASSERT_TRUE(Form23->Panel2->Visible());
        barFits(Form23->DuzCommander1, "23");
        EXPECT_TRUE(inside(Form23->DuzCommander1, Form23->Panel2->Width(), Form23->Panel2->Height()));
        EXPECT_TRUE(inside(Form23->Panel2, Form23->Chart1L->Width(), Form23->Chart1L->Height()));
        SaveShot(WidgetOf(Form23->Panel2), u"commandbar-23-"_s + QString::fromLatin1(lang));
        Form23->Hide();

        // window 26: drawn at the screen's width, in the tool row beside its controls;
        // maximised at its designed size, on a row of its own; the tool row gives the room
        // back without the option
        const QString suffix = QString::fromLatin1(lang);
        // (A window wider than the screen: laid out while hidden, as the screen would not
        // let it show so wide.)
        ShowWithPeers(Form26);
        Form26->Hide();
        QApplication::processEvents();
        Form26->SetBounds(0, 0, 1600, 700);
        Form26->CBTypRozdeleni->SetItemIndex(0);
        Form26->EdPocetIntervalu->SetText(u"32"_s);
        Form26->EdPara1->SetText(u"10"_s);
        Form26->EdPara2->SetText(u"1"_s);
        VypocetParaRozClick();
        toolRowFits(Form26, Form26->SpeedPanel, Form26->DuzCommander1, "26 wide", false);
        EXPECT_EQ(Form26->SpeedPanel->Height(), TForm26::SpeedPanelHeight);
        SaveShot(WidgetOf(Form26->SpeedPanel), u"commandbar-26-wide-"_s + suffix);
        Form26->SetBounds(0, 0, 886, 600);
        Form26->SetWindowState(wsMaximized);
        Form26->OnResize(Form26);
        toolRowFits(Form26, Form26->SpeedPanel, Form26->DuzCommander1, "26 designed size", true);
        SaveShot(WidgetOf(Form26), u"commandbar-26-"_s + suffix);
        Form26->SetWindowState(wsNormal);
        Form26->Hide();

        // window 28 at the screen's width: at the index/value choice, clear of the table,
        // store and cancel buttons
        ShowWithPeers(Form28);
        Form28->StringGrid1->Show();
        Form28->SetBounds(0, 0, Screen->Width(), 800);
        Form28->OnResize(Form28);
        QApplication::processEvents();
        ASSERT_TRUE(Form28->DuzCommander1->Visible());
        barFits(Form28->DuzCommander1, "28");
        for (TControl* c : std::initializer_list<TControl*>{Form28->BTabChar, Form28->Vlozit, Form28->BitBtn2})
            EXPECT_LE(RightEdgeIn(Form28->DuzCommander1, Form28->SpeedPanel),
                      RightEdgeIn(c, Form28->SpeedPanel) - c->Width())
                << qPrintable(c->Name());
        SaveShot(WidgetOf(Form28), u"commandbar-28-"_s + suffix);
        Form1->TcharCom->SetChecked(false);
        Form28->SetBounds(0, 0, 1000, 590);
        EXPECT_FALSE(Form28->DuzCommander1->Visible());
        Form1->TcharCom->SetChecked(true);
        Form28->Hide();
    }
}

}  // namespace
