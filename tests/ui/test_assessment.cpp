// Result assessment: bracket search from both sides, interpolation and add-ons, the
// reliability index and class of both standards, quantiles, and the panel texts.
#include "support/RunWindowsRecorder.h"
#include "ui/ResultAssessment.h"
#include "engine/RunSeams.h"

#include "core/Catalogue.h"
#include "core/ProjectData.h"
#include "core/forms/TForm2.h"
#include "engine/RunState.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Pairs a class table with its parameter array. AssessmentInput keeps pointers to both halves, so
// a Buffer has to outlive any input built from it.
struct Buffer {
    tPoleP p{};
    tPolePP para{};
};

// n classes from centre x1 with width h and the given probabilities.
Buffer MakeBuffer(double x1, double h, const std::vector<double>& probs)
{
    Buffer b;
    const int n = int(probs.size());
    // Classes are numbered from 1 while probs counts from 0, hence the shift; p[0] keeps its
    // initial value. A full table therefore uses index MaxTridy itself.
    for (int i = 1; i <= n; ++i)
        b.p[i] = probs[i - 1];
    // Slot 1 holds the class count, 2 the first centre, 3 the last centre and 5 the class width.
    // For six classes from -2.5 with width 1 the last centre is -2.5 + 5 * 1 = 2.5. The centres
    // and the width must agree, because the class edges lie half a width either side of a centre.
    b.para[1] = n;
    b.para[2] = x1;
    b.para[3] = x1 + (n - 1) * h;
    b.para[5] = h;
    b.para[6] = 1000;
    return b;
}

// Six classes of width 1 centred at -2.5 .. 2.5, each 1/6.
Buffer E6() { return MakeBuffer(-2.5, 1, std::vector<double>(6, 1.0 / 6)); }

// Wraps b without copying it: the result points into b and is valid only while b lives. The
// defaults mean no add-on (od1) and no replacement for the interpolated part (pf0).
AssessmentInput Input(const Buffer& b, double H, bool discrete, double pf0 = 0, double od1 = 0)
{
    AssessmentInput in;
    in.p = &b.p;
    in.para = &b.para;
    in.limit = H;
    in.discrete = discrete;
    in.pf0 = pf0;
    in.kvantilOd1 = od1;
    return in;
}

// One search and its expected bracket. H to od1 are the inputs, with zleva true for the search
// from the left; pf is the expected Kvantil, pn0 the class number where the search stopped, and
// ffa and ffb the two ends of the bracket around H.
struct BracketCase {
    const char* name;
    double H;
    bool discrete;
    bool zleva;
    double pf0, od1;
    double pf;
    double pn0;
    double ffa, ffb;
};

