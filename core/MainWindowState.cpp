/*
 * Sets the state of the main window's controls for the commands, reading the project data where a
 * value is needed. Each function works on Form1 directly and does nothing while there is no main
 * window.
 */
#include "core/MainWindowState.h"

#include "core/ProjectData.h"
#include "core/forms/TForm1.h"
#include "platform/ui/Controls.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

void setEnabled(std::initializer_list<TControl*> controls, bool enabled)
{
    for (TControl* c : controls)
        if (c)
            c->SetEnabled(enabled);
}

}  // namespace

void NastavIkony(bool enabled)
{
    TForm1* F = Form1;
    if (!F)
        return;
    setEnabled({F->SaveProjekt, F->SaveDLL, F->OptimVypAnal, F->RunModelu, F->SaveVysledky}, enabled);
    for (TMenuItem* item : {F->Ulozit1, F->Ulozit2, F->AnalyzaOPT, F->Vypocet1, F->Ulozitvysledky1})
        if (item)
            item->SetEnabled(enabled);
}

void EnabledEdit()
{
    TForm1* F = Form1;
    if (!F)
        return;
    setEnabled({F->DelEditRow, F->InsertModel, F->UpdateModel, F->VlozPrazdnyRadek, F->VytvorTabProm,
                F->VytvorFunSpo, F->DelRow, F->DelTab, F->DelFS, F->RunFunSpo},
               false);
    if (F->FunkceSpol)
        F->FunkceSpol->SetEnabled(false);
    if (F->ChB_FS) {
        F->ChB_FS->SetEnabled(true);
        F->ChB_FS->SetChecked(false);
    }
}

void Prepinac()
{
    if (!Form1)
        return;
    TEdit* edit = Form1->EditVstupu1;
    edit->SetFocus();
    // The caret cannot pass the end of the text: with 12 characters in StrEditZac and 8 in the
    // line it goes to 8.
    edit->SetSelStart(int(std::min(Project().StrEditZac.size(), edit->Text().size())));
}

void NastavVelikostGrupy()
{
    TForm1* F = Form1;
    const ProjectData& P = Project();
    const int g = P.AktRowG;
    // The range test on g has to come before the array access, which relies on it.
    if (!F || g < 1 || g > MaxGrup || P.PolePromGrupy[g][1][6].isEmpty())
        return;
    // The count is stored as a floating-point number, so it is rounded and then clamped to bound
    // the loop below.
    const int variables = std::clamp(int(std::nearbyint(P.PoleParaB1[g][7])), 0, MaxPromennych);
    int widest = 0;
    for (int r = 1; r <= variables; ++r) {
        // Texts that are not whole numbers are skipped: "8", "12" and "x" give 12, which becomes
        // both the minimum and the value of the box.
        bool ok = false;
        const int classes = P.PolePromGrupy[g][r][6].trimmed().toInt(&ok);
        if (ok)
            widest = std::max(widest, classes);
    }
    TSpinEdit* box = F->MaxIntervalu;
    box->SetMaxValue(MaxTridy);
    box->SetMinValue(widest);
    box->SetValue(widest);
    box->SetVisible(true);
}
