/*
 * Takes a formula from the keystroke to the form that the evaluator reads. The key filter and the
 * keypad decide what may enter the line, KontrolaPower and UlozFormuli split it into a name, an
 * expression and variable names, TestujFormuli compares it with the models already in the table,
 * and Nahrad_Power and Nahrad_E rewrite it for evaluation. Much of this passes through the global
 * Project(): the split leaves its results there and the table check takes the name and the current
 * row from it. Refusals show as message numbers in the fixture's responder.
 */
#include "engine/ModelTable.h"

#include "core/Catalogue.h"
#include "core/Language.h"
#include "core/ProjectData.h"
#include "core/forms/TForm1.h"
#include "engine/Kalkulacka.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "ModelTableFixture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

using modeltabletest::ModelTableTest;

// ---- Entering a formula: power check and parse --------------------------------------------
struct EntryCase {
    const char* line;
    const char* models;  // "Y=A*B;Z=..." already in the table
    bool groupOption;
    // This field and the next two are compared for accepted lines alone, so refused rows leave
    // them empty.
    const char* name;
    const char* expression;
    const char* variables;  // comma separated
    int message;            // 0: accepted
};

// The fixture is already a GoogleTest test class, so the parameter comes through the interface.
// TestWithParam would bring in a second test base.
class FormulaEntry : public ModelTableTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(FormulaEntry, StoresNameExpressionAndVariablesOrRefuses)
{
    const EntryCase& c = GetParam();
    ModelGridSnapshot table;
    // Rows are split at the first equals sign: the name stands before it and the rest is the
    // expression. An empty string gives an empty table.
    for (const QString& row : QString::fromUtf8(c.models).split(u';', Qt::SkipEmptyParts)) {
        table.names << row.section(u'=', 0, 0);
        table.expressions << row.section(u'=', 1);
    }
    // The group G = Y*A is the same for each row and groupOption alone varies. With it switched
    // on, the line "G=Y*A" is refused with 40.
    GroupContext group;
    group.groupOption = c.groupOption;
    group.row = 1;
    group.name = u"G"_s;
    group.formula = u"Y*A"_s;

    QString line = QString::fromUtf8(c.line);
    // UlozFormuli returns the number of variable names here and puts the names into PoleJmen from
    // index 1.
    int n = -1;
    // The order matters: KontrolaPower may change the line, as from "1,5" to "1.5", and the split
    // must see the changed one. When it refuses, the split is not run, so a nested first argument
    // of power gives 418 and no second message.
    const bool refused = KontrolaPower(line) || UlozFormuli(line, true, n, table, group);

    const std::vector<int> messages = shown({37, 38, 39, 40, 41, 42, 418});
    if (c.message != 0) {
        EXPECT_TRUE(refused);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], c.message);
        return;
    }
    ASSERT_FALSE(refused) << (responder.asked.empty() ? "" : responder.messages()[0].text.toStdString());
    const ProjectData& p = Project();
    EXPECT_EQ(p.StrNameMod.toStdString(), c.name);
    EXPECT_EQ(p.StrModelu.toStdString(), c.expression);
    QStringList names;
    for (int i = 1; i <= n; ++i)
        names << p.PoleJmen[i];
    EXPECT_EQ(names.join(u',').toStdString(), c.variables);
}

// Ten different variables are accepted and an eleventh brings 41. A formula without names is
// refused with 42, but "Z=2*Y" passes with an empty variable list when Y is a model in the table,
// because model names are not counted as variables.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormulaEntry,
    ::testing::Values(
        EntryCase{"x = 1,5*A", "", false, "X", "1.5*A", "A", 0},
        EntryCase{"y = power(A,2)", "", false, "Y", "power(A,2)", "A", 0},
        EntryCase{"Y=power(power(A,2),3)", "", false, "", "", "", 418},
        EntryCase{"Y=power(2,power(A,3))", "", false, "Y", "power(2,power(A,3))", "A", 0},
        EntryCase{"y=a*b", "", false, "Y", "A*B", "A,B", 0},
        EntryCase{"y=sqrt(a)*arcsin(b)/a", "", false, "Y", "sqrt(A)*arcsin(B)/A", "A,B", 0},
        // The blanks go before the names are read: "sin A" is one name.
        EntryCase{"Y=sin A", "", false, "Y", "SinA", "SinA", 0},
        EntryCase{"Y=sin", "", false, "", "", "", 39},
        EntryCase{"Y=pi*R", "", false, "Y", "pi*R", "R", 0},
        EntryCase{"Y=2*1E5", "", false, "Y", "2*1E5", "E5", 0},
        EntryCase{"Y=2+3", "", false, "", "", "", 42},
        EntryCase{"Z=2*Y", "Y=A*B", false, "Z", "2*Y", "", 0},
        EntryCase{"Z=Yb*Y", "Y=A*B", false, "Z", "Yb*Y", "Yb", 0},
        EntryCase{"G=Y*A", "Y=A*B", true, "", "", "", 40},
        EntryCase{"Y=A+B+C+D+F+G+H+I+J+K", "", false, "Y", "A+B+C+D+F+G+H+I+J+K", "A,B,C,D,F,G,H,I,J,K", 0},
        EntryCase{"Y=A+B+C+D+F+G+H+I+J+K+L", "", false, "", "", "", 41},
        EntryCase{"2Y=A", "", false, "", "", "", 37},
        EntryCase{"YA", "", false, "", "", "", 38},
        EntryCase{"Y = A = B", "", false, "Y=A", "B", "B", 0}));

