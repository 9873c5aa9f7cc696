// The base of the data exports and the delimited-text export.
#include "chart/io/SeriesExport.h"

#include "chart/canvas/DuzConst.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesData.h"
#include "chart/engine/SeriesSource.h"
#include "platform/text/Format.h"
#include "platform/text/TextEncoding.h"

#include <QIODevice>

#include <algorithm>
#include <stdexcept>

namespace duz {

QString ColorToHex(TColor Color)
{
    // The lowest byte is red, then come green, blue and alpha, and the text turns that order
    // round: 0x000000FF becomes "#ff0000" and 0x800000FF becomes "#80ff0000". Alpha is written, in
    // front, only when it is not zero.
    const auto v = std::uint32_t(Color);
    const auto r = v & 0xFF, g = (v >> 8) & 0xFF, b = (v >> 16) & 0xFF, a = v >> 24;
    if (a != 0)
        return QString::asprintf("#%.2x%.2x%.2x%.2x", a, r, g, b);
    return QString::asprintf("#%.2x%.2x%.2x", r, g, b);
}

QString JSONColor(TColor Color)
{
    return QString::asprintf("#%.6x", std::uint32_t(Color));
}

// --- TSeriesData ------------------------------------------------------------------------------

void TSeriesData::Publish(TPublisher& p)
{
    auto b = p.For<TSeriesData>();
    b.Boolean("IncludeColors", [](const TSeriesData& o) { return o.IncludeColors; },
              [](TSeriesData& o, bool v) { o.IncludeColors = v; })
        .Default(0);
    b.Boolean("IncludeHeader", [](const TSeriesData& o) { return o.IncludeHeader; },
              [](TSeriesData& o, bool v) { o.IncludeHeader = v; })
        .Default(0);
    b.Boolean("IncludeIndex", [](const TSeriesData& o) { return o.IncludeIndex; },
              [](TSeriesData& o, bool v) { o.IncludeIndex = v; })
        .Default(0);
    b.Boolean("IncludeLabels", [](const TSeriesData& o) { return o.IncludeLabels; },
              [](TSeriesData& o, bool v) { o.IncludeLabels = v; })
        .Default(1);
    b.Boolean("UseSeriesFormat", [](const TSeriesData& o) { return o.UseSeriesFormat; },
              [](TSeriesData& o, bool v) { o.UseSeriesFormat = v; })
        .Default(0);
    b.String("ValueFormat", [](const TSeriesData& o) { return o.ValueFormat; },
             [](TSeriesData& o, const QString& v) { o.ValueFormat = v; });
}
DUZ_IMPLEMENT_CLASS(TSeriesData, TDuzExportData)

TSeriesData::TSeriesData(TCustomAxisPanel* AChart, TChartSeries* ASeries) : Chart(AChart), Series(ASeries) {}

bool TSeriesData::ValidSeries(const TChartSeries* ASeries) const
{
    // An empty SeriesList filters nothing out, and Series itself passes whatever the list holds.
    return SeriesList.empty() || ASeries == Series ||
           std::find(SeriesList.begin(), SeriesList.end(), ASeries) != SeriesList.end();
}

std::vector<TChartSeries*> TSeriesData::ExportedSeries() const
{
    // A single Series wins over both Chart and SeriesList. Otherwise the chart's own order counts,
    // not that of SeriesList, and a listed series that is not in the chart is left out.
    if (Series)
        return {Series};
    std::vector<TChartSeries*> out;
    if (!Chart)
        return out;
    for (TChartSeries* s : Chart->SeriesList().Items())
        if (ValidSeries(s))
            out.push_back(s);
    return out;
}

void TSeriesData::GuessSeriesFormat()
{
    GuessSeriesFormat(Series);
}

void TSeriesData::GuessSeriesFormat(TChartSeries* ASeries)
{
    // Without a given series the first exported one that has points stands for all of them, so its
    // contents decide the shared columns. If none has points, IFormat keeps its former value.
    if (!ASeries)
        for (TChartSeries* s : ExportedSeries())
            if (s->Count() > 0) {
                ASeries = s;
                break;
            }
    if (ASeries)
        IFormat = std::uint8_t(SeriesGuessContents(ASeries) & (sdNotMandatory | sdColors | sdLabels));
}

void TSeriesData::Prepare()
{
    Prepare(Series);
}

void TSeriesData::Prepare(TChartSeries* ASeries)
{
    // Has to run before anything that reads IFormat, such as TotalColumns, HeaderLine or
    // AppendRow. IncludeLabels can only take away guessed labels, while IncludeColors overrules
    // the guess both ways: labels and colors guessed, with IncludeLabels on and IncludeColors off,
    // leave the labels. The sdNotMandatory flag stays as guessed.
    GuessSeriesFormat(ASeries);
    if (!IncludeLabels)
        IFormat &= ~sdLabels;
    if (IncludeColors)
        IFormat |= sdColors;
    else
        IFormat &= ~sdColors;
}

int TSeriesData::TotalSeries() const
{
    if (Series)
        return 1;
    if (!Chart)
        return 0;
    // Without a filter the chart's count equals the size of ExportedSeries, so the list need not
    // be built.
    if (SeriesList.empty())
        return Chart->SeriesCount();
    return int(ExportedSeries().size());
}

int TSeriesData::MaxSeriesCount() const
{
    if (Series)
        return Series->Count();
    // The longest series sets the number of rows: series of 3 and 5 points give 5 rows. Nothing to
    // export gives 0.
    int most = 0;
    for (const TChartSeries* s : ExportedSeries())
        most = std::max(most, s->Count());
    return most;
}

int TSeriesData::TotalColumns() const
{
    int columns = IncludeIndex ? 1 : 0;
    const int flags = ((IFormat & sdLabels) ? 1 : 0) + ((IFormat & sdColors) ? 1 : 0) +
                      ((IFormat & sdNotMandatory) ? 1 : 0);
    columns += TotalSeries() * flags;
    // One list less per series, because the not-mandatory list is counted through its flag above.
    // With the index on, labels as the only flag and one series of two lists, the sum is 1 + 1 + 1
    // = 3.
    for (const TChartSeries* s : ExportedSeries())
        columns += const_cast<TChartSeries*>(s)->ValuesList().Count() - 1;
    return columns;
}

QString TSeriesData::ValueToString(const TChartSeries* ASeries, double Value) const
{
    // With UseSeriesFormat the series' own format replaces ValueFormat even when it is empty, and
    // the value is then written unformatted.
    const QString pattern = ASeries && UseSeriesFormat ? ASeries->ValueFormat() : ValueFormat;
    return pattern.isEmpty() ? FloatToStr(Value) : FormatFloat(pattern, Value);
}

double TSeriesData::StoredNumber(const TChartSeries* ASeries, double Value) const
{
    const QString pattern = ASeries && UseSeriesFormat ? ASeries->ValueFormat() : ValueFormat;
    if (pattern.isEmpty())
        return Value;
    // Rounds by formatting and reading back, so the stored number equals the shown one: "0.00"
    // turns 1.2345 into 1.23. The pattern must therefore give text that StrToFloat can read.
    return StrToFloat(FormatFloat(pattern, Value));
}

std::vector<TChartValueList*> TSeriesData::ValueColumns(const TChartSeries* ASeries)
{
    auto* s = const_cast<TChartSeries*>(ASeries);
    // The not-mandatory list is left out, since it has a column of its own under sdNotMandatory.
    // The paired list comes first and the lists from index 2 follow in order; AppendRow writes its
    // values in the same order, which keeps header and rows aligned.
    std::vector<TChartValueList*> lists{s->PairedValueList()};
    for (int k = 2; k < s->ValuesList().Count(); ++k)
        lists.push_back(s->ValuesList().Get(k));
    return lists;
}

TColor TSeriesData::PointColor(const TChartSeries* ASeries, int Index)
{
    const std::vector<TColor>* colors = ASeries->ColorList();
    // The color list may be absent or shorter than the series. Such points, and rows past the end
    // of a shorter series, get clDuzColor.
    if (Index < 0 || Index >= ASeries->Count() || !colors || Index >= int(colors->size()))
        return clDuzColor;
    return (*colors)[std::size_t(Index)];
}

QString TSeriesData::PointToString(int)
{
    return {};
}

QString TSeriesData::AsString()
{
    // Comes first because the row texts depend on the flags it sets.
    Prepare();
    QString out;
    const int rows = MaxSeriesCount();
    // An estimate of 24 characters per row that only spares reallocations; longer rows still fit.
    out.reserve(qsizetype(rows) * 24);
    for (int i = 0; i < rows; ++i) {
        out += PointToString(i);
        out += QLatin1String("\r\n");
    }
    return out;
}

void TSeriesData::WriteText(QIODevice& Stream, const QString& Encoding)
{
    QByteArray bytes;
    // The whole text is encoded before the first byte is written, so an unknown encoding leaves
    // the stream untouched. A short write counts as an error, though part of the output may be in
    // the stream by then.
    if (!TextEncoding::Encode(AsString(), Encoding, bytes))
        throw EDuzError(QStringLiteral("Unknown text encoding \"%1\"").arg(Encoding));
    const QByteArray preamble = TextEncoding::Preamble(Encoding);
    if (Stream.write(preamble) != preamble.size() || Stream.write(bytes) != bytes.size())
        throw EDuzError(QStringLiteral("Stream write error"));
}

void TSeriesData::SaveToStream(QIODevice& Stream)
{
    WriteText(Stream, FileEncoding);
}

// --- TSeriesDataText --------------------------------------------------------------------------

void TSeriesDataText::Publish(TPublisher& p)
{
    auto b = p.For<TSeriesDataText>();
    b.String("TextQuotes", [](const TSeriesDataText& o) { return o.TextQuotes; },
             [](TSeriesDataText& o, const QString& v) { o.TextQuotes = v; });
}
DUZ_IMPLEMENT_CLASS(TSeriesDataText, TSeriesData)

TSeriesDataText::TSeriesDataText(TCustomAxisPanel* AChart, TChartSeries* ASeries) : TSeriesData(AChart, ASeries) {}

QString TSeriesDataText::HeaderLine()
{
    // The columns must keep the order of AppendRow: index, label, color, then the values series by
    // series. IFormat is read here, so Prepare has to come before.
    const QString& q = TextQuotes;
    const QString d(TextDelimiter);
    QString line;
    if (IncludeIndex)
        line = q + DuzMsg_Index + q;
    if (IFormat & sdLabels) {
        if (!line.isEmpty())
            line += d;
        line += q + DuzMsg_Text + q;
    }
    if (IFormat & sdColors) {
        if (!line.isEmpty())
            line += d;
        line += q + DuzMsg_Colors + q;
    }
    if (!line.isEmpty())
        line += d;
    QStringList blocks;
    for (TChartSeries* s : ExportedSeries()) {
        QStringList items;
        if (IFormat & sdNotMandatory)
            items << q + s->NotMandatoryValueList()->Name() + q;
        // Two lists mean a single value column, which the series' title describes. With more lists
        // the title could not tell the columns apart, so each takes its list's name.
        if (s->ValuesList().Count() == 2) {
            items << q + SeriesTitleOrName(s) + q;
        } else {
            for (const TChartValueList* list : ValueColumns(s))
                items << q + list->Name() + q;
        }
        blocks << items.join(d);
    }
    return line + blocks.join(d);
}

QString TSeriesDataText::ValueItem(const TChartSeries* S, const TChartValueList* List, int Index) const
{
    // A series shorter than the longest still gives an empty item, so the values of the series
    // after it stay in their columns.
    if (Index >= S->Count())
        return {};
    const double v = List->GetValue(Index);
    // Date texts are quoted and ignore the value formats; numbers are written without quotes.
    if (List->DateTime())
        return TextQuotes + DateTimeToStr(v) + TextQuotes;
    return ValueToString(S, v);
}

QString TSeriesDataText::PointToString(int Index)
{
    QString row;
    AppendRow(row, Index, ExportedSeries());
    return row;
}

void TSeriesDataText::AppendRow(QString& Out, int Index, const std::vector<TChartSeries*>& Exported)
{
    const QString& q = TextQuotes;
    // The row keeps its own flag instead of testing Out for emptiness, because AsString passes a
    // text that already holds the earlier rows. An empty first item also gets its delimiter this
    // way.
    bool first = true;
    auto item = [&](const QString& text) {
        if (!first)
            Out += TextDelimiter;
        first = false;
        Out += text;
    };
    if (IncludeIndex)
        item(QString::number(Index));
    int counter = 0;
    for (TChartSeries* s : Exported) {
        ++counter;
        // Label and color are written once per row, before the values of the first series. Without
        // a single Series the label is the first one not empty at this index: if the first series
        // has none and the second has "Mar", the row gets "Mar". The color comes from the first
        // series alone. An empty label is written without quotes.
        if (counter == 1) {
            if (IFormat & sdLabels) {
                QString label;
                if (Series) {
                    if (Index < Series->Count())
                        label = Series->GetXLabel(Index);
                } else {
                    for (TChartSeries* other : Exported)
                        if (Index < other->Count() && !(label = other->GetXLabel(Index)).isEmpty())
                            break;
                }
                item(label.isEmpty() ? QString() : q + label + q);
            }
            if (IFormat & sdColors)
                item(ColorToHex(PointColor(s, Index)));
        }
        if (IFormat & sdNotMandatory)
            item(ValueItem(s, s->NotMandatoryValueList(), Index));
        item(ValueItem(s, s->PairedValueList(), Index));
        for (int k = 2; k < s->ValuesList().Count(); ++k)
            item(ValueItem(s, s->ValuesList().Get(k), Index));
    }
}

QString TSeriesDataText::AsString()
{
    // The flags must be set before HeaderLine and AppendRow read them, so that both write the same
    // columns.
    Prepare();
    QString out;
    if (IncludeHeader)
        out = HeaderLine() + QLatin1String("\r\n");
    // The rows as PointToString makes them, written straight into the text with the
    // series listed once.
    const std::vector<TChartSeries*> exported = ExportedSeries();
    const int rows = MaxSeriesCount();
    // The header's length is added because reserve takes the total capacity, not the growth.
    out.reserve(out.size() + qsizetype(rows) * 24);
    for (int i = 0; i < rows; ++i) {
        AppendRow(out, i, exported);
        out += QLatin1String("\r\n");
    }
    // One more line break ends the text with an empty line, even when there are no rows.
    out += QLatin1String("\r\n");
    return out;
}

// --- registration -------------------------------------------------------------------------------

void RegisterDuzDataExports()
{
    // The list holds pointers because an initializer list cannot hold references. A new export
    // class has to be added here to be registered with the others.
    for (const TClassInfo* c :
         {&TSeriesDataText::StaticClassInfo(), &TSeriesDataXML::StaticClassInfo(), &TSeriesDataHTML::StaticClassInfo(),
          &TSeriesDataJSON::StaticClassInfo(), &TSeriesDataXLS::StaticClassInfo(), &TSeriesDataODS::StaticClassInfo()})
        RegisterClass(*c);
}

}  // namespace duz
