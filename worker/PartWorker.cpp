/*
 * Calculates one part of a divided run and stores its result. ParseArguments checks the command
 * line; PartWorker then reads the part's description, runs the engine over its range of classes
 * and writes the two result files. RunAutomatic goes through these steps in order, and UlozVysl
 * writes only after a completed VypocetCasti. The steps share the tables behind Project() and the
 * settings in RunGlobals() and RunPacing(), so calculations in one process must follow one
 * another.
 */
#include "worker/PartWorker.h"

#include "core/Catalogue.h"
#include "core/ProjectData.h"
#include "core/ValueStream.h"
#include "engine/DividedRunFile.h"
#include "engine/RunSeams.h"
#include "engine/RunCombination.h"
#include "engine/RunProgress.h"
#include "engine/RunState.h"
#include "platform/dynlib/DynLib.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/text/Format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace ormetadv {

namespace {

void ShowError(const QString& text) { DefMessageDlg(TextCisDV(1), text, 1, Dialogs::mbOK, 1); }

bool ToInt(const QString& text, int& value)
{
    bool ok = false;
    // Text that is no integer, or one too large for int, leaves 0 in value as well as returning
    // false.
    value = text.trimmed().toInt(&ok, 10);
    return ok;
}

QString CountText(double value)
{
    // Counts from 1e8 up take the exponent form, which keeps only the leading digits; smaller ones
    // are written without decimals.
    return value >= 1e8 ? FloatToStrF(value, ffExponent, 6, 2) : FloatToStrF(value, ffFixed, 15, 0);
}

// The worker paces and asks in its own way for the length of one calculation; the
// settings go back when it ends (several workers may run in one test process).
class WorkerPacing {
public:
    // The copy is taken in the initialiser, before the body overwrites the shared settings.
    WorkerPacing() : saved_(RunPacing())
    {
        RunPacing().chunkCount = WorkerChunkCount;
        RunPacing().continueLongRun = ContinueLongRun;
        RunPacing().stepTexts = WorkerStepTexts;
    }
    ~WorkerPacing() { RunPacing() = saved_; }
    WorkerPacing(const WorkerPacing&) = delete;
    WorkerPacing& operator=(const WorkerPacing&) = delete;

private:
    RunPacingSettings saved_;
};

}  // namespace

bool ContinueLongRun(const QString& estimate)
{
    // Any answer other than 6 counts as a refusal.
    return DefMessageDlg(TextCisDV(2), FormatS(TextCisDV(10), {estimate}), 2, Dialogs::mbYesNo, 6) == 6;
}

// When PoleInd[1][1] is not 0, S itself is the total and there is no second text. Otherwise S is
// the non-zero count and maxStepsText the total: 250 of "1000" gives 25 percent. A total that
// cannot be read counts as 0 and gives 0 percent instead of a division by zero.
void WorkerStepTexts(std::int64_t S, const QString& maxStepsText, QString& total, QString& nonZero)
{
    if (Project().PoleInd[1][1] != 0) {
        total = CountText(double(S));
        nonZero.clear();
        return;
    }
    total = maxStepsText;
    const double all = ReadPlainNumber(maxStepsText).value_or(0.0);
    const double percent = all > 0 ? 100.0 * double(S) / all : 0.0;
    nonZero = CountText(double(S)) + QStringLiteral(" (") + FloatToStrF(percent, ffNumber, 5, 2) + QStringLiteral("%)");
}

std::int64_t WorkerChunkCount(std::int64_t S)
{
    // The divisor grows with S: 50 gives 50, 5000 gives 50, 1000000 gives 100 and 20000000000
    // gives 200000. The lower limit of 1 covers S = 0.
    const std::int64_t k = S < 100 ? S : S < 10000 ? S / 100 : S <= 10000000000LL ? S / 10000 : S / 100000;
    return std::max<std::int64_t>(1, k);
}

