// The data exports: text, XML, HTML, JSON, the XLS records and the OpenDocument package,
// with texts that need escaping and the encodings of the bytes.
#include "chart/engine/ChartSeries.h"
#include "chart/engine/ChartValueList.h"
#include "chart/io/ChartFileFixture.h"
#include "chart/io/SeriesExport.h"
#include "chart/series/BarSeries.h"
#include "chart/series/CandleSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/triangulation/DuzTernary.h"
#include "platform/office/Zip.h"
#include "platform/text/Format.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

namespace data_export_test {

using namespace duz;
using namespace duz::iotest;

// Owns the chart and hands out raw pointers to the series made for it. The unique_ptr makes the
// struct move-only; returning it from a helper moves the pointer and not the chart, so a
// TLineSeries* taken earlier still points into the same chart.
struct Charts {
    std::unique_ptr<TChart> chart = NewChart();
    // The returned pointer is for setting up points and is not to be deleted by the caller.
    // SetParentChart puts the series into the chart, so the order of the Add calls is the order of
    // the columns and of chart->Series(i).
    TLineSeries* Add(const QString& Name)
    {
        auto* s = new TLineSeries(chart.get());
        s->SetName(Name);
        s->SetParentChart(chart.get());
        return s;
    }
};

// Two series of 3 and 5 points, no X values, labels or colours.
Charts TwoSeries()
{
    // The first series has both a title and a name, the second just a name, so headers must show
    // "Loads" and "Series2". The lengths differ so that rows 3 and 4 have no value for the first
    // series.
    Charts c;
    TLineSeries* a = c.Add(QStringLiteral("Series1"));
    a->SetTitle(QStringLiteral("Loads"));
    for (double v : {1.0, 2.0, 3.0})
        a->Add(v);
    TLineSeries* b = c.Add(QStringLiteral("Series2"));
    for (double v : {10.0, 20.0, 30.0, 40.0, 50.5})
        b->Add(v);
    return c;
}

// One series with its own X values, a label needing escapes, a colour and a null point.
Charts Marked()
{
    Charts c;
    TLineSeries* s = c.Add(QStringLiteral("Series1"));
    s->SetTitle(QStringLiteral("A & \"B\" <C>"));
    // The colour has red in its low byte: 0x0000FF is expected as "#ff0000" in text, "#0000ff" in
    // JSON and 255 in the spreadsheet. The label holds the characters <, & and the double quote,
    // which markup has to escape.
    s->AddXY(1.5, 2, QStringLiteral("x < 1 & \"y\""), 0x0000FF);
    s->AddXY(2.5, 4);
    // The null point keeps its X of 3.5 and a stored 0. The formats differ on it: text writes the
    // 0, XML gives no value and XLS writes a blank cell.
    s->AddNullXY(3.5, 0);
    return c;
}

// The user's settings with a decimal comma while it lives.
struct DecimalComma {
    // Member initialisers run before the constructor body, so this holds the separator from before
    // the change. The settings are shared by the whole program; the destructor puts them back even
    // when a failed ASSERT leaves the test early.
    QChar old = FormatSettings().DecimalSeparator;
    DecimalComma() { FormatSettings().DecimalSeparator = QLatin1Char(','); }
    ~DecimalComma() { FormatSettings().DecimalSeparator = old; }
};

// Returns what SaveToStream writes, byte order marks and encoding included, where AsString gives
// the text before encoding. An exception from the export passes through and the bytes are lost, so
// tests that look at partial output open their own buffer.
QByteArray Bytes(TDuzExportData& e)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    e.SaveToStream(buffer);
    return bytes;
}

