/*
 * Keeps the file-name cells the run reads and writes, and passes its status, progress, event
 * pumping and error reports to the window or the application, if there is one. Without them the
 * calls do nothing, so a run also works headless.
 */
#include "worker/WorkerRunWindows.h"

#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "worker/WorkerTexts.h"

namespace ormetadv {

namespace {

bool ValidFileCell(int col, int row) { return col >= 0 && col < 2 && row >= 0 && row < 5; }

}  // namespace

QString WorkerRunWindows::FileCell(int col, int row) const
{
    return ValidFileCell(col, row) ? fileCells_[col][row] : QString();
}

void WorkerRunWindows::SetFileCell(int col, int row, const QString& text)
{
    if (ValidFileCell(col, row))
        fileCells_[col][row] = text;
}

void WorkerRunWindows::SetStatus(int panel, const QString& text)
{
    if (window && panel == 0)
        window->showStatus(text);
}

void WorkerRunWindows::ProgressChanged(const ProgressView& view)
{
    // Stored before the window check, so the count stays current in a headless run too.
    completedSteps = view.steps[1][2];
    if (window)
        window->showProgress(view);
}

void WorkerRunWindows::ProcessMessages()
{
    if (Application)
        Application->ProcessMessages();
}

void WorkerRunWindows::Beep()
{
    if (Application)
        Application->Beep();
}

bool WorkerRunWindows::EvaluationError(int model, const QString& fault)
{
    // Text 1 is the dialog's title; its result is ignored.
    DefMessageDlg(TextCisDV(1), EvaluationErrorText(model, fault), 1, Dialogs::mbOK, 1);
    return true;
}

}  // namespace ormetadv
