// A drop-down list drawn on the chart itself.
#include "chart/tools/DuzTools.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzPen.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/Titles.h"
#include "platform/ui/Control.h"

namespace duz {

namespace {
// Key codes that ChartKeyEvent compares with Key; the numbers are the Windows virtual-key codes.
constexpr std::uint16_t vkReturn = 13, vkEscape = 27, vkPrior = 33, vkNext = 34, vkEnd = 35, vkHome = 36,
                        vkUp = 38, vkDown = 40;
}  // namespace

// Automatic sizing is off because RecalcHeight and RecalcWidth set the shape's size on each
// visible draw. The 50 by 16 box only serves until then.
TDuzCombo::TDuzCombo(TComponent* AOwner) : TAnnotationTool(AOwner)
{
    SetCursor(crHandPoint);
    Shape()->SetAutoSize(false);
    Shape()->SetWidth(50);
    Shape()->SetHeight(16);
}

void TDuzCombo::Publish(TPublisher& p)
{
    auto b = p.For<TDuzCombo>();
    b.Boolean("AutoHide", &TDuzCombo::AutoHide, &TDuzCombo::SetAutoHide).Default(0);
    // The combo starts with the hand cursor and a fixed size: what it starts with is not
    // written, so that the annotation's own values (no cursor, auto size) come back too.
    b.Boolean("AutoSize", &TDuzCombo::AutoSize, &TDuzCombo::SetAutoSize).Default(0);
    b.Integer("Cursor", &TDuzCombo::Cursor, &TDuzCombo::SetCursor).Default(crHandPoint);
    b.Integer("ItemIndex", &TDuzCombo::ItemIndex, &TDuzCombo::SetItemIndex).Default(-1);
    b.Strings("Items", &TDuzCombo::Items, &TDuzCombo::SetItems);
}
DUZ_IMPLEMENT_CLASS(TDuzCombo, TAnnotationTool)

void TDuzCombo::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TDuzCombo*>(Source)) {
        // The list goes in before the index, because SetItemIndex clamps against the current
        // Count().
        SetItems(s->FItems);
        SetItemIndex(s->FItemIndex);
    }
    TAnnotationTool::Assign(Source);
}

void TDuzCombo::SetItems(const QStringList& Value)
{
    FItems = Value;
    ItemsChanged();
}

// Keeps the index inside the new list: with index 4, a list cut to 3 items gives 2, and an empty
// list gives -1. The field is written directly, so OnChange does not fire here.
void TDuzCombo::ItemsChanged()
{
    if (FItems.isEmpty())
        FItemIndex = -1;
    else if (FItemIndex >= Count())
        FItemIndex = Count() - 1;
    // Zero marks the cached list width as stale, and RecalcWidth measures the items again at the
    // next expanded draw.
    FListWidth = 0;
    Repaint();
}

void TDuzCombo::SetItemIndex(int Value)
{
    if (Value == FItemIndex)
        return;
    // Anything below -1 means no selection. With 3 items, 7 becomes 2; with an empty list, 0
    // becomes -1. The upper clamp is skipped while loading, since the index can arrive before the
    // items it refers to.
    if (Value < -1)
        Value = -1;
    else if (Value >= Count() && !(ComponentState() & csLoading))
        Value = Count() - 1;
    FItemIndex = Value;
    Repaint();
    if (OnChange)
        OnChange(this);
}

// The result depends on the font the canvas holds at that moment, so RecalcHeight and ClickedItem
// assign the shape's font first. Without a canvas a row counts as 16 pixels.
int TDuzCombo::ItemHeight()
{
    TCustomDuzPanel* chart = ParentPanel();
    return chart && chart->Canvas() ? chart->Canvas()->FontHeight() + 2 : 16;
}

void TDuzCombo::Expand()
{
    FMouseItem = -1;
    // Must be set before RecalcHeight, which sizes the box for one row or for the whole list by
    // this flag.
    FExpanded = true;
    RecalcHeight();
    Repaint();
}

void TDuzCombo::Collapse()
{
    FExpanded = false;
    Shape()->SetHeight(FRowHeight);
    // Clearing the hover index lets HiddenLook take effect at once when AutoHide is on.
    Selected()->SetHoverIndex(-1);
    FMouseItem = -1;
    Repaint();
}

