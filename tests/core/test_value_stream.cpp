// The value stream: exact bytes of every item kind, the way back, the 80-bit real
// conversion, failures on foreign tags and cut-short data, buffering and files.
#include "core/ValueStream.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

// A named namespace keeps the using-directive out of the files built beside this one.
namespace test_value_stream {
using namespace valuestream;

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);  // blanks are skipped
}

// Collects what a callback writes by running it on a writer over an in-memory device. The result
// holds bare items without any header, so tests can compare it with literal byte strings.
QByteArray written(const std::function<void(TValueWriter&)>& write)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        TValueWriter writer(buffer);
        write(writer);
        // The writer passes on full 2048-byte blocks by itself and keeps the remainder, so without
        // this call a short item would not yet be in the buffer when it is returned below.
        writer.FlushBuffer();
    }
    return buffer.data();
}

// Runs `read` on the bytes and returns the failure text, or an empty text.
QString failureOf(const QByteArray& bytes, const std::function<void(TValueReader&)>& read)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TValueReader reader(buffer);
    try {
        // Just EReadError is turned into text. Any other exception type leaves the helper and
        // makes the test fail, so a wrong error class cannot pass for a wrong message.
        read(reader);
    } catch (const EReadError& e) {
        return e.Message();
    }
    return {};
}

// Reads one item through a pointer to a reader method without parameters and checks that nothing
// is left over. The AtEnd check catches a reader that returns the right value but takes too few
// bytes, which would shift the items behind it in a real stream.
template <class T>
T readBack(const QByteArray& bytes, T (TValueReader::*read)())
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TValueReader reader(buffer);
    const T value = (reader.*read)();
    EXPECT_TRUE(reader.AtEnd()) << "item not consumed whole";
    return value;
}

// Does the same as readBack for tagged texts. ReadString can also be given a length limit, and a
// default argument would not apply through a member pointer, so the method is called directly.
QString readString(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TValueReader reader(buffer);
    const QString value = reader.ReadString();
    EXPECT_TRUE(reader.AtEnd());
    return value;
}

// ---- integers and booleans ----

struct IntegerCase {
    // Wide enough for both integer tables; the 32-bit test casts it down before writing.
    std::int64_t value;
    // The tag byte first, then the payload with its lowest byte first.
    const char* bytes;
};

// Tags 02, 03 and 04 carry signed payloads of one, two and four bytes. The rows sit on both sides
// of each limit: 127 fits one byte as 7F, while 128 needs two and becomes 80 00. In the same way
// -129 is FF7F in 16 bits, stored as 7F FF.
const IntegerCase kInt32Cases[] = {
    {0, "02 00"},
    {127, "02 7F"},
    {-128, "02 80"},
    {128, "03 80 00"},
    {-129, "03 7F FF"},
    {32767, "03 FF 7F"},
    {-32768, "03 00 80"},
    {32768, "04 00 80 00 00"},
    {-32769, "04 FF 7F FF FF"},
    {INT_MAX, "04 FF FF FF 7F"},
    {INT_MIN, "04 00 00 00 80"},
};

TEST(ValueStreamInteger, SmallestTagThatHoldsTheValue)
{
    for (const IntegerCase& c : kInt32Cases) {
        SCOPED_TRACE(c.value);
        // The cast selects the 32-bit overload. Without it the call would take the 64-bit one,
        // which has its own test below.
        const QByteArray bytes = written([&](TValueWriter& w) { w.WriteInteger(static_cast<std::int32_t>(c.value)); });
        EXPECT_EQ(bytes.toHex(' '), hex(c.bytes).toHex(' '));
        EXPECT_EQ(readBack(bytes, &TValueReader::ReadInteger), c.value);
        // ReadFloat takes integer tags too, so a whole number stored in a short form can be read
        // where a real is expected.
        EXPECT_EQ(readBack(bytes, &TValueReader::ReadFloat), static_cast<double>(c.value));
    }
}

// Tag 13 carries eight bytes and appears just when the value does not fit 32 bits. The limit is
// not symmetric: -2^31 still fits tag 04, while 2^31 and -2^31 - 1 need tag 13.
const IntegerCase kInt64Cases[] = {
    {5, "02 05"},
    {-70000, "04 90 EE FE FF"},
    {std::int64_t(1) << 31, "13 00 00 00 80 00 00 00 00"},
    {-(std::int64_t(1) << 31), "04 00 00 00 80"},
    {-(std::int64_t(1) << 31) - 1, "13 FF FF FF 7F FF FF FF FF"},
    {INT64_MAX, "13 FF FF FF FF FF FF FF 7F"},
};

