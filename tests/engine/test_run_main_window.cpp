// The RUN driven from the main window's controls: its options come from the radio
// buttons and menus, its results go to the file-name grid and the commands it enables.
#include "engine/RunMainWindow.h"

#include "core/Catalogue.h"
#include "core/forms/TForm1.h"
#include "core/Journal.h"
#include "core/forms/TForm12.h"
#include "support/TestSupport.h"
#include "engine/RunChecks.h"
#include "engine/RunWindows.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StdControls.h"
#include "test_run_support.h"

#include <memory>

namespace {

using runtest::SetModel;
using runtest::SetVariable;

class RunMainWindowTest : public runtest::RunTest {
protected:
    std::unique_ptr<TForm1> form;

    void SetUp() override
    {
        RunTest::SetUp();
        form = std::make_unique<TForm1>();
        WireMainWindow(*form);
        form->RadButModel->SetChecked(true);
        form->RBDLLNe1->SetChecked(true);
        form->RBDLLAno1->SetChecked(false);
        SetVariable(1, QStringLiteral("X"), 1, 1, {0.5, 0.5});
        SetVariable(2, QStringLiteral("Y"), 0, 2, {0.25, 0.75});
        SetModel(1, QStringLiteral("Z"), QStringLiteral("X-Y"));
    }
};

TEST_F(RunMainWindowTest, OptionsComeFromTheControls)
{
    form->RadButGrup->SetChecked(true);
    form->BolFxZon1->SetChecked(true);
    form->ChBRunSpojeni->SetChecked(true);
    const RunOptions o = EngineOptions();
    EXPECT_EQ(o.object, CalcObject::Group);
    EXPECT_FALSE(o.libraryMode);
    EXPECT_TRUE(o.evaluateZone1);
    EXPECT_TRUE(o.join);
    EXPECT_FALSE(o.split);
}

TEST_F(RunMainWindowTest, ARunFillsTheFileNameGridAndEnablesSaving)
{
    TForm12 progress;
    WireProgressWindow(progress);
    form->StringGrid3->SetCells(1, 0, QStringLiteral("Most.dAN"));
    form->TypRun->SetChecked(false);  // the command ticks it again
    form->RunModelu->Click();
    ASSERT_TRUE(messages().empty());
    EXPECT_TRUE(form->TypRun->Checked());
    EXPECT_EQ(form->StringGrid3->Cells(1, 1), QStringLiteral("Most.Vys"));
    EXPECT_EQ(form->StringGrid3->Cells(0, 3), TextCis(137));
    EXPECT_TRUE(form->StringGrid3->Cells(1, 3).startsWith(QStringLiteral("RUN : ")));
    EXPECT_EQ(form->StringGrid3->Cells(1, 4), QStringLiteral("4  /  4  (100.00% not zero)"));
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
    SetJournalFolder(QString());

    const QString journal = QString::fromUtf8(testsupport::readFile(home.file(QStringLiteral("Journal.txt"))));
    EXPECT_TRUE(journal.contains(QStringLiteral("RunModeluClick")));
    EXPECT_TRUE(journal.contains(QStringLiteral(" ZmenaUsekuMod (A->B): ")));
    EXPECT_TRUE(journal.contains(QStringLiteral("Graf Histogramu : ")));
    EXPECT_TRUE(journal.contains(QStringLiteral("ZjistiMeze")));
    ASSERT_EQ(messages().size(), 1u);
}

}  // namespace

namespace {

// Once the main window is gone its hooks do nothing: no cell, status or option of a
// freed window is read or written.
TEST_F(RunMainWindowTest, HooksFallSilentWithTheWindow)
{
    form->StringGrid3->SetColCount(2);
    form->StringGrid3->SetRowCount(5);
    EngineSetFileCell(1, 3, QStringLiteral("x"));
    EXPECT_EQ(EngineFileCell(1, 3), QStringLiteral("x"));

    form.reset();
    EngineSetFileCell(1, 3, QStringLiteral("y"));
    EXPECT_EQ(EngineFileCell(1, 3), QString());
    EngineSetStatus(0, QStringLiteral("z"));
    EngineSetEnabled(EngineControl::MainWindow, true);
    EngineShowPage(2);
    EXPECT_EQ(EngineGroupCell(1, 1), QString());
    EXPECT_EQ(Engine().record.status[0], QStringLiteral("z"));
}

}  // namespace