TEST(DataExport, TextAndHtmlTables)
{
    struct Case {
        const char* name;
        // Builds the exporter with the case's settings on a chart the loop has just made. The
        // exporter keeps working on that chart, so the Charts object must outlive the returned
        // pointer.
        std::function<std::unique_ptr<TSeriesData>(Charts&)> make;
        const char* expected;
    };
    // The expected texts fix the column order and the line ends. With no X values or labels in the
    // data, those columns are missing altogether; a series that has run out of points still gets
    // its delimiter, so row 3 is "\t40".
    const Case cases[] = {
        {"shorter series leave empty items, an empty line ends the text",
         [](Charts& c) { return std::make_unique<TSeriesDataText>(c.chart.get(), nullptr); },
         "1\t10\r\n2\t20\r\n3\t30\r\n\t40\r\n\t50.5\r\n\r\n"},
        {"header names two-list series by title or name",
         [](Charts& c) {
             auto e = std::make_unique<TSeriesDataText>(c.chart.get(), nullptr);
             e->IncludeHeader = true;
             e->IncludeIndex = true;
             e->TextDelimiter = QLatin1Char(';');
             return e;
         },
         "Index;Loads;Series2\r\n0;1;10\r\n1;2;20\r\n2;3;30\r\n3;;40\r\n4;;50.5\r\n\r\n"},
        {"one series of a list",
         [](Charts& c) {
             auto e = std::make_unique<TSeriesDataText>(c.chart.get(), nullptr);
             // The exporter is given no single series here, yet the list narrows the output to the
             // second one. With one column left, no delimiter appears.
             e->SeriesList = {c.chart->Series(1)};
             return e;
         },
         "10\r\n20\r\n30\r\n40\r\n50.5\r\n\r\n"},
        {"value format",
         [](Charts& c) {
             auto e = std::make_unique<TSeriesDataText>(c.chart.get(), c.chart->Series(1));
             e->ValueFormat = QStringLiteral("0.00");
             return e;
         },
         "10.00\r\n20.00\r\n30.00\r\n40.00\r\n50.50\r\n\r\n"},
        {"colours forced on: automatic colour",
         [](Charts& c) {
             auto e = std::make_unique<TSeriesDataText>(c.chart.get(), c.chart->Series(0));
             // None of these points has a colour of its own, so the column shows the automatic
             // colour 0x20000000 on each row.
             e->IncludeColors = true;
             return e;
         },
         "#20000000\t1\r\n#20000000\t2\r\n#20000000\t3\r\n\r\n"},
        {"HTML rows of the shorter series are empty cells",
         [](Charts& c) {
             auto e = std::make_unique<TSeriesDataHTML>(c.chart.get(), nullptr);
             e->IncludeHeader = true;
             return e;
         },
         "<table border=\"1\">\r\n<tr><th>Loads</th><th>Series2</th></tr>\r\n"
         "<tr><td>1</td><td>10</td></tr>\r\n<tr><td>2</td><td>20</td></tr>\r\n<tr><td>3</td><td>30</td></tr>\r\n"
         "<tr><td></td><td>40</td></tr>\r\n<tr><td></td><td>50.5</td></tr>\r\n</table>"},
    };
    for (const Case& c : cases) {
        // A new chart per case keeps one case's settings and series away from the next. It is
        // declared before the temporary exporter, which therefore goes first.
        Charts charts = TwoSeries();
        EXPECT_EQ(c.make(charts)->AsString().toStdString(), std::string(c.expected)) << c.name;
    }

    Charts marked = Marked();
    TSeriesDataText quoted(marked.chart.get(), nullptr);
    quoted.IncludeHeader = true;
    quoted.IncludeColors = true;
    // The quotes go around headers and non-empty labels. Colours and numbers stay bare, and an
    // empty label is written as nothing, not as a pair of quotes.
    quoted.TextQuotes = QStringLiteral("\"");
    EXPECT_EQ(quoted.AsString().toStdString(),
              "\"Text\"\t\"Colors\"\t\"X\"\t\"A & \"B\" <C>\"\r\n"
              "\"x < 1 & \"y\"\"\t#ff0000\t1.5\t2\r\n\t#20000000\t2.5\t4\r\n\t#1fffffff\t3.5\t0\r\n\r\n")
        << "the null point's colour is \"none\"";
    TSeriesDataText noLabels(marked.chart.get(), nullptr);
    // Dropping the labels leaves the X column in place, since the series has X values of its own.
    noLabels.IncludeLabels = false;
    EXPECT_EQ(noLabels.AsString().toStdString(), "1.5\t2\r\n2.5\t4\r\n3.5\t0\r\n\r\n");

    TSeriesDataHTML html(marked.chart.get(), nullptr);
    EXPECT_TRUE(html.AsString().contains(QStringLiteral("<td>x &lt; 1 &amp; &quot;y&quot;</td>"))) << "labels are escaped";
}

