// The component stream as text: binary to text.
#include "chart/canvas/DuzStreamText.h"

#include "chart/canvas/DuzStream.h"
#include "chart/canvas/DuzStreamBytes.h"

#include <QByteArray>
#include <QIODevice>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace duz {

int TTextLineMap::LineAt(qint64 Offset) const
{
    auto it = std::upper_bound(Entries.begin(), Entries.end(), Offset,
                               [](qint64 o, const std::pair<qint64, int>& e) { return o < e.first; });
    // Nothing lies at or before Offset, which also covers an empty map; stepping back from begin()
    // would be invalid.
    if (it == Entries.begin())
        return 0;
    return std::prev(it)->second;
}

namespace stream_text {

// Reals as the text form writes them: the shortest digits that read back to the same
// double, in fixed notation with 18 decimals where that holds them (as the toolkit
// writes "280.000000000000000000"), else with an exponent.
QByteArray RealText(double v)
{
    // NaN and infinity have no digits or exponent, so they must leave before the parsing below
    // looks for an 'e'.
    if (std::isnan(v))
        return "NAN";
    if (std::isinf(v))
        return v < 0 ? "-INF" : "INF";
    char buf[64];
    // Without a precision, to_chars gives the shortest digits that round-trip, so sign, digits and
    // exponent can be cut apart: 280 arrives as 2.8e+02, giving digits 28 and exponent 2.
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    const std::string sci(buf, r.ptr);
    const std::size_t epos = sci.find('e');
    const int exponent = std::atoi(sci.c_str() + epos + 1);
    const bool negative = sci[0] == '-';
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < epos; ++i)
        if (sci[i] != '.')
            digits += sci[i];
    // Digits that fall right of the point in fixed notation. For 280 this is max(0, 2 - 1 - 2) =
    // 0; for 0.05 (digits 5, exponent -2) it is 2.
    const int decimalsNeeded = std::max(0, int(digits.size()) - 1 - exponent);
    constexpr int kDecimals = 18;
    // Fixed notation is used only where 18 decimals lose no digit and the integer part has at most
    // 15 digits; 1e15 therefore comes out as 1E+15.
    if (exponent < 15 && decimalsNeeded <= kDecimals && exponent >= -kDecimals) {
        std::string intPart, fracPart;
        if (exponent >= 0) {
            intPart = digits.substr(0, std::min<std::size_t>(digits.size(), std::size_t(exponent) + 1));
            intPart.resize(std::size_t(exponent) + 1, '0');
            if (digits.size() > std::size_t(exponent) + 1)
                fracPart = digits.substr(std::size_t(exponent) + 1);
        } else {
            intPart = "0";
            // 0.05 has exponent -2, so one zero precedes its digit and the fraction starts as 05.
            fracPart = std::string(std::size_t(-exponent - 1), '0') + digits;
        }
        fracPart.resize(kDecimals, '0');
        return QByteArray::fromStdString((negative ? "-" : "") + intPart + "." + fracPart);
    }
    std::string mantissa = sci.substr(0, epos);
    char e[16];
    std::snprintf(e, sizeof e, "E%+d", exponent);
    return QByteArray::fromStdString(mantissa + e);
}

// Shortest digits that read back to the same float, with to_chars free to choose fixed or exponent
// form. Taking a float matters: 0.1f gives 0.1, while the same value widened to double would need
// 0.10000000149011612.
QByteArray SingleText(float v)
{
    if (std::isnan(v))
        return "NAN";
    if (std::isinf(v))
        return v < 0 ? "-INF" : "INF";
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return QByteArray(buf, int(r.ptr - buf));
}

}  // namespace stream_text

namespace {

using namespace stream_bytes;
using stream_text::RealText;
using stream_text::SingleText;

// Walks the binary stream once, recursively, and appends the text to out_: ConvertObject handles
// header, properties and children, and ConvertValue dispatches on the tag peeked with NextValue.
// in_ and r_ read the same device, so RawBytes works only if the reader leaves the device position
// right behind what it has consumed. An instance serves one conversion, as out_ is never cleared.
class BinaryToText {
public:
    explicit BinaryToText(QIODevice& input) : in_(input), r_(input) {}

    QByteArray Convert()
    {
        // Binary values take twice their size and more as hexadecimal lines.
        out_.reserve(qsizetype(std::min<qint64>(in_.bytesAvailable() * 5 / 2 + 256, qint64(1) << 30)));
        r_.ReadSignature();
        ConvertObject();
        return out_;
    }

private:
    static constexpr int kLineLength = 64;
    static constexpr int kBytesPerLine = 32;

