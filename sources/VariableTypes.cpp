/*
 * Turns a choice in a type list into work on the current row: typeChange clears what the old type
 * left, writes the new type and opens the window that makes the histogram. The NaplnTab functions
 * go the other way and fill such a window from the definition stored in the project. The row comes
 * from AktRowP, AktRowFS or the pair AktRowG and AktRowGP, which must be set first. While
 * BolParaKombSuma is set, as when the project reader rebuilds rows, the combination, summation,
 * parametric and raw-data windows are filled but not shown, except that a double click still shows
 * the first two.
 */
#include "sources/VariableTypes.h"

#include "core/Catalogue.h"
#include "core/HistogramReader.h"
#include "core/Journal.h"
#include "core/MainWindowParts.h"
#include "core/ProjectData.h"
#include "core/TableMaintenance.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm10.h"
#include "core/forms/TForm16.h"
#include "core/forms/TForm19.h"
#include "core/forms/TForm26.h"
#include "core/forms/TForm28.h"
#include "core/forms/TForm6.h"
#include "core/forms/TForm8.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StdControls.h"
#include "sources/Combination.h"
#include "sources/ConstantParam.h"
#include "sources/ParamRozdel.h"
#include "sources/ProjectFileRebuild.h"
#include "sources/PrvotniData.h"
#include "sources/SourceCommon.h"
#include "sources/SteelProfile.h"
#include "sources/Summation.h"
#include "sources/VariableRows.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// Both spellings count as one type, so switching between them does not clear the row's source.
bool isHistogram(const QString& t) { return t == u"Histogram"_s || t == u"Histogramy"_s; }

// Unreadable or empty text gives 0, which as a list index selects the first item.
int ProjectIntegerOf(const QString& t) { return int(ReadPlainInteger(t.trimmed()).value_or(0)); }

void enableMain(bool on)
{
    if (Form1)
        Form1->SetEnabled(on);
}

// Reads the input files of a combination or summation table into the window.
template <class Texts, class Paras>
void fillInputs(TStringGrid* grid, int count, int cols, Texts texts, Paras paras, bool komb)
{
    // The accessors texts and paras map an input number to its stored row, so one loop serves both
    // the per-variable tables and the single reliability-function table. The flag komb selects
    // which row counter and which open flag are used.
    ProjectData& P = Project();
    for (int k = 1; k <= count; ++k) {
        for (int c = 1; c <= cols; ++c)
            parts::SetCellInside(grid, c, k, texts(k)[c]);
        // An input without a file name still has its texts shown, but no file is read for it.
        const QString name = texts(k)[2];
        if (name.isEmpty())
            continue;
        P.FileName1 = P.DataPathNamePred + u'/' + QString(texts(k)[6]).replace(u'\\', u'/') + u'/' + name +
                      u".dis"_s;
        // An empty folder in column 6 leaves two slashes in a row: "D//N.dis" becomes "D/N.dis".
        P.FileName1.replace(u"//"_s, u"/"_s);
        (komb ? P.AktRowKP : P.AktRowSP) = k;
        (komb ? P.OpenKomb : P.OpenSuma) = true;
        // The call takes no arguments, so the file name, the input row and the open flag must be
        // in place before it; the flag is up only for its duration.
        OpenSoubor();
        (komb ? P.OpenKomb : P.OpenSuma) = false;
        // Copied after the file is read, so the stored parameters have the last word. Summation
        // inputs have no such copy.
        if (komb)
            P.PoleParaK2[k] = paras(k);
    }
}

