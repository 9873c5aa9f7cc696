// The zonal optimisation: per variable, the exceedance count of the last model at the
// lower edge of each class against 3 points of every other variable, turned into zones
// (1 failure always, 2 sometimes, 3 never); its protocol and run-length summary.
#include "core/Catalogue.h"
#include "core/Journal.h"
#include "core/ProjectData.h"
#include "engine/RunSeams.h"
#include "engine/OptimShared.h"
#include "engine/OptimWindow.h"
#include "engine/Optimisation.h"
#include "engine/OptimisationDisplay.h"
#include "engine/RunChecks.h"
#include "platform/tarvolib/Tarvolib.h"

#include <cmath>

using namespace optim;

namespace {

const QString kZonalMark = QStringLiteral("   OPT_Zón");

// The end after a failed calculation. Zakonc brings back the histograms, which the pass left
// reduced; the zonal flag and testedVariable are cleared here because Zakonc does not touch them.
void EarlyEnd()
{
    ProjectData& p = Project();
    Zakonc();
    p.PrerusIntOpt = false;
    p.BOptimalizace = false;
    p.BOptimalizaceZonova = false;
    OptimWindow().testedVariable = 0;
    SetOptimEnabled(OptimCommand::BPrerus, false);
    SetOptimEnabled(OptimCommand::RunOpt, true);
    SetOptimEnabled(OptimCommand::BBZavri, true);
    SetOptimEnabled(OptimCommand::IntervOptim, true);
    SetOptimEnabled(OptimCommand::ZonovOptim, ZonalAllowed());
    OptimisationDisplay().HideClock();
}

// The listing of variable s's classes, equal neighbours compressed.
void ClassListing(int s, std::int64_t P, int W)
{
    ProjectData& p = Project();
    // The sample's 13 characters plus W less 2 give W + 11 besides the text, exactly the length of
    // the heading line below for a variable number of one digit.
    const QString stars(QString(QStringLiteral("     (    )  ") + TextCis(268)).size() + W - 2, QLatin1Char('*'));
    auto podtrhniZO = [&] {
        AddProtocol(stars, kGreen);
        ScrollProtocol(1);
    };
    podtrhniZO();
    AddProtocol(QStringLiteral("* ( ") + QString::number(s) + QStringLiteral(" )  ") + TextCis(268) +
                    p.PoleProm[s][1].leftJustified(W + 1, QLatin1Char(' ')) + QLatin1Char('*'),
                kGreen);
    ScrollProtocol(1);
    podtrhniZO();
    AddProtocol(QStringLiteral(" "));
    ScrollProtocol(1);

    // In zone 2 both counts lie between 1 and P - 1, so the digits of P - 1 are enough to line
    // them up; for P = 27 that is 2.
    const int width = std::max<int>(1, QString::number(std::max<std::int64_t>(P - 1, 0)).size());
    const int count = std::clamp(PocetTrid(p.PolePara[s]), 0, MaxTridy);
    auto classText = [&](int i) {
        const std::int64_t a = p.PolePluMin[s][i];
        const int zone = p.PoleInd[s][i];
        QString t = QString::number(zone) + QStringLiteral(" ...... ") + RightAlign(QString::number(a), width);
        if (zone == 2)
            t += QStringLiteral(" (+)") + QStringLiteral("  ") + RightAlign(QString::number(P - a), width) +
                 QStringLiteral(" (-)");
        return t;
    };
    auto line = [&](int i, const QString& t) {
        AddProtocol(QLatin1Char('[') + RightAlign(QString::number(i), 3) + QLatin1Char(']') + TextCis(269) + t);
        ScrollProtocol(1);
    };
    QString previous;
    int lastWritten = 0;
    for (int i = 1; i <= count; ++i) {
        const QString t = classText(i);
        // Repeats are skipped, but the last class is written in any case. When classes 1 to 5 are
        // alike and 6 differs in a longer list, the lines are 1, a broken bar for the gap, 5 and
        // 6. No class text is empty, so class 1 always gets its line.
        if (t == previous && i != count)
            continue;
        if (i - lastWritten > 1) {
            if (i - lastWritten > 2) {
                AddProtocol(QString(W, QLatin1Char(' ')) + QStringLiteral("    ") + QChar(0x00A6));
                ScrollProtocol(1);
            }
            if (i != count)
                line(i - 1, previous);
        }
        line(i, t);
        previous = t;
        lastWritten = i;
    }
    AddProtocol(QStringLiteral(" "));
    ScrollProtocol(1);
}

}  // namespace