TEST(ValueStreamInteger, SixtyFourBitValuesUseTheShortFormsWhenTheyFit)
{
    for (const IntegerCase& c : kInt64Cases) {
        SCOPED_TRACE(c.value);
        const QByteArray bytes = written([&](TValueWriter& w) { w.WriteInteger(c.value); });
        EXPECT_EQ(bytes.toHex(' '), hex(c.bytes).toHex(' '));
        // Read as a real because ReadInteger refuses tag 13. INT64_MAX has no exact double, so
        // both sides round to 2^63 and still compare equal.
        EXPECT_EQ(readBack(bytes, &TValueReader::ReadFloat), static_cast<double>(c.value));
    }
}

TEST(ValueStreamInteger, ReadIntegerRefusesTheSixtyFourBitForm)
{
    // The payload is 2^31, one more than a 32-bit result can hold. The read fails instead of
    // returning a truncated number.
    EXPECT_EQ(failureOf(hex("13 00 00 00 80 00 00 00 00"), [](TValueReader& r) { r.ReadInteger(); }),
              QStringLiteral("Invalid property value"));
}

TEST(ValueStreamBoolean, TagsNineAndEight)
{
    // The tag itself is the value: a boolean takes one byte and has no payload.
    EXPECT_EQ(written([](TValueWriter& w) { w.WriteBoolean(true); }), hex("09"));
    EXPECT_EQ(written([](TValueWriter& w) { w.WriteBoolean(false); }), hex("08"));
    EXPECT_TRUE(readBack(hex("09"), &TValueReader::ReadBoolean));
    EXPECT_FALSE(readBack(hex("08"), &TValueReader::ReadBoolean));
}

// ---- reals ----

struct RealCase {
    const char* name;
    double value;
    // Eight mantissa bytes, lowest first, with the leading 1 stored explicitly in the top bit,
    // then two bytes with the sign and a 15-bit exponent biased by 16383.
    const char* extended;  // the 10 payload bytes
};

// Worked row: -2.5 is -1.25 * 2^1. The mantissa 1.25 puts A0 in its top byte, the exponent is
// 16383 + 1 = 4000 hex, and the sign bit makes it C000, stored as 00 C0. Denormal doubles become
// normalized here, since the wider exponent reaches them: 2^-1074 gets 16383 - 1074 = 3BCD hex.
const RealCase kRealCases[] = {
    {"zero", 0.0, "00 00 00 00 00 00 00 00 00 00"},
    {"negative zero", -0.0, "00 00 00 00 00 00 00 00 00 80"},
    {"one", 1.0, "00 00 00 00 00 00 00 80 FF 3F"},
    {"minus one half", -0.5, "00 00 00 00 00 00 00 80 FE BF"},
    {"minus two and a half", -2.5, "00 00 00 00 00 00 00 A0 00 C0"},
    {"one tenth", 0.1, "00 D0 CC CC CC CC CC CC FB 3F"},
    {"mixed fraction", -123456.789, "00 48 B6 F3 FD 64 20 F1 0F C0"},
    {"denormal double 1e-310", 1e-310, "00 00 58 31 87 5B 44 93 F9 3B"},
    {"smallest denormal", std::numeric_limits<double>::denorm_min(), "00 00 00 00 00 00 00 80 CD 3B"},
    {"smallest normal", DBL_MIN, "00 00 00 00 00 00 00 80 01 3C"},
    {"largest double", DBL_MAX, "00 F8 FF FF FF FF FF FF FE 43"},
    {"infinity", HUGE_VAL, "00 00 00 00 00 00 00 80 FF 7F"},
    {"minus infinity", -HUGE_VAL, "00 00 00 00 00 00 00 80 FF FF"},
};

TEST(ValueStreamReal, WritesTheEightyBitFormAndReadsItBackExactly)
{
    for (const RealCase& c : kRealCases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = written([&](TValueWriter& w) { w.WriteFloat(c.value); });
        EXPECT_EQ(bytes.toHex(' '), (hex("05") + hex(c.extended)).toHex(' '));
        const double back = readBack(bytes, &TValueReader::ReadFloat);
        // Bit patterns are compared because == treats 0.0 and -0.0 as equal and would miss a lost
        // sign.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(c.value));
    }
}

