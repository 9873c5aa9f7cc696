// The component stream as text: text to binary. Every fault names its line; nothing
// is written before the whole text has been converted.
#include "chart/canvas/DuzStreamText.h"

#include "chart/canvas/DuzStream.h"
#include "platform/text/CodePage.h"

#include <QBuffer>
#include <QByteArray>
#include <QIODevice>
#include <QStringDecoder>

#include <charconv>
#include <cmath>
#include <limits>

namespace duz {

namespace {

// Turns the text form of a component into its binary record in one pass, by recursive descent with
// a single token of look-ahead. Next cuts the characters into token_, and the Convert methods
// consume it and pass the matching bytes straight to a TWriter. Each Convert method that handles a
// grammar rule expects its first token already in token_ and leaves there the token that follows
// its construct. The writer fills a memory buffer while Mark notes the buffer offset and text line
// of objects and properties. ObjectTextToBinary decodes the input, runs the parser, copies the
// buffer out and then shifts those offsets to positions in the output.
enum class TokenKind { End, Symbol, Integer, Float, String, Char };

// Next resets the whole token before filling it, so a field that does not belong to Kind holds its
// default and not a value left from the token before.
struct Token {
    TokenKind Kind = TokenKind::End;
    QString Text;           // symbol text; the value of a string
    std::int64_t Int = 0;
    double Float = 0;
    char FloatType = 0;     // 's', 'c', 'd' or 0 (extended)
    QChar Char;
    int Line = 1;
};

// The text as characters: UTF-8 when the bytes are valid UTF-8, else the 8-bit code page.
QString DecodeText(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end of the bytes count as an error instead of
    // being kept for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder works only when its result is converted to QString, so the type must be spelled
    // out here: with auto, hasError would be asked before anything was decoded.
    QString text = decoder(bytes);
    if (!decoder.hasError())
        return text;
    // One bad sequence sends the whole text through the code page; the two encodings are not mixed
    // within a text. A lone byte E9 followed by a quote, for example, is not valid UTF-8.
    return CodePage::ToUnicode(bytes);
}

// Keeps a reference to the text, so the string must outlive the parser; a temporary must not be
// passed. An object converts one text, since position, line and depth are not reset.
class TextParser {
public:
    TextParser(const QString& text, QIODevice& output, TTextLineMap* lines)
        : text_(text), w_(output), lines_(lines)
    {
    }

    void Convert()
    {
        // Loads the first token, which ConvertObject expects to find in token_.
        Next();
        w_.WriteSignature();
        ConvertObject();
        if (token_.Kind != TokenKind::End)
            Error(QStringLiteral("Text after the end of the object"));
    }

private:
    // Without a line the fault is put where the current token began. Code that has read on by
    // characters, as ConvertBinary does, passes its own line.
    [[noreturn]] void Error(const QString& message, int line = -1) const
    {
        throw EReadError(QStringLiteral("%1 (at line %2)").arg(message).arg(line >= 0 ? line : token_.Line));
    }

    // --- tokens

    static bool IsSymbolStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
    // Digits count only after the first character, so a name and a number can be told apart by how
    // they start.
    static bool IsSymbolChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }
    // Past the end this gives a null character, which matches none of the characters tested for,
    // so callers need no bounds check of their own.
    QChar Peek(int ahead = 0) const
    {
        const qsizetype at = pos_ + ahead;
        return at < text_.size() ? text_[at] : QChar();
    }
    bool AtEnd() const { return pos_ >= text_.size(); }

    void SkipBlanks()
    {
        // Everything up to the space counts as blank, control characters included. Only the line
        // feed advances the line, so a CR LF pair counts once.
        while (!AtEnd() && text_[pos_].unicode() <= ' ') {
            if (text_[pos_] == QLatin1Char('\n'))
                ++line_;
            ++pos_;
        }
    }

