/*
 * Holds the data and behaviour of a text grid: cell texts, objects and colours, column widths and
 * row heights, the current cell, the selection, the scroll position and the editor state. Cells
 * lie row after row in a single vector that stays empty until a cell is first written, so reads
 * must cope with missing storage. Changes go into the fields first and then to the peer through
 * NotifyPeer, whose argument tells layout, cell, selection and repaint changes apart. User clicks
 * and SetCol or SetRow reach MoveTo, which asks OnSelectCell, scrolls the cell into view and
 * reports the click. Painting runs through DrawCell, which prepares colours before the default
 * drawing and OnDrawCell.
 */
#include "platform/ui/Grid.h"

#include "platform/ui/Peer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {
// A caller that has only one index to check passes 0 for the other, so a 0 in the message need not
// be part of the request. Because this cannot return, callers go straight on to use the index
// after their check.
[[noreturn]] void outOfRange(int col, int row)
{
    throw std::out_of_range("grid index out of range (" + std::to_string(col) + ", " +
                            std::to_string(row) + ")");
}
}  // namespace

TStringGrid::TStringGrid(TComponent* AOwner)
    : TWinControl(AOwner),
      options_(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect)
{
    SetColor(clWindow);
    // With no cells stored yet this takes the short path of resize: it gives the width and height
    // vectors their entries, which the geometry code indexes without checking.
    resize(colCount_, rowCount_);
    SetBounds(0, 0, 320, 120);
}

TStringGrid::~TStringGrid() = default;

// --- Structure

void TStringGrid::ensureCells()
{
    if (cells_.empty())
        cells_.resize(size_t(colCount_) * size_t(rowCount_));
}

// Both counts must be at least 1, because clampCurrent uses count - 1 as an upper limit.
// SetColCount and SetRowCount ensure this and lower the fixed counts beforehand.
void TStringGrid::resize(int cols, int rows)
{
    // Without stored cells there is nothing to move, and the grid stays unallocated at its new
    // size.
    if (cells_.empty()) {
        colCount_ = cols;
        rowCount_ = rows;
        colWidths_.resize(size_t(cols), defaultColWidth_);
        rowHeights_.resize(size_t(rows), defaultRowHeight_);
        clampCurrent();
        return;
    }
    // A cell's index depends on the column count, so a plain vector resize would mix up the rows.
    // Going from 5 to 3 columns, the cell at column 1, row 2 moves from 2*5+1 = 11 to 2*3+1 = 7.
    // colCount_ must keep its old value until the moves are done, as it is needed to find the
    // source.
    std::vector<Cell> cells(size_t(cols) * size_t(rows));
    const int keepCols = std::min(cols, colCount_);
    const int keepRows = std::min(rows, rowCount_);
    for (int r = 0; r < keepRows; ++r)
            for (int c = 0; c < keepCols; ++c)
                cells[size_t(r) * size_t(cols) + size_t(c)] =
                    std::move(cells_[size_t(r) * size_t(colCount_) + size_t(c)]);
    cells_ = std::move(cells);
    colCount_ = cols;
    rowCount_ = rows;
    // Remaining columns keep their own widths and added ones take the default. A column that is
    // cut off and added again later comes back with the default width.
    colWidths_.resize(size_t(cols), defaultColWidth_);
    rowHeights_.resize(size_t(rows), defaultRowHeight_);
    clampCurrent();
}

