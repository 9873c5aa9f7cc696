#include "platform/office/Spreadsheet.h"

#include "platform/office/Zip.h"

#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <set>

#include <vector>

namespace office {

using namespace Qt::StringLiterals;

QString SheetCells::Get(int row, int col) const
{
    const auto it = d_->cells.find({row, col});
    return it == d_->cells.end() ? QString() : it->second;
}

int SheetCells::RowCount() const { return d_->cells.empty() ? 0 : d_->cells.rbegin()->first.first; }

QString CellReference(int row, int col)
{
    QString letters;
    for (int c = col; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row);
}

namespace {

bool IsPlainNumber(const QString& text)
{
    static const QRegularExpression number(u"^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"_s);
    return number.match(text.trimmed()).hasMatch();
}

QByteArray Xml(const std::function<void(QXmlStreamWriter&)>& body)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument(u"1.0"_s, true);
    body(w);
    w.writeEndDocument();
    return out;
}

QByteArray SheetXml(const SheetCells& cells)
{
    return Xml([&](QXmlStreamWriter& w) {
        w.writeStartElement(u"worksheet"_s);
        w.writeDefaultNamespace(u"http://schemas.openxmlformats.org/spreadsheetml/2006/main"_s);
        w.writeStartElement(u"sheetData"_s);
        int openRow = 0;
        for (const auto& [at, text] : cells.Cells()) {
            const auto [row, col] = at;
            if (row != openRow) {
                if (openRow)
                    w.writeEndElement();
                w.writeStartElement(u"row"_s);
                w.writeAttribute(u"r"_s, QString::number(row));
                openRow = row;
            }
            w.writeStartElement(u"c"_s);
            w.writeAttribute(u"r"_s, CellReference(row, col));
            if (IsPlainNumber(text)) {
                w.writeTextElement(u"v"_s, text.trimmed());
            } else {
                w.writeAttribute(u"t"_s, u"inlineStr"_s);
                w.writeStartElement(u"is"_s);
                w.writeStartElement(u"t"_s);
                w.writeAttribute(u"xml:space"_s, u"preserve"_s);
                w.writeCharacters(text);
                w.writeEndElement();
                w.writeEndElement();
            }
            w.writeEndElement();
        }
        if (openRow)
            w.writeEndElement();
        w.writeEndElement();
        w.writeEndElement();
    });
}

const QByteArray ContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
    R"(<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
    R"(</Types>)";

const QByteArray PackageRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
    R"(</Relationships>)";

const QByteArray WorkbookRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
    R"(</Relationships>)";

QByteArray WorkbookXml(const QString& sheetName)
{
    return Xml([&](QXmlStreamWriter& w) {
        w.writeStartElement(u"workbook"_s);
        w.writeDefaultNamespace(u"http://schemas.openxmlformats.org/spreadsheetml/2006/main"_s);
        w.writeNamespace(u"http://schemas.openxmlformats.org/officeDocument/2006/relationships"_s,
                         u"r"_s);
        w.writeStartElement(u"sheets"_s);
        w.writeStartElement(u"sheet"_s);
        w.writeAttribute(u"name"_s, sheetName);
        w.writeAttribute(u"sheetId"_s, u"1"_s);
        w.writeAttribute(
            u"http://schemas.openxmlformats.org/officeDocument/2006/relationships"_s, u"id"_s,
            u"rId1"_s);
        w.writeEndElement();
        w.writeEndElement();
        w.writeEndElement();
    });
}

// What a sheet can hold, and what reading a workbook for its cells may cost. The parts
// come from outside: each is checked against these before anything is kept for it.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;
constexpr qsizetype kMaxCellText = 32767;  // characters in one cell
// The parts nest their elements about six deep (a rich text run inside a cell's string).
constexpr int kMaxDepth = 32;
// XML tokens of all parts together: some 5 a cell with a value (7 in a row of its own),
// 2 an empty one, so some 140,000 to 200,000 cells, which are read within a second (the
// XML reader takes about half a microsecond a token: 2 million, a million empty cells,
// took 2.3 s).
constexpr qint64 kMaxTokens = 1'000'000;
// Characters of all texts kept (each shared string counts once).
constexpr qint64 kMaxTextChars = 32 * 1024 * 1024;
// Bytes of XML of all parts together: those texts, and the tokens' markup. The XML reader
// takes some 100 MB a second at most (less for long attribute values).
constexpr qint64 kMaxXmlBytes = 64 * 1024 * 1024;
// Bytes of one item of XML (a text between two tags, a tag with its attributes, a comment,
// a CDATA section): a cell's longest text written with character references, with room to
// spare. The XML reader holds an unfinished item whole, and reads it again from its start
// whenever it is given more.
constexpr qsizetype kMaxRunBytes = 1024 * 1024;
// Attributes of one element: the parts' elements carry a handful (a cell's reference, style
// and type; a root's namespace declarations), and the XML reader compares each attribute
// with those before it.
constexpr int kMaxAttributes = 256;
// Comparisons of an attribute with one before it in its element, in all parts together:
// a few for each cell, while elements of the most attributes each would take seconds.
constexpr qint64 kMaxAttributePairs = 10'000'000;
// XML namespaces in scope at once, and the length of their prefixes together: a part
// declares a dozen or two at its root, with prefixes of a few letters.
constexpr qsizetype kMaxNamespaces = 64;
constexpr qsizetype kMaxPrefixChars = 1024;
// Bytes after a part's last element, unpacked only to check the part's size and CRC: the
// line end or two that programs write there.
constexpr qsizetype kMaxTrailingBytes = 1024 * 1024;
// Sheets a workbook may list; each is a part of its own, read whole.
constexpr int kMaxSheets = 10000;
// What the XML reader is given of a part at a time. It reads an unfinished item again from
// its start when given more: given as much as the longest item, it reads each at most
// twice.
constexpr qsizetype kFeedBytes = kMaxRunBytes;

// A name from the file, as a reason shows it: long ones cut short.
QString Shown(const QString& name)
{
    constexpr qsizetype kLongest = 80;
    return name.size() <= kLongest ? name : name.left(kLongest) + u"…"_s;
}

// The workbook's budget, shared by the reading of all its parts.
struct Budget {
    qint64 tokens = 0;
    qint64 chars = 0;
    qint64 attributePairs = 0;
    qint64 xmlBytes = 0;
    QString why;  // empty while the workbook is within it

