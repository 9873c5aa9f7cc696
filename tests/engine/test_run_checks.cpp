// The RUN command's and driver's checks: each refusal with its message, the confirmation,
// the fallback to the evaluator, and a variable without classes.
#include "engine/RunChecks.h"

#include "core/Catalogue.h"
#include "core/ChartHooks.h"
#include "test_run_support.h"

#include <functional>

namespace {

using runtest::SetModel;
using runtest::SetVariable;

// Fixture for refusals and confirmations of the RUN. It starts from a project that can be
// calculated, the two-variable model X-Y, so a test needs to spoil only the one thing it is about.
class RunChecksTest : public runtest::RunTest {
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        runtest::SetXYModel();
        // Unscripted message boxes get answer 1. The tests below use 6 for Yes and 7 for No.
        dialogs.defaultMessageAnswer = 1;
    }

    // Judged by what the recorder saw: a progress display or a chart counts as a calculation. The
    // record accumulates, so a test that runs several times must clear it before asking again.
    bool ResultComputed() const { return runWindows.record.progressShows > 0 || !runWindows.record.charts.isEmpty(); }
};

TEST_F(RunChecksTest, EachRefusalShowsItsMessageAndComputesNothing)
{
    struct Case {
        const char* what;
        std::function<void()> breakProject;
        // Vypocet is called directly for these cases, so the refusal seen is the driver's own and
        // not one made by RunModeluClick.
        bool throughDriver;  // call the driver directly instead of the command
        int text;
        int title;
    };
    const Case cases[] = {
        {"2D histogram without two dependent variables", [] { Project().Bol2D = true; Project().Poc2D3D = 3; }, false, 423, 3},
        {"3D histogram without three dependent variables", [] { Project().Bol3D = true; Project().Poc2D3D = 2; }, false, 424, 3},
        {"a model row without a name", [] { SetModel(2, QString(), QStringLiteral("X")); }, false, 68, 3},
        {"group radio without a current group", [this] { runWindows.options.object = CalcObject::Group; }, false, 69, 4},
        {"a named variable without a histogram", [] { Project().PoleProm[2][3].clear(); }, false, 49, 3},
        {"a variable without classes", [] { Project().PolePara[2][1] = 0; }, false, 49, 3},
        {"library mode without a library name", [this] { runWindows.options.libraryMode = true; }, true, 53, 2},
        {"a variable radio selected", [this] { runWindows.options.object = CalcObject::ModelVariable; }, true, 54, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Called again by hand because the previous case left its damage in the project. The
        // dialog log is emptied too, as exactly one message is expected per case.
        SetUp();
        dialogs.asked.clear();
        // A marker value: a refusal that came only after the result tables had been cleared would
        // lose it.
        Project().PoleVysl[1][5] = 0.125;  // a result of an earlier RUN
        c.breakProject();

        if (c.throughDriver)
            Vypocet();
        else
            RunModeluClick();

        const auto shown = messages();
        // An assertion rather than an expectation, since shown[0] is read next.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].caption, TextCis(c.title));
        // Only the first 20 characters of the catalogue text are compared, so whatever follows
        // them in the message may differ.
        EXPECT_TRUE(shown[0].text.startsWith(TextCis(c.text).left(20))) << shown[0].text.toStdString();
        EXPECT_FALSE(ResultComputed());
        EXPECT_EQ(Project().PoleVysl[1][5], 0.125);  // tables left alone
        EXPECT_EQ(Project().CelRowP, 2);
    }
}

// The model object is chosen from the histogram cells the variable grid shows, not from the
// variable table behind it.
TEST_F(RunChecksTest, TheModelIsChosenByTheVariableGridsHistogramCells)
{
    const struct {
        const char* what;
        bool gridCellEmpty;
        CalcObject object;
    } cases[] = {
        {"row 2 shows none", true, CalcObject::None},
        {"every row shows a histogram", false, CalcObject::Model},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp is not repeated in this loop, so the record is cleared here. The object is also
        // set back to Model, because the first case leaves it at None.
        runWindows.record = {};
        runWindows.options.object = CalcObject::Model;
        // Stands in for the grid: column 3 of row 2 can look empty while PoleProm stays filled. A
        // choice made from the table would therefore keep Model in the first case. The grid is
        // addressed by column then row, the table by row then column.
        runWindows.variableCell = [&c](int col, int row) {
            return col == 3 && row == 2 && c.gridCellEmpty ? QString() : Project().PoleProm[row][col];
        };
        RunModeluClick();
        EXPECT_TRUE(messages().empty());
        EXPECT_EQ(runWindows.options.object, c.object);
        EXPECT_EQ(ResultComputed(), c.object == CalcObject::Model);
    }
}

TEST_F(RunChecksTest, AGroupNotRecalculatedIsNamedInTheMessage)
{
    ProjectData& p = Project();
    p.CelRowG = 2;
    // Group 1 is marked as recalculated and group 2 is not, so only row 2 may appear in the
    // message. The full text is compared below, which would expose group 1 being listed as well.
    p.PoleRunGrup[1] = 1;
    p.PoleRunGrup[2] = 0;
    runWindows.record.groups[2][0] = QStringLiteral("2");
    runWindows.record.groups[2][1] = QStringLiteral("G");
    runWindows.record.groups[2][2] = QStringLiteral("X+Y");
    RunModeluClick();
    const auto shown = messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, TextCisF(50, {QStringLiteral("|  2  |  G  |  X+Y  |  ")}));
    EXPECT_FALSE(ResultComputed());
}

