// Reading numbers from texts: plain decimal notation, never the locale's.
#include "platform/text/Format.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Turns text into floating point numbers and integers without consulting FormatSettings(), so the
// decimal point is always '.'. Both paths first trim the text and reduce it to ASCII; floats are
// then checked against a grammar before std::from_chars converts them, while parseInteger handles
// signs, hexadecimal prefixes and ranges for both integer widths. The Try functions report failure
// by false and leave the caller's value alone. On top of them, the plain forms throw EConvertError
// and the Def forms return the given default.
bool isBlank(QChar c)
{
    return c.isSpace();
}

// The text without surrounding blanks, as ASCII; false when anything else is not ASCII.
bool trimmedAscii(const QString& s, std::string& out)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && isBlank(s.at(begin)))
        ++begin;
    while (end > begin && isBlank(s.at(end - 1)))
        --end;
    out.clear();
    out.reserve(static_cast<size_t>(end - begin));
    for (qsizetype i = begin; i < end; ++i) {
        const char16_t c = s.at(i).unicode();
        // Refusing the rest here makes the cast to char lossless, and also rejects digits of other
        // scripts.
        if (c >= 0x80)
            return false;
        out.push_back(static_cast<char>(c));
    }
    return true;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// [sign] (digits [. [digits]] | . digits) [(e|E) [sign] digits]
bool isPlainNumber(const std::string& t)
{
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        ++i;
    // Counted on both sides of the point together, so "5." and ".5" pass but "." alone does not.
    size_t mantissaDigits = 0;
    while (i < t.size() && isDigit(t[i])) {
        ++i;
        ++mantissaDigits;
    }
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && isDigit(t[i])) {
            ++i;
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            ++i;
        size_t exponentDigits = 0;
        while (i < t.size() && isDigit(t[i])) {
            ++i;
            ++exponentDigits;
        }
        // An 'e' needs digits after it: "1e" and "1e+" are refused.
        if (exponentDigits == 0)
            return false;
    }
    return i == t.size();
}

// True when a syntactically valid number is too small for a double (rather than too large).
bool underflows(const std::string& t)
{
    // Position of the first significant digit relative to the point, plus the exponent.
    long long exponent = 0;
    // Called only for numbers that std::from_chars found out of range. Those lie far from 1 in one
    // direction or the other, so the sign of the leading digit's decimal exponent is enough to
    // tell which.
    const size_t ePos = t.find_first_of("eE");
    if (ePos != std::string::npos) {
        const std::string expText = t.substr(ePos + 1);
        // A long exponent is replaced by a huge one of the same sign, so std::stoll can't overflow
        // and throw.
        exponent = expText.size() > 7 ? (expText[0] == '-' ? -100000000LL : 100000000LL) : std::stoll(expText);
    }
    const std::string mantissa = t.substr(0, ePos);
    const size_t point = mantissa.find('.');
    const size_t intEnd = point == std::string::npos ? mantissa.size() : point;
    long long position = 0;  // decimal exponent of the first non-zero digit
    bool found = false;
    for (size_t i = 0; i < mantissa.size() && !found; ++i) {
        if (!isDigit(mantissa[i]) || mantissa[i] == '0')
            continue;
        found = true;
        // In "123" the first digit has position 2; in "0.001" the point is at index 1 and the '1'
        // at index 4, giving -3. With "e-400" after it the sum is -403, an underflow.
        position = i < intEnd ? static_cast<long long>(intEnd - i - 1) : -static_cast<long long>(i - intEnd);
    }
    return !found || position + exponent < 0;
}

