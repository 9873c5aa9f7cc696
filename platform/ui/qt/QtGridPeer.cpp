// The string grid's peer: a table view over a model that reads the grid directly, so the
// cells are never copied; every cell is painted by the grid's own drawing (colours and
// owner draw included). The view's current cell follows the grid's Row/Col, and the
// grid decides (OnSelectCell) whether a click or a cursor key may move it. The view's
// in-place editor follows the grid's EditorMode both ways.
// The fixed rows and columns never scroll: the view itself never scrolls, the body rows
// above TopRow and columns left of LeftCol are hidden, and the scroll bars set TopRow and
// LeftCol.
#include "platform/ui/qt/QtPeer.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>

namespace qtpeers {
namespace {

class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(TStringGrid* g) : grid_(g) {}
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : cols_; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DisplayRole)
            return grid_->Cells(index.column(), index.row());
        if (role == Qt::EditRole)
            return grid_->EditText(index.column(), index.row());
        return {};
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole)
            return false;
        return grid_->EditCell(index.column(), index.row(), value.toString());
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (grid_->CanEditCell(index.column(), index.row()))
            f |= Qt::ItemIsEditable;
        return f;
    }
    // Structure changed: the view asks again for everything.
    void resetShape()
    {
        beginResetModel();
        rows_ = grid_->RowCount();
        cols_ = grid_->ColCount();
        endResetModel();
    }
    bool shapeChanged() const { return rows_ != grid_->RowCount() || cols_ != grid_->ColCount(); }
    void cellChanged(int col, int row)
    {
        if (rows_ == 0 || cols_ == 0)
            return;
        if (col < 0 || row < 0) {
            emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
            return;
        }
        if (col < cols_ && row < rows_)
            emit dataChanged(index(row, col), index(row, col));
    }

private:
    TStringGrid* grid_;
    int rows_ = 0;
    int cols_ = 0;
};

class GridView : public QTableView {
public:
    explicit GridView(TStringGrid* g) : grid_(g) {}
    // The scroll bars moved: the grid's TopRow/LeftCol follow them.
    std::function<void()> onScrolled;

    // The scroll bars over the body rows and columns, at the grid's TopRow and LeftCol.
    void updateBars()
    {
        setBar(verticalScrollBar(), lastTop(), grid_->FixedRows(), grid_->TopRow(),
               grid_->VisibleRowCount());
        setBar(horizontalScrollBar(), lastLeft(), grid_->FixedCols(), grid_->LeftCol(),
               grid_->VisibleColCount());
    }

    // Closes the editor open on a cell: what was typed into it is stored first, or dropped.
    void finishEditor(QWidget* editor, const QPersistentModelIndex& cell, bool keepText)
    {
        if (keepText)
            commitData(editor);
        // Storing may have rebuilt the table, and closed the editor with it.
        if (cell.isValid() && indexWidget(cell) == editor)
            closeEditor(editor, QAbstractItemDelegate::NoHint);
    }

protected:
    // No jump to a cell by typing its first letters: typed keys belong to the grid's handlers.
    void keyboardSearch(const QString&) override {}

    // The grid keeps its current cell in view itself (TopRow/LeftCol).
    void scrollTo(const QModelIndex&, ScrollHint) override {}

    void scrollContentsBy(int, int) override
    {
        if (!quiet_ && onScrolled)
            onScrolled();
    }

    void updateGeometries() override
    {
        // The view's own ranges count the shown rows only; clamping to them is no scroll.
        quiet_ = true;
        QTableView::updateGeometries();
        quiet_ = false;
        updateBars();
    }