// Pulls the current cell, selection and scroll position back inside the grid after a change of
// size: with 10 rows cut to 4, current row 7 becomes 3. It fires no events.
void TStringGrid::clampCurrent()
{
    col_ = std::clamp(col_, 0, colCount_ - 1);
    row_ = std::clamp(row_, 0, rowCount_ - 1);
    auto clampRect = [this](TGridRect& g) {
        g.Left = std::clamp(g.Left, 0, colCount_ - 1);
        g.Right = std::clamp(g.Right, 0, colCount_ - 1);
        g.Top = std::clamp(g.Top, 0, rowCount_ - 1);
        g.Bottom = std::clamp(g.Bottom, 0, rowCount_ - 1);
    };
    clampRect(selection_);
    // The first scrolled row may not be a fixed one. The inner min keeps the lower limit from
    // passing the upper one, which std::clamp does not allow.
    topRow_ = std::clamp(topRow_, std::min(fixedRows_, rowCount_ - 1), rowCount_ - 1);
    leftCol_ = std::clamp(leftCol_, std::min(fixedCols_, colCount_ - 1), colCount_ - 1);
}

// A new count of fixed rows or columns starts the grid over at its first body cell, shown
// at the top left: a grid made with fewer fixed rows than the default shows its first row.
void TStringGrid::homeTopLeft()
{
    topRow_ = fixedRows_;
    leftCol_ = fixedCols_;
    row_ = fixedRows_;
    col_ = fixedCols_;
    selection_ = {col_, row_, col_, row_};
    clampCurrent();
}

void TStringGrid::SetColCount(int n)
{
    n = std::max(1, n);
    if (n == colCount_)
        return;
    // At least one body column must remain: a grid with 2 fixed columns cut to 2 columns keeps 1
    // fixed, and one cut to a single column keeps none. This comes before resize because
    // clampCurrent reads the fixed count.
    if (fixedCols_ >= n)
        fixedCols_ = n - 1;
    resize(n, rowCount_);
    NotifyPeer(TPeerProp::Layout);
}

void TStringGrid::SetRowCount(int n)
{
    n = std::max(1, n);
    if (n == rowCount_)
        return;
    if (fixedRows_ >= n)
        fixedRows_ = n - 1;
    resize(colCount_, n);
    NotifyPeer(TPeerProp::Layout);
}

void TStringGrid::SetFixedCols(int n)
{
    // Unlike SetColCount, which adjusts its argument, this refuses a count that would leave no
    // body column.
    if (n < 0 || n >= colCount_)
        throw std::invalid_argument("fixed column count must be less than column count");
    if (n == fixedCols_)
        return;
    fixedCols_ = n;
    homeTopLeft();
    NotifyPeer(TPeerProp::Layout);
}

void TStringGrid::SetFixedRows(int n)
{
    if (n < 0 || n >= rowCount_)
        throw std::invalid_argument("fixed row count must be less than row count");
    if (n == fixedRows_)
        return;
    fixedRows_ = n;
    homeTopLeft();
    NotifyPeer(TPeerProp::Layout);
}

void TStringGrid::SetFixedColor(TColor c)
{
    if (c == fixedColor_)
        return;
    fixedColor_ = c;
    NotifyPeer(TPeerProp::Repaint);
}

// Overwrites the widths of all columns, including those set one by one. There is no early return
// for an unchanged default, since single columns may still differ from it.
void TStringGrid::SetDefaultColWidth(int w)
{
    w = std::max(0, w);
    defaultColWidth_ = w;
    std::fill(colWidths_.begin(), colWidths_.end(), w);
    NotifyPeer(TPeerProp::Layout);
}

void TStringGrid::SetDefaultRowHeight(int h)
{
    h = std::max(0, h);
    defaultRowHeight_ = h;
    std::fill(rowHeights_.begin(), rowHeights_.end(), h);
    NotifyPeer(TPeerProp::Layout);
}

int TStringGrid::ColWidths(int col) const
{
    if (col < 0 || col >= colCount_)
        outOfRange(col, 0);
    return colWidths_[size_t(col)];
}

void TStringGrid::SetColWidths(int col, int w)
{
    if (col < 0 || col >= colCount_)
        outOfRange(col, 0);
    w = std::max(0, w);
    if (colWidths_[size_t(col)] == w)
        return;
    colWidths_[size_t(col)] = w;
    NotifyPeer(TPeerProp::Layout);
}

