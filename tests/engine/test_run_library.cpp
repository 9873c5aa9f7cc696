// A RUN through a model library's "Fx": the same numbers as the built-in evaluator, and a
// floating-point fault inside "Fx" stops the RUN with one message naming the model that
// raised it.
#include "engine/RunChecks.h"
#include "engine/RunCombination.h"

#include "core/Catalogue.h"
#include "support/TestSupport.h"
#include "test_run_support.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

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

struct BuiltLibrary {
    QTemporaryDir dir;
    QString path;
    bool tried = false;
    QString skip;
};
std::unique_ptr<BuiltLibrary> library;

// The library is built on the first test that runs it, so that a test alone in its process
// that needs none builds none. Empty when built, else why not.
QString BuildLibrary()
{
    if (library->tried)
        return library->skip;
    library->tried = true;
    const QString cxx = QStandardPaths::findExecutable(QStringLiteral("c++"));
    if (cxx.isEmpty()) {
        library->skip = QStringLiteral("no C++ compiler (c++) on PATH");
        return library->skip;
    }
    const QString source = library->dir.filePath(QStringLiteral("fx.cpp"));
    testsupport::writeFile(source, kFxSource);
    QProcess compiler;
    compiler.start(cxx, {QStringLiteral("-shared"), QStringLiteral("-fPIC"), QStringLiteral("-O1"),
                         QStringLiteral("-o"), library->path, source});
    if (!compiler.waitForFinished(120000) || compiler.exitCode() != 0)
        library->skip = QStringLiteral("the test library did not build");
    return library->skip;
}

class RunLibraryTest : public runtest::RunTest {
protected:
    static void SetUpTestSuite()
    {
        library = std::make_unique<BuiltLibrary>();
        library->path = library->dir.filePath(QStringLiteral("libfx.so"));
    }
    static void TearDownTestSuite() { library.reset(); }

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
