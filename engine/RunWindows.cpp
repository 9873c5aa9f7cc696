/*
 * Connects the progress, message and timing windows to a calculation by installing callbacks on
 * the engine's hooks and on the windows' own events. Progress views and message texts arrive
 * through the hooks, and the lambdas set here copy them into the controls. The user's wish to stop
 * travels the other way, as flags that the button handlers raise in the shared project data.
 * Closing the progress or the timing window stores its position under its own number when a
 * configuration exists.
 */
#include "engine/RunWindows.h"

#include "core/Catalogue.h"
#include "core/Config.h"
#include "core/Journal.h"
#include "core/ProjectData.h"
#include "core/forms/TForm12.h"
#include "core/forms/TForm15.h"
#include "core/forms/TForm17.h"
#include "core/forms/TForm22.h"
#include "core/forms/TForm24.h"
#include "engine/EngineHooks.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ComponentRef.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"

#include <algorithm>
#include <climits>

namespace {

void ShowView(TForm12& form, const ProgressView& view)
{
    // An empty caption means no change, so the title set earlier stays.
    if (!view.caption.isEmpty())
        form.SetCaption(view.caption);
    form.Panel1->SetCaption(view.header);
    form.GroupBox3->SetCaption(view.routeCaption);
    // In columns 0 to 2 an empty text leaves the cell as it was; column 3 is written even when
    // empty, so its old text can be cleared.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r)
            if (!view.time[c][r].isEmpty() || c == 3)
                form.StringGrid1->SetCells(c, r, view.time[c][r]);
    for (int r = 0; r < 3; ++r)
        form.StringGrid2->SetCells(1, r, view.steps[1][r]);
    // Clamped as 64-bit values before the cast to int: a maximum of 5000000000 becomes 2147483647,
    // and a maximum of 0 becomes 1, so the gauge's range is not empty.
    form.Gauge1->SetMax(int(std::clamp<long long>(view.gaugeMax, 1, INT_MAX)));
    form.Gauge1->SetPosition(int(std::clamp<long long>(view.gaugePosition, 0, INT_MAX)));
    if (view.visible != form.Visible())
        form.SetVisible(view.visible);
}

}  // namespace

void BPrerusClick(TForm12& form)
{
    ProjectData& p = Project();
    if (JournalOn())
        UlozJournal(QStringLiteral("( RUN,FS,OPT )  : Výpočet přerušen !!!"));
    // Any answer but 6 returns here with the flags untouched and the window open.
    if (DefMessageDlg(TextCis(1), TextCis(92) + p.RUNstr, 3, Dialogs::mbYesNo, 6) != 6)
        return;
    p.Preruseni = true;
    p.TiskZpravy = true;
    form.Close();
}

void ProgressWindowClosed(TForm12& form)
{
    if (JournalOn())
        UlozJournal(QStringLiteral("( RUN,FS,OPT )  : Ukončení okna"));
    if (TIniFile* ini = Config())
        WriteFormPosition(*ini, 12, &form);
    if (!EngineOptimisationWindowVisible())
        EngineSetEnabled(EngineControl::MainWindow, true);
}

void WireProgressWindow(TForm12& form)
{
    TForm12* window = &form;
    // The lambda holds a bare pointer to the window, so the window is also passed as the object
    // whose lifetime bounds the hook.
    SetWhileAlive(Engine().progressChanged, window, [window](const ProgressView& view) { ShowView(*window, view); });
    form.BPrerus->OnClick = [window](TObject*) { BPrerusClick(*window); };
    form.OnClose = [window](TObject*, TCloseAction&) { ProgressWindowClosed(*window); };
}

void WireMessageWindow(TForm24& form)
{
    TForm24* window = &form;
    SetWhileAlive(Engine().showMessageWindow, window, [window](const QString& header, const QString& duration, const QString& hint) {
        window->Graf->SetHint(hint);
        window->Panel3->SetCaption(header);
        window->LBDobaVyp->SetCaption(duration);
        window->Show();
    });
}

void TimingStopClick(TForm22&)
{
    ProjectData& p = Project();
    if (Form17 && Form17->Visible())
        Form17->Close();
    if (Form15) {
        // Row 0 is left alone, and the last row cleared is limited by CelRowP, MaxPromennych and
        // the grid's own size; with CelRowP at 0 no cell is touched.
        if (TStringGrid* grid = Form15->TabOptimalizace)
            for (int r = 1; r <= std::clamp(p.CelRowP, 0, MaxPromennych) && r < grid->RowCount(); ++r)
                if (grid->ColCount() > 3)
                    grid->SetCells(3, r, QString());
        if (Form15->BBZavri)
            Form15->BBZavri->SetEnabled(true);
        if (Form15->IntervOptim)
            Form15->IntervOptim->SetEnabled(true);
    }
    EngineSetEnabled(EngineControl::MainWindow, false);
    p.PrerusIntOpt = true;
}

void TimingWindowClosed(TForm22& form)
{
    if (JournalOn())
        UlozJournal(QStringLiteral("Časovač         : Ukončení okna"));
    if (TIniFile* ini = Config())
        WriteFormPosition(*ini, 22, &form);
}

void WireTimingWindow(TForm22& form)
{
    TForm22* window = &form;
    form.BPrerus->OnClick = [window](TObject*) { TimingStopClick(*window); };
    form.OnClose = [window](TObject*, TCloseAction&) { TimingWindowClosed(*window); };
}
