// Histogram files: what a valid file puts into each kind of target, every refusal with
// its message (and that a refused file changes nothing it should not), dependent 2D/3D
// files, the file-name rules, the open command and the group loader.
#include "core/Catalogue.h"
#include "core/HistogramReader.h"
#include "core/ProjectData.h"
#include "core/FolderPaths.h"
#include "core/TableMaintenance.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm34.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/text/Format.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/Peer.h"
#include "support/Fifo.h"
#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// A catalogue text with its "%s" filled in order.
QString Filled(int n, const QStringList& args = {})
{
    // Each argument replaces the first "%s" still in the text, so their order matters and there
    // may not be more arguments than markers. Messages that end in the offending value are built
    // by adding it to the result, as in Filled(13, {"1024"}) + "1025".
    QString text = TextCis(n);
    for (const QString& a : args)
        text.replace(text.indexOf(u"%s"_s), 2, a);
    return text;
}

// A histogram file as the histogram window writes it.
QByteArray Dis(const QString& type, const QString& min, const QString& max, const QString& bins,
               const QString& total, const QStringList& frequencies)
{
    // The numbers come in as text so that a case can pass "five" or "1,5" as a value, and bins is
    // independent of how many frequencies follow. toLatin1 limits the arguments to Latin-1
    // characters; others would be lost.
    QString text = u"[Description]\nIdentification=test\nType="_s + type + u"\nForm=Frequency\n[Parameters]\n"_s;
    text += u"Min="_s + min + u"\nMax="_s + max + u"\nBins="_s + bins + u"\nTotal="_s + total + u"\n[Bins]\n"_s;
    for (const QString& f : frequencies)
        text += f + u'\n';
    return text.toLatin1();
}

// Each test gets a fresh application, project and temporary home. The reader takes its input from
// global state: the file name from FileName1, the target from the Open flags and the row from the
// AktRow fields. It reports through NeniChybaDat and through message boxes, which a scripted
// responder answers and records.
class HistogramReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetApplication();
        ResetProjectData();
        Nastav2D3D();
        // Message boxes without a scripted answer get OK, so a refusal does not hold up the test;
        // the checks read the recorded requests.
        dialogs.defaultMessageAnswer = mrOk;
        Application->CreateForm(Form1);
        Application->CreateForm(Form34);
        Form1->StrGrProm->SetRowCount(11);
        Form1->StrGrProm->SetColCount(9);
        Form1->StrGrFunSpoProm->SetRowCount(3);
        Form1->StrGrFunSpoProm->SetColCount(9);
        for (TStringGrid* g : {groupGrid.get(), kombGrid.get(), sumaGrid.get()}) {
            g->SetRowCount(17);
            g->SetColCount(9);
        }
        // These are borrowed pointers: the grids belong to the fixture. TearDown replaces the set
        // with an empty one before the members are destroyed.
        SecondaryWindowGrids().StrGrGrupyProm = groupGrid.get();
        SecondaryWindowGrids().StrGrKombProm = kombGrid.get();
        SecondaryWindowGrids().StrGrSumaProm = sumaGrid.get();
        QDir().mkpath(home.file(u"start"_s));
        SetFolderPaths(home.file(u"start"_s), home.file(u"Documents"_s));
    }

    void TearDown() override
    {
        SecondaryWindowGrids() = SecondaryGrids{};
        // The windows were created through the application, so they go with it and are not deleted
        // here; the globals are cleared afterwards so that nothing reaches the old windows.
        ResetApplication();
        Form1 = nullptr;
        Form34 = nullptr;
        // The current folder belongs to the process and may lie in this test's home, so it is
        // moved elsewhere before that member is destroyed.
        QDir::setCurrent(QDir::tempPath());
    }

    // Writes a file under the histogram tree and returns its full name.
    QString WriteHistogram(const QString& relative, const QByteArray& content)
    {
        const QString path = Project().DataPathName + u'/' + relative;
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that returns a string.
        EXPECT_TRUE(testsupport::writeFile(path, content));
        return path;
    }

    // Variable row r with a name, selected, holding an older histogram.
    void PrepareVariable(int r)
    {
        ProjectData& P = Project();
        // Gives the row a complete older state: a two-class histogram with probabilities 0.5 and
        // 0.5, a mark in text 9 and filled cells. Later checks tell from it what a read replaced,
        // cleared or left alone; a class count of 2 means that the old histogram's parameters are
        // still there.
        P.AktRowP = r;
        P.PoleProm[r][1] = u"F"_s;
        P.PoleProm[r][3] = u"old"_s;
        P.PoleProm[r][9] = u"1"_s;
        for (int c = 1; c <= 8; ++c)
            Form1->StrGrProm->SetCells(c, r, u"cell"_s + QString::number(c));
        P.PolePara[r][1] = 2;
        P.PolePara[r][7] = 7.5;
        P.PoleHist[r][1] = 0.5;
        P.PoleHist[r][2] = 0.5;
        P.PoleHist[r][9] = 0.125;  // stale class beyond any count
    }

    bool Read(const QString& path)
    {
        // The outcome is taken from NeniChybaDat after the call. The target depends on the flags
        // set beforehand; with none of them set it is the project variable in row AktRowP.
        Project().FileName1 = path;
        OpenSoubor();
        return Project().NeniChybaDat;
    }

    std::vector<Dialogs::MessageRequest> Messages() const { return dialogs.messages(); }

    testsupport::TempHome home;
    Dialogs::ScriptedResponder dialogs;
    // Declared after dialogs, whose address it takes, so it is destroyed first, while the
    // responder still exists.
    Dialogs::ResponderGuard guard{&dialogs};
    std::unique_ptr<TStringGrid> groupGrid = std::make_unique<TStringGrid>();
    std::unique_ptr<TStringGrid> kombGrid = std::make_unique<TStringGrid>();
    std::unique_ptr<TStringGrid> sumaGrid = std::make_unique<TStringGrid>();
};

// ---- Valid files ----------------------------------------------------------------------------

struct GeometryCase {
    const char* name;
    QString type;
    // Expected centres of the first and last class and the distance between neighbouring classes,
    // not the Min and Max lines of the file.
    double minx, maxx, dx;
    bool discrete;
};

class ValidFileTest : public HistogramReaderTest, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(ValidFileTest, ClassesParametersAndCellsOfAVariable)
{
    const GeometryCase& c = GetParam();
    PrepareVariable(3);
    // The frequencies 1, 2, 4, 2 and 1 add up to the total of 10, so class 3 gets 4 / 10 = 0.4.
    const QString path = WriteHistogram(u"Loads/a.dis"_s, Dis(c.type, u"1"_s, u"5"_s, u"5"_s, u"10"_s,
                                                              {u"1"_s, u"2"_s, u"4"_s, u"2"_s, u"1"_s}));
    ASSERT_TRUE(Read(path));
    EXPECT_TRUE(Messages().empty());

