#include "sources/ProjectFileRebuild.h"

#include "core/Catalogue.h"
#include "core/HistogramReader.h"
#include "core/Journal.h"
#include "core/LanguageSwitch.h"
#include "core/MainWindowParts.h"
#include "core/MainWindowState.h"
#include "core/ProjectData.h"
#include "core/ProjectFile.h"
#include "core/ResultsFile.h"
#include "core/ResultsFileShared.h"
#include "core/TableMaintenance.h"
#include "core/ValueStream.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm26.h"
#include "core/forms/TForm28.h"
#include "core/forms/TForm32.h"
#include "core/forms/TForm8.h"
#include "engine/RunSeams.h"
#include "engine/Groups.h"
#include "engine/RunChecks.h"
#include "platform/sys/FileChecks.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StdControls.h"
#include "sources/Combination.h"
#include "sources/ConstantParam.h"
#include "sources/ParamRozdel.h"
#include "sources/PrvotniData.h"
#include "sources/Summation.h"
#include "sources/VariableTypes.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

// A file name as the writer gave it, without its ".dis".
void cutDis(QString& t) { t = StoredHistogramName(t); }

// The old group layout's folder line, cut at its first point.
void cutAtFirstPoint(QString& t)
{
    const qsizetype dot = t.indexOf(u'.');
    if (dot >= 0)
        t.truncate(dot);
}

bool isType(const QString& t, int text) { return t == TextCis(text); }

// Answers the raw-data window's file question with the file the definition names, and
// passes every other question on.
class RawFileResponder : public Dialogs::Responder {
public:
    RawFileResponder(Dialogs::Responder* next, QString file) : next_(next), file_(std::move(file)) {}
    int message(const Dialogs::MessageRequest& r) override { return next_ ? next_->message(r) : 1; }
    Dialogs::FileAnswer file(const Dialogs::FileRequest&) override
    {
        Dialogs::FileAnswer a;
        a.accepted = true;
        a.fileName = file_;
        return a;
    }
    Dialogs::ColorAnswer color(const Dialogs::ColorRequest& r) override { return next_->color(r); }
    Dialogs::FontAnswer font(const Dialogs::FontRequest& r) override { return next_->font(r); }
    Dialogs::FolderAnswer folder(const Dialogs::FolderRequest& r) override { return next_->folder(r); }
    Dialogs::PrinterAnswer printer(const Dialogs::PrinterRequest& r) override { return next_->printer(r); }
    Dialogs::InputAnswer input(const Dialogs::InputRequest& r) override { return next_->input(r); }

private:
    Dialogs::Responder* next_;
    QString file_;
};

double num(const QString& t) { return ProjectRealValue(t); }

void showError(const QString& text) { DefMessageDlg(TextCis(3), text, Dialogs::mtError, Dialogs::mbOK, 1); }

// A stored value goes into a window's edit only when the window would take it typed:
// otherwise its message is shown and the edit gets the window's last good entry (or
// keeps its text when there is none).
void setCheckedEps(TEdit* edit, const QString& stored, int notANumberText, const QString& remembered)
{
    const auto v = ReadPlainNumber(stored);
    const int error = !v ? notANumberText : !(*v > 0) ? 328 : (*v < 1e-8 || *v > 1) ? 329 : 0;
    if (error == 0) {
        edit->SetText(stored);
        return;
    }
    showError(TextCis(error) + (error == notANumberText ? stored : QString()));
    if (!remembered.isEmpty())
        edit->SetText(remembered);
}

std::optional<int> checkedClassCount(const QString& stored)
{
    const auto n = ReadPlainInteger(stored);
    if (n && *n >= 3 && *n <= MaxTridy)
        return int(*n);
    showError(TextCis(319) + u"1024"_s + u" !"_s);
    return std::nullopt;
}