    bool Fail(const QString& reason)
    {
        if (why.isEmpty())
            why = reason;
        return false;
    }
    bool Text(qsizetype n)
    {
        if (n > kMaxCellText)
            return Fail(u"a text is longer than %1 characters"_s.arg(kMaxCellText));
        chars += n;
        return chars <= kMaxTextChars || Fail(u"its texts are too long together"_s);
    }
};

// An XML part read token by token within the budget: the nesting, the tokens, the
// attributes and the items the reader would hold are checked before they cost anything. The
// part is unpacked and given to the XML reader a piece at a time, so that what lies beyond
// the budget is neither unpacked nor looked at.
class PartReader {
public:
    PartReader(ZipEntryStream& part, const QString& name, Budget& budget) : part_(part), name_(name), budget_(budget)
    {
    }
    // The next token; false at the end, on an error or beyond the budget.
    bool Next()
    {
        if (!budget_.why.isEmpty() || damaged_ || r_.atEnd())
            return false;
        if (++budget_.tokens > kMaxTokens)
            return budget_.Fail(u"it holds more than %1 XML items"_s.arg(kMaxTokens));
        r_.readNext();
        while (r_.error() == QXmlStreamReader::PrematureEndOfDocumentError && !part_.AtEnd()) {
            if (!Feed())
                return false;
            r_.readNext();
        }
        if (r_.error() != QXmlStreamReader::PrematureEndOfDocumentError)
            held_ = 0;
        if (r_.hasError()) {
            damaged_ = true;
            return budget_.Fail(u"the part %1 is not well-formed XML"_s.arg(Shown(name_)));
        }
        if (r_.isDTD())
            return Doctype();
        if (r_.isStartDocument() && !EncodingAgrees()) {
            // The reader would go on in the declared encoding, the scan in the one found.
            damaged_ = true;
            return budget_.Fail(u"the part %1 is not written in the encoding it declares"_s.arg(Shown(name_)));
        }
        if (r_.atEnd()) {
            // What follows the document is unpacked only to check the part's size and CRC.
            if (!part_.DrainWithin(kMaxTrailingBytes)) {
                damaged_ = true;
                return budget_.Fail(part_.Damaged() ? part_.Why()
                                                    : u"the part %1 goes on for more than %2 bytes after its last element"_s
                                                          .arg(Shown(name_), QString::number(kMaxTrailingBytes)));
            }
        }
        if (r_.isStartElement() && ++depth_ > kMaxDepth)
            return budget_.Fail(u"its elements nest more than %1 deep"_s.arg(kMaxDepth));
        if (r_.isStartElement() && !Declare())
            return false;
        if (r_.isEndElement()) {
            --depth_;
            Undeclare();
        }
        return true;
    }
    bool Ok() const { return budget_.why.isEmpty() && !damaged_ && !r_.hasError(); }
    QXmlStreamReader& operator*() { return r_; }
    QXmlStreamReader* operator->() { return &r_; }
    int Depth() const { return depth_; }

private:
    // Gives the reader the next bytes of the part, as long as the items in them, and the
    // one it holds unfinished, stay within their bounds.
    bool Feed()
    {
        // The items are bounded as they are scanned; the reader should then never hold more
        // than one of them, and this bounds what it holds should it divide the part otherwise.
        if (held_ > 2 * kMaxRunBytes)
            return TooLong();
        QByteArray data, piece;
        while (data.size() < kFeedBytes && part_.Read(piece)) {
            budget_.xmlBytes += piece.size();
            if (budget_.xmlBytes > kMaxXmlBytes)
                return budget_.Fail(u"its parts hold more than %1 MB of XML"_s.arg(kMaxXmlBytes / (1024 * 1024)));
            if (!Scan(piece))
                return false;
            data += piece;
        }
        if (part_.Damaged()) {
            // The part ends; the reader then reports a document cut short, if it is one.
            damaged_ = true;
            return budget_.Fail(part_.Why());
        }
        held_ += data.size();
        r_.addData(data);
        return true;
    }

