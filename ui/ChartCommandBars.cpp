#include "ui/ChartCommandBars.h"

#include "chart/editors/shell/DuzCommander.h"
#include "chart/engine/Chart.h"
#include "core/forms/ChartCommander.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm26.h"
#include "core/forms/TForm28.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Control.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Form.h"

#include <algorithm>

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

void LayOutToolRowBarOnShowAndResize(TForm* Window, TPanel* Row, int RowHeight, TPanel* Bar, TControl* Holder)
{
    if (!Window || !Row || !Bar)
        return;
    auto layOut = [Row, RowHeight, Bar, Holder] { FitToolRowCommandBar(Row, RowHeight, Bar, CommandBarsShown(), Holder); };
    TNotifyEvent shown = Window->OnShow;
    Window->OnShow = [shown, layOut](TObject* Sender) {
        if (shown)
            shown(Sender);
        layOut();
    };
    TNotifyEvent resized = Window->OnResize;
    Window->OnResize = [resized, layOut](TObject* Sender) {
        if (resized)
            resized(Sender);
        layOut();
    };
    layOut();
}

void InstallSourceWindowCommandBars()
{
    if (Form26)
        LayOutToolRowBarOnShowAndResize(Form26, Form26->SpeedPanel, TForm26::SpeedPanelHeight, Form26->DuzCommander1);
    if (Form28)
        LayOutToolRowBarOnShowAndResize(Form28, Form28->SpeedPanel, TForm28::SpeedPanelHeight, Form28->DuzCommander1);
}