TEST(ValueStreamReal, NaNStaysNaN)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const QByteArray bytes = written([&](TValueWriter& w) { w.WriteFloat(nan); });
    EXPECT_EQ(bytes, hex("05 00 00 00 00 00 00 00 C0 FF 7F"));
    // The test asks just for some NaN: a NaN is unequal even to itself, and its payload bits are
    // not part of what is checked.
    EXPECT_TRUE(std::isnan(readBack(bytes, &TValueReader::ReadFloat)));
    // A NaN whose payload lies only in the low bits that a double cannot hold.
    Extended lowPayload{};
    // Narrowing drops the low 11 mantissa bits. Here that would leave an empty fraction under the
    // top exponent, which is the pattern of infinity, so the conversion has to keep the NaN in
    // another way.
    lowPayload = {0x01, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F};
    EXPECT_TRUE(std::isnan(ExtendedToDouble(lowPayload)));
}

struct NarrowingCase {
    const char* name;
    const char* extended;
    double expected;
};

// At 1.0 the last bit of a double is worth 800 hex in the 64-bit mantissa, so a remainder of 400
// is a tie. With 0400 the tie goes down to the even 1.0; 0C00 lies halfway between one and two
// steps and goes up to two, that is 1 + 2 * DBL_EPSILON. Among denormals fewer mantissa bits
// survive, so the tie point moves higher.
const NarrowingCase kNarrowing[] = {
    {"tie rounds to even (down)", "00 04 00 00 00 00 00 80 FF 3F", 1.0},
    {"tie rounds to even (up)", "00 0C 00 00 00 00 00 80 FF 3F", 1.0 + 4 * DBL_EPSILON / 2},
    {"above the tie rounds up", "01 04 00 00 00 00 00 80 FF 3F", 1.0 + DBL_EPSILON},
    {"below the tie rounds down", "FF 03 00 00 00 00 00 80 FF 3F", 1.0},
    {"carry into the exponent", "00 FC FF FF FF FF FF FF FF 3F", 2.0},
    {"beyond the double range", "00 00 00 00 00 00 00 80 FF 43", HUGE_VAL},
    {"rounds up past the largest double", "00 FC FF FF FF FF FF FF FE 43", HUGE_VAL},
    {"negative beyond the range", "00 00 00 00 00 00 00 80 00 C4", -HUGE_VAL},
    {"half the smallest denormal is a tie to zero", "00 00 00 00 00 00 00 80 CC 3B", 0.0},
    {"three quarters of the smallest denormal", "00 00 00 00 00 00 00 C0 CC 3B", std::numeric_limits<double>::denorm_min()},
    {"largest denormal plus half rounds to the smallest normal", "00 F8 FF FF FF FF FF FF 00 3C", DBL_MIN},
    {"far below the denormals", "00 00 00 00 00 00 00 80 01 00", 0.0},
    {"extended denormal", "01 00 00 00 00 00 00 00 00 00", 0.0},
    {"negative extended denormal keeps its sign", "01 00 00 00 00 00 00 00 00 80", -0.0},
    {"unnormal with the integer bit clear", "00 00 00 00 00 00 00 40 FF 3F", 0.5},
};

TEST(ValueStreamReal, NarrowsToTheNearestDouble)
{
    for (const NarrowingCase& c : kNarrowing) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = hex(c.extended);
        Extended ext{};
        // The copy takes its length from the row, so a row must spell exactly ten bytes to fill
        // the array and stay inside it.
        std::copy(bytes.begin(), bytes.end(), ext.begin());
        const double value = ExtendedToDouble(ext);
        // Comparing bits also tells -0.0 from 0.0, which the row for the negative extended
        // denormal depends on.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(c.expected)) << value;
    }
}

TEST(ValueStreamReal, RoundTripOfManyDoublesIsExact)
{
    // A fixed seed makes the sequence the same on each run, so a failure can be repeated. It must
    // not be zero, because the shifts and XORs below would then yield nothing but zeros.
    std::uint64_t bits = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 20000; ++i) {
        bits ^= bits << 13;
        bits ^= bits >> 7;
        bits ^= bits << 17;
        const double value = std::bit_cast<double>(bits);
        // Random bits also form NaNs, whose exact payload the round trip does not promise to keep.
        // Infinities and denormals stay in the test.
        if (std::isnan(value))
            continue;
        // ASSERT ends the test at the first mismatch instead of reporting up to 20000 of them.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(ExtendedToDouble(DoubleToExtended(value))), bits);
    }
}