    // Follows the part's bytes as XML divides them into items, for what the reader would
    // take in one item unbounded: the length of an item, the attributes of a tag, and a
    // document type, whose entities it would expand at every reference. A part in UTF-16
    // or UTF-32 is followed by its code units, as the reader decodes it.
    bool Scan(const QByteArray& piece)
    {
        if (width_ == 0)
            DetectWidth(piece);
        if (width_ == 1)
            return ScanBytes(piece.constData(), piece.constData() + piece.size());
        for (const char byte : piece) {
            if (++run_ > kMaxRunBytes)
                return TooLong();
            if (width_ > 1) {
                const std::uint32_t b = std::uint8_t(byte);
                unit_ = bigEndian_ ? (unit_ << 8) | b : unit_ | (b << (8 * unitBytes_));
                if (++unitBytes_ < width_)
                    continue;
                const char c = unit_ < 0x80 ? char(unit_) : char(0x80);
                unit_ = 0;
                unitBytes_ = 0;
                if (!Step(c))
                    return false;
            } else if (!Step(byte)) {
                return false;
            }
        }
        return true;
    }

    // Scan() of a part in UTF-8 (or another encoding that keeps ASCII as it is): inside
    // a text, a quoted value, a comment, a CDATA section or an instruction, only one byte
    // can change anything, and the bytes up to it are passed over at once.
    bool ScanBytes(const char* p, const char* end)
    {
        while (p < end) {
            char stop = 0;
            switch (state_) {
            case State::Text: stop = '<'; break;
            case State::Quoted: stop = quote_; break;
            case State::Comment:
            case State::CData:
            case State::Pi: stop = '>'; break;
            default: break;
            }
            if (stop) {
                const char* next = static_cast<const char*>(std::memchr(p, stop, std::size_t(end - p)));
                const char* to = next ? next : end;
                if (to > p) {
                    run_ += to - p;
                    if (run_ > kMaxRunBytes)
                        return TooLong();
                    last_[0] = to - p >= 2 ? to[-2] : last_[1];
                    last_[1] = to[-1];
                    p = to;
                }
                if (!next)
                    break;
            }
            if (++run_ > kMaxRunBytes)
                return TooLong();
            if (!Step(*p++))
                return false;
        }
        return true;
    }

