// Reading a results file: the items go into temporaries, which the project takes over
// when the read ends, whole or cut short by a failure (then with what was read so far).
#include "core/ResultsFile.h"

#include "core/Catalogue.h"
#include "core/LanguageSwitch.h"
#include "core/MainWindowParts.h"
#include "core/MainWindowState.h"
#include "core/ProjectFile.h"
#include "core/RecentFiles.h"
#include "core/ResultsFileShared.h"
#include "core/TableMaintenance.h"
#include "platform/shell/Shell.h"
#include "platform/sys/FileChecks.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/Control.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StdControls.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace resultsfile;

namespace {

// The 2D/3D state, taken over as one.
template <class From>
void Copy2D3D(ProjectData& p, const From& t)
{
    p.Bol2D = t.Bol2D;
    p.Bol3D = t.Bol3D;
    p.Poc2D3D = t.Poc2D3D;
    p.str2D3D = t.str2D3D;
    p.Index2D3D = t.Index2D3D;
    p.MinMax2D3D = t.MinMax2D3D;
    p.nx2D3D = t.nx2D3D;
    p.nx2D3Dn2 = t.nx2D3Dn2;
    p.MaxInd2D3D = t.MaxInd2D3D;
    p.Rad2D3D = t.Rad2D3D;
}

// ---- Reading into temporaries -----------------------------------------------------------

struct GridImage {
    bool present = false;   // its column and row counts were read
    bool complete = false;  // and all its cells
    int cols = 0, rows = 0;
    std::vector<QStringList> cells;  // [row][col]

    QString cell(int c, int r) const
    {
        return r >= 0 && r < int(cells.size()) ? cells[std::size_t(r)].value(c) : QString();
    }
    void set(int c, int r, const QString& text)
    {
        if (r < 0 || c < 0 || r >= int(cells.size()))
            return;
        QStringList& row = cells[std::size_t(r)];
        while (row.size() <= c)
            row << QString();
        row[c] = text;
    }
};

// What a read produced; it reaches the project when the read ends, whole or cut short.
// The tables a read fills: one set for the whole run, built fresh in place before each
// read (a new set is megabytes of memory mapped and faulted in page by page per file).
ProjectData& ScratchTables()
{
    static const std::unique_ptr<ProjectData> tables = std::make_unique<ProjectData>();
    return *tables;
}

struct ResultsImage {
    ProjectData* data = nullptr;
    GridImage model, prom, grupy, funSpoProm;
    QString funSpoName, funSpoFormula;
    QString title, library, fileVersion;
    int version = 1;
    bool header = false;  // the file began with "POPIS DAT" and its version was read
    bool fileCzech = true;
    bool chbFsChecked = false, chbFsEnabled = false;
    bool chbFsCheckedRead = false, chbFsEnabledRead = false;
    bool bolFxZon1 = false;
    bool typRun = true;
    double pf0 = 0;
    bool rfBlock = false;
    bool modelHeaded = false;  // the model grid was read whole and given its heading
};

// Item 19 of a file that holds 0 there: the block may still follow (it begins with
// AktRowFSV, which may be 0); the reader tries the block first and, when the next item
// is no text, reads the file again without it.
enum class ZeroRf { TryBlock, NoBlock };

class NoBlockAfterZero : public std::exception {};

class ResultsReader {
public:
    ResultsReader(TValueReader& r, ResultsImage& out, int own, ZeroRf zero) : r_(r), out_(out), own_(own), zero_(zero) {}

    void read()
    {
        ProjectData& p = *out_.data;
        QString s = text();
        if (s == kPopisDat) {
            out_.fileVersion = text();
            out_.version = NumberVerze(out_.fileVersion);
            out_.header = true;
            if (out_.version < 504) {
                out_.pf0 = 0;
                out_.typRun = false;
            } else {
                out_.pf0 = r_.ReadFloat();
            }
            if (out_.version > own_)
                throw NewerVersion{};
            readAddenda();
            s = text();
        }
        out_.title = s;
        const QString library = text();
        // The RUN loads the library from the model-library folder: a name that leads out
        // of it would load and run any file, and is not kept.
        if (!library.isEmpty() && !FileChecks::IsPlainName(library))
            Corrupt();
        if (!library.isEmpty()) {
            const QString full = QDir::fromNativeSeparators(Project().DLLPathName) + u'/' + library;
            if (full.size() > MaxDelkaDLL)
                throw LibraryTooLong{int(full.size())};
        }
        out_.library = library;
        readModels(p);
        readVariables(p);
        readGroups(p);
        const bool more = readReliabilityFunction(p);
        if (more && out_.version > 400 && !r_.AtEnd())
            read2D3D(p);
    }

