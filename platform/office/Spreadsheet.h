// A worksheet of cell texts, written as an Office Open XML workbook (.xlsx) that every
// desktop spreadsheet opens, and read back from one. Also the empty word-processor
// document (.odt).
#pragma once
#include <QByteArray>
#include <QString>
#include <map>
#include <memory>
#include <memory_resource>
#include <utility>
#include <vector>

namespace office {

// Cell texts by (row, column), both from 1, as a spreadsheet numbers them.
class SheetCells {
public:
    using Map = std::pmr::map<std::pair<int, int>, QString>;
    SheetCells() = default;
    SheetCells(const SheetCells& other) { d_->cells.insert(other.d_->cells.begin(), other.d_->cells.end()); }
    SheetCells(SheetCells&& other) : d_(std::exchange(other.d_, std::make_unique<Store>())) {}
    SheetCells& operator=(const SheetCells& other)
    {
        if (this != &other) {
            d_->cells.clear();
            d_->cells.insert(other.d_->cells.begin(), other.d_->cells.end());
        }
        return *this;
    }
    SheetCells& operator=(SheetCells&& other)
    {
        if (this != &other)
            d_ = std::exchange(other.d_, std::make_unique<Store>());
        return *this;
    }

    void Set(int row, int col, const QString& text) { d_->cells[{row, col}] = text; }
    // A cell not there yet; false (and nothing changed) when it is. Cells added in
    // reading order (by row, then column) cost a constant time each.
    bool Add(int row, int col, QString text)
    {
        const auto size = d_->cells.size();
        d_->cells.emplace_hint(d_->cells.end(), std::pair{row, col}, std::move(text));
        return d_->cells.size() != size;
    }
    QString Get(int row, int col) const;
    bool Has(int row, int col) const { return d_->cells.count({row, col}) > 0; }
    int RowCount() const;  // the highest row used, 0 when empty
    const Map& Cells() const { return d_->cells; }

private:
    // The cells' nodes come from a pool of their own: a sheet of a million cells spent
    // most of its reading in the general allocator. The pool and the map go together.
    struct Store {
        std::pmr::unsynchronized_pool_resource pool;
        Map cells{&pool};
    };
    std::unique_ptr<Store> d_ = std::make_unique<Store>();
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