    // Steps over the hidden rows/columns as if they showed: the current cell never lands on
    // a fixed cell just because the body rows above it are scrolled away.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        const QModelIndex current = currentIndex();
        if (!current.isValid())
            return QTableView::moveCursor(action, modifiers);
        int row = current.row();
        int col = current.column();
        switch (action) {
        case MoveUp:
            row = std::max(std::min(grid_->FixedRows(), row), row - 1);
            break;
        case MoveDown:
            row = std::min(grid_->RowCount() - 1, row + 1);
            break;
        case MoveLeft:
            col = std::max(std::min(grid_->FixedCols(), col), col - 1);
            break;
        case MoveRight:
            col = std::min(grid_->ColCount() - 1, col + 1);
            break;
        case MovePageUp:
            row = std::max(std::min(grid_->FixedRows(), row), row - std::max(1, grid_->VisibleRowCount()));
            break;
        case MovePageDown:
            row = std::min(grid_->RowCount() - 1, row + std::max(1, grid_->VisibleRowCount()));
            break;
        default:
            return QTableView::moveCursor(action, modifiers);
        }
        return model()->index(row, col);
    }

private:
    // The first body row (column) from which the rest fits: the scroll bar's end.
    int lastTop() const
    {
        return lastStart(grid_->RowCount(), grid_->FixedRows(), viewport()->height(),
                         [this](int r) { return grid_->RowHeights(r); });
    }
    int lastLeft() const
    {
        return lastStart(grid_->ColCount(), grid_->FixedCols(), viewport()->width(),
                         [this](int c) { return grid_->ColWidths(c); });
    }
    // Of `count` lines, `fixed` of them first: the first body line from which the rest
    // fits with the fixed ones in `extent`.
    template <typename Size>
    static int lastStart(int count, int fixed, int extent, Size size)
    {
        int used = 0;
        for (int i = 0; i < fixed; ++i)
            used += size(i);
        int start = count;
        while (start > fixed && used + size(start - 1) <= extent) {
            --start;
            used += size(start);
        }
        return std::min(start, count - 1);
    }
    void setBar(QScrollBar* bar, int last, int fixed, int first, int page)
    {
        // Set quietly: only the user's moves of a bar scroll the grid.
        quiet_ = true;
        bar->setRange(0, std::max(0, last - fixed));
        bar->setPageStep(std::max(1, page));
        bar->setSingleStep(1);
        bar->setValue(std::max(0, first - fixed));
        quiet_ = false;
    }

    TStringGrid* grid_;
    bool quiet_ = false;
};

class GridPeer;

class GridDelegate : public QStyledItemDelegate {
public:
    GridDelegate(TStringGrid* g, GridPeer* peer) : grid_(g), peer_(peer) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        PainterCanvas canvas(painter, option.font);
        const QRect r = option.rect;
        painter->save();
        grid_->DrawCell(&canvas, index.column(), index.row(),
                        Rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1),
                        grid_->CellState(index.column(), index.row()));
        painter->restore();
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

private:
    TStringGrid* grid_;
    GridPeer* peer_;
};

class GridPeer : public ControlPeer {
public:
    explicit GridPeer(TStringGrid* g) : ControlPeer(g, new GridView(g)), grid_(g), model_(new GridModel(g))
    {
        view()->setAutoScroll(false);
        view()->onScrolled = guarded([this] {
            if (syncing_)
                return;
            grid_->SetTopRow(grid_->FixedRows() + view()->verticalScrollBar()->value());
            grid_->SetLeftCol(grid_->FixedCols() + view()->horizontalScrollBar()->value());
        });
        model_->setParent(this);
        view()->setModel(model_);
        auto* delegate = new GridDelegate(g, this);
        delegate->setParent(this);
        view()->setItemDelegate(delegate);
        connect(delegate, &QAbstractItemDelegate::closeEditor, this, guarded([this] { grid_->SetEditorMode(false); }));
        view()->horizontalHeader()->hide();
        view()->verticalHeader()->hide();
        view()->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view()->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view()->verticalHeader()->setMinimumSectionSize(1);
        view()->horizontalHeader()->setMinimumSectionSize(1);
        view()->setSelectionMode(QAbstractItemView::NoSelection);
        view()->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
        view()->setWordWrap(false);
        view()->viewport()->installEventFilter(this);
        view()->viewport()->setMouseTracking(true);
        connect(view()->selectionModel(), &QItemSelectionModel::currentChanged, this,
                guarded([this](const QModelIndex& current) { keyboardMove(current); }));
    }
    GridView* view() const { return static_cast<GridView*>(widget_.data()); }

