// The data table beside an axis: room taken through the axes' label hook, value cells at
// the points' positions, lines between rows and columns, legend cells per series.
#include "chart/tools/DataTableTool.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/Legend.h"
#include "chart/engine/SeriesSource.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace duz {

namespace {
// Draws a table of series values along one chart axis, with a row per valid series and a column
// per shown index. The first valid series decides which axis that is. In automatic position, a
// hook on the axes widens the label space during layout, so that the table and its legend cells
// find room. After the chart is drawn, Draw fills a Layout with the row size, base and shift, and
// the helpers turn series indexes into pixel positions from it. Layout and drawing share the same
// size methods, so a change to one of these moves both the reserved room and the picture.
constexpr int kTextLeft = 0;
constexpr int kTextCenter = 6;
}  // namespace

// --- legend cells ------------------------------------------------------------------------------------

TTableLegend::TTableLegend(TDataTableTool* AOwner)
    : TDuzCustomShape(AOwner ? AOwner->ParentPanel() : nullptr), FSymbol(std::make_unique<TLegendSymbol>(nullptr))
{
    SetColor(0xFFFFFF);
    DefaultTransparent = true;
    InitTransparent(true);
    // The symbol gets its own width as the item height. The callback captures this, which is sound
    // because the symbol is owned here and ends with the legend.
    FSymbol->CalcItemHeight = [this] { return FSymbol->Width(); };
}

TTableLegend::~TTableLegend() = default;

void TTableLegend::Publish(TPublisher& p)
{
    auto b = p.For<TTableLegend>();
    b.Boolean("FontSeriesColor", &TTableLegend::FontSeriesColor, &TTableLegend::SetFontSeriesColor).Default(0);
    b.Boolean("OtherSide", &TTableLegend::OtherSide, &TTableLegend::SetOtherSide).Default(0);
    b.Object<TLegendSymbol>("Symbol", &TTableLegend::Symbol, [](TTableLegend& t, TLegendSymbol* v) { t.SetSymbol(v); });
}
DUZ_IMPLEMENT_CLASS(TTableLegend, TDuzCustomShape)

void TTableLegend::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TTableLegend*>(Source)) {
        FFontSeriesColor = s->FFontSeriesColor;
        FSymbol->Assign(s->FSymbol.get());
    }
    TDuzCustomShape::Assign(Source);
}

void TTableLegend::SetParent(TCustomDuzPanel* Value)
{
    TDuzCustomShape::SetParent(Value);
    // The symbol keeps a panel pointer of its own, which has to follow the legend's.
    FSymbol->Parent = Value;
}

void TTableLegend::SetFontSeriesColor(bool Value)
{
    if (DuzSetValue(FFontSeriesColor, Value))
        Repaint();
}

void TTableLegend::SetOtherSide(bool Value)
{
    if (DuzSetValue(FOtherSide, Value))
        Repaint();
}

void TTableLegend::SetSymbol(const TLegendSymbol* Value)
{
    FSymbol->Assign(Value);
    Repaint();
}

// --- the tool ---------------------------------------------------------------------------------------

TDataTableTool::TDataTableTool(TComponent* AOwner)
    : TDuzCustomTool(AOwner),
      FColumnPen(std::make_unique<TDuzPen>(ChangeHandler())),
      FFont(std::make_unique<TDuzFont>()),
      FLegend(std::make_unique<TTableLegend>(this))
{
    FFont->OnChange = ChangeHandler();
}

TDataTableTool::~TDataTableTool()
{
    // The hook captures this tool, so it must be gone from the axes before the tool is, or the
    // next layout would call into a dead object.
    RemoveHook(ParentPanel());
}

