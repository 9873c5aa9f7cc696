// The XML, HTML and JSON data exports.
#include "chart/io/SeriesExport.h"

#include "chart/canvas/DuzConst.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesData.h"
#include "chart/engine/SeriesSource.h"
#include "platform/text/Format.h"

#include <QIODevice>

#include <cmath>

namespace duz {

namespace {

// Turns series into XML, HTML or JSON text, built completely in memory as one string by each
// AsString. XML writes one element per series with its points as attributes, JSON one object per
// series with an array of points, while HTML puts the series side by side in one table, a row per
// point index. The IFormat flags choose the optional parts in all three, so Prepare has to run
// before they are read. The helpers below take raw text and do the quoting and escaping for their
// format.
const QString kCrLf = QStringLiteral("\r\n");

// An attribute name made of a value list's name: characters XML names cannot hold
// become "_".
QString XmlName(const QString& Name)
{
    // "X Values" becomes "X_Values". The start is checked after the replacement, as a name may
    // hold digits, "-" and "." but not begin with them: "2 Close" becomes "_2_Close", and an empty
    // name becomes "_".
    QString out;
    for (const QChar c : Name)
        out += (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.'))
                   ? c
                   : QLatin1Char('_');
    if (out.isEmpty() || !(out[0].isLetter() || out[0] == QLatin1Char('_')))
        out.prepend(QLatin1Char('_'));
    return out;
}

// Brings its own leading space, so attributes can be strung together directly after an element's
// name. Only the value is escaped; the name has been reduced to allowed characters.
QString XmlAttr(const QString& Name, const QString& Value)
{
    return QLatin1Char(' ') + XmlName(Name) + QStringLiteral("=\"") + XmlEscape(Value) + QLatin1Char('"');
}

QString JsonText(const QString& Text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : Text) {
        switch (c.unicode()) {
        case '"': out += QLatin1String("\\\""); break;
        case '\\': out += QLatin1String("\\\\"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        default:
            if (c.unicode() < 0x20)
                out += QString::asprintf("\\u%04x", c.unicode());
            else
                out += c;
        }
    }
    return out + QLatin1Char('"');
}

}  // namespace

// --- XML -----------------------------------------------------------------------------------------

void TSeriesDataXML::Publish(TPublisher& p)
{
    auto b = p.For<TSeriesDataXML>();
    // Counts as stored only while it differs from the default encoding, which is asked for at that
    // moment and not remembered from creation.
    b.String("Encoding", [](const TSeriesDataXML& o) { return o.Encoding; },
             [](TSeriesDataXML& o, const QString& v) { o.Encoding = v; })
        .StoredBy<TSeriesDataXML>([](const TSeriesDataXML& o) { return o.Encoding != DuzDefaultXMLEncoding(); });
    // The default of 1 has to agree with the constructor, which switches the header on although
    // the base class starts with it off.
    b.Boolean("IncludeHeader", [](const TSeriesDataXML& o) { return o.IncludeHeader; },
              [](TSeriesDataXML& o, bool v) { o.IncludeHeader = v; })
        .Default(1);
}
DUZ_IMPLEMENT_CLASS(TSeriesDataXML, TSeriesData)

TSeriesDataXML::TSeriesDataXML(TCustomAxisPanel* AChart, TChartSeries* ASeries)
    : TSeriesData(AChart, ASeries), Encoding(DuzDefaultXMLEncoding())
{
    IncludeHeader = true;
}

// Expects IFormat to be prepared by the caller. The count attribute includes null points, as they
// get a point element too.
QString TSeriesDataXML::SeriesElement(TChartSeries* S)
{
    QString out = QStringLiteral("<series") + XmlAttr(QStringLiteral("title"), SeriesTitleOrName(S)) +
                  XmlAttr(QStringLiteral("type"), GetGallerySeriesName(S)) +
                  XmlAttr(QStringLiteral("color"), ColorToHex(S->SeriesColor())) + QLatin1Char('>') + kCrLf;
    out += QStringLiteral("<points") + XmlAttr(QStringLiteral("count"), QString::number(S->Count())) +
           QLatin1Char('>') + kCrLf;
    TChartValueList* x = S->NotMandatoryValueList();
    const std::vector<TChartValueList*> values = ValueColumns(S);
    for (int i = 0; i < S->Count(); ++i) {
        // The index attribute follows the space after "<point" directly.
        QString line = QStringLiteral("<point ");
        if (IncludeIndex)
            line += QStringLiteral("index=\"%1\"").arg(i);
        if (IFormat & sdLabels)
            line += XmlAttr(QStringLiteral("text"), S->GetXLabel(i));
        if (IFormat & sdColors)
            line += XmlAttr(QStringLiteral("color"), ColorToHex(PointColor(S, i)));
        if (IFormat & sdNotMandatory)
            line += XmlAttr(x->Name(), ValueToString(S, x->GetValue(i)));
        // A null point loses only its value attributes; index, label, colour and X remain, so
        // readers can tell the gap from a missing point.
        if (!S->IsNull(i))
            for (const TChartValueList* list : values)
                line += XmlAttr(list->Name(), ValueToString(S, list->GetValue(i)));
        out += line + QStringLiteral("/>") + kCrLf;
    }
    out += QStringLiteral("</points>") + kCrLf + QStringLiteral("</series>") + kCrLf + kCrLf;
    return out;
}

// A single series becomes the root element itself; the chart element is written only around the
// series of a chart.
QString TSeriesDataXML::AsString()
{
    Prepare();
    QString out;
    if (IncludeHeader)
        out = DuzXMLHeader(Encoding) + kCrLf;
    if (Series)
        return out + SeriesElement(Series);
    out += QStringLiteral("<chart>") + kCrLf;
    for (TChartSeries* s : ExportedSeries()) {
        // Prepared anew right before SeriesElement reads IFormat. The elements are independent of
        // each other, so unlike the columns of a table they need not share one format.
        Prepare(s);
        out += SeriesElement(s);
    }
    return out + QStringLiteral("</chart>");
}

// The base class would fall back to the 8-bit code page when FileEncoding is empty, and the bytes
// could then contradict the declaration.
void TSeriesDataXML::SaveToStream(QIODevice& Stream)
{
    WriteText(Stream, FileEncoding.isEmpty() ? Encoding : FileEncoding);
}

// --- HTML ----------------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TSeriesDataHTML, TSeriesData)

QString TSeriesDataHTML::HeaderRow()
{
    auto th = [](const QString& s) { return QStringLiteral("<th>") + XmlEscape(s) + QStringLiteral("</th>"); };
    QString row = QStringLiteral("<tr>");
    if (IncludeIndex)
        row += th(DuzMsg_Index);
    for (TChartSeries* s : ExportedSeries()) {
        if (IFormat & sdLabels)
            row += th(DuzMsg_Text);
        if (IFormat & sdColors)
            row += th(DuzMsg_Colors);
        if (IFormat & sdNotMandatory)
            row += th(s->NotMandatoryValueList()->Name());
        // Two lists mean X and a single value list, so the one value column can carry the series'
        // title. With three or more, the list names are needed to tell the columns apart. Either
        // way there are as many headings as ValueColumns has lists.
        if (s->ValuesList().Count() == 2) {
            row += th(SeriesTitleOrName(s));
        } else {
            for (const TChartValueList* list : ValueColumns(s))
                row += th(list->Name());
        }
    }
    return row + QStringLiteral("</tr>");
}

// One table row across the exported series, with the cells in HeaderRow's order.
QString TSeriesDataHTML::PointToString(int Index)
{
    auto td = [](const QString& s) { return QStringLiteral("<td>") + s + QStringLiteral("</td>"); };
    QString row = QStringLiteral("<tr>");
    if (IncludeIndex)
        row += td(QString::number(Index));
    for (TChartSeries* s : ExportedSeries()) {
        const std::vector<TChartValueList*> values = ValueColumns(s);
        // A series shorter than the longest one still gets its full number of empty cells, which
        // keeps the following series under their headings.
        if (Index >= s->Count()) {
            const int columns = ((IFormat & sdLabels) ? 1 : 0) + ((IFormat & sdColors) ? 1 : 0) +
                                ((IFormat & sdNotMandatory) ? 1 : 0) + int(values.size());
            for (int c = 0; c < columns; ++c)
                row += td({});
            continue;
        }
        // Unlike th in HeaderRow, td inserts its argument unchanged, so the label must be escaped
        // here.
        if (IFormat & sdLabels)
            row += td(XmlEscape(s->GetXLabel(Index)));
        if (IFormat & sdColors)
            row += td(ColorToHex(PointColor(s, Index)));
        if (IFormat & sdNotMandatory)
            row += td(ValueToString(s, s->NotMandatoryValueList()->GetValue(Index)));
        for (const TChartValueList* list : values)
            row += td(ValueToString(s, list->GetValue(Index)));
    }
    return row + QStringLiteral("</tr>");
}

// The rows run to the length of the longest series; PointToString pads the others.
QString TSeriesDataHTML::AsString()
{
    Prepare();
    QString out = QStringLiteral("<table border=\"1\">") + kCrLf;
    if (IncludeHeader)
        out += HeaderRow() + kCrLf;
    const int rows = MaxSeriesCount();
    for (int i = 0; i < rows; ++i)
        out += PointToString(i) + kCrLf;
    return out + QStringLiteral("</table>");
}

// --- JSON ----------------------------------------------------------------------------------------

const TEnumType TJSONDateTimeFormatType{"TJSONDateTimeFormat", {"jdTimeStamp", "jdJavaScript"}};

void TSeriesDataJSON::Publish(TPublisher& p)
{
    auto b = p.For<TSeriesDataJSON>();
    // The declared default must match the member's initial value in the class.
    b.Enum("DateTimeFormat", TJSONDateTimeFormatType, [](const TSeriesDataJSON& o) { return o.DateTimeFormat; },
           [](TSeriesDataJSON& o, TJSONDateTimeFormat v) { o.DateTimeFormat = v; })
        .Default(jdTimeStamp);
}
DUZ_IMPLEMENT_CLASS(TSeriesDataJSON, TSeriesData)

QString TSeriesDataJSON::Number(const TChartValueList* List, double Value) const
{
    // The day number of 1 January 1970 in date values that count days from 30 December 1899.
    constexpr double Jan1st_1970 = 25569;
    // JSON has no notation for NaN or infinity. The test also has to come before llround, whose
    // result is unspecified for them.
    if (!std::isfinite(Value))
        return QStringLiteral("null");
    // Days since 1970 turned into milliseconds: 25570.5 gives 1.5 * 86400000 = 129600000. Rounded
    // because fractions of a day are rarely exact in binary. No time zone shift is applied.
    if (List->DateTime() && DateTimeFormat == jdJavaScript)
        return QString::number(std::llround((Value - Jan1st_1970) * 86400000.0));
    // JSON numbers take "." whatever the user's locale.
    TFormatSettings fs = FormatSettings();
    fs.DecimalSeparator = QLatin1Char('.');
    return FloatToStr(Value, fs);
}

// The second parameter is the indent put in front of the lines. The block ends without a line
// break or comma, as AsString adds those.
QString TSeriesDataJSON::SeriesBlock(TChartSeries* S, const QString& I)
{
    QString out = I + QStringLiteral("{") + kCrLf;
    out += I + QStringLiteral(" \"series\": {") + kCrLf;
    // Without title and name there is no name line (no made-up "Series 1").
    const QString title = S->Title().trimmed().isEmpty() ? S->Name() : S->Title();
    if (!title.isEmpty())
        out += I + QStringLiteral(" \"name\":") + JsonText(title) + QLatin1Char(',') + kCrLf;
    // JSONColor keeps the raw byte order, blue first: pure red is "#0000ff" here but "#ff0000" in
    // the XML export.
    out += I + QStringLiteral(" \"color\":") + JsonText(JSONColor(S->SeriesColor())) + QLatin1Char(',') + kCrLf;
    out += I + QStringLiteral(" \"point\": [") + kCrLf;
    // AsString does not prepare anything itself, so this call must stay ahead of the loop that
    // reads IFormat.
    Prepare(S);
    // Only the mandatory list and X are written; further value lists of a series do not appear in
    // the JSON.
    const TChartValueList* y = S->MandatoryValueList();
    const TChartValueList* x = S->NotMandatoryValueList();
    const int n = S->Count();
    for (int i = 0; i < n; ++i) {
        QString point = QStringLiteral("{ \"value\":") + Number(y, y->GetValue(i));
        if (IFormat & sdNotMandatory)
            point += QStringLiteral(", \"x\":") + Number(x, x->GetValue(i));
        if (IFormat & sdColors)
            point += QStringLiteral(", \"color\":") + JsonText(JSONColor(PointColor(S, i)));
        if (IFormat & sdLabels)
            point += QStringLiteral(", \"name\":") + JsonText(S->GetXLabel(i));
        point += QStringLiteral(" }");
        // JSON allows no comma after the last element: with three points, the first two get one.
        out += I + QStringLiteral("   ") + point + (i + 1 < n ? QStringLiteral(",") : QString()) + kCrLf;
    }
    out += I + QStringLiteral(" ]") + kCrLf;
    out += I + QStringLiteral(" }") + kCrLf;
    out += I + QStringLiteral("}");
    return out;
}

QString TSeriesDataJSON::AsString()
{
    const QString indent = QStringLiteral("  ");
    QString out = QStringLiteral("{ \"chart\": [") + kCrLf;
    if (Series) {
        out += SeriesBlock(Series, indent) + kCrLf;
    } else {
        bool first = true;
        for (TChartSeries* s : ExportedSeries()) {
            // The comma goes before each block but the first, so it opens the line after the
            // previous block. Without series the array stays empty and the text is still valid
            // JSON.
            if (!first)
                out += QLatin1Char(',');
            first = false;
            out += SeriesBlock(s, indent) + kCrLf;
        }
    }
    return out + QStringLiteral(" ]") + kCrLf + QStringLiteral("}") + kCrLf;
}

}  // namespace duz