// Stops at the first fault with one message. An empty list is no fault and shows none. params is
// reset first, and callText is filled before the count is checked because the message quotes it.
ArgsResult ParseArguments(const QStringList& args, WorkerParams& params)
{
    params = WorkerParams{};
    if (args.isEmpty())
        return ArgsResult::None;
    params.callText = QStringLiteral("OrmetaDV ");
    for (const QString& a : args)
        params.callText += a + QLatin1Char(' ');
    if (args.size() != 5) {
        ShowError(FormatS(TextCisDV(6), {params.callText}));
        return ArgsResult::WrongCount;
    }
    params.runName = args[0];
    // The order matches arguments 1 to 4; argument 0 is the run's name.
    int* targets[] = {&params.part, &params.first, &params.last, &params.automatic};
    for (int i = 1; i <= 4; ++i) {
        if (!ToInt(args[i], *targets[i - 1])) {
            ShowError(QStringLiteral("'%1' is not a valid integer value").arg(args[i]));
            return ArgsResult::NotANumber;
        }
    }
    // Only the general limit can be tested here; NactiRunSoubor tests the part again against the
    // number of parts in the description. The class range is not checked here.
    if (params.part < 1 || params.part > dividedrun::MaxParts) {
        ShowError(FormatS(TextCisDV(7), {QString::number(params.part), QString::number(dividedrun::MaxParts)}));
        return ArgsResult::BadPart;
    }
    return ArgsResult::Ok;
}

// Part 1 gets 0 and 70, part 2 gets 375 and 70, part 3 gets 410 and 95: each further part is
// shifted by 35 and 25 so that the windows do not cover one another completely.
WindowPlace DefaultPlace(int part)
{
    if (part < 2)
        return {0, 70};
    return {part * 35 + 305, part * 25 + 20};
}

QString LeftSection(int part) { return QStringLiteral("-- Left casti ") + QString::number(part) + QStringLiteral(" --"); }
// The doubled space belongs to the name and makes it as long as the one from LeftSection.
QString TopSection(int part) { return QStringLiteral("-- Top  casti ") + QString::number(part) + QStringLiteral(" --"); }

// Sets the paths only and creates no folder. NactiRunSoubor carries these three over when it
// resets the tables.
void SetWorkerFolders(const QString& documentsFolder)
{
    ProjectData& p = Project();
    p.DokumentPath = QDir::cleanPath(documentsFolder) + QStringLiteral("/Deriduradad");
    p.DLLPathName = p.DokumentPath + QStringLiteral("/Ormeta/DLL");
    p.RunDivPathName = p.DokumentPath + QStringLiteral("/Ormeta/RunDivide");
}

PartWorker::PartWorker(WorkerParams params) : params_(std::move(params))
{
    // A name formed from the part and run; NactiRunSoubor replaces it with the one listed in the
    // description.
    dFile_ = dividedrun::DFileName(params_.part, params_.runName);
}

QString PartWorker::runFilePath() const
{
    return dividedrun::PathIn(dividedrun::PartCopyName(params_.runName, params_.part));
}

// Follows dFile_, so the name can change once the description has been read.
QString PartWorker::vFileName() const { return dividedrun::VFileOf(dFile_); }

QString PartWorker::totalText() const { return CountText(steps_.total); }

QString PartWorker::nonZeroText() const
{
    if (Project().PoleInd[1][1] != 0)
        return QString();
    // The share of the total as the parameter grid shows it, read back from its text.
    const double total = ReadPlainNumber(totalText()).value_or(0.0);
    const double percent = total > 0 ? 100.0 * double(steps_.nonZero) / total : 0.0;
    return CountText(double(steps_.nonZero)) + QStringLiteral("  (") + FloatToStrF(percent, ffNumber, 5, 2) +
           QStringLiteral("%)");
}