void TDataTableTool::Publish(TPublisher& p)
{
    auto b = p.For<TDataTableTool>();
    b.Boolean("Active", &TDataTableTool::Active, &TDataTableTool::SetActive).Default(1);
    b.Boolean("AutoPosition", &TDataTableTool::AutoPosition, &TDataTableTool::SetAutoPosition).Default(1);
    b.Object<TDuzBrush>("Brush", [](TDataTableTool& t) { return t.Brush(); },
                        [](TDataTableTool& t, TDuzBrush* v) { t.SetBrush(v); });
    b.Boolean("ClipText", &TDataTableTool::ClipText, &TDataTableTool::SetClipText).Default(1);
    b.Object<TDuzPen>("ColumnPen", &TDataTableTool::ColumnPen, [](TDataTableTool& t, TDuzPen* v) { t.SetColumnPen(v); });
    b.Object<TDuzFont>("Font", &TDataTableTool::Font, [](TDataTableTool& t, TDuzFont* v) { t.SetFont(v); });
    b.Boolean("Inverted", &TDataTableTool::Inverted, &TDataTableTool::SetInverted).Default(0);
    b.Integer("Left", &TDataTableTool::Left, &TDataTableTool::SetLeft).Default(0);
    b.Object<TTableLegend>("Legend", &TDataTableTool::Legend, [](TDataTableTool& t, TTableLegend* v) { t.SetLegend(v); });
    b.Object<TDuzPen>("RowPen", &TDataTableTool::RowPen, [](TDataTableTool& t, TDuzPen* v) { t.SetRowPen(v); });
    b.Integer("Top", &TDataTableTool::Top, &TDataTableTool::SetTop).Default(0);
}
DUZ_IMPLEMENT_CLASS(TDataTableTool, TDuzCustomTool)

QString TDataTableTool::Description() const
{
    return DuzMsg_DataTableTool;
}

QString TDataTableTool::LongDescription() const
{
    return DuzMsg_DataTableDesc;
}

void TDataTableTool::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TDataTableTool*>(Source)) {
        FAutoPosition = s->FAutoPosition;
        FClipText = s->FClipText;
        FColumnPen->Assign(s->FColumnPen.get());
        FFont->Assign(s->FFont.get());
        FInverted = s->FInverted;
        FLeft = s->FLeft;
        FLegend->Assign(s->FLegend.get());
        FTop = s->FTop;
    }
    TDuzCustomTool::Assign(Source);
}

void TDataTableTool::SetFont(const TDuzFont* Value)
{
    FFont->Assign(Value);
}

void TDataTableTool::SetColumnPen(const TDuzPen* Value)
{
    FColumnPen->Assign(Value);
}

void TDataTableTool::SetLegend(const TTableLegend* Value)
{
    FLegend->Assign(Value);
}

void TDataTableTool::RemoveHook(TCustomDuzPanel* Chart)
{
    // Without a panel, or with one that has no axes, there is no hook to take away.
    if (TCustomAxisPanel* panel = Chart ? Chart->AsAxisPanel() : nullptr)
        panel->Axes().CalcPosLabels = nullptr;
}

void TDataTableTool::SetParentChart(TCustomDuzPanel* Value)
{
    TCustomDuzPanel* old = ParentPanel();
    // The hook comes off while the old panel is still known. A panel already being destroyed is
    // left alone, as its axes may be gone.
    if (old && !(old->ComponentState() & csDestroying))
        RemoveHook(old);
    TDuzCustomTool::SetParentChart(Value);
    // A tool on its way out only detaches: it sets no new hook and asks for no paint.
    if (ComponentState() & csDestroying)
        return;
    FLegend->SetParent(Value);
    if (TCustomAxisPanel* panel = ParentChart())
        panel->Axes().CalcPosLabels = [this](TChartAxis* Axis, int V) { return CalcPosLabels(Axis, V); };
    Repaint();
}

// --- series and sizes ---------------------------------------------------------------------------------

bool TDataTableTool::ValidSeries(int Index)
{
    // Needs a parent chart and an index within its series. The filter event has the last word and
    // can admit or reject a series either way. Sizing, counting and drawing each ask again, so the
    // handler should give the same answer throughout a layout and paint, or the reserved room and
    // the rows will disagree.
    TCustomAxisPanel* chart = ParentChart();
    TChartSeries* s = chart->Series(Index);
    bool valid = s->Active() && !s->HasZValues;
    if (OnFilterSeries)
        OnFilterSeries(this, s, valid);
    return valid;
}

