#include "ui/ReliabilityChart3DNotice.h"

#include "core/Catalogue.h"
#include "core/Config.h"
#include "core/Journal.h"
#include "core/ProjectData.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm15.h"
#include "core/forms/TForm2.h"
#include "core/forms/TForm24.h"
#include "engine/ReliabilityFunction.h"
#include "engine/RunState.h"
#include "platform/profile/IniFile.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StdControls.h"
#include "ui/HistogramWindow.h"

#include <algorithm>

namespace ReliabilityNotice {

void GrafClick()
{
    UlozJournal(QStringLiteral("Zpráva          : Výpočet FS - 1. část ( Otevřít graf )"));
    ProjectData& P = Project();
    RunGlobals().GrafMark = 10;
    Serie_1_2_3_D_Clear();
    // With zone marks the probability look-up is put away first; charting the histogram
    // below, as an ordinary one, shows it again.
    if (Form2 && P.PoleInd[1][1] > 0) {
        Form2->EditP->SetVisible(false);
        Form2->Label14->SetVisible(false);
        Form2->StringGrid6->SetVisible(false);
    }
    if (Form2)
        Form2->VypisHist->SetEnabled(false);
    // Drawn as an ordinary histogram: the zone marks stay out of this chart.
    const std::uint8_t zoneMark = P.PoleInd[1][1];
    P.PoleInd[1][1] = 0;
    const int row = std::clamp(P.AktRowFSV, 1, 2);
    P.PoleGraf = P.PoleHistFS[row];
    P.PoleParaGraf = P.PoleParaFS[row];
    QString title;
    if (Form15 && Form15->Visible()) {
        P.AktRowM = P.CelRowM - 1;
        title = TextCis(307);
    } else {
        P.AktRowM = P.CelRowM;
        title = TextCis(308);
    }
    NastavGraf(true);
    const TColor second = P.PoleParaGraf[1] > 256 ? P.ColorChartVysl : TColor(0);
    GrafHistogramu(1, title, TextCis(309), P.ColorChartVysl, second);
    P.PoleInd[1][1] = zoneMark;
}

void RunFunSpoClick()
{
    UlozJournal(QStringLiteral("Zpráva          : Výpočet FS - 1. část ( Pokračovat ve výpočtu )"));
    ProjectData& P = Project();
    P.MinVys = 0;
    P.MaxVys = 0;
    if (Form24)
        Form24->Close();
    if (Form15 && Form15->Visible())
        Form15->Close();
    P.Bol1Cast = true;
    if (Form1) {
        Form1->RunFunSpo->SetEnabled(true);
        Form1->FunkceSpol->SetEnabled(true);
    }
    ::RunFunSpoClick();
}

void FormClose()
{
    UlozJournal(QStringLiteral("Zpráva          : Ukončení okna"));
    if (Form24)
        if (TIniFile* ini = Config())
            WriteFormPosition(*ini, 24, Form24);
    // The RUN left the main window disabled while this notice is up; however the notice
    // goes (its button, the title bar), the main window is usable again.
    if (Form1)
        Form1->SetEnabled(true);
}

void InstallReliabilityNotice()
{
    TForm24* W = Form24;
    if (!W)
        return;
    if (Form1) {
        W->SetColor(Form1->Color());
        W->LBDobaVyp->SetColor(Form1->Color());
        const TColor text = Form1->RadButModel->Font().Color;
        for (TLabel* label : {W->Label1, W->Label2, W->LBDobaVyp})
            label->SetFontColor(text);
    }
    W->Graf->OnClick = [](TObject*) { GrafClick(); };
    W->RunFunSpo->OnClick = [](TObject*) { RunFunSpoClick(); };
    W->OnClose = [](TObject*, TCloseAction&) { FormClose(); };
    W->OnResize = [W](TObject*) { W->ArrangeParts(); };
    RedrawCommand(10) = [] { GrafClick(); };
}

}  // namespace ReliabilityNotice
