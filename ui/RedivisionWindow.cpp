/*
 * Merges the classes of one variable's histogram into fewer, wider ones over the same range. A
 * change of the class count backs up the row, leaving the entry computes the new classes into the
 * window state, and the insert command writes them to the project and the main grid. The flag
 * Zmena ties these steps together: it is true just between a finished computation and its
 * insertion, and closing the window while it is true puts the backup back.
 */
#include "ui/RedivisionWindow.h"
#include "core/ChartBuffer.h"

#include "core/Catalogue.h"
#include "core/MainWindowParts.h"
#include "core/Config.h"
#include "core/Journal.h"
#include "core/TableMaintenance.h"
#include "core/WindowStates.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm7.h"
#include "engine/RunSeams.h"
#include "engine/RunState.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"
#include "sources/SourceCommon.h"
#include "sources/VariableRows.h"
#include "ui/MainWindowGrids.h"

#include <algorithm>

namespace {

// Keeps the current row within 1 to 11 before it indexes the project's tables: 0 gives 1, and 15
// gives 11.
int Row() { return std::clamp(Project().AktRowP, 1, 11); }

QString SpinText(const TForm7& form) { return QString::number(form.MaxIntPro->Value()); }

void SetMainGridCell(int col, int row, const QString& text)
{
    parts::SetCellInside(Form1 ? Form1->StrGrProm : nullptr, col, row, text);
}

}  // namespace

Form7State& Form7Data() { return WindowState<Form7State>(); }

// Returns the key to pass on, or a null character to swallow it. Enter is swallowed silently; a
// letter, sign or decimal point also asks for a beep.
QChar FilterClassCountKey(QChar key, bool& beep)
{
    beep = false;
    if (key == QChar(13))
        return {};
    // Tab and Escape move on or close the window before a key reaches the edit elsewhere.
    if (key == QChar(8) || key == QChar(9) || key == QChar(27) || (key >= u'0' && key <= u'9'))
        return key;
    beep = true;
    return {};
}

void MaxIntProChange(TForm7& form)
{
    ProjectData& p = Project();
    Form7State& s = Form7Data();
    const int r = Row();
    const int n = PocetTrid(p.PolePara[r]);
    // Backs up the parameters and classes as they are in the project, for Form7Closed. Nothing is
    // recomputed until the entry is left.
    s.PoleParaZ = p.PolePara[r];
    for (int i = 1; i <= n; ++i)
        s.PoleZ[i] = p.PoleHist[r][i];
    form.Vlozit->SetEnabled(true);
    form.StrGrPro2->SetCells(6, 1, SpinText(form));
    UlozJournal(QStringLiteral("Změna intervalů : MaxIntProChange ") + SpinText(form));
}

void MaxIntProExit(TForm7& form)
{
    ProjectData& p = Project();
    Form7State& s = Form7Data();
    const int r = Row();
    UlozJournal(QStringLiteral("Změna intervalů : na ") + SpinText(form));
    // Cleared before the checks, so each early return below leaves nothing to insert and
    // VlozitClick then just closes the window.
    s.Zmena = false;
    const int value = form.MaxIntPro->Value();
    // Only an entry below the minimum (emptied) becomes the minimum: 2 classes asked for
    // are 2 classes, as a pure-discrete 10 onto 2 must be.
    s.MaxInterF7 = std::max(value, form.MaxIntPro->MinValue());
    const tPolePP& para = p.PolePara[r];
    const int n = PocetTrid(para);
    // Classes can be merged but not split: asking for 12 when there are 10 shows a message and
    // sets the entry back to 10.
    if (n < value) {
        CatalogueInformation(217);
        form.MaxIntPro->SetValue(n);
        return;
    }
    if (value == n) {
        form.Vlozit->SetEnabled(false);
        form.StrGrPro2->SetCells(6, 1, QString::number(n));
        return;
    }
    s.nNove = std::max(1, s.MaxInterF7);
    form.StrGrPro2->SetCells(6, 1, QString::number(s.nNove));
    s.dNove = para[4] / s.nNove;
    // The sums below are built with +=, so what an earlier class count left here would be added to
    // the new probabilities.
    s.PoleV.clear();
    // Such a variable accepts just whole groups of old classes: 10 onto 5 passes, 10 onto 3 leaves
    // a remainder of 1 and is refused, and the window closes with the histogram unchanged.
    if (p.PoleProm[r][9] == QStringLiteral("1") && n % s.nNove != 0) {
        CatalogueInformation(218);
        form.MaxIntPro->SetValue(n);
        s.Zmena = false;
        form.Close();
        return;
    }
    // New classes from the same lower edge; an old class whose upper edge passes the
    // current new class moves on to the next one. Rounding never pushes probability
    // past the last new class.
    const double d = para[5];
    // The lower edge of the range, half a class below the first centre. With 5 classes of width 1
    // from 0 and 2 new ones of width 2.5, the first new edge is 2.5: old classes 1 and 2 go to the
    // first, and class 3, ending at 3, moves on with 4 and 5 to the second. An old class is never
    // divided. One step of k per old class is enough because the new classes are wider.
    const double c = para[2] - d / 2;
    double u = c + s.dNove;
    int k = 1;
    for (int j = 1; j <= n; ++j) {
        if (u < c + d * j && k < s.nNove) {
            ++k;
            u = c + s.dNove * k;
        }
        s.PoleV[k] += p.PoleHist[r][j];
    }
    s.Zmena = true;
}