// Rebuilds a parametric histogram from the definition D into the current target; a
// project's own variables are computed in the window shown.
void rebuildParametric(const tParRoz& D, bool shown = false)
{
    TForm26* F = Form26;
    if (!F)
        return;
    ProjectData& P = Project();
    F->ChB_TypHist->SetChecked(D[22] == u"1"_s);
    F->CBTypRozdeleni->SetItemIndex(ProjectInteger(D[1]));
    F->EdPocetIntervalu->SetText(D[2]);
    setCheckedEps(F->EdEps, D[3], 327, P.EpsPruPZ);
    TEdit* edits[4] = {F->EdPara1, F->EdPara2, F->EdPara3, F->EdPara4};
    for (int k = 0; k < 4; ++k)
        edits[k]->SetText(D[7 + k]);
    const bool points = D[22] == u"1"_s;
    P.dx2 = num(D[21]);
    P.MinX2 = num(D[5]) - P.dx2 / 2 - (points ? P.dx2 / 2 : 0);
    P.MaxX2 = num(D[6]) + P.dx2 / 2 + (points ? P.dx2 / 2 : 0);
    F->EdMin->SetText(D[5]);
    F->EdMax->SetText(D[6]);
    if (shown)
        F->Show();
    VypocetParaRozClick();
    Ulozit_do_tab_paraClick();
    F->Close();
}

}  // namespace

void FillRawDataWindow(const tParRoz& D)
{
    TForm28* F = Form28;
    if (!F)
        return;
    ProjectData& P = Project();
    P.dx2 = num(D[21]);
    P.MinX2 = num(D[5]) - P.dx2 / 2;
    P.MaxX2 = num(D[6]) + P.dx2 / 2;
    // The raw data are read again from the stored name, without asking.
    const QString file = QDir::fromNativeSeparators(P.PrvotDataPathName) + u'/' +
                         QDir::fromNativeSeparators(D[7]);
    {
        RawFileResponder answer(Dialogs::CurrentResponder(), file);
        Dialogs::ResponderGuard guard(&answer);
        OpenDataClick();
    }
    // A count the window would refuse leaves the window's own count in place.
    if (const auto n = checkedClassCount(D[2])) {
        F->EdPocetIntervalu->SetText(D[2]);
        P.nx2 = *n;
    }
    F->EdMin->SetText(D[5]);
    F->EdMax->SetText(D[6]);
    F->EdNazev->SetText(D[7]);
    F->StringGrid1->SetCells(1, 2, D[16]);
    F->StringGrid1->SetCells(1, 3, D[17]);
    F->StringGrid3->SetCells(1, 3, D[19]);
    setCheckedEps(F->EdEps, D[3], 343, P.EpsPruPD);
    if (F->CheckBox1)
        F->CheckBox1->SetChecked(false);
    if (F->CBMarks && F->CBMarks->Items()->Count() > 2)
        F->CBMarks->SetItemIndex(2);
    F->ChB_TypHist->SetChecked(D[22] == u"1"_s);
    if (D[8] != u"Histogram"_s) {
        BuParamClick();
        F->CBTypPara->SetItemIndex(ProjectInteger(D[1]));
        F->CBTypPara->SetText(D[9]);
        CBTypParaChange();
    } else {
        Button2Click();
    }
}

void RebuildParametric(const tParRoz& D) { rebuildParametric(D); }

void RebuildRawData(const tParRoz& D)
{
    if (!Form28)
        return;
    FillRawDataWindow(D);
    VlozitClick28();
    Form28->Close();
}

namespace {

// A project's raw data are read and binned again behind the waiting notice.
void rebuildRawDataWithNotice(const tParRoz& D)
{
    TForm32* notice = Form32;
    if (notice)
        notice->Show();
    RebuildRawData(D);
    if (notice)
        notice->Close();
}

}  // namespace

