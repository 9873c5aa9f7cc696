#include "engine/DividedRun.h"
#include "core/TableMaintenance.h"

#include "core/Catalogue.h"
#include "core/Journal.h"
#include "core/ProjectData.h"
#include "core/ValueStream.h"
#include "core/WindowStates.h"
#include "engine/OptimWindow.h"
#include "engine/OptimisationDisplay.h"
#include "engine/Redivision.h"
#include "engine/RunSeams.h"
#include "engine/RunState.h"
#include "platform/dynlib/DynLib.h"
#include "platform/shell/Shell.h"
#include "platform/tarvolib/Tarvolib.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using namespace dividedrun;

namespace {

const QString kSplitJournal = QStringLiteral("Dělené RUN      : ");

int FirstVariableClasses() { return std::clamp(int(std::nearbyint(Project().PolePara[1][1])), 0, MaxTridy); }

// Replaces `target` by a copy of `source`; false when the copy could not be made. The
// copy is written plainly (a worker reads it within moments; QFile::copy would also wait
// for the disk, tens of milliseconds per part on a busy machine).
bool CopyReplacing(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return false;
    const QString temporary = target + QStringLiteral(".part");
    QFile::remove(temporary);
    QFile out(temporary);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush()) {
        out.close();
        QFile::remove(temporary);
        return false;
    }
    out.close();
    QFile::remove(target);
    if (QFile::rename(temporary, target))
        return true;
    QFile::remove(temporary);
    return false;
}

bool StartWorker(int part, bool journalWithAuto)
{
    DividedRunState& s = DividedRunWindow();
    const PartRange range = PartRangeOf(s.classes, s.parts, part);
    s.automaticWorkers = RunMainWindow().Options().automaticWorkers;
    const QStringList args = WorkerArguments(s.runName, part, range, s.automaticWorkers);
    if (!Shell::StartDetached(WorkerProgram(), args, QString())) {
        s.startFailures << QStringLiteral("%1: %2").arg(part).arg(Shell::LastError());
        CatalogueError(QStringLiteral("OrmetaDV ") + args.join(QLatin1Char(' ')) + QStringLiteral("\r\n\r\n") +
                  Shell::LastError());
        return false;
    }
    QString line = kSplitJournal + QStringLiteral("ExecuteFile ( OrmetaDV.exe, ") + s.runName + QStringLiteral(", ") +
                   QString::number(part) + QStringLiteral(", ") + QString::number(range.from) +
                   QStringLiteral(", ") + QString::number(range.to);
    line += journalWithAuto ? QStringLiteral("  ") + args.last() + QStringLiteral(" )") : QStringLiteral(" )");
    UlozJournal(line);
    return true;
}

// Copies the description for part k; a failed copy is reported and the part not started.
bool MakePartCopy(int part)
{
    const DividedRunState& s = DividedRunWindow();
    const QString source = PathIn(RunFileName(s.runName));
    if (CopyReplacing(source, PathIn(PartCopyName(s.runName, part))))
        return true;
    CatalogueError(QStringLiteral("Error CopyFile ") + QDir::toNativeSeparators(source) + QStringLiteral(" to ") +
              QDir::toNativeSeparators(source) + QString::number(part));
    DividedRunWindow().startFailures << QStringLiteral("%1: copy").arg(part);
    return false;
}

// The V-file and D-file of a part, before a worker is started to write them anew.
void RemovePartResults(int part)
{
    const QString dFile = DFileName(part, DividedRunWindow().runName);
    QFile::remove(PathIn(dFile));
    QFile::remove(PathIn(VFileOf(dFile)));
}

// Once every part was started, the next RUN joins; an optimisation window that is up
// closes through its close command.
void ArmJoin()
{
    RunMainWindow().SetJoinTicked(true);
    RunMainWindow().SetSplitTicked(false);
    CloseDividedRunWindow();
    if (OptimWindow().visible)
        OptimisationDisplay().CloseWindow();
}

}  // namespace

DividedRunState& DividedRunWindow() { return WindowState<DividedRunState>(); }

QStringList PartFileList()
{
    const DividedRunState& s = DividedRunWindow();
    QStringList list;
    for (int k = 1; k <= s.parts; ++k)
        list << DFileName(k, s.runName);
    return list;
}

QStringList PartRangeList()
{
    const DividedRunState& s = DividedRunWindow();
    QStringList list;
    for (int k = 1; k <= s.parts; ++k)
        list << PartRangeText(PartRangeOf(s.classes, s.parts, k));
    return list;
}

QString WorkerProgram()
{
    const QString found = Shell::FindProgram(QStringLiteral("OrmetaDV"));
    return found.isEmpty() ? QStringLiteral("OrmetaDV") : found;
}

