// The custom legend tool.
#include "chart/tools/CustomLegendTool.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzStream.h"
#include "chart/engine/TextShape.h"
#include "chart/engine/Titles.h"
#include "platform/ui/ComponentRef.h"
#include "platform/ui/Grid.h"

#include <algorithm>
#include <cstdint>

namespace duz {

// Shows a string grid inside a rectangle tool and carries that grid through a component stream.
// Drawing sizes the grid to the box less its margins and pen, then paints it cell by cell. The
// tool either owns its grid and frees it, or borrows one and watches it, so that the end of a
// borrowed grid clears the pointer. For storing, GetChildren wraps an owned grid in a temporary
// record that writes it. On loading, a new record makes a grid of its own, and SetParentComponent
// hands it to the tool while the record goes on filling it.
void PaintStringGrid(const ::TStringGrid* Grid, TCanvas3D* Canvas, int X, int Y, TColor Color, TDuzFont* Font)
{
    // A box too small for its margins gives a grid of zero width or height. It ends here, before
    // the clip is set, so this return leaves no clip behind.
    if (!Grid || !Canvas || Grid->Width() <= 0 || Grid->Height() <= 0)
        return;
    const int right = X + Grid->Width(), bottom = Y + Grid->Height();
    Canvas->ClipRectangle({X, Y, right, bottom});
    // A stored grid may hold any sizes: what reaches past the grid's edge (its lines
    // included) is cut there, so the sums below stay in range and the picture is the same.
    const int line = std::min(Grid->GridLineWidth(), Grid->Width() + Grid->Height());
    int top = Y;
    for (int r = 0; r < Grid->RowCount() && top < bottom; ++r) {
        // A height that reaches past the edge is cut to just beyond it, so the line below the row
        // still falls outside the clip. With 50 pixels left, a line of 1 and a stored height of
        // 1000, h becomes 52, top moves on by 53 and the loop ends.
        const int h = std::min(Grid->RowHeights(r), bottom - top + line + 1);
        int left = X;
        for (int c = 0; c < Grid->ColCount() && left < right; ++c) {
            const int w = std::min(Grid->ColWidths(c), right - left + line + 1);
            const bool fixed = r < Grid->FixedRows() || c < Grid->FixedCols();
            const TCellColors colours = Grid->CellColors(c, r);
            // The cell's own colour wins, then the fixed colour for cells in the fixed rows or
            // columns, then the Color passed in.
            TColor back = fixed ? Grid->FixedColor() : Color;
            if (colours.Background != clNone)
                back = colours.Background;
            // The fill leaves out the room for the lines; the next cell starts at w + line.
            const TRect cell{left, top, left + w, top + h};
            Canvas->Brush()->SetStyle(bsSolid);
            Canvas->Brush()->SetColor(DuzColorToRGB(back));
            Canvas->Pen()->SetStyle(psClear);
            Canvas->FillRect(cell);
            const QString text = Grid->Cells(c, r);
            if (!text.isEmpty()) {
                // The font is assigned anew for each text, since a colour set below stays on the
                // canvas font and would carry over to the next cell.
                Canvas->AssignFont(Font);
                if (colours.Foreground != clNone)
                    Canvas->Font()->SetColor(colours.Foreground);
                Canvas->Brush()->SetStyle(bsClear);
                Canvas->SetTextAlign(0);  // left, top
                Canvas->TextOut(left + 2, top + 2, text);
            }
            // Lines right and below each cell, as the grid draws them.
            const bool vert = fixed ? Grid->HasOption(goFixedVertLine) : Grid->HasOption(goVertLine);
            const bool horz = fixed ? Grid->HasOption(goFixedHorzLine) : Grid->HasOption(goHorzLine);
            if (line > 0 && (vert || horz)) {
                Canvas->Pen()->SetStyle(psSolid);
                Canvas->Pen()->SetWidth(line);
                Canvas->Pen()->SetColor(fixed ? 0x808080 : 0xC0C0C0);
                // Both lines run on by the line width, so the corner where they meet is filled.
                if (vert)
                    Canvas->DoVertLine(left + w, top, top + h + line);
                if (horz)
                    Canvas->DoHorizLine(left, left + w + line, top + h);
            }
            left += w + line;
        }
        top += h + line;
    }
    Canvas->UnClipRectangle();
}

void TCustomLegendTool::Publish(TPublisher&) {}
DUZ_IMPLEMENT_CLASS(TCustomLegendTool, TRectangleTool)

::TStringGrid* NewLegendGrid()
{
    auto* grid = new ::TStringGrid;
    grid->SetColCount(0);  // as few as the grid allows
    grid->SetRowCount(0);
    grid->SetOptions(grid->Options() & ~(goEditing | goDrawFocusSelected | goRangeSelect));
    return grid;
}

namespace {
// Our grids keep at least one cell: a single empty one stands for no rows and columns.
bool IsBlank(const ::TStringGrid& Grid)
{
    // A foreground colour alone does not count, as it shows nothing without a text. GetChildren
    // leaves such a grid out of the stream, and DoDrawText skips painting it.
    return Grid.ColCount() == 1 && Grid.RowCount() == 1 && Grid.Cells(0, 0).isEmpty()
           && Grid.CellColors(0, 0).Background == clNone;
}
}  // namespace

TCustomLegendTool::TCustomLegendTool(TComponent* AOwner) : TRectangleTool(AOwner)
{
    FGrid = NewLegendGrid();
    FOwnsGrid = true;
    TMargins* m = Shape()->Margins();
    m->SetLeft(0);
    m->SetTop(0);
    m->SetRight(0);
    m->SetBottom(0);
}

TCustomLegendTool::~TCustomLegendTool()
{
    // The watcher goes first: its callback writes to this object, and a borrowed grid may outlive
    // the tool.
    FWatch.reset();
    if (FOwnsGrid)
        delete FGrid;
}

QString TCustomLegendTool::Description() const
{
    return DuzMsg_CustomLegendTool;
}

QString TCustomLegendTool::LongDescription() const
{
    return DuzMsg_CustomLegendToolDesc;
}

void TCustomLegendTool::SetGrid(::TStringGrid* Value)
{
    ReplaceGrid(Value, false);
}

void TCustomLegendTool::AdoptGrid(::TStringGrid* Value)
{
    ReplaceGrid(Value, true);
}

void TCustomLegendTool::ReplaceGrid(::TStringGrid* Value, bool Owned)
{
    // Setting the grid already held changes nothing, ownership included. Without this test the
    // tool would delete its own grid and then keep the dead pointer.
    if (Value == FGrid)
        return;
    // The old watch must end before FGrid changes, or the later end of the old grid would clear
    // the pointer to the new one.
    FWatch.reset();
    if (FOwnsGrid)
        delete FGrid;
    FGrid = Value;
    // With nullptr the tool owns nothing and watches nothing.
    FOwnsGrid = Owned && FGrid != nullptr;
    // A grid of another owner may go first: the tool lets it go then.
    if (FGrid && !FOwnsGrid)
        FWatch = std::make_unique<compref::TWatcher>(FGrid, [this] { FGrid = nullptr; });
}

void TCustomLegendTool::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root)
{
    TRectangleTool::GetChildren(Proc, Root);
    // A grid of another owner is that owner's to store.
    if (FOwnsGrid && FGrid && !IsBlank(*FGrid)) {
        // The record borrows the grid and lives only for this block, so Proc must be done with the
        // pointer when it returns.
        TStoredStringGrid stored(nullptr, FGrid);
        Proc(&stored);
    }
}

