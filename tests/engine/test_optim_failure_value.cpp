// The failure value of the optimisation: its range from the last model, the percentage D
// and the two fields that keep them consistent; the optimisation command's set-up.
#include "core/Catalogue.h"
#include "core/ProjectData.h"
#include "engine/RunSeams.h"

#include "test_optim_support.h"

namespace {

using optimtest::OptimTest;
using runtest::SetModel;
using runtest::SetVariable;

class OptimFailureValueTest : public OptimTest {
protected:
    void SetRange(double lo, double hi)
    {
        Project().MinVys = lo;
        Project().MaxVys = hi;
        OptimWindow().EdD = QStringLiteral("5");
    }
};

TEST_F(OptimFailureValueTest, FailureValueAndDFollowEachOther)
{
    EXPECT_DOUBLE_EQ(FailureValueOfD(0, 10, 5), 0.5);
    EXPECT_DOUBLE_EQ(FailureValueOfD(-4, 4, 25), -2);

    SetRange(0, 10);
    OptimWindow().EdPosudek = QStringLiteral("2.5");
    EdPosudekExit();
    EXPECT_DOUBLE_EQ(Project().HodnotaPoruchy, 2.5);
    EXPECT_EQ(OptimWindow().EdD, QStringLiteral("25.00"));
    EXPECT_TRUE(messages().empty());

    OptimWindow().EdD = QStringLiteral("40");
    EdDExit();
    EXPECT_DOUBLE_EQ(Project().HodnotaPoruchy, 4);
    EXPECT_EQ(OptimWindow().EdPosudek, QStringLiteral("4.00"));
}

TEST_F(OptimFailureValueTest, FailureValueOnOrOutsideTheRangeIsRefusedAndTakenFromD)
{
    struct Case {
        const char* entry;
        int text;
    } const cases[] = {{"0", 239}, {"10", 239}, {"-3", 239}, {"12.5", 239}, {"abc", 180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        SetUp();
        SetRange(0, 10);
        Project().HodnotaPoruchy = 3;
        OptimWindow().EdPosudek = QString::fromLatin1(c.entry);
        EdPosudekExit();
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_TRUE(messages()[0].text.contains(TextCis(c.text).left(20).trimmed()));
        EXPECT_DOUBLE_EQ(Project().HodnotaPoruchy, 0.5);  // from D = 5
        EXPECT_EQ(OptimWindow().EdPosudek, QStringLiteral("0.50"));
    }
}

TEST_F(OptimFailureValueTest, DFieldChecks)
{
    struct Case {
        const char* entry;
        int text;  // 0: accepted
        const char* edD;
        double failure;
    } const cases[] = {{"20", 0, "20", 2}, {"100.5", 280, "5", 7}, {"x", 281, "x", 7}, {"", 0, "", 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        SetUp();
        SetRange(0, 10);
        Project().HodnotaPoruchy = 7;
        OptimWindow().EdD = QString::fromLatin1(c.entry);
        EdDExit();
        EXPECT_EQ(messages().size(), c.text ? 1u : 0u);
        if (c.text) {
            EXPECT_EQ(messages()[0].text, TextCis(c.text));
        }
        EXPECT_EQ(OptimWindow().EdD, QString::fromLatin1(c.edD));
        EXPECT_DOUBLE_EQ(Project().HodnotaPoruchy, c.failure);
    }
}

TEST_F(OptimFailureValueTest, KeyFilterOfTheNumberFields)
{
    struct Case {
        char16_t in;
        bool passes;
        char16_t out;
    } const cases[] = {{u'7', true, u'7'}, {u',', true, u'.'}, {u'.', true, u'.'}, {u'+', true, u'+'},
                       {u'\b', true, u'\b'}, {u'a', false, u'a'}, {u'-', false, u'-'}, {u'\r', false, u'\r'}};
    for (const Case& c : cases) {
        QChar key(c.in);
        EXPECT_EQ(FilterNumberKey(key), c.passes) << char(c.in);
        EXPECT_EQ(key, QChar(c.out));
    }
    EXPECT_EQ(runWindows.record.beeps, 2);  // 'a' and '-'; Enter is swallowed quietly
}

TEST_F(OptimFailureValueTest, RangeOfTheLastModelIsInsetByHalfAResultClass)
{
    SetVariable(1, QStringLiteral("X"), 0, 1, {0.5, 0.5});  // 0 and 1
    SetModel(1, QStringLiteral("Z"), QStringLiteral("10*X"));
    struct Case {
        int classes;
        double min, max;
    } const cases[] = {{256, 10.0 / 512, 10 - 10.0 / 512}, {512, 10.0 / 1024, 10 - 10.0 / 1024}};
    for (const Case& c : cases) {
        OptimWindow().SpEdVysledku = c.classes;
        runWindows.options.assessAsRfEnabled = true;  // ChB_FS enabled, not ticked
        runWindows.options.assessAsRf = false;
        SpEdVysledkuExit();
        EXPECT_EQ(Project().MaxNVysl, c.classes);
        EXPECT_DOUBLE_EQ(Project().MinVys, c.min);
        EXPECT_DOUBLE_EQ(Project().MaxVys, c.max);
        EXPECT_EQ(OptimWindow().EdD, QStringLiteral("5"));
        EXPECT_DOUBLE_EQ(Project().HodnotaPoruchy, FailureValueOfD(c.min, c.max, 5));
    }
}

TEST_F(OptimFailureValueTest, TheCommandFillsTheTableAndFixesTheFailureValueOfAMargin)
{
    SetVariable(1, QStringLiteral("R"), 5, 1, {0.5, 0.5});
    SetVariable(2, QStringLiteral("S"), 1, 1, {0.25, 0.5, 0.25});
    SetModel(1, QStringLiteral("Z"), QStringLiteral("R-S"));
    MarginMode();
    Project().HodnotaPoruchy = 3;
    OptimVypAnalClick();
    const OptimWindowState& w = OptimWindow();
    EXPECT_TRUE(w.visible);
    EXPECT_EQ(w.cell(1, 1), QStringLiteral("    R"));
    EXPECT_EQ(w.cell(2, 2), QStringLiteral("3"));
    EXPECT_TRUE(w.cell(3, 1).isEmpty());
    EXPECT_EQ(w.EdPosudek, QStringLiteral("0"));
    EXPECT_TRUE(w.EdPosudekReadOnly);
    EXPECT_TRUE(OptimEnabled(OptimCommand::ZonovOptim));
    EXPECT_DOUBLE_EQ(Project().HodnotaPoruchy, 0);
    EXPECT_EQ(Project().AktRowM, 1);

    // A variable without histogram ends the command before the window opens.
    SetUp();
    SetVariable(1, QStringLiteral("R"), 5, 1, {0.5, 0.5});
    Project().PoleProm[1][3].clear();
    SetModel(1, QStringLiteral("Z"), QStringLiteral("R"));
    OptimVypAnalClick();
    EXPECT_FALSE(OptimWindow().visible);
    EXPECT_EQ(messages().size(), 1u);
}

}  // namespace
