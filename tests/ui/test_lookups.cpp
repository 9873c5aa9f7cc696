// Value and probability look-ups on the charted histogram, their key filter, and the
// value-axis label texts.
#include "core/HistogramLabels.h"
#include "ui/LookUps.h"

#include "core/ChartHooks.h"
#include "core/ProjectData.h"
#include "core/forms/ChartSlot.h"
#include "core/forms/TForm2.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Grid.h"
#include "ui/HistogramWindowParts.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Checks the look-ups in two layers. The calculating functions take settings built from a small
// Buffer and return a result with one coloured point per class, compared through Colors. The
// window tests put the same Buffer into the project data, run EditaceXY or EditaceP and read the
// result cells of Form2. Project data, Form2 and the main series are shared state, so those tests
// set up what they need first and set Form2 back to null at the end. The key filter, the number
// reader and the label texts are checked from tables alone.
constexpr TColor Highlight = 0x00FF00;
constexpr TColor Rest = 0x808080;

struct Buffer {
    tPoleP p{};
    tPolePP para{};
};

// Classes centred at 1, 2, 3 (width 1) with 0.2, 0.3, 0.5, unless given otherwise.
Buffer Three(std::vector<double> probs = {0.2, 0.3, 0.5})
{
    Buffer b;
    for (int i = 1; i <= int(probs.size()); ++i)
        b.p[i] = probs[i - 1];
    // With centres at 1, 2, 3 and width 1, the number of classes and the last centre are the same
    // number, so entries 1 and 3 take the same value, and entries 2 and 5 are both 1.
    b.para[1] = double(probs.size());
    b.para[2] = 1;
    b.para[3] = double(probs.size());
    b.para[5] = 1;
    return b;
}

// The settings hold the addresses of the buffer's members, so the buffer must stay alive while
// they are used; each test keeps it in a local.
LookUpSettings Settings(const Buffer& b, bool discrete, bool byValue = false)
{
    return {&b.p, &b.para, discrete, byValue, Highlight, Rest};
}

std::vector<TColor> Colors(const std::vector<LookUpPoint>& pts)
{
    std::vector<TColor> c;
    for (const auto& p : pts)
        c.push_back(p.color);
    return c;
}