void TCustomLegendTool::DoDrawText(TCustomDuzPanel* AChart)
{
    TRectangleTool::DoDrawText(AChart);
    if (!FGrid)
        return;  // the box alone
    // The grid gives up the pen's width in each direction and starts half of it further in, which
    // keeps it centred within the frame. A box 200 wide without margins and with a pen of 2 gives
    // a grid 198 wide, starting one pixel in.
    const int p = Shape()->Pen()->Visible() ? Shape()->Pen()->Width() : 0;
    const TRect box = Bounds();
    const int w = box.Right - box.Left, h = box.Bottom - box.Top;
    TMargins* m = Shape()->Margins();
    // The margins are worked out for the present box and font size before they are read below.
    m->Calculate(w, h, Shape()->Font()->Size());
    const TRect margins = m->Size();
    FGrid->SetBounds(FGrid->Left(), FGrid->Top(), std::max(0, w - m->HorizSize() - p),
                     std::max(0, h - m->VertSize() - p));
    // A grid without rows and columns is sized like any other but shows nothing.
    if (IsBlank(*FGrid))
        return;
    PaintStringGrid(FGrid, AChart->Canvas(), box.Left + margins.Left + p / 2, box.Top + margins.Top + p / 2,
                    Shape()->Color(), Shape()->Font());
}

