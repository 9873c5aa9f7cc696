// Titles of the current object, the class table, and the main window's chart commands.
#include "ui/HistogramWindow.h"

#include "core/Catalogue.h"
#include "core/ChartHooks.h"
#include "core/Journal.h"
#include "core/MainWindowParts.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm10.h"
#include "core/forms/TForm19.h"
#include "core/forms/TForm2.h"
#include "core/forms/TForm26.h"
#include "core/forms/TForm8.h"
#include "engine/RunSeams.h"
#include "engine/RunState.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"
#include "ui/HistogramWindowForm.h"
#include "ui/HistogramWindowParts.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Texts of variable row r and of model m; empty outside the tables.
QString Prom(int r, int c) { return histwin::VariableText(r, c); }
QString ModelText(int m, int c) { return histwin::ModelText(m, c); }

void HideButton(TControl* button)
{
    if (button)
        button->SetVisible(false);
}

}  // namespace

// Rebuilds the class table from the chart buffer in one of two layouts. The pure layout gives one
// row to a class; the other puts the class centres on even rows and the class edges on the odd
// rows between them. ClassTableBrush finds classes and the sum row by the same row numbers, so a
// change of layout has to be made in both. The journal line and TypHistDiscrete are set even when
// there is no window.
void TabVysDisPur()
{
    ProjectData& P = Project();
    TForm2* f = Form2;
    const QString name = NadpisA();
    UlozJournal(u"Graf Histogramu : Tabulka popisu výsledků  \""_s + name + u"\""_s);
    const int n = PocetTrid(P.PoleParaGraf);
    const bool pure = histwin::PureTicked();
    P.TypHistDiscrete = !pure;
    if (!f || !f->StringGrid2)
        return;
    TStringGrid* g = f->StringGrid2;
    g->ClearCells();
    // x1 is the centre of the first class, h the class width, and T the total that turns a
    // probability into the count of the fourth column.
    const double x1 = P.PoleParaGraf[2], h = P.PoleParaGraf[5], T = P.PoleParaGraf[6];
    const auto pText = [](double v) { return u"   "_s + StrNaCarku(v); };
    const auto fText = [](double v) { return u"    "_s + StrNaCarku(v); };

    const QString caption = pure ? TextCis(196) + name + u" (Pure discrete)"_s
                                 : TextCis(210) + name + u" (Discrete)"_s;
    f->SetCaption(caption);
    f->SetHint(caption);
    f->Show();
    // Header, n classes and the sum make n + 2 rows; with edges it is the header, the first edge,
    // two rows per class and the sum, 2n + 3. Three classes give 5 or 9 rows.
    const int rows = pure ? n + 2 : 2 * n + 3;
    g->SetRowCount(std::max(rows, 2));
    g->SetColCount(5);
    g->SetRows(0, {u"  INT"_s, u"      x"_s, TextCis(193), TextCis(194), TextCis(213)});

    long double F = 0;
    long double sum = 0;
    if (!pure) {
        P.SumaCetn = T;
        g->SetRows(1, {QString(), StrNaCarku(x1 - h / 2), QString(), QString(), fText(0)});
        // The centre row shows the distribution with half of the class's own probability, the edge
        // row below it with all of it. With x1 = 10, h = 2 and probabilities 0.2 and 0.3, row 1
        // has edge 9 and 0, row 2 centre 10 and 0.1, row 3 edge 11 and 0.2, row 4 centre 12 and
        // 0.35.
        for (int i = 1; i <= n; ++i) {
            const double p = P.PoleGraf[i];
            g->SetRows(2 * i, {TCetnost(5, i), StrNaCarku(x1 + (i - 1) * h), pText(p),
                               TCetnost(12, p * T), fText(double(F + p / 2.0L))});
            F += p;
            sum += p;
            g->SetRows(2 * i + 1, {QString(), StrNaCarku(x1 + (i - 0.5) * h), QString(), QString(),
                                   fText(double(F))});
        }
        g->SetRows(2 * n + 2, {QString(), TextCis(195), pText(double(sum)), TCetnost(12, T), QString()});
    } else {
        // Without edge rows the class's whole probability is added before the row is written, so
        // 0.2 and 0.3 show 0.2 and 0.5.
        for (int i = 1; i <= n; ++i) {
            const double p = P.PoleGraf[i];
            F += p;
            sum += p;
            g->SetRows(i, {TCetnost(5, i), StrNaCarku(x1 + (i - 1) * h), pText(p), TCetnost(12, p * T),
                           fText(double(F))});
        }
        g->SetRows(n + 1, {QString(), TextCis(195), pText(double(sum)), TCetnost(12, T), QString()});
    }
    if (histwin::ParametricVisible() && Form26)
        Form26->SetEnabled(true);
}

