// The notice after part 1 of the reliability-function calculation: its chart command
// draws part 1's result as an ordinary histogram (also as the redraw of GrafMark 10) and
// leaves the zone marks as they were; its second command goes on with part 2.
#include "core/ProjectData.h"

#include "ui/HistogramWindowRun.h"
#include "core/forms/Forms.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm15.h"
#include "core/forms/TForm2.h"
#include "core/forms/TForm24.h"
#include "engine/RunSeams.h"
#include "engine/RunState.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ModalResults.h"
#include "platform/ui/StdControls.h"
#include "ui/HistogramWindow.h"
#include "ui/ReliabilityChart3DNotice.h"

#include <gtest/gtest.h>

namespace {

class Rf3DNoticeTest : public ::testing::Test, protected uitest::RunIntoHistogramWindow {
protected:
    void SetUp() override
    {
        ResetForRun();
        Application->CreateForm(Form1);
        CreateForms(Application);
        InstallHistogramWindowHooks();
        ReliabilityNotice::InstallReliabilityNotice();
        dialogs.defaultMessageAnswer = mrOk;

        // Part 1's result in row 1 of the reliability-function histograms: three classes.
        ProjectData& P = Project();
        P.AktRowFSV = 1;
        P.PoleHistFS[1][1] = 0.25;
        P.PoleHistFS[1][2] = 0.5;
        P.PoleHistFS[1][3] = 0.25;
        P.PoleParaFS[1][1] = 3;
        P.PoleParaFS[1][2] = -1;
        P.PoleParaFS[1][3] = 1;
        P.PoleParaFS[1][5] = 1;
        P.PoleParaFS[1][6] = 100;
        P.CelRowM = 2;
    }
    void TearDown() override
    {
        DestroyForms();
        runWindows.reset();
        ResetApplication();
        Form1 = nullptr;
    }
};

TEST_F(Rf3DNoticeTest, ChartOfPartOneIsAnOrdinaryHistogram)
{
    ProjectData& P = Project();
    P.PoleInd[1][1] = 2;  // zone marks of an earlier chart
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"the button", [] { Form24->Graf->Click(); }},
        {"the histogram window's redraw", [] { RedrawCommand(10)(); }},
    };
    for (const Case& c : cases) {
        RunGlobals().GrafMark = 0;
        c.run();
        EXPECT_EQ(RunGlobals().GrafMark, 10) << c.name;
        EXPECT_EQ(P.PoleInd[1][1], 2) << c.name << ": zone marks intact";
        EXPECT_DOUBLE_EQ(P.PoleGraf[2], 0.5) << c.name;
        EXPECT_DOUBLE_EQ(P.PoleParaGraf[1], 3) << c.name;
        ASSERT_EQ(ChartedBars().size(), 3u) << c.name;
        EXPECT_DOUBLE_EQ(ChartedBars()[1].p, 0.5) << c.name;
        // An ordinary histogram offers both look-ups, zone marks or not.
        EXPECT_TRUE(Form2->EditP->Visible()) << c.name;
        EXPECT_TRUE(Form2->Label14->Visible()) << c.name;
        EXPECT_TRUE(Form2->StringGrid6->Visible()) << c.name;
        EXPECT_FALSE(Form2->VypisHist->Enabled()) << c.name;
        EXPECT_EQ(P.AktRowM, 2) << c.name << ": no optimisation window";
    }
}

TEST_F(Rf3DNoticeTest, ContinuingClosesTheWindowsAndStartsPartTwo)
{
    ProjectData& P = Project();
    P.MinVys = -5;
    P.MaxVys = 5;
    Form24->Show();
    Form15->Show();
    Form1->RunFunSpo->SetEnabled(false);
    Form1->FunkceSpol->SetEnabled(false);
    Form24->RunFunSpo->Click();
    EXPECT_FALSE(Form24->Visible());
    EXPECT_FALSE(Form15->Visible());
    EXPECT_TRUE(P.Bol1Cast);
    EXPECT_TRUE(Form1->RunFunSpo->Enabled());
    EXPECT_TRUE(Form1->FunkceSpol->Enabled());
    EXPECT_DOUBLE_EQ(P.MinVys, 0);
    EXPECT_DOUBLE_EQ(P.MaxVys, 0);
}

}  // namespace