TEST_F(ModelTableTest, PowerCheckLeavesCommasOfPowerAndTurnsOthersIntoPoints)
{
    // Without power in the line a comma can be a decimal comma and becomes a point. In a line with
    // power it separates the arguments and must stay. False means that the line is not refused.
    QString plain = u"Y=1,5*A+2,25"_s;
    EXPECT_FALSE(KontrolaPower(plain));
    EXPECT_EQ(plain, u"Y=1.5*A+2.25"_s);
    QString power = u"Y=power(A,2)"_s;
    EXPECT_FALSE(KontrolaPower(power));
    EXPECT_EQ(power, u"Y=power(A,2)"_s);
}

// ---- Checks against the model table -------------------------------------------------------
TEST_F(ModelTableTest, TableChecksReportParenthesesEmptyArgumentsAndDuplicates)
{
    ModelGridSnapshot table;
    table.names = {u"Y"_s, u"Z"_s};
    table.expressions = {u"A*B"_s, u"2*Y"_s};
    ProjectData& p = Project();
    // Two rows are in use, so current row 3 stands for a new model and row 1 for a change to an
    // existing one.
    p.CelRowM = 2;

    struct Case {
        int row;
        QString name, expression;
        bool accepted;
        std::vector<int> messages;
    };
    // A check that fails does not end the others: "sqrt()*B" under the taken name Y gives both 34
    // and 35. W = A*B has a new name and is refused for its expression, which row 1 already has.
    const std::vector<Case> cases = {
        {3, u"W"_s, u"(A*B"_s, false, {33}},
        {3, u"W"_s, u"sqrt()+A"_s, false, {34}},
        {3, u"Y"_s, u"A*C"_s, false, {35}},
        {3, u"W"_s, u"A*B"_s, false, {36}},
        {3, u"Y"_s, u"sqrt()*B"_s, false, {34, 35}},
        {1, u"Y"_s, u"B*C"_s, true, {}},      // the row being changed keeps its own name
        {3, u"W"_s, u"A * C"_s, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression.toStdString());
        responder.asked.clear();
        p.AktRowM = c.row;
        p.StrNameMod = c.name;
        // The project's copy goes in without blanks, while the argument keeps them. The last check
        // of the loop then shows that TestujFormuli removes them from the caller's string.
        p.StrModelu = QString(c.expression).remove(u' ');
        QString expression = c.expression;
        EXPECT_EQ(TestujFormuli(expression, table), c.accepted);
        EXPECT_EQ(shown({33, 34, 35, 36}), c.messages);
        EXPECT_FALSE(expression.contains(u' '));
    }
}

TEST_F(ModelTableTest, DuplicateNameMessageShowsTheExistingRow)
{
    ModelGridSnapshot table;
    table.names = {u"Y"_s};
    table.expressions = {u"A*B"_s};
    ProjectData& p = Project();
    p.CelRowM = 1;
    p.AktRowM = 2;
    p.StrNameMod = u"Y"_s;
    p.StrModelu = u"C"_s;
    // The expression differs from the one in the table, so the name is the sole clash and one
    // message appears.
    QString expression = u"C"_s;
    TestujFormuli(expression, table);
    ASSERT_EQ(responder.messages().size(), 1u);
    // The message closes with the row that holds the name: its number, the model's name and its
    // expression.
    EXPECT_TRUE(responder.messages()[0].text.endsWith(u"\r\n\r\n|  1  |  Y  |  A*B  |  "_s));
}

