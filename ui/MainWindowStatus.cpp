/*
 * Ties the main window's mouse, timer and menu events to free functions that work on the global
 * Form1. A drag lives in the flag Form1->Dragging: a press sets it, a move reads it and resizes
 * the two panels, a release or a move past the limits clears it. InstallStatusCommands needs Form1
 * to exist; the handlers look the window up again at each event and do nothing without it.
 */
#include "ui/MainWindowStatus.h"

#include "core/Journal.h"
#include "core/ProjectData.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm6.h"
#include "platform/text/Format.h"
#include "platform/ui/Controls.h"
#include "sources/SteelProfile.h"

using namespace Qt::Literals::StringLiterals;

namespace MainWindow {

void FormMouseDown(TMouseButton button, int, int)
{
    if (Form1 && button == mbLeft)
        Form1->Dragging = true;
}

void FormMouseMove(int x, int)
{
    TForm1* F = Form1;
    if (!F || !F->Dragging)
        return;
    // In a window 1000 wide, x = 25 and x = 955 end the drag. At x = 400 the model panel gets
    // width 398 and the variable panel starts at 402, leaving 4 pixels at the right. Coming back
    // into range does not resume; that takes a new press.
    if (x <= 25 || x >= F->Width() - 45) {
        F->Dragging = false;
        return;
    }
    F->GroupModel->SetWidth(x - 2);
    F->PlaceVariablePanel(x + 2, F->ClientWidth() - (x + 2) - 4);
}

void FormMouseUp()
{
    if (Form1)
        Form1->Dragging = false;
}

void TimerTick()
{
    if (!Form1)
        return;
    TStatusBar* bar = Form1->StatusBar1;
    // Panel 0 has to exist before its text is set, so the first tick may have to create it.
    while (bar->PanelCount() < 1)
        bar->AddPanel();
    bar->SetPanelText(0, TimeToStr(Now()));
}

void Ano1Click()
{
    if (!Form1 || Form1->Ano1->Checked())
        return;
    Form1->Ne1->SetChecked(false);
    Form1->Ano1->SetChecked(true);
}

void dvojtecka1Click()
{
    if (!Form1)
        return;
    Form1->tecka2->SetChecked(false);
    Form1->dvojtecka1->SetChecked(true);
    TFormatSettings& fs = FormatSettings();
    fs.TimeSeparator = u':';
    fs.ShortTimeFormat = u"hh:mm:ss"_s;
}

void BitBtn23Click()
{
    TForm1* F = Form1;
    TForm6* W = Form6;
    if (!F || !W)
        return;
    UlozJournal(Project().StrZaklOkno + u"Tabulka profilů"_s);
    W->LabVyb->SetCaption(QString());
    F->SetEnabled(false);
    Napln_Tab();
    ShowProfileCaption();
    W->Show();
}

void InstallStatusCommands()
{
    TForm1* F = Form1;
    if (!F)
        return;
    F->OnMouseDown = [](TObject*, TMouseButton b, TShiftState, int x, int y) { FormMouseDown(b, x, y); };
    F->OnMouseMove = [](TObject*, TShiftState, int x, int y) { FormMouseMove(x, y); };
    F->OnMouseUp = [](TObject*, TMouseButton, TShiftState, int, int) { FormMouseUp(); };
    // The gap between the panels is the background the splitter is grabbed on; its
    // coordinates are the window's shifted by its own position.
    for (TPanel* gap : {F->SplitBar, F->MarginBar}) {
        // The gap is captured by value, because the loop variable no longer exists when the event
        // fires.
        gap->OnMouseDown = [gap](TObject*, TMouseButton b, TShiftState, int x, int y) {
            FormMouseDown(b, gap->Left() + x, gap->Top() + y);
        };
        gap->OnMouseMove = [gap](TObject*, TShiftState, int x, int y) {
            FormMouseMove(gap->Left() + x, gap->Top() + y);
        };
        gap->OnMouseUp = [](TObject*, TMouseButton, TShiftState, int, int) { FormMouseUp(); };
    }

    F->Timer1->OnTimer = [](TObject*) { TimerTick(); };
    F->Ano1->OnClick = [](TObject*) { Ano1Click(); };
    F->dvojtecka1->OnClick = [](TObject*) { dvojtecka1Click(); };
    F->BitBtn23->OnClick = [](TObject*) { BitBtn23Click(); };
}

}  // namespace MainWindow