TEST_F(RunChecksTest, ConfirmationNoEndsTheRunAndAsksAgainNextTime)
{
    Project().TiskZpravy = true;
    dialogs.messageAnswers = {7};
    RunModeluClick();
    const auto shown = messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, TextCis(1));
    EXPECT_TRUE(shown[0].text.startsWith(TextCis(139))) << shown[0].text.toStdString();
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("Z = X-Y ?")));
    // Answering No must leave the flag set, otherwise the next RUN would start without asking.
    EXPECT_TRUE(Project().TiskZpravy);
    EXPECT_EQ(Project().AktRowM, 1);
    EXPECT_FALSE(ResultComputed());

    dialogs.messageAnswers = {6};
    RunModeluClick();
    // The log still holds the first question, so two messages mean one question for each RUN.
    EXPECT_EQ(messages().size(), 2u);
    EXPECT_TRUE(ResultComputed());
    EXPECT_TRUE(Project().TiskZpravy);  // a completed RUN asks again next time
}

TEST_F(RunChecksTest, AnUnboundLibraryFallsBackToTheEvaluator)
{
    runWindows.options.libraryMode = true;
    // A path that cannot be loaded. The message has to name it, after which the same RUN goes on
    // with library mode switched off and still gives a result.
    Project().MyNazevDLL = QStringLiteral("/nowhere/libModely.so");
    runWindows.record.fileGrid[1][2] = QStringLiteral("Modely.dll");
    RunModeluClick();
    const auto shown = messages();
    ASSERT_GE(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("/nowhere/libModely.so")));
    EXPECT_FALSE(runWindows.options.libraryMode);
    EXPECT_TRUE(ResultComputed());
}

TEST_F(RunChecksTest, TheRunEmptiesTheMainChartBeforeItCalculates)
{
    CreateMainSeries(nullptr);
    // The cast reaches the recording series, whose count can be read back. One leftover class is
    // enough to show whether the RUN emptied it.
    auto* serie1 = dynamic_cast<RecordedHistogramSeries*>(MainSeries().Serie1);
    ASSERT_NE(serie1, nullptr);
    serie1->AddY(0.5, QStringLiteral("old"), 0);
    RunModeluClick();
    EXPECT_TRUE(ResultComputed());
    EXPECT_EQ(serie1->Count(), 0) << "the chart of an earlier result is gone";
    DestroyMainSeries();
}

TEST_F(RunChecksTest, NoModelsNoMessage)
{
    // The model row from SetUp is still filled; the row count alone makes the RUN stop, and
    // silently, unlike the refusals above.
    Project().CelRowM = 0;
    RunModeluClick();
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(ResultComputed());
}

