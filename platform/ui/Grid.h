// A grid of text cells with fixed header rows/columns, a current cell, per-cell colours
// and in-place editing.
//
// Changing Row/Col (programmatically or by the user) asks OnSelectCell first and, when
// allowed, moves and fires OnClick, as the toolkit's grids do. Editing a cell in place
// stores the text and fires OnSetEditText.
//
// A grid that shows data held elsewhere overrides CellText (and StoreEditText) so that
// nothing is copied into cells: cell storage is only made when a cell is written.
#pragma once
#include "platform/ui/Control.h"

#include <QStringList>

using TGridOptions = unsigned;
constexpr TGridOptions goFixedVertLine = 1u << 0;
constexpr TGridOptions goFixedHorzLine = 1u << 1;
constexpr TGridOptions goVertLine = 1u << 2;
constexpr TGridOptions goHorzLine = 1u << 3;
constexpr TGridOptions goRangeSelect = 1u << 4;
constexpr TGridOptions goDrawFocusSelected = 1u << 5;
constexpr TGridOptions goRowSizing = 1u << 6;
constexpr TGridOptions goColSizing = 1u << 7;
constexpr TGridOptions goRowMoving = 1u << 8;
constexpr TGridOptions goColMoving = 1u << 9;
constexpr TGridOptions goEditing = 1u << 10;
constexpr TGridOptions goTabs = 1u << 11;
constexpr TGridOptions goRowSelect = 1u << 12;
constexpr TGridOptions goAlwaysShowEditor = 1u << 13;
constexpr TGridOptions goThumbTracking = 1u << 14;

using TGridDrawState = unsigned;
constexpr TGridDrawState gdSelected = 1u << 0;
constexpr TGridDrawState gdFocused = 1u << 1;
constexpr TGridDrawState gdFixed = 1u << 2;

struct TGridRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    friend bool operator==(const TGridRect&, const TGridRect&) = default;
};

struct TCellColors {
    TColor Background = clNone;  // clNone: the grid's own colour
    TColor Foreground = clNone;  // clNone: the grid's font colour
};

using TSelectCellEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;
using TDrawCellEvent = std::function<void(TObject* Sender, TControlCanvas* Canvas, int ACol,
                                          int ARow, TRect Rect, TGridDrawState State)>;
using TSetEditEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, const QString& Value)>;
using TGetEditEvent = std::function<void(TObject* Sender, int ACol, int ARow, QString& Value)>;

class TStringGrid : public TWinControl {
public:
    explicit TStringGrid(TComponent* AOwner = nullptr);
    ~TStringGrid() override;

    // --- Structure
    int ColCount() const { return colCount_; }
    int RowCount() const { return rowCount_; }
    // Cells inside the new size keep their texts; new cells are empty.
    void SetColCount(int n);
    void SetRowCount(int n);
    int FixedCols() const { return fixedCols_; }
    int FixedRows() const { return fixedRows_; }
    // Must stay below the column/row count (else std::invalid_argument).
    void SetFixedCols(int n);
    void SetFixedRows(int n);
    TColor FixedColor() const { return fixedColor_; }
    void SetFixedColor(TColor c);

    int DefaultColWidth() const { return defaultColWidth_; }
    void SetDefaultColWidth(int w);  // resets every column width
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void SetDefaultRowHeight(int h);  // resets every row height
    int ColWidths(int col) const;
    void SetColWidths(int col, int w);
    // Makes column `col` as wide as its widest cell text in the grid's font, and at least
    // `minWidth`, so that no text of it is cut.
    void FitColWidthToText(int col, int minWidth = 0);
    int RowHeights(int row) const;
    void SetRowHeights(int row, int h);
    int GridLineWidth() const { return gridLineWidth_; }
    void SetGridLineWidth(int w);

    TGridOptions Options() const { return options_; }
    void SetOptions(TGridOptions o);
    bool HasOption(TGridOptions o) const { return (options_ & o) != 0; }
    bool DefaultDrawing() const { return defaultDrawing_; }
    void SetDefaultDrawing(bool d) { defaultDrawing_ = d; }

    // --- Cells (outside the grid: reading gives "", writing throws std::out_of_range)
    // The shown text: CellText's.
    QString Cells(int col, int row) const { return CellText(col, row); }
    // The stored text (what SetCells wrote).
    QString StoredCell(int col, int row) const;
    void SetCells(int col, int row, const QString& text);
    TObject* Objects(int col, int row) const;
    void SetObjects(int col, int row, TObject* object);
    QStringList Cols(int col) const;  // the column's cells, row 0 first
    QStringList Rows(int row) const;  // the row's cells, column 0 first
    // Writes the texts from cell 0 on; cells past the list's end are left as they were.
    void SetCols(int col, const QStringList& texts);
    void SetRows(int row, const QStringList& texts);
    void ClearRow(int row);
    void ClearCol(int col);
    void ClearCells();  // every cell, fixed ones included

    // Per-cell colour override the program sets (drawn by the default drawing).
    TCellColors CellColors(int col, int row) const;
    void SetCellColors(int col, int row, TColor background, TColor foreground = clNone);
    void ClearCellColors();

