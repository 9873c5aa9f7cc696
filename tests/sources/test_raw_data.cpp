// Raw-data files, their statistics and the binning rule.
#include "sources/RawData.h"

#include "platform/tarvolib/Tarvolib.h"
#include "platform/text/Format.h"

#include "support/Fifo.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::Literals::StringLiterals;
// A named namespace keeps the using-directive out of the files built beside this one.
namespace test_raw_data {
using namespace rawdata;

namespace {

class RawFiles : public ::testing::Test {
protected:
    QString write(const QByteArray& bytes)
    {
        const QString path = dir.filePath(u"data%1.txt"_s.arg(++counter));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QTemporaryDir dir;
    int counter = 0;
    std::unique_ptr<tPoleDat> values = std::make_unique<tPoleDat>();
};

struct ReadCase {
    const char* name;
    QByteArray bytes;
    ReadStatus status;
    int count;
    int badLine;
    const char* badText;
};

class ReadTable : public RawFiles, public ::testing::WithParamInterface<ReadCase> {};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

TEST_P(ReadTable, StatusCountAndBadLine)
{
    const ReadCase& c = GetParam();
    const ReadResult r = ReadValues(write(c.bytes), *values);
    EXPECT_EQ(r.status, c.status);
    if (c.status != ReadStatus::BadLine && c.status != ReadStatus::TooMany)
        EXPECT_EQ(r.count, c.count);
    EXPECT_EQ(r.badLine, c.badLine);
    EXPECT_EQ(r.badText, QString::fromUtf8(c.badText));
}

// A FIFO (a writer waits on it, so a reader that opened it as a file would read an empty
// one instead of hanging) cannot be opened.
TEST_F(RawFiles, AFifoCannotBeOpened)
{
    const testsupport::Fifo fifo(dir.filePath(u"fifo.txt"_s));
    ASSERT_TRUE(fifo.made());
    EXPECT_EQ(ReadValues(dir.filePath(u"fifo.txt"_s), *values).status, ReadStatus::CannotOpen);
}

const ReadCase kReadCases[] = {
    {"comma_is_decimal_point", "1,5\r\n2\r\n-3e2\r\n", ReadStatus::Ok, 3, 0, ""},
    {"only_first_comma_replaced", "1\r\n1,5,3\r\n2\r\n", ReadStatus::BadLine, 0, 2, "1.5,3"},
    {"text_is_refused", "1\r\n2\r\nabc\r\n", ReadStatus::BadLine, 0, 3, "abc"},
    // A long line shows its first 80 characters (it was kept whole: 784 MB for 200 MB).
    {"long_bad_line_shows_its_start", "1\r\n1,012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789x\r\n", ReadStatus::BadLine, 0, 2, "1.012345678901234567890123456789012345678901234567890123456789012345678901234567…"},
    {"empty_lines_carry_no_value", "1\r\n\r\n  \r\n2\r\n3", ReadStatus::Ok, 3, 0, ""},
    {"lf_line_ends", "1\n2\n3\n4\n", ReadStatus::Ok, 4, 0, ""},
    {"two_values_are_too_few", "1\r\n2\r\n", ReadStatus::TooFew, 2, 0, ""},
    {"three_values_suffice", "1\r\n2\r\n4\r\n", ReadStatus::Ok, 3, 0, ""},
    {"equal_values_have_no_spread", "5\r\n5\r\n5\r\n", ReadStatus::NoSpread, 3, 0, ""},
};

INSTANTIATE_TEST_SUITE_P(Files, ReadTable, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RawFiles, ValuesAreReadInFileOrder)
{
    ASSERT_EQ(ReadValues(write("1,5\r\n2\r\n-3e2\r\n"), *values).status, ReadStatus::Ok);
    EXPECT_DOUBLE_EQ((*values)[1], 1.5);
    EXPECT_DOUBLE_EQ((*values)[3], -300.0);
}

// Every line is heard as it is read, an empty one too (a progress bar follows them).
TEST_F(RawFiles, EveryLineIsReportedAsItIsRead)
{
    std::vector<int> heard;
    ASSERT_EQ(ReadValues(write("1\r\n\r\n2\r\n3"), *values, [&](int line) { heard.push_back(line); }).status,
              ReadStatus::Ok);
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(RawFiles, AtMostHalfAMillionValues)
{
    QByteArray exact;
    exact.reserve(MaxDat * 3);
    for (int i = 0; i < MaxDat; ++i)
        exact += (i % 2 ? "1\r\n" : "2\r\n");
    EXPECT_EQ(ReadValues(write(exact), *values).status, ReadStatus::Ok);
    EXPECT_EQ(ReadValues(write(exact + "3\r\n"), *values).status, ReadStatus::TooMany);
}

TEST_F(RawFiles, ALineOfAMegabyteIsShownByItsStart)
{
    // tests/data/hostile/raw_data_line_of_1_mb.txt: its third line was kept whole for the
    // message (784 MB for a line of 200 MB).
    const ReadResult r = ReadValues(testsupport::dataPath(u"hostile/raw_data_line_of_1_mb.txt"_s), *values);
    EXPECT_EQ(r.status, ReadStatus::BadLine);
    EXPECT_EQ(r.badLine, 3);
    EXPECT_EQ(r.badText, u"1."_s + QString(78, u'x') + u"…"_s);
}

TEST_F(RawFiles, MissingFileCannotBeOpened)
{
    EXPECT_EQ(ReadValues(dir.filePath(u"none.txt"_s), *values).status, ReadStatus::CannotOpen);
}

TEST_F(RawFiles, WritingPutsZeroForEmptyLinesAndKeepsOldFileOnBadLine)
{
    const QString path = dir.filePath(u"out.txt"_s);
    EXPECT_EQ(WriteValues(path, {u"1,5"_s, QString(), u"2"_s}), 0);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("1,5\r\n0\r\n2\r\n"));
    f.close();
    EXPECT_EQ(WriteValues(path, {u"7"_s, u"x1"_s}), 2);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("1,5\r\n0\r\n2\r\n"));
}

TEST(RawFilesFullDisk, AFullDiskKeepsTheOldFileAndReportsFailure)
{
    testsupport::FullDisk disk;
    const QString path = disk.file(u"out.txt"_s);
    ASSERT_TRUE(testsupport::writeFile(path, "1\r\n"));
    disk.fill();
    EXPECT_EQ(WriteValues(path, {u"1,5"_s, QString(), u"2"_s}), -1);
    EXPECT_EQ(testsupport::readFile(path), QByteArray("1\r\n"));
}

TEST(RawStats, TwoPassVarianceStaysExactFarFromZero)
{
    auto v = std::make_unique<tPoleDat>();
    (*v)[1] = 1e12 + 1;
    (*v)[2] = 1e12 + 2;
    (*v)[3] = 1e12 + 3;
    const Stats s = ComputeStats(*v, 3);
    EXPECT_NEAR(double(s.variance), 1.0, 1e-12);
    EXPECT_NEAR(double(s.sigma), 1.0, 1e-12);
    EXPECT_NEAR(double(s.skewness), 0.0, 1e-12);
}

TEST(RawStats, SkewnessAndKurtosisByHand)
{
    // Values 1, 2, 3, 10: mean 4, deviations -3 -2 -1 6; sum of squares 50, sample variance
    // 50/3; sum of cubes 180; sum of fourth powers 1394.
    auto v = std::make_unique<tPoleDat>();
    const double x[] = {1, 2, 3, 10};
    for (int i = 0; i < 4; ++i)
        (*v)[i + 1] = x[i];
    const Stats s = ComputeStats(*v, 4);
    EXPECT_NEAR(double(s.mean), 4.0, 1e-15);
    EXPECT_NEAR(double(s.variance), 50.0 / 3, 1e-12);
    EXPECT_NEAR(double(s.skewness), 180.0 / std::pow(50.0 / 3, 1.5) / 4, 1e-12);
    EXPECT_NEAR(double(s.kurtosis), (1394.0 / 4) / (12.5 * 12.5) - 3, 1e-12);
}

TEST(RawBinning, HalfToEvenOnClassBoundaries)
{
    // Min 0, Max 10, 10 classes of width 1: class k = round(x - 0.5) + 1, ties to even.
    auto v = std::make_unique<tPoleDat>();
    const double x[] = {0, 0.5, 1.0, 2.0, 3.5, 9.99, 10, 12};
    for (int i = 0; i < 8; ++i)
        (*v)[i + 1] = x[i];
    tPoleP h;
    const double dx = Bin(*v, 8, 10, 0, 10, h);
    EXPECT_DOUBLE_EQ(dx, 1.0);
    // By hand: 0, 0.5 and 1.0 in class 1; 2.0 in class 3; 3.5 in class 4; 9.99, 10 and 12
    // (above Max) in class 10.
    const double expected[11] = {0, 3, 0, 1, 1, 0, 0, 0, 0, 0, 3};
    for (int k = 1; k <= 10; ++k)
        EXPECT_DOUBLE_EQ(h[k], expected[k] / 8) << "class " << k;
    EXPECT_DOUBLE_EQ(h[11], 0.0);
}

TEST(RawBinning, ValuesBelowMinCountInTheFirstClass)
{
    auto v = std::make_unique<tPoleDat>();
    (*v)[1] = -5;
    (*v)[2] = 1;
    (*v)[3] = 2;
    tPoleP h;
    Bin(*v, 3, 2, 0, 2, h);
    EXPECT_DOUBLE_EQ(h[1], 2.0 / 3);  // -5 below Min, and 1 on the boundary (0.5 rounds to 0)
    EXPECT_DOUBLE_EQ(h[1] + h[2], 1.0);
}

TEST(RawAdvice, SturgesRoundsToNearest)
{
    EXPECT_EQ(SturgesClasses(1000), 11);  // 3.3·3 + 1 = 10.9
    EXPECT_EQ(SturgesClasses(8), 4);      // 3.3·0.903 + 1 = 3.98
    EXPECT_EQ(SturgesClasses(100), 8);    // 7.6
}

TEST(RawListing, ValueAndZeroPaddedIndex)
{
    EXPECT_EQ(ListingLine(0.5, 1), StrNaCarku(0.5) + u"  |  000001"_s);
    EXPECT_EQ(ListingLine(12.5, 123456), u"12.50000  |  123456"_s);
    EXPECT_EQ(ListingLine(3, 99999), u"3.00000  |  099999"_s);
}

}  // namespace

namespace {

TEST(RawMirror, TheFitsMedianAgainstTheDataMean)
{
    struct Case {
        double fitMedian, dataMean;
        bool mirror;
    } cases[] = {
        {3, 7, true},   // fit leans left, data lean right
        {7, 3, true},
        {3, 4, false},  // both left of the middle 5
        {7, 6, false},
        {5, 8, false},  // a fit centred on the middle is left alone
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShouldMirror(c.fitMedian, c.dataMean, 5), c.mirror) << c.fitMedian << " " << c.dataMean;
}

}  // namespace

}  // namespace test_raw_data