int TDataTableTool::VisibleSeriesCount()
{
    TCustomAxisPanel* chart = ParentChart();
    int result = 0;
    for (int i = 0; chart && i < chart->SeriesCount(); ++i)
        if (ValidSeries(i))
            ++result;
    return result;
}

TChartAxis* TDataTableTool::GuessAxis()
{
    TCustomAxisPanel* chart = ParentChart();
    for (int i = 0; chart && i < chart->SeriesCount(); ++i)
        if (ValidSeries(i)) {
            // A series whose mandatory values are its Y values is spread along the horizontal
            // axis, so the table goes there; otherwise it goes along the vertical one.
            TChartSeries* s = chart->Series(i);
            return s->YMandatory() ? s->GetHorizAxis() : s->GetVertAxis();
        }
    return nullptr;
}

QString TDataTableTool::ItemText(TChartSeries* Series, int Index) const
{
    const double v = Series->GetMarkValue(Index);
    if (Series->MandatoryValueList()->DateTime())
        return DateTimeToStr(v);
    return FormatFloat(Series->ValueFormat(), v);
}

// Gives the size of one row across the axis. Beside a horizontal axis this is the taller of the
// two fonts. Beside a vertical axis it is the widest value text plus half a font height; legend
// titles are turned upwards there, so their height counts as a width. With a widest text of 40, a
// legend height of 15 and a value height of 13, the result is 40 + 6 = 46. That case measures
// every value of the valid series.
int TDataTableTool::CalcTableSize(TChartAxis* Axis)
{
    TCanvas3D* canvas = ParentPanel()->Canvas();
    canvas->AssignFont(FFont.get());
    const int valueHeight = canvas->FontHeight();
    int legendHeight = 0;
    if (FLegend->Visible()) {
        canvas->AssignFont(FLegend->Font());
        legendHeight = canvas->FontHeight();
    }
    if (Axis->Horizontal())
        return std::max(legendHeight, valueHeight);
    // The legend font may still be on the canvas, and the widths must be measured in the table's
    // own font.
    canvas->AssignFont(FFont.get());
    int widest = 0;
    TCustomAxisPanel* chart = ParentChart();
    for (int i = 0; i < chart->SeriesCount(); ++i) {
        if (!ValidSeries(i))
            continue;
        TChartSeries* s = chart->Series(i);
        for (int e = 0; e < s->Count(); ++e)
            widest = std::max(widest, canvas->TextWidth(ItemText(s, e)));
    }
    return std::max(widest, legendHeight) + valueHeight / 2;
}

int TDataTableTool::TableSize(TChartAxis* Axis)
{
    // Three valid series with a row size of 13 beside a horizontal axis take 13 * 3 + 10 = 49
    // pixels.
    return CalcTableSize(Axis) * VisibleSeriesCount() + (Axis->Horizontal() ? 10 : 16);
}

// Gives the length of a legend cell: the widest title, one font height for the gaps, and the
// symbol. With 60, 13 and 20 that is 93. SymbolWidth is 0 when the symbol is hidden. The legend
// font is left on the canvas.
int TDataTableTool::LegendWidth(int& SymbolWidth)
{
    TCanvas3D* canvas = ParentPanel()->Canvas();
    canvas->AssignFont(FLegend->Font());
    int widest = 0;
    TCustomAxisPanel* chart = ParentChart();
    for (int i = 0; i < chart->SeriesCount(); ++i)
        if (ValidSeries(i))
            widest = std::max(widest, canvas->TextWidth(SeriesTitleOrName(chart->Series(i), true)));
    SymbolWidth = FLegend->Symbol()->Visible() ? FLegend->Symbol()->CalcWidth(widest) : 0;
    return widest + canvas->FontHeight() + SymbolWidth;
}

