/*
 * Computes the histogram of a function of one or two variables given as histograms. RunFunSpoClick
 * starts VypocetFS, which fetches the input histograms, probes the function for a first result
 * range and lays out the classes. ResModelFS then evaluates the function for each pair of
 * non-empty classes and adds the product of their probabilities to the class of the value,
 * widening the layout when a value falls outside. The loop runs on the calling thread or in chunks
 * that are added up in order. The result travels in an FsResult and reaches the project tables
 * only through CommitFsResult, after scaling and trimming.
 */
#include "engine/ReliabilityFunction.h"
#include "core/ChartBuffer.h"

#include "core/Catalogue.h"
#include "core/Journal.h"
#include "core/TableMaintenance.h"
#include "engine/CompiledFormula.h"
#include "engine/RunEvaluator.h"
#include "engine/RunSeams.h"
#include "engine/Kalkulacka.h"
#include "engine/ModelTable.h"
#include "engine/Redivision.h"
#include "engine/RunPool.h"
#include "engine/RunProgress.h"
#include "engine/RunState.h"
#include "engine/RunWidening.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

namespace {

// Class counts are stored as doubles in element 1 of the parameters. Halves go to the even
// neighbour under the default rounding mode: 2.5 gives 2, 3.5 gives 4.
int Nearest(double x) { return int(std::nearbyint(x)); }


QString FunctionName() { return RunMainWindow().FsGridCell(1, 1); }
QString FunctionExpression() { return RunMainWindow().FsGridCell(1, 2); }

// Copies a variable row's histogram into the trimming table, trims its empty edge
// classes and copies it back.
void TrimFsRow(int r)
{
    ProjectData& p = Project();
    // Row r of the trimming tables is only borrowed, and what it held before is lost.
    p.PoleVyslZal[r] = p.PoleHistFS[r];
    p.PoleParaVyslZal[r] = p.PoleParaFS[r];
    OrezHistMod(p.PoleVyslZal, p.PoleParaVyslZal, r);
    p.PoleHistFS[r] = p.PoleVyslZal[r];
    p.PoleParaFS[r] = p.PoleParaVyslZal[r];
}

// The evaluator's value of the function at PoleE[1], PoleE[2].
class FsEvaluator {
public:
    FsEvaluator()
    {
        const ProjectData& p = Project();
        // Formula and names are bound once here, so PoleFormuli[1] and PoleS must be filled before
        // an evaluator is built. The values are read from PoleE at each call of evaluate().
        formula_ = Kalkulacka::CompiledFormula(p.PoleFormuli[1], std::span<const QString>(p.PoleS.data(), MaxVelicin));
        // Every report of the evaluator is shown and journalled, at each point it arises.
        state_.onReport = ShowEvaluatorReport;
    }
    double evaluate()
    {
        // Only the fault is cleared per evaluation. The error count runs on over the evaluator's
        // life, and ZjistiMezeFS relies on that.
        state_.fault = Kalkulacka::Fault::None;
        return formula_.evaluate(std::span<const double>(Project().PoleE.data(), MaxVelicin), state_);
    }
    int errors() const { return state_.BylaKalkChyba; }
    Kalkulacka::Fault fault() const { return state_.fault; }

private:
    Kalkulacka::CompiledFormula formula_;
    Kalkulacka::State state_;
};

// The error message of a floating-point fault of the function, shown; returns its text.
QString ReportFsFaultText(int text)
{
    const QString s = QStringLiteral("        Error in FS : \r\n\r\n       ") + TextCis(text);
    DefMessageDlg(TextCis(3), s, 1, Dialogs::mbOK, 1);
    return s;
}

// A value that is not finite without a fault is "any other floating-point fault".
QString ReportFsFault(Kalkulacka::Fault fault)
{
    return ReportFsFaultText(fault != Kalkulacka::Fault::None ? Kalkulacka::faultTextNumber(fault) : 129);
}

// The three probe points of one histogram: lower edge of class 1, upper edge of the last
// class, and 0 when it lies inside, else the centre.
double ProbePoint(const tPolePP& P, int which)
{
    // For first and last class values 2 and 10 with width 1 the points are 1.5, 10.5 and 6. For -2
    // and 10 the third point is 0. A bound that is itself 0 does not count as inside, so 0 and 10
    // give the centre 5.
    switch (which) {
    case 1: return P[2] - P[5] / 2;
    case 2: return P[3] + P[5] / 2;
    default: return (P[2] < 0 && 0 < P[3]) ? 0.0 : (P[2] + P[3]) / 2;
    }
}

// The journal's table of the function's variables: name, class count and elements 2 to 6
// of each, within a frame as wide as its header.
void JournalFsVariables(int variables)
{
    const ProjectData& p = Project();
    const QString header = QStringLiteral(
        "| Jméno        Nint      Min           Max           Rozsah        Dint           Suma     |");
    const QString rule = QStringLiteral("     ") + QString(header.size(), QLatin1Char('-'));
    UlozJournal(p.StrZaklOkno + QStringLiteral("Run - Parametry proměnných"));
    WriteJournalLine(rule);
    WriteJournalLine(QStringLiteral("     ") + header);
    WriteJournalLine(rule);
    for (int v = 1; v <= variables; ++v) {
        QString s = StrNa10(p.PolePromFS[v][1]) + StrNa5(p.PoleParaFS[v][1]) + QLatin1Char(' ');
        for (int e = 2; e <= 6; ++e)
            s += StrNaCarku(p.PoleParaFS[v][e]) + QStringLiteral("  ");
        // The 3 stands for the characters the row adds itself: the bar and blank in front and the
        // closing bar. A row longer than the header gets no padding instead of a negative count.
        const qsizetype blanks = std::max<qsizetype>(0, header.size() - s.size() - 3);
        WriteJournalLine(QStringLiteral("     | ") + s + QString(blanks, QLatin1Char(' ')) + QLatin1Char('|'));
    }
    WriteJournalLine(rule);
    WriteJournalLine(QString());
}

// The journal's table of the result's layout before the calculation.
void JournalFsEstimate(const tPolePP& r)
{
    const QString header = QStringLiteral("| Nint        Min           Max        Rozsah        Dint        |");
    const QString rule = QStringLiteral("     ") + QString(header.size(), QLatin1Char('-'));
    UlozJournal(Project().StrZaklOkno + QStringLiteral("Run FS - Tabulka odhadů výsledkového histogramu"));
    WriteJournalLine(rule);
    WriteJournalLine(QStringLiteral("     ") + header);
    WriteJournalLine(rule);
    QString line = QStringLiteral("     | ") + QLatin1Char(' ') + FloatToStr(r[1]) + QStringLiteral("  ");
    for (int e = 2; e <= 5; ++e)
        line += StrNaCarku1(r[e]) + QStringLiteral("  ");
    WriteJournalLine(line + QStringLiteral(" |"));
    WriteJournalLine(rule);
}

}  // namespace

