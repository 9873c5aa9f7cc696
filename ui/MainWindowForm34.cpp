#include "ui/MainWindowForm34.h"

#include "core/Catalogue.h"
#include "core/Config.h"
#include "core/Journal.h"
#include "core/ProjectData.h"
#include "core/WindowStates.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm34.h"
#include "platform/profile/IniFile.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"

#include <algorithm>
#include <cmath>

namespace MainWindow {

namespace {

// True while the window's own message is up: the message takes the focus, and that must
// not close the window it belongs to.
struct Form34Asking {
    bool asking = false;
};
bool& askingUser = WindowState<Form34Asking>().asking;

// The row among the placed variables that carries the joint histogram: the highest one.
// The others get a single class of probability 1.
void placeJointHistogram(int count, int order, double classes)
{
    ProjectData& P = Project();
    int top = 0;
    for (int i = 1; i <= count; ++i)
        top = std::max(top, int(P.Index2D3D[i][2]));
    if (top < 1 || top > 10)
        return;
    P.Rad2D3D = order;
    P.PolePara[top][1] = P.nx;
    P.PolePara[top][6] = P.sumax;
    P.MaxInd2D3D = top;
    for (int i = 1; i <= count; ++i) {
        const int row = P.Index2D3D[i][2];
        if (row != top && row >= 1 && row <= 10)
            P.PoleHist[row][1] = 1;
    }
    P.nx2D3D = int(std::lround(classes));
    P.nx2D3Dn2 = P.nx2D3D * P.nx2D3D;
}

}  // namespace

void ZavriKonecClick()
{
    TForm34* W = Form34;
    if (!W)
        return;
    ProjectData& P = Project();
    UlozJournal(QStringLiteral("VolbaZavPar       : Ukončení okna"));
    const int c = W->CBZavPar->ItemIndex() + 1;
    if (c < 1 || c > 3)
        return;
    for (int i = 1; i <= 3; ++i)
        if (P.Index2D3D[i][1] == c) {
            askingUser = true;
            DefMessageDlg(TextCis(3), TextCis(422).replace(QStringLiteral("%s"), W->CBZavPar->Items()->Strings(c - 1)), 1,
                          Dialogs::mbOK, 1);
            askingUser = false;
            return;
        }
    const int n = P.Poc2D3D;
    const int r = P.AktRowP;
    if (n < 1 || n > 3 || r < 1 || r > 10) {
        W->Close();  // nothing being read: only close
        return;
    }
    P.Index2D3D[n][1] = std::uint8_t(c);
    P.Index2D3D[n][2] = std::uint8_t(r);
    P.PolePara[r][1] = 1;
    for (int j = 1; j <= 4; ++j)
        P.PolePara[r][j + 1] = P.MinMax2D3D[c][j];
    P.PolePara[r][6] = 1;
    const double classes = P.Bol3D ? std::cbrt(double(P.nx)) : std::sqrt(double(P.nx));
    if (Form1) {
        TStringGrid* g = Form1->StrGrProm;
        g->SetCells(4, r, StrNaCarku(P.MinMax2D3D[c][1]));
        g->SetCells(5, r, StrNaCarku(P.MinMax2D3D[c][2]));
        g->SetCells(6, r, QString::number(std::lround(classes)));
        g->SetCells(8, r, QString::number(n) + QStringLiteral(" : ") + P.str2D3D[c]);
    }
    P.PoleProm[r][9] = QString();
    if (P.Bol2D && n == 2)
        placeJointHistogram(2, 2, classes);
    else if (P.Bol3D && n == 3)
        placeJointHistogram(3, 3, classes);
    // The place is kept when a choice is taken, not when the window goes without one.
    if (TIniFile* ini = Config())
        WriteFormPosition(*ini, 34, W);
    W->Close();
}

void InstallForm34()
{
    TForm34* W = Form34;
    if (!W)
        return;
    if (Form1)
        W->SetColor(Form1->Color());
    W->ZavriKonec->OnClick = [](TObject*) { ZavriKonecClick(); };
    W->OnDeactivate = [W](TObject*) {
        if (!askingUser)
            W->Close();
    };
    W->OnClose = [](TObject*, TCloseAction&) {
        if (Form1)
            Form1->SetEnabled(true);
    };
}

}  // namespace MainWindow