// The whole text writes its rows straight into one string: it must stay the header, the
// rows PointToString gives and the closing empty line, byte for byte.
TEST(DataExport, TextIsTheHeaderAndTheRowsOfPointToString)
{
    Charts c;
    // The points are sorted by X, so -2.5, added last, becomes row 0 and the label "a" moves to
    // row 1 with its 0.25. The values also probe the number text: 15 significant digits, an
    // exponent for 1e15 and 1.2e17, but plain digits for -1e-5.
    TLineSeries* a = c.Add(QStringLiteral("Series1"));
    a->AddXY(0.25, -1e-5, QStringLiteral("a"));
    a->AddXY(1e15, 0.1, QString(), 0x00FF00);
    a->AddXY(-2.5, 123456789012345678.0);  // sorted first
    TLineSeries* b = c.Add(QStringLiteral("Series2"));
    // Four points against three give a row 3 that the first series does not reach. "hidden" falls
    // on row 1, where "a" wins; "second" falls on row 2, where the first series has an empty
    // label, so it is shown.
    for (int i = 0; i < 4; ++i)
        b->AddXY(i, i / 3.0, i == 1 ? QStringLiteral("hidden") : i == 2 ? QStringLiteral("second") : QString());
    auto* candle = new TCandleSeries(c.chart.get());
    candle->SetParentChart(c.chart.get());
    // One candle leaves five empty cells on rows 1 to 3. The arguments are date, open, high, low
    // and close, while the columns come out as date, close, high, low and open.
    candle->AddOHLC(2, 1, 4, 0.5, 2);
    const DecimalComma comma;

    TSeriesDataText text(c.chart.get(), nullptr);
    text.IncludeHeader = true;
    text.IncludeIndex = true;
    text.IncludeColors = true;
    text.TextQuotes = QStringLiteral("'");
    // Date texts are quoted like labels, numbers are not. Row 3 takes the automatic colour,
    // because the first series, which supplies the colours, has no point there.
    const QString expected =
        "'Index'\t'Text'\t'Colors'\t'X'\t'Series1'\t'X'\t'Series2'\t'Date'\t'Close'\t'High'\t'Low'\t'Open'\r\n"
        "0\t\t#20000000\t-2,5\t1,23456789012346E17\t0\t0\t'" + DateTimeToStr(2) + "'\t2\t4\t0,5\t1\r\n"
        "1\t'a'\t#20000000\t0,25\t-0,00001\t1\t0,333333333333333\t\t\t\t\t\r\n"
        "2\t'second'\t#00ff00\t1E15\t0,1\t2\t0,666666666666667\t\t\t\t\t\r\n"
        "3\t\t#20000000\t\t\t3\t1\t\t\t\t\t\r\n"
        "\r\n";
    EXPECT_EQ(Bytes(text).toStdString(), expected.toStdString())
        << "labels from the first series that has one at the row, colours of the first series";

    // Four combinations: with and without the header, for the whole chart and for the candle
    // alone, the latter with colours. Whatever the settings, the rows of the whole text must equal
    // PointToString.
    for (bool header : {false, true})
        for (TChartSeries* only : {static_cast<TChartSeries*>(nullptr), static_cast<TChartSeries*>(candle)}) {
            TSeriesDataText e(c.chart.get(), only);
            e.IncludeHeader = header;
            e.IncludeColors = only != nullptr;
            const QString whole = e.AsString();
            const QStringList lines = whole.split(QStringLiteral("\r\n"));
            const int first = header ? 1 : 0;
            // The 2 stands for the closing empty line and the empty piece that split yields after
            // the last line end: with a header and four rows that is 1 + 4 + 2 = 7. A wrong count
            // must stop the test, as the loop below indexes by it.
            ASSERT_EQ(lines.size(), first + e.MaxSeriesCount() + 2) << whole.toStdString();
            for (int i = 0; i < e.MaxSeriesCount(); ++i)
                EXPECT_EQ(lines[first + i], e.PointToString(i)) << "row " << i;
            EXPECT_TRUE(whole.endsWith(QStringLiteral("\r\n\r\n")));
        }
}

