/*
 * Writes the results together with their input data to a file, and runs the commands that save and
 * open such files. WriteItems streams the project data and grid texts in one fixed order, where
 * counts and type texts decide what follows, so a changed order or condition changes the file's
 * layout. UlozVysledky chooses the path, writes the file and only then updates the project state;
 * SaveVysledkyClick relies on its answer. OpenVysledkyClick clears the project and hands the
 * chosen path to OtevriVysledky. RunResult and ResultsWindows have do-nothing objects to fall back
 * on.
 */
#include "core/ResultsFile.h"

#include "core/StartPrograms.h"

#include "core/Catalogue.h"
#include "core/FolderPaths.h"
#include "core/HistogramReader.h"
#include "core/Journal.h"
#include "core/LanguageSwitch.h"
#include "core/MainWindowParts.h"
#include "core/MainWindowState.h"
#include "core/ProjectFile.h"
#include "core/RecentFiles.h"
#include "core/ResultsFileShared.h"
#include "core/TableMaintenance.h"
#include "platform/shell/Shell.h"
#include "core/Seams.h"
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
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace resultsfile;

namespace {

// ---- Writing ----------------------------------------------------------------------------

void WriteParams(TValueWriter& w, const tPolePP& para)
{
    for (int k = 1; k <= HistParaCount; ++k)
        w.WriteFloat(para[k]);
}

// The number of values is not written here. Callers take n from PocetTrid of parameters they have
// written before, from which a reader can work it out again.
void WriteClasses(TValueWriter& w, const tPoleP& hist, int n)
{
    for (int k = 1; k <= n; ++k)
        w.WriteFloat(hist[k]);
}

template <class Row>
void WriteTexts(TValueWriter& w, const Row& row, int count)
{
    for (int k = 1; k <= count; ++k)
        w.WriteString(row[k]);
}

// Grid block: column count, row count, then rows 0..lastRow of columns 0..lastCol.
void WriteGrid(TValueWriter& w, const TStringGrid* grid, int cols, int rows, int lastRow, int lastCol)
{
    w.WriteInteger(std::int32_t(cols));
    w.WriteInteger(std::int32_t(rows));
    for (int r = 0; r <= lastRow; ++r) {
        for (int c = 0; c <= lastCol; ++c)
            w.WriteString(parts::Cell(grid, c, r));
    }
}

// A missing grid counts as 0 columns, which makes lastCol -1 for callers that pass cols - 1: the
// block then has its two counts but no texts.
int GridCols(const TStringGrid* grid) { return grid ? grid->ColCount() : 0; }
int GridRows(const TStringGrid* grid) { return grid ? grid->RowCount() : 0; }

// Types are recognised by their catalogue text in the given language, so the tables must hold them
// in the current language when WriteItems runs; otherwise the blocks that depend on a type are
// left out.
bool IsType(const QString& text, int number, bool czech) { return text == TextCis(number, czech); }
bool IsParametric(const QString& type, bool czech) { return IsType(type, 116, czech) || IsType(type, 115, czech); }

void WriteItems(TValueWriter& w)
{
    const ProjectData& p = Project();
    const MainWindowParts m = MainParts();
    const bool czech = CurrentLanguageCzech();

    w.WriteString(kPopisDat);
    w.WriteString(OwnVersion());
    int own = 0;
    // A version text that NumberVerze cannot read counts as 0: pf0 is then left out and the
    // writing goes on.
    try {
        own = NumberVerze(OwnVersion());
    } catch (const std::invalid_argument&) {
        own = 0;
    }
    // 503 is version 1.5.3 (100 * 5 + 3), so the value is written from 1.5.4 on. It has no marker
    // of its own; only the version text before it tells that it is there.
    if (own > 503)
        w.WriteFloat(RunResult().pf0());
    // From here each marker text is followed by the one or two values that belong to it, until
    // kDodatkyKonec closes the list.
    w.WriteString(u"verze 1.0.20"_s);
    w.WriteBoolean(parts::Checked(m.ChB_FS));
    w.WriteString(u"verze 1.0.24"_s);
    w.WriteBoolean(m.ChB_FS && m.ChB_FS->Enabled());
    w.WriteString(u"verze 1.0.70"_s);
    w.WriteBoolean(czech);
    w.WriteBoolean(parts::Checked(m.BolFxZon1));
    w.WriteString(u"verze 1.0.73"_s);
    w.WriteInteger(std::int32_t(p.PoleInd[1][1] > 0 ? 1 : 0));
    w.WriteString(u"verze 1.0.75"_s);
    w.WriteBoolean(p.TypHistVysPurDis);
    w.WriteString(kDodatkyKonec);

    w.WriteString(parts::Text(m.Nazev));
    w.WriteString(parts::Cell(m.StringGrid3, 1, 2));

    const int models = std::clamp(p.CelRowM, 0, MaxModelu);
    w.WriteInteger(std::int32_t(models));
    const int modelCols = GridCols(m.StrGrModel);
    WriteGrid(w, m.StrGrModel, modelCols, models + 1, models, modelCols - 1);
    for (int i = 1; i <= models; ++i) {
        WriteParams(w, p.PoleParaVysl[i]);
        WriteClasses(w, p.PoleVysl[i], PocetTrid(p.PoleParaVysl[i]));
    }

    const int variables = std::clamp(p.CelRowP, 0, MaxPromennych);
    w.WriteInteger(std::int32_t(variables));
    if (variables > 0) {
        const int cols = GridCols(m.StrGrProm);
        // The row count written can exceed the rows that follow: a grid of 10 rows with 3
        // variables writes 10 and then only rows 0 to 3, heading included.
        WriteGrid(w, m.StrGrProm, cols, std::max(GridRows(m.StrGrProm), variables + 1), variables, cols - 1);
        for (int i = 1; i <= variables; ++i) {
            const int n = PocetTrid(p.PolePara[i]);
            WriteParams(w, p.PolePara[i]);
            WriteClasses(w, p.PoleHist[i], n);
            WriteClasses(w, p.PoleHistKomb[i], n);
            WriteTexts(w, p.PoleProm[i], PromTextCount);
            // Parameter 7 holds the number of inputs as a real; it is rounded and limited to
            // kMaxSumaRows before it drives the loops below.
            const int inputs = std::clamp(int(std::nearbyint(p.PolePara[i][7])), 0, kMaxSumaRows);
            // A summation may have more inputs than the combination table has rows; those
            // rows are written empty so that the file keeps its layout.
            for (int j = 1; j <= inputs; ++j) {
                if (j <= kMaxKombRows) {
                    WriteParams(w, p.PoleParaKomb[i][j]);
                    WriteTexts(w, p.PolePromKomb[i][j], PromTextCount);
                } else {
                    WriteParams(w, tPolePP{});
                    WriteTexts(w, tRadekProm{}, PromTextCount);
                }
            }
            // The single reals come first, then the parameters and texts of each input: 2 inputs
            // give 2 reals, then twice a parameter set with 8 texts.
            if (IsType(p.PoleProm[i][2], 118, czech)) {
                for (int j = 1; j <= inputs; ++j)
                    w.WriteFloat(p.PoleHistSuma[i][j]);
                for (int j = 1; j <= inputs; ++j) {
                    WriteParams(w, p.PoleParaSuma[i][j]);
                    WriteTexts(w, p.PolePromSuma[i][j], 8);
                }
            }
            if (IsParametric(p.PoleProm[i][2], czech))
                WriteTexts(w, p.PoleParRoz[i], ParRozCount);
        }
    }

    const int groups = std::clamp(p.CelRowG, 0, MaxGrup);
    w.WriteInteger(std::int32_t(groups));
    if (groups > 0) {
        const int cols = GridCols(m.StrGrGrupy);
        WriteGrid(w, m.StrGrGrupy, cols, std::max(GridRows(m.StrGrGrupy), groups + 1), groups, cols - 1);
        for (int i = 1; i <= groups; ++i) {
            const int n = PocetTrid(p.PoleParaB1[i]);
            WriteParams(w, p.PoleParaB1[i]);
            WriteClasses(w, p.PoleVyslB1[i], n);
            WriteClasses(w, p.PoleHistGrupy[i], n);
            const int rows = std::clamp(int(std::nearbyint(p.PoleParaB1[i][7])), 0, MaxPromennych);
            for (int j = 1; j <= rows; ++j) {
                WriteParams(w, p.PoleParaGrupy[i][j]);
                WriteTexts(w, p.PolePromGrupy[i][j], PromTextCount);
                if (IsParametric(p.PolePromGrupy[i][j][2], czech))
                    WriteTexts(w, p.PoleParRozGP[i][j], ParRozCount);
            }
        }
        // The flags follow as a block of their own after the last group, not inside each group.
        for (int i = 1; i <= groups; ++i)
            w.WriteBoolean(p.VyslHistB1[i]);
    }

    // Without a result of the reliability function, a single 0 is written in the place of
    // AktRowFSV.
    if (p.VyslHistFS) {
        w.WriteInteger(std::int32_t(p.AktRowFSV));
        w.WriteString(parts::Cell(m.StrGrFunSpo, 1, 1));
        w.WriteString(parts::Cell(m.StrGrFunSpo, 2, 1));
        const int cols = GridCols(m.StrGrFunSpoProm);
        const int rows = GridRows(m.StrGrFunSpoProm);
        // Here the last indexes are the counts themselves, one past the grid's last row and
        // column: 6 rows and 4 columns give 7 * 5 = 35 texts, and a reader has to take as many.
        WriteGrid(w, m.StrGrFunSpoProm, cols, rows, rows, cols);
        // All MaxPromFS variables are written, used or not, so no count precedes them.
        for (int i = 1; i <= MaxPromFS; ++i) {
            WriteParams(w, p.PoleParaFS[i]);
            WriteClasses(w, p.PoleHistFS[i], PocetTrid(p.PoleParaFS[i]));
            WriteTexts(w, p.PolePromFS[i], PromTextCount);
            const QString& type = p.PolePromFS[i][2];
            // The input tables of the reliability function have no index i: each variable of the
            // same type writes the same table.
            if (IsType(type, 117, czech)) {
                const int inputs = std::clamp(int(std::nearbyint(p.PoleParaFS[i][7])), 0, kMaxKombRows);
                for (int j = 1; j <= inputs; ++j) {
                    WriteParams(w, p.PoleParaKombFS[j]);
                    WriteTexts(w, p.PolePromKombFS[j], PromTextCount);
                }
            } else if (IsType(type, 118, czech)) {
                const int inputs = std::clamp(int(std::nearbyint(p.PoleParaFS[i][7])), 0, kMaxSumaRows);
                for (int j = 1; j <= inputs; ++j) {
                    WriteParams(w, p.PoleParaSumaFS[j]);
                    WriteTexts(w, p.PolePromSumaFS[j], 8);
                }
            } else if (IsParametric(type, czech)) {
                WriteTexts(w, p.PoleParRozFS, ParRozCount);
            }
        }
        WriteParams(w, p.PoleParaVyslFS);
        WriteClasses(w, p.PoleVyslFS, PocetTrid(p.PoleParaVyslFS));
    } else {
        w.WriteInteger(std::int32_t(0));
    }

    w.WriteBoolean(p.Bol2D);
    w.WriteBoolean(p.Bol3D);
    // With both flags false, the two booleans above are the last items written.
    if (p.Bol2D || p.Bol3D) {
        w.WriteInteger(std::int32_t(p.Poc2D3D));
        for (int k = 1; k <= 3; ++k)
            w.WriteString(p.str2D3D[k]);
        for (int r = 1; r <= 3; ++r) {
            for (int c = 1; c <= 3; ++c)
                w.WriteInteger(std::int32_t(p.Index2D3D[r][c]));
        }
        for (int r = 1; r <= 3; ++r) {
            for (int c = 1; c <= 4; ++c)
                w.WriteFloat(p.MinMax2D3D[r][c]);
        }
        w.WriteInteger(std::int32_t(p.nx2D3D));
        w.WriteInteger(std::int32_t(p.nx2D3Dn2));
        w.WriteInteger(std::int32_t(p.MaxInd2D3D));
        w.WriteInteger(std::int32_t(p.Rad2D3D));
    }
}

// The fallback for RunResult: pf0 reads as 0 and a value set is dropped.
class NoRunResult final : public IRunResult {
public:
    double pf0() const override { return 0; }
    void setPf0(double) override {}
};

class NoResultsWindows final : public IResultsWindows {
public:
    void PrevodStr() override {}
    void EditVstupu1Exit() override {}
    void Minim() override {}
};

}  // namespace