QStringList WorkerArguments(const QString& runName, int part, const PartRange& range, bool automatic)
{
    return {runName, QString::number(part), QString::number(range.from), QString::number(range.to),
            automatic ? QStringLiteral("1") : QStringLiteral("0")};
}

bool ProcRunRozdeleni()
{
    UlozJournal(QStringLiteral("Dělené RUN      : Rozdělení na částí"));
    if (Test_Na_Prazdny_Radek())
        return false;
    const QString library = RunMainWindow().FileCell(1, 2);
    if (library.isEmpty()) {
        CatalogueError(QStringLiteral("\t") + TextCis(52));
        return false;
    }
    DividedRunState& s = DividedRunWindow();
    const bool automatic = s.automaticWorkers;
    s = DividedRunState{};
    s.automaticWorkers = automatic;
    s.runName = RunNameOf(library);
    s.classes = FirstVariableClasses();
    s.parts = 2;
    if (s.classes / 2 == 0) {
        const ProjectData& p = Project();
        if (p.Bol2D)
            CatalogueError(TextCis(426));
        if (p.Bol3D)
            CatalogueError(TextCis(427));
        Project().AktRowM = 1;
        return false;
    }
    s.visible = true;
    RunProgressWindows().DividedRunChanged();
    RunMainWindow().SetEnabled(EngineControl::MainWindow, false);
    return true;
}

void SetPartCount(int parts)
{
    DividedRunState& s = DividedRunWindow();
    s.parts = std::clamp(parts, 1, MaxParts);
    s.selected = 1;
    UlozJournal(kSplitJournal + QStringLiteral("Počet dělení ") + QString::number(s.parts));
}

bool WriteRunFile()
{
    DividedRunState& s = DividedRunWindow();
    ProjectData& p = Project();
    const QString path = PathIn(RunFileName(s.runName));
    try {
        WritePartDescription(path, CaptureProject(s.parts, s.runName));
    } catch (const EStreamError& e) {
        CatalogueError(e.Message() + QStringLiteral("\r\n\r\n") + QDir::toNativeSeparators(path));
        return false;
    }
    p.FileName1 = path;
    p.HisPathName = Folder();
    if (!JournalOn())
        return true;
    UlozJournal(kSplitJournal + QStringLiteral("Datový soubor ") + RunFileName(s.runName));
    Oddelovac1();
    WriteJournalLine(QStringLiteral("      Int   Od       Do   Soubor díl.výsl. "));
    Oddelovac1();
    const QStringList ranges = PartRangeList();
    const QStringList files = PartFileList();
    for (int k = 1; k <= s.parts; ++k)
        WriteJournalLine(QStringLiteral("       ") + (k < 10 ? QStringLiteral(" ") : QString()) + QString::number(k) +
                         QLatin1Char(' ') + ranges[k - 1] + QStringLiteral("   ") + files[k - 1]);
    Oddelovac();
    return true;
}

bool StartAllParts()
{
    UlozJournal(kSplitJournal + QStringLiteral("RunModelu"));
    RunMainWindow().SelectLibraryMode(true);
    ProjectData& p = Project();
    DividedRunState& s = DividedRunWindow();
    s.startFailures.clear();
    DynLib::LoadError error = DynLib::LoadError::None;
    DynLib::ModelLibrary probe = DynLib::LoadFx(p.MyNazevDLL, error);
    probe.Release();
    if (error == DynLib::LoadError::LibraryNotLoaded) {
        CatalogueError(TextCisF(376, {p.MyNazevDLL}));
        return false;
    }
    if (error == DynLib::LoadError::ExportMissing) {
        CatalogueError(TextCis(377));
        return false;
    }
    if (!WriteRunFile())
        return false;
    std::array<bool, MaxParts + 1> copied{};
    for (int k = 1; k <= s.parts; ++k)
        copied[std::size_t(k)] = MakePartCopy(k);
    const PartRange first = PartRangeOf(s.classes, s.parts, 1);
    if (first.empty()) {
        // More parts than classes: the description and its copies stay, nothing starts.
        CatalogueError(TextCisF(375, {QString::number(first.from), QString::number(first.to)}));
        RunMainWindow().SetSplitTicked(false);
        return false;
    }
    // Results of an earlier split must never be joined with this one.
    for (int k = 1; k <= s.parts; ++k)
        RemovePartResults(k);
    int started = 0;
    for (int k = 1; k <= s.parts; ++k) {
        // A part whose copy failed would compute a stale description: it is not started.
        if (copied[std::size_t(k)] && StartWorker(k, true))
            ++started;
    }
    if (started < s.parts)
        return started > 0;
    ArmJoin();
    return true;
}

