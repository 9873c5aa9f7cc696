// Workbooks from outside: a zip directory that claims more than its entries hold, and
// .xls files, which are read by the reader program in a process of its own, so that a
// file that makes the workbook library fail (or a reader that dies) ends only that
// process. The fixtures are in tests/data/hostile (README.md there).
#include "platform/office/Spreadsheet.h"
#include "platform/office/Workbook.h"
#include "platform/office/Zip.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <string>
#include <vector>

#include <sys/resource.h>

using namespace Qt::StringLiterals;
using office::SheetCells;
using office::ZipEntry;

namespace {

QString ReaderProgram()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(u"../bin/OrmetaXls"_s);
}

// Sets the .xls reader for one test and goes back to the default after it.
struct ReaderGuard {
    explicit ReaderGuard(const QString& program) { office::SetXlsReaderProgram(program); }
    ~ReaderGuard() { office::SetXlsReaderProgram(QString()); }
};

// A damaged workbook of tests/data/hostile and the reason its refusal must give.
struct RefusedFixture {
    const char16_t* fixture;
    const char16_t* reason;
};

// Each fixture is refused naming the file and the reason, and leaves no sheet behind.
void ExpectRefusedWithTheirReasons(std::initializer_list<RefusedFixture> cases)
{
    for (const auto& c : cases) {
        const QString name = QString::fromUtf16(c.fixture);
        office::Workbook book;
        const QString error = book.Open(testsupport::dataPath(u"hostile/"_s + name));
        EXPECT_TRUE(error.contains(name)) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf16(c.reason))) << error.toStdString();
        EXPECT_TRUE(book.SheetNames().isEmpty()) << name.toStdString();
    }
}

// The little-endian 32-bit field at `at`.
void Put32(QByteArray& bytes, qsizetype at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((v >> (8 * i)) & 0xFF);
}

// 141 bytes whose directory says the one entry unpacks to 4 GB: refused without that
// much ever being asked for (it used to be allocated and zero-filled: 4.2 GB, 66 s).
TEST(WorkbookLimits, AZipEntryClaimingGigabytesIsRefused)
{
    const QString path = testsupport::dataPath(u"hostile/entry_claims_4gb.xlsx"_s);
    std::vector<ZipEntry> entries;
    EXPECT_FALSE(office::UnzipArchive(testsupport::readFile(path), entries));
    office::Workbook book;
    EXPECT_FALSE(book.Open(path).isEmpty());
    EXPECT_TRUE(book.SheetNames().isEmpty());
}

// An entry must unpack to exactly the size its directory gives.
TEST(WorkbookLimits, AnEntryOfAnotherSizeThanItsDirectorySaysIsRefused)
{
    QByteArray text;
    for (int i = 0; i < 2000; ++i)
        text += "cell " + QByteArray::number(i) + '\n';
    const QByteArray archive = office::ZipArchive({{u"a.xml"_s, text, false}});
    // The unpacked size stands in the local header (offset 22) and in the directory.
    const qsizetype central = archive.indexOf("PK\x01\x02");
    ASSERT_GT(central, 0);
    struct Case {
        qint64 claimed;
        bool read;
    } cases[] = {{text.size(), true}, {text.size() - 1, false}, {text.size() + 1, false}, {0, false}};
    for (const Case& c : cases) {
        QByteArray patched = archive;
        Put32(patched, 22, quint32(c.claimed));
        Put32(patched, central + 24, quint32(c.claimed));
        std::vector<ZipEntry> out;
        EXPECT_EQ(office::UnzipArchive(patched, out), c.read) << c.claimed;
        if (c.read && out.size() == 1) {
            EXPECT_EQ(out[0].data, text);
        }
    }
}

// Workbooks whose zip is within its budget but whose XML is not bounded, each of a few
// hundred kilobytes at most (tests/data/hostile, README.md there). Each is refused with
// the reason, and no sheet is kept:
// - a sheet part listed 2,000 times (each listing was read and kept again: 13 s, 520 MB);
// - 50,000,000 empty shared strings (56 s, 2.3 GB);
// - one cell's text nested 5,000,000 elements deep (17 s, 960 MB);
// - one cell of 200 MB of text (19 s, 1.4 GB);
// - 10,000,000 cells all named A1 (16 s, 660 MB).
TEST(WorkbookLimits, WorkbooksHoldingMoreThanASheetCanAreRefusedWithTheReason)
{
    ExpectRefusedWithTheirReasons({
        {u"workbook_sheet_listed_2000_times.xlsx", u"two sheets share the part xl/worksheets/sheet1.xml"},
        {u"workbook_50_million_empty_strings.xlsx", u"it holds more than 1000000 XML items"},
        {u"workbook_text_nested_5_million_deep.xlsx", u"its elements nest more than 32 deep"},
        {u"workbook_cell_of_200_mb.xlsx", u"a text or tag is longer than 1048576 bytes"},
        {u"workbook_10_million_cells_named_a1.xlsx", u"the cell A1 comes twice"},
    });
}

// The parts are unpacked as the XML reader takes them, which leaves the check of a part's
// size and CRC to its end: a sheet part that does not unpack as its directory says is still
// refused, with the reason, and one that does is read.
TEST(WorkbookLimits, ASheetPartNotUnpackingAsItsDirectorySaysIsRefused)
{
    SheetCells cells;
    for (int r = 1; r <= 300; ++r)
        cells.Set(r, 1, u"row %1"_s.arg(r));
    const QByteArray book = office::XlsxWorkbook(u"S"_s, cells);
    const QByteArray name = "xl/worksheets/sheet1.xml";
    const qsizetype local = book.indexOf(name) - 30;
    const qsizetype central = book.indexOf(name, local + 31) - 46;
    ASSERT_GE(local, 0);
    ASSERT_GT(central, local);
    const auto get32 = [&](qsizetype at) {
        quint32 v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | quint8(book[at + i]);
        return v;
    };
    const quint32 size = get32(central + 24);
    const QString wrongSize = u"the part xl/worksheets/sheet1.xml does not unpack to the size its directory gives"_s;
    const struct {
        const char* what;
        qint64 crcDelta, sizeDelta;
        QString why;  // empty: read
    } cases[] = {
        {"as written", 0, 0, QString()},
        {"another CRC", 1, 0, u"the part xl/worksheets/sheet1.xml does not match its CRC"_s},
        {"one byte shorter", 0, -1, wrongSize},
        {"one byte longer", 0, 1, wrongSize},
        {"empty", 0, -qint64(size), wrongSize},
    };
    for (const auto& c : cases) {
        QByteArray patched = book;
        Put32(patched, central + 16, quint32(get32(central + 16) + c.crcDelta));
        Put32(patched, local + 14, quint32(get32(central + 16) + c.crcDelta));
        Put32(patched, central + 24, quint32(size + c.sizeDelta));
        Put32(patched, local + 22, quint32(size + c.sizeDelta));
        std::vector<std::pair<QString, SheetCells>> sheets;
        QString why;
        const bool read = c.why.isEmpty();
        EXPECT_EQ(office::ReadXlsxSheets(patched, sheets, &why), read) << c.what;
        EXPECT_EQ(why, c.why) << c.what;
        if (read && sheets.size() == 1)
            EXPECT_EQ(sheets[0].second.Cells(), cells.Cells());
        else
            EXPECT_TRUE(sheets.empty()) << c.what;
    }
}