// Sees that each named variable of the function has a histogram, copying one from a model result
// or from a project variable of the same name. Returns true when at least one named row stays
// without, which makes VypocetFS stop; with no named row the counts are 0 and 0 and the answer is
// false.
bool KontrolaFS()
{
    ProjectData& p = Project();
    int named = 0;
    int withHistogram = 0;
    for (int r = 1; r <= std::clamp(p.CelRowFS, 0, MaxPromFS); ++r) {
        tRadekProm& row = p.PolePromFS[r];
        if (row[1].isEmpty())
            continue;
        ++named;
        // A row whose column 3 is filled keeps the histogram it has; it is not fetched again, even
        // if the model or variable it came from has changed since.
        if (!row[3].isEmpty()) {
            ++withHistogram;
            continue;
        }
        // The last model is not considered: its result comes through the RUN.
        int model = 0;
        // The loop does not break, so of several models with the same name the last one is taken.
        // With CelRowM = 4 rows 1 to 3 are searched.
        for (int m = 1; m <= std::clamp(p.CelRowM - 1, 0, MaxModelu); ++m)
            if (p.PoleModel[m][1] == row[1])
                model = m;
        if (model > 0) {
            const tPolePP& para = p.PoleParaVysl[model];
            row[2] = QStringLiteral("Histogram");
            row[3] = TextCis(119);
            // The texts are taken from the parameters before TrimFsRow, so they show the untrimmed
            // range and class count.
            row[4] = FloatToStr(para[2]);
            row[5] = FloatToStr(para[3]);
            row[6] = QString::number(Nearest(para[1]));
            row[8] = p.PoleModel[model][1] + QStringLiteral(" : ") + p.PoleModel[model][2];
            p.PoleHistFS[r] = p.PoleVysl[model];
            p.PoleParaFS[r] = para;
            p.PoleParaFS[r][7] = 0;
            TrimFsRow(r);
            RunMainWindow().FsVariableRowChanged(r);
            ++withHistogram;
            continue;
        }
        // Reached only when no model has the name: a model result takes precedence over a project
        // variable. Here too the last match counts.
        int variable = 0;
        for (int i = 1; i <= std::clamp(p.CelRowP, 0, MaxPromennych); ++i)
            if (p.PoleProm[i][1] == row[1])
                variable = i;
        if (variable > 0) {
            row[3] = TextCis(166);
            for (int c : {4, 5, 6, 8})
                row[c] = p.PoleProm[variable][c];
            p.PoleHistFS[r] = p.PoleHist[variable];
            p.PoleParaFS[r] = p.PolePara[variable];
            p.PoleParaFS[r][7] = 0;
            TrimFsRow(r);
            RunMainWindow().FsVariableRowChanged(r);
            ++withHistogram;
        }
    }
    return withHistogram != named;
}

// Estimates the range of the function from its values at 3 x 3 probe points and leaves it in
// elements 2 and 3 of PoleParaVyslFS. It is a first guess, since an extreme between the probe
// points is missed; the calculation widens the result when it meets such a value. Returns false
// when the evaluator reported anything or a fault stopped the search.
bool ZjistiMezeFS()
{
    ProjectData& p = Project();
    UlozJournal(Project().StrZaklOkno + QStringLiteral("ZjistiMezeFS"));
    FsEvaluator evaluator;
    bool result = true;
    bool first = true;
    for (int a = 1; a <= 3; ++a) {
        for (int b = 1; b <= 3; ++b) {
            // All nine pairs are evaluated even with one variable; E[2] then comes from row 2 of
            // the parameters, which matters only if the formula uses it.
            p.PoleE[1] = ProbePoint(p.PoleParaFS[1], a);
            p.PoleE[2] = ProbePoint(p.PoleParaFS[2], b);
            const double v = evaluator.evaluate();
            // A floating-point fault ends the search at this point, with its own message.
            if (evaluator.fault() != Kalkulacka::Fault::None) {
                ReportFsFault(evaluator.fault());
                p.BylaKalkChyba = evaluator.errors();
                return false;
            }
            // A report counts for every later point too: the counter is not reset here.
            if (evaluator.errors() > 0) {
                // After the first report the remaining points are still evaluated, so their
                // reports and faults come up too, but they no longer enter the range.
                result = false;
                continue;
            }
            // The first value sets both bounds. Starting from the cleared zeros would pull the
            // range to 0: values between 5 and 9 would yield a lower bound of 0.
            if (first) {
                p.PoleParaVyslFS[2] = v;
                p.PoleParaVyslFS[3] = v;
                first = false;
            } else {
                p.PoleParaVyslFS[3] = std::max(p.PoleParaVyslFS[3], v);
                p.PoleParaVyslFS[2] = std::min(p.PoleParaVyslFS[2], v);
            }
        }
    }
    p.BylaKalkChyba = evaluator.errors();
    return result;
}

