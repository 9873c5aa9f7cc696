// The zip layer, the workbook written cell by cell and read back (by our reader always,
// by LibreOffice's headless conversion where it is installed), the empty text document,
// and the hand-over's file and open call.
#include "platform/office/Office.h"
#include "platform/office/Spreadsheet.h"
#include "platform/office/Zip.h"
#include "platform/shell/Shell.h"

#include "support/OfficeConversion.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using office::SheetCells;
using office::ZipEntry;

namespace {

TEST(Zip, EntriesSurviveARoundTrip)
{
    QByteArray big;
    // The numbers 0 to 16 repeat, 41 bytes a round with their blanks, 12058 bytes in all. Such
    // regular data deflates so well that the whole archive, headers included, must stay below that
    // size.
    for (int i = 0; i < 5000; ++i)
        big += QByteArray::number(i % 17) + ' ';
    // The last member asks for an entry to be stored without compression. The list also covers an
    // entry with no data and a name outside ASCII.
    const std::vector<ZipEntry> in = {
        {u"mimetype"_s, "application/x-test", true},
        {u"a/b.xml"_s, big, false},
        {u"empty"_s, QByteArray(), false},
        {u"čeština.txt"_s, "ž", false},
    };
    const QByteArray archive = office::ZipArchive(in);
    EXPECT_LT(archive.size(), big.size()) << "the big entry is deflated";
    // The stored first entry sits right after its 30-byte header, as ODF readers expect.
    EXPECT_EQ(archive.mid(30 + 8, 18), QByteArray("application/x-test"));

    std::vector<ZipEntry> out;
    ASSERT_TRUE(office::UnzipArchive(archive, out));
    // Stops the test when the counts differ, because the loop below indexes both lists with the
    // same i.
    ASSERT_EQ(out.size(), in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        EXPECT_EQ(out[i].name, in[i].name);
        EXPECT_EQ(out[i].data, in[i].data) << i;
    }
}

// Python's zipfile checks the archive independently of our own reader: testzip returns None only
// when each entry's checksum matches, and the sheet's XML is then printed so that the text can be
// looked for.
TEST(Zip, AnotherReaderAcceptsTheArchive)
{
    const QString python = QStandardPaths::findExecutable(u"python3"_s);
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath(u"w.xlsx"_s);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    SheetCells cells;
    cells.Set(2, 3, u"Četnost"_s);
    f.write(office::XlsxWorkbook(u"Histogram"_s, cells));
    // Closed before python starts, so that the buffered bytes are on disk when it opens the path.
    f.close();
    QProcess p;
    p.start(python, {u"-c"_s,
                     u"import sys,zipfile\n"
                     "z=zipfile.ZipFile(sys.argv[1])\n"
                     "assert z.testzip() is None\n"
                     "sys.stdout.write(z.read('xl/worksheets/sheet1.xml').decode('utf-8'))"_s,
                     path});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(u"Četnost"_s));
}

// Each case damages a different part of the archive, and UnzipArchive must return false for it.
TEST(Zip, DamagedArchivesAreRefused)
{
    const QByteArray good = office::ZipArchive({{u"x.xml"_s, QByteArray(2000, 'x'), false}});
    const struct {
        const char* name;
        QByteArray data;
    } cases[] = {
        {"empty", QByteArray()},
        {"not a zip", QByteArray(100, 'z')},
        {"cut in the middle", good.left(good.size() / 2)},
        {"payload changed", [&] {
             // The header takes 30 bytes and the name "x.xml" 5, so the data starts at offset 35
             // and byte 40 lies inside it. The headers stay intact; only the content is wrong.
             QByteArray d = good;
             d[40] = char(d[40] ^ 0x55);
             return d;
         }()},
        {"central offset past the end", [&] {
             QByteArray d = good;
             // Without a comment the end record is the last 22 bytes, and the central directory's
             // offset is at byte 16 of it, low byte first. Two bytes of 0xff make it at least
             // 65535, far past the end of this small archive.
             const qsizetype end = d.size() - 22;
             d[end + 16] = char(0xff);
             d[end + 17] = char(0xff);
             return d;
         }()},
    };
    for (const auto& c : cases) {
        std::vector<ZipEntry> out;
        EXPECT_FALSE(office::UnzipArchive(c.data, out)) << c.name;
    }
}

TEST(Spreadsheet, CellReferences)
{
    // Columns count from 1 in letters without a zero: 26 is Z, 27 is AA, 52 is 1 * 26 + 26 and so
    // AZ, and 703 is 676 + 26 + 1, the first with three letters.
    const struct {
        int row, col;
        const char* ref;
    } cases[] = {{1, 1, "A1"}, {17, 5, "E17"}, {3, 26, "Z3"}, {2, 27, "AA2"}, {9, 52, "AZ9"},
                 {1, 703, "AAA1"}};
    for (const auto& c : cases)
        EXPECT_EQ(office::CellReference(c.row, c.col), QString::fromLatin1(c.ref));
}

