// The reliability function's calculation on small histograms worked out by hand: the
// result classes, pf0, the surface Pole3D, trimming, the two-class reduction, the
// widening's re-division and the stop on a floating-point fault.
#include "engine/ReliabilityFunction.h"

#include "core/Catalogue.h"
#include "core/Journal.h"
#include "core/forms/TForm1.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/Controls.h"
#include "support/TestSupport.h"
#include "test_run_support.h"

#include <QRegularExpression>
#include <QStringList>

#include <memory>

namespace {

class ReliabilityFunctionTest : public runtest::RunTest {
protected:
    QString name = QStringLiteral("FS");
    QString expression;

    void SetUp() override
    {
        RunTest::SetUp();
        runWindows.fsGridCell = [this](int row, int col) {
            if (row != 1)
                return QString();
            return col == 1 ? name : col == 2 ? expression : QString();
        };
        dialogs.defaultMessageAnswer = 1;
    }

    // Variable row r of the function: class values first, first + width, ...
    static void SetFsVariable(int r, const QString& varName, double first, double width, const std::vector<double>& probs)
    {
        ProjectData& p = Project();
        const int n = int(probs.size());
        p.PolePromFS[r][1] = varName;
        p.PolePromFS[r][2] = QStringLiteral("Histogram");
        p.PolePromFS[r][3] = varName + QStringLiteral(".dis");
        tPolePP& para = p.PoleParaFS[r];
        para[1] = n;
        para[2] = first;
        para[3] = first + (n - 1) * width;
        para[4] = para[3] - para[2];
        para[5] = width;
        para[6] = 100;
        p.PoleHistFS[r].clear();
        for (int i = 1; i <= n; ++i)
            p.PoleHistFS[r][i] = probs[std::size_t(i - 1)];
    }
};

TEST_F(ReliabilityFunctionTest, TwoVariablesGiveClassesPf0AndTheSignedSurface)
{
    // Z in {1, 3}, S in {0, 2}: Z - S is 1 (0.125), -1 (0.375), 3 (0.125) and 1 (0.375).
    // The nine probes give the range -3..5: 256 classes of width 1/32 from -3 + 1/64.
    SetFsVariable(1, QStringLiteral("Z"), 1, 2, {0.5, 0.5});
    SetFsVariable(2, QStringLiteral("S"), 0, 2, {0.25, 0.75});
    expression = QStringLiteral("Z-S");

    RunFunSpoClick();

    ASSERT_TRUE(messages().empty()) << messages()[0].text.toStdString();
    const ProjectData& p = Project();
    ASSERT_TRUE(p.VyslHistFS);
    // Classes 65, 129 and 193 of the 256 (1 lies exactly between two class values and
    // goes to the even index); trimming keeps 65..193.
    const tPolePP& r = p.PoleParaVyslFS;
    EXPECT_EQ(r[1], 129);
    EXPECT_DOUBLE_EQ(r[2], -1 + 1.0 / 64);
    EXPECT_DOUBLE_EQ(r[5], 1.0 / 32);
    EXPECT_DOUBLE_EQ(p.PoleVyslFS[1], 0.375);
    EXPECT_DOUBLE_EQ(p.PoleVyslFS[65], 0.5);
    EXPECT_DOUBLE_EQ(p.PoleVyslFS[129], 0.125);
    EXPECT_DOUBLE_EQ(r[6], 8);  // 1 / the smallest non-empty class
    EXPECT_DOUBLE_EQ(RunGlobals().pf0, 0.375);

    ASSERT_EQ(p.Pole3D.Rows(), 3);
    ASSERT_EQ(p.Pole3D.Cols(), 3);
    EXPECT_FLOAT_EQ(p.Pole3D(1, 1), 0.125f);
    EXPECT_FLOAT_EQ(p.Pole3D(1, 2), -0.375f);
    EXPECT_FLOAT_EQ(p.Pole3D(2, 1), 0.125f);
    EXPECT_FLOAT_EQ(p.Pole3D(2, 2), 0.375f);
    EXPECT_EQ(runWindows.record.charts.size(), 1);
}

// The calculation shares the RUN's progress window but leaves the estimate's label cell
// as the window shows it.
TEST_F(ReliabilityFunctionTest, TheProgressWindowKeepsItsEstimateLabel)
{
    SetFsVariable(1, QStringLiteral("Z"), 1, 2, {0.5, 0.5});
    SetFsVariable(2, QStringLiteral("S"), 0, 2, {0.25, 0.75});
    expression = QStringLiteral("Z-S");
    std::vector<ProgressView> views;
    runWindows.progressChanged = [&](const ProgressView& v) { views.push_back(v); };

    RunFunSpoClick();

    ASSERT_TRUE(Project().VyslHistFS);
    ASSERT_FALSE(views.empty());
    EXPECT_FALSE(views.front().time[1][1].isEmpty()) << "the start time is written";
    for (const ProgressView& v : views)
        EXPECT_EQ(v.time[2][0], QString());
}

TEST_F(ReliabilityFunctionTest, OneVariableEndsInTwoClassesAtTheFirstAndLastValue)
{
    // 2Z of Z in {1, 3}: 2 and 6 fall into classes 65 and 193 of 0..8; after trimming
    // only the first and last class hold anything, so two classes remain, the second
    // at the last value (6), not one unit above the first.
    SetFsVariable(1, QStringLiteral("Z"), 1, 2, {0.5, 0.5});
    expression = QStringLiteral("Z*2");

    RunFunSpoClick();

    ASSERT_TRUE(messages().empty()) << messages()[0].text.toStdString();
    const ProjectData& p = Project();
    ASSERT_TRUE(p.VyslHistFS);
    EXPECT_EQ(p.CelRowFS, 1);
    const tPolePP& r = p.PoleParaVyslFS;
    EXPECT_EQ(r[1], 2);
    EXPECT_NEAR(r[2], 2, 1.0 / 64);
    EXPECT_NEAR(r[3], 6, 1.0 / 64);
    EXPECT_DOUBLE_EQ(r[4], r[3] - r[2]);
    EXPECT_DOUBLE_EQ(r[2] + r[5], r[3]);
    EXPECT_DOUBLE_EQ(p.PoleVyslFS[1], 0.5);
    EXPECT_DOUBLE_EQ(p.PoleVyslFS[2], 0.5);
    EXPECT_EQ(RunGlobals().pf0, 0);
    for (int i = 1; i < p.Pole3D.Rows(); ++i)
        for (int j = 1; j < p.Pole3D.Cols(); ++j)
            EXPECT_EQ(p.Pole3D(i, j), 0.0f);
}

TEST_F(ReliabilityFunctionTest, AConstantFunctionStartsFromTwoUnitClasses)
{
    SetFsVariable(1, QStringLiteral("Z"), 1, 2, {0.5, 0.5});
    expression = QStringLiteral("Z*0+1");
    RunFunSpoClick();
    ASSERT_TRUE(Project().VyslHistFS);
    // Value 1 is class 2 of the start layout (values 0 and 1, width 1).
    EXPECT_DOUBLE_EQ(Project().PoleVyslFS[1], 1.0);
    EXPECT_EQ(Project().PoleParaVyslFS[1], 1);
}

TEST_F(ReliabilityFunctionTest, AnEvaluatorReportInTheLoopStopsTheCalculationWithoutAResult)
{
    // S reaches 2 only inside the loop (the probes are -1, 3 and 1): the first pair with
    // S = 2 divides by zero. The evaluator's report is shown once and no result is
    // presented as valid.
    SetFsVariable(1, QStringLiteral("Z"), 1, 2, {0.5, 0.5});
    SetFsVariable(2, QStringLiteral("S"), 0, 2, {0.25, 0.75});
    expression = QStringLiteral("Z/(S-2)");
    runWindows.record.enabled.clear();
    bool progressShown = false;
    runWindows.progressChanged = [&](const ProgressView& v) { progressShown = v.visible; };
    testsupport::TempHome home;
    auto window = std::make_unique<TForm1>(nullptr);
    Form1 = window.get();
    Form1->Journal->SetChecked(true);
    SetJournalFolder(home.path());
    ZahajJournal();

    RunFunSpoClick();

    ZavriJournal();
    Form1 = nullptr;
    // The evaluator's own journal line, no other.
    const QString journal = QString::fromUtf8(testsupport::readFile(home.file(QStringLiteral("Journal.txt"))));
    EXPECT_TRUE(journal.contains(QStringLiteral("Kalkulačka      : Chyba !!!!! ") + TextCis(125) +
                                 QStringLiteral(" ve výrazu Z/(S-2)  na pozici ")))
        << journal.toStdString();
    EXPECT_EQ(journal.count(QStringLiteral("Chyba !!!!")), 1);

    ASSERT_EQ(messages().size(), 1u);
    EXPECT_FALSE(messages()[0].text.startsWith(QStringLiteral("        Error in FS"))) << messages()[0].text.toStdString();
    EXPECT_FALSE(Project().VyslHistFS);
    EXPECT_EQ(Project().BylaKalkChyba, 1);
    EXPECT_TRUE(runWindows.record.charts.isEmpty());
    EXPECT_FALSE(progressShown);
    ASSERT_FALSE(runWindows.record.enabled.empty());
    EXPECT_EQ(runWindows.record.enabled.back(), std::make_pair(EngineControl::MainWindow, true));
}

// A floating-point fault ends the calculation with the function's error message, found
// by the range search at a probe point or by the loop at a class value.
TEST_F(ReliabilityFunctionTest, AFloatingPointFaultEndsTheCalculationWithItsMessage)
{
    // Z has the values 1, 3 and 5: the probes are 0, 6 and 3, so only the loop meets 5.
    for (const char* formula : {"exp(Z*1000)", "exp(1000*nul(Z-5))"}) {
        SCOPED_TRACE(formula);
        SetUp();
        SetFsVariable(1, QStringLiteral("Z"), 1, 2, {0.25, 0.5, 0.25});
        expression = QString::fromLatin1(formula);
        runWindows.record.enabled.clear();

        RunFunSpoClick();

        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].text, QStringLiteral("        Error in FS : \r\n\r\n       ") + TextCis(126));
        EXPECT_EQ(messages()[0].caption, TextCis(3));
        EXPECT_FALSE(Project().VyslHistFS);
        EXPECT_TRUE(runWindows.record.charts.isEmpty());
        ASSERT_FALSE(runWindows.record.enabled.empty());
        EXPECT_EQ(runWindows.record.enabled.back(), std::make_pair(EngineControl::MainWindow, true));
        TearDown();
    }
}

