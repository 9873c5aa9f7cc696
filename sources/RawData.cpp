#include "sources/RawData.h"
#include "platform/sys/SafeSave.h"

#include "core/SpecialFunctions.h"
#include "platform/sys/FileChecks.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/text/Format.h"

#include <QFile>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace rawdata {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Plain decimal syntax on the bytes of one line: blanks around, optional sign, digits
// with an optional point, optional exponent. The first comma counts as the point.
std::optional<double> parseBytes(const char* b, const char* e)
{
    while (b < e && isBlank(*b))
        ++b;
    while (e > b && (isBlank(e[-1]) || e[-1] == '\r'))
        --e;
    if (b == e)
        return std::nullopt;
    char buf[128];
    const std::size_t len = std::size_t(e - b);
    if (len >= sizeof buf)
        return std::nullopt;
    std::copy(b, e, buf);
    char* p = buf;
    char* end = buf + len;
    for (char* c = buf; c < end; ++c)
        if (*c == ',') {
            *c = '.';
            break;
        }
    const char* s = p;
    if (*s == '+' || *s == '-')
        ++s;
    const char* digitsStart = s;
    int digits = 0;
    while (s < end && *s >= '0' && *s <= '9')
        ++s, ++digits;
    if (s < end && *s == '.') {
        ++s;
        while (s < end && *s >= '0' && *s <= '9')
            ++s, ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    if (s < end && (*s == 'e' || *s == 'E')) {
        ++s;
        if (s < end && (*s == '+' || *s == '-'))
            ++s;
        int expDigits = 0;
        while (s < end && *s >= '0' && *s <= '9')
            ++s, ++expDigits;
        if (expDigits == 0)
            return std::nullopt;
    }
    if (s != end)
        return std::nullopt;
    double v = 0;
    const char* from = (*p == '+') ? p + 1 : p;
    (void)digitsStart;
    const auto r = std::from_chars(from, end, v);
    if (r.ec != std::errc() || r.ptr != end || !std::isfinite(v))
        return std::nullopt;
    return v;
}

}  // namespace

std::optional<double> ReadLineValue(const QString& line)
{
    const QByteArray b = line.toLatin1();
    return parseBytes(b.constData(), b.constData() + b.size());
}

ReadResult ReadValues(const QString& path, tPoleDat& values, const std::function<void(int line)>& lineRead)
{
    ReadResult res;
    QFile file(path);
    if (!FileChecks::OpenRegular(file)) {
        res.status = ReadStatus::CannotOpen;
        return res;
    }
    const QByteArray all = file.readAll();
    file.close();
    const char* p = all.constData();
    const char* end = p + all.size();
    int line = 0;
    int count = 0;
    while (p < end) {
        const char* nl = static_cast<const char*>(memchr(p, '\n', std::size_t(end - p)));
        const char* lineEnd = nl ? nl : end;
        ++line;
        const char* b = p;
        const char* e = lineEnd;
        p = nl ? nl + 1 : end;
        if (lineRead)
            lineRead(line);
        while (b < e && isBlank(*b))
            ++b;
        while (e > b && (isBlank(e[-1]) || e[-1] == '\r'))
            --e;
        if (b == e)
            continue;  // an empty line is no value
        if (count >= MaxDat) {
            res.status = ReadStatus::TooMany;
            res.count = count;
            return res;
        }
        const auto v = parseBytes(b, e);
        if (!v) {
            res.status = ReadStatus::BadLine;
            res.badLine = line;
            // The message shows the line's start: a line of any length is no longer kept
            // whole (a 200 MB one took 784 MB before it was refused).
            constexpr qsizetype kShown = 80;
            QString text = QString::fromLatin1(b, int(std::min<qsizetype>(e - b, kShown)));
            const int comma = text.indexOf(u',');
            if (comma >= 0)
                text[comma] = u'.';
            if (e - b > kShown)
                text += u'…';
            res.badText = text;
            return res;
        }
        values[++count] = *v;
    }
    res.count = count;
    if (count <= 2) {
        res.status = ReadStatus::TooFew;
        return res;
    }
    // All values equal: no class width, no deviation.
    bool spread = false;
    for (int i = 2; i <= count && !spread; ++i)
        spread = values[i] != values[1];
    if (!spread)
        res.status = ReadStatus::NoSpread;
    return res;
}