// Shared by the round trip, LibreOffice and hand-over tests, which rely on its positions and on
// row 20 being the last. It mixes blanks around texts and numbers, an exponent, non-ASCII letters
// and characters that XML must escape.
SheetCells SampleCells()
{
    SheetCells s;
    s.Set(1, 1, u"  Ormeta : Popis  (Porucha     )"_s);
    s.Set(3, 1, u"Min                              "_s);
    s.Set(3, 2, u"  -2.50000"_s);
    s.Set(16, 3, u" Pravděpodobnost P(x)"_s);
    s.Set(17, 5, u"0"_s);
    s.Set(18, 3, u"1E-7"_s);
    s.Set(19, 2, u"<&> \"quoted\""_s);
    s.Set(20, 2, u"1,5"_s);  // a decimal comma stays text
    return s;
}

TEST(Spreadsheet, WorkbookReadsBackCellByCell)
{
    const SheetCells in = SampleCells();
    SheetCells out;
    QString sheet;
    ASSERT_TRUE(office::ReadXlsxCells(office::XlsxWorkbook(u"Histogram"_s, in), out, &sheet));
    EXPECT_EQ(sheet, u"Histogram"_s);
    // Equal counts rule out extra cells, which the loop over the input's cells would not notice.
    EXPECT_EQ(out.Cells().size(), in.Cells().size());
    for (const auto& [at, text] : in.Cells()) {
        // Number cells keep their text without the blanks around it.
        const QString expected = text == u"  -2.50000"_s ? u"-2.50000"_s : text;
        EXPECT_EQ(out.Get(at.first, at.second), expected) << at.first << "," << at.second;
    }
    // This is the number of the last used row, not how many rows have cells: the sample fills only
    // seven.
    EXPECT_EQ(out.RowCount(), 20);
}

// Looks at the sheet's raw XML, since reading the cells back gives text for both kinds. If the
// sheet's entry were absent, the array would stay empty and both checks would fail.
TEST(Spreadsheet, NumbersBecomeNumberCellsAndTextsStrings)
{
    SheetCells in;
    in.Set(1, 1, u"12.5"_s);
    in.Set(1, 2, u"abc"_s);
    std::vector<ZipEntry> entries;
    ASSERT_TRUE(office::UnzipArchive(office::XlsxWorkbook(u"S"_s, in), entries));
    QByteArray sheet;
    for (const ZipEntry& e : entries)
        if (e.name == u"xl/worksheets/sheet1.xml"_s)
            sheet = e.data;
    EXPECT_TRUE(sheet.contains(R"(<c r="A1"><v>12.5</v></c>)")) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(R"(<c r="B1" t="inlineStr">)"));
}

TEST(Spreadsheet, ReaderTakesSharedStrings)
{
    // What a spreadsheet program writes: strings in a shared table, referenced by index.
    const QByteArray sheet =
        R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
        R"(<sheetData><row r="2"><c r="B2" t="s"><v>1</v></c><c r="C2"><v>0.5</v></c></row>)"
        R"(<row r="3"><c r="A3" t="s"><v>1</v></c><c r="B3" t="s"><v>3</v></c></row></sheetData></worksheet>)";
    // Indexes count from 0, so 1 is the second item, whose two formatted runs must be joined to
    // "second", and 3 is "fourth".
    const QByteArray strings =
        R"(<?xml version="1.0"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
        R"(<si><t>first</t></si><si><r><t>sec</t></r><r><t>ond</t></r></si><si><t>third</t></si>)"
        R"(<si><t>fourth</t></si><si><t>never shown</t></si></sst>)";
    // Index 7 in a table of five strings, where the last valid index is 4.
    const QByteArray bad =
        R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
        R"(<sheetData><row r="1"><c r="A1" t="s"><v>7</v></c></row></sheetData></worksheet>)";
    SheetCells out;
    ASSERT_TRUE(office::ReadXlsxCells(
        office::ZipArchive({{u"xl/worksheets/sheet1.xml"_s, sheet},
                            {u"xl/workbook.xml"_s, "<workbook/>"},
                            {u"xl/sharedStrings.xml"_s, strings}}),
        out));
    EXPECT_EQ(out.Get(2, 2), u"second"_s);
    EXPECT_EQ(out.Get(2, 3), u"0.5"_s);
    // One string shown by two cells, and strings no cell shows passed over.
    EXPECT_EQ(out.Get(3, 1), u"second"_s);
    EXPECT_EQ(out.Get(3, 2), u"fourth"_s);
    EXPECT_FALSE(office::ReadXlsxCells(
        office::ZipArchive({{u"xl/worksheets/sheet1.xml"_s, bad},
                            {u"xl/workbook.xml"_s, "<workbook/>"},
                            {u"xl/sharedStrings.xml"_s, strings}}),
        out))
        << "a shared-string index outside the table";
    EXPECT_FALSE(office::ReadXlsxCells("not a workbook", out));
}