    void Next()
    {
        SkipBlanks();
        token_ = Token();
        // Taken after the blanks are skipped, so it is the line on which the token starts.
        token_.Line = line_;
        if (AtEnd())
            return;
        const QChar c = text_[pos_];
        if (IsSymbolStart(c)) {
            const qsizetype start = pos_;
            // Dotted names ("LeftAxis.Grid.Color", "Form1.Series1") are one symbol.
            while (!AtEnd() && (IsSymbolChar(text_[pos_]) ||
                                (text_[pos_] == QLatin1Char('.') && IsSymbolStart(Peek(1)))))
                ++pos_;
            token_.Kind = TokenKind::Symbol;
            token_.Text = text_.mid(start, pos_ - start);
            return;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('#')) {
            ReadStringToken();
            return;
        }
        // A sign belongs to a number only when a digit, a dot or, after a minus, a dollar sign
        // follows. The plus in 'a' + 'b' therefore stays a Char token, which ConvertValue uses to
        // join strings.
        if (c.isDigit() || ((c == QLatin1Char('-') || c == QLatin1Char('+')) && (Peek(1).isDigit() || Peek(1) == QLatin1Char('.'))) ||
            c == QLatin1Char('$') || (c == QLatin1Char('-') && Peek(1) == QLatin1Char('$'))) {
            ReadNumberToken();
            return;
        }
        if (c == QLatin1Char('-') && Peek(1).toUpper() == QLatin1Char('I')) {
            // -INF, as an infinite real is written.
            ++pos_;
            // Reads the word after the minus as an ordinary symbol. This call replaces token_, so
            // the kind and value are set only afterwards; a longer word such as -Index fails the
            // comparison.
            Next();
            if (token_.Kind != TokenKind::Symbol || token_.Text.compare(QLatin1String("INF"), Qt::CaseInsensitive) != 0)
                Error(QStringLiteral("Invalid number"));
            token_.Kind = TokenKind::Float;
            token_.Float = -std::numeric_limits<double>::infinity();
            return;
        }
        token_.Kind = TokenKind::Char;
        token_.Char = c;
        ++pos_;
    }

    void ReadStringToken()
    {
        // Quoted parts and character codes that touch form one token: 'It''s'#33 gives It's!
        // because the doubled quote stands for one and code 33 is the exclamation mark. A blank
        // ends the token; parts further apart need a plus sign.
        QString value;
        while (!AtEnd()) {
            const QChar c = text_[pos_];
            if (c == QLatin1Char('\'')) {
                ++pos_;
                for (;;) {
                    if (AtEnd() || text_[pos_] == QLatin1Char('\n') || text_[pos_] == QLatin1Char('\r'))
                        Error(QStringLiteral("Unterminated string"));
                    if (text_[pos_] == QLatin1Char('\'')) {
                        if (Peek(1) == QLatin1Char('\'')) {
                            value += QLatin1Char('\'');
                            pos_ += 2;
                            continue;
                        }
                        ++pos_;
                        break;
                    }
                    value += text_[pos_++];
                }
            } else if (c == QLatin1Char('#')) {
                ++pos_;
                int base = 10;
                if (Peek() == QLatin1Char('$')) {
                    base = 16;
                    ++pos_;
                }
                const qsizetype start = pos_;
                // The test for codes below 128 keeps other characters away from isxdigit, which is
                // undefined for negative char values.
                while (!AtEnd() && (base == 16 ? isxdigit(text_[pos_].unicode() < 128 ? text_[pos_].toLatin1() : 0)
                                               : text_[pos_].isDigit()))
                    ++pos_;
                bool ok = false;
                const uint code = text_.mid(start, pos_ - start).toUInt(&ok, base);
                // A code is one UTF-16 unit, so a character beyond FFFF has to be given as two
                // surrogate codes. A # without digits also ends here, as an empty string does not
                // convert.
                if (!ok || code > 0xFFFF)
                    Error(QStringLiteral("Invalid character code"));
                value += QChar(char16_t(code));
            } else {
                break;
            }
        }
        token_.Kind = TokenKind::String;
        token_.Text = value;
    }