IRunResult& RunResult()
{
    static NoRunResult none;
    return SeamOr<IRunResult>(none);
}

IResultsWindows& ResultsWindows()
{
    static NoResultsWindows none;
    return SeamOr<IResultsWindows>(none);
}

Dialogs::FileRequest ResultsFileRequest(const QString& folder)
{
    Dialogs::FileRequest request;
    request.initialDir = folder + u'/';
    request.defaultExt = u"Vys"_s;
    request.filter = kFilter;
    return request;
}

// Gives 100 * second part + third part and ignores the first part and a fourth: "1.5.3" gives 503,
// "1.0.24" gives 24. A text without a ".", or whose second or third part is missing or holds
// anything but digits and blanks, throws std::invalid_argument.
int NumberVerze(const QString& version)
{
    const auto notANumber = [](const QString& text) {
        return std::invalid_argument(u"'%1' is not a valid integer value"_s.arg(text).toStdString());
    };
    const qsizetype first = version.indexOf(u'.');
    if (first < 0)
        throw notANumber(version);
    QString rest = version.mid(first + 1);
    rest.remove(u' ');
    const qsizetype second = rest.indexOf(u'.');
    const QString b = second < 0 ? rest : rest.left(second);
    const QString tail = second < 0 ? QString() : rest.mid(second + 1);
    const qsizetype third = tail.indexOf(u'.');
    const QString c = third < 0 ? tail : tail.left(third);
    // Decimal digits only; a number too large for the result stays at the largest, so a
    // version beyond the program's range still counts as newer than the program.
    constexpr qint64 kMax = std::numeric_limits<int>::max();
    const auto number = [&](const QString& text) {
        if (text.isEmpty())
            throw notANumber(text);
        qint64 n = 0;
        for (const QChar ch : text) {
            if (ch < u'0' || ch > u'9')
                throw notANumber(text);
            // Limited at every digit, so n * 10 cannot overflow qint64 however long the text is.
            n = std::min(kMax, n * 10 + (ch.unicode() - u'0'));
        }
        return n;
    };
    const qint64 bv = number(b);
    const qint64 cv = number(c);
    return int(std::min(kMax, cv + 100 * bv));
}

