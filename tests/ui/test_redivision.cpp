// Re-division of histograms onto another class count, on small tables worked by hand.
#include "engine/Redivision.h"
#include "engine/DividedRun.h"
#include "engine/ReliabilityFunction.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <random>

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

// Every re-division moves the classes by one walk. A case names the routine, the old row
// (n classes from the value `first`, width `width`), what is asked, and the row expected.
enum class Route { Useku, InOpt, Grup, Mod, FS, Join };

struct Redivision {
    const char* what;
    Route route;
    Row old;
    int B;
    double newMin, newMax;  // Grup, Mod, FS: the new bounds; Join: the joined bounds
    int count;
    double e2, e5;  // not checked for the join
    std::vector<double> classes;
};

// Runs one case; the row's classes and parameters come back in `classes` and `para`.
void Redivide(const Redivision& c, std::vector<double>& classes, tPolePP& para)
{
    const int r = 3;
    switch (c.route) {
    case Route::Mod: {
        auto hist = std::make_unique<tPoleMod>();
        auto paras = std::make_unique<tPoleParaMod>();
        Fill(*hist, *paras, r, c.old);
        ZmenaUsekuMod(r, c.B, c.newMin, c.newMax, *hist, *hist, *paras, *paras);
        classes = Classes((*hist)[r], PocetTrid((*paras)[r]));
        para = (*paras)[r];
        return;
    }
    case Route::FS: {
        auto hist = std::make_unique<tPole>();
        auto paras = std::make_unique<tPolePara>();
        Fill(*hist, *paras, r, c.old);
        tPoleP out{};
        tPolePP outPara = (*paras)[r];
        ZmenaUsekuFS(c.B, c.newMin, c.newMax, out, (*hist)[r], outPara, (*paras)[r]);
        classes = Classes(out, PocetTrid(outPara));
        para = outPara;
        return;
    }
    case Route::Join:
        classes = ZmenaUsekuDel(c.old.probs, c.B, c.newMin, c.newMax, c.old.first, c.old.width);
        para = {};
        para[1] = double(classes.size());
        return;
    default:
        break;
    }
    auto hist = std::make_unique<tPole>();
    auto paras = std::make_unique<tPolePara>();
    Fill(*hist, *paras, r, c.old);
    (*paras)[r][4] = c.old.n * c.old.width;  // the classes cover their n widths
    const tPole histIn = *hist;
    const tPolePara paraIn = *paras;
    if (c.route == Route::Useku)
        ZmenaUseku(r, c.B, *hist, histIn, *paras, paraIn);
    else if (c.route == Route::InOpt)
        ZmenaUsekuInOpt(r, c.B, *hist, histIn, *paras, paraIn);
    else
        ZmenaUsekuGrup(r, c.B, c.newMin, c.newMax, *hist, histIn, *paras, paraIn);
    classes = Classes((*hist)[r], PocetTrid((*paras)[r]));
    para = (*paras)[r];
}

