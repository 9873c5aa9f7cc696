// Spreadsheet workbooks read for their cells: old binary workbooks (.xls, through FreeXL in
// the reader program OrmetaXls, a process of its own: FreeXL reads past its buffers on
// crafted files) and Office Open XML workbooks (.xlsx), told apart by their bytes. Sheets are found by
// name or by number (from 1); a range "B2:F6" comes back as rows of cell texts (numbers
// as their text with a decimal point, empty cells empty).
#pragma once

#include "platform/office/Spreadsheet.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace office {

using CellRows = std::vector<std::vector<QString>>;

class Workbook {
public:
    // An empty text, or why the file cannot be read. While the reader program reads an
    // .xls, the asking thread goes on handling its events, but not the user's input, under
    // a busy cursor.
    QString Open(const QString& FileName);
    QStringList SheetNames() const;
    // The sheet of that name (any case) or number; nullptr when there is none.
    const SheetCells* Sheet(const QString& NameOrNumber) const;

    // (row, column) from 1 of a cell reference such as "AB12"; false for anything else.
    static bool ParseCell(const QString& Reference, int& Row, int& Column);
    // The cells From..To (either corner first); false when a reference is invalid.
    static bool Range(const SheetCells& Sheet, const QString& From, const QString& To, CellRows& Rows);

private:
    std::vector<std::pair<QString, SheetCells>> sheets_;
};

// The reader program for .xls workbooks: OrmetaXls beside the running program, or the
// one set here (an empty text goes back to that). Empty when there is none.
void SetXlsReaderProgram(const QString& Path);
QString XlsReaderProgram();

// The reader program's answer: the sheets with their cells, or the reason a workbook
// cannot be read. Decoding refuses anything but a whole answer (a reader that ended
// half-way); with a reason, it returns false with the reason in *Error.
QByteArray EncodeSheets(const std::vector<std::pair<QString, SheetCells>>& Sheets, const QString& Error);
bool DecodeSheets(const QByteArray& Wire, std::vector<std::pair<QString, SheetCells>>& Sheets, QString* Error);

}  // namespace office
