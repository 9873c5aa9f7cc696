// The class combination: a whole RUN worked by hand, widening in both directions, the
// break, the one-message stop on evaluator errors, the probability of failure, the
// evaluation levels and the progress chunks.
#include "engine/RunChecks.h"
#include "engine/RunCombination.h"
#include "engine/RunProgress.h"

#include "core/Catalogue.h"
#include "core/Journal.h"
#include "core/forms/TForm1.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "support/TestSupport.h"
#include "test_run_support.h"

#include <QThread>

#include <cmath>
#include <memory>
#include <numeric>
#include <utility>

namespace {

using runtest::SetModel;
using runtest::SetVariable;

class RunCombinationTest : public runtest::RunTest {
protected:
    // X: values 1, 2 with 0.5 each; Y: values 0, 2 with 0.25 and 0.75.
    void TwoSmallHistograms()
    {
        SetVariable(1, QStringLiteral("X"), 1, 1, {0.5, 0.5}, 1000);
        SetVariable(2, QStringLiteral("Y"), 0, 2, {0.25, 0.75}, 500);
    }

    // Prepares the tables the driver would and lays model 1 out as given, for a direct
    // call of ResModel.
    void PrepareDirect(int n, double first, double width)
    {
        ASSERT_TRUE(runtest::PrepareRunTables());
        ProjectData& p = Project();
        tPolePP& para = p.PoleParaVysl[1];
        para[1] = n;
        para[2] = first;
        para[3] = first + (n - 1) * width;
        para[5] = width;
    }

    // Evaluates model 1 = Expression over TwoSmallHistograms with the journal on: the class
    // combination alone (Direct), else the whole RUN with its estimate. Gives the journal.
    QString EvaluateWithJournal(const QString& Expression, bool Direct)
    {
        ResetProjectData();
        testsupport::TempHome home;
        auto window = std::make_unique<TForm1>(nullptr);
        Form1 = window.get();
        Form1->Journal->SetChecked(true);
        SetJournalFolder(home.path());
        ZahajJournal();
        TwoSmallHistograms();
        SetModel(1, QStringLiteral("Z"), Expression);
        Form1->StrGrModel->SetCells(1, 1, QStringLiteral("Z"));
        dialogs.defaultMessageAnswer = 1;
        if (Direct) {
            PrepareDirect(8, -2, 1);
            directResult = CommitResult(ResModel(Project().PoleHist, 1, 0, 2));
        } else {
            RunModeluClick();
        }
        ZavriJournal();
        Form1 = nullptr;
        return QString::fromUtf8(testsupport::readFile(home.file(QStringLiteral("Journal.txt"))));
    }
    bool directResult = false;

