// A worksheet of cell texts, written as an Office Open XML workbook (.xlsx) that every
// desktop spreadsheet opens, and read back from one. Also the empty word-processor
// document (.odt).
#pragma once
#include <QByteArray>
#include <QString>
#include <map>
#include <utility>
#include <vector>

namespace office {

// Cell texts by (row, column), both from 1, as a spreadsheet numbers them.
class SheetCells {
public:
    void Set(int row, int col, const QString& text) { cells_[{row, col}] = text; }
    // A cell not there yet; false (and nothing changed) when it is. Cells added in
    // reading order (by row, then column) cost a constant time each.
    bool Add(int row, int col, QString text)
    {
        const auto size = cells_.size();
        cells_.emplace_hint(cells_.end(), std::pair{row, col}, std::move(text));
        return cells_.size() != size;
    }
    QString Get(int row, int col) const;
    bool Has(int row, int col) const { return cells_.count({row, col}) > 0; }
    int RowCount() const;  // the highest row used, 0 when empty
    const std::map<std::pair<int, int>, QString>& Cells() const { return cells_; }

private:
    std::map<std::pair<int, int>, QString> cells_;
};

// "A1" style reference of (row, column); columns past Z go on AA, AB, …
QString CellReference(int row, int col);

// The workbook with one worksheet named `sheetName`. A text that is a plain decimal
// number (optional sign, digits, optional point and exponent, blanks around) becomes a
// number cell holding exactly that text; every other text a string cell.
QByteArray XlsxWorkbook(const QString& sheetName, const SheetCells& cells);

// The cells of the first worksheet of an .xlsx written by us or by a spreadsheet program
// (shared or inline strings, number cells as their stored text). False when the data is
// not such a workbook.
bool ReadXlsxCells(const QByteArray& workbook, SheetCells& cells, QString* sheetName = nullptr);

// Every worksheet's name and cells, in workbook order. False when the data is not such a
// workbook (a damaged archive, a part missing or not well-formed), a sheet cannot be read,
// or the workbook holds more than its sheets can (more cells, longer texts, deeper
// nesting) or than reading it may cost; then *why, when given, says which.
bool ReadXlsxSheets(const QByteArray& workbook, std::vector<std::pair<QString, SheetCells>>& sheets,
                    QString* why = nullptr);

// An empty OpenDocument text document.
QByteArray EmptyTextDocument();

}  // namespace office
