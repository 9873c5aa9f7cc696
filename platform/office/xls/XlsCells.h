// Old binary workbooks (.xls) read through FreeXL. Only the workbook reader program
// (OrmetaXls) links this: FreeXL is known to read past its buffers on crafted files, so
// the programs never run it in their own process (platform/office/Workbook.h).
#pragma once

#include "platform/office/Spreadsheet.h"

#include <QString>

#include <utility>
#include <vector>

namespace office {

// Every sheet's name and cells; an empty text, or why the file cannot be read.
QString ReadXlsSheets(const QString& FileName, std::vector<std::pair<QString, SheetCells>>& Sheets);

}  // namespace office
