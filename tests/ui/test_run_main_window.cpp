// The RUN driven from the main window's controls: its options come from the radio
// buttons and menus, its results go to the file-name grid and the commands it enables.
#include "ui/RunMainWindow.h"

#include "core/Catalogue.h"
#include "core/forms/TForm1.h"
#include "core/Journal.h"
#include "core/forms/TForm12.h"
#include "support/TestSupport.h"
#include "engine/RunChecks.h"
#include "ui/RunWindows.h"
#include "platform/sys/Seam.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StdControls.h"
#include "engine/test_run_support.h"
#include "platform/text/Format.h"

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

using runtest::SetModel;
using runtest::SetVariable;

class RunMainWindowTest : public runtest::RunTest {
protected:
    std::unique_ptr<TForm1> form;
    // The RUN reads and writes the main window's controls, as in the program.
    MainWindowForRun mainWindow;
    SeamGuard<IRunMainWindow> mainWindowSeam{&mainWindow};

    void SetUp() override
    {
        RunTest::SetUp();
        form = std::make_unique<TForm1>();
        Form1 = form.get();
        WireMainWindow(*form);
        form->RadButModel->SetChecked(true);
        form->RBDLLNe1->SetChecked(true);
        form->RBDLLAno1->SetChecked(false);
        SetVariable(1, QStringLiteral("X"), 1, 1, {0.5, 0.5});
        SetVariable(2, QStringLiteral("Y"), 0, 2, {0.25, 0.75});
        SetModel(1, QStringLiteral("Z"), QStringLiteral("X-Y"));
        // The model grid shows the model, as the formula line left it.
        form->StrGrModel->SetCells(1, 1, QStringLiteral("Z"));
        form->StrGrModel->SetCells(2, 1, QStringLiteral("X-Y"));
        // And the variable grid the variables.
        for (int v = 1; v <= 2; ++v)
            for (int c = 1; c <= 8; ++c)
                form->StrGrProm->SetCells(c, v, Project().PoleProm[v][c]);
    }
};

TEST_F(RunMainWindowTest, OptionsComeFromTheControls)
{
    form->RadButGrup->SetChecked(true);
    form->BolFxZon1->SetChecked(true);
    form->ChBRunSpojeni->SetChecked(true);
    const RunOptions o = RunMainWindow().Options();
    EXPECT_EQ(o.object, CalcObject::Group);
    EXPECT_FALSE(o.libraryMode);
    EXPECT_TRUE(o.evaluateZone1);
    EXPECT_TRUE(o.join);
    EXPECT_FALSE(o.split);
}

