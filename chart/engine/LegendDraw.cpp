// Painting the legend (box, title, rows, symbols, check boxes, dividing lines) and the
// mouse on it: which row is under a point and what a click on a check box does.
#include "chart/engine/Legend.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/SeriesGroups.h"
#include "platform/ui/Control.h"

#include <algorithm>

namespace duz {

namespace {

constexpr int kAlignLeft = 0;
constexpr int kAlignRight = 2;

// Styles whose first column is right-aligned, and those whose second one is.
constexpr unsigned kRightFirstColumn = 1002;
// The value is 4 + 16 + 256 + 512, so bits 2, 4, 8 and 9 are set and the styles with those
// ordinals right-align their second text.
constexpr unsigned kRightSecondColumn = 788;

// Bit n stands for the style whose ordinal is n. The masks therefore depend on the order of
// TLegendTextStyle: inserting or moving a style there means working out both numbers again. The
// ordinal must stay below the bit width of unsigned, or the shift is undefined.
bool InMask(unsigned Mask, TLegendTextStyle Style)
{
    return (Mask >> unsigned(Style)) & 1u;
}

}  // namespace

// Paints from back to front: shadow and emboss, then the filled box with its outline. Brush style
// and, with DefaultPen, the pen are taken as the caller left them on the canvas, so they must be
// set before the call.
void TLegendSymbol::Draw(TColor AColor, const TRect& R)
{
    if (!Parent || !Parent->Canvas())
        return;
    TCanvas3D* canvas = Parent->Canvas();
    if (FShadow->ShouldDraw() || FEmboss->ShouldDraw()) {
        // Shadow and emboss paint with the same canvas and may leave another brush behind, so
        // colour and style are kept here and put back before the box is filled.
        const TColor color = canvas->Brush()->Color();
        const TBrushStyle style = canvas->Brush()->Style();
        if (canvas->SupportsFullRotation()) {
            FShadow->ZPosition = 0.5;
            FEmboss->ZPosition = 0.5;
        }
        if (FShadow->ShouldDraw())
            FShadow->Draw(canvas, R);
        if (FEmboss->ShouldDraw())
            FEmboss->Draw(canvas, R);
        canvas->Brush()->SetColor(color);
        canvas->Brush()->SetStyle(style);
    }
    if (!FDefaultPen)
        canvas->AssignVisiblePen(FPen.get());
    // A series may have given the brush its gradient (a pie's slice colours); else the
    // symbol is the plain colour.
    TDuzBrush* brush = canvas->Brush();
    if (brush->HasGradient())
        FGradient->SetEndColor(AColor);
    else if (brush->HasGradientObject())
        brush->Gradient()->SetVisible(false);
    brush->SetColor(AColor);
    // With no outline the fill takes over the edge as well, one unit further right and down: a
    // rectangle from 10 to 30 is filled to 31. If the brush is clear too, there is nothing to
    // paint.
    if (canvas->Pen()->Style() == psClear) {
        if (canvas->Brush()->Style() == bsClear)
            return;
        canvas->FillRect({R.Left, R.Top, R.Right + 1, R.Bottom + 1});
        return;
    }
    auto* chart = dynamic_cast<TCustomAxisPanel*>(Parent);
    // When the symbol colour and the chart's LegendColor are both 0, the box could not be told
    // from its surroundings, so its outline turns white. A pen the user has set keeps its colour.
    if (FDefaultPen && chart && AColor == 0 && chart->LegendColor == 0)
        canvas->Pen()->SetColor(clWhite);
    // The box moves in by the pen width on each side, which keeps a thick outline within R: with
    // width 2, a side running from 10 to 30 becomes 12 to 28.
    const int pw = canvas->Pen()->Width();
    canvas->Rectangle(R.Left + pw, R.Top + pw, R.Right - pw, R.Bottom - pw);
}

// Runs for each row before its symbol, so a series that paints its own symbol finds the right pen
// on the chart. nullptr stands for the default pen.
void TCustomChartLegend::PrepareSymbolPen()
{
    if (TCustomAxisPanel* chart = Chart())
        chart->LegendPen = FSymbol->DefaultPen() ? nullptr : FSymbol->Pen();
}

void TCustomChartLegend::DrawSymbol(TChartSeries* S, int ValueIndex, const TRect& R, int ItemIndex)
{
    // Tested before the width, so a handler is called even when the layout has left no room for
    // symbols.
    if (FSymbol->OnDraw) {
        FSymbol->OnDraw(FSymbol.get(), S, ValueIndex, R);
        return;
    }
    if (IColorWidth < 1)
        return;
    if (!S)
        FSymbol->Draw(clWhite, R);
    else
        S->DrawLegend(ValueIndex, R);
    // The selected row's symbol is outlined with the selection pen.
    const int compared = InternalLegendStyle == lsValues ? ValueIndex : ItemIndex;
    // The clear brush leaves the symbol just painted visible inside the outline.
    if (FSelected && FSelected->Visible() && FSelected->ItemIndex() == compared) {
        TCanvas3D* canvas = Chart()->Canvas();
        canvas->AssignVisiblePen(FSelected->Pen());
        canvas->Brush()->SetStyle(bsClear);
        canvas->Rectangle(R.Left, R.Top, R.Right, R.Bottom);
    }
}

// ItemIndex says which series, value or group the row shows; Position says where it stands and
// which entry of IItems holds its texts. With items 3 to 9, item 3 is at position 0 in normal
// order, but at position 6 when inverted. The place is worked out first, then come the texts, the
// symbol with its check box, and the dividing line.
void TCustomChartLegend::DrawItem(int ItemIndex, int Position)
{
    if (Position >= TotalLegendItems)
        return;
    TCustomAxisPanel* chart = Chart();
    TCanvas3D* canvas = chart->Canvas();
    const bool entity = canvas->SupportsID;
    if (entity)
        canvas->BeginEntity(QString::number(Position), nullptr, nullptr);
    canvas->Brush()->SetColor(Color());
    canvas->Brush()->SetStyle(bsClear);
    canvas->SetBackMode(cbmTransparent);
    PrepareSymbolPen();

    const int fw = FrameWidth();
    int textX = XLegendText;
    int y = FirstItemTop() + 1 + ItemsTopMargin;
    // The check box pushes the symbol right by the gap plus 11. With the box at 100, a frame of 2
    // and the default gap of 2, the symbol starts at 107, or at 120 with check boxes.
    int symbolX = ShapeBounds.Left + fw / 2 + 6 + (FCheckBoxes ? FTextSymbolGap + 11 : 0);
    int boxX = XLegendBox;
    int row = Position;
    const int cols = std::max(1, NumCols);
    // Horizontal rows fill the grid line by line: with 3 columns, position 7 is in row 2, column
    // 1, and its offset is the width of column 0.
    if (!Vertical()) {
        row = Position / cols;
        int offset = 0;
        for (int c = 0; c < Position % cols; ++c)
            offset += ColumnWidth(c);
        symbolX += offset;
        // Without justification the text and check box places were already moved on at the end of
        // the previous DrawItem call, so adding the offset here would count it twice.
        if (IJustify) {
            textX += offset;
            boxX += offset;
        }
    }
    // A symbol on the right goes behind the three texts of its column. Their widths are added up
    // from ColumnWidths, and the size test covers a list that is too short for that column.
    if (FSymbol->Position() == spRight) {
        const std::size_t first = std::size_t(Vertical() ? 0 : Position % cols) * 3;
        if (first + 2 < ColumnWidths.size())
            symbolX += ColumnWidths[first] + ColumnWidths[first + 1] + ColumnWidths[first + 2];
        symbolX += FTextSymbolGap + 2;
    }
    y += ItemHeight * row + FVertSpacing / 2;
    chart->GetLegendPos(ItemIndex, textX, y, symbolX);

    TChartSeries* legendSeries = GetLegendSeries();
    TChartSeries* rowSeries = nullptr;
    // With check boxes the second argument is false, the same as in DoMouseDown, so inactive
    // series keep their rows and a click counts the series just as the painting did.
    if (InternalLegendStyle == lsSeries || InternalLegendStyle == lsLastValues)
        rowSeries = chart->SeriesLegend(ItemIndex, !FCheckBoxes);
    // The row's colour is the canvas font's only: the legend's own font stays as set.
    TDuzFont rowFont;
    rowFont.Assign(Font());
    if (FFontSeriesColor) {
        if (InternalLegendStyle == lsSeries || InternalLegendStyle == lsLastValues) {
            if (rowSeries)
                rowFont.SetColor(rowSeries->SeriesColor());
        } else if (legendSeries)
            rowFont.SetColor(legendSeries->LegendItemColor(ItemIndex));
    }

    const bool hovered = chart->Hover()->Visible() && FSelected && FSelected->Hover()->Visible()
                         && FSelected->HoverIndex() == ItemIndex;

    // texts
    const TLegendItemText& texts = IItems[std::size_t(Position)];
    const int yText = HasCheckBoxes() ? y + 1 : y;
    // Has to be worked out before the loop, because FItems.Item() adds missing rows and would make
    // Count() pass the test.
    const bool customItem = FItems.Custom() && ItemIndex < FItems.Count();
    int x = textX - 2;
    for (int k = 0; k < 3; ++k) {
        const QString text = customItem ? FItems.Item(ItemIndex)->TextOf(k) : texts.Text[k];
        const int columnWidth = ColumnWidths[std::size_t((Vertical() ? 0 : Position % cols) * 3 + k)];
        bool advance = true;
        int align = kAlignLeft;
        // A right-aligned text is placed by its right edge, so x jumps there first and the usual
        // step after the text is dropped. From x 100 with a column of 40, the text ends at 136,
        // while a left-aligned one would start at 100 and move x to 140. ISpaceWidth follows in
        // both cases.
        if (InternalLegendStyle != lsSeries
            && ((k == 0 && InMask(kRightFirstColumn, FTextStyle)) || (k == 1 && InMask(kRightSecondColumn, FTextStyle)))) {
            align = kAlignRight;
            x += (Vertical() || IJustify) ? columnWidth - 4 : canvas->TextWidth(text);
            advance = false;
        }
        if (k < 2 || align == kAlignRight)
            canvas->SetTextAlign(align);
        // An empty text is not painted, yet its column still takes up its width, which keeps the
        // following texts in line with other rows.
        if (!text.isEmpty()) {
            int textLeft = x, textTop = yText;
            // The place is recorded once per row, with the first text; the item keeps all three
            // strings but a single position.
            if (k == 0) {
                TLegendItem* item = FItems.Item(ItemIndex);
                if (customItem) {
                    if (FItems.CustomPosition()) {
                        textLeft = item->Left();
                        textTop = item->Top();
                        canvas->SetTextAlign(item->Align());
                    } else
                        item->Record(x, yText, canvas->TextAlign(), item->Text(), item->Text2(), item->Text3());
                    if (item->HasFont())
                        ICustomFont = true;
                    else if (ICustomFont) {
                        // back to the legend's font after a row of its own, kept by the item
                        item->Font();
                        ICustomFont = false;
                    }
                } else
                    item->Record(x, yText, canvas->TextAlign(), texts.Text[0], texts.Text[1], texts.Text[2]);
            }
            // A new font for each text keeps the hover colour out of rowFont and out of the item's
            // own font.
            TDuzFont font;
            if (ICustomFont && customItem)
                font.Assign(FItems.Item(ItemIndex)->Font());
            else
                font.Assign(&rowFont);
            if (hovered)
                font.SetColor(FSelected->Hover()->Font()->Color());
            canvas->AssignFont(&font);
            canvas->TextOut(textLeft, textTop, text, TextFormat() == ttfHtml);
        }
        if (advance)
            x += columnWidth;
        x += ISpaceWidth;
    }

    // symbol rectangle
    TRect symbolRect;
    TLegendItem* item = FItems.Item(ItemIndex);
    if (FItems.Custom() && FItems.CustomPosition())
        symbolRect = item->SymbolRect;
    else {
        const int width = Position < int(IColorWidths.size()) ? IColorWidths[std::size_t(Position)] : IColorWidth;
        symbolRect.Left = symbolX;
        symbolRect.Right = symbolX + width;
        if (FSymbol->HeightUnits() == lcsPixels) {
            symbolRect.Top = y;
            symbolRect.Bottom = y + FSymbol->Height();
        } else {
            // Worked out for y 100, ItemHeight 16, no spacing and not continuous: bottom starts at
            // 117, top is 102, bottom drops to 114, and a Height of 50 percent leaves 102 to 108.
            // With Continuous the 2 above and the 3 below are not taken off between rows, so
            // neighbouring symbols meet; the last row still ends short.
            symbolRect.Bottom = y + ItemHeight + 1;
            symbolRect.Top = FSymbol->Continuous() && Position > 0 ? y : y + 2;
            const bool lastRow = Position == LastValue - FirstValue();
            if (!(FSymbol->Continuous() && !lastRow))
                symbolRect.Bottom -= FVertSpacing + 3;
            if (FSymbol->Height() <= 100)
                symbolRect.Bottom =
                    symbolRect.Top + DuzRound(FSymbol->Height() * (symbolRect.Bottom - symbolRect.Top) * 0.01);
        }
        item->SymbolRect = symbolRect;
    }

    // symbol and check box
    const int checkY = y + (ItemHeight - FVertSpacing - 11) / 2 - 1;
    switch (InternalLegendStyle) {
    case lsSeries:
    case lsLastValues:
        if (FCheckBoxes) {
            if (TChartSeries* s = chart->SeriesLegend(ItemIndex, false)) {
                canvas->DrawCheckBox(boxX, checkY, s->Active(), Color(), FCheckBoxesStyle == cbsCheck);
                DrawSymbol(s, -1, symbolRect, ItemIndex);
            }
        } else if (rowSeries)
            DrawSymbol(rowSeries, -1, symbolRect, ItemIndex);
        break;
    case lsValues:
        // The row number is translated to a value index by the series. Without a series DrawSymbol
        // paints a white box.
        DrawSymbol(legendSeries, legendSeries ? legendSeries->CalcLegendIndex(ItemIndex) : -1, symbolRect, ItemIndex);
        break;
    case lsSeriesGroups:
        // Groups show no symbol. The list may be missing or shorter than the rows laid out, so
        // both are tested before a group is read.
        if (FCheckBoxes)
            if (TSeriesGroups* groups = chart->SeriesList().Groups(); groups && ItemIndex < groups->Count())
                canvas->DrawCheckBox(boxX, checkY, groups->Get(ItemIndex)->Active() != gaNo, Color(),
                                     FCheckBoxesStyle == cbsCheck);
        break;
    case lsAuto: break;
    }

    // dividing lines
    if (Position > 0 && FDividingLines->Visible()) {
        canvas->AssignVisiblePen(FDividingLines.get());
        canvas->SetBackMode(cbmTransparent);
        // Half the frame, rounded up, keeps the line ends off the border: a frame of 3 gives 2.
        const int e = Frame()->Visible() ? (Frame()->Width() + 1) / 2 : 0;
        if (Vertical())
            canvas->DoHorizLine(ShapeBounds.Left + e, ShapeBounds.Right - e, y - FVertSpacing / 2);
        else if (row == 0) {
            int offset = 0;
            for (int c = 0; c < Position; ++c)
                offset += ColumnWidth(c);
            canvas->DoVertLine(ShapeBounds.Left + 1 + offset, ShapeBounds.Top + e, ShapeBounds.Bottom - e);
        }
    }
    // Moves the shared places on for the next call, so the rows of such a legend must be painted
    // in order of position, starting at 0.
    if (!Vertical() && !IJustify) {
        const int w = ColumnWidth(Position);
        XLegendText += w;
        XLegendColor += w;
        XLegendBox += w;
    }
    if (entity)
        canvas->EndEntity();
}

// Relies on the layout being current. Blending starts before the box and ends after the last row,
// so box, title and rows fade together. BeginEntity and EndEntity must stay paired on each path
// after the chart test.
void TCustomChartLegend::DrawLegend()
{
    TCustomAxisPanel* chart = Chart();
    if (!chart)
        return;
    TCanvas3D* canvas = chart->Canvas();
    canvas->BeginEntity(QStringLiteral("Legend"), nullptr, Transform());
    if (LastValue >= FFirstValue) {
        ICalcInverted = CalcInverted();
        TDuzBlend* blend = FGlobalTransparency > 0 ? canvas->BeginBlending(ShapeBounds, FGlobalTransparency) : nullptr;
        if (canvas->SupportsFullRotation())
            Draw(ShapeBounds, 0, 1);
        else
            Draw();
        if (IDrawTitle) {
            const int tw = TitleWidth();
            int x = ShapeBounds.Left + 2;
            // For a box from 100 to 200 and a title width of 60, the centred title starts at 120.
            if (FTitle->TextAlignment() == taCenter)
                x = (ShapeBounds.Left + ShapeBounds.Right - tw) / 2;
            else if (FTitle->TextAlignment() == taRightJustify)
                x = ShapeBounds.Right - FTitle->Width() - 2;
            FTitle->MoveTo(x, ShapeBounds.Top + 2);
            FTitle->Draw();
        }
        // Needed after the title, which may leave its own font: DrawItem can measure a
        // right-aligned text before it assigns a font for it.
        canvas->AssignFont(Font());
        canvas->BeginEntity(QStringLiteral("Items"), nullptr, nullptr);
        ICustomFont = false;
        if (!FItems.Custom())
            FItems.ClearItems();
        // A horizontal legend without columns has no place for a row.
        const bool rowsPlaced = Vertical() || NumCols > 0;
        // Items run backwards but positions still count up from 0: with items 2 to 5, item 5 goes
        // to position 0 and item 2 to position 3.
        if (rowsPlaced && ICalcInverted)
            for (int i = LastValue; i >= FFirstValue; --i)
                DrawItem(i, LastValue - i);
        else if (rowsPlaced)
            for (int i = FFirstValue; i <= LastValue; ++i)
                DrawItem(i, i - FFirstValue);
        canvas->EndEntity();
        if (blend)
            canvas->EndBlending(blend);
    }
    // Runs even when there were no rows to paint.
    if (CustomPosition())
        OffsetParent(-1);
    canvas->EndEntity();
}

// Reverses the placing done by DrawItem, so a change to the order or the offsets there has to be
// made here too. Points on the edge of the box count as inside.
int TCustomChartLegend::Clicked(int X, int Y)
{
    TRect bounds = ShapeBounds;
    if (Vertical() && OnCalcSize) {
        int size = 0;
        OnCalcSize(this, size);
        bounds.Right -= size;
    }
    if (X < bounds.Left || X > bounds.Right || Y < bounds.Top || Y > bounds.Bottom)
        return -1;
    if (TCustomDuzPanel* panel = ParentChart(); panel && panel->Canvas())
        panel->Canvas()->AssignFont(Font());
    const int h = CalcItemHeight();
    const bool inverted = CalcInverted();
    const int y0 = FirstItemTop() + 1;
    int row = -1;
    // Neighbouring rows share an edge, and the break gives it to the upper one. When inverted, the
    // row is counted from the bottom: with 4 rows, the top one is 3.
    for (int r = 0; r < NumRows; ++r)
        if (Y >= y0 + r * h && Y <= y0 + (r + 1) * h) {
            row = inverted ? NumRows - 1 - r : r;
            break;
        }
    if (Vertical())
        return row == -1 ? -1 : FFirstValue + row;
    // Also protects the remainder by NumCols further down from a division by zero.
    if (NumCols < 1)
        return -1;
    if (IJustify) {
        if (row == -1)
            return -1;
        int left = ShapeBounds.Left;
        int column = -1;
        for (int c = 0; c < NumCols; ++c) {
            const int w = ColumnWidth(c);
            if (X >= left && X <= left + w)
                column = c;  // a shared edge belongs to the later column
            left += w;
        }
        if (column == -1)
            return -1;
        int position;
        if (!inverted)
            position = column + row * NumCols;
        else {
            // d is the number of rows in the last, perhaps partly filled, grid line. With items 0
            // to 6 in 3 columns d is 1; a click at the top left has row 2 and column 0, which
            // gives 2 * 3 + 1 - 0 - 1 = 6, the item painted there first.
            int d = (LastValue - FFirstValue + 1) % NumCols;
            if (d == 0)
                d = NumCols;
            position = row * NumCols + d - column - 1;
        }
        return position > TotalLegendItems - 1 ? -1 : FFirstValue + position;
    }
    int left = ShapeBounds.Left + 1;
    // Unjustified rows stand side by side, so X alone decides, and a shared edge goes to the left
    // one. Widths are added up per row, as DrawItem does when it moves its places on.
    for (int k = 0; k < TotalLegendItems; ++k) {
        const int w = ColumnWidth(k);
        if (X >= left && X <= left + w)
            return inverted ? NumCols + FFirstValue - k - 1 : FFirstValue + k;
        left += w;
    }
    return -1;
}

int TCustomChartLegend::CalcCursor()
{
    return FSelected && FSelected->Visible() ? int(crHandPoint) : TextCursor;
}

// The selection moves first, whatever the legend shows; an index of -1 is passed on as well, so a
// click beside the rows takes the highlight away.
bool TCustomChartLegend::DoMouseDown(int ItemIndex)
{
    Selected()->SetItemIndex(ItemIndex);
    if (ItemIndex == -1 || !HasCheckBoxes())
        return false;
    TCustomAxisPanel* chart = Chart();
    if (!chart)
        return false;
    if (InternalLegendStyle == lsSeriesGroups) {
        TSeriesGroups* groups = chart->SeriesList().Groups();
        if (!groups || ItemIndex >= groups->Count())
            return true;
        if (FCheckBoxesStyle == cbsCheck) {
            // A state other than gaNo counts as on, just as the check box is painted, so the first
            // click on such a group switches it off.
            TSeriesGroup* g = groups->Get(ItemIndex);
            g->SetActive(g->Active() == gaNo ? gaYes : gaNo);
        } else
            for (int i = 0; i < groups->Count(); ++i)
                groups->Get(i)->SetActive(i == ItemIndex ? gaYes : gaNo);
        return true;
    }
    if (FCheckBoxesStyle == cbsCheck) {
        if (TChartSeries* s = chart->SeriesLegend(ItemIndex, false))
            s->SetActive(!s->Active());
        return true;
    }
    // There is no count to go by, so the loop runs until an index has no series. Inactive series
    // must be included in the numbering, or it would shift while the loop is switching them off.
    for (int j = 0;; ++j) {
        TChartSeries* s = chart->SeriesLegend(j, false);
        if (!s)
            break;
        s->SetActive(j == ItemIndex);
    }
    return true;
}

}  // namespace duz