// --- the grid in a stream ---------------------------------------------------------------

namespace {
constexpr TGridOptions LegendGridOptions = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine;
// Shifting the flag up by one and taking one away sets its bit and all lower ones: a flag of 8
// would give 15. Options read from a stream are cut to this mask.
constexpr TGridOptions KnownGridOptions = (goThumbTracking << 1) - 1;
// Cells a stream may make: a grid's cells are held whole once one is written.
constexpr std::int64_t MaxStoredCells = 1000000;

[[noreturn]] void Refuse(const QString& Message)
{
    throw EReadError(Message);
}

// Either count may change first, so each is checked against the present value of the other. With
// 2000 columns set, 500 rows make exactly 1000000 cells and pass, while 600 make 1200000 and are
// refused. The product is taken in 64 bits so that a large Other cannot overflow it.
void CheckCount(int Value, int Other, const char* What)
{
    if (Value < 1 || Value > TStoredStringGrid::MaxCount || std::int64_t(Value) * Other > MaxStoredCells)
        Refuse(QStringLiteral("%1 %2 is out of range").arg(QLatin1String(What)).arg(Value));
}

int ReadInt(TReader& Reader)
{
    const std::int64_t v = Reader.ReadInteger();
    // A value too wide for an int is refused, since a plain cast would quietly turn it into
    // another number.
    if (v < INT32_MIN || v > INT32_MAX)
        Refuse(QStringLiteral("Value %1 is out of range").arg(v));
    return int(v);
}

void CheckCell(const ::TStringGrid& Grid, int Col, int Row)
{
    if (Col < 0 || Row < 0 || Col >= Grid.ColCount() || Row >= Grid.RowCount())
        Refuse(QStringLiteral("Cell %1, %2 is outside the grid").arg(Col).arg(Row));
}
}  // namespace

void TStoredStringGrid::Publish(TPublisher& p)
{
    auto b = p.For<TStoredStringGrid>();
    // Builds a getter that falls back to a fixed value once the grid is gone. Each fallback equals
    // the Default of its property, so a record without a grid reports nothing but defaults.
    auto get = [](int (::TStringGrid::*f)() const, int otherwise) {
        return [f, otherwise](const TStoredStringGrid& o) { return o.FGrid ? (o.FGrid->*f)() : otherwise; };
    };
    // Both counts are published before the fixed counts, which are checked against them. On a new
    // grid with a single cell, a fixed count of 1 would be refused if it were read first.
    b.Integer("ColCount", get(&::TStringGrid::ColCount, 1), [](TStoredStringGrid& o, int v) {
         ::TStringGrid& g = o.Checked();
         CheckCount(v, g.RowCount(), "Column count");
         g.SetColCount(v);
     }).Default(1);
    b.Integer("RowCount", get(&::TStringGrid::RowCount, 1), [](TStoredStringGrid& o, int v) {
         ::TStringGrid& g = o.Checked();
         CheckCount(v, g.ColCount(), "Row count");
         g.SetRowCount(v);
     }).Default(1);
    b.Integer("FixedCols", get(&::TStringGrid::FixedCols, 0), [](TStoredStringGrid& o, int v) {
         ::TStringGrid& g = o.Checked();
         if (v < 0 || v >= g.ColCount())
             Refuse(QStringLiteral("Fixed columns %1 must stay below the column count").arg(v));
         g.SetFixedCols(v);
     }).Default(0);
    b.Integer("FixedRows", get(&::TStringGrid::FixedRows, 0), [](TStoredStringGrid& o, int v) {
         ::TStringGrid& g = o.Checked();
         if (v < 0 || v >= g.RowCount())
             Refuse(QStringLiteral("Fixed rows %1 must stay below the row count").arg(v));
         g.SetFixedRows(v);
     }).Default(0);
    b.Color("FixedColor", [](const TStoredStringGrid& o) { return o.FGrid ? o.FGrid->FixedColor() : clBtnFace; },
            [](TStoredStringGrid& o, TColor v) { o.Checked().SetFixedColor(v); })
        .Default(clBtnFace);
    b.Integer("DefaultColWidth", get(&::TStringGrid::DefaultColWidth, 64),
              [](TStoredStringGrid& o, int v) { o.Checked().SetDefaultColWidth(v); })
        .Default(64);
    b.Integer("DefaultRowHeight", get(&::TStringGrid::DefaultRowHeight, 24),
              [](TStoredStringGrid& o, int v) { o.Checked().SetDefaultRowHeight(v); })
        .Default(24);
    b.Integer("GridLineWidth", get(&::TStringGrid::GridLineWidth, 1),
              [](TStoredStringGrid& o, int v) { o.Checked().SetGridLineWidth(v); })
        .Default(1);
    // Unknown bits are dropped without an error, whereas counts out of range end the read.
    b.Integer("Options", [](const TStoredStringGrid& o) { return int(o.FGrid ? o.FGrid->Options() : LegendGridOptions); },
              [](TStoredStringGrid& o, int v) { o.Checked().SetOptions(TGridOptions(v) & KnownGridOptions); })
        .Default(LegendGridOptions);
}