const Row kFour{4, 0, 1, {0.1, 0.2, 0.3, 0.4}};                           // values 0..3
const Row kTen{10, 0.5, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};               // values 0.5..9.5
const std::vector<double> kTenClasses{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr double kAny = 0;

// Each old class goes whole into the new class that holds its upper edge, both edges
// counted from the lower edge of new class 1: a histogram whose first class moves is not
// shifted, and an old class wider than the new ones lands where its upper edge lies.
TEST(Redivision, EveryRoutineWalksTheClassesAlike)
{
    const Redivision cases[] = {
        // ZmenaUseku keeps the first and last class values.
        {"two classes: values 0..3 onto 0 and 3, the mean stays 2.1 not 1.2", Route::Useku, kFour, 2, kAny, kAny, 2, 0,
         3, {0.3, 0.7}},
        {"ten onto five: class 1 spans up to 1.625, so old class 2 (up to 2) goes on", Route::Useku, kTen, 5, kAny,
         kAny, 5, 0.5, 2.25, {1, 2 + 3, 4 + 5 + 6, 7 + 8, 9 + 10}},
        {"the same count maps class i to class i", Route::Useku, kTen, 10, kAny, kAny, 10, 0.5, 1, kTenClasses},
        {"more classes than there are keeps the histogram and its count", Route::Useku, kTen, 12, kAny, kAny, 10, 0.5,
         1, kTenClasses},
        {"one class copies the tables", Route::Useku, kTen, 1, kAny, kAny, 10, 0.5, 1, kTenClasses},
        // ZmenaUsekuInOpt starts the new classes at the old lower edge.
        {"onto four classes of width 10/3 from the same lower edge", Route::InOpt, kTen, 4, kAny, kAny, 4,
         0.5 - (1 - 10.0 / 3) / 2, 10.0 / 3, {1 + 2 + 3, 4 + 5 + 6, 7 + 8 + 9 + 10, 0}},
        {"six classes of 2: an old edge on a new edge stays below", Route::InOpt, kTen, 6, kAny, kAny, 6, 1, 2,
         {1 + 2, 3 + 4, 5 + 6, 7 + 8, 9 + 10, 0}},
        {"more classes than there are keeps the histogram", Route::InOpt, kTen, 11, kAny, kAny, 10, 0.5, 1,
         kTenClasses},
        // ZmenaUsekuGrup: the new first and last class values.
        {"a group widened downwards by one class", Route::Grup, kFour, 5, -1, 3, 5, -1, 1, {0, 0.1, 0.2, 0.3, 0.4}},
        {"a group widened upwards keeping its count: classes of 2 from 0", Route::Grup, kFour, 4, 0, 6, 4, 0, 2,
         {0.1, 0.2 + 0.3, 0.4, 0}},
        // ZmenaUsekuMod: width (max - min) / B, class 1 at min.
        {"a model widened downwards by two classes", Route::Mod, kFour, 6, -2, 4, 6, -2, 1,
         {0, 0, 0.1, 0.2, 0.3, 0.4}},
        {"a model widened upwards by two classes", Route::Mod, kFour, 6, 0, 6, 6, 0, 1, {0.1, 0.2, 0.3, 0.4, 0, 0}},
        {"a model merged into classes of 2 from the same lower edge", Route::Mod, {4, 0.5, 1, {0.1, 0.2, 0.3, 0.4}},
         2, 1, 5, 2, 1, 2, {0.3, 0.7}},
        {"at most 1024 classes", Route::Mod, {4, 0.5, 1, {0.1, 0.2, 0.3, 0.4}}, 5000, 1, 2049, MaxTridy, 1, 2,
         [] {
             std::vector<double> v(MaxTridy, 0.0);
             v[0] = 0.3;
             v[1] = 0.7;
             return v;
         }()},
        {"wider old classes go where their upper edges lie, the last one capped", Route::Mod, {3, 1, 2, {1, 2, 3}}, 6,
         0, 6, 6, 0, 1, {0, 0, 1, 0, 2, 3}},
        {"a model of one class is copied", Route::Mod, {1, 5, 1, {1}}, 10, 0, 10, 1, 5, 1, {1}},
        // Widths that are no binary fractions: the old and the new edges coincide but for
        // the rounding of their sums, and every class stays where it was.
        {"classes of 0.1 widened upwards by two", Route::Mod, {10, 0.3, 0.1, kTenClasses}, 12, 0.3, 0.3 + 12 * 0.1,
         12, 0.3, 0.1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0}},
        {"classes of 0.3 widened downwards by three", Route::Mod, {10, 0.3, 0.3, kTenClasses}, 13, 0.3 - 3 * 0.3,
         0.3 + 10 * 0.3, 13, 0.3 - 3 * 0.3, 0.3, {0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"a group of classes of 0.7 widened upwards by two", Route::Grup, {10, 1.7, 0.7, kTenClasses}, 12, 1.7,
         1.7 + 11 * 0.7, 12, 1.7, 0.7, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0}},
        // ZmenaUsekuFS keeps its count; the bounds are the values of its first and last class.
        {"the reliability function widened downwards", Route::FS, kFour, 4, -3, 3, 4, -3, 2, {0, 0, 0.3, 0.7}},
        // The join of a divided RUN.
        // Its rows' lower bounds are edges: a part and a joined row starting at the same bound
        // pair their classes from there.
        {"four part classes of 0.5 onto classes of 1 from the same bound: 1+2, 3+4", Route::Join,
         {4, 0, 0.5, {0.1, 0.2, 0.3, 0.4}}, 4, 0, 4, 4, kAny, kAny, {0.3, 0.7, 0, 0}},
        {"a part of one class fills joined class 1 only", Route::Join, {1, 0, 1, {0.7}}, 3, 0, 3, 3, kAny, kAny,
         {0.7, 0, 0}},
        {"a part above the joined lower bound keeps its place", Route::Join, {3, 4, 1, {0.2, 0.3, 0.5}}, 10, 0, 10,
         10, kAny, kAny, {0, 0, 0, 0, 0.2, 0.3, 0.5, 0, 0, 0}},
        {"part classes of 0.1 three to a joined class of 0.3: an edge on an edge stays below", Route::Join,
         {9, 0, 0.1, {1, 2, 3, 4, 5, 6, 7, 8, 9}}, 3, 0, 0.9, 3, kAny, kAny, {6, 15, 24}},
    };
    for (const Redivision& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<double> classes;
        tPolePP para{};
        Redivide(c, classes, para);
        EXPECT_EQ(para[1], c.count);
        if (c.route != Route::Join) {
            EXPECT_NEAR(para[2], c.e2, 1e-12);
            EXPECT_NEAR(para[5], c.e5, 1e-12);
        }
        EXPECT_THAT(classes, ClassesNear(c.classes));
    }
}

