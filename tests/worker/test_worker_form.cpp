// The worker's window without a display: start-up refusals, the position of each part
// from the configuration file, the language items and the exit questions.
#include "worker/WorkerForm.h"

#include "core/Catalogue.h"
#include "engine/RunProgress.h"
#include "engine/test_run_support.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "support/TestSupport.h"

// A named namespace keeps the using-directive out of the files built beside this one.
namespace test_worker_form {
using namespace ormetadv;

namespace {

class WorkerFormTest : public runtest::RunTest {
protected:
    std::unique_ptr<testsupport::TempHome> home;
    QString ini;

    void SetUp() override
    {
        RunTest::SetUp();
        home = std::make_unique<testsupport::TempHome>();
        SetWorkerFolders(home->file(QStringLiteral("Documents")));
        ini = home->file(QStringLiteral("OrmetaDV.INI"));
        dialogs.defaultMessageAnswer = 7;
    }
    void TearDown() override
    {
        home.reset();
        RunTest::TearDown();
    }
    static QStringList Args(int part) { return {"Beam", QString::number(part), "1", "3", "0"}; }
};

TEST_F(WorkerFormTest, EachPartOpensAtItsOwnPlaceAndKeepsTheOneItWasClosedAt)
{
    struct Case {
        int part, left, top;
    };
    for (const Case& c : {Case{1, 0, 70}, Case{2, 375, 70}, Case{10, 655, 270}}) {
        TFormDV form(Args(c.part), ini);
        EXPECT_EQ(form.Left(), c.left) << c.part;
        EXPECT_EQ(form.Top(), c.top) << c.part;
        EXPECT_EQ(form.Height(), 455);
        EXPECT_EQ(form.StringGrid1->Cells(1, 3), QStringLiteral("D%1Beam.out").arg(c.part, 2, 10, QLatin1Char('0')));
    }
    {
        TFormDV form(Args(1), ini);
        form.SetBounds(111, 222, 480, 455);
        form.Close();  // no calculation yet: the exit question is not asked by closing
        EXPECT_TRUE(form.closed());
    }
    TFormDV again(Args(1), ini);
    EXPECT_EQ(again.Left(), 111);
    EXPECT_EQ(again.Top(), 222);
    EXPECT_EQ(again.Width(), 480);
    TFormDV other(Args(2), ini);
    EXPECT_EQ(other.Left(), 375);
}

TEST_F(WorkerFormTest, TheLanguageItemsSwitchTheCaptionsAndAreKept)
{
    {
        TFormDV form(Args(3), ini);
        EXPECT_TRUE(form.Anglictina->Checked());
        EXPECT_EQ(form.BPrerus->Caption(), QStringLiteral("&Break"));
        EXPECT_TRUE(form.Caption().endsWith(QStringLiteral("   ( part 3 )")));
        form.CestinaClick();
        EXPECT_TRUE(form.Cestina->Checked());
        EXPECT_FALSE(form.Anglictina->Checked());
        EXPECT_EQ(form.BPrerus->Caption(), QStringLiteral("&Přerušení"));
        EXPECT_EQ(form.Spustit1->Hint(), form.Vypocet->Hint());
        form.Close();
    }
    TFormDV form(Args(3), ini);
    EXPECT_TRUE(form.Cestina->Checked());
    EXPECT_EQ(form.StringGrid1->Cells(0, 3), QStringLiteral("výsledků"));
}

TEST_F(WorkerFormTest, TheStatusBarShowsTheLongPartOfTheHintUnderTheMouse)
{
    TFormDV form(Args(2), ini);
    struct Case {
        bool czech;
        const char16_t* barHint;
        const char16_t* shownForBreak;
    };
    for (const Case& c : {Case{false, u"| Status Bar  OrmetaDV ", u" Terminate calculation of selected part resulting histogram"},
                          Case{true, u"| Status Bar  programu OrmetaDV ", u" Přerušení výpočtu výsledného histogramu  ( P )"}}) {
        if (c.czech)
            form.CestinaClick();
        EXPECT_EQ(form.StatusBar1->Hint(), QString::fromUtf16(c.barHint));
        Application->HintFromControl(form.BPrerus->Hint());
        EXPECT_EQ(form.StatusBar1->PanelText(1), QString::fromUtf16(c.shownForBreak));
        Application->HintFromControl(form.StatusBar1->Hint());
        EXPECT_EQ(form.StatusBar1->PanelText(1), QString::fromUtf16(c.barHint).mid(1));
    }
}

TEST_F(WorkerFormTest, AWrongStartStopsBeforeTheWindowIsSetUp)
{
    TFormDV form({"Beam", "12", "1", "3", "0"}, ini);
    EXPECT_TRUE(form.startupStopped());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("12")));
    EXPECT_EQ(form.Caption(), QStringLiteral("  O r m e t a D V  -  část "));
}

TEST_F(WorkerFormTest, ExitBeforeACalculationAsksWhetherToCalculate)
{
    TFormDV form(Args(1), ini);
    form.ExitProgramClick();  // answered No: the window closes
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].text.startsWith(QStringLiteral("Partite calculation was not proceed!")));
    EXPECT_TRUE(form.closed());
}

}  // namespace

namespace {

TEST_F(WorkerFormTest, TheWindowFollowsTheCalculationsProgressEstimateAndClock)
{
    TFormDV form(Args(1), ini);
    const RunPacingSettings saved = RunPacing();
    RunPacing().serviceIntervalMs = 0;
    RunPacing().evaluationsPerClockRead = 1;
    RunPacing().chunkCount = WorkerChunkCount;

    RunProgress progress;
    progress.begin(1000, false, false, QStringLiteral("1000"), QString());
    EXPECT_EQ(form.StringGrid2->Cells(2, 0), TextCisDV(21));
    EXPECT_FALSE(form.StringGrid2->Cells(1, 1).isEmpty());  // the start time
    EXPECT_TRUE(form.StringGrid3->Cells(1, 1).startsWith(QStringLiteral("1000")));
    // 1000 steps make 10 chunks of 100: two chunks end within 300 evaluations.
    for (int i = 0; i < 300; ++i)
        ASSERT_FALSE(progress.tick());
    EXPECT_EQ(form.Gauge1->Max(), 10);
    EXPECT_EQ(form.Gauge1->Position(), 2);
    EXPECT_EQ(form.StringGrid3->Cells(1, 2), QStringLiteral("200"));
    EXPECT_FALSE(form.StringGrid2->Cells(3, 0).isEmpty());  // the estimate
    EXPECT_FALSE(form.StatusBar1->PanelText(0).isEmpty());  // the clock

    // The break button stops the calculation at its next pass.
    form.BPrerus->Click();
    EXPECT_TRUE(progress.tick());
    RunPacing() = saved;
}

}  // namespace

}  // namespace test_worker_form