// Workbooks crafted against the XML reader and the zip directory (tests/data/hostile,
// README.md there), each refused whole, with the file's name and its reason, and no sheet:
// - a 5 MB comment of "a>" (5.5 KB; 1.4 s): each ">" ended the bounded run, while the
//   reader held the comment whole and read it again from its start with every piece;
// - 200 MB of ">" in an attribute's value (read as a good workbook after 3.5 s, 450 MB), in
//   a comment and in a CDATA section (far longer);
// - one cell with 40,000 empty attributes (3.2 s): the reader compares each with the others;
// - a sheet declaring an entity of 4,000 letters used 40,000 times (991 B; 2.4 s, 331 MB);
// - 20,000 sheets, each its own name in the zip directory for one local entry: each sheet's
//   part was looked up through the whole directory (1.1 s; 65,000 took 10 s);
// - a sheet followed by 250 MB of line ends, unpacked only to check the part's CRC;
// - a zip whose entries would unpack to more than the budget, or that is damaged, zip64 or
//   cut short, or whose sheet lies outside the package.
TEST(WorkbookLimits, CraftedWorkbooksAreRefusedWithTheirReasons)
{
    const struct {
        const char* fixture;
        const char16_t* reason;
    } cases[] = {
        {"workbook_comment_of_5_mb.xlsx", u"a text or tag is longer than 1048576 bytes"},
        {"workbook_attribute_of_200_mb.xlsx", u"a text or tag is longer than 1048576 bytes"},
        {"workbook_comment_of_200_mb.xlsx", u"a text or tag is longer than 1048576 bytes"},
        {"workbook_cdata_of_200_mb.xlsx", u"a text or tag is longer than 1048576 bytes"},
        {"workbook_cell_of_200_mb.xlsx", u"a text or tag is longer than 1048576 bytes"},
        {"workbook_cell_of_40000_attributes.xlsx", u"an element has more than 256 attributes"},
        {"workbook_entity_used_40000_times.xlsx", u"the part xl/worksheets/sheet1.xml declares a document type"},
        {"workbook_20000_sheets_of_one_entry.xlsx", u"it lists more than 10000 sheets"},
        {"workbook_250_mb_after_its_sheet.xlsx",
         u"the part xl/worksheets/sheet1.xml goes on for more than 1048576 bytes after its last element"},
        {"workbook_sheet_of_300_mb.xlsx", u"its parts would unpack to more than 256 MB"},
        {"entry_claims_4gb.xlsx", u"its parts would unpack to more than 256 MB"},
        {"workbook_sheet_outside_the_package.xlsx", u"a sheet's relationship leads outside the workbook (../../etc/passwd)"},
        {"workbook_unknown_method.xlsx", u"the part xl/worksheets/sheet1.xml is compressed by an unknown method (99)"},
        {"workbook_zip64.xlsx", u"it is a zip64 archive"},
        {"workbook_cut_short.xlsx", u"its zip directory is missing: the file is cut short or no zip archive"},
        {"workbook_sheet_listed_2000_times.xlsx", u"two sheets share the part xl/worksheets/sheet1.xml"},
        // Every element's name was looked up among all the namespaces in scope: 8.8 s, and
        // 16.9 s with prefixes of 4,000 letters.
        {"workbook_namespaces_7650_in_scope.xlsx", u"it declares more than 64 XML namespaces at once"},
        {"workbook_namespace_prefixes_of_4000_letters.xlsx",
         u"its XML namespace prefixes are longer than 1024 characters together"},
    };
    for (const auto& c : cases) {
        const QString path = testsupport::dataPath(u"hostile/"_s + QLatin1String(c.fixture));
        office::Workbook book;
        EXPECT_EQ(book.Open(path), u"The workbook \"%1\" cannot be read (%2)"_s.arg(path, QString::fromUtf16(c.reason)))
            << c.fixture;
        EXPECT_TRUE(book.SheetNames().isEmpty()) << c.fixture;
    }
}

// tests/data/hostile/workbook_990000_empty_cells.xlsx: 990,000 empty cells, which the
// budget of XML items once let through: each was searched for in the sheet and kept, and
// a range searched the sheet for each of its places (2.3 s, 3.1 s through the chart
// library's source). The budget is now what is read within a second, and that workbook is
// beyond it. Within it, an empty cell is kept as none, and a range takes the cells there
// are.
TEST(WorkbookLimits, ManyEmptyCellsCostTheirXmlAlone)
{
    office::Workbook book;
    const QString path = testsupport::dataPath(u"hostile/workbook_990000_empty_cells.xlsx"_s);
    EXPECT_EQ(book.Open(path), u"The workbook \"%1\" cannot be read (it holds more than 1000000 XML items)"_s.arg(path));

    QByteArray rows;
    for (int r = 1; r <= 400; ++r) {
        rows += "<row r=\"" + QByteArray::number(r) + "\">";
        for (int c = 1; c <= 1000; ++c)
            rows += "<c r=\"" + office::CellReference(r, c).toLatin1() + "\"/>";
        rows += "</row>";
    }
    const QByteArray sheetXml = R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" + rows +
                                R"(<row r="401"><c r="A401"/><c r="B401"><v>7</v></c><c r="C401" t="inlineStr"><is><t/></is></c></row>)"
                                R"(<row r="402"><c r="A402"/><c r="B402"><v>1</v></c></row></sheetData></worksheet>)";
    std::vector<std::pair<QString, SheetCells>> sheets;
    QString why;
    ASSERT_TRUE(office::ReadXlsxSheets(office::ZipArchive({{u"xl/workbook.xml"_s, "<workbook/>"},
                                                           {u"xl/worksheets/sheet1.xml"_s, sheetXml}}),
                                       sheets, &why))
        << why.toStdString();
    ASSERT_EQ(sheets.size(), 1u);
    const SheetCells& sheet = sheets[0].second;
    EXPECT_EQ(sheet.Cells().size(), 2u);
    EXPECT_EQ(sheet.Get(401, 2), u"7"_s);
    EXPECT_EQ(sheet.Get(402, 2), u"1"_s);
    office::CellRows range;
    ASSERT_TRUE(office::Workbook::Range(sheet, u"A1"_s, u"ALL402"_s, range));
    ASSERT_EQ(range.size(), 402u);
    ASSERT_EQ(range.back().size(), 1000u);
    EXPECT_EQ(range[400][1], u"7"_s);
    EXPECT_TRUE(range[0][0].isEmpty());

    // An empty cell is still a cell: named twice, it is refused.
    const QByteArray twice = R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
                             R"(<row r="1"><c r="A1"/><c r="A1"/></row></sheetData></worksheet>)";
    EXPECT_FALSE(office::ReadXlsxSheets(
        office::ZipArchive({{u"xl/workbook.xml"_s, "<workbook/>"}, {u"xl/worksheets/sheet1.xml"_s, twice}}), sheets, &why));
    EXPECT_EQ(why, u"the cell A1 comes twice"_s);
}

// Looking a sheet's part up costs the same however many parts the workbook has: the
// largest number of sheets a workbook may list, each its own name for one local entry, is
// read.
TEST(WorkbookLimits, TheMostSheetsAWorkbookMayListAreRead)
{
    office::Workbook book;
    ASSERT_EQ(book.Open(testsupport::dataPath(u"hostile/workbook_10000_sheets_of_one_entry.xlsx"_s)), QString());
    const QStringList names = book.SheetNames();
    ASSERT_EQ(names.size(), 10000);
    EXPECT_EQ(names.back(), u"S10000"_s);
    const SheetCells* last = book.Sheet(u"S10000"_s);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Get(1, 1), u"1"_s);
}

const QByteArray kSheetNs = R"(xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")";