// Charts the variable in row AktRowP: checks the row, sets up the window's boxes, has PripravGraf
// prepare the buffer for that row and passes the titles to GrafHistogramu. The boxes are set first
// because the tick of ChB_TypHist decides the layout of the class table.
void GrafHistClick()
{
    ProjectData& P = Project();
    const int r = P.AktRowP;
    P.Vypis_V = false;
    UlozJournal(P.StrZaklOkno + u"Otevři graf proměnné modelu "_s + Prom(r, 1) + u" ("_s + Prom(r, 3)
                + u")"_s);
    // These two types end with a message here, before the chart settings, GrafMark or the series
    // are touched.
    const QString type = histwin::VariableCell(2, r);
    if (type == u"Histogram2D"_s || type == u"Histogram3D"_s) {
        DefMessageDlg(TextCis(4), TextCis(419), 0, Dialogs::mbOK, 1);
        return;
    }
    NastavGraf(true);
    if (Form1) {
        if (Form1->RadButPro)
            Form1->RadButPro->SetChecked(true);
        HideButton(Form1->GrafHist);
    }
    // Only rows 1 to 11 with text in columns 1 and 3 can be charted; row 0, row 12 or a blank cell
    // gives a beep and a message.
    if (r < 1 || r > 11 || Prom(r, 1).isEmpty() || Prom(r, 3).isEmpty()) {
        RunProgressWindows().Beep();
        DefMessageDlg(TextCis(4), TextCis(29), 0, Dialogs::mbOK, 1);
        return;
    }
    if (!P.NeniChybaDat)
        return;
    // GrafMark selects the entry of RedrawCommand that a later redraw runs. It is set after the
    // checks, so a refused request leaves the redraw of the previous chart as it was.
    RunGlobals().GrafMark = 1;
    Serie_1_2_3_D_Clear();
    TForm2* f = EnsureForm2();
    const QString varType = Prom(r, 2);
    if (f) {
        f->VypisHist->SetEnabled(varType == u"Histogram"_s || varType == u"Histogramy"_s);
        // A "1" in column 9 opens the class table in the pure layout.
        f->ChB_TypHist->SetChecked(Prom(r, 9) == u"1"_s);
    }
    PripravGraf(P.PoleHist, P.PolePara, r);
    QString title2;
    if (Prom(r, 3) == TextCis(123))
        title2 = Prom(r, 1) + u" = "_s + Prom(r, 3) + u" "_s + Prom(r, 8) + u"     [ "_s + varType + u" ]"_s;
    else
        title2 = Prom(r, 1) + u"  ( "_s + histwin::VariableCell(3, r) + u" )"_s;
    GrafHistogramu(0, TextCis(122), title2, P.ColorChart, TColor(0x00B9B9));
}

// Charts row AktRowM of the model results as kind 1, which can be assessed. Vypis_V marks the
// chart as a result, and ClassTableBrush takes its plain row colour from it.
void GrafModeluClick()
{
    ProjectData& P = Project();
    const int m = P.AktRowM;
    P.Vypis_V = true;
    // ModelText returns an empty text outside the table, so this line can be written before the
    // row is checked.
    UlozJournal(P.StrZaklOkno + u"Otevři graf modelu "_s + ModelText(m, 1) + u"("_s + ModelText(m, 2)
                + u")"_s);
    if (!P.VyslHist) {
        DefMessageDlg(TextCis(4), TextCis(76), 2, Dialogs::mbOK, 1);
        return;
    }
    if (m < 1 || m > 31)
        return;
    RunGlobals().GrafMark = 2;
    NastavGraf(true);
    if (Form1)
        HideButton(Form1->GrafModelu);
    Serie_1_2_3_D_Clear();
    TForm2* f = EnsureForm2();
    if (f) {
        f->VypisHist->SetEnabled(false);
        f->ChB_TypHist->SetChecked(P.TypHistVysPurDis);
    }
    PripravGrafMod(P.PoleVysl, P.PoleParaVysl, m);
    // Has to follow PripravGrafMod, because the classes are counted in the prepared buffer. Up to
    // 256 classes get a second colour; from 257 on both colours are the same.
    const TColor second = PocetTrid(P.PoleParaGraf) > 256 ? P.ColorChartVysl : TColor(0xE6A264);
    GrafHistogramu(1, TextCis(151), ModelText(m, 1) + u" = "_s + ModelText(m, 2), P.ColorChartVysl,
                   second);
}

void GrafGrupyClick()
{
    ProjectData& P = Project();
    const int g = P.AktRowG;
    P.Vypis_V = false;
    UlozJournal(P.StrZaklOkno + u"Otevři graf grupy "_s + histwin::GroupCell(1, g));
    RunGlobals().GrafMark = 5;
    NastavGraf(true);
    if (Form1)
        HideButton(Form1->GrafGrupy);
    // The range test comes first so that VyslHistB1 is not indexed with a row outside 1 to 11.
    if (g < 1 || g > 11 || !P.VyslHistB1[g]) {
        DefMessageDlg(TextCis(4), TextCis(82), 0, Dialogs::mbOK, 1);
        return;
    }
    if (histwin::GroupCell(2, g).isEmpty() || !P.NeniChybaDat)
        return;
    Serie_1_2_3_D_Clear();
    if (TForm2* f = EnsureForm2())
        f->VypisHist->SetEnabled(false);
    PripravGraf(P.PoleVyslB1, P.PoleParaB1, g);
    GrafHistogramu(0, TextCis(152), histwin::GroupCell(1, g) + u" = "_s + histwin::GroupCell(2, g),
                   P.ColorChart, 0);
}