int TStringGrid::RowHeights(int row) const
{
    if (row < 0 || row >= rowCount_)
        outOfRange(0, row);
    return rowHeights_[size_t(row)];
}

void TStringGrid::SetRowHeights(int row, int h)
{
    if (row < 0 || row >= rowCount_)
        outOfRange(0, row);
    h = std::max(0, h);
    if (rowHeights_[size_t(row)] == h)
        return;
    rowHeights_[size_t(row)] = h;
    NotifyPeer(TPeerProp::Layout);
}

void TStringGrid::SetGridLineWidth(int w)
{
    w = std::max(0, w);
    if (w == gridLineWidth_)
        return;
    gridLineWidth_ = w;
    NotifyPeer(TPeerProp::Layout);
}

void TStringGrid::SetOptions(TGridOptions o)
{
    if (o == options_)
        return;
    options_ = o;
    // The editor cannot stay open under options for which CanEditCell refuses every cell.
    if (!HasOption(goEditing) || HasOption(goRowSelect))
        editorMode_ = false;
    NotifyPeer(TPeerProp::Layout);
}

// --- Cells

TStringGrid::Cell* TStringGrid::cellAt(int col, int row)
{
    if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_)
        return nullptr;
    // Even a lookup through this overload allocates the storage. The pointer returned is good only
    // until the next change of the column or row count, which replaces the vector.
    ensureCells();
    return &cells_[size_t(row) * size_t(colCount_) + size_t(col)];
}

// Reading never allocates: null means either outside the grid or nothing stored yet, and the
// callers answer both with an empty value.
const TStringGrid::Cell* TStringGrid::cellAt(int col, int row) const
{
    if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_ || cells_.empty())
        return nullptr;
    return &cells_[size_t(row) * size_t(colCount_) + size_t(col)];
}

// The way in for writes to a single cell: a bad index throws, whereas reads such as StoredCell and
// Objects quietly return an empty value.
TStringGrid::Cell& TStringGrid::checkedCell(int col, int row)
{
    Cell* c = cellAt(col, row);
    if (!c)
        outOfRange(col, row);
    return *c;
}

QString TStringGrid::StoredCell(int col, int row) const
{
    const Cell* c = cellAt(col, row);
    return c ? c->text : QString();
}

void TStringGrid::SetCells(int col, int row, const QString& text)
{
    Cell& c = checkedCell(col, row);
    if (c.text == text)
        return;
    c.text = text;
    NotifyPeer(TPeerProp::Cell, col, row);
}

TObject* TStringGrid::Objects(int col, int row) const
{
    const Cell* c = cellAt(col, row);
    return c ? c->object : nullptr;
}

void TStringGrid::SetObjects(int col, int row, TObject* object) { checkedCell(col, row).object = object; }

QStringList TStringGrid::Cols(int col) const
{
    QStringList list;
    if (col < 0 || col >= colCount_)
        return list;
    for (int r = 0; r < rowCount_; ++r)
        list << Cells(col, r);
    return list;
}

QStringList TStringGrid::Rows(int row) const
{
    QStringList list;
    if (row < 0 || row >= rowCount_)
        return list;
    for (int c = 0; c < colCount_; ++c)
        list << Cells(c, row);
    return list;
}

void TStringGrid::SetCols(int col, const QStringList& texts)
{
    if (col < 0 || col >= colCount_)
        outOfRange(col, 0);
    // Surplus texts are dropped, and cells beyond the end of a short list keep their text: 2 texts
    // for a column of 5 rows leave rows 2 to 4 alone.
    const int n = std::min(int(texts.size()), rowCount_);
    for (int r = 0; r < n; ++r)
        cellAt(col, r)->text = texts[r];
    // One notice with -1, -1 stands for the whole change instead of one notice per cell.
    NotifyPeer(TPeerProp::Cell, -1, -1);
}