    struct NewerVersion {};
    struct LibraryTooLong {
        int length;
    };

private:
    QString text()
    {
        QString s = r_.ReadString(textLeft_);
        textLeft_ -= s.size();
        return s;
    }
    QString cat(int n) const { return TextCis(n, out_.fileCzech); }

    void readAddenda()
    {
        ProjectData& p = *out_.data;
        const int v = out_.version;
        QString s = text();
        for (int pass = 0; s != kDodatkyKonec; ++pass) {
            if (pass > 8)
                Corrupt();
            if (s == u"verze 1.0.20"_s) {
                out_.chbFsChecked = r_.ReadBoolean();
                out_.chbFsCheckedRead = true;
                s = text();
            }
            if (s == u"verze 1.0.24"_s) {
                out_.chbFsEnabled = r_.ReadBoolean();
                out_.chbFsEnabledRead = true;
                s = text();
            }
            if (v > 69) {
                out_.fileCzech = r_.ReadBoolean();
                out_.bolFxZon1 = r_.ReadBoolean();
                s = text();
            } else {
                out_.fileCzech = true;
                out_.bolFxZon1 = false;
            }
            if (v > 72) {
                p.PoleInd[1][1] = std::uint8_t(r_.ReadInteger() & 0xFF);
                s = text();
            }
            if (v > 75) {
                p.TypHistVysPurDis = r_.ReadBoolean();
                s = text();
            }
        }
    }

    // A parameter record is kept only once its class count (and, when maxRows is given, its
    // row count in element 7) lies within the tables: a read cut short after it leaves what
    // was read in the project, and nothing there may count past a table. Gives the class
    // count.
    int checkedParams(tPolePP& dst, int maxRows = -1)
    {
        tPolePP para;
        rows_.params(para);
        const int classes = CheckedCount(para[1], MaxTridy);
        if (maxRows >= 0)
            CheckedCount(para[7], maxRows);
        dst = para;
        return classes;
    }

    void skipTexts(int count)
    {
        for (int k = 0; k < count; ++k)
            text();
    }

    void readGrid(GridImage& g, int lastRow, bool extraColumn)
    {
        g.cols = CheckedCount(r_.ReadInteger(), kMaxGridCols);
        g.rows = CheckedCount(r_.ReadInteger(), kMaxGridRows);
        g.present = true;
        g.cells.assign(std::size_t(lastRow + 1), QStringList());
        const int lastCol = extraColumn ? g.cols : g.cols - 1;
        for (int r = 0; r <= lastRow; ++r) {
            for (int c = 0; c <= lastCol; ++c)
                g.cells[std::size_t(r)] << text();
        }
        g.complete = true;
    }

    void readModels(ProjectData& p)
    {
        p.CelRowM = CheckedCount(r_.ReadInteger(), MaxModelu);
        readGrid(out_.model, p.CelRowM, false);
        out_.model.set(1, 0, cat(153));
        out_.modelHeaded = true;
        for (int i = 1; i <= p.CelRowM; ++i) {
            rows_.classes(p.PoleVysl[i], checkedParams(p.PoleParaVysl[i]));
        }
    }

