// Workbooks (".xlsx") as the workbook series source reads them in the program: every
// sheet's name and cells, then the first sheet's ranges read into a series (values, a
// second value list and labels), which is then drawn. Old binary workbooks are read by a
// program of their own (fuzz_xls); here one is refused as that program is missing. Only
// the chart library's exception and the number conversion's error may leave it.
#include "FuzzChart.h"
#include "FuzzSupport.h"

#include "chart/engine/ChartException.h"
#include "chart/engine/ChartValueList.h"
#include "chart/io/ExcelSource.h"
#include "platform/office/Workbook.h"
#include "platform/text/Format.h"

// Start-up before the first input, outside its time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartChartTarget();
    office::SetXlsReaderProgram(QStringLiteral("/nonexistent/OrmetaXls"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::StartChartTarget();
    const bool xlsx = size >= 2 && data[0] == 'P' && data[1] == 'K';
    const QString path = fuzz::InputFile(data, size, xlsx ? QStringLiteral(".xlsx") : QStringLiteral(".xls"));

    duz::TChart chart;
    chart.SetBounds(0, 0, 400, 300);
    auto* series = new duz::TLineSeries(&chart);
    series->SetParentChart(&chart);
    series->XValues()->SetValueSource(QStringLiteral("C1:C40"));
    auto* source = new duz::TDuzExcelSource(&chart);
    source->SetSeries(series);
    source->SetFileName(path);
    try {
        const QStringList names = source->SheetNames();
        office::Workbook book;
        if (book.Open(path).isEmpty())
            for (const QString& name : names)
                if (const office::SheetCells* sheet = book.Sheet(name)) {
                    office::CellRows rows;
                    office::Workbook::Range(*sheet, QStringLiteral("A1"), QStringLiteral("F40"), rows);
                }
        source->SetWorkSheet(QStringLiteral("1"));
        source->SetRangeFrom(QStringLiteral("B1"));
        source->SetRangeTo(QStringLiteral("B40"));
        source->SetLabelsFrom(QStringLiteral("A1"));
        source->SetLabelsTo(QStringLiteral("A40"));
        source->Load();
        fuzz::DrawChart(chart);
    } catch (const duz::ChartException&) {
    } catch (const EConvertError&) {
    }
    return 0;
}
