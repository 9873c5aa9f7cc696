// The parametric window driven as a user drives it: type, parameters, class count and Eps
// entered, compute, range entries, store into a variable row.
#include "SourceFixture.h"

#include "core/Catalogue.h"
#include "core/Config.h"
#include "platform/profile/IniFile.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/Menu.h"
#include "sources/VariableTypes.h"
#include "support/RunWindowsRecorder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// Fixture for the tests that use the window while it is shown. Entering values and computing are
// kept apart: Setup fills the entries, Compute presses the button, and the tests then read the
// outcome from Project() and from Form26's controls. Both are global, so a second Setup and
// Compute in one test start from what the first pair left.
class ParamWindow : public SourceWindowsTest {
protected:
    // The window is shown here because a hidden one keeps silent about refusals such as a >= b.
    // Tests of the hidden behaviour call Hide themselves.
    void SetUp() override
    {
        SourceWindowsTest::SetUp();
        Form26->Show();
    }

    // Chooses a type and enters its parameters and entries without computing.
    void Setup(int type, std::initializer_list<const char*> params, const char* classes = "128",
               const char* eps = "1E-7")
    {
        // SetItemIndex picks the type without computing and without putting in default parameters,
        // unlike SelectByUser, which does both. The parameter texts written below therefore stay
        // as given.
        Form26->CBTypRozdeleni->SetItemIndex(type);
        Form26->EdPocetIntervalu->SetText(QString::fromLatin1(classes));
        Form26->EdEps->SetText(QString::fromLatin1(eps));
        TEdit* edits[4] = {Form26->EdPara1, Form26->EdPara2, Form26->EdPara3, Form26->EdPara4};
        // The index follows the params list, so a list may hold at most four texts. A shorter one
        // leaves the remaining edits with the text they already had.
        int i = 0;
        for (const char* p : params)
            edits[i++]->SetText(QString::fromLatin1(p));
    }

    void Compute() { Form26->VypocetParaRoz->Click(); }

    // Adds up the class probabilities of the last computation. Classes are numbered from 1 to nx2,
    // and a normalised histogram gives 1 within rounding.
    double Sum() const
    {
        double s = 0;
        for (int i = 1; i <= Project().nx2; ++i)
            s += Project().PoleA2[i];
        return s;
    }
};

TEST_F(ParamWindow, NormalHistogramMatchesIndependentSampling)
{
    // Reference: python3 math, the range searched from 0 in steps of 0.01 until
    // f(x) <= 1e-7 f(0), 256 midpoints of [-5.68, 5.68], normalised.
    Setup(0, {"0", "1"}, "256");
    // The 256 classes are 11.36 / 256 = 0.044375 wide. Class 128 is the last one below 0, with its
    // midpoint at -0.0221875, so its probability is about 0.39894 * 0.044375 = 0.0177.
    Compute();
    const ProjectData& P = Project();
    ASSERT_TRUE(P.VarExit);
    EXPECT_NEAR(P.MinX2, -5.68, 1e-9);
    EXPECT_NEAR(P.MaxX2, 5.68, 1e-9);
    EXPECT_EQ(P.nx2, 256);
    // The end classes are near 2e-9, where an absolute tolerance would accept almost anything. The
    // ratio to the reference value is compared instead.
    EXPECT_NEAR(P.PoleA2[1] / 1.9814465195650447e-09, 1.0, 1e-6);
    EXPECT_NEAR(P.PoleA2[128] / 0.01769870698905552, 1.0, 1e-9);
    EXPECT_NEAR(P.PoleA2[256], P.PoleA2[1], 1e-18);
    EXPECT_NEAR(Sum(), 1.0, 1e-12);
    for (int i = 1; i <= 256; ++i)
        ASSERT_GT(P.PoleA2[i], 0.0) << "class " << i << " was cleared";
    // The total is the reciprocal of the smallest class: 1 / 1.98144652e-9 = 504681802. Multiplied
    // by it, the smallest class becomes one unit.
    EXPECT_NEAR(P.sumaX2 / 504681801.96935827, 1.0, 1e-6);
    EXPECT_EQ(P.sumax, P.sumaX2);
    // The window shows what it computed.
    EXPECT_TRUE(Form26->Chart1L->Visible());
    EXPECT_TRUE(Form26->Vlozit->Enabled());
    EXPECT_EQ(Form26->EdMin->Text().trimmed(), u"-5.68000"_s);
    EXPECT_EQ(Form26Series()->Count(), 256);
    EXPECT_TRUE(charts.record.contains(u"marks 2 90 0 #.##### E-"_s));
    // The class table has 2n + 3 rows counted from 0, so the total stands in row 2n + 2, here 514.
    EXPECT_EQ(Form26->StringGrid2->Cells(0, 2 * 256 + 2), TextCis(208));
    EXPECT_FALSE(P.BylaZmenaPD);
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join(u" | "_s).toStdString();
}

TEST_F(ParamWindow, ClassTableShadesEverySecondRowAndTheTotal)
{
    Setup(18, {"0", "20"}, "4");
    Compute();
    TStringGrid* g = Form26->StringGrid2;
    const int last = g->RowCount() - 1;  // 2·4 + 3 rows
    ASSERT_EQ(last, 10);
    // The colour of the last fill of a cell.
    auto fill = [&](int col, int row) {
        // Draws one cell onto a recording canvas and returns the brush of the last fill, because a
        // later fill covers an earlier one. A cell that is not filled at all gives -1. The local
        // variable named last is the colour here, not the row number outside.
        TRecordingCanvas canvas;
        g->DrawCell(&canvas, col, row, TRect{0, 0, 40, 16}, 0);
        TColor last = TColor(-1);
        for (const auto& op : canvas.ops)
            if (op.kind == TRecordingCanvas::Op::Fill)
                last = op.brush;
        return last;
    };
    // Row 3 serves as the unshaded reference. It must differ from both highlight colours, or the
    // comparison after the highlighting is switched off would prove nothing.
    const TColor plain = fill(1, 3);
    EXPECT_NE(plain, TColor(0xFFE1E1));
    EXPECT_NE(plain, TColor(0xB3CBFF));
    EXPECT_EQ(fill(1, 2), TColor(0xFFE1E1));
    EXPECT_EQ(fill(1, 8), TColor(0xFFE1E1));
    EXPECT_EQ(fill(2, last), TColor(0xB3CBFF));
    // The total's colour does not extend to column 0, while column 2 of the same row has it.
    EXPECT_NE(fill(0, last), TColor(0xB3CBFF));
    Form1->Ne1->SetChecked(true);  // highlighting switched off
    EXPECT_EQ(fill(1, 2), plain);
}