void TStringGrid::SetRows(int row, const QStringList& texts)
{
    if (row < 0 || row >= rowCount_)
        outOfRange(0, row);
    const int n = std::min(int(texts.size()), colCount_);
    for (int c = 0; c < n; ++c)
        cellAt(c, row)->text = texts[c];
    NotifyPeer(TPeerProp::Cell, -1, -1);
}

void TStringGrid::ClearRow(int row)
{
    if (row < 0 || row >= rowCount_)
        outOfRange(0, row);
    // Only the text goes; the cells' objects and colours stay.
    for (int c = 0; c < colCount_; ++c)
        cellAt(c, row)->text.clear();
    NotifyPeer(TPeerProp::Cell, -1, -1);
}

void TStringGrid::ClearCol(int col)
{
    if (col < 0 || col >= colCount_)
        outOfRange(col, 0);
    for (int r = 0; r < rowCount_; ++r)
        cellAt(col, r)->text.clear();
    NotifyPeer(TPeerProp::Cell, -1, -1);
}

void TStringGrid::ClearCells()
{
    for (Cell& c : cells_)
        c.text.clear();
    NotifyPeer(TPeerProp::Cell, -1, -1);
}

TCellColors TStringGrid::CellColors(int col, int row) const
{
    const Cell* c = cellAt(col, row);
    return c ? c->colors : TCellColors{};
}

void TStringGrid::SetCellColors(int col, int row, TColor background, TColor foreground)
{
    Cell& c = checkedCell(col, row);
    if (c.colors.Background == background && c.colors.Foreground == foreground)
        return;
    c.colors = {background, foreground};
    NotifyPeer(TPeerProp::Cell, col, row);
}

void TStringGrid::ClearCellColors()
{
    for (Cell& c : cells_)
        c.colors = {};
    NotifyPeer(TPeerProp::Cell, -1, -1);
}

// --- Current cell

bool TStringGrid::selectCell(int col, int row)
{
    // Stays true without a handler, so only OnSelectCell can refuse a cell.
    bool canSelect = true;
    if (OnSelectCell)
        OnSelectCell(this, col, row, canSelect);
    return canSelect;
}

// Returns whether the cell was accepted. A bad index throws before any handler runs; a refusal
// leaves position, selection and editor as they were but still counts as a click.
bool TStringGrid::MoveTo(int col, int row)
{
    if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_)
        outOfRange(col, row);
    const bool moved = selectCell(col, row);
    if (moved) {
        // In row selection the current column is the first body column, whichever column was asked
        // for.
        col_ = HasOption(goRowSelect) ? std::min(fixedCols_, colCount_ - 1) : col;
        row_ = row;
        selection_ = {col_, row_, col_, row_};
        if (!HasOption(goAlwaysShowEditor))
            editorMode_ = false;
        // Keep the current cell in view.
        if (row_ >= fixedRows_ && row_ < topRow_)
            topRow_ = row_;
        // Scrolls one row at a time because heights differ and the visible count changes with
        // topRow_. With 1 fixed row, topRow_ 1 and 4 equal rows visible, a move to row 6 stops at
        // topRow_ 3, showing rows 3 to 6. The max with 1 lets the loop end at the target row when
        // not even one row fits.
        while (row_ >= fixedRows_ && row_ >= topRow_ + std::max(1, VisibleRowCount()) &&
               topRow_ < rowCount_ - 1)
            ++topRow_;
        if (col_ >= fixedCols_ && col_ < leftCol_)
            leftCol_ = col_;
        while (col_ >= fixedCols_ && col_ >= leftCol_ + std::max(1, VisibleColCount()) &&
               leftCol_ < colCount_ - 1)
            ++leftCol_;
        // Sent once the cell, selection and scroll position are all final, so that whoever reads
        // them now sees a consistent state.
        NotifyPeer(TPeerProp::Selection);
        CurrentChanged();
    }
    // The toolkit's grids report the click even when the cell refused the focus.
    TControl::Click();
    return moved;
}