// The walk with no mend, step by step as the class-count change gives it: positions from
// each histogram's own lower end, running sums, one step at most per old class.
std::vector<double> PlainWalk(const std::vector<double>& old, double d, int B, double w)
{
    std::vector<double> out(std::size_t(B), 0.0);
    double x = d;
    double y = w;
    int j = 1;
    for (const double c : old) {
        if (x > y) {
            y += w;
            ++j;
        }
        if (std::size_t(j) > out.size())
            out.resize(std::size_t(j), 0.0);  // shows as a difference
        out[std::size_t(j - 1)] += c;
        x += d;
    }
    return out;
}

// Where the old and the new lower edges coincide the walk is the plain one to the bit. The
// widths are binary fractions, so that the sums are exact and edges that coincide compare
// equal in the plain walk too (elsewhere the rounding of the sums decides it; the walk takes
// such edges as one, see the rows of non-binary widths above).
TEST(Redivision, FromACommonLowerEdgeTheWalkIsThePlainOne)
{
    struct Case {
        int n;
        double width;
        int B;  // B - 1 divides n x width into a binary fraction
        double joinWidth;
    } const cases[] = {{10, 0.5, 5, 1.25}, {10, 0.5, 9, 0.625}, {64, 0.375, 17, 1.5}, {64, 0.375, 33, 0.75},
                       {1000, 0.25, 65, 3.90625}, {1024, 0.125, 257, 0.5}, {12, 1.5, 4, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " classes of " << c.width << " onto " << c.B);
        std::vector<double> probs;
        for (int i = 1; i <= c.n; ++i)
            probs.push_back(std::sin(i) * std::sin(i) / c.n);
        auto hist = std::make_unique<tPole>();
        auto para = std::make_unique<tPolePara>();
        Fill(*hist, *para, 1, {c.n, 2.5, c.width, probs});
        (*para)[1][4] = c.n * c.width;
        const double w = (*para)[1][4] / (c.B - 1);
        ZmenaUsekuInOpt(1, c.B, *hist, *hist, *para, *para);
        EXPECT_EQ((*para)[1][5], w);
        EXPECT_EQ(Classes((*hist)[1], c.B), PlainWalk(probs, c.width, c.B, w));

        // The join, a part whose lower bound is the joined one.
        const double joinMin = 2.5;
        EXPECT_EQ(ZmenaUsekuDel(probs, c.B, joinMin, joinMin + c.B * c.joinWidth, joinMin, c.width),
                  PlainWalk(probs, c.width, c.B, c.joinWidth));
    }
}

// Old class i (counted from 0) goes to the new class holding its upper edge, the edges in
// extended precision from the rows' class-1 values: where no two edges lie within the
// rounding of doubles, this is where every class belongs.
std::vector<int> PlacesByExtendedEdges(int n, double first, double d, int B, double newFirst, double w)
{
    const long double oldLower = (long double)first - (long double)d / 2;
    const long double newLower = (long double)newFirst - (long double)w / 2;
    std::vector<int> places;
    int k = 0;
    for (int i = 1; i <= n; ++i) {
        const long double g = oldLower + (long double)i * d;
        while (k < B - 1 && g > newLower + (long double)(k + 1) * w)
            ++k;
        places.push_back(k);
    }
    return places;
}