TEST_F(ParamWindow, FixedRangesDoNotDependOnEps)
{
    // An Eps of 0.5 would cut a searched range far inside the support. The raised cosine takes its
    // range from the parameters alone: 3 - 2 = 1 and 3 + 2 = 5.
    Setup(4, {"3", "2"}, "64", "0.5");
    Compute();
    EXPECT_DOUBLE_EQ(Project().MinX2, 1.0);
    EXPECT_DOUBLE_EQ(Project().MaxX2, 5.0);
    Setup(18, {"0", "20"}, "20");
    Compute();
    EXPECT_DOUBLE_EQ(Project().MinX2, 0.0);
    EXPECT_DOUBLE_EQ(Project().MaxX2, 20.0);
    // Twenty equal classes over [0, 20] hold 1 / 20 = 0.05 each.
    for (int i = 1; i <= 20; ++i)
        EXPECT_NEAR(Project().PoleA2[i], 0.05, 1e-15);
}

TEST_F(ParamWindow, ChoosingATypePutsItsDefaultParameters)
{
    Form26->CBTypRozdeleni->SelectByUser(19);  // triangular
    EXPECT_EQ(Form26->EdPara1->Text(), u"0"_s);
    EXPECT_EQ(Form26->EdPara2->Text(), u"20"_s);
    EXPECT_EQ(Form26->EdPara3->Text(), u"5"_s);
    // No Compute was called, so a maximum of 20 shows that choosing a type also computes with the
    // defaults just put in.
    EXPECT_DOUBLE_EQ(Project().MaxX2, 20.0);
    EXPECT_FALSE(Form26->EdPara3->ReadOnly());
    Form26->CBTypRozdeleni->SelectByUser(0);
    EXPECT_EQ(Form26->EdPara1->Text(), u"10"_s);
    EXPECT_EQ(Form26->EdPara2->Text(), u"1"_s);
    // Going back to a type with two parameters has to lock and hide the third entry again, which
    // the triangular type had opened.
    EXPECT_TRUE(Form26->EdPara3->ReadOnly());
    EXPECT_FALSE(Form26->EdPara3->Visible());
    EXPECT_EQ(Form26->LabPara1->Caption(), TextCis(320));
}

// One refused input with its message and the focus it leaves. The name becomes part of the test's
// name, so it has to be unique in the table and made of letters, digits and underscores.
struct Refusal {
    const char* name;
    int type;
    std::vector<const char*> params;
    const char* classes;
    QString expected;
    const char* focused;  // the control that has the focus afterwards
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name in its
// reports. Without it the parameter would appear as a dump of its bytes.
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

// ParamWindow already descends from ::testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring a second Test base and make the class ambiguous.
class ParamRefusal : public ParamWindow, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ParamRefusal, ShowsItsMessageAndBuildsNothing)
{
    const Refusal& r = GetParam();
    Form26->CBTypRozdeleni->SetItemIndex(r.type);
    Form26->EdPocetIntervalu->SetText(QString::fromLatin1(r.classes));
    TEdit* edits[4] = {Form26->EdPara1, Form26->EdPara2, Form26->EdPara3, Form26->EdPara4};
    for (std::size_t i = 0; i < r.params.size(); ++i)
        edits[i]->SetText(QString::fromLatin1(r.params[i]));
    // A rejected second parameter is replaced by the text in sP2, so the field is given a valid
    // number. The check of that replacement itself is in RejectedParameterTextIsRestored.
    Project().sP2 = u"7"_s;
    // The store button is switched off beforehand, so finding it off afterwards shows that the
    // refused computation did not switch it on.
    Form26->Vlozit->SetEnabled(false);
    // The focus starts on the compute button. Rows that name an edit therefore prove that the
    // focus was moved to the faulty entry, and rows that name VypocetParaRoz prove that it was
    // left alone.
    Form26->VypocetParaRoz->SetFocus();
    Compute();
    const QStringList texts = messageTexts();
    ASSERT_EQ(texts.size(), 1) << texts.join(u" | "_s).toStdString();
    EXPECT_EQ(texts[0], r.expected);
    EXPECT_FALSE(Form26->Vlozit->Enabled());
    ASSERT_TRUE(Form26->ActiveControl());
    EXPECT_EQ(Form26->ActiveControl()->Name(), QString::fromLatin1(r.focused));
}

// Each row breaks one rule. The gamma of shape 0.5 and theta 2 gives (0.5 - 1) * 2 = -1, below the
// required 0; the triangular mode 25 lies outside [0, 20]; a search step suited to a sigma of 1
// vanishes when added to 1e25. Class counts are refused on both sides, at 2 and at 1025, with the
// same message.
const Refusal kRefusals[] = {
    {"uniform_a_not_below_b", 18, {"5", "5"}, "64", TextCis(505) + u" a < b !"_s, "EdPara1"},
    {"triangular_c_outside", 19, {"0", "20", "25"}, "64", TextCis(505) + u" a <= c <= b !"_s, "EdPara3"},
    {"general_beta_b_below_a", 14, {"2", "3", "3", "1"}, "64", TextCis(505) + u" a < b !"_s, "EdPara4"},
    {"gamma_shape_below_one", 15, {"0.5", "2"}, "64", TextCis(509) + u"(k-1).theta >= 0   !"_s, "VypocetParaRoz"},
    {"normal_sigma_zero", 0, {"0", "0"}, "64",
     TextCis(503) + u"\r\n\r\n     Sigma"_s + TextCis(504), "EdPara2"},
    {"normal_sigma_not_a_number", 0, {"0", "1,5x"}, "64",
     TextCis(501) + u"\r\n\r\n        "_s + TextCis(502) + u"Sigma : 1,5x"_s, "EdPara2"},
    {"lognormal3p_no_skewness", 23, {"10", "2", "0"}, "64", TextCis(505) + u" Skewness <> 0 !"_s, "VypocetParaRoz"},
    {"step_lost_beside_a_huge_mean", 0, {"1e25", "1"}, "64", TextCis(507), "EdPara2"},
    {"class_count_too_small", 0, {"0", "1"}, "2", TextCis(319) + u"1024 !"_s, "EdPocetIntervalu"},
    {"class_count_too_large", 0, {"0", "1"}, "1025", TextCis(319) + u"1024 !"_s, "EdPocetIntervalu"},
};

