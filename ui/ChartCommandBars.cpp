#include "ui/ChartCommandBars.h"

#include "chart/editors/shell/DuzCommander.h"
#include "chart/engine/Chart.h"
#include "core/forms/ChartCommander.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm17.h"
#include "core/forms/TForm20.h"
#include "core/forms/TForm23.h"
#include "core/forms/TForm26.h"
#include "core/forms/TForm28.h"
#include "core/forms/ChartSlot.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Control.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Form.h"

#include <algorithm>
#include <functional>

namespace {
// Where the room of a bar ending at Right starts: right of the controls on the bar's row
// that end left of Right.
int RowControlsEnd(TControl* Holder, int Right, int Top)
{
    int freeLeft = 0;
    if (TWinControl* row = Holder->Parent())
        for (int i = 0; i < row->ControlCount(); ++i) {
            TControl* c = row->Controls(i);
            const int middle = c->Top() + c->Height() / 2;
            const bool sameRow = middle >= Top && middle < Top + Holder->Height();
            if (c != Holder && c->Visible() && sameRow && c->Left() + c->Width() <= Right)
                freeLeft = std::max(freeLeft, c->Left() + c->Width() + 4);
        }
    return freeLeft;
}
}  // namespace

int CommandBarNeededWidth(TPanel* Bar)
{
    auto* commander = dynamic_cast<duz::TCustomDuzCommander*>(Bar);
    return commander ? commander->NeededWidth() : Bar ? Bar->Width() : 0;
}

void FitCommandBar(TControl* Holder, TPanel* Bar, int Right, int Top, int FarRight)
{
    if (!Holder || !Bar)
        return;
    auto* commander = dynamic_cast<duz::TCustomDuzCommander*>(Bar);
    const int needed = CommandBarNeededWidth(Bar);
    // The controls on the same row that end left of Right keep their room.
    int freeLeft = RowControlsEnd(Holder, Right, Top);
    if (Right - freeLeft < needed && FarRight > Right) {
        Right = FarRight;
        freeLeft = RowControlsEnd(Holder, Right, Top);
    }
    const int width = std::max(commander ? commander->MinimumWidth() : 1, std::min(needed, Right - freeLeft));
    Holder->SetBounds(Right - width, Top, width, Holder->Height());
    if (Holder != Bar)
        Bar->SetBounds(0, 0, width, Bar->Height());
}

void FitToolRowCommandBar(TPanel* Row, int RowHeight, TPanel* Bar, bool Show, TControl* Holder)
{
    if (!Row || !Bar)
        return;
    if (!Holder)
        Holder = Bar;
    Holder->SetVisible(Show);
    if (!Show) {
        Row->SetHeight(RowHeight);
        return;
    }
    auto* commander = dynamic_cast<duz::TCustomDuzCommander*>(Bar);
    const int minimum = commander ? commander->MinimumWidth() : Bar->Width();
    const int needed = CommandBarNeededWidth(Bar);
    int rowEnd = 0;
    for (int i = 0; i < Row->ControlCount(); ++i) {
        TControl* c = Row->Controls(i);
        if (c != Holder && c->Visible() && c->Top() < RowHeight)
            rowEnd = std::max(rowEnd, c->Left() + c->Width());
    }
    // Beside the row's controls only with the whole label on one line: the row is too low
    // for two.
    const int right = Row->Width() - 4;
    if (right - (rowEnd + 4) >= needed) {
        Row->SetHeight(RowHeight);
        FitCommandBar(Holder, Bar, right, std::max(0, (RowHeight - Holder->Height()) / 2));
        return;
    }
    // No room beside the row's controls: a row of its own, as wide as the bar needs.
    Row->SetHeight(RowHeight + Holder->Height() + 4);
    const int width = std::max(minimum, std::min(needed, Row->Width() - 12));
    Holder->SetBounds(8, RowHeight, width, Holder->Height());
    if (Holder != Bar)
        Bar->SetBounds(0, 0, width, Bar->Height());
}

bool CommandBarsShown()
{
    return Form1 && Form1->TcharCom && Form1->TcharCom->Checked();
}

bool CommandBarShown(const TForm* Window, CommandBarRule Rule)
{
    if (!Window || !CommandBarsShown())
        return false;
    switch (Rule) {
    case CommandBarRule::ScreenWide:
        return Window->FillsScreenWidth();
    case CommandBarRule::ScreenHigh:
        return Window->FillsScreenHeight();
    case CommandBarRule::Maximised:
        return Window->WindowState() == wsMaximized;
    }
    return false;
}