// The range search evaluates all nine probe points; each point whose value the evaluator
// reports is shown and journalled on its own, and no result follows.
TEST_F(ReliabilityFunctionTest, EveryReportOfTheRangeSearchIsShown)
{
    // Z in {-3, -1}: the probes are -4, 0 and -2 (0 lies inside), each taken three times.
    // sqrt reports at -4 and -2, ln at all three.
    const struct {
        const char* expression;
        int reports;
    } cases[] = {{"sqrt(Z)", 6}, {"ln(Z+5)", 0}, {"ln(Z)", 9}};
    for (const auto& c : cases) {
        SetUp();
        SetFsVariable(1, QStringLiteral("Z"), -3, 2, {0.5, 0.5});
        expression = QString::fromLatin1(c.expression);
        RunFunSpoClick();
        int shown = 0;
        for (const auto& m : messages())
            shown += m.text.startsWith(TextCis(360).left(20)) ? 1 : 0;
        EXPECT_EQ(shown, c.reports) << c.expression;
        EXPECT_EQ(int(messages().size()), c.reports) << c.expression;
        EXPECT_EQ(Project().VyslHistFS, c.reports == 0) << c.expression;
        TearDown();
    }
}

TEST_F(ReliabilityFunctionTest, NoFunctionOrAVariableWithoutHistogramIsRefused)
{
    name.clear();
    RunFunSpoClick();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, TextCis(100));

    dialogs.asked.clear();
    name = QStringLiteral("FS");
    expression = QStringLiteral("Z-Q");
    SetFsVariable(1, QStringLiteral("Z"), 1, 2, {0.5, 0.5});
    Project().PolePromFS[2][1] = QStringLiteral("Q");  // neither a file, a model nor a variable
    RunFunSpoClick();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, TextCis(49));
    EXPECT_FALSE(Project().VyslHistFS);
}

