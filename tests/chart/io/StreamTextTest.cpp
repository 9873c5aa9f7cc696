// The text notation of the component stream: every kind of value written as the chart
// file's text form writes it, read back to the same bytes, and the faults of a text.
#include "chart/canvas/DuzStream.h"
#include "chart/canvas/DuzStreamText.h"
#include "chart/io/ChartFileFixture.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace stream_text_test {

using namespace duz;

// Builds one chart stream by hand and converts it between its binary and its text form in both
// directions. Sample writes the bytes and kSampleText holds the text of the same values in the
// same order, so the two have to be changed together. ToText and ToBinary run the converters on
// memory buffers, and ToBinary can also fill a map from byte positions to text lines. The other
// tests feed in loosely written text, faulty text and cut-off bytes, and expect the faults as
// EReadError.
QByteArray Sample()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TWriter w(buffer);
    w.WriteSignature();
    w.WriteStr(QStringLiteral("TChart"));
    w.WriteStr(QStringLiteral("Chart1"));
    // A property is its name followed directly by one value, so each call needs a value behind it;
    // the comma operator keeps the pair in that order.
    auto prop = [&](const char* name) { w.WriteStr(QString::fromLatin1(name)); };
    prop("Width"), w.WriteInteger(400);
    prop("Tag"), w.WriteInteger(-5);
    prop("Big"), w.WriteInteger(5000000000LL);
    prop("Max"), w.WriteFloat(280);
    prop("Tenth"), w.WriteFloat(0.1);
    prop("Tiny"), w.WriteFloat(1.25e-30);
    // The text marks these kinds by a letter, s for single, c for currency and d for a date.
    // Without it the number would be read back as another kind and the bytes would differ.
    prop("Half"), w.WriteSingle(1.5f);
    prop("Money"), w.WriteCurrency(12345);
    prop("When"), w.WriteDate(45000.5);
    prop("Quote"), w.WriteString(QStringLiteral("It's"));
    prop("Lines"), w.WriteString(QStringLiteral("a\r\nb"));
    // The first letter is character 269 and is written as #269 outside the quotes; the plain
    // letters after it stay inside.
    prop("Czech"), w.WriteString(QStringLiteral("čas"));
    prop("Empty"), w.WriteString(QString());
    // Seventy characters are too many for one text line: the text breaks after 64 and joins the
    // other 6 with a plus sign.
    prop("Long"), w.WriteString(QString(70, QLatin1Char('x')));
    prop("Style"), w.WriteIdent(QStringLiteral("psCircle"));
    prop("On"), w.WriteBoolean(true);
    prop("Ref"), w.WriteIdent(QStringLiteral("nil"));
    // A set is a row of names closed by an empty string; the closing string alone, as in None
    // below, reads as [].
    prop("Fonts"), w.WriteValue(vaSet), w.WriteStr(QStringLiteral("fsBold")), w.WriteStr(QStringLiteral("fsItalic")),
        w.WriteStr(QString());
    prop("None"), w.WriteValue(vaSet), w.WriteStr(QString());
    prop("Items"), w.WriteStrings({QStringLiteral("one"), QStringLiteral("two")});
    // Each item is a property list of its own, and an integer in front of it becomes its number,
    // as in item [3]. The last list end closes the collection, not an item.
    prop("Axes"), w.WriteValue(vaCollection);
    w.WriteListBegin(), prop("Horizontal"), w.WriteBoolean(false), w.WriteListEnd();
    w.WriteInteger(3), w.WriteListBegin(), w.WriteListEnd();
    w.WriteListEnd();
    prop("Blob"), w.WriteBinary(QByteArray("\x01\x02\xAB", 3));
    // Forty bytes fill two rows of text, 32 and then 8, while the three bytes of Blob stay on the
    // property's own line.
    QByteArray forty;
    for (int i = 0; i < 40; ++i)
        forty.append(char(i));
    prop("Data"), w.WriteBinary(forty);
    prop("Nothing"), w.WriteBinary(QByteArray());
    // An object takes two list ends, one after its properties and one after its children. This one
    // ends the chart's properties, so S1 becomes its child; of the three at the end, two belong to
    // S1 and the last to the chart.
    w.WriteListEnd();
    w.WritePrefix(2, 3);
    w.WriteStr(QStringLiteral("TLineSeries"));
    w.WriteStr(QStringLiteral("S1"));
    prop("Active"), w.WriteBoolean(false);
    w.WriteListEnd();
    w.WriteListEnd();
    w.WriteListEnd();
    return bytes;
}