    // The view opens an editor on a cell: the grid is editing from now on.
    void editorOpening(QWidget* editor, const QModelIndex& cell)
    {
        if (editor)
            editor->installEventFilter(this);
        editor_ = editor;
        editorCell_ = cell;
        openingEditor_ = true;
        grid_->SetEditorMode(true);
        openingEditor_ = false;
        shownEditing_ = grid_->EditorMode();
    }

    void syncCurrent()
    {
        if (!widget_ || model_->rowCount({}) == 0)
            return;
        const bool editing = grid_->EditorMode();
        // The grid left editing (Post, Cancel, a move): the editor goes, before the current
        // cell moves, with its text stored or dropped as the grid says.
        if (!editing && !closingEditor_ && !openingEditor_) {
            if (QWidget* editor = openEditor()) {
                closingEditor_ = true;
                view()->finishEditor(editor, editorCell_, grid_->EditorTextKept());
                closingEditor_ = false;
            }
        }
        fitCurrent();
        syncing_ = true;
        const QModelIndex idx = model_->index(grid_->Row(), grid_->Col());
        view()->selectionModel()->setCurrentIndex(idx, QItemSelectionModel::NoUpdate);
        showTopLeft();
        syncing_ = false;
        // The grid started editing (its Edit command, F2, Delete): the editor opens on the
        // current cell with the caret after its text, so that typing edits the text.
        if (editing && !shownEditing_ && !openingEditor_ && !closingEditor_ && !openEditor()) {
            shownEditing_ = true;
            view()->edit(idx);
            if (auto* line = qobject_cast<QLineEdit*>(openEditor())) {
                line->deselect();
                line->end(false);
            }
        }
        shownEditing_ = editing;
        view()->viewport()->update();
    }

    // The body rows above TopRow and the columns left of LeftCol are hidden; the fixed ones
    // and the rest show from the view's top left corner on.
    void showTopLeft()
    {
        for (int r = 0; r < model_->rowCount({}); ++r) {
            const bool hide = r >= grid_->FixedRows() && r < grid_->TopRow();
            if (view()->isRowHidden(r) != hide)
                view()->setRowHidden(r, hide);
        }
        for (int c = 0; c < model_->columnCount({}); ++c) {
            const bool hide = c >= grid_->FixedCols() && c < grid_->LeftCol();
            if (view()->isColumnHidden(c) != hide)
                view()->setColumnHidden(c, hide);
        }
        view()->updateBars();
    }

    // The grid counts the rows it shows on its whole height, the view has a frame and a
    // scroll bar: a current row just moved is brought wholly into the view. Sideways the
    // grid's LeftCol stands, so that a wide column does not push the names out of view.
    void fitCurrent()
    {
        if (!view()->isVisible() || (grid_->Row() == fittedRow_ && grid_->Col() == fittedCol_))
            return;
        fittedRow_ = grid_->Row();
        fittedCol_ = grid_->Col();
        // A selection set outright leaves TopRow/LeftCol as they were: it is brought in too.
        int top = grid_->TopRow();
        if (fittedRow_ >= grid_->FixedRows() && fittedRow_ < top)
            top = fittedRow_;
        if (fittedRow_ >= grid_->FixedRows() && fittedRow_ > top) {
            int y = 0;
            for (int r = 0; r < grid_->FixedRows(); ++r)
                y += grid_->RowHeights(r);
            for (int r = top; r <= fittedRow_; ++r)
                y += grid_->RowHeights(r);
            for (; y > view()->viewport()->height() && top < fittedRow_; ++top)
                y -= grid_->RowHeights(top);
        }
        int left = grid_->LeftCol();
        if (fittedCol_ >= grid_->FixedCols() && fittedCol_ < left)
            left = fittedCol_;
        fitting_ = true;
        grid_->SetTopRow(top);
        grid_->SetLeftCol(left);
        fitting_ = false;
    }