TEST(AssessmentBracket, SixClassExampleAndItsVariants)
{
    const Buffer b = E6();
    // The class edges run from -3 to 3. With discrete set, a class is spread evenly over its
    // width: H = 0.25 takes three whole classes plus a quarter of the fourth, 3/6 + 0.25/6.
    // Without it, a class is a point at its centre and the bracket runs between centres, so at H =
    // 0.5 the direction decides whether the fourth class counts: 4/6 from the left, 3/6 from the
    // right. A non-zero pf0 stands in for the whole interpolated value, and od1 is still added:
    // 0.3 + 0.1 = 0.4.
    const BracketCase cases[] = {
        {"left H=0", 0, true, true, 0, 0, 0.5, 4, 0, 1},
        {"right H=0", 0, true, false, 0, 0, 0.5, 3, -1, 0},
        {"left H=0.25 interpolates", 0.25, true, true, 0, 0, 0.5 + 0.25 / 6, 4, 0, 1},
        {"right H=0.25 interpolates", 0.25, true, false, 0, 0, 0.5 + 0.25 / 6, 4, 0, 1},
        {"add-on of unevaluated combinations", 0.25, true, true, 0, 0.01, 0.51 + 0.25 / 6, 4, 0, 1},
        {"pf0 replaces the interpolation", 0.25, true, true, 0.3, 0.1, 0.4, 4, 0, 1},
        {"pure: value at H fails from the left", 0.5, false, true, 0, 0, 4.0 / 6, 4, 0.5, 1.5},
        {"pure: value at H is safe from the right", 0.5, false, false, 0, 0, 3.0 / 6, 3, -0.5, 0.5},
        {"pure ignores pf0", 0.5, false, true, 0.9, 0, 4.0 / 6, 4, 0.5, 1.5},
        {"edge at H: left", -3, true, true, 0, 0, 0, 1, -3, -2},
        {"first class above the limit", -5, true, true, 0.3, 0, 0, 0, 0, -3},
        // The left search finds no edge above the limit: interpolate in the last class.
        {"left, limit in the last class", 2.25, true, true, 0, 0, 5.0 / 6 + 0.25 / 6, 6, 2, 3},
        {"left, last class plus add-on", 2.25, true, true, 0, 0.05, 0.925, 6, 2, 3},
        {"left, last class capped at 1", 2.25, true, true, 0, 0.2, 1, 6, 2, 3},
        {"right, limit in the last class", 2.25, true, false, 0, 0, 5.0 / 6 + 0.25 / 6, 6, 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FailureBracket r = NajdiPoruchu(Input(b, c.H, c.discrete, c.pf0, c.od1), c.zleva);
        // Even the rows with pf 0 count as found here; a limit at or under the lowest edge is not
        // an error for the left search.
        EXPECT_TRUE(r.found);
        EXPECT_FALSE(r.out);
        EXPECT_NEAR(r.Kvantil, c.pf, 1e-12);
        EXPECT_EQ(r.pn0, c.pn0);
        EXPECT_DOUBLE_EQ(r.ffa, c.ffa);
        EXPECT_DOUBLE_EQ(r.ffb, c.ffb);
        EXPECT_DOUBLE_EQ(r.ff0, c.H);
    }
}

// The bracket also carries the cumulative probabilities at its ends: ppa = 3/6 at the edge 0, ppb
// = 4/6 at the edge 1, and ppx is the value at H between them. lastFailureCentre is the centre of
// the class containing the limit, here the fourth.
TEST(AssessmentBracket, InterpolationPointsLeftForTheDetailWindow)
{
    const Buffer b = E6();
    const FailureBracket r = NajdiPoruchu(Input(b, 0.25, true), true);
    EXPECT_NEAR(r.ppa, 0.5, 1e-12);
    EXPECT_NEAR(r.ppb, 4.0 / 6, 1e-12);
    EXPECT_NEAR(r.ppx, 0.5 + 0.25 / 6, 1e-12);
    EXPECT_DOUBLE_EQ(r.lastFailureCentre, 0.5);
    EXPECT_EQ(r.n, 6);
    EXPECT_DOUBLE_EQ(r.x1, -2.5);
}

TEST(AssessmentBracket, NoClassBelowTheLimitFromTheRightGivesTheAddOnOnly)
{
    const Buffer b = E6();
    // The non-zero add-on shows that Kvantil really takes od1 and is not simply left at zero.
    for (double od1 : {0.0, 0.01}) {
        const FailureBracket r = NajdiPoruchu(Input(b, -3, true, 0, od1), false);
        EXPECT_FALSE(r.found);
        EXPECT_DOUBLE_EQ(r.Kvantil, od1);
        EXPECT_FALSE(r.out);
        // The same lower edge from the left gives the same pf.
        EXPECT_DOUBLE_EQ(NajdiPoruchu(Input(b, -3, true, 0, od1), true).Kvantil, od1);
    }
}

// The limit 3 is exactly the upper edge of the last class, so touching that edge already counts as
// out, whereas 2.25 inside the same class does not. Both directions must agree.
TEST(AssessmentBracket, HistogramWhollyBelowTheLimitIsOut)
{
    const Buffer b = E6();
    for (bool zleva : {true, false}) {
        const FailureBracket r = NajdiPoruchu(Input(b, 3, true), zleva);
        EXPECT_TRUE(r.out);
        EXPECT_DOUBLE_EQ(r.Kvantil, 1);
    }
}

TEST(AssessmentBracket, FullTableSearchedFromTheRightStaysInsideTheBuffer)
{
    // 1024 classes: the class beyond the last does not exist and counts as empty.
    Buffer b = MakeBuffer(0.5, 1, std::vector<double>(MaxTridy, 1.0 / MaxTridy));
    // The edges run from 0 to 1024 and the last centre is 1023.5, so this limit halves the last
    // class: 1023 whole classes and half of one give 1023.5 / 1024.
    const double H = 1023.5;  // inside the last class, below its centre
    FailureBracket r;
    ASSERT_NO_THROW(r = NajdiPoruchu(Input(b, H, true), false));
    EXPECT_EQ(r.pn0, MaxTridy);
    EXPECT_NEAR(r.Kvantil, (MaxTridy - 0.5) / MaxTridy, 1e-9);
    EXPECT_NEAR(NajdiPoruchu(Input(b, H, true), true).Kvantil, r.Kvantil, 1e-9);
}

TEST(AssessmentIndex, BetaOfThePf)
{
    // The index stays defined up to certain failure: pf 0.6 and pf 1 share the value -0.605. Only
    // pf 0, checked after the loop, has no index.
    const struct { double pf, beta; } cases[] = {
        {0.0000084, 4.307733770590216}, {0.000072, 3.8021037143839753},
        {0.00048, 3.301585195799842},   {0.067, 1.4994987854295885},
        {0.5, -0.46233425970314257},    {0.6, -0.605},
        {1, -0.605},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pf);
        bool defined = false;
        EXPECT_NEAR(ReliabilityIndex(c.pf, &defined), c.beta, 1e-12);
        EXPECT_TRUE(defined);
        EXPECT_EQ(ReliabilityIndexText(c.pf), StrNaCarku(c.beta));
    }
    // The flag starts as the opposite of the expected answer, here and in the loop, so a call that
    // never wrote it would fail the test.
    bool defined = true;
    ReliabilityIndex(0, &defined);
    EXPECT_FALSE(defined);
    EXPECT_EQ(ReliabilityIndexText(0), TextCis(359));
}

