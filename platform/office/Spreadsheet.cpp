#include "platform/office/Spreadsheet.h"

#include "platform/office/Zip.h"

#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <functional>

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

const ZipEntry* Find(const std::vector<ZipEntry>& entries, const QString& name)
{
    for (const ZipEntry& e : entries)
        if (e.name == name)
            return &e;
    return nullptr;
}

// Row and column of an "A1" reference; false when it is not one.
bool ParseReference(const QString& ref, int& row, int& col)
{
    col = 0;
    qsizetype i = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i)
        col = col * 26 + (ref[i].toUpper().unicode() - u'A' + 1);
    bool ok = false;
    row = ref.mid(i).toInt(&ok);
    return ok && col > 0 && row > 0 && i > 0;
}

// Concatenated text of the <t> elements up to the end of the current element.
QString TextsUntilEnd(QXmlStreamReader& r)
{
    const QString element = r.name().toString();
    QString text;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"t"_s)
            text += r.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (r.isEndElement() && r.name() == element)
            break;
    }
    return text;
}

std::vector<QString> SharedStrings(const std::vector<ZipEntry>& entries)
{
    std::vector<QString> out;
    const ZipEntry* e = Find(entries, u"xl/sharedStrings.xml"_s);
    if (!e)
        return out;
    QXmlStreamReader r(e->data);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"si"_s)
            out.push_back(TextsUntilEnd(r));
    }
    return out;
}

// Every sheet's name and part, in workbook order, through the workbook's relationships.
std::vector<std::pair<QString, QString>> SheetParts(const std::vector<ZipEntry>& entries)
{
    std::vector<std::pair<QString, QString>> sheets;  // name, relationship id
    const ZipEntry* wb = Find(entries, u"xl/workbook.xml"_s);
    if (!wb)
        return sheets;
    QXmlStreamReader r(wb->data);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"sheet"_s) {
            QString relId;
            for (const QXmlStreamAttribute& a : r.attributes())
                if (a.name() == u"id"_s)
                    relId = a.value().toString();
            sheets.emplace_back(r.attributes().value(u"name"_s).toString(), relId);
        }
    }
    // A workbook that lists no sheet still has its first one at the usual place.
    if (sheets.empty())
        sheets.emplace_back(QString(), QString());
    std::map<QString, QString> targets;
    if (const ZipEntry* rels = Find(entries, u"xl/_rels/workbook.xml.rels"_s)) {
        QXmlStreamReader rr(rels->data);
        while (!rr.atEnd()) {
            rr.readNext();
            if (rr.isStartElement() && rr.name() == u"Relationship"_s) {
                const QString target = rr.attributes().value(u"Target"_s).toString();
                targets[rr.attributes().value(u"Id"_s).toString()] =
                    target.startsWith(u'/') ? target.mid(1) : u"xl/"_s + target;
            }
        }
    }
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const auto it = targets.find(sheets[i].second);
        sheets[i].second = it != targets.end() ? it->second : u"xl/worksheets/sheet%1.xml"_s.arg(i + 1);
    }
    return sheets;
}

bool ReadSheetCells(const QByteArray& data, const std::vector<QString>& shared, SheetCells& cells)
{
    QXmlStreamReader r(data);
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement() || r.name() != u"c"_s)
            continue;
        int row = 0, col = 0;
        if (!ParseReference(r.attributes().value(u"r"_s).toString(), row, col))
            return false;
        const QString type = r.attributes().value(u"t"_s).toString();
        QString value, inlineText;
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement() && r.name() == u"v"_s)
                value = r.readElementText();
            else if (r.isStartElement() && r.name() == u"is"_s)
                inlineText = TextsUntilEnd(r);
            else if (r.isEndElement() && r.name() == u"c"_s)
                break;
        }
        if (type == u"inlineStr"_s) {
            cells.Set(row, col, inlineText);
        } else if (type == u"s"_s) {
            bool ok = false;
            const int index = value.toInt(&ok);
            if (!ok || index < 0 || size_t(index) >= shared.size())
                return false;
            cells.Set(row, col, shared[size_t(index)]);
        } else {
            cells.Set(row, col, value);
        }
    }
    return !r.hasError();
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

bool ReadXlsxSheets(const QByteArray& workbook, std::vector<std::pair<QString, SheetCells>>& sheets)
{
    sheets.clear();
    std::vector<ZipEntry> entries;
    if (!UnzipArchive(workbook, entries))
        return false;
    const std::vector<QString> shared = SharedStrings(entries);
    for (const auto& [name, part] : SheetParts(entries)) {
        const ZipEntry* sheet = Find(entries, part);
        SheetCells cells;
        if (!sheet || !ReadSheetCells(sheet->data, shared, cells)) {
            sheets.clear();
            return false;
        }
        sheets.emplace_back(name, std::move(cells));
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