TEST_F(RunChecksTest, StepCountsOfTheFileNameGrid)
{
    ProjectData& p = Project();
    // Non-zero classes: 50 of 100, all 200, and 10 of 300. Each variable's probabilities add up to
    // 1.
    std::vector<double> a(100, 0.0), b(200, 0.005), c(300, 0.0);
    for (int i = 0; i < 50; ++i)
        a[std::size_t(i)] = 0.02;
    for (int i = 0; i < 10; ++i)
        c[std::size_t(i)] = 0.1;
    SetVariable(1, QStringLiteral("X"), 0, 1, a);
    SetVariable(2, QStringLiteral("Y"), 0, 1, b);
    SetVariable(3, QStringLiteral("W"), 0, 1, c);
    StepCounts counts;
    ASSERT_TRUE(PripravPromenne(counts));
    // Suma multiplies all classes, 100 * 200 * 300 = 6,000,000. SkutPocSim leaves out those of
    // zero probability, 50 * 200 * 10 = 100,000.
    EXPECT_EQ(counts.Suma, 6000000);
    EXPECT_EQ(counts.SkutPocSim, 100000);
    EXPECT_EQ(p.PoleN[3], 300);
    EXPECT_FALSE(p.TypHistVysPurDis);
}

}  // namespace

namespace {

// Ten variables of 1024 non-zero classes make 2^100 combinations: the count holds at
// its limit instead of wrapping round, and the RUN asks the step-count question as for
// any count above a thousand million; No ends it.
TEST_F(RunChecksTest, StepCountBeyondAnyRunIsHeldAndAsked)
{
    EXPECT_EQ(StepProduct(3, 5), 15);
    // One and a half times the limit is held at the limit, while a zero factor still gives 0 even
    // when the count is already there.
    EXPECT_EQ(StepProduct(kStepCountLimit / 2, 3), kStepCountLimit);
    EXPECT_EQ(StepProduct(kStepCountLimit, 0), 0);

    // No class is zero, so none drops out and the product really is 1024 to the tenth power, far
    // beyond 64 bits.
    const std::vector<double> classes(MaxTridy, 1.0 / MaxTridy);
    QString expression;
    for (int v = 1; v <= MaxPromennych; ++v) {
        const QString name = QStringLiteral("X%1").arg(v);
        SetVariable(v, name, 0, 1, classes);
        expression += (v > 1 ? QStringLiteral("+") : QString()) + name;
    }
    // Replaces the X-Y model of SetUp with the sum X1+X2+...+X10, so that every variable takes
    // part.
    SetModel(1, QStringLiteral("Z"), expression);
    StepCounts counts;
    ASSERT_TRUE(PripravPromenne(counts));
    EXPECT_EQ(counts.SkutPocSim, kStepCountLimit);

    // "Yes" to the questions before it, "No" to the step count.
    struct NoToTheStepCount final : Dialogs::ScriptedResponder {
        int message(const Dialogs::MessageRequest& r) override
        {
            // The base class is called first so that the request is logged and can be inspected
            // later; only the answer to text 61 is then replaced.
            const int answer = ScriptedResponder::message(r);
            return r.text.startsWith(TextCis(61).left(20)) ? 7 : answer;
        }
    } responder;
    responder.defaultMessageAnswer = 6;
    {
        // The guard covers just the RUN, while the responder outlives it and keeps its log for the
        // checks below.
        const Dialogs::ResponderGuard guard(&responder);
        RunModeluClick();
    }
    ASSERT_FALSE(responder.messages().empty());
    // The step-count question must be the last one logged: after No nothing more is asked or
    // calculated.
    const Dialogs::MessageRequest asked = responder.messages().back();
    EXPECT_TRUE(asked.text.startsWith(TextCis(61).left(20)));
    EXPECT_EQ(asked.caption, TextCis(1));
    EXPECT_EQ(asked.buttons, Dialogs::mbYesNo);
    EXPECT_EQ(asked.defaultResult, 6);
    EXPECT_FALSE(ResultComputed());
    EXPECT_EQ(Project().AktRowM, 1);
    EXPECT_TRUE(Project().TiskZpravy);
}

}  // namespace
