// Delimited text files (".txt", ".csv") read by the text series source into a series, which
// is then drawn. The first byte chooses the source's settings: automatic or manual fields,
// the separator, the header lines, whether blanks are trimmed, and a line or a candle
// series (more value lists, a date X list). Only the chart library's exception and the
// number conversion's error may leave it.
#include "FuzzChart.h"
#include "FuzzSupport.h"

#include "chart/canvas/DuzShadow.h"
#include "chart/engine/ChartException.h"
#include "chart/engine/DuzShape.h"
#include "chart/engine/Legend.h"
#include "chart/io/SeriesFileSource.h"
#include "chart/series/CandleSeries.h"
#include "platform/text/Format.h"

#include <QBuffer>
#include <QByteArray>

#include <vector>

ORMETA_FUZZ_TARGET(fuzz::StartChartTarget)
{
    if (size < 1)
        return 0;
    const unsigned mode = data[0];
    QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    duz::TChart chart;
    chart.SetBounds(0, 0, 400, 300);
    // The legend's soft shadow, the same whatever the text holds, took most of each
    // input's time; the legend's items (the points' labels) are still drawn.
    static_cast<duz::TDuzCustomShape*>(chart.Legend())->Shadow()->SetSmooth(false);
    const bool candle = mode & 0x20;
    duz::TChartSeries* series = candle ? static_cast<duz::TChartSeries*>(new duz::TCandleSeries(&chart))
                                       : static_cast<duz::TChartSeries*>(new duz::TLineSeries(&chart));
    series->SetParentChart(&chart);
    auto* source = new duz::TSeriesTextSource(&chart);
    source->SetSeries(series);
    static const char* const separators[] = {",", ";", "\t", " "};
    source->FieldSeparator = QString::fromLatin1(separators[(mode >> 1) & 3]);
    source->HeaderLines = int((mode >> 3) & 3);
    source->TrimSpaces = mode & 0x40;
    if (!(mode & 1)) {
        // Arrays of their own: a list made in either branch of a conditional is gone
        // before the loop reads it.
        static const std::vector<const char*> candleFields{"X", "Open", "High", "Low", "Close", "Text"};
        static const std::vector<const char*> lineFields{"Text", "X", "Y"};
        int index = 1;
        for (const char* name : candle ? candleFields : lineFields)
            source->AddField(QString::fromLatin1(name), index++);
    }
    try {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        source->LoadFromStream(buffer);
        fuzz::DrawChart(chart);
    } catch (const duz::ChartException&) {
    } catch (const EConvertError&) {
    }
    return 0;
}
