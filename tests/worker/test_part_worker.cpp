// The partial-run worker without its process: command line, messages, window places, the
// reading of its part description and the refusal to save an incomplete part.
#include "worker/PartWorker.h"
#include "worker/ConsoleResponder.h"

#include "core/Catalogue.h"
#include "engine/DividedRunFile.h"
#include "engine/RunPool.h"
#include "engine/test_run_support.h"
#include "platform/text/Format.h"
#include "platform/ui/ModalResults.h"
#include "core/ValueStream.h"
#include "support/Fifo.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <bit>
#include <cmath>
#include <cstdint>

// A named namespace keeps the using-directive out of the files built beside this one.
namespace test_part_worker {
using namespace ormetadv;
using runtest::SetModel;
using runtest::SetVariable;

namespace {

// Fixture that gives each test a temporary home with the worker's folders below it, so
// descriptions, libraries and result files are real files that no other test sees. Tests write a
// description, build a PartWorker for one part of it and then check its state, its files and the
// messages it raised.
class WorkerTest : public runtest::RunTest {
protected:
    std::unique_ptr<testsupport::TempHome> home;

    void SetUp() override
    {
        RunTest::SetUp();
        home = std::make_unique<testsupport::TempHome>();
        // The folders must be set first: the two mkpath calls below read their paths from
        // Project().
        SetWorkerFolders(home->file(QStringLiteral("Documents")));
        QDir().mkpath(Project().RunDivPathName);
        QDir().mkpath(Project().DLLPathName);
        // The tests compare English fragments such as "Operated part", so the language is fixed
        // here and not left as an earlier test set it.
        SetWorkerCzech(false);
        dialogs.defaultMessageAnswer = 1;
    }
    void TearDown() override
    {
        // Teardown runs in the reverse order of SetUp: the temporary home goes before the base
        // fixture is taken down.
        home.reset();
        RunTest::TearDown();
    }