// A workbook of one sheet whose part holds `sheet` (the inside of the sheet's data when it
// starts with a row or an <x> element, else given whole), stored so that the tests can patch it.
QByteArray Book(const QByteArray& sheet, const QByteArray& target = "worksheets/sheet1.xml",
                const QByteArray& relationship = {})
{
    const QByteArray part = sheet.isEmpty() || sheet.startsWith("<row") || sheet.startsWith("<x")
                                ? "<worksheet " + kSheetNs + "><sheetData>" + sheet + "</sheetData></worksheet>"
                                : sheet;
    return office::ZipArchive({
        {u"xl/workbook.xml"_s,
         "<workbook " + kSheetNs +
             R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
             R"(<sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>)",
         true},
        {u"xl/_rels/workbook.xml.rels"_s,
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" )"
         "Target=\"" + target + "\"" + relationship + "/></Relationships>",
         true},
        {u"xl/worksheets/sheet1.xml"_s, part, true},
    });
}

// The reason a workbook is refused for, or an empty text with its cell A1 in *a1.
QString Refusal(const QByteArray& book, QString* a1 = nullptr)
{
    std::vector<std::pair<QString, SheetCells>> sheets;
    QString why;
    if (office::ReadXlsxSheets(book, sheets, &why)) {
        if (a1)
            *a1 = sheets.front().second.Get(1, 1);
        return {};
    }
    EXPECT_TRUE(sheets.empty());
    return why.isEmpty() ? u"(no reason)"_s : why;
}

// The little-endian 16-bit field at `at`.
void Put16(QByteArray& bytes, qsizetype at, quint16 v)
{
    bytes[at] = char(v & 0xFF);
    bytes[at + 1] = char(v >> 8);
}

// Every damage to a sound archive is refused with what it is: the reader may be given any
// bytes.
TEST(WorkbookLimits, ADamagedArchiveIsRefusedWithWhatIsDamaged)
{
    const QByteArray sound = Book(R"(<row r="1"><c r="A1"><v>7</v></c></row>)");
    const QByteArray sheetName = "xl/worksheets/sheet1.xml";
    const qsizetype local = sound.indexOf(sheetName) - 30;
    const qsizetype central = sound.indexOf(sheetName, local + 31) - 46;
    const qsizetype end = sound.size() - 22;
    ASSERT_GT(local, 0);
    ASSERT_GT(central, local);
    const auto patched = [&](const std::function<void(QByteArray&)>& patch) {
        QByteArray b = sound;
        patch(b);
        return b;
    };
    const QString sheet = u"the part xl/worksheets/sheet1.xml "_s;
    const struct {
        const char* what;
        QByteArray book;
        QString why;
    } cases[] = {
        {"sound", sound, QString()},
        {"no zip", "PK but nothing else", u"its zip directory is missing: the file is cut short or no zip archive"_s},
        {"cut in its directory", sound.left(central + 20) + sound.right(22),
         u"its zip directory runs past the end of the file"_s},
        {"directory entry damaged", patched([&](QByteArray& b) { b[central] = 'Q'; }), u"its zip directory is damaged"_s},
        {"encrypted", patched([&](QByteArray& b) { Put16(b, central + 8, 1); }), sheet + u"is encrypted"_s},
        {"local header elsewhere", patched([&](QByteArray& b) { Put32(b, central + 42, quint32(local + 1)); }),
         sheet + u"is not where the zip directory says"_s},
        {"data past the end", patched([&](QByteArray& b) { Put32(b, central + 20, 100000); }),
         sheet + u"runs past the end of the file"_s},
        {"stored sizes differ", patched([&](QByteArray& b) { Put32(b, central + 24, 5); }),
         sheet + u"does not unpack to the size its directory gives"_s},
        {"zip64 sizes", patched([&](QByteArray& b) { Put32(b, central + 20, 0xFFFFFFFF); }), u"it is a zip64 archive"_s},
        {"zip64 entry count", patched([&](QByteArray& b) { Put16(b, end + 10, 0xFFFF); }), u"it is a zip64 archive"_s},
        {"sheet part missing", patched([&](QByteArray& b) { b[central + 46 + 14] = 'W'; }),
         u"the sheet part xl/worksheets/sheet1.xml is missing"_s},
        {"workbook part missing", Book("").replace("xl/workbook.xml", "xl/workbook.xmX"),
         u"the part xl/workbook.xml is missing"_s},
        {"not well-formed", Book(R"(<row r="1"><c r="A1"><v>7</c></row>)"), sheet + u"is not well-formed XML"_s},
        {"cut short as XML", Book(R"(<?xml version="1.0"?><worksheet><sheetData>)"), sheet + u"is not well-formed XML"_s},
        {"a shared string not held", Book(R"(<row r="1"><c r="A1" t="s"><v>3</v></c></row>)"),
         u"the part xl/sharedStrings.xml is missing"_s},
        {"a shared string index not a number", Book(R"(<row r="1"><c r="A1" t="s"><v>x</v></c></row>)"),
         u"a cell's shared string index is not a number"_s},
        {"sheet above the package", Book("", "../../etc/passwd"),
         u"a sheet's relationship leads outside the workbook (../../etc/passwd)"_s},
        {"sheet from the package's root, outside it", Book("", "/../sheet1.xml"),
         u"a sheet's relationship leads outside the workbook (/../sheet1.xml)"_s},
        {"sheet as an external file", Book("", "file:///etc/passwd", R"( TargetMode="External")"),
         u"a sheet's relationship leads outside the workbook (file:///etc/passwd)"_s},
        {"sheet through a folder and back", Book(R"(<row r="1"><c r="A1"><v>7</v></c></row>)", "./a/../worksheets/sheet1.xml"),
         QString()},
        {"sheet from the package's root", Book(R"(<row r="1"><c r="A1"><v>7</v></c></row>)", "/xl/worksheets/sheet1.xml"),
         QString()},
    };
    for (const auto& c : cases) {
        QString a1;
        EXPECT_EQ(Refusal(c.book, &a1), c.why) << c.what;
        if (c.why.isEmpty()) {
            EXPECT_EQ(a1, u"7"_s) << c.what;
        }
    }
    // A name from the file is shown cut short: a directory may give names of 64 KB.
    const QByteArray longName = "xl/" + QByteArray(1000, 'n') + "%1%2.xml";
    QByteArray named = office::ZipArchive({{QString::fromLatin1(longName), "<x/>", true}});
    Put16(named, named.indexOf("PK\x01\x02") + 8, 1);
    EXPECT_EQ(Refusal(named), u"the part xl/"_s + QString(77, u'n') + u"… is encrypted"_s);
    QByteArray method = office::ZipArchive({{u"%1%2"_s, "<x/>", true}});
    Put16(method, method.indexOf("PK\x01\x02") + 10, 77);
    EXPECT_EQ(Refusal(method), u"the part %1%2 is compressed by an unknown method (77)"_s);
    // A deflated part whose data is damaged, or cut short.
    SheetCells cells;
    for (int r = 1; r <= 300; ++r)
        cells.Set(r, 1, u"row %1"_s.arg(r));
    const QByteArray deflated = office::XlsxWorkbook(u"S"_s, cells);
    const qsizetype data = deflated.indexOf(sheetName) + sheetName.size();
    QByteArray damaged = deflated;
    for (qsizetype i = 0; i < 16; ++i)
        damaged[data + 10 + i] = char(0xFF);
    EXPECT_EQ(Refusal(damaged), u"the compressed data of the part xl/worksheets/sheet1.xml is damaged"_s);
    const qsizetype dc = deflated.indexOf(sheetName, data) - 46;
    QByteArray shorter = deflated;
    Put32(shorter, dc + 20, 100);
    EXPECT_EQ(Refusal(shorter), u"the part xl/worksheets/sheet1.xml is cut short"_s);
}