    // The width of the part's code units, from its first bytes (a byte order mark, or the
    // "<" that starts every part).
    void DetectWidth(const QByteArray& start)
    {
        const QByteArray head = start.left(4);
        const auto is = [&](const char* bytes, int n) { return head.size() >= n && head.startsWith(QByteArray(bytes, n)); };
        width_ = 1;
        if (is("\0\0\xFE\xFF", 4) || is("\0\0\0<", 4)) {
            width_ = 4;
            bigEndian_ = true;
        } else if (is("\xFF\xFE\0\0", 4) || is("<\0\0\0", 4)) {
            width_ = 4;
        } else if (is("\xFE\xFF", 2) || is("\0<", 2)) {
            width_ = 2;
            bigEndian_ = true;
        } else if (is("\xFF\xFE", 2) || is("<\0", 2)) {
            width_ = 2;
        }
    }

    // The encoding the part declares has code units of the width its first bytes show.
    bool EncodingAgrees() const
    {
        const QString declared = r_.documentEncoding().toString().toUpper();
        if (declared.isEmpty())
            return true;
        const int width = declared.startsWith(u"UTF-16"_s) || declared.startsWith(u"UCS-2"_s) || declared == u"UNICODE"_s
                              ? 2
                          : declared.startsWith(u"UTF-32"_s) || declared.startsWith(u"UCS-4"_s) ? 4
                                                                                                  : 1;
        return width == std::max(width_, 1);
    }

    // One character of the part (any beyond ASCII as 0x80).
    bool Step(char c)
    {
        const State was = state_;
        switch (state_) {
        case State::Text:
            if (c == '<') {
                state_ = State::Open;
                run_ = 1;
            }
            break;
        case State::Open:
            if (c == '!') {
                state_ = State::Bang;
                bang_.clear();
            } else if (c == '?') {
                state_ = State::Pi;
            } else {
                state_ = c == '>' ? State::Text : State::Tag;
                attributes_ = 0;
            }
            break;
        case State::Bang:
            bang_ += c;
            if (bang_ == "--") {
                state_ = State::Comment;
            } else if (bang_ == "[CDATA[") {
                state_ = State::CData;
            } else if (bang_ == "DOCTYPE") {
                return Doctype();
            } else if (!QByteArrayView("--").startsWith(bang_) && !QByteArrayView("[CDATA[").startsWith(bang_) &&
                       !QByteArrayView("DOCTYPE").startsWith(bang_)) {
                // Nothing a part may hold: the reader refuses it.
                state_ = c == '>' ? State::Text : State::Tag;
                attributes_ = 0;
            }
            break;
        case State::Tag:
            if (c == '"' || c == '\'') {
                quote_ = c;
                state_ = State::Quoted;
            } else if (c == '=') {
                if (++attributes_ > kMaxAttributes)
                    return budget_.Fail(u"an element has more than %1 attributes"_s.arg(kMaxAttributes));
                budget_.attributePairs += attributes_ - 1;
                if (budget_.attributePairs > kMaxAttributePairs)
                    return budget_.Fail(u"its elements have too many attributes together"_s);
            } else if (c == '>') {
                state_ = State::Text;
            }
            break;
        case State::Quoted:
            if (c == quote_)
                state_ = State::Tag;
            break;
        case State::Comment:
            if (c == '>' && last_[0] == '-' && last_[1] == '-')
                state_ = State::Text;
            break;
        case State::CData:
            if (c == '>' && last_[0] == ']' && last_[1] == ']')
                state_ = State::Text;
            break;
        case State::Pi:
            if (c == '>' && last_[1] == '?')
                state_ = State::Text;
            break;
        }
        if (state_ == State::Text && was != State::Text)
            run_ = 0;
        last_[0] = last_[1];
        last_[1] = c;
        return true;
    }

    bool TooLong() { return budget_.Fail(u"a text or tag is longer than %1 bytes"_s.arg(kMaxRunBytes)); }

    // The namespaces the element declares join those in scope. The XML reader looks a
    // prefixed name up among all of them, from the innermost, at every element: their
    // number and the length of their prefixes are bounded.
    bool Declare()
    {
        const QXmlStreamNamespaceDeclarations declared = r_.namespaceDeclarations();
        qsizetype length = 0;
        for (const QXmlStreamNamespaceDeclaration& d : declared)
            length += d.prefix().size();
        declared_.push_back({declared.size(), length});
        inScope_ += declared.size();
        prefixChars_ += length;
        if (inScope_ > kMaxNamespaces)
            return budget_.Fail(u"it declares more than %1 XML namespaces at once"_s.arg(kMaxNamespaces));
        if (prefixChars_ > kMaxPrefixChars)
            return budget_.Fail(u"its XML namespace prefixes are longer than %1 characters together"_s.arg(kMaxPrefixChars));
        return true;
    }
    void Undeclare()
    {
        if (declared_.empty())
            return;
        inScope_ -= declared_.back().first;
        prefixChars_ -= declared_.back().second;
        declared_.pop_back();
    }

