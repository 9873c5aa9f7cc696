// The program's side of the workbook reader program: the answer OrmetaXls writes on its
// output, as the program decodes it. Anything but a whole answer is refused; an answer
// that is taken reads the same after it is written again, and its sheets are found by
// name and number as a workbook source finds them.
#include "FuzzSupport.h"

#include "platform/office/Workbook.h"

#include <QByteArray>

#include <cstdlib>

ORMETA_FUZZ_TARGET(fuzz::Start)
{
    const QByteArray wire = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    std::vector<std::pair<QString, office::SheetCells>> sheets;
    QString error;
    const bool whole = office::DecodeSheets(wire, sheets, &error);
    if (!whole) {
        if (!sheets.empty())
            std::abort();  // a refused answer gives no sheets
        return 0;
    }
    std::vector<std::pair<QString, office::SheetCells>> again;
    QString againError;
    if (!office::DecodeSheets(office::EncodeSheets(sheets, QString()), again, &againError) || again.size() != sheets.size())
        std::abort();
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        if (again[i].first != sheets[i].first || again[i].second.Cells() != sheets[i].second.Cells())
            std::abort();
        const office::SheetCells& cells = sheets[i].second;
        (void)cells.RowCount();
        // The first cells of the sheet, as a source of a few rows and columns reads them.
        office::CellRows rows;
        if (!office::Workbook::Range(cells, QStringLiteral("A1"), QStringLiteral("D8"), rows) || rows.size() != 8)
            std::abort();
    }
    return 0;
}