    void readVariables(ProjectData& p)
    {
        p.CelRowP = CheckedCount(r_.ReadInteger(), MaxPromennych);
        if (p.CelRowP == 0)
            return;
        GridImage& g = out_.prom;
        readGrid(g, p.CelRowP, false);
        for (int r = 0; r <= p.CelRowP; ++r) {
            if (g.cell(3, r).contains(u'.'))
                g.set(3, r, WithoutExtension(g.cell(3, r)));
            g.set(7, r, FixFolder(g.cell(7, r)));
        }
        for (int i = 1; i <= p.CelRowP; ++i) {
            const int n = checkedParams(p.PolePara[i], kMaxSumaRows);
            rows_.classes(p.PoleHist[i], n);
            rows_.classes(p.PoleHistKomb[i], n);
            rows_.texts(p.PoleProm[i], PromTextCount);
            p.PoleProm[i][7] = FixFolder(p.PoleProm[i][7]);
            const int inputs = CheckedCount(p.PolePara[i][7], kMaxSumaRows);
            for (int j = 1; j <= inputs; ++j) {
                if (j <= kMaxKombRows) {
                    rows_.kombRow(p.PoleParaKomb[i][j], p.PolePromKomb[i][j]);
                } else {
                    tPolePP para;
                    tRadekProm texts;
                    rows_.kombRow(para, texts);
                }
            }
            const QString& type = p.PoleProm[i][2];
            if (type == cat(116) || type == cat(115))
                rows_.texts(p.PoleParRoz[i], ParRozCount);
            if (type == cat(118)) {
                for (int j = 1; j <= inputs; ++j)
                    p.PoleHistSuma[i][j] = r_.ReadFloat();
                for (int j = 1; j <= inputs; ++j)
                    rows_.sumaRow(p.PoleParaSuma[i][j], p.PolePromSuma[i][j]);
            }
        }
        for (int i = 1; i <= p.CelRowP; ++i) {
            for (int c = 1; c <= 8; ++c)
                p.PoleProm[i][c] = g.cell(c, i);
        }
    }

    void readGroups(ProjectData& p)
    {
        p.CelRowG = CheckedCount(r_.ReadInteger(), MaxGrup);
        if (p.CelRowG == 0)
            return;
        for (int i = 1; i <= p.CelRowG; ++i)
            p.PoleRunGrup[i] = 1;
        readGrid(out_.grupy, p.CelRowG, false);
        out_.grupy.set(1, 0, cat(154));
        const bool olderLayout = own_ > out_.version;
        for (int i = 1; i <= p.CelRowG; ++i) {
            const int n = checkedParams(p.PoleParaB1[i], MaxPromennych);
            rows_.classes(p.PoleVyslB1[i], n);
            rows_.classes(p.PoleHistGrupy[i], n);
            const int rows = CheckedCount(p.PoleParaB1[i][7], MaxPromennych);
            for (int j = 1; j <= rows; ++j) {
                rows_.params(p.PoleParaGrupy[i][j]);
                tRadekProm& row = p.PolePromGrupy[i][j];
                if (olderLayout) {
                    tRadekProm old;
                    rows_.texts(old, PromTextCount);
                    row[1] = old[1];
                    row[2] = u"Histogram"_s;
                    for (int k = 2; k <= 9; ++k)
                        row[k + 1] = old[k];
                    row[10] = old[10];
                } else {
                    rows_.texts(row, PromTextCount);
                    if (row[2] == cat(116) || row[2] == cat(115))
                        rows_.texts(p.PoleParRozGP[i][j], ParRozCount);
                }
                if (row[3].contains(u'.'))
                    row[3] = WithoutExtension(row[3]);
                row[7] = FixFolder(row[7]);
            }
        }
        for (int i = 1; i <= p.CelRowG; ++i)
            p.VyslHistB1[i] = r_.ReadBoolean();
    }