// Re-divides a result row B with parameters PB into n classes whose first and last values are
// lower and upper, and writes it to A and PA. For lower 0, upper 10 and n = 11 the width is 1 and
// the range, counted edge to edge, is 11. One class only copies the row, since the width divides
// by n - 1. Workers pass journal as false.
void ZmenaUsekuFS(int n, double lower, double upper, tPoleP& A, const tPoleP& B, tPolePP& PA, const tPolePP& PB,
                  bool journal)
{
    if (n == 1) {
        PA = PB;
        A = B;
        return;
    }
    // Count, width and first value of the old row are read before PA is written, because both may
    // be the same object.
    const int m = std::clamp(Nearest(PB[1]), 0, MaxTridy);
    const double d = PB[5];
    const double oldFirst = PB[2];  // PA may be PB
    const double w = (upper - lower) / (n - 1);
    PA[1] = n;
    // The bounds are the values of the first and last class. Stored half a class outside
    // them, the value that asked for the widening would sit on the outer edge of the last
    // class, round past it and widen the result again at its next occurrence.
    PA[2] = lower;
    PA[3] = upper;
    PA[4] = (upper - lower) + w;
    PA[5] = w;
    if (journal && JournalOn()) {
        UlozJournal(Project().StrZaklOkno + QStringLiteral(" ZmenaUsekuFS (A->B): "));
        Oddelovac1();
        WriteJournalLine(QStringLiteral("     A: ( n=") + QString::number(m) + QStringLiteral("; min=") + StrNaCarku(PB[2]) +
                         QStringLiteral("; max=") + StrNaCarku(PB[3]) + QStringLiteral("; rozsah=") + StrNaCarku(PB[4]) +
                         QStringLiteral("; d=") + StrNaCarku(PB[5]) + QStringLiteral(")\r\n     B: ( n=") +
                         QString::number(n) + QStringLiteral("; min=") + StrNaCarku(PA[2]) + QStringLiteral("; max=") +
                         StrNaCarku(PA[3]) + QStringLiteral("; rozsah=") + StrNaCarku(PA[4]) + QStringLiteral("; d=") +
                         StrNaCarku(PA[5]) + QStringLiteral(")"));
        Oddelovac();
    }
    // Both lower edges on one count, so widening downwards does not shift probability.
    RozdelTridy(B, m, d, ClassValueStart(oldFirst, d), A, n, w, ClassValueStart(PA[2], w));
}

namespace {

// What the double loop reads: the two histograms and their class values, and the options.
struct FsLoop {
    int n1 = 0, n2 = 0;
    int variables = 1;  // CelRowFS
    // Both point into the project tables, which must stay unchanged while a pass runs, as several
    // workers may read them at once.
    const tPoleP* h1 = nullptr;
    const tPoleP* h2 = nullptr;
    // Value of class 1 and class width of each variable: class i has the value M + (i - 1) * D.
    double M1 = 0, D1 = 0, M2 = 0, D2 = 0;
    bool pfDuring = false;
    bool surface = false;
    // One more than the class count of variable 2, because column 0 is not used.
    int surfaceCols = 0;
};

// A widening a worker made: done again to the sum of the chunks by the calling thread.
struct FsWidening {
    double value = 0;
    // The class the value would have had in the layout of that moment, below 1 or above the class
    // count.
    int index = 0;
};

// The double loop over rows first..last of variable 1, into a result: for the whole
// calculation on the calling thread, or for the chunks of a worker, which neither journals
// nor shows anything (the calling thread does both when it adds a chunk).
class FsPass {
public:
    // Stopped is a break asked for through the progress; Reported means the evaluator counted an
    // error and has its own text; Fault is a floating-point fault or a value that is not finite,
    // for which faultText() names the message.
    enum class End { Completed, Stopped, Reported, Fault };

    FsPass(const FsLoop& loop, bool worker) : loop_(loop), worker_(worker)
    {
        const ProjectData& p = Project();
        formula_ = Kalkulacka::CompiledFormula(p.PoleFormuli[1], std::span<const QString>(p.PoleS.data(), MaxVelicin));
        // The worker's callback holds this, so a pass must stay at its address; ResModelFS keeps
        // the workers' passes behind unique_ptr.
        if (worker)
            state_.onReport = [this](const Kalkulacka::Report& report) { reports.push_back(report); };
        else
            state_.onReport = ShowEvaluatorReport;  // every report, at each point it arises
        // A snapshot of PoleE shifted by one, since E counts from 0. Each range starts from it, so
        // its outcome does not depend on which range the same worker did before.
        for (int k = 1; k <= MaxVelicin; ++k)
            start_[std::size_t(k - 1)] = p.PoleE[k];
    }

    // Rows first..last into `r`, from the values the calculation starts with.
    // `surfaceRows`: where row i of the surface begins is surfaceRows + (i - first) * cols
    // (nullptr: the result's own surface).
    End rows(FsResult& r, RunProgress& pacing, int first, int last, float* surfaceRows = nullptr)
    {
        r_ = &r;
        pacing_ = &pacing;
        first_ = first;
        surfaceRows_ = surfaceRows;
        E = start_;
        PP[1] = PP[2] = 0;
        state_.reset();
        widenings.clear();
        reports.clear();
        for (int i = first; i <= last; ++i) {
            // Set before the test for an empty class, so that after a full loop E[0] holds the
            // value of class n1 even when that class is empty. ResModelFS rebuilds the same end
            // value for the chunked calculation.
            E[0] = loop_.M1 + (i - 1) * loop_.D1;
            const double p1 = (*loop_.h1)[i];
            if (p1 == 0)
                continue;
            PP[1] = p1;
            // With one variable the row is a single evaluation with column 0. The loop below must
            // then have nothing to do, which holds because VypocetFS leaves PoleN[2] at 0;
            // otherwise the row's probability would be added again for each column.
            if (loop_.variables == 1)
                if (const End end = napln(i, 0); end != End::Completed)
                    return end;
            for (int j = 1; j <= loop_.n2; ++j) {
                E[1] = loop_.M2 + (j - 1) * loop_.D2;
                const double p2 = (*loop_.h2)[j];
                if (p2 == 0)
                    continue;
                // The variables are taken as independent: probabilities 0.2 and 0.5 give 0.1 for
                // the pair.
                PP[2] = PP[1] * p2;
                if (const End end = napln(i, j); end != End::Completed)
                    return end;
            }
        }
        return End::Completed;
    }

