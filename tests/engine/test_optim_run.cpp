// The RUN with the optimisation's class counts against the full RUN and the closed form,
// and the re-division the optimisation works with.
#include "core/ProjectData.h"
#include "engine/OptimShared.h"
#include "engine/Redivision.h"

#include "test_optim_support.h"

namespace {

using optimtest::OptimTest;
using optimtest::Phi;
using optimtest::SetNormal;
using runtest::SetModel;

class OptimRedivisionTest : public OptimTest {};

// Fewer classes are the class-count change of the saved row: the same classes and row as
// ZmenaUseku gives, the probability and the first and last class values kept, the other
// rows as they are; a count of 1 or not below the saved one restores the saved row.
TEST_F(OptimRedivisionTest, FewerClassesAreTheClassCountChangeOfTheSavedRow)
{
    struct Case {
        int n, B;
    } const cases[] = {{64, 63}, {256, 31}, {129, 64}, {1024, 100}, {16, 4}, {16, 16}, {16, 20}, {16, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 onto %2").arg(c.n).arg(c.B).toStdString());
        SetUp();
        SetNormal(1, QStringLiteral("X"), 10, 2, c.n, 4);
        SetNormal(2, QStringLiteral("Y"), 3, 1, 32, 4);
        ProjectData& p = Project();
        p.PoleHistZal = p.PoleHist;
        p.PoleParaZal = p.PolePara;
        const auto savedHist = std::make_unique<tPole>(p.PoleHist);
        const tPole& saved = *savedHist;
        const tPolePara savedPara = p.PolePara;
        auto expected = std::make_unique<tPole>(saved);
        auto expectedPara = std::make_unique<tPolePara>(savedPara);
        if (c.B > 1 && c.B < c.n)
            ZmenaUseku(1, c.B, *expected, saved, *expectedPara, savedPara);
        // An earlier proposal left the working row changed.
        p.PoleHist[1][1] += 1;
        p.PolePara[1][1] = 7;

        optim::Redivide(1, c.B);

        EXPECT_EQ(p.PoleHist[1], (*expected)[1]);
        EXPECT_EQ(p.PolePara[1], (*expectedPara)[1]);
        EXPECT_EQ(p.PoleHist[2], saved[2]);
        EXPECT_EQ(p.PolePara[2], savedPara[2]);
        const int count = PocetTrid(p.PolePara[1]);
        EXPECT_EQ(count, c.B > 1 && c.B < c.n ? c.B : c.n);
        EXPECT_DOUBLE_EQ(p.PolePara[1][2], savedPara[1][2]);
        EXPECT_NEAR(p.PolePara[1][2] + (count - 1) * p.PolePara[1][5], savedPara[1][3], 1e-9);
        double before = 0, after = 0;
        for (int i = 1; i <= MaxTridy; ++i) {
            before += saved[1][i];
            after += p.PoleHist[1][i];
        }
        EXPECT_NEAR(after, before, 1e-12);
        for (int i = count + 1; i <= MaxTridy; ++i)
            ASSERT_EQ(p.PoleHist[1][i], 0) << "class " << i;
    }
}

TEST_F(OptimRedivisionTest, PointClassesMoveWhole)
{
    runtest::SetVariable(1, QStringLiteral("K"), 1, 1, {0.1, 0.2, 0.3, 0.4}, 1);
    ProjectData& p = Project();
    p.PoleProm[1][9] = QStringLiteral("1");
    p.PoleHistZal = p.PoleHist;
    p.PoleParaZal = p.PolePara;
    optim::Redivide(1, 2);  // values 1 and 4: classes 1, 2 go to 1; 3, 4 to 4
    EXPECT_DOUBLE_EQ(p.PoleHist[1][1], 0.3);
    EXPECT_DOUBLE_EQ(p.PoleHist[1][2], 0.7);
}

class OptimisedRunTest : public OptimTest {
protected:
    // Z = R - S with R ~ N(7, 1), S ~ N(5, 1): failure Z < 0 with probability Phi(-sqrt(2)).
    void TwoNormals(int classes)
    {
        SetNormal(1, QStringLiteral("R"), 7, 1, classes, 5);
        SetNormal(2, QStringLiteral("S"), 5, 1, classes, 5);
        SetModel(1, QStringLiteral("Z"), QStringLiteral("R-S"));
        MarginMode();
        OptimVypAnalClick();
        ASSERT_TRUE(OptimWindow().visible);
    }
    static double ClosedForm() { return Phi(-2 / std::sqrt(2.0)); }
    static double Pf() { return RunGlobals().pf0 + Project().Kvantil_od_1; }
};

// The defaults of the window (Epsilon 0.01, nMin 32): the proposals cut the combinations,
// and the RUN with them stays within Epsilon of the full RUN and the closed form.
TEST_F(OptimisedRunTest, ProposalsAgreeWithTheFullRunWithinEpsilon)
{
    TwoNormals(1024);
    OptimWindowState& w = OptimWindow();
    ASSERT_EQ(w.EdEpsilon, QStringLiteral("0.01"));
    ASSERT_EQ(w.SpEdMinIntTestH, 32);
    w.cell(3, 1) = w.cell(2, 1);
    w.cell(3, 2) = w.cell(2, 2);
    RunOptClick();  // every proposal the full count: the full RUN
    const double fullPf = Pf();
    const double fullCombinations = RunGlobals().Suma;
    ASSERT_DOUBLE_EQ(fullCombinations, 1024.0 * 1024.0);
    EXPECT_NEAR(fullPf / ClosedForm(), 1, 0.01);

    SetUp();
    TwoNormals(1024);
    IntervOptimClick();
    ASSERT_EQ(Project().BylaOptim, 2);
    RunOptClick();
    const double epsilon = OptimWindow().Epsilon;
    EXPECT_NEAR(Pf() / fullPf, 1, epsilon) << Pf() << " against " << fullPf;
    EXPECT_NEAR(Pf() / ClosedForm(), 1, epsilon);
    EXPECT_LT(RunGlobals().Suma, fullCombinations)
        << "proposals " << OptimWindow().cell(3, 1).toStdString() << ", " << OptimWindow().cell(3, 2).toStdString();
    EXPECT_DOUBLE_EQ(Project().PolePara[1][1], 1024);  // the project keeps its histograms
    EXPECT_TRUE(OptimWindow().visible);
}

// A RUN that stops at the estimate table goes on through the table's continue command.
TEST_F(OptimisedRunTest, TheRunGoesOnFromTheEstimateTable)
{
    TwoNormals(64);
    OptimWindowState& w = OptimWindow();
    w.cell(3, 1) = w.cell(2, 1);
    w.cell(3, 2) = w.cell(2, 2);
    runWindows.options.estimateTable = true;
    RunOptClick();
    EXPECT_EQ(optimisation.record.estimateContinuations, 1);
    EXPECT_FALSE(RunGlobals().BForm11);
    EXPECT_DOUBLE_EQ(RunGlobals().Suma, 64.0 * 64.0);
    EXPECT_NEAR(Pf() / ClosedForm(), 1, 0.05);
}

}  // namespace