void VlozitClick(TForm7& form)
{
    ProjectData& p = Project();
    Form7State& s = Form7Data();
    const int r = Row();
    UlozJournal(QStringLiteral("Změna intervalů : Vložit do tabulky parametrů modelů"));
    if (s.Zmena) {
        // Cleared before the window closes; otherwise Form7Closed would write the backup over the
        // classes inserted here.
        s.Zmena = false;
        tPolePP& para = p.PolePara[r];
        const double d = para[5];
        for (int i = 1; i <= s.nNove; ++i)
            p.PoleHist[r][i] = s.PoleV[i];
        para[1] = s.nNove;
        // The outer edges stay and the end centres move inwards. In the example of 5 classes onto
        // 2, the centres 0.5 and 4.5 become 1.25 and 3.75. Both lines need the old width, which is
        // why it was read before para[5] is replaced.
        para[2] = para[2] - d / 2 + s.dNove / 2;
        para[3] = para[3] + d / 2 - s.dNove / 2;
        para[5] = s.dNove;
        SetMainGridCell(4, r, FloatToStr(para[2]));
        SetMainGridCell(5, r, FloatToStr(para[3]));
        SetMainGridCell(6, r, QString::number(s.nNove));
        p.PoleProm[r][6] = QString::number(s.nNove);
        p.PoleProm[r][8] = form.StrGrPro2->Cells(8, 1);
        VymazVeFS();
        p.VyslHist = false;
        if (JournalOn()) {
            Oddelovac1();
            WriteJournalLine(QStringLiteral("     ") + TextCis(219) + p.PoleProm[r][1] + QStringLiteral(" ... ") +
                             p.PoleProm[r][8] + TextCis(220) + form.StrGrPro2->Cells(6, 1));
            Oddelovac1();
        }
    }
    form.Close();
}

void CancelClick(TForm7& form)
{
    UlozJournal(QStringLiteral("Změna intervalů : Storno"));
    form.Close();
}

void Form7Closed(TForm7& form)
{
    ProjectData& p = Project();
    Form7State& s = Form7Data();
    UlozJournal(QStringLiteral("Změna intervalů : Ukončení okna"));
    srcwin::CloseChartWindows(true);
    // Still true when a computed division was not inserted, as after Storno, so the row gets back
    // the parameters and classes saved by MaxIntProChange.
    if (s.Zmena) {
        const int r = Row();
        p.PolePara[r] = s.PoleParaZ;
        const int n = PocetTrid(s.PoleParaZ);
        for (int i = 1; i <= n; ++i)
            p.PoleHist[r][i] = s.PoleZ[i];
        s.Zmena = false;
    }
    form.GrafHistInt->SetVisible(false);
    if (TIniFile* ini = Config())
        WriteFormPosition(*ini, 7, &form);
    RunMainWindow().SetEnabled(EngineControl::MainWindow, true);
}

