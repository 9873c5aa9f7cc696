/*
 * Turns the project held in the shared tables and the main window into a line-based text file, and
 * runs the new, open and save commands around it. Saving goes from UlozProjekt through
 * WriteProjectFile to ProjectFileLines, which collects the text. Opening first offers the current
 * project for saving, then clears the state and hands the chosen file to the reader behind
 * ProjectReader(). The code shares the tables of Project() and the window Form1. Form1 may be
 * null; texts then come from the tables or stay empty.
 */
#include "core/ProjectFile.h"

#include "core/MainWindowParts.h"
#include "platform/sys/SafeSave.h"
#include "core/Seams.h"

#include "core/Catalogue.h"
#include "core/HistogramReader.h"
#include "core/Journal.h"
#include "core/MainWindowState.h"
#include "core/LanguageSwitch.h"
#include "core/ProjectData.h"
#include "core/RecentFiles.h"
#include "core/ResultsFile.h"
#include "core/FolderPaths.h"
#include "core/TableMaintenance.h"
#include "core/forms/TForm1.h"
#include "platform/sys/FileChecks.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/text/CodePage.h"
#include "platform/text/Format.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StdControls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// Separates a count from its label on one line. ProjectInteger stops at the first character that
// is no digit, so the label does not disturb the number.
const QString kTabs = QString(6, u'\t');

// A variable row's text: the grid when there is one, else the table.
QString varText(int row, int col)
{
    // The grid helper takes column before row, the tables take row before column.
    if (Form1)
        return parts::Cell(Form1->StrGrProm, col, row);
    return Project().PoleProm[row][col];
}

QString fsText(int row, int col)
{
    if (Form1)
        return parts::Cell(Form1->StrGrFunSpoProm, col, row);
    return Project().PolePromFS[row][col];
}

// Types are told apart by comparing with the catalogue text of that number, so a match needs the
// stored text to equal what TextCis returns at this moment.
bool isType(const QString& t, int text) { return t == TextCis(text); }

bool checked(TMenuItem* m) { return m && m->Checked(); }

// Writes empty texts too, so a definition takes 22 lines and needs no count in front of it.
void add22(QStringList& out, const tParRoz& d)
{
    for (int k = 1; k <= ParRozCount; ++k)
        out << d[k];
}

}  // namespace

// Fixed-width form of a real: a sign column (space or minus), 14 decimals and a four-digit
// exponent. 1.5 becomes " 1.50000000000000E+0000" and -0.00025 becomes "-2.50000000000000E-0004".
QString ProjectReal(double value)
{
    // NaN and infinity have no digits or exponent to cut apart below, so they are written as zero.
    if (!std::isfinite(value))
        value = 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14E", std::fabs(value));
    QString t = QString::fromLatin1(buf);  // d.ddddddddddddddE+xx
    const qsizetype e = t.indexOf(u'E');
    const QChar sign = t[e + 1];
    // Skips the E and the exponent's sign, then pads with zeros on the left: "05" becomes "0005",
    // "120" becomes "0120".
    const QString digits = t.mid(e + 2).rightJustified(4, u'0');
    return (value < 0 ? u"-"_s : u" "_s) + t.left(e) + u'E' + sign + digits;
}

// Reads the integer at the start of a line and ignores what follows it, so a count line such as
// "3", tabs and a label gives 3. A line without leading digits gives 0.
int ProjectInteger(const QString& line)
{
    const QString t = line.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        negative = t[i++] == u'-';
    long long v = 0;
    for (; i < t.size() && t[i].isDigit() && v < 1000000000; ++i)
        v = v * 10 + t[i].digitValue();
    return int(negative ? -v : v);
}

double ProjectRealValue(const QString& line)
{
    QString t = line.trimmed();
    // Just the first comma is turned into a decimal point.
    const qsizetype comma = t.indexOf(u',');
    if (comma >= 0)
        t[comma] = u'.';
    // Tries the whole text, then ever shorter beginnings, until one reads as a number: "12,5 mm"
    // ends as 12.5. If no beginning can be read, the result is 0.
    for (qsizetype n = t.size(); n > 0; --n)
        if (const auto v = ReadPlainNumber(t.left(n)))
            return *v;
    return 0;
}