    // The in-place editor while the view shows it.
    QWidget* openEditor() const
    {
        return editor_ && editorCell_.isValid() && view()->indexWidget(editorCell_) == editor_ ? editor_.data()
                                                                                             : nullptr;
    }

    void applyLayout()
    {
        if (model_->shapeChanged()) {
            syncing_ = true;
            model_->resetShape();
            syncing_ = false;
        }
        QHeaderView* rows = view()->verticalHeader();
        rows->setDefaultSectionSize(grid_->DefaultRowHeight());
        for (int r = 0; r < grid_->RowCount(); ++r)
            if (rows->sectionSize(r) != grid_->RowHeights(r))
                rows->resizeSection(r, grid_->RowHeights(r));
        for (int c = 0; c < grid_->ColCount(); ++c)
            if (view()->columnWidth(c) != grid_->ColWidths(c))
                view()->setColumnWidth(c, grid_->ColWidths(c));
        view()->setShowGrid(grid_->HasOption(goVertLine) || grid_->HasOption(goHorzLine) ||
                            grid_->HasOption(goFixedVertLine) || grid_->HasOption(goFixedHorzLine));
        // Tab walks the cells only with the grid's option; otherwise it leaves the grid,
        // and so does the focus when a focused grid is hidden, moving no cell (a moved
        // cell is a click, which ran the hiding command a second time).
        view()->setTabKeyNavigation(grid_->HasOption(goTabs));
        syncCurrent();
    }

    void apply(TPeerProp p, int a, int b) override
    {
        switch (p) {
        case TPeerProp::Layout:
            applyLayout();
            return;
        case TPeerProp::Cell:
            model_->cellChanged(a, b);
            return;
        case TPeerProp::Selection:
            if (!fitting_)
                syncCurrent();
            return;
        case TPeerProp::Repaint:
        case TPeerProp::Color:
            ControlPeer::apply(p, a, b);
            view()->viewport()->update();
            return;
        default:
            ControlPeer::apply(p, a, b);
        }
    }

    void applyAll() override
    {
        ControlPeer::applyAll();
        applyLayout();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == view()->viewport())
            return viewportEvent(event);
        if (event->type() == QEvent::KeyPress && (watched == widget_ || watched->parent() == view()->viewport()))
            return keyEvent(watched, static_cast<QKeyEvent*>(event));
        return ControlPeer::eventFilter(watched, event);
    }

