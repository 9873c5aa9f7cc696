// Histogram file writer: the exact lines, integer frequencies, the failure-detail twin,
// the save command's dialogs, and a written file read back by the project's reader.
#include "ui/HistogramFileWriter.h"

#include "core/Catalogue.h"
#include "core/HistogramReader.h"
#include "core/ProjectData.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ModalResults.h"
#include "tests/support/TestSupport.h"
#include "ui/ResultAssessment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Chart buffers as the writer reads them: both arrays are used from index 1, and `para` holds the
// class count at 1, the first and last class centres at 2 and 3, the class width at 5 and the
// total at 6. Entries left unset are zero.
struct DisBuffer {
    tPoleP p{};
    tPolePP para{};
};

// Builds evenly spaced classes from the first centre `c1` and the width `w`. The last centre is
// derived: centre 10, width 2 and five probabilities give 10 + 4 * 2 = 18.
DisBuffer MakeDisBuffer(double c1, double w, const std::vector<double>& probs, double total)
{
    DisBuffer b;
    for (int i = 1; i <= int(probs.size()); ++i)
        b.p[i] = probs[i - 1];
    b.para[1] = double(probs.size());
    b.para[2] = c1;
    b.para[3] = c1 + (int(probs.size()) - 1) * w;
    b.para[5] = w;
    b.para[6] = total;
    return b;
}

// Works on its own copy of the text, so that a number text with padding can be compared with the
// unpadded one in the file.
QString NoBlanks(QString s) { return s.remove(u' '); }

TEST(DisWriter, LinesOfADiscreteAndAPureHistogram)
{
    // For the discrete type Min and Max lie half a class width outside the outer centres: 1 - 0.5
    // = 0.5 and 3 + 0.5 = 3.5. Each frequency is probability times total, so 0.25 * 1000 = 250.
    const DisBuffer b = MakeDisBuffer(1, 1, {0.25, 0.5, 0.25}, 1000);
    const QStringList discrete =
        HistogramFileLines(ChartHistogramContent(b.p, b.para, false, QStringLiteral("h.dis")));
    const QStringList expected = {
        "[Description]", "Identification=h.dis", "Type=Discrete", "Form=Frequency", "",
        "[Parameters]", "Min=" + NoBlanks(StrNaCarku(0.5)), "Max=" + NoBlanks(StrNaCarku(3.5)),
        "Bins=3", "Total=1000", "", "[Bins]", "250", "500", "250",
    };
    EXPECT_EQ(discrete, expected);

    // The classes of the pure type are points, so Min and Max are the outer centres themselves, 1
    // and 3.
    const QStringList pure =
        HistogramFileLines(ChartHistogramContent(b.p, b.para, true, QStringLiteral("h.dis")));
    EXPECT_EQ(pure[2], QStringLiteral("Type=Pure Discrete"));
    EXPECT_EQ(pure[6], "Min=" + NoBlanks(StrNaCarku(1)));
    EXPECT_EQ(pure[7], "Max=" + NoBlanks(StrNaCarku(3)));
}

TEST(DisWriter, EveryLineEndsWithCrLf)
{
    const DisBuffer b = MakeDisBuffer(1, 1, {0.25, 0.5, 0.25}, 1000);
    const QByteArray bytes =
        HistogramFileBytes(ChartHistogramContent(b.p, b.para, false, QStringLiteral("h.dis")));
    EXPECT_TRUE(bytes.startsWith("[Description]\r\nIdentification=h.dis\r\n"));
    EXPECT_TRUE(bytes.endsWith("\r\n250\r\n500\r\n250\r\n"));
    // Twelve lines up to and including [Bins] plus three frequencies make 15. The equal counts
    // show that no line feed stands without its carriage return.
    EXPECT_EQ(bytes.count("\r\n"), 15);
    EXPECT_EQ(bytes.count('\n'), 15);
}

