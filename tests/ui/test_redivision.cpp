// Re-division of histograms onto another class count, on small tables worked by hand.
#include "engine/Redivision.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include <memory>
#include <vector>

namespace {

struct Row {
    int n;
    double first;
    double width;
    std::vector<double> probs;
};

template <class Hist, class Para>
void Fill(Hist& hist, Para& para, int r, const Row& row)
{
    para[r][1] = row.n;
    para[r][2] = row.first;
    para[r][3] = row.first + (row.n - 1) * row.width;
    para[r][4] = para[r][3] - para[r][2];
    para[r][5] = row.width;
    para[r][6] = 1000;
    para[r][7] = 4;
    hist[r].clear();
    for (std::size_t i = 0; i < row.probs.size(); ++i)
        hist[r][int(i) + 1] = row.probs[i];
}

template <class HistRow>
std::vector<double> Classes(const HistRow& row, int count)
{
    std::vector<double> out;
    for (int i = 1; i <= count; ++i)
        out.push_back(row[i]);
    return out;
}

// Sums of probabilities are compared to the last few bits.
MATCHER_P(ClassesNear, expected, "")
{
    if (arg.size() != expected.size())
        return false;
    for (std::size_t i = 0; i < arg.size(); ++i)
        if (std::abs(arg[i] - expected[i]) > 1e-12)
            return false;
    return true;
}

TEST(RozdelTridy, ClassesKeepTheirValueWhenTheLowerEndMoves)
{
    tPoleP old{};
    old[1] = 0.2;
    old[2] = 0.3;
    old[3] = 0.5;
    tPoleP out{};
    // Old classes at 10, 11, 12; new classes at 8..12: probability stays at 10..12.
    RozdelTridy(old, 3, 10, 1, out, 5, 8, 1);
    EXPECT_THAT(Classes(out, 5), ClassesNear((std::vector<double>{0, 0, 0.2, 0.3, 0.5})));
    EXPECT_EQ(out[6], 0);
}

TEST(RozdelTridy, OutsideValuesGoToTheNearestEndAndAZeroWidthCollectsInClassOne)
{
    tPoleP old{};
    old[1] = 0.25;
    old[2] = 0.25;
    old[3] = 0.5;
    tPoleP out{};
    RozdelTridy(old, 3, -10, 10, out, 2, 5, 1);  // values -10, 0, 10 onto classes at 5 and 6
    EXPECT_THAT(Classes(out, 2), ClassesNear((std::vector<double>{0.5, 0.5})));
    RozdelTridy(old, 3, 0, 1, out, 4, 0, 0);
    EXPECT_THAT(Classes(out, 4), ClassesNear((std::vector<double>{1.0, 0, 0, 0})));
}

struct ModCase {
    const char* what;
    Row old;
    int B;
    double newMin, newMax;
    int count;
    double e2, e3, e4, e5;
    std::vector<double> classes;
};

// The upper value stays one class beyond the last class (range = count x width), as in
// the RUN's layout before a widening.
TEST(ZmenaUsekuMod, WideningKeepsTheWidthAndTheUpperValueIsTheNewEnd)
{
    const ModCase cases[] = {
        {"downwards by two classes", {4, 0, 1, {0.1, 0.2, 0.3, 0.4}}, 6, -2, 4, 6, -2, 4, 6, 1,
         {0, 0, 0.1, 0.2, 0.3, 0.4}},
        {"upwards by two classes", {4, 0, 1, {0.1, 0.2, 0.3, 0.4}}, 6, 0, 6, 6, 0, 6, 6, 1,
         {0.1, 0.2, 0.3, 0.4, 0, 0}},
        {"merging into wider classes", {4, 0.5, 1, {0.1, 0.2, 0.3, 0.4}}, 2, 1, 5, 2, 1, 5, 4, 2, {0.3, 0.7}},
    };
    for (const ModCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto hist = std::make_unique<tPoleMod>();
        auto para = std::make_unique<tPoleParaMod>();
        Fill(*hist, *para, 7, c.old);
        auto histIn = std::make_unique<tPoleMod>(*hist);
        auto paraIn = std::make_unique<tPoleParaMod>(*para);
        ZmenaUsekuMod(7, c.B, c.newMin, c.newMax, *hist, *histIn, *para, *paraIn);
        const tPolePP& e = (*para)[7];
        EXPECT_EQ(e[1], c.count);
        EXPECT_DOUBLE_EQ(e[2], c.e2);
        EXPECT_DOUBLE_EQ(e[3], c.e3);
        EXPECT_DOUBLE_EQ(e[4], c.e4);
        EXPECT_DOUBLE_EQ(e[5], c.e5);
        EXPECT_EQ(e[6], 1000);  // total and level are not touched
        EXPECT_EQ(e[7], 4);
        EXPECT_THAT(Classes((*hist)[7], c.count), ClassesNear(c.classes));
    }
}

TEST(ZmenaUsekuMod, CountIsLimitedAndOneClassHistogramsAreCopied)
{
    auto hist = std::make_unique<tPoleMod>();
    auto para = std::make_unique<tPoleParaMod>();
    Fill(*hist, *para, 2, {4, 0.5, 1, {0.1, 0.2, 0.3, 0.4}});
    ZmenaUsekuMod(2, 5000, 1, 2049, *hist, *hist, *para, *para);  // one table for input and output
    EXPECT_EQ((*para)[2][1], MaxTridy);
    EXPECT_DOUBLE_EQ((*para)[2][5], 2.0);
    EXPECT_THAT(Classes((*hist)[2], 3), ClassesNear((std::vector<double>{0.3, 0.7, 0})));

    Fill(*hist, *para, 3, {1, 5, 1, {1.0}});
    ZmenaUsekuMod(3, 10, 0, 10, *hist, *hist, *para, *para);
    EXPECT_EQ((*para)[3][1], 1);
    EXPECT_EQ((*para)[3][2], 5);
    EXPECT_EQ((*hist)[3][1], 1.0);
}

TEST(ZmenaUsekuGrup, BoundsMoveToTheNewFirstAndLastClassValues)
{
    auto hist = std::make_unique<tPole>();
    auto para = std::make_unique<tPolePara>();
    Fill(*hist, *para, 1, {4, 0, 1, {0.1, 0.2, 0.3, 0.4}});
    const tPole histIn = *hist;
    const tPolePara paraIn = *para;
    ZmenaUsekuGrup(1, 5, -1, 3, *hist, histIn, *para, paraIn);
    const tPolePP& e = (*para)[1];
    EXPECT_EQ(e[1], 5);
    EXPECT_DOUBLE_EQ(e[2], -1);
    EXPECT_DOUBLE_EQ(e[3], 3);
    EXPECT_DOUBLE_EQ(e[4], 5);
    EXPECT_DOUBLE_EQ(e[5], 1);
    EXPECT_THAT(Classes((*hist)[1], 5), ClassesNear((std::vector<double>{0, 0.1, 0.2, 0.3, 0.4})));

    // One class: nothing to divide, both tables copied.
    ZmenaUsekuGrup(1, 1, -100, 100, *hist, histIn, *para, paraIn);
    EXPECT_EQ((*para)[1][1], 4);
    EXPECT_EQ((*para)[1][2], 0);
}

TEST(ZmenaUseku, LowersTheCountKeepingFirstAndLastClassValues)
{
    auto hist = std::make_unique<tPole>();
    auto para = std::make_unique<tPolePara>();
    const Row ten{10, 0.5, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};

    struct Case {
        const char* what;
        int B;
        int count;
        double width;
        std::vector<double> classes;
    } const cases[] = {
        {"pairs of classes", 5, 5, 2.25, {3, 7, 11, 15, 19}},
        {"the same count maps class i to class i", 10, 10, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"more classes than before keep the histogram", 12, 10, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fill(*hist, *para, 3, ten);
        ZmenaUseku(3, c.B, *hist, *hist, *para, *para);
        EXPECT_EQ((*para)[3][1], c.count);
        EXPECT_DOUBLE_EQ((*para)[3][2], 0.5);
        EXPECT_DOUBLE_EQ((*para)[3][3], 9.5);
        EXPECT_DOUBLE_EQ((*para)[3][5], c.width);
        EXPECT_THAT(Classes((*hist)[3], c.count), ClassesNear(c.classes));
    }
}

TEST(ZmenaUsekuInOpt, NewClassesCoverTheOldInterval)
{
    auto hist = std::make_unique<tPole>();
    auto para = std::make_unique<tPolePara>();
    Fill(*hist, *para, 2, {10, 0.5, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}});
    (*para)[2][4] = 9;
    ZmenaUsekuInOpt(2, 4, *hist, *hist, *para, *para);
    const tPolePP& e = (*para)[2];
    EXPECT_EQ(e[1], 4);
    EXPECT_DOUBLE_EQ(e[5], 3);
    EXPECT_DOUBLE_EQ(e[2], 1.5);  // lower edge stays at 0
    EXPECT_DOUBLE_EQ(e[3], 8.5);
    EXPECT_DOUBLE_EQ(e[4], 10);
    EXPECT_THAT(Classes((*hist)[2], 4), ClassesNear((std::vector<double>{6, 15, 24, 10})));
}

}  // namespace

