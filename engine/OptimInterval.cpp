// The interval optimisation: per variable, the smallest class count at which the
// probability of failure of the last model stays within Epsilon of the first one found,
// with every other variable reduced to 4 classes; its protocol and its early ends.
#include "core/Catalogue.h"
#include "core/TableMaintenance.h"
#include "core/ChartBuffer.h"
#include "core/Journal.h"
#include "core/ProjectData.h"
#include "engine/RunSeams.h"
#include "engine/OptimShared.h"
#include "engine/OptimWindow.h"
#include "engine/Optimisation.h"
#include "engine/OptimisationDisplay.h"
#include "engine/Redivision.h"
#include "engine/RunChecks.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/text/Format.h"

#include <cmath>
#include <cstdlib>

using namespace optim;

namespace {

void ShowElapsed()
{
    OptimWindow().LBDobaVyp = ElapsedText();
}

// The protocol's text of a probability of failure and of the ratio to the reference.
QString ProbabilityText(double P)
{
    // Sixteen decimals leave few digits for a tiny value: 3.2e-15 would show as
    // 0.0000000000000032. Below 1e-13 the exponent form keeps the precision.
    return P < 1e-13 ? FloatToStrF(P, ffExponent, 18, 4) : FloatToStrF(P, ffFixed, 18, 16);
}

// The interval optimisation stopped at a probability of failure of 0: propose a failure
// value D = 5 per cent into a fresh range and offer to go on.
void StopWithProposal()
{
    ProjectData& p = Project();
    OptimWindowState& w = OptimWindow();
    OptZjistiMeze();
    w.EdMinP = OptNumberText(p.MinVys);
    w.EdMaxP = OptNumberText(p.MaxVys);
    w.EdDP = QStringLiteral("5");
    p.DVys = 5;
    p.HodnotaPoruchy = FailureValueOfD(p.MinVys, p.MaxVys, p.DVys);
    w.EdPosudekP = OptNumberText(p.HodnotaPoruchy);
    AddProtocol(QString());
    AddProtocol(TextCis(254), kRed);
    AddProtocol(QString());
    AddProtocol(TextCis(255));
    ScrollProtocol(4);
    Podtrhni();
    w.form25Visible = true;
    OptimisationDisplay().ShowContinuation();
    // Needed because the run stops in mid-search, with the other variables at 4 classes and the
    // tested one perhaps reduced; Zakonc puts the saved histograms back and enables the commands.
    Zakonc();
}

}  // namespace

void Podtrhni()
{
    AddProtocol(QString(74, QLatin1Char('-')));
    ScrollProtocol(1);
}

void ListBoxNadpis()
{
    OptimWindowState& w = OptimWindow();
    w.protocol.clear();
    w.topIndex = 0;
    AddProtocol(TextCis(241), kRed);
    const double now = Now();
    AddProtocol(QString(20, QLatin1Char(' ')) + DateToStr(now) + QStringLiteral(" (") + TimeToStr(now) + QLatin1Char(')'),
                kGreen);
    AddProtocol(QString());
    auto optional = [](int text, const QString& value) {
        if (!value.isEmpty())
            AddProtocol(TextCis(text) + value, kGreen);
    };
    optional(242, w.Nazev);
    optional(243, RunMainWindow().FileCell(1, 0));
    optional(244, RunMainWindow().FileCell(1, 1));
    AddProtocol(TextCis(246) + QString::number(w.SpEdMinIntTestH), kGreen);
    AddProtocol(TextCis(247) + QString::number(w.SpEdVysledku), kGreen);
    AddProtocol(TextCis(248) + w.EdEpsilon, kGreen);
    // At most 9 lines stand in the list here, so 12 runs past the end and ScrollProtocol stops at
    // the last line, whichever optional lines were written.
    ScrollProtocol(12);
    Podtrhni();
    // Tells ZonovOptimClick that a heading stands already, so a zonal run after an interval run
    // adds to the same protocol. Zakonc sets the flag again, and the next zonal run then starts a
    // fresh list.
    Project().BolTSK = false;
}

// The end shared by runs broken off early, here, in the zonal optimisation and in RunOptClick. The
// saved copies must hold the histograms wanted back, since RestoreAll overwrites the working ones
// with them.
void Zakonc()
{
    ProjectData& p = Project();
    p.BOptimalizace = false;
    p.BolTSK = true;
    RestoreAll();
    SetOptimEnabled(OptimCommand::BBZavri, true);
    SetOptimEnabled(OptimCommand::RunOpt, true);
    SetOptimEnabled(OptimCommand::IntervOptim, true);
    SetOptimEnabled(OptimCommand::BPrerus, false);
    // IntervOptimClick does not clear this request when it starts, so one left set here would end
    // the next run after its first calculation.
    p.PrerusIntOpt = false;
    SetOptimEnabled(OptimCommand::ZonovOptim, ZonalAllowed());
    OptimisationDisplay().HideClock();
}