void WriteResultsFile(const QString& path)
{
    valuestream::WriteFile(path, [](TValueWriter& w) { WriteItems(w); });
}

// Returns true only after the file has been written. No model, a cancelled dialog, a refused
// overwrite and a failed write each give false and do not clear the change flag.
bool UlozVysledky()
{
    ProjectData& p = Project();
    if (p.CelRowM <= 0)
        return false;
    // Brings Bol2D and Bol3D up to date, since WriteItems decides by them whether the 2D/3D block
    // is written.
    ZjistiBol2DBol3D();
    const MainWindowParts w = MainParts();
    parts::SetVisible(w.StrGrReOpen, false);
    parts::SetVisible(w.StrGrReOpenVysl, false);

    Dialogs::FileRequest request = ResultsFileRequest(QDir::fromNativeSeparators(p.VyslPathName));
    request.save = true;
    // Proposes the name of the results, then that of the project, then catalogue text 114. The cut
    // removes the version suffix too: "Beam.Vys  ( version  1.5.4 )" gives "Beam".
    request.fileName = BeforeFirstDot(parts::Cell(w.StringGrid3, 1, 1));
    if (request.fileName.isEmpty())
        request.fileName = BeforeFirstDot(parts::Cell(w.StringGrid3, 1, 0));
    if (request.fileName.isEmpty())
        request.fileName = TextCis(114);
    const Dialogs::FileAnswer answer = Dialogs::FileDialog(request);
    if (!answer.accepted) {
        RestoreStartFolder();
        return false;
    }

    const QString path = Dialogs::SavePath(answer, request);
    if (QFileInfo::exists(path) &&
        DefMessageDlg(TextCis(1), FormatS(TextCis(22), {path}) + u"\r\n"_s, 3, Dialogs::mbYesNo, 6) != 6) {
        RestoreStartFolder();
        return false;
    }

    try {
        WriteResultsFile(path);
    } catch (const EStreamError& e) {
        DefMessageDlg(TextCis(3), e.Message() + u"\r\n\r\n"_s + path, 1, Dialogs::mbOK, 1);
        return false;
    }
    // The file is in place: only now does the project name it.
    const QFileInfo info(path);
    p.FileName1 = info.fileName();
    p.HisPathName = info.absolutePath();
    parts::SetCell(w.StringGrid3, 1, 1, p.FileName1 + u"  ( version  "_s + OwnVersion() + u" )"_s);
    // Must follow the setting of the cell, from which the recent list takes the file name.
    UlozReOpenVysl();
    p.BylaZmenaVysledku = false;
    RestoreStartFolder();
    return true;
}