// The missing file, the unreadable description and the wrong part number are all dealt with before
// the shared tables are touched, so a false return leaves them as they were.
bool PartWorker::NactiRunSoubor()
{
    const QString path = runFilePath();
    if (!QFileInfo::exists(path)) {
        ShowError(FormatS(TextCisDV(4), {params_.runName}));
        return false;
    }
    dividedrun::PartDescription d;
    try {
        d = dividedrun::ReadPartDescription(path);
    } catch (const EStreamError& e) {
        ShowError(e.Message() + QStringLiteral("\r\n\r\n") + QDir::toNativeSeparators(path));
        return false;
    }
    // The part number indexes the description's list of result files.
    if (params_.part < 1 || params_.part > std::min(d.parts, dividedrun::MaxParts)) {
        ShowError(FormatS(TextCisDV(7), {QString::number(params_.part), QString::number(d.parts)}));
        return false;
    }
    // Messages from here on are in the description's language; those above use the language set
    // before.
    SetWorkerCzech(d.czech);
    if (resetBeforeReading_) {
        // A fresh set of tables for every reading; the folders stay.
        const ProjectData& before = Project();
        // Copied by value before the reset, so that they can be put back afterwards.
        const QString docs = before.DokumentPath;
        const QString dll = before.DLLPathName;
        const QString runDiv = before.RunDivPathName;
        ResetProjectData();
        ProjectData& fresh = Project();
        fresh.DokumentPath = docs;
        fresh.DLLPathName = dll;
        fresh.RunDivPathName = runDiv;
    }
    resetBeforeReading_ = true;
    ProjectData& p = Project();
    // Has to follow the reset, which would wipe what it fills in, and precede the step counts,
    // which read PoleN and PoleHist.
    dividedrun::ApplyPartDescription(d);
    // Parts count from 1 and the list from 0; a list that is too short gives an empty name.
    dFile_ = d.dFiles.value(params_.part - 1);
    described_ = true;
    runWindows_.options.evaluateZone1 = d.BolFxZon1;
    runWindows_.options.czech = d.czech;

    libraryPath_ = QDir::fromNativeSeparators(p.DLLPathName) + QLatin1Char('/') + d.library;
    // The last model's row is used; without models there is no row to index.
    rangeBefore_ = d.models > 0 ? d.resultPara[std::size_t(d.models - 1)][3] : 0.0;
    modelText_ = d.models > 0 ? d.modelRows[std::size_t(d.models - 1)][0] + QStringLiteral(" = ") +
                                    d.modelRows[std::size_t(d.models - 1)][1]
                              : QString();

    // Step counts of the part: classes first..last of the first variable, all classes of
    // the others.
    steps_ = StepCounts{1.0, 1};
    // Both counts are products over the variables. With classes 3 to 5 of 10 in the first variable
    // and 4 in the second, one of them zero, total is 3 * 4 = 12 and nonZero 3 * 3 = 9.
    for (int v = 1; v <= d.variables; ++v) {
        // The clamp keeps the loop below within MaxTridy classes.
        const int n = std::clamp(p.PoleN[v], 0, MaxTridy);
        int from = 1;
        int to = n;
        if (v == 1) {
            from = std::max(1, params_.first);
            to = std::min(n, params_.last);
        }
        // A range beyond the last class counts as empty: first 8 with 6 classes gives 6 - 8 + 1 =
        // -1, raised to 0, and the whole total becomes 0.
        const int count = std::max(0, to - from + 1);
        std::int64_t nonZero = 0;
        for (int i = from; i <= to; ++i)
            nonZero += p.PoleHist[v][i] != 0 ? 1 : 0;
        steps_.total *= count;
        steps_.nonZero *= nonZero;
    }
    // An empty product would leave 1 step where there is none.
    if (d.variables == 0)
        steps_ = StepCounts{0.0, 0};
    // The window speaks the description's language and shows what it describes before
    // the calculation starts.
    if (runWindows_.window)
        runWindows_.window->showDescription();
    return true;
}

