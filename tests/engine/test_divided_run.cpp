// The divided RUN on the main program's side: part ranges and file names, the part
// description round trip, starting the workers, and the join of the parts' result files.
#include "engine/DividedRun.h"
#include "engine/OptimWindow.h"

#include "core/Catalogue.h"
#include "core/ValueStream.h"
#include "platform/shell/Shell.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"
#include "support/TestSupport.h"
#include "DividedRunFixture.h"
#include "test_run_support.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <array>
#include <limits>
#include <utility>
#include <vector>

// A named namespace keeps the using-directive out of the files built beside this one.
namespace test_divided_run {
using namespace dividedrun;
using runtest::SetModel;
using runtest::SetVariable;

namespace {

struct RangeCase {
    int classes;
    int parts;
    std::vector<std::pair<int, int>> expected;
};

TEST(DividedRunNames, PartRangesGiveTheRemainderToTheLastPart)
{
    std::vector<std::pair<int, int>> tenOf1024;
    for (int k = 1; k <= 9; ++k)
        tenOf1024.push_back({(k - 1) * 102 + 1, k * 102});
    tenOf1024.push_back({919, 1024});
    const RangeCase cases[] = {
        {7, 2, {{1, 3}, {4, 7}}},
        {7, 3, {{1, 2}, {3, 4}, {5, 7}}},
        {1024, 10, tenOf1024},
        {64, 1, {{1, 64}}},
    };
    for (const RangeCase& c : cases) {
        for (int k = 1; k <= c.parts; ++k) {
            const PartRange r = PartRangeOf(c.classes, c.parts, k);
            EXPECT_EQ(r.from, c.expected[std::size_t(k - 1)].first) << c.classes << "/" << c.parts << " part " << k;
            EXPECT_EQ(r.to, c.expected[std::size_t(k - 1)].second) << c.classes << "/" << c.parts << " part " << k;
        }
    }
}

TEST(DividedRunNames, MorePartsThanClassesGiveEmptyRangesButTheLast)
{
    const PartRange first = PartRangeOf(5, 10, 1);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(first.from, 1);
    EXPECT_EQ(first.to, 0);
    // The last part ends at the last class whatever the others hold.
    const PartRange last = PartRangeOf(5, 10, 10);
    EXPECT_EQ(last.from, 1);
    EXPECT_EQ(last.to, 5);
}

TEST(DividedRunNames, FileNamesAndRangeTexts)
{
    const std::pair<QString, QString> cases[] = {
        {DFileName(7, QStringLiteral("Beam")), QStringLiteral("D07Beam.out")},
        {DFileName(10, QStringLiteral("Beam")), QStringLiteral("D10Beam.out")},
        {VFileName(9, QStringLiteral("Beam")), QStringLiteral("V09Beam.out")},
        {VFileName(10, QStringLiteral("Beam")), QStringLiteral("V10Beam.out")},
        {DFileName(1, QString()), QStringLiteral("D01.out")},
        {PartCopyName(QStringLiteral("Beam"), 7), QStringLiteral("Beam.run7")},
        {RunFileName(QString()), QStringLiteral(".run")},
        {RunNameOf(QStringLiteral("Beam.dll")), QStringLiteral("Beam")},
        {RunNameOf(QStringLiteral("libBeam.so.1")), QStringLiteral("libBeam")},
        {RunNameOf(QStringLiteral("Beam")), QString()},
        {PartRangeText({1, 64}), QStringLiteral("   1  -    64")},
        {PartRangeText({919, 1024}), QStringLiteral(" 919  -  1024")},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
}

using dividedruntest::DividedRunTest;

TEST_F(DividedRunTest, ThePartDescriptionCarriesTheCalculationTablesThroughTheFile)
{
    MakeProject();
    ProjectData& p = Project();
    p.Bol2D = true;
    p.Poc2D3D = 2;
    p.str2D3D[1] = QStringLiteral("fy");
    p.Index2D3D[2][1] = 1;
    p.MinMax2D3D[3][4] = 0.125;
    p.Rad2D3D = 2;
    const QString path = PathIn(QStringLiteral("Beam.run"));
    WritePartDescription(path, CaptureProject(3, QStringLiteral("Beam")));

    const tPole hist = p.PoleHist;
    const tPoleParaMod result = p.PoleParaVysl;
    ResetProjectData();
    const PartDescription d = ReadPartDescription(path);
    EXPECT_EQ(d.classes, 7);
    EXPECT_EQ(d.parts, 3);
    EXPECT_EQ(d.dFiles, (QStringList{QStringLiteral("D01Beam.out"), QStringLiteral("D02Beam.out"), QStringLiteral("D03Beam.out")}));
    EXPECT_EQ(d.library, QStringLiteral("Beam.so"));
    EXPECT_EQ(d.projectCell, QStringLiteral("Beam.dAN"));
    ApplyPartDescription(d);
    EXPECT_EQ(p.CelRowP, 2);
    EXPECT_EQ(p.CelRowM, 2);
    EXPECT_EQ(p.MaxProm, 2);
    for (int v = 1; v <= 2; ++v)
        for (int i = 1; i <= 7; ++i)
            ASSERT_EQ(p.PoleHist[v][i], hist[v][i]) << v << "," << i;
    for (int m = 1; m <= 2; ++m)
        for (int e = 1; e <= 7; ++e)
            EXPECT_EQ(p.PoleParaVysl[m][e], result[m][e]);
    EXPECT_EQ(p.PoleInd[1][3], 2);
    EXPECT_EQ(p.PoleFormuli[2], QStringLiteral("X-Y"));
    EXPECT_EQ(p.PoleS[13], QStringLiteral("Z"));
    EXPECT_EQ(p.PoleModel[1][2], QStringLiteral("X+Y"));
    EXPECT_EQ(p.PoleProm[2][1], QStringLiteral("Y"));
    EXPECT_EQ(p.PoleN[1], 7);
    EXPECT_TRUE(p.Bol2D);
    EXPECT_EQ(p.str2D3D[1], QStringLiteral("fy"));
    EXPECT_EQ(p.Index2D3D[2][1], 1);
    EXPECT_EQ(p.MinMax2D3D[3][4], 0.125);
    EXPECT_EQ(p.Rad2D3D, 2);
}

TEST_F(DividedRunTest, ADamagedPartDescriptionIsRefusedBeforeItSizesATable)
{
    MakeProject();
    const QString path = PathIn(QStringLiteral("Beam.run"));
    WritePartDescription(path, CaptureProject(2, QStringLiteral("Beam")));
    QByteArray bytes = testsupport::readFile(path);

    const QString cut = PathIn(QStringLiteral("cut.run"));
    ASSERT_TRUE(testsupport::writeFile(cut, bytes.left(bytes.size() / 2)));
    EXPECT_THROW(ReadPartDescription(cut), EReadError);

    // The part count (second item: tag byte, value) set to 40.
    QByteArray tooMany = bytes;
    const int second = 2;  // the first item is a 1-byte integer: tag and value
    ASSERT_EQ(quint8(tooMany[second]), valuestream::kTagInt8);
    tooMany[second + 1] = char(40);
    const QString many = PathIn(QStringLiteral("many.run"));
    ASSERT_TRUE(testsupport::writeFile(many, tooMany));
    EXPECT_THROW(ReadPartDescription(many), EReadError);
}

// Its readers remove, write and load the files the description names: a name leading out
// of the divided-run folder, or to one of the run's descriptions, makes it a damaged file.
TEST_F(DividedRunTest, ThePartDescriptionNamesOnlyPlainFilesOfItsFolder)
{
    MakeProject();
    const struct {
        const char* description;
        const char* dFile;
        const char* library;
        bool read;
    } cases[] = {
        {"Beam.run1", "D01Beam.out", "Beam.so", true},
        {"Beam.run1", "D01Beam.out", "", true},  // no library: the evaluator
        {"Beam.run1", "../../../../victim.txt", "Beam.so", false},
        {"Beam.run1", "/tmp/victim.txt", "Beam.so", false},
        {"Beam.run1", "sub/victim.txt", "Beam.so", false},
        {"Beam.run1", "..", "Beam.so", false},
        {"Beam.run1", "sub\\victim.txt", "Beam.so", false},
        {"Beam.run1", "", "Beam.so", false},
        {"Beam.run1", "Beam.run1", "Beam.so", false},  // itself
        {"Beam.run1", "Beam.run", "Beam.so", false},   // the run's description
        {"Beam.run1", "Beam.run7", "Beam.so", false},  // another part's copy
        {"Vb.run1", "Db.run1", "Beam.so", false},      // whose V-file is the description
        {"Beam.run1", "D01Beam.out", "../../../../outside/evil.so", false},
        {"Beam.run1", "D01Beam.out", "/tmp/evil.so", false},
        {"Beam.run1", "D01Beam.out", "sub\\evil.so", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.description) + " " + c.dFile + " " + c.library);
        PartDescription d = CaptureProject(1, QStringLiteral("Beam"));
        d.dFiles = QStringList{QString::fromUtf8(c.dFile)};
        d.library = QString::fromUtf8(c.library);
        const QString path = PathIn(QString::fromUtf8(c.description));
        WritePartDescription(path, d);
        if (c.read) {
            EXPECT_EQ(ReadPartDescription(path).dFiles, d.dFiles);
            continue;
        }
        try {
            ReadPartDescription(path);
            ADD_FAILURE() << "read";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), valuestream::kInvalidPropertyValue);
        }
    }
}

