// The class combination with every formula split by loop level (and the last loop
// evaluated at once) against the whole formulas evaluated at every combination: the same
// result histograms, sums and values left behind, bit for bit, and an evaluator error that
// stops the RUN at the same combination with the same message.
#include "core/Catalogue.h"
#include "engine/RunChecks.h"
#include "engine/RunCombination.h"
#include "engine/RunEvaluator.h"

#include "KalkulackaCases.h"
#include "RandomFormulas.h"
#include "test_run_support.h"

#include <functional>
#include <random>

namespace {

using runtest::SetModel;
using runtest::SetVariable;

// Everything a RUN leaves behind that a later step reads.
struct Outcome {
    bool completed = false;
    std::vector<double> numbers;  // results, layouts, sums, values left behind
    int errors = 0;
    int aktRowM = 0;
    QStringList messages;
    QString steps;
};

::testing::AssertionResult Same(const Outcome& plain, const Outcome& split)
{
    if (plain.completed != split.completed)
        return ::testing::AssertionFailure() << "completed " << split.completed << ", plain " << plain.completed;
    if (plain.errors != split.errors || plain.aktRowM != split.aktRowM)
        return ::testing::AssertionFailure() << "errors " << split.errors << ", plain " << plain.errors;
    if (plain.messages != split.messages)
        return ::testing::AssertionFailure() << "messages '" << split.messages.join('|').toStdString() << "', plain '"
                                             << plain.messages.join('|').toStdString() << "'";
    if (plain.steps != split.steps)
        return ::testing::AssertionFailure() << "steps " << split.steps.toStdString() << ", plain "
                                             << plain.steps.toStdString();
    for (std::size_t i = 0; i < plain.numbers.size(); ++i)
        if (!kalkcases::sameBits(plain.numbers[i], split.numbers[i]))
            return ::testing::AssertionFailure() << "number " << i << ": " << split.numbers[i] << ", plain "
                                                 << plain.numbers[i];
    return ::testing::AssertionSuccess();
}

class RunHoistingTest : public runtest::RunTest {
protected:
    void TearDown() override
    {
        RunHoisting() = true;
        RunTest::TearDown();
    }