namespace {

// A project file refused in the middle of its reading: a folder that leads out of the data
// root, or a count beyond what the tables hold.
struct DamagedProject {};

// A histogram's folder as read: the histogram is read from the data root joined with it.
QString checkedFolder(const QString& folder, bool v70)
{
    if (!FileChecks::IsFolderInside(folder))
        throw DamagedProject{};
    return v70 ? folder : OpravAdresu(folder);
}

// A count the RUN indexes or divides by, within 0..max.
int checkedCount(ProjectLines& in, int max)
{
    const int n = in.NextInt();
    if (n < 0 || n > max)
        throw DamagedProject{};
    return n;
}

// The texts of m input rows of a combination (7 columns) or summation (8 columns).
void readInputRows(ProjectLines& in, int m, int inputs, int columns, bool v70, auto row)
{
    for (int j = 1; j <= std::clamp(m, 0, inputs); ++j)
        for (int k = 1; k <= columns; ++k) {
            QString t = in.Next();
            if (k == 2)
                cutDis(t);
            if (k == 6)
                t = checkedFolder(t, v70);
            row(j)[k] = t;
        }
}

// The eight texts of a variable row into grid row `row` and `texts`.
void readVariableRow(ProjectLines& in, bool v70, TStringGrid* grid, int row, tRadekProm& texts)
{
    for (int c = 1; c <= 8; ++c) {
        QString t = in.Next();
        if (c == 7)
            t = checkedFolder(t, v70);
        if (c == 3)
            cutDis(t);
        parts::SetCellInside(grid, c, row, t);
        texts[c] = t;
    }
}

tPolePP constantParams(const QString& a, const QString& b)
{
    tPolePP p = ConstantParams(num(a));
    p[3] = num(b);
    return p;
}

QString histogramFile(const QString& folder, const QString& name)
{
    QString f = Project().DataPathNamePred + u'/' + QString(folder).replace(u'\\', u'/') + u'/' + name + u".dis"_s;
    f.replace(u"//"_s, u"/"_s);
    return f;
}

// Every group is calculated again, the reliability function's group first and with the
// built-in evaluator; the RUN's library check stays off meanwhile.
void recalculateGroups()
{
    ProjectData& P = Project();
    TForm1* F = Form1;
    auto runGroup = [&](int g) {
        P.AktRowG = g;
        F->RadButGrup->SetChecked(true);
        RunMainWindow().SelectObject(CalcObject::Group);
        NastavVelikostGrupy();
        RunModeluClick();
    };
    if (P.VeFSjeGrupa > 0 && P.VeFSjeGrupa <= P.CelRowG) {
        P.BolVypGrup = true;
        F->RBDLLNe1->SetChecked(true);
        RunMainWindow().SelectLibraryMode(false);
        runGroup(P.VeFSjeGrupa);
    }
    if (P.CelRowG > 0) {
        P.BolVypGrup = true;
        const bool check = F->KontrolaDLL1->Checked();
        F->KontrolaDLL1->SetChecked(false);
        for (int g = 1; g <= P.CelRowG; ++g)
            if (g != P.VeFSjeGrupa)
                runGroup(g);
        F->KontrolaDLL1->SetChecked(check);
    }
}

}  // namespace