bool TStringGrid::SetCol(int col)
{
    // Staying in the same column succeeds without asking OnSelectCell and without a click.
    if (col == col_)
        return true;
    return MoveTo(col, row_);
}

bool TStringGrid::SetRow(int row)
{
    if (row == row_)
        return true;
    return MoveTo(col_, row);
}

TGridRect TStringGrid::Selection() const
{
    // Whole rows: those of the selection set last (a click selects its one row).
    if (HasOption(goRowSelect))
        return {std::min(fixedCols_, colCount_ - 1), selection_.Top, colCount_ - 1, selection_.Bottom};
    return selection_;
}

// The corners may come in any order: (4, 5) to (2, 1) is stored as columns 2 to 4 and rows 1 to 5,
// and (2, 1) becomes the current cell. Unlike MoveTo it does not ask OnSelectCell, scroll or
// report a click.
void TStringGrid::SetSelection(const TGridRect& r)
{
    TGridRect g{std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
                std::max(r.Top, r.Bottom)};
    if (g.Left < 0 || g.Top < 0 || g.Right >= colCount_ || g.Bottom >= rowCount_)
        outOfRange(g.Right, g.Bottom);
    selection_ = g;
    col_ = g.Left;
    row_ = g.Top;
    NotifyPeer(TPeerProp::Selection);
    CurrentChanged();
}

void TStringGrid::SetTopRow(int r)
{
    // An out-of-range row is moved to the nearest allowed one rather than refused, and fixed rows
    // cannot become the first scrolled row.
    r = std::clamp(r, std::min(fixedRows_, rowCount_ - 1), rowCount_ - 1);
    if (r == topRow_)
        return;
    topRow_ = r;
    NotifyPeer(TPeerProp::Selection);
    if (OnTopLeftChanged)
        OnTopLeftChanged(this);
}

void TStringGrid::SetLeftCol(int c)
{
    c = std::clamp(c, std::min(fixedCols_, colCount_ - 1), colCount_ - 1);
    if (c == leftCol_)
        return;
    leftCol_ = c;
    NotifyPeer(TPeerProp::Selection);
    if (OnTopLeftChanged)
        OnTopLeftChanged(this);
}

// Counts the body rows from topRow_ on that fit completely below the fixed rows, grid lines
// included. With a client height of 100, rows of 24, lines of 1 and one fixed row, the bottoms lie
// at 50, 75, 100 and 125, which gives 3. The result is 0 when no body row fits.
int TStringGrid::VisibleRowCount() const
{
    int y = 0;
    for (int r = 0; r < fixedRows_; ++r)
        y += rowHeights_[size_t(r)] + gridLineWidth_;
    int count = 0;
    for (int r = topRow_; r < rowCount_; ++r) {
        y += rowHeights_[size_t(r)] + gridLineWidth_;
        if (y > ClientHeight())
            break;
        ++count;
    }
    return count;
}

int TStringGrid::VisibleColCount() const
{
    int x = 0;
    for (int c = 0; c < fixedCols_; ++c)
        x += colWidths_[size_t(c)] + gridLineWidth_;
    int count = 0;
    for (int c = leftCol_; c < colCount_; ++c) {
        x += colWidths_[size_t(c)] + gridLineWidth_;
        if (x > ClientWidth())
            break;
        ++count;
    }
    return count;
}

// --- Geometry