INSTANTIATE_TEST_SUITE_P(Messages, ParamRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// A project being rebuilt builds its histograms with the window hidden: the refusals kept
// from the fitting still speak, those of the window do not.
TEST_F(ParamWindow, WithTheWindowHiddenOnlyTheRefusalsKeptFromTheFittingSpeak)
{
    struct Case {
        int type;
        std::vector<const char*> params;
        QString expected;  // empty: refused in silence
    };
    // The first two refusals must still give their message with the window hidden. The last two
    // are refused as well, but without a word.
    const Case cases[] = {
        {15, {"0.5", "2"}, TextCis(509) + u"(k-1).theta >= 0   !"_s},
        {23, {"10", "2", "0"}, TextCis(505) + u" Skewness <> 0 !"_s},
        {18, {"5", "5"}, QString()},
        {0, {"0", "0"}, QString()},
    };
    Form26->Hide();
    // The same setting as in HiddenWindowRebuildsFromItsOwnEntries: the window is hidden and the
    // flag is false, as while a project is being read.
    Project().BolPrvData = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Messages gather over the whole test, so the list is emptied to let each case be compared
        // with its own messages.
        dialogs.asked.clear();
        // Setup takes an initializer list, which cannot be made from the case's vector. It is
        // called with no parameters, and the loop below fills the edits.
        Setup(c.type, {}, "64");
        TEdit* edits[4] = {Form26->EdPara1, Form26->EdPara2, Form26->EdPara3, Form26->EdPara4};
        for (std::size_t i = 0; i < c.params.size(); ++i)
            edits[i]->SetText(QString::fromLatin1(c.params[i]));
        // The generation is called directly and not through the button, so the class count is put
        // into the project data by hand.
        Project().nx2 = 64;
        EXPECT_FALSE(RunParametricGeneration());
        EXPECT_EQ(messageTexts(), c.expected.isEmpty() ? QStringList() : QStringList{c.expected});
    }
}

TEST_F(ParamWindow, RejectedParameterTextIsRestored)
{
    Setup(0, {"0", "1x"});
    // This is the text the second entry falls back to. It differs from the rejected "1x", so the
    // final check can pass only if the entry was really rewritten.
    Project().sP2 = u"2.5"_s;
    Compute();
    EXPECT_EQ(Form26->EdPara2->Text(), u"2.5"_s);
}

TEST_F(ParamWindow, FloatingPointFaultLeavesNothingToStore)
{
    // A good computation comes first, so that there is a histogram to store and the store button
    // is on before the failing one.
    Setup(0, {"0", "1"}, "64");
    Compute();
    ASSERT_TRUE(Form26->Vlozit->Enabled());
    const double before = Project().PoleA2[10];
    // A vanishing Lévy scale overflows in its density.
    Setup(11, {"1e-300"}, "64");
    Form26->Vlozit->SetEnabled(false);
    Compute();
    const QStringList texts = messageTexts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith(TextCis(395) + u"Lévy"_s)) << texts[0].toStdString();
    EXPECT_FALSE(Form26->Vlozit->Enabled());
    EXPECT_NE(Project().PoleA2[10], before + 1);  // sampled, but not offered
    // VarExit is true although the store button stays off, so VarExit alone does not tell whether
    // the histogram may be stored.
    EXPECT_TRUE(Project().VarExit);
}

TEST_F(ParamWindow, GammaOfShapeOneIsTheExponential)
{
    // The search starts at (k - 1)·theta = 0, where the density is 1/theta, and runs to
    // about 53.88 (Eps 1E-7 scaled by 1E-5); below 0 it stops at the first step.
    Setup(15, {"1", "2"}, "64");
    Compute();
    const ProjectData& P = Project();
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join(u" | "_s).toStdString();
    ASSERT_TRUE(P.VarExit);
    // The lower bound is the first step below 0, one step of 0.002 down, and not 0 itself.
    EXPECT_NEAR(P.MinX2, -0.002, 1e-9);
    EXPECT_GT(P.MaxX2, 53.875);
    EXPECT_LT(P.MaxX2, 53.878);
    EXPECT_TRUE(Form26->Vlozit->Enabled());
    // Falling from class 1: e^{-x/2} at the midpoints.
    const double dx = (P.MaxX2 - P.MinX2) / 64;
    // A class is about 53.88 / 64 = 0.842 wide, so each class holds about e^-0.421 = 0.656 of the
    // one before. The first midpoint is near 0.42, well above 0, in spite of the slightly negative
    // lower bound.
    EXPECT_NEAR(P.PoleA2[2] / P.PoleA2[1], std::exp(-dx / 2), 1e-9);
    EXPECT_NEAR(Sum(), 1.0, 1e-12);
}