    // True when items 20 and 21 may follow.
    bool readReliabilityFunction(ProjectData& p)
    {
        p.AktRowFSV = CheckedCount(r_.ReadInteger(), MaxPromFS);
        if (p.AktRowFSV == 0) {
            if (zero_ == ZeroRf::NoBlock)
                return true;
            if (r_.AtEnd())
                return false;
            try {
                out_.funSpoName = text();
            } catch (const EReadError&) {
                throw NoBlockAfterZero{};
            }
        } else {
            out_.funSpoName = text();
        }
        out_.rfBlock = true;
        p.Show3D = false;
        p.BolVyb_FS = true;
        p.VyslHistFS = true;
        p.RowFsM = 1;
        p.NeniChybaDat = true;
        out_.funSpoFormula = text();

        GridImage& g = out_.funSpoProm;
        const int v = out_.version;
        if (v > 67) {
            g.cols = CheckedCount(r_.ReadInteger(), kMaxGridCols);
            g.rows = CheckedCount(r_.ReadInteger(), kMaxGridRows);
            g.present = true;
            g.cells.assign(std::size_t(g.rows + 1), QStringList());
            for (int r = 0; r <= g.rows; ++r) {
                for (int c = 0; c <= g.cols; ++c)
                    g.cells[std::size_t(r)] << text();
            }
        } else {
            const int cols = CheckedCount(r_.ReadInteger(), kMaxGridCols - 1);
            g.rows = CheckedCount(r_.ReadInteger(), kMaxGridRows);
            g.cols = cols + 1;
            g.present = true;
            g.cells.assign(std::size_t(g.rows + 1), QStringList());
            for (int r = 0; r <= g.rows; ++r) {
                QStringList& row = g.cells[std::size_t(r)];
                row << text() << text();
                row << (r == 0 ? u"  Typ"_s : u"Histogram"_s);
                for (int c = 3; c <= cols; ++c)
                    row << text();
            }
        }
        for (int r = 0; r <= g.rows; ++r) {
            if (g.cell(3, r).contains(u'.'))
                g.set(3, r, WithoutExtension(g.cell(3, r)));
            g.set(7, r, FixFolder(g.cell(7, r)));
        }

        const int k = v == 37 ? 3 : v > 45 ? ParRozCount : 0;
        for (int i = 1; i <= MaxPromFS; ++i) {
            // Its record is kept once the row count fits the table its type names.
            tPolePP para;
            rows_.params(para);
            rows_.classes(p.PoleHistFS[i], CheckedCount(para[1], MaxTridy));
            rows_.texts(p.PolePromFS[i], PromTextCount);
            p.PolePromFS[i][6] = FixFolder(p.PolePromFS[i][6]);
            const QString& type = p.PolePromFS[i][2];
            const bool komb = v > 67 && type == cat(117);
            const bool suma = v > 67 && type == cat(118);
            const int inputs = komb || suma ? CheckedCount(para[7], komb ? kMaxKombRows : kMaxSumaRows) : 0;
            p.PoleParaFS[i] = para;
            if (v <= 67)
                continue;
            if (komb) {
                for (int j = 1; j <= inputs; ++j)
                    rows_.kombRow(p.PoleParaKombFS[j], p.PolePromKombFS[j]);
            } else if (suma) {
                for (int j = 1; j <= inputs; ++j)
                    rows_.sumaRow(p.PoleParaSumaFS[j], p.PolePromSumaFS[j]);
            } else if (type == cat(116) || type == cat(115)) {
                rows_.texts(p.PoleParRozFS, k);
            }
        }
        rows_.classes(p.PoleVyslFS, checkedParams(p.PoleParaVyslFS));
        return true;
    }

    // Taken as a whole or not at all: the RUN would divide by the counts of a half-read
    // state.
    void read2D3D(ProjectData& p)
    {
        struct {
            bool Bol2D = false, Bol3D = false;
            int Poc2D3D = 0, nx2D3D = 0, nx2D3Dn2 = 0, MaxInd2D3D = 0, Rad2D3D = 0;
            decltype(ProjectData::str2D3D) str2D3D{};
            decltype(ProjectData::Index2D3D) Index2D3D{};
            decltype(ProjectData::MinMax2D3D) MinMax2D3D{};
        } t;
        t.Bol2D = r_.ReadBoolean();
        t.Bol3D = r_.ReadBoolean();
        if (t.Bol2D || t.Bol3D) {
            // The RUN indexes and divides by these: each within what a project can hold.
            t.Poc2D3D = CheckedCount(r_.ReadInteger(), 3);
            for (int k = 1; k <= 3; ++k)
                t.str2D3D[k] = text();
            for (int r = 1; r <= 3; ++r) {
                for (int c = 1; c <= 3; ++c)
                    t.Index2D3D[r][c] = std::uint8_t(CheckedCount(r_.ReadInteger(), 255));
            }
            for (int r = 1; r <= 3; ++r) {
                for (int c = 1; c <= 4; ++c)
                    t.MinMax2D3D[r][c] = r_.ReadFloat();
            }
            t.nx2D3D = CheckedCount(r_.ReadInteger(), MaxTridy2D3D);
            t.nx2D3Dn2 = CheckedCount(r_.ReadInteger(), MaxTridy);
            t.MaxInd2D3D = CheckedCount(r_.ReadInteger(), MaxPromennych + 1);
            t.Rad2D3D = CheckedCount(r_.ReadInteger(), 3);
        }
        Copy2D3D(p, t);
    }