    bool Doctype()
    {
        damaged_ = true;
        return budget_.Fail(u"the part %1 declares a document type"_s.arg(Shown(name_)));
    }

    enum class State { Text, Open, Bang, Tag, Quoted, Comment, CData, Pi };

    ZipEntryStream& part_;
    const QString name_;
    QXmlStreamReader r_;
    Budget& budget_;
    bool damaged_ = false;
    qsizetype held_ = 0;  // bytes given to the reader since it last finished an item
    qsizetype run_ = 0;   // bytes of the item being scanned
    int depth_ = 0;
    State state_ = State::Text;
    QByteArray bang_;  // what follows "<!", up to the kind of item it starts
    char quote_ = 0;
    char last_[2] = {0, 0};
    int attributes_ = 0;
    int width_ = 0;  // bytes of a code unit, 0 before the first piece
    bool bigEndian_ = false;
    std::uint32_t unit_ = 0;
    int unitBytes_ = 0;
    std::vector<std::pair<qsizetype, qsizetype>> declared_;  // per open element: namespaces, prefix length
    qsizetype inScope_ = 0;
    qsizetype prefixChars_ = 0;
};

// Row and column of an "A1" reference within a sheet; false when it is not one.
bool ParseReference(QStringView ref, int& row, int& col)
{
    col = 0;
    qsizetype i = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i) {
        const int letter = ref[i].toUpper().unicode() - u'A' + 1;
        if (letter < 1 || letter > 26)
            return false;
        col = col * 26 + letter;
        if (col > kMaxColumns)
            return false;
    }
    bool ok = false;
    row = ref.mid(i).toInt(&ok);
    return ok && col > 0 && row > 0 && row <= kMaxRows && i > 0;
}

// Concatenated text of the <t> elements up to the end of the current element, within the
// length of a cell.
bool TextsUntilEnd(PartReader& r, Budget& budget, QString& text)
{
    const int depth = r.Depth();
    int inText = 0;  // depth of the <t> being read, 0 outside one
    while (r.Next()) {
        if (r->isStartElement()) {
            if (!inText && r->name() == u"t"_s)
                inText = r.Depth();
        } else if (r->isEndElement()) {
            if (r.Depth() < depth)
                break;
            if (r.Depth() < inText)
                inText = 0;
        } else if (inText && r->isCharacters()) {
            if (text.size() + r->text().size() > kMaxCellText)
                return budget.Text(text.size() + r->text().size());
            text += r->text();
        }
    }
    return r.Ok() && budget.Text(text.size());
}

// The shared strings the cells show, by index. A workbook lists no string that no cell
// shows, and those beyond the last shown are not read; those before it are read (within
// the budget) but only the shown ones kept. False when one the cells show is missing.
bool SharedStrings(ZipReader& zip, const std::set<qint64>& shown, Budget& budget, std::map<qint64, QString>& out)
{
    if (shown.empty())
        return true;
    const QString name = u"xl/sharedStrings.xml"_s;
    const int e = zip.Find(name);
    if (e < 0)
        return budget.Fail(u"the part %1 is missing"_s.arg(name));
    const qint64 last = *shown.rbegin();
    const auto part = zip.Stream(e);
    PartReader r(*part, name, budget);
    qint64 index = 0;
    while (index <= last && r.Next()) {
        if (r->isStartElement() && r->name() == u"si"_s) {
            QString text;
            if (!TextsUntilEnd(r, budget, text))
                return false;
            if (shown.count(index))
                out.emplace(index, std::move(text));
            ++index;
        }
    }
    if (!r.Ok())
        return false;
    return index > last || budget.Fail(u"a cell shows the shared string %1, which the workbook does not hold"_s.arg(last));
}

// The part a relationship of the workbook leads to: from the workbook's folder, or from the
// package's root when it starts with "/". Empty when it leads outside the package.
QString PartOfTarget(const QString& target)
{
    QStringList path;
    for (const QString& step : (target.startsWith(u'/') ? target : u"xl/"_s + target).split(u'/')) {
        if (step == u".."_s) {
            if (path.isEmpty())
                return {};
            path.removeLast();
        } else if (!step.isEmpty() && step != u"."_s) {
            path.append(step);
        }
    }
    return path.join(u'/');
}