TEST(AssessmentClass, TargetsOfBothStandards)
{
    using S = DesignStandard;
    // A pf equal to a target still belongs to that class, and one just above it drops to the next:
    // 0.0000084 is class 1, 0.0000085 class 2. Class 4 means that no target is met. EN1990
    // serviceability has the same target in all three rows, so it can give only class 1 or 4.
    const struct { S standard; bool ultimate; double pf; int cls; } cases[] = {
        {S::EN1990, true, 0.0000084, 1},  {S::EN1990, true, 0.0000085, 2},
        {S::EN1990, true, 0.000072, 2},   {S::EN1990, true, 0.00048, 3},
        {S::EN1990, true, 0.00049, 4},    {S::EN1990, false, 0.067, 1},
        {S::EN1990, false, 0.0671, 4},    {S::CSN731401, true, 0.000008, 1},
        {S::CSN731401, true, 0.00007, 2}, {S::CSN731401, true, 0.0005, 3},
        {S::CSN731401, true, 0.00051, 4}, {S::CSN731401, false, 0.023, 1},
        {S::CSN731401, false, 0.07, 2},   {S::CSN731401, false, 0.16, 3},
        {S::CSN731401, false, 0.2, 4},    {S::EN1990, true, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.standard) << ' ' << c.ultimate << ' ' << c.pf);
        EXPECT_EQ(ReliabilityClass(c.pf, DesignValuesOf(c.standard, c.ultimate)), c.cls);
    }
}

TEST(AssessmentClass, DesignTables)
{
    // Rows go from the strictest class to the mildest; ReliabilityClass numbers its classes in the
    // same order, so row 0 is class 1.
    const DesignValues en = DesignValuesOf(DesignStandard::EN1990, true);
    EXPECT_EQ(en.rows[0].label, QStringLiteral("RC3/CC3"));
    EXPECT_EQ(en.rows[2].label, QStringLiteral("RC1/CC1"));
    EXPECT_DOUBLE_EQ(en.rows[1].targetBeta, 3.8);
    EXPECT_TRUE(en.textButtonVisible);
    const DesignValues ens = DesignValuesOf(DesignStandard::EN1990, false);
    EXPECT_FALSE(ens.labelsVisible);
    EXPECT_FALSE(ens.textButtonVisible);
    for (const auto& row : ens.rows) {
        EXPECT_DOUBLE_EQ(row.targetPf, 0.067);
        EXPECT_DOUBLE_EQ(row.targetBeta, 1.5);
    }
    const DesignValues csn = DesignValuesOf(DesignStandard::CSN731401, false);
    EXPECT_DOUBLE_EQ(csn.rows[0].targetBeta, 2.0);
    EXPECT_DOUBLE_EQ(csn.rows[2].targetBeta, 1.0);
    EXPECT_EQ(csn.rows[0].catalogueLabel, 105);
    EXPECT_FALSE(csn.textButtonVisible);
}