    const ProjectData& P = Project();
    const double probabilities[] = {0.1, 0.2, 0.4, 0.2, 0.1};
    for (int i = 1; i <= 5; ++i)
        EXPECT_DOUBLE_EQ(P.PoleHist[3][i], probabilities[i - 1]) << "class " << i;
    EXPECT_EQ(P.PoleHist[3][9], 0.0) << "classes of the older histogram must not survive";

    const tPolePP& para = P.PolePara[3];
    EXPECT_EQ(para[1], 5);
    EXPECT_DOUBLE_EQ(para[2], c.minx);
    EXPECT_DOUBLE_EQ(para[3], c.maxx);
    // Element 4 is Max minus Min as the file states them, 5 - 1 = 4 for both types, although the
    // centres of the interval classes span no more than 4.6 - 1.4 = 3.2.
    EXPECT_DOUBLE_EQ(para[4], 4);
    EXPECT_DOUBLE_EQ(para[5], c.dx);
    EXPECT_EQ(para[6], 10);
    EXPECT_EQ(para[7], 7.5) << "element 7 belongs to others";

    EXPECT_EQ(Form1->StrGrProm->Cells(4, 3), StrNaCarku(c.minx));
    EXPECT_EQ(Form1->StrGrProm->Cells(5, 3), StrNaCarku(c.maxx));
    EXPECT_EQ(Form1->StrGrProm->Cells(6, 3), u"5"_s);
    EXPECT_EQ(P.PoleProm[3][4], StrNaCarku(c.minx));
    EXPECT_EQ(P.PoleProm[3][6], u"5"_s);
    // The mark set by PrepareVariable is cleared by the reader; setting it for point classes is
    // left to the open command, as the test of that command shows.
    EXPECT_TRUE(P.PoleProm[3][9].isEmpty());
    EXPECT_EQ(P.TypHistDiscrete, c.discrete);
    EXPECT_EQ(P.nx, 5);
    EXPECT_EQ(P.sumax, 10);
    EXPECT_DOUBLE_EQ(ReaderState().dx, c.dx);
}

// Both files say 1 to 5 with five classes. Point classes have four steps between them, so the
// width is (5 - 1) / 4 = 1 and the centres run from 1 to 5. Interval classes divide the range by
// five, 4 / 5 = 0.8, and their centres lie half a width inside, at 1 + 0.4 = 1.4 and 5 - 0.4 =
// 4.6.
INSTANTIATE_TEST_SUITE_P(Types, ValidFileTest,
                         ::testing::Values(
                             // Point classes: Min and Max are the first and last class values.
                             GeometryCase{"Pure", u"Pure Discrete"_s, 1, 5, 1, false},
                             // Interval classes: Min and Max are the outer edges.
                             GeometryCase{"Discrete", u"Discrete"_s, 1.4, 4.6, 0.8, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HistogramReaderTest, WindowsLineEndsBlanksAndEmptyLinesAreAccepted)
{
    PrepareVariable(1);
    ASSERT_TRUE(Read(testsupport::dataPath(u"dis/discrete_crlf.dis"_s)));
    const ProjectData& P = Project();
    EXPECT_EQ(P.PolePara[1][1], 4);
    EXPECT_DOUBLE_EQ(P.PolePara[1][2], 0.5);
    EXPECT_DOUBLE_EQ(P.PolePara[1][3], 3.5);
    EXPECT_DOUBLE_EQ(P.PoleHist[1][2], 3.0 / 8);
    // The line is kept with its key in front, which the length count in the next test relies on.
    EXPECT_EQ(ReaderState().identification, u"Identification=Loads of a beam"_s);
}

// tests/data/hostile/histogram_of_long_and_blank_lines.dis: that file with an
// identification line of 1 MB and half a million blank lines before "[Bins]" (each line
// cost a microsecond, and the identification was held several times over: 423 MB for 100
// MB). It is read, its identification cut to its first 4,096 characters.
TEST_F(HistogramReaderTest, ALongLineIsHeldToItsStartAndBlankLinesCostNothing)
{
    PrepareVariable(1);
    ASSERT_TRUE(Read(testsupport::dataPath(u"hostile/histogram_of_long_and_blank_lines.dis"_s)));
    const ProjectData& P = Project();
    EXPECT_EQ(P.PolePara[1][1], 4);
    EXPECT_DOUBLE_EQ(P.PoleHist[1][2], 3.0 / 8);
    // The key with its equals sign takes 15 of the 4,096 characters, which leaves 4,081 for the
    // value. The ellipsis that marks the cut comes on top of them.
    EXPECT_EQ(ReaderState().identification, u"Identification="_s + QString(4096 - 15, u'x') + u"…"_s);
}

// A FIFO named as the histogram file (a writer waits on it, so a reader that opened it as a
// file would read an empty one instead of hanging) is a file that cannot be opened: text 11.
TEST_F(HistogramReaderTest, AFifoIsAFileThatCannotBeOpened)
{
    PrepareVariable(1);
    const QString fifoPath = home.file(u"fifo.dis"_s);
    const testsupport::Fifo fifo(fifoPath);
    // A FIFO that was not made must stop the test: a missing file gives the same text 11, so the
    // checks below would pass for the wrong reason.
    ASSERT_TRUE(fifo.made());
    EXPECT_FALSE(Read(fifoPath));
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages()[0].text, FormatS(TextCis(11), {fifoPath}));
}

TEST_F(HistogramReaderTest, EmptyEdgeClassesOfAVariableAreCutOff)
{
    PrepareVariable(2);
    const QString path = WriteHistogram(u"Loads/edges.dis"_s, Dis(u"Pure Discrete"_s, u"1"_s, u"5"_s, u"5"_s,
                                                                  u"4"_s, {u"0"_s, u"1"_s, u"2"_s, u"1"_s, u"0"_s}));
    ASSERT_TRUE(Read(path));
    const ProjectData& P = Project();
    // Classes 1 and 5 are empty and go, so three remain. The count, the lowest value and the class
    // numbers move together: value 2 becomes class 1, with 1 / 4 = 0.25.
    EXPECT_EQ(P.PolePara[2][1], 3);
    EXPECT_DOUBLE_EQ(P.PolePara[2][2], 2);
    EXPECT_DOUBLE_EQ(P.PoleHist[2][1], 0.25);
}

TEST_F(HistogramReaderTest, FrequencySumWithinOneHundredThousandthOfTheTotal)
{
    // Total 100000: the sum may lie between 99999 and 100001, both included.
    const struct {
        const char* lastFrequency;
        bool accepted;
    } cases[] = {{"50000", true}, {"50001", true}, {"49999", true}, {"50002", false}, {"49998", false}};
    // With 50001 the sum is 100001, one above the total, and passes. With 50002 it is 100002, and
    // the message quotes that sum followed by the total.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastFrequency);
        // The responder keeps its record from one case to the next, so it is emptied before the
        // messages are counted.
        dialogs.asked.clear();
        PrepareVariable(1);
        const QString path = WriteHistogram(u"Loads/sum.dis"_s, Dis(u"Discrete"_s, u"0"_s, u"2"_s, u"2"_s,
                                                                    u"100000"_s,
                                                                    {u"50000"_s, QString::fromLatin1(c.lastFrequency)}));
        EXPECT_EQ(Read(path), c.accepted);
        if (!c.accepted) {
            const QString sum = QString::number(50000 + QString::fromLatin1(c.lastFrequency).toInt());
            ASSERT_EQ(Messages().size(), 1u);
            EXPECT_EQ(Messages()[0].text, Filled(18, {sum}) + u"100000"_s);
        }
    }
}