const TClassInfo& TStoredStringGrid::StaticClassInfo()
{
    // Stored under the grid's own class name.
    static const TClassInfo info{"TStringGrid", &TComponent::StaticClassInfo(),
                                 &duz_detail::Create<TStoredStringGrid>, &TStoredStringGrid::PublishOwn};
    return info;
}

TStoredStringGrid::TStoredStringGrid(TComponent* AOwner) : TComponent(AOwner), FGrid(NewLegendGrid()), FOwnsGrid(true) {}

// The grid stays with its owner, so it is watched: if it goes while the record lives, FGrid
// becomes null.
TStoredStringGrid::TStoredStringGrid(TComponent* AOwner, ::TStringGrid* Grid) : TComponent(AOwner), FGrid(Grid)
{
    Watch();
}

TStoredStringGrid::~TStoredStringGrid()
{
    FWatch.reset();
    if (FOwnsGrid)
        delete FGrid;
}

void TStoredStringGrid::Watch()
{
    FWatch.reset();
    if (FGrid)
        FWatch = std::make_unique<compref::TWatcher>(FGrid, [this] { FGrid = nullptr; });
}

::TStringGrid& TStoredStringGrid::Checked() const
{
    // The property setters and the stream readers fetch the grid through here, so a grid freed in
    // the middle of a load ends it with a read error and not with a write through a null pointer.
    if (!FGrid)
        Refuse(QStringLiteral("The grid is gone"));
    return *FGrid;
}

void TStoredStringGrid::SetParentComponent(TComponent* Value)
{
    auto* tool = dynamic_cast<TCustomLegendTool*>(Value);
    if (!tool)
        return;
    // The tool owns the grid from now on, and this record until the tool goes; the
    // record keeps the grid in sight while the rest of it is read.
    if (FOwnsGrid) {
        // Ownership is given up before the tool takes the grid, so it is not freed twice.
        // AdoptGrid frees the tool's former grid. If a second record is read under the same tool,
        // that is the first record's grid, and the first record's watch then clears its pointer.
        FOwnsGrid = false;
        tool->AdoptGrid(FGrid);
        Watch();
    }
    if (Owner() != tool) {
        // The record leaves its former owner before it joins the tool, so that only one owner will
        // free it.
        if (Owner())
            Owner()->RemoveComponent(this);
        tool->InsertComponent(this);
    }
}