// Charts the result of the reliability function. There is a single result, so the arrays are
// assigned straight to the chart buffer without PripravGraf. No expression, a data error or no
// computed result ends the command silently.
void GrafFunSpoClick()
{
    ProjectData& P = Project();
    const QString name = histwin::FsGridCell(1, 1), expression = histwin::FsGridCell(2, 1);
    P.Vypis_V = true;
    UlozJournal(P.StrZaklOkno + u"Otevři graf funkce spolehlivosti "_s + name + u" ("_s + expression + u")"_s);
    if (Form1)
        HideButton(Form1->GrafFunSpo);
    if (expression.isEmpty() || !P.NeniChybaDat || !P.VyslHistFS)
        return;
    RunGlobals().GrafMark = 3;
    TForm2* f = EnsureForm2();
    // Graf3D is changed only with CelRowFS at 2 and Show3D on; otherwise it keeps its state, which
    // Form2Close sets to disabled.
    if (f && P.CelRowFS == 2 && P.Show3D)
        f->Graf3D->SetEnabled(P.PoleInd[1][1] == 0);
    // While this flag is set, PosudekClick and CBNormaClick put 1 in AktRowM before they assess
    // the result.
    P.OpenFS1 = true;
    P.PoleGraf = P.PoleVyslFS;
    P.PoleParaGraf = P.PoleParaVyslFS;
    if (f) {
        f->VypisHist->SetEnabled(false);
        f->ChB_TypHist->SetChecked(false);
    }
    Serie_1_2_3_D_Clear();
    const TColor second = PocetTrid(P.PoleParaGraf) > 256 ? P.ColorChartVysl : TColor(0xE6A264);
    GrafHistogramu(1, TextCis(169), name + u" = "_s + expression, P.ColorChartVysl, second);
}

// Charts variable 1 or 2 of the reliability function. The text in column 3 tells a computed
// variable, a model result and another source apart, which decides the subtitle and whether
// VypisHist can be used.
void GrafProFunSpoClick()
{
    ProjectData& P = Project();
    const int r = P.AktRowFS;
    const QString name = histwin::FsVariableCell(1, r), source = histwin::FsVariableCell(3, r);
    P.Vypis_V = false;
    UlozJournal(P.StrZaklOkno + u"Otevři graf proměnné funkce spolehlivosti "_s + name + u" ("_s + source
                + u")"_s);
    if (Form1)
        HideButton(Form1->GrafProFunSpo);
    if (r < 1 || r > 2 || name.isEmpty() || source.isEmpty()) {
        DefMessageDlg(TextCis(4), TextCis(99), 0, Dialogs::mbOK, 1);
        return;
    }
    if (!P.NeniChybaDat)
        return;
    RunGlobals().GrafMark = 4;
    Serie_1_2_3_D_Clear();
    P.OpenFS2 = true;
    // Cleared so that an assessment from this chart does not set AktRowM to 1 as it does for the
    // function's result.
    P.OpenFS1 = false;
    // The row was checked above, so the index is 1 or 2 here.
    P.PoleGraf = P.PoleHistFS[r];
    P.PoleParaGraf = P.PoleParaFS[r];
    const bool computed = source == TextCis(123), modelResult = source == TextCis(119);
    if (TForm2* f = EnsureForm2()) {
        f->VypisHist->SetEnabled(!computed && !modelResult);
        f->ChB_TypHist->SetChecked(false);
    }
    const TColor second = PocetTrid(P.PoleParaGraf) > 256 ? P.ColorChart : TColor(0x00B9B9);
    QString subtitle;
    if (computed) {
        subtitle = name + u" = "_s + u" "_s + histwin::FsVariableCell(8, r) + u"   [ "_s
                   + histwin::FsVariableCell(2, r) + u" ]  "_s;
    } else if (modelResult) {
        for (IHistogramSeries* s : {MainSeries().Serie3, MainSeries().SerieD})
            if (s)
                s->Clear();
        subtitle = u" "_s + histwin::FsVariableCell(8, r) + u"     [ Model ]"_s;
    } else {
        subtitle = name + u"  ( "_s + source + u" )"_s;
    }
    GrafHistogramu(0, TextCis(165), subtitle, P.ColorChart, second);
}

void GrafHistExit()
{
    if (Form1)
        HideButton(Form1->GrafHist);
}

void GrafModeluExit()
{
    if (Form1)
        HideButton(Form1->GrafModelu);
}

void GrafGrupyExit()
{
    if (Form1)
        HideButton(Form1->GrafGrupy);
}