    void ReadNumberToken()
    {
        const qsizetype start = pos_;
        bool negative = false;
        if (text_[pos_] == QLatin1Char('-') || text_[pos_] == QLatin1Char('+')) {
            negative = text_[pos_] == QLatin1Char('-');
            ++pos_;
        }
        // Hexadecimal numbers return from this branch before the suffix test, so a final C or D is
        // a digit there and not a currency or date mark.
        if (Peek() == QLatin1Char('$')) {
            ++pos_;
            const qsizetype digits = pos_;
            while (!AtEnd() && text_[pos_].unicode() < 128 && isxdigit(text_[pos_].toLatin1()))
                ++pos_;
            bool ok = false;
            const qulonglong v = text_.mid(digits, pos_ - digits).toULongLong(&ok, 16);
            if (!ok)
                Error(QStringLiteral("Invalid hexadecimal number"));
            token_.Kind = TokenKind::Integer;
            // The digits are taken as a 64-bit pattern: $FFFFFFFFFFFFFFFF gives -1, and -$10 gives
            // -16. Decimal integers are instead refused when they do not fit.
            token_.Int = negative ? -std::int64_t(v) : std::int64_t(v);
            return;
        }
        bool isFloat = false;
        while (!AtEnd()) {
            const QChar c = text_[pos_];
            if (c.isDigit()) {
                ++pos_;
            } else if (c == QLatin1Char('.') || c == QLatin1Char('e') || c == QLatin1Char('E')) {
                isFloat = true;
                ++pos_;
                if ((c == QLatin1Char('e') || c == QLatin1Char('E')) &&
                    (Peek() == QLatin1Char('+') || Peek() == QLatin1Char('-')))
                    ++pos_;
            } else {
                break;
            }
        }
        // The scan above is loose and would take 1.2.3 as a whole. from_chars stops at the second
        // dot, and the comparison of its end with last turns that into an error.
        const QByteArray digits = text_.mid(start, pos_ - start).toLatin1();
        // from_chars accepts a leading minus but not a plus, so the plus is stepped over.
        const char* first = digits.constData() + (digits.startsWith('+') ? 1 : 0);
        const char* last = digits.constData() + digits.size();
        const QChar suffix = Peek().toLower();
        if (suffix == QLatin1Char('s') || suffix == QLatin1Char('c') || suffix == QLatin1Char('d')) {
            // A suffix makes a real even of plain digits: 5d is a date and not the integer 5.
            isFloat = true;
            token_.FloatType = char(suffix.unicode());
            ++pos_;
        }
        if (!isFloat) {
            std::int64_t v = 0;
            const auto r = std::from_chars(first, last, v);
            if (r.ec != std::errc() || r.ptr != last)
                Error(QStringLiteral("Invalid integer %1").arg(QString::fromLatin1(digits)));
            token_.Kind = TokenKind::Integer;
            token_.Int = v;
            return;
        }
        double v = 0;
        const auto r = std::from_chars(first, last, v);
        if (r.ec != std::errc() || r.ptr != last)
            Error(QStringLiteral("Invalid number %1").arg(QString::fromLatin1(digits)));
        token_.Kind = TokenKind::Float;
        token_.Float = v;
    }

    bool IsChar(char c) const { return token_.Kind == TokenKind::Char && token_.Char == QLatin1Char(c); }
    bool IsSymbol(const char* keyword) const
    {
        return token_.Kind == TokenKind::Symbol && token_.Text.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
    }
    void ExpectChar(char c)
    {
        if (!IsChar(c))
            Error(QStringLiteral("'%1' expected").arg(QLatin1Char(c)));
        Next();
    }
    QString ExpectSymbol(const char* what)
    {
        if (token_.Kind != TokenKind::Symbol)
            Error(QStringLiteral("%1 expected").arg(QLatin1String(what)));
        const QString s = token_.Text;
        // WriteStr stores the length in a single byte. The limit is on UTF-8 bytes and not
        // characters, so 128 two-byte letters, 256 bytes, are already too many.
        if (s.toUtf8().size() > 255)
            Error(QStringLiteral("Name longer than 255 bytes"));
        Next();
        return s;
    }

    // --- structure

    class Deeper {
    public:
        // Holds one nesting level for its scope. With the reader's limit of 64, the 65th level is
        // refused here, before the recursion can exhaust the stack. The check comes before the
        // increment, so a throwing constructor leaves the count balanced.
        explicit Deeper(TextParser& p) : p_(p)
        {
            if (p_.depth_ >= TReader::MaxNesting)
                p_.Error(QStringLiteral("Objects, collections or lists nested deeper than %1 levels")
                             .arg(TReader::MaxNesting));
            ++p_.depth_;
        }
        ~Deeper() { --p_.depth_; }

    private:
        TextParser& p_;
    };

    void Mark()
    {
        // Must run before the record's first byte is written and before Next moves on, so that
        // offset and line both belong to the start of the same record.
        if (lines_)
            lines_->Entries.emplace_back(w_.Stream().pos(), token_.Line);
    }