TEST(ValueStreamReal, ReadFloatAcceptsTheOtherNumberForms)
{
    // Tag 15 holds a plain 8-byte double, here 3FF8000000000000 hex. The next two rows are a
    // 64-bit integer, 2^32, and a one-byte integer, where FB must be sign-extended to give -5.
    EXPECT_EQ(readBack(hex("15 00 00 00 00 00 00 F8 3F"), &TValueReader::ReadFloat), 1.5);  // 8-byte double
    EXPECT_EQ(readBack(hex("13 00 00 00 00 01 00 00 00"), &TValueReader::ReadFloat), 4294967296.0);
    EXPECT_EQ(readBack(hex("02 FB"), &TValueReader::ReadFloat), -5.0);
}

// ---- texts ----

struct TextCase {
    const char* name;
    QString text;
    QByteArray bytes;
};

QByteArray repeated(char c, int n)
{
    return QByteArray(n, c);
}

// Non-empty ASCII takes tag 06 with a one-byte length, or 0C with a four-byte length from 256
// characters on. Other texts take the shorter of UTF-8 (tag 14, length in bytes) and UTF-16 (tag
// 12, length in 16-bit units), and UTF-16 on a tie. So "aé" is 3 bytes against 4 and gets 14,
// while "éé" is 4 against 4 and gets 12.
const TextCase kTextCases[] = {
    {"empty text", QString(), hex("12 00 00 00 00")},
    {"plain ASCII", QStringLiteral("POPIS DAT"), hex("06 09 50 4F 50 49 53 20 44 41 54")},
    {"mostly ASCII with accents", QStringLiteral(u"Sumární histogram"),
     hex("14 13 00 00 00 53 75 6D C3 A1 72 6E C3 AD 20 68 69 73 74 6F 67 72 61 6D")},
    {"one Czech letter", QStringLiteral(u"č"), hex("12 01 00 00 00 0D 01")},
    {"two-byte letters only", QStringLiteral(u"éé"), hex("12 02 00 00 00 E9 00 E9 00")},
    {"one accent among ASCII", QStringLiteral(u"aé"), hex("14 03 00 00 00 61 C3 A9")},
    {"ASCII of 255 characters", QString(255, QLatin1Char('x')), hex("06 FF") + repeated('x', 255)},
    {"ASCII of 256 characters", QString(256, QLatin1Char('x')), hex("0C 00 01 00 00") + repeated('x', 256)},
    {"ASCII of 300 characters", QString(300, QLatin1Char('x')), hex("0C 2C 01 00 00") + repeated('x', 300)},
    {"three-byte characters", QStringLiteral(u"€"), hex("12 01 00 00 00 AC 20")},
    // Unpaired surrogates have no UTF-8 form: only UTF-16 keeps them through a save.
    {"unpaired low surrogate among ASCII", QStringLiteral("abcd") + QChar(0xDD00),
     hex("12 05 00 00 00 61 00 62 00 63 00 64 00 00 DD")},
    {"unpaired high surrogate among ASCII", QStringLiteral("ab") + QChar(0xD800) + QStringLiteral("cdef"),
     hex("12 07 00 00 00 61 00 62 00 00 D8 63 00 64 00 65 00 66 00")},
    {"a pair among ASCII", QStringLiteral(u"abcdefgh😀"), hex("14 0C 00 00 00 61 62 63 64 65 66 67 68 F0 9F 98 80")},
};

TEST(ValueStreamText, TagChosenByContent)
{
    for (const TextCase& c : kTextCases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = written([&](TValueWriter& w) { w.WriteString(c.text); });
        EXPECT_EQ(bytes.toHex(' '), c.bytes.toHex(' '));
        // Qt treats a null and an empty QString as equal, so the empty row passes whichever of the
        // two the reader returns.
        EXPECT_EQ(readString(bytes), c.text);
    }
}