// The bounds on one item of XML hold wherever it lies, and take only what they bound: an
// item just within them is read, one just beyond refused (the attributes also in all
// elements together, as the reader compares each with those before it in its element:
// 320 elements of 256 attributes are 10.4 million comparisons); a ">" or "=" inside a comment, a
// CDATA section, an attribute's value or a text ends no item and counts no attribute; a
// document type is refused even where a comment mentions one beforehand.
TEST(WorkbookLimits, OneItemOfXmlIsBoundedWhereverItLies)
{
    const auto attributes = [](int n) {
        QByteArray a;
        for (int i = 0; i < n - 1; ++i)
            a += " a" + QByteArray::number(i) + "=\"=\"";
        return a;
    };
    const QByteArray within(1000000, '>');
    const QByteArray beyond(1100000, '>');
    const QString tooLong = u"a text or tag is longer than 1048576 bytes"_s;
    const QString doctype = u"the part xl/worksheets/sheet1.xml declares a document type"_s;
    const struct {
        const char* what;
        QByteArray sheet;
        QString why;  // empty: read, A1 holding 7
    } cases[] = {
        {"attribute of 1,000,000 bytes", R"(<row r="1"><c r="A1" x=")" + within + R"("><v>7</v></c></row>)", QString()},
        {"attribute of 1,100,000 bytes", R"(<row r="1"><c r="A1" x=")" + beyond + R"("><v>7</v></c></row>)", tooLong},
        {"comment of 1,000,000 bytes", "<!--" + within + R"(--><row r="1"><c r="A1"><v>7</v></c></row>)", QString()},
        {"comment of 1,100,000 bytes", "<!--" + beyond + R"(--><row r="1"><c r="A1"><v>7</v></c></row>)", tooLong},
        {"CDATA of 1,000,000 bytes", "<x><![CDATA[" + within + R"(]]></x><row r="1"><c r="A1"><v>7</v></c></row>)",
         QString()},
        {"CDATA of 1,100,000 bytes", "<x><![CDATA[" + beyond + R"(]]></x><row r="1"><c r="A1"><v>7</v></c></row>)",
         tooLong},
        {"text of 1,100,000 blanks", R"(<row r="1"><c r="A1"><v>7</v></c></row>)" + QByteArray(1100000, ' '), tooLong},
        {"70 MB of XML", R"(<row r="1"><c r="A1"><v>7</v></c></row>)" + (QByteArray(1000000, ' ') + "<x/>").repeated(70),
         u"its parts hold more than 64 MB of XML"_s},
        {"256 attributes", R"(<row r="1"><c r="A1")" + attributes(256) + R"(><v>7</v></c></row>)", QString()},
        {"257 attributes", R"(<row r="1"><c r="A1")" + attributes(257) + R"(><v>7</v></c></row>)",
         u"an element has more than 256 attributes"_s},
        {"300 elements of 256 attributes",
         (R"(<x)" + attributes(256) + "/>").repeated(300) + R"(<row r="1"><c r="A1"><v>7</v></c></row>)", QString()},
        {"320 elements of 256 attributes",
         (R"(<x)" + attributes(256) + "/>").repeated(320) + R"(<row r="1"><c r="A1"><v>7</v></c></row>)",
         u"its elements have too many attributes together"_s},
        {"'=' in texts, comments and CDATA",
         "<!--" + QByteArray(1000, '=') + "-->" + R"(<row r="1"><c r="A1"><v>7</v></c><c r="B1" t="inlineStr"><is><t>)" +
             QByteArray(1000, '=') + "<![CDATA[" + QByteArray(1000, '=') + "]]></t></is></c></row>",
         QString()},
        {"a document type in a comment and CDATA",
         R"(<!-- <!DOCTYPE x> --><row r="1"><c r="A1"><v>7</v></c><c r="B1" t="inlineStr"><is><t><![CDATA[<!DOCTYPE x []>]]></t></is></c></row>)",
         QString()},
        {"document type", "<!DOCTYPE worksheet><worksheet " + kSheetNs + "/>", doctype},
        {"document type after the declaration",
         R"(<?xml version="1.0"?><!-- <!DOCTYPE --><!DOCTYPE worksheet [<!ENTITY e "x">]><worksheet )" + kSheetNs +
             "/>",
         doctype},
        {"entity without a document type", R"(<row r="1"><c r="A1" t="inlineStr"><is><t>&e;</t></is></c></row>)",
         u"the part xl/worksheets/sheet1.xml is not well-formed XML"_s},
        {"a few line ends after the sheet", "<?xml version=\"1.0\"?><worksheet " + kSheetNs +
             R"(><sheetData><row r="1"><c r="A1"><v>7</v></c></row></sheetData></worksheet>)" + QByteArray(1000, '\n'),
         QString()},
    };
    for (const auto& c : cases) {
        QString a1;
        EXPECT_EQ(Refusal(Book(c.sheet), &a1), c.why) << c.what;
        if (c.why.isEmpty()) {
            EXPECT_EQ(a1, u"7"_s) << c.what;
        }
    }
}

