// The OpenDocument spreadsheet export: a zip package of XML parts, every entry deflated,
// the parts in UTF-8 as they declare.
#include "chart/io/SeriesExport.h"

#include "chart/canvas/DuzConst.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesData.h"
#include "platform/office/Zip.h"
#include "platform/text/Format.h"

#include <QDateTime>
#include <QIODevice>

namespace duz {

// Builds the whole spreadsheet package in memory and hands it to the stream in a single write at
// the end. SaveToStream first has WriteContent produce content.xml, the part that holds the data:
// the fixed head goes straight to the deflater, then OdsRows collects the row markup and passes it
// on in pieces. The small meta, settings and manifest parts come from functions that return
// finished bytes. Header row, data rows and padding cells test the same IFormat flags in the same
// order, and that agreement keeps the columns aligned.
DUZ_IMPLEMENT_CLASS(TSeriesDataODS, TSeriesData)

namespace {

// Used for both the mimetype entry and the manifest's root entry, so the two cannot disagree.
const char* const kOdsMime = "application/vnd.oasis.opendocument.spreadsheet";
// Heads the four XML parts. It promises UTF-8, which is why text added to them goes through
// toUtf8.
const char* const kOdsDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";

// The rows as UTF-8 bytes, handed to the deflater in pieces.
class OdsRows {
public:
    // The size is tested only at the end of a row, so the buffer overshoots kPiece; the extra 4096
    // bytes take that last row without a reallocation unless it is longer.
    explicit OdsRows(office::ZipDeflater& out) : out_(out) { Xml.reserve(kPiece + 4096); }

    // Public because WriteContent appends the closing tags to it directly.
    QByteArray Xml;

