// Zones of the optimisation inside a RUN: zone-1 classes summed without evaluation unless
// asked for, zone-3 classes skipped, and the exceedance count over class edges.
#include "engine/RunChecks.h"
#include "engine/RunCombination.h"
#include "engine/RunLimits.h"

#include "test_run_support.h"

namespace {

using runtest::SetModel;
using runtest::SetVariable;

// Runs a small model of X and Y through the engine and checks its zones and exceedance counts. The
// first two tests mark a class in PoleInd, call Run and compare the summed result row with the
// stored quantiles. The last two leave Run out, fill the formula tables by hand and call
// ZjistiMezeOpt directly. Everything goes through the one global project, so SetUp has to come
// before a test's own changes.
class RunZonesTest : public runtest::RunTest {
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        runtest::SetXYModel();
    }

    bool Run()
    {
        runtest::PrepareRunTables();
        ProjectData& p = Project();
        p.PoleParaVysl[1][1] = 4;
        p.PoleParaVysl[1][2] = -1;
        p.PoleParaVysl[1][5] = 1;
        return CommitResult(ResModel(p.PoleHist, 1, 0, 2));
    }

    static double ResultSum()
    {
        double sum = 0;
        for (int i = 1; i <= MaxTridy; ++i)
            sum += Project().PoleVysl[1][i];
        return sum;
    }
};

TEST_F(RunZonesTest, ZoneOneClassesAreSummedWithoutEvaluationUnlessAskedFor)
{
    struct Case {
        bool evaluateZone1;
        double kvantil1, kvantil2L, result;
    } const cases[] = {{false, 0.5, 0.5, 0.5}, {true, 0, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.evaluateZone1);
        // Sets the fixture up again for each case, since marks and results of the first case would
        // otherwise stay in the global project.
        SetUp();
        Project().PoleInd[1][1] = 1;  // X = 1 lies in zone 1
        runWindows.options.evaluateZone1 = c.evaluateZone1;
        ASSERT_TRUE(Run());
        EXPECT_DOUBLE_EQ(Project().Kvantil_od_1, c.kvantil1);
        EXPECT_DOUBLE_EQ(RunGlobals().Kvantil_od_2L, c.kvantil2L);
        EXPECT_DOUBLE_EQ(ResultSum(), c.result);
    }
}

TEST_F(RunZonesTest, ZoneThreeClassesAreSkippedOutsideTheTrendMode)
{
    Project().PoleInd[2][2] = 3;  // Y = 2 lies in zone 3
    ASSERT_TRUE(Run());
    EXPECT_DOUBLE_EQ(ResultSum(), 0.25);
    EXPECT_DOUBLE_EQ(Project().Kvantil_od_1, 0);
}

TEST_F(RunZonesTest, ExceedanceCountOverClassEdges)
{
    ProjectData& p = Project();
    // X: four classes at 0..3 (edges -0.5 .. 2.5); Y: three classes at 0..2, whose
    // points are its outer edges and its middle.
    SetVariable(1, QStringLiteral("X"), 0, 1, {0.25, 0.25, 0.25, 0.25});
    SetVariable(2, QStringLiteral("Y"), 0, 1, {0.2, 0.6, 0.2});
    SetModel(1, QStringLiteral("Z"), QStringLiteral("X+Y"));
    for (int v = 1; v <= 11; ++v)
        p.PoleS[v] = p.PoleProm[v][1];
    p.PoleS[12] = QStringLiteral("Z");
    p.PoleFormuli[1] = p.PoleModel[1][2];
    p.HodnotaPoruchy = 2;

    ASSERT_TRUE(ZjistiMezeOpt(p.PolePara, 2, 1));

    // Entry 0 is filler, as classes count from 1. Class 3 has its X edge at 1.5 and Y gives -0.5,
    // 1 and 2.5, so Z is 1, 2.5 and 4, and two points exceed 2. In class 1 the largest Z is
    // exactly 2 and the count stays 0: equality is not counted.
    const int expected[] = {0, 0, 1, 2, 2};
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(p.PolePluMin[1][i], expected[i]) << "class " << i;
    EXPECT_EQ(p.PolePluMin[2][1], 0);
}

TEST_F(RunZonesTest, TheOptimisationStopEndsTheExceedanceCount)
{
    ProjectData& p = Project();
    for (int v = 1; v <= 11; ++v)
        p.PoleS[v] = p.PoleProm[v][1];
    p.PoleS[12] = QStringLiteral("Z");
    p.PoleFormuli[1] = p.PoleModel[1][2];
    // With a limit this low the points count as exceeding, so only the stop keeps the count at 1.
    p.HodnotaPoruchy = -100;
    int points = 0;
    runWindows.processMessages = [&] {
        if (++points == 2)
            Project().PrerusIntOpt = true;
    };
    EXPECT_FALSE(ZjistiMezeOpt(p.PolePara, 2, 2));
    EXPECT_EQ(p.PolePluMin[2][1], 1);  // only the first point was counted
    EXPECT_EQ(p.PolePluMin[2][2], 0);
}

}  // namespace