// A part may be written in UTF-16 (either byte order, with or without a byte order mark)
// or UTF-32: its attributes and document type are found all the same. A part whose bytes
// are not of the encoding it declares is refused.
TEST(WorkbookLimits, APartInUtf16OrUtf32IsBoundedAlike)
{
    const auto wide = [](const QByteArray& utf8, int width, bool bigEndian, bool mark) {
        const QString text = (mark ? u"\uFEFF"_s : QString()) + QString::fromUtf8(utf8);
        QByteArray out;
        for (const char32_t u : text.toUcs4()) {
            for (int i = 0; i < width; ++i) {
                const int shift = 8 * (bigEndian ? width - 1 - i : i);
                out += char((u >> shift) & 0xFF);
            }
        }
        return out;
    };
    const auto sheet = [](int attributes, bool doctype) {
        QByteArray a;
        for (int i = 0; i < attributes - 1; ++i)
            a += " a" + QByteArray::number(i) + "=\"\u00e9\"";
        return QByteArray(doctype ? "<!DOCTYPE worksheet>" : "") + "<worksheet " + kSheetNs +
               R"(><sheetData><row r="1"><c r="A1")" + a + "><v>7</v></c></row></sheetData></worksheet>";
    };
    const struct {
        int width;
        bool bigEndian, mark;
    } encodings[] = {{2, false, true}, {2, true, true}, {2, false, false}, {2, true, false}, {4, false, true}, {4, true, true}};
    for (const auto& e : encodings) {
        const std::string what = std::to_string(e.width * 8) + (e.bigEndian ? " BE" : " LE") + (e.mark ? " with BOM" : "");
        QString a1;
        EXPECT_EQ(Refusal(Book(wide(sheet(256, false), e.width, e.bigEndian, e.mark)), &a1), QString()) << what;
        EXPECT_EQ(a1, u"7"_s) << what;
        EXPECT_EQ(Refusal(Book(wide(sheet(257, false), e.width, e.bigEndian, e.mark))),
                  u"an element has more than 256 attributes"_s)
            << what;
        EXPECT_EQ(Refusal(Book(wide(sheet(1, true), e.width, e.bigEndian, e.mark))),
                  u"the part xl/worksheets/sheet1.xml declares a document type"_s)
            << what;
        // Declared as what it is, and as another width.
        const QByteArray utf = QByteArray(e.width == 2 ? "UTF-16" : "UTF-32") + (e.bigEndian ? "BE" : "LE");
        EXPECT_EQ(Refusal(Book(wide(R"(<?xml version="1.0" encoding=")" + utf + R"("?>)" + sheet(256, false), e.width,
                                    e.bigEndian, e.mark))),
                  QString())
            << what;
        EXPECT_EQ(Refusal(Book(wide(R"(<?xml version="1.0" encoding="UTF-8"?>)" + sheet(1, false), e.width, e.bigEndian,
                                    e.mark))),
                  u"the part xl/worksheets/sheet1.xml is not written in the encoding it declares"_s)
            << what;
    }
    // Bytes of one width declared as another: the reader would decode what follows the
    // declaration so, where a quote or "=" of the bytes may be no such thing.
    for (const char* declared : {"UTF-16", "UTF-16LE", "utf-32"}) {
        EXPECT_EQ(Refusal(Book(QByteArray(R"(<?xml version="1.0" encoding=")") + declared + R"("?>)" + sheet(1, false))),
                  u"the part xl/worksheets/sheet1.xml is not written in the encoding it declares"_s)
            << declared;
    }
    EXPECT_EQ(Refusal(Book(R"(<?xml version="1.0" encoding="ISO-8859-1"?>)" + sheet(1, false))), QString());
}

// At the limits of a sheet: a cell of 32,767 characters and the last row and column are
// read; one character more, or a cell past the sheet's end, is refused.
TEST(WorkbookLimits, CellsAtTheSheetsLimitsAreReadAndBeyondThemRefused)
{
    const auto read = [](const SheetCells& cells, QString* why) {
        std::vector<std::pair<QString, SheetCells>> sheets;
        return office::ReadXlsxSheets(office::XlsxWorkbook(u"S"_s, cells), sheets, why) ? sheets.front().second
                                                                                        : SheetCells();
    };
    SheetCells longest;
    longest.Set(1, 1, QString(32767, u'w'));
    longest.Set(1048576, 16384, u"last"_s);
    QString why;
    const SheetCells back = read(longest, &why);
    EXPECT_EQ(back.Get(1, 1).size(), 32767) << why.toStdString();
    EXPECT_EQ(back.Get(1048576, 16384), u"last"_s);

    SheetCells tooLong;
    tooLong.Set(1, 1, QString(32768, u'w'));
    EXPECT_TRUE(read(tooLong, &why).Cells().empty());
    EXPECT_TRUE(why.contains(u"longer than 32767 characters"_s)) << why.toStdString();

    // The writer names cells as they are given: the row past the last is named as such.
    SheetCells pastTheEnd;
    pastTheEnd.Set(1048577, 1, u"x"_s);
    EXPECT_TRUE(read(pastTheEnd, &why).Cells().empty());
    EXPECT_TRUE(why.contains(u"outside a sheet"_s)) << why.toStdString();
}

TEST(WorkbookLimits, TheReadersAnswerCarriesAnyTextAndOnlyAWholeAnswerIsTaken)
{
    SheetCells cells;
    cells.Set(1, 1, u"tab\there"_s);
    cells.Set(2, 3, u"two\r\nlines \\ and \\t"_s);
    cells.Set(7, 2, u"3.25"_s);
    const std::vector<std::pair<QString, SheetCells>> sheets{{u"List\t1"_s, cells}, {u"Empty"_s, SheetCells()}};
    const QByteArray wire = office::EncodeSheets(sheets, QString());
    std::vector<std::pair<QString, SheetCells>> back;
    QString error;
    ASSERT_TRUE(office::DecodeSheets(wire, back, &error));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].first, u"List\t1"_s);
    EXPECT_EQ(back[0].second.Cells(), cells.Cells());
    EXPECT_EQ(back[1].first, u"Empty"_s);

    // A reader that stopped half-way, or an answer with anything after its end, is refused.
    EXPECT_FALSE(office::DecodeSheets(wire.left(wire.size() - 4), back, &error));
    EXPECT_FALSE(office::DecodeSheets(wire.left(wire.indexOf("C\t2")), back, &error));
    EXPECT_FALSE(office::DecodeSheets(wire + "C\t1\t1\tx\n", back, &error));
    EXPECT_TRUE(error.isEmpty());

    EXPECT_FALSE(office::DecodeSheets(office::EncodeSheets({}, u"The workbook cannot be read"_s), back, &error));
    EXPECT_EQ(error, u"The workbook cannot be read"_s);
}

TEST(WorkbookLimits, AnXlsIsReadByTheReaderProgram)
{
    const ReaderGuard reader(ReaderProgram());
    ASSERT_FALSE(office::XlsReaderProgram().isEmpty()) << ReaderProgram().toStdString();
    office::Workbook book;
    ASSERT_EQ(book.Open(testsupport::dataPath(u"workbooks/loads.xls"_s)), QString());
    EXPECT_EQ(book.SheetNames(), (QStringList{u"Loads"_s, u"Other"_s}));
    const SheetCells* loads = book.Sheet(u"Loads"_s);
    ASSERT_NE(loads, nullptr);
    EXPECT_EQ(loads->Get(2, 2), u"1"_s);
    EXPECT_EQ(loads->Get(1, 7), u"text"_s);
}

// A worksheet stream with no compound file around it (the oldest spreadsheet programs'
// files, and the program's own export): its cells in each record kind such files hold.
TEST(WorkbookLimits, AWorksheetStreamOfItsOwnIsRead)
{
    const ReaderGuard reader(ReaderProgram());
    const auto record = [](int type, const QByteArray& body) {
        QByteArray r;
        for (int v : {type, int(body.size())})
            r += char(v & 0xFF), r += char(v >> 8);
        return r + body;
    };
    const auto cell = [](int row, int col, int attributes) {
        QByteArray b;
        for (int v : {row, col})
            b += char(v & 0xFF), b += char(v >> 8);
        return b + QByteArray(attributes, '\0');
    };
    const auto le = [](auto v) { return QByteArray(reinterpret_cast<const char*>(&v), sizeof v); };
    const auto file = [&](const QByteArray& records) {
        return record(0x0009, QByteArray::fromHex("00001000")) + records + record(0x000A, {});
    };
    const QTemporaryDir dir;
    const struct {
        const char* what;
        QByteArray bytes;
        int row, col;
        QString text;  // or the reason it is refused
        bool read;
    } cases[] = {
        {"number", file(record(0x0003, cell(0, 1, 3) + le(2.5))), 1, 2, u"2.5"_s, true},
        {"integer", file(record(0x0002, cell(4, 0, 3) + le(std::uint16_t(65535)))), 5, 1, u"65535"_s, true},
        {"label in the code page", file(record(0x0004, cell(2, 2, 3) + "\x04" "\xB0" "C\xE9x")), 3, 3, u"°Céx"_s, true},
        {"later number", file(record(0x0203, cell(0, 0, 2) + le(-0.125))), 1, 1, u"-0.125"_s, true},
        {"later label", file(record(0x0204, cell(1, 0, 2) + QByteArray("\x02\x00" "ab", 4))), 2, 1, u"ab"_s, true},
        {"whole number in hundredths", file(record(0x027E, cell(0, 0, 2) + le(std::uint32_t((-1234 << 2) | 3)))), 1, 1,
         u"-12.34"_s, true},
        {"double's high bits", file(record(0x027E, cell(0, 0, 2) + le(std::uint32_t(0x3FF80000)))), 1, 1, u"1.5"_s,
         true},
        {"label longer than its record", file(record(0x0004, cell(0, 0, 3) + "\x09" "ab")), 0, 0,
         u"a text in it is longer than its record"_s, false},
        {"column beyond the format", file(record(0x0003, cell(0, 256, 3) + le(1.0))), 0, 0,
         u"dimensions are damaged"_s, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = dir.filePath(u"Loads.xls"_s);
        QFile out(name);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.bytes);
        out.close();
        office::Workbook book;
        const QString error = book.Open(name);
        if (!c.read) {
            EXPECT_TRUE(error.contains(c.text)) << error.toStdString();
            EXPECT_TRUE(book.SheetNames().isEmpty());
            continue;
        }
        ASSERT_EQ(error, QString());
        EXPECT_EQ(book.SheetNames(), QStringList{u"Loads"_s});
        EXPECT_EQ(book.Sheet(u"Loads"_s)->Get(c.row, c.col), c.text);
    }
}

