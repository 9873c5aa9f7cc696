// Combination of histograms: the convolution computed by hand on tiny inputs, the
// window's checks, storing into the variable, and the ".kom" file.
#include "test_combination_fixture.h"

#include "core/Catalogue.h"
#include "core/ValueStream.h"
#include "platform/tarvolib/Tarvolib.h"

#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace {

// One row of the convolution table: two inputs, the two class limits passed to CombineHistograms,
// and the result worked out by hand. The size of expected is also the required class count, so
// empty outer classes must be listed as zeros.
struct ConvolutionCase {
    const char* name;
    HistogramInput a, b;
    int pocetIntKomb, maxIntK;
    std::vector<double> expected;  // classes 1..n of the result
    double first, width;
};

// Shortens the table rows. Input is a public static that touches no window, so cases can be built
// without a running fixture.
HistogramInput In(double m, double first, double width, std::initializer_list<double> p, double total = 1)
{
    return CombinationWindowsTest::Input(m, first, width, p, total);
}

class Convolution : public ::testing::TestWithParam<ConvolutionCase> {};

// Runs without windows, as CombineHistograms gets everything through its arguments.
TEST_P(Convolution, ClassesValuesAndWidthAsComputedByHand)
{
    const ConvolutionCase& c = GetParam();
    const HistogramResult r = CombineHistograms({c.a, c.b}, c.pocetIntKomb, c.maxIntK);
    // An assertion rather than an expectation: with a wrong class count the comparisons below
    // would pair the wrong classes.
    ASSERT_EQ(int(r.para[1]), int(c.expected.size()));
    // Expected counts from 0 and hist from 1, hence the shift. In the two-class case the sum 1
    // lies exactly on the edge between [-1, 1] and [1, 3] and counts to the lower class, giving
    // 0.5 + 0.25 = 0.75.
    for (std::size_t i = 0; i < c.expected.size(); ++i)
        EXPECT_NEAR(r.hist[int(i) + 1], c.expected[i], 1e-12) << "class " << i + 1;
    // The middle of the first class, not its lower edge: with the range starting at -1 and width
    // 0.8 it is -1 + 0.4 = -0.6.
    EXPECT_NEAR(r.para[2], c.first, 1e-12);
    EXPECT_NEAR(r.para[5], c.width, 1e-12);
    // Classes past the result must be exactly zero, so leftovers cannot be taken for
    // probabilities.
    for (int i = int(c.expected.size()) + 1; i <= MaxTridy; ++i)
        ASSERT_EQ(r.hist[i], 0.0) << "class " << i << " outside the result";
}