TEST(AssessmentQuantile, ZjistiKvantil)
{
    const Buffer b = MakeBuffer(1, 1, {0.25, 0.5, 0.25});
    const Buffer shortSum = MakeBuffer(1, 1, {0.25, 0.5, 0.15});
    // The edges are 0.5, 1.5, 2.5 and 3.5 and the cumulative sums 0.25, 0.75 and 1. Interpolated,
    // P = 0.875 lies in the third class: 2.5 + 0.125 / 0.25 = 3.0. With pure set, the answer is
    // the first centre whose sum reaches P, so 0.1 gives 1.0. shortSum adds up to only 0.9, which
    // is why 0.95 is never reached.
    const struct { const Buffer* buf; double P; bool pure; double q; } cases[] = {
        {&b, 0.25, false, 1.5},  {&b, 0.5, false, 2.0}, {&b, 0.875, false, 3.0},
        {&b, 1, false, 3.5},     {&b, 0.5, true, 2.0},  {&b, 0.1, true, 1.0},
        {&b, 1, true, 3.0},
        // Never reached: the upper end of the histogram, whatever was found before.
        {&shortSum, 0.95, false, 3.5}, {&shortSum, 0.95, true, 3.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.P << ' ' << c.pure);
        EXPECT_NEAR(ZjistiKvantil(c.buf->p, c.buf->para, c.P, c.pure), c.q, 1e-12);
    }
}

// The panel of a shown histogram window.
class AssessmentPanel : public testing::Test {
protected:
    void SetUp() override
    {
        ResetProjectData();
        ResetRunState();
        form = std::make_unique<TForm2>();
        Form2 = form.get();
        // Visibility is part of the input: PosudekVysledku treats the histogram of a hidden window
        // as point classes.
        form->Show();
        // Item 0 selects EN1990 and Pf the ultimate limit state; the tests below rely on this pair
        // unless they change it.
        form->CBNorma->SetItemIndex(0);
        form->Pf->SetChecked(true);
        const Buffer b = E6();
        Project().PoleGraf = b.p;
        Project().PoleParaGraf = b.para;
        Project().VyslHist = true;
    }
    void TearDown() override
    {
        // The global is cleared once the form is gone, so it does not keep pointing at a destroyed
        // window.
        form.reset();
        Form2 = nullptr;
    }
    std::unique_ptr<TForm2> form;
};

TEST_F(AssessmentPanel, FailingResultIsRedThenASatisfyingOneYellow)
{
    // The limit is still the one left by the reset, 0, so pf is 3/6. That is far above the mildest
    // target of 0.00048 and gives class 4.
    PosudekVysledku(true);
    EXPECT_DOUBLE_EQ(Project().Kvantil, 0.5);
    EXPECT_EQ(form->Edit7->Text(), StrNaCarku1(0.5));
    EXPECT_EQ(form->Edit12->Text(), StrNaCarku(ReliabilityIndex(0.5)));
    EXPECT_EQ(form->Uroven->Text(), TextCis(77));
    EXPECT_EQ(form->Uroven->Color(), clRed);
    EXPECT_EQ(form->Uroven->Font().Color, clWhite);
    // The cells show the stopping class over the class count, then the first centre and the centre
    // of the last failing class.
    EXPECT_EQ(form->StringGrid3->Cells(1, 0), QStringLiteral("  4 / 6"));
    EXPECT_EQ(form->StringGrid3->Cells(1, 1), StrNaCarku(-2.5));
    EXPECT_EQ(form->StringGrid3->Cells(1, 2), StrNaCarku(0.5));
    EXPECT_TRUE(form->GroupBox1->Visible());
    EXPECT_EQ(form->Edit1->Text(), StrNaCarku1(0.0000084));
    EXPECT_EQ(form->Edit9->Text(), StrNaCarku(4.3));
    EXPECT_EQ(form->Edit4->Text(), StrNaCarku(ZjistiKvantil(Project().PoleGraf,
                                                            Project().PoleParaGraf, 0.0000084,
                                                            false)));

    // Limit below the whole histogram: pf 0, class 1, failure box hidden.
    Project().HodnotaPoruchy = -10;
    // The second run uses the same form, so the colours, the failure box and the cell must be
    // actively undone, not merely left at their defaults.
    PosudekVysledku(true);
    EXPECT_EQ(form->Uroven->Text(), QStringLiteral("RC3/CC3"));
    EXPECT_EQ(form->Uroven->Color(), clYellow);
    EXPECT_EQ(form->Uroven->Font().Color, clBlack);
    EXPECT_EQ(form->Edit12->Text(), TextCis(359));
    EXPECT_FALSE(form->GroupBox1->Visible());
    EXPECT_TRUE(form->StringGrid3->Cells(1, 0).isEmpty());
}