TEST(DataExport, CandleAndDateTimeColumns)
{
    Charts c;
    auto* candle = new TCandleSeries(c.chart.get());
    candle->SetParentChart(c.chart.get());
    // The first date is one day after 1 January 1970, which makes the JavaScript value easy to
    // check: 24 * 60 * 60 * 1000 = 86400000.
    candle->AddOHLC(EncodeDate(1970, 1, 2), 1, 4, 0.5, 2);
    candle->AddOHLC(EncodeDate(1970, 1, 3), 2, 5, 1.5, 3);
    TSeriesDataText text(c.chart.get(), nullptr);
    text.IncludeHeader = true;
    const QStringList lines = text.AsString().split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines[0], QStringLiteral("Date\tClose\tHigh\tLow\tOpen")) << "columns named after the value lists";
    EXPECT_EQ(lines[1], DateTimeToStr(EncodeDate(1970, 1, 2)) + QStringLiteral("\t2\t4\t0.5\t1"))
        << "date-times are written as date texts";

    TSeriesDataJSON json(c.chart.get(), candle);
    json.DateTimeFormat = jdJavaScript;
    const QJsonDocument doc = QJsonDocument::fromJson(json.AsString().toUtf8());
    ASSERT_TRUE(doc.isObject());
    // Looking up a missing key gives an undefined value and toArray then an empty array, so a
    // wrong shape shows up as a wrong size in the check below and not as a crash.
    const QJsonArray points = doc[QStringLiteral("chart")][0][QStringLiteral("series")][QStringLiteral("point")].toArray();
    ASSERT_EQ(points.size(), 2);
    EXPECT_EQ(points[0][QStringLiteral("x")].toDouble(), 86400000.0) << "milliseconds since 1970";
}

// A series that takes its values from a further list (the ternary's weights) still
// exports its Y column, and that list once.
TEST(DataExport, ASeriesValuedByAFurtherListKeepsItsY)
{
    Charts c;
    auto* t = new TTernarySeries(c.chart.get());
    t->SetParentChart(c.chart.get());
    // Five distinct numbers, so that a column left out, doubled or moved changes the row.
    t->AddBubbleXYZWeight(20, 30, 50, 5, 7);
    TSeriesDataText text(c.chart.get(), nullptr);
    text.IncludeHeader = true;
    const QStringList lines = text.AsString().split(QStringLiteral("\r\n"));
    // The names are read from the series' own lists in order, which ties the header to the lists
    // and not to fixed words.
    QStringList names;
    for (int k = 0; k < t->ValuesList().Count(); ++k)
        names << t->ValuesList().Get(k)->Name();
    EXPECT_EQ(lines[0], names.join(QLatin1Char('\t')));
    EXPECT_EQ(lines[1], QStringLiteral("20\t30\t50\t5\t7"));
}