// ---- Refusals -------------------------------------------------------------------------------

struct RefusalCase {
    const char* name;
    QByteArray content;
    // A function and not a text: the parameter table is built before the fixture's SetUp has run,
    // while the catalogue is asked when the test itself runs.
    std::function<QString()> message;
};

class RefusalTest : public HistogramReaderTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, RefusedWithItsMessageAndTheOlderHistogramKept)
{
    const RefusalCase& c = GetParam();
    PrepareVariable(4);
    const tPoleP histBefore = Project().PoleHist[4];
    const tPolePP paraBefore = Project().PolePara[4];

    EXPECT_FALSE(Read(WriteHistogram(u"Loads/bad.dis"_s, c.content)));

    const auto messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, c.message());
    EXPECT_EQ(messages[0].type, Dialogs::mtError);
    const ProjectData& P = Project();
    EXPECT_TRUE(P.PoleHist[4] == histBefore) << "a refused file must not leave half-new classes";
    EXPECT_TRUE(P.PolePara[4] == paraBefore);
    // The row keeps its name; everything after it is cleared.
    EXPECT_EQ(P.PoleProm[4][1], u"F"_s);
    EXPECT_EQ(Form1->StrGrProm->Cells(1, 4), u"cell1"_s);
    for (int col = 2; col <= 8; ++col) {
        EXPECT_TRUE(P.PoleProm[4][col].isEmpty()) << "text " << col;
        EXPECT_TRUE(Form1->StrGrProm->Cells(col, 4).isEmpty()) << "column " << col;
    }
}

// Adds up to 10, the total it is usually paired with, so that the fault a case is named after is
// the one that gets reported.
const QStringList kFive = {u"1"_s, u"2"_s, u"4"_s, u"2"_s, u"1"_s};