TEST(ValueStreamText, EightBitTextsAreReadThroughTheCodePage)
{
    // Tags 06 and 0C are not limited to ASCII on reading. Their bytes go through the code page,
    // here matching Windows-1250, where E8 is č and 9A is š.
    EXPECT_EQ(readString(hex("06 03 E8 61 9A")), QStringLiteral(u"čaš"));
    EXPECT_EQ(readString(hex("0C 02 00 00 00 8A 80")), QStringLiteral(u"Š€"));
}

TEST(ValueStreamText, LengthsBeyondTheCallersLimitAreRefused)
{
    // Builds a read callback for a given limit. The inner lambda captures the limit by value
    // because it outlives the call that made it.
    const auto readLimited = [](qsizetype limit) { return [limit](TValueReader& r) { r.ReadString(limit); }; };
    const QString invalid = QStringLiteral("Invalid property value");
    EXPECT_EQ(failureOf(hex("06 05 61 62 63 64 65"), readLimited(4)), invalid);
    // A text exactly as long as the limit is accepted; the line above, one character longer, is
    // refused.
    EXPECT_EQ(failureOf(hex("06 04 61 62 63 64"), readLimited(4)), QString());
    // Five UTF-16 units, ten bytes, against a limit of four.
    EXPECT_EQ(failureOf(hex("12 05 00 00 00 61 00 62 00 63 00 64 00 65 00"), readLimited(4)), invalid);
    EXPECT_EQ(failureOf(hex("14 06 00 00 00 C3 A1 C3 A1 C3 A1"), readLimited(2)), invalid);
    // Without a caller's limit a length of 2 GiB in a short file reads past its end; the
    // text grows only with the bytes there are.
    const QString pastTheEnd = QStringLiteral("Stream read error");
    EXPECT_EQ(failureOf(hex("0C FF FF FF 7F 61"), [](TValueReader& r) { r.ReadString(); }), pastTheEnd);
    // The length is FFFFFFFF, which would be -1 as a signed 32-bit number. It has to count as a
    // huge length and end in a read error, not pass as a negative or empty one.
    EXPECT_EQ(failureOf(hex("12 FF FF FF FF 61 00"), [](TValueReader& r) { r.ReadString(); }), pastTheEnd);
    // Passing kNoTextLimit explicitly behaves like giving no limit: the claimed 4096 bytes are not
    // refused up front, and the read fails when the data runs out.
    EXPECT_EQ(failureOf(hex("0C 00 10 00 00 61"), readLimited(kNoTextLimit)), pastTheEnd);
}

// A text is as long as its item says: two million characters read back whole.
TEST(ValueStreamText, ALongTextReadsBackWhole)
{
    // Far over 255 characters, so it takes the four-byte length, and the payload runs through
    // nearly a thousand buffers of 2048 bytes.
    const QString text(2'000'000, QLatin1Char('x'));
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    {
        TValueWriter w(out);
        w.WriteString(text);
        w.FlushBuffer();
    }
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    TValueReader r(in);
    EXPECT_EQ(r.ReadString(), text);
}

struct ShortTextCase {
    const char* name;
    QString text;
    // One length byte counting UTF-8 bytes, then those bytes, with no tag in front.
    QByteArray bytes;
    // Kept apart from the input because this form can lose data, both to the code page and to the
    // length limit.
    QString readBack;
};

// The text passes through the code page before it becomes UTF-8, so Ω, which the page lacks, is
// stored as a question mark. The length byte counts encoded bytes: € is one character but has
// length 03. It cannot exceed 255, so longer texts are cut.
const ShortTextCase kShortTexts[] = {
    {"ASCII", QStringLiteral("abc"), hex("03 61 62 63"), QStringLiteral("abc")},
    {"empty", QString(), hex("00"), QString()},
    {"Czech letter in the code page", QStringLiteral(u"č"), hex("02 C4 8D"), QStringLiteral(u"č")},
    {"euro sign in the code page", QStringLiteral(u"€"), hex("03 E2 82 AC"), QStringLiteral(u"€")},
    {"letter outside the code page", QStringLiteral(u"aΩ"), hex("02 61 3F"), QStringLiteral("a?")},
    {"cut to 255 bytes", QString(300, QLatin1Char('x')), hex("FF") + repeated('x', 255), QString(255, QLatin1Char('x'))},
};

TEST(ValueStreamShortText, UntaggedThroughTheCodePageAsUtf8)
{
    for (const ShortTextCase& c : kShortTexts) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = written([&](TValueWriter& w) { w.WriteStr(c.text); });
        EXPECT_EQ(bytes.toHex(' '), c.bytes.toHex(' '));
        EXPECT_EQ(readBack(bytes, &TValueReader::ReadStr), c.readBack);
    }
}