// Returns true only for a calculation that ran to its end. cannotGoOn_ marks a missing run file,
// an overlong library path or a library that did not load; an interrupted run returns false
// without it.
bool PartWorker::VypocetCasti()
{
    // Cleared first, so that UlozVysl cannot store an earlier result after a failure here.
    completed_ = false;
    cannotGoOn_ = false;
    timeText_.clear();
    // Tested separately because NactiRunSoubor returns the same false for every kind of failure.
    if (!QFileInfo::exists(runFilePath()))
        cannotGoOn_ = true;
    // Sets dFile_, libraryPath_ and steps_, on which everything below depends.
    if (!NactiRunSoubor())
        return false;
    ProjectData& p = Project();

    // Results of an earlier run of this part must not survive a failed one.
    QFile::remove(dividedrun::PathIn(vFileName()));
    QFile::remove(dividedrun::PathIn(dFile_));

    if (libraryPath_.size() > MaxDelkaDLL) {
        ShowError(TextCisF(402, {QString::number(libraryPath_.size()), QString::number(MaxDelkaDLL)}));
        cannotGoOn_ = true;
        return false;
    }
    DynLib::LoadError error = DynLib::LoadError::None;
    // Held through the calculation: the engine's own loading then finds the library in
    // memory instead of loading and initialising it a second time.
    const DynLib::ModelLibrary probe = DynLib::LoadFx(libraryPath_, error);
    if (error != DynLib::LoadError::None) {
        ShowError(error == DynLib::LoadError::LibraryNotLoaded ? FormatS(TextCisDV(12), {libraryPath_}) : TextCisDV(13));
        ShowError(TextCisDV(14));
        cannotGoOn_ = true;
        return false;
    }

    p.Preruseni = false;
    p.HodnotaPoruchy = 0;
    p.PoleVysl.clear();
    p.MyNazevDLL = libraryPath_;
    // Points into the same tables, so MyNazevDLL must hold the path for as long as the pointer is
    // used.
    p.NazevDLL = &p.MyNazevDLL;
    // The worker gathers the probability of failure for every part.
    p.TypHistVysPurDis = false;
    p.SkutPocSim = steps_.nonZero;
    RunOptions& o = runWindows_.options;
    o.libraryMode = true;
    o.object = CalcObject::Model;
    o.failureDuringRun = true;
    runWindows_.SetFileCell(1, 3, totalText());
    RunGlobals().progressHeader = modelText_;
    runWindows_.completedSteps.clear();
    // Must exist before the engine is called; its destructor puts the shared settings back on each
    // way out.
    const WorkerPacing pacing;
    const bool done = CommitResult(ResModelPart(p.PoleHist, p.CelRowM, 0, p.CelRowP, params_.first, params_.last));
    // Preruseni was cleared above, so a true value here was set during this run. Partial results
    // then stay unsaved because completed_ is still false.
    if (!done || p.Preruseni)
        return false;
    // The elapsed time and the completed steps as the window's grids show them.
    timeText_ = DobaTime(RunGlobals().elapsedMs) + QStringLiteral(" ( ") + TextCisDV(24) + runWindows_.completedSteps +
                QStringLiteral(" )");
    completed_ = true;
    return true;
}

// Copies the tables, which count from 1, into vectors that count from 0. Success clears
// completed_, so a result is written once and a second call returns false; after a write error it
// stays set and the call can be repeated.
bool PartWorker::UlozVysl()
{
    if (!completed_)
        return false;
    const ProjectData& p = Project();
    dividedrun::PartResult r;
    r.timeText = timeText_;
    r.zone1 = p.Kvantil_od_1;
    r.pf = RunGlobals().pf0;
    for (int m = 1; m <= p.CelRowM; ++m) {
        dividedrun::PartDescription::Para para{};
        for (int e = 1; e <= 7; ++e)
            para[std::size_t(e - 1)] = p.PoleParaVysl[m][e];
        r.para.push_back(para);
        // The number of classes comes from each row's own parameters, so the vectors may differ in
        // length.
        const int c = PocetTrid(p.PoleParaVysl[m]);
        std::vector<double> classes(std::size_t(c), 0.0);
        for (int k = 1; k <= c; ++k)
            classes[std::size_t(k - 1)] = p.PoleVysl[m][k];
        r.classes.push_back(std::move(classes));
    }
    try {
        dividedrun::WritePartResult(dividedrun::PathIn(vFileName()), dividedrun::PathIn(dFile_), r);
    } catch (const EStreamError& e) {
        // A V-file without its D-file would look like a part still running: remove it.
        QFile::remove(dividedrun::PathIn(vFileName()));
        ShowError(e.Message());
        return false;
    }
    completed_ = false;
    return true;
}

// Returns 0 only when the calculation and the saving both succeed, otherwise 1. A write error gets
// no second message here, since UlozVysl has already shown it.
int PartWorker::RunAutomatic()
{
    if (!VypocetCasti()) {
        ShowError(WorkerCzech() ? QStringLiteral("Výpočet části %1 nebyl dokončen: výsledky se neukládají.").arg(params_.part)
                                : QStringLiteral("The calculation of part %1 did not complete: no result file is written.")
                                      .arg(params_.part));
        return 1;
    }
    return UlozVysl() ? 0 : 1;
}

}  // namespace ormetadv
