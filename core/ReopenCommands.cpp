/*
 * Reopens the project or the results file clicked in a recent list. Both commands offer to save
 * changes, clear the project, let the recent list check the file and then read it from FileName2.
 * An empty name stops them after the clearing, so the project stays cleared.
 */
#include "core/ReopenCommands.h"

#include "core/Journal.h"
#include "core/ProjectData.h"
#include "core/ProjectFile.h"
#include "core/RecentFiles.h"
#include "core/ResultsFile.h"
#include "core/TableMaintenance.h"
#include "core/forms/TForm1.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StdControls.h"

void StrGrReOpenClick()
{
    ProjectData& P = Project();
    if (!Form1)
        return;
    // Taken first, so nothing the question or the clearing does to the grid can change the choice.
    const int clicked = Form1->StrGrReOpen->Row();
    UlozProVys(380);
    P.BylaZmenaProjektu = false;
    VymazCelkovy();
    const QString name = TakeRecentProject(clicked);
    if (name.isEmpty())
        return;
    Form1->StringGrid3->SetCells(1, 0, name);
    UlozJournal(P.StrZaklOkno + QStringLiteral("ReOpenProjekt ") + name);
    ProjectReader().OtevriProjekt(P.FileName2);
    Form1->OpenDLL->SetEnabled(true);
    Form1->Otevrit2->SetEnabled(true);
}

void StrGrReOpenVyslClick()
{
    ProjectData& P = Project();
    if (!Form1)
        return;
    const int clicked = Form1->StrGrReOpenVysl->Row();
    UlozProVys(380);
    VymazCelkovy();
    // After the clearing, which would drop them again: the results view is what follows.
    P.NeniChybaDat = true;
    P.ShowVysl = true;
    const QString name = TakeRecentResults(clicked);
    if (name.isEmpty())
        return;
    Form1->StringGrid3->SetCells(1, 1, name);
    // A results entry "Beam.Vys" also names its project, "Beam.dAN".
    Form1->StringGrid3->SetCells(1, 0, name.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".dAN"));
    UlozJournal(P.StrZaklOkno + QStringLiteral("ReOpen Vysledky ") + name);
    OtevriVysledky(P.FileName2);
}