// The function-name message names the function and the formula in their places in both
// languages: the English text asks for the two values the other way round.
TEST_F(ModelTableTest, FunctionNameMessageShowsNameAndFormulaInTheirPlaces)
{
    struct Case {
        bool czech;
        QString before;  // the text just before the function name
    };
    const Case cases[] = {{true, u"je použito jméno funkce\t"_s}, {false, u"Name function \t"_s}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.czech ? "Czech" : "English");
        SetDefaultLanguageCzech(c.czech);
        responder.asked.clear();
        // "sin" stands here without a parenthesis, so it is read as a name, and a function's name
        // is refused as a variable.
        QString line = u"Y=A*sin"_s;
        int n = -1;
        ModelGridSnapshot table;
        EXPECT_TRUE(UlozFormuli(line, true, n, table, GroupContext{}));
        ASSERT_EQ(responder.messages().size(), 1u);
        const QString text = responder.messages()[0].text;
        EXPECT_TRUE(text.contains(c.before + u"sin\r\n"_s)) << text.toStdString();
        // The formula must not follow the label, which would mean that the two values had been
        // swapped. The next check finds it elsewhere in the text.
        EXPECT_FALSE(text.contains(c.before + u"Y=A*sin"_s)) << text.toStdString();
        EXPECT_TRUE(text.contains(u"Y=A*sin"_s)) << text.toStdString();
    }
}

