#include "platform/text/CodePage.h"

#include <algorithm>
#include <array>
#include <utility>

namespace CodePage {
namespace {

// Windows-1250, bytes 0x80..0xFF. The bytes the code page leaves undefined keep the
// C1 control character of the same value so that no byte is ever lost.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};

// Reverse look-up for the characters above U+007F, filled on first use.
struct ReverseTable {
    std::array<std::pair<char16_t, unsigned char>, 128> entries{};

    ReverseTable()
    {
        for (int i = 0; i < 128; ++i)
            entries[i] = {kHighHalf[i], static_cast<unsigned char>(0x80 + i)};
        std::sort(entries.begin(), entries.end());
    }

    // 0 when the character has no byte (0 itself is ASCII and handled before).
    unsigned char find(char16_t c) const
    {
        const auto it = std::lower_bound(entries.begin(), entries.end(), std::make_pair(c, static_cast<unsigned char>(0)));
        return (it != entries.end() && it->first == c) ? it->second : 0;
    }
};

const ReverseTable& reverseTable()
{
    static const ReverseTable table;
    return table;
}

unsigned char byteFor(char16_t c)
{
    if (c < 0x80)
        return static_cast<unsigned char>(c);
    return reverseTable().find(c);
}

}  // namespace

QChar ToUnicodeChar(unsigned char b)
{
    if (b < 0x80)
        return QChar(b);
    return QChar(kHighHalf[b - 0x80]);
}

bool IsMappable(QChar c)
{
    return c.unicode() < 0x80 || byteFor(c.unicode()) != 0;
}

char FromUnicodeChar(QChar c)
{
    if (c.unicode() < 0x80)
        return static_cast<char>(c.unicode());
    const unsigned char b = byteFor(c.unicode());
    return b != 0 ? static_cast<char>(b) : '?';
}

QString ToUnicode(const QByteArray& bytes)
{
    QString result(bytes.size(), Qt::Uninitialized);
    QChar* out = result.data();
    for (const char b : bytes)
        *out++ = ToUnicodeChar(static_cast<unsigned char>(b));
    return result;
}

QByteArray FromUnicode(const QString& s)
{
    // Whole texts (exports of many megabytes) go through here: write into the bytes
    // directly instead of appending one at a time.
    QByteArray result(s.size(), Qt::Uninitialized);
    char* out = result.data();
    const QChar* in = s.constData();
    const qsizetype size = s.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = in[i];
        if (c.unicode() < 0x80) {
            *out++ = static_cast<char>(c.unicode());
            continue;
        }
        // A character outside the basic plane is one '?', not two.
        if (c.isHighSurrogate() && i + 1 < size && in[i + 1].isLowSurrogate()) {
            *out++ = '?';
            ++i;
            continue;
        }
        *out++ = FromUnicodeChar(c);
    }
    result.truncate(out - result.constData());
    return result;
}

}  // namespace CodePage