// Cases that break two rules show which check comes first. A "-1" brings the sum to 7, yet the
// sign is reported; an "x" as the second of two frequencies is reported before the missing
// classes. The frequencies 2, 4 and 4 do reach 10, so there the count alone is wrong. A single
// point class is refused because the width would be divided by 1 - 1 = 0, and a zero total because
// the probabilities are divided by it.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusalTest,
    ::testing::Values(
        RefusalCase{"UnknownType", Dis(u"Continuous"_s, u"1"_s, u"5"_s, u"5"_s, u"10"_s, kFive),
                    [] { return Filled(12, {u"Continuous"_s}); }},
        RefusalCase{"TooManyClasses", Dis(u"Discrete"_s, u"1"_s, u"5"_s, u"1025"_s, u"10"_s, kFive),
                    [] { return Filled(13, {u"1024"_s}) + u"1025"_s; }},
        RefusalCase{"NoBinsLine",
                    "[Description]\nIdentification=x\nType=Discrete\nMin=1\nMax=5\nBins=5\nTotal=10\n1\n2\n",
                    [] { return TextCis(14); }},
        RefusalCase{"NoTotalLine",
                    "[Description]\nIdentification=x\nType=Discrete\nMin=1\nMax=5\nBins=5\n[Bins]\n1\n",
                    [] { return TextCis(15); }},
        RefusalCase{"TwoMinLines",
                    "[Description]\nIdentification=x\nType=Discrete\nMin=1\nMin=1\nMax=5\nBins=1\nTotal=1\n[Bins]\n1\n",
                    [] { return TextCis(15); }},
        RefusalCase{"FrequencyWithDecimals",
                    Dis(u"Discrete"_s, u"1"_s, u"5"_s, u"5"_s, u"10"_s, {u"1"_s, u"2"_s, u"2.5"_s, u"2"_s, u"1"_s}),
                    [] { return Filled(16, {u"3"_s}) + u"2.5"_s; }},
        RefusalCase{"FrequencyNotANumber",
                    Dis(u"Discrete"_s, u"1"_s, u"5"_s, u"5"_s, u"10"_s, {u"1"_s, u"x"_s}),
                    [] { return Filled(16, {u"2"_s}) + u"x"_s; }},
        RefusalCase{"NegativeFrequency",
                    Dis(u"Discrete"_s, u"1"_s, u"5"_s, u"5"_s, u"10"_s, {u"1"_s, u"-1"_s, u"4"_s, u"2"_s, u"1"_s}),
                    [] { return Filled(17, {u"2"_s}); }},
        RefusalCase{"FewerClassesThanBins",
                    Dis(u"Discrete"_s, u"1"_s, u"5"_s, u"5"_s, u"10"_s, {u"2"_s, u"4"_s, u"4"_s}),
                    [] { return Filled(19, {u"5"_s}) + u"3"_s; }},
        RefusalCase{"MoreClassesThanBins",
                    Dis(u"Discrete"_s, u"1"_s, u"5"_s, u"2"_s, u"10"_s, kFive),
                    [] { return Filled(19, {u"2"_s}) + u"5"_s; }},
        RefusalCase{"MinAboveMax", Dis(u"Pure Discrete"_s, u"5"_s, u"1"_s, u"5"_s, u"10"_s, kFive),
                    [] { return Filled(20, {u"5"_s, u"1"_s}); }},
        RefusalCase{"NoLimits", Dis(u"Discrete"_s, u"0"_s, u"0"_s, u"5"_s, u"10"_s, kFive),
                    [] { return TextCis(21); }},
        RefusalCase{"MinNotANumber", Dis(u"Discrete"_s, u"1,5"_s, u"5"_s, u"5"_s, u"10"_s, kFive),
                    [] { return TextCis(109) + u"1,5"_s; }},
        RefusalCase{"BinsNotANumber", Dis(u"Discrete"_s, u"1"_s, u"5"_s, u"five"_s, u"10"_s, kFive),
                    [] { return TextCis(111) + u"five"_s; }},
        RefusalCase{"TotalNotANumber", Dis(u"Discrete"_s, u"1"_s, u"5"_s, u"5"_s, u"ten"_s, kFive),
                    [] { return TextCis(112) + u"ten"_s; }},
        // Counts and totals that would leave a class width or a probability undefined.
        RefusalCase{"PureWithOneClass", Dis(u"Pure Discrete"_s, u"1"_s, u"1"_s, u"1"_s, u"10"_s, {u"10"_s}),
                    [] { return TextCis(111) + u"1"_s; }},
        RefusalCase{"NoClasses", Dis(u"Discrete"_s, u"1"_s, u"5"_s, u"0"_s, u"10"_s, {}),
                    [] { return TextCis(111) + u"0"_s; }},
        RefusalCase{"NegativeClassCount", Dis(u"Discrete"_s, u"1"_s, u"5"_s, u"-3"_s, u"10"_s, kFive),
                    [] { return TextCis(111) + u"-3"_s; }},
        RefusalCase{"ZeroTotal", Dis(u"Discrete"_s, u"1"_s, u"5"_s, u"5"_s, u"0"_s,
                                     {u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s}),
                    [] { return TextCis(112) + u"0"_s; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HistogramReaderTest, MissingFileIsNamedInTheMessage)
{
    PrepareVariable(1);
    const QString path = Project().DataPathName + u"/Loads/none.dis"_s;
    EXPECT_FALSE(Read(path));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, Filled(11, {path}));
    EXPECT_EQ(Messages()[0].caption, TextCis(3));
    // The old file name has to go too: a refusal leaves the row with its variable name and no
    // histogram.
    EXPECT_TRUE(Project().PoleProm[1][3].isEmpty());
}

// ---- Other targets ----------------------------------------------------------------------------

TEST_F(HistogramReaderTest, EachModeFillsItsOwnTables)
{
    const QString path = WriteHistogram(u"Tests/t.dis"_s, Dis(u"Pure Discrete"_s, u"1"_s, u"5"_s, u"5"_s, u"10"_s, kFive));
    ProjectData& P = Project();
    // The targets have row fields of their own. For a group, AktRowG picks the group and AktRowGP
    // the variable in it: the parameters go to PoleParaGrupy[3][4], while the table of classes has
    // no index for the group and takes row 4.
    P.AktRowP = 2;
    P.AktRowG = 3;
    P.AktRowGP = 4;
    P.AktRowKP = 5;
    P.AktRowSP = 16;
    P.AktRowFS = 2;

    struct Mode {
        const char* name;
        std::function<void(bool)> set;
        // The results are fetched after the read, through references. The lambdas below spell out
        // their reference return type; without it they would return copies, and these functions
        // would refer to dead temporaries.
        std::function<const tPoleP&()> hist;
        std::function<const tPolePP&()> para;
        TStringGrid* grid;
        int row, firstCol;
    };
    // BolVyb_FS redirects the parameters of a combination to PoleParaKombFS; the classes and the
    // grid stay the same.
    const Mode modes[] = {
        {"group", [&](bool on) { P.OpenGrupa = on; }, [&]() -> const tPoleP& { return P.PoleHistGrupy[4]; },
         [&]() -> const tPolePP& { return P.PoleParaGrupy[3][4]; }, groupGrid.get(), 4, 4},
        {"combination", [&](bool on) { P.OpenKomb = on; }, [&]() -> const tPoleP& { return P.PoleHistKomb[5]; },
         [&]() -> const tPolePP& { return P.PoleParaKomb[2][5]; }, kombGrid.get(), 5, 3},
        {"combination of the reliability function",
         [&](bool on) { P.OpenKomb = on; P.BolVyb_FS = on; },
         [&]() -> const tPoleP& { return P.PoleHistKomb[5]; },
         [&]() -> const tPolePP& { return P.PoleParaKombFS[5]; }, kombGrid.get(), 5, 3},
        {"summation", [&](bool on) { P.OpenSuma = on; }, [&]() -> const tPoleP& { return P.PoleHistSuma[16]; },
         [&]() -> const tPolePP& { return P.PoleParaSuma[2][16]; }, sumaGrid.get(), 16, 3},
        {"reliability function", [&](bool on) { P.OpenFS2 = on; },
         [&]() -> const tPoleP& { return P.PoleHistFS[2]; }, [&]() -> const tPolePP& { return P.PoleParaFS[2]; },
         Form1->StrGrFunSpoProm, 2, 4},
    };
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.name);
        // Emptied so that a count of 0 after the read proves that the project variable's row was
        // not written, since AktRowP points at it throughout.
        P.PolePara[2].clear();
        m.set(true);
        EXPECT_TRUE(Read(path));
        m.set(false);
        EXPECT_DOUBLE_EQ(m.hist()[3], 0.4);
        EXPECT_EQ(m.para()[1], 5);
        EXPECT_DOUBLE_EQ(m.para()[5], 1);
        EXPECT_EQ(m.grid->Cells(m.firstCol, m.row), StrNaCarku(1));
        EXPECT_EQ(m.grid->Cells(m.firstCol + 2, m.row), u"5"_s);
        EXPECT_EQ(P.PolePara[2][1], 0) << "the project variable is not the target";
    }
}