void TStoredStringGrid::DefineProperties(TFiler& Filer)
{
    TComponent::DefineProperties(Filer);
    const ::TStringGrid* g = FGrid;
    bool texts = false, colours = false, widths = false, heights = false;
    // The flags tell the filer whether a property has anything to write. Without a grid they stay
    // false, so the writers below, which use g unchecked, are not called for.
    if (g) {
        for (int r = 0; r < g->RowCount(); ++r)
            for (int c = 0; c < g->ColCount(); ++c) {
                texts = texts || !g->StoredCell(c, r).isEmpty();
                const TCellColors k = g->CellColors(c, r);
                colours = colours || k.Background != clNone || k.Foreground != clNone;
            }
        for (int c = 0; c < g->ColCount(); ++c)
            widths = widths || g->ColWidths(c) != g->DefaultColWidth();
        for (int r = 0; r < g->RowCount(); ++r)
            heights = heights || g->RowHeights(r) != g->DefaultRowHeight();
    }
    // Cells: (column, row, text) of every cell with a text.
    Filer.DefineProperty(
        QStringLiteral("Cells"),
        [this](TReader& Reader) {
            ::TStringGrid& grid = Checked();
            Reader.ReadListBegin();
            while (!Reader.EndOfList()) {
                // The column is read before the row: declarators in one declaration are evaluated
                // from left to right. As arguments of a single call, the order of the two reads
                // would be open.
                const int c = ReadInt(Reader), r = ReadInt(Reader);
                const QString text = Reader.ReadString();
                // The position is checked against the present counts, so these must be set before
                // the cells are read. An entry at column 2 needs at least three columns.
                CheckCell(grid, c, r);
                grid.SetCells(c, r, text);
            }
            Reader.ReadListEnd();
        },
        [g](TWriter& Writer) {
            Writer.WriteListBegin();
            for (int r = 0; r < g->RowCount(); ++r)
                for (int c = 0; c < g->ColCount(); ++c)
                    if (const QString text = g->StoredCell(c, r); !text.isEmpty()) {
                        Writer.WriteInteger(c);
                        Writer.WriteInteger(r);
                        Writer.WriteString(text);
                    }
            Writer.WriteListEnd();
        },
        texts);
    // CellColors: (column, row, background, foreground) of every cell with a colour.
    Filer.DefineProperty(
        QStringLiteral("CellColors"),
        [this](TReader& Reader) {
            ::TStringGrid& grid = Checked();
            Reader.ReadListBegin();
            while (!Reader.EndOfList()) {
                const int c = ReadInt(Reader), r = ReadInt(Reader);
                const TColor back = ReadInt(Reader), fore = ReadInt(Reader);
                // All four numbers of the entry are read before the check, and a bad position is
                // refused before the grid is touched.
                CheckCell(grid, c, r);
                grid.SetCellColors(c, r, back, fore);
            }
            Reader.ReadListEnd();
        },
        [g](TWriter& Writer) {
            Writer.WriteListBegin();
            for (int r = 0; r < g->RowCount(); ++r)
                for (int c = 0; c < g->ColCount(); ++c)
                    if (const TCellColors k = g->CellColors(c, r); k.Background != clNone || k.Foreground != clNone) {
                        Writer.WriteInteger(c);
                        Writer.WriteInteger(r);
                        Writer.WriteInteger(k.Background);
                        Writer.WriteInteger(k.Foreground);
                    }
            Writer.WriteListEnd();
        },
        colours);
    // ColWidths, RowHeights: every column's width, every row's height, first on.
    auto sizes = [this](const char* Name, int (::TStringGrid::*Count)() const, int (::TStringGrid::*Get)(int) const,
                        void (::TStringGrid::*Set)(int, int), const ::TStringGrid* Grid, bool Has, TFiler& F) {
        F.DefineProperty(
            QString::fromLatin1(Name),
            [this, Count, Set, Name](TReader& Reader) {
                ::TStringGrid& grid = Checked();
                Reader.ReadListBegin();
                // Entries carry no index and are taken by position, so one differing size stores
                // them all: widths 64, 100, 64 go out as three numbers. A shorter list leaves the
                // remaining sizes as they are, and a longer one is refused.
                for (int i = 0; !Reader.EndOfList(); ++i) {
                    const int v = ReadInt(Reader);
                    if (i >= (grid.*Count)())
                        Refuse(QStringLiteral("%1 holds more entries than the grid").arg(QLatin1String(Name)));
                    (grid.*Set)(i, v);
                }
                Reader.ReadListEnd();
            },
            [Grid, Count, Get](TWriter& Writer) {
                Writer.WriteListBegin();
                for (int i = 0; i < (Grid->*Count)(); ++i)
                    Writer.WriteInteger((Grid->*Get)(i));
                Writer.WriteListEnd();
            },
            Has);
    };
    sizes("ColWidths", &::TStringGrid::ColCount, &::TStringGrid::ColWidths, &::TStringGrid::SetColWidths, g, widths,
          Filer);
    sizes("RowHeights", &::TStringGrid::RowCount, &::TStringGrid::RowHeights, &::TStringGrid::SetRowHeights, g,
          heights, Filer);
}

}  // namespace duz