TEST(DataExport, XmlAndJsonParseWithTextsThatNeedEscapes)
{
    // A decimal comma in the user's settings stays out of JSON numbers.
    const DecimalComma comma;

    Charts charts = Marked();
    TSeriesDataXML xml(charts.chart.get(), charts.chart->Series(0));
    xml.IncludeColors = true;
    xml.IncludeIndex = true;
    const QString text = xml.AsString();
    // Exporting a single series puts <series> right after the declaration; a whole chart wraps its
    // series in <chart>, as the shapes test expects.
    EXPECT_TRUE(text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<series ")));
    // Unlike JSON, the XML numbers follow the user's decimal comma, and an empty label still gets
    // its text attribute.
    EXPECT_TRUE(text.contains(QStringLiteral("<point index=\"1\" text=\"\" color=\"#20000000\" X=\"2,5\" Y=\"4\"/>")));
    QXmlStreamReader reader(text);
    QStringList labels, values;
    int points = 0;
    // atEnd is also true after a parse error, so malformed XML ends the loop; hasError below tells
    // the two endings apart.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("series"))
            EXPECT_EQ(reader.attributes().value(QLatin1String("title")).toString(), QStringLiteral("A & \"B\" <C>"));
        if (reader.isStartElement() && reader.name() == QLatin1String("point")) {
            ++points;
            labels << reader.attributes().value(QLatin1String("text")).toString();
            // A missing attribute reads as an empty string, so the null point adds an empty entry
            // and the list keeps one item per point.
            values << reader.attributes().value(QLatin1String("Y")).toString();
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(points, 3);
    EXPECT_EQ(labels, QStringList({QStringLiteral("x < 1 & \"y\""), QString(), QString()}));
    EXPECT_EQ(values, QStringList({QStringLiteral("2"), QStringLiteral("4"), QString()})) << "a null point has no value";

    TSeriesDataJSON json(charts.chart.get(), nullptr);
    json.IncludeColors = true;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json.AsString().toUtf8(), &error);
    // If the user's comma reached a number, "1,5" would already break the parse here.
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonObject series = doc[QStringLiteral("chart")][0][QStringLiteral("series")].toObject();
    EXPECT_EQ(series[QStringLiteral("name")].toString(), QStringLiteral("A & \"B\" <C>"));
    const QJsonArray points2 = series[QStringLiteral("point")].toArray();
    EXPECT_EQ(points2[0][QStringLiteral("x")].toDouble(), 1.5);
    EXPECT_EQ(points2[0][QStringLiteral("color")].toString(), QStringLiteral("#0000ff")) << "blue byte first";
    EXPECT_EQ(points2[0][QStringLiteral("name")].toString(), QStringLiteral("x < 1 & \"y\""));
}

TEST(DataExport, XmlAndJsonShapes)
{
    Charts two = TwoSeries();
    TSeriesDataXML xml(two.chart.get(), nullptr);
    // Without the header the XML declaration goes, and the text starts at <chart>.
    xml.IncludeHeader = false;
    const QString text = xml.AsString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("<chart>\r\n<series title=\"Loads\" type=\"Line\" color=\"#")));
    EXPECT_TRUE(text.contains(QStringLiteral("<points count=\"3\">\r\n<point  Y=\"1\"/>\r\n")))
        << "two blanks after <point without the index";
    EXPECT_TRUE(text.endsWith(QStringLiteral("</series>\r\n\r\n</chart>")));

    Charts one;
    // The empty name, with no title set, is what removes the "name" line. The one value without an
    // X is written as a bare "value" pair.
    TLineSeries* s = one.Add(QString());
    s->Add(1);
    TSeriesDataJSON json(one.chart.get(), s);
    // The whole text is compared, so line ends and indentation count. The colour is asked from the
    // series because the test does not set one.
    EXPECT_EQ(json.AsString().toStdString(),
              "{ \"chart\": [\r\n  {\r\n   \"series\": {\r\n   \"color\":\"" + JSONColor(s->SeriesColor()).toStdString() +
                  "\",\r\n   \"point\": [\r\n     { \"value\":1 }\r\n   ]\r\n   }\r\n  }\r\n ]\r\n}\r\n")
        << "no name line for a series without title and name, no comma after the one block";
    EXPECT_EQ(ColorToHex(0x0000FF), QStringLiteral("#ff0000"));
    // The high byte is kept when it is set, giving eight digits instead of six.
    EXPECT_EQ(ColorToHex(0x20000000), QStringLiteral("#20000000"));
    EXPECT_EQ(JSONColor(0x0000FF), QStringLiteral("#0000ff"));
}