// Every sheet's name and part, in workbook order, through the workbook's relationships.
bool SheetParts(ZipReader& zip, Budget& budget, std::vector<std::pair<QString, QString>>& sheets)
{
    const QString workbook = u"xl/workbook.xml"_s;
    const int wb = zip.Find(workbook);
    if (wb < 0)
        return budget.Fail(u"the part %1 is missing"_s.arg(workbook));
    const auto wbPart = zip.Stream(wb);
    PartReader r(*wbPart, workbook, budget);
    while (r.Next()) {
        if (r->isStartElement() && r->name() == u"sheet"_s) {
            if (sheets.size() >= std::size_t(kMaxSheets))
                return budget.Fail(u"it lists more than %1 sheets"_s.arg(kMaxSheets));
            QString relId;
            for (const QXmlStreamAttribute& a : r->attributes())
                if (a.name() == u"id"_s)
                    relId = a.value().toString();
            sheets.emplace_back(r->attributes().value(u"name"_s).toString(), relId);
        }
    }
    if (!r.Ok())
        return false;
    // A workbook that lists no sheet still has its first one at the usual place.
    if (sheets.empty())
        sheets.emplace_back(QString(), QString());
    // Each relationship's part, and its target as written.
    std::map<QString, std::pair<QString, QString>> targets;
    const QString relsName = u"xl/_rels/workbook.xml.rels"_s;
    if (const int rels = zip.Find(relsName); rels >= 0) {
        const auto relsPart = zip.Stream(rels);
        PartReader rr(*relsPart, relsName, budget);
        while (rr.Next()) {
            if (rr->isStartElement() && rr->name() == u"Relationship"_s) {
                const QXmlStreamAttributes a = rr->attributes();
                const QString target = a.value(u"Target"_s).toString();
                // A part outside the package (a file or an address) is no part of it.
                const bool external = a.value(u"TargetMode"_s) == u"External"_s;
                targets[a.value(u"Id"_s).toString()] = {external ? QString() : PartOfTarget(target), target};
            }
        }
        if (!rr.Ok())
            return false;
    }
    std::set<QString> parts;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const auto it = targets.find(sheets[i].second);
        if (it != targets.end() && it->second.first.isEmpty())
            return budget.Fail(u"a sheet's relationship leads outside the workbook (%1)"_s.arg(Shown(it->second.second)));
        sheets[i].second = it != targets.end() ? it->second.first : u"xl/worksheets/sheet%1.xml"_s.arg(i + 1);
        // Each sheet has a part of its own.
        if (!parts.insert(sheets[i].second).second)
            return budget.Fail(u"two sheets share the part %1"_s.arg(Shown(sheets[i].second)));
    }
    return true;
}

// A cell that shows a shared string, filled in once the strings are read.
struct SharedRef {
    int row = 0, col = 0;
    qint64 index = -1;
};

bool ReadSheetCells(ZipEntryStream& part, const QString& name, Budget& budget, SheetCells& cells,
                    std::vector<SharedRef>& refs)
{
    PartReader r(part, name, budget);
    std::pair<int, int> last{0, 0};
    while (r.Next()) {
        if (!r->isStartElement() || r->name() != u"c"_s)
            continue;
        int row = 0, col = 0;
        const QXmlStreamAttributes attributes = r->attributes();
        if (!ParseReference(attributes.value(u"r"_s), row, col))
            return budget.Fail(u"a cell lies outside a sheet"_s);
        // A cell named as the one before it comes twice, kept or not.
        if (std::pair{row, col} == last)
            return budget.Fail(u"the cell %1 comes twice"_s.arg(CellReference(row, col)));
        last = {row, col};
        const QStringView type = attributes.value(u"t"_s);
        QString value, inlineText;
        const int depth = r.Depth();
        bool inValue = false;
        while (r.Next()) {
            if (r->isStartElement() && r->name() == u"v"_s && r.Depth() == depth + 1) {
                inValue = true;
                value.clear();
            } else if (r->isStartElement() && r->name() == u"is"_s) {
                if (!TextsUntilEnd(r, budget, inlineText))
                    return false;
            } else if (r->isEndElement()) {
                if (r.Depth() < depth)
                    break;
                inValue = false;
            } else if (inValue && r->isCharacters()) {
                value += r->text();
                if (value.size() > kMaxCellText)
                    return budget.Text(value.size());
            }
        }
        if (!r.Ok())
            return false;
        QString text;
        if (type == u"inlineStr"_s) {
            text = std::move(inlineText);
        } else if (type == u"s"_s) {
            bool ok = false;
            const qint64 index = value.toLongLong(&ok);
            if (!ok || index < 0)
                return budget.Fail(u"a cell's shared string index is not a number"_s);
            refs.push_back({row, col, index});
        } else {
            if (!budget.Text(value.size()))
                return false;
            text = std::move(value);
        }
        // A cell without text is kept as no cell: a sheet of a million of them took most
        // of its reading in making room for them.
        if (text.isEmpty() && type != u"s"_s)
            continue;
        // A sheet holds each cell once.
        if (!cells.Add(row, col, std::move(text)))
            return budget.Fail(u"the cell %1 comes twice"_s.arg(CellReference(row, col)));
    }
    return r.Ok();
}

}  // namespace