// Takes each variable in turn from its saved class count, recalculates with changing counts while
// the others stay at 4 classes, and steers the step by the ratio of the first probability to the
// present one. The proposals go to column 3 of the table; RunOptClick reads them there and does
// the reduction for the real RUN.
void IntervOptimClick()
{
    ProjectData& p = Project();
    OptimWindowState& w = OptimWindow();
    p.BolFS = false;
    UlozJournal(QStringLiteral("Optimalizace    : spuštění OPTi"));
    // Text that is no number leaves the earlier failure value in force.
    if (const std::optional<double> h = ReadPlainNumber(w.EdPosudek))
        p.HodnotaPoruchy = *h;
    if (w.form17Visible) {
        w.form17Visible = false;
        OptimisationDisplay().CloseFailureChart();
    }
    w.EdOPTz.clear();

    p.BOptimalizace = true;
    p.BOptimalizaceZonova = false;
    p.KonTskOpt = w.ChB_KonTsk;
    p.ChybaOptim = false;
    p.BylaOptim = 0;
    // This window's stop button is enabled only with the detailed protocol; without it the clock
    // window is shown, which has a stop button of its own.
    SetOptimEnabled(OptimCommand::BPrerus, p.KonTskOpt);
    for (OptimCommand c : {OptimCommand::ZonovOptim, OptimCommand::BBZavri, OptimCommand::IntervOptim, OptimCommand::RunOpt})
        SetOptimEnabled(c, false);

    w.Epsilon = ReadPlainNumber(w.EdEpsilon).value_or(w.Epsilon);
    const int nMin = w.SpEdMinIntTestH;
    p.MaxNVysl = w.SpEdVysledku;
    const int variables = std::clamp(p.CelRowP, 0, 11);
    for (int r = 1; r <= variables; ++r)
        w.cell(3, r).clear();
    w.visible = true;

    // The copies must be taken before the first Redivide, which rebuilds each row from them.
    p.PoleHistZal = p.PoleHist;
    p.PoleParaZal = p.PolePara;
    VymazPoleIndikaci();
    for (int i = 1; i <= variables; ++i)
        Redivide(i, 4);

    MarkStart();
    w.LBDobaVyp.clear();
    ListBoxNadpis();
    AddProtocol(TextCis(249), kRed);
    Podtrhni();
    if (!p.KonTskOpt)
        OptimisationDisplay().ShowClock();

    int proposals[12] = {};
    for (int i = 1; i <= variables; ++i) {
        const QString name = p.PoleProm[i][1];
        if (p.KonTskOpt) {
            AddProtocol(QStringLiteral("     ( ") + QString::number(i) + TextCis(253) + name, kGreen);
            AddProtocol(QString());
            ScrollProtocol(2);
        } else {
            OptimisationDisplay().SetClockLabel(w.cell(1, i));
        }
        // The tested variable starts at its full saved count, so the reference probability below
        // comes from its unreduced histogram.
        p.PoleHist[i] = p.PoleHistZal[i];
        p.PolePara[i] = p.PoleParaZal[i];

        int k = 0;
        int N = TableCount(2, i);
        int l = 0;
        double K0 = 0;
        bool haveK0 = false;
        bool proceed = true;
        int R = N;
        // R is the step by which N shrinks and S the lowest count still worth calculating. With
        // nMin 32 and 256 classes the difference is -224, so S starts at 4.
        int S = std::max(nMin - R, 4);
        for (;;) {
            Vypocet();
            ShowElapsed();
            if (!p.KonTskOpt)
                OptimisationDisplay().SetClockLabel(name + QStringLiteral(" / ") + QString::number(N));
            RunMainWindow().SetEnabled(EngineControl::MainWindow, false);
            // A calculation with the other variables at 4 classes may end before the RUN
            // services the message loop even once, so the stop buttons are looked at here too.
            OptimisationDisplay().StateChanged();
            RunProgressWindows().ProcessMessages();
            if (p.ChybaOptim || p.PrerusIntOpt) {
                // Either stop button (this window's or the clock window's) empties the proposals.
                if (p.PrerusIntOpt)
                    for (int r = 1; r <= variables; ++r)
                        w.cell(3, r).clear();
                Zakonc();
                return;
            }
            p.AktRowM = p.CelRowM;
            // A failure value fixed at 0 (reliability margin) has no estimated range to lie in.
            if (k == 0 && !w.EdPosudekReadOnly && (p.HodnotaPoruchy < p.MinVys || p.HodnotaPoruchy > p.MaxVys)) {
                CatalogueMessage(3, TextCisF(239, {w.EdPosudek}), 1);
                Zakonc();
                return;
            }
            // Slot 257 of PoleOpt holds the number of calculations, so the results themselves must
            // stop at 256.
            k = std::min(k + 1, 256);
            PripravGrafMod(p.PoleVysl, p.PoleParaVysl, p.AktRowM);
            const double P = OptimisationDisplay().PosudekVysledku(w.CheBoPorZleva);
            p.PoleOpt[i][k] = P;
            p.PoleOpt[i][257] = k;
            p.PoleOptInt[i][k] = p.PolePara[i][1];
            // The reference is taken anew for each variable and then kept, so small drifts from
            // one step to the next cannot add up unnoticed.
            if (!haveK0 && P > 0) {
                K0 = P;
                haveK0 = true;
            }
            // Has to come before the ratio, which divides by P.
            if (P == 0) {
                StopWithProposal();
                return;
            }
            ++l;
            const double ratio = std::fabs(K0 / P);
            // A ratio outside the band halves the step and turns it negative, so N grows again:
            // after the step of 127 from 254 to 127, R becomes -63 and N 190. A step that halves
            // to 0 ends the search.
            if ((1 - w.Epsilon) > ratio || ratio > (1 + w.Epsilon)) {
                R = -(std::abs(R) / 2);
                if (R == 0) {
                    if (p.KonTskOpt && proceed) {
                        AddProtocol(QString(30, QLatin1Char(' ')) + QStringLiteral("*   *   *   *   *"));
                        ScrollProtocol(1);
                    }
                    proceed = false;
                }
            } else if (l < 3) {
                // The first two passes inside the band move by a single class: from 256 to 255 and
                // 254.
                R = 1;
            } else if (l == 3) {
                // The third pass jumps to about half the count, here from 254 to 127.
                R = N / 2;
            } else {
                // Later passes inside the band halve the step and go on downwards: steps of 63 and
                // 31 lead from 127 to 64 and 33.
                R = std::abs(R) / 2;
                if (R == 0)
                    proceed = false;
                else
                    S = nMin - R;
            }
            // With nMin 32 and a step of 15 the floor is 17, so 33 - 15 = 18 is still calculated.
            // The next step of 7 raises the floor to 25, and 18 - 7 = 11 ends the search.
            S = std::max(S, 4);
            if (!proceed)
                break;
            if (p.KonTskOpt) {
                QString line = QStringLiteral("  N : ");
                for (int j = 1; j <= variables; ++j) {
                    const QString count = QString::number(PocetTrid(p.PolePara[j]));
                    line += (j == i ? RightAlign(count, 3) : count) + QStringLiteral(" / ");
                }
                line += TextCis(256) + ProbabilityText(P) + TextCis(257) + FloatToStrF(ratio, ffFixed, 18, 10);
                AddProtocol(line);
                ScrollProtocol(1);
            }
            N -= R;
            if (N < S || k >= 256)
                break;
            Redivide(i, N);
        }
        // The next variable is tested against this one at 4 classes, like all the others.
        Redivide(i, 4);
        // Takes the count of the calculation before the last: after 256, 255, 254, 127, 64, 33 and
        // 18 that is 33. After a single calculation it is that one's own count.
        const int pos = k - 1 > 0 ? k - 1 : 1;
        int Nopt = int(std::nearbyint(p.PoleOptInt[i][pos]));
        // A result below nMin is lifted to it, but only for a variable that had more classes than
        // nMin; one saved with 20 classes keeps its smaller result when nMin is 32.
        if (nMin < p.PoleParaZal[i][1] && Nopt < nMin)
            Nopt = nMin;
        proposals[i] = Nopt;
        w.cell(3, i) = QString::number(Nopt);
        if (p.KonTskOpt)
            Podtrhni();
    }

    ShowElapsed();
    AddProtocol(TextCis(258), kGreen);
    AddProtocol(QString());
    for (int i = 1; i <= variables; ++i)
        AddProtocol(QStringLiteral("  ( ") + QString::number(i) + QStringLiteral(" )     ") +
                        RightAlign(w.cell(2, i), 3) + QString(7, QLatin1Char(' ')) + RightAlign(w.cell(3, i), 3) +
                        QString(7, QLatin1Char(' ')) + p.PoleProm[i][1],
                    kGreen);
    AddProtocol(QString());
    AddProtocol(TextCis(259) + w.LBDobaVyp, kGreen);
    ScrollProtocol(variables + 4);
    Podtrhni();
    if (!p.KonTskOpt) {
        OptimisationDisplay().SetClockLabel(w.LBDobaVyp);
        OptimisationDisplay().HideClock();
    }

    for (int i = 1; i <= variables; ++i)
        ZmenaUsekuInOpt(i, proposals[i], p.PoleHist, p.PoleHistZal, p.PolePara, p.PoleParaZal);
    p.VyslHist = false;
    RestoreAll();

    p.BOptimalizace = false;
    SetOptimEnabled(OptimCommand::BPrerus, false);
    SetOptimEnabled(OptimCommand::BBZavri, true);
    // RunOptClick reduces the histograms for the values 2 and 12; the text set next is the mark by
    // which KontrolaEditu and EdEpsilonChange recognise interval proposals.
    p.BylaOptim = 2;
    w.EdOPTz = QStringLiteral("OPT_Int, ");
    SetOptimEnabled(OptimCommand::RunOpt, true);
    SetOptimEnabled(OptimCommand::IntervOptim, true);
    SetOptimEnabled(OptimCommand::ZonovOptim, ZonalAllowed());
}