namespace {

bool readProject(ProjectLines& in)
{
    ProjectData& P = Project();
    UlozJournal(P.StrZaklOkno + u"Nový projekt"_s);
    P.BolInsModel = false;
    P.BolNormVyp = true;
    P.NovyProjekt = true;
    P.BolParaKombSuma = false;
    P.OpenGrupa = false;
    const bool userCzech = CurrentLanguageCzech();
    bool fileCzech = true;
    int v = 1;
    QString fileVersion;
    const int own = NumberVerze(P.CisVerze.isEmpty() ? ProductVersion() : P.CisVerze);
    QString line = in.Next();
    QString title;
    if (line == u"POPIS DAT"_s) {
        const QString l2 = in.Next();
        // Kept with the blanks that follow the colon: the refusal shows it under the
        // program's own version, and the project name carries it.
        fileVersion = l2.mid(l2.indexOf(u':') + 1);
        try {
            v = NumberVerze(fileVersion);
        } catch (const std::invalid_argument& e) {
            // A version that is no number says nothing of the layout that follows: the
            // file is refused with the conversion error before anything is read.
            DefMessageDlg(TextCis(3), QString::fromUtf8(e.what()), Dialogs::mtError, Dialogs::mbOK, 1);
            return false;
        }
        if (v > own) {
            DefMessageDlg(TextCis(3),
                          FormatS(TextCis(26), {P.CisVerze, fileVersion}) + u"\r\n\r\n"_s + QString(63, u'_'),
                          Dialogs::mtError, Dialogs::mbOK, 1);
            return false;
        }
        in.Next();
        in.Next();
        line = in.Next();
        // The addenda a file holds follow from the version that wrote it; their marker
        // lines are passed over.
        while (!in.AtEnd() && line != u"DODATKY-KONEC"_s) {
            if (line == u"verze 1.0.28"_s) {
                const bool fs = in.Next() == u"FS-true"_s;
                if (Form1)
                    Form1->ChB_FS->SetChecked(fs);
                if (v > 37)
                    VymazPoleParRoz();
                if (v > 69) {
                    in.Next();
                    fileCzech = in.Next() == u"Cestina-true"_s;
                    const bool zon = in.Next() == u"BolFxZon1-true"_s;
                    if (Form1)
                        Form1->BolFxZon1->SetChecked(zon);
                } else if (Form1) {
                    Form1->BolFxZon1->SetChecked(false);
                }
                if (v > 123) {
                    in.Next();
                    P.VeFSjeGrupa = in.NextInt();
                }
            }
            line = in.Next();
        }
        title = in.Next();
    } else {
        title = line;
    }
    if (fileCzech != CurrentLanguageCzech() && Form1)
        fileCzech ? CestinaClick() : AnglictinaClick();
    if (Form1)
        Form1->Nazev->SetText(title);
    const bool v70 = v >= 70;

    // Models.
    P.CelRowM = std::clamp(in.NextInt(), 0, MaxModelu);
    for (int i = 1; i <= P.CelRowM; ++i) {
        const QString name = in.Next(), formula = in.Next();
        parts::SetCellInside(Form1 ? Form1->StrGrModel : nullptr, 1, i, name);
        parts::SetCellInside(Form1 ? Form1->StrGrModel : nullptr, 2, i, formula);
        P.PoleModel[i][1] = name;
        P.PoleModel[i][2] = formula;
        P.PoleParaVysl[i][7] = in.NextInt();
    }

    // Variables, first pass: texts and histogram files.
    TStringGrid* vg = Form1 ? Form1->StrGrProm : nullptr;
    P.CelRowP = std::clamp(in.NextInt(), 0, MaxPromennych);
    P.BolVyb_FS = false;
    for (int i = 1; i <= P.CelRowP; ++i) {
        readVariableRow(in, v70, vg, i, P.PoleProm[i]);
        const QString type = P.PoleProm[i][2];
        if (!P.PoleProm[i][3].isEmpty() && !isType(type, 116) && !isType(type, 115) && type != u"Const"_s &&
            (type == u"Histogram"_s || type == u"Histogramy"_s)) {
            P.FileName1 = histogramFile(P.PoleProm[i][7], P.PoleProm[i][3]);
            P.AktRowP = i;
            OpenSoubor();
            OrezHist(P.PoleHist, P.PolePara, i);
            // The kind of the histogram read last, also when this one was refused.
            if (!P.TypHistDiscrete)
                P.PoleProm[i][9] = u"1"_s;
        }
    }
    // Second pass: every other source rebuilt.
    for (int i = 1; i <= P.CelRowP; ++i) {
        const QString type = P.PoleProm[i][2];
        P.AktRowP = i;
        P.BolVyb_FS = false;
        if (type == u"Const"_s) {
            P.PolePara[i] = constantParams(P.PoleProm[i][4], P.PoleProm[i][5]);
            P.PoleHist[i] = tPoleP{};
            P.PoleHist[i][1] = 1;
            parts::SetCellInside(vg, 8, i, QString());
            P.PoleProm[i][8].clear();
        } else if (isType(type, 117) || isType(type, 118)) {
            const bool komb = isType(type, 117);
            const int m = in.NextInt();
            P.PolePara[i][7] = m;
            if (komb)
                readInputRows(in, m, MaxVstupuKomb, 7, v70,
                              [&](int j) -> tRadekProm& { return P.PolePromKomb[i][j]; });
            else
                readInputRows(in, m, MaxVstupuSuma, 8, v70,
                              [&](int j) -> tRadekSuma& { return P.PolePromSuma[i][j]; });
            P.BolParaKombSuma = true;
            parts::SetCellInside(vg, 2, i, QString());  // the handler sees a new type and fills the window
            CBTypPromChange(type);
            komb ? VypocetKombClick() : VypocetSumaClick();
        } else if (isType(type, 116) || isType(type, 115)) {
            for (int k = 1; k <= ParRozCount; ++k)
                P.PoleParRoz[i][k] = in.Next();
            P.TypStr14 = ProjectInteger(P.PoleParRoz[i][1]);
            parts::SetCellInside(vg, 3, i, QString());
            P.PoleProm[i][3].clear();
            P.BolParaKombSuma = true;
            isType(type, 116) ? rebuildParametric(P.PoleParRoz[i], true) : rebuildRawDataWithNotice(P.PoleParRoz[i]);
        }
    }

    // Library.
    const QString lib = in.Next();
    if (Form1)
        Form1->StringGrid3->SetCells(1, 2, lib);
    if (!lib.isEmpty()) {
        const QString full = P.DLLPathName + u'/' + lib;
        // The RUN loads the library from its folder by this name: one that leads out of it
        // is no file of that folder, and is refused as an overlong path is.
        if (!FileChecks::IsPlainName(lib)) {
            DefMessageDlg(TextCis(3), FormatS(TextCis(65), {full}), Dialogs::mtError, Dialogs::mbOK, 1);
            VymazCelkovy();
            return false;
        }
        if (full.size() > MaxDelkaDLL) {
            DefMessageDlg(TextCis(3), FormatS(TextCis(402), {QString::number(full.size()), u"256"_s}),
                          Dialogs::mtError, Dialogs::mbOK, 1);
            VymazCelkovy();
            return false;
        }
        P.MyNazevDLL = full;
        P.NazevDLL = &P.MyNazevDLL;
        if (Form1)
            Form1->RBDLLAno1->SetChecked(true);
    } else {
        P.MyNazevDLL.clear();
        P.NazevDLL = &P.MyNazevDLL;
        if (Form1)
            Form1->RBDLLNe1->SetChecked(true);
    }

    // Groups.
    TStringGrid* gg = Form1 ? Form1->StrGrGrupy : nullptr;
    P.CelRowG = std::clamp(in.NextInt(), 0, MaxGrup);
    for (int i = 1; i <= P.CelRowG; ++i) {
        parts::SetCellInside(gg, 1, i, in.Next());
        parts::SetCellInside(gg, 2, i, in.Next());
        P.PoleParaB1[i][7] = in.NextInt();
    }
    auto groupCount = [&](int i) { return std::clamp(int(std::nearbyint(P.PoleParaB1[i][7])), 0, 10); };
    const bool oldGroups = v < own;
    // Each group's variable rows go into the group window's grid as well, row j for
    // variable j, one group after the other.
    TStringGrid* gpg = SecondaryWindowGrids().StrGrGrupyProm;
    if (!gpg && Form8)
        gpg = Form8->StrGrGrupyProm;
    for (int i = 1; i <= P.CelRowG; ++i)
        for (int j = 1; j <= groupCount(i); ++j) {
            tRadekProm& t = P.PolePromGrupy[i][j];
            if (oldGroups) {
                t[1] = in.Next();
                for (int k = 2; k <= 7; ++k) {
                    QString s = in.Next();
                    if (k == 6) {
                        s = checkedFolder(s, v70);
                        cutAtFirstPoint(s);
                    }
                    t[k + 1] = s;
                }
                t[2] = u"Histogram"_s;
            } else {
                for (int k = 1; k <= 8; ++k) {
                    QString s = in.Next();
                    if (k == 3)
                        cutDis(s);
                    if (k == 7)
                        s = checkedFolder(s, true);
                    t[k] = s;
                }
                t[9].clear();
            }
            for (int c = 1; c <= 8; ++c)
                parts::SetCellInside(gpg, c, j, t[c]);
        }
    for (int i = 1; i <= P.CelRowG; ++i)
        for (int j = 1; j <= groupCount(i); ++j) {
            tRadekProm& t = P.PolePromGrupy[i][j];
            if (isType(t[2], 116) || isType(t[2], 115)) {
                for (int k = 1; k <= ParRozCount; ++k)
                    P.PoleParRozGP[i][j][k] = in.Next();
                P.TypStr14 = ProjectInteger(P.PoleParRozGP[i][j][1]);
            } else if (t[2].isEmpty()) {
                P.PoleParaGrupy[i][j] = constantParams(t[4], t[5]);
                P.PoleHistGrupy[j] = tPoleP{};
                P.PoleHistGrupy[j][1] = 1;
                parts::SetCellInside(gpg, 8, j, QString());
                t[8].clear();
            }
        }

    // Reliability function.
    line = in.AtEnd() ? QString() : in.Next();
    if (!line.isEmpty() && line != u"Bol2D-true"_s && line != u"Bol2D-false"_s && Form1) {
        TStringGrid* fg = Form1->StrGrFunSpoProm;
        P.AktRowFSV = ProjectInteger(line);
        P.BolVyb_FS = true;
        P.RowFsM = 1;
        Form1->StrGrFunSpo->SetCells(1, 1, in.Next());
        Form1->StrGrFunSpo->SetCells(2, 1, in.Next());
        if (v <= 67) {
            // Older layout: the rows other than the model's give their name and columns
            // 3.. up to the model-result word, then the model's row gives its name.
            for (int s = 1; s <= 2; ++s) {
                if (s == P.AktRowFSV)
                    continue;
                parts::SetCellInside(fg, 1, s, in.Next());
                parts::SetCellInside(fg, 2, s, QString());
                for (int c = 3; !in.AtEnd(); ++c) {
                    QString t = in.Next();
                    if (t == TextCis(119))
                        break;
                    if (c > 8)
                        continue;
                    if (c == 7)
                        t = checkedFolder(t, v70);
                    if (c == 3)
                        cutDis(t);
                    parts::SetCellInside(fg, c, s, t);
                }
                if (!parts::Cell(fg, 3, s).isEmpty()) {
                    parts::SetCellInside(fg, 2, s, u"Histogram"_s);
                    P.FileName1 = histogramFile(parts::Cell(fg, 7, s), parts::Cell(fg, 3, s));
                    P.OpenFS2 = true;
                    P.AktRowFS = s;
                    OpenSoubor();
                    P.OpenFS2 = false;
                }
            }
            if (P.AktRowFSV >= 1 && P.AktRowFSV <= 2) {
                parts::SetCellInside(fg, 1, P.AktRowFSV, in.Next());
                parts::SetCellInside(fg, 2, P.AktRowFSV, QString());
            }
            for (int s = 1; s <= 2; ++s)
                for (int c = 1; c <= 8; ++c)
                    P.PolePromFS[s][c] = parts::Cell(fg, c, s);
        } else {
            for (int s = 1; s <= 2; ++s) {
                readVariableRow(in, v70, fg, s, P.PolePromFS[s]);
                const QString type = P.PolePromFS[s][2];
                if (!P.PolePromFS[s][3].isEmpty() && !isType(type, 116) && !isType(type, 115) &&
                    !isType(P.PolePromFS[s][3], 119) && type != u"Const"_s) {
                    P.FileName1 = histogramFile(P.PolePromFS[s][7], P.PolePromFS[s][3]);
                    P.OpenFS2 = true;
                    P.AktRowFS = s;
                    OpenSoubor();
                    P.OpenFS2 = false;
                }
            }
            for (int s = 1; s <= 2; ++s) {
                if (s == P.AktRowFSV)
                    continue;
                const QString type = P.PolePromFS[s][2];
                P.AktRowFS = s;
                P.BolVyb_FS = true;
                if (isType(type, 117) || isType(type, 118)) {
                    const bool komb = isType(type, 117);
                    const int m = in.NextInt();
                    P.PoleParaFS[s][7] = m;
                    if (komb)
                        readInputRows(in, m, MaxVstupuKomb, 7, v70,
                                      [&](int j) -> tRadekProm& { return P.PolePromKombFS[j]; });
                    else
                        readInputRows(in, m, MaxVstupuSuma, 8, v70,
                                      [&](int j) -> tRadekSuma& { return P.PolePromSumaFS[j]; });
                    P.BolParaKombSuma = true;
                    parts::SetCellInside(fg, 2, s, QString());
                    CBTypPromFSChange(type);
                    komb ? VypocetKombClick() : VypocetSumaClick();
                } else if (type == u"Const"_s) {
                    P.PoleParaFS[s] = constantParams(P.PolePromFS[s][4], P.PolePromFS[s][5]);
                    P.PoleHistFS[s] = tPoleP{};
                    P.PoleHistFS[s][1] = 1;
                } else if (isType(type, 116) || isType(type, 115)) {
                    for (int k = 1; k <= ParRozCount; ++k)
                        P.PoleParRozFS[k] = in.Next();
                    P.TypStr14 = ProjectInteger(P.PoleParRozFS[1]);
                    parts::SetCellInside(fg, 3, s, QString());
                    P.PolePromFS[s][3].clear();
                    P.BolParaKombSuma = true;
                    isType(type, 116) ? rebuildParametric(P.PoleParRozFS, true) : rebuildRawDataWithNotice(P.PoleParRozFS);
                }
            }
        }
        P.BolVyb_FS = false;
    }
    // After a reliability function (or at the file's end) the project name carries the
    // file's version; a file older than the 2D/3D addenda ends there.
    const bool functionRead = line.isEmpty() || (line != u"Bol2D-true"_s && line != u"Bol2D-false"_s);
    bool skipToEnd = false;
    if (functionRead) {
        if (Form1)
            Form1->StringGrid3->SetCells(
                1, 0, Form1->StringGrid3->Cells(1, 0) + u"  ( version"_s + fileVersion + u" )"_s);
        skipToEnd = v < 401;
        line = skipToEnd || in.AtEnd() ? QString() : in.Next();
    }

    // The groups are calculated again before the file's 2D/3D state is taken: that state
    // belongs to the project's variables, and a group RUN would apply it to its own.
    if (!skipToEnd && Form1 && Form1->VypocetGrup && Form1->VypocetGrup->Checked())
        recalculateGroups();

    // 2D/3D histograms.
    P.Bol2D = !skipToEnd && line == u"Bol2D-true"_s;
    P.Bol3D = !skipToEnd && !in.AtEnd() && in.Next() == u"Bol3D-true"_s;
    if (P.Bol2D || P.Bol3D) {
        // The RUN indexes, divides and multiplies by these: each within what the results
        // file may hold.
        P.Poc2D3D = checkedCount(in, 3);
        for (int k = 1; k <= 3; ++k)
            P.str2D3D[k] = in.Next();
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 3; ++c)
                P.Index2D3D[r][c] = std::uint8_t(checkedCount(in, 255));
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 4; ++c)
                P.MinMax2D3D[r][c] = in.NextReal();
        for (int i = 1; i <= P.CelRowP; ++i)
            for (int e = 1; e <= HistParaCount; ++e)
                P.PolePara[i][e] = in.NextReal();
        for (int i = 1; i <= P.CelRowP; ++i)
            for (int k = 1; k <= MaxTridy; ++k)
                P.PoleHist[i][k] = in.NextReal();
        P.nx2D3D = checkedCount(in, MaxTridy2D3D);
        P.nx2D3Dn2 = checkedCount(in, MaxTridy);
        P.MaxInd2D3D = checkedCount(in, MaxPromennych + 1);
        P.Rad2D3D = checkedCount(in, 3);
    }

    if (Form1 && !parts::Cell(Form1->StrGrFunSpo, 1, 1).isEmpty())
        Form1->ChB_FS->SetEnabled(false);
    ResultsWindows().PrevodStr();
    NaplnPoleMod();
    NastavIkony(true);
    // A project read has no results to save yet; 2D/3D histograms rule out the optimisation.
    if (Form1) {
        Form1->OptimVypAnal->SetEnabled(P.Poc2D3D == 0);
        Form1->SaveVysledky->SetEnabled(false);
        Form1->Ulozitvysledky1->SetEnabled(false);
    }
    ResultsWindows().EditVstupu1Exit();
    P.AktRowM = 1;
    P.AktRowG = 0;
    if (userCzech != CurrentLanguageCzech() && Form1)
        userCzech ? CestinaClick() : AnglictinaClick();
    P.BolParaKombSuma = false;
    P.BolVypGrup = false;
    if (Form1) {
        Form1->RadButModel->SetChecked(true);
        (P.MyNazevDLL.isEmpty() ? Form1->RBDLLNe1 : Form1->RBDLLAno1)->SetChecked(true);
    }
    RunMainWindow().SelectObject(CalcObject::Model);
    P.BolNormVyp = true;
    return true;
}

}  // namespace