// The limits describe the target type, and hexMax is its value with all bits set. The value is
// written only when the whole text is valid and in range.
bool parseInteger(const QString& s, long long minValue, long long maxValue, unsigned long long hexMax, long long& value)
{
    std::string t;
    if (!trimmedAscii(s, t) || t.empty())
        return false;
    size_t i = 0;
    bool negative = false;
    if (t[i] == '+' || t[i] == '-') {
        negative = t[i] == '-';
        ++i;
    }
    int base = 10;
    // std::from_chars knows no prefix in base 16, so it is stepped over here. A prefix or sign
    // with nothing behind it fails just below.
    if (i < t.size() && t[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < t.size() && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= t.size())
        return false;
    unsigned long long magnitude = 0;
    const char* first = t.data() + i;
    const char* last = t.data() + t.size();
    const auto result = std::from_chars(first, last, magnitude, base);
    // Stopping early means stray characters, as in "12a"; the error code covers a missing digit
    // and a magnitude beyond 64 bits.
    if (result.ec != std::errc() || result.ptr != last)
        return false;

    if (base == 16) {
        // Hexadecimal fills the type's bits: "$FFFFFFFF" is -1 as a 32-bit integer.
        if (magnitude > hexMax)
            return false;
        // Values above maxValue wrap to negative ones: for 32 bits, $80000000 minus $FFFFFFFF
        // minus 1 is -2147483648. The unsigned arithmetic also works for 64 bits, where hexMax + 1
        // would itself wrap to 0.
        const long long v = magnitude > static_cast<unsigned long long>(maxValue)
                                ? static_cast<long long>(magnitude - hexMax - 1)
                                : static_cast<long long>(magnitude);
        // The minimum has no positive counterpart, so "-$80000000" is refused as a 32-bit integer,
        // while "-$FFFFFFFF" gives 1.
        if (negative && v == minValue)
            return false;
        value = negative ? -v : v;
        return true;
    }
    if (negative) {
        if (magnitude > static_cast<unsigned long long>(maxValue) + 1)
            return false;
        // The negative side reaches one further than the positive. That magnitude is mapped
        // straight to minValue, since for 64 bits it doesn't fit a long long to be negated.
        value = magnitude == static_cast<unsigned long long>(maxValue) + 1 ? minValue
                                                                           : -static_cast<long long>(magnitude);
        return true;
    }
    if (magnitude > static_cast<unsigned long long>(maxValue))
        return false;
    value = static_cast<long long>(magnitude);
    return true;
}

QString invalidInteger(const QString& s)
{
    return QStringLiteral("'%1' is not a valid integer value").arg(s);
}

}  // namespace

bool TryStrToFloat(const QString& s, double& value)
{
    std::string t;
    // The grammar check must cover the whole text: std::from_chars would accept "inf" and "nan"
    // and stop quietly before trailing characters, and its end position isn't checked below. It
    // also guarantees that t[0] exists.
    if (!trimmedAscii(s, t) || !isPlainNumber(t))
        return false;
    const char* first = t.data() + (t[0] == '+' ? 1 : 0);  // from_chars takes no '+'
    double parsed = 0;
    const auto result = std::from_chars(first, t.data() + t.size(), parsed);
    if (result.ec == std::errc::result_out_of_range) {
        if (!underflows(t))
            return false;  // beyond the largest double
        // std::from_chars leaves its output unchanged when out of range, so zero is set here with
        // the text's sign: "-1e-999" gives -0.0, whereas "1e999" has already failed.
        parsed = t[0] == '-' ? -0.0 : 0.0;  // below the smallest one: zero
    } else if (result.ec != std::errc()) {
        return false;
    }
    value = parsed;
    return true;
}

double StrToFloat(const QString& s)
{
    double value = 0;
    if (!TryStrToFloat(s, value))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(s));
    return value;
}

double StrToFloatDef(const QString& s, double def)
{
    double value = 0;
    // The default stands in for numbers too large for a double as well as for malformed text.
    return TryStrToFloat(s, value) ? value : def;
}

bool TryStrToInt64(const QString& s, long long& value)
{
    return parseInteger(s, std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max(),
                        std::numeric_limits<unsigned long long>::max(), value);
}

bool TryStrToInt(const QString& s, int& value)
{
    long long v = 0;
    if (!parseInteger(s, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                      std::numeric_limits<unsigned int>::max(), v))
        return false;
    // The cast loses nothing, because parseInteger was given the limits of int.
    value = static_cast<int>(v);
    return true;
}

int StrToInt(const QString& s)
{
    int value = 0;
    if (!TryStrToInt(s, value))
        throw EConvertError(invalidInteger(s));
    return value;
}

long long StrToInt64(const QString& s)
{
    long long value = 0;
    if (!TryStrToInt64(s, value))
        throw EConvertError(invalidInteger(s));
    return value;
}

int StrToIntDef(const QString& s, int def)
{
    int value = 0;
    return TryStrToInt(s, value) ? value : def;
}

long long StrToInt64Def(const QString& s, long long def)
{
    long long value = 0;
    return TryStrToInt64(s, value) ? value : def;
}
