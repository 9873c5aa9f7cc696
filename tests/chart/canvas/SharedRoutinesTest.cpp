// The chart library's shared routines: fields, date steps, sorting, shapes, exports,
// the XML form of component texts, editor options and the message tables.
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/support/RenderFixture.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/registry/Registry.h"
#include "platform/shell/Shell.h"
#include "platform/text/Format.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <cmath>
#include <gtest/gtest.h>

// A named namespace keeps the using-directive out of the files built beside this one.
namespace shared_routines_test {
using namespace duz;

// An empty field counts at the front or in the middle, but not after a trailing separator: ";a"
// has two fields and "a;" has one. The empty text has none.
TEST(Fields, CountAndExtract)
{
    struct Case {
        const char* text;
        int count;
    } counts[] = {{"a;b", 2}, {"a;", 1}, {"", 0}, {"a;;b", 3}, {";a", 2}};
    for (const auto& c : counts)
        EXPECT_EQ(DuzNumFields(QString::fromLatin1(c.text)), c.count) << c.text;
    // Fields are numbered from 1. Numbers outside the range, 0 as well as 4 here, give an empty
    // text and no error.
    EXPECT_EQ(DuzExtractField(QStringLiteral("a;b;c"), 2), QStringLiteral("b"));
    EXPECT_EQ(DuzExtractField(QStringLiteral("a;b;c"), 3), QStringLiteral("c"));
    EXPECT_EQ(DuzExtractField(QStringLiteral("a;b;c"), 4), QString());
    EXPECT_EQ(DuzExtractField(QStringLiteral("a;b;c"), 0), QString());
    // A separator passed in takes the place of the global DuzFieldsSeparator for the length of the
    // call, which is why the global is checked afterwards.
    EXPECT_EQ(DuzExtractField(QStringLiteral("x|y"), 2, QStringLiteral("|")), QStringLiteral("y"));
    EXPECT_EQ(DuzFieldsSeparator, QStringLiteral(";"));  // restored after the call
}

TEST(Texts, SmallHelpers)
{
    EXPECT_EQ(ReplaceChar(QStringLiteral("a-b-c"), '-', '+'), QStringLiteral("a+b+c"));
    // Without a replacement the character is removed, so the text gets shorter.
    EXPECT_EQ(ReplaceChar(QStringLiteral("a-b-c"), '-'), QStringLiteral("abc"));
    // The result is a position counted from 1, and 0 means not found. Code that expects -1 for a
    // missing text would misread it.
    EXPECT_EQ(StringContains(QStringLiteral("chart"), QStringLiteral("art")), 3);
    EXPECT_EQ(StringContains(QStringLiteral("chart"), QStringLiteral("x")), 0);
    EXPECT_EQ(RemoveFileExtension(QStringLiteral("/a.b/chart.duz")), QStringLiteral("/a.b/chart"));
    // The dot belongs to a folder name here. Cutting at the last dot of the whole path would leave
    // "/a".
    EXPECT_EQ(RemoveFileExtension(QStringLiteral("/a.b/chart")), QStringLiteral("/a.b/chart"));
    // Leading blanks are skipped before the scheme is compared.
    EXPECT_TRUE(DuzIsURL(QStringLiteral("  http://example.org/c.duz")));
    EXPECT_TRUE(DuzIsURL(QStringLiteral("ftp://host/x")));
    EXPECT_FALSE(DuzIsURL(QStringLiteral("/home/user/http.duz")));
    EXPECT_FALSE(DuzIsURL(QStringLiteral("https://example.org/c.duz"))) << "only http:// and ftp:// name a URL";
    EXPECT_EQ(DuzXMLHeader(QStringLiteral("UTF-16")), QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>"));
    // An empty encoding leaves the whole attribute out; it does not write an empty one.
    EXPECT_EQ(DuzXMLHeader(QString()), QStringLiteral("<?xml version=\"1.0\"?>"));
}

TEST(Texts, NumberFormatsBetweenTheToolkitsSeparatorsAndTheLocales)
{
    TFormatSettings& fs = FormatSettings();
    // A copy, not a reference: the settings are shared by the whole process and must be put back
    // at the end, or later tests would format numbers with these separators.
    const TFormatSettings saved = fs;
    fs.ThousandSeparator = QChar(0xA0);
    fs.DecimalSeparator = QLatin1Char(',');
    // The comma is replaced as one separator and brought in as the other. Turning the point into a
    // comma first and then replacing commas would change the same character twice, so the two have
    // to be told apart in one go.
    EXPECT_EQ(ToolkitToLocalFormat(QStringLiteral("#,##0.00")), QString::fromUtf8("#\u00A0##0,00"));
    EXPECT_EQ(LocalToToolkitFormat(QString::fromUtf8("#\u00A0##0,00")), QStringLiteral("#,##0.00"));
    // Equal separators cannot be told apart: the text stays as it is.
    fs.ThousandSeparator = QLatin1Char('.');
    fs.DecimalSeparator = QLatin1Char('.');
    EXPECT_EQ(ToolkitToLocalFormat(QStringLiteral("#,##0.00")), QStringLiteral("#,##0.00"));
    EXPECT_EQ(LocalToToolkitFormat(QStringLiteral("#,##0.00")), QStringLiteral("#,##0.00"));
    fs = saved;
}

TEST(Texts, StackOfStringsAndFilesOfAFolder)
{
    TStringsStack stack;
    // Push gives the index of the new entry, counted from 0.
    EXPECT_EQ(stack.Push(QStringLiteral("a")), 0);
    EXPECT_EQ(stack.Push(QStringLiteral("b")), 1);
    EXPECT_EQ(stack.Pop(), QStringLiteral("b"));
    EXPECT_EQ(stack.Pop(), QStringLiteral("a"));
    EXPECT_EQ(stack.Pop(), QString()) << "an empty stack gives the empty text";

    testsupport::TempHome home;
    const QString folder = home.file(QStringLiteral("themes"));
    // The folder's name matches the pattern on purpose, so a search by name alone would list it
    // too.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/sub.duz")));
    for (const char* name : {"one.duz", "two.duz", "three.txt"}) {
        QFile f(folder + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QStringList found = DuzGetFilesFromDir(folder + QStringLiteral("/*.duz"));
    // The order in which a folder lists its files is not fixed. The results are bare file names
    // without the path.
    found.sort();
    EXPECT_EQ(found, QStringList({"one.duz", "two.duz"})) << "folders are left out";
}

TEST(Texts, AddressesGoToTheShellAndTextToTheClipboard)
{
    Shell::ShellRecorder shell;
    // A result above 32 means success, as with the Windows ShellExecute call.
    EXPECT_GT(DuzGotoURL(nullptr, QStringLiteral(" www.example.org/chart ")), 32);
    shell.result = false;
    EXPECT_EQ(DuzGotoURL(nullptr, QStringLiteral("https://example.org/a b")), 0) << "a refused address";
    ASSERT_EQ(shell.calls.size(), 2u);
    EXPECT_EQ(shell.calls[0].kind, Shell::ShellCall::OpenUrl);
    EXPECT_EQ(shell.calls[0].program, QStringLiteral("http://www.example.org/chart"));
    // A blank inside the address is escaped. The refused address still reached the shell; its
    // refusal shows in the result of 0.
    EXPECT_EQ(shell.calls[1].program, QStringLiteral("https://example.org/a%20b"));

    DuzCopyClipboard(QStringLiteral("x;y\r\n1;2"));
    EXPECT_EQ(Clipboard::Text(), QStringLiteral("x;y\r\n1;2"));
}

TEST(Texts, UniqueComponentNames)
{
    TComponent owner(nullptr);
    EXPECT_EQ(DuzGetUniqueName(&owner, QStringLiteral("Series")), QStringLiteral("Series1"));
    (new TComponent(&owner))->SetName(QStringLiteral("Series1"));
    (new TComponent(&owner))->SetName(QStringLiteral("Series2"));
    // Numbers are tried from 1 upwards until one is free, so with Series1 and Series2 taken the
    // next is 3.
    EXPECT_EQ(DuzGetUniqueName(&owner, QStringLiteral("Series")), QStringLiteral("Series3"));
    // Without an owner there is nothing to clash with, and the first number is used.
    EXPECT_EQ(DuzGetUniqueName(nullptr, QStringLiteral("Tool")), QStringLiteral("Tool1"));
}

TEST(DateSteps, FindAndNext)
{
    EXPECT_EQ(FindDateTimeStep(1.0), dtOneDay);
    // A value between two steps is not rounded to the nearer one; it gives dtNone.
    EXPECT_EQ(FindDateTimeStep(2.5), dtNone);
    EXPECT_EQ(FindDateTimeStep(1.0 / 24), dtOneHour);
    EXPECT_DOUBLE_EQ(NextDateTimeStep(1.0), 2.0);
    // Above the largest step the answer stays at 365, so it can be smaller than the value passed
    // in. A caller that loops until the step is big enough must not rely on it growing.
    EXPECT_DOUBLE_EQ(NextDateTimeStep(400), 365.0);
    // A value far below the smallest step also gives 365, not the smallest step.
    EXPECT_DOUBLE_EQ(NextDateTimeStep(1e-12), 365.0);
}

TEST(DateSteps, Rounding)
{
    const double wednesdayNoon = EncodeDate(2024, 3, 13) + 0.5;
    const double monday = EncodeDate(2024, 3, 11);
    EXPECT_DOUBLE_EQ(DuzRoundDate(wednesdayNoon, dtOneWeek), monday);
    // Day numbers count from 30 December 1899, a Saturday, so a Monday leaves 2 when divided by 7.
    // Rounding to a week relies on that remainder.
    EXPECT_EQ(std::fmod(monday, 7.0), 2.0);
    // Half months begin on the 1st and the 15th, so the 20th goes back to the 15th.
    EXPECT_DOUBLE_EQ(DuzRoundDate(EncodeDate(2024, 3, 20), dtHalfMonth), EncodeDate(2024, 3, 15));
    EXPECT_DOUBLE_EQ(DuzRoundDate(EncodeDate(2024, 3, 20) + 0.3, dtOneYear), EncodeDate(2024, 1, 1));
    // A day step rounds to the nearest day, so 0.7 goes on to the 21st. The month and year steps
    // go back to the start of their period instead.
    EXPECT_DOUBLE_EQ(DuzRoundDate(EncodeDate(2024, 3, 20) + 0.7, dtOneDay), EncodeDate(2024, 3, 21));
    EXPECT_DOUBLE_EQ(DuzRoundDate(0, dtOneMonth), 0.0);
    // A step shorter than a day leaves the value as it is.
    EXPECT_DOUBLE_EQ(DuzRoundDate(1234.5678, dtOneHour), 1234.5678);
}

TEST(DateSteps, StepsOfTheCalendar)
{
    // Month steps land on the first of a month whatever the starting day: 5 November plus three
    // months is 1 February. Half months stop at the 1st and the 15th, so 10 March goes down to the
    // 1st. A year step keeps the day where it can, and 29 February becomes the 28th.
    struct Case {
        bool up;
        int y, m, d;
        TDateTimeStep step;
        int ey, em, ed;
    } cases[] = {
        {false, 2024, 3, 1, dtHalfMonth, 2024, 2, 15},  {false, 2024, 3, 10, dtHalfMonth, 2024, 3, 1},
        {false, 2024, 3, 20, dtHalfMonth, 2024, 3, 15}, {false, 2024, 1, 1, dtOneMonth, 2023, 12, 1},
        {true, 2024, 11, 5, dtThreeMonths, 2025, 2, 1}, {true, 2024, 3, 1, dtHalfMonth, 2024, 3, 15},
        {true, 2024, 3, 20, dtHalfMonth, 2024, 4, 1},   {true, 2024, 2, 29, dtOneYear, 2025, 2, 28},
    };
    for (const auto& c : cases) {
        double v = EncodeDate(c.y, c.m, c.d);
        DuzDateTimeIncrement(c.up, v, DateTimeStep[c.step], c.step);
        EXPECT_DOUBLE_EQ(v, EncodeDate(c.ey, c.em, c.ed)) << c.y << "-" << c.m << "-" << c.d;
    }
    // Steps below half a month add the number passed in, not the length of the named step: 100.25
    // + 0.5 = 100.75 although the step says one hour.
    double v = 100.25;
    DuzDateTimeIncrement(true, v, 0.5, dtOneHour);
    EXPECT_DOUBLE_EQ(v, 100.75);
}

TEST(DateSteps, DatesBeyondTheCalendarStayAsTheyAre)
{
    // Dates read from a chart file may lie outside years 1 to 9999, or the step may lead
    // out of them: the value is kept (it used to throw out of the axis labels' drawing).
    const double last = EncodeDate(9999, 12, 1);
    const double first = EncodeDate(1, 1, 1);
    struct Case {
        bool up;
        double value;
        TDateTimeStep step;
    } cases[] = {
        {true, last, dtOneMonth},    {true, last, dtOneYear},    {false, first, dtHalfMonth},
        {false, first, dtOneYear},   {true, 4.7e257, dtOneMonth}, {false, -4.7e257, dtSixMonths},
        {false, 1e300, dtOneYear},
    };
    for (const auto& c : cases) {
        double v = c.value;
        ASSERT_NO_THROW(DuzDateTimeIncrement(c.up, v, DateTimeStep[c.step], c.step)) << c.value;
        // Compared exactly, because a value that is kept goes through no arithmetic.
        EXPECT_EQ(v, c.value) << c.value << " step " << int(c.step);
    }
    // The calendar runs from day -693593 to day 2958465, so -7e5 and 3e6 lie just outside it,
    // while the two huge values would not even fit an integer day number.
    for (double date : {4.7e257, -4.7e257, 3e6, -7e5}) {
        for (TDateTimeStep step : {dtHalfMonth, dtOneMonth, dtSixMonths, dtOneYear}) {
            double rounded = 0;
            ASSERT_NO_THROW(rounded = DuzRoundDate(date, step)) << date;
            EXPECT_EQ(rounded, date) << date << " step " << int(step);
        }
    }
    // NaN is not equal to itself, so it cannot be compared like the other values. It also fails
    // every range comparison, which a check of the form "below first or above last" would let
    // through.
    EXPECT_TRUE(std::isnan(DuzRoundDate(std::nan(""), dtOneYear)));
    // Within the calendar its last steps still go.
    double v = EncodeDate(9999, 11, 1);
    // This lands exactly on the last month that is still allowed, so the limit must not cut in one
    // step too early.
    DuzDateTimeIncrement(true, v, DateTimeStep[dtOneMonth], dtOneMonth);
    EXPECT_EQ(v, last);
}

TEST(Sorting, QuicksortOverIndices)
{
    // A fixed seed gives the same data on each run, so a failure can be repeated.
    QRandomGenerator random(7);
    // Size 0 sorts the range 0 to -1, which must do nothing. With 257 values below 50 there have
    // to be many duplicates, a case in which a careless partition loop can run past its range.
    for (int n : {0, 1, 2, 3, 10, 257}) {
        std::vector<int> data(static_cast<std::size_t>(n));
        for (int& x : data)
            x = int(random.bounded(50));
        // The sort never sees the data; it passes two indices to each callback. Compare must read
        // the current contents, since the swaps move them. Its subtraction cannot overflow because
        // the values are below 50.
        DuzSort(0, n - 1, [&](int a, int b) { return data[std::size_t(a)] - data[std::size_t(b)]; },
                [&](int a, int b) { std::swap(data[std::size_t(a)], data[std::size_t(b)]); });
        EXPECT_TRUE(std::is_sorted(data.begin(), data.end())) << n;
    }
}

TEST(Shapes, PointTests)
{
    EXPECT_TRUE(PointInLine({5, 1}, {0, 0}, {10, 0}));   // one pixel off
    EXPECT_FALSE(PointInLine({5, 3}, {0, 0}, {10, 0}));
    // The tolerance widens the hit area: a distance of 3 is a miss by default and a hit here.
    EXPECT_TRUE(PointInLine({5, 3}, {0, 0}, {10, 0}, 2));
    // The line has no length, so its direction cannot be worked out; the point still hits when it
    // is that single spot.
    EXPECT_TRUE(PointInLine({12, 0}, {12, 0}, {12, 0}));
    EXPECT_FALSE(PointInLine({13, 0}, {0, 0}, {10, 0}));
    EXPECT_TRUE(PointInPolygon({5, 5}, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    // A single point encloses no area, so nothing is inside it.
    EXPECT_FALSE(PointInPolygon({5, 5}, {{0, 0}}));
    EXPECT_TRUE(PointInTriangle({5, 2}, 0, 10, 0, 10));
    EXPECT_TRUE(PointInEllipse({5, 5}, {0, 0, 10, 10}));
    // The corner of the bounding rectangle lies outside the ellipse drawn in it.
    EXPECT_FALSE(PointInEllipse({0, 0}, {0, 0, 10, 10}));
    // A width of 0 makes the horizontal radius 0, which must be caught before it is used as a
    // divisor.
    EXPECT_FALSE(PointInEllipse({0, 0}, {0, 0, 0, 10}));
    EXPECT_EQ(RectFromCenter(10, 10, 3, 0), (TRect{7, 7, 13, 13}));
}

TEST(Shapes, CrossingSegments)
{
    // The crossing point comes back through these references, so they are checked just after calls
    // that returned true.
    double x = 0, y = 0;
    EXPECT_TRUE(CrossingLines(0, 0, 10, 10, 0, 10, 10, 0, x, y));
    EXPECT_DOUBLE_EQ(x, 5);
    EXPECT_DOUBLE_EQ(y, 5);
    EXPECT_FALSE(CrossingLines(0, 0, 10, 10, 5, -5, 5, 20, x, y));  // vertical segment
    EXPECT_FALSE(CrossingLines(0, 0, 1, 1, 5, 0, 10, 2, x, y));
    // An end of one segment on the inside of the other: they meet there.
    EXPECT_TRUE(CrossingLines(0, 0, 1, 1, 0, 2, 2, 0, x, y));
    EXPECT_DOUBLE_EQ(x, 1);
    EXPECT_DOUBLE_EQ(y, 1);
    // The same two segments in the other order must give the same answer.
    EXPECT_TRUE(CrossingLines(0, 2, 2, 0, 0, 0, 1, 1, x, y));
    EXPECT_FALSE(CrossingLines(0, 0, 1, 1, 2, 2, 3, 0, x, y)) << "an end on the other's line beyond its segment";
}

TEST(Exports, TextIsWrittenAsUtf16WithByteOrderMark)
{
    // A derived class supplies just its text; the byte order mark and the encoding are added by
    // SaveToStream.
    class TExport : public TDuzExportData {
    public:
        QString AsString() override { return QStringLiteral("ab"); }
    };
    TExport e;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    e.SaveToStream(buffer);
    // The length is given because the text holds zero bytes and would otherwise end at the first.
    // The literal is split after \xFE because the letter a is a hexadecimal digit and would be
    // read as part of the escape.
    EXPECT_EQ(bytes, QByteArray("\xFF\xFE" "a\0b\0", 6));
}

TEST(ComponentXml, ObjectsPropertiesListsAndCollections)
{
    const QByteArray text =
        "object Chart1: TChart\r\n"
        "  Legend.Visible = False\r\n"
        "  Legend.Font.Color = clRed\r\n"
        "  Title.Text.Strings = (\r\n"
        "    'a'\r\n"
        "    'b')\r\n"
        "  Gradient.Colors = <\r\n"
        "    item\r\n"
        "      Color = clRed\r\n"
        "      Font.Color = clBlue\r\n"
        "    end>\r\n"
        "  Color = <>\r\n"
        "  Picture.Data = {\r\n"
        "    0A0B\r\n"
        "    0C}\r\n"
        "  object Series1: TBarSeries\r\n"
        "  end\r\n"
        "  inherited Tool1: TCursorTool [2]\r\n"
        "    Active = False\r\n"
        "  end\r\n"
        "  inline TAnnotationTool\r\n"
        "  end\r\n"
        "end\r\n";
    QByteArray bytes = text;
    QBuffer buffer(&bytes);
    // Open for both directions, since the conversion reads the text and leaves the XML in the same
    // buffer.
    buffer.open(QIODevice::ReadWrite);
    ConvertTextToXML(buffer, false);
    const QStringList lines = QString::fromLatin1(buffer.data()).split(QStringLiteral("\r\n"));
    // Each part of a dotted name opens an element, and an element stays open while the next name
    // shares it: Legend holds both Visible and Font and is closed when Title begins.
    EXPECT_EQ(lines.mid(0, 18),
              QStringList({"<TChart Name=\"Chart1\">", "  <Legend>", "    <Visible value=\"False\"/>",
                           "    <Font>", "      <Color value=\"clRed\"/>", "    </Font>", "  </Legend>",
                           "  <Title>", "    <Text>", "      <Strings>", "        <String value=\"'a'\"/>",
                           "        <String value=\"'b')\"/>", "      </Strings>", "    </Text>", "  </Title>",
                           "  <Gradient>", "    <Colors>", "      <item>"}));
    // Inside an item a dotted name opens elements too, closed with the item.
    const int item = int(lines.indexOf(QStringLiteral("      <item>")));
    // indexOf gives -1 when the line is missing, and the slice below would then compare the wrong
    // lines.
    ASSERT_GT(item, 0);
    EXPECT_EQ(lines.mid(item, 9),
              QStringList({"      <item>", "        <Color value=\"clRed\"/>", "        <Font>",
                           "          <Color value=\"clBlue\"/>", "        </Font>", "      </item>", "    </Colors>",
                           "  </Gradient>", "  <Color value=\"\"/>"}));
    // An empty collection has no items to nest and becomes a plain property with an empty value.
    EXPECT_TRUE(lines.contains(QStringLiteral("  <Color value=\"\"/>")));
    // A list's or binary value's lines go over as written, the closing bracket with the last.
    const int data = int(lines.indexOf(QStringLiteral("    <Data>")));
    ASSERT_GT(data, 0);
    EXPECT_EQ(lines.mid(data - 1, 5),
              QStringList({"  <Picture>", "    <Data>", "      <String value=\"0A0B\"/>",
                           "      <String value=\"0C}\"/>", "    </Data>"}));
    // An object without contents is written as one closed element, not as an opening and a closing
    // line.
    EXPECT_TRUE(lines.contains(QStringLiteral("  <TBarSeries Name=\"Series1\"/>")));
    // Inherited and inline components are elements of their class as well.
    const int tool = int(lines.indexOf(QStringLiteral("  <TCursorTool Name=\"Tool1\">")));
    ASSERT_GT(tool, 0);
    // The position in square brackets is dropped, and a component without a name gets no Name
    // attribute.
    EXPECT_EQ(lines.mid(tool, 4), QStringList({"  <TCursorTool Name=\"Tool1\">", "    <Active value=\"False\"/>",
                                               "  </TCursorTool>", "  <TAnnotationTool/>"}));
    EXPECT_TRUE(lines.contains(QStringLiteral("</TChart>")));
}

TEST(Palette, DefaultColoursByIndex)
{
    charttest::EnsureChartEnvironment();
    SetDefaultColorPalette();
    ASSERT_EQ(DuzColorPalette.size(), 20u);
    // Colours keep red in the lowest byte, so this is red and not blue.
    EXPECT_EQ(GetDefaultColor(0), 0x0000FF);
    // The index wraps around the palette: 21 modulo 20 is the second entry. With the two-colour
    // palette below, 3 modulo 2 gives white.
    EXPECT_EQ(GetDefaultColor(21), 0x008000);
    SetDefaultColorPalette({clBlack, clWhite});
    EXPECT_EQ(GetDefaultColor(3), clWhite);
    // An empty list brings back the standard colours. It also undoes this test's change to the
    // shared palette.
    SetDefaultColorPalette({});
    EXPECT_EQ(DuzColorPalette.size(), 20u);
}

TEST(EditorOptions, StoredPerUserAndReadWithDefaults)
{
    testsupport::TempHome home;
    SetRegistryFileName(home.file(QStringLiteral("registry.ini")));
    // Nothing has been saved yet, so the default comes back.
    EXPECT_EQ(DuzReadIntegerOption(QStringLiteral("DefaultPalette"), 13), 13);
    DuzSaveIntegerOption(QStringLiteral("GalleryColumns"), 6);
    DuzSaveBoolOption(QStringLiteral("TreeMode"), false);
    DuzSaveStringOption(QStringLiteral("DefaultCanvas"), QStringLiteral("TDuzCanvas3D"));
    // The default differs from the saved value, so the result shows which of the two was used.
    EXPECT_EQ(DuzReadIntegerOption(QStringLiteral("GalleryColumns"), 4), 6);
    EXPECT_FALSE(DuzReadBoolOption(QStringLiteral("TreeMode"), true));
    EXPECT_EQ(DuzReadStringOption(QStringLiteral("DefaultCanvas"), DuzDefaultCanvas), QStringLiteral("TDuzCanvas3D"));
    // A value of another kind is the store's read error.
    EXPECT_THROW(DuzReadIntegerOption(QStringLiteral("DefaultCanvas"), 0), ERegistryException);

    TFormPosition saved{50, 60, 400, 300, false};
    DuzSaveFormPosition(saved, DuzEditorKey, true, true);
    TFormPosition loaded;
    // The two flags choose the position and the size, each of which can be loaded alone.
    DuzLoadFormPosition(loaded, DuzEditorKey, true, true);
    EXPECT_TRUE(loaded.DesignedPosition);
    EXPECT_EQ(loaded.Left, 50);
    EXPECT_EQ(loaded.Height, 300);
    SetRegistryFileName(QString());
}

TEST(EditorOptions, WindowPlacesAreKeptOnTheScreenAndAtLeast100Wide)
{
    testsupport::TempHome home;
    SetRegistryFileName(home.file(QStringLiteral("registry.ini")));
    // A key of its own keeps these places apart from those stored under the plain editor key.
    const QString key = DuzEditorKey + QStringLiteral("\\Place");
    // The limits are taken from the real screen, so the last case holds on any screen that is
    // large enough for the windows used here.
    const TSize screen = DuzGetScreenSize();
    // The size is raised to 100 each way, as 50 by 99 shows. A window past the right or bottom
    // edge moves back by its own size until it just fits, and a negative position becomes 0.
    struct Case {
        const char* name;
        int left, top, width, height;
        int expectLeft, expectTop, expectWidth, expectHeight;
    } cases[] = {
        {"inside", 10, 20, 300, 200, 10, 20, 300, 200},
        {"aboveAndLeftOfTheScreen", -40, -5, 300, 200, 0, 0, 300, 200},
        {"tooSmall", 10, 20, 50, 99, 10, 20, 100, 100},
        {"beyondTheScreen", screen.Width + 5, screen.Height + 9, 300, 200, screen.Width - 300, screen.Height - 200,
         300, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DuzSaveFormPosition(TFormPosition{c.left, c.top, c.width, c.height, false}, key, true, true);
        TFormPosition loaded;
        DuzLoadFormPosition(loaded, key, true, true);
        EXPECT_EQ(loaded.Left, c.expectLeft);
        EXPECT_EQ(loaded.Top, c.expectTop);
        EXPECT_EQ(loaded.Width, c.expectWidth);
        EXPECT_EQ(loaded.Height, c.expectHeight);
    }

    // A maximized window keeps its last normal place and size and only says it is maximized.
    DuzSaveFormPosition(TFormPosition{10, 20, 300, 200, false}, key, true, true);
    // The place and size passed with a maximized window are those of the full screen. Storing them
    // would lose the size to return to, so 0 and 1000 must not show up below.
    DuzSaveFormPosition(TFormPosition{0, 0, 1000, 900, true}, key, true, true);
    TFormPosition loaded;
    DuzLoadFormPosition(loaded, key, true, true);
    EXPECT_TRUE(loaded.Maximized);
    EXPECT_EQ(loaded.Left, 10);
    EXPECT_EQ(loaded.Width, 300);

    // "Top" is read whenever "Left" is there: its absence is the store's read error.
    {
        // The key is opened in a scope of its own and is closed again before the load reads it.
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(key, false));
        ASSERT_TRUE(reg.DeleteValue(QStringLiteral("Top")));
    }
    TFormPosition broken;
    EXPECT_THROW(DuzLoadFormPosition(broken, key, true, false), ERegistryException);
    TFormPosition sizeOnly;
    // Asked for the size alone, the load does not read "Top", so the damaged position does no
    // harm.
    EXPECT_NO_THROW(DuzLoadFormPosition(sizeOnly, key, false, true));
    EXPECT_EQ(sizeOnly.Width, 300);
    SetRegistryFileName(QString());
}

TEST(Messages, TablesAfterStartUp)
{
    charttest::EnsureChartEnvironment();
    EXPECT_EQ(DuzMsg_GalleryHorizBar, QStringLiteral("Horizontal\rBar"));
    // The \r is one real character, a line break in the caption: 10 + 1 + 3 = 14.
    EXPECT_EQ(DuzMsg_GalleryHorizBar.size(), 14);
    EXPECT_EQ(DuzMsg_InvalidDuzFile, QStringLiteral("Invalid Chart in *.duz file"));
    EXPECT_EQ(DuzMsg_AntiAlias, QStringLiteral("Anti-Alias"));
    EXPECT_EQ(DuzMsg_FunctionMovingAverage, QStringLiteral("Moving\rAverage"));
    EXPECT_EQ(DuzMsg_DefLogValueFormat, QStringLiteral("#.0 \"x10\" E+0"));
    // The message is itself a printf format with one integer, so a changed text must keep that
    // placeholder and write a percent sign as two. The temporary UTF-8 bytes live until the whole
    // expression ends, long enough for the call.
    EXPECT_EQ(QString::asprintf(DuzCommanMsg_Zooming.toUtf8().constData(), 150), QStringLiteral("Zoom: 150 %"));
    EXPECT_FALSE(DuzMsg_PieSample8.isEmpty());
    EXPECT_EQ(DuzMsg_Blur, QStringLiteral("Blur"));
}

// The extended table assigns two base-table variables again: a text changed after the base
// table was set is back at the extended table's default.
TEST(Messages, ExtendedTableAssignsBaseVariablesAgain)
{
    charttest::EnsureChartEnvironment();
    // The message texts are global variables. The old values are kept and put back at the end, so
    // the tests that follow see the same tables.
    const QString antiAlias = DuzMsg_AntiAlias;
    const QString dbSum = DuzMsg_DBSumEditCaption;
    DuzMsg_AntiAlias = QStringLiteral("changed");
    DuzMsg_DBSumEditCaption = QStringLiteral("changed");
    // Run a second time here on purpose: it must overwrite both changed texts, whatever they held.
    DuzSetProConstants();
    EXPECT_EQ(DuzMsg_AntiAlias, QStringLiteral("Anti-Alias"));
    EXPECT_EQ(DuzMsg_DBSumEditCaption, QStringLiteral("Database Summary Editor"));
    DuzMsg_AntiAlias = antiAlias;
    DuzMsg_DBSumEditCaption = dbSum;
}

}  // namespace shared_routines_test
