#include "engine/DividedRun.h"

#include "core/Catalogue.h"
#include "core/Journal.h"
#include "core/ProjectData.h"
#include "core/ValueStream.h"
#include "core/forms/TForm29.h"
#include "engine/DividedRunWindow.h"
#include "engine/EngineHooks.h"
#include "engine/RunState.h"
#include "engine/RunTexts.h"
#include "platform/dynlib/DynLib.h"
#include "platform/shell/Shell.h"
#include "platform/tarvolib/Tarvolib.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace dividedrun;

namespace {

const QString kSplitJournal = QStringLiteral("Dělené RUN      : ");

void Journal(const QString& text)
{
    if (JournalOn())
        UlozJournal(text);
}

void ShowError(const QString& text) { DefMessageDlg(TextCis(3), text, 1, Dialogs::mbOK, 1); }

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
    const QStringList args = WorkerArguments(s.runName, part, range, s.automaticWorkers);
    if (!Shell::StartDetached(WorkerProgram(), args, QString())) {
        s.startFailures << QStringLiteral("%1: %2").arg(part).arg(Shell::LastError());
        ShowError(QStringLiteral("OrmetaDV ") + args.join(QLatin1Char(' ')) + QStringLiteral("\r\n\r\n") +
                  Shell::LastError());
        return false;
    }
    QString line = kSplitJournal + QStringLiteral("ExecuteFile ( OrmetaDV.exe, ") + s.runName + QStringLiteral(", ") +
                   QString::number(part) + QStringLiteral(", ") + QString::number(range.from) +
                   QStringLiteral(", ") + QString::number(range.to);
    line += journalWithAuto ? QStringLiteral("  ") + args.last() + QStringLiteral(" )") : QStringLiteral(" )");
    Journal(line);
    return true;
}

// Copies the description for part k; a failed copy is reported and the part not started.
bool MakePartCopy(int part)
{
    const DividedRunState& s = DividedRunWindow();
    const QString source = PathIn(RunFileName(s.runName));
    if (CopyReplacing(source, PathIn(PartCopyName(s.runName, part))))
        return true;
    ShowError(QStringLiteral("Error CopyFile ") + QDir::toNativeSeparators(source) + QStringLiteral(" to ") +
              QDir::toNativeSeparators(source) + QString::number(part));
    DividedRunWindow().startFailures << QStringLiteral("%1: copy").arg(part);
    return false;
}

// Once every part was started, the next RUN joins.
void ArmJoin()
{
    Engine().setJoinTicked(true);
    Engine().options.split = false;
    CloseDividedRunWindow();
}

}  // namespace

DividedRunState& DividedRunWindow()
{
    static DividedRunState state;
    return state;
}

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
    Journal(QStringLiteral("Dělené RUN      : Rozdělení na částí"));
    if (Engine().Test_Na_Prazdny_Radek())
        return false;
    const QString library = EngineFileCell(1, 2);
    if (library.isEmpty()) {
        ShowError(QStringLiteral("\t") + TextCis(52));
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
            ShowError(TextCis(426));
        if (p.Bol3D)
            ShowError(TextCis(427));
        Project().AktRowM = 1;
        return false;
    }
    s.visible = true;
    if (Form29)
        RefreshForm29(*Form29);
    EngineSetEnabled(EngineControl::MainWindow, false);
    return true;
}

void SetPartCount(int parts)
{
    DividedRunState& s = DividedRunWindow();
    s.parts = std::clamp(parts, 1, MaxParts);
    s.selected = 1;
    Journal(kSplitJournal + QStringLiteral("Počet dělení ") + QString::number(s.parts));
}