    int errors() const { return state_.BylaKalkChyba; }
    // The catalogue text of the fault that stopped the loop.
    int faultText() const
    {
        return state_.fault != Kalkulacka::Fault::None ? Kalkulacka::faultTextNumber(state_.fault) : 129;
    }

    std::array<double, MaxVelicin> E{};  // PoleE; E[0] is PoleE[1]
    double PP[3] = {0, 0, 0};            // PPravd[1], PPravd[2]
    // Filled by workers only, in the order they arose, because the calling thread repeats them on
    // the sum in that order.
    std::vector<FsWidening> widenings;
    std::vector<Kalkulacka::Report> reports;

private:
    // One evaluation at the current values.
    End napln(int i, int j)
    {
        // Asked before the evaluation, so a break leaves no half-counted pair.
        if (pacing_->tick())
            return End::Stopped;
        // The counter keeps running over the range, so an error of this evaluation shows as an
        // increase and not as a value above 0.
        const int errorsBefore = state_.BylaKalkChyba;
        state_.fault = Kalkulacka::Fault::None;
        const double value = formula_.evaluate(std::span<const double>(E.data(), MaxVelicin), state_);
        // A replacement value would make the result look valid: the evaluator has shown
        // and journalled its report, the calculation ends without a result.
        if (state_.BylaKalkChyba > errorsBefore)
            return End::Reported;
        // NaN or infinity belongs to no class, so it ends the loop even when the evaluator
        // recorded no fault.
        if (state_.fault != Kalkulacka::Fault::None || !std::isfinite(value))
            return End::Fault;
        FsResult& r = *r_;
        r.Hodnota = value;
        r.evaluated = true;
        const int n = Nearest(r.params[1]);
        const double width = r.params[5];
        // Finds the class whose value is nearest: with a first class value of 10 and width 2, the
        // value 13.5 gives q = 1.75, rounded 2, hence class 3 with the value 14. A width of 0
        // sends everything to class 1.
        const double q = width != 0 ? (value - r.params[2]) / width : 0.0;
        // Limited before the conversion, because converting a double outside the range of int is
        // undefined.
        int k = int(std::nearbyint(std::clamp(q, -1e9, 1e9))) + 1;
        if (k < 1 || k > n) {
            r.widened = true;
            if (worker_)
                widenings.push_back(FsWidening{value, k});
            // The class count n stays and the classes get wider. The returned class is the place
            // of the value in the new layout; the old k would point outside it.
            k = WidenKeepingCount(
                QStringLiteral("ResModelFS"), value, k, n, r.params, r.classes, r.classesBefore, r.params,
                r.paramsBefore,
                [&](double lower, double upper) {
                    ZmenaUsekuFS(n, lower, upper, r.classes, r.classesBefore, r.params, r.paramsBefore, !worker_);
                },
                !worker_);
        }
        k = std::clamp(k, 1, MaxTridy);
        // With one variable the probability is PP[1], with two the product PP[2].
        const double probability = PP[std::clamp(loop_.variables, 1, 2)];
        r.classes[k] += probability;
        // Decided by the exact value and not by its class, so the class width does not blur it. A
        // value of exactly 0 counts half: a pair of probability 0.04 adds 0.02.
        if (loop_.pfDuring) {
            if (value < 0)
                r.pf0 += PP[2];
            else if (value == 0)
                r.pf0 += PP[2] / 2;
        }
        if (loop_.surface && j > 0 && j < loop_.surfaceCols) {
            // The sign of the entry follows the value of the class, not the function value itself.
            // A pair of probability 0.03 in a class at -0.5 is stored as -0.03. Pairs of
            // probability 0 never get here and keep what the surface started with.
            const double c = r.params[2] + (k - 1) * r.params[5];
            const float entry = float(c > 0 ? PP[2] : -PP[2]);
            if (surfaceRows_)
                surfaceRows_[std::size_t(i - first_) * std::size_t(loop_.surfaceCols) + std::size_t(j)] = entry;
            else if (i < r.surface.Rows())
                r.surface(i, j) = entry;
        }
        return End::Completed;
    }

    // Held by reference: the FsLoop has to outlive the pass.
    const FsLoop& loop_;
    const bool worker_;
    Kalkulacka::CompiledFormula formula_;
    Kalkulacka::State state_;
    std::array<double, MaxVelicin> start_{};
    FsResult* r_ = nullptr;
    RunProgress* pacing_ = nullptr;
    int first_ = 1;
    float* surfaceRows_ = nullptr;
};

// What a chunk of rows leaves.
struct FsChunk final : ChunkOutcome {
    // Holds this chunk's contribution alone, starting from empty classes, so that it can be added
    // to the sum.
    FsResult part;  // its classes, twins and sums (no surface)
    std::vector<float> surface;  // its rows of the surface
    std::vector<FsWidening> widenings;
    std::vector<Kalkulacka::Report> reports;
    FsPass::End how = FsPass::End::Completed;
    int faultText = 0;
    int errors = 0;
    // The loop values at the moment the chunk ended. They are passed on when the calculation stops
    // in this chunk, as the undivided loop would leave them.
    std::array<double, MaxVelicin> E{};
    double PP[3] = {0, 0, 0};
};

// Element e of the parameters goes to position e - 1; the chunk's compute step reverses the shift.
std::vector<double> FsLayout(const tPolePP& para)
{
    std::vector<double> out;
    for (int e = 1; e <= HistParaCount; ++e)
        out.push_back(para[e]);
    return out;
}

// The chunks: ranges of rows of variable 1, cut between rows of non-zero probability.
std::vector<std::pair<int, int>> FsChunks(const FsLoop& loop)
{
    // Cutting by non-empty rows gives the chunks about equal work, which equal spans of row
    // numbers would not when many classes are empty.
    std::vector<int> live;
    for (int i = 1; i <= loop.n1; ++i)
        if ((*loop.h1)[i] != 0)
            live.push_back(i);
    std::int64_t perRow = 1;
    if (loop.variables == 2) {
        perRow = 0;
        for (int j = 1; j <= loop.n2; ++j)
            perRow += (*loop.h2)[j] != 0 ? 1 : 0;
    }
    // For 100 live rows of 50 evaluations and a chunk size of 2000 this is 5000 / 2000, rounded up
    // to 3 chunks, holding the live rows 0-32, 33-65 and 66-99. Doubles keep the product from
    // overflowing.
    const double total = double(live.size()) * double(std::max<std::int64_t>(1, perRow));
    const double wanted = std::ceil(total / double(std::max<std::int64_t>(1, RunChunkEvaluations())));
    // At least one chunk, even when no row is live, and at most one per live row, so no chunk
    // after the first is without work.
    const int count = int(std::clamp(wanted, 1.0, double(std::max<std::size_t>(1, live.size()))));
    std::vector<std::pair<int, int>> chunks;
    for (int k = 0; k < count; ++k) {
        const std::size_t from = std::size_t(k) * live.size() / std::size_t(count);
        const std::size_t to = std::size_t(k + 1) * live.size() / std::size_t(count);
        // Each chunk reaches to just before the first live row of the next, the first starts at 1
        // and the last ends at n1. So the ranges cover all rows without gap or overlap, empty rows
        // included.
        chunks.emplace_back(k == 0 ? 1 : live[from], k + 1 == count ? loop.n1 : live[to] - 1);
    }
    return chunks;
}

// The message and journal line of a floating-point fault in the double loop.
void FsFaultMessage(int text)
{
    const QString s = ReportFsFaultText(text);
    UlozJournal(Project().StrZaklOkno + QStringLiteral("( ResModelFS )  Chyba !!!!!! ") + s);
}

}  // namespace