// The join reads the description before it deletes the run's files: one naming a file
// outside the folder is refused and that file stays.
TEST_F(DividedRunTest, AJoinOfADescriptionNamingAFileOutsideItsFolderDeletesNothing)
{
    MakeProject();
    const QString victim = home->file(QStringLiteral("victim.txt"));
    ASSERT_TRUE(testsupport::writeFile(victim, "keep"));
    PartDescription d = CaptureProject(1, QStringLiteral("Beam"));
    d.dFiles = QStringList{QStringLiteral("../../../victim.txt")};
    WritePartDescription(PathIn(QStringLiteral("Beam.run")), d);

    ProcRunSpojeni();

    EXPECT_TRUE(RunGlobals().ChybaRunSpojeni);
    EXPECT_EQ(testsupport::readFile(victim), QByteArray("keep"));
    EXPECT_TRUE(QFileInfo::exists(PathIn(QStringLiteral("Beam.run"))));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, valuestream::kInvalidPropertyValue);
}

// The RUN divides and multiplies by the 2D/3D counts: each is read only within what a
// project can hold (a joint histogram of at most 1024 classes, 32 to a dimension).
TEST_F(DividedRunTest, TwoAndThreeDimensionalCountsBeyondTheirLimitsAreRefused)
{
    MakeProject();
    ProjectData& p = Project();
    p.Bol3D = true;
    p.Poc2D3D = 3;
    p.nx2D3D = MaxTridy2D3D;
    p.nx2D3Dn2 = MaxTridy;
    p.MaxInd2D3D = MaxPromennych + 1;
    p.Rad2D3D = 3;
    const PartDescription atLimits = CaptureProject(1, QStringLiteral("Beam"));
    const QString path = PathIn(QStringLiteral("Beam.run"));
    WritePartDescription(path, atLimits);
    const PartDescription read = ReadPartDescription(path);
    EXPECT_EQ(read.nx2D3D, MaxTridy2D3D);
    EXPECT_EQ(read.nx2D3Dn2, MaxTridy);

    const int kMin = std::numeric_limits<std::int32_t>::min();
    const int kMax = std::numeric_limits<std::int32_t>::max();
    const struct {
        const char* name;
        int PartDescription::*field;
        int value;
    } cases[] = {
        {"Poc2D3D", &PartDescription::Poc2D3D, 4},         {"Poc2D3D", &PartDescription::Poc2D3D, kMin},
        {"nx2D3D", &PartDescription::nx2D3D, kMax},        {"nx2D3D", &PartDescription::nx2D3D, MaxTridy2D3D + 1},
        {"nx2D3D", &PartDescription::nx2D3D, -1},          {"nx2D3Dn2", &PartDescription::nx2D3Dn2, kMin},
        {"nx2D3Dn2", &PartDescription::nx2D3Dn2, MaxTridy + 1}, {"MaxInd2D3D", &PartDescription::MaxInd2D3D, kMax},
        {"Rad2D3D", &PartDescription::Rad2D3D, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.value));
        PartDescription d = atLimits;
        d.*c.field = c.value;
        WritePartDescription(path, d);
        EXPECT_THROW(ReadPartDescription(path), EReadError);
    }
    // 2^31 - 1 and -2^31 as the class counts of a 2D histogram.
    EXPECT_THROW(ReadPartDescription(testsupport::dataPath(QStringLiteral("hostile/part_description_2d_counts_beyond_int_range.run1"))),
                 EReadError);
}