// Where each old class went: the class numbers are the probabilities 1, 2, 4, ... and each
// new class is the sum of those it received.
std::vector<int> PlacesOf(const std::vector<double>& classes, int n)
{
    std::vector<int> places(std::size_t(n), -1);
    for (std::size_t k = 0; k < classes.size(); ++k)
        for (int i = 0; i < n; ++i)
            if (std::fmod(std::floor(classes[k] / std::ldexp(1.0, i)), 2.0) == 1.0)
                places[std::size_t(i)] = int(k);
    return places;
}

// Classes a millionth of a millionth of their values wide or finer: the tolerance of the
// walk for the rounding of the rows stays within the last bits of the values, so no class
// is drawn into the class below by it.
TEST(Redivision, FineClassesOfLargeValuesKeepTheirPlaces)
{
    // Ten classes of 1e-6 at 1e9 onto five: one, two, three, two and two old classes, as
    // at any other scale (all of them used to fall into the first two).
    std::vector<double> ten;
    for (int i = 0; i < 10; ++i)
        ten.push_back(std::ldexp(1.0, i));
    {
        auto hist = std::make_unique<tPole>();
        auto para = std::make_unique<tPolePara>();
        Fill(*hist, *para, 1, {10, 1e9, 1e-6, ten});
        ZmenaUseku(1, 5, *hist, *hist, *para, *para);
        EXPECT_EQ(PlacesOf(Classes((*hist)[1], 5), 10), (std::vector<int>{0, 1, 1, 2, 2, 2, 3, 3, 4, 4}));
    }

    // Group results of 40 classes 1e-12 of their values wide, moved and re-divided onto
    // classes 0.3 to 3 times as wide.
    std::mt19937_64 random(79);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int layout = 0; layout < 200; ++layout) {
        const int n = 40;
        const double first = std::pow(10.0, 2 + 7 * unit(random)) * (unit(random) < 0.5 ? -1 : 1);
        const double d = std::fabs(first) * 1e-12 * (0.5 + 1.5 * unit(random));
        const double w = d * (0.3 + 2.7 * unit(random));
        const int B = 60;
        const double newMin = first - unit(random) * 10 * d;
        SCOPED_TRACE(testing::Message() << std::setprecision(17) << "first " << first << " width " << d << " onto "
                                        << newMin << " width " << w);
        auto hist = std::make_unique<tPole>();
        auto para = std::make_unique<tPolePara>();
        Fill(*hist, *para, 1, {n, first, d, {}});
        for (int i = 1; i <= n; ++i)
            (*hist)[1][i] = std::ldexp(1.0, i - 1);
        RozdelTridy((*hist)[1], n, d, ClassValueStart(first, d), (*hist)[2], B, w, ClassValueStart(newMin, w));
        EXPECT_EQ(PlacesOf(Classes((*hist)[2], B), n), PlacesByExtendedEdges(n, first, d, B, newMin, w));
    }
}

}  // namespace

// ---- The class-count change window -------------------------------------------------------
#include "core/Catalogue.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm2.h"
#include "core/forms/TForm23.h"
#include "core/forms/TForm7.h"
#include "platform/tarvolib/Tarvolib.h"
#include "ui/MainWindowGrids.h"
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

// The window takes the main window's colours when it is made.
TEST_F(Form7Test, TakesTheMainWindowColours)
{
    auto main = std::make_unique<TForm1>(nullptr);
    Form1 = main.get();
    Form1->SetColor(TColor(0x102030));
    Form1->Nazev->SetColor(TColor(0x111111));
    Form1->Nazev->SetFontColor(TColor(0x222222));
    Form1->StrGrModel->SetFontColor(TColor(0x333333));
    Form1->Panel1->SetFontColor(TColor(0x444444));
    TForm7 fresh;
    WireForm7(fresh);
    EXPECT_EQ(fresh.Color(), TColor(0x102030));
    EXPECT_EQ(fresh.MaxIntPro->Color(), TColor(0x111111));
    EXPECT_EQ(fresh.MaxIntPro->Font().Color, TColor(0x222222));
    EXPECT_EQ(fresh.StrGrPro2->Font().Color, TColor(0x333333));
    EXPECT_EQ(fresh.Label16->Font().Color, TColor(0x444444));
    Form1 = nullptr;
}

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
        int text;                     // 0: accepted
        std::vector<double> classes;  // accepted: the new classes
    } const cases[] = {
        {"more classes than before", false, 12, 217, {}},
        {"pure discrete, 10 onto 4", true, 4, 218, {}},
        {"pure discrete, 10 onto 5: pairs", true, 5, 0, {1 + 2, 3 + 4, 5 + 6, 7 + 8, 9 + 10}},
        // 2 classes asked for are 2 classes, 1 is 1.
        {"pure discrete, 10 onto 2: two classes of five", true, 2, 0, {15, 40}},
        {"one class asked for", false, 1, 0, {55}},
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
            EXPECT_THAT(Classes(Form7Data().PoleV, c.count), ClassesNear(c.classes));
            continue;
        }
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].text, TextCis(c.text));
        EXPECT_EQ(form->MaxIntPro->Value(), 10);
        EXPECT_FALSE(Form7Data().Zmena);
    }
}

