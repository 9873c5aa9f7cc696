// A RUN through a model library's "Fx": the same numbers as the built-in evaluator, and a
// floating-point fault inside "Fx" stops the RUN with one message naming the model.
#include "engine/RunChecks.h"
#include "engine/RunCombination.h"

#include "core/Catalogue.h"
#include "support/TestSupport.h"
#include "test_run_support.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <bit>
#include <cstdint>
#include <memory>

namespace {

using runtest::SetModel;
using runtest::SetVariable;

const char* kFxSource = R"(#include <cstddef>
extern "C" double Fx(int model, const double* P, std::ptrdiff_t high)
{
    switch (model) {
    case 1: return P[0] - P[1];
    case 2: return P[0] / (P[1] - 2.0);
    default: return high;
    }
}
)";

// Four models over X, Y and W. Model 2 reads the slots of models 1 (this combination),
// 2 and 3 (the previous one); model 4 divides by W - 1.5 where X > 1.
const char* kMixSource = R"(#include <cstddef>
extern "C" double Fx(int model, const double* P, std::ptrdiff_t)
{
    switch (model) {
    case 1: return P[0] * P[1] - P[2];
    case 2: return P[0] - 0.5 * P[11] + 0.25 * P[12] + 0.125 * P[13];
    case 3: return P[11] * P[2] - P[1] / 3.0;
    case 4: return P[0] > 1.0 ? 1.0 / (P[2] - 1.5) : P[1] - P[2];
    }
    return 0;
}
)";

struct BuiltLibrary {
    QTemporaryDir dir;
    QString path;
    QString mixPath;
    QString skip;
};
std::unique_ptr<BuiltLibrary> library;

class RunLibraryTest : public runtest::RunTest {
protected:
    static void SetUpTestSuite()
    {
        library = std::make_unique<BuiltLibrary>();
        const QString cxx = QStandardPaths::findExecutable(QStringLiteral("c++"));
        if (cxx.isEmpty()) {
            library->skip = QStringLiteral("no C++ compiler (c++) on PATH");
            return;
        }
        library->path = library->dir.filePath(QStringLiteral("libfx.so"));
        library->mixPath = library->dir.filePath(QStringLiteral("libmix.so"));
        const std::pair<const char*, QString> builds[] = {{kFxSource, library->path}, {kMixSource, library->mixPath}};
        for (const auto& [text, target] : builds) {
            const QString source = target + QStringLiteral(".cpp");
            testsupport::writeFile(source, text);
            QProcess compiler;
            compiler.start(cxx, {QStringLiteral("-shared"), QStringLiteral("-fPIC"), QStringLiteral("-O1"),
                                 QStringLiteral("-o"), target, source});
            if (!compiler.waitForFinished(120000) || compiler.exitCode() != 0)
                library->skip = QStringLiteral("the test library did not build");
        }
    }
    static void TearDownTestSuite() { library.reset(); }

    void SetUp() override
    {
        RunTest::SetUp();
        if (!library->skip.isEmpty())
            GTEST_SKIP() << library->skip.toStdString();
        SetVariable(1, QStringLiteral("X"), 1, 1, {0.5, 0.5});
        SetVariable(2, QStringLiteral("Y"), 0, 2, {0.25, 0.75});
        Project().MyNazevDLL = library->path;
        Engine().record.fileGrid[1][2] = QStringLiteral("libfx.so");
        Engine().options.libraryMode = true;
        dialogs.defaultMessageAnswer = 1;
    }
};

TEST_F(RunLibraryTest, TheLibraryRunGivesTheEvaluatorsNumbers)
{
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
    EXPECT_EQ(Engine().record.charts.size(), 1);
}

TEST_F(RunLibraryTest, AFaultInsideFxStopsTheRunWithOneMessage)
{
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

    EXPECT_FALSE(ResModel(p.PoleHist, 2, 0, 2));

    const auto shown = messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, TextCis(3));
    EXPECT_TRUE(shown[0].text.startsWith(TextCis(124)));
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("Q = X/(Y-2)")));
    EXPECT_TRUE(shown[0].text.endsWith(TextCis(125))) << shown[0].text.toStdString();
}

TEST_F(RunLibraryTest, AMissingLibraryIsReportedWithItsPath)
{
    SetModel(1, QStringLiteral("Z"), QStringLiteral("X-Y"));
    Project().MyNazevDLL = library->dir.filePath(QStringLiteral("libnothere.so"));
    EXPECT_FALSE(ResModel(Project().PoleHist, 1, 0, 2));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("libnothere.so")));
    EXPECT_EQ(Engine().record.progressShows, 0);
}