bool OtevriProjekt(const QString& path)
{
    QStringList all;
    if (!ReadProjectFileLines(path, all)) {
        DefMessageDlg(TextCis(3), TextCis(27), Dialogs::mtError, Dialogs::mbOK, 1);
        return false;
    }
    ProjectLines in(all);
    const bool userCzech = CurrentLanguageCzech();
    try {
        return readProject(in);
    } catch (const DamagedProject&) {
        // As a damaged results file is refused; nothing read so far is kept, and the windows
        // speak the user's language again.
        if (userCzech != CurrentLanguageCzech() && Form1)
            userCzech ? CestinaClick() : AnglictinaClick();
        DefMessageDlg(TextCis(3), valuestream::kInvalidPropertyValue + u"\r\n\r\n"_s + QDir::toNativeSeparators(path),
                      Dialogs::mtError, Dialogs::mbOK, 1);
        VymazCelkovy();
        Nastav2D3D();
        return false;
    }
}

bool OpenProjectFile(const QString& path)
{
    VymazCelkovy();
    Nastav2D3D();
    if (Form1)
        Form1->StringGrid3->SetCells(1, 0, QFileInfo(path).fileName());
    return OtevriProjekt(path);
}

void GroupVariableSources::ReloadGroupVariables(int g)
{
    ProjectData& P = Project();
    if (g < 1 || g > MaxGrup)
        return;
    P.AktRowG = g;
    NaplnGrupyHistogramy();
}