TEST(ValueStreamShortText, ACharacterCutByTheLimitReadsAsReplacement)
{
    // 200 letters of two bytes each make 400 bytes. The cut at 255 keeps 127 whole letters and the
    // first byte of the next one.
    const QByteArray bytes = written([](TValueWriter& w) { w.WriteStr(QString(200, QChar(0x010D))); });
    ASSERT_EQ(bytes.size(), 256);
    const QString back = readBack(bytes, &TValueReader::ReadStr);
    EXPECT_EQ(back.left(127), QString(127, QChar(0x010D)));
    // The lone lead byte at the end decodes to a single replacement character, so the cut neither
    // fails the read nor disturbs the letters before it.
    EXPECT_EQ(back.mid(127), QString(QChar::ReplacementCharacter));
}

// ---- failures ----

TEST(ValueStreamFailure, ForeignTagIsRefusedAndConsumed)
{
    struct Case {
        const char* name;
        const char* bytes;
        std::function<void(TValueReader&)> read;
    };
    const Case cases[] = {
        {"boolean where an integer was written", "02 05", [](TValueReader& r) { r.ReadBoolean(); }},
        {"integer where a real was written", "05 00 00 00 00 00 00 00 80 FF 3F", [](TValueReader& r) { r.ReadInteger(); }},
        {"integer where a text was written", "06 01 41", [](TValueReader& r) { r.ReadInteger(); }},
        {"text where a boolean was written", "09", [](TValueReader& r) { r.ReadString(); }},
        {"real where a text was written", "06 01 41", [](TValueReader& r) { r.ReadFloat(); }},
        {"an identifier tag", "07 01 41", [](TValueReader& r) { r.ReadString(); }},
        {"a list tag", "01", [](TValueReader& r) { r.ReadInteger(); }},
        {"a null tag", "00", [](TValueReader& r) { r.ReadFloat(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failureOf(hex(c.bytes), c.read), QStringLiteral("Invalid property value"));
    }

    // The refused tag is gone: the next read starts at its payload.
    QBuffer buffer;
    // ReadBoolean takes 02 as the tag and refuses it. The second call then sees 09, the payload of
    // that integer, as a tag of its own and returns true.
    buffer.setData(hex("02 09"));
    buffer.open(QIODevice::ReadOnly);
    TValueReader reader(buffer);
    EXPECT_THROW(reader.ReadBoolean(), EReadError);
    EXPECT_TRUE(reader.ReadBoolean());
}

TEST(ValueStreamFailure, EveryCutShortStreamFailsWithReadError)
{
    // One item of each form the writer produces: the four integer sizes, a real, a boolean, the
    // four tagged text forms and the untagged short text. A new form should be added here and to
    // readAll in the same position.
    const QByteArray whole = written([](TValueWriter& w) {
        w.WriteInteger(7);
        w.WriteInteger(300);
        w.WriteInteger(100000);
        w.WriteInteger(std::int64_t(1) << 40);
        w.WriteFloat(3.25);
        w.WriteBoolean(true);
        w.WriteString(QStringLiteral("POPIS"));
        w.WriteString(QString(260, QLatin1Char('y')));
        w.WriteString(QStringLiteral(u"č"));
        w.WriteString(QStringLiteral(u"Sumární"));
        w.WriteStr(QStringLiteral("abc"));
    });
    const auto readAll = [](TValueReader& r) {
        r.ReadInteger();
        r.ReadInteger();
        r.ReadInteger();
        // The fourth item is 2^40 in the 64-bit form, which ReadInteger refuses, so it is read as
        // a real.
        r.ReadFloat();
        r.ReadFloat();
        r.ReadBoolean();
        r.ReadString();
        r.ReadString();
        r.ReadString();
        r.ReadString();
        r.ReadStr();
    };
    // The whole stream must read cleanly first; otherwise the failures below could come from a
    // mismatch between the two lists and not from the cut.
    ASSERT_EQ(failureOf(whole, readAll), QString());
    // Starts with an empty stream and stops one byte short of the whole. Cuts between two items
    // count as well: the next read then finds no tag.
    for (qsizetype cut = 0; cut < whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        EXPECT_EQ(failureOf(whole.left(cut), readAll), QStringLiteral("Stream read error"));
    }
}

// ---- buffering ----

// Records the size of every write the writer hands to the device.
class RecordingDevice : public QBuffer {
public:
    std::vector<qint64> writes;
    // A negative value switches the refusal off.
    qint64 refuseAfter = -1;  // total bytes accepted before refusing

protected:
    qint64 writeData(const char* data, qint64 size) override
    {
        // Refuses a block whole if it would take the total over the limit, and takes no part of
        // it. Refused blocks are not recorded in writes.
        if (refuseAfter >= 0 && buffer().size() + size > refuseAfter)
            return -1;
        writes.push_back(size);
        return QBuffer::writeData(data, size);
    }
};

TEST(ValueStreamBuffer, WriterHandsOverFullBuffersAndTheRestOnFlush)
{
    RecordingDevice device;
    device.open(QIODevice::WriteOnly);
    {
        TValueWriter writer(device);
        for (int i = 0; i < 1000; ++i)
            writer.WriteFloat(i + 0.5);  // 11 bytes each, so items straddle the boundaries
        // 1000 reals of 11 bytes make 11000 bytes. Five full blocks, 10240 bytes, have gone out by
        // now, and 760 bytes wait for the flush.
        EXPECT_EQ(device.writes, (std::vector<qint64>{2048, 2048, 2048, 2048, 2048}));
        writer.FlushBuffer();
    }
    EXPECT_EQ(device.writes.back(), 11000 - 5 * 2048);
    EXPECT_EQ(device.data().size(), 11000);
}

TEST(ValueStreamBuffer, ItemsAcrossTheBufferBoundaryReadBack)
{
    // Texts of varying size put every kind of item across the 2048-byte boundary.
    const QByteArray bytes = written([](TValueWriter& w) {
        for (int i = 0; i < 400; ++i) {
            w.WriteString(QString(i % 23, QLatin1Char('a' + i % 26)));
            w.WriteFloat(i * 0.25);
            // The values grow from 0 to 399000, so the items change from one to two to four
            // payload bytes and shift the position of what follows.
            w.WriteInteger(i * 1000);
            w.WriteStr(QStringLiteral(u"ž%1").arg(i));
        }
    });
    // Guards the test itself: if the items shrank, the stream might no longer cross several buffer
    // boundaries.
    ASSERT_GT(bytes.size(), 3 * kBufferSize);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TValueReader reader(buffer);
    for (int i = 0; i < 400; ++i) {
        ASSERT_EQ(reader.ReadString(), QString(i % 23, QLatin1Char('a' + i % 26))) << i;
        // Exact comparison is fine here because multiples of 0.25 of this size have exact doubles.
        ASSERT_EQ(reader.ReadFloat(), i * 0.25) << i;
        ASSERT_EQ(reader.ReadInteger(), i * 1000) << i;
        ASSERT_EQ(reader.ReadStr(), QStringLiteral(u"ž%1").arg(i)) << i;
    }
    EXPECT_TRUE(reader.AtEnd());
}

TEST(ValueStreamBuffer, RefusedWriteIsReported)
{
    RecordingDevice device;
    device.refuseAfter = 2048;
    device.open(QIODevice::WriteOnly);
    TValueWriter writer(device);
    for (int i = 0; i < 186; ++i)  // 2046 bytes: still buffered
        writer.WriteFloat(1);
    // Makes 2057 bytes in total. The first 2048 go out and just reach the device's limit; 9 bytes
    // stay in the writer.
    writer.WriteFloat(1);  // fills the first buffer; the device takes it
    writer.WriteFloat(1);
    // The 20 bytes still waiting would take the device over its limit, so it returns -1, and the
    // flush has to turn that into an exception.
    EXPECT_THROW(writer.FlushBuffer(), EWriteError);
}

// ---- files ----

TEST(ValueStreamFile, WritesAndReadsAFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("values.bin"));
    // The callback does not flush, yet the file is complete afterwards: WriteFile sees to the last
    // partial buffer itself.
    valuestream::WriteFile(path, [](TValueWriter& w) {
        w.WriteString(QStringLiteral("POPIS DAT"));
        w.WriteInteger(-2);
        w.WriteFloat(-0.5);
    });
    EXPECT_EQ(testsupport::readFile(path), hex("06 09 50 4F 50 49 53 20 44 41 54 02 FE 05 00 00 00 00 00 00 00 80 FE BF"));

    QString text;
    int number = 0;
    double real = 0;
    valuestream::ReadFile(path, [&](TValueReader& r) {
        text = r.ReadString();
        number = r.ReadInteger();
        real = r.ReadFloat();
    });
    EXPECT_EQ(text, QStringLiteral("POPIS DAT"));
    EXPECT_EQ(number, -2);
    EXPECT_EQ(real, -0.5);
}

TEST(ValueStreamFile, AFailedWriteLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("values.bin"));
    ASSERT_TRUE(testsupport::writeFile(path, QByteArray("old contents")));
    EXPECT_THROW(valuestream::WriteFile(path,
                                        [](TValueWriter& w) {
                                            // 5500 bytes fill two buffers, so data has already
                                            // left the writer when the exception comes. The old
                                            // file must survive even then.
                                            for (int i = 0; i < 500; ++i)
                                                w.WriteFloat(i);
                                            throw EWriteError(QStringLiteral("stop"));
                                        }),
                 EWriteError);
    EXPECT_EQ(testsupport::readFile(path), QByteArray("old contents"));
}