// A "Discrete" variable of values 0..3 with 0.1, 0.2, 0.3, 0.4 lowered to 2 classes keeps
// its edges -0.5 and 3.5: classes at 0.5 and 2.5 holding 0.3 and 0.7, mean 1.9, shown
// in the variable's row as plain number texts.
TEST_F(Form7Test, TwoClassesAskedForAreTwoClasses)
{
    TForm1 main;
    Form1 = &main;
    ProjectData& p = Project();
    runtest::SetVariable(1, QStringLiteral("E"), 0, 1, {0.1, 0.2, 0.3, 0.4});
    p.PolePara[1][4] = 4;
    form->MaxIntPro->SetMaxValue(4);
    Choose(2);
    ASSERT_TRUE(messages().empty());
    form->Vlozit->Click();
    const tPolePP& para = p.PolePara[1];
    EXPECT_EQ(para[1], 2);
    EXPECT_DOUBLE_EQ(para[2], 0.5);
    EXPECT_DOUBLE_EQ(para[3], 2.5);
    EXPECT_DOUBLE_EQ(para[5], 2);
    EXPECT_THAT(VariableClasses(2), ClassesNear((std::vector<double>{0.3, 0.7})));
    EXPECT_NEAR(0.3 * para[2] + 0.7 * para[3], 1.9, 1e-12);
    EXPECT_EQ(Form1->StrGrProm->Cells(4, 1), QStringLiteral("0.5"));
    EXPECT_EQ(Form1->StrGrProm->Cells(5, 1), QStringLiteral("2.5"));
    EXPECT_EQ(p.PoleProm[1][6], QStringLiteral("2"));
    Form1 = nullptr;
}

// Selecting the name cell puts the chart button at its right end with the focus; leaving
// the button hides it. Closing the window closes the charts its button opened.
TEST_F(Form7Test, TheChartButtonSitsOnTheNameAndItsChartsCloseWithTheWindow)
{
    form->StrGrPro2->SetCells(1, 1, QStringLiteral("R"));
    form->StrGrPro2->ClickCell(1, 1);
    TBitBtn* button = form->GrafHistInt;
    ASSERT_TRUE(button->Visible());
    EXPECT_TRUE(button->Focused());
    const TRect cell = MainWindow::CellOnForm(form->StrGrPro2, 1, 1);
    EXPECT_EQ(button->Left() + button->Width(), cell.Right);
    EXPECT_EQ(button->Top(), cell.Top);
    form->MaxIntPro->SetFocus();
    EXPECT_FALSE(button->Visible());

    TForm2 histogram;
    TForm23 distribution;
    TForm2* const oldHistogram = Form2;
    TForm23* const oldDistribution = Form23;
    Form2 = &histogram;
    Form23 = &distribution;
    histogram.Show();
    distribution.Show();
    form->Cancel->Click();
    EXPECT_FALSE(histogram.Visible());
    EXPECT_FALSE(distribution.Visible());
    Form2 = oldHistogram;
    Form23 = oldDistribution;
}

TEST(Form7Keys, DigitsBackspaceAndEnterOnly)
{
    struct Key {
        QChar typed;
        QChar inserted;
        bool beep;
    } const keys[] = {{u'7', u'7', false}, {QChar(8), QChar(8), false}, {QChar(13), QChar(), false},
                      {u'-', QChar(), true}, {u'a', QChar(), true},
                      // Tab leaves the entry; Ctrl shortcuts are keys like any other.
                      {QChar(9), QChar(9), false}, {QChar(1), QChar(), true}, {QChar(22), QChar(), true}};
    for (const Key& k : keys) {
        bool beep = false;
        EXPECT_EQ(FilterClassCountKey(k.typed, beep), k.inserted) << int(k.typed.unicode());
        EXPECT_EQ(beep, k.beep) << int(k.typed.unicode());
    }
}

}  // namespace