private:
    // Cursor keys move the view's current cell; the grid may refuse the move.
    void keyboardMove(const QModelIndex& current)
    {
        if (syncing_ || !current.isValid())
            return;
        const int col = current.column();
        const int row = current.row();
        if (col >= grid_->FixedCols() && row >= grid_->FixedRows())
            grid_->MoveTo(col, row);
        syncCurrent();
    }

    bool keyEvent(QObject* target, QKeyEvent* e)
    {
        if (bypassKeys_)
            return false;
        const TShiftState shift = shiftFromQt(e->modifiers());
        QWidget* editorBefore = openEditor();
        if (const TKey vk = vkFromQtKey(e->key()); vk != 0) {
            if (grid_->KeyDown(vk, shift) == 0)
                return true;
            // A key that made the grid open its editor goes on into that editor.
            if (QWidget* editor = openEditor(); editor && editor != editorBefore && target != editor) {
                QKeyEvent copy(QEvent::KeyPress, e->key(), e->modifiers(), e->text());
                bypassKeys_ = true;
                QCoreApplication::sendEvent(editor, &copy);
                bypassKeys_ = false;
                return true;
            }
        }
        const QString text = e->text();
        if (text.size() != 1)
            return false;
        const QChar key = grid_->KeyPress(text[0]);
        if (key.isNull())
            return true;
        // Taken as typed: it goes on as it is. Sent again, it would reach the cell's editor
        // twice, and Enter would commit and close an editor already closed.
        if (key == text[0])
            return false;
        // Changed by the grid: delivered once more, past this filter, so that the view may
        // open the editor with it.
        QKeyEvent copy(QEvent::KeyPress, e->key(), e->modifiers(), QString(key));
        bypassKeys_ = true;
        QCoreApplication::sendEvent(target, &copy);
        bypassKeys_ = false;
        return true;
    }

    int columnEdgeAt(int x, int y) const
    {
        if (!grid_->HasOption(goColSizing))
            return -1;
        int col = -1, row = -1;
        const QModelIndex idx = view()->indexAt(QPoint(x, y));
        if (!idx.isValid() || idx.row() >= grid_->FixedRows())
            return -1;
        col = idx.column();
        row = idx.row();
        const QRect r = view()->visualRect(idx);
        if (x >= r.right() - 3)
            return col;
        if (x <= r.left() + 3 && col > 0)
            return col - 1;
        (void)row;
        return -1;
    }

    bool viewportEvent(QEvent* event)
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            const QPoint p = e->position().toPoint();
            grid_->SetFocus();
            grid_->MouseDown(buttonFromQt(e->button()), shiftFromQt(e->modifiers(), e->buttons()), p.x(), p.y());
            if (e->button() != Qt::LeftButton)
                return false;
            if (const int edge = columnEdgeAt(p.x(), p.y()); edge >= 0) {
                resizingCol_ = edge;
                resizeFrom_ = p.x() - grid_->ColWidths(edge);
                return true;
            }
            const QModelIndex idx = view()->indexAt(p);
            if (!idx.isValid())
                return true;
            const bool wasCurrent = idx.column() == grid_->Col() && idx.row() == grid_->Row();
            grid_->ClickCell(idx.column(), idx.row());
            syncCurrent();
            if (wasCurrent && grid_->CanEditCell(idx.column(), idx.row()))
                view()->edit(idx);
            return true;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            const QPoint p = e->position().toPoint();
            if (resizingCol_ >= 0) {
                grid_->ResizeColByUser(resizingCol_, std::max(1, p.x() - resizeFrom_));
                return true;
            }
            const QModelIndex over = view()->indexAt(p);
            const TCursor cellCursor = over.isValid() ? grid_->CellCursor(over.column(), over.row()) : crDefault;
            if (columnEdgeAt(p.x(), p.y()) >= 0)
                view()->viewport()->setCursor(Qt::SplitHCursor);
            else if (cellCursor != crDefault)
                view()->viewport()->setCursor(qtCursor(cellCursor));
            else
                view()->viewport()->unsetCursor();
            grid_->MouseMove(shiftFromQt(e->modifiers(), e->buttons()), p.x(), p.y());
            return false;
        }
        case QEvent::MouseButtonRelease: {
            auto* e = static_cast<QMouseEvent*>(event);
            const QPoint p = e->position().toPoint();
            resizingCol_ = -1;
            grid_->MouseUp(buttonFromQt(e->button()), shiftFromQt(e->modifiers(), e->buttons()), p.x(), p.y());
            return true;
        }
        case QEvent::MouseButtonDblClick: {
            auto* e = static_cast<QMouseEvent*>(event);
            const QModelIndex idx = view()->indexAt(e->position().toPoint());
            if (idx.isValid())
                grid_->DblClickCell(idx.column(), idx.row());
            else
                grid_->DblClick();
            syncCurrent();
            return true;
        }
        case QEvent::Enter:
            grid_->MouseEntered();
            return false;
        default:
            return false;
        }
    }

    TStringGrid* grid_;
    GridModel* model_;
    bool syncing_ = false;
    bool fitting_ = false;
    int fittedRow_ = -1;
    int fittedCol_ = -1;
    QPointer<QWidget> editor_;
    QPersistentModelIndex editorCell_;
    // What the view shows of the grid's EditorMode (a change of it opens the editor).
    bool shownEditing_ = false;
    bool openingEditor_ = false;
    bool closingEditor_ = false;
    int resizingCol_ = -1;
    int resizeFrom_ = 0;
};

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    peer_->editorOpening(editor, index);
    return editor;
}

}  // namespace

ControlPeer* makeGridPeer(TStringGrid* grid) { return new GridPeer(grid); }

}  // namespace qtpeers
