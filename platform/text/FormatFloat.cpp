// Float texts: FloatToStrF's fixed kinds and the FormatFloat patterns.
#include "platform/text/DecimalDigits.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

using formatdetail::DecimalDigits;
using formatdetail::roundDecimals;
using formatdetail::roundSignificant;
using formatdetail::toDecimalDigits;

namespace {

// The most significant digits a float text ever carries.
constexpr int kMaxPrecision = 18;

QString specialValueText(double v)
{
    if (std::isnan(v))
        return QStringLiteral("NAN");
    return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

void appendExponent(QString& out, int exponent, int minDigits, bool alwaysSign)
{
    if (exponent < 0)
        out += QLatin1Char('-');
    else if (alwaysSign)
        out += QLatin1Char('+');
    QString digits = QString::number(std::abs(exponent));
    while (digits.size() < minDigits)
        digits.prepend(QLatin1Char('0'));
    out += digits;
}

// Integer part of d with optional thousand separators ("0" when below 1).
QString integerText(const DecimalDigits& d, QChar thousandSeparator, bool thousands)
{
    const int count = std::max(d.isZero() ? 0 : d.exponent, 1);
    QString out;
    for (int power = count - 1; power >= 0; --power) {
        out += QLatin1Char(d.digitAt(power));
        if (thousands && power > 0 && power % 3 == 0)
            out += thousandSeparator;
    }
    return out;
}

QString fractionText(const DecimalDigits& d, int decimals)
{
    QString out;
    for (int i = 1; i <= decimals; ++i)
        out += QLatin1Char(d.digitAt(-i));
    return out;
}

// The shortest digits of a > 0 when there are at most 15 of them (most data: whole
// numbers, values of a few decimals), without the general search. Then, for some k, the
// integer N nearest to a × 10^k is below 10^15 and N ÷ 10^k reads back as a: a decimal
// that reads back lies within a × 10^k × 2^-53 < 0.12 of the exact product, the rounded
// product within as much again, so rounding finds it and no other integer is that near.
// Powers of ten are exact up to 10^22, so the quotient is the correctly rounded
// N × 10^-k, as reading the text gives. The first such k gives the fewest digits.
// False when there is none.
bool shortDigits(double a, char* digits, int& count, int& exponent)
{
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    for (int k = 0; k < int(std::size(kPowers)); ++k) {
        const double w = a * kPowers[k];
        if (w >= 1e15)
            return false;
        const double n = std::nearbyint(w);
        if (n == 0 || n / kPowers[k] != a)
            continue;
        auto N = static_cast<std::uint64_t>(n);
        char reversed[20];
        int m = 0;
        for (; N != 0; N /= 10)
            reversed[m++] = char('0' + N % 10);
        exponent = m - k;
        count = 0;
        while (m > 0)
            digits[count++] = reversed[--m];
        return true;
    }
    return false;
}

// The general form is what every plain number text goes through (exports write hundreds
// of thousands of them), so it works on fixed buffers and makes one string at the end.
// Same digits and rounding as toDecimalDigits and roundSignificant; precision is at most
// kMaxPrecision, which bounds the text.
QString formatGeneral(double v, int precision, int expDigits, const TFormatSettings& fs)
{
    // The shortest digits that read back as digits and a power of ten:
    // |v| = 0.digits × 10^exponent.
    char digits[32];
    int count = 0, exponent = 0;
    if (v != 0.0 && std::isfinite(v) && !shortDigits(std::fabs(v), digits, count, exponent)) {
        char text[64];
        const auto written = std::to_chars(text, text + sizeof text, std::fabs(v), std::chars_format::scientific);
        const char* p = text;  // "d.ddde±xx"
        for (; p < written.ptr && *p != 'e'; ++p)
            if (*p != '.')
                digits[count++] = *p;
        const bool negativeExponent = p + 1 < written.ptr && p[1] == '-';
        int e = 0;
        for (p += 2; p < written.ptr; ++p)
            e = e * 10 + (*p - '0');
        exponent = (negativeExponent ? -e : e) + 1;
    }
    // Half away from zero at the precision, on the shortest digits.
    if (count > precision) {
        const bool roundUp = precision >= 0 && digits[precision] >= '5';
        count = std::max(precision, 0);
        if (roundUp) {
            int i = count - 1;
            while (i >= 0 && digits[i] == '9')
                digits[i--] = '0';
            if (i < 0) {
                std::memmove(digits + 1, digits, std::size_t(count));
                digits[0] = '1';
                ++count;
                ++exponent;
            } else {
                ++digits[i];
            }
        }
    }
    while (count > 0 && digits[count - 1] == '0')
        --count;
    if (count == 0)
        return QStringLiteral("0");

    char16_t out[96];
    int n = 0;
    if (v < 0)
        out[n++] = u'-';
    if (exponent > precision || exponent < -4) {
        // "d.dddE±x" with the mantissa's trailing zeros removed.
        out[n++] = char16_t(digits[0]);
        if (count > 1) {
            out[n++] = fs.DecimalSeparator.unicode();
            for (int i = 1; i < count; ++i)
                out[n++] = char16_t(digits[i]);
        }
        out[n++] = u'E';
        int e = exponent - 1;
        if (e < 0) {
            out[n++] = u'-';
            e = -e;
        }
        char16_t power[12];
        int m = 0;
        do {
            power[m++] = char16_t(u'0' + e % 10);
            e /= 10;
        } while (e > 0);
        for (int pad = m; pad < expDigits; ++pad)
            out[n++] = u'0';
        while (m > 0)
            out[n++] = power[--m];
    } else {
        // The digit for the place 10^power: '0' outside the stored digits.
        auto digitAt = [&](int power) {
            const int index = exponent - 1 - power;
            return index < 0 || index >= count ? u'0' : char16_t(digits[index]);
        };
        for (int power = std::max(exponent, 1) - 1; power >= 0; --power)
            out[n++] = digitAt(power);
        const int decimals = std::max(count - exponent, 0);
        if (decimals > 0) {
            out[n++] = fs.DecimalSeparator.unicode();
            for (int i = 1; i <= decimals; ++i)
                out[n++] = digitAt(-i);
        }
    }
    return QString(reinterpret_cast<const QChar*>(out), n);
}

QString formatExponent(double v, int precision, int expDigits, const TFormatSettings& fs)
{
    DecimalDigits d = toDecimalDigits(v);
    roundSignificant(d, precision);
    QString out = (v < 0 && !d.isZero()) ? QStringLiteral("-") : QString();
    out += QLatin1Char(d.isZero() ? '0' : d.digits[0]);
    if (precision > 1) {
        out += fs.DecimalSeparator;
        for (int i = 1; i < precision; ++i)
            out += QLatin1Char(i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(i)] : '0');
    }
    out += QLatin1Char('E');
    appendExponent(out, d.isZero() ? 0 : d.exponent - 1, expDigits, true);
    return out;
}

// Fixed, number and currency share the digits; only the decoration differs.
// Returns false when the value has more integer digits than precision allows.
bool fixedDigits(double v, int precision, int decimals, DecimalDigits& d)
{
    d = toDecimalDigits(v);
    roundDecimals(d, decimals, precision);
    return d.isZero() || d.exponent <= precision;
}

QString currencyText(const QString& number, bool negative, const TFormatSettings& fs)
{
    const QString& c = fs.CurrencyString;
    if (!negative) {
        switch (fs.CurrencyFormat) {
        case 1: return number + c;
        case 2: return c + QLatin1Char(' ') + number;
        case 3: return number + QLatin1Char(' ') + c;
        default: return c + number;
        }
    }
    const QString n = number;
    switch (fs.NegCurrFormat) {
    case 1: return QLatin1Char('-') + c + n;
    case 2: return c + QLatin1Char('-') + n;
    case 3: return c + n + QLatin1Char('-');
    case 4: return QLatin1Char('(') + n + c + QLatin1Char(')');
    case 5: return QLatin1Char('-') + n + c;
    case 6: return n + QLatin1Char('-') + c;
    case 7: return n + c + QLatin1Char('-');
    case 8: return QLatin1Char('-') + n + QLatin1Char(' ') + c;
    case 9: return QLatin1Char('-') + c + QLatin1Char(' ') + n;
    case 10: return n + QLatin1Char(' ') + c + QLatin1Char('-');
    case 11: return c + QLatin1Char(' ') + n + QLatin1Char('-');
    case 12: return c + QLatin1String(" -") + n;
    case 13: return n + QLatin1String("- ") + c;
    case 14: return QLatin1Char('(') + c + QLatin1Char(' ') + n + QLatin1Char(')');
    case 15: return QLatin1Char('(') + n + QLatin1Char(' ') + c + QLatin1Char(')');
    default: return QLatin1Char('(') + c + n + QLatin1Char(')');
    }
}

// ---- FormatFloat patterns --------------------------------------------------

struct Token {
    enum Kind { Digit, Point, Literal, Exponent } kind;
    QString text;            // Literal: the text; Exponent: "E" or "e"
    bool zero = false;       // Digit: '0' (always shown) rather than '#'
    bool alwaysSign = false; // Exponent: "E+" rather than "E-"
    int minDigits = 0;       // Exponent: count of '0' after the sign
};

struct Pattern {
    std::vector<Token> tokens;
    bool thousands = false;
    bool scientific = false;
    int intCount = 0;      // digit placeholders before the point
    int fracCount = 0;     // digit placeholders after it
    int minInt = 0;        // integer digits always shown (from the leftmost '0')
    int minFrac = 0;       // decimals always shown (up to the rightmost '0')
};

Pattern parsePattern(const QString& section)
{
    Pattern p;
    bool seenPoint = false;
    const qsizetype n = section.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = section.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype close = section.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? n : close;
            p.tokens.push_back({Token::Literal, section.mid(i + 1, end - i - 1)});
            i = end;
        } else if ((c == QLatin1Char('0') || c == QLatin1Char('#')) && !p.scientific) {
            Token t{Token::Digit, QString()};
            t.zero = c == QLatin1Char('0');
            p.tokens.push_back(t);
        } else if (c == QLatin1Char('.') && !p.scientific) {
            if (!seenPoint)
                p.tokens.push_back({Token::Point, QString()});
            seenPoint = true;
        } else if (c == QLatin1Char(',') && !p.scientific) {
            if (!seenPoint)
                p.thousands = true;
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && !p.scientific && i + 1 < n &&
                   (section.at(i + 1) == QLatin1Char('+') || section.at(i + 1) == QLatin1Char('-'))) {
            Token t{Token::Exponent, QString(c)};
            t.alwaysSign = section.at(i + 1) == QLatin1Char('+');
            i += 2;
            // The placeholders right after the sign belong to the exponent: '0' forces a
            // digit, '#' shows one only when needed.
            while (i < n && (section.at(i) == QLatin1Char('0') || section.at(i) == QLatin1Char('#'))) {
                if (section.at(i) == QLatin1Char('0') && t.minDigits < 4)
                    ++t.minDigits;
                ++i;
            }
            --i;
            p.tokens.push_back(t);
            p.scientific = true;
        } else {
            p.tokens.push_back({Token::Literal, QString(c)});
        }
    }

    bool afterPoint = false;
    int intIndex = 0;
    int fracIndex = 0;
    int firstZeroInt = -1;
    for (const Token& t : p.tokens) {
        if (t.kind == Token::Point)
            afterPoint = true;
        if (t.kind != Token::Digit)
            continue;
        if (afterPoint) {
            ++fracIndex;
            if (t.zero)
                p.minFrac = fracIndex;
        } else {
            if (t.zero && firstZeroInt < 0)
                firstZeroInt = intIndex;
            ++intIndex;
        }
    }
    p.intCount = intIndex;
    p.fracCount = fracIndex;
    p.minInt = firstZeroInt < 0 ? 0 : intIndex - firstZeroInt;
    return p;
}