TEST(ValueLookUp, ProbabilityUpToX)
{
    const Buffer b = Three();
    // Discrete class 2 spans 1.5 to 2.5, so x = 2.25 covers 0.75 of it and gives 0.2 + 0.75 * 0.3
    // = 0.425. An upper edge belongs to the class below it: 1.5 gives class 1 with its full 0.2.
    // Pure points are not interpolated: 2.5 has passed the points 1 and 2 and gives 0.2 + 0.3 =
    // 0.5.
    const struct {
        const char* name;
        bool discrete;
        double x;
        double classP, cumulative;
        std::vector<TColor> colors;
    } cases[] = {
        {"pure, first point", false, 1, 0.2, 0.2, {Highlight, Rest, Rest}},
        {"pure, between the last two points", false, 2.5, 0.3, 0.5, {Highlight, Highlight, Rest}},
        {"pure, last point", false, 3, 0.5, 1, {Highlight, Highlight, Highlight}},
        {"discrete, upper end", true, 3.5, 0.5, 1, {Highlight, Highlight, Highlight}},
        {"discrete, upper edge of class 1", true, 1.5, 0.2, 0.2, {Highlight, Rest, Rest}},
        {"discrete, inside class 2", true, 2.25, 0.3, 0.425, {Highlight, Highlight, Rest}},
        // Inside the last class: interpolated like every other class.
        {"discrete, inside the last class", true, 3.0, 0.5, 0.75, {Highlight, Highlight, Highlight}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ValueLookUp r = EditaceXYCalc(Settings(b, c.discrete), c.x);
        ASSERT_TRUE(r.inRange);
        EXPECT_DOUBLE_EQ(r.classP, c.classP);
        EXPECT_NEAR(r.cumulative, c.cumulative, 1e-12);
        EXPECT_EQ(Colors(r.points), c.colors);
    }
}

TEST(ValueLookUp, OutsideTheHistogramIsRejected)
{
    const Buffer b = Three();
    // Discrete classes reach half a width past the outer centres, from 0.5 to 3.5; 0.5 itself is
    // refused while 3.5 is accepted in the test above. Pure points run from 1 to 3 with both ends
    // accepted.
    const struct { bool discrete; double x; } cases[] = {
        {true, 0.5}, {true, 3.51}, {true, -10}, {false, 0.99}, {false, 3.01},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        const ValueLookUp r = EditaceXYCalc(Settings(b, c.discrete), c.x);
        EXPECT_FALSE(r.inRange);
        EXPECT_TRUE(r.points.empty());
    }
}

TEST(ValueLookUp, RunProbabilityStandsOnlyAtTheLimit)
{
    const Buffer b = Three();
    // At the limit 2.0 the given 0.33 replaces the interpolated 0.2 + 0.5 * 0.3 = 0.35; at 2.25 it
    // is ignored.
    EXPECT_DOUBLE_EQ(EditaceXYCalc(Settings(b, true), 2.0, 0.33, 2.0).cumulative, 0.33);
    EXPECT_NEAR(EditaceXYCalc(Settings(b, true), 2.25, 0.33, 2.0).cumulative, 0.425, 1e-12);
}

TEST(ValueLookUp, LabelsByIndexOrValue)
{
    const Buffer b = Three();
    const ValueLookUp byIndex = EditaceXYCalc(Settings(b, true), 2.25);
    // Index labels count from 0, so the third class reads 2.
    EXPECT_EQ(byIndex.points[2].label, QStringLiteral("2"));
    const ValueLookUp byValue = EditaceXYCalc(Settings(b, true, true), 2.25);
    EXPECT_EQ(byValue.points[0].label, StrBottomGraf(1));
    EXPECT_EQ(byValue.points[2].label, StrBottomGraf(3));
    // Point classes up to x keep their index even when labels are by value.
    const ValueLookUp pure = EditaceXYCalc(Settings(b, false, true), 1.5);
    EXPECT_EQ(pure.points[0].label, QStringLiteral("0"));
    EXPECT_EQ(pure.points[1].label, StrBottomGraf(2));
}

TEST(ProbabilityLookUp, QuantileOfP)
{
    const Buffer b = Three();
    // Discrete: p = 0.35 leaves 0.15 after class 1, half of class 2's 0.3, so the quantile is 1.5
    // + 0.5 = 2.0. Pure: the answer is the first point whose running sum reaches p; 0.2 is too
    // little for 0.35 and 0.5 is enough, which gives point 2.
    const struct {
        bool discrete;
        double p;
        double q;
        std::vector<TColor> colors;
    } cases[] = {
        {true, 0.35, 2.0, {Highlight, Highlight, Rest}},
        {true, 0.2, 1.5, {Highlight, Rest, Rest}},
        {true, 1, 3.5, {Highlight, Highlight, Highlight}},
        {false, 0.35, 2.0, {Highlight, Highlight, Rest}},
        {false, 0.1, 1.0, {Highlight, Rest, Rest}},
        {false, 1, 3.0, {Highlight, Highlight, Highlight}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.discrete << ' ' << c.p);
        const ProbabilityLookUp r = EditacePCalc(Settings(b, c.discrete), c.p);
        ASSERT_TRUE(r.inRange);
        EXPECT_TRUE(r.reached);
        EXPECT_NEAR(r.quantile, c.q, 1e-12);
        EXPECT_EQ(Colors(r.points), c.colors);
    }
}

TEST(ProbabilityLookUp, OutOfRangeAndUnreached)
{
    const Buffer b = Three();
    for (double p : {0.0, -0.5, 1.5})
        EXPECT_FALSE(EditacePCalc(Settings(b, true), p).inRange) << p;
    // These add up to 0.9, so 0.95 is a valid probability that no class reaches: the result stays
    // in range, with reached false, quantile 0 and every class highlighted.
    const Buffer shortSum = Three({0.2, 0.3, 0.4});
    const ProbabilityLookUp r = EditacePCalc(Settings(shortSum, true), 0.95);
    EXPECT_TRUE(r.inRange);
    EXPECT_FALSE(r.reached);
    EXPECT_EQ(r.quantile, 0);
    EXPECT_EQ(Colors(r.points), (std::vector<TColor>{Highlight, Highlight, Highlight}));
}

TEST(LookUpInput, KeyFilterAndNumbers)
{
    // The filter rewrites as well as judges: a comma becomes a point and e becomes E. Backspace
    // (8) passes, Enter (13) is refused silently, and other refused keys beep and stay as typed.
    const struct { char16_t in; bool accepted; bool beep; char16_t out; } keys[] = {
        {u'5', true, false, u'5'},  {u',', true, false, u'.'}, {u'e', true, false, u'E'},
        {u'E', true, false, u'E'},  {u'-', true, false, u'-'}, {8, true, false, 8},
        {13, false, false, 13},     {u'a', false, true, u'a'}, {u' ', false, true, u' '},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(int(k.in));
        QChar key(k.in);
        bool beep = false;
        EXPECT_EQ(LookUpKeyFilter(key, &beep), k.accepted);
        EXPECT_EQ(beep, k.beep);
        EXPECT_EQ(key, QChar(k.out));
    }
    const struct { const char* text; bool ok; double value; } numbers[] = {
        {"1.5E2", true, 150}, {"-0.25", true, -0.25}, {"E5", false, 0},
        {"-", false, 0},      {"abc", false, 0},      {"", false, 0},
    };
    for (const auto& n : numbers) {
        SCOPED_TRACE(n.text);
        double v = 0;
        EXPECT_EQ(LookUpNumber(QString::fromLatin1(n.text), v), n.ok);
        if (n.ok) {
            EXPECT_DOUBLE_EQ(v, n.value);
        }
    }
}

TEST(HistogramLabels, StrBottomGrafByMagnitude)
{
    // From 1 to the tens of thousands the text keeps five significant digits, so decimals drop
    // away as the number grows: 5.0000, 123.46, 12346. At 0.5 and 0.01 it has five decimals; zero,
    // 0.001 and 123456 take the exponent form.
    const struct { double x; const char* text; } cases[] = {
        {0, "0.0000E+0"},      {0.5, "0.50000"},    {0.01, "0.01000"},
        {0.001, "1.0000E-3"},  {5, "5.0000"},       {-12.5, "-12.500"},
        {123.456, "123.46"},   {1234.56, "1234.6"}, {12345.6, "12346"},
        {123456, "1.2346E+5"}, {-250000, "-2.5000E+5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrBottomGraf(c.x), QString::fromLatin1(c.text)) << c.x;
}

}  // namespace


namespace {

TEST(WindowLookUps, ResultCellsAndHighlight)
{
    ResetProjectData();
    auto form = std::make_unique<TForm2>();
    // EditaceXY and EditaceP take no form argument, so the global points at the form owned here
    // and is cleared once that form is gone.
    Form2 = form.get();
    const Buffer b = Three();
    Project().PoleGraf = b.p;
    Project().PoleParaGraf = b.para;
    Project().ColorFceVysl = Highlight;

    EditaceXY(2.25, Rest);
    EXPECT_EQ(LookUpKind(), 1);
    EXPECT_EQ(form->StringGrid5->Cells(1, 0), StrNaCarku(0.3));
    // This is the interpolated value, so the form starts out in discrete mode; pure points would
    // give 0.5.
    EXPECT_EQ(form->StringGrid5->Cells(1, 1), StrNaCarku(0.425));
    EXPECT_EQ(Colors(HighlightedClasses()), (std::vector<TColor>{Highlight, Highlight, Rest}));

    form->EditXY->SetText(QStringLiteral("9"));
    EditaceXY(9, Rest);
    EXPECT_TRUE(form->EditXY->Text().isEmpty());
    EXPECT_EQ(form->StringGrid5->Cells(1, 1), QStringLiteral("0.00000"));

    form->ChB_TypHist->SetChecked(true);
    // 0.35 leads to 2.0 for classes and points alike, so the result does not depend on the mode.
    EditaceP(0.35, Rest);
    EXPECT_EQ(LookUpKind(), 2);
    EXPECT_EQ(form->StringGrid6->Cells(1, 0), StrNaCarku(2.0));

    form.reset();
    Form2 = nullptr;
}

// The highlight bars carry the cross cursor; the chart keeps its own.
TEST(WindowLookUps, CrossCursorGoesToTheHighlightSeries)
{
    ResetProjectData();
    histwin::ResetSeriesLooks();
    CreateMainSeries(nullptr);
    auto form = std::make_unique<TForm2>();
    Form2 = form.get();
    const Buffer b = Three();
    Project().PoleGraf = b.p;
    Project().PoleParaGraf = b.para;
    const TCursor chartCursor = form->Chart1->Cursor();

    for (const bool byValue : {true, false}) {
        SCOPED_TRACE(byValue);
        // Forgets the looks of the previous pass, so each kind of look-up must set the cross
        // cursor itself.
        histwin::ResetSeriesLooks();
        if (byValue)
            EditaceXY(2.25, Rest);
        else
            EditaceP(0.35, Rest);
        IHistogramSeries* d = MainSeries().SerieD;
        EXPECT_EQ(histwin::LookOf(d).cursor, crCross);
        EXPECT_GT(d->Count(), 0);
        EXPECT_EQ(form->Chart1->Cursor(), chartCursor);
    }

    form.reset();
    Form2 = nullptr;
    DestroyMainSeries();
    histwin::ResetSeriesLooks();
}

}  // namespace