    // A description of `parts` parts for run "Beam": X of 6 classes (3 of them empty) and Y.
    void WriteDescription(int parts, const QString& copyName)
    {
        // Classes 1, 4 and 5 of X carry probability and classes 2, 3 and 6 are empty. The step
        // counts expected further down rest on this pattern.
        SetVariable(1, QStringLiteral("X"), 1, 1, {0.5, 0, 0, 0.25, 0.25, 0});
        SetVariable(2, QStringLiteral("Y"), 0, 1, {0.5, 0.5});
        SetModel(1, QStringLiteral("Z"), QStringLiteral("X-Y"));
        ProjectData& p = Project();
        // The class counts are set by hand and must match the lengths of the two probability lists
        // above.
        p.PoleN[1] = 6;
        p.PoleN[2] = 2;
        // This is the value that rangeBefore() has to give back once the description is read.
        p.PoleParaVysl[1][4] = 12.5;
        runWindows.record.fileGrid[1][2] = QStringLiteral("libBeam.so");
        // The digit that ends copyName is the number of the part that will read the file: part 1
        // looks for "Beam.run1", part 3 for "Beam.run3".
        dividedrun::WritePartDescription(dividedrun::PathIn(copyName),
                                         dividedrun::CaptureProject(parts, QStringLiteral("Beam")));
    }
};

// One command line with the result and the message it must lead to.
struct ArgsCase {
    QStringList args;
    ArgsResult expected;
    QString messagePart;  // text the message must contain ("" = no message)
};

TEST_F(WorkerTest, TheCommandLineIsCheckedBeforeAnythingIsRead)
{
    // Ten arguments are too many; the message must list them all, each followed by a space.
    QStringList ten;
    for (int i = 1; i <= 10; ++i)
        ten << QString::number(i);
    // The cases separate three refusals: a wrong number of arguments, a part outside 1 to 10 (11,
    // 0 and -3) and text that is no number (x2). An empty command line is a result of its own and
    // says nothing.
    const ArgsCase cases[] = {
        {{}, ArgsResult::None, {}},
        {{"Beam", "2", "1", "3", "1"}, ArgsResult::Ok, {}},
        {ten, ArgsResult::WrongCount, QStringLiteral("OrmetaDV 1 2 3 4 5 6 7 8 9 10 ")},
        {{"Beam", "11", "1", "3", "1"}, ArgsResult::BadPart, QStringLiteral("Operated part     :  11\r\n\tMax. parts number :  10")},
        {{"Beam", "0", "1", "3", "1"}, ArgsResult::BadPart, QStringLiteral("Operated part     :  0")},
        {{"Beam", "-3", "1", "3", "1"}, ArgsResult::BadPart, QStringLiteral("-3")},
        {{"Beam", "x2", "1", "3", "1"}, ArgsResult::NotANumber, QStringLiteral("x2")},
    };
    for (const ArgsCase& c : cases) {
        // Messages pile up in the responder, so they are cleared to let each case count only its
        // own.
        dialogs.asked.clear();
        WorkerParams params;
        EXPECT_EQ(ParseArguments(c.args, params), c.expected) << c.args.join(' ').toStdString();
        if (c.messagePart.isEmpty()) {
            EXPECT_TRUE(messages().empty());
            continue;
        }
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_TRUE(messages()[0].text.contains(c.messagePart)) << messages()[0].text.toStdString();
    }
    // Five different values show which argument lands in which field: name, part, first class,
    // last class, automatic flag.
    WorkerParams params;
    ASSERT_EQ(ParseArguments({"Beam", "2", "4", "7", "1"}, params), ArgsResult::Ok);
    EXPECT_EQ(params.runName, QStringLiteral("Beam"));
    EXPECT_EQ(params.part, 2);
    EXPECT_EQ(params.first, 4);
    EXPECT_EQ(params.last, 7);
    EXPECT_EQ(params.automatic, 1);
}

TEST(WorkerTexts, MessagesInBothLanguagesAndUnknownNumbers)
{
    // The second argument picks the language: true gives the Czech text, false the English one.
    EXPECT_EQ(TextCisDV(24, false), QStringLiteral("Comp.steps : "));
    EXPECT_EQ(TextCisDV(24, true), QStringLiteral("Výp.kroků : "));
    EXPECT_EQ(TextCisDV(1, false), QStringLiteral("E r r o r"));
    // A number inside the table may have an empty text, which differs from an unknown number: 26
    // and 0 below give a text that names the number.
    EXPECT_EQ(TextCisDV(11, true), QString());
    EXPECT_EQ(TextCisDV(26, false), QStringLiteral("TextCis[26] no exist !"));
    EXPECT_EQ(TextCisDV(0, true), QStringLiteral("TextCis[0] neexistuje !"));
}

TEST(WorkerTexts, EvaluationErrorsNameTheModelAndTheWorkersOwnFaultText)
{
    // This test runs without the fixture, so it clears the shared project tables itself before
    // setting its two models.
    ResetProjectData();
    SetModel(1, QStringLiteral("Y"), QStringLiteral("A/B"));
    SetModel(2, QStringLiteral("Z"), QStringLiteral("R-Y"));
    // Pairs of a fault's number in the general catalogue and in the worker's own texts. The order
    // is not parallel throughout: 129 goes with 18 and 128 with 19. The 0 stands for a fault text
    // that is not in the list, which ends in the same text 20 as fault 130.
    const struct {
        int catalogue, own;
    } cases[] = {{125, 15}, {126, 16}, {127, 17}, {129, 18}, {128, 19}, {130, 20}, {0, 20}};
    for (const auto& c : cases) {
        const QString fault = c.catalogue ? TextCis(c.catalogue) : QStringLiteral("something else");
        // The first argument selects the model, so the message must quote model 2 in full as "Z =
        // R-Y", followed by the worker's wording of the fault.
        EXPECT_EQ(EvaluationErrorText(2, fault),
                  QStringLiteral("\tChyba v modelu : \r\n\r\nZ = R-Y\r\n\r\n       ") + TextCisDV(c.own))
            << c.catalogue;
    }
    EXPECT_TRUE(EvaluationErrorText(1, TextCis(125)).contains(QStringLiteral("Y = A/B")));
}

TEST(WorkerPacing, ChunksFollowTheWorkersOwnTable)
{
    // The cases sit on the edges where the chunk size changes. They fit chunks of 1 step below
    // 100, of 100 steps below 10000, of 10000 steps up to 10^10 and of 100000 above, rounded down:
    // 9999 / 100 gives 99. No steps still give one chunk. The counts need 64 bits, as 10^10 does
    // not fit into 32.
    const struct {
        std::int64_t steps, chunks;
    } cases[] = {
        {0, 1}, {1, 1}, {99, 99}, {100, 1}, {9999, 99}, {10000, 1}, {10000000000LL, 1000000},
        {10000000001LL, 100000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WorkerChunkCount(c.steps), c.chunks) << c.steps;
}

TEST_F(WorkerTest, ACalculationLongerThanADayAsksTheWorkersOwnQuestion)
{
    SetWorkerCzech(false);
    // The answers are used up in order: 7 (No) makes the first call return false, 6 (Yes) makes
    // the second return true.
    dialogs.messageAnswers = {7, 6};
    EXPECT_FALSE(ContinueLongRun(QStringLiteral("30:00:00")));
    EXPECT_TRUE(ContinueLongRun(QStringLiteral("30:00:00")));
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[0].caption, TextCisDV(2));
    EXPECT_EQ(messages()[0].text, FormatS(TextCisDV(10), {QStringLiteral("30:00:00")}));
    EXPECT_EQ(messages()[0].buttons, Dialogs::mbYesNo);
}

// The part number takes two digits in the result files' names: "0" before parts 1 to 9.
TEST(WorkerFiles, ThePartNumberTakesTwoDigitsInTheResultFilesNames)
{
    const struct {
        int part;
        const char* d;
        const char* v;
    } cases[] = {{1, "D01Beam.out", "V01Beam.out"}, {9, "D09Beam.out", "V09Beam.out"}, {10, "D10Beam.out", "V10Beam.out"}};
    for (const auto& c : cases) {
        // The names need only the run name and the part number from the parameters, so they are
        // known before any description is read. The D-file name held in the description stays
        // empty until then.
        const PartWorker worker({QStringLiteral("Beam"), c.part, 1, 3, 0, {}});
        EXPECT_EQ(worker.dFileName(), QString::fromLatin1(c.d)) << c.part;
        EXPECT_EQ(worker.vFileName(), QString::fromLatin1(c.v)) << c.part;
        EXPECT_TRUE(worker.describedDFile().isEmpty()) << "nothing read yet";
    }
}

TEST(WorkerPlaces, EachPartHasItsOwnDefaultPlaceAndSections)
{
    struct Case {
        int part, left, top;
    };
    // Part 0 shares the place of part 1. From part 2 on the expected places step 35 to the right
    // and 25 down: part 5 lies at 375 + 3 * 35 = 480 and 70 + 3 * 25 = 145.
    for (const Case& c : {Case{0, 0, 70}, Case{1, 0, 70}, Case{2, 375, 70}, Case{5, 480, 145}, Case{10, 655, 270}}) {
        EXPECT_EQ(DefaultPlace(c.part).left, c.left) << c.part;
        EXPECT_EQ(DefaultPlace(c.part).top, c.top) << c.part;
    }
    // The section names must match to the character, including the two spaces after "Top".
    EXPECT_EQ(LeftSection(3), QStringLiteral("-- Left casti 3 --"));
    EXPECT_EQ(TopSection(3), QStringLiteral("-- Top  casti 3 --"));
}

TEST_F(WorkerTest, AMissingDescriptionEndsWithMessageFourAndNoResultFile)
{
    PartWorker worker({QStringLiteral("Beam"), 1, 1, 3, 1, {}});
    // RunAutomatic returns 1 for a failed run and 0 for a completed one.
    EXPECT_EQ(worker.RunAutomatic(), 1);
    ASSERT_GE(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, TextCisDV(4).replace(QStringLiteral("%s"), QStringLiteral("Beam")));
    EXPECT_FALSE(QFileInfo::exists(dividedrun::PathIn(QStringLiteral("D01Beam.out"))));
}

TEST_F(WorkerTest, APartNumberBeyondTheDescriptionsPartsIsRefused)
{
    // The file carries the number of part 3 but describes a run of only two parts. The worker
    // therefore finds its description and has to refuse by the count inside it, which is a tighter
    // limit than the 10 of the command line.
    WriteDescription(2, QStringLiteral("Beam.run3"));
    PartWorker worker({QStringLiteral("Beam"), 3, 1, 3, 1, {}});
    EXPECT_FALSE(worker.NactiRunSoubor());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("Operated part     :  3\r\n\tMax. parts number :  2")))
        << messages()[0].text.toStdString();
}

