#include "ui/HistogramWindow.h"

#include "core/Catalogue.h"
#include "core/Journal.h"
#include "core/forms/TForm2.h"
#include "engine/EngineHooks.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "core/HistogramLabels.h"

using namespace Qt::StringLiterals;

namespace {

std::vector<HistogramBar>& Bars()
{
    static std::vector<HistogramBar> bars;
    return bars;
}

void SetCell(TStringGrid* g, int col, int row, const QString& text)
{
    if (g && col < g->ColCount() && row < g->RowCount())
        g->SetCells(col, row, text);
}

}  // namespace

std::vector<HistogramBar> HistogramBars(const tPoleP& p, const tPolePP& para, bool labelsByIndex)
{
    std::vector<HistogramBar> bars;
    const int n = PocetTrid(para);
    const double x1 = para[2], h = para[5];
    for (int i = 1; i <= n; ++i) {
        // The last centre is taken as stored, free of the rounding of x1 + (n - 1) h.
        const double x = i == n ? para[3] : x1 + (i - 1) * h;
        bars.push_back({x, p[i], labelsByIndex ? QString::number(i - 1) : StrBottomGraf(x)});
    }
    return bars;
}

void PripravGraf(const tPole& hist, const tPolePara& para, int row)
{
    Project().PoleGraf = hist[row];
    Project().PoleParaGraf = para[row];
}

void PripravGrafMod(const tPoleMod& hist, const tPoleParaMod& para, int row)
{
    Project().PoleGraf = hist[row];
    Project().PoleParaGraf = para[row];
}

void NastavGraf(bool)
{
    Project().OpenFS1 = false;
    Project().OpenFS2 = false;
}

const std::vector<HistogramBar>& ChartedBars() { return Bars(); }

void GrafHistogramu(int Kind, const QString& Title1, const QString& Title2, TColor BarColor,
                    TColor Color2)
{
    ProjectData& P = Project();
    UlozJournal(u"Graf Histogramu : "_s + Title1 + u" "_s + Title2 + u"    ... Typ = "_s
                + QString::number(Kind));
    const int n = PocetTrid(P.PoleParaGraf);
    if (n == 0)
        return;
    if (n == 1) {
        DefMessageDlg(TextCis(2), TextCis(419), 2, Dialogs::mbOK, 1);
        return;
    }
    if (!Form2 && Application)
        Application->CreateForm(Form2);
    TForm2* f = Form2;
    if (!f)
        return;

    if (f->Uroven)
        f->Uroven->SetText(QString());
    if (f->Edit7)
        f->Edit7->SetText(QString());
    P.NadpisGraf1 = u"Histogram  : "_s + Title2;
    P.NadpisGraf2 = QString();
    f->SetCaption(u"Ormeta - "_s + Title1);
    if (f->EditXY)
        f->EditXY->SetText(QString());
    if (f->EditP)
        f->EditP->SetText(QString());

    Bars() = HistogramBars(P.PoleGraf, P.PoleParaGraf, false);
    long double sum = 0;
    for (int i = 1; i <= n; ++i)
        sum += P.PoleGraf[i];
    SetCell(f->StringGrid1, 1, 0, u"       "_s + QString::number(n));
    SetCell(f->StringGrid1, 1, 1, StrNaCarku(P.PoleParaGraf[2]));
    SetCell(f->StringGrid1, 1, 2, StrNaCarku(P.PoleParaGraf[3]));
    SetCell(f->StringGrid1, 1, 3, StrNaCarku(double(sum)));
    SetCell(f->StringGrid1, 1, 4, StrNaCarku(P.PoleParaGraf[6]));
    SetCell(f->StringGrid5, 1, 0, u"0.00000"_s);
    SetCell(f->StringGrid5, 1, 1, u"0.00000"_s);
    SetCell(f->StringGrid6, 1, 0, u"0.00000"_s);
    f->Show();
}

void InstallHistogramWindowHooks()
{
    EngineHooks& e = Engine();
    e.PripravGraf = PripravGraf;
    e.PripravGrafMod = PripravGrafMod;
    e.NastavGraf = NastavGraf;
    e.GrafHistogramu = GrafHistogramu;
}
