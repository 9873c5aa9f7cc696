#include "platform/office/Spreadsheet.h"

#include "platform/office/Zip.h"

#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include <vector>

namespace office {

using namespace Qt::StringLiterals;

QString SheetCells::Get(int row, int col) const
{
    const auto it = cells_.find({row, col});
    return it == cells_.end() ? QString() : it->second;
}

int SheetCells::RowCount() const { return cells_.empty() ? 0 : cells_.rbegin()->first.first; }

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
// XML tokens of all parts together: some 5 to 10 a cell, so some 200,000 cells and more,
// which are read within a second.
constexpr qint64 kMaxTokens = 2'000'000;
// Characters of all texts kept (each shared string counts once).
constexpr qint64 kMaxTextChars = 32 * 1024 * 1024;
// Bytes of text between two tags, or of one tag: a cell's longest text written with
// character references, with room to spare. The XML reader holds such a run whole.
constexpr qsizetype kMaxRunBytes = 1024 * 1024;

// The workbook's budget, shared by the reading of all its parts.
struct Budget {
    qint64 tokens = 0;
    qint64 chars = 0;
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

// An XML part read token by token within the budget: the nesting, the tokens and the runs
// of text the reader would hold are checked before they cost anything. The part is unpacked
// and given to the XML reader a chunk at a time, so that what lies beyond the budget is
// neither unpacked nor looked at.
class PartReader {
public:
    PartReader(ZipEntryStream& part, Budget& budget) : part_(part), budget_(budget) {}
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
        if (r_.atEnd() && !r_.hasError()) {
            // What follows the document is unpacked only to check the part's size and CRC.
            part_.Drain();
            damaged_ = part_.Damaged();
        }
        if (r_.isStartElement() && ++depth_ > kMaxDepth)
            return budget_.Fail(u"its elements nest more than %1 deep"_s.arg(kMaxDepth));
        if (r_.isEndElement())
            --depth_;
        return !r_.hasError();
    }
    bool Ok() const { return budget_.why.isEmpty() && !damaged_ && !r_.hasError(); }
    QXmlStreamReader& operator*() { return r_; }
    QXmlStreamReader* operator->() { return &r_; }
    int Depth() const { return depth_; }

private:
    // The next chunk of the part, checked for runs longer than the reader may hold.
    bool Feed()
    {
        QByteArray chunk;
        if (!part_.Read(chunk)) {
            // The part ends; the reader then reports a document cut short, if it is one.
            damaged_ = part_.Damaged();
            return !damaged_;
        }
        for (const char c : std::as_const(chunk)) {
            if (c == '<' || c == '>')
                run_ = 0;
            else if (++run_ > kMaxRunBytes)
                return budget_.Fail(u"a text or tag is longer than %1 bytes"_s.arg(kMaxRunBytes));
        }
        r_.addData(chunk);
        return true;
    }

    ZipEntryStream& part_;
    QXmlStreamReader r_;
    Budget& budget_;
    bool damaged_ = false;
    qsizetype run_ = 0;
    int depth_ = 0;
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
    const int e = zip.Find(u"xl/sharedStrings.xml"_s);
    if (e < 0)
        return false;
    const qint64 last = *shown.rbegin();
    const auto part = zip.Stream(e);
    PartReader r(*part, budget);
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
    return r.Ok() && index > last;
}

// Every sheet's name and part, in workbook order, through the workbook's relationships.
bool SheetParts(ZipReader& zip, Budget& budget, std::vector<std::pair<QString, QString>>& sheets)
{
    const int wb = zip.Find(u"xl/workbook.xml"_s);
    if (wb < 0)
        return false;
    const auto wbPart = zip.Stream(wb);
    PartReader r(*wbPart, budget);
    while (r.Next()) {
        if (r->isStartElement() && r->name() == u"sheet"_s) {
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
    std::map<QString, QString> targets;
    if (const int rels = zip.Find(u"xl/_rels/workbook.xml.rels"_s); rels >= 0) {
        const auto relsPart = zip.Stream(rels);
        PartReader rr(*relsPart, budget);
        while (rr.Next()) {
            if (rr->isStartElement() && rr->name() == u"Relationship"_s) {
                const QString target = rr->attributes().value(u"Target"_s).toString();
                targets[rr->attributes().value(u"Id"_s).toString()] =
                    target.startsWith(u'/') ? target.mid(1) : u"xl/"_s + target;
            }
        }
        if (!rr.Ok())
            return false;
    }
    std::set<QString> parts;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const auto it = targets.find(sheets[i].second);
        sheets[i].second = it != targets.end() ? it->second : u"xl/worksheets/sheet%1.xml"_s.arg(i + 1);
        // Each sheet has a part of its own.
        if (!parts.insert(sheets[i].second).second)
            return budget.Fail(u"two sheets share the part %1"_s.arg(sheets[i].second));
    }
    return true;
}

// A cell that shows a shared string, filled in once the strings are read.
struct SharedRef {
    int row = 0, col = 0;
    qint64 index = -1;
};

bool ReadSheetCells(ZipEntryStream& part, Budget& budget, SheetCells& cells, std::vector<SharedRef>& refs)
{
    PartReader r(part, budget);
    while (r.Next()) {
        if (!r->isStartElement() || r->name() != u"c"_s)
            continue;
        int row = 0, col = 0;
        if (!ParseReference(r->attributes().value(u"r"_s), row, col))
            return budget.Fail(u"a cell lies outside a sheet"_s);
        // A sheet holds each cell once.
        if (cells.Has(row, col))
            return budget.Fail(u"the cell %1 comes twice"_s.arg(CellReference(row, col)));
        const QString type = r->attributes().value(u"t"_s).toString();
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
        if (type == u"inlineStr"_s) {
            cells.Set(row, col, inlineText);
        } else if (type == u"s"_s) {
            bool ok = false;
            const qint64 index = value.toLongLong(&ok);
            if (!ok || index < 0)
                return false;
            refs.push_back({row, col, index});
            cells.Set(row, col, QString());
        } else {
            if (!budget.Text(value.size()))
                return false;
            cells.Set(row, col, value);
        }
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
    if (!zip.Open(workbook))
        return false;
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
        if (sheet < 0 || !ReadSheetCells(*zip.Stream(sheet), budget, read[i].first, read[i].second))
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
