// The zonal optimisation: zones from the exceedance counts, the step count of the RUN with
// zones, the protocol's summary, and the RUN with zones against the full RUN.
#include "core/Catalogue.h"
#include "core/TableMaintenance.h"
#include "core/ProjectData.h"
#include "engine/RunSeams.h"
#include "engine/RunLimits.h"

#include "test_optim_support.h"

#include <QRegularExpression>

namespace {

using optimtest::OptimTest;
using optimtest::SetNormal;
using runtest::SetModel;
using runtest::SetVariable;

class OptimZonalTest : public OptimTest {};

TEST_F(OptimZonalTest, StepCountOfTheRunWithZones)
{
    struct Case {
        std::vector<std::pair<int, int>> zones;  // (zone-1 count, zone-2 count) per variable
        std::int64_t steps;
    } const cases[] = {
        {{{2, 3}, {1, 4}, {5, 2}}, 89},
        {{{0, 64}, {0, 64}}, 64 * 64},
        {{{3, 0}, {7, 9}}, 3},
        {{{10, 20}}, 30},
    };
    for (const Case& c : cases) {
        SetUp();
        int v = 0;
        for (auto [one, two] : c.zones) {
            ++v;
            Project().PoleOpt123[v][1] = one;
            Project().PoleOpt123[v][2] = two;
        }
        EXPECT_EQ(ZoneStepCount(v), c.steps);
    }
}

TEST_F(OptimZonalTest, RunsOfEqualZones)
{
    ProjectData& p = Project();
    for (int c = 1; c <= 64; ++c)
        p.PoleInd[1][c] = c <= 10 ? 1 : c <= 30 ? 2 : 3;
    EXPECT_EQ(ZoneRuns(1, 64), QStringLiteral("(1) *  10, (2) *  20, (3) *  34"));
    EXPECT_EQ(ZoneRuns(1, 5), QStringLiteral("(1) *   5"));  // one run, no trailing separator
}

// A tested variable of exactly 3 classes is counted at its own index, and a 2-class
// neighbour still contributes its 3 points.
TEST_F(OptimZonalTest, ExceedanceCountRecordsATestedVariableOfThreeClasses)
{
    ProjectData& p = Project();
    SetVariable(1, QStringLiteral("X"), 0, 1, {0.2, 0.6, 0.2});  // edges -0.5, 0.5, 1.5
    SetVariable(2, QStringLiteral("Y"), 0, 2, {0.5, 0.5});       // points -1, 3, 1
    SetModel(1, QStringLiteral("Z"), QStringLiteral("X+Y"));
    for (int v = 1; v <= 11; ++v)
        p.PoleS[v] = p.PoleProm[v][1];
    p.PoleS[12] = QStringLiteral("Z");
    p.PoleFormuli[1] = p.PoleModel[1][2];
    p.HodnotaPoruchy = 0;
    ASSERT_TRUE(ZjistiMezeOpt(p.PolePara, 2, 1));
    const int expected[] = {0, 2, 2, 3};  // -0.5 + {-1, 3, 1}: 2 exceed; 0.5: 2; 1.5: 3
    for (int c = 1; c <= 3; ++c)
        EXPECT_EQ(p.PolePluMin[1][c], expected[c]) << "class " << c;
    for (int c = 1; c <= 3; ++c)
        EXPECT_EQ(p.PolePluMin[2][c], 0);
    EXPECT_FALSE(ZjistiMezeOpt(p.PolePara, 2, 0));  // no tested variable: nothing counted
}

class OptimZonalRunTest : public OptimTest {
protected:
    // Z = R - S1 - S2, failure below 0.
    void Margin(int classes)
    {
        SetNormal(1, QStringLiteral("R"), 10, 1, classes);
        SetNormal(2, QStringLiteral("S1"), 3, 0.5, classes);
        SetNormal(3, QStringLiteral("S2"), 3, 0.5, classes);
        SetModel(1, QStringLiteral("Z"), QStringLiteral("R-S1-S2"));
        MarginMode();
        OptimVypAnalClick();
        ASSERT_TRUE(OptimWindow().visible);
    }
    static QStringList Protocol()
    {
        QStringList lines;
        for (const ProtocolLine& line : OptimWindow().protocol)
            lines << line.text;
        return lines;
    }
};

TEST_F(OptimZonalRunTest, ZonesFromTheExceedanceCounts)
{
    Margin(16);
    ZonovOptimClick();
    const ProjectData& p = Project();
    EXPECT_EQ(p.BylaOptim, 10);
    EXPECT_EQ(OptimWindow().EdOPTz, QStringLiteral("   OPT_Zón"));
    // P = 9 points of the other two variables per class.
    for (int s = 1; s <= 3; ++s)
        for (int c = 1; c <= 16; ++c) {
            const int a = p.PolePluMin[s][c];
            EXPECT_EQ(p.PoleInd[s][c], a == 9 ? 3 : a == 0 ? 1 : 2) << s << "/" << c;
        }
    EXPECT_EQ(p.PoleInd[1][16], 3);  // R at its top never fails
    EXPECT_EQ(p.PoleInd[1][1], 2);
    const int counts = p.PoleOpt123[1][1] + p.PoleOpt123[1][2];
    EXPECT_LT(counts, 16);
    EXPECT_TRUE(Protocol().contains(QStringLiteral("  [  16 ]  R       ") + ZoneRuns(1, 16)))
        << Protocol().join(QLatin1Char('\n')).toStdString();
    // The elapsed time as a time of day, in the window and in the summary.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(OptimWindow().LBDobaVyp).hasMatch())
        << OptimWindow().LBDobaVyp.toStdString();
    EXPECT_TRUE(Protocol().contains(TextCis(275) + QStringLiteral("   ") + OptimWindow().LBDobaVyp));

    ZonovOptimClick();  // repeated: the mark is not doubled
    EXPECT_EQ(OptimWindow().EdOPTz, QStringLiteral("   OPT_Zón"));
    EXPECT_EQ(Project().BylaOptim, 20);
}

TEST_F(OptimZonalRunTest, DetailedListingCompressesEqualClasses)
{
    Margin(16);
    OptimWindow().ChB_KonTsk = true;
    ZonovOptimClick();
    const QStringList lines = Protocol();
    // Class 16 of R is in zone 3 with all 9 points above 0.
    EXPECT_TRUE(lines.contains(QStringLiteral("[ 16]") + TextCis(269) + QStringLiteral("3 ...... 9")))
        << lines.join(QLatin1Char('\n')).toStdString();
}

TEST_F(OptimZonalRunTest, RunWithZonesAgreesWithTheFullRun)
{
    Margin(32);
    VymazPoleIndikaci();
    // The full RUN of the same histograms.
    OptimWindow().cell(3, 1) = OptimWindow().cell(2, 1);
    OptimWindow().cell(3, 2) = OptimWindow().cell(2, 2);
    OptimWindow().cell(3, 3) = OptimWindow().cell(2, 3);
    RunOptClick();
    const double fullPf = RunGlobals().pf0 + Project().Kvantil_od_1;
    const double fullSteps = RunGlobals().Suma;
    ASSERT_GT(fullPf, 0);

    for (int r = 1; r <= 3; ++r)
        OptimWindow().cell(3, r).clear();
    Project().BylaOptim = 0;
    ZonovOptimClick();
    RunOptClick();
    const double zonalPf = RunGlobals().pf0 + Project().Kvantil_od_1;
    EXPECT_NEAR(zonalPf / fullPf, 1, OptimWindow().Epsilon) << zonalPf << " vs " << fullPf;
    EXPECT_LT(double(Project().SkutPocSimOpt), fullSteps);
    // The file-name grid keeps the RUN's own count of the steps of non-zero probability.
    EXPECT_TRUE(runWindows.record.fileGrid[1][4].endsWith(QStringLiteral("% not zero)")))
        << runWindows.record.fileGrid[1][4].toStdString();
}

TEST_F(OptimZonalRunTest, AllClassesInOneZoneRefuseTheRun)
{
    Margin(8);
    ZonovOptimClick();
    for (int c = 1; c <= 8; ++c)
        Project().PoleInd[2][c] = 3;
    dialogs.asked.clear();
    RunOptClick();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, TextCis(238));
    EXPECT_TRUE(Protocol().contains(TextCis(237)));
}

TEST_F(OptimZonalRunTest, TheStopEndsTheZonalOptimisationEarly)
{
    Margin(8);
    int points = 0;
    runWindows.processMessages = [&] {
        if (++points == 5)
            Project().PrerusIntOpt = true;
    };
    const tPolePara para = Project().PolePara;
    ZonovOptimClick();
    EXPECT_EQ(Project().BylaOptim, 0);
    EXPECT_FALSE(Project().PrerusIntOpt);
    EXPECT_FALSE(Project().BOptimalizaceZonova);
    EXPECT_EQ(Project().PolePara[2], para[2]);
    EXPECT_TRUE(OptimEnabled(OptimCommand::ZonovOptim));
}

}  // namespace