    void ConvertObject()
    {
        const Deeper deeper(*this);
        unsigned flags = 0;
        if (IsSymbol("inherited"))
            flags = 1;
        else if (IsSymbol("inline"))
            flags = 4;
        else if (!IsSymbol("object"))
            Error(QStringLiteral("'object' expected"));
        Mark();
        Next();
        // The text puts the name before the class, the stream the class before the name. The first
        // symbol is held as the class and becomes the name only if a colon follows; without one
        // the component has an empty name.
        QString className = ExpectSymbol("Class name");
        QString name;
        if (IsChar(':')) {
            Next();
            name = className;
            className = ExpectSymbol("Class name");
        }
        std::int64_t position = 0;
        if (IsChar('[')) {
            Next();
            if (token_.Kind != TokenKind::Integer)
                Error(QStringLiteral("Child position expected"));
            position = token_.Int;
            Next();
            ExpectChar(']');
            flags |= 2;
        }
        // The prefix can be written only now, because the position that sets flag 2 comes last in
        // the heading. For example, inherited with [3] gives flags 1 | 2 = 3, so a prefix byte F3
        // followed by 3; a plain object without a position gets no prefix.
        w_.WritePrefix(flags, position);
        w_.WriteStr(className);
        w_.WriteStr(name);
        // Properties must come before children, as the first child keyword ends this loop for
        // good. A text that stops early leaves it through the End check in ConvertProperty.
        while (!IsSymbol("end") && !IsSymbol("object") && !IsSymbol("inherited") && !IsSymbol("inline"))
            ConvertProperty();
        // Closes the property list; the second end mark below closes the children. Both are needed
        // even when the lists are empty.
        w_.WriteListEnd();
        while (!IsSymbol("end"))
            ConvertObject();
        w_.WriteListEnd();
        Next();
    }

    void ConvertProperty()
    {
        if (token_.Kind == TokenKind::End)
            Error(QStringLiteral("'end' expected"));
        Mark();
        const QString name = ExpectSymbol("Property name");
        w_.WriteStr(name);
        ExpectChar('=');
        ConvertValue();
    }

    void ConvertValue()
    {
        switch (token_.Kind) {
        case TokenKind::End:
            Error(QStringLiteral("Value expected"));
        case TokenKind::Integer:
            w_.WriteInteger(token_.Int);
            Next();
            return;
        case TokenKind::Float:
            WriteFloatToken();
            Next();
            return;
        case TokenKind::String: {
            QString value = token_.Text;
            Next();
            // Strings joined by plus signs, also across lines, are collected first and written as
            // one value.
            while (IsChar('+')) {
                Next();
                if (token_.Kind != TokenKind::String)
                    Error(QStringLiteral("String expected after '+'"));
                value += token_.Text;
                Next();
            }
            w_.WriteString(value);
            return;
        }
        case TokenKind::Symbol:
            // These words arrive as symbols but are reals, so they must be caught before
            // WriteIdent would store them as identifiers. Like the keywords, they match in either
            // case.
            if (token_.Text.compare(QLatin1String("NAN"), Qt::CaseInsensitive) == 0 ||
                token_.Text.compare(QLatin1String("INF"), Qt::CaseInsensitive) == 0) {
                w_.WriteFloat(token_.Text.compare(QLatin1String("NAN"), Qt::CaseInsensitive) == 0
                                  ? std::numeric_limits<double>::quiet_NaN()
                                  : std::numeric_limits<double>::infinity());
                Next();
                return;
            }
            if (token_.Text.toUtf8().size() > 255)
                Error(QStringLiteral("Identifier longer than 255 bytes"));
            w_.WriteIdent(token_.Text);
            Next();
            return;
        case TokenKind::Char:
            break;
        }
        const char c = char(token_.Char.unicode());
        switch (c) {
        case '[':
            Next();
            w_.WriteValue(vaSet);
            if (!IsChar(']')) {
                // Members are short names without tags, and the empty name written after the loop
                // ends the set. An empty pair of brackets thus gives just the tag and that empty
                // name. A comma must be followed by another member.
                for (;;) {
                    const QString member = ExpectSymbol("Set member");
                    w_.WriteStr(member);
                    if (IsChar(']'))
                        break;
                    ExpectChar(',');
                }
            }
            Next();
            w_.WriteStr(QString());
            return;
        case '(': {
            const Deeper deeper(*this);
            Next();
            w_.WriteListBegin();
            // List values follow one another without separators. At the end of the text
            // ConvertValue raises an error, so the loop cannot run on.
            while (!IsChar(')'))
                ConvertValue();
            Next();
            w_.WriteListEnd();
            return;
        }
        case '{':
            ConvertBinary();
            return;
        case '<': {
            const Deeper deeper(*this);
            Next();
            w_.WriteValue(vaCollection);
            while (!IsChar('>')) {
                if (!IsSymbol("item"))
                    Error(QStringLiteral("'item' expected"));
                Next();
                // The index is optional and is written before the item's list. Its integer tag
                // differs from vaList, which lets the two forms be told apart in the stream.
                if (IsChar('[')) {
                    Next();
                    if (token_.Kind != TokenKind::Integer)
                        Error(QStringLiteral("Item index expected"));
                    w_.WriteInteger(token_.Int);
                    Next();
                    ExpectChar(']');
                }
                w_.WriteListBegin();
                while (!IsSymbol("end"))
                    ConvertProperty();
                // Ends this item's properties; the end mark after the loop closes the collection
                // itself.
                w_.WriteListEnd();
                Next();
            }
            w_.WriteListEnd();
            Next();
            return;
        }
        default:
            Error(QStringLiteral("Invalid value '%1'").arg(token_.Char));
        }
    }

