/*
 * Connects a running calculation with the windows that accompany it. ProgressWindowsForRun
 * receives the engine's calls and passes each to its window if that window exists, so a call
 * without a window does nothing or returns a neutral value. The way back goes through flags in
 * Project(): the stop buttons raise them and return at once, without waiting for the calculation
 * to end. The Wire functions attach the click and close handlers and must run before the buttons
 * have any effect.
 */
#include "ui/RunWindows.h"

#include "core/Catalogue.h"
#include "core/Config.h"
#include "core/Journal.h"
#include "core/ProjectData.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm11.h"
#include "core/forms/TForm12.h"
#include "core/forms/TForm15.h"
#include "core/forms/TForm17.h"
#include "core/forms/TForm22.h"
#include "core/forms/TForm24.h"
#include "core/forms/TForm29.h"
#include "engine/OptimWindow.h"
#include "ui/DividedRunWindow.h"
#include "ui/OptimForms.h"
#include "ui/RunEstimateTable.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"

#include <algorithm>
#include <climits>

void ShowProgressView(TForm12& form, const ProgressView& view)
{
    // An empty caption means no change, so the title set earlier stays.
    if (!view.caption.isEmpty())
        form.SetCaption(view.caption);
    form.Panel1->SetCaption(view.header);
    form.GroupBox3->SetCaption(view.routeCaption);
    // In columns 0 to 2 an empty text leaves the cell as it is. Column 3 is written even when
    // empty, so the view can clear it.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r)
            if (!view.time[c][r].isEmpty() || c == 3)
                form.StringGrid1->SetCells(c, r, view.time[c][r]);
    // Only column 1 comes from the view; the other columns of this grid are left alone.
    for (int r = 0; r < 3; ++r)
        form.StringGrid2->SetCells(1, r, view.steps[1][r]);
    // The view counts in long long and the gauge in int, so a plain cast could turn a large value
    // negative. A maximum of 0 becomes 1, and 5000000000 becomes INT_MAX, 2147483647.
    form.Gauge1->SetMax(int(std::clamp<long long>(view.gaugeMax, 1, INT_MAX)));
    form.Gauge1->SetPosition(int(std::clamp<long long>(view.gaugePosition, 0, INT_MAX)));
    // Set only on a real change, so repeated updates do not show or hide the window again.
    if (view.visible != form.Visible())
        form.SetVisible(view.visible);
}

void ShowMessageWindow(TForm24& form, const QString& header, const QString& duration, const QString& hint)
{
    // The texts are set before Show, so the window does not appear with those of an earlier RUN.
    form.Graf->SetHint(hint);
    form.Panel3->SetCaption(header);
    form.LBDobaVyp->SetCaption(duration);
    form.Show();
}

void ProgressWindowsForRun::ProgressChanged(const ProgressView& view)
{
    if (Form12)
        ShowProgressView(*Form12, view);
}

void ProgressWindowsForRun::ProcessMessages()
{
    if (Application)
        Application->ProcessMessages();
}

void ProgressWindowsForRun::ShowMessageWindow(const QString& header, const QString& duration, const QString& hint)
{
    // The leading :: is needed: inside the class the plain name finds this method, not the free
    // function. TabulkaMinMax below needs it for the same reason.
    if (Form24)
        ::ShowMessageWindow(*Form24, header, duration, hint);
}

void ProgressWindowsForRun::TabulkaMinMax()
{
    if (Form11)
        ::TabulkaMinMax(*Form11);
}

void ProgressWindowsForRun::CloseEstimateTable()
{
    if (Form11)
        Form11->Close();
}

void ProgressWindowsForRun::HideEstimateContinue()
{
    if (Form11)
        HideEstimateTableContinue(*Form11);
}

// Returns -1 when there is no estimate window.
int ProgressWindowsForRun::EstimateCount(int m) const { return Form11 ? EstimatedClassCount(*Form11, m) : -1; }

void ProgressWindowsForRun::DividedRunChanged()
{
    if (Form29)
        RefreshForm29(*Form29);
}

// A window that was never created counts as not visible, so the caller need not tell the two cases
// apart.
bool ProgressWindowsForRun::OptimisationWindowVisible() const { return Form15 && Form15->Visible(); }

bool ProgressWindowsForRun::MessageWindowVisible() const { return Form24 && Form24->Visible(); }

