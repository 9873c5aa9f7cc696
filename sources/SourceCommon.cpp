/*
 * Prints class tables, exports charts, saves and opens value files, and stores a source window's
 * result into the row it was opened for. The target is shared state in Project(): BolVyb_FS
 * chooses between row AktRowFS of the reliability function and variable row AktRowP, and
 * StoreIntoRow first looks at OpenGrupa for a group variable. These must be set before a store. A
 * store updates the project's tables and the grid, reads the row's texts back from the grid,
 * lowers the result flags and enables the window below.
 */
#include "sources/SourceCommon.h"

#include "core/Catalogue.h"
#include "core/Journal.h"
#include "core/MainWindowParts.h"
#include "core/FolderPaths.h"
#include "core/TableMaintenance.h"
#include "core/ValueStream.h"
#include "core/WindowStates.h"
#include "core/Config.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm2.h"
#include "core/forms/TForm23.h"
#include "core/forms/TForm8.h"
#include "engine/Groups.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StdControls.h"
#include "sources/SourceCharts.h"
#include "sources/VariableRows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <vector>

using namespace Qt::Literals::StringLiterals;

// `first` is the middle of class 1, so the edges lie half a width off: with first 10 and width 2
// the interval rows run 9, 10, 11, 12, 13. n is cut to 0..MaxTridy, and the total covers just the
// classes listed.
void VypisVysledky(TStringGrid* grid, const tPoleP& X, double first, double width, int n)
{
    if (!grid)
        return;
    n = std::clamp(n, 0, MaxTridy);
    const bool interval = Project().TypHist;
    grid->SetColCount(3);
    // Header, total and n classes make n + 2 rows; intervals add n + 1 edges, so 3 classes need 9
    // rows.
    grid->SetRowCount(interval ? 2 * n + 3 : n + 2);
    grid->SetCells(0, 0, u" INT"_s);
    grid->SetCells(1, 0, u"        x"_s);
    grid->SetCells(2, 0, u"      P(x)"_s);
    long double total = 0;
    int row = 1;
    if (interval) {
        grid->SetCells(0, row, QString());
        grid->SetCells(1, row, StrNaCarku(first - width / 2));
        grid->SetCells(2, row, QString());
        ++row;
    }
    for (int i = 1; i <= n; ++i) {
        grid->SetCells(0, row, TCetnost(4, i));
        grid->SetCells(1, row, StrNaCarku(first + width * (i - 1)));
        grid->SetCells(2, row, StrNaCarku(X[i]));
        total += X[i];
        ++row;
        if (interval) {
            grid->SetCells(0, row, QString());
            grid->SetCells(1, row, StrNaCarku(first + width * (i - 0.5)));
            grid->SetCells(2, row, QString());
            ++row;
        }
    }
    grid->SetCells(0, row, TextCis(208));
    grid->SetCells(1, row, QString());
    grid->SetCells(2, row, StrNaCarku(double(total)));
    grid->Show();
}

