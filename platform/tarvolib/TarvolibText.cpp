// Number reading and number texts of the statistics library.
#include "platform/tarvolib/Tarvolib.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace {

// ---------------------------------------------------------------- reading
// Checks the plain number grammar on trimmed ASCII text and returns the text without a
// leading '+' (std::from_chars refuses it), or nothing.
std::optional<std::string> plainNumberText(const QString& text, bool allowFraction)
{
    const QString t = text.trimmed();
    std::string s;
    s.reserve(std::size_t(t.size()));
    for (QChar c : t) {
        if (c.unicode() > 0x7f)
            return std::nullopt;
        s.push_back(char(c.unicode()));
    }
    std::size_t i = 0;
    const std::size_t n = s.size();
    const bool plusSign = i < n && s[i] == '+';
    if (i < n && (s[i] == '+' || s[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < n && s[i] >= '0' && s[i] <= '9') {
        ++i;
        ++digits;
    }
    if (allowFraction && i < n && s[i] == '.') {
        ++i;
        while (i < n && s[i] >= '0' && s[i] <= '9') {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (allowFraction && i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-'))
            ++i;
        std::size_t expDigits = 0;
        while (i < n && s[i] >= '0' && s[i] <= '9') {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0)
            return std::nullopt;
    }
    if (i != n)
        return std::nullopt;
    if (plusSign)
        s.erase(0, 1);
    return s;
}

// For a text that from_chars reports out of range: true when its magnitude is below 1
// (an underflow, which reads as zero), false for an overflow.
bool isUnderflow(const std::string& s)
{
    std::size_t i = (!s.empty() && s[0] == '-') ? 1 : 0;
    long long leadingIntDigits = 0;  // significant digits before the point
    long long zerosAfterPoint = 0;   // zeros after the point before the first significant one
    bool seenSignificant = false;
    bool afterPoint = false;
    for (; i < s.size() && s[i] != 'e' && s[i] != 'E'; ++i) {
        const char c = s[i];
        if (c == '.') {
            afterPoint = true;
            continue;
        }
        if (c != '0')
            seenSignificant = true;
        if (!afterPoint && seenSignificant)
            ++leadingIntDigits;
        if (afterPoint && !seenSignificant)
            ++zerosAfterPoint;
    }
    long long exponent = 0;
    if (i < s.size()) {
        // The exponent itself may be huge; its sign is what matters beyond a few digits.
        const std::string e = s.substr(i + 1);
        const bool negative = !e.empty() && e[0] == '-';
        std::string digitsOnly = (!e.empty() && (e[0] == '-' || e[0] == '+')) ? e.substr(1) : e;
        digitsOnly.erase(0, std::min(digitsOnly.find_first_not_of('0'), digitsOnly.size()));
        const std::string trimmedDigits = digitsOnly.substr(0, std::min<std::size_t>(digitsOnly.size(), 12));
        exponent = std::stoll(trimmedDigits.empty() ? std::string("0") : trimmedDigits);
        if (digitsOnly.size() > 12)
            exponent = std::numeric_limits<long long>::max() / 4;
        if (negative)
            exponent = -exponent;
    }
    const long long magnitude = leadingIntDigits > 0 ? leadingIntDigits - 1 + exponent
                                                     : exponent - zerosAfterPoint - 1;
    return magnitude < 0;
}

void showReadError(const QString& errorText)
{
    DefMessageDlg(MessageLanguageCzech() ? QStringLiteral("Chyba") : QStringLiteral("Error"),
                  errorText, Dialogs::mtError, Dialogs::mbOK, Dialogs::mrOk, 0);
}

// ---------------------------------------------------------------- texts
QString rightAligned(const QString& s, int width)
{
    return s.size() >= width ? s : s.rightJustified(width);
}

QString nonFiniteText(double x)
{
    if (std::isnan(x))
        return QStringLiteral("NAN");
    return x > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
}

// Fixed notation inside [fixedLow, fixedHigh) (and for 0), exponent notation outside,
// with as many mantissa decimals as the width allows up to expDecimals; right-aligned.
QString fittedNumber(double x, int width, double fixedLow, double fixedHigh, int decimals,
                     int expDecimals)
{
    if (!std::isfinite(x))
        return rightAligned(nonFiniteText(x), width);
    if (x == 0)
        x = 0;  // no "-0"
    const double a = std::fabs(x);
    if (a == 0 || (a >= fixedLow && a < fixedHigh)) {
        const QString s = QString::number(x, 'f', decimals);
        if (s.size() <= width)
            return rightAligned(s, width);
    }
    for (int d = expDecimals; d >= 0; --d) {
        const QString s = QString::number(x, 'E', d);
        if (s.size() <= width)
            return rightAligned(s, width);
    }
    return QString::number(x, 'E', 0);
}

QString shortestText(double x)
{
    if (!std::isfinite(x))
        return nonFiniteText(x);
    if (x == 0)
        return QStringLiteral("0");
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, x);
    return QString::fromLatin1(buf, int(r.ptr - buf));
}

bool isWholeNumber(double x)
{
    return std::isfinite(x) && std::fabs(x) < 1e15 && x == std::trunc(x);
}

}  // namespace

// ---------------------------------------------------------------- reading
std::optional<double> ReadPlainNumber(const QString& text)
{
    const auto s = plainNumberText(text, true);
    if (!s)
        return std::nullopt;
    double value = 0;
    const auto r = std::from_chars(s->data(), s->data() + s->size(), value);
    if (r.ec == std::errc::result_out_of_range) {
        if (!isUnderflow(*s))
            return std::nullopt;
        return (*s)[0] == '-' ? -0.0 : 0.0;
    }
    if (r.ec != std::errc() || r.ptr != s->data() + s->size())
        return std::nullopt;
    return value;
}

std::optional<long long> ReadPlainInteger(const QString& text)
{
    const auto s = plainNumberText(text, false);
    if (!s)
        return std::nullopt;
    long long value = 0;
    const auto r = std::from_chars(s->data(), s->data() + s->size(), value);
    if (r.ec != std::errc() || r.ptr != s->data() + s->size())
        return std::nullopt;
    return value;
}

bool prevod_doub(const QString& text, double& out, const QString& errorText)
{
    const auto v = ReadPlainNumber(text);
    if (!v) {
        showReadError(errorText);
        return false;
    }
    out = *v;
    return true;
}

bool prevod_long(const QString& text, long long& out, const QString& errorText)
{
    const auto v = ReadPlainInteger(text);
    if (!v) {
        showReadError(errorText);
        return false;
    }
    out = *v;
    return true;
}

bool prevod_long(const QString& text, int& out, const QString& errorText)
{
    const auto v = ReadPlainInteger(text);
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) {
        showReadError(errorText);
        return false;
    }
    out = int(*v);
    return true;
}

// ---------------------------------------------------------------- texts
// Report tables line up on 12 characters; fixed notation keeps decimal points aligned in
// the common range, and every text keeps at least 5 significant digits.
QString StrNaCarku(double x)
{
    return fittedNumber(x, 12, 0.1, 1e5, 5, 5);
}

// Probabilities of failure go down to 1e-7 and below: exponent form there, 7 significant
// digits throughout.
QString StrNaCarku1(double x)
{
    return fittedNumber(x, 13, 0.01, 1e4, 7, 6);
}

// Raw-data values and bounds go into edits that are read back: the text must give the
// very same value, or the smallest value could fall outside the range read back.
QString StrNaCarku3(double x)
{
    return shortestText(x);
}

QString StrNa5(double x)
{
    if (!std::isfinite(x))
        return rightAligned(nonFiniteText(x), 5);
    if (isWholeNumber(x))
        return rightAligned(QString::number(static_cast<long long>(x)), 5);
    return rightAligned(QString::number(x, 'g', 6), 5);
}

QString StrNaInt1(std::int64_t x)
{
    return rightAligned(QString::number(static_cast<qlonglong>(x)), 6);
}

QString StrNa10(const QString& text)
{
    return text.leftJustified(10, QLatin1Char(' '), false);
}

QString DobaTime(std::int64_t ms)
{
    const bool negative = ms < 0;
    const std::uint64_t a = negative ? std::uint64_t(0) - std::uint64_t(ms) : std::uint64_t(ms);
    const unsigned long long hours = a / 3600000u;
    const unsigned minutes = unsigned(a / 60000u % 60u);
    const unsigned seconds = unsigned(a / 1000u % 60u);
    const unsigned millis = unsigned(a % 1000u);
    return (negative ? QStringLiteral("-") : QString()) +
           QString::asprintf("%02llu:%02u:%02u.%03u", hours, minutes, seconds, millis);
}

QString TCetnost(int width, double x)
{
    if (!std::isfinite(x))
        return rightAligned(nonFiniteText(x), width);
    if (x == 0)
        x = 0;
    // Frequency columns (wide) keep three decimals; class numbers (narrow) none.
    const int decimals = (isWholeNumber(x) && width < 8) ? 0 : 3;
    for (int d = decimals; d >= 0; --d) {
        const QString s = QString::number(x, 'f', d);
        if (s.size() <= width)
            return rightAligned(s, width);
    }
    for (int d = 6; d >= 0; --d) {
        const QString s = QString::number(x, 'E', d);
        if (s.size() <= width)
            return rightAligned(s, width);
    }
    return std::fabs(x) < 1e15 ? QString::number(x, 'f', 0) : QString::number(x, 'E', 6);
}

QString TiskPrv(long double x)
{
    return shortestText(static_cast<double>(x));
}