// The dispatch for a variable row (fs false) or a reliability-function row.
void typeChange(const QString& t, bool fs, bool reopen = false)
{
    // Text and parameter references are bound to the row on entry and stay on it, even if clearing
    // moves AktRowFS. The old type has to be read here too, because setType overwrites it.
    ProjectData& P = Project();
    TStringGrid* grid = Form1 ? (fs ? Form1->StrGrFunSpoProm : Form1->StrGrProm) : nullptr;
    const int row = fs ? P.AktRowFS : P.AktRowP;
    tRadekProm& texts = fs ? P.PolePromFS[row] : P.PoleProm[row];
    tPolePP& para = fs ? P.PoleParaFS[row] : P.PolePara[row];
    const QString old = grid ? parts::Cell(grid, 2, row) : texts[2];
    // A double click opens the window of the row's own type again: nothing is cleared.
    srcwin::SourceCleared() = false;
    // A double click clears only where it opens another type's window than the row has.
    auto clearRow = [fs, reopen, grid, row, &texts, &P](bool evenOnReopen = false) {
        if (reopen && !evenOnReopen)
            return;
        // The project reader rebuilds rows through here: that changes nothing.
        for (int c = 3; c <= 8 && !P.BolParaKombSuma && !srcwin::SourceCleared(); ++c)
            srcwin::SourceCleared() = !(grid ? parts::Cell(grid, c, row) : texts[c]).isEmpty();
        // Clearing decides by the type still standing in column 2, for instance whether a group
        // must be deleted as well. That is why the branches below call clearRow before setType.
        fs ? VymazRadStrGrFunSpoProm() : VymazRadStrGrProm();
    };
    // Grid and project each hold the type, and both are written so that they agree.
    auto setType = [&] {
        parts::SetCellInside(grid, 2, row, t);
        texts[2] = t;
    };
    // Column 4 as it is after any clearing above: a row whose source was just cleared
    // opens its window on the defaults, not on the definition it no longer has.
    auto col4 = [&] { return grid ? parts::Cell(grid, 4, row) : texts[4]; };
    if (Form1)
        Form1->RadButPro->SetChecked(true);
    P.BolVyb_FS = fs;

    if (isHistogram(t)) {
        // A histogram file has no window to open again.
        if (!reopen) {
            if (!isHistogram(old))
                clearRow();
            setType();
            // Slot 7 is the number of stored combination or summation inputs, read back by
            // NaplnTabKomb and its siblings. A type without such inputs sets it to 0.
            para[7] = 0;
        }
    } else if ((t == u"Histogram2D"_s || t == u"Histogram3D"_s) && reopen) {
        // Opening a dependent histogram again starts it afresh, when the user agrees.
        if (DefMessageDlg(TextCis(1), TextCis(425), Dialogs::mtConfirmation, Dialogs::mbYesNo, 6) != 6)
            return;
        // The argument true is needed because clearRow otherwise does nothing on a double click.
        clearRow(true);
    } else if (t == u"Histogram2D"_s || t == u"Histogram3D"_s) {
        const bool two = t == u"Histogram2D"_s;
        // Poc2D3D is compared with 2 for Histogram2D and 3 for Histogram3D. At that count the user
        // sees an error and is then asked whether to go on; any answer other than 6 (Yes) leaves
        // the row untouched and writes no journal entry.
        if (P.Poc2D3D == (two ? 2 : 3)) {
            DefMessageDlg(TextCis(3), TextCis(two ? 420 : 421), Dialogs::mtError, Dialogs::mbOK, 1);
            if (DefMessageDlg(TextCis(1), TextCis(425), Dialogs::mtConfirmation, Dialogs::mbYesNo, 6) != 6)
                return;
        }
        clearRow();
        setType();
        OtevHistClick();
    } else if (t == u"Const"_s) {
        if (old != u"Const"_s)
            clearRow();
        setType();
        para[7] = 0;
        // Only a row that was already Const still has its value here; after a change of type
        // column 4 is blank and the edit keeps its present text.
        if (Form16 && !col4().trimmed().isEmpty())
            Form16->Edit1->SetText(col4().trimmed());
        P.OpenFS2 = fs;
        P.BolKonst = false;
        enableMain(false);
        if (Form16)
            Form16->Show();
    } else if (t == TextCis(117) || t == TextCis(118)) {
        const bool komb = t == TextCis(117);
        komb ? VymazStrGrKombProm() : VymazStrGrSumaProm();
        // A count of 0 means no inputs are stored, so there is nothing to fill. The FS variants
        // take the count from AktRowFS, the others from AktRowP.
        if (para[7] > 0)
            komb ? (fs ? NaplnTabKombFS() : NaplnTabKomb()) : (fs ? NaplnTabSumaFS() : NaplnTabSuma());
        if (old != t)
            clearRow();
        setType();
        const QString name = grid ? parts::Cell(grid, 1, row) : texts[1];
        if (komb && Form10)
            Form10->Label2->SetCaption(name);
        if (!komb && Form19)
            Form19->Label2->SetCaption(name);
        if (!P.BolParaKombSuma || reopen) {
            enableMain(false);
            if (komb && Form10)
                Form10->Show();
            if (!komb && Form19)
                Form19->Show();
        }
    } else if (t == TextCis(120) && reopen) {
        // The group's table is opened from the group grid, not from here.
    } else if (t == TextCis(120)) {
        para[7] = 0;
        const QString name = grid ? parts::Cell(grid, 1, row) : texts[1];
        bool known = false;
        // Groups are matched by name. If the name is already listed, that group is reused and only
        // the row's type is written; otherwise a new group row is appended.
        for (int g = 1; g <= P.CelRowG; ++g)
            known = known || (Form1 && parts::Cell(Form1->StrGrGrupy, 1, g) == name);
        if (!known) {
            // The group table is full: adding would write past its last row.
            if (P.CelRowG >= MaxGrup) {
                DefMessageDlg(TextCis(3), TextCis(75), Dialogs::mtError, Dialogs::mbOK, 1);
                return;
            }
            ++P.CelRowG;
            if (old != t)
                clearRow();
            setType();
            if (Form1)
                parts::SetCellInside(Form1->StrGrGrupy, 1, P.CelRowG, name);
            // Remembers which group row belongs to the reliability function;
            // VymazRadStrGrFunSpoProm sets it back to 0.
            if (fs)
                P.VeFSjeGrupa = P.CelRowG;
        } else {
            setType();
        }
        // The group's formula is written next, in the model grid.
        if (Form1 && Form1->StrGrModel)
            Form1->StrGrModel->SetFocus();
    } else if (t == TextCis(116)) {
        para[7] = 0;
        const bool otherType = old != t;
        if (otherType)
            clearRow(true);
        setType();
        // Opened again over a row of another type, the window keeps what it shows.
        if (!(reopen && otherType)) {
            // A filled column 4 means a stored definition exists and is loaded. A blank one, as
            // after a change of type, leads to the default entries, but not during a project
            // rebuild.
            if (!col4().trimmed().isEmpty())
                fs ? NaplnTabParaRozFS() : NaplnTabParaRoz();
            else if (!P.BolParaKombSuma)
                NastavTabParaRoz();
        }
        P.VarExit = true;
        P.BylaZmenaPD = false;
        P.BolPrvData = false;
        if (!P.BolParaKombSuma && Form26) {
            enableMain(false);
            Form26->Show();
        }
        if (!col4().trimmed().isEmpty() && Form26)
            VypocetParaRozClick();
    } else if (t == TextCis(115)) {
        enableMain(false);
        NastavPrvData();
        P.BolPrvData = true;
        if (!P.BolParaKombSuma && Form28) {
            Form28->Show();
            // Has to be read before the clearing below, which empties the row's texts from index 3
            // on.
            if (reopen && !texts[9].isEmpty())
                Form28->ChB_TypHist->SetChecked(true);
        }
        if (old != t)
            clearRow(true);
        setType();
        if (!col4().trimmed().isEmpty())
            fs ? NaplnTabPrvDataFS() : NaplnTabPrvData();
        // Reset after the fill, so that a change mark set while filling does not remain.
        P.BylaZmenaPD = false;
    }
    // Reached by the branches that run to their end; the early returns above leave no entry.
    UlozJournal(P.StrZaklOkno +
                (reopen ? u"Volání okna podle typu proměnné modelu -  "_s
                        : u"Změna typu (a volání okna) proměnné modelu -  "_s) +
                t);
}

