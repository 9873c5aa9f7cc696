// The progress window during a RUN: it mirrors the progress, its break button asks and
// stops the RUN at the next service, and "No" lets the RUN go on.
#include "engine/RunCombination.h"
#include "ui/RunEstimateTable.h"
#include "ui/RunWindows.h"

#include "core/Catalogue.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm11.h"
#include "core/forms/TForm12.h"
#include "core/forms/TForm22.h"
#include "core/forms/TForm24.h"
#include "engine/RunChecks.h"
#include "platform/sys/Seam.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"
#include "engine/test_run_support.h"

#include <memory>

namespace {

using runtest::SetModel;
using runtest::SetVariable;

// Runs a small two-variable model with the progress window wired to it, and checks the window's
// look, its break button and the neighbouring calculation windows. SetUp connects the engine's
// progress reports to the window and presses the break button from inside the fifth service;
// RunDirect then calculates and commits. The scripted answer in dialogs decides whether that press
// ends the RUN, so a test must set it before calling RunDirect.
class RunWindowsTest : public runtest::RunTest {
protected:
    std::unique_ptr<TForm12> progress;

    void SetUp() override
    {
        RunTest::SetUp();
        progress = std::make_unique<TForm12>();
        WireProgressWindow(*progress);
        // The window is looked up through this at each report, so progress has to stay alive as
        // long as a RUN can report.
        runWindows.progressChanged = [this](const ProgressView& view) { ShowProgressView(*progress, view); };
        const std::vector<double> probs(20, 0.05);
        SetVariable(1, QStringLiteral("X"), 0, 1, probs);
        SetVariable(2, QStringLiteral("Y"), 0, 1, probs);
        SetModel(1, QStringLiteral("Z"), QStringLiteral("X+Y"));
        // With no waiting time and a clock read at each evaluation, services come by count and not
        // by elapsed time, so the fifth one is reached even in this short RUN.
        RunPacing().serviceIntervalMs = 0;
        RunPacing().evaluationsPerClockRead = 1;
        // The break button is pressed during the fifth service.
        runWindows.processMessages = [this] {
            // Equality, not "at least": the button is pressed once, so a RUN that goes on after
            // "No" is not asked again at the sixth service.
            if (++services == 5)
                progress->BPrerus->Click();
        };
        Project().RUNstr = QStringLiteral("   (RUN)");
    }

    // Returns what CommitResult makes of the calculation: false for a RUN that was broken off,
    // true for one that finished.
    bool RunDirect()
    {
        runtest::PrepareRunTables();
        ProjectData& p = Project();
        p.PoleParaVysl[1][1] = 39;
        p.PoleParaVysl[1][5] = 1;
        // 400 is the number of combinations, 20 classes of X times 20 of Y; the finished RUN is
        // expected to show the same text in its step grid.
        runWindows.record.fileGrid[1][3] = QStringLiteral("400");
        return CommitResult(ResModel(p.PoleHist, 1, 0, 2));
    }

    int services = 0;
};

// The progress window, the estimate table and the clock window take the main window's
// colours when they are wired, and keep the sizes they may take.
TEST_F(RunWindowsTest, TheCalculationWindowsTakeTheMainWindowsColoursAndSizes)
{
    TForm1 main;
    // The wiring calls below take their colours from Form1, so it must point to the local main
    // window before they run.
    Form1 = &main;
    main.SetColor(0x102030);
    main.Panel1->SetColor(0x405060);
    main.StrGrProm->SetFontColor(0x0000AA);
    main.StrGrModel->SetFontColor(0x00AA00);
    TForm12 run;
    TForm11 estimate;
    TForm22 clock;
    WireProgressWindow(run);
    WireEstimateTable(estimate);
    WireTimingWindow(clock);
    // The colours are checked after Form1 is cleared, so they must have been handed over during
    // wiring. Clearing it also leaves no pointer to a local form.
    Form1 = nullptr;

    EXPECT_EQ(run.Color(), TColor(0x102030));
    // The two grids of the progress window follow StrGrProm and the estimate grid follows
    // StrGrModel; the different font colours tell the sources apart.
    EXPECT_EQ(run.StringGrid1->Font().Color, TColor(0x0000AA));
    EXPECT_EQ(run.StringGrid2->Font().Color, TColor(0x0000AA));
    EXPECT_EQ(estimate.Color(), TColor(0x102030));
    EXPECT_EQ(estimate.Panel1->Color(), TColor(0x405060));
    EXPECT_EQ(estimate.StrGrOdhad->Font().Color, TColor(0x00AA00));
    EXPECT_EQ(clock.Color(), TColor(0x102030));

    const struct {
        TForm* window;
        TSizeConstraints limits;
        TCursor cursor;
    } cases[] = {{&run, {450, 245, 600, 245}, crHourGlass},
                 {&estimate, {720, 310, 720, 760}, crDefault},
                 {&clock, {337, 99, 337, 99}, crHourGlass}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window->Name().toStdString());
        EXPECT_EQ(c.window->Constraints().MinWidth, c.limits.MinWidth);
        EXPECT_EQ(c.window->Constraints().MinHeight, c.limits.MinHeight);
        EXPECT_EQ(c.window->Constraints().MaxWidth, c.limits.MaxWidth);
        EXPECT_EQ(c.window->Constraints().MaxHeight, c.limits.MaxHeight);
        EXPECT_EQ(c.window->Cursor(), c.cursor);
    }
    // The button keeps a hand of its own although its window shows the hourglass.
    EXPECT_EQ(run.BPrerus->Cursor(), crHandPoint);
}