TRect TStringGrid::CellRect(int col, int row) const
{
    if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_)
        return {};
    // A body cell scrolled away behind the fixed part has no place and yields an empty rectangle.
    // Cells beyond the right or bottom edge still get one, outside the client area.
    if ((col >= fixedCols_ && col < leftCol_) || (row >= fixedRows_ && row < topRow_))
        return {};
    // Adds up the fixed part and then the scrolled part from `first` to the index. With sizes of
    // 24, lines of 1, one fixed row and topRow_ 5, row 7 starts at 25 + 2*25 = 75. For a fixed
    // index the caller passes the index itself as `first`, which leaves the second loop empty.
    auto offset = [this](int index, int fixed, int first, const std::vector<int>& sizes) {
        int pos = 0;
        for (int i = 0; i < std::min(index, fixed); ++i)
            pos += sizes[size_t(i)] + gridLineWidth_;
        for (int i = first; i < index; ++i)
            pos += sizes[size_t(i)] + gridLineWidth_;
        return pos;
    };
    const int x = offset(col, fixedCols_, col < fixedCols_ ? col : leftCol_, colWidths_);
    const int y = offset(row, fixedRows_, row < fixedRows_ ? row : topRow_, rowHeights_);
    return Bounds(x, y, colWidths_[size_t(col)], rowHeights_[size_t(row)]);
}

bool TStringGrid::MouseToCell(int x, int y, int& col, int& row) const
{
    // Both results stay -1 unless column and row are both found.
    col = -1;
    row = -1;
    // Walks the same layout as CellRect in reverse. A grid line belongs to the cell before it:
    // with widths of 64, lines of 1, one fixed column and leftCol_ 3, x = 64 is still column 0 and
    // x = 70 is column 3. Past the last cell the result is -1.
    auto find = [this](int p, int count, int fixed, int first, const std::vector<int>& sizes) {
        int pos = 0;
        for (int i = 0; i < fixed; ++i) {
            const int next = pos + sizes[size_t(i)] + gridLineWidth_;
            if (p >= pos && p < next)
                return i;
            pos = next;
        }
        for (int i = first; i < count; ++i) {
            const int next = pos + sizes[size_t(i)] + gridLineWidth_;
            if (p >= pos && p < next)
                return i;
            pos = next;
        }
        return -1;
    };
    if (x < 0 || y < 0)
        return false;
    const int c = find(x, colCount_, fixedCols_, leftCol_, colWidths_);
    const int r = find(y, rowCount_, fixedRows_, topRow_, rowHeights_);
    if (c < 0 || r < 0)
        return false;
    col = c;
    row = r;
    return true;
}

// --- Editing

bool TStringGrid::CanEditCell(int col, int row) const
{
    // Row selection rules out editing even with goEditing set. The fixed counts are never
    // negative, so negative indexes fail here too.
    return HasOption(goEditing) && !HasOption(goRowSelect) && col >= fixedCols_ &&
           row >= fixedRows_ && col < colCount_ && row < rowCount_;
}

void TStringGrid::SetEditorMode(bool on)
{
    // A request to open the editor on a cell that cannot be edited is ignored; closing it is
    // possible at any time.
    if (on && !CanEditCell(col_, row_))
        return;
    if (on == editorMode_)
        return;
    editorMode_ = on;
    editorTextKept_ = true;
    NotifyPeer(TPeerProp::Selection);
    EditorModeChanged();
}

void TStringGrid::CancelEditor()
{
    if (!editorMode_)
        return;
    editorMode_ = false;
    // The flag is false only while NotifyPeer runs, which lets code called from there tell a
    // cancelled edit from a normal close through SetEditorMode. It must be true again before
    // EditorModeChanged.
    editorTextKept_ = false;
    NotifyPeer(TPeerProp::Selection);
    editorTextKept_ = true;
    EditorModeChanged();
}

bool TStringGrid::EditCell(int col, int row, const QString& text)
{
    if (!CanEditCell(col, row))
        return false;
    // The text is stored before OnSetEditText fires, so the handler runs after the store.
    StoreEditText(col, row, text);
    if (OnSetEditText)
        OnSetEditText(this, col, row, text);
    return true;
}