// Runs the double loop with the given start layout and returns the result without storing it in
// the result tables. VypocetFS must have set formula, names, class counts, first values and widths
// before. On a break, report or fault the partial classes come back with `completed` not set, and
// the caller has to test it.
FsResult ResModelFS(const tPolePP& layout)
{
    ProjectData& p = Project();
    RunState& run = RunGlobals();
    const RunOptions opt = RunMainWindow().Options();
    RunMainWindow().SetEnabled(EngineControl::MainWindow, false);
    FsResult r;
    r.params = layout;
    // Classes count from 1, so each dimension needs one more than the class count.
    r.surface.SetLength(std::max(0, Nearest(p.PoleParaFS[1][1] + 1)), std::max(0, Nearest(p.PoleParaFS[2][1] + 1)));
    p.Preruseni = false;
    RunProgress progress;
    progress.view().header = run.progressHeader;
    progress.view().caption = run.progressCaption;
    // Within an optimisation this flag has to outlast the single calculation, so it is cleared
    // only for a calculation of its own.
    if (!p.BOptimalizace)
        p.PrerusIntOpt = false;
    progress.begin(p.SkutPocSim, p.BOptimalizace, false, RunMainWindow().FileCell(1, 3), QStringLiteral("Kalkulačka "),
                   false);

    FsLoop loop;
    loop.n1 = std::clamp(p.PoleN[1], 0, MaxTridy);
    loop.n2 = std::clamp(p.PoleN[2], 0, MaxTridy);
    loop.variables = p.CelRowFS;
    loop.h1 = &p.PoleHistFS[1];
    loop.h2 = &p.PoleHistFS[2];
    loop.M1 = p.PoleM[1];
    loop.D1 = p.PoleD[1];
    loop.M2 = p.PoleM[2];
    loop.D2 = p.PoleD[2];
    // The sum below 0 is built from the product of two probabilities, so it needs a second
    // variable.
    loop.pfDuring = !p.TypHistVysPurDis && loop.n2 > 0 && opt.failureDuringRun;
    loop.surface = p.CelRowFS == 2 && p.PoleInd[1][1] == 0;
    loop.surfaceCols = r.surface.Cols();

    // The values the loops leave behind.
    const auto leave = [&](const std::array<double, MaxVelicin>& E, const double* PP) {
        p.PoleE[1] = E[0];
        p.PoleE[2] = E[1];
        p.PPravd[1] = PP[1];
        p.PPravd[2] = PP[2];
    };
    // How the loop ends when it stops early: the evaluator's own reports were shown where
    // they arose; a fault has its message.
    const auto stopped = [&](FsPass::End how, int faultText) {
        // A break shows no message. During an optimisation the main window stays disabled, since
        // this calculation is only one step of it.
        if (how == FsPass::End::Stopped) {
            progress.hide();
            if (!p.BOptimalizace)
                RunMainWindow().SetEnabled(EngineControl::MainWindow, true);
            return;
        }
        if (how == FsPass::End::Fault)
            FsFaultMessage(faultText);
        progress.hide();
        if (!RunProgressWindows().OptimisationWindowVisible() && !p.BOptimalizace)
            RunMainWindow().SetEnabled(EngineControl::MainWindow, true);
    };

    if (!RunChunked()) {
        // The undivided pass writes straight into r, its widenings, surface and sums included, so
        // nothing has to be added afterwards.
        FsPass pass(loop, false);
        const FsPass::End how = pass.rows(r, progress, 1, loop.n1);
        leave(pass.E, pass.PP);
        p.BylaKalkChyba = pass.errors();
        if (how != FsPass::End::Completed) {
            stopped(how, pass.faultText());
            return r;
        }
    } else {
        // Chunks of rows on the workers, added in their order.
        const std::vector<std::pair<int, int>> chunks = FsChunks(loop);
        // More workers than chunks would have nothing to do. FsChunks returns at least one chunk,
        // so the bounds of the clamp are in order.
        const int workers = std::clamp(RunWorkerCount(), 1, int(chunks.size()));
        ChunkSignals chunkSignals(workers);
        std::vector<std::unique_ptr<RunProgress>> pacing;
        std::vector<std::unique_ptr<FsPass>> passes;
        for (int w = 0; w < workers; ++w) {
            // Each worker gets its own pacing and its own pass with compiled formula and evaluator
            // state, so the workers share no mutable evaluator. A single worker is paced by
            // `progress` itself.
            pacing.push_back(std::make_unique<RunProgress>());
            if (workers > 1)
                pacing.back()->beginWorker(chunkSignals, w);
            passes.push_back(std::make_unique<FsPass>(loop, true));
        }
        FsPass::End how = FsPass::End::Completed;
        int errors = 0;
        int added = 0;
        std::int64_t evaluations = 0;
        ChunkCalculation calc;
        calc.chunks = int(chunks.size());
        calc.layout = FsLayout(r.params);
        calc.serviceIntervalMs = RunPacing().serviceIntervalMs;
        calc.lookahead = calc.chunks;  // a chunk holds one histogram and its rows of the surface
        calc.compute = [&](int w, int index, const std::vector<double>& start) -> std::unique_ptr<ChunkOutcome> {
            auto out = std::make_unique<FsChunk>();
            FsResult& part = out->part;
            for (int e = 1; e <= HistParaCount; ++e)
                part.params[e] = start[std::size_t(e - 1)];
            const auto [first, last] = chunks[std::size_t(index)];
            // Zeroed because the pass skips pairs of probability 0 and writes nothing for them.
            if (loop.surface)
                out->surface.assign(std::size_t(last - first + 1) * std::size_t(loop.surfaceCols), 0.0f);
            RunProgress& pace = workers > 1 ? *pacing[std::size_t(w)] : progress;
            if (workers > 1)
                pace.beginChunk(index);
            FsPass& pass = *passes[std::size_t(w)];
            out->how = pass.rows(part, pace, first, last, loop.surface ? out->surface.data() : nullptr);
            out->evaluations = workers > 1 ? pace.endChunk() : 0;
            // Reported and Fault both become Failed for the chunk runner; the exact ending stays
            // in `how`, where the add step looks for it.
            out->end = out->how == FsPass::End::Completed ? ChunkOutcome::End::Completed
                       : out->how == FsPass::End::Stopped ? ChunkOutcome::End::Stopped
                                                           : ChunkOutcome::End::Failed;
            out->endLayout = FsLayout(part.params);
            // Moved out, as the next range of this pass clears both lists.
            out->widenings = std::move(pass.widenings);
            out->reports = std::move(pass.reports);
            out->faultText = pass.faultText();
            out->errors = pass.errors();
            out->E = pass.E;
            std::copy(std::begin(pass.PP), std::end(pass.PP), std::begin(out->PP));
            return out;
        };
        calc.add = [&](int index, ChunkOutcome& outcome) {
            auto& chunk = static_cast<FsChunk&>(outcome);
            evaluations += chunk.evaluations;
            added = index + 1;
            const FsResult& part = chunk.part;
            // The chunk's widenings again on the sum, journalled; the state before the last
            // one holds the chunk's classes of that moment too.
            for (const FsWidening& w : chunk.widenings) {
                // Widening keeps the class count, so n here is the same count the worker used.
                const int n = Nearest(r.params[1]);
                r.widened = true;
                WidenKeepingCount(QStringLiteral("ResModelFS"), w.value, w.index, n, r.params, r.classes,
                                  r.classesBefore, r.params, r.paramsBefore, [&](double lower, double upper) {
                                      ZmenaUsekuFS(n, lower, upper, r.classes, r.classesBefore, r.params,
                                                   r.paramsBefore);
                                  });
            }
            if (!chunk.widenings.empty())
                for (int k = 1; k <= MaxTridy; ++k)
                    r.classesBefore[k] += part.classesBefore[k];
            // Adding class by class needs both on one layout. The chunk began with the layout it
            // was given, and repeating its widenings above takes the sum through the same steps.
            for (int k = 1; k <= MaxTridy; ++k)
                r.classes[k] += part.classes[k];
            r.pf0 += part.pf0;
            // Chunks are added in row order, so the last value evaluated wins, as in the undivided
            // loop. A chunk without any evaluation must not overwrite it.
            if (part.evaluated) {
                r.Hodnota = part.Hodnota;
                r.evaluated = true;
            }
            if (loop.surface) {
                const auto [first, last] = chunks[std::size_t(index)];
                for (int i = first; i <= last && i < r.surface.Rows(); ++i)
                    for (int j = 1; j < loop.surfaceCols; ++j)
                        r.surface(i, j) =
                            chunk.surface[std::size_t(i - first) * std::size_t(loop.surfaceCols) + std::size_t(j)];
            }
            errors += chunk.errors;
            if (chunk.how == FsPass::End::Completed)
                return true;
            // The partial classes of the ended chunk are already in the sum. What remains is to
            // leave its loop values and to show its reports, which the worker could only collect.
            leave(chunk.E, chunk.PP);
            for (const Kalkulacka::Report& report : chunk.reports)
                ShowEvaluatorReport(report);
            how = chunk.how;
            stopped(how, chunk.faultText);
            return false;
        };
        calc.serve = [&](std::int64_t done) {
            // `done` is a running total, so only the part not yet applied is passed on; otherwise
            // evaluations would count more than once.
            if (done > progress.applied())
                progress.advance(done - progress.applied());
            return progress.serviceIfDue();
        };
        RunChunks(calc, chunkSignals, workers);
        p.BylaKalkChyba = errors;
        if (how != FsPass::End::Completed)
            return r;
        if (added < calc.chunks) {
            // A break between two chunks.
            stopped(FsPass::End::Stopped, 0);
            return r;
        }
        // What the loops leave when they run to their end: the last class of each loop, and
        // the running products of the last row and column of non-zero probability.
        std::array<double, MaxVelicin> E{};
        for (int k = 1; k <= MaxVelicin; ++k)
            E[std::size_t(k - 1)] = p.PoleE[k];
        double PP[3] = {0, p.PPravd[1], p.PPravd[2]};
        if (loop.n1 >= 1)
            E[0] = loop.M1 + (loop.n1 - 1) * loop.D1;
        int lastRow = 0;
        // Looks backwards for the last row that was really evaluated, since skipped rows leave the
        // products untouched.
        for (int i = loop.n1; i >= 1 && lastRow == 0; --i)
            if ((*loop.h1)[i] != 0)
                lastRow = i;
        if (lastRow != 0) {
            PP[1] = (*loop.h1)[lastRow];
            if (loop.n2 >= 1)
                E[1] = loop.M2 + (loop.n2 - 1) * loop.D2;
            for (int j = loop.n2; j >= 1; --j)
                if ((*loop.h2)[j] != 0) {
                    PP[2] = PP[1] * (*loop.h2)[j];
                    break;
                }
        }
        leave(E, PP);
        // With one worker `progress` has counted the evaluations itself, and `evaluations` is 0
        // then.
        if (workers > 1)
            progress.settle(evaluations);
    }
    const std::int64_t elapsed = progress.finish();
    progress.hide();
    // Read before the cell is overwritten below: it still holds the number of all pairs that
    // VypocetFS wrote there.
    const QString allPairs = RunMainWindow().FileCell(1, 3);
    RunMainWindow().SetFileCell(0, 3, TextCis(137));
    RunMainWindow().SetFileCell(1, 4, QStringLiteral("FS    : ") + DobaTime(elapsed) + QLatin1Char(' ') + TextCis(136) + allPairs);
    RunMainWindow().SetFileCell(1, 3, run.ZpPocSim);
    RunMainWindow().SetEnabled(EngineControl::MainWindow, true);
    r.completed = true;
    return r;
}