void GrafHistIntClick(TForm7& form)
{
    ProjectData& p = Project();
    const int r = Row();
    p.Vypis_V = false;
    const QString name = form.StrGrPro2->Cells(1, 1);
    UlozJournal(QStringLiteral("Změna intervalů : Otevři graf histogramu ") + name);
    RunGlobals().GrafMark = 7;
    // The old series are cleared before PripravGraf prepares this row's data and GrafHistogramu
    // shows it.
    RunCharts().Serie_1_2_3_D_Clear();
    RunMainWindow().SetEnabled(EngineControl::VypisHist, !form.StrGrPro2->Cells(7, 1).isEmpty());
    PripravGraf(p.PoleHist, p.PolePara, r);
    const QString histogram = form.StrGrPro2->Cells(3, 1);
    // When column 3 holds catalogue text 123, that text follows the name in brackets. Otherwise
    // columns 8 and 2 are used: "A" with "5" and "m" reads "A =  5   [ m ]".
    const QString subtitle = histogram == TextCis(123)
        ? name + QStringLiteral("  (") + histogram + QLatin1Char(')')
        : name + QStringLiteral(" =  ") + form.StrGrPro2->Cells(8, 1) + QStringLiteral("   [ ") +
              form.StrGrPro2->Cells(2, 1) + QStringLiteral(" ]");
    RunCharts().GrafHistogramu(0, TextCis(122), subtitle, p.ColorChart, p.ColorChart);
}

void WireForm7(TForm7& form)
{
    TForm7* window = &form;
    Form7Data().Zmena = false;
    // The main window's colours: the entry as its edit lines, the grid as its tables, the
    // label as its panel.
    srcwin::ColoursFromMainWindow(&form, {}, {form.StrGrPro2}, {});
    if (Form1 && Form1->Nazev) {
        form.MaxIntPro->SetColor(Form1->Nazev->Color());
        form.MaxIntPro->SetFontColor(Form1->Nazev->Font().Color);
    }
    if (Form1 && Form1->Panel1)
        form.Label16->SetFontColor(Form1->Panel1->Font().Color);
    form.GrafHistInt->SetVisible(false);
    // Stays disabled until MaxIntProChange has taken a backup.
    form.Vlozit->SetEnabled(false);
    form.MaxIntPro->SetMinValue(1);
    form.MaxIntPro->SetIncrement(8);
    form.MaxIntPro->OnKeyPress = [](TObject*, QChar& key) {
        bool beep = false;
        key = FilterClassCountKey(key, beep);
        if (beep)
            RunProgressWindows().Beep();
    };
    form.MaxIntPro->OnChange = [window](TObject*) { MaxIntProChange(*window); };
    form.MaxIntPro->OnExit = [window](TObject*) { MaxIntProExit(*window); };
    form.Vlozit->OnClick = [window](TObject*) { VlozitClick(*window); };
    form.Cancel->OnClick = [window](TObject*) { CancelClick(*window); };
    form.GrafHistInt->OnClick = [window](TObject*) { GrafHistIntClick(*window); };
    // Selecting a name in column 1 brings the chart button to the end of that cell; the header row
    // is left out. The button hides again when it loses the focus.
    form.StrGrPro2->OnSelectCell = [window](TObject*, int col, int row, bool&) {
        if (col == 1 && row >= 1)
            MainWindow::PlaceAtCellEnd(window->GrafHistInt, window->StrGrPro2, col, row);
    };
    form.GrafHistInt->OnExit = [window](TObject*) { window->GrafHistInt->SetVisible(false); };
    // The opener copies the variable's row in: each column as wide as its texts.
    form.OnShow = [window](TObject*) {
        TStringGrid* g = window->StrGrPro2;
        for (int c = 1; c < g->ColCount(); ++c)
            g->FitColWidthToText(c, g->DefaultColWidth());
    };
    form.OnClose = [window](TObject*, TCloseAction&) { Form7Closed(*window); };
}