    void BeginRow() { Xml += "<table:table-row>"; }
    // Flushes between rows only, so the buffer holds about one piece however many rows the table
    // has.
    void EndRow()
    {
        Xml += "</table:table-row>\r\n";
        if (Xml.size() >= kPiece)
            Flush();
    }
    // Takes raw text and escapes it here, so callers must not escape it first. An empty text still
    // writes a complete cell; leaving it out would move the rest of the row one column to the
    // left.
    void Text(const QString& text)
    {
        Xml += "<table:table-cell office:value-type=\"string\"><text:p>";
        if (!text.isEmpty())
            Xml += XmlEscape(text).toUtf8();
        Xml += "</text:p></table:table-cell>";
    }
    void Empty() { Text(QString()); }
    // office:value is the file's number ("."); the shown text keeps the user's locale.
    void Number(double value)
    {
        // With a comma as the user's separator, 2.5 is stored as office:value="2.5" and shown as
        // "2,5". When the user's separator is already ".", one formatted text serves both places.
        const QByteArray plain = FloatToStr(value, plain_).toUtf8();
        Xml += "<table:table-cell office:value-type=\"float\" office:value=\"";
        Xml += plain;
        Xml += "\"><text:p>";
        Xml += sameSeparator_ ? plain : XmlEscape(FloatToStr(value)).toUtf8();
        Xml += "</text:p></table:table-cell>";
    }
    // Hands over what has gathered, in order. resize(0) keeps the reserved memory for the next
    // piece.
    void Flush()
    {
        out_.Add(Xml);
        Xml.resize(0);
    }

private:
    // 262144 bytes of markup per piece.
    static constexpr qsizetype kPiece = 1 << 18;
    // Held by reference: the deflater must outlive this object.
    office::ZipDeflater& out_;
    // A copy of the user's settings with only the decimal separator replaced; the shared settings
    // stay as they are.
    TFormatSettings plain_ = [] {
        TFormatSettings fs = FormatSettings();
        fs.DecimalSeparator = QLatin1Char('.');
        return fs;
    }();
    bool sameSeparator_ = FormatSettings().DecimalSeparator == QLatin1Char('.');
};

QByteArray MetaXml()
{
    // The local time, marked "Z" all the same.
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd'T'hh:mm:ss'Z'"));
    // The time is formatted once, so the creation date and the modification date are identical.
    return QByteArray(kOdsDeclaration) +
           "<office:document-meta xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
           "xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\" "
           "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
           "office:version=\"1.2\"><office:meta><meta:generator>RadUvudo Pro</meta:generator>"
           "<meta:initial-creator>Vardeen Software</meta:initial-creator><dc:creator>Vardeen Sofware</dc:creator>"
           "<meta:creation-date>" +
           now.toLatin1() + "</meta:creation-date><dc:date>" + now.toLatin1() +
           "</dc:date></office:meta></office:document-meta>\r\n";
}

// A root element without children: the part carries no settings, only the namespaces and the
// version.
QByteArray SettingsXml()
{
    return QByteArray(kOdsDeclaration) +
           "<office:document-settings "
           "xmlns:anim=\"urn:oasis:names:tc:opendocument:xmlns:animation:1.0\" "
           "xmlns:chart=\"urn:oasis:names:tc:opendocument:xmlns:chart:1.0\" "
           "xmlns:config=\"urn:oasis:names:tc:opendocument:xmlns:config:1.0\" "
           "xmlns:db=\"urn:oasis:names:tc:opendocument:xmlns:database:1.0\" "
           "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
           "xmlns:dr3d=\"urn:oasis:names:tc:opendocument:xmlns:dr3d:1.0\" "
           "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
           "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
           "xmlns:form=\"urn:oasis:names:tc:opendocument:xmlns:form:1.0\" "
           "xmlns:grddl=\"http://www.w3.org/2003/g/data-view#\" "
           "xmlns:math=\"http://www.w3.org/1998/Math/MathML\" "
           "xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\" "
           "xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\" "
           "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
           "xmlns:presentation=\"urn:oasis:names:tc:opendocument:xmlns:presentation:1.0\" "
           "xmlns:script=\"urn:oasis:names:tc:opendocument:xmlns:script:1.0\" "
           "xmlns:smil=\"urn:oasis:names:tc:opendocument:xmlns:smil-compatible:1.0\" "
           "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
           "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" "
           "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
           "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
           "xmlns:xforms=\"http://www.w3.org/2002/xforms\" "
           "xmlns:xhtml=\"http://www.w3.org/1999/xhtml\" "
           "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
           "office:version=\"1.2\"/>\r\n";
}

// The paths listed here must match the entry names that SaveToStream gives the parts; a part added
// there needs its line here.
QByteArray ManifestXml()
{
    return QByteArray(kOdsDeclaration) +
           "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
           "manifest:version=\"1.2\">\r\n"
           " <manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" manifest:media-type=\"" +
           QByteArray(kOdsMime) +
           "\"/>\r\n"
           " <manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>\r\n"
           " <manifest:file-entry manifest:full-path=\"meta.xml\" manifest:media-type=\"text/xml\"/>\r\n"
           // Listed too: office programs take a part the manifest leaves out for damage.
           " <manifest:file-entry manifest:full-path=\"settings.xml\" manifest:media-type=\"text/xml\"/>\r\n"
           "</manifest:manifest>\r\n";
}

}  // namespace

// Writes content.xml into Out from the declaration to the last closing tag. StoredNumber can raise
// EConvertError halfway through the rows; the exception leaves through SaveToStream before the
// stream has been touched.
void TSeriesDataODS::WriteContent(office::ZipDeflater& Out)
{
    Prepare();
    // This export takes Series alone, else every series of the chart.
    std::vector<TChartSeries*> exported;
    // With neither Series nor Chart the list stays empty, and the result is a table without data
    // rows.
    if (Series)
        exported.push_back(Series);
    else if (Chart)
        exported = Chart->SeriesList().Items();

    const QString tableName = Chart ? Chart->Name() : QString();
    // Added directly, before OdsRows exists, because the deflater takes bytes in the order they
    // arrive. The literal ends inside the open table element; its end tags follow after the last
    // row. The chart's name is escaped since it lands in an attribute.
    Out.Add(QByteArray(kOdsDeclaration) +
            "<office:document-content "
            "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
            "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
            "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
            "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
            "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
            "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
            "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
            "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
            "xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\" "
            "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" "
            "xmlns:of=\"urn:oasis:names:tc:opendocument:xmlns:of:1.2\" "
            "office:version=\"1.2\">\r\n"
            "<office:font-face-decls><style:font-face style:name=\"Calibri\" svg:font-family=\"Calibri\"/>"
            "</office:font-face-decls>\r\n"
            "<office:automatic-styles>"
            "<style:style style:name=\"ce1\" style:family=\"table-cell\" style:parent-style-name=\"Default\" "
            "style:data-style-name=\"N0\"/>"
            "<style:style style:name=\"co1\" style:family=\"table-column\"><style:table-column-properties "
            "fo:break-before=\"auto\" style:column-width=\"1.69333333333333cm\"/></style:style>"
            "<style:style style:name=\"ro1\" style:family=\"table-row\"><style:table-row-properties "
            "style:row-height=\"15pt\" style:use-optimal-row-height=\"true\" fo:break-before=\"auto\"/>"
            "</style:style>"
            "<style:style style:name=\"ta1\" style:family=\"table\" style:master-page-name=\"mp1\">"
            "<style:table-properties table:display=\"true\" style:writing-mode=\"lr-tb\"/></style:style>"
            "</office:automatic-styles>\r\n"
            "<office:body><office:spreadsheet>"
            "<table:calculation-settings table:case-sensitive=\"false\" "
            "table:search-criteria-must-apply-to-whole-cell=\"true\" table:use-wildcards=\"true\" "
            "table:use-regular-expressions=\"false\" table:automatic-find-labels=\"false\"/>\r\n"
            "<table:table table:name=\"" +
            XmlEscape(tableName).toUtf8() +
            "\" table:style-name=\"ta1\">"
            "<table:table-column table:style-name=\"co1\" table:number-columns-repeated=\"16384\" "
            "table:default-cell-style-name=\"ce1\"/>\r\n");

    OdsRows rows(Out);
    // The order here (index, then per series label, colour, X, values) is the order of the data
    // rows below; change both together.
    if (IncludeHeader) {
        rows.BeginRow();
        if (IncludeIndex)
            rows.Text(DuzMsg_Index);
        for (TChartSeries* s : exported) {
            if (IFormat & sdLabels)
                rows.Text(DuzMsg_Text);
            if (IFormat & sdColors)
                rows.Text(DuzMsg_Colors);
            if (IFormat & sdNotMandatory)
                rows.Text(s->NotMandatoryValueList()->Name());
            // Named as the data rows hold them: the mandatory list first.
            for (const TChartValueList* list : ValueColumns(s))
                rows.Text(list->Name());
        }
        rows.EndRow();
    }
    // The longest series sets the number of rows; shorter ones are padded. It is counted over the
    // same list the rows are built from.
    int count = 0;
    for (const TChartSeries* s : exported)
        count = std::max(count, s->Count());
    // Collected once per series, parallel to exported, so the row loop does not rebuild the lists
    // for every point.
    std::vector<std::vector<TChartValueList*>> columns;
    for (const TChartSeries* s : exported)
        columns.push_back(ValueColumns(s));
    for (int i = 0; i < count; ++i) {
        rows.BeginRow();
        if (IncludeIndex)
            rows.Number(i);
        for (std::size_t k = 0; k < exported.size(); ++k) {
            TChartSeries* s = exported[k];
            // The X list has its own optional column, so it is not counted among the value lists.
            // A series with X, Y and one further list has a Count of 3 and gives 2.
            const int lists = s->ValuesList().Count() - 1;
            if (i >= s->Count()) {
                // A series that has ended still fills its columns, or the next series would slide
                // under the wrong headings. With labels and X exported and 2 value lists, that is
                // 1 + 0 + 1 + 2 = 4 empty cells.
                const int empty = ((IFormat & sdLabels) ? 1 : 0) + ((IFormat & sdColors) ? 1 : 0) +
                                  ((IFormat & sdNotMandatory) ? 1 : 0) + lists;
                for (int e = 0; e < empty; ++e)
                    rows.Empty();
                continue;
            }
            if (IFormat & sdLabels)
                rows.Text(s->GetXLabel(i));
            // The colour is the raw value as a decimal number in a text cell. Unsigned, so that a
            // set high bit gives no minus sign: 0xFF0000FF becomes 4278190335.
            if (IFormat & sdColors)
                rows.Text(QString::number(std::uint32_t(PointColor(s, i))));
            if (IFormat & sdNotMandatory)
                rows.Number(StoredNumber(s, s->NotMandatoryValueList()->GetValue(i)));
            // Tested only after label, colour and X are written: a null point keeps those and
            // leaves just its value cells empty.
            if (s->IsNull(i)) {
                for (int e = 0; e < lists; ++e)
                    rows.Empty();
                continue;
            }
            // The numbers are rounded as the value format shows them, so the cell holds what the
            // user sees and not the full precision.
            for (const TChartValueList* list : columns[k])
                rows.Number(StoredNumber(s, list->GetValue(i)));
        }
        rows.EndRow();
    }
    // Closes what the head left open, innermost element first.
    rows.Xml += "</table:table></office:spreadsheet></office:body></office:document-content>\r\n";
    // OdsRows has no destructor that flushes, so without this call the rows since the last full
    // piece and the closing tags would be lost.
    rows.Flush();
}

// Raises EDuzError when packing fails or the stream takes fewer bytes than given. Packing is
// complete before the write, so a failure up to that point leaves the stream unchanged.
void TSeriesDataODS::SaveToStream(QIODevice& Stream)
{
    office::ZipDeflater content;
    WriteContent(content);
    // Sized in advance because Finish fills entries[0] in place.
    std::vector<office::ZipEntry> entries(5);
    if (!content.Finish(QStringLiteral("content.xml"), entries[0]))
        throw EDuzError(QStringLiteral("The spreadsheet package could not be written"));
    entries[1] = {QStringLiteral("meta.xml"), MetaXml(), false};
    entries[2] = {QStringLiteral("mimetype"), QByteArray(kOdsMime), false};
    entries[3] = {QStringLiteral("settings.xml"), SettingsXml(), false};
    entries[4] = {QStringLiteral("META-INF/manifest.xml"), ManifestXml(), false};
    const QByteArray archive = office::ZipArchive(entries);
    if (archive.isEmpty())
        throw EDuzError(QStringLiteral("The spreadsheet package could not be written"));
    if (Stream.write(archive) != archive.size())
        throw EDuzError(QStringLiteral("Stream write error"));
}

}  // namespace duz