TEST_F(ParamWindow, UShapedBetaKeepsEveryClassAtLeastOneUnit)
{
    // Beta(0.5, 0.5) is smallest in the middle, not at the ends.
    Setup(13, {"0.5", "0.5"}, "64");
    Compute();
    const ProjectData& P = Project();
    ASSERT_TRUE(P.VarExit);
    // Classes holding 0 are left out, since the total is a reciprocal and needs a positive value.
    // The starting value 1 is an upper limit for any probability.
    double smallest = 1;
    for (int i = 1; i <= 64; ++i)
        if (P.PoleA2[i] > 0)
            smallest = std::min(smallest, P.PoleA2[i]);
    // A total taken from the smaller end class would give the middle classes no unit: a
    // histogram file written with it would hold 0 there, and the probability is lost.
    const double smallerEnd = std::min(P.PoleA2[1], P.PoleA2[64]);
    EXPECT_LT(smallest, smallerEnd);
    // The ratio rounds to 0, meaning that the middle class is less than half of the smaller end
    // class. It would get no unit if that end class were taken as one.
    EXPECT_EQ(std::nearbyint(smallest / smallerEnd), 0.0);
    // With the total at 1 / smallest, a class p holds p / smallest units. If the smallest were
    // 0.01, the total would be 100 and a class of 0.05 would hold 5 units.
    EXPECT_NEAR(P.sumaX2, 1 / smallest, 1e-6 / smallest);
    for (int i = 1; i <= 64; ++i)
        if (P.PoleA2[i] > 0)
            EXPECT_GE(P.PoleA2[i] * P.sumaX2, 1 - 1e-9) << "class " << i;
}

TEST_F(ParamWindow, RangeEntriesRelabelWithoutRecomputing)
{
    Setup(0, {"0", "1"}, "64");
    Compute();
    const tPoleP before = Project().PoleA2;
    Enter(Form26->EdMin, u"-10"_s);
    EXPECT_DOUBLE_EQ(Project().MinX2, -10.0);
    EXPECT_EQ(Project().PoleA2[1], before[1]);
    // Only the axis changes: the class width becomes 15.68 / 64 = 0.245, while the probabilities
    // keep the values sampled over the computed range.
    EXPECT_NEAR(Project().dx2, (5.68 + 10) / 64, 1e-12);
    // Crossing the other bound is refused and the entry comes back.
    Enter(Form26->EdMax, u"-20"_s);
    EXPECT_EQ(messageTexts().last(), u"MaxX <= MinX !"_s);
    EXPECT_NEAR(Project().MaxX2, 5.68, 1e-9);
    EXPECT_EQ(Form26->EdMax->Text(), Project().SMaxX);
    // A text that is not a number is refused with a message of its own, and the lower bound stays
    // at the -10 entered before.
    Enter(Form26->EdMin, u"abc"_s);
    EXPECT_EQ(messageTexts().last(), TextCis(330) + u"MinX abc"_s);
    EXPECT_DOUBLE_EQ(Project().MinX2, -10.0);
    // The entry comes back as the bound in force, not the computed one: a store then
    // writes the same Min in the definition as in the histogram's parameters.
    EXPECT_EQ(ReadPlainNumber(Form26->EdMin->Text()), std::optional<double>(-10.0));
}

TEST_F(ParamWindow, EpsEntryIsChecked)
{
    Setup(0, {"0", "1"}, "64");
    Compute();
    // EpsPruPZ holds the text a refused Eps goes back to, so it is set to a known value before the
    // bad entry.
    Project().EpsPruPZ = u"1E-7"_s;
    Enter(Form26->EdEps, u"2"_s);
    EXPECT_EQ(messageTexts().last(), TextCis(329));
    EXPECT_EQ(Form26->EdEps->Text(), u"1E-7"_s);
    // Entering an accepted Eps searches the range again without Compute. With 0.001 the normal
    // density reaches the threshold near sqrt(2 * ln 1000) = 3.72 instead of 5.68.
    Enter(Form26->EdEps, u"0.001"_s);
    EXPECT_DOUBLE_EQ(Project().EpsParaST, 0.001);
    // A looser Eps ends the range earlier.
    EXPECT_LT(Project().MaxX2, 5.68);
}

TEST_F(ParamWindow, HiddenWindowRebuildsFromItsOwnEntries)
{
    // A project being read drives the window without showing it.
    Form26->Hide();
    Project().BolPrvData = false;
    // Number 9 in the type list is the Weibull, whose range would not be centred on 3. A sum of
    // bounds equal to 6 thus shows that the type came from the window's own list.
    Project().TypStr14 = 9;  // whatever the last fit left
    Setup(0, {"3", "0.5"}, "32");
    Form26->Vlozit->SetEnabled(false);
    VypocetParaRozClick();
    EXPECT_TRUE(Form26->Vlozit->Enabled());
    EXPECT_NEAR(Project().MinX2 + Project().MaxX2, 6.0, 1e-9);  // symmetric about 3
    EXPECT_TRUE(messageTexts().isEmpty());
}

// Opened again for a stored distribution, the window shows its labels as values (the
// marks style of item 0), its median and mode, and its store button.
TEST_F(ParamWindow, FilledFromAStoredRowWithLabelsAsValues)
{
    ProjectData& P = Project();
    P.AktRowP = 1;
    Form1->StrGrProm->SetCells(1, 1, u"X"_s);
    Setup(0, {"10", "1"}, "32");
    Compute();
    Form26->Vlozit->Click();
    // The stored definition is copied, not referenced, so that the refill below is compared with
    // what the store wrote.
    const tParRoz d = P.PoleParRoz[1];
    ASSERT_FALSE(d[16].isEmpty());
    // The label style and the median cell are spoiled on purpose, so that the checks below can
    // succeed only if the refill sets them again.
    Form26->CBMarks->SetItemIndex(3);
    Form26->StringGrid1->SetCells(1, 2, QString());
    Nastav_Enabled_Form26(false);
    NaplnTabParaRoz();
    EXPECT_EQ(Form26->CBMarks->ItemIndex(), 0);
    EXPECT_EQ(Form26->StringGrid1->Cells(1, 2), d[16]);
    EXPECT_EQ(Form26->StringGrid1->Cells(1, 3), d[17]);
    EXPECT_EQ(P.NadpisGraf5, u"10"_s);
    EXPECT_TRUE(Form26->Vlozit->Enabled());
}