const char* const kSampleText =
    "object Chart1: TChart\r\n"
    "  Width = 400\r\n"
    "  Tag = -5\r\n"
    "  Big = 5000000000\r\n"
    "  Max = 280.000000000000000000\r\n"
    "  Tenth = 0.100000000000000000\r\n"
    "  Tiny = 1.25E-30\r\n"
    "  Half = 1.5s\r\n"
    "  Money = 12345c\r\n"
    "  When = 45000.500000000000000000d\r\n"
    "  Quote = 'It''s'\r\n"
    "  Lines = 'a'#13#10'b'\r\n"
    "  Czech = #269'as'\r\n"
    "  Empty = ''\r\n"
    "  Long = \r\n"
    "    'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx' +\r\n"
    "    'xxxxxx'\r\n"
    "  Style = psCircle\r\n"
    "  On = True\r\n"
    "  Ref = nil\r\n"
    "  Fonts = [fsBold, fsItalic]\r\n"
    "  None = []\r\n"
    "  Items = (\r\n"
    "    'one'\r\n"
    "    'two')\r\n"
    "  Axes = <\r\n"
    "    item\r\n"
    "      Horizontal = False\r\n"
    "    end\r\n"
    "    item [3]\r\n"
    "    end>\r\n"
    "  Blob = {0102AB}\r\n"
    "  Data = {\r\n"
    "    000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F\r\n"
    "    2021222324252627}\r\n"
    "  Nothing = {}\r\n"
    "  object S1: TLineSeries [3]\r\n"
    "    Active = False\r\n"
    "  end\r\n"
    "end\r\n";

QByteArray ToText(const QByteArray& Binary)
{
    return iotest::Convert(Binary, ObjectBinaryToText);
}

// QBuffer works on an array it may modify, so the text is taken by value, which also lets plain
// literals be passed.
QByteArray ToBinary(QByteArray Text, TTextLineMap* Lines = nullptr)
{
    QByteArray out;
    QBuffer in(&Text), o(&out);
    in.open(QIODevice::ReadOnly);
    o.open(QIODevice::WriteOnly);
    ObjectTextToBinary(in, o, Lines);
    return out;
}

TEST(StreamText, EveryKindOfValueAsTheTextFormWritesIt)
{
    EXPECT_EQ(ToText(Sample()).toStdString(), std::string(kSampleText));
}

TEST(StreamText, TextReadsBackToTheSameBytes)
{
    TTextLineMap lines;
    EXPECT_EQ(ToBinary(kSampleText, &lines), Sample());
    ASSERT_FALSE(lines.Entries.empty());
    EXPECT_EQ(lines.LineAt(lines.Entries.back().first), 38) << "the child's property";
    EXPECT_EQ(lines.LineAt(0), 0);
}

TEST(StreamText, TextAsPeopleWriteIt)
{
    // Keywords in any case, blanks and line ends anywhere, "+" joined strings, hexadecimal
    // numbers and character codes, negative reals.
    const QByteArray text = "OBJECT TChart Width=$10 Title.Text=('a'+\n 'b' #$41) Min=-2.5E3 End";
    QByteArray bytes;
    QBuffer expected(&bytes);
    expected.open(QIODevice::WriteOnly);
    TWriter w(expected);
    w.WriteSignature();
    w.WriteStr(QStringLiteral("TChart"));
    w.WriteStr(QString());
    w.WriteStr(QStringLiteral("Width")), w.WriteInteger(16);
    // The plus sign joins 'a' and 'b' across the line end, while #$41 stands apart without one and
    // starts a second string, the letter A.
    w.WriteStr(QStringLiteral("Title.Text")), w.WriteStrings({QStringLiteral("ab"), QStringLiteral("A")});
    w.WriteStr(QStringLiteral("Min")), w.WriteFloat(-2500);
    w.WriteListEnd();
    w.WriteListEnd();
    EXPECT_EQ(ToBinary(text), bytes);
}

TEST(StreamText, FaultsNameTheirLine)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"object TChart\r\n  Width 10\r\nend", "'=' expected (at line 2)"},
        {"thing TChart\r\nend", "'object' expected (at line 1)"},
        {"object TChart\r\n  Width = 10\r\n", "'end' expected (at line 3)"},
        {"object TChart\r\n  Width = 99999999999999999999\r\nend", "Invalid integer 99999999999999999999 (at line 2)"},
        {"object TChart\r\n  Fonts = [fsBold fsItalic]\r\nend", "',' expected (at line 2)"},
        {"object TChart\r\n  Axes = <\r\n    thing\r\n  >\r\nend", "'item' expected (at line 3)"},
        {"object TChart\r\n  Name = 'a' + 5\r\nend", "String expected after '+' (at line 2)"},
        {"object TChart\r\n  Data = {00\r\n", "Unterminated binary value (at line 2)"},
        {"object TChart\r\nend\r\nobject TChart\r\nend", "Text after the end of the object (at line 3)"},
    };
    for (const auto& c : cases) {
        try {
            ToBinary(c.text);
            ADD_FAILURE() << c.text;
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message().toStdString(), std::string(c.error)) << c.text;
        }
    }
}

TEST(StreamText, DamagedBinaryIsRefusedWithItsPlace)
{
    try {
        // The stream stops long before its closing list ends. Only the start of the message is
        // compared, which leaves the exact byte number open.
        ToText(Sample().left(30));
        ADD_FAILURE() << "converted";
    } catch (const EReadError& e) {
        EXPECT_TRUE(e.Message().startsWith(QLatin1String("Unexpected end of the stream (at byte"))) << e.what();
    }
    EXPECT_THROW(ToText(QByteArray("TPF1")), EReadError);
}

}  // namespace stream_text_test