Stats ComputeStats(const tPoleDat& values, int n)
{
    Stats s;
    if (n < 1)
        return s;
    long double sum = 0;
    for (int i = 1; i <= n; ++i)
        sum += values[i];
    s.mean = sum / n;
    long double m2 = 0, m3 = 0, m4 = 0;
    for (int i = 1; i <= n; ++i) {
        const long double d = values[i] - s.mean;
        const long double d2 = d * d;
        m2 += d2;
        m3 += d2 * d;
        m4 += d2 * d2;
    }
    s.variance = n > 1 ? m2 / (n - 1) : 0;
    s.sigma = std::sqrt(s.variance);
    if (s.sigma > 0)
        s.skewness = m3 / (s.sigma * s.sigma * s.sigma) / n;
    const long double pm2 = m2 / n;
    if (pm2 > 0)
        s.kurtosis = (m4 / n) / (pm2 * pm2) - 3;
    return s;
}

void SortValues(tPoleDat& values, int n)
{
    if (n > 1)
        std::sort(&values[1], &values[1] + n);
}

double Bin(const tPoleDat& values, int n, int classes, double min, double max, tPoleP& hist)
{
    for (int i = 1; i <= MaxTridy; ++i)
        hist[i] = 0;
    if (classes < 1 || classes > MaxTridy || n < 1)
        return 0;
    const double dx = (max - min) / classes;
    if (!(dx > 0))
        return dx;
    for (int j = 1; j <= n; ++j) {
        const double k0 = std::nearbyint((values[j] - min) / dx - 0.5);
        // Values below Min count in class 1 as those above Max count in the last: the
        // classes keep the probability of every value read.
        const int k = !(k0 >= 0) ? 1 : k0 + 1 > classes ? classes : int(k0) + 1;
        hist[k] += 1;
    }
    for (int i = 1; i <= classes; ++i)
        hist[i] /= n;
    return dx;
}

bool ShouldMirror(double fitMedian, double dataMean, double middle)
{
    return (fitMedian < middle && dataMean > middle) || (fitMedian > middle && dataMean < middle);
}

int SturgesClasses(double n)
{
    if (!(n > 0))
        return 1;
    return int(std::nearbyint(3.3 * std::log10(n) + 1));
}

QString ListingLine(double x, int j)
{
    if (x >= 1 && x < 1e9 && j >= 0 && j < 1000000) {
        // Up to 9 integer digits and 5 decimals are 14 significant digits: the fixed text
        // needs no rounding to fewer digits. Written by hand: long listings are the bulk
        // of reading a file.
        const long long v = std::llround(x * 1e5);
        char buf[40];
        char* p = buf + sizeof buf;
        int idx = j;
        for (int k = 0; k < 6; ++k, idx /= 10)
            *--p = char('0' + idx % 10);
        static constexpr char kSeparator[] = "  |  ";
        for (const char* sep = kSeparator + 5; sep != kSeparator; )
            *--p = *--sep;
        long long frac = v % 100000, whole = v / 100000;
        for (int k = 0; k < 5; ++k, frac /= 10)
            *--p = char('0' + frac % 10);
        *--p = char(FormatSettings().DecimalSeparator.toLatin1());
        do {
            *--p = char('0' + whole % 10);
            whole /= 10;
        } while (whole);
        return QString::fromLatin1(p, int(buf + sizeof buf - p));
    }
    char buf[16];
    const int len = std::snprintf(buf, sizeof buf, "  |  %06d", j);
    const QString value = x < 1 ? StrNaCarku(x) : FloatToStrF(x, ffFixed, 14, 5);
    return value + QString::fromLatin1(buf, len);
}

int WriteValues(const QString& path, const QStringList& lines, QString* reason)
{
    // Written beside the old file and put in its place only when every line was good:
    // a refused save leaves the previous file as it was.
    QByteArray bytes;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (!line.trimmed().isEmpty() && !ReadLineValue(line))
            return i + 1;
        const QString out = line.trimmed().isEmpty() ? u"0"_s : line;
        bytes += out.toLatin1() + "\r\n";
    }
    QString error;
    if (SafeSave::WriteBytes(path, bytes, &error))
        return 0;
    if (reason)
        *reason = SafeSave::ReasonOf(path, error);
    return -1;
}

}  // namespace rawdata