// The last level called at once and one combination at a time give the same numbers to
// the last bit, stop at the same combination and say the same.
struct LibraryOutcome {
    bool completed = false;
    std::vector<double> numbers;
    int aktRowM = 0;
    QStringList messages;
};

class LibraryRouteTest : public RunLibraryTest {
protected:
    void TearDown() override
    {
        RunHoisting() = true;
        RunLibraryTest::TearDown();
    }

    // Four models over X, Y, W (W with a class of zero probability), narrow result layouts
    // that widen on the way; `wFirst` 1.25 puts the division by zero in W's loop.
    LibraryOutcome Run(bool atOnce, double wFirst, int breakAtService)
    {
        ResetProjectData();
        ResetEngineHooks();
        ResetRunState();
        dialogs.asked.clear();
        dialogs.defaultMessageAnswer = 1;
        SetVariable(1, QStringLiteral("X"), 0.5, 0.25, {0.125, 0.25, 0.25, 0.25, 0.125});
        SetVariable(2, QStringLiteral("Y"), -1, 0.75, {0.5, 0.25, 0.25});
        SetVariable(3, QStringLiteral("W"), wFirst, 0.25, {0.0625, 0.125, 0, 0.25, 0.3125, 0.25});
        const char* names[] = {"A", "B", "C", "D"};
        for (int m = 1; m <= 4; ++m)
            SetModel(m, QString::fromLatin1(names[m - 1]), QStringLiteral("Fx"));
        ProjectData& p = Project();
        p.MyNazevDLL = library->mixPath;
        Engine().record.fileGrid[1][2] = QStringLiteral("libmix.so");
        Engine().options.libraryMode = true;
        StepCounts counts;
        EXPECT_TRUE(PripravPromenne(counts));
        p.SkutPocSim = counts.SkutPocSim;
        for (int m = 1; m <= 4; ++m) {
            p.PoleE[11 + m] = 0.25 * m;
            tPolePP& para = p.PoleParaVysl[m];
            para[1] = 4;
            para[2] = -0.5;
            para[3] = 0.25;
            para[5] = 0.25;
            para[7] = 3;
        }
        if (breakAtService > 0) {
            RunPacing().serviceIntervalMs = 0;
            RunPacing().evaluationsPerClockRead = 1;
            Engine().processMessages = [breakAtService, services = 0]() mutable {
                if (++services == breakAtService)
                    Project().Preruseni = true;
            };
        }
        RunHoisting() = atOnce;
        LibraryOutcome out;
        out.completed = ResModel(p.PoleHist, 4, 0, 3);
        for (int m = 1; m <= 4; ++m) {
            for (int e = 1; e <= 7; ++e)
                out.numbers.push_back(p.PoleParaVysl[m][e]);
            for (int k = 1; k <= MaxTridy; ++k)
                out.numbers.push_back(p.PoleVysl[m][k]);
        }
        const RunState& run = RunGlobals();
        for (double x : {run.pf0, run.Kvantil_od_2L, run.Hodnota, p.Kvantil_od_1})
            out.numbers.push_back(x);
        for (int i = 1; i <= MaxVelicin; ++i)
            out.numbers.push_back(p.PoleE[i]);
        for (int v = 1; v <= 11; ++v)
            out.numbers.push_back(p.PPravd[v]);
        out.aktRowM = p.AktRowM;
        for (const auto& m : messages())
            out.messages << m.text;
        RunPacing() = RunPacingSettings{};
        return out;
    }
};

TEST_F(LibraryRouteTest, TheLastLevelAtOnceMatchesOneCombinationAtATime)
{
    const struct {
        const char* name;
        double wFirst;
        int breakAtService;
        bool completes;
    } cases[] = {
        {"clean", 0.0, 0, true},
        {"division by zero in the last loop", 1.25, 0, false},
        {"break in the middle of a last loop", 0.0, 40, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LibraryOutcome plain = Run(false, c.wFirst, c.breakAtService);
        const LibraryOutcome atOnce = Run(true, c.wFirst, c.breakAtService);
        EXPECT_EQ(plain.completed, c.completes);
        EXPECT_EQ(atOnce.completed, plain.completed);
        EXPECT_EQ(atOnce.aktRowM, plain.aktRowM);
        EXPECT_EQ(atOnce.messages, plain.messages);
        ASSERT_EQ(atOnce.numbers.size(), plain.numbers.size());
        for (std::size_t i = 0; i < plain.numbers.size(); ++i)
            ASSERT_EQ(std::bit_cast<std::uint64_t>(atOnce.numbers[i]), std::bit_cast<std::uint64_t>(plain.numbers[i]))
                << "number " << i << ": " << atOnce.numbers[i] << ", plain " << plain.numbers[i];
    }
}

}  // namespace