TEST_F(HistogramReaderTest, RefusalClearsTheRowOfItsTarget)
{
    ProjectData& P = Project();
    P.AktRowP = 1;
    P.AktRowG = 1;
    P.AktRowGP = 2;
    P.AktRowKP = 3;
    P.AktRowSP = 4;
    P.AktRowFS = 1;
    struct Mode {
        const char* name;
        std::function<void(bool)> set;
        TStringGrid* grid;
        // The first column emptied on a refusal. A group variable keeps its type in column 2 and
        // loses what stands from 3 on; the other targets lose the type as well.
        int row, firstCleared;
        // The pointers go to text 2, and the test reaches texts 1 and 3 as t[-1] and t[1], which
        // requires the texts of a row to lie next to each other in memory.
        std::vector<QString*> texts;  // text 2 of each text row that must be cleared from firstCleared on
    };
    const Mode modes[] = {
        {"group", [&](bool on) { P.OpenGrupa = on; }, groupGrid.get(), 2, 3, {&P.PolePromGrupy[1][2][2]}},
        {"combination", [&](bool on) { P.OpenKomb = on; }, kombGrid.get(), 3, 2, {&P.PolePromKomb[1][3][2]}},
        {"combination of the reliability function", [&](bool on) { P.OpenKomb = on; P.BolVyb_FS = on; },
         kombGrid.get(), 3, 2, {&P.PolePromKomb[1][3][2], &P.PolePromKombFS[3][2]}},
        {"summation", [&](bool on) { P.OpenSuma = on; }, sumaGrid.get(), 4, 2, {&P.PolePromSuma[1][4][2]}},
        {"summation of the reliability function", [&](bool on) { P.OpenSuma = on; P.BolVyb_FS = on; },
         sumaGrid.get(), 4, 2, {&P.PolePromSuma[1][4][2], &P.PolePromSumaFS[4][2]}},
        {"reliability function", [&](bool on) { P.OpenFS2 = on; }, Form1->StrGrFunSpoProm, 1, 2,
         {&P.PolePromFS[1][2]}},
    };
    const QString bad = WriteHistogram(u"Tests/bad.dis"_s,
                                       Dis(u"Discrete"_s, u"1"_s, u"5"_s, u"5"_s, u"10"_s, {u"1"_s}));
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.name);
        for (int c = 1; c <= 8; ++c)
            m.grid->SetCells(c, m.row, u"x"_s);
        m.grid->SetCells(1, 0, u"header"_s);
        for (QString* t : m.texts) {
            t[-1] = u"name"_s;  // text 1
            t[0] = u"type"_s;   // text 2
            t[1] = u"file"_s;   // text 3
        }
        m.set(true);
        EXPECT_FALSE(Read(bad));
        m.set(false);
        EXPECT_EQ(m.grid->Cells(m.firstCleared - 1, m.row), u"x"_s) << "columns before the cleared ones stay";
        for (int c = m.firstCleared; c <= 8; ++c)
            EXPECT_TRUE(m.grid->Cells(c, m.row).isEmpty()) << "column " << c;
        EXPECT_EQ(m.grid->Cells(1, 0), u"header"_s);
        for (QString* t : m.texts) {
            EXPECT_EQ(t[-1], u"name"_s);
            EXPECT_EQ(t[0].isEmpty(), m.firstCleared == 2);
            EXPECT_TRUE(t[1].isEmpty());
        }
    }
}

TEST_F(HistogramReaderTest, TargetRowOutsideItsTableFailsWithoutACrash)
{
    // The summation grid ends at row 16, so row 40 has no place in it and the read has to fail.
    Project().AktRowSP = 40;
    Project().OpenSuma = true;
    EXPECT_FALSE(Read(WriteHistogram(u"Tests/t.dis"_s, Dis(u"Discrete"_s, u"1"_s, u"5"_s, u"5"_s, u"10"_s, kFive))));
}

// ---- Dependent 2D/3D files ----------------------------------------------------------------------

TEST_F(HistogramReaderTest, TwoDimensionalFileRegistersTheDependence)
{
    PrepareVariable(3);
    const tPolePP paraBefore = Project().PolePara[3];
    ASSERT_TRUE(Read(testsupport::dataPath(u"dis/two_d.dis"_s)));
    const ProjectData& P = Project();
    EXPECT_TRUE(P.Bol2D);
    EXPECT_FALSE(P.Bol3D);
    EXPECT_EQ(P.Poc2D3D, 1);
    // Column 2 of Index2D3D keeps the row of the variable that was read; the entries follow the
    // order of reading, as the rows 5 and 6 show below.
    EXPECT_EQ(P.Index2D3D[1][2], 3);
    EXPECT_EQ(P.str2D3D[1], u"load"_s);
    EXPECT_EQ(P.str2D3D[2], u"span"_s);
    // Four classes: two per dimension, the limits are outer edges.
    const double expected[2][4] = {{0.5, 1.5, 2, 1}, {15, 25, 20, 10}};
    // The expected rows list first centre, last centre, range and width. Four classes are 2 by 2,
    // so the range of 2 gives a width of 1 and centres at 0.5 and 1.5; the second dimension's
    // range of 20 gives 10, 15 and 25.
    for (int d = 1; d <= 2; ++d)
        for (int k = 1; k <= 4; ++k)
            EXPECT_DOUBLE_EQ(P.MinMax2D3D[d][k], expected[d - 1][k - 1]) << d << "," << k;
    EXPECT_DOUBLE_EQ(P.PoleHist[3][4], 0.25);
    EXPECT_TRUE(P.PolePara[3] == paraBefore) << "the component choice sets the parameters";
    EXPECT_EQ(P.nx, 4);
    EXPECT_EQ(P.sumax, 4);

    const TStrings* items = Form34->CBZavPar->Items();
    ASSERT_EQ(items->Count(), 3);
    EXPECT_EQ(items->Strings(0), u"1 : load"_s);
    EXPECT_EQ(items->Strings(1), u"2 : span"_s);
    EXPECT_EQ(items->Strings(2), QString());
    EXPECT_EQ(Form34->CBZavPar->ItemIndex(), 0);
    EXPECT_TRUE(Form34->Visible());
    // While the component chooser is shown the main window is disabled, so the choice comes before
    // other work.
    EXPECT_FALSE(Form1->Enabled());
    EXPECT_FALSE(Form1->OptimVypAnal->Enabled()) << "no optimisation with dependent variables";

    // The second variable of the pair; a third is registered too (the RUN refuses a 2D
    // dependence of three variables); a fourth has no place in the table.
    PrepareVariable(5);
    ASSERT_TRUE(Read(testsupport::dataPath(u"dis/two_d.dis"_s)));
    EXPECT_EQ(P.Poc2D3D, 2);
    EXPECT_EQ(P.Index2D3D[2][2], 5);
    PrepareVariable(6);
    EXPECT_TRUE(Read(testsupport::dataPath(u"dis/two_d.dis"_s)));
    EXPECT_EQ(P.Poc2D3D, 3);
    EXPECT_EQ(P.Index2D3D[3][2], 6);
    PrepareVariable(7);
    dialogs.asked.clear();
    EXPECT_FALSE(Read(testsupport::dataPath(u"dis/two_d.dis"_s)));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, TextCis(420));
    EXPECT_EQ(P.Poc2D3D, 3);
}