QByteArray XlsxWorkbook(const QString& sheetName, const SheetCells& cells)
{
    return ZipArchive({
        {u"[Content_Types].xml"_s, ContentTypes},
        {u"_rels/.rels"_s, PackageRels},
        {u"xl/workbook.xml"_s, WorkbookXml(sheetName)},
        {u"xl/_rels/workbook.xml.rels"_s, WorkbookRels},
        {u"xl/worksheets/sheet1.xml"_s, SheetXml(cells)},
    });
}

bool ReadXlsxSheets(const QByteArray& workbook, std::vector<std::pair<QString, SheetCells>>& sheets, QString* why)
{
    sheets.clear();
    ZipReader zip;
    if (!zip.Open(workbook)) {
        if (why)
            *why = zip.Why();
        return false;
    }
    Budget budget;
    const auto refused = [&] {
        sheets.clear();
        if (why)
            *why = budget.why;
        return false;
    };
    std::vector<std::pair<QString, QString>> parts;
    if (!SheetParts(zip, budget, parts))
        return refused();
    // The cells first: the shared strings are read only as far as the cells use them.
    std::vector<std::pair<SheetCells, std::vector<SharedRef>>> read(parts.size());
    std::set<qint64> shown;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const int sheet = zip.Find(parts[i].second);
        if (sheet < 0) {
            budget.Fail(u"the sheet part %1 is missing"_s.arg(Shown(parts[i].second)));
            return refused();
        }
        if (!ReadSheetCells(*zip.Stream(sheet), parts[i].second, budget, read[i].first, read[i].second))
            return refused();
        for (const SharedRef& ref : read[i].second)
            shown.insert(ref.index);
    }
    std::map<qint64, QString> shared;
    if (!SharedStrings(zip, shown, budget, shared))
        return refused();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        for (const SharedRef& ref : read[i].second)
            read[i].first.Set(ref.row, ref.col, shared.at(ref.index));
        sheets.emplace_back(parts[i].first, std::move(read[i].first));
    }
    return !sheets.empty();
}

bool ReadXlsxCells(const QByteArray& workbook, SheetCells& cells, QString* sheetName)
{
    cells = SheetCells();
    std::vector<std::pair<QString, SheetCells>> sheets;
    if (!ReadXlsxSheets(workbook, sheets))
        return false;
    if (sheetName)
        *sheetName = sheets.front().first;
    cells = std::move(sheets.front().second);
    return true;
}

QByteArray EmptyTextDocument()
{
    const QByteArray manifest =
        R"(<?xml version="1.0" encoding="UTF-8"?>)"
        R"(<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2">)"
        R"(<manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.text"/>)"
        R"(<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>)"
        R"(</manifest:manifest>)";
    const QByteArray content =
        R"(<?xml version="1.0" encoding="UTF-8"?>)"
        R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
        R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2">)"
        R"(<office:body><office:text><text:p/></office:text></office:body>)"
        R"(</office:document-content>)";
    return ZipArchive({
        {u"mimetype"_s, "application/vnd.oasis.opendocument.text", true},
        {u"META-INF/manifest.xml"_s, manifest},
        {u"content.xml"_s, content},
    });
}

}  // namespace office