// Walks the pattern, placing the digits of d: integer place k is digitAt(k + shift).
QString renderPattern(const Pattern& p, const DecimalDigits& d, int shift, int shownInt, int exponent,
                      bool negative, const TFormatSettings& fs)
{
    int shownFrac = p.minFrac;
    for (int j = p.fracCount; j > shownFrac; --j) {
        if (d.digitAt(-j + shift) != '0') {
            shownFrac = j;
            break;
        }
    }

    int lastDigitToken = -1;
    for (int i = 0; i < static_cast<int>(p.tokens.size()); ++i) {
        if (p.tokens[static_cast<size_t>(i)].kind == Token::Digit)
            lastDigitToken = i;
    }
    const bool thousands = p.thousands && !p.scientific;

    QString out = negative ? QStringLiteral("-") : QString();
    int intIndex = 0;
    int fracIndex = 0;
    bool afterPoint = false;
    bool intDigitShown = false;
    auto putIntDigit = [&](int place) {
        out += QLatin1Char(d.digitAt(place + shift));
        intDigitShown = true;
        if (thousands && place > 0 && place % 3 == 0)
            out += fs.ThousandSeparator;
    };

    for (int i = 0; i < static_cast<int>(p.tokens.size()); ++i) {
        const Token& t = p.tokens[static_cast<size_t>(i)];
        switch (t.kind) {
        case Token::Digit:
            if (!afterPoint) {
                const int place = p.intCount - 1 - intIndex;
                if (intIndex == 0) {
                    // Digits beyond the placeholders go before the first one.
                    for (int extra = shownInt - 1; extra > place; --extra)
                        putIntDigit(extra);
                }
                if (place < shownInt)
                    putIntDigit(place);
                ++intIndex;
            } else {
                ++fracIndex;
                if (fracIndex <= shownFrac)
                    out += QLatin1Char(d.digitAt(-fracIndex + shift));
            }
            break;
        case Token::Point:
            afterPoint = true;
            if (shownFrac > 0)
                out += fs.DecimalSeparator;
            break;
        case Token::Exponent:
            out += t.text;
            appendExponent(out, exponent, std::max(t.minDigits, 1), t.alwaysSign);
            break;
        case Token::Literal:
            if (i > lastDigitToken || (intIndex == 0 && !afterPoint)) {
                out += t.text;  // before or after all placeholders: always there
            } else if (!afterPoint) {
                if (intDigitShown)
                    out += t.text;
            } else if (fracIndex < shownFrac) {
                out += t.text;  // between decimals: only when a decimal follows
            }
            break;
        }
    }
    return out;
}