TEST(DataExport, Encodings)
{
    Charts c;
    TLineSeries* s = c.Add(QStringLiteral("S"));
    // The letter is U+010D, outside ASCII and Latin-1, so encodings give different bytes: C4 8D in
    // UTF-8, 0D 01 or 01 0D in UTF-16, and "?" in ASCII. In UTF-7 the bytes 01 0D in base64 start
    // with "AQ0" after the "+".
    s->Add(1, QStringLiteral("č"));
    TSeriesDataText text(c.chart.get(), s);
    // The UTF-16 starts are built with an explicit length of 6, because a plain literal would end
    // at its first zero byte. The UTF-8 and UTF-16 cases begin with a byte order mark, the others
    // directly with the text.
    const struct {
        const char* encoding;
        QByteArray start;
    } cases[] = {
        {"", "\xE8\t1\r\n"},
        {"UTF-8", "\xEF\xBB\xBF\xC4\x8D\t1"},
        {"UTF-16LE", QByteArray("\xFF\xFE\x0D\x01\t\x00", 6)},
        {"UTF-16BE", QByteArray("\xFE\xFF\x01\x0D\x00\t", 6)},
        {"ASCII", "?\t1\r\n"},
        {"UTF-7", "+AQ0"},
    };
    for (const auto& e : cases) {
        text.FileEncoding = QString::fromLatin1(e.encoding);
        EXPECT_TRUE(Bytes(text).startsWith(e.start)) << e.encoding << ": " << Bytes(text).toHex().constData();
    }
    TSeriesDataXML xml(c.chart.get(), s);
    EXPECT_TRUE(Bytes(xml).startsWith(QByteArray("\xFF\xFE<\x00?\x00", 6))) << "UTF-16 as the declaration says";
    xml.FileEncoding = QStringLiteral("UTF-8");
    EXPECT_TRUE(Bytes(xml).startsWith("\xEF\xBB\xBF<?xml")) << "the user's encoding is kept";
}

// --- XLS ---------------------------------------------------------------------------------------

QByteArray Record(int type, const QByteArray& payload)
{
    // A record is a 16-bit type, a 16-bit payload size and the payload, both numbers
    // little-endian. Record(1, Cell(3, 2)) gives 01 00 07 00 03 00 02 00 00 00 00.
    QByteArray r(4, '\0');
    qToLittleEndian(std::uint16_t(type), r.data());
    qToLittleEndian(std::uint16_t(payload.size()), r.data() + 2);
    return r + payload;
}

QByteArray Cell(int row, int col)
{
    // The seven bytes that open each cell payload: row, column, both 16-bit little-endian, and
    // three bytes left at zero.
    QByteArray c(7, '\0');
    qToLittleEndian(std::uint16_t(row), c.data());
    qToLittleEndian(std::uint16_t(col), c.data() + 2);
    return c;
}

QByteArray Number(int row, int col, double v)
{
    // The value follows the cell as an 8-byte little-endian double, a payload of 15 bytes.
    QByteArray d(8, '\0');
    qToLittleEndian(v, d.data());
    return Record(3, Cell(row, col) + d);
}

QByteArray Label(int row, int col, const QByteArray& text)
{
    // The length is a single byte in front of the text, which is why a label can hold at most 255
    // characters.
    return Record(4, Cell(row, col) + char(text.size()) + text);
}

TEST(DataExport, XlsRecords)
{
    Charts c;
    TLineSeries* s = c.Add(QStringLiteral("S"));
    s->AddXY(1.5, 2);
    s->AddXY(2.5, 4);
    s->AddNullXY(3.5, 0);
    TSeriesDataXLS xls(c.chart.get(), nullptr);
    xls.IncludeHeader = true;
    xls.IncludeIndex = true;
    QByteArray expected = QByteArray::fromHex("090808000005100000000000");
    // The sizes are row 0 up to 4 and column 0 up to 3, the ends exclusive: one header row and
    // three points, by index, X and Y.
    expected += Record(0x200, QByteArray::fromHex("00000400000003000000"));
    expected += Label(0, 0, "Index") + Label(0, 1, "X") + Label(0, 2, "Y");
    expected += Number(1, 0, 0) + Number(1, 1, 1.5) + Number(1, 2, 2);
    expected += Number(2, 0, 1) + Number(2, 1, 2.5) + Number(2, 2, 4);
    // The null point gets a record of type 1 with the cell alone, so no 0 appears in the sheet.
    expected += Number(3, 0, 2) + Number(3, 1, 3.5) + Record(1, Cell(3, 2));
    expected += QByteArray::fromHex("0A000000");
    EXPECT_EQ(Bytes(xls).toHex().toStdString(), expected.toHex().toStdString());

    xls.IncludeHeader = false;
    xls.IncludeIndex = false;
    xls.ValueFormat = QStringLiteral("0");
    s->SetXLabel(0, QString(300, QLatin1Char('x')));
    // Kept for the last check of this test, since the label changes below. The label column now
    // comes first, so X moves to column 1.
    const QByteArray cut = Bytes(xls);
    EXPECT_TRUE(cut.contains(Label(0, 0, QByteArray(255, 'x')))) << "labels are cut to 255 characters, row 0 first";
    // Characters outside the basic plane are one byte each in the cell, cut only then.
    QString wide;
    // Each of these characters takes two UTF-16 units. Cutting to 255 units before the conversion
    // would leave about half the characters, so 255 question marks show that the cut comes after
    // it.
    for (int i = 0; i < 300; ++i)
        wide += QString::fromUcs4(U"\U0001F600", 1);
    s->SetXLabel(0, wide);
    EXPECT_TRUE(Bytes(xls).contains(Label(0, 0, QByteArray(255, '?'))));
    // X is 1.5 and the format "0" turns it into 2; the stored number is the one read back from the
    // formatted text.
    EXPECT_TRUE(cut.contains(Number(0, 1, 2))) << "1.5 stored as the format shows it";
}

