// The optimisation window's commands: the check of the proposals, the RUN with the
// optimised counts and zones, the settings, the stop, the protocol file, closing, and
// the continuation dialog.
#include "core/Catalogue.h"
#include "core/ChartBuffer.h"
#include "platform/sys/SafeSave.h"
#include "core/Journal.h"
#include "core/ProjectData.h"
#include "core/TableMaintenance.h"
#include "engine/RunSeams.h"
#include "engine/OptimShared.h"
#include "engine/OptimWindow.h"
#include "engine/Optimisation.h"
#include "engine/OptimisationDisplay.h"
#include "engine/RunChecks.h"
#include "engine/RunState.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/text/Format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

using namespace optim;

namespace {

bool FsSlotInUse()
{
    const ProjectData& p = Project();
    return p.AktRowFSV >= 1 && p.RowFsP >= 1 && !p.BolOptFS1i2;
}

// Takes the extra model row, and with it the variable row if one was added, out of the counts.
// RunOptClick calls it before the RUN and adds the same rows back afterwards; the two conditions
// must stay alike or the counts drift with each RUN.
void GiveBackFsSlot()
{
    ProjectData& p = Project();
    if (p.AktRowFSV > 0) {
        p.CelRowM -= 1;
        p.AktRowM = 1;
        if (p.RowFsP > 0 && !p.BolOptFS1i2)
            p.CelRowP -= 1;
    }
}

void ClearProposals()
{
    for (int r = 1; r <= std::clamp(Project().CelRowP, 0, 11); ++r)
        OptimWindow().cell(3, r).clear();
}

// The name proposed for a saved file: the project name up to its first ".", else the
// results name likewise, else text 200.
QString ProposedName()
{
    // Row 0 is tried before row 1. A name such as "beam.v2.dat" gives "beam", since the cut is at
    // the first dot and not at the last.
    for (int row = 0; row <= 1; ++row) {
        const QString name = RunMainWindow().FileCell(1, row);
        if (!name.isEmpty()) {
            const int dot = name.indexOf(QLatin1Char('.'));
            return dot < 0 ? name : name.left(dot);
        }
    }
    return TextCis(200);
}

}  // namespace

QString OptimProposedFileName() { return ProposedName(); }

// Returns true when a proposal is faulty, and both callers then give up their run. Every faulty
// row gets its own message, as the loop does not stop at the first. Without the interval mark in
// EdOPTz nothing is checked and the answer is false.
bool KontrolaEditu()
{
    const ProjectData& p = Project();
    OptimWindowState& w = OptimWindow();
    if (!w.EdOPTz.contains(QStringLiteral("OPT_Int, ")))
        return false;
    bool faulty = false;
    const int minimum = 8;  // the smallest value of the nMin spin edit
    for (int r = 1; r <= std::clamp(p.CelRowP, 0, 11); ++r) {
        if (p.PoleProm[r][2] == QStringLiteral("Const"))
            continue;
        const QString zad = w.cell(2, r).trimmed();
        const QString opt = w.cell(3, r).trimmed();
        QString text;
        // The first matching fault is the one reported. Text that is no number counts as 0 in
        // TableCount, so it passes the comparison with column 2 and is reported as below the
        // minimum.
        if (opt.isEmpty()) {
            text = TextCisF(285, {QString::number(r)});
        } else if (TableCount(3, r) > TableCount(2, r)) {
            text = TextCisF(286, {QString::number(r), zad, opt});
        } else if (TableCount(3, r) < minimum || TableCount(3, r) > MaxTridy) {
            text = TextCisF(287, {opt, QString::number(minimum), QStringLiteral("1024"), QString::number(r)});
        }
        if (!text.isEmpty()) {
            CatalogueMessage(3, text, 1);
            faulty = true;
        }
    }
    return faulty;
}

