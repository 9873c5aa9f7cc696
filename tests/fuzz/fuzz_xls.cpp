// Old binary workbooks (".xls") as the workbook reader program OrmetaXls reads them: every
// sheet and cell through FreeXL, then the answer it writes for the program, which the
// program must read back to the same sheets and cells.
#include "FuzzSupport.h"

#include "platform/office/Workbook.h"
#include "platform/office/xls/XlsCells.h"

#include <cstdlib>

ORMETA_FUZZ_TARGET(fuzz::Start)
{
    std::vector<std::pair<QString, office::SheetCells>> sheets;
    const QString error = office::ReadXlsSheets(fuzz::InputFile(data, size, QStringLiteral(".xls")), sheets);
    std::vector<std::pair<QString, office::SheetCells>> decoded;
    QString decodedError;
    const bool whole = office::DecodeSheets(office::EncodeSheets(sheets, error), decoded, &decodedError);
    // The answer carries the sheets, or the reason, unchanged.
    if (whole != error.isEmpty() || decodedError != error || (whole && decoded.size() != sheets.size()))
        std::abort();
    for (std::size_t i = 0; whole && i < sheets.size(); ++i)
        if (decoded[i].first != sheets[i].first || decoded[i].second.Cells() != sheets[i].second.Cells())
            std::abort();
    return 0;
}