// Derives both flags afresh from the type column; one matching row is enough to set a flag.
// ProjectFileLines relies on them to decide whether the 2D/3D block is written, so UlozProjekt
// calls this first.
void ZjistiBol2DBol3D()
{
    ProjectData& P = Project();
    P.Bol2D = false;
    P.Bol3D = false;
    // The bound keeps the loop off row 11, the reliability-function slot, whatever CelRowP holds.
    for (int i = 1; i <= std::min(P.CelRowP, MaxPromennych); ++i) {
        const QString t = varText(i, 2);
        P.Bol2D = P.Bol2D || t == u"Histogram2D"_s;
        P.Bol3D = P.Bol3D || t == u"Histogram3D"_s;
    }
}

// Builds the file's text in its fixed order. Most lines carry no key: their meaning follows from
// their position and from the counts and types written before them. Adding, dropping or moving a
// line therefore shifts the meaning of those after it.
QStringList ProjectFileLines()
{
    ProjectData& P = Project();
    QStringList out;
    out << u"POPIS DAT"_s;
    out << u"  Soubor vytvořen ve verzi :  "_s + (P.CisVerze.isEmpty() ? ProductVersion() : P.CisVerze);
    out << u"  Datum :  "_s + FormatDateTime(FormatSettings().ShortDateFormat, Now());
    out << u"  Doplňky ve verzích"_s;
    out << u"verze 1.0.28"_s;
    out << (Form1 && Form1->ChB_FS->Checked() ? u"FS-true"_s : u"FS-false"_s);
    out << u"verze 1.0.70"_s;
    // Without a window the language line says Czech, while the two other switches fall back to
    // false.
    out << (Form1 && !checked(Form1->Cestina) ? u"Cestina-false"_s : u"Cestina-true"_s);
    out << (Form1 && checked(Form1->BolFxZon1) ? u"BolFxZon1-true"_s : u"BolFxZon1-false"_s);
    out << u"verze 1.1.24"_s;
    out << QString::number(P.VeFSjeGrupa);
    out << u"DODATKY-KONEC"_s;
    out << (Form1 ? Form1->Nazev->Text() : QString());

    // Models.
    ModelDependents().ZjistiPctPromMod();
    // Row 31 of the model tables is kept for the reliability-function formula, so at most 30 rows
    // are written here.
    const int models = std::clamp(P.CelRowM, 0, MaxModelu);
    out << QString::number(models) + kTabs + u"(CelRowM-celkem modelů)"_s;
    for (int i = 1; i <= models; ++i) {
        out << (Form1 ? parts::Cell(Form1->StrGrModel, 1, i) : P.PoleModel[i][1]);
        out << (Form1 ? parts::Cell(Form1->StrGrModel, 2, i) : P.PoleModel[i][2]);
        out << QString::number(int(std::nearbyint(P.PoleParaVysl[i][7])));
    }

    // Variables: the rows are contiguous from row 1.
    int n = 0;
    // The count comes from the names, not from CelRowP: the first row with an empty name ends the
    // list.
    while (n < MaxPromennych && !varText(n + 1, 1).isEmpty())
        ++n;
    out << QString::number(n) + kTabs + u"(CelRowP-Počet proměnných )"_s;
    for (int i = 1; i <= n; ++i) {
        const QString type = varText(i, 2);
        // Rows of these types have their columns 3 to 8 written as empty lines instead of being
        // skipped, so a variable takes eight lines whatever its type.
        const bool inputsOnly = isType(type, 120) || isType(type, 117) || isType(type, 118);
        out << varText(i, 1) << type;
        for (int c = 3; c <= 8; ++c)
            out << (inputsOnly ? QString() : c == 3 ? varText(i, 3) + u".dis"_s : varText(i, c));
    }
    // Second pass: the details of the variables follow after all the rows, in row order. The type
    // written in the first pass tells which block belongs to a row; rows of other types add
    // nothing.
    for (int i = 1; i <= n; ++i) {
        const QString type = varText(i, 2);
        if (isType(type, 117)) {
            // Element 7 of a combination row holds the number of its inputs as a real. It is
            // rounded and held within the table's ten inputs. Two inputs give 1 + 2 x 7 = 15
            // lines.
            const int m = std::clamp(int(std::nearbyint(P.PolePara[i][7])), 0, MaxVstupuKomb);
            out << QString::number(m);
            for (int j = 1; j <= m; ++j)
                for (int k = 1; k <= 7; ++k)
                    out << (k == 2 ? P.PolePromKomb[i][j][2] + u".dis"_s : P.PolePromKomb[i][j][k]);
        } else if (isType(type, 118)) {
            // The same layout for a summation, but with up to 16 inputs of eight texts each.
            const int m = std::clamp(int(std::nearbyint(P.PolePara[i][7])), 0, MaxVstupuSuma);
            out << QString::number(m);
            for (int j = 1; j <= m; ++j)
                for (int k = 1; k <= 8; ++k)
                    out << (k == 2 ? P.PolePromSuma[i][j][2] + u".dis"_s : P.PolePromSuma[i][j][k]);
        } else if (isType(type, 116) || isType(type, 115)) {
            add22(out, P.PoleParRoz[i]);
        }
    }
    // Written even when empty, so the group count that follows keeps its place. UlozProVys looks
    // at the same cell before it offers to save the library source.
    out << (Form1 ? parts::Cell(Form1->StringGrid3, 1, 2) : QString());

    // Groups.
    const int groups = std::clamp(P.CelRowG, 0, MaxGrup);
    out << QString::number(groups) + kTabs + u"(CelRowG-celkem grup)"_s;
    for (int i = 1; i <= groups; ++i) {
        out << (Form1 ? parts::Cell(Form1->StrGrGrupy, 1, i) : QString());
        out << (Form1 ? parts::Cell(Form1->StrGrGrupy, 2, i) : QString());
        out << QString::number(int(std::nearbyint(P.PoleParaB1[i][7])));
    }
    // Shared by the two passes below, so the rows and the distribution definitions cover the same
    // variables of a group.
    auto groupCount = [&](int i) { return std::clamp(int(std::nearbyint(P.PoleParaB1[i][7])), 0, 10); };
    for (int i = 1; i <= groups; ++i)
        for (int j = 1; j <= groupCount(i); ++j) {
            const tRadekProm& t = P.PolePromGrupy[i][j];
            const bool inputsOnly = isType(t[2], 117) || isType(t[2], 118);
            out << t[1] << t[2];
            for (int k = 3; k <= 8; ++k)
                out << (inputsOnly ? QString() : k == 3 ? t[3] + u".dis"_s : t[k]);
        }
    for (int i = 1; i <= groups; ++i)
        for (int j = 1; j <= groupCount(i); ++j)
            if (isType(P.PolePromGrupy[i][j][2], 116) || isType(P.PolePromGrupy[i][j][2], 115))
                add22(out, P.PoleParRozGP[i][j]);

    // Reliability function.
    if (Form1 && !parts::Cell(Form1->StrGrFunSpo, 1, 1).isEmpty()) {
        // The whole block is left out when the function's name cell is empty or there is no
        // window; the next line is then the Bol2D line.
        out << QString::number(P.AktRowFSV);
        out << parts::Cell(Form1->StrGrFunSpo, 1, 1) << parts::Cell(Form1->StrGrFunSpo, 2, 1);
        for (int s = 1; s <= 2; ++s) {
            const QString type = fsText(s, 2);
            const bool inputsOnly = isType(type, 117) || isType(type, 118) || isType(type, 120) ||
                                    isType(fsText(s, 3), 119);
            out << fsText(s, 1) << type;
            for (int c = 3; c <= 8; ++c)
                out << (inputsOnly ? QString() : fsText(s, c));
        }
        for (int s = 1; s <= 2; ++s) {
            // The row named by AktRowFSV gets no detail block. With AktRowFSV at 1, just the
            // details of row 2 can follow. The input tables used here exist once for the function,
            // not once per row as with the variables.
            if (s == P.AktRowFSV)
                continue;
            const QString type = fsText(s, 2);
            if (isType(type, 117)) {
                const int m = std::clamp(int(std::nearbyint(P.PoleParaFS[s][7])), 0, MaxVstupuKomb);
                out << QString::number(m);
                for (int j = 1; j <= m; ++j)
                    for (int k = 1; k <= 7; ++k)
                        out << (k == 2 ? P.PolePromKombFS[j][2] + u".dis"_s : P.PolePromKombFS[j][k]);
            } else if (isType(type, 118)) {
                const int m = std::clamp(int(std::nearbyint(P.PoleParaFS[s][7])), 0, MaxVstupuSuma);
                out << QString::number(m);
                for (int j = 1; j <= m; ++j)
                    for (int k = 1; k <= 8; ++k)
                        out << (k == 2 ? P.PolePromSumaFS[j][2] + u".dis"_s : P.PolePromSumaFS[j][k]);
            } else if (isType(type, 116) || isType(type, 115)) {
                add22(out, P.PoleParRozFS);
            }
        }
    }

    // 2D/3D histograms, as numbers.
    out << (P.Bol2D ? u"Bol2D-true"_s : u"Bol2D-false"_s);
    out << (P.Bol3D ? u"Bol3D-true"_s : u"Bol3D-false"_s);
    // Present if either flag is set. All 1024 classes of each variable are written, whatever its
    // class count, so with n variables the block has 29 + 1031 x n lines: 2091 for two variables.
    if (P.Bol2D || P.Bol3D) {
        out << QString::number(P.Poc2D3D);
        for (int k = 1; k <= 3; ++k)
            out << P.str2D3D[k];
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 3; ++c)
                out << QString::number(P.Index2D3D[r][c]);
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 4; ++c)
                out << ProjectReal(P.MinMax2D3D[r][c]);
        for (int i = 1; i <= n; ++i)
            for (int e = 1; e <= HistParaCount; ++e)
                out << ProjectReal(P.PolePara[i][e]);
        for (int i = 1; i <= n; ++i)
            for (int k = 1; k <= MaxTridy; ++k)
                out << ProjectReal(P.PoleHist[i][k]);
        out << QString::number(P.nx2D3D) << QString::number(P.nx2D3Dn2)
            << QString::number(P.MaxInd2D3D) << QString::number(P.Rad2D3D);
    }
    return out;
}