    void Write(const char* s) { out_.append(s); }
    void Write(const QByteArray& s) { out_.append(s); }
    void WriteIndent() { out_.append(QByteArray(2 * level_, ' ')); }
    void NewLine()
    {
        out_.append("\r\n");
        WriteIndent();
    }

    // Counts one nesting level while it is in scope, so that very deep input ends in an error
    // rather than exhausting the call stack. depth_ counts recursion and level_ indentation; they
    // differ, since a collection nests once but indents its items' properties twice.
    class Deeper {
    public:
        explicit Deeper(BinaryToText& c) : c_(c)
        {
            // The test precedes the increment: when Fail throws out of the constructor, no
            // destructor runs to take the count back.
            if (c_.depth_ >= TReader::MaxNesting)
                c_.r_.Fail(QStringLiteral("Components, collections or lists nested deeper than %1 levels")
                               .arg(TReader::MaxNesting));
            ++c_.depth_;
        }
        ~Deeper() { --c_.depth_; }

    private:
        BinaryToText& c_;
    };

    void RawBytes(void* data, int n)
    {
        if (in_.read(static_cast<char*>(data), n) != n)
            r_.Fail(QStringLiteral("Unexpected end of the stream"));
    }

    // An optional prefix byte with high nibble F carries flags in its low nibble: 1 inherited, 2 a
    // position follows, 4 inline. A prefix of F2 with position 3 yields "object Name: Class [3]".
    // Without a prefix the byte belongs to the class name and must stay unread, hence the peek.
    void ConvertHeader()
    {
        unsigned flags = 0;
        std::int64_t position = 0;
        const auto next = std::uint8_t(r_.NextValue());
        if ((next & 0xF0) == 0xF0) {
            r_.ReadValue();
            flags = next & 0x0F;
            if (flags & 0x02)
                position = r_.ReadInteger();
        }
        const QString className = r_.ReadStr();
        const QString name = r_.ReadStr();
        WriteIndent();
        if (flags & 0x01)
            Write("inherited ");
        else if (flags & 0x04)
            Write("inline ");
        else
            Write("object ");
        if (!name.isEmpty()) {
            Write(name.toUtf8());
            Write(": ");
        }
        Write(className.toUtf8());
        if (flags & 0x02)
            Write(" [" + QByteArray::number(qlonglong(position)) + "]");
        Write("\r\n");
    }

    void ConvertObject()
    {
        const Deeper deeper(*this);
        ConvertHeader();
        ++level_;
        // Two lists follow the header, properties first and child objects second, each with its
        // own end mark. Both marks have to be consumed, or the caller would take the leftover one
        // for the end of its own list.
        while (!r_.EndOfList())
            ConvertProperty();
        r_.ReadListEnd();
        while (!r_.EndOfList())
            ConvertObject();
        r_.ReadListEnd();
        --level_;
        WriteIndent();
        Write("end\r\n");
    }

    void ConvertProperty()
    {
        WriteIndent();
        Write(r_.ReadStr().toUtf8());
        Write(" = ");
        ConvertValue();
        Write("\r\n");
    }

    void ConvertString(const QString& w)
    {
        const int length = int(w.size());
        if (length == 0) {
            Write("''");
            return;
        }
        // Printable ASCII goes between quotes (a quote doubled), the rest as #code.
        auto plain = [](QChar c) { return c.unicode() >= ' ' && c.unicode() <= 127; };
        ++level_;
        if (length > kLineLength)
            NewLine();
        int i = 0;
        int lineStart = 0;
        do {
            bool lineBreak = false;
            if (plain(w[i])) {
                const int j = i;
                // Lines are measured in source characters from lineStart, not in columns written;
                // quotes and #codes come on top. 100 letters give a piece of 64 followed by " +"
                // and a piece of 36.
                do
                    ++i;
                while (i < length && plain(w[i]) && i - lineStart < kLineLength);
                if (i - lineStart >= kLineLength)
                    lineBreak = true;
                Write("'");
                Write(w.mid(j, i - j).toLatin1().replace('\'', "''"));
                Write("'");
            } else {
                Write("#" + QByteArray::number(w[i].unicode()));
                ++i;
                if (i - lineStart >= kLineLength)
                    lineBreak = true;
            }
            if (lineBreak && i < length) {
                Write(" +");
                NewLine();
                lineStart = i;
            }
        } while (i < length);
        --level_;
    }