TEST_F(WorkerTest, StepCountsComeFromTheNumbersOfThePartsClasses)
{
    WriteDescription(2, QStringLiteral("Beam.run1"));
    PartWorker first({QStringLiteral("Beam"), 1, 1, 3, 1, {}});
    ASSERT_TRUE(first.NactiRunSoubor());
    // Classes 1 to 3 of X times the 2 classes of Y make 6 steps. Only class 1 of the three has a
    // probability above 0, so 1 * 2 = 2 steps are non-zero.
    EXPECT_EQ(first.steps().total, 6);
    EXPECT_EQ(first.steps().nonZero, 2);
    EXPECT_EQ(first.totalText(), QStringLiteral("6"));
    EXPECT_EQ(first.dFileName(), QStringLiteral("D01Beam.out"));
    EXPECT_EQ(first.vFileName(), QStringLiteral("V01Beam.out"));
    EXPECT_DOUBLE_EQ(first.rangeBefore(), 12.5);
    EXPECT_EQ(first.modelText(), QStringLiteral("Z = X-Y"));
    // The description holds only the library's file name; the worker completes it with the library
    // folder.
    EXPECT_TRUE(first.libraryPath().endsWith(QStringLiteral("/Deriduradad/Ormeta/DLL/libBeam.so")));

    // Classes 2..3 of X are empty: no step of non-zero probability, and no division by 0.
    PartWorker empty({QStringLiteral("Beam"), 1, 2, 3, 1, {}});
    ASSERT_TRUE(empty.NactiRunSoubor());
    EXPECT_EQ(empty.steps().nonZero, 0);
    EXPECT_TRUE(empty.nonZeroText().startsWith(QStringLiteral("0  (0")));

    // A part beyond the classes of the first variable counts nothing.
    PartWorker none({QStringLiteral("Beam"), 1, 7, 9, 1, {}});
    // X has 6 classes, so the range 7 to 9 selects none. Reading still succeeds, and the share
    // must come out as 0 although the total it is taken of is 0.
    ASSERT_TRUE(none.NactiRunSoubor());
    EXPECT_EQ(none.steps().total, 0);
    EXPECT_TRUE(none.nonZeroText().startsWith(QStringLiteral("0  (0")));
}