// Encodes the lines, ends each with CR LF, the last one too, and hands them over in one piece. On
// failure it returns false and fills reason if the caller passed one; on success reason is left
// untouched.
bool WriteProjectFile(const QString& path, QString* reason)
{
    const QStringList lines = ProjectFileLines();
    QByteArray bytes;
    for (const QString& l : lines)
        bytes += CodePage::FromUnicode(l) + "\r\n";
    QString error;
    if (SafeSave::WriteBytes(path, bytes, &error))
        return true;
    if (reason) {
        // The file layer's text names the file before its reason; the caller names it.
        const QString named = SafeSave::ErrorText(path, QString());
        *reason = (error.startsWith(named) ? error.mid(named.size()) : error).trimmed();
    }
    return false;
}

// When the file cannot be opened, the caller's list stays as it was; otherwise its old contents
// are replaced. One empty piece at most is dropped at the end, so a file ending in two line breaks
// keeps one empty line.
bool ReadProjectFileLines(const QString& path, QStringList& lines)
{
    QFile f(path);
    if (!FileChecks::OpenRegular(f))
        return false;
    const QByteArray all = f.readAll();
    lines.clear();
    for (QByteArray l : all.split('\n')) {
        // A line's value ends at its first CR: a line break inside a value would travel
        // into the windows and the configuration file.
        const qsizetype cr = l.indexOf('\r');
        if (cr >= 0)
            l.truncate(cr);
        lines << CodePage::ToUnicode(l);
    }
    // The last CR LF leaves an empty piece that is no line of the file.
    if (!lines.isEmpty() && lines.last().isEmpty() && all.endsWith('\n'))
        lines.removeLast();
    return true;
}

