// The RUN cut into chunks on a pool of workers: the same numbers bit for bit for 1, 2, 8
// and 13 workers, and the numbers of one loop over every combination within rounding,
// widening (up to 1024 classes) included; the same journal lines; one message for an
// evaluator error; a break that stops every worker. The pool on its own: chunks added in
// order, each from the layouts the chunks before it left.
#include "core/Catalogue.h"
#include "core/Journal.h"
#include "core/forms/TForm1.h"
#include "engine/RunChecks.h"
#include "engine/RunCombination.h"
#include "engine/ReliabilityFunction.h"
#include "engine/RunPool.h"
#include "engine/RunProgress.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "support/TestSupport.h"
#include "test_run_support.h"

#include <QThread>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

using runtest::SetModel;
using runtest::SetVariable;

constexpr int kWorkerCounts[] = {1, 2, 8, 13};

bool SameDouble(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// Input v of `classes` classes from `first` by `width`, uneven, with the classes `empty`
// (1-based) of probability 0.
void WorkerInput(int v, const QString& name, int classes, double first, double width, std::initializer_list<int> empty = {})
{
    std::vector<double> probs;
    for (int i = 1; i <= classes; ++i)
        probs.push_back(0.02 + 0.01 * ((i * 7 + v) % 5));
    for (const int i : empty)
        probs[std::size_t(i - 1)] = 0;
    SetVariable(v, name, first, width, probs);
}

// Everything a RUN leaves that a later step reads: what must be the same bit for bit
// (layouts, values and running products left behind, steps), and the sums, which the
// chunks add in another order than one loop does.
struct RunOutcome {
    bool completed = false;
    std::vector<double> exact;
    std::vector<double> sums;
    int errors = 0;
    int aktRowM = 0;
    QStringList messages;
    QString steps;
};

::testing::AssertionResult SameRuns(const RunOutcome& a, const RunOutcome& b, double tolerance)
{
    if (a.completed != b.completed || a.errors != b.errors || a.aktRowM != b.aktRowM)
        return ::testing::AssertionFailure() << "completed " << b.completed << "/" << a.completed << ", errors "
                                             << b.errors << "/" << a.errors << ", row " << b.aktRowM << "/" << a.aktRowM;
    if (a.messages != b.messages)
        return ::testing::AssertionFailure() << "messages '" << b.messages.join('|').toStdString() << "' against '"
                                             << a.messages.join('|').toStdString() << "'";
    if (a.steps != b.steps)
        return ::testing::AssertionFailure() << "steps " << b.steps.toStdString() << " against " << a.steps.toStdString();
    for (std::size_t i = 0; i < a.exact.size(); ++i)
        if (!SameDouble(a.exact[i], b.exact[i]))
            return ::testing::AssertionFailure() << "number " << i << ": " << b.exact[i] << " against " << a.exact[i];
    for (std::size_t i = 0; i < a.sums.size(); ++i) {
        const double x = a.sums[i], y = b.sums[i];
        const bool close = tolerance == 0 ? SameDouble(x, y) : std::fabs(x - y) <= tolerance * std::max(std::fabs(x), std::fabs(y));
        if (!close)
            return ::testing::AssertionFailure() << "sum " << i << ": " << y << " against " << x;
    }
    return ::testing::AssertionSuccess();
}

struct WorkerCase {
    const char* name;
    std::function<void()> build;
    int classes = 16;  // the models' layouts: classes from `first` by `width`
    double first = -2;
    double width = 0.5;
    int firstClass = 1;  // the classes of the first level (a part of a divided RUN)
    int lastClass = MaxTridy;
};

void PrintTo(const WorkerCase& c, std::ostream* os) { *os << c.name; }

class RunWorkersTest : public runtest::RunTest {
protected:
    void TearDown() override
    {
        ResetRunPoolSettings();
        RunTest::TearDown();
    }

    // The class combination of the project `c` builds, in one loop or in chunks of a few
    // combinations on `workers` workers.
    RunOutcome Run(const WorkerCase& c, bool chunked, int workers)
    {
        ResetProjectData();
        runWindows.reset();
        ResetRunState();
        dialogs.asked.clear();
        dialogs.defaultMessageAnswer = 1;
        c.build();
        EXPECT_TRUE(runtest::PrepareRunTables());
        ProjectData& p = Project();
        for (int m = 1; m <= p.CelRowM; ++m) {
            tPolePP& para = p.PoleParaVysl[m];
            para[1] = c.classes;
            para[2] = c.first;
            para[3] = c.first + (c.classes - 1) * c.width;
            para[5] = c.width;
        }
        runWindows.record.fileGrid[1][3] = QStringLiteral("1000000");
        RunChunked() = chunked;
        RunWorkersSetting() = workers;
        RunChunkEvaluations() = 7;
        RunOutcome out;
        out.completed = CommitResult(ResModelPart(p.PoleHist, p.CelRowM, 0, p.CelRowP, c.firstClass, c.lastClass));
        for (int m = 1; m <= p.CelRowM; ++m) {
            for (int e = 1; e <= 7; ++e) {
                out.exact.push_back(p.PoleParaVysl[m][e]);
                out.exact.push_back(p.PoleParaVyslZal[m][e]);
            }
            for (int k = 1; k <= MaxTridy; ++k) {
                out.sums.push_back(p.PoleVysl[m][k]);
                out.sums.push_back(p.PoleVyslZal[m][k]);
            }
        }
        const RunState& run = RunGlobals();
        for (double x : {run.pf0, run.Kvantil_od_2L, p.Kvantil_od_1})
            out.sums.push_back(x);
        out.exact.push_back(run.Hodnota);
        for (int i = 1; i <= MaxVelicin; ++i)
            out.exact.push_back(p.PoleE[i]);
        for (int v = 1; v <= 11; ++v)
            out.exact.push_back(p.PPravd[v]);
        out.errors = p.BylaKalkChyba;
        out.aktRowM = p.AktRowM;
        for (const auto& m : messages())
            out.messages << m.text;
        const QString cell = runWindows.record.fileGrid[1][3];
        const qsizetype label = cell.indexOf(TextCis(136));
        out.steps = label >= 0 ? cell.mid(label) : cell;
        return out;
    }
};

const std::vector<WorkerCase>& WorkerCases()
{
    static const std::vector<WorkerCase> cases{
        // Narrow layouts: both models widen at both ends, anywhere in the RUN.
        {"ChainedModelsWidenAtBothEnds",
         [] {
             WorkerInput(1, QStringLiteral("A"), 12, -1, 0.5, {4});
             WorkerInput(2, QStringLiteral("B"), 9, 0.5, 0.25, {9});
             WorkerInput(3, QStringLiteral("C"), 7, -2, 1);
             WorkerInput(4, QStringLiteral("D"), 5, 0, 0.75, {1});
             SetModel(1, QStringLiteral("Y1"), QStringLiteral("A*B-C"));
             SetModel(2, QStringLiteral("Y2"), QStringLiteral("Y1/4+D*A"));
         }},
        // Classes of a hundredth: the first values outside already need 1024 classes, and
        // later ones squeeze them again and again.
        {"WideningUpTo1024Classes",
         [] {
             WorkerInput(1, QStringLiteral("X"), 30, -2, 0.2);
             WorkerInput(2, QStringLiteral("Y"), 25, 0.1, 0.3, {3});
             WorkerInput(3, QStringLiteral("Z"), 10, -1, 0.5);
             SetModel(1, QStringLiteral("W"), QStringLiteral("exp(X/2)*Y-Z"));
         },
         40, 0, 0.01},
        // Zone-1 classes summed on the outer levels, on the chunked one and inside; zone-3
        // classes skipped; values below 0 and of exactly 0 for the probability of failure.
        {"ZonesAndTheProbabilityOfFailure",
         [] {
             WorkerInput(1, QStringLiteral("A"), 6, -2, 1);
             WorkerInput(2, QStringLiteral("B"), 8, -3, 1, {5});
             WorkerInput(3, QStringLiteral("C"), 9, 0, 1);
             WorkerInput(4, QStringLiteral("D"), 7, -3, 1);
             SetModel(1, QStringLiteral("Z"), QStringLiteral("A-B*C+D"));
             ProjectData& p = Project();
             p.PoleInd[1][2] = 1;
             p.PoleInd[2][4] = 1;
             p.PoleInd[3][1] = 3;
             p.PoleInd[3][6] = 1;
             p.PoleInd[4][3] = 1;
         },
         64, -40, 1},
        // Models of every evaluation level, the later ones reading the earlier.
        {"ModelsOfEveryLevel",
         [] {
             WorkerInput(1, QStringLiteral("A"), 8, -1, 0.5);
             WorkerInput(2, QStringLiteral("B"), 12, -2, 0.5);
             WorkerInput(3, QStringLiteral("C"), 10, 0, 0.25);
             WorkerInput(4, QStringLiteral("D"), 6, 1, 0.5);
             SetModel(1, QStringLiteral("Y1"), QStringLiteral("A*2"));
             SetModel(2, QStringLiteral("Y2"), QStringLiteral("Y1+B"));
             SetModel(3, QStringLiteral("Y3"), QStringLiteral("Y2-C*A"));
             SetModel(4, QStringLiteral("Y4"), QStringLiteral("D-Y3"));
         }},
        // Two levels: the chunks bound the rows of the blocks over the first level.
        {"TwoLevels",
         [] {
             WorkerInput(1, QStringLiteral("X"), 200, -2, 0.03, {17});
             WorkerInput(2, QStringLiteral("Y"), 40, 0.5, 0.1);
             SetModel(1, QStringLiteral("Z"), QStringLiteral("X*Y-3"));
         },
         100, -10, 0.1},
        // One level: the chunks bound the column of the last level.
        {"OneLevel",
         [] {
             WorkerInput(1, QStringLiteral("X"), 600, -3, 0.01, {2, 300});
             SetModel(1, QStringLiteral("Z"), QStringLiteral("X*X-2"));
         },
         50, -2, 0.1},
        {"APartOfADividedRun",
         [] {
             WorkerInput(1, QStringLiteral("A"), 12, -1, 0.5, {4});
             WorkerInput(2, QStringLiteral("B"), 9, 0.5, 0.25, {9});
             WorkerInput(3, QStringLiteral("C"), 7, -2, 1);
             SetModel(1, QStringLiteral("Y1"), QStringLiteral("A*B-C"));
         },
         16, -2, 0.5, 3, 10},
    };
    return cases;
}

class WorkerTable : public RunWorkersTest, public ::testing::WithParamInterface<WorkerCase> {};

TEST_P(WorkerTable, AnyNumberOfWorkersGivesTheSameNumbersAsOneLoop)
{
    const WorkerCase& c = GetParam();
    const RunOutcome loop = Run(c, false, 1);
    ASSERT_TRUE(loop.completed) << loop.messages.join('|').toStdString();
    const RunOutcome one = Run(c, true, 1);
    EXPECT_TRUE(SameRuns(loop, one, 1e-12)) << "one worker against one loop";
    for (const int workers : kWorkerCounts)
        EXPECT_TRUE(SameRuns(one, Run(c, true, workers), 0)) << workers << " workers";
}

INSTANTIATE_TEST_SUITE_P(Projects, WorkerTable, ::testing::ValuesIn(WorkerCases()),
                         [](const ::testing::TestParamInfo<WorkerCase>& info) { return std::string(info.param.name); });

// The workers keep their engines' tables from RUN to RUN: RUNs of other sizes one after
// the other (more models, fewer classes, then widened to 1024 again) each give what a
// one-worker RUN of their own gives.
TEST_F(RunWorkersTest, RunsOfOtherSizesInARowGiveWhatEachGivesAlone)
{
    const std::vector<WorkerCase>& cases = WorkerCases();
    const WorkerCase& wide = cases[1];     // one model, up to 1024 classes
    const WorkerCase& models = cases[3];   // four models of 16 classes
    const WorkerCase& oneLevel = cases[5];
    std::map<std::string, RunOutcome> alone;
    for (const WorkerCase* c : {&wide, &models, &oneLevel})
        alone[c->name] = Run(*c, true, 1);
    const std::pair<const WorkerCase*, int> runs[] = {{&wide, 8}, {&models, 8}, {&oneLevel, 13}, {&wide, 13},
                                                      {&models, 2}, {&wide, 2}, {&models, 13}};
    for (const auto& [c, workers] : runs)
        EXPECT_TRUE(SameRuns(alone[c->name], Run(*c, true, workers), 0)) << c->name << " on " << workers << " workers";
}

// The widenings are journalled by the calling thread as the one loop journals them.
TEST_F(RunWorkersTest, WideningsAreJournalledAsInOneLoop)
{
    const auto journal = [&](bool chunked, int workers) {
        testsupport::TempHome home;
        auto window = std::make_unique<TForm1>(nullptr);
        Form1 = window.get();
        Form1->Journal->SetChecked(true);
        SetJournalFolder(home.path());
        SetJournalClock([] { return 45000.5; });
        ZahajJournal();
        const RunOutcome out = Run(WorkerCases()[0], chunked, workers);
        EXPECT_TRUE(out.completed);
        ZavriJournal();
        Form1 = nullptr;
        return QString::fromUtf8(testsupport::readFile(home.file(QStringLiteral("Journal.txt"))));
    };
    const QString loop = journal(false, 1);
    EXPECT_TRUE(loop.contains(QStringLiteral("ZmenaUsekuMod (A->B)")));
    EXPECT_EQ(journal(true, 8), loop);
}

// A group calculation through the RUN command: the group's result widens by moving its
// bounds to the values (its maximum lies between the corners the estimate tries).
TEST_F(RunWorkersTest, AGroupGivesTheSameNumbersForAnyNumberOfWorkers)
{
    const auto run = [&](bool chunked, int workers) {
        ResetProjectData();
        runWindows.reset();
        ResetRunState();
        dialogs.asked.clear();
        dialogs.defaultMessageAnswer = 1;
        ProjectData& p = Project();
        SetVariable(1, QStringLiteral("G"), 0, 1, {1.0});
        SetModel(1, QStringLiteral("Z"), QStringLiteral("G*2"));
        p.CelRowG = 1;
        p.AktRowG = 1;
        runWindows.record.groups[1][1] = QStringLiteral("G");
        runWindows.record.groups[1][2] = QStringLiteral("sin(X*Y)+U");
        const char* names[] = {"X", "Y", "U"};
        for (int r = 1; r <= 3; ++r) {
            p.PolePromGrupy[1][r][1] = QString::fromLatin1(names[r - 1]);
            p.PolePromGrupy[1][r][3] = p.PolePromGrupy[1][r][1] + QStringLiteral(".dis");
            tPolePP& para = p.PoleParaGrupy[1][r];
            const int n = 20 + r;
            para[1] = n;
            para[2] = -1 + r;
            para[3] = para[2] + (n - 1) * 0.15;
            para[4] = para[3] - para[2];
            para[5] = 0.15;
            para[6] = 100;
            for (int i = 1; i <= n; ++i)
                p.PoleHistGrupy[r][i] = 0.01 + 0.003 * ((i * 5 + r) % 7);
        }
        p.PoleParaB1[1][7] = 3;
        runWindows.options.object = CalcObject::Group;
        RunChunked() = chunked;
        RunWorkersSetting() = workers;
        RunChunkEvaluations() = 11;
        RunModeluClick();
        EXPECT_TRUE(messages().empty());
        std::vector<double> out;
        for (int k = 1; k <= MaxTridy; ++k) {
            out.push_back(p.PoleVyslB1[1][k]);
            out.push_back(p.PoleVyslB1Zal[1][k]);
        }
        for (int e = 1; e <= 7; ++e) {
            out.push_back(p.PoleParaB1[1][e]);
            out.push_back(p.PoleParaB1Zal[1][e]);
        }
        return out;
    };
    const std::vector<double> loop = run(false, 1);
    const std::vector<double> one = run(true, 1);
    EXPECT_NE(Project().PoleParaB1Zal[1][2], 0);  // it did widen
    for (std::size_t i = 0; i < loop.size(); ++i)
        ASSERT_NEAR(one[i], loop[i], 1e-12 * std::fabs(loop[i])) << i;
    for (const int workers : kWorkerCounts) {
        const std::vector<double> many = run(true, workers);
        for (std::size_t i = 0; i < one.size(); ++i)
            ASSERT_TRUE(SameDouble(many[i], one[i])) << workers << " workers, number " << i;
    }
}

// The reliability function's double loop: its result widens keeping its class count (the
// function's extremes lie between the points the range is estimated from), and the surface,
// the probability of failure and the values left behind are those of one loop.
TEST_F(RunWorkersTest, TheReliabilityFunctionGivesTheSameNumbersForAnyNumberOfWorkers)
{
    runWindows.fsGridCell = [](int row, int col) {
        return row != 1 ? QString() : col == 1 ? QStringLiteral("FS") : col == 2 ? QStringLiteral("sin(Z*S)*3+Z-S") : QString();
    };
    const auto run = [&](bool chunked, int workers) {
        ResetProjectData();
        ResetRunState();
        dialogs.asked.clear();
        dialogs.defaultMessageAnswer = 1;
        ProjectData& p = Project();
        const int counts[] = {0, 120, 90};
        for (int r = 1; r <= 2; ++r) {
            const int n = counts[r];
            p.PolePromFS[r][1] = r == 1 ? QStringLiteral("Z") : QStringLiteral("S");
            p.PolePromFS[r][2] = QStringLiteral("Histogram");
            p.PolePromFS[r][3] = p.PolePromFS[r][1] + QStringLiteral(".dis");
            tPolePP& para = p.PoleParaFS[r];
            para[1] = n;
            para[2] = -1 + r;
            para[3] = para[2] + (n - 1) * 0.05;
            para[4] = para[3] - para[2];
            para[5] = 0.05;
            para[6] = 100;
            p.PoleHistFS[r].clear();
            for (int i = 1; i <= n; ++i)
                p.PoleHistFS[r][i] = (i * 3 + r) % 11 == 0 ? 0.0 : 0.01 + 0.001 * ((i * 7 + r) % 5);
        }
        RunChunked() = chunked;
        RunWorkersSetting() = workers;
        RunChunkEvaluations() = 300;
        RunFunSpoClick();
        EXPECT_TRUE(messages().empty());
        EXPECT_TRUE(p.VyslHistFS);
        RunOutcome out;
        out.completed = p.VyslHistFS;
        for (int k = 1; k <= MaxTridy; ++k) {
            out.sums.push_back(p.PoleVyslFS[k]);
            out.sums.push_back(p.PoleVyslFSZal[k]);
        }
        out.sums.push_back(RunGlobals().pf0);
        for (int i = 1; i < p.Pole3D.Rows(); ++i)
            for (int j = 1; j < p.Pole3D.Cols(); ++j)
                out.exact.push_back(double(p.Pole3D(i, j)));
        for (int e = 1; e <= 7; ++e) {
            out.exact.push_back(p.PoleParaVyslFS[e]);
            out.exact.push_back(p.PoleParaVyslFSZal[e]);
        }
        for (double x : {p.PoleE[1], p.PoleE[2], p.PPravd[1], p.PPravd[2], RunGlobals().Hodnota})
            out.exact.push_back(x);
        out.errors = p.BylaKalkChyba;
        return out;
    };
    const RunOutcome loop = run(false, 1);
    EXPECT_NE(Project().PoleParaVyslFSZal[5], 0);  // it did widen
    EXPECT_TRUE(SameRuns(loop, run(true, 1), 1e-12)) << "one worker against one loop";
    const RunOutcome one = run(true, 1);
    for (const int workers : kWorkerCounts)
        EXPECT_TRUE(SameRuns(one, run(true, workers), 0)) << workers << " workers";
}

// Errors in many chunks: the RUN stops at the first in the order of the combinations, with
// its one message, and keeps what the one loop keeps before it.
TEST_F(RunWorkersTest, AnEvaluatorErrorStopsEveryWorkerWithOneMessage)
{
    WorkerCase c = WorkerCases()[0];
    c.build = [] {
        WorkerInput(1, QStringLiteral("A"), 12, -1, 0.5);
        WorkerInput(2, QStringLiteral("B"), 9, 0.5, 0.25);
        WorkerInput(3, QStringLiteral("C"), 7, -2, 1);
        SetModel(1, QStringLiteral("Y1"), QStringLiteral("A*B-C"));
        SetModel(2, QStringLiteral("Y2"), QStringLiteral("sqrt(Y1+2)"));
    };
    const RunOutcome loop = Run(c, false, 1);
    ASSERT_FALSE(loop.completed);
    ASSERT_EQ(loop.messages.size(), 1);
    EXPECT_TRUE(loop.messages[0].contains(TextCis(362)));
    for (const int workers : kWorkerCounts)
        EXPECT_TRUE(SameRuns(loop, Run(c, true, workers), 1e-12)) << workers << " workers";
}

// A break stops every worker: the calculation returns without a result and without a
// message, the progress window is hidden and the main window enabled again.
TEST_F(RunWorkersTest, ABreakStopsEveryWorker)
{
    for (int v = 1; v <= 6; ++v)
        WorkerInput(v, QStringLiteral("V%1").arg(v), 40, 0.5 * v, 0.1);
    SetModel(1, QStringLiteral("Z"), QStringLiteral("V1*V2-V3+V4*V5-V6"));
    ASSERT_TRUE(runtest::PrepareRunTables());
    ProjectData& p = Project();
    p.PoleParaVysl[1][1] = 256;
    p.PoleParaVysl[1][2] = -20;
    p.PoleParaVysl[1][5] = 0.2;
    runWindows.record.fileGrid[1][3] = QStringLiteral("4096000000");
    RunWorkersSetting() = 4;
    RunPacing().continueLongRun = [](const QString&) { return true; };
    // 4 x 10^9 combinations: far more than the time the first service comes after.
    runWindows.processMessages = [] { Project().Preruseni = true; };

    EXPECT_FALSE(CommitResult(ResModel(p.PoleHist, 1, 0, 6)));

    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(p.AktRowM, 1);
    EXPECT_FALSE(runWindows.progressVisible());
    ASSERT_FALSE(runWindows.record.enabled.empty());
    EXPECT_EQ(runWindows.record.enabled.back(), std::make_pair(EngineControl::MainWindow, true));
}

// A break stops every worker before its next evaluation, wherever it is in its chunk: once
// the stop could be seen, a worker evaluates at most what it had ticked for already (one
// combination, or the column of the last level that is ticked before it is evaluated).
TEST(RunPool, ABreakStopsEveryWorkerBeforeItsNextEvaluation)
{
    for (const int workers : {2, 8, 13}) {
        for (const int column : {1, 40}) {
            SCOPED_TRACE(testing::Message() << workers << " workers, columns of " << column);
            ChunkSignals chunkSignals(workers);
            std::vector<std::unique_ptr<RunProgress>> pacing;
            for (int w = 0; w < workers; ++w) {
                pacing.push_back(std::make_unique<RunProgress>());
                pacing.back()->beginWorker(chunkSignals, w);
            }
            // Per worker: evaluations made while the stop was already set, and whether it
            // ran at all.
            std::vector<std::int64_t> late(std::size_t(workers), 0);
            std::vector<char> ran(std::size_t(workers), 0);
            ChunkCalculation calc;
            calc.chunks = 4 * workers;
            calc.layout = {0.0};
            calc.serviceIntervalMs = 1;
            calc.compute = [&](int w, int index, const std::vector<double>& start) {
                RunProgress& pace = *pacing[std::size_t(w)];
                pace.beginChunk(index);
                auto outcome = std::make_unique<ChunkOutcome>();
                outcome->endLayout = start;
                ran[std::size_t(w)] = 1;
                // Far more than the break lets any chunk do.
                for (std::int64_t k = 0; k < (std::int64_t(1) << 40); k += column) {
                    const int go = column == 1 ? (pace.tick() ? 0 : 1) : pace.ticks(column);
                    const bool stopSet = chunkSignals.stopRequested();
                    if (go < column) {
                        outcome->end = ChunkOutcome::End::Stopped;
                        break;
                    }
                    if (stopSet)
                        late[std::size_t(w)] += go;
                }
                outcome->evaluations = pace.endChunk();
                return outcome;
            };
            calc.add = [](int, ChunkOutcome& outcome) { return outcome.end == ChunkOutcome::End::Completed; };
            // The break, once the workers have counted some evaluations.
            calc.serve = [](std::int64_t evaluations) { return evaluations >= 100000; };
            RunChunks(calc, chunkSignals, workers);
            EXPECT_TRUE(chunkSignals.stopRequested());
            EXPECT_TRUE(std::any_of(ran.begin(), ran.end(), [](char r) { return r != 0; }));
            for (int w = 0; w < workers; ++w)
                EXPECT_LE(late[std::size_t(w)], column) << "worker " << w;
        }
    }
}

// The calling thread counts the workers' evaluations in steps of any size: the progress
// chunks, the steps shown and the gauge are those of as many ticks, and evaluations counted
// twice (a chunk computed again) are taken back at the end, also where no chunk ends at all
// (one chunk of all the steps, as the part worker has for small parts: no steps shown).
TEST(RunProgress, AdvanceCountsLikeTicks)
{
    testsupport::RunWindowsRecorder runWindows;
    struct Case {
        std::int64_t steps;
        bool oneChunk;
    } const cases[] = {{50, false}, {5000, false}, {2000000, false}, {5000, true}};
    for (const auto [steps, oneChunk] : cases) {
        SCOPED_TRACE(testing::Message() << steps << (oneChunk ? " in one chunk" : ""));
        if (oneChunk)
            RunPacing().chunkCount = [](std::int64_t) { return std::int64_t(1); };
        RunProgress ticked;
        ticked.begin(steps, false, false, QStringLiteral("100"), QString());
        for (std::int64_t i = 0; i < steps; ++i)
            ASSERT_FALSE(ticked.tick());
        ticked.finish();
        RunProgress advanced;
        advanced.begin(steps, false, false, QStringLiteral("100"), QString());
        for (std::int64_t done = 0; done < steps;) {
            const std::int64_t n = std::min(steps - done, 1 + done % 977);
            ASSERT_FALSE(advanced.advance(n));
            done += n;
        }
        advanced.finish();
        RunProgress twice;
        twice.begin(steps, false, false, QStringLiteral("100"), QString());
        ASSERT_FALSE(twice.advance(steps + steps / 3));
        twice.settle(steps);
        twice.finish();
        for (const RunProgress* other : {&advanced, &twice}) {
            EXPECT_EQ(other->chunks(), ticked.chunks());
            EXPECT_EQ(other->gaugePosition(), ticked.gaugePosition());
            EXPECT_EQ(other->gaugeMax(), ticked.gaugeMax());
            EXPECT_EQ(other->processedStepsText(), ticked.processedStepsText());
        }
        EXPECT_EQ(ticked.processedStepsText().isEmpty(), oneChunk);
        RunPacing().chunkCount = nullptr;
    }
}

// Counts that arrive in a batch some milliseconds after the start: each chunk ends at its
// share of that time, so 5 * 10^11 combinations (5 * 10^7 chunks) going at 10^9 in a few
// milliseconds are not taken for a calculation of more than a day, as a first chunk of
// all those milliseconds would be.
TEST_F(RunWorkersTest, ABatchOfCountsEstimatesFromItsRate)
{
    RunProgress progress;
    progress.begin(500000000000LL, false, false, QStringLiteral("500000000000"), QString());
    QThread::msleep(5);
    EXPECT_FALSE(progress.advance(1000000000));
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(progress.chunks(), 1000000000 / 10001);
}

// The pool alone: a "layout" that grows at every third chunk. Each chunk added starts from
// what the chunk before it left, the chunks come in order, and a failed chunk is the last.
TEST(RunPool, ChunksAreAddedInOrderFromTheLayoutsBeforeThem)
{
    for (const int workers : kWorkerCounts) {
        for (const int failing : {-1, 17}) {
            SCOPED_TRACE(testing::Message() << workers << " workers, failing " << failing);
            ChunkSignals chunkSignals(workers);
            ChunkCalculation calc;
            calc.chunks = 40;
            calc.layout = {0.0};
            std::mutex guard;
            std::vector<int> added;
            std::vector<double> left = calc.layout;
            calc.compute = [&](int, int index, const std::vector<double>& start) {
                auto outcome = std::make_unique<ChunkOutcome>();
                // Uneven work, so that the workers finish out of order.
                volatile double spin = 0;
                for (int k = 0; k < (index % 5) * 20000; ++k)
                    spin = spin + 1;
                outcome->endLayout = {start[0] + (index % 3 == 0 ? 1 : 0)};
                outcome->evaluations = 1;
                if (index == failing)
                    outcome->end = ChunkOutcome::End::Failed;
                return outcome;
            };
            calc.add = [&](int index, ChunkOutcome& outcome) {
                std::lock_guard lock(guard);
                EXPECT_EQ(outcome.startLayout, left) << index;
                added.push_back(index);
                left = outcome.endLayout;
                return outcome.end == ChunkOutcome::End::Completed;
            };
            calc.serve = [](std::int64_t) { return false; };
            RunChunks(calc, chunkSignals, workers);
            const int count = failing < 0 ? calc.chunks : failing + 1;
            ASSERT_EQ(int(added.size()), count);
            for (int i = 0; i < count; ++i)
                EXPECT_EQ(added[std::size_t(i)], i);
            EXPECT_EQ(left[0], (count + 2) / 3);
        }
    }
}

// Chunks that may be added on a worker are added there, the others on the calling thread,
// all in order from the layouts before them (the layouts grow, so some chunks start from a
// wrong guess and are computed again). Each worker's `begin` runs on its thread before its
// first chunk and its `end` after its last, also when a `begin` throws: the exception ends
// the calculation and comes out on the calling thread.
TEST(RunPool, ChunksOfNumbersAreAddedOnTheWorkersInOrder)
{
    // A chunk whose adding would show something: the calling thread's to add.
    struct Outcome : ChunkOutcome {
        bool shows = false;
    };
    for (const int workers : kWorkerCounts) {
        for (const bool throwing : {false, true}) {
            SCOPED_TRACE(testing::Message() << workers << " workers" << (throwing ? ", a begin throwing" : ""));
            const std::thread::id caller = std::this_thread::get_id();
            ChunkSignals chunkSignals(workers);
            ChunkCalculation calc;
            calc.chunks = 60;
            calc.layout = {0.0};
            std::mutex guard;
            std::vector<int> added;
            std::vector<double> left = calc.layout;
            int shownOnAWorker = 0;
            int numbersOnAWorker = 0;
            struct Worker {
                int begins = 0, ends = 0, chunksOutside = 0;
                std::thread::id thread;
                bool moved = false;  // called on another thread than its begin's
            };
            std::vector<Worker> seen(static_cast<std::size_t>(workers));
            const int thrower = throwing ? std::min(1, workers - 1) : -1;
            calc.begin = [&](int w) {
                std::lock_guard lock(guard);
                Worker& s = seen[std::size_t(w)];
                ++s.begins;
                s.thread = std::this_thread::get_id();
                if (w == thrower)
                    throw std::runtime_error("no engine");
            };
            calc.end = [&](int w) {
                std::lock_guard lock(guard);
                Worker& s = seen[std::size_t(w)];
                ++s.ends;
                s.moved = s.moved || s.thread != std::this_thread::get_id();
            };
            calc.compute = [&](int w, int index, const std::vector<double>& start) {
                {
                    std::lock_guard lock(guard);
                    Worker& s = seen[std::size_t(w)];
                    s.chunksOutside += s.begins == 0 || s.ends != 0 ? 1 : 0;
                    s.moved = s.moved || s.thread != std::this_thread::get_id();
                }
                auto outcome = std::make_unique<Outcome>();
                volatile double spin = 0;
                for (int k = 0; k < (index % 7) * 15000; ++k)
                    spin = spin + 1;
                outcome->endLayout = {start[0] + (index % 4 == 0 ? 1 : 0)};
                outcome->evaluations = 1;
                outcome->shows = index % 5 == 2;
                return outcome;
            };
            calc.addsOnWorker = [](const ChunkOutcome& outcome) { return !static_cast<const Outcome&>(outcome).shows; };
            calc.add = [&](int index, ChunkOutcome& outcome) {
                std::lock_guard lock(guard);
                EXPECT_EQ(outcome.startLayout, left) << index;
                added.push_back(index);
                left = outcome.endLayout;
                if (std::this_thread::get_id() != caller)
                    ++(static_cast<Outcome&>(outcome).shows ? shownOnAWorker : numbersOnAWorker);
                return true;
            };
            calc.serve = [](std::int64_t) { return false; };
            if (throwing) {
                EXPECT_THROW(RunChunks(calc, chunkSignals, workers), std::runtime_error);
            } else {
                RunChunks(calc, chunkSignals, workers);
                ASSERT_EQ(int(added.size()), calc.chunks);
                EXPECT_EQ(left[0], (calc.chunks + 3) / 4);
                // The first chunk at least: its worker finds it next in order.
                if (workers > 1)
                    EXPECT_GT(numbersOnAWorker, 0);
            }
            for (std::size_t i = 0; i < added.size(); ++i)
                EXPECT_EQ(added[i], int(i));
            EXPECT_EQ(shownOnAWorker, 0);
            for (int w = 0; w < workers; ++w) {
                const Worker& s = seen[std::size_t(w)];
                SCOPED_TRACE(testing::Message() << "worker " << w);
                EXPECT_EQ(s.begins, 1);
                EXPECT_EQ(s.ends, 1);
                EXPECT_EQ(s.chunksOutside, 0);
                EXPECT_FALSE(s.moved);
            }
        }
    }
}

}  // namespace