    void ConvertBinary()
    {
        r_.ReadValue();
        std::uint8_t len[4];
        RawBytes(len, 4);
        std::int32_t count = getLE<std::int32_t>(len);
        // Checked before use, so a damaged count fails at once. The position reported is that of
        // the four-byte count just read.
        if (count < 0 || count > in_.bytesAvailable())
            r_.Fail(QStringLiteral("Length %1 beyond the end of the stream").arg(count), in_.pos() - 4);
        Write("{");
        ++level_;
        // From 32 bytes on, the digits start on a line of their own: 40 bytes give a line of 64
        // digits and one of 16, while 10 bytes stay beside the brace.
        const bool multiLine = count >= kBytesPerLine;
        char chunk[kBytesPerLine];
        while (count > 0) {
            if (multiLine)
                NewLine();
            const int n = std::min(count, kBytesPerLine);
            RawBytes(chunk, n);
            static const char kHex[] = "0123456789ABCDEF";
            char hex[2 * kBytesPerLine];
            for (int i = 0; i < n; ++i) {
                hex[2 * i] = kHex[std::uint8_t(chunk[i]) >> 4];
                hex[2 * i + 1] = kHex[std::uint8_t(chunk[i]) & 0x0F];
            }
            out_.append(hex, 2 * n);
            count -= n;
        }
        --level_;
        Write("}");
    }

    void ConvertValue()
    {
        const TValueType type = r_.NextValue();
        switch (type) {
        case vaList: {
            const Deeper deeper(*this);
            r_.ReadValue();
            Write("(");
            ++level_;
            while (!r_.EndOfList()) {
                NewLine();
                ConvertValue();
            }
            r_.ReadListEnd();
            --level_;
            Write(")");
            return;
        }
        case vaInt8:
        case vaInt16:
        case vaInt32:
        case vaInt64:
            Write(QByteArray::number(qlonglong(r_.ReadInteger())));
            return;
        case vaExtended:
        case vaDouble:
            Write(RealText(r_.ReadFloat()));
            return;
        case vaSingle:
            // The suffix keeps the type visible in the text; a bare real stands for vaExtended or
            // vaDouble.
            Write(SingleText(float(r_.ReadFloat())) + "s");
            return;
        // Written as the stored 64-bit integer, which avoids any rounding through floating point.
        case vaCurrency: {
            r_.ReadValue();
            std::uint8_t raw[8];
            RawBytes(raw, 8);
            Write(QByteArray::number(qlonglong(getLE<std::int64_t>(raw))) + "c");
            return;
        }
        case vaDate:
            Write(RealText(r_.ReadFloat()) + "d");
            return;
        case vaString:
        case vaLString:
        case vaWString:
        case vaUTF8String:
            ConvertString(r_.ReadString());
            return;
        case vaIdent:
        case vaFalse:
        case vaTrue:
        case vaNil:
        case vaNull:
            Write(r_.ReadIdent().toUtf8());
            return;
        case vaBinary:
            ConvertBinary();
            return;
        case vaSet: {
            r_.ReadValue();
            Write("[");
            // An empty name ends the set and is consumed here, so no ReadListEnd follows.
            for (int i = 0;; ++i) {
                const QString member = r_.ReadStr();
                if (member.isEmpty())
                    break;
                if (i > 0)
                    Write(", ");
                Write(member.toUtf8());
            }
            Write("]");
            return;
        }
        case vaCollection: {
            const Deeper deeper(*this);
            r_.ReadValue();
            Write("<");
            ++level_;
            while (!r_.EndOfList()) {
                NewLine();
                Write("item");
                const TValueType next = r_.NextValue();
                // An item may carry an integer ahead of its property list; ConvertValue both
                // consumes and writes it.
                if (next == vaInt8 || next == vaInt16 || next == vaInt32) {
                    Write(" [");
                    ConvertValue();
                    Write("]");
                }
                Write("\r\n");
                r_.ReadListBegin();
                ++level_;
                while (!r_.EndOfList())
                    ConvertProperty();
                r_.ReadListEnd();
                --level_;
                WriteIndent();
                // No line break follows: the next item supplies one, and after the last item the
                // bracket joins on as "end>", a form XmlConverter::Collection recognises.
                Write("end");
            }
            r_.ReadListEnd();
            --level_;
            Write(">");
            return;
        }
        // The length of an unknown value cannot be told, so there is no way to skip it and go on.
        default:
            r_.Fail(QStringLiteral("Unknown value tag %1").arg(int(type)));
        }
    }

    QIODevice& in_;
    TReader r_;
    QByteArray out_;
    int level_ = 0;
    int depth_ = 0;
};

}  // namespace

void ObjectBinaryToText(QIODevice& Input, QIODevice& Output)
{
    // The whole text is built in memory before the first write, which is what leaves Output
    // untouched when reading fails. A short write counts as an error.
    BinaryToText converter(Input);
    const QByteArray text = converter.Convert();
    if (Output.write(text) != text.size())
        throw EDuzError(QStringLiteral("Stream write error"));
}

}  // namespace duz