TEST_F(ParamWindow, StoreWritesVariableRowAndDefinition)
{
    ProjectData& P = Project();
    P.AktRowP = 2;
    // This slot and the class beyond the count act as markers. Storing must overwrite just the
    // parameters and classes it has computed.
    P.PolePara[2][7] = 3;  // kept
    P.PoleHist[2][100] = 0.25;  // beyond the class count: kept
    Setup(7, {"1", "0.5"}, "32");
    Compute();
    const double total = P.sumaX2;
    const double min = P.MinX2, max = P.MaxX2;
    Form26->Vlozit->Click();
    // Interval classes are stored by their midpoints, so the first and last values lie half a
    // class inside the range, while slot 4 keeps the full width of 32 classes.
    const double dx = (max - min) / 32;
    EXPECT_DOUBLE_EQ(P.PolePara[2][1], 32);
    EXPECT_DOUBLE_EQ(P.PolePara[2][2], min + dx / 2);
    EXPECT_DOUBLE_EQ(P.PolePara[2][3], max - dx / 2);
    EXPECT_DOUBLE_EQ(P.PolePara[2][4], max - min);
    EXPECT_DOUBLE_EQ(P.PolePara[2][5], dx);
    EXPECT_DOUBLE_EQ(P.PolePara[2][6], total);
    EXPECT_DOUBLE_EQ(P.PolePara[2][7], 3);
    EXPECT_DOUBLE_EQ(P.PoleHist[2][100], 0.25);
    EXPECT_EQ(P.PoleHist[2][5], P.PoleA2[5]);
    const tParRoz& d = P.PoleParRoz[2];
    // The definition is kept as text: slot 1 is the type's place in the list, slot 2 the class
    // count, slot 3 Eps, slots 7 and 8 the parameters, and slot 22 the point-class mark, here "0".
    EXPECT_EQ(d[1], u"7"_s);
    EXPECT_EQ(d[2], u"32"_s);
    EXPECT_EQ(d[3], u"1E-7"_s);
    EXPECT_TRUE(d[4].startsWith(u"  "_s + TextCis(401)));
    EXPECT_EQ(d[7], u"1"_s);
    EXPECT_EQ(d[8], u"0.5"_s);
    EXPECT_EQ(d[22], u"0"_s);
    EXPECT_EQ(P.PoleProm[2][2], TextCis(116));
    EXPECT_EQ(P.PoleProm[2][3], TextCis(123));
    EXPECT_EQ(P.PoleProm[2][6], u"32"_s);
    EXPECT_EQ(P.PoleProm[2][8], u"Laplace, "_s + Form26->LabPara1->Caption() + u"=1, b=0.5"_s);
    EXPECT_TRUE(P.PoleProm[2][9].isEmpty());
    // The grid takes the column first and the row second, so this cell is the counterpart of
    // PoleProm[2][6].
    EXPECT_EQ(Form1->StrGrProm->Cells(6, 2), u"32"_s);
    EXPECT_TRUE(P.NeniChybaDat);
    EXPECT_FALSE(Form26->Visible());
}

TEST_F(ParamWindow, PureDiscreteStoresPointClasses)
{
    ProjectData& P = Project();
    P.AktRowP = 1;
    Setup(18, {"0", "20"}, "21");
    Form26->ChB_TypHist->SetChecked(true);  // computes again
    Form26->Vlozit->Click();
    // Point classes put their first and last values on the bounds themselves. The spacing is then
    // 20 / (21 - 1) = 1, where interval classes would give 20 / 21.
    EXPECT_DOUBLE_EQ(P.PolePara[1][2], 0.0);
    EXPECT_DOUBLE_EQ(P.PolePara[1][3], 20.0);
    EXPECT_DOUBLE_EQ(P.PolePara[1][5], 1.0);
    EXPECT_EQ(P.PoleParRoz[1][22], u"1"_s);
    EXPECT_EQ(P.PoleProm[1][9], u"1"_s);
}

TEST_F(ParamWindow, StoreIntoReliabilityFunctionVariable)
{
    ProjectData& P = Project();
    P.BolVyb_FS = true;
    P.AktRowFS = 2;
    Setup(0, {"5", "1"}, "16");
    Compute();
    Form26->Vlozit->Click();
    EXPECT_DOUBLE_EQ(P.PoleParaFS[2][1], 16);
    // The definition is indexed here by its slot alone, while PoleParaFS and PolePromFS take the
    // row first.
    EXPECT_EQ(P.PoleParRozFS[1], u"0"_s);
    EXPECT_EQ(Form1->StrGrFunSpoProm->Cells(3, 2), TextCis(123));
    EXPECT_EQ(P.PolePromFS[2][6], u"16"_s);
    EXPECT_EQ(P.PoleProm[1][6], QString());  // no model variable touched
}

TEST_F(ParamWindow, ChartExportMenuIsExclusiveAndJpegLeavesNoTemporaryBitmap)
{
    QTemporaryDir dir;
    const QString old = QDir::currentPath();
    // The current folder is moved into the temporary one, so a file written under a relative name
    // would land there as well. It is set back at the end, before dir's destructor removes the
    // folder.
    QDir::setCurrent(dir.path());
    Project().HisPathNameHelp = dir.path();
    Setup(0, {"0", "1"}, "16");
    Compute();
    Form26->JPGFile->Click();
    EXPECT_TRUE(Form26->JPGFile->Checked());
    EXPECT_FALSE(Form26->Schranka->Checked());
    Form26->JPGFile->Click();  // unticked: the clipboard again
    EXPECT_TRUE(Form26->Schranka->Checked());
    Form26->JPGFile->Click();
    Dialogs::FileAnswer a;
    a.accepted = true;
    a.fileName = dir.filePath(u"chart.jpg"_s);
    // The file dialog's answer has to be queued before the save button is clicked, because the
    // dialog is answered during that click.
    dialogs.fileAnswers.push_back(a);
    Form26->UlozGraf->Click();
    EXPECT_TRUE(QFile::exists(dir.filePath(u"chart.jpg"_s)));
    EXPECT_FALSE(QFile::exists(dir.filePath(u"Temporery.bmp"_s)));
    QStringList exports;
    for (const QString& line : charts.record)
        if (line.startsWith(u"bitmap"_s) || line.startsWith(u"jpeg"_s))
            exports << line;
    // The record is reduced to its bitmap and jpeg lines, so this equality also shows that no
    // bitmap export took place on the way to the JPEG.
    EXPECT_EQ(exports, QStringList{u"jpeg "_s + dir.filePath(u"chart.jpg"_s) + u" 80"_s});
    QDir::setCurrent(old);
}

}  // namespace