// Checks the proposals and zones, reduces the working histograms to the proposed counts, runs the
// calculation with the window hidden, and then puts the window, the row counts and the histograms
// back. The early returns before the window is hidden leave it open for the user to correct the
// table.
void RunOptClick()
{
    ProjectData& p = Project();
    OptimWindowState& w = OptimWindow();
    if (JournalOn()) {
        UlozJournal(QStringLiteral("Optimalizace    : RUN"));
        Oddelovac1();
        for (const ProtocolLine& line : w.protocol)
            WriteJournalLine(QStringLiteral("     ") + line.text);
        Oddelovac();
    }
    RunMainWindow().SetEnabled(EngineControl::RunFunSpo, false);
    RunMainWindow().SetEnabled(EngineControl::FunkceSpol, false);
    RunMainWindow().SetFileCell(1, 3, QString());
    // The range test must stand before the access, because AktRowFSV serves as the index into
    // PolePromFS.
    const bool fsNamed = p.AktRowFSV >= 1 && p.AktRowFSV <= MaxPromFS && !p.PolePromFS[p.AktRowFSV][1].isEmpty();
    p.HodnotaPoruchy = fsNamed && p.BolFS ? p.PoleParaFS[1][2] : 0;
    p.VyslHistFS = false;
    p.AktRowOpt = 0;
    p.VypOpt = false;
    if (w.form17Visible) {
        w.form17Visible = false;
        OptimisationDisplay().CloseFailureChart();
    }
    if (KontrolaEditu())
        return;

    const int variables = std::clamp(p.CelRowP, 0, 11);
    int empty = 0;
    for (int r = 1; r <= variables; ++r)
        empty += w.cell(3, r).trimmed().isEmpty() ? 1 : 0;
    if (empty == 0 && p.BylaOptim == 0)
        p.BylaOptim = 2;  // proposals typed by hand count as an interval optimisation's
    // The proposals must be filled in for all variables or for none. Text 231 answers a partly
    // filled column; text 232 answers an empty one when no optimisation has been run.
    if (p.BylaOptim == 0 || (empty > 0 && empty < variables)) {
        CatalogueMessage(2, TextCis(empty > 0 && empty < variables ? 231 : 232), 2);
        return;
    }

    // Row 1 can speak for the whole column, since a partly filled one was refused above. Without
    // proposals the counts of column 2 apply.
    const int k = w.cell(3, 1).isEmpty() ? 2 : 3;
    for (int r = 1; r <= variables; ++r) {
        const int n = std::clamp(TableCount(k, r), 0, MaxTridy);
        if (n < 1)
            continue;
        // A variable whose classes all lie in zone 1 (failure always) or all in zone 3 (failure
        // never) ends the RUN with a message. Where no zones have been set the entries are 0,
        // neither flag holds and the RUN goes on.
        bool allOne = true, allThree = true;
        for (int c = 1; c <= n; ++c) {
            allOne = allOne && p.PoleInd[r][c] == 1;
            allThree = allThree && p.PoleInd[r][c] == 3;
        }
        if (allOne || allThree) {
            AddProtocol(QString());
            AddProtocol(TextCis(233), kRed);
            AddProtocol(QString());
            AddProtocol(TextCis(allOne ? 234 : 237));
            ScrollProtocol(4);
            Podtrhni();
            DefMessageDlg(TextCis(2) + TextCis(235), TextCis(allOne ? 236 : 238), 2, Dialogs::mbOK, 1);
            Zakonc();
            return;
        }
    }

    // The variable row that GiveBackFsSlot takes away below is left out of the step count, so the
    // count matches the variables of the RUN.
    const int v = FsSlotInUse() ? variables - 1 : variables;
    p.SkutPocSimOpt = ZoneStepCount(v);
    ClearSerie1();
    p.BOptimalizace = false;
    p.BOptimalizaceZonova = false;
    // Zones are 1 to 3 once the zonal optimisation has set them, so the first class of the first
    // variable shows whether there are any.
    p.BVypZonOpt = p.PoleInd[1][1] != 0;

    // 2 stands for an interval optimisation, 12 for one followed by a zonal run, which adds 10.
    if (p.BylaOptim == 2 || p.BylaOptim == 12) {
        // Saved before the reduction: Redivide builds from these copies, and RestoreAll after the
        // RUN brings the full histograms back from them.
        p.PoleHistZal = p.PoleHist;
        p.PoleParaZal = p.PolePara;
        for (int r = 1; r <= variables; ++r) {
            const int m = TableCount(3, r);
            if (w.cell(3, r).trimmed() != w.cell(2, r).trimmed() && m > 1)
                Redivide(r, m);
        }
        if (p.RowFsP > 0)
            NaplnFS_OPTi();
    }
    SetOptimEnabled(OptimCommand::BBZavri, false);
    SetOptimEnabled(OptimCommand::Window, false);
    w.visible = false;
    // Gone before the RUN asks its question and while it runs.
    OptimisationDisplay().StateChanged();
    GiveBackFsSlot();
    if (w.EdOPTz.contains(QStringLiteral("OPT_Int")))
        p.BolNormVyp = false;

    RunGlobals().pf0 = 0;
    Vypocet();
    // The question is put only when the first calculation left BForm11 set, and the second
    // calculation follows only when the answer is false.
    if (RunGlobals().BForm11 && !OptimisationDisplay().ContinueFromEstimateTable())
        Vypocet();

    if (!RunMainWindow().Options().split) {
        // The window comes back only when the RUN left neither its message nor the result
        // histogram up; the message window keeps the function's slot (its RUN used it).
        const bool messageShown = RunProgressWindows().MessageWindowVisible();
        const bool histogramShown = RunCharts().HistogramWindowVisible();
        if (!messageShown && !histogramShown) {
            w.visible = true;
            SetOptimEnabled(OptimCommand::Window, true);
        }
        if (!messageShown) {
            // Set before the count grows again, so AktRowM points at the last model without the
            // added row. With 3 models including that row, the RUN works with 2, AktRowM becomes 2
            // and CelRowM returns to 3.
            p.AktRowM = p.CelRowM;
            if (p.AktRowFSV > 0) {
                p.CelRowM += 1;
                if (p.RowFsP > 0 && !p.BolOptFS1i2)
                    p.CelRowP += 1;
            }
        }
        p.PrerusIntOpt = false;
        p.BVypZonOpt = false;
        OptimisationDisplay().HideClock();
        SetOptimEnabled(OptimCommand::BBZavri, true);
        // Puts back the unreduced histograms; the table keeps the proposals, so the RUN can be
        // repeated.
        if (p.BylaOptim > 0)
            RestoreAll();
        // The main window is enabled here only when the result histogram is up; otherwise it stays
        // disabled behind the optimisation window or the message.
        RunMainWindow().SetEnabled(EngineControl::MainWindow, histogramShown);
    }
}