// Damaged .xls files from outside, each refused with its reason and no sheet:
// - directory_name_past_entry.xls (1.5 KB): its directory entry gives its name a length of
//   65,535 bytes; the workbook library read that far past its 4 KB stack buffer (in the
//   reader's process, which it ended). The container is checked before the library sees it.
// - rows_beyond_the_format.xls (5.6 KB, found by fuzzing): its records pass the walk below,
//   yet the library is left holding 2,980,175,889 rows of no columns for its second sheet,
//   over which the reader went row by row (10 to 19 s under the sanitizers). A sheet beyond
//   the format's 65,536 rows of 256 columns is damage.
// - allocating_without_end.xls (5.6 KB, found by fuzzing): the library allocates for it
//   without end, until the system killed the reader program at 23 GB; with its address
//   space bounded to 1 GB, it still kept the program waiting 31 s. The reader bounds its
//   own processor time and its address space, and ends with the reason of the one spent
//   first.
// - label_longer_than_its_record.xls (4 KB): a label record of 10 bytes declaring 65,535
//   two-byte characters; the library copied 131,070 bytes from its record buffer, 72 KB
//   past the end of its block. A text longer than its record is damage.
// - shared_string_past_its_table.xls (4 KB): the shared strings' last string declares
//   65,535 two-byte characters, rich runs and an extension, and the record after the table
//   is damaged where a CONTINUE would carry it on; the library copied 131,070 bytes past its
//   block. A shared string must end within the table's records.
TEST(WorkbookLimits, DamagedXlsFilesAreRefusedWithTheirReason)
{
    const ReaderGuard reader(ReaderProgram());
    ExpectRefusedWithTheirReasons({
        {u"directory_name_past_entry.xls", u"directory is damaged"},
        {u"rows_beyond_the_format.xls", u"dimensions are damaged"},
        {u"label_longer_than_its_record.xls", u"a text in it is longer than its record"},
        {u"shared_string_past_its_table.xls", u"a text in it is longer than its record"},
    });
    // Which bound ends the allocating reader first, its processor time or its address
    // space, depends on the machine's speed and load: either gives its reason.
    {
        office::Workbook book;
        const QString error = book.Open(testsupport::dataPath(u"hostile/allocating_without_end.xls"_s));
        EXPECT_TRUE(error.contains(u"allocating_without_end.xls"_s)) << error.toStdString();
        EXPECT_TRUE(error.contains(u"reading it takes longer than any workbook may"_s) ||
                    error.contains(u"reading it takes more memory than any workbook may"_s))
            << error.toStdString();
        EXPECT_TRUE(book.SheetNames().isEmpty());
    }
    // The largest any reader program of this process took: within its bound, not gigabytes.
    rusage children{};
    ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &children), 0);
    EXPECT_LT(children.ru_maxrss, 1536L * 1024) << "KB";
}

// tests/data/hostile/dimensions_without_fields.xls (5.6 KB, found by fuzzing): its second
// sheet's dimensions record has no fields, which the workbook library reads all the same,
// from what the buffer held before: 65,536 x 256 cells, each given room before any is read
// (2.4 s and 277 MB in the reader program). A record shorter than its fields is refused,
// and so are sheets declaring more cells than the reader takes (65,536 rows of 64
// columns); the same file with its records whole and its sheet of 6 x 7 cells is read.
TEST(WorkbookLimits, AnXlsDeclaringMoreCellsThanTheReaderTakesIsRefused)
{
    const ReaderGuard reader(ReaderProgram());
    const QByteArray found = testsupport::readFile(testsupport::dataPath(u"hostile/dimensions_without_fields.xls"_s));
    ASSERT_EQ(found.size(), 5632);
    // The first sheet's dimensions record (rows and columns at 8 and 14 of it) and the
    // empty one, whose type is changed to one the library passes over.
    constexpr qsizetype kDimensions = 1586, kEmpty = 1775;
    ASSERT_EQ(found.mid(kDimensions, 4), QByteArray::fromHex("00020e00"));
    ASSERT_EQ(found.mid(kEmpty, 4), QByteArray::fromHex("00020000"));
    struct Case {
        const char* what;
        bool whole;
        quint32 rows;
        quint16 columns;
        bool read;
    } cases[] = {
        {"as found", false, 6, 7, false},
        {"records whole", true, 6, 7, true},
        {"65,536 x 256", true, 65536, 256, false},
        {"65,536 x 65", true, 65536, 65, false},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        QByteArray bytes = found;
        if (c.whole)
            bytes[kEmpty] = char(0x3F);
        Put32(bytes, kDimensions + 8, c.rows);
        bytes[kDimensions + 14] = char(c.columns & 0xFF);
        bytes[kDimensions + 15] = char(c.columns >> 8);
        const QString path = dir.filePath(u"book.xls"_s);
        ASSERT_TRUE(testsupport::writeFile(path, bytes));
        office::Workbook book;
        const QString error = book.Open(path);
        EXPECT_EQ(error.isEmpty(), c.read) << c.what << ": " << error.toStdString();
        if (!c.read) {
            EXPECT_TRUE(error.contains(u"book.xls"_s)) << c.what << ": " << error.toStdString();
        }
        EXPECT_EQ(book.SheetNames().isEmpty(), !c.read) << c.what;
    }
}