TEST(ValueStreamFile, AFullDiskKeepsTheOldFileAndSaysWhichFile)
{
    // One real stays in the writer's buffer until the end, while 5000 reals, 55000 bytes, overflow
    // it many times during the callback. The failure can thus arise at different stages, and both
    // must keep the old file.
    for (const int reals : {1, 5000}) {
        testsupport::FullDisk disk;
        const QString path = disk.file(QStringLiteral("values.bin"));
        ASSERT_TRUE(testsupport::writeFile(path, QByteArray("old contents")));
        // The disk is filled after the old file is written; the other way round there would be no
        // room for it.
        disk.fill();
        try {
            valuestream::WriteFile(path, [&](TValueWriter& w) {
                for (int i = 0; i < reals; ++i)
                    w.WriteFloat(i);
            });
            ADD_FAILURE() << "the save reported success with " << reals << " reals";
        } catch (const EWriteError& e) {
            // The message starts with the general write error and also names the file.
            EXPECT_TRUE(e.Message().startsWith(kStreamWriteError));
            EXPECT_TRUE(e.Message().contains(QStringLiteral("values.bin"))) << e.Message().toStdString();
        }
        EXPECT_EQ(testsupport::readFile(path), QByteArray("old contents"));
    }
}

TEST(ValueStreamFile, MissingFileOrFolderGivesFileError)
{
    QTemporaryDir dir;
    // A file that cannot be opened gives EFileError, unlike EReadError for bad contents. The
    // second check shows that WriteFile does not create missing folders.
    EXPECT_THROW(valuestream::ReadFile(dir.filePath(QStringLiteral("none.bin")), [](TValueReader&) {}), EFileError);
    EXPECT_THROW(valuestream::WriteFile(dir.filePath(QStringLiteral("no/such/folder/x.bin")), [](TValueWriter&) {}),
                 EFileError);
}