// Stores a result in the project tables, finished or partial. Without any evaluation the former
// Hodnota stays, because r holds no value to replace it.
void CommitFsResult(const FsResult& r)
{
    ProjectData& p = Project();
    CopyResultTables<tPoleP, tPolePP>(r, p.PoleVyslFS, p.PoleParaVyslFS, p.PoleVyslFSZal, p.PoleParaVyslFSZal);
    p.Pole3D = r.surface;
    RunState& run = RunGlobals();
    run.pf0 = r.pf0;
    if (r.evaluated)
        run.Hodnota = r.Hodnota;
}

namespace {
void PresentFs(const FsResult& fs);
}

// Prepares the function, has it calculated and finishes the result. The order matters: KontrolaFS
// supplies the histograms, then names and formula are set, then counts and widths, then the range
// is probed and the layout made, and only then does the double loop run. Each early return leaves
// without presenting a result.
void VypocetFS()
{
    ProjectData& p = Project();
    RunState& run = RunGlobals();
    p.BylaKalkChyba = 0;
    p.PoleVyslFS.clear();
    p.PoleParaVyslFS.clear();
    const int variables = std::clamp(p.CelRowFS, 1, MaxPromFS);
    // Unused variables get the count 0, which is what keeps the inner loop of a one-variable
    // function empty.
    for (int v = 1; v <= 11; ++v)
        p.PoleN[v] = v <= variables ? 1 : 0;
    if (KontrolaFS()) {
        DefMessageDlg(TextCis(3), TextCis(49), 1, Dialogs::mbOK, 1);
        return;
    }
    for (int v = 1; v <= variables; ++v)
        p.PoleS[v] = p.PolePromFS[v][1];
    p.PoleFormuli[1] = FunctionExpression();
    Nahrad_E(variables);
    Nahrad_Power(variables);

    // `count` is the number of all class pairs, `real` that of pairs with both classes non-empty,
    // which is what the loop evaluates. Counts 256 and 200 with 250 and 180 non-empty classes give
    // 51200 and 45000.
    double count = 1;
    std::int64_t real = 1;
    for (int v = 1; v <= variables; ++v) {
        p.PoleM[v] = p.PoleParaFS[v][2];
        p.PoleD[v] = p.PoleParaFS[v][5];
        p.PoleN[v] = std::clamp(Nearest(p.PoleParaFS[v][1]), 0, MaxTridy);
        count *= p.PoleN[v];
        p.PoleNN[v] = p.PoleParaFS[v][6];
        std::int64_t nonZero = 0;
        for (int i = 1; i <= p.PoleN[v]; ++i)
            nonZero += p.PoleHistFS[v][i] != 0 ? 1 : 0;
        real *= nonZero;
    }
    p.SkutPocSim = real;
    RunMainWindow().SetFileCell(0, 3, TextCis(136));
    RunMainWindow().SetFileCell(1, 3, FloatToStr(count));
    if (JournalOn()) {
        WriteJournalLine(QString());
        WriteJournalLine(QStringLiteral("Max.počet simulací : ") + StrNaCarku(count) + QStringLiteral("  ") +
                         StrNaCarku(100) + QStringLiteral(" %"));
        WriteJournalLine(QStringLiteral("Min.počet simulací : ") + StrNaCarku(double(real)) + QStringLiteral("  ") +
                         StrNaCarku(count > 0 ? double(real) / count * 100 : 0) + QStringLiteral(" %"));
        WriteJournalLine(QString());
        JournalFsVariables(variables);
    }

    RunMainWindow().SetStatus(1, TextCis(177));
    if (!ZjistiMezeFS()) {
        RunMainWindow().SetEnabled(EngineControl::MainWindow, true);
        return;
    }
    tPolePP& r = p.PoleParaVyslFS;
    const double lo = r[2];
    const double hi = r[3];
    // Equal bounds, as for a constant function, would give classes of width 0. Two classes at 0
    // and 1 are used instead; a constant of 5 then falls on class 6 and widens the result.
    if (lo == hi) {
        r[1] = 2;
        r[2] = 0;
        r[3] = 1;
        r[4] = 1;
        r[5] = 1;
    } else {
        // Probed bounds are the outer edges here, and elements 2 and 3 become the first and last
        // class values. For 0 to 256 with 256 classes the width is 1 and the values run from 0.5
        // to 255.5.
        r[4] = hi - lo;
        r[1] = p.MaxNVysl > 0 ? p.MaxNVysl : 256;
        r[5] = r[4] / r[1];
        r[2] = lo + r[5] / 2;
        r[3] = hi - r[5] / 2;
    }
    if (JournalOn())
        JournalFsEstimate(r);
    run.progressHeader = FunctionName() + QStringLiteral(" = ") + FunctionExpression();
    RunMainWindow().SetStatus(1, TextCis(167));
    // The layout is copied into the result, so the table `r` refers to keeps the estimate until
    // CommitFsResult replaces it.
    FsResult fs = ResModelFS(r);
    if (!fs.completed) {
        // The partial classes stay in the tables; no result is presented.
        CommitFsResult(fs);
        return;
    }

    tPoleP& classes = fs.classes;
    tPolePP& para = fs.params;
    const int n = std::clamp(Nearest(para[1]), 0, MaxTridy);
    double sum = 0;
    for (int k = 1; k <= n; ++k)
        sum += classes[k];
    // Rounding makes this a coarse test: a sum of 0.98 is left as it is, a sum of 0.4 is scaled up
    // to 1. With zone marks the sum is not touched. A sum of 0 has to leave first, as it would be
    // the divisor.
    if (Nearest(sum) != 1 && p.PoleInd[1][1] == 0) {
        if (sum == 0) {
            CommitFsResult(fs);
            DefMessageDlg(TextCis(3), TextCis(125) + QStringLiteral("  ResRovFS (sum=0)"), 1, Dialogs::mbOK, 1);
            RunMainWindow().SetEnabled(EngineControl::MainWindow, true);
            return;
        }
        for (int k = 1; k <= n; ++k)
            classes[k] /= sum;
    }
    double smallest = 1;
    for (int k = 1; k <= n; ++k)
        if (classes[k] > 0 && classes[k] < smallest)
            smallest = classes[k];
    // The reciprocal of the smallest non-zero class: 0.001 gives 1000. Empty classes are left out
    // above, so there is no division by 0.
    para[6] = 1 / smallest;

    // Row 1 of the trimming tables is overwritten as a workspace, as in TrimFsRow. Trimming can
    // lower the class count, so `n` no longer holds afterwards.
    p.PoleVyslZal[1] = classes;
    p.PoleParaVyslZal[1] = para;
    OrezHistMod(p.PoleVyslZal, p.PoleParaVyslZal, 1);
    classes = p.PoleVyslZal[1];
    para = p.PoleParaVyslZal[1];

    const int trimmed = std::clamp(Nearest(para[1]), 0, MaxTridy);
    // Handles a result that takes only two values. With 11 classes at 0 to 10 and only the outer
    // two filled, class 2 takes over the probability of class 11 and the width becomes 10, so
    // class 2 lies at 0 + 10 = 10.
    if (trimmed > 2) {
        bool innerEmpty = true;
        for (int k = 2; k <= trimmed - 1; ++k)
            innerEmpty = innerEmpty && classes[k] == 0;
        if (innerEmpty) {
            // Class 2 keeps the value of the last class: the width spans the whole range.
            classes[2] = classes[trimmed];
            classes[trimmed] = 0;
            para[1] = 2;
            para[4] = para[3] - para[2];
            para[5] = para[4];
        }
    }
    // Stored only after scaling, trimming and joining, so the tables and the chart hold the same
    // classes.
    CommitFsResult(fs);
    PresentFs(fs);
}

