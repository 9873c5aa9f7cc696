/*
 * Shows the points of a chart's series as an editable table and writes what is typed back into the
 * series. RecalcDimensions turns the shown series into a list of columns, one entry per grid
 * column, and the text, drawing, editing and colour methods look a cell up in that list before
 * they touch a series. Typed text travels through StoreEditText to StoreValue, and series events
 * come back through DuzEvent, which rebuilds the columns or repaints. An attached navigator drives
 * the same public methods and is told to refresh its buttons whenever the grid changes. Grid and
 * navigator hold plain pointers to each other, so each clears the other's pointer when it is
 * destroyed.
 */
#include "chart/editors/shell/ChartGrid.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/canvas/DuzPath.h"
#include "chart/editors/properties/VisualsEditor.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesCompanions.h"
#include "chart/engine/SeriesCreate.h"
#include "chart/engine/SeriesSource.h"
#include "chart/series/BarSeries.h"
#include "platform/text/Format.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ScreenPoint.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <set>

namespace duz {

namespace {
constexpr int kHeaderHeight = 20;
constexpr int kNumberWidth = 30;
constexpr int kColorsWidth = 40;
constexpr int kSymbolSize = 12;
// The inset is applied on both sides of the symbol, so a header text beside it starts 4 + 12 + 4 =
// 20 pixels from the cell's left edge. The same sum fills the header height of 20 exactly; change
// these sizes together.
constexpr int kSymbolInset = 4;

// The 3D table's key of a point: X and Z rounded to whole numbers.
long long xyzKey(double X, double Z)
{
    // X takes the high 32 bits and Z the low 32. The mask keeps a negative Z from spreading its
    // sign bits over X. Rounding makes close values share a key: X 2.0 and X 2.4 both become 2.
    return (static_cast<long long>(std::llround(X)) << 32) ^ (static_cast<long long>(std::llround(Z)) & 0xFFFFFFFFLL);
}

// The Z list of a series, or null. A lookup that answers with the mandatory list itself counts as
// having no Z, so callers can use the result as the test for an XYZ series.
TChartValueList* zList(TChartSeries* S)
{
    TChartValueList* z = S->GetYValueList(QStringLiteral("Z"));
    return z == S->MandatoryValueList() ? nullptr : z;
}

// A number typed by the user: the program's decimal separator, or a point.
bool readNumber(QString Text, double& Value)
{
    // With a comma as the separator, "1,5" is turned into "1.5" before it is read, and a typed
    // "1.5" is read the same way. Value is meaningful only when the result is true.
    const QChar sep = FormatSettings().DecimalSeparator;
    if (sep != QLatin1Char('.'))
        Text.replace(sep, QLatin1Char('.'));
    return TryStrToFloat(Text, Value);
}

// Used for series titles in the header, which may also hold plain line breaks; labelLine replaces
// only the chart's own separator.
QString singleLine(QString Text)
{
    Text.replace(DuzLineSeparator, QLatin1Char(' '));
    Text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    Text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return Text;
}

// A point's label with its line separators shown as blanks.
QString labelLine(QString Text)
{
    Text.replace(DuzLineSeparator, QLatin1Char(' '));
    return Text;
}
}  // namespace

// --- TCustomChartGrid ---------------------------------------------------------------------------

TCustomChartGrid::TCustomChartGrid(::TComponent* AOwner)
    : ::TStringGrid(AOwner), FLink(this, [this] {
          // The single series is dropped before the rebuild, because ShownSeries prefers it to the
          // chart and would otherwise hand it to the new columns.
          FSeries = nullptr;
          Regenerate();
      }),
      FGradientCell(std::make_unique<TDuzGradient>([this](duz::TObject*) { Changed(); }))
{
    FGradientCell->SetVisible(false);
    SetGridLineWidth(1);
    SetDefaultRowHeight(16);
    SetOptions(goVertLine | goHorzLine | goRangeSelect | goDrawFocusSelected | goRowSizing | goColSizing | goEditing |
               goTabs | goThumbTracking);
    Regenerate();
}

TCustomChartGrid::~TCustomChartGrid()
{
    // The navigator keeps a plain pointer to this grid and would go on using it after the grid is
    // gone.
    if (FNavigator)
        FNavigator->GridRemoved();
}

TCustomAxisPanel* TCustomChartGrid::Chart() const { return dynamic_cast<TCustomAxisPanel*>(FLink.Get()); }

// Shows every series of the chart: the single series is cleared first, since it would take
// precedence over the chart.
void TCustomChartGrid::SetChart(TCustomAxisPanel* Value)
{
    FSeries = nullptr;
    FLink.Set(Value);
    Regenerate();
}

void TCustomChartGrid::SetSeries(TChartSeries* Value)
{
    FSeries = Value;
    // A null series leaves the link as it is, so the grid goes back to showing all series of the
    // chart it was linked to.
    if (Value)
        FLink.Set(dynamic_cast<TCustomAxisPanel*>(Value->ParentPanel()));
    Regenerate();
}

void TCustomChartGrid::SetShowLabels(bool Value)
{
    // The exchange stores the new value and returns the old one, so the columns are rebuilt only
    // on a real change. The setters below work the same way.
    if (std::exchange(FShowLabels, Value) != Value)
        Regenerate();
}

void TCustomChartGrid::SetShowColors(bool Value)
{
    if (std::exchange(FShowColors, Value) != Value)
        Regenerate();
}

void TCustomChartGrid::SetShowFields(bool Value)
{
    if (std::exchange(FShowFields, Value) != Value)
        Regenerate();
}

void TCustomChartGrid::SetShowXValues(TChartGridShow Value)
{
    if (std::exchange(FShowXValues, Value) != Value)
        Regenerate();
}

void TCustomChartGrid::SetShowVisuals(TChartGridShow Value)
{
    if (std::exchange(FShowVisuals, Value) != Value)
        Regenerate();
}

void TCustomChartGrid::SetReadOnly(bool Value)
{
    FReadOnly = Value;
    SetOptions(Value ? Options() & ~goEditing : Options() | goEditing);
    Changed();
}

void TCustomChartGrid::SetGrid3DMode(bool Value)
{
    if (std::exchange(FGrid3DMode, Value) != Value)
        Regenerate();
}

// Row 0 holds titles; row 1 holds field names or, in the 3D table, X values. Point index and grid
// row differ by this number throughout: with fields shown, grid row 5 is point 3. Code that turns
// a row into an index has to subtract it.
int TCustomChartGrid::FirstRowNum() const { return (FShowFields || FGrid3DMode) ? 2 : 1; }

std::vector<TChartSeries*> TCustomChartGrid::ShownSeries() const
{
    if (FSeries)
        return {FSeries};
    std::vector<TChartSeries*> list;
    if (TCustomAxisPanel* chart = Chart())
        for (int i = 0; i < chart->SeriesCount(); ++i)
            list.push_back(chart->Series(i));
    return list;
}

bool TCustomChartGrid::XColumnShown(TChartSeries* S) const
{
    // An explicit yes or no wins. Otherwise the X column appears only when the list is not
    // internal and HasNoMandatoryValues says the series has X values worth showing.
    if (FShowXValues == cgsYes)
        return true;
    if (FShowXValues == cgsNo)
        return false;
    TChartValueList* x = S->NotMandatoryValueList();
    return !x->Internal && HasNoMandatoryValues(S);
}

bool TCustomChartGrid::VisualsShown(TChartSeries* S) const
{
    // A forced yes gives each series the column, even one without visuals. In the automatic case
    // HasVisuals is asked before Visuals() is used, and the column needs a block or a template to
    // show.
    if (FShowVisuals == cgsYes)
        return true;
    if (FShowVisuals == cgsNo || !S->HasVisuals())
        return false;
    return S->Visuals()->Count() > 0 || S->Visuals()->Template();
}

// A single series is returned even when it has no Z list, so callers test zList themselves.
// Otherwise the first shown series with a Z list is the table's.
TChartSeries* TCustomChartGrid::GetXYZSeries() const
{
    if (FSeries)
        return FSeries;
    for (TChartSeries* S : ShownSeries())
        if (zList(S))
            return S;
    return nullptr;
}

int TCustomChartGrid::FindXYZIndex(double X, double Z) const
{
    // Gives -1 for a combination of X and Z without a point. When several points share a key, the
    // first one added is found, since emplace does not replace an existing entry.
    const auto it = FXYZIndex.find(xyzKey(X, Z));
    return it == FXYZIndex.end() ? -1 : it->second;
}

void TCustomChartGrid::SetRowCountKeep(int Rows)
{
    SetRowCount(std::max(Rows, FirstRowNum() + 1));
}

// Rebuilds the column list and sizes the grid to it. An entry's position in FColumns is its grid
// column, so entries and column count must change together. Clearing the list also ends the life
// of any pointer got from ColumnAt.
void TCustomChartGrid::RecalcDimensions()
{
    FColumns.clear();
    FXYZIndex.clear();
    FColorsColumn = -1;
    FLabelsColumn = -1;
    FColumns.push_back({ColumnKind::Number});
    int points = 0;
    if (FGrid3DMode) {
        TChartSeries* S = GetXYZSeries();
        // The sets keep each X and Z once and sorted. Points with X 1, 2, 3 and Z 0, 1 give three
        // value columns beside the row heading, and two data rows under the two header rows.
        std::set<double> xs, zs;
        if (TChartValueList* z = S ? zList(S) : nullptr) {
            for (int i = 0; i < S->Count(); ++i) {
                xs.insert(S->XValues()->GetValue(i));
                zs.insert(z->GetValue(i));
                FXYZIndex.emplace(xyzKey(S->XValues()->GetValue(i), z->GetValue(i)), i);
            }
        }
        FMinX = xs.empty() ? 0 : *xs.begin();
        FMinZ = zs.empty() ? 0 : *zs.begin();
        // The column does not store its X: the other methods compute it as FMinX + col - 1, so
        // with a minimum of 1, column 3 stands for X = 3. Without points one empty column remains.
        for (std::size_t i = 0; i < std::max<std::size_t>(1, xs.size()); ++i)
            FColumns.push_back({ColumnKind::Value, S, S ? S->YValues() : nullptr, i == 0});
        points = int(zs.size());
    } else {
        if (FShowLabels) {
            FLabelsColumn = int(FColumns.size());
            FColumns.push_back({ColumnKind::Labels});
        }
        if (FShowColors) {
            FColorsColumn = int(FColumns.size());
            FColumns.push_back({ColumnKind::Colors});
        }
        const std::vector<TChartSeries*> shown = ShownSeries();
        for (TChartSeries* S : shown) {
            // Marks the leftmost column of a series, the one that carries its title and legend
            // symbol. It passes to the first value list when the X column is hidden.
            bool first = true;
            if (XColumnShown(S)) {
                FColumns.push_back({ColumnKind::Value, S, S->NotMandatoryValueList(), first});
                first = false;
            }
            TChartValueLists& lists = S->ValuesList();
            for (int i = 0; i < lists.Count(); ++i) {
                TChartValueList* list = lists.Get(i);
                if (list == S->NotMandatoryValueList() || list->Internal)
                    continue;
                FColumns.push_back({ColumnKind::Value, S, list, first});
                first = false;
            }
            // A series with no list to show still gets a column, so its title stays visible; the
            // null list is shown as "..." in its cells.
            if (first)
                FColumns.push_back({ColumnKind::Value, S, nullptr, true});
            if (VisualsShown(S))
                FColumns.push_back({ColumnKind::Visuals, S});
            // The longest series sets the number of rows. Shorter ones show blank cells below
            // their last point.
            points = std::max(points, S->Count());
        }
        // Without series an empty value column takes what is typed (into a new series).
        if (shown.empty())
            FColumns.push_back({ColumnKind::Value});
    }
    const int first = FirstRowNum();
    SetColCount(int(FColumns.size()));
    // One data row is kept even without points, so there is a cell to type in. The total is set
    // before the fixed rows, which therefore always leave a row below them.
    SetRowCount(first + std::max(1, points));
    SetFixedCols(1);
    SetFixedRows(first);
    SetColWidths(0, kNumberWidth);
    if (FColorsColumn >= 0)
        SetColWidths(FColorsColumn, kColorsWidth);
    // The first value column takes its neighbour's width before FitHeaders, which can then only
    // widen it.
    if (FGrid3DMode && ColCount() > 2)
        SetColWidths(1, ColWidths(2));
    SetRowHeights(0, kHeaderHeight);
    FitHeaders();
    // Column 0 holds the row numbers and is fixed, so the current cell moves off it.
    if (Col() == 0 && ColCount() > 1)
        SetCol(1);
    Changed();
}

// Widens columns until their header texts fit and leaves wider ones alone, so a width the user
// enlarged survives. The 4 pixels are the 2-pixel text margin on each side: a text of 60 needs 64,
// and a column of 80 stays at 80.
void TCustomChartGrid::FitHeaders()
{
    QFont font(Font().Name);
    // Qt accepts only point sizes above zero, hence the lower limit of 1.
    font.setPointSize(std::max(1, Font().Size));
    font.setBold(Font().Style & ::fsBold);
    const QFontMetrics metrics(font);
    for (int col = 1; col < ColCount(); ++col) {
        int width = 0;
        for (int row = 0; row < FirstRowNum(); ++row) {
            width = std::max(width, metrics.horizontalAdvance(Cells(col, row)) + 4);
        }
        if (width > ColWidths(col))
            SetColWidths(col, width);
    }
}

void TCustomChartGrid::Regenerate()
{
    // A call that arrives during a rebuild is dropped; it would clear FColumns under the loops
    // that are filling it.
    if (FRegenerating)
        return;
    FRegenerating = true;
    RecalcDimensions();
    FRegenerating = false;
}

// Repaints and refreshes the navigator without touching the columns. A change in the set of series
// or in the number of points needs Regenerate instead.
void TCustomChartGrid::Changed()
{
    NotifyPeer(TPeerProp::Repaint);
    if (FNavigator)
        FNavigator->EnableButtons();
}

bool TCustomChartGrid::HasXColumn(TChartSeries* S) const
{
    return std::any_of(FColumns.begin(), FColumns.end(), [S](const Column& c) {
        return c.Series == S && c.List && c.List == S->NotMandatoryValueList();
    });
}

// Null for a column outside the list, which callers must check. The pointer holds only until the
// next rebuild, and adding a series can cause one.
const TCustomChartGrid::Column* TCustomChartGrid::ColumnAt(int ACol) const
{
    if (ACol < 0 || ACol >= int(FColumns.size()))
        return nullptr;
    return &FColumns[std::size_t(ACol)];
}

// Answers for value columns only, and the list may be null even when a series is returned. The
// overload below also answers for a visuals column; both give null for number, label and colour
// columns.
TChartSeries* TCustomChartGrid::GetSeries(int ACol, TChartValueList*& AList) const
{
    AList = nullptr;
    const Column* c = ColumnAt(ACol);
    if (!c || c->Kind != ColumnKind::Value)
        return nullptr;
    AList = c->List;
    return c->Series;
}

TChartSeries* TCustomChartGrid::GetSeries(int ACol) const
{
    const Column* c = ColumnAt(ACol);
    return c ? c->Series : nullptr;
}

bool TCustomChartGrid::IsVisualsColumn(int ACol) const
{
    const Column* c = ColumnAt(ACol);
    return c && c->Kind == ColumnKind::Visuals;
}

bool TCustomChartGrid::ShowsSymbol(int ACol, int ARow) const
{
    const Column* c = ColumnAt(ACol);
    // A single series without field row names its value lists in row 0 instead.
    return ARow == 0 && c && c->Kind == ColumnKind::Value && c->Series && c->FirstOfSeries &&
           !(FSeries && !FShowFields && !FGrid3DMode);
}

::TCursor TCustomChartGrid::CellCursor(int col, int row) const
{
    const Column* c = ColumnAt(col);
    if (c && c->Kind == ColumnKind::Colors && row >= FirstRowNum())
        return ::crHandPoint;
    if (SymbolClickable && ShowsSymbol(col, row))
        return ::crHandPoint;
    return ::crDefault;
}

TChartSeries* TCustomChartGrid::CellSeries(int ACol) const
{
    return ACol == FColorsColumn ? ColorSeries() : GetSeries(ACol);
}

// The colour column belongs to no series of its own. It shows and edits the single series or, for
// a whole chart, the first one.
TChartSeries* TCustomChartGrid::ColorSeries() const
{
    if (FSeries)
        return FSeries;
    const auto list = ShownSeries();
    return list.empty() ? nullptr : list.front();
}

// --- cell texts

QString TCustomChartGrid::ValueText(TChartSeries* S, TChartValueList* List, int Index) const
{
    if (Index < 0 || Index >= S->Count())
        return {};
    const double v = List->GetValue(Index);
    // Date values count days, so a value below 1 has no date part and is shown as a time alone:
    // 0.5 is noon.
    if (List->DateTime())
        return v < 1 ? TimeToStr(v) : DateTimeToStr(v);
    return FormatFloat(S->ValueFormat(), v);
}

QString TCustomChartGrid::PointLabel(int Index) const
{
    // One label column serves all shown series. Each non-empty label replaces the one before, so
    // if the first series has "Jan" and the third "January", the cell shows "January".
    QString label;
    for (TChartSeries* S : ShownSeries())
        if (Index < S->Count() && Index < S->Labels().Count() && !S->GetXLabel(Index).isEmpty())
            label = S->GetXLabel(Index);
    return labelLine(label);
}

QString TCustomChartGrid::HeaderText(int col) const
{
    const Column* c = ColumnAt(col);
    if (!c)
        return {};
    switch (c->Kind) {
    case ColumnKind::Labels:
        return DuzMsg_Text;
    case ColumnKind::Colors:
        return DuzMsg_Colors;
    case ColumnKind::Visuals:
        return QStringLiteral("Visuals");
    case ColumnKind::Value:
        return c->List ? c->List->Name() : QString();
    default:
        return {};
    }
}

QString TCustomChartGrid::CellText(int col, int row) const
{
    const Column* c = ColumnAt(col);
    if (!c || row < 0 || row >= RowCount())
        return {};
    const int first = FirstRowNum();
    if (row == 0) {
        if (col == 0)
            return QStringLiteral("#");
        if (c->Kind == ColumnKind::Value && c->Series) {
            if (FSeries && !FShowFields && !FGrid3DMode)
                return c->List ? c->List->Name() : QString();
            // The title stands above the first column of its series only; the other columns of the
            // series leave row 0 blank.
            return c->FirstOfSeries ? singleLine(SeriesTitleOrName(c->Series)) : QString();
        }
        return {};
    }
    if (row < first) {
        if (col == 0)
            return {};
        if (FGrid3DMode)
            return FloatToStr(FMinX + col - 1);
        return HeaderText(col);
    }
    const int index = row - first;
    if (FGrid3DMode) {
        if (col == 0)
            return FloatToStr(FMinZ + index);
        TChartSeries* S = c->Series;
        // Position is turned into X and Z, then into a point. With FMinX 1 and FMinZ 0, column 3
        // of row 3 asks for X = 3 and Z = 1. A combination without a point stays blank.
        const int i = S ? FindXYZIndex(FMinX + col - 1, FMinZ + index) : -1;
        return i < 0 ? QString() : ValueText(S, S->YValues(), i);
    }
    switch (c->Kind) {
    case ColumnKind::Number:
        return QString::number(index);
    case ColumnKind::Labels:
        return PointLabel(index);
    case ColumnKind::Value:
        if (!c->Series)
            return {};
        if (!c->List)
            return QStringLiteral("...");
        return ValueText(c->Series, c->List, index);
    default:
        return {};
    }
}

// --- drawing

void TCustomChartGrid::DrawCellContents(::TControlCanvas* canvas, int col, int row, const ::TRect& rect,
                                        TGridDrawState state)
{
    canvas->FillRect(rect);
    const Column* c = ColumnAt(col);
    if (!c)
        return;
    const int first = FirstRowNum();
    if (c->Kind == ColumnKind::Colors && row >= first) {
        TChartSeries* S = ColorSeries();
        const int index = row - first;
        // Null points and rows past the end of the series have no colour to show, so they are
        // filled with the grid's own colour.
        const bool own = S && index < S->Count() && !S->IsNull(index);
        canvas->Brush.Color = own ? S->GetValueColor(index) : Color();
        canvas->FillRect(::Rect(rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1));
        return;
    }
    const QString text = Cells(col, row);
    if (ShowsSymbol(col, row)) {
        // The series draws its own legend symbol, on the cell's colour.
        TBitmap picture(kSymbolSize, kSymbolSize);
        picture.Canvas()->Brush()->SetColor(::ColorToRGB(canvas->Brush.Color));
        picture.Canvas()->FillRect({0, 0, kSymbolSize, kSymbolSize});
        PaintSeriesLegend(c->Series, picture.Canvas(), {0, 0, kSymbolSize, kSymbolSize});
        const int left = rect.Left + kSymbolInset;
        // The copy gives the canvas pixels of its own, which stay valid after the local bitmap is
        // destroyed at the end of the block.
        canvas->Draw(left, rect.Top + kSymbolInset, std::make_shared<const QImage>(picture.Image().copy()));
        canvas->TextRect(rect, left + kSymbolSize + kSymbolInset, rect.Top + 2, text);
        return;
    }
    const bool value = row >= first && col > 0 && c->Kind == ColumnKind::Value;
    // Only value and label cells get the gradient. The size test keeps a collapsed row or column
    // from asking for an empty bitmap.
    if (row >= first && (value || c->Kind == ColumnKind::Labels) && FGradientCell->Visible() && rect.Width() > 0 &&
        rect.Height() > 0) {
        // The gradient is painted on a picture of the cell, then the text over it.
        TBitmap back(rect.Width(), rect.Height());
        TDuzCanvas3D gradientCanvas;
        gradientCanvas.SetUseBuffer(false);
        gradientCanvas.SetCanvas(back.Canvas());
        FGradientCell->Draw(&gradientCanvas, TRect{0, 0, rect.Width(), rect.Height()});
        canvas->Draw(rect.Left, rect.Top, std::make_shared<const QImage>(back.Image().copy()));
    }
    // Numbers are set flush right with a 2-pixel margin: with the cell's right edge at 100 and a
    // text 30 wide, drawing starts at 68. Other texts start at the left.
    if (value)
        canvas->TextRect(rect, rect.Right - 2 - canvas->TextWidth(text), rect.Top + 2, text);
    else
        canvas->TextRect(rect, rect.Left + 2, rect.Top + 2, text);
}

// --- editing

bool TCustomChartGrid::CanEditCell(int col, int row) const
{
    if (FReadOnly || !::TStringGrid::CanEditCell(col, row))
        return false;
    const Column* c = ColumnAt(col);
    if (!c || c->Kind == ColumnKind::Number || c->Kind == ColumnKind::Colors || c->Kind == ColumnKind::Visuals)
        return false;
    // Series filled from a data source are locked unless AllowChanges is set. A label is written
    // to all shown series, so one bound series is enough to lock the label column.
    if (!AllowChanges)
        for (TChartSeries* S : c->Kind == ColumnKind::Labels ? ShownSeries() : std::vector<TChartSeries*>{c->Series})
            if (S && S->DataSource())
                return false;
    // The event is raised last, so a handler can refuse a cell the grid would allow but cannot
    // open one already refused.
    bool allow = true;
    if (OnEditingCell)
        OnEditingCell(const_cast<TCustomChartGrid*>(this), col, row, allow);
    return allow;
}

void TCustomChartGrid::StartEditing()
{
    if (CanEditCell(Col(), Row()))
        SetEditorMode(true);
}

void TCustomChartGrid::StopEditing(bool Cancel)
{
    if (!EditorMode())
        return;
    if (!Cancel) {
        SetEditorMode(false);
        return;
    }
    // The editor's text is dropped; a text stored while editing goes back too, and a point
    // that was null is null again.
    const int col = Col(), row = Row();
    CancelEditor();
    if (Cells(col, row) != FOldText)
        StoreEditText(col, row, FOldText);
    TChartSeries* S = nullptr;
    int index = -1;
    // Restoring the text is not enough, because StoreValue ends a point's null state when it
    // stores a number. The cell is looked up again, since storing may have changed the points.
    if (FOldNull && CellPoint(col, row, S, index) && !S->IsNull(index)) {
        S->SetNull(index);
        S->Repaint();
        Changed();
    }
}

// Finds the point behind a value cell. S can be set while the result is false, for instance on a
// row below the series' last point, so both outputs count only when the result is true.
bool TCustomChartGrid::CellPoint(int ACol, int ARow, TChartSeries*& S, int& Index) const
{
    S = nullptr;
    Index = -1;
    const Column* c = ColumnAt(ACol);
    if (!c || c->Kind != ColumnKind::Value || !c->Series || ARow < FirstRowNum())
        return false;
    S = c->Series;
    Index = FGrid3DMode ? FindXYZIndex(FMinX + ACol - 1, FMinZ + ARow - FirstRowNum()) : ARow - FirstRowNum();
    return Index >= 0 && Index < S->Count();
}

// A single-series grid and the 3D table have a fixed subject, so new series are made only when the
// grid shows a whole chart.
bool TCustomChartGrid::CanInsertSeries() const
{
    return AllowInsertSeries && !FGrid3DMode && !FSeries && Chart();
}

// Needs a chart; callers check CanInsertSeries or the chart first. The new bar series gets the
// chart's owner or, without one, the chart itself.
TChartSeries* TCustomChartGrid::AddFirstSeries()
{
    TCustomAxisPanel* chart = Chart();
    duz::TComponent* owner = chart->Owner() ? chart->Owner() : chart;
    return CreateNewSeries(owner, chart, TBarSeries::StaticClassInfo());
}

void TCustomChartGrid::StoreValue(TChartSeries* S, TChartValueList* List, int Index, const QString& Text)
{
    const QString text = Text.trimmed();
    // The row is made first: a text typed past the end adds its rows even when it is no
    // number.
    while (S->Count() <= Index)
        S->AddNull();
    double v = 0;
    if (!text.isEmpty()) {
        const bool ok = List->DateTime() ? TryStrToDateTime(text, v) : readNumber(text, v);
        if (!ok) {
            // not a number: the value stays as it was
            S->RefreshSeries();
            S->Repaint();
            return;
        }
    }
    if (text.isEmpty()) {
        // Only a cell emptied outside its editor makes the point null.
        if (!EditorMode())
            S->SetNull(Index);
    } else {
        // The null state is read before the value is written. A point that was null then gets the
        // default colour, while other points keep the colour they have.
        const bool wasNull = S->IsNull(Index);
        List->SetValue(Index, v);
        List->SetModified(true);
        if (wasNull)
            S->SetValueColor(Index, clDuzColor);
    }
    S->RefreshSeries();
    S->Repaint();
}

void TCustomChartGrid::Store3DValue(int col, int row, const QString& Text)
{
    TChartSeries* S = GetXYZSeries();
    TChartValueList* z = S ? zList(S) : nullptr;
    if (!z)
        return;
    // A cell of the table edits the point at its X and Z; a cell without one stores nothing.
    const int index = FindXYZIndex(FMinX + col - 1, FMinZ + row - FirstRowNum());
    if (index < 0)
        return;
    StoreValue(S, S->YValues(), index, Text);
}

void TCustomChartGrid::StoreEditText(int col, int row, const QString& text)
{
    const Column* c = ColumnAt(col);
    if (!c || row < FirstRowNum())
        return;
    if (FGrid3DMode) {
        // the table's series holds what is typed, as any series edited here
        if (TChartSeries* S = GetXYZSeries())
            S->ManualData = true;
        Store3DValue(col, row, text);
        return;
    }
    // Typing into the empty column of a chart without series creates the series that receives the
    // text.
    if (ShownSeries().empty() && CanInsertSeries())
        AddFirstSeries();
    c = ColumnAt(col);  // adding the first series rebuilt the columns
    if (!c)
        return;
    const std::vector<TChartSeries*> shown = ShownSeries();
    for (TChartSeries* S : shown)
        S->ManualData = true;
    const int index = row - FirstRowNum();
    if (c->Kind == ColumnKind::Labels) {
        for (TChartSeries* S : shown) {
            // Each shown series gets the label, and shorter ones are filled with null points up to
            // that row so that there is a point to hold it.
            while (S->Count() <= index)
                S->AddNull();
            S->SetXLabel(index, text);
            S->RefreshSeries();
        }
        if (TCustomAxisPanel* chart = Chart())
            chart->Invalidate();
    } else if (c->Kind == ColumnKind::Value && c->Series && c->List) {
        StoreValue(c->Series, c->List, index, text);
    }
    Changed();
}

// --- rows

void TCustomChartGrid::AppendRow()
{
    if (FReadOnly || FGrid3DMode || !(AllowAppend || CanInsertSeries()))
        return;
    // The colour column names no series, so the next column is tried. If that gives none either,
    // the first shown series takes the new point, or a new series is made.
    int col = Col();
    if (col == FColorsColumn)
        ++col;
    TChartSeries* S = GetSeries(col);
    if (!S) {
        const auto shown = ShownSeries();
        if (!shown.empty())
            S = shown.front();
        else if (CanInsertSeries())
            S = AddFirstSeries();
    }
    if (!S)
        return;
    S->ManualData = true;
    S->AddNull();
    SetRowCount(RowCount() + 1);
    MoveTo(Col(), RowCount() - 1);
    Changed();
}

void TCustomChartGrid::Insert()
{
    // A row of the XYZ table is a Z value, not a point.
    if (FGrid3DMode)
        return;
    // An empty grid already shows one blank row, which the first point takes over. A row is added
    // only when there were points before.
    bool hadPoints = false;
    for (TChartSeries* S : ShownSeries()) {
        const int n = S->Count();
        hadPoints = hadPoints || n > 0;
        S->ManualData = true;
        // The point goes to the end of each shown series, whatever row is current. Its position
        // value is the old count: a fifth point gets 4, as X where Y is the mandatory list and as
        // Y where X is.
        if (S->YMandatory())
            S->AddNullXY(n, 0);
        else
            S->AddNullXY(0, n);
    }
    if (hadPoints)
        SetRowCount(RowCount() + 1);
    MoveTo(Col(), RowCount() - 1);
    Changed();
}

void TCustomChartGrid::Delete()
{
    // A row of the XYZ table is a Z value, not a point.
    if (FGrid3DMode)
        return;
    const int index = Row() - FirstRowNum();
    if (index < 0)
        return;
    for (TChartSeries* S : ShownSeries()) {
        if (index >= S->Count())
            continue;
        S->Delete(index);
        // With the X column hidden, positions are renumbered without a gap: deleting the third of
        // 0, 1, 2, 3 leaves 0, 1, 3, which becomes 0, 1, 2. Visible X values are the user's data
        // and stay.
        if (!HasXColumn(S)) {
            TChartValueList* x = S->NotMandatoryValueList();
            for (int i = 0; i < S->Count(); ++i)
                x->SetValue(i, i);
        }
        S->Repaint();
    }
    if (RowCount() - FirstRowNum() > 1)
        SetRowCount(RowCount() - 1);
    Changed();
}

void TCustomChartGrid::RemoveEmptyLastRow()
{
    const int index = RowCount() - 1 - FirstRowNum();
    if (index < 0)
        return;
    const auto shown = ShownSeries();
    // One value or label in any shown series keeps the row. Series too short to reach it do not
    // count.
    for (TChartSeries* S : shown)
        if (index < S->Count() && (!S->IsNull(index) || !S->GetXLabel(index).isEmpty()))
            return;
    for (TChartSeries* S : shown)
        if (index < S->Count())
            S->Delete(index);
    // The grid keeps one data row, empty.
    if (RowCount() - FirstRowNum() > 1)
        SetRowCount(RowCount() - 1);
    Changed();
}

// The new series is of the same class as the last one, or a bar series when there is none. The
// columns are rebuilt before the current cell moves, so that the last column is the new series'
// own.
void TCustomChartGrid::AddSeriesAtRight()
{
    TCustomAxisPanel* chart = Chart();
    if (chart->SeriesCount() == 0) {
        AddFirstSeries();
    } else {
        TChartSeries* last = chart->Series(chart->SeriesCount() - 1);
        CreateNewSeries(last->Owner() ? last->Owner() : chart, chart, last->ClassInfo());
    }
    RecalcDimensions();
    SetCol(ColCount() - 1);
}

void TCustomChartGrid::RemoveEmptyLastSeries()
{
    TCustomAxisPanel* chart = Chart();
    if (!chart || chart->SeriesCount() == 0)
        return;
    TChartSeries* last = chart->Series(chart->SeriesCount() - 1);
    // Only a series without points is deleted. The rebuild that follows drops the column entries
    // that pointed to it.
    if (last->Count() == 0)
        delete last;
    RecalcDimensions();
}

// --- colours

void TCustomChartGrid::ChangeColor()
{
    TChartSeries* S = Col() == FColorsColumn ? ColorSeries() : GetSeries(Col());
    const int index = Row() - FirstRowNum();
    // The dialog starts from the point's present colour, or the default where there is no point.
    // Cancelling it changes nothing and creates no series.
    TColor color = S && index >= 0 && index < S->Count() ? S->GetValueColor(index) : clDuzColor;
    if (!EditColorDialog(nullptr, color))
        return;
    ChangeColor(S, color);
}

void TCustomChartGrid::ChangeColor(TColor AColor)
{
    ChangeColor(Col() == FColorsColumn ? ColorSeries() : GetSeries(Col()), AColor);
}

void TCustomChartGrid::ChangeColor(TChartSeries* ASeries, TColor AColor)
{
    // Does the work for the other two overloads. Colouring a cell in an empty chart creates the
    // first series, and colouring a row past the end adds null points up to it.
    if (!ASeries && CanInsertSeries())
        ASeries = AddFirstSeries();
    const int index = Row() - FirstRowNum();
    if (!ASeries || index < 0)
        return;
    while (ASeries->Count() <= index)
        ASeries->AddNull();
    ASeries->ManualData = true;
    ASeries->SetValueColor(index, AColor);
    ASeries->Repaint();
    Changed();
    if (OnChangeColor)
        OnChangeColor(this);
}

// --- the visuals pop-up

::TPopupMenu* TCustomChartGrid::VisualsMenu()
{
    // Made on first use, owned by the grid and then reused. Its actions look up the current cell
    // when clicked, so one menu serves every visuals cell.
    if (FVisualsMenu)
        return FVisualsMenu;
    FVisualsMenu = new ::TPopupMenu(this);
    auto add = [this](const QString& Caption, std::function<void()> Action) {
        auto* item = new ::TMenuItem(FVisualsMenu);
        item->SetCaption(Caption);
        item->OnClick = [Action](::TObject*) { Action(); };
        FVisualsMenu->Items()->Add(item);
    };
    add(DuzMsg_Edit, [this] { EditVisual(); });
    add(DuzMsg_Change, [this] { ChangeVisual(); });
    add(DuzMsg_Delete, [this] { DeleteVisual(); });
    return FVisualsMenu;
}

bool TCustomChartGrid::CurrentVisual(TChartSeries*& S, int& Index) const
{
    S = IsVisualsColumn(Col()) ? GetSeries(Col()) : nullptr;
    Index = Row() - FirstRowNum();
    return S && Index >= 0 && Index < S->Count();
}

bool TCustomChartGrid::ChooseVisual(TChartSeries* S, int Index)
{
    if (!DuzOnChangeVisual)
        return false;
    TVisualBlock* current = S->Visuals()->GetVisual(Index);
    TVisualBlock* chosen = DuzOnChangeVisual(nullptr, S, current);
    // Cancelling and choosing the same block both count as no change. True means that a different
    // block is now set for the point.
    if (!chosen || chosen == current)
        return false;
    S->Visuals()->SetVisual(Index, chosen);
    Changed();
    return true;
}

void TCustomChartGrid::EditVisual()
{
    TChartSeries* S = nullptr;
    int index = -1;
    if (!CurrentVisual(S, index))
        return;
    TVisualBlock* block = S->Visuals()->GetVisual(index);
    // A point without a visual is first offered a choice; the editor opens only if that gives it
    // one.
    if (!block && ChooseVisual(S, index))
        block = S->Visuals()->GetVisual(index);
    if (!block || !DuzVisualEditorClass)
        return;
    std::unique_ptr<TVisualBlockEditor> form(DuzVisualEditorClass(nullptr));
    if (!form)
        return;
    form->SetPosition(poScreenCenter);
    // The handler keeps a plain pointer to the series. It lasts only as long as the form, which is
    // shown modally and destroyed when this method returns.
    form->OnDirty = [S](::TObject*) { S->Repaint(); };
    form->RefreshBlock(block);
    form->ShowModal();
    S->Repaint();
    Changed();
}

void TCustomChartGrid::ChangeVisual()
{
    TChartSeries* S = nullptr;
    int index = -1;
    if (CurrentVisual(S, index) && ChooseVisual(S, index))
        S->Repaint();
}

void TCustomChartGrid::DeleteVisual()
{
    TChartSeries* S = nullptr;
    int index = -1;
    if (!CurrentVisual(S, index))
        return;
    // A null block takes away the point's own visual.
    S->Visuals()->SetVisual(index, nullptr);
    S->Repaint();
    Changed();
}

// --- keys and mouse

void TCustomChartGrid::DoKeyDown(::TKey& Key, ::TShiftState Shift)
{
    const bool onColors = Col() == FColorsColumn && FColorsColumn >= 0;
    const bool onVisuals = IsVisualsColumn(Col());
    auto popupVisuals = [this] {
        const ::TRect r = CellRect(Col(), Row());
        const ::TPoint at = ControlToScreen(this, r.Left, r.Bottom);  // the menu takes a screen point
        VisualsMenu()->Popup(at.X, at.Y);
    };
    if (EditorMode()) {
        // The other keys are the cell editor's own. Escape ends only the cell's edit.
        if (Key == ::VK_ESCAPE) {
            StopEditing(true);
            Key = 0;
        }
        return;
    }
    // Tested before the switch, where Delete without Ctrl opens the cell editor instead of
    // removing the row.
    if (Key == ::VK_DELETE && (Shift & ::ssCtrl)) {
        Delete();
        Key = 0;
        return;
    }
    switch (Key) {
    case ::VK_RETURN:
    case ::VK_SPACE:
    case ::VK_F2:
        if (onColors) {
            ChangeColor();
            Key = 0;
        } else if (onVisuals) {
            popupVisuals();
            Key = 0;
        } else if (Key == ::VK_F2) {
            StartEditing();
        }
        return;
    case ::VK_DOWN:
        // Down on the last row adds a point. The key is used up even when AppendRow declines, as
        // in a read-only grid.
        if (Row() == RowCount() - 1) {
            AppendRow();
            Key = 0;
        }
        return;
    case ::VK_UP:
        // Leaving an empty last row upwards removes it. If no row was removed, the key passes on
        // and moves the cell as usual.
        if (Row() == RowCount() - 1) {
            const int rows = RowCount();
            RemoveEmptyLastRow();
            if (RowCount() < rows)
                Key = 0;
        }
        return;
    case ::VK_RIGHT:
        if (Col() == ColCount() - 1 && CanInsertSeries()) {
            AddSeriesAtRight();
            Key = 0;
        }
        return;
    // Undoes a step to the right that added a series nobody filled. The key is not used up, so the
    // move to the left still takes place.
    case ::VK_LEFT:
        if (Col() == ColCount() - 1 && CanInsertSeries())
            RemoveEmptyLastSeries();
        return;
    case ::VK_INSERT:
        Insert();
        Key = 0;
        return;
    case ::VK_DELETE:
        StartEditing();
        return;
    default:
        return;
    }
}

bool TCustomChartGrid::ClickCell(int col, int row)
{
    const Column* c = ColumnAt(col);
    if (row >= FirstRowNum() || !c || c->Kind != ColumnKind::Value || col == 0) {
        FColumnSelected = false;
        return ::TStringGrid::ClickCell(col, row);
    }
    // A header click selects the whole column; a second one only the current cell.
    const TGridRect s = Selection();
    // The flag alone is not trusted, because the selection may have changed since the last header
    // click; the second click counts only if exactly this column is still selected.
    const bool whole = s.Left == col && s.Right == col && s.Top == FirstRowNum() && s.Bottom == RowCount() - 1;
    if (FColumnSelected && whole) {
        FColumnSelected = false;
        SetSelection({col, Row(), col, Row()});
        return true;
    }
    SetSelection({col, FirstRowNum(), col, RowCount() - 1});
    FColumnSelected = true;
    return true;
}

void TCustomChartGrid::DblClickCell(int col, int row)
{
    const Column* c = ColumnAt(col);
    // The base click comes first because it makes the cell current, and ChangeColor and the
    // visuals menu act on the current cell.
    if (c && c->Kind == ColumnKind::Colors && row >= FirstRowNum()) {
        ::TStringGrid::ClickCell(col, row);
        ChangeColor();
        return;
    }
    if (c && c->Kind == ColumnKind::Visuals && row >= FirstRowNum()) {
        ::TStringGrid::ClickCell(col, row);
        const ::TRect r = CellRect(col, row);
        const ::TPoint at = ControlToScreen(this, r.Left, r.Bottom);  // the menu takes a screen point
        VisualsMenu()->Popup(at.X, at.Y);
        return;
    }
    if (c && SymbolClickable && ShowsSymbol(col, row)) {
        TColor color = c->Series->SeriesColor();
        if (EditColorDialog(nullptr, color)) {
            c->Series->SetSeriesColor(color);
            Changed();
        }
        return;
    }
    ::TStringGrid::DblClickCell(col, row);
}

void TCustomChartGrid::CurrentChanged()
{
    if (FNavigator)
        FNavigator->EnableButtons();
}

void TCustomChartGrid::EditorModeChanged()
{
    // However the editor opened (a typed key, a click, F2, the navigator): Escape puts
    // this text back.
    if (EditorMode()) {
        FOldText = Cells(Col(), Row());
        TChartSeries* S = nullptr;
        int index = -1;
        // The null state is kept apart from the text, since the text of a cell does not show
        // whether its point is null.
        FOldNull = CellPoint(Col(), Row(), S, index) && S->IsNull(index);
    }
    if (FNavigator)
        FNavigator->EnableButtons();
}

void TCustomChartGrid::DetachNavigator(TChartGridNavigator* ANavigator)
{
    // A navigator that is no longer the attached one must not disconnect its successor.
    if (FNavigator == ANavigator)
        FNavigator = nullptr;
}

void TCustomChartGrid::DuzEvent(TDuzEvent* Event)
{
    if (auto* e = dynamic_cast<TDuzSeriesEvent*>(Event)) {
        // The single series is forgotten as soon as its removal is announced, but the rebuild
        // waits for seAfterRemove. Series events outside the list below only repaint.
        if (e->Event == seRemove && e->Series == FSeries)
            FSeries = nullptr;
        if (e->Event == seAdd || e->Event == seAfterRemove || e->Event == seSwap || e->Event == seDataChanged)
            Regenerate();
        Changed();
    }
}

// --- TChartGridNavigator ------------------------------------------------------------------------

TChartGridNavigator::TChartGridNavigator(::TComponent* AOwner) : TCustomDuzNavigator(AOwner) {}

void TChartGridNavigator::ShowAllButtons()
{
    // Starts at nbInsert, so the buttons before it keep their visibility. Relayout then places the
    // whole row.
    for (int i = nbInsert; i < kDuzNavButtons; ++i)
        Buttons(TDuzNavigateBtn(i))->SetVisible(true);
    Relayout();
}

TChartGridNavigator::~TChartGridNavigator()
{
    if (FGrid)
        FGrid->DetachNavigator(this);
}

// The old grid lets go before the new one is attached, so it does not keep telling this navigator
// about its changes.
void TChartGridNavigator::SetGrid(TCustomChartGrid* Value)
{
    if (FGrid == Value)
        return;
    if (FGrid)
        FGrid->DetachNavigator(this);
    FGrid = Value;
    if (FGrid)
        FGrid->AttachNavigator(this);
    EnableButtons();
}

void TChartGridNavigator::GridRemoved()
{
    // Called from the grid's destructor, so the pointer is simply cleared without calling back.
    // EnableButtons then turns every button off.
    FGrid = nullptr;
    EnableButtons();
}

void TChartGridNavigator::EnableButtons()
{
    bool on[kDuzNavButtons] = {};
    if (FGrid) {
        const int r = FGrid->Row();
        const int first = FGrid->FirstRowNum();
        const int last = FGrid->RowCount() - 1;
        // With data rows 2 to 5 and row 2 current, First and Prior are off while Next and Last are
        // on.
        on[nbFirst] = on[nbPrior] = r > first;
        on[nbNext] = on[nbLast] = r < last;
        bool hasSeries = false, hasPoints = false;
        if (TCustomAxisPanel* chart = FGrid->Chart()) {
            hasSeries = chart->SeriesCount() > 0;
            for (int i = 0; i < chart->SeriesCount(); ++i)
                hasPoints = hasPoints || chart->Series(i)->Count() > 0;
        }
        // For a single series only its own points count, not those of its neighbours in the chart.
        if (FGrid->Series())
            hasPoints = FGrid->Series()->Count() > 0;
        // Insert is on whenever a single series is shown. For a whole chart it needs an editable
        // grid, a series and no open editor. Edit follows it, and Delete needs points as well.
        on[nbInsert] = (FGrid->HasOption(goEditing) && !FGrid->EditorMode() && hasSeries) || FGrid->Series();
        on[nbDelete] = FGrid->RowCount() > 1 && on[nbInsert] && hasPoints;
        on[nbEdit] = on[nbInsert];
        on[nbPost] = on[nbCancel] = FGrid->EditorMode();
    }
    for (int i = 0; i < kDuzNavButtons; ++i)
        Buttons(TDuzNavigateBtn(i))->SetEnabled(on[i]);
}

void TChartGridNavigator::DoBtnClick(TDuzNavigateBtn Index)
{
    if (!FGrid)
        return;
    const int r = FGrid->Row();
    const int first = FGrid->FirstRowNum();
    const int last = FGrid->RowCount() - 1;
    switch (Index) {
    case nbFirst:
        if (r > first)
            FGrid->SetRow(first);
        break;
    case nbPrior:
        if (r > first)
            FGrid->SetRow(r - 1);
        break;
    case nbNext:
        if (r < last)
            FGrid->SetRow(r + 1);
        break;
    case nbLast:
        if (r < last)
            FGrid->SetRow(last);
        break;
    case nbInsert:
        FGrid->Insert();
        break;
    case nbDelete:
        FGrid->Delete();
        break;
    case nbEdit:
        // The grid takes the focus before its editor opens, since the click left the focus with
        // the navigator's button or elsewhere.
        if (FGrid->CanFocus())
            FGrid->SetFocus();
        FGrid->StartEditing();
        break;
    case nbPost:
        // Post closes the editor and keeps the text; Cancel puts back the text and null state
        // noted when the editor opened.
        FGrid->StopEditing(false);
        break;
    case nbCancel:
        FGrid->StopEditing(true);
        break;
    }
}

}  // namespace duz
