// Range estimate, variables per model and the class layout rules of the results.
#include "engine/RunLimits.h"

#include "core/Catalogue.h"
#include "core/Language.h"

#include "test_run_support.h"

#include <cmath>

namespace {

using runtest::SetModel;
using runtest::SetVariable;

class RunLimitsTest : public runtest::RunTest {
protected:
    // Fills the name and formula tables ZjistiMeze is run on: variable names go to slots 1 to 11
    // of PoleS and model names follow, so model 1 is at 12. A test calls this after its last
    // SetVariable and SetModel, and again after ResetProjectData; a model added later would be
    // left out.
    void PrepareNames()
    {
        ProjectData& p = Project();
        for (int v = 1; v <= 11; ++v)
            p.PoleS[v] = p.PoleProm[v][1];
        for (int m = 1; m <= p.CelRowM; ++m) {
            p.PoleS[11 + m] = p.PoleModel[m][1];
            p.PoleFormuli[m] = p.PoleModel[m][2];
        }
    }
};

// In the first case X*X is 4 and 9 at the ends, and only the added point 0 gives the lower limit
// 0. In the second the ends -5 and -1 both give 4, and only the middle -3 gives 0.
TEST_F(RunLimitsTest, EstimatePointsAreTheEndsAndZeroOrTheMiddle)
{
    struct Case {
        const char* what;
        double first, last;
        QString expression;
        double lower, upper;
    } const cases[] = {
        {"a range straddling 0 adds the point 0", -2, 3, QStringLiteral("X*X"), 0, 9},
        {"a range below 0 adds its middle", -5, -1, QStringLiteral("(X+3)*(X+3)"), 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetProjectData();
        // With two classes the step is the whole range, so the class values are exactly first and
        // last.
        SetVariable(1, QStringLiteral("X"), c.first, c.last - c.first, {0.5, 0.5});
        SetModel(1, QStringLiteral("Z"), c.expression);
        PrepareNames();
        ASSERT_TRUE(ZjistiMeze(Project().PolePara, 1, 0, 1));
        EXPECT_DOUBLE_EQ(Project().PoleParaVysl[1][2], c.lower);
        EXPECT_DOUBLE_EQ(Project().PoleParaVysl[1][3], c.upper);
        EXPECT_EQ(Project().AktRowM, 1);
    }
}

// M1 is 2, 8 and 5 at the three points, so M2 is 3, 9 and 6. An M1 left over from another point
// would shift these limits.
TEST_F(RunLimitsTest, LaterModelsSeeTheEarlierModelsValueAtTheSamePoint)
{
    SetVariable(1, QStringLiteral("X"), 1, 3, {0.5, 0.5});  // points 1, 4, 2.5
    SetModel(1, QStringLiteral("M1"), QStringLiteral("X*2"));
    SetModel(2, QStringLiteral("M2"), QStringLiteral("M1+1"));
    PrepareNames();
    ASSERT_TRUE(ZjistiMeze(Project().PolePara, 2, 0, 1));
    EXPECT_DOUBLE_EQ(Project().PoleParaVysl[2][2], 3);
    EXPECT_DOUBLE_EQ(Project().PoleParaVysl[2][3], 9);
}

// X*Y is negative only where the signs differ, so the error appears only if the estimate pairs the
// lower end of one variable with the upper end of the other.
TEST_F(RunLimitsTest, AnEvaluatorErrorDuringTheEstimateGivesOneMessage)
{
    SetVariable(1, QStringLiteral("X"), -1, 2, {0.5, 0.5});
    SetVariable(2, QStringLiteral("Y"), -1, 2, {0.5, 0.5});
    SetModel(1, QStringLiteral("Z"), QStringLiteral("sqrt(X*Y)"));
    PrepareNames();
    dialogs.defaultMessageAnswer = 1;
    EXPECT_FALSE(ZjistiMeze(Project().PolePara, 1, 0, 2));
    EXPECT_EQ(messages().size(), 1u);
}

TEST_F(RunLimitsTest, AFormulaNestedTooDeepStopsWithOneMessageNamingTheModel)
{
    // A project file can hold a formula of any length: 40,000 nested groups overflowed
    // the stack in the first evaluation. The RUN stops with the model's message instead,
    // showing the formula's start only.
    SetVariable(1, QStringLiteral("X"), 1, 1, {0.5, 0.5});
    SetModel(1, QStringLiteral("Deep"), QStringLiteral("(").repeated(40000) + QStringLiteral("X") +
                                            QStringLiteral(")").repeated(40000));
    PrepareNames();
    dialogs.defaultMessageAnswer = 1;
    // The text expected below is English, so the language is set before the estimate composes its
    // message.
    SetDefaultLanguageCzech(false);
    EXPECT_FALSE(ZjistiMeze(Project().PolePara, 1, 0, 1));
    ASSERT_EQ(messages().size(), 1u);
    const QString text = messages()[0].text;
    EXPECT_TRUE(text.startsWith(TextCis(124) + QStringLiteral("\r\n\r\nDeep = (((("))) << text.left(200).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Parentheses nested deeper than 1000 levels !")))
        << text.left(600).toStdString();
    // The formula has 80,001 characters, so this bound fails if the message quotes it whole.
    EXPECT_LT(text.size(), 2000);
}

// Element 1 is the count and element 2 the number of the last variable named. Z gets 1 for E plus
// 2 for M, and M leaves element 2 at E's number. Counting a model twice keeps a formula that names
// just one earlier model from passing as a one-variable model, which gets fewer classes.
TEST_F(RunLimitsTest, VariablesPerModelCountEarlierModelsTwice)
{
    SetVariable(1, QStringLiteral("R"), 0, 1, {1});
    SetVariable(2, QStringLiteral("E"), 0, 1, {1});
    SetModel(1, QStringLiteral("M"), QStringLiteral("R*2"));
    SetModel(2, QStringLiteral("Z"), QStringLiteral("M-E"));
    SetModel(3, QStringLiteral("Q"), QStringLiteral("7"));
    ZjistiPocet();
    const tPoleI2& c = Project().PocPromMod;
    EXPECT_EQ(c[1][1], 1);
    EXPECT_EQ(c[1][2], 1);
    EXPECT_EQ(c[2][1], 3);  // E and the earlier model M
    EXPECT_EQ(c[2][2], 2);
    EXPECT_EQ(c[3][1], 0);
    EXPECT_EQ(c[3][2], 0);
}

// A constant gets an artificial range of 1e-9 times its magnitude, or 1e-9 for 0, and its upper
// limit moves up by that. Constants and point classes have values on both limits, so the width is
// range / (count - 1); a continuous result uses range / count. Whole-number point classes keep a
// whole width: range 2001 gets width 2 and 1001 classes, the last at 2000, while the upper limit
// stays 2001.
TEST_F(RunLimitsTest, ClassLayoutRules)
{
    struct Case {
        const char* what;
        double lower, upper;
        bool pointClasses;
        int namedVariableClasses;  // class count of the last variable the model names
        int variablesNamed;
        int count;
        double width;
        double newUpper;
    } const cases[] = {
        {"constant, small variable", 5, 5, false, 50, 2, 101, 5e-9 / 100, 5.000000005},
        {"constant, large variable", 5, 5, false, 200, 2, 1000, 5e-9 / 999, 5.000000005},
        {"constant 0 gets a positive width", 0, 0, false, 50, 2, 101, 1e-9 / 100, 1e-9},
        {"negative constant gets a positive width", -4, -4, false, 50, 2, 101, 4e-9 / 100, -4 + 4e-9},
        {"continuous result", -1, 2, false, 50, 2, 256, 3.0 / 256, 2},
        {"one variable", -1, 2, false, 50, 1, 128, 3.0 / 128, 2},
        {"point classes, range 500", 0, 500, true, 50, 2, 501, 1, 500},
        {"point classes, range 2000", 0, 2000, true, 50, 2, 1001, 2, 2000},
        {"point classes, range 2001", 0, 2001, true, 50, 2, 1001, 2, 2001},
        {"point classes, fractional range", 0, 2.5, true, 50, 2, 101, 2.5 / 100, 2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetProjectData();
        ProjectData& p = Project();
        p.CelRowM = 1;
        p.MaxNVysl = 256;
        p.TypHistVysPurDis = c.pointClasses;
        p.PocPromMod[1][1] = c.variablesNamed;
        p.PocPromMod[1][2] = 2;
        // PocPromMod[1][2] above names variable 2, so its class count is the one that picks 101 or
        // 1000 classes for a constant.
        p.PoleN[2] = c.namedVariableClasses;
        p.PoleParaVysl[1][2] = c.lower;
        p.PoleParaVysl[1][3] = c.upper;

        RozvrhTridModelu();

        const tPolePP& para = p.PoleParaVysl[1];
        EXPECT_EQ(para[1], c.count);
        // The range of a constant is the difference of two close numbers: a few digits.
        EXPECT_NEAR(para[5], c.width, std::abs(c.width) * 1e-6);
        // Scaling by the signed value instead of its magnitude would give 0 or a negative width
        // for the constants 0 and -4.
        EXPECT_GT(para[5], 0);
        EXPECT_NEAR(para[3], c.newUpper, 1e-15 + std::abs(c.newUpper) * 1e-15);
        EXPECT_DOUBLE_EQ(para[2], c.lower);
    }
}

// The group takes the largest class count of its three members, 64, so the width is 64 / 64 = 1.
// The limits then become the middles of the end classes: 0 + 0.5 and 64 - 0.5, which are 63 widths
// apart.
TEST_F(RunLimitsTest, GroupResultClassesSitHalfAWidthInside)
{
    ProjectData& p = Project();
    p.PoleParaB2[1][1] = 32;
    p.PoleParaB2[2][1] = 64;
    p.PoleParaB2[3][1] = 50;
    p.PoleParaB1[4][2] = 0;
    p.PoleParaB1[4][3] = 64;
    RozvrhTridGrupy(4, 3);
    const tPolePP& para = p.PoleParaB1[4];
    EXPECT_EQ(para[1], 64);
    EXPECT_DOUBLE_EQ(para[5], 1);
    EXPECT_DOUBLE_EQ(para[2], 0.5);
    EXPECT_DOUBLE_EQ(para[3], 63.5);
}

// Eleven values from 0 to 10 leave ten steps of width 1. The request for 2000 is cut to MaxTridy
// before the width is taken, hence 2 / 1023 and not 2 / 1999.
TEST_F(RunLimitsTest, EstimateTableCountsMakeTheLimitsFirstAndLastClassValues)
{
    ProjectData& p = Project();
    p.PoleParaVysl[1][2] = 0;
    p.PoleParaVysl[1][3] = 10;
    p.PoleParaVysl[2][2] = -1;
    p.PoleParaVysl[2][3] = 1;
    // Models are numbered from 1, so element 0 is only a filler.
    const int counts[] = {0, 11, 2000};
    OpravaMinMax(counts, 2);
    EXPECT_EQ(p.PoleParaVysl[1][1], 11);
    EXPECT_DOUBLE_EQ(p.PoleParaVysl[1][5], 1);
    EXPECT_EQ(p.PoleParaVysl[2][1], MaxTridy);
    EXPECT_DOUBLE_EQ(p.PoleParaVysl[2][5], 2.0 / 1023);
}

}  // namespace