// The sections "positive;negative;zero", split at ';' outside quotes.
QStringList splitSections(const QString& format)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (const QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

// Formats |v| (signed when negative is set) with one section. Returns false when
// the value rounds to zero, so that the caller can choose the zero section.
bool formatSection(const QString& section, double v, bool negative, const TFormatSettings& fs, QString& out)
{
    const Pattern p = parsePattern(section);
    DecimalDigits d = toDecimalDigits(v);

    if (p.scientific) {
        roundSignificant(d, std::max(p.intCount + p.fracCount, 1));
        const int exponent = d.isZero() ? 0 : d.exponent - p.intCount;
        const int shownInt = d.isZero() ? std::max(p.minInt, p.intCount > 0 ? 1 : 0) : std::max(p.intCount, p.minInt);
        out = renderPattern(p, d, exponent, shownInt, exponent, negative && !d.isZero(), fs);
        return !d.isZero() || v == 0.0;
    }

    roundDecimals(d, p.fracCount, kMaxPrecision);
    if (d.isZero() && v != 0.0)
        return false;
    if (d.exponent > kMaxPrecision) {
        // Too large for a fixed pattern: the general text, as FloatToStr gives it.
        out = formatGeneral(negative ? -v : v, 15, 0, fs);
        return true;
    }
    const int intDigits = d.isZero() ? 0 : std::max(d.exponent, 0);
    out = renderPattern(p, d, 0, std::max(intDigits, p.minInt), 0, negative && !d.isZero(), fs);
    return true;
}

}  // namespace

