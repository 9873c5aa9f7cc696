// A RUN through a model library's "Fx": the same numbers as the built-in evaluator, and a
// floating-point fault inside "Fx" stops the RUN with one message naming the model that
// raised it, however many workers compute it. A library keeps its own state: each worker
// calls a private copy, or the RUN goes on one worker.
#include "engine/RunChecks.h"
#include "engine/RunCombination.h"
#include "engine/RunPool.h"
#include "platform/dynlib/DynLib.h"

#include "core/Catalogue.h"
#include "support/TestSupport.h"
#include "test_run_support.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>

namespace {

using runtest::SetModel;
using runtest::SetVariable;

const char* kFxSource = R"(#include <cstddef>
extern "C" double Fx(int model, const double* P, std::ptrdiff_t high)
{
    switch (model) {
    case 1:
        if (P[0] > 6) {
            // A fault that leaves a finite value.
            volatile double zero = 0;
            volatile double r = P[0] / zero;
            (void)r;
        }
        return P[0] - P[1];
    case 2: return P[0] / (P[1] - 2.0);
    default: return high;
    }
}
)";

// A library that counts its calls, with a second model whose value is the count: two
// threads in one loaded library at once would lose counts (and are caught in the act).
const char* kCountingSource = R"(#include <cmath>
#include <cstddef>
static long calls = 0;
static volatile int inside = 0;
extern "C" long Calls() { return calls; }
extern "C" double Fx(int model, const double* P, std::ptrdiff_t)
{
    if (inside++ != 0) {
        --inside;
        return std::nan("");
    }
    ++calls;
    const double value = model == 1 ? P[0] * P[1] - P[2] : double(calls % 5);
    --inside;
    return value;
}
)";

struct BuiltLibrary {
    QTemporaryDir dir;
    QString path;
    bool tried = false;
    QString skip;
};
std::unique_ptr<BuiltLibrary> library;
std::unique_ptr<BuiltLibrary> counting;

// A library is built on the first test that runs it, so that a test alone in its process
// that needs none builds none. Empty when built, else why not.
QString BuildLibrary(BuiltLibrary& built, const char* code)
{
    if (built.tried)
        return built.skip;
    built.tried = true;
    const QString cxx = QStandardPaths::findExecutable(QStringLiteral("c++"));
    if (cxx.isEmpty()) {
        built.skip = QStringLiteral("no C++ compiler (c++) on PATH");
        return built.skip;
    }
    const QString source = built.dir.filePath(QStringLiteral("fx.cpp"));
    testsupport::writeFile(source, code);
    QProcess compiler;
    compiler.start(cxx, {QStringLiteral("-shared"), QStringLiteral("-fPIC"), QStringLiteral("-O1"),
                         QStringLiteral("-o"), built.path, source});
    if (!compiler.waitForFinished(120000) || compiler.exitCode() != 0)
        built.skip = QStringLiteral("the test library did not build");
    return built.skip;
}

QString BuildLibrary() { return BuildLibrary(*library, kFxSource); }

class RunLibraryTest : public runtest::RunTest {
protected:
    static void SetUpTestSuite()
    {
        library = std::make_unique<BuiltLibrary>();
        library->path = library->dir.filePath(QStringLiteral("libfx.so"));
        counting = std::make_unique<BuiltLibrary>();
        counting->path = counting->dir.filePath(QStringLiteral("libcounting.so"));
    }
    static void TearDownTestSuite()
    {
        library.reset();
        counting.reset();
    }
    void TearDown() override
    {
        ResetRunPoolSettings();
        RunTest::TearDown();
    }

    void SetUp() override
    {
        RunTest::SetUp();
        SetVariable(1, QStringLiteral("X"), 1, 1, {0.5, 0.5});
        SetVariable(2, QStringLiteral("Y"), 0, 2, {0.25, 0.75});
        Project().MyNazevDLL = library->path;
        runWindows.record.fileGrid[1][2] = QStringLiteral("libfx.so");
        runWindows.options.libraryMode = true;
        dialogs.defaultMessageAnswer = 1;
    }
};

TEST_F(RunLibraryTest, TheLibraryRunGivesTheEvaluatorsNumbers)
{
    if (const QString skip = BuildLibrary(); !skip.isEmpty())
        GTEST_SKIP() << skip.toStdString();
    SetModel(1, QStringLiteral("Z"), QStringLiteral("X-Y"));
    RunModeluClick();
    ASSERT_TRUE(messages().empty()) << messages()[0].text.toStdString();
    const ProjectData& p = Project();
    EXPECT_EQ(p.PoleParaVysl[1][1], 257);
    EXPECT_DOUBLE_EQ(p.PoleVysl[1][1], 0.375);
    EXPECT_DOUBLE_EQ(p.PoleVysl[1][86], 0.375);
    EXPECT_DOUBLE_EQ(p.PoleVysl[1][172], 0.125);
    EXPECT_DOUBLE_EQ(p.PoleVysl[1][257], 0.125);
    EXPECT_DOUBLE_EQ(RunGlobals().pf0, 0.5625);
    EXPECT_EQ(runWindows.record.charts.size(), 1);
}