// The share of the non-zero steps is taken of the total as the grid shows it: 1024^3 steps
// show as "1.07374E+09", and the share read back differs in the last digit shown.
TEST_F(WorkerTest, TheNonZeroShareIsTakenOfTheTotalTheGridShows)
{
    // Spreads probability 1 evenly over the first count classes of 1024 and leaves the rest at 0,
    // so the number of non-zero steps is exactly the product of the three counts.
    auto firstNonZero = [](int count) {
        std::vector<double> p(1024, 0.0);
        for (int i = 0; i < count; ++i)
            p[size_t(i)] = 1.0 / count;
        return p;
    };
    SetVariable(1, QStringLiteral("X"), 1, 1, firstNonZero(36));
    SetVariable(2, QStringLiteral("Y"), 1, 1, firstNonZero(951));
    SetVariable(3, QStringLiteral("W"), 1, 1, firstNonZero(1024));
    SetModel(1, QStringLiteral("Z"), QStringLiteral("X-Y+W"));
    for (int v = 1; v <= 3; ++v)
        Project().PoleN[v] = 1024;
    runWindows.record.fileGrid[1][2] = QStringLiteral("libBeam.so");
    dividedrun::WritePartDescription(dividedrun::PathIn(QStringLiteral("Beam.run1")),
                                     dividedrun::CaptureProject(1, QStringLiteral("Beam")));
    PartWorker worker({QStringLiteral("Beam"), 1, 1, 1024, 1, {}});
    ASSERT_TRUE(worker.NactiRunSoubor());
    // 36 * 951 * 1024 = 35057664, small enough for a plain int.
    ASSERT_EQ(worker.steps().nonZero, 36 * 951 * 1024);
    EXPECT_EQ(worker.totalText(), QStringLiteral("1.07374E+09"));
    // The counts are chosen so that the rounding tells the two totals apart. Of the shown
    // 1073740000 the share is 3.265005 %, which rounds to 3.27; of the exact 1073741824 it would
    // be 3.264999 %, which rounds to 3.26.
    EXPECT_EQ(worker.nonZeroText(),
              QStringLiteral("35057664  (") + FloatToStrF(3.27, ffNumber, 5, 2) + QStringLiteral("%)"));
}