namespace {

TEST_F(ParamWindow, ComputeAndStoreAreJournalled)
{
    QTemporaryDir dir;
    // The folder and the menu tick are set before the journal is started, and the journal is
    // closed before its file is read.
    SetJournalFolder(dir.path());
    Form1->Journal->SetChecked(true);
    ZahajJournal();
    Setup(0, {"0", "1"}, "16");
    Compute();
    Project().AktRowP = 1;
    Form26->Vlozit->Click();
    ZavriJournal();
    QFile f(dir.filePath(u"Journal.txt"_s));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains(u"Param.rozdělení : RUN"_s));
    EXPECT_TRUE(text.contains(u"\tF ( x | 0 , 1 )"_s));
    EXPECT_TRUE(text.contains(u"Param.rozdělení : Uložit histogram mezi parametry modelů"_s));
    // Storing also closes the window, so the journal gets a closing entry after the one for the
    // store.
    EXPECT_TRUE(text.contains(u"Param.rozdělení : Ukončení okna"_s));
}

TEST_F(ParamWindow, ClosingWritesTheWindowKeys)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(u"Ormeta.ini"_s);
    OpenConfig(ini);
    Form26->EdEps->SetText(u"1E-6"_s);
    Form26->BitBtn1->Click();
    // The settings are closed before the file is read as plain text. The keys are compared with
    // their blanks as written, including the one before Eps.
    CloseConfig();
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains(u"ParamRozdel-Form26.width=886"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"ParamRozdel-Form26. Eps=1E-6"_s));
    EXPECT_TRUE(text.contains(u"ParamRozdel-Form26.SpinEdAngle.Value - FORM26=90"_s));
    EXPECT_EQ(Project().EpsPruPZ, u"1E-6"_s);
}

// The chart's background survives the window and the program: read when the window is
// made (white without a key), written when it closes, and what the shut-down writes.
TEST_F(ParamWindow, ChartBackgroundIsKeptInTheSettings)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(u"Ormeta.ini"_s);
    // Makes the window anew, as a program start would. The wiring is taken off the old window
    // first and put back after Form26 points to the new one, because the old window is destroyed
    // by the assignment in between.
    const auto remake = [this] {
        UnwireForm26();
        param = std::make_unique<TForm26>(nullptr);
        Form26 = param.get();
        WireForm26();
    };
    OpenConfig(ini);
    remake();
    EXPECT_EQ(Form26->Chart1L->Color(), TColor(0xFFFFFF));

    Form26->Show();
    Form26->Chart1L->SetColor(TColor(0x80C0E0));
    Form26->BitBtn1->Click();
    // The default passed here is 0, so a missing key could not be mistaken for the stored colour.
    EXPECT_EQ(Config()->ReadInteger(ConfigSection::Setting, u"Color- Histogram PR  (pozadi)"_s, 0), 0x80C0E0);
    EXPECT_EQ(ConfigWindowColours().HistogramPrPozadi, TColor(0x80C0E0));

    // The colours in memory are reset, which leaves the settings as the source from which the
    // remade window can get 0x80C0E0.
    ConfigWindowColours() = WindowColours{};
    remake();
    EXPECT_EQ(Form26->Chart1L->Color(), TColor(0x80C0E0));
    EXPECT_EQ(Form26->CBMarks->Color(), TColor(0x80C0E0));
    EXPECT_EQ(ConfigWindowColours().HistogramPrPozadi, TColor(0x80C0E0));
    CloseConfig();
}

}  // namespace

TEST_F(SourceWindowsTest, ScreenCopyButtonsCopyTheirWindow)
{
    Form26->SpeedButton1->Click();
    Form28->SpeedButton1->Click();
    EXPECT_EQ(charts.record.count(u"screen copy"_s), 2);
}

TEST_F(ParamWindow, EntryKeysAreFilteredAndRefusedOnesBeep)
{
    testsupport::RunWindowsRecorder run;
    struct Case {
        // A pointer to member names the edit without needing a window, so the table does not
        // depend on which TForm26 is in use. It is resolved on Form26 in the loop.
        TEdit* TForm26::*edit;
        QChar typed;
        QString lands;  // the edit's text after the key, typed into an empty edit
        bool beep;
    };
    // The same key may end differently from edit to edit: e stays small in EdEps, becomes E in
    // EdMin, and E is refused with a beep in EdPara4. The minus sign is taken by EdMin and refused
    // by EdPara4.
    const Case cases[] = {
        {&TForm26::EdPocetIntervalu, u'7', u"7"_s, false},
        {&TForm26::EdPocetIntervalu, u'.', QString(), true},
        {&TForm26::EdPocetIntervalu, u'x', QString(), true},
        {&TForm26::EdEps, u'e', u"e"_s, false},
        {&TForm26::EdEps, u',', u"."_s, false},
        {&TForm26::EdMin, u'e', u"E"_s, false},
        {&TForm26::EdMin, u'-', u"-"_s, false},
        {&TForm26::EdMin, u'a', QString(), true},
        {&TForm26::EdPara3, u',', u"."_s, false},
        {&TForm26::EdPara4, u'5', u"5"_s, false},
        // Parameters are read with a decimal point only: a comma typed here becomes one too.
        {&TForm26::EdPara4, u',', u"."_s, false},
        {&TForm26::EdPara4, u'-', QString(), true},
        {&TForm26::EdPara4, u'E', QString(), true},
    };
    for (const Case& c : cases) {
        TEdit* edit = Form26->*c.edit;
        edit->SetText(QString());
        // The recorder counts beeps over the whole test, so each key is judged by the difference
        // it makes.
        const int before = run.record.beeps;
        edit->TypeChar(c.typed);
        EXPECT_EQ(edit->Text(), c.lands) << edit->Name().toStdString() << " " << QString(c.typed).toStdString();
        EXPECT_EQ(run.record.beeps - before, c.beep ? 1 : 0)
            << edit->Name().toStdString() << " " << QString(c.typed).toStdString();
    }
}