// A label (LABEL) or number format (FORMAT) whose text fits its record is read; one whose
// declared length, in one-byte or two-byte characters, runs past the record is refused
// (the library copied it by that length from its record buffer). The label is made from the
// sound workbook's first shared-string cell (10 bytes: row, column, format, then the text's
// length and flags and 1 byte of characters).
TEST(WorkbookLimits, AnXlsTextLongerThanItsRecordIsRefused)
{
    const ReaderGuard reader(ReaderProgram());
    const QByteArray sound = testsupport::readFile(testsupport::dataPath(u"workbooks/loads_mini_stream.xls"_s));
    const qsizetype labelAt = sound.indexOf(QByteArray::fromHex("fd000a00"), 2048);
    // The workbook's one number format: its index, text length and flags, then "General".
    const qsizetype formatAt = sound.indexOf(QByteArray::fromHex("1e040c00"), 2048);
    ASSERT_GT(labelAt, 0);
    ASSERT_GT(formatAt, 0);
    ASSERT_EQ(sound.mid(formatAt + 6, 3), QByteArray::fromHex("070000"));
    struct Case {
        const char* what;
        qsizetype at;  // the text's length field
        quint16 length;
        quint8 flags;
        bool read;
    } cases[] = {
        {"label of one character", labelAt + 10, 1, 0, true},
        {"label of two one-byte characters", labelAt + 10, 2, 0, false},
        {"label of one two-byte character", labelAt + 10, 1, 1, false},
        {"label of 65,535 two-byte characters", labelAt + 10, 65535, 1, false},
        {"format of 7 characters", formatAt + 6, 7, 0, true},
        {"format of 8 characters", formatAt + 6, 8, 0, false},
        {"format of 7 two-byte characters", formatAt + 6, 7, 1, false},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        QByteArray bytes = sound;
        bytes[labelAt] = char(0x04);
        bytes[labelAt + 1] = char(0x02);
        bytes[labelAt + 10] = char(1);
        bytes[labelAt + 12] = char(0);
        bytes[labelAt + 13] = 'x';
        bytes[c.at] = char(c.length & 0xFF);
        bytes[c.at + 1] = char(c.length >> 8);
        bytes[c.at + 2] = char(c.flags);
        const QString path = dir.filePath(u"texts.xls"_s);
        ASSERT_TRUE(testsupport::writeFile(path, bytes));
        office::Workbook book;
        const QString error = book.Open(path);
        EXPECT_EQ(error.isEmpty(), c.read) << c.what << ": " << error.toStdString();
        if (c.read) {
            const SheetCells* loads = book.Sheet(u"Loads"_s);
            ASSERT_NE(loads, nullptr) << c.what;
            EXPECT_EQ(loads->Get(2, 1), u"x"_s) << c.what;
        } else {
            EXPECT_TRUE(error.contains(u"a text in it is longer than its record"_s)) << c.what << ": " << error.toStdString();
            EXPECT_TRUE(book.SheetNames().isEmpty()) << c.what;
        }
    }
}

// The sound workbook with its shared-strings table made of `records` (the first the table,
// after its counts of six strings; the others CONTINUE records). The table lies at 943 of
// the stream (39 bytes), after the writer's name (a record of 112 bytes at 36), which takes
// up the difference so that the stream, the sheets' offsets and the container stay as
// they are.
QByteArray WithSharedStrings(const QByteArray& sound, const std::vector<std::string>& records)
{
    constexpr qsizetype kStream = 2048, kWriter = 36, kWriterEnd = 152, kTable = 943, kTableEnd = 982;
    const auto record = [](quint16 type, const QByteArray& body) {
        QByteArray r;
        r.append(char(type & 0xFF)).append(char(type >> 8));
        r.append(char(body.size() & 0xFF)).append(char(body.size() >> 8));
        return r + body;
    };
    QByteArray table;
    for (size_t i = 0; i < records.size(); ++i) {
        const QByteArray body = QByteArray::fromHex(QByteArray::fromStdString(records[i]).replace(' ', ""));
        table += record(i == 0 ? 0x00FC : 0x003C, i == 0 ? QByteArray::fromHex("0600000006000000") + body : body);
    }
    const qsizetype writer = (kWriterEnd - kWriter) + (kTableEnd - kTable) - 4 - table.size();
    EXPECT_GE(writer, 0);
    QByteArray stream = sound.mid(kStream + kWriter, kTableEnd - kWriter);
    stream = record(0x005C, QByteArray(writer, ' ')) + stream.mid(kWriterEnd - kWriter, kTable - kWriterEnd) + table;
    QByteArray bytes = sound;
    bytes.replace(kStream + kWriter, stream.size(), stream);
    return bytes;
}

// Shared strings are read whole however the table's CONTINUE records split them: one-byte
// or two-byte characters (the width may change at the split, given by the flags byte that
// starts the CONTINUE), a string that ends with its record, rich runs and extension bytes
// going on without a flags byte. Refused: a string whose bytes run past the table's last
// record (the library copied it by its declared lengths from past its block), one whose
// header (length, flags, run count, extension size) is split between records (misread,
// or a run count read from bytes never filled), and one over three records or more,
// which the library declines (reading past its block on some such files). A string over
// two records that the library declines all the same is left to it. The first two
// strings are the cases'; four more ("c", "d", "e", "text") follow where read.
TEST(WorkbookLimits, SharedStringsAreReadAcrossTheirRecordsAndRefusedPastThem)
{
    const ReaderGuard reader(ReaderProgram());
    const QByteArray sound = testsupport::readFile(testsupport::dataPath(u"workbooks/loads_mini_stream.xls"_s));
    ASSERT_EQ(sound.mid(2048 + 36, 4), QByteArray::fromHex("5c007000"));
    ASSERT_EQ(sound.mid(2048 + 943, 12), QByteArray::fromHex("fc00230006000000 06000000"));
    const std::string tail = " 0100 00 63 0100 00 64 0100 00 65 0400 00 74657874";
    const char16_t* longer = u"a text in it is longer than its record";
    const char16_t* over = u"a text in it runs over more than two records";
    struct Case {
        const char* what;
        std::vector<std::string> records;
        const char16_t* first;  // nullptr: refused for `reason`, or left to the library without one
        const char16_t* second;
        const char16_t* reason;
    } cases[] = {
        {"as shipped", {"0100 00 61 0100 00 62" + tail}, u"a", u"b", nullptr},
        {"one-byte characters split", {"0600 00 616263", "00 646566 0100 00 62" + tail}, u"abcdef", u"b", nullptr},
        {"two-byte characters split", {"0300 01 6100 6200", "01 6300 0100 00 62" + tail}, u"abc", u"b", nullptr},
        {"one-byte going on two-byte", {"0400 00 6162", "01 e900 6400 0100 00 62" + tail}, u"ab\u00e9d", u"b", nullptr},
        {"two-byte going on one-byte", {"0400 01 6100 6200", "00 6364 0100 00 62" + tail}, u"abcd", u"b", nullptr},
        {"characters all in the next record", {"0200 00", "01 6100 6200 0100 00 62" + tail}, u"ab", u"b", nullptr},
        {"a string ending with its record", {"0100 00 61", "0100 00 62" + tail}, u"a", u"b", nullptr},
        {"rich header whole, characters in the next record",
         {"0200 08 0100", "00 6162 00000000 0100 00 62" + tail},
         u"ab",
         u"b",
         nullptr},
        {"rich run split", {"0200 08 0100 6162 0000", "0000 0100 00 62" + tail}, u"ab", u"b", nullptr},
        {"extension split", {"0200 04 03000000 6162 aa", "bbcc 0100 00 62" + tail}, u"ab", u"b", nullptr},
        {"extension all in the next record", {"0200 04 02000000 6162", "eeff 0100 00 62" + tail}, u"ab", u"b", nullptr},
        {"characters ending with the next record", {"0200 00 61", "00 62", "0100 00 62" + tail}, u"ab", u"b", nullptr},
        {"extension filling the next record",
         {"0200 04 02000000 6162", "eeff", "0100 00 62" + tail},
         nullptr,
         nullptr,
         nullptr},
        {"one-byte characters one short", {"0600 00 616263", "00 6465"}, nullptr, nullptr, longer},
        {"half a two-byte character", {"0100 00 61 0200 01 6100 62"}, nullptr, nullptr, longer},
        {"rich runs one short", {"0100 08 0200 61 00000000", "0000"}, nullptr, nullptr, longer},
        {"extension of 4 GB", {"0100 04 ffffffff 61" + tail}, nullptr, nullptr, longer},
        {"65,535 two-byte characters", {"ffff 01 6100" + tail}, nullptr, nullptr, longer},
        {"length without flags", {"0100 00 61 0100"}, nullptr, nullptr, longer},
        {"length split", {"0100 00 61 01", "00 00 62" + tail}, nullptr, nullptr, longer},
        {"run count split", {"0200 08 01", "00 6162 00000000 0100 00 62" + tail}, nullptr, nullptr, longer},
        {"extension size split", {"0200 04 0200", "0000 6162 eeff 0100 00 62" + tail}, nullptr, nullptr, longer},
        {"characters over three records",
         {"0300 01 6100", "00 62", "01 6300 0100 00 62" + tail},
         nullptr,
         nullptr,
         over},
        {"extension over three records",
         {"0200 04 02000000 6162", "ee", "ff 0100 00 62" + tail},
         nullptr,
         nullptr,
         over},
        {"rich, extension and width over five records",
         {"0300 0d 0100 02000000 6100", "00 62", "01 6300 0100", "0000 ee", "ff 0100 00 62" + tail},
         nullptr,
         nullptr,
         over},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString path = dir.filePath(u"strings.xls"_s);
        ASSERT_TRUE(testsupport::writeFile(path, WithSharedStrings(sound, c.records))) << c.what;
        office::Workbook book;
        const QString error = book.Open(path);
        if (c.first) {
            ASSERT_EQ(error, QString()) << c.what;
            const SheetCells* loads = book.Sheet(u"Loads"_s);
            ASSERT_NE(loads, nullptr) << c.what;
            EXPECT_EQ(loads->Get(2, 1), QString::fromUtf16(c.first)) << c.what;
            EXPECT_EQ(loads->Get(3, 1), QString::fromUtf16(c.second)) << c.what;
            EXPECT_EQ(loads->Get(6, 1), u"e"_s) << c.what;
            EXPECT_EQ(loads->Get(1, 7), u"text"_s) << c.what;
        } else if (c.reason) {
            EXPECT_TRUE(error.contains(QString::fromUtf16(c.reason))) << c.what << ": " << error.toStdString();
            EXPECT_TRUE(book.SheetNames().isEmpty()) << c.what;
        } else {
            EXPECT_FALSE(error.contains(QString::fromUtf16(longer))) << c.what << ": " << error.toStdString();
            EXPECT_FALSE(error.contains(QString::fromUtf16(over))) << c.what << ": " << error.toStdString();
        }
    }
}