// Tables left by anything before a reading (a third variable the description does not
// have) are gone after it; only the first reading of a new process may skip the reset.
TEST_F(WorkerTest, AReadingStartsFromFreshTablesUnlessTheProcessHasUsedNone)
{
    WriteDescription(1, QStringLiteral("Beam.run1"));
    const QString folder = Project().RunDivPathName;
    // Plants a third variable that the description lacks, so whatever remains of it after a
    // reading shows that the tables were not reset.
    auto leaveStaleVariable = [] {
        Project().PoleProm[3][1] = QStringLiteral("W");
        Project().PoleN[3] = 5;
    };
    // Without the fresh mark, stale data is planted before the first reading and must vanish. With
    // the mark, the first reading starts from tables nobody has filled.
    for (const bool fresh : {false, true}) {
        SCOPED_TRACE(fresh);
        PartWorker worker({QStringLiteral("Beam"), 1, 1, 6, 1, {}});
        if (fresh)
            worker.SetTablesFresh();
        else
            leaveStaleVariable();
        ASSERT_TRUE(worker.NactiRunSoubor());
        EXPECT_EQ(Project().PoleN[1], 6);
        EXPECT_EQ(Project().PoleProm[3][1], QString());
        // Planted again for the second reading: the fresh mark holds for one reading only, so this
        // one must reset the tables in both rounds.
        leaveStaleVariable();
        ASSERT_TRUE(worker.NactiRunSoubor());
        EXPECT_EQ(Project().PoleProm[3][1], QString());
        EXPECT_EQ(Project().PoleN[3], 0);
        EXPECT_EQ(Project().PoleN[2], 2);
        // The reset must spare the folder name, since the description's path is built from it.
        EXPECT_EQ(Project().RunDivPathName, folder);
    }
}

// A model library with two models, the second reading the first's value.
const char* kPartFxSource = R"(#include <cstddef>
extern "C" double Fx(int model, const double* P, std::ptrdiff_t)
{
    return model == 1 ? P[0] * P[1] - P[2] : P[11] / 4 + P[2] * P[0];
}
)";