QString ProgressWindowsForRun::ProgressTimeCell(int col, int row) const
{
    // Reads the text back from the window itself, so it gives what ShowProgressView last left in
    // the cell.
    return Form12 && Form12->StringGrid1 ? Form12->StringGrid1->Cells(col, row) : QString();
}

void ProgressWindowsForRun::AddProtocolLine(const QString& text, int colour) { ShowProtocolLine(text, colour); }

void ProgressWindowsForRun::Beep()
{
    if (Application)
        Application->Beep();
}

// The program shows the RUN's own message.
bool ProgressWindowsForRun::EvaluationError(int, const QString&) { return false; }

void BPrerusClick(TForm12& form)
{
    ProjectData& p = Project();
    if (JournalOn())
        UlozJournal(QStringLiteral("( RUN,FS,OPT )  : Výpočet přerušen !!!"));
    // Any answer but 6 leaves the calculation running with no flag touched. The journal line is
    // written before the question, so it is there after a refusal too.
    if (DefMessageDlg(TextCis(1), TextCis(92) + p.RUNstr, 3, Dialogs::mbYesNo, 6) != 6)
        return;
    // Both flags are raised before Close, so code that runs because of the closing already finds
    // them set.
    p.Preruseni = true;
    p.TiskZpravy = true;
    form.Close();
}

void ProgressWindowClosed(TForm12& form)
{
    if (JournalOn())
        UlozJournal(QStringLiteral("( RUN,FS,OPT )  : Ukončení okna"));
    // With no configuration open the position is simply not saved.
    if (TIniFile* ini = Config())
        WriteFormPosition(*ini, 12, &form);
    if (!RunProgressWindows().OptimisationWindowVisible())
        RunMainWindow().SetEnabled(EngineControl::MainWindow, true);
}

void WireProgressWindow(TForm12& form)
{
    // The handlers keep this pointer and are stored in the form itself, so the pointer is valid as
    // long as they are.
    TForm12* window = &form;
    // Colours are taken over once, at wiring; without the main window the form keeps its own.
    if (Form1) {
        form.SetColor(Form1->Color());
        for (TStringGrid* grid : {form.StringGrid1, form.StringGrid2})
            grid->SetFontColor(Form1->StrGrProm->Font().Color);
    }
    form.BPrerus->OnClick = [window](TObject*) { BPrerusClick(*window); };
    form.OnClose = [window](TObject*, TCloseAction&) { ProgressWindowClosed(*window); };
}

void TimingStopClick(TForm22&)
{
    ProjectData& p = Project();
    if (Form17 && Form17->Visible())
        Form17->Close();
    // Into the optimisation window's state, which the window is drawn from again while the
    // optimisation runs on to its next poll.
    OptimWindowState& w = OptimWindow();
    // The clamp keeps the row within the table whatever CelRowP holds: 5 clears rows 1 to 5 of
    // column 3, while 0 or a negative value clears nothing.
    for (int r = 1; r <= std::clamp(p.CelRowP, 0, MaxPromennych); ++r)
        w.cell(3, r).clear();
    SetOptimEnabled(OptimCommand::BBZavri, true);
    SetOptimEnabled(OptimCommand::IntervOptim, true);
    // Must follow the changes above, since it draws the window from the state they leave.
    ShowOptimisationState();
    RunMainWindow().SetEnabled(EngineControl::MainWindow, false);
    // Only a request: the optimisation goes on until its next poll finds the flag.
    p.PrerusIntOpt = true;
}

void TimingWindowClosed(TForm22& form)
{
    // Unlike ProgressWindowClosed, this does not enable the main window again.
    if (JournalOn())
        UlozJournal(QStringLiteral("Časovač         : Ukončení okna"));
    if (TIniFile* ini = Config())
        WriteFormPosition(*ini, 22, &form);
}

void WireTimingWindow(TForm22& form)
{
    TForm22* window = &form;
    // Label1 and Label2 take the font colour of a radio button, where the progress window takes
    // that of a grid.
    if (Form1) {
        form.SetColor(Form1->Color());
        for (TLabel* label : {form.Label1, form.Label2})
            label->SetFontColor(Form1->RadButModel->Font().Color);
    }
    form.BPrerus->OnClick = [window](TObject*) { TimingStopClick(*window); };
    form.OnClose = [window](TObject*, TCloseAction&) { TimingWindowClosed(*window); };
}