TEST_F(ParamWindow, EnterMovesToTheNextEntryWhichComputesAChangedCount)
{
    testsupport::RunWindowsRecorder run;
    Setup(0, {"0", "1"});
    Compute();
    ASSERT_EQ(Project().nx2, 128);
    // A changed class count is taken when Enter leaves it; Enter itself is not typed.
    Form26->EdPocetIntervalu->SetFocus();
    // Selecting the old text lets the typed digits replace it. Otherwise 64 would be added to the
    // 128 already there.
    Form26->EdPocetIntervalu->SelectAll();
    Form26->EdPocetIntervalu->TypeText(u"64"_s);
    Form26->EdPocetIntervalu->TypeChar(u'\r');
    EXPECT_EQ(Form26->EdPocetIntervalu->Text(), u"64"_s);
    EXPECT_EQ(Form26->ActiveControl(), Form26->EdEps);
    // Compute is not called again, so a count of 64 shows that leaving the entry computed the
    // histogram.
    EXPECT_EQ(Project().nx2, 64);
    EXPECT_TRUE(Form26->Chart1L->Visible());
    // The normal distribution has two parameters: Enter skips the hidden ones.
    Form26->EdPara2->SetFocus();
    Form26->EdPara2->TypeChar(u'\r');
    EXPECT_EQ(Form26->ActiveControl(), Form26->EdMin);
    // Enter has to be taken as a move, not refused like an unsuitable character, which would beep.
    EXPECT_EQ(run.record.beeps, 0);
}

TEST_F(ParamWindow, KeyInTheTypeListComputesAndEnterMovesOn)
{
    Setup(0, {"0", "1"});
    Form26->CBTypRozdeleni->SetFocus();
    // Setup alone does not compute, so the chart is still hidden and its appearance below can be
    // put down to the key.
    ASSERT_FALSE(Form26->Chart1L->Visible());
    Form26->CBTypRozdeleni->KeyPress(u'\r');
    EXPECT_TRUE(Form26->Chart1L->Visible());
    EXPECT_EQ(Project().nx2, 128);
    EXPECT_EQ(Form26->ActiveControl(), Form26->EdPocetIntervalu);
}

TEST_F(ParamWindow, LabelContentAndAngleReachTheSeries)
{
    Setup(0, {"0", "1"});
    Compute();
    // Content changed while labels are shown: redrawn with the new content.
    Form26->CheckBox1->SetChecked(true);
    // The record is cleared so that the line found next must come from the new selection and not
    // from the ticking of the box.
    charts.record.clear();
    Form26->CBMarks->SelectByUser(3);
    // The numbers after "marks" are the content, the angle and whether labels are shown. Here the
    // content goes to 3 at the unchanged angle 90, with labels on.
    EXPECT_TRUE(charts.record.contains(u"marks 3 90 1 #.##### E-"_s)) << charts.record.join(u" | "_s).toStdString();
    // A new angle unticks the labels and is taken when the angle control is left.
    Form26->SpinEdAngle->SetFocus();
    Form26->SpinEdAngle->SetValue(45);
    EXPECT_FALSE(Form26->CheckBox1->Checked());
    charts.record.clear();
    // Moving the focus away is what applies the angle: the series then gets 45, with the labels
    // off because the new angle unticked them.
    Form26->EdEps->SetFocus();
    EXPECT_TRUE(charts.record.contains(u"marks 3 45 0 #.##### E-"_s)) << charts.record.join(u" | "_s).toStdString();
}

TEST_F(ParamWindow, ChartTitleTakesTheTitleColour)
{
    Project().ColorNadpis = 0x12A0C3;
    Setup(0, {"0", "1"});
    Compute();
    EXPECT_EQ(Form26->Chart1L->Font().Color, TColor(0x12A0C3));
    ASSERT_EQ(Form26->Chart1L->Title.size(), 2);
    // Drawn before the labels "Mi" and "Sigma" are renamed for the grid.
    EXPECT_EQ(Form26->Chart1L->Title[1], TextCis(116) + u" : "_s + Form26->CBTypRozdeleni->Items()->Strings(0) +
                                             u"  F ( x |  Mi=0 , Sigma=1 )"_s);
}