// Returns true when the entry is refused; Epsilon then keeps its last accepted value.
bool EdEpsilonExit()
{
    OptimWindowState& w = OptimWindow();
    const std::optional<double> value = ReadPlainNumber(w.EdEpsilon);
    if (!value) {
        CatalogueMessage(2, TextCis(282), 2);
        return true;
    }
    // With a tolerance of 1 the lower limit of the band, 1 - Epsilon, would be 0, and no growth of
    // the probability, however large, could fall outside it.
    if (*value >= 1) {
        CatalogueMessage(2, TextCis(283), 2);
        w.EdEpsilon = QStringLiteral("0.001");
        return true;
    }
    w.Epsilon = *value;
    return false;
}

// Proposals found with another tolerance no longer hold, so they are cleared together with the
// marks and BylaOptim. That also drops the mark of a zonal run made on top of them. Without
// interval proposals nothing changes.
void EdEpsilonChange()
{
    OptimWindowState& w = OptimWindow();
    if (!w.EdOPTz.contains(QStringLiteral("OPT_Int, ")))
        return;
    Project().BylaOptim = 0;
    w.EdOPTz.clear();
    ClearProposals();
}

void OptimDefClick()
{
    OptimWindowState& w = OptimWindow();
    UlozJournal(QStringLiteral("Optimalizace    : Obnov default parametry optimalizace"));
    w.SpEdMinIntTestH = 32;
    w.SpEdVysledku = 256;
    w.EdEpsilon = QStringLiteral("0.01");
    // Called for its clearing of old proposals. Epsilon itself is not set here; IntervOptimClick
    // reads it from the text when it starts.
    EdEpsilonChange();
}

// Only requests the stop. IntervOptimClick looks at the flag after each calculation, once the
// waiting messages have been handled, and ends through Zakonc, which clears it.
void BPrerusClick()
{
    OptimWindowState& w = OptimWindow();
    UlozJournal(QStringLiteral("Optimalizace    : Přerušení"));
    if (w.form17Visible) {
        w.form17Visible = false;
        OptimisationDisplay().CloseFailureChart();
    }
    ClearProposals();
    SetOptimEnabled(OptimCommand::BBZavri, true);
    SetOptimEnabled(OptimCommand::IntervOptim, true);
    Project().PrerusIntOpt = true;
}