TEST(DisWriter, ScaledFrequencies)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Products are rounded half to even (2.5 gives 2, 3.5 gives 4). A total of 1e19 exceeds the
    // 64-bit integer limit of about 9.2e18 and is divided by ten, although 0.5 * 1e19 would fit:
    // the total decides, not the product. 1e20 needs two divisions and also ends at 1e18.
    const struct {
        const char* name;
        std::vector<double> probs;
        double total;
        std::vector<std::int64_t> freq;
    } cases[] = {
        {"plain", {0.25, 0.5, 0.25}, 1000, {250, 500, 250}},
        {"halves to even", {2.5, 3.5, 0.5, 1.5, 4.5}, 1, {2, 4, 0, 2, 4}},
        {"total too large is divided by ten", {0.5, 0.5}, 1e19, {500000000000000000, 500000000000000000}},
        {"twice divided", {0.5, 0.5}, 1e20, {500000000000000000, 500000000000000000}},
        {"non-finite probability counts as 0", {0.5, nan, 0.5}, 10, {5, 0, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ScaledFrequencies(c.probs, c.total), c.freq);
    }
}

TEST(DisWriter, NegativeFrequenciesAreLeftOut)
{
    HistogramFileContent c;
    c.identification = QStringLiteral("x.dis");
    c.minText = QStringLiteral("0");
    c.maxText = QStringLiteral("3");
    // The middle class gives -0.1 * 10 = -1 and is dropped, so Bins is 2 and Total is 5 + 5 = 10
    // rather than 9.
    c.probs = {0.5, -0.1, 0.5};
    c.total = 10;
    const QStringList lines = HistogramFileLines(c);
    EXPECT_EQ(lines[8], QStringLiteral("Bins=2"));
    EXPECT_EQ(lines[9], QStringLiteral("Total=10"));
    EXPECT_EQ(lines.mid(12), (QStringList{"5", "5"}));
}

TEST(DisWriter, FailureDetailTwinLeavesTheChartBufferAlone)
{
    ResetProjectData();
    // Six classes centred at -2.5 .. 2.5; limit 0.25 falls in the class centred at 0.5.
    const DisBuffer b = MakeDisBuffer(-2.5, 1, std::vector<double>(6, 0.125), 800);
    AssessmentInput in;
    in.p = &b.p;
    in.para = &b.para;
    in.limit = 0.25;
    in.discrete = true;
    // FailureClassProbability is passed neither the limit nor the class geometry, so the
    // assessment must be stored before it is called.
    LastAssessment() = NajdiPoruchu(in, true);
    const tPoleP before = b.p;

    const double last = FailureClassProbability(b.p, false);
    // The class centred at 0.5 spans 0 to 1, so the limit 0.25 takes a quarter of its probability,
    // 0.03125. Times 800 this is the last frequency, 25.
    EXPECT_NEAR(last, 0.125 * 0.25, 1e-12);
    const QStringList lines = HistogramFileLines(
        FailureDetailContent(b.p, b.para, false, 4, last, QStringLiteral("f.dis")));
    // Max is the upper bound of the fourth class, not the limit. Total is the sum of the written
    // frequencies, 3 * 100 + 25 = 325, not the chart's 800.
    EXPECT_EQ(lines[6], QStringLiteral("Min=-3.00000"));
    EXPECT_EQ(lines[7], QStringLiteral("Max=1.00000"));
    EXPECT_EQ(lines.mid(12), (QStringList{"100", "100", "100", "25"}));
    EXPECT_EQ(lines[9], QStringLiteral("Total=325"));
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(b.p[i], before[i]) << i;

    // Point classes: the whole probability of the last failure class, Max on its point.
    EXPECT_DOUBLE_EQ(FailureClassProbability(b.p, true), 0.125);
    const QStringList pure = HistogramFileLines(
        FailureDetailContent(b.p, b.para, true, 4, 0.125, QStringLiteral("f.dis")));
    EXPECT_EQ(pure[6], QStringLiteral("Min=-2.50000"));
    EXPECT_EQ(pure[7], QStringLiteral("Max=0.50000"));
}

TEST(DisWriter, AFullDiskKeepsTheOldFileAndReportsFailure)
{
    testsupport::FullDisk disk;
    const QString path = disk.file(QStringLiteral("h.dis"));
    ASSERT_TRUE(testsupport::writeFile(path, "old"));
    disk.fill();
    // Two sizes are tried because small content may sit in a write buffer and fail only when it is
    // flushed, while a larger block can fail in the write itself.
    EXPECT_FALSE(WriteHistogramFile(path, QByteArray(5000, 'n')));
    EXPECT_FALSE(WriteHistogramFile(path, QByteArray("small")));
    EXPECT_EQ(testsupport::readFile(path), QByteArray("old"));
}

