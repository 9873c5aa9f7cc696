// The RUN with the optimisation's class counts against the full RUN and the closed form,
// and the re-division the optimisation works with.
#include "core/ProjectData.h"
#include "engine/OptimShared.h"

#include "test_optim_support.h"

namespace {

using optimtest::OptimTest;
using optimtest::Phi;
using optimtest::SetNormal;
using runtest::SetModel;

struct Moments {
    double total = 0, mean = 0, sd = 0;
};

Moments MomentsOf(const tPoleP& classes, int n, double first, double width)
{
    Moments m;
    double s1 = 0, s2 = 0;
    for (int i = 1; i <= n; ++i) {
        const double x = first + (i - 1) * width;
        m.total += classes[i];
        s1 += classes[i] * x;
        s2 += classes[i] * x * x;
    }
    m.mean = s1 / m.total;
    m.sd = std::sqrt(s2 / m.total - m.mean * m.mean);
    return m;
}

class OptimRedivisionTest : public OptimTest {};

// Fewer classes keep the probability, the mean and the spread: a count close to the old
// one must not squeeze the histogram towards its middle, a much smaller one widens it by
// no more than its class width allows.
TEST_F(OptimRedivisionTest, FewerClassesKeepProbabilityMeanAndSpread)
{
    struct Case {
        int n, B;
    } const cases[] = {{64, 63}, {64, 62}, {256, 255}, {256, 31}, {129, 64}, {1024, 100}, {16, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 onto %2").arg(c.n).arg(c.B).toStdString());
        SetUp();
        SetNormal(1, QStringLiteral("X"), 10, 2, c.n, 4);
        ProjectData& p = Project();
        p.PoleHistZal = p.PoleHist;
        p.PoleParaZal = p.PolePara;
        const Moments before = MomentsOf(p.PoleHist[1], c.n, p.PolePara[1][2], p.PolePara[1][5]);
        optim::Redivide(1, c.B);
        EXPECT_EQ(PocetTrid(p.PolePara[1]), c.B);
        EXPECT_DOUBLE_EQ(p.PolePara[1][2], p.PoleParaZal[1][2]);  // class 1 keeps its value
        const double w = p.PolePara[1][5];
        EXPECT_NEAR(p.PolePara[1][2] + (c.B - 1) * w, p.PoleParaZal[1][3], 1e-9);  // and so does the last
        const Moments after = MomentsOf(p.PoleHist[1], c.B, p.PolePara[1][2], w);
        EXPECT_NEAR(after.total, before.total, 1e-12);
        EXPECT_NEAR(after.mean, before.mean, w / 50);
        EXPECT_GE(after.sd, before.sd * (1 - 1e-4));
        EXPECT_LE(after.sd * after.sd, before.sd * before.sd + w * w / 4);
        for (int i = c.B + 1; i <= MaxTridy; ++i)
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

// The defaults of the window (Epsilon 0.01, nMin 32): the proposals cut the combinations
// by far, and the RUN with them stays within Epsilon of the full RUN and the closed form.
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
    EXPECT_LT(RunGlobals().Suma, fullCombinations / 5)
        << "proposals " << OptimWindow().cell(3, 1).toStdString() << ", " << OptimWindow().cell(3, 2).toStdString();
    EXPECT_DOUBLE_EQ(Project().PolePara[1][1], 1024);  // the project keeps its histograms
    EXPECT_TRUE(OptimWindow().visible);
}

}  // namespace