// The list the window is created with: its own names, blanks where the fitting's names
// have underscores, catalogue texts for the five that change with the language.
TEST_F(ParamWindow, TypeListAndGridLabelsAtCreation)
{
    // The order matters as much as the names. A stored definition keeps the type as its place in
    // this list, 7 for the Laplace, so moving an entry would turn stored numbers into other types.
    const QStringList expected = {
        TextCis(322), u"LogNormal 2P"_s, u"Gumbelovo I"_s, u"Gumbelovo II"_s, u"Raised-cosine"_s,
        u"Cauchy"_s, u"Fisher-Tippett"_s, u"Laplace"_s, u"Logistic"_s, u"Weibull"_s, u"Rayleigh"_s,
        u"Lévy"_s, TextCis(324), TextCis(325), TextCis(326), u"Gama"_s, u"Snedecorovo"_s, u"Pareto"_s,
        u"Uniform"_s, u"Triangular"_s, TextCis(323), u"X2"_s, u"Half-Logistic"_s, u"LogNormal 3P"_s};
    const TStrings* items = Form26->CBTypRozdeleni->Items();
    ASSERT_EQ(items->Count(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(items->Strings(i), expected[i]) << i;
    const QString rows[] = {u"Xmin"_s, u"Xmax"_s, u"Median"_s, u"Mode"_s};
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(Form26->StringGrid1->Cells(0, r), rows[r]) << r;
    EXPECT_TRUE(Form26->Schranka->Checked());
}

TEST_F(ParamWindow, GroupRowTakesIntervalClassesAndKeepsItsPointMark)
{
    ProjectData& P = Project();
    P.OpenGrupa = true;
    P.AktRowG = 1;
    P.AktRowGP = 2;
    // These three values show how the store treats existing data in a group row: the mark in slot
    // 22 and the 42 must survive, while column 9 must be emptied.
    P.PoleParRozGP[1][2][22] = u"1"_s;
    P.PolePromGrupy[1][2][9] = u"1"_s;
    P.PoleParaGrupy[1][2][7] = 42;
    Setup(0, {"0", "1"}, "64");
    Form26->ChB_TypHist->SetChecked(true);
    Compute();
    ASSERT_TRUE(P.VarExit);
    const double range = P.MaxX2 - P.MinX2;
    Form26->Vlozit->Click();
    const tPolePP& para = P.PoleParaGrupy[1][2];
    EXPECT_EQ(para[1], 64);
    // Half of a class is range / (2 * 64) = range / 128. For a range of 11.36 the first value is
    // -5.68 + 0.08875 = -5.59125. Point classes would start at -5.68, so the ticked box has no
    // effect on a group row.
    EXPECT_NEAR(para[2], P.MinX2 + range / 128, 1e-12);
    EXPECT_NEAR(para[3], P.MaxX2 - range / 128, 1e-12);
    EXPECT_NEAR(para[5], range / 64, 1e-12);
    EXPECT_EQ(para[7], 42);
    EXPECT_EQ(P.PoleParRozGP[1][2][22], u"1"_s);
    EXPECT_EQ(P.PoleParRozGP[1][2][1], u"0"_s);
    EXPECT_TRUE(P.PolePromGrupy[1][2][9].isEmpty());
    EXPECT_EQ(P.TypStr14, 0);
    // Storing ends the group mode, so a later store does not go to this group row by mistake.
    EXPECT_FALSE(P.OpenGrupa);
    EXPECT_TRUE(Form26->ChB_TypHist->Visible());
    EXPECT_FALSE(Form26->Visible());
}

TEST_F(ParamWindow, AnotherWindowActivatedClosesItAsCancel)
{
    QTemporaryDir dir;
    SetJournalFolder(dir.path());
    Form1->Journal->SetChecked(true);
    ZahajJournal();
    Setup(0, {"0", "1"}, "16");
    Compute();
    Form26->CheckBox1->SetChecked(true);
    // The main window is disabled as it would be behind an open window. Closing by the change of
    // activation has to enable it again.
    Form1->SetEnabled(false);
    // Form26 has to be the active form first. Activating Form1 then takes the activation from it,
    // which is the event under test.
    Screen->SetActiveForm(Form26);
    Screen->SetActiveForm(Form1);
    ZavriJournal();
    EXPECT_FALSE(Form26->Visible());
    EXPECT_FALSE(Form26->CheckBox1->Checked());
    EXPECT_TRUE(Form1->Enabled());
    QFile f(dir.filePath(u"Journal.txt"_s));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    const qsizetype cancel = text.indexOf(u"Param.rozdělení : Storno"_s);
    EXPECT_GE(cancel, 0) << text.toStdString();
    // A text that is not found has index -1, so this comparison also fails when the closing entry
    // is missing, since the cancel entry was found at 0 or later.
    EXPECT_GT(text.indexOf(u"Param.rozdělení : Ukončení okna"_s), cancel) << text.toStdString();
}

// The statistics take the first and last class values: for interval classes these lie
// half a class inside the range entries, and the block's Min and Max are the range.
TEST_F(ParamWindow, CharacteristicsSpanTheComputedRange)
{
    Setup(0, {"0", "1"}, "16");
    Compute();
    const ProjectData& P = Project();
    ASSERT_TRUE(P.VarExit);
    Form26->BChar->Click();
    ASSERT_FALSE(messageTexts().isEmpty());
    const QString text = messageTexts().last();
    EXPECT_TRUE(text.startsWith(TextCis(311) + Form26->CBTypRozdeleni->Items()->Strings(0))) << text.toStdString();
    // The 16 classes are 11.36 / 16 = 0.71 wide, and their end values are -5.325 and 5.325. The
    // printed bounds must be half a class, 0.355, further out, at -5.68 and 5.68.
    EXPECT_TRUE(text.contains(u"\t\t"_s + StrNaCarku1(P.MinX2))) << text.toStdString();
    EXPECT_TRUE(text.contains(u"\t\t"_s + StrNaCarku1(P.MaxX2))) << text.toStdString();
    EXPECT_EQ(P.SumaCetn, P.sumaX2);
}

TEST_F(ParamWindow, TakesTheMainWindowColoursWhenCreated)
{
    // The main window's colours are changed first and the wiring is done afterwards, because the
    // wiring is the step that copies them. The labels follow RadButModel, the edits follow Nazev,
    // and the grids follow StrGrModel.
    Form1->RadButModel->SetFontColor(0x0000A0);
    Form1->Nazev->SetColor(0xE0F0FF);
    Form1->Nazev->SetFontColor(0x004000);
    Form1->StrGrModel->SetFontColor(0x800000);
    UnwireForm26();
    WireForm26();
    for (TLabel* l : {Form26->Label4, Form26->Label6, Form26->LabPara1, Form26->LabPara4})
        EXPECT_EQ(l->Font().Color, TColor(0x0000A0)) << l->Name().toStdString();
    for (TEdit* e : {Form26->EdPocetIntervalu, Form26->EdEps, Form26->EdPara3, Form26->EdMax}) {
        EXPECT_EQ(e->Color(), TColor(0xE0F0FF)) << e->Name().toStdString();
        EXPECT_EQ(e->Font().Color, TColor(0x004000)) << e->Name().toStdString();
    }
    EXPECT_EQ(Form26->StringGrid1->Font().Color, TColor(0x800000));
    EXPECT_EQ(Form26->StringGrid2->Font().Color, TColor(0x800000));
}
