// Hand-over of tables and documents to the desktop's office applications: the file is
// written by us (a spreadsheet workbook or an empty text document) into the hand-over
// folder and opened with the desktop's default application for its type.
#pragma once
#include "platform/office/Spreadsheet.h"
#include "platform/shell/Shell.h"

#include <QString>

namespace office {

enum class HandOver {
    Opened,         // written and handed to the default application
    WriteFailed,    // the file could not be written
    NoApplication,  // written, but no application opens this type
};

// Writes `cells` as a workbook named "<baseName>-<date>-<time>.xlsx" (a number added when
// that exists) and opens it. `writtenPath` gets the file's path when it was written. The
// desktop may find no application for the file only after Opened was returned: then
// `onLateFailure` is called from the event loop. On WriteFailed, `reason` (when given)
// says why.
HandOver OpenInSpreadsheet(const QString& baseName, const QString& sheetName,
                           const SheetCells& cells, QString* writtenPath = nullptr,
                           Shell::LateFailure onLateFailure = {}, QString* reason = nullptr);
// Writes a new empty text document and opens it.
HandOver OpenNewTextDocument(QString* writtenPath = nullptr, Shell::LateFailure onLateFailure = {},
                             QString* reason = nullptr);

// Folder of the handed-over files; by default "Ormeta-office" in the system's temporary
// folder. Set an empty text to go back to the default.
void SetHandOverFolder(const QString& folder);
QString HandOverFolder();

}  // namespace office