bool WriteRunFile()
{
    DividedRunState& s = DividedRunWindow();
    ProjectData& p = Project();
    const QString path = PathIn(RunFileName(s.runName));
    try {
        WritePartDescription(path, CaptureProject(s.parts, s.runName));
    } catch (const EStreamError& e) {
        ShowError(e.Message() + QStringLiteral("\r\n\r\n") + QDir::toNativeSeparators(path));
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
    Journal(kSplitJournal + QStringLiteral("RunModelu"));
    Engine().selectLibraryMode(true);
    ProjectData& p = Project();
    DividedRunState& s = DividedRunWindow();
    s.startFailures.clear();
    DynLib::LoadError error = DynLib::LoadError::None;
    DynLib::ModelLibrary probe = DynLib::LoadFx(p.MyNazevDLL, error);
    probe.Release();
    if (error == DynLib::LoadError::LibraryNotLoaded) {
        ShowError(TextCisF(376, {p.MyNazevDLL}));
        return false;
    }
    if (error == DynLib::LoadError::ExportMissing) {
        ShowError(TextCis(377));
        return false;
    }
    const PartRange first = PartRangeOf(s.classes, s.parts, 1);
    if (first.empty()) {
        // Checked before anything is written: more parts than classes starts nothing.
        ShowError(TextCisF(375, {QString::number(first.from), QString::number(first.to)}));
        Engine().options.split = false;
        return false;
    }
    if (!WriteRunFile())
        return false;
    int started = 0;
    for (int k = 1; k <= s.parts; ++k) {
        // A part whose copy failed would compute a stale description: it is not started.
        if (!MakePartCopy(k))
            continue;
        if (StartWorker(k, true))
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
    Journal(kSplitJournal + QStringLiteral("RunModelu po části : ") + QString::number(part));
    if (PartRangeOf(s.classes, s.parts, part).empty())
        return false;
    if (!WriteRunFile() || !MakePartCopy(part) || !StartWorker(part, false))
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
    if (Form29 && Form29->Visible())
        Form29->Hide();
    Journal(kSplitJournal + QStringLiteral("Ukončení okna"));
    EngineSetEnabled(EngineControl::MainWindow, true);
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

}  // namespace

void ProcRunSpojeni()
{
    RunState& run = RunGlobals();
    run.ChybaRunSpojeni = true;
    Journal(QStringLiteral("Dělené RUN      : Spojení výsledků dělených částí"));
    if (Engine().Test_Na_Prazdny_Radek())
        return;
    ProjectData& p = Project();
    DividedRunState& s = DividedRunWindow();
    s.runName = RunNameOf(EngineFileCell(1, 2));
    const QString runFile = PathIn(RunFileName(s.runName));
    p.FileName1 = runFile;
    if (!QFileInfo::exists(runFile)) {
        ShowError(QStringLiteral("\t") + TextCisF(171, {QDir::toNativeSeparators(runFile)}));
        return;
    }

    // Everything is read before anything changes or is deleted: a part that is not there
    // yet (or a damaged file) leaves the project and every file as they were.
    PartDescription d;
    std::vector<PartResult> results;
    try {
        d = ReadPartDescription(runFile);
        for (int k = 1; k <= d.parts; ++k) {
            const QString dFile = d.dFiles.value(k - 1);
            const QString vFile = VFileOf(dFile);
            for (const QString& name : {vFile, dFile}) {
                if (!QFileInfo::exists(PathIn(name))) {
                    ShowError(QStringLiteral("\t") + TextCisF(51, {name}));
                    return;
                }
            }
            results.push_back(ReadPartResult(PathIn(vFile), PathIn(dFile), d.models));
        }
    } catch (const EStreamError& e) {
        ShowError(e.Message());
        return;
    }

    s.parts = d.parts;
    s.classes = d.classes;
    ApplyPartDescription(d);
    EngineSetFileCell(1, 2, d.library);
    Engine().options.evaluateZone1 = d.BolFxZon1;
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
    EngineSetFileCell(1, 3, summary);
    run.ZpPocSim = summary;

    // Joined layout per model. Parts that kept the split's layout add class by class.
    // A part that widened its result keeps the class width and the class values of the
    // split's layout (class 1 at element 2, class n at element 3), so the joined layout
    // spans every part with the widest width and each part class goes to the joined
    // class of the same value.
    const int models = d.models;
    p.Kvantil_od_1 = 0;
    run.pf0 = 0;
    for (const PartResult& r : results) {
        p.Kvantil_od_1 += r.zone1;
        run.pf0 += r.pf;
    }
    for (int i = 1; i <= models; ++i) {
        tPolePP& para = p.PoleParaVysl[i];
        bool same = true;
        double lower = para[2];
        double upper = para[3];
        double width = para[5];
        for (const PartResult& r : results) {
            const auto& P = r.para[std::size_t(i - 1)];
            same = same && P[0] == para[1] && P[1] == para[2] && P[2] == para[3];
            lower = std::min(lower, P[1]);
            upper = std::max(upper, P[2]);
            width = std::max(width, P[4]);
        }
        if (same) {
            for (const PartResult& r : results) {
                const std::vector<double>& classes = r.classes[std::size_t(i - 1)];
                for (std::size_t k = 0; k < classes.size(); ++k)
                    p.PoleVysl[i][int(k) + 1] += classes[k];
            }
            continue;
        }
        const int count = width > 0 ? std::clamp(int(std::nearbyint((upper - lower) / width)) + 1, 1, MaxTridy) : 1;
        para[1] = count;
        para[2] = lower;
        para[3] = lower + (count - 1) * width;
        para[4] = count * width;
        para[5] = width;
        for (const PartResult& r : results) {
            const auto& P = r.para[std::size_t(i - 1)];
            const std::vector<double>& classes = r.classes[std::size_t(i - 1)];
            for (std::size_t k = 0; k < classes.size(); ++k) {
                const double value = P[1] + double(k) * P[4];
                const double q = width > 0 ? (value - lower) / width : 0.0;
                const int index = std::clamp(int(std::nearbyint(std::clamp(q, -1e9, 1e9))) + 1, 1, count);
                p.PoleVysl[i][index] += classes[k];
            }
        }
    }
    DeleteRunFiles(s.runName, d.dFiles);
    Engine().setJoinTicked(false);
    run.ChybaRunSpojeni = false;
}

void InstallDividedRunHooks()
{
    Engine().ProcRunRozdeleni = [] { ProcRunRozdeleni(); };
    Engine().ProcRunSpojeni = [] { ProcRunSpojeni(); };
}