TEST_F(ReliabilityFunctionTest, ARowNamedAfterAProjectVariableTakesItsHistogram)
{
    runtest::SetVariable(1, QStringLiteral("S"), 0, 2, {0.25, 0.75});
    ProjectData& p = Project();
    p.PoleProm[1][4] = QStringLiteral("0");
    SetFsVariable(1, QStringLiteral("Z"), 1, 2, {0.5, 0.5});
    p.PolePromFS[2][1] = QStringLiteral("S");
    p.CelRowFS = 2;
    EXPECT_FALSE(KontrolaFS());
    EXPECT_EQ(p.PolePromFS[2][3], TextCis(166));
    EXPECT_EQ(p.PolePromFS[2][4], QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(p.PoleHistFS[2][2], 0.75);
    EXPECT_EQ(p.PoleParaFS[2][1], 2);
}

// The widening keeps the class count; the new bounds are the values of the first and last
// class, so that the value that asked for the widening lands in the end class on its side
// by the RUN's own index rule and does not widen the result again.
TEST(ReliabilityFunctionWidening, TheBoundsAreTheEndClassValuesAndTheOldClassesKeepTheirPlaces)
{
    struct Case {
        const char* what;
        int n;
        double lower, upper;
        std::vector<double> old;  // classes of width 1 from value 0
        std::vector<double> classes;
    };
    const Case cases[] = {
        // Values 0..3 onto -3..3 in 4 classes of 2 (values -3, -1, 1, 3): 0 and 1 lie in
        // the class of 1, 2 and 3 in the class of 3.
        {"widened downwards", 4, -3, 3, {1, 2, 4, 8}, {0, 0, 3, 12}},
        // Values 0..3 onto 0..6 in 4 classes of 2 (values 0, 2, 4, 6).
        {"widened upwards", 4, 0, 6, {1, 2, 4, 8}, {1, 6, 8, 0}},
        // An even count: the value at the upper bound would round half a class past it.
        {"256 classes widened upwards", 256, 0, 4, {1, 2, 4, 8}, {}},
        {"256 classes widened downwards", 256, -4, 3, {1, 2, 4, 8}, {}},
        {"three classes", 3, 0, 5, {1, 2, 4, 8}, {1, 2 + 4 + 8, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tPoleP B;
        B.clear();
        tPolePP PB;
        PB.clear();
        const int m = int(c.old.size());
        for (int i = 1; i <= m; ++i)
            B[i] = c.old[std::size_t(i - 1)];
        PB[1] = m;
        PB[2] = 0;
        PB[3] = m - 1;
        PB[4] = m;
        PB[5] = 1;
        PB[6] = 7;
        tPoleP A;
        tPolePP PA = PB;
        ZmenaUsekuFS(c.n, c.lower, c.upper, A, B, PA, PB);
        const double w = (c.upper - c.lower) / (c.n - 1);
        EXPECT_EQ(PA[1], c.n);
        EXPECT_EQ(PA[2], c.lower);
        EXPECT_EQ(PA[3], c.upper);
        EXPECT_DOUBLE_EQ(PA[4], c.upper - c.lower + w);
        EXPECT_DOUBLE_EQ(PA[5], w);
        EXPECT_EQ(PA[6], 7);
        // Both bounds fall inside by the index rule of the calculation.
        EXPECT_EQ(int(std::nearbyint((c.lower - PA[2]) / PA[5])) + 1, 1);
        EXPECT_EQ(int(std::nearbyint((c.upper - PA[2]) / PA[5])) + 1, c.n);
        double total = 0;
        for (int k = 1; k <= c.n; ++k) {
            total += A[k];
            if (!c.classes.empty())
                EXPECT_EQ(A[k], c.classes[std::size_t(k - 1)]) << k;
        }
        EXPECT_EQ(total, 15);
    }

    // One class takes everything as it was.
    tPoleP B;
    B.clear();
    B[4] = 8;
    tPolePP PB;
    PB.clear();
    PB[1] = 4;
    tPoleP one;
    tPolePP onePara;
    ZmenaUsekuFS(1, -3, 3, one, B, onePara, PB);
    EXPECT_EQ(one[4], 8);
    EXPECT_EQ(onePara[1], 4);
}

// A value above the range the probes found, met twice: the first widens the result up to
// it, the second lands in the last class, and the last class keeps the value.
TEST_F(ReliabilityFunctionTest, AValueAboveTheRangeMetTwiceWidensTheResultOnce)
{
    // The probes of Z (0, 4 and the centre 2) give -sqr(Z-1.5) from -6.25 to -0.25; the
    // class of Z = 1.5 gives 0 with both classes of S.
    SetFsVariable(1, QStringLiteral("Z"), 0.5, 1, {0.25, 0.25, 0.25, 0.25});
    SetFsVariable(2, QStringLiteral("S"), 0, 1, {0.5, 0.5});
    expression = QStringLiteral("S*0-sqr(Z-1.5)");

    RunFunSpoClick();

    ASSERT_TRUE(messages().empty()) << messages()[0].text.toStdString();
    const ProjectData& p = Project();
    ASSERT_TRUE(p.VyslHistFS);
    const tPolePP& r = p.PoleParaVyslFS;
    const int n = int(r[1]);
    EXPECT_NEAR(r[3], 0, 1e-12);
    EXPECT_NEAR(r[2] + (n - 1) * r[5], 0, 1e-12);
    EXPECT_DOUBLE_EQ(p.PoleVyslFS[n], 0.25);
    EXPECT_NEAR(r[2], -4, r[5] / 2);
    EXPECT_DOUBLE_EQ(p.PoleVyslFS[1], 0.25);
}

// With the journal on, the calculation writes the function's variables and the result's
// layout as framed tables, line for line.
TEST_F(ReliabilityFunctionTest, TheJournalGetsTheVariableTableAndTheResultLayout)
{
    testsupport::TempHome home;
    auto window = std::make_unique<TForm1>(nullptr);
    Form1 = window.get();
    Form1->Journal->SetChecked(true);
    SetJournalFolder(home.path());
    ZahajJournal();
    SetFsVariable(1, QStringLiteral("Z"), 1, 2, {0.5, 0.5});
    SetFsVariable(2, QStringLiteral("Strength"), 0, 2, {0.25, 0.75});
    expression = QStringLiteral("Z-Strength");
    RunFunSpoClick();
    ZavriJournal();
    Form1 = nullptr;
    ASSERT_TRUE(Project().VyslHistFS);

    const QStringList lines = QString::fromUtf8(testsupport::readFile(home.file(QStringLiteral("Journal.txt"))))
                                  .split(QRegularExpression(QStringLiteral("\\r?\\n")));
    // The lines after the (time-stamped) title line that ends with `title`.
    auto after = [&](const QString& title, qsizetype count) {
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines[i].endsWith(title))
                return lines.mid(i + 1, count);
        return QStringList();
    };
    const QString rule92 = QStringLiteral("     ") + QString(92, QLatin1Char('-'));
    EXPECT_EQ(after(QStringLiteral("Run - Parametry proměnných"), 7),
              (QStringList{
                  rule92,
                  QStringLiteral("     | Jméno        Nint      Min           Max           Rozsah        Dint     "
                                 "      Suma     |"),
                  rule92,
                  QStringLiteral("     | Z             2      1.00000       3.00000       2.00000       2.00000  "
                                 "   100.00000     |"),
                  QStringLiteral("     | Strength      2      0.00000       2.00000       2.00000       2.00000  "
                                 "   100.00000     |"),
                  rule92,
                  QString(),
              }));
    // The nine probes give -3..5: 256 classes of width 1/32 whose first value is -3 + 1/64.
    const QString rule66 = QStringLiteral("     ") + QString(66, QLatin1Char('-'));
    EXPECT_EQ(after(QStringLiteral("Run FS - Tabulka odhadů výsledkového histogramu"), 5),
              (QStringList{
                  rule66,
                  QStringLiteral("     | Nint        Min           Max        Rozsah        Dint        |"),
                  rule66,
                  QStringLiteral("     |  256     -2.9843750      4.9843750      8.0000000      0.0312500   |"),
                  rule66,
              }));
    // The counts of pairs are plain lines, without the time of day.
    EXPECT_TRUE(lines.contains(QStringLiteral("Max.počet simulací : ") + StrNaCarku(4) + QStringLiteral("  ") +
                               StrNaCarku(100) + QStringLiteral(" %")));
}

}  // namespace