TEST(Spreadsheet, LibreOfficeReadsTheWorkbook)
{
    const QString unusable = testsupport::OfficeUnusableFor(u"xlsx"_s, u"csv"_s);
    if (!unusable.isEmpty())
        GTEST_SKIP() << unusable.toStdString();
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(u"t.xlsx"_s);
    QFile f(xlsx);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(office::XlsxWorkbook(u"Histogram"_s, SampleCells()));
    f.close();
    QString log;
    // In UTF-8: LibreOffice writes its default Western character set otherwise.
    const QString converted =
        testsupport::OfficeConvert(xlsx, u"csv:Text - txt - csv (StarCalc):44,34,76"_s, dir.path(), &log);
    ASSERT_FALSE(converted.isEmpty()) << "LibreOffice converts its own workbook but not ours: " << log.toStdString();
    QFile csv(converted);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The list counts from 0 while cells count from 1, so cell row 16 is rows[15].
    const QStringList rows = QString::fromUtf8(csv.readAll()).split(u'\n');
    ASSERT_GE(rows.size(), 20);
    EXPECT_TRUE(rows[0].startsWith(u"  Ormeta : Popis"_s)) << rows[0].toStdString();
    EXPECT_TRUE(rows[2].startsWith(u"Min"_s));
    // The cell was given as "-2.50000"; looking for "-2.5" leaves open how many zeros are
    // exported.
    EXPECT_TRUE(rows[2].contains(u"-2.5"_s));
    EXPECT_TRUE(rows[15].contains(u"Pravděpodobnost P(x)"_s));
}

// OpenDocument wants the mimetype entry first and uncompressed, so that the file type can be read
// at a fixed place without unpacking.
TEST(TextDocument, IsAnOpenDocumentPackage)
{
    std::vector<ZipEntry> entries;
    ASSERT_TRUE(office::UnzipArchive(office::EmptyTextDocument(), entries));
    ASSERT_GE(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, u"mimetype"_s);
    EXPECT_TRUE(entries[0].stored);
    EXPECT_EQ(entries[0].data, QByteArray("application/vnd.oasis.opendocument.text"));
}

// Each test writes below a temporary directory of its own. The "office" folder in it is not
// created here, so the hand-over has to make it; TearDown restores the default before dir is
// removed.
class HandOverFolder : public testing::Test {
protected:
    void SetUp() override { office::SetHandOverFolder(dir.filePath(u"office"_s)); }
    void TearDown() override { office::SetHandOverFolder(QString()); }
    QTemporaryDir dir;
    // Tests read in calls what was to be opened, and set result to false to make opening fail.
    Shell::ShellRecorder shell;
};

TEST_F(HandOverFolder, WorkbookWrittenThenOpened)
{
    QString path;
    EXPECT_EQ(office::OpenInSpreadsheet(u"Popis histogramu"_s, u"Histogram"_s, SampleCells(), &path),
              office::HandOver::Opened);
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0].kind, Shell::ShellCall::OpenDocument);
    EXPECT_EQ(shell.calls[0].program, path);
    EXPECT_TRUE(path.endsWith(u".xlsx"_s));
    // The title passed in has a blank, which must not reach the file name.
    EXPECT_FALSE(QFileInfo(path).fileName().contains(u' '));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    SheetCells back;
    ASSERT_TRUE(office::ReadXlsxCells(f.readAll(), back));
    EXPECT_EQ(back.Get(16, 3), u" Pravděpodobnost P(x)"_s);

    // A second hand-over in the same second gets a name of its own.
    QString second;
    office::OpenInSpreadsheet(u"Popis histogramu"_s, u"Histogram"_s, SampleCells(), &second);
    EXPECT_NE(second, path);
}

// The file is written before the opening is tried, so it exists and its path is reported even when
// nothing can open it.
TEST_F(HandOverFolder, NoApplicationIsReportedAfterWriting)
{
    shell.result = false;
    QString path;
    EXPECT_EQ(office::OpenNewTextDocument(&path), office::HandOver::NoApplication);
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_TRUE(path.endsWith(u".odt"_s));
}

TEST_F(HandOverFolder, UnwritableFolderIsReported)
{
    // A plain file stands where a folder would be needed, so "file/sub" cannot be created,
    // whatever rights the user running the test has.
    QFile blocker(dir.filePath(u"file"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    office::SetHandOverFolder(dir.filePath(u"file/sub"_s));
    EXPECT_EQ(office::OpenNewTextDocument(), office::HandOver::WriteFailed);
    // After a failed write there is nothing to open, so the shell must not be called.
    EXPECT_TRUE(shell.calls.empty());
}

}  // namespace