// `guard` is declared after `dialogs` and is therefore destroyed first, so the responder outlives
// its installation.
class DisSaveCommand : public testing::Test {
protected:
    void SetUp() override
    {
        ResetProjectData();
        Project().HisPathNameHelp = home.path();
        // Every probability times 5000 is a whole number (500, 1000, 1500, 1250, 750), so rounding
        // to integer frequencies loses nothing when the file is read back.
        const DisBuffer b = MakeDisBuffer(10, 2, {0.1, 0.2, 0.3, 0.25, 0.15}, 5000);
        Project().PoleGraf = b.p;
        Project().PoleParaGraf = b.para;
        dialogs.defaultMessageAnswer = mrOk;
    }
    void TearDown() override { QDir::setCurrent(QDir::tempPath()); }

    testsupport::TempHome home;
    Dialogs::ScriptedResponder dialogs;
    Dialogs::ResponderGuard guard{&dialogs};
};

TEST_F(DisSaveCommand, WrittenFileReadsBackIntoTheSameHistogram)
{
    const QString path = home.file(QStringLiteral("result.dis"));
    dialogs.fileAnswers.push_back({true, path, {}, 1});
    ASSERT_TRUE(UlozHistClick());
    EXPECT_EQ(Project().FileName1, QStringLiteral("result.dis"));
    EXPECT_TRUE(testsupport::readFile(path).contains("Identification=result.dis\r\n"));

    ProjectData& P = Project();
    P.AktRowP = 1;
    P.PoleProm[1][1] = QStringLiteral("X");
    // Saving left the bare file name here; the reader is given the full path instead. It fills the
    // row chosen by `AktRowP`, hence the index 1 below.
    P.FileName1 = path;
    OpenSoubor();
    ASSERT_TRUE(P.NeniChybaDat) << (dialogs.messages().empty() ? QString() : dialogs.messages()[0].text).toStdString();
    EXPECT_EQ(PocetTrid(P.PolePara[1]), 5);
    // The file holds only Min, Max and Bins, so the reader has to work out the centres 10 and 18
    // and the width 2 from them.
    EXPECT_NEAR(P.PolePara[1][2], 10, 1e-9);
    EXPECT_NEAR(P.PolePara[1][3], 18, 1e-9);
    EXPECT_NEAR(P.PolePara[1][5], 2, 1e-9);
    for (int i = 1; i <= 5; ++i)
        EXPECT_NEAR(P.PoleHist[1][i], P.PoleGraf[i], 1e-12) << i;
}

TEST_F(DisSaveCommand, ExistingFileKeptWhenOverwriteIsRefused)
{
    const QString path = home.file(QStringLiteral("keep.dis"));
    ASSERT_TRUE(testsupport::writeFile(path, "old"));
    dialogs.fileAnswers.push_back({true, path, {}, 1});
    // This queued answer is for the overwrite question; without it the fixture's default, mrOk,
    // would apply.
    dialogs.messageAnswers.push_back(mrNo);
    QDir::setCurrent(QDir::tempPath());
    EXPECT_FALSE(UlozHistClick());
    EXPECT_EQ(testsupport::readFile(path), QByteArray("old"));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages()[0].text.contains(path));
    // The refusal ends the command at once: the folder is not set back to the start folder.
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(QDir::tempPath()).canonicalPath());
}

TEST_F(DisSaveCommand, CancelledDialogWritesNothing)
{
    dialogs.fileAnswers.push_back({false, {}, {}, 1});
    EXPECT_FALSE(UlozHistClick());
    EXPECT_TRUE(QDir(home.path()).entryList(QStringList{"*.dis"}).isEmpty());
}

TEST_F(DisSaveCommand, UnwritableTargetIsReported)
{
    const QString path = home.file(QStringLiteral("missing/folder/x.dis"));
    dialogs.fileAnswers.push_back({true, path, {}, 1});
    EXPECT_FALSE(UlozHistClick());
    // The target's folder does not exist and is not created, so opening fails with ENOENT. Exactly
    // one message may appear.
    ASSERT_EQ(dialogs.messages().size(), 1u);
    // The file's name, then why it could not be written.
    EXPECT_EQ(dialogs.messages()[0].text, TextCisAndName(88, QStringLiteral("x.dis")) + QStringLiteral("\r\n\r\n") +
                                              QString::fromLocal8Bit(std::strerror(ENOENT)));
}

}  // namespace