// A dependent file read into a group variable, a combination or summation input or the
// reliability function keeps the names of its identification line when none are kept yet,
// also when the file is refused after its keys; nothing is registered for it.
TEST_F(HistogramReaderTest, ADependentFileKeepsItsNamesForEveryTarget)
{
    ProjectData& P = Project();
    P.AktRowP = 2;
    P.AktRowG = 1;
    P.AktRowGP = 1;
    P.AktRowKP = 1;
    P.AktRowSP = 1;
    P.AktRowFS = 1;
    // Min2 of 4 lies above Max2 of 0, so the file is refused, but this is noticed after the
    // identification line has given its names.
    const QString reversed = WriteHistogram(
        u"Tests/r.dis"_s, QByteArrayLiteral("[Description]\nIdentification=2D wind - snow\nType=Discrete2D\n"
                                           "[Parameters]\nMin1=0\nMax1=2\nMin2=4\nMax2=0\nBins=4\nTotal=4\n"
                                           "[Bins]\n1\n1\n1\n1\n"));
    const struct {
        const char* name;
        std::function<void(bool)> set;
    } modes[] = {
        {"group", [&](bool on) { P.OpenGrupa = on; }},
        {"combination", [&](bool on) { P.OpenKomb = on; }},
        {"summation", [&](bool on) { P.OpenSuma = on; }},
        {"reliability function", [&](bool on) { P.OpenFS2 = on; }},
    };
    for (const auto& m : modes) {
        SCOPED_TRACE(m.name);
        // Names already kept are not replaced, so the state is emptied at the start of each mode
        // and again before the refused file.
        Nastav2D3D();
        m.set(true);
        EXPECT_TRUE(Read(testsupport::dataPath(u"dis/two_d.dis"_s)));
        EXPECT_EQ(P.str2D3D[1], u"load"_s);
        EXPECT_EQ(P.str2D3D[2], u"span"_s);
        // Names once kept stay: a 3D file does not replace them.
        EXPECT_TRUE(Read(testsupport::dataPath(u"dis/three_d_pure.dis"_s)));
        EXPECT_EQ(P.str2D3D[1], u"load"_s);
        EXPECT_TRUE(P.str2D3D[3].isEmpty());
        // A file refused after its keys has already given its names.
        Nastav2D3D();
        dialogs.asked.clear();
        EXPECT_FALSE(Read(reversed));
        m.set(false);
        EXPECT_EQ(P.str2D3D[1], u"wind"_s);
        EXPECT_EQ(P.str2D3D[2], u"snow"_s);
        // Nothing is registered and the chooser stays hidden, in contrast to the same file read
        // into a project variable.
        EXPECT_EQ(P.Poc2D3D, 0);
        EXPECT_FALSE(Form34->Visible());
    }
}

TEST_F(HistogramReaderTest, ThreeDimensionalPointClassesUseTheLimitsAsClassValues)
{
    PrepareVariable(1);
    ASSERT_TRUE(Read(testsupport::dataPath(u"dis/three_d_pure.dis"_s)));
    const ProjectData& P = Project();
    EXPECT_TRUE(P.Bol3D);
    EXPECT_EQ(P.str2D3D[3], u"c"_s);
    // The order is that of the 2D test: first value, last value, range, width. With two point
    // classes per dimension the width equals the range, since it is divided by 2 - 1 = 1: the
    // values 0 and 2 give a range of 2 and a width of 2.
    const double expected[3][4] = {{0, 1, 1, 1}, {0, 2, 2, 2}, {5, 6, 1, 1}};
    for (int d = 1; d <= 3; ++d)
        for (int k = 1; k <= 4; ++k)
            EXPECT_DOUBLE_EQ(P.MinMax2D3D[d][k], expected[d - 1][k - 1]) << d << "," << k;
    EXPECT_EQ(Form34->CBZavPar->Items()->Strings(2), u"3 : c"_s);
}

TEST_F(HistogramReaderTest, DependentFileRefusals)
{
    // With Max2 fixed at 0, a min2 of "-4" is in order and "4" is reversed; the four frequencies
    // fit a count and a total of 4.
    const auto twoD = [](const QString& ident, const QString& bins, const QString& min2) {
        return (u"[Description]\n"_s + ident + u"\nType=Discrete2D\n[Parameters]\nMin1=0\nMax1=2\nMin2="_s + min2 +
                u"\nMax2=0\nBins="_s + bins + u"\nTotal=4\n[Bins]\n1\n1\n1\n1\n"_s)
            .toLatin1();
    };
    // The reversed case quotes class centres, not limits: from 4 to 0 in two classes the width is
    // -2, so the first centre is 4 - 1 = 3 and the last is 0 + 1 = 1. In the case of the missing
    // names text 431 gives the position, 1, and what stands there, 7.
    const struct {
        const char* name;
        QByteArray content;
        QString message;
    } cases[] = {
        // A class count that is no square has no classes per dimension.
        {"count not a square", twoD(u"Identification=2D a - b"_s, u"5"_s, u"-4"_s), TextCis(111) + u"5"_s},
        // Names that are numbers mean that the identification line carries no names.
        {"names missing", twoD(u"Identification=2D 7 - 8"_s, u"4"_s, u"-4"_s), Filled(431, {u"1"_s, u"7"_s})},
        {"second dimension reversed", twoD(u"Identification=2D a - b"_s, u"4"_s, u"4"_s),
         Filled(20, {u"3"_s, u"1"_s})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without names, registrations or old messages, so the zero count and the
        // single message belong to this file.
        Nastav2D3D();
        dialogs.asked.clear();
        PrepareVariable(2);
        EXPECT_FALSE(Read(WriteHistogram(u"Tests/d.dis"_s, c.content)));
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0].text, c.message);
        EXPECT_EQ(Project().Poc2D3D, 0) << "nothing registered for a refused file";
        EXPECT_FALSE(Project().Bol2D);
        EXPECT_FALSE(Form34->Visible());
    }
}

TEST_F(HistogramReaderTest, ResetOfTheDependentState)
{
    ProjectData& P = Project();
    P.Bol2D = P.Bol3D = true;
    P.Poc2D3D = 2;
    P.str2D3D[2] = u"b"_s;
    P.MinMax2D3D[3][4] = 1;
    P.Index2D3D[2][1] = 1;
    P.Index2D3D[2][2] = 4;
    P.Index2D3D[2][3] = 9;
    P.MaxInd2D3D = P.nx2D3D = P.nx2D3Dn2 = 5;
    Nastav2D3D();
    EXPECT_FALSE(P.Bol2D || P.Bol3D);
    EXPECT_EQ(P.Poc2D3D + P.MaxInd2D3D + P.nx2D3D + P.nx2D3Dn2, 0);
    EXPECT_TRUE(P.str2D3D[2].isEmpty());
    EXPECT_EQ(P.MinMax2D3D[3][4], 0);
    EXPECT_EQ(P.Index2D3D[2][1] + P.Index2D3D[2][2], 0);
    EXPECT_EQ(P.Index2D3D[2][3], 9) << "the class column is the RUN's";
}