TEST_F(RunLibraryTest, AFaultInsideFxStopsTheRunWithOneMessage)
{
    if (const QString skip = BuildLibrary(); !skip.isEmpty())
        GTEST_SKIP() << skip.toStdString();
    SetModel(1, QStringLiteral("A"), QStringLiteral("X-Y"));
    SetModel(2, QStringLiteral("Q"), QStringLiteral("X/(Y-2)"));
    ProjectData& p = Project();
    StepCounts counts;
    ASSERT_TRUE(PripravPromenne(counts));
    p.SkutPocSim = counts.SkutPocSim;
    for (int m = 1; m <= 2; ++m) {
        p.PoleParaVysl[m][1] = 10;
        p.PoleParaVysl[m][2] = -5;
        p.PoleParaVysl[m][5] = 1;
        p.PoleParaVysl[m][7] = 2;
    }

    EXPECT_FALSE(CommitResult(ResModel(p.PoleHist, 2, 0, 2)));

    const auto shown = messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, TextCis(3));
    EXPECT_TRUE(shown[0].text.startsWith(TextCis(124)));
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("Q = X/(Y-2)")));
    EXPECT_TRUE(shown[0].text.endsWith(TextCis(125))) << shown[0].text.toStdString();
}

// A fault that still gives a finite value, raised by the first of two models: the message
// names that model, not the last one evaluated.
TEST_F(RunLibraryTest, AFaultWithAFiniteValueNamesTheModelThatRaisedIt)
{
    if (const QString skip = BuildLibrary(); !skip.isEmpty())
        GTEST_SKIP() << skip.toStdString();
    SetVariable(1, QStringLiteral("X"), 7, 1, {0.5, 0.5});
    SetModel(1, QStringLiteral("A"), QStringLiteral("X-Y"));
    SetModel(2, QStringLiteral("Q"), QStringLiteral("X/(Y-2)"));
    ProjectData& p = Project();
    StepCounts counts;
    ASSERT_TRUE(PripravPromenne(counts));
    p.SkutPocSim = counts.SkutPocSim;
    for (int m = 1; m <= 2; ++m) {
        p.PoleParaVysl[m][1] = 10;
        p.PoleParaVysl[m][2] = -5;
        p.PoleParaVysl[m][5] = 1;
        p.PoleParaVysl[m][7] = 2;
    }

    EXPECT_FALSE(CommitResult(ResModel(p.PoleHist, 2, 0, 2)));

    const auto shown = messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("A = X-Y"))) << shown[0].text.toStdString();
    EXPECT_TRUE(shown[0].text.endsWith(TextCis(125))) << shown[0].text.toStdString();
    EXPECT_EQ(p.AktRowM, 1);
}

// Faults at every combination from the 26th class of X on (A's, a fault that leaves a
// finite value), many chunks after the first: one message, the first fault's, for any
// number of workers.
TEST_F(RunLibraryTest, AFaultInsideFxStopsEveryWorkerWithOneMessage)
{
    if (const QString skip = BuildLibrary(); !skip.isEmpty())
        GTEST_SKIP() << skip.toStdString();
    QStringList first;
    for (const int workers : {1, 2, 8, 13}) {
        SCOPED_TRACE(workers);
        dialogs.asked.clear();
        std::vector<double> probs(40, 0.025);
        SetVariable(1, QStringLiteral("X"), 0, 0.25, probs);
        SetVariable(2, QStringLiteral("Y"), 4, 2, probs);
        SetModel(1, QStringLiteral("A"), QStringLiteral("X-Y"));
        SetModel(2, QStringLiteral("Q"), QStringLiteral("X/(Y-2)"));
        ProjectData& p = Project();
        ASSERT_TRUE(runtest::PrepareRunTables());
        for (int m = 1; m <= 2; ++m) {
            p.PoleParaVysl[m][1] = 100;
            p.PoleParaVysl[m][2] = -50;
            p.PoleParaVysl[m][5] = 1;
        }
        RunWorkersSetting() = workers;
        RunChunkEvaluations() = 20;

        EXPECT_FALSE(CommitResult(ResModel(p.PoleHist, 2, 0, 2)));

        QStringList shown;
        for (const auto& m : messages())
            shown << m.text;
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].contains(QStringLiteral("A = X-Y"))) << shown[0].toStdString();
        if (first.isEmpty())
            first = shown;
        EXPECT_EQ(shown, first);
    }
}