namespace srcwin {

QString NowText()
{
    // The clock is read once, so date and time cannot fall on different sides of midnight.
    const double now = Now();
    return DateToStr(now) + u" , "_s + TimeToStr(now);
}

bool IndexMode() { return Form1 && Form1->index1 && Form1->index1->Checked(); }
bool HighlightOff() { return Form1 && Form1->Ne1 && Form1->Ne1->Checked(); }
bool ChartCommanderOn() { return Form1 && Form1->TcharCom && Form1->TcharCom->Checked(); }
// Without the menu item the answer is Czech, whereas the options above read as off when theirs is
// missing.
bool Czech()
{
    const MainWindowParts m = MainParts();
    return !m.Cestina || m.Cestina->Checked();
}

void SetValueMode(bool values)
{
    if (!Form1)
        return;
    if (Form1->NonIndex)
        Form1->NonIndex->SetChecked(values);
    if (Form1->index1)
        Form1->index1->SetChecked(!values);
}

void EnableMain()
{
    if (TControl* main = MainParts().MainForm)
        main->SetEnabled(true);
}

void CloseChartWindows(bool distributionToo)
{
    if (distributionToo && Form23 && Form23->Visible())
        Form23->Close();
    if (Form2 && Form2->Visible())
        Form2->Close();
}

void ColoursFromMainWindow(TForm* form, std::initializer_list<TControl*> panels,
                           std::initializer_list<TControl*> grids, std::initializer_list<TControl*> labels)
{
    if (!Form1 || !form)
        return;
    form->SetColor(Form1->Color());
    for (TControl* c : panels)
        if (c && Form1->Panel1)
            c->SetColor(Form1->Panel1->Color());
    for (TControl* c : grids)
        if (c && Form1->StrGrModel)
            c->SetFontColor(Form1->StrGrModel->Font().Color);
    for (TControl* c : labels)
        if (c && Form1->RadButModel)
            c->SetFontColor(Form1->RadButModel->Font().Color);
}

void WritePlace(int form, TForm* window)
{
    if (TIniFile* ini = Config(); ini && window)
        WriteFormPosition(*ini, form, window);
}

namespace {
struct SourceClearing {
    bool cleared = false;
};
}  // namespace

bool& SourceCleared() { return WindowState<SourceClearing>().cleared; }

// Tries the other positions in turn, wrapping by the modulus: from index 2 of 3 controls it tries
// 0, then 1. When none can take the focus, it is left where it is. The entries of `order` must not
// be null.
void FocusNextIn(std::initializer_list<TWinControl*> order, TWinControl* from)
{
    const std::vector<TWinControl*> controls(order);
    const std::size_t count = controls.size();
    std::size_t at = 0;
    while (at < count && controls[at] != from)
        ++at;
    for (std::size_t step = 1; step < count; ++step) {
        TWinControl* next = controls[(at + step) % count];
        if (next->Visible() && next->Enabled()) {
            next->SetFocus();
            return;
        }
    }
}

// The stores fill cell 4 with the lower of the row's two range columns, so an empty cell means the
// row has no current result. Only then does the type selector go back to item 0; a row with a
// result keeps its type.
void TestNaClose()
{
    ProjectData& P = Project();
    const MainWindowParts m = MainParts();
    // The reliability-function variable when one was being placed, otherwise the model
    // variable.
    const bool fs = P.BolVyb_FS && P.AktRowFS >= 1 && parts::Cell(m.StrGrFunSpoProm, 4, P.AktRowFS).isEmpty();
    if (fs) {
        if (Form1 && Form1->CBTypPromFS)
            Form1->CBTypPromFS->SetItemIndex(0);
    } else if (P.AktRowP >= 1 && parts::Cell(m.StrGrProm, 4, P.AktRowP).isEmpty() && Form1 && Form1->CBTypProm) {
        Form1->CBTypProm->SetItemIndex(0);
    }
    // Choosing the window's type cleared the variable's earlier source: whether the window
    // stored another or none, the project file no longer describes the variable, so
    // shut-down must offer the save.
    if (SourceCleared())
        P.BylaZmenaProjektu = true;
    SourceCleared() = false;
}

void ToggleExportItem(const ExportItems& items, TMenuItem* clicked)
{
    TMenuItem* all[4] = {items.Schranka, items.Bitmapa, items.Metafile, items.JPGFile};
    if (!clicked)
        return;
    const bool nowChecked = !clicked->Checked();
    if (nowChecked) {
        for (TMenuItem* m : all)
            if (m)
                m->SetChecked(m == clicked);
    } else {
        clicked->SetChecked(false);
        TMenuItem* other = clicked == items.Schranka ? items.Bitmapa : items.Schranka;
        if (other)
            other->SetChecked(true);
    }
}

namespace {

bool confirmOverwrite(const QString& file, int caption)
{
    if (!QFileInfo::exists(file))
        return true;
    return DefMessageDlg(TextCis(caption), TextCis(87).replace(u"%s"_s, file), Dialogs::mtConfirmation,
                         Dialogs::mbYesNo, 6) == 6;
}

// Returns an empty string when the dialog is cancelled, which ExportChart treats like a refused
// overwrite.
QString chooseFile(const QString& ext, const QString& proposedName)
{
    Dialogs::FileRequest r;
    r.save = true;
    r.defaultExt = ext;
    r.fileName = proposedName;
    r.initialDir = QDir::fromNativeSeparators(Project().GrafTiskPathName);
    r.filter = u"Distributions Files (*.%1)|*.%1|All files (*.*)|*.*"_s.arg(ext);
    const Dialogs::FileAnswer a = Dialogs::FileDialog(r);
    return a.accepted ? a.fileName : QString();
}

// Puts the start folder back however the command ends.
struct StartFolderGuard {
    StartFolderGuard() = default;
    StartFolderGuard(const StartFolderGuard&) = delete;
    StartFolderGuard& operator=(const StartFolderGuard&) = delete;
    ~StartFolderGuard() { RestoreStartFolder(); }
};

}  // namespace

void ExportChart(TControl* chart, const ExportItems& items, const ExportOptions& options)
{
    // Declared first so that its destructor also runs on the early return below and when a call
    // throws.
    const StartFolderGuard guard;
    ISourceCharts& charts = SourceCharts();
    auto checked = [](TMenuItem* m) { return m && m->Checked(); };
    auto target = [&](const QString& ext) {
        const QString file = chooseFile(ext, options.proposedName);
        return !file.isEmpty() && confirmOverwrite(file, options.overwriteCaption) ? file : QString();
    };
    // The ticks are tested in the order bitmap, metafile, JPEG; with none of them ticked the chart
    // goes to the clipboard, even if that item is unticked too.
    if (checked(items.Bitmapa) || checked(items.Metafile)) {
        const bool bmp = checked(items.Bitmapa);
        const QString file = target(bmp ? u"bmp"_s : u"wmf"_s);
        if (file.isEmpty())
            return;
        if (bmp)
            charts.SaveBitmap(chart, file);
        else
            charts.SaveMetafile(chart, file);
    } else if (checked(items.JPGFile)) {
        const QString file = target(u"jpg"_s);
        if (!file.isEmpty())
            charts.SaveJpeg(chart, file, 80);
    } else {
        charts.CopyToClipboard(chart);
    }
}

// Rows are counted afresh at each paint, so the table may change size after this call. With 9 rows
// and lastShaded 1, rows 2, 4 and 6 are shaded and row 8, the total, is highlighted in columns 1
// to 3. In an interval table from VypisVysledky the shaded rows are the classes and the odd rows
// their edges.
void InstallClassTableColours(TStringGrid* grid, int lastShaded)
{
    if (!grid)
        return;
    grid->OnDrawCell = [grid, lastShaded](TObject*, TControlCanvas* canvas, int col, int row, TRect rect,
                              TGridDrawState) {
        if (!canvas || HighlightOff() || row < 2)
            return;
        const int last = grid->RowCount() - 1;
        TColor colour = 0;
        if (row == last && col >= 1 && col <= 3)
            colour = 0xB3CBFF;
        else if (row <= last - lastShaded && row % 2 == 0)
            colour = 0xFFE1E1;
        else
            return;
        // FillRect paints over the cell's text, so the text has to be drawn again after it.
        canvas->Brush.Color = colour;
        canvas->FillRect(rect);
        canvas->TextRect(rect, rect.Left + 2, rect.Top + 2, grid->Cells(col, row));
    };
}

void JournalRaw(const QString& line)
{
    if (JournalOn())
        WriteJournalLine(line);
}

namespace {

Dialogs::FileRequest valueFileRequest(const QString& ext)
{
    Dialogs::FileRequest req;
    req.initialDir = Project().DataVyslPathName;
    req.defaultExt = ext;
    req.filter = u"Distributions Files (*.%1)|*.%1|All files (*.*)|*.*"_s.arg(ext);
    return req;
}

// A stream error ends here as a message, so both callers still reach RestoreStartFolder after a
// failed read or write.
void runFileRoutine(const std::function<void(const QString&)>& routine, const QString& fileName)
{
    try {
        routine(fileName);
    } catch (const EStreamError& e) {
        DefMessageDlg(TextCis(3), e.Message(), Dialogs::mtError, Dialogs::mbOK, 1);
    }
}

}  // namespace

void SaveValueFile(const QString& ext, const QString& proposedName, const QString& journalPrefix,
                   const std::function<void(const QString&)>& write)
{
    Dialogs::FileRequest req = valueFileRequest(ext);
    req.save = true;
    req.fileName = proposedName;
    const Dialogs::FileAnswer a = Dialogs::FileDialog(req);
    const bool go = a.accepted &&
                    (!QFile::exists(a.fileName) ||
                     DefMessageDlg(TextCis(1), TextCis(87).replace(u"%s"_s, a.fileName) + u"\r\n"_s,
                                   Dialogs::mtConfirmation, Dialogs::mbYesNo, 6) == 6);
    if (go) {
        // Journalled before the routine runs, so the line is there even when writing fails.
        UlozJournal(journalPrefix + u"Save        "_s + a.fileName);
        runFileRoutine(write, a.fileName);
    }
    RestoreStartFolder();
}

void OpenValueFile(const QString& ext, const QString& journalPrefix,
                   const std::function<void(const QString&)>& read)
{
    const Dialogs::FileAnswer a = Dialogs::FileDialog(valueFileRequest(ext));
    if (a.accepted) {
        UlozJournal(journalPrefix + u"Open soubor "_s + a.fileName);
        runFileRoutine(read, a.fileName);
    }
    RestoreStartFolder();
}

// ---- The row a source window works for ----------------------------------------------------

tPolePP& TargetPara()
{
    // The row is looked up at each call, and its number must already be valid. A reference kept
    // while the selection changes goes on naming the old row.
    ProjectData& P = Project();
    return P.BolVyb_FS ? P.PoleParaFS[P.AktRowFS] : P.PolePara[P.AktRowP];
}

tRadekProm& TargetTexts()
{
    ProjectData& P = Project();
    return P.BolVyb_FS ? P.PolePromFS[P.AktRowFS] : P.PoleProm[P.AktRowP];
}

TStringGrid* TargetGrid()
{
    if (!Form1)
        return nullptr;
    return Project().BolVyb_FS ? Form1->StrGrFunSpoProm : Form1->StrGrProm;
}

int TargetRow()
{
    const ProjectData& P = Project();
    return P.BolVyb_FS ? P.AktRowFS : P.AktRowP;
}

// Cell 3 serves as the mark of a calculated row: when it is empty there is nothing to drop, so a
// second call does nothing. Parameter 1 and cells 1, 2, 7 and 8 are kept, among them the type and
// the inputs.
void InvalidateTargetResult()
{
    TStringGrid* grid = TargetGrid();
    const int row = TargetRow();
    if (parts::Cell(grid, 3, row).isEmpty())
        return;
    tPolePP& para = TargetPara();
    for (int i = 2; i <= 7; ++i)
        para[i] = 0;
    for (int c = 3; c <= 6; ++c)
        parts::SetCellInside(grid, c, row, QString());
}

void StoreComputedRow(const QString& typeText, const tPolePP& para, int classes, const QString& inputs)
{
    ProjectData& P = Project();
    TStringGrid* grid = TargetGrid();
    const int row = TargetRow();
    tRadekProm& texts = TargetTexts();
    texts[2] = typeText;
    texts[3] = TextCis(123);
    texts[4] = StrNaCarku(para[2]);
    texts[5] = StrNaCarku(para[3]);
    texts[6] = QString::number(classes);
    texts[8] = inputs;
    if (grid) {
        // Columns 1 and 7 are not written here; the copy back from the grid brings their present
        // contents into the texts. Without a grid those two texts stay as they were.
        for (int c : {2, 3, 4, 5, 6, 8})
            parts::SetCellInside(grid, c, row, texts[c]);
        for (int c = 1; c <= 8; ++c)
            texts[c] = parts::Cell(grid, c, row);
    }
    EnableMain();
    // Each kind of target has its own result flag to lower. Only a change to a variable also calls
    // VymazVeFS; a change to the reliability function's own row leaves that out.
    if (P.BolVyb_FS) {
        P.VyslHistFS = false;
    } else {
        VymazVeFS();
        P.VyslHist = false;
    }
}

namespace {

// The stored row's cells, and its texts taken from them.
void WriteStoredRow(TStringGrid* grid, int row, const tPolePP& para, const StoredHistogram& stored)
{
    parts::SetCell(grid, 2, row, stored.typeText);
    parts::SetCell(grid, 3, row, TextCis(123));
    parts::SetCell(grid, 4, row, StrNaCarku(para[2]));
    parts::SetCell(grid, 5, row, StrNaCarku(para[3]));
    parts::SetCell(grid, 6, row, QString::number(stored.count));
    if (!stored.addressText.isEmpty())
        parts::SetCell(grid, 7, row, stored.addressText);
    parts::SetCell(grid, 8, row, stored.note);
}

// Takes columns 1 to 8 back from the grid, so the texts also get what WriteStoredRow left alone:
// column 1 and, for an empty address, column 7.
void CopyStoredRow(TStringGrid* grid, int row, tRadekProm& texts)
{
    for (int c = 1; c <= 8; ++c)
        texts[c] = parts::Cell(grid, c, row);
}

// Copies elements 1 to count; element 0 and those past count keep their earlier values, so the
// class count has to be stored with them. `classes` must point to an array when count is above 0.
void CopyClasses(const StoredHistogram& stored, tPoleP& into)
{
    for (int i = 1; i <= stored.count; ++i)
        into[i] = (*stored.classes)[i];
}

}  // namespace

// OpenGrupa is tested first and wins over BolVyb_FS. The three branches keep one order: classes,
// fillParams, fillDefinition, grid row, texts. The grid row shows the range from the filled
// parameters, and the texts are read from the grid, so the steps cannot be swapped. Both callbacks
// must be set, as calling an empty std::function throws.
StoreTarget StoreIntoRow(const StoredHistogram& stored)
{
    ProjectData& P = Project();
    const MainWindowParts m = MainParts();
    if (P.OpenGrupa) {
        const int g = P.AktRowG, r = P.AktRowGP;
        // The group's result, and the model variable that took it, were made from the
        // variable replaced here.
        if (Form8 && Form8->Visible())
            VymazParaModelSpocten(g);
        TStringGrid* grid = SecondaryWindowGrids().StrGrGrupyProm;
        if (!grid && Form8)
            grid = Form8->StrGrGrupyProm;
        CopyClasses(stored, P.PoleHistGrupy[r]);
        // Group variables get allowPoints false, and text 9, the point mark, is emptied to match.
        stored.fillParams(P.PoleParaGrupy[g][r], false);
        stored.fillDefinition(P.PoleParRozGP[g][r], true);
        WriteStoredRow(grid, r, P.PoleParaGrupy[g][r], stored);
        CopyStoredRow(grid, r, P.PolePromGrupy[g][r]);
        P.PolePromGrupy[g][r][9] = QString();
        P.OpenGrupa = false;
        if (Form8)
            Form8->SetEnabled(true);
        return StoreTarget::GroupVariable;
    }
    // Text 9 lies beyond the eight grid columns copied by CopyStoredRow, so the point mark is set
    // separately.
    const QString pointMark = stored.points ? u"1"_s : QString();
    if (P.BolVyb_FS) {
        const int r = P.AktRowFS;
        CopyClasses(stored, P.PoleHistFS[r]);
        stored.fillParams(P.PoleParaFS[r], true);
        // The reliability function has a single definition, not one per row as the variables do.
        stored.fillDefinition(P.PoleParRozFS, false);
        WriteStoredRow(m.StrGrFunSpoProm, r, P.PoleParaFS[r], stored);
        P.VyslHistFS = false;
        EnableMain();
        CopyStoredRow(m.StrGrFunSpoProm, r, P.PolePromFS[r]);
        P.PolePromFS[r][9] = pointMark;
        return StoreTarget::ReliabilityFunction;
    }
    const int r = P.AktRowP;
    CopyClasses(stored, P.PoleHist[r]);
    stored.fillParams(P.PolePara[r], true);
    stored.fillDefinition(P.PoleParRoz[r], false);
    WriteStoredRow(m.StrGrProm, r, P.PolePara[r], stored);
    VymazVeFS();
    P.VyslHist = false;
    EnableMain();
    CopyStoredRow(m.StrGrProm, r, P.PoleProm[r]);
    P.PoleProm[r][9] = pointMark;
    return StoreTarget::Variable;
}

// ---- Small helpers ------------------------------------------------------------------------

void Message(int captionText, const QString& text, int type)
{
    DefMessageDlg(TextCis(captionText), text, type, Dialogs::mbOK, 1);
}

// Cells 1, A and B with lastCol 2 give "|  1  |  A  |  B  |  "; with lastCol 0 only the first cell
// appears.
QString GridRowText(TStringGrid* g, int r, int lastCol)
{
    QString t = u"|  "_s + parts::Cell(g, 0, r) + u"  |  "_s;
    for (int c = 1; c <= lastCol; ++c)
        t += parts::Cell(g, c, r) + u"  |  "_s;
    return t;
}

int RoundEven(double x) { return int(std::nearbyint(x)); }

}  // namespace srcwin