    TValueReader& r_;
    TableRows<TValueReader, std::function<QString()>> rows_{r_, [this] { return text(); }};
    ResultsImage& out_;
    int own_;
    ZeroRf zero_;
    qsizetype textLeft_ = kMaxTextTotal;
};

// ---- Taking a read over -----------------------------------------------------------------

void ApplyGrid(TStringGrid* grid, const GridImage& g, int rowCount)
{
    if (!grid || !g.present)
        return;
    grid->SetColCount(std::max(g.cols, 1));
    grid->SetRowCount(std::max(rowCount, int(g.cells.size())));
    for (int r = 0; r < int(g.cells.size()); ++r) {
        for (int c = 0; c < g.cols; ++c)
            grid->SetCells(c, r, g.cell(c, r));
    }
}

void TakeOver(ResultsImage& img)
{
    {
        // The tables are replaced whole. What the commands set after their own reset stays:
        // the names of the file being read, the results view and the change flags.
        const MainWindowParts names = MainParts();
        const ProjectData& before = Project();
        const QString project = parts::Cell(names.StringGrid3, 1, 0);
        const QString results = parts::Cell(names.StringGrid3, 1, 1);
        const bool showVysl = before.ShowVysl;
        const bool projectChanged = before.BylaZmenaProjektu;
        const bool resultsChanged = before.BylaZmenaVysledku;
        VymazCelkovy();
        ProjectData& after = Project();
        after.ShowVysl = showVysl;
        after.BylaZmenaProjektu = projectChanged;
        after.BylaZmenaVysledku = resultsChanged;
        parts::SetCell(names.StringGrid3, 1, 0, project);
        parts::SetCell(names.StringGrid3, 1, 1, results);
    }
    Nastav2D3D();

    ProjectData& p = Project();
    ProjectData& t = *img.data;
    p.CelRowM = t.CelRowM;
    p.PoleParaVysl = t.PoleParaVysl;
    p.PoleVysl = t.PoleVysl;
    p.CelRowP = t.CelRowP;
    p.PolePara = t.PolePara;
    p.PoleHist = t.PoleHist;
    p.PoleHistKomb = t.PoleHistKomb;
    p.PoleProm = t.PoleProm;
    p.PoleParaKomb = t.PoleParaKomb;
    p.PolePromKomb = t.PolePromKomb;
    p.PoleHistSuma = t.PoleHistSuma;
    p.PoleParaSuma = t.PoleParaSuma;
    p.PolePromSuma = t.PolePromSuma;
    p.PoleParRoz = t.PoleParRoz;
    p.CelRowG = t.CelRowG;
    p.PoleRunGrup = t.PoleRunGrup;
    p.PoleParaB1 = t.PoleParaB1;
    p.PoleVyslB1 = t.PoleVyslB1;
    p.PoleHistGrupy = t.PoleHistGrupy;
    p.PoleParaGrupy = t.PoleParaGrupy;
    p.PolePromGrupy = t.PolePromGrupy;
    p.PoleParRozGP = t.PoleParRozGP;
    p.VyslHistB1 = t.VyslHistB1;
    p.AktRowFSV = t.AktRowFSV;
    p.PoleParaFS = t.PoleParaFS;
    p.PoleHistFS = t.PoleHistFS;
    p.PolePromFS = t.PolePromFS;
    p.PoleParaKombFS = t.PoleParaKombFS;
    p.PolePromKombFS = t.PolePromKombFS;
    p.PoleParaSumaFS = t.PoleParaSumaFS;
    p.PolePromSumaFS = t.PolePromSumaFS;
    p.PoleParRozFS = t.PoleParRozFS;
    p.PoleParaVyslFS = t.PoleParaVyslFS;
    p.PoleVyslFS = t.PoleVyslFS;
    p.PoleInd[1][1] = t.PoleInd[1][1];
    p.TypHistVysPurDis = t.TypHistVysPurDis;
    Copy2D3D(p, t);
    p.VyslHist = true;
    if (img.rfBlock) {
        p.Show3D = false;
        p.BolVyb_FS = true;
        p.VyslHistFS = true;
        p.RowFsM = 1;
        p.NeniChybaDat = true;
    }
    RunResult().setPf0(img.pf0);

    const MainWindowParts w = MainParts();
    if (img.header) {
        parts::SetChecked(w.TypRun, img.typRun);
        parts::SetChecked(w.TypInterpolace, !img.typRun);
    }
    if (img.chbFsCheckedRead)
        parts::SetChecked(w.ChB_FS, img.chbFsChecked);
    if (img.chbFsEnabledRead)
        parts::SetEnabled(w.ChB_FS, img.chbFsEnabled);
    // A file without header has no addenda: the zone-1 option stays as it is.
    if (img.header)
        parts::SetChecked(w.BolFxZon1, img.bolFxZon1);
    parts::SetChecked(w.Cestina, img.fileCzech);
    parts::SetChecked(w.Anglictina, !img.fileCzech);

    parts::SetText(w.Nazev, img.title);
    if (!img.library.isEmpty()) {
        parts::SetCell(w.StringGrid3, 1, 2, img.library);
        p.MyNazevDLL = QDir::fromNativeSeparators(p.DLLPathName) + u'/' + img.library;
        parts::SetChecked(w.RBDLLAno1, true);
        parts::SetChecked(w.RBDLLNe1, false);
    } else {
        p.MyNazevDLL.clear();
        parts::SetChecked(w.RBDLLNe1, true);
        parts::SetChecked(w.RBDLLAno1, false);
    }
    p.NazevDLL = &p.MyNazevDLL;

    ApplyGrid(w.StrGrModel, img.model, img.modelHeaded ? MaxModelu + 1 : img.model.rows);
    // The variable and group grids keep the row count the file gives (their empty rows).
    ApplyGrid(w.StrGrProm, img.prom, img.prom.rows);
    ApplyGrid(w.StrGrGrupy, img.grupy, img.grupy.rows);
    if (img.rfBlock) {
        parts::SetCell(w.StrGrFunSpo, 1, 1, img.funSpoName);
        parts::SetCell(w.StrGrFunSpo, 2, 1, img.funSpoFormula);
        // Only the grid's own cells: the extra row and column of the file are empty.
        GridImage g = img.funSpoProm;
        g.cells.resize(std::size_t(std::max(g.rows, 0)));
        ApplyGrid(w.StrGrFunSpoProm, g, g.rows);
        if (w.PageControl1 && w.TabSheet2)
            w.PageControl1->SetActivePage(w.TabSheet2);
    }
}

void ClosingSteps(const ResultsImage& img, bool userCzech)
{
    IResultsWindows& windows = ResultsWindows();
    ProjectData& p = Project();
    const MainWindowParts w = MainParts();
    UlozReOpenVysl();
    p.AktRowM = 1;
    windows.PrevodStr();
    NaplnPoleMod();
    OpravJazyk(userCzech, img.fileCzech);
    if (!parts::Cell(w.StrGrFunSpo, 1, 1).isEmpty()) {
        parts::SetEnabled(w.ChB_FS, false);
        parts::SetChecked(w.ChB_FS, false);
        parts::SetEnabled(w.RunFunSpo, true);
        parts::SetEnabled(w.FunkceSpol, true);
    }
    NastavIkony(true);
    windows.EditVstupu1Exit();
    p.Bol1Cast = false;
    p.BolNormVyp = true;
    parts::SetEnabled(w.OptimVypAnal, p.Poc2D3D == 0);
    parts::SetCell(w.StringGrid3, 1, 1,
                   parts::Cell(w.StringGrid3, 1, 1) + u"  ( version "_s + img.fileVersion + u" )"_s);
}

QString ConversionMessage(const QString& fileName)
{
    return u"   Soubor dat :   "_s + QFileInfo(fileName).fileName() + u"\r\n"_s +
           u"Datový soubor ještě nebyl převeden do aktuálního kódování, je ve starším kódování !"_s +
           u"\r\n\r\n"_s + u"   Poznámka :"_s + u"\r\n"_s + u"  "_s + QString(21, u'-') + u"\r\n"_s +
           u"1/.    Použijte  p ř e v o d n í  program Trasnel.exe (jehož tlačítko je na liště ikon),"_s +
           u"\r\n"_s + u"       který převede datový soubor ze staršího kódování do aktuálního."_s + u"\r\n"_s +
           u"2/.    Znovu vyvolejte výsledky dat.souboru."_s;
}

QString Underscores() { return QString(63, u'_'); }


}  // namespace