// A horizontal series keeps its values in the X list: the header names each column after
// the list whose numbers it holds.
TEST(DataExport, SpreadsheetHeadersOfAHorizontalSeries)
{
    Charts c;
    auto* s = new THorizBarSeries(c.chart.get());
    s->SetParentChart(c.chart.get());
    // The value 5 goes into the X list and the position 1.5 into the Y list. The first column must
    // then be the Y list and the second the value list, numbers and headers alike.
    s->AddXY(5, 1.5);
    s->AddXY(7, 3.5);
    TSeriesDataXLS xls(c.chart.get(), nullptr);
    xls.IncludeHeader = true;
    const QByteArray y = s->YValues()->Name().toLatin1(), values = s->MandatoryValueList()->Name().toLatin1();
    // With equal names, swapped headers would pass unnoticed.
    ASSERT_NE(y, values);
    QByteArray expected = Label(0, 0, y) + Label(0, 1, values);
    expected += Number(1, 0, 1.5) + Number(1, 1, 5);
    EXPECT_TRUE(Bytes(xls).contains(expected)) << Bytes(xls).toHex().constData();

    TSeriesDataODS ods(c.chart.get(), nullptr);
    ods.IncludeHeader = true;
    std::vector<office::ZipEntry> entries;
    ASSERT_TRUE(office::UnzipArchive(Bytes(ods), entries));
    // Spells out one string cell as the content part writes it, so that the whole header row can
    // be searched in one piece and the order of its cells counts.
    auto text = [](const QByteArray& t) {
        return QStringLiteral("<table:table-cell office:value-type=\"string\"><text:p>%1</text:p></table:table-cell>")
            .arg(QString::fromLatin1(t));
    };
    const QString header = QStringLiteral("<table:table-row>") + text(y) + text(values) + QStringLiteral("</table:table-row>");
    EXPECT_TRUE(QString::fromUtf8(entries[0].data).contains(header)) << entries[0].data.constData();
}

TEST(DataExport, XlsRefusesTablesBeyondItsFields)
{
    Charts c;
    TLineSeries* s = c.Add(QStringLiteral("S"));
    // 65536 is one more than a 16-bit field can hold: as the row end in the size record it would
    // wrap to 0.
    for (int i = 0; i < 65536; ++i)
        s->Add(i);
    TSeriesDataXLS xls(c.chart.get(), s);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Caught by hand and not with EXPECT_THROW because the message is checked as well.
    try {
        xls.SaveToStream(buffer);
        ADD_FAILURE() << "written";
    } catch (const EDuzError& e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("65536 rows"))) << e.what();
    }
    // The size has to be checked before the opening record goes out, or these bytes would not be
    // empty.
    EXPECT_TRUE(bytes.isEmpty()) << "nothing is written";
}