int TDataTableTool::CalcPosLabels(TChartAxis* Axis, int Value)
{
    TCustomDuzPanel* chart = ParentPanel();
    // A table placed by hand reserves no room, so the label space then stays as it was given.
    if (!Active() || !chart || !chart->Canvas() || Axis->IDepthAxis || !FAutoPosition)
        return Value;
    TChartAxis* table = GuessAxis();
    if (!table)
        return Value;
    // The table's own axis grows by the whole table, on top of the space its labels already take.
    if (Axis == table)
        return Value + TableSize(Axis);
    if (!FLegend->Visible())
        return Value;
    int symbol = 0;
    const int w = LegendWidth(symbol);
    const bool legendOther = FLegend->OtherSide();
    // An axis across the table's own makes room for the legend cells if it lies on their side.
    // These cells may share the space of its labels, hence the maximum and not a sum: labels of 40
    // and a legend of 93 give 93.
    if (table->Horizontal() && !Axis->Horizontal()) {
        if (!legendOther && !Axis->OtherSide)
            return std::max(Value, w);
        if (legendOther && Axis->OtherSide)
            return std::max(Value, w - (chart->ChartBounds().Right - chart->ChartRect.Right));
    } else if (!table->Horizontal() && Axis->Horizontal()) {
        if (Axis->OtherSide && !legendOther)
            return std::max(Value, w);
        if (legendOther && !Axis->OtherSide)
            return std::max(Value, w - (chart->ChartBounds().Bottom - chart->ChartRect.Bottom));
    }
    return Value;
}

// --- drawing --------------------------------------------------------------------------------------------

struct TDataTableTool::Layout {
    TChartAxis* A = nullptr;
    bool horizontal = true;
    int o = 0;  // from the axis line to the first row
    int r = 0;  // the size of one row
    int b = 0;  // the base position
    int t = 0;  // the shift along the axis
    std::vector<int> valid;  // valid series indexes in chart order
    // Counts all series of the chart, not just the valid ones. Used as a row, it lies past every
    // index and so marks one end of the table, as -1 marks the other.
    int seriesCount = 0;
};

// Row is a series index, not a row number: the method counts the valid series that come before it,
// or after it when inverted. With valid series 0, 2 and 3, row 2 gives k = 1, row -1 gives 0 and
// row 4 gives 3. Beside a horizontal axis with b = 300, o = 10 and r = 13, k = 1 lands at 300 + 13
// * 2 + 10 = 336, or at 264 on the other side.
int TDataTableTool::ColRowPos(const Layout& L, int Row)
{
    int k = 0;
    for (int i : L.valid)
        if (FInverted ? i > Row : i < Row)
            ++k;
    int d = L.horizontal ? L.r * (k + 1) + L.o : L.o + L.r * k;
    if (L.A->OtherSide)
        d = -d;
    return L.horizontal ? L.b + d : L.b - d;
}

int TDataTableTool::SeriesRow(const Layout& L, int SeriesIndex) const
{
    // Texts start at the top or left edge of their row. Where the table grows upwards or to the
    // left, that is the outer edge, which belongs to the next row, so the index moves one on. Gaps
    // do no harm: with valid series 0, 2 and 3, series 0 asks for row 1, and that counts one
    // series before it.
    const bool shifted = L.horizontal ? L.A->OtherSide : !L.A->OtherSide;
    if (!shifted)
        return SeriesIndex;
    return FInverted ? SeriesIndex - 1 : SeriesIndex + 1;
}

void TDataTableTool::ColDivider(const Layout& L, int Position)
{
    TCanvas3D* canvas = ParentPanel()->Canvas();
    // The line starts at the table's outer end. In automatic position it runs right up to the
    // axis, across the labels; otherwise it stops at the first row.
    int from = ColRowPos(L, FInverted ? -1 : L.seriesCount);
    int to = FAutoPosition ? L.b : ColRowPos(L, FInverted ? L.seriesCount : -1);
    if (L.horizontal)
        from += from >= to ? 1 : -1;  // one pixel further outward
    const int p = Position + L.t;
    if (L.horizontal)
        canvas->Line(p, from, p, to);
    else
        canvas->Line(from, p, to, p);
}