// A group variable keeps the window's pure-discrete box as it is and always widens a
// computed row's range by half a class.
bool fillParametric(const tParRoz& D, TStringGrid* grid, int row, const tPolePP& para, const tPoleP& hist,
                    const tRadekProm& texts, bool group = false)
{
    // D holds the definition as texts: 1 the distribution's list index, 2 the number of classes, 5
    // and 6 the range ends, 7 to 10 the parameter values, 11 to 14 their labels, 21 the class
    // width, 22 the point flag ("1" when set). The result is false when there is no window or
    // column 4 is blank, and nothing has been written by then.
    ProjectData& P = Project();
    TForm26* F = Form26;
    if (!F || (grid ? parts::Cell(grid, 4, row) : texts[4]).trimmed().isEmpty())
        return false;
    if (!group)
        F->ChB_TypHist->SetChecked(D[22] == u"1"_s);
    TLabel* labels[4] = {F->LabPara1, F->LabPara2, F->LabPara3, F->LabPara4};
    for (int k = 0; k < 4; ++k)
        if (labels[k])
            labels[k]->SetCaption(D[11 + k]);
    if (F->CheckBox1)
        F->CheckBox1->SetChecked(false);
    // A stored distribution shows its labels as values until the user picks another style.
    F->CBMarks->SetItemIndex(0);
    F->StringGrid1->SetCells(1, 2, D[16]);
    F->StringGrid1->SetCells(1, 3, D[17]);
    F->CBTypRozdeleni->SetItemIndex(ProjectIntegerOf(D[1]));
    F->EdPocetIntervalu->SetText(D[2]);
    F->EdEps->SetText(D[3]);
    F->GBParametry->SetCaption(D[4]);
    TEdit* edits[4] = {F->EdPara1, F->EdPara2, F->EdPara3, F->EdPara4};
    for (int k = 0; k < 4; ++k)
        edits[k]->SetText(D[7 + k]);
    P.NadpisGraf5 = F->EdPara1->Text();
    const bool points = group ? F->ChB_TypHist->Checked() : D[22] == u"1"_s;
    const QString col3 = grid ? parts::Cell(grid, 3, row) : texts[3];
    // Text in column 3 marks a computed row, whose range comes from its parameters instead of the
    // definition. With para[2] 0, para[3] 10 and para[5] 1 the range becomes -0.5 to 10.5; with
    // points set, and no group, it stays 0 to 10.
    if (!col3.isEmpty()) {
        // If column 6 cannot be read, the former class count is kept.
        P.nx2 = ReadPlainInteger(grid ? parts::Cell(grid, 6, row) : texts[6]).value_or(P.nx2);
        P.dx2 = para[5];
        P.MinX2 = points && !group ? para[2] : para[2] - para[5] / 2;
        P.MaxX2 = points && !group ? para[3] : para[3] + para[5] / 2;
        F->EdMin->SetText(StrNaCarku(P.MinX2));
        F->EdMax->SetText(StrNaCarku(P.MaxX2));
        Nastav_Enabled_Form26(true);
    } else {
        P.nx2 = ReadPlainInteger(grid ? parts::Cell(grid, 6, row) : texts[6]).value_or(P.nx2);
        P.dx2 = ReadPlainNumber(D[21]).value_or(0);
        const double lo = ReadPlainNumber(D[5]).value_or(0), hi = ReadPlainNumber(D[6]).value_or(0);
        // With ends 0 and 10 and width 1 this gives -0.5 to 10.5, or -1 to 11 when points is set.
        // The edits below show the stored ends without the widening.
        P.MinX2 = lo - P.dx2 / 2 - (points ? P.dx2 / 2 : 0);
        P.MaxX2 = hi + P.dx2 / 2 + (points ? P.dx2 / 2 : 0);
        F->EdMin->SetText(D[5]);
        F->EdMax->SetText(D[6]);
        Nastav_Enabled_Form26(false);
    }
    // The clamp keeps a count taken from the row inside the class arrays; a negative one copies
    // nothing.
    for (int i = 1; i <= std::clamp(P.nx2, 0, MaxTridy); ++i)
        P.PoleA2[i] = hist[i];
    P.PoleParaGraf = para;
    return true;
}

}  // namespace