TEST_F(DividedRunTest, StartingAllPartsCopiesTheDescriptionAndStartsOneWorkerPerPart)
{
    MakeProject();
    DividedRunWindow().parts = 3;
    // The library test needs a loadable library with "Fx".
    const QString cxx = QStandardPaths::findExecutable(QStringLiteral("c++"));
    if (cxx.isEmpty())
        GTEST_SKIP() << "no C++ compiler (c++) on PATH";
    const QString source = home->file(QStringLiteral("fx.cpp"));
    testsupport::writeFile(source, "#include <cstddef>\nextern \"C\" double Fx(int, const double* P, std::ptrdiff_t) { return P[0]; }\n");
    Project().MyNazevDLL = home->file(QStringLiteral("libfx.so"));
    QProcess compiler;
    compiler.start(cxx, {QStringLiteral("-shared"), QStringLiteral("-fPIC"), QStringLiteral("-o"), Project().MyNazevDLL, source});
    ASSERT_TRUE(compiler.waitForFinished(120000) && compiler.exitCode() == 0);

    // A folder in place of the copy of part 2: that copy fails and part 2 is not started.
    QDir().mkpath(PathIn(QStringLiteral("Beam.run2")));
    QFile::remove(PathIn(QStringLiteral("Beam.run2.part")));
    QDir().mkpath(PathIn(QStringLiteral("Beam.run2.part")));
    // Results of an earlier split are gone before any worker starts.
    const QStringList old = {QStringLiteral("V01Beam.out"), QStringLiteral("D01Beam.out"), QStringLiteral("V03Beam.out"),
                             QStringLiteral("D03Beam.out")};
    for (const QString& name : old)
        ASSERT_TRUE(testsupport::writeFile(PathIn(name), "old"));
    Shell::ShellRecorder shell;
    EXPECT_TRUE(StartAllParts());
    for (const QString& name : old)
        EXPECT_FALSE(QFileInfo::exists(PathIn(name))) << name.toStdString();

    ASSERT_EQ(shell.calls.size(), 2u);
    EXPECT_EQ(shell.calls[0].arguments,
              (QStringList{QStringLiteral("Beam"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1")}));
    EXPECT_EQ(shell.calls[1].arguments,
              (QStringList{QStringLiteral("Beam"), QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("1")}));
    EXPECT_TRUE(QFileInfo(PathIn(QStringLiteral("Beam.run1"))).isFile());
    EXPECT_TRUE(QFileInfo(PathIn(QStringLiteral("Beam.run3"))).isFile());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].text.startsWith(QStringLiteral("Error CopyFile "))) << messages()[0].text.toStdString();
    EXPECT_TRUE(messages()[0].text.endsWith(QStringLiteral("Beam.run2")));
    // Not every part runs: the join is not armed.
    EXPECT_FALSE(runWindows.options.join);

    // With more parts than classes the description and its copies are written and then
    // nothing is started.
    QDir(PathIn(QStringLiteral("Beam.run2"))).removeRecursively();
    QDir(PathIn(QStringLiteral("Beam.run2.part"))).removeRecursively();
    dialogs.asked.clear();
    shell.calls.clear();
    DividedRunWindow().parts = 10;
    DividedRunWindow().classes = 5;
    runWindows.options.split = true;
    EXPECT_FALSE(StartAllParts());
    EXPECT_TRUE(shell.calls.empty());
    EXPECT_FALSE(runWindows.options.split) << "the split box is unticked";
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, TextCisF(375, {QStringLiteral("1"), QStringLiteral("0")}));
    for (int k = 1; k <= 10; ++k)
        EXPECT_TRUE(QFileInfo(PathIn(QStringLiteral("Beam.run%1").arg(k))).isFile()) << k;
}

// Every part started singly arms the join like starting all parts, and an optimisation
// window that is up closes with the divided-run window.
TEST_F(DividedRunTest, EveryPartStartedSinglyArmsTheJoinAndClosesTheOptimisationWindow)
{
    MakeProject();
    DividedRunWindow().parts = 2;
    DividedRunWindow().visible = true;
    OptimWindow().visible = true;
    Shell::ShellRecorder shell;
    ASSERT_TRUE(StartPart(1));
    EXPECT_FALSE(runWindows.options.join);
    EXPECT_TRUE(OptimWindow().visible);
    ASSERT_TRUE(StartPart(2));
    EXPECT_TRUE(runWindows.options.join);
    EXPECT_FALSE(DividedRunWindow().visible);
    EXPECT_FALSE(OptimWindow().visible);
    EXPECT_EQ(shell.calls.size(), 2u);
}

// With more parts than classes a part started singly gets its range as the lists show it:
// the first parts none, the last all classes.
TEST_F(DividedRunTest, APartWithoutClassesIsStartedSinglyAllTheSame)
{
    MakeProject();
    DividedRunWindow().parts = 10;
    DividedRunWindow().classes = 5;
    DividedRunWindow().visible = true;
    Shell::ShellRecorder shell;
    ASSERT_TRUE(StartPart(1));
    ASSERT_TRUE(StartPart(10));
    ASSERT_EQ(shell.calls.size(), 2u);
    EXPECT_EQ(shell.calls[0].arguments.mid(1, 3),
              (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0")}));
    EXPECT_EQ(shell.calls[1].arguments.mid(1, 3),
              (QStringList{QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("5")}));
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(PartRangeList().last(), QStringLiteral("   1  -     5"));
}

TEST_F(DividedRunTest, TheJoinSumsThePartsAndDeletesTheirFiles)
{
    MakeProject();
    // The split was made with zone 1 evaluated; the join ticks the option again.
    runWindows.options.evaluateZone1 = true;
    WritePartDescription(PathIn(QStringLiteral("Beam.run")), CaptureProject(2, QStringLiteral("Beam")));
    runWindows.options.evaluateZone1 = false;
    testsupport::writeFile(PathIn(QStringLiteral("Beam.run1")), "x");
    std::vector<double> a1(100, 0.0), z1(100, 0.0), a2(100, 0.0), z2(100, 0.0);
    a1[4] = 0.25;
    z1[9] = 0.125;
    a2[4] = 0.5;
    z2[0] = 0.0625;
    WritePart(1, {Range(100, 0, 100), Range(100, 0, 100)}, {a1, z1}, 0.01, 0.5);
    WritePart(2, {Range(100, 0, 100), Range(100, 0, 100)}, {a2, z2}, 0.02, 0.25);
    ProjectData& p = Project();
    p.PoleVysl.clear();

    ProcRunSpojeni();

    EXPECT_FALSE(RunGlobals().ChybaRunSpojeni);
    EXPECT_TRUE(runWindows.options.evaluateZone1);
    EXPECT_DOUBLE_EQ(p.PoleVysl[1][5], 0.75);
    EXPECT_DOUBLE_EQ(p.PoleVysl[2][10], 0.125);
    EXPECT_DOUBLE_EQ(p.PoleVysl[2][1], 0.0625);
    EXPECT_DOUBLE_EQ(RunGlobals().pf0, 0.03);
    EXPECT_DOUBLE_EQ(p.Kvantil_od_1, 0.75);
    EXPECT_EQ(p.PoleParaVysl[1][1], 100);
    EXPECT_TRUE(RunFiles().isEmpty()) << RunFiles().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(RunGlobals().ZpPocSim,
              QStringLiteral("DRUN : D1 : 00:00:01,%1=10 , D2 : 00:00:02,%1=20 ").arg(TextCis(212)));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].type, 2);
}

// One model's join: the split's row, each part's row and classes, and the joined row and
// classes. The joined row takes the largest count and the widest bounds; when that
// changes the row, range = upper - lower and width = range / count. A part whose row is
// the joined one adds class by class, any other is re-divided: each of its classes goes
// into the joined class that holds its upper edge, both counted from the joined lower bound
// (the lower bounds of these rows are edges).
struct JoinCase {
    const char* what;
    PartDescription::Para split;
    std::vector<std::pair<PartDescription::Para, std::vector<double>>> parts;
    std::array<double, 5> joined;                 // elements 1..5
    std::vector<std::pair<int, double>> classes;  // the non-zero joined classes
};

PartDescription::Para Row(double count, double lower, double upper, double range, double width)
{
    return {count, lower, upper, range, width, 0, 2};
}

// Classes at 1-based positions, the others 0.
std::vector<double> At(int count, std::vector<std::pair<int, double>> filled)
{
    std::vector<double> classes(std::size_t(count), 0.0);
    for (const auto& [k, v] : filled)
        classes[std::size_t(k - 1)] = v;
    return classes;
}

TEST_F(DividedRunTest, JoinedLayoutAndClassesFollowTheSplitAndThePartRows)
{
    const PartDescription::Para split100 = Row(100, 0, 100, 100, 1);
    const PartDescription::Para split4 = Row(4, 0, 4, 4, 1);
    const JoinCase cases[] = {
        {"parts that kept the split's row add class by class", split4,
         {{split4, At(4, {{2, 0.25}})}, {split4, At(4, {{2, 0.5}, {4, 0.125}})}},
         {4, 0, 4, 4, 1}, {{2, 0.75}, {4, 0.125}}},
        {"a part widened upwards: the kept part maps class i onto joined class i", split100,
         {{split100, At(100, {{50, 0.5}})}, {Row(120, 0, 120, 120, 1), At(120, {{120, 0.25}})}},
         {120, 0, 120, 120, 1}, {{50, 0.5}, {120, 0.25}}},
        {"a part widened downwards: the kept part, whose lower bound lies above the joined one, keeps its place",
         split100,
         {{Row(105, -5, 100, 105, 1), At(105, {{1, 0.375}})}, {split100, At(100, {{1, 0.125}})}},
         {105, -5, 100, 105, 1}, {{1, 0.375}, {6, 0.125}}},
        {"widened both ways in two parts: the largest count, not the sum of the widenings", split4,
         {{Row(6, -2, 4, 6, 1), At(6, {{1, 0.01}, {2, 0.02}, {3, 0.03}, {4, 0.04}, {5, 0.05}, {6, 0.06}})},
          {Row(6, 0, 6, 6, 1), At(6, {{1, 0.1}, {2, 0.2}, {3, 0.3}, {4, 0.4}, {5, 0.5}, {6, 0.6}})}},
         {6, -2, 6, 8, 8.0 / 6},
         // Counted from the joined lower bound -2, the first part's upper edges are 1, 2, ...
         // 6 against joined edges 4/3, 8/3, 4, 16/3, 20/3: its class 4 ends on the edge 4 and
         // stays in joined class 3; the second part's are 3, 4, ... 8, the last one capped.
         {{1, 0.01}, {2, 0.02}, {3, 0.03 + 0.04 + 0.1 + 0.2}, {4, 0.05 + 0.3}, {5, 0.06 + 0.4}, {6, 0.5 + 0.6}}},
        {"a part of coarser classes: each goes by its upper edge, none piled at the bottom", split100,
         {{Row(50, 0, 100, 100, 2), At(50, {{1, 0.25}, {11, 0.5}})}, {split100, At(100, {{100, 0.125}})}},
         {100, 0, 100, 100, 1}, {{2, 0.25}, {22, 0.5}, {100, 0.125}}},
        // Both rows start at 0: the part's upper edges 0.5, 1, 1.5, 2 against the joined
        // edges 1, 2 put part classes 1 and 2 into joined class 1, classes 3 and 4 into 2.
        {"four part classes of 0.5 onto joined classes of 1 pair up", split4,
         {{Row(4, 0, 2, 2, 0.5), At(4, {{1, 0.1}, {2, 0.2}, {3, 0.3}, {4, 0.4}})}, {split4, At(4, {})}},
         {4, 0, 4, 4, 1}, {{1, 0.3}, {2, 0.7}}},
        {"finer classes of widths that are no binary fractions alike", Row(4, 0, 1.4, 1.4, 0.35),
         {{Row(4, 0, 0.7, 0.7, 0.175), At(4, {{1, 0.1}, {2, 0.2}, {3, 0.3}, {4, 0.4}})}},
         {4, 0, 1.4, 1.4, 0.35}, {{1, 0.3}, {2, 0.7}}},
        {"a part of one class fills joined class 1 only", split4,
         {{Row(1, 0, 1, 1, 1), At(1, {{1, 0.5}})}, {split4, At(4, {{3, 0.25}})}},
         {4, 0, 4, 4, 1}, {{1, 0.5}, {3, 0.25}}},
        {"a part of more classes gives the count; the coarser kept part spreads over it", split4,
         {{Row(8, 0, 4, 4, 0.5), At(8, {{2, 0.5}})}, {split4, At(4, {{1, 0.125}, {4, 0.25}})}},
         {8, 0, 4, 4, 0.5}, {{2, 0.625}, {8, 0.25}}},
    };
    for (const JoinCase& c : cases) {
        SCOPED_TRACE(c.what);
        MakeProject();
        ProjectData& p = Project();
        // The other model: point classes of width range / (count - 1), in every part as
        // at the split.
        const PartDescription::Para kept = Row(101, 0, 100, 100, 1);
        for (int e = 1; e <= 5; ++e) {
            p.PoleParaVysl[1][e] = c.split[std::size_t(e - 1)];
            p.PoleParaVysl[2][e] = kept[std::size_t(e - 1)];
        }
        DividedRunWindow().parts = int(c.parts.size());
        WritePartDescription(PathIn(QStringLiteral("Beam.run")),
                             CaptureProject(int(c.parts.size()), QStringLiteral("Beam")));
        for (std::size_t k = 0; k < c.parts.size(); ++k)
            WritePart(int(k + 1), {c.parts[k].first, kept}, {c.parts[k].second, At(101, {{101, 0.5}})}, 0, 0);
        p.PoleVysl.clear();

        ProcRunSpojeni();

        ASSERT_FALSE(RunGlobals().ChybaRunSpojeni);
        for (int e = 1; e <= 5; ++e)
            EXPECT_DOUBLE_EQ(p.PoleParaVysl[1][e], c.joined[std::size_t(e - 1)]) << "element " << e;
        std::vector<double> expected(MaxTridy + 1, 0.0);
        for (const auto& [k, v] : c.classes)
            expected[std::size_t(k)] = v;
        for (int k = 1; k <= MaxTridy; ++k)
            EXPECT_NEAR(p.PoleVysl[1][k], expected[std::size_t(k)], 1e-15) << "class " << k;
        // The other model, which no part changed, keeps its row and its classes.
        for (int e = 1; e <= 5; ++e)
            EXPECT_EQ(p.PoleParaVysl[2][e], kept[std::size_t(e - 1)]) << "other model, element " << e;
        EXPECT_DOUBLE_EQ(p.PoleVysl[2][101], 0.5 * double(c.parts.size()));
        EXPECT_TRUE(RunFiles().isEmpty()) << RunFiles().join(QLatin1Char(' ')).toStdString();
    }
}

// The re-division of one part on its own, the lower bounds of both rows being the edges
// their classes are counted from: where the part's lower bound is the joined one and its classes are not wider than the joined ones, it is
// the plain walk (one step to the next joined class whenever the summed part edge is past
// the summed joined edge, edges equal but for rounding being one edge); a part that starts
// higher, or has wider classes, lands where its classes lie.
TEST(DividedRunRedivision, EachPartClassGoesWhereItsUpperEdgeLies)
{
    struct Case {
        const char* what;
        std::vector<double> part;
        double first, width;
        int count;
        double min, max;
        std::vector<double> joined;
    } const cases[] = {
        {"four classes of 0.5 onto classes of 1: 1+2 and 3+4", {0.1, 0.2, 0.3, 0.4}, 0, 0.5, 4, 0, 4,
         {0.1 + 0.2, 0.7, 0, 0}},
        {"the same with the last class empty", {0.3, 0.3, 0.4, 0}, 0, 0.5, 4, 0, 4, {0.6, 0.4, 0, 0}},
        {"the same lying a quarter higher: the upper edges 0.75, 1.25, 1.75 go to 1, 2, 2", {0.1, 0.2, 0.3, 0.4},
         0.25, 0.5, 4, 0, 4, {0.1, 0.5, 0.4, 0}},
        {"one class fills class 1 only", {0.7}, 0, 1, 3, 0, 3, {0.7, 0, 0}},
        {"an edge on an edge stays below, however the sums round: 0.1 three times and 0.3",
         {1, 2, 3, 4, 5, 6, 7, 8, 9}, 0.15, 0.1, 3, 0.15, 1.05, {6, 15, 24}},
        {"a part starting above the joined lower bound keeps its place", {0.2, 0.3, 0.5}, 4, 1, 10, 0, 10,
         {0, 0, 0, 0, 0.2, 0.3, 0.5, 0, 0, 0}},
        {"finer classes starting above it pair up from there", {1, 2, 3, 4}, 1, 0.5, 4, 0, 4, {0, 3, 7, 0}},
        {"coarser classes each go to the joined class of their upper edge", {1, 2, 3}, 0, 2, 6, 0, 6,
         {0, 1, 0, 2, 0, 3}},
        {"a class past the joined upper bound stays in the last class", {1, 2, 3, 4}, 0, 1, 3, 0, 3, {1, 2, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<double> joined = ZmenaUsekuDel(c.part, c.count, c.min, c.max, c.first, c.width);
        ASSERT_EQ(joined.size(), c.joined.size());
        for (std::size_t k = 0; k < joined.size(); ++k)
            EXPECT_DOUBLE_EQ(joined[k], c.joined[k]) << "class " << k + 1;
    }

    // The part that kept 100 classes, when another part widened the model to 120 classes of
    // the same width: class i stays class i.
    std::vector<double> hundred(100, 0.0);
    for (std::size_t i = 0; i < hundred.size(); ++i)
        hundred[i] = double(i + 1) / 5050;
    const std::vector<double> joined = ZmenaUsekuDel(hundred, 120, 0, 120, 0, 1);
    ASSERT_EQ(joined.size(), 120u);
    for (std::size_t i = 0; i < joined.size(); ++i)
        EXPECT_EQ(joined[i], i < hundred.size() ? hundred[i] : 0.0) << "class " << i + 1;
}

TEST_F(DividedRunTest, AMissingPartIsNamedAndEveryFileIsKept)
{
    MakeProject();
    DividedRunWindow().parts = 3;
    WritePartDescription(PathIn(QStringLiteral("Beam.run")), CaptureProject(3, QStringLiteral("Beam")));
    const std::vector<double> classes(100, 0.01);
    WritePart(1, {Range(100, 0, 100), Range(100, 0, 100)}, {classes, classes}, 0.1, 0);
    WritePart(3, {Range(100, 0, 100), Range(100, 0, 100)}, {classes, classes}, 0.1, 0);
    const QStringList before = RunFiles();
    Project().PoleVysl.clear();

    ProcRunSpojeni();

    EXPECT_TRUE(RunGlobals().ChybaRunSpojeni);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("\t") + TextCisF(51, {QStringLiteral("V02Beam.out")}));
    EXPECT_EQ(RunFiles(), before);
    EXPECT_EQ(Project().PoleVysl[1][1], 0);
}

// Results of an earlier split that was never joined, and a worker of the new split that
// died before it started: the join refuses the old result of part 2 instead of mixing it in.
TEST_F(DividedRunTest, AResultOlderThanItsPartDescriptionIsRefused)
{
    MakeProject();
    const std::vector<double> classes(100, 0.01);
    WritePart(1, {Range(100, 0, 100), Range(100, 0, 100)}, {classes, classes}, 0.1, 0);
    WritePart(2, {Range(100, 0, 100), Range(100, 0, 100)}, {classes, classes}, 0.1, 0);
    const QDateTime earlier = QDateTime::currentDateTime().addSecs(-3600);
    for (const QString& name : RunFiles()) {
        QFile f(PathIn(name));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(earlier, QFileDevice::FileModificationTime));
    }
    // The new split: its description, its copies and the result of part 1 only.
    const QString run = PathIn(QStringLiteral("Beam.run"));
    WritePartDescription(run, CaptureProject(2, QStringLiteral("Beam")));
    ASSERT_TRUE(QFile::copy(run, run + QStringLiteral("1")));
    ASSERT_TRUE(QFile::copy(run, run + QStringLiteral("2")));
    WritePart(1, {Range(100, 0, 100), Range(100, 0, 100)}, {classes, classes}, 0.2, 0);
    Project().PoleVysl.clear();

    ProcRunSpojeni();

    EXPECT_TRUE(RunGlobals().ChybaRunSpojeni);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("\t") + TextCisF(51, {QStringLiteral("V02Beam.out")}));
    EXPECT_EQ(Project().PoleVysl[1][1], 0);
}