// Sums up the first n zones as runs: 1 1 2 3 3 3 becomes "(1) *   2, (2) *   1, (3) *   3". With n
// of 0 the text is empty.
QString ZoneRuns(int s, int n)
{
    const ProjectData& p = Project();
    n = std::clamp(n, 0, MaxTridy);
    QStringList runs;
    int i = 1;
    while (i <= n) {
        const int zone = p.PoleInd[s][i];
        int j = i;
        while (j + 1 <= n && p.PoleInd[s][j + 1] == zone)
            ++j;
        runs << QLatin1Char('(') + QString::number(zone) + QStringLiteral(") * ") + RightAlign(QString::number(j - i + 1), 3);
        i = j + 1;
    }
    return runs.join(QStringLiteral(", "));
}

// Works from the last variable back to the first: a class of zone 1 costs one step, a class of
// zone 2 all the steps of the variables after it, and zone 3 none. With 2 and 3 such classes in
// variable 1 and 4 and 5 in variable 2, the steps are 1 * 5 + 4 = 9 and then 9 * 3 + 2 = 29.
std::int64_t ZoneStepCount(int v)
{
    const ProjectData& p = Project();
    std::int64_t steps = 1;
    for (int r = std::clamp(v, 0, 11); r >= 1; --r)
        steps = steps * p.PoleOpt123[r][2] + p.PoleOpt123[r][1];
    return steps;
}

