// The RUN's result as a value: the class combination and the reliability function's loop
// give it back without touching the project's tables, the commit copies it (the twins only
// after a widening), and the completion presents the result it is given. The widening
// rules the RUN and the reliability function share.
#include "engine/ReliabilityFunction.h"
#include "engine/RunCompletion.h"
#include "engine/RunResult.h"
#include "engine/RunWidening.h"

#include "core/Catalogue.h"
#include "test_run_support.h"

#include <vector>

namespace {

using runtest::SetModel;
using runtest::SetVariable;

// The tests fill the project's tables by hand from the clean state that RunTest::SetUp leaves.
// Those that go through ResModel call PrepareOneModel first, because the combination reads the
// formula, the histogram and the result layout from those tables.
class RunResultTest : public runtest::RunTest {
protected:
    // X takes 2 (p 0.4) and 3 (p 0.6); model 1 laid out as n classes of width 1 from first.
    void PrepareOneModel(const QString& expression, int n, double first)
    {
        SetVariable(1, QStringLiteral("X"), 2, 1, {0.4, 0.6});
        SetModel(1, QStringLiteral("Z"), expression);
        ASSERT_TRUE(runtest::PrepareRunTables());
        // The layout is written after PrepareRunTables, straight into row 1 of the result
        // parameters: class count, first value, upper bound and width. With n = 2 and first = -1
        // the classes stand for -1 and 0, so a value of 1 already lies outside.
        tPolePP& para = Project().PoleParaVysl[1];
        para[1] = n;
        para[2] = first;
        para[3] = first + n;
        para[5] = 1;
    }
};

TEST_F(RunResultTest, TheCombinationLeavesTheTablesAloneUntilItsResultIsCommitted)
{
    PrepareOneModel(QStringLiteral("X-3"), 2, -1);  // values -1 (0.4) and 0 (0.6)
    // The two 42s are marks that this calculation cannot produce: they must survive ResModel and
    // be replaced by CommitResult.
    RunGlobals().pf0 = 42;
    Project().Kvantil_od_1 = 42;

    // The two 1s are the numbers of models and of variables.
    CombinationResult result = ResModel(Project().PoleHist, 1, 0, 1);

    ASSERT_TRUE(result.completed);
    ASSERT_TRUE(result.models);
    EXPECT_FALSE(result.groups);
    const ProjectData& p = Project();
    EXPECT_EQ(p.PoleVysl[1][1], 0);
    EXPECT_EQ(p.PoleVysl[1][2], 0);
    EXPECT_EQ(RunGlobals().pf0, 42);
    EXPECT_DOUBLE_EQ(result.models->classes[1][1], 0.4);
    EXPECT_DOUBLE_EQ(result.models->classes[1][2], 0.6);
    // A value of exactly 0 counts half towards pf0: X = 2 gives -1 with its full 0.4, X = 3 gives
    // 0 with half of 0.6, together 0.7.
    EXPECT_DOUBLE_EQ(result.pf0, 0.4 + 0.6 / 2);
    EXPECT_DOUBLE_EQ(result.Hodnota, 0);

    EXPECT_TRUE(CommitResult(result));
    EXPECT_DOUBLE_EQ(p.PoleVysl[1][1], 0.4);
    EXPECT_DOUBLE_EQ(p.PoleVysl[1][2], 0.6);
    EXPECT_DOUBLE_EQ(RunGlobals().pf0, 0.7);
    EXPECT_EQ(p.Kvantil_od_1, 0);
    EXPECT_DOUBLE_EQ(RunGlobals().Kvantil_od_2L, 1);
}

// Both cases start from the same two classes, -1 and 0. X-3 stays inside them, while X-1 gives 1
// and then 2, each one class beyond the layout of that moment, so it widens twice.
TEST_F(RunResultTest, TheTwinsAreCopiedOnlyAfterAWidening)
{
    struct Case {
        const char* what;
        QString expression;
        bool widened;
    } const cases[] = {
        {"inside: -1 and 0", QStringLiteral("X-3"), false},
        {"above: 1 and 2 widen the two classes from -1", QStringLiteral("X-1"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so without the reset the second would start from the
        // results and marks the first left in the tables.
        ResetProjectData();
        PrepareOneModel(c.expression, 2, -1);
        ProjectData& p = Project();
        p.PoleVyslZal[5][7] = 9;  // a mark in a row the RUN does not compute
        p.PoleParaVyslZal[1][1] = 9;
        CombinationResult result = ResModel(p.PoleHist, 1, 0, 1);
        ASSERT_EQ(result.models->widened, c.widened);
        ASSERT_TRUE(CommitResult(result));
        if (c.widened) {
            // The whole table as it was before the last widening (value 2), after the
            // first (value 1) had made three classes.
            EXPECT_EQ(p.PoleVyslZal[5][7], 0);
            EXPECT_EQ(p.PoleParaVyslZal[1][1], 3);
            EXPECT_DOUBLE_EQ(p.PoleVyslZal[1][3], 0.4);
            // Widening upwards keeps the first value at -1, so classes already filled keep their
            // numbers: value 1 stays in class 3 and value 2 takes the new class 4.
            EXPECT_EQ(p.PoleParaVysl[1][1], 4);
            EXPECT_DOUBLE_EQ(p.PoleVysl[1][3], 0.4);
            EXPECT_DOUBLE_EQ(p.PoleVysl[1][4], 0.6);
        } else {
            // The marks survive the commit because nothing widened; copying the twins regardless
            // would have cleared them.
            EXPECT_EQ(p.PoleVyslZal[5][7], 9);
            EXPECT_EQ(p.PoleParaVyslZal[1][1], 9);
        }
    }
}

// No combination runs here: the result is made by hand and differs from what the tables hold, so
// each number checked afterwards shows which of the two was presented.
TEST_F(RunResultTest, TheCompletionPresentsTheResultItIsGivenNotTheTables)
{
    ProjectData& p = Project();
    SetModel(1, QStringLiteral("Z"), QStringLiteral("X-3"));
    p.PoleParaVysl[1][1] = 4;
    p.PoleParaVysl[1][5] = 1;
    p.PoleVysl[1][2] = 1;  // what the tables held before
    auto results = std::make_unique<ModelResults>();
    tPolePP& para = results->params[1];
    para[1] = 4;
    para[2] = 0;
    para[3] = 4;
    para[5] = 1;
    para[7] = 1;
    results->classes[1][1] = 0.25;
    results->classes[1][3] = 0.75;

    ASSERT_TRUE(DokonceniRunu(*results));

    // The old 1 in class 2 has to give way to the result's 0, so the commit replaces empty classes
    // too and does not merge the result into the row.
    EXPECT_EQ(p.PoleVysl[1][2], 0);
    EXPECT_DOUBLE_EQ(p.PoleVysl[1][1], 0.25);
    EXPECT_DOUBLE_EQ(p.PoleVysl[1][3], 0.75);
    // Empty classes do not count as the smallest: classes 2 and 4 are 0, so 0.25 decides and 1 /
    // 0.25 = 4.
    EXPECT_DOUBLE_EQ(p.PoleParaVysl[1][6], 4);  // 1 / the smallest class
    EXPECT_DOUBLE_EQ(p.PoleGraf[1], 0.25);
    EXPECT_DOUBLE_EQ(p.PoleGraf[3], 0.75);
    EXPECT_EQ(p.PoleParaGraf[1], 4);
    ASSERT_EQ(runWindows.record.charts.size(), 1);
}

// Model Z reads model A, and A's row is left without any probability. The completion then reports
// one message, returns false and draws no chart, but the result has been committed before that.
TEST_F(RunResultTest, AnEmptyAuxiliaryModelStillLeavesTheResultInTheTables)
{
    ProjectData& p = Project();
    SetModel(1, QStringLiteral("A"), QStringLiteral("X"));
    SetModel(2, QStringLiteral("Z"), QStringLiteral("A"));
    auto results = std::make_unique<ModelResults>();
    for (int m : {1, 2}) {
        results->params[m][1] = 2;
        results->params[m][5] = 1;
    }
    results->classes[2][2] = 0.5;
    // The completion asks through a message dialog, and this is the answer the scripted responder
    // gives, as no answers are queued.
    dialogs.defaultMessageAnswer = 1;

    EXPECT_FALSE(DokonceniRunu(*results));

    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, TextCis(62));
    EXPECT_DOUBLE_EQ(p.PoleVysl[2][2], 0.5);
    EXPECT_TRUE(runWindows.record.charts.empty());
}

// Index 1 is the first class, so -2 lies three classes below it: 4 classes become 7 and the lower
// bound moves from 0 to -3. Past 1024 only the count is capped, the bounds still reach the value:
// index -100 with 1000 classes needs 1101, gets 1024, and the lower bound is still -101.
TEST(RunWidening, AModelResultGrowsByWholeClassesUpTo1024)
{
    struct Case {
        const char* what;
        int index, n;
        ClassWidening expected;
    } const cases[] = {
        {"three classes below", -2, 4, {7, -3, 4, 1}},
        {"two classes above", 6, 4, {6, 0, 6, 6}},
        {"5000 widths above 256 classes", 5000, 256, {1024, 0, 5000, 1024}},
        {"far below 1000 classes", -100, 1000, {1024, -101, 1000, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The layout starts at 0 with classes of width 1, so bounds and class counts can be
        // compared directly.
        const ClassWidening w = WidenByClasses(c.index, c.n, 0, 1);
        EXPECT_EQ(w.count, c.expected.count);
        EXPECT_EQ(w.lower, c.expected.lower);
        EXPECT_EQ(w.upperEnd, c.expected.upperEnd);
        EXPECT_EQ(w.index, c.expected.index);
    }
}

// The value itself becomes the new bound, not the next whole class: with bounds 0 and 3, a value
// of -5 gives -5 to 3 and falls in class 1, and 9 gives 0 to 9 and falls in the last class. With a
// single class there is nothing to divide again, so the index becomes 1 and the callback is not
// called.
TEST(RunWidening, AResultKeepingItsClassCountMovesTheBoundOnTheValuesSide)
{
    struct Case {
        const char* what;
        double value;
        int index, n;
        int expectedIndex;
        bool redivided;
        double lower, upper;
    } const cases[] = {
        {"below", -5, -3, 4, 1, true, -5, 3},
        {"above", 9, 7, 4, 4, true, 0, 9},
        {"one class takes every value", 9, 3, 1, 1, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tPolePP para{};
        para[1] = c.n;
        para[2] = 0;
        para[3] = 3;
        tPoleP classes{};
        classes[1] = 0.5;
        tPoleP before{};
        tPolePP paramsBefore{};
        bool redivided = false;
        double lower = 0, upper = 0;
        // The state before goes from classes to before and from para to paramsBefore, which is why
        // para is passed twice. The callback receives the new bounds and here only records them,
        // so lower and upper stay 0 when it is not called.
        const int index = WidenKeepingCount(QStringLiteral("Test"), c.value, c.index, c.n, para, classes, before,
                                            para, paramsBefore, [&](double lo, double up) {
                                                redivided = true;
                                                lower = lo;
                                                upper = up;
                                            });
        EXPECT_EQ(index, c.expectedIndex);
        EXPECT_EQ(redivided, c.redivided);
        EXPECT_EQ(lower, c.lower);
        EXPECT_EQ(upper, c.upper);
        // The twins hold the state before, whether or not it was re-divided.
        EXPECT_EQ(before[1], 0.5);
        EXPECT_EQ(paramsBefore[1], c.n);
    }
}

// Z-S takes -1 (0.5 * 0.75 = 0.375), 1 (0.125 + 0.375 = 0.5) and 3 (0.125). Only -1 is below 0 and
// no value is exactly 0, so pf0 is 0.375.
TEST_F(RunResultTest, TheReliabilityFunctionsLoopGivesItsResultBackAsAValue)
{
    // Z - S over Z in {1, 3}, S in {0, 2}; a first calculation prepares the tables.
    ProjectData& p = Project();
    auto set = [&](int r, const QString& name, double first, std::vector<double> probs) {
        p.PolePromFS[r][1] = name;
        p.PolePromFS[r][3] = name + QStringLiteral(".dis");
        tPolePP& para = p.PoleParaFS[r];
        para[1] = double(probs.size());
        para[2] = first;
        para[3] = first + 2 * double(probs.size() - 1);
        para[5] = 2;
        para[6] = 100;
        for (std::size_t i = 0; i < probs.size(); ++i)
            p.PoleHistFS[r][int(i) + 1] = probs[i];
    };
    set(1, QStringLiteral("Z"), 1, {0.5, 0.5});
    set(2, QStringLiteral("S"), 0, {0.25, 0.75});
    // The command takes the function's name and expression from row 1 of the grid, columns 1 and
    // 2; the other cells read as empty.
    runWindows.fsGridCell = [](int row, int col) {
        return row != 1 ? QString() : col == 1 ? QStringLiteral("FS") : col == 2 ? QStringLiteral("Z-S") : QString();
    };
    RunFunSpoClick();
    ASSERT_TRUE(p.VyslHistFS);
    const tPoleP classesBefore = p.PoleVyslFS;
    const float surfaceBefore = p.Pole3D(1, 2);

    // Four classes of width 2 from -1: the values -1, 1 and 3 fall inside.
    tPolePP layout{};
    layout[1] = 4;
    layout[2] = -1;
    layout[3] = 5;
    layout[5] = 2;
    // Shrinking the project's surface makes a write by the loop visible: it must still have one
    // row after ResModelFS and gets its size back only from CommitFsResult.
    p.Pole3D.SetLength(1, 1);
    const FsResult result = ResModelFS(layout);

    ASSERT_TRUE(result.completed);
    EXPECT_FALSE(result.widened);
    EXPECT_DOUBLE_EQ(result.classes[1], 0.375);
    EXPECT_DOUBLE_EQ(result.classes[2], 0.5);
    EXPECT_DOUBLE_EQ(result.classes[3], 0.125);
    EXPECT_DOUBLE_EQ(result.pf0, 0.375);
    EXPECT_FLOAT_EQ(result.surface(1, 2), -0.375f);
    EXPECT_EQ(p.PoleVyslFS, classesBefore);
    EXPECT_EQ(p.Pole3D.Rows(), 1);

    CommitFsResult(result);
    EXPECT_EQ(p.PoleVyslFS, result.classes);
    EXPECT_EQ(p.PoleParaVyslFS, layout);
    // Two classes of Z need three rows, since the indices start at 1 and row 0 is allocated as
    // well.
    ASSERT_EQ(p.Pole3D.Rows(), 3);
    // The surface is indexed by the classes of Z and S, not by result classes, so the hand-made
    // layout gives the same number as the first calculation.
    EXPECT_FLOAT_EQ(p.Pole3D(1, 2), surfaceBefore);
    EXPECT_DOUBLE_EQ(RunGlobals().pf0, 0.375);
}

}  // namespace