bool OtevriVysledky(const QString& fileName, bool* refused)
{
    if (refused)
        *refused = false;
    const bool userCzech = CurrentLanguageCzech();
    int own = 0;
    try {
        own = NumberVerze(OwnVersion());
    } catch (const std::invalid_argument&) {
        own = 0;
    }

    ResultsImage img;
    // A file older than the stored failure probability is assessed by interpolation: said
    // as soon as its version is known, before anything else the read has to say.
    const auto olderNotice = [&] {
        if (img.header && img.version < 504)
            DefMessageDlg(TextCis(2),
                          FormatS(TextCis(435), {OwnVersion(), img.fileVersion}) + u"\r\n\r\n"_s + Underscores(), 2,
                          Dialogs::mbOK, 1);
    };
    const auto readWith = [&](ZeroRf zero) {
        img = ResultsImage{};
        img.data = &ScratchTables();
        ResetProjectData(*img.data);
        valuestream::ReadFile(QDir::fromNativeSeparators(fileName), [&](TValueReader& r) {
            ResultsReader(r, img, own, zero).read();
        });
    };
    try {
        try {
            readWith(ZeroRf::TryBlock);
        } catch (const NoBlockAfterZero&) {
            readWith(ZeroRf::NoBlock);
        }
    } catch (const ResultsReader::NewerVersion&) {
        DefMessageDlg(TextCis(3),
                      FormatS(TextCis(86), {OwnVersion(), img.fileVersion}) + u"\r\n\r\n"_s + Underscores() + kPopisDat,
                      1, Dialogs::mbOK, 1);
        if (refused)
            *refused = true;
        return false;
    } catch (const ResultsReader::LibraryTooLong& e) {
        olderNotice();
        DefMessageDlg(TextCis(3), FormatS(TextCis(402), {QString::number(e.length), QString::number(MaxDelkaDLL)}), 1,
                      Dialogs::mbOK, 1);
        VymazCelkovy();
        if (refused)
            *refused = true;
        return false;
    } catch (const resultsfile::EOutsideFolder&) {
        // Damaged as a cut file is, but what was read names a folder outside the data root:
        // the project is given up rather than taken over.
        parts::SetVisible(MainParts().BTrasnel, true);
        olderNotice();
        DefMessageDlg(TextCis(1), ConversionMessage(fileName), 1, Dialogs::mbOK, 1);
        VymazCelkovy();
        if (refused)
            *refused = true;
        return false;
    } catch (const EFileError& e) {
        // Not opened at all (missing, not readable, a FIFO or a folder): its reason, not the
        // older encoding's message and the converter, which could not open it either.
        DefMessageDlg(TextCis(3), e.Message(), 1, Dialogs::mbOK, 1);
        return false;
    } catch (const std::exception&) {
        // A wrong tag, the end of the data or a number that does not convert: taken to
        // be a file of the older encoding. What was read so far stays in the project.
        parts::SetVisible(MainParts().BTrasnel, true);
        olderNotice();
        DefMessageDlg(TextCis(1), ConversionMessage(fileName), 1, Dialogs::mbOK, 1);
        TakeOver(img);
        ClosingSteps(img, userCzech);
        return false;
    }

    olderNotice();
    TakeOver(img);
    ClosingSteps(img, userCzech);
    return true;
}