// The library takes a small workbook stream as its bytes lie in the mini stream, not by its
// chain of mini sectors: the label fixture whose chain turns back after two sectors (so
// that the chain never reaches the label) is refused all the same, before the library
// copies the label's 131,070 bytes (found by fuzzing, from that fixture).
TEST(WorkbookLimits, AMiniSectorChainThatTurnsBackHidesNoRecord)
{
    const ReaderGuard reader(ReaderProgram());
    QByteArray bytes = testsupport::readFile(testsupport::dataPath(u"hostile/label_longer_than_its_record.xls"_s));
    // The mini allocation table is the file's sector 2; its second entry, 2, becomes 0.
    constexpr qsizetype kSecondMiniEntry = 512 + 2 * 512 + 4;
    ASSERT_EQ(bytes.mid(kSecondMiniEntry, 4), QByteArray::fromHex("02000000"));
    Put32(bytes, kSecondMiniEntry, 0);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"turning.xls"_s);
    ASSERT_TRUE(testsupport::writeFile(path, bytes));
    office::Workbook book;
    const QString error = book.Open(path);
    EXPECT_TRUE(error.contains(u"a text in it is longer than its record"_s)) << error.toStdString();
    EXPECT_TRUE(book.SheetNames().isEmpty());
}

// The library reads the stream named Workbook whatever type its directory entry gives, so
// the checks read it so too: the fixture whose dimensions record has no fields is refused
// with its entry made a storage or an empty entry as well.
TEST(WorkbookLimits, AWorkbookEntryOfAnyTypeIsChecked)
{
    const ReaderGuard reader(ReaderProgram());
    const QByteArray found = testsupport::readFile(testsupport::dataPath(u"hostile/dimensions_without_fields.xls"_s));
    // The directory's second entry (sector 9), its type at 66.
    constexpr qsizetype kEntryType = 512 + 9 * 512 + 128 + 66;
    ASSERT_EQ(found.mid(kEntryType - 66, 16), QByteArray("W\0o\0r\0k\0b\0o\0o\0k\0", 16));
    QTemporaryDir dir;
    for (const quint8 type : {quint8(2), quint8(1), quint8(0)}) {
        QByteArray bytes = found;
        bytes[kEntryType] = char(type);
        const QString path = dir.filePath(u"typed.xls"_s);
        ASSERT_TRUE(testsupport::writeFile(path, bytes));
        office::Workbook book;
        const QString error = book.Open(path);
        EXPECT_TRUE(error.contains(u"dimensions are damaged"_s)) << int(type) << ": " << error.toStdString();
        EXPECT_TRUE(book.SheetNames().isEmpty()) << int(type);
    }
}

// A small workbook stream lies in the compound file's mini stream: it is read as the
// library reads it, and its sheets are held to the same budget there.
TEST(WorkbookLimits, AWorkbookInTheMiniStreamIsReadAndHeldToTheBudget)
{
    const ReaderGuard reader(ReaderProgram());
    const QByteArray sound = testsupport::readFile(testsupport::dataPath(u"workbooks/loads_mini_stream.xls"_s));
    // The first dimensions record of the stream (it starts at the file's sector 3).
    const qsizetype dimensions = sound.indexOf(QByteArray::fromHex("00020e00"), 2048);
    ASSERT_GT(dimensions, 0);
    QTemporaryDir dir;
    for (const bool huge : {false, true}) {
        QByteArray bytes = sound;
        if (huge) {
            Put32(bytes, dimensions + 8, 65536);
            bytes[dimensions + 14] = char(0);
            bytes[dimensions + 15] = char(1);  // 256 columns
        }
        const QString path = dir.filePath(u"small.xls"_s);
        ASSERT_TRUE(testsupport::writeFile(path, bytes));
        office::Workbook book;
        const QString error = book.Open(path);
        EXPECT_EQ(error.isEmpty(), !huge) << error.toStdString();
        if (!huge) {
            EXPECT_EQ(book.SheetNames(), (QStringList{u"Loads"_s, u"Other"_s}));
            const SheetCells* loads = book.Sheet(u"Loads"_s);
            ASSERT_NE(loads, nullptr);
            EXPECT_EQ(loads->Get(1, 7), u"text"_s);
        }
    }
}

// Whatever becomes of the reader, the program goes on and says the workbook cannot be read.
TEST(WorkbookLimits, AReaderThatDiesOrIsMissingLeavesAReason)
{
    QTemporaryDir dir;
    const auto script = [&](const QString& name, const QByteArray& body) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(testsupport::writeFile(path, "#!/bin/sh\n" + body));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    };
    const QString workbook = testsupport::dataPath(u"workbooks/loads.xls"_s);
    struct Case {
        QString program;
        QString reason;
    } cases[] = {
        {script(u"crash"_s, "kill -SEGV $$\n"), u"the file is damaged"_s},
        {script(u"half"_s, "printf 'ORMETAXLS 1\\nS\\tLoads\\nC\\t1\\t1\\t5\\n'\n"), u"the file is damaged"_s},
        {dir.filePath(u"none"_s), u"OrmetaXls is missing"_s},
    };
    for (const Case& c : cases) {
        const ReaderGuard reader(c.program);
        office::Workbook book;
        const QString error = book.Open(workbook);
        EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
        EXPECT_TRUE(error.contains(u"loads.xls"_s)) << error.toStdString();
        EXPECT_TRUE(book.SheetNames().isEmpty());
    }
}

}  // namespace
