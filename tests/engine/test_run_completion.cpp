// Completion of a RUN: normalisation, totals, the two-class reduction, the hand-over to
// a reliability-function variable, the presentation and the proposed results file.
#include "engine/RunCompletion.h"

#include "core/Catalogue.h"
#include "test_run_support.h"

#include <algorithm>
#include <map>

namespace {

using runtest::SetModel;

class RunCompletionTest : public runtest::RunTest {
protected:
    // The completion of the result the project's tables hold, as after a join.
    static bool Complete() { return DokonceniRunu(*ModelResultsOfProject()); }

    // Model m's result: n classes from `first` with width 1, the given classes set.
    void SetResult(int m, int n, const std::map<int, double>& classes, int level = 1, double first = 0)
    {
        ProjectData& p = Project();
        if (p.PoleModel[m][1].isEmpty())
            SetModel(m, QStringLiteral("M%1").arg(m), QStringLiteral("X+%1").arg(m));
        tPolePP& para = p.PoleParaVysl[m];
        para[1] = n;
        para[2] = first;
        para[3] = first + n;  // the estimated maximum, one class beyond the last
        para[4] = n;
        para[5] = 1;
        para[7] = level;
        p.PoleVysl[m].clear();
        for (const auto& [i, prob] : classes)
            p.PoleVysl[m][i] = prob;
    }
};

TEST_F(RunCompletionTest, AuxiliaryModelsAreNormalisedUnlessTheirSumRoundsToOne)
{
    struct Case {
        double a, b;
        double scale;  // what the classes are divided by
    } const cases[] = {{0.3, 0.4, 1}, {1.4, 1.0, 2.4}, {1.0, 0.5, 1.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a + c.b);
        ResetProjectData();
        SetResult(1, 4, {{1, c.a}, {3, c.b}});
        SetResult(2, 4, {{1, 2.0}, {4, 3.0}}, 2);
        ASSERT_TRUE(Complete());
        EXPECT_DOUBLE_EQ(Project().PoleVysl[1][1], c.a / c.scale);
        EXPECT_DOUBLE_EQ(Project().PoleVysl[1][3], c.b / c.scale);
        EXPECT_DOUBLE_EQ(Project().PoleVysl[2][1], 2.0);  // the last model is never normalised
    }
}

TEST_F(RunCompletionTest, AnEmptyAuxiliaryModelEndsTheRunUnpresented)
{
    SetResult(1, 4, {});
    SetResult(2, 4, {{1, 1.0}}, 2);
    dialogs.defaultMessageAnswer = 1;
    EXPECT_FALSE(Complete());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, TextCis(62));
    EXPECT_TRUE(runWindows.record.charts.isEmpty());
}

TEST_F(RunCompletionTest, TotalsFollowTheEvaluationLevels)
{
    ProjectData& p = Project();
    p.PoleNN[1] = 1000;
    p.PoleNN[2] = 500;
    SetResult(1, 4, {{1, 1.0}}, 1);
    SetResult(2, 4, {{1, 1.0}}, 2);
    SetResult(3, 4, {{1, 0.9996}, {2, 0.0004}}, 2);
    ASSERT_TRUE(Complete());
    EXPECT_EQ(p.PoleParaVysl[1][6], 1000);
    EXPECT_EQ(p.PoleParaVysl[2][6], 500000);
    EXPECT_DOUBLE_EQ(p.PoleParaVysl[3][6], 2500);  // the last model: 1 / smallest class
}

TEST_F(RunCompletionTest, EmptyInnerClassesLeaveTwoClassesBetweenTheOldBounds)
{
    SetResult(1, 50, {{1, 0.25}, {50, 0.75}}, 1, 10);
    ASSERT_TRUE(Complete());
    const tPolePP& para = Project().PoleParaVysl[1];
    EXPECT_EQ(para[1], 2);
    EXPECT_DOUBLE_EQ(para[2], 10);
    EXPECT_DOUBLE_EQ(para[3], 60);  // the bounds stay
    EXPECT_DOUBLE_EQ(para[4], 50);
    EXPECT_DOUBLE_EQ(para[5], 50);  // class 2 at the upper bound, not at 10 + 1
    EXPECT_DOUBLE_EQ(Project().PoleVysl[1][1], 0.25);
    EXPECT_DOUBLE_EQ(Project().PoleVysl[1][2], 0.75);
}