namespace {

// The result in the histogram window, and the commands that follow on it.
void PresentFs(const FsResult& fs)
{
    ProjectData& p = Project();
    p.VyslHistFS = true;
    RunGlobals().GrafMark = 3;
    p.VyslHist = true;
    RunMainWindow().SetEnabled(EngineControl::SaveVysledky, true);
    RunMainWindow().SetEnabled(EngineControl::Ulozitvysledky1, true);
    RunMainWindow().SetEnabled(EngineControl::VypisHist, false);
    RunCharts().SetPointClassTick(false);
    p.OpenFS1 = true;
    // The chart tables receive the final classes before the chart calls below.
    p.PoleGraf = fs.classes;
    p.PoleParaGraf = fs.params;
    RunCharts().Serie_1_2_3_D_Clear();
    RunCharts().GrafHistogramu(1, TextCis(168), FunctionName() + QStringLiteral(" = ") + FunctionExpression(),
                            p.ColorChartVysl, TColor(0xC0C0C0));
    p.BylaZmenaVysledku = true;
}

}  // namespace

// The command that calculates the function: it checks the entries, sets the run state back to a
// plain calculation and calls VypocetFS. Both optimisation flags have to be off before that call,
// because ResModelFS uses BOptimalizace to decide on the break flag and on enabling the main
// window.
void RunFunSpoClick()
{
    ProjectData& p = Project();
    UlozJournal(Project().StrZaklOkno + QStringLiteral("Výpočet Funkce spolehlivosti"));
    if (Test_Na_Prazdny_Radek())
        return;
    if (JournalOn())
        OddelovacRun(1, QStringLiteral("- RUN FS -"), Project().StrZaklOkno + QStringLiteral("RUN FS - spuštěn výpočet "));
    if (FunctionName().isEmpty()) {
        DefMessageDlg(TextCis(2), TextCis(100), 2, Dialogs::mbOK, 1);
        return;
    }
    RunMainWindow().SelectLibraryMode(false);
    p.HodnotaPoruchy = 0;
    ClearSerie1();
    p.RUNstr = QStringLiteral("   (FS)");
    p.BOptimalizace = false;
    p.BOptimalizaceZonova = false;
    p.MaxNVysl = 256;
    // The name in row 2 alone decides between one and two variables. The loops, the choice of the
    // probability and the surface all follow this count.
    p.CelRowFS = p.PolePromFS[2][1].isEmpty() ? 1 : 2;
    // ResModelFS writes this text into the file table at its end, so a text left from an earlier
    // run would appear there.
    if (!p.Bol1Cast)
        RunGlobals().ZpPocSim.clear();
    VypocetFS();
    p.BVypZonOpt = false;
    p.Show3D = true;
    // The 3D chart of the probability surface needs two variables and no zone marks.
    if (p.VyslHistFS && p.CelRowFS == 2)
        RunMainWindow().SetEnabled(EngineControl::Graf3D, p.PoleInd[1][1] == 0);
    // Library mode was switched off for the calculation and returns only when the file cell has an
    // entry.
    RunMainWindow().SelectLibraryMode(!RunMainWindow().FileCell(1, 2).isEmpty());
    if (JournalOn())
        OddelovacRun(2, QStringLiteral("- RUN FS -"), Project().StrZaklOkno + QStringLiteral("RUN FS -  výpočet ukončen"));
}