QString TStringGrid::EditText(int col, int row)
{
    // Works on a copy: a handler can give the editor a different text without changing the cell.
    QString value = Cells(col, row);
    if (OnGetEditText)
        OnGetEditText(this, col, row, value);
    return value;
}

// --- User actions

bool TStringGrid::ClickCell(int col, int row)
{
    // Clicks on fixed cells or outside the grid end here, so they neither throw in MoveTo nor
    // report a click.
    if (col < fixedCols_ || row < fixedRows_ || col >= colCount_ || row >= rowCount_)
        return false;
    return MoveTo(col, row);
}

void TStringGrid::DblClickCell(int col, int row)
{
    // The double click is reported even if the cell refused the selection or is a fixed one.
    ClickCell(col, row);
    DblClick();
}

void TStringGrid::ResizeColByUser(int col, int width) { SetColWidths(col, width); }

void TStringGrid::FitColWidthToText(int col, int minWidth)
{
    if (col < 0 || col >= colCount_)
        return;
    // The cell's text starts a few pixels in and must not touch the grid line.
    constexpr int margin = 8;
    // The widest text of all rows, fixed ones included, sets the width, which can also shrink the
    // column. With minWidth 50 and texts 40 and 75 pixels wide the result is 83.
    int width = minWidth;
    for (int row = 0; row < rowCount_; ++row)
        width = std::max(width, TextWidthOf(Font(), Cells(col, row)) + margin);
    SetColWidths(col, width);
}

void TStringGrid::ResizeRowByUser(int row, int height) { SetRowHeights(row, height); }

// --- Painting

TGridDrawState TStringGrid::CellState(int col, int row) const
{
    // Fixed cells are never marked as selected or focused, even inside the selection.
    if (col < fixedCols_ || row < fixedRows_)
        return gdFixed;
    TGridDrawState state = 0;
    const bool current = col == col_ && row == row_;
    const bool focused = current && Focused();
    const TGridRect s = Selection();
    const bool inSelection = col >= s.Left && col <= s.Right && row >= s.Top && row <= s.Bottom;
    // The focused current cell is left out of the highlight unless rows are selected or
    // goDrawFocusSelected is set. Once the grid loses the focus, that cell is highlighted like the
    // rest of the selection.
    if (inSelection && (HasOption(goRowSelect) || HasOption(goDrawFocusSelected) || !focused))
        state |= gdSelected;
    if (focused)
        state |= gdFocused;
    return state;
}

void TStringGrid::DrawCell(TControlCanvas* canvas, int col, int row, const TRect& rect,
                           TGridDrawState state)
{
    paintCanvas_ = canvas;
    // Set afresh for each cell, so that a font colour given to the previous cell does not carry
    // over.
    canvas->Font = Font();
    const TCellColors own = CellColors(col, row);
    TColor background = (state & gdFixed) ? fixedColor_ : Color();
    // The highlight wins over a cell's own colours, which return once it is no longer selected.
    if (state & gdSelected) {
        background = clHighlight;
        canvas->Font.Color = clHighlightText;
    } else {
        if (own.Background != clNone)
            background = own.Background;
        if (own.Foreground != clNone)
            canvas->Font.Color = own.Foreground;
    }
    canvas->Brush.Color = background;
    // With default drawing off the cell is left to OnDrawCell, which still finds the font and
    // brush prepared. With it on, the handler draws over the finished cell.
    if (defaultDrawing_)
        DrawCellContents(canvas, col, row, rect, state);
    if (OnDrawCell)
        OnDrawCell(this, canvas, col, row, rect, state);
    paintCanvas_ = nullptr;
}

void TStringGrid::DrawCellContents(TControlCanvas* canvas, int col, int row, const TRect& rect, TGridDrawState)
{
    // Relies on the brush and font DrawCell has just set; the fill has to come first or it would
    // cover the text.
    canvas->FillRect(rect);
    canvas->TextRect(rect, rect.Left + 2, rect.Top + 2, Cells(col, row));
}