// ---- Name rules --------------------------------------------------------------------------------

TEST(HistogramFileNames, ExtensionRules)
{
    // The extension starts at the last point after the last separator, be it a slash or a
    // backslash, and cannot be the whole name. So "load.v2.dis" loses just ".dis", "load.txt" has
    // its ending replaced, and ".dis" counts as a name without an extension.
    const struct {
        QString name, added, removed;
    } cases[] = {
        {u"load"_s, u"load.dis"_s, u"load"_s},
        {u"load.dis"_s, u"load.dis"_s, u"load"_s},
        {u"load.txt"_s, u"load.dis"_s, u"load"_s},
        {u"load.v2.dis"_s, u"load.v2.dis"_s, u"load.v2"_s},
        {u".dis"_s, u".dis.dis"_s, u".dis"_s},
        // Points in folder names are not extensions.
        {u"/home/j.doe/Histograms/load"_s, u"/home/j.doe/Histograms/load.dis"_s, u"/home/j.doe/Histograms/load"_s},
        {u"/home/j.doe/Histograms/load.dis"_s, u"/home/j.doe/Histograms/load.dis"_s,
         u"/home/j.doe/Histograms/load"_s},
        {u"C:\\a.b\\load"_s, u"C:\\a.b\\load.dis"_s, u"C:\\a.b\\load"_s},
    };
    for (const auto& c : cases) {
        QString added = c.name;
        PridejDIS(added);
        EXPECT_EQ(added, c.added) << c.name.toStdString();
        QString removed = c.name;
        OdstranDIS(removed);
        EXPECT_EQ(removed, c.removed) << c.name.toStdString();
    }
}

TEST(HistogramFileNames, OldFolderNames)
{
    // The text is matched as a whole: a folder below a known one, or an unknown folder, comes back
    // unchanged, first part included. The English names are names of folders, so "characterics"
    // has to keep its spelling, as in the test of the open command.
    const struct {
        QString text, expected;
    } cases[] = {
        {u"Histogramy\\Zatížení"_s, u"Histograms\\Loads"_s},
        {u"Histogramy\\Normální rozdělení"_s, u"Histograms\\Normal distributions"_s},
        {u"Histogramy\\Pevnostní charakteristiky"_s, u"Histograms\\Solidity and material characterics"_s},
        {u"Histogramy\\Počáteční imperfekce"_s, u"Histograms\\Initial imperfections"_s},
        {u"Histogramy\\Testovací"_s, u"Histograms\\Tests"_s},
        {u"Histogramy\\Variabilita průřezu"_s, u"Histograms\\Cross-section variability"_s},
        {u"Histogramy\\Vypočtené"_s, u"Histograms\\Calculated"_s},
        {u"Histogramy\\Zatížení\\Sníh"_s, u"Histogramy\\Zatížení\\Sníh"_s},
        {u"Histogramy\\Jiné"_s, u"Histogramy\\Jiné"_s},
        {u"Histograms\\Loads"_s, u"Histograms\\Loads"_s},
        {QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OpravAdresu(c.text), c.expected) << c.text.toStdString();
}

// ---- The open command ----------------------------------------------------------------------------

class OpenCommandTest : public HistogramReaderTest {
protected:
    void Choose(const QString& file)
    {
        Dialogs::FileAnswer a;
        a.accepted = true;
        a.fileName = file;
        dialogs.fileAnswers.push_back(a);
    }
};

TEST_F(OpenCommandTest, AssignsTheFileToTheSelectedVariable)
{
    PrepareVariable(2);
    const QString path = WriteHistogram(u"Solidity and material characterics/steel.v1.dis"_s,
                                        Dis(u"Pure Discrete"_s, u"1"_s, u"5"_s, u"5"_s, u"10"_s, kFive));
    Choose(path);
    OtevHistClick();

    // The list holds file dialogs and message boxes alike, so one entry means that no message
    // appeared.
    const auto asked = dialogs.asked;
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].file.initialDir, Project().DataPathName);
    EXPECT_EQ(asked[0].file.defaultExt, u"dis"_s);
    EXPECT_EQ(asked[0].file.filter, u"Distributions Files (*.dis)|*.dis|All files (*.*)|*.*"_s);

    const ProjectData& P = Project();
    EXPECT_TRUE(P.NeniChybaDat);
    EXPECT_TRUE(P.BylaZmenaProjektu);
    EXPECT_FALSE(P.VyslHist);
    EXPECT_TRUE(Form1->RadButPro->Checked());
    EXPECT_EQ(Form1->StrGrProm->Cells(2, 2), u"Histogram"_s);
    // The name is cut at its last point, so ".v1" stays. The folder goes to column 7 with a
    // backslash, although the path was built with a slash.
    EXPECT_EQ(Form1->StrGrProm->Cells(3, 2), u"steel.v1"_s);
    EXPECT_EQ(Form1->StrGrProm->Cells(7, 2), u"Histograms\\Solidity and material characterics"_s);
    // Grid and project texts are two stores of the same row and must agree after the command; text
    // 9 has no column in the grid.
    for (int c = 1; c <= 8; ++c)
        EXPECT_EQ(P.PoleProm[2][c], Form1->StrGrProm->Cells(c, 2)) << "text " << c;
    EXPECT_EQ(P.PoleProm[2][9], u"1"_s) << "point classes are marked";
}

TEST_F(OpenCommandTest, RefusesFilesOutsideTheHistogramFolders)
{
    // Two levels deep, directly in the root, and one level below it: just the last of these is
    // accepted.
    const QString folders[] = {u"Tests/Old"_s, u""_s, u"Loads"_s};
    for (const QString& folder : folders) {
        SCOPED_TRACE(folder.toStdString());
        dialogs.asked.clear();
        PrepareVariable(1);
        const QString path =
            WriteHistogram(folder + u"/a.dis"_s, Dis(u"Discrete"_s, u"1"_s, u"5"_s, u"5"_s, u"10"_s, kFive));
        Choose(path);
        OtevHistClick();
        const bool accepted = folder.startsWith(u"Loads"_s);
        EXPECT_EQ(Project().PolePara[1][1], accepted ? 5 : 2);
        if (!accepted) {
            ASSERT_EQ(Messages().size(), 1u);
            const QString base = Project().DataPathName;
            // The catalogue text puts a backslash after the folder, while the message shows a
            // slash there, so the expected text is changed likewise.
            EXPECT_EQ(Messages()[0].text, Filled(499, {base}).replace(base + u'\\', base + u'/'));
        }
    }
}