TFormatSettings& FormatSettings()
{
    static TFormatSettings settings;
    return settings;
}

EConvertError::EConvertError(const QString& message) : std::runtime_error(message.toStdString()) {}

QString EConvertError::Message() const
{
    return QString::fromUtf8(what());
}

QString FloatToStrF(double v, TFloatFormat f, int precision, int digits, const TFormatSettings& fs)
{
    if (!std::isfinite(v))
        return specialValueText(v);
    precision = std::clamp(precision, 1, kMaxPrecision);
    const int expDigits = std::clamp(digits, 0, 4);
    switch (f) {
    case ffGeneral:
        return formatGeneral(v, precision, expDigits, fs);
    case ffExponent:
        return formatExponent(v, precision, expDigits, fs);
    case ffFixed:
    case ffNumber:
    case ffCurrency: {
        const int decimals = std::clamp(digits, 0, kMaxPrecision);
        DecimalDigits d;
        if (!fixedDigits(v, precision, decimals, d))
            return formatGeneral(v, precision, expDigits, fs);
        QString number = integerText(d, fs.ThousandSeparator, f != ffFixed);
        if (decimals > 0)
            number += fs.DecimalSeparator + fractionText(d, decimals);
        const bool negative = v < 0 && !d.isZero();
        if (f == ffCurrency)
            return currencyText(number, negative, fs);
        return negative ? QLatin1Char('-') + number : number;
    }
    }
    return formatGeneral(v, precision, expDigits, fs);
}

QString FloatToStrF(double v, TFloatFormat f, int precision, int digits)
{
    return FloatToStrF(v, f, precision, digits, FormatSettings());
}

QString FloatToStr(double v, const TFormatSettings& fs)
{
    return FloatToStrF(v, ffGeneral, 15, 0, fs);
}

QString FloatToStr(double v)
{
    return FloatToStr(v, FormatSettings());
}

QString IntToStr(long long v)
{
    return QString::number(v);
}

QString FormatFloat(const QString& format, double value, const TFormatSettings& fs)
{
    if (!std::isfinite(value))
        return specialValueText(value);

    const QStringList sections = splitSections(format);
    const QString& positive = sections.at(0);
    if (positive.isEmpty())
        return FloatToStr(value, fs);
    const QString zeroSection = sections.size() > 2 ? sections.at(2) : QString();

    if (value == 0.0 && !zeroSection.isEmpty()) {
        QString out;
        formatSection(zeroSection, 0.0, false, fs, out);
        return out;
    }

    const bool negative = value < 0;
    const bool ownNegative = negative && sections.size() > 1 && !sections.at(1).isEmpty();
    const QString& section = ownNegative ? sections.at(1) : positive;
    QString out;
    if (formatSection(section, std::fabs(value), negative && !ownNegative, fs, out))
        return out;

    // Rounds to zero: shown as zero, never as "-0".
    formatSection(zeroSection.isEmpty() ? positive : zeroSection, 0.0, false, fs, out);
    return out;
}

QString FormatFloat(const QString& format, double value)
{
    return FormatFloat(format, value, FormatSettings());
}
