// The interval optimisation: the halving search per variable, its proposals and protocol,
// and the stop at a probability of failure of 0. The RUN with the proposals is checked in
// test_optim_run.cpp.
#include "core/Catalogue.h"
#include "core/ProjectData.h"
#include "engine/RunSeams.h"

#include "test_optim_support.h"

#include <QRegularExpression>

namespace {

using optimtest::OptimTest;
using optimtest::SetNormal;
using runtest::SetModel;

class OptimIntervalTest : public OptimTest {
protected:
    // Z = R - S with R ~ N(7, 1), S ~ N(5, 1): failure Z < 0 with probability Phi(-sqrt(2)).
    void TwoNormals(int classes)
    {
        SetNormal(1, QStringLiteral("R"), 7, 1, classes);
        SetNormal(2, QStringLiteral("S"), 5, 1, classes);
        SetModel(1, QStringLiteral("Z"), QStringLiteral("R-S"));
        MarginMode();
        OptimVypAnalClick();
        ASSERT_TRUE(OptimWindow().visible);
    }
    static std::vector<int> CountsOf(int i)
    {
        std::vector<int> counts;
        for (int k = 1; k <= int(Project().PoleOpt[i][257]); ++k)
            counts.push_back(int(Project().PoleOptInt[i][k]));
        return counts;
    }
};

TEST_F(OptimIntervalTest, HalvingSearchWithAStableProbability)
{
    TwoNormals(64);
    OptimWindow().SpEdMinIntTestH = 8;
    optimisation.assessment = [](bool) { return 0.01; };  // never changes
    IntervOptimClick();
    const std::vector<int> expected = {64, 63, 62, 31, 16, 9, 6};
    EXPECT_EQ(CountsOf(1), expected);
    EXPECT_EQ(CountsOf(2), expected);
    // The proposal is the count of the next-to-last calculation.
    EXPECT_EQ(OptimWindow().cell(3, 1), QStringLiteral("9"));
    EXPECT_EQ(Project().BylaOptim, 2);
    EXPECT_EQ(OptimWindow().EdOPTz, QStringLiteral("OPT_Int, "));
    // The elapsed time as a time of day, in the window and in the summary.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(OptimWindow().LBDobaVyp).hasMatch())
        << OptimWindow().LBDobaVyp.toStdString();
    bool summary = false;
    for (const ProtocolLine& line : OptimWindow().protocol)
        summary = summary || line.text == TextCis(259) + OptimWindow().LBDobaVyp;
    EXPECT_TRUE(summary);
}

TEST_F(OptimIntervalTest, OutsideTheToleranceTheSearchTurnsBack)
{
    TwoNormals(64);
    OptimWindow().SpEdMinIntTestH = 8;
    OptimWindow().EdEpsilon = QStringLiteral("0.01");
    // Below 20 classes of the tested variable the probability drifts by 5 per cent.
    optimisation.assessment = [](bool) { return Project().PolePara[1][1] < 20 ? 0.0105 : 0.01; };
    IntervOptimClick();
    // 64, 63, 62, 31, 16 (outside: R = -7), 23 (R = 3), 20 (R = 1), 19 (outside: R = 0).
    EXPECT_EQ(CountsOf(1), (std::vector<int>{64, 63, 62, 31, 16, 23, 20, 19}));
    EXPECT_EQ(OptimWindow().cell(3, 1), QStringLiteral("20"));
}

TEST_F(OptimIntervalTest, SmallVariablesAreCalculatedOnce)
{
    struct Case {
        int classes, nMin;
        const char* proposal;
    } const cases[] = {{4, 8, "4"}, {3, 8, "3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.classes);
        SetUp();
        TwoNormals(c.classes);
        OptimWindow().SpEdMinIntTestH = c.nMin;
        optimisation.assessment = [](bool) { return 0.2; };
        IntervOptimClick();
        EXPECT_EQ(CountsOf(1).size(), 1u);
        EXPECT_EQ(OptimWindow().cell(3, 1), QString::fromLatin1(c.proposal));
    }
}

TEST_F(OptimIntervalTest, HistogramsAreAsBeforeValueForValue)
{
    TwoNormals(32);
    const tPole hist = Project().PoleHist;
    const tPolePara para = Project().PolePara;
    IntervOptimClick();
    for (int v = 1; v <= 2; ++v) {
        EXPECT_EQ(Project().PolePara[v], para[v]);
        EXPECT_EQ(Project().PoleHist[v], hist[v]);
    }
    EXPECT_FALSE(Project().BOptimalizace);
}

TEST_F(OptimIntervalTest, ZeroProbabilityStopsWithAProposal)
{
    TwoNormals(16);
    optimisation.assessment = [](bool) { return 0.0; };
    const tPolePara para = Project().PolePara;
    IntervOptimClick();
    const OptimWindowState& w = OptimWindow();
    EXPECT_TRUE(w.form25Visible);
    EXPECT_EQ(optimisation.record.continuationShows, 1);
    EXPECT_EQ(w.EdDP, QStringLiteral("5"));
    EXPECT_DOUBLE_EQ(Project().HodnotaPoruchy, FailureValueOfD(Project().MinVys, Project().MaxVys, 5));
    EXPECT_EQ(w.EdPosudekP, OptNumberText(Project().HodnotaPoruchy));
    EXPECT_EQ(Project().PolePara[1], para[1]);  // restored by the early end
    EXPECT_FALSE(Project().BOptimalizace);
    EXPECT_EQ(Project().BylaOptim, 0);
    bool headingFound = false;
    for (const ProtocolLine& line : w.protocol)
        headingFound = headingFound || (line.text == TextCis(254) && line.colour == 255);
    EXPECT_TRUE(headingFound);

    // The dialog's proposal goes into the window's failure-value fields.
    Form25ZavriKonecClick();
    EXPECT_EQ(w.EdPosudek, w.EdPosudekP);
    EXPECT_EQ(w.EdD, QStringLiteral("5"));
    EXPECT_FALSE(w.EdPosudekReadOnly);
    EXPECT_FALSE(w.form25Visible);
}

// The stop button is pressed while the second variable is searched: calculations that
// are too short for the RUN's own service of the message loop still see it.
TEST_F(OptimIntervalTest, TheStopButtonEndsTheSearch)
{
    TwoNormals(64);
    OptimWindow().ChB_KonTsk = true;
    int calculations = 0;
    optimisation.assessment = [&](bool) {
        ++calculations;
        return 0.01;
    };
    runWindows.processMessages = [&] {
        if (Project().PoleOpt[2][257] == 2 && OptimEnabled(OptimCommand::BPrerus))
            BPrerusClick();
    };
    const tPolePara para = Project().PolePara;
    IntervOptimClick();
    EXPECT_EQ(Project().PoleOpt[2][257], 2);  // the second calculation of the second variable was the last
    EXPECT_EQ(calculations, int(Project().PoleOpt[1][257]) + 2);
    EXPECT_EQ(Project().BylaOptim, 0);
    EXPECT_TRUE(OptimWindow().cell(3, 1).isEmpty());
    EXPECT_TRUE(OptimWindow().cell(3, 2).isEmpty());
    EXPECT_FALSE(Project().PrerusIntOpt);
    EXPECT_FALSE(Project().BOptimalizace);
    EXPECT_EQ(Project().PolePara[1], para[1]);
    EXPECT_EQ(Project().PolePara[2], para[2]);
    EXPECT_TRUE(OptimEnabled(OptimCommand::IntervOptim));
    EXPECT_FALSE(OptimEnabled(OptimCommand::BPrerus));
}

TEST_F(OptimIntervalTest, DetailedProtocolLines)
{
    TwoNormals(8);
    OptimWindow().ChB_KonTsk = true;
    OptimWindow().SpEdMinIntTestH = 8;
    optimisation.assessment = [](bool) { return 0.25; };
    IntervOptimClick();
    QStringList lines;
    for (const ProtocolLine& line : OptimWindow().protocol)
        lines << line.text;
    // The tested variable's count is right-aligned to 3 characters, the other one is not.
    EXPECT_TRUE(lines.contains(QStringLiteral("  N :   8 / 4 / ") + TextCis(256) + QStringLiteral("0.2500000000000000") +
                               TextCis(257) + QStringLiteral("1.0000000000")))
        << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("  ( 1 )       8         7       R")));
    EXPECT_TRUE(lines.contains(QString(74, QLatin1Char('-'))));
}

}  // namespace