    // Builds the project with `build` and runs the class combination on it, split or plain.
    Outcome Run(const std::function<void()>& build, bool split)
    {
        ResetProjectData();
        runWindows.reset();
        ResetRunState();
        dialogs.asked.clear();
        dialogs.defaultMessageAnswer = 1;
        build();
        ProjectData& p = Project();
        StepCounts counts;
        EXPECT_TRUE(PripravPromenne(counts));
        p.SkutPocSim = counts.SkutPocSim;
        for (int v = 1; v <= 11; ++v)
            p.PoleS[v] = p.PoleProm[v][1];
        for (int m = 1; m <= p.CelRowM; ++m) {
            p.PoleS[11 + m] = p.PoleModel[m][1];
            p.PoleFormuli[m] = p.PoleModel[m][2];
            p.PoleE[11 + m] = 0.25 * m;  // what a later model reads before the first value
        }
        ZjistiPctPromMod();
        for (int m = 1; m <= p.CelRowM; ++m) {
            tPolePP& para = p.PoleParaVysl[m];
            para[1] = 20;
            para[2] = -5;
            para[3] = -5 + 19 * 0.75;
            para[5] = 0.75;
        }
        RunHoisting() = split;
        Outcome out;
        out.completed = ResModel(p.PoleHist, p.CelRowM, 0, p.CelRowP);
        for (int m = 1; m <= p.CelRowM; ++m) {
            for (int e = 1; e <= 7; ++e)
                out.numbers.push_back(p.PoleParaVysl[m][e]);
            for (int k = 1; k <= MaxTridy; ++k)
                out.numbers.push_back(p.PoleVysl[m][k]);
        }
        const RunState& run = RunGlobals();
        for (double x : {run.pf0, run.Kvantil_od_2L, run.Kvantil_od_2P, run.Hodnota, p.Kvantil_od_1})
            out.numbers.push_back(x);
        for (int i = 1; i <= MaxVelicin; ++i)
            out.numbers.push_back(p.PoleE[i]);
        for (int v = 1; v <= 11; ++v)
            out.numbers.push_back(p.PPravd[v]);
        out.errors = p.BylaKalkChyba;
        out.aktRowM = p.AktRowM;
        for (const auto& m : messages())
            out.messages << m.text;
        // The processed steps of the file-name grid, without the duration before them.
        const QString cell = runWindows.record.fileGrid[1][3];
        const qsizetype label = cell.indexOf(TextCis(136));
        out.steps = label >= 0 ? cell.mid(label) : cell;
        return out;
    }
};

TEST_F(RunHoistingTest, AnErrorInAPartOfAnOuterLoopStopsAtTheSameCombination)
{
    // sqrt(X) belongs to the loop of X; it fails at X = -1, the third class of X, and the
    // RUN must stop there at Y's first class with the first four combinations added.
    const auto build = [] {
        SetVariable(1, QStringLiteral("X"), 1, -1, {0.25, 0.25, 0.5});
        SetVariable(2, QStringLiteral("Y"), 10, 1, {0.5, 0.5});
        SetModel(1, QStringLiteral("Z"), QStringLiteral("sqrt(X)*2+Y"));
    };
    const Outcome plain = Run(build, false);
    const Outcome split = Run(build, true);
    EXPECT_TRUE(Same(plain, split));
    EXPECT_FALSE(split.completed);
    ASSERT_EQ(split.messages.size(), 1);
    EXPECT_TRUE(split.messages[0].contains(TextCis(362))) << split.messages[0].toStdString();
    EXPECT_EQ(Project().PoleE[1], -1.0);
    EXPECT_EQ(Project().PoleE[2], 10.0);
    double added = 0;
    for (int k = 1; k <= MaxTridy; ++k)
        added += Project().PoleVysl[1][k];
    EXPECT_EQ(added, 0.5);
}

TEST_F(RunHoistingTest, ModelsThatReadEarlierAndLaterModelsMatchThePlainRoute)
{
    const QString formulas[][3] = {
        {QStringLiteral("A*B+W"), QStringLiteral("Y1*2-W"), QStringLiteral("Y2+A")},
        {QStringLiteral("A*B+Y2"), QStringLiteral("Y1-W"), QStringLiteral("Y3*W")},  // Y2 of the combination before
        {QStringLiteral("Y1+A*B"), QStringLiteral("B/W"), QStringLiteral("ln(Y2+10)")},
    };
    for (const auto& f : formulas) {
        SCOPED_TRACE(f[0].toStdString());
        const auto build = [&] {
            SetVariable(1, QStringLiteral("A"), -1, 0.5, {0.1, 0.2, 0.3, 0.4});
            SetVariable(2, QStringLiteral("B"), 2, 0.25, {0.5, 0, 0.5});
            SetVariable(3, QStringLiteral("W"), 1, 1, {0.25, 0.25, 0.25, 0.25});
            for (int m = 0; m < 3; ++m)
                SetModel(m + 1, QStringLiteral("Y%1").arg(m + 1), f[m]);
        };
        EXPECT_TRUE(Same(Run(build, false), Run(build, true)));
    }
}

TEST_F(RunHoistingTest, RandomFormulasOverOneToTenVariablesMatchThePlainRoute)
{
    std::mt19937 rng(9001u);
    int completed = 0;
    int stopped = 0;
    for (int t = 0; t < 300; ++t) {
        const int variables = 1 + t % 10;
        const int models = t % 3 == 0 ? 2 : 1;
        std::vector<QString> names;
        for (int v = 1; v <= variables; ++v)
            names.push_back(QStringLiteral("V%1").arg(v));
        names.push_back(QStringLiteral("Y1"));
        names.push_back(QStringLiteral("Q"));
        kalkcases::FormulaGenerator generator(rng(), names);
        QString texts[2];
        for (QString& text : texts)
            text = generator.wellFormed();
        const int classes = variables <= 3 ? 5 : variables <= 6 ? 3 : 2;
        const bool zones = t % 3 == 1;
        const auto build = [&] {
            for (int v = 1; v <= variables; ++v) {
                std::vector<double> probs;
                for (int i = 0; i < classes; ++i)
                    probs.push_back((i + v) % 4 == 3 ? 0.0 : 0.1 * (i + 1) + 0.01 * v);
                SetVariable(v, names[std::size_t(v - 1)], -1.0 + 0.37 * v, 0.5 + 0.25 * (v % 3), probs);
            }
            if (zones) {
                Project().PoleInd[1][1] = 1;                // summed only
                Project().PoleInd[variables][2] = 1;
                Project().PoleInd[variables][classes] = 3;  // skipped
            }
            for (int m = 1; m <= models; ++m)
                SetModel(m, QStringLiteral("Y%1").arg(m), texts[m - 1]);
        };
        const Outcome plain = Run(build, false);
        ASSERT_TRUE(Same(plain, Run(build, true))) << texts[0].toStdString() << " ; " << texts[1].toStdString();
        (plain.completed ? completed : stopped) += 1;
    }
    // Both ends are exercised: RUNs that complete and RUNs an evaluator error stops.
    EXPECT_GT(completed, 30);
    EXPECT_GT(stopped, 30);
}

}  // namespace