TEST_F(RunCompletionTest, HandOverTakesTheModelOfTheVariablesName)
{
    ProjectData& p = Project();
    SetResult(1, 4, {{2, 1.0}}, 1);
    SetResult(2, 4, {{3, 1.0}}, 1);
    p.AktRowFSV = 1;
    p.PolePromFS[1][1] = QStringLiteral("M1");
    ASSERT_TRUE(Complete());
    EXPECT_EQ(p.PoleHistFS[1][2], 1.0);  // model 1's result, not the last model's
    EXPECT_EQ(p.PolePromFS[1][3], TextCis(119));
    EXPECT_EQ(p.PolePromFS[1][8], QStringLiteral("M1 = X+1"));
    EXPECT_EQ(runWindows.record.pageShown, 2);
    // The menu item is enabled; the toolbar button is left as the RUN left it.
    const auto& enabled = runWindows.record.enabled;
    EXPECT_NE(std::find(enabled.begin(), enabled.end(), std::make_pair(EngineControl::FunkceSpol, true)), enabled.end());
    EXPECT_EQ(std::find(enabled.begin(), enabled.end(), std::make_pair(EngineControl::RunFunSpo, true)), enabled.end());
    // With the reliability-function box neither ticked nor enabled the message window shows.
    ASSERT_EQ(runWindows.record.messageWindow.size(), 1);
    EXPECT_TRUE(runWindows.record.messageWindow[0].startsWith(QStringLiteral("M1 = X+1|")));
}

// After a join the duration shown is whatever the progress window's grid holds, which the
// reliability-function calculation may have written after the last RUN.
TEST_F(RunCompletionTest, TheMessageWindowShowsTheProgressWindowsElapsedTime)
{
    ProjectData& p = Project();
    SetResult(1, 4, {{2, 1.0}}, 1);
    SetResult(2, 4, {{3, 1.0}}, 1);
    p.AktRowFSV = 1;
    p.PolePromFS[1][1] = QStringLiteral("M1");
    ProgressView run;
    run.time[3][1] = QStringLiteral("00:00:05");
    RunProgressWindows().ProgressChanged(run);
    RunGlobals().elapsedMs = 5000;
    ProgressView fs;
    fs.time[3][1] = QStringLiteral("00:00:01");
    RunProgressWindows().ProgressChanged(fs);

    ASSERT_TRUE(Complete());
    ASSERT_EQ(runWindows.record.messageWindow.size(), 1);
    EXPECT_EQ(runWindows.record.messageWindow[0].section(QLatin1Char('|'), 1, 1),
              TextCis(137) + QStringLiteral("00:00:01"));
}

TEST_F(RunCompletionTest, AVariableNamedLikeNoModelTakesTheFirstModelsResult)
{
    ProjectData& p = Project();
    SetResult(1, 4, {{2, 1.0}}, 1);
    SetResult(2, 4, {{3, 1.0}}, 1);
    p.AktRowFSV = 2;
    p.PolePromFS[2][1] = QStringLiteral("Nothing");
    ASSERT_TRUE(Complete());
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(p.PolePromFS[2][3], TextCis(119));
    EXPECT_EQ(p.PolePromFS[2][8], QStringLiteral("M1 = X+1"));
    EXPECT_EQ(p.PoleHistFS[2][2], 1.0);
    ASSERT_EQ(runWindows.record.messageWindow.size(), 1);
    EXPECT_TRUE(runWindows.record.messageWindow[0].startsWith(QStringLiteral("M1 = X+1|")));
}

TEST_F(RunCompletionTest, ChartColourByClassCount)
{
    struct Case {
        int classes;
        bool barColour;
    } const cases[] = {{300, true}, {256, false}};
    for (const Case& c : cases) {
        ResetProjectData();
        runWindows.reset();
        Project().ColorChartVysl = 0x123456;
        SetResult(1, c.classes, {{1, 0.5}, {2, 0.5}});
        ASSERT_TRUE(Complete());
        ASSERT_EQ(runWindows.record.charts.size(), 1);
        const QString second = QString::number(c.barColour ? 0x123456 : 0);
        EXPECT_TRUE(runWindows.record.charts[0].endsWith(QLatin1Char('|') + second)) << c.classes;
    }
}

TEST(NavrhVysledku, NameUpToTheFirstDotOfTheFileName)
{
    struct Case {
        const char* project;
        const char* results;
    } const cases[] = {
        {"Most.dAN", "Most.Vys"},
        {"a.b.dAN", "a.Vys"},
        {"", ".Vys"},
        {"/home/jan.novak/Most.dAN", "/home/jan.novak/Most.Vys"},
        {"C:\\Dat.a\\Most.dAN", "C:\\Dat.a\\Most.Vys"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NavrhVysledku(QString::fromUtf8(c.project)), QString::fromUtf8(c.results)) << c.project;
}

}  // namespace