// Counts the beeps; no windows are shown.
struct BeepCounter : TPeerFactory {
    int beeps = 0;
    void CreatePeers(TForm*) override {}
    void CreatePeer(TControl*) override {}
    void RunModalLoop(TForm*) override {}
    void ProcessMessages() override {}
    void RunMainLoop() override {}
    void Quit() override {}
    void SetScreenCursor(int) override {}
    void Beep() override { ++beeps; }
    // Six per character gives a repeatable width that does not depend on the fonts of the machine.
    int TextWidth(const TFont&, const QString& text) override { return 6 * int(text.size()); }
};

TEST_F(OpenCommandTest, NothingHappensWithoutANamedRowOrAChoice)
{
    ProjectData& P = Project();
    P.AktRowP = 0;
    ASSERT_NE(Application, nullptr);
    BeepCounter peers;
    TPeerFactory* before = PeerFactory();
    // The counter is a local object, so the previous factory is put back right after the command,
    // before a failing ASSERT could leave the test.
    SetPeerFactory(&peers);
    OtevHistClick();
    SetPeerFactory(before);
    EXPECT_EQ(peers.beeps, 1) << "a beep before the warning";
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, TextCis(28));
    EXPECT_EQ(Messages()[0].caption, TextCis(4));

    dialogs.asked.clear();
    PrepareVariable(1);
    // An answer left at its initial values is not an accepted one, and the command treats it as a
    // cancelled dialog: the row stays as it was, with 2 classes.
    dialogs.fileAnswers.push_back({});  // cancelled
    OtevHistClick();
    EXPECT_FALSE(P.BylaZmenaProjektu);
    EXPECT_EQ(P.PolePara[1][1], 2);

    // A dependent variable is changed through its type, not here.
    dialogs.asked.clear();
    // Column 2 holds the type. With "Histogram2D" there the command returns before asking
    // anything, so neither a file dialog nor a message is recorded.
    Form1->StrGrProm->SetCells(2, 1, u"Histogram2D"_s);
    OtevHistClick();
    EXPECT_TRUE(dialogs.asked.empty());
}

// A refused file empties the row's cells and texts after its name (the reader's clean-up);
// the parameters are left, as the row no longer names a file when the command looks.
TEST_F(OpenCommandTest, RefusedFileEmptiesTheRow)
{
    PrepareVariable(2);
    const tPolePP before = Project().PolePara[2];
    // One frequency for five classes makes the file invalid, while its folder is permitted, so the
    // refusal comes from the reader and not from the folder check.
    Choose(WriteHistogram(u"Loads/bad.dis"_s, Dis(u"Discrete"_s, u"1"_s, u"5"_s, u"5"_s, u"10"_s, {u"1"_s})));
    OtevHistClick();
    const ProjectData& P = Project();
    EXPECT_FALSE(P.NeniChybaDat);
    EXPECT_TRUE(P.PolePara[2] == before);
    EXPECT_EQ(P.PoleProm[2][1], u"F"_s);
    for (int c = 2; c <= 8; ++c) {
        EXPECT_TRUE(Form1->StrGrProm->Cells(c, 2).isEmpty()) << "column " << c;
        EXPECT_TRUE(P.PoleProm[2][c].isEmpty()) << "text " << c;
    }
}

// ---- Group loader ------------------------------------------------------------------------------

TEST_F(HistogramReaderTest, GroupLoaderReadsEveryHistogramVariable)
{
    WriteHistogram(u"Loads/g1.dis"_s, Dis(u"Pure Discrete"_s, u"1"_s, u"5"_s, u"5"_s, u"10"_s, kFive));
    WriteHistogram(u"Tests/g2.dis"_s, Dis(u"Discrete"_s, u"0"_s, u"2"_s, u"2"_s, u"4"_s, {u"1"_s, u"3"_s}));
    ProjectData& P = Project();
    P.AktRowG = 2;
    // The loader takes the number of variables in group 2 from this element.
    P.PoleParaB1[2][7] = 3;
    const struct {
        QString type, file, folder;
    } rows[] = {
        {u"Histogram"_s, u"g1"_s, u"Histograms\\Loads"_s},
        {u"Const"_s, QString(), QString()},
        {u"Histogram"_s, u"g2"_s, u"Histograms\\Tests"_s},
    };
    // Texts 1, 2, 3 and 7 are the name, type, file and folder, from which the loader finds each
    // histogram.
    for (int j = 1; j <= 3; ++j) {
        P.PolePromGrupy[2][j][1] = u"v"_s + QString::number(j);
        P.PolePromGrupy[2][j][2] = rows[j - 1].type;
        P.PolePromGrupy[2][j][3] = rows[j - 1].file;
        P.PolePromGrupy[2][j][7] = rows[j - 1].folder;
    }
    NaplnGrupyHistogramy();

    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(P.CelRowGP, 3);
    // The group flag has to be off again after the loader, or the next file opened would go to the
    // group and not to the project variable.
    EXPECT_FALSE(P.OpenGrupa);
    EXPECT_EQ(groupGrid->Cells(1, 2), u"v2"_s);
    EXPECT_EQ(P.PoleParaGrupy[2][1][1], 5);
    EXPECT_EQ(P.PoleParaGrupy[2][2][1], 0);
    EXPECT_EQ(P.PoleParaGrupy[2][3][1], 2);
    EXPECT_DOUBLE_EQ(P.PoleHistGrupy[3][2], 0.75);
    EXPECT_EQ(groupGrid->Cells(6, 3), u"2"_s);
}

TEST_F(HistogramReaderTest, GroupLoaderTrustsNoStoredCount)
{
    ProjectData& P = Project();
    P.AktRowG = 1;
    // The stored count is held between 0 and MaxGrup: 1e9 gives the maximum and -2 gives 0.
    P.PoleParaB1[1][7] = 1e9;
    NaplnGrupyHistogramy();
    EXPECT_EQ(P.CelRowGP, MaxGrup);
    P.PoleParaB1[1][7] = -2;
    NaplnGrupyHistogramy();
    EXPECT_EQ(P.CelRowGP, 0);
}

}  // namespace