// The four entry points differ only in two flags: which table the row is in, and whether the
// window is merely opened again.
void CBTypPromChange(const QString& t) { typeChange(t, false); }
void CBTypPromFSChange(const QString& t) { typeChange(t, true); }

void CBTypPromDblClick(const QString& t) { typeChange(t, false, true); }
void CBTypPromFSDblClick(const QString& t) { typeChange(t, true, true); }

void NaplnTabKomb()
{
    ProjectData& P = Project();
    UlozJournal(P.StrZaklOkno + u"Naplnění tabulky kombinací"_s);
    const int v = P.AktRowP;
    // The count is stored as a floating-point value, so it is rounded and then limited to the rows
    // the table has. ZjistiPocKomb and EnableKombButtons follow the fill because they deal with
    // the filled table.
    P.CelRowKP = std::clamp(srcwin::RoundEven(P.PolePara[v][7]), 0, MaxVstupuKomb);
    fillInputs(KombGrid(), P.CelRowKP, 7, [&](int k) -> tRadekProm& { return P.PolePromKomb[v][k]; },
               [&](int k) -> tPolePP& { return P.PoleParaKomb[v][k]; }, true);
    ZjistiPocKomb();
    EnableKombButtons();
}

void NaplnTabKombFS()
{
    ProjectData& P = Project();
    UlozJournal(P.StrZaklOkno + u"Naplnění tabulky kombinací"_s);
    // Only the count belongs to the row AktRowFS; the inputs themselves are one set shared by the
    // reliability-function rows.
    P.CelRowKP = std::clamp(srcwin::RoundEven(P.PoleParaFS[P.AktRowFS][7]), 0, MaxVstupuKomb);
    fillInputs(KombGrid(), P.CelRowKP, 7, [&](int k) -> tRadekProm& { return P.PolePromKombFS[k]; },
               [&](int k) -> tPolePP& { return P.PoleParaKombFS[k]; }, true);
    ZjistiPocKomb();
    EnableKombButtons();
}