// ---- The class-count change window -------------------------------------------------------
#include "core/Catalogue.h"
#include "core/forms/TForm7.h"
#include "ui/RedivisionWindow.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"
#include "engine/test_run_support.h"

namespace {

class Form7Test : public runtest::RunTest {
protected:
    std::unique_ptr<TForm7> form;

    void SetUp() override
    {
        RunTest::SetUp();
        dialogs.defaultMessageAnswer = 1;
        runtest::SetVariable(1, QStringLiteral("R"), 0.5, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        Project().PolePara[1][4] = 10;  // the classes cover 0 .. 10
        Project().AktRowP = 1;
        form = std::make_unique<TForm7>();
        WireForm7(*form);
        form->MaxIntPro->SetMaxValue(10);
        form->MaxIntPro->SetValue(10);
        form->Show();
    }

    // The user types a count and leaves the entry.
    void Choose(int count)
    {
        form->MaxIntPro->SetValue(count);
        MaxIntProExit(*form);
    }
    std::vector<double> VariableClasses(int n) const { return Classes(Project().PoleHist[1], n); }
};

TEST_F(Form7Test, InsertingMergesNeighbouringClasses)
{
    Choose(5);
    ASSERT_TRUE(Form7Data().Zmena);
    EXPECT_TRUE(form->Vlozit->Enabled());
    EXPECT_EQ(form->StrGrPro2->Cells(6, 1), QStringLiteral("5"));
    form->Vlozit->Click();
    const tPolePP& para = Project().PolePara[1];
    EXPECT_EQ(para[1], 5);
    EXPECT_DOUBLE_EQ(para[2], 1);
    EXPECT_DOUBLE_EQ(para[3], 9);
    EXPECT_DOUBLE_EQ(para[5], 2);
    EXPECT_THAT(VariableClasses(5), ClassesNear((std::vector<double>{3, 7, 11, 15, 19})));
    EXPECT_EQ(Project().PoleProm[1][6], QStringLiteral("5"));
    EXPECT_FALSE(form->Visible());
}

TEST_F(Form7Test, ClosingWithoutInsertingRestoresTheVariable)
{
    Choose(5);
    // The change is kept in the window only; closing restores what was backed up.
    Project().PoleHist[1][1] = 99;
    form->Cancel->Click();
    EXPECT_FALSE(Form7Data().Zmena);
    EXPECT_EQ(Project().PolePara[1][1], 10);
    EXPECT_THAT(VariableClasses(10), ClassesNear((std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10})));
}

TEST_F(Form7Test, RefusedCounts)
{
    struct Case {
        const char* what;
        bool pureDiscrete;
        int count;
        int text;  // 0: accepted
    } const cases[] = {
        {"more classes than before", false, 12, 217},
        {"pure discrete, 10 onto 4", true, 4, 218},
        {"pure discrete, 10 onto 5", true, 5, 0},
        {"pure discrete, 10 onto 2", true, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Project().PoleProm[1][9] = c.pureDiscrete ? QStringLiteral("1") : QStringLiteral("-1");
        form->MaxIntPro->SetMaxValue(20);
        Choose(c.count);
        if (c.text == 0) {
            EXPECT_TRUE(messages().empty());
            EXPECT_TRUE(Form7Data().Zmena);
            continue;
        }
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].text, TextCis(c.text));
        EXPECT_EQ(form->MaxIntPro->Value(), 10);
        EXPECT_FALSE(Form7Data().Zmena);
    }
}

TEST(Form7Keys, OnlyDigitsAndBackspace)
{
    struct Key {
        QChar typed;
        QChar inserted;
        bool beep;
    } const keys[] = {{u'7', u'7', false}, {QChar(8), QChar(8), false}, {QChar(13), QChar(), false},
                      {u'-', QChar(), true}, {u'a', QChar(), true}};
    for (const Key& k : keys) {
        bool beep = false;
        EXPECT_EQ(FilterClassCountKey(k.typed, beep), k.inserted) << int(k.typed.unicode());
        EXPECT_EQ(beep, k.beep) << int(k.typed.unicode());
    }
}

}  // namespace