// ---- Text transformations -----------------------------------------------------------------
TEST(NameNormalisation, CapitalisesNamesButNotFunctions)
{
    struct Case {
        QString in, out;
    };
    // Function names and pi keep their small letters, and names inside their parentheses are still
    // capitalised. A letter after a digit is raised too, so "2e" becomes "2E".
    const Case cases[] = {
        {u"arcsin(x)"_s, u"arcsin(X)"_s},
        {u"a_b*sin(c)+power(d,2)"_s, u"A_b*sin(C)+power(D,2)"_s},
        {u"pi*r+2e"_s, u"pi*R+2E"_s},
        {u"a§b?c"_s, u"A§B?C"_s},  // characters of neither set are passed over
        {u""_s, u""_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrevodFce(c.in), c.out) << c.in.toStdString();
    // The first character alone is changed: "abc" becomes "Abc", while "_x" starts with an
    // underscore and stays.
    EXPECT_EQ(NahradUpCaseStr(u"abc"_s), u"Abc"_s);
    EXPECT_EQ(NahradUpCaseStr(u"_x"_s), u"_x"_s);
}

TEST(EvaluatorPreparation, PowerArgumentsBecomeTwoGroups)
{
    ResetProjectData();
    ProjectData& p = Project();
    p.PoleFormuli[1] = u"power(A,2)"_s;
    p.PoleFormuli[2] = u"power(A,power(B,2))"_s;
    p.PoleFormuli[3] = u"power(A,3)"_s;
    // The argument is the number of the last formula to rewrite, counted from 1.
    Nahrad_Power(2);
    EXPECT_EQ(p.PoleFormuli[1], u"power(A)(2)"_s);
    // The comma of each power is replaced at its own level, so the inner call becomes a whole
    // second group of the outer one.
    EXPECT_EQ(p.PoleFormuli[2], u"power(A)(power(B)(2))"_s);
    EXPECT_EQ(p.PoleFormuli[3], u"power(A,3)"_s);  // beyond n
}

TEST(EvaluatorPreparation, NamesBeginningWithEArePrefixedWholeNamesOnlyAndKeepTheirValues)
{
    ResetProjectData();
    ProjectData& p = Project();
    // E1 and Ex begin with E and get the prefix. AE1 merely contains E1 and must stay whole, which
    // a plain text replacement would break.
    p.PoleS[1] = u"E1"_s;
    p.PoleS[2] = u"A"_s;
    p.PoleS[3] = u"Ex"_s;
    p.PoleS[4] = u"AE1"_s;
    p.PoleE[1] = 2;
    p.PoleE[2] = 3;
    p.PoleE[3] = 5;
    p.PoleE[4] = 7;
    p.PoleFormuli[1] = u"E1*A+Ex+AE1"_s;
    p.PoleFormuli[2] = u"exp(E1)"_s;
    // Names and formulas are changed together, so the lookup still matches. The values stay in
    // their slots, which is why PoleE needs no change.
    Nahrad_E(2);
    EXPECT_EQ(p.PoleFormuli[1], u"§E1*A+§Ex+AE1"_s);
    EXPECT_EQ(p.PoleFormuli[2], u"exp(§E1)"_s);
    EXPECT_EQ(p.PoleS[1], u"§E1"_s);
    EXPECT_EQ(p.PoleS[3], u"§Ex"_s);
    EXPECT_EQ(p.PoleS[4], u"AE1"_s);

    Kalkulacka::State state;
    const Kalkulacka::Tables tables{std::span<const QString>(p.PoleS.data(), MaxVelicin),
                                    std::span<const double>(p.PoleE.data(), MaxVelicin)};
    // With the prefixed names this is 2*3+5+7 = 18, the same as for the names as entered.
    EXPECT_EQ(Kalkulacka::zpracuj_vyraz(p.PoleFormuli[1], tables, state), 2 * 3 + 5 + 7);
    EXPECT_EQ(state.BylaKalkChyba, 0);
}

// ---- Edit line and keypad -----------------------------------------------------------------
TEST_F(ModelTableTest, EditLineKeyFilter)
{
    struct Case {
        QChar key, last;
        bool power;
        QChar result;
        int message;
    };
    // A null character as the result means that the key is dropped. Most dropped keys bring text
    // 432, "^" has its own text 390, and Enter is dropped without a message.
    const Case cases[] = {
        {u'A', u'=', false, u'A', 0},
        {u',', u'5', false, u'.', 0},  // a decimal comma after a digit
        {u',', u'5', true, u',', 0},   // inside a power's first argument
        {u',', u'A', false, u',', 0},
        {u'^', u'A', false, QChar(), 390},
        {u' ', u'A', false, QChar(), 432},
        {u'%', u'A', false, QChar(), 432},
        {u'\r', u'A', false, QChar(), 0},
        {u'\b', u'A', false, u'\b', 0},
        // Control characters are characters the line does not take either.
        {QChar(1), u'A', false, QChar(), 432},  // Ctrl+A
        {QChar(3), u'A', false, QChar(), 432},  // Ctrl+C
        {u'\n', u'A', false, QChar(), 432},
        {QChar(0x1b), u'A', false, QChar(), 432},  // Escape
        // The Delete and Tab keys, which arrive as characters, keep their roles.
        {QChar(0x7f), u'A', false, QChar(0x7f), 0},
        {u'\t', u'A', false, u'\t', 0},
    };
    for (const Case& c : cases) {
        responder.asked.clear();
        EXPECT_EQ(FilterFormulaKey(c.key, c.last, c.power), c.result) << int(c.key.unicode());
        if (c.message)
            EXPECT_EQ(shown({390, 432}), std::vector<int>{c.message});
        else
            EXPECT_TRUE(responder.asked.empty());
    }
}

TEST_F(ModelTableTest, KeypadTokensAndRefusals)
{
    // The same key writes the factor from degrees to radians when the flag is false and the bare
    // function when it is true.
    EXPECT_EQ(KeypadToken(23, false, u""_s), u"sin(pi/180*"_s);
    EXPECT_EQ(KeypadToken(23, true, u""_s), u"sin("_s);
    // The point key looks at the text before it: after an operator it writes "0.", after a digit a
    // plain point, so a number does not start with a point.
    EXPECT_EQ(KeypadToken(10, true, u"Y=A+"_s), u"0."_s);
    EXPECT_EQ(KeypadToken(10, true, u"Y=2"_s), u"."_s);
    EXPECT_EQ(KeypadToken(39, true, u""_s), u"exp(1.0)"_s);
    EXPECT_EQ(KeypadToken(28, true, u""_s), u"power(10,"_s);

    struct Case {
        int tag;
        const char16_t* before;
        bool accepted;
        // Zero means no message, which does not imply acceptance: ")" right after "(" is refused
        // silently.
        int message;
    };
    const Case cases[] = {
        {13, u"Y=A-", false, 70},  // "+" after "-"
        {23, u"Y=2", false, 71},   // "sin(" after a digit
        {15, u"Y=A", false, 71},   // "(" after a name
        {18, u"Y=(", false, 0},    // ")" right after "("
        {10, u"Y=A+", true, 0},
        {1, u"Y=2.", true, 0},
        {13, u"Y=2.", false, 0},   // only a digit after "."
        {12, u"Y=A", false, 0},    // "," only after a digit
        {12, u"Y=power(2", true, 0},
        {23, u"Y=power(2,", true, 0},
        {13, u"", true, 0},
        {19, u"Y-", true, 0},      // "=" is never checked
    };
    for (const Case& c : cases) {
        responder.asked.clear();
        const QString before = QString::fromUtf16(c.before);
        // The token is made from the same preceding text as the check. The point key after "Y=A+"
        // is therefore judged as "0." and accepted.
        EXPECT_EQ(KeypadAccepts(c.tag, KeypadToken(c.tag, true, before), before), c.accepted)
            << c.tag << " after " << before.toStdString();
        if (c.message)
            EXPECT_EQ(shown({70, 71}), std::vector<int>{c.message});
        else
            EXPECT_TRUE(responder.asked.empty());
    }
}

// ---- Variable table -----------------------------------------------------------------------
TEST_F(ModelTableTest, VariablesFollowFirstUseModelByModel)
{
    ModelGridSnapshot table;
    table.names = {u"Y"_s, u"Z"_s, u"W"_s};
    // Y and Z are models and are left out of the list. B occurs in the first two models but is
    // listed once, at its first place, so it comes before C although the second model names C
    // first.
    table.expressions = {u"A*B"_s, u"C-B+Y"_s, u"sqrt(D)*Z"_s};
    QStringList names;
    ASSERT_TRUE(CollectVariableNames(table, names));
    EXPECT_EQ(names, (QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s}));
    EXPECT_TRUE(responder.asked.empty());
}

}  // namespace