void NaplnTabSuma()
{
    ProjectData& P = Project();
    UlozJournal(P.StrZaklOkno + u"Naplnění tabulky Sumarních histogramů"_s);
    const int v = P.AktRowP;
    // Works like the combination fill, but with eight text columns, a row type of its own and a
    // separate limit.
    P.CelRowSP = std::clamp(srcwin::RoundEven(P.PolePara[v][7]), 0, MaxVstupuSuma);
    fillInputs(SumaGrid(), P.CelRowSP, 8, [&](int k) -> tRadekSuma& { return P.PolePromSuma[v][k]; },
               [&](int k) -> tPolePP& { return P.PoleParaSuma[v][k]; }, false);
    ZjistiMaxIntervalu();
    EnableSumaButtons();
}

void NaplnTabSumaFS()
{
    ProjectData& P = Project();
    UlozJournal(P.StrZaklOkno + u"Naplnění tabulky Sumarních histogramů"_s);
    // As with combinations, the count is per row while the stored inputs are a single set.
    P.CelRowSP = std::clamp(srcwin::RoundEven(P.PoleParaFS[P.AktRowFS][7]), 0, MaxVstupuSuma);
    fillInputs(SumaGrid(), P.CelRowSP, 8, [&](int k) -> tRadekSuma& { return P.PolePromSumaFS[k]; },
               [&](int k) -> tPolePP& { return P.PoleParaSumaFS[k]; }, false);
    ZjistiMaxIntervalu();
    EnableSumaButtons();
}

void NaplnTabParaRoz()
{
    ProjectData& P = Project();
    const int r = P.AktRowP;
    // Drawing follows only if the window was really filled; otherwise it would show values of
    // another row.
    if (fillParametric(P.PoleParRoz[r], Form1 ? Form1->StrGrProm : nullptr, r, P.PolePara[r], P.PoleHist[r],
                       P.PoleProm[r])) {
        Vykresli26();
        NastavStareHod();
    }
}

void NaplnTabParaRozFS()
{
    ProjectData& P = Project();
    const int r = P.AktRowFS;
    // The definition is shared by the reliability-function rows, while parameters, histogram and
    // texts are taken from row r.
    if (fillParametric(P.PoleParRozFS, Form1 ? Form1->StrGrFunSpoProm : nullptr, r, P.PoleParaFS[r],
                       P.PoleHistFS[r], P.PolePromFS[r])) {
        Vykresli26();
        NastavStareHod();
    }
}