void TDataTableTool::DrawLegend(const Layout& L, int From, int To)
{
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D* canvas = chart->Canvas();
    // From is the cells' outer edge, To the edge next to the values.
    const int outer = From;
    const int cellLo = std::min(From, To), cellHi = std::max(From, To);
    const int tableStart = ColRowPos(L, FInverted ? L.seriesCount : -1);
    const int tableEnd = ColRowPos(L, FInverted ? -1 : L.seriesCount);
    canvas->AssignVisiblePen(L.horizontal ? FColumnPen.get() : Pen());
    if (L.horizontal)
        canvas->Line(outer, tableStart, outer, tableEnd);
    else
        canvas->Line(tableStart, outer, tableEnd, outer);
    canvas->AssignFont(FLegend->Font());
    TLegendSymbol* symbol = FLegend->Symbol();
    int symbolWidth = 0;
    LegendWidth(symbolWidth);
    const int fontHeight = canvas->FontHeight();
    // Every cell finds its place through ColRowPos, so this order only sets which is drawn first.
    std::vector<int> order = L.valid;
    if (FInverted)
        std::reverse(order.begin(), order.end());
    for (int i : order) {
        TChartSeries* s = chart->Series(i);
        // The cell is the series' row: its values' texts start at the row position.
        const int rowPos = ColRowPos(L, SeriesRow(L, i));
        // The colour is set for each series, because the canvas font keeps the one from the cell
        // before.
        canvas->Font()->SetColor(FLegend->FontSeriesColor() ? s->SeriesColor() : FLegend->Font()->Color());
        const QString title = SeriesTitleOrName(s, true);
        const bool symbolLeft = symbol->Position() == spLeft;
        TRect box;
        if (L.horizontal) {
            const int top = rowPos;
            const int bottom = top + L.r;
            // A gap of 4 pixels stands on either side of the symbol. With cellLo = 57 and a symbol
            // of 20 on the left, the box runs from 61 to 81 and the title starts at 85.
            const int x0 = symbolLeft ? cellLo + 4 : cellHi - 4 - symbolWidth;
            box = {x0, top + 2, x0 + symbolWidth, bottom - 2};
            canvas->SetTextAlign(kTextLeft);
            const int textX = symbolLeft && symbolWidth > 0 ? box.Right + 4 : cellLo + 4;
            canvas->TextOut(textX, top, title);
        } else {
            const int left = rowPos;
            const int right = left + L.r;
            // Text turned upwards: its start (the symbol's left) is at the bottom.
            const int y0 = symbolLeft ? cellHi - 4 - symbolWidth : cellLo + 4;
            box = {left + 2, y0, right - 2, y0 + symbolWidth};
            canvas->SetTextAlign(kTextLeft);
            const int textY = symbolLeft && symbolWidth > 0 ? box.Top - 4 : cellHi - 4;
            canvas->RotateLabel(left + fontHeight / 4 + 1, textY, title, 90);
        }
        if (symbolWidth > 0) {
            if (symbol->Gradient()->Visible()) {
                // One gradient serves all cells, so it takes the series' colour just before each
                // is drawn.
                symbol->Gradient()->SetStartColor(s->SeriesColor());
                symbol->Gradient()->Draw(canvas, box);
            } else {
                s->DrawLegend(-1, box);
            }
        }
    }
}