// Two fair coins on {0, 1}: the sum is {0: 1/4, 1: 1/2, 2: 1/4}. Range edge to edge is
// [-1, 3]; five classes of 0.8 put 0, 1, 2 into classes 2, 3, 4. Limited to the inputs'
// two classes, 0 and 1 share the first class of width 2.
INSTANTIATE_TEST_SUITE_P(
    Combination, Convolution,
    ::testing::Values(
        ConvolutionCase{"FiveClasses", In(1, 0, 1, {0.5, 0.5}), In(1, 0, 1, {0.5, 0.5}), 5, 0,
                        {0, 0.25, 0.5, 0.25, 0}, -0.6, 0.8},
        ConvolutionCase{"LimitedToTheInputsClassCount", In(1, 0, 1, {0.5, 0.5}), In(1, 0, 1, {0.5, 0.5}), 2,
                        2, {0.75, 0.25}, 0, 2},
        // X − X of an uneven coin is symmetric about 0.
        ConvolutionCase{"NegativeMultiplierMirrors", In(1, 0, 1, {0.2, 0.8}), In(-1, 0, 1, {0.2, 0.8}), 5, 0,
                        {0, 0.16, 0.68, 0.16, 0}, -1.6, 0.8},
        // A scaled second input: 2·Y with Y on {0, 1} lands on {0, 2}.
        ConvolutionCase{"MultiplierScalesTheWidth", In(1, 0, 1, {1.0}), In(2, 0, 1, {0.5, 0.5}), 5, 0,
                        {0, 0.5, 0, 0.5, 0}, -1.0, 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

// Totals multiply while probabilities stay normalised: 8 · 3 · 2 = 48, yet the classes still add
// up to 1. The third input has a single class, so it also covers a chain of more than two inputs.
TEST(CombinationMath, ResultTotalIsTheProductOfTheInputTotals)
{
    const HistogramResult r =
        CombineHistograms({In(1, 0, 1, {0.5, 0.5}, 8), In(1, 0, 1, {0.5, 0.5}, 3), In(1, 0, 1, {1}, 2)}, 4, 0);
    EXPECT_EQ(r.para[6], 48.0);
    double sum = 0;
    for (int i = 1; i <= MaxTridy; ++i)
        sum += r.hist[i];
    EXPECT_NEAR(sum, 1.0, 1e-12);
}

// A last value that contradicts the first value, count and width must not push probability out of
// the result's classes. Consistent parameters would give 0 + (2 - 1) · 1 = 1 here instead of a
// million.
TEST(CombinationMath, InconsistentParametersStayInsideTheResult)
{
    HistogramInput bad = In(1, 0, 1, {0.5, 0.5});
    bad.para[3] = 1e6;  // last class far beyond first + (n - 1)·width
    const HistogramResult r = CombineHistograms({bad, In(1, 0, 1, {0.5, 0.5})}, 3, 0);
    double sum = 0;
    for (int i = 1; i <= MaxTridy; ++i)
        sum += r.hist[i];
    // A sum of 1 shows that no probability was dropped; where it landed is left open.
    EXPECT_NEAR(sum, 1.0, 1e-12);
}

using CombinationWindow = CombinationWindowsTest;

// Follows one calculation from the window's inputs to the variable in row 1, which the fixture
// made current: numbers go to PolePara and PoleHist, texts to the main grid and PoleProm.
TEST_F(CombinationWindow, StoresTheTrimmedResultIntoTheVariableRow)
{
    ProjectData& P = Project();
    Form1->StrGrProm->SetCells(1, 1, u"Z"_s);
    PutKomb(1, u"1"_s, u"a"_s, Input(1, 0, 1, {0.5, 0.5}));
    PutKomb(2, u"1"_s, u"b"_s, Input(1, 0, 1, {0.5, 0.5}));
    // Must follow PutKomb, which writes the input's own count, 2, into this cell.
    Form10->StrGrKombProm->SetCells(5, 1, u"5"_s);  // the table's class-count text bounds the result
    VypocetKombClick();
    ASSERT_TRUE(messageTexts().isEmpty()) << messageTexts().join(u"|"_s).toStdString();
    // Five classes computed, the empty first and last cut off.
    EXPECT_EQ(P.PolePara[1][1], 3.0);
    // After trimming, the old class 2 becomes class 1, so the first value moves from -0.6 to -0.6
    // + 0.8 = 0.2 and three classes remain.
    EXPECT_NEAR(P.PoleHist[1][1], 0.25, 1e-12);
    EXPECT_NEAR(P.PoleHist[1][2], 0.5, 1e-12);
    EXPECT_NEAR(P.PoleHist[1][3], 0.25, 1e-12);
    EXPECT_NEAR(P.PolePara[1][2], 0.2, 1e-12);
    EXPECT_EQ(P.PolePara[1][7], 2.0);
    EXPECT_EQ(Form1->StrGrProm->Cells(2, 1), TextCis(117));
    EXPECT_EQ(Form1->StrGrProm->Cells(3, 1), TextCis(123));
    // The grid shows the requested five classes although three are stored.
    EXPECT_EQ(Form1->StrGrProm->Cells(6, 1), u"5"_s);
    EXPECT_EQ(Form1->StrGrProm->Cells(8, 1), u"a, b"_s);
    EXPECT_EQ(P.PoleProm[1][8], u"a, b"_s);
    // Indexed by variable row, input row and grid column, so this is the second input's name.
    EXPECT_EQ(P.PolePromKomb[1][2][2], u"b"_s);
}

// The steps build on each other: each starts from the cells the previous one left, and the
// messages accumulate, which is why later steps look only at the last one.
TEST_F(CombinationWindow, ChecksStopTheCalculation)
{
    ProjectData& P = Project();
    PutKomb(1, u"1"_s, u"a"_s, Input(1, 0, 1, {1}));
    VypocetKombClick();
    // Comparing the whole list also proves that a single input raises just one message.
    EXPECT_EQ(messageTexts(), QStringList{TextCis(225)});

    PutKomb(2, u"0"_s, u"b"_s, Input(1, 0, 1, {1}));
    VypocetKombClick();
    EXPECT_EQ(messageTexts().last(), TextCis(226));
    EXPECT_TRUE(Form10->StrGrKombProm->Cells(1, 2).isEmpty()) << "a zero multiplier is emptied";

    // Works on the multiplier emptied by the previous step; the answer is queued before the click
    // because the question is asked during it.
    dialogs.messageAnswers = {6};  // fill the missing multiplier with 1.0
    VypocetKombClick();
    EXPECT_EQ(messageTexts().last(), TextCis(227));
    EXPECT_EQ(Form10->StrGrKombProm->Cells(1, 2), u"1.0"_s);
    // Filling in the multiplier ends the click, so a further click is needed to calculate.
    EXPECT_EQ(P.PolePara[1][1], 0.0) << "nothing is computed while asking";

    // Text that is not a number gets a message starting with a fixed text, so only its beginning
    // is compared.
    Form10->StrGrKombProm->SetCells(1, 2, u"x2"_s);
    VypocetKombClick();
    EXPECT_TRUE(messageTexts().last().startsWith(TextCis(180)));
}

TEST_F(CombinationWindow, KomFileRoundTrip)
{
    ProjectData& P = Project();
    Form10->StrGrKombProm->SetCells(0, 0, u"header"_s);
    PutKomb(1, u"2.5"_s, u"loads"_s, Input(1, 0, 1, {0.25, 0.75}, 4));
    PutKomb(2, u"-1"_s, u"resistance"_s, Input(1, 5, 0.5, {0.1, 0.2, 0.7}, 10));
    // This letter lies outside Latin-1, so it would be lost if the file kept texts in that
    // encoding.
    Form10->StrGrKombProm->SetCells(7, 2, u"note ě"_s);
    ZjistiPocKomb();
    QTemporaryDir dir;
    const QString file = dir.filePath(u"t.kom"_s);
    WriteKombFile(file);
    // Copies taken before the tables are cleared, for comparison after reading.
    const auto paraBefore = P.PoleParaKomb[1];
    const auto histBefore = P.PoleHistKomb;

    // Grid and numeric tables are emptied so that matching values can only have come from the
    // file.
    VymazStrGrKombProm();
    P.PoleParaKomb[1] = {};
    P.PoleHistKomb = {};
    ReadKombFile(file);
    EXPECT_EQ(P.CelRowKP, 2);
    EXPECT_EQ(Form10->StrGrKombProm->Cells(1, 1), u"2.5"_s);
    EXPECT_EQ(Form10->StrGrKombProm->Cells(2, 2), u"resistance"_s);
    EXPECT_EQ(Form10->StrGrKombProm->Cells(7, 2), u"note ě"_s);
    EXPECT_EQ(Form10->StrGrKombProm->Cells(0, 0), u"header"_s) << "the header row stays the window's";
    // Covers unused rows and classes as well, and compares exactly: doubles must return from the
    // file unrounded.
    for (int k = 1; k <= MaxVstupuKomb; ++k) {
        for (int e = 1; e <= HistParaCount; ++e)
            ASSERT_EQ(P.PoleParaKomb[1][k][e], paraBefore[k][e]);
        for (int j = 1; j <= MaxTridy; ++j)
            ASSERT_EQ(P.PoleHistKomb[k][j], histBefore[k][j]);
    }
    EXPECT_EQ(P.PolePromKomb[1][2][2], u"resistance"_s);
    // The larger of the two inputs' class counts, 2 and 3.
    EXPECT_EQ(Form10->MaxIntK->Caption(), u"3"_s);
}

// A table file whose folder cell leads out of the data root is refused as damaged: that
// folder never reaches the table, from which the input would be read back.
TEST_F(CombinationWindow, ATableFileWithAFolderOutOfTheDataRootIsRefused)
{
    ProjectData& P = Project();
    // Lets the same checks run on both windows; storedFolder reads the project's own copy of
    // column 6 for the variable in row 1.
    const struct {
        const char* name;
        TStringGrid* (*grid)();
        void (*write)(const QString&);
        void (*read)(const QString&);
        QString (*storedFolder)(int row);
    } windows[] = {
        {"combination", [] { return static_cast<TStringGrid*>(Form10->StrGrKombProm); }, WriteKombFile,
         ReadKombFile, [](int r) { return Project().PolePromKomb[1][r][6]; }},
        {"summation", [] { return static_cast<TStringGrid*>(Form19->StrGrSumaProm); }, WriteSumaFile,
         ReadSumaFile, [](int r) { return Project().PolePromSuma[1][r][6]; }},
    };
    // Three ways out: climbing at once with backslashes, climbing after a valid start, and a bare
    // parent. The second enters one folder and goes up two, ending one level above the root.
    for (const QString folder : {u"..\\..\\outside"_s, u"Histograms/../../outside"_s, u".."_s}) {
        for (const auto& w : windows) {
            SCOPED_TRACE(std::string(w.name) + " " + folder.toStdString());
            const HistogramInput in = Input(1, 0, 1, {0.25, 0.75}, 4);
            if (w.write == WriteKombFile) {
                PutKomb(1, u"1"_s, u"a"_s, in);
                PutKomb(2, u"1"_s, u"b"_s, in);
            } else {
                PutSuma(1, u"1"_s, u"1"_s, u"a"_s, in);
                PutSuma(2, u"1"_s, u"1"_s, u"b"_s, in);
            }
            // Set here for both windows, since PutSuma leaves the folder cell alone.
            w.grid()->SetCells(6, 1, u"Histograms\\Calculated"_s);
            w.grid()->SetCells(6, 2, folder);
            QTemporaryDir dir;
            const QString file = dir.filePath(u"t.tab"_s);
            // Writing does not object to the folder; the refusal comes from reading.
            w.write(file);
            EXPECT_THROW(w.read(file), EStreamError);
            // The cell held this folder before reading, so the refused read must also have
            // replaced it.
            EXPECT_NE(w.grid()->Cells(6, 2), folder);
            EXPECT_FALSE(w.storedFolder(2).contains(u".."_s));
            EXPECT_EQ(w.grid()->Cells(6, 1), u"Histograms\\Calculated"_s) << "the rows before it are read";
        }
    }
    EXPECT_EQ(P.PolePara[1][1], 0.0);
}

TEST_F(CombinationWindow, DamagedKomFileIsRefused)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"bad.kom"_s);
    // Two leading integers followed by a single text, so the data end too early.
    valuestream::WriteFile(file, [](TValueWriter& w) {
        w.WriteInteger(8);
        w.WriteInteger(11);
        w.WriteStr(u"only one cell"_s);
    });
    EXPECT_THROW(ReadKombFile(file), EStreamError);
    // Replaces the first file with one that has large leading integers and no cells after them.
    valuestream::WriteFile(file, [](TValueWriter& w) {
        w.WriteInteger(200);
        w.WriteInteger(200);
    });
    EXPECT_THROW(ReadKombFile(file), EStreamError);
}

}  // namespace