// A stream written by another writer: the forms this program reads but never writes
// (8-byte double, 64-bit integer, long 8-bit text in the code page).
TEST(ValueStreamFile, ReadsTheSampleFile)
{
    double realFromDouble = 0;
    double realFromInt64 = 0;
    QString longText;
    QString utf16;
    bool flag = false;
    valuestream::ReadFile(testsupport::dataPath(QStringLiteral("valuestream/foreign_forms.bin")), [&](TValueReader& r) {
        realFromDouble = r.ReadFloat();
        // 2^40 in the 64-bit integer form, which is readable just as a real.
        realFromInt64 = r.ReadFloat();
        longText = r.ReadString();
        utf16 = r.ReadString();
        flag = r.ReadBoolean();
        // Checked inside the callback, where the reader is available; the values are captured by
        // reference and compared after the file has been read.
        EXPECT_TRUE(r.AtEnd());
    });
    EXPECT_EQ(realFromDouble, -1234.5);
    EXPECT_EQ(realFromInt64, 1099511627776.0);
    EXPECT_EQ(longText, QStringLiteral(u"Zatížení"));
    EXPECT_EQ(utf16, QStringLiteral(u"Ocel S235 – č. 1"));
    EXPECT_FALSE(flag);
}

}  // namespace

}  // namespace test_value_stream