// Asks for a file name and saves the project there. A project without models is not saved and no
// dialog appears. The project's name, folder and change flag are touched only after the write has
// succeeded.
void UlozProjekt()
{
    ProjectData& P = Project();
    if (P.CelRowM == 0)
        return;
    ZjistiBol2DBol3D();
    if (Form1) {
        Form1->StrGrReOpen->Hide();
        Form1->StrGrReOpenVysl->Hide();
    }
    QString name = Form1 ? parts::Cell(Form1->StringGrid3, 1, 0) : QString();
    if (name.isEmpty() && Form1)
        name = parts::Cell(Form1->StringGrid3, 1, 1);
    // The suggested name ends at the first dot, so "most.v2.dAN" gives "most". If nothing is left,
    // a catalogue text takes its place.
    name = name.left(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.')).trimmed();
    if (name.isEmpty())
        name = TextCis(113);
    Dialogs::FileRequest req;
    req.save = true;
    req.fileName = name;
    req.initialDir = P.ProjektPathName + u'/';
    req.defaultExt = u"dAN"_s;
    req.filter = u"Distributions Files (*.dAN)|*.dAN|All files (*.*)|*.*"_s;
    const Dialogs::FileAnswer a = Dialogs::FileDialog(req);
    if (!a.accepted) {
        // Nothing was saved: the change flags stay as they were, so the edits are
        // still offered for saving at shut-down.
        RestoreStartFolder();
        return;
    }
    // The answer 6 means yes; any other answer leaves the existing file and the project's state
    // alone.
    if (QFile::exists(a.fileName) &&
        DefMessageDlg(TextCis(1), TextCis(22).replace(u"%s"_s, a.fileName) + u"\r\n"_s,
                      Dialogs::mtConfirmation, Dialogs::mbYesNo, 6) != 6) {
        RestoreStartFolder();
        return;
    }
    // A save that fails says why and changes nothing: the project keeps its name and the
    // recent list its entries, and the changes are still offered for saving.
    QString reason;
    if (!WriteProjectFile(a.fileName, &reason)) {
        QString text = TextCisAndName(88, QDir::toNativeSeparators(a.fileName));
        if (!reason.isEmpty())
            text += u"\r\n\r\n"_s + reason;
        DefMessageDlg(TextCis(3), text, Dialogs::mtError, Dialogs::mbOK, 1);
        RestoreStartFolder();
        return;
    }
    P.FileName1 = a.fileName;
    P.HisPathName = QFileInfo(a.fileName).absolutePath();
    if (Form1)
        Form1->StringGrid3->SetCells(1, 0, QFileInfo(a.fileName).fileName());
    UlozReOpen();
    P.BylaZmenaProjektu = false;
    RestoreStartFolder();
}

// Passes SeamOr a stand-by reader that reads nothing and reports false. It is static because a
// reference to it may be returned.
IProjectReader& ProjectReader()
{
    struct None final : IProjectReader {
        bool OtevriProjekt(const QString&) override { return false; }
    };
    static None none;
    return SeamOr<IProjectReader>(none);
}

IModelLibrarySaver& ModelLibrarySaver()
{
    struct None final : IModelLibrarySaver {
        // A false answer here makes UlozProVys skip its question about the library source.
        bool CanSaveSource() const override { return false; }
        void SaveSource() override {}
    };
    static None none;
    return SeamOr<IModelLibrarySaver>(none);
}

// Offers to save the project first and the results second. actionText is the catalogue number of
// the text put into the questions in place of %s; the new and open commands pass different ones.
void UlozProVys(int actionText)
{
    ProjectData& P = Project();
    if (Test_Na_Prazdny_Radek())
        return;
    const QString action = TextCis(actionText);
    // row picks the cell of StringGrid3 whose name is shown in brackets after the question.
    auto ask = [&](int text, int row) {
        const QString name = Form1 ? parts::Cell(Form1->StringGrid3, 1, row) : QString();
        return DefMessageDlg(TextCis(1), TextCis(text).replace(u"%s"_s, action) + u"  ("_s + name + u")"_s,
                             Dialogs::mtConfirmation, Dialogs::mbYesNo, 6) == 6;
    };
    if (P.BylaZmenaProjektu) {
        if (ask(23, 0)) {
            UlozProjekt();
            IModelLibrarySaver& library = ModelLibrarySaver();
            // The question stands last in the condition, so the user sees it only if the model was
            // changed, a library is named and its source can be saved.
            if (P.BylaZmenaModelu && Form1 && !parts::Cell(Form1->StringGrid3, 1, 2).isEmpty() &&
                library.CanSaveSource() && ask(24, 2))
                library.SaveSource();
            P.BylaZmenaModelu = false;
        }
        P.BylaZmenaProjektu = false;
    }
    if (P.BylaZmenaVysledku) {
        if (ask(25, 1))
            UlozVysledky();
        P.BylaZmenaVysledku = false;
    }
}

void SaveProjektClick()
{
    // Logged before the check below, so the journal also shows a save command that stopped there.
    UlozJournal(Project().StrZaklOkno + u"SaveProjekt : "_s +
                (Form1 ? parts::Cell(Form1->StringGrid3, 1, 0) : QString()));
    if (Test_Na_Prazdny_Radek())
        return;
    UlozProjekt();
}

void NewProjektClick()
{
    ProjectData& P = Project();
    UlozJournal(P.StrZaklOkno + u"Nový projekt"_s);
    if (Test_Na_Prazdny_Radek())
        return;
    // Must come before VymazCelkovy and Nastav2D3D, because saving works from the current tables
    // and grids.
    UlozProVys(383);
    VymazCelkovy();
    Nastav2D3D();
    P.NovyModel = true;
    if (Form1) {
        Form1->RadButModel->SetChecked(true);
        Form1->RBDLLNe1->SetChecked(true);
        Form1->DelEditRow->SetEnabled(true);
        Form1->InsertModel->SetEnabled(true);
        Form1->VytvorFunSpo->SetEnabled(true);
    }
    NastavIkony(false);
    Prepinac();
    P.BolInsModel = false;
    P.BolNormVyp = true;
}

namespace {

// The open command up to its file dialog; false when it stops.
bool PrepareOpen()
{
    ProjectData& P = Project();
    UlozJournal(P.StrZaklOkno + u"Otevření projektu"_s);
    if (Test_Na_Prazdny_Radek())
        return false;
    // These steps run before the file dialog is shown, so they have already taken place when the
    // user cancels it.
    UlozProVys(380);
    VymazCelkovy();
    Nastav2D3D();
    NastavIkony(false);
    P.NovyModel = false;
    return true;
}

// The open command for the chosen file; false when it was not read.
bool OpenChosenProject(const QString& fileName)
{
    ProjectData& P = Project();
    const QFileInfo chosen(QDir::fromNativeSeparators(fileName));
    P.FileName2 = chosen.fileName();
    P.HisPathName = chosen.absolutePath();
    // The file is opened once just to find out whether it can be read, and closed again before the
    // reader gets its path. A failure ends in a message, without calling the reader.
    QFile probe(chosen.absoluteFilePath());
    if (!FileChecks::OpenRegular(probe)) {
        DefMessageDlg(TextCis(3), TextCis(27), Dialogs::mtError, Dialogs::mbOK, 1);
        return false;
    }
    probe.close();
    if (Form1) {
        Form1->OpenDLL->SetEnabled(true);
        Form1->Otevrit2->SetEnabled(true);
        Form1->StringGrid3->SetCells(1, 0, chosen.fileName());
    }
    // The result is only passed on to the caller: the recent list, the model button and the
    // journal are handled in the same way when reading failed.
    const bool read = ProjectReader().OtevriProjekt(chosen.absoluteFilePath());
    UlozReOpen();
    if (Form1)
        Form1->RadButModel->SetChecked(true);
    UlozJournal(P.StrZaklOkno + u"OpenProjekt "_s + fileName);
    return read;
}

}  // namespace

void OpenProjektClick()
{
    if (!PrepareOpen())
        return;
    ProjectData& P = Project();
    Dialogs::FileRequest req;
    req.initialDir = P.ProjektPathName + u'/';
    req.defaultExt = u"dAN"_s;
    req.filter = u"Distributions Files (*.dAN)|*.dAN|All files (*.*)|*.*"_s;
    const Dialogs::FileAnswer a = Dialogs::FileDialog(req);
    if (a.accepted)
        OpenChosenProject(a.fileName);
    // Reached after a cancelled dialog as well as after an opened file.
    RestoreStartFolder();
}

// Opens a given file without a dialog. If PrepareOpen stops, the file is not touched and the
// result is false; the start folder is restored in either case.
bool OpenProjektSoubor(const QString& fileName)
{
    const bool read = PrepareOpen() && OpenChosenProject(fileName);
    RestoreStartFolder();
    return read;
}

// Brings the program back to the user's language after a file in the other one: a Czech user with
// an English file gets CestinaClick. Equal languages change nothing.
void OpravJazyk(bool userCzech, bool fileCzech)
{
    if (userCzech == fileCzech)
        return;
    if (userCzech)
        CestinaClick();
    else
        AnglictinaClick();
}

// Ties two controls to each command, so both run the same function. It needs Form1 to exist
// already; without it nothing is connected.
void InstallProjectFileCommands()
{
    if (!Form1)
        return;
    Form1->NewProjekt->OnClick = [](TObject*) { NewProjektClick(); };
    Form1->Novy1->OnClick = [](TObject*) { NewProjektClick(); };
    Form1->OpenProjekt->OnClick = [](TObject*) { OpenProjektClick(); };
    Form1->Otevrit1->OnClick = [](TObject*) { OpenProjektClick(); };
    Form1->SaveProjekt->OnClick = [](TObject*) { SaveProjektClick(); };
    Form1->Ulozit1->OnClick = [](TObject*) { SaveProjektClick(); };
}