void GroupVariableSources::RebuildParametricVariable(int row)
{
    ProjectData& P = Project();
    P.AktRowGP = row;
    P.OpenGrupa = true;
    RebuildParametric(P.PoleParRozGP[std::clamp(P.AktRowG, 1, MaxGrup)][row]);
    P.OpenGrupa = false;
}

void GroupVariableSources::RebuildRawDataVariable(int row)
{
    ProjectData& P = Project();
    P.AktRowGP = row;
    P.OpenGrupa = true;
    rebuildRawDataWithNotice(P.PoleParRozGP[std::clamp(P.AktRowG, 1, MaxGrup)][row]);
    P.OpenGrupa = false;
}

void GroupVariableSources::OpenParametric(int row, bool loadDefinition, bool defaults)
{
    ProjectData& P = Project();
    P.AktRowGP = row;
    if (loadDefinition) {
        NaplnTabParaRozGr();
        if (Form26)
            Form26->Show();
    } else if (defaults) {
        NastavTabParaRoz();
    } else if (Form26) {
        Form26->Show();
    }
    if (Form26)
        Form26->ChB_TypHist->Hide();
}

void GroupVariableSources::OpenRawData(int row, bool loadDefinition, bool waitNotice)
{
    ProjectData& P = Project();
    P.AktRowGP = row;
    NastavPrvData();
    P.BolPrvData = true;
    P.OpenGrupa = true;
    TForm32* notice = waitNotice ? Form32 : nullptr;
    if (notice)
        notice->Show();
    if (Form28) {
        Form28->Show();
        Form28->Repaint();
    }
    if (loadDefinition)
        NaplnTabPrvDataGP();
    if (notice)
        notice->Close();
}