bool StartPart(int part)
{
    DividedRunState& s = DividedRunWindow();
    if (part < 1 || part > s.parts)
        return false;
    s.startFailures.clear();
    UlozJournal(kSplitJournal + QStringLiteral("RunModelu po části : ") + QString::number(part));
    // A part without classes (more parts than classes) is started all the same: its worker
    // adds nothing, and the last part covers the classes up to the last.
    if (!WriteRunFile() || !MakePartCopy(part))
        return false;
    RemovePartResults(part);
    if (!StartWorker(part, false))
        return false;
    s.startedSingly[std::size_t(part)] = true;
    int count = 0;
    for (int k = 1; k <= s.parts; ++k)
        count += s.startedSingly[std::size_t(k)] ? 1 : 0;
    if (count == s.parts)
        ArmJoin();
    return true;
}

void CloseDividedRunWindow()
{
    DividedRunState& s = DividedRunWindow();
    if (!s.visible)
        return;
    s.visible = false;
    RunProgressWindows().DividedRunChanged();
    UlozJournal(kSplitJournal + QStringLiteral("Ukončení okna"));
    RunMainWindow().SetEnabled(EngineControl::MainWindow, true);
}

namespace {

// Every file of the run, only once the join has taken their content over.
void DeleteRunFiles(const QString& runName, const QStringList& dFiles)
{
    QFile::remove(PathIn(RunFileName(runName)));
    for (int k = 1; k <= dFiles.size(); ++k) {
        QFile::remove(PathIn(PartCopyName(runName, k)));
        QFile::remove(PathIn(dFiles[k - 1]));
        QFile::remove(PathIn(VFileOf(dFiles[k - 1])));
    }
}

// "D1 : 00:00:01,CS=1234 , D2 : ..." from the parts' "duration ( label steps )" texts.
QString JoinSummary(const QStringList& times)
{
    QStringList parts;
    for (int k = 1; k <= times.size(); ++k) {
        QString text = times[k - 1];
        const qsizetype close = text.indexOf(QLatin1Char(')'));
        if (close >= 0)
            text.remove(close, 2);
        const qsizetype colon = text.indexOf(QStringLiteral(" : "));
        const QString value = colon >= 0 ? text.mid(colon + 3) : QString();
        const qsizetype open = text.indexOf(QLatin1Char('('));
        const QString cut = open > 0 ? text.left(open - 1) : text;
        parts << QStringLiteral("D") + QString::number(k) + QStringLiteral(" : ") + cut + QLatin1Char(',') +
                     TextCis(212) + QLatin1Char('=') + value;
    }
    return parts.join(QStringLiteral(", "));
}

// The joined class count and bounds of one model: the largest count and the widest
// bounds of the split and its parts (a part equal to them changes nothing).
struct JoinedRow {
    double count, lower, upper;
    void Widen(const PartDescription::Para& part)
    {
        if (part[0] > count)
            count = part[0];
        if (part[1] < lower)
            lower = part[1];
        if (part[2] > upper)
            upper = part[2];
    }
};

}  // namespace

std::vector<double> ZmenaUsekuDel(const std::vector<double>& part, int nJoin, double joinMin, double joinMax,
                                  double partLower, double partWidth)
{
    std::vector<double> joined(std::size_t(std::clamp(nJoin, 1, MaxTridy)), 0.0);
    const double wJoin = (joinMax - joinMin) / double(joined.size());
    const std::size_t n = std::min(part.size(), std::size_t(MaxTridy));
    // The rows of the join cover count widths from their lower bound (range = upper - lower
    // = count x width): the lower bounds are the edges the classes are counted from, so a
    // part starting where the joined row starts pairs its classes from there.
    RozdelTridy(std::span<const double>(part.data(), n), partWidth, ClassStart{partLower}, joined, wJoin,
                ClassStart{joinMin});
    return joined;
}