// Returns true only when the protocol was written; a cancelled dialog, a refused overwrite and a
// write error all give false.
bool SaveOptimClick()
{
    const ProjectData& p = Project();
    OptimWindowState& w = OptimWindow();
    UlozJournal(QStringLiteral("Optimalizace    : Ulož protokol dle zvoleného typu"));
    // A blank class count in the last variable's row means the table has not been filled, so there
    // is nothing to save.
    if (w.cell(2, std::clamp(p.CelRowP, 0, 11)).isEmpty())
        return false;
    const QString ext = w.SouborText ? QStringLiteral("txt") : QStringLiteral("doc");
    Dialogs::FileRequest request;
    request.save = true;
    request.defaultExt = ext;
    request.filter = QStringLiteral("Distributions Files (*.%1)|*.%1|All files (*.*)|*.*").arg(ext);
    request.initialDir = p.GrafTiskPathName;
    request.fileName = ProposedName();
    const Dialogs::FileAnswer answer = Dialogs::FileDialog(request);
    if (!answer.accepted || answer.fileName.isEmpty())
        return false;
    const QString fileName = Dialogs::SavePath(answer, request);
    if (QFileInfo::exists(fileName) &&
        DefMessageDlg(TextCis(1), TextCisF(87, {fileName}), 3, Dialogs::mbYesNo, 6) != 6)
        return false;
    // Written beside the old file and renamed over it only when complete.
    QString error;
    const bool saved = SafeSave::Write(
        fileName,
        [&](QIODevice& file) {
            QTextStream out(&file);
            out.setEncoding(QStringConverter::Utf8);
            for (const ProtocolLine& line : w.protocol)
                out << line.text << '\n';
            // The stream buffers its text, so a full disk may show only at the flush; asking for
            // the status before it could report success too early.
            out.flush();
            return out.status() == QTextStream::Ok;
        },
        &error);
    if (!saved) {
        CatalogueMessage(3, error, 1);
        return false;
    }
    if (!p.HisPathNameHelp.isEmpty())
        QDir::setCurrent(p.HisPathNameHelp);
    return true;
}

void OptimFormClose(const std::function<void()>& closeWindows)
{
    ProjectData& p = Project();
    OptimWindowState& w = OptimWindow();
    UlozJournal(QStringLiteral("Optimalizace    : Ukončení okna"));
    w.PrubehIntOpt = w.ChB_KonTsk;
    p.MinVys = 0;
    p.MaxVys = 0;
    // An empty std::function throws when called, so a caller without further windows may pass one.
    if (closeWindows)
        closeWindows();
    RunMainWindow().SetEnabled(EngineControl::MainWindow, true);
    if (w.form17Visible) {
        w.form17Visible = false;
        OptimisationDisplay().CloseFailureChart();
    }
    p.BOptimalizace = false;
    p.VypOpt = false;
    p.AktRowOpt = 0;
    // The window holds the extra row while it is open, so closing has to take it out of the counts
    // again.
    GiveBackFsSlot();
    w.visible = false;
}

// Carries the proposal of StopWithProposal from the continuation dialog into the window's own
// fields and makes the failure value editable again.
void NaplnParametry()
{
    OptimWindowState& w = OptimWindow();
    w.CheBoPorZlevaCaption = TextCis(162);
    w.CheBoPorZlevaEnabled = true;
    w.CheBoPorZleva = true;
    w.HodPosudkuCaption = TextCis(163);
    w.EdPosudekReadOnly = false;
    w.EdDReadOnly = false;
    w.EdMin = w.EdMinP;
    w.EdMax = w.EdMaxP;
    w.EdD = w.EdDP;
    w.EdPosudek = w.EdPosudekP;
}

void Form25IntervOptimClick()
{
    UlozJournal(QStringLiteral("Optimalizace    : Pokračování OPTi"));
    // Must come before IntervOptimClick, which takes the failure value from the field filled here.
    NaplnParametry();
    OptimWindow().form25Visible = false;
    IntervOptimClick();
}

// The proposed values are taken over even though no run follows, so they stand in the window for a
// later start.
void Form25ZavriKonecClick()
{
    NaplnParametry();
    OptimWindow().form25Visible = false;
}