int RightEdgeIn(TControl* Control, TWinControl* Container)
{
    auto leftInWindow = [](TControl* c) {
        int x = 0;
        for (; c && !dynamic_cast<TForm*>(c); c = c->Parent())
            x += c->Left();
        return x;
    };
    if (!Control || !Container)
        return 0;
    return leftInWindow(Control) + Control->Width() - leftInWindow(Container);
}

void PlaceCommandBarAt(TControl* Holder, TPanel* Bar, int Left, int Top, int Height, bool Show)
{
    if (!Holder || !Bar)
        return;
    Holder->SetVisible(Show);
    if (!Show)
        return;
    auto* commander = dynamic_cast<duz::TCustomDuzCommander*>(Bar);
    const int minimum = commander ? commander->MinimumWidth() : 1;
    const int needed = CommandBarNeededWidth(Bar);
    TWinControl* parent = Holder->Parent();
    const int right = parent ? parent->Width() - 4 : Left + needed;
    const int width = std::max(minimum, std::min(needed, right));
    // The library's bar is wider than the window's designed panel: where the parent leaves
    // too little room right of Left for all of it, it starts as far left as it must.
    const int left = std::max(0, std::min(Left, right - width));
    const int height = parent ? std::clamp(parent->Height() - Top, 1, Height) : Height;
    Holder->SetBounds(left, Top, width, height);
    if (Holder != Bar)
        Bar->SetBounds(0, 0, width, height);
    Holder->BringToFront();
}

namespace {

// Runs `layOut` whenever the window is resized, after what the window does itself.
void OnEveryResize(TForm* Window, std::function<void()> layOut)
{
    TNotifyEvent resized = Window->OnResize;
    Window->OnResize = [resized, layOut](TObject* Sender) {
        if (resized)
            resized(Sender);
        layOut();
    };
}

void placeRawDataBar(CommandBarRule rule, bool onResize)
{
    TForm28* f = Form28;
    const bool show = CommandBarShown(f, rule) && (!onResize || f->StringGrid1->Visible());
    const int left = onResize ? f->CBValInd->Left() : RightEdgeIn(f->Chart1L, f->SpeedPanel) - 340;
    PlaceCommandBarAt(f->DuzCommander1, f->DuzCommander1, left, onResize ? 15 : 10, 27, show);
}

}  // namespace

void PlaceFailureChartCommandBar()
{
    TForm17* f = Form17;
    if (!f || !f->SpeedPanel || !f->DuzCommander1)
        return;
    PlaceCommandBarAt(f->DuzCommander1, f->DuzCommander1, RightEdgeIn(f->Chart2, f->SpeedPanel) - 450, 10, 33,
                      CommandBarShown(f, CommandBarRule::ScreenWide));
}

void PlaceFailureDetailCommandBar()
{
    if (TForm20* f = Form20)
        PlaceCommandBarAt(f->Panel4, f->DuzCommander1, f->Chart1->Width() - 340, 3, 27,
                          CommandBarShown(f, CommandBarRule::ScreenHigh));
}

void PlaceDistributionCommandBar()
{
    if (TForm23* f = Form23)
        PlaceCommandBarAt(f->Panel2, f->DuzCommander1, f->Chart1L->Width() - 300, 4, 27,
                          CommandBarShown(f, CommandBarRule::ScreenWide));
}

void InstallSourceWindowCommandBars()
{
    if (TForm26* f = Form26) {
        // Drawing shows the bar by the window's width, a resize by its being maximised;
        // either way it goes to the tool row's end, or a row of its own.
        SetChartCommanderLayout([](TPanel* bar, bool show) {
            if (Form26 && bar == Form26->DuzCommander1)
                FitToolRowCommandBar(Form26->SpeedPanel, TForm26::SpeedPanelHeight, bar, show);
            else if (bar)
                bar->SetVisible(show);
        });
        OnEveryResize(f, [] {
            FitToolRowCommandBar(Form26->SpeedPanel, TForm26::SpeedPanelHeight, Form26->DuzCommander1,
                                 CommandBarShown(Form26, CommandBarRule::Maximised));
        });
    }
    if (Form28) {
        placeRawDataBar(CommandBarRule::ScreenWide, false);
        OnEveryResize(Form28, [] { placeRawDataBar(CommandBarRule::ScreenWide, true); });
    }
}