// A D-file emptied by a full disk: the message names the part and the file.
TEST_F(DividedRunTest, AnEmptiedResultFileIsNamedWithItsPart)
{
    MakeProject();
    WritePartDescription(PathIn(QStringLiteral("Beam.run")), CaptureProject(2, QStringLiteral("Beam")));
    const std::vector<double> classes(100, 0.01);
    WritePart(1, {Range(100, 0, 100), Range(100, 0, 100)}, {classes, classes}, 0.1, 0);
    WritePart(2, {Range(100, 0, 100), Range(100, 0, 100)}, {classes, classes}, 0.1, 0);
    ASSERT_TRUE(testsupport::writeFile(PathIn(QStringLiteral("D02Beam.out")), QByteArray()));

    ProcRunSpojeni();

    EXPECT_TRUE(RunGlobals().ChybaRunSpojeni);
    ASSERT_EQ(messages().size(), 1u);
    const QString text = messages()[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("D2 : ") + valuestream::kStreamReadError)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("D02Beam.out"))) << text.toStdString();
}

// Counts that are no number, or too large for an int, are refused before they are used.
TEST_F(DividedRunTest, AClassCountOutsideTheTablesIsRefusedBeforeItIsConverted)
{
    MakeProject();
    const double inf = std::numeric_limits<double>::infinity();
    for (const double count : {1e300, -1e300, inf, -inf, std::numeric_limits<double>::quiet_NaN(), 1025.0}) {
        PartDescription d = CaptureProject(2, QStringLiteral("Beam"));
        d.para[0][0] = count;
        const QString path = PathIn(QStringLiteral("bad.run"));
        WritePartDescription(path, d);
        EXPECT_THROW(ReadPartDescription(path), EReadError) << count;
    }
}