// A part is computed on the pool of workers as a RUN is: the same result files to the last
// bit (layouts, classes, probability of failure, steps) for 1, 2, 8 and 13 workers, and
// those of one loop within rounding. Narrow layouts make both models widen anywhere.
TEST_F(WorkerTest, APartGivesTheSameResultFilesForAnyNumberOfWorkers)
{
    // The model library is compiled on the spot, so the test is skipped where no compiler is
    // found.
    const QString cxx = QStandardPaths::findExecutable(QStringLiteral("c++"));
    if (cxx.isEmpty())
        GTEST_SKIP() << "no C++ compiler (c++) on PATH";
    const QString source = home->file(QStringLiteral("fx.cpp"));
    testsupport::writeFile(source, kPartFxSource);
    QProcess compiler;
    // The library goes into the worker's library folder under the name the description will give.
    // The extern "C" in the source keeps the symbol's name as plain Fx.
    compiler.start(cxx, {QStringLiteral("-shared"), QStringLiteral("-fPIC"), QStringLiteral("-O1"), QStringLiteral("-o"),
                         Project().DLLPathName + QStringLiteral("/libBeam.so"), source});
    ASSERT_TRUE(compiler.waitForFinished(120000) && compiler.exitCode() == 0) << "the test library did not build";

    // Variables count from 1, so entry 0 of both arrays is only a filler.
    const int counts[] = {0, 40, 30, 20};
    const char* names[] = {"", "X", "Y", "W"};
    for (int v = 1; v <= 3; ++v) {
        std::vector<double> probs;
        // Scatters empty classes among uneven ones: for v = 1, class 7 gives 36 % 9 = 0 and so
        // probability 0, while class 1 gives 0.02 + 0.01 * 3 = 0.05.
        for (int i = 1; i <= counts[v]; ++i)
            probs.push_back((i * 5 + v) % 9 == 0 ? 0.0 : 0.02 + 0.01 * ((i * 7 + v) % 5));
        SetVariable(v, QString::fromLatin1(names[v]), -1 + 0.5 * v, 0.05 * v, probs);
    }
    SetModel(1, QStringLiteral("Y1"), QStringLiteral("X*Y-W"));
    SetModel(2, QStringLiteral("Y2"), QStringLiteral("Y1/4+W*X"));
    ASSERT_TRUE(runtest::PrepareRunTables());
    for (int m = 1; m <= 2; ++m) {
        // Each result starts with 16 classes from -0.5 in steps of 0.05. Sixteen classes span 15
        // steps, so the upper end is -0.5 + 0.75 = 0.25 and the range 0.75. The step must be set
        // before the upper end, which is computed from it.
        tPolePP& para = Project().PoleParaVysl[m];
        para[1] = 16;
        para[2] = -0.5;
        para[5] = 0.05;
        para[3] = para[2] + 15 * para[5];
        para[4] = para[3] - para[2];
    }
    runWindows.record.fileGrid[1][2] = QStringLiteral("libBeam.so");
    dividedrun::WritePartDescription(dividedrun::PathIn(QStringLiteral("Beam.run1")),
                                     dividedrun::CaptureProject(2, QStringLiteral("Beam")));

    // The results of one run, split by how strictly they compare with the plain loop: exact must
    // be equal, while sums may differ by rounding.
    struct Part {
        std::vector<double> exact;
        std::vector<double> sums;
        QString steps;
    };
    // Runs part 1 over classes 5 to 30 of X and reads its two files back. The settings are shared
    // by the whole process, so each call sets all three. The range covers 26 * 30 * 20 = 15600
    // combinations, far more than the 500 evaluations set for a chunk, so there is work to divide
    // even among 13 workers.
    const auto compute = [&](bool chunked, int workers) {
        RunChunked() = chunked;
        RunWorkersSetting() = workers;
        RunChunkEvaluations() = 500;
        PartWorker worker({QStringLiteral("Beam"), 1, 5, 30, 1, {}});
        Part out;
        EXPECT_EQ(worker.RunAutomatic(), 0) << (messages().empty() ? std::string() : messages()[0].text.toStdString());
        const dividedrun::PartResult r = dividedrun::ReadPartResult(
            dividedrun::PathIn(worker.vFileName()), dividedrun::PathIn(worker.dFileName()), 2);
        for (const auto& para : r.para)
            out.exact.insert(out.exact.end(), para.begin(), para.end());
        for (const auto& classes : r.classes)
            out.sums.insert(out.sums.end(), classes.begin(), classes.end());
        out.sums.push_back(r.pf);
        out.sums.push_back(r.zone1);
        // The time text also holds times, which differ from run to run; only the tail from the
        // step count on can be compared. If that label were missing, mid(-1) would keep the whole
        // text, which the startsWith check below would catch.
        out.steps = r.timeText.mid(r.timeText.indexOf(TextCisDV(24)));
        return out;
    };
    // The plain loop with one worker is the reference for the chunked run with one worker, which
    // in turn is the reference for more workers.
    const Part loop = compute(false, 1);
    ASSERT_NE(loop.exact[0], 16);  // it did widen
    ASSERT_TRUE(loop.steps.startsWith(TextCisDV(24))) << loop.steps.toStdString();
    const Part one = compute(true, 1);
    ASSERT_EQ(one.exact, loop.exact);
    ASSERT_EQ(one.sums.size(), loop.sums.size());
    // Adding up by chunks changes the order of the additions and so the last digits, hence a
    // relative tolerance. A sum of 0 in the loop allows no difference at all.
    for (std::size_t i = 0; i < loop.sums.size(); ++i)
        ASSERT_NEAR(one.sums[i], loop.sums[i], 1e-12 * std::fabs(loop.sums[i])) << i;
    EXPECT_EQ(one.steps, loop.steps);
    // From here the bits are compared, not the values: the chunks are the same for any number of
    // workers, so even the rounding must agree. Comparing with == would let 0.0 pass for -0.0.
    for (const int workers : {2, 8, 13}) {
        SCOPED_TRACE(workers);
        const Part many = compute(true, workers);
        EXPECT_EQ(many.steps, one.steps);
        ASSERT_EQ(many.exact.size(), one.exact.size());
        for (std::size_t i = 0; i < one.exact.size(); ++i)
            ASSERT_EQ(std::bit_cast<std::uint64_t>(many.exact[i]), std::bit_cast<std::uint64_t>(one.exact[i])) << i;
        ASSERT_EQ(many.sums.size(), one.sums.size());
        for (std::size_t i = 0; i < one.sums.size(); ++i)
            ASSERT_EQ(std::bit_cast<std::uint64_t>(many.sums[i]), std::bit_cast<std::uint64_t>(one.sums[i])) << i;
    }

    // A part without classes (a split into more parts than classes) computes nothing and
    // still writes its files, so that the join adds nothing for it.
    for (const bool chunked : {false, true}) {
        SCOPED_TRACE(chunked);
        RunChunked() = chunked;
        RunWorkersSetting() = 2;
        // A last class below the first one (1 to 0) is how an empty part is expressed. It counts
        // as a success in both ways of computing.
        PartWorker worker({QStringLiteral("Beam"), 1, 1, 0, 1, {}});
        EXPECT_EQ(worker.RunAutomatic(), 0) << (messages().empty() ? std::string() : messages()[0].text.toStdString());
        const dividedrun::PartResult r = dividedrun::ReadPartResult(
            dividedrun::PathIn(worker.vFileName()), dividedrun::PathIn(worker.dFileName()), 2);
        EXPECT_EQ(r.pf, 0);
        EXPECT_EQ(r.zone1, 0);
        for (const auto& classes : r.classes)
            for (const double c : classes)
                EXPECT_EQ(c, 0);
    }
}