    // --- Current cell and selection
    int Col() const { return col_; }
    int Row() const { return row_; }
    // Asks OnSelectCell; when allowed, moves and fires OnClick. Returns whether it moved.
    bool SetCol(int col);
    bool SetRow(int row);
    bool MoveTo(int col, int row);
    TGridRect Selection() const;
    void SetSelection(const TGridRect& r);
    int TopRow() const { return topRow_; }
    void SetTopRow(int r);
    int LeftCol() const { return leftCol_; }
    void SetLeftCol(int c);
    int VisibleRowCount() const;
    int VisibleColCount() const;

    // --- Geometry (pixels relative to the grid)
    TRect CellRect(int col, int row) const;  // empty when scrolled out of view
    // The cell under a point; false (and -1, -1) outside the cells.
    bool MouseToCell(int x, int y, int& col, int& row) const;

    // --- Editing
    bool EditorMode() const { return editorMode_; }
    // Opens the in-place editor on the current cell, or closes it: what was typed into it
    // is stored first, as Enter does.
    void SetEditorMode(bool on);
    // Closes the in-place editor and drops what was typed into it, as Escape does.
    void CancelEditor();
    // While the editor closes: whether its text is stored (not when cancelled).
    bool EditorTextKept() const { return editorTextKept_; }
    virtual bool CanEditCell(int col, int row) const;
    // A finished in-place edit: needs goEditing and a non-fixed cell; stores the text
    // (StoreEditText) and fires OnSetEditText once. Returns false (nothing changed) when
    // not editable.
    bool EditCell(int col, int row, const QString& text);
    // The text the in-place editor starts with (OnGetEditText may change it).
    QString EditText(int col, int row);

    // --- User actions (from the peer or a test)
    // A click on a cell: selects it (OnSelectCell may veto), fires OnClick.
    virtual bool ClickCell(int col, int row);
    // A double click: the cell is selected first, then OnDblClick fires.
    virtual void DblClickCell(int col, int row);
    // The mouse cursor over a cell; crDefault leaves the grid's own.
    virtual TCursor CellCursor(int col, int row) const
    {
        (void)col;
        (void)row;
        return crDefault;
    }
    // The user resized a column/row with the mouse.
    void ResizeColByUser(int col, int width);
    void ResizeRowByUser(int row, int height);

    // Paints one cell: the default drawing (background, text 2 px in), then OnDrawCell.
    void DrawCell(TControlCanvas* canvas, int col, int row, const TRect& rect,
                  TGridDrawState state);
    TGridDrawState CellState(int col, int row) const;
    // The canvas valid during OnDrawCell (nullptr outside painting).
    TControlCanvas* Canvas() const { return paintCanvas_; }

    TSelectCellEvent OnSelectCell;
    TDrawCellEvent OnDrawCell;
    TSetEditEvent OnSetEditText;
    TGetEditEvent OnGetEditText;
    TNotifyEvent OnTopLeftChanged;
    std::function<void(TObject* Sender, int FromIndex, int ToIndex)> OnColumnMoved;
    std::function<void(TObject* Sender, int FromIndex, int ToIndex)> OnRowMoved;

protected:
    // The text of a cell; the stored one unless a subclass answers from its own data.
    virtual QString CellText(int col, int row) const { return StoredCell(col, row); }
    // Where a finished edit goes; the cell's storage unless a subclass keeps it itself.
    virtual void StoreEditText(int col, int row, const QString& text) { SetCells(col, row, text); }
    // The current cell moved, or the in-place editor was opened or closed.
    virtual void CurrentChanged() {}
    virtual void EditorModeChanged() {}
    // The default drawing of a cell on a canvas set up with its colours and font.
    virtual void DrawCellContents(TControlCanvas* canvas, int col, int row, const TRect& rect,
                                  TGridDrawState state);

private:
    struct Cell {
        QString text;
        TObject* object = nullptr;
        TCellColors colors;
    };
    Cell* cellAt(int col, int row);
    const Cell* cellAt(int col, int row) const;
    Cell& checkedCell(int col, int row);
    void ensureCells();
    void resize(int cols, int rows);
    bool selectCell(int col, int row);
    void clampCurrent();
    void homeTopLeft();

    int colCount_ = 5, rowCount_ = 5;
    int fixedCols_ = 1, fixedRows_ = 1;
    TColor fixedColor_ = clBtnFace;
    int defaultColWidth_ = 64, defaultRowHeight_ = 24;
    int gridLineWidth_ = 1;
    std::vector<int> colWidths_, rowHeights_;
    std::vector<Cell> cells_;  // row-major, rowCount_ x colCount_; empty until written
    TGridOptions options_;
    bool defaultDrawing_ = true;
    int col_ = 1, row_ = 1;
    TGridRect selection_{1, 1, 1, 1};
    int topRow_ = 1, leftCol_ = 1;
    bool editorMode_ = false;
    bool editorTextKept_ = true;
    TControlCanvas* paintCanvas_ = nullptr;
};
