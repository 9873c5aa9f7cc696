// Summation of histograms: the weighted mixture computed by hand, the normalisation by
// the unrounded weighted count, the class limit of pure-discrete grids, the flag that
// decides it, and the ".sum" file.
#include "test_combination_fixture.h"

#include "core/Catalogue.h"

#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace {

using H = CombinationWindowsTest;

// One mixture worked out by hand. The expected shares run from the lowest class up, and their
// number is also the number of classes the result must have.
struct MixtureCase {
    const char* name;
    std::vector<HistogramInput> inputs;
    int maxIntS;
    std::vector<double> expected;
};

class Mixture : public ::testing::TestWithParam<MixtureCase> {};

TEST_P(Mixture, PooledClassesAsComputedByHand)
{
    const MixtureCase& c = GetParam();
    const SummationOutcome out = SumHistograms(c.inputs, c.maxIntS, false);
    ASSERT_TRUE(out.ok);
    // This stops the test on a mismatch, because the loop below takes its range from the expected
    // list and not from the result.
    ASSERT_EQ(int(out.result.para[1]), int(c.expected.size()));
    double sum = 0;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        // The result's classes count from 1 and the expected list from 0, hence the shift by one.
        EXPECT_NEAR(out.result.hist[int(i) + 1], c.expected[i], 1e-12) << "class " << i + 1;
        sum += out.result.hist[int(i) + 1];
    }
    EXPECT_NEAR(sum, 1.0, 1e-12) << "a mixture sums to 1";
}

// The arguments of H::Input are the multiplier, the first value, the class width, the shares, the
// number of observations and the weight. A weight left out acts as 1, so the first case weighs its
// inputs 10 to 30.
INSTANTIATE_TEST_SUITE_P(
    Summation, Mixture,
    ::testing::Values(
        // (10·p1 + 30·p2) / 40 on the common grid 0, 1, 2.
        MixtureCase{"TotalsWeightTheInputs",
                    {H::Input(1, 0, 1, {1, 0, 0}, 10), H::Input(1, 0, 1, {0, 0, 1}, 30)},
                    3,
                    {0.25, 0, 0.75}},
        // A weight of 2 doubles the first input's share: (2·10·p1 + 10·p2) / 30.
        MixtureCase{"WeightDoublesTheShare",
                    {H::Input(1, 0, 1, {1, 0, 0}, 10, 2), H::Input(1, 0, 1, {0, 0, 1}, 10)},
                    3,
                    {2.0 / 3, 0, 1.0 / 3}},
        // −1 mirrors {0: 0.2, 1: 0.8} to {−1: 0.8, 0: 0.2}; pooled with {0: 1} on −1, 0, 1.
        MixtureCase{"NegativeMultiplierMirrors",
                    {H::Input(-1, 0, 1, {0.2, 0.8}, 1), H::Input(1, 0, 1, {1, 0}, 1)},
                    3,
                    {0.4, 0.6, 0}},
        // Σ N·w = 0.4 rounds to 0: the sum must still come out 1, not infinite.
        MixtureCase{"SmallWeightedCountStillNormalises",
                    {H::Input(1, 0, 1, {0.5, 0.5}, 1, 0.2), H::Input(1, 0, 1, {0.5, 0.5}, 1, 0.2)},
                    2,
                    {0.5, 0.5}},
        // Σ N·w = 2.6 would round to 3 and leave the sum at 2.6 / 3.
        MixtureCase{"UnroundedWeightedCount",
                    {H::Input(1, 0, 1, {1, 0}, 1, 1.3), H::Input(1, 0, 1, {0, 1}, 1, 1.3)},
                    2,
                    {0.5, 0.5}}),
    [](const auto& info) { return std::string(info.param.name); });

// The stored total is the weighted count rounded half to even, but never 0.
TEST(SummationMath, StoredTotalIsTheRoundedWeightedCount)
{
    // The two inputs give a weighted count of twice the weight: 1.3 gives 2.6, stored as 3, and
    // 0.35 gives 0.7, stored as 1. For 0.2 and 0.25 the counts 0.4 and 0.5 would both round to 0,
    // so they are stored unrounded.
    const struct {
        double weight;  // of each of two inputs of 1 observation
        double total;
    } cases[] = {{1.3, 3}, {0.35, 1}, {0.2, 0.4}, {0.25, 0.5}, {20, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weight);
        const SummationOutcome out = SumHistograms(
            {H::Input(1, 0, 1, {1, 0}, 1, c.weight), H::Input(1, 0, 1, {0, 1}, 1, c.weight)}, 2, false);
        ASSERT_TRUE(out.ok);
        EXPECT_DOUBLE_EQ(out.result.para[6], c.total);
    }
}

TEST(SummationMath, PureDiscreteGridHasUnitClassesAndABound)
{
    // The values 0 to 3 with unit classes reach from -0.5 to 3.5, which is 4 widths, and one more
    // makes 5. The limit of 2 passed here does not hold back a pure-discrete grid.
    SummationOutcome out = SumHistograms({H::Input(1, 0, 1, {0.5, 0.5}), H::Input(1, 3, 1, {1})}, 2, true);
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(out.result.para[1], 5.0);  // 0..3 edge to edge plus one
    EXPECT_EQ(out.result.para[5], 1.0);

    // By the same count the values 0 to 5000 would need 5002 classes, so the sum is refused and
    // the outcome names the reason.
    out = SumHistograms({H::Input(1, 0, 1, {1}), H::Input(1, 5000, 1, {1})}, 1, true);
    EXPECT_FALSE(out.ok);
    EXPECT_TRUE(out.tooManyClasses);
}