TEST_F(DividedRunTest, AFullDiskKeepsTheOldPartFiles)
{
    MakeProject();
    testsupport::FullDisk disk;
    const QString run = disk.file(QStringLiteral("Beam.run"));
    const QString v = disk.file(QStringLiteral("V01Beam.out"));
    const QString dFile = disk.file(QStringLiteral("D01Beam.out"));
    for (const QString& path : {run, v, dFile})
        ASSERT_TRUE(testsupport::writeFile(path, "old"));
    disk.fill();
    EXPECT_THROW(WritePartDescription(run, CaptureProject(2, QStringLiteral("Beam"))), EWriteError);
    PartResult r;
    r.timeText = QStringLiteral("00:00:01 ( Comp.steps : 1 )");
    r.para = {Range(3, 0, 3)};
    r.classes = {{0.25, 0.5, 0.25}};
    EXPECT_THROW(WritePartResult(v, dFile, r), EWriteError);
    for (const QString& path : {run, v, dFile})
        EXPECT_EQ(testsupport::readFile(path), QByteArray("old")) << path.toStdString();
}

TEST_F(DividedRunTest, AJoinWithoutAPartDescriptionSaysWhichFileIsMissing)
{
    ProcRunSpojeni();
    EXPECT_TRUE(RunGlobals().ChybaRunSpojeni);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("Beam.run"))) << messages()[0].text.toStdString();
}

}  // namespace

namespace {

TEST_F(DividedRunTest, AFirstVariableOfOneClassIsNotSplit)
{
    runtest::SetVariable(1, QStringLiteral("X"), 1, 1, {1.0});
    Project().Bol2D = true;
    EXPECT_FALSE(ProcRunRozdeleni());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, TextCis(426));
    EXPECT_EQ(Project().AktRowM, 1);
}

}  // namespace

}  // namespace test_divided_run