void ProcRunSpojeni()
{
    RunState& run = RunGlobals();
    run.ChybaRunSpojeni = true;
    UlozJournal(QStringLiteral("Dělené RUN      : Spojení výsledků dělených částí"));
    if (Test_Na_Prazdny_Radek())
        return;
    ProjectData& p = Project();
    DividedRunState& s = DividedRunWindow();
    s.runName = RunNameOf(RunMainWindow().FileCell(1, 2));
    const QString runFile = PathIn(RunFileName(s.runName));
    p.FileName1 = runFile;
    if (!QFileInfo::exists(runFile)) {
        CatalogueError(QStringLiteral("\t") + TextCisF(171, {QDir::toNativeSeparators(runFile)}));
        return;
    }

    // Everything is read before anything changes or is deleted: a part that is not there
    // yet (or a damaged file) leaves the project and every file as they were.
    PartDescription d;
    std::vector<PartResult> results;
    int part = 0;
    try {
        d = ReadPartDescription(runFile);
        for (part = 1; part <= d.parts; ++part) {
            const QString dFile = d.dFiles.value(part - 1);
            const QString vFile = VFileOf(dFile);
            // A result older than the description of its part belongs to an earlier split.
            const QString copy = PathIn(PartCopyName(s.runName, part));
            const QDateTime described = QFileInfo(QFileInfo::exists(copy) ? copy : runFile).lastModified();
            for (const QString& name : {vFile, dFile}) {
                const QFileInfo result(PathIn(name));
                if (!result.exists() || result.lastModified() < described) {
                    CatalogueError(QStringLiteral("\t") + TextCisF(51, {name}));
                    return;
                }
            }
            results.push_back(ReadPartResult(PathIn(vFile), PathIn(dFile), d.models));
        }
    } catch (const EStreamError& e) {
        CatalogueError(part > 0 ? QStringLiteral("D%1 : ").arg(part) + e.Message() : e.Message());
        return;
    }

    s.parts = d.parts;
    s.classes = d.classes;
    ApplyPartDescription(d);
    RunMainWindow().SetFileCell(1, 2, d.library);
    RunMainWindow().SetEvaluateZone1(d.BolFxZon1);
    p.HisPathName = Folder();

    QStringList times;
    QString info = TextCis(172) + QStringLiteral("\r\n\r\n");
    for (int k = 1; k <= d.parts; ++k) {
        const QString t = results[std::size_t(k - 1)].timeText;
        times << t;
        p.PoleDeleniCasy[k] = t;
        const qsizetype open = t.indexOf(QLatin1Char('('));
        info += QString::number(k) + QLatin1Char('\t') + (open >= 0 ? t.left(open) : t) + QStringLiteral("\r\n\t") +
                (open >= 0 ? t.mid(open) : QString()) + QStringLiteral("\r\n");
    }
    DefMessageDlg(TextCis(2), info, 2, Dialogs::mbOK, 1);
    const QString summary = QStringLiteral("DRUN : ") + JoinSummary(times);
    RunMainWindow().SetFileCell(1, 3, summary);
    run.ZpPocSim = summary;

    const int models = d.models;
    p.Kvantil_od_1 = 0;
    run.pf0 = 0;
    for (const PartResult& r : results) {
        p.Kvantil_od_1 += r.zone1;
        run.pf0 += r.pf;
    }
    // Joined layout per model: the largest class count, the lowest lower and the highest
    // upper value of the split and its parts; a model whose row a part changed gets the
    // range upper - lower and the width range / count. A model that no part changed keeps
    // its row: its width may be range / (count - 1) (point classes, counts from the
    // estimate table), and its classes, added one to one, are laid out by it.
    for (int i = 1; i <= models; ++i) {
        tPolePP& para = p.PoleParaVysl[i];
        JoinedRow joined{para[1], para[2], para[3]};
        for (const PartResult& r : results)
            joined.Widen(r.para[std::size_t(i - 1)]);
        if (joined.count != para[1] || joined.lower != para[2] || joined.upper != para[3]) {
            para[1] = std::min(joined.count, double(MaxTridy));
            para[2] = joined.lower;
            para[3] = joined.upper;
            para[4] = para[3] - para[2];
            para[5] = para[4] / para[1];
        }
    }
    // A part whose row is the joined one adds class by class; any other part is re-divided
    // onto the joined classes first.
    for (int i = 1; i <= models; ++i) {
        const tPolePP& para = p.PoleParaVysl[i];
        const int count = std::clamp(int(std::nearbyint(para[1])), 1, MaxTridy);
        for (const PartResult& r : results) {
            const auto& P = r.para[std::size_t(i - 1)];
            const std::vector<double>& classes = r.classes[std::size_t(i - 1)];
            if (P[0] == para[1] && P[1] == para[2] && P[2] == para[3]) {
                for (std::size_t k = 0; k < classes.size() && k < std::size_t(MaxTridy); ++k)
                    p.PoleVysl[i][int(k) + 1] += classes[k];
                continue;
            }
            const std::vector<double> joined = ZmenaUsekuDel(classes, count, para[2], para[3], P[1], P[4]);
            for (std::size_t k = 0; k < joined.size(); ++k)
                p.PoleVysl[i][int(k) + 1] += joined[k];
        }
    }
    DeleteRunFiles(s.runName, d.dFiles);
    RunMainWindow().SetJoinTicked(false);
    run.ChybaRunSpojeni = false;
}

