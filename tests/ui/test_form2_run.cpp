// A RUN of a tiny project charts its result in the histogram window, and the window's
// assessment then shows the probability of failure, the reliability index and the class.
#include "platform/sys/Seam.h"
#include "ui/ProgramSeams.h"
#include "ui/HistogramWindow.h"

#include "core/Catalogue.h"
#include "core/ChartHooks.h"
#include "core/forms/ChartSlot.h"
#include "core/forms/TForm2.h"
#include "engine/RunChecks.h"
#include "engine/test_run_support.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ModalResults.h"
#include "platform/ui/StdControls.h"
#include "ui/HistogramWindowForm.h"
#include "ui/ResultAssessment.h"

namespace {

class Form2RunTest : public runtest::RunTest {
protected:
    void SetUp() override
    {
        runtest::RunTest::SetUp();
        ResetApplication();
        ResetHistogramWindowState();
        CreateMainSeries(nullptr);
        Form2 = nullptr;
        dialogs.defaultMessageAnswer = mrYes;
        InstallHistogramWindowHooks();
    }
    void TearDown() override
    {
        ResetApplication();
        DestroyMainSeries();
        runWindows.reset();
        Form2 = nullptr;
        runtest::RunTest::TearDown();
    }
    // The RUN draws into the real histogram window.
    ProgramRunCharts runCharts;
    SeamGuard<IRunCharts> runChartsSeam{&runCharts};
};

TEST_F(Form2RunTest, RunResultAppearsWithItsAssessment)
{
    // Z = R - E fails only for R = 10 with E = 11: pf = 0.01 * 0.01 (no value lies at 0).
    runtest::SetVariable(1, QStringLiteral("R"), 10, 1, {0.01, 0, 0.99}, 100);
    runtest::SetVariable(2, QStringLiteral("E"), 5, 6, {0.99, 0.01}, 100);
    runtest::SetModel(1, QStringLiteral("Z"), QStringLiteral("R-E"));
    runWindows.options.object = CalcObject::Model;
    runWindows.options.assessAsRfEnabled = true;
    runWindows.record.fileGrid[1][0] = QStringLiteral("Tiny.dAN");

    RunModeluClick();

    ASSERT_NE(Form2, nullptr);
    TForm2* f = Form2;
    EXPECT_TRUE(f->Visible());
    EXPECT_EQ(f->Caption(), QStringLiteral("Ormeta - ") + TextCis(147));
    ASSERT_EQ(f->Chart1->Title.size(), 2);
    EXPECT_EQ(f->Chart1->Title[0], QStringLiteral("Histogram : Z = R-E"));
    EXPECT_TRUE(f->Chart1->Title[1].startsWith(QStringLiteral("( Tiny , ")));
    const int n = PocetTrid(Project().PoleParaVysl[1]);
    ASSERT_GT(n, 1);
    EXPECT_EQ(MainSeries().Serie1->Count(), n);
    EXPECT_EQ(f->StringGrid1->Cells(1, 0), QStringLiteral("       ") + QString::number(n));
    EXPECT_TRUE(f->Posudek->Enabled());
    EXPECT_EQ(RunGlobals().GrafMark, 2);

    const double pf = RunGlobals().pf0;
    EXPECT_NEAR(pf, 0.0001, 1e-12);
    PosudekClick();
    EXPECT_TRUE(f->Panel3->Visible());
    EXPECT_EQ(f->Edit7->Text(), StrNaCarku1(pf));
    EXPECT_EQ(f->Edit12->Text(), ReliabilityIndexText(pf));
    EXPECT_NEAR(ReliabilityIndex(pf), 3.7196, 1e-3);
    // 0.0001 is above the second target of the European standard and below the third.
    EXPECT_EQ(f->Uroven->Text(), QStringLiteral("RC1/CC1"));
}

}  // namespace