TEST_F(RunWindowsTest, BreakAnsweredYesStopsTheRunAndClosesTheWindow)
{
    // 6 is the "Yes" answer to the break question.
    dialogs.messageAnswers = {6};
    EXPECT_FALSE(RunDirect());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, TextCis(92) + QStringLiteral("   (RUN)"));
    // The count stays at five: the RUN ends in the service where the question was answered,
    // without another one.
    EXPECT_EQ(services, 5);
    EXPECT_TRUE(Project().Preruseni);
    EXPECT_TRUE(Project().TiskZpravy);
    EXPECT_FALSE(progress->Visible());
}

TEST_F(RunWindowsTest, BreakAnsweredNoLetsTheRunFinish)
{
    // 7 is the "No" answer.
    dialogs.messageAnswers = {7};
    EXPECT_TRUE(RunDirect());
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_FALSE(Project().Preruseni);
    double sum = 0;
    // Classes count from 1. The 400 combinations weigh 0.05 * 0.05 = 0.0025 each, so a complete
    // RUN adds up to 1.
    for (int i = 1; i <= MaxTridy; ++i)
        sum += Project().PoleVysl[1][i];
    EXPECT_NEAR(sum, 1.0, 1e-12);
    // The window showed the RUN and is hidden again; its step grid holds the counts.
    EXPECT_FALSE(progress->Visible());
    EXPECT_EQ(progress->StringGrid2->Cells(1, 0), QStringLiteral("400"));
    EXPECT_EQ(progress->StringGrid2->Cells(1, 1), QStringLiteral("400  (100.00%)"));
    EXPECT_EQ(progress->GroupBox3->Caption(), TextCis(132));
}

TEST_F(RunWindowsTest, MessageWindowShowsWhatWasHandedOver)
{
    TForm24 message;
    Form24 = &message;
    ProgressWindowsForRun windows;
    // Declared after windows, so the seam is released before the object it points to is destroyed.
    const SeamGuard<IRunProgressWindows> seam(&windows);
    RunProgressWindows().ShowMessageWindow(QStringLiteral("Z = X+Y"), QStringLiteral("t"), QStringLiteral("hint"));
    EXPECT_TRUE(message.Visible());
    EXPECT_EQ(message.Panel3->Caption(), QStringLiteral("Z = X+Y"));
    EXPECT_EQ(message.Graf->Hint(), QStringLiteral("hint"));
}

TEST_F(RunWindowsTest, TimingStopAsksNothingAndRaisesTheOptimisationFlag)
{
    TForm22 timing;
    WireTimingWindow(timing);
    timing.Show();
    timing.BPrerus->Click();
    // No answer is scripted here, because this button stops at once without a question.
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(Project().PrerusIntOpt);
    // The click only raises the flag; the window stays up, and the last recorded change still has
    // the main window disabled.
    EXPECT_TRUE(timing.Visible());
    ASSERT_FALSE(runWindows.record.enabled.empty());
    EXPECT_EQ(runWindows.record.enabled.back(), std::make_pair(EngineControl::MainWindow, false));
}

}  // namespace
