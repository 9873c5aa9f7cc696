/*
 * Turns a QString into bytes of a named encoding and supplies the matching byte order mark. Both
 * public entry points first reduce the name to a Kind, so they agree on spellings and aliases. The
 * code page, ASCII, UTF-8 and the two UTF-16 orders are produced directly, and any other name goes
 * to iconv, which alone decides whether it is known. Encode does not write the mark itself; a
 * caller that wants one puts the result of Preamble in front.
 */
#include "platform/text/TextEncoding.h"

#include "platform/text/CodePage.h"

#include <algorithm>

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace TextEncoding {

namespace {

enum class Kind { CodePage, Ascii, Utf8, Utf16LE, Utf16BE, Other };

// Case and surrounding blanks are ignored, so " utf8 " gives Utf8. Other means only that the name
// has no branch here, not that it is valid.
Kind KindOf(const QString& encoding)
{
    const QString e = encoding.trimmed().toUpper();
    if (e.isEmpty() || e == QLatin1String("WINDOWS-1250") || e == QLatin1String("CP1250"))
        return Kind::CodePage;
    if (e == QLatin1String("ASCII") || e == QLatin1String("US-ASCII"))
        return Kind::Ascii;
    if (e == QLatin1String("UTF-8") || e == QLatin1String("UTF8"))
        return Kind::Utf8;
    if (e == QLatin1String("UTF-16") || e == QLatin1String("UTF-16LE") || e == QLatin1String("UNICODE"))
        return Kind::Utf16LE;
    if (e == QLatin1String("UTF-16BE"))
        return Kind::Utf16BE;
    return Kind::Other;
}

// Writes two bytes per UTF-16 unit, so surrogate pairs pass through unchanged: U+20AC becomes AC
// 20, or 20 AC when bigEndian is set.
QByteArray Utf16(const QString& text, bool bigEndian)
{
    QByteArray out;
    out.reserve(text.size() * 2);
    for (const QChar c : text) {
        const char lo = char(c.unicode() & 0xFF), hi = char(c.unicode() >> 8);
        out.append(bigEndian ? hi : lo);
        out.append(bigEndian ? lo : hi);
    }
    return out;
}

// Through iconv from UTF-16LE; an unconvertible character becomes the encoding's '?'.
bool Iconv(const QString& text, const QString& encoding, QByteArray& out)
{
    const QByteArray name = encoding.trimmed().toLatin1();
    iconv_t cd = iconv_open(name.constData(), "UTF-16LE");
    if (cd == iconv_t(-1))
        return false;
    // '?' is converted once up front, since its bytes depend on the target encoding. If that
    // fails, question stays empty and unconvertible characters are dropped.
    QByteArray question;
    {
        char q[2] = {'?', 0};
        char* in = q;
        std::size_t inLeft = 2;
        char buf[16];
        char* o = buf;
        std::size_t oLeft = sizeof buf;
        if (iconv(cd, &in, &inLeft, &o, &oLeft) != std::size_t(-1))
            question = QByteArray(buf, int(sizeof buf - oLeft));
        // Resets the descriptor so that no shift state from the trial conversion reaches the real
        // text.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    QByteArray input = Utf16(text, false);
    char* in = input.data();
    std::size_t inLeft = std::size_t(input.size());
    QByteArray result;
    char buf[4096];
    while (inLeft > 0) {
        char* o = buf;
        std::size_t oLeft = sizeof buf;
        const std::size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
        result.append(buf, int(sizeof buf - oLeft));
        if (r != std::size_t(-1))
            continue;
        // The buffer is full, but iconv has already advanced in and inLeft, so the next round
        // resumes there with an empty buffer.
        if (errno == E2BIG)
            continue;
        // EILSEQ or EINVAL: skip the character (a surrogate pair whole) and write '?'.
        const auto unit = std::uint16_t(std::uint8_t(in[0]) | (std::uint8_t(in[1]) << 8));
        // U+1F600 is stored as D83D DE00: unit is 0xD83D, so 4 bytes are skipped and one '?' is
        // written instead of two.
        const std::size_t skip = (unit >= 0xD800 && unit < 0xDC00 && inLeft >= 4) ? 4 : 2;
        in += skip;
        inLeft -= std::min(inLeft, skip);
        result.append(question);
    }
    char* o = buf;
    std::size_t oLeft = sizeof buf;
    iconv(cd, nullptr, nullptr, &o, &oLeft);  // the shift back to the initial state (UTF-7)
    result.append(buf, int(sizeof buf - oLeft));
    iconv_close(cd);
    // Assigned only here, so an unknown encoding leaves the caller's array untouched.
    out = result;
    return true;
}

}  // namespace

bool Encode(const QString& Text, const QString& Encoding, QByteArray& Out)
{
    switch (KindOf(Encoding)) {
    case Kind::CodePage:
        Out = CodePage::FromUnicode(Text);
        return true;
    case Kind::Ascii: {
        Out.clear();
        Out.reserve(Text.size());
        for (const QChar c : Text)
            Out.append(c.unicode() < 128 ? char(c.unicode()) : '?');
        return true;
    }
    case Kind::Utf8:
        Out = Text.toUtf8();
        return true;
    case Kind::Utf16LE:
        Out = Utf16(Text, false);
        return true;
    case Kind::Utf16BE:
        Out = Utf16(Text, true);
        return true;
    case Kind::Other:
        return Iconv(Text, Encoding, Out);
    }
    return false;
}

QByteArray Encode(const QString& Text, const QString& Encoding)
{
    QByteArray out;
    if (!Encode(Text, Encoding, out))
        throw std::runtime_error("Unknown text encoding: " + Encoding.toStdString());
    return out;
}

QByteArray Preamble(const QString& Encoding)
{
    switch (KindOf(Encoding)) {
    case Kind::Utf8:
        return QByteArray("\xEF\xBB\xBF", 3);
    case Kind::Utf16LE:
        return QByteArray("\xFF\xFE", 2);
    case Kind::Utf16BE:
        return QByteArray("\xFE\xFF", 2);
    // An unknown name also ends here and gives an empty mark, not an error.
    default:
        return {};
    }
}

}  // namespace TextEncoding