TEST_F(AssessmentPanel, ServiceabilityUnderTheEuropeanStandardReadsSatisfactory)
{
    // The classes' headings show for the ultimate limit state, all three.
    PosudekVysledku(true);
    for (TLabel* heading : {form->Label15, form->Label16, form->Label20})
        EXPECT_TRUE(heading->Visible()) << heading->Name().toStdString();

    form->Pd->SetChecked(true);
    // The same pf of about 0.033 would be class 4 under the ultimate targets, so the satisfactory
    // text also proves that the serviceability table was used.
    Project().HodnotaPoruchy = -2.8;  // pf = 0.2/6 < 0.067
    PosudekVysledku(true);
    EXPECT_EQ(form->Uroven->Text(), TextCis(403));
    for (TLabel* heading : {form->Label15, form->Label16, form->Label20})
        EXPECT_FALSE(heading->Visible()) << heading->Name().toStdString();
    EXPECT_FALSE(form->Button1->Visible());
    EXPECT_EQ(form->Edit2->Text(), StrNaCarku1(0.067));
}

TEST_F(AssessmentPanel, HiddenWindowTreatsTheHistogramAsPointClasses)
{
    form->Hide();
    // The limit sits on the centre of the fourth class to tell the two readings apart: as a point
    // the class counts whole, 4/6, while interpolation would give 3.5/6.
    Project().HodnotaPoruchy = 0.5;
    PosudekVysledku(true);
    EXPECT_FALSE(Project().TypHistDiscrete);
    EXPECT_NEAR(Project().Kvantil, 4.0 / 6, 1e-12);
}

TEST_F(AssessmentPanel, WholeHistogramBelowTheLimitShowsOut)
{
    Project().HodnotaPoruchy = 3;
    PosudekVysledku(true);
    EXPECT_EQ(form->Edit7->Text(), StrNaCarku1(1));
    // pf 1 has a defined index, -0.605, but the panel shows the out mark in its place.
    EXPECT_EQ(form->Edit12->Text(), QStringLiteral("  <OUT> "));
    EXPECT_FALSE(form->GroupBox1->Visible());
}

TEST_F(AssessmentPanel, OptimisationProtocolGetsTheFailureLine)
{
    testsupport::RunWindowsRecorder runWindows;
    for (int state : {0, 1, 2, 10}) {
        SCOPED_TRACE(state);
        // The recorder lives through all four states, so its lines are cleared to keep each
        // comparison to a single run.
        runWindows.record.protocol.clear();
        Project().BylaOptim = state;
        PosudekVysledku(true);
        // Only state 2 and states from 10 up write to the protocol: an empty line, then the pf
        // exactly as Edit7 shows it.
        const QStringList expected = state == 2 || state >= 10
                                         ? QStringList{QString(), TextCis(108) + form->Edit7->Text()}
                                         : QStringList{};
        EXPECT_EQ(runWindows.record.protocol, expected);
    }
}

TEST_F(AssessmentPanel, NoResultAsksNothingAndResetsTheOutputs)
{
    Project().VyslHist = false;
    // A stale value is planted so that the reset to 0 can be seen.
    Project().Kvantil = 0.7;
    Dialogs::ScriptedResponder responder;
    responder.defaultMessageAnswer = 1;
    // The guard is declared after the responder it points to, so it is destroyed first.
    Dialogs::ResponderGuard guard(&responder);
    PosudekVysledku(true);
    // This has to stop the test on failure, because the next line reads the first message.
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.messages()[0].text, TextCis(10));
    EXPECT_EQ(Project().Kvantil, 0);
    EXPECT_EQ(LastAssessment().pn0, 0);
}

}  // namespace