void TDataTableTool::Draw()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas())
        return;
    Layout L;
    for (int i = 0; i < chart->SeriesCount(); ++i)
        if (ValidSeries(i))
            L.valid.push_back(i);
    // Without a valid series there is no table, and nothing on the canvas or the axis has been
    // touched yet.
    if (L.valid.empty())
        return;
    L.A = GuessAxis();
    if (!L.A)
        return;
    TChartAxis* A = L.A;
    // While the table is drawn the axis' computed increment stands as its desired one (the
    // columns then step as with that increment set); the desired one is put back after.
    // Neither change may ask for another paint.
    struct IncrementHold {
        TCustomAxisPanel* Chart;
        TChartAxis* Axis;
        double Desired;
        void Set(double Value)
        {
            // Values the axis could not use are skipped, as is the one it already has. Zero
            // passes, so a desired increment of 0 can be put back.
            if (!std::isfinite(Value) || Value < 0 || Value == Axis->Increment())
                return;
            const bool repaint = std::exchange(Chart->AutoRepaint, false);
            Axis->SetIncrement(Value);
            Chart->AutoRepaint = repaint;
        }
        // Runs at the end of Draw by whichever way it is left, an exception included.
        ~IncrementHold() { Set(Desired); }
    } hold{chart, A, A->Increment()};
    hold.Set(A->CalcIncrement());
    TCanvas3D* canvas = chart->Canvas();
    L.horizontal = A->Horizontal();
    L.seriesCount = chart->SeriesCount();
    L.o = A->SizeLabels() + A->FPosAxis - A->FPosLabels;
    L.r = CalcTableSize(A);
    canvas->SetBackMode(cbmTransparent);
    if (FAutoPosition) {
        L.b = A->FPosAxis;
        L.t = 0;
        // On the far side of a 3D chart the table follows the depth offset. With a depth of 20, a
        // horizontal table moves 20 up and 20 to the right, and a vertical one does the same with
        // base and shift trading places.
        if (A->OtherSide && chart->View3D()) {
            const int w = chart->SeriesWidth3D;
            L.b += L.horizontal ? -w : w;
            L.t = L.horizontal ? w : -w;
        }
        // Only stored: this paint already draws the table at its new place.
        FTop = L.horizontal ? L.b : 0;
        FLeft = L.horizontal ? 0 : L.b;
    } else {
        // Placed by hand, one coordinate gives the base and the other shifts the whole table along
        // the axis.
        L.b = L.horizontal ? FTop : FLeft;
        L.t = L.horizontal ? FLeft : FTop;
    }

    // Lines between the columns, halfway between neighbouring ticks.
    const std::vector<int>& T = A->Tick;
    // The column pen draws the lines that stand upright on the screen and Pen() the level ones,
    // whichever way the table lies. That is why the choice turns round for the row lines further
    // down.
    canvas->AssignVisiblePen(L.horizontal ? FColumnPen.get() : Pen());
    canvas->AssignFont(FFont.get());
    for (std::size_t i = 1; i < T.size(); ++i)
        ColDivider(L, (T[i - 1] + T[i]) / 2);

    // The outer column lines, half a tick step beyond the end ticks.
    int p1, p2;
    const int n = int(T.size());
    if (n >= 2) {
        // With ticks at 300, 200 and 100 on a horizontal axis, p1 becomes 50 and p2 becomes 350.
        // The limits then keep both within the axis, so a start position of 60 would move p1 to
        // 60.
        const int lastTick = T[std::size_t(n - 1)], prev = T[std::size_t(n - 2)];
        p1 = lastTick + (lastTick - prev) / 2;
        p2 = T[0] + (T[0] - T[1]) / 2;
        if (L.horizontal) {
            p1 = std::max(p1, A->IStartPos);
            p2 = std::min(p2, A->IEndPos);
        } else {
            p1 = std::min(p1, A->IEndPos);
            p2 = std::max(p2, A->IStartPos);
        }
    } else if (n == 1) {
        p1 = L.horizontal ? A->IStartPos : A->IEndPos;
        p2 = L.horizontal ? A->IEndPos : A->IStartPos;
    } else {
        p1 = A->IStartPos;
        p2 = A->IEndPos;
    }
    // The values.
    // Over all series: one with nothing visible (-1) moves the stepped columns with it.
    int first = 0, last = 0;
    for (int i = 0; i < chart->SeriesCount(); ++i) {
        const TChartSeries* s = chart->Series(i);
        first = i == 0 ? s->FirstVisibleIndex : std::min(first, s->FirstVisibleIndex);
        last = i == 0 ? s->LastVisibleIndex : std::max(last, s->LastVisibleIndex);
    }
    int step = int(std::trunc(A->CalcIncrement()));
    // A step that would leave too few columns falls back to 1. With a last index of 10 a step of 5
    // stays, as 10 / 5 is 2; with 9 it becomes 1.
    if (step <= 0 || last / std::max(step, 1) < 2)
        step = 1;
    canvas->AssignFont(FFont.get());
    const int fontHeight = canvas->FontHeight();
    // Beside a horizontal axis the texts are centred on their column; beside a vertical one they
    // start at the row's left edge.
    canvas->SetTextAlign(L.horizontal ? kTextCenter : kTextLeft);
    for (int e = first; e <= last; e += step) {
        // Where the column of index e stands: the first series showing a mark there.
        bool found = false;
        double position = 0;
        for (int j = 0; j < chart->SeriesCount() && !found; ++j) {
            TChartSeries* p = chart->Series(j);
            // Any series may place the column, not only one with a row of its own. The test for e
            // < 0 is needed because first can be -1.
            if (e < 0 || e < p->FirstVisibleIndex || e > p->LastVisibleIndex || e >= p->Count() ||
                p->GetMarkText(e).isEmpty())
                continue;
            position = L.horizontal ? p->XValues()->GetValue(e) : p->YValues()->GetValue(e);
            found = true;
        }
        if (!found || position < A->Minimum() || position > A->Maximum())
            continue;
        // Values share a column by index: each valid series shows its value number e here, even if
        // its own position differs from that of the series found above.
        const int at = A->CalcPosValue(position) + L.t;
        for (int i : L.valid) {
            TChartSeries* s = chart->Series(i);
            if (e >= s->Count() || s->IsNull(e))
                continue;
            const int rowPos = ColRowPos(L, SeriesRow(L, i));
            const QString text = ItemText(s, e);
            if (L.horizontal)
                canvas->TextOut(at, rowPos, text);
            else
                canvas->TextOut(rowPos + fontHeight / 4 + 1, at - fontHeight / 2, text);
        }
    }

    canvas->AssignVisiblePen(L.horizontal ? FColumnPen.get() : Pen());
    ColDivider(L, p1);
    ColDivider(L, p2);
    // The shift is added only now, as ColDivider adds it by itself; the legend cells and row lines
    // below use the ends directly.
    p1 += L.t;
    p2 += L.t;

    // Legend cells at the table's near end (or its far end).
    if (FLegend->Visible()) {
        // With two or more ticks, these swaps leave p1 at the left end of a horizontal table and
        // at the bottom of a vertical one, whichever way the ticks run. Horizontal ticks at 100,
        // 200 and 300 gave p1 = 350 and p2 = 50, which now trade places.
        bool ascending = n >= 2 && T[0] < T[1];
        if (!L.horizontal)
            ascending = !ascending;
        if (A->Inverted())
            ascending = !ascending;
        if (ascending)
            std::swap(p1, p2);
        if (A->Inverted())
            std::swap(p1, p2);
        int symbolWidth = 0;
        const int w = LegendWidth(symbolWidth);
        int from, to;
        if (!FLegend->OtherSide()) {
            const int edge = L.horizontal ? p1 : p2;
            // The cells lie outside the values, and the table's end moves out with them so that
            // the row lines cross both. With an edge at 150 and a width of 93, they span 57 to
            // 150.
            from = edge - w;
            to = edge;
            (L.horizontal ? p1 : p2) = from;
        } else {
            const int edge = L.horizontal ? p2 : p1;
            from = edge + w;
            to = edge;
            (L.horizontal ? p2 : p1) = from;
        }
        DrawLegend(L, from, to);
    }

    // Lines between the rows, across values and legend cells.
    canvas->AssignVisiblePen(L.horizontal ? Pen() : FColumnPen.get());
    auto rowLine = [&](int row) {
        const int pos = ColRowPos(L, row);
        if (L.horizontal)
            canvas->Line(std::min(p1, p2), pos, std::max(p1, p2), pos);
        else
            canvas->Line(pos, std::min(p1, p2), pos, std::max(p1, p2));
    };
    // Rows -1 and seriesCount give the two ends of the table, and the series give the edges
    // between. One of the ends coincides with a series' line and is drawn twice.
    rowLine(-1);
    for (int i : L.valid)
        rowLine(SeriesRow(L, i));
    rowLine(L.seriesCount);
}

void TDataTableTool::ChartEvent(TChartToolEvent AEvent)
{
    TDuzCustomTool::ChartEvent(AEvent);
    // The table is drawn once the chart is finished, when the ticks and axis positions it reads
    // belong to the present paint.
    if (AEvent == cteAfterDraw)
        Draw();
}

}  // namespace duz