// For each variable, reduces the others to 3 classes, has the calculation count the outcomes per
// class and turns the counts into zones. The zones stay in PoleInd and their totals in PoleOpt123,
// where RunOptClick finds them.
void ZonovOptimClick()
{
    ProjectData& p = Project();
    OptimWindowState& w = OptimWindow();
    const int mark = w.EdOPTz.indexOf(kZonalMark);
    // Cuts off the mark of an earlier zonal run so that it does not appear twice. The interval
    // mark before it must stay, since KontrolaEditu looks for it.
    if (mark >= 0)
        w.EdOPTz.truncate(mark);
    const RunOptions opt = RunMainWindow().Options();
    p.BolFS = opt.assessAsRfEnabled && w.TrendOpt1;
    UlozJournal(QStringLiteral("Optimalizace    : spuštění OPTz"));
    p.HodnotaPoruchy = 0;
    if (w.form17Visible) {
        w.form17Visible = false;
        OptimisationDisplay().CloseFailureChart();
    }
    const int variables = std::clamp(p.CelRowP, 0, 11);
    // The loops over classes stop at MaxTridy, so a longer histogram would be judged only in part;
    // it is refused before the run starts.
    for (int s = 1; s <= variables; ++s)
        if (p.PolePara[s][1] > MaxTridy) {
            CatalogueMessage(2, TextCis(264) + QStringLiteral("1024"), 2);
            return;
        }
    if (KontrolaEditu())
        return;

    p.BOptimalizace = true;
    p.BOptimalizaceZonova = true;
    p.KonTskOpt = w.ChB_KonTsk;
    p.ChybaOptim = false;
    SetOptimEnabled(OptimCommand::BPrerus, p.KonTskOpt);
    for (OptimCommand c : {OptimCommand::ZonovOptim, OptimCommand::BBZavri, OptimCommand::RunOpt, OptimCommand::IntervOptim})
        SetOptimEnabled(c, false);
    p.MaxNVysl = w.SpEdVysledku;

    // Three points for each of the other variables: 4 variables give 3 * 3 * 3 = 27 combinations
    // per class, a single variable gives 1.
    std::int64_t P = 1;
    for (int s = 2; s <= variables; ++s)
        P *= 3;
    // All 11 rows are cleared, so nothing remains from an earlier run with more variables.
    for (int s = 1; s <= 11; ++s) {
        p.PoleInd[s].clear();
        p.PolePluMin[s].clear();
        p.PoleOpt123[s][1] = p.PoleOpt123[s][2] = 0;
    }
    MarkStart();
    w.LBDobaVyp.clear();
    if (!p.KonTskOpt)
        OptimisationDisplay().ShowClock();
    // An interval run leaves the flag false, and its protocol is then continued instead of being
    // emptied.
    if (p.BolTSK)
        ListBoxNadpis();
    AddProtocol(TextCis(267), kRed);
    int W = 0;
    for (int s = 1; s <= variables; ++s)
        W = std::max(W, int(p.PoleProm[s][1].size()));
    ScrollProtocol(1);
    Podtrhni();
    AddProtocol(QStringLiteral(" "));
    ScrollProtocol(1);

    for (int s = 1; s <= variables; ++s) {
        if (!p.KonTskOpt)
            OptimisationDisplay().SetClockLabel(w.cell(1, s));
        // Each pass starts with whole histograms, because the one before ended with RestoreAll.
        // Saving after the Redivide calls would lose the full ones.
        p.PoleHistZal = p.PoleHist;
        p.PoleParaZal = p.PolePara;
        for (int r = 1; r <= variables; ++r)
            if (r != s)
                Redivide(r, 3);
        // The zones must belong to the classes of the later RUN, so the tested variable takes its
        // proposed count if it has one.
        const int proposal = TableCount(3, s);
        if (proposal > 1)
            Redivide(s, proposal);
        // Set only around the calculation, so calculations outside this loop do not count for a
        // variable.
        w.testedVariable = s;
        Vypocet();
        w.testedVariable = 0;
        if (p.ChybaOptim) {
            EarlyEnd();
            return;
        }
        w.LBDobaVyp = ElapsedText();
        // This is the saved count and may exceed a smaller proposal; the summary below and
        // RunOptClick read only as many classes as the table states.
        const int n = std::clamp(int(std::nearbyint(p.PoleParaZal[s][1])), 0, MaxTridy);
        for (int c = 1; c <= n; ++c) {
            const std::int64_t a = p.PolePluMin[s][c];
            // With P = 27, a count of 27 gives zone 3, 0 gives zone 1, and any count between, such
            // as 5, gives zone 2.
            p.PoleInd[s][c] = a == P ? 3 : a == 0 ? 1 : 2;
        }
        if (p.KonTskOpt)
            ClassListing(s, P, W);
        // Brings the other variables back from 3 classes before the next pass saves its copies.
        RestoreAll();
        OptimisationDisplay().StateChanged();
    }

    // The same choice of column as in RunOptClick, so the totals counted here fit the classes that
    // the RUN goes through.
    const int k = w.cell(3, 1).isEmpty() ? 2 : 3;
    int counts[12] = {};
    for (int s = 1; s <= variables; ++s) {
        const int n = std::clamp(TableCount(k, s), 0, MaxTridy);
        counts[s] = n;
        // Zone 3 is left out of the totals because it adds no steps in ZoneStepCount.
        for (int c = 1; c <= n; ++c) {
            if (p.PoleInd[s][c] == 1)
                ++p.PoleOpt123[s][1];
            else if (p.PoleInd[s][c] == 2)
                ++p.PoleOpt123[s][2];
        }
    }
    if (p.KonTskOpt) {
        Podtrhni();
        AddProtocol(QString());
    }
    AddProtocol(TextCis(270), kGreen);
    AddProtocol(QString());
    for (int s = 1; s <= variables; ++s)
        AddProtocol(QStringLiteral("  [ ") + RightAlign(QString::number(counts[s]), 3) + QStringLiteral(" ]  ") +
                        p.PoleProm[s][1].leftJustified(W + 2, QLatin1Char(' ')) + QStringLiteral("    ") +
                        ZoneRuns(s, counts[s]),
                    kGreen);
    AddProtocol(QString());
    // More than the lines just added; ScrollProtocol stops at the last one.
    ScrollProtocol(2 * variables + 4);
    // Read once, so the protocol and the window show the same time.
    const QString elapsed = ElapsedText();
    AddProtocol(TextCis(271), kGreen);
    AddProtocol(QString());
    AddProtocol(TextCis(272), kRed);
    AddProtocol(TextCis(273), 1297602);
    AddProtocol(TextCis(274), 16711680);
    AddProtocol(QString());
    AddProtocol(TextCis(275) + QStringLiteral("   ") + elapsed, kGreen);
    ScrollProtocol(8);
    // With the trend option on, the protocol says whether the trend took effect: text 276 when
    // BolFS holds, otherwise 277 with a second line chosen by the state of the assessment option.
    if (w.TrendOpt1) {
        Podtrhni();
        if (p.BolFS) {
            AddProtocol(TextCis(276), kGreen);
            ScrollProtocol(1);
        } else {
            AddProtocol(TextCis(277), kGreen);
            AddProtocol(TextCis(opt.assessAsRfEnabled ? 278 : 279), kGreen);
            ScrollProtocol(2);
        }
        Podtrhni();
    }
    w.LBDobaVyp = elapsed;
    p.VyslHist = false;
    OptimisationDisplay().HideClock();
    p.BOptimalizace = false;
    p.BOptimalizaceZonova = false;
    SetOptimEnabled(OptimCommand::BPrerus, false);
    SetOptimEnabled(OptimCommand::BBZavri, true);
    SetOptimEnabled(OptimCommand::RunOpt, true);
    SetOptimEnabled(OptimCommand::IntervOptim, true);
    SetOptimEnabled(OptimCommand::ZonovOptim, ZonalAllowed());
    p.BylaOptim += 10;
    w.EdOPTz += kZonalMark;
}