void SaveVysledkyClick()
{
    ProjectData& p = Project();
    UlozJournal(p.StrZaklOkno + u"SaveVysledky : "_s + parts::Cell(MainParts().StringGrid3, 1, 1));
    if (Test_Na_Prazdny_Radek())
        return;
    if (!p.VyslHist && !p.VyslHistFS)
        return;
    // Shut-down stops offering to save only when the results are really on disk.
    if (UlozVysledky())
        p.BolUlozVysl = false;
}

void OpenVysledkyClick()
{
    ProjectData& p = Project();
    const MainWindowParts w = MainParts();
    UlozJournal(p.StrZaklOkno + u"Otevři výsledky"_s);
    if (Test_Na_Prazdny_Radek())
        return;
    ResultsWindows().Minim();
    UlozProVys(380);
    parts::SetChecked(w.RadButModel, true);
    // Comes before the file dialog, so the project is already cleared when that is cancelled, and
    // before the two flags below, which it would drop.
    VymazCelkovy();
    Nastav2D3D();
    NastavIkony(false);
    p.NeniChybaDat = true;
    p.ShowVysl = true;

    const Dialogs::FileAnswer answer =
        Dialogs::FileDialog(ResultsFileRequest(QDir::fromNativeSeparators(p.VyslPathName)));
    if (answer.accepted) {
        const QFileInfo info(QDir::fromNativeSeparators(answer.fileName));
        p.FileName2 = info.absoluteFilePath();
        p.HisPathName = info.absolutePath();
        parts::SetCell(w.StringGrid3, 1, 1, info.fileName());
        parts::SetCell(w.StringGrid3, 1, 0, BeforeFirstDot(info.fileName()) + u".dAN"_s);
        OtevriVysledky(p.FileName2);
        // Comes after the reading because the recent entry also stores the library name and the
        // numbers of models, variables and groups.
        UlozReOpenVysl();
        // Worked out from text 9 of the variables: a single "-1" or empty text makes it false,
        // while a file without variables leaves it true.
        p.TypHistVysPurDis = true;
        for (int i = 1; i <= std::min(p.CelRowP, MaxPromennych); ++i) {
            if (p.PoleProm[i][9] == u"-1"_s || p.PoleProm[i][9].isEmpty())
                p.TypHistVysPurDis = false;
        }
        p.AktRowM = p.CelRowM;
    }
    // Journalled, and the two commands enabled, whether or not a file was chosen.
    UlozJournal(p.StrZaklOkno + u"OpenVysledky "_s + answer.fileName);
    RestoreStartFolder();
    parts::SetEnabled(w.OpenDLL, true);
    parts::SetEnabled(w.Otevrit2, true);
}

// The start gives no result to check here, so the button is hidden once the call returns.
void BTrasnelClick()
{
    StartTrasnel();
    parts::SetVisible(MainParts().BTrasnel, false);
}