TEST_F(WorkerTest, AnIncompletePartWritesNoResultFile)
{
    WriteDescription(1, QStringLiteral("Beam.run1"));
    // Result files of an earlier run of the part must not survive a failed one.
    testsupport::writeFile(dividedrun::PathIn(QStringLiteral("D01Beam.out")), "old");
    testsupport::writeFile(dividedrun::PathIn(QStringLiteral("V01Beam.out")), "old");
    // The description can be read, but the test has put no libBeam.so into the library folder, so
    // the run fails only after reading.
    PartWorker worker({QStringLiteral("Beam"), 1, 1, 6, 1, {}});
    EXPECT_EQ(worker.RunAutomatic(), 1);  // the library is not there
    // Saving on request after the failed run must be refused too, and must not bring the files
    // back.
    EXPECT_FALSE(worker.UlozVysl());
    EXPECT_FALSE(QFileInfo::exists(dividedrun::PathIn(QStringLiteral("D01Beam.out"))));
    EXPECT_FALSE(QFileInfo::exists(dividedrun::PathIn(QStringLiteral("V01Beam.out"))));
    ASSERT_GE(messages().size(), 2u);
    EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("libBeam.so")));
    EXPECT_EQ(messages()[1].text, TextCisDV(14));
}

TEST_F(WorkerTest, AnOverlongLibraryPathIsRefusedWithAMessage)
{
    WriteDescription(1, QStringLiteral("Beam.run1"));
    // WriteDescription has just stored the ordinary library name, so the long one is set
    // afterwards and the same description file is written a second time.
    runWindows.record.fileGrid[1][2] = QString(300, QLatin1Char('a')) + QStringLiteral(".so");
    dividedrun::WritePartDescription(dividedrun::PathIn(QStringLiteral("Beam.run1")),
                                     dividedrun::CaptureProject(1, QStringLiteral("Beam")));
    PartWorker worker({QStringLiteral("Beam"), 1, 1, 6, 1, {}});
    EXPECT_FALSE(worker.VypocetCasti());
    ASSERT_EQ(messages().size(), 1u);
    // The message has to state the length limit itself, so the check follows the constant.
    EXPECT_TRUE(messages()[0].text.contains(QString::number(MaxDelkaDLL))) << messages()[0].text.toStdString();
}