    void WriteFloatToken()
    {
        switch (token_.FloatType) {
        case 's':
            w_.WriteSingle(float(token_.Float));
            return;
        case 'c':
            // Keeps the rounded value inside the 64-bit integer, whose limit is about 9.22e18.
            if (!(std::fabs(token_.Float) < 9.2e18))
                Error(QStringLiteral("Currency value out of range"));
            // The number in the text is already the scaled one: 12500c is written as raw 12500,
            // which stands for 1.25.
            w_.WriteCurrency(std::int64_t(std::llround(token_.Float)));
            return;
        case 'd':
            w_.WriteDate(token_.Float);
            return;
        default:
            w_.WriteFloat(token_.Float, TFloatKind::Extended);
        }
    }

    // "{" hex digits (blanks between pairs allowed) "}"; the token after the brace is
    // read only when the data has been taken.
    void ConvertBinary()
    {
        // Kept for an unterminated value, which is reported at its opening brace rather than at
        // the end of the text.
        const int startLine = token_.Line;
        QByteArray hex;
        for (;;) {
            if (AtEnd())
                Error(QStringLiteral("Unterminated binary value"), startLine);
            // Reads characters and not tokens, because Next would split the hex digits into
            // numbers and names. At this point token_ is the brace and pos_ stands just behind it.
            const QChar c = text_[pos_++];
            if (c == QLatin1Char('}'))
                break;
            // SkipBlanks does not see these characters, so line feeds are counted here to keep
            // later line numbers right.
            if (c == QLatin1Char('\n'))
                ++line_;
            if (c.unicode() <= ' ')
                continue;
            if (c.unicode() >= 128 || !isxdigit(c.toLatin1()))
                Error(QStringLiteral("Invalid hexadecimal digit '%1' in binary value").arg(c), line_);
            hex.append(c.toLatin1());
        }
        // Two digits make one byte, so an odd count would leave half a byte over.
        if (hex.size() % 2 != 0)
            Error(QStringLiteral("Odd number of hexadecimal digits in binary value"), line_);
        w_.WriteBinary(QByteArray::fromHex(hex));
        Next();
    }

    const QString& text_;
    qsizetype pos_ = 0;
    // The line at pos_; it moves on inside a binary value while token_.Line stays at the brace.
    int line_ = 1;
    Token token_;
    TWriter w_;
    TTextLineMap* lines_;
    int depth_ = 0;
};

}  // namespace

void ObjectTextToBinary(QIODevice& Input, QIODevice& Output, TTextLineMap* Lines)
{
    const QString text = DecodeText(Input.readAll());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TTextLineMap map;
    TextParser parser(text, buffer, &map);
    parser.Convert();
    // Read before the write moves the position. Offsets in the map count from the start of the
    // buffer, so with an output at 100 an entry at 4, just behind the signature, becomes 104.
    const qint64 base = Output.pos();
    if (Output.write(bytes) != bytes.size())
        throw EDuzError(QStringLiteral("Stream write error"));
    // Filled only after the write has succeeded; on an error the caller's map keeps its old
    // content. A null pointer means the map is not wanted.
    if (Lines) {
        for (auto& e : map.Entries)
            e.first += base;
        Lines->Entries = std::move(map.Entries);
    }
}

}  // namespace duz