class CountingLibraryTest : public RunLibraryTest {
protected:
    void SetUp() override
    {
        RunLibraryTest::SetUp();
        if (const QString skip = BuildLibrary(*counting, kCountingSource); !skip.isEmpty())
            GTEST_SKIP() << skip.toStdString();
        // The library as the RUN would find it; the test reads its count through it.
        ASSERT_TRUE(original.Load(counting->path));
        calls = reinterpret_cast<long (*)()>(original.Resolve("Calls"));
        ASSERT_NE(calls, nullptr);
        std::vector<double> probs(30, 1.0 / 30);
        for (int v = 1; v <= 3; ++v)
            SetVariable(v, QStringLiteral("V%1").arg(v), 0.5 * v, 0.1, probs);
        SetModel(1, QStringLiteral("Z"), QStringLiteral("V1*V2-V3"));
        SetModel(2, QStringLiteral("N"), QStringLiteral("count"));
        Project().MyNazevDLL = counting->path;
        RunChunkEvaluations() = 500;
    }

    // The class combination of both models; their classes.
    std::vector<double> Run()
    {
        ProjectData& p = Project();
        p.PoleVysl.clear();
        EXPECT_TRUE(runtest::PrepareRunTables());
        for (int m = 1; m <= 2; ++m) {
            p.PoleParaVysl[m][1] = 64;
            p.PoleParaVysl[m][2] = m == 1 ? -1 : 0;
            p.PoleParaVysl[m][5] = m == 1 ? 0.1 : 1;
        }
        EXPECT_TRUE(CommitResult(ResModel(p.PoleHist, 2, 0, 3)));
        EXPECT_TRUE(messages().empty()) << messages()[0].text.toStdString();
        std::vector<double> out;
        for (int m = 1; m <= 2; ++m) {
            for (int e = 1; e <= 7; ++e)
                out.push_back(p.PoleParaVysl[m][e]);
            for (int k = 1; k <= MaxTridy; ++k)
                out.push_back(p.PoleVysl[m][k]);
        }
        return out;
    }

    static ::testing::AssertionResult Close(const std::vector<double>& a, const std::vector<double>& b)
    {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::fabs(a[i] - b[i]) > 1e-12 * std::max(std::fabs(a[i]), std::fabs(b[i])))
                return ::testing::AssertionFailure() << "number " << i << ": " << b[i] << " against " << a[i];
        return ::testing::AssertionSuccess();
    }

    static constexpr long kCombinations = 30 * 30 * 30;
    DynLib::Library original;
    long (*calls)() = nullptr;
};

// Each worker calls a copy of its own, loaded apart from a private folder that goes with
// the RUN: the library the RUN names is not called, and the model that does not count
// gives the same numbers for 1, 2, 8 and 13 workers, those of one loop within rounding.
TEST_F(CountingLibraryTest, EachWorkerCallsAPrivateCopyOfTheLibrary)
{
    QTemporaryDir temp;
    const QByteArray savedTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    // The counting model's classes depend on who counted; the other's do not.
    const auto plain = [](const std::vector<double>& all) {
        return std::vector<double>(all.begin(), all.begin() + 7 + MaxTridy);
    };
    RunChunked() = false;
    const long before = calls();
    const std::vector<double> loop = plain(Run());
    EXPECT_EQ(calls() - before, 2 * kCombinations);
    RunChunked() = true;
    RunWorkersSetting() = 1;
    const std::vector<double> one = plain(Run());
    EXPECT_TRUE(Close(loop, one));
    for (const int workers : {2, 8, 13}) {
        SCOPED_TRACE(workers);
        RunWorkersSetting() = workers;
        const long copied = calls();
        const std::vector<double> many = plain(Run());
        EXPECT_EQ(calls(), copied);
        for (std::size_t i = 0; i < one.size(); ++i)
            ASSERT_EQ(std::bit_cast<std::uint64_t>(many[i]), std::bit_cast<std::uint64_t>(one[i])) << i;
        EXPECT_TRUE(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    }
    if (savedTemp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", savedTemp);
}

// Without copies the RUN goes on one worker through the library it names, every
// combination once and in order, as one loop calls it: even the counting model agrees.
TEST_F(CountingLibraryTest, WithoutCopiesTheRunCallsTheLibraryOnOneWorkerInOrder)
{
    RunChunked() = false;
    const std::vector<double> loop = Run();
    RunChunked() = true;
    RunWorkersSetting() = 4;
    RunLibraryCopies() = false;
    const long before = calls();
    const std::vector<double> one = Run();
    EXPECT_EQ(calls() - before, 2 * kCombinations);
    EXPECT_TRUE(Close(loop, one));
}

TEST_F(RunLibraryTest, AMissingLibraryIsReportedWithItsPath)
{
    SetModel(1, QStringLiteral("Z"), QStringLiteral("X-Y"));
    Project().MyNazevDLL = library->dir.filePath(QStringLiteral("libnothere.so"));
    EXPECT_FALSE(CommitResult(ResModel(Project().PoleHist, 1, 0, 2)));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("libnothere.so")));
    EXPECT_EQ(runWindows.record.progressShows, 0);
}

}  // namespace