// The description names the files the worker removes, writes and loads: in automatic mode
// a name leading out of the divided-run folder (or to the description itself) is refused
// as a damaged description, and the file it names stays as it was.
TEST_F(WorkerTest, AutomaticModeRefusesANameOutsideItsFolderAndTouchesNothingThere)
{
    WriteDescription(1, QStringLiteral("Beam.run1"));
    const QString folder = Project().RunDivPathName;
    const QString above = home->file(QStringLiteral("victim.txt"));  // four folders up
    QDir().mkpath(folder + QStringLiteral("/sub"));
    // The names cover a relative climb, an absolute path, a subfolder, the parent folder itself, a
    // backslash and the description's own name. On Unix a backslash is an ordinary character, so
    // that victim lies directly in the folder. An empty victim means there is no file to compare.
    const struct {
        bool library;  // the name is the library's, else the D-file's
        QString name;
        QString victim;
    } cases[] = {
        {false, QStringLiteral("../../../../victim.txt"), above},
        {false, above, above},
        {false, QStringLiteral("sub/victim.txt"), folder + QStringLiteral("/sub/victim.txt")},
        {false, QStringLiteral(".."), QString()},
        {false, QStringLiteral("sub\\victim.txt"), folder + QStringLiteral("/sub\\victim.txt")},
        {false, QStringLiteral("Beam.run1"), folder + QStringLiteral("/Beam.run1")},
        {true, QStringLiteral("../../../../victim.txt"), above},
        {true, above, above},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        dialogs.asked.clear();
        // Starts from a valid description and spoils just one name, so the refusal can only come
        // from that name.
        dividedrun::PartDescription d = dividedrun::CaptureProject(1, QStringLiteral("Beam"));
        (c.library ? d.library : d.dFiles[0]) = c.name;
        const QString description = dividedrun::PathIn(QStringLiteral("Beam.run1"));
        dividedrun::WritePartDescription(description, d);
        // Where the victim is the description itself, it must not be overwritten with "keep"; its
        // bytes as written are kept for the comparison instead.
        const QByteArray written = testsupport::readFile(description);
        if (!c.victim.isEmpty() && c.victim != description)
            ASSERT_TRUE(testsupport::writeFile(c.victim, "keep"));

        PartWorker worker({QStringLiteral("Beam"), 1, 1, 6, 1, {}});
        EXPECT_EQ(worker.RunAutomatic(), 1);
        if (!c.victim.isEmpty())
            EXPECT_EQ(testsupport::readFile(c.victim), c.victim == description ? written : QByteArray("keep"));
        ASSERT_GE(messages().size(), 1u);
        EXPECT_TRUE(messages()[0].text.startsWith(valuestream::kInvalidPropertyValue)) << messages()[0].text.toStdString();
        // The library path must stay empty after a refusal, also when the spoiled name was the
        // D-file's.
        EXPECT_TRUE(worker.libraryPath().isEmpty());
    }
    // tests/data/hostile/part_description_*_outside.run1: a D-file and a library four
    // folders up, in descriptions of no variable and no model.
    const QString library = home->file(QStringLiteral("outside/evil.so"));
    for (const QString& fixture : {QStringLiteral("removes"), QStringLiteral("loads")}) {
        SCOPED_TRACE(fixture.toStdString());
        dialogs.asked.clear();
        const QString description = dividedrun::PathIn(QStringLiteral("Beam.run1"));
        // QFile::copy does not overwrite, so the description left by the previous round has to go
        // first.
        QFile::remove(description);
        ASSERT_TRUE(QFile::copy(testsupport::dataPath(QStringLiteral("hostile/part_description_%1_outside.run1").arg(fixture)),
                                description));
        // Both files are planted for both fixtures, so each round shows that neither the file to
        // remove nor the library to load was changed.
        ASSERT_TRUE(testsupport::writeFile(above, "keep"));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(library).path()) && testsupport::writeFile(library, "keep"));
        PartWorker worker({QStringLiteral("Beam"), 1, 1, 6, 1, {}});
        EXPECT_EQ(worker.RunAutomatic(), 1);
        EXPECT_EQ(testsupport::readFile(above), QByteArray("keep"));
        EXPECT_EQ(testsupport::readFile(library), QByteArray("keep"));
        ASSERT_GE(messages().size(), 1u);
        EXPECT_TRUE(messages()[0].text.startsWith(valuestream::kInvalidPropertyValue)) << messages()[0].text.toStdString();
    }
}

// A FIFO where the description should be: refused at once with the reason (a writer waits
// on it, so a worker that opened it as a file would read an empty one instead of hanging).
TEST_F(WorkerTest, AFifoAsTheDescriptionIsRefusedAtOnceWithItsReason)
{
    const testsupport::Fifo fifo(dividedrun::PathIn(QStringLiteral("Beam.run1")));
    // Without a FIFO in place the run would fail for a missing description instead, and the test
    // would prove nothing.
    ASSERT_TRUE(fifo.made());
    PartWorker worker({QStringLiteral("Beam"), 1, 1, 6, 1, {}});
    EXPECT_EQ(worker.RunAutomatic(), 1);
    ASSERT_GE(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("Not a regular file (a FIFO)"))) << messages()[0].text.toStdString();
}

// In automatic mode a person who sees the worker answers its questions; unseen, each
// takes its default answer.
TEST(AutomaticModeMessages, ThePersonWhoSeesTheWorkerAnswers)
{
    Dialogs::MessageRequest question;
    question.caption = TextCisDV(2, false);
    question.text = QStringLiteral("Execute time will be probably longer then 24 hours !");
    question.buttons = Dialogs::mbYesNo;
    question.defaultResult = mrYes;

    // With no person attached, the responder returns the question's own default answer.
    ConsoleResponder unseen;
    EXPECT_EQ(unseen.message(question), mrYes);

    Dialogs::ScriptedResponder person;
    // The person answers No where the default is Yes, so the result shows whose answer was taken.
    person.messageAnswers.push_back(mrNo);
    ConsoleResponder seen(&person);
    EXPECT_EQ(seen.message(question), mrNo);
    // The question must reach the person exactly once and with its text unchanged.
    ASSERT_EQ(person.messages().size(), 1u);
    EXPECT_EQ(person.messages()[0].text, question.text);
}

}  // namespace

}  // namespace test_part_worker
