// The class combination with every formula split by loop level (and the last loops
// evaluated at once, for a row of the last level or for blocks of rows of the last two)
// against the whole formulas evaluated at every combination: the same result histograms,
// sums and values left behind, bit for bit, and an evaluator error or a break that stops
// the RUN at the same combination with the same message.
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

// How the RUN evaluates: whole formulas at every combination, split formulas one
// combination at a time, or split formulas for many combinations at once.
enum class Route { Plain, Split, Columns };

class RunHoistingTest : public runtest::RunTest {
protected:
    void TearDown() override
    {
        RunHoisting() = true;
        RunColumns() = true;
        RunTest::TearDown();
    }

    // Builds the project with `build` and runs the class combination on it, split or plain.
    Outcome Run(const std::function<void()>& build, bool split) { return Run(build, split ? Route::Columns : Route::Plain); }

    // The same by `route`, over classes firstClass..lastClass of the first variable (a part
    // of a divided RUN); `setUp` runs just before the calculation.
    Outcome Run(const std::function<void()>& build, Route route, int firstClass = 1, int lastClass = MaxTridy,
                const std::function<void()>& setUp = {})
    {
        ResetProjectData();
        runWindows.reset();
        ResetRunState();
        dialogs.asked.clear();
        dialogs.defaultMessageAnswer = 1;
        build();
        EXPECT_TRUE(runtest::PrepareRunTables());
        ProjectData& p = Project();
        for (int m = 1; m <= p.CelRowM; ++m)
            p.PoleE[11 + m] = 0.25 * m;  // what a later model reads before the first value
        for (int m = 1; m <= p.CelRowM; ++m) {
            tPolePP& para = p.PoleParaVysl[m];
            para[1] = 20;
            para[2] = -5;
            para[3] = -5 + 19 * 0.75;
            para[5] = 0.75;
        }
        RunHoisting() = route != Route::Plain;
        RunColumns() = route == Route::Columns;
        if (setUp)
            setUp();
        Outcome out;
        out.completed = CommitResult(ResModelPart(p.PoleHist, p.CelRowM, 0, p.CelRowP, firstClass, lastClass));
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

// Input v: `classes` classes from `first` by `width`, with uneven probabilities, and a
// class of probability 0 at the positions `empty` (1-based) when given.
void Uneven(int v, const QString& name, int classes, double first, double width, std::initializer_list<int> empty = {})
{
    std::vector<double> probs;
    for (int i = 1; i <= classes; ++i)
        probs.push_back(0.02 + 0.01 * ((i * 7 + v) % 5));
    for (const int i : empty)
        probs[std::size_t(i - 1)] = 0;
    SetVariable(v, name, first, width, probs);
}

struct RouteCase {
    const char* name;
    std::function<void()> build;
    int firstClass = 1;
    int lastClass = MaxTridy;
    int breakAtService = 0;  // a break seen at this service (every evaluation services); 0: none
    bool stops = false;      // the RUN is meant to stop (an evaluator error or the break)
};

void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

// The last level has 8 classes and the one before it 16, so that blocks hold several rows
// and a RUN has several blocks; U before them makes the blocks repeat.
void Rows(const QString& model)
{
    Uneven(1, QStringLiteral("U"), 3, 1, 1);
    Uneven(2, QStringLiteral("V"), 16, 1, 1, {5});
    Uneven(3, QStringLiteral("W"), 8, 1, 1, {6});
    SetModel(1, QStringLiteral("Z"), model);
}

const std::vector<RouteCase>& RouteCases()
{
    static const std::vector<RouteCase> cases{
        {"BlocksOverTheFirstLevel",
         [] {
             Uneven(1, QStringLiteral("X"), 40, -2, 0.25, {3});
             Uneven(2, QStringLiteral("Y"), 8, 0.5, 0.5);
             SetModel(1, QStringLiteral("Z"), QStringLiteral("X*Y-1"));
         }},
        {"APartOfADividedRun",
         [] {
             Uneven(1, QStringLiteral("X"), 40, -2, 0.25, {3});
             Uneven(2, QStringLiteral("Y"), 8, 0.5, 0.5);
             SetModel(1, QStringLiteral("Z"), QStringLiteral("X*Y-1"));
         },
         7, 29},
        {"RowsOfSixteenUnderOuterLoops",
         [] {
             Uneven(1, QStringLiteral("A"), 5, 0.5, 0.5);
             Uneven(2, QStringLiteral("B"), 6, 1, 0.1);
             Uneven(3, QStringLiteral("C"), 16, -1, 0.2, {2, 16});
             Uneven(4, QStringLiteral("D"), 16, 0.1, 0.05);
             SetModel(1, QStringLiteral("Z"), QStringLiteral("A*B-(C+D)"));
         }},
        {"ALongLastLevelGoesRowByRow",
         [] {
             Uneven(1, QStringLiteral("X"), 5, -1, 0.5);
             Uneven(2, QStringLiteral("Y"), 300, -3, 0.02, {1, 150});
             SetModel(1, QStringLiteral("Z"), QStringLiteral("X-Y"));
         }},
        {"ModelsOfEveryLevel",
         [] {
             Uneven(1, QStringLiteral("A"), 4, -1, 0.5);
             Uneven(2, QStringLiteral("B"), 12, -2, 0.5);
             Uneven(3, QStringLiteral("C"), 10, 0, 0.25);
             SetModel(1, QStringLiteral("Y1"), QStringLiteral("A*2"));
             SetModel(2, QStringLiteral("Y2"), QStringLiteral("Y1+B"));
             SetModel(3, QStringLiteral("Y3"), QStringLiteral("Y2-C*A"));
             SetModel(4, QStringLiteral("Y4"), QStringLiteral("C-Y3"));
         }},
        {"ValuesBeyondTheResultClassesWidenThemWithinABlock", [] { Rows(QStringLiteral("U*V*W/8-12")); }},
        {"ValuesOfExactlyZero", [] { Rows(QStringLiteral("(V-W-U)/2")); }},
        {"AModelThatDoesNotReadTheLastLevel", [] { Rows(QStringLiteral("(V-U*4)/4")); }},
        {"ZonesOfTheLastLevels",
         [] {
             Rows(QStringLiteral("V-W*U"));
             ProjectData& p = Project();
             p.PoleInd[3][2] = 1;  // summed only
             p.PoleInd[3][8] = 3;  // skipped
             p.PoleInd[2][4] = 3;
         }},
        {"ZonesOfTheLevelBeforeTheLast",
         [] {
             Rows(QStringLiteral("V-W*U"));
             ProjectData& p = Project();
             p.PoleInd[2][7] = 1;
             p.PoleInd[2][16] = 3;
         }},
        {"ErrorAtTheFirstClassOfTheLastLevel", [] { Rows(QStringLiteral("ln(W-1+abs(V-9))+U")); }, 1, MaxTridy, 0,
         true},
        {"ErrorAtAMiddleClassOfTheLastLevel", [] { Rows(QStringLiteral("sqrt(abs(W-4)+abs(V-9)-0.5)*U")); }, 1,
         MaxTridy, 0, true},
        {"ErrorAtTheLastClassOfTheLastLevel", [] { Rows(QStringLiteral("U+1/(abs(W-8)+abs(V-9))")); }, 1, MaxTridy, 0,
         true},
        {"BreakAtTheFirstCombination", [] { Rows(QStringLiteral("V-W*U")); }, 1, MaxTridy, 1, true},
        {"BreakWithinABlock", [] { Rows(QStringLiteral("V-W*U")); }, 1, MaxTridy, 300, true},
        {"BreakAtTheStartOfARow", [] { Rows(QStringLiteral("V-W*U")); }, 1, MaxTridy, 8 * 14 + 1, true},
    };
    return cases;
}

class RouteTable : public RunHoistingTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(RouteTable, ManyCombinationsAtOnceMatchOneAtATime)
{
    const RouteCase& c = GetParam();
    const auto breakAt = [&] {
        if (c.breakAtService == 0)
            return;
        RunPacing().serviceIntervalMs = 0;
        RunPacing().evaluationsPerClockRead = 1;
        runWindows.processMessages = [this, services = 0, at = c.breakAtService]() mutable {
            if (++services == at)
                Project().Preruseni = true;
        };
    };
    const Outcome plain = Run(c.build, Route::Plain, c.firstClass, c.lastClass, breakAt);
    EXPECT_EQ(plain.completed, !c.stops);
    EXPECT_TRUE(Same(plain, Run(c.build, Route::Split, c.firstClass, c.lastClass, breakAt))) << "split";
    EXPECT_TRUE(Same(plain, Run(c.build, Route::Columns, c.firstClass, c.lastClass, breakAt))) << "columns";
}

INSTANTIATE_TEST_SUITE_P(Routes, RouteTable, ::testing::ValuesIn(RouteCases()),
                         [](const ::testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

}  // namespace