    static std::vector<double> Classes(int m, int count)
    {
        std::vector<double> out;
        for (int i = 1; i <= count; ++i)
            out.push_back(Project().PoleVysl[m][i]);
        return out;
    }
};

TEST_F(RunCombinationTest, TwoHistogramsGiveTheResultAndFailureProbabilityWorkedByHand)
{
    TwoSmallHistograms();
    SetModel(1, QStringLiteral("Z"), QStringLiteral("X-Y"));
    runWindows.record.fileGrid[1][0] = QStringLiteral("Most.dAN");

    RunModeluClick();

    ProjectData& p = Project();
    EXPECT_TRUE(messages().empty());
    // Estimate -1..2 over 256 classes of width 3/256; the maximum 2 widens by one class.
    const tPolePP& para = p.PoleParaVysl[1];
    ASSERT_EQ(para[1], 257);
    EXPECT_DOUBLE_EQ(para[2], -1);
    EXPECT_DOUBLE_EQ(para[5], 3.0 / 256);
    EXPECT_DOUBLE_EQ(para[3], -1 + 257 * 3.0 / 256);  // one class beyond the last, whose value is 2
    EXPECT_DOUBLE_EQ(para[4], para[3] - para[2]);
    EXPECT_EQ(para[7], 2);
    // Z = -1 (p 0.375), 0 (0.375), 1 (0.125), 2 (0.125) in classes 1, 86, 172, 257.
    EXPECT_DOUBLE_EQ(p.PoleVysl[1][1], 0.375);
    EXPECT_DOUBLE_EQ(p.PoleVysl[1][86], 0.375);
    EXPECT_DOUBLE_EQ(p.PoleVysl[1][172], 0.125);
    EXPECT_DOUBLE_EQ(p.PoleVysl[1][257], 0.125);
    double sum = 0;
    for (int i = 1; i <= 257; ++i)
        sum += p.PoleVysl[1][i];
    EXPECT_DOUBLE_EQ(sum, 1.0);
    // Below 0 all of it, at 0 half of it.
    EXPECT_DOUBLE_EQ(RunGlobals().pf0, 0.375 + 0.375 / 2);
    EXPECT_DOUBLE_EQ(para[6], 8);  // 1 / smallest class probability
    // Presented and proposed for saving.
    EXPECT_EQ(runWindows.record.fileGrid[1][1], QStringLiteral("Most.Vys"));
    ASSERT_EQ(runWindows.record.charts.size(), 1);
    EXPECT_TRUE(runWindows.record.charts[0].startsWith(QStringLiteral("1|") + TextCis(147) + QStringLiteral("|Z = X-Y|")));
    EXPECT_TRUE(p.VyslHist);
    EXPECT_TRUE(p.TiskZpravy);
    EXPECT_EQ(p.AktRowM, 1);
    EXPECT_TRUE(runWindows.record.fileGrid[1][3].startsWith(QStringLiteral("RUN : ")));
}

TEST_F(RunCombinationTest, FailureProbabilityOnlyDuringTheRunAndForIntervalClasses)
{
    struct Case {
        const char* what;
        bool duringRun;
        bool pointClasses;
        double pf0;
    } const cases[] = {
        {"accumulated during the RUN", true, false, 0.5625},
        {"left to the interpolation", false, false, 0},
        {"point-class results", true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetProjectData();
        ResetRunState();
        TwoSmallHistograms();
        SetModel(1, QStringLiteral("Z"), QStringLiteral("X-Y"));
        PrepareDirect(4, -1, 1);
        Project().TypHistVysPurDis = c.pointClasses;
        runWindows.options.failureDuringRun = c.duringRun;
        ASSERT_TRUE(CommitResult(ResModel(Project().PoleHist, 1, 0, 2)));
        EXPECT_DOUBLE_EQ(RunGlobals().pf0, c.pf0);
    }
}

TEST_F(RunCombinationTest, WideningKeepsAccumulatedProbabilityAtItsValue)
{
    struct Case {
        const char* what;
        QString expression;  // X takes 2 (p 0.4), then 5 (p 0.6)
        double first;        // layout: 2 classes of width 1 from here
        double newFirst, upper;  // the upper value stays one class beyond the last class
        std::vector<double> classes;
    } const cases[] = {
        {"downwards: 1 then -2", QStringLiteral("3-X"), 0, -2, 2, {0.6, 0, 0, 0.4}},
        {"upwards: -1 then 2", QStringLiteral("X-3"), -1, -1, 3, {0.4, 0, 0, 0.6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetProjectData();
        SetVariable(1, QStringLiteral("X"), 2, 3, {0.4, 0.6});
        SetModel(1, QStringLiteral("Z"), c.expression);
        PrepareDirect(2, c.first, 1);
        ASSERT_TRUE(CommitResult(ResModel(Project().PoleHist, 1, 0, 1)));
        const tPolePP& para = Project().PoleParaVysl[1];
        EXPECT_EQ(para[1], 4);
        EXPECT_DOUBLE_EQ(para[2], c.newFirst);
        EXPECT_DOUBLE_EQ(para[3], c.upper);
        EXPECT_DOUBLE_EQ(para[4], para[3] - para[2]);
        EXPECT_DOUBLE_EQ(para[5], 1);
        EXPECT_EQ(Classes(1, 4), c.classes);
        // The twins hold the state before the widening.
        EXPECT_EQ(Project().PoleParaVyslZal[1][1], 2);
    }
}

// A row of point classes (element 3 the value of class n) keeps its class width when it is
// widened: 5 classes of values 0..4 and the value -1 give 6 classes of values -1..4, not
// classes that shrink to 5/6 of a width and leave their points.
TEST_F(RunCombinationTest, APointClassRowKeepsItsWidthWhenWidened)
{
    SetVariable(1, QStringLiteral("X"), -1, 2, {0.4, 0.6});  // values -1 and 1
    SetModel(1, QStringLiteral("Z"), QStringLiteral("X"));
    PrepareDirect(5, 0, 1);
    ASSERT_EQ(Project().PoleParaVysl[1][3], 4);
    ASSERT_TRUE(CommitResult(ResModel(Project().PoleHist, 1, 0, 1)));
    const tPolePP& para = Project().PoleParaVysl[1];
    EXPECT_EQ(para[1], 6);
    EXPECT_DOUBLE_EQ(para[2], -1);
    EXPECT_DOUBLE_EQ(para[5], 1);
    EXPECT_EQ(Classes(1, 6), (std::vector<double>{0.4, 0, 0.6, 0, 0, 0}));
}

// A model that names no variable (evaluation level 0) receives the probability of the
// whole combination, as a model of the last level does; nothing is read outside the table
// of running products.
TEST_F(RunCombinationTest, AModelOfLevelZeroReceivesTheWholeCombination)
{
    std::vector<double> byLevel[3];
    for (const int level : {0, 1, 2}) {
        SCOPED_TRACE(level);
        ResetProjectData();
        TwoSmallHistograms();
        SetModel(1, QStringLiteral("Z"), QStringLiteral("X-Y"));
        PrepareDirect(8, -2, 1);
        Project().PoleParaVysl[1][7] = level;
        ASSERT_TRUE(CommitResult(ResModel(Project().PoleHist, 1, 0, 2)));
        byLevel[level] = Classes(1, 8);
    }
    EXPECT_EQ(byLevel[0], byLevel[2]);
    EXPECT_NE(byLevel[1], byLevel[2]);
    EXPECT_DOUBLE_EQ(std::accumulate(byLevel[0].begin(), byLevel[0].end(), 0.0), 1.0);
}

TEST_F(RunCombinationTest, AValueFarAboveFillsTheLastOf1024Classes)
{
    SetVariable(1, QStringLiteral("X"), 0, 5000, {0.5, 0.5});  // values 0 and 5000
    SetModel(1, QStringLiteral("Z"), QStringLiteral("X"));
    PrepareDirect(256, 0, 1);
    ASSERT_TRUE(CommitResult(ResModel(Project().PoleHist, 1, 0, 1)));
    const tPolePP& para = Project().PoleParaVysl[1];
    EXPECT_EQ(para[1], MaxTridy);
    EXPECT_DOUBLE_EQ(Project().PoleVysl[1][1], 0.5);
    EXPECT_DOUBLE_EQ(Project().PoleVysl[1][MaxTridy], 0.5);
}

TEST_F(RunCombinationTest, BreakStopsAtTheNextServiceAndLeavesThePartialResult)
{
    const std::vector<double> probs(50, 0.02);
    SetVariable(1, QStringLiteral("X"), 0, 1, probs);
    SetVariable(2, QStringLiteral("Y"), 0, 1, probs);
    SetModel(1, QStringLiteral("Z"), QStringLiteral("X+Y"));
    PrepareDirect(99, 0, 1);
    runWindows.record.fileGrid[1][3] = QStringLiteral("2500");
    RunPacing().serviceIntervalMs = 0;
    RunPacing().evaluationsPerClockRead = 1;
    int services = 0;
    runWindows.processMessages = [&] {
        if (++services == 10)
            Project().Preruseni = true;
    };

    EXPECT_FALSE(CommitResult(ResModel(Project().PoleHist, 1, 0, 2)));

    EXPECT_EQ(services, 10);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(Project().AktRowM, 1);  // CelRowM
    // Nine combinations were evaluated before the tenth service saw the flag.
    double sum = 0;
    for (int i = 1; i <= MaxTridy; ++i)
        sum += Project().PoleVysl[1][i];
    EXPECT_NEAR(sum, 9 * 0.02 * 0.02, 1e-15);
    // The interrupted left-to-right pass leaves the step cell alone; the window is back.
    EXPECT_EQ(runWindows.record.fileGrid[1][3], QStringLiteral("2500"));
    ASSERT_FALSE(runWindows.record.enabled.empty());
    EXPECT_EQ(runWindows.record.enabled.back(), std::make_pair(EngineControl::MainWindow, true));
}

TEST_F(RunCombinationTest, EvaluatorErrorStopsTheRunWithOneMessage)
{
    struct Case {
        const char* what;
        QString expression;
        int kind;
    } const cases[] = {
        {"root of a negative number", QStringLiteral("sqrt(X-Y)"), 362},
        {"logarithm of zero", QStringLiteral("ln(X-1)"), 369},
        {"division by zero", QStringLiteral("X/(X-1)"), 125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetProjectData();
        dialogs.asked.clear();
        TwoSmallHistograms();
        SetModel(1, QStringLiteral("Z"), c.expression);
        PrepareDirect(8, -2, 1);
        dialogs.defaultMessageAnswer = 1;

        EXPECT_FALSE(CommitResult(ResModel(Project().PoleHist, 1, 0, 2)));

        const auto shown = messages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].caption, TextCis(3));
        EXPECT_TRUE(shown[0].text.contains(TextCis(c.kind))) << shown[0].text.toStdString();
        EXPECT_EQ(Project().BylaKalkChyba, 1);
    }
}

// An error the evaluator reports is journalled in the evaluator's own line, with its kind,
// the text evaluated and the position, whether the estimate or the RUN meets it; a fault
// inside the evaluator gets the RUN's line.
TEST_F(RunCombinationTest, TheEvaluatorsReportGetsItsOwnJournalLine)
{
    struct Case {
        const char* what;
        QString expression;
        bool direct;  // the class combination alone, else the whole RUN with its estimate
        QString line;
    } const cases[] = {
        {"the estimate", QStringLiteral("sqrt(X-Y)"), false,
         QStringLiteral("Kalkulačka      : Chyba !!!!! ") + TextCis(362) + QStringLiteral(" ve výrazu sqrt(X-Y)  na pozici 10")},
        {"the RUN", QStringLiteral("ln(X-1)"), true,
         QStringLiteral("Kalkulačka      : Chyba !!!!! ") + TextCis(369) + QStringLiteral(" ve výrazu ln(X-1)  na pozici 8")},
        {"a fault", QStringLiteral("exp(X*1000)"), true, QStringLiteral("( ResModel )  Chyba !!!!!! ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString journal = EvaluateWithJournal(c.expression, c.direct);
        EXPECT_TRUE(journal.contains(c.line)) << journal.toStdString();
        EXPECT_EQ(journal.count(QStringLiteral("Chyba !!!!")), 1) << journal.toStdString();
    }
}

// Every error the evaluator reports within one evaluation has its own dialog and journal
// line, in the order met, in the estimate and in the RUN alike; no message of the RUN's
// follows them.
TEST_F(RunCombinationTest, EachReportOfAnEvaluationHasItsDialogAndJournalLine)
{
    struct Case {
        const char* what;
        QString expression;
        bool direct;  // the class combination alone, else the whole RUN with its estimate
        std::vector<int> kinds;
    } const cases[] = {
        // X = 1 at the first point of both: sqrt(-1), then ln(0).
        {"the RUN", QStringLiteral("sqrt(-X)+ln(X-1)"), true, {362, 369}},
        {"the estimate", QStringLiteral("sqrt(-X)+ln(X-1)"), false, {362, 369}},
        {"three in one text", QStringLiteral("ln(X-1)+X/(X-1)+sqrt(-X)"), true, {369, 125, 362}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.asked.clear();
        directResult = false;
        const QString journal = EvaluateWithJournal(c.expression, c.direct);
        if (c.direct)
            EXPECT_FALSE(directResult);

        const auto shown = messages();
        ASSERT_EQ(shown.size(), c.kinds.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].caption, TextCis(3));
            EXPECT_TRUE(shown[i].text.startsWith(TextCis(360).left(20))) << shown[i].text.toStdString();
            EXPECT_TRUE(shown[i].text.contains(TextCis(c.kinds[i]))) << shown[i].text.toStdString();
        }
        EXPECT_EQ(Project().BylaKalkChyba, int(c.kinds.size()));
        EXPECT_EQ(journal.count(QStringLiteral("Chyba !!!!")), int(c.kinds.size())) << journal.toStdString();
        qsizetype at = 0;
        for (const int kind : c.kinds) {
            at = journal.indexOf(QStringLiteral("Kalkulačka      : Chyba !!!!! ") + TextCis(kind), at);
            EXPECT_GE(at, 0) << "kind " << kind << " in its order";
        }
        EXPECT_FALSE(journal.contains(QStringLiteral("( ResModel )  Chyba"))) << journal.toStdString();
    }
}

TEST_F(RunCombinationTest, AProgramWithItsOwnErrorMessageShowsItInsteadOfTheRuns)
{
    TwoSmallHistograms();
    // A fault: a report of the evaluator is shown where it arises, not by the program.
    SetModel(1, QStringLiteral("Z"), QStringLiteral("exp(X*1000)"));
    PrepareDirect(8, -2, 1);
    dialogs.defaultMessageAnswer = 1;
    std::vector<std::pair<int, QString>> seen;
    runWindows.evaluationError = [&](int model, const QString& fault) {
        seen.emplace_back(model, fault);
        return true;
    };

    EXPECT_FALSE(CommitResult(ResModel(Project().PoleHist, 1, 0, 2)));

    EXPECT_TRUE(messages().empty()) << "the program's own message replaces the RUN's";
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, 1) << "the failing model is named";
    EXPECT_FALSE(seen[0].second.isEmpty());
}

TEST_F(RunCombinationTest, EvaluationLevelsGrowFromModelToModel)
{
    SetVariable(1, QStringLiteral("X"), 0, 1, {1});
    SetVariable(2, QStringLiteral("Y"), 0, 1, {1});
    SetVariable(3, QStringLiteral("W"), 0, 1, {1});
    SetModel(1, QStringLiteral("M1"), QStringLiteral("X*2"));
    SetModel(2, QStringLiteral("M2"), QStringLiteral("M1+Y"));
    SetModel(3, QStringLiteral("M3"), QStringLiteral("M2*W+X"));
    SetModel(4, QStringLiteral("M4"), QStringLiteral("X+Y"));  // never below the level before it

    ZjistiPctPromMod();

    const double expected[] = {0, 1, 2, 3, 3};
    for (int m = 1; m <= 4; ++m)
        EXPECT_EQ(Project().PoleParaVysl[m][7], expected[m]) << "model " << m;
    EXPECT_EQ(Project().MaxProm, 2);
}

TEST_F(RunCombinationTest, PartsOfTheFirstLevelAddUpToTheWholeRun)
{
    const std::vector<double> probs = {0.1, 0.2, 0.3, 0.4};
    SetVariable(1, QStringLiteral("X"), 0, 1, probs);
    SetVariable(2, QStringLiteral("Y"), 0, 1, probs);
    SetModel(1, QStringLiteral("Z"), QStringLiteral("X+Y"));
    PrepareDirect(7, 0, 1);
    ASSERT_TRUE(CommitResult(ResModelPart(Project().PoleHist, 1, 0, 2, 1, 2)));
    const std::vector<double> first = Classes(1, 7);
    Project().PoleVysl[1].clear();
    ASSERT_TRUE(CommitResult(ResModelPart(Project().PoleHist, 1, 0, 2, 3, 4)));
    const std::vector<double> second = Classes(1, 7);
    Project().PoleVysl[1].clear();
    ASSERT_TRUE(CommitResult(ResModel(Project().PoleHist, 1, 0, 2)));
    const std::vector<double> whole = Classes(1, 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(first[std::size_t(i)] + second[std::size_t(i)], whole[std::size_t(i)], 1e-15) << i;
    EXPECT_DOUBLE_EQ(first[0], 0.01);   // X = 0, Y = 0
    EXPECT_DOUBLE_EQ(second[0], 0);     // X is 2 or 3 in the second part
}

TEST_F(RunCombinationTest, DependentHistogramValuesComeFromItsDimensions)
{
    // Level 1 is a joint 2D histogram of 2 x 2 classes: (a, b) = (1,1), (1,2), (2,1), (2,2).
    ProjectData& p = Project();
    SetVariable(1, QStringLiteral("A"), 1, 1, {0.1, 0.2, 0.3, 0.4});
    SetModel(1, QStringLiteral("Z"), QStringLiteral("A+B"));
    p.Bol2D = true;
    p.nx2D3D = 2;
    p.nx2D3Dn2 = 4;
    p.MaxInd2D3D = 1;
    p.Rad2D3D = 2;
    p.Index2D3D[1][1] = 1;  // dimension 1 gives the value of quantity 1 (A)
    p.Index2D3D[1][2] = 1;
    p.Index2D3D[2][1] = 2;  // dimension 2 gives quantity 2 (B)
    p.Index2D3D[2][2] = 2;
    p.MinMax2D3D[1][1] = 0;  // A: 0, 1
    p.MinMax2D3D[1][4] = 1;
    p.MinMax2D3D[2][1] = 10;  // B: 10, 20
    p.MinMax2D3D[2][4] = 10;
    PrepareDirect(12, 10, 1);
    p.PoleS[2] = QStringLiteral("B");
    ASSERT_TRUE(CommitResult(ResModel(p.PoleHist, 1, 0, 1)));
    // A+B: 10 (0.1), 20 (0.2), 11 (0.3), 21 (0.4).
    const std::vector<double> expected = {0.1, 0.3, 0, 0, 0, 0, 0, 0, 0, 0, 0.2, 0.4};
    EXPECT_EQ(Classes(1, 12), expected);
}

TEST(RunProgress, ChunksFollowTheNumberOfNonZeroCombinations)
{
    testsupport::RunWindowsRecorder runWindows;
    struct Case {
        std::int64_t steps;
        std::int64_t konst, dKrok;
    } const cases[] = {
        {50, 50, 1},
        {5000, 50, 100},
        {2000000, 2000, 1000},
        {20000000000LL, 2000000, 10000},
    };
    for (const Case& c : cases) {
        RunProgress progress;
        progress.begin(c.steps, true, false, QString(), QString());
        EXPECT_EQ(progress.konst(), c.konst) << c.steps;
        EXPECT_EQ(progress.dKrok(), c.dKrok) << c.steps;
    }

    // 50 evaluations: a chunk every second one, so the gauge ends at half its maximum.
    RunProgress progress;
    progress.begin(50, false, false, QStringLiteral("100"), QString());
    for (int i = 0; i < 50; ++i)
        ASSERT_FALSE(progress.tick());
    EXPECT_EQ(progress.chunks(), 25);
    EXPECT_EQ(progress.gaugeMax(), 50);
    EXPECT_EQ(progress.gaugePosition(), 25);
    EXPECT_EQ(progress.view().steps[1][1], QStringLiteral("50  (50.00%)"));
    EXPECT_EQ(progress.view().time[2][0], TextCis(133)) << "the RUN labels its estimate";
}

TEST_F(RunCombinationTest, AnEstimateAboveADayAsksOnceAndNoStops)
{
    struct Case {
        int answer;
        bool stops;
    } const cases[] = {{7, true}, {6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        dialogs.asked.clear();
        dialogs.messageAnswers = {c.answer};
        RunPacing().serviceIntervalMs = 0;
        RunPacing().evaluationsPerClockRead = 1;
        // 10^12 combinations in chunks of 10,000: a first chunk of a few milliseconds
        // already promises far more than 24 hours.
        bool slept = false;
        runWindows.processMessages = [&slept] {
            if (!std::exchange(slept, true))
                QThread::msleep(3);
        };
        RunProgress progress;
        progress.begin(1000000000000LL, false, false, QStringLiteral("1000000000000"), QString());
        bool stopped = false;
        for (int i = 0; i < 10001 && !stopped; ++i)
            stopped = progress.tick();
        runWindows.processMessages = nullptr;
        EXPECT_EQ(stopped, c.stops);
        EXPECT_EQ(progress.breakTaken(), c.stops);
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].caption, TextCis(2));
        EXPECT_TRUE(messages()[0].text.startsWith(TextCis(48).left(10)));
        if (!c.stops) {
            for (int i = 0; i < 20002; ++i)
                ASSERT_FALSE(progress.tick());
            EXPECT_EQ(messages().size(), 1u);  // asked at the first chunk only
        }
    }
}

}  // namespace