void TDuzCombo::RecalcHeight()
{
    TCustomDuzPanel* chart = ParentPanel();
    if (chart && chart->Canvas())
        chart->Canvas()->AssignFont(Shape()->Font());
    const int a = ItemHeight();
    FRowHeight = a;
    if (!FExpanded) {
        Shape()->SetHeight(a);
        return;
    }
    // One row for the header plus one per item, stopped 2 pixels above the chart's bottom and
    // rounded down to whole rows. With rows of 16, 10 items, top 20 and chart height 155, 176 is
    // cut to 133 and then to 128: the header and 7 items.
    int h = FRowHeight + a * Count();
    if (chart)
        h = std::min(h, chart->Height() - Shape()->ShapeBounds.Top - 2);
    h = a > 0 ? (h / a) * a : h;
    Shape()->SetHeight(h);
}

// Needs RecalcHeight to have run, for FRowHeight and for the font on the canvas. The extra
// FRowHeight leaves room for the arrow.
void TDuzCombo::RecalcWidth()
{
    TCustomDuzPanel* chart = ParentPanel();
    TCanvas3D* canvas = chart ? chart->Canvas() : nullptr;
    if (FExpanded) {
        if (FListWidth == 0 && canvas)
            for (const QString& item : FItems)
                FListWidth = std::max(FListWidth, canvas->TextWidth(item));
        Shape()->SetWidth(FListWidth + FRowHeight + 2);
    } else if (!Text().isEmpty() && canvas) {
        Shape()->SetWidth(canvas->TextWidth(Text() + QLatin1Char(' ')) + FRowHeight + 2);
    } else {
        // With no text the width follows the row height: 17 gives 50, 16 gives 47.
        Shape()->SetWidth(FRowHeight * 50 / 17);
    }
}

bool TDuzCombo::HiddenLook() const
{
    return !FExpanded && FAutoHide && Selected()->HoverIndex() == -1;
}

void TDuzCombo::DoDrawText(TCustomDuzPanel* AChart)
{
    if (!Active() || !Shape()->Visible())
        return;
    // An index past the end can remain after loading, so it is shown as blank text instead of
    // being used to read the list.
    SetText(FItemIndex == -1 || FItemIndex >= Count() ? QString() : FItems[FItemIndex]);
    RecalcHeight();
    RecalcWidth();
    const bool hidden = HiddenLook();
    const bool oldTransparent = Shape()->Transparent();
    // Transparency is borrowed for this one draw and put back below, so the property keeps the
    // user's setting.
    if (hidden)
        Shape()->SetTransparent(true);
    TAnnotationTool::DoDrawText(AChart);
    if (hidden) {
        Shape()->SetTransparent(oldTransparent);
        return;
    }
    TCanvas3D* canvas = AChart->Canvas();
    const TRect box = Shape()->ShapeBounds;
    const int a = ItemHeight();
    // Centres the arrow half a row from the right edge: with rows of 16 and Right at 100, x is 92.
    // It points down when closed and up when open.
    const int x = box.Right + a / 2 - a;
    const int y = box.Top + a / 4;
    const int q = a / 4, half = a / 2;
    canvas->Pen()->SetWidth(1);
    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetVisible(true);
    canvas->Brush()->SetStyle(bsSolid);
    const bool few = Count() < 2;
    canvas->Pen()->SetColor(few ? 0xC0C0C0 : 0x000000);
    canvas->Brush()->SetColor(few ? 0xC0C0C0 : 0x808080);
    if (!FExpanded) {
        const TPoint pts[3] = {{x, y + half}, {x - q, y}, {x + q, y}};
        canvas->Polygon(pts, 3);
    } else {
        const TPoint pts[3] = {{x, y}, {x - q, y + half}, {x + q, y + half}};
        canvas->Polygon(pts, 3);
    }
    canvas->Pen()->SetColor(0xC0C0C0);
    const int sep = box.Right - (box.Bottom - box.Top);
    canvas->DoVertLine(sep, box.Top, box.Bottom);
    if (!FExpanded)
        return;
    canvas->Pen()->SetStyle(psDot);
    canvas->DoHorizLine(box.Left, box.Right, box.Top + a - 1);
    canvas->Pen()->SetStyle(psSolid);
    // Scrolls just enough to show the selected row. With 7 visible rows starting at 0, selecting
    // item 9 makes 3 the first row, so 3 to 9 show.
    if (FItemIndex == -1) {
        FFirstVisible = 0;
    } else if (FItemIndex < FFirstVisible) {
        FFirstVisible = FItemIndex;
    } else {
        const int n = a > 0 ? (Shape()->Height() - FRowHeight) / a : 0;
        if (FItemIndex > FFirstVisible + n - 1)
            FFirstVisible = std::max(0, FItemIndex - n + 1);
    }
    // The loop restyles the shape's own font for each row, so style and colour are saved here and
    // restored after it.
    TDuzFont* font = Shape()->Font();
    const TFontStyles oldStyle = font->Style();
    const TColor oldColor = font->Color();
    for (int i = FFirstVisible; i < Count(); ++i) {
        const int ty = box.Top + FRowHeight + a * (i - FFirstVisible);
        if (ty + a > box.Bottom)
            break;
        if (i == FItemIndex) {
            font->SetStyle(oldStyle | FontStyle(fsBold));
            font->SetColor(0xFFFFFF);
            canvas->AssignFont(font);
            canvas->Brush()->SetStyle(bsSolid);
            canvas->Brush()->SetColor(0xFF0000);
            canvas->SetBackMode(cbmOpaque);
            canvas->SetBackColor(0xFF0000);
        } else {
            font->SetStyle(i == FMouseItem ? (oldStyle | FontStyle(fsBold)) : oldStyle);
            font->SetColor(0x000000);
            canvas->AssignFont(font);
            canvas->SetBackMode(cbmTransparent);
        }
        canvas->TextOut(box.Left + 2, ty, FItems[i]);
    }
    font->SetStyle(oldStyle);
    font->SetColor(oldColor);
    canvas->SetBackMode(cbmTransparent);
}