void NaplnTabParaRozGr()
{
    ProjectData& P = Project();
    const int g = P.AktRowG, r = P.AktRowGP;
    // Both indices are checked before they reach the two-dimensional group tables.
    if (g < 1 || g > MaxGrup || r < 1 || r > MaxPromennych)
        return;
    // The grid of the secondary windows is preferred, then the one in Form8; with neither, the
    // texts come from the project.
    TStringGrid* grid = SecondaryWindowGrids().StrGrGrupyProm;
    if (!grid && Form8)
        grid = Form8->StrGrGrupyProm;
    if ((grid ? parts::Cell(grid, 4, r) : P.PolePromGrupy[g][r][4]).trimmed().isEmpty())
        return;
    fillParametric(P.PoleParRozGP[g][r], grid, r, P.PoleParaGrupy[g][r], P.PoleHistGrupy[r], P.PolePromGrupy[g][r],
                   true);
    VykresliPara26();
    NastavStareHod();
}

void NastavTabParaRoz()
{
    TForm26* F = Form26;
    if (!F)
        return;
    ProjectData& P = Project();
    TLabel* labels[4] = {F->LabPara1, F->LabPara2, F->LabPara3, F->LabPara4};
    TEdit* edits[4] = {F->EdPara1, F->EdPara2, F->EdPara3, F->EdPara4};
    // Generation::Run puts the same four values in for a new type whose range is not set by its
    // parameters.
    const char* values[4] = {"10", "1", "1.1", "1.9"};
    for (int k = 0; k < 4; ++k) {
        if (labels[k])
            labels[k]->SetCaption(QString::number(k + 1) + u".parametr"_s);
        edits[k]->SetText(QString::fromLatin1(values[k]));
    }
    P.BolTypPara = true;
    F->EdMin->SetText(QString());
    F->EdMax->SetText(QString());
    F->StringGrid1->SetCells(1, 2, QString());
    F->StringGrid1->SetCells(1, 3, QString());
    F->ChB_TypHist->SetChecked(false);
    if (F->CheckBox1)
        F->CheckBox1->SetChecked(false);
    F->EdEps->SetText(P.EpsPruPZ);
    F->CBTypRozdeleni->SetItemIndex(0);
    Nastav_Enabled_Form26(false);
    F->Show();
    // Comes last, once the default entries it computes from are all in place.
    VypocetParaRozClick();
}

void NaplnTabPrvData()
{
    ProjectData& P = Project();
    const int r = P.AktRowP;
    if (r < 1 || r > MaxPromennych || parts::Cell(Form1 ? Form1->StrGrProm : nullptr, 4, r).trimmed().isEmpty())
        return;
    FillRawDataWindow(P.PoleParRoz[r]);
}

void NaplnTabPrvDataFS()
{
    ProjectData& P = Project();
    const int r = P.AktRowFS;
    // The reliability function has just two variable rows, and they share one stored definition.
    if (r < 1 || r > 2 || parts::Cell(Form1 ? Form1->StrGrFunSpoProm : nullptr, 4, r).trimmed().isEmpty())
        return;
    FillRawDataWindow(P.PoleParRozFS);
}

void NaplnTabPrvDataGP()
{
    ProjectData& P = Project();
    const int g = P.AktRowG, r = P.AktRowGP;
    // Unlike the two functions above, only the indices are tested here, not column 4.
    if (g < 1 || g > MaxGrup || r < 1 || r > MaxPromennych)
        return;
    FillRawDataWindow(P.PoleParRozGP[g][r]);
}

void InstallVariableTypeCommands()
{
    // The source windows are wired before the test for the main window, so they work without it.
    WireForm10();
    WireForm19();
    WireForm16();
    WireForm6();
    if (!Form1)
        return;
    // The handlers capture nothing: they read the list's text from Form1 when the event arrives,
    // so it is the choice just made.
    Form1->CBTypProm->OnChange = [](TObject*) { CBTypPromChange(Form1->CBTypProm->Text()); };
    Form1->CBTypPromFS->OnChange = [](TObject*) { CBTypPromFSChange(Form1->CBTypPromFS->Text()); };
    Form1->CBTypProm->OnDblClick = [](TObject*) { CBTypPromDblClick(Form1->CBTypProm->Text()); };
    Form1->CBTypPromFS->OnDblClick = [](TObject*) { CBTypPromFSDblClick(Form1->CBTypPromFS->Text()); };
}