// A format whose text is no number ends the export with the conversion error; what was
// written before the value stays in the stream, without the closing record.
TEST(DataExport, XlsKeepsTheRecordsBeforeAValueItCannotStore)
{
    Charts c;
    TLineSeries* s = c.Add(QStringLiteral("S"));
    s->AddXY(1.5, 2);
    TSeriesDataXLS xls(c.chart.get(), s);
    xls.IncludeHeader = true;
    // The format gives 1.5 the text "2 kg", which does not convert back to a number. X is the
    // first value to be written, so the export stops right after the header labels.
    xls.ValueFormat = QStringLiteral("0\" kg\"");
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_THROW(xls.SaveToStream(buffer), EConvertError);
    QByteArray expected = QByteArray::fromHex("090808000005100000000000");
    // The size record still announces two rows and two columns, as it goes out before the values
    // are converted.
    expected += Record(0x200, QByteArray::fromHex("00000200000002000000"));
    expected += Label(0, 0, "X") + Label(0, 1, "Y");
    EXPECT_EQ(bytes.toHex().toStdString(), expected.toHex().toStdString());
}

// --- ODS ---------------------------------------------------------------------------------------

TEST(DataExport, OdsPackageOfficeProgramsAccept)
{
    const DecimalComma comma;

    Charts c = Marked();
    c.chart->SetName(QStringLiteral("Chart1"));
    TSeriesDataODS ods(c.chart.get(), nullptr);
    ods.IncludeHeader = true;
    ods.IncludeColors = true;
    std::vector<office::ZipEntry> entries;
    ASSERT_TRUE(office::UnzipArchive(Bytes(ods), entries));
    QStringList names;
    for (const auto& e : entries)
        names << e.name;
    // The order matters to the checks below, which pick parts by position: 0 is the content, 1 the
    // meta data, 2 the mimetype and 4 the manifest.
    EXPECT_EQ(names, QStringList({QStringLiteral("content.xml"), QStringLiteral("meta.xml"), QStringLiteral("mimetype"),
                                  QStringLiteral("settings.xml"), QStringLiteral("META-INF/manifest.xml")}));
    for (const auto& e : entries)
        EXPECT_FALSE(e.stored) << e.name.toStdString() << " is deflated";
    EXPECT_EQ(entries[2].data, QByteArray("application/vnd.oasis.opendocument.spreadsheet"));
    for (const auto& e : entries) {
        // The mimetype is plain text, so the XML reader would report an error on it.
        if (e.name == QLatin1String("mimetype"))
            continue;
        QXmlStreamReader reader(e.data);
        while (!reader.atEnd())
            reader.readNext();
        EXPECT_FALSE(reader.hasError()) << e.name.toStdString() << ": " << reader.errorString().toStdString();
    }
    EXPECT_TRUE(entries[4].data.contains("manifest:full-path=\"settings.xml\""))
        << "a part the manifest leaves out makes office programs refuse the package";
    const QString content = QString::fromUtf8(entries[0].data);
    EXPECT_TRUE(content.contains(QStringLiteral("table:name=\"Chart1\"")));
    EXPECT_TRUE(content.contains(QStringLiteral("<text:p>x &lt; 1 &amp; &quot;y&quot;</text:p>")));
    EXPECT_TRUE(content.contains(QStringLiteral("<text:p>255</text:p>"))) << "colours as decimal numbers";
    // The two numbers come from the same X value of 1.5: one for programs to read, one for
    // display.
    EXPECT_TRUE(content.contains(QStringLiteral("office:value=\"1.5\"><text:p>1,5</text:p>")))
        << "the file's number takes a point, the shown text the user's comma";
    // The local time of writing, with the "Z" written all the same.
    const QString meta = QString::fromUtf8(entries[1].data);
    // The clock decides the stamp, so the pattern checks its form alone. The back reference \1
    // demands the same stamp in both elements.
    const QRegularExpression stamp(QStringLiteral("<meta:creation-date>(\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ)"
                                                  "</meta:creation-date><dc:date>\\1</dc:date>"));
    EXPECT_TRUE(stamp.match(meta).hasMatch()) << meta.toStdString();

    // A chart with neither a name nor series must still give a package that unzips, with an empty
    // table name.
    const auto bare = NewChart();
    TSeriesDataODS unnamed(bare.get(), nullptr);
    std::vector<office::ZipEntry> empty;
    ASSERT_TRUE(office::UnzipArchive(Bytes(unnamed), empty));
    EXPECT_TRUE(QString::fromUtf8(empty[0].data).contains(QStringLiteral("table:name=\"\"")));
}

}  // namespace data_export_test