TEST_F(RunMainWindowTest, TheRunsOptionChangesLandOnTheirControls)
{
    struct Case {
        const char* what;
        std::function<void(bool)> change;
        std::function<bool()> shown;
    };
    const Case cases[] = {
        {"split", [](bool on) { RunMainWindow().SetSplitTicked(on); }, [this] { return form->ChBRunRozdeleni->Checked(); }},
        {"join", [](bool on) { RunMainWindow().SetJoinTicked(on); }, [this] { return form->ChBRunSpojeni->Checked(); }},
        {"zone 1", [](bool on) { RunMainWindow().SetEvaluateZone1(on); }, [this] { return form->BolFxZon1->Checked(); }},
        {"library", [](bool on) { RunMainWindow().SelectLibraryMode(on); }, [this] { return form->RBDLLAno1->Checked(); }},
        {"during RUN", [](bool on) { RunMainWindow().SetFailureDuringRun(on); }, [this] { return form->TypRun->Checked(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool on : {true, false}) {
            c.change(on);
            EXPECT_EQ(c.shown(), on);
        }
    }
    // The settings a RUN reads back are the controls'.
    RunMainWindow().SetSplitTicked(true);
    RunMainWindow().SetEvaluateZone1(true);
    EXPECT_TRUE(RunMainWindow().Options().split);
    EXPECT_TRUE(RunMainWindow().Options().evaluateZone1);
}

TEST_F(RunMainWindowTest, ARunFillsTheFileNameGridAndEnablesSaving)
{
    TForm12 progress;
    Form12 = &progress;
    WireProgressWindow(progress);
    ProgressWindowsForRun windows;
    const SeamGuard<IRunProgressWindows> progressSeam(&windows);
    form->StringGrid3->SetCells(1, 0, QStringLiteral("Most.dAN"));
    form->TypRun->SetChecked(false);  // the command ticks it again
    // The share of non-zero steps ends in one text whatever the language.
    for (const bool czech : {false, true}) {
        SCOPED_TRACE(czech);
        form->Cestina->SetChecked(czech);
        Project().TiskZpravy = false;  // no confirmation asked: the RUN goes straight on
        // The earlier RUN's results count as saved: no question before this one.
        Project().BylaZmenaVysledku = false;
        Project().TiskZpravy = false;
        form->RunModelu->Click();
        ASSERT_TRUE(messages().empty());
        EXPECT_TRUE(form->TypRun->Checked());
        EXPECT_EQ(form->StringGrid3->Cells(1, 1), QStringLiteral("Most.Vys"));
        EXPECT_EQ(form->StringGrid3->Cells(0, 3), TextCis(137));
        EXPECT_TRUE(form->StringGrid3->Cells(1, 3).startsWith(QStringLiteral("RUN : ")));
        EXPECT_EQ(form->StringGrid3->Cells(1, 4),
                  u"4  /  4  ("_s + FloatToStrF(100.0, ffNumber, 5, 2) + u"% not zero)"_s);
    }
    EXPECT_TRUE(form->SaveVysledky->Enabled());
    EXPECT_TRUE(form->Enabled());
    // With the windows the numbers are those of the headless RUN.
    EXPECT_DOUBLE_EQ(RunGlobals().pf0, 0.5625);
    EXPECT_DOUBLE_EQ(Project().PoleVysl[1][1], 0.375);
    EXPECT_DOUBLE_EQ(Project().PoleVysl[1][86], 0.375);
    EXPECT_DOUBLE_EQ(Project().PoleVysl[1][257], 0.125);
    EXPECT_FALSE(progress.Visible());
    EXPECT_EQ(progress.Panel1->Caption(), QStringLiteral("Z = X-Y"));
}

TEST_F(RunMainWindowTest, TheJournalRecordsTheRunWideningAndTheErrorStop)
{
    testsupport::TempHome home;
    Form1 = form.get();
    form->Journal->SetChecked(true);
    SetJournalFolder(home.path());
    ZahajJournal();
    // Z = sqrt(X-Y) fails at X = 1, Y = 2 in the estimate already; the model Q = X*Y
    // widens its result during the RUN.
    // With the main window in place its model grid holds the names the command checks.
    SetModel(1, QStringLiteral("Q"), QStringLiteral("X*Y*10"));
    form->StrGrModel->SetCells(1, 1, QStringLiteral("Q"));
    RunModeluClick();
    SetModel(1, QStringLiteral("Z"), QStringLiteral("sqrt(X-Y)"));
    form->StrGrModel->SetCells(1, 1, QStringLiteral("Z"));
    dialogs.defaultMessageAnswer = 1;
    RunModeluClick();
    ZavriJournal();
    form->Journal->SetChecked(false);
    Form1 = nullptr;

    const QString journal = QString::fromUtf8(testsupport::readFile(home.file(QStringLiteral("Journal.txt"))));
    EXPECT_TRUE(journal.contains(QStringLiteral("RunModeluClick")));
    // The RUN's banner: the word "- RUN -" 13 times in a box of 98 characters, the start
    // after it and the end before it, each after the main window's prefix.
    const QString stars = QStringLiteral("   **") + QString(91, QLatin1Char('*')) + QStringLiteral("**");
    const QString word = QStringLiteral("   * ") + QStringLiteral("- RUN -").repeated(13) + QStringLiteral(" *");
    const QString box = stars + QStringLiteral("\n") + word + QStringLiteral("\n") + stars;
    EXPECT_GE(journal.count(box), 2);
    EXPECT_TRUE(journal.contains(box + QStringLiteral("\n \n")));
    EXPECT_TRUE(journal.contains(Project().StrZaklOkno + QStringLiteral("RUN - spuštěn výpočet ")));
    EXPECT_TRUE(journal.contains(Project().StrZaklOkno + QStringLiteral("RUN -  výpočet ukončen")));
    EXPECT_TRUE(journal.contains(QStringLiteral(" ZmenaUsekuMod (A->B): ")));
    EXPECT_TRUE(journal.contains(QStringLiteral("Graf Histogramu : ")));
    EXPECT_TRUE(journal.contains(QStringLiteral("ZjistiMeze")));
    // The second RUN offers to save the first one's results before its own question.
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[0].text, TextCis(25).replace(QStringLiteral("%s"), TextCis(381)) + QStringLiteral("  (") +
                                      form->StringGrid3->Cells(1, 1) + QStringLiteral(")"));
}

}  // namespace

namespace {

// Once the main window is gone the RUN's calls do nothing: no cell, status or option of a
// freed window is read or written.
TEST_F(RunMainWindowTest, TheRunsCallsFallSilentWithTheWindow)
{
    form->StringGrid3->SetColCount(2);
    form->StringGrid3->SetRowCount(5);
    RunMainWindow().SetFileCell(1, 3, QStringLiteral("x"));
    EXPECT_EQ(RunMainWindow().FileCell(1, 3), QStringLiteral("x"));

    form.reset();
    RunMainWindow().SetFileCell(1, 3, QStringLiteral("y"));
    EXPECT_EQ(RunMainWindow().FileCell(1, 3), QString());
    RunMainWindow().SetStatus(0, QStringLiteral("z"));
    RunMainWindow().SetEnabled(EngineControl::MainWindow, true);
    RunMainWindow().ShowPage(2);
    EXPECT_EQ(RunMainWindow().GroupCell(1, 1), QString());
    EXPECT_EQ(RunMainWindow().Options().object, RunOptions{}.object);
}

}  // namespace