TEST(SummationMath, NoObservationsIsRefused)
{
    // With both totals 0 the weighted count is 0 and there is nothing to divide by. This refusal
    // has its own flag, apart from the one for too many classes.
    const SummationOutcome out =
        SumHistograms({H::Input(1, 0, 1, {1}, 0), H::Input(1, 0, 1, {1}, 0)}, 1, false);
    EXPECT_FALSE(out.ok);
    EXPECT_TRUE(out.noObservations);
}

using SummationWindow = CombinationWindowsTest;

TEST_F(SummationWindow, TheTargetsOwnPureDiscreteFlagDecides)
{
    ProjectData& P = Project();
    // Both runs start from the same two inputs of width 0.5, so a difference between their results
    // comes from the flag alone.
    auto run = [&] {
        PutSuma(1, u"1"_s, u"1"_s, u"a"_s, Input(1, 0, 0.5, {0.5, 0.5}, 4));
        PutSuma(2, u"1"_s, u"1"_s, u"b"_s, Input(1, 3, 0.5, {1}, 4));
        VypocetSumaClick();
    };
    P.PolePromFS[1][9] = u"1"_s;  // another target's flag must not count
    run();
    ASSERT_TRUE(messageTexts().isEmpty()) << messageTexts().join(u"|"_s).toStdString();
    // The inputs have 2 classes and 1 class, and without the flag the larger count is used.
    EXPECT_EQ(P.PolePara[1][1], 2.0) << "classes of the largest input";

    P.PoleProm[1][9] = u"1"_s;
    run();
    EXPECT_EQ(P.PolePara[1][5], 1.0) << "the variable's own pure-discrete flag gives unit classes";
    EXPECT_EQ(Form1->StrGrProm->Cells(2, 1), TextCis(118));
    EXPECT_EQ(P.PoleProm[1][8], u"a, b"_s);
}

TEST_F(SummationWindow, WeightChecks)
{
    // The third argument is the weight, shown in column 8 of the grid; 0 is the boundary value
    // that must be refused.
    PutSuma(1, u"1"_s, u"0"_s, u"a"_s, Input(1, 0, 1, {1}));
    PutSuma(2, u"1"_s, u"1"_s, u"b"_s, Input(1, 0, 1, {1}));
    VypocetSumaClick();
    EXPECT_EQ(messageTexts().last(), u"Je zadána  v á h a  (váhy) <= 0 !"_s);
    // The refused weight is also removed from the grid, so the next click meets an empty cell
    // instead of a 0.
    EXPECT_TRUE(Form19->StrGrSumaProm->Cells(8, 1).isEmpty());

    // Answer 6 means yes: the question about the missing weight is accepted, and 1.0 is filled in.
    dialogs.messageAnswers = {6};
    VypocetSumaClick();
    EXPECT_EQ(messageTexts().last(), TextCis(296));
    EXPECT_EQ(Form19->StrGrSumaProm->Cells(8, 1), u"1.0"_s);
}

TEST_F(SummationWindow, SumFileRoundTrip)
{
    ProjectData& P = Project();
    PutSuma(1, u"1"_s, u"2"_s, u"first"_s, Input(1, 0, 1, {0.5, 0.5}, 6));
    // This input differs from the first in multiplier, weight, start, width and class count, so
    // rows swapped on reading would show.
    PutSuma(2, u"-2"_s, u"1"_s, u"second"_s, Input(1, 1, 0.25, {0.3, 0.3, 0.4}, 9));
    ZjistiMaxIntervalu();
    QTemporaryDir dir;
    const QString file = dir.filePath(u"t.sum"_s);
    WriteSumaFile(file);
    // The reference values are taken before the clearing below.
    const auto para = P.PoleParaSuma[1];
    const auto hist = P.PoleHistSuma;
    // The grid and the numeric arrays are emptied so that what is compared afterwards has to come
    // from the file.
    VymazStrGrSumaProm();
    P.PoleParaSuma[1] = {};
    P.PoleHistSuma = {};
    ReadSumaFile(file);
    EXPECT_EQ(P.CelRowSP, 2);
    EXPECT_EQ(Form19->StrGrSumaProm->Cells(1, 2), u"-2"_s);
    EXPECT_EQ(Form19->StrGrSumaProm->Cells(8, 1), u"2"_s);
    EXPECT_EQ(P.PolePromSuma[1][2][2], u"second"_s);
    // The comparison covers the whole table, so rows and classes beyond the two inputs must also
    // come back as they were.
    for (int k = 1; k <= MaxVstupuSuma; ++k) {
        for (int e = 1; e <= HistParaCount; ++e)
            ASSERT_EQ(P.PoleParaSuma[1][k][e], para[k][e]);
        for (int j = 1; j <= MaxTridy; ++j)
            ASSERT_EQ(P.PoleHistSuma[k][j], hist[k][j]);
    }
    // The inputs have 2 and 3 classes, and the larger count is shown.
    EXPECT_EQ(Form19->MaxIntS->Caption(), u"3"_s);
}

}  // namespace
