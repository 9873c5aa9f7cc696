// Workbooks (".xlsx") as the workbook series source reads them in the program: every
// sheet's name and cells, then the first sheet's ranges read into a series (values, a
// second value list and labels), which is then drawn. An input starting with "<" is the
// XML of a workbook's parts, stored as they are (so that the dictionary, fuzz_workbook.dict,
// reaches the XML reader): the first sheet, then after a NUL byte the shared strings, after
// a second the workbook part. Old binary workbooks are read by a program of their own
// (fuzz_xls); here one is refused as that program is missing. Only the chart library's
// exception and the number conversion's error may leave it.
#include "FuzzChart.h"
#include "FuzzSupport.h"

#include "chart/engine/ChartException.h"
#include "chart/engine/ChartValueList.h"
#include "chart/io/ExcelSource.h"
#include "platform/office/Workbook.h"
#include "platform/office/Zip.h"
#include "platform/text/Format.h"

#include <QList>

namespace {

// The workbook whose parts are the input's XML (see above).
QByteArray WorkbookOfParts(const std::uint8_t* data, std::size_t size)
{
    const QList<QByteArray> given = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)).split('\0');
    const QByteArray workbook =
        given.size() > 2 ? given[2]
                         : QByteArray(R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
                                      R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
                                      R"(<sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>)");
    std::vector<office::ZipEntry> parts = {
        {QStringLiteral("xl/workbook.xml"), workbook, true},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" )"
         R"(Target="worksheets/sheet1.xml"/></Relationships>)",
         true},
        {QStringLiteral("xl/worksheets/sheet1.xml"), given[0], true},
    };
    if (given.size() > 1)
        parts.push_back({QStringLiteral("xl/sharedStrings.xml"), given[1], true});
    return office::ZipArchive(parts);
}

}  // namespace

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
    const bool parts = size >= 1 && data[0] == '<';
    const bool xlsx = parts || (size >= 2 && data[0] == 'P' && data[1] == 'K');
    const QByteArray workbook = parts ? WorkbookOfParts(data, size) : QByteArray();
    const QString path =
        parts ? fuzz::InputFile(reinterpret_cast<const std::uint8_t*>(workbook.constData()), std::size_t(workbook.size()),
                                QStringLiteral(".xlsx"))
              : fuzz::InputFile(data, size, xlsx ? QStringLiteral(".xlsx") : QStringLiteral(".xls"));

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