int TDuzCombo::ClickedItem(int X, int Y)
{
    const TRect box = Shape()->ShapeBounds;
    if (X < box.Left || X > box.Left + Shape()->Width() || Y <= box.Top + FRowHeight)
        return -1;
    TCustomDuzPanel* chart = ParentPanel();
    if (chart && chart->Canvas())
        chart->Canvas()->AssignFont(Shape()->Font());
    const int a = ItemHeight();
    // With top 20, rows of 16 and first visible item 3, Y = 60 gives 24 / 16 = 1, so item 4. The
    // header row has already returned -1.
    return std::min(Count() - 1, (Y - box.Top - FRowHeight) / a + FFirstVisible);
}

void TDuzCombo::ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y)
{
    TAnnotationTool::ChartMouseEvent(AEvent, Button, Shift, X, Y);
    TCustomDuzPanel* chart = ParentPanel();
    if (!chart)
        return;
    if (AEvent == cmeDown) {
        if (Clicked(X, Y) && Count() > 0) {
            if (FExpanded) {
                // The row is found before Collapse shrinks the box. A press on the header gives -1
                // and closes the list with the selection unchanged; otherwise OnChange runs while
                // the list is still open.
                const int item = ClickedItem(X, Y);
                if (item != -1)
                    SetItemIndex(item);
                Collapse();
            } else {
                Expand();
            }
            chart->CancelMouse = true;
        } else if (FExpanded) {
            Collapse();
            chart->CancelMouse = true;
        }
    } else if (AEvent == cmeMove) {
        if (FExpanded) {
            const int item = ClickedItem(X, Y);
            // Repaints only when the mouse reaches another row, not on each move.
            if (item != FMouseItem) {
                FMouseItem = item;
                Repaint();
            }
        } else if (FAutoHide) {
            const int hover = Selected()->HoverIndex();
            if (hover != FLastHover) {
                FLastHover = hover;
                Repaint();
            }
        }
    }
}

void TDuzCombo::ChartKeyEvent(TChartKeyEvent AEvent, std::uint16_t& Key, QChar& KeyChar, TDuzShiftState Shift)
{
    TAnnotationTool::ChartKeyEvent(AEvent, Key, KeyChar, Shift);
    if (AEvent != ckeDown)
        return;
    if (!FExpanded) {
        if (Key == vkDown && IMouseOver)
            Expand();
        return;
    }
    int v = FItemIndex;
    switch (Key) {
    case vkPrior: v = std::max(0, v - 10); break;
    case vkHome: v = 0; break;
    case vkNext: v = std::min(Count() - 1, v + 10); break;
    case vkEnd: v = Count() - 1; break;
    case vkUp: --v; break;
    case vkDown: ++v; break;
    // Both keys just close the list: the other keys have already applied each step through
    // SetItemIndex, so Escape does not bring back an earlier selection.
    case vkEscape:
    case vkReturn: Collapse(); return;
    default: return;
    }
    // Drops steps that leave the list. Up from item 0 gives -1 and is ignored, while Down from -1
    // selects item 0.
    if (v >= 0 && v < Count())
        SetItemIndex(v);
}

}  // namespace duz
